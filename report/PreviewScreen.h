#pragma once
// The program's print preview: one page of a report run at a time as a
// picture, with paging, page entry and zoom; prints a chosen page range on
// a chosen printer and saves the whole document as a PDF file.
#include "print/PrintedFormsData.h"
#include "report/base/ReportProject.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace dulo {

class TTaxEdit;

class TPreviewScreen : public QDialog {
    Q_OBJECT
public:
    explicit TPreviewScreen(QWidget *parent = nullptr);

    // The pages to show, set by the preview hook before BeginPreview.
    void SetPages(const TPageStream &pages) { pages_ = pages; }
    void BeginPreview() {}

    QWidget *Panel2 = nullptr;
    QToolButton *btnPrint = nullptr;
    QToolButton *BtnExit = nullptr;
    QToolButton *btnFirst = nullptr;
    QToolButton *btnPrev = nullptr;
    QToolButton *btnNext = nullptr;
    QToolButton *btnLast = nullptr;
    QToolButton *btnSaveAsPdf = nullptr;
    QLabel *Label1 = nullptr;
    TTaxEdit *edtPageNum = nullptr;
    QLabel *lblPageCount = nullptr;
    QComboBox *cmbZoom = nullptr;
    QScrollArea *sbPreviewPane = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *Image1 = nullptr;

    int PageCount() const { return int(pictures_.size()); }
    int CurrentPage() const { return current_; }
    double ZoomFactor() const { return zoom_; }
    // The picture of a page at zoom 1.0.
    QImage PageImage(int index) const;

    // The paging and zoom steps the controls run.
    void btnFirstClick();
    void btnPrevClick();
    void btnNextClick();
    void btnLastClick();
    void btnPrintClick();
    void btnSaveAsPdfClick();
    // A zoom choice or typed percentage.
    void ApplyZoomChoice(const QString &choice);
    // Prints on a set-up printer: its from and to pages (all when 0), its
    // copies and collation.
    bool PrintPages(QPrinter &printer);
    bool SavePdf(const QString &fileName) const;

    // The PDF name proposed for a return file: its name without folder, cut
    // before the first ".TAX" (capitals only); empty when it holds none.
    static QString ProposedPdfName(const QString &returnFile);

    // The printers the system offers; printing without one fails.
    std::function<QStringList()> printerNames;
    // The printer the print dialog opens on: the one set with
    // SetPreviewPrinterName when made, else the system's default (empty).
    QString printerName;
    // Points the dialog's printer at `printerName` (a name the system does
    // not offer leaves the printer as it was). Tests watch it.
    std::function<void(QPrinter &printer, const QString &name)> selectPrinter;

    // The picture resolution: twice the screen's 96 dots an inch.
    static constexpr double kPictureDpi = 192;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void ShowPage(int index);
    void GoToPageNumber(int number);
    void ApplyZoom(double zoom);
    void UpdatePageButtons();
    void PageEntered();
    void RestoreDirectory();

    TPageStream pages_;
    QList<QByteArray> pictures_;   // JPEG, one a page
    QImage shown_;
    int current_ = 0;
    double zoom_ = 1.0;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    QString directory_;
    bool shown_once_ = false;
};

// The plain pages of reports without a layout, as a page stream.
TPageStream PlainPagesToStream(const QList<TReportPage> &pages);

// The printer every preview made from now on prints on (the pages were laid
// out for its margins); empty for the system's default.
void SetPreviewPrinterName(const QString &name);
QString PreviewPrinterName();

// Makes the report system preview its runs in a TPreviewScreen (modal,
// maximised, 100 %).
void InstallReportPreview();

}  // namespace dulo
