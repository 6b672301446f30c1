#pragma once
// The printer the print pages show and print on: the one chosen with
// "Printer setup" for the rest of the run, else the system's default, else
// none ("No printer selected").
#include "report/base/ReportProject.h"

#include <QString>

#include <functional>

class QWidget;

namespace dulo {

// The printer's name; empty when there is none.
QString CurrentPrinterName();
// The name a printer box shows.
QString PrinterBoxText();

// The printer set-up step: true with the chosen printer's name, false when
// it failed (no printer installed). Tests put in their own.
using TPrinterSetupDialog = std::function<bool(QString &printerName, QWidget *parent)>;
TPrinterSetupDialog SetPrinterSetupDialog(TPrinterSetupDialog dialog);

// Runs the set-up step; a chosen printer is kept for the rest of the run.
// On failure shows "No printers defined" and returns false.
bool RunPrinterSetup(QWidget *parent);

// The unprintable edges of the current printer (none without one): the
// device margins of a run meant for it.
TDeviceMargins CurrentPrinterMargins();

// Forgets the chosen printer (tests).
void ForgetChosenPrinter();

}  // namespace dulo
