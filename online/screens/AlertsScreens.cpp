/*
 * Drives the alerts-service interview pages: a description page, a password check that downloads
 * the current subscription, a page to add, change or remove it, and result pages. Every page
 * derives from TAlertsPage, which sends frame button presses to the page's Answer and moves
 * between pages by three-digit page numbers. A retrieved response is kept in the TAlertsData
 * singleton, and the view and updated pages read it from there. Field 1482 carries the password
 * from the verify page into the later update request. Server outcomes map either to another page
 * or to a retry dialog whose Cancel leads to page 324.
 */
#include "online/screens/AlertsScreens.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "online/AlertsProxyOuter.h"
#include "online/DuloCommunicator.h"
#include "online/DuloHTTP.h"
#include "online/base/AlertsData.h"
#include "prefill/base/PrefillMessages.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "store/DuloFields.h"
#include "store/ErrorCodes.h"
#include "store/LodgedLock.h"
#include "store/PersonDetails.h"
#include "store/ProgramState.h"
#include "store/ScreenConfig.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace dulo {

namespace {

// Help context shared by every alerts page through the TAlertsPage constructor.
constexpr int kAlertsHelp = 830;

// The process name fills %1, and the detail follows on its own line. In every caller, OK just
// returns and leaves the user on the same page to try again, while Cancel leads to page 324.
QString FailureText(const char *process, const QString &detail)
{
    return QStringLiteral("An error has occurred during the %1 process \u2013 Alerts\n").arg(QLatin1String(process)) +
           detail + QStringLiteral("\nIf you wish to try again, click ''OK''.\nIf you wish to try later, click ''Cancel''.");
}

// A null or empty list gives an empty code and leaves `*description` untouched. Otherwise only the
// first message counts, and a missing code or description becomes an empty string.
QString FirstMessageCode(const alerts::ArrayOfProcessMessage &m, QString *description)
{
    if (!m || m->empty())
        return {};
    if (description)
        *description = m->front().Description.value_or(QString());
    return m->front().MessageCode.value_or(QString());
}

// The detail of a failed transfer: its code from the error-code table.
QString ExceptionDetail(const std::exception &e)
{
    // The table is loaded only for this one lookup and freed before the result is used. A message
    // that is not in the table falls back to the 1030 text.
    LoadErrorCodes();
    const QString code = ErrorCodeForMessage(QString::fromStdString(e.what()));
    FreeErrorCodes();
    if (code.isEmpty())
        return QStringLiteral("1030: Unknown Exception");
    return QStringLiteral("A problem has occurred. Please Try again. (Code: ") + code + QLatin1Char(')');
}

}  // namespace

bool AlertsEmailValid(const QString &a)
{
    const qsizetype p = a.indexOf(QLatin1Char('@')) + 1;  // counted from 1
    if (p < 2 || a.indexOf(QLatin1Char('@'), p) >= 0 || a.contains(QLatin1String("..")))
        return false;
    const QString domain = a.mid(p);
    if (domain.indexOf(QLatin1Char('.')) + 1 < 2)
        return false;
    for (QChar c : domain)
        if (!(c == QLatin1Char('-') || c == QLatin1Char('.') || (c.unicode() < 128 && c.isLetterOrNumber())))
            return false;
    return !a.startsWith(QLatin1Char('.')) && !a.endsWith(QLatin1Char('.')) && a.at(p - 2) != QLatin1Char('.');
}

// Only these two exact strings are refused. Any other text, including an empty one, passes, so
// CheckEntries deals with an empty number separately.
bool AlertsPhoneValid(const QString &number) { return number != QLatin1String("000") && number != QLatin1String("112"); }

// ---- shared ----------------------------------------------------------------------------

TAlertsPage::TAlertsPage(QWidget *parent, const QString &name) : TChildForm(parent)
{
    // The object name is the same name the page is registered under in RegisterAlertsScreens.
    setObjectName(name);
    setWindowTitle(QStringLiteral("Alerts service"));
    HelpContext = kAlertsHelp;
    ShowCloseButton = true;
}

void TAlertsPage::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    // AnswerHandler is pointed at this page's Answer every time the page is shown.
    AnswerHandler = [this](QObject *sender) { Answer(sender); };
}

void TAlertsPage::ShowPage(int page)
{
    // The page number splits into hundreds and remainder, so 392 becomes {3, 92}, before the frame
    // is asked to show the screen.
    InterviewPosition = {page / 100, page % 100};
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

// Returns false when there is no frame.
bool TAlertsPage::IsNext(QObject *sender) const { return FrameWnd && sender == FrameWnd->BtnNext; }

void TAlertsPage::ReturnFromAlerts()
{
    int page;
    // With field 2365 set, the user goes back to the second-last page in the history, or to 0 when
    // fewer than two are recorded. Otherwise the page is 360 or 350, depending on
    // AnyInformationOnlyData. Field 2365 is cleared on both paths before moving.
    if (FieldChecked(2365))
        page = InterviewHistory.size() >= 2 ? InterviewHistory.at(InterviewHistory.size() - 2) : 0;
    else
        page = AnyInformationOnlyData() ? 360 : 350;
    SetFieldUnchecked(2365);
    ShowPage(page);
}

// ---- 390, 391 ---------------------------------------------------------------------------

TQCantUseAlerts::TQCantUseAlerts(QWidget *parent) : TAlertsPage(parent, QStringLiteral("TQCantUseAlerts"))
{
    ShowNextButton = true;
    Declare({decl::TextLbl("SectionATextLbl", {10, 10, 600, 160},
                           "Our records show that you are not eligible to subscribe to the alerts service.\n"
                           "\n"
                           "To access the alerts service, you must first attempt to pre-fill your Dulo return.\n"
                           "\n"
                           "You can do this by clicking <T1>Pre-fill<T0> below the <T1>Navigator<T0> when it is "
                           "visible.\n"
                           "\n"
                           "Click <T1>Next<T0> to return to the interview process.")});
}

// Next is the only button this page shows, so any answer returns from alerts.
void TQCantUseAlerts::Answer(QObject *) { ReturnFromAlerts(); }

TQDescribeAlerts::TQDescribeAlerts(QWidget *parent) : TAlertsPage(parent, QStringLiteral("TQDescribeAlerts"))
{
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 250},
                           "The Quarbel pre-filling service also provides you with the opportunity to subscribe to "
                           "an alerts service.\n"
                           "\n"
                           "By subscribing to this service, you give the Quarbel the ability to notify you via email "
                           "or SMS when \nupdated information is available for pre-filling.\n"
                           "\n"
                           "This information could be additional or changed pre-filled data in relation to:\n"
                           "<X50>\u2022<X60>government payments\n"
                           "<X50>\u2022<X60>bank interest\n"
                           "<X50>\u2022<X60>distributions from managed funds\n"
                           "<X50>\u2022<X60>dividends, or\n"
                           "<X50>\u2022<X60>pay as you go payment summaries.\n"
                           "\n"
                           "<X0>To subscribe or alter your subscription to the alerts service, you will need your "
                           "Dulo password."),
             decl::TextLbl("TextLbl2", {10, 270, 600, 40},
                           "If you subscribe to the alerts service, you are still required to lodge your tax return "
                           "by 31 October \n2008.")
                 .As(tlkAttention),
             decl::TextLbl("TextLbl3", {10, 320, 600, 20},
                           "<T1>Do you want to subscribe to the alerts service or alter your current subscription "
                           "details?")});
}

void TQDescribeAlerts::Answer(QObject *sender)
{
    if (!FrameWnd)
        return;
    // Yes clears 2365 so that a later ReturnFromAlerts goes to 350 or 360 instead of back through
    // the history. A lodged return first warns the user, and answering No goes to page 391
    // instead.
    if (sender == FrameWnd->BtnYes) {
        SetFieldUnchecked(2365);
        if (FileIsLodged() &&
            MessageDlg(QStringLiteral("You will automatically be unsubscribed from Alerts within 48 \u2013 72 hours "
                                      "after lodging your tax return. Click Yes if you still wish to continue."),
                       mtWarning, mbYesNo, 0) == mrNo) {
            ShowPage(391);
            return;
        }
        // Clearing the kept password means the verify page opens with an empty, editable box.
        ClearField1482();
        ShowPage(392);
    } else if (sender == FrameWnd->BtnNo) {
        ReturnFromAlerts();
    }
}

// ---- 392 ---------------------------------------------------------------------------------

TQAlertsVerify::TQAlertsVerify(QWidget *parent) : TAlertsPage(parent, QStringLiteral("TQAlertsVerify"))
{
    ShowPrevButton = true;
    Declare({decl::TextLbl("SectionATextLbl", {10, 10, 600, 40},
                           "To subscribe or alter your subscription to the alerts service, enter your Dulo password "
                           "and click \n<T1>Check alert status<T0>."),
             decl::TextLbl("passwordTxtLbl", {10, 60, 150, 20}, "Dulo password"),
             decl::Edit("edtPIC", {170, 58, 200, 21}, 0),
             decl::Button("AlertsButton", {380, 56, 150, 25}, QStringLiteral("Check alert status")),
             decl::TextLbl("AttentionTextLbl", {10, 100, 600, 40},
                           "<s2>If you do not wish to proceed with your subscription to the alerts service, click "
                           "<T1>Prev<T0>.")
                 .As(tlkAttention),
             decl::TextLbl("TextLbl1", {10, 150, 600, 40},
                           "Note: If you have lost your password or require a new password, you will need to \n"
                           "repeat the verification process. Click <T1>New password<T0>."),
             decl::Button("btnNewPassword", {10, 200, 130, 25}, QStringLiteral("N&ew password"))});
    // Only hex digits can be typed. textEdited fires on user edits and not on setText, so the
    // upper-casing inside the handler does not trigger itself again.
    edtPIC_ = Find<TTaxEdit>(QStringLiteral("edtPIC"));
    edtPIC_->SetValidate(false);
    edtPIC_->SetValidChars(QStringLiteral("0..9,A..F,a..f"));
    connect(edtPIC_, &QLineEdit::textEdited, edtPIC_, [this](const QString &t) {
        if (t != t.toUpper())
            edtPIC_->setText(t.toUpper());
    });
    Find<TTextLbl>(QStringLiteral("AttentionTextLbl"))->SetCurrentSection(2);
    // The download runs only after CheckPassword accepts the entry.
    connect(Find<QPushButton>(QStringLiteral("AlertsButton")), &QPushButton::clicked, this, [this] {
        if (CheckPassword())
            RunRestoringCursor([this](QWidget *) { RetrieveAlerts(); }, this);
    });
    connect(Find<QPushButton>(QStringLiteral("btnNewPassword")), &QPushButton::clicked, this, [] {
        // Field 2370 is set before going to page 311. The verify page clears it again whenever it
        // is shown.
        SetFieldChecked(2370);
        ShowPage(311);
    });
}

void TQAlertsVerify::showEvent(QShowEvent *event)
{
    TAlertsPage::showEvent(event);
    SetFieldUnchecked(2370);
    const QString kept = GetFieldStr(1482);
    edtPIC_->setText(kept);
    // The box is locked when a password is already kept and field 2155 is not "True". With nothing
    // kept it always stays editable.
    edtPIC_->setReadOnly(GetFieldStr(2155) != QLatin1String("True") && !kept.isEmpty());
}

bool TQAlertsVerify::CheckPassword()
{
    const QString pic = edtPIC_->text();
    QString message;
    if (pic.isEmpty())
        message = QStringLiteral("You have not entered your password. Please enter before proceeding.");
    else if (pic.size() < 16)
        message = QStringLiteral("The password you have entered is invalid. Please re-enter.");
    if (message.isEmpty())
        return true;
    MessageDlg(message, mtError, mbOKOnly, 0);
    // Focus goes back to the box only when it can take it.
    if (edtPIC_->isEnabled() && edtPIC_->isVisible())
        edtPIC_->setFocus();
    return false;
}

void TQAlertsVerify::RetrieveAlerts()
{
    if (!AskToConnectToInternet(this))
        return;
    const QString pic = edtPIC_->text();
    alerts::AlertResponse response;
    try {
        // The guard lives only inside the try block, so the frame buttons are restored before any
        // dialog below, even when the call throws.
        TFrameButtonsGuard buttons(FrameWnd);
        QString errorMessage;
        auto service = GetAlertsProxyOuterSoap(false, AlertsEndpoint());
        response = service->DoAlertAction(BuildRetrieveRequest(pic, RequestProgramFile()), errorMessage);
    } catch (const std::exception &e) {
        // A thrown failure is reported with its code from the error table and does not touch
        // TAlertsData.
        if (MessageDlg(FailureText("download", ExceptionDetail(e)), mtError, Btn(mbOK) | Btn(mbCancel), 0) == mrCancel)
            ShowPage(324);
        return;
    }
    if (response.InformationContinue && !response.InformationContinue->isEmpty())
        MessageDlg(*response.InformationContinue, mtWarning, mbOKOnly, 0);
    if (response.ESID && !response.ESID->isEmpty())
        SetServerSessionId(*response.ESID);
    // The code, message and first message code are read out before the response is moved into
    // TAlertsData, since only the kept copy is used afterwards. The response is kept whatever the
    // outcome.
    const int code = response.ErrorCode;
    const QString errorMessage = response.ErrorMessage.value_or(QString());
    QString description;
    const QString messageCode = response.RetrieveResponseData
                                    ? FirstMessageCode(response.RetrieveResponseData->ProcessMessages, &description)
                                    : QString();
    TAlertsData::Instance().SetResponse(std::move(response));
    QString detail;
    if (code == 0) {
        // Only these three message codes count as a successful retrieval. On success the password
        // is kept in 1482 for the update request, and the view page opens.
        if (messageCode == QLatin1String("APS004") || messageCode == QLatin1String("APS005") ||
            messageCode == QLatin1String("APE003")) {
            SetFieldStr(1482, pic);
            ShowPage(393);
            return;
        }
        // A zero error code with any other message code, or with none, still ends in the retry
        // dialog.
        detail = messageCode.isEmpty() ? QStringLiteral("1030: Unknown Exception") : messageCode + QStringLiteral(": ") + description;
    } else if (code == 3052) {
        // Error 3052 sets field 2370, as the New password button does, before going to page 320.
        SetFieldChecked(2370);
        ShowPage(320);
        return;
    } else if (code == 5041) {
        // Error 5041 shows the server's own text and leaves the user on this page, with no retry
        // dialog.
        MessageDlg(errorMessage, mtWarning, mbOKOnly, 0);
        return;
    } else {
        detail = QString::number(code) + QStringLiteral(": ") + errorMessage;
    }
    if (MessageDlg(FailureText("download", detail), mtError, Btn(mbOK) | Btn(mbCancel), 0) == mrCancel)
        ShowPage(324);
}

// ---- 393 ---------------------------------------------------------------------------------

TQAlertsView::TQAlertsView(QWidget *parent) : TAlertsPage(parent, QStringLiteral("TQAlertsView"))
{
    ShowNextButton = true;
    Declare({decl::TextLbl("SectionATextLbl", {10, 10, 600, 20}, "Your current subscription status is shown below.")
                 .As(tlkDirection),
             decl::Edit("subscriptionStatus", {10, 35, 600, 21}, 0),
             decl::TextLbl("SectionBTextLbl", {10, 70, 600, 60},
                           "You can subscribe to either the email or SMS alerts service to receive notification when "
                           "new or \nupdated information is available to pre-fill your Dulo return.\n"
                           "\n"
                           "You can also update your subscription details or unsubscribe from this service.")
                 .As(tlkAttention),
             decl::Radio("noChangeRadio", {10, 140, 600, 20},
                         "I don't want to subscribe to alerts or change my current alerts subscription details."),
             decl::Radio("emailRadio", {10, 170, 600, 20}, "I want email alerts to be sent to this email address"),
             decl::Edit("emailEditBox", {30, 195, 300, 21}, 0)
                 .Chars("A..Z,a..z,0..9,!,#,$,%,*,/,?,|,^,{,},`,~,&,',+,-,=,@,.,_"),
             decl::Radio("smsRadio", {10, 225, 600, 20}, "I want SMS alerts to be sent to this phone number"),
             decl::Edit("smsEditBox", {30, 250, 150, 21}, 0, ntPhone).Chars("0..9").Max(16),
             decl::Radio("unsubscribeRadio", {10, 280, 600, 20}, "I want to unsubscribe from the alerts service.")});
    noChange_ = Find<QRadioButton>(QStringLiteral("noChangeRadio"));
    email_ = Find<QRadioButton>(QStringLiteral("emailRadio"));
    sms_ = Find<QRadioButton>(QStringLiteral("smsRadio"));
    unsubscribe_ = Find<QRadioButton>(QStringLiteral("unsubscribeRadio"));
    emailEdit_ = Find<TTaxEdit>(QStringLiteral("emailEditBox"));
    smsEdit_ = Find<TTaxEdit>(QStringLiteral("smsEditBox"));
    status_ = Find<TTaxEdit>(QStringLiteral("subscriptionStatus"));
    // The status box is display-only. The two entry boxes start disabled and grey until their
    // radio button is chosen, and this page watches their focus through eventFilter.
    status_->setReadOnly(true);
    status_->SetColor(Qt::lightGray);
    for (TTaxEdit *e : {emailEdit_, smsEdit_}) {
        e->SetValidate(false);
        e->setEnabled(false);
        e->SetColor(Qt::lightGray);
        e->installEventFilter(this);
    }
    for (QRadioButton *r : {noChange_, email_, sms_, unsubscribe_})
        connect(r, &QRadioButton::clicked, this, [this] { RadioClick(); });
    const TAlertsData &data = TAlertsData::Instance();
    const alerts::AlertResponse *kept = data.Response();
    // The undeliverable warning is given in the constructor, not in showEvent.
    if (data.IsSubscribed() && kept->RetrieveResponseData->IsUndeliverable.value_or(false))
        MessageDlg(QStringLiteral("The subscription details you previously provided are invalid. If you wish to use "
                                  "this service, please ensure that the details you enter are correct."),
                   mtWarning, mbOKOnly, 0);
}

void TQAlertsView::showEvent(QShowEvent *event)
{
    TAlertsPage::showEvent(event);
    const TAlertsData &data = TAlertsData::Instance();
    if (data.IsSubscribed()) {
        status_->setText((data.KeptDeliveryIsEmail() ? QStringLiteral("You are subscribed for email alerts to ")
                                                     : QStringLiteral("You are subscribed for SMS alerts to ")) +
                         data.KeptDeliveryValue());
    } else {
        status_->setText(QStringLiteral("Not subscribed"));
        // With no subscription there is nothing to remove, so Unsubscribe is disabled.
        unsubscribe_->setEnabled(false);
    }
    if (FrameWnd)
        FrameWnd->SetScrollStep(true);
}

void TQAlertsView::RadioClick()
{
    // Only the box that belongs to the checked radio button is enabled. The other box is greyed
    // and emptied, and choosing No change or Unsubscribe empties both.
    const std::pair<QRadioButton *, TTaxEdit *> boxes[] = {{email_, emailEdit_}, {sms_, smsEdit_}};
    for (const auto &[radio, edit] : boxes) {
        const bool on = radio->isChecked();
        edit->setEnabled(on);
        edit->SetColor(on ? palette().color(QPalette::Base) : QColor(Qt::lightGray));
        if (!on)
            edit->clear();
    }
}

bool TQAlertsView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == emailEdit_ || watched == smsEdit_)) {
        QWidget *next = QApplication::focusWidget();
        // Leaving the email box for No change, SMS or Unsubscribe skips the check so the user can
        // switch action. An empty address is also not checked here. The phone check has no such
        // exceptions and runs on every focus loss.
        if (watched == emailEdit_ && next != noChange_ && next != sms_ && next != unsubscribe_ &&
            !emailEdit_->text().isEmpty() && !AlertsEmailValid(emailEdit_->text())) {
            MessageDlg(QStringLiteral("Please enter a valid email address in the form: name@example.com.au"),
                       mtError, mbOKOnly, 0);
            emailEdit_->setFocus();
        } else if (watched == smsEdit_ && !AlertsPhoneValid(smsEdit_->text())) {
            MessageDlg(QStringLiteral("Phone number is invalid. Please check entry."), mtError, mbOKOnly, 0);
            smsEdit_->setFocus();
        }
    }
    // The event is always passed on, even after a failed check.
    return TAlertsPage::eventFilter(watched, event);
}

bool TQAlertsView::CheckEntries()
{
    // The checks run in order: an action must be chosen, the chosen box must not be empty, and a
    // subscriber's new value must differ from the one kept. The first check that fails stops the
    // rest.
    if (!noChange_->isChecked() && !email_->isChecked() && !sms_->isChecked() && !unsubscribe_->isChecked()) {
        MessageDlg(QStringLiteral("Please select an action from the above list."), mtError, mbOKOnly, 0);
        return false;
    }
    if (email_->isChecked() && emailEdit_->text().isEmpty()) {
        MessageDlg(QStringLiteral("You have not entered an email address. Enter an email address or choose another "
                                  "action."),
                   mtError, mbOKOnly, 0);
        emailEdit_->setFocus();
        return false;
    }
    if (sms_->isChecked() && smsEdit_->text().isEmpty()) {
        MessageDlg(QStringLiteral("You have not entered an SMS phone number. Enter an SMS phone number or choose "
                                  "another action."),
                   mtError, mbOKOnly, 0);
        smsEdit_->setFocus();
        return false;
    }
    const TAlertsData &data = TAlertsData::Instance();
    if (data.IsSubscribed()) {
        TTaxEdit *same = nullptr;
        QString message;
        if (email_->isChecked() && emailEdit_->text() == data.KeptDeliveryValue()) {
            same = emailEdit_;
            message = QStringLiteral("The email address entered is the same email address stored against your "
                                     "subscription. Please enter a different email address or choose another action.");
        } else if (sms_->isChecked() && smsEdit_->text() == data.KeptDeliveryValue()) {
            same = smsEdit_;
            message = QStringLiteral("The SMS phone number entered is the same SMS phone number stored against your "
                                     "subscription. Please enter a different SMS phone number or choose another "
                                     "action.");
        }
        if (same) {
            MessageDlg(message, mtError, mbOKOnly, 0);
            // The repeated value is cleared so the user has to enter a new one.
            same->clear();
            same->setFocus();
            return false;
        }
    }
    return true;
}

void TQAlertsView::Answer(QObject *sender)
{
    // Only Next acts here, and only after the entries pass CheckEntries.
    if (!IsNext(sender) || !CheckEntries())
        return;
    // No change leaves without contacting the server.
    if (noChange_->isChecked()) {
        ShowPage(324);
        return;
    }
    RunRestoringCursor([this](QWidget *) { SendAlertRequest(); }, this);
}

void TQAlertsView::SendAlertRequest()
{
    if (!AskToConnectToInternet(this))
        return;
    // Unsubscribe always sends Delete. Otherwise an existing subscription sends Update and no
    // subscription sends Add. The value sent comes from the SMS box whenever Email is not chosen.
    const alerts::Action action = unsubscribe_->isChecked() ? alerts::Action::Delete
                                  : TAlertsData::Instance().IsSubscribed() ? alerts::Action::Update
                                                                           : alerts::Action::Add;
    const bool byEmail = email_->isChecked();
    alerts::AlertResponse response;
    try {
        TFrameButtonsGuard buttons(FrameWnd);
        QString errorMessage;
        auto service = GetAlertsProxyOuterSoap(false, AlertsEndpoint());
        response = service->DoAlertAction(
            BuildAlertRequest(action, byEmail, byEmail ? emailEdit_->text() : smsEdit_->text(), GetFieldStr(1482),
                              RequestProgramFile()),
            errorMessage);
    } catch (const std::exception &e) {
        if (MessageDlg(FailureText("update", ExceptionDetail(e)), mtError, Btn(mbOK) | Btn(mbCancel), 0) == mrCancel)
            ShowPage(324);
        return;
    }
    if (response.InformationContinue && !response.InformationContinue->isEmpty())
        MessageDlg(*response.InformationContinue, mtWarning, mbOKOnly, 0);
    if (response.ESID && !response.ESID->isEmpty())
        SetServerSessionId(*response.ESID);
    QString description, messageCode;
    // Update results are read from UpdateResponseData, and Add or Delete results from
    // AddDeleteResponseData. Missing data leaves the code empty, which leads to the 1030 text
    // below.
    if (action == alerts::Action::Update && response.UpdateResponseData)
        messageCode = FirstMessageCode(response.UpdateResponseData->ProcessMessages, &description);
    else if (action != alerts::Action::Update && response.AddDeleteResponseData)
        messageCode = FirstMessageCode(response.AddDeleteResponseData->ProcessMessages, &description);
    QString detail;
    if (response.ErrorCode == 0) {
        // APS001 to APS003 mean success and lead to page 394. APE020 leads to the "already
        // modified" page, 395.
        if (messageCode == QLatin1String("APS001") || messageCode == QLatin1String("APS002") ||
            messageCode == QLatin1String("APS003")) {
            ShowPage(394);
            return;
        }
        if (messageCode == QLatin1String("APE020")) {
            ShowPage(395);
            return;
        }
        detail = messageCode.isEmpty() ? QStringLiteral("1030: Unknown Exception") : messageCode + QStringLiteral(": ") + description;
    } else if (response.ErrorCode == 3052) {
        ShowPage(320);
        return;
    } else if (response.ErrorCode == 5041) {
        MessageDlg(response.ErrorMessage.value_or(QString()), mtWarning, mbOKOnly, 0);
        return;
    } else {
        detail = QString::number(response.ErrorCode) + QStringLiteral(": ") + response.ErrorMessage.value_or(QString());
    }
    if (MessageDlg(FailureText("update", detail), mtError, Btn(mbOK) | Btn(mbCancel), 0) == mrCancel)
        ShowPage(324);
}

// ---- 394, 395 ---------------------------------------------------------------------------

TQAlertsUpdated::TQAlertsUpdated(QWidget *parent) : TAlertsPage(parent, QStringLiteral("TQAlertsUpdated"))
{
    ShowNextButton = true;
    Declare({decl::TextLbl("SectionATextLbl", {10, 10, 600, 60},
                           "Your subscription details have been successfully updated.\n"
                           "\n"
                           "Your current subscription status is shown below."),
             decl::TextLbl("subscriptionDetails", {10, 80, 600, 20}, QString())});
}

void TQAlertsUpdated::showEvent(QShowEvent *event)
{
    TAlertsPage::showEvent(event);
    const TAlertsData &data = TAlertsData::Instance();
    QString text;
    // The text comes from TAlertsData in three cases: not subscribed, subscribed by email, or
    // subscribed by SMS.
    if (!data.Subscribed())
        text = QStringLiteral("You are not subscribed for email or SMS alerts.");
    else if (data.EmailChosen())
        text = QStringLiteral("You are subscribed for email alerts to ") + data.EmailAddress();
    else
        text = QStringLiteral("You are subscribed for SMS alerts to ") + data.PhoneNumber();
    Find<TTextLbl>(QStringLiteral("subscriptionDetails"))->SetText(QStringList{text});
}

void TQAlertsUpdated::Answer(QObject *sender)
{
    // Any other button does nothing.
    if (IsNext(sender))
        ShowPage(324);
}

TQAlertsFailure::TQAlertsFailure(QWidget *parent) : TAlertsPage(parent, QStringLiteral("TQAlertsFailure"))
{
    ShowYesButton = true;
    ShowNoButton = true;
    Declare({decl::TextLbl("SectionATextLbl", {10, 10, 600, 80},
                           "Your subscription update was unsuccessful.\n"
                           "\n"
                           "The alert cannot be updated because it has already been modified via other means.\n"
                           "\n"
                           "<T1>Do you wish to try again?")});
}

void TQAlertsFailure::Answer(QObject *sender)
{
    if (!FrameWnd)
        return;
    // Yes starts over at the password check, and No leaves for page 324.
    if (sender == FrameWnd->BtnYes)
        ShowPage(392);
    else if (sender == FrameWnd->BtnNo)
        ShowPage(324);
}

void RegisterAlertsScreens()
{
    // Each page is registered under the same name its constructor gives it as its object name.
    RegisterScreen<TQCantUseAlerts>(QStringLiteral("TQCantUseAlerts"));
    RegisterScreen<TQDescribeAlerts>(QStringLiteral("TQDescribeAlerts"));
    RegisterScreen<TQAlertsVerify>(QStringLiteral("TQAlertsVerify"));
    RegisterScreen<TQAlertsView>(QStringLiteral("TQAlertsView"));
    RegisterScreen<TQAlertsUpdated>(QStringLiteral("TQAlertsUpdated"));
    RegisterScreen<TQAlertsFailure>(QStringLiteral("TQAlertsFailure"));
}

}  // namespace dulo
