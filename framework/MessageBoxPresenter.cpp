/*
 * Turns a MessageRequest into a modal QMessageBox and maps the answer back to a TModalResult. The
 * request's style selects a list that pairs Qt standard buttons with results. That one list adds
 * the buttons, marks as default the one whose result equals defaultResult, and translates the
 * clicked button back into a result. InstallMessageBoxPresenter registers ShowMessageBox through
 * SetMessagePresenter, so requests raised elsewhere are answered here.
 */
#include "framework/MessageBoxPresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace dulo {

TModalResult ShowMessageBox(const MessageRequest &request)
{
    // The box is parented to the active window, or to none when no window is active.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    // Plain text, so markup characters in the message show as typed.
    box.setTextFormat(Qt::PlainText);
    switch (request.icon) {
    case BoxIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case BoxIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case BoxIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case BoxIcon::Information: box.setIcon(QMessageBox::Information); break;
    case BoxIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    struct B {
        QMessageBox::StandardButton button;
        TModalResult result;
    };
    std::vector<B> buttons;
    switch (request.style) {
    case BoxStyle::Ok: buttons = {{QMessageBox::Ok, mrOk}}; break;
    case BoxStyle::OkCancel: buttons = {{QMessageBox::Ok, mrOk}, {QMessageBox::Cancel, mrCancel}}; break;
    // Help answers mrNone.
    case BoxStyle::OkHelp: buttons = {{QMessageBox::Ok, mrOk}, {QMessageBox::Help, mrNone}}; break;
    case BoxStyle::AbortRetryIgnore:
        buttons = {{QMessageBox::Abort, mrAbort}, {QMessageBox::Retry, mrRetry}, {QMessageBox::Ignore, mrIgnore}};
        break;
    case BoxStyle::YesNoCancel:
        buttons = {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}, {QMessageBox::Cancel, mrCancel}};
        break;
    case BoxStyle::YesNo: buttons = {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}}; break;
    case BoxStyle::RetryCancel: buttons = {{QMessageBox::Retry, mrRetry}, {QMessageBox::Cancel, mrCancel}}; break;
    }
    for (const B &b : buttons) {
        QPushButton *pb = box.addButton(b.button);
        // The default button is chosen by result; when no listed result equals defaultResult, this
        // loop sets none.
        if (b.result == request.defaultResult)
            box.setDefaultButton(pb);
    }
    box.exec();
    // With no button clicked, standardButton gives NoButton, which matches no entry.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const B &b : buttons)
        if (b.button == clicked)
            return b.result;
    // Closed without a button: the box's cancel answer, else its default.
    for (const B &b : buttons)
        if (b.result == mrCancel || b.result == mrNo)
            return b.result;
    return request.defaultResult;
}

void InstallMessageBoxPresenter() { SetMessagePresenter(&ShowMessageBox); }

}  // namespace dulo
