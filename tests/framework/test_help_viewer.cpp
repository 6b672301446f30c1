/*
 * Tests the one shared help window: requests by topic and module kind, pages read from a temporary
 * store, web links handed to a replaced shell opener, addresses that climb out of the store, and
 * occupation help labels built from overridden XML resources. The HelpViewer fixture roots pages
 * in the temporary folder's "help" subfolder and records the URLs that would have gone to the
 * shell. Its TearDown restores the opener and the root and hides the shared instance so the next
 * test starts clean. OccupationHelp overrides the occupation and help-mapping resources for each
 * test and clears them afterwards.
 */
#include "framework/HelpViewer.h"

#include "framework/SharedUIRoutines.h"
#include "framework/Textlbl.h"
#include "framework/base/HelpMapping.h"
#include "store/DuloFields.h"
#include "store/ScreenConfig.h"
#include "tests/framework/FrameworkTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace dulo;

namespace {

// Parent folders are made first so nested help paths can be written; a failed open only returns
// from this helper, and the test goes on without that file.
void WriteFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

class HelpViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store.isValid());
        // Pages are looked up under store/help, so secret.xml written at the store root lies
        // outside that root.
        TDuloHelpViewer::SetPageRoot(store.filePath(QStringLiteral("help")));
        // URLs are recorded instead of being launched, and returning true reports success to the
        // viewer.
        SetShellOpenerForTesting([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        SetShellOpenerForTesting({});
        TDuloHelpViewer::SetPageRoot(QString());
        // The viewer is one instance shared by all tests, so it is hidden here.
        TDuloHelpViewer::Instance()->hide();
    }

    QTemporaryDir store;
    QList<QUrl> opened;
};

}  // namespace

TEST_F(HelpViewer, EveryRequestOpensAPageInTheOneHelpWindow)
{
    // Nothing installed: each module kind still shows a page of its own.
    for (int kind : {kHelpAnyModule, kHelpMainModule, kHelpFTBModule, kHelpCGTModule}) {
        // With no files, each kind shows its default page (kHelpAnyModule uses the main module's
        // default) with a "not installed" notice, and the topic does not appear in the address.
        ShowHelp(QStringLiteral("123456"), kind);
        TDuloHelpViewer *viewer = TDuloHelpViewer::Instance();
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->CurrentAddress(), DefaultHelpPage(kind == kHelpAnyModule ? kHelpMainModule : kind)) << kind;
        EXPECT_TRUE(viewer->CurrentPageFile().isEmpty());
        EXPECT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("not installed"))) << kind;
    }
    TDuloHelpViewer *first = TDuloHelpViewer::Instance();
    // The same instance serves the topic request; its address is built for kHelpCGTModule, the
    // kind of the loop's last request.
    ShowHelpTopic(QStringLiteral("1"));
    EXPECT_EQ(TDuloHelpViewer::Instance(), first);   // reused, not a new window per request
    EXPECT_EQ(first->CurrentAddress(), HelpPageURL(QStringLiteral("1"), kHelpCGTModule));
}

TEST_F(HelpViewer, InstalledPagesShowAndTheirWebLinksGoToTheBrowser)
{
    // An empty main-module request opens this welcome file; it holds one web link and one relative
    // link to another store page.
    WriteFile(store.filePath(QStringLiteral("help/dulo/dulo_welcome_copyright-notice.xml")),
              "<html><body><p>Copyright notice</p>"
              "<p><a href=\"https://www.example.org/rates\">rates</a></p>"
              "<p><a href=\"other.xml\">other</a></p></body></html>");
    WriteFile(store.filePath(QStringLiteral("help/dulo/other.xml")), "<html><body><p>Other page</p></body></html>");
    // Written outside store/help so that the escape check below has a real file to refuse.
    WriteFile(store.filePath(QStringLiteral("secret.xml")), "<html><body><p>Outside</p></body></html>");

    ShowHelp(QString(), kHelpMainModule);
    TDuloHelpViewer *viewer = TDuloHelpViewer::Instance();
    QTextBrowser *browser = viewer->Browser();
    ASSERT_TRUE(browser->toPlainText().contains(QStringLiteral("Copyright notice")));

    // The keyboard reaches the links: the first one is a web address.
    browser->setFocus();
    // Tab puts the focus on the first link and Return follows it; the web address goes to the
    // recorded opener while the shown page stays.
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://www.example.org/rates")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Copyright notice")));

    // The second one is a page of the store, shown in the same window.
    QTextCursor inLink = browser->document()->find(QStringLiteral("other"));
    // The cursor is moved two characters into "other" so that its rectangle lies inside the link
    // text; clicking it loads the store page in the same window and does not call the opener.
    inLink.setPosition(inLink.selectionStart() + 2);
    const QRect link = browser->cursorRect(inLink);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, link.center());
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Other page")));
    EXPECT_EQ(opened.size(), 1);

    // An address that climbs out of the store shows the notice instead.
    viewer->ShowPage(QStringLiteral("help/frames.html?p=../secret.xml&s=client"));
    EXPECT_FALSE(browser->toPlainText().contains(QStringLiteral("Outside")));
    EXPECT_TRUE(viewer->CurrentPageFile().isEmpty());
}

namespace {

class OccupationHelp : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        // Nurse has two help links, NUR and TEA, which resolve to help ids 10031 and 10203, while
        // the abattoir worker has none. The mapping gives a file only for 10203.
        OverrideXMLResource(QStringLiteral("OccupationCodes"),
                            QStringLiteral("<root><occupations>"
                                           "<occupation name=\"Nurse\" hasChild=\"False\" code=\"2323\">"
                                           "<helpLinks><helplink name=\"NUR\"/><helplink name=\"TEA\"/></helpLinks>"
                                           "</occupation>"
                                           "<occupation name=\"Abattoir worker\" hasChild=\"False\" code=\"9213\"/>"
                                           "</occupations><helpLinks>"
                                           "<helpLink topicId=\"NUR\" occupationSummary=\"Nurses\" helpId=\"10031\"/>"
                                           "<helpLink topicId=\"TEA\" occupationSummary=\"Teachers\" helpId=\"10203\"/>"
                                           "</helpLinks></root>"));
        OverrideXMLResource(QStringLiteral("HelpMapping"),
                            QStringLiteral("<mapping><module module=\"dulo\">"
                                           "<map id=\"10203\" url=\"dulo/teachers.xml#10203\"/>"
                                           "</module></mapping>"));
    }
    void TearDown() override
    {
        OverrideXMLResource(QStringLiteral("OccupationCodes"), QString());
        OverrideXMLResource(QStringLiteral("HelpMapping"), QString());
        TDuloHelpViewer::Instance()->hide();
        test::StoreTest::TearDown();
    }
};

}  // namespace

TEST_F(OccupationHelp, LabelShowsTheTopicsAndItsLinksOpenTheirHelpPages)
{
    const std::unique_ptr<QWidget> window = test::ActiveWindow();
    // The label is parented to the window, which owns and deletes it.
    auto *label_ = new TTextLbl(window.get());
    TTextLbl &label = *label_;
    label.setGeometry(0, 0, 600, 120);
    label.OnScreenClick = [](TTextLbl *sender, int link) { OccupationHelpLinkClick(sender, link); };

    // Field 587 holds the occupation name; an occupation without help links hides the label.
    SetFieldStr(587, QStringLiteral("Abattoir worker"));
    label.show();
    ShowOccupationHelp(&label);
    EXPECT_FALSE(label.isVisible());   // no special help for this occupation

    SetFieldStr(587, QStringLiteral("Nurse"));
    ShowOccupationHelp(&label);
    ASSERT_TRUE(label.isVisible());
    // The keyword lists each link's help id followed by "|", in link order.
    EXPECT_EQ(HelpKeyword(&label), QStringLiteral("10031|10203|"));
    QImage image(label.size(), QImage::Format_ARGB32);
    // The links' rectangles exist only after the text has been laid out, which rendering does.
    label.render(&image);   // lays the text out
    EXPECT_TRUE(label.plainText().contains(QStringLiteral("special information for Nurses and Teachers")))
        << qPrintable(label.plainText());

    // A click on the second link opens the second topic's page.
    ASSERT_EQ(label.ScreenLinkCount(), 2);
    // Link 1 is Teachers (help id 10203); its mapped file and anchor end up inside the frames.html
    // address.
    const QPoint second = label.GetScreenLink(1).Rect.center();
    QTest::mouseMove(&label, second);
    QTest::mouseClick(&label, Qt::LeftButton, {}, second);
    EXPECT_EQ(TDuloHelpViewer::Instance()->CurrentAddress(),
              QStringLiteral("help/frames.html?p=dulo/teachers.xml#10203&s=client"));

    TTextLbl plain;
    // A label that shows no occupation links reports that the click was not handled.
    EXPECT_FALSE(OccupationHelpLinkClick(&plain, 1));
}
