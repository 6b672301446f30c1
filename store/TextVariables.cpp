/*
 * Fills the variable manager with the named texts that screens substitute, all through
 * SetTextVariable. RegisterTextVariables first sets the regional formats, then builds the year
 * texts from one tax year. It also formats fixed amounts and the dates of TaxYearConstants, and
 * adds literal texts that no computation updates. SetInternalTextVariables runs last and reads the
 * client settings from the local machine's registry. A later change of those settings shows only
 * once it runs again.
 */
#include "store/TextVariables.h"

#include "store/CommonUtilsUnit.h"
#include "store/SaveOpen.h"
#include "store/TaxYearConstants.h"
#include "store/VariableManager.h"

#include <QLocale>

#include <cmath>

namespace dulo {

namespace {

const QChar kEnDash(0x2013);   // 0x96 in Windows-1252

QString Whole(int n) { return QString::number(n); }
// Characters 2 and 3 of the decimal text, so 2008 gives "08"; it expects a four-digit year.
QString TwoDigitYear(int year) { return Whole(year).mid(2, 2); }
// "2007–08": the first year, an en dash and the last two digits of the second.
QString IncomeYearText(int first, int second)
{
    // The second year is cut to two digits and zero-padded, so (1999, 2000) gives "1999–00".
    return QStringLiteral("%1").arg(first, 4, 10, QLatin1Char('0')) + kEnDash
        + QStringLiteral("%1").arg(second % 100, 2, 10, QLatin1Char('0'));
}
// Money gives whole-dollar texts and MoneyCents two decimals. Names ending in NoDec use Money, as
// @ETO_UpperThresholdNoDec beside @ETO_UpperThreshold.
QString Money(long double amount) { return FormatCurrency(amount, 0); }
QString MoneyCents(long double amount) { return FormatCurrency(amount, 2); }
QString LongDate(const QDate &date) { return FormatDateTimeText(QStringLiteral("d MMMM yyyy"), date); }
QString ShortDate(const QDate &date) { return FormatDateTimeText(QStringLiteral("d/M/yyyy"), date); }
// The shortest text that reads back to the same double: 63.5 gives "63.5" and 65 gives "65".
QString RealText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

}  // namespace

// Every variable in this file is set through here.
void SetTextVariable(const QString &name, const QString &value) { TVariableManager::SetVariable(name, value); }

QString YearsMonthsText(long double years)
{
    // Whole years come from truncation and the remainder is shown in months. 63.5 gives "63 years
    // and 6 months"; 65 gives "65 years" with no months part.
    const long double whole = std::trunc(years);
    QString text = RealText(static_cast<double>(whole)) + QStringLiteral(" years");
    const long double fraction = years - whole;
    if (fraction != 0.0L)
        text += QStringLiteral(" and ") + RealText(static_cast<double>(fraction * 12.0L)) + QStringLiteral(" months");
    return text;
}

QString ClientSettingsKeyPath() { return QStringLiteral("Software\\Dulo\\Client"); }

// Used only when the settings hold no requirements address, or an empty one.
QString DefaultRequirementsURL() { return QStringLiteral("https://www.dulo.example/requirements"); }

void SetInternalTextVariables()
{
    const auto textIsOne = [](const QString &valueName) {
        const QVariant v = ReadRegistryValue(RegistryRoot::LocalMachine, ClientSettingsKeyPath(), valueName);
        // Only a string value of exactly "1" counts. A missing value, or one of another type such
        // as a number 1, leaves the flag off.
        return v.typeId() == QMetaType::QString && v.toString() == QLatin1String("1");
    };
    // Flags are "1" when on and an empty text when off.
    SetTextVariable(QStringLiteral("#EnableRequirements"), textIsOne(QStringLiteral("ShowRequirements")) ? QStringLiteral("1") : QString());
    SetTextVariable(QStringLiteral("#ShowTagsOnForms"), textIsOne(QStringLiteral("ShowTagsOnForms")) ? QStringLiteral("1") : QString());
    const QVariant url = ReadRegistryValue(RegistryRoot::LocalMachine, ClientSettingsKeyPath(), QStringLiteral("RequirementsURL"));
    const QString stored = url.typeId() == QMetaType::QString ? url.toString() : QString();
    // A missing, non-string or empty stored value falls back to DefaultRequirementsURL.
    SetTextVariable(QStringLiteral("#RequirementsURL"), stored.isEmpty() ? DefaultRequirementsURL() : stored);
    // The one help-desk number, also named in the open-error box.
    SetTextVariable(QStringLiteral("@ITHelpDeskPhone"), HelpDeskPhone());
}

void RegisterTextVariables()
{
    // Runs before any of the amount and date texts below are formatted.
    SetRegionalFormats();
    const auto set = [](const char *name, const QString &value) { SetTextVariable(QString::fromLatin1(name), value); };
    // fixed takes literal UTF-8 texts; set takes texts already built.
    const auto fixed = [&](const char *name, const char *value) { set(name, QString::fromUtf8(value)); };
    // The year the income year ends in; the year numbers and the income-year texts are offsets
    // from it. @IncomeYear gives "2007–08", @PreviousIncomeYear "2006–07" and @NextIncomeYear
    // "2008–09". @StartTaxYear and @EndTaxYear come from the TaxYearConstants texts, and the day
    // counts are literals, so these do not follow taxYear.
    constexpr int taxYear = 2008;

    set("@TaxYear", Whole(taxYear));
    set("@TaxYear_YY", TwoDigitYear(taxYear));
    set("@IncomeYear", IncomeYearText(taxYear - 1, taxYear));
    set("@StartTaxYear", IncomeYearFirstDay);
    set("@StartTaxYear_Long", QStringLiteral("1 July ") + Whole(taxYear - 1));
    set("@StartTaxYear_Date", QStringLiteral("01/07/") + Whole(taxYear - 1));
    set("@EndTaxYear", IncomeYearLastDay);
    set("@EndTaxYear_Long", QStringLiteral("30 June ") + Whole(taxYear));
    set("@EndTaxYear_Date", QStringLiteral("30/06/") + Whole(taxYear));
    set("@LastYear", Whole(taxYear - 1));
    set("@LastYear_YY", TwoDigitYear(taxYear - 1));
    set("@LastYear2", Whole(taxYear - 2));
    set("@LastYear3", Whole(taxYear - 3));
    set("@LastYear4", Whole(taxYear - 4));
    set("@LastYear5", Whole(taxYear - 5));
    set("@LastYear6", Whole(taxYear - 6));
    set("@PreviousIncomeYear", IncomeYearText(taxYear - 2, taxYear - 1));
    set("@StartLastYear_Long", QStringLiteral("1 July ") + Whole(taxYear - 2));
    set("@EndLastYear_Long", QStringLiteral("30 June ") + Whole(taxYear - 1));
    set("@NextYear", Whole(taxYear + 1));
    set("@NextYear_YY", TwoDigitYear(taxYear + 1));
    set("@NextYear2", Whole(taxYear + 2));
    set("@NextYear3", Whole(taxYear + 3));
    set("@NextYear4", Whole(taxYear + 4));
    set("@NextIncomeYear", IncomeYearText(taxYear, taxYear + 1));
    set("@TaxYearDayCount", Whole(366));
    set("@LastYearDayCount", Whole(365));
    // These dates are literal texts taken neither from taxYear nor from TaxYearConstants, so each
    // must be updated by hand.
    fixed("@LatestDateLodgementWillBeAccepted", "31 October 2008");
    fixed("@DateLodgementDue", "31 October 2008");
    fixed("@DateTaxPayable", "21 November 2008");
    fixed("@LatestTFNNotificationDate", "31 May 2008");
    fixed("@DateToWhichQuarbelRecordsWillBeUpToDate", "31 May 2008");
    fixed("@DateForBabyBonusInfoCorrect", "31 May 2008");
    fixed("@DatePensionAnnuity", "1 July 2004");
    fixed("@MinimumOneYearAgricultureInvestmentCommencementDate", "1 July 2002");
    fixed("@DateGiftEvent", "1 January 2007");
    set("@ResidentUnder18IncomeNotSalary", Money(1666));
    set("@ReportableFringeBenefitsThreshhold", Money(3738));
    set("@MaxTaxableIncomeToReceiveMaxPETOForCodesSQJ", Money(20194));
    set("@MaxTaxableIncomeToReceiveMaxPETOForCodeI", Money(19214));
    set("@MaxTaxableIncomeToReceiveMaxPETOForCodeP", Money(16734));
    set("@MaxTaxableIncomeToReceiveMaxPETOForCodeLRK", Money(17853));
    set("@MaxTaxableIncomeToReceiveMaxPETOForCodeA", Money(16995));
    set("@MaxTaxableIncomeToReceiveMaxPETOForCodeM", Money(14818));
    set("@ThresholdForLodgementFromAllowanceOrPayment", Money(11000));
    set("@ThreshPETOForCodeSQJ", Money(22922));
    set("@ThreshPETO", Money(21942));
    set("@ThreshPETO2", Money(19462));
    set("@MaximumChildHousekeeperSNIToReceiveARebateIfAnotherDependent", Money(8485));
    set("@MaximumChildHousekeeperSNIToReceiveARebateIfNotAnotherDependent", Money(7125));
    set("@SeniorAustSSAgeMale", Whole(65));
    set("@SeniorAustSSAgeMaleYrsMths", YearsMonthsText(65.0L));
    set("@SeniorAustSSAgeFemale", RealText(63.5));
    set("@SeniorAustSSAgeFemaleYrsMths", YearsMonthsText(63.5L));
    set("@SeniorAustVetAgeMale", Whole(60));
    set("@SeniorAustVetAgeFemale", RealText(58.5));
    set("@SeniorAustVetAgeFemaleYrsMths", YearsMonthsText(58.5L));
    set("@MaxTaxableIncomeToReceiveMaxSATOForCodeA", Money(25867));
    set("@MaxTaxableIncomeToReceiveMaxSATOForCodeBC", Money(24600));
    set("@MaxTaxableIncomeToReceiveMaxSATOForCodeDE", Money(21680));
    set("@MaximumSNIForChild", Money(1785));
    set("@MaximumSNIForChild_Plus1", Money(1786));
    set("@SNICutoffForNoReduction", Money(286));
    set("@SNIPortionNotIncludedInReduction", Money(282));
    set("@DependentsAllowableWeeklySNI", MoneyCents(28.92L));
    set("@LatestIncomeYearThatCreditForInterestOnEarlyPaymentsIsAllowed", QStringLiteral("1999") + kEnDash + QStringLiteral("2000"));
    set("@BabyBonusEligibilityStartDate", LongDate(BabyBonusEligibilityStartDate()));
    set("@BabyBonusEligibilityStartDate_Short", ShortDate(BabyBonusEligibilityStartDate()));
    set("@EarliestDateOfBirthForEligibleChild", LongDate(EarliestBirthDateForEligibleChild()));
    set("@BabyBonusEligibilityEndDate", LongDate(BabyBonusEligibilityEndDate()));
    set("@BabyBonusEligibilityEndDate_Short", ShortDate(BabyBonusEligibilityEndDate()));
    set("@DayAfterBabyBonusEligibilityEndDate_Short", ShortDate(BabyBonusEligibilityEndDate().addDays(1)));
    set("@DayAfterBabyBonusEligibilityEndDate_Long", LongDate(BabyBonusEligibilityEndDate().addDays(1)));
    set("@SelfSupportAmount", Money(18252));
    set("@EarliestDateForRecordingPeriodsOverseas", LongDate(OverseasPeriodsRecordingStartDate()));
    set("@MaxDependantsATI", Money(11928));
    set("@MaxPeriodOverseasToContinueReceivingPartAAndPartB", QStringLiteral("%1 weeks").arg(13));
    set("@FTB_RTW_EarliestStartOfPaidWorkDate", LongDate(QDate(2007, 6, 30)));
    // Literal like the dates above. The ordinal texts below carry hand-written suffixes ("st",
    // "th"), so a new age limit needs its suffix checked as well.
    fixed("@StartDateMaintenanceIncomeCredit", "1 July 2000");
    fixed("@EndDateMaintenanceIncomeCredit", "30 June 2007");
    set("@DateFromWhichResidencyIsRequiredForDependentChildFTBEligibility", LongDate(FTBResidencyRequiredFromDate()));
    set("@DependentChildAgeLimit", Whole(21));
    set("@DependentChildAgeLimit:Ordinal", QStringLiteral("%1st").arg(21));
    set("@DependentStudentAgeLimit", Whole(25));
    set("@DependentStudentAgeLimit:Ordinal", QStringLiteral("%1th").arg(25));
    set("@HECSAndSFSSStatementIssueDate", LongDate(HECSAndSFSSStatementIssueDate()));
    set("@DateToWhichQuarbelRecordsIncludeHECSAndSFSS", LongDate(HECSAndSFSSRecordsDate()));
    // Literal, while the HECS and SFSS dates just above come from TaxYearConstants.
    fixed("@StartDateHELPAccumulated", "1 June 2006");
    set("@LastYearFromWhichSFSSLoanPaymentsAreCompulsory", Whole(2003));
    set("@CCR_LimitPerChild", Money(4096));
    set("@ETO_LowerThresholdNoDec", Money(50000));
    set("@ETO_UpperThreshold", MoneyCents(75000));
    set("@ETO_UpperThresholdNoDec", Money(75000));
    set("@CGTResidencyThresholdDate", LongDate(CGTResidencyThresholdDate()));
    set("@CGTShortTermResidentThresholdDate", LongDate(CGTShortTermResidentThresholdDate()));
    // An instruction text set as it stands.
    fixed("@VI_TaxEditAdditionalInfo", "Press F8 for additional information");

    // Runs after the fixed texts. It reads the registry on each call, so calling it alone
    // refreshes its four variables without redoing the rest.
    SetInternalTextVariables();
}

}  // namespace dulo
