#include "store/ScreenConfig.h"

#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ListResources.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <memory>
#include <vector>

namespace dulo {

namespace {

QHash<QString, QString> &Overrides()
{
    static QHash<QString, QString> overrides;
    return overrides;
}

// Counts the changes of the built-in documents' overrides.
quint64 &OverrideGeneration()
{
    static quint64 generation = 0;
    return generation;
}

QString ResourcePath(const QString &name) { return QStringLiteral(":/Text/") + name.toUpper(); }

QByteArray ResourceBytes(const QString &name)
{
    InitListResources();
    QFile file(ResourcePath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw EDuloXMLError(QStringLiteral("Resource %1 not found").arg(name).toStdString());
    return file.readAll();
}

void Parse(QDomDocument &doc, const QString &text)
{
    QString message;
    int line = 0;
    int column = 0;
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

namespace {

// The built-in documents parsed for reading, by upper-case name.
QHash<QString, std::shared_ptr<const TDuloXMLResource>> &SharedDocuments()
{
    static QHash<QString, std::shared_ptr<const TDuloXMLResource>> documents;
    return documents;
}

}  // namespace

void OverrideXMLResource(const QString &name, const QString &text)
{
    ++OverrideGeneration();
    // The document read so far is not the one to read from now on.
    SharedDocuments().remove(name.toUpper());
    if (text.isEmpty())
        Overrides().remove(name.toUpper());
    else
        Overrides().insert(name.toUpper(), text);
}

std::shared_ptr<const TDuloXMLResource> SharedXMLResource(const QString &name)
{
    const QString key = name.toUpper();
    auto &documents = SharedDocuments();
    if (const auto it = documents.constFind(key); it != documents.constEnd())
        return *it;
    auto document = std::make_shared<const TDuloXMLResource>(name, true);
    documents.insert(key, document);
    return document;
}

TDuloXMLResource::TDuloXMLResource(const QString &nameOrText, bool fromResource)
{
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
    if (name.isEmpty() || root.isNull())
        return root;
    return root.firstChildElement(name);
}

QString TDuloXMLResource::XmlText() const { return doc_.toString(2); }

// ---- the screen configuration ------------------------------------------------------

namespace {

// The parsed screen configuration, kept while the text it was read from
// stays the same: the lines of field 2330 (a copy sharing their data, so
// that an unchanged field compares at once and a field changed in place
// or replaced no longer matches), or the built-in document.
struct TParsedConfig {
    std::unique_ptr<TDuloXMLResource> config;
    bool fromField = false;
    QStringList lines;
    quint64 overrideGeneration = 0;
};

TParsedConfig &Parsed()
{
    static TParsedConfig parsed;
    return parsed;
}

QStringList LinesOf(const QString &xml)
{
    QStringList lines = xml.split(QLatin1Char('\n'));
    for (QString &l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The document of the return as it stands; parsed again only when the text
// it comes from has changed. Readers must not change it.
TDuloXMLResource &Current()
{
    TParsedConfig &p = Parsed();
    if (const QStringList *copy = GetFieldLst(kScreenConfigField)) {
        if (p.config && p.fromField && p.lines == *copy)
            return *p.config;
        p.config.reset();
        auto config = std::make_unique<TDuloXMLResource>(copy->join(QStringLiteral("\r\n")), false);
        p.lines = *copy;
        p.fromField = true;
        p.config = std::move(config);
        return *p.config;
    }
    if (p.config && !p.fromField && p.overrideGeneration == OverrideGeneration())
        return *p.config;
    p.config.reset();
    auto config = std::make_unique<TDuloXMLResource>(QStringLiteral("SCREENCONFIG"), true);
    p.lines.clear();
    p.fromField = false;
    p.overrideGeneration = OverrideGeneration();
    p.config = std::move(config);
    return *p.config;
}

// An attribute value as the serialiser writes it between double quotes.
QString EscapedAttribute(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\n': out += QLatin1String("&#xa;"); break;
        case '\r': out += QLatin1String("&#xd;"); break;
        case '\t': out += QLatin1String("&#x9;"); break;
        default: out += c; break;
        }
    }
    return out;
}

// Writes one attribute into the line that holds the element's start tag,
// when that line holds exactly that tag with the attribute (if present) in
// double quotes; false when the line is laid out otherwise.
bool PatchLine(QString &line, const QString &tagName, const QString &attribute, const QString &value)
{
    if (line.count(QLatin1Char('<')) != 1)
        return false;
    const qsizetype open = line.indexOf(QLatin1Char('<'));
    const QString opening = QLatin1Char('<') + tagName;
    if (!QStringView(line).mid(open).startsWith(opening))
        return false;
    const qsizetype afterName = open + opening.size();
    if (afterName >= line.size() || !(line[afterName] == QLatin1Char(' ') || line[afterName] == QLatin1Char('>') ||
                                      line[afterName] == QLatin1Char('/')))
        return false;
    const qsizetype close = line.indexOf(QLatin1Char('>'), afterName);
    if (close < 0 || line.indexOf(QLatin1Char('>'), close + 1) >= 0)
        return false;
    const QString named = QLatin1Char(' ') + attribute + QLatin1Char('=');
    const qsizetype at = line.indexOf(named, afterName);
    if (at >= 0 && line.indexOf(named, at + 1) >= 0)
        return false;
    if (at >= 0) {
        const qsizetype valueStart = at + named.size() + 1;
        if (at + named.size() >= line.size() || line[at + named.size()] != QLatin1Char('"'))
            return false;
        const qsizetype valueEnd = line.indexOf(QLatin1Char('"'), valueStart);
        if (valueEnd < 0 || valueEnd > close)
            return false;
        line.replace(valueStart, valueEnd - valueStart, EscapedAttribute(value));
        return true;
    }
    const qsizetype insertAt = line[close - 1] == QLatin1Char('/') ? close - 1 : close;
    line.insert(insertAt, named + QLatin1Char('"') + EscapedAttribute(value) + QLatin1Char('"'));
    return true;
}

struct TAttributeWrite {
    QDomElement element;
    QString attribute;
    QString value;
};

// Writes attributes into the return's document and stores it in field 2330.
// When the document was read from the field, only the lines of the changed
// start tags are written again; otherwise (the first change, or a line laid
// out in another way) the whole document is stored.
void WriteAttributes(const std::vector<TAttributeWrite> &writes)
{
    TDuloXMLResource &config = Current();
    TParsedConfig &p = Parsed();
    QStringList lines = p.lines;
    bool patched = p.fromField;
    for (const TAttributeWrite &w : writes) {
        if (w.element.isNull())
            continue;
        QDomElement e = w.element;
        e.setAttribute(w.attribute, w.value);
        const int line = e.lineNumber();
        if (!patched || line < 1 || line > lines.size() || !PatchLine(lines[line - 1], e.tagName(), w.attribute, w.value))
            patched = false;
    }
    if (patched) {
        SetFieldLst(kScreenConfigField, lines);
        p.lines = lines;
        return;
    }
    // The whole document; the next read parses it again from the field so
    // that its elements know their lines.
    try {
        SaveScreenConfig(&config);
    } catch (...) {
        p.config.reset();
        throw;
    }
    p.config.reset();
}

}  // namespace

TDuloXMLResource *OpenScreenConfig()
{
    if (const QStringList *copy = GetFieldLst(kScreenConfigField))
        return new TDuloXMLResource(copy->join(QStringLiteral("\r\n")), false);
    return new TDuloXMLResource(QStringLiteral("SCREENCONFIG"), true);
}

const TDuloXMLResource &ReadScreenConfig() { return Current(); }

void SaveScreenConfig(TDuloXMLResource *config)
{
    if (!config)
        return;
    SetFieldLst(kScreenConfigField, LinesOf(config->XmlText()));
}

namespace {

// Anything but the exact text "false" (also an empty or absent attribute)
// reads as true, as the flags have always been read.
bool PrefillAttributeFlag(const QString &attribute)
{
    return Current().GetNode(QStringLiteral("Prefill")).attribute(attribute) != QLatin1String("false");
}

// A number (0 false, any other true) or True/False in any letter case.
bool StrToBool(const QString &text)
{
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

QString BoolText(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

QDomElement FindInformationOnly(const TDuloXMLResource &config, const QString &className)
{
    const QDomElement parent = config.GetNode(QStringLiteral("InformationOnly"));
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.attribute(QStringLiteral("class")) == className)
            return e;
    }
    return QDomElement();
}

bool InformationOnlyFlag(const QString &className, const QString &attribute)
{
    const QDomElement e = FindInformationOnly(Current(), className);
    return !e.isNull() && StrToBool(e.attribute(attribute));
}

// Some entry has data and, when second is given, that flag as well.
bool AnyInformationOnly(const QString &second, bool wanted)
{
    const QDomElement parent = Current().GetNode(QStringLiteral("InformationOnly"));
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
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
    WriteAttributes({{Current().GetNode(QStringLiteral("Prefill")), attribute, BoolText(value)}});
}

bool PrefillAttempted()
{
    return !Current().GetNode(QStringLiteral("Prefill")).attribute(QStringLiteral("lastAttemptedDateTime")).trimmed().isEmpty();
}

void SetPrefillAttempted(const QDateTime &when)
{
    QString text = FormatShortDateText(when.date());
    if (when.time() != QTime(0, 0))
        text += QLatin1Char(' ') + FormatLongTimeText(when.time());
    WriteAttributes({{Current().GetNode(QStringLiteral("Prefill")), QStringLiteral("lastAttemptedDateTime"), text}});
}

QString GetPrefillItemAttribute(const QString &attribute, const QString &itemId)
{
    const QDomElement prefill = Current().GetNode(QStringLiteral("Prefill"));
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
    WriteAttributes({{FindInformationOnly(Current(), className), QStringLiteral("reviewed"), BoolText(value)}});
}

bool UnreviewedInformationOnlyExists() { return AnyInformationOnly(QStringLiteral("reviewed"), false); }

bool AnyInformationOnlyData() { return AnyInformationOnly(QString(), true); }

bool AnyInformationOnlyUpdated() { return AnyInformationOnly(QStringLiteral("updated"), true); }

}  // namespace dulo
