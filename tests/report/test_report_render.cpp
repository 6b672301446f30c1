// The report layer end to end: a report of every component kind laid out
// and drawn by the three renderers, the drawn worksheet pages read back
// from their PDF, and the framing of data texts.
#include "print/PrintedFormsData.h"
#include "print/PrintedFormsGenerator.h"
#include "report/ReportControlRoutines.h"
#include "report/ReportRender.h"
#include "report/base/ReportLayout.h"
#include "store/DuloFields.h"
#include "tests/support/TestSupport.h"

#include <QDomDocument>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace dulo {
namespace {

using test::StoreTest;

// Runs a program and returns its standard output. It returns an empty string if the program does
// not start or does not finish within 20 s, so checks on the text then fail.
QString RunTool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Pages and their sizes ("595 x 842" portrait) as pdfinfo reports them.
QStringList PageSizes(const QString &pdf)
{
    // Asks pdfinfo for a size line for each of pages 1 to 99.
    const QString info = RunTool("pdfinfo", {"-f", "1", "-l", "99", pdf});
    QStringList sizes;
    // Captures the width and height in points, which are rounded and joined. For example, "595.276
    // x 841.89" becomes "595x842".
    static const QRegularExpression line(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+)"));
    for (auto m = line.globalMatch(info); m.hasNext();) {
        const auto match = m.next();
        sizes << QString::number(qRound(match.captured(1).toDouble())) + "x" +
                     QString::number(qRound(match.captured(2).toDouble()));
    }
    return sizes;
}

// A fixed connection: one row.
class TFixedConnection final : public TReportDataConnection {
public:
    // Row ignores its index and returns the same three values each time. The date column's 39629.0
    // is expected to print as 30/06/2008.
    QString Name() const override { return QStringLiteral("Fixed"); }
    int Open() override { return 1; }
    QList<TReportColumn> Columns() override
    {
        return {{"_T1_Name", TReportDataType::dtString}, {"_T2_Born", TReportDataType::dtDateTime},
                {"__Amount", TReportDataType::dtBCD}};
    }
    QVariantList Row(int) override { return {QStringLiteral("Jo Citizen"), 39629.0, 1234.5}; }
};

// Every component kind on a portrait page, then a landscape page.
void SampleReport(TReportProject &project)
{
    TReport *report = project.AddReport(QStringLiteral("Sample"));
    TReportComponent *page = report->AddPage();
    TReportComponent *section = page->Add(TComponentKind::Section);
    section->left = 1;
    section->top = 1;
    TReportComponent *title = section->Add(TComponentKind::Text);
    title->text = QStringLiteral("Sample heading");
    title->width = 3;
    title->fontSize = 12;
    title->bold = true;
    const struct {
        const char *name, *path;
        double top;
        TJustify justify;
    } fields[] = {{"Name", "Name", 0.5, TJustify::Left},
                  {"Born", "Born", 0.8, TJustify::Right},
                  {"Amount", "Amount", 1.1, TJustify::Center}};
    for (const auto &f : fields) {
        TReportComponent *d = section->Add(TComponentKind::DataText);
        d->name = QString::fromLatin1(f.name);
        d->connection = QStringLiteral("Fixed");
        d->path = QString::fromLatin1(f.path);
        d->top = f.top;
        d->width = 2;
        d->justify = f.justify;
    }
    // The box spans 0.5–2.5 inches across and 4–4.5 down. At 96 dpi the render test samples pixel
    // (96, 408) inside it.
    TReportComponent *box = page->Add(TComponentKind::Rectangle);
    box->left = 0.5;
    box->top = 4;
    box->width = 2;
    box->height = 0.5;
    box->fillColour = kGrey;
    box->fillStyle = TFillStyle::Solid;
    TReportComponent *line = page->Add(TComponentKind::HLine);
    line->left = 0.5;
    line->top = 5;
    line->width = 7;
    TReportComponent *wide = report->AddPage(TOrientation::Landscape)->Add(TComponentKind::Text);
    wide->text = QStringLiteral("Landscape page");
    wide->width = 3;
}

TEST(ReportRender, EveryComponentKindThroughTheThreeRenderers)
{
    TFixedConnection fixed;
    TReportProject project;
    project.connections = [&fixed](const QString &name) { return name == "Fixed" ? &fixed : nullptr; };
    SampleReport(project);
    TReportOutput output(project);
    // The report was added as "Sample", so this lookup ignores case.
    ASSERT_TRUE(output.RunReport(QStringLiteral("SAMPLE")));
    const TPageStream pages = output.Pages();
    ASSERT_EQ(pages.size(), 2);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("sample.pdf");
    ASSERT_TRUE(RenderPdf(pages, pdf));
    const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
    for (const char *expected : {"Sample heading", "Jo Citizen", "30/06/2008", "1234.5", "Landscape page"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    // A4 in points: portrait first, then landscape.
    EXPECT_EQ(PageSizes(pdf), QStringList({"595x842", "842x595"}));
    EXPECT_TRUE(RunTool("pdffonts", {pdf}).contains("LiberationSans"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = dir.filePath("printed.pdf");
    printer.setOutputFileName(printed);
    // Prints with a default job; the printed pages must have the same sizes as the PDF renderer's.
    ASSERT_TRUE(RenderPrinter(pages, printer, {}));
    EXPECT_EQ(PageSizes(printed), PageSizes(pdf));

    const QList<QImage> pictures = RenderPictures(pages, 96);
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_GT(pictures[0].height(), pictures[0].width());
    EXPECT_LT(pictures[1].height(), pictures[1].width());
    // The grey box is filled.
    EXPECT_EQ(pictures[0].pixel(96, 4 * 96 + 24), qRgb(0x80, 0x80, 0x80));
}

// A text marked to be cut at its box is cut there when it runs out of it,
// and drawn whole when it fits (the renderer leaves the clip out then).
TEST(ReportRender, TruncatedTextsStopAtTheirBoxFittingOnesAreWhole)
{
    TStreamPage page;
    TDrawItem longText;
    longText.x = 1;
    longText.y = 1;
    longText.w = 0.5;
    longText.h = 0.25;
    longText.text = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW");
    longText.fontSize = 10;
    longText.truncate = true;
    TDrawItem shortText = longText;
    shortText.y = 2;
    shortText.w = 3;
    shortText.text = QStringLiteral("WWW");
    TDrawItem empty = longText;
    empty.y = 3;
    empty.text.clear();
    // The long text again in a box that holds it, after and (on the next
    // page) before the box that cuts it: each box decides for itself.
    TDrawItem wideLong = longText;
    wideLong.y = 4;
    wideLong.w = 6;
    page.items << longText << shortText << empty << wideLong;
    TStreamPage second;
    second.items << wideLong << longText;
    // At 96 dpi the long text's box covers columns 96–144 and rows 96–120. The short text is on
    // rows 192–216, the empty one on rows 288–312, and the wide box on rows 384–408, reaching
    // column 672.
    const QList<QImage> pictures = RenderPictures({page, second}, 96);
    ASSERT_EQ(pictures.size(), 2);
    // The leftmost and rightmost inked columns of a page in a band of rows.
    const auto inked = [&pictures](int top, int bottom, int p = 0) {
        const QImage &picture = pictures[p];
        int first = -1, last = -1;
        for (int x = 0; x < picture.width(); ++x)
            for (int y = top; y < bottom; ++y)
                if (qGray(picture.pixel(x, y)) < 128) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
        return std::pair<int, int>(first, last);
    };
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const auto [longFirst, longLast] = inked(96, 120, p);
        EXPECT_GE(longFirst, 96);
        EXPECT_LE(longLast, 96 + 48);    // cut at the box's right edge
        // Ink reaching at least column 136 shows the text is cut at the edge, not dropped.
        EXPECT_GE(longLast, 96 + 40);    // and filling it
        const auto [wideFirst, wideLast] = inked(384, 408, p);
        EXPECT_GE(wideFirst, 96);
        // Ink beyond column 346 lies far outside the narrow box, so no clip from the narrow box
        // carried over, whether it was drawn before or after.
        EXPECT_GE(wideLast, 96 + 250);   // whole in the wide box
        EXPECT_LE(wideLast, 96 + 576);
    }
    // Without a page argument the band is read from the first page.
    const auto [shortFirst, shortLast] = inked(192, 216);
    EXPECT_GE(shortFirst, 96);
    EXPECT_GE(shortLast, 96 + 20);   // three wide letters drawn whole
    EXPECT_LE(shortLast, 96 + 60);
    EXPECT_EQ(inked(288, 312).first, -1);   // an empty text draws nothing
}

// Each job gives from, to, copies and collation. The cases show that a "to" of 0 runs to the last
// page, and that uncollated copies repeat each page in turn (3, 3, 4, 4).
TEST(ReportRender, PrintingAPageRangeWithCopies)
{
    TReportProject project;
    TReport *report = project.AddReport(QStringLiteral("Pages"));
    for (int i = 1; i <= 4; ++i) {
        TReportComponent *t = report->AddPage()->Add(TComponentKind::Text);
        t->text = QStringLiteral("Page number %1").arg(i);
        t->width = 3;
    }
    TReportOutput output(project);
    output.RunReport(QStringLiteral("Pages"));
    QTemporaryDir dir;
    struct Case {
        TPrintJob job;
        QStringList pages;
    } cases[] = {
        {{2, 3, 1, true}, {"2", "3"}},
        {{1, 0, 2, true}, {"1", "2", "3", "4", "1", "2", "3", "4"}},
        {{3, 4, 2, false}, {"3", "3", "4", "4"}},
    };
    for (const Case &c : cases) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("range.pdf"));
        QList<int> sheets;
        // The callback is called once for each printed sheet with its one-based page number, so
        // its list must match the pages read back.
        ASSERT_TRUE(RenderPrinter(output.Pages(), printer, c.job, [&sheets](int page) { sheets << page; }));
        QStringList printed;
        static const QRegularExpression number(QStringLiteral("Page number (\\d)"));
        for (auto m = number.globalMatch(RunTool("pdftotext", {dir.filePath("range.pdf"), "-"})); m.hasNext();)
            printed << m.next().captured(1);
        EXPECT_EQ(printed, c.pages);
        QStringList told;
        for (int sheet : sheets)
            told << QString::number(sheet);
        EXPECT_EQ(told, c.pages);   // "Printing page %p" for each sheet
    }
}

TEST(ReportRender, BoxReportDataTextsFramesOnce)
{
    TReportProject project;
    SampleReport(project);
    TReportComponent *section = project.FindReport("Sample")->Page(0)->Child(0);
    const int before = section->ChildCount();
    // Called with the lower-case name "sample". It appends one frame per data text after the
    // existing children, in the order of the texts.
    BoxReportDataTexts(&project, QStringLiteral("sample"));
    ASSERT_EQ(section->ChildCount(), before + 3);
    struct Case {
        int index;
        const char *name;
        double left, width;
    } cases[] = {{1, "prefixName", 0.03, 1.97}, {2, "prefixBorn", 0, 1.97}, {3, "Amount", 0, 2}};
    for (const Case &c : cases) {
        const TReportComponent *d = section->Child(c.index);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(d->name, c.name);
        EXPECT_NEAR(d->left, c.left, 1e-9);
        EXPECT_NEAR(d->width, c.width, 1e-9);
        EXPECT_TRUE(d->truncate);
        // Frame k follows the `before` original children, so the frame for the text at index
        // c.index is at before + c.index - 1.
        const TReportComponent *frame = section->Child(before + c.index - 1);
        EXPECT_EQ(frame->Kind(), TComponentKind::Rectangle);
        EXPECT_NEAR(frame->left, 0, 1e-9);
        EXPECT_NEAR(frame->width, 2, 1e-9);
        EXPECT_NEAR(frame->top, d->top, 1e-9);
        EXPECT_EQ(frame->fillStyle, TFillStyle::Clear);
    }
    EXPECT_TRUE(project.DataTextsBoxed("Sample"));
    // Framed texts are left alone by a second call.
    BoxReportDataTexts(&project, QStringLiteral("Sample"));
    EXPECT_EQ(section->ChildCount(), before + 4);   // only the centred one again
    EXPECT_NEAR(section->Child(1)->left, 0.03, 1e-9);
}

TEST_F(StoreTest, DrawnSchedulePagesReadBackFromTheirPdf)
{
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetFieldStr(216, QStringLiteral("250"));
    QStringList deductions;
    for (int i = 0; i < 70; ++i)
        deductions << QStringLiteral("Claim %1").arg(i) << QString() << QStringLiteral("10");
    SetFieldLst(462, deductions);
    TPrintedFormsData data;
    // Gives the generator an empty page of the named report to fill.
    data.Project().AddReport(QStringLiteral("AdditionalInformationSchedules"))->AddPage();
    TPageStream pages;
    // Captures the pages that would go to the preview; the previous previewer is restored right
    // after Execute.
    const TPageStreamPreviewer previous = SetPageStreamPreviewer([&pages](const TPageStream &p) { pages = p; });
    data.OnPrint = [&data] {
        TPrintedFormsGenerator generator;
        if (generator.GenerateSection(&data.Project(), false))
            data.ReportOutput()->RunReport(QStringLiteral("AdditionalInformationSchedules"));
    };
    data.Execute();
    SetPageStreamPreviewer(previous);
    // Seventy claims need two pages.
    ASSERT_EQ(pages.size(), 2);
    QTemporaryDir dir;
    ASSERT_TRUE(RenderPdf(pages, dir.filePath("schedules.pdf")));
    const QString text = RunTool("pdftotext", {"-layout", dir.filePath("schedules.pdf"), "-"});
    // pdftotext separates pages with form feeds.
    const QStringList pageTexts = text.split(QLatin1Char('\f'));
    ASSERT_GE(pageTexts.size(), 2);
    for (const QString &page : pageTexts.mid(0, 2)) {
        EXPECT_TRUE(page.contains("Tax File Number"));
        EXPECT_TRUE(page.contains("123 456 782"));
        EXPECT_TRUE(page.contains("Schedule of Additional Information - Other Deductions"));
        EXPECT_TRUE(page.contains("Description of Claim"));
        EXPECT_TRUE(page.contains("Attach this page to your tax return"));
    }
    EXPECT_TRUE(pageTexts[1].contains("Claim 69"));
    // The total is 70 claims × 10 = 700, and the 250 set above appears beside Election expenses.
    EXPECT_TRUE(QRegularExpression("Total +700").match(pageTexts[1]).hasMatch());
    EXPECT_TRUE(QRegularExpression("Election expenses +250").match(pageTexts[1]).hasMatch());
}

// A printer's unprintable edges become the project's device margins, which
// the drawn sections keep (a PDF file has none: 0.5 inch applies).
TEST_F(StoreTest, PrinterMarginsReachTheDrawnSections)
{
    // The margins set are 20/20/20/30 mm, and the printer's minimums are 20.32/17.78/5.08/25.4 mm.
    // The results equal the minimums in inches (20.32 / 25.4 = 0.8), so it is the unprintable
    // edges that count, not the set margins.
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 30),
                       QPageLayout::Millimeter, QMarginsF(20.32, 17.78, 5.08, 25.4));
    const TDeviceMargins margins = PageLayoutMargins(layout);
    EXPECT_NEAR(margins.left, 0.8, 1e-6);
    EXPECT_NEAR(margins.top, 0.7, 1e-6);
    EXPECT_NEAR(margins.right, 0.2, 1e-6);
    EXPECT_NEAR(margins.bottom, 1.0, 1e-6);
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_EQ(PrinterMargins(pdf).left, 0);

    SetFieldLst(462, QStringList{"Union fees", "", "120"});
    const struct {
        TDeviceMargins device;
        double left, top;
    } cases[] = {{{}, 0.5, 0.55}, {margins, 0.8, 0.75}};
    for (const auto &c : cases) {
        TReportProject project;
        project.AddReport(QStringLiteral("AdditionalInformationSchedules"))->AddPage();
        project.deviceMargins = c.device;
        ASSERT_TRUE(TPrintedFormsGenerator().GenerateSection(&project, false));
        // The item's section: at the left margin, its top at the top margin.
        const TReportComponent *page = project.FindReport("AdditionalInformationSchedules")->Page(0);
        const TReportComponent *section = nullptr;
        // Takes the first Section child of the page.
        for (int i = 0; i < page->ChildCount() && !section; ++i)
            if (page->Child(i)->Kind() == TComponentKind::Section)
                section = page->Child(i);
        ASSERT_NE(section, nullptr);
        EXPECT_NEAR(section->left, c.left, 1e-9);
        EXPECT_NEAR(section->top, c.top, 1e-9);
    }
}

// The sample layouts over the salary earner's document, through the
// project file that names their folder.
TEST(ReportRender, SampleLayoutsOfEveryElementToPdf)
{
    QFile file(QStringLiteral(DULO_TEST_SOURCE_DIR "/print/golden/salary_earner.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(&file));
    std::vector<std::unique_ptr<TReportDataConnection>> connections;
    for (const QString &name : PrintedFormsConnectionNames())
        connections.push_back(NewDocumentConnection(name, doc));
    TReportProject project;
    // Connection names are matched without regard to case.
    project.connections = [&connections](const QString &name) -> TReportDataConnection * {
        for (const auto &c : connections)
            if (c->Name().compare(name, Qt::CaseInsensitive) == 0)
                return c.get();
        return nullptr;
    };
    project.projectFile = QStringLiteral(DULO_TEST_SOURCE_DIR "/report/layouts/Samples.rav");
    ASSERT_TRUE(project.Open()) << project.LoadErrors().join('\n').toStdString();
    // Only EveryElement is framed, which the frame count below relies on.
    project.BoxDataTexts(QStringLiteral("EveryElement"));
    TReportOutput output(project);
    ASSERT_TRUE(output.RunReport(QStringLiteral("EveryElement")));
    // Starts a new page so the landscape table does not share the last portrait page.
    output.NewPage();
    ASSERT_TRUE(output.RunReport(QStringLiteral("landscapetable")));

    QTemporaryDir dir;
    const QString pdf = dir.filePath("samples.pdf");
    ASSERT_TRUE(RenderPdf(output.Pages(), pdf));
    // Two portrait pages from EveryElement, then the landscape table.
    EXPECT_EQ(PageSizes(pdf), QStringList({"595x842", "595x842", "842x595"}));
    const QStringList pages = RunTool("pdftotext", {"-layout", pdf, "-"}).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    const struct {
        int page;
        const char *pattern;
    } expected[] = {
        {0, "Sample printout 2008"},
        {0, "Taxpayer's name +John Andrew Citizen +TFN +123 456 782"},
        {0, "Personal details"},
        {0, "Date of birth +15/06/1970"},
        {0, "Male +X"},
        {0, "Australian resident +Yes +X +No"},
        {0, "Will you need to lodge in the future\\? +Yes +X +No"},
        {0, "1 +Salary or wages +C +10800"},   // both payers' tax withheld, recomputed
        {0, "Main salary and wage occupation +Clerk"},
        {0, "Payer's +Payer's name +Tax +Gross"},
        {0, "ABN +withheld +payment"},
        {0, "53004085616 +Acme Pty Ltd +10000 +49900"},
        {0, "10 +Gross interest +L +100.45"},
        {0, "Tax year +2008"},
        {0, "Framed notes"},
        {0, "Page 1"},
        {1, "Taxpayer's name +John Andrew Citizen"},
        {1, "Declaration"},
        {1, "I declare that the information on these pages is true and correct."},
        {1, "Signature"},
        {1, "Page 2"},
        {2, "Payment summaries"},
        {2, "Payer +ABN +Tax withheld +Gross +Lump sum A +Downloaded"},
        {2, "Acme Pty Ltd +53004085616 +10000.00 +49900.00 +0"},
        {2, "Page 1"},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.pattern);
        // " +" in the patterns stands for the run of spaces that -layout puts between columns.
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(e.pattern)).match(pages[e.page]).hasMatch())
            << pages[e.page].toStdString();
    }
    // Boxed: the data texts of the first report have frames, the second's none.
    int frames = 0;
    const TPageStream drawn = output.Pages();   // kept: the loop reads into it
    for (const TDrawItem &item : drawn[0].items)
        frames += item.kind == TDrawItem::Rectangle;
    // More than eight rectangles on the first page come from the frames added to its data texts.
    EXPECT_GT(frames, 8);
    EXPECT_TRUE(RunTool("pdffonts", {pdf}).contains("LiberationSans"));
}

}  // namespace
}  // namespace dulo
