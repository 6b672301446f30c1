#pragma once
// The low-value pool: each asset's reduced values by its taxable use, the
// pool's decline in value at 37.5 % and 18.75 %, its closing balance and
// the apportionment of a business-only pool between PP and NPP. Whole
// dollars round ties to even.
#include <optional>

namespace dulo {

// One asset row; empty amounts are 0, an empty or unreadable use 100.
struct TLowValueAsset {
    long double openingValue = 0;   // column 1 (OAV)
    long double lowCostAsset = 0;   // column 2 (LCA)
    long double secondElement = 0;  // column 3 (SEC)
    long double usePercent = 100;   // column 4
    long double termination = 0;    // column 7 (TV)
};
// The computed cells (empty when unset).
struct TLowValueAssetResult {
    std::optional<long double> reducedOpening;      // column 5
    std::optional<long double> reducedCost;         // column 6
    std::optional<long double> reducedTermination;  // column 8
};
TLowValueAssetResult CalcLowValueAsset(const TLowValueAsset &a);

struct TLowValuePoolResult {
    long double reducedValues = 0;   // 720, C = L + A
    long double declineLowValue = 0; // 721, D
    long double declineLowCost = 0;  // 722, F
    long double decline = 0;         // 723, G
    long double closing = 0;         // 724, P (the entered zero when used up)
    long double assessable = 0;      // 727
};
// L = closing balance of the previous year (712), A = reduced opening
// values (714), E = reduced cost of low-cost assets (717), H = reduced
// termination values (719).
TLowValuePoolResult CalcLowValuePool(long double l, long double a, long double e, long double h);

// The PP part (rounded) and the NPP rest of a business-only pool's amount;
// no NPP part at all when the NPP percentage is 0.
struct TPoolApportionment {
    long double pp = 0;
    std::optional<long double> npp;
};
TPoolApportionment ApportionPoolAmount(long double amount, long double ppPercent, long double nppPercent);

}  // namespace dulo
