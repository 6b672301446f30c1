/*
 * Builds three pages: the depreciation summary (page 1745), the reconciliation with the accounts
 * (page 1720) and the small business entity page (page 1744). On the summary, each method's PP and
 * NPP deduction rows are either typed in or filled by worksheets. Next on the summary saves the
 * boxes to fields and writes the tax amounts into text fields 2372 to 2377. It then sets flags
 * 2448 and 2379 and SmallBusinessPoolFlag, and moves on to 1744, to 1720 or back through
 * ReturnFromDepreciation. Fields 2371 (reconciliation page built) and 2378 (reconciliation reset
 * pending) carry state between the summary and the reconciliation page.
 */
#include "screens/business/DepreciationSummaryScreens.h"

#include "framework/Colorbtn.h"
#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "store/AgeAndUtility.h"
#include "store/CommonUtilsUnit.h"
#include "store/DepreciationSchedule.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/Rounding.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QLabel>
#include <QPushButton>

namespace dulo {

namespace {

// The summary's worksheet buttons show one of these two texts while typed amounts are present;
// only the general small business pool's colour button uses the second.
const QString kManualFigures = QStringLiteral(
    "Manual figures have been entered; unable to process depreciation worksheet.\r\nDelete manual input.");
const QString kManualFiguresGeneralPool = QStringLiteral(
    "Manual figures have been entered, unable to process Depreciation worksheet\rPlease delete manual input.");
// Shown when a digit, backspace or delete is typed into a summary box made read-only by worksheet
// mode.
const QString kWorksheetExists = QStringLiteral(
    "A worksheet exists for this field.\r\rYou cannot edit this field directly. To enable direct editing of this "
    "field, click the worksheet button and delete all associated worksheets.");

// One summary row: the key that builds its controls' object names, its caption, and the PP and NPP
// field numbers its two boxes are tagged with.
struct TSummaryRow {
    const char *key;
    const char *caption;
    int pp, npp;
};
// The first six rows are the small business pool rows.
const TSummaryRow kRows[] = {
    {"ImmDed", "Small business immediate write-off: deductible decline in value", 1379, 1380},
    {"ImmAss", "Small business immediate write-off: assessable amount", 1454, 1455},
    {"GenDed", "General small business pool: deductible decline in value", 1381, 1382},
    {"GenAss", "General small business pool: assessable amount", 1456, 1457},
    {"LngDed", "Long-life small business pool: deductible decline in value", 1383, 1384},
    {"LngAss", "Long-life small business pool: assessable amount", 1458, 1459},
    {"LvpDed", "Low-value pool: deductible decline in value", 1377, 1378},
    {"LvpAss", "Low-value pool: assessable amount", 1388, 1389},
    {"DivDed", "General depreciation: deductible decline in value", 1363, 1364},
    {"DivProfit", "General depreciation: profit on disposal", 952, 953},
    {"DivLoss", "General depreciation: loss on disposal", 1365, 1366},
};
// Boxes(true) takes the rows before this index and Boxes(false) takes the rest.
constexpr int kPoolRows = 6;

// Only an exact "0" or blank text counts as unused. For example, " 0 " is unused after trimming,
// while "0.00" counts as used.
bool Used(const TTaxEdit *box)
{
    const QString t = box->text().trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

// The field's value passed through Trunc and ClampedInteger<long long>, as decimal text.
QString WholeText(int field) { return QString::number(ClampedInteger<long long>(Trunc(GetFieldVal(field, true)))); }

// Fills the summary-details text fields that the reconciliation page shows. Each sum truncates
// both fields before adding and clamps the total; for example, 2372 receives fields 1377 plus
// 1363. Fields 2376 and 2377 each copy a single field.
void StoreTaxAmounts()
{
    const auto sum = [](int a, int b) {
        return QString::number(ClampedInteger<long long>(Trunc(GetFieldVal(a, true)) + Trunc(GetFieldVal(b, true))));
    };
    SetFieldStr(2372, sum(1377, 1363));
    SetFieldStr(2373, sum(1378, 1364));
    SetFieldStr(2374, sum(952, 1388));
    SetFieldStr(2375, sum(953, 1389));
    SetFieldStr(2376, WholeText(1365));
    SetFieldStr(2377, WholeText(1366));
}

// Zeroes the six accounts fields that the reconciliation boxes are tagged with. It checks 2378 so
// that the next showing of page 1720 empties those boxes and refills them from the summary.
void ResetReconciliation()
{
    for (int f : {336, 337, 1359, 1360, 1361, 1362})
        SetFieldVal(f, 0);
    SetFieldChecked(2378);
}

void SetFlag(int field, bool yes)
{
    if (yes)
        SetFieldChecked(field);
    else
        SetFieldUnchecked(field);
}

}  // namespace

// Falls back to 1708 when no positive return page was stored, and writes 1708 back so later
// returns agree. The show message is posted only when the call did not come from the frame's Next
// button.
void ReturnFromDepreciation(QObject *sender)
{
    int page = FrameWnd ? FrameWnd->DepreciationReturnPage : 0;
    if (page <= 0) {
        page = 1708;
        if (FrameWnd)
            FrameWnd->DepreciationReturnPage = 1708;
    }
    // Page numbers hold the section in the hundreds; for example, 1708 becomes section 17, index
    // 8.
    InterviewPosition = {page / 100, page % 100};
    CurrentPage = page;
    if (FrameWnd && sender != FrameWnd->BtnNext)
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

// ---- page 1745 ------------------------------------------------------------------------

TQDpr_Sum03::TQDpr_Sum03(QWidget *parent) : TBusinessScreen(parent, "TQDpr_Sum03", false)
{
    HelpContext = 1145;
    ShowPrevButton = false;
    // The header's X tags line the PP and NPP captions up over the two box columns.
    Declare({decl::TextLbl("TextLbl1", {10, 3, 610, 20}, "<T1>Depreciation summary<.><X370>PP<X450>NPP")});
    int top = 28;
    // The five methods in summary order, each with its colour button's key and caption, its plain
    // button's text for normal and vision-impaired modes, and the worksheet page both buttons
    // open.
    const struct {
        const char *key, *caption, *plain, *plainVision;
        int page;
    } methods[] = {
        {"Immediate", "Use\r\nWorksheet", "Small business immediate write-off worksheet",
         "Click here to use the small business immediate write-off worksheet or press tab to enter values directly",
         1746},
        {"GeneralPool", "Use\r\nWorksheet", "General small business pool worksheet",
         "Click here to use the General small business pool worksheet or press tab to enter values directly", 1747},
        {"LongLife", "Use\r\nWorksheet", "Long-life small business pool worksheet",
         "Click here to use the Long life small business pool worksheet or press tab to enter values directly", 1748},
        {"LowValue", "Use\r\nWorksheet", "Low-value pool worksheet",
         "Click here to use the Low-value pool worksheet or press tab to enter values directly", 1749},
        {"General", "Use General depreciation method Worksheet", "General depreciation worksheet",
         "Click here to use the General depreciation worksheet or press tab to enter values directly", 1751},
    };
    // row runs through kRows across the blocks: methods 0 to 3 take two rows each and the General
    // method takes three, so 4 × 2 + 3 uses all 11 rows.
    int row = 0;
    for (int m = 0; m < 5; ++m) {
        const int rows = m == 4 ? 3 : 2;
        // Remembered so that the colour button can span the block's rows: 24 × rows − 3 pixels
        // high, for example 45 for two rows.
        const int blockTop = top;
        for (int i = 0; i < rows; ++i, ++row) {
            const TSummaryRow &r = kRows[row];
            auto *label = new QLabel(QLatin1String(r.caption), this);
            label->setObjectName(QStringLiteral("lbl") + QLatin1String(r.key));
            label->setGeometry(10, top + 2, 330, 17);
            QFont small = label->font();
            small.setPointSize(8);
            label->setFont(small);
            int left = 345;
            // Each row gets a PP box at x 345 and an NPP box 88 pixels to its right, each bound to
            // its field through the control tag.
            for (const auto &[prefix, field] : {std::pair{"edtPP", r.pp}, std::pair{"edtNPP", r.npp}}) {
                auto *box = new TTaxEdit(this);
                box->setObjectName(QLatin1String(prefix) + QLatin1String(r.key));
                box->SetNumericType(ntCurrency);
                box->SetMaxLength(8);
                box->SetValidChars(QStringLiteral("0..9"));
                box->setGeometry(left, top, 80, 21);
                SetControlTag(box, field);
                // Any change to a box recomputes manualFigures_, so the worksheet buttons refuse
                // as soon as a figure is typed.
                connect(box, &QLineEdit::textChanged, this, [this] { ApplyReadOnlyState(); });
                // In a read-only box, digits, backspace (8) and delete (127) are swallowed and the
                // worksheet-exists error is shown. Other keys pass through.
                events::OnKeyPress(box, [this, box](QChar &c) {
                    if (box->isReadOnly() && (c.isDigit() || c == QChar(8) || c == QChar(127))) {
                        c = QChar();
                        MessageDlg(kWorksheetExists, mtError, mbOKOnly, 0);
                    }
                });
                left += 88;
            }
            top += 24;
        }
        auto *colour = new TColorButton(this);
        colour->setObjectName(QStringLiteral("cbtn") + QLatin1String(methods[m].key));
        colour->setText(QLatin1String(methods[m].caption));
        colour->SetColor(ColorFromValue(33023));
        QPalette p = colour->palette();
        p.setColor(QPalette::ButtonText, Qt::white);
        colour->setPalette(p);
        colour->setGeometry(525, blockTop, 90, 24 * rows - 3);
        // Vision-impaired mode uses the longer instruction text and a 600-pixel button instead of
        // 300.
        auto *plain = new QPushButton(QLatin1String(VisionImpairedMode ? methods[m].plainVision : methods[m].plain), this);
        plain->setObjectName(QStringLiteral("btn") + QLatin1String(methods[m].key));
        plain->setGeometry(10, top, VisionImpairedMode ? 600 : 300, 22);
        const int page = methods[m].page;
        // Only the general small business pool's colour button selects the second manual-figures
        // text.
        const bool generalPool = m == 1;
        connect(colour, &QAbstractButton::clicked, this,
                [this, page, colour, generalPool] { WorksheetButton(page, colour, generalPool); });
        // The plain button passes no colour button, so there is no pressed state to release and
        // the first message text is used.
        connect(plain, &QPushButton::clicked, this, [this, page] { WorksheetButton(page, nullptr, false); });
        top += 30;
    }

    // Worksheet mode: the amounts come from worksheets that exist now.
    if (WorksheetListNotEmpty(5)) {
        LoadWorksheet(5, 1);
        worksheetMode_ = FieldChecked(726);
        SaveWorksheet(5, 1);
    }
    LoadWorksheet(17, 1);
    // While worksheet 17 is loaded, its field 710 is set and data in 744 to 746 turns worksheet
    // mode on.
    SetFieldStr(710, QStringLiteral("Business - Simplified Tax System"));
    worksheetMode_ = worksheetMode_ || FieldHasData(744) || FieldHasData(745) || FieldHasData(746);
    SaveWorksheet(17, 1);
    worksheetMode_ = worksheetMode_ || WorksheetListNotEmpty(12);
    // The six general depreciation fields are zeroed before WorksheetTotals(12) refills them from
    // the worksheets. manualFigures_ is cleared so the worksheet buttons stay usable.
    if (worksheetMode_) {
        for (int f : {952, 953, 1363, 1364, 1365, 1366})
            SetFieldVal(f, 0);
        WorksheetTotals(12);
        manualFigures_ = false;
    }
}

// Returns the boxes of the first six rows (12 boxes) when pools is true, or of the remaining five
// rows (10 boxes) when false, with PP before NPP in each row.
QList<TTaxEdit *> TQDpr_Sum03::Boxes(bool pools) const
{
    QList<TTaxEdit *> out;
    for (int i = 0; i < int(std::size(kRows)); ++i)
        if ((i < kPoolRows) == pools)
            for (const char *prefix : {"edtPP", "edtNPP"})
                out << Find<TTaxEdit>(QLatin1String(prefix) + QLatin1String(kRows[i].key));
    return out;
}

void TQDpr_Sum03::FormShow()
{
    if (FrameWnd) {
        // The decline-in-value screens work on the type in CallerWorksheetType, so worksheets
        // opened from here act on type 12.
        FrameWnd->CallerWorksheetType = 12;
        FrameWnd->BtnCancel->hide();
        FrameWnd->BtnPrev->hide();
        FrameWnd->AddToHistory = false;
    }
    ApplyReadOnlyState();
    RegisterAnswer([this](QObject *sender) { Next(sender); });
}

// In worksheet mode all 22 boxes become read-only and darkened, and manualFigures_ is left as it
// is. Otherwise any non-blank box, even "0", counts as a manual figure.
void TQDpr_Sum03::ApplyReadOnlyState()
{
    const QList<TTaxEdit *> all = Boxes(true) + Boxes(false);
    if (worksheetMode_) {
        for (TTaxEdit *box : all) {
            box->setReadOnly(true);
            box->SetColor(palette().color(QPalette::Disabled, QPalette::Base).darker(110));
        }
        return;
    }
    manualFigures_ = false;
    for (TTaxEdit *box : all)
        manualFigures_ = manualFigures_ || !box->text().trimmed().isEmpty();
}

// Refuses while manual figures exist and releases the pressed colour button. Page 1749 stores the
// current page index as the low-value pool's return page so that pool returns here; page 1751 sets
// type 12 for the decline-in-value worksheet.
void TQDpr_Sum03::WorksheetButton(int page, TColorButton *pressed, bool generalPoolColour)
{
    if (manualFigures_) {
        ShowInformation(generalPoolColour ? kManualFiguresGeneralPool : kManualFigures);
        if (pressed)
            pressed->SetDown(false);
        return;
    }
    if (page == 1749 && FrameWnd)
        FrameWnd->LowValuePoolReturnPage = InterviewPosition.pageIndex();
    if (page == 1751 && FrameWnd)
        FrameWnd->CallerWorksheetType = 12;
    MoveTo(page, this);
}

// Saves the screen to fields before reconciling, so the classification below reads the current
// boxes. Used pool rows take precedence over other rows.
void TQDpr_Sum03::Next(QObject *sender)
{
    if (FrameWnd)
        FrameWnd->SaveScreenToFields();
    ReconcileDepreciationTotals();
    BuildCapitalAllowancesSchedule();
    bool pools = false, others = false;
    for (TTaxEdit *box : Boxes(true))
        pools = pools || Used(box);
    for (TTaxEdit *box : Boxes(false))
        others = others || Used(box);
    // 2371 is checked once the reconciliation page has been built; 2378 means a reset is already
    // pending.
    const bool shown = FieldChecked(2371), reset = FieldChecked(2378);
    if (pools) {
        bool onlyPools = true;
        // Flag 2448 is set only when the low-value pool and general depreciation deduction boxes
        // are all unused; the other non-pool rows are not looked at.
        for (const char *key : {"LvpDed", "DivDed"})
            for (const char *prefix : {"edtPP", "edtNPP"})
                onlyPools = onlyPools && !Used(Find<TTaxEdit>(QLatin1String(prefix) + QLatin1String(key)));
        SetFlag(2448, onlyPools);
        SetFlag(2379, true);
        SmallBusinessPoolFlag = true;
        bool goOn = true;
        // If the reconciliation was never shown, the tax amounts are stored. If it was shown and
        // no reset is pending, the user must confirm the reset. If a reset is already pending,
        // neither happens.
        if (!shown) {
            StoreTaxAmounts();
        } else if (!reset) {
            goOn = ConfirmWarning(
                QStringLiteral("You have previously reviewed the summary to reconcile your\r\naccounting and tax "
                               "depreciation and you have now entered\r\namounts using the small business pools or "
                               "small business\r\nimmediate write-off method.\r\nIf you continue Dulo will delete "
                               "the reconciliation\r\ninformation. Do you want to continue?"),
                QStringLiteral("Warning"));
            if (goOn)
                ResetReconciliation();
        }
        // Reconciles again because the reset may have zeroed the accounts fields. A declined
        // warning leaves the user on this page.
        if (goOn) {
            ReconcileDepreciationTotals();
            MoveTo(1744, sender);
        }
    } else if (others) {
        StoreTaxAmounts();
        SetFlag(2378, false);
        SetFlag(2379, false);
        SmallBusinessPoolFlag = false;
        MoveTo(1720, sender);
    } else {
        SetFlag(2379, false);
        SmallBusinessPoolFlag = false;
        bool goOn = !shown || reset;
        if (!goOn) {
            goOn = ConfirmWarning(
                QStringLiteral("You have previously reviewed the summary to reconcile your\r\naccounting and tax "
                               "depreciation. If you continue Dulo will\r\ndelete the reconciliation information. Do "
                               "you want to continue?"),
                QStringLiteral("Warning"));
            if (goOn)
                ResetReconciliation();
        }
        if (goOn)
            ReturnFromDepreciation(sender);
    }
    // Runs in every branch, including a declined warning.
    RecalculateReturn();
}

// ---- page 1720 ------------------------------------------------------------------------

namespace {
// summary is the text field that StoreTaxAmounts fills; accounts is the field the typed
// reconciliation box is bound to.
struct TReconciledPair {
    const char *key;
    int summary;   // the tax amount's text field
    int accounts;
    const char *name;
};
const TReconciledPair kPairs[] = {
    {"PPDepn", 2372, 336, "PP Depreciation"},
    {"NPPDepn", 2373, 337, "NPP Depreciation"},
    {"PPProfit", 2374, 1359, "PP Profit on disposal of depreciating assets"},
    {"NPPProfit", 2375, 1360, "NPP Profit on disposal of depreciating assets"},
    {"PPLoss", 2376, 1361, "PP Loss on disposal of depreciating assets"},
    {"NPPLoss", 2377, 1362, "NPP Loss on disposal of depreciating assets"},
};
}  // namespace

TQDprReconciledSum::TQDprReconciledSum(QWidget *parent) : TBusinessScreen(parent, "TQDprReconciledSum", false)
{
    HelpContext = 1120;
    Declare({
        decl::TextLbl("TextLbl1", {10, 3, 610, 47},
                      "<T1>Reconciliation of depreciation<.>\n"
                      "<X260>Summary details<X450>Reconciliation details as\n"
                      "<X450>shown in your accounts"),
    });
    int top = 50;
    for (const TReconciledPair &p : kPairs) {
        auto *label = new QLabel(QLatin1String(p.name), this);
        label->setObjectName(QStringLiteral("lbl") + QLatin1String(p.key));
        label->setGeometry(10, top + 2, 240, 34);
        label->setWordWrap(true);
        // The summary box has no field tag; FormShow copies its text from the pair's summary
        // field.
        auto *summary = new TTaxEdit(this);
        summary->setObjectName(QStringLiteral("edtSum") + QLatin1String(p.key));
        summary->setGeometry(260, top, 100, 21);
        summary->setEnabled(false);
        auto *accounts = new TTaxEdit(this);
        accounts->setObjectName(QStringLiteral("edtRec") + QLatin1String(p.key));
        accounts->SetNumericType(ntCurrency);
        accounts->SetMaxLength(8);
        accounts->setGeometry(450, top, 100, 21);
        SetControlTag(accounts, p.accounts);
        top += 40;
    }
    // Building this page marks the reconciliation as shown, which makes later summary changes ask
    // before resetting it.
    SetFieldChecked(2371);
}

void TQDprReconciledSum::FormShow()
{
    const bool reset = FieldChecked(2378);
    for (const TReconciledPair &p : kPairs) {
        auto *summary = Find<TTaxEdit>(QStringLiteral("edtSum") + QLatin1String(p.key));
        auto *accounts = Find<TTaxEdit>(QStringLiteral("edtRec") + QLatin1String(p.key));
        // A stored "0" is shown as blank, so zero summary amounts do not demand an accounts entry.
        const QString text = GetFieldText(p.summary).trimmed();
        summary->setText(text == QLatin1String("0") ? QString() : text);
        // A pending reset discards typed accounts amounts. Any empty accounts box then defaults to
        // the summary amount.
        if (reset)
            accounts->setText(QString());
        if (accounts->text().trimmed().isEmpty())
            accounts->setText(summary->text());
    }
    // Unchecked after use so the reset empties the boxes only once.
    if (reset)
        SetFieldUnchecked(2378);
    // The first pair with a summary amount but a blank accounts box stops Next with a message and
    // a recalculation. Typing "0" counts as an entry.
    RegisterAnswer([this](QObject *sender) {
        for (const TReconciledPair &p : kPairs) {
            const QString name = QLatin1String(p.name);
            if (!Find<TTaxEdit>(QStringLiteral("edtSum") + QLatin1String(p.key))->text().trimmed().isEmpty() &&
                Find<TTaxEdit>(QStringLiteral("edtRec") + QLatin1String(p.key))->text().trimmed().isEmpty()) {
                AppMessageDlg(QStringLiteral("Amounts are present in the Summary details for ") + name +
                                  QStringLiteral("\r\nbut no amounts have been entered in the Reconciliation details "
                                                 "for ") +
                                  name + QStringLiteral("\r\nas shown in your accounts. If it is zero, enter '0'."),
                              mtCustom, mbOKOnly);
                RecalculateReturn();
                return;
            }
        }
        ReturnFromDepreciation(sender);
        RecalculateReturn();
    });
}

// ---- page 1744 ------------------------------------------------------------------------

TQBus_01::TQBus_01(QWidget *parent) : TBusinessScreen(parent, "TQBus_01", false)
{
    HelpContext = 1144;
    ShowDeleteButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 3, 610, 60},
                      "<T1>Small business entity<.>\n"
                      "You have claimed <V338> under the small business depreciation rules. It is shown at item P10 "
                      "of the return."),
        decl::Label("lblLowCost", {10, 82, 400, 17}, "Low-cost assets (less than $1,000)"),
        decl::Edit("edtLowCost", {420, 80, 100, 21}, 1342, ntCurrency).Max(8),
        decl::Label("lblGeneralPool", {10, 108, 400, 17}, "General small business pool"),
        decl::Edit("edtGeneralPool", {420, 106, 100, 21}, 1343, ntCurrency).Max(8),
        decl::Label("lblLongLifePool", {10, 134, 400, 17}, "Long-life small business pool"),
        decl::Edit("edtLongLifePool", {420, 132, 100, 21}, 1344, ntCurrency).Max(8),
    });
    // The tag in <V338> is replaced with field 338's value formatted as currency.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        text = FormatCurrency(GetFieldVal(tag, true));
    };
    // The three amounts are for display only.
    for (const char *name : {"edtLowCost", "edtGeneralPool", "edtLongLifePool"})
        Find<TTaxEdit>(QLatin1String(name))->setEnabled(false);
}

void TQBus_01::FormShow()
{
    RegisterAnswer([](QObject *sender) { ReturnFromDepreciation(sender); });
}

}  // namespace dulo
