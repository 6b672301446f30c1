#include "online/screens/DeclarationScreens.h"

#include "framework/ControlRoutines.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/PersonDetails.h"
#include "store/LodgmentRoutines.h"
#include "store/ProgramState.h"
#include "store/Worksheets.h"

#include <QPushButton>

namespace dulo {

namespace {

void HideInternetHelp()
{
    if (FrameWnd)
        FrameWnd->BtnIntHelp->hide();
}

void YearTags(TTextLbl *label)
{
    label->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        if (id == 99999)
            tag = QStringLiteral("2008");
        else if (id == 99998)
            tag = QStringLiteral("2007");
    };
}

const char *const kDeclarationPoints =
    "<T1>I declare that:<.>\n"
    "- the information in this tax return, including any attached schedules, is true and correct;\n"
    "- I have shown all of my income for the income year 1 July <V99998> to 30 June <V99999>;\n"
    "- I have completed all the schedules that apply to me;\n"
    "- I have completed item M2 (Medicare levy surcharge);\n"
    "- I have the records that I need to keep to support my claims.\n";

const char *const kBabyBonusPoints =
    "- the information in my baby bonus claim is true and correct, and I am entitled to the baby bonus I "
    "claim.\n";

const char *const kFamilyBenefitPoints =
    "- the information in my family tax benefit claim is true and correct.\n";

const char *const kReviewNote =
    "The Quarbel may review your return within the review period after your notice of assessment issues. "
    "Click Yes (I declare) to go on to lodge your return online.";

QString Section(int number, const QString &text) { return QStringLiteral("<s%1>").arg(number) + text; }

}  // namespace

// ---- page 8001 ------------------------------------------------------------------------

TEndIntrScr::TEndIntrScr(QWidget *parent) : TChildForm(parent)
{
    setObjectName(QStringLiteral("TEndIntrScr"));
    setWindowTitle(QStringLiteral("Further information"));
    HelpContext = 177;
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 260},
                           "Click Next to see an estimate of your assessment. The validation section then checks "
                           "your return for errors and omissions before you lodge it.\n"
                           "Keep a copy of your return for your records.\n"
                           "<T1>If you want to finish later, click Close: your work is saved for later.<.>")});
}

void TEndIntrScr::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    HideInternetHelp();
    AnswerHandler = [](QObject *) {
        InterviewPosition = {81, 1};
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
    };
}

// ---- page 8002 ------------------------------------------------------------------------

TPrelodg::TPrelodg(QWidget *parent) : TChildForm(parent)
{
    setObjectName(QStringLiteral("TPrelodg"));
    setWindowTitle(QStringLiteral("Prelodgment"));
    HelpContext = 177;
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 260},
                           "You are ready to lodge. Click Next to see an estimate of your assessment. The validation "
                           "section then checks your return for errors and omissions before you lodge it.\n"
                           "Keep a copy of your return for your records.\n"
                           "<T1>If you want to finish later, click Close: your work is saved for later.<.>")});
}

void TPrelodg::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    HideInternetHelp();
    AnswerHandler = [](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnNext)
            GoToPage(8101);
    };
}

// ---- page 8204 ------------------------------------------------------------------------

TLodgeScr::TLodgeScr(QWidget *parent) : TChildForm(parent)
{
    setObjectName(QStringLiteral("TLodgeScr"));
    setWindowTitle(QStringLiteral("Taxpayer's declaration"));
    HelpContext = 319;
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowCloseButton = true;
    const QString points = QLatin1String(kDeclarationPoints);
    const QString note = QLatin1String(kReviewNote);
    const QString text = Section(1, points + note) + Section(2, points + kBabyBonusPoints + note) +
                         Section(5, points + kFamilyBenefitPoints + note) +
                         Section(6, points + kBabyBonusPoints + kFamilyBenefitPoints + note);
    TChildForm::Declare({FittedTextLbl("TextLbl1", {10, 10, 600, 330}, text)});
    auto *label = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    YearTags(label);
    label->SetCurrentSection(DeclarationSection());
}

int TLodgeScr::DeclarationSection()
{
    const bool babyBonus = WorksheetListNotEmpty(18);
    const bool familyBenefit = GetFieldStr(2328) == QLatin1String("1");
    if (babyBonus)
        return familyBenefit ? 6 : 2;
    return familyBenefit ? 5 : 1;
}

void TLodgeScr::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    if (FrameWnd) {
        FrameWnd->BtnNext->hide();
        FrameWnd->BtnNo->hide();
        FrameWnd->BtnYes->show();
    }
    AnswerHandler = [this](QObject *) { Declare(); };
}

void TLodgeScr::Declare()
{
    ClearLodgmentGlobals();
    ClearField1482();
    if (CurrentReturnFileName.trimmed().isEmpty()) {
        AppMessageDlg(QStringLiteral("Your tax return must be saved before it can be lodged.\n"
                                     "You can do this by clicking on the third button of the toolbar at the top"),
                      mtInformation, mbOKOnly);
        return;
    }
    // Verification details kept from an earlier registration: the
    // previous-verification page (8212), else the verification (8205).
    if (!GetFieldText(1481).isEmpty() && !GetFieldStr(2169).isEmpty())
        InterviewPosition = {82, 12};
    else
        InterviewPosition = {82, 5};
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

void RegisterOnlineScreens()
{
    RegisterScreen<TEndIntrScr>(QStringLiteral("TEndIntrScr"));
    RegisterScreen<TPrelodg>(QStringLiteral("TPrelodg"));
    RegisterScreen<TLodgeScr>(QStringLiteral("TLodgeScr"));
}

}  // namespace dulo
