/*
 * Shows the navigator's topics and questions as a two-level tree and keeps three things in step:
 * the tree's current node, the selected flags in the TCustomNavigatorData, and the handler set by
 * SetOnSelectItem. Initialise builds the nodes from the data, and each node carries a pointer to
 * its item. The delegate paints every row from that item's caption, number and selected flag, and
 * sizes rows so that captions wrap to the panel width. A mouse click reaches TreeChange through
 * currentItemChanged, which opens the clicked topic, closes the rest and reports the item through
 * DoSelectItem. SelectItemByScreenID goes the other way, choosing a node from a page number
 * without calling the handler.
 */
#include "framework/NavigatorFrame.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QHash>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace dulo {

namespace {

// Role under which each node keeps a plain pointer to its TNavigatorItem in column 0. The data
// owns those items through unique_ptr, so it must outlive the tree's nodes.
constexpr int kItemRole = Qt::UserRole + 1;

// Draws the 12 by 12 topic arrow: a right-pointing triangle when collapsed and a downward one when
// expanded, white on the current row and dark grey elsewhere.
QPixmap Arrow(bool expanded, bool selected)
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(selected ? QColor(Qt::white) : QColor(60, 60, 60));
    QPolygonF tri;
    if (expanded)
        tri << QPointF(2, 4) << QPointF(10, 4) << QPointF(6, 9);
    else
        tri << QPointF(4, 2) << QPointF(9, 6) << QPointF(4, 10);
    p.drawPolygon(tri);
    return pm;
}

// Paints each row by hand from the node's TNavigatorItem and sizes rows to fit wrapped captions;
// nodes without an item fall back to the default delegate.
class TNavigatorDelegate : public QStyledItemDelegate {
public:
    explicit TNavigatorDelegate(TNavigatorFrame *frame) : QStyledItemDelegate(frame), frame_(frame) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QTreeWidget *tree = frame_->navigatorTreeView;
        QTreeWidgetItem *node = tree->itemFromIndex(index);
        TNavigatorItem *item = TNavigatorFrame::ItemOf(node);
        if (!item) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const auto *topic = item->IsTopic() ? static_cast<const TNavigatorTopic *>(item) : nullptr;
        // The flags come from the data, not from the tree's selection. A selected question is
        // highlighted. A selected topic is highlighted unless it is expanded and one of its own
        // questions is selected, so an open topic hands the highlight to its question and takes it
        // back when collapsed.
        const bool highlight = item->GetSelected() &&
                               (!topic || !topic->AnyQuestionSelected() || !node->isExpanded());
        // The whole row, from the tree's left edge.
        QRect row = option.rect;
        // Starting at 0 lets the fill and the white separator lines cover the indentation as well,
        // not just the text cell.
        row.setLeft(0);
        const QRect textRect = option.rect;
        const int h = row.height();
        p->save();
        p->fillRect(row, highlight ? QColor(Qt::black) : TCustomNavigatorData::BackgroundColour());
        p->setPen(Qt::white);
        p->drawLine(row.left(), row.top(), row.right(), row.top());
        p->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
        p->setFont(option.font);
        p->setPen(highlight ? Qt::white : Qt::black);
        const QFontMetrics fm(option.font);
        const QString caption = item->IsTopic() ? item->GetCaption() : item->GetCaption();
        // Top of a vertically centred line of text; the baseline is this value plus the ascent.
        const int textTop = (row.top() + row.bottom() + 1 - fm.height()) / 2;
        int x = textRect.left() + 2;
        if (topic) {
            if (topic->HasQuestions()) {
                // Index into arrowImageList is 2 for expanded plus 1 for the current node, so an
                // expanded current topic uses entry 3, the white downward arrow.
                const int image = (node->isExpanded() ? 2 : 0) + (tree->currentItem() == node ? 1 : 0);
                const QPixmap &pm = frame_->arrowImageList.at(image);
                // Centres the arrow in an h-wide square left of the text: with h = 18 and a
                // 12-pixel arrow, x is textRect.left() - 15 and y is row.top() + 3.
                p->drawPixmap((h - pm.width()) / 2 + textRect.left() - 20 + 2, row.top() + (h - pm.height()) / 2, pm);
            }
        } else if (!item->GetQuestionNumber().isEmpty() && item->GetQuestionNumber() != QString(QChar(0))) {
            // The number is drawn apart from the caption, and the node's display text from
            // NodeText is not used here. "D1 – " ends right-aligned 22 pixels into the text cell,
            // and the caption starts there. An empty number, or one holding only a NUL character,
            // draws no label.
            const QString label = item->GetQuestionNumber() + QStringLiteral(" – ");
            const int end = textRect.left() + 20 + 2;
            p->drawText(end - fm.horizontalAdvance(label), textTop + fm.ascent(), label);
            x = end;
        }
        // A caption wider than the tree wraps onto the lines its row holds.
        const QRect captionRect(x, row.top() + 1, std::max(1, CaptionRoom(x)), row.height() - 2);
        // A caption that fits is drawn on the same baseline as the number label, so the two line
        // up; only a wider one takes the wrapped, vertically centred path.
        if (fm.horizontalAdvance(caption) <= captionRect.width())
            p->drawText(x, textTop + fm.ascent(), caption);
        else
            p->drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
        p->restore();
    }

    // As high as the caption needs, wrapped to the tree's width where paint
    // puts it, so that a long caption shows whole within the panel.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QTreeWidget *tree = frame_->navigatorTreeView;
        QTreeWidgetItem *node = tree->itemFromIndex(index);
        const TNavigatorItem *item = TNavigatorFrame::ItemOf(node);
        if (!item)
            return QStyledItemDelegate::sizeHint(option, index);
        const bool numbered = !item->IsTopic() && !item->GetQuestionNumber().isEmpty() &&
                              item->GetQuestionNumber() != QString(QChar(0));
        int depth = 0;
        for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
            ++depth;
        // Estimated start of the caption: one indentation per level including the arrow's column,
        // then 22 for a numbered question or 2 otherwise. With indentation 19, a numbered question
        // at depth 1 gives 19 × 2 + 22 = 60, and a topic gives 19 + 2 = 21.
        const int left = tree->indentation() * (depth + 1) + (numbered ? 20 + 2 : 2);
        const int width = tree->viewport()->width();
        // The tree asks again for every row whenever it is shown or laid
        // out; the answer depends only on what is measured here.
        const QString key = item->GetCaption() + QChar(0) + index.data(Qt::DisplayRole).toString() + QChar(0) +
                            option.font.key() + QChar(0) + QString::number(left) + QLatin1Char(' ') +
                            QString::number(width);
        // The NUL separators keep neighbouring parts from running together. Any change of caption,
        // text, font, indent or width gives a new key, and so a fresh measurement.
        if (const auto known = sizes_.constFind(key); known != sizes_.cend())
            return *known;
        // The default hint sets the least height a row can get.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QFontMetrics fm(option.font);
        const int room = std::max(1, CaptionRoom(left));
        // Width is the caption's single-line length but never more than the viewport, so the
        // stretched column does not ask for horizontal room.
        size.setWidth(std::min(left + fm.horizontalAdvance(item->GetCaption()) + 4, width));
        // Height of the caption wrapped in the same room paint gives it; the tall rectangle only
        // leaves the height unbounded. The 4 extra pixels cover the separator lines and the
        // one-pixel inset paint uses.
        const int high = fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, item->GetCaption()).height();
        size.setHeight(std::max(size.height(), high + 4));
        // The cache is emptied whole once it passes 4096 entries, since each width the panel is
        // dragged through adds a full set of keys.
        if (sizes_.size() > 4096)
            sizes_.clear();
        sizes_.insert(key, size);
        return size;
    }

private:
    // Hint cache keyed on everything sizeHint measures; it is mutable because sizeHint is const.
    mutable QHash<QString, QSize> sizes_;
    // The width a caption has from x to the tree's right edge.
    int CaptionRoom(int x) const { return frame_->navigatorTreeView->viewport()->width() - x - 2; }

    TNavigatorFrame *frame_;
};

}  // namespace

// After the base resize, a delayed layout makes the tree ask the delegate for every hint again.
// The cached hints miss because the width in their key has changed.
void TNavigatorTree::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    scheduleDelayedItemsLayout();
}

// Left empty so no branch indicators are drawn; the topic arrows come from the delegate.
void TNavigatorTree::drawBranches(QPainter *, const QRect &, const QModelIndex &) const {}

void TNavigatorTree::mousePressEvent(QMouseEvent *event)
{
    // mouseDown_ is true only while the base handler runs, which is when a click moves the current
    // item and emits currentItemChanged. TreeChange uses it to tell clicks from changes made by
    // code or keys.
    mouseDown_ = true;
    pressPos_ = event->position().toPoint();
    QTreeWidget::mousePressEvent(event);
    mouseDown_ = false;
}

TNavigatorFrame::TNavigatorFrame(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    titlePanel = new QLabel(QStringLiteral("Navigator"), this);
    titlePanel->setObjectName(QStringLiteral("titlePanel"));
    titlePanel->setFixedHeight(20);
    titlePanel->setAlignment(Qt::AlignCenter);
    QFont tf(QStringLiteral("Sans Serif"));
    tf.setPointSize(8);
    tf.setBold(true);
    titlePanel->setFont(tf);
    layout->addWidget(titlePanel);

    navigatorTreeView = new TNavigatorTree(this);
    navigatorTreeView->setObjectName(QStringLiteral("navigatorTreeView"));
    navigatorTreeView->setFrameShape(QFrame::NoFrame);
    navigatorTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    navigatorTreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Topics keep the first indent free for their arrows (drawn by the
    // delegate; the tree draws no branches of its own).
    navigatorTreeView->setRootIsDecorated(true);
    navigatorTreeView->setIndentation(19);
    navigatorTreeView->setHeaderHidden(true);
    // The one column is the tree's width; captions wrap within it.
    navigatorTreeView->header()->setSectionResizeMode(QHeaderView::Stretch);
    navigatorTreeView->header()->setStretchLastSection(true);
    navigatorTreeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    navigatorTreeView->setWordWrap(true);
    // Rows differ in height when captions wrap, so each row's own sizeHint is used.
    navigatorTreeView->setUniformRowHeights(false);
    // Double-click does not toggle topics; expansion follows selection through SelectNodeByName.
    navigatorTreeView->setExpandsOnDoubleClick(false);
    QFont nf(QStringLiteral("Arial"));
    nf.setPointSize(8);
    // Every attribute set, so that nothing is inherited from the window's bold font.
    nf.setBold(false);
    nf.setItalic(false);
    nf.setUnderline(false);
    navigatorTreeView->setFont(nf);
    // The delegate is parented to the frame, which deletes it.
    navigatorTreeView->setItemDelegate(new TNavigatorDelegate(this));
    layout->addWidget(navigatorTreeView);

    // Ordered as 2 × expanded + 1 × current, the index the delegate's paint computes.
    arrowImageList = {Arrow(false, false), Arrow(false, true), Arrow(true, false), Arrow(true, true)};

    // Expanding changes which row is highlighted, so the whole viewport is repainted.
    connect(navigatorTreeView, &QTreeWidget::itemExpanded, this, [this] { navigatorTreeView->viewport()->update(); });
    // Inactive while Initialise or Clear rebuild the tree, because the current item then changes
    // without a click.
    connect(navigatorTreeView, &QTreeWidget::currentItemChanged, this, [this] {
        if (changeAttached_)
            TreeChange();
    });
}

TNavigatorItem *TNavigatorFrame::ItemOf(const QTreeWidgetItem *node)
{
    // A null node, or a node without data under the role, yields a null pointer.
    return node ? static_cast<TNavigatorItem *>(node->data(0, kItemRole).value<void *>()) : nullptr;
}

QString TNavigatorFrame::NodeText(const TNavigatorItem *item)
{
    const QString number = item->GetQuestionNumber();
    // Topics show their caption alone, and so does a question without a number, such as a summary;
    // others show "number – caption". SelectNodeByName matches against this text.
    if (item->IsTopic() || number.isEmpty() || number == QString(QChar(0)))
        return item->GetCaption();
    return number + QStringLiteral(" – ") + item->GetCaption();
}

void TNavigatorFrame::Initialise(TCustomNavigatorData *data)
{
    data_ = data;
    // The same colour goes into both Window and Base, so the frame and the tree's empty area match
    // the delegate's row fill.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, TCustomNavigatorData::BackgroundColour());
    pal.setColor(QPalette::Base, TCustomNavigatorData::BackgroundColour());
    setPalette(pal);
    setAutoFillBackground(true);
    navigatorTreeView->setPalette(pal);
    initialised_ = true;
    // Off during the rebuild: clearing and adding nodes may move the current item, and that must
    // not reach TreeChange.
    changeAttached_ = false;
    navigatorTreeView->clear();
    // Builds exactly two levels, one top-level node per topic and one child per question, in the
    // data's order.
    for (int t = 0; t < data->TopicCount(); ++t) {
        TNavigatorTopic *topic = data->Topic(t);
        auto *top = new QTreeWidgetItem(navigatorTreeView, QStringList{topic->GetCaption()});
        top->setData(0, kItemRole, QVariant::fromValue<void *>(topic));
        for (int q = 0; q < topic->QuestionCount(); ++q) {
            TNavigatorItem *question = topic->Question(q);
            auto *child = new QTreeWidgetItem(top, QStringList{NodeText(question)});
            child->setData(0, kItemRole, QVariant::fromValue<void *>(question));
        }
    }
    // The tree starts with no current node; the data's selected flags are left as they are.
    navigatorTreeView->setCurrentItem(nullptr);
    navigatorTreeView->clearSelection();
    changeAttached_ = true;
}

void TNavigatorFrame::Clear()
{
    changeAttached_ = false;
    navigatorTreeView->clear();
    changeAttached_ = true;
}

void TNavigatorFrame::TreeChange()
{
    // collapsing_ drops changes raised by Collapse. inChange_ drops those that SelectNodeByName
    // causes below while the mouse is still down, which would otherwise re-enter here.
    if (!initialised_ || collapsing_ || inChange_)
        return;
    // Only a change the mouse made over a node counts as a click.
    if (!navigatorTreeView->MouseDown())
        return;
    // The node under the press point decides, not the new current item; a press on empty space
    // reports nothing.
    QTreeWidgetItem *node = navigatorTreeView->itemAt(navigatorTreeView->PressPos());
    TNavigatorItem *item = ItemOf(node);
    if (!item)
        return;
    inChange_ = true;
    // Finds the node again by its text, opens it if it is a topic or opens its parent if it is a
    // question, and collapses the other topics.
    SelectNodeByName(node->text(0), item->IsTopic(), true);
    inChange_ = false;
    // Runs after inChange_ is cleared, so the handler may move the tree itself.
    DoSelectItem(item);
}

// Marks the item in the data, then tells the handler, but only once Initialise has run. The
// repaint is needed because the delegate highlights from the data's flags.
void TNavigatorFrame::DoSelectItem(TNavigatorItem *item)
{
    if (data_)
        data_->Select(item);
    if (initialised_ && onSelectItem_)
        onSelectItem_(this, item);
    navigatorTreeView->viewport()->update();
}

TNavigatorItem *TNavigatorFrame::GetSelectedItem() const { return ItemOf(navigatorTreeView->currentItem()); }

// Every node, each topic followed by its questions, in display order.
QList<QTreeWidgetItem *> TNavigatorFrame::AllNodes() const
{
    QList<QTreeWidgetItem *> nodes;
    for (int t = 0; t < navigatorTreeView->topLevelItemCount(); ++t) {
        QTreeWidgetItem *top = navigatorTreeView->topLevelItem(t);
        nodes.append(top);
        for (int q = 0; q < top->childCount(); ++q)
            nodes.append(top->child(q));
    }
    return nodes;
}

void TNavigatorFrame::Collapse(QTreeWidgetItem *node)
{
    if (!node->isExpanded())
        return;
    // Set around the collapse so any current-item change it raises is ignored by TreeChange.
    collapsing_ = true;
    node->setExpanded(false);
    collapsing_ = false;
}

void TNavigatorFrame::SelectNodeByName(const QString &name, bool expand, bool collapseOthers)
{
    QTreeWidgetItem *found = nullptr;
    // Case-insensitive match on the whole node text; the first node in AllNodes order wins, and no
    // match changes nothing.
    for (QTreeWidgetItem *node : AllNodes())
        if (node->text(0).compare(name, Qt::CaseInsensitive) == 0) {
            found = node;
            break;
        }
    if (!found)
        return;
    navigatorTreeView->setCurrentItem(found);
    QTreeWidgetItem *kept = nullptr;
    // A question always opens its topic, while a topic opens only when expand is set; kept is the
    // topic left open. For example, "D1 – Work-related car expenses" becomes current, Deductions
    // opens, and with collapseOthers every other topic closes.
    if (found->parent()) {
        kept = found->parent();
        kept->setExpanded(true);
    } else {
        kept = found;
        if (expand)
            found->setExpanded(true);
    }
    if (collapseOthers)
        for (int t = 0; t < navigatorTreeView->topLevelItemCount(); ++t)
            if (navigatorTreeView->topLevelItem(t) != kept)
                Collapse(navigatorTreeView->topLevelItem(t));
}

// Maps a few page numbers to another one and returns every other page unchanged; for example, 5302
// and 5309 both give 5301.
int TNavigatorFrame::OriginalTargetScreenID(int page)
{
    switch (page) {
    case 231: return 228;
    case 4603: return 4601;
    case 5302: case 5309: return 5301;
    case 5532: return 5501;
    case 6107: return 6101;
    case 6303: return 6301;
    case 6406: return 6401;
    case 7003: return 7001;
    case 7703: return 7701;
    default: return page;
    }
}

void TNavigatorFrame::SelectItemByScreenID(int page)
{
    if (!data_)
        return;
    // Nothing changes when the current node's item already has the mapped screen id, for example
    // page 5309 while the node with screen 5301 is current.
    if (TNavigatorItem *current = GetSelectedItem())
        if (OriginalTargetScreenID(page) == current->GetScreenId())
            return;
    // The page looked up can differ from the one asked for: 225 becomes 230, 232 becomes 219, and
    // 325 to 327 become 310.
    int lookup = page;
    if (page == 225)
        lookup = 230;
    else if (page == 232)
        lookup = 219;
    else if (page >= 325 && page <= 327)
        lookup = 310;
    TNavigatorItem *target = data_->FindItem(lookup);
    if (!target)
        return;
    // The handler is taken out for the rest of the method, so no DoSelectItem reached while nodes
    // are selected can report to it. Restore's destructor puts it back on every way out,
    // exceptions included.
    TSelectItemEvent handler = std::exchange(onSelectItem_, nullptr);
    struct Restore {
        TSelectItemEvent &slot;
        TSelectItemEvent saved;
        ~Restore() { slot = std::move(saved); }
    } restore{onSelectItem_, std::move(handler)};
    // Selects every node with the target's screen id, so where two nodes share one, the later node
    // ends as current.
    for (QTreeWidgetItem *node : AllNodes())
        if (TNavigatorItem *item = ItemOf(node); item && item->GetScreenId() == target->GetScreenId())
            SelectNodeByName(node->text(0), true, true);
    // Sets the data's flags directly, bypassing DoSelectItem and so the handler.
    data_->Select(target);
    navigatorTreeView->viewport()->update();
}

}  // namespace dulo
