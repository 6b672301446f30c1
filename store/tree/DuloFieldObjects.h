#pragma once
// Typed field objects: the leaves of the return object tree. Each holds one
// value of the return in typed form, a flag that says the value is absent
// and the three-letter lodgment tag under which the value is lodged.
//
// Published properties of every field class, in order: IsNull (boolean,
// read-only), OXRTag (text), Value (the typed value); each declares the
// no-default marker kNoDefault. The printed-forms writer recognises a leaf by
// its class's immediate parent being TDuloField, so the typed classes derive
// from it directly.
#include "store/tree/DuloDataClasses.h"

#include <QDate>
#include <QString>

namespace dulo {

class TDuloField : public TPersistent {
public:
    bool IsNull() const { return isNull_; }
    const QString &OXRTag() const { return oxrTag_; }
    void SetOXRTag(const QString &tag) { oxrTag_ = tag; }

    // Marks the value absent and zeroes it. Nothing makes a field present
    // again: assigning a value afterwards leaves IsNull set.
    virtual void Clear() { isNull_ = true; }
    virtual QString AsText() const = 0;

    static const TClassInfo &StaticClass();

protected:
    TDuloField() = default;

private:
    bool isNull_ = false;
    QString oxrTag_;
};

class TDuloStringField final : public TDuloField {
public:
    const QString &Value() const { return value_; }
    void SetValue(const QString &v) { value_ = v; }
    void Clear() override;
    QString AsText() const override { return value_; }
    const TClassInfo &ClassType() const override { return StaticClass(); }
    static const TClassInfo &StaticClass();

private:
    QString value_;
};

class TDuloBooleanField final : public TDuloField {
public:
    bool Value() const { return value_; }
    void SetValue(bool v) { value_ = v; }
    void Clear() override;
    QString AsText() const override;   // "True" or "False"
    const TClassInfo &ClassType() const override { return StaticClass(); }
    static const TClassInfo &StaticClass();

private:
    bool value_ = false;
};

class TDuloIntegerField final : public TDuloField {
public:
    int32_t Value() const { return value_; }
    void SetValue(int32_t v) { value_ = v; }
    void Clear() override;
    QString AsText() const override { return QString::number(value_); }
    const TClassInfo &ClassType() const override { return StaticClass(); }
    static const TClassInfo &StaticClass();

private:
    int32_t value_ = 0;
};

// A real value. The tree holds doubles; amounts of the field store
// (long double) are narrowed when they are assigned here.
class TDuloExtendedField final : public TDuloField {
public:
    double Value() const { return value_; }
    void SetValue(double v) { value_ = v; }
    void Clear() override;
    QString AsText() const override;   // general format, 15 significant digits
    const TClassInfo &ClassType() const override { return StaticClass(); }
    static const TClassInfo &StaticClass();

private:
    double value_ = 0.0;
};

// A date-time as days since 30/12/1899, the fraction being the time of day.
class TDuloDateTimeField final : public TDuloField {
public:
    double Value() const { return value_; }
    void SetValue(double v) { value_ = v; }
    void Clear() override;
    QString AsText() const override;   // dd/mm/yyyy
    const TClassInfo &ClassType() const override { return StaticClass(); }
    static const TClassInfo &StaticClass();

private:
    double value_ = 0.0;
};

// The general float format with 15 significant digits: the shortest text
// that renders the value to 15 digits, "." as the decimal separator; fixed
// notation for zero and for values with at most 15 digits before the point
// and a magnitude of at least 0.00001, exponent notation ("1E15", "1E-6")
// otherwise.
QString FormatGeneralFloat(double value);

// Conversions between dates and the date-time numbers of the tree. A number
// outside the calendar's range gives an invalid date.
double DuloDateTimeFromDate(const QDate &date);
QDate DateFromDuloDateTime(double value);

}  // namespace dulo
