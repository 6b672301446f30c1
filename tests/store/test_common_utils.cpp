/*
 * Exercises the shared utility unit: the vision-impaired command-line switch, message boxes
 * recorded by test::ScriptedDialogs, regional number and date formatting, application codes and
 * titles, exception reporting, registry-style values read from the settings file named by
 * DULO_SETTINGS, file MD5 digests and help-file lookup. Several tests change process-wide globals
 * (VisionImpairedMode, TwoDigitYearCenturyWindow, FormatSettings) and restore only some of them.
 * The settings tests share a fixture that points DULO_SETTINGS at a file in a fresh temporary
 * folder and puts the variable back in TearDown.
 */
#include "store/CommonUtilsUnit.h"

#include "platform/DateFormats.h"
#include "store/ProgramState.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace dulo;

TEST(CommonUtils, CommandLineVisionImpairedSwitch)
{
    // Only a whole parameter "/v" or "/V" sets the mode, at any position; "/V2", "-V", a bare "V"
    // and no parameters leave it off.
    const struct { QStringList params; bool set; } cases[] = {
        {{"/v"}, true},
        {{"file.dul", "/V"}, true},
        {{"/V2"}, false},
        {{"-V"}, false},
        {{"V"}, false},
        {{}, false},
    };
    for (const auto &c : cases) {
        // Reset before each case so that a true left by an earlier case cannot make a false case
        // pass.
        VisionImpairedMode = false;
        ParseCommandLine(c.params);
        EXPECT_EQ(VisionImpairedMode, c.set) << c.params.join(' ').toStdString();
    }
    // Restore the global so later tests start with the mode off.
    VisionImpairedMode = false;
}

TEST(CommonUtils, MessageBoxLayoutsIconsAndResults)
{
    test::ScriptedDialogs dialogs;
    // Builds a button set by OR-ing Btn(b) for each listed button; an empty list gives 0.
    const auto set = [](std::initializer_list<TMsgDlgBtn> bs) {
        TMsgDlgButtons s = 0;
        for (auto b : bs)
            s |= Btn(b);
        return s;
    };
    // Each combination maps to one box style; combinations with no matching style, such as {Yes}
    // or {Yes, No, Help}, and the empty set fall back to Ok.
    const struct { TMsgDlgButtons buttons; BoxStyle style; } layouts[] = {
        {set({mbOK}), BoxStyle::Ok},
        {set({mbOK, mbCancel}), BoxStyle::OkCancel},
        {set({mbOK, mbHelp}), BoxStyle::OkHelp},
        {set({mbAbort, mbRetry, mbIgnore}), BoxStyle::AbortRetryIgnore},
        {set({mbYes, mbNo, mbCancel}), BoxStyle::YesNoCancel},
        {set({mbYes, mbNo}), BoxStyle::YesNo},
        {set({mbRetry, mbCancel}), BoxStyle::RetryCancel},
        {set({mbYes}), BoxStyle::Ok},
        {set({mbYes, mbNo, mbHelp}), BoxStyle::Ok},
        {0, BoxStyle::Ok},
    };
    for (const auto &l : layouts) {
        dialogs.clear();
        AppMessageDlg("text", mtInformation, l.buttons);
        // Asserted so that the [0] index below is never out of range.
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].style, l.style) << l.buttons;
        EXPECT_EQ(dialogs.shown()[0].caption, ApplicationTitleText());
    }

    // Confirmation and custom boxes get no icon, so only three of the five kinds show one.
    const struct { TMsgDlgType kind; BoxIcon icon; } icons[] = {
        {mtWarning, BoxIcon::Warning}, {mtError, BoxIcon::Error}, {mtInformation, BoxIcon::Information},
        {mtConfirmation, BoxIcon::None}, {mtCustom, BoxIcon::None},
    };
    for (const auto &i : icons) {
        dialogs.clear();
        AppMessageDlg("text", i.kind, mbYesNo);
        EXPECT_EQ(dialogs.shown().at(0).icon, i.icon) << i.kind;
    }

    // {Yes} alone: one OK button, result 1.
    EXPECT_EQ(AppMessageDlg("q", mtConfirmation, Btn(mbYes)), mrOk);
    // answer sets the result the scripted box returns instead of a user's click.
    dialogs.answer(mrNo);
    EXPECT_EQ(AppMessageDlg("q", mtConfirmation, mbYesNo), mrNo);
    dialogs.answer(mrNone);  // a box closed without a button reads as OK
    EXPECT_EQ(AppMessageDlg("q", mtConfirmation, mbOKOnly), mrOk);

    dialogs.clear();
    AppShowMessage("plain");
    EXPECT_EQ(dialogs.shown().at(0).style, BoxStyle::Ok);
    EXPECT_EQ(dialogs.shown().at(0).icon, BoxIcon::None);

    dialogs.clear();
    EXPECT_FALSE(ConfirmWarningBox("sure?"));  // No is the default
    const MessageRequest &w = dialogs.shown().at(0);
    EXPECT_EQ(w.caption, "Warning");
    EXPECT_EQ(w.style, BoxStyle::YesNo);
    EXPECT_EQ(w.icon, BoxIcon::Warning);
    dialogs.answer(mrYes);
    EXPECT_TRUE(ConfirmWarningBox("sure?"));
}

TEST(CommonUtils, RegionalFormats)
{
    // Saved so it can be restored at the end. SetRegionalFormats forces the window to 50 and the
    // locale to 3081 whatever was set before, and currency still prints with "$" despite the "EUR"
    // symbol.
    const int window = TwoDigitYearCenturyWindow;
    TwoDigitYearCenturyWindow = 89;
    FormatSettings.currencySymbol = "EUR";
    SetRegionalFormats();
    EXPECT_EQ(TwoDigitYearCenturyWindow, 50);
    EXPECT_EQ(FormatSettings.localeId, 3081);

    // The sign goes before the symbol; -0.001 rounds to zero and loses its sign; 999.5 with no
    // decimals rounds up to "$1,000"; with no decimals given, two places are shown.
    EXPECT_EQ(FormatCurrency(1234.5L, 2), "$1,234.50");
    EXPECT_EQ(FormatCurrency(-5.0L, 2), "-$5.00");
    EXPECT_EQ(FormatCurrency(1234567.891L), "$1,234,567.89");
    EXPECT_EQ(FormatCurrency(-0.001L, 2), "$0.00");
    EXPECT_EQ(FormatCurrency(999.5L, 0), "$1,000");
    EXPECT_EQ(FormatThousands(-1234567.0L, 0), "-1,234,567");

    const QDate date(2008, 6, 30);
    EXPECT_EQ(FormatShortDateText(date), "30/06/2008");
    EXPECT_EQ(FormatLongDateText(date), "Monday, 30 June 2008");
    EXPECT_EQ(FormatDateTimeText("ddd d MMM yy", QDate(2007, 7, 1)), "Sun 1 Jul 07");
    EXPECT_EQ(FormatShortTimeText(QTime(13, 5)), "1:05 PM");
    EXPECT_EQ(FormatLongTimeText(QTime(0, 7, 9)), "12:07:09 AM");
    // Here "mm" after "hh" is read as minutes, giving "09:41".
    EXPECT_EQ(FormatDateTimeText("dd/mm/yyyy hh:mm", date, QTime(9, 41)), "30/06/2008 09:41");
    TwoDigitYearCenturyWindow = window;
}

TEST(CommonUtils, ApplicationCodesAndTitles)
{
    // " DULO2008.EXE " gives "dulo" after trimming and case folding, while a name that starts with
    // the year gives an empty code.
    EXPECT_EQ(ApplicationCodeOf(" DULO2008.EXE "), "dulo");
    EXPECT_EQ(ApplicationCodeOf("2008dulo"), "");
    EXPECT_EQ(ApplicationCodeOf("medstat2008.exe"), "medstat");
    EXPECT_EQ(ApplicationTitle("Dulo"), "Dulo 2008");
    // Titles are matched after trimming and regardless of case; an unknown or empty code gives
    // "Unknown application".
    EXPECT_EQ(ApplicationTitle(" MEDSTAT "), "Dulo Medicare Statement 2008");
    EXPECT_EQ(ApplicationTitle("xyz"), "Unknown application");
    EXPECT_EQ(ApplicationTitle(""), "Unknown application");
}

TEST(CommonUtils, ExceptionsReachingTheProgramAreShown)
{
    test::ScriptedDialogs dialogs;
    // I/O error 103 is reported as a drive read failure, with an error icon and a single OK
    // button.
    TDuloExceptionHandler::HandleException(nullptr, EInOutError(103));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Unable to read from drive.");
    EXPECT_EQ(dialogs.shown()[0].icon, BoxIcon::Error);
    EXPECT_EQ(dialogs.shown()[0].style, BoxStyle::Ok);

    // Any other failure names what failed instead of vanishing.
    dialogs.clear();
    TDuloExceptionHandler::HandleException(nullptr, EInOutError(32));
    TDuloExceptionHandler::HandleException(nullptr, std::runtime_error("Cannot save the return"));
    EXPECT_EQ(dialogs.texts(), QStringList({"An unexpected error occurred: I/O error 32",
                                            "An unexpected error occurred: Cannot save the return"}));
    // A text that merely looks like a drive error is not one.
    dialogs.clear();
    TDuloExceptionHandler::HandleException(nullptr, std::runtime_error("I/O error 103"));
    EXPECT_NE(dialogs.texts().value(0), "Unable to read from drive.");

    dialogs.clear();
    // EAbort is silent: no box is shown.
    TDuloExceptionHandler::HandleException(nullptr, EAbort());
    EXPECT_TRUE(dialogs.shown().empty());

    // From a catch-all block.
    for (int kind = 0; kind < 2; ++kind) {
        try {
            if (kind == 0)
                throw EInOutError(100);
            // A thrown value that is not an exception still gives the generic message, without
            // detail.
            throw 42;
        } catch (...) {
            // Must be called inside the catch block, where the exception in flight is still
            // current.
            TDuloExceptionHandler::HandleCurrentException(nullptr);
        }
    }
    // Texts from both loop passes add up because nothing clears the dialogs inside the loop.
    EXPECT_EQ(dialogs.texts(), QStringList({"Unable to read from drive.", "An unexpected error occurred."}));
}

// Each test gets its own temporary folder, so a settings file never carries over between tests.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = qgetenv("DULO_SETTINGS");
        // qgetenv returns an empty value both for an unset and for an empty variable, so this flag
        // tells TearDown whether to restore the value or unset it.
        hadPrevious_ = qEnvironmentVariableIsSet("DULO_SETTINGS");
        path_ = dir_.filePath("dulo.conf");
        qputenv("DULO_SETTINGS", path_.toLocal8Bit());
    }
    void TearDown() override
    {
        if (hadPrevious_)
            qputenv("DULO_SETTINGS", previous_);
        else
            qunsetenv("DULO_SETTINGS");
    }
    // Truncates and rewrites the file. A failed ASSERT here only returns from this helper, and the
    // test goes on.
    void Write(const QByteArray &contents)
    {
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    QTemporaryDir dir_;
    QString path_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};

TEST_F(SettingsFileTest, ReadRegistryValueByKind)
{
    EXPECT_EQ(SettingsFilePath(), path_);
    // Before any Write the file does not exist, and every read gives an invalid QVariant.
    EXPECT_FALSE(ReadRegistryValue(RegistryRoot::LocalMachine, "Software\\Dulo\\Client", "ShowRequirements").isValid())
        << "no file yet";
    // Value kinds: plain text stays a QString; quoted text loses its quotes and keeps its commas;
    // dword: hex gives an Int (0x1f is 31); @ByteArray gives raw bytes; a malformed dword gives an
    // invalid value.
    Write("[HKLM]\n"
          "Software\\Dulo\\Client\\ShowRequirements=1\n"
          "Software\\Dulo\\Client\\RequirementsURL=\"https://example.com/req?a=1,b=2\"\n"
          "Software\\Dulo\\Client\\Count=dword:0000001f\n"
          "Software\\Dulo\\Client\\Blob=@ByteArray(\\0\\x1\\xff)\n"
          "Software\\Dulo\\Client\\Bad=dword:xyz\n"
          "[HKCU]\n"
          "Software\\Dulo\\Client\\UserOnly=yes\n");
    const QString key = "Software\\Dulo\\Client";
    const QVariant text = ReadRegistryValue(RegistryRoot::LocalMachine, key, "ShowRequirements");
    EXPECT_EQ(text.typeId(), QMetaType::QString);
    EXPECT_EQ(text.toString(), "1");
    // Forward slashes and a trailing slash in the key find the same entry as backslashes.
    EXPECT_EQ(ReadRegistryValue(RegistryRoot::LocalMachine, "Software/Dulo/Client/", "RequirementsURL").toString(),
              "https://example.com/req?a=1,b=2");
    const QVariant count = ReadRegistryValue(RegistryRoot::LocalMachine, key, "Count");
    EXPECT_EQ(count.typeId(), QMetaType::Int);
    EXPECT_EQ(count.toInt(), 31);
    const QVariant blob = ReadRegistryValue(RegistryRoot::LocalMachine, key, "Blob");
    EXPECT_EQ(blob.typeId(), QMetaType::QByteArray);
    EXPECT_EQ(blob.toByteArray(), QByteArray("\0\x01\xff", 3));

    EXPECT_FALSE(ReadRegistryValue(RegistryRoot::LocalMachine, key, "Bad").isValid());
    EXPECT_FALSE(ReadRegistryValue(RegistryRoot::LocalMachine, key, "Missing").isValid());
    EXPECT_FALSE(ReadRegistryValue(RegistryRoot::LocalMachine, "Software\\Other", "ShowRequirements").isValid());
    // The roots are separate sections, so an HKCU value cannot be seen under LocalMachine.
    EXPECT_FALSE(ReadRegistryValue(RegistryRoot::LocalMachine, key, "UserOnly").isValid());
    EXPECT_EQ(ReadRegistryValue(RegistryRoot::CurrentUser, key, "UserOnly").toString(), "yes");

    // Read only: nothing is written back.
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw text still holds the dword form, which shows the read did not rewrite the file.
    EXPECT_TRUE(f.readAll().contains("dword:0000001f"));
}

TEST_F(SettingsFileTest, TheFileIsParsedAgainOnlyWhenItChanges)
{
    const QString key = "Software\\Dulo\\Client";
    Write("[HKLM]\nSoftware\\Dulo\\Client\\Name=first\n");
    EXPECT_EQ(ReadRegistryValue(RegistryRoot::LocalMachine, key, "Name").toString(), "first");
    // st records the size and times of the first version.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path_).constData(), &st), 0);

    // Same size, same time, same file: the parsed file is kept.
    Write("[HKLM]\nSoftware\\Dulo\\Client\\Name=other\n");
    // "first" and "other" have the same length, and the original times are put back, so the file
    // looks unchanged and the earlier parse is returned.
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path_).constData(), times, 0), 0);
    EXPECT_EQ(ReadRegistryValue(RegistryRoot::LocalMachine, key, "Name").toString(), "first");

    // Any change of time or size is read.
    Write("[HKLM]\nSoftware\\Dulo\\Client\\Name=second!\n");
    EXPECT_EQ(ReadRegistryValue(RegistryRoot::LocalMachine, key, "Name").toString(), "second!");
    Write("[HKLM]\nSoftware\\Dulo\\Client\\Name=third!!\n");
    // "third!!" has the same length as "second!", so only the modification time, moved 5 seconds
    // later, marks the change.
    const timespec later[2] = {st.st_atim, {st.st_mtim.tv_sec + 5, st.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path_).constData(), later, 0), 0);
    EXPECT_EQ(ReadRegistryValue(RegistryRoot::LocalMachine, key, "Name").toString(), "third!!");
    // Once the file is removed, reads are invalid and no cached value is served.
    ASSERT_TRUE(QFile::remove(path_));
    EXPECT_FALSE(ReadRegistryValue(RegistryRoot::LocalMachine, key, "Name").isValid());
}

TEST(CommonUtils, MD5OfFiles)
{
    QTemporaryDir dir;
    // Known digests for empty input and "abc"; the 200000-byte case has no expected digest, so
    // only its 32-character length is checked.
    const struct { QByteArray contents; const char *md5; } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {QByteArray(200000, 'a'), nullptr},
    };
    int i = 0;
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::number(i++));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contents);
        f.close();
        const QString md5 = MD5HexOf(path);
        EXPECT_EQ(md5.size(), 32);
        if (c.md5) {
            EXPECT_EQ(md5, c.md5);
        }
    }
    // A missing file raises EInOutError with error code 2.
    try {
        MD5HexOf(dir.filePath("missing"));
        FAIL() << "a missing file must raise";
    } catch (const EInOutError &e) {
        EXPECT_EQ(e.ErrorCode(), 2);
    }
}

TEST(CommonUtils, HelpFileInTheProgramFolder)
{
    // When no file is found, the long name is returned without a folder.
    EXPECT_EQ(HelpFileName("nosuch"), "dulonosuch2008.hlp");
    const QDir folder(QCoreApplication::applicationDirPath());
    const QString shortName = folder.filePath("dulohelptest.hlp");
    const QString longName = folder.filePath("dulohelptest2008.hlp");
    // With both files in the program folder, the long name ending in the year is preferred over
    // the short one.
    QFile(shortName).open(QIODevice::WriteOnly);
    EXPECT_EQ(HelpFileName("helptest"), shortName);
    QFile(longName).open(QIODevice::WriteOnly);
    EXPECT_EQ(HelpFileName("helptest"), longName);
    // Removed so that later runs start with neither file in the program folder.
    QFile::remove(shortName);
    QFile::remove(longName);
}
