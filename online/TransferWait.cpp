/*
 * Waits for a transfer in a nested QEventLoop that only Stop quits with a reason; Stop records the
 * first reason. A single-shot timer enforces the deadline, and a 100 ms poll asks
 * cancelRequested_. With an input widget and a QApplication, TInputOnlyTo lets input reach only
 * that widget. Otherwise input is first held back, and once kWaitIndicationMs have passed since
 * construction a QProgressDialog appears; it is kept in window_ for later Until calls and deleted
 * by the destructor.
 */
#include "online/TransferWait.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace dulo {

namespace {

// While installed on the application, user input reaches only `allowed`
// and its children; closing any window waits too.
class TInputOnlyTo : public QObject {
public:
    explicit TInputOnlyTo(QWidget *allowed) : allowed_(allowed) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: break;
        // Close events on widgets and windows are swallowed whatever `allowed` is.
        case QEvent::Close: return watched->isWidgetType() || watched->isWindowType();
        default: return false;
        }
        // Once the allowed widget is deleted, the QPointer is null and all input is blocked.
        if (!allowed_)
            return true;
        if (auto *widget = qobject_cast<QWidget *>(watched))
            return !(widget == allowed_ || allowed_->isAncestorOf(widget));
        // The window event comes first and is passed on to its widgets.
        if (auto *window = qobject_cast<QWindow *>(watched))
            return window != allowed_->window()->windowHandle();
        // Input events for other objects pass.
        return false;
    }

private:
    QPointer<QWidget> allowed_;
};

// A core-only application has no widgets, so neither the filter nor the window can be used.
bool HasWidgets() { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

}  // namespace

TTransferWait::TTransferWait(QWidget *inputWidget, std::function<bool()> cancelRequested)
    : inputWidget_(inputWidget), cancelRequested_(std::move(cancelRequested))
{
    started_.start();
}

TTransferWait::~TTransferWait() { delete window_.data(); }

void TTransferWait::Stop(TEnd end)
{
    // A Stop outside Until, or a second Stop, is ignored so the first reason stands.
    if (!loop_ || ended_)
        return;
    ended_ = true;
    end_ = end;
    loop_->quit();
}

void TTransferWait::Done() { Stop(TEnd::Done); }

TTransferWait::TEnd TTransferWait::Until(const std::function<bool()> &done, const QDeadlineTimer &deadline)
{
    // A transfer already done, or a deadline already past, returns without running a loop.
    if (done())
        return TEnd::Done;
    if (deadline.hasExpired())
        return TEnd::TimeLimit;
    QEventLoop loop;
    loop_ = &loop;
    ended_ = false;
    // The whole request, however slowly its reply drips in.
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [this] { Stop(TEnd::TimeLimit); });
    // The limit is at least 1 ms, even for a deadline with almost nothing left.
    limit.start(int(std::max<qint64>(1, deadline.remainingTime())));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [this] {
        if (cancelRequested_())
            Stop(TEnd::Cancelled);
    });
    // Without a cancel function there is no polling.
    if (cancelRequested_)
        poll.start(100);

    const bool widgets = HasWidgets();
    if (inputWidget_ && widgets) {
        TInputOnlyTo filter(inputWidget_);
        qApp->installEventFilter(&filter);
        loop.exec();
        qApp->removeEventFilter(&filter);
    } else {
        if (!window_) {
            // Input waits; past a moment the window with Cancel shows.
            QTimer indication;
            indication.setSingleShot(true);
            bool indicate = false;
            QObject::connect(&indication, &QTimer::timeout, &loop, [&] {
                indicate = true;
                loop.quit();
            });
            // The delay counts from construction: 200 ms already spent gives a 300 ms timer, and a
            // later call clamps it to 0. Without widgets the timer is never started.
            if (widgets)
                indication.start(int(std::max<qint64>(0, kWaitIndicationMs - started_.elapsed())));
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            // The window appears only when the timer, not Stop or completion, ended the first
            // loop.
            if (indicate && !ended_ && !done())
                ShowWindow();
        }
        // A window left by an earlier wait skips the held-input phase entirely.
        if (window_ && !ended_ && !done()) {
            QObject::connect(window_.data(), &QProgressDialog::canceled, &loop, [this] { Stop(TEnd::Cancelled); });
            loop.exec();
            QObject::disconnect(window_.data(), &QProgressDialog::canceled, &loop, nullptr);
        }
    }
    loop_ = nullptr;
    // A loop that quit without Stop, such as the indication loop once the transfer is done, counts
    // as Done.
    return ended_ ? end_ : TEnd::Done;
}

void TTransferWait::ShowWindow()
{
    auto *window = new QProgressDialog(QApplication::activeWindow());
    window->setObjectName(QStringLiteral("RequestWaitDialog"));
    window->setWindowTitle(QStringLiteral("Dulo 2008"));
    window->setLabelText(QStringLiteral("Waiting for the server's reply..."));
    window->setCancelButtonText(QStringLiteral("Cancel"));
    window->setWindowModality(Qt::ApplicationModal);
    window->setAutoClose(false);
    window->setAutoReset(false);
    window->setMinimumDuration(0);
    // A 0..0 range shows a busy indicator until Progress learns the size.
    window->setRange(0, 0);
    window_ = window;
    window->show();
}

void TTransferWait::Progress(qint64 received, qint64 total)
{
    if (window_ && total > 0) {
        window_->setRange(0, 100);
        // For example, 512 of 2048 bytes gives 25; the value is capped at 100.
        window_->setValue(int(std::min<qint64>(100, received * 100 / total)));
    }
}

}  // namespace dulo
