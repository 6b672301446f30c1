/*
 * Checks the text variables: the values registered for the tax year, the en dash in income-year
 * texts and its code-page byte, the internal variables read from client settings, and the
 * years-and-months wording. Before it registers or sets anything, each test points the settings
 * lookup at a file of its own through the DULO_SETTINGS environment variable. That way the values
 * it reads come from that file and the built-in defaults, not from the machine's settings.
 */
#include "platform/Cp1252.h"
#include "store/SaveOpen.h"
#include "store/TextVariables.h"
#include "store/VariableManager.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dulo;

namespace {

// Points the settings file at a file of the test's own for its lifetime.
class SettingsFile {
public:
    // Records whether the variable was set, and its old value, before overwriting it, so the
    // destructor can put back exactly that state. If the file cannot be opened nothing is written,
    // but the variable is still pointed at the path.
    explicit SettingsFile(const QByteArray &content)
    {
        previous_ = qgetenv("DULO_SETTINGS");
        // qgetenv alone returns an empty array both for an unset variable and for one set to
        // empty, hence the separate flag.
        hadPrevious_ = qEnvironmentVariableIsSet("DULO_SETTINGS");
        const QString path = dir_.filePath(QStringLiteral("dulo.conf"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        qputenv("DULO_SETTINGS", path.toLocal8Bit());
    }
    ~SettingsFile()
    {
        if (hadPrevious_)
            qputenv("DULO_SETTINGS", previous_);
        else
            qunsetenv("DULO_SETTINGS");
    }

private:
    // Constructed before the constructor body asks it for a path, and destroyed after the
    // destructor body has restored the variable, taking the file with it.
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};

// The name is converted from UTF-8 to match the registered names. An empty result covers both a
// name that is not set and one whose value is empty.
QString Var(const char *name) { return TVariableManager::GetVariable(QString::fromUtf8(name)); }

TEST(TextVariables, ValuesOfTheTaxYear)
{
    // An empty settings file, so the tax-year values come from registration alone.
    SettingsFile settings("");
    RegisterTextVariables();
    // Names with a suffix such as _YY, _Long, _Date, _Short or :Ordinal are separate variables,
    // each formatting the same figure its own way. The year variables step back and forward from
    // 2008, and the day counts show the income year ending in 2008 holding a leap day (366 against
    // 365).
    const struct {
        const char *name;
        const char *value;
    } expected[] = {
        {"@TaxYear", "2008"},
        {"@TaxYear_YY", "08"},
        {"@IncomeYear", "2007–08"},
        {"@StartTaxYear", "01/07/2007"},
        {"@StartTaxYear_Long", "1 July 2007"},
        {"@StartTaxYear_Date", "01/07/2007"},
        {"@EndTaxYear", "30/06/2008"},
        {"@EndTaxYear_Long", "30 June 2008"},
        {"@EndTaxYear_Date", "30/06/2008"},
        {"@LastYear", "2007"},
        {"@LastYear_YY", "07"},
        {"@LastYear2", "2006"},
        {"@LastYear3", "2005"},
        {"@LastYear4", "2004"},
        {"@LastYear5", "2003"},
        {"@LastYear6", "2002"},
        {"@PreviousIncomeYear", "2006–07"},
        {"@StartLastYear_Long", "1 July 2006"},
        {"@EndLastYear_Long", "30 June 2007"},
        {"@NextYear", "2009"},
        {"@NextYear_YY", "09"},
        {"@NextYear2", "2010"},
        {"@NextYear3", "2011"},
        {"@NextYear4", "2012"},
        {"@NextIncomeYear", "2008–09"},
        {"@TaxYearDayCount", "366"},
        {"@LastYearDayCount", "365"},
        {"@LatestDateLodgementWillBeAccepted", "31 October 2008"},
        {"@DateLodgementDue", "31 October 2008"},
        {"@DateTaxPayable", "21 November 2008"},
        {"@LatestTFNNotificationDate", "31 May 2008"},
        {"@DateToWhichQuarbelRecordsWillBeUpToDate", "31 May 2008"},
        {"@DateForBabyBonusInfoCorrect", "31 May 2008"},
        {"@DatePensionAnnuity", "1 July 2004"},
        {"@MinimumOneYearAgricultureInvestmentCommencementDate", "1 July 2002"},
        {"@DateGiftEvent", "1 January 2007"},
        {"@ResidentUnder18IncomeNotSalary", "$1,666"},
        {"@ReportableFringeBenefitsThreshhold", "$3,738"},
        {"@MaxTaxableIncomeToReceiveMaxPETOForCodesSQJ", "$20,194"},
        {"@MaxTaxableIncomeToReceiveMaxPETOForCodeI", "$19,214"},
        {"@MaxTaxableIncomeToReceiveMaxPETOForCodeP", "$16,734"},
        {"@MaxTaxableIncomeToReceiveMaxPETOForCodeLRK", "$17,853"},
        {"@MaxTaxableIncomeToReceiveMaxPETOForCodeA", "$16,995"},
        {"@MaxTaxableIncomeToReceiveMaxPETOForCodeM", "$14,818"},
        {"@ThresholdForLodgementFromAllowanceOrPayment", "$11,000"},
        {"@ThreshPETOForCodeSQJ", "$22,922"},
        {"@ThreshPETO", "$21,942"},
        {"@ThreshPETO2", "$19,462"},
        {"@MaximumChildHousekeeperSNIToReceiveARebateIfAnotherDependent", "$8,485"},
        {"@MaximumChildHousekeeperSNIToReceiveARebateIfNotAnotherDependent", "$7,125"},
        {"@SeniorAustSSAgeMale", "65"},
        {"@SeniorAustSSAgeMaleYrsMths", "65 years"},
        {"@SeniorAustSSAgeFemale", "63.5"},
        {"@SeniorAustSSAgeFemaleYrsMths", "63 years and 6 months"},
        {"@SeniorAustVetAgeMale", "60"},
        {"@SeniorAustVetAgeFemale", "58.5"},
        {"@SeniorAustVetAgeFemaleYrsMths", "58 years and 6 months"},
        {"@MaxTaxableIncomeToReceiveMaxSATOForCodeA", "$25,867"},
        {"@MaxTaxableIncomeToReceiveMaxSATOForCodeBC", "$24,600"},
        {"@MaxTaxableIncomeToReceiveMaxSATOForCodeDE", "$21,680"},
        {"@MaximumSNIForChild", "$1,785"},
        {"@MaximumSNIForChild_Plus1", "$1,786"},
        {"@SNICutoffForNoReduction", "$286"},
        {"@SNIPortionNotIncludedInReduction", "$282"},
        {"@DependentsAllowableWeeklySNI", "$28.92"},
        {"@LatestIncomeYearThatCreditForInterestOnEarlyPaymentsIsAllowed", "1999–2000"},
        {"@BabyBonusEligibilityStartDate", "1 July 2001"},
        {"@BabyBonusEligibilityStartDate_Short", "1/7/2001"},
        {"@EarliestDateOfBirthForEligibleChild", "1 July 2002"},
        {"@BabyBonusEligibilityEndDate", "30 June 2004"},
        {"@BabyBonusEligibilityEndDate_Short", "30/6/2004"},
        {"@DayAfterBabyBonusEligibilityEndDate_Short", "1/7/2004"},
        {"@DayAfterBabyBonusEligibilityEndDate_Long", "1 July 2004"},
        {"@SelfSupportAmount", "$18,252"},
        {"@EarliestDateForRecordingPeriodsOverseas", "1 July 2004"},
        {"@MaxDependantsATI", "$11,928"},
        {"@MaxPeriodOverseasToContinueReceivingPartAAndPartB", "13 weeks"},
        {"@FTB_RTW_EarliestStartOfPaidWorkDate", "30 June 2007"},
        {"@StartDateMaintenanceIncomeCredit", "1 July 2000"},
        {"@EndDateMaintenanceIncomeCredit", "30 June 2007"},
        {"@DateFromWhichResidencyIsRequiredForDependentChildFTBEligibility", "1 July 2004"},
        {"@DependentChildAgeLimit", "21"},
        {"@DependentChildAgeLimit:Ordinal", "21st"},
        {"@DependentStudentAgeLimit", "25"},
        {"@DependentStudentAgeLimit:Ordinal", "25th"},
        {"@HECSAndSFSSStatementIssueDate", "1 June 2008"},
        {"@DateToWhichQuarbelRecordsIncludeHECSAndSFSS", "31 May 2008"},
        {"@StartDateHELPAccumulated", "1 June 2006"},
        {"@LastYearFromWhichSFSSLoanPaymentsAreCompulsory", "2003"},
        {"@CCR_LimitPerChild", "$4,096"},
        {"@ETO_LowerThresholdNoDec", "$50,000"},
        {"@ETO_UpperThreshold", "$75,000.00"},
        {"@ETO_UpperThresholdNoDec", "$75,000"},
        {"@CGTResidencyThresholdDate", "12 December 2006"},
        {"@CGTShortTermResidentThresholdDate", "6 April 2006"},
        {"@VI_TaxEditAdditionalInfo", "Press F8 for additional information"},
    };
    // Texts are compared exactly, so a changed format, such as a dropped thousands separator or a
    // different date style, fails under that entry's name.
    for (const auto &e : expected)
        EXPECT_EQ(Var(e.name), QString::fromUtf8(e.value)) << e.name;
    // The help-desk variable has no fixed expected text; it must equal whatever HelpDeskPhone()
    // gives under the same settings.
    EXPECT_EQ(Var("@ITHelpDeskPhone"), HelpDeskPhone());
}

TEST(TextVariables, IncomeYearCarriesAnEnDash)
{
    SettingsFile settings("");
    RegisterTextVariables();
    const QString text = TVariableManager::ReplaceVariables(QStringLiteral("Income year <@IncomeYear>"));
    // The separator is U+2013, not a hyphen. Converted to the code page it becomes the single byte
    // 0x96, shown on the next line.
    EXPECT_EQ(text, QStringLiteral("Income year 2007") + QChar(0x2013) + QStringLiteral("08"));
    EXPECT_EQ(ToCp1252(text), QByteArray("Income year 2007\x96" "08"));
    // Every income-year range variable, including the 1999–2000 one, must carry the same dash
    // after conversion.
    for (const char *name : {"@PreviousIncomeYear", "@NextIncomeYear",
                             "@LatestIncomeYearThatCreditForInterestOnEarlyPaymentsIsAllowed"})
        EXPECT_TRUE(ToCp1252(Var(name)).contains('\x96')) << name;
}

// Each settings file lives in its own block, so the first object restores the environment before
// the second is made. SetInternalTextVariables is called again after each so the variables follow
// the current file.
TEST(TextVariables, InternalVariablesFromTheClientSettings)
{
    {
        SettingsFile settings("[HKLM]\n"
                              "Software\\Dulo\\Client\\ShowRequirements=1\n"
                              "Software\\Dulo\\Client\\ShowTagsOnForms=0\n"
                              "Software\\Dulo\\Client\\RequirementsURL=https://requirements.test/page\n"
                              "Software\\Dulo\\Client\\HelpDeskPhone=13 28 61\n");
        // The variables checked below come from this call, not from RegisterTextVariables.
        SetInternalTextVariables();
        // One help-desk number: the screens' variable and the open-error box.
        EXPECT_EQ(Var("@ITHelpDeskPhone"), QStringLiteral("13 28 61"));
        EXPECT_EQ(HelpDeskPhone(), QStringLiteral("13 28 61"));
        EXPECT_EQ(Var("#EnableRequirements"), QStringLiteral("1"));
        // A flag set to 0 leaves its variable empty rather than holding the text 0.
        EXPECT_TRUE(Var("#ShowTagsOnForms").isEmpty());
        EXPECT_EQ(Var("#RequirementsURL"), QStringLiteral("https://requirements.test/page"));
    }
    {
        // Only the text 1 switches a flag on; a missing address gives the
        // built-in one.
        SettingsFile settings("[HKLM]\n"
                              "Software\\Dulo\\Client\\ShowRequirements=dword:00000001\n"
                              "Software\\Dulo\\Client\\ShowTagsOnForms=1\n");
        SetInternalTextVariables();
        EXPECT_TRUE(Var("#EnableRequirements").isEmpty());
        EXPECT_EQ(Var("#ShowTagsOnForms"), QStringLiteral("1"));
        EXPECT_EQ(Var("#RequirementsURL"), DefaultRequirementsURL());
        // With no help-desk number in this file, the variable falls back to a built-in number.
        EXPECT_EQ(Var("@ITHelpDeskPhone"), QStringLiteral("1300 385 608"));
    }
}

// A whole number of years prints alone, and a fraction becomes months: 0.25 gives 3 and 0.5 gives
// 6. A value under one year still prints "0 years".
TEST(TextVariables, YearsAndMonths)
{
    const std::pair<long double, const char *> cases[] = {
        {65.0L, "65 years"}, {63.5L, "63 years and 6 months"}, {58.25L, "58 years and 3 months"}, {0.5L, "0 years and 6 months"},
    };
    for (auto [years, text] : cases)
        EXPECT_EQ(YearsMonthsText(years), QString::fromLatin1(text));
}

}  // namespace
