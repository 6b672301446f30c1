#include "store/IndustryCodes.h"
#include "validation/OXREdit.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace dulo;

namespace {
QByteArray BuiltInListText()
{
    QFile file(QStringLiteral(":/OXR/ANZSIC"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
}  // namespace

TEST(IndustryCodes, BuiltInListHoldsTheYearsCodesInAscendingPairs)
{
    const QByteArray text = BuiltInListText();
    ASSERT_FALSE(text.isEmpty());
    ASSERT_TRUE(text.endsWith("\r\n"));
    QList<QByteArray> lines = text.chopped(1).split('\n');
    for (QByteArray &line : lines) {
        ASSERT_TRUE(line.endsWith('\r'));   // every line ends CR LF
        line.chop(1);
    }
    ASSERT_EQ(lines.size(), 2 * 581);
    EXPECT_EQ(lines.first(), "01110");
    EXPECT_EQ(lines[1], "Nursery Production (Under Cover)");
    EXPECT_EQ(lines[lines.size() - 2], "99070");
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        ASSERT_EQ(lines[i].size(), 5) << i;
        for (char c : lines[i])
            ASSERT_TRUE(c >= '0' && c <= '9') << lines[i].constData();
        ASSERT_FALSE(lines[i + 1].isEmpty()) << lines[i].constData();
        if (i > 0) {
            ASSERT_LT(lines[i - 2], lines[i]) << "not ascending at " << lines[i].constData();
        }
    }
    // The special codes keep their typographic dash and apostrophe as
    // single Windows-1252 bytes.
    const qsizetype special = lines.indexOf("98000");
    ASSERT_EQ(special, 2 * 573);
    EXPECT_EQ(lines[special + 1],
              "Non-taxable or NIL company returns \x96 no income, expense or balance sheet data present");
    EXPECT_EQ(lines.last(), "Control of non-resident\x92s money \x96 section 255 ITAA 1936");
}

TEST(IndustryCodes, BuiltInListIsLoadedOnceSortedAndLooksUpByCode)
{
    LoadAnzsicCodes();
    LoadAnzsicCodes();
    EXPECT_EQ(IndustryCodeListReads(), 1);

    const QList<TIndustryCode> &list = IndustryCodeList();
    ASSERT_EQ(list.size(), 581);
    for (qsizetype i = 1; i < list.size(); ++i)
        ASSERT_LE(QString::compare(list[i - 1].description, list[i].description, Qt::CaseInsensitive), 0) << i;

    const struct {
        int code;
        const char *description;
    } cases[] = {
        {1110, "Nursery Production (Under Cover)"},   // "01110": a leading zero does not count
        {10111, "Petroleum Exploration (Own Account)"},
        {30110, "House Construction"},
        {40000, "Fuel Retailing"},
        {70000, "Computer System Design and Related Services"},
        {80100, "Preschool Education"},
        {96030, "Undifferentiated Service-Producing Activities of Private Households for Own Use"},
        {99010, "Interest on bearer debentures"},
        // The typographic dash and apostrophe of the list read as plain ones.
        {99070, "Control of non-resident's money - section 255 ITAA 1936"},
        {98000, "Non-taxable or NIL company returns - no income, expense or balance sheet data present"},
        {12345, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IndustryCodeDescription(c.code), QString::fromUtf8(c.description)) << c.code;

    // The lodgment-format checks look codes up in the same full list.
    QString description;
    EXPECT_TRUE(OXREdit().FindAnzsicDescription(96030, description));
    EXPECT_FALSE(OXREdit().FindAnzsicDescription(1111, description));
}

TEST(IndustryCodes, PairsWithoutANumericCodeLineAreSkipped)
{
    // code/description pairs: an empty code line, a code that is not a
    // number, and a last code without its description line.
    const QByteArray text = "01110\r\nnursery\r\n"
                            "\r\nnothing\r\n"
                            "X1\r\nnot a code\r\n"
                            "99070\r\nmoney \x96 non\x92s\r\n"
                            "00020\r\n";
    const QList<TIndustryCode> codes = ParseIndustryCodes(text);
    ASSERT_EQ(codes.size(), 2);
    EXPECT_EQ(codes[0].code, 99070);   // "money" sorts before "nursery"
    EXPECT_EQ(codes[0].description, QStringLiteral("money - non's"));
    EXPECT_EQ(codes[1].code, 1110);
}
