// Both validation passes over a full, valid return, and every implemented
// lodgment-format edit run by id on the same return.
#include "platform/DateFormats.h"
#include "platform/MessageDialogs.h"
#include "store/DuloFields.h"
#include "validation/OXREdit.h"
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
