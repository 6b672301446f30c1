#include "online/screens/ScreenPrint.h"

#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace dulo {
namespace {

QString RunPrintTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A screen far taller than a page, so it must be scaled to fit one.
struct TallScreen {
    QWidget widget;
    TallScreen()
    {
        auto *layout = new QVBoxLayout(&widget);
        layout->addWidget(new QLabel(QStringLiteral("Your lodgment reference number is: R-2468")));
        layout->addStretch();
        layout->addWidget(new QLabel(QStringLiteral("Bottom line of the screen")));
        widget.resize(640, 3000);
    }
};

TEST(ScreenPrint, WholeScreenOnOnePdfPage)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("screen.pdf");
    int asked = 0;
    const TScreenPrintDialog previous = SetScreenPrintDialog([&](QPrinter &printer, QWidget *) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    TallScreen screen;
    const bool printed = PrintScreenOnOnePage(&screen.widget);
    SetScreenPrintDialog(previous);
    ASSERT_TRUE(printed);
    EXPECT_EQ(asked, 1);
    const QString text = RunPrintTool("pdftotext", {pdf, "-"});
    EXPECT_TRUE(text.contains("Your lodgment reference number is: R-2468")) << text.toStdString();
    EXPECT_TRUE(text.contains("Bottom line of the screen")) << text.toStdString();
    EXPECT_TRUE(RunPrintTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")));
}

TEST(ScreenPrint, CancelledDialogPrintsNothing)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("none.pdf");
    const TScreenPrintDialog previous = SetScreenPrintDialog([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return false;
    });
    TallScreen screen;
    EXPECT_FALSE(PrintScreenOnOnePage(&screen.widget));
    SetScreenPrintDialog(previous);
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
}  // namespace dulo
