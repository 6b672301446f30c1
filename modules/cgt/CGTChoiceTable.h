#pragma once
// The deferment, method and loss choice table as plain code over the
// table's grid: loading the rows from the trust distributions table, the
// manual calculation table and the asset worksheets; reading a row with the
// loss pools; the net gains; the checks; the automatic choices; and, on Next,
// writing the choices back and computing the CGT schedule. The screen that
// shows the table only wires its buttons and keys to these routines.
#include <QString>
#include <QStringList>
#include <Qt>

#include <optional>

namespace dulo {
class TXGrid;
}

namespace dulo::cgt {

namespace choicecol {
enum : int {
    Section,
    Description,
    Type,
    Indexed,
    Discount,
    ChoiceRequired,
    Method,
    Other,
    Loss,
    CanDefer,
    DeferAuto,
    DeferChoice,
    CollectApplied,
    PriorCollectApplied,
    OtherApplied,
    TransferApplied,
    NetGain,
    Source,
    Record,
    PartCode,
    Factor,
    Count
};
}

// Source numbers of the rows that do not come from an asset worksheet.
constexpr int kTrustTableField = 1215;
constexpr int kManualTableField = 1201;
constexpr int kConcessionListField = 801;
constexpr int kTransferredInField = 1065;
constexpr int kCapitalGainsAnswerField = 1585;
constexpr int kTotalCurrentLossesField = 983;
constexpr int kLossesAppliedField = 1129;
constexpr int kMethodField = 1145;
constexpr int kDeferralField = 1148;
constexpr int kTrustValues = 41;
constexpr int kManualValues = 21;
constexpr int kLossesAppliedEntries = 34;
constexpr int kScheduleNumber = 1;
extern const QString kScheduleName;

// Loads a worksheet into the current-worksheet fields (emptied first), and
// stores them back as that worksheet, through the module's frame.
void LoadCGTWorksheet(int kind, int number);
void SaveCGTWorksheet(int kind, int number);

// Sets up a grid as the choice table: 21 columns with their titles, types,
// widths and hidden columns.
void SetUpChoiceGrid(TXGrid &grid);
// Sets up the unapplied losses grid: 3 columns, the title row and two rows.
void SetUpUnappliedLossesGrid(TXGrid &grid);

// What one reading of a row gives.
struct TChoiceRow {
    long double indexed = 0, discount = 0, other = 0, loss = 0;
    long double collectApplied = 0, otherApplied = 0, transferApplied = 0;
    long double net = 0;
    QString type, section, choiceRequired, method, canDefer, deferAuto, deferChoice;
    bool Deferred() const;
    bool NonActive() const;
    bool Active() const;
    bool Collectable() const { return type == QLatin1String("A"); }
};

// The group tests on a trimmed asset type.
bool IsNonActiveType(const QString &type);
bool IsActiveType(const QString &type);

// What a key does in the table: whether it is swallowed and, when col is not
// -1, the cell the cursor goes to.
struct TKeyMove {
    bool swallow = false;
    int col = -1, row = -1;
};
TKeyMove ChoiceTableKeyMove(int col, int row, int lastRow, int key, Qt::KeyboardModifiers shift);

struct TChoiceCheckFailure {
    QString message;
    int row = 1;
};

class TChoiceTable {
public:
    // `losses` is the unapplied losses grid; it may be absent.
    explicit TChoiceTable(TXGrid &table, TXGrid *losses = nullptr);

    // Fills the table from its three sources.
    void LoadChoiceTable();
    // Fills the unapplied losses grid and reads the prior-year and
    // transferred-in amounts.
    void LoadUnappliedLosses();
    // Sorts into source order.
    void SortBySource();

    // The values of one row; sets the three loss pools from the table as it
    // stands now.
    TChoiceRow ReadRow(int row);

    // Net gains, the concession list, the unapplied losses, field 1578;
    // returns the total net gain, truncated.
    long double Recalculate();
    // The first failing check.
    std::optional<TChoiceCheckFailure> Check();

    // The automatic choices (they only change cells).
    void MakeDeferralChoices();
    void ApplyCollectableLosses();
    void ApplyOtherLosses();
    void MakeMethodChoices();
    // The button actions after their confirmation.
    void MakeAllChoices();
    void MakeDeferralChoicesAfresh();
    void MakeMethodChoicesAfresh();
    void ResetChoices();
    void EmptyColumns(std::initializer_list<int> columns);

    // Next: the write-back into the rows' sources and the CGT schedule.
    void StoreChoices();
    void WriteSchedule();

    int DataRows() const;

    // The five amounts kept besides the table.
    long double currentCollectable = 0, currentOther = 0;
    long double priorCollectable = 0, priorOther = 0, transferredIn = 0;
    // The pools of the last ReadRow.
    long double collectablePool = 0, otherPool = 0, transferPool = 0;
    long double collectableAppliedTotal = 0, otherAppliedTotal = 0, transferAppliedTotal = 0;
    // The current-year parts of the applied losses of the last Recalculate.
    long double currentCollectableApplied = 0, currentOtherApplied = 0;
    // The unapplied losses as shown: [0] prior years, [1] current year;
    // collectable then other.
    long double unapplied[2][2] = {{0, 0}, {0, 0}};
    // The net capital gain line's amount, as text.
    QString netGainText;

private:
    int AddRow(int &next);
    void SetApplied(int column, int row, const QString &text);
    void FillUnapplied();
    void ApplyPool(int row, const TChoiceRow &r, long double gain, int column, long double pool);
    void MethodRuleWithLosses(int row, const TChoiceRow &values, int column, long double pool);
    template <class Want> void Pass(Want want);

    TXGrid &grid_;
    TXGrid *losses_;
    bool totalsKnown_ = false;
    long double rawTotals_[3] = {0, 0, 0};
};

}  // namespace dulo::cgt
