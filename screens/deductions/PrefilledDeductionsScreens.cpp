/*
 * Shows last year's downloaded amounts for three deduction items and lets the user choose, for
 * each, whether to pre-fill this year's return; a second page previews or prints all downloaded
 * prior-year deductions. The choice page loads the kept pre-fill response on each showing and
 * again on Next. It hides panels for items the response lacks, closes up the rest, and refuses to
 * go forward when any item is set to pre-fill but the declaration is unticked. On Next, each
 * chosen item is applied from the response and its done field checked. The information page routes
 * its answer by the page visited before it, and its preview falls back to a plain page of
 * captioned values when the report yields no output.
 */
#include "screens/deductions/PrefilledDeductionsScreens.h"

#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "prefill/base/DeductionAndDebtSections.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "prefill/base/PrefillRows.h"
#include "print/PrintedFormsData.h"
#include "program/FrameWnd.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"
#include "store/VariableManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>

namespace dulo {

namespace {

// Review key of the choice page; the information page sends the user there only while this still
// needs review.
const QString kReviewKey = QStringLiteral("TQPreFillDeductionsScreen");
// Panels stack from kPanelTop, one every kPanelStep pixels, and the declaration sits below the
// third slot.
constexpr int kPanelTop = 144;
constexpr int kPanelStep = 49;

// kind is passed to the pre-fill section, amountField supplies the amount shown, doneField is
// checked once the item is applied, and variable names the text variable the amount label shows.
struct TPrefilledItem {
    int kind;
    const char *panel;
    const char *label;
    int amountField;
    int doneField;
    const char *variable;
};
const TPrefilledItem kItems[3] = {
    {3, "pnlD3", "D3 Work-related clothing, laundry and dry-cleaning expenses", 2345, 2351, "@D3AmountClaimed"},
    {5, "pnlD5", "D5 Other work-related expenses", 2346, 2352, "@D5AmountClaimed"},
    {8, "pnlD8", "D8 Gifts or donations", 2347, 2353, "@D8AmountClaimed"},
};

// The kept response as a pre-fill section; a section without data when
// nothing readable is kept.
struct TKeptDeductions {
    // Declared before section, so it is built first and destroyed last, outliving any use the
    // section makes of it.
    std::unique_ptr<TRemotable> response;
    TDeductionsPrefill section;
    TKeptDeductions()
    {
        try {
            response = LoadPrefillResponseObject();
        } catch (const EPrefillXmlError &) {
            response.reset();
        }
        section.SetResponse(response.get());
    }
};

// The downloaded prior-year deductions shown by the preview, with captions.
const std::pair<const char *, const char *> kPreviewMembers[] = {
    {"WorkRelatedCarExpenses", "D1 Work-related car expenses"},
    {"WorkRelatedCarExpenseActionCode", "D1 Claim code"},
    {"WorkRelatedTravelExpenses", "D2 Work-related travel expenses"},
    {"WorkRelatedClothingCleaningExpenses", "D3 Work-related clothing, laundry and dry-cleaning expenses"},
    {"WorkRelatedClothingCleaningExpenseActionCode", "D3 Claim code"},
    {"WorkRelatedSelfEducationExpenses", "D4 Work-related self-education expenses"},
    {"WorkRelatedSelfEducationExpensesActionCode", "D4 Claim code"},
    {"OtherWorkRelatedExpenses", "D5 Other work-related expenses"},
    {"LowValuePoolDeduction", "D6 Low-value pool deduction"},
    {"InterestAndDividendDeduction", "D7 Interest and dividend deductions"},
    {"GiftOrDonations", "D8 Gifts or donations"},
    {"TaxAffairManagementCost", "D9 Cost of managing tax affairs"},
    {"AustFilmIndustryIncentives", "D10 Australian film industry incentives"},
    {"ForeignPensionUPPDeductibleAmt", "D11 Deductible amount of undeducted purchase price of a foreign pension"},
    {"AustPensionUPPDeductibleAmt", "Deductible amount of undeducted purchase price of an Australian pension"},
    {"ProjectPoolDeduction", "D13 Deduction for project pool"},
    {"OtherDeductions", "D15 Other deductions"},
    {"OtherDeductionsElectionExpenses", "Election expenses"},
};

}  // namespace

// ---- page 3510 ------------------------------------------------------------------------

TQPreFillDeductionsScreen::TQPreFillDeductionsScreen(QWidget *parent) : TCheckedNextScreen(parent)
{
    setObjectName(QStringLiteral("TQPreFillDeductionsScreen"));
    SetCaption(QStringLiteral("Pre-fill Deductions"), 999);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 120},
                           "<T1>Deductions claimed last year<.>\n"
                           "The deductions below were claimed in your return last year. For each of them choose "
                           "whether to pre-fill this year's return with the amount claimed last year. You can change "
                           "the amounts later at the item.")});
    for (int i = 0; i < 3; ++i) {
        const TPrefilledItem &item = kItems[i];
        auto *panel = new QWidget(this);
        panel->setObjectName(QString::fromLatin1(item.panel));
        panel->setGeometry(10, kPanelTop + i * kPanelStep, 610, kPanelStep - 4);
        auto *label = new QLabel(QString::fromUtf8(item.label), panel);
        label->setObjectName(QStringLiteral("lblItem"));
        label->setGeometry(0, 0, 420, 17);
        auto *amount = new TTextLbl(panel);
        amount->setObjectName(QStringLiteral("lblAmount"));
        amount->setGeometry(0, 20, 420, 20);
        // Example: for D5 the text reads "Amount claimed last year: $<@D5AmountClaimed>", and the
        // tag is filled from the variable set in FormShow.
        QString text = QStringLiteral("Amount claimed last year: $<") + QLatin1String(item.variable) + QLatin1Char('>');
        if (item.kind == 3)
            text += QStringLiteral("   Claim code: <@D3Code>");
        amount->SetText(text);
        DoNotPrefill[i] = new QRadioButton(QStringLiteral("Do not pre-fill "), panel);
        // Adding 3 skips the "pnl" prefix, so D5's buttons are named rbDoNotPrefillD5 and
        // rbPrefillD5.
        DoNotPrefill[i]->setObjectName(QStringLiteral("rbDoNotPrefill") + QLatin1String(item.panel + 3));
        DoNotPrefill[i]->setGeometry(430, 0, 170, 20);
        Prefill[i] = new QRadioButton(QStringLiteral("Pre-fill"), panel);
        Prefill[i]->setObjectName(QStringLiteral("rbPrefill") + QLatin1String(item.panel + 3));
        Prefill[i]->setGeometry(430, 22, 170, 20);
        // Both buttons share one panel, so Qt keeps them mutually exclusive; each item starts set
        // to pre-fill.
        Prefill[i]->setChecked(true);
        Panel[i] = panel;
        // Either click rechecks whether the declaration box should be enabled.
        for (QRadioButton *r : {DoNotPrefill[i], Prefill[i]})
            connect(r, &QRadioButton::clicked, this, [this] { RadioClick(); });
    }
    chkDeclaration = new QCheckBox(this);
    chkDeclaration->setObjectName(QStringLiteral("chkDeclaration"));
    chkDeclaration->setGeometry(10, kPanelTop + 3 * kPanelStep + 8, 20, 20);
    auto *declaration = new QLabel(
        TVariableManager::ReplaceVariables(QStringLiteral(
            "I declare that the amounts I have selected to pre-fill were incurred in the <@IncomeYear> year in "
            "producing my income, and that I have written evidence of them where necessary.")),
        this);
    declaration->setObjectName(QStringLiteral("lblDeclaration"));
    declaration->setWordWrap(true);
    declaration->setGeometry(34, kPanelTop + 3 * kPanelStep + 6, 586, 40);
}

void TQPreFillDeductionsScreen::FormShow()
{
    HideMoreButton();
    // The response is loaded anew each time the page is shown.
    TKeptDeductions kept;
    bool shown[3] = {};
    for (int i = 0; i < 3; ++i) {
        const TPrefilledItem &item = kItems[i];
        shown[i] = kept.section.HasDeduction(item.kind);
        if (shown[i]) {
            TVariableManager::SetVariable(QLatin1String(item.variable), AmountText(GetFieldVal(item.amountField)));
            if (item.kind == 3)
                TVariableManager::SetVariable(QStringLiteral("@D3Code"), GetFieldText(2454));
        } else {
            Panel[i]->hide();
            DoNotPrefill[i]->setChecked(true);   // takes "Pre-fill" away
        }
    }
    // Hidden panels close up.
    if (!shown[0])
        Panel[1]->move(Panel[1]->x(), kPanelTop);
    // Panel 1 takes the top slot when panel 0 is hidden; panel 2 takes the top slot when both
    // above are hidden and the second slot when one is. Example: with only D3 hidden, D5 sits at
    // 144 and D8 at 193.
    if (!shown[0] && !shown[1])
        Panel[2]->move(Panel[2]->x(), kPanelTop);
    else if (!shown[0] || !shown[1])
        Panel[2]->move(Panel[2]->x(), kPanelTop + kPanelStep);
    // Sets the declaration box's enabled state for the choices just made.
    RadioClick();
    // Fields 2336 and 2337 hold a remembered section and screen, giving page section*100+screen;
    // the information page stores 36 and 1, which makes 3601.
    const int section = GetFieldInt(2336);
    const int screen = GetFieldInt(2337);
    // Shown without a remembered position: the deductions start.
    RegisterCheckedNext(section > 0 ? section * 100 + screen : 3601);
}

void TQPreFillDeductionsScreen::RadioClick()
{
    bool any = false;
    // Hidden items have "Do not pre-fill" checked, so only visible items can enable the
    // declaration.
    for (QRadioButton *r : Prefill)
        any = any || r->isChecked();
    chkDeclaration->setEnabled(any);
}

void TQPreFillDeductionsScreen::LeaveCheck()
{
    // Going back skips the check, so the user can leave without declaring.
    if (GoingBack())
        return;
    bool any = false;
    for (QRadioButton *r : Prefill)
        any = any || r->isChecked();
    // Passes when nothing is to be pre-filled or the declaration is ticked; otherwise focus moves
    // to the box and Veto keeps the user on the page.
    if (!any || chkDeclaration->isChecked())
        return;
    ShowInformation(QStringLiteral("You cannot pre-fill the amounts unless you have declared that you incurred the "
                                   "expenses in the 2007–08 year in producing your income."));
    chkDeclaration->setFocus(Qt::OtherFocusReason);
    Veto();
}

void TQPreFillDeductionsScreen::NextPassed()
{
    // Loads the response again rather than reusing the one from FormShow.
    TKeptDeductions kept;
    for (int i = 0; i < 3; ++i)
        if (Prefill[i]->isChecked()) {
            // Only checked items are applied and marked done; the others leave the return
            // untouched.
            kept.section.ApplyDeduction(kItems[i].kind);
            SetFieldChecked(kItems[i].doneField);
        }
    // Clears the review marks of this page and of the TQ23_01, TQ25_03 and TQ30_01 pages.
    for (const char *screen : {"TQPreFillDeductionsScreen", "TQ23_01", "TQ25_03", "TQ30_01"})
        ClearReviewMark(QString::fromLatin1(screen));
}

// ---- page 3511 ------------------------------------------------------------------------

TQPriorDeductionsInfo::TQPriorDeductionsInfo(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQPriorDeductionsInfo"));
    SetCaption(QStringLiteral("Prior year deductions related information"), 999);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 120},
                           "<T1>Prior year deductions related information<.>\n"
                           "Click 'Preview or print' to preview or print the deductions information downloaded "
                           "from last year's return."),
             decl::Button("btnPreview", {10, 140, 150, 25}, "Preview or print"),
             decl::Button("btnPrintSetup", {170, 140, 150, 25}, "Printer setup"),
             decl::Label("PrinterNameLabel", {10, 172, 600, 17}, QString())});
    connect(Find<QPushButton>(QStringLiteral("btnPreview")), &QPushButton::clicked, this, [this] { btnPreviewClick(); });
    connect(Find<QPushButton>(QStringLiteral("btnPrintSetup")), &QPushButton::clicked, this,
            [this] { btnPrintSetupClick(); });
}

// Defined out of line, where TPrintedFormsData is complete, as destroying the data_ unique_ptr
// requires.
TQPriorDeductionsInfo::~TQPriorDeductionsInfo() = default;

// An empty name is shown as "No printer selected".
void TQPriorDeductionsInfo::ShowPrinter(const QString &name)
{
    Find<QLabel>(QStringLiteral("PrinterNameLabel"))
        ->setText(name.isEmpty() ? QStringLiteral("No printer selected") : name);
}

void TQPriorDeductionsInfo::FormShow()
{
    // Focus goes to the preview button except in vision impaired mode.
    if (!VisionImpairedMode)
        Find<QPushButton>(QStringLiteral("btnPreview"))->setFocus();
    HideMoreButton();
    ShowPrinter(QPrinterInfo::defaultPrinterName());
    RegisterAnswer([](QObject *sender) {
        // The page before this one is the next-to-last history entry when the last is 3511 itself,
        // otherwise the last entry. Example: history ending 350, 3511 gives 350, and an empty
        // history gives 0.
        const qsizetype n = InterviewHistory.size();
        const int before = n >= 2 && InterviewHistory.last() == 3511 ? InterviewHistory.at(n - 2)
                                                                     : (n >= 1 ? InterviewHistory.last() : 0);
        // Returns to 350 when coming from there; otherwise, if the choice page still needs review,
        // it is opened with its remembered position set to page 3601, and if not, the user goes
        // straight to 3601.
        if (before == 350) {
            MoveTo(350, sender);
        } else if (NeedsReview(kReviewKey)) {
            SetFieldVal(2336, 36);
            SetFieldVal(2337, 1);
            MoveTo(3510, sender);
        } else {
            MoveTo(3601, sender);
        }
    });
}

void TQPriorDeductionsInfo::btnPreviewClick()
{
    auto *button = Find<QPushButton>(QStringLiteral("btnPreview"));
    // Cursor and button come back also when the run fails.
    struct Busy {
        QPushButton *button;
        explicit Busy(QPushButton *b) : button(b)
        {
            button->setEnabled(false);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~Busy()
        {
            QApplication::restoreOverrideCursor();
            button->setEnabled(true);
        }
    } busy(button);
    // data_ is created on the first preview and reused afterwards.
    if (!data_)
        data_ = std::make_unique<TPrintedFormsData>();
    data_->BuildReturnData();
    data_->SelectReportFile(0);
    // Printing is routed to DuloRvSystemPrint, which selects and runs the TDeductionsPrefill
    // report.
    data_->OnPrint = [this] { DuloRvSystemPrint(); };
    data_->BuildXMLDocument();
    data_->Execute();
}

void TQPriorDeductionsInfo::DuloRvSystemPrint()
{
    TReportProject &project = data_->Project();
    project.SelectReport(QStringLiteral("TDeductionsPrefill"));
    data_->RunSelectedReport();
    // The plain page is built only when the report run produced no output.
    if (!data_->Output().isEmpty())
        return;
    // Until the report is laid out, the downloaded deductions go on a plain page.
    std::unique_ptr<TRemotable> response;
    // An unreadable response ends without a preview.
    try {
        response = LoadPrefillResponseObject();
    } catch (const EPrefillXmlError &) {
        return;
    }
    // Any missing level of the PriorYearData and Deductions path ends without a preview.
    const TRemotable *data = PrefillDownloadedData(response.get());
    const TRemotable *prior = data ? data->Object(QStringLiteral("PriorYearData")) : nullptr;
    const TRemotable *deductions = prior ? prior->Object(QStringLiteral("Deductions")) : nullptr;
    if (!deductions)
        return;
    TReportPage page;
    page.title = QStringLiteral("Prior year deductions related information");
    // Only members present in the data are listed, in the order of kPreviewMembers and each with
    // its caption.
    for (auto [member, caption] : kPreviewMembers)
        if (PrefillHas(*deductions, QLatin1String(member)))
            page.texts.append({QString::fromUtf8(caption), PrefillText(*deductions, QLatin1String(member))});
    // Nothing is previewed when none of the listed members is present.
    if (page.texts.isEmpty())
        return;
    // The current previewer is read by setting null and then put straight back, using the value
    // the setter returns.
    const TReportPreviewer preview = SetReportPreviewer(nullptr);
    SetReportPreviewer(preview);
    if (preview)
        preview({page});
}

void TQPriorDeductionsInfo::btnPrintSetupClick()
{
    QPrinter printer;
    // With no printers installed, the dialog is not opened.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        ShowInformation(QStringLiteral("No printers defined"));
        return;
    }
    QPrintDialog dialog(&printer, this);
    // Only the chosen printer's name is kept, shown in the label; the QPrinter itself ends with
    // this call.
    if (dialog.exec() == QDialog::Accepted)
        ShowPrinter(printer.printerName());
}

}  // namespace dulo
