#include "platform/MessageDialogs.h"

#include <utility>

namespace dulo {

namespace {
MessagePresenter &presenter()
{
    static MessagePresenter p;
    return p;
}
QString &titleText()
{
    static QString t = QStringLiteral("Dulo 2008");
    return t;
}
}  // namespace

MessagePresenter SetMessagePresenter(MessagePresenter p)
{
    return std::exchange(presenter(), std::move(p));
}

TModalResult PresentMessage(const MessageRequest &request)
{
    if (presenter())
        return presenter()(request);
    return request.defaultResult;
}

QString ApplicationTitleText() { return titleText(); }
void SetApplicationTitleText(const QString &title) { titleText() = title; }

}  // namespace dulo
