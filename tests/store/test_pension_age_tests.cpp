#include "store/DuloFields.h"
#include "store/PensionAgeTests.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {

class PensionAgeTests : public ::testing::Test {
protected:
    void SetUp() override { AllocateFieldStore(); }
    void TearDown() override { FreeFieldStore(); }

    void Taxpayer(bool male, const QString &birth, const QString &code = QString())
    {
        ClearAllFields();
        if (male)
            SetFieldChecked(4);
        else
            SetFieldChecked(5);
        if (!birth.isEmpty())
            SetFieldStr(27, birth);
        if (!code.isEmpty())
            SetFieldStr(1311, code);
    }
};

}  // namespace

TEST_F(PensionAgeTests, TaxpayerBoundaries)
{
    struct Case {
        bool male;
        const char *birth;
        const char *code;
        bool expected;
    };
    const Case cases[] = {
        {true, "30/06/1943", "", true},     // 65 on 30/06/2008
        {true, "01/07/1943", "", false},    // 64 years 11 months
        {true, "01/07/1943", "V", true},    // veteran age 60 passed
        {true, "01/07/1943", "X", true},
        {true, "01/07/1943", "W", false},   // the spouse's code does not count
        {true, "30/06/1948", "V", true},    // exactly 60
        {true, "01/07/1948", "V", false},
        {false, "31/12/1944", "", true},    // 63 years 6 months
        {false, "01/01/1945", "", false},   // 63 years 5 months
        {false, "01/01/1945", "X", true},
        {false, "31/12/1949", "V", true},   // exactly 58.5
        {false, "01/01/1950", "V", false},
        {true, "", "V", false},             // no date of birth: age 0
    };
    for (const Case &c : cases) {
        Taxpayer(c.male, QString::fromLatin1(c.birth), QString::fromLatin1(c.code));
        EXPECT_EQ(PensionAgeTest(1311), c.expected) << c.birth << " " << c.code;
        EXPECT_EQ(GetFieldInt(922), c.expected ? 1 : 2) << c.birth;
    }
}

TEST_F(PensionAgeTests, SpouseBoundaries)
{
    struct Case {
        bool taxpayerMale;
        const char *spouseBirth;
        const char *code;
        bool expected;
    };
    const Case cases[] = {
        {true, "01/01/1945", "W", true},     // wife at 63 years 5 months passes veteran age 58.5
        {true, "01/01/1945", "V", false},    // the taxpayer's code does not count
        {true, "31/12/1944", "", true},      // 63.5
        {false, "30/06/1943", "", true},     // husband 65 in whole years
        {false, "01/07/1943", "", false},
        {false, "30/06/1948", "X", true},    // 60 with a spouse veteran code
        {false, "01/07/1948", "X", false},
        {true, "", "W", false},              // no spouse date of birth
        {true, "31/02/1940", "W", false},    // not a date
    };
    for (const Case &c : cases) {
        Taxpayer(c.taxpayerMale, QStringLiteral("01/01/1960"), QString::fromLatin1(c.code));
        SetFieldStr(265, QString::fromLatin1(c.spouseBirth));
        EXPECT_EQ(SpousePensionAgeTest(1311), c.expected) << c.spouseBirth << " " << c.code;
    }
}

TEST_F(PensionAgeTests, VeteranAgeBands)
{
    Taxpayer(true, QStringLiteral("30/06/1948"));   // 60
    EXPECT_TRUE(TaxpayerVeteranAgeBand());
    Taxpayer(true, QStringLiteral("30/06/1943"));   // 65
    EXPECT_FALSE(TaxpayerVeteranAgeBand());
    Taxpayer(false, QStringLiteral("31/12/1949"));  // 58.5
    EXPECT_TRUE(TaxpayerVeteranAgeBand());
    Taxpayer(true, QString());
    EXPECT_FALSE(TaxpayerVeteranAgeBand());

    Taxpayer(true, QString());
    SetFieldStr(265, QStringLiteral("31/12/1949"));   // wife 58.5
    EXPECT_TRUE(SpouseVeteranAgeBand());
    SetFieldStr(265, QStringLiteral("31/12/1944"));   // wife 63.5
    EXPECT_FALSE(SpouseVeteranAgeBand());
    ClearField(265);
    EXPECT_FALSE(SpouseVeteranAgeBand());
}

TEST_F(PensionAgeTests, GovernmentPension)
{
    SetFieldVal(67, 1);
    EXPECT_FALSE(HasGovernmentPension());   // no pension type
    EXPECT_EQ(GetFieldInt(923), 2);
    SetFieldStr(68, QStringLiteral("AGE"));
    EXPECT_TRUE(HasGovernmentPension());
    EXPECT_EQ(GetFieldInt(923), 1);
    SetFieldVal(67, 0.99L);
    EXPECT_FALSE(HasGovernmentPension());
}

TEST_F(PensionAgeTests, SeniorEligibilityResetsTheAnswersWhenNotEligible)
{
    const auto fillAnswers = [] {
        SetFieldVal(853, 100);
        SetFieldVal(103, 200);
        SetFieldInt(815, 1);
    };
    Taxpayer(true, QStringLiteral("15/03/1946"), QStringLiteral("W"));   // 62
    fillAnswers();
    EXPECT_EQ(SeniorEligibilityCode(QStringLiteral("W")), 11);
    EXPECT_TRUE(FieldIsEmpty(853));
    EXPECT_TRUE(FieldIsEmpty(103));
    EXPECT_TRUE(FieldIsEmpty(1311));
    EXPECT_EQ(GetFieldInt(815), 2);

    Taxpayer(true, QStringLiteral("15/03/1946"));
    fillAnswers();
    EXPECT_EQ(SeniorEligibilityCode(QStringLiteral("V")), 9);
    EXPECT_EQ(GetFieldVal(853), 100);
    EXPECT_EQ(SeniorEligibilityCode(QStringLiteral("VX")), 11);   // the code must be exactly V or X

    Taxpayer(false, QStringLiteral("31/12/1944"));   // 63.5
    EXPECT_EQ(SeniorEligibilityCode(QString()), 9);
    Taxpayer(false, QString());
    EXPECT_EQ(SeniorEligibilityCode(QStringLiteral("X")), 11);
}
