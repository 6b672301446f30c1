/*
 * Tests how the interest grid refuses or allows edits on downloaded and typed rows, and how source
 * labels, sorting, keyless rows, selection and label wrapping behave. It also tests what an
 * identity change asks when downloaded statement data is stored. The GridRules fixture shows a
 * real window holding a four-column TXGrid with one downloaded row and one typed row. It wires the
 * key-press and enter-cell handlers the way a screen does, so each test drives focus and
 * keystrokes and then reads back the cells and the texts that ScriptedDialogs captured.
 * IdentityChecks stores an identity, a two-row list field and a value field, then puts a different
 * number in a line edit.
 */
#include "framework/XGrid.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "framework/ControlRoutines.h"
#include "framework/GridRules.h"
#include "store/TableLists.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QLabel>
#include <QVBoxLayout>

using namespace dulo;

namespace {

// Interest grid: description (key), amount, flag, source (display only).
class GridRules : public test::StoreTest {
protected:
    // Column indexes; the amount column is used as 1 directly. A "Y" in the flag column marks a
    // downloaded row, and the tests below expect that row to refuse typing.
    static constexpr int kKey = 0, kFlag = 2, kSource = 3;

    void SetUp() override
    {
        test::StoreTest::SetUp();
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        grid = new TXGrid(window.get());
        layout->addWidget(grid);
        grid->SetColCount(4);
        grid->SetDisplay({QStringLiteral("Description|0|0|30|0|F|F|||||0|0|0|F|F|F"),
                          QStringLiteral("Amount|1|1|10|0|F|F|2|F|||0|0|0|F|F|F"),
                          QStringLiteral("Flag|0|0|1|0|F|F|||||0|0|0|F|F|F"),
                          QStringLiteral("Source|0|0|20|0|F|F|||||0|0|0|F|F|F")});
        // Data rows start at 1: row 1 is downloaded (flag "Y", source PRE-FILL) and row 2 is typed
        // (flag "N", source MANUAL).
        grid->SetRows(1, {QStringLiteral("Bank interest"), QStringLiteral("12.00"), QStringLiteral("Y"), QStringLiteral("PRE-FILL")});
        grid->SetRows(2, {QStringLiteral("Own account"), QStringLiteral("3.00"), QStringLiteral("N"), QStringLiteral("MANUAL")});
        // What a screen attaches to its grid.
        grid->OnKeyPress = [this](QChar &k) {
            // Clearing the character on Abort makes the grid drop the keystroke, which is how row
            // 1's flag stays "Y" in DownloadedRowRefusesTyping.
            if (PrefillGridKeyPress(grid, kFlag, kKey, k) == GridEventResult::Abort)
                k = QChar();
        };
        grid->OnEnterCell = [this](int col, int row) {
            // The lambda gives a row its typed-row defaults (flag "N", source MANUAL) when it is
            // entered; row 4 in the second test gets them on its first focus.
            return PrefillGridEnterCell(grid, kFlag, kKey, [this](int r) {
                grid->SetCells(kFlag, r, QStringLiteral("N"));
                grid->SetCells(kSource, r, QStringLiteral("MANUAL"));
            }, row, col);
        };
        window->resize(640, 300);
        window->show();
        window->activateWindow();
        // Keystrokes only reach the in-place editor once the window is active; the event passes
        // let queued show and focus work run before a test starts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid->setFocus();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    TXGrid *grid = nullptr;
};

TEST_F(GridRules, DownloadedRowRefusesTyping)
{
    test::ScriptedDialogs dialogs;
    // The message wording depends on this page index; 1302 selects the text that mentions the Your
    // Share columns.
    ShownPageIndex = 1302;
    grid->FocusCell(kFlag, 1, true);
    QApplication::processEvents();
    // The handler aborts this key on the downloaded row, so the flag keeps "Y" and exactly one
    // information message is shown.
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("N"));
    EXPECT_EQ(grid->Cells(kFlag, 1), QStringLiteral("Y"));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0], InformationOnlyColumnsMessage());
    EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("Make any necessary adjustments to the Your Share columns.")));

    // A typed row: the key column must be filled before other columns.
    dialogs.clear();
    // Row 3 has no key, so typing into its amount is dropped without any dialog.
    grid->FocusCell(1, 3, true);
    QApplication::processEvents();
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("5"));
    EXPECT_EQ(grid->Cells(1, 3), QString());
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(GridRules, TypedRowCannotEnterDisplayOnlyColumnsExceptOnTheLastRow)
{
    test::ScriptedDialogs dialogs;
    ShownPageIndex = 1302;
    // The key column of a typed row is focused first, so the refused move to the display-only
    // source column leaves Col() at 0.
    grid->FocusCell(0, 2, true);
    grid->FocusCell(kSource, 2, true);
    EXPECT_EQ(grid->Col(), 0);   // refused
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0], DownloadedOnlyColumnMessage());

    // A row with only a key is put in as row 4, the last row.
    grid->SetRows(4, {QStringLiteral("Last"), QString(), QString(), QString()});
    dialogs.clear();
    grid->FocusCell(0, 4, true);   // the new row gets its defaults
    EXPECT_EQ(grid->Cells(kFlag, 4), QStringLiteral("N"));
    grid->FocusCell(kSource, 4, true);
    EXPECT_EQ(grid->Col(), kSource);   // the last row may stay
    // One message is still shown, yet the focus is allowed to stay on the last row's source
    // column.
    EXPECT_EQ(dialogs.texts().size(), 1);
}

TEST_F(GridRules, MessagesDependOnThePage)
{
    // Page 802 leaves out the adjustment sentence, 504 ends it with "remaining columns", and the
    // downloaded-only message begins differently on 504 and 1302.
    ShownPageIndex = 802;
    EXPECT_FALSE(InformationOnlyColumnsMessage().contains(QStringLiteral("Make any necessary")));
    ShownPageIndex = 504;
    EXPECT_TRUE(InformationOnlyColumnsMessage().contains(QStringLiteral("adjustments to the remaining columns.")));
    EXPECT_TRUE(DownloadedOnlyColumnMessage().startsWith(QStringLiteral("You cannot edit this field as it is for information")));
    ShownPageIndex = 1302;
    EXPECT_TRUE(DownloadedOnlyColumnMessage().startsWith(QStringLiteral("You cannot edit this field as it only displays")));
}

TEST_F(GridRules, SourcesShowAsLabelsAndStoreAsCodes)
{
    // Labels are turned into codes in place: row 1's PRE-FILL becomes "0" and row 2's MANUAL
    // becomes "3".
    SourceLabelsToCodes(grid, kSource);
    EXPECT_EQ(grid->Cells(kSource, 1), QStringLiteral("0"));
    EXPECT_EQ(grid->Cells(kSource, 2), QStringLiteral("3"));
    grid->SetRows(3, {QStringLiteral("Another"), QStringLiteral("1.00"), QStringLiteral("Y"), QStringLiteral("0")});
    // Codes are turned back into labels and the rows sorted with code "0" rows first, by key:
    // "Another" comes before "Bank interest", and the MANUAL row moves to row 3.
    SortGridShowingSources(grid, kKey, kSource);
    EXPECT_EQ(grid->Cells(kKey, 1), QStringLiteral("Another"));   // pre-filled rows first, by key
    EXPECT_EQ(grid->Cells(kKey, 2), QStringLiteral("Bank interest"));
    EXPECT_EQ(grid->Cells(kSource, 3), QStringLiteral("MANUAL"));
    EXPECT_TRUE(GridHasPrefilledRow(grid, kFlag));
}

// Storing and showing order the rows by source and, within a source, by
// key, equal keys (whatever their case) keeping their order: one sort on
// both text columns gives what a sort by key and then by source gave.
TEST_F(GridRules, SourceAndKeyOrderAsTwoSortsGaveIt)
{
    // Equal keys differ only in case, one key is empty and one source is empty, so the test checks
    // that the order is stable and ignores case within a source.
    const QList<QStringList> rows = {
        {"zeta", "1.00", "N", "3"},  {"Alpha", "2.00", "Y", "0"}, {"alpha", "3.00", "N", "3"},
        {"Beta", "4.00", "Y", "0"},  {"ALPHA", "5.00", "N", "3"}, {"", "6.00", "N", "3"},
        {"beta", "7.00", "Y", "0"},  {"Gamma", "8.00", "N", ""},  {"alpha", "9.00", "Y", "0"},
    };
    // RowCount becomes 9 + 2 = 11: row 0 is skipped, rows 1 to 9 are filled and row 10 stays
    // empty.
    const auto fill = [&rows](TXGrid *g) {
        g->SetRowCount(int(rows.size()) + 2);
        for (int r = 0; r < rows.size(); ++r)
            g->SetRows(r + 1, rows[r]);
    };
    // Amounts are unique, so "amount/source" for each row from 1 onwards identifies the order; the
    // empty row 10 reads as "/".
    const auto order = [](TXGrid *g) {
        QStringList amounts;
        for (int r = 1; r < g->RowCount(); ++r)
            amounts << g->Cells(1, r) + QLatin1Char('/') + g->Cells(kSource, r);
        return amounts.join(QLatin1Char(' ')).toStdString();
    };
    TXGrid twice(window.get());
    twice.SetColCount(4);
    twice.SetDisplay({QStringLiteral("Description|0|0|30|0|F|F|||||0|0|0|F|F|F"),
                      QStringLiteral("Amount|1|1|10|0|F|F|2|F|||0|0|0|F|F|F"),
                      QStringLiteral("Flag|0|0|1|0|F|F|||||0|0|0|F|F|F"),
                      QStringLiteral("Source|0|0|20|0|F|F|||||0|0|0|F|F|F")});
    fill(&twice);
    // The second sort must keep the key order within each source. Traced in the expected string:
    // Alpha(2) alpha(9) Beta(4) beta(7) under "0", then alpha(3) ALPHA(5) zeta(1) and the empty
    // key (6) under "3", then Gamma's empty source (8), then the empty row. Empty keys and empty
    // sources sort after filled ones.
    twice.SortByColumns(QString::number(kKey));
    twice.SortByColumns(QString::number(kSource));
    EXPECT_EQ(order(&twice), "2.00/0 9.00/0 4.00/0 7.00/0 3.00/3 5.00/3 1.00/3 6.00/3 8.00/ /");

    fill(grid);
    // One call must give exactly the order of the two sorts above.
    SortGridStoringSources(grid, kKey, kSource);
    EXPECT_EQ(order(grid), order(&twice));
    // Stored in order, shown again: the same rows, the sources as labels.
    SortGridShowingSources(grid, kKey, kSource);
    // After showing again, row 1 is still 2.00 with the label for code 0, and row 8 is 6.00 with
    // the label for code 3.
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("2.00"));
    EXPECT_EQ(grid->Cells(kSource, 1), DataSourceLabel(QStringLiteral("0")));
    EXPECT_EQ(grid->Cells(1, 8), QStringLiteral("6.00"));
    EXPECT_EQ(grid->Cells(kSource, 8), DataSourceLabel(QStringLiteral("3")));
}

TEST_F(GridRules, RowsWithoutKeyAreRemoved)
{
    grid->SetRows(3, {QString(), QStringLiteral("9.00"), QStringLiteral("N"), QStringLiteral("MANUAL")});
    // Row 3 has no key and is removed while both keyed rows stay; afterwards row 3 is blank and
    // the grid reports four rows.
    DeleteRowsWithoutKeyCells(grid, kKey, 0);
    EXPECT_EQ(grid->Cells(kKey, 2), QStringLiteral("Own account"));
    EXPECT_TRUE(grid->RowIsEmpty(3));
    EXPECT_EQ(grid->RowCount(), 4);
}

TEST_F(GridRules, SelectionHelpers)
{
    // Focusing (0,2) makes that cell the selection, and row 2 is the last row holding data.
    grid->FocusCell(0, 2, true);
    EXPECT_TRUE(CellInSelection(grid, 0, 2));
    EXPECT_FALSE(CellInSelection(grid, 0, 1));
    EXPECT_EQ(LastUsedGridRow(grid), 2);
    QLabel label;
    label.resize(60, 20);
    // A 60-pixel label forces wrapping: the quoted phrase stays together, a word too long for the
    // width still ends with "\r\n", and so does the whole text.
    const QString wrapped = WrapTextToLabel(QStringLiteral("one two \"three four\" fivefivefivefivefive"), &label, 0);
    EXPECT_TRUE(wrapped.endsWith(QStringLiteral("\r\n")));
    EXPECT_TRUE(wrapped.contains(QStringLiteral("three four")));
    EXPECT_TRUE(wrapped.contains(QStringLiteral("fivefivefivefivefive\r\n")));
}

class IdentityChecks : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        // Fields 1, 27 and 7 hold the stored identity. Field 500 holds two six-entry rows, and the
        // first row's source "0" marks it as downloaded. Field 2013 also holds stored statement
        // data.
        SetFieldStr(1, QStringLiteral("123 456 782"));
        SetFieldStr(27, QStringLiteral("01/01/1970"));
        SetFieldStr(7, QStringLiteral("Smith"));
        // Medical expenses, 6 columns, source in column 5: one downloaded row.
        SetFieldLst(500, QStringList{QStringLiteral("GP"), QStringLiteral("100"), QString(), QString(), QString(), QStringLiteral("0"),
                                     QStringLiteral("Own"), QStringLiteral("50"), QString(), QString(), QString(), QStringLiteral("3")});
        SetFieldVal(2013, 150);
        // Only the number differs from the stored one; the date and family name match.
        tfn.setText(QStringLiteral("876 543 210"));
        dob.setText(QStringLiteral("01/01/1970"));
        family.setText(QStringLiteral("Smith"));
    }
    QLineEdit tfn, dob, family;
};

TEST_F(IdentityChecks, YesDeletesTheDownloadedRows)
{
    test::ScriptedDialogs dialogs;
    dialogs.answer(mrYes);
    bool allowed = true;
    // Yes returns true, deletes the downloaded row so six entries are left starting with "Own",
    // and clears field 2013.
    EXPECT_TRUE(CheckIdentityChangeAgainstPrefill(&tfn, &dob, &family, allowed, -1, nullptr, nullptr, nullptr));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("You have previously downloaded your Medicare Benefit Tax Statement.")));
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(GetFieldLst(500)->size(), 6);
    EXPECT_EQ(GetFieldLst(500)->first(), QStringLiteral("Own"));
    EXPECT_TRUE(FieldIsEmpty(2013));
}

TEST_F(IdentityChecks, NoPutsTheStoredIdentityBack)
{
    test::ScriptedDialogs dialogs;
    dialogs.answer(mrNo);
    bool allowed = true;
    // No returns false, sets allowed to false, puts the stored number back into the edit and
    // leaves all 12 list entries; a null date edit is accepted.
    EXPECT_FALSE(CheckIdentityChangeAgainstPrefill(&tfn, nullptr, &family, allowed, -1, nullptr, nullptr, nullptr));
    EXPECT_FALSE(allowed);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("You have previously downloaded your Medicare Financial Tax Statement.")));
    EXPECT_EQ(tfn.text(), QStringLiteral("123 456 782"));
    EXPECT_EQ(GetFieldLst(500)->size(), 12);
}

TEST_F(IdentityChecks, NothingAskedWithoutChangeOrDownload)
{
    test::ScriptedDialogs dialogs;
    bool allowed = true;
    // The same number without spaces is not a change, so nothing is asked; with the list emptied,
    // a changed number is not asked about either.
    tfn.setText(QStringLiteral("123456782"));
    EXPECT_TRUE(CheckIdentityChangeAgainstPrefill(&tfn, &dob, &family, allowed, -1, nullptr, nullptr, nullptr));
    tfn.setText(QStringLiteral("876 543 210"));
    SetFieldLst(500, QStringList());
    EXPECT_TRUE(CheckIdentityChangeAgainstPrefill(&tfn, &dob, &family, allowed, -1, nullptr, nullptr, nullptr));
    EXPECT_TRUE(dialogs.shown().empty());
    // The number check alone asks only when statement data is stored.
    dialogs.answer(mrYes);
    // With the list empty but field 2013 still set, the number-only check asks once, and Yes
    // clears 2013.
    EXPECT_TRUE(CheckTfnChangeAgainstPrefill(&tfn, nullptr, allowed));
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(FieldIsEmpty(2013));
}

}  // namespace
