#include "screens/offsets/BabyBonusScreens.h"

#include "framework/FrameOperations.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "prefill/base/PrefillSection.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "store/AgeAndUtility.h"
#include "store/BabyBonusClaim.h"
#include "store/DuloFields.h"
#include "store/PersonDetails.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QRegularExpression>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("T6 – Tax offsets – Baby bonus");
constexpr int kClaimType = 18;
constexpr int kClaimList = 769;
constexpr int kReason = 1214;
constexpr int kRecord = 1493;
constexpr int kRole = 1494;
constexpr int kSection = 79;
const QString kDefaultName = QStringLiteral("Worksheet No");

const QString kAnsweredYesBefore = QStringLiteral(
    "You have answered yes to this question previously. Answering no will\r\ncause information to be deleted.\r\n\r\n"
    "Answering no to this question means you will not be eligible for baby bonus\r\nand baby bonus information "
    "already entered will be deleted.\r\n\r\nAre you sure you wish to continue with this deletion?");
const QString kTickOne = QStringLiteral("Tick either the Yes or No checkbox on the screen.");
const QString kWarning = QStringLiteral("Warning");

bool ClaimStored() { return WorksheetListNotEmpty(kClaimType); }
bool ChildEntered() { return !GetFieldStr(714).isEmpty(); }

int PageOf(int screen) { return kSection * 100 + screen; }

// The worksheet fields of the claim: only while the claim is the worksheet
// open in them, never data another worksheet left there.
bool ClaimHoldsData()
{
    if (CurrentWorksheetType != kClaimType)
        return false;
    for (int f = 710; f <= 749; ++f)
        if (FieldHasData(f))
            return true;
    for (int f = 1100; f <= 1199; ++f)
        if (FieldHasData(f))
            return true;
    return false;
}

bool RecordHeld()
{
    const QStringList *record = GetFieldLst(kRecord);
    return record && !record->isEmpty();
}

}  // namespace

void RegisterBabyBonusScreens()
{
    RegisterScreen<TQBB_00>(QStringLiteral("TQBB_00"));
    RegisterScreen<TQBB_01>(QStringLiteral("TQBB_01"));
    RegisterScreen<TQBB_02>(QStringLiteral("TQBB_02"));
    RegisterScreen<TQBB_13>(QStringLiteral("TQBB_13"));
    RegisterScreen<TQBB_21>(QStringLiteral("TQBB_21"));
    RegisterScreen<TQBB_14>(QStringLiteral("TQBB_14"));
    RegisterScreen<TQBB_06>(QStringLiteral("TQBB_06"));
    RegisterScreen<TQBB_06A>(QStringLiteral("TQBB_06A"));
    RegisterScreen<TQBB_04>(QStringLiteral("TQBB_04"));
    RegisterScreen<TQBB_05>(QStringLiteral("TQBB_05"));
    RegisterScreen<TQBB_09>(QStringLiteral("TQBB_09"));
    RegisterScreen<TQBB_12a>(QStringLiteral("TQBB_12a"));
    RegisterScreen<TQBB_12b>(QStringLiteral("TQBB_12b"));
    RegisterScreen<TQBB_12c>(QStringLiteral("TQBB_12c"));
    RegisterScreen<TQBB_12d>(QStringLiteral("TQBB_12d"));
    RegisterScreen<TQBB_12e>(QStringLiteral("TQBB_12e"));
    RegisterScreen<TQBB_12f>(QStringLiteral("TQBB_12f"));
    RegisterScreen<TQBB_12g>(QStringLiteral("TQBB_12g"));
    RegisterScreen<TQBB_12j>(QStringLiteral("TQBB_12j"));
    RegisterScreen<TAutoScrAA>(QStringLiteral("TAutoScrAA"));
    RegisterScreen<TQBBNoPrePop>(QStringLiteral("TQBBNoPrePop"));
}

bool ClaimNameIsDefault()
{
    const QString name = GetFieldStr(710);
    return name.isEmpty() || name.left(12) == kDefaultName;
}

void AbandonBabyBonusClaim(bool trim)
{
    ClearReviewMark(QStringLiteral("TQBB_01"));
    if (FrameWnd) {
        FrameWnd->OpenWorksheet(kClaimType, 1);
        FrameWnd->CloseWorksheet();
    }
    for (int f : {kClaimList, 1433, 1434, 1470, 2004, 2005, 2003, 2021})
        ClearField(f);
    InterviewPosition = {61, 1};
    SetFieldUnchecked(1298);
    if (trim) {
        const qsizetype last = InterviewHistory.lastIndexOf(7910);
        if (last > 0)
            InterviewHistory.resize(last + 1);
    }
}

// ---- the base ---------------------------------------------------------------------------------

TBabyBonusScreen::TBabyBonusScreen(QWidget *parent, const QString &name, int taxpayerHelp, int spouseHelp,
                                   const char *buttons)
    : TQuestionScreen(parent, name, kTitle, taxpayerHelp, buttons), taxpayerHelp_(taxpayerHelp),
      spouseHelp_(spouseHelp)
{
    RefreshHelp();
    if (FrameWnd)
        FrameWnd->OpenWorksheet(kClaimType, 1);
    // The frame stores the claim only when the screen holds entered text:
    // this hidden box holds some while the claim has data, so that leaving
    // a question screen keeps the claim.
    claimKept_ = new TTaxEdit(this);
    claimKept_->setObjectName(QStringLiteral("edtClaimKept"));
    claimKept_->hide();
}

bool TBabyBonusScreen::SpouseRun() const { return Screen() > 25; }

void TBabyBonusScreen::NotEligible(int taxpayerCode, int spouseCode, QObject *sender)
{
    SetFieldInt(kReason, Pick(taxpayerCode, spouseCode));
    MoveTo(PageOf(Pick(23, 39)), sender);
}

void TBabyBonusScreen::DeclareChoice(const QString &panel, const QRect &bounds, const QString &yes, int yesField,
                                     const QString &no, int noField, const QString &yesCaption,
                                     const QString &noCaption)
{
    Declare({decl::Panel(panel, bounds), decl::Check(yes, {0, 0, 120, 21}, yesCaption, yesField).In(panel),
             decl::Check(no, {130, 0, 120, 21}, noCaption, noField).In(panel)});
    for (const QString &name : {yes, no}) {
        QCheckBox *box = Find<QCheckBox>(name);
        connect(box, &QCheckBox::clicked, this, [box] { UncheckOtherCheckBoxes(box, false); });
    }
}

void TBabyBonusScreen::HandleClaim(std::function<void(QObject *sender)> answer, std::function<void()> check)
{
    // The frame focuses the first control of the screen's tab order: the
    // hidden box moves behind the screen's own controls.
    claimKept_->setParent(nullptr);
    claimKept_->setParent(this);
    claimKept_->hide();
    Handle(std::move(answer), [this, check = std::move(check)] {
        if (check)
            check();
        bool ticked = false;
        for (QCheckBox *box : findChildren<QCheckBox *>())
            ticked = ticked || box->isChecked();
        claimKept_->setText(ClaimHoldsData() || ticked ? QStringLiteral("1") : QString());
    });
}

QCheckBox *TBabyBonusScreen::Box(const char *name) const { return Find<QCheckBox>(QLatin1String(name)); }

// ---- page 7910 -------------------------------------------------------------------------------

TQBB_00::TQBB_00(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_00"), 1079, 1079, "XP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 160},
                           "<s1><T1>Baby bonus<.>\n"
                           "<s1>The baby bonus is a refundable tax offset for one eligible child. You may receive at "
                           "least $500 a year if your taxable income is $25,000 or less; with a higher income you "
                           "receive more only when your income has fallen.")});
}

void TQBB_00::FormShow()
{
    HandleClaim([](QObject *sender) {
        if (IsNext(sender))
            MoveTo(PageOf(11), sender);
    });
}

// ---- page 7911 -------------------------------------------------------------------------------

TQBB_01::TQBB_01(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_01"), 3030, 3030, "YN")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 60}, "<T1>Do you want to claim the baby bonus?<.>")});
}

void TQBB_01::FormShow()
{
    ShowYesNo();
    if (FrameWnd)
        FrameWnd->SetScrollStep(true);
    HandleClaim([](QObject *sender) {
        if (IsYes(sender)) {
            if (FrameWnd)
                FrameWnd->OpenWorksheet(kClaimType, 1);
            return MoveTo(PageOf(FieldChecked(731) ? 26 : 12), sender);
        }
        if (!IsNo(sender))
            return;
        if (ClaimStored() &&
            !ConfirmWarning(QStringLiteral("You have answered \"Yes\" to this question previously. Answering \"No\" "
                                           "will\r\ncause information to be deleted.\r\n\r\nAnswering \"No\" to this "
                                           "question means your baby bonus application will not be lodged\r\nand "
                                           "baby bonus information already entered will be deleted.\r\n\r\nAre you "
                                           "sure you wish to continue with this deletion?"),
                            kWarning))
            return;
        AbandonBabyBonusClaim(false);
        MoveTo(InterviewPosition.pageIndex(), sender);
    });
}

// ---- step 1 ----------------------------------------------------------------------------------

TQBB_02::TQBB_02(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_02"), 3026, 3049, "YNP")
{
    Declare({FittedTextLbl(
                 "TextLbl1", {10, 10, 610, 120},
                 Pick(QStringLiteral("<T1>Did you have a baby, or become legally responsible for a child, on or after "
                                     "<@BabyBonusEligibilityStartDate> and before 1 July 2004?<.>\n"
                                     "You must have been an Australian resident at the time, and neither you nor a "
                                     "co-adopter may have been legally responsible for the child before 1 July "
                                     "2001."),
                      QStringLiteral("<T1>Did your spouse have a baby, or become legally responsible for a child, "
                                     "on or after <@BabyBonusEligibilityStartDate> and before 1 July 2004?<.>\n"
                                     "Your spouse must have been an Australian resident at the time, and neither "
                                     "your spouse nor a co-adopter may have been legally responsible for the child "
                                     "before 1 July 2001."))),
             FittedTextLbl("TextLbl2", {10, 140, 610, 60},
                           "A person is legally responsible for a child from the child's birth or from the day a "
                           "court order, adoption or other legal arrangement gives that responsibility.")});
}

void TQBB_02::FormShow()
{
    ShowYesNo();
    HandleClaim([this](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(PageOf(Screen() + 1), sender);
        if (!IsNo(sender))
            return;
        if (ChildEntered() && !ConfirmWarning(kAnsweredYesBefore, kWarning))
            return;
        NotEligible(1, 101, sender);
    });
}

// ---- step 2 ----------------------------------------------------------------------------------

TQBB_13::TQBB_13(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_13"), 3021, 3055, "YNP")
{
    Declare({FittedTextLbl(
        "TextLbl1", {10, 10, 610, 140},
        Pick(QStringLiteral("<T1>Did you have an eligible child during <@IncomeYear>?<.>\n"),
             QStringLiteral("<T1>Did your spouse have an eligible child during <@IncomeYear>?<.>\n")) +
            QStringLiteral("An eligible child is a child under five during the year for whom the person had legal "
                           "responsibility and care while an Australian resident. There can be only one eligible "
                           "child. A child who turned five on 1 July <@LastYear> counts for that day only.\n"
                           "Was the person resident and legally responsible for and caring for the child for the "
                           "whole of the claim period?"))});
    DeclareChoice(QStringLiteral("pnlWhole"), {10, 160, 300, 24}, QStringLiteral("CheckBox1"), 745,
                  QStringLiteral("CheckBox2"), 746);
}

void TQBB_13::FormShow()
{
    ShowYesNo();
    HandleClaim([this](QObject *sender) {
        if (IsYes(sender)) {
            if (!Box("CheckBox1")->isChecked() && !Box("CheckBox2")->isChecked()) {
                ShowInformation(kTickOne);
                Box("CheckBox1")->setFocus();
                return;
            }
            return MoveTo(PageOf(Screen() + 1), sender);
        }
        if (!IsNo(sender))
            return;
        if (ChildEntered() && !ConfirmWarning(kAnsweredYesBefore, kWarning))
            return;
        Box("CheckBox1")->setChecked(false);
        Box("CheckBox2")->setChecked(false);
        SetFieldUnchecked(745);
        SetFieldUnchecked(746);
        NotEligible(2, 102, sender);
    });
}

// ---- step 3 ----------------------------------------------------------------------------------

TQBB_21::TQBB_21(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_21"), 3033, 3056, "YNP")
{
    Declare({FittedTextLbl(
        "TextLbl1", {10, 10, 610, 100},
        Pick(QStringLiteral("<T1>Have you ever been the eligible person for any other child?<.>\n"),
             QStringLiteral("<T1>Has your spouse ever been the eligible person for any other child?<.>\n")) +
            QStringLiteral("A child who died before the fifth birthday does not count."))});
}

void TQBB_21::FormShow()
{
    ShowYesNo();
    HandleClaim([this](QObject *sender) {
        if (IsNo(sender))
            return MoveTo(PageOf(Screen() + 1), sender);
        if (!IsYes(sender))
            return;
        if (ChildEntered() &&
            !ConfirmWarning(QStringLiteral("You have answered \"No\" to this question previously. Answering \"Yes\" "
                                           "will\r\ncause information to be deleted.\r\n\r\nAnswering \"Yes\" to this "
                                           "question means you will not be eligible for baby bonus\r\nand baby bonus "
                                           "information already entered will be deleted.\r\n\r\nAre you sure you "
                                           "wish to continue with this deletion?"),
                            kWarning))
            return;
        NotEligible(7, 107, sender);
    });
}

// ---- step 4 ----------------------------------------------------------------------------------

TQBB_14::TQBB_14(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_14"), 3046, 3057, "YNP")
{
    Declare({FittedTextLbl(
        "TextLbl1", {10, 10, 610, 80},
        Pick(QStringLiteral("<T1>Did another person, including your spouse, have legal responsibility for and care "
                            "of the child during <@IncomeYear>?<.>"),
             QStringLiteral("<T1>Did another person, other than you, have legal responsibility for and care of the "
                            "child during <@IncomeYear>?<.>")))});
}

void TQBB_14::FormShow()
{
    ShowYesNo();
    HandleClaim([this](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(PageOf(Screen() + 1), sender);
        if (!IsNo(sender))
            return;
        ClearField(747);
        ClearField(748);
        MoveTo(PageOf(Screen() + 2), sender);
    });
}

// ---- step 5 ----------------------------------------------------------------------------------

TQBB_06::TQBB_06(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_06"), 3047, 3058, "YNP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>Has that other person ever been the eligible person for another child?<.>")});
}

void TQBB_06::FormShow()
{
    ShowYesNo();
    HandleClaim([this](QObject *sender) {
        if (IsYes(sender))
            MoveTo(Pick(7988, 7989), sender);
        else if (IsNo(sender))
            MoveTo(Pick(7917, 7931), sender);
    });
}

// ---- pages 7988 and 7989 ---------------------------------------------------------------------

TQBB_06A::TQBB_06A(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_06A"), 3047, 3058, "YNP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>Did that other person have legal responsibility for and care of the eligible child "
                           "for all of the claim period?<.>"),
             FittedTextLbl("YellowBoxLbl", {10, 110, 610, 40},
                           Pick(QStringLiteral("If so, you are not eligible for the baby bonus."),
                                QStringLiteral("If so, your spouse is not eligible for the baby bonus.")))
                 .As(tlkAttention)});
    RefreshHelp();
    DeclareChoice(QStringLiteral("pnlCare"), {10, 75, 300, 24}, QStringLiteral("cbxYes"), 747,
                  QStringLiteral("cbxNo"), 748);
}

void TQBB_06A::FormShow()
{
    ShowYesNo();
    HandleClaim([this](QObject *sender) {
        const bool yes = IsYes(sender);
        if (!yes && !IsNo(sender))
            return;
        Box("cbxYes")->setChecked(yes);
        Box("cbxNo")->setChecked(!yes);
        if (yes) {
            SetFieldInt(kReason, Pick(3, 103), true);
            return MoveTo(Pick(7973, 7983), sender);
        }
        MoveTo(Pick(7917, 7931), sender);
    });
}

// ---- step 6 ----------------------------------------------------------------------------------

TQBB_04::TQBB_04(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_04"), 784, 784, "YNP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 60},
                           Pick(QStringLiteral("<T1>Are you the natural mother of the child?<.>"),
                                QStringLiteral("<T1>Is your spouse the natural mother of the child?<.>")))});
}

void TQBB_04::FormShow()
{
    ShowYesNo();
    HandleClaim([this](QObject *sender) {
        if (IsNo(sender))
            return MoveTo(PageOf(Screen() + 1), sender);
        if (!IsYes(sender))
            return;
        ClearField(1101);
        ClearField(1102);
        SetFieldStr(kRole, Pick(QStringLiteral("Claimant"), QStringLiteral("Transfer")));
        if (!GetFieldStr(2393).isEmpty() && GetFieldStr(710).left(12) != kDefaultName) {
            if (GetFieldStr(710).isEmpty())
                TBabyBonusPrefill().LoadBabyBonusWorksheet();
            return MoveTo(PageOf(Screen() + 2), sender);
        }
        InterviewPosition.section = kSection;
        ChooseBabyBonusScreen();
        MoveTo(InterviewPosition.pageIndex(), sender);
    });
}

// ---- step 7 ----------------------------------------------------------------------------------

TQBB_05::TQBB_05(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_05"), 3050, 3060, "YNP")
{
    Declare({FittedTextLbl(
        "TextLbl1", {10, 10, 610, 120},
        Pick(QStringLiteral("<T1>Are you the eligible person for the child?<.>\n"),
             QStringLiteral("<T1>Is your spouse the eligible person for the child?<.>\n")) +
            QStringLiteral("When several people met steps 1 and 2, the eligible person is the first in this list: "
                           "the natural mother, the adoptive mother, any other woman, the natural father, the "
                           "adoptive father, any other man.\n"
                           "Was the person the eligible person for the whole of the claim period?"))});
    DeclareChoice(QStringLiteral("pnlEligible"), {10, 140, 300, 24}, QStringLiteral("CheckBox1"), 1101,
                  QStringLiteral("CheckBox2"), 1102);
    if (!SpouseRun())
        Declare({FittedTextLbl("YellowBoxLbl", {10, 180, 610, 40},
                               "If you are not the eligible person you can claim only through a transfer from your "
                               "spouse.")
                     .As(tlkAttention)});
}

void TQBB_05::FormShow()
{
    ShowYesNo();
    HandleClaim([this](QObject *sender) {
        if (IsNo(sender)) {
            Box("CheckBox1")->setChecked(false);
            Box("CheckBox2")->setChecked(false);
            SetFieldUnchecked(1101);
            SetFieldUnchecked(1102);
            return NotEligible(4, 104, sender);
        }
        if (!IsYes(sender))
            return;
        if (!Box("CheckBox1")->isChecked() && !Box("CheckBox2")->isChecked()) {
            ShowInformation(kTickOne);
            Box("CheckBox1")->setFocus();
            return;
        }
        const QString role = Pick(QStringLiteral("Claimant"), QStringLiteral("Transfer"));
        if (RecordHeld()) {
            if (GetFieldStr(710).left(12) == kDefaultName)
                ClearField(710);
            if (GetFieldStr(710).isEmpty())
                FillClaimFromAutoCompletion(*GetFieldLst(kRecord));
            SetFieldStr(kRole, role);
            return MoveTo(PageOf(Screen() + 1), sender);
        }
        SetFieldStr(kRole, role);
        InterviewPosition.section = kSection;
        ChooseBabyBonusScreen();
        MoveTo(InterviewPosition.pageIndex(), sender);
    });
}

// ---- page 7925 -------------------------------------------------------------------------------

TQBB_09::TQBB_09(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_09"), 3032, 3032, "YNP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 120},
                           "<T1>Does your spouse want to transfer their eligibility for the baby bonus to you?<.>\n"
                           "Yes deletes the claim entered so far and asks about your spouse's eligibility; No "
                           "deletes it and leaves the item. A transfer is valid for one income year and cannot be "
                           "changed or revoked.")});
}

void TQBB_09::FormShow()
{
    ShowYesNo();
    HandleClaim(
        [](QObject *sender) {
            if (IsYes(sender)) {
                if (!FieldChecked(731))
                    for (int f : {710, 712, 713, 714, 715, 716, 717, 718})
                        ClearField(f);
                SetFieldChecked(731);
                return MoveTo(PageOf(26), sender);
            }
            if (!IsNo(sender))
                return;
            ClearReviewMark(QStringLiteral("TQBB_01"));
            if (FrameWnd)
                FrameWnd->CloseWorksheet();
            ClearField(kClaimList);
            MoveTo(6101, sender);
        },
        [this] {
            if (!GoingBack() || !FieldChecked(731))
                return;
            ShowInformation(QStringLiteral("For data integrity reasons this button has been disabled.\r\nYou must "
                                           "work forward to the next question."));
            InterviewHistory.append(7924);
            FrameWnd->GoingBack = false;
            Veto();
        });
}

// ---- the not-eligible pages --------------------------------------------------------------------

TNotEligibleScreen::TNotEligibleScreen(QWidget *parent, const QString &name, int taxpayerHelp, int spouseHelp,
                                       const QString &text)
    : TBabyBonusScreen(parent, name, taxpayerHelp, spouseHelp, "XP")
{
    Declare({FittedTextLbl("ScrnTextLbl", {10, 10, 610, 160}, text),
             FittedTextLbl("YellowBoxLbl", {10, 180, 610, 60},
                           "<s1>Click Next to continue to the baby bonus transfer section.\n"
                           "<s2>Click Next to continue to the next section, or Prev to change your answer.")
                 .As(tlkAttention)});
    RefreshHelp();
    ScrnTextLbl = Find<TTextLbl>(QStringLiteral("ScrnTextLbl"));
    YellowBoxLbl = Find<TTextLbl>(QStringLiteral("YellowBoxLbl"));
}

void TNotEligibleScreen::FormShow()
{
    const int section = SpouseRun() ? 2 : 1;
    ScrnTextLbl->SetCurrentSection(section);
    YellowBoxLbl->SetCurrentSection(section);
    HandleClaim(
        [this](QObject *sender) {
            if (!IsNext(sender))
                return;
            switch (GetFieldInt(kReason)) {
            case 1: case 2: case 3: case 4: case 7:
                return MoveTo(PageOf(25), sender);
            case 5:
                return MoveTo(PageOf(24), sender);
            case 10:
                if (ClaimStored()) {
                    if (!ConfirmWarning(QStringLiteral("You are about to delete your baby bonus claim.\r\nAre you "
                                                       "sure you want to do this?"),
                                        kWarning))
                        return StayOnNext(sender);
                    if (FrameWnd)
                        FrameWnd->CloseWorksheet();
                    for (int f : {kClaimList, 2003, 2004, 2005, 2021, 1470})
                        ClearField(f);
                }
                return MoveTo(6101, sender);
            default:
                AbandonBabyBonusClaim(true);
                MoveTo(InterviewPosition.pageIndex(), sender);
            }
        },
        [this] {
            if (!GoingBack() || ClaimStored())
                return;
            ShowInformation(QStringLiteral(
                "For data integrity reasons this button has been disabled.\r\n\r\nYou must work forward to the next "
                "question.\r\nIf you wish to make changes to your baby bonus application you will need to re-enter "
                "the \r\n information from the start of the question."));
            if (InterviewHistory.isEmpty() || InterviewHistory.last() != CreatedPage())
                InterviewHistory.append(CreatedPage());
            FrameWnd->GoingBack = false;
            Veto();
        });
}

namespace {

QString NotEligibleText(const QString &taxpayer, const QString &spouse)
{
    return QStringLiteral("<s1><T1>You are not eligible<.>\n<s1>") + taxpayer +
           QStringLiteral(" You can claim the baby bonus only through a transfer from an eligible spouse.\n"
                          "<s2><T1>Your spouse is not eligible<.>\n<s2>") +
           spouse + QStringLiteral(" Your spouse cannot transfer eligibility to you.");
}

}  // namespace

TQBB_12a::TQBB_12a(QWidget *parent)
    : TNotEligibleScreen(parent, QStringLiteral("TQBB_12a"), 3026, 3049,
                         NotEligibleText(QStringLiteral("You did not have a baby or become legally responsible for a "
                                                        "child in the eligibility period."),
                                         QStringLiteral("Your spouse did not have a baby or become legally "
                                                        "responsible for a child in the eligibility period.")))
{
}

TQBB_12b::TQBB_12b(QWidget *parent)
    : TNotEligibleScreen(parent, QStringLiteral("TQBB_12b"), 3021, 3055,
                         NotEligibleText(QStringLiteral("You did not have an eligible child during the year."),
                                         QStringLiteral("Your spouse did not have an eligible child during the "
                                                        "year.")))
{
}

TQBB_12c::TQBB_12c(QWidget *parent)
    : TNotEligibleScreen(parent, QStringLiteral("TQBB_12c"), 3047, 3058,
                         NotEligibleText(QStringLiteral("Another person had care of the child for all of the claim "
                                                        "period."),
                                         QStringLiteral("Another person had care of the child for all of the claim "
                                                        "period.")))
{
}

TQBB_12d::TQBB_12d(QWidget *parent)
    : TNotEligibleScreen(parent, QStringLiteral("TQBB_12d"), 3050, 3060,
                         NotEligibleText(QStringLiteral("You are not the eligible person for the child."),
                                         QStringLiteral("Your spouse is not the eligible person for the child.")))
{
}

TQBB_12e::TQBB_12e(QWidget *parent)
    : TNotEligibleScreen(parent, QStringLiteral("TQBB_12e"), 3029, 3029,
                         QStringLiteral("<T1>No baby bonus this year<.>\n"
                                        "With a base year equal to this tax year you receive no baby bonus this "
                                        "year. You may transfer your eligibility to your spouse."))
{
}

TQBB_12f::TQBB_12f(QWidget *parent)
    : TNotEligibleScreen(parent, QStringLiteral("TQBB_12f"), 3001, 3001,
                         NotEligibleText(QString(), QStringLiteral("Your spouse was not your spouse for the whole "
                                                                   "claim period.")))
{
}

TQBB_12g::TQBB_12g(QWidget *parent)
    : TNotEligibleScreen(parent, QStringLiteral("TQBB_12g"), 3033, 3001,
                         NotEligibleText(QStringLiteral("You have been the eligible person for another child."),
                                         QStringLiteral("Your spouse has been the eligible person for another "
                                                        "child.")))
{
}

TQBB_12j::TQBB_12j(QWidget *parent)
    : TNotEligibleScreen(parent, QStringLiteral("TQBB_12j"), 3031, 3031,
                         QStringLiteral("<T1>You transfer your eligibility<.>\n"
                                        "If you transfer your eligibility to your spouse, do not lodge a baby bonus "
                                        "claim; your spouse claims instead."))
{
}

// ---- page 7991 -------------------------------------------------------------------------------

TAutoScrAA::TAutoScrAA(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TAutoScrAA"), 3003, 3003, "YNP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 80},
                           "<T1>Did you claim the baby bonus last year as a transferee, and are you claiming for the "
                           "same child this year?<.>")});
    DeclareChoice(QStringLiteral("pnlSameChild"), {10, 100, 300, 24}, QStringLiteral("CBxSameChildYes"), 1111,
                  QStringLiteral("CBxSameChildNo"), 1112);
}

void TAutoScrAA::FormShow()
{
    Box("CBxSameChildYes")->setChecked(false);
    Box("CBxSameChildNo")->setChecked(false);
    HideMoreButton();
    ShowYesNo();
    HandleClaim([this](QObject *sender) {
        const bool yes = IsYes(sender);
        if (!yes && !IsNo(sender))
            return;
        ClearLodgmentGlobals();
        Box("CBxSameChildYes")->setChecked(yes);
        Box("CBxSameChildNo")->setChecked(!yes);
        if (yes)
            return MoveTo(PageOf(33), sender);
        if (RecordHeld() &&
            MessageDlg(QStringLiteral("You have previously used auto-completion to complete your baby bonus "
                                      "details.\r\rBased on your answers this data is no longer correct.\r\rDo you "
                                      "wish to delete this data and complete your baby bonus claim manually?'"),
                       mtWarning, mbYesNo, 0) != mrYes)
            return;
        ClearField(kRole);
        ClearField(kRecord);
        MoveTo(PageOf(93), sender);
    });
}

// ---- page 7993 -------------------------------------------------------------------------------

TQBBNoPrePop::TQBBNoPrePop(QWidget *parent)
    : TBabyBonusScreen(parent, QStringLiteral("TQBBNoPrePop"), 3033, 3033, "X")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 100},
                           "<T1>Your baby bonus details could not be pre-filled.<.>\n"
                           "Your circumstances have changed, for example you claimed last year as a transferee and "
                           "this year as the eligible person.")});
}

void TQBBNoPrePop::FormShow()
{
    HideMoreButton();
    if (FrameWnd)
        FrameWnd->SetScrollStep(true);
    HandleClaim([](QObject *sender) {
        if (!IsNext(sender))
            return;
        if (FrameWnd)
            FrameWnd->OpenWorksheet(kClaimType, 1);
        for (int f : {712, 713, 710, 726, 737, 725, 720, 714, 715, 727, 719, 721, 722})
            ClearField(f);
        ClearReviewMark(QStringLiteral("TQBB_01"));
        SetFieldUnchecked(2279);
        MoveTo(PageOf(GetFieldStr(kRole) == QLatin1String("Claimant") ? 19 : 33), sender);
    });
}

}  // namespace dulo
