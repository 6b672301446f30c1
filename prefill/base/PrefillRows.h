#pragma once
// What the sections that write grid rows share: a grid list taken from its
// field, changed and written back; downloaded amounts, texts and dates read
// from the typed objects; and the amount texts of pre-filled rows.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dulo {

class TRemotable;

// The rows of one grid list (flat in its list field, a fixed number of
// columns a row). Changes stay in the copy until Store.
class TPrefillGrid {
public:
    TPrefillGrid(int field, int columns);

    int RowCount() const { return static_cast<int>(cells_.size()) / columns_; }
    QString Cell(int row, int column) const;
    QStringList Row(int row) const { return cells_.mid(row * columns_, columns_); }
    // Deletes every row the predicate picks, from the last row up.
    void RemoveRows(const std::function<bool(const QStringList &row)> &picks);
    // Appends a row (padded or cut to the grid's columns).
    void Append(QStringList row);
    // True when some row has source "0" in `sourceColumn`.
    bool HasPrefilledRow(int sourceColumn) const;
    // Writes the rows back, reusing the list the field holds; a missing list
    // is created.
    void Store() const;

private:
    int field_;
    int columns_;
    QStringList cells_;
    QStringList tail_;
};

// The data-source code of pre-filled rows and their downloaded mark.
inline const QString kPrefillSource = QStringLiteral("0");
inline const QString kDownloaded = QStringLiteral("Y");

// The downloaded data (`ITRData`) of a response; none when it has none.
const TRemotable *PrefillDownloadedData(const TRemotable *response);

// A wrapped amount read with DecimalToAmount (no whole-unit rounding), so a
// present zero reads 0.0011; none when absent or not a number.
std::optional<long double> PrefillAmount(const TRemotable &element, const QString &member);
// The same with an absent amount read as 0.0011.
long double PrefillAmountOrMarker(const TRemotable &element, const QString &member);
// The raw decimal value of a wrapped amount (a zero is 0); none when absent
// or not a number.
std::optional<long double> PrefillRawAmount(const TRemotable &element, const QString &member);
// A wrapped text; empty when absent.
QString PrefillText(const TRemotable &element, const QString &member);
bool PrefillHas(const TRemotable &element, const QString &member);
// A wrapped date in the short date format; empty when absent or unreadable.
QString PrefillDateText(const TRemotable &element, const QString &member);

// The amount with `decimals` decimals ("0" or "0.00" format: nearest, halves
// away from zero, "." the point).
QString AmountText(long double value, int decimals);
// The wrapped amount in that format; "0" (or "0.00") when absent.
QString PrefillAmountText(const TRemotable &element, const QString &member, int decimals);

// The item's elements in the current response's downloaded data.
const std::vector<std::unique_ptr<TRemotable>> &PrefillElements(const TRemotable *response, const QString &member);

}  // namespace dulo
