/*
 * Runs one report of the print project against test connections, renders it to a PDF and returns
 * the text pdftotext reads back from it.
 */
#include "tests/print/layouts/PrintedReport.h"

#include "report/ReportRender.h"
#include "report/base/ReportLayout.h"
#include "report/base/ReportProject.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dulo::test {

QString PrintedReportText(const QString &report,
                          const std::function<TReportDataConnection *(const QString &)> &connections,
                          bool keepLayout)
{
    TReportProject project;
    project.projectFile = QStringLiteral("/nowhere/PrintScreen.rav");
    // Failures are recorded with EXPECT, so the function still returns, possibly with empty text,
    // and the caller's comparison shows the result.
    EXPECT_TRUE(project.Open());
    project.connections = connections;
    project.BoxDataTexts(report);
    TReportOutput output(project);
    EXPECT_TRUE(output.RunReport(report)) << report.toStdString();
    // The PDF lives in a temporary directory that is removed when dir leaves scope, after
    // pdftotext has finished reading it.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    EXPECT_TRUE(RenderPdf(output.Pages(), pdf));
    QStringList arguments;
    if (keepLayout)
        arguments << QStringLiteral("-layout");
    // The output "-" makes pdftotext write to standard output, which is read back once it
    // finishes, within 30 seconds.
    arguments << pdf << QStringLiteral("-");
    QProcess text;
    text.start(QStringLiteral("pdftotext"), arguments);
    EXPECT_TRUE(text.waitForFinished(30000));
    return QString::fromUtf8(text.readAllStandardOutput());
}

}  // namespace dulo::test
