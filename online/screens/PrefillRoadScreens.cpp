/*
 * Screens of the pre-fill road: the offer (310), identity verification (311), the lock-out (312),
 * the number-not-found and alternatives pages (315, 316), the issued password (317), a previous
 * verification (318), password entry (319), the service's refusals (320, 321) and correcting the
 * tax file number or date of birth (325). TPrefillRoadPage gives every page the same show-time
 * wiring. Answer or NextClick handlers route by page number through MoveTo. StayOnNext, working
 * with the shared ValidateCallback, keeps the current screen when a check fails. Verification runs
 * a TDuloVerify request and picks the next page from its status. RegisterPrefillRoadScreens makes
 * all these pages, and the two from MedicareDownload.h, known to the screen registry by class
 * name.
 */
#include "online/screens/PrefillRoadScreens.h"

#include "framework/ControlRoutines.h"
#include "framework/GridRules.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "online/DuloVerify.h"
#include "online/screens/MedicareDownload.h"
#include "online/screens/ScreenPrint.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "program/ScreenRegistry.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ErrorCodes.h"
#include "store/FieldRoutines.h"
#include "store/LodgmentRoutines.h"
#include "store/PersonDetails.h"
#include "store/ProgramState.h"
#include "store/ScreenConfig.h"
#include "store/VariableManager.h"

#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>

namespace dulo {

namespace {

// Pages set different wording in this variable before a download, so the latest page shown decides
// the text that @DownloadReportName holds.
void SetDownloadReportName(const QString &text)
{
    TVariableManager::SetVariable(QStringLiteral("@DownloadReportName"), text);
}

// Shows the text of the field a label's value tag names.
void FieldTags(TTextLbl *label)
{
    // Every value tag is answered with the text of the field whose number it carries, so <V1>
    // shows field 1's text.
    label->OnScreenTag = [](TTextLbl *, int id, QString &tag) { tag = GetFieldText(id); };
}

// Only ASCII hexadecimal digits in either case pass; 'g' or a space is rejected. The password key
// filter on page 319 relies on this.
bool IsHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

}  // namespace

// ---- the shared page shape ----------------------------------------------------------

TPrefillRoadPage::TPrefillRoadPage(QWidget *parent, const QString &name, const QString &caption, int helpContext,
                                   bool recorded)
    : TChildForm(parent), recorded_(recorded)
{
    // The recorded flag decides in showEvent whether the frame adds this page to the interview
    // history.
    setObjectName(name);
    setWindowTitle(caption);
    HelpContext = helpContext;
    ShowCloseButton = true;
}

// The guard below makes this set-up run only on an instance's first show. FormShow therefore runs
// once per instance, after both handlers are installed, so a subclass's FormShow can replace them
// (page 318 clears AnswerHandler).
void TPrefillRoadPage::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    if (FrameWnd) {
        FrameWnd->BtnIntHelp->hide();
        // Pages built with recorded false switch history off for their visit. Recorded pages leave
        // the frame's setting as it is.
        if (!recorded_)
            FrameWnd->AddToHistory = false;
    }
    AnswerHandler = [this](QObject *sender) { Answer(sender); };
    // stay_ is consumed by exactly one validation. When StayOnNext set it, leaving is refused once
    // and the flag is cleared; otherwise the normal leave check runs.
    ValidateCallback = [this](QObject *, TCloseAction &) {
        if (stay_) {
            stay_ = false;
            LeaveAllowed = false;
            return;
        }
        CheckLeave();
    };
    FormShow();
}

void TPrefillRoadPage::MoveTo(int page, QObject *sender)
{
    // The page number splits into hundreds and remainder, so 319 becomes {3, 19}. The position is
    // always set, but the show-screen message is posted only for senders other than the frame's
    // Next button (Yes, No, a page button or nullptr).
    InterviewPosition = {page / 100, page % 100};
    CurrentPage = page;
    if (!IsNext(sender))
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

void TPrefillRoadPage::StayOnNext()
{
    // Any other position makes the frame run the leave check, which refuses
    // and keeps the shown screen with what the user typed.
    stay_ = true;
    // With 311 shown, the position becomes {3, 12}, and CurrentPage takes that position's
    // pageIndex().
    InterviewPosition = {ShownPageIndex / 100, ShownPageIndex % 100 + 1};
    CurrentPage = InterviewPosition.pageIndex();
}

// All three tests are false when there is no frame, so handlers that check them do nothing then.
bool TPrefillRoadPage::IsNext(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnNext; }
bool TPrefillRoadPage::IsYes(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnYes; }
bool TPrefillRoadPage::IsNo(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnNo; }

QPushButton *TPrefillRoadPage::AddButton(const QString &name, const QRect &bounds, const QString &caption,
                                         std::function<void()> onClick)
{
    // The button is declared, then looked up by name, and its click runs the moved-in callback.
    // The button is returned so the caller can adjust it further.
    Declare({decl::Button(name, bounds, caption)});
    auto *button = Find<QPushButton>(name);
    connect(button, &QPushButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
    return button;
}

// ---- 310: the offer ------------------------------------------------------------------

THICAutoScrA::THICAutoScrA(QWidget *parent)
    : TPrefillRoadPage(parent, QStringLiteral("THICAutoScrA"), QStringLiteral("Pre-filling"), 582, true)
{
    ShowYesButton = true;
    ShowNoButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 300},
                           "<s3><T1>Pre-filling your tax return<.>\n"
                           "The Quarbel can send you details it already holds about your income for the year: "
                           "payment summaries, government payments, interest, dividends, managed fund "
                           "distributions, your Medicare and private health insurance statements and more. "
                           "The details are placed into your interview for you to check.\n"
                           "You need an internet connection, and you will be asked to verify your identity.\n"
                           "<T1>Do you want to pre-fill your tax return?<.>")});
}

void THICAutoScrA::FormShow()
{
    // Field 2331 is read and then cleared here, so it affects only this instance's handling of No.
    // The cleared field does not leak into later pages.
    fromPrefillButton_ = FieldChecked(2331);
    SetFieldUnchecked(2331);
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(3);
    if (FrameWnd)
        FrameWnd->AttnBoxPanel->hide();
}

void THICAutoScrA::AnswerPrefill(QObject *sender)
{
    // Only Yes or No act. Any other sender leaves the fields and the position untouched.
    if (!IsYes(sender) && !IsNo(sender))
        return;
    ClearLodgmentGlobals();
    ClearField1482();
    // Field 2366 steps from empty to "Y" and from "Y" to "N". Any other value stays as it is.
    const QString offered = GetFieldStr(2366);
    if (offered.isEmpty())
        SetFieldStr(2366, QStringLiteral("Y"));
    else if (offered == QLatin1String("Y"))
        SetFieldStr(2366, QStringLiteral("N"));

    int page = 311;
    // Yes goes to 326 when the pre-fill source flag is set, else to 318 when field 1481 holds
    // text, else to verification (311).
    if (IsYes(sender)) {
        // No tries, in order: return to the page the Pre-fill button came from, then 360 when
        // PrefillFlag(4) is set, then 350 when the rollover question was answered, else 11. The
        // history test removes the last entry before reading: [11, 42, 310] becomes [11, 42],
        // giving 42. A one-entry history is emptied and the later branches decide.
        if (PrefillFlag(kSourcePrefill))
            page = 326;
        else if (!GetFieldText(1481).isEmpty())
            page = 318;
    } else if (fromPrefillButton_ && !InterviewHistory.isEmpty() &&
               (InterviewHistory.removeLast(), !InterviewHistory.isEmpty())) {
        // Back to the page the Pre-fill button was pressed on.
        page = InterviewHistory.last();
    } else if (PrefillFlag(4)) {
        page = 360;
    } else if (RolloverGrentleAnswered()) {
        page = 350;
    } else {
        page = 11;
    }
    MoveTo(page, sender);
}

// ---- 311: verification ----------------------------------------------------------------

THICAutoScrB::THICAutoScrB(QWidget *parent)
    : TPrefillRoadPage(parent, QStringLiteral("THICAutoScrB"), QStringLiteral("Verification"), 616, false)
{
    ShowNextButton = true;
    ShowPrevButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 260},
                           "<s3><T1>Verifying your identity<.>\n"
                           "Before your data can be downloaded the Quarbel verifies your identity over the "
                           "internet and issues you with a password. You will need your tax file number and, "
                           "if you have lodged before, a notice of assessment from any of the previous five "
                           "years.\n"
                           "Click Next to connect and check your tax file number."),
             FittedTextLbl("lblProgress", {10, 280, 600, 60},
                           "Connecting to the internet and verifying your tax file number. This may take a few "
                           "minutes.")});
}

void THICAutoScrB::FormShow()
{
    // The progress label shows only while a request runs. Field 2155 is reset to "False" here, and
    // page 319 reads it to decide whether a stored password may be retyped.
    Find<TTextLbl>(QStringLiteral("lblProgress"))->hide();
    SetFieldStr(2155, QStringLiteral("False"));
    SetDownloadReportName(QStringLiteral("pre-population data"));
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(3);
}

void THICAutoScrB::Answer(QObject *sender)
{
    if (!IsNext(sender))
        return;
    // When VerifyTFN succeeds it has already chosen the next page with MoveTo. Only a false result
    // needs StayOnNext to keep this screen.
    if (!RunRestoringCursorResult([this](QWidget *) { return VerifyTFN(); }, this))
        StayOnNext();
}

bool THICAutoScrB::VerifyTFN()
{
    // A refusal to connect returns false, so the caller keeps the user on this page.
    if (!AskToConnectToInternet(this))
        return false;
    auto *progress = Find<TTextLbl>(QStringLiteral("lblProgress"));
    // The repaint draws the label at once, before the request below runs.
    progress->show();
    progress->repaint();
    int status = 0;
    bool firstTime = false;
    int passwords = 0;
    QString message;
    {
        // The guard and the request live only inside this block. Every result needed afterwards is
        // copied out before the block ends.
        TFrameButtonsGuard buttons(FrameWnd);
        TDuloVerify request;
        PrepareCommunicator(request);
        request.CheckTFN(GetTFNWithoutSpaces(), QStringLiteral("2008"),
                         ApplicationCodeOf(QFileInfo(RequestProgramFile()).fileName()));
        // Server text is shown first. If ShowServerMessage returns false, no status is acted on
        // and the page stays.
        if (!request.ServerText.trimmed().isEmpty() && !ShowServerMessage(request.ServerText))
            return false;
        status = request.Status;
        firstTime = request.FirstTimeLodger;
        passwords = request.PasswordsIssued;
        message = request.Message;
    }
    // Status 0 sends a user with five or more passwords to the lock-out (312). Otherwise field
    // 1484 records "Y" for a first-time lodger (313) or "N" (314); page 317 reads it to build the
    // name. Passing BtnNext as sender means MoveTo posts no show-screen message.
    switch (status) {
    case 0:
        progress->hide();
        if (passwords >= 5) {
            MoveTo(312, FrameWnd ? FrameWnd->BtnNext : nullptr);
        } else if (firstTime) {
            SetFieldStr(1484, QStringLiteral("Y"));
            MoveTo(313, FrameWnd ? FrameWnd->BtnNext : nullptr);
        } else {
            SetFieldStr(1484, QStringLiteral("N"));
            MoveTo(314, FrameWnd ? FrameWnd->BtnNext : nullptr);
        }
        return true;
    // Status 2081 leads to the number-not-on-database page 315, and 3067 leads to page 52.
    case 2081:
        MoveTo(315, FrameWnd ? FrameWnd->BtnNext : nullptr);
        return true;
    case 3067:
        MoveTo(52, FrameWnd ? FrameWnd->BtnNext : nullptr);
        return true;
    // Every other status shows the server error and returns false. The progress label is not
    // hidden on this path.
    default: {
        QString line;
        ShowServerError(status, message, true, line);
        return false;
    }
    }
}

// ---- 312: lock-out ------------------------------------------------------------------

THICAutoScrC::THICAutoScrC(QWidget *parent)
    : TPrefillRoadPage(parent, QStringLiteral("THICAutoScrC"), QStringLiteral("Security lock out"), 0, false)
{
    ShowNextButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 200},
                           "<s1><T1>You have already been issued with at least five passwords.<.>\n"
                           "For your security you are locked out of obtaining more passwords, so the "
                           "pre-filling services cannot be used now.\n"
                           "Click Next to try to access the pre-filling services again.")});
}

void THICAutoScrC::FormShow()
{
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(1);
    SetDownloadReportName(QStringLiteral("pre-population data"));
}

void THICAutoScrC::Answer(QObject *sender)
{
    // Next sends the user back to verification to try again; the lock-out page itself has no other
    // exit.
    if (IsNext(sender))
        MoveTo(311, sender);
}

// ---- 315: number not on the database ----------------------------------------------

THICLodgeScrF::THICLodgeScrF(QWidget *parent)
    : TPrefillRoadPage(parent, QStringLiteral("THICLodgeScrF"), QStringLiteral("Tax file number not on database"), 0,
                       false)
{
    ShowYesButton = true;
    ShowNoButton = true;
    Declare({FittedTextLbl("TextLbl2", {10, 10, 600, 220},
                           "<s1><T1>Is the tax file number shown below your correct tax file number?<.>\n"
                           "Your tax file number was not found on the Quarbel's database, so you cannot lodge "
                           "online nor use pre-filling with <V999>.\n"
                           "Tax file number: <V1>\n"
                           "Click Yes to see other options, or No to enter your tax file number again.")});
    // Tag 999 is answered with the fixed word "Dulo" shown in the text; every other tag shows its
    // field.
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        tag = id == 999 ? QStringLiteral("Dulo") : GetFieldText(id);
    };
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->SetCurrentSection(1);
}

void THICLodgeScrF::Answer(QObject *sender)
{
    // Yes leads to the alternatives page 316, and No to the correction page 325.
    if (IsYes(sender))
        MoveTo(316, sender);
    else if (IsNo(sender))
        MoveTo(325, sender);
}

// ---- 316: other options ----------------------------------------------------------------

THICAutoScrG::THICAutoScrG(QWidget *parent)
    : TPrefillRoadPage(parent, QStringLiteral("THICAutoScrG"), QStringLiteral("Alternative lodgment options"), 0,
                       false)
{
    ShowNextButton = true;
    ShowPrevButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 220},
                           "<s3><T1>You are not eligible to lodge online.<.>\n"
                           "Print your tax return when you have finished it, sign the declaration and post it "
                           "to the Quarbel.\n"
                           "Click Next to continue by entering your details yourself.")});
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(3);
}

void THICAutoScrG::Answer(QObject *sender)
{
    // This mirrors the end of the offer page's No route: 350 when the rollover question was
    // answered, else 11.
    if (IsNext(sender))
        MoveTo(RolloverGrentleAnswered() ? 350 : 11, sender);
}

// ---- 317: the password issued ---------------------------------------------------------

THICLodgeScrH::THICLodgeScrH(QWidget *parent)
    : TPrefillRoadPage(parent, QStringLiteral("THICLodgeScrH"), QStringLiteral("Your password"), 0, false)
{
    ShowNextButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                           "Your identity has been verified and a password has been issued to you."),
             FittedTextLbl("TextLbl2", {10, 80, 600, 200},
                           "<s3><T1>Keep your password in a safe place.<.> You need it to lodge online and to "
                           "pre-fill your return.\n"
                           "Password: <T1><V1482><.>\n"
                           "Name: <V1472>\n"
                           "Date of birth: <V1474>")
                 .As(tlkAttention)});
    auto *label = Find<TTextLbl>(QStringLiteral("TextLbl2"));
    // When field 1484 is "Y", the name tag joins fields 1472, 1473 and 1471, trimmed, skipping
    // blank ones: "Ann", "" and "Lee" give "Ann Lee". Any other tag, or a lodger who is not
    // first-time, shows the field's own text.
    label->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        if (id == 1472 && GetFieldStr(1484) == QLatin1String("Y")) {
            // A first-time lodger: given, other and family name.
            QStringList parts;
            for (int field : {1472, 1473, 1471})
                if (!GetFieldText(field).trimmed().isEmpty())
                    parts << GetFieldText(field).trimmed();
            tag = parts.join(QLatin1Char(' '));
        } else {
            tag = GetFieldText(id);
        }
    };
    label->SetCurrentSection(3);
    AddButton(QStringLiteral("btnPrint"), {10, 300, 90, 25}, QStringLiteral("&Print"), [this] { btnPrintClick(); });
}

void THICLodgeScrH::FormShow()
{
    // Scroll stepping is switched on while this page shows. Answer switches it off again, but only
    // when Next was the sender.
    SetFrameButtons(FrameWnd, true, true, true);
    SetDownloadReportName(QStringLiteral("to have your available data pre-filled into your interview."));
    if (FrameWnd)
        FrameWnd->SetScrollStep(true);
}

void THICLodgeScrH::btnPrintClick() { PrintScreenOnOnePage(this); }

void THICLodgeScrH::Answer(QObject *sender)
{
    if (!IsNext(sender))
        return;
    // Field 2370 sends Next to 392 and is cleared, so the detour happens once; otherwise Next
    // continues to password entry (319).
    if (FieldChecked(2370)) {
        SetFieldUnchecked(2370);
        MoveTo(392, sender);
    } else {
        MoveTo(319, sender);
    }
    if (FrameWnd)
        FrameWnd->SetScrollStep(false);
}

// ---- 318: a previous verification ------------------------------------------------------

THICAutoScrI::THICAutoScrI(QWidget *parent)
    : TPrefillRoadPage(parent, QStringLiteral("THICAutoScrI"), QStringLiteral("Previous verification detected"), 0,
                       false)
{
    ShowNextButton = true;
    ShowPrevButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 200},
                           "<s1><T1>You have verified your identity before.<.>\n"
                           "You hold the password issued to you then. Click Next to connect and download your "
                           "data, or Prev to stop.")});
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(1);
}

void THICAutoScrI::FormShow()
{
    // Next goes on to the password page (319) as any screen does.
    AnswerHandler = nullptr;
    SetDownloadReportName(QStringLiteral("available pre-population data"));
}

// ---- 319: the password ---------------------------------------------------------------------

THICAutoScrJ::THICAutoScrJ(QWidget *parent)
    : TPrefillRoadPage(parent, QStringLiteral("THICAutoScrJ"), QStringLiteral("Your password"), 0, true)
{
    ShowNextButton = true;
    ShowPrevButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 120},
                           "<s5><T1>Pre-filling service<.>\n"
                           "Enter the password the Quarbel issued to you when you verified your identity. Your "
                           "data is then downloaded for <V1472> <V9999>, tax file number <V1>, born <V9997>."),
             FittedTextLbl("TextLbl2", {10, 140, 600, 80},
                           "<s3>If you have lost your password, click New password to verify your identity "
                           "again; a new password will be issued to you."),
             decl::Label("lblPIC", {10, 235, 150, 17}, "Password"),
             decl::Label("lblRefNo", {10, 265, 150, 17}, "Reference number"),
             decl::TextLbl("lblAttention", {10, 295, 600, 40}, "Keep your password in a safe place.")
                 .As(tlkAttention)});
    // The validator keeps pasted text hexadecimal, textEdited upper-cases typed text while keeping
    // the cursor where it was, and the event filter decides single keys.
    edtPIC_ = new QLineEdit(this);
    edtPIC_->setObjectName(QStringLiteral("edtPIC"));
    edtPIC_->setGeometry(170, 233, 240, 21);
    // Pasted text too holds hexadecimal digits only.
    edtPIC_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]*")), edtPIC_));
    edtPIC_->installEventFilter(this);
    connect(edtPIC_, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper()) {
            const int at = edtPIC_->cursorPosition();
            edtPIC_->setText(text.toUpper());
            edtPIC_->setCursorPosition(at);
        }
    });
    auto *edtRefNo = new QLineEdit(this);
    edtRefNo->setObjectName(QStringLiteral("edtRefNo"));
    edtRefNo->setGeometry(170, 263, 240, 21);
    auto *info = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    // 9997 shows field 1474 and 9998 shows field 2169. 9999 shows field 1471, or field 7 when 1471
    // is empty. Other tags show their own field.
    info->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        switch (id) {
        case 9998: tag = GetFieldStr(2169); break;
        case 9997: tag = GetFieldText(1474); break;
        case 9999: tag = GetFieldText(1471).isEmpty() ? GetFieldText(7) : GetFieldText(1471); break;
        default: tag = GetFieldText(id); break;
        }
    };
    info->SetCurrentSection(5);
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->SetCurrentSection(3);
    edtRefNo->hide();
    Find<QLabel>(QStringLiteral("lblRefNo"))->hide();
    Find<TTextLbl>(QStringLiteral("lblAttention"))->hide();
    // Clearing ValidateCallback lets the page be left without its checks. The nullptr sender makes
    // MoveTo post the show-screen message for verification (311).
    AddButton(QStringLiteral("btnNewPassword"), {430, 231, 120, 25}, QStringLiteral("N&ew password"), [] {
        ValidateCallback = nullptr;
        MoveTo(311, nullptr);
    });
}

void THICAutoScrJ::FormShow()
{
    SetFrameButtons(FrameWnd, true, true, true);
    // History is switched on here for this page.
    if (FrameWnd)
        FrameWnd->AddToHistory = true;
    edtPIC_->setText(GetFieldStr(1482).toUpper());
    // A stored password is shown upper-cased. It is read-only when one exists, unless field 2155
    // is "True"; page 311 sets it to "False".
    edtPIC_->setReadOnly(GetFieldStr(2155) != QLatin1String("True") && !GetFieldStr(1482).isEmpty());
}

bool THICAutoScrJ::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtPIC_ && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Backspace and keys without text, such as arrows, keep their normal handling.
        if (key->key() == Qt::Key_Backspace || text.isEmpty())
            return TPrefillRoadPage::eventFilter(watched, event);
        // A single hex digit is inserted upper-cased by hand and the key is consumed, so a
        // read-only box accepts nothing.
        if (text.size() == 1 && IsHexDigit(text.at(0))) {
            if (!edtPIC_->isReadOnly())
                edtPIC_->insert(text.toUpper());
            return true;
        }
        return true;   // any other key is swallowed
    }
    return TPrefillRoadPage::eventFilter(watched, event);
}

bool THICAutoScrJ::PasswordInvalid()
{
    const QString entry = edtPIC_->text().trimmed();
    // Returns true when the password is unusable. Sixteen or more characters after trimming pass,
    // so fifteen do not. An empty entry gets its own message, and focus returns to the box.
    if (entry.size() >= 16)
        return false;
    MessageDlg(entry.isEmpty() ? QStringLiteral("You have not entered your password. Enter it before proceeding.")
                               : QStringLiteral("The password you entered is invalid. Re-enter it."),
               mtError, mbOKOnly, 0);
    edtPIC_->setFocus();
    return true;
}

void THICAutoScrJ::NextClick(QObject *sender)
{
    if (!IsNext(sender))
        return;
    // A short or empty password keeps this screen, and field 1482 keeps its old value.
    if (PasswordInvalid()) {
        StayOnNext();
        return;
    }
    // The trimmed password is stored before leaving. Clearing ValidateCallback skips the leave
    // check on the way to the Medicare download page 322.
    SetFieldStr(1482, edtPIC_->text().trimmed());
    ValidateCallback = nullptr;
    MoveTo(322, sender);
}

// ---- 320: the number refused by the service --------------------------------------------

THICLodgeScrK::THICLodgeScrK(QWidget *parent)
    : TPrefillRoadPage(parent, QStringLiteral("THICLodgeScrK"), QStringLiteral("Tax file number error"), 0, false)
{
    ShowYesButton = true;
    ShowNoButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 200},
                           "<T1>Is the tax file number shown below your correct tax file number?<.>\n"
                           "The pre-filling service could not match your tax file number.\n"
                           "Tax file number: <V1>\n"
                           "Click Yes if it is correct, or No to change it.")});
    // The page's text has a tag for field 1, which FieldTags fills with the tax file number.
    FieldTags(Find<TTextLbl>(QStringLiteral("TextLbl1")));
}

void THICLodgeScrK::Answer(QObject *sender)
{
    // Yes goes on to the password-refused page 321, and No to the correction page 325.
    if (IsYes(sender))
        MoveTo(321, sender);
    else if (IsNo(sender))
        MoveTo(325, sender);
}

// ---- 321: the password refused by the service ---------------------------------------

THICLodgeScrL::THICLodgeScrL(QWidget *parent)
    : TPrefillRoadPage(parent, QStringLiteral("THICLodgeScrL"), QStringLiteral("Password error"), 0, false)
{
    ShowNextButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 200},
                           "<T1>Your password cannot be matched.<.>\n"
                           "Click Next to enter your password again, or New password to verify your identity "
                           "again and be issued with a new password.")});
    AddButton(QStringLiteral("btnNewPassword"), {10, 220, 120, 25}, QStringLiteral("N&ew password"), [] {
        ValidateCallback = nullptr;
        MoveTo(311, nullptr);
    });
}

void THICLodgeScrL::Answer(QObject *sender)
{
    // Unlike page 317, field 2370 is only read here and not cleared, so each Next from this page
    // repeats the choice of 392.
    if (IsNext(sender))
        MoveTo(FieldChecked(2370) ? 392 : 319, sender);
}

// ---- 325: correcting the number or date of birth ----------------------------------------

THICLodgeScrR::THICLodgeScrR(QWidget *parent)
    : TPrefillRoadPage(parent, QStringLiteral("THICLodgeScrR"), QStringLiteral("Change tax file number or date of birth"),
                       0, false)
{
    setFixedWidth(625);
    ShowNextButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 120},
                           "<s1><T1>Check your tax file number and date of birth.<.>\n"
                           "Name: <V6> <V576> <V577> <V7>\n"
                           "Correct your tax file number or date of birth below, then click Next to verify "
                           "them again."),
             decl::Label("lblTFN", {10, 145, 180, 17}, "Tax file number"),
             decl::Edit("edtTFN", {200, 143, 120, 21}, 1, ntTFN),
             decl::Label("lblDOB", {10, 175, 180, 17}, "Date of birth"),
             decl::Edit("edDOB", {200, 173, 120, 21}, 27, ntDate)});
    FieldTags(Find<TTextLbl>(QStringLiteral("TextLbl1")));
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(1);
    Find<TTaxEdit>(QStringLiteral("edtTFN"))->installEventFilter(this);
    Find<TTaxEdit>(QStringLiteral("edDOB"))->installEventFilter(this);
}

void THICLodgeScrR::FormShow() { SetFrameButtons(FrameWnd, true, true, true); }

bool THICLodgeScrR::eventFilter(QObject *watched, QEvent *event)
{
    // The checking_ guard stops a focus-out that happens during the check, for example when its
    // message box appears, from starting a second check. The rollback restores false when the
    // block ends. The allowed result is not used on this path.
    if (event->type() == QEvent::FocusOut && isVisible() && !checking_) {
        // Leaving a box for a message box or another window is not leaving it.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return TPrefillRoadPage::eventFilter(watched, event);
        const QScopedValueRollback<bool> guard(checking_, true);
        bool allowed = true;
        CheckTfnChangeAgainstPrefill(Find<TTaxEdit>(QStringLiteral("edtTFN")), Find<TTaxEdit>(QStringLiteral("edDOB")),
                                     allowed);
    }
    return TPrefillRoadPage::eventFilter(watched, event);
}

void THICLodgeScrR::CheckEntries()
{
    // Going back skips every check, so a blank or unchanged entry never holds the user on this
    // page.
    if (FrameWnd && FrameWnd->GoingBack)
        return;
    auto *tfn = Find<TTaxEdit>(QStringLiteral("edtTFN"));
    auto *dob = Find<TTaxEdit>(QStringLiteral("edDOB"));
    // The first failing check gives its message, focuses its box and refuses leaving. Later checks
    // do not run.
    if (tfn->text().trimmed().isEmpty()) {
        ShowInformation(QStringLiteral("Tax file number must be entered."));
        tfn->setFocus();
        LeaveAllowed = false;
        return;
    }
    if (DateTextIsBlank(dob->text())) {
        ShowInformation(QStringLiteral("Date of birth must be entered."));
        dob->setFocus();
        LeaveAllowed = false;
        return;
    }
    bool allowed = true;
    // Leaving is refused only when CheckTfnChangeAgainstPrefill returns false.
    if (!CheckTfnChangeAgainstPrefill(tfn, dob, allowed))
        LeaveAllowed = false;
}

void THICLodgeScrR::Answer(QObject *sender)
{
    // Next returns to verification so the corrected details are checked by the service again.
    if (IsNext(sender))
        MoveTo(311, sender);
}

void RegisterPrefillRoadScreens()
{
    // Each screen is registered under its own class name, including TMedicareDownload and
    // TSecurityLockout from MedicareDownload.h.
    RegisterScreen<THICAutoScrA>(QStringLiteral("THICAutoScrA"));
    RegisterScreen<THICAutoScrB>(QStringLiteral("THICAutoScrB"));
    RegisterScreen<THICAutoScrC>(QStringLiteral("THICAutoScrC"));
    RegisterScreen<THICLodgeScrF>(QStringLiteral("THICLodgeScrF"));
    RegisterScreen<THICAutoScrG>(QStringLiteral("THICAutoScrG"));
    RegisterScreen<THICLodgeScrH>(QStringLiteral("THICLodgeScrH"));
    RegisterScreen<THICAutoScrI>(QStringLiteral("THICAutoScrI"));
    RegisterScreen<THICAutoScrJ>(QStringLiteral("THICAutoScrJ"));
    RegisterScreen<THICLodgeScrK>(QStringLiteral("THICLodgeScrK"));
    RegisterScreen<THICLodgeScrL>(QStringLiteral("THICLodgeScrL"));
    RegisterScreen<THICLodgeScrR>(QStringLiteral("THICLodgeScrR"));
    RegisterScreen<TMedicareDownload>(QStringLiteral("TMedicareDownload"));
    RegisterScreen<TSecurityLockout>(QStringLiteral("TSecurityLockout"));
}

}  // namespace dulo
