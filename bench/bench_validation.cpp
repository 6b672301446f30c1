// Both validation passes over a full, valid return, and every implemented
// lodgment-format edit run by id on the same return.
#include "platform/DateFormats.h"
#include "platform/MessageDialogs.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "validation/BabyBonusClaimsRules.h"
#include "validation/MedicareAndAdjustmentsRules.h"
#include "validation/OXREdit.h"
#include "validation/OffsetItemsRules.h"
#include "validation/ValidationMessages.h"

#include <benchmark/benchmark.h>

namespace {

using namespace dulo;

void BuildValidReturn()
{
    if (!FieldStoreAllocated())
        AllocateFieldStore();
    ClearAllFields();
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
