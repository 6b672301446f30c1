/*
 * Tests the detached field store: a copy of every field, taken by SnapshotFieldStore and then read
 * and written through Detached* accessors without touching the live store. RoundTrip mimics a
 * roll-over. It snapshots the store, clears it and lets the callback fill the live store. Then it
 * copies back from the snapshot each field that is a worksheet list or shows non-empty text. The
 * tests check which value wins, how list rows and worksheets merge, that values survive byte for
 * byte, and what the accessors do with wrong types and out-of-range field numbers.
 */
#include "prefill/base/DataCon.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace dulo;

namespace {

class DetachedStore : public test::StoreTest {
protected:
    // Writes worksheets from..to of one kind, each holding prefix plus its number in field 710 and
    // ten times its number in 715. Each LoadWorksheet is paired with a SaveWorksheet, so the
    // values end up in that worksheet.
    void AddWorksheets(int kind, int from, int to, const QString &prefix)
    {
        for (int i = from; i <= to; ++i) {
            LoadWorksheet(kind, i);
            SetFieldStr(710, prefix + QString::number(i));
            SetFieldVal(715, i * 10);
            SaveWorksheet(kind, i);
        }
    }

    // Loads a worksheet only to read field 710, the name AddWorksheets set, then saves it so the
    // load is matched by a save.
    static QString WorksheetName(int kind, int number)
    {
        LoadWorksheet(kind, number);
        const QString name = GetFieldText(710);
        SaveWorksheet(kind, number);
        return name;
    }

    // Snapshot the store, empty it, let `thisYear` fill it, then copy back
    // every field as the roll-over does.
    template <typename F> void RoundTrip(F thisYear)
    {
        auto snapshot = AllocateDetachedStore();
        ASSERT_TRUE(SnapshotFieldStore(*snapshot));
        ClearAllFields();
        thisYear();
        // Field 1 is left out of the copy; numbering runs from 2 up to kFieldCount inclusive.
        for (int n = 2; n <= kFieldCount; ++n)
            if (DetachedGetFieldType(*snapshot, n) == dtWorksheet || !DetachedGetFieldText(*snapshot, n).isEmpty())
                CopyDetachedField(*snapshot, n);
        FreeDetachedStore(snapshot);
    }
};

TEST_F(DetachedStore, EmptyDisplayTextIsNotCopiedBackButWorksheetListsAre)
{
    SetFieldVal(45, 0);            // shows nothing
    SetFieldVal(46, 0.0009L);      // below 0.001: counts as empty
    SetFieldVal(47, 5);
    AddWorksheets(10, 1, 1, QStringLiteral("Tools "));
    RoundTrip([] {
        SetFieldVal(45, 7);
        SetFieldVal(46, 8);
    });
    // Fields 45 and 46 showed no text in the snapshot, so the 7 and 8 set after clearing stay.
    // Field 47 showed 5 and is copied back over the cleared value.
    EXPECT_EQ(GetFieldVal(45), 7);
    EXPECT_EQ(GetFieldVal(46), 8);
    EXPECT_EQ(GetFieldVal(47), 5);
    EXPECT_EQ(HighestWorksheetNumber(10), 1);
    EXPECT_EQ(WorksheetName(10, 1), QStringLiteral("Tools 1"));
}

TEST_F(DetachedStore, ListRowsFollowTheLiveRowsAndWorksheetsAreAppended)
{
    SetFieldLst(449, QStringList{"s1", "1", "s2", "2", "s3", "3"});
    AddWorksheets(4, 1, 2, QStringLiteral("Snap "));
    RoundTrip([this] {
        SetFieldLst(449, QStringList{"l1", "10", "l2", "20"});
        AddWorksheets(4, 1, 3, QStringLiteral("Live "));
    });
    // A list copied back keeps the live rows first and appends the snapshot's rows: 2 live rows,
    // then 3 snapshot rows. Worksheets append the same way: the 3 live ones keep numbers 1 to 3,
    // and the 2 snapshot ones become 4 and 5.
    EXPECT_EQ(*GetFieldLst(449), (QStringList{"l1", "10", "l2", "20", "s1", "1", "s2", "2", "s3", "3"}));
    EXPECT_EQ(HighestWorksheetNumber(4), 5);
    EXPECT_EQ(WorksheetName(4, 3), QStringLiteral("Live 3"));
    EXPECT_EQ(WorksheetName(4, 4), QStringLiteral("Snap 1"));
    EXPECT_EQ(WorksheetName(4, 5), QStringLiteral("Snap 2"));
}

TEST_F(DetachedStore, AmountsAndLongTextsComeBackExactly)
{
    const long double amount = 1234.56789012345678901L;
    const QString text(300, QLatin1Char('q'));
    SetFieldVal(45, amount);
    SetFieldStr(3, text);
    SetFieldChecked(9);
    const QString held = GetFieldStr(3);   // as the live store keeps it
    ASSERT_GE(held.size(), 255);
    RoundTrip([] { SetFieldStr(3, QStringLiteral("short")); });
    long double back = GetFieldVal(45, false);
    // The first 10 bytes of both long doubles must match, which is stricter than equality after
    // rounding.
    EXPECT_EQ(std::memcmp(&back, &amount, 10), 0);
    // The snapshot's long text (at least 255 characters, as the live store held it) replaces
    // "short" whole rather than cut.
    EXPECT_EQ(GetFieldStr(3), held);
    EXPECT_TRUE(FieldChecked(9));
}

TEST_F(DetachedStore, AccessorsReadTheirOwnTypesOnly)
{
    auto s = AllocateDetachedStore();
    DetachedSetFieldVal(*s, 45, 0.004L);
    DetachedSetFieldStr(*s, 3, QStringLiteral("Ninechars"));
    DetachedSetFieldStr(*s, 4, QStringLiteral("Tenchars!!"));
    DetachedSetFieldChecked(*s, 9);
    // Text set on currency field 45, and values set on field 0 and on kFieldCount + 1, must change
    // nothing. The checks below show that 45 keeps 0.004 and field 0 stays dtNone.
    DetachedSetFieldStr(*s, 45, QStringLiteral("ignored"));
    DetachedSetFieldVal(*s, 0, 5);
    DetachedSetFieldVal(*s, kFieldCount + 1, 5);
    EXPECT_EQ(DetachedGetFieldType(*s, 45), dtCurrency);
    EXPECT_EQ(DetachedGetFieldVal(*s, 45, true), 0);
    EXPECT_EQ(DetachedGetFieldVal(*s, 45, false), 0.004L);
    // Nine characters give dtSmallStr and ten give dtString, so the string type follows the length
    // given when the field is set.
    EXPECT_EQ(DetachedGetFieldType(*s, 3), dtSmallStr);
    EXPECT_EQ(DetachedGetFieldType(*s, 4), dtString);
    EXPECT_EQ(DetachedGetFieldStr(*s, 4), QStringLiteral("Tenchars!!"));
    EXPECT_EQ(DetachedGetFieldText(*s, 9), QStringLiteral("X"));
    EXPECT_TRUE(DetachedFieldNotChecked(*s, 10));
    EXPECT_EQ(DetachedGetFieldType(*s, 0), dtNone);
    EXPECT_EQ(DetachedHighestWorksheetNumber(*s, 4), 0);

    // Retyping 45 to dtCurrencyCnt keeps its value, and the default read then returns 0.004
    // unrounded. Retyping field 4 to dtNone makes its text read empty.
    DetachedSetFieldType(*s, 45, dtCurrencyCnt);
    EXPECT_EQ(DetachedGetFieldVal(*s, 45), 0.004L);
    DetachedSetFieldType(*s, 4, dtNone);
    EXPECT_TRUE(DetachedGetFieldStr(*s, 4).isEmpty());

    // Worksheets in the detached current-worksheet cells.
    DetachedLoadWorksheet(*s, 4, 2);
    DetachedSetFieldVal(*s, 715, 12);
    DetachedSaveWorksheet(*s, 4, 2);
    // Saving moves 715 into worksheet 2 and leaves the current cell empty. Reloading brings 12
    // back, with the name "Worksheet No 2" because none was set.
    EXPECT_EQ(DetachedHighestWorksheetNumber(*s, 4), 2);
    EXPECT_EQ(DetachedGetFieldType(*s, 715), dtNone);
    DetachedLoadWorksheet(*s, 4, 2);
    EXPECT_EQ(DetachedGetFieldText(*s, 710), QStringLiteral("Worksheet No 2"));
    EXPECT_EQ(DetachedGetFieldVal(*s, 715), 12);
}

}  // namespace
