#pragma once
// Whether a control the user has moved to can be seen: the part of it that
// shows through every widget that holds it, down to the frame's panel.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>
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

}  // namespace dulo::test
