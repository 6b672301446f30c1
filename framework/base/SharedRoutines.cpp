/*
 * Small helpers over string lists, DOM children and delimited text, plus readers of the
 * OccupationCodes resource. Occupations are looked up by a "name|sub-entry" text. Groups list the
 * sub-entries of occupations marked hasChild, and help links map topic keys to a summary and a
 * help id. FormatOccupationHelpText turns an occupation's keys into a label of numbered links plus
 * a bar-separated list of help ids, with link number n matching field n of DelimitedField. Each
 * occupation call parses the resource afresh.
 */
#include "framework/base/SharedRoutines.h"

#include "store/DuloFields.h"
#include "store/ScreenConfig.h"

namespace dulo {

int IndexOfPrefix(const QStringList &list, const QString &text)
{
    // The match is a case-insensitive prefix test that returns the first matching index; empty
    // text never matches.
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

QDomElement FindChildNode(const QDomNode &node, const QString &name)
{
    // Only direct children are scanned, matched by node name; a null node gives null.
    for (QDomNode n = node.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement() && n.nodeName() == name)
            return n.toElement();
    }
    return QDomElement();
}

QDomElement FindChildByAttribute(const QDomNode &node, const QString &attribute, const QString &value)
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // The attribute must be present, so asking for an empty value does not match an element
        // that lacks it.
        if (e.hasAttribute(attribute) && e.attribute(attribute) == value)
            return e;
    }
    return QDomElement();
}

// Characters 1 to 32 count as blanks around fields. A field that starts with a quote runs to the
// closing quote, and a doubled quote gives one quote. For example, the text  a | "b""c" |  gives
// three fields: a, b"c and an empty one.
void SplitDelimited(QChar delimiter, const QString &text, QStringList &list)
{
    list.clear();
    const qsizetype n = text.size();
    auto blank = [&](qsizetype i) { return i < n && text[i].unicode() >= 1 && text[i].unicode() <= 32; };
    qsizetype p = 0;
    while (blank(p))
        ++p;
    while (p < n) {
        QString field;
        if (text[p] == QLatin1Char('"')) {
            ++p;
            while (p < n) {
                if (text[p] == QLatin1Char('"')) {
                    if (p + 1 < n && text[p + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += text[p++];
            }
        } else {
            const qsizetype start = p;
            // A blank also ends an unquoted field, so "a b|c" gives a, b and c.
            while (p < n && text[p].unicode() > 32 && text[p] != delimiter)
                ++p;
            field = text.mid(start, p - start);
        }
        list << field;
        while (blank(p))
            ++p;
        if (p < n && text[p] == delimiter) {
            // A delimiter as the very last character adds an empty final field.
            if (p + 1 == n)
                list << QString();
            do {
                ++p;
            } while (blank(p));
        }
    }
}

QString DelimitedField(const QString &text, int n)
{
    QStringList fields;
    SplitDelimited(QLatin1Char('|'), text, fields);
    // A link beyond the keyword's fields opens nothing in particular rather
    // than failing the click.
    if (n < 1 || n > fields.size())
        return QString();
    // n counts from 1, so field n is fields[n - 1].
    return fields[n - 1];
}

// ---- occupation codes -------------------------------------------------------------

namespace {

const QString kOccupations = QStringLiteral("OccupationCodes");

// The occupation or sub-entry that a "name|sub-entry" text names; null when
// none.
QDomElement FindOccupationEntry(const TDuloXMLResource &doc, const QString &text)
{
    // Splits at the first bar: "Driver|Bus" looks up the occupation Driver and its sub-entry Bus.
    // A text without a bar has an empty sub-entry.
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    const QString name = bar < 0 ? text : text.left(bar);
    const QString sub = bar < 0 ? QString() : text.mid(bar + 1);
    const QDomElement occupation =
        FindChildByAttribute(doc.GetNode(QStringLiteral("occupations")), QStringLiteral("name"), name);
    if (occupation.isNull())
        return QDomElement();
    // Only an occupation whose hasChild is exactly "True" is searched for a sub-entry. Otherwise
    // the sub part is ignored and the occupation itself is returned.
    if (occupation.attribute(QStringLiteral("hasChild")) != QLatin1String("True"))
        return occupation;
    const QDomElement codes = FindChildNode(occupation, QStringLiteral("codes"));
    if (codes.isNull())
        return QDomElement();
    return FindChildByAttribute(codes, QStringLiteral("name"), sub);
}

}  // namespace

void LoadOccupationNames(QStringList &list)
{
    // Appends to the list without clearing it.
    const TDuloXMLResource doc(kOccupations, true);
    const QDomElement occupations = doc.GetNode(QStringLiteral("occupations"));
    for (QDomElement e = occupations.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        list << e.attribute(QStringLiteral("name"));
}

void LoadOccupationGroups(TNamedLists &list)
{
    const TDuloXMLResource doc(kOccupations, true);
    const QDomElement occupations = doc.GetNode(QStringLiteral("occupations"));
    for (QDomElement e = occupations.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.attribute(QStringLiteral("hasChild")) != QLatin1String("True"))
            continue;
        const QString name = e.attribute(QStringLiteral("name"));
        // Groups with the same name, compared case-insensitively, merge into one entry, including
        // any entry already in the list.
        qsizetype at = -1;
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list[i].name.compare(name, Qt::CaseInsensitive) == 0) {
                at = i;
                break;
            }
        }
        if (at < 0) {
            list.append({name, {}});
            at = list.size() - 1;
        }
        // The first child element is taken as the codes, whatever its name.
        const QDomElement codes = e.firstChildElement();
        for (QDomElement c = codes.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            list[at].items << c.attribute(QStringLiteral("name"));
    }
}

int OccupationCode(const QString &occupation)
{
    const TDuloXMLResource doc(kOccupations, true);
    const QDomElement entry = FindOccupationEntry(doc, occupation);
    if (entry.isNull())
        return -1;
    bool ok = false;
    // An unknown occupation, or a code that is not an integer after trimming, gives -1.
    const int code = entry.attribute(QStringLiteral("code")).trimmed().toInt(&ok);
    return ok ? code : -1;
}

QStringList OccupationHelpLinks(const QString &occupation)
{
    QStringList keys;
    if (occupation.isEmpty())
        return keys;
    const TDuloXMLResource doc(kOccupations, true);
    const QDomElement entry = FindOccupationEntry(doc, occupation);
    // An unknown occupation leaves entry null, so no links are found and the list stays empty.
    const QDomElement links = FindChildNode(entry, QStringLiteral("helpLinks"));
    for (QDomElement l = links.firstChildElement(); !l.isNull(); l = l.nextSiblingElement())
        keys << l.attribute(QStringLiteral("name"));
    return keys;
}

QStringList CurrentOccupationHelpLinks()
{
    // Joins fields 587 and 2299 into the name|sub-entry form, so two empty fields still give the
    // non-empty text "|".
    return OccupationHelpLinks(GetFieldStr(587) + QLatin1Char('|') + GetFieldStr(2299));
}

void LoadHelpLinks(TNamedLists &list)
{
    const TDuloXMLResource doc(kOccupations, true);
    const QDomElement topics = doc.GetNode(QStringLiteral("helpLinks"));
    // Each topic becomes a list named by its topicId, holding the summary first and the help id
    // second, which is the order FormatOccupationHelpText reads.
    for (QDomElement e = topics.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        list.append({e.attribute(QStringLiteral("topicId")),
                     {e.attribute(QStringLiteral("occupationSummary")), e.attribute(QStringLiteral("helpId"))}});
}

void FormatOccupationHelpText(const QStringList &topicKeys, const TNamedLists &topics, QString &helpKeyword,
                              QString &labelText)
{
    static const QString kWords = QStringLiteral("special information for ");
    QStringList rows[2];   // summaries and help ids of the keys the table has
    // Keys missing from the table, and rows with fewer than two items, are dropped, so count may
    // be lower than the number of keys.
    for (const QString &key : topicKeys) {
        for (const TNamedList &row : topics) {
            if (row.name == key && row.items.size() >= 2) {
                rows[0] << row.items[0];
                rows[1] << row.items[1];
                break;
            }
        }
    }
    const qsizetype count = rows[0].size();
    QString text;
    helpKeyword.clear();
    for (qsizetype i = 0; i < count; ++i) {
        const QString link = QStringLiteral("<C12;G%1;>").arg(i + 1) + rows[0][i] + QStringLiteral("<.>");
        // Width is measured on the whole text so far, so once it passes 80 characters each further
        // link starts a new line.
        if ((text + link).size() > 80)
            text += QStringLiteral("\r\n");
        text += link;
        // Each link adds one id followed by a bar, so two links give "id1|id2|".
        helpKeyword += rows[1][i] + QLatin1Char('|');
        // Two links give "special information for L1 and L2", and three give "special information
        // for L1, L2 and L3". Four or more get no joining words.
        if (i == 0 && count == 2)
            text = kWords + text + QStringLiteral(" and ");
        else if (i == 0 && count == 3)
            text = kWords + text + QStringLiteral(", ");
        else if (i == 1 && count == 3)
            text += QStringLiteral(" and ");
    }
    // With one link, the words go inside it after its first ";>", giving "<C12;G1;>special
    // information for A<.>".
    if (count == 1)
        text.replace(QStringLiteral(";>"), QStringLiteral(";>") + kWords);

    // With no links, $occupation is replaced by nothing.
    labelText = QStringLiteral(
                    "<s1;S10;Al;X10>The Quarbel has prepared special tax information for your occupation. To see\r\n"
                    "information on the common expenses you might incur, and the claims that can and\r\n"
                    "cannot be made, see $occupation<.>.")
                    .replace(QStringLiteral("$occupation"), text);
}

void HelpLinksFor(const QStringList &topicKeys, QString &helpKeyword, QString &labelText)
{
    TNamedLists topics;
    // The help-link table is parsed from the resource on each call.
    LoadHelpLinks(topics);
    FormatOccupationHelpText(topicKeys, topics, helpKeyword, labelText);
}

}  // namespace dulo
