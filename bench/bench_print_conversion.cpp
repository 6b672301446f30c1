// Converting a full return into the object tree and writing it as XML, as
// a printout does: every plain field filled, the grids filled and 50
// worksheets spread over the kinds the conversion reads.
#include "prefill/base/PrefillFramework.h"
#include "print/DuloConvert.h"
#include "print/XMLSerializer.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"

#include <benchmark/benchmark.h>

namespace {

using namespace dulo;

// Fills the store once before timing: plain fields, list fields, worksheets and downloaded
// summaries stored as text.
void FillReturn()
{
    AllocateFieldStore();
    // Each plain field n from 1 to 699 gets 100 + n, so field 5 holds 105. Worksheet fields and
    // the four list fields set below are skipped.
    for (int n = 1; n < 700; ++n)
        if (!IsCurrentWorksheetField(n) && n != 404 && n != 399 && n != 600 && n != 973)
            SetFieldVal(n, 100 + n);
    QStringList salary;
    // Eight rows of eleven entries each.
    for (int r = 0; r < 8; ++r)
        salary << "ABN" << "Payer" << "1000" << "0" << "" << "0" << "200" << "" << "Y" << "S" << "";
    SetFieldLst(404, salary);
    SetFieldLst(399, QStringList{"Note one", "Note two"});
    SetFieldLst(600, QStringList{"N", "ABN", "10", "100", "T", "Payer"});
    SetFieldLst(973, QStringList{"AAA", "123", "H", "", ""});
    // 50 worksheets: rental properties, depreciation, managed funds, schedules.
    const int kinds[] = {4, 12, 10, 183, 799, 1675, 1680, 1684, 1682, 16};
    for (int i = 0; i < 50; ++i) {
        // i cycles through the ten kinds, and i / 10 + 1 numbers them 1 to 5. For example, i = 23
        // gives kinds[3], number 3.
        const int type = kinds[i % 10];
        const int number = i / 10 + 1;
        LoadWorksheet(type, number);
        SetFieldStr(710, QStringLiteral("Worksheet %1").arg(i));
        // The 10n + i values differ from sheet to sheet, while the fields lie between the load and
        // the save.
        for (int n = 711; n <= 745; ++n)
            SetFieldVal(n, 10 * n + i);
        SaveWorksheet(type, number);
    }
    // Downloaded termination, lump sum and income stream payment summaries.
    TRemotable data(QStringLiteral("ITRDataType"));
    for (const char *member : {"EmployerTerminationPaymentSummary", "NonGovtSuperLumpSumPaymentSummary",
                               "NonGovtSuperPensionPaymentSummary"}) {
        for (int i = 0; i < 5; ++i) {
            TRemotable &summary = data.AddItem(QString::fromLatin1(member));
            summary.SetWrapped(QStringLiteral("PayerName"), QStringLiteral("Payer %1").arg(i));
            summary.SetWrapped(QStringLiteral("PayerABN"), QStringLiteral("53004085616"));
            summary.SetWrapped(QStringLiteral("TotalAmtTaxPaid"), QStringLiteral("1234.50"));
            summary.SetWrapped(QStringLiteral("TaxableComponent"), QStringLiteral("20000"));
            summary.SetWrapped(QStringLiteral("PaymentPeriodStartDate"), QStringLiteral("2007-07-01"));
        }
    }
    // The same downloaded data is stored in each of the three fields.
    for (int field : {2434, 2437, 2438})
        StoreRemotableInField(data, field);
    for (int type : {13, 17, 469}) {
        LoadWorksheet(type, 1);
        for (int n = 711; n <= 749; ++n)
            SetFieldVal(n, n);
        SaveWorksheet(type, 1);
    }
}

void BM_ConvertAndSerializeReturn(benchmark::State &state)
{
    FillReturn();
    TDuloData warm;
    for (auto _ : state) {
        // A fresh root on each pass, so every conversion starts empty.
        TDuloData root;
        TDuloConvert::ConvertReturn(root);
        TXMLSerializer serializer;
        serializer.SerializeObject(&root, false);
        benchmark::DoNotOptimize(serializer.GetXMLDocument().documentElement().childNodes().count());
    }
    // The store is freed only after timing, once the loop has ended.
    FreeFieldStore();
}
BENCHMARK(BM_ConvertAndSerializeReturn)->Unit(benchmark::kMillisecond);

}  // namespace
