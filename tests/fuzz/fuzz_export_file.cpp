// libFuzzer entry point for the record-keeping export file: the input is
// deciphered as an export file and, read as deciphered text, split into
// records and imported into an empty return. Build with clang and
// -DDULO_FUZZ=ON (see README).
#include "prefill/base/DESWithMD5Decrypt.h"
#include "store/DuloFields.h"
#include "prefill/base/FileImporter.h"
#include "prefill/base/GrentleFileDecoder.h"
#include "store/ReviewRegistrations.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        dulo::AllocateFieldStore();
        dulo::RegisterReviewScreens();
        return true;
    }();
    (void)ready;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    dulo::TDESDecryption des;
    (void)des.DecryptBytes(bytes, QByteArrayLiteral("123456782vunk3718"));

    dulo::ClearAllFields();
    dulo::TFileImporter importer(QStringLiteral("fuzz.dulo"), QStringLiteral("123456782"));
    try {
        importer.ImportLines(dulo::ExportTextLines(bytes));
    } catch (const dulo::EImportError &) {
        // a record the import refuses: the run restores the return
    }
    return 0;
}
