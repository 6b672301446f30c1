// Fields some check reads as a number that a box once stored as text (see
// the scan in tests/screens/test_whole_number_fields.cpp): the number of
// business activities and the spouse's baby bonus base year.
#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "store/Worksheets.h"
#include "validation/BusinessItemsRules.h"
#include "validation/ValidationMessages.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {
class WholeNumberReads : public test::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        SetTodayForTesting(QDate(2008, 9, 1));
    }
};
}  // namespace

// A business return with three activities passes the lodgment check, with
// the number stored as the box stores it, and as a return saved when the
// box stored its text holds it.
TEST_F(WholeNumberReads, ABusinessReturnWithThreeActivitiesPassesTheLodgmentCheck)
{
    const struct {
        const char *name;
        std::function<void()> store;
        bool passes;
    } cases[] = {
        {"number 3", [] { SetFieldInt(381, 3); }, true},
        {"text \"3\"", [] { SetFieldStr(381, QStringLiteral("3")); }, true},
        {"text \" 12 \"", [] { SetFieldStr(381, QStringLiteral(" 12 ")); }, true},
        {"text \"0\"", [] { SetFieldStr(381, QStringLiteral("0")); }, false},
        {"text \"3x\"", [] { SetFieldStr(381, QStringLiteral("3x")); }, false},
        {"text \"150\"", [] { SetFieldStr(381, QStringLiteral("150")); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClearAllFields();
        test::FillValidReturn();
        test::FillValidIncome();
        test::FillValidBusiness();
        ResetFieldCell(381, dtNone);
        c.store();
        WholeNumberFieldFromText(381);   // as the recompute does, below
        ValidationMessages.clear();
        ValidateBusinessItems();
        EXPECT_EQ(ValidationMessages.isEmpty(), c.passes) << ValidationMessages.join('\n').toStdString();
        if (c.passes)
            EXPECT_TRUE(GetFieldType(381) == dtNumeric || GetFieldType(381) == dtCurrency);
        // The whole lodgment check says nothing about the activities unless
        // their number is wrong.
        ValidateReturn(false);
        bool activities = false;
        for (const QString &m : ValidationMessages)
            activities = activities || m.contains(QLatin1String("No. of business activities"));
        EXPECT_EQ(activities, !c.passes) << ValidationMessages.join('\n').toStdString();
    }
}

// The recompute, run on opening a return and before every check, turns the
// text into the number.
TEST_F(WholeNumberReads, TheRecomputeReadsTheActivitiesTextAsTheNumber)
{
    ClearAllFields();
    SetFieldStr(381, QStringLiteral("3"));
    DataChanged = false;
    RecalculateReturn();
    EXPECT_TRUE(GetFieldType(381) == dtNumeric || GetFieldType(381) == dtCurrency);
    EXPECT_EQ(GetFieldInt(381), 3);
    EXPECT_EQ(GetFieldText(381), QStringLiteral("3"));
}

// The spouse's base year of the baby bonus claim is typed as text; its
// check reads the year the text spells.
TEST_F(WholeNumberReads, TheSpousesBaseYearIsTheYearTyped)
{
    const struct {
        const char *text;
        bool reported;
    } cases[] = {{"2001", false}, {"2004", false}, {"2000", true}, {"2005", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ClearAllFields();
        test::AddWorksheet(18, 1, [] {
            SetFieldStr(710, QStringLiteral("Citizen"));
            SetFieldStr(714, QStringLiteral("01/03/2004"));
        });
        EmptyCurrentWorksheetFields();
        SetFieldStr(2004, QString::fromLatin1(c.text));
        ValidationMessages.clear();
        ValidateReturn(false);
        bool found = false;
        for (const QString &m : ValidationMessages)
            found = found || m.contains(QLatin1String("Spouse's base year"));
        EXPECT_EQ(found, c.reported) << ValidationMessages.join('\n').toStdString();
    }
}
