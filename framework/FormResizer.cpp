/*
 * Scales each child control of a window by the ratio of the window's present size to the size it
 * had when the resizers were made. TFormResizer::InitResizers takes one snapshot of the owner and
 * of every descendant widget, each kept in a TSingleResizer. ResizeAll then computes the width and
 * height ratios, has each resizer reposition its control, and calls OnPostResize for each control
 * that still exists. ResizeAll does nothing until InitResizers has run.
 */
#include "framework/FormResizer.h"

#include "framework/FrameServices.h"

#include <QLabel>

#include <cmath>

namespace dulo {

namespace {
// std::nearbyint rounds in the current rounding mode; in the default mode halves go to the even
// neighbour, so 37.5 gives 38 and 36.5 gives 36.
int RoundEven(double v) { return int(std::nearbyint(v)); }
}  // namespace

TSingleResizer::TSingleResizer(QWidget *control, int maxFontSize, int minFontSize, bool resizeFonts, QWidget *owner)
    : control_(control), owner_(owner), resizeFonts_(resizeFonts), minFontSize_(minFontSize), maxFontSize_(maxFontSize)
{
    if (!control)
        throw EResizerException("TSingleResizer created without a component link");
    if (!owner)
        throw EResizerException("TSingleResizer created without a parent form link");
    initialHeight_ = control->height();
    initialLeft_ = control->x();
    initialTop_ = control->y();
    initialWidth_ = control->width();
    initialFontSize_ = control->font().pointSizeF();
    // pointSizeF is -1 for a font sized in pixels, and such a control keeps its font.
    hasFont_ = initialFontSize_ > 0;
    ownerInitialHeight_ = owner->height();
    ownerInitialWidth_ = owner->width();
    // A label keeps its present width at every size; its position and height still scale.
    if (qobject_cast<QLabel *>(control))
        scaleWidth_ = false;
}

void TSingleResizer::Resize(double widthRatio, double heightRatio, double ownerWidth, double ownerHeight)
{
    QWidget *c = control_;
    if (!c || IsAlignClient(c))
        return;
    int h = c->height(), l = c->x(), t = c->y(), w = c->width();
    const bool fonts = hasFont_ && resizeFonts_;
    // At the remembered owner size the start values are restored exactly, so rounding from earlier
    // resizes does not pile up.
    if (RoundEven(ownerWidth) == ownerInitialWidth_ && RoundEven(ownerHeight) == ownerInitialHeight_) {
        if (scaleHeight_) h = initialHeight_;
        if (scaleLeft_) l = initialLeft_;
        if (scaleTop_) t = initialTop_;
        if (scaleWidth_) w = initialWidth_;
        if (fonts) {
            QFont f = c->font();
            f.setPointSizeF(initialFontSize_);
            c->setFont(f);
        }
        c->setGeometry(l, t, w, h);
        return;
    }
    if (scaleHeight_) h = RoundEven(initialHeight_ * heightRatio);
    if (scaleWidth_) w = RoundEven(initialWidth_ * widthRatio);
    // Position scales with the same ratios as size: with widthRatio 1.25, a left of 30 becomes
    // 37.5, which rounds to 38.
    if (scaleLeft_) l = RoundEven(widthRatio * initialLeft_);
    if (scaleTop_) t = RoundEven(heightRatio * initialTop_);
    if (fonts) {
        // Fonts follow only the height ratio and are clamped after rounding, so 10 points at a
        // ratio of 1.5 gives 15. When minFontSize_ exceeds maxFontSize_ the minimum wins, since it
        // is applied last.
        int size = RoundEven(heightRatio * initialFontSize_);
        size = std::min(size, maxFontSize_);
        size = std::max(size, minFontSize_);
        QFont f = c->font();
        f.setPointSize(size);
        c->setFont(f);
    }
    if (auto *label = qobject_cast<QLabel *>(c)) {
        // The label's text may need a new height; its width stays.
        label->setGeometry(l, t, w, h);
        label->updateGeometry();
        label->update();
    } else {
        c->setGeometry(l, t, w, h);
    }
}

TFormResizer::TFormResizer(QWidget *owner) : QObject(owner), owner_(owner)
{
    if (!owner)
        throw EResizerException("TFormResizer created without an owner");
}

TFormResizer::~TFormResizer() = default;

void TFormResizer::PostResize(QObject *sender, QWidget *control, double heightRatio, double widthRatio)
{
    if (OnPostResize)
        OnPostResize(sender, control, heightRatio, widthRatio);
}

void TFormResizer::InitResizers()
{
    // Later calls keep the first snapshot, so widgets added after it are never resized.
    if (prepared_)
        return;
    prepared_ = true;
    initialHeight_ = owner_->height();
    initialWidth_ = owner_->width();
    for (QWidget *control : owner_->findChildren<QWidget *>())
        resizers_.push_back(
            std::make_unique<TSingleResizer>(control, MaxFontSize, MinFontSize, ResizeFonts, owner_));
}

void TFormResizer::ResizeAll()
{
    if (!prepared_ || initialHeight_ <= 0 || initialWidth_ <= 0)
        return;
    // With EnforceMinSize the owner is first grown back to its remembered size, so neither ratio
    // drops below 1.
    if (EnforceMinSize) {
        if (owner_->height() < initialHeight_)
            owner_->resize(owner_->width(), initialHeight_);
        if (owner_->width() < initialWidth_)
            owner_->resize(initialWidth_, owner_->height());
    }
    const double heightRatio = double(owner_->height()) / initialHeight_;
    const double widthRatio = double(owner_->width()) / initialWidth_;
    for (const auto &r : resizers_) {
        r->Resize(widthRatio, heightRatio, owner_->width(), owner_->height());
        // Control() is a QPointer that reads null once the widget is deleted, and no post-resize
        // call is made for it then.
        if (r->Control())
            PostResize(this, r->Control(), heightRatio, widthRatio);
    }
}

}  // namespace dulo
