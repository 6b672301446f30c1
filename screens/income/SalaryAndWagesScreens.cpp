/*
 * Screens for the salary or wage item, pages 501 to 504: a yes or no question, an information
 * page, the choice of main occupation and the table of payment summaries. TCheckedNextScreen links
 * the Next button to the leave check. Next sets a flag and moves on. The leave check then runs the
 * screen's LeaveCheck, and only when Next started the leave, the check allowed it and the move is
 * not backwards does it call NextPassed, which writes the fields. The occupation page fills fields
 * 587, 2299, 39 and 38. The table page stores its rows in field 404 and then refreshes the payer
 * slots from it.
 */
#include "screens/income/SalaryAndWagesScreens.h"
#include "framework/ControlRoutines.h"

#include "framework/FrameServices.h"
#include "framework/GridRules.h"
#include "framework/SharedUIRoutines.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/IncomeItems.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace dulo {

namespace {

const QString kCaption = QStringLiteral("1 && 3 – Income – Salary or wages && Employer lump sum payments");

// Columns of the payment summary table, from 0.
constexpr int kAbn = 0, kGross = 2, kLumpA = 3, kType = 4, kLumpB = 5, kTax = 6, kUnused = 7, kFlag = 8, kSource = 9;

// One format string per grid column, in the order of the column constants above; the grid's column
// count is taken from this list's size, so those constants must change together with it.
const QStringList kSalaryColumns = {
    QStringLiteral("Payer's ABN\r(Sent to the Quarbel)|2|3|11|1520|F|F|-1|||||-1|0|F|F|T|"),
    QStringLiteral("Name|0|0|30|0|T|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Gross\rsalary|2|1|8|1521|F|F||F||||-1|0|F|F|T|"),
    QStringLiteral("Lump\rsum A|2|1|8|1522|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("\rType|2|0|1|0|F|T|1|R,T|||2|1|2|R|T|F|F|F|"),
    QStringLiteral("Lump\rsum B|2|1|8|1523|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("Tax\rwithheld|2|1|11|1524|F|F|0|F|0|99999999||-1|0|F|F|F|"),
    QStringLiteral("NOT USED FOR DULO|2|1|30|0|T|F||F||||-1|0|F|F|F|"),
    QStringLiteral("Down- loaded|0|0|30|0|T|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Source|2|0|2|0|F|F|-1|||||-1|0|F|F|T|"),
    QStringLiteral("ID|0|0|30|0|T|F|0|||||-1|0|F|F|F|"),
};

}  // namespace

// Reads a cell as a number, whatever symbols surround it, so "$1,234.50" gives 1234.5.
long double GridCellAmount(TXGrid *grid, int col, int row)
{
    QString t;
    // Keeps only digits, points and minus signs; every other character, including separators and
    // spaces, is dropped.
    for (QChar c : grid->Cells(col, row))
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-'))
            t += c;
    // An empty cell, or one left with no usable number (for example "1-2"), converts to 0, so
    // empty amount columns add nothing to sums.
    return t.toDouble();
}

// ---- Next after the leave check ----------------------------------------------------

void TCheckedNextScreen::ClearPrefilledBeforeReview(const QString &questionScreen)
{
    // The key is per screen, so each screen's pre-filled marker is tracked separately under its
    // own object name.
    const QString lookup = objectName() + QStringLiteral("|prefilled before");
    // Only when the marker is set is it removed, together with the review mark of the given
    // question screen, and the review label is hidden.
    if (LookupRequiresSave(lookup)) {
        ClearLookupRequiresSave(lookup);
        ClearReviewMark(questionScreen);
        ShowReviewLabel(false);
    }
}

void TCheckedNextScreen::RegisterCheckedNext(int nextPage)
{
    // Next records that it started the move before moving, so the leave check below can tell it
    // apart from Prev or Close.
    RegisterAnswer([this, nextPage](QObject *sender) {
        nextPressed_ = true;
        MoveTo(nextPage, sender);
    });
    RegisterLeaveCheck([this] {
        // The flag is read and reset before LeaveCheck runs, so a later leave that Next did not
        // start finds it false.
        const bool next = nextPressed_;
        nextPressed_ = false;
        LeaveCheck();
        // NextPassed runs only if Next was pressed, LeaveAllowed is still set after LeaveCheck and
        // the move is not backwards, so a veto or a step back writes nothing.
        if (next && LeaveAllowed && !GoingBack())
            NextPassed();
    });
}

// ---- page 501 ------------------------------------------------------------------------

TQ03_03::TQ03_03(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ03_03"));
    SetCaption(kCaption, 655);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 380},
        "<T1>Did you receive:<.>\n"
        "<X10>- payments of salary, wages, commissions, bonuses etc, including income earned from part-time and "
        "casual jobs, from which tax was withheld, or\n"
        "<X10>- any lump sum payments from your employer for unused annual leave or unused long service leave?\n"
        "These amounts are shown on your PAYG payment summary - individual non-business, which shows your "
        "payer's business number, your gross payments, the tax withheld and any lump sum payments A and B.")});
}

void TQ03_03::FormShow()
{
    if (FrameWnd) {
        FrameWnd->BtnYes->show();
        FrameWnd->BtnNo->show();
    }
    // Yes goes on to the information page 502; any other sender counts as No.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(502, sender);
            return;
        }
        // Answering No offers to clear the occupation fields, the table field 404 and the other
        // listed fields; the review mark is dropped only when that clearing is confirmed.
        if (ConfirmClearFields({38, 39, 587, 2299, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 57,
                                58, 59, 60, 404},
                               true))
            ClearReviewMark(QStringLiteral("TQ03_03"));
        // The payer slots are rebuilt from the table whether or not the fields were cleared,
        // before moving to page 601.
        SalaryTableToPayerSlots();
        MoveTo(601, sender);
    });
}

// ---- page 502 ------------------------------------------------------------------------

TQ03_01::TQ03_01(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ03_01"));
    SetCaption(kCaption, 965);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 380},
        "<T1>Payment summaries<.>\n"
        "Your payer gives you a PAYG payment summary - individual non-business for the payments made to you. "
        "It shows the payer's Australian business number (ABN), which you enter with the amounts on the "
        "following screens.\n"
        "Keep your payment summaries for five years, or for two years from the date of your assessment if the "
        "shorter retention period applies to you.\n"
        "If you have lost a payment summary and cannot get a copy from your payer, you need a statutory "
        "declaration showing the details of the payments and the tax withheld.")});
}

// ---- page 503 ------------------------------------------------------------------------

TQ03_03a::TQ03_03a(QWidget *parent) : TCheckedNextScreen(parent)
{
    setObjectName(QStringLiteral("TQ03_03a"));
    SetCaption(kCaption, 655);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                           "<T1>Main salary or wage occupation<.>\n"
                           "Select the occupation in which you earned most of your salary or wages, then, where "
                           "the second list offers them, the more particular occupation.")});
    OccupationLevel1ComboBox = new QComboBox(this);
    OccupationLevel1ComboBox->setObjectName(QStringLiteral("OccupationLevel1ComboBox"));
    OccupationLevel1ComboBox->setGeometry(10, 80, 400, 22);
    OccupationLevel2ComboBox = new QComboBox(this);
    OccupationLevel2ComboBox->setObjectName(QStringLiteral("OccupationLevel2ComboBox"));
    OccupationLevel2ComboBox->setGeometry(10, 115, 400, 22);
    OccupationLbl = new TTextLbl(this);
    OccupationLbl->setObjectName(QStringLiteral("OccupationLbl"));
    OccupationLbl->setGeometry(10, 150, 600, 120);
    OccupationLbl->hide();
    // The label stays hidden until UpdateHelpLabel finds help links for the chosen occupation;
    // clicking a link is passed on with the label.
    OccupationLbl->OnScreenClick = [this](TTextLbl *, int link) { OccupationHelpLinkClick(OccupationLbl, link); };

    QStringList names;
    LoadOccupationNames(names);
    OccupationLevel1ComboBox->addItems(names);
    OccupationLevel1ComboBox->setCurrentIndex(-1);
    LoadOccupationGroups(groups_);
    LoadHelpLinks(helpLinks_);
    // Field 38 must be numeric so that NextPassed can store the occupation code in it; a value of
    // any other type is discarded first.
    if (GetFieldType(38) != dtNumeric) {
        ClearField(38);
        SetFieldType(38, dtNumeric);
    }

    connect(OccupationLevel1ComboBox, &QComboBox::currentIndexChanged, this, [this] { Level1Chosen(); });
    connect(OccupationLevel2ComboBox, &QComboBox::currentIndexChanged, this, [this] { UpdateHelpLabel(); });
    // In both lists, Backspace (character 8) or space clears the selection and is swallowed,
    // because it is set to a null character.
    for (QComboBox *combo : {OccupationLevel1ComboBox, OccupationLevel2ComboBox})
        events::OnKeyPress(combo, [combo](QChar &key) {
            if (key == QChar(8) || key == QLatin1Char(' ')) {
                combo->setCurrentIndex(-1);
                key = QChar();
            }
        });
}

void TQ03_03a::FormShow()
{
    // An empty or unknown stored name gives index -1 from findText, which leaves the first list
    // without a selection.
    OccupationLevel1ComboBox->setCurrentIndex(OccupationLevel1ComboBox->findText(GetFieldText(587)));
    // Called directly because setCurrentIndex emits no signal when the index does not change, and
    // the second list must be refilled before it can be restored.
    Level1Chosen();
    // This must come after Level1Chosen, which clears the second list and fills it with the
    // group's items.
    OccupationLevel2ComboBox->setCurrentIndex(OccupationLevel2ComboBox->findText(GetFieldText(2299)));
    RegisterCheckedNext(504);
}

void TQ03_03a::Level1Chosen()
{
    // Blocks the second list's signals while it is cleared and refilled, so UpdateHelpLabel runs
    // once at the end and not on every intermediate change.
    QSignalBlocker block(OccupationLevel2ComboBox);
    OccupationLevel2ComboBox->clear();
    const QString chosen = OccupationLevel1ComboBox->currentText();
    // With nothing chosen no group matches, and the second list stays empty; the loop stops at the
    // first group with the chosen name.
    for (const TNamedList &group : groups_)
        if (!chosen.isEmpty() && group.name == chosen) {
            OccupationLevel2ComboBox->addItems(group.items);
            break;
        }
    OccupationLevel2ComboBox->setCurrentIndex(-1);
    // The second list is enabled only when the chosen occupation has more particular ones to pick
    // from.
    OccupationLevel2ComboBox->setEnabled(OccupationLevel2ComboBox->count() > 0);
    UpdateHelpLabel();
}

// Builds the lookup key for help links and codes: "level1|level2" when a particular occupation is
// chosen, otherwise just the first-list text.
QString TQ03_03a::OccupationKey() const
{
    QString key = OccupationLevel1ComboBox->currentText();
    if (OccupationLevel2ComboBox->currentIndex() >= 0)
        key += QLatin1Char('|') + OccupationLevel2ComboBox->currentText();
    return key;
}

void TQ03_03a::UpdateHelpLabel()
{
    const QString key = OccupationKey();
    const QStringList links = OccupationHelpLinks(key);
    // With no links the label is hidden and its help keyword is cleared, so no help from an
    // earlier choice stays attached.
    if (links.isEmpty()) {
        OccupationLbl->hide();
        SetHelpKeyword(OccupationLbl, QString());
        return;
    }
    QString keyword, text;
    FormatOccupationHelpText(links, helpLinks_, keyword, text);
    // The formatted text arrives as one string with CRLF line breaks and is shown line by line.
    OccupationLbl->SetText(text.split(QStringLiteral("\r\n")));
    OccupationLbl->SetCurrentSection(1);
    SetHelpKeyword(OccupationLbl, keyword);
    OccupationLbl->show();
}

void TQ03_03a::LeaveCheck()
{
    if (GoingBack())
        return;
    // Needs a second choice only when the chosen occupation has particular ones; with no first
    // choice the second list is empty and the check passes.
    if (OccupationLevel2ComboBox->count() > 0 && OccupationLevel2ComboBox->currentIndex() < 0) {
        ShowInformation(QStringLiteral("As you have selected a broad occupation category you must also choose a more "
                                       "particular occupation in the second drop-down list."));
        OccupationLevel2ComboBox->setFocus();
        Veto();
    }
}

void TQ03_03a::NextPassed()
{
    ClearReviewMark(QStringLiteral("TQ03_03a"));
    // All three occupation text fields are cleared before writing, so no value from an earlier
    // choice stays when a list is now empty.
    ClearField(587);
    ClearField(2299);
    ClearField(39);
    const QString level1 = OccupationLevel1ComboBox->currentText();
    const QString level2 = OccupationLevel2ComboBox->currentIndex() >= 0 ? OccupationLevel2ComboBox->currentText()
                                                                        : QString();
    SetFieldStr(587, level1);
    SetFieldStr(2299, level2);
    // Field 39 joins both names with a space, for example "A" and "B" give "A B", and is cut to 44
    // characters.
    SetFieldStr(39, (level2.isEmpty() ? level1 : level1 + QLatin1Char(' ') + level2).left(44));
    // A negative code means the key has none, and field 38 is cleared rather than set.
    const int code = OccupationCode(OccupationKey());
    if (code < 0)
        ClearField(38);
    else
        SetFieldInt(38, code, true);
}

// ---- page 504 ------------------------------------------------------------------------

TQ03_07::TQ03_07(QWidget *parent) : TCheckedNextScreen(parent)
{
    setObjectName(QStringLiteral("TQ03_07"));
    SetCaption(kCaption, 655);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("lblHeaderText", {10, 10, 610, 45},
                           "<T1>Payment summaries<.>\n"
                           "Enter the details from each payment summary for 1 July <V99998> to 30 June <V99999>, "
                           "one row for each payer.")});
    if (auto *header = Find<TTextLbl>(QStringLiteral("lblHeaderText")))
        header->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
            if (id == 99998)
                tag = QStringLiteral("2007");
            else if (id == 99999)
                tag = QStringLiteral("2008");
        };

    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 60, 610, 200);
    XGrid1->SetColCount(int(kSalaryColumns.size()));
    XGrid1->SetTitleLines(2);
    XGrid1->SetDisplay(kSalaryColumns);
    // Tagged with 404, the same field NextPassed writes the saved rows to.
    SetControlTag(XGrid1, 404);
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(XGrid1);
    XGridTotals1->PlaceUnderGrid();

    lblGridInformation = new TTextLbl(this);
    lblGridInformation->setObjectName(QStringLiteral("lblGridInformation"));
    lblGridInformation->setGeometry(10, 290, 610, 40);
    lblGridInformation->SetText(QStringLiteral("If you left your job because of genuine redundancy or invalidity, or "
                                               "under an early retirement scheme, select R. Otherwise, select T."));
    lblGridInformation->hide();
    AttentionDownloaded = new TTextLbl(this);
    AttentionDownloaded->setObjectName(QStringLiteral("AttentionDownloaded"));
    AttentionDownloaded->setGeometry(10, 335, 610, 60);
    // One long sentence: broken into lines that fit, as a text label never wraps.
    AttentionDownloaded->SetText(FitShownLines(
        QStringLiteral("If you have any questions about the pre-filled data, refer to your payment summary or contact "
                       "your payer. If you have received an amended payment summary for <@IncomeYear>, you should "
                       "update the data in the table above to show the correct details."),
        AttentionDownloaded->width() - 10));
    AttentionDownloaded->hide();

    XGrid1->OnEnterCell = [this](int col, int row) {
        // After the shared pre-fill handling, every row holding an amount but no flag gets the
        // manual defaults, so rows typed by hand get the "N" flag and the "MANUAL" source.
        const GridEventResult result =
            PrefillGridEnterCellAnyColumn(XGrid1, kFlag, [this](int r) { RowDefaults(r); }, row, col);
        PrefillGridRememberCell(XGrid1, col, row, savedText_, cellEntered_);
        for (int r = 1; r < XGrid1->RowCount(); ++r)
            if ((!XGrid1->Cells(kGross, r).isEmpty() || !XGrid1->Cells(kLumpA, r).isEmpty() ||
                 !XGrid1->Cells(kLumpB, r).isEmpty()) &&
                XGrid1->Cells(kFlag, r).isEmpty())
                RowDefaults(r);
        return result;
    };
    XGrid1->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) {
        // A downloaded row carries "Y" in the flag column; only then is the flag column given to
        // the key handler, otherwise the column marked unused.
        const bool prefilled = XGrid1->Cells(kFlag, XGrid1->Row()) == QLatin1String("Y");
        // When the shared handler aborts, the key is set to 0 so the grid ignores it.
        if (PrefillGridKeyDown(XGrid1, prefilled ? kFlag : kUnused, kAbn, shift, key, kSource) ==
            GridEventResult::Abort)
            key = 0;
        // Ctrl+Delete on a downloaded row resets the saved text and the edit marks, so no later
        // restore works from the deleted row's text.
        if (prefilled && key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
            savedText_.clear();
            cellEntered_ = false;
            contextMenu_ = false;
        }
    };
    XGrid1->OnKeyUp = [this](int &key, Qt::KeyboardModifiers shift) {
        PrefillGridKeyUp(XGrid1, kFlag, kAbn, shift, key);
    };
    XGrid1->OnSetEditText = [this](int col, int row, const QString &value) {
        PrefillGridClearNewCell(XGrid1, col, value, row, kSource);
        // Every cell left of the flag column of a downloaded row is the
        // payer's: an edit there is undone.
        PrefillGridRestoreCell(XGrid1, kFlag, kSource, cellEntered_ || contextMenu_, QString(value).remove(' '),
                               savedText_, row, col, col < kFlag ? col : kAbn);
        // The marks belong to the cell being edited; the commit of the cell
        // just left (which reaches here too) keeps them.
        if (col == XGrid1->Col() && row == XGrid1->Row()) {
            cellEntered_ = false;
            contextMenu_ = false;
        }
        // Tax is only kept while the row has at least one of gross, lump sum A or lump sum B.
        if (XGrid1->Cells(kGross, row).isEmpty() && XGrid1->Cells(kLumpA, row).isEmpty() &&
            XGrid1->Cells(kLumpB, row).isEmpty())
            XGrid1->SetCells(kTax, row, QString());
        // Without lump sum A the type code is cleared; and once the ABN and every amount are empty
        // too, flag and source are cleared, so the row counts as blank and RowDefaults can mark it
        // again.
        if (XGrid1->Cells(kLumpA, row).isEmpty()) {
            XGrid1->SetCells(kType, row, QString());
            if (XGrid1->Cells(kAbn, row).isEmpty() && XGrid1->Cells(kGross, row).isEmpty() &&
                XGrid1->Cells(kLumpB, row).isEmpty() && XGrid1->Cells(kTax, row).isEmpty()) {
                XGrid1->SetCells(kFlag, row, QString());
                XGrid1->SetCells(kSource, row, QString());
            }
        }
    };
    XGrid1->OnClick = [this] {
        // The note on R and T type codes shows only while the clicked cell is in the type column.
        if (XGrid1->Col() == kType) {
            lblGridInformation->SetCurrentSection(1);
            lblGridInformation->show();
        } else {
            lblGridInformation->hide();
        }
    };
    // Lets eventFilter see the grid's mouse events before the base class handles them.
    XGrid1->installEventFilter(this);
}

// On destruction the rows are put back into their stored order.
TQ03_07::~TQ03_07() { SortGridStoringSources(XGrid1, kAbn, kSource); }

bool TQ03_07::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse activity on the grid updates the context-menu mark and the saved text used by the
    // restore in OnSetEditText.
    if (watched == XGrid1)
        NoteGridMouse(XGrid1, event, contextMenu_, savedText_);
    return TCheckedNextScreen::eventFilter(watched, event);
}

void TQ03_07::RowDefaults(int row)
{
    XGrid1->SetCells(kFlag, row, QStringLiteral("N"));
    XGrid1->SetCells(kSource, row, QStringLiteral("MANUAL"));
}

void TQ03_07::FormShow()
{
    // The rows are shown in shown order while the screen is open; LeaveCheck, BeforeSave and the
    // destructor switch orders again.
    SortGridShowingSources(XGrid1, kAbn, kSource);
    if (GridHasPrefilledRow(XGrid1, kFlag)) {
        const int last = XGrid1->RowCount() - 1;
        bool lastEmpty = true;
        for (int c = 0; c < XGrid1->ColCount() && lastEmpty; ++c)
            lastEmpty = XGrid1->Cells(c, last).isEmpty();
        // With downloaded rows present, a blank row is added at the end when the last row holds
        // data or there is only the title row (last is 0), so there is always a free row to type
        // into.
        if (!lastEmpty || last == 0)
            XGrid1->InsertRow(XGrid1->RowCount());
        AttentionDownloaded->SetCurrentSection(1);
        AttentionDownloaded->show();
    }
    // Reset on each showing; Failed sets it, and it switches off the tax-against-income warning
    // for later leave attempts until the screen is shown again.
    failed_ = false;
    RegisterCheckedNext(601);
}

void TQ03_07::Failed(int column, int row)
{
    // Puts the cursor on the faulty cell and vetoes the leave; the caller returns straight after.
    XGrid1->PutOnCell(column, row);
    Veto();
    failed_ = true;
}

void TQ03_07::LeaveCheck()
{
    // Rows missing their key cells are removed first, so the checks below see only the remaining
    // rows.
    DeleteRowsWithoutKeyCells(XGrid1, kAbn, kTax);
    const auto missingTax = [](const QString &what) {
        return QStringLiteral("You have entered an amount of ") + what +
               QStringLiteral(" without showing an amount\rof tax withheld. Enter the amount of tax withheld as shown "
                              "on\ryour payment summary. If no tax was withheld, enter '0' in\rthe 'Tax withheld' "
                              "column.");
    };
    // Row 0 holds the titles, so checking starts at row 1; rows with every cell empty are skipped.
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        bool blank = true;
        for (int c = 0; c < XGrid1->ColCount() && blank; ++c)
            blank = XGrid1->Cells(c, r).isEmpty();
        if (blank)
            continue;
        const auto filled = [&](int c) { return !XGrid1->Cells(c, r).isEmpty(); };
        // A row with an ABN or gross salary needs the occupation from page 503, except when going
        // back.
        if (!GoingBack() && (filled(kAbn) || filled(kGross)) && FieldIsEmpty(587)) {
            ShowInformation(QStringLiteral("Main salary or wage occupation is required. Return to the previous "
                                           "screen\rand select from the drop-down list."));
            Failed(kAbn, r);
            return;
        }
        const std::pair<int, const char *> amounts[] = {
            {kGross, "gross salary"}, {kLumpA, "Lump sum A"}, {kLumpB, "Lump sum B"}};
        // Each of gross, lump sum A and lump sum B needs a tax amount in the same row; 0 counts as
        // filled.
        for (auto [col, what] : amounts)
            if (filled(col) && !filled(kTax)) {
                ShowInformation(missingTax(QString::fromLatin1(what)));
                Failed(kTax, r);
                return;
            }
        // Only a positive lump sum A needs a type code; a zero or empty one does not.
        if (GridCellAmount(XGrid1, kLumpA, r) > 0 && !filled(kType)) {
            ShowInformation(QStringLiteral("Type code must be present when Lump sum A is present."));
            Failed(kType, r);
            return;
        }
        // Once any check has failed since the screen was shown, the warning below is skipped for
        // every row.
        if (failed_)
            continue;
        const long double income =
            GridCellAmount(XGrid1, kGross, r) + GridCellAmount(XGrid1, kLumpA, r) + GridCellAmount(XGrid1, kLumpB, r);
        // Both sides are compared in ten-thousandths; for example gross 1000 with no lump sums
        // against tax 1200 gives the warning and puts the cursor on the tax cell.
        if (ToTenThousandths(income) < ToTenThousandths(GridCellAmount(XGrid1, kTax, r))) {
            MessageDlg(QStringLiteral("The amount you entered at 'Tax withheld' exceeds the amount of income shown. "
                                      "Check your payment summary to ensure that you have entered the correct "
                                      "amount, or check the amount with the payer."),
                       mtWarning, mbOKOnly, 0);
            Failed(kTax, r);
            return;
        }
    }
    // Reached only when every row passes; the table is put back into stored order before
    // NextPassed saves it.
    SortGridStoringSources(XGrid1, kAbn, kSource);
}

void TQ03_07::NextPassed()
{
    ClearReviewMark(QStringLiteral("TQ03_07"));
    // The slots follow the table as it is stored.
    QStringList rows;
    XGrid1->SaveToList(rows);
    SetFieldLst(404, rows);
    SalaryTableToPayerSlots();
}

// Put into shown order before the data is saved.
void TQ03_07::BeforeSave() { SortGridShowingSources(XGrid1, kAbn, kSource); }

}  // namespace dulo
