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
        const QString path = dir.filePath(QStringLiteral("export%1.dulo").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ImportLimitsEncipher((records.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()));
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

    // Another number in the header is still the mismatch it was.
    const QString other =
        ExportFile({QStringLiteral(",876543210,Dulo Grentle Import File"), QStringLiteral("13,Bus,5")});
    EXPECT_EQ(RunImport(other), TImportOutcome::TfnMismatch);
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
    EXPECT_EQ(RunImport(file), TImportOutcome::TfnMismatch);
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
    EXPECT_EQ(RunImport(file), TImportOutcome::TfnMismatch);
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

    EXPECT_EQ(RunImport(file), TImportOutcome::TfnMismatch);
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

}  // namespace
