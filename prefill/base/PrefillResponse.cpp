#include "prefill/base/PrefillResponse.h"

#include "store/DuloFields.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace dulo {

namespace {

constexpr int kPrefillResponseField = 2338;

// Kept responses are a few kilobytes, a dozen levels deep, with a handful
// of attributes to an element. A text far beyond that is refused before it
// is parsed: parsing time grows faster than the text for deep nesting and
// for many attributes, and the kept text comes from an opened file.
constexpr qsizetype kMaxXmlChars = 4 * 1024 * 1024;
constexpr int kMaxXmlDepth = 64;
constexpr int kMaxXmlAttributes = 64;
constexpr int kMaxXmlElements = 5000;

// False when some start tag holds more than kMaxXmlAttributes attributes
// (counted as '=' outside quoted values; anything else that looks so is
// refused as well). One pass over the text, before any parser sees it.
bool AttributeCountsWithinLimit(const QString &text)
{
    bool inTag = false;
    QChar quote;
    int count = 0;
    for (const QChar c : text) {
        if (!inTag) {
            if (c == QLatin1Char('<')) {
                inTag = true;
                count = 0;
            }
        } else if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('=')) {
            if (++count > kMaxXmlAttributes)
                return false;
        } else if (c == QLatin1Char('>')) {
            inTag = false;
        }
    }
    return true;
}

// False for text that is not well-formed, holds a document type declaration
// (QDomDocument would otherwise expand its entities) or exceeds the limits
// above.
bool IsPlainXml(const QString &text)
{
    if (text.size() > kMaxXmlChars || !AttributeCountsWithinLimit(text))
        return false;
    QXmlStreamReader reader(text);
    int depth = 0;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return false;
        case QXmlStreamReader::StartElement:
            if (++depth > kMaxXmlDepth || ++elements > kMaxXmlElements)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}

QString FieldXmlText(int field)
{
    const QStringList *lines = GetFieldLst(field);
    if (!lines || lines->isEmpty())
        return {};
    const QString text = lines->join(QLatin1Char('\n'));
    return text.trimmed().isEmpty() ? QString() : text;
}

}  // namespace

bool TPrefillXmlObject::Parse(const QString &text)
{
    if (text.trimmed().isEmpty() || !IsPlainXml(text))
        return false;
    if (!doc_.setContent(text, true))
        return false;
    object_ = doc_.documentElement().firstChildElement();
    return !object_.isNull();
}

std::unique_ptr<TPrefillXmlObject> TPrefillXmlObject::FromXmlText(const QString &text)
{
    std::unique_ptr<TPrefillXmlObject> object(new TPrefillXmlObject);
    if (!object->Parse(text))
        return nullptr;
    return object;
}

std::unique_ptr<PrefillProxyResponse> PrefillProxyResponse::FromXmlText(const QString &text)
{
    std::unique_ptr<PrefillProxyResponse> response(new PrefillProxyResponse);
    if (!response->Parse(text))
        return nullptr;
    return response;
}

QDomElement PrefillProxyResponse::ClientFamilyName() const
{
    QDomElement e = Object();
    for (const char *name : {"ITRResponse", "ITRData", "Client", "ClientDetail", "FamilyName"})
        e = PrefillChild(e, QLatin1String(name));
    return e;
}

QDomElement PrefillChild(const QDomElement &parent, const QString &name)
{
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString local = e.localName().isEmpty() ? e.tagName().section(QLatin1Char(':'), -1) : e.localName();
        if (local == name)
            return e;
    }
    return {};
}

std::optional<QString> PrefillWrappedValue(const QDomElement &parent, const QString &name)
{
    const QDomElement member = PrefillChild(parent, name);
    if (member.isNull())
        return std::nullopt;
    return PrefillChild(member, QStringLiteral("Value")).text();
}

std::unique_ptr<PrefillProxyResponse> LoadPrefillResponse()
{
    const QString text = FieldXmlText(kPrefillResponseField);
    return text.isEmpty() ? nullptr : PrefillProxyResponse::FromXmlText(text);
}

std::unique_ptr<TPrefillXmlObject> LoadITRDataFromField(int field)
{
    const QString text = FieldXmlText(field);
    return text.isEmpty() ? nullptr : TPrefillXmlObject::FromXmlText(text);
}

}  // namespace dulo
