#pragma once
// "&Print" on a screen: the screen as it stands drawn on one page of the
// printer the user picks in the print dialog.
#include <functional>

class QPrinter;
class QWidget;

namespace dulo {

// Sets up the printer for one print; false when the user cancelled or no
// printer can be used. The default lists the installed printers in the print
// dialog and says "No printers defined" when there are none; tests put in
// their own (a PDF file, no dialog).
using TScreenPrintDialog = std::function<bool(QPrinter &printer, QWidget *parent)>;
// Puts in another dialog step (empty: the default) and gives back the one
// it replaces.
TScreenPrintDialog SetScreenPrintDialog(TScreenPrintDialog dialog);

// Prints the widget and its children on one page, scaled down to fit the
// printable area (never enlarged beyond its size on screen), text kept as
// text. False when nothing was printed.
bool PrintScreenOnOnePage(QWidget *screen);

}  // namespace dulo
