#include "print/screens/PrinterChoice.h"

#include "report/ReportRender.h"
#include "store/CommonUtilsUnit.h"
#include "report/PreviewScreen.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace dulo {

namespace {

QString &Chosen()
{
    static QString name;
    return name;
}

bool DefaultSetup(QString &printerName, QWidget *parent)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return false;
    QPrinter printer;
    if (!CurrentPrinterName().isEmpty())
        printer.setPrinterName(CurrentPrinterName());
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) {
        printerName = CurrentPrinterName();
        return true;
    }
    printerName = printer.printerName();
    return true;
}

TPrinterSetupDialog &SetupDialog()
{
    static TPrinterSetupDialog dialog;
    return dialog;
}

}  // namespace

QString CurrentPrinterName()
{
    if (!Chosen().isEmpty())
        return Chosen();
    return QPrinterInfo::defaultPrinterName();
}

QString PrinterBoxText()
{
    const QString name = CurrentPrinterName();
    return name.isEmpty() ? QStringLiteral("No printer selected") : name;
}

TPrinterSetupDialog SetPrinterSetupDialog(TPrinterSetupDialog dialog)
{
    TPrinterSetupDialog old = std::move(SetupDialog());
    SetupDialog() = std::move(dialog);
    return old;
}

bool RunPrinterSetup(QWidget *parent)
{
    QString name;
    const bool done = SetupDialog() ? SetupDialog()(name, parent) : DefaultSetup(name, parent);
    if (!done) {
        AppMessageDlg(QStringLiteral("No printers defined"), mtInformation, mbOKOnly);
        return false;
    }
    if (!name.isEmpty()) {
        Chosen() = name;
        // The preview's print dialog opens on it too.
        SetPreviewPrinterName(name);
    }
    return true;
}

TDeviceMargins CurrentPrinterMargins()
{
    const QString name = CurrentPrinterName();
    if (name.isEmpty() || !QPrinterInfo::availablePrinterNames().contains(name))
        return {};
    QPrinter printer;
    printer.setPrinterName(name);
    return PrinterMargins(printer);
}

void ForgetChosenPrinter()
{
    Chosen().clear();
    SetPreviewPrinterName(QString());
}

}  // namespace dulo
