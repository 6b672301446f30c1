// The print preview, offscreen: paging, page entry, zoom, the mouse wheel,
// printing a page range and the PDF it saves.
#include "report/PreviewScreen.h"

#include "framework/TaxEdit.h"
#include "platform/MessageDialogs.h"
#include "report/ReportRender.h"
#include "store/ProgramState.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTimer>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace dulo {
namespace {

// Builds `count` pages, each holding one 12-point text "Page number N" (N counting from 1) in a
// box at 1,1. The PDF tests read these numbers back with pdftotext, and the picture test looks for
// their ink about 96 pixels from the top left corner.
TPageStream Pages(int count)
{
    TPageStream pages;
    for (int i = 1; i <= count; ++i) {
        TStreamPage page;
        TDrawItem text;
        text.x = 1;
        text.y = 1;
        text.w = 4;
        text.h = 0.2;
        text.fontSize = 12;
        text.text = QStringLiteral("Page number %1").arg(i);
        page.items << text;
        pages << page;
    }
    return pages;
}

// Each test shows its own preview. Message boxes are captured rather than shown, so warnings can
// be compared as text, and a question gets whatever answer the test puts in answer_.
class PreviewScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Records every message text. A Yes/No question gets answer_ (mrYes unless a test changes
        // it), and any other box style gets mrOk. TearDown puts back the presenter saved here.
        old_ = SetMessagePresenter([this](const MessageRequest &r) {
            messages_ << r.text;
            return r.style == BoxStyle::YesNo ? answer_ : mrOk;
        });
    }
    void TearDown() override { SetMessagePresenter(old_); }
    // Sizes the window and waits until it is exposed, so the pane's geometry is real before the
    // zoom-to-fit and scroll checks measure it.
    std::unique_ptr<TPreviewScreen> Shown(int pages)
    {
        auto preview = std::make_unique<TPreviewScreen>();
        preview->SetPages(Pages(pages));
        preview->resize(900, 700);
        preview->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
        return preview;
    }
    MessagePresenter old_;
    QStringList messages_;
    TModalResult answer_ = mrYes;
};

TEST_F(PreviewScreenTest, PagingButtonsAndPageCount)
{
    auto one = Shown(1);
    EXPECT_EQ(one->lblPageCount->text(), "of 1");
    for (QToolButton *b : {one->btnFirst, one->btnPrev, one->btnNext, one->btnLast})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(one->edtPageNum->text(), "1");
    EXPECT_EQ(one->btnSaveAsPdf->toolTip(), "Close preview");

    auto three = Shown(3);
    EXPECT_EQ(three->lblPageCount->text(), "of 3");
    // Each row names the button to click (as a pointer to member), then the zero-based page
    // expected afterwards and whether First and Last are enabled. Traced for three pages starting
    // on page 0: Next gives 1; Next gives 2 and disables Last; the third Next is disabled and
    // skipped, so the page stays 2; First gives 0; Prev is disabled; Last gives 2.
    struct Step {
        QToolButton *TPreviewScreen::*button;
        int page;
        bool first, last;
    } steps[] = {{&TPreviewScreen::btnNext, 1, true, true},  {&TPreviewScreen::btnNext, 2, true, false},
                 {&TPreviewScreen::btnNext, 2, true, false}, {&TPreviewScreen::btnFirst, 0, false, true},
                 {&TPreviewScreen::btnPrev, 0, false, true}, {&TPreviewScreen::btnLast, 2, true, false}};
    for (const Step &s : steps) {
        // Applies the pointer to member to this preview to reach the actual button.
        QToolButton *button = (*three).*(s.button);
        // A disabled button is not clicked, so that row checks that the previous state still
        // holds.
        if (button->isEnabled())
            QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(three->CurrentPage(), s.page);
        EXPECT_EQ(three->btnFirst->isEnabled(), s.first);
        EXPECT_EQ(three->btnLast->isEnabled(), s.last);
        // The page box shows the one-based number of the zero-based current page.
        EXPECT_EQ(three->edtPageNum->text(), QString::number(s.page + 1));
    }
}

TEST_F(PreviewScreenTest, PageEntryAndZoom)
{
    auto preview = Shown(3);
    // Each row gives the typed text, the zero-based page expected after Return, and whether a
    // warning appears. "4", "0" and an empty box are out of 1..3, so they leave the preview on
    // page 1 and warn.
    struct Entry {
        const char *typed;
        int page;
        bool warned;
    } entries[] = {{"2", 1, false}, {"4", 1, true}, {"0", 1, true}, {"", 1, true}, {"3", 2, false}};
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.typed);
        messages_.clear();
        preview->edtPageNum->setText(QString::fromLatin1(e.typed));
        QTest::keyClick(preview->edtPageNum, Qt::Key_Return);
        EXPECT_EQ(preview->CurrentPage(), e.page);
        EXPECT_EQ(messages_, e.warned ? QStringList{"The page number entered must be between 1 and 3."} : QStringList());
    }

    // Zooms from 100 to 200 are accepted, with or without a "%" sign or a space before it. "99%",
    // "201" and "abc" warn and leave the previous factor of 1.5 in place.
    struct Zoom {
        const char *choice;
        double zoom;
        bool warned;
    } zooms[] = {{"150", 1.5, false}, {"150%", 1.5, false}, {"99%", 1.5, true}, {"201", 1.5, true},
                 {"abc", 1.5, true},  {"200 %", 2.0, false}, {"100", 1.0, false}};
    for (const Zoom &z : zooms) {
        SCOPED_TRACE(z.choice);
        messages_.clear();
        preview->cmbZoom->setEditText(QString::fromLatin1(z.choice));
        QTest::keyClick(preview->cmbZoom->lineEdit(), Qt::Key_Return);
        EXPECT_DOUBLE_EQ(preview->ZoomFactor(), z.zoom);
        EXPECT_EQ(messages_, z.warned ? QStringList{"The zoom entered must be between 100 and 200."} : QStringList());
        // The picture's width follows the factor from 794 pixels at 100%. For example, 150% gives
        // qRound(1191.0) = 1191.
        EXPECT_EQ(preview->Image1->width(), qRound(794 * preview->ZoomFactor()));
    }
    // The two named choices fit the page to the pane: the whole page by height, page width by
    // width. The names are written here with different capitalisation.
    preview->ApplyZoomChoice(QStringLiteral("whole page"));
    EXPECT_EQ(preview->Image1->height(), preview->sbPreviewPane->height());
    preview->ApplyZoomChoice(QStringLiteral("Page width"));
    EXPECT_EQ(preview->Image1->width(), preview->sbPreviewPane->width());
}

TEST_F(PreviewScreenTest, MouseWheelScrollsThePane)
{
    auto preview = Shown(1);
    // At 200% the page is taller than the pane, so the vertical bar has a range to move in; the
    // assertion makes sure of that.
    preview->ApplyZoomChoice(QStringLiteral("200"));
    QScrollBar *bar = preview->sbPreviewPane->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const QPointF at(50, 50);
    // One standard notch down (an angle delta of -120) is sent to the preview window itself, not
    // to the scroll area.
    QWheelEvent down(at, preview->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(preview.get(), &down);
    // The bar moves twice the system's wheel lines times its single step, capped at the maximum.
    // For example, with 3 lines and a step of 20 it moves to 120.
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), 2 * QApplication::wheelScrollLines() * bar->singleStep()));
    QWheelEvent up(at, preview->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                   false);
    QApplication::sendEvent(preview.get(), &up);
    // One notch up undoes the move exactly, bringing the bar back to the top.
    EXPECT_EQ(bar->value(), 0);
}

// Runs pdftotext with its output to stdout and collects, in order, the single digit after each
// "Page number ". If the tool is missing or times out after 20 s, the list is empty and the
// comparison that uses it fails.
QStringList PrintedNumbers(const QString &pdf)
{
    QProcess process;
    process.start("pdftotext", {pdf, "-"});
    process.waitForFinished(20000);
    QStringList numbers;
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression number(QStringLiteral("Page number (\\d)"));
    for (auto m = number.globalMatch(text); m.hasNext();)
        numbers << m.next().captured(1);
    return numbers;
}

TEST_F(PreviewScreenTest, PrintsTheRangeAskedAndSavesAPdf)
{
    auto preview = Shown(4);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("range.pdf"));
    printer.setPrintRange(QPrinter::PageRange);
    // The page range is one-based, so 2..3 prints the second and third pages.
    printer.setFromTo(2, 3);
    ASSERT_TRUE(preview->PrintPages(printer));
    EXPECT_EQ(PrintedNumbers(dir.filePath("range.pdf")), QStringList({"2", "3"}));
    QPrinter all(QPrinter::HighResolution);
    all.setOutputFormat(QPrinter::PdfFormat);
    all.setOutputFileName(dir.filePath("all.pdf"));
    // Two collated copies repeat the whole run in order.
    all.setCopyCount(2);
    all.setCollateCopies(true);
    ASSERT_TRUE(preview->PrintPages(all));
    EXPECT_EQ(PrintedNumbers(dir.filePath("all.pdf")), QStringList({"1", "2", "3", "4", "1", "2", "3", "4"}));

    ASSERT_TRUE(preview->SavePdf(dir.filePath("saved.pdf")));
    EXPECT_EQ(PrintedNumbers(dir.filePath("saved.pdf")).size(), 4);

    // The three cases show that only an upper-case ".TAX" yields a name, and that anything after
    // ".TAX" is dropped along with it.
    EXPECT_EQ(TPreviewScreen::ProposedPdfName("/home/jo/RETURN.TAX"), "RETURN");
    EXPECT_EQ(TPreviewScreen::ProposedPdfName("/home/jo/return.tax"), "");
    EXPECT_EQ(TPreviewScreen::ProposedPdfName("/home/jo/my.TAX.bak"), "my");

    // Only Yes to the confidentiality question goes on to the file dialog.
    answer_ = mrNo;
    messages_.clear();
    // Calls the click handler directly. With the answer No, the confidentiality question is the
    // only message.
    preview->btnSaveAsPdfClick();
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith("Choosing to save your document as a PDF file"));
}

// The PDF of the printed return holds the taxpayer's details: whether saved
// or printed to a file, it is the user's alone, and a link planted under its
// name is replaced, never followed.
TEST_F(PreviewScreenTest, PdfFilesAreTheUsersAloneAndNeverWrittenThroughALink)
{
    auto preview = Shown(2);
    // `elsewhere` holds a file that a planted link points at. Its contents must survive every
    // write.
    QTemporaryDir dir, elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("keep.txt"));
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    // With a umask of 022, a file created plainly would come out 0644, so the 0600 check below
    // shows the writer sets the mode itself. The old mask is put back after the loop.
    const mode_t previousMask = ::umask(022);
    auto save = [&](const QString &path) { return preview->SavePdf(path); };
    // Also checks that PrintPages leaves the printer's output file name exactly as given.
    auto print = [&](const QString &path) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        const bool done = preview->PrintPages(printer);
        EXPECT_EQ(printer.outputFileName(), path);
        return done;
    };
    // `before` says what sits at the path beforehand: nothing ("none"), a symbolic link to the
    // outside file ("link"), or a 0644 file holding "old" ("file").
    struct Case { const char *what; std::function<bool(const QString &)> write; const char *before; };
    const Case cases[] = {
        {"saved, new name", save, "none"},   {"saved over a link", save, "link"},
        {"saved over a 0644 file", save, "file"}, {"printed, new name", print, "none"},
        {"printed over a link", print, "link"}, {"printed over a 0644 file", print, "file"},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Each case writes its own outN.pdf, which is why six entries are expected in the folder
        // afterwards.
        const QString path = dir.filePath(QStringLiteral("out%1.pdf").arg(++n));
        if (QLatin1String(c.before) == QLatin1String("link")) {
            ASSERT_TRUE(QFile::link(outside, path));
        }
        if (QLatin1String(c.before) == QLatin1String("file")) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
            f.close();
            ::chmod(QFile::encodeName(path).constData(), 0644);
        }
        ASSERT_TRUE(c.write(path)) << c.what;
        struct stat st {};
        // lstat does not follow links, so a link still at the path would be seen as a link.
        // S_ISREG then shows it was replaced by a regular file.
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << c.what;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << c.what;
        // Owner read and write only, even over an existing 0644 file.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << c.what;
        EXPECT_EQ(PrintedNumbers(path), QStringList({"1", "2"})) << c.what;
        // The link's target must still read "kept", proving the write went nowhere through the
        // link.
        QFile kept(outside);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "kept") << c.what;
    }
    ::umask(previousMask);
    // Nothing but the files asked for is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 6);

    // A folder the file cannot be written in: the save says so.
    EXPECT_FALSE(preview->SavePdf(dir.filePath(QStringLiteral("missing/out.pdf"))));
}

TEST_F(PreviewScreenTest, PicturesMatchThePagesAndFontsResolve)
{
    auto preview = Shown(2);
    ASSERT_EQ(preview->PageCount(), 2);
    // 794 by 1123 pixels is A4 at 96 dots an inch.
    const QImage page = preview->PageImage(0);
    EXPECT_EQ(page.size(), QSize(794, 1123));
    // "Page number 1" at one inch: ink there, none far away.
    bool inked = false;
    // Scans the band where the text at one inch is drawn and stops at the first pixel darker than
    // mid grey.
    for (int y = 96; y < 120 && !inked; ++y)
        for (int x = 96; x < 250 && !inked; ++x)
            inked = qGray(page.pixel(x, y)) < 128;
    EXPECT_TRUE(inked);
    // Arial resolves to a face with Arial's metrics.
    QFont arial(QStringLiteral("Arial"));
    // At a pixel size of 100, the phrase's advance is expected within 3 pixels of 1111.6, so a
    // substituted face with other metrics fails.
    arial.setPixelSize(100);
    EXPECT_NEAR(QFontMetricsF(arial).horizontalAdvance(QStringLiteral("Dulo 2008 Printed Forms")), 1111.6, 3);
    // grab() renders the widget, so a non-zero width shows the preview can paint itself.
    EXPECT_TRUE(preview->grab().width() > 0);
}

// Runs `act` on the modal dialog of type T once it is up.
template <typename T>
void WhenModal(std::function<void(T *)> act)
{
    // Polls every 5 ms from inside the dialog's own event loop. It must be set up before the call
    // that opens the dialog, because that call blocks until the dialog closes. The timer stops
    // before running `act`, so `act` runs once, and it deletes itself later.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // qobject_cast yields null when no modal widget is up or when it is of another type, so
        // polling goes on.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

template <typename T>
T *Child(QWidget *dialog, const char *name)
{
    // Looks the child up by object name. When it is absent, the EXPECT records a failure naming
    // it.
    T *child = dialog->findChild<T *>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST_F(PreviewScreenTest, ThePrintDialogChoosesPagesCopiesAndCollation)
{
    auto preview = Shown(4);
    // Supplies a single printer name so the print button opens the dialog instead of the
    // no-printer message.
    preview->printerNames = [] { return QStringList{QStringLiteral("Office")}; };
    QTemporaryDir dir;
    struct Case {
        bool range;
        int from, to, copies;
        bool collate;
        QStringList pages;
    } cases[] = {
        {true, 2, 3, 1, true, {"2", "3"}},
        {false, 0, 0, 2, true, {"1", "2", "3", "4", "1", "2", "3", "4"}},
        {false, 0, 0, 2, false, {"1", "1", "2", "2", "3", "3", "4", "4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pages.join(' ').toStdString());
        // The file name is built from page count × 10 + collate, so each case gets a distinct
        // file: 2 pages give printed21, 8 collated give printed81, and 8 uncollated give
        // printed80.
        const QString pdf = dir.filePath(QStringLiteral("printed%1.pdf").arg(c.pages.size() * 10 + c.collate));
        int offeredTo = 0, offeredMax = 0;
        // Queued before the click, because the click blocks in the dialog. It records what the
        // "to" box offers, then sets the file name, the range or all pages, the copies and
        // collation, and accepts.
        WhenModal<QPrintDialog>([&](QPrintDialog *dialog) {
            offeredTo = Child<QSpinBox>(dialog, "to")->value();
            offeredMax = Child<QSpinBox>(dialog, "to")->maximum();
            Child<QLineEdit>(dialog, "filename")->setText(pdf);
            if (c.range) {
                Child<QRadioButton>(dialog, "printRange")->setChecked(true);
                Child<QSpinBox>(dialog, "from")->setValue(c.from);
                Child<QSpinBox>(dialog, "to")->setValue(c.to);
            } else {
                Child<QRadioButton>(dialog, "printAll")->setChecked(true);
            }
            Child<QSpinBox>(dialog, "copies")->setValue(c.copies);
            Child<QCheckBox>(dialog, "collate")->setChecked(c.collate);
            dialog->accept();
        });
        QTest::mouseClick(preview->btnPrint, Qt::LeftButton);
        // The dialog offers the document's four pages, both as the preset end of the range and as
        // its maximum.
        EXPECT_EQ(offeredTo, 4);
        EXPECT_EQ(offeredMax, 4);
        EXPECT_EQ(PrintedNumbers(pdf), c.pages);
        // No message box appears while printing succeeds.
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join('\n').toStdString();
    }

    // Without a printer: the message and no dialog.
    preview->printerNames = [] { return QStringList(); };
    QTest::mouseClick(preview->btnPrint, Qt::LeftButton);
    EXPECT_EQ(messages_, QStringList{"No printers defined"});
}

TEST_F(PreviewScreenTest, TheSaveDialogWritesThePdfAndClosingRestoresTheDirectory)
{
    // The working directory is changed below and put back at the end.
    const QString before = QDir::currentPath();
    QTemporaryDir start, other;
    // The file dialog is expected to open in this starting directory.
    QDir::setCurrent(start.path());
    const QString previousReturn = CurrentReturnFileName;
    // This global sets the return file name, so the proposed name is "RETURN", as ProposedPdfName
    // derives above.
    CurrentReturnFileName = QStringLiteral("/home/jo/RETURN.TAX");
    auto preview = Shown(3);
    QString title, folder, proposed;
    WhenModal<QFileDialog>([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        folder = dialog->directory().absolutePath();
        proposed = Child<QLineEdit>(dialog, "fileNameEdit")->text();
        // Browsing into another folder may move the current directory.
        QDir::setCurrent(other.path());
        // The file is selected without an extension; the PDF expected at mine.pdf shows ".pdf" is
        // added.
        dialog->selectFile(other.filePath(QStringLiteral("mine")));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // Yes to the confidentiality question lets the save go on to the file dialog.
    answer_ = mrYes;
    QTest::mouseClick(preview->btnSaveAsPdf, Qt::LeftButton);
    EXPECT_EQ(title, "Save As PDF...");
    EXPECT_EQ(folder, QDir(start.path()).absolutePath());
    EXPECT_EQ(proposed, "RETURN");
    EXPECT_EQ(PrintedNumbers(other.filePath("mine.pdf")), QStringList({"1", "2", "3"}));
    // Saving leaves the moved directory in place; only closing the preview restores it.
    EXPECT_EQ(QDir::currentPath(), QDir(other.path()).absolutePath());
    QTest::mouseClick(preview->BtnExit, Qt::LeftButton);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(QDir::currentPath(), QDir(start.path()).absolutePath());
    // Restores the globals this test changed so that later tests see them unchanged.
    CurrentReturnFileName = previousReturn;
    QDir::setCurrent(before);
}

}  // namespace
}  // namespace dulo
