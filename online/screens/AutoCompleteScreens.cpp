#include "online/screens/AutoCompleteScreens.h"

#include "framework/ControlRoutines.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "program/ScreenRegistry.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/LodgmentRoutines.h"
#include "store/PersonDetails.h"
#include "store/ProgramState.h"

#include <QPushButton>

namespace dulo {

namespace {

// Moves to a screen of the section shown; after Yes or No the frame is
// asked to show it (after Next it shows it itself).
void MoveToScreen(int screen, QObject *sender)
{
    InterviewPosition = {ShownPageIndex / 100, screen};
    CurrentPage = InterviewPosition.pageIndex();
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

int ManualEntryScreen() { return TAutoScrA::IsClaimant() ? 19 : 33; }

}  // namespace

// ---- 7951 ------------------------------------------------------------------------------

TAutoScrA::TAutoScrA(QWidget *parent) : TChildForm(parent)
{
    setObjectName(QStringLiteral("TAutoScrA"));
    setWindowTitle(QStringLiteral("Do you want to auto-complete"));
    ShowYesButton = true;
    ShowNoButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl2", {10, 10, 600, 80},
                           "<s1><T1>Do you want your baby bonus claim completed automatically?<.>\n"
                           "<s2><T1>Do you want your baby bonus claim as a transferee completed "
                           "automatically?<.>"),
             FittedTextLbl("TextLbl4", {10, 100, 600, 100},
                           "<s1>The Quarbel can complete your claim from the baby bonus claim you lodged as an "
                           "eligible person in an earlier year. You will be asked to verify your identity.\n"
                           "<s2>The Quarbel can complete your claim from the baby bonus claim you lodged as a "
                           "transferee in an earlier year. You will be asked to verify your identity."),
             decl::TextLbl("TextLbl3", {10, 210, 600, 80}, QString()).As(tlkAttention)});
    if (FrameWnd)
        FrameWnd->OpenWorksheet(18, 1);
}

bool TAutoScrA::IsTransferee() { return GetFieldText(1494) == QLatin1String("Transfer"); }

bool TAutoScrA::IsClaimant() { return GetFieldText(1494) == QLatin1String("Claimant"); }

void TAutoScrA::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    const bool transferee = IsTransferee();
    const int section = transferee ? 2 : 1;
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->SetCurrentSection(section);
    Find<TTextLbl>(QStringLiteral("TextLbl4"))->SetCurrentSection(section);
    const QString role = transferee ? QStringLiteral("a transferee") : QStringLiteral("an eligible person");
    auto *notice = Find<TTextLbl>(QStringLiteral("TextLbl3"));
    // Broken to fit past the notice's icon and indent.
    notice->SetText(FitLines(QStringLiteral("<X10>Your baby bonus information will only be available if you lodged a "
                                            "valid baby bonus claim in ") +
                                 NumberRangeText(2002, 2007, QStringLiteral("or")) + QStringLiteral(" as ") + role +
                                 QStringLiteral(".  If you did not lodge a valid baby bonus claim in any of these "
                                                "years or you did not claim as ") +
                                 role + QStringLiteral(", click <T1>No<.>."),
                             notice->width() - 50));
    AnswerHandler = [this](QObject *sender) { Answer(sender); };
}

const QString kAutoCompletionNotAvailable = QStringLiteral(
    "Automatic completion of your baby bonus claim is not available in this version of Dulo.\r\r"
    "Enter the details of your claim on the following screens.");

void TAutoScrA::Answer(QObject *sender)
{
    if (!FrameWnd)
        return;
    ClearLodgmentGlobals();
    if (sender == FrameWnd->BtnYes && IsTransferee()) {
        MoveToScreen(91, sender);
        return;
    }
    if (sender == FrameWnd->BtnYes) {
        // The claim cannot be completed from the agency's records here (no
        // request fills the auto-completion record): say so and go on to the
        // manual entry, as No does.
        AppMessageDlg(kAutoCompletionNotAvailable, mtInformation, mbOKOnly);
    }
    if (sender == FrameWnd->BtnYes || sender == FrameWnd->BtnNo) {
        if (FieldHasData(1493) &&
            AppMessageDlg(QStringLiteral("You have previously used auto-completion to complete your baby bonus "
                                         "details.\r\rBased on your answers this data is no longer correct.\r\r"
                                         "Do you wish to delete this data and complete your baby bonus claim "
                                         "manually?'"),
                          mtWarning, mbYesNo) != mrYes)
            return;   // kept: the auto-completed data stays
        ClearField(1493);
        MoveToScreen(ManualEntryScreen(), sender);
    }
}

// ---- 7965 / 305 -------------------------------------------------------------------------

TAutoScrO::TAutoScrO(QWidget *parent) : TChildForm(parent)
{
    setObjectName(QStringLiteral("TAutoScrO"));
    setWindowTitle(QStringLiteral("Auto-completion confirmation"));
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "<s1><T1>Your baby bonus claim has been completed automatically.<.>\n"
                           "Check the details on the following screens and change any that are not correct.\n"
                           "<s2><T1>Your data has been downloaded.<.>\n"
                           "Check the downloaded details on the following screens.")});
}

void TAutoScrO::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    if (FrameWnd) {
        FrameWnd->BtnCancel->setEnabled(true);
        FrameWnd->BtnIntHelp->hide();
    }
    auto *label = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    label->SetCurrentSection(1);
    if (ShownPageIndex == 305) {
        label->SetCurrentSection(2);
        setWindowTitle(QStringLiteral("Download confirmation"));
    }
    AnswerHandler = [this](QObject *sender) { Answer(sender); };
}

void TAutoScrO::Answer(QObject *sender)
{
    ClearLodgmentGlobals();
    if (ShownPageIndex == 305) {
        MoveToScreen(6, sender);
    } else {
        MoveToScreen(ManualEntryScreen(), sender);
    }
}

void RegisterAutoCompleteScreens()
{
    RegisterScreen<TAutoScrA>(QStringLiteral("TAutoScrA"));
    RegisterScreen<TAutoScrO>(QStringLiteral("TAutoScrO"));
}

}  // namespace dulo
