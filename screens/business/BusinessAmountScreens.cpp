/*
 * Builds the business income, expenses and reconciliation pages. Each amount line pairs a label
 * with a primary-production box named edtPP plus a key and a non-primary box named edtNPP plus the
 * same key, each tagged with its field. Worksheet lines make those boxes read-only and add buttons
 * and a right-click that record the return page and worksheet type on the frame before moving to
 * the worksheet. Every text change recomputes the page's totals once FormShow has cleared
 * building_. FormShow also registers the Next page and the action that writes derived amounts back
 * to fields.
 */
#include "screens/business/BusinessAmountScreens.h"

#include "framework/FrameServices.h"
#include "framework/SharedUIRoutines.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/WorksheetTotals.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace dulo {

namespace {

// Also appended to tooltips and to the information messages of TQ11_05::LeaveCheck.
const QString kClosingStockCodes = QStringLiteral("C – cost; M – market selling value; R – replacement price.");
const QString kMotorVehicleCodes1 =
    QStringLiteral("S – cents per kilometre; T – 12% of original value; O – one-third of actual expenses;");
const QString kMotorVehicleCodes2 = QStringLiteral("B – logbook; N – motor vehicle expenses other than car.");

// The expense lines of the $100,000,000 check, edtPP1/edtNPP1 onwards.
const QStringList kExpenseLines = {
    QStringLiteral("Opening stock"),        QStringLiteral("Purchases and other costs"),
    QStringLiteral("Closing stock"),        QStringLiteral("Contractors and commission"),
    QStringLiteral("Superannuation"),       QStringLiteral("Bad debts"),
    QStringLiteral("Lease expenses"),       QStringLiteral("Rent expenses"),
    QStringLiteral("Interest within Australia"), QStringLiteral("Interest overseas"),
    QStringLiteral("Depreciation expenses"), QStringLiteral("Motor vehicle expenses"),
    QStringLiteral("Repairs and maintenance"), QStringLiteral("Loss on sale of depreciable assets"),
    QStringLiteral("Foreign resident withholding expenses"),
};

const QString kDepreciationPP = QStringLiteral(
    "Depreciation amounts can only be entered via the Depreciation Summary.\r\nClick 'PP' to access the summary.");
const QString kProjectPoolPP = QStringLiteral(
    "Project pool amounts can only be entered via the project pool worksheet.\r\nClick 'PP' to access the worksheet.");

// Turns the PP wording of a worksheet message into the NPP wording.
QString Npp(QString message) { return message.replace(QStringLiteral("'PP'"), QStringLiteral("'NPP'")); }
// Replaces each "\r\n" with a single "\r" in the message.
QString SingleBreak(QString message) { return message.replace(QStringLiteral("\r\n"), QStringLiteral("\r")); }

// A right-click on a box runs the handler instead of the box's menu.
class TRightClick : public QObject {
public:
    // Parented to the control, so it is deleted with it. The filter swallows every ContextMenu
    // event, so the box's own menu never opens.
    TRightClick(QObject *control, std::function<void()> handler) : QObject(control), handler_(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        handler_();
        return true;
    }

private:
    std::function<void()> handler_;
};

// A box whose value equals the kEnteredZero marker counts as 0; any other value is passed through
// Trunc.
long double Whole(TTaxEdit *box)
{
    const long double v = box->NumValue();
    return v == kEnteredZero ? 0 : Trunc(v);
}

QString Formatted0(long double v) { return QString::number(double(RoundEven(v)), 'f', 0); }

// Four columns: description, PP amount, an unnamed third column and NPP amount. The width fills
// the %1 of the last three.
const QStringList kOtherColumns(int width)
{
    const QString w = QString::number(width);
    return {
        QStringLiteral("Description\r(Not sent to the Quarbel)|0|0|30|0|F|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("PP\ramount|2|1|%1|0|F|F|0|F||||-1|0|F|F|F|").arg(w),
        QStringLiteral("|2|1|%1|0|T|F|0|F||||-1|0|T|F|F|").arg(w),
        QStringLiteral("NPP\ramount|2|1|%1|0|F|F|0|F||||-1|0|F|F|F|").arg(w),
    };
}

// Creates a 4 by 4 grid with two title lines. A non-empty firstTitle replaces the text before the
// first '|' of column 0, so "Expenses" stands in place of the description title. Column 2 gets
// width 0, and the totals are read from columns 1 and 3.
TXGrid *OtherTable(QWidget *screen, int field, int top, int height, int width, const QString &firstTitle)
{
    auto *grid = new TXGrid(screen);
    grid->setObjectName(QStringLiteral("XGrid1"));
    grid->setGeometry(10, top, 610, height);
    grid->SetColCount(4);
    grid->SetRowCount(4);
    grid->SetTitleLines(2);
    QStringList columns = kOtherColumns(width);
    if (!firstTitle.isEmpty())
        columns[0].replace(0, columns[0].indexOf(QLatin1Char('|')), firstTitle);
    grid->SetDisplay(columns);
    grid->SetColWidths(0, 300);
    grid->SetColWidths(2, 0);
    SetControlTag(grid, field);
    return grid;
}

}  // namespace

// ---- shared ---------------------------------------------------------------------------

TBusinessAmountScreen::TBusinessAmountScreen(QWidget *parent, const char *name)
    : TBusinessScreen(parent, name, false)
{
}

// Look boxes up by the names AmountLine gives them, so a key with no AmountLine yields whatever
// Find returns for a missing name.
TTaxEdit *TBusinessAmountScreen::PP(const QString &key) const { return Find<TTaxEdit>(QStringLiteral("edtPP") + key); }
TTaxEdit *TBusinessAmountScreen::NPP(const QString &key) const
{
    return Find<TTaxEdit>(QStringLiteral("edtNPP") + key);
}

// Places the label at 10 and the boxes at 350 and 460. A field of 0 leaves a box untagged, as the
// total lines do. Negative lines allow a minus sign and one more character, 9 instead of 8.
void TBusinessAmountScreen::AmountLine(const QString &key, const QString &caption, int ppField, int nppField, int top,
                                       bool negative)
{
    auto *label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("lbl") + key);
    label->setGeometry(10, top + 2, 330, 17);
    // A caption too long for its room is set a point smaller rather than
    // cut off before its boxes.
    if (label->fontMetrics().horizontalAdvance(caption) > label->width()) {
        QFont smaller = label->font();
        if (smaller.pointSizeF() > 0)
            smaller.setPointSizeF(smaller.pointSizeF() - 1);
        else
            smaller.setPixelSize(smaller.pixelSize() - 1);
        label->setFont(smaller);
    }
    int left = 350;
    for (const auto &[prefix, field] : {std::pair{QStringLiteral("edtPP"), ppField}, std::pair{QStringLiteral("edtNPP"), nppField}}) {
        auto *const box = new TTaxEdit(this);
        box->setObjectName(prefix + key);
        box->SetNumericType(ntCurrency);
        // Every box's textChanged feeds Changed, so the totals follow each keystroke once building
        // is done.
        box->SetMaxLength(negative ? 9 : 8);
        if (negative)
            box->SetValidChars(QStringLiteral("0..9,-"));
        box->setGeometry(left, top, 100, 21);
        if (field)
            SetControlTag(box, field);
        connect(box, &QLineEdit::textChanged, this, [this] { Changed(); });
        // Example: in "12" with the cursor after the 1, typing '-' gives "-2", and the cleared
        // character keeps the '-' from being inserted again.
        if (negative)
            events::OnKeyPress(box, [box](QChar &c) {
                // A minus typed after the first character moves to the
                // front, dropping what stood before it.
                if (c != QLatin1Char('-') || box->cursorPosition() == 0)
                    return;
                const QString after = box->text().mid(box->cursorPosition());
                box->setText(QLatin1Char('-') + after);
                box->setCursorPosition(1);
                c = QChar();
            });
        left += 110;
    }
}

// Needs AmountLine to have made the key's boxes first. The PP button goes at 565 and the NPP
// button at 595, each at its box's height.
void TBusinessAmountScreen::WorksheetLine(const QString &key, int ppPage, int nppPage, int ppType, int nppType,
                                          const QString &ppMessage, const QString &nppMessage)
{
    // Two small buttons between the NPP column and the page's right edge.
    int left = 565;
    for (const auto &[box, type, message, caption, page] :
         {std::tuple{PP(key), ppType, ppMessage, QStringLiteral("PP"), ppPage},
          std::tuple{NPP(key), nppType, nppMessage, QStringLiteral("NPP"), nppPage}}) {
        // Lambdas capture copies, never the structured bindings themselves
        // (not every compiler accepts those).
        TTaxEdit *const shown = box;
        const QString text = message;
        box->setReadOnly(true);
        box->SetColor(palette().color(QPalette::Inactive, QPalette::Window));
        // Typing into the read-only box inserts nothing and shows the worksheet message instead.
        events::OnKeyPress(box, [this, text](QChar &c) {
            c = QChar();
            ShowInformation(text);
        });
        events::OnExit(box, [this, shown] { shown->SetColor(palette().color(QPalette::Inactive, QPalette::Window)); });
        const int t = type, to = page;
        // A right-click and the button both open the same worksheet page with the same type.
        new TRightClick(box, [this, to, t] { OpenFor(to, t); });
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QStringLiteral("btn") + caption + key);
        button->setGeometry(left, box->y(), 29, 21);
        QFont small = button->font();
        small.setPointSize(7);
        button->setFont(small);
        button->setToolTip(caption == QLatin1String("PP") ? QStringLiteral("Primary production")
                                                           : QStringLiteral("Non-primary production"));
        connect(button, &QPushButton::clicked, this, [this, to, t] { OpenFor(to, t); });
        left += 30;
    }
}

// The notice is always added, but the rest runs only in vision-impaired mode. In that mode
// read-only boxes become enabled and focusable so the keyboard reaches them, and labels other than
// the notice leave the tab order.
void TBusinessAmountScreen::ApplyVisionImpaired(int noticeTop)
{
    AddVisionImpairedNotice(this, {10, noticeTop, 600, 17});
    if (!VisionImpairedMode)
        return;
    for (TTaxEdit *box : findChildren<TTaxEdit *>())
        if (box->isReadOnly()) {
            box->setEnabled(true);
            box->setFocusPolicy(Qt::StrongFocus);
        }
    for (QLabel *label : findChildren<QLabel *>())
        if (label->objectName() != QLatin1String("lblVisionImpaired"))
            label->setFocusPolicy(Qt::NoFocus);
    // Captioned with their hints, at the page's own size, the buttons no
    // longer fit beside their line: each line's pair gets a row of its own
    // under it, the PP button under the PP box and the NPP under the NPP.
    std::vector<int> lines;
    for (QPushButton *button : findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        if (!button->toolTip().isEmpty() && std::find(lines.begin(), lines.end(), button->y()) == lines.end())
            lines.push_back(button->y());
    // Lines are handled bottom to top, because moving the widgets below one line would otherwise
    // shift the recorded y of any line still to come.
    std::sort(lines.rbegin(), lines.rend());
    constexpr int kButtonRow = 24;
    for (const int top : lines) {
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child != ReviewLabel() && child->y() > top + 10)
                child->move(child->x(), child->y() + kButtonRow);
        // The pair ends under the NPP box, NPP on the right as above.
        int right = 560;
        // NPP is placed first, ending at 560, and PP then goes to its left with a 6-pixel gap;
        // each button is at least 100 wide.
        for (const char *prefix : {"btnNPP", "btnPP"})
            for (QPushButton *button : findChildren<QPushButton *>(Qt::FindDirectChildrenOnly)) {
                if (button->y() != top || !button->objectName().startsWith(QLatin1String(prefix)) ||
                    button->toolTip().isEmpty())
                    continue;
                button->setText(button->toolTip());
                button->setFont(font());
                const int width = std::max(100, button->fontMetrics().horizontalAdvance(button->text()) + 24);
                button->setGeometry(right - width, top + kButtonRow - 1, width, 23);
                right -= width + 6;
            }
    }
    // Taller now than the room the page has, it scrolls: nothing may lie
    // where the scroll bar comes.
    const int room = kPanelWidth - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4;
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child != ReviewLabel() && child->geometry().right() + 1 > room && child->x() < room)
            child->resize(room - child->x(), child->height());
    // The scroll box is sized to the lowest visible widget plus 4 pixels, leaving out the review
    // label.
    int bottom = 0;
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child != ReviewLabel() && !child->isHidden())
            bottom = std::max(bottom, child->geometry().bottom() + 1);
    PutPageInScrollBox(this, ReviewLabel(), QSize(kPanelWidth, bottom + 4), QStringLiteral("AmountPanel"));
}

// Does nothing without a frame. leavingThroughButton_ lets TQ11_05::LeaveCheck skip its
// $100,000,000 check on this move.
void TBusinessAmountScreen::OpenFor(int page, int type)
{
    if (!FrameWnd)
        return;
    leavingThroughButton_ = true;
    FrameWnd->DepreciationReturnPage = InterviewPosition.pageIndex();
    FrameWnd->CallerWorksheetType = type;
    MoveTo(page, this);
}

void TBusinessAmountScreen::Changed()
{
    // While building_ is set, text set during construction does not run Totals.
    if (!building_)
        Totals();
}

// ---- page 1707 ------------------------------------------------------------------------

TQ11_04::TQ11_04(QWidget *parent) : TBusinessAmountScreen(parent, "TQ11_04")
{
    HelpContext = 1104;
    Declare({decl::TextLbl("TextLbl1", {10, 3, 610, 20}, "<T1>Business income<.><X350>PP<X460>NPP")});
    // Lines step by 24 pixels from 30; the industry type boxes take the row at 150 between
    // Industry and Profit.
    AmountLine("ABN", "Gross payments where ABN not quoted", 285, 286, 30);
    AmountLine("Foreign", "Gross payments subject to foreign resident withholding", 2038, 2039, 54);
    AmountLine("Voluntary", "Gross payments – voluntary agreement", 288, 289, 78);
    AmountLine("Labour", "Gross payments – labour hire or other specified payments", 593, 594, 102);
    AmountLine("Industry", "Assessable government industry payments", 2177, 2178, 126);
    Declare({
        decl::Label("lblIndustryType", {10, 152, 330, 17}, "Industry payment type (D – diesel fuel rebate)"),
        decl::Edit("edtIndustryTypePP", {350, 150, 30, 21}, 292).Max(1).Chars("D,d"),
        decl::Edit("edtIndustryTypeNPP", {460, 150, 30, 21}, 294).Max(1).Chars("D,d"),
    });
    AmountLine("Profit", "Profit on sale of depreciable assets per accounts", 1359, 1360, 178);
    AmountLine("ProjectPool", "Project pool proceeds / recoupment", 1666, 1667, 202);
    AmountLine("Total", "Total business income", 0, 0, 380);
    // These lines and the total are display-only, enabled just in vision-impaired mode so they can
    // take focus.
    for (const char *key : {"ABN", "Foreign", "Voluntary", "Labour", "Total"})
        for (TTaxEdit *box : {PP(key), NPP(key)}) {
            box->setReadOnly(true);
            box->setEnabled(VisionImpairedMode);
        }
    WorksheetLine("Profit", 1745, 1745, 11, 12, kProjectPoolPP, Npp(kProjectPoolPP));
    WorksheetLine("ProjectPool", 1734, 1739, 602, 605, kProjectPoolPP, Npp(kProjectPoolPP));
    XGrid1 = OtherTable(this, 425, 228, 140, 10, QString());
    XGrid1->OnExit = [this] { Changed(); };
    ApplyVisionImpaired(410);
    // Fields 291 and 293 are copied into 2177 and 2178 here, and the Next action writes the
    // Industry boxes back to 291 and 293, so each pair holds the same amounts.
    if (FieldHasData(291))
        SetFieldVal(2177, GetFieldVal(291, false));
    if (FieldHasData(293))
        SetFieldVal(2178, GetFieldVal(293, false));
}

void TQ11_04::FormShow()
{
    building_ = false;
    Totals();
    // Next leads to page 1708 with no leave check. The action stores the industry amounts, clears
    // this page's review mark and stores the grid's two column totals in fields 497 and 498.
    RegisterCheckedNext(1708, {}, [this] {
        SetFieldVal(291, PP("Industry")->NumValue());
        SetFieldVal(293, NPP("Industry")->NumValue());
        ClearReviewMark(QStringLiteral("TQ11_04"));
        SetFieldVal(497, XGrid1->ColumnTotal(1));
        SetFieldVal(498, XGrid1->ColumnTotal(3));
    });
}

void TQ11_04::Totals()
{
    // Example: a grid PP total of 200, ABN 1000 and Labour 300 give a PP total of "1500".
    long double pp = XGrid1->ColumnTotal(1), npp = XGrid1->ColumnTotal(3);
    for (const char *key : {"ABN", "Voluntary", "Labour", "Industry", "Profit", "ProjectPool", "Foreign"}) {
        pp += Whole(PP(key));
        npp += Whole(NPP(key));
    }
    PP("Total")->setText(Formatted0(pp));
    NPP("Total")->setText(Formatted0(npp));
}

// ---- page 1708 ------------------------------------------------------------------------

TQ11_05::TQ11_05(QWidget *parent) : TBusinessAmountScreen(parent, "TQ11_05")
{
    HelpContext = 1105;
    // Worksheet types 11 and 12 are the same types the depreciation buttons below pass to OpenFor.
    // The caller type on the frame is then reset to 0.
    WorksheetTotals(11);
    WorksheetTotals(12);
    if (FrameWnd)
        FrameWnd->CallerWorksheetType = 0;
    Declare({decl::TextLbl("TextLbl1", {10, 3, 610, 20}, "<T1>Business expenses<.><X350>PP<X460>NPP")});
    const struct {
        int pp, npp;
    } lines[] = {{302, 303}, {305, 306}, {308, 309}, {315, 316}, {318, 319}, {321, 322}, {324, 325}, {327, 328},
                 {330, 331}, {333, 334}, {336, 337}, {339, 340}, {343, 344}, {1361, 1362}, {2045, 2046}};
    // Sixteen lines, the other expenses' table and the total fit the page
    // only with the lines packed closely.
    int top = 26;
    for (int n = 1; n <= 15; ++n) {
        AmountLine(QString::number(n), kExpenseLines[n - 1], lines[n - 1].pp, lines[n - 1].npp, top);
        top += 21;
        if (n == 3) {
            AmountLine(QStringLiteral("COS"), QStringLiteral("Cost of sales"), 312, 313, top);
            top += 21;
        }
    }
    AmountLine("Total", "Total business expenses", 0, 0, 462);
    for (const char *key : {"COS", "Total"})
        for (TTaxEdit *box : {PP(key), NPP(key)}) {
            box->setReadOnly(true);
            box->setEnabled(VisionImpairedMode);
        }
    Declare({
        decl::Label("lblClosingStockCode", {570, 74, 40, 17}, "Code"),
        decl::Edit("edtClosingStockCode", {570, 94, 30, 21}, 311).Max(1).Chars("C,M,R,c,m,r"),
        decl::Edit("edtMotorVehicleCode", {570, 294, 30, 21}, 342).Max(1).Chars("S,T,O,B,N,s,t,o,b,n"),
    });
    // The motor vehicle code sits beside its line.
    Find<TTaxEdit>(QStringLiteral("edtMotorVehicleCode"))->move(570, PP("12")->y());
    Find<TTaxEdit>(QStringLiteral("edtClosingStockCode"))->move(570, PP("3")->y());
    Find<QLabel>(QStringLiteral("lblClosingStockCode"))->move(570, PP("3")->y() - 19);
    auto *closing = Find<TTaxEdit>(QStringLiteral("edtClosingStockCode"));
    closing->setToolTip(closing->toolTip() + kClosingStockCodes);
    auto *motor = Find<TTaxEdit>(QStringLiteral("edtMotorVehicleCode"));
    motor->setToolTip(motor->toolTip() + QStringLiteral("\r\n") + kMotorVehicleCodes1 + QLatin1Char(' ') +
                      kMotorVehicleCodes2);
    WorksheetLine("11", 1745, 1745, 11, 12, kDepreciationPP, Npp(kDepreciationPP));
    WorksheetLine("14", 1745, 1745, 11, 12, kDepreciationPP, Npp(kDepreciationPP));
    XGrid1 = OtherTable(this, 426, 382, 76, 8, QStringLiteral("Expenses"));
    XGrid1->OnExit = [this] { Changed(); };
    if (!VisionImpairedMode) {
        // Without the vision-impaired notice above it, the table moves up
        // into its room, and the total with it, so that the review notice
        // at the page's foot clears the total.
        XGrid1->setGeometry(XGrid1->x(), 362, XGrid1->width(), 74);
        for (QWidget *w : {static_cast<QWidget *>(Find<QLabel>(QStringLiteral("lblTotal"))),
                           static_cast<QWidget *>(PP("Total")), static_cast<QWidget *>(NPP("Total"))})
            w->move(w->x(), w->y() - 25);
    }
    ApplyVisionImpaired(363);
}

void TQ11_05::FormShow()
{
    // The review label is also shown when the "TQ11_05.depr" mark needs review, even if the page's
    // own mark does not.
    if (!ReviewLabelShown() && NeedsReview(QStringLiteral("TQ11_05.depr")))
        ShowReviewLabel(true);
    building_ = false;
    Totals();
    // LeaveCheck runs on Next toward page 1727 and can veto it. The action stores the combined COS
    // of both columns in field 314 and the grid totals in 1465 and 1466.
    RegisterCheckedNext(1727, [this] { LeaveCheck(); }, [this] {
        ClearReviewMark(QStringLiteral("TQ11_05"));
        SetFieldVal(314, PP("COS")->NumValue() + NPP("COS")->NumValue());
        SetFieldVal(1465, XGrid1->ColumnTotal(1));
        SetFieldVal(1466, XGrid1->ColumnTotal(3));
    });
    RecalculateReturn();
}

void TQ11_05::Totals()
{
    // Cost of sales is opening stock plus purchases less closing stock: 1000 + 500 - 300 gives
    // 1200.
    const long double cosPP = Whole(PP("1")) + Whole(PP("2")) - Whole(PP("3"));
    const long double cosNPP = Whole(NPP("1")) + Whole(NPP("2")) - Whole(NPP("3"));
    PP("COS")->setText(Formatted0(cosPP));
    NPP("COS")->setText(Formatted0(cosNPP));
    long double pp = cosPP + XGrid1->ColumnTotal(1), npp = cosNPP + XGrid1->ColumnTotal(3);
    for (int n = 4; n <= 15; ++n) {
        pp += Whole(PP(QString::number(n)));
        npp += Whole(NPP(QString::number(n)));
    }
    PP("Total")->setText(Formatted0(pp));
    NPP("Total")->setText(Formatted0(npp));
}

void TQ11_05::LeaveCheck()
{
    // The flag is read and cleared first, so a button move spares only this one leave from the
    // $100,000,000 check.
    const bool viaButton = leavingThroughButton_;
    leavingThroughButton_ = false;
    // A closing stock amount in either column requires a code letter; Veto stops the move.
    if (QString(Find<TTaxEdit>(QStringLiteral("edtClosingStockCode"))->text()).trimmed().isEmpty() &&
        (PP("3")->NumValue() > kEnteredZero || NPP("3")->NumValue() > kEnteredZero)) {
        ShowInformation(QStringLiteral("Closing stock code required. Enter the code that matches the method you\n\r"
                                       "used to value closing stock. If more than one method was used, select the\n\r"
                                       "letter that applies to the largest value:\n\r") +
                        kClosingStockCodes);
        return Veto();
    }
    if (QString(Find<TTaxEdit>(QStringLiteral("edtMotorVehicleCode"))->text()).trimmed().isEmpty() &&
        (PP("12")->NumValue() > 0 || NPP("12")->NumValue() > 0)) {
        ShowInformation(QStringLiteral("Motor vehicle expense type required. Enter the code for your car expenses.\n\r"
                                       "If more than one code applies, enter the code that applies to the largest "
                                       "claim:\n\r") +
                        kMotorVehicleCodes1 + QStringLiteral("\r\n") + kMotorVehicleCodes2);
        return Veto();
    }
    if (viaButton)
        return;
    // A line whose PP and NPP together reach 100,000,000 is refused. The first such line is named,
    // and its PP box takes focus if it is enabled.
    for (int n = 1; n <= 15; ++n) {
        const QString key = QString::number(n);
        if (Whole(PP(key)) + Whole(NPP(key)) >= 100000000) {
            MessageDlg(QStringLiteral("The sum of primary production and non-primary production expenses for all "
                                      "line items must be less than $100,000,000.\r\nThe amounts entered for '") +
                           kExpenseLines[n - 1] + QStringLiteral("' are greater than this amount."),
                       mtError, mbOKOnly, 0);
            if (PP(key)->isEnabled())
                PP(key)->setFocus();
            return Veto();
        }
    }
}

// ---- page 1727 ------------------------------------------------------------------------

TQ11_06::TQ11_06(QWidget *parent) : TBusinessAmountScreen(parent, "TQ11_06")
{
    HelpContext = 1106;
    // RecalculateReturn runs before the page's boxes exist; FormShow then reads fields 299, 300,
    // 349 and 350 into the totals.
    RecalculateReturn();
    Declare({decl::TextLbl("TextLbl1", {10, 3, 610, 20}, "<T1>Reconciliation items<.><X350>PP<X460>NPP")});
    AmountLine("Income", "Total income", 0, 0, 28);
    AmountLine("Expenses", "Total expenses", 0, 0, 52);
    AmountLine("Drought", "Drought investment allowance", 352, 353, 76);
    AmountLine("Environment", "Deduction for environmental protection expenses", 355, 356, 100);
    AmountLine("S40880", "Section 40-880 deduction", 1230, 1231, 124);
    AmountLine("ProjectPool", "Business deduction for project pool", 1233, 1234, 148);
    AmountLine("Landcare", "Landcare operations and water facility", 358, 359, 172);
    AmountLine("IncomeOther", "Income reconciliation adjustments – other than depreciation", 1371, 1372, 196, true);
    AmountLine("IncomeDepn", "Income reconciliation adjustments – depreciation", 1367, 1368, 220, true);
    AmountLine("ExpenseOther", "Expense reconciliation adjustments – other than depreciation", 1373, 1374, 244, true);
    AmountLine("ExpenseDepn", "Expense reconciliation adjustments – depreciation", 1369, 1370, 268, true);
    AmountLine("Deferred", "Deferred non-commercial business losses from a prior year", 1239, 1240, 292);
    AmountLine("Net", "Net income or loss from business", 163, 164, 330, true);
    for (const char *key : {"Income", "Expenses", "Net"})
        for (TTaxEdit *box : {PP(key), NPP(key)}) {
            box->setReadOnly(true);
            box->setEnabled(VisionImpairedMode);
        }
    // The drought line is built but hidden and disabled along with its label, so it plays no part
    // in focus.
    for (TTaxEdit *box : {PP("Drought"), NPP("Drought")}) {
        box->hide();
        box->setEnabled(false);
    }
    Find<QLabel>(QStringLiteral("lblDrought"))->hide();
    const QString depreciation = SingleBreak(kDepreciationPP);
    WorksheetLine("IncomeDepn", 1745, 1745, 11, 12, depreciation, Npp(depreciation));
    WorksheetLine("ExpenseDepn", 1745, 1745, 11, 12, depreciation, Npp(depreciation));
    WorksheetLine("ProjectPool", 1734, 1739, 602, 605, SingleBreak(kProjectPoolPP),
                  Npp(SingleBreak(kProjectPoolPP)));
}

void TQ11_06::FormShow()
{
    PP("Income")->setText(Formatted0(GetFieldVal(299, true)));
    NPP("Income")->setText(Formatted0(GetFieldVal(300, true)));
    PP("Expenses")->setText(Formatted0(GetFieldVal(349, true)));
    NPP("Expenses")->setText(Formatted0(GetFieldVal(350, true)));
    building_ = false;
    Totals();
    // Prev from here goes to the expenses page, not back into the
    // depreciation pages visited in between.
    const int here = InterviewPosition.pageIndex();
    // Example: with history ending 1708, 1745, 1746, the last two entries are removed so Prev goes
    // to 1708. If neither 1708 nor this page is in the history, the history is emptied.
    while (!InterviewHistory.isEmpty() && InterviewHistory.last() != 1708 && InterviewHistory.last() != here)
        InterviewHistory.removeLast();
    // Next leads to page 1728 with no leave check and no action.
    RegisterCheckedNext(1728, {}, {});
}

void TQ11_06::Totals()
{
    // Net is income less expenses, less the five deductions, plus the four signed adjustments.
    // Unlike Whole, values are not truncated, and kEnteredZero counts as 0. Example: income 5000,
    // expenses 3000, Landcare 200 and IncomeOther -100 give 1700.
    const auto net = [this](bool npp) {
        auto v = [&](const char *key) { return (npp ? NPP(QLatin1String(key)) : PP(QLatin1String(key)))->NumValue(); };
        const auto whole = [&](const char *key) {
            const long double x = v(key);
            return x == kEnteredZero ? 0 : x;
        };
        return whole("Income") - whole("Expenses") -
               (whole("Environment") + whole("S40880") + whole("ProjectPool") + whole("Landcare") +
                whole("Deferred")) +
               whole("IncomeOther") + whole("IncomeDepn") + whole("ExpenseOther") + whole("ExpenseDepn");
    };
    PP("Net")->setText(Formatted0(net(false)));
    NPP("Net")->setText(Formatted0(net(true)));
}

}  // namespace dulo
