#pragma once
// Small routines on controls: the focus of the frame buttons past a grid,
// the control the focus leaves a grid for, the selected rows of a grid,
// word-wrapping to a label, breaking a text label's lines to fit.
#include <QRect>
#include <QString>

class QAbstractButton;
class QWidget;

namespace dulo {

class TMyStringGrid;
class TXGrid;
struct TControlDecl;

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
// A text label never wraps: its lines (separated by "\n") broken at blanks
// so that each fits the width in the screens' font (Arial 10). A line's
// leading section tag, and a bold tag that spans the whole line, start each
// of its pieces; a value tag counts as ten digits, a variable as its name.
QString FitLines(const QString &text, int width);
// As FitLines, but each text variable that has a value is measured as the
// value it shows (its name may be far longer or shorter) and kept whole.
QString FitShownLines(const QString &lines, int width);
// The lines of a text label's text that would run past its width (the room
// its text has) broken to fit with some room to spare; the other lines stay
// exactly as written.
QString FitOverlongLines(const QString &text, int width);
// A text label whose lines fit its bounds, less room for the icon of an
// attention label.
TControlDecl FittedTextLbl(const QString &name, const QRect &bounds, const QString &lines);

}  // namespace dulo
