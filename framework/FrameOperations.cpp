#include "framework/FrameOperations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace dulo {

void UncheckOtherCheckBoxes(QAbstractButton *box, bool toggle)
{
    if (!box || !box->parent())
        return;
    const bool checked = box->isChecked();
    if (!toggle && !checked)
        return;
    for (QObject *o : box->parent()->children()) {
        auto *other = qobject_cast<QCheckBox *>(o);
        if (!other || other->objectName() == box->objectName())
            continue;
        other->setChecked(!checked);
    }
}

QString WrapHint(const QString &hint, const QFont &font, int maxWidth)
{
    const QFontMetrics fm(font);
    QStringList out;
    for (const QString &paragraph : hint.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && fm.horizontalAdvance(candidate) > maxWidth) {
                out << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

bool TShowHintHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->toolTip().isEmpty())
        return false;
    QString tip = widget->toolTip();
    tip.remove(QLatin1Char('\r'));
    const auto *help = static_cast<QHelpEvent *>(event);
    QToolTip::showText(help->globalPos(), WrapHint(tip, QToolTip::font()), widget, QRect(), kHintHidePauseMs);
    return true;
}

void InstallShowHintHandler()
{
    static QPointer<TShowHintHandler> handler;
    if (handler || !qApp)
        return;
    handler = new TShowHintHandler(qApp);
    qApp->installEventFilter(handler);
}

}  // namespace dulo
