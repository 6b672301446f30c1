#pragma once
// Downloaded pre-fill data kept in the return as XML text, line by line in
// list fields: the whole last response (field 2338) and single downloaded
// items (fields 2392 to 2440). The text is a document whose root holds one
// stored object written as on the wire; wrapped values sit in a "Value"
// child of the member's element. Only what the return data store reads is
// here: the objects are parsed documents, walked by element name.
#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <memory>
#include <optional>

namespace dulo {

// One stored object: the parsed document and the object's element.
class TPrefillXmlObject {
public:
    // Null when the text is not well-formed XML, carries a document type
    // declaration (stored texts never do; refusing it keeps entity tricks
    // out) or has no stored object.
    static std::unique_ptr<TPrefillXmlObject> FromXmlText(const QString &text);

    const QDomDocument &Document() const { return doc_; }
    // The stored object (the root's first child element).
    QDomElement Object() const { return object_; }

protected:
    TPrefillXmlObject() = default;
    bool Parse(const QString &text);

private:
    QDomDocument doc_;
    QDomElement object_;
};

// The pre-fill service's response as kept in field 2338.
class PrefillProxyResponse : public TPrefillXmlObject {
public:
    static std::unique_ptr<PrefillProxyResponse> FromXmlText(const QString &text);

    // ITRResponse/ITRData/Client/ClientDetail/FamilyName; a null element
    // when any link of the path is missing.
    QDomElement ClientFamilyName() const;
};

// The first child element of parent whose local name is name (namespace
// prefixes are ignored); null when parent is null or has none.
QDomElement PrefillChild(const QDomElement &parent, const QString &name);
// The "Value" text of the wrapped member name of parent: none when the
// member is absent, an empty text when it is present without a value.
std::optional<QString> PrefillWrappedValue(const QDomElement &parent, const QString &name);

// The response kept in field 2338; none when the field holds no text or the
// text does not read back. The caller owns the result.
std::unique_ptr<PrefillProxyResponse> LoadPrefillResponse();
// One kept item (its downloaded data) from a list field; none when the
// field holds no text or the text does not read back.
std::unique_ptr<TPrefillXmlObject> LoadITRDataFromField(int field);

}  // namespace dulo
