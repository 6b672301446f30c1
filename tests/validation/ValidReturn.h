#pragma once
// The employee's income added to the clean base return of the validation
// tests, and saved worksheets. Header-only and free of any test framework,
// so that the benchmarks build it too.
#include "store/DuloFields.h"
#include "store/IndustryCodes.h"
#include "store/Worksheets.h"

#include <QStringList>

#include <functional>

namespace dulo::test {

// An employee's income and the totals the recalculation keeps: one payment
// summary of 49,900 with 10,000 withheld and 100 of interest, the foreign
// income questions answered and a taxable income of 50,000.
inline void FillValidIncome()
{
    SetFieldType(38, dtNumeric);
    SetFieldInt(38, 2511);
    SetFieldStr(39, QStringLiteral("Clerk"));
    SetFieldLst(404, QStringList{"53004085616", "Acme Pty Ltd", "49900", "", "", "", "10000", "", "", "", ""});
    SetFieldVal(394, 49900);
    SetFieldVal(41, 10000);
    SetFieldVal(42, 49900);
    SetFieldVal(73, 100);
    SetFieldVal(72, 10000);
    for (int no : {178, 181, 184, 193})
        SetFieldChecked(no);
    SetFieldVal(2389, 50000);
    SetFieldVal(96, 50000);
}

// A five-digit code of the industry code list.
inline int ValidIndustryCode()
{
    LoadAnzsicCodes();
    for (const TIndustryCode &c : IndustryCodeList())
        if (c.code >= 10000)
            return c.code;
    return 0;
}

// A business whose items agree: description, industry code, one activity,
// name and address, other income of 1,000, expenses of 200 and a net
// income of 800.
inline void FillValidBusiness()
{
    SetFieldStr(274, QStringLiteral("Cafe"));
    SetFieldType(984, dtNumeric);
    SetFieldInt(984, ValidIndustryCode());
    SetFieldStr(2128, QStringLiteral("%1").arg(ValidIndustryCode(), 5, 10, QLatin1Char('0')));
    SetFieldType(381, dtNumeric);
    SetFieldInt(381, 1);
    SetFieldStr(278, QStringLiteral("Smith Cafe"));
    SetFieldStr(279, QStringLiteral("1 High Street"));
    SetFieldStr(281, QStringLiteral("Sydney"));
    SetFieldStr(282, QStringLiteral("NSW"));
    SetFieldStr(283, QStringLiteral("2000"));
    SetFieldVal(296, 1000);
    SetFieldVal(348, 200);
    SetFieldVal(349, 200);
    SetFieldVal(1236, 800);
}

// Saves worksheet `number` of `type` with the fields fill sets.
inline void AddWorksheet(int type, int number, const std::function<void()> &fill)
{
    LoadWorksheet(type, number);
    fill();
    SaveWorksheet(type, number);
}

}  // namespace dulo::test
