#include "report/PreviewScreen.h"

#include "framework/TaxEdit.h"
#include "platform/MessageDialogs.h"
#include "report/ReportRender.h"
#include "store/CommonUtilsUnit.h"
#include "store/ProgramState.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QPointer>
#include <QThread>
#include <QWheelEvent>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace dulo {

namespace {

QToolButton *Button(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    return button;
}

void Warn(const QString &text) { AppMessageDlg(text, mtWarning, mbOKOnly); }

// The report system's status window: one line of what it is doing, shown
// while pages are made or printed.
class TReportStatusWindow : public QDialog {
public:
    explicit TReportStatusWindow(QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("ReportStatus"));
        setWindowTitle(QStringLiteral("Report Status"));
        auto *layout = new QVBoxLayout(this);
        label_ = new QLabel(this);
        label_->setObjectName(QStringLiteral("StatusLabel"));
        label_->setMinimumWidth(240);
        layout->addWidget(label_);
    }
    void Show(const QString &text)
    {
        label_->setText(text);
        const bool first = !isVisible();
        if (first)
            show();
        // Painted now: the run holds the event loop until it ends. A few
        // times a second is what the eye follows; a page a millisecond
        // would spend the run on painting.
        if (first || !sincePainted_.isValid() || sincePainted_.elapsed() >= 100) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            sincePainted_.start();
        }
    }

private:
    QLabel *label_;
    QElapsedTimer sincePainted_;
};

}  // namespace

namespace {
QString &PreviewPrinter()
{
    static QString name;
    return name;
}
}  // namespace

void SetPreviewPrinterName(const QString &name) { PreviewPrinter() = name; }
QString PreviewPrinterName() { return PreviewPrinter(); }

TPreviewScreen::TPreviewScreen(QWidget *parent)
    : QDialog(parent), printerNames([] { return QPrinterInfo::availablePrinterNames(); }),
      printerName(PreviewPrinter()),
      selectPrinter([](QPrinter &printer, const QString &name) { printer.setPrinterName(name); })
{
    setObjectName(QStringLiteral("PreviewScreen"));
    setWindowTitle(QStringLiteral("Preview"));
    resize(860, 700);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *bar = new QHBoxLayout(Panel2);
    btnPrint = Button(Panel2, "btnPrint", QStringLiteral("Print"), QStringLiteral("Click this button to print your return"));
    BtnExit = Button(Panel2, "BtnExit", QStringLiteral("Close"), QStringLiteral("Close preview"));
    btnFirst = Button(Panel2, "btnFirst", QStringLiteral("|<"), QStringLiteral("Display the first page"));
    btnPrev = Button(Panel2, "btnPrev", QStringLiteral("<"), QStringLiteral("Display the previous page"));
    btnNext = Button(Panel2, "btnNext", QStringLiteral(">"), QStringLiteral("Display the next page"));
    btnLast = Button(Panel2, "btnLast", QStringLiteral(">|"), QStringLiteral("Display the last page"));
    btnSaveAsPdf = Button(Panel2, "btnSaveAsPdf", QStringLiteral("Save as PDF"), QStringLiteral("Close preview"));
    Label1 = new QLabel(QStringLiteral("Page"), Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtPageNum = new TTaxEdit(Panel2);
    edtPageNum->setObjectName(QStringLiteral("edtPageNum"));
    edtPageNum->SetValidChars(QStringLiteral("0..9"));
    edtPageNum->setMaximumWidth(50);
    edtPageNum->installEventFilter(this);
    lblPageCount = new QLabel(QStringLiteral("of XXX"), Panel2);
    lblPageCount->setObjectName(QStringLiteral("lblPageCount"));
    cmbZoom = new QComboBox(Panel2);
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->setEditable(true);
    cmbZoom->setInsertPolicy(QComboBox::NoInsert);
    cmbZoom->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"),
                       QStringLiteral("Page width"), QStringLiteral("Whole page")});
    cmbZoom->setCurrentIndex(2);
    cmbZoom->lineEdit()->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *>{btnPrint, BtnExit, btnFirst, btnPrev, Label1, edtPageNum,
                                                        lblPageCount, btnNext, btnLast, cmbZoom, btnSaveAsPdf})
        bar->addWidget(w);
    bar->addStretch(1);
    layout->addWidget(Panel2);

    sbPreviewPane = new QScrollArea(this);
    sbPreviewPane->setObjectName(QStringLiteral("sbPreviewPane"));
    sbPreviewPane->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    panelLayout->addWidget(Image1);
    sbPreviewPane->setWidget(Panel1);
    layout->addWidget(sbPreviewPane, 1);

    connect(btnFirst, &QToolButton::clicked, this, [this] { btnFirstClick(); });
    connect(btnPrev, &QToolButton::clicked, this, [this] { btnPrevClick(); });
    connect(btnNext, &QToolButton::clicked, this, [this] { btnNextClick(); });
    connect(btnLast, &QToolButton::clicked, this, [this] { btnLastClick(); });
    connect(btnPrint, &QToolButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnSaveAsPdf, &QToolButton::clicked, this, [this] { btnSaveAsPdfClick(); });
    connect(BtnExit, &QToolButton::clicked, this, &QDialog::accept);
    connect(cmbZoom, &QComboBox::activated, this, [this](int index) { ApplyZoomChoice(cmbZoom->itemText(index)); });
}

QImage TPreviewScreen::PageImage(int index) const
{
    QImage image = QImage::fromData(pictures_.value(index), "JPG");
    return image.isNull() ? image : image.scaled(pictureWidth_ ? pictureWidth_ : image.width() / 2,
                                                 pictureHeight_ ? pictureHeight_ : image.height() / 2,
                                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TPreviewScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!shown_once_) {
        shown_once_ = true;
        FormShow();
    }
}

void TPreviewScreen::FormShow()
{
    // Every picture is made once, here; paging and zoom only switch and
    // scale them. Kept JPEG at twice the screen resolution.
    // Pages are drawn and encoded on several threads: a picture depends on
    // its page only.
    std::vector<QByteArray> pictures(size_t(pages_.size()));
    std::atomic<int> next{0};
    auto work = [&] {
        for (int i = next++; i < int(pages_.size()); i = next++) {
            const QImage picture = RenderPictures({pages_[i]}, kPictureDpi).value(0);
            QBuffer buffer(&pictures[size_t(i)]);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "JPG", 85);
        }
    };
    const int threads = std::clamp(QThread::idealThreadCount(), 1, std::max(1, int(pages_.size())));
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread &w : workers)
        w.join();
    pictures_ = QList<QByteArray>(pictures.begin(), pictures.end());
    directory_ = QDir::currentPath();
    zoom_ = 1.0;
    ShowPage(0);
    UpdatePageButtons();
    lblPageCount->setText(QStringLiteral("of ") + QString::number(PageCount()));
}

void TPreviewScreen::ShowPage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    current_ = index;
    shown_ = QImage::fromData(pictures_[index], "JPG");
    const double scale = 96.0 / kPictureDpi;
    pictureWidth_ = qRound(shown_.width() * scale);
    pictureHeight_ = qRound(shown_.height() * scale);
    Image1->setPixmap(QPixmap::fromImage(shown_));
    ApplyZoom(zoom_);
    edtPageNum->setText(QString::number(current_ + 1));
}

void TPreviewScreen::ApplyZoom(double zoom)
{
    const QSize size(qRound(pictureWidth_ * zoom), qRound(pictureHeight_ * zoom));
    Image1->setFixedSize(size);
    Panel1->setFixedSize(size);
    zoom_ = zoom;
}

void TPreviewScreen::UpdatePageButtons()
{
    const bool first = current_ <= 0;
    const bool last = current_ >= PageCount() - 1;
    btnFirst->setEnabled(!first);
    btnPrev->setEnabled(!first);
    btnNext->setEnabled(!last);
    btnLast->setEnabled(!last);
}

void TPreviewScreen::GoToPageNumber(int number)
{
    ShowPage(number - 1);
    UpdatePageButtons();
}

void TPreviewScreen::btnFirstClick() { GoToPageNumber(1); }
void TPreviewScreen::btnLastClick() { GoToPageNumber(PageCount()); }

void TPreviewScreen::btnNextClick()
{
    if (current_ < PageCount() - 1)
        ShowPage(current_ + 1);
    UpdatePageButtons();
}

void TPreviewScreen::btnPrevClick()
{
    if (current_ > 0)
        ShowPage(current_ - 1);
    UpdatePageButtons();
}

void TPreviewScreen::PageEntered()
{
    bool ok = false;
    const int number = edtPageNum->text().trimmed().toInt(&ok);
    if (ok && number >= 1 && number <= PageCount()) {
        GoToPageNumber(number);
    } else {
        Warn(QStringLiteral("The page number entered must be between 1 and ") + QString::number(PageCount()) +
             QStringLiteral("."));
        setFocus();
    }
}

void TPreviewScreen::ApplyZoomChoice(const QString &choice)
{
    const QString text = choice.trimmed();
    if (text.compare(QLatin1String("Page width"), Qt::CaseInsensitive) == 0) {
        if (pictureWidth_ > 0)
            ApplyZoom(double(sbPreviewPane->width()) / pictureWidth_);
        return;
    }
    if (text.compare(QLatin1String("Whole page"), Qt::CaseInsensitive) == 0) {
        if (pictureHeight_ > 0)
            ApplyZoom(double(sbPreviewPane->height()) / pictureHeight_);
        return;
    }
    QString number = text;
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool ok = false;
    double value = number.trimmed().toDouble(&ok);
    if (!ok)
        value = 0;
    if (value >= 100 && value <= 200) {
        ApplyZoom(value / 100.0);
    } else {
        Warn(QStringLiteral("The zoom entered must be between 100 and 200."));
        setFocus();
    }
}

bool TPreviewScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == edtPageNum) {
            if (enter) {
                PageEntered();
                UpdatePageButtons();
                return true;
            }
            UpdatePageButtons();
        } else if (watched == cmbZoom->lineEdit() && enter) {
            ApplyZoomChoice(cmbZoom->currentText());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TPreviewScreen::wheelEvent(QWheelEvent *event)
{
    event->accept();
    QScrollBar *bar = (event->modifiers() & Qt::ShiftModifier) ? sbPreviewPane->horizontalScrollBar()
                                                                : sbPreviewPane->verticalScrollBar();
    const int lines = QApplication::wheelScrollLines();
    const bool towardsUser = event->angleDelta().y() < 0 || (event->angleDelta().y() == 0 && event->angleDelta().x() < 0);
    for (int i = 0; i < 2 * lines; ++i)
        bar->triggerAction(towardsUser ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
}

bool TPreviewScreen::PrintPages(QPrinter &printer)
{
    TPrintJob job;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        job.firstPage = printer.fromPage();
        job.lastPage = printer.toPage();
    } else {
        job.firstPage = 1;
        job.lastPage = PageCount() > 0 ? int(pages_.size()) : 0;
    }
    job.copies = printer.copyCount();
    job.collate = printer.collateCopies();
    TReportStatusWindow status(this);
    return RenderPrinter(pages_, printer, job,
                         [&status](int page) { status.Show(QStringLiteral("Printing page %1").arg(page)); });
}

void TPreviewScreen::btnPrintClick()
{
    try {
        if (printerNames().isEmpty())
            throw std::runtime_error("no printer");
        QPrinter printer(QPrinter::HighResolution);
        if (!printerName.isEmpty())
            selectPrinter(printer, printerName);
        printer.setFromTo(1, int(pages_.size()));
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PrintDialog1"));
        dialog.setMinMax(1, int(pages_.size()));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (!PrintPages(printer))
            throw std::runtime_error("not printed");
    } catch (const std::exception &) {
        AppMessageDlg(QStringLiteral("No printers defined"), mtInformation, mbOKOnly);
    }
}

QString TPreviewScreen::ProposedPdfName(const QString &returnFile)
{
    const QString name = QFileInfo(returnFile).fileName();
    const qsizetype at = name.indexOf(QLatin1String(".TAX"));
    return at < 0 ? QString() : name.left(at);
}

bool TPreviewScreen::SavePdf(const QString &fileName) const { return RenderPdf(pages_, fileName); }

void TPreviewScreen::btnSaveAsPdfClick()
{
    const QString proposed = ProposedPdfName(CurrentReturnFileName);
    if (AppMessageDlg(QStringLiteral("Choosing to save your document as a PDF file enables it to be opened and viewed "
                                     "without using Dulo. As the PDF file may contain confidential information, please "
                                     "ensure that you store it securely. Do you wish to continue?"),
                      mtWarning, mbYesNo) != mrYes)
        return;
    QFileDialog dialog(this, QStringLiteral("Save As PDF..."), directory_, QStringLiteral("PDF file (*.pdf)"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!proposed.isEmpty())
        dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().first();
    if (!SavePdf(file))
        AppMessageDlg(QStringLiteral("The PDF file could not be saved:\n%1").arg(QDir::toNativeSeparators(file)),
                      mtError, mbOKOnly);
}

void TPreviewScreen::RestoreDirectory()
{
    if (!directory_.isEmpty())
        QDir::setCurrent(directory_);
}

void TPreviewScreen::closeEvent(QCloseEvent *event)
{
    RestoreDirectory();
    QDialog::closeEvent(event);
}

void TPreviewScreen::done(int result)
{
    RestoreDirectory();
    QDialog::done(result);
}

TPageStream PlainPagesToStream(const QList<TReportPage> &pages)
{
    // Laid out at 96 dots an inch: a bold title, then each text under its
    // caption's column.
    constexpr double px = 1.0 / 96.0;
    TPageStream stream;
    for (const TReportPage &page : pages) {
        TStreamPage out;
        TDrawItem title;
        title.x = 60 * px;
        title.y = 60 * px;
        title.w = (794 - 120) * px;
        title.h = 40 * px;
        title.text = page.title;
        title.fontSize = 16.5;
        title.bold = true;
        out.items << title;
        double y = 130;
        for (const TReportText &text : page.texts) {
            TDrawItem label;
            label.x = 60 * px;
            label.y = (y + 5) * px;
            label.w = 300 * px;
            label.h = 24 * px;
            label.text = text.label;
            label.fontSize = 9.75;
            out.items << label;
            TDrawItem value = label;
            value.x = 374 * px;
            value.w = (794 - 434) * px;
            value.text = text.value;
            out.items << value;
            if (text.framed) {
                TDrawItem frame;
                frame.kind = TDrawItem::Rectangle;
                frame.x = 370 * px;
                frame.y = y * px;
                frame.w = (794 - 430) * px;
                frame.h = 24 * px;
                out.items << frame;
            }
            y += 32;
        }
        stream << out;
    }
    return stream;
}

void InstallReportPreview()
{
    if (ReportPreviewerInstalled())
        return;
    auto show = [](const TPageStream &pages) {
        QWidget *owner = QApplication::activeWindow();
        TPreviewScreen preview(owner);
        const QString caption = owner && !owner->windowTitle().isEmpty() ? owner->windowTitle() : ApplicationTitleText();
        preview.setWindowTitle(caption + QStringLiteral(" (Preview)"));
        preview.SetPages(pages);
        preview.BeginPreview();
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
        preview.exec();
    };
    SetReportPreviewer([show](const QList<TReportPage> &pages) { show(PlainPagesToStream(pages)); });
    SetPageStreamPreviewer(show);
    SetReportStatusHook([](const QString &text) {
        static QPointer<TReportStatusWindow> window;
        if (text.isEmpty()) {
            delete window.data();
            return;
        }
        if (!window)
            window = new TReportStatusWindow(QApplication::activeWindow());
        window->Show(text);
    });
}

}  // namespace dulo
