/*
 * Builds the screen for a cost base that was already calculated or adjusted. A scrollable panel
 * holds an effective date, the rollover acquisition date, two yes/no question pairs and three cost
 * base edits, all created through Declare. The rollover date drives the rest of the screen.
 * Leaving or clearing it enables or clears the deceased-estate pair. It opens the time-of-day pair
 * only when it equals kIndexationFrozen, may enable the indexed cost base, and scrolls the panel
 * down. ChildFormShow rebuilds that state from the stored fields on each show and installs
 * CheckValid as the shell's validation callback, which refuses at the first rule that fails. In
 * vision-impaired mode a question caption has a tab stop only while its boxes are enabled.
 */
#include "modules/cgt/QCGT_11.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "modules/cgt/CGTData.h"
#include "modules/shell/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace dulo::cgt {

namespace {
// The day indexation was frozen: 11.45am legal time in the ACT.
const QDate kIndexationFrozen(1999, 9, 21);
// The questions end well above the panel's foot: once the rollover date is
// left the panel scrolls down to the questions and cost bases below it.
constexpr int kPanelHeight = 660;
// Vertical offset that DateofRolloverEditExit passes to ScrollTo. It only takes effect once the
// scroll range has grown to reach it.
constexpr int kQuestionsScroll = 154;
}  // namespace

// Declares the controls inside ScrollPanel, then wraps that panel in a frameless scroll area that
// fills the screen. The controls are then looked up by name into the public members. The lookups
// must come after Declare, because they find widgets by the names given there.
TQCGT_11::TQCGT_11(QWidget *parent) : TCGTAssetScreen(parent, "TQCGT_11", 19)
{
    // Every edit and both PreLegal boxes carry a fld:: tag. The two deceased boxes carry none, so
    // their answer is written to fld::Inherited by hand in their click handlers.
    Declare({
        decl::Panel("ScrollPanel", {0, 0, 620, kPanelHeight}),
        shell::FitTextLbl("TitleLbl", {20, 8, 600, 22}, "<T1>Section 2 \u2013 Calculated/adjusted cost base<.>")
            .In("ScrollPanel"),
        shell::FitTextLbl("ExplanationLbl", {20, 56, 600, 48},
                      "Complete this section only if the cost base of the asset was already calculated or adjusted, "
                      "for example <J19>inherited from a trustee or carried over a rollover<.>. Otherwise press Next "
                      "and enter the costs on the following screen.")
            .In("ScrollPanel"),
        shell::FitTextLbl("EffectiveDateLbl", {20, 106, 420, 34}, "Date of the cost base calculation (effective date)")
            .In("ScrollPanel"),
        decl::Edit("EffectiveDateEdit", {460, 106, 90, 21}, fld::CostBaseDate, ntDate).Max(10).In("ScrollPanel"),
        shell::FitTextLbl("RolloverDateLbl", {20, 144, 420, 34},
                      "If the asset was subject to a rollover, the date the asset given up in the rollover was "
                      "acquired")
            .In("ScrollPanel"),
        decl::Edit("DateofRolloverEdit", {460, 144, 90, 21}, fld::RolloverAcquisitionDate, ntDate)
            .Max(10)
            .In("ScrollPanel"),
        shell::FitTextLbl("DeceasedLbl", {20, 184, 420, 34},
                      "Did this asset pass to you as a beneficiary of a deceased estate?")
            .In("ScrollPanel"),
        decl::Check("DeceasedCheckBoxYes", {460, 184, 50, 20}, "Yes").In("ScrollPanel"),
        decl::Check("DeceasedCheckBoxNo", {520, 184, 50, 20}, "No").In("ScrollPanel"),
        shell::FitTextLbl("PreLegalLbl", {20, 222, 420, 34},
                      "If that date is 21 September 1999, did the transaction occur after 11.45am legal time in the "
                      "ACT on that day?")
            .In("ScrollPanel"),
        decl::Check("PreLegalYesCheckBox", {460, 222, 50, 20}, "Yes", fld::AcquiredAfter1145).In("ScrollPanel"),
        decl::Check("PreLegalNoCheckBox", {520, 222, 50, 20}, "No", fld::AcquiredBefore1145).In("ScrollPanel"),
        shell::FitTextLbl("IndexedLbl", {20, 262, 420, 20}, "Cost element 1A \u2013 Indexed cost base of the asset")
            .In("ScrollPanel"),
        decl::Edit("AssetIndCostBaseEdit", {460, 262, 100, 21}, fld::IndexedCostBase, ntCurrency)
            .Max(8)
            .Dec(0)
            .In("ScrollPanel"),
        shell::FitTextLbl("NonIndexedLbl", {20, 290, 420, 34},
                      "Cost element 1B \u2013 Non-indexed cost base of the asset (the discount method may not be "
                      "available if you leave it empty)")
            .In("ScrollPanel"),
        decl::Edit("AssetDisCostBaseEdit", {460, 290, 100, 21}, fld::NonIndexedCostBase, ntCurrency)
            .Max(8)
            .Dec(0)
            .In("ScrollPanel"),
        shell::FitTextLbl("ReducedLbl", {20, 330, 420, 20}, "Cost element 1C \u2013 Reduced cost base of the asset")
            .In("ScrollPanel"),
        decl::Edit("AssetRedCostBaseEdit", {460, 330, 100, 21}, fld::ReducedCostBase, ntCurrency)
            .Max(8)
            .Dec(0)
            .In("ScrollPanel"),
    });
    // The header is reparented into ScrollPanel so that it scrolls along with the title and the
    // questions.
    TTextLbl *header =
        AddAssetHeader(QStringLiteral("HeaderLbl"), {20, 32, 600, 20}, QStringLiteral("Registered asset name:"));
    auto *panel = Find<QWidget>(QStringLiteral("ScrollPanel"));
    header->setParent(panel);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    // The scroll area takes the panel, which is kPanelHeight tall. The vertical bar's range
    // therefore depends on how much shorter the screen is than the panel.
    ScrollBox->setWidget(panel);
    // A position asked for before the panel was laid out is taken up once
    // the scroll range allows it.
    connect(ScrollBox->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        // scrollTarget_ is -1 when no scroll is pending. ScrollTo resets it to -1 once the range
        // reaches the target, so the handler stops reapplying it.
        if (scrollTarget_ >= 0)
            ScrollTo(scrollTarget_);
    });
    // With no margins the scroll area covers the whole screen, so the panel's coordinates start at
    // the screen's top-left corner.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox);
    EffectiveDateEdit = Find<TTaxEdit>(QStringLiteral("EffectiveDateEdit"));
    DateofRolloverEdit = Find<TTaxEdit>(QStringLiteral("DateofRolloverEdit"));
    DeceasedCheckBoxYes = Find<QCheckBox>(QStringLiteral("DeceasedCheckBoxYes"));
    DeceasedCheckBoxNo = Find<QCheckBox>(QStringLiteral("DeceasedCheckBoxNo"));
    PreLegalYesCheckBox = Find<QCheckBox>(QStringLiteral("PreLegalYesCheckBox"));
    PreLegalNoCheckBox = Find<QCheckBox>(QStringLiteral("PreLegalNoCheckBox"));
    AssetIndCostBaseEdit = Find<TTaxEdit>(QStringLiteral("AssetIndCostBaseEdit"));
    AssetDisCostBaseEdit = Find<TTaxEdit>(QStringLiteral("AssetDisCostBaseEdit"));
    AssetRedCostBaseEdit = Find<TTaxEdit>(QStringLiteral("AssetRedCostBaseEdit"));
    // The indexed cost base starts disabled. On this screen it is enabled only by ChildFormShow,
    // DateofRolloverEditExit and PreLegalNoCheckBoxClick.
    AssetIndCostBaseEdit->setEnabled(false);

    // The deceased estate answer is a number: 1 yes, 2 no (no when unanswered).
    if (GetFieldType(fld::Inherited) != dtNumeric)
        ResetFieldCell(fld::Inherited, dtNumeric);
    // Only an empty field gets the default 2. A stored answer is kept, so reopening an asset keeps
    // an earlier Yes.
    if (FieldIsEmpty(fld::Inherited))
        SetFieldVal(fld::Inherited, 2);

    // toggled fires for setChecked as well as for clicks, so these handlers also run when
    // ChildFormShow restores answers and when Clear unticks a box. Each handler acts only when its
    // box becomes ticked.
    connect(PreLegalYesCheckBox, &QCheckBox::toggled, this, &TQCGT_11::PreLegalYesCheckBoxClick);
    connect(PreLegalNoCheckBox, &QCheckBox::toggled, this, &TQCGT_11::PreLegalNoCheckBoxClick);
    connect(DeceasedCheckBoxYes, &QCheckBox::toggled, this, &TQCGT_11::DeceasedCheckBoxYesClick);
    connect(DeceasedCheckBoxNo, &QCheckBox::toggled, this, &TQCGT_11::DeceasedCheckBoxNoClick);
    // editingFinished runs the full follow-up when the date is left. textEdited fires only for
    // user edits, not for setText, and matters only in vision-impaired mode.
    connect(DateofRolloverEdit, &QLineEdit::editingFinished, this, &TQCGT_11::DateofRolloverEditExit);
    connect(DateofRolloverEdit, &QLineEdit::textEdited, this, &TQCGT_11::DateofRolloverEditChange);

    // Every caption is first made a tab stop. FollowQuestionCaptions, called directly and through
    // DateofRolloverEditExit, then removes the stop from each question whose boxes are disabled.
    if (VisionImpairedMode) {
        SetAccessibleTabOrder(false);
        for (const char *name : {"TitleLbl", "HeaderLbl", "ExplanationLbl", "EffectiveDateLbl", "RolloverDateLbl",
                                 "DeceasedLbl", "PreLegalLbl", "IndexedLbl", "NonIndexedLbl", "ReducedLbl"})
            SetLabelTabStop(findChild<QWidget *>(QLatin1String(name)), true);
        // The asset's name is read right after the section title.
        setTabOrder(Find<QWidget>(QStringLiteral("TitleLbl")), header);
        setTabOrder(header, Find<QWidget>(QStringLiteral("ExplanationLbl")));
        FollowQuestionCaptions();
        DateofRolloverEditExit();
    }
}

// The tab stop of each of the three captions mirrors the enabled state of the control it asks
// about, with the Yes box standing for its pair. The other captions keep the stop given in the
// constructor.
void TQCGT_11::FollowQuestionCaptions()
{
    if (!VisionImpairedMode)
        return;
    SetLabelTabStop(findChild<QWidget *>(QStringLiteral("DeceasedLbl")), DeceasedCheckBoxYes->isEnabled());
    SetLabelTabStop(findChild<QWidget *>(QStringLiteral("PreLegalLbl")), PreLegalYesCheckBox->isEnabled());
    SetLabelTabStop(findChild<QWidget *>(QStringLiteral("IndexedLbl")), AssetIndCostBaseEdit->isEnabled());
}

// While the user types, any text makes the deceased caption a stop. Emptying the box removes that
// stop and runs DateofRolloverEditExit at once, so both question pairs are cleared and disabled
// without waiting for the field to be left.
void TQCGT_11::DateofRolloverEditChange(const QString &text)
{
    if (!VisionImpairedMode)
        return;
    if (!text.isEmpty()) {
        SetLabelTabStop(findChild<QWidget *>(QStringLiteral("DeceasedLbl")), true);
    } else {
        SetLabelTabStop(findChild<QWidget *>(QStringLiteral("DeceasedLbl")), false);
        DateofRolloverEditExit();
    }
}

// Unticks the box before setting its enabled state. The untick emits toggled, but every handler
// ignores an untick, so fld::Inherited is not rewritten.
void TQCGT_11::Clear(QCheckBox *box, bool enabled)
{
    box->setChecked(false);
    box->setEnabled(enabled);
}

// Enables the indexed cost base when the asset was acquired before kIndexationFrozen or is marked
// fld::IndexationAllowed. It is also enabled when the rollover date is before kIndexationFrozen or
// the No time-of-day box is ticked. No condition here disables it.
void TQCGT_11::ChildFormShow(QObject *)
{
    const QDate acquired = FieldDate(fld::AcquisitionDate);
    if (acquired.isValid() && (acquired < kIndexationFrozen || FieldChecked(fld::IndexationAllowed)))
        AssetIndCostBaseEdit->setEnabled(true);
    const QDate rollover = DateOfText(DateofRolloverEdit->text());
    if (rollover.isValid() && (rollover < kIndexationFrozen || PreLegalNoCheckBox->isChecked()))
        AssetIndCostBaseEdit->setEnabled(true);
    if (shell::TFrameWnd *frame = shell::Frame())
        frame->ActionPanel->hide();
    // shell::ValidateCallback and shell::AnswerHandler are shared by all screens in this document.
    // Each screen installs its own handlers when it is shown.
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    RegisterStep(1);
    // With no valid rollover date, all four question boxes are cleared and disabled and no stored
    // answer is restored.
    if (!rollover.isValid()) {
        FollowRolloverDate(false);
        FollowQuestionCaptions();
        return;
    }
    DeceasedCheckBoxYes->setEnabled(true);
    DeceasedCheckBoxNo->setEnabled(true);
    // fld::Inherited holds 1 for yes and 2 for no. Any other value leaves both boxes unticked.
    // Ticking a box here runs its handler, which unticks the other box and writes the same value
    // back.
    const int inherited = int(GetFieldVal(fld::Inherited, false));
    if (inherited == 1)
        DeceasedCheckBoxYes->setChecked(true);
    else if (inherited == 2)
        DeceasedCheckBoxNo->setChecked(true);
    // Only a rollover date equal to kIndexationFrozen opens the time-of-day pair. For any other
    // date both boxes are unticked and disabled, so an earlier Yes cannot trigger CheckValid's
    // rule on the indexed base.
    if (rollover == kIndexationFrozen) {
        PreLegalYesCheckBox->setEnabled(true);
        PreLegalNoCheckBox->setEnabled(true);
        if (!VisionImpairedMode)
            DeceasedCheckBoxYes->setFocus();
    } else {
        Clear(PreLegalYesCheckBox, false);
        Clear(PreLegalNoCheckBox, false);
    }
    FollowQuestionCaptions();
}

// Does the same enabling as the tail of ChildFormShow but does not restore the deceased answer. An
// empty or unreadable date clears and disables all four boxes.
void TQCGT_11::FollowRolloverDate(bool focusDeceased)
{
    const QDate rollover = DateOfText(DateofRolloverEdit->text());
    if (!rollover.isValid()) {
        for (QCheckBox *box : {DeceasedCheckBoxYes, DeceasedCheckBoxNo, PreLegalYesCheckBox, PreLegalNoCheckBox})
            Clear(box, false);
        return;
    }
    DeceasedCheckBoxYes->setEnabled(true);
    DeceasedCheckBoxNo->setEnabled(true);
    if (focusDeceased && !VisionImpairedMode)
        DeceasedCheckBoxYes->setFocus();
    if (rollover == kIndexationFrozen) {
        PreLegalYesCheckBox->setEnabled(true);
        PreLegalNoCheckBox->setEnabled(true);
    } else {
        Clear(PreLegalYesCheckBox, false);
        Clear(PreLegalNoCheckBox, false);
    }
}

// Runs when the rollover date is left, and also from the constructor and from
// DateofRolloverEditChange in vision-impaired mode. A valid date before kIndexationFrozen enables
// the indexed base; a later or missing date leaves it as it was. The caption stops are refreshed
// last, so they see the final enabled states.
void TQCGT_11::DateofRolloverEditExit()
{
    const QDate rollover = DateOfText(DateofRolloverEdit->text());
    if (rollover.isValid() && rollover < kIndexationFrozen)
        AssetIndCostBaseEdit->setEnabled(true);
    FollowRolloverDate(true);
    ScrollTo(kQuestionsScroll);
    FollowQuestionCaptions();
}

// QScrollBar::setValue clamps to the current range. For example, with maximum 0 before layout and
// position 154, the bar stays at 0 and scrollTarget_ becomes 154. When layout later raises the
// maximum to 300, the rangeChanged handler calls ScrollTo again, the bar moves to 154, and
// scrollTarget_ returns to -1.
void TQCGT_11::ScrollTo(int position)
{
    QScrollBar *bar = ScrollBox->verticalScrollBar();
    bar->setValue(position);
    scrollTarget_ = bar->maximum() >= position ? -1 : position;
}

// Ticking Yes unticks No. Unticking Yes leaves No alone, so the question can be left unanswered.
void TQCGT_11::PreLegalYesCheckBoxClick()
{
    if (PreLegalYesCheckBox->isChecked())
        PreLegalNoCheckBox->setChecked(false);
}

// Ticking No unticks Yes and enables the indexed cost base, which ChildFormShow also does when it
// finds No ticked.
void TQCGT_11::PreLegalNoCheckBoxClick()
{
    if (!PreLegalNoCheckBox->isChecked())
        return;
    PreLegalYesCheckBox->setChecked(false);
    AssetIndCostBaseEdit->setEnabled(true);
}

// Unticking writes nothing, so fld::Inherited keeps the last answer given.
void TQCGT_11::DeceasedCheckBoxYesClick()
{
    if (!DeceasedCheckBoxYes->isChecked())
        return;
    DeceasedCheckBoxNo->setChecked(false);
    SetFieldVal(fld::Inherited, 1);
}

void TQCGT_11::DeceasedCheckBoxNoClick()
{
    if (!DeceasedCheckBoxNo->isChecked())
        return;
    DeceasedCheckBoxYes->setChecked(false);
    SetFieldVal(fld::Inherited, 2);
}

// canClose ends false only if shell::LeaveAllowed has been cleared while the rules are tested.
void TQCGT_11::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    shell::LeaveAllowed = true;
    // When ChecksSkipped is true the screen may be left untested, and the RegisterStep at the end
    // is skipped too.
    if (ChecksSkipped())
        return;
    const long double indexed = AssetIndCostBaseEdit->NumValue();
    const long double nonIndexed = AssetDisCostBaseEdit->NumValue();
    const long double reduced = AssetRedCostBaseEdit->NumValue();
    const QDate rollover = DateOfText(DateofRolloverEdit->text());
    const bool hasRollover = rollover.isValid();
    const QDate effective = DateOfText(EffectiveDateEdit->text());
    const QDate acquired = FieldDate(fld::AcquisitionDate);
    // Refusals about the indexed base focus whichever edit can take focus: the indexed edit while
    // it is enabled, otherwise the non-indexed edit.
    TTaxEdit *indexedOrNot = AssetIndCostBaseEdit->isEnabled() ? AssetIndCostBaseEdit : AssetDisCostBaseEdit;

    // The rules form one else-if chain, so at most one refusal is shown, for the first rule that
    // matches. The three zero rules compare with kEnteredZero while the later ones compare with 0.
    // Their messages ask for a blank edit rather than a zero when a method is not used. A rollover
    // needs a reduced cost base unless the trimmed asset code is exactly P.
    if (hasRollover && indexed < kEnteredZero && nonIndexed < kEnteredZero)
        Refuse(QStringLiteral("You must enter the cost base of the asset at the time of rollover."), indexedOrNot);
    else if (indexed > kEnteredZero && nonIndexed == kEnteredZero)
        Refuse(QStringLiteral("You cannot enter a value of zero. If you do not wish to use the discount method then "
                              "leave it blank."),
               AssetDisCostBaseEdit);
    else if (indexed == kEnteredZero && nonIndexed > kEnteredZero)
        Refuse(QStringLiteral("You cannot enter a value of zero. If you do not wish to use indexation then leave it "
                              "blank."),
               indexedOrNot);
    else if (rollover == kIndexationFrozen && !PreLegalYesCheckBox->isChecked() && !PreLegalNoCheckBox->isChecked())
        Refuse(QStringLiteral("If the acquisition date was 21/09/1999, you must answer yes or no."), PreLegalYesCheckBox);
    else if (hasRollover && !DeceasedCheckBoxYes->isChecked() && !DeceasedCheckBoxNo->isChecked())
        Refuse(QStringLiteral("If the acquisition date is present, you must advise if the asset was inherited."),
               DeceasedCheckBoxNo);
    else if (hasRollover && rollover < kFirstCGTDate)
        Refuse(kEarlyDateCostBase, DateofRolloverEdit);
    else if (reduced == 0 && hasRollover && GetFieldStr(fld::AssetCode).trimmed() != QLatin1String("P"))
        Refuse(QStringLiteral("You must enter the reduced cost base of the asset at the time of rollover."),
               AssetRedCostBaseEdit);
    else if (hasRollover && acquired.isValid() && acquired < rollover)
        Refuse(QStringLiteral("Check dates. The date of acquisition of the asset that was rolled over\r"
                              "cannot be later than the date you acquired the current asset."),
               DateofRolloverEdit);
    else if (indexed > 0 && (PreLegalYesCheckBox->isChecked() || (hasRollover && rollover > kIndexationFrozen)))
        Refuse(QStringLiteral("You cannot have an indexed cost base if the original asset acquired was after "
                              "21/09/1999."),
               indexedOrNot);
    else if ((indexed > 0 || nonIndexed > 0 || reduced > 0) && !effective.isValid())
        Refuse(QStringLiteral("You must enter the effective date of the cost base and reduced cost base."),
               EffectiveDateEdit);
    else if (effective.isValid() && acquired.isValid() && acquired > effective)
        Refuse(QStringLiteral("The effective date of the cost base cannot be earlier than the date of acquisition."),
               EffectiveDateEdit);
    // canClose is lowered here, after the whole chain, from the flag a refusal leaves behind.
    if (!shell::LeaveAllowed)
        canClose = false;
    // RegisterStep(1) runs whether or not the screen may be left, just as it does in
    // ChildFormShow.
    RegisterStep(1);
}

}  // namespace dulo::cgt
