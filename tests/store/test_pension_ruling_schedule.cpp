#include "store/DuloFields.h"
#include "store/PensionRulingSchedule.h"
#include "store/Worksheets.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dulo;

namespace {

class PensionRulingSchedule : public ::testing::Test {
protected:
    void SetUp() override
    {
        AllocateFieldStore();
        qputenv("DULO_SETTINGS", "/nonexistent/dulo-test.conf");
    }
    void TearDown() override
    {
        qunsetenv("DULO_SETTINGS");
        FreeFieldStore();
    }

    // Fills worksheet 0 of type 1486 through the current-worksheet fields.
    template <typename Fill> void Worksheet(Fill fill)
    {
        LoadWorksheet(1486, 0);
        SetFieldStr(710, QStringLiteral("Ruling"));
        fill();
        SaveWorksheet(1486, 0);
    }

    QString LineStartingWith(const QString &prefix)
    {
        const QStringList *l = GetFieldLst(541);
        if (l)
            for (const QString &line : *l)
                if (line.startsWith(prefix))
                    return line;
        return QString();
    }
};

}  // namespace

TEST_F(PensionRulingSchedule, NameOnlyGivesNoScheduleAndNoWorksheet)
{
    SetFieldLst(541, QStringList{QStringLiteral("old")});
    Worksheet([] {});
    BuildPensionRulingSchedule();
    EXPECT_TRUE(FieldIsEmpty(541));
    EXPECT_TRUE(WorksheetListEmpty(1486));
}

TEST_F(PensionRulingSchedule, AnswerLines)
{
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetFieldStr(28, QStringLiteral("Jo"));
    SetFieldStr(29, QStringLiteral("Citizen"));
    Worksheet([] {
        SetFieldStr(712, QStringLiteral("Fund Co"));
        SetFieldInt(729, 1);
        SetFieldVal(730, 1500);
        SetFieldInt(746, 1);
        SetFieldVal(747, 50);
        SetFieldInt(1100, 1);
        SetFieldVal(1101, 0.25L);
        SetFieldInt(1102, 1);
        SetFieldLst(1109, QStringList{QStringLiteral("2008"), QStringLiteral("2009")});
        SetFieldInt(1110, 1);
        SetFieldStr(1111, QStringLiteral("2007"));
        SetFieldInt(1112, 2);
    });
    BuildPensionRulingSchedule();
    const QStringList lines = *GetFieldLst(541);
    ASSERT_EQ(lines.size(), 25);   // heading, 1..23, declaration
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ADDITIONAL INFORMATION FOR D9 ")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" - ")));
    EXPECT_EQ(lines[1], QStringLiteral("1:  123 456 782.  "));
    EXPECT_EQ(lines[5], QStringLiteral("5:  Jo Citizen.  "));
    EXPECT_EQ(lines[6], QStringLiteral("6:  Name of fund or company paying your pension or annuity:  Fund Co.  "));
    EXPECT_EQ(LineStartingWith(QStringLiteral("8:")), QStringLiteral("8:  no.  "));
    EXPECT_EQ(LineStartingWith(QStringLiteral("12:")), QStringLiteral("12:  yes.  Amount paid for annuity:  $1500.00.  "));
    EXPECT_EQ(LineStartingWith(QStringLiteral("16:")), QStringLiteral("16:  yes.  Percentage they are entitled:  50%.  "));
    EXPECT_EQ(LineStartingWith(QStringLiteral("18:")), QStringLiteral("18:  yes.  Portion eligible for tax offset:  0.2500.  "));
    EXPECT_EQ(LineStartingWith(QStringLiteral("19:")), QStringLiteral("19:  yes.  "));
    EXPECT_EQ(LineStartingWith(QStringLiteral("22:")), QStringLiteral("22:  Income years ruling to cover:  2008\r\n2009.  "));
    EXPECT_EQ(LineStartingWith(QStringLiteral("23:")),
              QStringLiteral("23:  yes.  Years to amend:  2007.  Did you include amounts in your return in relation to "
                             "this issue:  no.  "));
    EXPECT_EQ(lines.last(), QStringLiteral("Declaration:  "));   // not declared
    EXPECT_TRUE(WorksheetListNotEmpty(1486));
}

TEST_F(PensionRulingSchedule, HeadingTakesTheFormNumberFromTheClientSettings)
{
    // Read like every client setting: the key path in any case.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dulo.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[HKLM]\nSOFTWARE\\DULO\\Client\\ReturnFormNumber=NAT 2541\n");
    file.close();
    qputenv("DULO_SETTINGS", path.toLocal8Bit());
    SetFieldStr(28, QStringLiteral("Jo"));
    Worksheet([] { SetFieldStr(712, QStringLiteral("Fund Co")); });
    BuildPensionRulingSchedule();
    ASSERT_FALSE(FieldIsEmpty(541));
    EXPECT_EQ(GetFieldLst(541)->first(), QStringLiteral("ADDITIONAL INFORMATION FOR D9 NAT 2541 - "));
}

TEST_F(PensionRulingSchedule, OptionalDetailsAndDeclaration)
{
    Worksheet([] {
        SetFieldInt(713, 1);
        SetFieldVal(714, 1000);
        SetFieldVal(715, 250.5L);
        SetFieldInt(739, 1);
        SetFieldStr(740, QStringLiteral("Sam"));
        SetFieldStr(745, QStringLiteral("Spouse"));
        SetFieldChecked(1121);
    });
    BuildPensionRulingSchedule();
    EXPECT_EQ(LineStartingWith(QStringLiteral("8:")),
              QStringLiteral("8:  yes.  Amount contributed after 30/6/83:  $1000.00.  Part of this amount you did not "
                             "claim as a tax deduction:  $250.50.  "));
    EXPECT_EQ(LineStartingWith(QStringLiteral("15:")),
              QStringLiteral("15:  yes.  Name:  Sam.  Date of birth:  .  Date of death:  .  Date they first received "
                             "the pension:  .  Relationship with you:  Spouse.  "));
    EXPECT_TRUE(GetFieldLst(541)->last().startsWith(QStringLiteral("I declare that I am applying")));
}
