#pragma once
// The worked-out capital gains worksheets of one asset: the asset register,
// the cost base worksheet and the gains of the general worksheet, the gains
// of a depreciating asset, and the non-assessable payments worksheet that
// reduces the cost bases receipt by receipt. Plain code over the current
// worksheet's fields: each calculation returns what its screen shows (the
// rows of its grids and the values of its read-only boxes) and writes into
// the store only the fields the screens do not carry as boxes.
#include <QDate>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace dulo::cgt {

// ---- shared steps -----------------------------------------------------------------------
// Whole dollars, an exact half going to the even dollar.
long double RoundDollars(long double value);
// The date a text holds (dd/mm/yyyy), or an invalid date.
QDate WorksheetDate(const QString &text);
QDate WorksheetFieldDate(int field);
// Held at least twelve months: whole years from the base date to the event
// date above 0; false when either is no date.
bool HeldTwelveMonths(const QDate &base, const QDate &event);
// The index of a date's quarter, the event's index when the date is none or
// its quarter has no index.
long double RowIndex(const QDate &date, long double eventIndex);
// The indexation factor: event index / index, never below 1, to three
// decimals (formatted and read back).
long double IndexationFactor(long double index, long double eventIndex);
// Amounts written into grid cells: two decimals.
QString CellAmount(long double value);
// The number a cell or list value holds; 0 when it holds none.
long double CellValue(const QString &text);

constexpr long double kDefaultEventIndex = 123.4L;
// Dates after this one are not indexed; events before it take no discount.
const QDate &IndexationCutOff();

// ---- the general and the depreciating asset worksheet ------------------------------------
// The result boxes of a worksheet, with the columns they belong to.
namespace box {
enum : int {
    CostBaseAdjustmentNA = 1109, CostBaseAdjustmentIndexed = 1110, ReducedAdjustment = 1111,
    CostBaseNA = 1112, CostBaseIndexed = 1113, CostBaseReduced = 1114,
    DistributionNA = 1115, DistributionIndexed = 1116, DistributionReduced = 1117,
    AdjustedNA = 1118, AdjustedIndexed = 1119, AdjustedReduced = 1120,
    EventDate = 1121, EventIndex = 1122, Proceeds = 1123, PercentDisposed = 1124, DaysNotExempt = 1125,
    TotalDays = 1126,
    IndexedProceeds = 1130, IndexedCost = 1131, IndexedGain = 1132,
    DiscountProceeds = 1133, DiscountCost = 1134, DiscountGain = 1135,
    OtherProceeds = 1136, OtherCost = 1137, OtherGain = 1138,
    LossCost = 1139, LossProceeds = 1140, Loss = 1141,
    SubTotalNA = 1106, SubTotalIndexed = 1107, SubTotalReduced = 1108,
    // depreciating assets
    CostIndexed = 716, CostDiscount = 717, CostOther = 718, CostLoss = 747,
    DepIndexedGain = 749, DepDiscountGain = 1127, DepOtherGain = 1128, DepLoss = 1144, DepAdjustedIndexed = 1166,
};
}

// The messages of a worksheet's result.
extern const QString kNoGainOrLoss;
extern const QString kDisregarded;
extern const QString kFifteenYearExempt;
extern const QString kSmallBusiness;
extern const QString kChooseDeferral;
extern const QString kChooseMethod;
extern const QString kCollectableUnder500;
extern const QString kPersonalUseUnder10000;
extern const QString kPersonalUseLoss;

// Boxes of a depreciating asset's worksheet that carry no field.
enum class TDepBox { TerminationValue, Adjusted, NonTaxableUse };

struct TAssetWorksheet {
    QString assetCode;
    int status = -1;     // 1103
    int typeGroup = -1;  // 1104
    QString baseDate;    // 1101
    QList<QStringList> registerRows;   // 11 values a row (1102)
    QList<QStringList> costRows;       // 12 values a row (1105)
    // Read-only boxes by field: amounts, and the texts of the date box.
    QMap<int, long double> amounts;
    QMap<int, QString> texts;
    QSet<int> greyed;
    // Fields the screen leaves empty (their boxes are cleared).
    QSet<int> cleared;
    bool noIndexation = false;
    bool noDiscount = false;
    bool held = false;
    // The cost bases of the part kept after a partial disposal.
    bool partKept = false;
    long double keptIndexed = 0, keptDiscount = 0, keptReduced = 0;
    QString firstMessage, secondMessage;
    // Why the asset makes no gain or loss although it was disposed of (a
    // small collectable or personal use asset, a personal use loss).
    QString disregardNote;
    // Depreciating assets: the untagged boxes, four columns each (indexed,
    // discount, other, loss), and the indexation component.
    long double terminationValue[4] = {0, 0, 0, 0};
    long double adjusted[4] = {0, 0, 0, 0};
    long double nonTaxableUse[4] = {0, 0, 0, 0};
    long double indexationComponent = 0;
    bool columnEmptied[4] = {false, false, false, false};

    long double Amount(int field) const { return amounts.value(field); }
};

// The general worksheet of the current asset (2016, 2029, 2040, 2060,
// 2070). Writes 1106-1108, 1196, 1142 and 1143.
TAssetWorksheet CalculateAssetWorksheet();
// The depreciating asset's worksheet (2050). Writes 1106-1108, 1196, 1142,
// 1143 and 1131, 1134, 1137, 1139.
TAssetWorksheet CalculateDepreciatingWorksheet();
// The boxes the screen would store: every amount and text of the result
// into its field, the cleared ones emptied, the grids into 1102 and 1105.
void StoreAssetWorksheet(const TAssetWorksheet &sheet);

// ---- the non-assessable payments worksheet ------------------------------------------------
namespace paycol {
enum : int {
    SortDate, Effective, DatePaid, EventDate, Description, Code, Event, Amount, Excluded, Net, Index, EventIndex,
    Factor, Indexed, ExcludedReduced, Reduced, Receipt, ReceiptCostBase, ReceiptReduced, TotalNA, TotalIndexed,
    TotalReduced, Processed, Count
};
}

// The worksheet's rows in the grid's shape (23 values a row), sorted as the
// grid sorts them by "0,5": by date, then by code as text, empty cells last,
// rows of equal keys keeping their order.
class TPaymentRows {
public:
    QStringList &Add();   // a new empty row at the end
    int Count() const { return int(rows_.size()); }
    QStringList &operator[](int i) { return rows_[size_t(i)]; }
    const QStringList &operator[](int i) const { return rows_[size_t(i)]; }
    void Sort();
    // The rows one after another, as the grid stores them.
    QStringList Flat() const;

private:
    std::vector<QStringList> rows_;
};

struct TPaymentsWorksheet {
    int status = -1;
    int typeGroup = -1;
    QString baseDate;
    TPaymentRows rows;
    // Boxes 1151-1160 (1151 a date text); those not set keep their values.
    QString effectiveDate;
    QMap<int, long double> amounts;
    QSet<int> disabled;
    bool noIndexation = false;
    bool noDiscount = false;
    bool held = true;
    int receiptsProcessed = 0;
};

// The worksheet of the current share (451) or trust interest (452)
// worksheet. Writes 1198.
TPaymentsWorksheet CalculatePaymentsWorksheet(int kind);
// Stores the worksheet's boxes and rows as the screen would.
void StorePaymentsWorksheet(const TPaymentsWorksheet &sheet);

// The refusal of a worksheet date before 20/09/1985.
extern const QString kDateBefore1985;

}  // namespace dulo::cgt
