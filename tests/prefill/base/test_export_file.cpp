/*
 * Tests the import of encrypted export files into the open return. TGrentleFileDecoder splits CSV
 * lines into a record number and columns. ExportTextLines and TExportLineSplitter turn bytes into
 * lines. TDESDecryption opens a file with a key that depends on the tax file number. RunImport and
 * TFileImporter write records into the field store. The Import fixture saves a return with one
 * list row and one worksheet and marks it as the loaded file, so each test compares the store and
 * the saved file before and after. A failure must leave both as saved and show a single dialog
 * text; a success appends rows and is written to that file.
 */
#include "store/ReviewManager.h"
#include "platform/BoundedFile.h"
#include "prefill/base/DESWithMD5Decrypt.h"
#include "prefill/base/FileImporter.h"
#include "prefill/base/GrentleFileDecoder.h"
#include "prefill/base/Win32Error.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

#include "store/Rounding.h"
#include <sys/stat.h>

using namespace dulo;

namespace {

// The number the records.dulo header carries. The fixture files decrypt only with a key built from
// it.
const QString kTfn = QStringLiteral("123456782");

// Paths under the source tree's test data folder, fixed at build time through
// DULO_TEST_SOURCE_DIR.
QString Fixture(const char *name)
{
    return QStringLiteral(DULO_TEST_SOURCE_DIR "/prefill/base/data/export/") + QString::fromLatin1(name);
}

TEST(ExportFileDecoder, SplitsLinesIntoRecords)
{
    struct TCase {
        const char *line;
        int record;
        QStringList columns;
    };
    // A leading integer becomes the record number and is not among the columns. With no comma or a
    // non-numeric first field the result is -1, though "x1,a" still yields its column. The header
    // with an empty first field is record 0, with "0" and "2004" placed before its columns. An
    // unclosed quote runs to the line's end.
    const TCase cases[] = {
        {"5,a,\"b,c\",d", 5, {"a", "b,c", "d"}},
        {"7,", 7, {""}},
        {",123456789,Dulo Grentle Import File", 0, {"0", "2004", "123456789", "Dulo Grentle Import File"}},
        {"", -1, {}},
        {"no comma", -1, {}},
        {"x1,a", -1, {"a"}},
        {"12,\"open quote, never closed", 12, {"open quote, never closed"}},
    };
    TGrentleFileDecoder decoder;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.line);
        QStringList columns;
        EXPECT_EQ(decoder.SplitLine(QString::fromLatin1(c.line), columns), c.record);
        EXPECT_EQ(columns, c.columns);
    }
    // CR LF, a lone CR and a lone LF each end a line. A final terminator adds no empty last line,
    // but an empty line between two others is kept.
    EXPECT_EQ(ExportTextLines("a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(ExportTextLines("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
}

// A text that arrives in two pieces, cut anywhere, gives the lines the
// whole text gives: a CR LF cut between the pieces ends one line.
TEST(ExportFileDecoder, LinesCutAcrossPieces)
{
    const QByteArray text = "a\r\nb\rc\nd\r\n\r\ne\r";
    const QStringList whole{"a", "b", "c", "d", "", "e"};
    ASSERT_EQ(ExportTextLines(text), whole);
    // Every cut from 0 to the full length is tried, including cuts 2, 9 and 11, which split a CR
    // LF pair. Each must still give one line break there, not an extra empty line.
    for (qsizetype cut = 0; cut <= text.size(); ++cut) {
        SCOPED_TRACE(cut);
        TExportLineSplitter splitter;
        QStringList lines;
        QByteArray line;
        for (const QByteArray &piece : {text.left(cut), text.mid(cut)}) {
            splitter.Feed(piece);
            while (splitter.Next(line))
                lines << QString::fromLatin1(line);
        }
        // Last gives any line still held once the input ends; without it, a line pending at the
        // end would be lost.
        if (splitter.Last(line))
            lines << QString::fromLatin1(line);
        EXPECT_EQ(lines, whole);
    }
}

TEST(ExportFileDecryption, FilesMadeWithTheCommandLineTool)
{
    test::ScriptedDialogs dialogs;
    TDESDecryption des;
    des.InputFileName = Fixture("records.dulo");
    des.TaxFileNumber = QStringLiteral("123 456 782");
    des.Suffix = QString::fromLatin1(ExportFileSuffix());
    // The spaced "123 456 782" opens records.dulo, which the Import tests open with the unspaced
    // number, so spaces do not change the key. short.dulo decrypts to an empty text.
    ASSERT_TRUE(des.Decrypt());
    EXPECT_TRUE(des.Plain().startsWith(",123456782,Dulo Grentle Import File\r\n1,ignored"));

    des.InputFileName = Fixture("short.dulo");
    EXPECT_TRUE(des.Decrypt());
    EXPECT_TRUE(des.Plain().isEmpty());

    // Another taxpayer's number gives another key: the padding check fails.
    des.InputFileName = Fixture("records.dulo");
    des.TaxFileNumber = QStringLiteral("876543210");
    EXPECT_FALSE(des.Decrypt());

    des.InputFileName = Fixture("missing.dulo");
    EXPECT_FALSE(des.Decrypt());
    // A missing file makes Decrypt return false and shows exactly one dialog, whose text starts
    // with the access-error prefix.
    EXPECT_TRUE(dialogs.texts().value(0).startsWith(QStringLiteral("Error with file access.\rMessage : ")));
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// The import file is read only when it is a regular file within the cap: a
// FIFO, a link to a device or a huge file is refused at once with the reason.
TEST(ExportFileDecryption, SpecialAndHugeFilesAreRefusedBeforeReading)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("fifo.dulo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath(QStringLiteral("zero.dulo"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString huge = dir.filePath(QStringLiteral("huge.dulo"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kMaxExportFileSize + 1));
    }
    // The FIFO has no writer and /dev/zero never ends, so reading before the checks would hang or
    // run past the cap. The expected text is built from ReadBoundedFile and BoundedReadRefusalText
    // themselves, so this pins only that Decrypt shows that one text and leaves Plain empty.
    for (const QString &file : {fifo, zero, huge}) {
        SCOPED_TRACE(file.toStdString());
        test::ScriptedDialogs dialogs;
        TDESDecryption des;
        des.InputFileName = file;
        des.TaxFileNumber = kTfn;
        des.Suffix = QString::fromLatin1(ExportFileSuffix());
        EXPECT_FALSE(des.Decrypt());
        EXPECT_TRUE(des.Plain().isEmpty());
        EXPECT_EQ(dialogs.texts(),
                  QStringList{BoundedReadRefusalText(file, ReadBoundedFile(file, kMaxExportFileSize),
                                                     kMaxExportFileSize, TBoundedFileKind::ImportFile)});
    }
}

TEST(ExportFileDecryption, ErrorTexts)
{
    // Three codes with a fixed text, and code 7, which only needs some text.
    EXPECT_EQ(Win32ErrorText(2), QStringLiteral("File not found"));
    EXPECT_EQ(Win32ErrorText(190), QStringLiteral("Invalid Modultype."));
    EXPECT_EQ(Win32ErrorText(0x800401F0u), QStringLiteral("COM library did not initialize (CoInitialize)."));
    EXPECT_FALSE(Win32ErrorText(7).isEmpty());
}

class Import : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ASSERT_TRUE(returnDir.isValid());
        // The review list is reset and the screens registered before any field is set, so
        // NeedsReview reflects only what the test does.
        TReviewManager::SetReviewList(nullptr);
        RegisterReviewScreens();
        current = returnDir.filePath(QStringLiteral("this.tax"));
        SetFieldStr(1, kTfn);
        SetFieldLst(449, QStringList{"Parking", "30"});
        LoadWorksheet(4, 1);
        SetFieldStr(710, QStringLiteral("Existing"));
        SaveWorksheet(4, 1);
        // The saved file is named as the loaded return. The import writes back to it, and failures
        // are compared against this saved state.
        ASSERT_TRUE(SaveReturnFile(current));
        CurrentReturnFileName = current;
        ReturnLoaded = true;
    }

    static QStringList List(int field) { return GetFieldLst(field) ? *GetFieldLst(field) : QStringList(); }

    // Display text of every field except worksheet fields and fields 2281 and 2036, which the
    // comparisons leave out.
    static QStringList Texts()
    {
        QStringList s;
        for (int n = 1; n <= kFieldCount; ++n)
            if (GetFieldType(n) != dtWorksheet && n != 2281 && n != 2036)
                s << GetFieldText(n);
        return s;
    }

    QTemporaryDir returnDir;
    QString current;
    test::ScriptedDialogs dialogs;
};

TEST_F(Import, RecordsGoAfterTheRowsAlreadyThere)
{
    // records.dulo appends a Taxi row after the Parking row already in 449, fills several other
    // lists and marks two review screens.
    EXPECT_EQ(RunImport(Fixture("records.dulo")), TImportOutcome::Imported);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(List(449), (QStringList{"Parking", "30", "Taxi", "50"}));
    EXPECT_EQ(List(404), (QStringList{"12 345 678 901", "", "Acme Pty Ltd", "50000", "12000", "300", "1000", "", "N", "1", "0"}));
    EXPECT_EQ(List(405), (QStringList{"Car allowance", "500", "100", "N", "1", "0"}));
    EXPECT_EQ(List(409), (QStringList{"Bank, Savings", "120", "0", "N", "N/A", "N/A", "N/A", "1", "BI", "0"}));
    EXPECT_EQ(List(450), (QStringList{"Laundry", "80", "1"}));
    EXPECT_EQ(GetFieldVal(85), 150);
    EXPECT_EQ(List(453), (QStringList{"Union fees", "120", "1"}));
    EXPECT_EQ(List(500), (QStringList{"Doctor", "300", "100", "200", "N", "1"}));
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQ22_03")));
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQ03_07")));
    // Two rental properties: worksheets 2 and 3 after the one there was.
    ASSERT_EQ(HighestWorksheetNumber(4), 3);
    LoadWorksheet(4, 2);
    EXPECT_EQ(GetFieldText(710), QStringLiteral("Beach house"));
    EXPECT_EQ(GetFieldVal(716), 52);
    // Read with false so the amount comes back unrounded and keeps its .5.
    EXPECT_EQ(GetFieldVal(719, false), 1200.5L);
    EXPECT_EQ(GetFieldVal(739), 190);
    SaveWorksheet(4, 2);
    EXPECT_TRUE(LookupRequiresSave(QStringLiteral("Q20|2403|Beach house")));
    // The saved return holds the import.
    const QStringList imported = Texts();
    // Clears the store and reopens the saved return with the typed tax file number, then compares
    // each field's text. A match shows the import was written into current.
    ClearAllFields();
    TypedTaxFileNumber = kTfn;
    ASSERT_EQ(OpenReturnFile(current), kReturnFileRead);
    EXPECT_EQ(Texts(), imported);
}

TEST_F(Import, FailuresLeaveTheReturnAsItWasSaved)
{
    struct TCase {
        const char *file;
        QString tfn;
        TImportOutcome outcome;
        QStringList messages;
    };
    const QString decryptFailed = QStringLiteral(
        "Failed to decrypt the selected file's contents. Please check that:\r- your tax file number is correct\r- the file "
        "was exported from Grentle");
    // Each case first saves the return with its own tax file number. A wrong number fails
    // decryption and gives TfnMismatch; a malformed line or a missing file gives Refused, with a
    // message naming the line or the file.
    const TCase cases[] = {
        {"records.dulo", QStringLiteral("876543210"), TImportOutcome::TfnMismatch, {decryptFailed}},
        {"blank-line.dulo", kTfn, TImportOutcome::Refused,
         {"The selected file cannot be imported: line 3 is blank. Nothing has been imported."}},
        {"extra-column.dulo", kTfn, TImportOutcome::Refused,
         {"The selected file cannot be imported: line 3 holds 3 values for record 13, which takes 2. Nothing has been "
          "imported."}},
        {"missing.dulo", kTfn, TImportOutcome::Refused,
         {QStringLiteral("The selected file \"") + Fixture("missing.dulo") + "\" does not exist."}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.file);
        SetFieldStr(1, c.tfn);
        ASSERT_TRUE(SaveReturnFile(current));
        const QStringList before = Texts();
        dialogs.clear();
        EXPECT_EQ(RunImport(Fixture(c.file)), c.outcome);
        EXPECT_EQ(dialogs.texts(), c.messages);
        EXPECT_EQ(Texts(), before);
        // The Parking row SetUp wrote stays the only row in every case.
        EXPECT_EQ(List(449), (QStringList{"Parking", "30"}));
    }
}

// An amount column holding what is no amount the return can hold refuses
// the file, naming the record's line; text that is no number reads as 0,
// and a description may hold any text.
class ImportAmounts : public test::StoreTest {};

TEST_F(ImportAmounts, NonFiniteAndOutOfRangeAmountsAreRefusedWithTheirLine)
{
    const QString header = QStringLiteral(",123456782,Dulo Grentle Import File");
    const QString zeros = QStringLiteral("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    struct TCase {
        QString record;
        bool refused;
    };
    const TCase cases[] = {
        {"13,Taxi,1e4000", true},
        {"13,Taxi,nan", true},
        {"13,Taxi, -Infinity ", true},
        {"13,Taxi,1e99999", true},
        {"13,Taxi,1e12", true},
        {"13,Taxi,-1000000000000", true},
        {"23,Doctor,300,inf,0", true},
        {"4,Bank,120,NaN", true},
        {"2,12345678901,,Payer,1000,50000,12000,1e30", true},
        {"9,Holden,1e4000,R,1", true},
        {"14,Laundry,80,nan", true},
        {"8,Flat,2 Main St,City,VIC,3000,01/01/2001,40,nan,0," + zeros + ",0", true},
        {"13,Taxi,999999999900", false},   // the largest amount, with the 30 before it
        {"13,Taxi,abc", false},
        {"13,Infinity Taxis,50", false},
        {"9,Holden,100,nan,1", false},   // the engine code is a text
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(qPrintable(c.record));
        // Cleared per case so that field 83 holds only this case's rows; even after a refusal its
        // magnitude must stay below 1e13.
        ClearAllFields();
        TFileImporter importer(QStringLiteral("x.dulo"), kTfn);
        try {
            importer.ImportLines({header, QStringLiteral("13,Parking,30"), c.record});
            EXPECT_FALSE(c.refused);
        } catch (const EImportAmountError &e) {
            EXPECT_TRUE(c.refused);
            EXPECT_EQ(e.Line, 3);
            EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(QStringLiteral("line 3: ")));
        }
        // Whatever was taken stays within what the store can hold.
        EXPECT_LT(std::fabs(GetFieldVal(83)), 1e13L);
    }
}

TEST_F(Import, AnAmountThatIsNoNumberIsRefusedWithItsLine)
{
    const QStringList before = Texts();
    // RunImport turns the amount error into the refusal dialog and leaves the store as it was.
    EXPECT_EQ(RunImport(Fixture("bad-amount.dulo")), TImportOutcome::Refused);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "The selected file cannot be imported: line 3 holds \"1e4000\", which is not an "
                                   "amount. Nothing has been imported.")});
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(List(449), (QStringList{"Parking", "30"}));
}

// Each total is worked out once, over every row the import added: the
// medical expense rows' net column and the offset they give, and the
// travel total, match a row by row account.
TEST_F(Import, TotalsCoverEveryImportedRow)
{
    QStringList lines{QStringLiteral(",123456782,Dulo Grentle Import File")};
    long double net = 0, travel = 30;
    // 300 pairs of records. Each Doctor row nets 100+i minus i mod 7, and each Taxi row adds i mod
    // 11 to the 30 already held by Parking. For i = 8: net 108 - 1 = 107, travel plus 8.
    for (int i = 0; i < 300; ++i) {
        lines << QStringLiteral("23,Doctor %1,%2,%3,0").arg(i).arg(100 + i).arg(i % 7);
        net += (100 + i) - (i % 7);
        lines << QStringLiteral("13,Taxi %1,%2").arg(i).arg(i % 11);
        travel += i % 11;
    }
    TFileImporter importer(QStringLiteral("x.dulo"), kTfn);
    importer.ImportLines(lines);
    const QStringList medical = List(500);
    ASSERT_EQ(medical.size(), 300 * 6);
    // Each medical row has 6 cells, and cell 3 holds that row's net.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(medical[i * 6 + 3].toDouble(), (100 + i) - (i % 7)) << i;
    // The offset comes from the sum of all 300 nets: RoundEven((net - 1500) * 0.2). A total taken
    // over only some rows would differ.
    EXPECT_EQ(GetFieldVal(221), RoundEven((net - 1500) * 0.2L));
    EXPECT_EQ(GetFieldVal(83), travel);
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQ40_01")));
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQ22_03")));
}

TEST_F(Import, NothingButTheReturnFileIsWritten)
{
    QTemporaryDir watchedTemp, watchedHome;
    // TMPDIR and HOME point at empty folders during the imports, so any file written there would
    // show up below; the old values are restored afterwards.
    const QByteArray oldTemp = qgetenv("TMPDIR"), oldHome = qgetenv("HOME");
    qputenv("TMPDIR", QFile::encodeName(watchedTemp.path()));
    qputenv("HOME", QFile::encodeName(watchedHome.path()));
    const QString copy = watchedHome.filePath(QStringLiteral("export.dulo"));
    ASSERT_TRUE(QFile::copy(Fixture("records.dulo"), copy));
    // The copy is replaced before each run, so the refused file is imported from the same path as
    // the successful one.
    for (const char *file : {"records.dulo", "blank-line.dulo"}) {
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(Fixture(file), copy));
        RunImport(copy);
    }
    qputenv("TMPDIR", oldTemp);
    qputenv("HOME", oldHome);
    const auto entries = [](const QString &path) {
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    EXPECT_TRUE(entries(watchedTemp.path()).isEmpty());
    EXPECT_EQ(entries(watchedHome.path()), QStringList{"export.dulo"});
    // After a success and a refusal, only this.tax and this.BAK sit beside the return, and HOME
    // holds nothing but the copied export.
    EXPECT_EQ(entries(returnDir.path()), (QStringList{"this.BAK", "this.tax"}));
}

}  // namespace
