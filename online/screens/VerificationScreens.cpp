#include "online/screens/VerificationScreens.h"

#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "framework/base/VariableManager.h"
#include "online/base/ServiceSettings.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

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

// ---- 8206 ------------------------------------------------------------------------------

TLodgeScrC::TLodgeScrC(QWidget *parent) : TVerificationPage(parent, QStringLiteral("TLodgeScrC"), QStringLiteral("Security lock out"))
{
    ShowNextButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 260},
                           "<T1>Access to more passwords is locked.<.>\n"
                           "At least five passwords have been issued for your tax file number, so no further "
                           "password can be issued through the internet.\n"
                           "Phone the help desk on @ITHelpDeskPhone for help with lodging your return.")});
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
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "<s1><T1>Is the tax file number shown below your correct tax file number?<.>\n"
                           "Your tax file number was not found on the Quarbel's database for online lodgment.\n"
                           "Tax file number: <V1>"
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
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 300},
                           "<T1>You cannot lodge your return online.<.>\n"
                           "Print your return, sign it and post it to the Quarbel at:\n<V1>\n"
                           "Click Next to preview or print your return. For help phone @ITHelpDeskPhone.")});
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
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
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
    RegisterScreen<TLodgeScrC>(QStringLiteral("TLodgeScrC"));
    RegisterScreen<TLodgeScrF>(QStringLiteral("TLodgeScrF"));
    RegisterScreen<TLodgeScrG>(QStringLiteral("TLodgeScrG"));
    RegisterScreen<TLodgeScrI>(QStringLiteral("TLodgeScrI"));
}

}  // namespace dulo
