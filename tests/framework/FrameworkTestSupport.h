#pragma once
// Shared pieces of the control tests: a shown, active window to put
// controls on (focus only moves inside an active window).
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

namespace dulo::test {

inline std::unique_ptr<QWidget> ActiveWindow(int width = 640, int height = 480)
{
    auto w = std::make_unique<QWidget>();
    w->resize(width, height);
    w->show();
    QApplication::setActiveWindow(w.get());
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w.get());
    return w;
}

// Runs queued calls (the focus reclaim, posted message boxes).
inline void ProcessQueued()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

}  // namespace dulo::test
