// Shipped layouts run against the widest data, boxed as the print pages box
// them, compared with their recorded pictures: the landscape capital gains
// schedule and a downloaded-data report.
//
// After a deliberate change, write the pictures anew with
//   DULO_UPDATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen \
//     build/dulo_ui_tests --gtest_filter='LayoutGolden*'
// and look at the changed files in tests/print/layouts/golden/ first.
#include "report/ReportRender.h"
#include "report/base/ReportLayout.h"
#include "tests/print/layouts/WidestData.h"
#include "tests/report/GoldenPages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace dulo {
namespace {

const QString kLayoutGoldenDir = QStringLiteral(DULO_TEST_SOURCE_DIR "/print/layouts/golden/");

TEST(LayoutGolden, LandscapeScheduleAndDownloadedData)
{
    auto connections = test::WidestConnections();
    TReportProject project;
    project.projectFile = QStringLiteral("/nowhere/PrintScreen.rav");
    ASSERT_TRUE(project.Open());
    project.connections = [&](const QString &name) -> TReportDataConnection * {
        auto it = connections.find(name.toLower());
        return it == connections.end() ? nullptr : it->second.get();
    };
    QTemporaryDir dir;
    const struct {
        const char *report;
        const char *golden;
        int pages;
    } cases[] = {{"CGTSchedule", "cgt_schedule", 1}, {"TBankInterestPrefill", "downloaded_data", 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.report);
        TReportOutput output(project);
        project.BoxDataTexts(QLatin1String(c.report));
        ASSERT_TRUE(output.RunReport(QLatin1String(c.report)));
        TPageStream pages = output.Pages();
        ASSERT_GE(pages.size(), c.pages);
        pages = pages.mid(0, c.pages);
        const QString pdf = dir.filePath(QLatin1String(c.golden) + QStringLiteral(".pdf"));
        ASSERT_TRUE(RenderPdf(pages, pdf));
        EXPECT_EQ(test::CompareWithGoldenPages(pdf, QLatin1String(c.golden), kLayoutGoldenDir).toStdString(), "");
    }
}

}  // namespace
}  // namespace dulo
