#include "framework/GroupBox.h"

#include <QCache>
#include <QHashFunctions>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <memory>

namespace dulo {
namespace {

// Everything the style's frame and its place in the box could come from: a
// frame drawn once for one key is the frame of every box with that key.
struct TGroupFrameKey {
    const QStyle *style = nullptr;
    int width = 0;
    int height = 0;
    int subControls = 0;
    QString title;
    int fontHeight = 0;
    int features = 0;
    int lineWidth = 0;
    int midLineWidth = 0;
    quint64 state = 0;
    int direction = 0;
    int hints = 0;
    bool checkable = false;
    QRgb colours[6] = {};
    bool operator==(const TGroupFrameKey &) const = default;
};

size_t qHash(const TGroupFrameKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.style, k.width, k.height, k.subControls, k.title, k.fontHeight, k.features,
                      k.lineWidth, k.midLineWidth, k.state, k.direction, k.hints, k.checkable, k.colours[0],
                      k.colours[1], k.colours[2], k.colours[3], k.colours[4], k.colours[5]);
}

// The frames kept, their cost in KiB: a few boxes of a screen's size.
constexpr int kFrameCacheKiB = 6 * 1024;

// A frame as the style drew it, and where in the box.
struct TKeptGroupFrame {
    QImage image;
    QRect place;
};

QCache<TGroupFrameKey, TKeptGroupFrame> &FrameCache()
{
    static QCache<TGroupFrameKey, TKeptGroupFrame> cache(kFrameCacheKiB);
    return cache;
}

// The frame is kept only where a copy of it is the same pixels as the
// style's drawing: the desktop style, whose frame comes from nothing but
// what the key holds, painted by the raster engine without scaling,
// rotation, transparency or a clip of the painter's own.
bool CanCopyFrame(const QPainter &painter, const QStyle *style)
{
    if (qstrcmp(style->metaObject()->className(), "QFusionStyle") != 0)
        return false;
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == qRound(t.dx()) && t.dy() == qRound(t.dy()) &&
           painter.device()->devicePixelRatio() == 1.0 && painter.opacity() == 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver && !painter.hasClipping();
}

// Paints the box's frame from the kept copy; false when the style must draw it.
bool PaintKeptFrame(QPainter &painter, const QStyleOptionGroupBox &option, const QRegion &region,
                    const QGroupBox *box)
{
    const QStyle *style = box->style();
    if (!(option.subControls & QStyle::SC_GroupBoxFrame) || !CanCopyFrame(painter, style))
        return false;
    // Below twice the image's corners the stretched pieces could overlap.
    constexpr int kSmallest = 16;
    const int cost = int(qint64(option.rect.width()) * option.rect.height() * 4 / 1024) + 1;
    if (option.rect.width() < kSmallest || option.rect.height() < kSmallest || cost > kFrameCacheKiB / 2)
        return false;

    TGroupFrameKey key;
    key.style = style;
    key.width = option.rect.width();
    key.height = option.rect.height();
    key.subControls = int(option.subControls);
    key.title = option.text;
    key.fontHeight = option.fontMetrics.height();
    key.features = int(option.features);
    key.lineWidth = option.lineWidth;
    key.midLineWidth = option.midLineWidth;
    key.state = quint64(int(option.state));
    key.direction = int(option.direction);
    key.hints = int(painter.renderHints());
    key.checkable = box->isCheckable();
    const QPalette::ColorRole roles[] = {QPalette::Window, QPalette::WindowText, QPalette::Light,
                                         QPalette::Mid,    QPalette::Dark,       QPalette::Shadow};
    for (int i = 0; i < 6; ++i)
        key.colours[i] = option.palette.color(roles[i]).rgba();

    QCache<TGroupFrameKey, TKeptGroupFrame> &cache = FrameCache();
    const TKeptGroupFrame *kept = cache.object(key);
    if (!kept) {
        // The frame as the style's own group box drawing hands it over.
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(option);
        frame.features = option.features;
        frame.lineWidth = option.lineWidth;
        frame.midLineWidth = option.midLineWidth;
        frame.rect = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
        if (frame.rect.width() < kSmallest || frame.rect.height() < kSmallest)
            return false;
        // Drawn once on a clear image: the copy below lays the same pixels
        // over whatever lies under the box as the style's drawing would.
        auto drawn = std::make_unique<TKeptGroupFrame>();
        drawn->place = frame.rect;
        drawn->image = QImage(frame.rect.size(), QImage::Format_ARGB32_Premultiplied);
        drawn->image.fill(Qt::transparent);
        QPainter p(&drawn->image);
        p.setRenderHints(painter.renderHints());
        p.translate(-frame.rect.topLeft());
        style->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &p, box);
        p.end();
        kept = drawn.get();
        if (!cache.insert(key, drawn.release(), cost))
            return false;
    }
    const QImage &image = kept->image;
    const QRect place = kept->place;
    // The painter clips to the region painted. The copy takes the painter's
    // plain path where that clip is one rectangle, so a region of several is
    // copied a rectangle at a time. Smoothing, which a copy of the same size
    // at a whole pixel does not use, would send it the slow way.
    const QPoint origin = place.topLeft();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (region.rectCount() <= 1) {
        painter.drawImage(origin, image);
    } else {
        for (const QRect &r : region & place) {
            painter.setClipRect(r);
            painter.drawImage(origin, image);
        }
        painter.setClipping(false);
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return true;
}

}  // namespace

TGroupBox::TGroupBox(QWidget *parent) : QGroupBox(parent) {}

TGroupBox::TGroupBox(const QString &title, QWidget *parent) : QGroupBox(title, parent) {}

void TGroupBox::paintEvent(QPaintEvent *event)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // The style draws the frame first and the title and check box over it.
    if (PaintKeptFrame(painter, option, event->region(), this))
        option.subControls &= ~QStyle::SC_GroupBoxFrame;
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace dulo
