#include "screens/ALPTaxReturnSummary.h"

#include "calc/TaxCalcUnit.h"
#include "platform/MessageDialogs.h"
#include "program/FrameWnd.h"
#include "screens/FloatFormat.h"
#include "store/DuloFields.h"
#include "store/IncomeItems.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/ReturnQuestions.h"
#include "store/ReviewRegistrations.h"
#include "store/ScreenConfig.h"
#include "store/WorksheetTotals.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <cmath>
#include <memory>

namespace dulo {

namespace {

constexpr int kIncome = 0, kDeductions = 1, kOffsets = 2, kOtherItems = 3, kMedicare = 4, kFamily = 5, kHelp = 6;
constexpr int kButtonArea = 18;
const QString kNoData = QStringLiteral("No data present");

int IntAttr(const QDomElement &e, const char *name) { return e.attribute(QLatin1String(name)).toInt(); }

long double NotTiny(long double x) { return std::fabs(x) < 0.001L ? 0 : x; }

int SectionStatus(const QDomElement &section)
{
    const int q = StrToTaxQuestion(section.attribute(QStringLiteral("id")));
    return q < 0 ? kQuestionNothingEntered : TaxQuestionStatus(static_cast<TTaxQuestion>(q));
}

// A section holds data when its item has a status or one of its fields,
// in the order tax, income, other, is not 0.
bool SectionCounts(const QDomElement &section)
{
    if (SectionStatus(section) != kQuestionNothingEntered)
        return true;
    // The estimate writes the tax-free threshold for every return: A2 counts
    // only by its own answers.
    if (section.attribute(QStringLiteral("id")) == QLatin1String("parttaxfree"))
        return false;
    for (const char *attr : {"taxField", "incomeField", "otherField"}) {
        const int field = IntAttr(section, attr);
        if (field != 0 && GetFieldVal(field) != 0)
            return true;
    }
    return false;
}

QVector<QDomElement> CountedSections(const QDomElement &taxItem)
{
    QVector<QDomElement> sections;
    for (QDomElement s = taxItem.firstChildElement(QStringLiteral("Section")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("Section"))) {
        if (s.attribute(QStringLiteral("id")).contains(QLatin1String("summary")))
            continue;
        if (SectionCounts(s))
            sections.append(s);
    }
    return sections;
}

TALPNode SectionLine(const QDomElement &section)
{
    TALPNode node;
    TALPNodeData &d = node.data;
    const QString id = section.attribute(QStringLiteral("id"));
    d.caption = section.attribute(QStringLiteral("itemNumber")) + QStringLiteral(". ") +
                section.attribute(QStringLiteral("name"));
    d.needsReview = SectionStatus(section) == kQuestionNeedsReview;
    d.page = IntAttr(section.firstChildElement(QStringLiteral("Screen")), "screen");
    const int other = IntAttr(section, "otherField");
    const int tax = IntAttr(section, "taxField");
    const int income = IntAttr(section, "incomeField");
    if (other != 0) {
        if (id == QLatin1String("senior") || id == QLatin1String("pensioner"))
            d.valueText = GetFieldText(other);
        else
            d.valueText = FormatFloatPattern(GetFieldVal(other), QStringLiteral("###,###,###.##"));
    } else if (tax != 0) {
        if (tax == 78)
            d.taxAmount = GetFieldVal(77) + GetFieldVal(78);
        else if (tax == 192)
            d.taxAmount = NotTiny(GetFieldVal(192) + GetFieldVal(2006));
        else
            d.taxAmount = GetFieldVal(tax);
    }
    if (other == 0 && income != 0)
        d.incomeAmount = GetFieldVal(income);
    if (d.caption == QLatin1String("1. Salary and wages") && !GetFieldText(39).isEmpty())
        d.caption += QStringLiteral(" - ") + GetFieldText(39);
    return node;
}

TALPNode Line(const QString &caption, int page, const QString &value = QString(), bool review = false)
{
    TALPNode node;
    node.data.caption = caption;
    node.data.page = page;
    node.data.valueText = value;
    node.data.needsReview = review;
    return node;
}

QString Whole(int field) { return FormatFloatPattern(GetFieldVal(field), QStringLiteral("###,###,###")); }

TALPNode MedicareLine(bool m1)
{
    if (m1) {
        TALPNode n = Line(QStringLiteral("M1 - Medicare levy reduction or exemption"), 7401);
        n.children = {Line(QStringLiteral("Number of dependent children and students"), 7401, Whole(113)),
                      Line(QStringLiteral("Full 1.5% levy exemption – number of days"), 7401, Whole(114)),
                      Line(QStringLiteral("Half 1.5% levy exemption – number of days"), 7401, Whole(116))};
        n.expanded = true;
        return n;
    }
    TALPNode n = Line(QStringLiteral("M2 - Medicare levy surcharge (MLS)"), 7501, QString(),
                      NeedsReview(QStringLiteral("TQM2_01")));
    n.children = {Line(QStringLiteral("Covered for WHOLE period"), 7501,
                       FieldChecked(120) ? QStringLiteral("Y") : QStringLiteral("N")),
                  Line(QStringLiteral("Number of days NOT liable for surcharge"), 7501, Whole(117)),
                  Line(QStringLiteral("Number of dependent children"), 7501, Whole(118))};
    n.expanded = true;
    return n;
}

// HELP or SFSS data: the downloaded amount awaiting review, or any of the
// four amounts; the value is the balance, never below 0.
bool StudyDebt(int downloaded, int a, int b, int c, int d, bool review, QString &value)
{
    const bool pending = GetFieldVal(downloaded) > 0 && review;
    const bool has = pending || GetFieldVal(a) > 0 || GetFieldVal(b) > 0 || GetFieldVal(c) > 0 || GetFieldVal(d) > 0;
    value = pending ? QString()
                    : FormatFloatPattern(std::max(GetFieldVal(a) + GetFieldVal(b) - GetFieldVal(c) - GetFieldVal(d), 0.0L),
                                         QStringLiteral("###,###,##0.00"));
    return has;
}

QPixmap ReviewSymbol()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 120, 0));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(12);
    p.setFont(f);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("!"));
    return pm;
}

const QIcon &ReviewIcon()
{
    static const QIcon icon(ReviewSymbol());
    return icon;
}

// Paints the amounts of the second column.
class TALPDelegate : public QStyledItemDelegate {
public:
    explicit TALPDelegate(TALPTree *tree) : QStyledItemDelegate(tree), tree_(tree) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != 1) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);   // background and selection
        const QTreeWidgetItem *item = tree_->itemFromIndex(index);
        if (!item)
            return;
        const TALPNodeData &d = tree_->NodeData(item);
        const bool root = !index.parent().isValid();
        QFont font = option.font;
        font.setBold(root);
        painter->save();
        painter->setFont(font);
        painter->setPen(option.palette.color((option.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                     : QPalette::Text));
        const QRect r = option.rect;
        const auto drawRightTo = [&](int right, const QString &text) {
            painter->drawText(QRect(r.left(), r.top(), right - r.left(), r.height()),
                              Qt::AlignRight | Qt::AlignVCenter, text);
        };
        if (d.valueText.isEmpty()) {
            if (d.taxAmount != 0)
                drawRightTo(r.left() + 90, FormatFloatPattern(d.taxAmount, QStringLiteral("###,###,##0.00")));
            if (d.incomeAmount != 0)
                drawRightTo(r.right(), FormatFloatPattern(d.incomeAmount, QStringLiteral("###,###,###")));
        } else if (!(root && d.valueText == QLatin1String("0"))) {
            drawRightTo(r.left() + 140, d.valueText);
        }
        painter->restore();
    }

private:
    TALPTree *tree_;
};

}  // namespace

QVector<TALPNode> BuildALPTree(const QDomElement &configRoot, bool priorYearDeductions)
{
    QVector<TALPNode> roots;
    for (QDomElement item = configRoot.firstChildElement(QStringLiteral("TaxItem")); !item.isNull();
         item = item.nextSiblingElement(QStringLiteral("TaxItem"))) {
        if (item.attribute(QStringLiteral("displayInSummaryGrid")) != QLatin1String("true"))
            continue;
        const int index = int(roots.size());
        TALPNode root;
        root.data.caption = item.attribute(QStringLiteral("name"));
        root.data.page = IntAttr(item, "screen");
        switch (index) {
        case kIncome:
            root.data.taxAmount = NotTiny(GetFieldVal(1352) - GetFieldVal(226) + GetFieldVal(2006));
            root.data.incomeAmount = GetFieldVal(80);
            break;
        case kDeductions: root.data.valueText = Whole(95); break;
        case kOffsets: root.data.valueText = Whole(112); break;
        case kFamily:
            root.data.valueText = FieldChecked(2342)   ? QStringLiteral("Entitlement claimed")
                                  : FieldChecked(2458) ? QStringLiteral("Completed")
                                                       : QString();
            root.data.caption.replace(QLatin1Char('-'), QChar(0x2013));
            break;
        default: break;
        }
        if (index <= kOtherItems) {
            if (index == kDeductions && priorYearDeductions)
                root.children.append(Line(QStringLiteral("Prior year deductions related information"), 3511));
            for (const QDomElement &s : CountedSections(item))
                root.children.append(SectionLine(s));
            if (root.children.isEmpty())
                root.children.append(Line(kNoData, 0));
            root.expanded = index == kIncome || index == kOtherItems;
        } else if (index == kMedicare) {
            const bool m1 = TaxQuestionHasData(TTaxQuestion::m1);
            const bool m2 = TaxQuestionHasData(TTaxQuestion::m2);
            root.data.needsReview = NeedsReview(QStringLiteral("TQM2_01"));
            if (m1)
                root.children.append(MedicareLine(true));
            if (m2)
                root.children.append(MedicareLine(false));
            if (!m1 && !m2)
                root.children.append(Line(kNoData, 0));
            root.expanded = true;
        } else if (index == kHelp) {
            const bool review = NeedsReview(QStringLiteral("TQDownloadedHELPSFSSData"));
            QString helpValue, sfssValue;
            const bool help = StudyDebt(2339, 544, 2117, 546, 547, review, helpValue);
            const bool sfss = StudyDebt(2340, 824, 825, 976, 971, review, sfssValue);
            root.data.needsReview = review;
            if (help)
                root.children.append(Line(QStringLiteral("HELP"), 7901, helpValue, review));
            if (sfss)
                root.children.append(Line(QStringLiteral("SFSS"), 7901, sfssValue, review));
            if (!help && !sfss)
                root.children.append(Line(kNoData, 0));
            root.expanded = true;
        }
        for (const TALPNode &child : std::as_const(root.children))
            if (child.data.needsReview)
                root.data.needsReview = true;
        roots.append(root);
    }
    return roots;
}

// ---- the tree ----------------------------------------------------------------------------

TALPTree::TALPTree(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    header()->hide();
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionResizeMode(1, QHeaderView::Fixed);
    header()->resizeSection(1, 190);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setRootIsDecorated(true);
    setIndentation(20);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setItemDelegate(new TALPDelegate(this));
}

const TALPNodeData &TALPTree::NodeData(const QTreeWidgetItem *item) const
{
    static const TALPNodeData none;
    const int i = item ? item->data(0, kDataRole).toInt() : -1;
    return i >= 0 && i < data_.size() ? data_[i] : none;
}

void TALPTree::AddChildren(QTreeWidgetItem *parent, const QVector<TALPNode> &nodes)
{
    for (const TALPNode &node : nodes) {
        auto *item = new QTreeWidgetItem(parent);
        item->setText(0, node.data.caption);
        item->setData(0, kDataRole, int(data_.size()));
        item->setIcon(0, node.data.needsReview ? ReviewIcon() : QIcon());
        data_.append(node.data);
        AddChildren(item, node.children);
        item->setExpanded(node.expanded);
    }
}

void TALPTree::Fill(const QVector<TALPNode> &roots)
{
    setUpdatesEnabled(false);
    clear();
    data_.clear();
    for (const TALPNode &node : roots) {
        auto *item = new QTreeWidgetItem(this);
        item->setText(0, node.data.caption);
        QFont bold = font();
        bold.setBold(true);
        item->setFont(0, bold);
        item->setData(0, kDataRole, int(data_.size()));
        item->setIcon(0, node.data.needsReview ? ReviewIcon() : QIcon());
        data_.append(node.data);
        AddChildren(item, node.children);
        item->setExpanded(node.expanded);
    }
    setUpdatesEnabled(true);
}

void TALPTree::ToggleRoot(int index, bool closeOthers)
{
    QTreeWidgetItem *item = topLevelItem(index);
    if (!item || item->childCount() == 0)
        return;
    if (item->isExpanded()) {
        if (index <= kOffsets)
            item->setExpanded(false);
        return;
    }
    if (closeOthers && index <= kOffsets)
        for (int i = kIncome; i <= kOffsets; ++i)
            topLevelItem(i)->setExpanded(false);
    item->setExpanded(true);
}

void TALPTree::mousePressEvent(QMouseEvent *event)
{
    pressInButtonArea_ = event->position().x() < kButtonArea;
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    if (item)
        setCurrentItem(item);
    // The expand button of a group line opens or closes it alone.
    if (pressInButtonArea_ && item && !item->parent() && event->button() == Qt::LeftButton)
        ToggleRoot(indexOfTopLevelItem(item), false);
}

void TALPTree::mouseDoubleClickEvent(QMouseEvent *event)
{
    doubleClicked_ = true;
    event->accept();
}

void TALPTree::mouseReleaseEvent(QMouseEvent *event)
{
    if (doubleClicked_) {
        doubleClicked_ = false;
        return;
    }
    if (pressInButtonArea_ || event->button() != Qt::LeftButton)
        return;
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    if (!item)
        return;
    const TALPNodeData &d = NodeData(item);
    const int rootIndex = item->parent() ? -1 : indexOfTopLevelItem(item);
    if (rootIndex == -1 || rootIndex == kFamily) {
        if (d.page != 0)
            GoToPage(d.page);
        return;
    }
    ToggleRoot(rootIndex, true);
}

void TALPTree::drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const bool root = !index.parent().isValid();
    if ((root && index.row() >= kOtherItems) || (!root && model()->hasChildren(index)))
        return;   // these lines cannot be opened or closed by the user
    QTreeWidget::drawBranches(painter, rect, index);
}

// ---- the screen ----------------------------------------------------------------------------

TALPTaxReturnSummary::TALPTaxReturnSummary(QWidget *parent) : TChildForm(parent)
{
    setWindowTitle(QStringLiteral("Progressive summary"));
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    Declare({
        decl::TextLbl(QStringLiteral("TextLblA"), {8, 4, 610, 52},
                      QStringLiteral("This screen allows you to view the details that are currently completed in your "
                                     "tax return.\n"
                                     "Click on a heading with a '+' symbol to view the items within that heading.\n"
                                     "Click on the item description text to jump to the interview screens for that "
                                     "item.")),
        decl::Label(QStringLiteral("lblCredits"), {330, 56, 110, 30}, QStringLiteral("Credits/\nTax withheld")),
        decl::Label(QStringLiteral("lblIncome"), {520, 70, 80, 16}, QStringLiteral("Income")),
        decl::Label(QStringLiteral("lblLegend1"), {8, 310, 70, 16}, QStringLiteral("Items with a")),
        decl::Label(QStringLiteral("imgLegend"), {76, 310, 16, 16}, QString()),
        decl::Label(QStringLiteral("lblLegend2"), {96, 310, 520, 16},
                    QStringLiteral("symbol must be reviewed before you can lodge your tax return.")),
        decl::TextLbl(QStringLiteral("AttentionTxtC"), {8, 332, 480, 44},
                      QStringLiteral("If you are satisfied that your tax return is complete, you can click "
                                     "<T1>To lodgment<.> to \nview your tax estimate and begin the lodgment process.")),
        decl::Button(QStringLiteral("LodgeButton"), {500, 340, 110, 28}, QStringLiteral("To &lodgment")),
    });
    TextLblA = Find<TTextLbl>(QStringLiteral("TextLblA"));
    AttentionTxtC = Find<TTextLbl>(QStringLiteral("AttentionTxtC"));
    LodgeButton = Find<QPushButton>(QStringLiteral("LodgeButton"));
    Find<QLabel>(QStringLiteral("imgLegend"))->setPixmap(ReviewSymbol());
    Find<QLabel>(QStringLiteral("lblIncome"))->setAlignment(Qt::AlignRight);
    vstALP = new TALPTree(this);
    vstALP->setObjectName(QStringLiteral("vstALP"));
    vstALP->setGeometry(8, 88, 610, 218);
    connect(LodgeButton, &QPushButton::clicked, this, [this] { LodgeButtonClick(); });

    SetFieldChecked(2382);
    CalcForeignIncome();
    AllowancesGridTotals();
    GovernmentPaymentsTotals();
    SalaryTableToPayerSlots();
    ManagedFundsWorksheetTotals();
    RecalculateReturnToFixedPoint();
    RunTaxEstimate();
    AnswerHandler = [](QObject *) { InterviewPosition = {4, 1}; };
    SetFieldChecked(2349);
    if (AnyDeductionHasData()) {
        ClearReviewMark(QStringLiteral("TQPreFillDeductionsScreen"));
        if (!TaxQuestionHasData(TTaxQuestion::clothing))
            ClearReviewMark(QStringLiteral("TQ23_03"));
        if (!TaxQuestionHasData(TTaxQuestion::otherexpenses))
            ClearReviewMark(QStringLiteral("TQ25_04"));
        if (!TaxQuestionHasData(TTaxQuestion::donations))
            ClearReviewMark(QStringLiteral("TQ30_02"));
    }
    const bool lodgeShown =
        PrefillFlag(kSourcePrefill) && !PrefillFlag(kSourceRollover) && !PrefillFlag(kSourceGrentle);
    LodgeButton->setVisible(lodgeShown);
    AttentionTxtC->setVisible(lodgeShown);

    roots_ = BuildALPTree(ReadScreenConfig().GetNode(QString()), FieldChecked(2344));
    vstALP->Fill(roots_);
}

void TALPTaxReturnSummary::LodgeButtonClick()
{
    for (const TALPNode &root : std::as_const(roots_)) {
        if (root.data.needsReview) {
            MessageRequest r;
            r.text = QStringLiteral("You must review any items with a review label (!) before you can lodge the return.");
            r.caption = ApplicationTitleText();
            PresentMessage(r);
            return;
        }
    }
    SetFieldChecked(2384);
    InterviewPosition = {80, 2};
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

void TALPTaxReturnSummary::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    if (FrameWnd && FrameWnd->BtnIntHelp)
        FrameWnd->BtnIntHelp->hide();
}

}  // namespace dulo
