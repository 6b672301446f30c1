// Foreign source income summary fields, the foreign tax paid per credit
// class, and the credit the estimate allows against Australian tax.
#include "calc/EstimateState.h"
#include "calc/TaxCalcUnit.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/IncomeItems.h"

#include <QStringList>

#include <algorithm>

namespace dulo {

namespace {

long double Val(int n) { return GetFieldVal(n, true); }
long double RawVal(int n) { return GetFieldVal(n, false); }
long double Pos(long double v) { return v > 0 ? v : 0; }
long double Num(const QStringList &cells, qsizetype i) { return StrToFloatOrDefault(cells.at(i), 0); }

struct TGridSums {
    long double income = 0;
    long double tax = 0;
};

enum class TClassFilter { None, A, P };

// Walks a grid of foreign income rows. Only income on which foreign tax was
// paid counts; deductions never exceed the row's amount.
TGridSums SumGrid(int field, int cellsARow, int amountCell, int deductionCell, int taxCell, TClassFilter filter,
                  int classDeductionCell = -1)
{
    TGridSums sums;
    const QStringList *list = GetFieldLst(field);
    if (!list)
        return sums;
    for (qsizetype row = 0; row + cellsARow <= list->size(); row += cellsARow) {
        if (list->at(row).trimmed().isEmpty())
            continue;
        if (filter != TClassFilter::None) {
            const QString cls = list->at(row + 1).trimmed();
            if (cls != (filter == TClassFilter::A ? QStringLiteral("A") : QStringLiteral("P")))
                continue;
        }
        const long double paid = Num(*list, row + taxCell);
        long double amount = 0;
        long double deductions = 0;
        if (paid != 0) {
            amount = Num(*list, row + amountCell);
            if (deductionCell >= 0)
                deductions += Num(*list, row + deductionCell);
            if (classDeductionCell >= 0 && filter == TClassFilter::P)
                deductions += Num(*list, row + classDeductionCell);
            deductions = std::min(deductions, amount);
        }
        sums.income += amount - deductions;
        sums.tax += paid;
    }
    return sums;
}

TGridSums Add(const TGridSums &a, const TGridSums &b) { return {a.income + b.income, a.tax + b.tax}; }

// Applies a loss to a field in turn: a field not above the loss becomes 0.
void ApplyLoss(long double &loss, int field, long double amount)
{
    if (!(loss > 0))
        return;
    if (amount <= loss) {
        SetFieldVal(field, 0);
        loss -= amount;
    } else {
        SetFieldVal(field, amount - loss);
        loss = 0;
    }
}

}  // namespace

void CalcForeignIncome()
{
    // Each summary amount is a gross field less its deduction, floored at 0. Field 188 gets "P"
    // only when the first part is positive and the second is exactly 0; otherwise it is cleared.
    const long double f187a = Pos(Val(434) - Val(436));
    const long double f187b = Pos(Val(437) - Val(964));
    SetFieldVal(187, f187a + f187b);
    if (f187a > 0 && f187b == 0)
        SetFieldStr(188, QStringLiteral("P"));
    else
        ClearField(188);
    const long double f189 = Pos(Val(835) - Val(837));
    SetFieldVal(189, f189);
    // Each pair is floored at 0 on its own, so a negative difference in one pair cannot reduce
    // another pair.
    const long double f190parts = Pos(Val(861) - Val(965)) + Pos(Val(863) - Val(966)) + Pos(Val(865))
                                  + Pos(Val(494) - Val(967)) + Pos(Val(867) - Val(968));
    SetFieldVal(190, Val(1560) + f190parts);
    SetFieldVal(191, Val(417) + Val(1395));
    long double paid = 0;
    // This first total in 192 is replaced later by the sum of the four class tax fields.
    for (int n : {439, 435, 836, 862, 495, 864, 866, 868, 1397, 1314, 1315, 1316, 1317, 1330, 1561})
        paid += Val(n);
    SetFieldVal(192, paid);
    long double gross = 0;
    for (int n : {434, 835, 494, 437, 861, 863, 865, 867, 1559})
        gross += Val(n);
    SetFieldVal(970, gross);

    // Only when 1396 has data and all four of 970, 187, 189 and 190 are empty do 190 and 970 get
    // 0.0011. If any of them holds data, both keep their computed values.
    if (FieldHasData(1396) && FieldIsEmpty(970) && FieldIsEmpty(187) && FieldIsEmpty(189) && FieldIsEmpty(190)) {
        SetFieldVal(190, 0.0011L);
        SetFieldVal(970, 0.0011L);
    }

    SetFieldVal(180, Val(1462));
    SetFieldVal(183, Val(1463));
    SetFieldVal(186, Val(1464));

    // The arguments are: cells per row, then the amount, deduction and tax cells. Grids 441 (5
    // cells) and 442 (6 cells) are each read twice, split into class A and class P rows. Cell 5 of
    // 442 is deducted only from the P rows.
    const TGridSums x841 = SumGrid(841, 3, 1, -1, 2, TClassFilter::None);
    const TGridSums a = Add(SumGrid(441, 5, 2, 3, 4, TClassFilter::A), SumGrid(442, 6, 2, 3, 4, TClassFilter::A, 5));
    const TGridSums p = Add(SumGrid(441, 5, 2, 3, 4, TClassFilter::P), SumGrid(442, 6, 2, 3, 4, TClassFilter::P, 5));
    const TGridSums x444 = SumGrid(444, 4, 1, 2, 3, TClassFilter::None);
    const TGridSums x844 = SumGrid(844, 3, 1, -1, 2, TClassFilter::None);
    const TGridSums x443 = SumGrid(443, 4, 1, 2, 3, TClassFilter::None);
    const TGridSums x843 = SumGrid(843, 5, 1, 2, 3, TClassFilter::None);
    const TGridSums x493 = SumGrid(493, 4, 1, 2, 3, TClassFilter::None);
    const TGridSums x845 = SumGrid(845, 4, 1, 2, 3, TClassFilter::None);

    // Income fields 1318 to 1321 pair with tax fields 1421 to 1427 in the same class order.
    // ForeignTaxCreditUsed reads the pairs in that order.
    SetFieldVal(1318, x841.income + a.income + x443.income + x843.income + Val(1396));
    SetFieldVal(1319, x493.income);
    SetFieldVal(1320, x844.income);
    SetFieldVal(1321, RawVal(1560) + p.income + x444.income + x845.income);
    // The remainder is the summary amounts less field 211 and less every grid's income, including
    // foreign income taxed nowhere.
    SetFieldVal(1322, (Val(1462) + Val(1463) + Val(1464) + f187a + f187b + f189 + f190parts) - Val(211) - x841.income
                          - a.income - x443.income - x843.income - x493.income - x844.income - p.income
                          - x444.income - x845.income);
    SetFieldVal(1421, Val(1314) + x841.tax + a.tax + x443.tax + x843.tax + Val(1397));
    SetFieldVal(1423, Val(1315) + x493.tax);
    SetFieldVal(1425, Val(1316) + x844.tax);
    SetFieldVal(1427, Val(1561) + Val(1317) + p.tax + x444.tax + x845.tax);
    const long double available = Val(1421) + Val(1423) + Val(1425) + Val(1427);
    SetFieldVal(192, available);
    SetFieldVal(440, available);

    // A positive 1326 or 1327 each comes off 190 before the losses below are applied.
    if (RawVal(1326) > 0)
        SetFieldVal(190, Val(190) - RawVal(1326));
    if (RawVal(1327) > 0)
        SetFieldVal(190, Val(190) - RawVal(1327));
    // Loss 1329 comes off 180, then 183. What is left, plus 1325 and 1328, comes off 186, 190, 187
    // and 189 in turn. For example, s of 300 against 180 = 200 zeroes 180 and leaves 100. A 183
    // amount of 250 then becomes 150. Fields 183 and 186 are set from the amounts in 1603 and
    // 1602.
    long double s = RawVal(1329);
    ApplyLoss(s, 180, Val(180));
    ApplyLoss(s, 183, Val(1603));
    long double u = s + RawVal(1325) + RawVal(1328);
    ApplyLoss(u, 186, Val(1602));
    ApplyLoss(u, 190, Val(190));
    ApplyLoss(u, 187, Val(187));
    ApplyLoss(u, 189, Val(189));

    if (HasForeignIncomeData())
        SetFieldChecked(1332);
    else
        SetFieldUnchecked(1332);
}

long double TaxRatioForCredits(long double x)
{
    // Only a zero x or a zero taxable income short-circuits. Otherwise the ratio is net tax over
    // taxable income, rounded to 8 places: net 20000 over 80000 gives 0.25.
    if (x == 0)
        return 0;
    const long double T = EstimateRun().taxableIncome;
    if (T == 0)
        return 0;
    const long double net = std::max(EstimateState().tax + Val(662) + Val(666) - Val(99) - Val(220) - Val(221)
                                         - Val(222) - Val(679),
                                     0.0L);
    return RoundViaText(net / T, 8);
}

long double ForeignTaxCreditUsed()
{
    static const int kCredit[4] = {1422, 1424, 1426, 1428};
    const long double T = EstimateRun().taxableIncome;
    // A taxable income that is zero, negative or NaN clears all four credit fields and allows no
    // credit.
    if (!(T > 0)) {
        for (int n : kCredit)
            ClearField(n);
        return 0;
    }
    TEstimateState &st = EstimateState();
    const long double f = Val(186) + Val(187) + Val(189) + Val(190) + Val(1318);
    const long double e = Val(191);
    const long double adjustments = Val(214) + Val(92) + Val(93) + Val(217);
    // The adjustments come out of the shared running sum only while the limits are worked out.
    // They are added back before the return, so the state is unchanged afterwards.
    st.foreignAdjustmentSum -= adjustments;
    const long double a = st.foreignAdjustmentSum;
    const long double ratio = TaxRatioForCredits(e + f);
    const long double b = std::max(a - Val(1399), 0.0L);
    // Each row holds a class's income field, its deduction field and its foreign tax paid field.
    static const int kClass[4][3] = {{1318, 1325, 1421}, {1319, 1326, 1423}, {1320, 1327, 1425}, {1321, 1328, 1427}};
    for (int k = 0; k < 4; ++k) {
        const long double net = Val(kClass[k][0]) - Val(kClass[k][1]);
        // For example, net 1000, T 80000, b 20000 and ratio 0.25 give a limit of 1000 × 0.8 × 0.25
        // = 200. Tax paid of 300 yields 200; tax paid of 150 yields 150.
        const long double limit = net * T / (T + b) * ratio;
        long double credit = std::min(Val(kClass[k][2]), limit);
        if (credit < 0)
            credit = 0;
        SetFieldVal(kCredit[k], credit);
    }
    st.foreignAdjustmentSum += adjustments;
    // The total is read back from the fields just set.
    return Val(1422) + Val(1424) + Val(1426) + Val(1428);
}

}  // namespace dulo
