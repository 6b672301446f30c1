#pragma once
// The recompute of derived fields: item totals, code letters, yes/no answers
// that follow from amounts, day counts and the grand totals of the return,
// all derived from the entered fields of the numbered field store.
//
// Also the small helpers that the recompute and the item computations share:
// the no-value markers and the reading of grid cells out of list fields (the
// rounding rules are in store/Rounding.h).
#include <QString>
#include <QStringList>

#include <memory>

#include "store/Rounding.h"

namespace dulo {

// An amount answered as zero; the recompute stores it where a derived amount
// is zero although the item was answered.
inline constexpr long double kNoValueMarker = 0.0011L;
// The marker stored (shown) in fields 72, 96 and 112 when otherwise empty.
inline constexpr long double kShownNoValueMarker = 0.0049L;

// One pass of the recompute, in its fixed order.
void RecalculateReturn();

// Repeats RecalculateReturn until a pass changes no field (at most five
// passes) and returns the number of passes run. A single pass can leave
// totals stale, because some steps read fields that later steps rewrite;
// everything that validates, prints, lodges or shows the estimate calls this.
int RecalculateReturnToFixedPoint();

// The plain sum of the rounding reads of the fields.
long double SumFieldTable(const int *fields, int count);

// Field 2441: the display texts of fields 99 and 100 as the first two lines.
void SpouseOffsetSummaryList();

// A whole-number field an older return holds as text (the box that fills
// it once stored its text) becomes the number the text spells: an empty text
// empties it, "0" is an answered zero. Text that is no whole number stays, so
// that its check reports it. Changes nothing a save would tell apart.
void WholeNumberFieldFromText(int n);

// True when x holds one of the two no-value markers.
bool IsNoValueMarker(long double x);

// What to store back into a field the user answers, given the value read
// from it (rounded or whole): an answer that reads as 0 keeps the
// answered-zero marker, else it would be taken for no answer; an unanswered
// field stays empty.
long double AnswerKept(int n, long double read);

// An amount as a general decimal text: up to 15 significant digits, no
// thousands separator.
QString AmountText(long double x);

// A grid held in a list field: one cell a line, row after row.
class TGridList {
public:
    TGridList(int field, int width);
    bool exists() const { return list_ != nullptr; }
    bool hasData() const { return list_ && !list_->isEmpty(); }
    int rows() const { return rows_; }
    QString cell(int row, int column) const;
    // The cell as a number (0 when it is not one).
    long double amount(int row, int column) const;
    long double columnSum(int column) const;
    void setCell(int row, int column, const QString &text);

    struct TParsed;

private:
    const TParsed &parsed() const;

    QStringList *list_;
    int width_;
    int rows_;
    mutable std::shared_ptr<const TParsed> parsed_;
};

// Whether a parse of the list whose data starts at `data` is kept (for tests).
bool ParseKeptOfListData(const QString *data);

}  // namespace dulo
