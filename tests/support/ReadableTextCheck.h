#pragma once
// Whether every text a user reads on a window shows whole: labels, check
// boxes, radio buttons, buttons (push and tool), group box titles, table
// column titles beside their sort markers and list or tree entries. Each is
// measured with its own font's metrics, word-wrap aware, in the rectangle
// its control draws the text in. A text is cut when
//   - it does not fit that rectangle;
//   - its control lies outside the visible area (the part of the window a
//     user sees) and no scroll area on the way can scroll to it;
//   - another visible control lies over the text.
// Text labels (TTextLbl) paint their own markup: their tests stay with the
// page-layout tests, which paint them; here they count only as what may lie
// over another control's text.
#include "framework/ControlRoutines.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "tests/support/GridTitleCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace dulo::test {

// Where the label paints its text, laid out on a label so wide and tall that
// nothing is cut (empty when it paints nothing).
inline QRect PaintedRect(TTextLbl *label)
{
    const QSize designed = label->size();
    const QSize big(designed.width() + 2000, designed.height() + 600);
    label->resize(big);
    QImage image(big, QImage::Format_RGB32);
    const QRgb background = label->Color().rgb();
    image.fill(background);
    label->render(&image);
    label->resize(designed);
    // An attention label's frame runs along all four edges: its outer rows
    // and columns are left out.
    int left = big.width(), top = big.height(), right = -1, bottom = -1;
    for (int y = 2; y < big.height() - 2; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 2; x < big.width() - 4; ++x)
            if (line[x] != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

namespace readable {

constexpr int kSlack = 2;   // pixels a text may run over by (antialiasing)

inline QString NameOf(const QWidget *w)
{
    const QString name = w->objectName();
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

// A caption as shown: "&&" is one ampersand, a lone "&" marks the mnemonic.
inline QString Shown(const QString &caption)
{
    QString out;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        else if (caption[i] == QLatin1Char('&'))
            continue;
        out += caption[i];
    }
    return out;
}

inline QString Quote(const QString &text)
{
    QString t = QString(text).replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QLatin1Char('|'));
    return QLatin1Char('"') + (t.size() > 48 ? t.left(45) + QStringLiteral("...") : t) + QLatin1Char('"');
}

// Width and height a text needs laid out in `width` (wrapping) or as written.
inline QSize Needed(const QFontMetrics &metrics, const QString &text, int width, bool wrap)
{
    if (wrap)
        return metrics.boundingRect(QRect(0, 0, std::max(width, 1), 100000), Qt::TextWordWrap, text).size();
    int widest = 0;
    const QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return QSize(widest, int(lines.size()) * metrics.lineSpacing() - metrics.leading());
}

// Whether a word of the text is wider than a wrapping width: it is cut.
inline QString WordTooWide(const QFontMetrics &metrics, const QString &text, int width)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString &word : text.split(blanks, Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > width + kSlack)
            return word;
    return QString();
}

// Where in `w` its text is drawn (empty for controls without text).
struct TTextPlace {
    QString text;
    QRect room;          // the rectangle the text is drawn in, in w's coordinates
    bool wrap = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};

inline TTextPlace PlaceOf(QWidget *w)
{
    TTextPlace place;
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (qobject_cast<TTextLbl *>(w) || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
            return place;
        place.text = label->buddy() ? Shown(label->text()) : label->text();
        place.room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        place.wrap = label->wordWrap();
        place.align = label->alignment();
    } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(check);
        opt.text = check->text();
        place.text = Shown(check->text());
        place.room = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, check);
        place.wrap = check->property("wordWrap").toBool();
    } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(radio);
        opt.text = radio->text();
        place.text = Shown(radio->text());
        place.room = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, radio);
        place.wrap = radio->property("wordWrap").toBool();
    } else if (auto *push = qobject_cast<QPushButton *>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(push);
        opt.text = push->text();
        opt.icon = push->icon();
        opt.iconSize = push->iconSize();
        place.text = Shown(push->text());
        // The room the style's size hint gives a text: the button less its
        // margin and frame.
        const int margin = push->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, push) +
                           2 * push->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, push);
        place.room = push->rect().adjusted(margin / 2, 2, -(margin - margin / 2), -2);
        if (!push->icon().isNull())
            place.room.setLeft(place.room.left() + push->iconSize().width() + 4);
        place.align = Qt::AlignCenter;
    } else if (auto *tool = qobject_cast<QToolButton *>(w)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly || tool->text().isEmpty())
            return place;
        place.text = Shown(tool->text());
        // A tool button's text needs the room its size hint gives it.
        const QSize hint = tool->sizeHint();
        const int text = QFontMetrics(tool->font()).horizontalAdvance(place.text);
        place.room = QRect(0, 0, tool->width() - (hint.width() - text), tool->height());
        place.align = Qt::AlignCenter;
    }
    return place;
}

// The rectangle the text covers in w's coordinates.
inline QRect InkOf(QWidget *w, const TTextPlace &place)
{
    const QFontMetrics metrics(w->font());
    const int flags = int(place.align) | (place.wrap ? int(Qt::TextWordWrap) : 0);
    return metrics.boundingRect(place.room, flags, place.text) & w->rect();
}

inline bool Readable(const QWidget *w)
{
    return (qobject_cast<const QLabel *>(w) && !qobject_cast<const TTextLbl *>(w)) ||
           qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QGroupBox *>(w) ||
           qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const TXGrid *>(w);
}

// Whether the widget shows nothing of its own and only holds others.
inline bool IsContainer(const QWidget *w)
{
    const QByteArray cls = w->metaObject()->className();
    return cls == "QWidget" || cls == "QFrame" || cls == "QStackedWidget" || cls == "QScrollArea" ||
           qobject_cast<const QGroupBox *>(w);
}

// The part of `w` a user can see or scroll to, in w's coordinates, up to
// `area`: each parent clips, but a scroll area's contents are reachable
// whole when the scroll area itself is.
inline QRect ReachableRect(QWidget *w, QWidget *area)
{
    QRect r = w->rect();
    QPoint offset(0, 0);   // w's origin in the coordinates of `current`
    for (QWidget *current = w; current != area && current->parentWidget(); current = current->parentWidget()) {
        QWidget *parent = current->parentWidget();
        auto *scroll = qobject_cast<QScrollArea *>(parent->parentWidget());
        if (scroll && scroll->widget() == current) {
            r &= current->rect().translated(-offset);
            // A direction the box never scrolls in shows only its viewport's breadth.
            const QSize shown = scroll->viewport()->size();
            if (scroll->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                r &= QRect(-current->x() - offset.x(), r.y(), shown.width(), r.height());
            if (scroll->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                r &= QRect(r.x(), -current->y() - offset.y(), r.width(), shown.height());
            return ReachableRect(scroll, area) == scroll->rect() ? r : QRect();
        }
        offset += current->pos();
        r &= parent->rect().translated(-offset);
    }
    return r;
}

}  // namespace readable

// One line per text of `root` and its children that does not show whole,
// each starting with `where`. `area` is the widget whose rectangle a user
// sees (root itself or one of its ancestors).
inline QStringList CutTexts(QWidget *root, QWidget *area, const QString &where, bool paintTextLabels = true)
{
    using namespace readable;
    QStringList faults;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        if (w->isWindow() && w != root)
            continue;
        if (!w->isVisibleTo(root->window()) || w->width() <= 0 || w->height() <= 0)
            continue;
        // The inner parts of an item view or a combo box are their own business.
        bool part = false;
        for (QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget())
            if ((qobject_cast<QAbstractScrollArea *>(p) && !qobject_cast<QScrollArea *>(p)) ||
                qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractSpinBox *>(p))
                part = true;
        if (part)
            continue;
        const QString prefix = where + QStringLiteral(": ") + NameOf(w);
        const bool readable = Readable(w);
        // Outside what a user can see or scroll to.
        if (readable || qobject_cast<TTextLbl *>(w) || qobject_cast<QLineEdit *>(w) ||
            qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w)) {
            // What must be seen: a text's ink, else the whole control.
            QRect need = w->rect();
            if (auto *label = qobject_cast<TTextLbl *>(w))
                need = PaintedRect(label) & w->rect();   // a frame runs along its edges
            else if (const TTextPlace place = PlaceOf(w); !place.text.trimmed().isEmpty())
                need = InkOf(w, place);
            const QRect reach = ReachableRect(w, area);
            if (!need.isEmpty() && !reach.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(need)) {
                const QRect r(w->mapTo(area, QPoint(0, 0)), w->size());
                faults << prefix + QStringLiteral(" at (%1,%2 %3x%4) lies outside the visible %5 (%6x%7)")
                                       .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                       .arg(NameOf(area)).arg(area->width()).arg(area->height());
                continue;
            }
        }
        if (auto *label = qobject_cast<TTextLbl *>(w); label && paintTextLabels) {
            const QRect painted = PaintedRect(label);
            if (painted.right() + 1 > label->width() + kSlack || painted.bottom() + 1 > label->height() + kSlack)
                faults << prefix + QStringLiteral(" %1: paints to %2,%3, room for %4x%5")
                                       .arg(Quote(label->plainTextLines().value(0)))
                                       .arg(painted.right() + 1).arg(painted.bottom() + 1)
                                       .arg(label->width()).arg(label->height());
            // What lies over its text.
            for (QObject *o : label->parentWidget()->children()) {
                auto *other = qobject_cast<QWidget *>(o);
                if (!other || other == w || other->isWindow() || !other->isVisibleTo(root->window()) ||
                    IsContainer(other) || qobject_cast<TTextLbl *>(other))
                    continue;
                const QRect both = painted.translated(label->pos()) & other->geometry();
                if (both.width() > kSlack && both.height() > kSlack)
                    faults << prefix + QStringLiteral(" %1: %2 lies over it")
                                           .arg(Quote(label->plainTextLines().value(0)), NameOf(other));
            }
        }
        if (!readable)
            continue;

        if (auto *group = qobject_cast<QGroupBox *>(w)) {
            if (group->title().isEmpty())
                continue;
            const QFontMetrics metrics(group->font());
            const int needed = metrics.horizontalAdvance(Shown(group->title())) + 16 +
                               (group->isCheckable() ? 20 : 0);
            if (needed > group->width() + kSlack)
                faults << prefix + QStringLiteral(" title %1: %2 px wide, room for %3")
                                       .arg(Quote(Shown(group->title()))).arg(needed).arg(group->width());
            continue;
        }
        if (auto *grid = qobject_cast<TXGrid *>(w)) {
            faults << CutGridTitles(grid, where);
            // A table made to show all its rows shows the last one whole:
            // one that misses by less than a row leaves it half hidden.
            int rows = 0;
            for (int r = 0; r < grid->RowCount(); ++r)
                rows += grid->RowHeights(r) + grid->GridLineWidth();
            const int shown = grid->viewport()->height();
            if (rows > shown + kSlack && rows - shown < grid->DefaultRowHeight())
                faults << prefix + QStringLiteral(" its last row is partly hidden: its %1 rows need %2 px, it shows %3")
                                       .arg(grid->RowCount()).arg(rows).arg(shown);
            continue;
        }
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            // Every entry whole within the view's visible width (a view that
            // scrolls sideways shows an entry only in part).
            const int room = view->viewport()->width();
            const QFontMetrics metrics(view->font());
            const auto check = [&](const QString &text, const QRect &cell, int indent) {
                if (view->property("wordWrap").toBool()) {
                    // Wrapped within the view: as many lines as its row holds
                    // (an entry's number counts as part of its text).
                    const int width = room - indent - 4;
                    const int high = metrics.boundingRect(QRect(0, 0, std::max(width, 1), 10000), Qt::TextWordWrap, text).height();
                    if (high > cell.height() + kSlack || !WordTooWide(metrics, text, width).isEmpty())
                        faults << prefix + QStringLiteral(" entry %1: %2 px high in %3 px, its row %4")
                                               .arg(Quote(text)).arg(high).arg(width).arg(cell.height());
                    return;
                }
                const int needed = indent + metrics.horizontalAdvance(text) + 6;
                if (needed > room + kSlack || metrics.height() > cell.height() + kSlack)
                    faults << prefix + QStringLiteral(" entry %1: %2 px wide, room for %3")
                                           .arg(Quote(text)).arg(needed).arg(room);
            };
            if (auto *tree = qobject_cast<QTreeWidget *>(view)) {
                for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                    QTreeWidgetItem *item = *it;
                    bool shown = !item->isHidden();
                    int depth = 0;
                    for (QTreeWidgetItem *p = item->parent(); p; p = p->parent(), ++depth)
                        shown = shown && p->isExpanded() && !p->isHidden();
                    if (!shown)
                        continue;
                    const QRect cell = tree->visualItemRect(item);
                    const int iconWidth = item->icon(0).isNull() ? 0 : tree->iconSize().width() + 4;
                    const int indent = tree->indentation() * (depth + (tree->rootIsDecorated() ? 1 : 0)) + iconWidth;
                    // A navigator draws an entry's number ("T2 – ") in the
                    // indent before the caption: only the caption takes room.
                    static const QRegularExpression number(QStringLiteral("^\\S+ – "));
                    QString text = item->text(0);
                    if (tree->wordWrap())
                        text.remove(number);
                    check(text, cell, indent);
                }
            } else if (auto *list = qobject_cast<QListWidget *>(view)) {
                for (int i = 0; i < list->count(); ++i)
                    if (!list->item(i)->isHidden())
                        check(list->item(i)->text(), list->visualItemRect(list->item(i)),
                              list->item(i)->icon().isNull() ? 0 : list->iconSize().width() + 4);
            }
            continue;
        }

        const TTextPlace place = PlaceOf(w);
        if (place.text.trimmed().isEmpty())
            continue;
        const QFontMetrics metrics(w->font());
        const QSize needed = Needed(metrics, place.text, place.room.width(), place.wrap);
        if (place.wrap) {
            const QString word = WordTooWide(metrics, place.text, place.room.width());
            if (!word.isEmpty())
                faults << prefix + QStringLiteral(" %1: the word \"%2\" is wider than its %3 px")
                                       .arg(Quote(place.text), word).arg(place.room.width());
        } else if (needed.width() > place.room.width() + kSlack) {
            faults << prefix + QStringLiteral(" %1: %2 px wide, room for %3")
                                   .arg(Quote(place.text)).arg(needed.width()).arg(place.room.width());
        }
        // A single line may sit in a box a little lower than the font's full
        // height; more lines than the box holds are cut.
        const int lines = place.wrap ? needed.height() / std::max(metrics.lineSpacing(), 1) : 1;
        const int high = lines > 1 ? needed.height() : metrics.ascent() + 1;
        if (high > place.room.height() + kSlack)
            faults << prefix + QStringLiteral(" %1: %2 px high, room for %3")
                                   .arg(Quote(place.text)).arg(high).arg(place.room.height());

        // Another visible control over the text: a sibling, or a control
        // of the same window stacked above.
        const QRect ink = InkOf(w, place).translated(w->pos());
        QWidget *parent = w->parentWidget();
        if (!parent)
            continue;
        for (QObject *o : parent->children()) {
            auto *other = qobject_cast<QWidget *>(o);
            if (!other || other == w || other->isWindow() || !other->isVisibleTo(root->window()) ||
                (IsContainer(other) && !qobject_cast<QGroupBox *>(other)))
                continue;
            QRect covers = other->geometry();
            if (auto *label = qobject_cast<TTextLbl *>(other)) {
                // A text label covers its whole box when it is framed or
                // filled (a notice), else the lines it holds.
                if (label->plainTextLines().join(QString()).trimmed().isEmpty())
                    continue;
            } else if (Readable(other) && !qobject_cast<QGroupBox *>(other) && !qobject_cast<TXGrid *>(other) &&
                       !qobject_cast<QAbstractItemView *>(other)) {
                const TTextPlace theirs = PlaceOf(other);
                if (theirs.text.trimmed().isEmpty())
                    continue;
                // Two texts side by side: only where both paint.
                covers = InkOf(other, theirs).translated(other->pos());
                if (!qobject_cast<QLabel *>(other))
                    covers = other->geometry();
            }
            if (auto *group = qobject_cast<QGroupBox *>(other)) {
                // A group box frames its contents: only its title line covers.
                covers = QRect(group->pos(), QSize(group->width(), QFontMetrics(group->font()).height()));
                if (group->isAncestorOf(w))
                    continue;
            }
            const QRect both = ink & covers;
            if (both.width() > kSlack && both.height() > kSlack)
                faults << prefix + QStringLiteral(" %1: %2 lies over it").arg(Quote(place.text), NameOf(other));
        }
    }
    return faults;
}

}  // namespace dulo::test
