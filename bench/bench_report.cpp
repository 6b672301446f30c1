// The report layer on a 30-page document: a layout of a header, a footer
// and a five-column table over 1,680 rows (targets: laid out and written
// to PDF in at most 1 s, and at most 1.5 times drawing the same pages
// straight onto QPdfWriter; the preview ready, its page pictures made, in
// at most 1.5 s).
#include "report/PreviewScreen.h"
#include "report/ReportRender.h"
#include "report/base/ReportLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace dulo;

// Feeds the layout's table 1,680 rows. The count comes from Open, and each row comes from Row in
// the order Columns gives.
class TRowsConnection final : public TReportDataConnection {
public:
    QString Name() const override { return QStringLiteral("Rows"); }
    int Open() override { return 1680; }
    QList<TReportColumn> Columns() override
    {
        // Tax and Gross are BCD, Date is a date-time, and the two without a type take the default.
        return {{"_A_Name"}, {"_B_ABN"}, {"_C_Tax", TReportDataType::dtBCD}, {"_D_Gross", TReportDataType::dtBCD},
                {"_E_Date", TReportDataType::dtDateTime}};
    }
    QVariantList Row(int index) override
    {
        // The date cell cycles every 365 rows, so row 365 repeats row 0. The money cells grow by
        // one per row, so row 10 has tax 1010.25.
        return {QStringLiteral("Payer number %1 Pty Ltd").arg(index), QStringLiteral("53004085616"),
                1000.25 + index, 50000.5 + index, 39264.0 + index % 365};
    }
};

// Tax and Gross carry total="sum", the only columns with totals.
const char kLayout[] = R"(<report name="Bench">
  <pageHeader>
    <text text="Payment summaries 2008" size="10" bold="true"/>
    <line/>
  </pageHeader>
  <pageFooter><text text="Page {page}" justify="right"/></pageFooter>
  <title text="Payers"/>
  <table connection="Rows">
    <column path="Name" heading="Payer's|name" width="2.5"/>
    <column path="ABN" heading="Payer's|ABN" width="1.2"/>
    <column path="Tax" heading="Tax|withheld" width="1.2" format="cents" total="sum"/>
    <column path="Gross" heading="Gross|payment" width="1.2" format="dollars" total="sum"/>
    <column path="Date" heading="Paid" width="1.0" format="date"/>
  </table>
</report>)";

// Builds and runs the report and returns its laid-out pages. The connection is static, so the
// pointer the lookup hands out stays valid after each call, and it is built only once.
TPageStream Document()
{
    static TRowsConnection rows;
    TReportProject project;
    // The lookup ignores the name and returns the same rows for any connection.
    project.connections = [](const QString &) { return &rows; };
    TReport *report = project.AddReport(QStringLiteral("Bench"));
    report->AddPage();
    report->layout = std::make_shared<TReportLayout>(ParseReportLayout(QByteArray(kLayout), QStringLiteral("bench")));
    TReportOutput output(project);
    output.RunReport(QStringLiteral("Bench"));
    return output.Pages();
}

void BM_ThirtyPagesLaidOutToPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        const TPageStream stream = Document();
        // Counted on each iteration, but only the last one is checked after the loop.
        pages = int(stream.size());
        RenderPdf(stream, dir.filePath("bench.pdf"));
    }
    if (pages != 30)
        state.SkipWithError(("the document is " + std::to_string(pages) + " pages, not 30").c_str());
}
BENCHMARK(BM_ThirtyPagesLaidOutToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick: the same texts and lines drawn with plain QPainter calls.
void BM_ThirtyPagesStraightOntoQPdfWriter(benchmark::State &state)
{
    QTemporaryDir dir;
    // Laid out once outside the loop, so only the drawing and writing are timed.
    const TPageStream stream = Document();
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath("plain.pdf"));
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        // Matches the writer's 600 dpi, so item coordinates scale as inches: x = 1.5 lands at 900
        // device units.
        const double d = 600;
        for (int p = 0; p < stream.size(); ++p) {
            // The writer starts with one page, so a new page is added only before the second and
            // later ones.
            if (p > 0)
                writer.newPage();
            for (const TDrawItem &item : stream[p].items) {
                const QRectF rect(item.x * d, item.y * d, item.w * d, item.h * d);
                if (item.kind == TDrawItem::Text) {
                    QFont font(QStringLiteral("Arial"));
                    // Converts points to pixels at 600 dpi: 10 pt × 600 / 72 = 83.3, rounded to
                    // 83.
                    font.setPixelSize(qRound(item.fontSize * d / 72.0));
                    font.setBold(item.bold);
                    painter.setFont(font);
                    painter.drawText(rect, Qt::AlignTop | Qt::AlignLeft, item.text);
                } else if (item.kind == TDrawItem::Line) {
                    // A line item is drawn along the top edge of its rectangle only.
                    painter.drawLine(rect.topLeft(), rect.topRight());
                } else {
                    // Any kind that is neither text nor a line is drawn as a rectangle outline.
                    painter.drawRect(rect);
                }
            }
        }
        painter.end();
    }
}
BENCHMARK(BM_ThirtyPagesStraightOntoQPdfWriter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ThirtyPagePreviewReady(benchmark::State &state)
{
    const TPageStream stream = Document();
    for (auto _ : state) {
        // A new preview each iteration, so no page pictures carry over from the last one.
        TPreviewScreen preview;
        preview.SetPages(stream);
        preview.show();   // makes every page picture
        if (preview.PageCount() != 30)
            state.SkipWithError("the preview does not hold 30 pages");
        preview.close();
    }
}
BENCHMARK(BM_ThirtyPagePreviewReady)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
