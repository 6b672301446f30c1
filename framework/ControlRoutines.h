#pragma once
// Small routines on controls: the focus of the frame buttons past a grid,
// the control the focus leaves a grid for, the selected rows of a grid,
// word-wrapping to a label.
#include <QString>

class QAbstractButton;
class QWidget;

namespace dulo {

class TMyStringGrid;
class TXGrid;

bool CellInSelection(const TMyStringGrid *grid, int column, int row);
int LastUsedGridRow(const TMyStringGrid *grid);
bool FocusButton(QAbstractButton *button);
// Asks the focused edit box and grid cell to let the focus go, then gives it
// to the button; false when either refuses (its message shown).
bool HandFocusTo(QAbstractButton *button);
// The control after `control` in its window's focus chain (before it when
// `backwards`) that takes the focus by Tab and is enabled and visible,
// passing over the control's own children (a grid's scroll bars and cell
// editor follow it in the chain); null when there is none.
QWidget *NextControlOutside(QWidget *control, bool backwards);
// Word-wraps a text to the width of a label (its font and width), less a
// margin; every line ends with CR LF.
QString WrapTextToLabel(const QString &text, const QWidget *label, int margin);

}  // namespace dulo
