#pragma once
// Small routines the question screens share: prefix search in a list,
// lookups in XML node trees, "|"-delimited texts, and the occupation code
// list with its links to the special help pages for occupations.
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

namespace dulo {

// Index of the first item that begins with text, letter case ignored; -1
// when none or when text is empty.
int IndexOfPrefix(const QStringList &list, const QString &text);

// First child element named exactly name; null when none.
QDomElement FindChildNode(const QDomNode &node, const QString &name);
// First child element whose attribute equals value exactly; null when none.
QDomElement FindChildByAttribute(const QDomNode &node, const QString &attribute, const QString &value);

// Splits text at the delimiter; a field also ends at a blank or a control
// character, and double quotes enclose a field (doubled quotes inside stand
// for one).
void SplitDelimited(QChar delimiter, const QString &text, QStringList &list);
// The n-th (from 1) "|"-separated field; empty when there is no such field.
QString DelimitedField(const QString &text, int n);

// A name with an attached list (occupation groups, help topics).
struct TNamedList {
    QString name;
    QStringList items;
};
using TNamedLists = QList<TNamedList>;

// The occupation list of the built-in OCCUPATIONCODES document.
void LoadOccupationNames(QStringList &list);
// One entry per occupation with sub-entries: its name and its sub-entries'
// names, in document order.
void LoadOccupationGroups(TNamedLists &list);
// "Occupation" or "Occupation|Sub-entry": the occupation code; -1 when the
// occupation or sub-entry is not found.
int OccupationCode(const QString &occupation);
// The topic keys linked to the occupation or sub-entry (possibly none);
// empty also for an empty text.
QStringList OccupationHelpLinks(const QString &occupation);
// OccupationHelpLinks of the return's occupation (fields 587 and 2299).
QStringList CurrentOccupationHelpLinks();
// The special help topics: topic key with (summary, help id).
void LoadHelpLinks(TNamedLists &list);

// Builds the occupation help label's text in the label's tag language and
// its help keyword (the topics' help ids, each followed by "|"); link i of
// the text opens field i of the keyword. Keys missing from the topic table
// are left out.
void FormatOccupationHelpText(const QStringList &topicKeys, const TNamedLists &topics, QString &helpKeyword,
                              QString &labelText);
// Loads the topic table and formats as above.
void HelpLinksFor(const QStringList &topicKeys, QString &helpKeyword, QString &labelText);

}  // namespace dulo
