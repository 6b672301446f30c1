#include "store/Cipher.h"
#include "store/DuloFields.h"
#include "store/LodgedLock.h"
#include "store/ProgramState.h"
#include "store/ReviewManager.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

using namespace dulo;

namespace {

const QString kSavedTfn = QStringLiteral("123 456 782");
const QString kSavedOtherTfn = QStringLiteral("876 543 210");   // also passes the check digit test

class SaveOpen : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("Smith.tax"));
        TReviewManager::SetReviewList(nullptr);
    }

    // Every kind of cell the store knows.
    void FillReturn()
    {
        SetNewReturnDefaults();
        SetFieldStr(1, kSavedTfn);
        SetFieldVal(42, 0.0011L);
        SetFieldVal(45, 1234.56L);
        SetFieldType(46, dtCurrencyCnt);
        SetFieldVal(46, 12.5L);
        SetFieldType(47, dtNumeric);
        SetFieldVal(47, 0);
        SetFieldStr(3, QStringLiteral("Ninechars"));
        SetFieldStr(4, QStringLiteral("Tenchars!!"));
        SetFieldStr(5, QString(300, QLatin1Char('z')));
        SetFieldStr(6, QStringLiteral("Café – “quoted”"));
        SetFieldLst(403, QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("3"),
                                     QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("Y"), QStringLiteral("0"),
                                     QStringLiteral("E"), QStringLiteral(""), QStringLiteral("N"), QStringLiteral("3")});
        for (int number = 1; number <= 2; ++number) {
            LoadWorksheet(4, number);
            SetFieldStr(710, QStringLiteral("Rental %1").arg(number));
            SetFieldChecked(712);
            SetFieldStr(713, QString(40, QLatin1Char('L')));
            SetFieldLst(1101, QStringList{QStringLiteral("r1c1"), QStringLiteral("r1c2")});
            SetFieldVal(1102, number * 100.25L);
            SaveWorksheet(4, number);
        }
        LoadWorksheet(17, 1);
        SetFieldVal(711, 0.0011L);
        SaveWorksheet(17, 1);
        InterviewPosition = {5, 3};
        InterviewHistory = {101, 201, 503};
    }

    struct Snapshot {
        QStringList texts;
        QStringList records;
        bool operator==(const Snapshot &o) const { return texts == o.texts && records == o.records; }
    };

    static Snapshot Take()
    {
        Snapshot s;
        for (int n = 1; n <= kFieldCount; ++n) {
            s.texts << GetFieldText(n);
            if (const TWorksheetList *l = GetFieldType(n) == dtWorksheet ? WorksheetList(n - 751) : nullptr)
                for (const auto &r : *l)
                    s.records << QStringLiteral("%1/%2/%3/%4/%5")
                                     .arg(n)
                                     .arg(r->worksheet)
                                     .arg(r->field)
                                     .arg(int(r->cell.type))
                                     .arg(CellDisplayText(r->cell));
        }
        return s;
    }

    int Reopen(const QString &tfn = QString())
    {
        TypedTaxFileNumber = tfn.isEmpty() ? kSavedTfn : tfn;
        ReturnLoaded = false;
        return OpenReturnFile(path);
    }

    QByteArray FileBytes() const
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    void WriteEnciphered(const QByteArray &plain, const QString &tfn = kSavedTfn)
    {
        QString digits = tfn;
        digits.remove(QLatin1Char(' '));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TripleDESCBC(plain, ReturnFileKey(digits), true));
    }

    static QByteArray Header(int year) { return ReturnFileHeader(year).toLatin1(); }

    static QByteArray I32(int32_t v)
    {
        QByteArray b(4, 0);
        std::memcpy(b.data(), &v, 4);
        return b;
    }

    // A minimal plain file: header, position, no history, then records.
    static QByteArray Plain(const QByteArray &records, int year = 2008)
    {
        return Header(year) + I32(2) + I32(1) + I32(0) + records;
    }

    // Field 2281 naming this program, so that the file counts as ours.
    static QByteArray OurProgramRecord() { return I32(2281) + QByteArray(1, char(dtSmallStr)) + QByteArray(1, 4) + "dulo"; }

    QTemporaryDir dir;
    QString path;
};

TEST_F(SaveOpen, EveryCellTypeSurvivesSaveAndOpen)
{
    test::ScriptedDialogs dialogs;
    FillReturn();
    ASSERT_TRUE(SaveReturnFile(path));
    const Snapshot saved = Take();
    EXPECT_EQ(GetFieldStr(2036), QStringLiteral(DULO_FILE_VERSION));
    EXPECT_EQ(GetFieldStr(2281), QStringLiteral("dulo"));
    EXPECT_EQ(GetFieldStr(1300), QStringLiteral("EI"));
    EXPECT_EQ(GetFieldInt(960), 60012);

    ClearAllFields();
    ASSERT_EQ(Reopen(), kReturnFileRead);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(Take(), saved);
    EXPECT_EQ(GetFieldVal(42, false), 0.0011L);
    EXPECT_EQ(GetFieldType(47), dtNumeric);            // numbers are written even when zero
    EXPECT_EQ(GetFieldStr(5).size(), 255);
    EXPECT_EQ(GetFieldStr(6), QStringLiteral("Café – “quoted”"));
    EXPECT_EQ(InterviewPosition.pageIndex(), 503);
    EXPECT_EQ(InterviewHistory, (QList<int32_t>{101, 201, 503}));
    EXPECT_TRUE(ReturnLoaded);
    EXPECT_EQ(CurrentReturnFileName, path);
    EXPECT_EQ(CurrentPassPhrase, QStringLiteral("123456782"));

    // A second round changes nothing, grids included.
    ASSERT_TRUE(SaveReturnFile(path));
    ASSERT_EQ(Reopen(), kReturnFileRead);
    EXPECT_EQ(Take(), saved);
    EXPECT_EQ(GetFieldLst(403)->size(), 12);
}

TEST_F(SaveOpen, WhatIsWrittenAndWhatIsNot)
{
    SetNewReturnDefaults();
    SetFieldStr(1, kSavedTfn);
    SetFieldVal(45, 0);            // exactly 0: not written
    SetFieldUnchecked(30);         // unchecked: not written
    SetFieldLst(401, QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    ASSERT_TRUE(SaveReturnFile(path));
    const QByteArray plain = TDuloFile::BuildPlainData();
    // The list record: field, type, int32 length = text + 3, text, three zeros.
    const QByteArray list = I32(401) + QByteArray(1, char(dtList)) + I32(12) + QByteArray("a\r\nb\r\nc\r\n", 9) +
                            QByteArray(3, '\0');
    EXPECT_TRUE(plain.contains(list));
    EXPECT_TRUE(plain.startsWith(Header(2008) + I32(0) + I32(0) + I32(0)));
    FreeFieldStore();   // as in a program that has just started
    AllocateFieldStore();
    ASSERT_EQ(Reopen(), kReturnFileRead);
    EXPECT_EQ(GetFieldType(45), dtNone);
    EXPECT_EQ(GetFieldType(30), dtNone);
    EXPECT_EQ(GetFieldType(2156), dtNone);    // zero counters are not written
    EXPECT_EQ(GetFieldInt(514), -1);
    EXPECT_EQ(GetFieldStr(997), QStringLiteral("73682530"));
    EXPECT_TRUE(FieldChecked(9));
    EXPECT_EQ(*GetFieldLst(401), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST_F(SaveOpen, PositionRulesOnReopen)
{
    SetFieldStr(1, kSavedTfn);
    InterviewPosition = {3, 12};
    ASSERT_TRUE(SaveReturnFile(path));
    ASSERT_EQ(Reopen(), kReturnFileRead);
    EXPECT_EQ(InterviewPosition.section, 3);
    EXPECT_EQ(InterviewPosition.screen, 10);

    InterviewPosition = {0, 50};
    InterviewHistory = {201, 1502};
    ASSERT_TRUE(SaveReturnFile(path));
    ASSERT_EQ(Reopen(), kReturnFileRead);
    EXPECT_EQ(InterviewPosition.section, 15);
    EXPECT_EQ(InterviewPosition.screen, 2);
}

TEST_F(SaveOpen, AnotherTaxFileNumberLeavesTheStoreAlone)
{
    test::ScriptedDialogs dialogs;
    FillReturn();
    ASSERT_TRUE(SaveReturnFile(path));
    const Snapshot before = Take();
    EXPECT_EQ(Reopen(kSavedOtherTfn), kNotThisReturnType);
    EXPECT_EQ(Take(), before);
    ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Unable to open file - ") + path});
    EXPECT_TRUE(CurrentReturnFileName.isEmpty());
    EXPECT_TRUE(CurrentPassPhrase.isEmpty());
    EXPECT_FALSE(ReturnLoaded);
    EXPECT_EQ(InterviewPosition.pageIndex(), 0);
}

TEST_F(SaveOpen, BackupIsACopyOfTheEarlierFile)
{
    SetFieldStr(1, kSavedTfn);
    ASSERT_TRUE(SaveReturnFile(path));
    const QByteArray first = FileBytes();
    SetFieldVal(45, 99);
    ASSERT_TRUE(SaveReturnFile(path));
    QFile bak(dir.filePath(QStringLiteral("Smith.BAK")));
    ASSERT_TRUE(bak.open(QIODevice::ReadOnly));
    EXPECT_EQ(bak.readAll(), first);
    EXPECT_NE(FileBytes(), first);
}

TEST_F(SaveOpen, EmptyFileNameWritesNothingButUpdatesFields)
{
    TReviewManager::RegisterScreen(QStringLiteral("TQ03_03"), QStringLiteral("Q01"), 501, QStringLiteral("Item 1"));
    TReviewManager::MarkForReview(QStringLiteral("TQ03_03"));
    SetFieldStr(1478, QStringLiteral("R"));
    SetFieldStr(1479, QStringLiteral("D"));
    SetFieldStr(1490, QStringLiteral("T"));
    ASSERT_TRUE(SaveReturnFile(QString()));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(GetFieldStr(2281), QStringLiteral("dulo"));
    EXPECT_FALSE(GetFieldStr(2036).isEmpty());
    EXPECT_EQ(*GetFieldLst(2031), QStringList{QStringLiteral("Q01")});
    EXPECT_NE(GetFieldLst(2049), nullptr);
    EXPECT_TRUE(FileIsLodged());
    EXPECT_TRUE(GetFieldStr(1300).isEmpty());
}

TEST_F(SaveOpen, YearsAndRollOver)
{
    test::ScriptedDialogs dialogs;
    WriteEnciphered(Plain(OurProgramRecord(), 2007));
    EXPECT_EQ(Reopen(), kOtherYear);
    RollOverMode = true;
    dialogs.clear();
    EXPECT_EQ(Reopen(), kReturnFileRead);
    EXPECT_TRUE(dialogs.shown().empty());
    RollOverMode = false;
}

TEST_F(SaveOpen, OtherProgramsFile)
{
    test::ScriptedDialogs dialogs;
    const QByteArray rec = I32(2281) + QByteArray(1, char(dtSmallStr)) + QByteArray(1, 7) + "medstat";
    WriteEnciphered(Plain(rec));
    EXPECT_EQ(Reopen(), kOtherProgram);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("The file was created using ")));
    EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral(" and cannot be opened in Dulo 2008.\r\nTry opening the file in ")));
    EXPECT_TRUE(CurrentReturnFileName.isEmpty());
    EXPECT_FALSE(ReturnLoaded);
}

TEST_F(SaveOpen, OlderGridFieldsAreUpgradedOnce)
{
    const QByteArray grid = QByteArray("A\r\nB\r\n\r\nX\r\n", 11);
    const QByteArray rec = I32(403) + QByteArray(1, char(dtList)) + I32(grid.size() + 3) + grid + QByteArray(3, 0);
    WriteEnciphered(Plain(OurProgramRecord() + rec));
    ASSERT_EQ(Reopen(), kReturnFileRead);
    EXPECT_EQ(*GetFieldLst(403), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("N"),
                                              QStringLiteral("3"), QString(), QStringLiteral("X"), QString(), QString()}));
    SetFieldStr(1, kSavedTfn);
    ASSERT_TRUE(SaveReturnFile(path));   // records the version: no upgrade next time
    ASSERT_EQ(Reopen(), kReturnFileRead);
    EXPECT_EQ(GetFieldLst(403)->size(), 8);
}

TEST_F(SaveOpen, DamagedFilesFailCleanly)
{
    struct Case {
        const char *name;
        QByteArray plain;
        int code;
    };
    const QByteArray good = OurProgramRecord();
    const QByteArray amount = I32(45) + QByteArray(1, char(dtCurrency)) + QByteArray(10, 1);
    const Case cases[] = {
        {"cut inside a value", Plain(good + amount.left(9)), kInvalidFieldRecord},
        {"invalid field number", Plain(good + I32(2475) + QByteArray(1, char(dtCurrency)) + QByteArray(10, 0)), kInvalidFieldRecord},
        {"field number zero", Plain(good + I32(0) + QByteArray(11, 0)), kInvalidFieldRecord},
        {"huge list length", Plain(good + I32(401) + QByteArray(1, char(dtList)) + I32(0x7fffffff) + "ab"), kInvalidFieldRecord},
        {"negative list length", Plain(good + I32(401) + QByteArray(1, char(dtList)) + I32(-5) + "ab"), kInvalidFieldRecord},
        {"huge worksheet count", Plain(good + I32(755) + QByteArray(1, char(dtWorksheet)) + I32(1 << 30)), kInvalidFieldRecord},
        {"worksheet entry cut short", Plain(good + I32(755) + QByteArray(1, char(dtWorksheet)) + I32(1) + QByteArray(18, 0).left(17)), kInvalidFieldRecord},
        {"text longer than the file", Plain(good + I32(3) + QByteArray(1, char(dtString)) + QByteArray(1, char(200)) + "abc"), kInvalidFieldRecord},
        {"huge history count", Header(2008) + I32(1) + I32(1) + I32(0x7fffffff) + I32(101), kOtherProgram},
        {"header only", Header(2008), kOtherProgram},
        {"wrong year", Plain(good, 2006), kOtherYear},
        {"not a return", QByteArray(200, 'x'), kNotThisReturnType},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedDialogs dialogs;
        WriteEnciphered(c.plain);
        const QByteArray before = FileBytes();
        EXPECT_EQ(Reopen(), c.code);
        EXPECT_FALSE(ReturnLoaded);
        EXPECT_TRUE(CurrentReturnFileName.isEmpty());
        EXPECT_TRUE(CurrentPassPhrase.isEmpty());
        EXPECT_EQ(InterviewPosition.pageIndex(), 0);
        EXPECT_EQ(FileBytes(), before);
        EXPECT_FALSE(dialogs.shown().empty());
    }
}

TEST_F(SaveOpen, TruncatedRecordSaysTheFileIsDamaged)
{
    test::ScriptedDialogs dialogs;
    const QByteArray amount = I32(45) + QByteArray(1, char(dtCurrency)) + QByteArray(10, 1);
    WriteEnciphered(Plain(OurProgramRecord() + amount + I32(46) + QByteArray(1, char(dtCurrency)) + QByteArray(4, 1)));
    EXPECT_EQ(Reopen(), kInvalidFieldRecord);
    EXPECT_EQ(dialogs.texts(), QStringList{DamagedFileMessage(path)});
    EXPECT_TRUE(dialogs.texts().value(0).contains(QStringLiteral("is damaged")));
}

TEST_F(SaveOpen, UnreadableFilesAbandonTheCommand)
{
    test::ScriptedDialogs dialogs;
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("twelve bytes");
    }
    EXPECT_EQ(Reopen(), kReturnFileAborted);
    EXPECT_EQ(dialogs.texts(), QStringList{DamagedFileMessage(path)});
    EXPECT_TRUE(TDuloFile::ShowOpenError(kReturnFileAborted));
    EXPECT_EQ(dialogs.shown().size(), 1u);

    dialogs.clear();
    EXPECT_EQ(OpenReturnFile(dir.filePath(QStringLiteral("missing.tax"))), kReturnFileAborted);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("Error saving data: ")));

    dialogs.clear();
    SetFieldStr(1, kSavedTfn);
    EXPECT_FALSE(SaveReturnFile(dir.filePath(QStringLiteral("no/such/folder/x.tax"))));
    ASSERT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(SaveOpen, OpenErrorMessages)
{
    test::ScriptedDialogs dialogs;
    EXPECT_FALSE(TDuloFile::ShowOpenError(kReturnFileRead));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(TDuloFile::ShowOpenError(kNotThisReturnType));
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("The data file you are opening is not for this return type. Error code 6004."));
    EXPECT_TRUE(TDuloFile::ShowOpenError(kOtherYear));
    EXPECT_TRUE(dialogs.texts().last().startsWith(
        QStringLiteral("An error has occurred while opening this file.\rContact the Dulo help desk on ")));
    EXPECT_TRUE(dialogs.texts().last().endsWith(QStringLiteral(" and quote error code 6006.")));
    EXPECT_EQ(dialogs.shown().back().icon, BoxIcon::Error);
}

TEST(ReturnFileHeader, FiftyFiveCharacters)
{
    EXPECT_EQ(ReturnFileHeader(2008), QStringLiteral("Electronic Pellbok'2008 for Quarbel National Registrar "));
    EXPECT_EQ(ReturnFileHeader(2008).size(), 55);
}

}  // namespace
