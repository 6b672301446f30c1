#pragma once
// Keeps a window's layout proportional: remembers the owner's size and the
// bounds of every control on it, and on each resize moves and stretches the
// controls by the ratio of the new size to the remembered one, optionally
// scaling fonts within limits.
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace dulo {

class EResizerException : public std::runtime_error {
public:
    explicit EResizerException(const char *message) : std::runtime_error(message) {}
};

using TPostResizeEvent = std::function<void(QObject *sender, QWidget *comp, double heightRatio, double widthRatio)>;

class TSingleResizer {
public:
    TSingleResizer(QWidget *control, int maxFontSize, int minFontSize, bool resizeFonts, QWidget *owner);
    void Resize(double widthRatio, double heightRatio, double ownerWidth, double ownerHeight);
    QWidget *Control() const { return control_; }

private:
    QPointer<QWidget> control_;
    QWidget *owner_;
    int initialHeight_, initialLeft_, initialTop_, initialWidth_;
    bool hasFont_ = true;
    qreal initialFontSize_ = 0;
    int ownerInitialHeight_, ownerInitialWidth_;
    bool scaleHeight_ = true, scaleLeft_ = true, scaleTop_ = true, scaleWidth_ = true;
    bool resizeFonts_;
    int minFontSize_, maxFontSize_;
};

class TFormResizer : public QObject {
    Q_OBJECT
public:
    explicit TFormResizer(QWidget *owner);
    ~TFormResizer() override;

    bool ResizeFonts = false;
    int MinFontSize = 8;
    int MaxFontSize = 48;
    bool EnforceMinSize = false;
    TPostResizeEvent OnPostResize;

    virtual void PostResize(QObject *sender, QWidget *control, double heightRatio, double widthRatio);
    virtual void InitResizers();
    virtual void ResizeAll();

private:
    QWidget *owner_;
    int initialHeight_ = 0;
    int initialWidth_ = 0;
    bool prepared_ = false;
    std::vector<std::unique_ptr<TSingleResizer>> resizers_;
};

}  // namespace dulo
