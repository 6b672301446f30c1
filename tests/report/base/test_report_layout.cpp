// Report layouts: reading the XML format (and its errors), flowing a layout
// onto pages against data connections, and the checks every layout passes.
#include "report/base/ReportLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace dulo {
namespace {

// A connection of fixed rows.
class TTableConnection final : public TReportDataConnection {
public:
    // Holds the rows it is given; Open reports how many there are, and Row fetches one by index.
    TTableConnection(const QString &name, QList<TReportColumn> columns, QList<QVariantList> rows)
        : name_(name), columns_(std::move(columns)), rows_(std::move(rows))
    {
    }
    QString Name() const override { return name_; }
    int Open() override { return int(rows_.size()); }
    QList<TReportColumn> Columns() override { return columns_; }
    // Out of range, value gives an empty row rather than failing.
    QVariantList Row(int index) override { return rows_.value(index); }

private:
    QString name_;
    QList<TReportColumn> columns_;
    QList<QVariantList> rows_;
};

// Every parse uses the name "test.xml", which error messages and lint faults are expected to begin
// with.
TReportLayout Parse(const char *xml) { return ParseReportLayout(QByteArray(xml), QStringLiteral("test.xml")); }

// Every text on every page, in drawing order, with the page number.
struct TShown {
    int page;
    QString name, text;
    double x, y;
    bool bold;
};
// Recurses through sections and adds each section's left and top to its children, so x and y are
// positions on the page. Lines, rectangles and other kinds are skipped. The page number is the
// index in the vector, starting at 0.
QList<TShown> Shown(const std::vector<std::unique_ptr<TReportComponent>> &pages)
{
    QList<TShown> shown;
    std::function<void(const TReportComponent &, int, double, double)> walk = [&](const TReportComponent &parent,
                                                                                  int page, double x0, double y0) {
        for (int i = 0; i < parent.ChildCount(); ++i) {
            const TReportComponent &c = *parent.Child(i);
            if (c.Kind() == TComponentKind::Section)
                walk(c, page, x0 + c.left, y0 + c.top);
            else if (c.Kind() == TComponentKind::Text || c.Kind() == TComponentKind::DataText)
                shown << TShown{page, c.name, c.text, x0 + c.left, y0 + c.top, c.bold};
        }
    };
    for (size_t p = 0; p < pages.size(); ++p)
        walk(*pages[p], int(p), 0, 0);
    return shown;
}

// Matches the whole text exactly, so "1500" does not match "1500 L".
QList<TShown> Find(const QList<TShown> &shown, const QString &text)
{
    QList<TShown> found;
    for (const TShown &s : shown)
        if (s.text == text)
            found << s;
    return found;
}

// Body holds title, item, table, text, line, rect, pageBreak and omit, in that order. The page
// header and footer are kept apart from it.
TEST(ReportLayout, ReadsEveryElementAndAttribute)
{
    const TReportLayout layout = Parse(R"(<?xml version="1.0"?>
<report name="All" orientation="landscape" margin="0.6" leftMargin="0.75">
  <pageHeader><text text="Head"/></pageHeader>
  <pageFooter><text text="Page {page}" justify="right"/></pageFooter>
  <title text="Income" size="12"/>
  <item code="1" label="Salary" size="9">
    <field name="A" connection="C" path="P" label="L" letter="C" format="dollars" x="5" width="1.5" justify="left"/>
  </item>
  <table name="T" connection="C"><column path="Q" heading="a|b" width="2" justify="right" format="cents" total="sum"/></table>
  <text text="t" x="1" y="2" width="3" size="10" bold="true" justify="center" colour="#102030"/>
  <line x="1" width="2" style="dash"/>
  <rect height="0.5" fill="grey" style="none"/>
  <pageBreak/>
  <omit connection="C" path="R" reason="internal"/>
</report>)");
    EXPECT_EQ(layout.name, "All");
    EXPECT_EQ(layout.orientation, TOrientation::Landscape);
    // margin sets every side, and leftMargin then overrides only the left, so the right keeps 0.6.
    EXPECT_DOUBLE_EQ(layout.leftMargin, 0.75);
    EXPECT_DOUBLE_EQ(layout.rightMargin, 0.6);
    ASSERT_EQ(layout.header.size(), 1);
    ASSERT_EQ(layout.footer.size(), 1);
    ASSERT_EQ(layout.body.size(), 8);
    // The item's only child is its field.
    const TLayoutElement &field = layout.body[1].children.at(0);
    EXPECT_EQ(field.format, TValueFormat::Dollars);
    EXPECT_EQ(field.letter, "C");
    EXPECT_DOUBLE_EQ(*field.x, 5);
    EXPECT_EQ(*field.justify, TJustify::Left);
    EXPECT_EQ(layout.body[2].children.at(0).heading, "a|b");
    EXPECT_EQ(layout.body[3].colour, 0x102030u);
    // Expected to be solid because of fill="grey", even though the rect says style="none".
    EXPECT_EQ(layout.body[5].fillStyle, TFillStyle::Solid);
    EXPECT_EQ(layout.body[7].reason, "internal");
    EXPECT_EQ(layout.body[7].line, 14);
}

// Each error message must start with the file, the line where the fault was found, and the reason.
TEST(ReportLayout, ErrorsNameTheFileAndLine)
{
    const struct {
        const char *xml, *message;
    } cases[] = {
        {"<report name=\"R\">\n<bogus/>\n</report>", "test.xml:2: unknown element <bogus>"},
        {"<report name=\"R\">\n\n<text text=\"a\" colour=\"red\" />\n</report>", "test.xml:3: colour 'red'"},
        {"<report name=\"R\">\n<text text=\"a\" font=\"9\"/>\n</report>", "test.xml:2: unknown attribute 'font' of <text>"},
        {"<report name=\"R\">\n<text text=\"a\" x=\"1,5\"/>\n</report>", "test.xml:2: '1,5' of 'x' is not a number"},
        {"<report>\n</report>", "test.xml:1: <report> needs 'name'"},
        {"<report name=\"R\">\n<field name=\"a\" connection=\"c\" path=\"p\"/>\n</report>",
         "test.xml:2: <field> outside <item>"},
        {"<report name=\"R\">\n<item>\n<line/>\n</item>\n</report>", "test.xml:3: <line> inside <item>"},
        {"<report name=\"R\">\n<item>\n<text text=\"a\" size=\"9\"/>\n</item>\n</report>",
         "test.xml:3: unknown attribute 'size' of <text>"},
        {"<report name=\"R\">\n<group connection=\"c\">\n<table connection=\"c\"><column path=\"p\"/></table>"
         "\n</group>\n</report>",
         "test.xml:3: <table> inside <group>"},
        {"<report name=\"R\">\n<item><field name=\"a\" path=\"p\"/></item>\n</report>",
         "test.xml:2: <field> needs 'connection'"},
        {"<report name=\"R\">\n<table connection=\"c\"/>\n</report>", "test.xml:2: <table> without a <column>"},
        {"<report name=\"R\">\n<item><field name=\"a\" connection=\"c\" path=\"p\" format=\"money\"/></item></report>",
         "test.xml:2: unknown format 'money'"},
        {"<report name=\"R\">\nwords\n</report>", "test.xml:3: unexpected text 'words'"},
        {"<report name=\"R\"><pageHeader/>\n<pageHeader/></report>", "test.xml:2: a second <pageHeader>"},
        {"<report name=\"R\"><pageFooter>\n<pageBreak/></pageFooter></report>",
         "test.xml:2: <pageBreak> inside a page header or footer"},
        {"<page name=\"R\"/>", "test.xml:1: a layout begins with <report>"},
        {"<report name=\"R\">\n<text text=\"a\">\n</report>", "test.xml:3:"},
        {"<report name=\"R\" orientation=\"sideways\"/>", "test.xml:1: orientation 'sideways'"},
    };
    // Checking a prefix lets a message carry more detail after the part given here. The unclosed
    // <text> case checks only the file and line.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.xml);
        try {
            Parse(c.xml);
            // Reached only when Parse returned instead of throwing ELayoutError.
            ADD_FAILURE() << "read without an error";
        } catch (const ELayoutError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QLatin1String(c.message))) << e.what();
        }
    }
}

// Dollars drops the cents toward zero, so -1234.99 gives -1234. Whole rounds halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4. A date-time is a day count where 39629 gives 30/06/2008
// and 0 prints empty. A box shows X for true or for the string "-1". A null value prints empty
// whatever its type, and text that is not a number passes through Cents as it is.
TEST(ReportLayout, ValueFormats)
{
    using F = TValueFormat;
    using T = TReportDataType;
    const struct {
        QVariant value;
        T type;
        F format;
        const char *text;
    } cases[] = {
        {1234.99, T::dtBCD, F::Dollars, "1234"},
        {-1234.99, T::dtBCD, F::Dollars, "-1234"},
        {QStringLiteral("56.7"), T::dtString, F::Dollars, "56"},
        {1234.5, T::dtBCD, F::Cents, "1234.50"},
        {2.5, T::dtBCD, F::Whole, "2"},
        {3.5, T::dtBCD, F::Whole, "4"},
        {39629.0, T::dtDateTime, F::Date, "30/06/2008"},
        {QStringLiteral("01/07/2007"), T::dtString, F::Date, "01/07/2007"},
        {0.0, T::dtDateTime, F::Date, ""},   // a date never set
        {0.0, T::dtDateTime, F::Text, ""},
        {true, T::dtBoolean, F::Box, "X"},
        {false, T::dtBoolean, F::Box, ""},
        {QStringLiteral("-1"), T::dtString, F::Box, "X"},
        {QStringLiteral("0"), T::dtString, F::Box, ""},
        {QStringLiteral("-1"), T::dtString, F::YesNo, "Yes"},
        {QStringLiteral("0"), T::dtString, F::YesNo, "No"},
        {false, T::dtBoolean, F::YesNo, "No"},
        {true, T::dtBoolean, F::Text, "Yes"},
        {QVariant(), T::dtBCD, F::Dollars, ""},
        {QVariant(), T::dtBoolean, F::YesNo, ""},
        {QVariant(), T::dtString, F::Text, ""},
        {QStringLiteral("abc"), T::dtString, F::Cents, "abc"},
    };
    for (const auto &c : cases) {
        // The trace carries the value and the format's number, so a failing row can be found.
        SCOPED_TRACE(c.value.toString().toStdString() + " " + std::to_string(int(c.format)));
        EXPECT_EQ(FormatLayoutValue(c.value, c.type, c.format), QString::fromLatin1(c.text));
    }
}

// Two connections are built in. "Rows" has string columns and starts with no rows. "Single" has
// one row, with income 1500.75, loss mark "L", resident true and a null Missing. Layout paths give
// the part of a column name after its prefix, so path "Income" reads "_X_Income".
class LayoutFlow : public ::testing::Test {
protected:
    LayoutFlow()
        : rows_("Rows",
                {{"_A_Name", TReportDataType::dtString},
                 {"_B_Amount", TReportDataType::dtString},
                 {"__AmountLoss", TReportDataType::dtString}},
                {}),
          single_("Single",
                  {{"_X_Income", TReportDataType::dtBCD},
                   {"__IncomeLoss", TReportDataType::dtString},
                   {"_Y_Resident", TReportDataType::dtBoolean},
                   {"__Missing", TReportDataType::dtBCD}},
                  {{1500.75, QStringLiteral("L"), true, QVariant()}})
    {
    }
    // The parsed layout is kept in layout_. The resolver maps "Rows", "RowsCollection" and
    // "Single" to their connections and any other name to nullptr. "RowsCollection" is also
    // nullptr until a test sets collection_.
    std::vector<std::unique_ptr<TReportComponent>> Expand(const char *xml, const TDeviceMargins &device = {})
    {
        layout_ = Parse(xml);
        return ExpandReportLayout(
            layout_,
            [this](const QString &name) -> TReportDataConnection * {
                if (name == QLatin1String("Rows"))
                    return &rows_;
                if (name == QLatin1String("RowsCollection"))
                    return collection_.get();
                return name == QLatin1String("Single") ? &single_ : nullptr;
            },
            device);
    }
    // Replaces the whole connection with the same three columns, so a test can change the rows
    // before calling Expand.
    void SetRows(const QList<QVariantList> &rows)
    {
        rows_ = TTableConnection("Rows",
                                 {{"_A_Name", TReportDataType::dtString},
                                  {"_B_Amount", TReportDataType::dtString},
                                  {"__AmountLoss", TReportDataType::dtString}},
                                 rows);
    }
    TReportLayout layout_;
    TTableConnection rows_;
    TTableConnection single_;
    // Empty by default, so a total read from the collection falls back to summing the rows.
    std::unique_ptr<TTableConnection> collection_;
};

TEST_F(LayoutFlow, FieldsWithLettersLossMarksAndNulls)
{
    const auto pages = Expand(R"(<report name="R">
  <item code="12" label="Income">
    <field name="Income" connection="Single" path="Income" letter="B" format="dollars" x="5" width="1.5"
           loss="IncomeLoss"/>
    <field name="Again" connection="Single" path="Income" label="Again" format="dollars" x="5"/>
    <field name="Resident" connection="Single" path="Resident" label="Resident" format="yesno" x="5"/>
    <field name="Missing" connection="Single" path="Missing" label="Missing" format="cents" x="5"/>
    <field name="Absent" connection="Nowhere" path="Income" label="Absent" x="5"/>
  </item>
</report>)");
    ASSERT_EQ(pages.size(), 1u);
    const QList<TShown> shown = Shown(pages);
    // Dollars turns 1500.75 into 1500, and the loss companion from IncomeLoss follows after a
    // space.
    ASSERT_EQ(Find(shown, "1500 L").size(), 1);
    const TShown income = Find(shown, "1500 L")[0];
    EXPECT_EQ(income.name, "Income");
    // The companion goes only where the layout names it, not to every
    // amount whose path it starts with.
    EXPECT_EQ(Find(shown, "1500").size(), 1);
    // The default left margin of 0.5 plus the field's x of 5.
    EXPECT_NEAR(income.x, 0.5 + 5, 1e-9);
    // The letter is bold, sits on the field's line and lies to its left.
    const TShown letter = Find(shown, "B").value(0);
    EXPECT_TRUE(letter.bold);
    EXPECT_NEAR(letter.y, income.y, 1e-9);
    EXPECT_LT(letter.x, income.x);
    // The code and label on the item's first line, each labelled field a line below.
    EXPECT_NEAR(Find(shown, "12").value(0).y, income.y, 1e-9);
    EXPECT_GT(Find(shown, "Resident").value(0).y, income.y);
    // Yes ticked, No empty.
    QStringList marks;
    for (const TShown &s : shown)
        if (s.name.startsWith(QLatin1String("Resident")))
            marks << s.name + "=" + s.text;
    // A yesno field becomes two boxes named with Yes and No after the field name. Only the Yes box
    // is marked because Resident is true.
    EXPECT_EQ(marks, QStringList({"ResidentYes=X", "ResidentNo="}));
    // A null value and a field whose connection resolves to nullptr both print as empty text.
    for (const TShown &s : shown)
        if (s.name == QLatin1String("Missing") || s.name == QLatin1String("Absent"))
            EXPECT_EQ(s.text, "") << s.name.toStdString();
}

// A group's lines once per row of its connection, its fields reading that
// row (fields of other connections their first); headings inside an item
// on its line.
TEST_F(LayoutFlow, GroupsRepeatTheirLinesForEveryRow)
{
    // Row one has the loss mark "L"; row two has an empty mark, so its amount prints with no
    // suffix.
    SetRows({{"First", "10", "L"}, {"Second", "20", ""}});
    const auto pages = Expand(R"(<report name="R">
  <item label=""><text text="Amount" x="5" width="1" bold="true" justify="right"/></item>
  <group connection="Rows">
    <title text="Property" keepWithNext="true"/>
    <item label="Name"><field name="Name" connection="Rows" path="Name" x="2" width="2"/></item>
    <item label="Net"><field name="Net" connection="Rows" path="Amount" format="dollars" x="5" width="1"
          loss="AmountLoss"/>
      <field name="Other" connection="Single" path="Income" format="dollars" x="6.2" width="1"/></item>
  </group>
</report>)");
    const QList<TShown> shown = Shown(pages);
    // The title inside the group repeats once for each of the two rows.
    EXPECT_EQ(Find(shown, "Property").size(), 2);
    ASSERT_EQ(Find(shown, "First").size(), 1);
    ASSERT_EQ(Find(shown, "Second").size(), 1);
    EXPECT_LT(Find(shown, "First")[0].y, Find(shown, "Second")[0].y);
    ASSERT_EQ(Find(shown, "10 L").size(), 1);
    EXPECT_EQ(Find(shown, "20").size(), 1);
    // The Single field inside the group reads Single's only row on each of the two passes.
    EXPECT_EQ(Find(shown, "1500").size(), 2);
    // The bold heading comes only from the item's text; the column names of the connection are
    // never printed.
    ASSERT_EQ(Find(shown, "Amount").size(), 1);
    EXPECT_TRUE(Find(shown, "Amount")[0].bold);
}

TEST_F(LayoutFlow, HeadingsKeptWithAnEmptyTableAreNotPrinted)
{
    // With no rows the table prints nothing, and the title and item kept with it drop out too. The
    // text after the table still prints.
    SetRows({});
    const auto pages = Expand(R"(<report name="R">
  <title text="Policy details" keepWithNext="true"/>
  <item label="Held with" keepWithNext="true"/>
  <table connection="Rows"><column path="Name" heading="Name"/></table>
  <text text="After"/>
</report>)");
    const QList<TShown> shown = Shown(pages);
    EXPECT_TRUE(Find(shown, "Policy details").isEmpty());
    EXPECT_TRUE(Find(shown, "Held with").isEmpty());
    EXPECT_EQ(Find(shown, "After").size(), 1);
}

TEST_F(LayoutFlow, TableTotalsSummedOrTakenFromTheCollection)
{
    // 100 + 2.5 = 102.5: the empty amount and "abc" are skipped by the sum.
    SetRows({{"a", "100", ""}, {"b", "", ""}, {"c", "abc", ""}, {"d", "2.5", ""}});
    const char *xml = R"(<report name="R">
  <table connection="Rows"><column path="Name" heading="Name"/>
    <column path="Amount" heading="Amount" total="%1"/></table>
</report>)";
    // total is filled in with %1, so the same table is tried with "sum" and with a collection
    // field's name.
    auto pages = Expand(QString::fromLatin1(xml).arg("sum").toLatin1());
    EXPECT_EQ(Find(Shown(pages), "102.5").size(), 1);

    // The collection's total field when it holds one, else the sum.
    collection_ = std::make_unique<TTableConnection>(
        "RowsCollection", QList<TReportColumn>{{"_T_TotalAmount", TReportDataType::dtBCD}},
        QList<QVariantList>{{5000.0}});
    // "TotalAmount" reads the collection's _T_TotalAmount, 5000, instead of adding up the rows.
    pages = Expand(QString::fromLatin1(xml).arg("TotalAmount").toLatin1());
    EXPECT_EQ(Find(Shown(pages), "5000").size(), 1);
    EXPECT_EQ(Find(Shown(pages), "102.5").size(), 0);
    collection_ = std::make_unique<TTableConnection>(
        "RowsCollection", QList<TReportColumn>{{"_T_TotalAmount", TReportDataType::dtBCD}},
        QList<QVariantList>{{QVariant()}});
    // When the collection's total is null, the rows are summed again.
    pages = Expand(QString::fromLatin1(xml).arg("TotalAmount").toLatin1());
    EXPECT_EQ(Find(Shown(pages), "102.5").size(), 1);

    // No rows: nothing at all, not even the headings.
    SetRows({});
    // No rows at all: even the column headings are missing.
    pages = Expand(QString::fromLatin1(xml).arg("sum").toLatin1());
    EXPECT_TRUE(Find(Shown(pages), "Amount").isEmpty());
}

TEST_F(LayoutFlow, RowsRunOntoNewPagesWithHeaderFooterAndHeadings)
{
    QList<QVariantList> rows;
    // 150 rows overflow one page. Odd rows carry the loss mark "L".
    for (int i = 0; i < 150; ++i)
        rows << QVariantList{QStringLiteral("Row %1").arg(i), QString::number(i), i % 2 ? "L" : ""};
    SetRows(rows);
    const auto pages = Expand(R"(<report name="R">
  <pageHeader><text text="Taxpayer"/></pageHeader>
  <pageFooter><text text="Page {page}"/></pageFooter>
  <title text="Rows"/>
  <table connection="Rows"><column path="Name" heading="Row's|name" width="2"/>
    <column path="Amount" heading="Amount" format="dollars" total="sum" loss="AmountLoss"/></table>
  <item code="9" label="After the table">
    <field name="Income" connection="Single" path="Income" label="Income" format="cents" x="5" loss="IncomeLoss"/>
  </item>
</report>)");
    ASSERT_GE(pages.size(), 2u);
    const QList<TShown> shown = Shown(pages);
    // The lowest text line must end at or above the page height less the 0.5 inch default margin.
    const double bottom = kA4Height - 0.5;
    for (int p = 0; p < int(pages.size()); ++p) {
        SCOPED_TRACE(p);
        int headers = 0, footers = 0, headings = 0;
        for (const TShown &s : shown) {
            if (s.page != p)
                continue;
            headers += s.text == QLatin1String("Taxpayer");
            // {page} becomes the page number counted from 1, and each page must show its own
            // number once.
            footers += s.text == QStringLiteral("Page %1").arg(p + 1);
            // "Row's|name" is split at the bar into two heading lines. Its first line must appear
            // once on every page, so the headings repeat after each break.
            headings += s.text == QLatin1String("Row's");
            EXPECT_LE(s.y + TextLineHeight(8), bottom + 1e-9) << s.text.toStdString();
        }
        EXPECT_EQ(headers, 1);
        EXPECT_EQ(footers, 1);
        EXPECT_EQ(headings, 1);
    }
    // The two heading lines 0.1 inch apart; every row once, in order.
    const TShown first = Find(shown, "Row's").value(0);
    EXPECT_NEAR(Find(shown, "name").value(0).y - first.y, 0.1, 1e-9);
    int last = -1, lastPage = 0;
    // Each row appears exactly once, and its page never goes back, so the rows stay in order
    // across breaks.
    for (int i = 0; i < 150; ++i) {
        const QList<TShown> row = Find(shown, QStringLiteral("Row %1").arg(i));
        ASSERT_EQ(row.size(), 1);
        EXPECT_GE(row[0].page, lastPage);
        lastPage = row[0].page;
        last = i;
    }
    EXPECT_EQ(last, 149);
    // Row 1 is odd, so its dollars amount gets the mark: "1 L".
    EXPECT_EQ(Find(shown, "1 L").size(), 1);
    // 149 * 150 / 2 = 11175, the sum total in dollars.
    EXPECT_EQ(Find(shown, "11175").size(), 1);   // 0 + 1 + … + 149
    // The item after the table keeps its label and field on one page.
    const TShown label = Find(shown, "Income").value(0);
    // Cents keeps 1500.75, and the loss companion adds " L". The field must share a page with its
    // item's label.
    EXPECT_EQ(Find(shown, "1500.75 L").value(0).page, label.page);
}

TEST_F(LayoutFlow, KeptLinesGoOverWithWhatFollowsThem)
{
    SetRows({{"a", "1", ""}});
    // Enough items that a legend line just fits at the foot of the first
    // page and what it explains does not.
    const auto layout = [](int fillers, const char *keep, const char *next) {
        QString xml = QStringLiteral("<report name=\"R\">");
        for (int i = 0; i < fillers; ++i)
            xml += QStringLiteral("<item label=\"Filler %1\"/>").arg(i);
        xml += QStringLiteral("<text text=\"Legend\"%1/>%2</report>").arg(QLatin1String(keep), QLatin1String(next));
        return xml.toLatin1();
    };
    const char *item = "<item label=\"Explained\"/>";
    const char *table = "<title text=\"Band\" keepWithNext=\"true\"/><table connection=\"Rows\">"
                        "<column path=\"Name\" heading=\"Explained\"/></table>";
    int fillers = 0;
    // Finds the smallest count of fillers for which a plain Legend still ends page 0 while
    // "Explained" starts page 1.
    for (int n = 1; n < 200 && !fillers; ++n) {
        const QList<TShown> shown = Shown(Expand(layout(n, "", item)));
        if (Find(shown, "Legend").value(0).page == 0 && Find(shown, "Explained").value(0).page == 1)
            fillers = n;
    }
    ASSERT_GT(fillers, 0);
    for (const char *next : {item, table}) {
        SCOPED_TRACE(next);
        // With keepWithNext the legend moves to page 1 with what follows it. For the table, the
        // "Band" title is also kept, so all of them go over together.
        const QList<TShown> shown = Shown(Expand(layout(fillers, " keepWithNext=\"true\"", next)));
        EXPECT_EQ(Find(shown, "Legend").value(0).page, 1);
        EXPECT_EQ(Find(shown, "Explained").value(0).page, 1);
        EXPECT_LT(Find(shown, "Legend").value(0).y, Find(shown, "Explained").value(0).y);
        // The fillers still print once each; only the kept lines moved.
        EXPECT_EQ(Find(shown, "Filler 0").size(), 1);
    }
    // Kept lines with nothing after them still print, in order.
    const QList<TShown> shown = Shown(Expand(R"(<report name="R"><text text="One" keepWithNext="true"/>
  <title text="Two" keepWithNext="true"/></report>)"));
    ASSERT_EQ(Find(shown, "Two").size(), 1);
    EXPECT_LT(Find(shown, "One").value(0).y, Find(shown, "Two").value(0).y);
}

TEST_F(LayoutFlow, PageBreaksDeviceMarginsPositionsAndFrames)
{
    const char *xml = R"(<report name="R" margin="0.5">
  <text text="One"/>
  <pageBreak/>
  <pageBreak/>
  <text text="Two"/>
  <text text="Placed" x="2" y="3"/>
  <item label="Amount"><field name="Income" connection="Single" path="Income" format="cents" x="5" width="1.5"/></item>
</report>)";
    auto pages = Expand(xml);
    // The second of two breaks in a row falls on an empty page, so only two pages are made.
    ASSERT_EQ(pages.size(), 2u);   // a break on an empty page adds none
    // The first page links to the one that follows it.
    EXPECT_EQ(pages[0]->gotoPage, pages[1].get());
    QList<TShown> shown = Shown(pages);
    EXPECT_NEAR(Find(shown, "One").value(0).x, 0.5, 1e-9);
    // Fixed positions are measured from the margin: 2 + 0.5 and 3 + 0.5.
    EXPECT_NEAR(Find(shown, "Placed").value(0).x, 2.5, 1e-9);
    EXPECT_NEAR(Find(shown, "Placed").value(0).y, 3.5, 1e-9);

    // A device's wider margins win.
    pages = Expand(xml, {0.8, 0.7, 0.2, 0.2});
    shown = Shown(pages);
    EXPECT_NEAR(Find(shown, "One").value(0).x, 0.8, 1e-9);
    EXPECT_NEAR(Find(shown, "One").value(0).y, 0.7, 1e-9);

    // Framing: a right-justified amount narrows by 0.03 and gets a frame.
    FrameDataTexts(*pages[1]);
    const TReportComponent *section = pages[1]->Child(pages[1]->ChildCount() - 1);
    bool framed = false;
    for (int i = 0; i < section->ChildCount(); ++i) {
        const TReportComponent *c = section->Child(i);
        if (c->name == QLatin1String("prefixIncome"))
            EXPECT_NEAR(c->width, 1.47, 1e-9);
        framed = framed || (c->Kind() == TComponentKind::Rectangle && std::abs(c->width - 1.5) < 1e-9);
    }
    EXPECT_TRUE(framed);
}

TEST(ReportLayout, LintFindsEachFault)
{
    const struct {
        const char *xml, *fault;
    } cases[] = {
        {R"(<report name="R" leftMargin="0.4"/>)", "left margin 0.4 below 0.5 inch"},
        {R"(<report name="R"><text text="a" size="6"/></report>)", "font size 6 outside 7 to 16 points"},
        {R"(<report name="R"><title text="a" size="20"/></report>)", "font size 20 outside"},
        {R"(<report name="R"><item><field name="A" connection="c" path="p" x="1"/></item>
            <item><field name="a" connection="c" path="q" x="1"/></item></report>)",
         "a second data text named 'a'"},
        {R"(<report name="R"><item><field name="A" connection="c" path="p" x="6.5" width="1"/></item></report>)",
         "outside the printable width"},
        {R"(<report name="R"><item><field name="A" connection="c" path="p"/></item></report>)", "needs 'x'"},
        {R"(<report name="R"><item><field name="A" connection="c" path="p" x="2" width="2"/>
            <field name="B" connection="c" path="q" letter="B" x="4.1"/></item></report>)",
         "'B' overlaps another data text of its line"},
        {R"(<report name="R"><item><field name="A" connection="c" path="p" x="0.3"/></item></report>)",
         "'A' overlaps the item's code"},
        {R"(<report name="R"><table connection="c"><column path="a" width="4"/><column path="b" width="4"/></table></report>)",
         "outside the printable width"},
        {R"(<report name="R"><text text="a" y="11"/></report>)", "outside the printable height"},
        {R"(<report name="R"><item label="Capital proceeds received for the asset">
            <field name="A" connection="c" path="p" x="1.2"/></item></report>)",
         "label 'Capital proceeds received for the asset' runs into its field"},
        {R"(<report name="R"><item><field name="A" connection="c" path="p" x="1.2" label="Less cost base of the asset"/></item></report>)",
         "label 'Less cost base of the asset' runs into its field"},
        {R"(<report name="R"><table connection="c"><column path="a" heading="Capital proceeds" width="0.6"/></table></report>)",
         "heading 'Capital proceeds' runs into the next column"},
        {R"(<report name="R" orientation="landscape"><line x="1" width="9.7"/></report>)", "outside the printable width"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.xml);
        const QStringList faults = LintReportLayout(Parse(c.xml));
        ASSERT_EQ(faults.size(), 1) << faults.join("\n").toStdString();
        EXPECT_TRUE(faults[0].contains(QLatin1String(c.fault))) << faults[0].toStdString();
        EXPECT_TRUE(faults[0].startsWith("test.xml:"));
    }
    // A landscape page is wider: the same line fits.
    EXPECT_TRUE(LintReportLayout(Parse(R"(<report name="R" orientation="landscape"><line x="1" width="9.6"/></report>)"))
                    .isEmpty());
}

TEST(ReportLayout, BindingsCheckedAgainstTheConnections)
{
    // The table's total "Total" is read from the "KnownCollection" connection, and Skipped appears
    // only in an omit.
    const TReportLayout layout = Parse(R"(<report name="R">
  <item><field name="A" connection="Known" path="Amount" x="5"/></item>
  <item><field name="B" connection="Unknown" path="Amount" x="5"/></item>
  <table connection="Known"><column path="Amount" total="Total"/><column path="Nothing"/></table>
  <omit connection="Known" path="Skipped" reason="r"/>
</report>)");
    const TColumnLookup lookup = [](const QString &name) -> std::optional<QList<TReportColumn>> {
        if (name == QLatin1String("Known"))
            return QList<TReportColumn>{{"_A_Amount"}, {"__Skipped"}};
        if (name == QLatin1String("KnownCollection"))
            return QList<TReportColumn>{{"_T_Total"}};
        return std::nullopt;
    };
    // Only the unknown connection and the missing column are faults. The collection's Total and
    // the omitted Skipped both resolve.
    EXPECT_EQ(LintLayoutBindings(layout, lookup),
              QStringList({"test.xml:3: no connection 'Unknown'", "test.xml:4: connection 'Known' has no column 'Nothing'"}));
    // Six bindings: the two fields, the three table paths (Amount, Total and Nothing) and the
    // omitted path. Passing false leaves one fewer.
    EXPECT_EQ(LayoutBindings(layout).size(), 6);
    EXPECT_EQ(LayoutBindings(layout, false).size(), 5);
    // The total read from the collection shows that field.
    EXPECT_TRUE(LayoutBindings(layout, false).contains(qMakePair(QStringLiteral("KnownCollection"), QStringLiteral("Total"))));
}

TEST(ReportLayout, AProjectFileNamesAFolderOfLayouts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Mine"));
    const auto write = [&](const QString &name, const QByteArray &text) {
        QFile f(dir.filePath("Mine/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("B.xml", R"(<report name="Second" orientation="landscape"><text text="b"/></report>)");
    write("A.xml", R"(<report name="First"/>)");
    write("Broken.xml", "<report name=\"Broken\">\n<nothing/></report>");
    write("notes.txt", "not a layout");
    // "Mine.rav" names the folder "Mine" beside it. Every .xml file in it is listed in name order,
    // the broken one included, and notes.txt is left out.
    EXPECT_EQ(ProjectLayoutFiles(dir.filePath("Mine.rav")),
              QStringList({dir.filePath("Mine/A.xml"), dir.filePath("Mine/B.xml"), dir.filePath("Mine/Broken.xml")}));

    TReportProject project;
    project.AddReport("Code")->AddPage();
    project.projectFile = dir.filePath("Mine.rav");
    // A broken file makes Open report failure, but the other layouts are still loaded. A report
    // built in code beforehand, like "Code", is kept.
    EXPECT_FALSE(project.Open());
    ASSERT_EQ(project.LoadErrors().size(), 1);
    EXPECT_EQ(project.LoadErrors()[0], dir.filePath("Mine/Broken.xml") + ":2: unknown element <nothing>");
    // Report names are matched without regard to case.
    ASSERT_TRUE(project.HasReport("first"));
    EXPECT_TRUE(project.HasReport("Code"));
    EXPECT_EQ(project.FindReport("First")->layout, nullptr);   // empty: filled in code
    EXPECT_EQ(project.FindReport("First")->PageCount(), 1);
    EXPECT_EQ(project.FindReport("SECOND")->Page(0)->orientation, TOrientation::Landscape);
    TReportOutput output(project);
    ASSERT_TRUE(output.RunReport("Second"));
    ASSERT_EQ(output.Pages().size(), 1);
    EXPECT_EQ(output.Pages()[0].orientation, TOrientation::Landscape);

    // Another file: the first file's reports go; the built-in project
    // holds the drawn sections.
    project.projectFile = "/nowhere/PrintScreen.rav";
    EXPECT_TRUE(project.Open());
    EXPECT_FALSE(project.HasReport("First"));
    EXPECT_TRUE(project.HasReport("Code"));
    EXPECT_TRUE(project.HasReport("Worksheets"));
    EXPECT_TRUE(project.HasReport("AdditionalInformationSchedules"));
}

}  // namespace
}  // namespace dulo
