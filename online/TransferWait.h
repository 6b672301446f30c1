#pragma once
// The wait for a transfer's reply, in the caller's own event loop: the
// window keeps repainting while the user's input waits; a wait longer than
// a moment shows a modal progress window with Cancel. An owner that shows
// its own progress and Cancel (WaitInputWidget) gets no window: input then
// reaches that control alone, and CancelRequested is asked a few times a
// second.
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <functional>

class QEventLoop;
class QProgressDialog;

namespace dulo {

// A wait longer than this shows the progress window with its Cancel.
constexpr int kWaitIndicationMs = 500;

class TTransferWait {
public:
    enum class TEnd { Done, TimeLimit, Cancelled };

    TTransferWait(QWidget *inputWidget, std::function<bool()> cancelRequested);
    ~TTransferWait();
    TTransferWait(const TTransferWait &) = delete;
    TTransferWait &operator=(const TTransferWait &) = delete;

    // Waits until `done` answers true (Done() ends the wait when it may
    // have), the deadline passes or the user cancels. One window serves
    // every wait of one transfer, its redirects included.
    TEnd Until(const std::function<bool()> &done, const QDeadlineTimer &deadline);
    void Done();
    // The reply's progress, shown once its size is known.
    void Progress(qint64 received, qint64 total);

private:
    void Stop(TEnd end);
    void ShowWindow();

    QPointer<QWidget> inputWidget_;
    std::function<bool()> cancelRequested_;
    QElapsedTimer started_;
    QPointer<QProgressDialog> window_;
    QEventLoop *loop_ = nullptr;
    TEnd end_ = TEnd::Done;
    bool ended_ = false;
};

}  // namespace dulo
