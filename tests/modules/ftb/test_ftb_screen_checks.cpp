// The checks the claim screens share: date tables, routing by age, the
// student list's age limit and the data test of a non-form.
#include "modules/ftb/FTBScreenChecks.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <QWidget>

namespace dulo {
namespace {

using test::StoreTest;

// A table with titles in row 0 and the given data rows.
struct TTable {
    // Row 0 holds the column titles. Every row is read as wide as the first one, because colCount
    // comes from it.
    QList<QStringList> rows;
    ftb::TDateTable view() const
    {
        ftb::TDateTable t;
        // An empty table gives zero columns and zero rows.
        t.colCount = rows.isEmpty() ? 0 : int(rows.first().size());
        t.cells.rowCount = int(rows.size());
        // The cell callback captures this, so the returned TDateTable must not outlive its TTable.
        // Cells are looked up by column first, then row.
        t.cells.cell = [this](int column, int row) { return rows[row][column]; };
        return t;
    }
};

// The start title holds a \r, and the blank-start message names it 'Start date', so the break
// comes out as a space.
const QStringList kTitles{QStringLiteral("Recipient"), QStringLiteral("Start\rdate"), QStringLiteral("End date")};
// The income year that CoversPeriod must fill without gaps.
const QDate kFrom(2007, 7, 1), kTo(2008, 6, 30);

// Each case gives the expected result of the four checks separately, plus the first message
// CheckDateTable shows. CheckDateTable passes only when all four pass.
TEST_F(StoreTest, FTBDateTableChecks)
{
    test::ScriptedDialogs dialogs;
    struct Case {
        const char *name;
        QList<QStringList> rows;
        bool filled, ordered, covered, apart;
        const char *message;   // the first message CheckDateTable shows
    };
    const Case cases[] = {
        {"two halves with a day missing",
         {kTitles, {"A", "01/07/2007", "31/12/2007"}, {"A", "02/01/2008", "30/06/2008"}}, true, true, false, true,
         "Information regarding the whole period from 01/07/2007 to 30/06/2008 has not been entered.\r\n\r\nAt least "
         "one date 01/01/2008 is missing. Check this table covers the whole period before moving on."},
        {"two rows sharing 31/12/2007",
         {kTitles, {"A", "01/07/2007", "31/12/2007"}, {"A", "31/12/2007", "30/06/2008"}}, true, true, true, false,
         "You have at least one overlapping date in a table on this screen (31/12/2007).\r\nEdit the table so there "
         "are no overlapping dates before moving on.\r\nNote that the date periods are inclusive of the from and to "
         "dates."},
        {"a one-day row", {kTitles, {"A", "01/07/2007", "01/07/2007"}, {"A", "02/07/2007", "30/06/2008"}}, true, true,
         true, true, ""},
        {"dates reversed", {kTitles, {"A", "30/06/2008", "01/07/2007"}}, true, false, false, true,
         "You have at least one instance where dates on a table in this screen are in\r\nan incorrect order (that "
         "is, the from or start date is later than the to or end date).\r\nEdit the table to correct this error "
         "before moving on."},
        {"a blank required start", {kTitles, {"A", "", "30/06/2008"}}, false, true, false, true,
         "At least one instance of the required field 'Start date' is blank. Fill in this field before moving on."},
    };
    for (const Case &c : cases) {
        // The TTable stays alive for the loop body, because the view's callback points into it.
        const TTable table{c.rows};
        const ftb::TDateTable t = table.view();
        // The false argument keeps these four checks silent. Columns 1 and 2 are the start and end
        // dates.
        EXPECT_EQ(ftb::RequiredCellsFilled(t, QString(), false), c.filled) << c.name;
        EXPECT_EQ(ftb::DatesInOrder(t, 1, 2, false), c.ordered) << c.name;
        EXPECT_EQ(ftb::CoversPeriod(t, 1, 2, false, kFrom, kTo), c.covered) << c.name;
        EXPECT_EQ(ftb::NoOverlap(t, 1, 2, false), c.apart) << c.name;
        dialogs.clear();
        // Called with true, CheckDateTable reports the first failure as a dialog.
        EXPECT_EQ(ftb::CheckDateTable(t, 1, 2, true, QString(), kFrom, kTo),
                  c.filled && c.ordered && c.covered && c.apart);
        // An empty expected message means no dialog at all.
        if (*c.message)
            EXPECT_EQ(dialogs.texts().value(0).toStdString(), c.message) << c.name;
        else
            EXPECT_TRUE(dialogs.shown().empty()) << c.name;
    }

    // Optional column 1: a row without its second cell passes; a row with
    // only the second cell names the first column.
    const TTable optional{{kTitles, {"A", "", "30/06/2008"}}};
    // "1" marks column 1 as optional.
    EXPECT_TRUE(ftb::RequiredCellsFilled(optional.view(), QStringLiteral("1"), false));
    const TTable onlySecond{{kTitles, {"", "01/07/2007", ""}}};
    dialogs.clear();
    // With true, the failure is shown, naming the 'Recipient' title of column 0.
    EXPECT_FALSE(ftb::RequiredCellsFilled(onlySecond.view(), QStringLiteral("1"), true));
    EXPECT_EQ(dialogs.texts().value(0).toStdString(),
              "At least one instance of the required field 'Recipient' is blank. Fill in this field before moving on.");
    const TTable blank{{kTitles, {" ", "", ""}}};
    // A row holding only a space is blank to GridIsBlank, yet GridHasData still counts it. A table
    // with titles alone has no data.
    EXPECT_TRUE(ftb::GridIsBlank(blank.view()));
    EXPECT_TRUE(ftb::GridHasData(blank.view()));
    EXPECT_FALSE(ftb::GridHasData(TTable{{kTitles}}.view()));
}

// Like a dependant with no residency or care set: only the name, the birth date and, when
// studying, 734.
void AddStudyDependant(int number, const QString &born, bool studies)
{
    LoadWorksheet(22, number);
    SetFieldStr(710, QStringLiteral("Kid %1").arg(number));
    SetFieldStr(713, born);
    if (studies)
        SetFieldChecked(734);
    SaveWorksheet(22, number);
    EmptyCurrentWorksheetFields();
}

// Each case gives a birth date and study flag, plus the expected result and next screen. Born
// 01/07/1982, the dependant turns 25 on 1 July 2007 and is refused with 31. A day younger passes
// with 30. Children and studying 1998-born dependants get 32.
TEST_F(StoreTest, FTBRoutingByAgeAndTheStudentList)
{
    struct Case { QString born; bool studies; bool result; int next; };
    const Case cases[] = {
        {QStringLiteral("01/07/1982"), false, false, 31}, {QStringLiteral("02/07/1982"), false, true, 30},
        {QStringLiteral("01/01/2005"), false, true, 32}, {QStringLiteral("01/01/1998"), true, true, 32},
        {QStringLiteral("01/01/1998"), false, true, 30},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        AddStudyDependant(1, c.born, c.studies);
        int next = 0;
        EXPECT_EQ(ftb::RouteDependantByAge(0, next), c.result) << c.born.toStdString();
        EXPECT_EQ(next, c.next) << c.born.toStdString();
    }
    int next = 0;
    // An index of -1 is refused and routes to 36.
    EXPECT_FALSE(ftb::RouteDependantByAge(-1, next));
    EXPECT_EQ(next, 36);

    ClearAllFields();
    AddStudyDependant(1, QStringLiteral("30/12/1988"), true);   // 19 on 31 December 2007
    AddStudyDependant(2, QStringLiteral("31/12/1988"), true);   // 19 on the day too
    AddStudyDependant(3, QStringLiteral("01/01/1989"), true);   // 18
    // Only dependant 3, who is 18 on 31 December 2007, is listed. Those already 19 on that day are
    // left out.
    const auto students = ftb::ReturnToWorkStudents();
    ASSERT_EQ(students.size(), 1u);
    // The pair's second member holds the worksheet number 3, not the zero-based index.
    EXPECT_EQ(students.front().second, 3);
}

TEST_F(StoreTest, FTBScreenHasDataOnANonForm)
{
    test::ScriptedDialogs dialogs;
    QWidget plain;
    // A plain QWidget is not a form, so the check fails and shows one message naming that.
    EXPECT_FALSE(ftb::ScreenHasData(&plain));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Object not a form function screen has data")});
}

}  // namespace
}  // namespace dulo
