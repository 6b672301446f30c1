// The in-memory XML writer of the object tree.
#include "print/XMLSerializer.h"

#include "store/tree/DuloDataTree.h"
#include "store/tree/DuloFieldObjects.h"

#include <QXmlStreamWriter>

#include <algorithm>

#include <cstdlib>
#include <map>

namespace dulo {

// --- settings ------------------------------------------------------------------

QString TxsXMLSettings::Encoding() const
{
    // Each settings accessor first calls Document(), which creates the owner's DOM if it does not
    // exist yet.
    owner_.Document();
    // An empty stored encoding reads as ISO-8859-1.
    return owner_.encoding_.isEmpty() ? QStringLiteral("ISO-8859-1") : owner_.encoding_;
}

void TxsXMLSettings::SetEncoding(const QString &encoding)
{
    owner_.Document();
    // Surrounding blanks are dropped, and an empty value falls back to ISO-8859-1.
    const QString e = encoding.trimmed();
    owner_.encoding_ = e.isEmpty() ? QStringLiteral("ISO-8859-1") : e;
}

TXMLStandalone TxsXMLSettings::Standalone() const
{
    owner_.Document();
    return owner_.standalone_ ? TXMLStandalone::Yes : TXMLStandalone::No;
}

void TxsXMLSettings::SetStandalone(TXMLStandalone value)
{
    owner_.Document();
    owner_.standalone_ = value == TXMLStandalone::Yes;
}

bool TxsXMLSettings::WellFormated() const
{
    owner_.Document();
    // This flag is the owner's indent_, which XMLText uses for automatic formatting.
    return owner_.indent_;
}

void TxsXMLSettings::SetWellFormated(bool on)
{
    owner_.Document();
    owner_.indent_ = on;
}

void TxsXMLSettings::Assign(const TxsXMLSettings &other)
{
    // Copying goes through the setters, so trimming and the encoding default apply here too.
    SetEncoding(other.Encoding());
    SetStandalone(other.Standalone());
    SetXSNormalization(other.XSNormalization());
    SetWellFormated(other.WellFormated());
}

// --- serializer ------------------------------------------------------------------

std::function<int()> TXMLSerializer::ZoneOffsetMinutes = [] {
    // Minutes east of UTC for the current local time, e.g. 600 at UTC+10; the function can be
    // replaced.
    return QDateTime::currentDateTime().offsetFromUtc() / 60;
};

// The settings hold a reference back to this serializer, which owns them.
TXMLSerializer::TXMLSerializer() : settings_(std::make_unique<TxsXMLSettings>(*this)) {}
TXMLSerializer::~TXMLSerializer() = default;

QDomDocument &TXMLSerializer::Document()
{
    // The document is created on first use only.
    if (!doc_)
        doc_ = std::make_unique<QDomDocument>();
    return *doc_;
}

QDomDocument &TXMLSerializer::GetXMLDocument()
{
    QDomDocument &doc = Document();
    // A new document gets an xml processing instruction built from the settings of that moment,
    // and the root DuloDataStore.
    if (doc.documentElement().isNull()) {
        QString decl = QStringLiteral("version=\"1.0\" encoding=\"%1\"").arg(settings_->Encoding());
        if (standalone_)
            decl += QStringLiteral(" standalone=\"yes\"");
        doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"), decl));
        doc.appendChild(doc.createElement(QStringLiteral("DuloDataStore")));
    }
    return doc;
}

namespace {

// The DOM keeps attributes unordered; the text puts the ones this writer
// makes in the order it makes them.
int AttributeRank(const QString &name)
{
    // Names outside this list rank after all of them, then sort by name: type, Tag, foo come out
    // as type, Tag, foo.
    static const QStringList kOrder = {QStringLiteral("type"), QStringLiteral("IsNull"), QStringLiteral("OXRTag"),
                                       QStringLiteral("Collection"), QStringLiteral("Tag")};
    const int i = int(kOrder.indexOf(name));
    return i < 0 ? int(kOrder.size()) : i;
}

void WriteNode(QXmlStreamWriter &w, const QDomNode &node)
{
    // Text nodes go out as characters, escaped by the writer; comments and other non-element nodes
    // are dropped.
    if (node.isText()) {
        w.writeCharacters(node.nodeValue());
        return;
    }
    if (!node.isElement())
        return;
    const QDomElement e = node.toElement();
    w.writeStartElement(e.tagName());
    const QDomNamedNodeMap attrs = e.attributes();
    QList<QDomAttr> list;
    for (int i = 0; i < attrs.count(); ++i)
        list << attrs.item(i).toAttr();
    // The sort is stable, with ties broken by name.
    std::stable_sort(list.begin(), list.end(), [](const QDomAttr &a, const QDomAttr &b) {
        const int ra = AttributeRank(a.name()), rb = AttributeRank(b.name());
        return ra != rb ? ra < rb : a.name() < b.name();
    });
    for (const QDomAttr &a : list)
        w.writeAttribute(a.name(), a.value());
    for (QDomNode c = e.firstChild(); !c.isNull(); c = c.nextSibling())
        WriteNode(w, c);
    w.writeEndElement();
}

}  // namespace

QString TXMLSerializer::XMLText()
{
    const QDomDocument &doc = GetXMLDocument();
    // The declaration is written from the current settings; the processing instruction stored in
    // the DOM is not written, because writing starts at the root element.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"%2?>")
                       .arg(settings_->Encoding(), standalone_ ? QStringLiteral(" standalone=\"yes\"") : QString());
    // The newline after the declaration is added only when indenting.
    if (indent_)
        text += u'\n';
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(indent_);
    WriteNode(w, doc.documentElement());
    return text;
}

QDomElement TXMLSerializer::SerializeObject(const TPersistent *object, bool clear, QDomElement *parent)
{
    // A null object yields a null element and leaves the document untouched.
    if (!object)
        return {};
    QDomElement at = parent ? *parent : GetXMLDocument().documentElement();
    const QString cls = object->ClassName();
    // clear empties the target element completely before writing.
    if (clear) {
        while (!at.firstChild().isNull())
            at.removeChild(at.firstChild());
    } else {
        // Without clear, only the first child element named after the class that also carries a
        // matching classname attribute is removed.
        for (QDomElement e = at.firstChildElement(cls); !e.isNull(); e = e.nextSiblingElement(cls)) {
            if (e.attribute(QStringLiteral("classname")) == cls) {
                at.removeChild(e);
                break;
            }
        }
    }
    return WriteObject(at, *object, cls);
}

namespace {

bool IsLeafClass(const TClassInfo &cls)
{
    // Only direct subclasses of TDuloField count as leaves; deeper descendants are written as
    // objects.
    return cls.parent == &TDuloField::StaticClass();
}

}  // namespace

QDomElement TXMLSerializer::WriteObject(QDomElement &parent, const TPersistent &object, const QString &name)
{
    QDomDocument &doc = GetXMLDocument();
    QDomElement element = doc.createElement(name);
    parent.appendChild(element);
    const TClassInfo &cls = object.ClassType();
    for (const TPropInfo &prop : cls.properties) {
        if (prop.type != TPropType::Class)
            continue;   // the tree's classes publish objects only
        const TPersistent *value = object.GetObjectProp(prop.index);
        // Unset object properties produce no element.
        if (!value)
            continue;
        // A leaf becomes an element named after the property, carrying its type attributes and
        // value; any other object nests under the property name.
        if (IsLeafClass(value->ClassType())) {
            QDomElement leaf = doc.createElement(prop.name);
            element.appendChild(leaf);
            WriteField(leaf, static_cast<const TDuloField &>(*value));
        } else {
            WriteObject(element, *value, prop.name);
        }
    }
    // A collection gets a MetaData child from a fresh instance of its item class, so its layout is
    // written even with no records, then one Record per item in index order.
    if (const auto *collection = dynamic_cast<const TDuloCollection *>(&object)) {
        element.setAttribute(QStringLiteral("Collection"), QStringLiteral("True"));
        element.setAttribute(QStringLiteral("Tag"), QStringLiteral("0"));
        const std::unique_ptr<TPersistent> prototype = collection->ItemClass().CreateInstance();
        // If no instance can be created, MetaData is left out.
        if (prototype)
            WriteObject(element, *prototype, QStringLiteral("MetaData"));
        for (int i = 0; i < collection->Count(); ++i)
            WriteObject(element, *collection->Items(i), QStringLiteral("Record"));
    }
    // The hook runs after all children and attributes are in place, so it sees the finished
    // element.
    if (OnEndObjectSave)
        OnEndObjectSave(*this, object, element, name);
    return element;
}

void TXMLSerializer::WriteField(QDomElement &element, const TDuloField &field)
{
    element.setAttribute(QStringLiteral("type"), field.ClassName());
    element.setAttribute(QStringLiteral("IsNull"), field.IsNull() ? QStringLiteral("true") : QStringLiteral("false"));
    element.setAttribute(QStringLiteral("OXRTag"), field.OXRTag());
    bool isDefault = false;
    const QString text = FieldText(field, settings_->XSNormalization(), isDefault);
    // A field holding the no-default marker is written as an empty element with no text.
    if (!isDefault)
        element.appendChild(element.ownerDocument().createTextNode(text));
}

QString TXMLSerializer::FieldText(const TDuloField &field, bool normal, bool &isDefault)
{
    // kNoDefault as a double, for comparing real and date-time values.
    constexpr double kNoDefaultReal = double(kNoDefault);
    QString text;
    isDefault = false;
    if (auto *s = dynamic_cast<const TDuloStringField *>(&field)) {
        // A string counts as default when it equals the decimal form of kNoDefault.
        static const QString marker = QString::number(kNoDefault);
        text = s->Value();
        isDefault = text == marker;
    } else if (auto *b = dynamic_cast<const TDuloBooleanField *>(&field)) {
        text = b->Value() ? QStringLiteral("True") : QStringLiteral("False");
        isDefault = b->Value();   // the marker converts to true
    } else if (auto *n = dynamic_cast<const TDuloIntegerField *>(&field)) {
        text = QString::number(n->Value());
        isDefault = n->Value() == kNoDefault;
    } else if (auto *r = dynamic_cast<const TDuloExtendedField *>(&field)) {
        // Normalised output uses the general float format; otherwise the field's own text.
        text = normal ? FormatGeneralFloat(r->Value()) : r->AsText();
        isDefault = r->Value() == kNoDefaultReal;
    } else if (auto *d = dynamic_cast<const TDuloDateTimeField *>(&field)) {
        // A date-time goes out as its day number.
        text = FormatGeneralFloat(d->Value());
        isDefault = d->Value() == kNoDefaultReal;
    }
    return text;
}

QString TXMLSerializer::ToXSDateTime(bool useZone, const QDateTime &value)
{
    // Local time with milliseconds; the 'T' is copied literally.
    QString text = value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    const int offset = ZoneOffsetMinutes ? ZoneOffsetMinutes() : 0;   // east of UTC
    // A zero offset, or useZone false, gives a 'Z' suffix.
    if (offset == 0 || !useZone)
        return text + u'Z';
    const int a = std::abs(offset);
    // Offset -330 gives "-05:30" and 600 gives "+10:00".
    return text + (offset >= 0 ? u'+' : u'-') + QStringLiteral("%1:%2").arg(a / 60, 2, 10, QChar(u'0')).arg(a % 60, 2, 10, QChar(u'0'));
}

void TXMLSerializer::Assign(const TXMLSerializer &other)
{
    // Options, settings and the save hook are copied; the document is not.
    SpecialClasses = other.SpecialClasses;
    StorageOptions = other.StorageOptions;
    settings_->Assign(*other.settings_);
    OnEndObjectSave = other.OnEndObjectSave;
}

// --- variant type names ---------------------------------------------------------------

namespace {

std::map<int, QString> &VariantNames()
{
    // The map is empty until InitVariantTypeNames fills it; before that, every lookup returns an
    // empty string.
    static std::map<int, QString> names;
    return names;
}

}  // namespace

void InitVariantTypeNames()
{
    static const std::pair<int, const char *> kNames[] = {
        {0, "Empty"},     {1, "Null"},      {2, "Smallint"}, {3, "Integer"},   {4, "Single"},    {5, "Double"},
        {6, "Currency"},  {7, "Date"},      {8, "OleStr"},   {9, "Dispatch"},  {10, "Error"},    {11, "Boolean"},
        {12, "Variant"},  {13, "Unknown"},  {16, "ShortInt"}, {17, "Byte"},    {18, "Word"},     {19, "LongWord"},
        {20, "Int64"},    {72, "StrArg"},   {256, "String"}, {257, "Any"},     {4095, "TypeMask"}, {8192, "Array"},
        {16384, "ByRef"}};
    auto &names = VariantNames();
    // Assigning by key means a second call overwrites the same entries and adds no duplicates.
    for (auto [code, name] : kNames)
        names[code] = QString::fromLatin1(name);
}

QString VariantTypeName(int code)
{
    const auto &names = VariantNames();
    const auto it = names.find(code);
    // An unknown code gives an empty string.
    return it == names.end() ? QString() : it->second;
}

}  // namespace dulo
