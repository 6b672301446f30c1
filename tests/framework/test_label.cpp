/*
 * Checks that TLabel, which stands in for a QLabel, paints pixel for pixel what a plain QLabel
 * paints. Each check builds two identical hosts, one with each kind of label, and applies the same
 * setup lambda to both. It then captures three pictures of each window and compares them. Pictures
 * are captured twice, so both the first paint and the following paint must match. The second test
 * paints once, changes text, font, alignment and size, and compares against a QLabel given the
 * same changes.
 */
#include "framework/Label.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <functional>

using namespace dulo;

namespace {

// The label on a small window of its own, painted the three ways a label
// reaches the screen or a picture.
struct TLabelPictures {
    // Taken with QWidget::grab, which is the path to the screen.
    QImage grabbed;
    // Rendered over opaque white, so antialiased edges blend with a known background.
    QImage opaqueImage;
    // Rendered into premultiplied ARGB over transparency, so any pixel the label leaves unpainted
    // shows up here.
    QImage alphaImage;
    // The defaulted operator compares the three images member by member; QImage equality compares
    // size, format and pixels.
    bool operator==(const TLabelPictures &) const = default;
};

// Each call paints the whole window again, so calling it twice on one window also exercises a
// repaint.
TLabelPictures LabelPictures(QWidget &window)
{
    TLabelPictures p;
    p.grabbed = window.grab().toImage();
    p.opaqueImage = QImage(window.size(), QImage::Format_RGB32);
    p.opaqueImage.fill(Qt::white);
    window.render(&p.opaqueImage);
    p.alphaImage = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
    p.alphaImage.fill(Qt::transparent);
    window.render(&p.alphaImage);
    return p;
}

// The label is a child of the window, so the window deletes it; ours picks TLabel or QLabel behind
// the same QLabel pointer.
struct TLabelHost {
    QWidget window;
    QLabel *label = nullptr;
    explicit TLabelHost(bool ours)
    {
        window.resize(260, 60);
        label = ours ? new TLabel(&window) : new QLabel(&window);
        // The offset inside the window makes a paint at the wrong origin change the pictures.
        label->setGeometry(7, 9, 160, 18);
    }
};

}  // namespace

// The label keeps its laid-out line between paints; every kind of label must
// show exactly the pixels of the toolkit's own, at the first paint and later.
TEST(Label, PaintsTheSamePixelsAsTheToolkitsLabel)
{
    struct Case {
        const char *name;
        std::function<void(QLabel *)> set;
    };
    const Case cases[] = {
        {"caption", [](QLabel *l) { l->setText(QStringLiteral("Registered asset name:")); }},
        {"bold", [](QLabel *l) {
             l->setText(QStringLiteral("Bhp Shares"));
             QFont f = l->font();
             f.setBold(true);
             l->setFont(f);
         }},
        {"right, too narrow", [](QLabel *l) {
             l->setText(QStringLiteral("Cost base (indexation)"));
             l->setAlignment(Qt::AlignRight);
             // This resize overrides the host's 160 px width, as the case name says, so the
             // right-aligned text must be clipped or placed as QLabel does.
             l->resize(100, 18);
         }},
        {"right", [](QLabel *l) {
             l->setText(QStringLiteral("Discount"));
             l->setAlignment(Qt::AlignRight);
         }},
        {"centred at the bottom", [](QLabel *l) {
             l->setText(QStringLiteral("Reduced"));
             l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
             l->resize(120, 40);
         }},
        {"trailing spaces", [](QLabel *l) {
             // An en dash plus two trailing spaces; with right alignment, the spaces decide where
             // the visible text ends.
             l->setText(QStringLiteral("Section 7 \u2013 Summary  "));
             l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
         }},
        {"disabled", [](QLabel *l) {
             l->setText(QStringLiteral("Base date"));
             l->setEnabled(false);
         }},
        {"shorter than its font", [](QLabel *l) {
             l->setText(QStringLiteral("Capital proceeds"));
             // At 9 px the label is shorter than a line of its font, so vertical clipping must
             // match.
             l->resize(160, 9);
         }},
        {"right-to-left window", [](QLabel *l) {
             l->setText(QStringLiteral("Less cost base"));
             l->setLayoutDirection(Qt::RightToLeft);
         }},
        {"large font, odd height", [](QLabel *l) {
             l->setText(QStringLiteral("Capital gain/loss"));
             QFont f = l->font();
             f.setPointSize(15);
             l->setFont(f);
             l->resize(200, 27);
         }},
        {"empty", [](QLabel *l) { l->setText(QString()); }},
        {"mnemonic", [](QLabel *l) { l->setText(QStringLiteral("&Amount")); }},
        {"rich text", [](QLabel *l) { l->setText(QStringLiteral("<b>Amount</b> due")); }},
        {"word wrap", [](QLabel *l) {
             l->setText(QStringLiteral("Cost base (discount/non-indexed)"));
             l->setWordWrap(true);
             l->resize(145, 30);
         }},
    };
    // Fresh hosts for every case keep one case's font, size or alignment from leaking into the
    // next.
    for (const Case &c : cases) {
        TLabelHost ours(true);
        TLabelHost qt(false);
        c.set(ours.label);
        c.set(qt.label);
        // The QLabel's pictures are captured once and serve as the reference for both captures of
        // TLabel.
        const TLabelPictures expected = LabelPictures(qt.window);
        EXPECT_TRUE(LabelPictures(ours.window) == expected) << c.name << " (first paint)";
        EXPECT_TRUE(LabelPictures(ours.window) == expected) << c.name << " (kept line)";
    }
}

// A label painted once and then given another text, font or size shows the
// new one, not the line it kept.
TEST(Label, ShowsItsNewTextFontAndSizeAfterItWasPainted)
{
    TLabelHost ours(true);
    ours.label->setText(QStringLiteral("No asset selected"));
    // The result is discarded; the call only makes TLabel paint and keep the old line before the
    // changes below.
    LabelPictures(ours.window);

    // The reference label is created after that paint and never shows the old text.
    TLabelHost fresh(false);
    ours.label->setText(QStringLiteral("Bhp Shares"));
    fresh.label->setText(QStringLiteral("Bhp Shares"));
    EXPECT_TRUE(LabelPictures(ours.window) == LabelPictures(fresh.window)) << "new text";

    QFont f = ours.label->font();
    f.setBold(true);
    ours.label->setFont(f);
    fresh.label->setFont(f);
    EXPECT_TRUE(LabelPictures(ours.window) == LabelPictures(fresh.window)) << "new font";

    ours.label->setAlignment(Qt::AlignRight);
    fresh.label->setAlignment(Qt::AlignRight);
    // Both the size and the alignment change, so the kept line must be laid out again for a 70x14
    // box.
    ours.label->resize(70, 14);
    fresh.label->resize(70, 14);
    EXPECT_TRUE(LabelPictures(ours.window) == LabelPictures(fresh.window)) << "new size";
}
