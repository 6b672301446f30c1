/*
 * Checks how HelpPageURL turns a help id and a module kind into a page address inside the help
 * frame page. It is tried first against a small mapping parsed from text, then against the
 * built-in mapping resource. Each module element holds the map entries for one kind, and
 * kHelpAnyModule searches them all. An id that the chosen module lacks falls back to that module's
 * default page from DefaultHelpPage. The two-argument HelpPageURL reads the built-in resource.
 */
#include "framework/base/HelpMapping.h"

#include "store/ScreenConfig.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {

// Wraps a mapped url the way every expected address is wrapped, e.g. dulo/first.xml#5 becomes
// help/frames.html?p=dulo/first.xml#5&s=client.
QString Page(const QString &url) { return QStringLiteral("help/frames.html?p=") + url + QStringLiteral("&s=client"); }

// Holds a duplicate id 5 in the main module, an id 7 with an empty url, and an id 9 found only in
// the cgt module, so that each lookup branch is reached.
const char *const kMapping = R"(<?xml version="1.0" encoding="utf-8"?>
<mapping>
  <module module="dulo">
    <!-- a comment -->
    <map id="5" url="dulo/first.xml#5"/>
    <map id="5" url="dulo/second.xml#5"/>
    <map id="7" url=""/>
  </module>
  <module module="ftb">
    <map id="5" url="ftb/five.xml#5"/>
  </module>
  <module module="cgt">
    <map id="1" url="cgt/cgt_copyright-notice.xml#1"/>
    <map id="9" url="cgt/nine.xml#9"/>
  </module>
</mapping>)";

}  // namespace

TEST(HelpMapping, IdsResolvePerModuleKind)
{
    // The false flag makes the text itself the document, where the built-in test passes a resource
    // name with true.
    const TDuloXMLResource mapping(QString::fromUtf8(kMapping), false);
    const QString mainDefault = Page(QStringLiteral("dulo/dulo_welcome_copyright-notice.xml"));
    const QString ftbDefault = Page(QStringLiteral("ftb/ftb_copyright-notice.xml"));
    const QString cgtDefault = Page(QStringLiteral("cgt/cgt_copyright-notice.xml"));
    struct Case {
        const char *id;
        int kind;
        QString expected;
    };
    // An id mapped to an empty url gives an empty address rather than the default page. So do an
    // id that no module has under kHelpAnyModule and an unknown kind. An empty id gives the kind's
    // default page.
    const Case cases[] = {
        {"1", kHelpCGTModule, Page(QStringLiteral("cgt/cgt_copyright-notice.xml#1"))},
        {"5", kHelpMainModule, Page(QStringLiteral("dulo/first.xml#5"))},   // the first of two entries
        {"5", kHelpFTBModule, Page(QStringLiteral("ftb/five.xml#5"))},
        {"5", kHelpAnyModule, Page(QStringLiteral("dulo/first.xml#5"))},    // modules in document order
        {"9", kHelpMainModule, mainDefault},                                 // only the capital gains module has it
        {"9", kHelpAnyModule, Page(QStringLiteral("cgt/nine.xml#9"))},
        {"9", kHelpFTBModule, ftbDefault},
        {"", kHelpFTBModule, ftbDefault},
        {"", kHelpCGTModule, cgtDefault},
        {"7", kHelpMainModule, QString()},   // mapped to no page
        {"42", kHelpAnyModule, QString()},
        {"05", kHelpMainModule, mainDefault},   // ids compare as texts
        {"5", 4, QString()},                     // a kind this program never uses
    };
    for (const Case &c : cases)
        EXPECT_EQ(HelpPageURL(mapping, QString::fromLatin1(c.id), c.kind), c.expected) << c.id << " kind " << c.kind;

}

TEST(HelpMapping, BuiltInMappingGivesAPageForEveryModuleKind)
{
    // The resource is found whatever the letter case of its name.
    const TDuloXMLResource mapping(QStringLiteral("HelpMapping"), true);
    const QDomElement root = mapping.GetNode(QString());
    ASSERT_EQ(root.tagName(), QStringLiteral("mapping"));
    const QStringList keys{QStringLiteral("dulo"), QStringLiteral("ftb"), QStringLiteral("cgt")};
    int kind = kHelpMainModule;
    // Kinds are numbered from kHelpMainModule in the order of the resource's modules, so keys[kind
    // - 1] names the module each kind reads. The check after the loop shows that the resource
    // holds exactly three modules.
    for (QDomElement m = root.firstChildElement(); !m.isNull(); m = m.nextSiblingElement(), ++kind) {
        ASSERT_LT(kind - 1, keys.size());
        EXPECT_EQ(m.attribute(QStringLiteral("module")), keys[kind - 1]);
        // An unmapped id opens the module's own default page.
        EXPECT_EQ(HelpPageURL(QStringLiteral("999999"), kind), DefaultHelpPage(kind));
        EXPECT_FALSE(DefaultHelpPage(kind).isEmpty());
        // Every entry of the built-in resource must come back through the two-argument lookup
        // unchanged, apart from the frame wrapping.
        for (QDomElement e = m.firstChildElement(QStringLiteral("map")); !e.isNull();
             e = e.nextSiblingElement(QStringLiteral("map")))
            EXPECT_EQ(HelpPageURL(e.attribute(QStringLiteral("id")), kind), Page(e.attribute(QStringLiteral("url"))));
    }
    EXPECT_EQ(kind, kHelpCGTModule + 1);
    // kHelpAnyModule also reaches the cgt module's entry for id 1.
    EXPECT_EQ(HelpPageURL(QStringLiteral("1"), kHelpAnyModule), Page(QStringLiteral("cgt/cgt_copyright-notice.xml#1")));
    // A lowercase resource name finds the same document.
    EXPECT_EQ(TDuloXMLResource(QStringLiteral("helpmapping"), true).GetNode(QString()).tagName(),
              QStringLiteral("mapping"));
}
