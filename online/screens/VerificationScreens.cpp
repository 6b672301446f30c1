#include "online/screens/VerificationScreens.h"

#include "online/screens/LodgeOutcomeScreens.h"
#include "online/screens/LodgeScrJ.h"
#include "online/screens/LodgeScreens.h"

#include "framework/ControlRoutines.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "online/DuloVerify.h"
#include "online/base/ServiceSettings.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ErrorCodes.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"
#include "store/VariableManager.h"

#include <QFileInfo>
#include <QPushButton>

namespace dulo {

TVerificationPage::TVerificationPage(QWidget *parent, const QString &name, const QString &caption) : TChildForm(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    ShowPrevButton = true;
    ShowCloseButton = true;
}

void TVerificationPage::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    if (FrameWnd)
        FrameWnd->BtnIntHelp->hide();
    AnswerHandler = [this](QObject *sender) { Answer(sender); };
}

void TVerificationPage::MoveToScreen(int section, int screen)
{
    InterviewPosition = {section, screen};
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

int TVerificationPage::ShownSection() { return ShownPageIndex / 100; }

// ---- 8205 ------------------------------------------------------------------------------

TLodgeScrB::TLodgeScrB(QWidget *parent) : TVerificationPage(parent, QStringLiteral("TLodgeScrB"), QStringLiteral("Verification"))
{
    HelpContext = 616;
    ShowNextButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 260},
                           "<T1>Verifying your identity<.>\n"
                           "Before your first online lodgment the Quarbel verifies your identity over the internet. "
                           "You need a notice of assessment from any of the previous five years issued before "
                           "31 May <V99999>, or, if you are lodging for the first time, only your tax file number.\n"
                           "Click Next to connect and check your tax file number."),
             FittedTextLbl("lblConnecting", {10, 280, 600, 60},
                           "Connecting: checking your tax file number and whether you have lodged before.")});
    auto *label = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    label->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        if (id == 99999)
            tag = QStringLiteral("2008");
    };
    Find<TTextLbl>(QStringLiteral("lblConnecting"))->hide();
}

void TLodgeScrB::Answer(QObject *sender)
{
    if (FrameWnd && sender == FrameWnd->BtnNext)
        RunRestoringCursorResult([this](QWidget *) { return CheckTFNRequest(); }, this);
}

bool TLodgeScrB::CheckTFNRequest()
{
    SetFieldStr(2155, QStringLiteral("False"));
    if (!AskToConnectToInternet(this))
        return false;
    auto *connecting = Find<TTextLbl>(QStringLiteral("lblConnecting"));
    connecting->show();
    const int section = ShownSection();
    const int screen = ShownPageIndex % 100;
    int status = 0;
    bool firstTime = false;
    int passwords = 0;
    QString message;
    {
        TFrameButtonsGuard buttons(FrameWnd);
        TDuloVerify request;
        PrepareCommunicator(request);
        request.CheckTFN(GetTFNWithoutSpaces(), QStringLiteral("2008"),
                         ApplicationCodeOf(QFileInfo(RequestProgramFile()).fileName()));
        if (!request.ServerText.trimmed().isEmpty() && !ShowServerMessage(request.ServerText)) {
            connecting->hide();
            return false;
        }
        status = request.Status;
        firstTime = request.FirstTimeLodger;
        passwords = request.PasswordsIssued;
        message = request.Message;
    }
    connecting->hide();
    switch (status) {
    case 0:
        if (passwords >= 5) {
            MoveToScreen(section, screen + 1);
        } else if (firstTime) {
            SetFieldStr(1484, QStringLiteral("Y"));
            MoveToScreen(section, screen + 2);
        } else {
            SetFieldStr(1484, QStringLiteral("N"));
            MoveToScreen(section, screen + 3);
        }
        return true;
    case 2081:
        MoveToScreen(section, screen + 4);
        return true;
    case 3067:
        MoveToScreen(0, 52);
        return true;
    default: {
        QString line;
        ShowServerError(status, message, true, line);
        return false;
    }
    }
}

// ---- 8206 ------------------------------------------------------------------------------

TLodgeScrC::TLodgeScrC(QWidget *parent) : TVerificationPage(parent, QStringLiteral("TLodgeScrC"), QStringLiteral("Security lock out"))
{
    ShowNextButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 260},
                           "<T1>Access to more passwords is locked.<.>\n"
                           "At least five passwords have been issued for your tax file number, so no further "
                           "password can be issued through the internet.\n"
                           "Phone the help desk on <@ITHelpDeskPhone> for help with lodging your return.")});
}

void TLodgeScrC::Answer(QObject *sender)
{
    if (FrameWnd && sender == FrameWnd->BtnNext)
        MoveToScreen(ShownSection(), ShownPageIndex % 100 - 2);   // back to the declaration
}

// ---- 8209 / 7956 -------------------------------------------------------------------------

TLodgeScrF::TLodgeScrF(QWidget *parent)
    : TVerificationPage(parent, QStringLiteral("TLodgeScrF"), QStringLiteral("Tax file number not on database"))
{
    ShowYesButton = true;
    ShowNoButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 200},
                           "<s1><T1>Is the tax file number shown below your correct tax file number?<.>\n"
                           "Your tax file number was not found on the Quarbel's database for online lodgment.\n"
                           "Tax file number: <V1>\n"
                           "<s2><T1>Is the tax file number shown below your correct tax file number?<.>\n"
                           "Your tax file number was not found on the Quarbel's database for the baby bonus "
                           "claim.\n"
                           "Tax file number: <V1>")});
    auto *label = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    label->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        if (id == 1)
            tag = GetFieldStr(1);
    };
}

void TLodgeScrF::Answer(QObject *sender)
{
    if (!FrameWnd)
        return;
    const int section = ShownSection();
    if (sender == FrameWnd->BtnYes)
        MoveToScreen(section, ShownPageIndex % 100 + 1);
    else if (sender == FrameWnd->BtnNo)
        MoveToScreen(section, section == 79 ? 66 : 21);
}

// ---- 8210 ------------------------------------------------------------------------------

TLodgeScrG::TLodgeScrG(QWidget *parent)
    : TVerificationPage(parent, QStringLiteral("TLodgeScrG"), QStringLiteral("Alternative lodgment options"))
{
    ShowNextButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 300},
                           "<T1>You cannot lodge your return online.<.>\n"
                           "Print your return, sign it and post it to the Quarbel at:\n<V1>\n"
                           "Click Next to preview or print your return. For help phone <@ITHelpDeskPhone>.")});
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        if (id == 1)
            tag = PaperReturnAddress();
    };
}

void TLodgeScrG::Answer(QObject *sender)
{
    if (FrameWnd && sender == FrameWnd->BtnNext)
        MoveToScreen(81, 3);
}

// ---- 8212 ------------------------------------------------------------------------------

TLodgeScrI::TLodgeScrI(QWidget *parent)
    : TVerificationPage(parent, QStringLiteral("TLodgeScrI"), QStringLiteral("Previous verification detected"))
{
    ShowNextButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 200},
                           "<T1>You have verified your identity before.<.>\n"
                           "You obtained a password when you verified your identity. You will need that password "
                           "to lodge your return: click Next to go to lodgment, or Prev to stop.")});
}

void TLodgeScrI::Answer(QObject *sender)
{
    if (FrameWnd && sender == FrameWnd->BtnNext)
        MoveToScreen(ShownSection(), 13);
}

void RegisterVerificationScreens()
{
    RegisterScreen<TLodgeScrB>(QStringLiteral("TLodgeScrB"));
    RegisterScreen<TLodgeScrC>(QStringLiteral("TLodgeScrC"));
    RegisterScreen<TLodgeScrF>(QStringLiteral("TLodgeScrF"));
    RegisterScreen<TLodgeScrG>(QStringLiteral("TLodgeScrG"));
    RegisterScreen<TLodgeScrI>(QStringLiteral("TLodgeScrI"));
    RegisterLodgeScreens();
    RegisterLodgeScrJ();
    RegisterLodgeOutcomeScreens();
}

}  // namespace dulo
