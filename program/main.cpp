// dulo: prepare, check, print and lodge an individual income tax return.
#include "framework/InstanceControl.h"
#include "platform/MessageDialogs.h"
#include "platform/widgets/MessageBoxPresenter.h"
#include "program/AboutForm.h"
#include "program/MainForm.h"
#include "program/StartupRegistrations.h"

#include <QApplication>
#include <QToolTip>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("Dulo 2008"));

    dulo::TadpInstanceControl instanceControl;
    instanceControl.MaxInstances = 1;
    if (!instanceControl.Loaded())
        return 0;

    dulo::InstallMessageBoxPresenter();
    dulo::RunStartupRegistrations();
    dulo::TAboutForm *splash = dulo::ShowSplash();
    dulo::SetApplicationTitleText(QStringLiteral("Dulo 2008"));

    dulo::TMainForm mainForm;
    mainForm.Splash = splash;
    dulo::TFinalScr finalScreen;
    QObject::connect(&mainForm, &dulo::TMainForm::Closed, &app, &QApplication::quit, Qt::QueuedConnection);
    mainForm.show();
    return app.exec();
}
