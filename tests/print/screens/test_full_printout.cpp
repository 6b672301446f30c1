// The whole printout as the user gets it: each fixture return through
// "Preview or print" with every box ticked, and the information-only set
// through its own page, written to PDF by the preview and read back with
// pdftotext. Every report run shows its title, and every connection a run
// report binds shows a value the run's data holds for it.
#include "tests/print/screens/PrintPageTest.h"

#include "print/PrintedFormsData.h"
#include "print/screens/PrintInformationOnly.h"
#include "print/screens/PrintScreen.h"
#include "report/PreviewScreen.h"
#include "report/base/ReportData.h"
#include "report/base/ReportLayout.h"
#include "store/DuloFields.h"
#include "store/ScreenConfig.h"
#include "tests/print/PrintFixtures.h"

#include <QCheckBox>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include <memory>

namespace dulo {
namespace {

using test::PrintPageTest;
using test::SetScreenConfigItem;

QString PdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Without white space: a value drawn as one text may come back broken over
// lines or with its blanks doubled.
QString Squashed(QString text)
{
    static const QRegularExpression blank(QStringLiteral("\\s+"));
    return text.remove(blank);
}

// Zero amounts and the zero date prove nothing: they print for empty data.
bool Blank(const QString &text)
{
    static const QRegularExpression zero(QStringLiteral("^[$0.,\\s]*$"));
    return zero.match(text).hasMatch() || text == QLatin1String("30/12/1899");
}

struct TBinding {
    QString connection, path;
    TValueFormat format = TValueFormat::Text;
    bool everyRow = false;   // a table column shows every row, a field the first
};

void CollectBindings(const QList<TLayoutElement> &elements, const QString &table, QList<TBinding> &out)
{
    for (const TLayoutElement &e : elements) {
        if (e.kind == TLayoutKind::Field && !e.connection.isEmpty())
            out << TBinding{e.connection, e.path, e.format, false};
        if (e.kind == TLayoutKind::Column && !table.isEmpty())
            out << TBinding{table, e.path, e.format, true};
        CollectBindings(e.children, e.kind == TLayoutKind::Table ? e.connection : table, out);
    }
}

// The report's title: the first text of its page header.
QString Title(const QList<TLayoutElement> &elements)
{
    for (const TLayoutElement &e : elements) {
        if (e.kind == TLayoutKind::Text && !e.text.isEmpty())
            return e.text;
        const QString inner = Title(e.children);
        if (!inner.isEmpty())
            return inner;
    }
    return {};
}

// The first text of three to thirty characters the layout would print for a
// binding from the document's data; empty when the data holds none. (That
// the longest values fit their boxes is the layouts' own test.)
QString ShownValue(const TBinding &b, const QDomDocument &doc)
{
    if (b.format == TValueFormat::Box || b.format == TValueFormat::YesNo)
        return {};   // drawn as boxes
    std::unique_ptr<TReportDataConnection> connection = NewDocumentConnection(b.connection, doc);
    const int rows = connection->Open();
    const QList<TReportColumn> columns = connection->Columns();
    const int column = FindColumnByPath(columns, b.path);
    if (column < 0)
        return {};
    for (int r = 0; r < (b.everyRow ? rows : std::min(rows, 1)); ++r) {
        const QString text = FormatLayoutValue(connection->Row(r).value(column), columns[column].type, b.format);
        const qsizetype size = Squashed(text).size();
        if (size >= 3 && size <= 30 && !Blank(text))
            return text;
    }
    return {};
}

const QStringList kGeneratedReports = {QStringLiteral("Worksheets"), QStringLiteral("AdditionalInformationSchedules")};

class FullPrintout : public PrintPageTest {
protected:

    // The text of the last run as the preview writes it to PDF.
    QString PrintedText()
    {
        TPreviewScreen preview;
        preview.SetPages(pages_);
        const QString pdf = FilePath(QStringLiteral("printout.pdf"));
        EXPECT_TRUE(preview.SavePdf(pdf));
        return PdfText(pdf);
    }

    // Checks the printed text against the layouts of the reports run
    // ("run NAME" steps) and the document the run printed from; the number
    // of connections whose value was found.
    int CheckPrintout(const QString &project, const QStringList &steps, const QDomDocument &doc,
                      const QString &text)
    {
        const QString printed = Squashed(text);
        QMap<QString, QList<TBinding>> byConnection;
        for (const QString &step : steps) {
            if (!step.startsWith(QLatin1String("run ")))
                continue;
            const QString name = step.mid(4);
            SCOPED_TRACE(name.toStdString());
            TReportLayout layout;
            try {
                layout = ReadReportLayout(QStringLiteral(":/Layouts/%1/%2.xml").arg(project, name));
            } catch (const ELayoutError &e) {
                ADD_FAILURE() << e.what();
                continue;
            }
            // The generator draws the worksheets' and schedules' pages,
            // titles included, onto an empty first page.
            if (!kGeneratedReports.contains(name)) {
                const QString title = Title(layout.header);
                EXPECT_FALSE(title.isEmpty());
                EXPECT_TRUE(printed.contains(Squashed(title))) << title.toStdString();
            }
            QList<TBinding> bindings;
            CollectBindings(layout.header + layout.body + layout.footer, QString(), bindings);
            for (const TBinding &b : bindings)
                byConnection[b.connection] << b;
        }
        int found = 0;
        for (auto it = byConnection.cbegin(); it != byConnection.cend(); ++it) {
            QString value;
            for (const TBinding &b : it.value())
                if (value = ShownValue(b, doc); !value.isEmpty())
                    break;
            if (value.isEmpty())
                continue;
            EXPECT_TRUE(printed.contains(Squashed(value)))
                << it.key().toStdString() << ": " << value.toStdString() << " not printed";
            ++found;
        }
        return found;
    }

    void SetEveryItem(const char *list, const QList<std::pair<QString, QString>> &attributes)
    {
        std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
        const QDomElement parent = config->GetNode(QLatin1String(list));
        for (QDomElement item = parent.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
            for (const auto &[name, value] : attributes)
                item.setAttribute(name, value);
        SaveScreenConfig(config.get());
    }

};

TEST_F(FullPrintout, EveryBoxTickedForEachFixtureReturn)
{
    // Reports every full printout must hold, and values typed into each
    // fixture that its printout must show.
    const struct {
        const char *fixture;
        bool downloads;
        QStringList reports;
        QStringList values;
        int connections;   // at least this many show a value
    } cases[] = {
        {"salary_earner.return",
         true,
         {"Taxreturnpages", "AdditionalInformationSchedules", "TBankInterestPrefill", "TManagedFundsPrefill",
          "TComplianceProfilingPrefill", "TaxCalculation"},
         {"John Andrew", "Acme Pty Ltd", "Beta Ltd", "First Bank"},
         25},
        {"business.return",
         false,
         {"Taxreturnpages", "SupplementPages", "Business", "RentalProperty", "CGTSchedule", "TLowValuePool",
          "DepreciationWorksheets"},
         {"Trader", "1 Main St", "Computer"},
         20},
        {"family.return",
         false,
         {"Taxreturnpages", "FTBC", "FTBDependantDetails", "FTBAdditionalDependant", "BabyBonus"},
         {"Pat Parent", "Baby Parent"},
         5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        Preset(QString());
        test::LoadReturnFixture(QLatin1String(c.fixture));
        if (c.downloads) {
            test::StoreFixtureDownloads();
            test::RecordDownloadDates(QStringLiteral("1/7/2008"));
            SetEveryItem("Prefill", {{"prefillStatus", "1"}, {"showInSummaryScreen", "true"}});
        }
        DataChanged = false;
        ShowFresh(8103);
        ASSERT_EQ(ShownClass(), "TPrint");
        ASSERT_EQ(Step(QStringLiteral("click BtnCheck")), QString());
        pages_.clear();
        ASSERT_EQ(Step(QStringLiteral("click btnPreview")), QString());
        auto *screen = qobject_cast<TPrint *>(frame_->CurrentScreen());
        ASSERT_TRUE(screen && screen->Data());
        ASSERT_FALSE(pages_.isEmpty());
        const QStringList steps = screen->PrintSteps();
        for (const QString &report : c.reports)
            EXPECT_TRUE(steps.contains(QStringLiteral("run ") + report))
                << report.toStdString() << " in " << steps.join(", ").toStdString();

        const QString text = PrintedText();
        const int found = CheckPrintout(QStringLiteral("PrintScreen"), steps, screen->Data()->XMLDocument(), text);
        EXPECT_GE(found, c.connections);
        for (const QString &value : c.values)
            EXPECT_TRUE(Squashed(text).contains(Squashed(value))) << value.toStdString();
        // One page of the PDF for each page of the run.
        EXPECT_EQ(text.count(QLatin1Char('\f')), pages_.size());
    }
}

TEST_F(FullPrintout, InformationOnlySet)
{
    Preset(QString());
    test::LoadReturnFixture(QStringLiteral("salary_earner.return"));
    test::StoreFixtureDownloads();
    test::RecordDownloadDates(QStringLiteral("1/7/2008"));
    SetEveryItem("InformationOnly", {{"hasData", "true"}, {"reviewed", "false"}});
    ShowFresh(360);
    ASSERT_EQ(ShownClass(), "TPrint_IO");
    ASSERT_EQ(Step(QStringLiteral("click btnPreview")), QString());
    auto *screen = qobject_cast<TPrint_IO *>(frame_->CurrentScreen());
    ASSERT_TRUE(screen && screen->Data());
    QStringList run;
    for (const QString &step : screen->PrintSteps())
        if (step.startsWith(QLatin1String("run ")))
            run << step.mid(4);
    // Every item, in the order of the screen configuration.
    QStringList items;
    const QDomElement list = ReadScreenConfig().GetNode(QStringLiteral("InformationOnly"));
    for (QDomElement item = list.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
        items << item.attribute(QStringLiteral("class"));
    EXPECT_EQ(run, items);
    EXPECT_EQ(run.size(), 6);

    const QString text = PrintedText();
    EXPECT_GE(CheckPrintout(QStringLiteral("PrintScreen_InformationOnly"), screen->PrintSteps(),
                            screen->Data()->XMLDocument(), text),
              3);
    EXPECT_TRUE(text.contains(QStringLiteral("Information only")));
    EXPECT_TRUE(Squashed(text).contains(QStringLiteral("3,000"))) << "the carried forward capital losses";
    // Each item starts a page of its own.
    EXPECT_EQ(text.count(QLatin1Char('\f')), pages_.size());
    EXPECT_GE(pages_.size(), run.size());
}

}  // namespace
}  // namespace dulo
