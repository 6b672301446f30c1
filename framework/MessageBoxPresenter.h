#pragma once
// The real message box: a modal QMessageBox owned by the active window.
#include "platform/MessageDialogs.h"

namespace dulo {

TModalResult ShowMessageBox(const MessageRequest &request);

// Installs ShowMessageBox as the program's message presenter.
void InstallMessageBoxPresenter();

}  // namespace dulo
