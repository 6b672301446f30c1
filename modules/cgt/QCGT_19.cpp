#include "modules/cgt/QCGT_19.h"

#include "framework/FrameServices.h"
#include "framework/SharedUIRoutines.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "modules/cgt/CGTData.h"
#include "modules/shell/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Rounding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

namespace dulo::cgt {

namespace {

const QString kEventBeforeAcquisition = QStringLiteral("Check dates. A CGT event cannot occur prior to acquisition.");
const QString kNoEventDate = QStringLiteral("You must enter the date of the CGT event.");

QComboBox *TypeList(QWidget *parent, const QStringList &items, const QRect &bounds)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("TypeTextComboBox"));
    combo->setGeometry(bounds);
    combo->setProperty("MaxLength", 2);
    combo->addItems(items);
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    combo->setEnabled(false);
    SetControlTag(combo, fld::AssetCode);
    return combo;
}

// The disabled type list only shows the registered type. A code the list has
// no item for (a forestry interest among the other assets) is shown as an
// item of its own, so that leaving the screen stores it unchanged.
void ShowRegisteredCode(QComboBox *combo, int kind)
{
    const QString code = GetFieldStr(fld::AssetCode);
    if (code.trimmed().isEmpty())
        return;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).left(2) == code.left(2))
            return;
    QString text = code;
    for (const QString &item : RegistrationTypeItems(kind))
        if (item.left(2) == code.left(2))
            text = QString(item).replace(QStringLiteral(" - "), QStringLiteral(" \u2013 "));
    combo->addItem(text);
}

QLineEdit *ReaderBox(QWidget *parent, QComboBox *list, const QRect &bounds)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("VIAssetTypeEdit"));
    edit->setGeometry(bounds);
    shell::MirrorListForReader(list, edit);
    edit->setVisible(VisionImpairedMode);
    return edit;
}

bool BoxFilled(const TTaxEdit *edit) { return CellFilled(edit->text()); }

}  // namespace

bool EventBeforeACostElement(const QDate &event)
{
    if (!event.isValid())
        return false;
    const QStringList *list = GetFieldLst(fld::CostElements);
    if (!list)
        return false;
    for (int i = 0; i + costcol::Count <= list->size(); i += costcol::Count) {
        if ((*list)[i + costcol::Element].trimmed().isEmpty())
            continue;
        const QDate incurred = DateOfText((*list)[i + costcol::DateIncurred]);
        if (incurred.isValid() && event < incurred)
            return true;
    }
    return false;
}

// ---- event date and capital proceeds ---------------------------------------------

TQCGT_19::TQCGT_19(QWidget *parent) : TCGTAssetScreen(parent, "TQCGT_19", 206)
{
    Declare({
        shell::FitTextLbl("TitleLbl", {20, 8, 600, 22}, "<T1>Section 5 \u2013 Date of CGT event and capital proceeds<.>"),
        shell::FitTextLbl("BodyLbl", {20, 56, 600, 40},
                      "<s1>Enter the date of the CGT event \u2013 for example the sale, disposal, loss or destruction "
                      "of the asset \u2013 and the capital proceeds you received.\n"
                      "<s2>Enter the date of the CGT event \u2013 for example the sale, disposal or cancellation of "
                      "the asset \u2013 and the capital proceeds you received."),
        shell::FitTextLbl("TypeLbl", {20, 104, 200, 20}, "Asset/event type"),
        shell::FitTextLbl("DateLbl", {20, 134, 200, 20}, "Date of CGT event"),
        decl::Edit("DateofCGTEventEdit", {230, 134, 90, 21}, fld::EventDate, ntDate).Max(10),
        shell::FitTextLbl("ProceedsLbl", {20, 164, 200, 20}, "Capital proceeds"),
        decl::Edit("CapitalProceedsEdit", {230, 164, 100, 21}, fld::Proceeds, ntCurrency).Max(8).Dec(0),
        shell::FitTextLbl("YellowLbl", {20, 200, 600, 60},
                      "<s1>If you received no capital proceeds, or the market value substitution rule applies, enter "
                      "the market value of the asset as the capital proceeds. Under a marriage breakdown rollover "
                      "enter 0."),
        decl::Check("PreLegalYesCheckBox", {20, 270, 60, 20}, "Yes", fld::EventAfter1145),
        decl::Check("PreLegalNoCheckBox", {90, 270, 60, 20}, "No", fld::EventBefore1145),
        decl::Edit("PercDisposedEdit", {160, 270, 90, 21}, fld::PercentDisposed, ntDec2).Max(9),
    });
    AddAssetHeader(QStringLiteral("HeaderLbl"), {20, 32, 600, 20}, QStringLiteral("Registered asset name: "));
    DateofCGTEventEdit = Find<TTaxEdit>(QStringLiteral("DateofCGTEventEdit"));
    CapitalProceedsEdit = Find<TTaxEdit>(QStringLiteral("CapitalProceedsEdit"));
    PreLegalYesCheckBox = Find<QCheckBox>(QStringLiteral("PreLegalYesCheckBox"));
    PreLegalNoCheckBox = Find<QCheckBox>(QStringLiteral("PreLegalNoCheckBox"));
    PercDisposedEdit = Find<TTaxEdit>(QStringLiteral("PercDisposedEdit"));
    BodyLbl = Find<TTextLbl>(QStringLiteral("BodyLbl"));
    for (QWidget *hidden : std::initializer_list<QWidget *>{PreLegalYesCheckBox, PreLegalNoCheckBox, PercDisposedEdit})
        hidden->hide();
    connect(PreLegalYesCheckBox, &QCheckBox::toggled, this, [this](bool on) { if (on) PreLegalNoCheckBox->setChecked(false); });
    connect(PreLegalNoCheckBox, &QCheckBox::toggled, this, [this](bool on) { if (on) PreLegalYesCheckBox->setChecked(false); });

    TypeTextComboBox = TypeList(this, EventTypeItems(kind_), {230, 104, 360, 21});
    ShowRegisteredCode(TypeTextComboBox, kind_);
    VIAssetTypeEdit = ReaderBox(this, TypeTextComboBox, {230, 104, 360, 21});
    // The type list is made after the boxes: the date follows it, and the
    // proceeds follow the date.
    setTabOrder(TypeTextComboBox, DateofCGTEventEdit);
    setTabOrder(DateofCGTEventEdit, CapitalProceedsEdit);

    CGTEventTextComboBox = new QComboBox(this);
    CGTEventTextComboBox->setObjectName(QStringLiteral("CGTEventTextComboBox"));
    CGTEventTextComboBox->setGeometry(20, 300, 360, 21);
    CGTEventTextComboBox->setProperty("MaxLength", 2);
    CGTEventTextComboBox->addItems(EventItems(kind_));
    CGTEventTextComboBox->setCurrentIndex(CGTEventTextComboBox->count() > 0 ? 0 : -1);
    SetControlTag(CGTEventTextComboBox, fld::EventCode);
    InstallComboKeySearch(CGTEventTextComboBox);
    CGTEventTextComboBox->hide();
    connect(CGTEventTextComboBox, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            CGTEventTextComboBox->setCurrentIndex(-1);
    });
}

void TQCGT_19::ChildFormShow(QObject *)
{
    BodyLbl->SetCurrentSection(shell::PageIndex == 2013 || shell::PageIndex == 2026 ? 2 : 1);
    // The captions are read with their boxes, not as stops of their own.
    for (const char *name : {"TypeLbl", "DateLbl", "ProceedsLbl"})
        SetLabelTabStop(findChild<QWidget *>(QLatin1String(name)), false);
    if (shell::TFrameWnd *frame = shell::Frame())
        frame->ActionPanel->hide();
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    RegisterStep(1);
}

void TQCGT_19::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    shell::LeaveAllowed = true;
    if (!ChecksSkipped()) {
        const QDate event = DateOfText(DateofCGTEventEdit->text());
        const long double proceeds = CapitalProceedsEdit->NumValue();
        const QDate acquired = FieldDate(fld::AcquisitionDate);
        const QDate effective = FieldDate(fld::CostBaseDate);
        if (event.isValid() && event < kFirstCGTDate)
            Refuse(kEarlyDateCostElements, DateofCGTEventEdit);
        else if (EventBeforeACostElement(event))
            Refuse(QStringLiteral("The date asset disposed of cannot be earlier than date an expense was incurred."),
                   DateofCGTEventEdit);
        else if (!event.isValid() && proceeds != 0)
            Refuse(kNoEventDate, DateofCGTEventEdit);
        else if (acquired.isValid() && event.isValid() && acquired > event)
            Refuse(kEventBeforeAcquisition, DateofCGTEventEdit);
        else if (effective.isValid() && event.isValid() && effective > event)
            Refuse(QStringLiteral("Check dates. You cannot have a CGT event date prior to cost base effective date."),
                   DateofCGTEventEdit);
        else if (proceeds == 0 && event.isValid())
            Refuse(QStringLiteral("You must enter the proceeds for this event.\r"
                                  "If gain or loss is being deferred you can enter '0'."),
                   CapitalProceedsEdit);
        if (!shell::LeaveAllowed)
            canClose = false;
    }
    RegisterStep(1);
}

// ---- depreciating asset: termination value ---------------------------------------

TQCGT_19a::TQCGT_19a(QWidget *parent) : TCGTAssetScreen(parent, "TQCGT_19a", 206)
{
    Declare({
        shell::FitTextLbl("TitleLbl", {20, 8, 600, 22},
                      "<T1>Section 5 \u2013 Date of CGT event and termination value<.>"),
        shell::FitTextLbl("BodyLbl", {20, 56, 600, 34},
                      "<s1>Enter the cost and the termination value of the depreciating asset, the date of the "
                      "balancing adjustment event and how much you used the asset for a taxable purpose."),
        shell::FitTextLbl("TypeLbl", {20, 96, 200, 20}, "Asset/event type"),
        shell::FitTextLbl("CostLbl", {20, 126, 200, 20}, "Cost"),
        decl::Edit("AssetCost", {300, 126, 100, 21}, fld::DepreciatingCost, ntCurrency).Max(10).Dec(0),
        shell::FitTextLbl("TerminationLbl", {20, 154, 200, 20}, "Termination value"),
        decl::Edit("CapitalProceedsEdit", {300, 154, 100, 21}, fld::Proceeds, ntCurrency).Max(8).Dec(0),
        shell::FitTextLbl("DateLbl", {20, 182, 200, 20}, "Date of CGT event"),
        decl::Edit("DateofCGTEventEdit", {300, 182, 90, 21}, fld::EventDate, ntDate).Max(10),
        shell::FitTextLbl("LVPLbl", {20, 212, 270, 20}, "Is the asset part of a low-value pool?"),
        decl::Radio("rbLVPYes", {300, 212, 50, 20}, "Yes"),
        decl::Radio("rbLVPNo", {360, 212, 50, 20}, "No"),
        shell::FitTextLbl("TaxableUseLbl", {20, 242, 270, 34},
                      "<s1>Taxable use percentage for period of ownership\n<s2>Taxable use percentage"),
        decl::Edit("LVPFractionEdt", {300, 242, 90, 21}, fld::TaxableUse, ntPercentage).Max(9).Dec(2).Range(0, 100),
        shell::FitTextLbl("OrLbl", {20, 272, 270, 20}, "or"),
        shell::FitTextLbl("SumofRednLbl", {20, 298, 270, 20}, "Sum of reductions"),
        decl::Edit("SumofRednEdt", {300, 298, 100, 21}, fld::SumOfReductions, ntCurrency).Max(8).Dec(0),
        shell::FitTextLbl("TotDeclLbl", {20, 326, 270, 20}, "Total decline"),
        decl::Edit("TotDeclEdt", {300, 326, 100, 21}, fld::TotalDecline, ntCurrency).Max(8).Dec(0),
    });
    AddAssetHeader(QStringLiteral("HeaderLbl"), {20, 32, 600, 20}, QStringLiteral("Registered asset name: "));
    AssetCost = Find<TTaxEdit>(QStringLiteral("AssetCost"));
    CapitalProceedsEdit = Find<TTaxEdit>(QStringLiteral("CapitalProceedsEdit"));
    DateofCGTEventEdit = Find<TTaxEdit>(QStringLiteral("DateofCGTEventEdit"));
    LVPFractionEdt = Find<TTaxEdit>(QStringLiteral("LVPFractionEdt"));
    SumofRednEdt = Find<TTaxEdit>(QStringLiteral("SumofRednEdt"));
    TotDeclEdt = Find<TTaxEdit>(QStringLiteral("TotDeclEdt"));
    rbLVPYes = Find<QRadioButton>(QStringLiteral("rbLVPYes"));
    rbLVPNo = Find<QRadioButton>(QStringLiteral("rbLVPNo"));
    TaxableUseLbl = Find<TTextLbl>(QStringLiteral("TaxableUseLbl"));
    rbLVPNo->setChecked(true);
    const QList<QPair<QWidget *, const char *>> captions = {
        {AssetCost, " cost "}, {CapitalProceedsEdit, " termination value "}, {DateofCGTEventEdit, " date of CGT event "},
        {LVPFractionEdt, " taxable use percentage "}, {SumofRednEdt, " sum of reductions "}, {TotDeclEdt, " total decline "}};
    for (const auto &c : captions)
        shell::SetReaderCaption(c.first, QLatin1String(c.second));

    QStringList items;
    if (kind_ == kKindDepreciating)
        items = RegistrationTypeItems(kKindDepreciating);
    TypeTextComboBox = TypeList(this, items, {300, 96, 320, 21});
    VIAssetTypeEdit = ReaderBox(this, TypeTextComboBox, {300, 96, 320, 21});
    connect(rbLVPYes, &QRadioButton::toggled, this, &TQCGT_19a::rbLVPYesClick);
    if (FieldChecked(fld::LowValuePool)) {
        rbLVPYes->setChecked(true);
        rbLVPYesClick();
    }
}

void TQCGT_19a::ChildFormShow(QObject *)
{
    if (VisionImpairedMode)
        for (const char *name : {"TypeLbl", "CostLbl", "TerminationLbl", "DateLbl", "SumofRednLbl", "TotDeclLbl"})
            SetLabelTabStop(findChild<QWidget *>(QLatin1String(name)), false);
    if (shell::TFrameWnd *frame = shell::Frame())
        frame->ActionPanel->hide();
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    RegisterStep(1);
}

void TQCGT_19a::rbLVPYesClick()
{
    const bool pooled = rbLVPYes->isChecked();
    for (const char *name : {"SumofRednEdt", "TotDeclEdt", "SumofRednLbl", "TotDeclLbl", "OrLbl"})
        findChild<QWidget *>(QLatin1String(name))->setVisible(!pooled);
    TaxableUseLbl->SetCurrentSection(pooled ? 2 : 1);
    if (pooled) {
        SetFieldChecked(fld::LowValuePool);
        SumofRednEdt->clear();
        TotDeclEdt->clear();
    } else {
        SetFieldUnchecked(fld::LowValuePool);
    }
}

void TQCGT_19a::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    shell::LeaveAllowed = true;
    if (ChecksSkipped()) {
        RegisterStep(1);
        return;
    }
    const QDate event = DateOfText(DateofCGTEventEdit->text());
    const long double proceeds = CapitalProceedsEdit->NumValue();
    const long double cost = AssetCost->NumValue();
    const bool costIn = BoxFilled(AssetCost), proceedsIn = BoxFilled(CapitalProceedsEdit);
    const bool dateIn = BoxFilled(DateofCGTEventEdit), useIn = BoxFilled(LVPFractionEdt);
    const bool sumIn = BoxFilled(SumofRednEdt), declineIn = BoxFilled(TotDeclEdt);
    const bool pooled = rbLVPYes->isChecked();
    const QDate acquired = FieldDate(fld::AcquisitionDate);
    const QDate effective = FieldDate(fld::CostBaseDate);

    // The first item missing, when anything was entered.
    QWidget *missing = nullptr;
    QString missingText;
    if (costIn || proceedsIn || dateIn || useIn || sumIn || declineIn) {
        const QString amounts =
            QStringLiteral("You must enter amounts in 'Cost', 'Termination value' and 'Date of CGT event' before moving on.");
        if (!costIn)
            missing = AssetCost, missingText = amounts;
        else if (!proceedsIn)
            missing = CapitalProceedsEdit, missingText = amounts;
        else if (!dateIn)
            missing = DateofCGTEventEdit, missingText = amounts;
        if (!rbLVPYes->isChecked() && !rbLVPNo->isChecked()) {
            missing = rbLVPYes;
            missingText = QStringLiteral("You must enter whether the asset belongs to a low-value pool and complete "
                                         "further details.");
        } else if (!missing && pooled && !useIn) {
            missing = LVPFractionEdt;
            missingText = QStringLiteral("You must fill in 'Taxable use percentage' before moving on.");
        } else if (!missing && !pooled && !useIn && !sumIn && !declineIn) {
            missing = LVPFractionEdt;
            missingText = QStringLiteral("You must fill in either 'Taxable use percentage' or both 'Sum of reductions' "
                                         "and 'Total decline' before moving on.");
        }
    }
    if (missing)
        Refuse(missingText, missing);
    else if (EventBeforeACostElement(event))
        Refuse(QStringLiteral("The date an asset was disposed of cannot be earlier than the date an expense was incurred."),
               DateofCGTEventEdit);
    else if ((dateIn || proceeds != 0 || cost != 0) && !(dateIn && proceedsIn && costIn))
        Refuse(QStringLiteral("'Asset cost', 'Termination value' and 'Date of CGT event' must all be entered."), AssetCost);
    else if (proceeds != 0 && !useIn && !sumIn && !declineIn)
        Refuse(QStringLiteral("Either 'Taxable use percentage' or 'Sum of reductions' and 'Total decline' must be entered."),
               LVPFractionEdt);
    else if (proceeds != 0 && useIn && (sumIn || declineIn))
        Refuse(QStringLiteral("Only 'Taxable use percentage' or 'Sum of reductions' and 'Total decline' can be present."),
               LVPFractionEdt);
    else if (proceeds != 0 && sumIn != declineIn)
        Refuse(QStringLiteral("Both 'Sum of reductions' and 'Total decline' are required."), SumofRednEdt);
    else if ((sumIn || declineIn) && RoundEven(TotDeclEdt->NumValue()) < RoundEven(SumofRednEdt->NumValue()))
        Refuse(QStringLiteral("'Total decline' must be greater than or equal to 'Sum of reductions'."), TotDeclEdt);
    else if (!dateIn && proceeds != 0)
        Refuse(kNoEventDate, DateofCGTEventEdit);
    else if (acquired.isValid() && event.isValid() && acquired > event)
        Refuse(kEventBeforeAcquisition, DateofCGTEventEdit);
    else if (effective.isValid() && event.isValid() && effective > event)
        Refuse(QStringLiteral("Check dates. You cannot have a CGT event date prior to the cost base effective date."),
               DateofCGTEventEdit);
    else if (proceeds == 0 && dateIn)
        Refuse(QStringLiteral("You must enter the proceeds for this event.\rIf a gain or loss is being deferred, you "
                              "can enter '0'."),
               CapitalProceedsEdit);
    if (!shell::LeaveAllowed)
        canClose = false;
    RegisterStep(1);
}

}  // namespace dulo::cgt
