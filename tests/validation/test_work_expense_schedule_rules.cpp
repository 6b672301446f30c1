#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "validation/WorkExpenseScheduleRules.h"

#include <gtest/gtest.h>

using namespace dulo;
using test::Msg;

namespace {
class WorkExpenseSchedule : public test::ValidationTest {};

// A car claimed at item D1: method, engine, business kilometres, cost and
// the amount; 81 claims the same and the item has a memo.
void Car(const QString &method, const QString &engine, int kilometres, long double cost, long double claimed,
         const QString &evidence = QString())
{
    SetFieldChecked(225);
    SetFieldVal(81, claimed);
    SetFieldLst(1010, QStringList{"Sales visits"});
    test::AddWorksheet(7, 1, [&] {
        SetFieldStr(710, "Holden");
        SetFieldStr(741, method);
        SetFieldStr(742, engine);
        if (kilometres) {
            SetFieldType(721, dtNumeric);
            SetFieldInt(721, kilometres);
        }
        if (cost)
            SetFieldVal(711, cost);
        SetFieldStr(733, evidence);
        SetFieldVal(740, claimed);
    });
}

void PutRows(int field, int memo, int amountField, long double amount, const QStringList &cells)
{
    SetFieldChecked(225);
    SetFieldLst(field, cells);
    SetFieldLst(memo, QStringList{"Details kept"});
    SetFieldVal(amountField, amount);
}

// A self-education row: course, institution, category F, evidence A.
QStringList Course(const QString &amount, const QString &exclusion = QString())
{
    return {"", "Cert IV", "TAFE", "F", "", "A", "", exclusion, amount, "", ""};
}
}  // namespace

TEST_F(WorkExpenseSchedule, Cars)
{
    const std::vector<test::TSectionCase> cases = {
        {"car expenses and no car", [] { SetFieldChecked(225); SetFieldVal(81, 1000); },
         {Msg(5306, 3601, 99017201)}},
        {"no schedule", [] { SetFieldVal(81, 1000); }, {}},
        {"set rate, 2,000 km, 1,380", [] { Car("S", "B", 2000, 0, 1380); }, {}},
        {"set rate, 2,000 km, 1,381", [] { Car("S", "B", 2000, 0, 1381); }, {Msg(5339, 3601, 99019602)}},
        {"set rate, 5,001 km", [] { Car("S", "B", 5001, 0, 1380); },
         {Msg(5337, 3601, 99019500), Msg(5339, 3601, 99019602)}},
        {"12 % of a cost of 57,009", [] { Car("T", "B", 0, 57009, 6841, "D"); }, {}},
        {"12 % of a cost of 57,010", [] { Car("T", "B", 0, 57010, 6841, "D"); }, {Msg(5345, 3601, 99020400)}},
        {"log book without evidence or log book percentage", [] { Car("B", "B", 0, 0, 500, "OXO"); },
         {Msg(5368, 3601, 99023100), Msg(5369, 3601, 99023201), Msg(5391, 3601, 99024900),
          Msg(5391, 3601, 99024900), Msg(6134, 3601, 99137400)}},
        {"a car without a description is checked as an empty car",
         [] {
             Car("S", "B", 100, 0, 69);
             LoadWorksheet(7, 1);
             ClearField(710);
             SaveWorksheet(7, 1);
         },
         {Msg(15128, 3601, 99003500, "D1 - Engine Capacity - "), Msg(15129, 3601, 99003500, "D1 - Claim Code - "),
          Msg(5320, 3601, 99018201), Msg(5306, 3601, 99017201)}},
    };
    test::RunSectionCases(cases, ValidateWorkExpenseSchedule);
}

TEST_F(WorkExpenseSchedule, ExpenseTablesAndMemos)
{
    const std::vector<test::TSectionCase> cases = {
        {"D2 evidence code twice", [] { PutRows(449, 1011, 83, 50, {"", "O", "", "AA", "", "50"}); },
         {Msg(5370, 3701, 99023202, "D2 - WRE - Evidence Code"), Msg(5370, 3701, 99023202, "D2 - WRE - Evidence Code")}},
        {"D2 unknown evidence code", [] { PutRows(449, 1011, 83, 50, {"", "O", "", "AZ", "", "50"}); },
         {Msg(5370, 3701, 99023202, "D2 - WRE - Evidence Code")}},
        {"D2 travel without allowances", [] {
             PutRows(449, 1011, 83, 50, {"", "T", "", "AA", "", "50"});
             SetFieldVal(56, 0.0011L);
         },
         {Msg(5361, 3701, 99021200), Msg(5361, 3701, 99021200), Msg(5370, 3701, 99023202, "D2 - WRE - Evidence Code"),
          Msg(5370, 3701, 99023202, "D2 - WRE - Evidence Code")}},
        {"D4 excluded row left out of the total",
         [] { PutRows(564, 1013, 86, 200, Course("300", "E") + Course("200")); }, {}},
        {"D4 excluded row counted by the claim",
         [] { PutRows(564, 1013, 86, 500, Course("300", "E") + Course("200")); }, {Msg(5388, 3901, 99024701, "D4 - WRE")}},
        {"D5 category F with evidence C", [] { PutRows(452, 1014, 88, 40, {"", "F", "", "", "C", "", "40", "", ""}); }, {}},
        {"D5 category A with evidence C", [] { PutRows(452, 1014, 88, 40, {"", "A", "", "", "C", "", "40", "", ""}); },
         {Msg(5390, 4001, 99024800, "D5 - WRE - Category = A   Evidence = C")}},
        {"D5 tools without a business percentage, amount in cents",
         [] { PutRows(452, 1014, 88, 40, {"", "T", "", "", "A", "", "40.5", "", ""}); },
         {Msg(5122, 4001, 99002300, "D5 - WRE - Amount - 40.5"), Msg(6357, 4001, 99154300, "D5 - WRE"),
          Msg(5310, 4001, 99017205, "D5 - WRE")}},
        {"a short last row is not read", [] { PutRows(450, 1012, 84, 10, {"", "C", "", "A", "", "10", "", "Z"}); }, {}},
        {"D1 memo of empty lines", [] { SetFieldChecked(225); SetFieldLst(1010, QStringList{"", ""}); }, {}},
        {"D3 memo of a digit sign", [] { SetFieldChecked(225); SetFieldLst(1012, QStringList{"#"}); },
         {Msg(5109, 3801, 99000900, "D3 - WRE - Memo")}},
        {"D3 memo with a digit sign", [] { SetFieldChecked(225); SetFieldLst(1012, QStringList{"Boots #2"}); },
         {Msg(5109, 3801, 99000900, "D3 - WRE - Memo")}},
    };
    test::RunSectionCases(cases, ValidateWorkExpenseSchedule);
}

TEST_F(WorkExpenseSchedule, MemosAreEmptiedOnlyWithoutAnyCharacter)
{
    SetFieldChecked(225);
    SetFieldLst(1010, QStringList{"", ""});
    SetFieldLst(1012, QStringList{"#"});
    ValidateWorkExpenseSchedule();
    EXPECT_EQ(GetFieldLst(1010), nullptr);
    ASSERT_NE(GetFieldLst(1012), nullptr);
    EXPECT_EQ(*GetFieldLst(1012), QStringList{"#"});
}
