#pragma once
// The XML documents the program carries (screen configuration, occupation
// codes, help mapping) and the screen configuration of the return: which
// data sources have brought data, the state of each pre-fill item, the
// information-only data sets and the tree of the return's items. The
// pristine document is built in; the first change stores the whole
// document in field 2330 (the working copy), which travels with the return.
#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <memory>
#include <stdexcept>

namespace dulo {

// Raised when a built-in document is missing or a document does not parse.
class EDuloXMLError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One parsed XML document, loaded from a built-in resource of type "Text"
// (names are upper case; the lookup ignores letter case) or from a text.
class TDuloXMLResource {
public:
    // fromResource: nameOrText names the resource; otherwise it is the XML
    // text. Parses at once; throws EDuloXMLError when the resource is
    // missing or the text does not parse.
    TDuloXMLResource(const QString &nameOrText, bool fromResource);

    // Empty name: the document element. Otherwise the first child of the
    // document element with that node name; a null element when none.
    QDomElement GetNode(const QString &name) const;

    QDomDocument &Document() { return doc_; }
    const QDomDocument &Document() const { return doc_; }
    // The document's current XML text.
    QString XmlText() const;

    // The bytes of a built-in "Text" resource read as lines and joined again
    // with CR LF; throws EDuloXMLError when there is none.
    static QString ResourceText(const QString &name);

private:
    QDomDocument doc_;
};

// Replaces a built-in document by a text for the rest of the run (tests of
// lists whose full data is not built in); an empty text restores it.
void OverrideXMLResource(const QString &name, const QString &text);

// A built-in document (or its replacement) for reading only, parsed on first
// use and kept until OverrideXMLResource replaces or restores it; a holder
// keeps the document it got alive past a replacement.
std::shared_ptr<const TDuloXMLResource> SharedXMLResource(const QString &name);

// The field holding the working copy.
constexpr int kScreenConfigField = 2330;

// Data-source codes as the grids use them.
constexpr int kSourcePrefill = 0;
constexpr int kSourceGrentle = 1;
constexpr int kSourceRollover = 2;
constexpr int kSourceManual = 3;
constexpr int kSourceInformationOnly = 4;

// The working copy when field 2330 holds one, else the built-in document.
// The caller owns the result.
TDuloXMLResource *OpenScreenConfig();
// Stores the document's current text, as lines, in field 2330.
void SaveScreenConfig(TDuloXMLResource *config);
// The same document for reading only: kept parsed while field 2330 holds the
// same text (valid until the next change of the configuration).
const TDuloXMLResource &ReadScreenConfig();

bool PrefillFlag(int source);
bool RolloverGrentleAnswered();
void SetPrefillFlag(const QString &attribute, bool value);
bool PrefillAttempted();
void SetPrefillAttempted(const QDateTime &when);
QString GetPrefillItemAttribute(const QString &attribute, const QString &itemId);

// Information-only data sets; throw EDuloXMLError ("'%s' is not a valid
// boolean value") when a flag read is neither a number nor true/false.
bool InformationOnlyHasData(const QString &className);
bool InformationOnlyReviewed(const QString &className);
void SetInformationOnlyReviewed(const QString &className, bool value);
bool UnreviewedInformationOnlyExists();
bool AnyInformationOnlyData();
bool AnyInformationOnlyUpdated();

}  // namespace dulo
