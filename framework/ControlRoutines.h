#pragma once
// Small routines on controls: the focus of the frame buttons past a grid,
// the control the focus leaves a grid for, the selected rows of a grid,
// word-wrapping to a label, breaking a text label's lines to fit.
#include <QRect>
#include <QString>

#include <functional>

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
// The text a value tag <Vn> shows, where the caller knows it when the lines
// are made (a label's OnScreenTag handler answers the same).
using TValueTagText = std::function<QString(int tag)>;
// A text label never wraps: its lines (separated by "\n") broken at blanks
// so that each fits the width in the screens' font (Arial 10). A line's
// leading section tag, and a bold tag that spans the whole line, start each
// of its pieces; a value tag counts as the text `valueText` gives for it,
// or as ten digits without one; a variable as its name.
QString FitLines(const QString &text, int width, const TValueTagText &valueText = {});
// As FitLines, but each text variable that has a value is measured as the
// value it shows (its name may be far longer or shorter) and kept whole.
QString FitShownLines(const QString &lines, int width, const TValueTagText &valueText = {});
// The lines of a text label's text that would run past its width (the room
// its text has) broken to fit with some room to spare; the other lines stay
// exactly as written.
QString FitOverlongLines(const QString &text, int width, const TValueTagText &valueText = {});
// A typed grid's column title as it is laid out in its cell: each line
// break (CR, LF or CR LF) one "\n".
QString GridTitleLines(const QString &title);
// The width a typed grid's column title is laid out in: its cell less 4
// pixels at each side, and less the sort marker's room in a sortable column.
int GridTitleRoom(const TXGrid *grid, int col);
// Makes a typed grid's column titles show whole, in the font the grid has
// on its page: a column narrower than its title's longest word gets that
// width (from room the grid has left over at its right, else the grid
// scrolls sideways); what room remains goes, a little at a time, to the
// column with the tallest title; then the title row grows to hold every
// title.
void FitGridTitles(TXGrid *grid);
// A text label whose lines fit its bounds, less room for the icon of an
// attention label.
TControlDecl FittedTextLbl(const QString &name, const QRect &bounds, const QString &lines);

}  // namespace dulo
