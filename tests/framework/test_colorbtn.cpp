// The coloured button's face and caption in its states, from grabs.
#include "framework/Colorbtn.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace dulo {
namespace {

QImage Grab(TColorButton &button) { return button.grab().toImage(); }

// Rows of the face (inside the 2-pixel frame) holding a pixel of `colour`.
std::pair<int, int> RowsWith(const QImage &image, const QColor &colour)
{
    int first = -1, last = -1;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            if (image.pixelColor(x, y) == colour) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

TEST(ColorButtonTest, SameColoursLatchedDownInvertTheLook)
{
    TColorButton button;
    button.resize(120, 40);
    QPalette p = button.palette();
    p.setColor(QPalette::ButtonText, Qt::black);
    button.setPalette(p);
    const QColor face(212, 208, 200);
    button.SetColor(face);
    button.SetColorDown(face);
    button.setText(QStringLiteral("Use"));
    EXPECT_EQ(Grab(button).pixelColor(4, 4), face);
    button.SetDown(true);
    const QImage down = Grab(button);
    EXPECT_EQ(down.pixelColor(4, 4), QColor(Qt::black));
    // The caption is drawn in the face colour on the black face.
    EXPECT_GE(RowsWith(down, face).first, 2);
}

TEST(ColorButtonTest, HeldMouseShowsTheDownColourAndReleaseLatches)
{
    TColorButton button;
    button.resize(120, 40);
    button.SetColor(ColorFromValue(33023));
    button.SetColorDown(Qt::darkRed);
    EXPECT_EQ(ColorFromValue(33023), QColor(255, 128, 0));
    EXPECT_EQ(Grab(button).pixelColor(4, 4), QColor(255, 128, 0));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_FALSE(button.Down());
    EXPECT_EQ(Grab(button).pixelColor(4, 4), QColor(Qt::darkRed));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_TRUE(button.Down());   // latched
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(60, 20));
    EXPECT_FALSE(button.Down());  // and up again on its own
    EXPECT_EQ(Grab(button).pixelColor(4, 4), QColor(255, 128, 0));
}

TEST(ColorButtonTest, TwoLineCaptionIsCentredAsABlock)
{
    TColorButton button;
    button.resize(100, 60);
    QPalette p = button.palette();
    p.setColor(QPalette::ButtonText, Qt::white);
    button.setPalette(p);
    button.SetColor(Qt::blue);
    button.setText(QStringLiteral("Use\r\nWorksheet"));
    const QImage image = Grab(button);
    // Text pixels: anything that is not the face.
    int top = -1, bottom = -1, left = image.width(), right = -1;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            if (image.pixelColor(x, y) != QColor(Qt::blue)) {
                if (top < 0)
                    top = y;
                bottom = y;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(top, 0);
    // Two lines: taller than one line of text, and centred both ways.
    EXPECT_GT(bottom - top, button.fontMetrics().height());
    EXPECT_LE(std::abs((top - 2) - (image.height() - 3 - bottom)), button.fontMetrics().height() / 2);
    EXPECT_LE(std::abs((left - 2) - (image.width() - 3 - right)), 3);
}

}  // namespace
}  // namespace dulo
