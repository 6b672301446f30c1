/*
 * Builds the reflective class descriptions of the typed field leaves and gives them their clearing
 * and text forms, along with the general float formatter and the date-time number conversions they
 * use. Each class description is a function-local static, made on first call. The base class lists
 * IsNull and OXRTag, and fieldClass copies that list and appends Value, so every leaf class
 * reports the same three properties in that order. The date-time field's text goes through
 * DateFromDuloDateTime, which counts days from the same 30/12/1899 base that DuloDateTimeFromDate
 * uses.
 */
#include "store/tree/DuloFieldObjects.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace dulo {

namespace {

// Builds one property description. The index is the property's position in its class's list, so it
// must match the order of push_back.
TPropInfo simpleProp(const char *name, TPropType type, int index, bool writable)
{
    TPropInfo p;
    p.name = QString::fromLatin1(name);
    p.type = type;
    p.index = index;
    p.writable = writable;
    return p;
}

// The parent's properties come first, so Value always lands at index 2, after IsNull and OXRTag.
// The create pointer is kept as the class's factory.
TClassInfo fieldClass(const char *name, TPropType valueType,
                      std::unique_ptr<TPersistent> (*create)(const TClassInfo &))
{
    TClassInfo c;
    c.name = QString::fromLatin1(name);
    c.parent = &TDuloField::StaticClass();
    c.kind = TClassKind::Field;
    c.unit = QStringLiteral("DuloFieldObjects");
    c.properties = c.parent->properties;
    c.properties.push_back(simpleProp("Value", valueType, 2, true));
    c.create = create;
    return c;
}

// Ignores the class description it is given: each leaf class is final, so its factory always
// builds the same default-valued object.
template <class T>
std::unique_ptr<TPersistent> makeField(const TClassInfo &)
{
    return std::make_unique<T>();
}

// Day zero of the date-time numbers, shared as one static by both conversions.
const QDate &dateBase()
{
    static const QDate base(1899, 12, 30);
    return base;
}

}  // namespace

const TClassInfo &TDuloField::StaticClass()
{
    static const TClassInfo info = [] {
        TClassInfo c;
        c.name = QStringLiteral("TDuloField");
        c.parent = &PersistentClassInfo();
        c.kind = TClassKind::Base;
        c.unit = QStringLiteral("DuloFieldObjects");
        // IsNull is read-only because only Clear changes it.
        c.properties.push_back(simpleProp("IsNull", TPropType::Boolean, 0, false));
        c.properties.push_back(simpleProp("OXRTag", TPropType::String, 1, true));
        return c;
    }();
    return info;
}

const TClassInfo &TDuloStringField::StaticClass()
{
    static const TClassInfo info =
        fieldClass("TDuloStringField", TPropType::String, makeField<TDuloStringField>);
    return info;
}

const TClassInfo &TDuloBooleanField::StaticClass()
{
    static const TClassInfo info =
        fieldClass("TDuloBooleanField", TPropType::Boolean, makeField<TDuloBooleanField>);
    return info;
}

const TClassInfo &TDuloIntegerField::StaticClass()
{
    static const TClassInfo info =
        fieldClass("TDuloIntegerField", TPropType::Integer, makeField<TDuloIntegerField>);
    return info;
}

const TClassInfo &TDuloExtendedField::StaticClass()
{
    static const TClassInfo info =
        fieldClass("TDuloExtendedField", TPropType::Float, makeField<TDuloExtendedField>);
    return info;
}

const TClassInfo &TDuloDateTimeField::StaticClass()
{
    static const TClassInfo info =
        fieldClass("TDuloDateTimeField", TPropType::Float, makeField<TDuloDateTimeField>);
    return info;
}

// Each override calls the base first to set IsNull, then zeroes its own value.
void TDuloStringField::Clear()
{
    TDuloField::Clear();
    value_.clear();
}

void TDuloBooleanField::Clear()
{
    TDuloField::Clear();
    value_ = false;
}

QString TDuloBooleanField::AsText() const
{
    return value_ ? QStringLiteral("True") : QStringLiteral("False");
}

void TDuloIntegerField::Clear()
{
    TDuloField::Clear();
    value_ = 0;
}

void TDuloExtendedField::Clear()
{
    TDuloField::Clear();
    value_ = 0.0;
}

QString TDuloExtendedField::AsText() const
{
    return FormatGeneralFloat(value_);
}

void TDuloDateTimeField::Clear()
{
    TDuloField::Clear();
    value_ = 0.0;
}

// A non-finite or out-of-range number gives empty text. Otherwise day and month are zero-padded to
// two digits and the year to four, so 39448 gives "01/01/2008".
QString TDuloDateTimeField::AsText() const
{
    const QDate d = DateFromDuloDateTime(value_);
    if (!d.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString FormatGeneralFloat(double value)
{
    // NaN, infinities and zero are answered first, because the digit extraction below needs a
    // finite non-zero mantissa.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0.0)
        return QStringLiteral("0");

    // Round to 15 significant digits: "d.dddddddddddddde±x".
    char buf[40];
    // The fabs keeps the sign out of buf, so buf[0] is the leading digit and buf[1] the point.
    // Copying the 14 digits after the point next to it gives 15 digits.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    char digits[16];
    digits[0] = buf[0];
    std::memcpy(digits + 1, buf + 2, 14);
    int count = 15;
    // Trailing zeros are dropped, keeping at least one digit. For 1234.5, buf is
    // "1.23450000000000e+03", which leaves the digits "12345" and exponent 3.
    while (count > 1 && digits[count - 1] == '0')
        --count;
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);

    QString out;
    if (value < 0)
        out += QLatin1Char('-');
    // Fixed notation covers exponents -5 to 14. For 0.00012 (digits "12", exponent -4) this writes
    // "0.", then three zeros, then "12".
    if (exponent < 15 && exponent >= -5) {
        if (exponent < 0) {
            out += QStringLiteral("0.");
            out += QString(-exponent - 1, QLatin1Char('0'));
            out += QLatin1StringView(digits, count);
        } else {
            // The integer part takes exponent+1 digits, padded with zeros past the significant
            // ones. For 1234.5 that is "1234", followed by "." and the remaining "5".
            const int before = exponent + 1;
            for (int i = 0; i < before; ++i)
                out += QLatin1Char(i < count ? digits[i] : '0');
            if (count > before) {
                out += QLatin1Char('.');
                out += QLatin1StringView(digits + before, count - before);
            }
        }
    } else {
        // The exponent is written with no "+" and no padding, so 1e15 gives "1E15".
        out += QLatin1Char(digits[0]);
        if (count > 1) {
            out += QLatin1Char('.');
            out += QLatin1StringView(digits + 1, count - 1);
        }
        out += QLatin1Char('E');
        out += QString::number(exponent);
    }
    return out;
}

double DuloDateTimeFromDate(const QDate &date)
{
    // An invalid date maps to 0, which is the number of the base date itself.
    return date.isValid() ? double(dateBase().daysTo(date)) : 0.0;
}

QDate DateFromDuloDateTime(double value)
{
    // 01/01/0001 and 31/12/9999 bound the calendar of the tree.
    constexpr double kFirst = -693594.0;
    constexpr double kLast = 2958466.0;
    if (!std::isfinite(value) || value <= kFirst || value >= kLast)
        return QDate();
    // Rounding to whole milliseconds first lets 39447.9999999999 count as day 39448. The division
    // then truncates toward zero, so -1.5 gives 29/12/1899.
    constexpr long long kMsPerDay = 86400000LL;
    const long long ms = std::llround(value * double(kMsPerDay));
    return dateBase().addDays(ms / kMsPerDay);
}

}  // namespace dulo
