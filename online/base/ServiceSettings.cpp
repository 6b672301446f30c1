#include "online/base/ServiceSettings.h"

#include "framework/base/DuloRegistry.h"
#include "store/SaveOpen.h"

#include <cctype>

namespace dulo {

namespace {

QString PlainOr(const char *name, const QString &fallback)
{
    const QString v = TDuloRegistry::ReadNamedPlainValue(QString::fromLatin1(name));
    return v.trimmed().isEmpty() ? fallback : v;
}

int PositiveOr(const char *name, int fallback)
{
    bool ok = false;
    const int v = TDuloRegistry::ReadNamedPlainValue(QString::fromLatin1(name)).trimmed().toInt(&ok);
    return ok && v > 0 ? v : fallback;
}

}  // namespace

QByteArray SigningKey()
{
    const QString text = TDuloRegistry::ReadNamedValue(QStringLiteral("Services\\SigningKey")).trimmed();
    if (text.size() != 32)
        throw ESigningKeyMissing();
    for (QChar c : text)
        if (!isxdigit(static_cast<unsigned char>(c.unicode() < 128 ? c.toLatin1() : 0)))
            throw ESigningKeyMissing();
    return QByteArray::fromHex(text.toLatin1());
}

QByteArray LodgmentKeySalt()
{
    return PlainOr("Lodgment\\KeySalt", QStringLiteral("dulo-lodgment-2008")).toUtf8();
}

int LodgmentKeyIterations() { return PositiveOr("Lodgment\\KeyIterations", 10000); }

int ReadTimeoutMs() { return PositiveOr("Network\\ReadTimeoutMs", 300000); }

QString ExtraCAFile() { return TDuloRegistry::ReadNamedPlainValue(QStringLiteral("Network\\ExtraCAFile")).trimmed(); }

QString ServerErrorHelpText()
{
    QString text = PlainOr("Text\\ServerErrorHelp",
                           QStringLiteral("If the problem persists, please call the help desk on <@ITHelpDeskPhone>."));
    return text.replace(QLatin1String("<@ITHelpDeskPhone>"), HelpDeskPhone());
}

QString OnlineSafetyURL() { return PlainOr("Text\\OnlineSafetyURL", QStringLiteral("https://www.quarbel.gov.au/onlinesafety")); }

QString PaperReturnAddress()
{
    return PlainOr("Text\\PaperReturnAddress", QStringLiteral("The Quarbel\nGPO Box 9845\nIN YOUR CAPITAL CITY"));
}

}  // namespace dulo
