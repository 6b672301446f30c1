#pragma once
// The help viewer: a window of the program that shows the help pages. Every
// help request ends in ShowHelp, which maps a help id to a page address and
// shows it; web addresses met in the pages open in the desktop's browser.
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class QTextBrowser;
class QToolButton;

namespace dulo {

// The one help window; created on the first request and reused.
class TDuloHelpViewer : public QWidget {
    Q_OBJECT
public:
    static TDuloHelpViewer *Instance();

    // Shows a page address ("help/frames.html?p=<page>#<anchor>&s=client",
    // or a page name of the page store); one that is empty or not installed
    // shows the built-in notice page.
    void ShowPage(const QString &address);

    // The address last asked for, and the page file shown (empty for the
    // built-in notice).
    QString CurrentAddress() const { return address_; }
    QString CurrentPageFile() const { return pageFile_; }
    QTextBrowser *Browser() const { return browser_; }

    // The page store: the folder the page addresses are resolved against
    // (default: "help" in the program's folder).
    static void SetPageRoot(const QString &folder);
    static QString PageRoot();

private:
    explicit TDuloHelpViewer(QWidget *parent = nullptr);
    void Navigate(const QUrl &link);
    void ShowNotice(const QString &what);

    QTextBrowser *browser_ = nullptr;
    QToolButton *back_ = nullptr;
    QToolButton *forward_ = nullptr;
    QString address_;
    QString pageFile_;
};

// The page of a help id of a module kind (0 any module, 1 main return,
// 2 family tax benefit, 3 capital gains), shown in the help window.
void ShowHelp(const QString &helpId, int kind);
// ShowHelp with module kind 0.
void ShowHelpTopic(const QString &helpId);
// Shows a page address or a page name of the page store.
void ShowHelpAddress(const QString &address);

// Closes the help window when it is open (the program is closing).
void QuitHelp();

// Routes the controls' help requests (help topic numbers and help page
// names of the rich text labels) to this window.
void InstallHelpViewer();

}  // namespace dulo
