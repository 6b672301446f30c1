/*
 * Exercises the text and XML helpers shared by the screens: prefix search, splitting of
 * bar-delimited texts, exact child-node lookups, and the occupation list with its help topics. The
 * Occupations fixture overrides the OccupationCodes resource with the small list below, so
 * OccupationCode, the help-link lookups and the loaders read it, and it clears the override in
 * TearDown. Occupations are named as "occupation|sub-entry". A topic key maps through the
 * helpLinks table to a help id and a summary, which HelpLinksFor joins into a keyword and a rich
 * label text. The last test reads the built-in list.
 */
#include "framework/base/SharedRoutines.h"

#include "store/DuloFields.h"
#include "store/ScreenConfig.h"
#include "tests/support/TestSupport.h"

using namespace dulo;

namespace {

// A small occupation list in the format of the built-in one.
const char *const kOccupations =
    "<root><occupations>"
    "<occupation name=\"Abattoir worker\" hasChild=\"False\" code=\"9213\"/>"
    "<occupation name=\"Accountant\" hasChild=\"True\"><codes>"
    "<code code=\"3211\" name=\"- Bank\"><helpLinks><helplink name=\"BUS\"/></helpLinks></code>"
    "<code code=\"2212\" name=\"- Chartered\"/>"
    "</codes></occupation>"
    "<occupation name=\"Police officer\" hasChild=\"False\" code=\"4411\">"
    "<helpLinks><helplink name=\"POL\"/><helplink name=\"DEF\"/></helpLinks></occupation>"
    "<occupation name=\"Security officer\" hasChild=\"False\" code=\"4412\">"
    "<helpLinks><helplink name=\"POL\"/><helplink name=\"MECH\"/><helplink name=\"DEF\"/></helpLinks></occupation>"
    "</occupations><helpLinks>"
    "<helpLink topicId=\"POL\" occupationSummary=\"Police officers\" helpId=\"10073\"/>"
    "<helpLink topicId=\"DEF\" occupationSummary=\"Australian Defence Force members\" helpId=\"9758\"/>"
    "<helpLink topicId=\"BUS\" occupationSummary=\"Business professionals\" helpId=\"124\"/>"
    "<helpLink topicId=\"NUR\" occupationSummary=\"Nurses\" helpId=\"10031\"/>"
    "<helpLink topicId=\"TEA\" occupationSummary=\"Teachers\" helpId=\"10203\"/>"
    "<helpLink topicId=\"MECH\" occupationSummary=\"Mechanical, automotive and electrical tradespersons\" helpId=\"191\"/>"
    "</helpLinks></root>";

// The fixed rich-text opening of every label from HelpLinksFor; the tests compare only what
// follows it.
const QString kIntro = QStringLiteral(
    "<s1;S10;Al;X10>The Quarbel has prepared special tax information for your occupation. To see\r\n"
    "information on the common expenses you might incur, and the claims that can and\r\n"
    "cannot be made, see ");

class Occupations : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        OverrideXMLResource(QStringLiteral("OccupationCodes"), QString::fromUtf8(kOccupations));
    }
    void TearDown() override
    {
        // The override is cleared before the base teardown, the reverse of the order in SetUp.
        OverrideXMLResource(QStringLiteral("OccupationCodes"), QString());
        test::StoreTest::TearDown();
    }
};

}  // namespace

TEST(SharedRoutines, PrefixSearchIgnoresLetterCase)
{
    const QStringList items{QStringLiteral("Apple"), QStringLiteral("acorn"), QStringLiteral("Banana")};
    // Matching ignores letter case and returns the first hit. "A" matches Apple at index 0 before
    // acorn, and "AC" skips Apple for acorn.
    EXPECT_EQ(IndexOfPrefix(items, QStringLiteral("A")), 0);
    EXPECT_EQ(IndexOfPrefix(items, QStringLiteral("AC")), 1);
    EXPECT_EQ(IndexOfPrefix(items, QStringLiteral("z")), -1);
    // An empty prefix matches nothing and gives -1, not 0.
    EXPECT_EQ(IndexOfPrefix(items, QString()), -1);
}

TEST(SharedRoutines, DelimitedTextsSplitAtBarsBlanksAndQuotes)
{
    struct Case {
        const char *text;
        QStringList fields;
    };
    // Blanks split like the bar, and leading blanks are skipped. Double quotes keep bars and
    // blanks inside one field, with a doubled quote standing for one quote. A trailing bar adds an
    // empty last field. Empty text gives no fields, while "||" gives three empty ones.
    const Case cases[] = {
        {"10073|9758|", {"10073", "9758", ""}},
        {"a b|c", {"a", "b", "c"}},
        {"  \"x | y\"|z", {"x | y", "z"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"", {}},
        {"||", {"", "", ""}},
    };
    for (const Case &c : cases) {
        // Starting from a stale entry shows that SplitDelimited replaces the list rather than
        // appending to it.
        QStringList out{QStringLiteral("stale")};
        SplitDelimited(QLatin1Char('|'), QString::fromLatin1(c.text), out);
        EXPECT_EQ(out, c.fields) << c.text;
    }
    // Fields are counted from 1, so field 2 of 10073|9758| is 9758.
    EXPECT_EQ(DelimitedField(QStringLiteral("10073|9758|"), 2), QStringLiteral("9758"));
    EXPECT_EQ(DelimitedField(QStringLiteral("10073|9758|"), 9), QString());   // beyond the last field: nothing
}

TEST(SharedRoutines, NodeLookupsMatchExactly)
{
    // The comment and the lowercase b and uppercase B siblings make the lookups prove that
    // comments are skipped and that tag names compare with letter case.
    const TDuloXMLResource doc(QStringLiteral("<r><!-- c --><a k=\"1\"/><b k=\"2\"/><B k=\"3\"/><leaf/></r>"), false);
    const QDomElement root = doc.GetNode(QString());
    EXPECT_EQ(FindChildNode(root, QStringLiteral("B")).attribute(QStringLiteral("k")), QStringLiteral("3"));
    EXPECT_TRUE(FindChildNode(root, QStringLiteral("c")).isNull());
    // A lookup below a childless element gives a null element rather than failing.
    EXPECT_TRUE(FindChildNode(FindChildNode(root, QStringLiteral("leaf")), QStringLiteral("x")).isNull());
    // Gives the first child whose k attribute equals the wanted text.
    EXPECT_EQ(FindChildByAttribute(root, QStringLiteral("k"), QStringLiteral("2")).tagName(), QStringLiteral("b"));
    EXPECT_TRUE(FindChildByAttribute(root, QStringLiteral("k"), QStringLiteral("4")).isNull());
}

TEST_F(Occupations, CodesAndHelpLinksOfOccupationsAndSubEntries)
{
    // An occupation with sub-entries gives a code only with a named sub-entry: the parent alone,
    // or an unknown sub-entry, gives -1. An occupation without sub-entries also accepts a trailing
    // bar.
    EXPECT_EQ(OccupationCode(QStringLiteral("Accountant|- Bank")), 3211);
    EXPECT_EQ(OccupationCode(QStringLiteral("Accountant")), -1);
    EXPECT_EQ(OccupationCode(QStringLiteral("Accountant|- Tax")), -1);
    EXPECT_EQ(OccupationCode(QStringLiteral("Abattoir worker")), 9213);
    EXPECT_EQ(OccupationCode(QStringLiteral("Abattoir worker|")), 9213);
    EXPECT_EQ(OccupationCode(QStringLiteral("Astronaut")), -1);

    // Links come from the helpLinks of the matched code entry, and a sub-entry without any gives
    // an empty list.
    EXPECT_EQ(OccupationHelpLinks(QStringLiteral("Accountant|- Bank")), QStringList{QStringLiteral("BUS")});
    EXPECT_TRUE(OccupationHelpLinks(QStringLiteral("Accountant|- Chartered")).isEmpty());
    EXPECT_TRUE(OccupationHelpLinks(QString()).isEmpty());

    // CurrentOccupationHelpLinks reads the occupation name from field 587 and the sub-entry name
    // from field 2299, and keeps the links in document order.
    SetFieldStr(587, QStringLiteral("Police officer"));
    EXPECT_EQ(CurrentOccupationHelpLinks(), (QStringList{QStringLiteral("POL"), QStringLiteral("DEF")}));
    SetFieldStr(587, QStringLiteral("Accountant"));
    SetFieldStr(2299, QStringLiteral("- Bank"));
    EXPECT_EQ(CurrentOccupationHelpLinks(), QStringList{QStringLiteral("BUS")});

    // LoadOccupationNames appends the top-level names, in document order, after what the list
    // already holds.
    QStringList names{QStringLiteral("kept")};
    LoadOccupationNames(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("kept"), QStringLiteral("Abattoir worker"), QStringLiteral("Accountant"),
                                  QStringLiteral("Police officer"), QStringLiteral("Security officer")}));
    // Only occupations with sub-entries become groups, each named after its occupation and listing
    // its sub-entry names.
    TNamedLists groups;
    LoadOccupationGroups(groups);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0].name, QStringLiteral("Accountant"));
    EXPECT_EQ(groups[0].items, (QStringList{QStringLiteral("- Bank"), QStringLiteral("- Chartered")}));
}

TEST_F(Occupations, HelpLabelTextJoinsTheTopicLinks)
{
    QString keyword;
    QString label;
    // Each topic's help id goes into the keyword followed by a bar, and its summary becomes a link
    // numbered from G1. With one topic, the link covers the whole phrase "special information for
    // ...".
    HelpLinksFor({QStringLiteral("BUS")}, keyword, label);
    EXPECT_EQ(keyword, QStringLiteral("124|"));
    EXPECT_EQ(label, kIntro + QStringLiteral("<C12;G1;>special information for Business professionals<.><.>."));

    // Two topics: the second link passes 80 characters and starts a line.
    HelpLinksFor({QStringLiteral("POL"), QStringLiteral("DEF")}, keyword, label);
    // Links are joined with commas, and with " and " before the last. A \r\n follows the separator
    // when the next link would carry the line past 80 characters.
    EXPECT_EQ(keyword, QStringLiteral("10073|9758|"));
    EXPECT_EQ(label, kIntro + QStringLiteral("special information for <C12;G1;>Police officers<.> and \r\n"
                                             "<C12;G2;>Australian Defence Force members<.><.>."));

    // Nurses and Teachers are short, so no break is added.
    HelpLinksFor({QStringLiteral("NUR"), QStringLiteral("TEA")}, keyword, label);   // short enough for one line
    EXPECT_EQ(label, kIntro + QStringLiteral("special information for <C12;G1;>Nurses<.> and "
                                             "<C12;G2;>Teachers<.><.>."));

    // With three topics, each link but the last is followed by a comma, and each long summary
    // starts its own line.
    HelpLinksFor({QStringLiteral("POL"), QStringLiteral("MECH"), QStringLiteral("DEF")}, keyword, label);
    EXPECT_EQ(keyword, QStringLiteral("10073|191|9758|"));
    EXPECT_EQ(label, kIntro + QStringLiteral("special information for <C12;G1;>Police officers<.>, \r\n"
                                             "<C12;G2;>Mechanical, automotive and electrical tradespersons<.> and \r\n"
                                             "<C12;G3;>Australian Defence Force members<.><.>."));

    // A key the topic table lacks is left out, so links and keyword agree.
    HelpLinksFor({QStringLiteral("NONE"), QStringLiteral("BUS")}, keyword, label);
    // NONE is missing from the topic table, so only BUS remains, and the keyword's first field
    // belongs to the first link shown.
    EXPECT_EQ(keyword, QStringLiteral("124|"));
    EXPECT_EQ(DelimitedField(keyword, 1), QStringLiteral("124"));
}

TEST(SharedRoutines, BuiltInOccupationListHasTheTopicTable)
{
    TNamedLists topics;
    LoadHelpLinks(topics);
    // The built-in list has 22 topics, the first being police officers with help id 10073, and it
    // holds the same codes that the small list copies.
    ASSERT_EQ(topics.size(), 22);
    EXPECT_EQ(topics[0].items, (QStringList{QStringLiteral("Police officers"), QStringLiteral("10073")}));
    EXPECT_EQ(OccupationCode(QStringLiteral("Accountant|- Bank")), 3211);
    EXPECT_EQ(OccupationCode(QStringLiteral("Abattoir worker")), 9213);
}
