/*
 * Loads XML documents from Qt resources under ":/Text/" or from in-memory overrides registered by
 * name, and exposes their root and top-level elements. The screen configuration is one such
 * document: OpenScreenConfig prefers a copy saved in a field over the resource, and
 * SaveScreenConfig writes an edited document back into that field. Each flag getter below opens
 * and parses the configuration afresh. Each setter opens it, changes one attribute and saves it,
 * so the change is visible to the next call. Flags are written as "-1" or "0".
 */
#include "framework/base/ScreenConfig.h"

#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ListResources.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <memory>

namespace dulo {

namespace {

// Override texts keyed by upper-case name, so lookups ignore the case of the name; the table is
// shared by the whole process.
QHash<QString, QString> &Overrides()
{
    static QHash<QString, QString> overrides;
    return overrides;
}

// Resource names are upper-cased, so "HelpMapping" is read from ":/Text/HELPMAPPING".
QString ResourcePath(const QString &name) { return QStringLiteral(":/Text/") + name.toUpper(); }

QByteArray ResourceBytes(const QString &name)
{
    InitListResources();
    QFile file(ResourcePath(name));
    // A missing resource throws EDuloXMLError carrying the name as the caller gave it.
    if (!file.open(QIODevice::ReadOnly))
        throw EDuloXMLError(QStringLiteral("Resource %1 not found").arg(name).toStdString());
    return file.readAll();
}

void Parse(QDomDocument &doc, const QString &text)
{
    QString message;
    int line = 0;
    int column = 0;
    // A parse failure throws with the parser's message, line and column. Namespace processing is
    // off.
    if (!doc.setContent(text, false, &message, &line, &column))
        throw EDuloXMLError(QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column).toStdString());
}

void Parse(QDomDocument &doc, const QByteArray &bytes)
{
    QString message;
    int line = 0;
    int column = 0;
    // Handed over as bytes so that the parser itself reads the byte-order
    // mark and the declared encoding.
    if (!doc.setContent(bytes, false, &message, &line, &column))
        throw EDuloXMLError(QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column).toStdString());
}

}  // namespace

void OverrideXMLResource(const QString &name, const QString &text)
{
    // Empty text removes the override, so an empty override document cannot be installed.
    if (text.isEmpty())
        Overrides().remove(name.toUpper());
    else
        Overrides().insert(name.toUpper(), text);
}

TDuloXMLResource::TDuloXMLResource(const QString &nameOrText, bool fromResource)
{
    // When fromResource is false, nameOrText is parsed as XML text. Otherwise it is a name, looked
    // up among the overrides first and then among the resources.
    if (!fromResource) {
        Parse(doc_, nameOrText);
        return;
    }
    const auto over = Overrides().constFind(nameOrText.toUpper());
    if (over != Overrides().constEnd())
        Parse(doc_, *over);
    else
        Parse(doc_, ResourceBytes(nameOrText));
}

QString TDuloXMLResource::ResourceText(const QString &name)
{
    const auto over = Overrides().constFind(name.toUpper());
    if (over != Overrides().constEnd())
        return *over;
    // Line endings are normalised to CRLF: "a\r\nb\n" splits into a, b and an empty last line,
    // which is dropped, giving "a\r\nb". An override is returned untouched.
    QStringDecoder decoder(QStringDecoder::Utf8);   // drops a byte-order mark
    const QString text = decoder(ResourceBytes(name));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QStringLiteral("\r\n"));
}

QDomElement TDuloXMLResource::GetNode(const QString &name) const
{
    const QDomElement root = doc_.documentElement();
    // Only top-level children are searched, and the first one with that name is taken. A null root
    // is returned as it is.
    if (name.isEmpty() || root.isNull())
        return root;
    return root.firstChildElement(name);
}

// The document is serialised with an indent of two spaces.
QString TDuloXMLResource::XmlText() const { return doc_.toString(2); }

// ---- the screen configuration ------------------------------------------------------

TDuloXMLResource *OpenScreenConfig()
{
    // The caller owns the returned object. A copy saved in the field wins over the built-in
    // resource, and that copy throws EDuloXMLError if it does not parse.
    if (const QStringList *copy = GetFieldLst(kScreenConfigField))
        return new TDuloXMLResource(copy->join(QStringLiteral("\r\n")), false);
    return new TDuloXMLResource(QStringLiteral("SCREENCONFIG"), true);
}

void SaveScreenConfig(TDuloXMLResource *config)
{
    if (!config)
        return;
    QStringList lines = config->XmlText().split(QLatin1Char('\n'));
    for (QString &l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    // All trailing empty lines are dropped, whereas ResourceText drops at most one.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    SetFieldLst(kScreenConfigField, lines);
}

namespace {

std::unique_ptr<TDuloXMLResource> Open() { return std::unique_ptr<TDuloXMLResource>(OpenScreenConfig()); }

// Anything but the exact text "false" (also an empty or absent attribute)
// reads as true, as the flags have always been read.
bool PrefillAttributeFlag(const QString &attribute)
{
    const auto config = Open();
    return config->GetNode(QStringLiteral("Prefill")).attribute(attribute) != QLatin1String("false");
}

// A number (0 false, any other true) or True/False in any letter case.
bool StrToBool(const QString &text)
{
    // Unlike PrefillAttributeFlag, an empty or absent attribute throws here, because it is neither
    // a number nor true/false. "-1" reads as true.
    bool isNumber = false;
    const double value = text.trimmed().toDouble(&isNumber);
    if (isNumber)
        return value != 0.0;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    throw EDuloXMLError(QStringLiteral("'%1' is not a valid boolean value").arg(text).toStdString());
}

// "-1" and "0" are both numbers, which StrToBool reads back as true and false.
QString BoolText(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

QDomElement FindInformationOnly(const TDuloXMLResource &config, const QString &className)
{
    const QDomElement parent = config.GetNode(QStringLiteral("InformationOnly"));
    // Any child element of InformationOnly with a matching class attribute qualifies, and the
    // first one wins.
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.attribute(QStringLiteral("class")) == className)
            return e;
    }
    return QDomElement();
}

bool InformationOnlyFlag(const QString &className, const QString &attribute)
{
    const auto config = Open();
    const QDomElement e = FindInformationOnly(*config, className);
    // No entry for the class gives false, but an entry lacking the attribute throws through
    // StrToBool.
    return !e.isNull() && StrToBool(e.attribute(attribute));
}

// Some entry has data and, when second is given, that flag as well.
bool AnyInformationOnly(const QString &second, bool wanted)
{
    const auto config = Open();
    const QDomElement parent = config->GetNode(QStringLiteral("InformationOnly"));
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // An entry lacking hasData throws, and an entry whose hasData reads false is skipped.
        if (!StrToBool(e.attribute(QStringLiteral("hasData"))))
            continue;
        if (second.isEmpty() || StrToBool(e.attribute(second)) == wanted)
            return true;
    }
    return false;
}

}  // namespace

bool PrefillFlag(int source)
{
    switch (source) {
    case kSourcePrefill: return PrefillAttributeFlag(QStringLiteral("hasPrefillData"));
    case kSourceGrentle: return PrefillAttributeFlag(QStringLiteral("hasGrentleData"));
    case kSourceRollover: return PrefillAttributeFlag(QStringLiteral("hasRolloverData"));
    case kSourceInformationOnly: return PrefillAttributeFlag(QStringLiteral("hasInformationOnlyData"));
    default: return false;   // a manual entry has no flag
    }
}

bool RolloverGrentleAnswered() { return PrefillAttributeFlag(QStringLiteral("rolloverGrentleAnswered")); }

void SetPrefillFlag(const QString &attribute, bool value)
{
    const auto config = Open();
    // Without a Prefill element the attribute is not set, but the configuration is still saved.
    config->GetNode(QStringLiteral("Prefill")).setAttribute(attribute, BoolText(value));
    SaveScreenConfig(config.get());
}

bool PrefillAttempted()
{
    const auto config = Open();
    // An attribute holding only whitespace counts as not attempted.
    return !config->GetNode(QStringLiteral("Prefill")).attribute(QStringLiteral("lastAttemptedDateTime")).trimmed().isEmpty();
}

void SetPrefillAttempted(const QDateTime &when)
{
    QString text = FormatShortDateText(when.date());
    // A midnight time is left out, so only the date is written.
    if (when.time() != QTime(0, 0))
        text += QLatin1Char(' ') + FormatLongTimeText(when.time());
    const auto config = Open();
    config->GetNode(QStringLiteral("Prefill")).setAttribute(QStringLiteral("lastAttemptedDateTime"), text);
    SaveScreenConfig(config.get());
}

QString GetPrefillItemAttribute(const QString &attribute, const QString &itemId)
{
    const auto config = Open();
    const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
    QString result;
    for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.attribute(QStringLiteral("id")) == itemId)
            result = e.attribute(attribute);   // the last match counts
    }
    return result;
}

bool InformationOnlyHasData(const QString &className) { return InformationOnlyFlag(className, QStringLiteral("hasData")); }

bool InformationOnlyReviewed(const QString &className) { return InformationOnlyFlag(className, QStringLiteral("reviewed")); }

void SetInformationOnlyReviewed(const QString &className, bool value)
{
    const auto config = Open();
    QDomElement e = FindInformationOnly(*config, className);
    if (!e.isNull())
        e.setAttribute(QStringLiteral("reviewed"), BoolText(value));
    // The configuration is saved even when no entry has the class.
    SaveScreenConfig(config.get());
}

// True when some entry has data and its reviewed flag reads false.
bool UnreviewedInformationOnlyExists() { return AnyInformationOnly(QStringLiteral("reviewed"), false); }

bool AnyInformationOnlyData() { return AnyInformationOnly(QString(), true); }

bool AnyInformationOnlyUpdated() { return AnyInformationOnly(QStringLiteral("updated"), true); }

}  // namespace dulo
