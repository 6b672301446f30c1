#include "online/screens/ScreenPrint.h"

#include "store/CommonUtilsUnit.h"

#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <algorithm>

namespace dulo {

namespace {

bool DefaultPrintDialog(QPrinter &printer, QWidget *parent)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        AppMessageDlg(QStringLiteral("No printers defined"), mtInformation, mbOKOnly);
        return false;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    dialog.setMinMax(1, 1);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

TScreenPrintDialog &PrintDialogStep()
{
    static TScreenPrintDialog step;
    return step;
}

}  // namespace

TScreenPrintDialog SetScreenPrintDialog(TScreenPrintDialog dialog)
{
    TScreenPrintDialog previous = std::move(PrintDialogStep());
    PrintDialogStep() = std::move(dialog);
    return previous;
}

bool PrintScreenOnOnePage(QWidget *screen)
{
    if (!screen)
        return false;
    // At screen resolution the recorded fonts keep their size against the
    // geometry; the output stays vector all the same.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setDocName(screen->windowTitle().isEmpty() ? QStringLiteral("Dulo") : screen->windowTitle());
    const TScreenPrintDialog &step = PrintDialogStep();
    if (!(step ? step(printer, screen) : DefaultPrintDialog(printer, screen)))
        return false;

    // Recorded first: a widget rendered straight onto a printer comes out as
    // one bitmap; played back from a picture its texts stay texts.
    QPicture picture;
    {
        QPainter recorder(&picture);
        screen->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize size = screen->size();
    // The screen's logical pixels are 1/96 inch; keep that size unless the
    // page is too small for it.
    const double natural = printer.resolution() / 96.0;
    const double fit = std::min(area.width() / std::max(1, size.width()), area.height() / std::max(1, size.height()));
    const double scale = std::min(natural, fit);
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
    return painter.end();
}

}  // namespace dulo
