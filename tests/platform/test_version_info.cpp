/*
 * Checks how TVQInfoExe reads version strings. By default it reads the running program's own
 * embedded block, and it reads any other file once SetExeName names it. Values come from the table
 * for the current language id. ReadVersionInfo must run after SetLangId or SetExeName before new
 * values show. A file with no well-formed block leaves the values read before in place, while a
 * language with no table in an existing block empties them. GetFileVersionText and TExeVersion are
 * checked against the same values.
 */
#include "platform/VersionBlock.h"
#include "platform/info.h"
#include "store/CommonUtilsUnit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace dulo;

namespace {
// ASSERT_TRUE in a void helper returns only from this helper on failure: the test is marked
// failed, but the caller goes on without the file.
void WriteBytesFile(const QString &path, const QByteArray &contents)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contents);
}
}  // namespace

TEST(VersionInfo, ReadsTheRunningProgramsOwnBlock)
{
    TVQInfoExe info;
    EXPECT_EQ(info.LangId(), "0409");
    EXPECT_EQ(info.ExeName(), QCoreApplication::applicationFilePath());

    // The program's block carries a table for 0C09, so each value below is filled except
    // CompanyName, which that table leaves blank.
    info.SetLangId("0C09");
    info.ReadVersionInfo();
    EXPECT_EQ(info.FileVersion(), DULO_FILE_VERSION);
    EXPECT_FALSE(info.FileVersion().isEmpty());
    EXPECT_EQ(info.ProductName(), "Dulo 2008");
    EXPECT_EQ(info.ProductVersion(), DULO_FILE_VERSION);
    EXPECT_FALSE(info.LegalCopyright().isEmpty());
    EXPECT_TRUE(info.CompanyName().isEmpty());

    // No table for this language: every value empty.
    info.SetLangId("0409");
    info.ReadVersionInfo();
    EXPECT_TRUE(info.FileVersion().isEmpty());
    EXPECT_TRUE(info.ProductName().isEmpty());

    EXPECT_EQ(GetFileVersionText(QCoreApplication::applicationFilePath()), DULO_FILE_VERSION);
    TExeVersion version(QCoreApplication::applicationFilePath());
    EXPECT_EQ(version.LegalNotice(), version.VersionInfo().LegalCopyright());
}

TEST(VersionInfo, FilesWithoutABlockLeaveTheValues)
{
    QTemporaryDir dir;
    TVQInfoExe info;
    info.SetLangId("0C09");
    info.ReadVersionInfo();
    ASSERT_FALSE(info.FileVersion().isEmpty());

    const QString plain = dir.filePath("plain.bin");
    // A marker without a well-formed block after it does not count either.
    WriteBytesFile(plain, "no version here" + VersionBlockMarker() + "StringFileInfo\\0C0904E4\\FileVersion");
    // Three ways to have no block: a file with only a broken marker, a missing file and an empty
    // name. Each leaves FileVersion at the value read above.
    for (const QString &name : {plain, dir.filePath("missing.bin"), QString()}) {
        info.SetExeName(name);
        info.ReadVersionInfo();
        EXPECT_EQ(info.FileVersion(), DULO_FILE_VERSION) << name.toStdString();
    }
    EXPECT_EQ(GetFileVersionText(plain), "");
}

TEST(VersionInfo, ReadsAnotherFilesTableByLanguage)
{
    QTemporaryDir dir;
    const QString module = dir.filePath("module.so");
    // The truncated marker sits directly before a well-formed block. A reader that took it as a
    // start would run into the real block's bytes; the values read below show that the real table
    // is found.
    const QByteArray broken = VersionBlockMarker() + QByteArray(10, 'x');  // runs off into the real block
    WriteBytesFile(module, QByteArray(1000, '\x90') + broken +
                          BuildVersionBlock({{"StringFileInfo\\040904E4\\FileVersion", "9.8.7.6"},
                                             {"StringFileInfo\\040904e4\\Comments", "lower-case table name"},
                                             {"StringFileInfo\\0C0904E4\\FileVersion", "1.2.3.4"}}) +
                          "trailer");
    TVQInfoExe info;
    info.SetExeName(module);
    info.ReadVersionInfo();
    EXPECT_EQ(info.FileVersion(), "9.8.7.6");
    EXPECT_EQ(info.Comments(), "lower-case table name");
    EXPECT_EQ(GetFileVersionText(module), "1.2.3.4");
}
