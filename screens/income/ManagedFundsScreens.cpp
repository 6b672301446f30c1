/*
 * Runs the managed-funds section of the return across five pages: an entry question (301), three
 * Yes/No conditions (307), one worksheet per fund (302), a preview or print screen for downloaded
 * data (308) and an "another statement?" question (304). Each page registers an answer callback in
 * FormShow that picks the next page with MoveTo by page number. Page 302 also registers a leave
 * check that can veto the move. The pages share state through numbered store fields and worksheet
 * list 799; for example 2360 is set from the prefill status on 307 and read on 301, 302 and 307,
 * and 2363 must be ticked before 308 lets the user go on. kFundLabels drives both the worksheet's
 * rows and the fallback printed pages.
 */
#include "screens/income/ManagedFundsScreens.h"

#include "calc/TaxCalcUnit.h"
#include "framework/FrameOperations.h"
#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "platform/MessageDialogs.h"
#include "prefill/base/InvestmentSections.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "program/FrameWnd.h"
#include "screens/FloatFormat.h"
#include "store/AgeAndUtility.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/PartnershipTrustRoutines.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/ScreenConfig.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include "print/PrintedFormsData.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace dulo {

namespace {

// Caption shared by all five pages, each with help context 583.
const QString kCaption = QStringLiteral("Managed funds");
// Worksheet list of the funds: each stored worksheet is one fund, numbered from 1 up to
// HighestWorksheetNumber of this list.
constexpr int kFundWorksheets = 799;

// The section's data, emptied when the section is not used.
const std::initializer_list<int> kSectionFields = {1550, 1551, 1552, 1553, 1554, 1555, 1556, 1563, 1555, 2072,
                                                   1566, 1584, 1557, 1558, 1559, 1560, 1561, 2070};

// Object name of the worksheet page, used as its review-mark key; lookup and review keys append
// '|' and, for a downloaded fund, the value of field 725.
const QString kFundScreen = QStringLiteral("TQManagedFunds02");

// The worksheet's amounts: the fund's share (editable) and the fund's total
// (read-only, shown for a downloaded fund).
struct TFundLabel {
    // One prefix builds the names of three controls, so a row's caption, share box and total box
    // are always found together by name.
    const char *value;   // control names: value + "TaxEdit", value + "CaptionStaticText", value + "Total"
    // Field of the editable "Your share" box, stored per worksheet and read back by field number
    // in NextPressed and DuloRvSystemPrint.
    int share;
    // Field of the read-only "Fund total" box, shown only when the download columns are visible.
    int total;
    // Return label put before the caption, so "13U" and its caption become "13U Non-primary
    // production income".
    const char *label;
    const char *caption;
    const char *totalCaption;
    // Numeric type given to both the share and the total box.
    TNumericType type;
    // Maximum input length, applied to the share box only; the total box gets no Max.
    int length;
};
// Row order must match TManagedFundLabel, because LeaveCheck indexes this array by those
// enumerators; for example kFundLabels[Label17A] is index 6, the 18A row with fields 717 and 732.
// The 20F row is last, so it sits outside the first kCheckedLabels rows.
const TFundLabel kFundLabels[] = {
    {"Label12U", 711, 726, "13U", "Non-primary production income", "Total Non-primary production income",
     ntCurrency, 10},
    {"Label12Y", 712, 727, "13Y", "Other deductions relating to distributions",
     "Total Other deductions relating to distributions", ntCurrency, 8},
    {"Label12Q", 713, 728, "13Q", "Franking credits", "Total Franking credits", ntCurrencyCnt, 11},
    {"Label12R", 714, 729, "13R", "Credits for TFN amounts withheld", "Total Credits for TFN amounts withheld",
     ntCurrencyCnt, 11},
    {"Label12S", 715, 730, "13S", "Credits for tax paid by trustee", "Total Credits for tax paid by trustee",
     ntCurrencyCnt, 11},
    {"Label12A", 716, 731, "13A",
     "Credits from foreign resident withholding or a managed investment trust fund payment",
     "Total Credits from foreign resident withholding or a managed investment trust fund payment", ntCurrencyCnt,
     11},
    {"Label17A", 717, 732, "18A", "Net capital gains", "Total Net capital gains", ntCurrency, 8},
    {"Label17H", 718, 733, "18H", "Total current year capital gains", "Total Total current year capital gains",
     ntCurrency, 8},
    {"Label19E", 719, 734, "20E", "Assessable foreign source income", "Total Assessable foreign source income",
     ntCurrency, 8},
    {"Label19M", 720, 735, "20M", "Other net foreign source income", "Total Other net foreign source income",
     ntCurrency, 8},
    {"Label19O", 721, 736, "20O", "Foreign tax credit", "Total Foreign tax credit", ntCurrencyCnt, 11},
    {"Label19F", 722, 737, "20F", "Franking credits from a New Zealand company",
     "Total Franking credits from a New Zealand company", ntCurrency, 8},
};
// The labels the checks look at: all but 20F.
constexpr int kCheckedLabels = 11;

// Indexes into kFundLabels in table order. There is no enumerator for the 20F row, which no check
// reads.
enum TManagedFundLabel { Label12U, Label12Y, Label12Q, Label12R, Label12S, Label12A, Label17A, Label17H, Label19E,
                         Label19M, Label19O };

// A stored amount rounded to four decimals; 0 for an empty cell.
long double CellAmount(const TFieldCell &cell)
{
    // Numeric and currency cells are rounded to four decimals. Any other cell is parsed from its
    // trimmed display text without rounding, so " 12.5 " gives 12.5 and an empty or non-numeric
    // text gives 0.
    switch (cell.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
        return RoundTo4Decimals(cell.extended());
    default:
        return CellDisplayText(cell).trimmed().toDouble();
    }
}

// Layout of the worksheet page: share boxes at x 332, totals at x 460, the first amount row at y
// 110 (92 + 18), each row at least 26 px below the previous one, and captions wrapped within 316
// px (332 − 16).
constexpr int kShareLeft = 332;
constexpr int kTotalLeft = 460;
constexpr int kFirstRow = 92;
constexpr int kRowHeight = 26;
constexpr int kCaptionWidth = kShareLeft - 16;

// Shown by eventFilter when a key that would change text reaches a read-only box.
const QString kReadOnlyBox = QStringLiteral(
    "You cannot edit this field as it is for information purposes only. Make any necessary adjusts to the Your "
    "Share column.");
// Shown by eventFilter when the user types in the name of a pre-filled fund.
const QString kPrefilledName = QStringLiteral(
    "This column cannot be edited as it is a pre-filled record.\r\nYou can delete this record by clicking the "
    "Delete button\r\non the list of existing worksheets.");

}  // namespace

// ---- page 301 --------------------------------------------------------------------

TQManagedFunds01::TQManagedFunds01(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQManagedFunds01"));
    SetCaption(kCaption, 583);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 200},
                           "<T1>Do you have a statement from one or more managed funds that shows amounts of\n"
                           "<T1>income, deductions or credits to enter into your <@IncomeYear> return?<.>\n"
                           "\n"
                           "This section takes the place of items 13 (trusts), 18 (capital gains) and 20 (foreign\n"
                           "income) for those amounts: amounts you show here are not shown again at those items.\n"
                           "Income from other sources still goes to items 13, 18 or 20.")});
}

void TQManagedFunds01::FormShow()
{
    // Yes goes straight to page 307. Any other sender goes to 1502. First, if the section holds
    // worksheets or field 2360 is ticked, the user is asked to clear the section fields plus 2360.
    // The review mark is cleared and the partnership/trust and foreign-income totals are
    // recalculated only when that clearing is confirmed.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(307, sender);
            return;
        }
        if (WorksheetListNotEmpty(kFundWorksheets) || FieldChecked(2360)) {
            // Copied into a list so that 2360 can be added to the section's fields for this clear
            // only.
            QList<int> fields(kSectionFields);
            fields << 2360;
            if (ConfirmClearFields(std::span<const int>(fields.constData(), size_t(fields.size())), true)) {
                ClearReviewMark(QStringLiteral("TQManagedFunds02"));
                PartnershipTrustRecalc();
                CalcForeignIncome();
            }
        }
        // Reached whether or not the user confirmed the clear.
        MoveTo(1502, sender);
    });
}

// ---- page 307 --------------------------------------------------------------------

TQManagedFunds07::TQManagedFunds07(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQManagedFunds07"));
    SetCaption(kCaption, 583);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 24}, "<T1>Did any of the following apply to you?<.>")});
    // Each entry gives the object-name stem, the text shown, and the field numbers tagged on its
    // Yes and No boxes.
    const struct {
        const char *name;
        const char *question;
        int yes, no;
    } questions[] = {
        {"CapitalLosses", "Did you have prior year or current year capital losses?", 2354, 2357},
        {"CapitalGains",
         "Did your total current year net capital gains exceed $10,000, or did a CGT event happen\n"
         "in relation to a forestry managed investment scheme interest that you held other than\n"
         "as an initial participant?",
         2355, 2358},
        {"ForeignTaxCredits", "Did you have unused foreign tax credits from a prior year?", 2356, 2359},
    };
    // Rows stack downward from y 44, each placed 16 px below the previous row's text.
    int top = 44;
    for (const auto &q : questions) {
        // Each question's two boxes share a panel: ticking one unticks the other.
        auto *panel = new QWidget(this);
        panel->setObjectName(QLatin1String(q.name) + QStringLiteral("Panel"));
        // Height depends on line count (newlines + 1). For example, the capital-gains question has
        // two newlines, so it has 3 lines: a 54 px label, a 62 px panel, and the next row starts
        // 70 px lower.
        const int lines = int(QString::fromLatin1(q.question).count(QLatin1Char('\n'))) + 1;
        panel->setGeometry(10, top, 610, 18 * lines + 8);
        auto *label = new QLabel(QString::fromLatin1(q.question), panel);
        label->setGeometry(0, 0, 500, 18 * lines);
        auto *yes = new QCheckBox(QStringLiteral("Yes"), panel);
        yes->setObjectName(QLatin1String(q.name) + QStringLiteral("Yes"));
        yes->setGeometry(510, 0, 50, 18);
        auto *no = new QCheckBox(QStringLiteral("No"), panel);
        no->setObjectName(QLatin1String(q.name) + QStringLiteral("No"));
        no->setGeometry(560, 0, 50, 18);
        // Tags tie each box to its field number (2354–2359).
        SetControlTag(yes, q.yes);
        SetControlTag(no, q.no);
        // yes_ and no_ are filled in step, so index i in both refers to question i; AllAnswered
        // depends on this pairing.
        yes_ << yes;
        no_ << no;
        for (QCheckBox *box : {yes, no})
            connect(box, &QCheckBox::clicked, this, [this, box] { CheckboxClick(box); });
        top += 18 * lines + 16;
    }
}

// True when list 799 holds no fund worksheet.
bool TQManagedFunds07::DownloadedDataOnly() { return WorksheetListEmpty(kFundWorksheets); }

void TQManagedFunds07::WriteDownloadedFunds()
{
    // The kept response only accompanies the section; the distributions
    // themselves are read from what the download kept.
    std::unique_ptr<TRemotable> response;
    // A prefill XML error leaves the response null, and the funds are still loaded. Any other
    // exception propagates to the caller.
    try {
        response = LoadPrefillResponseObject();
    } catch (const EPrefillXmlError &) {
        response.reset();
    }
    TManagedFundsPrefill section;
    section.SetResponse(response.get());
    section.LoadManagedFunds();
}

bool TQManagedFunds07::AllAnswered() const
{
    // True only when every question has its Yes or its No ticked; with no questions it is true.
    for (int i = 0; i < yes_.size(); ++i)
        if (!yes_[i]->isChecked() && !no_[i]->isChecked())
            return false;
    return true;
}

bool TQManagedFunds07::AnyYes() const
{
    for (QCheckBox *box : yes_)
        if (box->isChecked())
            return true;
    return false;
}

void TQManagedFunds07::CheckboxClick(QCheckBox *box)
{
    // Unticks the partner box on the same panel. Next is then enabled only once all three
    // questions have an answer.
    UncheckOtherCheckBoxes(box, false);
    if (FrameWnd)
        FrameWnd->BtnNext->setEnabled(AllAnswered());
}

void TQManagedFunds07::FormShow()
{
    // The frame enables Next once the screen is shown; the answers decide.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (FrameWnd && FrameWnd->CurrentScreen() == this)
                FrameWnd->BtnNext->setEnabled(AllAnswered());
        },
        Qt::QueuedConnection);
    // The "MFD" prefill status decides field 2360 and friends. "2" ticks 2360. "3", the first time
    // only (2407 unticked), unticks 2363 and 2361 and ticks 2407. Any status outside 1, 3, 4, 5
    // and 6, the empty string included, unticks 2360. So "3" with 2407 already ticked changes
    // nothing.
    const QString status = GetPrefillItemAttribute(QStringLiteral("prefillStatus"), QStringLiteral("MFD"));
    if (status == QLatin1String("2")) {
        SetFieldChecked(2360);
    } else if (status == QLatin1String("3") && !FieldChecked(2407)) {
        SetFieldUnchecked(2363);
        SetFieldUnchecked(2361);
        SetFieldChecked(2407);
    } else if (!QStringList{"1", "3", "4", "5", "6"}.contains(status)) {
        SetFieldUnchecked(2360);
    }
    RegisterAnswer([this](QObject *sender) { NextPressed(sender); });
}

// Ignores anything but Next. Field 2360 is read once here and decides both the branches and the
// final tick of 2361.
void TQManagedFunds07::NextPressed(QObject *sender)
{
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        return;
    const bool downloaded = FieldChecked(2360);
    // All three answered No. With 2360 ticked and 2361 not yet ticked, the downloaded funds are
    // written and 2362 is ticked. Then 2369 is ticked and the worksheet page follows.
    if (!AnyYes()) {
        if (downloaded && !FieldChecked(2361)) {
            WriteDownloadedFunds();
            SetFieldChecked(2362);
        }
        SetFieldChecked(2369);
        MoveTo(302, sender);
    } else if (downloaded && DownloadedDataOnly()) {
        if (AppMessageDlg(QStringLiteral("You are unable to use this section as you do not\rsatisfy all of the "
                                         "conditions. Do you wish to \rreview this question before proceeding?"),
                          mtWarning, mbYesNo) != mrYes)
            MoveTo(308, sender);
    } else if (!DownloadedDataOnly()) {
        // Some Yes and worksheets exist. Only on Yes are the section fields cleared (without
        // 2360), the user moved to 308 or 1502 depending on 2360, and the totals recalculated. No
        // keeps the page.
        if (AppMessageDlg(QStringLiteral("You are unable to use this section as you do not\rsatisfy all of the "
                                         "conditions. You can enter all\ramounts from your managed funds "
                                         "distribution \rstatements into the relevant section of Dulo\r– for "
                                         "example, item 13 – Trusts, item 18 – \rCapital gains and item 20 – "
                                         "Foreign income. \rHowever, data exists for this item. Are you \rsure you "
                                         "want to delete it? If you select ‘Yes’, \rall data for this item will be "
                                         "lost."),
                          mtWarning, mbYesNo) == mrYes) {
            ConfirmClearFields(kSectionFields, false);
            MoveTo(downloaded ? 308 : 1502, sender);
            PartnershipTrustRecalc();
            CalcForeignIncome();
        }
    } else {
        // Some Yes, with neither download nor worksheets: the message is shown and the user always
        // moves to 1502.
        MessageRequest request;
        request.text = QStringLiteral(
            "You are unable to use this section as you do not\rsatisfy all of the conditions. You can enter all\r"
            "amounts from your managed funds distribution statements\rinto the relevant sections of Dulo. E.g 13 - "
            "Trusts,\r18 - Capital gains, and 20 - Foreign income");
        request.caption = QStringLiteral("Dulo 2008");
        PresentMessage(request);
        MoveTo(1502, sender);
    }
    // Ticked after every Next press while 2360 is ticked, so the write in the first branch happens
    // once until 2361 is unticked again, as the status "3" path of FormShow does.
    if (downloaded)
        SetFieldChecked(2361);
}

// ---- page 302 --------------------------------------------------------------------

TQManagedFunds02::TQManagedFunds02(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQManagedFunds02"));
    SetCaption(kCaption, 583);
    ShowNextButton = true;
    ShowCloseButton = true;
    HideNavigator = true;
    // The holders box (field 738) sits one row below the headings, level with the first amount
    // row, at the right of the totals.
    Declare({
        decl::TextLbl("TextLbl1", {10, 5, 600, 36},
                      "<T1>Managed fund worksheet<.>\n"
                      "Enter your share of each amount shown on the fund's distribution statement."),
        decl::Label("NameOfFundCaptionStaticText", {10, 46, 310, 17}, "Name of fund (not sent to Quarbel)"),
        decl::Edit("NameOfFundTaxEdit", {kShareLeft, 44, 250, 21}, 739).Max(30),
        decl::Label("SourceCaptionStaticText", {10, 70, 310, 17}, "Source"),
        decl::Edit("DownloadedTaxEdit", {kShareLeft, 68, 110, 21}, 740).Max(15),
        decl::Label("YourShareHeading", {kShareLeft, kFirstRow - 2, 110, 17}, "Your share"),
        decl::Label("TotalHeading", {kTotalLeft, kFirstRow - 2, 110, 17}, "Fund total"),
        decl::Label("NumAccountsCaptionStaticText", {kTotalLeft + 116, kFirstRow - 2, 60, 17}, "Holders"),
        decl::Edit("NumAccounts", {kTotalLeft + 116, kFirstRow + 18, 40, 21}, 738),
        decl::Label("ViNoticeStaticText", {10, 430, 600, 17}, QString()).Hidden(),
    });
    // Amount rows start 18 px below the column headings.
    int top = kFirstRow + 18;
    // Each table row declares its caption, a share box limited to the row's length, and a total
    // box, all named from the row's prefix.
    for (const TFundLabel &l : kFundLabels) {
        const QString value = QLatin1String(l.value);
        Declare({decl::Label(value + QStringLiteral("CaptionStaticText"), {10, top + 2, kCaptionWidth, 17},
                             QLatin1String(l.label) + QLatin1Char(' ') + QString::fromUtf8(l.caption)),
                 decl::Edit(value + QStringLiteral("TaxEdit"), {kShareLeft, top, 110, 21}, l.share, l.type)
                     .Max(l.length),
                 decl::Edit(value + QStringLiteral("Total"), {kTotalLeft, top, 110, 21}, l.total, l.type)});
        // A caption wider than its column wraps onto more lines; the rows
        // below move down to make room.
        auto *caption = Find<QLabel>(value + QStringLiteral("CaptionStaticText"));
        // The wrapped height is measured at the caption column's width. The caption is set to wrap
        // only when its single-line width exceeds 316 px.
        const QFontMetrics metrics(caption->font());
        const int height =
            metrics.boundingRect(QRect(0, 0, kCaptionWidth, 1000), Qt::TextWordWrap, caption->text()).height();
        if (metrics.horizontalAdvance(caption->text()) > kCaptionWidth) {
            caption->setWordWrap(true);
            caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            caption->resize(kCaptionWidth, height);
        }
        // The row step is the larger of 26 and the wrapped height + 9. For example, a caption
        // measuring 45 px wrapped pushes the next row 54 px down.
        top += std::max(kRowHeight, height + 9);
    }
    auto *notice = Find<QLabel>(QStringLiteral("ViNoticeStaticText"));
    // The notice goes just below the last row, unless its declared y of 430 is already lower.
    notice->move(10, std::max(notice->y(), top + 4));
    notice->setText(QStringLiteral("Vision Impaired users may require assistance in completing this screen"));
    notice->setVisible(VisionImpairedMode);
    // The source, holders and every fund-total box are read-only and filtered for key presses.
    readOnlyBoxes_ << Find<QWidget>(QStringLiteral("DownloadedTaxEdit")) << Find<QWidget>(QStringLiteral("NumAccounts"));
    for (const TFundLabel &l : kFundLabels)
        readOnlyBoxes_ << Find<QWidget>(QLatin1String(l.value) + QStringLiteral("Total"));
    for (QWidget *box : readOnlyBoxes_) {
        // Every box in the list must be a QLineEdit for this cast.
        static_cast<QLineEdit *>(box)->setReadOnly(true);
        // Outside the vision-impaired mode the fund's totals are not stops.
        if (!VisionImpairedMode && box->objectName() != QLatin1String("DownloadedTaxEdit"))
            box->setFocusPolicy(Qt::NoFocus);
        box->installEventFilter(this);
    }
    auto *name = Find<TTaxEdit>(QStringLiteral("NameOfFundTaxEdit"));
    // Filtered so that typing in a pre-filled fund's name can be blocked in eventFilter.
    name->installEventFilter(this);
    events::OnEnter(name, [this] { NameOfFundTaxEditEnter(); });
    events::OnExit(name, [this] { NameOfFundTaxEditExit(); });
    worksheetsAtCreation_ = HighestWorksheetNumber(kFundWorksheets);
    // Lets LeaveCheck show the 13A warning once per screen object.
    foreignCreditWarningShown_ = false;
    if (FrameWnd)
        FrameWnd->OpenWorksheetList(kFundWorksheets);
}

bool TQManagedFunds02::AllDownloadedReviewed()
{
    // True when no downloaded worksheet in list 799 still awaits review under this page's key,
    // with field 725 passed to the check.
    return !AnyWorksheetDownloadAwaitsReview(kFundWorksheets, 725, kFundScreen + QLatin1Char('|'));
}

void TQManagedFunds02::ShowDownloadColumns(bool show)
{
    // Toggles the fund-total column, the holders box and the source row together.
    for (const char *name : {"TotalHeading", "NumAccountsCaptionStaticText", "NumAccounts"})
        Find<QWidget>(QLatin1String(name))->setVisible(show);
    for (const TFundLabel &l : kFundLabels)
        Find<QWidget>(QLatin1String(l.value) + QStringLiteral("Total"))->setVisible(show);
    for (const char *name : {"SourceCaptionStaticText", "DownloadedTaxEdit"})
        Find<QWidget>(QLatin1String(name))->setVisible(show);
    // Keeps the "Your share" heading at its declared place whichever way the columns toggle.
    Find<QWidget>(QStringLiteral("YourShareHeading"))->move(kShareLeft, kFirstRow - 2);
}

void TQManagedFunds02::FormShow()
{
    // Runs on every show. The name is made editable again first, so only a "PRE-FILL" source locks
    // it. An empty source becomes "MANUAL" in both field 740 and the box; any other text leaves
    // both as they are.
    auto *name = Find<TTaxEdit>(QStringLiteral("NameOfFundTaxEdit"));
    auto *source = Find<TTaxEdit>(QStringLiteral("DownloadedTaxEdit"));
    name->setReadOnly(false);
    if (source->text().trimmed().isEmpty()) {
        SetFieldStr(740, QStringLiteral("MANUAL"), true);
        source->setText(QStringLiteral("MANUAL"));
    } else if (source->text() == QLatin1String("PRE-FILL")) {
        SetFieldStr(740, QStringLiteral("PRE-FILL"), true);
        name->setReadOnly(true);
    }
    if (FrameWnd) {
        // With 2360 ticked and 2362 not ticked, the attention panel is shown and this page's
        // review mark cleared.
        if (FieldChecked(2360) && FieldNotChecked(2362)) {
            FrameWnd->AttnBoxPanel->show();
            ClearReviewMark(kFundScreen);
        }
        FrameWnd->ActionPanel->show();
    }
    RegisterAnswer([this](QObject *sender) { NextPressed(sender); });
    RegisterLeaveCheck([this] { LeaveCheck(); });

    // Loads the object kept in field 2400. Any std::exception leaves it null. A null object or one
    // without ManagedFundDistribution hides the download columns and skips the review handling
    // below.
    std::shared_ptr<const TRemotable> download;
    try {
        download = LoadITRDataObjectFromField(2400);
    } catch (const std::exception &) {
        download.reset();
    }
    if (!download || !download->Has(QStringLiteral("ManagedFundDistribution"))) {
        ShowDownloadColumns(false);
        return;
    }
    // Screen readers hear each total box's caption followed by its amount formatted with "#.##",
    // and the holders box followed by field 738's text.
    if (VisionImpairedMode) {
        auto *holders = Find<QWidget>(QStringLiteral("NumAccounts"));
        holders->setAccessibleName(QStringLiteral("Number of account holders ") + GetFieldText(738));
        for (const TFundLabel &l : kFundLabels)
            Find<QWidget>(QLatin1String(l.value) + QStringLiteral("Total"))
                ->setAccessibleName(QString::fromUtf8(l.totalCaption) + QLatin1Char(' ') +
                                    FormatFloatPattern(GetFieldVal(l.total, false), QStringLiteral("#.##")));
    }
    // Named for its meaning: true when field 725 is empty. The download columns show only when 725
    // holds a value.
    const bool entered = FieldIsEmpty(725);
    ShowDownloadColumns(!entered);
    if (!entered) {
        // For a downloaded fund, the lookup flag of this fund's key is cleared. When no download
        // awaits review any more, the mark is cleared, 2363 is ticked and the review label hidden.
        ClearLookupRequiresSave(kFundScreen + QLatin1Char('|') + GetFieldText(725));
        if (AllDownloadedReviewed()) {
            ClearReviewMark(kFundScreen);
            SetFieldChecked(2363);
            ShowReviewLabel(false);
            update();
        }
    }
}

// Read before the base handler runs. On the first show only the base handler runs; every later
// show also calls FormShow here.
void TQManagedFunds02::showEvent(QShowEvent *event)
{
    const bool again = shownOnce_;
    TShownScreen::showEvent(event);
    shownOnce_ = true;
    if (again)
        FormShow();
}

// Only key presses are filtered; everything else goes to the base class.
bool TQManagedFunds02::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return TShownScreen::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // The name box refuses typing only when the source is "PRE-FILL" in field 740 or in the box.
    // Tab and Backtab still move focus; any other key shows the message, paints the box's base in
    // the highlight colour and is swallowed. Otherwise every key passes.
    if (watched->objectName() == QLatin1String("NameOfFundTaxEdit")) {
        if (GetFieldText(740) == QLatin1String("PRE-FILL") || Find<TTaxEdit>(QStringLiteral("DownloadedTaxEdit"))->text() == QLatin1String("PRE-FILL")) {
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return false;
            AppMessageDlg(kPrefilledName, mtCustom, mbOKOnly);
            auto *box = static_cast<QWidget *>(watched);
            QPalette palette = box->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Highlight));
            box->setPalette(palette);
            return true;
        }
        return false;
    }
    // Objects other than the name and the read-only boxes go to the base class.
    if (!readOnlyBoxes_.contains(static_cast<QWidget *>(watched)))
        return TShownScreen::eventFilter(watched, event);
    const int k = key->key();
    // Navigation, Enter, Windows and menu keys, F1–F12, and any key held with Shift, Ctrl or Alt
    // pass through. For example, Ctrl+C in a total box works, while typing "5" shows kReadOnlyBox
    // and is swallowed.
    const bool passes = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Left || k == Qt::Key_Right ||
                        k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Meta || k == Qt::Key_Super_L ||
                        k == Qt::Key_Super_R || k == Qt::Key_Menu || k == Qt::Key_Tab || k == Qt::Key_Backtab ||
                        (k >= Qt::Key_F1 && k <= Qt::Key_F12);
    if (passes || (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    AppShowMessage(kReadOnlyBox);
    return true;
}

// Remembered on focus so that the exit handler can tell whether the name changed.
void TQManagedFunds02::NameOfFundTaxEditEnter() { nameOnEnter_ = Find<TTaxEdit>(QStringLiteral("NameOfFundTaxEdit"))->text(); }

void TQManagedFunds02::NameOfFundTaxEditExit()
{
    const QString name = Find<TTaxEdit>(QStringLiteral("NameOfFundTaxEdit"))->text();
    // Field 710 gets the bare name, or "(PRE-FILL) " plus the name when field 725 holds a value.
    // This is done even when the name is unchanged.
    SetFieldStr(710, FieldIsEmpty(725) ? name : QStringLiteral("(PRE-FILL) ") + name);
    if (name == nameOnEnter_)
        return;
    // The fund's additional-information entry follows the fund's name.
    if (const QStringList *list = GetFieldLst(1563)) {
        QStringList renamed = *list;
        bool changed = false;
        // List field 1563 is read in groups of four, whose first element is a fund name. Every
        // group under the old name takes the new one. For example, with [A, x, y, z, B, …],
        // renaming A to C changes element 0, then element 4 is compared.
        for (qsizetype at = 0; at < renamed.size(); at += 4)
            if (renamed[at] == nameOnEnter_) {
                renamed[at] = name;
                changed = true;
            }
        if (changed)
            SetFieldLst(1563, renamed);
    }
    // Updated so that a second exit without re-entering does not rename again.
    nameOnEnter_ = name;
}

void TQManagedFunds02::NextPressed(QObject *sender)
{
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        return;
    // Reset on each press, so only a cancelled review prompt makes LeaveCheck veto.
    cancelled_ = false;
    if (!AllDownloadedReviewed() &&
        AppMessageDlg(QStringLiteral("Dulo has detected that you have not reviewed all downloaded worksheets. If "
                                     "you\r\nwish to proceed without completing this review now click OK. You will "
                                     "not be able to\r\nlodge until you have reviewed all downloaded worksheets. "
                                     "Otherwise click Cancel."),
                      mtWarning, Btn(mbOK) | Btn(mbCancel)) != mrOk) {
        // Any other page: the leave check refuses, so the screen stays as it is.
        cancelled_ = true;
        MoveTo(304, sender);
        return;
    }
    SetFieldChecked(2369);
    // The boxes go into the fields first, so that the stored fund is the one on the screen.
    FrameWnd->SaveScreenToFields();
    // Stores the open worksheet after the screen was saved to the fields.
    FrameWnd->StoreWorksheet();
    bool income = false;
    bool credits = false;
    // Scans stored funds 1..highest, reading the share of 13U (711) and of 13S (715). A number
    // with no records leaves both at 0.
    if (WorksheetListNotEmpty(kFundWorksheets)) {
        // The walk reads each stored fund in place; the open worksheet stays.
        const TWorksheetWalk walk(kFundWorksheets);
        const TWorksheetList &list = *WorksheetList(kFundWorksheets);
        const int highest = HighestWorksheetNumber(kFundWorksheets);
        for (int number = 1; number <= highest && !credits; ++number) {
            long double u = 0;
            long double s = 0;
            ForEachWorksheetRecord(list, number, [&](const TWorksheetRecord &rec) {
                if (rec.field == 711)
                    u = CellAmount(rec.cell);
                else if (rec.field == 715)
                    s = CellAmount(rec.cell);
            });
            // Neither empty, 0 nor the entered zero.
            income = income || (u != 0 && u != kEnteredZero);
            credits = s > kEnteredZero;
        }
    }
    // Page 303 is chosen first, but 2181 is still set from the income flag before returning.
    if (credits)
        MoveTo(303, sender);
    if (income)
        SetFieldChecked(2181);
    else
        SetFieldUnchecked(2181);
    if (credits)
        return;
    // No stored fund had 13S credits, so the 13S box on screen decides. A name in field 710 with
    // an amount above kEnteredZero goes to 303. Otherwise the page is 304, and the
    // additional-information entry named after this fund is removed.
    const long double current = RoundTo4Decimals(Find<TTaxEdit>(QStringLiteral("Label12STaxEdit"))->NumValue());
    if (!FieldIsEmpty(710) && current > kEnteredZero) {
        MoveTo(303, sender);
    } else {
        MoveTo(304, sender);
        RemoveAdditionalInfoEntry(Find<TTaxEdit>(QStringLiteral("NameOfFundTaxEdit"))->text());
    }
}

void TQManagedFunds02::LeaveCheck()
{
    // Consumes the flag set by NextPressed, so that only the next leave after a cancelled prompt
    // is refused.
    if (cancelled_) {
        cancelled_ = false;
        Veto();
        return;
    }
    // Going back skips all the checks below.
    if (GoingBack())
        return;
    const auto box = [this](int label) {
        return Find<TTaxEdit>(QLatin1String(kFundLabels[label].value) + QStringLiteral("TaxEdit"));
    };
    const auto filled = [&](int label) { return !box(label)->text().trimmed().isEmpty(); };
    const auto v = [&](int label) { return RoundTo4Decimals(box(label)->NumValue()); };
    auto *name = Find<TTaxEdit>(QStringLiteral("NameOfFundTaxEdit"));
    // Field 710 becomes "(source) name", for example "(MANUAL) Alpha Fund".
    SetFieldStr(710, QLatin1Char('(') + Find<TTaxEdit>(QStringLiteral("DownloadedTaxEdit"))->text() +
                         QStringLiteral(") ") + name->text());
    bool any = false;
    // Only the first eleven rows count, so a 20F amount alone needs no fund name.
    for (int label = 0; label < kCheckedLabels; ++label)
        any = any || filled(label);
    if (any && name->text().trimmed().isEmpty()) {
        AppShowMessage(QStringLiteral("You must enter a name for this managed fund"));
        name->setFocus();
        return Veto();
    }
    // 18A and 18H must be both filled or both empty.
    if (filled(Label17A) != filled(Label17H)) {
        AppShowMessage(QStringLiteral("You must fill in both \"Net capital gains\" and \"Total current year capital "
                                      "gains\" if you fill in either of these fields."));
        return Veto();
    }
    // Compared as rounded amounts; for example, 18A of 500 against 18H of 400 is refused.
    if (v(Label17A) > v(Label17H)) {
        AppShowMessage(QStringLiteral(
            "\"Net capital gains\" cannot be greater than \"Total current year capital gains\"."));
        Veto();
    }
    // Shows the message, moves focus to the given row's share box unless focus is −1, and vetoes
    // the move.
    const auto refuse = [&](int focus, const QString &message) {
        AppShowMessage(message);
        if (focus >= 0)
            box(focus)->setFocus();
        Veto();
    };
    // Any of 13Y, 13Q, 13R or 13S needs 13U.
    if ((filled(Label12Y) || filled(Label12Q) || filled(Label12R) || filled(Label12S)) && !filled(Label12U))
        return refuse(Label12U, QStringLiteral("Trust credits or deductions cannot be shown unless trust income is "
                                               "also shown - complete Label 13U - Non primary production income."));
    // For example, 20E of 100 with 20M of 150 is refused, with focus on 20E.
    if (filled(Label19M) && v(Label19E) < v(Label19M))
        return refuse(Label19E, QStringLiteral("Assessable foreign source income cannot be less than the amount of "
                                               "other net foreign source income. Labels 20E and 20M must both be "
                                               "completed. Only the amount shown at 20M is included in your taxable "
                                               "income."));
    // A 20E amount above kEnteredZero needs 20M filled.
    if (v(Label19E) > kEnteredZero && !filled(Label19M))
        return refuse(-1, QStringLiteral("Labels 20E and 20M must both be completed. Only the amount shown at 20M is "
                                         "included in your taxable income."));
    // The flag is set before refusing, so the 13A warning vetoes once per screen object and the
    // next Next press passes this check.
    if (v(Label12A) >= kEnteredZero && !filled(Label12U) && !filled(Label17H) && !foreignCreditWarningShown_) {
        foreignCreditWarningShown_ = true;
        return refuse(-1, QStringLiteral(
                              "Trust credits have been entered at 13A without trust income at 13U or total current "
                              "year capital gains at 18H. Before you can lodge your return, you must complete 13U or "
                              "18H either on this screen or at item 13 - Trusts or item 18 - Capital Gains."));
    }
}

// ---- page 308 --------------------------------------------------------------------

TQManagedFunds08::TQManagedFunds08(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQManagedFunds08"));
    SetCaption(kCaption, 583);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 120},
                           "<T1>Managed funds data was downloaded for you.<.>\n"
                           "Click 'Preview or print' to preview or print the downloaded managed funds data. You can\n"
                           "also reach it later from the download status and the printing screens."),
             decl::Button("btnPreview", {10, 140, 150, 25}, "Preview or print"),
             decl::Button("btnPrintSetup", {170, 140, 150, 25}, "Printer setup"),
             decl::Label("PrinterNameLabel", {10, 172, 600, 17}, QString())});
    // Both buttons act only through the slots below.
    connect(Find<QPushButton>(QStringLiteral("btnPreview")), &QPushButton::clicked, this, [this] { btnPreviewClick(); });
    connect(Find<QPushButton>(QStringLiteral("btnPrintSetup")), &QPushButton::clicked, this,
            [this] { btnPrintSetupClick(); });
}

TQManagedFunds08::~TQManagedFunds08() = default;

void TQManagedFunds08::ShowPrinter(const QString &name)
{
    // An empty name shows "No printer selected".
    Find<QLabel>(QStringLiteral("PrinterNameLabel"))
        ->setText(name.isEmpty() ? QStringLiteral("No printer selected") : name);
}

void TQManagedFunds08::FormShow()
{
    // Focus starts on the preview button, and the system default printer is shown.
    Find<QPushButton>(QStringLiteral("btnPreview"))->setFocus();
    if (FrameWnd)
        FrameWnd->AttnBoxPanel->hide();
    ShowPrinter(QPrinterInfo::defaultPrinterName());
    // The sender is not checked: any answer needs 2363 ticked, which btnPreviewClick ticks. With
    // 2343 ticked, 2369 is ticked, the user goes back to the worksheet page and 2343 is unticked;
    // otherwise the user goes to 1502.
    RegisterAnswer([](QObject *sender) {
        if (FieldNotChecked(2363)) {
            MessageRequest request;
            request.text = QStringLiteral("You must preview or print your data before proceeding.");
            request.caption = QStringLiteral("Dulo 2008");
            PresentMessage(request);
            return;
        }
        if (FieldChecked(2343)) {
            SetFieldChecked(2369);
            MoveTo(302, sender);
            SetFieldUnchecked(2343);
        } else {
            MoveTo(1502, sender);
        }
    });
}

void TQManagedFunds08::btnPreviewClick()
{
    // The Busy guard re-enables the button in its destructor, also when a call below throws.
    auto *button = Find<QPushButton>(QStringLiteral("btnPreview"));
    // A disabled button until the end, also when the run fails.
    struct Busy {
        QPushButton *button;
        explicit Busy(QPushButton *b) : button(b) { button->setEnabled(false); }
        ~Busy() { button->setEnabled(true); }
    } busy(button);
    // Made on the first click and reused by later clicks.
    if (!data_)
        data_ = std::make_unique<TPrintedFormsData>();
    // The steps run in order: build the return data, pick report file 0, hook printing to
    // DuloRvSystemPrint, build the XML, then run. 2363 is ticked and the review mark cleared only
    // if Execute returns normally.
    data_->BuildReturnData();
    data_->SelectReportFile(0);
    data_->OnPrint = [this] { DuloRvSystemPrint(); };
    data_->BuildXMLDocument();
    data_->Execute();
    SetFieldChecked(2363);
    ClearReviewMark(kFundScreen);
}

void TQManagedFunds08::DuloRvSystemPrint()
{
    TReportProject &project = data_->Project();
    project.SelectReport(QStringLiteral("TManagedFundsPrefill"));
    // If the selected report produced output, the fallback pages are not built.
    data_->RunSelectedReport();
    if (!data_->Output().isEmpty())
        return;
    // Until the report is laid out, the downloaded funds go on plain pages.
    QList<TReportPage> pages;
    // One page per stored fund whose field 725 holds a value. Each page has the name, the holders,
    // then the share and total of all twelve rows: 26 lines in all.
    if (TWorksheetList *list = WorksheetList(kFundWorksheets)) {
        const TWorksheetWalk walk(kFundWorksheets);
        const int highest = HighestWorksheetNumber(kFundWorksheets);
        for (int number = 1; number <= highest; ++number) {
            QMap<int, QString> values;
            ForEachWorksheetRecord(*list, number, [&](const TWorksheetRecord &rec) {
                values.insert(rec.field, CellDisplayText(rec.cell));
            });
            if (values.value(725).isEmpty())
                continue;
            TReportPage page;
            page.title = QStringLiteral("Managed funds – downloaded data");
            page.texts.append({QStringLiteral("Name of fund"), values.value(739)});
            page.texts.append({QStringLiteral("Number of account holders"), values.value(738)});
            for (const TFundLabel &l : kFundLabels) {
                const QString caption = QLatin1String(l.label) + QLatin1Char(' ') + QString::fromUtf8(l.caption);
                page.texts.append({caption + QStringLiteral(" – your share"), values.value(l.share)});
                page.texts.append({caption + QStringLiteral(" – fund total"), values.value(l.total)});
            }
            pages.append(page);
        }
    }
    if (pages.isEmpty())
        return;
    // The installed preview shows the pages (taken out and put back).
    const TReportPreviewer preview = SetReportPreviewer(nullptr);
    SetReportPreviewer(preview);
    // Nothing is shown when no previewer is installed or when no fund qualified.
    if (preview)
        preview(pages);
}

void TQManagedFunds08::btnPrintSetupClick()
{
    // With no printers, only a message appears and no dialog. An accepted dialog shows the chosen
    // printer's name on the page.
    QPrinter printer;
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        AppMessageDlg(QStringLiteral("No printers defined"), mtInformation, mbOKOnly);
        return;
    }
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        ShowPrinter(printer.printerName());
}

// ---- page 304 --------------------------------------------------------------------

TQManagedFunds04::TQManagedFunds04(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQManagedFunds04"));
    SetCaption(kCaption, 583);
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 120},
                           "<s1><T1>Do you have another statement from a managed fund to include in your\n"
                           "<s1><T1><@IncomeYear> return?<.>\n"
                           "<s1>Answer Yes to enter further details or to amend your previous entries, or No when\n"
                           "<s1>this section is complete.")});
}

void TQManagedFunds04::FormShow()
{
    // The attention panel is hidden, and help context 583 is set again each time the page is
    // shown.
    if (FrameWnd)
        FrameWnd->AttnBoxPanel->hide();
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(1);
    HelpContext = 583;
    // Yes ticks 2369 and returns to the worksheet page; any other answer goes to 1502.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            SetFieldChecked(2369);
            MoveTo(302, sender);
            return;
        }
        MoveTo(1502, sender);
    });
}

}  // namespace dulo
