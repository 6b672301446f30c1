// The drawn worksheet and schedule pages: the built-in configuration and
// the components the generator places on the section's report.
#include "print/PrintedFormsGenerator.h"

#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <QDomDocument>

#include <cmath>

namespace dulo {
namespace {

using test::StoreTest;

struct TPlaced {
    int page;
    TComponentKind kind;
    double x, y, w, h;
    QString text;
    bool bold;
    TJustify justify;
};

// Every component of the report, placed on its page.
QList<TPlaced> Placed(const TReport &report)
{
    QList<TPlaced> placed;
    std::function<void(const TReportComponent &, int, double, double)> walk = [&](const TReportComponent &parent,
                                                                                  int page, double x0, double y0) {
        for (int i = 0; i < parent.ChildCount(); ++i) {
            const TReportComponent &c = *parent.Child(i);
            placed << TPlaced{page, c.Kind(), x0 + c.left, y0 + c.top, c.width, c.Height(), c.text, c.bold, c.justify};
            if (c.Kind() == TComponentKind::Section)
                walk(c, page, x0 + c.left, y0 + c.top);
        }
    };
    for (int p = 0; p < report.PageCount(); ++p)
        walk(*report.Page(p), p, 0, 0);
    return placed;
}

QList<TPlaced> WithText(const QList<TPlaced> &placed, const QString &text)
{
    QList<TPlaced> found;
    for (const TPlaced &p : placed)
        if (p.text == text)
            found << p;
    return found;
}

class PrintedFormsGeneratorTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        project_.AddReport(QStringLiteral("Worksheets"))->AddPage();
        project_.AddReport(QStringLiteral("AdditionalInformationSchedules"))->AddPage();
    }
    void TearDown() override
    {
        OverrideXMLResource(QStringLiteral("PRINTEDFORMSCONFIG"), QString());
        StoreTest::TearDown();
    }
    void UseConfig(const QString &items)
    {
        OverrideXMLResource(QStringLiteral("PRINTEDFORMSCONFIG"),
                            QStringLiteral("<PrintedFormsConfig>") + items + QStringLiteral("</PrintedFormsConfig>"));
    }
    QList<TPlaced> Generate(bool worksheets, bool expected = true)
    {
        TPrintedFormsGenerator generator;
        EXPECT_EQ(generator.GenerateSection(&project_, worksheets), expected);
        return Placed(*project_.FindReport(worksheets ? "Worksheets" : "AdditionalInformationSchedules"));
    }
    TReportProject project_;
};

TEST(PrintedFormsConfig, BuiltInItems)
{
    const auto config = LoadPrintedFormsConfig();
    const QDomElement root = config->GetNode(QString());
    ASSERT_EQ(root.tagName(), "PrintedFormsConfig");
    int schedules = 0, worksheets = 0;
    for (QDomElement item = root.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        const QString section = item.attribute("printInSection");
        SCOPED_TRACE(item.attribute("gridTag").toStdString());
        (section == "Worksheets" ? worksheets : schedules) += 1;
        if (section == "Worksheets")
            EXPECT_EQ(schedules, 16);   // the schedules come first
        EXPECT_TRUE(item.attribute("worksheetId").isEmpty());
        double widths = 0;
        for (QDomElement c = item.firstChildElement("Column"); !c.isNull(); c = c.nextSiblingElement("Column")) {
            widths += c.attribute("width").toDouble();
            if (c.attribute("total") == "true")
                EXPECT_EQ(c.attribute("justify"), "right");
        }
        const int grid = item.attribute("gridTag").toInt();
        const double expected = grid == 894 ? 7.30 : grid == 895 || grid == 408 ? 7.20 : grid == 813 ? 7.16 : 7.12;
        EXPECT_NEAR(widths, expected, 1e-9);
    }
    EXPECT_EQ(schedules, 16);
    EXPECT_EQ(worksheets, 60);
}

TEST_F(PrintedFormsGeneratorTest, NothingWithDataDrawsNothing)
{
    // The built-in configuration over an empty return, and an empty list.
    SetFieldLst(404, QStringList());
    const QList<TPlaced> placed = Generate(false, false);
    EXPECT_TRUE(WithText(placed, "Schedule of Additional Information - Salary or wages").isEmpty());
    // Only the page header and footer.
    EXPECT_EQ(WithText(placed, "Taxpayer Name ").size(), 1);
    EXPECT_EQ(project_.FindReport("AdditionalInformationSchedules")->PageCount(), 1);
}

TEST_F(PrintedFormsGeneratorTest, BuiltInScheduleHeadingsTotalsAndFooter)
{
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(8, QStringLiteral("Jo"));
    SetFieldStr(216, QStringLiteral("250"));
    QStringList salary;
    for (int i = 0; i < 11; ++i)
        salary << QString::number(i == 2 ? 1000 : i);
    SetFieldLst(404, salary);
    SetFieldLst(462, QStringList{"Union fees", "", "120"});
    const QList<TPlaced> placed = Generate(false);
    EXPECT_EQ(WithText(placed, "Jo Citizen").value(0).bold, true);
    // "Payer's|ABN": two lines 0.1 inch apart.
    const QList<TPlaced> payer = WithText(placed, "Payer's");
    const QList<TPlaced> abn = WithText(placed, "ABN");
    ASSERT_EQ(payer.size(), 1);
    ASSERT_EQ(abn.size(), 1);
    EXPECT_NEAR(abn[0].y - payer[0].y, 0.1, 1e-9);
    EXPECT_NEAR(payer[0].x, 0.5 + 0.15, 1e-9);
    // The title band: 0.392 high, grey, at the top margin (0.55).
    const QList<TPlaced> title = WithText(placed, "Schedule of Additional Information - Salary or wages");
    ASSERT_EQ(title.size(), 1);
    EXPECT_NEAR(title[0].y, 0.55 + 0.075, 1e-9);
    // Totals right-justified and "Total" beside them.
    EXPECT_EQ(WithText(placed, "1000").size(), 2);   // the cell and its total
    EXPECT_EQ(WithText(placed, "Total").size(), 2);
    // The footer's tag: field 216's display text after the blanks.
    bool election = false;
    for (const TPlaced &p : placed)
        election |= p.text.startsWith("Election expenses ") && p.text.endsWith(GetFieldText(216));
    EXPECT_TRUE(election);
    EXPECT_FALSE(WithText(placed, "Attach this page to your tax return - the information on this page is sent to the "
                                  "Quarbel.")
                     .isEmpty());
}

TEST_F(PrintedFormsGeneratorTest, TotalsIncompleteRowsSpacingAndAtSigns)
{
    UseConfig(QStringLiteral(
        R"(<!-- a comment --><Item gridTag="900" gridColumns="2" printInSection="worksheets" titleText="First item">
             <Column id="0" width="2">Payer@name</Column><Column id="1" total="true" justify="right">Amount</Column></Item>
           <Item gridTag="901" gridColumns="2" printInSection="Worksheets" titleText="Broken">
             <Column id="0">A</Column><Column id="1" total="true">B</Column></Item>
           <Item gridTag="902" gridColumns="1" printInSection="Worksheets" titleText="Third">
             <Column id="0">C</Column></Item>)"));
    SetFieldLst(900, QStringList{"a", "100", "b", "", "c", "abc", "d", "2.5"});
    SetFieldLst(901, QStringList{"x", "1", "y"});   // the second row is incomplete
    SetFieldLst(902, QStringList{"z"});
    const QList<TPlaced> placed = Generate(true);
    EXPECT_EQ(WithText(placed, "102.5").size(), 1);
    EXPECT_EQ(WithText(placed, "Payer name").size(), 1);   // an at sign prints as a blank
    // The broken item: its rows up to the incomplete one, no totals.
    EXPECT_EQ(WithText(placed, "y").size(), 1);
    EXPECT_EQ(WithText(placed, "Total").size(), 1);
    // 0.2 inch between the first item's totals and the next title band.
    const QList<TPlaced> total = WithText(placed, "102.5");
    const QList<TPlaced> broken = WithText(placed, "Broken");
    ASSERT_EQ(broken.size(), 1);
    EXPECT_NEAR((broken[0].y - 0.075) - (total[0].y + total[0].h), 0.2, 1e-9);
    // The item after the broken one follows below its rows.
    const QList<TPlaced> third = WithText(placed, "Third");
    ASSERT_EQ(third.size(), 1);
    EXPECT_GT(third[0].y, WithText(placed, "y")[0].y + 0.1);
}

// One row a worksheet, a field of it in each column: the totals add up the
// cells as they print.
TEST_F(PrintedFormsGeneratorTest, WorksheetRowsTotalAsTheirCellsPrint)
{
    UseConfig(QStringLiteral(R"(<DataItem worksheetId="4" printInSection="Worksheets" titleText="Rentals">
             <Column id="710">Property</Column>
             <Column id="711" total="true" justify="right">Cents</Column>
             <Column id="712" total="true" justify="right">Dollars</Column></DataItem>)"));
    for (int w = 1; w <= 2; ++w) {
        LoadWorksheet(4, w);
        SetFieldStr(710, QStringLiteral("Flat %1").arg(w));
        SetFieldType(711, dtCurrencyCnt);
        SetFieldVal(711, w == 1 ? 12.5L : 12.2L);
        SetFieldVal(712, 10.6L);   // whole dollars: prints "11"
        SaveWorksheet(4, w);
    }
    const QList<TPlaced> placed = Generate(true);
    EXPECT_EQ(WithText(placed, "Flat 2").size(), 1);
    EXPECT_EQ(WithText(placed, "12.50").size(), 1);
    EXPECT_EQ(WithText(placed, "24.70").size(), 1);
    EXPECT_EQ(WithText(placed, "11").size(), 2);
    EXPECT_EQ(WithText(placed, "22").size(), 1);
}

TEST_F(PrintedFormsGeneratorTest, RowsBelowThePrintableAreaMoveToANewPage)
{
    UseConfig(QStringLiteral(R"(<DataItem gridTag="900" gridColumns="1" printInSection="Worksheets" titleText="Long">
             <Column id="0">Heading</Column></DataItem>)"));
    QStringList rows;
    for (int i = 0; i < 120; ++i)
        rows << QStringLiteral("row %1").arg(i);
    SetFieldLst(900, rows);
    const QList<TPlaced> placed = Generate(true);
    TReport *report = project_.FindReport("Worksheets");
    ASSERT_EQ(report->PageCount(), 2);
    EXPECT_EQ(report->Page(0)->gotoPage, report->Page(1));
    for (const char *text : {"Taxpayer Name ", "Long", "Heading"}) {
        const QList<TPlaced> found = WithText(placed, text);
        ASSERT_EQ(found.size(), 2) << text;
        EXPECT_EQ(found[1].page, 1);
    }
    int footers = 0;
    double lowest = 0;
    int firstOnSecond = -1;
    for (const TPlaced &p : placed) {
        footers += p.text.startsWith("Retain this page for your records");
        if (p.text.startsWith("row ") && p.page == 0)
            lowest = std::max(lowest, p.y);
        if (p.text.startsWith("row ") && p.page == 1 && firstOnSecond < 0)
            firstOnSecond = p.text.mid(4).toInt();
    }
    EXPECT_EQ(footers, 2);
    EXPECT_LE(lowest, 0.55 + (kA4Height - 1.05) + 0.02);
    EXPECT_GT(firstOnSecond, 0);
    EXPECT_EQ(WithText(placed, QStringLiteral("row %1").arg(firstOnSecond)).size(), 1);   // not drawn twice

    // A second run rebuilds the section instead of adding to it.
    EXPECT_EQ(Placed(*report).size(), Generate(true).size());
    EXPECT_EQ(report->PageCount(), 2);
}

// Columns are sized by the project's measure of the printing font (here a
// tenth of an inch a character): a column whose heading word, cell or total
// would be cut widens to hold it with a gap, and the room comes off columns
// wider than they need so that the item stays within the page (a text wider
// than the page gets what room there is); an item whose texts fit keeps its
// configured widths.
TEST_F(PrintedFormsGeneratorTest, ColumnsWidenToTheirWidestTextWithinThePage)
{
    UseConfig(QStringLiteral(
        R"(<DataItem gridTag="900" gridColumns="3" printInSection="Worksheets" titleText="Policies">
             <Column id="0" width="5.12">Fund</Column><Column id="1" width="0.60">Start|date</Column>
             <Column id="2" width="1.00" justify="right" total="true">Amount</Column></DataItem>)"));
    project_.textWidth = [](const QString &text, double, bool) { return 0.1 * double(text.size()); };
    const double left = 0.5 + 0.15, right = kA4Width - 0.5;
    // With the date 1.06 wide the columns take 7.18, beyond the page by
    // `over`: it comes off the fund (needs 0.46, has 4.66 spare) and the
    // amount (needs 0.66, has 0.34 spare) in proportion.
    const double over = 7.18 - (right - left);
    const struct {
        const char *date;
        double fund, start;   // the widths of the first two columns
    } cases[] = {
        {"1/7", 5.12, 0.60},   // fits: as configured
        {"30/06/2008", 5.12 - 4.66 * over / 5.0, 1.06},
        // 8.06 cannot be had: the others shrink to their needs and the date
        // gets the rest of the page.
        {"01234567890123456789012345678901234567890123456789012345678901234567890123456789", 0.46,
         right - left - 0.46 - 0.66},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        SetFieldLst(900, QStringList{"HCF", QLatin1String(c.date), "120", "NIB", "", "9.5"});
        const QList<TPlaced> placed = Generate(true);
        const QList<TPlaced> fund = WithText(placed, "HCF"), date = WithText(placed, QLatin1String(c.date)),
                             amount = WithText(placed, "120");
        ASSERT_EQ(fund.size(), 1);
        ASSERT_EQ(date.size(), 1);
        ASSERT_EQ(amount.size(), 1);
        EXPECT_NEAR(fund[0].x, left, 1e-9);
        EXPECT_NEAR(fund[0].w, c.fund, 1e-9);
        EXPECT_NEAR(date[0].x, left + c.fund, 1e-9);
        EXPECT_NEAR(date[0].w, c.start, 1e-9);
        // The heading and the total keep to their columns.
        const QList<TPlaced> heading = WithText(placed, "Start"), total = WithText(placed, "129.5");
        ASSERT_EQ(heading.size(), 1);
        ASSERT_EQ(total.size(), 1);
        EXPECT_NEAR(heading[0].x, date[0].x, 1e-9);
        EXPECT_NEAR(heading[0].w, date[0].w, 1e-9);
        EXPECT_NEAR(total[0].x + total[0].w, amount[0].x + amount[0].w, 1e-9);
        EXPECT_LE(amount[0].x + amount[0].w, right + 1e-9);
    }
}

TEST_F(PrintedFormsGeneratorTest, AConfigurationReplacedAtRunTimeIsTheOneTheNextRunReads)
{
    const QString builtIn = QStringLiteral("Schedule of Additional Information - Salary or wages");
    QStringList salary;
    for (int i = 0; i < 11; ++i)
        salary << QString::number(i + 1);
    SetFieldLst(404, salary);
    EXPECT_EQ(WithText(Generate(false), builtIn).size(), 1);
    const auto held = LoadPrintedFormsConfig();

    UseConfig(QStringLiteral(R"(<Item gridTag="404" gridColumns="1" printInSection="AdditionalInformationSchedules"
                                      titleText="Replaced salary"><Column id="0">Payer</Column></Item>)"));
    QList<TPlaced> placed = Generate(false);
    EXPECT_EQ(WithText(placed, "Replaced salary").size(), 1);
    EXPECT_TRUE(WithText(placed, builtIn).isEmpty());
    // What was read before stays whole for whoever holds it.
    EXPECT_EQ(held->GetNode(QString()).firstChildElement().attribute("printInSection"),
              "AdditionalInformationSchedules");
    int items = 0;
    for (QDomElement e = held->GetNode(QString()).firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ++items;
    EXPECT_EQ(items, 76);

    OverrideXMLResource(QStringLiteral("PRINTEDFORMSCONFIG"), QString());
    placed = Generate(false);
    EXPECT_EQ(WithText(placed, builtIn).size(), 1);
    EXPECT_TRUE(WithText(placed, "Replaced salary").isEmpty());
}

TEST_F(PrintedFormsGeneratorTest, BrokenConfigurationAndMissingReportEndTheRun)
{
    UseConfig(QStringLiteral(R"(<DataItem gridTag="x" printInSection="Worksheets"/>)"));
    TPrintedFormsGenerator generator;
    EXPECT_THROW(generator.GenerateSection(&project_, true), EPrintedFormsError);
    TReportProject empty;
    EXPECT_THROW(generator.GenerateSection(&empty, true), EPrintedFormsError);
}

}  // namespace
}  // namespace dulo
