// The direct writer and reader of the stored text against the general
// stream writer and reader: the same bytes for every object, the same
// result (or the same refusal) for every text.
#include "prefill/base/PrefillMessages.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace dulo;

namespace {

// Wraps the stored reply file in a SOAP envelope under the service namespace and reads it with
// ReadGetITRDataReply. It returns null when the file cannot be opened, and the tests turn that
// into an assertion failure.
std::unique_ptr<TRemotable> FixtureResponse()
{
    QFile file(QStringLiteral(DULO_TEST_PREFILL_FIXTURES "/response_full_download.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray envelope =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
        "<soap:Body><GetITRDataResponse xmlns=\"" + PrefillServiceNamespace().toUtf8() + "\"><GetITRDataResult>"
        + file.readAll() + "</GetITRDataResult></GetITRDataResponse></soap:Body></soap:Envelope>";
    return ReadGetITRDataReply(envelope);
}

// Every member present; texts cycle through values the writer must escape,
// drop or keep as they are.
void Fill(TRemotable &o, int &n)
{
    // Reserved markup characters, tab and newline, a lone CR, a control character, the
    // noncharacter U+FFFE, a surrogate pair, edge spaces, an empty string and "]]>": each forces
    // the writer to escape, drop or keep text.
    static const QString texts[] = {
        QStringLiteral("plain"), QStringLiteral("a<b>&c\"d'e"), QStringLiteral("tab\there\nline"),
        QStringLiteral("cr\rhere"), QString::fromUtf16(u"ctl\x0001x"), QString::fromUtf16(u"not \xFFFE a char"),
        QString::fromUtf16(u"pair \xD83D\xDE00 ok"), QStringLiteral(" spaced "), QString(), QStringLiteral("]]>")};
    // n counts every member visited across the recursion, so choices depend on position. With
    // start 0, the first Text member gets texts[1].
    for (const TMemberDef &m : o.Type().members) {
        ++n;
        switch (m.kind) {
        case TMemberKind::Object:
            // Every seventh object is left empty instead of filled.
            if (n % 7 == 0)
                o.NewObject(m.name);
            else
                Fill(o.NewObject(m.name), n);
            break;
        case TMemberKind::Array:
            // Every fifth array is empty; the others get two filled items.
            if (n % 5 == 0)
                o.SetEmptyArray(m.name);
            else
                for (int i = 0; i < 2; ++i)
                    Fill(o.AddItem(m.name), n);
            break;
        case TMemberKind::Text: o.SetText(m.name, texts[n % std::size(texts)]); break;
        // Two Int members in three get their counter value, and one in three gets an empty text.
        case TMemberKind::Int: o.SetText(m.name, n % 3 ? QString::number(n) : QString()); break;
        default: if (n % 4) o.SetText(m.name, QStringLiteral("1")); break;   // else absent: the default is written
        }
    }
}

// The object read from `text` by `read`, written back by the stream
// writer; none when the text is refused.
template <typename Read>
std::optional<QString> ReadBack(const QString &text, Read read)
{
    // The target is always a PrefillProxyResponse, so texts with another root are read into that
    // type regardless.
    TRemotable object{QStringLiteral("PrefillProxyResponse")};
    try {
        read(text, object);
    } catch (const EPrefillXmlError &) {
        return std::nullopt;
    }
    // Both readers' results go through the same stream writer, so any difference between them
    // shows up as different text.
    return RemotableToXMLTextStreamed(object);
}

}  // namespace

// The direct writer must produce exactly the stream writer's text for the fixture, its ITRData,
// filled objects of three types and empty ones.
TEST(PrefillStoredText, WrittenBytesAreTheStreamWritersBytes)
{
    const auto fixture = FixtureResponse();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(RemotableToXMLText(*fixture), RemotableToXMLTextStreamed(*fixture));
    const TRemotable &data = *fixture->Object(QStringLiteral("ITRResponse"))->Object(QStringLiteral("ITRData"));
    EXPECT_EQ(RemotableToXMLText(data), RemotableToXMLTextStreamed(data));

    for (const char *type : {"PrefillProxyResponse", "PrefillProxyRequest", "ITRDataType"}) {
        // Each start value shifts the cycle of n, so across four runs each member meets different
        // texts and empty or filled choices.
        for (int start : {0, 1, 2, 3}) {
            TRemotable full{QLatin1String(type)};
            int n = start;
            Fill(full, n);
            EXPECT_EQ(RemotableToXMLText(full), RemotableToXMLTextStreamed(full)) << type << start;
        }
        const TRemotable empty{QLatin1String(type)};
        EXPECT_EQ(RemotableToXMLText(empty), RemotableToXMLTextStreamed(empty)) << type;
    }
}

// For each text, both readers must either both refuse it or give objects that write back
// identically; accepting is not required.
TEST(PrefillStoredText, ReadsEveryTextAsTheStreamReaderDoes)
{
    const auto fixture = FixtureResponse();
    ASSERT_NE(fixture, nullptr);
    const QString stored = RemotableToXMLText(*fixture);
    // head is everything before the response element: the XML header, the root element and its
    // namespace declarations. body() wraps any response element in it.
    const QString head = stored.left(stored.indexOf(QLatin1String("<ns1:PrefillProxyResponse>")));
    const auto body = [&](const QString &object) { return head + object + QStringLiteral("\n</Root>"); };
    // Variants of the stored text, then bodies covering escapes, character references, CDATA,
    // comments, unknown entities, bad or duplicate numbers, nil, unknown elements, mixed content,
    // mismatched tags, control characters, deep nesting, and empty or header-only input.
    const QString cases[] = {
        stored,
        stored.trimmed(),
        QString(stored).replace(QLatin1Char('\n'), QLatin1String("\r\n")),
        QString(stored).replace(QLatin1String("ns2:"), QLatin1String("Pre2:")),
        QString(stored).replace(QLatin1String("ns2:"), QLatin1String("nsX:")),   // undeclared prefix
        QString(stored).replace(QLatin1String("<ns1:ESID>"), QLatin1String("<ns1:ESID xmlns:q=\"urn:q\">")),
        QString(stored).remove(QLatin1String("</Root>")),
        stored + QStringLiteral("<more/>"),
        stored + QStringLiteral("<!-- kept -->"),
        QStringLiteral("<!DOCTYPE Root [<!ENTITY e \"x\">]>") + stored,
        body(QStringLiteral("<PrefillProxyResponse><ErrorCode>7</ErrorCode><ErrorMessage>a &amp; b &lt;c&gt; &quot;d&quot; "
                            "&apos;e&apos;</ErrorMessage><ESID/></PrefillProxyResponse>")),
        body(QStringLiteral("<PrefillProxyResponse><ErrorMessage>&#65;&#x42;</ErrorMessage></PrefillProxyResponse>")),
        body(QStringLiteral("<PrefillProxyResponse><ErrorMessage><![CDATA[<x>]]></ErrorMessage></PrefillProxyResponse>")),
        body(QStringLiteral("<PrefillProxyResponse><ErrorMessage>a<!-- c -->b</ErrorMessage></PrefillProxyResponse>")),
        body(QStringLiteral("<PrefillProxyResponse><ErrorMessage>&bogus;</ErrorMessage></PrefillProxyResponse>")),
        body(QStringLiteral("<PrefillProxyResponse><ErrorCode>x</ErrorCode></PrefillProxyResponse>")),
        body(QStringLiteral("<PrefillProxyResponse><ErrorCode>1</ErrorCode><ErrorCode>2</ErrorCode></PrefillProxyResponse>")),
        body(QStringLiteral("<PrefillProxyResponse><ITRResponse xsi:nil=\"true\" "
                            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/></PrefillProxyResponse>")),
        body(QStringLiteral("<PrefillProxyResponse><Unknown><Deep><Deeper/></Deep></Unknown><ESID>e</ESID>"
                            "<PrefillDownloadIds><Other/><DownloadId><downloadId>3</downloadId></DownloadId>"
                            "</PrefillDownloadIds></PrefillProxyResponse>")),
        body(QStringLiteral("<PrefillProxyResponse><ErrorMessage>a<b/></ErrorMessage></PrefillProxyResponse>")),
        body(QStringLiteral("<PrefillProxyResponse><ESID>a</ESIDx></PrefillProxyResponse>")),
        body(QStringLiteral("<PrefillProxyResponse><ESID>a ]]> b</ESID></PrefillProxyResponse>")),
        body(QString::fromUtf16(u"<PrefillProxyResponse><ESID>a\x0001</ESID></PrefillProxyResponse>")),
        body(QStringLiteral("<PrefillProxyResponse>") + QStringLiteral("<Unknown>").repeated(70)
             + QStringLiteral("</Unknown>").repeated(70) + QStringLiteral("</PrefillProxyResponse>")),
        body(QStringLiteral("<PrefillProxyResponse/>")),
        head + QStringLiteral("</Root>"),
        QString(),
    };
    int index = 0;
    for (const QString &text : cases) {
        const auto direct = ReadBack(text, XMLTextToRemotable);
        const auto streamed = ReadBack(text, XMLTextToRemotableStreamed);
        // Both readers must agree on refusal first; value_or then compares the written text.
        EXPECT_EQ(direct.has_value(), streamed.has_value()) << "case " << index;
        EXPECT_EQ(direct.value_or(QString()), streamed.value_or(QString())) << "case " << index;
        ++index;
    }
    // The first cases read the fixture back whole.
    EXPECT_EQ(ReadBack(stored, XMLTextToRemotable), stored);
}
