// Pictures of the three print pages as the user sees them (8103, 360, 324),
// saved beside the test program: the fonts resolve to real faces, the
// page's own texts are drawn, and the picture is more than a blank.
#include "tests/print/screens/PrintPageTest.h"

#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "store/DuloFields.h"
#include "store/ScreenConfig.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QImage>
#include <QSet>

#include <memory>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::SetScreenConfigItem;

class PrintScreenPictures : public ScreenFlowTest {
protected:
    // Checks the shown page and saves the main window's picture.
    void Picture(const QString &name, const QStringList &buttons)
    {
        QWidget *screen = frame_->CurrentScreen();
        ASSERT_TRUE(screen);
        QApplication::processEvents();
        // Arial has Arial's metrics, and the item boxes are drawn in it.
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSize(10);
        EXPECT_NEAR(QFontMetrics(arial).horizontalAdvance(QStringLiteral("The quick brown fox jumps over the lazy dog")),
                    257, 1);
        for (QCheckBox *box : screen->findChildren<QCheckBox *>())
            if (box->font().family() == QLatin1String("Arial"))
                EXPECT_EQ(QFontInfo(box->font()).family(), QFontInfo(arial).family()) << box->objectName().toStdString();
        // Every button and box lies inside the page (the frame gives the
        // page a fixed area) and covers no other.
        const QList<QAbstractButton *> all = screen->findChildren<QAbstractButton *>();
        for (QAbstractButton *b : all) {
            if (!b->isVisible())
                continue;
            const QRect inScreen(b->mapTo(screen, QPoint()), b->size());
            EXPECT_TRUE(screen->rect().contains(inScreen)) << b->objectName().toStdString();
            for (QAbstractButton *other : all)
                if (other != b && other->isVisible() && other->parentWidget() == b->parentWidget())
                    EXPECT_FALSE(b->geometry().intersects(other->geometry()))
                        << b->objectName().toStdString() << " / " << other->objectName().toStdString();
        }
        for (const QString &caption : buttons)
            EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                    [&](QAbstractButton *b) { return b->text() == caption && b->isVisible(); }))
                << caption.toStdString();
        const QImage picture = window_->grab().toImage();
        EXPECT_EQ(picture.size(), window_->size() * window_->devicePixelRatio());
        // The screen's part of the picture holds text and colour, not a blank.
        const QRect area(screen->mapTo(window_.get(), QPoint()), screen->size());
        QSet<QRgb> colours;
        int dark = 0;
        for (int y = area.top(); y < area.bottom(); y += 3)
            for (int x = area.left(); x < area.right(); x += 3) {
                const QRgb pixel = picture.pixel(x, y);
                colours.insert(pixel);
                dark += qGray(pixel) < 96;
            }
        EXPECT_GT(colours.size(), 8) << name.toStdString();
        EXPECT_GT(dark, 200) << name.toStdString();
        EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name));
    }
};

TEST_F(PrintScreenPictures, PreviewOrPrint)
{
    Preset(QStringLiteral("399 | a note\n1080 = 100"));
    SetScreenConfigItem("Prefill", QStringLiteral("TBankInterestPrefill"), {{"prefillStatus", "1"}});
    ShowFresh(8103);
    ASSERT_EQ(ShownClass(), "TPrint");
    Picture(QStringLiteral("print_8103.png"), {"Select all", "Select none", "Preview or print", "Printer setup"});
}

TEST_F(PrintScreenPictures, InformationOnly)
{
    Preset(QString());
    for (const char *cls : {"TDBUSPaymentSummaries", "TWelfarePayments"})
        SetScreenConfigItem("InformationOnly", QLatin1String(cls), {{"hasData", "true"}, {"reviewed", "false"}});
    ShowFresh(360);
    ASSERT_EQ(ShownClass(), "TPrint_IO");
    Picture(QStringLiteral("print_information_only_360.png"), {"All", "None", "Preview or print", "Printer setup"});
}

TEST_F(PrintScreenPictures, DownloadStatus)
{
    Preset(QString());
    SetScreenConfigItem("Prefill", QStringLiteral("TBankInterestPrefill"), {{"prefillStatus", "1"}});
    SetScreenConfigItem("Prefill", QStringLiteral("TSDPrefill"), {{"prefillStatus", "2"}});
    SetScreenConfigItem("Prefill", QStringLiteral("TCLPrefill"), {{"prefillStatus", "0"}});
    SetPrefillAttempted(QDateTime::currentDateTime());
    ShowFresh(324);
    ASSERT_EQ(ShownClass(), "TQPrePopConfirmation");
    auto *grid = Control<TXGrid>(QStringLiteral("PrePopStatusGrid"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("Bank interest"));
    // The attention label starts empty: nothing of it shows until a row is
    // chosen.
    auto *attention = Control<TTextLbl>(QStringLiteral("AttnLbl"));
    EXPECT_FALSE(attention->isVisible());
    Picture(QStringLiteral("download_status_324.png"), {"Preview or print", "Printer setup"});
    // The grid's editor lies over the first row's item (the sort moved
    // another row away from there) and shows that row's text: its picture
    // holds the text, not an empty white box.
    TInplaceEdit *editor = grid->InplaceEditor();
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_EQ(editor->geometry(), grid->CellRect(0, 1));
    EXPECT_EQ(editor->text(), QStringLiteral("Bank interest"));
    const QImage cell = grid->viewport()->grab(grid->CellRect(0, 1)).toImage();
    int dark = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            dark += qGray(cell.pixel(x, y)) < 96;
    EXPECT_GT(dark, 40) << "the first row's item is not drawn";
    grid->OnClick();
    EXPECT_TRUE(attention->isVisible());
    EXPECT_EQ(attention->Text().join(QString()), grid->Cells(1, grid->Row()));
}

}  // namespace
}  // namespace dulo
