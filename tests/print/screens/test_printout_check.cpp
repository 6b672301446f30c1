// The printout read back as the taxpayer reads it: each fixture return
// through "Preview or print" with every box ticked, written to PDF and read
// back line by line with `pdftotext -layout`. Every lodged amount a form
// line prints stands on the line of its own label and box letter, with its
// loss flag right after it when it is a loss and nowhere else; no label is
// an internal name; every heading has a line under it; the declaration and
// its signature box share a page.
//
// The PDFs and pictures of the mended pages are left beside the test
// program (build/printout-check/) to be looked at.
#include "tests/print/screens/PrintPageTest.h"

#include "calc/TaxCalcUnit.h"
#include "report/PreviewScreen.h"
#include "report/base/ReportData.h"
#include "report/base/ReportLayout.h"
#include "print/PrintedFormsData.h"
#include "print/screens/PrintScreen.h"
#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "tests/print/PrintFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace dulo {
namespace {

using test::PrintPageTest;

QString RunCheckTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString OutputDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/printout-check");
    QDir().mkpath(dir);
    return dir;
}

// One printed amount as a form line binds it.
struct TLine {
    QString report, label, letter, value;
    bool loss = false;
};

// What the report's form lines print: every labelled amount that holds a
// value (a group's lines once for each of its rows).
void CollectLines(const QString &report, const QList<TLayoutElement> &elements, const QDomDocument &doc,
                  const QString &groupConnection, int groupRow, QList<TLine> &out)
{
    for (const TLayoutElement &e : elements) {
        if (e.kind == TLayoutKind::Group) {
            std::unique_ptr<TReportDataConnection> c = NewDocumentConnection(e.connection, doc);
            const int rows = c->Open();
            for (int r = 0; r < rows; ++r)
                CollectLines(report, e.children, doc, e.connection, r, out);
            continue;
        }
        if (e.kind != TLayoutKind::Item)
            continue;
        for (const TLayoutElement &f : e.children) {
            if (f.kind != TLayoutKind::Field ||
                (f.format != TValueFormat::Cents && f.format != TValueFormat::Dollars &&
                 f.format != TValueFormat::Whole))
                continue;
            std::unique_ptr<TReportDataConnection> c = NewDocumentConnection(f.connection, doc);
            const int rows = c->Open();
            const int row = f.connection.compare(groupConnection, Qt::CaseInsensitive) == 0 ? groupRow : 0;
            if (row >= rows)
                continue;
            const QList<TReportColumn> columns = c->Columns();
            const int column = FindColumnByPath(columns, f.path);
            if (column < 0)
                continue;
            const QVariantList values = c->Row(row);
            const QString text = FormatLayoutValue(values.value(column), columns[column].type, f.format);
            static const QRegularExpression zero(QStringLiteral("^[0.,]*$"));
            if (text.isEmpty() || zero.match(text).hasMatch())
                continue;
            TLine line{report, f.label.isEmpty() ? e.label : f.label, f.letter, text};
            if (!f.loss.isEmpty()) {
                const int loss = FindColumnByPath(columns, f.loss);
                line.loss = loss >= 0 && values.value(loss).toString().trimmed() == QLatin1String("L");
            }
            out << line;
        }
    }
}

void CollectHeadings(const QList<TLayoutElement> &elements, QStringList &out)
{
    for (const TLayoutElement &e : elements) {
        if (e.kind == TLayoutKind::Title)
            out << e.text;
        if (e.kind == TLayoutKind::Group)
            CollectHeadings(e.children, out);
    }
}

// Every text a layout puts on paper as a label, heading or title.
void CollectLabels(const QList<TLayoutElement> &elements, QStringList &out)
{
    for (const TLayoutElement &e : elements) {
        for (const QString &text : {e.label, e.text, e.heading, e.letter})
            if (!text.isEmpty())
                out << text;
        CollectLabels(e.children, out);
    }
}

// The printout's pages, each a list of lines.
using TPages = QList<QStringList>;

TPages PagesOf(const QString &text)
{
    TPages pages;
    for (const QString &page : text.split(QLatin1Char('\f')))
        pages << page.split(QLatin1Char('\n'));
    if (!pages.isEmpty() && pages.last().join(QString()).trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The page (from 1) whose text holds `needle`; 0 when none does.
int PageWith(const TPages &pages, const QString &needle)
{
    for (qsizetype i = 0; i < pages.size(); ++i)
        for (const QString &line : pages[i])
            if (line.contains(needle))
                return int(i + 1);
    return 0;
}

// An amount with its loss flag: the flag is one blank after the amount, in
// the same text; a box letter stands apart in its own box.
const QRegularExpression kFlagged(QStringLiteral("(?<![\\d.,])(\\d[\\d,]*(?:\\.\\d+)?) L(?=\\s|$)"));

QRegularExpression AmountOnLine(const QString &value)
{
    return QRegularExpression(QStringLiteral("(?:^|\\s)(\\S+)?\\s*(?<![\\d.,])%1(?![\\d.,])( L(?=\\s|$))?")
                                  .arg(QRegularExpression::escape(value)));
}

class PrintoutCheck : public PrintPageTest {
protected:
    struct TPrintout {
        QString pdf;
        QStringList steps;
        TPages pages;
        QList<TLine> lines;
        QStringList headings, labels;
    };

    // The fixture printed with every box ticked, to PDF in the output folder.
    TPrintout PrintFixture(const QString &fixture, bool downloads, const std::function<void()> &more = {})
    {
        TPrintout out;
        Preset(QString());
        test::LoadReturnFixture(fixture + QStringLiteral(".return"));
        if (more)
            more();
        if (downloads) {
            test::StoreFixtureDownloads();
            test::RecordDownloadDates(QStringLiteral("1/7/2008"));
        }
        // The estimate as the user last saw it on the estimate page.
        RecalculateReturn();
        RunTaxEstimate();
        DataChanged = false;
        ShowFresh(8103);
        EXPECT_EQ(ShownClass(), "TPrint");
        EXPECT_EQ(Step(QStringLiteral("click BtnCheck")), QString());
        pages_.clear();
        EXPECT_EQ(Step(QStringLiteral("click btnPreview")), QString());
        auto *screen = qobject_cast<TPrint *>(frame_->CurrentScreen());
        if (!screen || !screen->Data() || pages_.isEmpty()) {
            ADD_FAILURE() << "nothing printed";
            return out;
        }
        out.steps = screen->PrintSteps();
        TPreviewScreen preview;
        preview.SetPages(pages_);
        out.pdf = OutputDir() + QLatin1Char('/') + fixture + QStringLiteral(".pdf");
        EXPECT_TRUE(preview.SavePdf(out.pdf));
        out.pages = PagesOf(RunCheckTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), out.pdf, QStringLiteral("-")}));
        EXPECT_EQ(out.pages.size(), pages_.size());
        const QDomDocument doc = screen->Data()->XMLDocument();
        for (const QString &step : out.steps) {
            if (!step.startsWith(QLatin1String("run ")))
                continue;
            const QString name = step.mid(4);
            try {
                const TReportLayout layout =
                    ReadReportLayout(QStringLiteral(":/Layouts/PrintScreen/%1.xml").arg(name));
                CollectLines(name, layout.body, doc, QString(), -1, out.lines);
                CollectHeadings(layout.body, out.headings);
                CollectLabels(layout.header + layout.body + layout.footer, out.labels);
            } catch (const ELayoutError &) {
                // The drawn worksheets and schedules have no layout of their own.
            }
        }
        return out;
    }

    // A page of the PDF as a picture beside the test program.
    void Picture(const TPrintout &p, int page, const QString &name)
    {
        ASSERT_GT(page, 0) << name.toStdString();
        const QString base = OutputDir() + QLatin1Char('/') + name;
        QFile::remove(base + QStringLiteral(".png"));
        RunCheckTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                                         QStringLiteral("-l"), QString::number(page), p.pdf, base});
        EXPECT_TRUE(QFile::exists(base + QStringLiteral(".png"))) << name.toStdString();
    }

    // The checks every printout passes.
    void CheckPrintout(const TPrintout &p)
    {
        // Each amount on a line of its own label and letter, its loss flag
        // right after it exactly when it is a loss.
        QSet<QString> flagged;
        for (const TLine &l : p.lines) {
            SCOPED_TRACE((l.report + QStringLiteral(": ") + l.label + QStringLiteral(" ") + l.letter +
                          QStringLiteral(" ") + l.value)
                             .toStdString());
            if (l.loss)
                flagged << l.value;
            // A long label is cut at its place's end: its start is enough.
            const QString label = l.label.left(18);
            bool found = false;
            for (const QStringList &page : p.pages)
                for (const QString &line : page) {
                    if (!label.isEmpty() && !line.contains(label))
                        continue;
                    QRegularExpressionMatchIterator it = AmountOnLine(l.value).globalMatch(line);
                    while (it.hasNext()) {
                        const QRegularExpressionMatch m = it.next();
                        if (!l.letter.isEmpty() && m.captured(1) != l.letter)
                            continue;
                        if (m.captured(2).isEmpty() == l.loss)
                            continue;
                        found = true;
                    }
                }
            EXPECT_TRUE(found) << "not on its label's line with its letter and flag";
        }
        // No loss flag beside an amount that is not a loss.
        for (const QStringList &page : p.pages)
            for (const QString &line : page) {
                QRegularExpressionMatchIterator it = kFlagged.globalMatch(line);
                while (it.hasNext()) {
                    const QString amount = it.next().captured(1);
                    EXPECT_TRUE(flagged.contains(amount)) << "a loss flag beside " << amount.toStdString() << ": "
                                                          << line.toStdString();
                }
            }
        // Labels as the paper words them: no program names.
        static const QRegularExpression internal(QStringLiteral("\\b[A-Za-z]*[a-z][A-Z][A-Za-z]*\\b|_"));
        for (const QString &label : p.labels)
            EXPECT_FALSE(internal.match(label).hasMatch()) << label.toStdString();
        // Every heading printed has a line under it on its page.
        static const QRegularExpression footer(QStringLiteral("^\\s*Page \\d+\\s*$"));
        for (const QStringList &page : p.pages)
            for (qsizetype i = 0; i < page.size(); ++i) {
                const QString line = page[i].trimmed();
                if (!p.headings.contains(line))
                    continue;
                qsizetype next = i + 1;
                while (next < page.size() && page[next].trimmed().isEmpty())
                    ++next;
                EXPECT_TRUE(next < page.size() && !footer.match(page[next]).hasMatch())
                    << "heading alone at the page foot: " << line.toStdString();
            }
    }
};

TEST_F(PrintoutCheck, TheSalaryEarnersReturn)
{
    // Two interest accounts on the gross interest worksheet, amounts typed
    // with cents.
    const TPrintout p = PrintFixture(QStringLiteral("salary_earner"), true, [] {
        SetFieldLst(409, QStringList{"First Bank savings", "420.00", "18.00", "", "", "", "", "", "", "",
                                     "Second Bank term deposit", "80.50", "", "", "", "", "", "", "", ""});
    });
    ASSERT_FALSE(p.pages.isEmpty());
    CheckPrintout(p);
    EXPECT_GE(p.lines.size(), 15);
    // The occupation code the return holds, on its line.
    const QRegularExpression occupation(QStringLiteral("Occupation code\\s+2511\\b"));
    EXPECT_GT(PageWith(p.pages, QStringLiteral("Occupation code")), 0);
    bool coded = false;
    for (const QStringList &page : p.pages)
        for (const QString &line : page)
            coded = coded || occupation.match(line).hasMatch();
    EXPECT_TRUE(coded) << "the occupation code";
    // The declaration, its signature box and the date on one page.
    const int declaration = PageWith(p.pages, QStringLiteral("I declare that the information"));
    ASSERT_GT(declaration, 0);
    const QStringList &page = p.pages[declaration - 1];
    const qsizetype at = page.indexOf(QRegularExpression(QStringLiteral(".*I declare that the information.*")));
    EXPECT_GE(page.indexOf(QRegularExpression(QStringLiteral("^\\s*Signature\\s*$")), at), 0);
    EXPECT_GE(page.indexOf(QRegularExpression(QStringLiteral("^\\s*Date\\s*$")), at), 0);
    Picture(p, declaration, QStringLiteral("declaration"));
    // The gross interest worksheet: its headings apart, its total written as
    // its cells are.
    const int interest = PageWith(p.pages, QStringLiteral("Second Bank term deposit"));
    ASSERT_GT(interest, 0);
    const QString worksheet = p.pages[interest - 1].join(QLatin1Char('\n'));
    EXPECT_FALSE(worksheet.contains(QRegularExpression(QStringLiteral("Withheld\\S|[a-z]Your")))) << worksheet.toStdString();
    EXPECT_TRUE(worksheet.contains(QRegularExpression(QStringLiteral("Total\\s+18.00\\s+500.50"))))
        << worksheet.toStdString();
    Picture(p, interest, QStringLiteral("gross-interest-worksheet"));
}

TEST_F(PrintoutCheck, TheBusinessReturnWithARentalLossTaxOwedAndANetCapitalGain)
{
    const TPrintout p = PrintFixture(QStringLiteral("business"), false);
    ASSERT_FALSE(p.pages.isEmpty());
    CheckPrintout(p);
    auto lineWith = [&](const QString &needle) {
        for (const QStringList &page : p.pages)
            for (const QString &line : page)
                if (line.contains(needle))
                    return line;
        return QString();
    };
    // The first property's loss: the flag after the net result, not after
    // the gross rent; weeks as a whole number.
    EXPECT_TRUE(lineWith(QStringLiteral("Net rental income or loss")).contains(QStringLiteral("1250.50 L")));
    EXPECT_FALSE(lineWith(QStringLiteral("Gross rent")).contains(QStringLiteral(" L")));
    EXPECT_TRUE(lineWith(QStringLiteral("Number of weeks")).trimmed().endsWith(QStringLiteral(" 52")));
    const int rental = PageWith(p.pages, QStringLiteral("Net rental income or loss"));
    Picture(p, rental, QStringLiteral("rental-with-a-loss"));

    // Tax owed: worded as payable, no internal names.
    const QString payable = lineWith(QStringLiteral("Estimated tax payable"));
    EXPECT_FALSE(payable.isEmpty());
    EXPECT_TRUE(lineWith(QStringLiteral("Refund text")).isEmpty());
    EXPECT_TRUE(lineWith(QStringLiteral("Estimated refund due")).isEmpty());
    Picture(p, PageWith(p.pages, QStringLiteral("Estimated tax payable")), QStringLiteral("tax-calculation-owing"));

    // The net capital gain on its own line, not in a losses box.
    const int schedule = PageWith(p.pages, QStringLiteral("Part H - Calculating net capital gain"));
    ASSERT_GT(schedule, 0);
    const QString gain = p.pages[schedule - 1].filter(QStringLiteral("Net capital gain ")).value(0);
    EXPECT_TRUE(gain.contains(QRegularExpression(QStringLiteral("^\\s*Net capital gain\\s+5000.00\\s*$"))))
        << gain.toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("Tax file number 0")).isEmpty());
    EXPECT_TRUE(lineWith(QStringLiteral("L capital losses")).isEmpty() ||
                PageWith(p.pages, QStringLiteral("L capital losses")) != schedule);
    Picture(p, schedule, QStringLiteral("capital-gains-schedule"));
}

TEST_F(PrintoutCheck, TheFamilyReturn)
{
    const TPrintout p = PrintFixture(QStringLiteral("family"), false);
    ASSERT_FALSE(p.pages.isEmpty());
    CheckPrintout(p);
}

}  // namespace
}  // namespace dulo
