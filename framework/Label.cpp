/*
 * Draws a label's text from a cached QTextLayout when the label shows one plain left-to-right line
 * under the Fusion style, and hands every other label to QLabel's own painting. PaintsOneLine
 * decides which path a paint takes. paintEvent rebuilds the layout only when the text or the
 * painter's font differs from laidText_ and laidFont_. It then places the measured block inside
 * contentsRect by the label's alignment and draws each line, clipping only when the block
 * overflows.
 */
#include "framework/Label.h"

#include <QPainter>
#include <QPicture>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

namespace dulo {

TLabel::TLabel(QWidget *parent) : QLabel(parent) {}

TLabel::TLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

TLabel::~TLabel() = default;

// The labels whose paint is one line of plain text, left to right, drawn by
// the desktop style straight into the label's rectangle.
bool TLabel::PaintsOneLine(const QString &text) const
{
    // The style is matched by class name, so only Fusion takes the cached path; under any other
    // style the label paints as QLabel does.
    if (qstrcmp(style()->metaObject()->className(), "QFusionStyle") != 0)
        return false;
    // Rich or markdown text, and auto text that Qt judges might be rich, needs QLabel's document
    // rendering.
    if (textFormat() == Qt::RichText || textFormat() == Qt::MarkdownText ||
        (textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return false;
    // Each of these changes where or how QLabel places its contents, so such labels keep QLabel's
    // painting.
    if (wordWrap() || margin() != 0 || indent() > 0 || frameWidth() != 0 || !pixmap().isNull() || movie() ||
        !picture().isNull())
        return false;
    if (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
        return false;
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & (Qt::AlignJustify | Qt::AlignAbsolute))
        return false;
    // An ampersand may mark a mnemonic, and the other characters listed can tab or split the line,
    // which the one-line layout below does not reproduce.
    for (const QChar c : text)
        if (c == u'&' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0x9c) || c == QChar::LineSeparator)
            return false;
    // The layout below is forced left to right, so right-to-left text stays with QLabel.
    return !text.isRightToLeft();
}

void TLabel::paintEvent(QPaintEvent *event)
{
    const QString shown = text();
    if (!PaintsOneLine(shown)) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // Empty text paints only the frame.
    if (shown.isEmpty())
        return;
    const QFont font = painter.font();
    if (font.underline() || font.overline() || font.strikeOut()) {
        // The painter is ended first so that QLabel's own paint can open a painter on the same
        // widget.
        painter.end();
        QLabel::paintEvent(event);
        return;
    }
    // Resolving against LeftToRight turns leading and trailing flags into Left and Right, so the
    // offset checks below test only those.
    int align = QStyle::visualAlignment(Qt::LeftToRight, alignment());

    // Laid out as the painter lays out a text in a rectangle: one line of
    // unlimited width, on a whole pixel, as tall as the font's line.
    if (!layout_ || shown != laidText_ || font != laidFont_) {
        layout_ = std::make_unique<QTextLayout>(shown, font);
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft);
        layout_->setTextOption(option);
        layout_->setCacheEnabled(true);
        const QFontMetricsF fm(font);
        // Height starts at minus the leading so that the first line gets none. For example, with
        // leading 0, ascent 10.6 and descent 3.2, the line sits at y 0 and the height comes to
        // 13.8.
        const qreal leading = fm.leading();
        qreal height = -leading;
        qreal width = 0;
        layout_->beginLayout();
        for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
            // A very large line width keeps the text from wrapping.
            line.setLineWidth(0x01000000);
            height += leading;
            // Rounding up puts each line's top on a whole pixel.
            height = qCeil(height);
            line.setPosition(QPointF(0., height));
            height += line.ascent() + line.descent();
            width = qMax(width, line.naturalTextWidth());
        }
        layout_->endLayout();
        laidText_ = shown;
        laidFont_ = font;
        laidHeight_ = height;
        laidWidth_ = width;
    }

    // Placed and drawn as the desktop style draws a label's text.
    QStyleOption opt;
    opt.initFrom(this);
    const QPen saved = painter.pen();
    // The pen takes the brush of the label's foreground role from its style option palette and
    // keeps the old pen width; it is restored after drawing.
    painter.setPen(QPen(opt.palette.brush(foregroundRole()), saved.widthF()));
    const QRectF r(contentsRect());
    qreal yoff = 0;
    qreal xoff = 0;
    // Vertical offset of the whole block. For example, a contents height of 20 and a laid height
    // of 13.8 with AlignVCenter give yoff 3.1.
    if (align & Qt::AlignBottom)
        yoff = r.height() - laidHeight_;
    else if (align & Qt::AlignVCenter)
        yoff = (r.height() - laidHeight_) / 2;
    if (align & Qt::AlignRight)
        xoff = r.width() - laidWidth_;
    else if (align & Qt::AlignHCenter)
        xoff = (r.width() - laidWidth_) / 2;
    // Clipping is set up only when the placed block reaches outside contentsRect.
    const bool clip = !r.contains(QRectF(r.x() + xoff, r.y() + yoff, laidWidth_, laidHeight_));
    if (clip) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        // The horizontal offset is worked out again per line from that line's own advance,
        // replacing the block-wide xoff.
        const qreal advance = line.horizontalAdvance();
        xoff = 0;
        if (align & Qt::AlignRight)
            xoff = r.width() - advance;
        else if (align & Qt::AlignHCenter)
            xoff = (r.width() - advance) / 2;
        line.draw(&painter, QPointF(r.x() + xoff, r.y() + yoff));
    }
    if (clip)
        painter.restore();
    painter.setPen(saved);
}

}  // namespace dulo
