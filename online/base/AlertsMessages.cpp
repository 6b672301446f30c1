/*
 * Builds the SOAP request envelope for the alerts service's DoAlertAction operation and parses the
 * reply envelope. On the writing side, TWriter streams each member into either the service
 * namespace or the data namespace and skips optional members that are absent. On the reading side,
 * the whole reply is first turned into a small in-memory tree of TNode elements, which is then
 * walked by local element name. Both namespace URIs are read from registry values on every call,
 * with built-in fallbacks. Unreadable input is thrown as EPrefillXmlError, and a SOAP fault body
 * is thrown as ESoapFault.
 */
#include "online/base/AlertsMessages.h"

#include "framework/base/DuloRegistry.h"
#include "prefill/base/PrefillMessages.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace dulo::alerts {

namespace {

const QString kSoapNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
// Caps the number of elements ReadTree accepts in one reply. Together with kPrefillMaxDepth, it
// bounds the tree's size and nesting.
constexpr int kMaxElements = 10000;

// Indexed by the integer value of Action, so the order must stay that of the enum: Delete,
// Retrieve, Add, Update.
const char *const kActions[] = {"Delete", "Retrieve", "Add", "Update"};
// Indexed by the integer value of Application_, so the order must match that enum.
const char *const kApplications[] = {"dulo", "wufe", "medstat"};

// ---- writing ------------------------------------------------------------------------

class TWriter {
public:
    // Reads both namespace URIs once at construction; every element this writer emits uses these
    // copies.
    explicit TWriter(QXmlStreamWriter &w) : w_(w), data_(AlertsDataNamespace()), service_(AlertsServiceNamespace()) {}

    // A member of a service-namespace type.
    void Service(const char *name, const Text &value)
    {
        // An absent value writes nothing, while a present empty string still writes an empty
        // element.
        if (value)
            w_.writeTextElement(service_, QLatin1String(name), *value);
    }
    // Always written, even when the value is empty.
    void ServiceRequired(const char *name, const QString &value) { w_.writeTextElement(service_, QLatin1String(name), value); }
    // A wrapped value, member of a data-namespace type.
    void Wrapped(const char *name, const std::optional<QString> &value)
    {
        // A wrapped value is the named element holding one Value element with the text; an absent
        // value writes neither element.
        if (!value)
            return;
        w_.writeStartElement(data_, QLatin1String(name));
        w_.writeTextElement(data_, QStringLiteral("Value"), *value);
        w_.writeEndElement();
    }
    void Wrapped(const char *name, const P &value)
    {
        if (value)
            Wrapped(name, std::optional<QString>(QString::number(*value)));
    }
    // Opens a service-namespace element; each call must be matched by exactly one End.
    void StartService(const char *name) { w_.writeStartElement(service_, QLatin1String(name)); }
    void End() { w_.writeEndElement(); }

private:
    QXmlStreamWriter &w_;
    QString data_, service_;
};

// ---- reading ------------------------------------------------------------------------

struct TNode {
    // Holds the local name only, with prefix and namespace dropped, so lookups match an element
    // whatever prefix the reply uses.
    QString name;
    // Holds all character data directly inside the element, concatenated, including whitespace
    // between child elements; it is not trimmed.
    QString text;
    std::vector<std::unique_ptr<TNode>> children;
    // Returns the first child with that local name, or null when there is none.
    const TNode *Child(const char *n) const
    {
        for (const auto &c : children)
            if (c->name == QLatin1String(n))
                return c.get();
        return nullptr;
    }
};

std::unique_ptr<TNode> ReadTree(const QByteArray &bytes)
{
    QXmlStreamReader r(bytes);
    std::vector<TNode *> stack;
    std::unique_ptr<TNode> root;
    int elements = 0;
    // Tokens are processed one at a time. The stack holds raw pointers to the open elements, with
    // the innermost last.
    while (!r.atEnd()) {
        const auto t = r.readNext();
        // Called on every token, before the error check.
        CheckPrefillToken(r);
        if (r.hasError())
            throw EPrefillXmlError(r.errorString());
        if (t == QXmlStreamReader::StartElement) {
            // Fails when the 10001st element starts, or when an element would open deeper than
            // kPrefillMaxDepth.
            if (++elements > kMaxElements || int(stack.size()) >= kPrefillMaxDepth)
                throw EPrefillXmlError(QStringLiteral("reply too large"));
            auto node = std::make_unique<TNode>();
            node->name = r.name().toString();
            TNode *raw = node.get();
            // The first element becomes the root, which owns the tree. Each later element is owned
            // by the innermost open element.
            if (stack.empty())
                root = std::move(node);
            else
                stack.back()->children.push_back(std::move(node));
            stack.push_back(raw);
        } else if (t == QXmlStreamReader::Characters && !stack.empty()) {
            // Character data outside any element is ignored.
            stack.back()->text += r.text();
        } else if (t == QXmlStreamReader::EndElement && !stack.empty()) {
            stack.pop_back();
        }
    }
    // Input that ends without any start element is rejected here.
    if (!root)
        throw EPrefillXmlError(QStringLiteral("empty reply"));
    return root;
}

Text ReadText(const TNode &parent, const char *name)
{
    const TNode *n = parent.Child(name);
    // An absent element gives nullopt; a present one gives its raw, untrimmed text, which may be
    // empty.
    return n ? Text(n->text) : std::nullopt;
}

S ReadWrapped(const TNode &parent, const char *name)
{
    const TNode *n = parent.Child(name);
    if (!n)
        return std::nullopt;
    // A wrapper that is present but has no Value child reads as an empty string rather than as
    // absent.
    const TNode *v = n->Child("Value");
    return v ? v->text : QString();
}

quint32 ToUnsigned(const QString &text)
{
    bool ok = false;
    // Surrounding whitespace is allowed. Text that toUInt rejects, such as "-1" or a value above
    // 4294967295, throws.
    const quint32 v = text.trimmed().toUInt(&ok);
    if (!ok)
        throw EPrefillXmlError(QStringLiteral("not a number: ") + text.left(40));
    return v;
}

P ReadCount(const TNode &parent, const char *name)
{
    const S v = ReadWrapped(parent, name);
    return v ? P(ToUnsigned(*v)) : std::nullopt;
}

B ReadBool(const TNode &parent, const char *name)
{
    const S v = ReadWrapped(parent, name);
    if (!v)
        return std::nullopt;
    const QString t = v->trimmed();
    // Only these four spellings are accepted, and case matters, so "True" throws.
    if (t == QLatin1String("true") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("0"))
        return false;
    throw EPrefillXmlError(QStringLiteral("not a boolean: ") + t.left(40));
}

ArrayOfProcessMessage ReadMessages(const TNode &parent)
{
    const TNode *a = parent.Child("ProcessMessages");
    // No ProcessMessages element gives nullopt, while an empty one gives an empty list, so callers
    // can tell the two apart.
    if (!a)
        return std::nullopt;
    std::vector<ProcessMessage> items;
    for (const auto &c : a->children) {
        // Any other children of the array are skipped.
        if (c->name != QLatin1String("ProcessMessage"))
            continue;
        ProcessMessage m;
        m.FieldName = ReadText(*c, "FieldName");
        // An absent SeverityCode falls back to "Informational"; a present but empty one stays
        // empty.
        m.SeverityCode = ReadText(*c, "SeverityCode").value_or(QStringLiteral("Informational"));
        m.Description = ReadText(*c, "Description");
        m.MessageCode = ReadText(*c, "MessageCode");
        m.CategoryCode = ReadText(*c, "CategoryCode");
        m.Location = ReadText(*c, "Location");
        items.push_back(std::move(m));
    }
    return items;
}

}  // namespace

// Maps through kActions by the enum's integer value, e.g. Action::Add gives "Add".
QString ActionName(Action action) { return QLatin1String(kActions[int(action)]); }

QString AlertsServiceNamespace()
{
    // The registry value is trimmed first. A missing or blank value falls back to
    // "urn:dulo:alerts".
    const QString ns = TDuloRegistry::ReadNamedPlainValue(QStringLiteral("Services\\AlertsServiceNamespace")).trimmed();
    return ns.isEmpty() ? QStringLiteral("urn:dulo:alerts") : ns;
}

QString AlertsDataNamespace()
{
    // The host comes from the registry, or from TDuloRegistry::VerificationHost when that value is
    // blank. It is placed between a fixed scheme and a fixed path.
    QString host = TDuloRegistry::ReadNamedPlainValue(QStringLiteral("Services\\NamespaceHost")).trimmed();
    if (host.isEmpty())
        host = TDuloRegistry::VerificationHost();
    return QStringLiteral("https://") + host + QStringLiteral("/WebServices/AlertsService/2008/04/09");
}

QString DoAlertActionSoapAction()
{
    // The namespace and the operation name are concatenated with no separator between them.
    return QLatin1Char('"') + AlertsServiceNamespace() + QStringLiteral("DoAlertAction\"");
}

QByteArray DoAlertActionEnvelope(const AlertRequest &req)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    // All three namespaces are declared before the first element, with the service namespace as
    // the default. Service elements therefore carry no prefix, and data elements carry "d".
    w.writeNamespace(kSoapNs, QStringLiteral("soap"));
    w.writeNamespace(AlertsDataNamespace(), QStringLiteral("d"));
    w.writeDefaultNamespace(AlertsServiceNamespace());
    w.writeStartElement(kSoapNs, QStringLiteral("Envelope"));
    w.writeStartElement(kSoapNs, QStringLiteral("Body"));
    TWriter x(w);
    x.StartService("DoAlertAction");
    x.StartService("req");
    // Members are written in the declared wire order of AlertRequest, so any new member must go in
    // its place in this sequence.
    x.Service("TFN", req.TFN);
    x.Service("PIC", req.PIC);
    x.ServiceRequired("CallingApplication", QLatin1String(kApplications[int(req.CallingApplication)]));
    x.Service("FileVersion", req.FileVersion);
    x.Service("FileHash", req.FileHash);
    x.Service("userName", req.userName);
    x.Service("password", req.password);
    x.ServiceRequired("ActionToPerform", ActionName(req.ActionToPerform));
    x.Service("ESID", req.ESID);
    x.Service("ComputerInfo", req.ComputerInfo);
    x.Service("MacAddress", req.MacAddress);
    // Every request-data block that is set is written, in the order Retrieve, Add, Delete, Update.
    // Nothing here ties the blocks to ActionToPerform.
    if (const auto &d = req.RetrieveRequestData) {
        x.StartService("RetrieveRequestData");
        x.Wrapped("SubscriptionType", d->SubscriptionType);
        x.Wrapped("IdentifierType", d->IdentifierType);
        x.Wrapped("Identifier", d->Identifier);
        x.Wrapped("TerminationDate", d->TerminationDate);
        x.End();
    }
    if (const auto &d = req.AddRequestData) {
        x.StartService("AddRequestData");
        x.Wrapped("SubscriptionType", d->SubscriptionType);
        x.Wrapped("ConsumerId", d->ConsumerId);
        x.Wrapped("IdentifierType", d->IdentifierType);
        x.Wrapped("Identifier", d->Identifier);
        x.Wrapped("TerminationDate", d->TerminationDate);
        x.Wrapped("DeliveryType", d->DeliveryType);
        x.Wrapped("DeliveryValue", d->DeliveryValue);
        x.End();
    }
    if (const auto &d = req.DeleteRequestData) {
        x.StartService("DeleteRequestData");
        x.Wrapped("SubscriptionType", d->SubscriptionType);
        x.Wrapped("ConsumerId", d->ConsumerId);
        x.Wrapped("IdentifierType", d->IdentifierType);
        x.Wrapped("Identifier", d->Identifier);
        x.End();
    }
    if (const auto &d = req.UpdateRequestData) {
        x.StartService("UpdateRequestData");
        x.Wrapped("UpdateCount", d->UpdateCount);
        x.Wrapped("SubscriptionType", d->SubscriptionType);
        x.Wrapped("ConsumerId", d->ConsumerId);
        x.Wrapped("IdentifierType", d->IdentifierType);
        x.Wrapped("Identifier", d->Identifier);
        x.Wrapped("TerminationDate", d->TerminationDate);
        x.Wrapped("DeliveryType", d->DeliveryType);
        x.Wrapped("DeliveryValue", d->DeliveryValue);
        x.End();
    }
    x.End();  // req
    // An empty errorMessage element is always sent after req, as its sibling inside DoAlertAction.
    x.ServiceRequired("errorMessage", QString());
    x.End();  // DoAlertAction
    // Closes Body, then Envelope.
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

AlertResponse ReadDoAlertActionReply(const QByteArray &envelope)
{
    // The whole reply is parsed before any check, so malformed XML throws EPrefillXmlError even
    // when the body holds a fault.
    const std::unique_ptr<TNode> root = ReadTree(envelope);
    // Only local names are compared; the envelope's namespace is not checked.
    const TNode *body = root->name == QLatin1String("Envelope") ? root->Child("Body") : nullptr;
    if (!body)
        throw EPrefillXmlError(QStringLiteral("not a SOAP envelope"));
    // A fault wins over any result in the same body. A missing faultcode or faultstring becomes an
    // empty string.
    if (const TNode *fault = body->Child("Fault"))
        throw ESoapFault(ReadText(*fault, "faultcode").value_or(QString()),
                         ReadText(*fault, "faultstring").value_or(QString()));
    const TNode *reply = body->Child("DoAlertActionResponse");
    const TNode *result = reply ? reply->Child("DoAlertActionResult") : nullptr;
    if (!result)
        throw EPrefillXmlError(QStringLiteral("no DoAlertActionResult"));
    AlertResponse r;
    // An absent ErrorCode leaves the default of 0. A present one must parse as a signed integer
    // after trimming, or the reply fails.
    if (const Text code = ReadText(*result, "ErrorCode")) {
        bool ok = false;
        r.ErrorCode = code->trimmed().toInt(&ok);
        if (!ok)
            throw EPrefillXmlError(QStringLiteral("ErrorCode is not a number"));
    }
    r.ErrorMessage = ReadText(*result, "ErrorMessage");
    r.InformationContinue = ReadText(*result, "InformationContinue");
    r.ESID = ReadText(*result, "ESID");
    // Each response block is filled only when its element is present, so several blocks may be set
    // at once.
    if (const TNode *d = result->Child("RetrieveResponseData")) {
        RetrieveAlertResponse v;
        v.UpdateCount = ReadCount(*d, "UpdateCount");
        v.ProcessMessages = ReadMessages(*d);
        v.IsUndeliverable = ReadBool(*d, "IsUndeliverable");
        v.TerminationDate = ReadWrapped(*d, "TerminationDate");
        v.DeliveryType = ReadWrapped(*d, "DeliveryType");
        v.DeliveryValue = ReadWrapped(*d, "DeliveryValue");
        r.RetrieveResponseData = std::move(v);
    }
    if (const TNode *d = result->Child("AddDeleteResponseData"))
        r.AddDeleteResponseData = AddDeleteAlertResponse{ReadMessages(*d)};
    if (const TNode *d = result->Child("UpdateResponseData")) {
        UpdateAlertResponse v;
        v.UpdateCount = ReadCount(*d, "UpdateCount");
        v.ProcessMessages = ReadMessages(*d);
        v.DeliveryType = ReadWrapped(*d, "DeliveryType");
        v.DeliveryValue = ReadWrapped(*d, "DeliveryValue");
        r.UpdateResponseData = std::move(v);
    }
    return r;
}

}  // namespace dulo::alerts
