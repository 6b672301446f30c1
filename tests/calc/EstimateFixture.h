/*
 * Gives each test a cleared field store, worksheet type and number 0, and "today" pinned to 15
 * July 2008. Both the store and the date are reset again after the test. The store is allocated on
 * first use and kept across tests.
 */
#pragma once
// A field store that starts empty for every test, with "today" pinned.
#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace dulo::test {

class EstimateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!FieldStoreAllocated())
            AllocateFieldStore();
        ClearAllFields();
        CurrentWorksheetType = 0;
        CurrentWorksheetNumber = 0;
        SetTodayForTesting(QDate(2008, 7, 15));
    }
    void TearDown() override
    {
        ClearAllFields();
        // An invalid date lifts the pin on today.
        SetTodayForTesting(QDate());
    }

    // A resident covered for the whole year by private cover (no surcharge).
    static void Resident(long double taxableIncome)
    {
        SetFieldChecked(2);
        SetFieldChecked(120);
        SetFieldVal(96, taxableIncome);
    }

    static void AddWorksheet(int type, int number, std::initializer_list<std::pair<int, long double>> amounts,
                             std::initializer_list<std::pair<int, const char *>> texts = {},
                             std::initializer_list<int> ticks = {})
    {
        // The values are set between loading and saving, so they are stored under this worksheet's
        // type and number.
        LoadWorksheet(type, number);
        for (const auto &[n, v] : amounts)
            SetFieldVal(n, v);
        for (const auto &[n, t] : texts)
            SetFieldStr(n, QString::fromLatin1(t));
        for (int n : ticks)
            SetFieldChecked(n);
        SaveWorksheet(type, number);
    }

    // Rounds to whole cents using the current rounding mode, which is to-nearest by default.
    static long double Cents(long double v) { return std::nearbyintl(v * 100) / 100; }
};

}  // namespace dulo::test
