/*
 * Turns a message number into a Qt user event type and posts an empty event of that type.
 */
#include "framework/WindowMessages.h"

#include <QCoreApplication>

namespace dulo {

QEvent::Type MessageEventType(int message) { return static_cast<QEvent::Type>(QEvent::User + message); }

void PostWindowMessage(QObject *target, int message)
{
    if (target)
        QCoreApplication::postEvent(target, new QEvent(MessageEventType(message)));
}

}  // namespace dulo
