// The three printed forms of the return laid out like the paper return:
// items with their numbers, box letters and labels, the fixture's values
// next to them, each form within its share of the form view, and first
// pages that look as recorded.
//
// After a deliberate change of the form layouts (scripts/make_form_layouts.py),
// write the pictures anew with
//   DULO_UPDATE_GOLDEN=1 QT_QPA_PLATFORM=offscreen \
//     build/dulo_ui_tests --gtest_filter='FormLayouts*'
// and look at the changed files in tests/program/golden/ before committing.
#include "tests/program/ProgramFixture.h"
#include "tests/report/GoldenPages.h"

#include "print/PrintedFormsData.h"
#include "program/FormView.h"
#include "report/ReportRender.h"
#include "report/base/ReportData.h"
#include "report/base/ReportLayout.h"
#include "tests/store/RecalcFixture.h"

#include <QFile>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace dulo {
namespace {

const QString kFormGoldenDir = QStringLiteral(DULO_TEST_SOURCE_DIR "/program/golden/");

// A fixture return of tests/print/fixtures without its worksheet rows
// (the forms print no worksheet), with `more` inputs of the same form.
void LoadFixtureReturn(const char *name, const char *more = "")
{
    QFile file(QStringLiteral(DULO_TEST_SOURCE_DIR "/print/fixtures/%1.return").arg(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1String("wsrow ")))
            lines << line;
    test::LoadFixtureInputs(lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + QString::fromUtf8(more));
}

QString RunFormTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Every page a form's report makes for the return as it stands.
TPageStream FormPages(const QString &name)
{
    TPrintedFormsData data;
    data.BuildReturnData();
    data.SelectReportFile(0);
    data.BuildXMLDocument();
    data.Project().BoxDataTexts(name);
    TReportOutput output(data.Project());
    output.RunReport(name);
    return output.Pages();
}

class FormLayouts : public test::ProgramTest {
protected:
    QString Pdf(const TPageStream &pages, const QString &name)
    {
        const QString file = dir_.filePath(name + QStringLiteral(".pdf"));
        EXPECT_TRUE(RenderPdf(pages, file));
        return file;
    }
    // Empty when the page looks as golden/<name>-1.png.
    std::string Golden(const TStreamPage &page, const QString &name)
    {
        return test::CompareWithGoldenPages(Pdf({page}, name), name, kFormGoldenDir).toStdString();
    }
    QTemporaryDir dir_;
};

TEST_F(FormLayouts, FirstTaxReturnSupplementAndBusinessPagesLookAsRecorded)
{
    LoadFixtureReturn("salary_earner");
    EXPECT_EQ(Golden(FormViewPages()[0], QStringLiteral("taxreturn")), "");
    // The business fixture with supplement and business items answered.
    LoadFixtureReturn("business",
                      "146 = 1500\n147 = -250\n148 = 75\n388 = 120\n163 = 45000\n164 = -3200\n170 = yes\n"
                      "179 = yes\n180 = 800\n195 = 12000\n196 = 4000\n200 = 330\n"
                      "2020 = yes\n1335 = yes\n826 = yes\n274 = \"Cafe and catering\"\n2128 = \"45110\"\n"
                      "381 = 2\n277 = yes\n278 = \"Tina's Cafe\"\n279 = \"1 Main Street\"\n281 = \"Newtown\"\n"
                      "282 = \"NSW\"\n283 = \"2042\"\n529 = yes\n131 = 300\n");
    const TPageStream pages = FormViewPages();
    EXPECT_EQ(Golden(pages[8], QStringLiteral("supplement")), "");
    EXPECT_EQ(Golden(pages[12], QStringLiteral("business")), "");
}

// The form view shows eight, four and four pages: a form that ran longer
// would lose its last items there.
TEST_F(FormLayouts, EachFormFitsItsShareOfTheFormView)
{
    for (const char *fixture : {"salary_earner", "business", "family"}) {
        SCOPED_TRACE(fixture);
        LoadFixtureReturn(fixture);
        const char *names[3] = {"Taxreturnpages", "SupplementPages", "Business"};
        for (int i = 0; i < 3; ++i) {
            const TPageStream pages = FormPages(QLatin1String(names[i]));
            EXPECT_GE(pages.size(), 1) << names[i];
            EXPECT_LE(pages.size(), kFormViewPages[i]) << names[i];
        }
    }
}

// Read back from the PDF: each item's number and label with the fixture's
// value on the same line, letters where the return has them.
TEST_F(FormLayouts, TaxReturnPagesShowItemsWithTheirValues)
{
    LoadFixtureReturn("salary_earner");
    const QString text =
        RunFormTool(QStringLiteral("pdftotext"), {"-layout", Pdf(FormPages(QStringLiteral("Taxreturnpages")), "all"), "-"});
    ASSERT_FALSE(text.isEmpty());
    // Each a pattern of one printed line.
    const char *const patterns[] = {
        R"(^\s*11\s+Gross interest\s+L\s+100$)",
        R"(^\s*1\s+Salary and wages$)",
        R"(Your main salary and wage occupation\s+Clerk$)",
        R"(53004085616\s+Acme Pty Ltd\s+10000\.00\s+49900)",
        R"(^\s*D1\s+Work related car expenses\s+A\s+1200$)",
        R"(Claim type\s+S$)",
        R"(^\s*D4\s+Work related self-education expenses\s+D\s+450$)",
        R"(^\s*D8\s+Gifts or donations\s+J\s+25$)",
        R"(Total tax withheld\s+10000\.00$)",
        R"(Your date of birth\s+15/06/1970$)",
        R"(BSB number\s+062000$)",
        R"(Are you an Australian resident\?\s+Yes\s+X\s+No$)",
        R"(^\s*Signature$)",
        R"(^\s*Date$)",
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const char *line : patterns) {
        const QRegularExpression pattern(QString::fromUtf8(line));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString &printed) {
            return pattern.match(printed).hasMatch();
        })) << line;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Page 3")));
}

}  // namespace
}  // namespace dulo
