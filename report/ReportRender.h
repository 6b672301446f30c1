#pragma once
// The renderers of the report layer: the same page stream drawn into a PDF
// file (texts stay texts), onto a printer, or into page pictures.
#include "report/base/ReportProject.h"

#include <QImage>
#include <QList>

#include <functional>

class QIODevice;
class QPageLayout;
class QPainter;
class QPrinter;

namespace dulo {

// Draws one page with its top left corner at the painter's origin, at
// `dotsPerInch` device pixels an inch.
void DrawStreamPage(QPainter &painter, const TStreamPage &page, double dotsPerInch);

// Writes the pages as a PDF file readable by the user alone (mode 0600); a
// link planted under the name is replaced, never followed.
bool RenderPdf(const TPageStream &pages, const QString &fileName);
// The same PDF into an open device.
bool RenderPdfTo(const TPageStream &pages, QIODevice &device);

struct TPrintJob {
    int firstPage = 1;   // from 1
    int lastPage = 0;    // 0: the last page
    int copies = 1;
    bool collate = true;
    QString documentName = QStringLiteral("Dulo 2008 Printed Forms");
};
// Prints pages first to last (from 1) on the printer, `copies` times,
// collated or page by page; false when nothing could be printed. Each
// sheet's number in the stream (from 1) goes to `onPage` before it prints.
bool RenderPrinter(const TPageStream &pages, QPrinter &printer, const TPrintJob &job,
                   const std::function<void(int page)> &onPage = {});

// The width in inches a text takes when drawn in the renderers' font at
// `fontSize` points: what a text's box must hold for it not to be cut.
double TextDrawnWidth(const QString &text, double fontSize, bool bold);

// One picture a page at `dotsPerInch`.
QList<QImage> RenderPictures(const TPageStream &pages, double dotsPerInch);

// The unprintable edges of a printer's page layout, in inches: what a
// caller that prints on it gives TReportProject::deviceMargins (none for a
// PDF file).
TDeviceMargins PrinterMargins(const QPrinter &printer);
TDeviceMargins PageLayoutMargins(const QPageLayout &layout);

}  // namespace dulo
