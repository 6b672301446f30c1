// The yardstick of the start-up benchmark: the least a Qt program does to
// show a window of the program's size. It shows an empty main window of
// 800 x 575 and quits at the first idle, as the program does when the
// benchmark starts it.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setFixedSize(800, 575);
    window.show();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
