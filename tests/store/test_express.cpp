// The built-in field-to-tag table and the map from field numbers to tags.
#include "store/tree/ExpressTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace dulo {
namespace {

// Builds a record for the walk checks. A non-empty tag has its first three characters copied and
// tagLength set to 3; otherwise the tag is three spaces. length defaults to 1.
TExpressRecord rec(int field, const char *tag, char role, char kind, int length = 1)
{
    TExpressRecord r;
    r.field = int16_t(field);
    if (tag && *tag) {
        r.tagLength = 3;
        std::copy(tag, tag + 3, r.tag);
    } else {
        std::fill(r.tag, r.tag + 3, ' ');
    }
    r.role = role;
    r.kind = kind;
    r.length = uint16_t(length);
    return r;
}

// The resource is 7990 bytes, which is 799 records of ten bytes each. The last is the end record
// and the first is field 997.
TEST(ExpressTable, SizeRecordsAndEndRecord)
{
    const QByteArray bytes = ReadExpressResource();
    ASSERT_EQ(bytes.size(), 7990);
    const auto &records = ExpressRecords();
    ASSERT_EQ(records.size(), 799u);
    EXPECT_EQ(bytes.right(10), QByteArray::fromHex("0f270000000000000000"));
    EXPECT_EQ(records.back().field, kExpressEndField);
    // The first records, as the lodged return starts.
    EXPECT_EQ(records[0].field, 997);
    EXPECT_EQ(records[0].Tag(), "AAE");
    EXPECT_EQ(records[0].role, 'Y');
    EXPECT_EQ(records[0].kind, 'T');
    EXPECT_EQ(records[0].length, 8);
}

TEST(ExpressTable, CountsByTagRoleAndKind)
{
    const auto &records = ExpressRecords();
    // Counts tagged records and each role/kind pair. In the expected map, the single pair of zero
    // bytes is the end record and the 15 'E' records close blocks.
    int tagged = 0;
    std::map<std::pair<char, char>, int> byRoleKind;
    for (const TExpressRecord &r : records) {
        tagged += r.HasTag() ? 1 : 0;
        ++byRoleKind[{r.role, r.kind}];
    }
    EXPECT_EQ(tagged, 733);
    EXPECT_EQ(int(records.size()) - tagged, 66);
    const std::map<std::pair<char, char>, int> expected = {
        {{' ', '$'}, 277}, {{' ', 'T'}, 116}, {{' ', 'I'}, 38}, {{' ', 'G'}, 34},
        {{' ', 'C'}, 28},  {{' ', 'Q'}, 21},  {{' ', 'D'}, 17}, {{' ', 'L'}, 17},
        {{' ', 'W'}, 14},  {{' ', 'q'}, 11},  {{' ', 'M'}, 9},  {{' ', 'X'}, 3},
        {{' ', 'x'}, 3},   {{' ', 'a'}, 1},   {{' ', 'Y'}, 1},  {{' ', 'y'}, 1},
        {{'Y', 'T'}, 23},  {{'Y', 'Q'}, 11},  {{'Y', 'I'}, 10}, {{'Y', '$'}, 9},
        {{'Y', 'D'}, 5},   {{'Y', 'L'}, 3},   {{'Y', 'X'}, 1},
        {{'M', 'T'}, 50},  {{'M', '$'}, 32},  {{'M', 'D'}, 16}, {{'M', 'I'}, 15},
        {{'M', 'C'}, 8},   {{'M', 'Q'}, 4},   {{'M', 'q'}, 4},  {{'M', 'U'}, 1},
        {{'E', ' '}, 15},  {{'\0', '\0'}, 1},
    };
    EXPECT_EQ(byRoleKind, expected);
}

// Walks the records once, tracking whether a block or the attachment part is open. A group header
// must be followed by a member record. A block may not open inside another, and its length is 99,
// or 2 for field 2084. A field-0 end record closes a block. The attachment field opens the
// attachment part, and its end record closes it. Blocks opened inside the attachment part, and
// groups there outside a block, go into inAttachment.
TEST(ExpressTable, GroupsBlocksAndAttachmentPart)
{
    const auto &records = ExpressRecords();
    std::vector<int> groups;
    std::vector<std::pair<int, QString>> blocks;
    std::vector<int> inAttachment;
    bool inBlock = false;
    bool attachmentOpen = false;
    for (size_t i = 0; i < records.size(); ++i) {
        const TExpressRecord &r = records[i];
        if (r.kind == kKindGroup) {
            groups.push_back(r.field);
            // Stops the check before reading past the last record.
            ASSERT_LT(i + 1, records.size());
            EXPECT_EQ(records[i + 1].role, kRoleMember) << "group " << r.field << " has no member";
            if (attachmentOpen && !inBlock)
                inAttachment.push_back(r.field);
        } else if (r.kind == kKindBlock) {
            EXPECT_FALSE(inBlock) << "block " << r.field << " opens inside another block";
            inBlock = true;
            blocks.emplace_back(r.field, r.Tag());
            EXPECT_EQ(r.length, r.field == 2084 ? 2 : 99);
            if (attachmentOpen)
                inAttachment.push_back(r.field);
        } else if (r.role == kRoleEnd && r.field == 0) {
            EXPECT_TRUE(inBlock);
            EXPECT_FALSE(r.HasTag());
            EXPECT_EQ(r.kind, ' ');
            EXPECT_EQ(r.length, 0);
            inBlock = false;
        } else if (r.field == kExpressAttachmentField) {
            if (r.role == kRoleEnd) {
                EXPECT_TRUE(attachmentOpen);
                attachmentOpen = false;
            } else {
                EXPECT_EQ(r.Tag(), "XXW");
                EXPECT_EQ(r.kind, kKindAttachment);
                attachmentOpen = true;
            }
        }
    }
    EXPECT_FALSE(inBlock);
    EXPECT_FALSE(attachmentOpen);
    const std::vector<int> expectedGroups = {404, 2441, 973, 448, 447, 847, 846, 574, 2430,
                                             462, 2109, 410, 840, 841, 842, 2007, 1398, 540,
                                             974, 2125, 600, 449, 450, 548, 452, 719, 720,
                                             721, 1107, 1108, 747, 745, 715, 717};
    EXPECT_EQ(groups, expectedGroups);
    const std::vector<std::pair<int, QString>> expectedBlocks = {
        {760, "XXT"}, {1220, "XBK"}, {764, "XBL"}, {755, "XXB"}, {758, ""},
        {759, "XBJ"}, {771, "XFE"},  {770, "XFB"}, {773, "XFC"}, {777, "XFD"},
        {2084, "XFQ"}, {769, "XFS"}, {2433, "XPL"}, {2435, "XPY"}};
    EXPECT_EQ(blocks, expectedBlocks);
    EXPECT_EQ(inAttachment, (std::vector<int>{758, 449, 450, 548, 452}));
}

// Field 86 appears twice with two different tags, and pairs of plain or keep-line fields share a
// tag; for example, 11 and 12 are both ABH.
TEST(ExpressTable, SharedAndRepeatedTags)
{
    std::vector<QString> tagsOf86;
    std::map<int, QString> plain;
    for (const TExpressRecord &r : ExpressRecords()) {
        if (r.field == 86)
            tagsOf86.push_back(r.Tag());
        if (r.role == kRolePlain || r.role == kRoleKeepLine)
            plain.emplace(r.field, r.Tag());
    }
    EXPECT_EQ(tagsOf86, (std::vector<QString>{"AMC", "DTH"}));
    EXPECT_EQ(plain[12], "ABH");
    EXPECT_EQ(plain[11], "ABH");
    EXPECT_EQ(plain[22], "ABK");
    EXPECT_EQ(plain[21], "ABK");
}

// Parsing stops at the end record, so trailing bytes are ignored. Without an end record it keeps
// only whole records: 20 records plus 4 stray bytes give 20. An empty input gives none.
TEST(ExpressTable, ParseStopsAtEndRecordAndToleratesNone)
{
    QByteArray data = ReadExpressResource();
    // Anything after the end record is not read.
    EXPECT_EQ(ParseExpressTable(data + QByteArray(10, 'x')).size(), 799u);
    // Without an end record: every whole record, a cut one ignored.
    QByteArray cut = data.left(20 * kExpressRecordSize + 4);
    EXPECT_EQ(ParseExpressTable(cut).size(), 20u);
    EXPECT_TRUE(ParseExpressTable(QByteArray()).empty());
}

// A path that does not exist throws EResNotFound. The FAIL after the call catches the case where
// nothing is thrown.
TEST(ExpressTable, MissingResourceFails)
{
    try {
        ReadExpressResource(QStringLiteral(":/FILE/NO_SUCH_TABLE"));
        FAIL() << "no error";
    } catch (const EResNotFound &e) {
        EXPECT_STREQ(e.what(), "Resource EXPRESS not found");
    }
}

// The shipped records load to 334 entries keyed by the field number as text. 86 ends up with DTH,
// its later tag, yet keeps the place of its first entry right after 85. The first entries follow
// record order, starting with 997=AAE.
TEST(FieldTagMap, ShippedTableGivesTheTagsOfPlainFields)
{
    TFieldTagMap map;
    LoadFieldTagMap(ExpressRecords(), map);
    EXPECT_EQ(map.Count(), 334);
    const std::pair<int, const char *> lookups[] = {
        {1, "AAD"}, {997, "AAE"}, {86, "DTH"}, {1010, "CEY"}, {12, "ABH"}, {1011, "CFD"}, {2449, "IRI"}};
    for (auto [field, tag] : lookups)
        EXPECT_EQ(map.TagOf(field), QLatin1String(tag)) << field;
    // Group and block headers, worksheet fields, end-of-block, attachment
    // markers and the end record have no entry.
    for (int field : {404, 449, 760, 758, 710, 0, 9998, 9999, 600, 2433})
        EXPECT_EQ(map.IndexOfName(QString::number(field)), -1) << field;
    // 86 keeps the place where it was first added, right after 85.
    EXPECT_EQ(map.IndexOfName("86"), map.IndexOfName("85") + 1);
    EXPECT_EQ(map.Strings(0), "997=AAE");
    EXPECT_EQ(map.Strings(1), "1=AAD");
    // At most one entry per field.
    std::set<QString> names;
    for (int i = 0; i < map.Count(); ++i)
        names.insert(map.Names(i));
    EXPECT_EQ(int(names.size()), map.Count());
}

// Group headers and their member records are not entered, and the record after the members (8) is.
// Everything from block record 50 through its end record is skipped. A later tagged record
// replaces an entry in place (5 becomes ZZZ), an untagged record deletes one (7), and an untagged
// record with no entry (3) adds nothing.
TEST(FieldTagMap, WalkSkipsGroupsAndBlocksAndHonoursDeletes)
{
    const std::vector<TExpressRecord> records = {
        rec(5, "AAA", ' ', '$'),
        rec(7, "BBB", 'Y', 'T'),
        rec(40, "XXA", ' ', 'G'),       // group header with a tag
        rec(1, "CCC", 'M', 'T'),
        rec(2, "DDD", 'M', '$'),
        rec(8, "EEE", ' ', 'T'),        // first record after the group
        rec(50, "XBK", ' ', 'W'),       // block: everything up to its end
        rec(9, "FFF", ' ', '$'),
        rec(60, "", ' ', 'G'),
        rec(1, "GGG", 'M', 'T'),
        rec(0, "", 'E', ' ', 0),
        rec(5, "ZZZ", ' ', '$'),        // replaced in place
        rec(7, "", ' ', '$'),           // no tag: deleted
        rec(3, "", ' ', '$'),           // no tag, no entry: nothing
        rec(9999, "", '\0', '\0', 0),
    };
    TFieldTagMap map;
    LoadFieldTagMap(records, map);
    EXPECT_EQ(map.Text(), (QStringList{"5=ZZZ", "8=EEE"}));
}

}  // namespace
}  // namespace dulo
