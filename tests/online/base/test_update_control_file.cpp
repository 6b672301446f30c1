/*
 * Tests reading an update control file and choosing which downloads an installation needs. Version
 * texts become a pair of high and low halves, and control lines become entries. Loading after the
 * program files are set fills each entry's local version from a version block inside the installed
 * file. TInstalled writes such files into a temporary directory that lasts as long as the object.
 * Selected runs SetProgramFiles, LoadFromBytes and DropUnneededEntries in that order and lists the
 * downloads that remain.
 */
#include "online/base/UpdateControlFile.h"
#include "platform/VersionBlock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dulo;

namespace {

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// An installed program file carrying `version` (none when empty).
void WriteProgramFile(const QString &path, const QString &version)
{
    // 64 filler bytes come before the block, so the block is found after leading content; with no
    // version the file has no block at all.
    QByteArray bytes(64, '\x7f');
    if (!version.isEmpty())
        bytes += BuildVersionBlock({{"StringFileInfo\\0C0904E4\\FileVersion", version}});
    WriteFile(path, bytes);
}

struct TInstalled {
    QTemporaryDir dir;
    QList<TProgramFile> files;
    // Only the main program and the CGT file are written; the FTB entry names a path that does not
    // exist.
    explicit TInstalled(const QString &duloVersion, const QString &cgtVersion = "2008.1.0.848")
    {
        WriteProgramFile(dir.filePath("dulo"), duloVersion);
        WriteProgramFile(dir.filePath("duloCGT2008.so"), cgtVersion);
        files = {{"DULO=", dir.filePath("dulo")},
                 {"CGT=", dir.filePath("duloCGT2008.so")},
                 {"FTB=", dir.filePath("duloFTB2008.so")}};  // not installed
    }
};

QStringList Selected(const TInstalled &installed, const QByteArray &controlFile)
{
    TInternetUpdateControlFileHandler handler;
    handler.SetProgramFiles(installed.files);
    handler.LoadFromBytes(controlFile);
    DropUnneededEntries(handler);
    QStringList names;
    for (int i = 0; i < handler.Count(); ++i)
        names << handler.Entry(i).DownloadFile;
    return names;
}

}  // namespace

TEST(UpdateControlFile, VersionTexts)
{
    struct {
        const char *text;
        qint32 high, low;
        const char *shown;
    } cases[] = {
        {"2008.1.0.848", 2008 * 65536 + 1, 848, "2008.1.0.848"},
        {"2008,1,0,848", 2008 * 65536 + 1, 848, "2008.1.0.848"},
        {"2008.1", -1, -1, "0.0.0.0"},           // fewer than two dots
        {"2008", -1, -1, "0.0.0.0"},
        {"", -1, -1, "0.0.0.0"},
        {"2008.1.0", 2008 * 65536 + 1, -1, "2008.1.0.0"},
        {"x.1.0.1", -1, -1, "0.0.0.0"},          // first number unreadable
        {"2008.x.0.1", 2008 * 65536, -1, "2008.0.0.0"},  // second unreadable: no low half
        {"2008.1.0.y", 2008 * 65536 + 1, -1, "2008.1.0.0"},
        {"1.65537.2.3", 65536 + 1, 2 * 65536 + 3, "1.1.2.3"},  // each half keeps 16 bits
    };
    for (const auto &c : cases) {
        TVersionValue v;
        ParseVersionText(c.text, v);
        EXPECT_EQ(v.High, c.high) << c.text;
        EXPECT_EQ(v.Low, c.low) << c.text;
        EXPECT_EQ(VersionToText(v), c.shown) << c.text;
    }
    // High decides first and Low only on a tie; a pair of -1 halves sorts below 0.0.0.0.
    EXPECT_LT(CompareVersions({2008 * 65536 + 1, 848}, {2008 * 65536 + 1, 900}), 0);
    EXPECT_LT(CompareVersions({-1, -1}, {0, 0}), 0);
    EXPECT_GT(CompareVersions({2008 * 65536 + 2, 0}, {2008 * 65536 + 1, 900}), 0);
}

TEST(UpdateControlFile, ReadsLineFields)
{
    TUpdateControlEntry e;
    ParseControlLine("DULO, dulo, 7, 2008.1.0.900, 12345, 2008.1.0.848, patches/dulo_848.bin, "
                     "ABCDEF0123, ignored",
                     e);
    EXPECT_EQ(e.AppCode, "DULO");
    EXPECT_EQ(e.TargetFile, "dulo");
    EXPECT_EQ(e.Number, 7);
    EXPECT_EQ(e.NewVersion, (TVersionValue{2008 * 65536 + 1, 900}));
    EXPECT_EQ(e.FileSize, 12345);
    EXPECT_EQ(e.FromVersion, (TVersionValue{2008 * 65536 + 1, 848}));
    EXPECT_EQ(e.DownloadFile, "patches/dulo_848.bin");
    EXPECT_EQ(e.Checksum, "ABCDEF0123");  // the eighth field; a ninth is ignored

    // A field right after a comma loses its first character; blanks and
    // control characters are trimmed; bad numbers read 0; missing fields
    // keep their defaults.
    ParseControlLine("DULO,dulo,  x ,2008.1.0.900\t\r", e);
    EXPECT_EQ(e.TargetFile, "ulo");
    EXPECT_EQ(e.Number, 0);
    // The version text is kept as read next to the parsed value, without the trimmed tab and CR.
    EXPECT_EQ(e.NewVersionText, "008.1.0.900");
    EXPECT_EQ(e.FileSize, 0);
    EXPECT_TRUE(e.FromVersion.IsNone());
    EXPECT_TRUE(e.DownloadFile.isEmpty());

    // A line starting with "//" gives an empty app code, as does a line starting with a comma; the
    // load test below shows both kinds are dropped.
    ParseControlLine("//DULO, dulo, 1, 2008.1.0.900, 10, , x.bin", e);
    EXPECT_TRUE(e.AppCode.isEmpty());
    // The app code is capped at 255 characters.
    ParseControlLine(QString(300, 'A') + ", b", e);
    EXPECT_EQ(e.AppCode.size(), 255);
}

TEST(UpdateControlFile, LoadsEntriesAndInstalledVersions)
{
    TInstalled installed("2008.1.0.848");
    TInternetUpdateControlFileHandler handler;
    handler.SetProgramFiles(installed.files);
    handler.LoadFromBytes("// comment line\r\n"
                          ", dulo, 1, 2008.1.0.900, 10, , no-app.bin\r\n"
                          "\r\n"
                          "DULO, DULO, 1, 2008.1.0.900, 10, 2008.1.0.848, patch.bin\n"
                          "CGT, duloCGT2008.so, 1, 2008.1.0.900, 10, , cgt.bin\n"
                          "FTB, duloFTB2008.so, 1, 2008.1.0.900, 10, , ftb.bin\n"
                          "DOC, guide.pdf, 1, 2008.1.0.900, 10, , guide.pdf");
    // Of the seven lines, the comment, the line without an app code and the blank line are
    // dropped, leaving four entries in file order. The target "DULO" in capitals still reads the
    // installed dulo version. The missing FTB file reads as none, and guide.pdf, which is not a
    // program file, gets no version text and kind 0.
    ASSERT_EQ(handler.Count(), 4);
    struct {
        const char *text;
        quint8 kind;
    } expected[] = {{"2008.1.0.848", 1}, {"2008.1.0.848", 2}, {"0.0.0.0", 2}, {"", 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(handler.Entry(i).LocalVersionText, expected[i].text) << i;
        EXPECT_EQ(handler.Entry(i).Kind, expected[i].kind) << i;
    }
    EXPECT_TRUE(handler.Entry(2).LocalVersion.IsNone());  // file missing

    const QString path = installed.dir.filePath("control.txt");
    WriteFile(path, "DOC, guide.pdf, 1, 2008.1.0.900, 10, , guide.pdf\n");
    // Loading again replaces all entries, and a missing file leaves none.
    handler.LoadFromFile(path);
    EXPECT_EQ(handler.Count(), 1);
    handler.LoadFromFile(installed.dir.filePath("missing.txt"));
    EXPECT_EQ(handler.Count(), 0);
}

// A patch is chosen only when its from version equals the installed one and its new version is
// higher. A full package, which has no from version, is chosen when the installed program is older
// or has no version block. Order in the file counts: a package before an unusable patch gives
// nothing, and a package after one is chosen. An entry for another file stays only if its new
// version is readable.
TEST(UpdateControlFile, SelectsWhatThisInstallationNeeds)
{
    const QByteArray patch = "DULO, dulo, 1, 2008.1.0.900, 10, 2008.1.0.848, dulo_848.bin\n";
    const QByteArray full = "DULO, dulo, 1, 2008.1.0.900, 10, , DULO2008_all.bin\n";
    const QByteArray otherPatch = "DULO, dulo, 1, 2008.1.0.900, 10, 2008.1.0.800, dulo_800.bin\n";
    struct {
        const char *name;
        const char *installed;
        QByteArray file;
        QStringList selected;
    } cases[] = {
        {"patch for the installed version", "2008.1.0.848", patch, {"dulo_848.bin"}},
        {"already at the new version", "2008.1.0.900", patch, {}},
        {"patch for another version", "2008.1.0.850", patch, {}},
        {"patch of a file not ours", "2008.1.0.848",
         "DULO, readme, 1, 2008.1.0.900, 10, 2008.1.0.848, readme.bin\n", {}},
        {"blank-less field misses our file", "2008.1.0.848",
         "DULO,dulo, 1, 2008.1.0.900, 10, 2008.1.0.848, dulo_848.bin\n", {}},
        {"other file with a new version stays", "2008.1.0.848",
         "DOC, guide.pdf, 1, 2008.1.0.900, 10, , guide.pdf\n", {"guide.pdf"}},
        {"other file without a readable version", "2008.1.0.848",
         "DOC, guide.pdf, 1, 2008.1, 10, , guide.pdf\n", {}},
        {"full package replaces an older program", "2008.1.0.700", full, {"DULO2008_all.bin"}},
        {"program without a version block", "", full, {"DULO2008_all.bin"}},
        {"full package before an unusable patch", "2008.1.0.700", full + otherPatch, {}},
        {"full package after an unusable patch", "2008.1.0.700", otherPatch + full, {"DULO2008_all.bin"}},
        {"applicable patch wins over the package", "2008.1.0.848", patch + full, {"dulo_848.bin"}},
        {"package before an applicable patch", "2008.1.0.848", full + patch, {"dulo_848.bin"}},
        {"patch compares application codes with case", "2008.1.0.848",
         patch + "dulo, dulo, 1, 2008.1.0.900, 10, , lower.bin\n", {"dulo_848.bin", "lower.bin"}},
    };
    for (const auto &c : cases) {
        // A fresh TInstalled for each case writes that case's version into a new directory.
        TInstalled installed(c.installed);
        EXPECT_EQ(Selected(installed, c.file), c.selected) << c.name;
    }
}

TEST(UpdateControlFile, KeepsOneApplicationOrNone)
{
    TInstalled installed("2008.1.0.700");
    TInternetUpdateControlFileHandler handler;
    handler.SetProgramFiles(installed.files);
    handler.LoadFromBytes("DULO, dulo, 1, 2008.1.0.900, 10, , a.bin\n"
                          "WUFE, wufe2008.exe, 1, 2008.1.0.900, 10, , b.bin\n"
                          "dulo, guide.pdf, 1, 2008.1.0.900, 10, , c.bin\n");
    // Application codes match without regard to case, so "Dulo" keeps both the DULO and the dulo
    // entry in their order and drops WUFE.
    KeepApplicationEntries(handler, "Dulo");
    ASSERT_EQ(handler.Count(), 2);
    EXPECT_EQ(handler.Entry(1).DownloadFile, "c.bin");
    RemoveAllEntries(handler);
    EXPECT_EQ(handler.Count(), 0);
}
