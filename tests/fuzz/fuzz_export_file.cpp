// libFuzzer entry point for the record-keeping export file: the input is
// deciphered as an export file and, read as deciphered text, split into
// records and imported into an empty return. Build with clang and
// -DDULO_FUZZ=ON (see docs/developing.md).
#include "prefill/base/DESWithMD5Decrypt.h"
#include "store/DuloFields.h"
#include "prefill/base/FileImporter.h"
#include "prefill/base/GrentleFileDecoder.h"
#include "store/ReviewRegistrations.h"
#include "tests/fuzz/FuzzSeeds.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    dulo::AllocateFieldStore();
    dulo::RegisterReviewScreens();
    // Seeds: the export fixtures as they lie on disk (the decipher path)
    // and deciphered (the import path, which reads the bytes as text).
    for (const char *name : {"records", "short", "blank-line", "extra-column"}) {
        const QByteArray file =
            dulo::fuzz::TestFile(QStringLiteral("prefill/base/data/export/%1.dulo").arg(QLatin1String(name)));
        if (file.isEmpty())
            continue;
        dulo::fuzz::WriteSeed(QStringLiteral("%1.dulo").arg(QLatin1String(name)), file);
        dulo::TDESDecryption des;
        if (des.DecryptBytes(file, QByteArrayLiteral("123456782") + dulo::ExportFileSuffix()))
            dulo::fuzz::WriteSeed(QStringLiteral("%1.txt").arg(QLatin1String(name)), des.Plain());
    }
    // A large valid file (some megabytes): the header, then plain records of
    // several kinds many times over.
    QByteArray large = ",123456782,Dulo Grentle Import File\r\n";
    for (int n = 0; large.size() < 2 * 1024 * 1024; ++n)
        large += "13,Taxi " + QByteArray::number(n) + ",50\r\n14,Laundry,80,150\r\n20,Union fees,120\r\n"
                 "23,Doctor,300,100,200\r\n5,Div Co,100,200,50,0\r\n";
    dulo::fuzz::WriteSeed(QStringLiteral("large.txt"), large);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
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
