#pragma once
// Writes an object tree into an in-memory XML document by walking the
// published properties of its classes: the return object tree becomes the
// element "TDuloData" under the document element "DuloDataStore", the shape
// of the document the report data module reads (it writes its own copy with
// FieldText). The document is never read back into objects.
//
// Leaves (classes whose immediate parent is TDuloField) become elements with
// the attributes "type", "IsNull" and "OXRTag" and their value as text; a
// value equal to the declared no-default marker is not written, so a true
// boolean has no text (the reader takes an empty boolean text as true).
// Collections carry "Collection" and "Tag", their own fields, a "MetaData"
// prototype row and one "Record" per row.
#include "store/tree/DuloDataClasses.h"

#include <QDateTime>
#include <QDomDocument>
#include <QString>

#include <functional>
#include <memory>

namespace dulo {

class TDuloField;
class TXMLSerializer;

enum TSpecialClass { scTStrings = 1, scTCollection = 2, scTBitmap = 4 };
enum TStorageOption { soIncludeObjectLinks = 1, soSortProperties = 2, soIgnoreSetPropertyError = 4,
                      soStoreParentInfo = 8 };
enum class TXMLStandalone { No, Yes };

// Document settings of one serializer. Encoding, Standalone and WellFormated
// are views of the serializer's document (reading or writing one creates it).
class TxsXMLSettings {
public:
    explicit TxsXMLSettings(TXMLSerializer &owner) : owner_(owner) {}

    QString Encoding() const;
    void SetEncoding(const QString &encoding);
    TXMLStandalone Standalone() const;
    void SetStandalone(TXMLStandalone value);
    bool XSNormalization() const { return normalization_; }
    void SetXSNormalization(bool on) { normalization_ = on; }
    bool WellFormated() const;
    void SetWellFormated(bool on);

    void Assign(const TxsXMLSettings &other);

private:
    TXMLSerializer &owner_;
    bool normalization_ = true;
};

class TXMLSerializer {
public:
    using TObjectEvent = std::function<void(TXMLSerializer &, const TPersistent &, QDomElement &, const QString &)>;

    TXMLSerializer();
    ~TXMLSerializer();
    TXMLSerializer(const TXMLSerializer &) = delete;
    TXMLSerializer &operator=(const TXMLSerializer &) = delete;

    int SpecialClasses = 0;
    int StorageOptions = soSortProperties | soStoreParentInfo;
    TxsXMLSettings &XMLSettings() { return *settings_; }
    void SetXMLSettings(const TxsXMLSettings &settings) { settings_->Assign(settings); }
    TObjectEvent OnEndObjectSave;   // the only event raised

    // The document, created on first use with its root "DuloDataStore".
    QDomDocument &GetXMLDocument();
    // The document as text, indented when WellFormated is on.
    QString XMLText();

    // Writes `object` under `parent` (the root element when null); with
    // `clear` every child of the parent goes first, else a previous element
    // of the same class is replaced. Null for a null object.
    QDomElement SerializeObject(const TPersistent *object, bool clear, QDomElement *parent = nullptr);
    QDomElement WriteObject(QDomElement &parent, const TPersistent &object, const QString &name);
    void WriteField(QDomElement &element, const TDuloField &field);
    // The text a field is written with; `isDefault` when its value is the
    // no-default marker, which is written as no text at all.
    static QString FieldText(const TDuloField &field, bool xsNormalization, bool &isDefault);

    // "yyyy-mm-ddThh:nn:ss.zzz" followed by "Z" (flag off, or no offset) or
    // the local zone's offset as "+hh:mm" / "-hh:mm".
    static QString ToXSDateTime(bool useZone, const QDateTime &value);
    // The local zone's current offset east of UTC in minutes; tests replace it.
    static std::function<int()> ZoneOffsetMinutes;

    void Assign(const TXMLSerializer &other);

private:
    friend class TxsXMLSettings;
    QDomDocument &Document();   // without the root element
    std::unique_ptr<QDomDocument> doc_;
    std::unique_ptr<TxsXMLSettings> settings_;
    QString encoding_ = QStringLiteral("ISO-8859-1");
    bool standalone_ = false;
    bool indent_ = false;
};

// The table of variant type names by type code ("Empty", "Null", ...,
// "ByRef"); codes without a name read empty.
void InitVariantTypeNames();
QString VariantTypeName(int code);

}  // namespace dulo
