#pragma once
// The print preview in its least form: the pages of a report run drawn as
// plain A4 pages (a title, then each data text with its caption), shown
// one under the other, printed on request. The printed return replaces it
// with the full report layer.
#include "print/PrintedFormsData.h"

#include <QDialog>
#include <QImage>

class QPainter;
class QPushButton;

namespace dulo {

class TPreviewScreen : public QDialog {
    Q_OBJECT
public:
    explicit TPreviewScreen(const QList<TReportPage> &pages, QWidget *parent = nullptr);

    QPushButton *btnPrint = nullptr;
    QPushButton *btnClose = nullptr;
    int PageCount() const { return int(images_.size()); }
    QImage PageImage(int index) const { return images_.value(index); }

    // Draws a page into a rectangle of A4 proportions.
    static void DrawPage(QPainter &painter, const QRect &rect, const TReportPage &page);
    // Writes the pages to a PDF file; false when the file cannot be written.
    static bool WritePdf(const QList<TReportPage> &pages, const QString &fileName);

private:
    void Print();

    QList<TReportPage> pages_;
    QList<QImage> images_;
};

// Makes the report system preview its runs in a TPreviewScreen (modal).
void InstallReportPreview();

}  // namespace dulo
