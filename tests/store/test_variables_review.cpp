/*
 * Checks the variable manager's expansion and storage, the case-insensitive string list it keeps,
 * and the review manager that marks screens by key. Variables, registrations, review marks and
 * DataChanged are global, so each fixture clears its part before and after every test. A screen
 * registers a key with a page index and message; marking stores that key in the review list, which
 * NeedsReview, ClearReview and FirstScreenToReview then consult by key prefix.
 */
#include "store/CaseInsensitiveStringList.h"
#include "store/DuloFields.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/VariableManager.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {

class VariablesTest : public ::testing::Test {
protected:
    void SetUp() override { TVariableManager::VariableList().clear(); }
    void TearDown() override { TVariableManager::VariableList().clear(); }
};

// Names match whatever their case, and a name that is not set expands to nothing. A value holding
// another variable is expanded in turn, even when that variable was set after it, because
// expansion happens at replace time.
TEST_F(VariablesTest, ReplacesVariablesIgnoringCaseOfNames)
{
    TVariableManager::SetVariable(QStringLiteral("@TaxYear"), QStringLiteral("2008"));
    TVariableManager::SetVariable(QStringLiteral("@Outer"), QStringLiteral("[<@Inner>]"));
    TVariableManager::SetVariable(QStringLiteral("@Inner"), QStringLiteral("in"));
    struct Case {
        const char *text;
        const char *expected;
    } cases[] = {
        {"Income year <@TaxYear>", "Income year 2008"},
        {"<@taxyear>/<@TAXYEAR>", "2008/2008"},
        {"a<@NotSet>b", "ab"},
        {"<@Outer>!", "[in]!"},
        {"no variables > here", "no variables > here"},
        // A "<@" that no ">" closes is plain text.
        {"Costs <@TaxYear", "Costs <@TaxYear"},
        {"<@TaxYear> and <@", "2008 and <@"},
        // The first ">" after "<@" ends the name, even past another "<@".
        {"<@A <@TaxYear>", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TVariableManager::ReplaceVariables(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
            << c.text;
}

// Setting a name in another case overwrites the single entry rather than adding a second one.
// Setting an empty value removes the entry, so the count falls to 0.
TEST_F(VariablesTest, SettingIsCaseInsensitiveAndEmptyRemoves)
{
    TVariableManager::SetVariable(QStringLiteral("@NextYear"), QStringLiteral("2009"));
    TVariableManager::SetVariable(QStringLiteral("@nextyear"), QStringLiteral("2010"));
    EXPECT_EQ(TVariableManager::VariableList().count(), 1);
    EXPECT_EQ(TVariableManager::GetVariable(QStringLiteral("@NEXTYEAR")), QStringLiteral("2010"));
    TVariableManager::SetVariable(QStringLiteral("@NextYear"), QString());
    EXPECT_EQ(TVariableManager::VariableList().count(), 0);
    EXPECT_TRUE(TVariableManager::GetVariable(QStringLiteral("@NextYear")).isEmpty());
}

// Expansion runs in rounds. A value naming itself gains one x per round until kMaxExpansionRounds,
// and then its last reference is left as text.
TEST_F(VariablesTest, SelfReferringValuesStopExpanding)
{
    TVariableManager::SetVariable(QStringLiteral("@Self"), QStringLiteral("x<@Self>"));
    const QString once = TVariableManager::ReplaceVariables(QStringLiteral("<@Self>"));
    EXPECT_EQ(once, QString(TVariableManager::kMaxExpansionRounds, QLatin1Char('x')) + QStringLiteral("<@Self>"));

    // A value that doubles at every round is stopped by the length bound.
    TVariableManager::SetVariable(QStringLiteral("@Many"), QStringLiteral("<@Many><@Many><@Many><@Many><@Many><@Many>"));
    const QString many = TVariableManager::ReplaceVariables(QStringLiteral("<@Many>"));
    EXPECT_LE(many.size(), TVariableManager::kMaxExpandedLength);
    EXPECT_TRUE(many.contains(QStringLiteral("<@Many>")));
}

// Searches ignore letter case for plain ASCII names (folded by the list
// itself) and for names with other letters (folded by Unicode's rules) alike,
// and a name never matches one that differs in more than case.
TEST(CaseInsensitiveList, FindsNamesAndLinesWhateverTheirCase)
{
    // setValue stores each name as a name=value line beside the plain lines from add. value()
    // looks up the name part, while indexOf compares whole lines, as the checks below show.
    TCaseInsensitiveStringList list;
    list.setValue(QStringLiteral("@TaxYear"), QStringLiteral("2008"));
    list.setValue(QString::fromUtf8("Ärger"), QStringLiteral("a"));
    list.setValue(QString::fromUtf8("ΣΟΦΙΑ"), QStringLiteral("b"));
    list.add(QStringLiteral("Plain Line"));
    // A trailing space, a missing letter, a dropped umlaut, a different first character, or the
    // whole line used as a name each find nothing.
    struct Case {
        const char *name;
        const char *value;   // what value() finds; "" when nothing
    } cases[] = {
        {"@TaxYear", "2008"},   {"@TAXYEAR", "2008"}, {"@taxyear", "2008"},  {"@TaxYear ", ""},
        {"@TaxYea", ""},        {"ärger", "a"},       {"ÄRGER", "a"},        {"Arger", ""},
        {"σοφια", "b"},         {"ΣΟΦΙΑ", "b"},       {"`TaxYear", ""},      {"@TaxYear=2008", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(list.value(QString::fromUtf8(c.name)), QString::fromUtf8(c.value)) << c.name;

    // The plain line is at index 3, after the three name=value lines. The whole-line search
    // ignores case but not extra characters.
    EXPECT_EQ(list.indexOf(QStringLiteral("PLAIN LINE")), 3);
    EXPECT_EQ(list.indexOf(QStringLiteral("@taxyear=2008")), 0);
    EXPECT_EQ(list.indexOf(QStringLiteral("Plain Line!")), -1);

    // Setting a name in another case replaces the line, and the whole-line
    // search sees the new text.
    list.setValue(QStringLiteral("@TAXYEAR"), QStringLiteral("2009"));
    // Still four lines: the old line at index 0 was replaced in place and now takes the case of
    // the new name.
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.at(0), QStringLiteral("@TAXYEAR=2009"));
    EXPECT_EQ(list.indexOf(QStringLiteral("@taxyear=2009")), 0);
    EXPECT_EQ(list.indexOf(QStringLiteral("@taxyear=2008")), -1);
}

class ReviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearReviewLists();
        DataChanged = false;
    }
    void TearDown() override { ClearReviewLists(); }
    static QStringList reviewList()
    {
        QStringList list;
        TReviewManager::GetReviewList(list);
        return list;
    }
    // The list starts with a stale entry to show that FirstScreenToReview empties it before
    // filling it.
    static QStringList firstToReview()
    {
        QStringList list{QStringLiteral("stale")};
        TReviewManager::FirstScreenToReview(list);
        return list;
    }
};

// A page index of -1 with a message registers, and so does a key with a sub-key after | and no
// message. Index -2 with a message throws, and so does a page index whose message is only spaces.
// A screen that failed to register has no key, and key lookup ignores the class name's case.
TEST_F(ReviewTest, RegistrationNeedsPageAndMessageForItems)
{
    EXPECT_NO_THROW(TReviewManager::RegisterScreen("TA", "Q02", -1, "Item 2"));
    EXPECT_NO_THROW(TReviewManager::RegisterScreen("TB", "Q02|sub", -7, QString()));
    EXPECT_THROW(TReviewManager::RegisterScreen("TC", "Q03", -2, "Item 3"), ENoValidationMessageProvidedException);
    try {
        TReviewManager::RegisterScreen("TD", "Q04", 100, "   ");
        FAIL() << "no exception";
    } catch (const ENoValidationMessageProvidedException &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Dulo Internal Error: No validation error or page index provided for screen class TD"));
    }
    // A lookup's key must name a sub-key.
    EXPECT_THROW(TReviewManager::RegisterLookup("Grid", "NoBar"), ENoValidationMessageProvidedException);
    EXPECT_EQ(TReviewManager::GetReviewKey("ta"), QStringLiteral("Q02"));
    EXPECT_TRUE(TReviewManager::GetReviewKey("TC").isEmpty());
}

// A screen needs review when a marked key begins with its own key, so the table key Q01|... marks
// item Q01 but not Q010. Marking twice stores one entry. The first-to-review entry is the page
// index padded to four digits followed by the message: 501 gives 0501Item 1.
TEST_F(ReviewTest, SubKeysMarkTheirItemAndClearingAnItemClearsThem)
{
    TReviewManager::RegisterScreen("TItem", "Q01", 501, "Item 1");
    TReviewManager::RegisterScreen("TTable", "Q01|Item 1 - Table", -1, QString());
    TReviewManager::RegisterScreen("TOther", "Q010", 600, "Other");
    EXPECT_TRUE(firstToReview().isEmpty());

    TReviewManager::MarkForReview("TTable");
    TReviewManager::MarkForReview("TTable");
    EXPECT_EQ(reviewList(), QStringList{"Q01|Item 1 - Table"});
    EXPECT_TRUE(TReviewManager::NeedsReview("TItem"));
    EXPECT_FALSE(TReviewManager::NeedsReview("TOther"));
    EXPECT_EQ(firstToReview(), QStringList{"0501Item 1"});

    TReviewManager::MarkForReview("TItem");
    TReviewManager::MarkForReview("TOther");   // "Q010" also starts with "Q01"
    // Clearing by prefix removes every mark starting with Q01, the table sub-key and Q010 alike,
    // so the list is left empty.
    TReviewManager::ClearReview("TItem");
    EXPECT_TRUE(reviewList().isEmpty());

    // Presence ignores letter case; clearing by prefix does not.
    const QStringList lowerCase{"q01"};
    // An outside list installed with SetReviewList serves as the marks; passing null leaves an
    // empty list.
    TReviewManager::SetReviewList(&lowerCase);
    EXPECT_TRUE(TReviewManager::NeedsReview("TItem"));
    TReviewManager::ClearReview("TItem");
    EXPECT_EQ(reviewList(), QStringList{"q01"});
    TReviewManager::SetReviewList(nullptr);
    EXPECT_TRUE(reviewList().isEmpty());
}

// Registrations come out as flat pairs: a LookupRequiresSave|name line, then its key.
// SetRegistrations takes the same pairs back, and a trailing name with no key gets no key. Marking
// a lookup makes its owning screen need review through the prefix rule.
TEST_F(ReviewTest, LookupRegistrationsTravelAsPairs)
{
    TReviewManager::RegisterScreen("TItem", "Q05", 801, "Item 5");
    TReviewManager::RegisterLookup("Grid1", "Q05|grid");
    TReviewManager::MarkLookupForReview("Grid1");
    EXPECT_TRUE(TReviewManager::LookupNeedsReview("Grid1"));
    EXPECT_TRUE(TReviewManager::NeedsReview("TItem"));

    QStringList pairs;
    TReviewManager::GetLookupRegistrations(pairs);
    EXPECT_EQ(pairs, (QStringList{"LookupRequiresSave|Grid1", "Q05|grid"}));

    ClearReviewLists();
    TReviewManager::SetRegistrations(QStringList{"LookupRequiresSave|Grid1", "Q05|grid", "LookupRequiresSave|Odd"});
    const QStringList saved{"Q05|grid"};
    TReviewManager::SetReviewList(&saved);
    EXPECT_TRUE(TReviewManager::LookupNeedsReview("grid1"));
    EXPECT_TRUE(TReviewManager::GetReviewKey("LookupRequiresSave|Odd").isEmpty());
    // Registrations read back from a file carry no page: nothing to list.
    EXPECT_TRUE(firstToReview().isEmpty());
}

// The free functions wrap the manager and set DataChanged only when the marks really change.
// Repeated marks, clearing an unmarked screen, and marking an unregistered class therefore leave
// the flag false.
TEST_F(ReviewTest, ReturnScreensAreRegisteredInOrder)
{
    RegisterReviewScreens();
    EXPECT_EQ(TReviewManager::Registrations().count(), kReviewRegistrationCount);
    EXPECT_EQ(TReviewManager::Registrations().at(0), QStringLiteral("TWelcome06a=Personal details"));
    EXPECT_EQ(TReviewManager::Registrations().at(159), QStringLiteral("TQSuperLumpSum02=SLS|Worksheets"));

    MarkForReview("TQ03_07");
    EXPECT_TRUE(DataChanged);
    EXPECT_TRUE(NeedsReview("TQ03_03"));
    QStringList list;
    ListScreensToReview(list);
    EXPECT_EQ(list, QStringList{"0501Item 1 && 3 - Salary and wages"});

    // Marking what is already marked, or clearing what is not, changes nothing.
    DataChanged = false;
    MarkForReview("TQ03_07");
    MarkForReview("TQ03_03");
    ClearReviewMark("TQ03_10");
    MarkForReview("TNotRegistered");
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(reviewList(), QStringList{"Q01|Item 1 - Table"});

    // Clearing TQ03_03 removes the shared table mark set through TQ03_07, so neither screen needs
    // review afterwards.
    ClearReviewMark("TQ03_03");
    EXPECT_TRUE(DataChanged);
    EXPECT_FALSE(NeedsReview("TQ03_07"));
}

TEST_F(ReviewTest, SharedKeysListTheFirstRegistration)
{
    RegisterReviewScreens();
    MarkForReview("TQManagedFunds08");
    EXPECT_TRUE(NeedsReview("TQManagedFunds01"));
    EXPECT_TRUE(NeedsReview("TQManagedFunds07"));
    QStringList list;
    ListScreensToReview(list);
    EXPECT_EQ(list, QStringList{"0301Managed Funds"});

    ClearReviewMark("TQManagedFunds08");
    MarkForReview("TQFTBCLAIMEDFAO");
    EXPECT_TRUE(NeedsReview("TQFTB_26"));
    // The reused list ends with one entry, so ListScreensToReview replaces its contents rather
    // than appending.
    ListScreensToReview(list);
    EXPECT_EQ(list, QStringList{"7801Family Tax Benefit"});
}

// Both marking and clearing a lookup set DataChanged, and the mark reaches the screen registered
// under the key's leading part.
TEST_F(ReviewTest, LookupMarksSetTheChangedFlag)
{
    RegisterReviewScreens();
    TReviewManager::RegisterLookup("TQ09_02.Grid", "Q10|Item 11 - Table|Grid");
    MarkLookupRequiresSave("TQ09_02.Grid");
    EXPECT_TRUE(DataChanged);
    EXPECT_TRUE(LookupRequiresSave("TQ09_02.Grid"));
    EXPECT_TRUE(NeedsReview("TQ09_01"));
    DataChanged = false;
    ClearLookupRequiresSave("TQ09_02.Grid");
    EXPECT_TRUE(DataChanged);
    EXPECT_FALSE(LookupRequiresSave("TQ09_02.Grid"));
}

}  // namespace
