// dulo: prepare, check, print and lodge an individual income tax return.
#include "calc/TaxCalcUnit.h"
#include "framework/HelpViewer.h"
#include "framework/InstanceControl.h"
#include "framework/PasswordDialog.h"
#include "platform/MessageDialogs.h"
#include "framework/MessageBoxPresenter.h"
#include "program/AboutForm.h"
#include "program/FrameWnd.h"
#include "program/MainForm.h"
#include "prefill/base/PrefillFramework.h"
#include "program/StartupRegistrations.h"
#include "validation/OXREdit.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <functional>

namespace {

// The start-up benchmark's measuring point: runs `then` at the first idle
// after `widget` was painted (the paint event comes while the window's
// contents are drawn; the queued call runs once they are drawn and flushed).
class TStartupProbe : public QObject {
public:
    TStartupProbe(QWidget *widget, std::function<void()> then) : QObject(widget), then_(std::move(then))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, then_);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("Dulo 2008"));

    // The start-up benchmark sets DULO_STARTUP_PROBE=firstpage: the first
    // tick runs at the first idle after the main window was painted (the
    // interview's first page) and the run ends at the first idle after that
    // page was painted. A probe whose paint never comes ends the run with a
    // failure after ten seconds. The run starts as every start does, with
    // the check for a copy already running.
    const QByteArray probe = qgetenv("DULO_STARTUP_PROBE");

    dulo::TadpInstanceControl instanceControl;
    instanceControl.MaxInstances = 1;
    if (!instanceControl.Loaded())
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
        new TStartupProbe(&mainForm, [&mainForm] {
            mainForm.TimerTick();
            QWidget *page = mainForm.Frame()->CurrentScreen();
            new TStartupProbe(page ? page : static_cast<QWidget *>(mainForm.Frame()), &QApplication::quit);
        });
        QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(3); });
    }
    return app.exec();
}
