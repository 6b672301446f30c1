#pragma once
// A speed button whose face is filled with a colour of its own and whose
// caption is drawn centred on it as a block; while it is held or latched
// down the face takes the down colour, or, when the two colours are the
// same, the look is inverted (face in the font colour, caption in the face
// colour).
#include <QAbstractButton>
#include <QColor>

namespace dulo {

class TColorButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TColorButton(QWidget *parent = nullptr);

    QColor Color() const { return color_; }
    void SetColor(const QColor &c);
    QColor ColorDown() const { return colorDown_; }
    void SetColorDown(const QColor &c);
    // Latched down (a checkable button that is checked).
    bool Down() const { return isChecked(); }
    void SetDown(bool down) { setChecked(down); }
    // Each button latches down and up on its own when set (the default).
    void SetAllowAllUp(bool allow) { setCheckable(allow); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor color_;
    QColor colorDown_;
    bool mouseHeld_ = false;
};

// The colour value 33023 of the depreciation summary's buttons (orange).
QColor ColorFromValue(unsigned value);

}  // namespace dulo
