// The family claim's checks on a large family: three spouses and ten
// dependants, each dependant with twenty changes of circumstance and ten
// periods overseas. Targets: validating the claim and rebuilding its
// navigator at most 8 ms; a year's day-by-day eligibility scan of a
// dependant who never qualifies at most 2 ms.
#include "modules/ftb/ATICalcs.h"
#include "modules/ftb/FTBNavigator.h"
#include "modules/ftb/FTBValidation.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"

#include <benchmark/benchmark.h>

namespace {

using namespace dulo;

// Formats a date as dd/MM/yyyy, the form every date in these list fields takes.
QString Day(int year, int month, int day) { return QDate(year, month, day).toString(QStringLiteral("dd/MM/yyyy")); }

// Builds three spouse worksheets (kind 19, numbers 1 to 3) and ten dependant worksheets (kind 22,
// numbers 1 to 10).
void BuildLargeFamily()
{
    AllocateFieldStore();
    SetFieldStr(1268, QStringLiteral("1"));
    SetFieldStr(1246, QStringLiteral("0"));
    SetFieldStr(1269, QStringLiteral("1"));
    SetFieldStr(1271, QStringLiteral("1"));
    SetFieldChecked(1290);
    SetFieldChecked(1283);
    SetFieldStr(1257, QStringLiteral("1"));
    SetFieldLst(1264, QStringList{QStringLiteral("Payer One"), QStringLiteral("Payer Two")});
    QStringList marital;
    // The spouse periods run back to back: 01/07/2007–31/10/2007, 01/11/2007–29/02/2008 and
    // 01/03/2008–30/06/2008. The 29th of February is a valid date because 2008 is a leap year.
    const QDate starts[] = {QDate(2007, 7, 1), QDate(2007, 11, 1), QDate(2008, 3, 1)};
    const QDate ends[] = {QDate(2007, 10, 31), QDate(2008, 2, 29), QDate(2008, 6, 30)};
    for (int s = 0; s < 3; ++s) {
        const QString name = QStringLiteral("Spouse %1").arg(s + 1);
        LoadWorksheet(19, s + 1);
        SetFieldStr(710, name);
        SetFieldStr(1106, QStringLiteral("1"));
        SaveWorksheet(19, s + 1);
        // Each spouse adds four entries (name, start, end, "100"), so field 1250 ends with 12
        // strings.
        marital << name << starts[s].toString(QStringLiteral("dd/MM/yyyy"))
                << ends[s].toString(QStringLiteral("dd/MM/yyyy")) << QStringLiteral("100");
    }
    SetFieldLst(1250, marital);

    const QString circumstances[] = {
        QStringLiteral("Change of shared care percentage"),
        QStringLiteral("Went absent without claimant's consent"),
        QStringLiteral("End of period of absence without consent"),
        QStringLiteral("Commenced or resumed full-time education"),
        QStringLiteral("Ceased full time education"),
    };
    for (int d = 0; d < 10; ++d) {
        LoadWorksheet(22, d + 1);
        SetFieldStr(710, QStringLiteral("Child %1").arg(d + 1));
        // Aged 16 to 17 in the year, earning over the limit: never a
        // qualifying child, though every earlier test is passed.
        SetFieldStr(713, Day(1990 + d % 2, 1 + d, 10));
        // Field 727 gets 100; fields 715 and 728 get 2.
        for (int f : {715, 728, 727})
            SetFieldVal(f, f == 727 ? 100 : 2);
        for (int f : {730, 731, 1104})
            SetFieldVal(f, 1);
        for (int f : {718, 719, 720, 723, 724})
            SetFieldVal(f, 0.0011L);
        SetFieldVal(725, 25000);
        SetFieldStr(1106, QStringLiteral("1"));
        QStringList changes;
        // There are 20 rows, 17 days apart from 10/07/2007, so r=19 falls on 28/05/2008.
        // Circumstances cycle every five rows, and only rows with r % 5 == 0 get a percentage: 50,
        // 55, 60 and 65.
        for (int r = 0; r < 20; ++r) {
            const QString circumstance = circumstances[r % 5];
            changes << QDate(2007, 7, 10).addDays(r * 17).toString(QStringLiteral("dd/MM/yyyy")) << circumstance
                    << (r % 5 == 0 ? QString::number(50 + r) : QString());
        }
        SetFieldLst(732, changes);
        QStringList overseas;
        // There are ten periods of 20 days, each starting 80 days after the last from 05/01/2005,
        // so p=9 leaves on 26/12/2006. Each period adds two entries.
        for (int p = 0; p < 10; ++p) {
            const QDate leave = QDate(2005, 1, 5).addDays(p * 80);
            overseas << leave.toString(QStringLiteral("dd/MM/yyyy"))
                     << leave.addDays(20).toString(QStringLiteral("dd/MM/yyyy"));
        }
        SetFieldLst(747, overseas);
        SaveWorksheet(22, d + 1);
    }
    // Emptied after the last save so the tenth dependant's values are left only in its stored
    // worksheet.
    EmptyCurrentWorksheetFields();
}

void BM_ValidateAndBuildFTBNavigator(benchmark::State &state)
{
    BuildLargeFamily();
    for (auto _ : state) {
        // A fresh list each run, so problems found in earlier runs do not accumulate; validation
        // and the navigator build are both timed.
        QStringList problems;
        ftb::ValidateFTBClaim(problems);
        ftb::BuildFTBNavigator();
        benchmark::DoNotOptimize(problems);
    }
    FreeFieldStore();
}
BENCHMARK(BM_ValidateAndBuildFTBNavigator)->Unit(benchmark::kMillisecond);

void BM_YearScanOfADependantWhoNeverQualifies(benchmark::State &state)
{
    BuildLargeFamily();
    for (auto _ : state) {
        // Constructed inside the loop, so building the rules object is timed along with the scan.
        const ftb::TDependantRules rules(4);
        // The family is built so this dependant never qualifies; a true result marks the run as
        // failed.
        if (rules.QualifiesInTheYear())
            state.SkipWithError("the dependant qualifies");
    }
    FreeFieldStore();
}
BENCHMARK(BM_YearScanOfADependantWhoNeverQualifies)->Unit(benchmark::kMillisecond);

}  // namespace
