#pragma once
// Whether a control the user has moved to can be seen: the part of it that
// shows through every widget that holds it, down to the frame's panel.
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QRadioButton>
#include <QApplication>
#include <QCoreApplication>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <functional>

namespace dulo::test {

constexpr int kFocusSlack = 2;

// The part of the widget that shows inside the panel, in panel coordinates
// (empty when the panel does not hold it), and the smallest width and height
// of what holds it.
inline QRect ShownPart(const QWidget *w, const QWidget *panel, QSize *room = nullptr)
{
    QRect r = w->rect();
    QSize smallest(INT_MAX, INT_MAX);
    const QWidget *p = w;
    for (; p && p != panel; p = p->parentWidget()) {
        if (!p->isVisible())
            return {};
        r.translate(p->pos());
        const QWidget *holder = p->parentWidget();
        if (!holder)
            return {};
        r &= holder->rect();
        smallest = smallest.boundedTo(holder->size());
    }
    if (!p)
        return {};
    if (room)
        *room = smallest;
    return r;
}

// Whether the whole widget shows in the panel; a widget larger than what
// holds it shows as much of itself as there is room for.
inline bool ShownWhole(const QWidget *w, const QWidget *panel)
{
    QSize room;
    const QRect shown = ShownPart(w, panel, &room);
    if (shown.isEmpty())
        return false;
    return shown.width() >= std::min(w->width(), room.width()) - kFocusSlack &&
           shown.height() >= std::min(w->height(), room.height()) - kFocusSlack;
}

inline QString ControlName(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            return p->objectName();
    return QString::fromLatin1(w->metaObject()->className());
}

// Puts the focus on the page's first control and presses Tab from control to
// control as long as the focus stays on the page and reaches a control (or a
// grid cell) it has not reached before; names each control reached that
// does not show whole in the panel. `stillShown` is false once a key has
// taken the frame to another page.
inline QStringList TabWalkFaults(QWidget *screen, QWidget *panel, const QString &prefix,
                                 const std::function<bool()> &stillShown, int maxSteps = 300)
{
    QStringList faults;
    QWidget *first = nullptr;
    for (QWidget *w = screen->nextInFocusChain(); w && w != screen && screen->isAncestorOf(w); w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
            first = w;
            break;
        }
    if (!first)
        return faults;
    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::sendPostedEvents();
    QSet<QString> reached;
    for (int step = 0; step < maxSteps && stillShown(); ++step) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !screen->isAncestorOf(focus))
            break;
        const QRect at(focus->mapTo(panel, QPoint(0, 0)), focus->size());
        const QString key = QStringLiteral("%1@%2,%3").arg(quintptr(focus)).arg(at.x()).arg(at.y());
        if (reached.contains(key))
            break;
        reached.insert(key);
        if (!ShownWhole(focus, panel)) {
            const QRect shown = ShownPart(focus, panel);
            faults << prefix + QStringLiteral(": %1 (%2,%3 %4x%5) takes the focus but shows %6x%7 of it in the %8x%9 panel")
                                   .arg(ControlName(focus)).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                                   .arg(shown.width()).arg(shown.height()).arg(panel->width()).arg(panel->height());
        }
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Tab);
        QCoreApplication::sendPostedEvents();
    }
    return faults;
}

// The box a focused control belongs to: a combo box's edit box and a grid's
// cell editor are the combo box and the grid.
inline QWidget *TabBoxOf(QWidget *focus, const QWidget *screen)
{
    QWidget *box = focus;
    for (QWidget *p = focus->parentWidget(); p && p != screen; p = p->parentWidget())
        if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p) ||
            (qobject_cast<QAbstractScrollArea *>(p) && p->inherits("dulo::TMyCustomGrid")))
            box = p;
    return box;
}

// Whether the user fills the control in: an edit box that takes typing, a
// list, a spin box, a check box, a radio button, a grid.
inline bool IsBoxToFill(const QWidget *w)
{
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return !edit->isReadOnly();
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w) ||
           w->inherits("dulo::TMyCustomGrid");
}

// The boxes in the order the page is read: row by row from the top (a box
// whose top lies above the middle of a row's first box is on that row),
// each row from left to right.
inline QList<QWidget *> ReadingOrder(QList<QWidget *> boxes, const QHash<QWidget *, QRect> &place)
{
    std::stable_sort(boxes.begin(), boxes.end(),
                     [&](QWidget *a, QWidget *b) { return place[a].top() < place[b].top(); });
    QHash<QWidget *, int> row;
    int rows = 0;
    int rowMiddle = INT_MIN;
    for (QWidget *w : boxes) {
        if (place[w].top() >= rowMiddle) {
            ++rows;
            rowMiddle = place[w].center().y();
        }
        row.insert(w, rows);
    }
    std::stable_sort(boxes.begin(), boxes.end(), [&](QWidget *a, QWidget *b) {
        return row[a] != row[b] ? row[a] < row[b] : place[a].left() < place[b].left();
    });
    return boxes;
}

// Puts the focus on the page's first box and presses Tab from box to box
// (F6 out of a grid, where Tab goes from cell to cell):
// names each Tab that does not go from a box the user fills to the next one
// in reading order (skipping one, or going back), and each box to fill that
// Tab never reaches. Captions that take the focus for a screen reader may
// come between; a radio button stands for its group.
inline QStringList TabOrderFaults(QWidget *screen, const QString &prefix, const std::function<bool()> &stillShown,
                                  int maxSteps = 300)
{
    QStringList faults;
    // Where every box lies as the page opens (scrolling moves them later).
    QHash<QWidget *, QRect> place;
    for (QWidget *w : screen->findChildren<QWidget *>())
        if (IsBoxToFill(w) && TabBoxOf(w, screen) == w)
            place.insert(w, QRect(w->mapTo(screen, QPoint(0, 0)), w->size()));
    if (place.isEmpty())
        return faults;
    // From the box the page reads first.
    QWidget *first = ReadingOrder(place.keys(), place).front();
    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::sendPostedEvents();
    QList<QWidget *> order;
    QWidget *leftFrom = nullptr;   // the box Tab left the page from
    for (int step = 0; step < maxSteps && stillShown(); ++step) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !screen->isAncestorOf(focus)) {
            leftFrom = order.isEmpty() ? nullptr : order.back();
            break;
        }
        QWidget *box = TabBoxOf(focus, screen);
        if (place.contains(box)) {
            if (!order.isEmpty() && order.front() == box && order.size() > 1)
                break;   // round the page once
            if (order.isEmpty() || order.back() != box) {
                if (order.contains(box))
                    break;
                order << box;
            }
        }
        // Tab moves from cell to cell inside a grid; F6 leaves it.
        const bool inGrid = box->inherits("dulo::TMyCustomGrid");
        QTest::keyClick(static_cast<QWidget *>(nullptr), inGrid ? Qt::Key_F6 : Qt::Key_Tab);
        QCoreApplication::sendPostedEvents();
    }
    // A radio button Tab passes by stands for its group; a box Tab never
    // reaches is a fault of its own.
    QList<QWidget *> reached;
    for (QWidget *w : place.keys())
        if (order.contains(w))
            reached << w;
        else if (!qobject_cast<QRadioButton *>(w))
            faults << prefix + QStringLiteral(": Tab never reaches %1").arg(ControlName(w));
    reached = ReadingOrder(reached, place);
    for (int i = 0; i + 1 < order.size(); ++i) {
        const int at = int(reached.indexOf(order[i]));
        // From the last box Tab may go round to the first.
        QWidget *expected = at + 1 < reached.size() ? reached[at + 1] : nullptr;
        if (order[i + 1] != expected && !(expected == nullptr && order[i + 1] == reached.value(0)))
            faults << prefix + QStringLiteral(": Tab from %1 goes to %2, not to %3")
                                   .arg(ControlName(order[i]), ControlName(order[i + 1]),
                                        expected ? ControlName(expected) : QStringLiteral("(none: it is the last)"));
    }
    if (leftFrom) {
        const int at = int(reached.indexOf(leftFrom));
        if (at + 1 < reached.size())
            faults << prefix + QStringLiteral(": Tab from %1 leaves the page, not to %2")
                                   .arg(ControlName(leftFrom), ControlName(reached[at + 1]));
    }
    return faults;
}

}  // namespace dulo::test
