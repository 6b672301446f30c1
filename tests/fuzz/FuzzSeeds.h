#pragma once
// Seeds for the fuzz entries: each entry writes inputs in the shape its
// reader expects into DULO_FUZZ_SEED_DIR (scripts/fuzz sets it to the
// entry's corpus), made from the test fixtures or by the program's own
// writers, so that mutation starts past the first checks of the reader.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace dulo::fuzz {

// The folder to write seeds into, empty when none is asked for.
inline QString SeedDir()
{
    const QString dir = qEnvironmentVariable("DULO_FUZZ_SEED_DIR");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}

inline void WriteSeed(const QString &name, const QByteArray &bytes)
{
    const QString dir = SeedDir();
    if (dir.isEmpty())
        return;
    QFile f(dir + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A file of the test sources (tests/...), empty when missing.
inline QByteArray TestFile(const QString &relative)
{
#ifdef DULO_TEST_SOURCE_DIR
    QFile f(QStringLiteral(DULO_TEST_SOURCE_DIR "/") + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
#else
    (void)relative;
    return {};
#endif
}

// The SOAP 1.1 envelope the services answer in.
inline QByteArray Envelope(const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
           inner + "</soap:Body></soap:Envelope>";
}

}  // namespace dulo::fuzz
