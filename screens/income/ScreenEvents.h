#pragma once
// The control events the question screens of this folder handle besides the
// frame's answers: a show handler that runs once the frame has filled the
// screen, and the enter, exit and key-press events of single controls.
//
// An exit handler runs after the control has handled the focus change itself
// (an edit box has formatted and checked its entry by then).
#include "framework/Child.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <functional>

namespace dulo {

// A screen whose FormShow runs on its first show.
class TShownScreen : public TChildForm {
    Q_OBJECT
public:
    using TChildForm::TChildForm;

protected:
    virtual void FormShow() {}
    // The screen's caption (shown in the frame's title) and help context.
    void SetCaption(const QString &caption, int helpContext = -1)
    {
        setWindowTitle(caption);
        if (helpContext >= 0)
            HelpContext = helpContext;
    }
    void showEvent(QShowEvent *event) override
    {
        TChildForm::showEvent(event);
        if (!shown_) {
            shown_ = true;
            FormShow();
        }
    }
    // The frame's answer handler of this screen: Next, Yes, No and the
    // decide button call it with the pressed button.
    void RegisterAnswer(std::function<void(QObject *sender)> handler);
    // The leave check, as the frame's validate callback.
    void RegisterLeaveCheck(std::function<void()> check);
    // Sets the position for the answer: Next shows it when the handler has
    // returned; Yes, No and the decide button post the show message.
    static void MoveTo(int page, QObject *sender);
    // True when the frame is going back (leave checks that run only forward
    // skip themselves).
    static bool GoingBack();
    // Vetoes leaving the screen.
    static void Veto();
    // Hides the frame's "&More" button.
    static void HideMoreButton();

private:
    bool shown_ = false;
};

// An item's yes/no question: Yes goes to the item's first page, any other
// answer clears the item (when the user agrees, which also takes the
// question's review mark away) and goes on to the next section.
class TItemQuestion : public TShownScreen {
    Q_OBJECT
public:
    TItemQuestion(QWidget *parent, const QString &caption, int helpContext, const QString &text, int yesPage,
                  int otherPage, QList<int> fields);

protected:
    void FormShow() override;

private:
    int yesPage_;
    int otherPage_;
    QList<int> fields_;
};

namespace events {

using TKeyHandler = std::function<void(QChar &key)>;

// Filters one event kind of a control; owned by the control.
class TControlHook : public QObject {
public:
    TControlHook(QObject *control, QEvent::Type type, std::function<void()> onEvent, TKeyHandler onKey = {})
        : QObject(control), type_(type), onEvent_(std::move(onEvent)), onKey_(std::move(onKey))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != type_ || running_)
            return false;
        if (type_ == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->text().size() != 1 || !onKey_ || IsDialogKey(watched, key))
                return false;
            QChar c = key->text().at(0);
            onKey_(c);
            if (c.isNull())
                return true;   // discarded
            return false;
        }
        running_ = true;
        const bool handled = watched->event(event);
        running_ = false;
        if (onEvent_)
            onEvent_();
        (void)handled;
        return true;   // delivered above
    }

private:
    // Keys the page handles before any control sees them: Tab and Shift+Tab
    // move the focus, and Enter in a list box goes to the page (a list box's
    // type-ahead would otherwise take them as typed characters and lose the
    // choice or the move).
    static bool IsDialogKey(QObject *control, const QKeyEvent *key)
    {
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: return control->inherits("QComboBox");
        default: return false;
        }
    }

    QEvent::Type type_;
    std::function<void()> onEvent_;
    TKeyHandler onKey_;
    bool running_ = false;
};

inline void OnExit(QObject *control, std::function<void()> handler)
{
    new TControlHook(control, QEvent::FocusOut, std::move(handler));
}
inline void OnEnter(QObject *control, std::function<void()> handler)
{
    new TControlHook(control, QEvent::FocusIn, std::move(handler));
}
// A key handler that sets the character to a null QChar discards it.
inline void OnKeyPress(QObject *control, TKeyHandler handler)
{
    new TControlHook(control, QEvent::KeyPress, {}, std::move(handler));
}

}  // namespace events

// Whether a worksheet of the given type still waits for the review of its
// download: its name record (the given field) is registered under the
// worksheet screen's lookup prefix.
bool AnyWorksheetDownloadAwaitsReview(int worksheetType, int nameField, const QString &lookupPrefix);

class TXGrid;

// For a grid holding downloaded rows: notes that the user opened its context
// menu, and forgets the remembered cell text on a click in its heading row.
void NoteGridMouse(TXGrid *grid, QEvent *event, bool &contextMenu, QString &savedText);

// The editing rules of a table that may hold downloaded rows: key, typing and
// delete rules of downloaded rows, new rows getting their defaults, and a
// downloaded cell put back when the user changed it. Installs the grid's
// enter-cell, key and set-text handlers and watches its context menu.
class TDownloadedRowsEditing : public QObject {
public:
    TDownloadedRowsEditing(TXGrid *grid, int flagColumn, int keyColumn, int sourceColumn,
                           std::function<void(int row)> rowDefaults, QObject *parent);

    // At every show, once the sources show as labels: remembers the current
    // cell and arms the rules when a downloaded row exists, with an empty row
    // after the last. True when armed.
    bool Show();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TXGrid *grid_;
    int flag_, key_, source_;
    std::function<void(int)> rowDefaults_;
    QString savedText_;
    bool armed_ = false;
    bool cellEntered_ = false;
    bool contextMenu_ = false;
};

}  // namespace dulo
