// The XML form of the return object tree.
#include "print/XMLSerializer.h"

#include "print/DuloConvert.h"
#include "store/DuloFields.h"
#include "tests/support/TestSupport.h"

#include <QDate>

namespace dulo {
namespace {

using test::StoreTest;

// Returns the first direct child element with that tag, or a null element when there is none; the
// tests check this with isNull().
QDomElement Child(const QDomElement &e, const char *name)
{
    return e.firstChildElement(QString::fromLatin1(name));
}

// Collects the element's attribute names in the attribute map's order, so a test can count exactly
// which attributes were written.
QStringList AttributeNames(const QDomElement &e)
{
    QStringList names;
    const QDomNamedNodeMap attrs = e.attributes();
    for (int i = 0; i < attrs.count(); ++i)
        names << attrs.item(i).nodeName();
    return names;
}

// Builds a root with two sections, sets or clears some of their fields and leaves the rest
// untouched, then checks the text and attributes each field element gets.
TEST_F(StoreTest, LeavesWriteTheirValueUnlessItIsTheNoDefaultMarker)
{
    TDuloData root;
    auto pd = TDuloConvert::NewObject("TPersonalDetails");
    FieldAt<TDuloBooleanField>(*pd, u"GenderMale")->SetValue(true);
    // A cleared boolean is expected to write "False" as its text and IsNull="true".
    FieldAt<TDuloBooleanField>(*pd, u"ChangedName")->Clear();
    FieldAt<TDuloBooleanField>(*pd, u"NeedToLodge")->SetValue(false);
    FieldAt<TDuloStringField>(*pd, u"FamilyName")->Clear();
    auto *birth = FieldAt<TDuloDateTimeField>(*pd, u"BirthDate");
    birth->SetValue(DuloDateTimeFromDate(QDate(2008, 6, 30)));
    // The tag given here appears as the OXRTag attribute of this field's element.
    birth->SetOXRTag(QStringLiteral("ABC"));
    TDuloConvert::Store(root, "PersonalDetails", std::move(pd));
    auto tax = TDuloConvert::NewObject("TTaxOffsets");
    FieldAt<TDuloExtendedField>(*tax, u"PrivateHealthInsurance")->SetValue(1234.5);
    // The case table expects this small value written exactly as "0.0011".
    FieldAt<TDuloExtendedField>(*tax, u"TotalTaxOffsets")->SetValue(0.0011);
    // A cleared extended field is expected to write "0" with IsNull="true".
    FieldAt<TDuloExtendedField>(*tax, u"ChildHousekeepersNetIncome")->Clear();
    TDuloConvert::Store(root, "TaxOffsets", std::move(tax));

    TXMLSerializer serializer;
    // The false flag keeps any earlier content. The returned element is the root's own element,
    // which sits inside a DuloDataStore element.
    const QDomElement data = serializer.SerializeObject(&root, false);
    ASSERT_EQ(data.tagName(), "TDuloData");
    EXPECT_EQ(data.parentNode().toElement().tagName(), "DuloDataStore");
    const QDomElement p = Child(data, "PersonalDetails");
    // Each case holds a leaf, its expected text, and whether its first child is a text node. A set
    // true boolean has no text node, so its element is written self-closed.
    struct Case {
        QDomElement leaf;
        const char *text;
        bool hasText;
    };
    const QDomElement t = Child(data, "TaxOffsets");
    // AreaCode and DateDownloaded are never touched by the test, yet they still appear with a text
    // node.
    const Case cases[] = {
        {Child(p, "GenderMale"), "", false},   // true: no text at all
        {Child(p, "ChangedName"), "False", true},
        {Child(p, "NeedToLodge"), "False", true},
        {Child(p, "FamilyName"), "", true},   // a cleared text still writes its (empty) text
        {Child(p, "BirthDate"), "39629", true},
        {Child(p, "AreaCode"), "", true},
        {Child(t, "PrivateHealthInsurance"), "1234.5", true},
        {Child(t, "TotalTaxOffsets"), "0.0011", true},
        {Child(t, "ChildHousekeepersNetIncome"), "0", true},
        {Child(Child(data, "CarryForwardCapitalLosses"), "DateDownloaded"), "0", true},   // never set
    };
    // ASSERT_FALSE returns from the whole test body, so a missing leaf stops the later cases too.
    // SCOPED_TRACE names the leaf in any failure message.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.leaf.tagName().toStdString());
        ASSERT_FALSE(c.leaf.isNull());
        EXPECT_EQ(c.leaf.text(), c.text);
        EXPECT_EQ(c.leaf.firstChild().isText(), c.hasText);
    }
    const QDomElement birthLeaf = Child(p, "BirthDate");
    // Checks the serialized text for the exact attribute order type, IsNull, OXRTag. A set date is
    // written as 39629 for 30 June 2008.
    EXPECT_TRUE(serializer.XMLText().contains(
        "<GenderMale type=\"TDuloBooleanField\" IsNull=\"false\" OXRTag=\"\"/>"));
    EXPECT_TRUE(serializer.XMLText().contains(
        "<BirthDate type=\"TDuloDateTimeField\" IsNull=\"false\" OXRTag=\"ABC\">39629</BirthDate>"));
    EXPECT_EQ(birthLeaf.attribute("type"), "TDuloDateTimeField");
    EXPECT_EQ(birthLeaf.attribute("OXRTag"), "ABC");
    // Cleared fields carry IsNull="true", while the set fields checked in the raw text above carry
    // "false".
    EXPECT_EQ(Child(p, "ChangedName").attribute("IsNull"), "true");
    EXPECT_EQ(Child(t, "ChildHousekeepersNetIncome").attribute("IsNull"), "true");
    // Document order: the root's properties in declaration order.
    EXPECT_EQ(data.firstChildElement().tagName(), root.ClassType().properties.front().name);
    // A sub-section is a nested element.
    EXPECT_FALSE(Child(Child(Child(data, "PostalAddress"), "AddressDetails"), "Suburb").isNull());
    // The tag map publishes nothing: an empty element.
    EXPECT_FALSE(Child(data, "FieldNumbersToOxrTagsMap").hasChildNodes());
}

// Fills list field 404 with 22 entries of "1" before ConvertSalary builds the Salary collection.
// The Record count expected below comes from that conversion.
TEST_F(StoreTest, CollectionsCarryMetaDataAndOneRecordPerRow)
{
    TDuloData root;
    SetFieldLst(404, QStringList(22, QStringLiteral("1")));
    TDuloConvert::Store(root, "Salary", TDuloConvert::ConvertSalary(root));
    TXMLSerializer serializer;
    const QDomElement data = serializer.SerializeObject(&root, false);
    // An untouched collection still writes exactly its two attributes, its child sections and a
    // MetaData element, but no Record.
    const QDomElement medicare = Child(data, "Medicare");   // empty collection
    EXPECT_EQ(AttributeNames(medicare).size(), 2);
    EXPECT_TRUE(serializer.XMLText().contains("<Medicare Collection=\"True\" Tag=\"0\">"));
    EXPECT_EQ(medicare.attribute("Collection"), "True");
    EXPECT_EQ(medicare.attribute("Tag"), "0");
    EXPECT_FALSE(Child(medicare, "MedicareLevySurcharge").isNull());
    EXPECT_FALSE(Child(medicare, "MetaData").isNull());
    EXPECT_TRUE(Child(medicare, "Record").isNull());
    const QDomElement salary = Child(data, "Salary");
    int records = 0;
    // Counts only Record siblings. The first element after MetaData must already be a Record.
    for (QDomElement r = Child(salary, "Record"); !r.isNull(); r = r.nextSiblingElement("Record"))
        ++records;
    EXPECT_EQ(records, 6);   // two rows and four null rows
    EXPECT_EQ(Child(salary, "MetaData").nextSiblingElement().tagName(), "Record");
    // With the clear flag the earlier content goes first.
    serializer.SerializeObject(&root, true);
    EXPECT_EQ(serializer.GetXMLDocument().documentElement().elementsByTagName("TDuloData").count(), 1);
    // The declaration carries the default encoding.
    EXPECT_TRUE(serializer.XMLText().startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
}

// Swaps the ZoneOffsetMinutes hook per case and puts the saved hook back afterwards. For example,
// 570 minutes is 9 h 30 min, giving "+09:30", and -300 gives "-05:00". Offset 0 gives "Z", and
// with useZone false the offset is ignored, so 600 still gives "Z". The 6 ms prints as ".006".
TEST(XMLSerializer, XSDateTimeCarriesTheZoneOffset)
{
    const auto saved = TXMLSerializer::ZoneOffsetMinutes;
    const QDateTime t(QDate(2008, 6, 30), QTime(13, 4, 5, 6));
    struct Case {
        int offset;
        bool useZone;
        const char *text;
    };
    for (const Case c : {Case{0, true, "2008-06-30T13:04:05.006Z"}, Case{570, true, "2008-06-30T13:04:05.006+09:30"},
                         Case{-300, true, "2008-06-30T13:04:05.006-05:00"},
                         Case{600, false, "2008-06-30T13:04:05.006Z"}}) {
        TXMLSerializer::ZoneOffsetMinutes = [&] { return c.offset; };
        EXPECT_EQ(TXMLSerializer::ToXSDateTime(c.useZone, t), c.text) << c.offset;
    }
    TXMLSerializer::ZoneOffsetMinutes = saved;
}

TEST(XMLSerializer, SettingsAndVariantNames)
{
    TXMLSerializer s;
    EXPECT_EQ(s.XMLSettings().Encoding(), "ISO-8859-1");
    // A whitespace-only encoding is ignored, and the default stays.
    s.XMLSettings().SetEncoding(QStringLiteral("  "));
    EXPECT_EQ(s.XMLSettings().Encoding(), "ISO-8859-1");
    EXPECT_EQ(s.XMLSettings().Standalone(), TXMLStandalone::No);
    s.XMLSettings().SetStandalone(TXMLStandalone::Yes);
    s.XMLSettings().SetWellFormated(true);
    // Standalone Yes adds standalone="yes" to the declaration.
    EXPECT_TRUE(s.XMLText().startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>"));
    // The names are filled in here before the lookups below.
    InitVariantTypeNames();
    EXPECT_EQ(VariantTypeName(0), "Empty");
    EXPECT_EQ(VariantTypeName(16384), "ByRef");
    EXPECT_EQ(VariantTypeName(14), "");
}

}  // namespace
}  // namespace dulo
