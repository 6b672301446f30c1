#pragma once
// The group box of every screen. It looks exactly like QGroupBox; it only
// paints its frame faster.
//
// The desktop style draws a group box's frame from a small image stretched
// to the box in nine pieces. For a box of a screen's height that is costly
// at every paint: the stretched pieces go through the painter's scaling path,
// which hands the taller ones to worker threads and waits for them. The box
// keeps the frame as the style drew it at its size and copies it, a plain
// copy of the same pixels, wherever the box is painted again.
#include <QGroupBox>

namespace dulo {

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget *parent = nullptr);
    explicit TGroupBox(const QString &title, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace dulo
