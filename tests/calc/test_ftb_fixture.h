#pragma once
// Builds family benefit claims in the field store for the tests.
#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Worksheets.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <initializer_list>
#include <variant>

namespace dulo::test {

// A value to store: text, list, amount or ticked box.
struct FtbValue {
    std::variant<QString, QStringList, long double, bool> v;
    FtbValue(const char *s) : v(QString::fromUtf8(s)) {}
    FtbValue(const QString &s) : v(s) {}
    FtbValue(const QStringList &l) : v(l) {}
    FtbValue(std::initializer_list<const char *> cells)
    {
        QStringList l;
        for (const char *c : cells)
            l << QString::fromUtf8(c);
        v = l;
    }
    FtbValue(long double x) : v(x) {}
    FtbValue(int x) : v(static_cast<long double>(x)) {}
    FtbValue(bool b) : v(b) {}
};

inline void PutFtbValue(int f, const FtbValue &value)
{
    if (auto *s = std::get_if<QString>(&value.v))
        SetFieldStr(f, *s);
    else if (auto *l = std::get_if<QStringList>(&value.v))
        SetFieldLst(f, *l);
    else if (auto *x = std::get_if<long double>(&value.v))
        SetFieldVal(f, *x);
    else if (std::get<bool>(value.v))
        SetFieldChecked(f);
}

inline void PutWorksheet(int kind, int number, std::initializer_list<std::pair<int, FtbValue>> values)
{
    LoadWorksheet(kind, number);
    for (const auto &[f, v] : values)
        PutFtbValue(f, v);
    SaveWorksheet(kind, number);
}

inline void PutFields(std::initializer_list<std::pair<int, FtbValue>> values)
{
    for (const auto &[f, v] : values)
        PutFtbValue(f, v);
}

inline QDate D(const char *text) { return ParseShortDate(QString::fromLatin1(text)); }

class FtbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AllocateFieldStore();
        InterviewPosition = {};
        InterviewHistory.clear();
    }
    void TearDown() override { FreeFieldStore(); }

    // A dependant who qualifies all year unless told otherwise: resident,
    // in full care, born on `birth`.
    static void PutDependant(int number, const char *name, const char *birth,
                             std::initializer_list<std::pair<int, FtbValue>> more = {})
    {
        LoadWorksheet(22, number);
        PutFtbValue(710, name);
        PutFtbValue(713, birth);
        PutFtbValue(727, 100);
        PutFtbValue(715, 2);
        for (const auto &[f, v] : more)
            PutFtbValue(f, v);
        SaveWorksheet(22, number);
    }

    // A claim that exists (the claimant answered the module's first questions).
    static void PutClaimant() { PutFields({{1246, "Y"}, {1247, "N"}}); }
};

}  // namespace dulo::test
