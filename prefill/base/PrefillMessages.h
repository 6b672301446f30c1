#pragma once
// The messages of the pre-fill web service and the stored form of
// downloaded data. Every message type is one row of a type table (XML name,
// namespace, members in wire order with their kind and presence); one
// generic object, writer and reader serve them all.
//
// A member is present exactly when it was assigned or its element was read:
// a present empty text or zero differs from an absent member. Required
// members are always written; optional ones only when present.
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace dulo {

enum class TMemberKind { Text, Int, UInt, Bool, DateTime, Decimal, Enum, Object, Array };
enum class TTypeNamespace { Service, Data };

struct TTypeDef;

struct TMemberDef {
    QString name;
    TMemberKind kind;
    QString type;       // object, array item or enumeration type
    bool optional;
    QString declaredBy; // the type whose member it is (its namespace is the element's)
    TTypeNamespace declaredNs;
    const TTypeDef *typeDef = nullptr;   // `type` resolved once the table is built
};

struct TTypeDef {
    QString name;
    QString xmlName;
    TTypeNamespace ns;
    std::vector<TMemberDef> members;   // base members first
    std::vector<QString> enumValues;   // enumerations only
    bool IsEnum() const { return !enumValues.empty(); }
    int MemberIndex(QStringView member) const;
};

// The registered type of this name; raises for an unknown name.
const TTypeDef &PrefillType(const QString &name);
// "ArrayOf" + item type's name, in the item type's namespace.
QString ArrayXmlName(const QString &itemType);

// "https://" + Services\NamespaceHost + "/dulo/" and
// "https://" + host + "/WebServices/ITRWebServices/2008/3/5".
QString PrefillServiceNamespace();
QString PrefillDataNamespace();
QString PrefillNamespace(TTypeNamespace ns);

// Unreadable message text (not well-formed, a type declaration, a value of
// the wrong form, beyond the reader's limits).
class EPrefillXmlError : public std::runtime_error {
public:
    explicit EPrefillXmlError(const QString &m) : std::runtime_error(m.toStdString()) {}
};

// One object of a registered type.
class TRemotable {
public:
    explicit TRemotable(const QString &typeName);
    explicit TRemotable(const TTypeDef &type);
    ~TRemotable();
    TRemotable(const TRemotable &) = delete;
    TRemotable &operator=(const TRemotable &) = delete;

    const TTypeDef &Type() const { return *type_; }

    bool Has(const QString &member) const;
    void Clear(const QString &member);

    // Simple members, held as their wire text (decimals and dates too).
    QString Text(const QString &member) const;
    void SetText(const QString &member, const QString &value);
    qint64 Int(const QString &member) const;
    void SetInt(const QString &member, qint64 value);
    bool Bool(const QString &member) const;
    void SetBool(const QString &member, bool value);

    // Owned object member: nil when absent.
    TRemotable *Object(const QString &member) const;
    // Makes a new empty object the member (present) and returns it.
    TRemotable &NewObject(const QString &member);

    // Array member: its items (empty when absent).
    const std::vector<std::unique_ptr<TRemotable>> &Items(const QString &member) const;
    // Makes the array present (empty).
    void SetEmptyArray(const QString &member);
    // Appends a new item (the array becomes present).
    TRemotable &AddItem(const QString &member);

    // Wrapped values (S, D, P, M, B): the member's "Value" text; none when
    // the member is absent, an empty text when its Value is.
    std::optional<QString> Wrapped(const QString &member) const;
    void SetWrapped(const QString &member, const QString &value);

    // Writes the object as an element named by its XML name (or `element`)
    // with its present members.
    void Write(QXmlStreamWriter &w, const QString &element = {}) const;
    // Fills the object from the element the reader stands on (a start
    // element); unknown members are skipped. Raises EPrefillXmlError.
    void Read(QXmlStreamReader &r, int depth = 0);

private:
    friend class TStoredTextWriter;
    friend class TStoredTextReader;
    struct Slot;
    void WriteMembers(QXmlStreamWriter &w, const QString *namespaces) const;
    Slot &At(const QString &member, TMemberKind kind);
    const Slot *Find(const QString &member) const;

    const TTypeDef *type_;
    std::vector<Slot> slots_;   // an absent member's slot is empty
};

// The stored text of an object: a document with root `Root` in
// "urn:TestNamespace" (prefixes "Pre1"/"Pre2" declared), the object its one
// child, one element a line.
QString RemotableToXMLText(const TRemotable &object);
// Fills `object` from stored text; raises EPrefillXmlError when unreadable.
void XMLTextToRemotable(const QString &text, TRemotable &object);
// The same through the general stream writer and reader. The two above take
// a shorter way for the form they write and fall back on these for
// anything else; the bytes written are these' bytes.
QString RemotableToXMLTextStreamed(const TRemotable &object);
void XMLTextToRemotableStreamed(const QString &text, TRemotable &object);

// Reader limits for text that comes from outside.
constexpr int kPrefillMaxDepth = 64;
constexpr int kPrefillMaxAttributes = 64;
constexpr qsizetype kPrefillMaxTextBytes = 32 * 1024 * 1024;
// Every element read becomes an object or a value held in memory; a full
// download with every member and 50 items in each list holds about 22,000.
constexpr qsizetype kPrefillMaxElements = 50000;

// Keeps the reader within the limits and refuses type declarations; to be
// called after every readNext of outside text. Raises EPrefillXmlError.
void CheckPrefillToken(const QXmlStreamReader &r);

}  // namespace dulo

namespace dulo {

// A SOAP fault answered by the service: its faultstring.
class ESoapFault : public std::runtime_error {
public:
    ESoapFault(const QString &code, const QString &text)
        : std::runtime_error(text.toStdString()), code_(code), text_(text) {}
    const QString &FaultCode() const { return code_; }
    const QString &FaultString() const { return text_; }

private:
    QString code_;
    QString text_;
};

// The default SOAP action of the one operation: the service namespace
// followed by "GetITRData", in quotes as the header carries it.
QString GetITRDataSoapAction();
// A SOAP 1.1 document/literal envelope whose body is `GetITRData` (service
// namespace) holding the request as `req`.
QByteArray GetITRDataEnvelope(const TRemotable &request);
// The `GetITRDataResult` of a reply envelope as a new PrefillProxyResponse.
// Raises ESoapFault for a fault, EPrefillXmlError for anything unreadable.
std::unique_ptr<TRemotable> ReadGetITRDataReply(const QByteArray &envelope);

}  // namespace dulo
