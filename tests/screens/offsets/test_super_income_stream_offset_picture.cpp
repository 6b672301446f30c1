// The super income stream offset table with two streams, saved as a picture
// beside the test program.
#include "tests/screens/ScreenFlow.h"

#include "framework/XGrid.h"
#include "screens/offsets/SuperIncomeStreamOffsetScreens.h"

#include <QApplication>
#include <QSet>

namespace dulo {
namespace {

using test::ScreenFlowTest;

TEST_F(ScreenFlowTest, SuperIncomeStreamOffsetPicture)
{
    // The "ws" lines fill two stream worksheets. The "408 |" lines fill the rows of the table
    // shown on 5707.
    Preset(QStringLiteral("27 = \"01/01/1940\"\n"
                          "ws 1675/1: 710 = \"Fund A\"; 713 = 0; 714 = 5000; 716 = 100\n"
                          "ws 1675/2: 710 = \"Fund B\"; 713 = 10000; 714 = 0; 716 = 200\n"
                          "408 | Fund A | | 5000 | | 100\n408 | Fund B | 10000 | | | 200\n"));
    ShowFresh(5707);
    QApplication::processEvents();
    ASSERT_EQ(ShownClass(), "TQ39_04a");
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Cells(0, 1), "Fund A");
    EXPECT_EQ(grid->Cells(0, 2), "Fund B");
    // The grab is taken after processEvents, so the grid is laid out and painted first.
    const QImage picture = window_->grab().toImage();
    QSet<QRgb> colours;
    // Sampling every third pixel in both directions keeps the colour count cheap. More than four
    // colours shows the window was actually drawn.
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 4);
    // The picture is written next to the test executable. A failed write fails the test.
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() +
                             QStringLiteral("/super_income_stream_offset_5707.png")));
}

}  // namespace
}  // namespace dulo
