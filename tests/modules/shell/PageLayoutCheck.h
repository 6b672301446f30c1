#pragma once
// What makes a shown module page look broken, found on its widgets: a text
// label line cut at the label's or the page's right edge (a text label never
// wraps), a control lying partly outside the page or the panel that holds it,
// and two input controls on top of each other.
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "tests/support/GridTitleCheck.h"
#include "tests/support/ReadableTextCheck.h"
#include "tests/support/ShownTextCheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace dulo::test {

// PaintedRect (where a text label paints its text) comes with the readable text check.

inline bool IsInputControl(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QAbstractScrollArea *>(w);
}

// A control's own parts (a combo's edit box, a grid's cells) are its own
// business: only panels and group boxes are looked into.
inline bool HoldsControls(const QWidget *w)
{
    return !IsInputControl(w) && !qobject_cast<const TTextLbl *>(w);
}

inline QString Describe(const QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    const QRect r = w->geometry();
    return QStringLiteral("%1 (%2,%3 %4x%5)").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A table's column titles: every title whole in its cell.
inline void CheckTitles(TXGrid *grid, const QString &where, QStringList &faults)
{
    faults << CutGridTitles(grid, QStringLiteral("%1: %2").arg(where, Describe(grid)));
}

namespace detail {

// `room` is the rectangle, in `parent`'s coordinates, its children must keep
// within: the page's client area narrowed by every panel on the way.
inline void CheckChildren(QWidget *page, QWidget *parent, const QRect &room, const QString &where,
                          QStringList &faults)
{
    QList<QWidget *> inputs;
    QList<std::pair<QWidget *, QRect>> texts;
    for (QObject *object : parent->children()) {
        auto *w = qobject_cast<QWidget *>(object);
        if (!w || w->isWindow() || !w->isVisibleTo(page))
            continue;
        const QRect r = w->geometry();
        if (r.isEmpty())
            continue;
        if (!room.contains(r))
            faults << QStringLiteral("%1: %2 lies outside (%3,%4 %5x%6)")
                          .arg(where, Describe(w))
                          .arg(room.x())
                          .arg(room.y())
                          .arg(room.width())
                          .arg(room.height());
        if (auto *label = qobject_cast<TTextLbl *>(w)) {
            const QRect painted = PaintedRect(label);
            const int space = std::min(label->width(), room.right() + 1 - r.x());
            if (painted.right() + 1 > space)
                faults << QStringLiteral("%1: %2 paints text to %3, room for %4")
                              .arg(where, Describe(w))
                              .arg(painted.right() + 1)
                              .arg(space);
            if (painted.bottom() + 1 > label->height())
                faults << QStringLiteral("%1: %2 paints text down to %3, room for %4")
                              .arg(where, Describe(w))
                              .arg(painted.bottom() + 1)
                              .arg(label->height());
            if (!painted.isEmpty())
                texts << std::pair{w, painted.translated(r.topLeft())};
        }
        if (IsInputControl(w))
            inputs << w;
        if (auto *grid = qobject_cast<TXGrid *>(w))
            CheckTitles(grid, where, faults);
        // A scroll area's contents may run past it: they keep within themselves.
        if (auto *scroll = qobject_cast<QScrollArea *>(w); scroll && scroll->widget())
            CheckChildren(page, scroll->widget(), scroll->widget()->rect(), where, faults);
        if (HoldsControls(w)) {
            const QRect inner = room.translated(-r.topLeft()).intersected(w->rect());
            CheckChildren(page, w, inner, where, faults);
        }
    }
    // A read-only box laid exactly over a disabled list, in the
    // vision-impaired look, is the list's copy for a screen reader: it
    // shows the list's own text, and hides nothing.
    const auto readerCopy = [](QWidget *a, QWidget *b) {
        auto *edit = qobject_cast<QLineEdit *>(a);
        auto *list = qobject_cast<QComboBox *>(b);
        return edit && list && edit->isReadOnly() && !list->isEnabled() && a->geometry() == b->geometry();
    };
    for (int i = 0; i < inputs.size(); ++i)
        for (int j = i + 1; j < inputs.size(); ++j) {
            if (readerCopy(inputs[i], inputs[j]) || readerCopy(inputs[j], inputs[i]))
                continue;
            const QRect both = inputs[i]->geometry().intersected(inputs[j]->geometry());
            if (both.width() > 2 && both.height() > 2)
                faults << QStringLiteral("%1: %2 overlaps %3").arg(where, Describe(inputs[i]), Describe(inputs[j]));
        }
    // Text painted over a control or over another label's text.
    const auto overlap = [](const QRect &a, const QRect &b) {
        const QRect both = a.intersected(b);
        return both.width() > 2 && both.height() > 2;
    };
    for (int i = 0; i < texts.size(); ++i) {
        for (QWidget *input : inputs)
            if (overlap(texts[i].second, input->geometry()))
                faults << QStringLiteral("%1: the text of %2 runs over %3").arg(where, Describe(texts[i].first), Describe(input));
        for (int j = i + 1; j < texts.size(); ++j)
            if (overlap(texts[i].second, texts[j].second))
                faults << QStringLiteral("%1: the texts of %2 and %3 overlap")
                              .arg(where, Describe(texts[i].first), Describe(texts[j].first));
    }
}

}  // namespace detail

// Every fault of the page shown, each line starting with `where`.
inline QStringList LayoutFaults(QWidget *page, const QString &where)
{
    QStringList faults;
    detail::CheckChildren(page, page, page->rect(), where, faults);
    // Every other text a user reads, against the panel the page shows in.
    faults << CutTexts(page, page->parentWidget() ? page->parentWidget() : page, where, false);
    // What the texts say, and amount columns too narrow for their values.
    faults << ShownTextFaults(page, where) << NarrowGridColumnsOf(page, where);
    return faults;
}

// The faults of the page a module window shows, as LayoutFaults names them;
// with DULO_PAGE_PICTURES set, a picture of the window is also saved in that
// folder as `picture`.png.
inline QStringList ShownPageFaults(QWidget *window, QWidget *page, const QString &where, const QString &picture)
{
    QStringList faults = LayoutFaults(page, where);
    // The module frame around the page: its title, buttons and navigator.
    faults << ShownTextFaults(window, where, page);
    const QString pictures = qEnvironmentVariable("DULO_PAGE_PICTURES");
    if (!pictures.isEmpty())
        window->grab().save(QStringLiteral("%1/%2.png").arg(pictures, picture));
    return faults;
}

}  // namespace dulo::test
