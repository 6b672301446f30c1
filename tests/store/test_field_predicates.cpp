/*
 * Runs the text and field predicates against inputs with known answers. The pure text predicates
 * run from one table: each row names the predicate, gives the input as UTF-8 and states the
 * expected result, so a failure prints the row's label and text. The fixture tests allocate the
 * field store once and clear it before each test. They then set fields through the text and
 * streams helpers before calling predicates that read fields by number. The superannuation tests
 * also pass worksheets through LoadWorksheet and SaveWorksheet to check predicates that read the
 * stored worksheet lists.
 */
#include "store/FieldPredicates.h"
#include "store/Worksheets.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dulo;

namespace {

struct TextCase {
    const char *what;
    // std::function lets one table hold predicates of different function types, as long as each
    // takes a QString and gives a bool.
    std::function<bool(const QString &)> predicate;
    const char *text;
    bool expected;
};

TEST(FieldPredicates, TextPredicates)
{
    // The rows fix these boundaries. A postcode has four digits from 0200 to 9999, may lead with
    // spaces but not trail them, and takes no sign. An amount is bad with more than two decimals,
    // a minus sign or letters, but empty text and an exponent pass. 9223372036854775807, the int64
    // maximum, fits while one more does not. Title, suffix and trustee words match only as whole
    // words, ignoring case. ContainsStateCode finds spaced codes such as S A, which IsStateCode
    // rejects.
    const TextCase cases[] = {
        {"postcode", IsValidPostcode, "0200", true},
        {"postcode", IsValidPostcode, "200", false},
        {"postcode", IsValidPostcode, "9999", true},
        {"postcode", IsValidPostcode, "0199", false},
        {"postcode", IsValidPostcode, "12a4", false},
        {"postcode", IsValidPostcode, " 2600", true},
        {"postcode", IsValidPostcode, "2600 ", false},
        {"postcode", IsValidPostcode, "+200", false},
        {"postcode", IsValidPostcode, "", false},
        {"health fund", IsHealthFundCode, "mbf", true},
        {"health fund", IsHealthFundCode, "XYZ", false},
        {"non-digit", ContainsNonDigit, "", false},
        {"non-digit", ContainsNonDigit, "12 3", true},
        {"bad amount", IsBadAmount, "12.99", false},
        {"bad amount", IsBadAmount, "12.991", true},
        {"bad amount", IsBadAmount, "-1", true},
        {"bad amount", IsBadAmount, "", false},
        {"bad amount", IsBadAmount, "abc", true},
        {"bad amount", IsBadAmount, "1e3", false},
        {"not int64", IsNotInt64, "9223372036854775807", false},
        {"not int64", IsNotInt64, "9223372036854775808", true},
        {"not int64", IsNotInt64, "", false},
        {"integer text", IsIntegerText, " 12 34 ", true},
        {"integer text", IsIntegerText, "   ", false},
        {"integer text", IsIntegerText, "12-34", false},
        {"digits and spaces", IsDigitsAndSpaces, " 1 2 ", true},
        {"digits and spaces", IsDigitsAndSpaces, "1a", false},
        {"punctuation", HasInvalidPunctuation, "a,b", true},
        {"punctuation", HasInvalidPunctuation, "O'Brien-Smith", false},
        {"restricted name", HasNonRestrictedNameChar, "O'Brien-Smith 2", false},
        {"restricted name", HasNonRestrictedNameChar, "Smith.", true},
        {"address", HasInvalidAddressChar, "Unit 1/23 Smith & Co (rear)", false},
        {"address", HasInvalidAddressChar, "23, Main St", true},
        {"text", HasInvalidTextChar, "Ok: 100% [yes]?", false},
        {"text", HasInvalidTextChar, "tab\there", true},
        {"text", HasInvalidTextChar, "caf\xc3\xa9", true},
        {"text", HasInvalidTextChar, "two\r\nlines", true},
        {"add info", HasInvalidAddInfoChar, "two\r\nlines", false},
        {"add info", HasInvalidAddInfoChar, "caf\xc3\xa9", true},
        {"name set", HasInvalidNameChar, "Smith_Jones (x)", false},
        {"name set", HasInvalidNameChar, "a*b", true},
        {"name set", HasInvalidNameChar, "a^b", true},
        {"name set", HasInvalidNameChar, "a~b", true},
        // Names.
        {"title", NameHasTitle, "Mr Smith", true},
        {"title", NameHasTitle, "MRSMITH", false},
        {"title", NameHasTitle, "Jane Smith ms", true},
        {"representative", NameHasRepresentativeWords, "Jones exec for Smith", true},
        {"trustee", NameHasTrusteeWords, "Exec Smith", true},
        {"trustee", NameHasTrusteeWords, "Executive Smith", false},
        {"suffix", NameHasSuffix, "John Smith Jnr", true},
        {"suffix", NameHasSuffix, "John Smithiii", false},
        {"trading as", NameEndsWithTradingAs, "Smith t/a p'ship", true},
        {"trading as", NameEndsWithTradingAs, "Smith T/A Shop", false},
        {"partnership", NameEndsWithPartnership, "Smith & Jones p/ship ", true},
        {"partnership", NameEndsWithPartnership, "Smith Pship x", false},
        {"repeated separator", HasRepeatedSeparator, "Smith  Jones", true},
        {"repeated separator", HasRepeatedSeparator, "O''Brien", true},
        {"repeated separator", HasRepeatedSeparator, "Smith -Jones", false},
        {"spaced hyphen", HasSpacedHyphen, "Smith - Jones", true},
        {"spaced hyphen", HasSpacedHyphen, "Smith-Jones", false},
        {"triple letter", HasTripleLetter, "Baaad", true},
        {"triple letter", HasTripleLetter, "Smi111th", false},
        // States.
        {"state code", IsStateCode, " nsw ", true},
        {"state code", IsStateCode, "N S W", false},
        {"contains state", ContainsStateCode, "North N S W", true},
        {"contains state", ContainsStateCode, "SMITH SA", true},
        {"contains state", ContainsStateCode, "SANDY", false},
        {"contains state", ContainsStateCode, "S A", true},
        {"contains state", ContainsStateCode, "Glebe  nsw  2037", true},
        {"contains state", ContainsStateCode, "WAVERLEY", false},
        // Identifiers.
        {"test TFN", IsTestTaxFileNumber, "999 999 999", true},
        {"test TFN", IsTestTaxFileNumber, "0999999999", true},
        {"test TFN", IsTestTaxFileNumber, "1000001", true},
        {"test TFN", IsTestTaxFileNumber, "123456782", false},
        {"test TFN", IsTestTaxFileNumber, "99999999999", false},
        {"test TFN", IsTestTaxFileNumber, "no digits", false},
        {"test agent", IsTestTaxAgentNumber, "00013000", true},
        {"test agent", IsTestTaxAgentNumber, "13000", false},
        {"test ABN", IsTestABN, "84 111 122 223", true},
        {"test ABN", IsTestABN, "84111122224", false},
        {"invalid agent", IsInvalidTaxAgentNumber, "", true},
        {"invalid agent", IsInvalidTaxAgentNumber, "0", true},
        {"invalid agent", IsInvalidTaxAgentNumber, "00013000", false},
        {"invalid agent", IsInvalidTaxAgentNumber, "13000", false},
        {"invalid agent", IsInvalidTaxAgentNumber, "00013001", true},
        {"invalid agent", IsInvalidTaxAgentNumber, "000130009", false},
    };
    // The label and quoted text go into the failure message, since many rows share a label.
    for (const TextCase &c : cases)
        EXPECT_EQ(c.predicate(QString::fromUtf8(c.text)), c.expected) << c.what << ": \"" << c.text << "\"";
    // EndsWithText takes the ending first and ignores case. An ending longer than the text never
    // matches.
    EXPECT_TRUE(EndsWithText(QStringLiteral("ship"), QStringLiteral("PARTNERSHIP")));
    EXPECT_FALSE(EndsWithText(QStringLiteral("long suffix"), QStringLiteral("fix")));
}

class FieldPredicatesTest : public ::testing::Test {
protected:
    // As in the array helper tests, the store is allocated once per suite and cleared before each
    // test.
    static void SetUpTestSuite() { AllocateFieldStore(); }
    void SetUp() override { ClearAllFields(); }
    static void text(int n, const char *value) { SetFieldStr(n, QString::fromUtf8(value)); }
    // All cells go into list field 408 as one flat list. The superannuation cases read it as rows
    // of five cells.
    static void streams(std::initializer_list<const char *> cells)
    {
        QStringList list;
        for (const char *c : cells)
            list << QString::fromUtf8(c);
        SetFieldLst(408, list);
    }
};

TEST_F(FieldPredicatesTest, FieldAndAddressPredicates)
{
    // Fields 60 to 69 hold a sample address and related texts. Fields 70 to 74 stay empty until 72
    // is set below, so they stand for missing parts.
    text(60, "Unit 4 Smith St");
    text(61, "Ashfield");
    text(62, "NSW");
    text(63, "2131");
    text(64, "c/- J Smith");
    text(65, "  as above ");
    text(66, "Co Jones");
    text(67, "australia");
    text(68, "N.S.W.");
    text(69, "21311");

    // "Unit 4 Smith St" has 15 characters, more than 14. With the third argument true the same
    // text no longer counts as longer, so that flag changes how the text is measured.
    EXPECT_TRUE(FieldLongerThan(60, 14, false));
    EXPECT_FALSE(FieldLongerThan(60, 14, true));
    EXPECT_FALSE(FieldLongerThan(0, -1, false));
    EXPECT_TRUE(FieldNotAllDigits(60, QString()));
    EXPECT_FALSE(FieldNotAllDigits(63, QString()));
    // kTextInsteadOfField makes the check read the given text rather than a field.
    EXPECT_TRUE(FieldNotAllDigits(kTextInsteadOfField, QStringLiteral("12a")));
    EXPECT_FALSE(FieldNotAllDigits(70, QString()));   // empty
    EXPECT_TRUE(FieldHasDigit(60));
    EXPECT_FALSE(FieldHasDigit(61));

    // With no country field, or with an empty one, digits in the suburb are reported.
    EXPECT_TRUE(SuburbHasDigits(kNoCountryField, 60));
    EXPECT_FALSE(SuburbHasDigits(67, 60));   // an overseas address may
    EXPECT_TRUE(SuburbHasDigits(70, 60));    // an empty country field
    text(71, "Ashfield NSW");
    EXPECT_TRUE(SuburbHasStateCode(kNoCountryField, 71));
    EXPECT_FALSE(SuburbHasStateCode(kNoCountryField, 61));

    EXPECT_TRUE(AustralianAddressIncomplete(60, 70, 62, 63));
    EXPECT_FALSE(AustralianAddressIncomplete(60, 61, 62, 63));
    EXPECT_FALSE(AustralianAddressIncomplete(70, 72, 62, 63));
    EXPECT_TRUE(OverseasAddressIncomplete(60, 61, 70));
    EXPECT_TRUE(AddressPartsNeedChecking(70, 61, 67));
    // The outcome turns on the fourth argument: the empty field 73 conflicts, while "australia" in
    // 67 does not.
    EXPECT_TRUE(AddressCountryConflict(60, 70, 72, 73, 74));
    EXPECT_FALSE(AddressCountryConflict(60, 70, 72, 67, 74));
    EXPECT_TRUE(PostcodeMissingForState(62, 70));
    EXPECT_TRUE(StateMissingForPostcode(63, 70));
    EXPECT_TRUE(AddressPartsAllEmpty(70, 72, 73));
    EXPECT_TRUE(AddressPartlyFilled(60, 70, 72, 73));
    EXPECT_FALSE(AddressPartlyFilled(60, 61, 62, 63));
    // Field 67 is lower case, so the country match ignores case.
    EXPECT_TRUE(CountryIsAustralia(67));
    // "NSW" is valid, "N.S.W." with dots is not, and an empty state field is not reported.
    EXPECT_FALSE(InvalidStateField(62));
    EXPECT_TRUE(InvalidStateField(68));
    EXPECT_FALSE(InvalidStateField(70));
    EXPECT_FALSE(InvalidPostcodeField(63));
    // A five-digit postcode is invalid.
    EXPECT_TRUE(InvalidPostcodeField(69));

    // A care-of line is reported when the next line is empty, and not once that line holds text.
    EXPECT_TRUE(CareOfWithoutSecondLine(64, 70));
    EXPECT_FALSE(CareOfWithoutSecondLine(64, 61));
    EXPECT_TRUE(StartsWithCareOf(64));
    // "Co Jones" counts as a care-of reference, while a plain suburb does not.
    EXPECT_TRUE(HasCareOfReference(66));
    EXPECT_FALSE(HasCareOfReference(61));
    text(72, "Flat 2 care of Smith");
    EXPECT_TRUE(HasCareOfReference(72));
    EXPECT_TRUE(StartsWithCareOf(72));
    // Spaces around "as above" do not stop the match.
    EXPECT_TRUE(HasAsAbove(65));

    // With six cells, (1, 0) reads cell 1, trimmed, and (0, 1) reads cell 5, so the second
    // argument steps by five. (1, 1) would be cell 6, past the end, and gives empty text, as does
    // a null table.
    const QStringList table{"a", " b ", "c", "d", "e", "f"};
    EXPECT_EQ(TableCell(&table, 1, 0), QStringLiteral("b"));
    EXPECT_EQ(TableCell(&table, 0, 1), QStringLiteral("f"));
    EXPECT_TRUE(TableCell(&table, 1, 1).isEmpty());
    EXPECT_TRUE(TableCell(nullptr, 0, 0).isEmpty());
}

TEST_F(FieldPredicatesTest, SuperannuationStreamOffsets)
{
    // Columns: payer, taxed element, untaxed element, code, offset.
    struct Case {
        // Each case sets the birth date in field 27 and the stream list, then states whether the
        // offset needs review.
        const char *birth;
        std::initializer_list<const char *> rows;
        bool expected;
    } cases[] = {
        {"15/05/1950", {"P", "1000", "0", "A", "160"}, true},    // allowed 150
        {"15/05/1950", {"P", "1000", "0", "A", "150"}, false},
        {"15/05/1950", {"P", "0", "500", "B", ""}, true},         // code B without a taxed element
        {"01/01/1960", {"P", "1000", "", "A", "10"}, true},       // no offset for code A after 1953
        {"01/01/1960", {"P", "1000", "", "C", "150"}, false},
        {"01/07/1947", {"P", "1000", "1000", "C", "250"}, false}, // 15 % + 10 %
        {"01/07/1947", {"P", "1000", "1000", "C", "250.01"}, true},
        {"30/06/1947", {"P", "1000", "1000", "C", "101"}, true},  // only 10 % of the untaxed element
        {"01/01/1949", {"P", "", "1000", "D", "100"}, false},
        {"01/01/1949", {"P", "", "1000", "C", "100"}, true},      // untaxed only, not a death benefit
        // A code outside A to D keeps the allowed offset of the row before.
        {"01/01/1960", {"P", "1000", "", "C", "", "Q", "1000", "", "X", "150"}, false},
        {"01/01/1960", {"P", "1000", "", "A", "", "Q", "1000", "", "X", "1"}, true},
        {"01/01/1960", {"P", "1000", "", "C"}, false},            // an incomplete row is no row
    };
    // For 1950 and code A, the allowed offset is 15 % of the 1000 taxed element, 150, so 160 needs
    // review and 150 does not. For 01/07/1947 and code C it is 150 plus 10 % of the untaxed 1000,
    // 250, so only 250.01 needs review. Born 30/06/1947, only the 10 % is allowed, 100, so 101
    // needs review.
    for (const Case &c : cases) {
        // Fields are cleared for each case so that nothing from an earlier case remains.
        ClearAllFields();
        text(27, c.birth);
        streams(c.rows);
        EXPECT_EQ(SuperStreamOffsetNeedsReview(), c.expected) << c.birth << " " << *(c.rows.begin() + 4);
    }
    ClearAllFields();
    // With no birth date and no streams there is nothing to review.
    EXPECT_FALSE(SuperStreamOffsetNeedsReview());

    // A code D row with a taxed element of 1000 is found; with a zero taxed element it is not.
    streams({"P", "1000", "", "D", ""});
    EXPECT_TRUE(DeathBenefitStreamHasTaxedElement());
    streams({"P", "0", "100", "D", ""});
    EXPECT_FALSE(DeathBenefitStreamHasTaxedElement());
}

TEST_F(FieldPredicatesTest, SuperWorksheetsAreReadAndStoredBack)
{
    // Field 27 holds the birth date that the super predicates read.
    text(27, "10/10/1946");
    // Lump sum worksheets: an amount paid before and one after the 60th
    // birthday (10/10/2006).
    LoadWorksheet(1682, 1);
    // The amount and date are set on the loaded worksheet fields and stored as worksheet 1. The
    // date falls before the birthday, so the amount does not count.
    SetFieldVal(712, 5000.0L);
    text(716, "01/01/2006");
    SaveWorksheet(1682, 1);
    EXPECT_FALSE(SuperLumpSumPaidAfterSixty());
    ASSERT_TRUE(WorksheetListNotEmpty(1682));
    EXPECT_TRUE(FieldIsEmpty(712));   // stored back, current fields emptied
    SetFieldVal(712, 0.4L);           // rounds to nothing
    text(716, "01/01/2007");
    // This worksheet is saved without a fresh load. The amount, under one, reads as nothing, so
    // the later date still does not count.
    SaveWorksheet(1682, 2);
    EXPECT_FALSE(SuperLumpSumPaidAfterSixty());
    SetFieldVal(712, 1.0L);
    // One dollar paid the day after the 60th birthday is the first record that counts.
    text(716, "11/10/2006");
    SaveWorksheet(1682, 3);
    EXPECT_TRUE(SuperLumpSumPaidAfterSixty());
    // Three worksheets of type 1682 are stored, numbered 1 to 3.
    EXPECT_EQ(HighestWorksheetNumber(1682), 3);

    LoadWorksheet(1675, 1);
    SetFieldVal(717, 10.0L);
    SaveWorksheet(1675, 1);
    // Only the birth date changes between these two checks, so the predicate reads field 27 when
    // called, not when the worksheet was saved.
    EXPECT_TRUE(SuperStreamAgedSixtyOrOver());
    text(27, "01/07/1947");
    EXPECT_FALSE(SuperStreamAgedSixtyOrOver());
}

}  // namespace
