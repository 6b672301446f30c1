#include "tests/screens/ScreenFlow.h"

#include "online/DuloCommunicator.h"
#include "online/screens/UpdateScreens.h"
#include "platform/VersionBlock.h"
#include "store/ProgramState.h"
#include "tests/online/TestPeer.h"

#include <QCryptographicHash>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace dulo {
namespace {

// Page 0, the welcome page, moves on to page 1 by itself.
constexpr int kStartPage = 1;

std::string Text(const QString &s) { return s.toStdString(); }
std::vector<std::string> UpdateTexts(const QStringList &list)
{
    std::vector<std::string> out;
    for (const QString &s : list)
        out.push_back(s.toStdString());
    return out;
}

QByteArray Sha(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

class UpdateScreens : public test::ScreenFlowTest {
protected:
    void SetUp() override
    {
        test::ScreenFlowTest::SetUp();
        // The user's download folder, as the desktop's user folders name it.
        ASSERT_TRUE(QDir().mkpath(home_.filePath("config")));
        QFile dirs(home_.filePath("config/user-dirs.dirs"));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DOWNLOAD_DIR=\"" + home_.filePath("Downloads").toUtf8() + "\"\n");
        dirs.close();
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
        updates_ = home_.filePath("Downloads/dulo2008-updates");

        QFile program(home_.filePath("dulo"));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("program " + BuildVersionBlock({{"StringFileInfo\\0C0904E4\\FileVersion", "2008.1.0.848"}}));
        program.close();
        SetRequestProgramFile(program.fileName());
    }
    void TearDown() override
    {
        SetRequestProgramFile(QString());
        qputenv("XDG_CONFIG_HOME", oldConfig_);
        test::ScreenFlowTest::TearDown();
    }

    void Publish(const QString &name, const QByteArray &bytes)
    {
        QFile f(site_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void ServeSite() { peer_.ServeUpdateSite(site_.path()); }

    // Runs the posted messages until page 50 is left (or the window closed).
    void RunCheck()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return Shown() != 50 || closedPrompt_; }, 30000));
        QCoreApplication::sendPostedEvents();
    }

    QTemporaryDir home_, site_;
    QString updates_;
    QByteArray oldConfig_;
    bool closedPrompt_ = false;
    test::TestPeer peer_;
    test::PeerSettings settings_{peer_.Port()};
};

TEST_F(UpdateScreens, DownloadsCheckedFilesAndEndsThroughTheSavePrompt)
{
    const QByteArray package(3000, 'p'), notes("release notes\n"), script("#!/bin/sh\ntouch \"$0.ran\"\n");
    const QByteArray big(100, 'b'), bad(50, 'x');
    Publish("DULO2008_all.bin", package);
    Publish("notes.txt", notes);
    Publish("setup.sh", script);
    QFile::setPermissions(site_.filePath("setup.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Publish("big.bin", big);
    Publish("bad.bin", bad);
    Publish("plain.bin", "plain");
    Publish("duloupdate.txt",
            "// updates of Dulo 2008\r\n"
            "DULO, dulo, 1, 2008.1.0.900, 3000, , DULO2008_all.bin, " + Sha(package) + "\r\n"
            "DULO, notes.txt, 2, 2008.1.0.900, 14, , docs/notes.txt, " + Sha(notes) + "\r\n"
            "DULO, setup.sh, 3, 2008.1.0.900, " + QByteArray::number(script.size()) + ", , setup.sh, " + Sha(script) + "\r\n"
            "DULO, big.bin, 4, 2008.1.0.900, 101, , big.bin, " + Sha(big) + "\r\n"
            "DULO, bad.bin, 5, 2008.1.0.900, 50, , bad.bin, " + Sha(big) + "\r\n"
            "DULO, gone.bin, 6, 2008.1.0.900, 10, , gone.bin, " + Sha("gone") + "\r\n"
            "DULO, plain.bin, 7, 2008.1.0.900, 5, , plain.bin\r\n"
            "OTHER, other.bin, 8, 2008.1.0.900, 5, , other.bin, " + Sha("other") + "\r\n");
    // docs/notes.txt is fetched from the site's sub-folder: publish it there.
    QDir(site_.path()).mkpath("docs");
    QFile::copy(site_.filePath("notes.txt"), site_.filePath("docs/notes.txt"));
    ServeSite();

    AddReturnFile();
    CurrentReturnFileName = FilePath("EXISTING.TAX");
    DataChanged = true;
    // The screenshot is taken while page 50 shows the downloads, when the
    // box naming the downloaded files comes up.
    auto previous = SetMessagePresenter(nullptr);
    QString shot;
    SetMessagePresenter([&](const MessageRequest &r) {
        if (r.text.startsWith("The update has been downloaded") && frame_->CurrentScreen()) {
            shot = QCoreApplication::applicationDirPath() + "/update_page_50.png";
            EXPECT_TRUE(window_->grab().save(shot));
            auto *memo = frame_->CurrentScreen()->findChild<QPlainTextEdit *>("memoStatus");
            EXPECT_TRUE(memo && memo->isVisible());
            EXPECT_EQ(QFontInfo(frame_->CurrentScreen()->font()).family(), QFontInfo(QFont("Arial")).family());
        }
        if (r.text == "Do you wish to save your current file?")
            closedPrompt_ = true;
        return previous(r);
    });
    dialogs_.answer(mrYes);     // download them
    dialogs_.answer(mrOk);      // where the files are
    dialogs_.answer(mrCancel);  // keep the changed return open

    ShowFresh(51);
    InterviewHistory = {203, 51};
    Click(Control<QPushButton>("btnUpdate"));
    RunCheck();
    SetMessagePresenter(previous);

    const QStringList texts = dialogs_.texts();
    ASSERT_EQ(texts.size(), 3) << texts.join(" | ").toStdString();
    EXPECT_EQ(Text(texts[0]), "Updates are available for your system.\rDo you wish to download them from the Quarbel?");
    EXPECT_EQ(Text(texts[1]), Text("The update has been downloaded to " + QDir::toNativeSeparators(updates_) +
                                   ": DULO2008_all.bin, notes.txt, setup.sh.\rClose DULO2008_all, install the "
                                   "update, then start DULO2008_all again."));
    EXPECT_EQ(Text(texts[2]), "Do you wish to save your current file?");
    EXPECT_TRUE(window_->isVisible());  // the user cancelled the close
    EXPECT_FALSE(shot.isEmpty());

    QDir folder(updates_);
    EXPECT_EQ(UpdateTexts(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)),
              UpdateTexts({"DULO2008_all.bin", "notes.txt", "setup.sh"}));
    for (const QString &name : folder.entryList(QDir::Files)) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(bytes, name == "setup.sh" ? script : name == "notes.txt" ? notes : package) << name.toStdString();
        EXPECT_FALSE(f.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)) << name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("setup.sh.ran")));
    EXPECT_EQ(QFileInfo(updates_).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QStringList files;
    for (const QJsonObject &request : peer_.Log())
        files << request.value("file").toString();
    EXPECT_EQ(UpdateTexts(files), UpdateTexts({"duloupdate.txt", "DULO2008_all.bin", "docs/notes.txt", "setup.sh", "big.bin",
                                  "bad.bin", "gone.bin"}));
}

TEST_F(UpdateScreens, StatusOfWrongFilesAndProgressTexts)
{
    Publish("big.bin", QByteArray(100, 'b'));
    Publish("bad.bin", "bad");
    Publish("duloupdate.txt", "DULO, big.bin, 4, 2008.1.0.900, 99, , big.bin, " + Sha(QByteArray(100, 'b')) + "\n"
                              "DULO, bad.bin, 5, 2008.1.0.900, 3, , bad.bin, " + Sha("bat") + "\n"
                              "DULO, gone.bin, 6, 2008.1.0.900, 10, , gone.bin, " + Sha("gone") + "\n"
                              "DULO, plain.bin, 7, 2008.1.0.900, 5, , plain.bin\n");
    ServeSite();
    InterviewHistory = {203};  // reached from page 52: no question
    ShowFresh(50);
    auto *page = qobject_cast<TWebDownload_50 *>(frame_->CurrentScreen());
    ASSERT_TRUE(page);
    RunCheck();
    ASSERT_EQ(dialogs_.texts().size(), 1);
    EXPECT_EQ(Text(dialogs_.texts()[0]), "Error checking web updates: \rCannot download update file plain.bin");
    EXPECT_EQ(Shown(), kStartPage);
    EXPECT_TRUE(QDir(updates_).entryList(QDir::Files | QDir::Hidden).isEmpty());
    int fetched = 0;
    for (const QJsonObject &request : peer_.Log())
        fetched += request.value("file").toString() != "duloupdate.txt";
    EXPECT_EQ(fetched, 3);  // the file without a checksum is never asked for

    // The progress texts of a half-fetched file.
    ShowFresh(50);
    page = qobject_cast<TWebDownload_50 *>(frame_->CurrentScreen());
    ASSERT_TRUE(page);
    page->StartTime = QTime::currentTime().addSecs(-10);
    page->ShowProgress("/some/folder/DULO2008_all.bin", 1024 * 1024, 2 * 1024 * 1024);
    EXPECT_EQ(Text(Control<QLabel>("lblWebUpdates")->text()), "Downloading file : DULO2008_all.bin ( 50% )");
    const QString left = Control<QLabel>("lblDownloadtime")->text();
    EXPECT_TRUE(left.startsWith("Estimated time left ")) << left.toStdString();
    EXPECT_TRUE(left.endsWith(" sec ( 1,024KB of 2,048KB )")) << left.toStdString();
    EXPECT_EQ(Control<QProgressBar>("prgWebUpdates")->value(), 50);
    page->ShowProgress("a.bin", 0, 0);
    EXPECT_EQ(Text(Control<QLabel>("lblWebUpdates")->text()), "Downloading file : a.bin ( 0% )");
    EXPECT_EQ(Text(Control<QLabel>("lblDownloadtime")->text()), "Estimated time left  ( KB of KB )");
    RunCheck();
}

// A download folder shared with other users: an update folder of the
// expected name that is a link, that others may write to or that another
// user owns is left alone (the files go to a fresh private folder beside
// it), and a link planted inside the user's own folder is replaced, never
// followed.
TEST_F(UpdateScreens, UpdatesGoOnlyIntoAPrivateFolderAndFollowNoLink)
{
    const QByteArray package(3000, 'p');
    Publish("DULO2008_all.bin", package);
    Publish("duloupdate.txt", "DULO, dulo, 1, 2008.1.0.900, 3000, , DULO2008_all.bin, " + Sha(package) + "\n");
    ServeSite();
    const QString downloads = home_.filePath("Downloads");
    const QString victim = home_.filePath("victim");
    AddReturnFile();
    CurrentReturnFileName = FilePath("EXISTING.TAX");
    auto previous = SetMessagePresenter(nullptr);
    SetMessagePresenter([&](const MessageRequest &r) {
        if (r.text == "Do you wish to save your current file?")
            closedPrompt_ = true;
        return previous(r);
    });
    enum class Planted { LinkToAFolder, WritableByOthers, OtherUsers, LinkInside };
    const struct {
        const char *name;
        Planted planted;
        bool freshFolder;
    } cases[] = {
        {"the folder is a link", Planted::LinkToAFolder, true},
        {"others may write to the folder", Planted::WritableByOthers, true},
        {"another user owns the folder", Planted::OtherUsers, true},
        {"a link inside the user's own folder", Planted::LinkInside, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(downloads).removeRecursively();
        QDir(victim).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(downloads));
        ASSERT_TRUE(QDir().mkpath(victim));
        QFile own(victim + "/own.bin");
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("the user's own file");
        own.close();
        switch (c.planted) {
        case Planted::LinkToAFolder:
            ASSERT_TRUE(QFile::link(victim, updates_));
            break;
        case Planted::WritableByOthers:
            ASSERT_TRUE(QDir().mkdir(updates_));
            ASSERT_EQ(::chmod(QFile::encodeName(updates_).constData(), 0777), 0);
            break;
        case Planted::OtherUsers:
            ASSERT_TRUE(QDir().mkdir(updates_));
            ASSERT_EQ(::chmod(QFile::encodeName(updates_).constData(), 0755), 0);
            if (::chown(QFile::encodeName(updates_).constData(), 65534, 65534) != 0)
                GTEST_SKIP() << "cannot give the folder to another user here";
            break;
        case Planted::LinkInside:
            ASSERT_TRUE(QDir().mkdir(updates_));
            ASSERT_EQ(::chmod(QFile::encodeName(updates_).constData(), 0700), 0);
            ASSERT_TRUE(QFile::link(victim + "/own.bin", updates_ + "/DULO2008_all.bin"));
            break;
        }
        // The program then closes through the save prompt; Cancel keeps it.
        dialogs_.clear();
        dialogs_.answer(mrOk);      // where the files are
        dialogs_.answer(mrCancel);  // keep the changed return open
        closedPrompt_ = false;
        DataChanged = true;
        InterviewHistory = {203};
        ShowFresh(50);
        RunCheck();
        const QString prefix = "The update has been downloaded to ";
        QString folder;
        for (const QString &text : dialogs_.texts())
            if (text.startsWith(prefix))
                folder = text.mid(prefix.size(), text.indexOf(": ") - prefix.size());
        ASSERT_FALSE(folder.isEmpty()) << Text(dialogs_.texts().join(" | "));
        if (c.freshFolder) {
            EXPECT_TRUE(folder.startsWith(updates_ + "-")) << Text(folder);
        } else {
            EXPECT_EQ(folder, updates_);
        }
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        const QString file = folder + "/DULO2008_all.bin";
        ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        QFile fetched(file);
        ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
        EXPECT_EQ(fetched.readAll(), package);
        // Nothing was written where the planted folder or link led.
        EXPECT_EQ(UpdateTexts(QDir(victim).entryList(QDir::Files | QDir::Hidden)), UpdateTexts({"own.bin"}));
        QFile kept(victim + "/own.bin");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "the user's own file");
        if (c.planted != Planted::LinkToAFolder && c.freshFolder)
            EXPECT_TRUE(QDir(updates_).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    SetMessagePresenter(previous);
}

TEST_F(UpdateScreens, OutcomesWithoutDownloads)
{
    struct {
        const char *name;
        QByteArray control;  // empty: no control file on the site
        QList<int> history;
        int start;
        QList<TModalResult> answers;
        QStringList messages;
        int reached;
    } cases[] = {
        {"no updates", "DULO, dulo, 1, 2008.1.0.848, 10, , same.bin, " + Sha("x") + "\n", {203, 51}, 50, {},
         {"There are no updates available for your system."}, kStartPage},
        {"no control file", "", {203, 51}, 50, {},
         {"Error checking web updates: \rUpdate control file not found at https://localhost:" +
          QString::number(peer_.Port()) + "/content/downloads/dulo2008/duloupdate.txt"}, kStartPage},
        {"declined", "DULO, notes.txt, 1, 2008.1.0.900, 1, , n.txt, " + Sha("n") + "\n", {203, 51}, 50, {mrNo},
         {"Updates are available for your system.\rDo you wish to download them from the Quarbel?"}, 53},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(site_.filePath("duloupdate.txt"));
        if (!c.control.isEmpty())
            Publish("duloupdate.txt", c.control);
        Publish("n.txt", "n");
        ServeSite();
        dialogs_.clear();
        for (TModalResult a : c.answers)
            dialogs_.answer(a);
        DataChanged = true;
        InterviewHistory = c.history;
        ShowFresh(c.start);
        RunCheck();
        EXPECT_EQ(UpdateTexts(dialogs_.texts()), UpdateTexts(c.messages));
        EXPECT_EQ(Shown(), c.reached);
        EXPECT_FALSE(DataChanged);
        EXPECT_TRUE(QDir(updates_).entryList(QDir::Files).isEmpty());
    }
}

TEST_F(UpdateScreens, AHostileSiteIsReportedAndCancelStopsADownload)
{
    const QByteArray package(2000, 'p');
    Publish("DULO2008_all.bin", package);
    Publish("duloupdate.txt", "DULO, dulo, 1, 2008.1.0.900, 2000, , DULO2008_all.bin, " + Sha(package) + "\n");
    ServeSite();
    const QString notFound = "Error checking web updates: \rUpdate control file not found at https://localhost:" +
                             QString::number(peer_.Port()) + "/content/downloads/dulo2008/duloupdate.txt";
    const QJsonObject loop{{"redirect", "SAME"}, {"onFile", "duloupdate.txt"}};
    struct Case { const char *name; QList<QJsonObject> scripts; };
    const Case cases[] = {
        {"redirect loop", QList<QJsonObject>(6, loop)},   // a seventh request would find the file
        {"huge control file", {QJsonObject{{"hostile", "huge"}, {"onFile", "duloupdate.txt"}}}},
        // A broken chunk size is a failed fetch, never an empty control
        // file ("There are no updates available").
        {"control file of a broken chunk size",
         {QJsonObject{{"hostile", "chunked"}, {"chunks", "ffffffffffffffff\r\nDULO\r\n0\r\n\r\n"},
                      {"onFile", "duloupdate.txt"}}}},
        {"control file of a negative chunk size",
         {QJsonObject{{"hostile", "chunked"}, {"chunks", "-5\r\nDULO\r\n0\r\n\r\n"}, {"onFile", "duloupdate.txt"}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QJsonObject &script : c.scripts)
            peer_.Next(script);
        dialogs_.clear();
        InterviewHistory = {203};
        ShowFresh(50);
        RunCheck();
        EXPECT_EQ(UpdateTexts(dialogs_.texts()), UpdateTexts({notFound}));
        EXPECT_EQ(Shown(), kStartPage);
        EXPECT_TRUE(QDir(updates_).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // The file drips in: the bar follows the bytes received, and the Cancel
    // button, clicked during the transfer, ends it; nothing is kept or
    // installed, and page 53 follows without an error.
    peer_.Next(QJsonObject{{"hostile", "drip"}, {"dripMs", 10}, {"onFile", "DULO2008_all.bin"}});
    dialogs_.clear();
    InterviewHistory = {203};
    ShowFresh(50);
    int barSeen = 0;
    QString labelSeen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        TChildForm *screen = frame_->CurrentScreen();
        auto *bar = screen ? screen->findChild<QProgressBar *>("prgWebUpdates") : nullptr;
        if (!bar || barSeen || bar->value() < 1)
            return;
        barSeen = bar->value();
        labelSeen = screen->findChild<QLabel *>("lblWebUpdates")->text();
        QTest::mouseClick(screen->findChild<QPushButton *>("btnCancelDownload"), Qt::LeftButton);
    });
    watch.start(20);
    RunCheck();
    watch.stop();
    EXPECT_GE(barSeen, 1);
    EXPECT_LT(barSeen, 100);
    EXPECT_TRUE(labelSeen.startsWith("Downloading file : DULO2008_all.bin ( ")) << Text(labelSeen);
    EXPECT_TRUE(dialogs_.texts().isEmpty()) << Text(dialogs_.texts().join(" | "));
    EXPECT_EQ(Shown(), 53);
    EXPECT_TRUE(QDir(updates_).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(UpdateScreens, PageFiftyCannotCloseDuringACheck)
{
    ServeSite();
    InterviewHistory = {203, 51};
    ShowFresh(50);  // the check starts with the screen's own message, still queued
    auto *page = qobject_cast<TWebDownload_50 *>(frame_->CurrentScreen());
    ASSERT_TRUE(page && page->HasManager());
    EXPECT_FALSE(page->close());
    EXPECT_EQ(UpdateTexts(dialogs_.texts()), UpdateTexts({"An internet connection with the Quarbel still exists.\r"
                                            "This connection must be closed before leaving the screen."}));
    RunCheck();
    EXPECT_EQ(Shown(), kStartPage);
}

TEST_F(UpdateScreens, NoticePages)
{
    // Page 52 downloads without asking: with nothing on the site the check
    // ends in the error box, after the message of field 2297.
    ServeSite();
    SetFieldStr(2297, "Version 2008.1.0.900 is required.");
    InterviewHistory = {203};
    ShowFresh(52);
    ASSERT_EQ(Step("Next"), "");
    RunCheck();
    ASSERT_EQ(dialogs_.texts().size(), 2);
    EXPECT_EQ(Text(dialogs_.texts()[0]), "Version 2008.1.0.900 is required.");
    EXPECT_TRUE(dialogs_.texts()[1].startsWith("Error checking web updates: "));
    EXPECT_TRUE(GetFieldStr(2297).isEmpty());
    EXPECT_EQ(Shown(), kStartPage);

    struct {
        const char *name;
        QList<int> history;
        int reached;
    } back[] = {
        {"the page before the offer", {203, 8205}, 203},
        {"the offer itself was first", {51, 51}, kStartPage},
        {"short history", {8205}, kStartPage},
    };
    for (const auto &c : back) {
        SCOPED_TRACE(c.name);
        InterviewHistory = c.history;
        ShowFresh(53);
        ASSERT_EQ(Step("Next"), "");
        EXPECT_EQ(Shown(), c.reached);
    }

    InterviewHistory.clear();
    ShowFresh(51);
    EXPECT_EQ(Step("Next"), "");
    EXPECT_EQ(Shown(), kStartPage);
}

TEST_F(UpdateScreens, PrevOnTheUpdatePagesFollowsTheVisionImpairedMode)
{
    // Pages 51 and 52 offer Prev only in the vision-impaired mode; page 53
    // always does, and the mode enables it there too.
    for (const bool impaired : {false, true}) {
        VisionImpairedMode = impaired;
        for (const int page : {51, 52, 53}) {
            SCOPED_TRACE(QStringLiteral("page %1, vision-impaired %2").arg(page).arg(impaired).toStdString());
            InterviewHistory = {203};
            ShowFresh(page);
            const bool offered = impaired || page == 53;
            EXPECT_EQ(frame_->BtnPrev->isVisible(), offered);
            if (impaired)
                EXPECT_TRUE(frame_->BtnPrev->isEnabled());
            EXPECT_TRUE(frame_->BtnIntHelp->isVisible());
        }
    }
    VisionImpairedMode = false;
}

}  // namespace
}  // namespace dulo
