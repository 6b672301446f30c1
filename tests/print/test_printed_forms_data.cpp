// The printed-forms data module: its data connections over the XML
// document, the report file choice and the report system's run.
#include "print/PrintedFormsData.h"

#include "print/XMLSerializer.h"

#include "store/DuloFields.h"
#include "tests/print/PrintFixtures.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace dulo {
namespace {

using test::StoreTest;

// A document of the shape the serializer writes.
const char kDocument[] = R"(<DuloDataStore><TDuloData>
 <Salary type="TSalaryCollection" Collection="True">
  <Total type="TDuloExtendedField" IsNull="false" OXRTag="T1">300</Total>
  <MetaData type="TSalary"><Payer type="TDuloStringField" IsNull="false" OXRTag="P"/>
   <Gross type="TDuloExtendedField" IsNull="false" OXRTag="G"/></MetaData>
  <Record type="TSalary"><Payer type="TDuloStringField" IsNull="false" OXRTag="P">One</Payer>
   <Gross type="TDuloExtendedField" IsNull="false" OXRTag="G">100</Gross></Record>
  <Record type="TSalary"><Payer type="TDuloStringField" IsNull="false" OXRTag="P">Two</Payer>
   <Gross type="TDuloExtendedField" IsNull="false" OXRTag="G">120.123456</Gross></Record>
  <Record type="TSalary"><Payer type="TDuloStringField" IsNull="false" OXRTag="P">Three</Payer>
   <Gross type="TDuloExtendedField" IsNull="true" OXRTag="G">0</Gross></Record>
 </Salary>
 <DINB type="TDINBCollection" Collection="true">
  <Count type="TDuloIntegerField" IsNull="false" OXRTag="">0</Count>
  <MetaData type="TDINB"><Name type="TDuloStringField" IsNull="false" OXRTag="N"/></MetaData>
 </DINB>
 <PersonalDetails type="TPersonalDetails">
  <Male type="TDuloBooleanField" IsNull="false" OXRTag="M"/>
  <Changed type="TDuloBooleanField" IsNull="false" OXRTag="">False</Changed>
  <Lodge type="TDuloBooleanField" IsNull="true" OXRTag="">False</Lodge>
  <Blank type="TDuloStringField" IsNull="false" OXRTag="">   </Blank>
  <Letter type="TDuloStringField" IsNull="false" OXRTag=""> a </Letter>
  <Born type="TDuloDateTimeField" IsNull="false" OXRTag="B">39629</Born>
 </PersonalDetails>
 <FTBClaim type="TFTBClaim">
  <SpouseNumber1 type="TFTBSpouse"><PostalAddress type="TAddress">
   <Street1 type="TDuloStringField" IsNull="false" OXRTag="S1">1 Main St</Street1>
   <Street2 type="TDuloStringField" IsNull="false" OXRTag="S2"/></PostalAddress>
   <Name type="TDuloStringField" IsNull="false" OXRTag="">Jo</Name></SpouseNumber1>
 </FTBClaim>
</TDuloData></DuloDataStore>)";

// What one opened connection yields: its row count, each column's name and type, and every row's
// values.
struct TOpened {
    int rows = 0;
    QStringList columns;
    QList<TReportDataType> types;
    QList<QVariantList> values;
};

// Opens a connection for a section of the document; Open returns the row count. It then collects
// the columns and reads rows 0 to rows - 1.
TOpened OpenConnection(const QDomDocument &doc, const QString &name)
{
    auto connection = NewDocumentConnection(name, doc);
    TOpened opened;
    opened.rows = connection->Open();
    for (const TReportColumn &c : connection->Columns()) {
        opened.columns << c.name;
        opened.types << c.type;
    }
    for (int r = 0; r < opened.rows; ++r)
        opened.values << connection->Row(r);
    return opened;
}

// Runs each section of kDocument through a connection. Columns are named "_tag_path", with an
// empty tag giving "__", and nested elements are joined by "_".
TEST(PrintedFormsConnections, RowsColumnsAndValuesOverTheDocument)
{
    QDomDocument doc;
    ASSERT_TRUE(bool(doc.setContent(QByteArray(kDocument))));
    using T = TReportDataType;
    struct Case {
        const char *name;
        int rows;
        QStringList columns;
        QList<TReportDataType> types;
        QList<QVariantList> values;
    };
    const QVariant null;
    // The expected values follow the document. 120.123456 reads as 120.1235, and IsNull="true"
    // gives null whatever the text. Blank text is null, " a " keeps its spaces, and an empty
    // element is null. Both "SalaryCOLLECTION" and "DINBCollection" select a collection's own
    // fields.
    const Case cases[] = {
        // One row a record, columns from MetaData.
        {"Salary", 3, {"_P_Payer", "_G_Gross"}, {T::dtString, T::dtBCD},
         {{"One", 100.0}, {"Two", 120.1235}, {"Three", null}}},
        // The collection's own fields, records and MetaData skipped.
        {"SalaryCOLLECTION", 1, {"_T1_Total"}, {T::dtBCD}, {{300.0}}},
        {"DINB", 0, {"_N_Name"}, {T::dtString}, {}},
        {"DINBCollection", 1, {"__Count"}, {T::dtBCD}, {{0.0}}},
        {"PersonalDetails", 1,
         {"_M_Male", "__Changed", "__Lodge", "__Blank", "__Letter", "_B_Born"},
         {T::dtBoolean, T::dtBoolean, T::dtBoolean, T::dtString, T::dtString, T::dtDateTime},
         {{true, false, null, null, " a ", 39629.0}}},
        {"FTBClaim", 1,
         {"_S1_SpouseNumber1_PostalAddress_Street1", "_S2_SpouseNumber1_PostalAddress_Street2", "__SpouseNumber1_Name"},
         {T::dtString, T::dtString, T::dtString},
         {{"1 Main St", null, "Jo"}}},
        // No such section: no row and no column.
        {"NonSuperAnnuity", 0, {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TOpened opened = OpenConnection(doc, QString::fromLatin1(c.name));
        EXPECT_EQ(opened.rows, c.rows);
        EXPECT_EQ(opened.columns, c.columns);
        EXPECT_EQ(opened.types, c.types);
        ASSERT_EQ(opened.values.size(), c.values.size());
        for (int r = 0; r < c.values.size(); ++r)
            for (int v = 0; v < c.values[r].size(); ++v) {
                SCOPED_TRACE(v);
                // Nullness is compared first, and values only when the expected one is not null.
                // For example, Three's Gross must be null though its text is 0.
                EXPECT_EQ(opened.values[r].value(v).isNull(), c.values[r][v].isNull());
                if (!c.values[r][v].isNull()) {
                    EXPECT_EQ(opened.values[r].value(v), c.values[r][v]);
                }
            }
    }
    // A date-time value is a day number.
    EXPECT_EQ(DataValueText(39629.0, TReportDataType::dtDateTime), "30/06/2008");
    // Layouts bind by path whatever the tag; a shorter path is not a suffix match.
    const QList<TReportColumn> columns = NewDocumentConnection("FTBClaim", doc)->Columns();
    // FindColumnByPath compares the part after the tag. "Name" finds nothing even though
    // "__SpouseNumber1_Name" ends with it.
    EXPECT_EQ(FindColumnByPath(columns, "SpouseNumber1_Name"), 2);
    EXPECT_EQ(FindColumnByPath(columns, "SpouseNumber1_PostalAddress_Street2"), 1);
    EXPECT_EQ(FindColumnByPath(columns, "Name"), -1);
}

TEST_F(StoreTest, ConnectionsReadTheBuiltReturn)
{
    test::LoadReturnFixture(QStringLiteral("salary_earner.return"));
    TPrintedFormsData data;
    // The module is expected to offer 174 connection names.
    EXPECT_EQ(PrintedFormsConnectionNames().size(), 174);
    data.BuildReturnData();
    data.BuildXMLDocument();
    EXPECT_EQ(data.XMLDocument().documentElement().tagName(), "DuloDataStore");
    TReportDataConnection *salary = data.Connection(QStringLiteral("Salary"));
    ASSERT_NE(salary, nullptr);
    const int rows = salary->Open();
    EXPECT_GT(rows, 0);
    const QList<TReportColumn> columns = salary->Columns();
    EXPECT_FALSE(columns.isEmpty());
    EXPECT_EQ(salary->Row(0).size(), columns.size());
    // Layouts find a column by its path after the tag, which holds no "_".
    const QDomNodeList leaves = data.XMLDocument().elementsByTagName(QStringLiteral("*"));
    // Column names are "_tag_path", so a tag holding "_" would make the path after it ambiguous.
    // No OXRTag in the built document may contain one.
    for (int i = 0; i < leaves.size(); ++i)
        ASSERT_FALSE(leaves.item(i).toElement().attribute(QStringLiteral("OXRTag")).contains(QLatin1Char('_')));
    EXPECT_EQ(data.Connection(QStringLiteral("BusinessP9")) != nullptr, true);
    EXPECT_EQ(data.Connection(QStringLiteral("NoSuchSection")), nullptr);

    // The report file, in the program's folder: 0 and 1 choose, any other
    // kind keeps the choice.
    const QString folder = QCoreApplication::applicationDirPath() + "/";
    // Kinds 0 and 1 set projectFile to a file in the program's folder. Kind 2 keeps the earlier
    // choice, and ReportFile returns the bare file name.
    data.SelectReportFile(1);
    EXPECT_EQ(data.Project().projectFile, folder + "PrintScreen_InformationOnly.rav");
    data.SelectReportFile(2);
    EXPECT_EQ(data.ReportFile(), "PrintScreen_InformationOnly.rav");
    data.SelectReportFile(0);
    EXPECT_EQ(data.Project().projectFile, folder + "PrintScreen.rav");
    EXPECT_NO_THROW(data.RequireLayouts());
}

// What every connection of the module reads: rows, columns and values.
QString PfdReadOut(TReportDataConnection &connection)
{
    // Writes everything a connection reads into one string, so two connections can be compared in
    // a single assertion.
    QString out;
    const int rows = connection.Open();
    out += QStringLiteral("rows %1\n").arg(rows);
    for (const TReportColumn &c : connection.Columns())
        out += QStringLiteral("column %1 %2 %3\n").arg(c.name).arg(int(c.type)).arg(c.fullName);
    // Rows -1 and rows, one past each end, are also read, so out-of-range reads must match too.
    // Each value carries its type name, so a type difference shows up in the text.
    for (int r = -1; r <= rows; ++r) {   // and past either end
        const QVariantList values = connection.Row(r);
        out += QStringLiteral("row %1:").arg(r);
        for (const QVariant &v : values)
            out += QLatin1Char(' ') + (v.isNull() ? QStringLiteral("<null>")
                                                  : QStringLiteral("%1=%2").arg(v.typeName(), v.toString()));
        out += QLatin1Char('\n');
    }
    return out;
}

// The module reads the return as it reads the writer's XML document of the
// same objects, and that document is the one it hands out.
TEST_F(StoreTest, ConnectionsReadWhatTheWrittenDocumentHolds)
{
    // Each fixture is loaded with its downloads and built with return, prefill and CGT data before
    // the document is written.
    for (const char *fixture : {"salary_earner.return", "business.return", "family.return"}) {
        SCOPED_TRACE(fixture);
        test::LoadReturnFixture(QLatin1String(fixture));
        test::StoreFixtureDownloads();
        TPrintedFormsData data;
        data.BuildReturnData();
        data.BuildPrefillData({"TBankInterestPrefill", "TManagedFundsPrefill", "TComplianceProfilingPrefill"});
        data.BuildCGTData();
        data.BuildXMLDocument();

        TXMLSerializer writer;
        // An independent serializer writes the same return object. Its text must equal that of the
        // document the module hands out.
        writer.SerializeObject(&data.ReturnObject(), false);
        TXMLSerializer handedOut;
        handedOut.GetXMLDocument() = data.XMLDocument();
        EXPECT_EQ(handedOut.XMLText(), writer.XMLText());

        int withRows = 0;
        for (const QString &name : PrintedFormsConnectionNames()) {
            SCOPED_TRACE(name.toStdString());
            TReportDataConnection *connection = data.Connection(name);
            ASSERT_NE(connection, nullptr);
            // A connection over the writer's own document must read exactly what the module's
            // connection reads, section by section.
            const auto fromXml = NewDocumentConnection(name, writer.GetXMLDocument());
            const QString read = PfdReadOut(*connection);
            ASSERT_EQ(read, PfdReadOut(*fromXml));
            withRows += connection->Open() > 0;
        }
        // More than 100 of the sections must have rows across each fixture, so the equality above
        // is not only between empty reads.
        EXPECT_GT(withRows, 100);
    }
}

// The connections read the return as the last BuildXMLDocument wrote it.
TEST_F(StoreTest, ConnectionsReadTheReturnAsLastWritten)
{
    SetFieldStr(7, QStringLiteral("Citizen"));
    TPrintedFormsData data;
    data.BuildReturnData();
    data.BuildXMLDocument();
    TReportDataConnection *details = data.Connection(QStringLiteral("PersonalDetails"));
    const int column = FindColumnByPath(details->Columns(), QStringLiteral("FamilyName"));
    ASSERT_GE(column, 0);
    const QDomDocument before = data.XMLDocument();
    SetFieldStr(7, QStringLiteral("Changed"));
    // BuildReturnData alone must not change what the connection reads; only the following
    // BuildXMLDocument does.
    data.BuildReturnData();
    EXPECT_EQ(details->Row(0).value(column).toString(), "Citizen");
    data.BuildXMLDocument();
    EXPECT_EQ(details->Row(0).value(column).toString(), "Changed");
    EXPECT_EQ(FindColumnByPath(details->Columns(), QStringLiteral("FamilyName")), column);
    // A copy of the document taken before keeps what it held.
    EXPECT_TRUE(before.toString().contains(QStringLiteral(">Citizen<")));
    EXPECT_TRUE(data.XMLDocument().toString().contains(QStringLiteral(">Changed<")));
}

// A layout that does not read is named, not dropped without a word.
TEST(PrintedFormsData, ALayoutThatDoesNotReadIsNamed)
{
    // The layouts sit in a folder Broken beside the project file Broken.rav. Bad.xml leaves its
    // text element unclosed, so it is not well-formed.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Broken")));
    QFile good(dir.filePath(QStringLiteral("Broken/Good.xml")));
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write(R"(<report name="Good"><text text="Fine"/></report>)");
    good.close();
    QFile bad(dir.filePath(QStringLiteral("Broken/Bad.xml")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(R"(<report name="Bad"><text text="Unclosed"></report>)");
    bad.close();
    TPrintedFormsData data;
    data.Project().projectFile = dir.filePath(QStringLiteral("Broken.rav"));
    EXPECT_FALSE(data.Project().Open());
    // RequireLayouts must throw a runtime_error whose message names the unreadable Bad.xml but not
    // the readable Good.xml.
    try {
        data.RequireLayouts();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        const QString text = QString::fromUtf8(e.what());
        EXPECT_TRUE(text.startsWith(QStringLiteral("The print layouts could not be read:"))) << e.what();
        EXPECT_TRUE(text.contains(QStringLiteral("Bad.xml"))) << e.what();
        EXPECT_FALSE(text.contains(QStringLiteral("Good.xml"))) << e.what();
    }
}

// A report built in the test is run through Execute and the print event. Its two pages reach the
// page-stream previewer, and progress reaches the status hook.
TEST_F(StoreTest, ReportSystemRunsThePrintEventAndPreviewsItsPages)
{
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldChecked(30);
    TPrintedFormsData data;
    data.BuildReturnData();
    data.BuildXMLDocument();
    // A report of our own bound to a connection by name and column path.
    TReport *report = data.Project().AddReport(QStringLiteral("Sample"));
    TReportComponent *text = report->AddPage()->Add(TComponentKind::DataText);
    text->connection = QStringLiteral("PersonalDetails");
    text->path = QStringLiteral("FamilyName");
    report->AddPage(TOrientation::Landscape)->Add(TComponentKind::Text)->text = QStringLiteral("Wide");

    QList<TReportPage> plain;
    TPageStream stream;
    // The previewers are replaced by lambdas that capture the pages, and the returned previous
    // ones are restored after the run.
    const TReportPreviewer previous = SetReportPreviewer([&](const QList<TReportPage> &pages) { plain = pages; });
    const TPageStreamPreviewer previousStream = SetPageStreamPreviewer([&](const TPageStream &pages) { stream = pages; });
    // With OnPrint unset, Execute runs no report, so neither previewer receives pages.
    data.Execute();   // no print event: nothing to preview
    EXPECT_TRUE(plain.isEmpty());
    EXPECT_TRUE(stream.isEmpty());
    data.OnPrint = [&data] {
        // "sample" is expected to find the report added as "Sample", and an unknown name returns
        // false.
        ASSERT_TRUE(data.ReportOutput()->RunReport(QStringLiteral("sample")));
        EXPECT_FALSE(data.ReportOutput()->RunReport(QStringLiteral("Missing")));
    };
    QStringList statuses;
    const TReportStatusHook previousStatus = SetReportStatusHook([&](const QString &s) { statuses << s; });
    data.Execute();
    SetReportStatusHook(previousStatus);
    SetReportPreviewer(previous);
    SetPageStreamPreviewer(previousStream);
    // One status per generated page is expected, followed by an empty status at the end.
    EXPECT_EQ(statuses, QStringList({"Generating page 1", "Generating page 2", ""}));
    EXPECT_TRUE(plain.isEmpty());
    ASSERT_EQ(stream.size(), 2);
    ASSERT_EQ(stream[0].items.size(), 1);
    // The DataText bound to PersonalDetails and FamilyName shows the value entered as field 7.
    EXPECT_EQ(stream[0].items[0].text, "Citizen");
    EXPECT_EQ(stream[1].orientation, TOrientation::Landscape);
}

}  // namespace
}  // namespace dulo
