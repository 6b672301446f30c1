/*
 * Checks the tax-year constants: the quarterly price index looked up by date, the fixed date texts
 * of the 2007–08 income year and the derived quarter and birth-date texts, the largest T1 offset
 * amount, and the notice date range.
 */
#include "store/TaxYearConstants.h"

#include <gtest/gtest.h>

using namespace dulo;

// Each date falls into its quarter's entry. A date before the table gives the table's first
// number, and quarters with no published number give 0. Every date after September 1999 keeps that
// quarter's 123.4, even within the same year.
TEST(TaxYearConstants, PriceIndexByQuarter)
{
    struct Case {
        QDate date;
        long double index;
    };
    const Case cases[] = {
        {QDate(1984, 12, 31), 71.3L},   // before the table: the first published number
        {QDate(1985, 3, 15), 0.0L},     // quarters without a number
        {QDate(1985, 6, 30), 0.0L},
        {QDate(1985, 7, 1), 71.3L},
        {QDate(1990, 11, 30), 106.0L},
        {QDate(1999, 6, 30), 122.3L},
        {QDate(1999, 9, 30), 123.4L},
        {QDate(1999, 12, 31), 123.4L},  // frozen at September 1999, never 124.1
        {QDate(2005, 1, 1), 123.4L},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CPIForDate(c.date), c.index) << c.date.toString(Qt::ISODate).toStdString();
}

TEST(TaxYearConstants, TextsOfTheIncomeYear)
{
    EXPECT_EQ(IncomeYearFirstDay, QStringLiteral("01/07/2007"));
    EXPECT_EQ(IncomeYearLastDay, QStringLiteral("30/06/2008"));
    EXPECT_EQ(Age18BirthDateText(), QStringLiteral("30/06/1990"));
    EXPECT_EQ(IncomeYearStartText(), QStringLiteral("01/07/2007"));
    EXPECT_EQ(IncomeYearQuarter2StartText(), QStringLiteral("01/10/2007"));
    EXPECT_EQ(IncomeYearQuarter3StartText(), QStringLiteral("01/01/2008"));
    EXPECT_EQ(IncomeYearQuarter4StartText(), QStringLiteral("01/04/2008"));
    EXPECT_EQ(NextIncomeYearStartText(), QStringLiteral("01/07/2008"));
    EXPECT_EQ(NextIncomeYearQuarter1EndText(), QStringLiteral("30/09/2008"));
    EXPECT_EQ(DateToText(QDate(2008, 1, 5)), QStringLiteral("05/01/2008"));
    EXPECT_EQ(MaxT1OffsetAmount(), 2100);
}

// The range is closed at both ends. The first of January 2009 and the first of January 2015 are
// inside, and the day before the first and the day after the second are outside.
TEST(TaxYearConstants, NoticeDateRangeIncludesBothEnds)
{
    EXPECT_FALSE(DateInNoticeDateRanges(QDate(2008, 12, 31)));
    EXPECT_TRUE(DateInNoticeDateRanges(QDate(2009, 1, 1)));
    EXPECT_TRUE(DateInNoticeDateRanges(QDate(2015, 1, 1)));
    EXPECT_FALSE(DateInNoticeDateRanges(QDate(2015, 1, 2)));
}
