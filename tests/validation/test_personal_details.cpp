/*
 * Tests ValidatePersonalDetails against a set of valid details, changing one thing at a time. The
 * fixture fills valid details before each test, and Run clears the earlier messages, validates and
 * returns the new ones. ValidationPages and ValidationCodes hold the page and code of each message
 * at the same index as its text. The case tables reset all fields and refill the valid details
 * before each change, so every case starts from the same return. The expected messages are listed
 * in the order the validator adds them.
 */
#include "tests/validation/ValidationFixture.h"

#include "store/DuloFields.h"
#include "validation/PersonalDetailsRules.h"

#include <gtest/gtest.h>
#include <functional>

using namespace dulo;

namespace {
class PersonalDetails : public test::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        test::FillValidPersonalDetails();
    }
    QStringList Run()
    {
        ValidationMessages.clear();
        ValidatePersonalDetails();
        return ValidationMessages;
    }
};
}  // namespace

TEST_F(PersonalDetails, ValidReturnAddsNothing)
{
    // Details as filled by FillValidPersonalDetails must produce no message; every case below
    // depends on this baseline.
    EXPECT_EQ(Run(), QStringList());
}

// One expected message: its full text with the padded id, its page and its code.
struct Expected {
    const char *text;
    int page;
    int code;
};
struct DetailsCase {
    const char *name;
    std::function<void()> change;
    std::vector<Expected> messages;
};

TEST_F(PersonalDetails, AddressPostcodeSpouseAndRefundCases)
{
    // Both home lines contain 'AS ABOVE' with spaces around it, so this text is expected twice,
    // once per line.
    const char *v1212 = "V1212  - Field contains 'AS ABOVE' at the beginning of the field with space after, in the "
                          "field with space before and after, or at the end of the field with space before (Home address)";
    const std::vector<DetailsCase> cases = {
        {"postal line 1 and suburb empty", [] { ClearField(11); ClearField(13); },
         {{"V17    - Mandatory field missing - Current Postal Address ( - Postal address line 1)", 203, 99001700},
          {"V17    - Mandatory field missing - Current Postal Address ( - Postal address suburb)", 203, 99001700}}},
        {"home line 1 and suburb empty", [] { ClearField(21); ClearField(23); }, {}},
        {"home lines both say as above", [] { SetFieldStr(21, "Flat 1 AS ABOVE here"); SetFieldStr(22, "see AS ABOVE too"); },
         {{v1212, 204, 99121200}, {v1212, 204, 99121200}}},
        {"postcode not digits", [] { SetFieldStr(15, "ABCD"); },
         {{"V35    - Postcode must be between 0200 and 9999 (Postal Address Postcode)", 203, 99003500},
          {"V44    - Invalid integer field (Postal Address Postcode)", 203, 99004400}}},
        {"postcode below range", [] { SetFieldStr(15, "0100"); },
         {{"V35    - Postcode must be between 0200 and 9999 (Postal Address Postcode)", 203, 99003500}}},
        {"postcode too long", [] { SetFieldStr(25, "20000"); },
         {{"V7     - Length of tag value exceeds maximum length (Home address postcode)", 204, 99000700},
          {"V35    - Postcode must be between 0200 and 9999 (Home Address Postcode)", 204, 99003500}}},
        {"home state invalid", [] { SetFieldStr(24, "XYZ"); },
         {{"V35    - State must be one of ACT, NSW, VIC, TAS, QLD, SA, NT or WA (Home Address State)", 204, 99003500}}},
        {"postal line 1 unknown", [] { SetFieldStr(11, "Unknown"); },
         {{"V210M  - UNKNOWN is not a valid Address", 203, 611}}},
        {"spouse first name without family name", [] { SetFieldStr(580, "Jane"); },
         {{"V126   - Spouse or de facto spouse's family name and first name must be present", 7701, 99012600}}},
        {"spouse first name starts with a digit", [] { SetFieldStr(262, "Citizen"); SetFieldStr(580, "1Jane"); SetFieldChecked(266); },
         {{"V1217  - Check individual name", 7701, 99121700}}},
        {"spouse contributions without spouse", [] { SetFieldVal(219, 500); },
         {{"V282   - Check spouse's name or 2007-2008 taxable income of spouse", 7701, 99028200}}},
        {"spouse for the full year without name", [] { SetFieldChecked(266); },
         {{"V281   - Spouse's name is absent", 7701, 99028100}}},
        {"BSB at the lowest refused number", [] { SetFieldStr(35, "012000"); },
         {{"V176   - Bank/State/Branch number invalid", 226, 99017600}}},
        {"BSB just above it", [] { SetFieldStr(35, "012001"); }, {}},
        {"account number with apostrophe and blank", [] { SetFieldStr(36, "12 3'4"); },
         {{"V199   - Account number cannot contain apostrophe character or embedded spaces", 226, 99019900}}},
        {"refund answer no with details", [] { SetFieldUnchecked(34); SetFieldChecked(33); },
         {{"V178A  - No EFT information is required if EFT is not being used this year", 226, 99017801}}},
        {"refund answer yes without account name", [] { ClearField(37); },
         {{"V178B  - BSB Number, Account Number and Account Name must be present", 226, 99017802}}},
    };
    // Resetting and refilling before each case keeps one case's change from reaching the next.
    for (const DetailsCase &c : cases) {
        SCOPED_TRACE(c.name);
        ClearAllFields();
        test::FillValidPersonalDetails();
        c.change();
        const QStringList got = Run();
        // Asserting the count first keeps the loop from indexing past the messages actually
        // returned.
        ASSERT_EQ(got.size(), qsizetype(c.messages.size())) << qPrintable(got.join("\n"));
        for (size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(got[qsizetype(i)], QString::fromUtf8(c.messages[i].text));
            EXPECT_EQ(ValidationPages[i], c.messages[i].page);
            EXPECT_EQ(ValidationCodes[i], c.messages[i].code);
        }
    }
}

TEST_F(PersonalDetails, EmptyFamilyNameGivesTheFamilyNameMessage)
{
    // Only the family name is cleared. Its message has its own wording, with no field named in
    // brackets.
    ClearField(7);
    ASSERT_EQ(Run(), QStringList({"V17    - Family name must be present"}));
    EXPECT_EQ(ValidationPages[0], 201);
    EXPECT_EQ(ValidationCodes[0], 99001700);
}

// Neither sex ticked gives two messages on two different pages, 225 and 201. Lower-case 'mrs' is
// reported as a title mismatch. A date of death of 31/02/2008 is not a date and adds no message. A
// birth date of 01/01/2009 is reported with 15/07/2008 shown as the date.
TEST_F(PersonalDetails, IdentityCases)
{
    const std::vector<DetailsCase> cases = {
        {"neither sex ticked", [] { SetFieldUnchecked(4); SetFieldStr(6, "Dr"); },
         {{"V17    - Mandatory tag and value not present (Sex)", 225, 99001700},
          {"V35    - Sex must be selected as either Male or Female (Taxpayer Sex Code)", 201, 99003500}}},
        {"title in lower case", [] { SetFieldStr(6, "mrs"); },
         {{"V41B   - Title does not match sex code (Title/Sex)", 201, 99004102}}},
        {"test return with a production number", [] { SetFieldChecked(870); },
         {{"V1203  - Production returns cannot have test tax file numbers (Test returns should have test tax file "
           "numbers)", 201, 526}}},
        {"date of birth after today", [] { SetFieldStr(27, "01/01/2009"); },
         {{"V222A  - Date of birth must be less than or equal to today's date (DOB = 01/01/2009  Date: 15/07/2008)",
           201, 99022201}}},
        {"date of birth missing", [] { ClearField(27); },
         {{"V17    - Date of Birth is mandatory", 201, 99001700}}},
        {"date of death after the income year", [] { SetFieldStr(6, "EF"); SetFieldStr(31, "01/07/2008"); },
         {{"TE5009 - Taxpayer date of death cannot be in the future", 201, 97500900}}},
        {"date of death not a date", [] { SetFieldStr(6, "EF"); SetFieldStr(31, "31/02/2008"); }, {}},
        {"mature age offset for a non-resident", [] { SetFieldUnchecked(2); SetFieldChecked(3); SetFieldVal(2037, 500); },
         {{"V1965 - Check residency status or age ", 201, 527}}},
        {"surcharge days missing", [] {
             SetFieldStr(262, "Citizen"); SetFieldStr(580, "Jane"); SetFieldChecked(266); SetFieldVal(96, 90000);
             SetFieldVal(270, 20000);
         },
         {{"V408A  - Number of days not liable for surcharge or spouse income details missing", 7501, 99040801}}},
    };
    for (const DetailsCase &c : cases) {
        SCOPED_TRACE(c.name);
        ClearAllFields();
        test::FillValidPersonalDetails();
        c.change();
        const QStringList got = Run();
        ASSERT_EQ(got.size(), qsizetype(c.messages.size())) << qPrintable(got.join("\n"));
        for (size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(got[qsizetype(i)], QString::fromUtf8(c.messages[i].text));
            EXPECT_EQ(ValidationPages[i], c.messages[i].page);
            EXPECT_EQ(ValidationCodes[i], c.messages[i].code);
        }
    }
}

// After validation, fields 1495, 1496, 1497 and 1499 hold the home address: the two lines set
// here, and the suburb and postcode left as the valid details filled them.
TEST_F(PersonalDetails, ScratchFieldsKeepTheHomeAddress)
{
    SetFieldStr(21, "2 Other Road");
    SetFieldStr(22, "Unit 4");
    Run();
    EXPECT_EQ(GetFieldStr(1495), "2 Other Road");
    EXPECT_EQ(GetFieldStr(1496), "Unit 4");
    EXPECT_EQ(GetFieldStr(1497), "Sydney");
    EXPECT_EQ(GetFieldStr(1499), "2000");
}

// The valid details pass. With field 997 empty, the agent number is reported both as missing and
// as invalid, the first message on page 101.
TEST_F(PersonalDetails, NewReturnAgentNumberPassesAndEmptyOneFailsTwice)
{
    EXPECT_TRUE(Run().isEmpty());
    ClearField(997);
    EXPECT_EQ(Run(), QStringList({"V17    - Mandatory tag and value not present (AAE - Tax Agent No)",
                                  "V21    - Invalid tax agent number (AAE - Tax Agent No)"}));
    EXPECT_EQ(ValidationPages[0], 101);
}
