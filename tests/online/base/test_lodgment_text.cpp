/*
 * Checks how LodgmentTextLines turns a list of express-table records, read against the global
 * field store, into lodgment text lines. Each record names a field, a three-letter tag, a role and
 * a kind: the kind picks how the value is written, and role 'Y' keeps a line even when the field
 * is empty. Body closes the list with the end record, checks the two fixed opening lines and the
 * closing "^ZZZ", and returns only the lines between them. The fixture allocates the store once
 * per suite and clears every field before each test, and the worksheet tests save worksheets that
 * block records then repeat over.
 */
#include "online/base/LodgmentText.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "store/tree/ExpressTable.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dulo;

namespace {

// A non-empty tag must have at least three characters, and exactly three are copied; an empty or
// null tag gives tagLength 0 and three blanks, which comes out as an untagged line.
TExpressRecord Rec(int field, const char *tag, char role, char kind, int width)
{
    TExpressRecord r;
    r.field = int16_t(field);
    r.tagLength = tag && *tag ? 3 : 0;
    for (int i = 0; i < 3; ++i)
        r.tag[i] = r.tagLength ? tag[i] : ' ';
    r.role = role;
    r.kind = kind;
    r.length = uint16_t(width);
    return r;
}

TExpressRecord End() { return Rec(kExpressEndField, "", 0, 0, 0); }

// The lines between the two opening lines and "^ZZZ".
QStringList Body(std::vector<TExpressRecord> records)
{
    // Every record list is closed by the end record before it is turned into lines.
    records.push_back(End());
    QStringList lines = LodgmentTextLines(std::move(records));
    EXPECT_GE(lines.size(), 3);
    EXPECT_EQ(lines.value(0), QStringLiteral("^AWRSI"));
    EXPECT_EQ(lines.value(1), QStringLiteral("^ABB2008"));
    EXPECT_EQ(lines.value(lines.size() - 1), QStringLiteral("^ZZZ"));
    // Drops the two opening lines and the last one; a result of exactly three lines leaves an
    // empty list.
    return lines.mid(2, lines.size() - 3);
}

void Cents(int field, long double value)
{
    SetFieldType(field, dtCurrencyCnt);
    SetFieldVal(field, value);
}

void Text(int field, const char *text) { SetFieldStr(field, QString::fromUtf8(text)); }

class LodgmentText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateFieldStore(); }
    // The field store is shared by the whole process, so each test starts with every field empty.
    void SetUp() override { ClearAllFields(); }
};

// Traced examples: 1234.99 in a '$' record gives "1234", cut and not rounded; -500 in an 'L'
// record gives "500/L"; 1234.5 in a 'C' record gives "1234.50"; "05/07/2007" in a 'D' record gives
// "05072007", while a blank or impossible date writes nothing. 'Q' writes Y when ticked and 'q'
// writes N, and with role 'Y' an unticked box is still written with the other letter. An 'X'
// record reads its own field and the next one, writing M for field 4 and F for field 5.
TEST_F(LodgmentText, ValueKinds)
{
    struct Case {
        const char *name;
        std::function<void()> set;
        TExpressRecord record;
        QStringList lines;
    };
    // Text is trimmed in front and then cut to the width, so "  abcdef " with width 3 gives "abc".
    // '^', CR and LF each become a blank, so "A^ZZZ\r\nB" stays one line, "A ZZZ  B". A value of
    // 0.0011 is written as 0 while an empty field writes nothing.
    const Case cases[] = {
        {"dollars cut, not rounded", [] { Cents(100, 1234.99L); }, Rec(100, "AAA", ' ', '$', 8), {"^AAA1234"}},
        {"empty 2390 is 0", [] {}, Rec(2390, "IUA", ' ', '$', 8), {"^IUA0"}},
        {"entered zero dollars", [] { SetFieldVal(100, 0.0011L); }, Rec(100, "AAA", ' ', '$', 8), {"^AAA0"}},
        {"empty dollars", [] {}, Rec(100, "AAA", ' ', '$', 8), {}},
        {"loss", [] { SetFieldVal(101, -500.0L); }, Rec(101, "AAL", ' ', 'L', 10), {"^AAL500/L"}},
        {"profit", [] { SetFieldVal(101, 500.0L); }, Rec(101, "AAL", ' ', 'L', 10), {"^AAL500"}},
        {"empty 2389 is 0", [] {}, Rec(2389, "IRT", 'Y', 'L', 10), {"^IRT0"}},
        {"code two decimals", [] { SetFieldVal(102, 1234.5L); }, Rec(102, "AAC", ' ', 'C', 11), {"^AAC1234.50"}},
        {"blank date", [] { Text(103, "  /  /    "); }, Rec(103, "AAD", ' ', 'D', 8), {}},
        {"date", [] { Text(103, "05/07/2007"); }, Rec(103, "AAD", ' ', 'D', 8), {"^AAD05072007"}},
        {"invalid date", [] { Text(103, "31/02/2007"); }, Rec(103, "AAD", ' ', 'D', 8), {}},
        {"field 38 padded", [] { Text(38, "5"); }, Rec(38, "ABO", ' ', 'I', 4), {"^ABO0005"}},
        {"digits only", [] { Text(1, "123 456 782"); }, Rec(1, "AAD", 'Y', 'I', 9), {"^AAD123456782"}},
        {"Q ticked", [] { SetFieldChecked(104); }, Rec(104, "AQQ", ' ', 'Q', 1), {"^AQQY"}},
        {"Q unticked", [] {}, Rec(104, "AQQ", ' ', 'Q', 1), {}},
        {"Q unticked kept", [] {}, Rec(104, "AQQ", 'Y', 'Q', 1), {"^AQQN"}},
        {"q ticked", [] { SetFieldChecked(104); }, Rec(104, "AQQ", ' ', 'q', 1), {"^AQQN"}},
        {"q unticked", [] {}, Rec(104, "AQQ", ' ', 'q', 1), {}},
        {"q unticked kept", [] {}, Rec(104, "AQQ", 'Y', 'q', 1), {"^AQQY"}},
        {"X male", [] { SetFieldChecked(4); }, Rec(4, "ABD", 'Y', 'X', 1), {"^ABDM"}},
        {"X female", [] { SetFieldChecked(5); }, Rec(4, "ABD", 'Y', 'X', 1), {"^ABDF"}},
        {"X none kept", [] {}, Rec(4, "ABD", 'Y', 'X', 1), {"^ABD"}},
        {"Y ticked", [] { SetFieldChecked(104); }, Rec(104, "AYY", ' ', 'Y', 1), {"^AYYX"}},
        {"Y unticked", [] {}, Rec(104, "AYY", ' ', 'Y', 1), {}},
        {"x ticked", [] { SetFieldChecked(104); }, Rec(104, "AXX", ' ', 'x', 1), {"^AXX1"}},
        {"y three", [] { SetFieldVal(105, 3.0L); }, Rec(105, "AYM", ' ', 'y', 1), {"^AYMM"}},
        {"y two", [] { SetFieldVal(105, 2.0L); }, Rec(105, "AYM", ' ', 'y', 1), {}},
        {"U text", [] { Text(106, " x "); }, Rec(106, "AUU", ' ', 'U', 1), {"^AUUX"}},
        {"U empty kept", [] {}, Rec(106, "AUU", 'Y', 'U', 1), {"^AUU"}},
        {"text cut to width", [] { Text(106, "  abcdef "); }, Rec(106, "ATT", ' ', 'T', 3), {"^ATTabc"}},
        {"untagged", [] { Text(106, "plain"); }, Rec(106, "", ' ', 'T', 10), {"plain"}},
        {"no tag break-out", [] { Text(106, "A^ZZZ\r\nB"); }, Rec(106, "ATT", ' ', 'T', 30), {"^ATTA ZZZ  B"}},
        {"spacer", [] { Text(106, "x"); }, Rec(106, "", ' ', ' ', 0), {}},
    };
    // Several cases reuse fields 100 to 106, so each case starts from an empty store.
    for (const Case &c : cases) {
        ClearAllFields();
        c.set();
        EXPECT_EQ(Body({c.record}), c.lines) << c.name;
    }
}

// Four of these currency fields each come out as two lines under tags other than their own, a
// fixed description and then the whole dollars, 12.34 giving 12. Field 564 keeps its own tag and
// gives "^ZZE7".
TEST_F(LodgmentText, DollarPairs)
{
    for (int f : {563, 543, 2066, 496})
        Cents(f, 12.34L);
    Cents(564, 7.0L);
    const QStringList lines = Body({Rec(563, "ZZA", ' ', '$', 8), Rec(543, "ZZB", ' ', '$', 8),
                                    Rec(2066, "ZZC", ' ', '$', 8), Rec(496, "ZZD", ' ', '$', 8),
                                    Rec(564, "ZZE", ' ', '$', 8)});
    EXPECT_EQ(lines, QStringList({"^CZCBalancing Adj on sale of Car", "^CZD12", "^CZEEligible Income not shown elsewhere",
                                  "^CZF12", "^CZCProfit on disposal of asset or pool", "^CZD12",
                                  "^CZFProfit on disposal of asset or pool", "^CZF12", "^ZZE7"}));
}

// While field 21 is empty, the tags ABK and AXQ repeat fields 11 and 13. Once 21 has text they
// take fields 21 and 23, and the empty 23 is still written bare because its role is 'Y'.
TEST_F(LodgmentText, HomeAddressInPostalTagsWithoutPostalAddress)
{
    const std::vector<TExpressRecord> records = {Rec(11, "ABH", 'Y', 'T', 38), Rec(13, "AME", 'Y', 'T', 27),
                                                 Rec(21, "ABK", 'Y', 'T', 38), Rec(23, "AXQ", 'Y', 'T', 27)};
    Text(11, "1 Home St");
    Text(13, "Hometown");
    EXPECT_EQ(Body(records), QStringList({"^ABH1 Home St", "^AMEHometown", "^ABK1 Home St", "^AXQHometown"}));
    Text(21, "PO Box 9");
    EXPECT_EQ(Body(records), QStringList({"^ABH1 Home St", "^AMEHometown", "^ABKPO Box 9", "^AXQ"}));
}

// A 'G' record's width gives the cells per row, so list 410 with width 4 makes two rows, each
// written through the member records that follow. Untagged members write "Label: value" lines:
// "100.5" in a '$' member gives 100, "12" in a 'C' member gives "12.00", and an empty cell leaves
// "Credits: " with nothing after it. In list 404, "1-2 3" in an 'I' member keeps only the digits
// "123", and "Payer^ZZZ" loses its caret. Group 540 writes nothing here because field 201 is
// empty.
TEST_F(LodgmentText, Groups)
{
    // Additional information with labels, a tagged group with a dependant's
    // tag, cents completion and a missing cell.
    SetFieldLst(410, QStringList{"Fund A", "Non-resident trust", "100.5", "12", "Fund B", "Local", "7", ""});
    SetFieldLst(404, QStringList{"1-2 3", "Payer^ZZZ", "12.5", "Kid", "9"});
    const QStringList lines = Body({
        Rec(410, "XXA", ' ', 'G', 4), Rec(1, "", 'M', 'T', 30), Rec(2, "", 'M', 'T', 30), Rec(3, "", 'M', '$', 8),
        Rec(4, "", 'M', 'C', 11),
        Rec(404, "", ' ', 'G', 5), Rec(1, "GFA", 'M', 'I', 11), Rec(2, "AQB", 'M', 'T', 11), Rec(3, "AQE", 'M', 'C', 11),
        Rec(4, "DHU", 'M', 'T', 11), Rec(5, "AEF", 'M', '$', 8), Rec(0, "AEI", 'M', 'C', 11), Rec(6, "AEJ", 'M', 'T', 11),
        Rec(540, "XXA", ' ', 'G', 3), Rec(1, "", 'M', 'T', 40),
    });
    EXPECT_EQ(lines, QStringList({
                         "^XXXA",
                         "^AEBAdditional Information for Trust or Managed Fund distributions",
                         "Trust Name: Fund A",
                         "Situation: Non-resident trust This credit has not been claimed anywhere on the tax return",
                         "Share of Income: 100",
                         "Credits: 12.00",
                         "Trust Name: Fund B",
                         "Situation: Local This credit has been claimed at item 13 label S",
                         "Share of Income: 7",
                         "Credits: ",
                         "^GFA123",
                         "^AQBPayer ZZZ",
                         "^AQE12.50",
                         "^AEF9",
                         "^AEI",
                         "^AEJ",
                     }));

    // Life assurance bonuses only when field 201 starts with "C".
    ClearAllFields();
    SetFieldLst(540, QStringList{"Bonus", "10", "Y"});
    const std::vector<TExpressRecord> bonuses = {Rec(540, "XXA", ' ', 'G', 3), Rec(1, "", 'M', 'T', 40)};
    // With field 201 empty the whole group is left out, header lines included.
    EXPECT_TRUE(Body(bonuses).isEmpty());
    Text(201, "Company");
    EXPECT_EQ(Body(bonuses), QStringList({"^XXXA", "^AEBAdditional Information for Life Assurance Bonuses",
                                          "Bonus Description: Bonus"}));

    // List 973 has one cell more a row than its group says.
    ClearAllFields();
    SetFieldLst(973, QStringList{"a", "b", "skip", "c", "d", "skip"});
    // Each row is "a", "b", "skip": the extra cell is passed over and never written.
    EXPECT_EQ(Body({Rec(973, "", ' ', 'G', 2), Rec(1, "HAA", 'M', 'T', 5), Rec(2, "HAB", 'M', 'T', 5)}),
              QStringList({"^HAAa", "^HABb", "^HAAc", "^HABd"}));
}

// An 'M' record writes its tag line and then one line per list entry, with '^' turned into a
// blank. Record 926 with tag XXA gets the header pair, and the empty 541 with the same tag writes
// nothing.
TEST_F(LodgmentText, MemoLinesWithHeader)
{
    SetFieldLst(1010, QStringList{"first ^XXX line", "second"});
    SetFieldLst(926, QStringList{"note"});
    EXPECT_EQ(Body({Rec(1010, "CEY", ' ', 'M', 1), Rec(926, "XXA", ' ', 'M', 1), Rec(541, "XXA", ' ', 'M', 1)}),
              QStringList({"^CEY", "first  XXX line", "second", "^XXXA", "^AEBAdditional Information Standalone",
                           "note"}));
}

class LodgmentWorksheets : public LodgmentText {
protected:
    // Calls LoadWorksheet(type, 0) before `fill` sets fields; SaveWorksheet then stores them as
    // worksheet `number`.
    static void Worksheet(int type, int number, const std::function<void()> &fill)
    {
        LoadWorksheet(type, 0);
        fill();
        SaveWorksheet(type, number);
    }
};

TEST_F(LodgmentWorksheets, BlockPerWorksheetFirstOfSharedTagWins)
{
    const std::vector<TExpressRecord> records = {
        Rec(760, "XXT", ' ', 'W', 99),   Rec(711, "ACT", 'Y', 'T', 38), Rec(713, "AEC", ' ', 'T', 38),
        Rec(714, "AEC", ' ', 'T', 38),   Rec(731, "ADF", ' ', '$', 12), Rec(729, "AKT", ' ', 'D', 8),
        Rec(0, "", kRoleEnd, ' ', 0),    Rec(106, "ZZT", ' ', 'T', 9),
    };
    EXPECT_EQ(Body(records), QStringList());   // no worksheets: the block is skipped
    Worksheet(9, 1, [] {
        Text(711, "Trust one");
        Text(713, "line 1");
        Text(714, "line 2");
        SetFieldVal(731, 99.0L);
    });
    Worksheet(9, 2, [] {
        Text(714, "only 2");
        Text(729, "01/12/2007");
    });
    Text(106, "after");
    EXPECT_EQ(Body(records), QStringList({"^XXXT", "^ACTTrust one", "^AECline 1", "^ADF99", "^XXXT", "^ACT",
                                          "^AEConly 2", "^AKT01122007", "^ZZTafter"}));
    // The current-worksheet fields keep the last worksheet.
    EXPECT_EQ(GetFieldStr(714), QStringLiteral("only 2"));
}

// Field 1220 has no saved worksheet, so its block writes nothing until 2427 is ticked; the block
// then reads the fields as they stand, and 250.75 becomes "^FUN250".
TEST_F(LodgmentWorksheets, TickedScheduleWithoutWorksheetReadsPlainFields)
{
    const std::vector<TExpressRecord> records = {Rec(1220, "XBK", ' ', 'W', 99), Rec(711, "FUN", ' ', '$', 12),
                                                 Rec(0, "", kRoleEnd, ' ', 0)};
    Cents(711, 250.75L);
    EXPECT_EQ(Body(records), QStringList());
    SetFieldChecked(2427);
    EXPECT_EQ(Body(records), QStringList({"^FUN250"}));
}

// The block opened by the 'a' record is skipped up to its end record unless field 275 is ticked,
// and records after it are written either way. Inside, the empty memo 1010 writes nothing, and the
// row of list 449 writes "L" and 120.40 cut to 120.
TEST_F(LodgmentWorksheets, CarExpensesPartOnlyWhenClaimed)
{
    const std::vector<TExpressRecord> records = {
        Rec(9998, "XXW", ' ', 'a', 0),   Rec(1010, "CEY", ' ', 'M', 1), Rec(449, "", ' ', 'G', 2),
        Rec(1, "CFE", 'M', 'T', 1),      Rec(2, "CJO", 'M', '$', 5),    Rec(9998, "", kRoleEnd, ' ', 0),
        Rec(106, "ZZT", ' ', 'T', 9),
    };
    SetFieldLst(449, QStringList{"L", "120.40"});
    Text(106, "after");
    EXPECT_EQ(Body(records), QStringList({"^ZZTafter"}));
    SetFieldChecked(275);
    EXPECT_EQ(Body(records), QStringList({"^XXXW", "^CFEL", "^CJO120", "^ZZTafter"}));
}

TEST_F(LodgmentText, EmptyReturnWithTheBuiltInTable)
{
    // Only fields 997 and 1 are set before the built-in table is run through WriteOXRFile, which
    // leaves its lines in list field 2348.
    Text(997, "1.0.0");
    Text(1, "123 456 782");
    WriteOXRFile();
    const QStringList *stored = GetFieldLst(2348);
    ASSERT_NE(stored, nullptr);
    const QStringList lines = *stored;
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines.mid(0, 6), QStringList({"^AWRSI", "^ABB2008", "^AAE1.0.0", "^AAD123456782", "^AJYN", "^ABD"}));
    EXPECT_EQ(lines.last(), QStringLiteral("^ZZZ"));
    EXPECT_TRUE(lines.contains(QStringLiteral("^IRT0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("^IUA0")));
    // Only the lines kept when empty: every line is a bare or Y/N/0 tag.
    int kept = 0;
    bool inGroupOrBlock = false;
    // Counts the keep-line records the generator reaches. A block or attachment record starts
    // skipping until the next end record; a group record does not.
    for (const TExpressRecord &r : ExpressRecords()) {
        if (r.kind == kKindGroup || r.kind == kKindBlock || r.kind == kKindAttachment)
            inGroupOrBlock = r.kind != kKindGroup;   // skipped blocks up to their end record
        if (r.role == kRoleEnd)
            inGroupOrBlock = false;
        if (!inGroupOrBlock && r.role == kRoleKeepLine)
            ++kept;
    }
    // There are three lines more than kept records: the two opening lines and "^ZZZ".
    EXPECT_EQ(lines.size(), kept + 3);
    // From the fifth line on, each line is a bare tag or a tag and one character, so it has at
    // most five characters.
    for (const QString &line : lines.mid(4))
        EXPECT_LE(line.size(), 5) << line.toStdString();
}

}  // namespace
