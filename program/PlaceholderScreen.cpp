#include "program/PlaceholderScreen.h"

#include <QLabel>

namespace dulo {

TPlaceholderScreen::TPlaceholderScreen(const QString &className, int page, QWidget *parent)
    : TChildForm(parent), className_(className), page_(page)
{
    setObjectName(className);
    setWindowTitle(QStringLiteral("Page %1").arg(page));
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    auto *label = new QLabel(QStringLiteral("Page %1 (%2)").arg(page).arg(className), this);
    label->setObjectName(QStringLiteral("lblPage"));
    label->setGeometry(10, 10, 600, 24);
}

}  // namespace dulo
