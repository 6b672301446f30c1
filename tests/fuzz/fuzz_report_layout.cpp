// libFuzzer entry point for the report layout reader: any text is read as a
// layout file or refused with ELayoutError (see docs/developing.md: built only with
// DULO_FUZZ). scripts/fuzz seeds it with the layouts built into the program.
#include "report/base/ReportLayout.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        (void)dulo::ParseReportLayout(xml, QStringLiteral("fuzz.xml"));
    } catch (const dulo::ELayoutError &) {
    }
    return 0;
}
