/*
 * Table-driven tests for the identifier validators, the display formatters and the small text and
 * number helpers. Each table pairs an input with its expected result, and one loop feeds every row
 * to the function under test. Across the validators, empty or blank-only input is accepted, while
 * an all-zero number is rejected by every check except the fund-number one.
 */
#include "store/IdentifierChecks.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {
// One TFN row: raw input text and whether IsValidTFN must accept it.
struct IdCase {
    const char *text;
    bool valid;
};
}  // namespace

TEST(IdentifierChecks, TaxFileNumbers)
{
    // Eight- and nine-digit inputs pass, while "000 000 000" fails even though it has nine digits.
    const IdCase cases[] = {
        {"123 456 782", true}, {"123456782", true}, {"", true},        {"   ", true},
        {"10000001", true},    {"1000001", true},   {"123456783", false}, {"000 000 000", false},
        {"0", false},          {" 0 ", false},      {"1234567890", false}, {"123456", false},
    };
    // Streaming the text makes a failing row name its own input.
    for (const auto &c : cases)
        EXPECT_EQ(IsValidTFN(c.text), c.valid) << c.text;
}

TEST(IdentifierChecks, BusinessNumbers)
{
    // Each row holds the results for both modes, so one table shows where the strict check is
    // tighter than the loose one.
    const struct { const char *text; bool loose; bool strict; } cases[] = {
        {"51 824 753 556", true, true},
        {"51 827 364 041", true, true},
        {"51 824 753 557", false, false},
        {"5182475355", true, false},         // ten digits
        {"51 824 753 5569", true, true},     // judged on its first 11 digits
        {"012 345 678 90", true, false},     // leading zero: strict drops it, ten digits left
        {"0051824753556", true, true},
        {"ABN 51-824-753-556", true, true},  // only the digits count
        {"", true, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsValidABN(c.text, false), c.loose) << c.text;
        EXPECT_EQ(IsValidABN(c.text, true), c.strict) << c.text << " strict";
    }
}

TEST(IdentifierChecks, OtherNumbers)
{
    // A function pointer per row lets one table cover every validator that takes a QString and
    // returns bool.
    const struct { bool (*check)(const QString &); const char *text; bool valid; } cases[] = {
        // Document identification numbers: 9 or 10 digits are padded to 11.
        {IsValidDIN, "100000092", true},
        {IsValidDIN, "1000000094", true},
        {IsValidDIN, "100000093", false},
        {IsValidDIN, "10000009", false},
        {IsValidDIN, "123456789012", false},
        {IsValidDIN, " ", true},
        // Company numbers: weighted sum up to 10 needs check = 10 - sum.
        {IsValidACN, "004 085 616", true},
        {IsValidACN, "000000340", true},     // sum 10, check digit 0
        {IsValidACN, "000000341", false},
        {IsValidACN, "000000019", true},
        {IsValidACN, "000000000", false},
        {IsValidACN, "0", false},
        {IsValidACN, "04085616", false},
        // Superannuation fund numbers: remainder 10 needs check digit 0.
        {IsValidSFN, "100000000", true},
        {IsValidSFN, "100000001", false},
        {IsValidSFN, "100000093", true},
        {IsValidSFN, "000000000", true},
        {IsValidSFN, "0", false},
        // Employer group numbers.
        {IsValidEGN, "1000 0001", true},
        {IsValidEGN, "10000002", false},
        {IsValidEGN, "00000000", false},
        {IsValidEGN, "1000001", false},
        // Medicare card numbers: ten digits, first 2..6, ninth is the check.
        {IsValidMedicareNumber, "2123 45670 1", true},
        {IsValidMedicareNumber, "2123456711", false},
        {IsValidMedicareNumber, "1123456701", false},
        {IsValidMedicareNumber, "7123456701", false},
        {IsValidMedicareNumber, "2123A56701", false},
        {IsValidMedicareNumber, "212345670", false},
        {IsValidMedicareNumber, "21234567011", false},
        {IsValidMedicareNumber, "  ", true},
    };
    // The row's own check function is called, so rows for different validators can sit in any
    // order.
    for (const auto &c : cases)
        EXPECT_EQ(c.check(c.text), c.valid) << c.text;
}

TEST(IdentifierChecks, DisplayLayouts)
{
    // The formatters drop blanks and regroup the digits. FormatABN left-pads to 11 digits,
    // FormatACN to 9, and FormatDIN keeps only the first 11. A TFN of six digits is left
    // ungrouped, and a partial Medicare number gets only the groups it can fill.
    const struct { QString (*format)(const QString &); const char *text; const char *shown; } cases[] = {
        {FormatTFN, "123456782", "123 456 782"},
        {FormatTFN, "10000001", "10 000 001"},
        {FormatTFN, "1 000001", "1 000 001"},
        {FormatTFN, "12 34 56", "123456"},
        {FormatABN, "12345", "00 000 012 345"},
        {FormatABN, "51824753556", "51 824 753 556"},
        {FormatABN, "  ", ""},
        {FormatDIN, "123456789012", "12 345 678 901"},
        {FormatACN, "4085616", "004 085 616"},
        {FormatSFN, "123456789", "1234 567 89"},
        {FormatEGN, "12345678", "123 456 78"},
        {FormatMedicareNumber, "212345670", "2123 45670"},
        {FormatMedicareNumber, "2123456701", "2123 45670 1"},
        {FormatMedicareNumber, "21234", "2123 4"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.format(c.text), c.shown) << c.text;
}

TEST(IdentifierChecks, TextHelpers)
{
    // Groups of three are counted from the right, so four digits give "1,234".
    EXPECT_EQ(GroupDigits("123456789", ","), "123,456,789");
    EXPECT_EQ(GroupDigits("1234", ","), "1,234");
    EXPECT_EQ(GroupDigits("12 345 678", ","), "12,345,678");
    EXPECT_EQ(GroupDigits("123", ","), "123");
    // With ten digits the blanks are removed but no separators are added.
    EXPECT_EQ(GroupDigits("1 234 567 890", ","), "1234567890");

    EXPECT_EQ(PadLeft("12", 5, "0"), "00012");
    // A width smaller than the text keeps the leftmost characters: "123456" at 3 gives "123".
    EXPECT_EQ(PadLeft("123456", 3, "0"), "123");
    // An empty pad string leaves the text unchanged rather than looping.
    EXPECT_EQ(PadLeft("ab", 4, ""), "ab");

    EXPECT_EQ(KeepChars("a1-b2", QSet<QChar>{'1', '2', '-'}), "1-2");

    // StripBlanks changes its argument in place and returns the result.
    QString s = " a b ";
    EXPECT_EQ(StripBlanks(s), "ab");
    EXPECT_EQ(s, "ab");
    // DeleteBlanks returns a copy, so the const input keeps its blanks.
    const QString t = " c d";
    EXPECT_EQ(DeleteBlanks(t), "cd");
    EXPECT_EQ(t, " c d");

    QStringList list{"old"};
    // The list's old contents are replaced, and an empty field between two separators is kept.
    SplitAtSeparator("a,,b", ',', list);
    EXPECT_EQ(list, QStringList({"a", "", "b"}));
    // A trailing separator yields a trailing empty field.
    SplitAtSeparator("col|", '|', list);
    EXPECT_EQ(list, QStringList({"col", ""}));
    SplitAtSeparator("plain", '|', list);
    EXPECT_EQ(list, QStringList({"plain"}));

    // The second argument is the minimum width, padded with leading spaces. At width 2, "-1234.5"
    // is not cut short.
    EXPECT_EQ(FloatToFixed(3.14159L, 8, 2), "    3.14");
    EXPECT_EQ(FloatToFixed(-1234.5L, 2, 1), "-1234.5");
    // 0.0011 rounded to two places gives "0.00".
    EXPECT_EQ(FloatToFixed(0.0011L, 0, 2), "0.00");

    // Exact equality is expected, so integer powers up to 10^15 must come out with no rounding
    // error.
    EXPECT_EQ(RaiseToPower(10, 0), 1.0);
    EXPECT_EQ(RaiseToPower(10, 3), 1000.0);
    EXPECT_EQ(RaiseToPower(10, 15), 1e15);
    EXPECT_EQ(RaiseToPower(2, 10), 1024.0);
}
