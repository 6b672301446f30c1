#include "prefill/base/RollOverFields.h"
#include "prefill/base/RolloverMain.h"
#include "prefill/base/WorksheetRollForward.h"
#include "store/ReviewManager.h"
#include "platform/BoundedFile.h"
#include "store/Cipher.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/SaveOpen.h"
#include "store/TextVariables.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

using namespace dulo;

namespace {

const QString kRollOverTfn = QStringLiteral("123456782");
const QString kOtherTfn = QStringLiteral("876543210");

class RollOver : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        TReviewManager::SetReviewList(nullptr);
        RegisterReviewScreens();
        RegisterTextVariables();
    }
    void TearDown() override
    {
        ReturnFileWriterYear = 2008;
        RollOverBeforeSecondOpen = nullptr;
        test::StoreTest::TearDown();
    }

    // Writes last year's return as the earlier edition saved it: `fill`
    // answers it on an empty store.
    QString WriteReturn(const QString &name, int year, const QString &tfn, const std::function<void()> &fill)
    {
        ClearAllFields();
        TReviewManager::SetReviewList(nullptr);
        SetFieldStr(1, tfn);
        fill();
        const QString path = dir.filePath(name);
        ReturnFileWriterYear = year;
        EXPECT_TRUE(SaveReturnFile(path));
        ReturnFileWriterYear = 2008;
        return path;
    }

    // Last year's return, read back and rolled over in the store.
    void RollOverFixture(const std::function<void()> &fill)
    {
        const QString path = WriteReturn(QStringLiteral("last.tax"), 2007, kRollOverTfn, fill);
        ClearAllFields();
        TReviewManager::SetReviewList(nullptr);
        TypedTaxFileNumber = kRollOverTfn;
        ReturnLoaded = false;
        ASSERT_FALSE(OpenLastYearReturn(path));
        RollOverReturn(QString());
    }

    static QStringList List(int field) { return GetFieldLst(field) ? *GetFieldLst(field) : QStringList(); }

    QTemporaryDir dir;
    test::ScriptedDialogs dialogs;
};

TEST_F(RollOver, KeptAndClearedFields)
{
    RollOverFixture([] {
        SetFieldStr(984, QStringLiteral("Kept"));
        SetFieldStr(998, QStringLiteral("Bank"));
        SetFieldStr(11, QStringLiteral("Smith"));
        SetFieldVal(45, 5000);
        SetFieldVal(1314, 77);
    });
    EXPECT_EQ(GetFieldStr(984), QStringLiteral("Kept"));
    EXPECT_TRUE(FieldIsEmpty(998));
    EXPECT_TRUE(FieldIsEmpty(45));
    EXPECT_EQ(GetFieldStr(11), QStringLiteral("Smith"));
    EXPECT_EQ(GetFieldStr(1), kRollOverTfn);
    EXPECT_TRUE(NeedsReview(QStringLiteral("TWelcome06d")));
    EXPECT_FALSE(NeedsReview(QStringLiteral("TWelcome06f")));
    // No deferred amount above 0: last year's 1314 stays.
    EXPECT_EQ(GetFieldVal(1314), 77);
    EXPECT_TRUE(FieldIsEmpty(1315));
}

TEST_F(RollOver, DeferredAmountsAreSetOnlyWhenOneIsPositive)
{
    for (int positive : {1421, 1423, 1425, 1427}) {
        SCOPED_TRACE(positive);
        RollOverFixture([positive] {
            SetFieldVal(positive, 500);
            SetFieldVal(positive + 1, 120);
            SetFieldVal(1314, 77);
        });
        const int target = 1314 + (positive - 1421) / 2;
        EXPECT_EQ(GetFieldVal(target), 380);
        if (target != 1314)
            EXPECT_TRUE(FieldIsEmpty(1314));
        EXPECT_TRUE(NeedsReview(QStringLiteral("TQ15_27")));
    }
}

TEST_F(RollOver, SpouseAtTheEndOfLastYear)
{
    struct TCase {
        const char *endDate;
        bool spouseKept;
    };
    for (const TCase &c : {TCase{"30/06/2007", true}, TCase{"15/03/2007", false}}) {
        SCOPED_TRACE(c.endDate);
        RollOverFixture([&c] {
            SetFieldStr(262, QStringLiteral("Jo"));
            SetFieldStr(265, QStringLiteral("Citizen"));
            SetFieldStr(269, QString::fromLatin1(c.endDate));
            SetFieldStr(463, QStringLiteral("0401000000"));
        });
        EXPECT_EQ(!FieldIsEmpty(262), c.spouseKept);
        EXPECT_EQ(!FieldIsEmpty(265), c.spouseKept);
        EXPECT_EQ(!FieldIsEmpty(463), c.spouseKept);
        EXPECT_TRUE(FieldIsEmpty(269));
        EXPECT_EQ(NeedsReview(QStringLiteral("TWelcome06g")), c.spouseKept);
    }
}

TEST_F(RollOver, ListTransforms)
{
    struct TCase {
        int field;
        QStringList before;
        QStringList after;
        const char *review;
    };
    QStringList losses(44);
    losses[42] = QStringLiteral("1500");
    losses[43] = QStringLiteral("abc");
    const TCase cases[] = {
        // Payment summaries: 10 cells become 11; a row without a first cell
        // is emptied but not marked.
        {404,
         {"11 111 111 111", "Payer", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "last",
          "", "x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "end"},
         {"11 111 111 111", "Payer", "", "", "", "", "", "", "N", "2", "last",
          "", "x1", "", "", "", "", "", "", "", "", "end"},
         "TQ03_07"},
        // Government payments: ids count on from the highest.
        {401,
         {"Pay", "a", "b", "c", "d", "4", "Two", "a", "b", "c", "d", "9"},
         {"Pay", "", "", "N", "2", "", "", "10", "Two", "", "", "N", "2", "", "", "11"},
         "TQ01_03"},
        {409,
         {"Bank", "a", "b", "c", "d", "e", "f", "g"},
         {"Bank", "", "", "N", "N/A", "N/A", "N/A", "2", "", "g"},
         "TQ09_02"},
        {508,
         {"Co", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
         {"Co", "", "", "", "", "N", "N/A", "N/A", "N/A", "N/A", "N/A", "2"},
         "TQ17_02"},
        {500, {"Doctor", "b", "c", "d"}, {"Doctor", "", "", "", "N", "2"}, "TQ40_01"},
        {972, {"a", "b", "c", "d", "e", "f"}, {"", "", "c", "d", "e", "", "N", "2"}, "TQM2_13"},
        {847, {"Fund", "b", "c", "d", "e"}, {"Fund", "", "", "N", "2"}, "TQ19_10"},
        {847, {}, {}, nullptr},
        {410, {"a", "b", "c"}, {}, nullptr},
        {1398, {"a"}, {}, nullptr},
        // Losses carried: lines 42 and 43 of 1313.
        {1313, losses, {}, "TQL1_01"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.field);
        RollOverFixture([&c] {
            if (!c.before.isEmpty())
                SetFieldLst(c.field, c.before);
        });
        EXPECT_EQ(List(c.field), c.after);
        if (c.review)
            EXPECT_TRUE(NeedsReview(QString::fromLatin1(c.review)));
    }
    EXPECT_EQ(List(516), (QStringList{"B/fwd Losses rolled over from 2007", "    1500", "       0"}));
}

TEST_F(RollOver, OtherWorkExpensesOfTheSecondGridComeFirst)
{
    RollOverFixture([] {
        SetFieldLst(452, QStringList{"Union", "50"});
        SetFieldLst(453, QStringList{"Books", "20"});
    });
    EXPECT_TRUE(FieldIsEmpty(452));
    EXPECT_EQ(List(453), (QStringList{"Union", "", "2", "Books", "", "2"}));
}

TEST_F(RollOver, DepreciationListsGoOnlyWhenAPropertyNamesAKind)
{
    auto asset = [](int kind) {
        LoadWorksheet(kind, 1);
        SetFieldStr(710, QStringLiteral("Oven"));
        SetFieldChecked(745);
        SetFieldStr(721, QStringLiteral("10"));
        SetFieldVal(746, 1000);
        SetFieldVal(726, 900);
        SetFieldVal(727, 900);
        SaveWorksheet(kind, 1);
    };
    for (bool named : {false, true}) {
        SCOPED_TRACE(named);
        RollOverFixture([&] {
            asset(181);
            asset(182);
            LoadWorksheet(4, 1);
            SetFieldStr(710, QStringLiteral("Beach house"));
            if (named) {
                SetFieldChecked(741);
                SetFieldVal(744, 181);
            }
            SaveWorksheet(4, 1);
        });
        EXPECT_EQ(HighestWorksheetNumber(181), 1);
        EXPECT_EQ(HighestWorksheetNumber(182), named ? 0 : 1);
        if (named) {
            EXPECT_EQ(RolledOverPropertyKey, QStringLiteral("Q20|2403|Beach house"));
            EXPECT_TRUE(LookupRequiresSave(RolledOverPropertyKey));
            LoadWorksheet(181, 1);
            EXPECT_EQ(GetFieldVal(715), 900);
            EXPECT_EQ(GetFieldVal(722), 100);
        }
    }
}

// ---- the run ----------------------------------------------------------------

class RollOverRun : public RollOver {
protected:
    // This year's return, saved and open, answered by `fill`.
    void OpenThisYear(const std::function<void()> &fill)
    {
        current = WriteReturn(QStringLiteral("this.tax"), 2008, kRollOverTfn, fill);
        CurrentReturnFileName = current;
        ReturnLoaded = true;
        TypedTaxFileNumber.clear();
    }

    static QStringList Texts()
    {
        QStringList s;
        for (int n = 1; n <= kFieldCount; ++n)
            if (GetFieldType(n) != dtWorksheet && n != 2281 && n != 2036)
                s << GetFieldText(n);
        return s;
    }

    static void AddRentals(int count, const QString &prefix)
    {
        for (int i = 1; i <= count; ++i) {
            LoadWorksheet(4, i);
            SetFieldStr(710, prefix + QString::number(i));
            SaveWorksheet(4, i);
        }
    }

    QString current;
};

TEST_F(RollOverRun, MergesThisYearsAnswersIntoLastYearsReturn)
{
    const QString last = WriteReturn(QStringLiteral("last.tax"), 2007, kRollOverTfn, [] {
        SetFieldLst(449, QStringList{"r1", "1", "r2", "2", "r3", "3"});
        SetFieldChecked(142);
        SetFieldStr(997, QStringLiteral("99999999"));
        SetFieldStr(11, QStringLiteral("Smith"));
        AddRentals(3, QStringLiteral("Old "));
    });
    OpenThisYear([] {
        SetFieldLst(449, QStringList{"t1", "10", "t2", "20"});
        SetFieldChecked(143);   // this year's answer to the refund account question
        SetFieldStr(997, QStringLiteral("12345678"));
        AddRentals(2, QStringLiteral("New "));
    });
    QString working;
    RollOverBeforeSecondOpen = [&working](const QString &path) { working = path; };

    EXPECT_EQ(RunRollOver(last), TRollOverOutcome::Rolled);

    EXPECT_EQ(List(449), (QStringList{"r1", "", "r2", "", "r3", "", "t1", "10", "t2", "20"}));
    EXPECT_EQ(HighestWorksheetNumber(4), 5);
    LoadWorksheet(4, 4);
    EXPECT_EQ(GetFieldText(710), QStringLiteral("New 1"));
    SaveWorksheet(4, 4);
    EXPECT_TRUE(FieldChecked(143));
    EXPECT_FALSE(FieldChecked(142));
    EXPECT_EQ(GetFieldStr(997), QStringLiteral("12345678"));
    EXPECT_EQ(GetFieldStr(11), QStringLiteral("Smith"));
    EXPECT_TRUE(dialogs.shown().empty());
    // The working copy and its folder are gone; the saved file is the merge.
    ASSERT_FALSE(working.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(working).path()));
    const QStringList merged = Texts();
    ClearAllFields();
    TypedTaxFileNumber = kRollOverTfn;
    ASSERT_EQ(OpenReturnFile(current), kReturnFileRead);
    EXPECT_EQ(Texts(), merged);
}

TEST_F(RollOverRun, FilesThatCannotBeRolledOver)
{
    const QString otherTaxpayer = WriteReturn(QStringLiteral("other.tax"), 2007, kOtherTfn, [] {});
    const QString otherYear = WriteReturn(QStringLiteral("old.tax"), 2006, kRollOverTfn, [] {});
    struct TCase {
        QString file;
        TRollOverOutcome outcome;
        QStringList messages;
    };
    const TCase cases[] = {
        {otherTaxpayer, TRollOverOutcome::TfnMismatch, {}},
        {dir.filePath(QStringLiteral("missing.tax")), TRollOverOutcome::TfnMismatch, {}},
        {otherYear, TRollOverOutcome::WrongYear, {"The file selected for rollover is not a valid 2007 tax file"}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        OpenThisYear([] { SetFieldStr(11, QStringLiteral("Brown")); });
        const QStringList before = Texts();
        dialogs.clear();
        EXPECT_EQ(RunRollOver(c.file), c.outcome);
        EXPECT_EQ(dialogs.texts(), c.messages);
        EXPECT_EQ(Texts(), before);
        EXPECT_EQ(CurrentReturnFileName, current);
    }
}

// Last year's file damaged, special or huge: the user is told so in plain
// words, naming the file (and its backup), never that it belongs to another
// taxpayer; this year's return stays as it was.
TEST_F(RollOverRun, DamagedAndSpecialLastYearFilesAreRefused)
{
    const QString last = WriteReturn(QStringLiteral("last.tax"), 2007, kRollOverTfn, [] { SetFieldStr(11, QStringLiteral("Old")); });
    QFile good(last);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    good.close();
    auto writeFile = [this](const char *name, const QByteArray &content) {
        const QString p = dir.filePath(QString::fromLatin1(name));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return p;
    };
    QByteArray flipped = bytes;
    flipped[bytes.size() / 2] = char(flipped[bytes.size() / 2] ^ 0x10);
    const QString damaged = writeFile("flipped.tax", flipped);
    const QString truncated = writeFile("cut.tax", bytes.left(bytes.size() - 20));
    const QString notAReturn = writeFile("notes.tax", "just some text");
    // A file of the framing before the seal, its records cut short.
    ClearAllFields();
    SetFieldStr(1, kRollOverTfn);
    SetFieldStr(11, QStringLiteral("Old"));
    SetFieldLst(401, QStringList(12, QStringLiteral("row")));
    ReturnFileWriterYear = 2007;
    const QByteArray plain = TDuloFile::BuildPlainData();
    ReturnFileWriterYear = 2008;
    const QByteArray salt = NewFileSalt();
    const QString cutRecords =
        writeFile("records.tax", FrameFile(salt, TripleDESCBC(plain.left(plain.size() - 5), DeriveFileKey(kRollOverTfn, salt), true)));
    const QString fifo = dir.filePath(QStringLiteral("fifo.tax"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir.filePath(QStringLiteral("huge.tax"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(200) << 20));
    }
    const QString zero = dir.filePath(QStringLiteral("zero.tax"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));

    struct TCase {
        QString file;
        QString message;
    };
    const TCase cases[] = {
        {damaged, DamagedFileMessage(damaged)},
        {truncated, DamagedFileMessage(truncated)},
        {notAReturn, DamagedFileMessage(notAReturn)},
        {cutRecords, DamagedFileMessage(cutRecords)},
        {fifo, BoundedReadRefusalText(fifo, ReadBoundedFile(fifo, kMaxReturnFileSize), kMaxReturnFileSize)},
        {zero, BoundedReadRefusalText(zero, ReadBoundedFile(zero, kMaxReturnFileSize), kMaxReturnFileSize)},
        {huge, BoundedReadRefusalText(huge, ReadBoundedFile(huge, kMaxReturnFileSize), kMaxReturnFileSize)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ASSERT_FALSE(c.message.isEmpty());
        OpenThisYear([] { SetFieldStr(11, QStringLiteral("Brown")); });
        const QStringList before = Texts();
        dialogs.clear();
        EXPECT_EQ(RunRollOver(c.file), TRollOverOutcome::Stayed);
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(Texts(), before);
        EXPECT_EQ(CurrentReturnFileName, current);
    }
}

// Last year's file empty, or damaged where it starts (zeros, random bytes
// over its frame, a text): damaged, and said to be, not another taxpayer's.
// Another taxpayer's file of either framing is still the mismatch.
TEST_F(RollOverRun, FilesDamagedAtTheirStartAreSaidToBeDamaged)
{
    const QString last = WriteReturn(QStringLiteral("sealed.tax"), 2007, kRollOverTfn, [] { SetFieldStr(11, QStringLiteral("Old")); });
    QFile sealedFile(last);
    ASSERT_TRUE(sealedFile.open(QIODevice::ReadOnly));
    const QByteArray sealed = sealedFile.readAll();
    sealedFile.close();
    // Files of the earliest framing: a bare stream under the fixed salt.
    ClearAllFields();
    SetFieldStr(1, kRollOverTfn);
    ReturnFileWriterYear = 2007;
    const QByteArray plain = TDuloFile::BuildPlainData();
    ReturnFileWriterYear = 2008;
    const QByteArray bare = TripleDESCBC(plain, ReturnFileKey(kRollOverTfn), true);
    const QByteArray otherBare = TripleDESCBC(plain, ReturnFileKey(kOtherTfn), true);
    const QString otherSealed = WriteReturn(QStringLiteral("other.tax"), 2007, kOtherTfn, [] {});

    auto writeFile = [this](const QString &name, const QByteArray &content) {
        const QString p = dir.filePath(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        return p;
    };
    auto overwritten = [](QByteArray bytes, int count, char with) {
        for (int i = 0; i < count; ++i)
            bytes[i] = with == 'r' ? char((i * 97 + 13) & 0xff) : with;
        return bytes;
    };
    struct TCase {
        QString file;
        TRollOverOutcome outcome;
    };
    const TCase cases[] = {
        {writeFile("empty.tax", QByteArray()), TRollOverOutcome::Stayed},
        {writeFile("short.tax", sealed.left(12)), TRollOverOutcome::Stayed},
        {writeFile("zeros7.tax", overwritten(sealed, 7, '\0')), TRollOverOutcome::Stayed},
        {writeFile("zeros64.tax", overwritten(sealed, 64, '\0')), TRollOverOutcome::Stayed},
        {writeFile("random.tax", overwritten(sealed, 40, 'r')), TRollOverOutcome::Stayed},
        {writeFile("bare-zeros.tax", overwritten(bare, 16, '\0')), TRollOverOutcome::Stayed},
        {writeFile("text.tax", QByteArray("Electronic tax return of last year, as a text file!\r\n").repeated(8)),
         TRollOverOutcome::Stayed},
        {writeFile("bare.tax", bare), TRollOverOutcome::Rolled},
        {writeFile("other-bare.tax", otherBare), TRollOverOutcome::TfnMismatch},
        {otherSealed, TRollOverOutcome::TfnMismatch},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        OpenThisYear([] { SetFieldStr(11, QStringLiteral("Brown")); });
        const QStringList before = Texts();
        dialogs.clear();
        EXPECT_EQ(RunRollOver(c.file), c.outcome);
        if (c.outcome == TRollOverOutcome::Stayed) {
            EXPECT_EQ(dialogs.texts(), QStringList{DamagedFileMessage(c.file)});
            EXPECT_EQ(Texts(), before);
        } else {
            EXPECT_TRUE(dialogs.texts().isEmpty());
        }
    }
}

TEST_F(RollOverRun, ASecondOpenThatFailsCopiesNothingBack)
{
    const QString last = WriteReturn(QStringLiteral("last.tax"), 2007, kRollOverTfn, [] {
        SetFieldLst(449, QStringList{"r1", "1"});
        AddRentals(1, QStringLiteral("Old "));
    });
    OpenThisYear([] {
        SetFieldLst(449, QStringList{"t1", "10"});
        AddRentals(2, QStringLiteral("New "));
    });
    const QStringList saved = Texts();
    RollOverBeforeSecondOpen = [](const QString &path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("damaged");
    };
    EXPECT_EQ(RunRollOver(last), TRollOverOutcome::Stayed);
    EXPECT_EQ(dialogs.shown().size(), 1u);   // the open error
    EXPECT_EQ(Texts(), saved);
    EXPECT_EQ(List(449), (QStringList{"t1", "10"}));
    EXPECT_EQ(HighestWorksheetNumber(4), 2);
    EXPECT_EQ(CurrentReturnFileName, current);
}

}  // namespace
