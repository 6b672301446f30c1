/*
 * Runs the other work-related expenses pages. A yes/no question either opens the expenses table,
 * or clears its fields and skips to the next section. The table page adds a decline-in-value
 * amount to the table's column total and shows the result. A final page displays the stored total.
 * The decline-in-value box is either typed into or filled from the asset worksheets, which the
 * table reaches by setting the frame's caller worksheet type before moving to the worksheet page.
 * On leaving the table, field 591 gets the raw sum and field 88 gets the dollar-rounded sum of
 * fields 590 and 591, which the last page shows.
 */
#include "screens/deductions/OtherWorkExpensesScreens.h"

#include "framework/SharedUIRoutines.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QMouseEvent>
#include <QPushButton>

namespace dulo {

namespace {

const QString kCaption = QStringLiteral("D5 – Deductions – Other work-related expenses");
constexpr int kNextSection = 4101;
// Worksheet type given to the frame, also used as an offset from kWorksheetListBase to reach the
// asset worksheet list field.
constexpr int kWorkAssetWorksheets = 10;
constexpr int kAssetWorksheetPage = 4003;

// A right mouse click on a control runs the handler.
class TRightClick : public QObject {
public:
    // Parented to the control, so it is deleted together with it.
    TRightClick(QObject *control, std::function<void()> handler) : QObject(control), handler_(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            handler_();
            // Returning true consumes the right press so the control never handles it; every other
            // event passes through.
            return true;
        }
        return false;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

// ---- page 4001 -----------------------------------------------------------------------

TQ25_03::TQ25_03(QWidget *parent)
    : TOccupationQuestion(parent, "TQ25_03", kCaption, 55,
                          QStringLiteral("Did you have any other expenses relating to your work as an employee?"),
                          4002, kNextSection, {})
{
}

void TQ25_03::FormShow()
{
    ShowOccupationHelp(OccupationLbl);
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(4002, sender);
            return;
        }
        // Answering no offers to clear the table and amount fields; only a confirmed clear also
        // drops the review mark and the asset worksheet list, while the worksheet totals are
        // recomputed either way.
        if (ConfirmClearFields({453, 549, 591, 951}, true)) {
            ClearReviewMark(QStringLiteral("TQ25_03"));
            ClearField(kWorksheetListBase + kWorkAssetWorksheets);
        }
        WorksheetTotals(kWorkAssetWorksheets);
        MoveTo(kNextSection, sender);
    });
}

// ---- page 4002 -----------------------------------------------------------------------

TQ25_04::TQ25_04(QWidget *parent)
    : TDeductionTableScreen(parent, "TQ25_04", kCaption, 55, 453,
                            {DescriptionColumn(), AmountColumn(QStringLiteral("Amount\rclaimed"), 2), SourceColumn()},
                            8, {10, 40, 430, 190},
                            QStringLiteral("<s1>Describe the expense, such as union fees, tools or "
                                           "subscriptions.\n<s2>The amount you are claiming, in dollars and cents."))
{
    // Clears any caller worksheet type left from an earlier worksheet visit.
    if (FrameWnd)
        FrameWnd->CallerWorksheetType = 0;
    WorksheetTotals(kWorkAssetWorksheets);
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 25}, "<T1>Enter your other work-related expenses."),
        decl::Label("Label1", {10, 245, 250, 17}, "Show any decline in value"),
        decl::Edit("edDepreciation", {270, 243, 100, 21}, 951, ntCurrency).Max(8).Chars("0..9"),
        decl::Label("Label2", {10, 275, 350, 17}, "Click this button to access the decline in value worksheet"),
        decl::Button("DepnButton", {370, 270, 120, 25}, "Decline in value"),
        decl::TextLbl("TextLbl5", {10, 310, 430, 40},
                      "Total amount claimed: <V1>\n(includes any decline in value)"),
    });
    edDepreciation = Find<TTaxEdit>(QStringLiteral("edDepreciation"));
    DepnButton = Find<QPushButton>(QStringLiteral("DepnButton"));
    TextLbl5 = Find<TTextLbl>(QStringLiteral("TextLbl5"));
    // The worksheets' amount stands in the box while one holds a value.
    edDepreciation->setReadOnly(WorkAssetsInUse);
    TextLbl5->OnScreenTag = [this](TTextLbl *, int, QString &tag) { tag = FormatCurrency(total_, 0); };
    // loading_ starts true and is cleared only in FormShow, so text set in the box before the page
    // is first shown does not recompute the total.
    connect(edDepreciation, &QLineEdit::textChanged, this, [this] {
        if (!loading_)
            ShowTotal();
    });
    connect(DepnButton, &QPushButton::clicked, this, [this] { DepnButtonClick(); });
    // A right click on the box opens the worksheet exactly as the button does.
    new TRightClick(edDepreciation, [this] { DepnButtonClick(); });
    // The grid's existing click handler is wrapped, not replaced, so it still runs before the
    // total is refreshed.
    const auto click = XGrid1->OnClick;
    XGrid1->OnClick = [this, click] {
        click();
        ShowTotal();
    };
}

long double TQ25_04::ShownTotal() const
{
    // Example: a column total of 120.40 and a decline of 35.25 give 155.65, shown as 156.
    return RoundDollarUp(XGrid1->ColumnTotal(1) + edDepreciation->NumValue());
}

void TQ25_04::ShowTotal()
{
    total_ = ShownTotal();
    // Repainting makes the label's OnScreenTag read total_ again for its <V1> tag.
    TextLbl5->update();
}

void TQ25_04::FormShow()
{
    total_ = 0;
    loading_ = false;
    ShowTotal();
    // Sets the page reached by Next before the base class shows the table.
    nextPage_ = 4006;
    TDeductionTableScreen::FormShow();
}

void TQ25_04::DepnButtonClick()
{
    // The box is read-only only while the worksheets hold a value, so a positive amount in an
    // editable box was typed by hand and blocks the worksheet.
    if (edDepreciation->NumValue() > 0 && !edDepreciation->isReadOnly()) {
        ShowInformation(QStringLiteral(
            "Manual figures have been entered; unable to process depreciation worksheet.\rDelete manual input."));
        return;
    }
    if (FrameWnd)
        FrameWnd->CallerWorksheetType = kWorkAssetWorksheets;
    MoveTo(kAssetWorksheetPage, DepnButton);
}

void TQ25_04::NextPassed()
{
    // The review mark stays while the decline-in-value entry still needs review.
    if (!NeedsReview(QStringLiteral("D5.Depn")))
        ClearReviewMark(objectName());
    // Field 591 keeps the unrounded sum; only field 88, shown on page 4006, is rounded up to the
    // dollar after adding field 590.
    SetFieldVal(591, XGrid1->ColumnTotal(1) + edDepreciation->NumValue());
    SetFieldVal(88, RoundDollarUp(GetFieldVal(590, false) + GetFieldVal(591, false)));
}

// ---- page 4006 -----------------------------------------------------------------------

TQ25_05::TQ25_05(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ25_05"));
    SetCaption(kCaption, 55);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                           "<T1>Based on the details entered, the total other work-\n"
                           "related deduction amount you are claiming is: <V1>")});
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int, QString &tag) {
        tag = FormatCurrency(GetFieldVal(88, false), 0);
    };
}

void TQ25_05::FormShow()
{
    // Any answer leads to the next section.
    RegisterAnswer([](QObject *sender) { MoveTo(kNextSection, sender); });
}

}  // namespace dulo
