/*
 * Two verification pages: one collects Medicare card details and runs the prefill download, the
 * other shows a lock-out notice. On the Medicare page, Next goes to NextClick. NextClick checks
 * the card entries, then either skips to page 319 when field 1482 is empty or calls
 * DownloadPrefill. DownloadPrefill sends the request from BuildPrefillRequest and picks the next
 * page from the response's error code. The shared stay_ flag works with the ValidateCallback set
 * in showEvent, so that a refused move keeps the page and what was typed. The helper MoveToPage
 * sets both the interview position and the current page.
 */
#include "online/screens/MedicareDownload.h"

#include "framework/ControlRoutines.h"
#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "online/DuloCommunicator.h"
#include "online/base/ComputerInfo.h"
#include "prefill/PrefillProxyOuter.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ErrorCodes.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/ProgramState.h"
#include "store/ScreenConfig.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace dulo {

namespace {

// Shown by CheckCardDetails only when at least one additional IRN box is ticked; any answer but OK
// counts as a failed check.
const char *const kFurtherIRNsWarning =
    "Warning\n"
    "You can only select IRNs for dependants on your Medicare card that are under the age of 18 years.\n"
    "If you have selected IRNs for dependants that are aged 18 years or older, click 'Cancel' and uncheck these "
    "IRNs before continuing.\n"
    "Otherwise, click 'OK'.";

// A three-digit page number splits into hundreds and the rest, so 324 becomes position {3, 24} and
// 52 becomes {0, 52}.
void MoveToPage(int page)
{
    InterviewPosition = {page / 100, page % 100};
    CurrentPage = page;
}

}  // namespace

// ---- 322 -------------------------------------------------------------------------------

TMedicareDownload::TMedicareDownload(QWidget *parent) : TChildForm(parent)
{
    setObjectName(QStringLiteral("TMedicareDownload"));
    setWindowTitle(QStringLiteral("Medicare card details"));
    HelpContext = 486;
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    SetAccessibleTabOrder(false);
    Declare({
        decl::Check("chkbxYes", {10, 12, 20, 20}, QString()),
        decl::TextLbl("TextLbl3", {35, 10, 575, 40},
                      "<T1>I also wish to download my Medicare benefit tax statement and private \n"
                      "health insurance details from Medicare Australia."),
        FittedTextLbl("TextLbl2", {10, 55, 600, 60},
                      "To download the Medicare benefit tax statement details for yourself, enter your Medicare "
                      "card details. By law, a Medicare benefit tax statement can only be disclosed to the "
                      "individual to whom the statement relates. By entering a Medicare card number and IRN, you "
                      "are declaring that you are this person."),
        decl::TextLbl("TextLbl4", {10, 125, 200, 20}, "<AR;X200>Medicare card number"),
        decl::Edit("edtMedicare", {220, 123, 130, 21}, 0, ntMedicare).Max(12).Chars("0..9, "),
        decl::TextLbl("lblPrimaryIRN", {10, 155, 200, 20}, "<AR;X200>Individual reference number (IRN)"),
        decl::Edit("edtPrimaryIRN", {220, 153, 30, 21}, 0, ntNumeric).Max(1).Chars("0..9"),
        decl::TextLbl("lblIRNinfo", {10, 185, 600, 70},
                      "<s1>Your <C12;J458>individual reference number<.> is the number to the left-hand side of "
                      "your name on the Medicare card.<L15>\n"
                      "<s2>Your <C12;J12>individual reference number<.> is the number to the left-hand side of "
                      "your name on the Medicare card.<L15>\n"
                      "<s999;L10>To download the Medicare benefit tax statement details for others on your "
                      "Medicare card under the age\n"
                      "of 18 years, select their individual reference number from the check boxes below.\n"
                      ";"),
        decl::Check("chkbxIRN1", {10, 260, 62, 20}, "IRN 1"),
        decl::Check("chkbxIRN2", {75, 260, 62, 20}, "IRN 2"),
        decl::Check("chkbxIRN3", {140, 260, 62, 20}, "IRN 3"),
        decl::Check("chkbxIRN4", {205, 260, 62, 20}, "IRN 4"),
        decl::Check("chkbxIRN5", {270, 260, 62, 20}, "IRN 5"),
        decl::Check("chkbxIRN6", {335, 260, 62, 20}, "IRN 6"),
        decl::Check("chkbxIRN7", {400, 260, 62, 20}, "IRN 7"),
        decl::Check("chkbxIRN8", {465, 260, 62, 20}, "IRN 8"),
        decl::Check("chkbxIRN9", {530, 260, 62, 20}, "IRN 9"),
        FittedTextLbl("TextLbl1", {10, 290, 600, 120},
                      "By law, a Medicare benefit tax statement for a child under the age of 18 years can only be "
                      "disclosed to a parent or legal guardian of that child. If you are a parent or legal guardian "
                      "of a child under the age of 18 years enrolled on your Medicare card, you can request a "
                      "Medicare benefit tax statement for that child by listing the individual reference number for "
                      "that child. By listing an individual reference number for a child, you are declaring that "
                      "you are a parent or legal guardian of that child.<L15>\n"
                      "<L10>Click <T1>Next<.> to access the Quarbel pre-filling service."),
        decl::Label("Label1", {10, 415, 400, 17}, QStringLiteral("Pre-filling in progress \u2013 wait for confirmation.")),
    });
    // The download box starts ticked, so the card boxes start enabled; UpdateControls in showEvent
    // applies this.
    chkbxYes_ = Find<QCheckBox>(QStringLiteral("chkbxYes"));
    QFont bold = chkbxYes_->font();
    bold.setBold(true);
    chkbxYes_->setFont(bold);
    chkbxYes_->setChecked(true);
    edtMedicare_ = Find<TTaxEdit>(QStringLiteral("edtMedicare"));
    edtMedicare_->SetValidate(false);
    edtPrimaryIRN_ = Find<TTaxEdit>(QStringLiteral("edtPrimaryIRN"));
    edtPrimaryIRN_->SetValidate(false);
    edtPrimaryIRN_->SetMinVal(1);
    edtPrimaryIRN_->SetMaxVal(9);
    // The primary IRN defaults to 1, which is why IRN box 1 starts disabled; UpdateIRNBox later
    // recomputes each box's state from the typed value.
    edtPrimaryIRN_->setText(QStringLiteral("1"));
    // The filter lets eventFilter refresh the IRN boxes each time the primary IRN box loses focus.
    edtPrimaryIRN_->installEventFilter(this);
    for (int i = 0; i < 9; ++i)
        chkbxIRN_[i] = Find<QCheckBox>(QStringLiteral("chkbxIRN%1").arg(i + 1));
    chkbxIRN_[0]->setEnabled(false);
    Find<QLabel>(QStringLiteral("Label1"))->hide();
    // The progress bar is built here rather than declared, and stays hidden until DownloadPrefill
    // shows it.
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress1"));
    progress_->setGeometry(10, 435, 400, 16);
    progress_->setTextVisible(false);
    progress_->hide();
    connect(chkbxYes_, &QCheckBox::clicked, this, [this] { UpdateControls(); });
}

void TMedicareDownload::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    if (FrameWnd) {
        for (QPushButton *b : {FrameWnd->BtnNext, FrameWnd->BtnPrev, FrameWnd->BtnCancel}) {
            b->setEnabled(true);
            b->setVisible(true);
        }
        FrameWnd->BtnIntHelp->setVisible(true);
        // The page is kept out of the frame's history.
        FrameWnd->AddToHistory = false;
    }
    progress_->hide();
    progress_->setValue(0);
    Find<TTextLbl>(QStringLiteral("lblIRNinfo"))->SetCurrentSection(1);
    UpdateControls();
    // Every answer goes to NextClick, which ignores every sender but the Next button. The leave
    // check refuses exactly one move after StayOnNext and then clears stay_, so later moves pass.
    AnswerHandler = [this](QObject *sender) { NextClick(sender); };
    ValidateCallback = [this](QObject *, TCloseAction &) {
        if (stay_) {
            stay_ = false;
            LeaveAllowed = false;
        }
    };
}

bool TMedicareDownload::eventFilter(QObject *watched, QEvent *event)
{
    // Returns the base filter's result, so the focus event is still handled as usual.
    if (watched == edtPrimaryIRN_ && event->type() == QEvent::FocusOut)
        ForEachIRNBox([this](int i) { UpdateIRNBox(i); });
    return TChildForm::eventFilter(watched, event);
}

void TMedicareDownload::UpdateControls()
{
    const bool on = chkbxYes_->isChecked();
    edtMedicare_->setEnabled(on);
    edtPrimaryIRN_->setEnabled(on);
    ForEachIRNBox([this](int i) { UpdateIRNBox(i); });
}

void TMedicareDownload::ForEachIRNBox(const std::function<void(int)> &f)
{
    for (int i = 1; i <= 9; ++i)
        f(i);
}

void TMedicareDownload::UpdateIRNBox(int number)
{
    // number runs 1 to 9 and maps to index number - 1. With primary IRN 3, box 3 is disabled and
    // unticked. The other boxes are enabled only while the download box is ticked.
    QCheckBox *box = chkbxIRN_[number - 1];
    const bool primary = number == PrimaryIRN();
    box->setEnabled(chkbxYes_->isChecked() && !primary);
    if (primary)
        box->setChecked(false);
}

int TMedicareDownload::PrimaryIRN() const
{
    bool ok = false;
    // "3" gives 3; empty or non-numeric text gives -1. The value 0 passes here but fails the 1 to
    // 9 range in CheckCardDetails.
    const int n = edtPrimaryIRN_->text().trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 9 ? n : -1;
}

QString TMedicareDownload::AdditionalIRNs() const
{
    // Ticked boxes 2 and 5 give "2,5"; no ticks give an empty string, which both CheckCardDetails
    // and BuildPrefillRequest test for.
    QStringList ticked;
    for (int i = 0; i < 9; ++i)
        if (chkbxIRN_[i]->isChecked())
            ticked << QString::number(i + 1);
    return ticked.join(QLatin1Char(','));
}

bool TMedicareDownload::CheckCardDetails()
{
    // Returns true when any check fails. Every check runs, so more than one message can appear in
    // a single call.
    bool failed = false;
    const QString card = edtMedicare_->text();
    if (card.trimmed().isEmpty()) {
        Beep();
        AppMessageDlg(QStringLiteral("Medicare card details must be provided in order to proceed. If you do not wish "
                                     "to download Medicare data, please deselect the check box at the top of the "
                                     "screen."),
                      mtError, mbOKOnly);
        edtMedicare_->setFocus();
        failed = true;
    }
    if (!IsValidMedicareNumber(card)) {
        Beep();
        AppMessageDlg(QStringLiteral("Invalid Medicare card number."), mtError, mbOKOnly);
        edtMedicare_->setFocus();
        failed = true;
    }
    const int irn = PrimaryIRN();
    if (irn < 1 || irn > 9) {
        AppMessageDlg(QStringLiteral("Invalid individual reference number."), mtError, mbOKOnly);
        edtPrimaryIRN_->setFocus();
        failed = true;
    }
    if (!AdditionalIRNs().isEmpty() &&
        AppMessageDlg(QLatin1String(kFurtherIRNsWarning), mtWarning, Btn(mbOK) | Btn(mbCancel)) != mrOk)
        failed = true;
    return failed;
}

// The leave check installed in showEvent reads stay_ and sets LeaveAllowed to false.
void TMedicareDownload::StayOnNext()
{
    // Another position makes the frame run the leave check, which refuses:
    // the screen stays with what the user typed.
    stay_ = true;
    MoveToPage(ShownPageIndex + 1);
}

void TMedicareDownload::NextClick(QObject *sender)
{
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        return;
    // A failed check keeps the page. When the download box is unticked, the card checks are
    // skipped entirely.
    if (chkbxYes_->isChecked() && CheckCardDetails()) {
        StayOnNext();
        return;
    }
    // When field 1482 is empty, no download is made. The leave check is dropped first so that the
    // move to page 319 is not refused.
    if (GetFieldStr(1482).isEmpty()) {
        ValidateCallback = nullptr;
        MoveToPage(319);
        return;
    }
    // The download runs through RunRestoringCursor; the widget argument it passes is not used.
    RunRestoringCursor([this](QWidget *) { DownloadPrefill(); }, this);
}

// Clamped at the maximum: a value of 95 advanced by 10 becomes 100.
void TMedicareDownload::AdvanceProgress(int by) { progress_->setValue(qMin(progress_->maximum(), progress_->value() + by)); }

std::unique_ptr<TRemotable> TMedicareDownload::BuildPrefillRequest() const
{
    auto request = std::make_unique<TRemotable>(QStringLiteral("PrefillProxyRequest"));
    // The same space-free TFN goes into both the outer request and the search criteria.
    const QString tfn = GetTFNWithoutSpaces();
    const QString program = RequestProgramFile();
    request->SetText(QStringLiteral("CallingApplication"), QStringLiteral("dulo"));
    request->SetText(QStringLiteral("TFN"), tfn);
    request->SetText(QStringLiteral("PIC"), GetFieldStr(1482));
    request->SetText(QStringLiteral("FileVersion"), GetFileVersionText(program));
    request->SetText(QStringLiteral("FileHash"), MD5HexOf(program));
    request->SetText(QStringLiteral("userName"), PrefillServiceUserName());
    request->SetText(QStringLiteral("password"), PrefillServicePassword());
    const QString session = GetServerSessionId();
    request->SetText(QStringLiteral("ESID"), session);
    QString address, details;
    // Computer details are gathered only when there is no server session; otherwise both fields
    // are sent empty.
    if (session.isEmpty())
        GetEncryptedComputerInfo(address, details);
    request->SetText(QStringLiteral("ComputerInfo"), details);
    request->SetText(QStringLiteral("MacAddress"), address);

    TRemotable &inner = request->NewObject(QStringLiteral("ITRRequest"));
    TRemotable &sender = inner.NewObject(QStringLiteral("Sender"));
    sender.SetWrapped(QStringLiteral("SoftwareName"), QStringLiteral("dulo"));
    sender.SetWrapped(QStringLiteral("SoftwarePackageRelease"), QStringLiteral("1.0.0.0"));
    sender.SetWrapped(QStringLiteral("SoftwarePackageName"), QStringLiteral("dulo"));
    TRemotable &trans = inner.NewObject(QStringLiteral("TransInfo"));
    // These transaction members are sent wrapped but empty.
    for (const char *member : {"MsgVersion", "SenderTransRef", "TransCode", "WSDLVersion"})
        trans.SetWrapped(QLatin1String(member), QString());
    TRemotable &search = inner.NewObject(QStringLiteral("GetPreFillSearchCriteria"));
    search.NewObject(QStringLiteral("TAN"));
    search.SetWrapped(QStringLiteral("TFN"), tfn);
    search.SetWrapped(QStringLiteral("Year"), QStringLiteral("2008"));
    // Medicare members are added only when the download box is ticked. Spaces are removed from the
    // card number, and each additional IRN such as "2,5" becomes its own array item.
    if (chkbxYes_->isChecked()) {
        search.SetWrapped(QStringLiteral("MedicareNo"), QString(edtMedicare_->text()).remove(QLatin1Char(' ')));
        search.SetWrapped(QStringLiteral("MedicareIRN"), edtPrimaryIRN_->text());
        search.SetEmptyArray(QStringLiteral("MedicareAdditionalIRNs"));
        for (const QString &irn : AdditionalIRNs().split(QLatin1Char(','), Qt::SkipEmptyParts))
            search.AddItem(QStringLiteral("MedicareAdditionalIRNs")).SetText(QStringLiteral("Value"), irn);
    }
    return request;
}

void TMedicareDownload::DownloadPrefill()
{
    if (!AskToConnectToInternet(this)) {
        StayOnNext();
        return;
    }
    auto *working = Find<QLabel>(QStringLiteral("Label1"));
    working->show();
    working->repaint();
    progress_->setMaximum(100);
    progress_->setValue(0);
    progress_->show();

    const std::unique_ptr<PrefillProxyOuterSoap> service = GetPrefillProxyOuterSoap(PrefillEndpoint());
    const std::unique_ptr<TRemotable> request = BuildPrefillRequest();
    try {
        std::unique_ptr<TRemotable> response;
        {
            // The guard spans only the service call and its progress steps, ending before any
            // message dialog or page move.
            TFrameButtonsGuard buttons(FrameWnd);
            AdvanceProgress(10);
            response = service->GetITRData(*request);
            AdvanceProgress(20);
        }
        const QString information = response->Text(QStringLiteral("InformationContinue"));
        if (!information.isEmpty())
            AppMessageDlg(information, mtWarning, mbOKOnly);
        // The returned session id is stored for whatever the response code is, so the next
        // request's ESID uses it.
        SetServerSessionId(response->Text(QStringLiteral("ESID")));
        // The listed codes move to fixed pages. 5041 shows the server's message and keeps the
        // page. Any other code, zero included, moves to page 324, records the attempt time and
        // processes the response.
        switch (response->Int(QStringLiteral("ErrorCode"))) {
        case 1007:
        case 3052:
            MoveToPage(320);
            break;
        case 3067:
            MoveToPage(52);
            break;
        case 5010:
            MoveToPage(323);
            break;
        case 5041:
            AppMessageDlg(response->Text(QStringLiteral("ErrorMessage")), mtWarning, mbOKOnly);
            StayOnNext();
            break;
        default:
            MoveToPage(324);
            SetPrefillAttempted(QDateTime::currentDateTime());
            ProcessPrefillResponse(*response);
            break;
        }
        SetFrameButtons(FrameWnd, true, true, true);
        // The leave check stays in place only after 5041, which set stay_ through StayOnNext.
        // Otherwise it is dropped so the chosen page move goes through.
        if (!stay_)
            ValidateCallback = nullptr;
    } catch (const std::exception &e) {
        progress_->setValue(0);
        progress_->hide();
        working->hide();
        // The error-code table is loaded only for this lookup and freed right after. An exception
        // message with no matching code is shown as "Unknown Exception".
        LoadErrorCodes();
        const QString code = ErrorCodeForMessage(QString::fromStdString(e.what()));
        FreeErrorCodes();
        QString line;
        ShowServerError(1030,
                        code.isEmpty() ? QStringLiteral("Unknown Exception")
                                       : QStringLiteral("A problem has occurred. Please Try again. (Code: c") + code +
                                             QLatin1Char(')'),
                        false, line);
        SetFrameButtons(FrameWnd, true, true, true);
        // After an exception the page stays, and the progress bar and working label are hidden
        // again.
        StayOnNext();
    }
    repaint();
}

void TMedicareDownload::ProcessPrefillResponse(const TRemotable &response)
{
    const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
    QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
    // With no Prefill node in the screen config, nothing is stored and the config is not saved.
    if (prefill.isNull())
        return;
    // The previously stored response is loaded before the new one is stored, so ApplyPrefillItem
    // can compare the two.
    const std::unique_ptr<TRemotable> previous = LoadPrefillResponseObject();
    if (const TRemotable *inner = response.Object(QStringLiteral("ITRResponse")))
        if (const TRemotable *data = inner->Object(QStringLiteral("ITRData")))
            StoreRemotableInField(*data, 2391);
    const qint64 errorCode = response.Int(QStringLiteral("ErrorCode"));
    for (QDomElement item = prefill.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        // Only Prefill children with a class attribute are processed, and each of them advances
        // the progress bar by 5.
        if (item.attribute(QStringLiteral("class")).isEmpty())
            continue;
        // A non-zero code marks every classed item with status 4 and the server's error message
        // instead of applying it. The ITRData object was still stored in field 2391 above.
        if (errorCode != 0) {
            item.setAttribute(QStringLiteral("prefillStatus"), QStringLiteral("4"));
            item.setAttribute(QStringLiteral("errorMessage"), response.Text(QStringLiteral("ErrorMessage")));
        } else if (ApplyPrefillItem(&response, previous.get(), item)) {
            // hasPrefillData is set once any item applies and is never cleared here.
            prefill.setAttribute(QStringLiteral("hasPrefillData"), QStringLiteral("true"));
        }
        AdvanceProgress(5);
    }
    // The response and its information-only items are kept only on a zero code, while the updated
    // config is saved in both cases.
    if (errorCode == 0)
        StorePrefillResponse(response);
    SaveScreenConfig(config.get());
    if (errorCode == 0)
        ProcessInformationOnlyItems(&response);
}

// ---- 323 -------------------------------------------------------------------------------

TSecurityLockout::TSecurityLockout(QWidget *parent) : TChildForm(parent)
{
    setObjectName(QStringLiteral("TSecurityLockout"));
    setWindowTitle(QStringLiteral("Security lock out"));
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "<s1>Our records show that you have previously attempted to download data at\n"
                           "least five times<.>.\n"
                           "\n"
                           "As a security measure and precaution, your access to download data has been locked "
                           "out.\n"
                           "\n"
                           "If you need to download data, contact the Dulo help desk on "
                           "<T1><@ITHelpDeskPhone><.>.\n"
                           "\n")});
}

void TSecurityLockout::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    // Only the help button is hidden; Next stays available as the way out.
    if (FrameWnd)
        FrameWnd->BtnIntHelp->hide();
    // The same handler serves both answers and yes/no clicks, and it moves to page 310 whatever
    // the sender.
    AnswerHandler = [this](QObject *sender) { ChildFormYesNoClick(sender); };
    OnYesNoClick = AnswerHandler;
}

void TSecurityLockout::ChildFormYesNoClick(QObject *) { MoveToPage(310); }

}  // namespace dulo
