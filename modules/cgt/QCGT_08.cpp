/*
 * Builds the registration page for the asset kind the frame has selected and checks it before the
 * interview moves on. The constructor declares the captions and boxes, adds the type combo box by
 * hand, and sets the tab order. It then has the frame open either the chosen worksheet or the
 * worksheet list. ChildFormShow installs CheckValid as the leave check and NextClick as the answer
 * handler. NextClick advances the position one page, or skips ahead when no description was
 * entered.
 */
#include "modules/cgt/QCGT_08.h"

#include "framework/FrameServices.h"
#include "framework/SharedUIRoutines.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "modules/cgt/CGTAssetScreen.h"
#include "modules/cgt/CGTData.h"
#include "modules/shell/FrameWnd.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"

#include <QComboBox>
#include <QDate>

namespace dulo::cgt {

namespace {
// The earliest acquisition date CheckValid accepts; an earlier valid date is refused with
// kAcquiredTooEarly.
const QDate kFirstAcquisitionDate(1985, 9, 20);

const QString kAcquiredTooEarly = QStringLiteral(
    "Date of acquisition cannot be earlier than 20 September 1985 - assets acquired\r\n"
    "before this date are generally not subject to CGT although there is an exception\r\n"
    "for some shares and trust interests.");

// Pages from the registration screen to the kind's another-event question.
int SkipSteps(int kind)
{
    if (kind == kKindShares || kind == kKindUnitTrust)
        return 8;
    // A numeric range test: every kind whose value lies from kKindRealEstate to kKindDepreciating
    // skips 6 pages.
    if (kind >= kKindRealEstate && kind <= kKindDepreciating)
        return 6;
    return 1;
}
}  // namespace

TQCGT_08::TQCGT_08(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT_08"));
    HelpContext = 16;
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    shell::TFrameWnd *frame = shell::Frame();
    // With no frame the kind is 0, so the kind-dependent texts and combo items are those of kind
    // 0.
    kind_ = frame ? frame->SelectedWorksheetType : 0;
    // Only section 3 (depreciating assets) changes the acquisition caption below; sections 1 and 2
    // give the same text.
    const int acqSection = kind_ == kKindOtherAsset ? 2 : kind_ == kKindDepreciating ? 3 : 1;
    // A topic of 0 makes the examples link fall back to topic 318.
    const int topic = RegistrationExamplesTopic(kind_);
    Declare({
        shell::FitTextLbl("TitleLbl", {20, 10, 600, 24}, "<T1>Section 1 \u2013 Registration<.>"),
        shell::FitTextLbl("AssetTypeLbl", {20, 40, 600, 48}, RegisteredTypeText(kind_)),
        shell::FitTextLbl("ExamplesLbl", {20, 90, 600, 20},
                      QStringLiteral("<J%1>Examples on how to complete this section<.>").arg(topic ? topic : 318)),
        shell::FitTextLbl("DescLbl", {20, 120, 200, 20}, "Description of asset"),
        decl::Edit("DescEdit", {230, 118, 300, 21}, fld::Description).Max(40),
        shell::FitTextLbl("TypeLbl", {20, 150, 200, 20}, "Asset/event type"),
        shell::FitTextLbl("AcqLbl", {20, 180, 200, 40},
                      acqSection == 3 ? "Date of acquisition or creation of the depreciating asset"
                                      : "Date of acquisition"),
        decl::Edit("DateofAcqEdit", {230, 180, 90, 21}, fld::AcquisitionDate, ntDate).Max(10),
        shell::FitTextLbl("DepnAssetsLbl", {20, 230, 600, 40},
                      "Attention: a depreciating asset is entered here only for a balancing adjustment event "
                      "that gives a capital gain or capital loss."),
    });
    // The declared controls exist only after Declare, so they are looked up here.
    DescEdit = Find<TTaxEdit>(QStringLiteral("DescEdit"));
    DateofAcqEdit = Find<TTaxEdit>(QStringLiteral("DateofAcqEdit"));
    DescEdit->SetCapitaliseWords(true);
    shell::SetReaderCaption(DescEdit, QStringLiteral(" description of asset "));
    shell::SetReaderCaption(DateofAcqEdit, QStringLiteral(" date of acquisition "));
    Find<TTextLbl>(QStringLiteral("DepnAssetsLbl"))->setVisible(kind_ == kKindDepreciating);

    TypeTextComboBox = new QComboBox(this);
    TypeTextComboBox->setObjectName(QStringLiteral("TypeTextComboBox"));
    TypeTextComboBox->setGeometry(230, 148, 360, 21);
    TypeTextComboBox->setProperty("MaxLength", 2);
    SetControlTag(TypeTextComboBox, fld::AssetCode);
    TypeTextComboBox->addItems(RegistrationTypeItems(kind_));
    // Selects the first type when the kind has items; an empty list leaves index -1, meaning
    // nothing is selected.
    TypeTextComboBox->setCurrentIndex(TypeTextComboBox->count() > 0 ? 0 : -1);
    shell::SetReaderCaption(TypeTextComboBox, QStringLiteral(" asset type "));
    InstallComboKeySearch(TypeTextComboBox);
    connect(DescEdit, &QLineEdit::editingFinished, this, &TQCGT_08::DescEditExit);

    // A screen reader reads the texts that change with the kind; the
    // description and type captions are read with their boxes.
    if (VisionImpairedMode) {
        SetAccessibleTabOrder(false);
        for (const char *name : {"TitleLbl", "AssetTypeLbl", "DepnAssetsLbl", "ExamplesLbl", "AcqLbl"})
            SetLabelTabStop(findChild<QWidget *>(QLatin1String(name)), true);
        for (const char *name : {"DescLbl", "TypeLbl"})
            SetLabelTabStop(findChild<QWidget *>(QLatin1String(name)), false);
    }
    // Each caption that is a stop before its box, the attention note last.
    QWidget *previous = nullptr;
    // Controls without focus are skipped, so only the captions made stops in vision-impaired mode
    // join the chain, each before its box.
    for (const char *name : {"TitleLbl", "AssetTypeLbl", "ExamplesLbl", "DescLbl", "DescEdit", "TypeLbl",
                             "TypeTextComboBox", "AcqLbl", "DateofAcqEdit", "DepnAssetsLbl"}) {
        QWidget *control = Find<QWidget>(QLatin1String(name));
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, control);
        previous = control;
    }

    // Editing an existing worksheet reopens it by number; otherwise the frame shows the list of
    // worksheets of this kind.
    if (frame) {
        if (frame->EditExistingWorksheet)
            frame->OpenWorksheet(kind_, frame->SelectedWorksheetNo);
        else
            frame->OpenWorksheetList(kind_);
    }
}

void TQCGT_08::ChildFormShow(QObject *)
{
    shell::TFrameWnd *frame = shell::Frame();
    if (!frame)
        return;
    frame->ActionPanel->show();
    // NextClick sets the flag again, so the next registration page opens the list unless an asset
    // was entered.
    frame->EditExistingWorksheet = false;
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

void TQCGT_08::DescEditExit()
{
    // Acts only when a description is entered and no type is selected yet.
    if (DescEdit->text().trimmed().isEmpty() || TypeTextComboBox->currentIndex() >= 0)
        return;
    // The default item is checked against the combo count before it is selected.
    const int item = DefaultNonActiveTypeItem(kind_);
    if (item >= 0 && item < TypeTextComboBox->count())
        TypeTextComboBox->setCurrentIndex(item);
}

void TQCGT_08::Refuse(const QString &text, QWidget *focus)
{
    ShowInformation(text);
    // CheckValid turns this cleared flag into canClose = false.
    shell::LeaveAllowed = false;
    focus->setFocus();
}

bool TQCGT_08::AssetEntered()
{
    bool entered = true;
    // Refuses a blank description only when a type or a date was given. For example, a blank
    // description with a type chosen is refused, while a page with all three blank passes.
    if (DescEdit->text().trimmed().isEmpty() && !(TypeTextComboBox->currentText().isEmpty()
                                                   && DateTextIsBlank(DateofAcqEdit->text()))) {
        ShowInformation(QStringLiteral("You must select a current worksheet or enter a description for this asset/event."));
        DescEdit->setFocus();
        entered = false;
    }
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
    return entered;
}

void TQCGT_08::NextClick(QObject *)
{
    shell::TFrameWnd *frame = shell::Frame();
    if (!frame || !AssetEntered())
        return;
    // Records the current worksheet so the following pages edit it.
    frame->SelectedWorksheetNo = frame->CurrentWorksheetNo();
    frame->EditExistingWorksheet = true;
    // A blank description gets this far only on an empty page. That skips to the another-event
    // question; for shares, for example, the screen number rises by 8.
    InterviewPosition.screen += DescEdit->text().trimmed().isEmpty() ? SkipSteps(kind_) : 1;
}

void TQCGT_08::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    shell::LeaveAllowed = true;
    shell::TFrameWnd *frame = shell::Frame();
    // Going back skips every check, leaving canClose true.
    if (frame && frame->GoingBack)
        return;
    const bool noDescription = DescEdit->text().trimmed().isEmpty();
    const bool dateBlank = DateTextIsBlank(DateofAcqEdit->text());
    // Text that does not parse as dd/MM/yyyy gives an invalid date, so the too-early check below
    // is skipped.
    const QDate date = QDate::fromString(DateofAcqEdit->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    // An untouched page may be left without any message.
    if (noDescription && TypeTextComboBox->currentText().isEmpty() && (DateofAcqEdit->isHidden() || dateBlank))
        return;
    // The checks run in this order, and only the first that fails is shown.
    if (noDescription)
        Refuse(QStringLiteral("You must enter a description for this asset/event."), DescEdit);
    else if (!dateBlank && date.isValid() && date < kFirstAcquisitionDate)
        Refuse(kAcquiredTooEarly, DateofAcqEdit);
    else if (TypeTextComboBox->currentText().isEmpty())
        Refuse(QStringLiteral("You must select the Asset/Event type from the drop down box."), TypeTextComboBox);
    else if (!DateofAcqEdit->isHidden() && dateBlank)
        Refuse(QStringLiteral("You must enter the acquisition date."), DateofAcqEdit);
    if (!shell::LeaveAllowed)
        canClose = false;
    // The answer handler is installed again after any message, as AssetEntered also does.
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

}  // namespace dulo::cgt
