#include "report/ReportRender.h"

#include "platform/PrivateFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>

namespace dulo {

namespace {

// The renderers' font at `fontSize` points on a device of `dotsPerInch`.
QFont ReportFont(double fontSize, bool bold, double dotsPerInch)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(fontSize);
    font.setBold(bold);
    // Points are 1/72 inch whatever the device.
    font.setPixelSize(std::max(1, qRound(fontSize * dotsPerInch / 72.0)));
    return font;
}

QColor Colour(unsigned rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

Qt::PenStyle PenStyle(TLineStyle style)
{
    switch (style) {
    case TLineStyle::Dash:
        return Qt::DashLine;
    case TLineStyle::Dot:
        return Qt::DotLine;
    case TLineStyle::Clear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

QPen LinePen(const TDrawItem &item, double dotsPerInch)
{
    // A border width is in screen pixels (96 an inch).
    QPen pen(Colour(item.borderColour), std::max(1.0, item.borderWidth * dotsPerInch / 96.0), PenStyle(item.lineStyle));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The widths of texts in the renderers' fonts, each measured once a
// drawing: a printout repeats its labels, headings and amounts page after
// page, and measuring a text costs as much as drawing it.
class TRenderTextWidths {
public:
    // Whether `text` in `font` (sized in device pixels) stays inside `rect`
    // drawn as one line from its top: no taller than the box, and no wider,
    // by the widest glyph's bound before it is measured.
    bool FitsInside(const QFont &font, const QString &text, const QRectF &rect)
    {
        const QFontMetricsF metrics(font);
        if (metrics.height() > rect.height())
            return false;
        if (double(text.size()) * metrics.maxWidth() <= rect.width())
            return true;
        TWidths &widths = widths_[TKey{font.pixelSize(), font.bold(), text}];
        if (!widths.ink)
            widths.ink = metrics.boundingRect(text).width();
        if (!(*widths.ink <= rect.width()))
            return false;
        if (!widths.advance)
            widths.advance = metrics.horizontalAdvance(text);
        return *widths.advance <= rect.width();
    }

private:
    // The renderers' font is set by its pixel size and weight alone.
    struct TKey {
        int pixelSize;
        bool bold;
        QString text;
        friend bool operator==(const TKey &a, const TKey &b)
        {
            return a.pixelSize == b.pixelSize && a.bold == b.bold && a.text == b.text;
        }
        friend size_t qHash(const TKey &key, size_t seed) { return qHashMulti(seed, key.pixelSize, key.bold, key.text); }
    };
    struct TWidths {
        std::optional<double> ink;       // the glyphs' bounds
        std::optional<double> advance;   // where the next text would start
    };
    QHash<TKey, TWidths> widths_;
};

QPageLayout Layout(const TStreamPage &page)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       page.orientation == TOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

void DrawMeasuredPage(QPainter &painter, const TStreamPage &page, double dotsPerInch, TRenderTextWidths &widths)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double d = dotsPerInch;
    for (const TDrawItem &item : page.items) {
        const QRectF rect(item.x * d, item.y * d, item.w * d, item.h * d);
        switch (item.kind) {
        case TDrawItem::Rectangle:
            painter.setPen(LinePen(item, d));
            painter.setBrush(item.fillStyle == TFillStyle::Solid ? QBrush(Colour(item.fillColour)) : QBrush());
            painter.drawRect(rect);
            break;
        case TDrawItem::Line:
            painter.setPen(LinePen(item, d));
            painter.drawLine(rect.topLeft(), rect.topRight());
            break;
        case TDrawItem::Text: {
            if (item.text.isEmpty())
                break;   // draws nothing
            const QFont font = ReportFont(item.fontSize, item.bold, d);
            painter.setFont(font);
            painter.setPen(Colour(item.colour));
            Qt::Alignment align = Qt::AlignTop;
            align |= item.justify == TJustify::Right    ? Qt::AlignRight
                     : item.justify == TJustify::Center ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
            // A clip costs a PDF a saved and restored graphics state with
            // every setting written again: a text that cannot run out of its
            // box is drawn unclipped, as the clip would leave it.
            const bool clip = item.truncate && !widths.FitsInside(font, item.text, rect);
            if (clip) {
                painter.save();
                painter.setClipRect(rect);
            }
            painter.drawText(rect, int(align) | Qt::TextSingleLine | Qt::TextDontClip, item.text);
            if (clip)
                painter.restore();
            break;
        }
        }
    }
    painter.restore();
}

}  // namespace

void DrawStreamPage(QPainter &painter, const TStreamPage &page, double dotsPerInch)
{
    TRenderTextWidths widths;
    DrawMeasuredPage(painter, page, dotsPerInch, widths);
}

double TextDrawnWidth(const QString &text, double fontSize, bool bold)
{
    // Measured at the PDF writer's resolution.
    constexpr double kDotsPerInch = 600;
    return QFontMetricsF(ReportFont(fontSize, bold, kDotsPerInch)).horizontalAdvance(text) / kDotsPerInch;
}

bool RenderPdf(const TPageStream &pages, const QString &fileName)
{
    // The file holds the taxpayer's details: it is made whole in memory and
    // written readable by the user alone, never through a planted link.
    // The writer hands over its file in millions of small pieces: room for
    // a printout's worth saves growing the array again and again.
    QByteArray bytes;
    bytes.reserve(qsizetype(64 * 1024) * std::max<qsizetype>(1, pages.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!RenderPdfTo(pages, buffer))
        return false;
    buffer.close();
    return WritePrivateFile(fileName, bytes);
}

bool RenderPdfTo(const TPageStream &pages, QIODevice &device)
{
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("Dulo 2008"));
    writer.setTitle(QStringLiteral("Dulo 2008 Printed Forms"));
    writer.setResolution(600);
    if (!pages.isEmpty())
        writer.setPageLayout(Layout(pages.first()));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    TRenderTextWidths widths;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(Layout(pages[i]));
            writer.newPage();
        }
        DrawMeasuredPage(painter, pages[i], writer.resolution(), widths);
    }
    return painter.end();
}

bool RenderPrinter(const TPageStream &pages, QPrinter &printer, const TPrintJob &job,
                   const std::function<void(int page)> &onPage)
{
    const int first = std::max(1, job.firstPage);
    const int last = job.lastPage <= 0 ? int(pages.size()) : std::min(job.lastPage, int(pages.size()));
    if (first > last)
        return false;
    printer.setDocName(job.documentName);
    printer.setFullPage(true);
    // Copies are laid out here, so the printer prints each sheet once.
    printer.setCopyCount(1);
    QList<int> order;
    const int copies = std::max(1, job.copies);
    if (job.collate) {
        for (int c = 0; c < copies; ++c)
            for (int p = first; p <= last; ++p)
                order << p;
    } else {
        for (int p = first; p <= last; ++p)
            for (int c = 0; c < copies; ++c)
                order << p;
    }
    // A printer that writes a PDF file writes it into a folder of the user's
    // own beside the chosen name; the finished file is moved there with
    // mode 0600, so no link planted under the name is followed.
    const QString chosenFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    std::unique_ptr<QTemporaryDir> privateFolder;
    if (!chosenFile.isEmpty()) {
        privateFolder = std::make_unique<QTemporaryDir>(QFileInfo(chosenFile).absolutePath() +
                                                        QStringLiteral("/.dulo-print-XXXXXX"));
        if (!privateFolder->isValid())
            return false;
        printer.setOutputFileName(privateFolder->filePath(QStringLiteral("printed.pdf")));
    }
    struct RestoreName {
        QPrinter &printer;
        const QString &name;
        ~RestoreName()
        {
            if (!name.isEmpty())
                printer.setOutputFileName(name);
        }
    } restoreName{printer, chosenFile};
    printer.setPageLayout(Layout(pages[order.first() - 1]));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    TRenderTextWidths widths;
    for (int i = 0; i < order.size(); ++i) {
        const TStreamPage &page = pages[order[i] - 1];
        if (onPage)
            onPage(order[i]);
        if (i > 0) {
            printer.setPageLayout(Layout(page));
            printer.newPage();
        }
        // Measured from the paper's corner, not the printable area's.
        const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
        const QRect area = printer.pageRect(QPrinter::DevicePixel).toRect();
        painter.save();
        painter.translate(paper.topLeft() - area.topLeft());
        DrawMeasuredPage(painter, page, printer.resolution(), widths);
        painter.restore();
    }
    if (!painter.end())
        return false;
    return !privateFolder || MovePrivateFile(privateFolder->filePath(QStringLiteral("printed.pdf")), chosenFile);
}

TDeviceMargins PageLayoutMargins(const QPageLayout &layout)
{
    QPageLayout inches = layout;
    inches.setUnits(QPageLayout::Inch);
    const QMarginsF m = inches.minimumMargins();
    return {m.left(), m.top(), m.right(), m.bottom()};
}

TDeviceMargins PrinterMargins(const QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return {};
    return PageLayoutMargins(printer.pageLayout());
}

QList<QImage> RenderPictures(const TPageStream &pages, double dotsPerInch)
{
    QList<QImage> pictures;
    TRenderTextWidths widths;
    for (const TStreamPage &page : pages) {
        QImage image(qRound(page.Width() * dotsPerInch), qRound(page.Height() * dotsPerInch), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawMeasuredPage(painter, page, dotsPerInch, widths);
        painter.end();
        pictures << image;
    }
    return pictures;
}

}  // namespace dulo
