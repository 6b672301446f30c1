#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dulo;

namespace {

class Worksheets : public test::StoreTest {};

QList<int> FieldsOf(int type, int number)
{
    QList<int> out;
    for (const auto &r : *WorksheetList(type))
        if (r->worksheet == number)
            out << r->field;
    return out;
}

void MakeWorksheet(int type, int number, const QString &name, long double amount)
{
    LoadWorksheet(type, number);
    if (!name.isEmpty())
        SetFieldStr(710, name);
    SetFieldVal(711, amount);
    SaveWorksheet(type, number);
}

TEST_F(Worksheets, LoadingCreatesAnEmptyList)
{
    LoadWorksheet(4, 2);
    EXPECT_EQ(GetFieldType(755), dtWorksheet);
    EXPECT_TRUE(WorksheetListEmpty(4));
    EXPECT_TRUE(FieldIsEmpty(755));
    ForEachCurrentWorksheetField([](int n) { EXPECT_EQ(GetFieldType(n), dtNone) << n; });
}

TEST_F(Worksheets, SavingNamesAndStoresOnlyShownValues)
{
    LoadWorksheet(4, 3);
    SetFieldVal(711, 0);            // displays empty: not stored
    SetFieldUnchecked(712);          // not stored
    SetFieldVal(713, 0.0011L);       // the entered zero shows "0": stored
    SaveWorksheet(4, 3);
    EXPECT_EQ(FieldsOf(4, 3), (QList<int>{713, 710}));
    EXPECT_TRUE(WorksheetListNotEmpty(4));
    EXPECT_FALSE(FieldIsEmpty(755));
    ForEachCurrentWorksheetField([](int n) { EXPECT_EQ(GetFieldType(n), dtNone) << n; });
    LoadWorksheet(4, 3);
    EXPECT_EQ(GetFieldStr(710), QStringLiteral("Worksheet No 3"));
    EXPECT_EQ(GetFieldVal(713, false), 0.0011L);
    EXPECT_EQ(GetFieldType(712), dtNone);
    SaveWorksheet(4, 3);
}

TEST_F(Worksheets, ResavingKeepsThePlaceInTheList)
{
    MakeWorksheet(4, 1, QStringLiteral("One"), 1);
    MakeWorksheet(4, 2, QStringLiteral("Two"), 2);
    MakeWorksheet(4, 3, QStringLiteral("Three"), 3);
    LoadWorksheet(4, 1);
    EXPECT_EQ(GetFieldStr(710), QStringLiteral("One"));
    SetFieldVal(1100, 9);
    SaveWorksheet(4, 1);
    QList<int> order;
    for (const auto &r : *WorksheetList(4))
        order << r->worksheet;
    EXPECT_EQ(order, (QList<int>{1, 1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(FieldsOf(4, 1), (QList<int>{1100, 711, 710}));   // descending field order
    LoadWorksheet(4, 2);
    EXPECT_EQ(GetFieldVal(711), 2);
    EXPECT_TRUE(FieldIsEmpty(1100));
    SaveWorksheet(4, 2);
}

TEST_F(Worksheets, ValuesAreIndependentCopies)
{
    LoadWorksheet(7, 1);
    SetFieldLst(1101, QStringList{QStringLiteral("r1"), QStringLiteral("r2")});
    SaveWorksheet(7, 1);
    LoadWorksheet(7, 1);
    GetFieldLst(1101)->append(QStringLiteral("unsaved"));
    ClearAllFields();   // frees the lists; must not touch freed records
    EXPECT_TRUE(WorksheetListEmpty(7));
}

TEST_F(Worksheets, SavingWithoutAListStoresNothing)
{
    SetFieldVal(711, 5);
    SaveWorksheet(9, 1);
    EXPECT_TRUE(WorksheetListEmpty(9));
    EXPECT_EQ(GetFieldType(711), dtNone);
    EXPECT_EQ(CurrentWorksheetType, 0);
}

TEST_F(Worksheets, ResavingUnchangedValuesStillTidiesTheRecords)
{
    MakeWorksheet(4, 1, QStringLiteral("One"), 1);
    MakeWorksheet(4, 2, QStringLiteral("Two"), 2);
    // Records of worksheet 1 out of save order and split by another worksheet.
    TWorksheetList &list = *WorksheetList(4);
    std::swap(list[0], list[1]);
    std::rotate(list.begin() + 1, list.begin() + 2, list.begin() + 3);
    LoadWorksheet(4, 1);
    SaveWorksheet(4, 1);
    QList<int> order;
    for (const auto &r : list)
        order << r->worksheet;
    EXPECT_EQ(order, (QList<int>{1, 1, 2, 2}));
    EXPECT_EQ(FieldsOf(4, 1), (QList<int>{711, 710}));

    // A resave with nothing changed keeps the records; a changed list is stored.
    const TWorksheetRecord *kept = list[0].get();
    LoadWorksheet(4, 1);
    SaveWorksheet(4, 1);
    EXPECT_EQ(list[0].get(), kept);
    LoadWorksheet(4, 2);
    SetFieldLst(1101, QStringList{QStringLiteral("a")});
    SaveWorksheet(4, 2);
    LoadWorksheet(4, 2);
    GetFieldLst(1101)->append(QStringLiteral("b"));
    SaveWorksheet(4, 2);
    LoadWorksheet(4, 2);
    EXPECT_EQ(*GetFieldLst(1101), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    SaveWorksheet(4, 2);
}

TEST_F(Worksheets, KeptReadingsHoldWhileNothingTheyReadChanges)
{
    MakeWorksheet(4, 1, QStringLiteral("One"), 1);
    SetFieldStr(27, QStringLiteral("01/01/1960"));
    TWorksheetReading reading({4, 5}, {27});   // type 5 has no list
    EXPECT_FALSE(reading.reuse());
    const auto read = [&] {
        reading.begin();
        LoadWorksheet(4, 1);
        SaveWorksheet(4, 1);
        return reading.end(true);
    };
    ASSERT_TRUE(read());
    LoadWorksheet(4, 1);   // left open: a reuse closes it
    EXPECT_TRUE(reading.reuse());
    EXPECT_EQ(CurrentWorksheetType, 0);
    ForEachCurrentWorksheetField([](int n) { EXPECT_EQ(GetFieldType(n), dtNone) << n; });

    MakeWorksheet(4, 1, QStringLiteral("One"), 2);   // a changed value
    EXPECT_FALSE(reading.reuse());
    ASSERT_TRUE(read());
    SetFieldStr(27, QStringLiteral("01/01/1961"));   // a changed field
    EXPECT_FALSE(reading.reuse());
    ASSERT_TRUE(read());
    LoadWorksheet(5, 1);   // the absent list now exists
    SaveWorksheet(5, 1);
    EXPECT_FALSE(reading.reuse());
    ASSERT_TRUE(read());
    EXPECT_TRUE(reading.reuse());

    // A reading that changes a stored value on the way is not kept, and the
    // data-changed flag ends as the reading left it.
    DataChanged = false;
    reading.begin();
    LoadWorksheet(4, 1);
    SetFieldVal(1150, 0.0001L);   // changed, but too small to be saved
    SaveWorksheet(4, 1);
    EXPECT_FALSE(reading.end(true));
    EXPECT_TRUE(DataChanged);
    EXPECT_TRUE(read());
    EXPECT_TRUE(DataChanged);
    DataChanged = false;
    EXPECT_TRUE(read());
    EXPECT_FALSE(DataChanged);

    // A reading that tidies the list (a record out of save order) is not kept.
    TWorksheetList &list = *WorksheetList(4);
    std::swap(list[0], list[1]);
    EXPECT_FALSE(reading.reuse());
    EXPECT_FALSE(read());
    EXPECT_FALSE(reading.reuse());
    EXPECT_TRUE(read());
}

}  // namespace
