/*
 * Runs the low-value pool pages: the project pool question, the D6 question, the pool worksheet
 * and its summary, used both inside the business item (section 17) and at D6. Recompute sends each
 * grid row through CalcLowValueAsset and writes the column totals to fields 713 to 719 and 2472 to
 * 2474. CalcLowValuePool then fills 720 to 727. The worksheet's yes/no answer (fields 726 and 725)
 * decides where the decline goes: to 1376, which the summary's Apportion splits into PP and NPP
 * fields, or to 1334 and 1387. Finishing returns to LowValuePoolReturnPage, or to the start of the
 * next section when none is set.
 */
#include "screens/business/LowValuePoolScreens.h"

#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "screens/business/DepreciationSummaryScreens.h"
#include "store/AgeAndUtility.h"
#include "store/CommonUtilsUnit.h"
#include "store/DepreciationSchedule.h"
#include "store/DuloFields.h"
#include "store/LowValuePool.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace dulo {

namespace {

const QString kD6Caption = QStringLiteral("D6 – Deductions – Low-value pool deduction");

// The worksheet and summary change title, help context, review key and the yes/no rules depending
// on this test.
bool InBusinessItem() { return InterviewPosition.section == 17; }

// Splits the page into section and index the same way ReturnFromDepreciation does, and posts the
// show message only when the sender is not the Next button.
void GoTo(int page, QObject *sender)
{
    InterviewPosition = {page / 100, page % 100};
    CurrentPage = page;
    if (FrameWnd && sender != FrameWnd->BtnNext)
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

// For example, while in section 41 this gives 4201.
int NextSectionStart() { return (InterviewPosition.section + 1) * 100 + 1; }

// One descriptor per grid column, in the order Recompute reads them: description, opening value,
// low-cost asset cost, second element cost, use percentage, the two reduced values, termination
// value and reduced termination value.
const QStringList kAssetColumns = {
    QStringLiteral("Description of asset|0|0|26|0|F|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Opening\radjustable\rvalue|2|1|5|0|F|F|0|F|0|999||-1|0|F|F|F|"),
    QStringLiteral("Cost of\rlow-cost\rasset|2|1|5|0|F|F|0|F|0|999||-1|0|F|F|F|"),
    QStringLiteral("Second\relement\rcost|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
    QStringLiteral("Taxable\ruse\r(%)|2|1|6|0|F|F|2|F|0|100||-1|0|T|F|F|"),
    QStringLiteral("Reduced\rOAV of\rLVA|2|1|8|0|T|F|0|F||||-1|0|F|F|F|"),
    QStringLiteral("Reduced\rcost of\rLCA|2|1|8|0|T|F|0|F||||-1|0|F|F|F|"),
    QStringLiteral("Termination\rvalue|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
    QStringLiteral("Reduced\rtermination\rvalue|2|1|8|0|T|F|0|F||||-1|0|F|F|F|"),
};

// Commas are removed before parsing, so "1,250" reads as 1250. Unreadable or empty text gives 0
// with ok false, which Recompute uses to default an empty use cell to 100.
long double CellValue(const QString &text, bool *ok = nullptr)
{
    bool read = false;
    const long double v = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&read);
    if (ok)
        *ok = read;
    return read ? v : 0;
}

// An empty optional gives blank text; otherwise the value is printed with no decimals, for example
// 1234.6 as "1235".
QString Whole(const std::optional<long double> &v)
{
    return v ? QString::number(double(*v), 'f', 0) : QString();
}

}  // namespace

// A return page of zero or less means none was stored; the D6 question's Yes answer stores 0, so
// the D6 path ends at the next section's start.
void ReturnFromLowValuePool(QObject *sender)
{
    const int page = FrameWnd ? FrameWnd->LowValuePoolReturnPage : 0;
    GoTo(page >= 1 ? page : NextSectionStart(), sender);
}

// ---- project pool question --------------------------------------------------------------

TQUCA_01::TQUCA_01(QWidget *parent) : TBusinessScreen(parent, "TQUCA_01", true)
{
    HelpContext = 1134;
    ShowDeleteButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 80},
                           "<s1><T1>Did your business have capital expenditure directly connected with a primary "
                           "production project?\n"
                           "<s2><T1>Did your business have capital expenditure directly connected with a non-primary "
                           "production project?")});
}

void TQUCA_01::FormShow()
{
    // Page 1739 asks the NPP question and every other page asks the PP one. Each has its own
    // review key.
    const bool npp = InterviewPosition.pageIndex() == 1739;
    const QString key = npp ? QStringLiteral("TQUCA_01.NPP") : QStringLiteral("TQUCA_01.PP");
    if (NeedsReview(key))
        ShowReviewLabel(true);
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(npp ? 2 : 1);
    RegisterAnswer([npp, key](QObject *sender) {
        const int page = InterviewPosition.pageIndex();
        // Yes moves to the following page. No clears the review mark and offers to clear the
        // worksheet list field of kind 605 (NPP) or 602 (PP). It then reruns that kind's totals
        // and returns to DepreciationReturnPage or the next section's start.
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            GoTo(page + 1, sender);
            return;
        }
        ClearReviewMark(key);
        const int kind = npp ? 605 : 602;
        ConfirmClearFields({kWorksheetListBase + kind}, true);
        WorksheetTotals(kind);
        const int back = FrameWnd ? FrameWnd->DepreciationReturnPage : 0;
        GoTo(back > 0 ? back : NextSectionStart(), sender);
    });
}

// ---- D6 question ------------------------------------------------------------------------

TQLPD_01::TQLPD_01(QWidget *parent) : TBusinessScreen(parent, "TQLPD_01", true)
{
    setWindowTitle(kD6Caption);
    HelpContext = 738;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 80},
                           "<T1>Did you allocate assets used for a taxable purpose to a low-value pool in the income "
                           "year or in a previous year?")});
    // Reads the business-only answer from worksheet 5. With neither 726 nor 725 checked,
    // businessOnly_ keeps its prior value.
    if (WorksheetListNotEmpty(5)) {
        LoadWorksheet(5, 1);
        if (FieldChecked(726))
            businessOnly_ = true;
        else if (FieldChecked(725))
            businessOnly_ = false;
        SaveWorksheet(5, 1);
    }
}

void TQLPD_01::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            // Clearing the return page makes the pool's worksheet end at the start of the next
            // section.
            answeredYes_ = true;
            if (FrameWnd)
                FrameWnd->LowValuePoolReturnPage = 0;
            GoTo(4102, sender);
            return;
        }
        answeredYes_ = false;
        // Answering No with an existing worksheet that is not business-only offers deletion. Only
        // confirming clears the review mark and the pool's fields, and page 4201 follows either
        // way.
        if (WorksheetListNotEmpty(5) && !businessOnly_ &&
            PresentMessage({QStringLiteral("A low-value pool worksheet exists.\r\n\r\nDeleting this worksheet may "
                                           "impact on item 15 – Business income.\r\n\r\nAre you sure you want to "
                                           "delete it? \r\n\r\nIf you click 'Yes', all low-value pool data will be "
                                           "lost."),
                            QStringLiteral("Warning"), BoxStyle::YesNo, BoxIcon::Warning, mrNo}) == mrYes) {
            ClearReviewMark(QStringLiteral("TQLPD_01"));
            for (int f : {1387, 1376, 1377, 1378, 1334, 756, 1388, 1389})
                ClearField(f);
        }
        GoTo(4201, sender);
    });
    // Moving forward after Yes is blocked when the pool is business-only, because that worksheet
    // is reached only from the business item. Focus goes to No.
    RegisterLeaveCheck([this] {
        if (GoingBack() || !(businessOnly_ && answeredYes_))
            return;
        MessageDlg(QStringLiteral("You have previously advised that your low-value pool contains only assets used\r"
                                  "in business and not for any other income-producing purpose.\r\n\r\nThe low-value "
                                  "pool worksheet can only be accessed from within item 15 – Business income.\r\n\r\n"
                                  "You must click 'No' at this screen in order to proceed with the Dulo interview\r"
                                  "or to activate the Dulo Navigator."),
                   mtError, mbOKOnly, 0);
        if (FrameWnd)
            FrameWnd->BtnNo->setFocus();
        Veto();
    });
}

// ---- worksheet ---------------------------------------------------------------------------

TQLPD_02::TQLPD_02(QWidget *parent) : TBusinessScreen(parent, "TQLPD_02", false)
{
    ShowPrevButton = false;
    if (!InBusinessItem())
        setWindowTitle(kD6Caption);
    // Help context 573 is used inside the business item and 738 at D6.
    HelpContext = InBusinessItem() ? 573 : 738;
    Declare({
        decl::TextLbl("TextLbl1", {10, 3, 610, 20}, "<T1>Low-value pool worksheet"),
        decl::Label("lblBalance", {10, 262, 400, 17}, "Closing pool balance from the previous income year"),
        decl::Edit("edtBalance", {420, 260, 100, 21}, 712, ntCurrency).Max(8),
        decl::Label("lblBusinessOnly", {10, 290, 470, 34},
                    "Does the pool contain only assets used in business and not for any other income-producing "
                    "purpose?"),
        decl::Check("cbYes", {490, 292, 50, 17}, "Yes", 726),
        decl::Check("cbNo", {550, 292, 50, 17}, "No", 725),
        decl::TextLbl("NoticeLbl", {10, 330, 610, 60},
                      "<s1>Enter each asset allocated to the pool with its values and taxable use.\n"
                      "<s2>The asset's description.\n<s3>The opening adjustable value of a low-value asset.\n"
                      "<s4>The cost of a low-cost asset.\n<s5>A second element cost.\n"
                      "<s6>The percentage of taxable use (100 when empty).\n<s7>Worked out.\n<s8>Worked out.\n"
                      "<s9>The termination value of an asset disposed of.\n<s10>Worked out."),
    });
    qobject_cast<QLabel *>(Find<QWidget>(QStringLiteral("lblBusinessOnly")))->setWordWrap(true);
    // Nine columns to match kAssetColumns, with three title lines. Recompute reads rows from 1,
    // and the grid's totals go to field 711 through the tag.
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 28, 610, 225);
    XGrid1->SetColCount(9);
    XGrid1->SetRowCount(10);
    XGrid1->SetTitleLines(3);
    XGrid1->SetDisplay(kAssetColumns);
    XGrid1->KeepCellOnEnter = true;
    SetControlTag(XGrid1, 711);
    // The notice section follows the clicked column. Clicking an amount cell in a row with no
    // description blanks that row's other cells before recomputing.
    XGrid1->OnClick = [this] {
        const int row = XGrid1->Row();
        Find<TTextLbl>(QStringLiteral("NoticeLbl"))->SetCurrentSection(XGrid1->Col() + 1);
        if (XGrid1->Col() >= 1 && row >= 1 && XGrid1->Cells(0, row).trimmed().isEmpty())
            for (int c = 1; c < XGrid1->ColCount(); ++c)
                if (!XGrid1->Cells(c, row).isEmpty())
                    XGrid1->SetCells(c, row, QString());
        Recompute();
    };
    XGrid1->OnExitCell = [this](int, int, int &, int &, bool &) { Recompute(); };
    for (const char *name : {"cbYes", "cbNo"}) {
        auto *box = Find<QAbstractButton>(QLatin1String(name));
        connect(box, &QAbstractButton::clicked, this, [this, box] { YesNoClicked(box); });
    }
    events::OnExit(Find<TTaxEdit>(QStringLiteral("edtBalance")), [this] { Recompute(); });
    // Opens worksheet 5, entry 1, so the tagged controls work on the pool worksheet.
    if (FrameWnd)
        FrameWnd->OpenWorksheet(5, 1);
}

QString TQLPD_02::ReviewKey() const
{
    return InBusinessItem() ? QStringLiteral("TQLPD_01.Q14") : QStringLiteral("TQLPD_01.D6");
}

void TQLPD_02::FormShow()
{
    if (FrameWnd)
        FrameWnd->AddToHistory = false;
    if (NeedsReview(ReviewKey()))
        ShowReviewLabel(true);
    auto *yes = Find<QAbstractButton>(QStringLiteral("cbYes"));
    auto *no = Find<QAbstractButton>(QStringLiteral("cbNo"));
    // At D6 with neither box checked, No is forced and both boxes are locked, because D6 cannot
    // make the pool business-only.
    if (!InBusinessItem() && !yes->isChecked() && !no->isChecked()) {
        no->setChecked(true);
        yes->setEnabled(false);
        no->setEnabled(false);
    }
    Find<TTextLbl>(QStringLiteral("NoticeLbl"))->SetCurrentSection(1);
    Recompute();
    RegisterAnswer([this](QObject *sender) { Next(sender); });
    RegisterLeaveCheck([this] { LeaveCheck(); });
}

// Outside the business item, Yes is refused and unchecked, with the explanation shown once per
// screen. Checking one box unchecks the other. Inside the business item, 2467 is checked for No
// and unchecked for Yes; with neither checked it is left alone.
void TQLPD_02::YesNoClicked(QAbstractButton *box)
{
    auto *yes = Find<QAbstractButton>(QStringLiteral("cbYes"));
    auto *no = Find<QAbstractButton>(QStringLiteral("cbNo"));
    if (box == yes && !InBusinessItem()) {
        yes->setChecked(false);
        if (!yesRefusalShown_) {
            yesRefusalShown_ = true;
            ShowInformation(QStringLiteral("You can only change the status of the low-value pool to business if the "
                                           "worksheet is accessed from item 15 – Business Income."));
        }
        return;
    }
    if (box->isChecked())
        (box == yes ? no : yes)->setChecked(false);
    if (InBusinessItem()) {
        if (yes->isChecked())
            SetFieldUnchecked(2467);
        else if (no->isChecked())
            SetFieldChecked(2467);
    }
    Recompute();
}

// Rows without a description are skipped. An unreadable or empty use cell means 100 percent.
void TQLPD_02::Recompute()
{
    long double totals[9] = {};
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        if (XGrid1->Cells(0, row).trimmed().isEmpty())
            continue;
        TLowValueAsset a;
        a.openingValue = CellValue(XGrid1->Cells(1, row));
        a.lowCostAsset = CellValue(XGrid1->Cells(2, row));
        a.secondElement = CellValue(XGrid1->Cells(3, row));
        bool ok = false;
        const long double use = CellValue(XGrid1->Cells(4, row), &ok);
        a.usePercent = ok ? use : 100;
        a.termination = CellValue(XGrid1->Cells(7, row));
        const TLowValueAssetResult r = CalcLowValueAsset(a);
        // Writes only cells whose text would change.
        const auto put = [&](int col, const QString &text) {
            if (XGrid1->Cells(col, row) != text)
                XGrid1->SetCells(col, row, text);
        };
        put(8, Whole(r.reducedTermination));
        // Reduced termination is written for every described row. The reduced opening and cost
        // columns are written only when one of the three amounts is positive.
        if (a.openingValue > 0 || a.lowCostAsset > 0 || a.secondElement > 0) {
            put(5, Whole(r.reducedOpening));
            put(6, Whole(r.reducedCost));
        }
    }
    // Column totals come from the grid, so rows skipped above still count. Columns 0 and 4 are not
    // totalled and stay 0.
    for (int col : {1, 2, 3, 5, 6, 7, 8})
        totals[col] = XGrid1->ColumnTotal(col);
    // In the row being edited only one of the three amounts may be used.
    const int row = XGrid1->Row();
    int used = 0;
    for (int col = 1; col <= 3 && !used; ++col)
        if (row >= 1 && !XGrid1->Cells(col, row).trimmed().isEmpty())
            used = col;
    for (int col = 1; col <= 3; ++col) {
        const bool lock = used && col != used;
        XGrid1->SetColumnLocked(col, lock);
        if (lock && !XGrid1->Cells(col, row).isEmpty())
            XGrid1->SetCells(col, row, QString());
    }
    // Pairs of field and column: 713 gets column 1, 714 column 5, 715 column 2, 716 column 3, 717
    // column 6, 718 column 7 and 719 column 8.
    const int fields[][2] = {{713, 1}, {714, 5}, {715, 2}, {716, 3}, {717, 6}, {718, 7}, {719, 8}};
    for (const auto &f : fields)
        SetFieldVal(f[0], totals[f[1]]);
    // Copies of the reduced totals that the summary page shows as A, E and H.
    SetFieldVal(2472, totals[5]);
    SetFieldVal(2473, totals[6]);
    SetFieldVal(2474, totals[8]);

    // Saves the screen first so the balance box's field 712 is current before the pool calculation
    // reads it.
    if (FrameWnd)
        FrameWnd->SaveScreenToFields();
    const TLowValuePoolResult p = CalcLowValuePool(GetFieldVal(712, true), GetFieldVal(714, true),
                                                   GetFieldVal(717, true), GetFieldVal(719, true));
    SetFieldVal(720, p.reducedValues);
    SetFieldVal(721, p.declineLowValue);
    SetFieldVal(722, p.declineLowCost);
    SetFieldVal(723, p.decline);
    SetFieldVal(724, p.closing);
    SetFieldVal(727, p.assessable);
    // No sends the decline to 1334 and the assessable amount, rounded to cents, to 1387, and
    // clears the business fields. Yes puts the decline in 1376 for apportioning and clears 1334
    // and 1387. With neither box checked, none of these fields change.
    if (Find<QAbstractButton>(QStringLiteral("cbNo"))->isChecked()) {
        SetFieldVal(1334, p.decline);
        SetFieldVal(1387, RoundEven(p.assessable * 100) / 100);
        for (int f : {1376, 1377, 1378, 1388, 1389})
            ClearField(f);
    } else if (Find<QAbstractButton>(QStringLiteral("cbYes"))->isChecked()) {
        SetFieldVal(1376, p.decline);
        ClearField(1334);
        ClearField(1387);
    }
}

void TQLPD_02::LeaveCheck()
{
    bool any = false;
    // The worksheet's description field 710 is set only when one of fields 720 to 724 rounds to a
    // non-zero value.
    for (int f = 720; f <= 724; ++f)
        any = any || RoundEven(GetFieldVal(f, false)) != 0;
    if (any)
        SetFieldStr(710, QStringLiteral("Low-value Pool Worksheet"));
    else
        ClearField(710);
    // Checks run only when moving forward with a positive decline. The previous closing balance
    // must be typed, even as '0', and the yes/no question must be answered.
    if (GoingBack() || !(GetFieldVal(723, false) > 0))
        return;
    auto *balance = Find<TTaxEdit>(QStringLiteral("edtBalance"));
    if (balance->text().trimmed().isEmpty()) {
        ShowInformation(QStringLiteral("You must enter the closing pool balance from the previous income year. Enter "
                                       "'0' if there was no closing balance."));
        balance->setFocus();
        return Veto();
    }
    auto *yes = Find<QAbstractButton>(QStringLiteral("cbYes"));
    if (!yes->isChecked() && !Find<QAbstractButton>(QStringLiteral("cbNo"))->isChecked()) {
        ShowInformation(QStringLiteral("Answer yes or no."));
        yes->setFocus();
        Veto();
    }
}

// Both Next paths clear the review mark and recompute first.
void TQLPD_02::Next(QObject *sender)
{
    ClearReviewMark(ReviewKey());
    Recompute();
    // Only the first grid row's description and the balance box decide whether the pool is empty.
    if (XGrid1->Cells(0, 1).trimmed().isEmpty() &&
        Find<TTaxEdit>(QStringLiteral("edtBalance"))->text().trimmed().isEmpty()) {
        for (int f : {1345, 370, 1346, 371})
            SetFieldVal(f, 0);
        for (int f : {1376, 1377, 1378, 1334, 1388, 1389})
            ClearField(f);
        ReconcileDepreciationTotals();
        // An empty pool leaves nothing behind: its worksheet goes.
        if (FrameWnd) {
            // The worksheet is deleted, every tagged child is untagged, and then the worksheet is
            // closed.
            FrameWnd->DeleteWorksheet(1);
            for (QObject *child : findChildren<QObject *>())
                if (ControlTag(child))
                    SetControlTag(child, 0);
            FrameWnd->CloseWorksheet();
        }
        ReturnFromLowValuePool(sender);
        return;
    }
    // With 2467 checked (No inside the business item), the listed totals and fields are zeroed
    // before moving to the summary.
    if (FieldChecked(2467))
        for (int f : {1345, 370, 1346, 371, 713, 714, 715, 716, 717, 718, 719})
            SetFieldVal(f, 0);
    GoTo(InterviewPosition.pageIndex() + 1, sender);
}

// ---- summary -----------------------------------------------------------------------------

TQLPD_03::TQLPD_03(QWidget *parent) : TBusinessScreen(parent, "TQLPD_03", false)
{
    ShowPrevButton = false;
    if (!InBusinessItem())
        setWindowTitle(kD6Caption);
    HelpContext = InBusinessItem() ? 573 : 738;
    Declare({
        decl::TextLbl("TextLbl1", {10, 3, 610, 250},
                      "<T1>Low-value pool summary<.>\n"
                      "<X0>(L) Closing pool balance from previous income year<X480><V712>\n"
                      "<X0>(A) Reduced opening adjustable value of low-value assets<X480><V2472>\n"
                      "<X0>(C) Total reduced cost of low-value assets (L + A)<X480><V720>\n"
                      "<X0>(D) Decline in value of low-value assets (C x 37.5%)<X480><V721>\n"
                      "<X0>(E) Reduced cost of low-cost assets<X480><V2473>\n"
                      "<X0>(F) Decline in value of low-cost assets (E x 18.75%)<X480><V722>\n"
                      "<X0>(G) Total decline in value deduction (F + D)<X480><V723>\n"
                      "<X0>(H) Sum of reduced termination values<X480><V2474>\n"
                      "<X0>(P) Closing balance of the pool (C + E - G - H)<X480><V724>\n"
                      "<X0>Assessable adjustment on disposal of the pool -(C + E - G - H)<X480><V727>\n"
                      "<s1><X0>Amount to be apportioned: $<V1376>\n<s2><X0>The deduction is claimed at D6."),
        decl::Label("lblPP", {10, 272, 60, 17}, "PP %"),
        decl::Edit("edtPP", {70, 270, 80, 21}, 728, ntPercentage).Max(8).Dec(3).Chars("0..9,."),
        decl::Label("lblNPP", {170, 272, 60, 17}, "NPP %"),
        decl::Edit("edtNPP", {230, 270, 80, 21}, 729, ntPercentage).Max(8).Dec(3).Chars("0..9,."),
        decl::Button("btnReturn", {10, 310, 200, 25}, "Return to worksheet"),
    });
    // A zero value in an empty field shows blank; anything else shows as a whole number.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        text = GetFieldVal(tag, true) == 0 && FieldIsEmpty(tag) ? QString()
                                                                : QString::number(double(GetFieldVal(tag, true)), 'f', 0);
    };
    // Goes back one page to the worksheet.
    connect(Find<QPushButton>(QStringLiteral("btnReturn")), &QPushButton::clicked, this,
            [this] { GoTo(InterviewPosition.pageIndex() - 1, this); });
    for (const char *name : {"edtPP", "edtNPP"})
        events::OnExit(Find<TTaxEdit>(QLatin1String(name)), [this] { Apportion(); });
    if (FrameWnd)
        FrameWnd->OpenWorksheet(5, 1);
}

void TQLPD_03::FormShow()
{
    if (FrameWnd)
        FrameWnd->AddToHistory = false;
    // Field 726 (Yes) selects the apportioning text and shows the PP and NPP boxes. Otherwise the
    // D6 text is shown and both percentages are set to 0.
    const bool business = FieldChecked(726);
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(business ? 1 : 2);
    for (const char *name : {"edtPP", "edtNPP", "lblPP", "lblNPP"})
        Find<QWidget>(QLatin1String(name))->setVisible(business);
    if (!business)
        for (const char *name : {"edtPP", "edtNPP"})
            Find<TTaxEdit>(QLatin1String(name))->SetNumValue(0);
    Apportion();
    RegisterCheckedNext(
        0,
        [this] {
            // Boxes holding kEnteredZero become 0 before the total check.
            for (const char *name : {"edtPP", "edtNPP"})
                if (Find<TTaxEdit>(QLatin1String(name))->NumValue() == kEnteredZero)
                    Find<TTaxEdit>(QLatin1String(name))->SetNumValue(0);
            const auto pct = [this](const char *name) {
                return QString(Find<TTaxEdit>(QLatin1String(name))->text()).remove(QLatin1Char('%')).toDouble();
            };
            // For a business-only pool, the two percentages must total exactly 100. For example,
            // 60 and 40 pass; 60 and 39.5 stop Next with focus on PP.
            if (FieldChecked(726) && pct("edtPP") + pct("edtNPP") != 100) {
                MessageDlg(QStringLiteral("Total apportioned (PP % + NPP %) must equal 100 %."), mtError, mbOKOnly, 0);
                Find<TTaxEdit>(QStringLiteral("edtPP"))->setFocus();
                Veto();
            }
        },
        [this] {
            Apportion();
            ReconcileDepreciationTotals();
        });
    // Next returns to the page that opened the pool.
    const TAnswerHandler registered = AnswerHandler;
    RegisterAnswer([registered](QObject *sender) {
        const int page = FrameWnd ? FrameWnd->LowValuePoolReturnPage : 0;
        const int target = page >= 1 ? page : NextSectionStart();
        registered(sender);
        GoTo(target, sender);
    });
}

// Splits the decline (1376) and the assessable amount (727) by the typed percentages. The PP
// shares go to 1377 and 1388. The NPP fields 1378 and 1389 are set when ApportionPoolAmount gives
// an NPP share and cleared otherwise.
void TQLPD_03::Apportion()
{
    const auto pct = [this](const char *name) {
        return QString(Find<TTaxEdit>(QLatin1String(name))->text()).remove(QLatin1Char('%')).toDouble();
    };
    const TPoolApportionment d = ApportionPoolAmount(GetFieldVal(1376, false), pct("edtPP"), pct("edtNPP"));
    const TPoolApportionment a = ApportionPoolAmount(GetFieldVal(727, false), pct("edtPP"), pct("edtNPP"));
    SetFieldVal(1377, d.pp);
    if (d.npp)
        SetFieldVal(1378, *d.npp);
    else
        ClearField(1378);
    SetFieldVal(1388, a.pp);
    if (a.npp)
        SetFieldVal(1389, *a.npp);
    else
        ClearField(1389);
}

}  // namespace dulo
