#pragma once
// Real message boxes in a test: each box shown is counted and closed once it
// has become the active window (so that the focus has really moved into it),
// by pressing the given button. Works from queued calls inside the box's own
// event loop: no timers.
#include "framework/MessageBoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <utility>

namespace dulo::test {

class BoxCloser : public QObject {
public:
    explicit BoxCloser(QMessageBox::StandardButton answer = QMessageBox::Ok) : answer_(answer)
    {
        qApp->installEventFilter(this);
        previous_ = SetMessagePresenter(&ShowMessageBox);
    }
    ~BoxCloser() override
    {
        qApp->removeEventFilter(this);
        SetMessagePresenter(previous_);
    }
    int Count() const { return int(texts_.size()); }
    const QStringList &Texts() const { return texts_; }
    void Clear() { texts_.clear(); }
    void SetAnswer(QMessageBox::StandardButton answer) { answer_ = answer; }
    // Called with each box (and its number, from 1) just before it is
    // closed: laid out and active, as the user sees it.
    void BeforeClosing(std::function<void(QMessageBox *, int)> look) { look_ = std::move(look); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                texts_ << box->text();
                CloseWhenActive(box, 0, ++shown_);
            }
        return false;
    }

private:
    void CloseWhenActive(QMessageBox *box, int round, int number)
    {
        QPointer<QMessageBox> p(box);
        QMetaObject::invokeMethod(
            this,
            [this, p, round, number] {
                if (!p || !p->isVisible())
                    return;
                // Wait until the box is the active window, as a user would
                // meet it; give up waiting after many rounds.
                if (!p->isActiveWindow() && round < 2000) {
                    CloseWhenActive(p, round + 1, number);
                    return;
                }
                if (look_)
                    look_(p, number);
                if (QAbstractButton *b = p->button(answer_))
                    b->click();
                else
                    p->reject();
            },
            Qt::QueuedConnection);
    }

    QMessageBox::StandardButton answer_;
    QStringList texts_;
    int shown_ = 0;
    std::function<void(QMessageBox *, int)> look_;
    MessagePresenter previous_;
};

}  // namespace dulo::test
