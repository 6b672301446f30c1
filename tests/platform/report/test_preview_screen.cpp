// The plain preview: its pages drawn, and written to a PDF that reads back.
#include "platform/report/PreviewScreen.h"

#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dulo {
namespace {

// A one-page report with a title and two rows, each row ending in true. Both tests use it, so the
// drawn page and the PDF text are checked against the same strings.
TReportPage Advice()
{
    return {QStringLiteral("Non-lodgment advice 2008"),
            {{QStringLiteral("Tax file number"), QStringLiteral("123 456 782"), true},
             {QStringLiteral("Name"), QStringLiteral("DR Jo Citizen"), true}}};
}

TEST(PreviewScreen, ShowsEachPageAsAPicture)
{
    TPreviewScreen preview({Advice()});
    ASSERT_EQ(preview.PageCount(), 1);
    const QImage page = preview.PageImage(0);
    EXPECT_EQ(page.size(), QSize(794, 1123));
    // Something is drawn on the white page.
    bool inked = false;
    // Scans only the band from 50 to 199 down and 50 to 399 across, stopping at the first pixel
    // that is not pure white. Some of the title or rows must be drawn inside that band for the
    // check to pass.
    for (int y = 50; y < 200 && !inked; ++y)
        for (int x = 50; x < 400 && !inked; ++x)
            inked = page.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(inked);
    EXPECT_EQ(preview.btnPrint->text(), "&Print");
}

TEST(PreviewScreen, WritesAPdfThatReadsBack)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("advice.pdf"));
    ASSERT_TRUE(TPreviewScreen::WritePdf({Advice()}, pdf));
    QProcess text;
    // Reads the PDF back through the pdftotext tool, writing to standard output ("-"), so the
    // strings must be stored as text, not only drawn. The tool has to be on the path, and it gets
    // 20 seconds.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains(QStringLiteral("Non-lodgment advice 2008")));
    EXPECT_TRUE(content.contains(QStringLiteral("123 456 782")));
    EXPECT_TRUE(content.contains(QStringLiteral("DR Jo Citizen")));
}

}  // namespace
}  // namespace dulo
