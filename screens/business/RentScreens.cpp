#include "screens/business/RentScreens.h"

#include "framework/SharedUIRoutines.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "program/FrameWnd.h"
#include "screens/business/BusinessItemScreens.h"
#include "screens/business/DeclineInValueScreens.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QContextMenuEvent>
#include <QResizeEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace dulo {

namespace {

const QString kCaption = QStringLiteral("21 – Income – Rent");
constexpr int kNextSection = 2501;
// Twenty worksheet types, each the depreciation worksheets of one property; DepreciationClick
// hands out the first whose list is empty.
constexpr int kFirstDepreciationType = 180, kLastDepreciationType = 199;

// Refresh locks these boxes together, since the first address line names the property's review
// key.
const char *const kAddressBoxes[] = {"edtAddr1", "edtAddr2", "edtSuburb", "edtState", "edtPCode"};
// The expense labels D to V, fields 720 to 738.
const char *const kExpenseBoxes[] = {"edtD", "edtE", "edtF", "edtG", "edtH", "edtI", "edtJ", "edtK", "edtL", "edtM",
                                     "edtN", "edtO", "edtP", "edtQ", "edtR", "edtS", "edtT", "edtU", "edtV"};
const char *const kExpenseCaptions[] = {
    "(D) Advertising for tenants", "(E) Body corporate fees", "(F) Borrowing expenses", "(G) Cleaning",
    "(H) Council rates", "(I) Capital allowances/depreciation on plant", "(J) Gardening/lawn mowing", "(K) Insurance",
    "(L) Interest on loans", "(M) Land tax", "(N) Legal fees", "(O) Pest control", "(P) Prop. agent fees/com.",
    "(Q) Repairs, maintenance", "(R) Capital works deductions", "(S) Stationery/phone/postage", "(T) Travel expenses",
    "(U) Water charges", "(V) Sundry rental expenses"};

const QString kManualEntries = QStringLiteral(
    "As you have manually entered data into (I) Capital allowances/depreciation on plant or (R) Capital\rworks "
    "deductions, you cannot complete the depreciation worksheet. Manual entries must continue to be \rmade for all "
    "your depreciating assets. If you wish to use depreciation worksheets for your depreciating \rassets, you will "
    "need to delete any existing data manually entered at (I) or (R).");
const QString kWorksheetsUsed = QStringLiteral(
    "As a depreciation worksheet has been completed for (I) Capital allowances/depreciation on plant\rand/or (R) "
    "Capital works deductions, you cannot manually enter data or edit existing data at this field.\rWorksheets must "
    "continue to be used for all depreciating assets. If you wish to manually enter data\rfor all your depreciating "
    "assets you will need to delete any existing depreciation worksheets.");

// The schedule's lines down to the net rent, as wide as the page less its
// scroll bar.
const QSize kSchedulePanelSize(608, 800);

// True only for the frame's Yes button, so No and any other sender take the other branch.
bool YesPressed(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnYes; }

// Matches values that round to 11 ten-thousandths, the 0.0011 this file writes as the mark of a
// zero that was entered.
bool IsEnteredZero(long double v) { return ToTenThousandths(v) == 11; }
// Counts an entered zero as 0 in sums; any other value passes unchanged.
long double Amount(long double v) { return IsEnteredZero(v) ? 0 : v; }

}  // namespace

// ---- pages 2401 and 2402 ----------------------------------------------------------

TQ16_01::TQ16_01(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ16_01"));
    SetCaption(kCaption, 134);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 300},
                           "<T1>Did you earn rental income or was your property available for rent?<.>\n"
                           "\n"
                           "Show here only rental properties in Australia.\n"
                           "<X10>- Items in the low-value pool are claimed at item D6.\n"
                           "<X10>- Rental income from a property outside Australia belongs at item 20.\n"
                           "<X10>- Selling a rental property may mean a capital gain or loss at item 18.")});
}

void TQ16_01::FormShow()
{
    // No clears the rent fields 195 to 199, 755 and 931 to 950 once the user confirms. The review
    // mark goes only when that clear is confirmed, but the totals of type 4 and of types 180 to
    // 199 are rerun either way.
    RegisterAnswer([](QObject *sender) {
        if (YesPressed(sender)) {
            MoveTo(2402, sender);
            return;
        }
        QList<int> fields = {195, 196, 197, 198, 199, 755};
        for (int f = 931; f <= 950; ++f)
            fields << f;
        if (ConfirmClearFieldList(fields.constData(), int(fields.size()), true))
            ClearReviewMark(QStringLiteral("TQ16_01"));
        WorksheetTotals(4);
        for (int type = kFirstDepreciationType; type <= kLastDepreciationType; ++type)
            WorksheetTotals(type);
        MoveTo(kNextSection, sender);
    });
}

TQ16_01a::TQ16_01a(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ16_01a"));
    SetCaption(kCaption, 134);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 610, 320},
        "<T1>Rental income<.>\n"
        "Rental income is the rent and other rental-related income you received or were entitled to.\n"
        "\n"
        "If the property was rented for only part of the year, or only part of it was rented, claim\n"
        "only the expenses for that period or that part.\n"
        "\n"
        "If you own the property with others, show only your share of the income and expenses.\n"
        "\n"
        "Complete one rental property schedule for each property you owned or part-owned.")});
}

void TQ16_01a::FormShow()
{
    RegisterAnswer([](QObject *sender) { MoveTo(2403, sender); });
}

// ---- page 2403 --------------------------------------------------------------------

TQ16_02::TQ16_02(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ16_02"));
    SetCaption(kCaption, 224);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    AddVisionImpairedNotice(this, {10, 0, 600, 17});
    constexpr int L = 10, V = 330, W = 100;
    Declare({
        decl::TextLbl("TitleLbl", {L, 18, 590, 20}, "<T1>Rental property schedule"),
        decl::Label("lblAddr", {L, 44, 300, 17}, "Address of property"),
        decl::Edit("edtAddr1", {V, 42, 270, 21}, 710).Max(38),
        decl::Edit("edtAddr2", {V, 66, 270, 21}, 711).Max(38),
        decl::Label("lblSuburb", {L, 92, 300, 17}, "Suburb"),
        decl::Edit("edtSuburb", {V, 90, 200, 21}, 712).Max(27).Chars("A..Z,a..z, ,-,',&,/,(,)"),
        decl::Label("lblState", {L, 116, 150, 17}, "State"),
        decl::Edit("edtState", {V, 114, 50, 21}, 713).Max(3),
        decl::Label("lblPCode", {400, 116, 70, 17}, "Postcode"),
        decl::Edit("edtPCode", {480, 114, 50, 21}, 714, ntPCode).Max(4),
        decl::Label("lblAcquired", {L, 140, 300, 17}, "Date property first earned rental income"),
        decl::Edit("edtAcquired", {V, 138, W, 21}, 715, ntDate).Chars("0..9,/").Hint("dd/mm/yyyy"),
        decl::Label("lblWeeks", {L, 164, 300, 17}, "Weeks rented"),
        decl::Edit("edtWeeks", {V, 162, 40, 21}, 716, ntNumeric).Max(2).Chars("0..9").Range(0, 52),
        decl::Label("lblGross", {L, 188, 300, 17}, "(A) Rental income"),
        decl::Edit("edtGross", {V, 186, W, 21}, 717, ntCurrency).Max(8),
        decl::Label("lblOtherIncome", {L, 212, 300, 17}, "(B) Rental related income"),
        decl::Edit("edtOtherIncome", {V, 210, W, 21}, 718, ntCurrency).Max(8),
        decl::Label("lblProfit", {L, 236, 300, 17}, "(B) Profit on sale of assets"),
        decl::Edit("edtProfit", {V, 234, W, 21}, 742, ntCurrency).Max(8),
        decl::Label("lblAB", {L, 260, 300, 17}, "(C) Gross rent (A+B)"),
        decl::Edit("edtAB", {V, 258, W, 21}, 719, ntCurrency).Max(9),
    });
    for (int i = 0; i < 19; ++i) {
        const int top = 290 + 24 * i;
        // Each label is named after its box without the "edt" prefix, so "edtD" gets "lblD". The
        // rows start at top 290 and step 24, so V sits at 722 and takes field 720 + 18 = 738.
        Declare({decl::Label(QStringLiteral("lbl") + QLatin1String(kExpenseBoxes[i]).mid(3), {L, top + 2, 300, 17},
                             QString::fromUtf8(kExpenseCaptions[i])),
                 decl::Edit(QLatin1String(kExpenseBoxes[i]), {V, top, W, 21}, 720 + i, ntCurrency).Max(8)});
    }
    // The button's top, 306 + 24 * 5 = 426, puts it beside label I, whose row starts at 410.
    Declare({
        decl::Label("lblW", {L, 748, 300, 17}, "(W) Total expenses"),
        decl::Edit("edtW", {V, 746, W, 21}, 739, ntCurrency).Max(9),
        decl::Label("lblNetRent", {L, 772, 300, 17}, "Your net rental income is"),
        decl::Edit("edtNetRent", {V, 770, W, 21}, 740, ntCurrency).Max(9),
        decl::Button("DepreciationBtn", {440, 306 + 24 * 5, 160, 25}, "&Depreciation worksheet"),
    });
    // The schedule is taller than the page: it scrolls in a box that
    // leaves the review notice at the page's foot uncovered.
    ScrollBox = PutPageInScrollBox(this, ReviewLabel(), kSchedulePanelSize, QStringLiteral("SchedulePanel"));
    // These four boxes only show what Totals works out.
    for (const char *name : {"edtProfit", "edtAB", "edtW", "edtNetRent"})
        Box(name)->setReadOnly(true);
    InstallStateCodeKeys(Box("edtState"));
    DepreciationBtn = Find<QPushButton>(QStringLiteral("DepreciationBtn"));
    connect(DepreciationBtn, &QPushButton::clicked, this, [this] { DepreciationClick(); });

    // The address is watched too, because Totals enables the depreciation button by whether the
    // first address line is empty.
    for (const char *name : {"edtAddr1", "edtGross", "edtOtherIncome", "edtAcquired", "edtWeeks"})
        connect(Box(name), &QLineEdit::textChanged, this, [this] { Totals(); });
    for (const char *name : kExpenseBoxes)
        connect(Box(name), &QLineEdit::textChanged, this, [this] { Totals(); });
    // Both boxes always get the same read-only state from ApplyReadOnlyIR. While they are
    // read-only, any key brings the warning and is swallowed by clearing it.
    for (const char *name : {"edtI", "edtR"})
        events::OnKeyPress(Box(name), [this](QChar &key) {
            if (!Box("edtI")->isReadOnly() && !Box("edtR")->isReadOnly())
                return;
            AppMessageDlg(kWorksheetsUsed, mtWarning, mbOKOnly);
            key = QChar();
        });
    events::OnEnter(Box("edtI"), [this] { ApplyReadOnlyIR(); });
    Box("edtI")->installEventFilter(this);

    if (!FrameWnd)
        return;
    if (FrameWnd->ReopenRental) {
        // The property comes back from its depreciation worksheets: their
        // totals go to I, R and the profit on sale. The totals walk the
        // asset worksheets, so they run before the property is reopened.
        const int type = FrameWnd->CallerWorksheetType;
        const bool rentalType = type >= kFirstDepreciationType && type <= kLastDepreciationType;
        if (rentalType)
            WorksheetTotals(type);
        // RememberedWorksheetNo was set by DepreciationClick just before it left, so this reopens
        // the property the worksheets came from.
        FrameWnd->OpenWorksheet(4, FrameWnd->RememberedWorksheetNo);
        if (rentalType) {
            SetFieldVal(725, GetFieldVal(2173, false));
            SetFieldVal(734, GetFieldVal(2174, false));
            SetFieldVal(742, GetFieldVal(927, false));
            if (!WorksheetListEmpty(type)) {
                SetFieldChecked(741);
                SetFieldVal(744, type);
            } else {
                SetFieldUnchecked(741);
                ClearField(744);
            }
        }
    } else {
        // A normal visit opens the list of rental property worksheets, type 4.
        FrameWnd->OpenWorksheetList(4);
    }
    if (FrameWnd->MainButtons.showInfoButton)
        FrameWnd->MainButtons.showInfoButton(true);
}

TTaxEdit *TQ16_02::Box(const char *name) const { return Find<TTaxEdit>(QLatin1String(name)); }

bool TQ16_02::NewWorksheetSelected() const
{
    // No frame, no pick list or an empty one counts as a new worksheet, and so does the list's
    // last row.
    if (!FrameWnd || !FrameWnd->lstPickList || FrameWnd->lstPickList->count() == 0)
        return true;
    return FrameWnd->lstPickList->currentRow() == FrameWnd->lstPickList->count() - 1;
}

void TQ16_02::FormShow() {}

// Runs on every show: the first and each one after the frame loaded another
// property from its pick list.
void TQ16_02::showEvent(QShowEvent *event)
{
    TShownScreen::showEvent(event);
    Refresh();
}

void TQ16_02::Refresh()
{
    const QString address = Box("edtAddr1")->text().trimmed();
    // No address means no key, so there is nothing to look up or lock.
    PropertyDepreciationReviewKey =
        address.isEmpty() ? QString() : QStringLiteral("Q20|2403|") + address + QStringLiteral("|depr");
    const bool imported = !address.isEmpty() && LookupRequiresSave(PropertyDepreciationReviewKey);
    // The property's own review mark is cleared unless imported depreciation still waits for
    // review under its "|depr" key.
    if (!address.isEmpty() && !imported)
        ClearReviewMark(QStringLiteral("Q20|2403|") + address);
    // While imported depreciation awaits review the address, which names
    // the review key, cannot change.
    for (const char *name : kAddressBoxes) {
        TTaxEdit *box = Box(name);
        box->setEnabled(!imported);
        box->setReadOnly(imported);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, imported ? palette().color(QPalette::Window) : QColor(Qt::white));
        box->setPalette(p);
    }
    // A new worksheet has no property to hang depreciation worksheets on yet.
    DepreciationBtn->setEnabled(!NewWorksheetSelected());
    // Each property starts at the top of the schedule.
    ScrollBox->verticalScrollBar()->setValue(0);
    if (FrameWnd)
        FrameWnd->ActionPanel->show();
    // The answer is registered on each show, so Next acts on the page as it is now shown.
    RegisterAnswer([this](QObject *sender) { NextPressed(sender); });
    if (FrameWnd && FrameWnd->ReopenRental) {
        // Cleared here, so that only the first show after a return totals again and puts the focus
        // on I.
        FrameWnd->ReopenRental = false;
        Totals();
        Box("edtI")->setFocus();
    }
    ApplyReadOnlyIR();
}

void TQ16_02::ApplyReadOnlyIR()
{
    const bool worksheets = FieldChecked(741);
    Box("edtI")->setReadOnly(worksheets);
    Box("edtR")->setReadOnly(worksheets);
}

void TQ16_02::Totals()
{
    // Totals also overrides the enabling set in Refresh, going by the address alone.
    DepreciationBtn->setEnabled(!Box("edtAddr1")->text().trimmed().isEmpty());
    const long double a = Amount(Box("edtGross")->NumValue());
    const long double b = Amount(Box("edtOtherIncome")->NumValue());
    const long double profit = Amount(Box("edtProfit")->NumValue());
    // For example, A 1,000, B 200 and no profit give C 1,200, and field 743 gets 200. Expenses of
    // 300 give W 300 and a net of 900.
    const long double c = a + b + profit;
    SetFieldVal(743, b + profit);
    SetFieldVal(719, c);
    Box("edtAB")->SetNumValue(c);
    long double w = 0;
    for (const char *name : kExpenseBoxes)
        w += Amount(Box(name)->NumValue());
    SetFieldVal(739, w);
    Box("edtW")->SetNumValue(w);
    const long double net = c - w;
    SetFieldVal(740, net);
    // When there is gross rent but the net rounds to zero, the box gets the entered-zero mark,
    // while field 740 keeps the true 0.
    Box("edtNetRent")->SetNumValue(c > 0 && ToTenThousandths(net) == 0 ? 0.0011L : net);
}

void TQ16_02::DepreciationClick()
{
    // Refreshes the lock first, so the test below sees field 741's current state.
    ApplyReadOnlyIR();
    TTaxEdit *i = Box("edtI");
    TTaxEdit *r = Box("edtR");
    if ((!i->isReadOnly() && Amount(i->NumValue()) > 0) || (!r->isReadOnly() && Amount(r->NumValue()) > 0)) {
        ShowInformation(kManualEntries);
        return;
    }
    int type = 0;
    // A stored type above the entered-zero mark means the property already has worksheets.
    // Otherwise the first empty list among the 20 types is taken.
    if (GetFieldVal(744, false) > 0.0011L)
        type = ClampedInteger<int>(GetFieldVal(744, false));
    for (int t = kFirstDepreciationType; !type && t <= kLastDepreciationType; ++t)
        if (WorksheetListEmpty(t))
            type = t;
    if (!type) {
        MessageDlg(QStringLiteral("A maximum of 20 separate depreciation worksheets may be used."), mtWarning,
                   mbOKOnly, 0);
        return;
    }
    if (!FrameWnd)
        return;
    // Read back by the constructor's return branch to reopen this property.
    FrameWnd->RememberedWorksheetNo = FrameWnd->CurrentWorksheetNo();
    MoveToAssetWorksheets(type, DepreciationBtn);
}

void TQ16_02::NextPressed(QObject *sender)
{
    PropertyDepreciationReviewKey.clear();
    TTaxEdit *gross = Box("edtGross");
    const bool addressed = !Box("edtAddr1")->text().trimmed().isEmpty();
    // An address with nothing in A stores an entered zero in A. Without an address, an entered
    // zero goes back to a real 0.
    if (addressed && gross->NumValue() == 0)
        gross->SetNumValue(0.0011L);
    else if (!addressed && IsEnteredZero(gross->NumValue()))
        gross->SetNumValue(0);
    MoveTo(2407, sender);
}

bool TQ16_02::eventFilter(QObject *watched, QEvent *event)
{
    // Only an existing property's schedule swaps the context menu for the worksheets; returning
    // true keeps the menu from opening.
    if (event->type() == QEvent::ContextMenu && watched == Box("edtI") && !NewWorksheetSelected()) {
        DepreciationClick();
        return true;
    }
    return TShownScreen::eventFilter(watched, event);
}

// ---- page 2407 --------------------------------------------------------------------

TQ16_03::TQ16_03(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ16_03"));
    SetCaption(kCaption, 229);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 100},
                           "<T1>Do you have another rental property?<.>\n"
                           "\n"
                           "Complete a separate schedule for each property you owned or part-owned.")});
}

void TQ16_03::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        // Cleared so the next schedule opened from here is not handled as a return from
        // depreciation worksheets.
        if (FrameWnd)
            FrameWnd->ReopenRental = false;
        MoveTo(YesPressed(sender) ? 2403 : kNextSection, sender);
    });
}

}  // namespace dulo
