#pragma once
// The dates, amounts and texts that change from one income year to the next
// (income year 1 July 2007 to 30 June 2008), the consumer price index table
// used for indexation and the notice date ranges of the lodgment screens.
#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace dulo {

// The income year bounds as texts.
inline const QString IncomeYearFirstDay = QStringLiteral("01/07/2007");
inline const QString IncomeYearLastDay = QStringLiteral("30/06/2008");

QDate BabyBonusEligibilityStartDate();
QDate EarliestBirthDateForEligibleChild();
QDate BabyBonusEligibilityEndDate();
QDate DiminishingValueRateChangeDate();
QDate CGTResidencyThresholdDate();
QDate CGTShortTermResidentThresholdDate();
QDate Age55BirthDateLimit();
QDate Age55LastBirthDate();
QDate Age60BirthDateLimit();
QDate Age60LastBirthDate();
QDate Age60PriorYearBirthDateLimit();
QDate Age60PriorYearLastBirthDate();
QDate AcceleratedDepreciationEndDate();
QDate FTBResidencyRequiredFromDate();
QDate OXRAge55LastBirthDate();
QDate HECSAndSFSSStatementIssueDate();
QDate HECSAndSFSSRecordsDate();
QDate OverseasPeriodsRecordingStartDate();
QDate ValidationDateLimit();
QDate NextIncomeYearStartDate();
QDate AlertsTerminationDate();
QDate PreviousIncomeYearEndDate();

int MaxT1OffsetAmount();

// The Medicare levy's low-income thresholds: no levy, and no surcharge, on a
// taxable income at or below them. A taxpayer of pension age (or with a
// spouse of pension age, or entitled to the senior offset); one receiving an
// Australian Government pension; everyone else.
inline constexpr long double kLevyLowIncomeThresholdSenior = 25867;
inline constexpr long double kLevyLowIncomeThresholdPensioner = 22922;
inline constexpr long double kLevyLowIncomeThreshold = 17309;
// Above the low-income threshold the levy is shaded in (10 % of the excess)
// up to these incomes, where the full rate takes over.
inline constexpr long double kLevyShadeInLimitSenior = 30431;
inline constexpr long double kLevyShadeInLimitPensioner = 26967;
inline constexpr long double kLevyShadeInLimit = 20363;

QString Age18BirthDateText();
QString DateToText(const QDate &date);

// Quarter texts of the credit for interest on early payments.
QString IncomeYearStartText();
QString IncomeYearQuarter2StartText();
QString IncomeYearQuarter3StartText();
QString IncomeYearQuarter4StartText();
QString NextIncomeYearStartText();
QString NextIncomeYearQuarter1EndText();

// Consumer price index of the calendar quarter holding the date.
long double CPIForDate(const QDate &date);

// Dates whose notices carry a four-part reference number: (from, to), both
// ends included.
const std::vector<std::pair<QDate, QDate>> &NoticeDateRanges();
bool DateInNoticeDateRanges(const QDate &date);

}  // namespace dulo
