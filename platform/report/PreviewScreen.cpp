/*
 * Renders report pages through one drawing routine, DrawPage, for three targets: the dialog's page
 * images, a PDF file and a printer chosen by the user. The constructor draws each page once into a
 * page-sized image, keeps the images for PageCount and PageImage, and stacks them in a scroll
 * area. Print does not reuse those images: it redraws from the kept page list at the printer's
 * resolution. InstallReportPreview registers a modal preview as the report system's previewer
 * unless one is already installed.
 */
#include "platform/report/PreviewScreen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace dulo {

namespace {
// A4 at 96 dots per inch.
constexpr int kPageWidth = 794;
constexpr int kPageHeight = 1123;
}  // namespace

void TPreviewScreen::DrawPage(QPainter &painter, const QRect &rect, const TReportPage &page)
{
    // Saving and restoring keeps the translation, scale, pen and font from carrying over into the
    // next page drawn with the same painter.
    painter.save();
    painter.fillRect(rect, Qt::white);
    // All positions below are in page units 794 wide; the scale maps them onto any rectangle, e.g.
    // a rectangle 1588 wide gives a scale of 2 and a title box at x 120. Only the width sets the
    // scale.
    const qreal scale = rect.width() / qreal(kPageWidth);
    painter.translate(rect.topLeft());
    painter.scale(scale, scale);
    painter.setPen(Qt::black);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(22);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(60, 60, kPageWidth - 120, 40), Qt::AlignLeft | Qt::AlignVCenter, page.title);
    QFont body(QStringLiteral("Arial"));
    body.setPixelSize(13);
    painter.setFont(body);
    int y = 130;
    // Each text takes a 32-unit row starting at y 130, so the third text sits at y 194; the
    // caption gets a 300-wide column at x 60 and the value the column from x 370, 364 units wide.
    for (const TReportText &text : page.texts) {
        painter.drawText(QRect(60, y, 300, 24), Qt::AlignLeft | Qt::AlignVCenter, text.label);
        const QRect value(370, y, kPageWidth - 430, 24);
        // The value is inset by 4 units so it does not touch the frame drawn around the unadjusted
        // rectangle.
        painter.drawText(value.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text.value);
        if (text.framed)
            painter.drawRect(value);
        y += 32;
    }
    painter.restore();
}

bool TPreviewScreen::WritePdf(const QList<TReportPage> &pages, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 96 dots per inch one device pixel is one page unit, so the page rectangle is 794 by 1123
    // and DrawPage draws at scale 1.
    writer.setResolution(96);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int i = 0; i < pages.size(); ++i) {
        // The writer already has its first page open, so a new page is started only between pages;
        // calling it before the first would leave a blank page.
        if (i > 0)
            writer.newPage();
        DrawPage(painter, QRect(0, 0, kPageWidth, kPageHeight), pages[i]);
    }
    return painter.end();
}

TPreviewScreen::TPreviewScreen(const QList<TReportPage> &pages, QWidget *parent) : QDialog(parent), pages_(pages)
{
    setObjectName(QStringLiteral("PreviewScreen"));
    setWindowTitle(QStringLiteral("Print preview"));
    resize(860, 700);
    auto *layout = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    auto *sheet = new QWidget;
    auto *sheetLayout = new QVBoxLayout(sheet);
    for (const TReportPage &page : pages_) {
        // Drawn at page-unit size, so the scale is 1; PageImage answers a null image for an index
        // out of range because it reads through QList::value.
        QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
        QPainter painter(&image);
        DrawPage(painter, image.rect(), page);
        painter.end();
        images_ << image;
        auto *label = new QLabel(sheet);
        label->setPixmap(QPixmap::fromImage(image));
        sheetLayout->addWidget(label);
    }
    scroll->setWidget(sheet);
    layout->addWidget(scroll, 1);
    auto *buttons = new QHBoxLayout;
    btnPrint = new QPushButton(QStringLiteral("&Print"), this);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    buttons->addStretch(1);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnPrint, &QPushButton::clicked, this, [this] { Print(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TPreviewScreen::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    for (int i = 0; i < pages_.size(); ++i) {
        if (i > 0)
            printer.newPage();
        // The viewport is the printer's page in device pixels, so DrawPage scales the page to its
        // width.
        DrawPage(painter, painter.viewport(), pages_[i]);
    }
    painter.end();
}

void InstallReportPreview()
{
    // A previewer already installed is left in place.
    if (ReportPreviewerInstalled())
        return;
    SetReportPreviewer([](const QList<TReportPage> &pages) {
        // The active window may be null when none is active; exec blocks until the dialog is
        // closed.
        TPreviewScreen preview(pages, QApplication::activeWindow());
        preview.exec();
    });
}

}  // namespace dulo
