/*
 * Exercises the numbered field store through its free functions. Setters choose a field's type
 * from the value given, and getters read it back either rounded or raw. The shared DataChanged
 * flag is reset by hand before each check of whether a setter counted as a change. FakeBox objects
 * placed in FormViewBoxes() let the tests see which boxes a setter refreshes. Scripted dialogs
 * answer the clear confirmation.
 */
#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {

class FieldStore : public test::StoreTest {};

// Records what the setters push into a form-view box.
class FakeBox : public IFormViewBox {
public:
    explicit FakeBox(int tag) : tag_(tag) {}
    int fieldTag() const override { return tag_; }
    void setNumValue(long double v) override { text = QString::number(double(v)); ++numSets; }
    void setValueText(const QString &t) override { text = t; }
    void clearText() override { text.clear(); ++clears; }
    // Starts as "unset" so a box that no setter touched can be told apart from one that was
    // cleared.
    QString text = QStringLiteral("unset");
    // Counts setNumValue calls, which shows whether a setter refreshed a numeric box.
    int numSets = 0;
    int clears = 0;

private:
    int tag_;
};

TEST_F(FieldStore, NumbersTakeCurrencyTypeAndFlagOnlyRealChanges)
{
    SetFieldVal(42, 100.5L);
    EXPECT_EQ(GetFieldType(42), dtCurrency);
    EXPECT_TRUE(DataChanged);
    DataChanged = false;
    SetFieldVal(42, 100.5L);
    EXPECT_FALSE(DataChanged);
    SetFieldVal(42, 100.25L);
    EXPECT_TRUE(DataChanged);

    // A number set on a field that holds text is ignored: the type and text stay, no change is
    // flagged, and GetFieldVal reads 0.
    SetFieldStr(43, QStringLiteral("abc"));
    DataChanged = false;
    SetFieldVal(43, 5);
    EXPECT_EQ(GetFieldType(43), dtSmallStr);
    EXPECT_EQ(GetFieldStr(43), QStringLiteral("abc"));
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(GetFieldVal(43), 0);
}

TEST_F(FieldStore, RoundingReadAndNoValueMarkers)
{
    struct Case {
        long double stored;
        long double rounded;
        bool empty;
        bool noValue;
        bool zeroCounts;
    };
    // Values below 0.005 read as 0 when rounded and count as "no value", but 0.0009 counts as
    // empty instead. Negatives are kept as stored. Zero is empty and counts as no value only when
    // FieldIsNoValue's second argument is true.
    const Case cases[] = {
        {0.0011L, 0, false, true, false},
        {0.0049L, 0, false, true, false},
        {0.005L, 0.005L, false, false, false},
        {-0.003L, -0.003L, false, false, false},
        {0.0009L, 0, true, false, false},
        {0, 0, true, false, true},
        {12.5L, 12.5L, false, false, false},
    };
    for (const Case &c : cases) {
        SetFieldVal(50, c.stored);
        EXPECT_EQ(GetFieldVal(50, true), c.rounded) << double(c.stored);
        EXPECT_EQ(GetFieldVal(50, false), c.stored);
        EXPECT_EQ(FieldIsEmpty(50), c.empty) << double(c.stored);
        EXPECT_EQ(FieldIsNoValue(50, false), c.noValue) << double(c.stored);
        EXPECT_EQ(FieldIsNoValue(50, true), c.zeroCounts) << double(c.stored);
    }
}

TEST_F(FieldStore, DisplayTexts)
{
    SetFieldVal(60, 0.0011L);
    EXPECT_EQ(GetFieldText(60), QStringLiteral("0"));
    SetFieldType(61, dtCurrencyCnt);
    SetFieldVal(61, 12.5L);
    EXPECT_EQ(GetFieldText(61), QStringLiteral("12.50"));
    // Numeric fields round halves to even (2.5 shows "2", 3.5 shows "4"), unlike amounts further
    // down.
    SetFieldType(62, dtNumeric);
    SetFieldVal(62, 2.5L);
    EXPECT_EQ(GetFieldText(62), QStringLiteral("2"));
    SetFieldVal(62, 3.5L);
    EXPECT_EQ(GetFieldText(62), QStringLiteral("4"));
    // 0.0009 shows as empty text, while 0.0011 in field 60 shows "0".
    SetFieldVal(63, 0.0009L);
    EXPECT_EQ(GetFieldText(63), QString());
    SetFieldVal(64, 2.5L);
    EXPECT_EQ(GetFieldText(64), QStringLiteral("3"));   // amounts: halves away from zero
    SetFieldVal(64, -1234.5L);
    EXPECT_EQ(GetFieldText(64), QStringLiteral("-1235"));
    SetFieldChecked(30);
    EXPECT_EQ(GetFieldText(30), QStringLiteral("X"));
    // The display text ends every entry with CRLF, while GetFieldLstText only puts CRLF between
    // entries.
    SetFieldLst(401, QStringList{QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(GetFieldText(401), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(GetFieldLstText(401), QStringLiteral("a\r\nb"));
}

TEST_F(FieldStore, TextsInlineUpToNineCharacters)
{
    // Up to nine characters stay dtSmallStr, ten become dtString, and a shorter text later goes
    // back to dtSmallStr.
    SetFieldStr(3, QStringLiteral("123456789"));
    EXPECT_EQ(GetFieldType(3), dtSmallStr);
    SetFieldStr(3, QStringLiteral("1234567890"));
    EXPECT_EQ(GetFieldType(3), dtString);
    EXPECT_EQ(GetFieldStr(3), QStringLiteral("1234567890"));
    SetFieldStr(3, QStringLiteral("abc"));
    EXPECT_EQ(GetFieldType(3), dtSmallStr);
    EXPECT_EQ(GetFieldStr(3), QStringLiteral("abc"));

    // Text is cut to 255 characters when stored.
    const QString longText(300, QLatin1Char('x'));
    SetFieldStr(4, longText);
    EXPECT_EQ(GetFieldStr(4).size(), 255);
    // Compared as it is kept: storing the over-long text again is no change;
    // a difference within the kept characters is one.
    DataChanged = false;
    SetFieldStr(4, longText);
    EXPECT_FALSE(DataChanged);
    SetFieldStr(4, QString(254, QLatin1Char('x')));
    EXPECT_TRUE(DataChanged);

    // An empty string still sets dtSmallStr, and whitespace-only text also counts as empty.
    SetFieldStr(5, QString());
    EXPECT_EQ(GetFieldType(5), dtSmallStr);
    EXPECT_TRUE(FieldIsEmpty(5));
    SetFieldStr(5, QStringLiteral(" \t "));
    EXPECT_TRUE(FieldIsEmpty(5));
}

TEST_F(FieldStore, PairedCheckBoxes)
{
    // Fields 9 and 10 are a pair: checking one unchecks the other, and that counts as a change.
    SetFieldChecked(9);
    DataChanged = false;
    SetFieldChecked(10);
    EXPECT_TRUE(FieldChecked(10));
    EXPECT_FALSE(FieldChecked(9));
    EXPECT_TRUE(DataChanged);

    SetFieldChecked(133);
    EXPECT_TRUE(FieldChecked(133));
    EXPECT_FALSE(FieldChecked(132));
    SetFieldChecked(132);
    EXPECT_FALSE(FieldChecked(133));

    SetFieldChecked(18);
    SetFieldChecked(19);
    EXPECT_TRUE(FieldChecked(18));   // 17/18 and 19/20 are separate pairs

    DataChanged = false;
    // Checking a box that is already checked is no change.
    SetFieldChecked(30);
    EXPECT_TRUE(FieldChecked(30));
    EXPECT_FALSE(DataChanged);

    // An unset field counts as not checked, but one holding a number is neither checked nor not
    // checked.
    EXPECT_TRUE(FieldNotChecked(31));
    SetFieldVal(32, 1);
    EXPECT_FALSE(FieldNotChecked(32));
    EXPECT_FALSE(FieldChecked(32));
    SetFieldUnchecked(30);
    EXPECT_TRUE(DataChanged);
}

TEST_F(FieldStore, FormViewBoxesRefresh)
{
    // Both boxes tagged 10 are refreshed. Box 42 gets setNumValue only when SetFieldVal's third
    // argument is true. Checking 9 empties both boxes for its pair 10.
    FakeBox a(10), b(10), c(42);
    FormViewBoxes()[0] = &a;
    FormViewBoxes()[1] = &b;
    FormViewBoxes()[2] = &c;
    SetFieldChecked(10);
    EXPECT_EQ(a.text, QStringLiteral("X"));
    EXPECT_EQ(b.text, QStringLiteral("X"));
    SetFieldVal(42, 7, true);
    EXPECT_EQ(c.numSets, 1);
    SetFieldVal(42, 8, false);
    EXPECT_EQ(c.numSets, 1);
    SetFieldChecked(9);
    EXPECT_TRUE(a.text.isEmpty());
    EXPECT_TRUE(b.text.isEmpty());
}

TEST_F(FieldStore, ClearingKeepsOrDropsTypes)
{
    // ClearField keeps number and check-box types. Lists and long strings drop to dtNone, while
    // short strings stay dtSmallStr.
    SetFieldVal(42, 5);
    ClearField(42);
    EXPECT_EQ(GetFieldType(42), dtCurrency);
    EXPECT_EQ(GetFieldVal(42), 0);
    SetFieldLst(401, QStringList{QStringLiteral("x")});
    ClearField(401);
    EXPECT_EQ(GetFieldType(401), dtNone);
    SetFieldStr(3, QStringLiteral("a long text here"));
    ClearField(3);
    EXPECT_EQ(GetFieldType(3), dtNone);
    SetFieldStr(3, QStringLiteral("short"));
    ClearField(3);
    EXPECT_EQ(GetFieldType(3), dtSmallStr);
    SetFieldChecked(30);
    ClearField(30);
    EXPECT_EQ(GetFieldType(30), dtCheckBox);
    EXPECT_FALSE(FieldChecked(30));
}

TEST_F(FieldStore, InvalidNumbersAreIgnored)
{
    // For these numbers every setter does nothing, the getters report empty defaults, and
    // DataChanged stays false.
    for (int n : {0, 2475, -1}) {
        SetFieldVal(n, 5);
        SetFieldStr(n, QStringLiteral("x"));
        SetFieldChecked(n);
        EXPECT_TRUE(FieldIsEmpty(n));
        EXPECT_EQ(GetFieldType(n), dtNone);
        EXPECT_EQ(GetFieldVal(n), 0);
        EXPECT_FALSE(FieldNotChecked(n));
    }
    EXPECT_FALSE(DataChanged);
}

TEST_F(FieldStore, SetTypeKeepsNumberAcrossCurrencyKinds)
{
    // Changing between currency kinds keeps the number, but setting dtString on field 3 leaves its
    // text empty.
    SetFieldVal(42, 12.34L);
    SetFieldType(42, dtCurrencyCnt);
    EXPECT_EQ(GetFieldVal(42), 12.34L);
    SetFieldStr(3, QStringLiteral("long enough text"));
    SetFieldType(3, dtString);
    EXPECT_EQ(GetFieldStr(3), QString());
}

TEST_F(FieldStore, ConfirmClearAsksOnlyWhenThereIsData)
{
    test::ScriptedDialogs dialogs;
    // With nothing stored in the listed fields it returns true without a dialog. With data it asks
    // Yes/No, defaulting to No. No keeps the data, Yes clears it.
    EXPECT_TRUE(ConfirmClearFields({42, 43}, true));
    EXPECT_TRUE(dialogs.shown().empty());

    SetFieldVal(42, 5);
    dialogs.answer(mrNo);
    EXPECT_FALSE(ConfirmClearFields({42, 43}, true));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Warning"));
    EXPECT_EQ(dialogs.shown()[0].style, BoxStyle::YesNo);
    EXPECT_EQ(dialogs.shown()[0].defaultResult, mrNo);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Data exists for this item\r\rAre you sure you want to delete it?"
                                                      "\r\rIf you select 'Yes' all data for this item will be lost"));
    EXPECT_EQ(GetFieldVal(42), 5);
    dialogs.answer(mrYes);
    EXPECT_TRUE(ConfirmClearFields({42, 43}, true));
    EXPECT_TRUE(FieldIsEmpty(42));
    SetFieldVal(42, 5);
    // The array form takes the fields and their count.
    const int fields[] = {42};
    EXPECT_TRUE(ConfirmClearFieldList(fields, 1, false));
    EXPECT_TRUE(FieldIsEmpty(42));
}

TEST_F(FieldStore, NewReturnDefaults)
{
    SetNewReturnDefaults();
    // These boxes start checked and their partners start unchecked.
    for (int f : {9, 17, 19, 30, 33, 142, 178, 181, 184, 193})
        EXPECT_TRUE(FieldChecked(f)) << f;
    for (int f : {10, 18, 20, 34, 143})
        EXPECT_FALSE(FieldChecked(f)) << f;
    EXPECT_EQ(GetFieldStr(997), QStringLiteral("73682530"));
    EXPECT_EQ(GetFieldInt(514), -1);
    EXPECT_EQ(GetFieldType(2156), dtCurrency);
    EXPECT_EQ(GetFieldType(2215), dtCheckBox);
}

TEST_F(FieldStore, ListsBelongToTheStore)
{
    // The store keeps the very pointer passed in. Passing the same list again after filling it
    // keeps its two entries.
    auto *list = new QStringList{QStringLiteral("a")};
    SetFieldLst(401, list);
    EXPECT_EQ(GetFieldLst(401), list);
    list->append(QStringLiteral("b"));
    SetFieldLst(401, list);   // filled in place and passed again
    EXPECT_EQ(GetFieldLst(401)->size(), 2);
    SetFieldVal(42, 1);
    // A list given to a numeric field is dropped, and GetFieldLstText then returns the fallback it
    // was given.
    SetFieldLst(42, new QStringList{QStringLiteral("dropped")});
    EXPECT_EQ(GetFieldLst(42), nullptr);
    EXPECT_EQ(GetFieldLstText(42, QStringLiteral("kept")), QStringLiteral("kept"));
}

TEST_F(FieldStore, NumericTests)
{
    SetFieldVal(42, -3);
    EXPECT_TRUE(FieldNegative(42));
    EXPECT_TRUE(FieldNegativeOrUnset(42));
    // 0.0011 is not positive yet counts as positive-or-no-value, and 0.006 is positive.
    SetFieldVal(42, 0.0011L);
    EXPECT_FALSE(FieldPositive(42));
    EXPECT_TRUE(FieldHasPositiveOrNoValue(42));
    SetFieldVal(42, 0.006L);
    EXPECT_TRUE(FieldPositive(42));
    EXPECT_EQ(GetFieldInt(42), 0);
    // GetFieldInt gives 2 for 2.5, not the "3" that amount display shows.
    SetFieldVal(42, 2.5L);
    EXPECT_EQ(GetFieldInt(42), 2);
}

}  // namespace
