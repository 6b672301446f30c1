// dulo: prepare, check, print and lodge an individual income tax return.
#include "calc/TaxCalcUnit.h"
#include "framework/HelpViewer.h"
#include "framework/InstanceControl.h"
#include "framework/PasswordDialog.h"
#include "platform/MessageDialogs.h"
#include "framework/MessageBoxPresenter.h"
#include "program/AboutForm.h"
#include "program/MainForm.h"
#include "prefill/base/PrefillFramework.h"
#include "program/StartupRegistrations.h"
#include "validation/OXREdit.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("Dulo 2008"));

    // The start-up benchmark sets DULO_STARTUP_PROBE: "window" ends the run at
    // the first idle once the main window is shown, "firstpage" runs the
    // first tick at once (the interview's first page) and ends at the next.
    const QByteArray probe = qgetenv("DULO_STARTUP_PROBE");

    dulo::TadpInstanceControl instanceControl;
    instanceControl.MaxInstances = 1;
    if (probe.isEmpty() && !instanceControl.Loaded())
        return 0;

    dulo::InstallEstimateHooks();
    dulo::InstallEditHooks();
    dulo::InstallPrefillHooks();
    dulo::InstallMessageBoxPresenter();
    dulo::InstallHelpViewer();
    dulo::InstallProxyCredentialsPrompt();
    dulo::RunStartupRegistrations();
    dulo::TAboutForm *splash = dulo::ShowSplash();
    dulo::SetApplicationTitleText(QStringLiteral("Dulo 2008"));

    dulo::TMainForm mainForm;
    mainForm.Splash = splash;
    dulo::TFinalScr finalScreen;
    QObject::connect(&mainForm, &dulo::TMainForm::Closed, &app, &QApplication::quit, Qt::QueuedConnection);
    mainForm.show();
    if (probe == "firstpage") {
        QTimer::singleShot(0, &mainForm, [&mainForm, &app] {
            mainForm.TimerTick();
            QTimer::singleShot(0, &app, &QApplication::quit);
        });
    } else if (!probe.isEmpty()) {
        QTimer::singleShot(0, &app, &QApplication::quit);
    }
    return app.exec();
}
