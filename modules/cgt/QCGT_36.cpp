/*
 * Provides the receipt screens of the CGT interview. TReceiptScreen records a description, capital
 * proceeds and incidental costs, derives the gain or loss as each box changes, validates on
 * leaving and, on Next, flags the proceeds row and sets the asset code. Its rights flag switches
 * captions, help and the jump taken. TQCGT_36a adds an asset type list and rollover questions to
 * the rights form and supplies RightChecks, which CheckValid calls for that form. TQCGT_37 asks
 * whether there is another receipt and moves one screen back for Yes or forward otherwise.
 */
#include "modules/cgt/QCGT_36.h"

#include "framework/FrameServices.h"
#include "framework/SharedUIRoutines.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "modules/cgt/CGTAssetScreen.h"
#include "modules/cgt/CGTData.h"
#include "modules/shell/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace dulo::cgt {

namespace {
// Second entry of the asset type list; DescEditExit selects it by index 1.
const QString kNonActiveItem = QStringLiteral("ON \u2013 Non-active asset \u2013 Other asset or CGT event");
}  // namespace

// ---- the receipt ---------------------------------------------------------------------

TReceiptScreen::TReceiptScreen(QWidget *parent, const char *name, bool rights) : TModuleScreen(parent), rights_(rights)
{
    setObjectName(QLatin1String(name));
    // The rights form and the receipt form use separate help contexts.
    HelpContext = rights ? 319 : 181;
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({
        shell::FitTextLbl("AssetTypeLbl", {20, 8, 600, 20}, "Registered asset type:"),
        shell::FitTextLbl("HeadingLbl", {20, 30, 600, 22},
                      rights ? "<T1>Rights you created in another entity<.>"
                             : "<T1>Receipt for event relating to a CGT asset<.>"),
        shell::FitTextLbl("DetailsLbl", {20, 56, 600, 20}, "Details required"),
        shell::FitTextLbl("ExplanationLbl", {20, 78, 600, 34},
                      rights ? "Enter the capital proceeds of <J173>creating the right<.> and the incidental costs "
                               "or expenditure of creating it."
                             : "Enter the money or property you received (<J181>CGT event H2<.>) and the incidental "
                               "costs of receiving it."),
        shell::FitTextLbl("DescLbl", {20, 120, 200, 20}, "Description of asset"),
        decl::Edit("DescEdit", {230, 120, 300, 21}, fld::Description).Max(40),
        shell::FitTextLbl("ProceedsLbl", {20, 150, 200, 20}, "Capital proceeds"),
        decl::Edit("ProceedsEdit", {230, 150, 100, 21}, fld::ManualProceeds, ntCurrency).Max(8).Dec(0),
        shell::FitTextLbl("CostsLbl", {20, 178, 200, 20}, rights ? "Incidental costs/expenditure" : "Incidental costs"),
        decl::Edit("CostsEdit", {230, 178, 100, 21}, fld::ManualCosts, ntCurrency).Max(8).Dec(0),
        shell::FitTextLbl("GainLbl", {20, 206, 200, 20}, "Capital gain"),
        decl::Edit("GainEdit", {230, 206, 100, 21}, fld::ManualGain, ntCurrency).Dec(0),
        shell::FitTextLbl("LossLbl", {20, 234, 200, 20}, "Capital loss"),
        decl::Edit("LossEdit", {230, 234, 100, 21}, fld::CapitalLoss, ntCurrency).Dec(0),
        decl::Edit("DateofCGTEventEdit", {340, 150, 90, 21}, fld::EventDate, ntDate).Max(10).Hidden(),
    });
    // The explanation text is kept out of the tab chain, and ChildFormShow repeats this on each
    // showing.
    Find<TTextLbl>(QStringLiteral("ExplanationLbl"))->setFocusPolicy(Qt::NoFocus);
    DescEdit = Find<TTaxEdit>(QStringLiteral("DescEdit"));
    ProceedsEdit = Find<TTaxEdit>(QStringLiteral("ProceedsEdit"));
    CostsEdit = Find<TTaxEdit>(QStringLiteral("CostsEdit"));
    GainEdit = Find<TTaxEdit>(QStringLiteral("GainEdit"));
    LossEdit = Find<TTaxEdit>(QStringLiteral("LossEdit"));
    DateofCGTEventEdit = Find<TTaxEdit>(QStringLiteral("DateofCGTEventEdit"));
    // The event date box is hidden but still bound to its field, so its date feeds the early-date
    // check in CheckValid.
    DateofCGTEventEdit->hide();
    // Gain and loss are derived values, so the user can neither type in them nor tab into them.
    GainEdit->setReadOnly(true);
    LossEdit->setReadOnly(true);
    GainEdit->setFocusPolicy(Qt::NoFocus);
    LossEdit->setFocusPolicy(Qt::NoFocus);
    // Any change to these boxes reruns the gain and loss calculation, though only proceeds and
    // costs affect the result.
    for (TTaxEdit *edit : {DescEdit, ProceedsEdit, CostsEdit, DateofCGTEventEdit})
        connect(edit, &QLineEdit::textChanged, this, &TReceiptScreen::ProceedsEditChange);
    // The accessible tab order and the label tab stops apply only to the receipt form.
    if (!rights) {
        SetAccessibleTabOrder(false);
        if (VisionImpairedMode)
            for (const char *name : {"AssetTypeLbl", "HeadingLbl", "DetailsLbl"})
                SetLabelTabStop(findChild<QWidget *>(QLatin1String(name)), true);
    }

    shell::TFrameWnd *frame = shell::Frame();
    // A zero worksheet type opens nothing. Otherwise the existing worksheet is opened when
    // editing, or else the list of that type.
    if (frame && frame->SelectedWorksheetType) {
        if (frame->EditExistingWorksheet)
            frame->OpenWorksheet(frame->SelectedWorksheetType, frame->SelectedWorksheetNo);
        else
            frame->OpenWorksheetList(frame->SelectedWorksheetType);
    }
}

void TReceiptScreen::ChildFormShow(QObject *)
{
    if (shell::TFrameWnd *frame = shell::Frame()) {
        frame->ActionPanel->show();
        // Showing the screen ends edit-existing mode on the frame.
        frame->EditExistingWorksheet = false;
    }
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
    Find<TTextLbl>(QStringLiteral("ExplanationLbl"))->setFocusPolicy(Qt::NoFocus);
}

void TReceiptScreen::ProceedsEditChange()
{
    // Example: proceeds of 1000 and costs of 1200 give -200, shown as gain 0 and loss 200.
    // Proceeds of 1000 and costs of 300 give gain 700 and loss 0.
    long double gain = ProceedsEdit->NumValue() - CostsEdit->NumValue();
    long double loss = 0;
    if (gain < 0) {
        loss = -gain;
        gain = 0;
    }
    GainEdit->SetNumValue(gain);
    LossEdit->SetNumValue(loss);
}

void TReceiptScreen::Refuse(const QString &text, QWidget *focus)
{
    ShowInformation(text);
    shell::LeaveAllowed = false;
    // A null focus widget only shows the message.
    if (focus)
        focus->setFocus();
}

void TReceiptScreen::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    shell::LeaveAllowed = true;
    shell::TFrameWnd *frame = shell::Frame();
    const bool goingBack = frame && frame->GoingBack;
    const bool noDescription = DescEdit->text().trimmed().isEmpty();
    const long double gain = GainEdit->NumValue();
    // Going back, or an untouched screen with no description and no gain, skips the checks.
    // Example: a blank description with proceeds of 500 and costs of 100 has a gain of 400, so it
    // is refused.
    if (!goingBack && !(noDescription && gain == 0)) {
        const QDate event = DateOfText(DateofCGTEventEdit->text());
        // Only the first failing check is reported. Equal proceeds and costs give a gain and loss
        // of 0, which triggers the request for an amount.
        if (noDescription)
            Refuse(QStringLiteral("Enter a description for this receipt."), DescEdit);
        else if (gain == 0 && LossEdit->NumValue() == 0)
            Refuse(QStringLiteral("Enter amount."), ProceedsEdit);
        else if (!rights_ && event.isValid() && event < kFirstCGTDate)
            // The date box is hidden: the description takes the focus.
            Refuse(kEarlyDateReceipt, DescEdit);
        else if (rights_)
            RightChecks();
        // RightChecks refuses through Refuse as well, so its failure also keeps the screen open
        // here.
        if (!shell::LeaveAllowed)
            canClose = false;
    }
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

void TReceiptScreen::NextClick(QObject *)
{
    // Only proceeds above zero count, so zero or negative values clear the row flag.
    const bool proceeds = ProceedsEdit->NumValue() > 0;
    if (proceeds)
        SetFieldChecked(fld::ProceedsRowShown);
    else
        SetFieldUnchecked(fld::ProceedsRowShown);
    // The rights form jumps six screens and leaves the asset code alone.
    if (rights_) {
        InterviewPosition.screen += 6;
        return;
    }
    // A receipt with proceeds gets the code ON, and one without proceeds has the code cleared.
    if (proceeds)
        SetFieldStr(fld::AssetCode, QStringLiteral("ON"));
    else
        ClearField(fld::AssetCode);
    ++InterviewPosition.screen;
}

// ---- a right created in another entity -------------------------------------------------

TQCGT_36a::TQCGT_36a(QWidget *parent) : TReceiptScreen(parent, "TQCGT_36a", true)
{
    // The rights form adds the type list and rollover questions below the receipt boxes.
    Declare({
        shell::FitTextLbl("TypeLbl", {20, 266, 200, 20}, "Asset/event type"),
        shell::FitTextLbl("TextLbl3", {20, 296, 440, 20}, "Is the gain or loss from this CGT event eligible for rollover?"),
        decl::Check("Q2YesCheckBox", {480, 296, 50, 20}, "Yes", fld::RolloverYes),
        decl::Check("Q2NoCheckBox", {540, 296, 50, 20}, "No", fld::RolloverNo),
        shell::FitTextLbl("TextLbl4", {20, 324, 440, 20}, "If yes, is rollover a result of marriage breakdown?"),
        decl::Check("Q3YesCheckBox", {480, 324, 50, 20}, "Yes", fld::MarriageYes),
        decl::Check("Q3NoCheckBox", {540, 324, 50, 20}, "No", fld::MarriageNo),
    });
    Q2YesCheckBox = Find<QCheckBox>(QStringLiteral("Q2YesCheckBox"));
    Q2NoCheckBox = Find<QCheckBox>(QStringLiteral("Q2NoCheckBox"));
    Q3YesCheckBox = Find<QCheckBox>(QStringLiteral("Q3YesCheckBox"));
    Q3NoCheckBox = Find<QCheckBox>(QStringLiteral("Q3NoCheckBox"));
    // The marriage answers stay disabled until rollover Yes is ticked.
    Q3YesCheckBox->setEnabled(false);
    Q3NoCheckBox->setEnabled(false);

    TypeTextComboBox = new QComboBox(this);
    TypeTextComboBox->setObjectName(QStringLiteral("TypeTextComboBox"));
    TypeTextComboBox->setGeometry(230, 264, 360, 21);
    TypeTextComboBox->setProperty("MaxLength", 2);
    TypeTextComboBox->addItems({QStringLiteral("OA \u2013 Active asset \u2013 Other asset or CGT event"), kNonActiveItem});
    // No entry is selected at first, which leaves currentText empty until the user or DescEditExit
    // picks one.
    TypeTextComboBox->setCurrentIndex(-1);
    SetControlTag(TypeTextComboBox, fld::AssetCode);
    shell::SetReaderCaption(TypeTextComboBox, QStringLiteral(" asset type "));
    InstallComboKeySearch(TypeTextComboBox);
    // The type list sits after the costs box and before the rollover answers in tab order.
    setTabOrder(CostsEdit, TypeTextComboBox);
    setTabOrder(TypeTextComboBox, Q2YesCheckBox);

    connect(DescEdit, &QLineEdit::editingFinished, this, &TQCGT_36a::DescEditExit);
    connect(Q2YesCheckBox, &QCheckBox::toggled, this, &TQCGT_36a::Q2YesCheckBoxClick);
    connect(Q2NoCheckBox, &QCheckBox::toggled, this, &TQCGT_36a::Q2NoCheckBoxClick);
    // Checking one marriage answer unchecks the other, and unchecking does nothing.
    connect(Q3YesCheckBox, &QCheckBox::toggled, this, [this](bool on) { if (on) Q3NoCheckBox->setChecked(false); });
    connect(Q3NoCheckBox, &QCheckBox::toggled, this, [this](bool on) { if (on) Q3YesCheckBox->setChecked(false); });
}

void TQCGT_36a::DescEditExit()
{
    // Example: with a description entered and no type chosen, leaving the description selects the
    // non-active entry. An existing choice is kept.
    if (!DescEdit->text().trimmed().isEmpty() && TypeTextComboBox->currentText().isEmpty())
        TypeTextComboBox->setCurrentIndex(1);
}

void TQCGT_36a::Q2YesCheckBoxClick()
{
    if (!Q2YesCheckBox->isChecked())
        return;
    Q2NoCheckBox->setChecked(false);
    Q3YesCheckBox->setEnabled(true);
    Q3NoCheckBox->setEnabled(true);
}

void TQCGT_36a::Q2NoCheckBoxClick()
{
    // Rollover No unchecks Yes, then clears and disables both marriage answers.
    if (!Q2NoCheckBox->isChecked())
        return;
    Q2YesCheckBox->setChecked(false);
    for (QCheckBox *box : {Q3YesCheckBox, Q3NoCheckBox}) {
        box->setChecked(false);
        box->setEnabled(false);
    }
}

bool TQCGT_36a::RightChecks()
{
    // The rollover answer is required first, then a marriage answer when rollover is Yes; the
    // first failure returns false.
    if (!Q2YesCheckBox->isChecked() && !Q2NoCheckBox->isChecked()) {
        Refuse(QStringLiteral("You must advise if the gain or loss for this event can be deferred."), Q2YesCheckBox);
        return false;
    }
    if (Q2YesCheckBox->isChecked() && !Q3YesCheckBox->isChecked() && !Q3NoCheckBox->isChecked()) {
        Refuse(QStringLiteral("You must select either 'Yes' or 'No'."), Q3YesCheckBox);
        return false;
    }
    return true;
}

// ---- another receipt? ------------------------------------------------------------------

TQCGT_37::TQCGT_37(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT_37"));
    HelpContext = 27;
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({
        shell::FitTextLbl("TextLbl1", {20, 20, 600, 60},
                      "<T1>Did you receive any other money or property as a result of an act, transaction or event "
                      "relating to a CGT asset you owned or had an interest in during the income year?<.>"),
    });
}

void TQCGT_37::ChildFormShow(QObject *)
{
    // The shared Yes and No buttons are shown for this question, and edit-existing mode is ended.
    if (shell::TFrameWnd *frame = shell::Frame()) {
        frame->EditExistingWorksheet = false;
        frame->BtnYes->show();
        frame->BtnNo->show();
    }
    shell::AnswerHandler = [this](QObject *sender) { AnswerClick(sender); };
}

void TQCGT_37::AnswerClick(QObject *sender)
{
    shell::TFrameWnd *frame = shell::Frame();
    // Going back, or having no frame, leaves the position unchanged and posts nothing.
    if (!frame || frame->GoingBack)
        return;
    // Yes steps back one screen, and any other sender steps forward one.
    if (sender == frame->BtnYes)
        --InterviewPosition.screen;
    else
        ++InterviewPosition.screen;
    // WM_SHOWSCREEN is posted to the frame only after the position has changed.
    PostWindowMessage(frame, WM_SHOWSCREEN);
}

}  // namespace dulo::cgt
