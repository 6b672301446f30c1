// The import's limits: what it takes must be what a saved return can hold
// and read back (its size, its texts, its totals), and the return keeps its
// own tax file number text.
#include "platform/BoundedFile.h"
#include "prefill/base/DESWithMD5Decrypt.h"
#include "prefill/base/FileImporter.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <new>

#include <memory>

using namespace dulo;

namespace {

const QString kImportLimitsTfn = QStringLiteral("123456782");
const QString kImportLimitsHeader = QStringLiteral(",123456782,Dulo Grentle Import File");

// An export file as the record-keeping product writes it: DES in CBC mode
// under the key of the number, after one block that carries nothing.
QByteArray ImportLimitsEncipher(const QByteArray &text)
{
    const QByteArray key = ExportFileKey(kImportLimitsTfn.toLatin1() + ExportFileSuffix());
    const QByteArray plain = QByteArray(8, 'x') + text;
    std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> des(EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr),
                                                                 EVP_CIPHER_free);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    EXPECT_TRUE(des && ctx);
    const unsigned char iv[8] = {};
    EXPECT_EQ(EVP_EncryptInit_ex2(ctx.get(), des.get(), reinterpret_cast<const unsigned char *>(key.constData()), iv,
                                  nullptr),
              1);
    QByteArray out(plain.size() + 16, '\0');
    int produced = 0, last = 0;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    EXPECT_EQ(EVP_EncryptUpdate(ctx.get(), o, &produced, reinterpret_cast<const unsigned char *>(plain.constData()),
                                static_cast<int>(plain.size())),
              1);
    EXPECT_EQ(EVP_EncryptFinal_ex(ctx.get(), o + produced, &last), 1);
    out.truncate(produced + last);
    return out;
}

class ImportLimits : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        TReviewManager::SetReviewList(nullptr);
        RegisterReviewScreens();
        current = dir.filePath(QStringLiteral("this.tax"));
        SetFieldStr(1, QStringLiteral("123 456 782"));
        SetFieldLst(449, QStringList{"Parking", "30"});
        ASSERT_TRUE(SaveReturnFile(current));
        CurrentReturnFileName = current;
        ReturnLoaded = true;
    }

    QString ExportFile(const QStringList &records)
    {
        return ExportText((records.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }

    // An export file of the text as it stands (its own line ends).
    QString ExportText(const QByteArray &text)
    {
        const QString path = dir.filePath(QStringLiteral("export%1.dulo").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ImportLimitsEncipher(text));
        return path;
    }

    QByteArray SavedFile() const
    {
        QFile f(current);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static QStringList List(int field) { return GetFieldLst(field) ? *GetFieldLst(field) : QStringList(); }

    // The return as it is read back from its file.
    void Reopen()
    {
        ClearAllFields();
        TypedTaxFileNumber = kImportLimitsTfn;
        ASSERT_EQ(OpenReturnFile(current), kReturnFileRead);
    }

    QTemporaryDir dir;
    QString current;
    int files = 0;
    test::ScriptedDialogs dialogs;
};

// The header's number matches by its digits; the return keeps its own text
// of it, whatever else the column holds.
TEST_F(ImportLimits, TheReturnKeepsItsOwnTaxFileNumberText)
{
    const QString file = ExportFile({QStringLiteral(",<123-456-782> NOT MY NUMBER,Dulo Grentle Import File"),
                                     QStringLiteral("13,Taxi,50")});
    EXPECT_EQ(RunImport(file), TImportOutcome::Imported);
    EXPECT_EQ(GetFieldStr(1), QStringLiteral("123 456 782"));
    EXPECT_EQ(List(449), (QStringList{"Parking", "30", "Taxi", "50"}));
    Reopen();
    EXPECT_EQ(GetFieldStr(1), QStringLiteral("123 456 782"));
    EXPECT_EQ(List(449), (QStringList{"Parking", "30", "Taxi", "50"}));

    // Another number in the header is still a mismatch: a file of that number.
    const QString other =
        ExportFile({QStringLiteral(",876543210,Dulo Grentle Import File"), QStringLiteral("13,Bus,5")});
    EXPECT_EQ(RunImport(other), TImportOutcome::OtherTaxFileNumber);
    EXPECT_EQ(GetFieldStr(1), QStringLiteral("123 456 782"));
    EXPECT_EQ(List(449), (QStringList{"Parking", "30", "Taxi", "50"}));
}

// A control character in any column would not survive a save (a zero ends
// a grid's text and every row after it): the file is refused naming its
// line. A tab is kept, and survives.
TEST_F(ImportLimits, ControlCharactersRefuseTheFileNamingTheLine)
{
    struct TCase {
        QString record;
        bool refused;
    };
    const TCase cases[] = {
        {QStringLiteral("13,Taxi") + QChar(0) + QStringLiteral("fare,100"), true},
        {QStringLiteral("13,Taxi,1") + QChar(0) + QStringLiteral("00"), true},
        {QStringLiteral("23,Doctor") + QChar(1) + QStringLiteral(",300,0,0"), true},
        {QStringLiteral("2,12345678901,,Payer") + QChar(0x1F) + QStringLiteral(",0,100,0,0"), true},
        {QStringLiteral("8,Flat") + QChar(0x1B) + QStringLiteral(",,,,,") + QStringLiteral(",0").repeated(22), true},
        {QStringLiteral("13,Taxi") + QChar(0x7F) + QStringLiteral(",100"), true},
        {QStringLiteral("13,Taxi\tfare,100"), false},
    };
    // The whole import: refused with the line, nothing imported, the saved
    // return as it was.
    const QByteArray before = SavedFile();
    const QString file = ExportFile({kImportLimitsHeader, QStringLiteral("13,Bus,30"), QStringLiteral("13,Train,20"),
                                     QStringLiteral("13,Taxi") + QChar(0) + QStringLiteral(",100")});
    EXPECT_EQ(RunImport(file), TImportOutcome::Refused);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("The selected file cannot be imported: line 4 holds a control character (code "
                                         "0), which the return cannot keep in a text. Nothing has been imported.")});
    EXPECT_EQ(List(449), (QStringList{"Parking", "30"}));
    EXPECT_EQ(SavedFile().size(), before.size());

    // A tab goes through a save and an open unchanged.
    dialogs.clear();
    EXPECT_EQ(RunImport(ExportFile({kImportLimitsHeader, QStringLiteral("13,Taxi\tfare,100"), QStringLiteral("13,Bus,5")})),
              TImportOutcome::Imported);
    Reopen();
    EXPECT_EQ(List(449), (QStringList{"Parking", "30", "Taxi\tfare", "100", "Bus", "5"}));
    EXPECT_EQ(GetFieldVal(83), 135);

    for (const TCase &c : cases) {
        SCOPED_TRACE(c.record.toStdString());
        TFileImporter importer(QStringLiteral("x.dulo"), kImportLimitsTfn);
        try {
            importer.ImportLines({kImportLimitsHeader, QStringLiteral("13,Bus,30"), c.record});
            EXPECT_FALSE(c.refused);
        } catch (const EImportRefused &e) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(e.Line, 3);
            EXPECT_TRUE(e.Reason.startsWith(QStringLiteral("line 3 holds a control character (code ")));
        }
    }
}

// Each amount is under the bound, but their total is not: the file is
// refused naming the item; totals under the bound are taken.
TEST_F(ImportLimits, TotalsPastTheBoundRefuseTheFileNamingTheItem)
{
    const QString big = QStringLiteral("999999999999");
    const QString rentalAmounts = (QStringLiteral(",") + big).repeated(19);
    struct TCase {
        QStringList records;
        const char *item;   // nullptr: taken
    };
    const TCase cases[] = {
        {{"13,Taxi," + big, "13,Bus," + big}, "D2 Work-related travel expenses"},
        {{"12,Holden," + big + ",100", "12,Ford," + big + ",100"}, "D1 Work-related car expenses"},
        // One method each within the bound; the item is their sum.
        {{"12,Holden," + big + ",100", "11,Ford,6000,900000000000,0,1,366"}, "D1 Work-related car expenses"},
        {{"15,Course," + big, "17,Repairs," + big}, "D4 Work-related self-education expenses"},
        {{"4,Bank," + big + ",0", "4,Other bank," + big + ",0"}, "11 Gross interest"},
        {{"23,Doctor," + big + ",0,0", "23,Dentist," + big + ",0,0", "23,Surgeon," + big + ",0,0",
          "23,Chemist," + big + ",0,0", "23,Optician," + big + ",0,0", "23,Physio," + big + ",0,0"},
         "T9 Net medical expenses over the threshold amount"},
        {{"8,Flat,2 Main St,City,VIC,3000,01/01/2001,40,0,0" + rentalAmounts}, "21 Rent"},
        {{"8,Flat,2 Main St,City,VIC,3000,01/01/2001,40,600000000000,0,0",
          "8,Unit,3 Main St,City,VIC,3000,01/01/2001,40,600000000000,0,0"},
         "21 Rent"},
        {{"13,Taxi,400000000000", "13,Bus,400000000000"}, nullptr},
        {{"8,Flat,2 Main St,City,VIC,3000,01/01/2001,40,400000000000,0,0",
          "8,Unit,3 Main St,City,VIC,3000,01/01/2001,40,400000000000,0,0"},
         nullptr},
    };
    // The whole import says so, and nothing is imported.
    const QString file = ExportFile({kImportLimitsHeader, "13,Taxi," + big, "13,Bus," + big});
    EXPECT_EQ(RunImport(file), TImportOutcome::Refused);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("The selected file cannot be imported: its amounts add up to 2,000,000,000,028 at "
                                         "item D2 Work-related travel expenses, and the return holds no amount of "
                                         "1,000,000,000,000 or more. Nothing has been imported.")});
    EXPECT_EQ(List(449), (QStringList{"Parking", "30"}));

    for (const TCase &c : cases) {
        SCOPED_TRACE(c.records.join('|').toStdString());
        ClearAllFields();
        QStringList lines{kImportLimitsHeader};
        for (QString record : c.records) {
            // A rental record has 28 columns.
            if (record.startsWith(QLatin1String("8,")))
                while (record.count(QLatin1Char(',')) < 28)
                    record += QStringLiteral(",0");
            lines << record;
        }
        TFileImporter importer(QStringLiteral("x.dulo"), kImportLimitsTfn);
        try {
            importer.ImportLines(lines);
            EXPECT_EQ(c.item, nullptr);
        } catch (const EImportRefused &e) {
            ASSERT_NE(c.item, nullptr) << e.what();
            EXPECT_TRUE(e.Reason.contains(QStringLiteral("at item ") + QLatin1String(c.item) + QStringLiteral(", ")))
                << e.Reason.toStdString();
        }
    }
}

// Records that make a return larger than an open accepts: the import is
// refused naming the limit before anything is written, so the return and
// its backup stay files the program reads back.
TEST_F(ImportLimits, AnImportPastTheReturnFileCapIsRefusedBeforeWriting)
{
    // Each rental record of long texts makes a worksheet and lookups of
    // nearly twice its size: 6,000 of them, a 9.5 MB export file, would make
    // a return file of some 17 MB.
    const QString text = QString(250, QLatin1Char('t'));
    QStringList records{kImportLimitsHeader};
    for (int i = 0; i < 6000; ++i)
        records << QStringLiteral("8,%1 %2,%1,%1,%1,%1,%1").arg(text).arg(i) + QStringLiteral(",0").repeated(22);
    const QString file = ExportFile(records);
    ASSERT_LT(QFileInfo(file).size(), kMaxExportFileSize);
    const QByteArray saved = SavedFile();
    const QString backup = dir.filePath(QStringLiteral("this.BAK"));

    EXPECT_EQ(RunImport(file), TImportOutcome::Refused);
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("The selected file cannot be imported: with its records "
                                                             "the return file would be ")))
        << dialogs.texts()[0].toStdString();
    EXPECT_TRUE(dialogs.texts()[0].endsWith(QStringLiteral(" MB, more than the 16.0 MB a return file may have to be "
                                                           "opened again. Nothing has been imported.")));
    // Neither the return nor its backup grew past what an open reads.
    EXPECT_LE(QFileInfo(current).size(), kMaxReturnFileSize);
    EXPECT_LE(QFileInfo(backup).size(), kMaxReturnFileSize);
    EXPECT_EQ(SavedFile().size(), saved.size());
    EXPECT_EQ(HighestWorksheetNumber(4), 0);
    EXPECT_EQ(List(449), (QStringList{"Parking", "30"}));

    // A hundred of the same records are imported as before.
    dialogs.clear();
    EXPECT_EQ(RunImport(ExportFile(records.mid(0, 101))), TImportOutcome::Imported);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    Reopen();
    EXPECT_EQ(HighestWorksheetNumber(4), 100);
}

// A return with its own rental property (a lookup registered and marked),
// a review mark and an edit not yet saved, as the user has it when an
// import is tried.
class ImportRefusals : public ImportLimits {
protected:
    void SetUp() override
    {
        ImportLimits::SetUp();
        LoadWorksheet(4, 1);
        SetFieldStr(710, QStringLiteral("Own flat"));
        SaveWorksheet(4, 1);
        TReviewManager::RegisterLookup(QStringLiteral("Q20|2403|Own flat"), QStringLiteral("Q20|2403|Own flat"));
        TReviewManager::MarkLookupForReview(QStringLiteral("Q20|2403|Own flat"));
        MarkForReview(QStringLiteral("TQ22_03"));
        ASSERT_TRUE(SaveReturnFile(current));
        SetFieldStr(6, QStringLiteral("Typed before the import"));
        DataChanged = true;
    }
    void TearDown() override
    {
        SaveStepFault = nullptr;
        ImportLineFault = nullptr;
        ImportLimits::TearDown();
    }

    // What the next save writes (deciphered: each save has its own salt).
    QByteArray NextSave()
    {
        TDuloFile file(dir.filePath(QStringLiteral("next.tax")));
        file.Save();
        return file.PlainData();
    }

    static QStringList Lookups()
    {
        QStringList list;
        TReviewManager::GetLookupRegistrations(list);
        return list;
    }

    // Rental property records of another taxpayer, each registering its lookups.
    static QStringList OtherRentals()
    {
        QStringList records;
        for (int i = 1; i <= 3; ++i)
            records << QStringLiteral("8,Other taxpayer's flat %1 %2,1 Main St,City,VIC,3000,01/01/2001,40")
                               .arg(i)
                               .arg(QString(200, QLatin1Char('x'))) +
                           QStringLiteral(",0").repeated(21);
        return records;
    }

    // Fills field 449 so that the return, saved, would be `room` bytes under
    // the cap on a return file.
    void FillToUnderTheCap(qint64 room)
    {
        QStringList rows = List(449);
        const qint64 start = ReturnFileSizeIfSaved();
        const qint64 rowCount = (kMaxReturnFileSize - room - start) / 1000;
        for (qint64 i = 0; i < rowCount; ++i)
            rows << QString(990, QLatin1Char('p')) << QStringLiteral("0");
        SetFieldLst(449, rows);
        const qint64 gap = kMaxReturnFileSize - room - ReturnFileSizeIfSaved();
        ASSERT_GT(gap, -10000);
        rows.last() = QStringLiteral("0").repeated(std::max<qint64>(1, 1 + gap));
        SetFieldLst(449, rows);
        ASSERT_LE(ReturnFileSizeIfSaved(), kMaxReturnFileSize - room + 16);
        ASSERT_GE(ReturnFileSizeIfSaved(), kMaxReturnFileSize - room - 16);
    }
};

// Whatever refuses an import, the return is left as it was: the next save
// writes what it would have written without the attempt (the other
// taxpayer's property names among the lookups it must not carry), and the
// changed flag is as it was.
TEST_F(ImportRefusals, TheNextSaveIsTheSaveWithoutTheAttempt)
{
    const QString otherHeader = QStringLiteral(",876543210,Dulo Grentle Import File");
    const QString big = QStringLiteral("999999999999");
    struct TCase {
        const char *name;
        QStringList records;   // after the other taxpayer's rentals
        TImportOutcome outcome;
        bool nearTheCap = false;
        bool saveFails = false;
        bool memoryRunsOut = false;
    };
    const TCase cases[] = {
        {"another taxpayer's number in the header", {otherHeader}, TImportOutcome::OtherTaxFileNumber},
        {"a bad last record", {kImportLimitsHeader, QStringLiteral("13,Bus,20,extra")}, TImportOutcome::Refused},
        {"a control character",
         {kImportLimitsHeader, QStringLiteral("13,Bus") + QChar(1) + QStringLiteral(",20")},
         TImportOutcome::Refused},
        {"an amount that is no number", {kImportLimitsHeader, QStringLiteral("13,Bus,nan")}, TImportOutcome::Refused},
        {"a total the return cannot hold",
         {kImportLimitsHeader, "13,Taxi," + big, "13,Bus," + big},
         TImportOutcome::Refused},
        {"a blank line", {kImportLimitsHeader, QString()}, TImportOutcome::Refused},
        {"no header line", {}, TImportOutcome::Refused},
        {"past the cap on a return file", {kImportLimitsHeader}, TImportOutcome::Refused, true},
        {"the save of the import fails", {kImportLimitsHeader}, TImportOutcome::Refused, false, true},
        {"memory runs out",
         {kImportLimitsHeader, QStringLiteral("13,Bus,20")},
         TImportOutcome::Refused,
         false,
         false,
         true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.nearTheCap)
            FillToUnderTheCap(1000);
        const QByteArray withoutTheAttempt = NextSave();
        const QStringList lookups = Lookups();
        EXPECT_EQ(lookups.size(), 2);
        dialogs.clear();

        // The header first, when there is one: the rentals go in before the
        // fault that refuses the file.
        const bool header = !c.records.isEmpty() && c.records[0].contains(QStringLiteral("Dulo Grentle Import File"));
        const QStringList records = c.records.mid(0, header ? 1 : 0) + OtherRentals() + c.records.mid(header ? 1 : 0);
        int opens = 0;
        if (c.saveFails)
            SaveStepFault = [&opens](SaveStep s) { return s == SaveStep::Open && ++opens == 2 ? ENOSPC : 0; };
        // At the last line, after the rentals.
        int lines = 0;
        if (c.memoryRunsOut)
            ImportLineFault = [&lines, last = records.size()] {
                if (++lines == last)
                    throw std::bad_alloc();
            };
        EXPECT_EQ(RunImport(ExportFile(records)), c.outcome);
        SaveStepFault = nullptr;
        ImportLineFault = nullptr;

        EXPECT_EQ(Lookups(), lookups);
        EXPECT_TRUE(DataChanged);
        EXPECT_EQ(GetFieldStr(6), QStringLiteral("Typed before the import"));
        EXPECT_EQ(HighestWorksheetNumber(4), 1);
        EXPECT_TRUE(LookupRequiresSave(QStringLiteral("Q20|2403|Own flat")));
        EXPECT_TRUE(NeedsReview(QStringLiteral("TQ22_03")));
        const QByteArray next = NextSave();
        EXPECT_EQ(next.size(), withoutTheAttempt.size());
        EXPECT_TRUE(next == withoutTheAttempt);
        EXPECT_FALSE(next.contains("Other taxpayer"));
        if (c.nearTheCap) {
            SetFieldLst(449, QStringList{"Parking", "30"});
            ASSERT_TRUE(SaveReturnFile(current));
        }
    }
}

// A save that fails while the import is saved (a full disk) is said, with
// what the user can do; the import is not reported as done, and the return
// is the one saved before it, on disk and on the screen.
TEST_F(ImportRefusals, AFailedSaveOfTheImportIsNotReportedAsDone)
{
    int opens = 0;
    SaveStepFault = [&opens](SaveStep s) { return s == SaveStep::Open && ++opens == 2 ? ENOSPC : 0; };
    const QString file = ExportFile({kImportLimitsHeader, QStringLiteral("13,Taxi,50")});
    EXPECT_EQ(RunImport(file), TImportOutcome::Refused);
    SaveStepFault = nullptr;
    const QStringList texts = dialogs.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Error saving data: "))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));
    EXPECT_EQ(texts[1], QStringLiteral("The import was not saved, so nothing has been imported: your return is as it "
                                       "was before the import.\r\rPut right what stopped the save (on a full disk, "
                                       "make room), then import the file again."));
    EXPECT_EQ(List(449), (QStringList{"Parking", "30"}));
    Reopen();
    EXPECT_EQ(List(449), (QStringList{"Parking", "30"}));

    // With room again, the same file is imported.
    dialogs.clear();
    EXPECT_EQ(RunImport(file), TImportOutcome::Imported);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    Reopen();
    EXPECT_EQ(List(449), (QStringList{"Parking", "30", "Taxi", "50"}));
}

// A file the import cannot read is refused with one message that says what
// is wrong with it, and where; its tax file number is not in question.
TEST_F(ImportRefusals, AFileThatCannotBeReadIsRefusedOnceNamingTheLine)
{
    const QByteArray header = kImportLimitsHeader.toLatin1();
    struct TCase {
        const char *name;
        QByteArray text;
        QString reason;
    };
    const TCase cases[] = {
        {"a blank line", header + "\r\n13,Taxi,50\r\n\r\n15,Course,400\r\n", "line 3 is blank."},
        {"CR CR LF line ends", header + "\r\r\n13,Taxi,50\r\r\n", "line 2 is blank."},
        {"comma-only lines", header + "\r\n,,,\r\n,,,\r\n", "line 2 does not begin with a record number."},
        {"no record number", header + "\r\n13,Taxi,50\r\nTaxi,50\r\n", "line 3 does not begin with a record number."},
        {"a column too many", header + "\r\n13,Taxi,50\r\n13,Bus,20,extra\r\n",
         "line 3 holds 3 values for record 13, which takes 2."},
        {"a short record", header + "\r\n8,Flat\r\n", "line 2 holds 1 value for record 8, which takes at least 28."},
        {"an unknown record", header + "\r\n7,x\r\n", "line 2 holds record 7, which is no record of an import file."},
        {"a damaged header", "," + header + "\r\n", "line 1 is not the header line of an import file."},
        {"no header line", "13,Taxi,50\r\n", "it holds no header line, so it is not an import file."},
        {"nothing at all", "", "it holds no header line, so it is not an import file."},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        EXPECT_EQ(RunImport(ExportText(c.text)), TImportOutcome::Refused);
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("The selected file cannot be imported: ") + c.reason +
                                               QStringLiteral(" Nothing has been imported.")});
        EXPECT_EQ(List(449), (QStringList{"Parking", "30"}));
    }

    // A file just past the cap on an import file, or one that is not there:
    // the reason it was not read, and nothing about the tax file number.
    const QString huge = dir.filePath(QStringLiteral("huge.dulo"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMaxExportFileSize + 8));
    }
    const QString missing = dir.filePath(QStringLiteral("missing.dulo"));
    const QStringList unread[] = {
        {huge,
         QStringLiteral("The file \"") + huge +
             QStringLiteral("\" is larger than 16 MB, far larger than an import file of one year's records, so "
                            "it is not imported. Choose the import file your record-keeping tool exported.")},
        {missing, QStringLiteral("The selected file \"") + missing + QStringLiteral("\" does not exist.")},
    };
    for (const QStringList &c : unread) {
        SCOPED_TRACE(c[0].toStdString());
        dialogs.clear();
        EXPECT_EQ(RunImport(c[0]), TImportOutcome::Refused);
        EXPECT_EQ(dialogs.texts(), c.mid(1));
        EXPECT_EQ(List(449), (QStringList{"Parking", "30"}));
    }
}

// Lines that cannot be read are refused as they come: a file of blank
// lines after its header stops at its first blank line, having read one
// piece of the file and held one line. Before a header line the lines may
// be the noise another number's key makes of the file, so the whole file is
// deciphered (and not kept) before the line is blamed.
TEST_F(ImportRefusals, AFloodOfBlankLinesIsRefusedAtTheFirst)
{
    const QByteArray header = kImportLimitsHeader.toLatin1() + "\n";
    // 16 MiB of empty lines: the file just within the cap.
    const qsizetype flood = kMaxExportFileSize - 64 - header.size();
    struct TCase {
        const char *name;
        QByteArray text;
        int line;
        bool wholeFileRead;
    };
    const TCase cases[] = {
        {"after the header", header + QByteArray(flood, '\n'), 2, false},
        {"from the first line", QByteArray(flood, '\n') + header, 1, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = ExportText(c.text);
        const qint64 size = QFileInfo(file).size();
        ASSERT_LE(size, kMaxExportFileSize);
        ASSERT_GT(size, kMaxExportFileSize - 128);
        TFileImporter importer(file, kImportLimitsTfn);
        try {
            importer.Execute();
            ADD_FAILURE() << "not refused";
        } catch (const EImportRefused &e) {
            EXPECT_EQ(e.Line, c.line);
            EXPECT_EQ(e.Reason, QStringLiteral("line %1 is blank.").arg(c.line));
        }
        if (c.wholeFileRead)
            EXPECT_EQ(importer.BytesRead(), size);
        else
            EXPECT_LE(importer.BytesRead(), 64 * 1024);

        dialogs.clear();
        EXPECT_EQ(RunImport(file), TImportOutcome::Refused);
        EXPECT_EQ(dialogs.texts(),
                  QStringList{QStringLiteral("The selected file cannot be imported: line %1 is blank. "
                                             "Nothing has been imported.")
                                  .arg(c.line)});
        EXPECT_EQ(List(449), (QStringList{"Parking", "30"}));
        QFile::remove(file);
    }
}

// An error of the import's own, not the file's (memory running out), is
// said once with its reason; the return is put back first.
TEST_F(ImportRefusals, AnUnexpectedErrorIsSaidOnce)
{
    ImportLineFault = [] { throw std::bad_alloc(); };
    EXPECT_EQ(RunImport(ExportFile({kImportLimitsHeader, QStringLiteral("13,Taxi,50")})), TImportOutcome::Refused);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("The import could not be completed: there was not enough memory. Nothing has "
                                         "been imported: your return is as it was before the import.")});
    EXPECT_EQ(List(449), (QStringList{"Parking", "30"}));
    EXPECT_EQ(GetFieldStr(6), QStringLiteral("Typed before the import"));
}

}  // namespace
