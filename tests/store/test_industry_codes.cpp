#include "store/IndustryCodes.h"

#include <gtest/gtest.h>

using namespace dulo;

TEST(IndustryCodes, BuiltInListIsLoadedOnceSortedAndLooksUpByCode)
{
    LoadAnzsicCodes();
    LoadAnzsicCodes();
    EXPECT_EQ(IndustryCodeListReads(), 1);

    const QList<TIndustryCode> &list = IndustryCodeList();
    // The 506 classes of the classification and the eight special codes.
    ASSERT_EQ(list.size(), 514);
    for (qsizetype i = 1; i < list.size(); ++i)
        ASSERT_LE(QString::compare(list[i - 1].description, list[i].description, Qt::CaseInsensitive), 0) << i;

    // A leading zero does not count: "01110" is code 1110.
    EXPECT_EQ(IndustryCodeDescription(1110), QStringLiteral("Nursery Production (Under Cover)"));
    // The typographic dash and apostrophe of the list read as plain ones.
    EXPECT_EQ(IndustryCodeDescription(99070), QStringLiteral("Control of non-resident's money - section 255 ITAA 1936"));
    EXPECT_EQ(IndustryCodeDescription(98000),
              QStringLiteral("Non-taxable or NIL company returns - no income, expense or balance sheet data present"));
    EXPECT_TRUE(IndustryCodeDescription(12345).isEmpty());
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
