// The yardstick of the start-up benchmark: the least a Qt program that
// links what the program links does to show a window of the program's size
// with a line of text in it. It shows a main window of 800 x 575 holding a
// label and quits at the first idle after the label was painted, as the
// program does when the benchmark starts it: both sides pay for loading
// their libraries, their first text drawn and their window's backing store.
#include <QApplication>
#include <QDomImplementation>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QNetworkProxy>
#include <QPrinterInfo>
#include <QTimer>

#include <openssl/crypto.h>

namespace {

// Quits at the first idle after the label's first paint (the paint event
// comes while the window's contents are drawn; the queued quit runs once
// they are drawn and flushed). A window that is never painted ends the run
// with a failure after ten seconds rather than hanging the benchmark.
class TBareQuitAfterPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
        return false;
    }
};

}  // namespace

// One function of each library the program links besides Qt Widgets, so
// that the linker keeps every one of them: loading them is part of the
// start the program is compared with. Nothing here calls them (the table
// has external linkage, so the compiler keeps it).
extern const void *const volatile kBareLinkedLibraries[];
const void *const volatile kBareLinkedLibraries[] = {
    reinterpret_cast<const void *>(&QNetworkProxy::applicationProxy),
    reinterpret_cast<const void *>(&QPrinterInfo::defaultPrinterName),
    reinterpret_cast<const void *>(&QDomImplementation::invalidDataPolicy),
    reinterpret_cast<const void *>(&OpenSSL_version_num),
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setFixedSize(800, 575);
    auto *text = new QLabel(QStringLiteral("Individual tax return 2007-08: start here."), &window);
    window.setCentralWidget(text);
    TBareQuitAfterPaint quitAfterPaint;
    text->installEventFilter(&quitAfterPaint);
    window.show();
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(3); });
    return app.exec();
}
