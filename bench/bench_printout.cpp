// The whole printout of a filled return: every report of the print page's
// project run into one document and written to PDF (target: at most 2 s).
#include "platform/report/ReportRender.h"
#include "print/PrintedFormsData.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace dulo;

void FillReturn()
{
    AllocateFieldStore();
    for (int n = 1; n < 700; ++n)
        if (!IsCurrentWorksheetField(n) && n != 404 && n != 399 && n != 600 && n != 973)
            SetFieldVal(n, 100 + n);
    QStringList salary;
    for (int r = 0; r < 8; ++r)
        salary << "ABN" << "Payer" << "1000" << "0" << "" << "0" << "200" << "" << "Y" << "S" << "";
    SetFieldLst(404, salary);
    SetFieldLst(399, QStringList{"Note one", "Note two"});
    SetFieldLst(600, QStringList{"N", "ABN", "10", "100", "T", "Payer"});
    const int kinds[] = {4, 12, 10, 183, 799, 1675, 1680, 1684, 1682, 16};
    for (int i = 0; i < 50; ++i) {
        const int type = kinds[i % 10];
        const int number = i / 10 + 1;
        LoadWorksheet(type, number);
        SetFieldStr(710, QStringLiteral("Worksheet %1").arg(i));
        for (int n = 711; n <= 745; ++n)
            SetFieldVal(n, 10 * n + i);
        SaveWorksheet(type, number);
    }
}

const char *const kReports[] = {
    "Taxreturnpages", "SupplementPages", "Business", "PaymentSummary", "EmploymentTermination",
    "SuperannuationLumpSum", "RentalProperty", "CapitalAllowances", "CGTSchedule", "FamilyAgreement", "FTBC",
    "BabyBonus", "TaxCalculation", "Notes", "DepreciationWorksheets", "TManagedFundsAll", "TLowValuePool",
    "ETPWorksheet", "SuperIncomeStreamWorksheet", "NonSuperAnnuityWorksheet", "SuperLumpSumWorksheet"};

void BM_WholePrintoutToPdf(benchmark::State &state)
{
    FillReturn();
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        TPrintedFormsData data;
        data.BuildReturnData();
        data.SelectReportFile(0);
        data.BuildXMLDocument();
        TReportOutput output(data.Project());
        for (const char *name : kReports) {
            data.Project().BoxDataTexts(QLatin1String(name));
            output.RunReport(QLatin1String(name));
            output.NewPage();
        }
        const TPageStream stream = output.Pages();
        pages = int(stream.size());
        RenderPdf(stream, dir.filePath(QStringLiteral("printout.pdf")));
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_WholePrintoutToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
