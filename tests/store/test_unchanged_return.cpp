// The data-changed flag says whether the return differs from what was last
// saved or opened: writing what a field already holds is no change, and the
// routines that empty and rewrite derived and scratch fields (the recompute,
// the validation) leave a saved, unchanged return unchanged.
#include "calc/TaxCalcUnit.h"
#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/IncomeItems.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/SaveOpen.h"
#include "store/StoreSnapshot.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "tests/store/RecalcFixture.h"
#include "tests/support/TestSupport.h"
#include "validation/ValidationMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace dulo;

namespace {

class UnchangedReturn : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        SetTodayForTesting(QDate(2008, 7, 15));
        TReviewManager::SetReviewList(nullptr);
        ClearReviewLists();
        RegisterReviewScreens();
    }
    void TearDown() override
    {
        SetTodayForTesting(QDate());
        ValidationMessages.clear();
        test::StoreTest::TearDown();
    }
    test::ScriptedDialogs dialogs;
};

struct TWriteCase {
    const char *name;
    std::function<void()> preset;   // before the flag is cleared
    std::function<void()> write;
    bool changed;
};

void RunWriteCases(const std::vector<TWriteCase> &cases)
{
    for (const TWriteCase &c : cases) {
        ClearAllFields();
        if (c.preset)
            c.preset();
        DataChanged = false;
        c.write();
        EXPECT_EQ(DataChanged, c.changed) << c.name;
    }
}

TEST_F(UnchangedReturn, WritingWhatAFieldHoldsIsNoChange)
{
    const QString longText(300, QLatin1Char('y'));
    const QString noCodePage = QStringLiteral("Tick \u2713 here");   // the tick is not in the code page
    RunWriteCases({
        {"same amount", [] { SetFieldVal(73, 100.5L); }, [] { SetFieldVal(73, 100.5L); }, false},
        {"zero into an empty cell", nullptr, [] { SetFieldVal(73, 0); }, false},
        {"same short text", [] { SetFieldStr(8, "Ann"); }, [] { SetFieldStr(8, "Ann"); }, false},
        {"same long text", [] { SetFieldStr(7, "Sample-Smithers"); }, [] { SetFieldStr(7, "Sample-Smithers"); }, false},
        {"same text beyond the kept length", [=] { SetFieldStr(920, longText); },
         [=] { SetFieldStr(920, longText); }, false},
        {"same text with a character the code page lacks", [=] { SetFieldStr(920, noCodePage); },
         [=] { SetFieldStr(920, noCodePage); }, false},
        {"same tick of a paired answer", [] { SetFieldChecked(9); }, [] { SetFieldChecked(9); }, false},
        {"same unticked box", [] { SetFieldUnchecked(119); }, [] { SetFieldUnchecked(119); }, false},

        {"different amount", [] { SetFieldVal(73, 100.5L); }, [] { SetFieldVal(73, 100.25L); }, true},
        {"amount to zero", [] { SetFieldVal(73, 100); }, [] { SetFieldVal(73, 0); }, true},
        {"different text", [] { SetFieldStr(8, "Ann"); }, [] { SetFieldStr(8, "Anne"); }, true},
        {"text emptied", [] { SetFieldStr(8, "Ann"); }, [] { SetFieldStr(8, QString()); }, true},
        {"long text changed in its last kept character", [=] { SetFieldStr(920, longText); },
         [=] { SetFieldStr(920, QString(254, QLatin1Char('y')) + QLatin1Char('z')); }, true},
        {"paired answer swapped", [] { SetFieldChecked(9); }, [] { SetFieldChecked(10); }, true},
        {"box unticked", [] { SetFieldChecked(119); }, [] { SetFieldUnchecked(119); }, true},
    });
}

// A routine run in a net-change scope: only what differs at its end counts.
TEST_F(UnchangedReturn, AScopeCountsOnlyTheNetChange)
{
    const auto inScope = [](std::function<void()> body) {
        return [body] {
            const TNetChangeScope scope;
            body();
        };
    };
    const auto worksheet = [] {
        test::LoadFixtureInputs(R"(ws 4/1: 710 = "Flat"; 711 = 5200; 712 = yes)");
    };
    RunWriteCases({
        {"text emptied and stored again", [] { SetFieldStr(1495, "1 High Street"); },
         inScope([] {
             ClearField(1495);
             SetFieldStr(1495, "1 High Street");
         }),
         false},
        {"scratch copy passing through other values",
         [] {
             SetFieldStr(1495, "PO Box 1");
             SetFieldStr(1497, "Sydney");
         },
         inScope([] {
             for (const char *line : {"1 Main Street", "2 Side Road", "PO Box 1"}) {
                 ClearField(1495);
                 SetFieldStr(1495, QString::fromLatin1(line));
             }
         }),
         false},
        {"no-value marker stored over itself", [] { SetFieldVal(127, kNoValueMarker); },
         inScope([] {
             SetFieldVal(127, 0);
             SetFieldVal(127, kNoValueMarker, true);
         }),
         false},
        {"an empty cell that becomes an empty list", nullptr,
         inScope([] {
             SetFieldLst(973, QStringList());
             DataChanged = true;
         }),
         false},
        {"worksheet loaded through the setters and saved unchanged", worksheet,
         inScope([] {
             LoadWorksheetFromList(WorksheetList(4), 1);
             SaveWorksheet(4, 1);
         }),
         false},

        {"different result", [] { SetFieldVal(96, 500); }, inScope([] {
             ClearField(96);
             SetFieldVal(96, 600);
         }),
         true},
        {"text emptied for good", [] { SetFieldStr(1495, "1 High Street"); }, inScope([] {
             ClearField(1495);
             SetFieldStr(1495, QString());
         }),
         true},
        {"a grid cell the frame stored", [] { SetFieldLst(404, QStringList{"P1", "", "100"}); }, inScope([] {
             (*GetFieldLst(404))[2] = QStringLiteral("150");
             DataChanged = true;   // the grid was edited
         }),
         true},
        {"worksheet saved with a changed amount", worksheet, inScope([] {
             LoadWorksheet(4, 1);
             SetFieldVal(711, 5300);
             SaveWorksheet(4, 1);
         }),
         true},
        {"worksheet deleted", worksheet, inScope([] { DeleteWorksheet(4, 1); }), true},
        {"a screen marked for review", nullptr, inScope([] { MarkForReview(QStringLiteral("TQ48_01")); }), true},
        {"changed before the scope opened",
         [] { SetFieldVal(73, 1); },
         [] {
             SetFieldVal(73, 2);
             const TNetChangeScope scope;
             SetFieldVal(73, 3);
             SetFieldVal(73, 2);
         },
         true},
    });
}

// Every kind of field the recompute and the validation rewrite: payer slots
// from more than five payers, the address copies, the no-value markers of
// taxable income and total income, worksheets and a business address.
const char *const kReturn = R"(
    1 = "123456782"
    7 = "Sample"
    576 = "Ann"
    8 = "Ann"
    6 = "Ms"
    27 = "01/02/1960"
    9 = yes
    11 = "1 Main Street"
    13 = "Sydney"
    14 = "NSW"
    15 = "2000"
    21 = "2 Side Road"
    23 = "Newtown"
    24 = "NSW"
    25 = "2042"
    28 = "02"
    29 = "98765432"
    404 | 53004085616 | Acme Pty Ltd | 1000 | | | | 100 | | | |
    404 | 53004085616 | Beta Pty Ltd | 2000 | | | | 200 | | | |
    404 | 53004085616 | Gamma Pty Ltd | 3000 | | | | 300 | | | |
    404 | 53004085616 | Delta Pty Ltd | 4000 | | | | 400 | | | |
    404 | 53004085616 | Epsilon Pty Ltd | 5000 | | | | 500 | | | |
    404 | 53004085616 | Zeta Pty Ltd | 6000 | | | | 600 | | | |
    73 = 100
    274 = "Cafe"
    278 = "Smith Cafe"
    279 = "1 High Street"
    281 = "Sydney"
    282 = "NSW"
    283 = "2000"
    ws 4/1: 710 = "Flat"; 711 = 5200; 712 = yes
    ws 4/2: 710 = "House"; 711 = 9100
)";

TEST_F(UnchangedReturn, RecomputeAndValidationLeaveAnOpenedReturnUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sample.tax"));
    test::LoadFixtureInputs(QString::fromLatin1(kReturn));
    // As the lodgment pages leave it before it is saved.
    RecalculateReturnToFixedPoint();
    RunTaxEstimate();
    ValidateReturn(false);
    ValidateWarnings();
    ASSERT_TRUE(SaveReturnFile(path));

    const auto open = [&] {
        ClearAllFields();
        TypedTaxFileNumber = QStringLiteral("123456782");
        ReturnLoaded = false;
        ASSERT_EQ(OpenReturnFile(path), kReturnFileRead);
        RecalculateReturn();   // as opening does
        DataChanged = false;
    };
    open();
    // Each move between the lodgment pages runs them again, with the
    // estimate; opened a day later, only the estimate's date differs.
    SetTodayForTesting(QDate(2008, 7, 16));
    for (int move = 0; move < 3; ++move) {
        RecalculateReturnToFixedPoint();
        RunTaxEstimate();
        ValidationMessages.clear();
        ValidateReturn(false);
        ValidateWarnings();
        SalaryTableToPayerSlots();
        EXPECT_FALSE(DataChanged) << "move " << move;
    }
    EXPECT_EQ(GetFieldStr(52), QStringLiteral("See Attachments"));   // the fixture reached the slots

    // A real edit is a change, also one the setters did not see that the
    // recompute carries into the payer slots.
    SetFieldVal(73, 150);
    EXPECT_TRUE(DataChanged);
    open();
    (*GetFieldLst(404))[2] = QStringLiteral("1100");
    RecalculateReturnToFixedPoint();
    EXPECT_EQ(GetFieldVal(42), 1100);
    EXPECT_TRUE(DataChanged);
    open();
    SetFieldStr(279, QStringLiteral("3 Low Street"));
    EXPECT_TRUE(DataChanged);
    DataChanged = false;
    ValidateReturn(false);
    EXPECT_TRUE(DataChanged);   // the business address copy now differs from the saved one
}

}  // namespace
