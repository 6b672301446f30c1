/*
 * Four screens of the Medicare levy surcharge item keep private hospital policies in one
 * eight-column table, stored as a flat list in field 972. TPolicyGridScreen owns the shared grid.
 * Its handlers restrict keys and deletion on rows whose downloaded flag is Y, fill a new row's
 * flag and source, and pull dates into the income year. On store it writes the rows back, marks
 * field 962 when any insurer is OTH and recomputes the insurance totals. The whole-year,
 * days-not-liable and part-year pages add their own checks and routing. The other-insurer page
 * builds its own grid from field 972 to collect names for OTH rows.
 */
#include "screens/offsets/PolicyGridScreens.h"

#include "calc/FTBHelpers.h"
#include "framework/GridRules.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "platform/DateFormats.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/OffsetItems.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"
#include "store/TableLists.h"

#include <QMouseEvent>

#include <cmath>

#include <algorithm>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("M2 – Medicare items – Medicare levy surcharge (MLS)");

// These are the grid's column indexes. The stored list holds the same eight cells per row, in the
// same order.
constexpr int kStart = 0, kEnd = 1, kCover = 2, kInsurer = 3, kMember = 4, kOther = 5, kFlag = 6, kSource = 7;
constexpr int kPolicyField = 972;

// Each column is a pipe-separated spec handed to TXGrid::SetDisplay. Only the flag column's title
// changes between screens.
QStringList PolicyColumns(const QString &flagTitle)
{
    return {
        QStringLiteral("Start\rdate|2|2|10|0|F|F|0|||||-1|0|T|F|F|"),
        QStringLiteral("End\rdate|2|2|10|0|F|F|0|||||-1|0|T|F|F|"),
        QStringLiteral("Type of\rcover|2|0|1|0|F|F|1|C,H,c,h||||-1|0|T|F|F|"),
        QStringLiteral("Health insurer\rID|2|0|3|0|F|F|1|A..Z,a..z||||-1|0|T|F|T|"),
        QStringLiteral("Membership\rnumber|2|0|15|0|F|F|1|||||-1|0|T|F|T|"),
        QStringLiteral("Other fund\rdetails|2|0|30|0|T|F|0|||||-1|0|T|F|F|"),
        flagTitle + QStringLiteral("|2|0|2|0|T|F|0|||||-1|0|T|F|F|"),
        QStringLiteral("Source|2|0|8|0|F|F|0|||||-1|0|T|F|T|"),
    };
}

TXGrid *MakePolicyGrid(QWidget *screen, const QStringList &columns, const QRect &bounds)
{
    auto *grid = new TXGrid(screen);
    grid->setObjectName(QStringLiteral("XGrid1"));
    grid->setGeometry(bounds);
    grid->SetColCount(int(columns.size()));
    grid->SetTitleLines(2);
    grid->SetDisplay(columns);
    // The grid carries field 972 as its tag, the same field that StorePolicies writes.
    SetControlTag(grid, kPolicyField);
    return grid;
}

QString IncorrectCodeMessage(const QString &code, const QString &secondLine)
{
    return code + QStringLiteral(" is an incorrect health fund identification code.\r") + secondLine;
}

}  // namespace

void RegisterPolicyGridScreens()
{
    RegisterScreen<TQM2_02>(QStringLiteral("TQM2_02"));
    RegisterScreen<TQM2_11>(QStringLiteral("TQM2_11"));
    RegisterScreen<TQM2_13>(QStringLiteral("TQM2_13"));
    RegisterScreen<TQM2_07>(QStringLiteral("TQM2_07"));
}

void CheckRowDates(TXGrid *grid, int row)
{
    const QDate first = IncomeYearStart();
    const QDate last = IncomeYearEnd();
    QDate start = ParseShortDate(grid->Cells(kStart, row).trimmed());
    // A start outside the income year is overwritten and then treated as the year's first day for
    // the comparison below. An unreadable start is left as typed.
    if (start.isValid() && (start < first || start > last)) {
        grid->SetCells(kStart, row, QStringLiteral("01/07/2007"));
        start = first;
    }
    const QString endText = grid->Cells(kEnd, row);
    // A blank end, and below an unreadable one, ends the checks for the row.
    if (DateTextIsBlank(endText))
        return;
    QDate end = ParseShortDate(endText.trimmed());
    if (!end.isValid())
        return;
    if (end > last || end < first) {
        grid->SetCells(kEnd, row, QStringLiteral("30/06/2008"));
        end = last;
    }
    // A start that is not a date counts as day 0: no end is before it.
    if (start.isValid() && end < start) {
        // When the end falls before the start, the user is told and the end cell takes the start's
        // text.
        AppShowMessage(QStringLiteral("End Date entered is before Start Date, please correct before proceeding."));
        grid->SetCells(kEnd, row, grid->Cells(kStart, row));
    }
}

QList<TDateClass> GridCoverPeriods(TXGrid *grid)
{
    QList<TDateClass> periods;
    // Row 0 holds the titles, so the grid needs at least two rows to hold a policy. A blank first
    // start returns no periods even when later rows are filled, and any row lacking two readable
    // dates is skipped.
    if (grid->RowCount() < 2 || grid->Cells(kStart, 1).trimmed().isEmpty())
        return periods;
    for (int r = 1; r < grid->RowCount(); ++r) {
        const QDate start = ParseShortDate(grid->Cells(kStart, r).trimmed());
        const QDate end = ParseShortDate(grid->Cells(kEnd, r).trimmed());
        if (start.isValid() && end.isValid())
            periods.append({start, end});
    }
    return periods;
}

// ---- the three policy grids --------------------------------------------------------

TPolicyGridScreen::TPolicyGridScreen(QWidget *parent, const QString &name, int helpContext, int top)
    : TQuestionScreen(parent, name, kTitle, helpContext, "XP")
{
    XGrid1 = MakePolicyGrid(this,
                            PolicyColumns(name == QLatin1String("TQM2_13") ? QStringLiteral("Down -loaded")
                                                                          : QStringLiteral("Down- loaded")),
                            {10, top, 610, 170});
    // Only the whole-year page skips PrefillGridKeyPress, so typing there is limited only by the
    // member-number block below.
    const bool wholeYear = name == QLatin1String("TQM2_02");

    XGrid1->OnEnterCell = [this](int col, int row) {
        // Entering a cell may fill a new row through RowDefaults. The cell's text is kept in
        // savedText_ so that OnSetEditText can restore it.
        const GridEventResult result =
            PrefillGridEnterCellAnyColumn(XGrid1, kFlag, [this](int r) { RowDefaults(r); }, row, col);
        PrefillGridRememberCell(XGrid1, col, row, savedText_, cellEntered_);
        return result;
    };
    XGrid1->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) {
        // Rows not flagged Y get the general key handling between the Other and start columns.
        // Flagged rows have keys limited between the flag and insurer columns, and deletion is
        // blocked up to the member number. A zeroed key is dropped.
        if (XGrid1->Cells(kFlag, XGrid1->Row()) != QLatin1String("Y")) {
            if (PrefillGridKeyDown(XGrid1, kOther, kStart, shift, key, kSource) == GridEventResult::Abort)
                key = 0;
            return;
        }
        if (PrefillGridKeyDown(XGrid1, kFlag, kInsurer, shift, key, kSource) == GridEventResult::Abort ||
            PrefillGridBlockDelete(XGrid1, kFlag, kMember, shift, key) == GridEventResult::Abort) {
            key = 0;
            return;
        }
        // Ctrl+Delete forgets the remembered cell and both flags, so nothing is restored after it.
        if (key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
            savedText_.clear();
            cellEntered_ = false;
            contextMenu_ = false;
        }
    };
    XGrid1->OnKeyPress = [this, wholeYear](QChar &key) {
        if (!wholeYear && PrefillGridKeyPress(XGrid1, kFlag, kStart, key) == GridEventResult::Abort) {
            key = QChar();
            return;
        }
        if (PrefillGridBlockTyping(XGrid1, kFlag, kMember, key) == GridEventResult::Abort)
            key = QChar();
    };
    XGrid1->OnKeyUp = [this](int &key, Qt::KeyboardModifiers shift) {
        PrefillGridKeyUp(XGrid1, kFlag, kInsurer, shift, key);
    };
    XGrid1->OnSetEditText = [this](int col, int row, const QString &value) {
        PrefillGridClearNewCell(XGrid1, col, value, row, kInsurer);
        // Restoring applies only after a cell was entered or a context menu opened. Both flags are
        // then reset, so the next edit starts clean.
        PrefillGridRestoreCell(XGrid1, kFlag, kSource, cellEntered_ || contextMenu_, value, savedText_, row, col,
                               kMember);
        cellEntered_ = false;
        contextMenu_ = false;
    };
    XGrid1->OnClick = [this] {
        // Row 0 is the title row, so a click checks dates only on data rows.
        if (XGrid1->Row() >= 1)
            CheckRowDates(XGrid1, XGrid1->Row());
        CellClicked();
    };
    XGrid1->installEventFilter(this);
}

TPolicyGridScreen::~TPolicyGridScreen() = default;

bool TPolicyGridScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == XGrid1) {
        if (event->type() == QEvent::ContextMenu) {
            // Opening a context menu counts like entering a cell for the restore in OnSetEditText.
            contextMenu_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease && objectName() != QLatin1String("TQM2_02")) {
            int col = -1, row = -1;
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            XGrid1->MouseToCell(p.x(), p.y(), col, row);
            if (row == 0)
                savedText_.clear();
        }
    }
    // The event is passed on, so the base screen still sees it.
    return TQuestionScreen::eventFilter(watched, event);
}

void TPolicyGridScreen::RowDefaults(int row)
{
    // A new row's flag starts at N, which keeps it under the general key handling rather than the
    // Y rows' limits.
    XGrid1->SetCells(kFlag, row, QStringLiteral("N"));
    XGrid1->SetCells(kSource, row, DataSourceLabel(QStringLiteral("3")));
}

void TPolicyGridScreen::FormShow()
{
    SortGridShowingSources(XGrid1, kInsurer, kSource);
    // Field 962 is cleared on show and is set again by StorePolicies only while an OTH insurer
    // remains.
    SetFieldUnchecked(962);
}

// Sorting again before save keeps the stored order the same as the order shown.
void TPolicyGridScreen::BeforeSave() { SortGridShowingSources(XGrid1, kInsurer, kSource); }

bool TPolicyGridScreen::RowEmpty(int row) const
{
    for (int c = 0; c < XGrid1->ColCount(); ++c)
        if (!XGrid1->Cells(c, row).trimmed().isEmpty())
            return false;
    return true;
}

bool TPolicyGridScreen::AnyOtherInsurer() const
{
    // Only the first three letters are compared, case-sensitively, so "OTHER" counts but "oth"
    // does not.
    for (int r = 1; r < XGrid1->RowCount(); ++r)
        if (XGrid1->Cells(kInsurer, r).trimmed().left(3) == QLatin1String("OTH"))
            return true;
    return false;
}

void TPolicyGridScreen::StorePolicies()
{
    // All three grid pages write field 972, so a store from any one of them clears the review
    // marks of all three.
    for (const char *key : {"TQM2_02", "TQM2_11", "TQM2_13"})
        ClearReviewMark(QLatin1String(key));
    if (AnyOtherInsurer())
        SetFieldChecked(962);
    else
        SetFieldUnchecked(962);
    QStringList rows;
    XGrid1->SaveToList(rows);
    // The rows are saved as one flat list of eight cells per row, which TQM2_07 reads back.
    SetFieldLst(kPolicyField, rows);
    PrivateHealthInsuranceTotals();
}

void TPolicyGridScreen::RefuseAtGrid()
{
    XGrid1->setFocus();
    Veto();
}

void TPolicyGridScreen::PolicyRowsCheck(bool codeMessageGoingBack)
{
    DeleteRowsWithoutKeyCells(XGrid1, kStart, kMember);
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        const QString code = XGrid1->Cells(kInsurer, r).trimmed();
        if (code.isEmpty() || IsHealthFundCode(code))
            continue;
        const QString message =
            IncorrectCodeMessage(code, QStringLiteral("Check the details of the health fund ID and enter the correct code."));
        // With codeMessageGoingBack set, a wrong code is shown and refused even when going back.
        // Otherwise, going back stops the code check, but the date checks below still run.
        if (codeMessageGoingBack) {
            ShowInformation(message);
        } else {
            if (GoingBack())
                break;
            AppShowMessage(message);
        }
        return RefuseAtGrid();
    }
    const TGridCellsView view{XGrid1->RowCount(), [this](int c, int r) { return XGrid1->Cells(c, r); }};
    // CheckGridDateOrder sees the grid only through a view made of its row count and a cell
    // reader.
    if (!CheckGridDateOrder(view, kStart, kEnd, true))
        return RefuseAtGrid();
    bool nib = false, mbf = false;
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        if (RowEmpty(r))
            continue;
        CheckRowDates(XGrid1, r);
        // The five cells from start to member number are counted, and one to four filled refuses
        // the row. For example, start, end and cover without insurer and member count 3. Five
        // filled, or none, pass.
        int filled = 0;
        for (int c = kStart; c <= kMember; ++c)
            filled += XGrid1->Cells(c, r).trimmed().isEmpty() ? 0 : 1;
        if (filled > 0 && filled < 5) {
            ShowInformation(QStringLiteral("All fields in row ") + QString::number(r) + QStringLiteral(" must be completed."));
            return RefuseAtGrid();
        }
        const QString code = XGrid1->Cells(kInsurer, r).trimmed().toUpper();
        // Each notice appears at most once per check, however many rows name that insurer.
        if (code == QLatin1String("NIB") && !nib) {
            nib = true;
            ShowInformation(NibNotice());
        } else if (code == QLatin1String("MBF") && !mbf) {
            mbf = true;
            ShowInformation(MbfNotice());
        }
    }
    // Sources are stored by sorting only after every row has passed.
    SortGridStoringSources(XGrid1, kMember, kSource);
}

// ---- page 7502 ---------------------------------------------------------------------

TQM2_02::TQM2_02(QWidget *parent) : TPolicyGridScreen(parent, QStringLiteral("TQM2_02"), 920, 70)
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 55},
                           "<T1>Private patient hospital cover for the whole year<.>\n"
                           "Enter the details of each policy that gave you and your dependants private patient\n"
                           "hospital cover from 1 July <V99998> to 30 June <V99999>.")});
    // YearTags lets the label fill its two year tags.
    YearTags(Find<TTextLbl>(QStringLiteral("TextLbl1")));
    YBTextLbl = new TTextLbl(this);
    YBTextLbl->setObjectName(QStringLiteral("YBTextLbl"));
    YBTextLbl->setGeometry(10, 250, 610, 120);
    YBTextLbl->SetText(QStringLiteral(
        "<s1>Enter the date the policy's cover started, or 01/07/<V99998> if it started earlier.\n"
        "<s2>Enter the date the policy's cover ended, or 30/06/<V99999> if it continued.\n"
        "<s3>Enter C for combined hospital and general cover, or H for hospital cover.\n"
        "<s4>Enter the three-letter identification code of your health insurer, shown on your statement.\n"
        "<s5>Enter your membership number as shown on your statement."));
    YearTags(YBTextLbl);
}

void TQM2_02::FormShow()
{
    TPolicyGridScreen::FormShow();
    // Fields 910 to 918 are cleared each time the page shows.
    for (int f = 910; f <= 918; ++f)
        ClearField(f);
    // The hint label starts at section 1, the start date's hint, and CellClicked then moves it
    // with the column.
    YBTextLbl->SetCurrentSection(1);
    // An OTH insurer leads to page 7509 for its name; anything else leads to 7601. Storing also
    // sets field 117, the days edit of page 7506, to 366, which is that edit's maximum.
    Handle([this](QObject *sender) { MoveTo(AnyOtherInsurer() ? 7508 : 7601, sender); }, [this] { WholeYearCheck(); },
           [this] {
               StorePolicies();
               SetFieldInt(117, 366);
           });
}

void TQM2_02::CellClicked()
{
    const int col = XGrid1->Col();
    // Columns 0 to 4 show hints 1 to 5. A click on a later column keeps the current hint.
    if (col >= 0 && col <= 4)
        YBTextLbl->SetCurrentSection(col + 1);
}

void TQM2_02::WholeYearCheck()
{
    DeleteRowsWithoutKeyCells(XGrid1, kStart, kMember);
    // Whole-year cover is judged from every row with two readable dates, before any of the row
    // checks below.
    const bool covered = CoversWholeYear(GridCoverPeriods(XGrid1));
    QString wrongCode;
    bool missingId = false, missingCover = false, nib = false, mbf = false;
    // The loop stops at the first row with a problem, so only one fault is reported. Rows after
    // that one are not looked at for the NIB and MBF notices.
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        if (RowEmpty(r))
            continue;
        const QString code = XGrid1->Cells(kInsurer, r).trimmed();
        const QString upper = code.toUpper();
        nib = nib || upper == QLatin1String("NIB");
        mbf = mbf || upper == QLatin1String("MBF");
        // A missing cover type counts only when both dates are filled.
        if (XGrid1->Cells(kCover, r).trimmed().isEmpty() && !XGrid1->Cells(kStart, r).trimmed().isEmpty() &&
            !XGrid1->Cells(kEnd, r).trimmed().isEmpty()) {
            missingCover = true;
            break;
        }
        if (code.isEmpty()) {
            missingId = true;
            break;
        }
        if (!IsHealthFundCode(code)) {
            wrongCode = code;
            break;
        }
    }
    // These notices appear even when going back, and even when the page is then refused.
    if (nib)
        ShowInformation(NibNotice());
    if (mbf)
        ShowInformation(MbfNotice());
    if (!GoingBack() && (missingCover || missingId || !wrongCode.isEmpty() || !covered)) {
        QString message;
        // When several faults apply, the message is chosen in this order: wrong code, missing ID,
        // incomplete cover, then missing type.
        if (!wrongCode.isEmpty())
            message = IncorrectCodeMessage(wrongCode,
                                           QStringLiteral("Check details of the health fund ID and enter the correct code."));
        else if (missingId)
            message = QStringLiteral("Health fund ID must be entered.");
        else if (!covered)
            message = QStringLiteral(
                "The details of private patient hospital cover entered do not cover the full year.\rCheck details entered "
                "or, if you did not have private patient hospital\rcover for the full year, click 'Prev' and answer no "
                "to the question.");
        else
            message = QStringLiteral("Enter the type of cover for this policy.");
        ShowInformation(message);
        return RefuseAtGrid();
    }
    SortGridStoringSources(XGrid1, kMember, kSource);
}

// ---- page 7506 ---------------------------------------------------------------------

TQM2_11::TQM2_11(QWidget *parent) : TPolicyGridScreen(parent, QStringLiteral("TQM2_11"), 442, 110)
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 500, 90},
                           "<T1>Days not liable for the surcharge<.>\n"
                           "Enter the number of days you were not liable for the Medicare levy surcharge, as you "
                           "worked them out, and the details of every policy you held at any time during the year."),
             decl::Edit("TaxEdit2", {520, 40, 80, 21}, 117, ntNumeric).Max(8)});
    TTaxEdit *days = Edit("TaxEdit2");
    // Leaving the edit with more than 366 days pulls focus back to it.
    events::OnExit(days, [days] {
        // Not while the screen is going away (it is hidden first).
        if (days->isVisible() && days->text().trimmed().toLongLong() > 366)
            days->setFocus();
    });
}

void TQM2_11::FormShow()
{
    TPolicyGridScreen::FormShow();
    Edit("TaxEdit2")->SetMaxVal(366);
    SetFieldChecked(860);
    Handle(
        [this](QObject *sender) {
            const QString text = Edit("TaxEdit2")->text().trimmed();
            if (AnyOtherInsurer())
                return MoveTo(7509, sender);
            // Blank days, or days up to 366, lead to page 7601. More than 366 keeps the user on
            // this page.
            if (text.isEmpty() || text.toLongLong() <= 366)
                return MoveTo(7601, sender);
            StayOnNext(sender);
        },
        [this] { PolicyRowsCheck(false); },
        [this] {
            StorePolicies();
            TTaxEdit *days = Edit("TaxEdit2");
            const long double value = days->NumValue();
            // Zero or blank days leave fields 117 and 118 as they were. Otherwise, field 118 is
            // rewritten through AnswerKept before field 117 takes the days.
            if (value > 0) {
                SetFieldVal(118, AnswerKept(118, GetFieldInt(118)), true);
                SetFieldVal(117, value);
            }
        });
}

// ---- page 7507 ---------------------------------------------------------------------

TQM2_13::TQM2_13(QWidget *parent) : TPolicyGridScreen(parent, QStringLiteral("TQM2_13"), 860, 70)
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 55},
                           "<T1>Private patient hospital cover for part of the year<.>\n"
                           "Enter the details of each policy that gave you private patient hospital cover during "
                           "the year.")});
}

void TQM2_13::FormShow()
{
    TPolicyGridScreen::FormShow();
    SetFieldChecked(860);
    // The part-year page always moves to 7508, and its code check reports a wrong code even when
    // going back.
    Handle([](QObject *sender) { MoveTo(7508, sender); }, [this] { PolicyRowsCheck(true); },
           [this] { StorePolicies(); });
}

// ---- page 7509 ---------------------------------------------------------------------

TQM2_07::TQM2_07(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQM2_07"), kTitle, 451, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 55},
                           "<T1>Other insurer details<.>\n"
                           "Enter the name of the insurer of each policy whose health insurer ID is OTH.")});
    QStringList columns = PolicyColumns(QStringLiteral("Down- loaded"));
    // Every column's sixth spec field is set to T, and the Other column is then replaced with its
    // own spec.
    for (QString &c : columns) {
        QStringList parts = c.split(QLatin1Char('|'));
        parts[5] = QStringLiteral("T");
        c = parts.join(QLatin1Char('|'));
    }
    columns[kOther] = QStringLiteral("Other insurer\rdetails|2|0|30|0|F|F|0| ,a..z,A..Z,0..9,||||-1|0|T|F|F|");
    XGrid1 = MakePolicyGrid(this, columns, {10, 70, 610, 170});

    // The rows are read from field 972 when the screen is built. A missing list gives an empty
    // table.
    QStringList *list = GetFieldLst(kPolicyField);
    QStringList rows = list ? *list : QStringList();
    const int cells = 8;
    // Rows whose first five cells are all blank are removed from last to first, so the indexes of
    // earlier rows stay valid.
    for (int r = int(rows.size()) / cells - 1; r >= 0; --r) {
        bool empty = true;
        for (int c = 0; c < 5 && empty; ++c)
            empty = rows[r * cells + c].trimmed().isEmpty();
        if (empty)
            DeleteTableRow(&rows, cells, r);
    }
    // The cleaned rows are written back only when field 972 already had a list.
    if (list)
        SetFieldLst(kPolicyField, rows);
    // One row is added for the titles, with at least two rows in all. Under five rows the grid
    // shrinks to 20 per row plus 26; for example, two policies give 3 rows and a height of 86.
    const int count = int(rows.size()) / cells + 1;
    XGrid1->SetRowCount(std::max(count, 2));
    if (count < 5)
        XGrid1->resize(XGrid1->width(), count * 20 + 26);

    XGrid1->OnSetEditText = [this](int, int row, const QString &) {
        // Other details are kept only on OTH rows, so editing any cell of another row clears its
        // Other cell.
        if (XGrid1->Cells(kInsurer, row).trimmed() != QLatin1String("OTH"))
            XGrid1->SetCells(kOther, row, QString());
    };
}

// For example, a grid 86 high with a title row 40 high becomes min(170, 86 − 20 + 40) = 106.
void TQM2_07::FormShow()
{
    // A short table was sized for a one-line title row; the frame has since
    // fitted its titles, which may take more lines: the rows keep their room.
    if (XGrid1->height() < 170)
        XGrid1->resize(XGrid1->width(), std::min(170, XGrid1->height() - 20 + XGrid1->RowHeights(0)));
    HandleCheckOnly([this] {
        if (GoingBack())
            return;
        // Every OTH row needs other details. At the first row without them, the cursor goes to the
        // Other column of row 1 and the page is refused.
        for (int r = 1; r < XGrid1->RowCount(); ++r)
            if (XGrid1->Cells(kInsurer, r).trimmed() == QLatin1String("OTH") &&
                XGrid1->Cells(kOther, r).trimmed().isEmpty()) {
                ShowInformation(QStringLiteral("Enter the name of the private health fund insurance fund\rin the Other "
                                               "fund details column in the table."));
                XGrid1->PutOnCell(kOther, 1);
                Veto();
                return;
            }
    });
    // Any answer moves on to page 7601. The check above runs separately through HandleCheckOnly.
    RegisterAnswer([](QObject *sender) { MoveTo(7601, sender); });
}

}  // namespace dulo
