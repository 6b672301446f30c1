// Every page of the interview is laid out so that a user sees all of it: no
// text line is cut off at its label's right edge or the page's, no control
// reaches out of the page, no two controls lie over each other, and every
// table's column titles show whole.
//
// A text label lays its lines out as written and never wraps, so a line
// longer than the label is cut off: the check paints each label once on a
// canvas wide enough for anything and looks for ink past the room it has.
#include "tests/screens/ScreenFlow.h"

#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/PageTable.h"
#include "tests/support/GridTitleCheck.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QImage>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <vector>

namespace dulo {
namespace {

constexpr int kSlack = 2;   // pixels two controls may share, or stick out by
constexpr int kBelow = 400;   // room below a label for lines it cuts off

// Where the label paints its text, laid out on a label so wide that nothing
// is cut: the first and last painted columns (left > right when it paints
// nothing).
struct TInk {
    int left = 0;
    int right = -1;
    int bottom = -1;
    QVector<QRect> rows;   // each painted row's first to last painted column
};

TInk PaintedInk(TTextLbl *label, int extra, int below)
{
    const QSize designed = label->size();
    const int wide = designed.width() + extra;
    const int tall = designed.height() + below;
    label->resize(wide, tall);
    QImage image(wide, tall, QImage::Format_RGB32);
    const QRgb background = label->Color().rgb();
    image.fill(background);
    label->render(&image);
    label->resize(designed);
    // A framed label's frame runs along all four edges: its two outer rows
    // are left out, and so are the columns that run from top to bottom.
    const auto *top = reinterpret_cast<const QRgb *>(image.constScanLine(2));
    const auto *foot = reinterpret_cast<const QRgb *>(image.constScanLine(tall - 3));
    std::vector<bool> frame(wide);
    for (int x = 0; x < wide; ++x)
        frame[x] = top[x] != background && foot[x] != background;
    TInk ink{wide, -1, -1};
    for (int y = 2; y < tall - 2; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = -1;
        for (int x = 0; x < wide; ++x)
            if (row[x] != background && !frame[x]) {
                first = x;
                ink.left = std::min(ink.left, x);
                ink.bottom = y + 1;
                break;
            }
        if (first < 0)
            continue;
        for (int x = wide - 1; x >= 0; --x)
            if (row[x] != background && !frame[x]) {
                ink.right = std::max(ink.right, x + 1);
                ink.rows << QRect(QPoint(first, y), QPoint(x, y));
                break;
            }
    }
    return ink;
}

bool IsInputControl(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractButton *>(w) || qobject_cast<const TMyCustomGrid *>(w) ||
           qobject_cast<const QAbstractItemView *>(w);
}

// Whether the widget lies inside a scroll area's contents (or is a piece of
// a grid or list), where being outside the page is scrolling, not a fault.
bool InsideScrollArea(const QWidget *w, const QWidget *page)
{
    for (const QWidget *p = w->parentWidget(); p && p != page; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return true;
    return false;
}

// Whether the widget is a plain container: it shows nothing of its own, so
// only its children can be cut off.
bool IsContainer(const QWidget *w)
{
    const QByteArray cls = w->metaObject()->className();
    return cls == "QWidget" || cls == "QFrame" || cls == "QStackedWidget";
}

QString Name(const QWidget *w)
{
    const QString name = w->objectName();
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

class EveryPageLayout : public test::ScreenFlowTest {
protected:
    // The faults of the page shown, one line each.
    QStringList PageFaults(int page)
    {
        QStringList faults;
        QWidget *screen = frame_->CurrentScreen();
        const QRect area = screen->rect();
        const QString prefix = QStringLiteral("%1 %2: ").arg(page).arg(ShownClass());
        const QList<QWidget *> widgets = screen->findChildren<QWidget *>();

        QMap<QWidget *, QList<QWidget *>> inputsByParent;
        for (QWidget *w : widgets) {
            if (w->isWindow() || !w->isVisibleTo(screen) || w->width() <= 0 || w->height() <= 0)
                continue;
            if (InsideScrollArea(w, screen))
                continue;
            if (IsInputControl(w))
                inputsByParent[w->parentWidget()] << w;
            // A text label's own test below is where its text meets the page's edge.
            if (qobject_cast<TTextLbl *>(w) || IsContainer(w))
                continue;
            const QRect r(w->mapTo(screen, QPoint(0, 0)), w->size());
            if (!area.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(r))
                faults << prefix + QStringLiteral("%1 at (%2,%3 %4x%5) reaches out of the page (%6x%7)")
                                       .arg(Name(w)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                       .arg(area.width()).arg(area.height());
        }

        for (const QList<QWidget *> &siblings : inputsByParent) {
            for (int i = 0; i < siblings.size(); ++i)
                for (int j = i + 1; j < siblings.size(); ++j) {
                    const QRect both = siblings[i]->geometry() & siblings[j]->geometry();
                    if (both.width() > kSlack && both.height() > kSlack)
                        faults << prefix + QStringLiteral("%1 and %2 overlap by %3x%4")
                                               .arg(Name(siblings[i]), Name(siblings[j]))
                                               .arg(both.width()).arg(both.height());
                }
        }

        // A plain label's text: one line cut at its right edge, or wrapped
        // lines cut at its bottom.
        for (QLabel *label : screen->findChildren<QLabel *>()) {
            if (!label->isVisibleTo(screen) || label->width() <= 0 || label->text().isEmpty() ||
                label->textFormat() == Qt::RichText || !label->pixmap().isNull())
                continue;
            // In a scrolled panel only the label's own edge counts.
            const bool scrolled = InsideScrollArea(label, screen);
            const QRect room = label->contentsRect();
            const QFontMetrics metrics(label->font());
            const QString text = QString(label->text()).remove(QLatin1Char('&'));
            if (!label->wordWrap()) {
                int widest = 0;
                for (const QString &line : text.split(QLatin1Char('\n')))
                    widest = std::max(widest, metrics.horizontalAdvance(line));
                const int x = label->mapTo(screen, QPoint(0, 0)).x();
                if (widest > (scrolled ? room.width() : std::min(room.width(), area.width() - x)) + kSlack)
                    faults << prefix + QStringLiteral("%1 \"%2\": text %3 wide, room for %4")
                                           .arg(Name(label), text.left(40)).arg(widest).arg(room.width());
            } else if (label->heightForWidth(label->width()) > label->height() + kSlack) {
                faults << prefix + QStringLiteral("%1 \"%2\": wrapped text %3 high, room for %4")
                                       .arg(Name(label), text.left(40))
                                       .arg(label->heightForWidth(label->width())).arg(label->height());
            }
        }

        for (TTextLbl *label : screen->findChildren<TTextLbl *>()) {
            if (!label->isVisibleTo(screen) || label->width() <= 0 || label->height() <= 0 ||
                InsideScrollArea(label, screen))
                continue;
            // Within the label, and within the page where the label reaches past it.
            const int x = label->mapTo(screen, QPoint(0, 0)).x();
            const int room = std::min(label->width(), area.width() - x);
            const int extra = label->width() + 1000;
            const TInk ink = PaintedInk(label, extra, kBelow);
            if (ink.right < 0)
                continue;
            // A centred or right-aligned line moves with the label's width:
            // there what counts is how wide the text is.
            const bool leftAligned = label->Alignment() == taLeftJustify;
            const int needed = leftAligned ? ink.right : ink.right - ink.left + 4;
            if (needed > room)
                faults << prefix + QStringLiteral("%1 \"%2\": text %3 wide, room for %4")
                                       .arg(Name(label), label->plainTextLines().value(0).left(40))
                                       .arg(needed).arg(room);
            // A label clips its text at its bottom edge too (one that sizes
            // itself to its text has the height it needs).
            if (ink.bottom > label->height() + kSlack)
                faults << prefix + QStringLiteral("%1 \"%2\": text %3 high, room for %4")
                                       .arg(Name(label), label->plainTextLines().value(0).left(40))
                                       .arg(ink.bottom).arg(label->height());
            // Text below the page's bottom edge.
            const int foot = label->mapTo(screen, QPoint(0, std::min(ink.bottom, label->height()))).y();
            if (foot > area.height() + kSlack)
                faults << prefix + QStringLiteral("%1 \"%2\": text down to %3, below the page")
                                       .arg(Name(label), label->plainTextLines().value(0).left(40))
                                       .arg(foot);
            // Text painted where a control of the page lies (the part of the
            // text the label shows).
            const QRect shown = QRect(QPoint(0, 0), label->size()).adjusted(0, 0, -kSlack, -kSlack);
            for (QWidget *other : label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (other == label || !other->isVisibleTo(screen) || qobject_cast<TTextLbl *>(other) ||
                    IsContainer(other) || other->isWindow())
                    continue;
                const QRect under = other->geometry().translated(-label->pos()).adjusted(kSlack, kSlack, -kSlack, -kSlack);
                for (const QRect &row : ink.rows)
                    if ((row & shown).intersects(under)) {
                        faults << prefix + QStringLiteral("%1 \"%2\": text runs under %3")
                                               .arg(Name(label), label->plainTextLines().value(0).left(40), Name(other));
                        break;
                    }
            }
        }

        // A table's column titles, whole in their cells.
        for (TXGrid *grid : screen->findChildren<TXGrid *>())
            if (grid->isVisibleTo(screen))
                faults << test::CutGridTitles(grid, prefix.chopped(2));
        return faults;
    }
};

TEST_F(EveryPageLayout, EveryPageShowsAllItsTextAndControls)
{
    // Names and a long address, as shown on the pages that repeat them.
    Preset(QStringLiteral("1 = \"123 456 782\"\n6 = \"MRS\"\n7 = \"Featherstonehaugh-Wilkinson\"\n"
                          "8 = \"Annabelle Catherine\"\n11 = \"Unit 1204, 1580 Great Northern Highway\"\n"
                          "12 = \"Care of Riverside Retirement Village\"\n13 = \"NORTH KALGOORLIE HEIGHTS\"\n"
                          "14 = \"WA\"\n15 = \"6430\"\n27 = \"15/06/1970\"\n"));
    QStringList faults;
    int shown = 0;
    ForEachListedPage([&](int page, const QString &className) {
        ShowFresh(page);
        if (ShownClass() != className || !frame_->CurrentScreen())
            return;
        ++shown;
        faults << PageFaults(page);
    });
    EXPECT_GE(shown, 500);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace dulo
