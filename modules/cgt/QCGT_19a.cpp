/*
 * Collects the cost, termination value and event date of a depreciating asset, whether it sits in
 * a low-value pool, and either its taxable use percentage or its sum of reductions and total
 * decline. The constructor declares boxes bound to store fields, opens the depreciating worksheet
 * and restores the pool choice from the stored field. rbLVPYesClick keeps the pool-dependent
 * boxes, their caption and the LowValuePool field in step with the radio buttons. ChildFormShow
 * installs CheckValid and NextClick as the shell's hooks. CheckValid runs a chain of checks in
 * which the first failure refuses the move through Refuse, and NextClick advances one screen.
 */
#include "modules/cgt/QCGT_19a.h"

#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "modules/cgt/CGTCalc.h"
#include "modules/cgt/CGTData.h"
#include "modules/shell/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

namespace dulo::cgt {

namespace {
// A box counts as filled when its text holds anything besides whitespace, so an amount of 0 still
// counts as filled.
bool Filled(const TTaxEdit *box) { return !box->text().trimmed().isEmpty(); }
// Date boxes are judged by DateTextIsBlank rather than by their trimmed text.
bool DateFilled(const TTaxEdit *box) { return !DateTextIsBlank(box->text()); }

// The caption of the taxable use box, not in a pool and in a pool.
const QString kUseNotPooled = QStringLiteral("Taxable use percentage for period of ownership");
// rbLVPYesClick swaps the taxable use caption between these two texts.
const QString kUsePooled = QStringLiteral("Taxable use percentage");
}  // namespace

TQCGT_19a::TQCGT_19a(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT_19a"));
    HelpContext = 206;
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    // The pool-dependent entries at the end of this list are the ones rbLVPYesClick later finds
    // and hides by object name.
    Declare({
        decl::TextLbl("HeaderLbl", {20, 6, 600, 20}, "Registered asset name: "),
        decl::TextLbl("TitleLbl", {20, 30, 600, 24}, "<T1>Section 5 \u2013 Date of CGT event and termination value<.>"),
        decl::TextLbl("TypeLbl", {20, 64, 200, 20}, "Asset/event type"),
        decl::TextLbl("CostLbl", {20, 96, 200, 20}, "Cost"),
        decl::Edit("AssetCost", {260, 94, 100, 21}, fld::DepreciatingCost, ntCurrency).Max(10),
        decl::TextLbl("TVLbl", {20, 124, 200, 20}, "Termination value"),
        decl::Edit("CapitalProceedsEdit", {260, 122, 100, 21}, fld::Proceeds, ntCurrency).Max(8),
        decl::TextLbl("DateLbl", {20, 152, 200, 20}, "Date of CGT event"),
        decl::Edit("DateofCGTEventEdit", {260, 150, 90, 21}, fld::EventDate, ntDate).Max(10),
        decl::TextLbl("PoolLbl", {20, 182, 230, 20}, "Is the asset part of a low-value pool?"),
        decl::Radio("rbLVPYes", {260, 180, 60, 20}, "Yes"),
        decl::Radio("rbLVPNo", {330, 180, 60, 20}, "No"),
        decl::TextLbl("TaxableUseLbl", {20, 212, 230, 34}, kUseNotPooled),
        decl::Edit("LVPFractionEdt", {260, 212, 80, 21}, fld::TaxableUse, ntPercentage).Max(9).Dec(2).Range(0, 100),
        decl::TextLbl("OrLbl", {20, 244, 100, 20}, "or"),
        decl::TextLbl("SumofRednLbl", {20, 268, 200, 20}, "Sum of reductions"),
        decl::Edit("SumofRednEdt", {260, 266, 100, 21}, fld::SumOfReductions, ntCurrency).Max(8),
        decl::TextLbl("TotDeclLbl", {20, 296, 200, 20}, "Total decline"),
        decl::Edit("TotDeclEdt", {260, 294, 100, 21}, fld::TotalDecline, ntCurrency).Max(8),
    });
    // Each pointer is looked up by the object name given in Declare, so a name changed there must
    // be changed here too.
    AssetCost = Find<TTaxEdit>(QStringLiteral("AssetCost"));
    CapitalProceedsEdit = Find<TTaxEdit>(QStringLiteral("CapitalProceedsEdit"));
    DateofCGTEventEdit = Find<TTaxEdit>(QStringLiteral("DateofCGTEventEdit"));
    LVPFractionEdt = Find<TTaxEdit>(QStringLiteral("LVPFractionEdt"));
    SumofRednEdt = Find<TTaxEdit>(QStringLiteral("SumofRednEdt"));
    TotDeclEdt = Find<TTaxEdit>(QStringLiteral("TotDeclEdt"));
    rbLVPYes = Find<QRadioButton>(QStringLiteral("rbLVPYes"));
    rbLVPNo = Find<QRadioButton>(QStringLiteral("rbLVPNo"));
    TaxableUseLbl = Find<TTextLbl>(QStringLiteral("TaxableUseLbl"));
    // No is the default, and the stored LowValuePool field may switch it to Yes at the end of the
    // constructor.
    rbLVPNo->setChecked(true);
    // Both buttons go to one handler, which reads only rbLVPYes, so a click on either refreshes
    // the same state.
    connect(rbLVPYes, &QRadioButton::clicked, this, &TQCGT_19a::rbLVPYesClick);
    connect(rbLVPNo, &QRadioButton::clicked, this, &TQCGT_19a::rbLVPYesClick);

    // The type list is disabled and offers two entries, and the first is selected below.
    TypeTextComboBox = new QComboBox(this);
    TypeTextComboBox->setObjectName(QStringLiteral("TypeTextComboBox"));
    TypeTextComboBox->setGeometry(260, 62, 340, 21);
    TypeTextComboBox->setProperty("MaxLength", 2);
    SetControlTag(TypeTextComboBox, fld::AssetCode);
    TypeTextComboBox->setEnabled(false);
    // The edit occupies the same place as the combo and is shown only in vision-impaired mode;
    // MirrorListForReader ties it to the combo's list.
    VIAssetTypeEdit = new QLineEdit(this);
    VIAssetTypeEdit->setObjectName(QStringLiteral("VIAssetTypeEdit"));
    VIAssetTypeEdit->setGeometry(260, 62, 340, 21);
    VIAssetTypeEdit->setVisible(VisionImpairedMode);

    // Each entry gives the spoken caption for one box, and the padding spaces are part of the
    // caption text.
    const struct { TTaxEdit *box; const char *caption; } readers[] = {
        {AssetCost, " cost "}, {CapitalProceedsEdit, " termination value "}, {DateofCGTEventEdit, " date of CGT event "},
        {LVPFractionEdt, " taxable use percentage "}, {SumofRednEdt, " sum of reductions "}, {TotDeclEdt, " total decline "},
    };
    for (const auto &r : readers)
        shell::SetReaderCaption(r.box, QLatin1String(r.caption));

    shell::TFrameWnd *frame = shell::Frame();
    // With no frame the worksheet is not opened. When editing an existing worksheet its number is
    // used, and otherwise worksheet 1 is opened.
    if (frame)
        frame->OpenWorksheet(kKindDepreciating, frame->EditExistingWorksheet ? frame->SelectedWorksheetNo : 1);
    TypeTextComboBox->addItems({QStringLiteral("P - Personal use asset"),
                                QStringLiteral("ON - Non-active asset - Other asset or CGT event")});
    TypeTextComboBox->setCurrentIndex(0);
    shell::MirrorListForReader(TypeTextComboBox, VIAssetTypeEdit);
    // setChecked does not emit clicked, so the handler is called by hand to hide the reduction
    // boxes and swap the caption.
    if (FieldChecked(fld::LowValuePool)) {
        rbLVPYes->setChecked(true);
        rbLVPYesClick();
    }
}

void TQCGT_19a::ChildFormShow(QObject *)
{
    // The header keeps its declared caption when the asset has no description.
    auto *header = Find<TTextLbl>(QStringLiteral("HeaderLbl"));
    if (!GetFieldStr(fld::Description).isEmpty())
        header->SetText(QStringLiteral("Registered asset name: ") + GetFieldStr(fld::Description));
    if (shell::TFrameWnd *frame = shell::Frame())
        frame->ActionPanel->hide();
    // The shell hooks are shared globals, so setting them on each show points them at this screen.
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

void TQCGT_19a::rbLVPYesClick()
{
    // When pooled, the reduction boxes, their labels and the 'or' label are hidden, which leaves
    // the percentage as the only route.
    const bool pooled = rbLVPYes->isChecked();
    for (const char *name : {"SumofRednEdt", "TotDeclEdt", "SumofRednLbl", "TotDeclLbl", "OrLbl"})
        findChild<QWidget *>(QLatin1String(name))->setVisible(!pooled);
    TaxableUseLbl->SetText(pooled ? kUsePooled : kUseNotPooled);
    // Joining the pool empties and zeroes both reduction amounts, so a value typed before the
    // switch is not left behind. Leaving the pool only unchecks the field.
    if (pooled) {
        SetFieldChecked(fld::LowValuePool);
        SumofRednEdt->clear();
        TotDeclEdt->clear();
        SumofRednEdt->SetNumValue(0);
        TotDeclEdt->SetNumValue(0);
    } else {
        SetFieldUnchecked(fld::LowValuePool);
    }
}

// Advances the interview by exactly one screen.
void TQCGT_19a::NextClick(QObject *) { ++InterviewPosition.screen; }

// Always returns false, so the checks in CheckValid can end with return Refuse(...).
bool TQCGT_19a::Refuse(const QString &text, QWidget *focus)
{
    ShowInformation(text);
    shell::LeaveAllowed = false;
    focus->setFocus();
    return false;
}

void TQCGT_19a::CheckValid(QObject *, bool &canClose)
{
    // Both flags start permissive. A Refuse clears LeaveAllowed, and canClose follows the lambda's
    // result below.
    canClose = true;
    shell::LeaveAllowed = true;
    shell::TFrameWnd *frame = shell::Frame();
    const auto check = [&]() -> bool {
        // Going back, or an asset without a description, skips every check.
        if ((frame && frame->GoingBack) || GetFieldStr(fld::Description).isEmpty())
            return true;
        const bool dateFilled = DateFilled(DateofCGTEventEdit);
        const QDate event = DateOfText(DateofCGTEventEdit->text());
        // Blank amount boxes count as zero.
        const long double proceeds = Filled(CapitalProceedsEdit) ? CapitalProceedsEdit->NumValue() : 0;
        const long double cost = Filled(AssetCost) ? AssetCost->NumValue() : 0;
        const bool pooled = rbLVPYes->isChecked();
        const bool percent = Filled(LVPFractionEdt), reductions = Filled(SumofRednEdt), decline = Filled(TotDeclEdt);

        // 1. A cost incurred after the event.
        bool costAfterEvent = false;
        // The cost elements list is flat, with costcol::Count entries per row. Starting at the
        // DateIncurred column and stepping by Count visits each row's incurred date. Any valid
        // date later than the event sets the flag, but it is reported only after the missing-item
        // checks.
        if (dateFilled && event.isValid())
            if (const QStringList *costs = GetFieldLst(fld::CostElements))
                for (int i = costcol::DateIncurred; i < costs->size(); i += costcol::Count) {
                    const QDate incurred = DateOfText(costs->at(i));
                    if (incurred.isValid() && event < incurred)
                        costAfterEvent = true;
                }
        // 2. Something entered: the first item missing.
        if (Filled(AssetCost) || Filled(CapitalProceedsEdit) || dateFilled || percent || reductions || decline) {
            QWidget *missing = !Filled(AssetCost)              ? static_cast<QWidget *>(AssetCost)
                               : !Filled(CapitalProceedsEdit) ? CapitalProceedsEdit
                               : !dateFilled                  ? DateofCGTEventEdit
                                                              : nullptr;
            if (!rbLVPYes->isChecked() && !rbLVPNo->isChecked())
                missing = rbLVPYes;
            // Pooled needs the percentage. Not pooled needs the percentage or at least one
            // reduction amount here, and the later checks make sure the pair is completed.
            if (!missing && ((pooled && !percent) || (!pooled && !percent && !reductions && !decline)))
                missing = LVPFractionEdt;
            if (missing == rbLVPYes)
                return Refuse(QStringLiteral("You must enter whether the asset belongs to a low-value pool and complete "
                                             "further details."),
                              missing);
            if (missing == LVPFractionEdt)
                return Refuse(pooled ? QStringLiteral("You must fill in 'Taxable use percentage' before moving on.")
                                     : QStringLiteral("You must fill in either 'Taxable use percentage' or both 'Sum of "
                                                      "reductions' and 'Total decline' before moving on."),
                              missing);
            if (missing)
                return Refuse(QStringLiteral("You must enter amounts in 'Cost', 'Termination value' and 'Date of CGT "
                                             "event' before moving on."),
                              missing);
        }
        if (costAfterEvent)
            return Refuse(QStringLiteral("The date an asset was disposed of cannot be earlier than the date an expense "
                                         "was incurred."),
                          DateofCGTEventEdit);
        if ((dateFilled || proceeds != 0 || cost != 0) && !(dateFilled && Filled(CapitalProceedsEdit) && Filled(AssetCost)))
            return Refuse(QStringLiteral("'Asset cost', 'Termination value' and 'Date of CGT event' must all be entered."),
                          AssetCost);
        if (proceeds != 0 && !percent && !reductions && !decline)
            return Refuse(QStringLiteral("Either 'Taxable use percentage' or 'Sum of reductions' and 'Total decline' must "
                                         "be entered."),
                          LVPFractionEdt);
        // Example: a percentage of 80 and a sum of reductions of 200, with proceeds of 500, is
        // refused here because both routes are filled.
        if (proceeds != 0 && percent && (reductions || decline))
            return Refuse(QStringLiteral("Only 'Taxable use percentage' or 'Sum of reductions' and 'Total decline' can be "
                                         "present."),
                          LVPFractionEdt);
        // The two filled flags are compared: proceeds 500, sum of reductions 200 and total decline
        // blank gives true != false, so the move is refused.
        if (proceeds != 0 && reductions != decline)
            return Refuse(QStringLiteral("Both 'Sum of reductions' and 'Total decline' are required."), SumofRednEdt);
        // Both amounts are rounded to whole numbers before comparing. For example, a decline of
        // 99.6 and reductions of 100.4 both become 100, so the check passes.
        if ((reductions || decline) && nearbyintl(TotDeclEdt->NumValue()) < nearbyintl(SumofRednEdt->NumValue()))
            return Refuse(QStringLiteral("'Total decline' must be greater than or equal to 'Sum of reductions'."),
                          TotDeclEdt);
        if (!dateFilled && proceeds != 0)
            return Refuse(QStringLiteral("You must enter the date of the CGT event."), DateofCGTEventEdit);
        // Each date check is skipped when either date is invalid or blank.
        const QDate acquired = FieldDate(fld::AcquisitionDate);
        if (acquired.isValid() && event.isValid() && acquired > event)
            return Refuse(QStringLiteral("Check dates. A CGT event cannot occur prior to acquisition."), DateofCGTEventEdit);
        const QDate effective = FieldDate(fld::CostBaseDate);
        if (effective.isValid() && event.isValid() && effective > event)
            return Refuse(QStringLiteral("Check dates. You cannot have a CGT event date prior to the cost base effective "
                                         "date."),
                          DateofCGTEventEdit);
        if (proceeds == 0 && dateFilled)
            return Refuse(QStringLiteral("You must enter the proceeds for this event.\rIf a gain or loss is being "
                                         "deferred, you can enter '0'."),
                          CapitalProceedsEdit);
        return true;
    };
    if (!check())
        canClose = false;
    // AnswerHandler is set again whether or not the checks passed.
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

}  // namespace dulo::cgt
