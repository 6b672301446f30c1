#include "prefill/base/PrefillMessages.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {

// A kept item around `inner`: the stored form the download writes.
QString Kept(const QString &inner)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<Root xmlns=\"urn:TestNamespace\">\n<ITRDataType>")
        + inner + QStringLiteral("</ITRDataType>\n</Root>\n");
}

QString Deep(int depth) { return QStringLiteral("<a>").repeated(depth) + QStringLiteral("</a>").repeated(depth); }

QString ManyAttributes(int count)
{
    QString t = QStringLiteral("<Obj");
    for (int i = 0; i < count; ++i)
        t += QStringLiteral(" a%1=\"%1\"").arg(i);
    return t + QStringLiteral("/>");
}

// `count` elements in all: the item, its root and count - 2 siblings.
QString Elements(qsizetype count) { return QStringLiteral("<a/>").repeated(count - 2); }

bool Reads(const QString &text)
{
    TRemotable data{QStringLiteral("ITRDataType")};
    try {
        XMLTextToRemotable(text, data);
        return true;
    } catch (const EPrefillXmlError &) {
        return false;
    }
}

}  // namespace

// Kept text comes from an opened file: shapes that would keep the reader
// busy or fill the memory are refused (their cost is measured in
// bench_prefill.cpp), while shapes within the limits read.
TEST(PrefillReaderLimits, HostileShapesAreRefused)
{
    const QString laughs = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE Root [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n"
        "<Root xmlns=\"urn:TestNamespace\"><ITRDataType><ComplianceProfiling><ForeignIncomeFlag><Value>&b;</Value>"
        "</ForeignIncomeFlag></ComplianceProfiling></ITRDataType></Root>");
    const QString external = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE Root SYSTEM \"file:///etc/passwd\">\n"
        "<Root xmlns=\"urn:TestNamespace\"><ITRDataType/></Root>");
    struct Case {
        const char *name;
        QString text;
    } cases[] = {
        {"entities declared in a type declaration", laughs},
        {"external type declaration", external},
        {"undeclared entity", Kept(QStringLiteral("<Foo>&n;</Foo>"))},
        {"depth 10^5", Kept(Deep(100000))},
        {"10^5 attributes", Kept(ManyAttributes(100000))},
        {"one element over the limit", Kept(Elements(kPrefillMaxElements + 1))},
        {"10^6 siblings", Kept(Elements(1000000))},
        {"text over the size limit", Kept(QString(kPrefillMaxTextBytes + 1, QLatin1Char('x')))},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(Reads(c.text)) << c.name;
}

TEST(PrefillReaderLimits, ShapesWithinTheLimitsRead)
{
    const QString cases[] = {
        Kept(Deep(55)),
        Kept(ManyAttributes(kPrefillMaxAttributes)),
        Kept(Elements(kPrefillMaxElements)),
        Kept(QStringLiteral("<Foo>") + QString(100000, QLatin1Char('x')) + QStringLiteral("</Foo>")),
        // '=' in a quoted value is no attribute, an escaped '<' no element.
        Kept(QStringLiteral("<Obj a=\"%1\"/><Foo>%2</Foo>")
                 .arg(QString(500, QLatin1Char('=')), QStringLiteral("&lt;a&gt;").repeated(10))),
    };
    for (const QString &text : cases)
        EXPECT_TRUE(Reads(text)) << text.left(120).toStdString();
}
