// A module stand-in whose behaviour the test scripts through dynamic
// properties of the application object (argument 1 of the run export), and
// which records there what it was handed. Built once per run export name.
// It links no dulo library, so it carries no version block: the tests append
// one to each copy they place.
#include "platform/ModuleCall.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QVariant>

namespace {

QObject *app = nullptr;
QByteArray fileName;

QVariant Script(const char *name) { return app ? app->property((QByteArray("duloTestModule.") + name).constData()) : QVariant(); }
void Record(const char *name, const QVariant &value)
{
    if (app)
        app->setProperty((QByteArray("duloTestModule.") + name).constData(), value);
}

}  // namespace

#define DULO_STR2(x) #x
#define DULO_STR(x) DULO_STR2(x)

extern "C" {

__attribute__((visibility("default"))) void DULO_RUN_EXPORT(intptr_t application, intptr_t hostFrame,
                                                              const unsigned char *file, const unsigned char *tfn,
                                                              const unsigned char *cmdLine, int32_t page, int32_t left,
                                                              int32_t top, int32_t width, int32_t height,
                                                              uint32_t maximised, uint32_t minimised)
{
    app = reinterpret_cast<QObject *>(application);
    fileName = dulo::UnpackShortString(file);
    Record("export", QByteArray(DULO_STR(DULO_RUN_EXPORT)));
    Record("application", QVariant::fromValue<qlonglong>(application));
    Record("hostFrame", QVariant::fromValue<qlonglong>(hostFrame));
    Record("file", fileName);
    Record("tfn", dulo::UnpackShortString(tfn));
    Record("cmdLine", dulo::UnpackShortString(cmdLine));
    Record("page", page);
    Record("left", left);
    Record("top", top);
    Record("width", width);
    Record("height", height);
    Record("maximised", maximised);
    Record("minimised", minimised);
    Record("runs", Script("runs").toInt() + 1);
    // The end message as the module's main window would post it.
    if (const int message = Script("endMessage").toInt())
        QCoreApplication::postEvent(reinterpret_cast<QObject *>(hostFrame),
                                    new QEvent(static_cast<QEvent::Type>(QEvent::User + message)));
}

__attribute__((visibility("default"))) int32_t GetFailedScreenIndex(void) { return Script("failedIndex").toInt(); }

__attribute__((visibility("default"))) uint8_t FreeDLLResources(void)
{
    Record("releases", Script("releases").toInt() + 1);
    const QVariant bytes = Script("fileBytes");
    if (bytes.isValid()) {
        QFile file(QString::fromUtf8(fileName));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes.toByteArray());
    }
    const QVariant result = Script("releaseResult");
    app = nullptr;
    return result.isValid() ? static_cast<uint8_t>(result.toInt()) : 1;
}

__attribute__((visibility("default"))) int16_t CheckVersion(int32_t) { return 1; }

}
