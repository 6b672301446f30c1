// The yardstick of the start-up benchmark: the least a Qt program does to
// show a window of the program's size. It shows an empty main window of
// 800 x 575 and quits at the first idle after the window was painted, as
// the program does when the benchmark starts it: both sides pay for their
// first paint and their window's backing store.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

namespace {

// Quits at the first idle after the window's first paint (the paint event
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

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setFixedSize(800, 575);
    TBareQuitAfterPaint quitAfterPaint;
    window.installEventFilter(&quitAfterPaint);
    window.show();
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(3); });
    return app.exec();
}
