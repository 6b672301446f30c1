/*
 * Builds, for every printed-forms connection, a connection whose values are as wide as the data
 * can get, for checking that the print layouts have room. WidestConnections reads three golden XML
 * documents to collect each connection's columns and the longest value seen in each column. Widest
 * then widens each value using the tag lengths of the express records, the limits listed in
 * text_lengths.txt and the amount formats the shipped layouts use. TWidestConnection serves the
 * results and returns the same values for every row index.
 */
#include "tests/print/layouts/WidestData.h"

#include "print/PrintedFormsData.h"
#include "report/base/ReportLayout.h"
#include "store/tree/ExpressTable.h"

#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace dulo::test {

namespace {

// Kind and length of the longest express record that carries a given tag.
struct TLengthOfTag {
    char kind = 0;
    int length = 0;
};

QHash<QString, TLengthOfTag> LengthsOfTags()
{
    QHash<QString, TLengthOfTag> lengths;
    for (const TExpressRecord &r : ExpressRecords()) {
        if (!r.HasTag())
            continue;
        TLengthOfTag &l = lengths[r.Tag()];
        // Keeps the longest record per tag. Because the test is >=, a later record of equal length
        // replaces an earlier one and brings its kind with it.
        if (r.length >= l.length)
            l = {r.kind, r.length};
    }
    return lengths;
}

// Repeats the pattern and cuts the result to length: pattern "ABC" with length 5 gives "ABCAB",
// and a length of 0 or less gives empty text.
QString Repeated(const QString &pattern, int length)
{
    QString text;
    while (text.size() < length)
        text += pattern;
    return text.left(length);
}

// A connection of two rows (one for a collection's own fields), every
// value the widest of its column.
class TWidestConnection final : public TReportDataConnection {
public:
    TWidestConnection(const QString &name, QList<TReportColumn> columns, QVariantList values)
        : name_(name), columns_(std::move(columns)), values_(std::move(values))
    {
    }
    QString Name() const override { return name_; }
    // Reports the row count; Row ignores its index, so every row repeats the same widest values.
    int Open() override { return name_.endsWith(QLatin1String("Collection")) ? 1 : 2; }
    QList<TReportColumn> Columns() override { return columns_; }
    QVariantList Row(int) override { return values_; }

private:
    QString name_;
    QList<TReportColumn> columns_;
    QVariantList values_;
};

// The limits the screens set on texts without a lodgment tag, by
// "connection.path": the most characters, and whether they are digits (a
// number typed into a grid); the layout generator reads the same file.
struct TTextLength {
    int length = 0;
    bool digits = false;
};

QHash<QString, TTextLength> ScreenTextLengths()
{
    QHash<QString, TTextLength> lengths;
    QFile file(QStringLiteral(DULO_TEST_SOURCE_DIR "/print/layouts/text_lengths.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Takes lines of the form "connection path length", with an optional fourth word "digits".
        // Lines starting with '#' and lines of other word counts are ignored. For example, "Conn
        // Item.Name 20 digits" gives the key "Conn.Item.Name" with 20 digits.
        if ((parts.size() == 3 || parts.size() == 4) && !line.startsWith(QLatin1Char('#')))
            lengths.insert(parts[0] + QLatin1Char('.') + parts[1],
                           {parts[2].toInt(), parts.size() == 4 && parts[3] == QLatin1String("digits")});
    }
    return lengths;
}

// The texts a shipped layout prints as amounts, by "connection.path": the
// layouts give them room for the common lodged amount, so they are filled
// that wide whether or not a fixture holds a value for them.
QSet<QString> AmountTexts()
{
    QSet<QString> amounts;
    for (const char *project : {"PrintScreen", "PrintScreen_InformationOnly"})
        for (const QString &file : ProjectLayoutFiles(QStringLiteral("/nowhere/%1.rav").arg(QLatin1String(project)))) {
            const TReportLayout layout = ReadReportLayout(file);
            // The cents, dollars and whole-number formats mark the element's connection and path
            // as an amount.
            const auto note = [&](const QString &connection, const TLayoutElement &f) {
                if (f.format == TValueFormat::Cents || f.format == TValueFormat::Dollars ||
                    f.format == TValueFormat::Whole)
                    amounts.insert(connection + QLatin1Char('.') + f.path);
            };
            // A group's elements are the body's, once per row.
            const std::function<void(const QList<TLayoutElement> &)> walk = [&](const QList<TLayoutElement> &band) {
                for (const TLayoutElement &e : band) {
                    if (e.kind == TLayoutKind::Group) {
                        walk(e.children);
                        continue;
                    }
                    // A field is noted under its own connection. Its children are noted too: a
                    // Column child under its parent's connection, and any other child under its
                    // own.
                    if (e.kind == TLayoutKind::Field)
                        note(e.connection, e);
                    for (const TLayoutElement &c : e.children)
                        note(c.kind == TLayoutKind::Column ? e.connection : c.connection, c);
                }
            };
            // Header, footer and body are all walked, so an amount anywhere in a layout counts.
            for (const QList<TLayoutElement> *band : {&layout.header, &layout.footer, &layout.body})
                walk(*band);
        }
    return amounts;
}

// Picks the value printed for one column from the longest value seen in the golden documents and
// from the tag table.
QVariant Widest(const QString &connection, const TReportColumn &column, const QVariant &longestSeen,
                const QHash<QString, TLengthOfTag> &tags)
{
    // The column name's second '_' section is the tag, and everything from the third section on is
    // the path: "X_T1_A_B" gives tag "T1" and path "A_B". Tag lengths are capped at 13, and an
    // unknown tag gives length 0.
    const QString tag = column.name.section(QLatin1Char('_'), 1, 1);
    const QString path = column.name.section(QLatin1Char('_'), 2);
    const auto known = tags.constFind(tag);
    const int length = known == tags.constEnd() ? 0 : std::min<int>(known->length, 13);
    switch (column.type) {
    case TReportDataType::dtBoolean:
        return true;
    case TReportDataType::dtDateTime:
        return 39688.0;   // every date prints as wide
    case TReportDataType::dtBCD: {
        // Numbers take the larger of the longest seen value and the width the tag allows. A length
        // of 5 gives 99999, so a seen value of 123456 would be kept instead.
        double seen = std::fabs(longestSeen.toDouble());
        if (length > 0)
            return std::max(seen, std::pow(10.0, length) - 1);
        // A worked-out amount: as wide as the common lodged amount.
        return std::max(seen, 99999999.0);
    }
    case TReportDataType::dtString:
        break;
    }
    const QString seen = longestSeen.toString();
    // Paths ending in Loss always get "L", whatever was seen.
    if (path.endsWith(QLatin1String("Loss")))
        return QStringLiteral("L");
    // Each later rule below overrides an earlier one: a layout amount, then a screen limit, then a
    // seen text that looks like an amount, then the tag's kind.
    QString made;
    // The amount texts and the screen limits are read once, on the first string column, and reused
    // for every connection after that.
    static const QSet<QString> kAmountTexts = AmountTexts();
    if (kAmountTexts.contains(connection + QLatin1Char('.') + path))
        made = QStringLiteral("99,999,999.99");
    // Texts without a lodgment tag whose screens limit them.
    static const QHash<QString, TTextLength> kTextLengths = ScreenTextLengths();
    if (const TTextLength limit = kTextLengths.value(connection + QLatin1Char('.') + path); limit.length)
        made = Repeated(limit.digits ? QStringLiteral("9") : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), limit.length);
    // A worked-out amount kept as text: as wide as the common lodged amount.
    static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}(,\\d{3})+(\\.\\d\\d)?$|^-?\\d+\\.\\d\\d$"));
    // Matches grouped amounts such as "1,234" or "-12,345.67" and plain ones with cents such as
    // "12.50"; "1234" on its own does not match.
    if (amount.match(seen.trimmed()).hasMatch())
        made = QStringLiteral("99,999,999.99");
    // A positive length means the tag was found, so known is valid here. The tag's kind picks a
    // run of 8s, "-1" or letters.
    if (length > 0) {
        switch (known->kind) {
        case 'I':
        case 'D':
        case '$':
        case 'L':
            made = Repeated(QStringLiteral("8"), length);
            break;
        case 'Q':
        case 'q':
        case 'Y':
        case 'U':
            made = QStringLiteral("-1");
            break;
        default:
            made = Repeated(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), length);
        }
    }
    // The longer of the made and seen texts wins, and a tie keeps the seen one. When both are
    // empty the column gets a null value.
    const QString widest = made.size() > seen.size() ? made : seen;
    return widest.isEmpty() ? QVariant() : QVariant(widest);
}

}  // namespace

std::map<QString, std::unique_ptr<TReportDataConnection>> WidestConnections()
{
    std::vector<QDomDocument> docs;
    // Read failures are reported with EXPECT, so the remaining documents are still used.
    for (const char *name : {"salary_earner", "business", "family"}) {
        QFile file(QStringLiteral(DULO_TEST_SOURCE_DIR "/print/golden/%1.xml").arg(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        docs.emplace_back();
        EXPECT_TRUE(docs.back().setContent(&file)) << name;
    }
    const QHash<QString, TLengthOfTag> tags = LengthsOfTags();
    std::map<QString, std::unique_ptr<TReportDataConnection>> made;
    for (const QString &name : PrintedFormsConnectionNames()) {
        QList<TReportColumn> columns;
        QHash<QString, QVariant> longest;   // by column name
        for (const QDomDocument &doc : docs) {
            auto connection = NewDocumentConnection(name, doc);
            const int rows = connection->Open();
            const QList<TReportColumn> own = connection->Columns();
            // Columns are merged by name across the documents in first-seen order, so a column
            // present only in a later document still gets a value.
            for (const TReportColumn &c : own)
                if (std::none_of(columns.begin(), columns.end(), [&](const TReportColumn &k) { return k.name == c.name; }))
                    columns << c;
            for (int row = 0; row < rows; ++row) {
                const QVariantList values = connection->Row(row);
                for (qsizetype i = 0; i < own.size() && i < values.size(); ++i) {
                    // Starts from a null value and keeps whichever value prints longest. The two
                    // bounds cover rows shorter or longer than the column list.
                    QVariant &kept = longest[own[i].name];
                    if (DataValueText(values[i], own[i].type).size() > DataValueText(kept, own[i].type).size())
                        kept = values[i];
                }
            }
        }
        QVariantList values;
        for (const TReportColumn &c : columns)
            values << Widest(name, c, longest.value(c.name), tags);
        // The map is keyed by the lower-case name, while the connection itself keeps the original
        // name.
        made[name.toLower()] = std::make_unique<TWidestConnection>(name, columns, values);
    }
    return made;
}

}  // namespace dulo::test
