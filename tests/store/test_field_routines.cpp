/*
 * Tests the date, number and text routines of the field store, along with the lodged-file check,
 * the session reset callbacks and the warning dialog. Tests without a fixture call the routines
 * directly on literal dates and texts. The FieldRoutines fixture builds on the shared store test
 * base so that fields can be set by number first. Dates are written day first and parsed by D.
 * Number parsing is compared bit for bit with strtold_l in the C locale on fixed and generated
 * texts. The reset tests rely on registration handles whose callbacks stop running once removed.
 */
#include "platform/DateFormats.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/LodgedLock.h"
#include "store/ProgramState.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using namespace dulo;

namespace {

// Parses day-first short dates such as 30/06/2008, so the cases read like the field texts.
QDate D(const char *text) { return ParseShortDate(QString::fromLatin1(text)); }

class FieldRoutines : public test::StoreTest {};

TEST(Dates, YearsAndMonths)
{
    // A birthday on the end date counts as a full year; born one day later gives one year less.
    EXPECT_EQ(YearsBetween(D("30/06/1943"), D("30/06/2008")), 65);
    EXPECT_EQ(YearsBetween(D("01/07/1943"), D("30/06/2008")), 64);
    // Only whole months count. From 15/03 to 15/06 adds three and the remaining days are dropped.
    // 30/06 to 29/06 stops one day short, giving 11 months. 31/01 to 30/06 counts five months,
    // since June has no 31st.
    EXPECT_EQ(YearsAndMonthsBetween(D("15/03/1950"), D("30/06/2008")), 58 + 3.0L / 12);
    EXPECT_EQ(YearsAndMonthsBetween(D("30/06/1950"), D("29/06/2008")), 57 + 11.0L / 12);
    EXPECT_EQ(YearsAndMonthsBetween(D("31/01/2008"), D("30/06/2008")), 5.0L / 12);
}

TEST(Dates, BlankDateTexts)
{
    // The empty date mask, an impossible date and a null text are all blank; a one-digit day and
    // month are not.
    EXPECT_TRUE(DateTextIsBlank(QStringLiteral("  /  /    ")));
    EXPECT_TRUE(DateTextIsBlank(QStringLiteral("31/02/2008")));
    EXPECT_TRUE(DateTextIsBlank(QString()));
    EXPECT_FALSE(DateTextIsBlank(QStringLiteral("01/07/2007")));
    EXPECT_FALSE(DateTextIsBlank(QStringLiteral("1/7/2007")));
}

TEST_F(FieldRoutines, FieldDatesFallBackWhenBlankOrInvalid)
{
    const QDate fallback(2007, 7, 1);
    const struct {
        const char *text;
        QDate expected;
    } cases[] = {{"", fallback},
                 {"   ", fallback},
                 {"  /  /    ", fallback},
                 {"31/02/2008", fallback},
                 {"1/7/2008", QDate(2008, 7, 1)},
                 {" 5/ 3/2008", QDate(2008, 3, 5)},
                 {"15/06/2008 and more", QDate(2008, 6, 15)},
                 {"15/06/20081", QDate(2008, 6, 15)},
                 {"x5/06/2008", fallback}};
    // Spaces inside the parts and text after the date are allowed. The year takes four digits, so
    // 20081 reads as 2008. A letter in the day gives the fallback, and each fallback case is also
    // a blank text.
    for (const auto &c : cases) {
        SetFieldStr(268, QString::fromLatin1(c.text));
        EXPECT_EQ(GetFieldDate(268, fallback), c.expected) << c.text;
        EXPECT_EQ(DateTextIsBlank(QString::fromLatin1(c.text)), c.expected == fallback) << c.text;
    }
}

TEST(Numbers, AmountTextsReadAsTheCConversionReadsThem)
{
    // Exact to the last bit, sign of zero included, against the C conversion.
    const auto reference = [](const std::string &text, long double &v) {
        // The C locale makes the point the decimal separator whatever the process locale is. A
        // text counts only when it is non-empty, wholly consumed and finite.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
        char *end = nullptr;
        v = strtold_l(text.c_str(), &end, c);
        return !text.empty() && end == text.c_str() + text.size() && std::isfinite(v);
    };
    std::vector<std::string> texts = {"0",     "-0",   "+0.0", "5.",   ".5",   "-.5", ".",    "-",
                                      "+",     "1.2.3", "1-2", "0.1",  "0.3",  "2.675", "0.0011",
                                      "1234567890123456789", "12345678901234567890",
                                      "18446744073709551615", "9999999999999999999", "0.0000000000000000001",
                                      "1e3",   "1.5E-2"};
    // Texts come from a 64-bit linear congruential step with a fixed seed, so every run repeats.
    // Each text has 1 to 19 digits and a minus sign on odd seeds. A point goes that many digits
    // from the end, or nowhere when point equals digits; point 0 leaves it after the last digit,
    // as in "5.".
    uint64_t seed = 12345;
    for (int i = 0; i < 2000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const int digits = 1 + static_cast<int>((seed >> 33) % 19);
        std::string text = (seed & 1) ? "-" : "";
        uint64_t d = seed;
        for (int k = 0; k < digits; ++k) {
            d = d * 6364136223846793005ULL + 1;
            text += static_cast<char>('0' + (d >> 60) % 10);
        }
        const size_t point = (seed >> 40) % (digits + 1);
        if (point < static_cast<size_t>(digits))
            text.insert(text.size() - point, 1, '.');
        texts.push_back(text);
    }
    for (const std::string &text : texts) {
        long double expected = 0, got = 0;
        const bool ok = reference(text, expected);
        // Acceptance must match, and values are compared only where the reference accepts.
        EXPECT_EQ(TryStrToFloat(QString::fromStdString(text), got), ok) << text;
        if (ok) {
            // memcmp, unlike ==, tells -0 from +0. Only the first 10 bytes are compared.
            EXPECT_EQ(std::memcmp(&got, &expected, 10), 0) << text;
        }
    }
}

TEST(Dates, MonthNames)
{
    // The month name ignores case, and the day is padded to two digits.
    EXPECT_EQ(MonthNameDateToNumeric(QStringLiteral("5/July/2008")), QStringLiteral("05/07/2008"));
    EXPECT_EQ(MonthNameDateToNumeric(QStringLiteral("5/july/2008")), QStringLiteral("05/07/2008"));
    EXPECT_EQ(MonthNameDateToNumeric(QStringLiteral("5/Julyy/2008")), QString());
    EXPECT_EQ(MonthNameDateToNumeric(QStringLiteral("x/July/2008")), QString());
}

TEST(Numbers, TolerantConversions)
{
    // A trailing percent sign is accepted; a non-number gives the default.
    EXPECT_EQ(PercentToFloatOrDefault(QStringLiteral("12.5%"), 0), 12.5L);
    EXPECT_EQ(PercentToFloatOrDefault(QStringLiteral("abc"), 7), 7);
    EXPECT_EQ(StrToFloatOrDefault(QStringLiteral(" 0.53 "), 1), 0.53L);
    const struct {
        QString text;
        long double expected;
    } texts[] = {{QStringLiteral("\t-1.5e2\n"), -150},
                 {QStringLiteral("+7"), 7},
                 {QString(), -1},
                 {QStringLiteral("  "), -1},
                 {QStringLiteral("1,000"), -1},
                 {QStringLiteral("1 000"), -1},
                 {QStringLiteral("1e5000"), -1},
                 {QStringLiteral("1.2.3"), -1},
                 {QString(QChar(0x0661)), -1},                    // a non-Latin digit
                 {QStringLiteral("1") + QChar(0x0100), -1},
                 {QStringLiteral("0.") + QString(80, QLatin1Char('5')), 0.5555555555555555555555L},
                 {QStringLiteral("0.") + QString(80, QLatin1Char('5')) + QLatin1Char('x'), -1}};
    // Surrounding whitespace, tab and newline included, is skipped and an exponent is read. Group
    // separators, inner spaces, overflow, a second point, a non-Latin digit or a character past
    // Latin-1 give the default. Eighty digits are accepted and rounded.
    for (const auto &t : texts)
        EXPECT_EQ(StrToFloatOrDefault(t.text, -1), t.expected) << t.text.toStdString();
    EXPECT_EQ(RoundHalfUp(-2.7L), -2);
    // Ties go up: 2.5 gives 3 and -2.5 gives -2.
    EXPECT_EQ(RoundHalfUp(2.5L), 3);
    EXPECT_EQ(RoundHalfUp(-2.5L), -2);
    // The largest amounts the fields hold (11 whole digits) do not overflow.
    EXPECT_EQ(RoundHalfUp(99999999999.50L), 100000000000LL);
    EXPECT_EQ(RoundHalfUp(-99999999999.50L), -99999999999LL);
    // 2147483648 is past the int32 range, so the result needs 64 bits.
    EXPECT_EQ(RoundHalfUp(2147483647.5L), 2147483648LL);
    // Non-digit characters are skipped and text with no digits gives 0, yet a point makes it
    // throw.
    EXPECT_EQ(DigitsToInt(QStringLiteral("$1,234")), 1234);
    EXPECT_EQ(DigitsToInt(QStringLiteral("none")), 0);
    EXPECT_THROW(DigitsToInt(QStringLiteral("12.5")), std::invalid_argument);
}

TEST_F(FieldRoutines, PeriodOverlapAndTotals)
{
    SetFieldStr(467, QStringLiteral("01/01/2008"));
    SetFieldStr(468, QStringLiteral("31/03/2008"));
    // 1 January to 31 March 2008, counted inclusively: 31 + 29 + 31 = 91 days, 2008 being a leap
    // year.
    EXPECT_EQ(PeriodOverlapDays(), 91);
    // A date in field 269 before the period starts brings the overlap to zero.
    SetFieldStr(269, QStringLiteral("31/12/2007"));
    EXPECT_EQ(PeriodOverlapDays(), 0);

    SetFieldVal(42, 0.0011L);
    SetFieldVal(45, 100);
    SetFieldVal(81, 30);
    SetFieldVal(208, 5);
    // Field 42 holds the entered zero and adds nothing. The taxable figure 65 is 100 less 30 and
    // 5.
    EXPECT_EQ(TotalIncomeItems(), 100);
    EXPECT_EQ(TaxableIncomeFromItems(), 65);
}

TEST_F(FieldRoutines, FieldTexts)
{
    // An empty field gives a space as its first character.
    EXPECT_EQ(FieldFirstChar(3), QLatin1Char(' '));
    SetFieldStr(3, QStringLiteral("smith é"));
    // Only ASCII letters are upper-cased here; é stays lower case.
    EXPECT_EQ(GetFieldStrUpper(3), QStringLiteral("SMITH é"));
    SetFieldStr(1, QStringLiteral("123 456 782"));
    EXPECT_EQ(GetTFNWithoutSpaces(), QStringLiteral("123456782"));
}

TEST_F(FieldRoutines, TaxpayerAge)
{
    // With no birth date the age is 0.
    EXPECT_EQ(TaxpayerAgeAt(D("30/06/2008")), 0);
    SetFieldStr(27, QStringLiteral("15/06/1948"));
    // Born 15/06/1948, the age at 30/06/2008 is 60 years and 15 days, and the days are dropped. At
    // 10/06/2008 the birthday is five days away, giving 59 and 11 months.
    EXPECT_EQ(TaxpayerAgeAt(D("30/06/2008")), 60);
    EXPECT_EQ(TaxpayerAgeAt(D("10/06/2008")), 59 + 11.0L / 12);
    SetFieldStr(27, QStringLiteral("29/02/1948"));
    // A 29 February birthday is not yet reached on 28 February.
    EXPECT_EQ(TaxpayerAgeAt(D("28/02/2008")), 59 + 11.0L / 12);
    SetFieldStr(27, QStringLiteral("01/07/1989"));
    EXPECT_EQ(TaxpayerAgeAt(D("30/06/2008")), 18 + 11.0L / 12);
    SetFieldStr(27, QStringLiteral("30/06/1990"));
    // The boundary falls between 30/06 and 01/07: born 30/06/1990 gives 18, and one day later
    // gives 17.
    EXPECT_EQ(AgeAtEndOfIncomeYear(), 18);
    SetFieldStr(27, QStringLiteral("01/07/1990"));
    EXPECT_EQ(AgeAtEndOfIncomeYear(), 17);
}

TEST_F(FieldRoutines, AdditionalInfoEntries)
{
    SetFieldLst(1563, QStringList{QStringLiteral("Rent"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                  QStringLiteral("RENT"), QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")});
    // Case is ignored, and only the first matching group of four, the Rent one, is removed; the
    // RENT group stays.
    RemoveAdditionalInfoEntry(QStringLiteral("rent"));
    EXPECT_EQ(*GetFieldLst(1563),
              (QStringList{QStringLiteral("RENT"), QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f")}));
    RemoveAdditionalInfoEntry(QStringLiteral("nothing"));
    EXPECT_EQ(GetFieldLst(1563)->size(), 4);
}

TEST_F(FieldRoutines, LodgedLock)
{
    SetFieldStr(1478, QStringLiteral("R1"));
    SetFieldStr(1479, QStringLiteral("05/07/2008"));
    SetFieldStr(1490, QStringLiteral("12:00"));
    // The file is not lodged while field 1491 is empty, although the other three fields are set.
    EXPECT_FALSE(FileIsLodged());
    SetFieldStr(1491, QStringLiteral("999999999"));   // an earlier version's marker
    // The check moves the value from 1491 into 1453 and empties 1491, so asking changes fields.
    EXPECT_TRUE(FileIsLodged());
    EXPECT_TRUE(FieldIsEmpty(1491));
    EXPECT_EQ(GetFieldStr(1453), QStringLiteral("999999999"));
    // With field 1490 cleared the file is no longer lodged, even though 1453 still holds the
    // value.
    ClearField(1490);
    EXPECT_FALSE(FileIsLodged());
}

TEST_F(FieldRoutines, ResetReturnSession)
{
    int resets = 0;
    // Removed when the test ends: no later test calls into this frame.
    const TResetRegistration registration = RegisterReturnSessionReset([&] { ++resets; });
    // Each session global is moved away from its reset value, so the test sees every one restored.
    DataChanged = true;
    CurrentWorksheetType = 4;
    RollOverMode = true;
    WorksheetPickList = std::make_unique<QStringList>();
    ResetReturnSession();
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(CurrentWorksheetType, 0);
    EXPECT_FALSE(RollOverMode);
    EXPECT_EQ(WorksheetPickList, nullptr);
    EXPECT_EQ(resets, 1);
}

TEST_F(FieldRoutines, RemovedSessionResetIsNoLongerRun)
{
    int first = 0, second = 0;
    {
        const TResetRegistration a = RegisterReturnSessionReset([&] { ++first; });
        TResetRegistration b = RegisterReturnSessionReset([&] { ++second; });
        // The first reset runs both callbacks. After b.Remove only a runs. Leaving the block ends
        // a and the emptied moved handle, so the last reset runs neither: first ends at 2 and
        // second at 1.
        ResetReturnSession();
        b.Remove();
        ResetReturnSession();
        TResetRegistration moved = std::move(b);   // an emptied handle removes nothing
    }
    ResetReturnSession();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
}

TEST_F(FieldRoutines, WarningBoxAndHistory)
{
    test::ScriptedDialogs dialogs;
    // Only one answer is scripted, so the second call falls back to the default.
    dialogs.answer(mrYes);
    EXPECT_TRUE(ConfirmWarning(QStringLiteral("m"), QStringLiteral("c")));
    EXPECT_FALSE(ConfirmWarning(QStringLiteral("m"), QStringLiteral("c")));   // default is No
    EXPECT_EQ(dialogs.shown()[0].icon, BoxIcon::Warning);
    InterviewHistory = {101, 201};
    ClearHistory();
    EXPECT_TRUE(InterviewHistory.isEmpty());
}

}  // namespace

TEST(FieldRoutinesPlatform, NoRecordKeepingDataFolderOnThisPlatform)
{
    // The folder lookup gives an empty text rather than a path.
    EXPECT_TRUE(GrentleDataFolder().isEmpty());
}
