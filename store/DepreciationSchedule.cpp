/*
 * Builds depreciation figures. ReconcileDepreciationTotals derives 1367–1370 and 361, 362, 374 and
 * 375, picking its formulas by SmallBusinessPoolFlag. DepreciationMethodCode sets the letter in
 * 2009. BuildCapitalAllowancesSchedule walks asset, pool and project worksheets and fills
 * worksheet 1 of type 13. Worksheets are read one at a time through shared current-worksheet field
 * numbers such as 711–746, so each value is taken before the next load replaces it.
 */
#include "store/DepreciationSchedule.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/PartnershipTrustRoutines.h"
#include "store/Rounding.h"
#include "store/TaxYearConstants.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

namespace dulo {

// Picks the formula branch in ReconcileDepreciationTotals; nothing in this file sets it.
bool SmallBusinessPoolFlag = false;

namespace {

// Marks an answered but empty amount. It is above 0 yet reads as 0 through Rd, whose rounding
// drops positive values under 0.005.
constexpr long double kNoValue = 0.0011L;

inline long double Raw(int n) { return GetFieldVal(n, false); }
// Rd reads with rounding, so tiny positives such as kNoValue count as 0; Raw keeps them.
inline long double Rd(int n) { return GetFieldVal(n, true); }

bool AnyPositive(std::initializer_list<int> fields)
{
    for (int f : fields)
        if (FieldPositive(f))
            return true;
    return false;
}

// A valid date in the field, within the income year.
bool DateInIncomeYear(int field)
{
    const QDate d = ParseShortDate(GetFieldText(field).trimmed());
    // Both bounds are inclusive, and an unparsable date is never in the year.
    return d.isValid() && d >= ParseShortDate(IncomeYearFirstDay) && d <= ParseShortDate(IncomeYearLastDay);
}

void SetYesNo(int yesField, int noField, bool yes)
{
    if (yes) {
        SetFieldChecked(yesField);
        SetFieldUnchecked(noField);
    } else {
        SetFieldUnchecked(yesField);
        SetFieldChecked(noField);
    }
}

const QString kBuildings = QStringLiteral("Buildings");
const QString kMotorVehicles = QStringLiteral("Motor vehicles");
const QString kOtherThanMotorVehicles = QStringLiteral("Other than motor vehicles");
const QString kIntangible = QStringLiteral("Intangible depreciating asset");

// Assets first deducted and terminated this year.
struct TFirstDeducted {
    long double under1000 = 0;
    long double over1000 = 0;   // 1000 and over
    long double motorVehicles = 0;
    long double otherCost = 0;
    long double intangibleCost = 0;
    long double selfAssessed = 0;
    long double selfAssessedMotorVehicles = 0;
    long double otherTermination = 0;
    long double intangibleTermination = 0;
};

// Loads each worksheet of the type in turn and reads the shared field numbers. Totals build up in
// t across calls. Afterwards, if any of under1000, over1000 and motorVehicles holds an amount, the
// zero ones become kNoValue: under1000 = 500 turns the other two into kNoValue.
void AddFirstDeducted(int type, TFirstDeducted &t)
{
    const TWorksheetWalk walk(type);
    TWorksheetList *list = WorksheetList(type);
    const int k = LastWorksheetNumber(WorksheetList(type));
    for (int i = 1; i <= k; ++i) {
        LoadWorksheetFromList(list, i);
        const QString kind = GetFieldText(1116);
        // Costs count only for assets whose 711 date lies in the income year. Non-motor kinds
        // split into under- or over-1000 buckets, and intangibles are kept apart from other cost.
        if (DateInIncomeYear(711)) {
            const bool selfAssessed = FieldChecked(1127);
            const long double cost = Raw(746);
            if (kind == kOtherThanMotorVehicles || kind == kBuildings || kind == kIntangible) {
                (kind == kIntangible ? t.intangibleCost : t.otherCost) += cost;
                (cost < 1000 ? t.under1000 : t.over1000) += cost;
                if (selfAssessed)
                    t.selfAssessed += cost;
            } else if (kind == kMotorVehicles) {
                // Motor vehicles add to other cost but to neither size bucket.
                t.otherCost += cost;
                t.motorVehicles += cost;
                if (selfAssessed)
                    t.selfAssessedMotorVehicles += cost;
            }
        }
        // Termination values in 718 count when the 717 date is in the year, for every kind except
        // buildings, whatever the cost test gave.
        if (DateInIncomeYear(717) && kind != kBuildings)
            (kind == kIntangible ? t.intangibleTermination : t.otherTermination) += Raw(718);
    }
    // Once any of the three holds an amount, the others show as answered.
    if (!(t.under1000 <= kNoValue && t.over1000 <= kNoValue && t.motorVehicles <= kNoValue))
        for (long double *v : {&t.under1000, &t.over1000, &t.motorVehicles})
            if (*v == 0)
                *v = kNoValue;
}

}  // namespace

void ReconcileDepreciationTotals()
{
    const long double v1359 = Rd(1359), v1360 = Rd(1360), v1361 = Rd(1361), v1362 = Rd(1362);
    // j and k are the tax-side sums less 1359 and 1360. They are read rounded, so marker values
    // vanish.
    const long double j = Rd(952) + Rd(1388) + Rd(1458) + Rd(1454) + Rd(1456) - v1359;
    const long double k = Rd(953) + Rd(1389) + Rd(1459) + Rd(1455) + Rd(1457) - v1360;
    // With the flag set, 1359–1362 are rewritten with their rounded values, 336 and 337 are
    // rebuilt, and 1342–1344 carry pool sums. Without it, 336 and 337 are inputs and the pool sums
    // are cleared.
    if (SmallBusinessPoolFlag) {
        SetFieldVal(1359, v1359);
        SetFieldVal(1360, v1360);
        SetFieldVal(1361, v1361);
        SetFieldVal(1362, v1362);
        SetFieldVal(336, Rd(1363) + Rd(1377) + Rd(1383) + Rd(1379) + Rd(1381));
        SetFieldVal(337, Rd(1364) + Rd(1378) + Rd(1384) + Rd(1380) + Rd(1382));
        SetFieldVal(1367, j);
        SetFieldVal(1368, k);
        SetFieldVal(1369, v1361 - Rd(1365));
        SetFieldVal(1370, v1362 - Rd(1366));
        SetFieldVal(1342, Raw(1379) + Raw(1380));
        SetFieldVal(1343, Raw(1381) + Raw(1382));
        SetFieldVal(1344, Raw(1383) + Raw(1384));
    } else {
        SetFieldVal(1367, j);
        SetFieldVal(1368, k);
        SetFieldVal(1369, Rd(336) + v1361 - Rd(1365) - Rd(1379) - Rd(1381) - Rd(1383) - Rd(1377) - Rd(1363));
        SetFieldVal(1370, Rd(337) + v1362 - Rd(1366) - Rd(1380) - Rd(1382) - Rd(1384) - Rd(1378) - Rd(1364));
        ClearField(1342);
        ClearField(1343);
        ClearField(1344);
    }
    // These four read 1367–1370 back with Raw, so they must follow the writes above.
    SetFieldVal(361, Raw(1367) + Raw(1371));
    SetFieldVal(362, Raw(1368) + Raw(1372));
    SetFieldVal(374, Raw(1369) + Raw(1373));
    SetFieldVal(375, Raw(1370) + Raw(1374));
}

void DepreciationMethodCode()
{
    SetFieldStr(2009, QString(), true);
    // 2009 stays empty unless 338 is positive and 1446 or 1443 holds Y.
    if (!FieldPositive(338) || !(GetFieldText(1446) == QLatin1String("Y") || GetFieldText(1443) == QLatin1String("Y")))
        return;
    const bool pools = AnyPositive({1380, 1379, 1382, 1381, 1384, 1383});
    // M needs a positive pool amount plus one of 1363, 1364, 1377 or 1378; pool amounts alone give
    // S.
    if (pools && AnyPositive({1363, 1364, 1378, 1377}))
        SetFieldStr(2009, QStringLiteral("M"), true);
    else if (pools)
        SetFieldStr(2009, QStringLiteral("S"), true);
}

void CapitalAllowancesPoolAssets(int type, TCapitalAllowanceTotals &totals)
{
    const TWorksheetWalk walk(type);
    TWorksheetList *list = WorksheetList(type);
    const int k = LastWorksheetNumber(WorksheetList(type));
    for (int i = 1; i <= k; ++i) {
        LoadWorksheetFromList(list, i);
        const QString kind = GetFieldText(1116);
        // Buildings are skipped entirely, balancing adjustments included.
        if (kind == kBuildings)
            continue;
        totals.assessableBalancing += Raw(719) - Raw(728);
        totals.deductibleBalancing += Raw(720);
        // Prime cost (745) wins over diminishing value (1115). With neither checked, 725 is not
        // counted.
        if (FieldChecked(745))
            totals.primeCost += Raw(725);
        else if (FieldChecked(1115))
            totals.diminishingValue += Raw(725);
        // Adjustable values are truncated per worksheet before summing.
        totals.adjustableValues += Trunc(Raw(726));
        if (FieldChecked(1125)) {
            // Only motor vehicles and other-than-motor-vehicles count as recalculated; intangibles
            // do not.
            if (kind == kMotorVehicles)
                totals.recalculatedMotorVehicles += Raw(716);
            else if (kind == kOtherThanMotorVehicles)
                totals.recalculatedOther += Raw(716);
        }
    }
}

void BuildCapitalAllowancesSchedule()
{
    // The schedule is wanted for a non-empty list 5. With business data in 163 or 164, any
    // non-empty list 602–607 or 16 also qualifies.
    const bool business = FieldHasData(163) || FieldHasData(164);
    bool wanted = WorksheetListNotEmpty(5);
    if (!wanted && business)
        for (int type = 602; type <= 607 && !wanted; ++type)
            wanted = WorksheetListNotEmpty(type);
    if (!wanted && business)
        wanted = WorksheetListNotEmpty(16);
    // BusinessAssetsInUse is only raised here, never lowered; ClearAllFields resets it.
    if (!BusinessAssetsInUse)
        BusinessAssetsInUse = wanted;

    TFirstDeducted first;
    long double pool712 = 0, pool715 = 0, pool713 = 0, pool716 = 0, pool724 = 0, pool718 = 0;
    if (BusinessAssetsInUse) {
        AddFirstDeducted(11, first);
        AddFirstDeducted(12, first);
        // Worksheet 1 of list 5 is loaded so its pool amounts are copied before worksheet 13
        // reuses the same field numbers. Its 715 adds to both the under-1000 and the other-cost
        // totals.
        LoadWorksheetFromList(WorksheetList(5), 1);
        first.under1000 += Raw(715);
        first.otherCost += Raw(715);
        first.otherTermination += Raw(718);
        pool712 = Raw(712);
        pool715 = Raw(715);
        pool713 = Raw(713);
        pool716 = Raw(716);
        pool724 = Raw(724);
        pool718 = Raw(718);
    }

    // 1345 and 370 hold the cost of intangible and other assets first
    // deducted, 1346 and 371 the termination values of the same two kinds.
    if (!FieldChecked(2379))
        SetBusinessIncomeFields(first.intangibleCost, first.otherCost, first.intangibleTermination, first.otherTermination);

    // Decided on the asset costs just written: deciding before would read
    // last run's 1345 and 370, drop a schedule that the assets now require
    // (and that the lodgment, the interview and the validation all expect)
    // and keep one they no longer do, until the next run put it right.
    const bool required = WorksheetCheckRequired();

    if (required && BusinessAssetsInUse) {
        TCapitalAllowanceTotals assets;
        CapitalAllowancesPoolAssets(10, assets);
        CapitalAllowancesPoolAssets(11, assets);
        CapitalAllowancesPoolAssets(12, assets);
        for (int type = 180; type <= 199; ++type)
            CapitalAllowancesPoolAssets(type, assets);

        long double pools = 0, s730 = 0, s720 = 0, s724 = 0, s725 = 0, s726 = 0;
        // Each worksheet of types 16, 602 and 605 counts as one pool in 737, with its rounded
        // amounts summed.
        for (int type : {16, 602, 605}) {
            const TWorksheetWalk walk(type);
            TWorksheetList *list = WorksheetList(type);
            const int k = LastWorksheetNumber(WorksheetList(type));
            for (int i = 1; i <= k; ++i) {
                LoadWorksheetFromList(list, i);
                pools += 1;
                s730 += Rd(730);
                s720 += Rd(720);
                s724 += Rd(724);
                s725 += Rd(725);
                s726 += Rd(726);
            }
        }

        LoadWorksheet(13, 1);
        // Clears the schedule's fields after loading it, so no figure from an earlier run
        // survives.
        for (int n = 711; n <= 744; ++n)
            ClearField(n);
        SetFieldStr(710, QStringLiteral("Capital allowances schedule ") + QString::number(2008));
        SetFieldVal(711, first.under1000);
        SetFieldVal(712, first.over1000);
        SetFieldVal(713, first.motorVehicles);
        // Any self-assessed cost checks 715. Otherwise 714 is checked only when a first-deducted
        // amount, just written and read back unrounded, is positive, and kNoValue counts as
        // positive.
        if (first.selfAssessed > 0 || first.selfAssessedMotorVehicles > 0) {
            SetFieldChecked(715);
            SetFieldUnchecked(714);
        } else {
            if (Raw(711) > 0 || Raw(712) > 0 || Raw(713) > 0)
                SetFieldChecked(714);
            else
                SetFieldUnchecked(714);
            SetFieldUnchecked(715);
        }
        SetFieldVal(716, first.selfAssessed);
        SetFieldVal(717, first.selfAssessedMotorVehicles);
        SetFieldVal(718, assets.assessableBalancing);
        SetFieldVal(719, assets.deductibleBalancing);
        SetFieldVal(720, assets.primeCost);
        SetFieldVal(721, assets.diminishingValue);
        SetFieldVal(722, assets.adjustableValues);
        SetFieldVal(734, pool712);
        SetFieldVal(727, pool715);
        SetFieldVal(728, pool713);
        SetFieldVal(735, pool716);
        SetFieldVal(729, pool724);
        SetFieldVal(736, pool718);
        // The yes box 731 is checked when any recalculated amount is positive, and 730 is
        // unchecked.
        SetYesNo(731, 730, assets.recalculatedOther > 0 || assets.recalculatedMotorVehicles > 0);
        SetFieldVal(732, assets.recalculatedOther);
        SetFieldVal(733, assets.recalculatedMotorVehicles);
        SetFieldVal(737, pools);
        SetFieldVal(738, s730);
        SetFieldVal(739, s720);
        SetFieldVal(740, s724);
        SetFieldVal(741, s725);
        SetFieldVal(742, s726);
        SetFieldVal(743, 0);
        SetFieldVal(744, 0);
        SaveWorksheet(13, 1);
    }
    // When no schedule is required, 764 is cleared even if assets are in use.
    if (!required)
        ClearField(764);
}

}  // namespace dulo
