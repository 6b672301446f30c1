#include "framework/HelpViewer.h"

#include "framework/SharedUIRoutines.h"
#include "framework/base/HelpMapping.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace dulo;

namespace {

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
        TDuloHelpViewer::SetPageRoot(store.filePath(QStringLiteral("help")));
        SetShellOpenerForTesting([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        SetShellOpenerForTesting({});
        TDuloHelpViewer::SetPageRoot(QString());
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
        ShowHelp(QStringLiteral("123456"), kind);
        TDuloHelpViewer *viewer = TDuloHelpViewer::Instance();
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->CurrentAddress(), DefaultHelpPage(kind == kHelpAnyModule ? kHelpMainModule : kind)) << kind;
        EXPECT_TRUE(viewer->CurrentPageFile().isEmpty());
        EXPECT_TRUE(viewer->Browser()->toPlainText().contains(QStringLiteral("not installed"))) << kind;
    }
    TDuloHelpViewer *first = TDuloHelpViewer::Instance();
    ShowHelpTopic(QStringLiteral("1"));
    EXPECT_EQ(TDuloHelpViewer::Instance(), first);   // reused, not a new window per request
    EXPECT_EQ(first->CurrentAddress(), HelpPageURL(QStringLiteral("1"), kHelpCGTModule));
}

TEST_F(HelpViewer, InstalledPagesShowAndTheirWebLinksGoToTheBrowser)
{
    WriteFile(store.filePath(QStringLiteral("help/dulo/dulo_welcome_copyright-notice.xml")),
              "<html><body><p>Copyright notice</p>"
              "<p><a href=\"https://www.example.org/rates\">rates</a></p>"
              "<p><a href=\"other.xml\">other</a></p></body></html>");
    WriteFile(store.filePath(QStringLiteral("help/dulo/other.xml")), "<html><body><p>Other page</p></body></html>");
    WriteFile(store.filePath(QStringLiteral("secret.xml")), "<html><body><p>Outside</p></body></html>");

    ShowHelp(QString(), kHelpMainModule);
    TDuloHelpViewer *viewer = TDuloHelpViewer::Instance();
    QTextBrowser *browser = viewer->Browser();
    ASSERT_TRUE(browser->toPlainText().contains(QStringLiteral("Copyright notice")));

    // The keyboard reaches the links: the first one is a web address.
    browser->setFocus();
    QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://www.example.org/rates")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Copyright notice")));

    // The second one is a page of the store, shown in the same window.
    QTextCursor inLink = browser->document()->find(QStringLiteral("other"));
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
