#include "prefill/base/PrefillResponse.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace dulo;

namespace {

QString Deep(int depth)
{
    QString t;
    t.reserve(depth * 7 + 20);
    t += QStringLiteral("<Root>");
    for (int i = 0; i < depth; ++i)
        t += QStringLiteral("<a>");
    for (int i = 0; i < depth; ++i)
        t += QStringLiteral("</a>");
    return t + QStringLiteral("</Root>");
}

QString ManyAttributes(int count)
{
    QString t = QStringLiteral("<Root><Obj");
    for (int i = 0; i < count; ++i)
        t += QStringLiteral(" a%1=\"%1\"").arg(i);
    return t + QStringLiteral("/></Root>");
}

QString ManySiblings(int count)
{
    QString t = QStringLiteral("<Root><Obj>");
    for (int i = 0; i < count; ++i)
        t += QStringLiteral("<a/>");
    return t + QStringLiteral("</Obj></Root>");
}

QString HugeText(qsizetype chars) { return QStringLiteral("<Root><Obj>") + QString(chars, QLatin1Char('x')) + QStringLiteral("</Obj></Root>"); }

}  // namespace

// Kept text comes from an opened file: shapes that would take the parser a
// long time are refused before it sees them (their cost is measured in
// bench_prefill.cpp), while real responses read as before.
TEST(PrefillResponseLimits, OversizedShapesAreRefused)
{
    struct Case {
        const char *name;
        QString text;
    } cases[] = {
        {"depth 10^5", Deep(100000)},
        {"10^5 attributes", ManyAttributes(100000)},
        {"10^6 siblings", ManySiblings(1000000)},
        {"5 MB of text", HugeText(5 * 1024 * 1024)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TPrefillXmlObject::FromXmlText(c.text), nullptr) << c.name;
}

TEST(PrefillResponseLimits, ShapesWithinTheLimitsRead)
{
    for (const QString &text : {Deep(60), ManyAttributes(64), ManySiblings(4000), HugeText(100000)})
        EXPECT_NE(TPrefillXmlObject::FromXmlText(text), nullptr) << text.left(40).toStdString();
    // Quoted '=' signs in values are not attributes.
    const QString quoted = QStringLiteral("<Root><Obj a=\"%1\"/></Root>").arg(QString(500, QLatin1Char('=')));
    EXPECT_NE(TPrefillXmlObject::FromXmlText(quoted), nullptr);
}
