/*
 * Paints a checkable button with a solid face in its own colour. While the button is held, pressed
 * or checked, the face takes the down colour instead, or is inverted when the two colours match.
 * The caption is wrapped at words and centred vertically as a block. Press and release set
 * mouseHeld_ and repaint, so the down look follows the mouse.
 */
#include "framework/Colorbtn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <qdrawutil.h>

namespace dulo {

// For example, 0x00102030 gives red 0x30, green 0x20 and blue 0x10.
QColor ColorFromValue(unsigned value)
{
    // Stored as 0x00BBGGRR.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

TColorButton::TColorButton(QWidget *parent) : QAbstractButton(parent)
{
    // Both colours start as the palette's button colour, so a button whose colours are never set
    // shows the inverted look when it is down.
    color_ = palette().color(QPalette::Button);
    colorDown_ = palette().color(QPalette::Button);
    // A checkable button latches down on one click and up on the next.
    setCheckable(true);
}

void TColorButton::SetColor(const QColor &c)
{
    color_ = c;
    update();
}

void TColorButton::SetColorDown(const QColor &c)
{
    colorDown_ = c;
    update();
}

QSize TColorButton::sizeHint() const
{
    const QString caption = QString(text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CRLF is normalised so that each line break counts once; the size adds 12 by 8 pixels of
    // padding.
    return fontMetrics().size(0, caption) + QSize(12, 8);
}

void TColorButton::mousePressEvent(QMouseEvent *event)
{
    mouseHeld_ = true;
    QAbstractButton::mousePressEvent(event);
    update();
}

void TColorButton::mouseReleaseEvent(QMouseEvent *event)
{
    mouseHeld_ = false;
    QAbstractButton::mouseReleaseEvent(event);
    update();
}

void TColorButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    const bool down = mouseHeld_ || isDown() || isChecked();
    // The frame of the button in its state.
    qDrawShadePanel(&p, rect(), palette(), down, 1);

    QColor face = color_;
    QColor textColour = palette().color(QPalette::ButtonText);
    if (down) {
        // Matching colours swap face and text: the face is filled with the text colour and the
        // caption is drawn in the face colour.
        if (face == colorDown_) {
            face = textColour;
            textColour = color_;
        } else {
            face = colorDown_;
        }
    }
    // The face is filled inside the frame, 2 pixels in from each edge.
    p.fillRect(QRect(QPoint(2, 2), QPoint(width() - 3, height() - 3)), face);

    const QString caption = QString(text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QRect client = rect();
    // A caption wider than the face breaks at word boundaries.
    const int flags = Qt::AlignHCenter | Qt::TextExpandTabs | Qt::TextWordWrap;
    const QRect measured = p.fontMetrics().boundingRect(client.adjusted(3, 0, -3, 0), flags, caption);
    // Centres the measured block: with a height of 25 and text 16 high, top is (0 + 24 + 1 - 16) /
    // 2 = 4.
    const int top = (client.top() + client.bottom() + 1 - measured.height()) / 2;
    const QRect textRect(client.left(), top, client.width(), measured.height());
    p.setPen(textColour);
    p.drawText(textRect.adjusted(3, 0, -3, 0), flags | Qt::AlignTop, caption);
}

}  // namespace dulo
