#include "framework/PersonDetailsUI.h"

#include "store/CommonUtilsUnit.h"
#include "store/VariableManager.h"

#include <QPoint>
#include <QWidget>

namespace dulo {

void WarnAnswerLockedHere(QWidget *screen, int x, int y, const QString &controlName)
{
    if (!screen)
        return;
    // childAt finds disabled widgets too and never enters a child window.
    const QWidget *control = screen->childAt(QPoint(x, y));
    if (!control || control->objectName() != controlName)
        return;
    AppShowMessage(TVariableManager::ReplaceVariables(QStringLiteral(
        "You cannot change this answer at this screen. If you wish to change this answer, you will need to "
        "click 'Personal details' on the Navigator and then click 'Did you have a spouse at any time during "
        "<@IncomeYear>?'")));
}

}  // namespace dulo
