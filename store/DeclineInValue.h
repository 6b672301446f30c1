#pragma once
// The decline in value of one depreciating asset for the income year: the
// rate from the effective life, the days held, the prime-cost or
// diminishing-value decline, the deductible part after private use, the
// balancing adjustment on disposal and the primary/non-primary production
// split of business assets; and the indexation of further costs of an asset
// acquired before the accelerated depreciation end date.
//
// Plain functions of a worksheet's values, so the screen and the tests share
// one calculation. Whole dollars round ties to even; the year has 366 days.
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace dulo {

// The entries of one asset worksheet as the screen's boxes hold them.
struct TAssetEntries {
    int type = 10;                      // current worksheet type
    long double cost = 0;               // 746
    bool costText = false;              // the cost box holds text
    long double adjustment = 0;         // 713
    bool adjustmentText = false;
    QDate adjustmentDate;               // 747 (invalid when empty or unreadable)
    bool adjustmentDateText = false;    // 747 holds text
    QDate acquired;                     // 711
    QDate disposed;                     // 717
    long double termination = 0;        // 718
    bool terminationText = false;
    long double life = 0;               // 1120, 0 when empty
    bool lifeText = false;
    long double rate = 0;               // 721
    bool rateText = false;
    bool primeCost = false;             // 745
    bool diminishingValue = false;      // 1115
    long double usePercent = 0;         // 724
    long double openWritten = 0;        // 715
    long double openAdjustable = 0;     // 716
    long double furtherDeductible = 0;  // 1122
    long double offsets = 0;            // 728
    bool excludedYes = false;           // 1113
    bool excludedNo = false;            // 1114
    long double ppPercent = 0;          // 1141
    long double nppPercent = 0;         // 1142
};

// What the calculation puts into the computed boxes and fields.
struct TAssetResults {
    long double costLess = 0;           // 714
    bool costLessShown = false;         // 714 shows the entered zero "0"
    long double rate = 0;               // 721 (the rate used)
    long double primeDecline = 0;       // 722
    long double dimDecline = 0;         // 723
    long double deductible = 0;         // 725
    std::optional<long double> closeWritten;     // 726 when not disposed
    std::optional<long double> closeAdjustable;  // 727 when not disposed
    long double assessable = 0;         // 1129
    long double deductibleAdjustment = 0;   // 1130
    long double furtherAssessable = 0;  // 1112
    std::optional<long double> aboveCost;   // field 1121 (empty when unset)
    std::optional<QString> ratio;       // field 1131 (empty when unset)
    bool ratioTouched = false;          // 1131 was set or emptied
    long double furtherDeductible = 0;  // 1122 after the disposal rules
    long double offsets = 0;            // 728 after the disposal rules
    std::optional<bool> offsetsEnabled;          // set on a disposal
    std::optional<bool> furtherDeductibleEnabled;
    std::optional<bool> exclusionPairEnabled;    // 1113/1114
    bool disposed = false;
    int days = 0;
    int capitalGainsSection = 0;        // the note's section to show, 0 = unchanged
    long double totalAssessable = 0;    // 719
    long double totalDeductible = 0;    // 720
    std::optional<std::vector<long double>> split;   // 1143..1148 (type 12)
};

// The update rules that change entries before the calculation, in order:
// a cost above 0 and below 301 with neither life nor rate gets a life of 1;
// an asset acquired on or before the accelerated depreciation end date has
// no effective life (its rate is emptied when a life was entered); a life
// equal to the entered zero becomes 1; the rate follows the life; opening
// values of an asset acquired within the year are its cost less adjustments.
// Returns whether the rate comes from the life (the rate box is read-only).
bool ApplyAssetUpdateRules(TAssetEntries &e);

// The rate from the effective life for the ticked method (0 when neither is
// ticked), rounded to 2 decimals and at most 100.
long double RateFromLife(long double life, bool primeCost, bool diminishingValue, const QDate &acquired);

// Cost less adjustments (714) of the entries.
long double CostLessAdjustments(const TAssetEntries &e, bool *shownAsZero = nullptr);

TAssetResults CalcDeclineInValue(const TAssetEntries &e);

// One row of the further costs grid.
struct TFurtherCostRow {
    QDate incurred;           // invalid when the cell cannot be read
    long double amount = 0;
    long double excluded = 0;
    // computed
    long double cpi = 0;
    long double factor = 0;
    long double indexed = 0;
};

struct TIndexationResult {
    long double reduction = 0;
    long double reductionField = 0;     // 1123
    long double furtherAfterIndexation = 0;   // 1124
};

// Indexes each row by the index of the disposal date over the index of its
// own date (123.4 when a date cannot be read) and works out the reduction of
// the further balancing adjustment above cost (field 1121).
TIndexationResult IndexFurtherCosts(std::vector<TFurtherCostRow> &rows, const QDate &disposed, const QString &ratio,
                                    long double cost, long double aboveCost);

}  // namespace dulo
