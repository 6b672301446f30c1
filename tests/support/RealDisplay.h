#pragma once
// A private X server for the tests that need a real display: focus,
// activation and modal boxes behave there as on a desktop, where the
// offscreen platform activates at once what a real server activates later
// (or, without a window manager, never). The server has no window manager:
// a test gives a window the focus as one would, by activating it.
//
// Tests that need it have "OnXDisplay" in their suite name; ctest runs them
// with DULO_TEST_XVFB=1, and the test program starts the server before its
// QApplication. Run by hand without it, they skip.
#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dulo::test {

class TRealDisplay {
public:
    TRealDisplay() = default;
    TRealDisplay(const TRealDisplay &) = delete;
    TRealDisplay &operator=(const TRealDisplay &) = delete;
    ~TRealDisplay()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // Starts Xvfb on a free display number (the server picks it and writes
    // it to a pipe) and points DISPLAY and the Qt platform at it.
    bool Start()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return Fail("pipe");
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ < 0)
            return Fail("fork");
        if (pid_ == 0) {
            // The server goes when the test program goes, however it ends.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(1);
            ::close(fds[0]);
            const int out = ::dup(fds[1]);  // without close-on-exec
            const std::string fd = std::to_string(out);
            const int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                ::dup2(devnull, STDOUT_FILENO);
                ::dup2(devnull, STDERR_FILENO);
            }
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1280x1024x24",
                     static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty())
            return Fail("Xvfb did not start (is it installed?)");
        qputenv("DISPLAY", QByteArray(":") + QByteArray::fromStdString(number));
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }

private:
    static bool Fail(const char *what)
    {
        std::fprintf(stderr, "No real display for the tests: %s\n", what);
        return false;
    }

    pid_t pid_ = -1;
};

// Whether the tests run on a real X display.
inline bool OnRealDisplay() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace dulo::test
