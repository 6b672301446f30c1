/*
 * Tests for the screen-configuration store. The readers of the Prefill and InformationOnly flags,
 * the writers, and the working copy kept as a list of lines in field kScreenConfigField are tested
 * together. When the field is empty, readers answer from a built-in document; the first write
 * stores a working copy, and later reads come from that copy. The fixture seeds hand-made working
 * copies. The last test cross-checks every reader against a fresh parse of whatever the field
 * holds at each stage.
 */
#include "store/ScreenConfig.h"

#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>

#include <memory>

using namespace dulo;

namespace {

// The helpers are static so the tests call them without an object; the state they touch lives in
// the store's fields.
class ScreenConfig : public test::StoreTest {
protected:
    // A working copy whose Prefill and InformationOnly elements are given.
    static void SetWorkingCopy(const QString &prefillAttributes, const QString &informationOnly)
    {
        // Each list entry is one element or comment, so line-level edits have one element per line
        // to work on. Prefill holds two DataItems with the same id BB and a comment between them,
        // to test which duplicate wins and that comments are skipped. Both arguments are pasted
        // raw into the markup: an empty prefillAttributes gives "<Prefill >" and an empty
        // informationOnly gives an empty element, both still well formed.
        SetFieldLst(kScreenConfigField,
                    QStringList{QStringLiteral("<ScreenConfig>"), QStringLiteral("<Prefill %1>").arg(prefillAttributes),
                                QStringLiteral("<DataItem id=\"BB\" lastDownloaded=\"1/7/2008\"/>"),
                                QStringLiteral("<!-- a comment among the items -->"),
                                QStringLiteral("<DataItem id=\"BB\" lastDownloaded=\"3/7/2008\"/>"),
                                QStringLiteral("</Prefill>"),
                                QStringLiteral("<InformationOnly>%1</InformationOnly>").arg(informationOnly),
                                QStringLiteral("</ScreenConfig>")});
    }

    // elementsByTagName searches every descendant, not only direct children, so nested elements of
    // that name are counted too.
    static int CountElements(const QDomElement &parent, const QString &name)
    {
        return parent.elementsByTagName(name).size();
    }
};

}  // namespace

TEST_F(ScreenConfig, BuiltInDocumentHasItsPartsAndANewReturnReadsEveryFlagFalse)
{
    // OpenScreenConfig hands back a resource the test owns; unique_ptr deletes it at scope end.
    const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
    // An empty path answers the root element; a name that matches nothing gives a null element
    // rather than an error.
    EXPECT_EQ(config->GetNode(QString()).tagName(), QStringLiteral("ScreenConfig"));
    EXPECT_EQ(config->GetNode(QStringLiteral("Prefill")).tagName(), QStringLiteral("Prefill"));
    EXPECT_TRUE(config->GetNode(QStringLiteral("NoSuchPart")).isNull());
    // These counts pin the built-in document's content (22 prefill items, 6 information-only
    // items, 15 TaxItem, 719 Screen), so any change to the embedded resource fails here.
    EXPECT_EQ(CountElements(config->GetNode(QStringLiteral("Prefill")), QStringLiteral("DataItem")), 22);
    EXPECT_EQ(CountElements(config->GetNode(QStringLiteral("InformationOnly")), QStringLiteral("DataItem")), 6);
    EXPECT_EQ(config->Document().elementsByTagName(QStringLiteral("TaxItem")).size(), 15);
    EXPECT_EQ(config->Document().elementsByTagName(QStringLiteral("Screen")).size(), 719);

    // With no working copy, each of the four sources reads false from the built-in document.
    for (int source : {kSourcePrefill, kSourceGrentle, kSourceRollover, kSourceInformationOnly})
        EXPECT_FALSE(PrefillFlag(source)) << source;
    EXPECT_FALSE(RolloverGrentleAnswered());
    EXPECT_FALSE(PrefillAttempted());
    EXPECT_FALSE(AnyInformationOnlyData());
    EXPECT_FALSE(UnreviewedInformationOnlyExists());
    EXPECT_FALSE(InformationOnlyHasData(QStringLiteral("TWelfarePayments")));
    // The attribute name comes first and the item id second; a missing attribute or an unknown id
    // both give an empty string.
    EXPECT_EQ(GetPrefillItemAttribute(QStringLiteral("description"), QStringLiteral("BB")), QStringLiteral("Baby bonus"));
    EXPECT_TRUE(GetPrefillItemAttribute(QStringLiteral("lastDownloaded"), QStringLiteral("BB")).isEmpty());
    EXPECT_EQ(GetPrefillItemAttribute(QStringLiteral("messageSegmentTag"), QStringLiteral("DBUS")), QStringLiteral("2439"));
    EXPECT_TRUE(GetPrefillItemAttribute(QStringLiteral("description"), QStringLiteral("NOPE")).isEmpty());
    // Reads never create the working copy.
    EXPECT_EQ(GetFieldLst(kScreenConfigField), nullptr);
}

TEST_F(ScreenConfig, FlagsWrittenSurviveSavingAndReopeningTheReturn)
{
    // The scripted dialogs record anything shown, so the open below can be checked to have asked
    // nothing.
    test::ScriptedDialogs dialogs;
    // The regional formats decide the timestamp text, which must come out as "15/07/2008 2:05:09
    // PM".
    SetRegionalFormats();
    // Flags are set by attribute name, and true is written as the text "-1".
    SetPrefillFlag(QStringLiteral("rolloverGrentleAnswered"), true);
    SetPrefillFlag(QStringLiteral("hasRolloverData"), true);
    SetInformationOnlyReviewed(QStringLiteral("TCarryForwardCapitalLosses"), true);
    SetPrefillAttempted(QDateTime(QDate(2008, 7, 15), QTime(14, 5, 9)));
    {
        const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
        EXPECT_EQ(config->GetNode(QStringLiteral("Prefill")).attribute(QStringLiteral("rolloverGrentleAnswered")),
                  QStringLiteral("-1"));
        EXPECT_EQ(config->GetNode(QStringLiteral("Prefill")).attribute(QStringLiteral("lastAttemptedDateTime")),
                  QStringLiteral("15/07/2008 2:05:09 PM"));
    }
    // The writes above stored the working copy in the field.
    ASSERT_NE(GetFieldLst(kScreenConfigField), nullptr);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Jones.tax"));
    // Field 1 holds the same number later placed in TypedTaxFileNumber, and the open is expected
    // to show no dialog.
    SetFieldStr(1, QStringLiteral("123 456 782"));
    ASSERT_TRUE(SaveReturnFile(path));
    // Clearing all fields empties the working copy as well.
    ClearAllFields();
    EXPECT_FALSE(RolloverGrentleAnswered());   // a cleared return reads the built-in document

    TypedTaxFileNumber = QStringLiteral("123 456 782");
    ReturnLoaded = false;
    ASSERT_EQ(OpenReturnFile(path), kReturnFileRead);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(RolloverGrentleAnswered());
    EXPECT_TRUE(PrefillFlag(kSourceRollover));
    EXPECT_FALSE(PrefillFlag(kSourcePrefill));
    EXPECT_TRUE(PrefillAttempted());
    EXPECT_TRUE(InformationOnlyReviewed(QStringLiteral("TCarryForwardCapitalLosses")));
    EXPECT_FALSE(InformationOnlyReviewed(QStringLiteral("TWelfarePayments")));
    // The en dash of a description survives the file's character set.
    const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
    // Walks to the fourth element child of InformationOnly; the test relies on that item's
    // position in the built-in document.
    const QDomElement info = config->GetNode(QStringLiteral("InformationOnly")).firstChildElement().nextSiblingElement()
                                 .nextSiblingElement().nextSiblingElement();
    EXPECT_EQ(info.attribute(QStringLiteral("description")), QString::fromUtf8("Reminder – Carry forward capital losses"));
    // The Screen count is unchanged after the round trip, so the saved working copy carried the
    // whole document, not just the Prefill and InformationOnly parts.
    EXPECT_EQ(config->Document().elementsByTagName(QStringLiteral("Screen")).size(), 719);
}

TEST_F(ScreenConfig, OnlyTheExactTextFalseReadsFalse)
{
    // Attribute values under test are "False", "", "false" and "0". Only the exact lowercase
    // "false" reads false; a missing attribute reads true.
    SetWorkingCopy(QStringLiteral("hasPrefillData=\"False\" hasGrentleData=\"\" hasRolloverData=\"false\" "
                                  "rolloverGrentleAnswered=\"0\""),
                   QString());
    EXPECT_TRUE(PrefillFlag(kSourcePrefill));
    EXPECT_TRUE(PrefillFlag(kSourceGrentle));
    EXPECT_FALSE(PrefillFlag(kSourceRollover));
    EXPECT_TRUE(PrefillFlag(kSourceInformationOnly));   // absent
    EXPECT_TRUE(RolloverGrentleAnswered());
    // kSourceManual answers false here, even though most flags in this copy read true.
    EXPECT_FALSE(PrefillFlag(kSourceManual));
    // Of items with the same id the last one counts; comments are no items.
    EXPECT_EQ(GetPrefillItemAttribute(QStringLiteral("lastDownloaded"), QStringLiteral("BB")), QStringLiteral("3/7/2008"));
}

TEST_F(ScreenConfig, InformationOnlyFlagsReadAsBooleans)
{
    // Information-only flags parse as real booleans, unlike the Prefill flags: "-1", "1", "TRUE"
    // and "True" read true, while "0" and "false" read false.
    SetWorkingCopy(QString(), QStringLiteral("<DataItem class=\"A\" hasData=\"-1\" reviewed=\"TRUE\" updated=\"0\"/>"
                                             "<!-- comment -->"
                                             "<DataItem class=\"B\" hasData=\"false\" reviewed=\"\" updated=\"\"/>"
                                             "<DataItem class=\"C\" hasData=\"1\" reviewed=\"false\" updated=\"True\"/>"));
    EXPECT_TRUE(InformationOnlyHasData(QStringLiteral("A")));
    EXPECT_TRUE(InformationOnlyReviewed(QStringLiteral("A")));
    // Class names are matched case-sensitively.
    EXPECT_FALSE(InformationOnlyHasData(QStringLiteral("a")));   // class names compare exactly
    EXPECT_TRUE(AnyInformationOnlyData());
    // C has data and reviewed="false", so an unreviewed item with data exists.
    EXPECT_TRUE(UnreviewedInformationOnlyExists());   // C
    EXPECT_TRUE(AnyInformationOnlyUpdated());         // C
    // B's empty flags are never read by the scans (no data); read directly
    // they are a conversion error.
    try {
        InformationOnlyReviewed(QStringLiteral("B"));
        FAIL() << "no error";
    } catch (const EDuloXMLError &e) {
        // The error carries the offending text inside quotes; here it is empty.
        EXPECT_STREQ(e.what(), "'' is not a valid boolean value");
    }

    // Marking C reviewed leaves A (reviewed "TRUE") and C reviewed, and B has no data, so the scan
    // finds nothing unreviewed.
    SetInformationOnlyReviewed(QStringLiteral("C"), true);
    EXPECT_FALSE(UnreviewedInformationOnlyExists());
    const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
    // C is the last element child, and the write stored true as "-1".
    EXPECT_EQ(config->GetNode(QStringLiteral("InformationOnly")).lastChildElement().attribute(QStringLiteral("reviewed")),
              QStringLiteral("-1"));
}

TEST_F(ScreenConfig, ReviewOfAnUnknownSetChangesNothingButStoresTheWorkingCopy)
{
    // An unknown class matches no item, yet the write still stores the working copy.
    SetInformationOnlyReviewed(QStringLiteral("TNoSuchSet"), true);
    ASSERT_NE(GetFieldLst(kScreenConfigField), nullptr);
    // Reading an unknown class answers false instead of throwing.
    EXPECT_FALSE(InformationOnlyReviewed(QStringLiteral("TNoSuchSet")));
    EXPECT_FALSE(AnyInformationOnlyData());
}

TEST_F(ScreenConfig, AWorkingCopyThatDoesNotParseIsAnError)
{
    // An unterminated document in the field makes the first read throw EDuloXMLError.
    SetFieldLst(kScreenConfigField, QStringList{QStringLiteral("<ScreenConfig><Prefill>")});
    EXPECT_THROW(PrefillFlag(kSourcePrefill), EDuloXMLError);
    // With true, the first argument names a built-in resource rather than holding text; an unknown
    // name throws.
    EXPECT_THROW(TDuloXMLResource(QStringLiteral("NO_SUCH_RESOURCE"), true), EDuloXMLError);
}

namespace {

// Mirrors the information-only rule. Numeric text is true when non-zero, so "-1" and " 1 " are
// true and "0" is false. Other text is true only if it equals "true" in any case. Empty text is
// false. The trimming applies only to the numeric test.
bool BooleanText(const QString &text)
{
    bool isNumber = false;
    const double v = text.trimmed().toDouble(&isNumber);
    return isNumber ? v != 0.0 : text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Every reader answers as a document parsed afresh from field 2330 (or the
// built-in one) says.
void ExpectAgreesWithAFreshParse()
{
    const QStringList *copy = GetFieldLst(kScreenConfigField);
    // Joining with CRLF rebuilds one text from the field's lines. The false argument parses that
    // text; the true argument loads the built-in resource by name.
    const auto fresh = copy ? std::make_unique<TDuloXMLResource>(copy->join(QStringLiteral("\r\n")), false)
                            : std::make_unique<TDuloXMLResource>(QStringLiteral("SCREENCONFIG"), true);
    const QDomElement prefill = fresh->GetNode(QStringLiteral("Prefill"));
    const struct {
        int source;
        const char *attribute;
    } flags[] = {{kSourcePrefill, "hasPrefillData"},
                 {kSourceGrentle, "hasGrentleData"},
                 {kSourceRollover, "hasRolloverData"},
                 {kSourceInformationOnly, "hasInformationOnlyData"}};
    // A Prefill flag reads true unless its attribute is exactly "false"; a missing attribute reads
    // true.
    for (const auto &f : flags)
        EXPECT_EQ(PrefillFlag(f.source), prefill.attribute(QLatin1String(f.attribute)) != QLatin1String("false")) << f.attribute;
    EXPECT_EQ(RolloverGrentleAnswered(), prefill.attribute(QStringLiteral("rolloverGrentleAnswered")) != QLatin1String("false"));
    // The attempt counts when the timestamp text is not blank.
    EXPECT_EQ(PrefillAttempted(), !prefill.attribute(QStringLiteral("lastAttemptedDateTime")).trimmed().isEmpty());
    // Later items overwrite earlier ones in the hash, matching the rule that the last item with a
    // given id wins; firstChildElement and nextSiblingElement skip comments.
    QHash<QString, QString> downloaded;
    for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        downloaded[e.attribute(QStringLiteral("id"))] = e.attribute(QStringLiteral("lastDownloaded"));
    for (auto it = downloaded.cbegin(); it != downloaded.cend(); ++it)
        EXPECT_EQ(GetPrefillItemAttribute(QStringLiteral("lastDownloaded"), it.key()), it.value()) << it.key().toStdString();
    bool anyData = false;
    const QDomElement info = fresh->GetNode(QStringLiteral("InformationOnly"));
    for (QDomElement e = info.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString cls = e.attribute(QStringLiteral("class"));
        const QString reviewed = e.attribute(QStringLiteral("reviewed"));
        // An empty reviewed attribute must raise the conversion error; any other value must match
        // BooleanText.
        if (reviewed.isEmpty())
            EXPECT_THROW(InformationOnlyReviewed(cls), EDuloXMLError);
        else
            EXPECT_EQ(InformationOnlyReviewed(cls), BooleanText(reviewed)) << cls.toStdString();
        // The expected value for the any-data scan, which covers every item, including those with
        // empty flags.
        anyData = anyData || BooleanText(e.attribute(QStringLiteral("hasData")));
    }
    EXPECT_EQ(AnyInformationOnlyData(), anyData);
}

}  // namespace

// The parsed document is kept while field 2330 holds the same text; writes
// change only the lines they concern, and any other change of the field
// (replaced, changed in place, cleared) is read afresh.
TEST_F(ScreenConfig, KeptDocumentAnswersAsAFreshParse)
{
    SetRegionalFormats();
    // Each stage's label goes into SCOPED_TRACE, so a failure inside the shared checker names the
    // stage it came from.
    const auto step = [](const char *what) { return testing::Message() << what; };
    {
        SCOPED_TRACE(step("built in"));
        ExpectAgreesWithAFreshParse();
    }
    SetPrefillFlag(QStringLiteral("hasRolloverData"), true);   // the first change stores the document
    {
        SCOPED_TRACE(step("first write"));
        ExpectAgreesWithAFreshParse();
        EXPECT_TRUE(PrefillFlag(kSourceRollover));
    }
    // Line count of the stored copy; the later writes must leave it unchanged, because they only
    // rewrite the lines they touch.
    const int lines = int(GetFieldLst(kScreenConfigField)->size());
    SetPrefillFlag(QStringLiteral("hasPrefillData"), true);
    SetPrefillFlag(QStringLiteral("hasRolloverData"), false);
    SetInformationOnlyReviewed(QStringLiteral("TWelfarePayments"), true);
    SetInformationOnlyReviewed(QStringLiteral("TDINBPaymentSummaries"), true);
    SetInformationOnlyReviewed(QStringLiteral("TWelfarePayments"), false);
    SetPrefillAttempted(QDateTime(QDate(2008, 7, 15), QTime(14, 5, 9)));
    // An attribute the document lacks is added onto the existing Prefill line, so the line count
    // still holds.
    SetPrefillFlag(QStringLiteral("notInTheDocument"), true);   // a new attribute
    {
        SCOPED_TRACE(step("later writes"));
        ExpectAgreesWithAFreshParse();
        EXPECT_TRUE(PrefillFlag(kSourcePrefill));
        EXPECT_TRUE(InformationOnlyReviewed(QStringLiteral("TDINBPaymentSummaries")));
        EXPECT_FALSE(InformationOnlyReviewed(QStringLiteral("TWelfarePayments")));
        EXPECT_EQ(int(GetFieldLst(kScreenConfigField)->size()), lines);
        const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
        const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
        EXPECT_EQ(prefill.attribute(QStringLiteral("lastAttemptedDateTime")), QStringLiteral("15/07/2008 2:05:09 PM"));
        EXPECT_EQ(prefill.attribute(QStringLiteral("notInTheDocument")), QStringLiteral("-1"));
        EXPECT_EQ(config->Document().elementsByTagName(QStringLiteral("Screen")).size(), 719);
    }
    {
        // Changed from outside through the document.
        const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
        // Edits made through a resource and stored with SaveScreenConfig replace the field's text,
        // which the readers must then pick up.
        config->GetNode(QStringLiteral("Prefill")).firstChildElement().setAttribute(QStringLiteral("lastDownloaded"),
                                                                                    QStringLiteral("1/7/2008"));
        config->GetNode(QStringLiteral("Prefill")).setAttribute(QStringLiteral("hasGrentleData"), QStringLiteral("-1"));
        SaveScreenConfig(config.get());
        SCOPED_TRACE(step("saved from outside"));
        ExpectAgreesWithAFreshParse();
        EXPECT_TRUE(PrefillFlag(kSourceGrentle));
        // The first Prefill child in the built-in document is DINB, which the edit above changed.
        EXPECT_EQ(GetPrefillItemAttribute(QStringLiteral("lastDownloaded"), QStringLiteral("DINB")), QStringLiteral("1/7/2008"));
    }
    {
        // Changed in place in the field's own list.
        QStringList *copy = GetFieldLst(kScreenConfigField);
        // Edits the field's own strings without any save call; the readers must still notice the
        // changed text.
        for (QString &line : *copy)
            if (line.contains(QLatin1String("<Prefill ")))
                line.replace(QLatin1String("hasGrentleData=\"-1\""), QLatin1String("hasGrentleData=\"false\""));
        SCOPED_TRACE(step("changed in place"));
        ExpectAgreesWithAFreshParse();
        EXPECT_FALSE(PrefillFlag(kSourceGrentle));
    }
    {
        // Several elements on one line: the write stores the whole document.
        SetWorkingCopy(QStringLiteral("hasPrefillData=\"false\""),
                       QStringLiteral("<DataItem class=\"A\" hasData=\"-1\" reviewed=\"0\"/><DataItem class=\"B\" hasData=\"0\" reviewed=\"0\"/>"));
        // Both DataItems sit on one line here, yet each item's review flag must still be written
        // to the right element.
        SetInformationOnlyReviewed(QStringLiteral("B"), true);
        SetPrefillFlag(QStringLiteral("hasPrefillData"), true);
        SCOPED_TRACE(step("working copy of another layout"));
        ExpectAgreesWithAFreshParse();
        EXPECT_TRUE(InformationOnlyReviewed(QStringLiteral("B")));
        EXPECT_FALSE(InformationOnlyReviewed(QStringLiteral("A")));
        EXPECT_TRUE(PrefillFlag(kSourcePrefill));
    }
    // Clearing the field sends readers back to the built-in document, where hasPrefillData reads
    // false.
    ClearField(kScreenConfigField);
    {
        SCOPED_TRACE(step("cleared"));
        ExpectAgreesWithAFreshParse();
        EXPECT_FALSE(PrefillFlag(kSourcePrefill));
    }
}
