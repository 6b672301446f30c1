#include "store/DuloFields.h"
#include "store/PersonDetails.h"
#include "store/ProgramState.h"
#include "store/ScreenConfig.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {

class PersonDetailsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateFieldStore(); }
    void SetUp() override
    {
        ClearAllFields();
        CurrentReturnFileName.clear();
    }
    void TearDown() override { CurrentReturnFileName.clear(); }
    static void text(int n, const char *value) { SetFieldStr(n, QString::fromUtf8(value)); }
};

TEST_F(PersonDetailsTest, MatureAgeWorker)
{
    SetFieldChecked(2);
    text(27, "01/01/1950");
    struct Case {
        long double tested;
        bool applies;
    } cases[] = {{63000.0L, false}, {62999.99L, true}, {1.0L, true}, {0.99L, false}, {0.0011L, false}};
    for (const Case &c : cases) {
        SetFieldVal(2051, c.tested);
        EXPECT_EQ(MatureAgeWorkerApplies(), c.applies) << static_cast<double>(c.tested);
    }
    SetFieldVal(2051, 1000.0L);
    text(27, "01/07/1953");   // 54 at the end of the income year
    EXPECT_FALSE(MatureAgeWorkerApplies());
    text(27, "30/06/1953");
    EXPECT_TRUE(MatureAgeWorkerApplies());
    SetFieldUnchecked(2);
    EXPECT_FALSE(MatureAgeWorkerApplies());
}

TEST_F(PersonDetailsTest, PartnershipWorkIncome)
{
    QStringList list;
    for (int i = 0; i < 15; ++i)
        list << QString();
    list[0] = QStringLiteral("Smith & Co");
    EXPECT_TRUE(PartnershipWorkIncomeComplete(&list, 15));   // not a resident over 54
    SetFieldChecked(2);
    text(27, "01/01/1940");
    EXPECT_FALSE(PartnershipWorkIncomeComplete(&list, 15));
    list[14] = QStringLiteral("Y");
    EXPECT_TRUE(PartnershipWorkIncomeComplete(&list, 15));
    EXPECT_TRUE(PartnershipWorkIncomeComplete(nullptr, 15));
}

TEST_F(PersonDetailsTest, FullName)
{
    text(7, "Smith");
    EXPECT_EQ(TaxpayerFullName(), QStringLiteral("Smith"));
    text(576, " John ");
    text(577, "Paul George");
    EXPECT_EQ(TaxpayerFullName(), QStringLiteral("John P Smith"));
    text(6, "DR");
    EXPECT_EQ(TaxpayerFullName(), QStringLiteral("Doctor John P Smith"));
    text(6, "dr");   // abbreviations are matched exactly
    EXPECT_EQ(TaxpayerFullName(), QStringLiteral("John P Smith"));
}

TEST_F(PersonDetailsTest, TextsOfTheReturn)
{
    EXPECT_EQ(ReturnTitleText(false), QStringLiteral("Dulo 2008"));
    CurrentReturnFileName = QStringLiteral("/home/u/Smith.dulo");
    text(1478, " 01/11/2008 ");
    text(1490, "10:15");
    text(1479, "ABC123");
    EXPECT_EQ(ReturnTitleText(true),
              QStringLiteral("Dulo 2008 - /home/u/Smith.dulo (Lodged on 01/11/2008 at 10:15.  Ref:ABC123)"));

    EXPECT_EQ(NumberRangeText(1, 4, QStringLiteral("or")), QStringLiteral("1, 2, 3 or 4"));
    EXPECT_EQ(NumberRangeText(1, 2, QStringLiteral("and")), QStringLiteral("1 and 2"));
    EXPECT_EQ(NumberRangeText(3, 3, QStringLiteral("or")), QStringLiteral("3"));

    EXPECT_EQ(EncodeSpecialChars(QStringLiteral("O'Brien-Smith")), QStringLiteral("O[39]Brien-Smith"));
    EXPECT_EQ(EncodeSpecialChars(QStringLiteral("J. (Jo) Li/Ng 2")), QStringLiteral("J.[32](Jo)[32]Li/Ng[32]2"));
    EXPECT_EQ(EncodeSpecialChars(QString::fromUtf8("Zo\xc3\xab \xe2\x82\xac")), QStringLiteral("Zo[235][32][128]"));

    text(1, "123456782");
    text(2075, "");
    FormatTfnsForPrint();
    EXPECT_EQ(GetFieldText(2103), QStringLiteral("123 456 782"));
    EXPECT_TRUE(GetFieldText(2104).isEmpty());
}

TEST_F(PersonDetailsTest, SpouseAtTheEndOfTheYear)
{
    text(262, "Jane Smith");
    EXPECT_TRUE(HasSpouseAtEndOfYear());
    text(269, "30/06/2008");
    EXPECT_TRUE(HasSpouseAtEndOfYear());
    text(269, "29/06/2008");
    EXPECT_FALSE(HasSpouseAtEndOfYear());

    text(2075, "123456782");
    text(269, "");
    ClearSpouseIdentityFields();   // a spouse at the end of the year keeps them
    EXPECT_EQ(GetFieldText(2075), QStringLiteral("123456782"));

    text(269, "01/01/2008");
    SetFieldChecked(266);
    DeleteSpouseDetails();
    EXPECT_TRUE(FieldIsEmpty(262));
    EXPECT_TRUE(FieldIsEmpty(269));
    EXPECT_TRUE(FieldIsEmpty(266));
    EXPECT_TRUE(FieldIsEmpty(2075));
    EXPECT_EQ(GetFieldVal(819), 6.0L);
}

TEST_F(PersonDetailsTest, LodgerDetails)
{
    text(7, "Smith");
    EXPECT_EQ(LodgmentFamilyName(), QStringLiteral("Smith"));
    text(1471, "Smythe");
    EXPECT_EQ(LodgmentFamilyName(), QStringLiteral("Smythe"));
    EXPECT_FALSE(LodgerDetailsEntered());
    text(1483, "0400 000 000");
    text(1489, "kept");
    EXPECT_TRUE(LodgerDetailsEntered());

    SaveLodgmentFields();
    ClearField(1483);
    ClearField(1489);
    RestoreLodgmentFields();
    EXPECT_EQ(GetFieldText(1483), QStringLiteral("0400 000 000"));
    EXPECT_EQ(GetFieldText(1489), QStringLiteral("kept"));
    ClearSavedLodgmentFields();
    RestoreLodgmentFields();
    EXPECT_TRUE(GetFieldText(1483).isEmpty());

    text(1482, "session text");
    ClearField1482();
    EXPECT_TRUE(FieldIsEmpty(1482));
}

TEST_F(PersonDetailsTest, BranchPositions)
{
    GoToForeignEntities();
    EXPECT_EQ(InterviewPosition.pageIndex(), 2201);
    GoToOtherItemsSummary();
    EXPECT_EQ(InterviewPosition.pageIndex(), 7303);
    GoToPrefillOrSummary();
    EXPECT_EQ(InterviewPosition.pageIndex(), 350);
    SetFieldChecked(2349);
    GoToPrefillOrSummary();
    EXPECT_EQ(InterviewPosition.pageIndex(), 310);
    ChooseSection28Screen();
    EXPECT_EQ(InterviewPosition.pageIndex(), 2801);   // no download attempted
    SetPrefillAttempted(QDateTime(QDate(2008, 7, 10), QTime(9, 30)));
    ChooseSection28Screen();
    EXPECT_EQ(InterviewPosition.pageIndex(), 2811);
    text(2083, "1");
    EXPECT_TRUE(IsField2083One());
    ChooseSection28Screen();
    EXPECT_EQ(InterviewPosition.pageIndex(), 2806);
}

}  // namespace
