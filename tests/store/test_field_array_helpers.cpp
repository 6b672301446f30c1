/*
 * Checks the helpers that read many fields at once and the per-type worksheet lists kept in the
 * field store. The store is allocated once for the suite, and SetUp calls ClearAllFields before
 * each test. Worksheet records are built directly through addRecord, which creates the list field
 * on first use, so the getters are tested without the load and save path. Each test sets fields,
 * calls a helper and compares the result with values worked out by hand.
 */
#include "store/FieldArrayHelpers.h"
#include "store/Worksheets.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dulo;

namespace {

class FieldArrayHelpersTest : public ::testing::Test {
protected:
    // The store is allocated once per suite, and SetUp clears it before each test rather than
    // allocating it again.
    static void SetUpTestSuite() { AllocateFieldStore(); }
    void SetUp() override { ClearAllFields(); }

    // Appends one record to the worksheet list of a type.
    static TFieldCell &addRecord(int type, int worksheet, int field, TDataType cellType)
    {
        // The list lives in the field numbered kWorksheetListBase plus the type, so it is created
        // on first use and later records for the same type append to it.
        if (!WorksheetList(type))
            ResetFieldType(kWorksheetListBase + type, dtWorksheet);
        auto rec = std::make_unique<TWorksheetRecord>();
        rec->worksheet = static_cast<uint16_t>(worksheet);
        rec->field = field;
        rec->cell.type = cellType;
        // The reference is taken before the record moves into the list. It stays valid because
        // only the unique_ptr moves, not the record it owns, so callers can fill the cell after
        // the push.
        TFieldCell &cell = rec->cell;
        WorksheetList(type)->push_back(std::move(rec));
        return cell;
    }
};

TEST_F(FieldArrayHelpersTest, SumsUseTheRoundingRead)
{
    SetFieldVal(10, 0.1L);
    SetFieldVal(11, 0.2L);
    SetFieldVal(12, 0.0011L);   // an entered zero
    SetFieldVal(13, -5.25L);
    SetFieldStr(14, QStringLiteral("text"));
    // Only 0.1, 0.2 and -5.25 count. The text field, field 0, the unset 99999 and the entered
    // zero, which rounds to nothing, add nothing. The expected value uses the same long double
    // additions, so exact equality holds.
    EXPECT_EQ(SumFields({10, 11, 12, 13, 14, 0, 99999}), 0.1L + 0.2L - 5.25L);
    // An empty span sums to exactly zero.
    EXPECT_EQ(SumFields(std::span<const int>()), 0.0L);
}

TEST_F(FieldArrayHelpersTest, EmptinessTests)
{
    SetFieldVal(20, 0.0011L);   // an entered zero is data
    SetFieldStr(21, QStringLiteral("  "));
    const std::vector<int> none;
    // An empty list is all empty yet has no empty field. Field 21, holding only spaces, counts as
    // empty like the never-set 22. An index of -1 counts as an empty field.
    struct Case {
        std::vector<int> fields;
        bool allEmpty, anyEmpty, anyData;
    } cases[] = {
        {{}, true, false, false},
        {{21, 22}, true, true, false},
        {{20}, false, false, true},
        {{20, 21}, false, true, true},
        {{-1, 20}, false, true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AllFieldsEmpty(c.fields), c.allEmpty) << c.fields.size();
        EXPECT_EQ(AnyFieldEmpty(c.fields), c.anyEmpty) << c.fields.size();
        EXPECT_EQ(AnyFieldHasData(c.fields), c.anyData) << c.fields.size();
    }
    // Braced lists reach the same helpers without a named vector.
    EXPECT_TRUE(AllFieldsEmpty({21}));
    EXPECT_TRUE(AnyFieldHasData({21, 20}));
}

TEST_F(FieldArrayHelpersTest, WorksheetValuesByType)
{
    const int type = 3;
    addRecord(type, 1, 720, dtCurrency).setExtended(0.1L);
    addRecord(type, 2, 720, dtCurrency).setExtended(99.0L);
    addRecord(type, 1, 721, dtSmallStr).setSmallText(QStringLiteral("short"));
    TFieldCell &longText = addRecord(type, 1, 722, dtString);
    longText.heapText = std::make_unique<QString>(QStringLiteral("a longer text"));
    addRecord(type, 1, 723, dtCheckBox).value[0] = 1;
    addRecord(type, 1, 724, dtNumeric).setExtended(7.0L);
    addRecord(type, 1, 725, dtString);   // no text held
    // The last matching record wins, but a cell it cannot read leaves the
    // earlier value.
    addRecord(type, 1, 726, dtCurrencyCnt).setExtended(3.0L);
    addRecord(type, 1, 726, dtCurrencyCnt).setExtended(4.0L);
    addRecord(type, 1, 726, dtNumeric).setExtended(5.0L);

    // Starting from a string shows that each call replaces the variant instead of keeping the old
    // value.
    TWorksheetValue v = QStringLiteral("stale");
    GetWorksheetValue(type, 0, 720, v);
    ASSERT_TRUE(std::holds_alternative<long double>(v));
    EXPECT_EQ(std::get<long double>(v), 0.1L);   // full precision, index 0 = worksheet 1
    GetWorksheetValue(type, 1, 720, v);
    EXPECT_EQ(std::get<long double>(v), 99.0L);
    GetWorksheetValue(type, 0, 721, v);
    EXPECT_EQ(std::get<QString>(v), QStringLiteral("short"));
    GetWorksheetValue(type, 0, 722, v);
    EXPECT_EQ(std::get<QString>(v), QStringLiteral("a longer text"));
    GetWorksheetValue(type, 0, 723, v);
    EXPECT_TRUE(std::get<bool>(v));
    GetWorksheetValue(type, 0, 726, v);
    EXPECT_EQ(std::get<long double>(v), 4.0L);
    // Field 724 holds a numeric cell and 725 a string cell with no text. Index 2 asks for
    // worksheet 3, which has no record, and 799 has none at all. Each of these leaves v holding
    // monostate, although it held a value before.
    for (auto [index, field] : {std::pair{0, 724}, {0, 725}, {2, 720}, {0, 799}}) {
        GetWorksheetValue(type, index, field, v);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(v)) << field;
    }
    GetWorksheetValue(type + 1, 0, 720, v);   // no list at all
    EXPECT_TRUE(std::holds_alternative<std::monostate>(v));
}

TEST_F(FieldArrayHelpersTest, HighestWorksheetNumber)
{
    // Both with no list field and with an empty list, the highest number is 0.
    EXPECT_EQ(HighestWorksheetNumber(5), 0);
    ResetFieldType(kWorksheetListBase + 5, dtWorksheet);
    EXPECT_EQ(HighestWorksheetNumber(5), 0);
    EXPECT_FALSE(HasNumberedWorksheets(5));
    // Records are added out of order, so the result is the largest number, not the last one added.
    for (int number : {1, 3, 2})
        addRecord(5, number, 710, dtSmallStr);
    EXPECT_EQ(HighestWorksheetNumber(5), 3);
    EXPECT_TRUE(HasNumberedWorksheets(5));
    addRecord(5, 40000, 710, dtSmallStr);   // unsigned 16-bit numbers
    EXPECT_EQ(HighestWorksheetNumber(5), 40000);
}

TEST_F(FieldArrayHelpersTest, ResetFieldTypeFreesAndRetypes)
{
    // The text is long enough to be held on the heap, so retyping must release it.
    SetFieldStr(30, QStringLiteral("a text long enough for the heap"));
    ResetFieldType(30, dtList);
    ASSERT_EQ(GetFieldType(30), dtList);
    // The retyped field holds a new, empty list rather than null.
    ASSERT_NE(GetFieldLst(30), nullptr);
    EXPECT_TRUE(GetFieldLst(30)->isEmpty());
    EXPECT_TRUE(GetFieldStr(30).isEmpty());

    addRecord(7, 1, 710, dtSmallStr);
    // Resetting a worksheet list field keeps the list but empties it.
    ResetFieldType(kWorksheetListBase + 7, dtWorksheet);
    ASSERT_NE(WorksheetList(7), nullptr);
    EXPECT_TRUE(WorksheetList(7)->empty());

    SetFieldVal(31, 12.5L);
    // A value field retyped to a check box reads as unchecked, whatever number it held.
    ResetFieldType(31, dtCheckBox);
    EXPECT_EQ(GetFieldType(31), dtCheckBox);
    EXPECT_FALSE(FieldChecked(31));
    ResetFieldType(0, dtList);   // ignored
}

TEST_F(FieldArrayHelpersTest, ListFieldFlags)
{
    // Each list field is paired with the flag field that marks it when checked. Flags stay set
    // across iterations, so each first check also shows that an earlier flag does not mark a later
    // list.
    const std::pair<int, int> flags[] = {{403, 2325}, {404, 2322}, {405, 2323}, {408, 2324}, {447, 2326}};
    for (auto [list, flag] : flags) {
        EXPECT_FALSE(ListFieldFlagChecked(list)) << list;
        SetFieldChecked(flag);
        EXPECT_TRUE(ListFieldFlagChecked(list)) << list;
    }
    // Field 401 is not in the table, so checking it marks nothing. A flag field number passed as a
    // list also gives false.
    SetFieldChecked(401);
    EXPECT_FALSE(ListFieldFlagChecked(401));
    EXPECT_FALSE(ListFieldFlagChecked(2325));
}

}  // namespace
