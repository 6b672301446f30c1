#pragma once
// A full family tax benefit claim that passes the claim's rules: one FE,
// five FB, ten FC, twenty FD of ten dependants each and ten return-to-work
// periods, the maintenance tables holding twenty period rows. With
// `widePeriods` every period and profile runs from 1900 to 9999 instead
// (the rules then report the dates, but the work per row must not grow).
// No test framework: the benchmarks build it too.
#include "store/DuloFields.h"
#include "store/Worksheets.h"

#include <QDate>
#include <QStringList>

namespace dulo::test {

inline QString ShortDate(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

inline QStringList FullMaintenance()
{
    QStringList rows;
    for (int p = 1; p <= 10; ++p)
        rows << QString::number(p) << QStringLiteral("100");
    return rows;
}

inline QStringList FullPeriods(bool wide)
{
    QStringList rows;
    for (int p = 1; p <= 10; ++p) {
        const QString payer = QString::number(p);
        if (wide)
            rows << payer << QStringLiteral("01/01/1900") << QStringLiteral("31/12/9999") << payer
                 << QStringLiteral("01/01/1900") << QStringLiteral("31/12/9999");
        else
            rows << payer << QStringLiteral("01/07/2007") << QStringLiteral("31/12/2007") << payer
                 << QStringLiteral("01/01/2008") << QStringLiteral("30/06/2008");
    }
    return rows;
}

inline void WriteFullFTBClaim(bool widePeriods = false)
{
    LoadWorksheet(20, 1);
    SetFieldStr(710, QStringLiteral("1 Main Street"));
    SetFieldStr(712, QStringLiteral("Sydney"));
    SetFieldStr(713, QStringLiteral("NSW"));
    SetFieldStr(714, QStringLiteral("2000"));
    for (int field : {716, 717, 718})
        SetFieldVal(field, 1000);
    SetFieldLst(719, FullMaintenance());
    SetFieldLst(720, FullPeriods(widePeriods));
    SaveWorksheet(20, 1);

    for (int n = 1; n <= 5; ++n) {
        LoadWorksheet(19, n);
        SetFieldVal(1110, n);
        if (n == 1) {
            SetFieldStr(723, QStringLiteral("876543210"));
            SetFieldChecked(1109);
        } else {
            SetFieldChecked(730);
        }
        SetFieldChecked(726);
        SetFieldStr(712, QStringLiteral("Citizen"));
        SetFieldStr(713, QStringLiteral("Jane"));
        SetFieldStr(1100, QStringLiteral("1 Main Street"));
        SetFieldStr(1102, QStringLiteral("Sydney"));
        SetFieldStr(1103, QStringLiteral("NSW"));
        SetFieldStr(1104, QStringLiteral("2000"));
        SetFieldStr(715, ShortDate(QDate(1970 + n, 2, 2)));
        for (int field = 717; field <= 722; ++field)
            SetFieldVal(field, 100);
        SetFieldLst(1107, FullMaintenance());
        SetFieldLst(1108, FullPeriods(widePeriods));
        SaveWorksheet(19, n);
    }

    for (int d = 1; d <= 10; ++d) {
        LoadWorksheet(22, d);
        SetFieldVal(1107, d);
        SetFieldStr(741, QStringLiteral("Citizen"));
        SetFieldStr(711, QStringLiteral("Tom"));
        SetFieldChecked(735);
        SetFieldStr(713, ShortDate(QDate(1995 + d, 3, 3)));
        SaveWorksheet(22, d);
    }

    // Twenty profiles one after the other over the year (the last one ends on 30 June).
    const QDate start(2007, 7, 1), end(2008, 6, 30);
    for (int p = 1; p <= 20; ++p) {
        const QDate from = widePeriods ? QDate(1900, 1, 1) : start.addDays(18 * (p - 1));
        const QDate to = widePeriods ? QDate(9999, 12, 31) : (p == 20 ? end : start.addDays(18 * p - 1));
        LoadWorksheet(26, p);
        SetFieldVal(710, p);
        SetFieldStr(711, ShortDate(from));
        SetFieldStr(712, ShortDate(to));
        SetFieldVal(713, 1);
        QStringList rows;
        for (int d = 1; d <= 10; ++d)
            rows << QString::number(d) << ShortDate(from) << ShortDate(to) << QStringLiteral("S") << QString();
        SetFieldLst(715, rows);
        SaveWorksheet(26, p);
    }

    for (int k = 1; k <= 10; ++k) {
        const QDate stopped = start.addDays(30 * k);
        LoadWorksheet(1333, k);
        SetFieldVal(711, k);
        SetFieldVal(712, k);
        SetFieldStr(713, ShortDate(stopped));
        SetFieldStr(714, ShortDate(stopped.addDays(20)));
        SetFieldStr(715, QStringLiteral("A"));
        SetFieldVal(716, 1);
        SaveWorksheet(1333, k);
    }
}

}  // namespace dulo::test
