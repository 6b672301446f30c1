#include "framework/GroupBox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QRadioButton>

#include <functional>

using namespace dulo;

namespace {

// One box on a window of its own, with a label-like opaque child in it, so
// that the region the box paints is several rectangles, as on a screen.
struct TGroupBoxPictureHost {
    QWidget window;
    QGroupBox *box = nullptr;

    explicit TGroupBoxPictureHost(bool ours)
    {
        window.resize(660, 460);
        box = ours ? new TGroupBox(&window) : new QGroupBox(&window);
        box->setGeometry(10, 12, 620, 392);
        auto *radio = new QRadioButton(QStringLiteral("Taxpayer view"), box);
        radio->setGeometry(8, 18, 150, 18);
        auto *opaque = new QWidget(box);
        opaque->setGeometry(8, 150, 600, 40);
        opaque->setAutoFillBackground(true);
        QPalette palette = opaque->palette();
        palette.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xa0));
        opaque->setPalette(palette);
    }
};

// The window painted the three ways a box reaches the screen or a picture.
struct TGroupBoxPictures {
    QImage grabbed;
    QImage opaqueImage;
    QImage alphaImage;
};

TGroupBoxPictures GroupBoxPictures(QWidget &window)
{
    TGroupBoxPictures p;
    p.grabbed = window.grab().toImage();
    p.opaqueImage = QImage(window.size(), QImage::Format_RGB32);
    p.opaqueImage.fill(Qt::white);
    window.render(&p.opaqueImage);
    p.alphaImage = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
    p.alphaImage.fill(Qt::transparent);
    window.render(&p.alphaImage);
    return p;
}

void ExpectSamePictures(const TGroupBoxPictures &ours, const TGroupBoxPictures &qt, const char *what)
{
    EXPECT_EQ(ours.grabbed, qt.grabbed) << what << " (grabbed)";
    EXPECT_EQ(ours.opaqueImage, qt.opaqueImage) << what << " (opaque image)";
    EXPECT_EQ(ours.alphaImage, qt.alphaImage) << what << " (image with alpha)";
}

}  // namespace

// The box paints its frame from a copy kept per size; every state must show
// exactly the pixels of the toolkit's own group box.
TEST(GroupBox, PaintsTheSamePixelsAsTheToolkitsGroupBox)
{
    struct Case {
        const char *name;
        std::function<void(QGroupBox *)> set;
    };
    const Case cases[] = {
        {"titled", [](QGroupBox *b) { b->setTitle(QStringLiteral("Section 7 \u2013 Summary of calculations ")); }},
        {"untitled", [](QGroupBox *) {}},
        {"disabled", [](QGroupBox *b) {
             b->setTitle(QStringLiteral("Type"));
             b->setEnabled(false);
         }},
        {"checkable", [](QGroupBox *b) {
             b->setTitle(QStringLiteral("Single or multiple birth"));
             b->setCheckable(true);
             b->setChecked(true);
         }},
        {"flat", [](QGroupBox *b) {
             b->setTitle(QStringLiteral("Type"));
             b->setFlat(true);
         }},
        {"small", [](QGroupBox *b) { b->resize(130, 28); }},
        {"bold title", [](QGroupBox *b) {
             b->setTitle(QStringLiteral("Type"));
             QFont f = b->font();
             f.setBold(true);
             f.setPointSize(f.pointSize() + 3);
             b->setFont(f);
         }},
    };
    for (const Case &c : cases) {
        TGroupBoxPictureHost ours(true);
        TGroupBoxPictureHost qt(false);
        c.set(ours.box);
        c.set(qt.box);
        // The second paint of ours comes from the kept frame.
        GroupBoxPictures(ours.window);
        ExpectSamePictures(GroupBoxPictures(ours.window), GroupBoxPictures(qt.window), c.name);
    }
}

// A box painted once and then given another size, title or font shows its
// new frame, not the one it kept.
TEST(GroupBox, ShowsTheNewFrameAfterItsSizeTitleOrFontChanged)
{
    TGroupBoxPictureHost ours(true);
    ours.box->setTitle(QStringLiteral("Type"));
    GroupBoxPictures(ours.window);

    ours.box->setGeometry(20, 30, 500, 300);
    ours.box->setTitle(QString());
    TGroupBoxPictureHost fresh(false);
    fresh.box->setGeometry(20, 30, 500, 300);
    ExpectSamePictures(GroupBoxPictures(ours.window), GroupBoxPictures(fresh.window), "resized, untitled");

    QFont f = ours.box->font();
    f.setPointSize(f.pointSize() * 2);
    ours.box->setFont(f);
    ours.box->setTitle(QStringLiteral("Asset register"));
    fresh.box->setFont(f);
    fresh.box->setTitle(QStringLiteral("Asset register"));
    ExpectSamePictures(GroupBoxPictures(ours.window), GroupBoxPictures(fresh.window), "larger font, titled");
}
