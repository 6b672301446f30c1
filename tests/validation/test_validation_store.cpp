/*
 * Tests the validation message store and the runner that calls each validation section in turn:
 * how a stored line is built from a text id, page, code and optional item, the hundred-line cap,
 * the stop flag, sections that throw, warnings that append, the unknown-address check and the
 * review message. The fixture copies the tables from ValidationSteps and WarningSteps in SetUp and
 * writes them back in TearDown, so a test may swap any section's run pointer for a counting stub.
 * Those stubs are static functions that share the counter ranSteps, which SetUp sets back to zero.
 */
#include "tests/validation/ValidationFixture.h"

#include "store/DuloFields.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "validation/ValidationMessages.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace dulo;

namespace {
class ValidationStore : public test::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        savedSteps = ValidationSteps();
        savedWarnings = WarningSteps();
        // Tests that count runs need this reset, because the static counter would otherwise carry
        // over from the previous test.
        ranSteps = 0;
    }
    void TearDown() override
    {
        // Writing the copies back undoes StubSections and direct assignments such as
        // ValidationSteps()[2].run = Throws, which would otherwise reach later tests.
        ValidationSteps() = savedSteps;
        WarningSteps() = savedWarnings;
        ValidationTest::TearDown();
    }
    // Nineteen sections that only count their runs; some add a message.
    static void Quiet() { ++ranSteps; }
    // Adds exactly one message on each run, so the number of stored lines equals the number of
    // faulty sections that ran.
    static void Faulty() { ++ranSteps; AddValidationMessage(5116, 201, 99001700, QStringLiteral("Sex")); }
    // Lets a section fail with an exception; the test that uses it expects the runner to store the
    // exception's text and go on to the next section.
    static void Throws() { ++ranSteps; throw std::runtime_error("Can't convert Tag to Field. Tag=ZZQ"); }
    // Section numbers are 1-based: {2, 5} makes the second and fifth entries Faulty and leaves
    // every other entry Quiet.
    void StubSections(std::initializer_list<int> faultySteps)
    {
        auto &steps = ValidationSteps();
        for (auto &s : steps)
            s.run = Quiet;
        for (int n : faultySteps)
            steps[size_t(n - 1)].run = Faulty;
    }
    std::vector<TValidationStep> savedSteps, savedWarnings;
    // Static inline, because Quiet, Faulty and Throws are plain functions without captures and
    // must still reach the counter.
    static inline int ranSteps = 0;
};
}  // namespace

TEST_F(ValidationStore, MessageTextFromIdsItemAndMissingTexts)
{
    AddValidationMessage(5107, 201, 99000700, QStringLiteral("AAE - Tax Agent No"));
    // An id with no text is stored as its id and page, with the item text still added in
    // parentheses.
    AddValidationMessage(9999, 201, 5, QStringLiteral("X"));
    AddValidationMessage(5116, 201, 99001700, QString(), 15104);   // the alternative replaces the first text
    AddValidationMessage(5116, 203, 99001700, QString(), 15999);   // a missing alternative is named
    AddValidationMessage(5107, 201, 99000700);                     // no item: nothing appended
    // Lines appear in call order, and each known text is followed by " (item)" only when an item
    // was given.
    EXPECT_EQ(ValidationMessages,
              QStringList({"V7     - Length of tag value exceeds maximum length (AAE - Tax Agent No)",
                           "Res ID: 9999  ScreenID: 201 (X)", "V17    - Family name must be present",
                           "Res ID: 15999  ScreenID: 203", "V7     - Length of tag value exceeds maximum length"}));
    // Pages and codes are parallel to the message list, so index 3 is the fourth call's page.
    EXPECT_EQ(ValidationPages[3], 203);
    EXPECT_EQ(ValidationCodes[2], 99001700);
    // Texts keep their trailing blank and their Windows-1252 characters.
    EXPECT_EQ(ValidationString(15383), "V15    - Invalid restricted name text field in Family Name ");
    EXPECT_TRUE(ValidationString(5035).contains(QChar(0x2013)));
}

TEST_F(ValidationStore, ItemMarkIsReplacedOnce)
{
    EXPECT_TRUE(HasItemMark("a <<Item>> b <<Item>>"));
    // Only the first mark is replaced; the second one is left in the text.
    EXPECT_EQ(ReplaceItemMark("a <<Item>> b <<Item>>", "21 - Rental income"), "a 21 - Rental income b <<Item>>");
    EXPECT_FALSE(HasItemMark("V7     - Length"));
}

TEST_F(ValidationStore, KeepsAtMostOneHundredMessages)
{
    // Fills the store to exactly its limit, with pages 200 to 299 and codes 0 to 99.
    for (int i = 0; i < 100; ++i)
        StoreValidationMessage(QString::number(i), 200 + i, i);
    // Both routes drop the 101st line instead of overwriting the last one, so entry 99 still holds
    // "99", page 299 and code 99.
    StoreValidationMessage("dropped", 7701, 42);
    AddValidationMessage(5107, 7701, 42);
    ASSERT_EQ(ValidationMessages.size(), 100);
    EXPECT_EQ(ValidationMessages.last(), "99");
    EXPECT_EQ(ValidationPages[99], 299);
    EXPECT_EQ(ValidationCodes[99], 99);
}

TEST_F(ValidationStore, StopFlagEndsTheRunAfterTheFirstFaultySection)
{
    // With the stop flag set, the run ends after section 2, its first faulty section, so only 2
    // sections run and 1 line is stored; without the flag, all 19 run and sections 2 and 5 each
    // add a line.
    StubSections({2, 5});
    EXPECT_FALSE(ValidateReturn(true));
    EXPECT_EQ(ValidationMessages.size(), 1);
    EXPECT_EQ(ranSteps, 2);

    ranSteps = 0;
    EXPECT_FALSE(ValidateReturn(false));
    EXPECT_EQ(ValidationMessages.size(), 2);
    EXPECT_EQ(ranSteps, 19);
}

TEST_F(ValidationStore, CleanRunEmptiesTheStoreAndZeroesPagesAndCodes)
{
    // A stale line from an earlier run; a clean run must remove it and set every one of the
    // kMaxValidationMessages page and code slots to zero.
    StoreValidationMessage("old", 201, 99001700);
    StubSections({});
    EXPECT_TRUE(ValidateReturn(true));
    EXPECT_TRUE(ValidationMessages.isEmpty());
    for (int i = 0; i < kMaxValidationMessages; ++i)
        ASSERT_TRUE(ValidationPages[size_t(i)] == 0 && ValidationCodes[size_t(i)] == 0);
}

TEST_F(ValidationStore, SectionThatThrowsBlocksTheReturnAndLaterSectionsRun)
{
    StubSections({});
    // Index 2 is the third section; it throws, yet sections 4 to 19 still run.
    ValidationSteps()[2].run = Throws;
    EXPECT_FALSE(ValidateReturn(false));
    EXPECT_EQ(ranSteps, 19);
    ASSERT_EQ(ValidationMessages.size(), 1);
    EXPECT_TRUE(ValidationMessages[0].contains("Tag=ZZQ"));
}

TEST_F(ValidationStore, WarningsAppendWithoutClearing)
{
    StoreValidationMessage("error", 201, 1);
    // Replaces the whole warning table with a single step that adds W501.
    WarningSteps() = {{"warnings", [] { AddValidationMessage(7501, 201, 98050100); }}};
    EXPECT_FALSE(ValidateWarnings());
    // A second call adds the same line again, after the earlier ones: nothing is cleared and
    // nothing is merged.
    EXPECT_FALSE(ValidateWarnings());
    EXPECT_EQ(ValidationMessages, QStringList({"error", "W501   - Name field contains repeated alphas.",
                                               "W501   - Name field contains repeated alphas."}));
}

TEST_F(ValidationStore, UnknownAddressCheckReadsTheFieldInUpperCase)
{
    SetFieldStr(13, "unknown town");
    // Field 13 holds lower-case text but still matches, because the check reads it in upper case;
    // field 11 is empty and adds nothing. The code argument 611 becomes the stored code.
    CheckUnknownAddress(13, 611, 203, QString());
    CheckUnknownAddress(11, 611, 203, QString());
    ASSERT_EQ(ValidationMessages, QStringList({"V210M  - UNKNOWN is not a valid Address"}));
    EXPECT_EQ(ValidationCodes[0], 611);
}

TEST_F(ValidationStore, ReviewStepAddsOneMessageForTheFirstMarkedScreen)
{
    // Clears marks from earlier tests first; the same call at the end keeps this test's marks away
    // from later ones.
    ClearReviewLists();
    RegisterReviewScreens();
    AddReviewMessage();
    EXPECT_TRUE(ValidationMessages.isEmpty());

    // Two screens are marked, but only one line is added, for the first marked screen.
    MarkForReview(QStringLiteral("TQ09_02"));
    MarkForReview(QStringLiteral("TQ19_01"));
    AddReviewMessage();
    ASSERT_EQ(ValidationMessages.size(), 1);
    EXPECT_TRUE(ValidationMessages[0].startsWith("V9999  - Review data. ("));
    EXPECT_TRUE(ValidationMessages[0].endsWith(")"));
    EXPECT_GT(ValidationPages[0], 0);
    EXPECT_EQ(ValidationCodes[0], 97999900);
    ClearReviewLists();
}
