/*
 * Shows the private health insurance rebate questions: two yes/no pages, a table with one row per
 * policy or period of cover, and a page that asks for the names of insurers entered as OTH. The
 * table rows are saved as field 813. Each row is worked out through WorkOutRebateRow, which fills
 * the row's rebate cell. WorkOutRebates then sums those cells into the stored total shown from
 * field 106. Field 962 is unticked before each recompute and ticked again by any OTH row, and that
 * flag decides whether the other-insurer page follows the table.
 */
#include "screens/offsets/HealthInsuranceRebateScreens.h"

#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "platform/DateFormats.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "screens/FloatFormat.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/OffsetItems.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"

#include <cmath>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("T5 – Tax offsets – Private health insurance");

// The list's cells by the names the recompute reads them by.
using namespace rebate_cell;

// Column specs for the policies table, in the order the rebate_cell indices read the cells. The
// other-insurer page copies this list and alters the copy, so a column added here appears on both
// pages.
const QStringList kRebateColumns = {
    QStringLiteral("Start\rdate|2|2|10|0|F|F|0|||||-1|0|T|F|F|"),
    QStringLiteral("End\rdate|2|2|10|0|F|F|0|||||-1|0|T|F|F|"),
    QStringLiteral("Type of\rcover|2|0|1|0|F|F|1|A,C,H,a,c,h||||-1|0|T|F|F|"),
    QStringLiteral("Insurer\rID|2|0|3|0|F|F|1|A..Z,a..z||||-1|0|T|F|F|"),
    QStringLiteral("Membership\rnumber|2|0|15|0|F|F|1|||||-1|0|T|F|F|"),
    QStringLiteral("\rG|2|1|8|0|F|F|2|F|0|99999||-1|0|F|F|F|"),
    QStringLiteral("Gross\rpremium|2|1|8|0|F|F|2|F|0|99999||-1|0|F|F|F|"),
    QStringLiteral("Medicare\rrebate|2|1|8|0|F|F|2|F|0|99999||-1|0|F|F|F|"),
    QStringLiteral("Reduction\ramount|2|1|8|0|F|F|2|F|0|99999||-1|0|F|F|F|"),
    QStringLiteral("PHIIS\ramount|2|1|5|0|F|F|0|F|0|99999||-1|0|F|F|F|"),
    QStringLiteral("Share\r%|2|1|3|0|F|F|0|F|0|100||-1|0|T|F|F|"),
    QStringLiteral("Rebate\ramount|2|1|8|0|T|F|2|F|||||-1|0|F|T|F|"),
    QStringLiteral("Other insurer\rdetails|2|0|30|0|T|F|0|||||-1|0|T|F|F|"),
};

// A cell's number; 0 when it is not one.
long double Number(TXGrid *grid, int col, int row)
{
    // Reads the cell as a number after trimming it and removing thousands separators. For example
    // "1,234.50" gives 1234.5. Empty or non-numeric text gives 0, so such cells add nothing to a
    // sum.
    QString t = grid->Cells(col, row).trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const long double v = t.toDouble(&ok);
    return ok ? v : 0;
}

// Whether a date cell counts as blank is left to DateTextIsBlank, so a partly typed date mask can
// still count as blank.
bool Blank(TXGrid *grid, int col, int row) { return DateTextIsBlank(grid->Cells(col, row)); }

bool OutsideYear(TXGrid *grid, int col, int row)
{
    // A date that cannot be parsed is not reported as outside the year. Only a valid date before
    // the income year's start or after its end returns true.
    const QDate d = ParseShortDate(grid->Cells(col, row).trimmed());
    return d.isValid() && (d < IncomeYearStart() || d > IncomeYearEnd());
}

bool RowEmpty(TXGrid *grid, int row)
{
    // Checks every column. A row holding only whitespace counts as empty.
    for (int c = 0; c < grid->ColCount(); ++c)
        if (!grid->Cells(c, row).trimmed().isEmpty())
            return false;
    return true;
}

TXGrid *MakeRebateGrid(QWidget *screen, const QStringList &columns, const QRect &bounds)
{
    // Both table pages build their grid here with the same column count and control tag 813, so
    // both pages show the same saved list of rows.
    auto *grid = new TXGrid(screen);
    grid->setObjectName(QStringLiteral("XGrid1"));
    grid->setGeometry(bounds);
    grid->SetColCount(kColumns);
    grid->SetTitleLines(2);
    grid->SetDisplay(columns);
    SetControlTag(grid, 813);
    return grid;
}

}  // namespace

void RegisterHealthInsuranceRebateScreens()
{
    RegisterScreen<TQR6_10>(QStringLiteral("TQR6_10"));
    RegisterScreen<TQR6_11>(QStringLiteral("TQR6_11"));
    RegisterScreen<TQr6_13>(QStringLiteral("TQr6_13"));
    RegisterScreen<TQR6_15>(QStringLiteral("TQR6_15"));
}

long double WorkOutRebateRow(TXGrid *grid, int row)
{
    // A row without both dates has no rebate. Its rebate cell is cleared, so a stale figure is not
    // summed into the total.
    if (grid->Cells(kStart, row).trimmed().isEmpty() || grid->Cells(kEnd, row).trimmed().isEmpty()) {
        grid->SetCells(kRebate, row, QString());
        return 0;
    }
    // Field 962 is only ever ticked here, never unticked. Callers untick it first so that it
    // reflects the rows as they are now.
    if (grid->Cells(kInsurer, row).trimmed() == QLatin1String("OTH"))
        SetFieldChecked(962);
    // The whole row, every column, goes to HealthInsuranceRebateOfRow, which works from cell text
    // alone. The shared calculation therefore gets the same input whether it reads the grid or the
    // saved list.
    QStringList cells;
    for (int c = 0; c < kColumns; ++c)
        cells << grid->Cells(c, row);
    // The recompute works the rows out the same way from the saved list.
    const THealthInsuranceRebateRow worked = HealthInsuranceRebateOfRow(cells);
    // The PHIIS cell is overwritten only when the calculation capped it. Otherwise the user's
    // entry stays as typed.
    if (worked.phiisCapped)
        grid->SetCells(kPhiis, row, worked.phiisText);
    grid->SetCells(kRebate, row, worked.rebateText);
    return worked.rebate;
}

void WorkOutRebates(TXGrid *grid)
{
    // Row 0 is the title row. Empty rows are skipped and keep whatever is in their rebate cell.
    for (int r = 1; r < grid->RowCount(); ++r)
        if (!RowEmpty(grid, r))
            WorkOutRebateRow(grid, r);
    long double total = 0;
    // The total reads the rebate cells back as text rather than using the returned values. A row
    // with a cleared rebate cell adds 0.
    for (int r = 1; r < grid->RowCount(); ++r)
        total += Number(grid, kRebate, r);
    StoreHealthInsuranceRebateTotal(total);
}

// ---- page 5801 ---------------------------------------------------------------------

TQR6_10::TQR6_10(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQR6_10"), kTitle, 0, "YNP")
{
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 200},
        "<T1>Did you, or your employer on your behalf, pay the premium for a complying private health insurance "
        "policy?<.>\n"
        "If you and others paid for the same policy, each of you claims for the proportion you paid.")});
}

// Any answer other than Yes clears fields 106, 813 and 962. The review mark is removed only when
// ClearItem reports that something was cleared, and the questions then jump to page 7910.
void TQR6_10::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(5802, sender);
        if (ClearItem({106, 813, 962}))
            ClearReviewMark(QStringLiteral("TQR6_10"));
        MoveTo(7910, sender);
    });
}

// ---- page 5802 ---------------------------------------------------------------------

TQR6_11::TQR6_11(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQR6_11"), kTitle, 0, "YNP")
{
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 200},
        "<T1>Did you receive your full entitlement to the rebate from your insurer or from Medicare?<.>\n"
        "Answer Yes if all of your statements from your insurers show 0 at label G.")});
}

// Only No leads on to the table on page 5803. Any other answer clears the same three fields as
// page 5801 and goes to page 7910.
void TQR6_11::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsNo(sender))
            return MoveTo(5803, sender);
        ClearItem({106, 813, 962});
        MoveTo(7910, sender);
    });
}

// ---- page 5803 ---------------------------------------------------------------------

TQr6_13::TQr6_13(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQr6_13"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 40},
                           "<T1>Private health insurance policies<.>\n"
                           "Enter one row for each policy or period of cover from your statements.")});
    XGrid1 = MakeRebateGrid(this, kRebateColumns, {10, 55, 610, 170});
    TextLbl3 = new TTextLbl(this);
    TextLbl3->setObjectName(QStringLiteral("TextLbl3"));
    TextLbl3->setGeometry(10, 230, 300, 20);
    TextLbl3->SetText(QStringLiteral("Total rebate: <V106>"));
    // Fills tag 106 in the total label with the stored total, formatted in whole dollars.
    TextLbl3->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        if (tag == 106)
            text = FormatFloatPattern(GetFieldVal(106), QStringLiteral("$###,##0"));
    };
    TextLblYBox = new TTextLbl(this);
    TextLblYBox->setObjectName(QStringLiteral("TextLblYBox"));
    TextLblYBox->setGeometry(10, 260, 610, 120);
    // Sections s1 to s12 hold the help for table columns 0 to 11, which showHelp selects as the
    // current column plus one.
    TextLblYBox->SetText(QStringLiteral(
        "<s1>The date your cover started, or 01/07/<V99998> if it started earlier.\n"
        "<s2>The date your cover ended, or 30/06/<V99999> if it continued.\n"
        "<s3>H for hospital cover, A for general (extras) cover, C for combined cover.\n"
        "<s4>The three-letter identification code of your insurer, shown on your statement.\n"
        "<s5>Your membership number as shown on your statement.\n"
        "<s6>The amount shown at label G of your statement.\n"
        "<s7>The gross premium you paid, when your statement shows no amount at G.\n"
        "<s8>Any cash or cheque rebate you received from Medicare.\n"
        "<s9>The premium reduction your insurer gave you.\n"
        "<s10>The amount under the incentive scheme that the rebate replaced, if any.\n"
        "<s11>Your share of the rebate, from 0 to 100 per cent.\n"
        "<s12>The rebate worked out for the row."));
    YearTags(TextLblYBox);
    TextLblYBox->hide();

    const auto showHelp = [this] {
        // The help box is shown only for columns 0 to 11. A click in the last column, Other
        // insurer details, leaves the box as it was.
        if (XGrid1->Col() >= 0 && XGrid1->Col() < 12) {
            TextLblYBox->SetCurrentSection(XGrid1->Col() + 1);
            TextLblYBox->show();
        }
    };
    XGrid1->OnClick = showHelp;
    XGrid1->OnExit = showHelp;
    // While a row has neither a start nor an end date, an edit in it is cleared. The G and Gross
    // premium cells exclude each other, and G is checked first, so G wins. For example, with both
    // filled, G clears Gross and Reduction, and Gross is then empty, so G stays.
    XGrid1->OnSetEditText = [this](int col, int row, const QString &) {
        if (XGrid1->Cells(kStart, row).trimmed().isEmpty() && XGrid1->Cells(kEnd, row).trimmed().isEmpty())
            XGrid1->SetCells(col, row, QString());
        if (!XGrid1->Cells(kG, row).trimmed().isEmpty()) {
            XGrid1->SetCells(kGross, row, QString());
            XGrid1->SetCells(kReduction, row, QString());
        }
        if (!XGrid1->Cells(kGross, row).trimmed().isEmpty())
            XGrid1->SetCells(kG, row, QString());
    };
    // aCol is the column being moved to. ExitCell may change it.
    XGrid1->OnExitCell = [this](int col, int row, int &aCol, int &aRow, bool &enter) {
        ExitCell(col, row, aCol, aRow, enter);
    };
}

void TQr6_13::ExitCell(int, int row, int &aCol, int &, bool &enter)
{
    // Row 0 is the title row and is not checked.
    if (row < 1)
        return;
    // A start date outside the income year is cleared. Setting enter to false keeps the cursor
    // from leaving the cell.
    if (!Blank(XGrid1, kStart, row) && OutsideYear(XGrid1, kStart, row)) {
        AppMessageDlg(QStringLiteral("The start date must be within the current income year."), mtError, mbOKOnly);
        XGrid1->SetCells(kStart, row, QString());
        enter = false;
        return;
    }
    const QDate start = ParseShortDate(XGrid1->Cells(kStart, row).trimmed());
    const QDate end = ParseShortDate(XGrid1->Cells(kEnd, row).trimmed());
    // The end date is cleared when it falls before the start date. For example, start 01/03 and
    // end 01/02 clears the end cell.
    if (!Blank(XGrid1, kStart, row) && !Blank(XGrid1, kEnd, row) && start.isValid() && end.isValid() && end < start) {
        AppMessageDlg(QStringLiteral("The end date you have entered is before the start date. Correct before "
                                     "proceeding."),
                      mtError, mbOKOnly);
        XGrid1->SetCells(kEnd, row, QString());
        enter = false;
        return;
    }
    // Nothing is recomputed until both dates of the row parse.
    if (!start.isValid() || !end.isValid())
        return;
    // Recomputes every row, not just this one, and then repaints the total label.
    WorkOutRebates(XGrid1);
    TextLbl3->update();
    const bool g = !XGrid1->Cells(kG, row).trimmed().isEmpty();
    // Moving into Gross premium or Reduction amount while G holds an amount clears that cell. The
    // move goes on to Medicare rebate or PHIIS amount instead, so those cells are skipped.
    if (aCol == kGross && g) {
        ShowInformation(QStringLiteral("As you have entered an amount shown at 'G', gross premium is not required."));
        XGrid1->SetCells(kGross, row, QString());
        aCol = kMedicare;
    } else if (aCol == kReduction && g) {
        ShowInformation(
            QStringLiteral("As you have entered an amount shown at 'G', premium reduction amount is not required."));
        XGrid1->SetCells(kReduction, row, QString());
        aCol = kPhiis;
    }
}

void TQr6_13::FormShow()
{
    // Unticks field 962 before recomputing so that only rows still marked OTH tick it again. The
    // same is done again before leaving the page.
    SetFieldUnchecked(962);
    WorkOutRebates(XGrid1);
    Handle(
        [this](QObject *sender) {
            SetFieldUnchecked(962);
            WorkOutRebates(XGrid1);
            TextLbl3->update();
            // An OTH row leads to page 5804 for the insurer's name. Otherwise the questions go to
            // page 7910.
            MoveTo(FieldChecked(962) ? 5804 : 7910, sender);
        },
        [this] { TableCheck(); },
        [this] {
            ClearReviewMark(QStringLiteral("TQr6_13"));
            QStringList rows;
            XGrid1->SaveToList(rows);
            SetFieldLst(813, rows);
            PrivateHealthInsuranceTotals();
        });
}

void TQr6_13::TableCheck()
{
    QString wrongCode;
    bool shareMissing = false;
    // Stops at the first row that has an unknown insurer code or that has a code with no share.
    // When both problems occur, the one in the earlier row is the one reported.
    for (int r = 1; r < XGrid1->RowCount() && wrongCode.isEmpty() && !shareMissing; ++r) {
        const QString code = XGrid1->Cells(kInsurer, r).trimmed();
        if (!code.isEmpty() && !IsHealthFundCode(code))
            wrongCode = code;
        else if (!code.isEmpty() && XGrid1->Cells(kShare, r).trimmed().isEmpty())
            shareMissing = true;
    }
    // Shows the message, puts focus back on the table and vetoes leaving the page. Each check
    // returns through this, so only the first failure is reported.
    const auto refuse = [this](const QString &message) {
        ShowInformation(message);
        XGrid1->setFocus();
        Veto();
    };
    // An unknown insurer code is refused even when going back, because it is checked before
    // GoingBack.
    if (!wrongCode.isEmpty())
        return refuse(wrongCode + QStringLiteral(" is an incorrect health insurer identification code.\rCheck the "
                                                 "details of the health insurer ID and enter the correct code."));
    bool nib = false, mbf = false;
    // Each of the NIB and MBF notices is shown at most once, whichever case the code was typed in.
    // The notices also appear when going back.
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        const QString code = XGrid1->Cells(kInsurer, r).trimmed().toUpper();
        if (code == QLatin1String("NIB") && !nib) {
            nib = true;
            ShowInformation(NibNotice());
        } else if (code == QLatin1String("MBF") && !mbf) {
            mbf = true;
            ShowInformation(MbfNotice());
        }
    }
    // Going back skips the share and per-row checks below.
    if (GoingBack())
        return;
    if (shareMissing)
        return refuse(QStringLiteral("You must enter the Share %. Valid values are between 0 and 100."));
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        // Empty rows are skipped. The remaining rows are checked in order, and the first check
        // that fails stops the whole check.
        if (RowEmpty(XGrid1, r))
            continue;
        const auto empty = [&](int c) { return XGrid1->Cells(c, r).trimmed().isEmpty(); };
        if (Blank(XGrid1, kStart, r))
            return refuse(QStringLiteral("Start date must be entered."));
        if (empty(kG) && empty(kGross))
            return refuse(QStringLiteral("You must enter an amount in either 'G' or 'Gross premium'."));
        // A row with an empty rebate cell passes without the end date, date order, cover type,
        // insurer or membership checks below.
        if (empty(kRebate))
            continue;
        if (Blank(XGrid1, kEnd, r))
            return refuse(QStringLiteral("End date must be entered."));
        if (OutsideYear(XGrid1, kStart, r))
            return refuse(QStringLiteral("The start date must be within the current income year."));
        const QDate start = ParseShortDate(XGrid1->Cells(kStart, r).trimmed());
        const QDate end = ParseShortDate(XGrid1->Cells(kEnd, r).trimmed());
        if (start.isValid() && end.isValid() && end < start)
            return refuse(QStringLiteral("The start date cannot be later than the end date."));
        if (empty(kCover))
            return refuse(QStringLiteral("Cover type must be entered."));
        if (empty(kInsurer))
            return refuse(QStringLiteral("Insurer ID must be entered."));
        if (empty(kMember))
            return refuse(QStringLiteral("Membership number must be entered."));
    }
}

// ---- page 5804 ---------------------------------------------------------------------

TQR6_15::TQR6_15(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQR6_15"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 55},
                           "<T1>Other insurer details<.>\n"
                           "Enter the name of each insurer you entered with the code OTH. The other rows are shown "
                           "for your information only.")});
    QStringList columns = kRebateColumns;
    // Sets the sixth field of every copied column spec to "T". The Other insurer details spec is
    // then replaced with one holding "F" there, so that column is the only one set apart from the
    // rest.
    for (QString &c : columns) {
        QStringList parts = c.split(QLatin1Char('|'));
        parts[5] = QStringLiteral("T");
        c = parts.join(QLatin1Char('|'));
    }
    columns[kOther] = QStringLiteral("Other insurer\rdetails|2|0|30|0|F|F|0|||||-1|0|T|F|F|");
    XGrid1 = MakeRebateGrid(this, columns, {10, 70, 610, 200});
    // Each click makes the Other details column editable. It also clears that cell in the clicked
    // row when the row's insurer is not OTH, so only OTH rows keep a name.
    XGrid1->OnClick = [this] {
        XGrid1->MakeColumnEditable(kOther);
        const int row = XGrid1->Row();
        if (row >= 1 && XGrid1->Cells(kInsurer, row).trimmed() != QLatin1String("OTH"))
            XGrid1->SetCells(kOther, row, QString());
    };
}

void TQR6_15::FormShow()
{
    // Sizes the grid from the saved list: the number of whole rows of cells, plus the title row,
    // and at least 4. For example, cells for 2 rows give 3, raised to 4. Cells for 5 rows give 6.
    if (QStringList *list = GetFieldLst(813); list && !list->isEmpty())
        XGrid1->SetRowCount(std::max(int(list->size()) / kColumns + 1, 4));
    Handle([](QObject *sender) { MoveTo(7910, sender); },
           [this] {
               // Going back skips the check. Otherwise the first OTH row with no insurer name
               // vetoes leaving the page.
               if (GoingBack())
                   return;
               for (int r = 1; r < XGrid1->RowCount(); ++r)
                   if (XGrid1->Cells(kInsurer, r).trimmed() == QLatin1String("OTH") &&
                       XGrid1->Cells(kOther, r).trimmed().isEmpty()) {
                       ShowInformation(QStringLiteral("Enter the name of the private health insurer") +
                                       QStringLiteral("\r") +
                                       QStringLiteral("in the 'Other insurer details' column in the table."));
                       XGrid1->setFocus();
                       Veto();
                       return;
                   }
           });
}

}  // namespace dulo
