/*
 * Answers small yes/no questions for the validation rules: character-set and format checks on
 * texts, word and pattern checks on names and addresses, membership tests against fixed lists of
 * test identifiers, a weighted check on tax agent numbers, and superannuation checks. The text
 * predicates look only at their argument, while the field predicates read the field store through
 * GetFieldText, FieldHasData and FieldIsEmpty. The superannuation predicates read the five-column
 * table list of field 408, or walk the worksheets of types 1682 and 1675. Each worksheet is loaded
 * raw into the current-worksheet fields, the needed fields are read, and those fields are emptied
 * again before the walk moves on or returns.
 */
#include "store/FieldPredicates.h"

#include "store/FieldRoutines.h"
#include "store/TaxYearConstants.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dulo {

namespace {

// The 208 tax file numbers reserved for testing, ascending.
const int32_t kTestTaxFileNumbers[] = {
    1000001, 1405340, 1405358, 1405365, 1410851, 1410869, 1410876, 1546837,
    1546844, 1546851, 2000002, 3000003, 4000004, 5000005, 6000006, 7000007,
    8000008, 9000009, 10000001, 11111111, 20000002, 22222222, 30000003, 33333333,
    40000004, 44444444, 50000005, 55555555, 60000006, 66666666, 70000007, 70091946,
    70091951, 70091967, 70091972, 70091988, 70091993, 70092003, 70092019, 70092024,
    70092045, 70092050, 70092066, 70092071, 70092087, 70092092, 70092100, 70092116,
    70092121, 70092137, 70092142, 70092158, 70092163, 70092179, 70092184, 70092208,
    70092213, 70092229, 77777777, 80000008, 80317634, 80317655, 80317660, 80317676,
    80317697, 80317705, 80317710, 80317726, 80317731, 80317747, 80317752, 80317768,
    80317773, 80317789, 80317794, 80317802, 80317818, 80317823, 80317839, 80317844,
    80317865, 80317870, 80317886, 80317891, 80317915, 80317920, 88888888, 90000009,
    94999707, 94999712, 94999728, 94999733, 94999749, 94999754, 94999775, 94999780,
    94999796, 94999804, 94999825, 94999830, 94999846, 94999851, 94999867, 94999872,
    94999888, 94999893, 94999901, 94999917, 94999922, 94999938, 94999943, 94999959,
    94999964, 94999985, 94999990, 99999697, 99999705, 99999710, 99999726, 99999731,
    99999747, 99999752, 99999768, 99999773, 99999789, 99999794, 99999802, 99999818,
    99999823, 99999839, 99999844, 99999865, 99999870, 99999886, 99999891, 99999915,
    99999920, 99999936, 99999941, 99999957, 99999962, 99999978, 99999983, 99999999,
    100000001, 111111111, 200000002, 222222222, 300000003, 333333333, 400000004, 444444444,
    500000005, 555555555, 600000006, 666666666, 700000007, 777777777, 800000008, 888888888,
    900000009, 999999507, 999999515, 999999523, 999999531, 999999558, 999999566, 999999574,
    999999582, 999999590, 999999602, 999999610, 999999629, 999999637, 999999645, 999999653,
    999999661, 999999688, 999999696, 999999708, 999999716, 999999724, 999999732, 999999740,
    999999759, 999999767, 999999775, 999999783, 999999791, 999999803, 999999811, 999999838,
    999999846, 999999854, 999999862, 999999870, 999999889, 999999897, 999999909, 999999917,
    999999925, 999999933, 999999941, 999999968, 999999976, 999999984, 999999992, 999999999,
};

// Matched against the digits of the text as they stand, with no zero padding, so an agent number
// typed without its leading zeros does not match.
const char *const kTestTaxAgentNumbers[] = {
    "00013000", "00013016", "00013021", "00013037", "00013042", "00013058", "00013063",
    "00013079", "00013084", "00013108", "00013113", "00013129", "00013134", "00013155",
    "00013160", "00013176", "00013181", "00013197", "00013205", "00013210", "00013226",
    "00013231", "00013247", "00013252", "00013268", "00013273", "00013289", "00013294",
};

// Matched after DigitsOf, so blanks typed inside an entered ABN make no difference.
const char *const kTestABNs[] = {
    "84111122223", "98111133334", "23111144445", "37111155556", "51111166667", "65111177778", "79111188889",
    "16111199990", "74222233334", "88222244445", "13222255556", "27222266667", "41222277778", "55222288889",
};

// Matched exactly after the text is trimmed and upper-cased, so "nsw " counts but "N.S.W." does
// not.
const char *const kStateCodes[] = {"NSW", "VIC", "ACT", "QLD", "TAS", "SA", "WA", "NT"};

// State codes written with blanks between the letters.
const char *const kSpacedStateCodes[] = {
    "N S W", "NS W", "N SW", "Q L D", "QL D", "Q LD", "V I C", "VI C", "V IC",
    "T A S", "TA S", "T AS", "A C T", "AC T", "A CT", "S A", "N T", "W A",
};

// IsHealthFundCode only upper-cases, without trimming, so a code with a blank around it matches
// none of these.
const char *const kHealthFundCodes[] = {
    "ACA", "AHB", "AHM", "AMA", "AUF", "CBH", "CDH", "CPS", "FAI", "GMH", "HBA", "HBF", "HCF", "HCI",
    "HHB", "HIF", "LHM", "LHS", "MBF", "MBP", "MCL", "MDH", "MIM", "MUI", "NHB", "NIB", "NTF", "OMF",
    "OTH", "PWA", "QTU", "RBH", "RTE", "SGI", "SLM", "SPE", "SPS", "TFS", "UAD", "UAF", "WDH",
};

// Exact and case-sensitive comparison; the callers upper-case or reduce the text first.
template <size_t N> bool OneOf(const QString &text, const char *const (&list)[N])
{
    return std::any_of(std::begin(list), std::end(list), [&](const char *s) { return text == QLatin1String(s); });
}

// Substring test; with the padded word lists it finds a whole word anywhere in the text.
template <size_t N> bool ContainsAny(const QString &text, const char *const (&parts)[N])
{
    return std::any_of(std::begin(parts), std::end(parts), [&](const char *s) { return text.contains(QLatin1String(s)); });
}

QString Upper(const QString &text) { return text.toUpper(); }
QString TrimmedUpper(const QString &text) { return text.trimmed().toUpper(); }
// One blank before and after the trimmed, upper-cased text, so that a word
// can be looked for with a blank on each side.
QString Padded(const QString &text) { return QLatin1Char(' ') + TrimmedUpper(text) + QLatin1Char(' '); }
// Removes only the plain blank; tabs and other white space stay.
QString WithoutBlanks(QString text) { return text.remove(QLatin1Char(' ')); }
// Keeps only ASCII digits, so "123 456-789" gives "123456789" and a text with no digits gives an
// empty string.
QString DigitsOf(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// True when every character of text passes allowed().
template <typename F> bool AllChars(const QString &text, F allowed)
{
    return std::all_of(text.begin(), text.end(), allowed);
}

// Letters and digits always pass; extra lists the punctuation each caller also allows.
bool InSet(QChar c, const char *extra)
{
    if (IsAsciiDigit(c) || IsAsciiLetter(c))
        return true;
    for (const char *p = extra; *p; ++p)
        if (c == QLatin1Char(*p))
            return true;
    return false;
}

QString FieldTextUpper(int field) { return Upper(GetFieldText(field)); }

// The suburb checks apply only when no country field is given or the country is left empty.
bool NoCountry(int country) { return country == kNoCountryField || FieldIsEmpty(country); }

// "Set" in a grid cell: neither "0" nor empty.
bool CellSet(const QString &cell) { return !cell.isEmpty() && cell != QLatin1String("0"); }

// A blank or unreadable field 27 gives 1899-12-30, so an unknown birth date falls in the oldest
// band of SuperStreamOffsetNeedsReview and gives a sixtieth birthday of 1959-12-30.
QDate DateOfBirth() { return GetFieldDate(27, QDate(1899, 12, 30)); }

// nearbyintl follows the current rounding mode; in the default mode 0.5 rounds to 0, so
// RoundedFieldValue(…) > 0 needs at least just over half a unit.
long double RoundedFieldValue(int field) { return std::nearbyintl(GetFieldVal(field, false)); }

}  // namespace

// ---- texts and numbers -------------------------------------------------------------

bool IsValidPostcode(const QString &text)
{
    // Blanks may lead, but nothing may follow the number.
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    const QString number = text.mid(start);
    // The digits must run to the end and the trimmed text must be four long: " 2000" passes, "2000
    // " fails on the trailing blank, and "200" fails on length.
    if (number.isEmpty() || !AllChars(number, IsAsciiDigit) || text.trimmed().size() != 4)
        return false;
    const int value = number.toInt();
    // "0200" reads as 200 and passes, while "0199" reads as 199 and fails.
    return value >= 200 && value <= 9999;
}

bool IsHealthFundCode(const QString &text) { return OneOf(Upper(text), kHealthFundCodes); }

bool ContainsNonDigit(const QString &text) { return !AllChars(text, IsAsciiDigit); }

bool IsBadAmount(const QString &text)
{
    // An empty amount is never bad; a required field is checked elsewhere.
    if (text.isEmpty())
        return false;
    long double value = 0;
    // Text TryStrToFloat rejects, or any negative value, counts as bad.
    if (!TryStrToFloat(text, value) || value < 0)
        return true;
    const long double fraction = value - std::trunc(value);
    // Flags fractions that round up to more than 990 thousandths: 12.995 gives 995 and is bad,
    // while 12.99 gives 990 and passes.
    return std::nearbyintl(fraction * 1000.0L) > 990.0L;
}

bool IsNotInt64(const QString &text)
{
    // As with IsBadAmount, an empty text is never flagged.
    if (text.isEmpty())
        return false;
    bool ok = false;
    text.toLongLong(&ok, 10);
    return !ok;
}

bool IsIntegerText(const QString &text)
{
    // Blanks are removed before the digit test, so "12 34" counts as an integer but "12.0" does
    // not.
    const QString s = WithoutBlanks(text).trimmed();
    return !s.isEmpty() && AllChars(s, IsAsciiDigit);
}

bool IsDigitsAndSpaces(const QString &text)
{
    const QString s = text.trimmed();
    // Inner blanks are allowed but the trimmed text must not be empty, so "   " fails.
    return !s.isEmpty() && AllChars(s, [](QChar c) { return IsAsciiDigit(c) || c == QLatin1Char(' '); });
}

bool HasInvalidPunctuation(const QString &text)
{
    static const QString bad = QStringLiteral("_!@$%[]?=:;\",");
    return std::any_of(text.begin(), text.end(), [](QChar c) { return bad.contains(c); });
}

bool HasNonRestrictedNameChar(const QString &text)
{
    // Names may hold only letters, digits, blanks, apostrophes and hyphens.
    return !AllChars(text, [](QChar c) { return InSet(c, " '-"); });
}

bool HasInvalidAddressChar(const QString &text)
{
    return !AllChars(text, [](QChar c) { return InSet(c, " &'()-/"); });
}

bool HasInvalidTextChar(const QString &text)
{
    return !AllChars(text, [](QChar c) { return InSet(c, " !\"$%&'()*,-./:;=?@[]"); });
}

bool HasInvalidAddInfoChar(const QString &text)
{
    return !AllChars(text, [](QChar c) { return InSet(c, " !\"$%&'()*,-./:;=?@[]\r\n"); });
}

bool HasInvalidNameChar(const QString &text)
{
    return !AllChars(text, [](QChar c) {
        // Allowed are the listed ranges of UTF-16 code units; any unit above 125, and so any
        // non-ASCII letter, makes the name invalid.
        const char16_t u = c.unicode();
        return (u >= 32 && u <= 41) || (u >= 45 && u <= 59) || u == 61 || (u >= 63 && u <= 93) || (u >= 95 && u <= 125);
    });
}

bool EndsWithText(const QString &suffix, const QString &text)
{
    // The suffix comes first in the argument list; the comparison ignores case.
    return text.size() >= suffix.size() && text.endsWith(suffix, Qt::CaseInsensitive);
}

// ---- fields ------------------------------------------------------------------------------

bool FieldLongerThan(int field, int length, bool stripBlanks)
{
    // An invalid field number is never too long.
    if (!IsValidFieldNumber(field))
        return false;
    // With stripBlanks, "12 34" counts as four characters instead of five.
    const QString text = stripBlanks ? WithoutBlanks(GetFieldText(field)) : GetFieldText(field);
    return text.size() > length;
}

bool FieldNotAllDigits(int field, const QString &text)
{
    // kTextInsteadOfField makes the check use the given text in place of a field.
    const QString s = WithoutBlanks(field == kTextInsteadOfField ? text : GetFieldText(field));
    // An empty or all-blank value is not flagged.
    return !s.isEmpty() && !IsIntegerText(s);
}

bool FieldHasDigit(int field)
{
    const QString s = WithoutBlanks(GetFieldStrUpper(field)).trimmed();
    return std::any_of(s.begin(), s.end(), IsAsciiDigit);
}

QString TableCell(const QStringList *list, int column, int row)
{
    if (!list || column < 0 || row < 0)
        return QString();
    // Cells are stored row by row, five to a row, so column 3 of row 2 is item 13.
    const qsizetype i = column + 5 * static_cast<qsizetype>(row);
    return i < list->size() ? list->at(i).trimmed() : QString();
}

// ---- names ------------------------------------------------------------------------------

bool NameHasTitle(const QString &name)
{
    static const char *const words[] = {" MR ", " MRS ", " MISS ", " MS "};
    // Padding lets a title at either end match: "Mr Smith" becomes " MR SMITH ", which holds " MR
    // ".
    return ContainsAny(Padded(name), words);
}

bool NameHasRepresentativeWords(const QString &name)
{
    static const char *const words[] = {" EXEC FOR ", " REP FOR ", " TRUSTEE FOR "};
    return ContainsAny(Padded(name), words);
}

bool NameHasTrusteeWords(const QString &name)
{
    static const char *const words[] = {" THE TRUSTEE ", " THE EXEC ", " EXEC ", " THE TTE "};
    return ContainsAny(Padded(name), words);
}

bool NameHasSuffix(const QString &name)
{
    static const char *const words[] = {" ESQ ", " II ", " III ", " IV ", " JNR ", " JP ", " MHA ",
                                        " MHR ", " MLA ", " MLC ", " MP ", " QC ", " SNR "};
    return ContainsAny(Padded(name), words);
}

bool NameEndsWithTradingAs(const QString &name)
{
    // The mixed-case endings still match the upper-cased name because EndsWithText ignores case.
    static const char *const endings[] = {" T/A", " T/A P'ship", " T/A Pship", " T/A P/ship", " T/A Partnership"};
    const QString t = TrimmedUpper(name);
    return std::any_of(std::begin(endings), std::end(endings),
                       [&](const char *e) { return EndsWithText(QLatin1String(e), t); });
}

bool NameEndsWithPartnership(const QString &name)
{
    const QString t = TrimmedUpper(name);
    // Only these three spellings after a blank count; the full word "PARTNERSHIP" does not.
    return t.endsWith(QLatin1String(" PSHIP")) || t.endsWith(QLatin1String(" P'SHIP")) || t.endsWith(QLatin1String(" P/SHIP"));
}

bool HasRepeatedSeparator(const QString &name)
{
    const QString t = TrimmedUpper(name);
    for (qsizetype i = 1; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Trimming rules out a doubled blank at either end, so only inner runs such as "O''BRIEN"
        // or "SMITH--JONES" count.
        if (c == t.at(i - 1) && (c == QLatin1Char(' ') || c == QLatin1Char('\'') || c == QLatin1Char('-')))
            return true;
    }
    return false;
}

bool HasSpacedHyphen(const QString &name) { return name.trimmed().contains(QLatin1String(" - ")); }

bool HasTripleLetter(const QString &name)
{
    const QString t = TrimmedUpper(name);
    for (qsizetype i = 2; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Only letters count, so "AAA" is flagged but "111" is not.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z') && c == t.at(i - 1) && c == t.at(i - 2))
            return true;
    }
    return false;
}

// ---- addresses ----------------------------------------------------------------------

bool SuburbHasDigits(int country, int suburb) { return NoCountry(country) && FieldHasDigit(suburb); }

bool SuburbHasStateCode(int country, int suburb)
{
    return NoCountry(country) && ContainsStateCode(GetFieldText(suburb));
}

bool AustralianAddressIncomplete(int a, int b, int c, int d)
{
    // Once either of the first two parts has data, all four parts are needed.
    return (FieldHasData(a) || FieldHasData(b))
        && (FieldIsEmpty(a) || FieldIsEmpty(b) || FieldIsEmpty(c) || FieldIsEmpty(d));
}

bool OverseasAddressIncomplete(int a, int b, int c) { return FieldHasData(a) && (FieldIsEmpty(b) || FieldIsEmpty(c)); }

bool AddressPartsNeedChecking(int a, int b, int c) { return (FieldHasData(a) || FieldHasData(b)) && FieldHasData(c); }

bool AddressCountryConflict(int a, int b, int c, int d, int e)
{
    // Data in a or b while c, d and e are all empty.
    return (FieldHasData(a) || FieldHasData(b)) && FieldIsEmpty(c) && FieldIsEmpty(d) && FieldIsEmpty(e);
}

bool PostcodeMissingForState(int a, int b) { return FieldHasData(a) && FieldIsEmpty(b); }

bool StateMissingForPostcode(int a, int b) { return FieldHasData(a) && FieldIsEmpty(b); }

bool AddressPartsAllEmpty(int a, int b, int c) { return FieldIsEmpty(a) && FieldIsEmpty(b) && FieldIsEmpty(c); }

bool AddressPartlyFilled(int a, int b, int c, int d)
{
    const int filled = int(FieldHasData(a)) + int(FieldHasData(b)) + int(FieldHasData(c)) + int(FieldHasData(d));
    // One to three of the four parts filled; none or all four is not partial.
    return filled > 0 && filled < 4;
}

// The text is upper-cased but not trimmed, so "Australia " does not match.
bool CountryIsAustralia(int field) { return FieldTextUpper(field) == QLatin1String("AUSTRALIA"); }

bool InvalidStateField(int field) { return FieldHasData(field) && !IsStateCode(GetFieldText(field)); }

bool InvalidPostcodeField(int field) { return FieldHasData(field) && !IsValidPostcode(GetFieldText(field)); }

bool IsStateCode(const QString &text) { return OneOf(TrimmedUpper(text), kStateCodes); }

bool ContainsStateCode(const QString &text)
{
    QString t = TrimmedUpper(text);
    // A spelling with a blank before or after it, or the whole text.
    for (const char *spelling : kSpacedStateCodes) {
        // A spaced spelling counts when it is the whole text or has a blank right before or after
        // it.
        const QLatin1String s(spelling);
        if (t == s)
            return true;
        // Each further search starts one past the last hit, so every place the spelling appears is
        // tried.
        for (qsizetype at = t.indexOf(s); at >= 0; at = t.indexOf(s, at + 1))
            if ((at > 0 && t[at - 1] == QLatin1Char(' ')) ||
                (at + s.size() < t.size() && t[at + s.size()] == QLatin1Char(' ')))
                return true;
    }
    // Word by word.
    for (qsizetype space = t.indexOf(QLatin1Char(' ')); space >= 0; space = t.indexOf(QLatin1Char(' '))) {
        // Then each blank-separated word is tested: "SYDNEY NSW" fails on "SYDNEY", leaves "NSW",
        // and the final test matches it.
        if (IsStateCode(t.left(space)))
            return true;
        t = t.mid(space + 1).trimmed();
    }
    return IsStateCode(t);
}

bool CareOfWithoutSecondLine(int line1, int line2)
{
    // "c/-" anywhere in the first line, in any case, while the second line is empty.
    return GetFieldText(line1).contains(QLatin1String("c/-"), Qt::CaseInsensitive) && FieldIsEmpty(line2);
}

bool HasCareOfReference(int field)
{
    static const char *const words[] = {" C/O ", " C/ ", " CARE OF "};
    const QString text = GetFieldText(field);
    const QString t = TrimmedUpper(text);
    // A bare "CO" counts only at the start or as the whole text, unlike the slash forms, which
    // count anywhere.
    return ContainsAny(Padded(text), words) || t.startsWith(QLatin1String("CO ")) || t == QLatin1String("CO");
}

bool StartsWithCareOf(int field)
{
    static const char *const prefixes[] = {"C/-", "C/O", "C/", "Care Of", "CO"};
    const QString t = FieldTextUpper(field);
    // The comparisons ignore case, so the mixed-case "Care Of" still matches the upper-cased field
    // text.
    for (int i = 0; i < 5; ++i) {
        const QString p = QLatin1String(prefixes[i]);
        if (t.startsWith(p + QLatin1Char(' '), Qt::CaseInsensitive))
            return true;
        // The last prefix, "CO", counts only at the start, so "123 CO ST" is not flagged.
        if (i < 4 && t.contains(QLatin1Char(' ') + p + QLatin1Char(' '), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool HasAsAbove(int field) { return Padded(GetFieldText(field)).contains(QLatin1String(" AS ABOVE ")); }

// ---- identifiers ------------------------------------------------------------------

bool IsTestTaxFileNumber(const QString &text)
{
    QString digits = DigitsOf(text);
    // Leading zeros are dropped so a typed "0001000001" finds 1000001; a single "0" is kept.
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // More than ten digits cannot fit, so they are rejected before toLongLong.
    if (digits.isEmpty() || digits.size() > 10)
        return false;
    const long long number = digits.toLongLong();
    // Values above INT32_MAX are rejected before the cast so they cannot wrap into a listed
    // number.
    if (number > INT32_MAX)
        return false;
    // binary_search relies on the list staying in ascending order.
    return std::binary_search(std::begin(kTestTaxFileNumbers), std::end(kTestTaxFileNumbers), static_cast<int32_t>(number));
}

bool IsTestTaxAgentNumber(const QString &text) { return OneOf(DigitsOf(text), kTestTaxAgentNumbers); }

bool IsTestABN(const QString &text) { return OneOf(DigitsOf(text), kTestABNs); }

bool IsInvalidTaxAgentNumber(const QString &text)
{
    QString digits = DigitsOf(text);
    // No digits at all makes the number invalid.
    if (!IsIntegerText(digits))
        return true;
    // Short numbers are zero-padded to eight digits; only the first eight digits are weighted.
    while (digits.size() < 8)
        digits.prepend(QLatin1Char('0'));
    if (digits == QLatin1String("00000000"))
        return true;
    static const int weights[8] = {7, 9, 8, 4, 6, 3, 5, 1};
    int sum = 0;
    for (int i = 0; i < 8; ++i)
        sum += weights[i] * (digits.at(i).unicode() - '0');
    // Valid only when the weighted sum divides by 11: "00013000" gives 4·1 + 6·3 = 22, a multiple
    // of 11, so it passes.
    return sum % 11 != 0;
}

// ---- superannuation ----------------------------------------------------------------

bool SuperStreamOffsetNeedsReview()
{
    // No table list means nothing to review.
    const QStringList *list = GetFieldLst(408);
    if (!list)
        return false;
    const QDate birth = DateOfBirth();
    const QDate bornBy1947 = QDate(1947, 6, 30);
    const QDate bornBy1948 = QDate(1948, 6, 30);
    const QDate bornBy1953 = QDate(1953, 6, 30);
    const auto amount = [](const QString &cell) {
        long double v = 0.0L;
        return TryStrToFloat(cell, v) ? v : 0.0L;
    };

    long double allowed = 0.0L;   // kept from the row before for a code the table does not cover
    // Rows are whole groups of five cells; a partial last group is ignored.
    const int rows = static_cast<int>(list->size() / 5);
    for (int row = 0; row < rows; ++row) {
        const QString taxed = TableCell(list, 1, row);
        const QString untaxed = TableCell(list, 2, row);
        const QString code = TableCell(list, 3, row);
        const QString offset = TableCell(list, 4, row);
        const bool codeEmptyOrA = code.isEmpty() || code == QLatin1String("A");

        // Code B needs a set taxed element.
        if (code == QLatin1String("B") && !CellSet(taxed))
            return true;
        // Born after 30 June 1953 with code empty or A, a taxed element and an offset together
        // need review.
        if (birth > bornBy1953 && CellSet(taxed) && CellSet(offset) && codeEmptyOrA)
            return true;
        // Born after 1 July 1948, an offset against only an untaxed element needs review unless
        // the code is D.
        if (birth > QDate(1948, 7, 1) && CellSet(untaxed) && CellSet(offset) && !CellSet(taxed)
            && code != QLatin1String("D"))
            return true;

        const long double t = amount(taxed);
        const long double u = amount(untaxed);
        const bool codeD = code == QLatin1String("D");
        // The offset limit by birth band: 10% of untaxed, 15% of taxed or both, and for the
        // youngest band by code. Born in 1950 with code C and taxed 1000, the limit is 150, so an
        // offset of 200 needs review.
        if (birth <= bornBy1947)
            allowed = 0.10L * u;
        else if (birth <= bornBy1948)
            allowed = codeD ? 0.10L * u : 0.15L * t + 0.10L * u;
        else if (birth <= bornBy1953)
            allowed = codeD ? 0.10L * u : 0.15L * t;
        else if (codeEmptyOrA)
            allowed = 0.0L;
        else if (code == QLatin1String("B") || code == QLatin1String("C"))
            allowed = 0.15L * t;
        else if (codeD)
            allowed = 0.10L * u;
        // An empty offset is never compared; blank or unreadable cells read as 0.
        if (!offset.isEmpty() && amount(offset) > allowed)
            return true;
    }
    return false;
}

bool SuperLumpSumPaidAfterSixty()
{
    // Compared strictly, so a payment dated on the sixtieth birthday does not count.
    const QDate sixtiethBirthday = DateOfBirth().addYears(60);
    // The worksheets there are, read and not saved back (a warning never
    // adds or renames a worksheet).
    TWorksheetList *list = WorksheetList(1682);
    // The walk object stays alive for the whole loop over the type's worksheets.
    const TWorksheetWalk walk(1682);
    for (int number : WorksheetNumbers(list)) {
        LoadWorksheetRaw(list, number);
        // Read while the worksheet is loaded; the fields are emptied before a hit returns.
        const bool paidAfterSixty =
            RoundedFieldValue(712) > 0 && GetFieldDate(716, QDate(1899, 12, 30)) > sixtiethBirthday;
        EmptyCurrentWorksheetFields();
        if (paidAfterSixty)
            return true;
    }
    return false;
}

bool SuperStreamAgedSixtyOrOver()
{
    // Computed once; a worksheet hits only when it has amount 713 or 717 above zero.
    const bool sixtyOrOver = DateOfBirth() <= Age60PriorYearLastBirthDate();
    TWorksheetList *list = WorksheetList(1675);
    const TWorksheetWalk walk(1675);
    for (int number : WorksheetNumbers(list)) {
        LoadWorksheetRaw(list, number);
        const bool hit = (RoundedFieldValue(713) > 0 || RoundedFieldValue(717) > 0) && sixtyOrOver;
        EmptyCurrentWorksheetFields();
        if (hit)
            return true;
    }
    return false;
}

bool DeathBenefitStreamHasTaxedElement()
{
    // An empty field 408 is treated like a missing list.
    if (FieldIsEmpty(408))
        return false;
    const QStringList *list = GetFieldLst(408);
    if (!list)
        return false;
    const int rows = static_cast<int>(list->size() / 5);
    // A row hits when its code is D and its taxed element is set.
    for (int row = 0; row < rows; ++row)
        if (TableCell(list, 3, row) == QLatin1String("D") && CellSet(TableCell(list, 1, row)))
            return true;
    return false;
}

}  // namespace dulo
