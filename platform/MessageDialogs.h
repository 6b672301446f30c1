#pragma once
// The one road every message box and Yes/No question of the program takes.
// The user interface installs a presenter that shows a real dialog; tests
// install one that records the request and answers as scripted; without a
// presenter (headless tools) the default button's result is returned.
#include <QString>
#include <functional>

namespace dulo {

// Message kinds, in the order the program numbers them.
enum TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// Buttons of a message box, in the program's order (bit n of a button set).
enum TMsgDlgBtn { mbYes = 0, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons Btn(TMsgDlgBtn b) { return 1u << b; }
constexpr TMsgDlgButtons mbOKOnly = 1u << mbOK;
constexpr TMsgDlgButtons mbYesNo = (1u << mbYes) | (1u << mbNo);

// Modal results.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// The button layouts a box can have.
enum class BoxStyle { Ok, OkCancel, OkHelp, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class BoxIcon { None, Warning, Error, Information, Question };

struct MessageRequest {
    QString text;
    QString caption;
    BoxStyle style = BoxStyle::Ok;
    BoxIcon icon = BoxIcon::None;
    TModalResult defaultResult = mrOk;  // the result of the default button
};

using MessagePresenter = std::function<TModalResult(const MessageRequest &)>;

// Installs the presenter; returns the one it replaces.
MessagePresenter SetMessagePresenter(MessagePresenter presenter);
TModalResult PresentMessage(const MessageRequest &request);

// The caption of the program's own boxes ("Dulo 2008").
QString ApplicationTitleText();
void SetApplicationTitleText(const QString &title);

}  // namespace dulo
