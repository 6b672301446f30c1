/*
 * Asks whether the gain or loss of an asset's CGT event can be rolled over, whether a marriage
 * breakdown caused it, for shares and trusts whether it is scrip for scrip, and whether the
 * 15-year exemption applies. One class serves three variants chosen at construction. The variant
 * picks captions, drops the scrip row outside SharesAndTrusts, and decides which handlers write
 * fields directly. The Yes/No boxes act as pairs through toggled handlers that uncheck each other
 * and cascade between the marriage and scrip questions. ChildFormShow installs CheckValid and
 * NextClick as shell hooks, and NextClick steps one or two screens depending on the worksheet kind
 * and the stored payments.
 */
#include "modules/cgt/QCGT_20.h"

#include "framework/Textlbl.h"
#include "modules/cgt/CGTData.h"
#include "modules/shell/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include <QCheckBox>

namespace dulo::cgt {

namespace {
// Shared by the marriage and scrip checks in CheckValid.
const QString kSelectYesOrNo = QStringLiteral("You must select either 'Yes' or 'No'.");
}  // namespace

TRolloverQuestions::TRolloverQuestions(QWidget *parent, const char *name, TVariant variant)
    : TCGTAssetScreen(parent, name, 207), variant_(variant)
{
    // The Other variant gets an empty section caption.
    const bool shares = variant == TVariant::SharesAndTrusts;
    const QString section = variant == TVariant::SharesAndTrusts
                                ? QStringLiteral("<T1>Section 6 \u2013 Deferral or disregarding of capital gain<.>")
                            : variant == TVariant::RealEstate
                                ? QStringLiteral("<T1>Section 6 \u2013 Deferral, exemption or disregarding of capital gain<.>")
                                : QString();
    // The Other text carries two sections, and the constructor selects one by asset kind.
    const QString rollover =
        variant == TVariant::Other
            ? QStringLiteral("<s1>Is the gain or loss from this CGT event eligible for rollover other than solely as a "
                             "result of the small business rollover concession?\n"
                             "<s2>Is the gain or loss from this CGT event eligible for rollover?")
            : QStringLiteral("Is the gain or loss resulting from this CGT event eligible for rollover other than solely "
                             "as a result of the small business rollover concession?");
    // Outside SharesAndTrusts the scrip boxes are bound to field 0 and then deleted below.
    Declare({
        shell::FitTextLbl("SectionLbl", {20, 8, 600, 22}, section),
        shell::FitTextLbl("DescriptionLbl", {20, 56, 600, 60},
                      "<s1>Some gains and losses can be <J207>rolled over<.> (deferred) or disregarded.\n"
                      "<s2>Some gains and losses can be <J207>rolled over<.> (deferred) or disregarded. A gain on an "
                      "active asset you owned for 15 years may qualify for the <J208>small business 15-year "
                      "exemption<.>.\n"
                      "<s3>Some gains and losses can be <J207>rolled over<.> (deferred) or disregarded. The 15-year "
                      "exemption box is only available for an active asset type."),
        shell::FitTextLbl("TextLbl3", {20, 124, 440, 50}, rollover),
        decl::Check("Q2YesCheckBox", {480, 124, 50, 20}, "Yes", fld::RolloverYes),
        decl::Check("Q2NoCheckBox", {540, 124, 50, 20}, "No", fld::RolloverNo),
        shell::FitTextLbl("TextLbl4", {20, 180, 440, 34},
                      variant == TVariant::RealEstate ? "If yes, is roll-over a result of marriage breakdown?"
                                                      : "If yes, is rollover a result of marriage breakdown?"),
        decl::Check("Q3YesCheckBox", {480, 180, 50, 20}, "Yes", fld::MarriageYes),
        decl::Check("Q3NoCheckBox", {540, 180, 50, 20}, "No", fld::MarriageNo),
        shell::FitTextLbl("TextLbl5", {20, 220, 440, 34}, "If yes, is rollover due to a scrip for scrip rollover?"),
        decl::Check("ScripforScripYesCheckBox", {480, 220, 50, 20}, "Yes", shares ? fld::ScripYes : 0),
        decl::Check("ScripforScripNoCheckBox", {540, 220, 50, 20}, "No", shares ? fld::ScripNo : 0),
        shell::FitTextLbl("Q1Lbl", {20, 262, 440, 34},
                      "Tick this box if this asset qualifies for the small business 15-year active asset exemption"),
        decl::Check("Q1CheckBox", {480, 262, 20, 20}, "", fld::FifteenYearExemption),
    });
    AddAssetHeader(QStringLiteral("AssetNameLbl"), {20, 32, 600, 20}, QStringLiteral("Registered asset name: "));
    Q1CheckBox = Find<QCheckBox>(QStringLiteral("Q1CheckBox"));
    Q2YesCheckBox = Find<QCheckBox>(QStringLiteral("Q2YesCheckBox"));
    Q2NoCheckBox = Find<QCheckBox>(QStringLiteral("Q2NoCheckBox"));
    Q3YesCheckBox = Find<QCheckBox>(QStringLiteral("Q3YesCheckBox"));
    Q3NoCheckBox = Find<QCheckBox>(QStringLiteral("Q3NoCheckBox"));
    TextLbl3 = Find<TTextLbl>(QStringLiteral("TextLbl3"));
    DescriptionLbl = Find<TTextLbl>(QStringLiteral("DescriptionLbl"));
    shell::SetReaderCaption(Q1CheckBox, QStringLiteral(" small business 15-year active asset exemption "));
    // The scrip pointers stay null for the other variants, and every later use of them tests
    // ScripforScripYesCheckBox first.
    if (shares) {
        ScripforScripYesCheckBox = Find<QCheckBox>(QStringLiteral("ScripforScripYesCheckBox"));
        ScripforScripNoCheckBox = Find<QCheckBox>(QStringLiteral("ScripforScripNoCheckBox"));
    } else {
        // Deleting the widgets removes the whole scrip row, caption included.
        for (const char *n : {"TextLbl5", "ScripforScripYesCheckBox", "ScripforScripNoCheckBox"})
            delete findChild<QWidget *>(QLatin1String(n));
    }
    if (variant == TVariant::Other) {
        // Personal use and depreciating kinds cannot take the exemption. For them the rollover
        // caption uses section 2 and the exemption row is hidden, while other kinds use section 1.
        const bool noExemption = kind_ == kKindPersonalUse || kind_ == kKindDepreciating;
        TextLbl3->SetCurrentSection(noExemption ? 2 : 1);
        Q1CheckBox->setVisible(!noExemption);
        Find<TTextLbl>(QStringLiteral("Q1Lbl"))->setVisible(!noExemption);
    }

    // Q1 reacts only to clicked, which means user clicks. The pairs use toggled, which also fires
    // on setChecked. So one handler's unchecking runs the other box's handler, which returns early
    // for an unchecked box.
    connect(Q1CheckBox, &QCheckBox::clicked, this, &TRolloverQuestions::Q1CheckBoxClick);
    connect(Q2YesCheckBox, &QCheckBox::toggled, this, &TRolloverQuestions::Q2YesCheckBoxClick);
    connect(Q2NoCheckBox, &QCheckBox::toggled, this, &TRolloverQuestions::Q2NoCheckBoxClick);
    connect(Q3YesCheckBox, &QCheckBox::toggled, this, &TRolloverQuestions::Q3YesCheckBoxClick);
    connect(Q3NoCheckBox, &QCheckBox::toggled, this, &TRolloverQuestions::Q3NoCheckBoxClick);
    if (shares) {
        connect(ScripforScripYesCheckBox, &QCheckBox::toggled, this, &TRolloverQuestions::ScripforScripYesCheckBoxClick);
        connect(ScripforScripNoCheckBox, &QCheckBox::toggled, this, &TRolloverQuestions::ScripforScripNoCheckBoxClick);
    }
}

bool TRolloverQuestions::ActiveCode() const
{
    // Surrounding spaces are trimmed first. Example: 'FA' counts only in the Other variant, so on
    // the real estate screen it is not active.
    const QString code = GetFieldStr(fld::AssetCode).trimmed();
    if (variant_ == TVariant::Other && code == QLatin1String("FA"))
        return true;
    return QStringList{"UA", "SA", "RA", "G", "OA"}.contains(code);
}

// The follow-ups are the marriage pair and, when present, the scrip pair, and their captions are
// refreshed to match.
void TRolloverQuestions::EnableFollowUps(bool enabled)
{
    Q3YesCheckBox->setEnabled(enabled);
    Q3NoCheckBox->setEnabled(enabled);
    if (ScripforScripYesCheckBox) {
        ScripforScripYesCheckBox->setEnabled(enabled);
        ScripforScripNoCheckBox->setEnabled(enabled);
    }
    FollowCaptions();
}

void TRolloverQuestions::FollowCaptions()
{
    // In vision-impaired mode, a label is a tab stop exactly while its boxes are enabled.
    if (!VisionImpairedMode)
        return;
    SetLabelTabStop(findChild<QWidget *>(QStringLiteral("TextLbl4")), Q3YesCheckBox->isEnabled());
    if (ScripforScripYesCheckBox)
        SetLabelTabStop(findChild<QWidget *>(QStringLiteral("TextLbl5")), ScripforScripYesCheckBox->isEnabled());
    SetLabelTabStop(findChild<QWidget *>(QStringLiteral("Q1Lbl")), Q1CheckBox->isEnabled());
}

void TRolloverQuestions::ChildFormShow(QObject *)
{
    // Page 2069 gets section 2 of the description, and other pages get section 3.
    if (variant_ == TVariant::Other)
        DescriptionLbl->SetCurrentSection(shell::PageIndex == 2069 ? 2 : 3);
    // Without an active code the exemption box is disabled and unticked. setChecked does not emit
    // clicked, so Q1CheckBoxClick does not run here.
    Q1CheckBox->setEnabled(ActiveCode());
    if (!ActiveCode())
        Q1CheckBox->setChecked(false);
    if (shell::TFrameWnd *frame = shell::Frame())
        frame->ActionPanel->hide();
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
    // The follow-ups open only when the stored rollover answer is Yes.
    EnableFollowUps(Q2YesCheckBox->isChecked());
}

void TRolloverQuestions::Q1CheckBoxClick()
{
    // Only the SharesAndTrusts variant writes the exemption field here.
    if (variant_ != TVariant::SharesAndTrusts)
        return;
    if (Q1CheckBox->isChecked())
        SetFieldChecked(fld::FifteenYearExemption);
    else
        SetFieldUnchecked(fld::FifteenYearExemption);
}

void TRolloverQuestions::Q2YesCheckBoxClick()
{
    // Unchecking Yes changes nothing, because only the No box closes the follow-ups.
    if (!Q2YesCheckBox->isChecked())
        return;
    Q2NoCheckBox->setChecked(false);
    EnableFollowUps(true);
    // SharesAndTrusts also writes both rollover fields directly.
    if (variant_ == TVariant::SharesAndTrusts) {
        SetFieldChecked(fld::RolloverYes);
        SetFieldUnchecked(fld::RolloverNo);
    }
}

void TRolloverQuestions::Q2NoCheckBoxClick()
{
    if (!Q2NoCheckBox->isChecked())
        return;
    // Every follow-up answer is cleared before the boxes are disabled, so a No rollover keeps no
    // marriage or scrip answer.
    Q2YesCheckBox->setChecked(false);
    Q3YesCheckBox->setChecked(false);
    Q3NoCheckBox->setChecked(false);
    if (ScripforScripYesCheckBox) {
        ScripforScripYesCheckBox->setChecked(false);
        ScripforScripNoCheckBox->setChecked(false);
        SetFieldUnchecked(fld::ScripYes);
        SetFieldUnchecked(fld::ScripNo);
    }
    EnableFollowUps(false);
}

void TRolloverQuestions::Q3YesCheckBoxClick()
{
    if (!Q3YesCheckBox->isChecked())
        return;
    Q3NoCheckBox->setChecked(false);
    // A marriage breakdown Yes forces scrip No. Setting it runs ScripforScripNoCheckBoxClick,
    // which unchecks scrip Yes and writes ScripNo.
    if (ScripforScripYesCheckBox) {
        ScripforScripNoCheckBox->setChecked(true);
        ScripforScripYesCheckBox->setChecked(false);
    }
}

void TRolloverQuestions::Q3NoCheckBoxClick()
{
    if (Q3NoCheckBox->isChecked())
        Q3YesCheckBox->setChecked(false);
}

void TRolloverQuestions::ScripforScripYesCheckBoxClick()
{
    if (!ScripforScripYesCheckBox->isChecked())
        return;
    // A scrip Yes forces marriage No. Checking Q3NoCheckBox runs Q3NoCheckBoxClick, which unchecks
    // Q3YesCheckBox again.
    ScripforScripNoCheckBox->setChecked(false);
    Q3YesCheckBox->setChecked(false);
    Q3NoCheckBox->setChecked(true);
}

void TRolloverQuestions::ScripforScripNoCheckBoxClick()
{
    if (!ScripforScripNoCheckBox->isChecked())
        return;
    ScripforScripYesCheckBox->setChecked(false);
    SetFieldChecked(fld::ScripNo);
    SetFieldUnchecked(fld::ScripYes);
}

void TRolloverQuestions::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    shell::LeaveAllowed = true;
    if (!ChecksSkipped()) {
        const bool rolloverYes = Q2YesCheckBox->isChecked();
        // Only the first failing check is reported. The rollover question is required only when a
        // valid event date is stored.
        if (!rolloverYes && !Q2NoCheckBox->isChecked() && FieldDate(fld::EventDate).isValid())
            Refuse(QStringLiteral("You must advise if the gain or loss for this event can be deferred."), Q2YesCheckBox);
        else if (rolloverYes && !Q3YesCheckBox->isChecked() && !Q3NoCheckBox->isChecked())
            Refuse(kSelectYesOrNo, Q3YesCheckBox);
        else if (ScripforScripYesCheckBox && rolloverYes && !ScripforScripYesCheckBox->isChecked() &&
                 !ScripforScripNoCheckBox->isChecked())
            Refuse(kSelectYesOrNo, ScripforScripYesCheckBox);
        else if (Q1CheckBox->isChecked() && !ActiveCode())
            Refuse(QStringLiteral("Asset must be of an active type to claim the 15-year active asset exemption."),
                   Q1CheckBox);
        // canClose follows LeaveAllowed as the chain left it.
        if (!shell::LeaveAllowed)
            canClose = false;
    }
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

void TRolloverQuestions::NextClick(QObject *)
{
    // Without a frame the screen's own kind is used.
    const int kind = shell::Frame() ? shell::Frame()->SelectedWorksheetType : kind_;
    // Any kind numerically from kKindOtherTrust to kKindCeaseResidency, inclusive, goes to the
    // next screen.
    if (kind >= kKindOtherTrust && kind <= kKindCeaseResidency) {
        ++InterviewPosition.screen;
        return;
    }
    const QStringList *payments = GetFieldLst(fld::Payments);
    // Shares or a unit trust with at least one payment entry also goes to the next screen, while a
    // null or empty list falls through.
    if ((kind == kKindShares || kind == kKindUnitTrust) && payments && !payments->isEmpty()) {
        ++InterviewPosition.screen;
        return;
    }
    // Without payments, nothing an earlier payments worksheet worked out may
    // stay with the asset: it would still reach the choice table.
    if (variant_ == TVariant::SharesAndTrusts)
        ClearPaymentResults();
    // Otherwise the next screen is passed over.
    InterviewPosition.screen += 2;
}

}  // namespace dulo::cgt
