/*
 * Grid rows live in a flat copy of a list field that is changed in place and written back only by
 * Store. The readers below go from a response through its ITRResponse and ITRData objects to an
 * item's wrapped "Value" texts. PrefillAmount is the common step under the marker and raw readers
 * and under PrefillAmountText, which formats through AmountText. Absent data comes back as
 * nullopt, an empty text or an empty shared list.
 */
#include "prefill/base/PrefillRows.h"

#include "platform/DateFormats.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "store/DuloFields.h"
#include "store/Rounding.h"

#include <QDate>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace dulo {

TPrefillGrid::TPrefillGrid(int field, int columns) : field_(field), columns_(columns)
{
    if (const QStringList *held = GetFieldLst(field))
        cells_ = *held;
    // The cells of a ragged list's last, partial row are kept aside and
    // written back after the rows, so no cell of the list is lost.
    // Resizing a list still shared with the field copies it even when the
    // size stays, so only a ragged list is cut.
    const qsizetype whole = cells_.size() - cells_.size() % columns_;
    // With 7 cells and 3 columns, whole is 6, so the seventh cell goes to tail_ and RowCount is 2.
    if (whole != cells_.size()) {
        tail_ = cells_.mid(whole);
        cells_.resize(whole);
    }
}

QString TPrefillGrid::Cell(int row, int column) const
{
    // Any position outside the held cells, a negative row included, reads as an empty text.
    const qsizetype at = static_cast<qsizetype>(row) * columns_ + column;
    return at >= 0 && at < cells_.size() ? cells_.at(at) : QString();
}

void TPrefillGrid::RemoveRows(const std::function<bool(const QStringList &row)> &picks)
{
    // Rows are visited from the last one up, so removing a row never shifts a row that is still to
    // be checked.
    for (int row = RowCount() - 1; row >= 0; --row)
        if (picks(Row(row)))
            cells_.remove(static_cast<qsizetype>(row) * columns_, columns_);
}

void TPrefillGrid::Append(QStringList row)
{
    while (row.size() < columns_)
        row.append(QString());
    // mid drops any cells beyond the grid's columns, so every row stays exactly columns_ wide.
    cells_ += row.mid(0, columns_);
}

bool TPrefillGrid::HasPrefilledRow(int sourceColumn) const
{
    for (int row = 0; row < RowCount(); ++row)
        if (Cell(row, sourceColumn) == kPrefillSource)
            return true;
    return false;
}

void TPrefillGrid::Store() const
{
    // Appended rows come before the kept tail, so a ragged list's partial row always stays at the
    // end.
    if (QStringList *held = GetFieldLst(field_))
        *held = cells_ + tail_;
    else
        SetFieldLst(field_, new QStringList(cells_ + tail_));
}

namespace {

const std::vector<std::unique_ptr<TRemotable>> &NoElements()
{
    // A static empty list lets PrefillElements return a reference even when the response has no
    // downloaded data.
    static const std::vector<std::unique_ptr<TRemotable>> none;
    return none;
}

}  // namespace

const TRemotable *PrefillDownloadedData(const TRemotable *response)
{
    const TRemotable *inner = response ? response->Object(QStringLiteral("ITRResponse")) : nullptr;
    return inner ? inner->Object(QStringLiteral("ITRData")) : nullptr;
}

const std::vector<std::unique_ptr<TRemotable>> &PrefillElements(const TRemotable *response, const QString &member)
{
    const TRemotable *data = PrefillDownloadedData(response);
    return data ? data->Items(member) : NoElements();
}

std::optional<long double> PrefillAmount(const TRemotable &element, const QString &member)
{
    const auto value = element.Wrapped(member);
    if (!value)
        return std::nullopt;
    try {
        return DecimalToAmount(*value, false);
    } catch (const std::invalid_argument &) {
        return std::nullopt;
    }
}

long double PrefillAmountOrMarker(const TRemotable &element, const QString &member)
{
    return PrefillAmount(element, member).value_or(0.0011L);
}

std::optional<long double> PrefillRawAmount(const TRemotable &element, const QString &member)
{
    const auto value = PrefillAmount(element, member);
    if (!value)
        return std::nullopt;
    // Only a zero text maps the marker back to 0. A text that literally reads 0.0011 has a nonzero
    // value, so it stays 0.0011.
    return *value == 0.0011L && element.Wrapped(member)->trimmed().toDouble() == 0 ? 0.0L : *value;
}

QString PrefillText(const TRemotable &element, const QString &member)
{
    return element.Wrapped(member).value_or(QString());
}

bool PrefillHas(const TRemotable &element, const QString &member) { return element.Has(member); }

QString PrefillDateText(const TRemotable &element, const QString &member)
{
    const auto value = element.Wrapped(member);
    if (!value)
        return {};
    // Only the first ten characters are read, so a date-time text such as yyyy-MM-ddThh:mm:ss
    // yields its date.
    const QDate date = QDate::fromString(value->trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? FormatShortDate(date) : QString();
}

QString AmountText(long double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Taken to ten-thousandths first, so 0.125 is 0.125 and not 0.12499...
    const long long t = ToTenThousandths(value);
    long long unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    // For 1.2345 with 2 decimals, t is 12345 and unit is 100, so the magnitude is (12345+50)/100 =
    // 123 and the text is "1.23". For -0.005, the magnitude is (50+50)/100 = 1, which gives
    // "-0.01". With 4 or more decimals, unit stays 1.
    const long long magnitude = (std::llabs(t) + unit / 2) / unit;
    const long long scaled = t < 0 ? -magnitude : magnitude;
    if (decimals == 0)
        return QString::number(scaled);
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const QString sign = scaled < 0 ? QStringLiteral("-") : QString();
    const long long whole = std::llabs(scaled) / scale;
    const long long fraction = std::llabs(scaled) % scale;
    // The fraction is zero-padded to the width of decimals, so 1.05 gives fraction 5 and the text
    // "1.05".
    return sign + QString::number(whole) + QLatin1Char('.')
        + QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
}

QString PrefillAmountText(const TRemotable &element, const QString &member, int decimals)
{
    const auto value = PrefillAmount(element, member);
    // An absent or unreadable amount is formatted as zero.
    return AmountText(value ? *value : 0.0L, decimals);
}

}  // namespace dulo
