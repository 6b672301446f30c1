/*
 * Checks the conversion between TRemotable trees and their XML text. Fully populated messages must
 * read back to identical text, and the presence or absence of each member must survive a round
 * trip exactly. Unknown or missing parts of a stored response must be handled, and malformed or
 * oversized input must raise EPrefillXmlError. RemotableToXMLText and XMLTextToRemotable are used
 * in pairs, writing and then reading into a fresh object of the same type.
 */
#include "prefill/base/PrefillMessages.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace dulo;

namespace {

// Every member of `o` made present: zero numbers, empty texts, the first
// value of an enumeration; arrays alternate between empty and one filled item.
void FillAll(TRemotable &o, int &arrays)
{
    // The arrays counter is shared by every level of the recursion, so the empty/filled
    // alternation runs across the whole tree rather than per object. Filled items are themselves
    // filled recursively.
    for (const TMemberDef &m : o.Type().members) {
        switch (m.kind) {
        case TMemberKind::Object:
            FillAll(o.NewObject(m.name), arrays);
            break;
        case TMemberKind::Array:
            if (arrays++ % 2 == 0)
                o.SetEmptyArray(m.name);
            else
                FillAll(o.AddItem(m.name), arrays);
            break;
        case TMemberKind::Enum:
            // Uses the first enum value listed for the member's type, so that type must list at
            // least one.
            o.SetText(m.name, PrefillType(m.type).enumValues.front());
            break;
        case TMemberKind::Bool:
            o.SetBool(m.name, false);
            break;
        case TMemberKind::DateTime:
            o.SetText(m.name, QStringLiteral("2008-06-30T00:00:00"));
            break;
        case TMemberKind::Text:
            o.SetText(m.name, QString());
            break;
        default:
            // The remaining kinds get "0", which must read back as a present zero.
            o.SetText(m.name, QStringLiteral("0"));
            break;
        }
    }
}

// Wraps one object's XML in an XML declaration and a Root element in the urn:TestNamespace
// namespace. This is the stored shape that the reader accepts.
QString Stored(const QString &object)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<Root xmlns=\"urn:TestNamespace\">\n") + object
        + QStringLiteral("\n</Root>\n");
}

}  // namespace

TEST(PrefillMessages, EveryMemberPresentReadsBackToTheSameText)
{
    // Each of the three message types is filled completely, written, read into a new object and
    // written again, and the two texts must match.
    for (const char *type : {"ITRDataType", "PrefillProxyResponse", "PrefillProxyRequest"}) {
        TRemotable full{QLatin1String(type)};
        int arrays = 0;
        FillAll(full, arrays);
        const QString text = RemotableToXMLText(full);

        TRemotable back{QLatin1String(type)};
        XMLTextToRemotable(text, back);
        EXPECT_EQ(RemotableToXMLText(back), text) << type;
        // One element a line.
        for (const QString &line : text.split(QLatin1Char('\n')))
            EXPECT_LE(line.count(QLatin1Char('<')), 2) << line.toStdString();
    }
}

TEST(PrefillMessages, PresenceIsKeptExactly)
{
    // A stored item with one member reads back with every other absent.
    TRemotable item{QStringLiteral("ITRDataType")};
    // Only HELP/HECSBalance is set, so every other ITRDataType member must read back absent, not
    // empty.
    TRemotable &help = item.NewObject(QStringLiteral("HELP"));
    help.SetWrapped(QStringLiteral("HECSBalance"), QStringLiteral("0"));
    TRemotable back{QStringLiteral("ITRDataType")};
    XMLTextToRemotable(RemotableToXMLText(item), back);
    for (const TMemberDef &m : back.Type().members)
        EXPECT_EQ(back.Has(m.name), m.name == QLatin1String("HELP")) << m.name.toStdString();
    // A present zero and an absent amount differ.
    EXPECT_EQ(back.Object(QStringLiteral("HELP"))->Wrapped(QStringLiteral("HECSBalance")), QStringLiteral("0"));
    EXPECT_EQ(back.Object(QStringLiteral("HELP"))->Wrapped(QStringLiteral("HESLBalance")), std::nullopt);

    // An empty text element is present and empty; a cleared member is not written.
    TRemotable sender{QStringLiteral("TransInfoType")};
    // MsgVersion is created with no Value. It reads back as an object without Value, yet Wrapped
    // on it gives an empty string.
    sender.NewObject(QStringLiteral("MsgVersion"));
    sender.SetWrapped(QStringLiteral("TransCode"), QString());
    sender.SetWrapped(QStringLiteral("WSDLVersion"), QStringLiteral("x"));
    // WSDLVersion is set and then cleared, so it must not be written at all.
    sender.Clear(QStringLiteral("WSDLVersion"));
    TRemotable info{QStringLiteral("TransInfoType")};
    XMLTextToRemotable(RemotableToXMLText(sender), info);
    EXPECT_EQ(info.Wrapped(QStringLiteral("MsgVersion")), QString());
    EXPECT_TRUE(info.Object(QStringLiteral("MsgVersion")) && !info.Object(QStringLiteral("MsgVersion"))->Has(QStringLiteral("Value")));
    EXPECT_EQ(info.Wrapped(QStringLiteral("TransCode")), QString());
    EXPECT_FALSE(info.Has(QStringLiteral("WSDLVersion")));
    EXPECT_FALSE(RemotableToXMLText(sender).contains(QLatin1String("WSDLVersion")));
}

TEST(PrefillMessages, MissingInnerParts)
{
    TRemotable r{QStringLiteral("PrefillProxyResponse")};
    // Unknown and its nested Deep are skipped, and the empty ESID is present. ITRResponse and
    // ErrorMessage are missing and stay absent.
    XMLTextToRemotable(Stored(QStringLiteral("<PrefillProxyResponse><ErrorCode>5041</ErrorCode>"
                                             "<Unknown><Deep/></Unknown><ESID/></PrefillProxyResponse>")),
                       r);
    EXPECT_EQ(r.Int(QStringLiteral("ErrorCode")), 5041);
    EXPECT_FALSE(r.Has(QStringLiteral("ITRResponse")));
    EXPECT_EQ(r.Object(QStringLiteral("ITRResponse")), nullptr);
    EXPECT_TRUE(r.Has(QStringLiteral("ESID")));
    EXPECT_FALSE(r.Has(QStringLiteral("ErrorMessage")));

    TRemotable s{QStringLiteral("PrefillProxyResponse")};
    // This ITRResponse has one message and no ITRData: the message is read and ITRData stays
    // absent.
    XMLTextToRemotable(Stored(QStringLiteral("<PrefillProxyResponse><ErrorCode>0</ErrorCode><ITRResponse>"
                                             "<ProcessMessages><ProcessMessage><SeverityCode>Error</SeverityCode>"
                                             "<MessageCode>APE1</MessageCode></ProcessMessage></ProcessMessages>"
                                             "</ITRResponse></PrefillProxyResponse>")),
                       s);
    const TRemotable *inner = s.Object(QStringLiteral("ITRResponse"));
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->Has(QStringLiteral("ITRData")));
    ASSERT_EQ(inner->Items(QStringLiteral("ProcessMessages")).size(), 1u);
    EXPECT_EQ(inner->Items(QStringLiteral("ProcessMessages"))[0]->Text(QStringLiteral("MessageCode")), QStringLiteral("APE1"));
}

TEST(PrefillMessages, UnreadableTextRaises)
{
    // One hundred and one nested X elements sit inside the response, and the reader is expected to
    // refuse this depth.
    QString deep = QStringLiteral("<PrefillProxyResponse><X>");
    for (int i = 0; i < 100; ++i)
        deep += QStringLiteral("<X>");
    // One hundred attributes sit on one element, and these are also expected to be refused.
    QString attributes = QStringLiteral("<PrefillProxyResponse");
    for (int i = 0; i < 100; ++i)
        attributes += QStringLiteral(" a%1=\"\"").arg(i);
    attributes += QStringLiteral("/>");
    // The expected errors, in order, are: unclosed elements, a DTD with an entity, a non-numeric
    // ErrorCode, an ErrorCode too large for an int, an unknown SeverityCode, the deep nesting, the
    // many attributes, and a root other than Root.
    const QStringList cases = {
        QStringLiteral("<Root xmlns=\"urn:TestNamespace\"><PrefillProxyResponse>"),  // not well-formed
        QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE Root [<!ENTITY n \"1\">]><Root xmlns=\"urn:TestNamespace\">"
                       "<PrefillProxyResponse><ErrorCode>&n;</ErrorCode></PrefillProxyResponse></Root>"),
        Stored(QStringLiteral("<PrefillProxyResponse><ErrorCode>x</ErrorCode></PrefillProxyResponse>")),
        Stored(QStringLiteral("<PrefillProxyResponse><ErrorCode>99999999999</ErrorCode></PrefillProxyResponse>")),
        Stored(QStringLiteral("<PrefillProxyResponse><ITRResponse><ProcessMessages><ProcessMessage>"
                              "<SeverityCode>Fatal</SeverityCode></ProcessMessage></ProcessMessages></ITRResponse>"
                              "</PrefillProxyResponse>")),
        Stored(deep),
        Stored(attributes),
        QStringLiteral("<Other><PrefillProxyResponse/></Other>"),
    };
    for (const QString &text : cases) {
        TRemotable r{QStringLiteral("PrefillProxyResponse")};
        // The first 120 characters of the text label a failing case.
        EXPECT_THROW(XMLTextToRemotable(text, r), EPrefillXmlError) << text.left(120).toStdString();
    }
}
