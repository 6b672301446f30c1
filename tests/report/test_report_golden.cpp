// Drawn pages compared with their recorded pictures: the generator's
// schedule and worksheet pages and the sample layouts, written to PDF and
// rasterised with pdftoppm at 50 dots an inch; a page passes when at most
// 0.3 % of its pixels differ clearly in grey.
//
// After a deliberate change of the drawing, write the pictures anew with
//   DULO_UPDATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen \
//     build/dulo_ui_tests --gtest_filter='ReportGolden*'
// and look at the changed files in tests/report/golden/ before
// committing them.
#include "print/PrintedFormsData.h"
#include "print/PrintedFormsGenerator.h"
#include "report/ReportRender.h"
#include "report/base/ReportLayout.h"
#include "store/DuloFields.h"
#include "tests/report/GoldenPages.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

namespace dulo {
namespace {

const QString kGoldenDir = QStringLiteral(DULO_TEST_SOURCE_DIR "/report/golden/");

QString CompareWithGoldenPages(const QString &pdf, const QString &name)
{
    return test::CompareWithGoldenPages(pdf, name, kGoldenDir);
}

class ReportGolden : public test::StoreTest {
protected:
    // Runs the generator's section and writes its pages to a PDF.
    QString GeneratedPdf(bool worksheets)
    {
        TPrintedFormsData data;
        data.SelectReportFile(0);
        TPageStream pages;
        const TPageStreamPreviewer previous = SetPageStreamPreviewer([&pages](const TPageStream &p) { pages = p; });
        data.OnPrint = [&data, worksheets] {
            TPrintedFormsGenerator generator;
            if (generator.GenerateSection(&data.Project(), worksheets))
                data.ReportOutput()->RunReport(worksheets ? QStringLiteral("Worksheets")
                                                          : QStringLiteral("AdditionalInformationSchedules"));
        };
        data.Execute();
        SetPageStreamPreviewer(previous);
        const QString pdf = dir_.filePath(worksheets ? "worksheets.pdf" : "schedules.pdf");
        EXPECT_TRUE(RenderPdf(pages, pdf));
        return pdf;
    }
    QTemporaryDir dir_;
};

TEST_F(ReportGolden, GeneratedSchedulesAndWorksheets)
{
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(8, QStringLiteral("Jo"));
    SetFieldStr(216, QStringLiteral("250"));
    QStringList salary;
    for (int i = 0; i < 11; ++i)
        salary << QString::number(i == 2 ? 1000 : i);
    SetFieldLst(404, salary);
    QStringList deductions;
    for (int i = 0; i < 70; ++i)
        deductions << QStringLiteral("Claim %1").arg(i) << QString() << QStringLiteral("10");
    SetFieldLst(462, deductions);
    SetFieldLst(405, QStringList{"Tips", "Cafe@Pty Ltd", "53004085616", "1200", "0", "300", "Director's fees",
                                 "Board", "11222333444", "5000.50", "0", "0"});
    EXPECT_EQ(CompareWithGoldenPages(GeneratedPdf(false), QStringLiteral("schedules")).toStdString(), "");
    EXPECT_EQ(CompareWithGoldenPages(GeneratedPdf(true), QStringLiteral("worksheets")).toStdString(), "");
}

TEST_F(ReportGolden, SampleLayouts)
{
    QFile file(QStringLiteral(DULO_TEST_SOURCE_DIR "/print/golden/salary_earner.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(&file));
    std::vector<std::unique_ptr<TReportDataConnection>> connections;
    for (const QString &name : PrintedFormsConnectionNames())
        connections.push_back(NewDocumentConnection(name, doc));
    TReportProject project;
    project.connections = [&connections](const QString &name) -> TReportDataConnection * {
        for (const auto &c : connections)
            if (c->Name() == name)
                return c.get();
        return nullptr;
    };
    project.projectFile = QStringLiteral(DULO_TEST_SOURCE_DIR "/report/layouts/Samples.rav");
    ASSERT_TRUE(project.Open());
    TReportOutput output(project);
    output.RunReport(QStringLiteral("EveryElement"));
    output.NewPage();
    output.RunReport(QStringLiteral("LandscapeTable"));
    const QString pdf = dir_.filePath("samples.pdf");
    ASSERT_TRUE(RenderPdf(output.Pages(), pdf));
    EXPECT_EQ(CompareWithGoldenPages(pdf, QStringLiteral("samples")).toStdString(), "");
}

}  // namespace
}  // namespace dulo
