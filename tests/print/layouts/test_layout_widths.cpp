// Every data text of every shipped layout is as wide as the widest value its
// field can hold: each report is run against data filled to those widths
// (the lodged fields' greatest lengths from the field-to-tag table, else
// the longest value the fixture returns give), its data texts boxed as the
// print pages box them, and no value may be drawn wider than its box.
#include "platform/report/ReportRender.h"
#include "platform/report/base/ReportLayout.h"
#include "print/PrintedFormsData.h"
#include "tests/print/layouts/PrintedReport.h"
#include "tests/print/layouts/WidestData.h"


#include <gtest/gtest.h>

namespace dulo {
namespace {

// The texts and data texts of a flowed page and its sections.
void EachDataText(const TReportComponent &parent, const std::function<void(const TReportComponent &)> &visit)
{
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const TReportComponent &c = *parent.Child(i);
        if (c.Kind() == TComponentKind::Section)
            EachDataText(c, visit);
        else if (c.Kind() == TComponentKind::DataText || c.Kind() == TComponentKind::Text)
            visit(c);
    }
}

// A label or heading cut at its box would run into the value beside it.
TEST(LayoutWidths, NoDataTextIsCutAtTheWidestValues)
{
    auto connections = test::WidestConnections();
    auto find = [&](const QString &name) -> TReportDataConnection * {
        auto it = connections.find(name.toLower());
        return it == connections.end() ? nullptr : it->second.get();
    };
    // DULO_LAYOUT_PDFS=<folder> writes each report run as a PDF there, to
    // look at.
    const QString pdfs = qEnvironmentVariable("DULO_LAYOUT_PDFS");
    int reports = 0;
    for (const char *project : {"PrintScreen", "PrintScreen_InformationOnly"}) {
        TReportProject run;
        run.projectFile = QStringLiteral("/nowhere/%1.rav").arg(QLatin1String(project));
        run.Open();
        run.connections = find;
        for (const QString &file : ProjectLayoutFiles(run.projectFile)) {
            const TReportLayout layout = ReadReportLayout(file);
            if (!pdfs.isEmpty() && !layout.body.isEmpty()) {
                TReportOutput output(run);
                run.BoxDataTexts(layout.name);
                output.RunReport(layout.name);
                RenderPdf(output.Pages(), pdfs + QLatin1Char('/') + layout.name + QStringLiteral(".pdf"));
            }
            if (layout.body.isEmpty())
                continue;
            ++reports;
            const TLayoutGeometry geometry = LayoutGeometry(layout, {});
            QStringList cut;
            for (auto &page : ExpandReportLayout(layout, find)) {
                FrameDataTexts(*page);
                EachDataText(*page, [&](const TReportComponent &d) {
                    const double needed = TextDrawnWidth(d.text, d.fontSize, d.bold);
                    // A value wider than the printable width cannot be given
                    // a box on one line.
                    if (needed > d.width + 0.005 && needed < geometry.Width() - 1)
                        cut << QStringLiteral("%1 '%2': %3 in for %4 in")
                                   .arg(d.name, d.text)
                                   .arg(needed, 0, 'f', 2)
                                   .arg(d.width, 0, 'f', 2);
                });
            }
            EXPECT_TRUE(cut.isEmpty()) << layout.name.toStdString() << ":\n"
                                       << cut.join(QLatin1Char('\n')).toStdString();
        }
    }
    EXPECT_GE(reports, 60);
}

}  // namespace
}  // namespace dulo

namespace dulo {
namespace {

// One row of the asset register as the print page adds it.
class TProceedsRow final : public TReportDataConnection {
public:
    QString Name() const override { return QStringLiteral("CGTAssReg"); }
    int Open() override { return 1; }
    QList<TReportColumn> Columns() override
    {
        return {{QStringLiteral("__RelevantDate"), TReportDataType::dtString},
                {QStringLiteral("__Description"), TReportDataType::dtString},
                {QStringLiteral("__CostElement"), TReportDataType::dtString},
                {QStringLiteral("__Amount"), TReportDataType::dtBCD}};
    }
    QVariantList Row(int) override { return {QStringLiteral("01/07/2007"), QStringLiteral("Capital proceeds"), QStringLiteral("O"), 125000.0}; }
};

TEST(LayoutWidths, TheCapitalProceedsRowKeepsItsColumnsApart)
{
    TProceedsRow row;
    const QString printed = test::PrintedReportText(
        QStringLiteral("CGTAssReg"),
        [&](const QString &name) -> TReportDataConnection * { return name == QLatin1String("CGTAssReg") ? &row : nullptr; },
        false);
    EXPECT_TRUE(printed.contains(QLatin1String("Capital proceeds"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QLatin1String("Capital proceedsO"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("125000.00"))) << printed.toStdString();
}

}  // namespace
}  // namespace dulo
