// The checks and the recompute load saved worksheets of every kind into the
// current-worksheet fields to read them; the fields a page had there (its
// own open worksheet, or nothing) come back as they were, and so does the
// note of which worksheet is open.
#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "store/StoreSnapshot.h"
#include "store/Worksheets.h"
#include "validation/ValidationMessages.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dulo;

namespace {

class CurrentWorksheetKept : public test::ValidationTest {};

// Every current-worksheet field holds data: a text at the name, amounts elsewhere.
void KeptWorksheetFillAll(const QString &name, long double amount)
{
    ForEachCurrentWorksheetField([&](int n) {
        if (n == 710)
            SetFieldStr(n, name);
        else
            SetFieldVal(n, amount);
    });
}

std::vector<TFieldCell> KeptWorksheetCells()
{
    std::vector<TFieldCell> cells;
    ForEachCurrentWorksheetField([&](int n) { cells.push_back(FieldCell(n)->clone()); });
    return cells;
}

QStringList KeptWorksheetDifferences(const std::vector<TFieldCell> &before)
{
    QStringList out;
    size_t i = 0;
    ForEachCurrentWorksheetField([&](int n) {
        if (!SameCell(before[i++], *FieldCell(n)))
            out << QStringLiteral("%1 = \"%2\"").arg(n).arg(GetFieldText(n));
    });
    return out;
}

}  // namespace

TEST_F(CurrentWorksheetKept, EveryWorksheetKindLeavesTheCurrentFieldsAsTheyWere)
{
    std::vector<int> kinds;
    for (int t = 1; t <= 27; ++t)
        kinds.push_back(t);
    for (int t = 180; t <= 199; ++t)
        kinds.push_back(t);
    for (int t = 450; t <= 470; ++t)
        kinds.push_back(t);
    for (int t : {799, 1348, 1486, 1682, 1684})
        kinds.push_back(t);

    // Two states a page leaves the fields in: a worksheet of its own open
    // (the baby bonus claim being entered), and none open.
    struct State {
        const char *name;
        int type, number;
        bool filled;
    } const states[] = {{"claim open", 18, 1, true}, {"nothing open", 0, 0, false}};

    for (const State &state : states) {
        for (int kind : kinds) {
            SCOPED_TRACE(testing::Message() << state.name << ", saved worksheets of kind " << kind);
            ClearAllFields();
            test::FillValidReturn();
            test::FillValidIncome();
            for (int number : {1, 2}) {
                LoadWorksheet(kind, number);
                KeptWorksheetFillAll(QStringLiteral("Saved %1/%2").arg(kind).arg(number), 100 * number);
                SaveWorksheet(kind, number);
            }
            EmptyCurrentWorksheetFields();
            CurrentWorksheetType = state.type;
            CurrentWorksheetNumber = state.number;
            if (state.filled) {
                SetFieldStr(710, QStringLiteral("Mine"));
                SetFieldStr(714, QStringLiteral("01/03/2004"));
            }
            const std::vector<TFieldCell> before = KeptWorksheetCells();

            ValidateReturn(false);
            EXPECT_EQ(KeptWorksheetDifferences(before).join("; ").toStdString(), "") << "after the lodgment check";
            ValidateWarnings();
            EXPECT_EQ(KeptWorksheetDifferences(before).join("; ").toStdString(), "") << "after the warnings";
            RecalculateReturnToFixedPoint();
            EXPECT_EQ(KeptWorksheetDifferences(before).join("; ").toStdString(), "") << "after the recompute";
            EXPECT_EQ(CurrentWorksheetType, state.type);
            EXPECT_EQ(CurrentWorksheetNumber, state.number);
        }
    }
    CurrentWorksheetType = CurrentWorksheetNumber = 0;
}
