#include "store/WorksheetTotals.h"

#include "store/CGTAnswers.h"
#include "store/FieldRoutines.h"
#include "store/IncomeItems.h"
#include "store/PartnershipTrustRoutines.h"
#include "store/PensionRulingSchedule.h"
#include "store/ReturnHooks.h"
#include "store/Worksheets.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dulo {

bool WorkAssetsInUse = false;
bool BusinessAssetsInUse = false;
bool BusinessLowCostAssetAnswer = false;
bool OtherAssetsInUse = false;

namespace {

constexpr long double kNoValue = 0.0011L;
constexpr int kManagedFunds = 799;

inline long double Raw(int n) { return GetFieldVal(n, false); }
inline long double Rd(int n) { return GetFieldVal(n, true); }
inline void Add(int n, long double x) { SetFieldVal(n, Raw(n) + x); }

bool HoldsAnAmount(bool rounded)
{
    for (int f : {719, 1121, 1123, 728, 1122, 720, 725, 1106, 1103})
        if (GetFieldVal(f, rounded) > 0)
            return true;
    return false;
}

void WorkAssetTotals(TWorksheetList *list, int k)
{
    SetFieldVal(927, 0);
    SetFieldVal(928, 0);
    SetFieldVal(929, 0);
    WorkAssetsInUse = false;
    long double r = 0;
    for (int i = 1; i <= k; ++i) {
        LoadWorksheetFromList(list, i);
        Add(927, Raw(719));
        Add(928, Raw(720));
        r += Raw(725);
        SetFieldVal(929, r);
        SetFieldVal(549, Raw(927));
        OtherIncomeCategoryTotals();
        if (!WorkAssetsInUse)
            WorkAssetsInUse = HoldsAnAmount(false);
        if (WorkAssetsInUse)
            SetFieldVal(951, Raw(929) + Raw(928));
    }
}

void BusinessAssetTotals(TWorksheetList *list, int k)
{
    BusinessLowCostAssetAnswer = false;
    if (WorksheetListNotEmpty(5)) {
        LoadWorksheet(5, 1);
        BusinessLowCostAssetAnswer = FieldChecked(726);
        SaveWorksheet(5, 1);
    }
    BusinessAssetsInUse = false;
    SetFieldVal(927, 0);
    SetFieldVal(928, 0);
    SetFieldVal(929, 0);
    if (list && !list->empty())
        for (int f : {952, 953, 1363, 1364, 1365, 1366})
            SetFieldVal(f, 0);
    long double r = 0;
    for (int i = 1; i <= k; ++i) {
        LoadWorksheetFromList(list, i);
        Add(927, Raw(719));
        Add(928, Raw(720));
        r += Raw(725);
        SetFieldVal(929, r);
        if (!BusinessAssetsInUse)
            BusinessAssetsInUse = HoldsAnAmount(true);
        if (BusinessAssetsInUse) {
            Add(952, Raw(1143));
            Add(953, Raw(1144));
            Add(1365, Raw(1145));
            Add(1366, Raw(1146));
            Add(1363, Raw(1147));
            Add(1364, Raw(1148));
        }
    }
}

void OtherAssetTotals(TWorksheetList *list, int k)
{
    OtherAssetsInUse = false;
    for (int f : {927, 928, 929, 2173, 2174})
        SetFieldVal(f, 0);
    long double f = 0, q1 = 0, q2 = 0;
    for (int i = 1; i <= k; ++i) {
        LoadWorksheetFromList(list, i);
        Add(927, Raw(719));
        Add(928, Raw(720));
        f += Raw(725);
        if (GetFieldText(1116) == QLatin1String("Buildings"))
            q2 += Raw(725) + Raw(720);
        else
            q1 += Raw(725) + Raw(720);
        SetFieldVal(929, f);
        SetFieldVal(2173, q1);
        SetFieldVal(2174, q2);
        if (!OtherAssetsInUse)
            OtherAssetsInUse = HoldsAnAmount(false);
    }
}

// Project pools: the pool values and the deductions of each worksheet.
void ProjectPoolTotals(TWorksheetList *list, int k, int valueField, int deductionField)
{
    ClearField(valueField);
    long double values = 0, deductions = 0;
    for (int i = 1; i <= k; ++i) {
        LoadWorksheetFromList(list, i);
        values += Rd(715);
        deductions += Rd(718) + Rd(719);
    }
    SetFieldVal(valueField, values);
    SetFieldVal(deductionField, deductions);
}

long double SumOfRange(int from, int to, std::initializer_list<int> skip = {})
{
    long double s = 0;
    for (int n = from; n <= to; ++n)
        if (std::find(skip.begin(), skip.end(), n) == skip.end())
            s += Rd(n);
    return s;
}

// Adds x to an item total; an item answered only with zeros keeps the
// no-value marker.
void AddToItemTotal(int total, int source)
{
    SetFieldVal(total, Rd(total) + Rd(source));
    if (FieldIsEmpty(total) && FieldHasData(source))
        SetFieldVal(total, kNoValue);
}

void RentalTotals(TWorksheetList *list, int k)
{
    for (int n = 195; n <= 199; ++n)
        SetFieldVal(n, 0);
    for (int i = 1; i <= k; ++i) {
        LoadWorksheetFromList(list, i);
        // The property's own figures (kept by the rental screen, not saved here).
        SetFieldVal(743, Rd(718) + Rd(742));
        SetFieldVal(719, Rd(717) + Rd(743));
        if (FieldHasData(717) && FieldIsEmpty(719))
            SetFieldVal(719, kNoValue);
        SetFieldVal(739, SumOfRange(720, 738));
        const long double s = SumOfRange(720, 738, {728, 734});
        SetFieldVal(740, Raw(719) - Raw(739));
        if (Raw(719) > 0 && FieldIsEmpty(740))
            SetFieldVal(740, kNoValue);

        AddToItemTotal(195, 719);
        AddToItemTotal(196, 728);
        AddToItemTotal(197, 734);
        SetFieldVal(198, Raw(198) + s);
        SetFieldVal(199, Rd(195) - (Rd(196) + Rd(197) + Rd(198)), true);
        if (FieldHasData(195) && FieldIsEmpty(199))
            SetFieldVal(199, kNoValue, true);
    }
}

// Copies a record's cell into its field through the setters (no refresh).
void StoreRecordThroughSetters(const TWorksheetRecord &rec)
{
    const TFieldCell &cell = rec.cell;
    switch (cell.type) {
    case dtString:
    case dtSmallStr:
        SetFieldStr(rec.field, CellDisplayText(cell));
        break;
    case dtCheckBox:
        if (cell.checkedByte())
            SetFieldChecked(rec.field);
        else
            SetFieldUnchecked(rec.field);
        break;
    case dtList:
        SetFieldLst(rec.field, cell.list ? *cell.list : QStringList());
        break;
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
        SetFieldVal(rec.field, cell.extended());
        break;
    default:
        break;
    }
}

bool AnyHasData(std::initializer_list<int> fields)
{
    for (int f : fields)
        if (FieldHasData(f))
            return true;
    return false;
}

}  // namespace

void WorksheetTotals(int type)
{
    const TWorksheetWalk walk(type);
    TWorksheetList *list = WorksheetList(type);
    const int k = LastWorksheetNumber(list);
    EmptyCurrentWorksheetFields();
    if (type == 4) {
        RentalTotals(list, k);
    } else if (type == 10) {
        WorkAssetTotals(list, k);
    } else if (type == 12) {
        BusinessAssetTotals(list, k);
    } else if (type == 16) {
        ClearField(1375);
        ProjectPoolTotals(list, k, 1304, 1375);
        OtherIncomeCategoryTotals();
    } else if (type >= 180 && type <= 199) {
        OtherAssetTotals(list, k);
    } else if (type == 602) {
        ProjectPoolTotals(list, k, 1233, 1666);
    } else if (type == 605) {
        ProjectPoolTotals(list, k, 1234, 1667);
    } else if (type == kManagedFunds) {
        ManagedFundsWorksheetTotals();
    } else if (type == 1486) {
        BuildPensionRulingSchedule();
    }
    EmptyCurrentWorksheetFields();
}

void LoadWorksheetFromList(TWorksheetList *list, int number)
{
    EmptyCurrentWorksheetFields();
    if (!list)
        return;
    ForEachWorksheetRecord(*list, number, [](const TWorksheetRecord &rec) { StoreRecordThroughSetters(rec); });
}

int LastWorksheetNumber(const TWorksheetList *list)
{
    if (!list)
        return 0;
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (*it)
            return (*it)->worksheet;
    return 0;
}

std::vector<int> WorksheetNumbers(const TWorksheetList *list, int last)
{
    std::vector<int> numbers;
    if (!list)
        return numbers;
    for (const auto &rec : *list)
        if (rec && rec->worksheet >= 1 && rec->worksheet <= last && (numbers.empty() || numbers.back() != rec->worksheet))
            numbers.push_back(rec->worksheet);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

void LoadWorksheetRaw(TWorksheetList *list, int number)
{
    EmptyCurrentWorksheetFields();
    if (!list)
        return;
    ForEachWorksheetRecord(*list, number, [](const TWorksheetRecord &rec) {
        if (TFieldCell *target = FieldCell(rec.field))
            *target = rec.cell.clone();
    });
}

bool DeleteWorksheet(int type, int number)
{
    TWorksheetList *list = WorksheetList(type);
    if (!list || list->empty())
        return false;
    erase_if(*list, [number](const auto &rec) { return !rec || rec->worksheet == number; });
    for (auto &rec : *list)
        if (rec->worksheet > number)
            --rec->worksheet;
    WorksheetListChanged(list);
    return true;
}

TWorksheetRecord *WorksheetFieldRecord(TWorksheetList *list, int field)
{
    if (!list)
        return nullptr;
    for (auto &rec : *list)
        if (rec && rec->field == field)
            return rec.get();
    return nullptr;
}

bool WorksheetListHasField(TWorksheetList *list, int field) { return WorksheetFieldRecord(list, field) != nullptr; }

bool WorksheetFieldsUnused(int type, std::span<const int> fields)
{
    TWorksheetList *list = WorksheetList(type);
    if (!list)
        return true;
    for (int f : fields)
        if (WorksheetListHasField(list, f))
            return false;
    return true;
}

bool WorksheetFieldsUnused(int type, std::initializer_list<int> fields)
{
    return WorksheetFieldsUnused(type, std::span<const int>(fields.begin(), fields.size()));
}

void ManagedFundsWorksheetTotals()
{
    static constexpr int kTotals[12] = {1551, 1552, 1553, 1554, 1555, 1556, 1557, 1558, 1559, 1560, 1561, 2070};
    for (int f : kTotals)
        ClearField(f);
    TWorksheetList *list = WorksheetList(kManagedFunds);
    if (list && !list->empty()) {
        const TWorksheetWalk walk(kManagedFunds);
        const int k = LastWorksheetNumber(list);
        long double sums[12] = {};
        for (int i = 1; i <= k; ++i) {
            LoadWorksheetFromList(list, i);
            for (int j = 0; j < 12; ++j)
                sums[j] += Rd(711 + j);
        }
        for (int j = 0; j < 12; ++j)
            SetFieldVal(kTotals[j], sums[j]);
        if (WorksheetListHasField(list, 717) && Rd(1557) == 0)
            SetFieldVal(1557, kNoValue);
    }
    ManagedFundCapitalGainFlag();
    SyncManagedFundEntries();
    PartnershipTrustRecalc();
    CalcForeignIncomeHook();
}

void SyncManagedFundEntries()
{
    struct Fund {
        QString name;
        long double amount = 0;
        bool matched = false;
    };
    std::vector<Fund> funds;
    if (TWorksheetList *list = WorksheetList(kManagedFunds)) {
        const int k = LastWorksheetNumber(list);
        funds.resize(k);
        for (const auto &rec : *list) {
            if (!rec || rec->worksheet < 1 || rec->worksheet > k)
                continue;
            Fund &fund = funds[rec->worksheet - 1];
            if (rec->field == 739) {
                fund.name = CellDisplayText(rec->cell);
            } else if (rec->field == 715) {
                const TDataType t = rec->cell.type;
                if (t == dtNumeric || t == dtCurrency || t == dtCurrencyCnt) {
                    const long double v = rec->cell.extended();
                    fund.amount = (v > 0 && v < 0.005L) ? 0 : v;   // rounding read
                }
            }
        }
    }

    QStringList *entries = GetFieldLst(1563);
    if (entries) {
        for (qsizetype e = entries->size() / 4 - 1; e >= 0; --e) {
            const QString &name = entries->at(e * 4);
            Fund *match = nullptr;
            for (Fund &fund : funds)
                if (!fund.matched && fund.name.compare(name, Qt::CaseInsensitive) == 0) {
                    match = &fund;
                    break;
                }
            if (match)
                match->matched = true;
            if (!match || match->amount == 0)
                entries->remove(e * 4, 4);
        }
    } else {
        SetFieldLst(1563, QStringList());
        entries = GetFieldLst(1563);
    }
    if (entries)
        for (const Fund &fund : funds)
            if (!fund.matched && fund.amount > 0)
                *entries << fund.name << QString() << QString() << FormatAmount(fund.amount, 2);
    BeneficiaryEntryTotals();
}

void BeneficiaryEntryTotals()
{
    long double legal = 0, nonResident = 0, total = 0;
    if (FieldHasData(1563))
        if (const QStringList *entries = GetFieldLst(1563))
            for (qsizetype e = 0; e + 3 < entries->size(); e += 4) {
                const long double missing = std::numeric_limits<long double>::quiet_NaN();
                const long double amount = StrToFloatOrDefault(entries->at(e + 3), missing);
                if (std::isnan(amount))
                    continue;
                const QString &kind = entries->at(e + 1);
                if (kind.compare(QLatin1String("Legal disability"), Qt::CaseInsensitive) == 0) {
                    legal += amount;
                    total += amount;
                } else if (kind.compare(QLatin1String("Non-resident beneficiary"), Qt::CaseInsensitive) == 0) {
                    nonResident += amount;
                    total += amount;
                }
            }
    SetFieldVal(1555, total);
    SetFieldVal(2072, legal);
    SetFieldVal(1566, nonResident);
}

void ManagedFundCapitalGainFlag()
{
    if (FieldIsEmpty(1557)) {
        SetFieldUnchecked(1584);
        return;
    }
    SetFieldChecked(1584);
    if (!CGTAnswer().IsFalse())
        CGTAnswer().SetTrue();
}

bool HasManagedFundWorksheets() { return WorksheetListNotEmpty(kManagedFunds); }

bool ManagedFundsHaveTrustAmounts()
{
    ManagedFundsWorksheetTotals();
    return AnyHasData({1551, 1552, 1553, 1554, 1556});
}

bool ManagedFundsHaveCapitalGains()
{
    ManagedFundsWorksheetTotals();
    return AnyHasData({1557, 1558});
}

bool ManagedFundsHaveForeignIncome()
{
    ManagedFundsWorksheetTotals();
    return AnyHasData({1559, 1560, 1561, 2070});
}

}  // namespace dulo
