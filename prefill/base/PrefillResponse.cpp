#include "prefill/base/PrefillResponse.h"

#include "store/DuloFields.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace dulo {

namespace {

constexpr int kPrefillResponseField = 2338;

// False for text that is not well-formed or holds a document type
// declaration; QDomDocument would otherwise expand its entities.
bool IsPlainXml(const QString &text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::DTD)
            return false;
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
