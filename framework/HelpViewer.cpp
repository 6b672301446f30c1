/*
 * Shows help pages in one reused top-level window. Requests come in through ShowHelp,
 * ShowHelpTopic or ShowHelpAddress, and InstallHelpViewer hooks the last two up as the controls'
 * handlers. ShowHelp turns a help id and module kind into an address, with fallbacks. ShowPage
 * then resolves that address to a file inside the page root before loading it into the text
 * browser. Links clicked in a page come back through Navigate, which keeps store pages in the
 * window and passes web addresses on. The page root and the window pointer live in function-local
 * statics that all these functions share.
 */
#include "framework/HelpViewer.h"

#include "framework/FrameServices.h"
#include "framework/SharedUIRoutines.h"
#include "framework/base/HelpMapping.h"
#include "platform/MessageDialogs.h"
#include "store/ScreenConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace dulo {

namespace {

// Shared by SetPageRoot and PageRoot; an empty value means the default folder.
QString &PageRootSetting()
{
    static QString root;
    return root;
}

// QPointer turns null once the window is destroyed, so Instance makes a new window rather than
// returning a dangling one.
QPointer<TDuloHelpViewer> &TheViewer()
{
    static QPointer<TDuloHelpViewer> viewer;
    return viewer;
}

bool IsWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The page file and anchor that an address names, inside the page store
// only; an empty file when the address names none.
void ResolveAddress(const QString &address, QString &file, QString &anchor)
{
    file.clear();
    anchor.clear();
    QString page = address.trimmed();
    // The prefix is matched without regard to case. For "help/frames.html?p=tax.html#x&s=client"
    // the p value is "tax.html#x", which the split below turns into page "tax.html" and anchor
    // "x".
    const QString frames = QStringLiteral("help/frames.html?");
    if (page.startsWith(frames, Qt::CaseInsensitive)) {
        const QUrlQuery query(page.mid(frames.size()));
        page = query.queryItemValue(QStringLiteral("p"), QUrl::FullyDecoded);
    }
    const qsizetype hash = page.indexOf(QLatin1Char('#'));
    if (hash >= 0) {
        anchor = page.mid(hash + 1);
        page = page.left(hash);
    }
    // An empty or absolute page leaves file empty, so ShowPage shows the notice.
    if (page.isEmpty() || QDir::isAbsolutePath(page))
        return;
    const QString root = QDir::cleanPath(TDuloHelpViewer::PageRoot());
    // With root "/opt/app/help" and page "../a.html" this gives "/opt/app/a.html", which fails the
    // check below. Appending '/' to root also keeps "/opt/app/helpx/..." out.
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + page);
    // A page outside the page store (a "../" in the address) is not shown.
    if (!path.startsWith(root + QLatin1Char('/')))
        return;
    // Only an existing regular file counts; a folder or a missing page leaves file empty.
    if (QFileInfo(path).isFile())
        file = path;
}

}  // namespace

TDuloHelpViewer *TDuloHelpViewer::Instance()
{
    // Created on first use, without a parent.
    if (!TheViewer())
        TheViewer() = new TDuloHelpViewer;
    return TheViewer();
}

void TDuloHelpViewer::SetPageRoot(const QString &folder) { PageRootSetting() = folder; }

QString TDuloHelpViewer::PageRoot()
{
    return PageRootSetting().isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/help")
                                       : PageRootSetting();
}

TDuloHelpViewer::TDuloHelpViewer(QWidget *parent) : QWidget(parent, Qt::Window)
{
    // Closing only hides the window, so the same instance, its history and TheViewer stay valid
    // for later requests.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("%1 Help").arg(ApplicationTitleText()).trimmed());
    resize(760, 560);

    back_ = new QToolButton(this);
    back_->setText(QStringLiteral("Back"));
    back_->setEnabled(false);
    forward_ = new QToolButton(this);
    forward_->setText(QStringLiteral("Forward"));
    forward_->setEnabled(false);
    browser_ = new QTextBrowser(this);
    // Links are followed here: pages of the store stay in this window, web
    // addresses go to the desktop's browser, anything else is not opened.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);

    auto *bar = new QHBoxLayout;
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_);

    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    // The buttons follow the browser's history, so each is enabled only when there is a page to go
    // to.
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    // With openLinks off, every click reaches Navigate and the browser loads nothing by itself.
    connect(browser_, &QTextBrowser::anchorClicked, this, &TDuloHelpViewer::Navigate);
}

void TDuloHelpViewer::ShowNotice(const QString &what)
{
    // An empty pageFile_ is how CurrentPageFile reports that the notice is shown.
    pageFile_.clear();
    browser_->setHtml(QStringLiteral("<h2>Help</h2>"
                                     "<p>The help page for this topic is not installed on this computer.</p>"
                                     "<p>Requested page: %1</p>")
                          .arg(what.isEmpty() ? QStringLiteral("(none)") : what.toHtmlEscaped()));
}

void TDuloHelpViewer::ShowPage(const QString &address)
{
    // Recorded even when the page turns out to be missing.
    address_ = address;
    QString file;
    QString anchor;
    ResolveAddress(address, file, anchor);
    if (file.isEmpty()) {
        ShowNotice(address);
        return;
    }
    pageFile_ = file;
    QUrl source = QUrl::fromLocalFile(file);
    if (!anchor.isEmpty())
        source.setFragment(anchor);
    // The fragment makes the browser scroll to the anchor. Relative links in the page later
    // resolve against this source.
    browser_->setSource(source, QTextDocument::HtmlResource);
}

void TDuloHelpViewer::Navigate(const QUrl &link)
{
    if (IsWebAddress(link)) {
        ShellOpenFile(link.toString(), QString(), true);
        return;
    }
    // A bare "#anchor" link scrolls within the shown page and leaves address_ and pageFile_ as
    // they are.
    if (link.scheme().isEmpty() && link.path().isEmpty() && !link.fragment().isEmpty()) {
        browser_->scrollToAnchor(link.fragment());
        return;
    }
    // A link between pages of the store; the page is looked up beside the
    // page shown.
    const QUrl target = browser_->source().resolved(link);
    if (!target.isLocalFile()) {
        ShowNotice(link.toString());
        return;
    }
    const QString root = QDir::cleanPath(PageRoot());
    const QString path = QDir::cleanPath(target.toLocalFile());
    if (!path.startsWith(root + QLatin1Char('/')) || !QFileInfo(path).isFile()) {
        ShowNotice(link.toString());
        return;
    }
    pageFile_ = path;
    // Keeps the link as written, not the resolved path.
    address_ = link.toString();
    browser_->setSource(target, QTextDocument::HtmlResource);
}

void ShowHelpAddress(const QString &address)
{
    // The page is loaded before the window is shown and raised, so an already open window also
    // comes forward.
    TDuloHelpViewer *viewer = TDuloHelpViewer::Instance();
    viewer->ShowPage(address);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

void ShowHelp(const QString &helpId, int kind)
{
    QString address;
    // A mapping that throws EDuloXMLError is treated like one that maps nothing.
    try {
        address = HelpPageURL(helpId, kind);
    } catch (const EDuloXMLError &) {
        address.clear();
    }
    // Nothing mapped (also for the any-module kind): the main module's
    // opening page rather than an empty window.
    if (address.isEmpty())
        address = DefaultHelpPage(kind == kHelpAnyModule ? kHelpMainModule : kind);
    // A second fallback for a kind with no default page, e.g. kind 2 with neither a mapping nor a
    // default ends on the main module's default.
    if (address.isEmpty())
        address = DefaultHelpPage(kHelpMainModule);
    ShowHelpAddress(address);
}

void QuitHelp()
{
    // Never creates a window; closing one only hides it.
    if (TDuloHelpViewer *viewer = TheViewer())
        viewer->close();
}

void ShowHelpTopic(const QString &helpId) { ShowHelp(helpId, kHelpAnyModule); }

void InstallHelpViewer()
{
    // Topic numbers are passed on as decimal text, e.g. 42 becomes "42", and looked up for any
    // module.
    SetHelpHandlers([](int topic) { ShowHelpTopic(QString::number(topic)); },
                    [](const QString &page) { ShowHelpAddress(page); });
}

}  // namespace dulo
