#include "online/screens/LodgeOutcomeScreens.h"

#include "framework/SharedUIRoutines.h"
#include "framework/Textlbl.h"
#include "framework/base/DuloRegistry.h"
#include "online/screens/LodgeScrJ.h"
#include "online/screens/ScreenPrint.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include <QPushButton>
#include <QUrl>

namespace dulo {

namespace {

bool Pressed(QObject *sender, QPushButton *TFrameWnd::*button)
{
    return FrameWnd && sender == FrameWnd->*button;
}

// Screen tags give the display text of the field the tag carries.
void FieldTags(TChildForm *screen, const char *label)
{
    screen->Find<TTextLbl>(QLatin1String(label))->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        tag = GetFieldText(id);
    };
}

void FeedbackControls(TChildForm *screen, int top)
{
    screen->Declare({decl::TextLbl("lblFeedback", {10, top, 480, 40},
                                   "<G1>Tell us what you think of Dulo: your feedback helps us improve it.<.>"),
                     decl::Button("btnFeedback", {500, top, 110, 27}, "Feedback")});
    // A screen link: the frame points every help link of a shown screen at
    // the help window, but keeps a label's own screen-link handler.
    screen->Find<TTextLbl>(QStringLiteral("lblFeedback"))->OnScreenClick = [](TTextLbl *, int) { OpenFeedbackPage(); };
    QObject::connect(screen->Find<QPushButton>(QStringLiteral("btnFeedback")), &QPushButton::clicked, screen,
                     [] { OpenFeedbackPage(); });
}

}  // namespace

QString FeedbackPageAddress()
{
    const char *name = VisionImpairedMode ? "Text\\FeedbackURLVision" : "Text\\FeedbackURL";
    const QString value = TDuloRegistry::ReadNamedPlainValue(QString::fromLatin1(name)).trimmed();
    if (!value.isEmpty())
        return value;
    return VisionImpairedMode ? QStringLiteral("https://www.quarbel.gov.au/dulo/feedback/text")
                              : QStringLiteral("https://www.quarbel.gov.au/dulo/feedback");
}

bool OpenFeedbackPage()
{
    const QUrl url(FeedbackPageAddress(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return ShellOpenFile(url.toString(QUrl::FullyEncoded), QString(), true);
}

// ---- 8214 / 7961 -----------------------------------------------------------------------

TLodgeScrK::TLodgeScrK(QWidget *parent) : TVerificationPage(parent, QStringLiteral("TLodgeScrK"), QStringLiteral("Tax file number error"))
{
    ShowPrevButton = false;
    ShowYesButton = true;
    ShowNoButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 120},
                           "<T1>Is the tax file number shown below your correct tax file number?<.>\n"
                           "The Quarbel could not match the tax file number of your return.\n"
                           "Tax file number: <V1>")});
    FieldTags(this, "TextLbl1");
}

void TLodgeScrK::Answer(QObject *sender)
{
    const int section = ShownSection();
    if (Pressed(sender, &TFrameWnd::BtnYes))
        MoveToScreen(section, ShownPageIndex % 100 + 1);
    else if (Pressed(sender, &TFrameWnd::BtnNo))
        MoveToScreen(section, section == 79 ? 66 : 21);
}

// ---- 8215 / 7962 -----------------------------------------------------------------------

TLodgeScrL::TLodgeScrL(QWidget *parent) : TVerificationPage(parent, QStringLiteral("TLodgeScrL"), QStringLiteral("Password error"))
{
    ShowPrevButton = false;
    ShowNextButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 120},
                           "<T1>The password you have entered cannot be matched.<.>\n"
                           "Click Next to re-enter your password.\n"
                           "If you have lost your password or need a new one, click New password to go through\n"
                           "the verification process again."),
             decl::Button("btnNewPassword", {10, 140, 120, 27}, "N&ew password")});
    connect(Find<QPushButton>(QStringLiteral("btnNewPassword")), &QPushButton::clicked, this, [] {
        ValidateCallback = nullptr;
        MoveToScreen(ShownSection(), 5);
    });
}

void TLodgeScrL::Answer(QObject *sender)
{
    if (Pressed(sender, &TFrameWnd::BtnNext))
        InterviewPosition = {ShownSection(), ShownPageIndex % 100 - 2};
}

// ---- 8216 -------------------------------------------------------------------------------

TLodgeScrM::TLodgeScrM(QWidget *parent)
    : TVerificationPage(parent, QStringLiteral("TLodgeScrM"), QStringLiteral("Lodgment error – Previous lodgment recorded"))
{
    ShowPrevButton = false;
    ShowNextButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "<T1>A return for the <V99999> income year has already been lodged online.<.>\n"
                           "The Quarbel has already recorded an online lodgment of your <V99999> return or baby\n"
                           "bonus claim. To change it, request an amendment from the Quarbel.\n"
                           "To lodge on paper, print your return, sign it and post it to the Quarbel's postal\n"
                           "address for paper returns. Click Next to preview or print your return.")});
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        if (id == 99999)
            tag = QStringLiteral("2008");
    };
}

void TLodgeScrM::Answer(QObject *sender)
{
    if (Pressed(sender, &TFrameWnd::BtnNext))
        InterviewPosition = {81, 3};
}

// ---- 8217 -------------------------------------------------------------------------------

TLodgeScrN::TLodgeScrN(QWidget *parent) : TVerificationPage(parent, QStringLiteral("TLodgeScrN"), QStringLiteral("Lodgment error"))
{
    ShowNextButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 160},
                           "<T1>Your lodgment has been unsuccessful.<.>\n"
                           "Error code: <V1491>\n"
                           "Click Next to attempt the lodgment again.\n"
                           "If the error persists, contact the help desk on <@ITHelpDeskPhone>.")});
    FieldTags(this, "TextLbl1");
}

void TLodgeScrN::Answer(QObject *sender)
{
    if (Pressed(sender, &TFrameWnd::BtnNext))
        InterviewPosition = {ShownSection(), ShownPageIndex % 100 - 4};
}

// ---- 8218 -------------------------------------------------------------------------------

TLodgeScrO::TLodgeScrO(QWidget *parent) : TVerificationPage(parent, QStringLiteral("TLodgeScrO"), QStringLiteral("Contact the help desk"))
{
    ShowPrevButton = false;
    ShowNextButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 140},
                           "<T1>Your lodgment has been unsuccessful.<.>\n"
                           "Contact the help desk on <@ITHelpDeskPhone>, or print your return, sign it and send it\n"
                           "to the Quarbel."),
             decl::Button("btnPreview", {10, 160, 180, 27}, "&To preview and print")});
    connect(Find<QPushButton>(QStringLiteral("btnPreview")), &QPushButton::clicked, this, [] { MoveToScreen(81, 3); });
}

void TLodgeScrO::Answer(QObject *sender)
{
    if (Pressed(sender, &TFrameWnd::BtnNext))
        InterviewPosition = {ShownSection(), 4};
}

// ---- 8219 -------------------------------------------------------------------------------

TLodgeScrP::TLodgeScrP(QWidget *parent) : TVerificationPage(parent, QStringLiteral("TLodgeScrP"), QStringLiteral("Lodgment confirmation"))
{
    ShowPrevButton = false;
    ShowNextButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 170},
                           "<T1>Your return has been lodged.<.>\n"
                           "<V7> <V8>\n"
                           "Your lodgment reference number is: <V1479>\n"
                           "The lodgment date is: <V1478>\n"
                           "The lodgment time is: <V1490>"),
             decl::TextLbl("TextLbl2", {10, 190, 600, 110},
                           "<T1>Write down or print these details for your records.<.>\n"
                           "Your file is now locked to preserve the lodgment details: it can be viewed but not\n"
                           "changed. To amend your return, send a request to the Quarbel."),
             decl::Button("btnPrint", {10, 310, 100, 27}, "&Print")});
    FieldTags(this, "TextLbl1");
    FeedbackControls(this, 350);
    connect(Find<QPushButton>(QStringLiteral("btnPrint")), &QPushButton::clicked, this, [this] { btnPrintClick(); });
}

void TLodgeScrP::btnPrintClick() { PrintScreenOnOnePage(this); }

void TLodgeScrP::Answer(QObject *sender)
{
    if (Pressed(sender, &TFrameWnd::BtnNext))
        InterviewPosition = {ShownSection(), ShownPageIndex % 100 + 1};
}

// ---- 8220 -------------------------------------------------------------------------------

TLodgeScrQ::TLodgeScrQ(QWidget *parent)
    : TVerificationPage(parent, QStringLiteral("TLodgeScrQ"), QStringLiteral("Thank you for using Dulo"))
{
    ShowPrevButton = false;
    ShowNextButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 80},
                           "<T1>Thank you for using Dulo.<.>\nClick Next to see your assessment estimate.")});
    FeedbackControls(this, 110);
}

void TLodgeScrQ::Answer(QObject *sender)
{
    if (Pressed(sender, &TFrameWnd::BtnNext))
        InterviewPosition = {81, 1};
}

void RegisterLodgeOutcomeScreens()
{
    RegisterScreen<TLodgeScrK>(QStringLiteral("TLodgeScrK"));
    RegisterScreen<TLodgeScrL>(QStringLiteral("TLodgeScrL"));
    RegisterScreen<TLodgeScrM>(QStringLiteral("TLodgeScrM"));
    RegisterScreen<TLodgeScrN>(QStringLiteral("TLodgeScrN"));
    RegisterScreen<TLodgeScrO>(QStringLiteral("TLodgeScrO"));
    RegisterScreen<TLodgeScrP>(QStringLiteral("TLodgeScrP"));
    RegisterScreen<TLodgeScrQ>(QStringLiteral("TLodgeScrQ"));
}

}  // namespace dulo
