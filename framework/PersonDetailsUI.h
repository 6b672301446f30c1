#pragma once
// The part of the personal details queries that needs the screen's widgets.
#include <QString>

class QWidget;

namespace dulo {

// When the control at point (x, y) of the screen (the deepest child there,
// disabled ones included, separate windows not) is named controlName, tells
// the user that the spouse answer can only be changed on the personal
// details screen.
void WarnAnswerLockedHere(QWidget *screen, int x, int y, const QString &controlName);

}  // namespace dulo
