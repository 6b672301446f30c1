// A module stand-in that links its own copy of dulo_core: its run export
// reads the handed-over return file into that copy's field store and records
// field 100 as it read it; its release writes field 100 = "LIB" and saves the
// file, as a module's release saves the return.
#include "calc/TaxCalcUnit.h"
#include "platform/Cp1252.h"
#include "platform/ModuleCall.h"
#include "prefill/base/PrefillFramework.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "validation/OXREdit.h"

#include <QCoreApplication>
#include <QVariant>

namespace {

QObject *app = nullptr;
QString fileName;

void Record(const char *name, const QVariant &value)
{
    if (app)
        app->setProperty((QByteArray("duloTestModule.") + name).constData(), value);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void RunCGTModule(intptr_t application, intptr_t, const unsigned char *file,
                                                           const unsigned char *tfn, const unsigned char *, int32_t,
                                                           int32_t, int32_t, int32_t, int32_t, uint32_t, uint32_t)
{
    using namespace dulo;
    app = reinterpret_cast<QObject *>(application);
    fileName = QString::fromUtf8(UnpackShortString(file));
    InstallEstimateHooks();
    InstallEditHooks();
    InstallPrefillHooks();
    AllocateFieldStore();
    TypedTaxFileNumber = FromCp1252(UnpackShortString(tfn));
    const int result = OpenReturnFile(fileName);
    Record("readResult", result);
    Record("readValue", GetFieldStr(100));
}

__attribute__((visibility("default"))) int32_t GetFailedScreenIndex(void) { return 2120; }

__attribute__((visibility("default"))) uint8_t FreeDLLResources(void)
{
    using namespace dulo;
    try {
        SetFieldStr(100, QString::fromLatin1("LIB"));
        const bool saved = SaveReturnFile(fileName);
        app = nullptr;
        return saved ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

__attribute__((visibility("default"))) int16_t CheckVersion(int32_t) { return 1; }

}
