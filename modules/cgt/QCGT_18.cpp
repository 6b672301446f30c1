/*
 * Holds two payment screens that share one validation scan: TQCGT_18 for non-assessable payments
 * on shares (event G1) and TQCGT_18b for payments from a trust interest (event E4). Each places a
 * grid tagged to fld::Payments, a read-only event box and a sectioned help label. A click on a
 * cell moves the help to that column's section. Each CheckValid runs ScanPayments and refuses at
 * the first bad row, and each NextClick sorts the rows before the interview advances. The trust
 * screen also derives each row's event date from its payment date through TrustPaymentEventDate,
 * and closes amount columns that a payment's date rules out.
 */
#include "modules/cgt/QCGT_18.h"

#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "modules/cgt/CGTData.h"
#include "modules/shell/FrameWnd.h"
#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include <QComboBox>
#include <QLineEdit>

namespace dulo::cgt {

namespace {

// These three messages are shared by both screens through ScanPayments.
const QString kReceivedBeforeAcquisition =
    QStringLiteral("Check dates. A non-assessable receipt cannot be received before the date of acquisition.");
const QString kReceivedBeforeEffectiveDate =
    QStringLiteral("Check dates. A non-assessable receipt cannot be received before the cost base effective date.");
const QString kIncompleteRow = QStringLiteral("If either dates and amount are present then all must be completed.");

const QString kHelpText = QStringLiteral(
    "<s1>Enter the date the payment was made.\n"
    "<s2>Enter the date you received the payment.\n"
    "<s3>Describe the payment.\n"
    "<s4>Enter the amount of the payment.\n"
    "<s5>Enter any part of the payment that is excluded.\n"
    "<s6>Enter any comments you want to keep with this payment.\n"
    "<s7>Enter the tax-exempted amounts of the payment.\n"
    "<s8>Enter the tax-deferred amounts of the payment.");

// Creates the read-only CGT event box that both screens place at the same spot, and gives it a
// caption for the screen reader.
QLineEdit *EventBox(QWidget *parent, const QString &text)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("EventEdit"));
    edit->setGeometry(230, 84, 300, 21);
    edit->setReadOnly(true);
    edit->setText(text);
    shell::SetReaderCaption(edit, QStringLiteral(" CGT event "));
    return edit;
}

// The scan of both payment tables: the first row that fails its test gives
// the message; the second column tested for completeness differs.
QString ScanPayments(TXGrid *grid, int pairedColumn, bool checkEarlyDates, int &hitRow)
{
    const QDate acquired = FieldDate(fld::AcquisitionDate);
    const QDate effective = FieldDate(fld::CostBaseDate);
    // Scanning starts at row 1. hitRow is set before each row's tests, so any return names the
    // failing row. It is reset to 0 only when every row passes.
    for (int r = 1; r < grid->RowCount(); ++r) {
        const QDate paid = DateOfText(grid->Cells(0, r));
        hitRow = r;
        // Column 0 is the payment date on both screens. A payment on the acquisition date itself
        // passes this test.
        if (paid.isValid() && acquired.isValid() && acquired > paid)
            return kReceivedBeforeAcquisition;
        // A payment on the effective date itself is refused too.
        if (paid.isValid() && effective.isValid() && paid <= effective)
            return kReceivedBeforeEffectiveDate;
        // Only whether each cell is filled is compared. Exactly one of the two filled is refused,
        // and both empty passes. The shares screen pairs the date with Amount; the trust screen
        // pairs it with Description.
        if (CellFilled(grid->Cells(0, r)) != CellFilled(grid->Cells(pairedColumn, r)))
            return kIncompleteRow;
        // Only the shares screen asks for this test, which reads the receipt date through
        // sharepaycol's column.
        if (checkEarlyDates) {
            const QDate received = DateOfText(grid->Cells(sharepaycol::DateReceived, r));
            if ((paid.isValid() && paid < kFirstCGTDate) || (received.isValid() && received < kFirstCGTDate))
                return kEarlyDateCostBase;
        }
    }
    // No row failed, so an empty message and row 0 are returned.
    hitRow = 0;
    return QString();
}

}  // namespace

// Invalid dates and dates up to the cut-off in the code pass through unchanged. A later date moves
// to the 30 June that ends its July-to-June year. Example: a payment in August of year N gives 30
// June of N+1, one in March of N gives 30 June of N, and one on 30 June of N stays on that day.
QDate TrustPaymentEventDate(const QDate &paid)
{
    if (!paid.isValid() || paid <= QDate(1998, 6, 30))
        return paid;
    return QDate(paid.month() > 6 ? paid.year() + 1 : paid.year(), 6, 30);
}

// ---- shares -----------------------------------------------------------------------

TQCGT_18::TQCGT_18(QWidget *parent) : TCGTAssetScreen(parent, "TQCGT_18", 184)
{
    using namespace sharepaycol;
    Declare({
        shell::FitTextLbl("TitleLbl", {10, 8, 610, 22}, "<T1>Section 4 \u2013 Non-assessable payments<.>"),
        shell::FitTextLbl("BodyLbl", {10, 56, 610, 24},
                      "Enter each non-assessable payment you received from the company for these shares "
                      "(<J184>CGT event G1<.>)."),
        shell::FitTextLbl("TypeLbl", {10, 112, 210, 20}, "Asset/event type"),
        shell::FitTextLbl("EventLbl", {10, 86, 210, 20}, "CGT event"),
        shell::FitTextLbl("YBLbl", {10, 336, 610, 40}, kHelpText),
    });
    AddAssetHeader(QStringLiteral("AssetNameLabel"), {10, 32, 610, 20}, QStringLiteral("Registered asset name: "),
                   QStringLiteral("No asset selected"));
    YBLbl = Find<TTextLbl>(QStringLiteral("YBLbl"));
    YBLbl->setFocusPolicy(Qt::NoFocus);
    EventEdit = EventBox(this, QStringLiteral("G1 - Capital payment for shares"));

    // The list is disabled and tagged to fld::PaymentsAssetType. Each item begins with a
    // two-letter code, the length set in the MaxLength property.
    TypeTextComboBox = new QComboBox(this);
    TypeTextComboBox->setObjectName(QStringLiteral("TypeTextComboBox"));
    TypeTextComboBox->setGeometry(230, 110, 360, 21);
    TypeTextComboBox->setProperty("MaxLength", 2);
    TypeTextComboBox->addItems({QStringLiteral("OA \u2013 Active asset \u2013 Other asset or CGT event"),
                                QStringLiteral("ON \u2013 Non-active asset \u2013 Other asset CGT event")});
    TypeTextComboBox->setEnabled(false);
    SetControlTag(TypeTextComboBox, fld::PaymentsAssetType);
    // The disabled list is read through a box beside it, in the
    // vision-impaired mode only.
    VIAssetTypeEdit = new QLineEdit(this);
    VIAssetTypeEdit->setObjectName(QStringLiteral("VIAssetTypeEdit"));
    VIAssetTypeEdit->setGeometry(230, 134, 360, 21);
    shell::MirrorListForReader(TypeTextComboBox, VIAssetTypeEdit);
    VIAssetTypeEdit->setVisible(VisionImpairedMode);

    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 162, 610, 168);
    XGrid1->SetColCount(Count);
    XGrid1->SetTitleLines(2);
    // PageIndex is read once, when the screen is built. On page 2012 the receipt column gets an
    // extra true flag and width -1; on any other page its width is 75.
    const bool sharesPage = shell::PageIndex == 2012;
    XGrid1->SetDisplay({
        DateColumn("Date payment made"),
        DateColumn("Date of receipt", sharesPage),
        TextColumn("Description", 40),
        AmountColumn("Amount", 8, 0, false),
        AmountColumn("Amount excluded", 8, 0, false),
        TextColumn("Comments", 50),
    });
    XGrid1->SetRowCount(2);
    const int widths[Count] = {85, sharesPage ? -1 : 75, 130, 80, 80, 177};
    for (int c = 0; c < Count; ++c)
        XGrid1->SetColWidths(c, widths[c]);
    SetControlTag(XGrid1, fld::Payments);
    XGrid1->OnClick = [this] { XGrid1Click(); };

    // Only the shares kind writes its event code here. The trust screen writes E4 unconditionally.
    if (kind_ == kKindShares)
        SetFieldStr(fld::PaymentsEventCode, QStringLiteral("G1"));
}

// Every show selects the second item, ON, the same code the trust screen writes straight to
// fld::PaymentsAssetType. Unlike the trust screen, this one leaves the action panel as it is.
void TQCGT_18::ChildFormShow(QObject *)
{
    TypeTextComboBox->setCurrentIndex(1);
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
    YBLbl->SetCurrentSection(1);
    YBLbl->setFocusPolicy(Qt::NoFocus);
}

// Column c shows help section c+1.
void TQCGT_18::XGrid1Click()
{
    YBLbl->SetCurrentSection(XGrid1->Col() + 1);
    YBLbl->update();
}

// Sorts by the payment date, then by the date of receipt.
void TQCGT_18::NextClick(QObject *)
{
    XGrid1->SortByColumns(QStringLiteral("0,1"));
    ++InterviewPosition.screen;
}

// A refusal puts the cursor on column 0, the payment date of the failing row, whichever test
// failed.
void TQCGT_18::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    shell::LeaveAllowed = true;
    if (!ChecksSkipped()) {
        int row = 0;
        const QString message = ScanPayments(XGrid1, sharepaycol::Amount, true, row);
        if (!message.isEmpty()) {
            Refuse(message, nullptr);
            XGrid1->PutOnCell(0, row);
            canClose = false;
        }
    }
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

// ---- trust interests -------------------------------------------------------------

TQCGT_18b::TQCGT_18b(QWidget *parent) : TCGTAssetScreen(parent, "TQCGT_18b", 203)
{
    using namespace trustpaycol;
    Declare({
        shell::FitTextLbl("TitleLbl", {10, 8, 610, 22}, "<T1>Section 4d \u2013 Non-assessable payments<.>"),
        shell::FitTextLbl("BodyLbl", {10, 56, 610, 24},
                      "Enter each non-assessable payment you received from the trust for this interest "
                      "(<J203>CGT event E4<.>)."),
        shell::FitTextLbl("EventLbl", {10, 86, 210, 20}, "CGT event"),
        shell::FitTextLbl("YBLbl", {10, 336, 610, 40},
                      "<s1>Enter the date of the payment.\n"
                      "<s2>The date of the CGT event follows from the date of the payment.\n"
                      "<s3>Describe the payment.\n"
                      "<s4>The total non-assessable amount.\n"
                      "<s5>Enter the CGT concession amounts of the payment.\n"
                      "<s6>Enter the tax-free amounts of the payment.\n"
                      "<s7>Enter the tax-exempted amounts of the payment.\n"
                      "<s8>Enter the tax-deferred amounts of the payment."),
    });
    AddAssetHeader(QStringLiteral("TextLbl3"), {10, 32, 610, 20}, QStringLiteral("Registered asset name: "),
                   QStringLiteral("No asset selected"));
    YBLbl = Find<TTextLbl>(QStringLiteral("YBLbl"));
    YBLbl->setFocusPolicy(Qt::NoFocus);
    EventEdit = EventBox(this, QStringLiteral("E4 \u2013 Capital payment for trust interest"));

    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 112, 610, 192);
    XGrid1->SetColCount(Count);
    XGrid1->SetTitleLines(3);
    XGrid1->SetDisplay({
        DateColumn("Date of payment"),
        DateColumn("Date of CGT event", true),
        TextColumn("Description", 40),
        AmountColumn("Total non- assessable amount", 8, 0, false, true),
        AmountColumn("CGT concession amounts", 8, 0, false),
        AmountColumn("Tax\rfree\ramounts", 8, 0, false),
        AmountColumn("Tax\rexempted\ramounts", 8, 0, false),
        AmountColumn("Tax\rdeferred\ramounts", 8, 0, true),
    });
    XGrid1->SetRowCount(2);
    const int widths[Count] = {75, -1, 182, -1, 75, 75, 75, 83};
    for (int c = 0; c < Count; ++c)
        XGrid1->SetColWidths(c, widths[c]);
    SetControlTag(XGrid1, fld::Payments);
    // The totals strip exists only on the trust screen and is bound to its grid before it is
    // placed.
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(XGrid1);
    XGridTotals1->PlaceUnderGrid();
    XGrid1->OnClick = [this] { XGrid1Click(); };

    SetFieldStr(fld::PaymentsEventCode, QStringLiteral("E4"));
}

// Writes ON as the payments asset type on every show, because this screen has no list to choose
// it. It also hides the action panel and installs both shared callbacks.
void TQCGT_18b::ChildFormShow(QObject *)
{
    SetFieldStr(fld::PaymentsAssetType, QStringLiteral("ON"));
    YBLbl->SetCurrentSection(1);
    YBLbl->setFocusPolicy(Qt::NoFocus);
    if (shell::TFrameWnd *frame = shell::Frame())
        frame->ActionPanel->hide();
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

// Besides moving the help, a click on a data row recomputes that row's event date from its payment
// date. If the payment date is not valid, the event date is blanked.
void TQCGT_18b::XGrid1Click()
{
    using namespace trustpaycol;
    const int col = XGrid1->Col();
    const int row = XGrid1->Row();
    YBLbl->SetCurrentSection(col + 1);
    YBLbl->update();
    if (row < 1)
        return;
    const QDate paid = DateOfText(XGrid1->Cells(DatePaid, row));
    if (!paid.isValid()) {
        XGrid1->SetCells(EventDate, row, QString());
        return;
    }
    XGrid1->SetCells(EventDate, row, FormatShortDate(TrustPaymentEventDate(paid)));
    // The three columns are reopened first, so a later-dated row can undo what an earlier-dated
    // row closed. Each cut-off below then blanks this row's cell and closes its column. A payment
    // before the earliest cut-off also precedes the other two, so all three columns close.
    for (int c : {Concession, TaxFree, TaxExempted})
        XGrid1->MakeColumnEditable(c);
    // The read-only states are the column's: they follow the row clicked last.
    if (paid < QDate(1999, 9, 21)) {
        XGrid1->SetCells(Concession, row, QString());
        XGrid1->MakeColumnReadOnly(Concession);
    }
    // After the last cut-off the concession cell is blanked but its column stays editable. The
    // note appears only when the click was on that column.
    if (paid > QDate(2001, 6, 30)) {
        XGrid1->SetCells(Concession, row, QString());
        if (col == Concession)
            ShowInformation(QStringLiteral("As the date of receipt of your non-assessable amount is after 30 June 2001,\r"
                                           "you do not have to enter the CGT concession amount."));
    }
    if (paid < QDate(1986, 12, 18)) {
        XGrid1->SetCells(TaxFree, row, QString());
        XGrid1->MakeColumnReadOnly(TaxFree);
    }
    if (paid < QDate(1990, 7, 1)) {
        XGrid1->SetCells(TaxExempted, row, QString());
        XGrid1->MakeColumnReadOnly(TaxExempted);
    }
}

// Sorts by the payment date alone, then steps the interview to the next screen.
void TQCGT_18b::NextClick(QObject *)
{
    XGrid1->SortByColumns(QStringLiteral("0"));
    ++InterviewPosition.screen;
}

// Works like the shares screen's check, but pairs the payment date with Description and skips the
// early-date test.
void TQCGT_18b::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    shell::LeaveAllowed = true;
    if (!ChecksSkipped()) {
        int row = 0;
        const QString message = ScanPayments(XGrid1, trustpaycol::Description, false, row);
        if (!message.isEmpty()) {
            Refuse(message, nullptr);
            XGrid1->PutOnCell(0, row);
            canClose = false;
        }
    }
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

}  // namespace dulo::cgt
