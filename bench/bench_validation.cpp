// Both validation passes over a full, valid return, and every implemented
// lodgment-format edit run by id on the same return.
#include "platform/DateFormats.h"
#include "store/ReviewManager.h"
#include "platform/MessageDialogs.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "tests/validation/FullFTBClaim.h"
#include "tests/validation/ValidReturn.h"
#include "validation/AdditionalInformationRules.h"
#include "validation/BabyBonusClaimsRules.h"
#include "validation/BusinessItemsRules.h"
#include "validation/CapitalAllowancesScheduleRules.h"
#include "validation/CapitalGainsScheduleRules.h"
#include "validation/DeductionsRules.h"
#include "validation/FTBScheduleRules.h"
#include "validation/IncomeItemsRules.h"
#include "validation/MedicareAndAdjustmentsRules.h"
#include "validation/MissingPaymentSummariesRules.h"
#include "validation/OXREdit.h"
#include "validation/OffsetItemsRules.h"
#include "validation/PaymentSummaryScheduleRules.h"
#include "validation/RentalWorksheetsRules.h"
#include "validation/ScheduleBJRules.h"
#include "validation/SuperLumpSumsRules.h"
#include "validation/TerminationPaymentsRules.h"
#include "validation/ValidationMessages.h"
#include "validation/WorkExpenseScheduleRules.h"

#include <benchmark/benchmark.h>

namespace {

using namespace dulo;

void BuildValidReturn()
{
    if (!FieldStoreAllocated())
        AllocateFieldStore();
    ClearAllFields();
    // Screens an earlier benchmark of the run left marked for review are no
    // part of this return.
    TReviewManager::SetReviewList(nullptr);
    test::WriteFullFTBClaim();
    const struct {
        int field;
        const char *text;
    } texts[] = {{997, "73682530"}, {1, "123456782"}, {6, "Mr"},       {7, "Citizen"},      {576, "John"},
                 {577, "Paul"},     {11, "1 Main Street"}, {12, "Unit 2"}, {13, "Sydney"}, {14, "NSW"},
                 {15, "2000"},      {21, "1 Main Street"}, {23, "Sydney"}, {24, "NSW"},    {25, "2000"},
                 {27, "01/01/1960"}, {28, "02"},     {29, "98765432"}, {35, "062000"},    {36, "12345678"},
                 {37, "J Citizen"}, {262, "Citizen"}, {580, "Jane"},  {581, "Mary"},      {265, "02/02/1962"}};
    for (const auto &t : texts)
        SetFieldStr(t.field, QString::fromLatin1(t.text));
    for (int f : {2, 4, 9, 34, 266, 250})
        SetFieldChecked(f);
    SetFieldVal(270, 30000);
    SetFieldVal(117, 365);
    SetFieldVal(96, 60000);
    SetFieldVal(2037, 0);
    SetFieldLst(2109, QStringList{"50000", "1000", "S"});
    SetFieldLst(719, QStringList{"1", "Payer A", "2", "Payer B"});
    // The entrepreneurs offset row above comes with its business income.
    SetFieldVal(OXREdit().TagToField(QStringLiteral("FZL")), 1000);
    SetFieldStr(274, QStringLiteral("Consulting"));
    SetFieldStr(2128, QStringLiteral("%1").arg(test::ValidIndustryCode(), 5, 10, QLatin1Char('0')));

    // Offsets, Medicare and the warnings: a spouse of the other sex, interest
    // income, hospital cover on ten policies, a first name for the warnings
    // and the totals as the recalculation leaves them.
    SetFieldUnchecked(250);
    SetFieldChecked(251);
    SetFieldStr(8, QStringLiteral("John Paul"));
    SetFieldVal(73, 250);
    SetFieldVal(80, 60250);
    SetFieldVal(96, 60000);
    SetFieldVal(112, 0.0049L);
    SetFieldChecked(120);
    SetFieldVal(117, 366);
    QStringList policies;
    for (int i = 0; i < 10; ++i)
        policies << QStringLiteral("HCF") << QString::number(1000 + i) << QStringLiteral("H") << QString()
                 << QLatin1String(i % 2 ? "M2" : "T5");
    SetFieldLst(973, policies);

    // Three baby bonus claims.
    for (int n = 1; n <= 3; ++n) {
        LoadWorksheet(18, n);
        SetFieldStr(710, QStringLiteral("Citizen"));
        SetFieldStr(712, QStringLiteral("Anna"));
        SetFieldStr(714, QStringLiteral("15/03/2003"));
        SetFieldStr(719, QStringLiteral("2003"));
        SetFieldVal(721, 30000);
        SetFieldVal(723, 60000);
        SaveWorksheet(18, n);
    }

    // A pre-fill record holding every compliance flag.
    QString record = QStringLiteral("<ITRDataItem><ITRData><ComplianceProfiling>");
    for (const char *flag :
         {"PartnershipAndTrustsIncomeFlag", "NetPersonalServicesIncomeFlag", "NetIncomeOrLossFromBusinessFlag",
          "ForeignIncomeFlag", "ForeignSourceIncomeFlag", "CGTRentalIncomeReminderFlag", "CGTSharesIncomeReminderFlag"})
        record += QStringLiteral("<%1><Value>N</Value></%1>").arg(QLatin1String(flag));
    record += QStringLiteral("</ComplianceProfiling></ITRData></ITRDataItem>");
    SetFieldLst(2432, QStringList{record});

    // Income and deductions: the employee's payment summary, interest, the
    // personal services income behind the offset row above, D10 costs of
    // managing tax affairs and 50 worksheets (missing payment summaries, superannuation
    // lump sums, termination payments), with the totals they make.
    test::FillValidIncome();
    SetFieldLst(404, QStringList{"53004085616", "Acme Pty Ltd", "59750", "", "", "", "10000", "", "", "", ""});
    SetFieldVal(394, 59750);
    SetFieldVal(42, 59750);
    SetFieldVal(73, 250);
    SetFieldVal(OXREdit().TagToField(QStringLiteral("FZZ")), 1000);
    SetFieldVal(388, 100);
    SetFieldLst(466, QStringList{"53004085616", "Acme Pty Ltd", "V", "1000", "100"});
    SetFieldChecked(2008);
    // D10 holds what D1 and D7 do not: the deductions stay 31,000.
    SetFieldVal(210, 31000 - 276 - 5000);
    constexpr int kMissingSummaries = 10, kLumpSums = 15, kPayments = 15;
    for (int n = 1; n <= kMissingSummaries; ++n)
        test::AddWorksheet(9, n, [n] {
            SetFieldStr(710, QStringLiteral("Employer closed down"));
            SetFieldStr(711, QStringLiteral("Employer %1").arg(n));
            SetFieldStr(729, QStringLiteral("01/07/2007"));
            SetFieldStr(730, QStringLiteral("30/06/2008"));
            SetFieldVal(731, 500);
            SetFieldVal(732, 26000);
        });
    for (int n = 1; n <= kLumpSums; ++n)
        test::AddWorksheet(1682, n, [] {
            SetFieldVal(712, 1000);
            SetFieldStr(715, QStringLiteral("53004085616"));
            SetFieldStr(716, QStringLiteral("15/12/2007"));
        });
    for (int n = 1; n <= kPayments; ++n)
        test::AddWorksheet(1684, n, [] {
            SetFieldVal(712, 1000);
            SetFieldStr(717, QStringLiteral("15/12/2007"));
            SetFieldStr(720, QStringLiteral("53004085616"));
        });
    // Ten more worksheets: rental properties that break even, a car at the
    // set rate on the work-related expense schedule, schedule BJ payments
    // and work assets.
    for (int n = 1; n <= 3; ++n)
        test::AddWorksheet(4, n, [n] {
            SetFieldStr(710, QStringLiteral("%1 Beach Road").arg(n));
            SetFieldStr(712, QStringLiteral("Manly"));
            SetFieldStr(713, QStringLiteral("NSW"));
            SetFieldStr(714, QStringLiteral("2095"));
            SetFieldStr(715, QStringLiteral("01/07/2005"));
            SetFieldType(716, dtNumeric);
            SetFieldInt(716, 52);
            SetFieldVal(717, 10000);
            SetFieldVal(738, 10000);
            SetFieldVal(740, 0.0011L);
        });
    SetFieldVal(195, 30000);
    SetFieldVal(198, 30000);
    SetFieldChecked(225);
    SetFieldVal(81, 276);
    SetFieldStr(82, QStringLiteral("S"));
    SetFieldLst(1010, QStringList{QStringLiteral("Visits to clients")});
    for (int n = 1; n <= 2; ++n)
        test::AddWorksheet(7, n, [n] {
            SetFieldStr(710, n == 1 ? QStringLiteral("Holden") : QStringLiteral("Ford"));
            SetFieldStr(741, QStringLiteral("S"));
            SetFieldStr(742, QStringLiteral("B"));
            SetFieldType(721, dtNumeric);
            SetFieldInt(721, 200);
            SetFieldVal(740, 138);
        });
    SetFieldVal(89, 5000);
    for (int n = 1; n <= 3; ++n)
        test::AddWorksheet(8, n, [n] {
            SetFieldStr(710, QStringLiteral("Margin loan interest %1").arg(n));
            SetFieldStr(711, QStringLiteral("Margin loan"));
            SetFieldStr(712, QStringLiteral("Acme Finance Ltd"));
            SetFieldStr(717, QStringLiteral("MA"));
            SetFieldStr(718, QStringLiteral("N"));
            SetFieldVal(719, n == 3 ? 1000 : 2000);
        });
    for (int n = 1; n <= 2; ++n)
        test::AddWorksheet(10, n, [n] {
            SetFieldStr(710, QStringLiteral("Laptop %1").arg(n));
            SetFieldVal(711, 2000);
        });
    SetFieldStr(2423, QStringLiteral("M"));
    SetFieldVal(2421, 1000 * kLumpSums);
    SetFieldStr(2416, QStringLiteral("M"));
    SetFieldVal(2415, 1000 * kPayments);
    SetFieldVal(2389, 61000 + 1000 * (kLumpSums + kPayments));
    SetFieldVal(2390, 31000);
    SetFieldVal(96, 60000);
}

void BM_ValidationPasses(benchmark::State &state)
{
    SetTodayForTesting(QDate(2008, 7, 15));
    const MessagePresenter previous = SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    BuildValidReturn();
    OXREdit();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ValidateReturn(false));
        benchmark::DoNotOptimize(ValidateWarnings());
    }
    if (!ValidationMessages.isEmpty())
        state.SkipWithError(qPrintable(ValidationMessages.join(QStringLiteral(" / "))));
    SetMessagePresenter(previous);
    SetTodayForTesting(QDate());
}
BENCHMARK(BM_ValidationPasses)->Unit(benchmark::kMicrosecond);

// The income, deduction, missing payment summary, lump sum and termination
// payment sections alone.
void BM_IncomeAndPaymentSections(benchmark::State &state)
{
    SetTodayForTesting(QDate(2008, 9, 1));
    const MessagePresenter previous = SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    BuildValidReturn();
    OXREdit();
    for (auto _ : state) {
        ValidationMessages.clear();
        ValidateIncomeItems();
        ValidateDeductions();
        ValidateMissingPaymentSummaries();
        ValidateSuperLumpSums();
        ValidateTerminationPayments();
    }
    if (!ValidationMessages.isEmpty())
        state.SkipWithError(qPrintable(ValidationMessages.join(QStringLiteral(" / "))));
    SetMessagePresenter(previous);
    SetTodayForTesting(QDate());
}
BENCHMARK(BM_IncomeAndPaymentSections)->Unit(benchmark::kMicrosecond);

// The business, text list, payment summary and worksheet schedule sections
// alone.
void BM_BusinessAndScheduleSections(benchmark::State &state)
{
    SetTodayForTesting(QDate(2008, 9, 1));
    const MessagePresenter previous = SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    BuildValidReturn();
    OXREdit();
    for (auto _ : state) {
        ValidationMessages.clear();
        ValidateBusinessItems();
        ValidateAdditionalInformation();
        ValidatePaymentSummarySchedule();
        ValidateCapitalGainsSchedule();
        ValidateCapitalAllowancesSchedule();
        ValidateRentalWorksheets();
        ValidateWorkExpenseSchedule();
        ValidateScheduleBJ();
    }
    if (!ValidationMessages.isEmpty())
        state.SkipWithError(qPrintable(ValidationMessages.join(QStringLiteral(" / "))));
    SetMessagePresenter(previous);
    SetTodayForTesting(QDate());
}
BENCHMARK(BM_BusinessAndScheduleSections)->Unit(benchmark::kMicrosecond);

// The tax offset, Medicare and baby bonus claim sections and the second pass.
void BM_OffsetMedicareClaimsAndWarnings(benchmark::State &state)
{
    SetTodayForTesting(QDate(2008, 9, 1));
    const MessagePresenter previous = SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    BuildValidReturn();
    OXREdit();
    for (auto _ : state) {
        ValidationMessages.clear();
        ValidateOffsetItems();
        ValidateMedicareAndAdjustments();
        ValidateBabyBonusClaims();
        benchmark::DoNotOptimize(ValidateWarnings());
    }
    if (!ValidationMessages.isEmpty())
        state.SkipWithError(qPrintable(ValidationMessages.join(QStringLiteral(" / "))));
    SetMessagePresenter(previous);
    SetTodayForTesting(QDate());
}
BENCHMARK(BM_OffsetMedicareClaimsAndWarnings)->Unit(benchmark::kMicrosecond);

// The family tax benefit section alone on the same return; with every period
// and profile widened to 1900-9999 it must cost about the same.
void BM_FTBScheduleRules(benchmark::State &state)
{
    SetTodayForTesting(QDate(2008, 7, 15));
    const MessagePresenter previous = SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    BuildValidReturn();
    if (state.range(0) != 0) {
        for (int type : {19, 20, 22, 26, 1333})
            ClearField(kWorksheetListBase + type);
        test::WriteFullFTBClaim(true);
    }
    OXREdit();
    for (auto _ : state) {
        ValidationMessages.clear();
        ValidateFTBSchedules();
    }
    if (state.range(0) == 0 && !ValidationMessages.isEmpty())
        state.SkipWithError(qPrintable(ValidationMessages.join(QStringLiteral(" / "))));
    ValidationMessages.clear();
    SetMessagePresenter(previous);
    SetTodayForTesting(QDate());
}
BENCHMARK(BM_FTBScheduleRules)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_AllEditChecks(benchmark::State &state)
{
    const MessagePresenter previous = SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    BuildValidReturn();
    TOXREdit &edit = OXREdit();
    for (auto _ : state)
        for (const TEditEntry &e : OXREditMethods())
            benchmark::DoNotOptimize(edit.RunEdit(QLatin1String(e.id)));
    SetMessagePresenter(previous);
}
BENCHMARK(BM_AllEditChecks)->Unit(benchmark::kMicrosecond);

}  // namespace
