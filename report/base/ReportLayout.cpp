/*
 * Turns layout XML into a TReportLayout tree, expands that tree against data connections into
 * pages of report components, and checks layouts and their bindings, reporting each problem as
 * "file:line: text". TReader walks the XML element by element and throws ELayoutError at the first
 * unknown tag, attribute or value, so a parsed layout holds only the kinds and nestings it allows.
 * TExpander lays a layout out: LayoutGeometry fixes the margins and measures the header and footer
 * bands, then each body element is placed at a cursor moving down the page, with a new page
 * (header and footer drawn again) whenever a block does not fit, and keepWithNext blocks held back
 * to travel with the block after them. Values come from connections opened once per lowercase
 * name, read row by row on demand and formatted by FormatLayoutValue. The lint functions visit
 * every element through EachElement and only collect messages.
 */
#include "report/base/ReportLayout.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

// Q_INIT_RESOURCE declares its function in the global namespace.
static void InitLayoutsQrc() { Q_INIT_RESOURCE(layouts); }

namespace dulo {

namespace {

// Spacing, in inches.
constexpr double kGap = 0.04;          // below a line of text
// Heading lines are stacked this far apart, so a heading split by "|" into n lines takes (n - 1) *
// 0.1 inch plus one line's height.
constexpr double kHeadingStep = 0.1;   // between the lines of a heading
// An item's code takes the first 0.4 inch and its label starts at 0.45; a field's letter takes
// 0.22 inch left of the field. Fields, table columns and yes/no pairs default to these widths when
// the layout gives none.
constexpr double kCodeWidth = 0.4;
constexpr double kLabelLeft = 0.45;
constexpr double kLetterWidth = 0.22;
constexpr double kBoxSize = 0.13;
constexpr double kYesNoWidth = 1.0;
constexpr double kFieldWidth = 1.2;
constexpr double kColumnWidth = 1.0;
// Points, unlike the others: the default size of a <title>, where items, tables and texts default
// to 8.
constexpr double kTitleSize = 11;

// ---- reading ---------------------------------------------------------------------------

struct TReader {
    // Fed the whole document by ParseReportLayout; its current line number goes into every failure
    // message.
    QXmlStreamReader xml;
    // The name put before each failure message, as "file:line: message".
    QString file;

    // Never returns, so the readers below that end in Fail need no return after it, and parsing
    // stops at the first problem.
    [[noreturn]] void Fail(const QString &message) const
    {
        throw ELayoutError(QStringLiteral("%1:%2: %3").arg(file).arg(xml.lineNumber()).arg(message).toStdString());
    }

    QString Tag() const { return xml.name().toString(); }

    // Each attribute of the current element must be among `names`; the first that is not fails,
    // and Allow({}) admits none at all.
    void Allow(std::initializer_list<const char *> names) const
    {
        for (const QXmlStreamAttribute &a : xml.attributes()) {
            bool known = false;
            for (const char *n : names)
                known = known || a.name() == QLatin1String(n);
            if (!known)
                Fail(QStringLiteral("unknown attribute '%1' of <%2>").arg(a.name().toString(), Tag()));
        }
    }

    bool Has(const char *name) const { return xml.attributes().hasAttribute(QLatin1String(name)); }
    QString Text(const char *name) const { return xml.attributes().value(QLatin1String(name)).toString(); }

    // The value is trimmed first, so an attribute of blanks fails the same way as a missing one.
    QString Required(const char *name) const
    {
        const QString value = Text(name).trimmed();
        if (value.isEmpty())
            Fail(QStringLiteral("<%1> needs '%2'").arg(Tag(), QLatin1String(name)));
        return value;
    }

    // Absent gives nullopt, so callers choose their default with value_or; present but not a
    // finite number fails, e.g. "1.5" gives 1.5 while "abc" or "inf" fails.
    std::optional<double> Number(const char *name) const
    {
        if (!Has(name))
            return std::nullopt;
        bool ok = false;
        const double value = Text(name).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value))
            Fail(QStringLiteral("'%1' of '%2' is not a number").arg(Text(name), QLatin1String(name)));
        return value;
    }

    // Absent or blank counts as false; otherwise only the exact lowercase "true" or "false" is
    // taken, so "True" fails.
    bool Boolean(const char *name) const
    {
        const QString t = Text(name).trimmed();
        if (t.isEmpty() || t == QLatin1String("false"))
            return false;
        if (t == QLatin1String("true"))
            return true;
        Fail(QStringLiteral("'%1' of '%2' is neither true nor false").arg(t, QLatin1String(name)));
    }

    // Unlike the other readers the value is compared untrimmed, so " left" fails; absent gives
    // nullopt and leaves the choice to the caller.
    std::optional<TJustify> Justify() const
    {
        if (!Has("justify"))
            return std::nullopt;
        const QString t = Text("justify");
        if (t == QLatin1String("left"))
            return TJustify::Left;
        if (t == QLatin1String("center"))
            return TJustify::Center;
        if (t == QLatin1String("right"))
            return TJustify::Right;
        Fail(QStringLiteral("justify '%1' is not left, center or right").arg(t));
    }

    // `absent` is returned only when the attribute is missing; a present value must be one of the
    // three names or "#" with six hex digits, e.g. "#FF8000" gives 0xFF8000, and anything else
    // fails.
    unsigned Colour(const char *name, unsigned absent) const
    {
        if (!Has(name))
            return absent;
        const QString t = Text(name).trimmed();
        if (t == QLatin1String("black"))
            return kBlack;
        if (t == QLatin1String("white"))
            return kWhite;
        if (t == QLatin1String("grey"))
            return kGrey;
        bool ok = false;
        const unsigned value = t.startsWith(QLatin1Char('#')) && t.size() == 7 ? t.mid(1).toUInt(&ok, 16) : 0;
        if (!ok)
            Fail(QStringLiteral("colour '%1' is not black, white, grey or #RRGGBB").arg(t));
        return value;
    }

    // A missing style reads as solid; "none" gives TLineStyle::Clear.
    TLineStyle Style() const
    {
        const QString t = Has("style") ? Text("style") : QStringLiteral("solid");
        if (t == QLatin1String("solid"))
            return TLineStyle::Solid;
        if (t == QLatin1String("dash"))
            return TLineStyle::Dash;
        if (t == QLatin1String("dot"))
            return TLineStyle::Dot;
        if (t == QLatin1String("none"))
            return TLineStyle::Clear;
        Fail(QStringLiteral("style '%1' is not solid, dash, dot or none").arg(t));
    }

    // The table is built once on the first call; a name is matched exactly, so "Dollars" fails,
    // and a missing format means plain text.
    TValueFormat Format() const
    {
        static const QHash<QString, TValueFormat> formats = {
            {QStringLiteral("text"), TValueFormat::Text},   {QStringLiteral("dollars"), TValueFormat::Dollars},
            {QStringLiteral("cents"), TValueFormat::Cents}, {QStringLiteral("whole"), TValueFormat::Whole},
            {QStringLiteral("date"), TValueFormat::Date},   {QStringLiteral("box"), TValueFormat::Box},
            {QStringLiteral("yesno"), TValueFormat::YesNo}};
        if (!Has("format"))
            return TValueFormat::Text;
        const auto it = formats.find(Text("format"));
        if (it == formats.end())
            Fail(QStringLiteral("unknown format '%1'").arg(Text("format")));
        return *it;
    }

    // Reads to the element's end; only blanks may stand between elements.
    bool NextChild()
    {
        // Comments and processing instructions are passed over; true stops at a child's start tag,
        // false at the enclosing element's end tag.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement())
                return true;
            if (xml.isEndElement())
                return false;
            if (xml.isCharacters() && !xml.isWhitespace())
                Fail(QStringLiteral("unexpected text '%1'").arg(xml.text().toString().trimmed()));
        }
        // At the document's end an XML error, such as an unclosed tag, fails rather than ending
        // the element quietly.
        if (xml.hasError())
            Fail(xml.errorString());
        return false;
    }

    // Reads the current start element and, recursively, its children up to its end tag. `inItem`
    // and `inTable` limit which tags may stand here, and `inGroup` forbids a second group below a
    // group; the line is kept for lint messages.
    TLayoutElement Element(bool inItem, bool inTable, bool inGroup = false)
    {
        TLayoutElement e;
        e.line = int(xml.lineNumber());
        const QString tag = Tag();
        // Inside an item only fields and texts, inside a table only columns; a field or column
        // anywhere else fails in its own branch below.
        if (inItem && tag != QLatin1String("field") && tag != QLatin1String("text"))
            Fail(QStringLiteral("<%1> inside <item>; only <field> and <text>").arg(tag));
        if (inTable && tag != QLatin1String("column"))
            Fail(QStringLiteral("<%1> inside <table>; only <column>").arg(tag));
        // Each branch first limits the attributes, so a misspelt one fails instead of being
        // ignored.
        if (tag == QLatin1String("title")) {
            Allow({"text", "size", "y", "keepWithNext"});
            e.kind = TLayoutKind::Title;
            e.text = Required("text");
            e.size = Number("size").value_or(kTitleSize);
            e.y = Number("y");
            e.keepWithNext = Boolean("keepWithNext");
        } else if (tag == QLatin1String("item")) {
            Allow({"code", "label", "size", "y", "keepWithNext"});
            e.kind = TLayoutKind::Item;
            e.keepWithNext = Boolean("keepWithNext");
            e.code = Text("code");
            e.label = Text("label");
            e.size = Number("size").value_or(8);
            e.y = Number("y");
        } else if (tag == QLatin1String("field")) {
            if (!inItem)
                Fail(QStringLiteral("<field> outside <item>"));
            // A field needs its name, connection and path; its letter and loss path are optional.
            Allow({"name", "connection", "path", "label", "letter", "format", "x", "width", "justify", "loss"});
            e.kind = TLayoutKind::Field;
            e.name = Required("name");
            e.connection = Required("connection");
            e.path = Required("path");
            e.label = Text("label");
            e.letter = Text("letter");
            e.loss = Text("loss");
            e.format = Format();
            e.x = Number("x");
            e.width = Number("width");
            e.justify = Justify();
        } else if (tag == QLatin1String("table")) {
            Allow({"name", "connection", "size", "y"});
            e.kind = TLayoutKind::Table;
            // The table's name may be empty; it only prefixes the names of its data texts.
            e.name = Text("name");
            e.connection = Required("connection");
            e.size = Number("size").value_or(8);
            e.y = Number("y");
        } else if (tag == QLatin1String("column")) {
            if (!inTable)
                Fail(QStringLiteral("<column> outside <table>"));
            Allow({"path", "heading", "width", "justify", "format", "total", "loss"});
            e.kind = TLayoutKind::Column;
            e.path = Required("path");
            e.loss = Text("loss");
            e.heading = Text("heading");
            e.width = Number("width");
            e.justify = Justify();
            e.format = Format();
            // Trimmed: "sum" totals the column's values, while any other word names a path read
            // from the table's connection with "Collection" appended.
            e.total = Text("total").trimmed();
        } else if (tag == QLatin1String("text")) {
            // A text inside an item takes no y, size, colour or keepWithNext: it is drawn on the
            // item's first line at the item's size.
            if (inItem)
                Allow({"text", "x", "width", "bold", "justify"});
            else
                Allow({"text", "x", "y", "width", "size", "bold", "justify", "colour", "keepWithNext"});
            e.kind = TLayoutKind::Text;
            e.keepWithNext = Boolean("keepWithNext");
            e.text = Required("text");
            e.x = Number("x");
            e.y = Number("y");
            e.width = Number("width");
            e.size = Number("size").value_or(8);
            e.bold = Boolean("bold");
            e.justify = Justify();
            e.colour = Colour("colour", kBlack);
        } else if (tag == QLatin1String("line")) {
            Allow({"x", "y", "width", "style", "colour"});
            e.kind = TLayoutKind::Line;
            e.x = Number("x");
            e.y = Number("y");
            e.width = Number("width");
            e.lineStyle = Style();
            e.colour = Colour("colour", kBlack);
        } else if (tag == QLatin1String("rect")) {
            Allow({"x", "y", "width", "height", "style", "colour", "fill", "keepWithNext"});
            e.kind = TLayoutKind::Rect;
            e.keepWithNext = Boolean("keepWithNext");
            e.x = Number("x");
            e.y = Number("y");
            e.width = Number("width");
            // A missing height reads as 0 so that it fails with the same message as a height at or
            // below 0.
            e.height = Number("height").value_or(0);
            if (e.height <= 0)
                Fail(QStringLiteral("<rect> needs a 'height' above 0"));
            e.lineStyle = Style();
            e.colour = Colour("colour", kBlack);
            // Only a present "fill" makes the rectangle filled; the white default colour then
            // matters only when it is not.
            e.fillStyle = Has("fill") ? TFillStyle::Solid : TFillStyle::Clear;
            e.fill = Colour("fill", kWhite);
        } else if (tag == QLatin1String("group")) {
            if (inGroup)
                Fail(QStringLiteral("<group> inside <group>"));
            Allow({"connection"});
            e.kind = TLayoutKind::Group;
            e.connection = Required("connection");
        } else if (tag == QLatin1String("pageBreak")) {
            Allow({});
            e.kind = TLayoutKind::PageBreak;
        } else if (tag == QLatin1String("omit")) {
            Allow({"connection", "path", "reason"});
            e.kind = TLayoutKind::Omit;
            e.connection = Required("connection");
            e.path = Required("path");
            e.reason = Required("reason");
        } else {
            Fail(QStringLiteral("unknown element <%1>").arg(tag));
        }
        // After the branches, so any kind given a width must give one above 0.
        if (e.width && *e.width <= 0)
            Fail(QStringLiteral("'width' must be above 0"));
        // Only items, tables and groups may hold elements; any other element with a child fails.
        const bool holder = e.kind == TLayoutKind::Item || e.kind == TLayoutKind::Table || e.kind == TLayoutKind::Group;
        while (NextChild()) {
            if (!holder)
                Fail(QStringLiteral("<%1> inside <%2>").arg(Tag(), tag));
            // A group holds neither tables nor omits; nesting groups fails through `inGroup` in
            // the recursive call.
            if (e.kind == TLayoutKind::Group &&
                (Tag() == QLatin1String("table") || Tag() == QLatin1String("omit")))
                Fail(QStringLiteral("<%1> inside <group>").arg(Tag()));
            // A child is read as inside an item or table only when its direct parent is one, while
            // the group flag passes down through every level below a group.
            e.children << Element(e.kind == TLayoutKind::Item, e.kind == TLayoutKind::Table,
                                  inGroup || e.kind == TLayoutKind::Group);
        }
        // Checked after the children are read, so a table with no <column> fails at its end tag.
        if (e.kind == TLayoutKind::Table && e.children.isEmpty())
            Fail(QStringLiteral("<table> without a <column>"));
        return e;
    }

    // Reads the children of a pageHeader or pageFooter: these are stacked top to bottom on every
    // page, so they may not hold bands, tables, breaks, omits or groups, nor be set at a y.
    QList<TLayoutElement> Band()
    {
        QList<TLayoutElement> elements;
        while (NextChild()) {
            const QString tag = Tag();
            if (tag == QLatin1String("pageHeader") || tag == QLatin1String("pageFooter") ||
                tag == QLatin1String("table") || tag == QLatin1String("pageBreak") || tag == QLatin1String("omit") ||
                tag == QLatin1String("group"))
                Fail(QStringLiteral("<%1> inside a page header or footer").arg(tag));
            TLayoutElement e = Element(false, false);
            if (e.y)
                Fail(QStringLiteral("'y' inside a page header or footer"));
            elements << e;
        }
        return elements;
    }
};

}  // namespace

// The first start element must be <report>; its margins default to 0.5 inch and "margin" sets all
// four before each side's own attribute overrides it. Everything but the two bands, each allowed
// once, goes into the body in document order.
TReportLayout ParseReportLayout(const QByteArray &xml, const QString &file)
{
    TReader r;
    r.file = file;
    r.xml.addData(xml);
    TReportLayout layout;
    layout.file = file;
    if (!r.NextChild() || r.Tag() != QLatin1String("report"))
        r.Fail(QStringLiteral("a layout begins with <report>"));
    r.Allow({"name", "orientation", "margin", "leftMargin", "topMargin", "rightMargin", "bottomMargin"});
    layout.name = r.Required("name");
    // A missing orientation means portrait; any value other than the two fails.
    const QString orientation = r.Has("orientation") ? r.Text("orientation") : QStringLiteral("portrait");
    if (orientation == QLatin1String("landscape"))
        layout.orientation = TOrientation::Landscape;
    else if (orientation != QLatin1String("portrait"))
        r.Fail(QStringLiteral("orientation '%1' is not portrait or landscape").arg(orientation));
    // E.g. margin="0.75" rightMargin="1" gives 0.75 left, top and bottom and 1 on the right.
    const double margin = r.Number("margin").value_or(0.5);
    layout.leftMargin = r.Number("leftMargin").value_or(margin);
    layout.topMargin = r.Number("topMargin").value_or(margin);
    layout.rightMargin = r.Number("rightMargin").value_or(margin);
    layout.bottomMargin = r.Number("bottomMargin").value_or(margin);
    bool header = false, footer = false;
    while (r.NextChild()) {
        const QString tag = r.Tag();
        if (tag == QLatin1String("pageHeader") || tag == QLatin1String("pageFooter")) {
            bool &seen = tag == QLatin1String("pageHeader") ? header : footer;
            if (seen)
                r.Fail(QStringLiteral("a second <%1>").arg(tag));
            seen = true;
            // The band element itself takes no attributes.
            r.Allow({});
            (tag == QLatin1String("pageHeader") ? layout.header : layout.footer) = r.Band();
        } else {
            layout.body << r.Element(false, false);
        }
    }
    // Comments and blanks may follow </report>, but a further start element fails.
    while (!r.xml.atEnd()) {
        r.xml.readNext();
        if (r.xml.isStartElement())
            r.Fail(QStringLiteral("<%1> after </report>").arg(r.Tag()));
    }
    if (r.xml.hasError())
        r.Fail(r.xml.errorString());
    return layout;
}

// The static's initializer runs once, so the layouts resource is registered before the first read
// and names under ":/Layouts/" open like files.
TReportLayout ReadReportLayout(const QString &fileName)
{
    static const bool initialised = (InitLayoutsQrc(), true);
    (void)initialised;
    QFile file(fileName);
    // A file that cannot be opened throws the same ELayoutError type as a parse failure, with the
    // system's message.
    if (!file.open(QIODevice::ReadOnly))
        throw ELayoutError(QStringLiteral("%1: %2").arg(fileName, file.errorString()).toStdString());
    return ParseReportLayout(file.readAll(), fileName);
}

// Looks for a folder beside the project file named after its complete base name, e.g. "Return.dpr"
// gives "Return/", and falls back to the resource folder of that name; its .xml files come back
// sorted by name, and an empty project name gives none.
QStringList ProjectLayoutFiles(const QString &projectFile)
{
    static const bool initialised = (InitLayoutsQrc(), true);
    (void)initialised;
    if (projectFile.isEmpty())
        return {};
    const QFileInfo info(projectFile);
    QDir folder(info.absolutePath() + QLatin1Char('/') + info.completeBaseName());
    if (!folder.exists())
        folder.setPath(QStringLiteral(":/Layouts/") + info.completeBaseName());
    QStringList files;
    for (const QString &name : folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
        files << folder.filePath(name);
    return files;
}

// ---- values ---------------------------------------------------------------------------

bool LayoutNumber(const QVariant &value, long double &number)
{
    // Null or invalid values are no number; doubles and integers convert directly, while a bool is
    // refused so a tick is never counted as 1. Text is trimmed and parsed with "." as the decimal
    // point whatever the locale; a value that is not finite gives false.
    if (value.isNull() || !value.isValid())
        return false;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
        value.typeId() == QMetaType::LongLong) {
        number = static_cast<long double>(value.toDouble());
        return true;
    }
    if (value.typeId() == QMetaType::Bool)
        return false;
    bool ok = false;
    QString text = value.toString().trimmed();
    // Downloaded amounts come with thousands separators ("1,234.10").
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(,\\d{3})+(\\.\\d+)?$"));
    // Commas are dropped only when the whole text is grouped in threes: "1,234.10" becomes
    // 1234.10, but "12,34" keeps its comma and fails.
    if (grouped.match(text).hasMatch())
        text.remove(QLatin1Char(','));
    const double d = text.toDouble(&ok);   // "." whatever the locale
    if (ok)
        number = static_cast<long double>(d);
    return ok && std::isfinite(d);
}

namespace {

// Ticked for a true bool, or text "-1" or "true" in any case; null, empty and other text are not.
bool Ticked(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString t = value.toString().trimmed();
    return t == QLatin1String("-1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Unticked for a false bool, or text "0" or "false" in any case; a value can be neither ticked nor
// unticked, e.g. "1" or empty.
bool Unticked(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return !value.toBool();
    const QString t = value.toString().trimmed();
    return t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
}

// Up to 15 significant digits with no trailing zeros, e.g. 1234.0 gives "1234"; very large or
// small numbers take an exponent.
QString NumberText(long double number) { return QString::number(double(number), 'g', 15); }

// The formats that are right-justified by default and may carry a loss mark.
bool IsAmount(TValueFormat f)
{
    return f == TValueFormat::Dollars || f == TValueFormat::Cents || f == TValueFormat::Whole;
}

}  // namespace

// Null gives empty text in every format. Amount formats fall back to the value's own text when it
// is not a number; a Date is formatted as a date only for date columns or double values, otherwise
// it is shown as given.
QString FormatLayoutValue(const QVariant &value, TReportDataType type, TValueFormat format)
{
    if (value.isNull() || !value.isValid())
        return {};
    long double number = 0;
    // Day 0 is how a date that was never set comes through (a download
    // without its date): it prints as nothing, not as 30/12/1899.
    const bool dateValue = type == TReportDataType::dtDateTime || format == TValueFormat::Date;
    bool numeric = false;
    // E.g. a dtDateTime value of 0.0 gives empty text; a text that is not numeric skips this and
    // is formatted below.
    if (dateValue && value.toDouble(&numeric) == 0.0 && numeric)
        return {};
    switch (format) {
    case TValueFormat::Box:
        return Ticked(value) ? QStringLiteral("X") : QString();
    case TValueFormat::YesNo:
        return Ticked(value) ? QStringLiteral("Yes") : Unticked(value) ? QStringLiteral("No") : QString();
    case TValueFormat::Dollars:
        if (!LayoutNumber(value, number))
            return value.toString();
        return NumberText(std::trunc(number));
    case TValueFormat::Cents:
        if (!LayoutNumber(value, number))
            return value.toString();
        return QString::number(double(std::round(number * 100) / 100), 'f', 2);
    case TValueFormat::Whole:
        if (!LayoutNumber(value, number))
            return value.toString();
        return NumberText(std::nearbyint(number));
    case TValueFormat::Date:
        if (type == TReportDataType::dtDateTime || value.typeId() == QMetaType::Double)
            return DataValueText(value, TReportDataType::dtDateTime);
        return value.toString();
    case TValueFormat::Text:
        // A boolean column shown as text reads Yes or No; a null one has already given empty text.
        if (type == TReportDataType::dtBoolean)
            return value.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
        return DataValueText(value, type);
    }
    return {};
}

// ---- flowing ---------------------------------------------------------------------------

namespace {

// One connection opened once: its row count and columns are read at opening and its rows fetched
// when first asked for, then kept by index.
struct TSource {
    TReportDataConnection *connection = nullptr;
    int rows = 0;
    QList<TReportColumn> columns;
    QHash<int, QVariantList> rowValues;

    // No connection, a column not found (-1) or a row past the end give a null value, as does a
    // column beyond a short row.
    QVariant Value(int row, int column)
    {
        if (!connection || column < 0 || row >= rows)
            return {};
        auto it = rowValues.find(row);
        if (it == rowValues.end())
            it = rowValues.insert(row, connection->Row(row));
        return it->value(column);
    }
};

// One bound value: its text with the loss companion's text after it.
struct TBound {
    // The formatted value, followed by a space and the loss mark when there is one.
    QString text;
    // The raw value before formatting.
    QVariant value;
};

// Holds the page being filled, a cursor down its body, the sources opened by name and the blocks
// waiting to be kept with the next. Run is meant for one expansion; Band with SetGeometry is used
// alone by LayoutGeometry to measure bands on a scratch page.
class TExpander {
public:
    TExpander(const TReportLayout &layout, const std::function<TReportDataConnection *(const QString &)> &connections,
              const TDeviceMargins &device)
        : layout_(layout), connections_(connections), device_(device)
    {
    }

    std::vector<std::unique_ptr<TReportComponent>> Run()
    {
        // The geometry is needed before the first page, whose header, footer and cursor NewPage
        // places from it.
        geometry_ = LayoutGeometry(layout_, device_);
        NewPage();
        for (const TLayoutElement &e : layout_.body)
            Body(e);
        // Blocks still waiting at the end of the body are placed on their own.
        PlaceKept();
        return std::move(pages_);
    }

    // The height the band's elements take, drawn into `parent` from `top`.
    double Band(TReportComponent *parent, const QList<TLayoutElement> &band, double top)
    {
        // Each element gets its own section at the running y, and the heights Block returns are
        // summed.
        double y = top;
        for (const TLayoutElement &e : band) {
            TReportComponent *section = Section(parent, y);
            y += Block(section, e);
        }
        return y - top;
    }

    void SetGeometry(const TLayoutGeometry &g) { geometry_ = g; }

private:
    // The map is keyed by the lowercase name, so "Rents" and "rents" share one source and one
    // Open; a name that finds no connection is kept too, with no rows, so it is asked for only
    // once.
    TSource &Source(const QString &name)
    {
        // A layout reads field after field of one connection.
        if (lastSource_ && name == lastName_)
            return *lastSource_;
        auto it = sources_.find(name.toLower());
        if (it == sources_.end()) {
            TSource source;
            source.connection = connections_ ? connections_(name) : nullptr;
            if (source.connection) {
                source.rows = source.connection->Open();
                source.columns = source.connection->Columns();
            }
            // Nodes of a std::map do not move, so `lastSource_` and the references handed out stay
            // valid after later inserts.
            it = sources_.emplace(name.toLower(), source).first;
        }
        lastName_ = name;
        lastSource_ = &it->second;
        return it->second;
    }

    // A path matching no column gives an empty text and a null value. The loss mark is added only
    // to an amount that printed something: e.g. "1200" with a mark of "L" becomes "1200 L".
    TBound Bound(const QString &connection, const QString &path, TValueFormat format, int row,
                 const QString &lossPath = {})
    {
        TSource &source = Source(connection);
        const int column = FindColumnByPath(source.columns, path);
        if (column < 0)
            return {};
        TBound bound;
        bound.value = source.Value(row, column);
        bound.text = FormatLayoutValue(bound.value, source.columns[column].type, format);
        // Only the companion the layout names: one named like the amount
        // may belong to another (the gross rent's "L" is the net result's).
        if (IsAmount(format) && !bound.text.isEmpty() && !lossPath.isEmpty()) {
            const int loss = FindColumnByPath(source.columns, lossPath);
            const QString mark = loss < 0 ? QString() : source.Value(row, loss).toString().trimmed();
            if (!mark.isEmpty())
                bound.text += QLatin1Char(' ') + mark;
        }
        return bound;
    }

    // The row a field of the connection reads: the group's row inside a
    // group of that connection.
    int RowOf(const QString &connection, int row) const
    {
        // E.g. inside a group of "Rents" drawing row 2, a field of "rents" reads row 2 whatever
        // `row` says; a field of another connection reads `row`.
        return groupRow_ >= 0 && connection.compare(groupConnection_, Qt::CaseInsensitive) == 0 ? groupRow_ : row;
    }

    // A section spans the body's width from the left margin; Place sets its height afterwards,
    // Band leaves it as made.
    TReportComponent *Section(TReportComponent *parent, double top)
    {
        TReportComponent *section = parent->Add(TComponentKind::Section);
        section->left = geometry_.left;
        section->top = top;
        section->width = geometry_.Width();
        return section;
    }

    // A negative width is clamped to 0; every text made here is marked truncate.
    TReportComponent *Text(TReportComponent *parent, double x, double y, double width, const QString &text,
                           double size, bool bold, TJustify justify, unsigned colour = kBlack)
    {
        TReportComponent *t = parent->Add(TComponentKind::Text);
        t->left = x;
        t->top = y;
        t->width = std::max(0.0, width);
        t->text = text;
        t->fontSize = size;
        t->bold = bold;
        t->justify = justify;
        t->colour = colour;
        t->truncate = true;
        return t;
    }

    // A square of kBoxSize with a centred data text over it, named after the field, holding "X"
    // when ticked and empty otherwise.
    void Box(TReportComponent *parent, double x, double y, bool ticked, const QString &name, double size)
    {
        TReportComponent *box = parent->Add(TComponentKind::Rectangle);
        box->left = x;
        box->top = y;
        box->width = kBoxSize;
        box->height = kBoxSize;
        TReportComponent *mark = parent->Add(TComponentKind::DataText);
        mark->name = name;
        mark->left = x;
        mark->top = y;
        mark->width = kBoxSize;
        mark->fontSize = size;
        mark->justify = TJustify::Center;
        mark->text = ticked ? QStringLiteral("X") : QString();
    }

    // One field at (x, y) of the section: its letter, then its value.
    void Field(TReportComponent *section, const TLayoutElement &f, double y, double size, int row)
    {
        // The letter's box ends 0.04 inch short of the field: at x = 5 it runs from 4.68 to 4.96.
        const double x = f.x.value_or(0);
        // Right-justified: a letter wider than its place ("Yes") reaches left
        // into the gap before it rather than being cut.
        if (!f.letter.isEmpty())
            Text(section, x - kLetterWidth - 0.1, y, kLetterWidth + 0.06, f.letter, size, true, TJustify::Right);
        const TBound bound = Bound(f.connection, f.path, f.format, RowOf(f.connection, row), f.loss);
        // A box field draws only its box, ticked when the formatted value is "X".
        if (f.format == TValueFormat::Box) {
            Box(section, x, y, bound.text == QLatin1String("X"), f.name, size);
            return;
        }
        // Yes and No labels each followed by a box, spanning x to x + 0.93 inside the 1 inch lint
        // allows; the boxes' data texts take the field's name with "Yes" or "No" appended.
        if (f.format == TValueFormat::YesNo) {
            Text(section, x, y, 0.3, QStringLiteral("Yes"), size, false, TJustify::Left);
            Box(section, x + 0.3, y, bound.text == QLatin1String("Yes"), f.name + QStringLiteral("Yes"), size);
            Text(section, x + 0.55, y, 0.25, QStringLiteral("No"), size, false, TJustify::Left);
            Box(section, x + 0.8, y, bound.text == QLatin1String("No"), f.name + QStringLiteral("No"), size);
            return;
        }
        // Any other format draws one data text, 1.2 inch wide unless given, amounts on the right
        // by default.
        TReportComponent *d = section->Add(TComponentKind::DataText);
        d->name = f.name;
        d->left = x;
        d->top = y;
        d->width = f.width.value_or(kFieldWidth);
        d->fontSize = size;
        d->justify = f.justify.value_or(IsAmount(f.format) ? TJustify::Right : TJustify::Left);
        d->text = bound.text;
    }

    // Draws one element into a fresh section at its top; its height.
    double Block(TReportComponent *section, const TLayoutElement &e)
    {
        const double width = geometry_.Width();
        const double x = e.x.value_or(0);
        // The height of one text line at the element's size plus the gap below it, used by texts
        // and by each line of an item.
        const double line = TextLineHeight(e.size) + kGap;
        switch (e.kind) {
        case TLayoutKind::Title: {
            // A grey band one line high plus 0.08, with the title in bold white centred on it and
            // 0.1 inch left below.
            const double band = TextLineHeight(e.size) + 0.08;
            TReportComponent *rect = section->Add(TComponentKind::Rectangle);
            rect->width = width;
            rect->height = band;
            rect->fillColour = kGrey;
            rect->fillStyle = TFillStyle::Solid;
            rect->lineStyle = TLineStyle::Clear;
            Text(section, 0, 0.04, width, PageText(e.text), e.size, true, TJustify::Center, kWhite);
            return band + 0.1;
        }
        case TLayoutKind::Text:
            Text(section, x, 0, e.width.value_or(width - x), PageText(e.text), e.size, e.bold,
                 e.justify.value_or(TJustify::Left), e.colour);
            return line;
        case TLayoutKind::Line: {
            TReportComponent *l = section->Add(TComponentKind::HLine);
            l->left = x;
            // A horizontal line drawn 0.03 inch down in a block 0.06 inch high.
            l->top = 0.03;
            l->width = e.width.value_or(width - x);
            l->lineStyle = e.lineStyle;
            l->borderColour = e.colour;
            return 0.06;
        }
        case TLayoutKind::Rect: {
            TReportComponent *r = section->Add(TComponentKind::Rectangle);
            r->left = x;
            r->width = e.width.value_or(width - x);
            r->height = e.height;
            r->lineStyle = e.lineStyle;
            r->borderColour = e.colour;
            r->fillStyle = e.fillStyle;
            r->fillColour = e.fill;
            return e.height + kGap;
        }
        case TLayoutKind::Item: {
            // The item's label ends where its first-line fields begin, less their letter places:
            // with fields at 5 (lettered) and 6.2 it ends at 4.78, so the label gets 4.28 inch
            // from 0.45.
            double labelEnd = width;
            for (const TLayoutElement &f : e.children)
                if (f.label.isEmpty())
                    labelEnd = std::min(labelEnd, f.x.value_or(0) - (f.letter.isEmpty() ? 0 : kLetterWidth));
            Text(section, 0, 0, kCodeWidth, e.code, e.size, true, TJustify::Left);
            Text(section, kLabelLeft, 0, labelEnd - kLabelLeft - 0.05, e.label, e.size, false, TJustify::Left);
            // The first line holds the code, label, headings and unlabelled fields; each labelled
            // field takes a line of its own below, its label indented 0.15 inch further.
            int lines = 1;
            for (const TLayoutElement &f : e.children) {
                if (f.kind == TLayoutKind::Text) {
                    // A heading over the fields below it, in its place on the line.
                    Text(section, f.x.value_or(0), 0, f.width.value_or(width - f.x.value_or(0)), PageText(f.text),
                         e.size, f.bold, f.justify.value_or(TJustify::Left));
                    continue;
                }
                if (f.label.isEmpty()) {
                    Field(section, f, 0, e.size, 0);
                    continue;
                }
                const double y = lines * line;
                ++lines;
                const double end = f.x.value_or(0) - (f.letter.isEmpty() ? 0 : kLetterWidth);
                Text(section, kLabelLeft + 0.15, y, end - kLabelLeft - 0.2, f.label, e.size, false, TJustify::Left);
                Field(section, f, y, e.size, 0);
            }
            return lines * line + kGap;
        }
        // These draw nothing here: Body handles breaks, omits, groups and tables, and fields and
        // columns are drawn by their item or table.
        case TLayoutKind::PageBreak:
        case TLayoutKind::Omit:
        case TLayoutKind::Group:
        case TLayoutKind::Field:
        case TLayoutKind::Column:
        case TLayoutKind::Table:
            return 0;
        }
        return 0;
    }

    // "{page}" becomes the page number, from 1, of the page being filled when the block is drawn.
    QString PageText(QString text) const
    {
        return text.replace(QLatin1String("{page}"), QString::number(pageNumber_));
    }

    // Each page is linked from the one before through gotoPage and named Page1, Page2 and so on.
    // The header is drawn at the top margin, the footer just below the body's bottom, and the
    // cursor goes back to the body's top with the page counted empty.
    void NewPage()
    {
        pages_.push_back(std::make_unique<TReportComponent>(TComponentKind::Page, nullptr));
        TReportComponent *page = pages_.back().get();
        page->name = QStringLiteral("Page%1").arg(pages_.size());
        page->orientation = layout_.orientation;
        page->pageWidth = geometry_.pageWidth;
        page->pageHeight = geometry_.pageHeight;
        if (page_)
            page_->gotoPage = page;
        page_ = page;
        ++pageNumber_;
        Band(page_, layout_.header, geometry_.top);
        Band(page_, layout_.footer, geometry_.BodyBottom() + kGap);
        cursor_ = geometry_.BodyTop();
        empty_ = true;
    }

    // Places a block at the cursor (or at its y), starting a new page when
    // it does not fit below the cursor; `draw` fills the section and gives
    // its height.
    // Blocks kept with the next one (a heading, a legend line) go before it
    // in the same place: on a new page together when the next does not fit.
    template <typename Draw>
    void Place(const std::optional<double> &y, Draw draw, const std::function<void()> &afterBreak = {})
    {
        // A block set at a y is placed there, measured from the body's top, without any check for
        // room; waiting blocks go first so they keep their order, and the cursor only moves down.
        if (y) {
            PlaceKept();
            const double top = geometry_.BodyTop() + *y;
            const double h = draw(Section(page_, top));
            cursor_ = std::max(cursor_, top + h);
            empty_ = false;
            return;
        }
        // Waiting blocks are drawn first, then the block, each in its own section at the cursor.
        // When the whole does not fit and the page already holds something, the sections are
        // removed and all is drawn again on a new page: e.g. with the body ending at 10.5, a 0.2
        // heading and 0.2 row from 10.2 reach 10.6 and move together.
        const QList<const TLayoutElement *> kept = std::exchange(kept_, {});
        std::vector<TReportComponent *> sections;
        auto drawAll = [&] {
            double h = 0;
            for (const TLayoutElement *e : kept) {
                sections.push_back(Section(page_, cursor_ + h));
                h += sections.back()->height = Block(sections.back(), *e);
            }
            sections.push_back(Section(page_, cursor_ + h));
            return h + (sections.back()->height = draw(sections.back()));
        };
        double h = drawAll();
        // An empty page takes a block even when it is taller than the body, so a page break never
        // repeats endlessly.
        if (cursor_ + h > geometry_.BodyBottom() + 1e-9 && !empty_) {
            for (TReportComponent *section : sections)
                page_->Remove(section);
            sections.clear();
            NewPage();
            // `afterBreak` runs only when nothing was waiting, and draws before the block on the
            // new page, as the table's repeated headings do.
            if (afterBreak && kept.isEmpty())
                afterBreak();
            h = drawAll();
        }
        cursor_ += h;
        empty_ = false;
    }

    // Kept blocks with nothing after them to keep with: placed on their own.
    void PlaceKept()
    {
        // Taken out of the queue before placing, since Place itself empties and reads `kept_`.
        const QList<const TLayoutElement *> kept = std::exchange(kept_, {});
        for (const TLayoutElement *e : kept)
            Place(std::nullopt, [&](TReportComponent *s) { return Block(s, *e); });
    }

    // Body elements in order: a break places waiting blocks and starts a page unless the current
    // one is empty, so two breaks in a row give one page; an omit draws nothing.
    void Body(const TLayoutElement &e)
    {
        switch (e.kind) {
        case TLayoutKind::PageBreak:
            PlaceKept();
            if (!empty_)
                NewPage();
            return;
        case TLayoutKind::Omit:
            return;
        case TLayoutKind::Table:
            Table(e);
            return;
        case TLayoutKind::Group: {
            // Its elements once for every row of its connection.
            TSource &source = Source(e.connection);
            // A group without rows draws nothing, and the blocks kept for it are dropped.
            if (source.rows < 1) {
                kept_.clear();
                return;
            }
            groupConnection_ = e.connection;
            for (int row = 0; row < source.rows; ++row) {
                groupRow_ = row;
                for (const TLayoutElement &c : e.children)
                    Body(c);
                // Waiting blocks are placed at the end of every row, so a kept block never joins
                // the next row's first block.
                PlaceKept();
            }
            groupRow_ = -1;
            return;
        }
        default:
            // Only blocks without a y wait; one set at a y is placed at once.
            if (e.keepWithNext && !e.y)
                kept_.push_back(&e);
            else
                Place(e.y, [&](TReportComponent *s) { return Block(s, e); });
        }
    }

    double Headings(TReportComponent *section, const TLayoutElement &table)
    {
        double x = 0, tallest = 0;
        for (const TLayoutElement &c : table.children) {
            const double w = c.width.value_or(kColumnWidth);
            const QStringList lines = c.heading.split(QLatin1Char('|'));
            for (int i = 0; i < lines.size(); ++i)
                Text(section, x, i * kHeadingStep, w - 0.05, lines[i], table.size, true,
                     c.justify.value_or(IsAmount(c.format) ? TJustify::Right : TJustify::Left));
            tallest = std::max(tallest, (lines.size() - 1) * kHeadingStep + TextLineHeight(table.size));
            x += w;
        }
        TReportComponent *rule = section->Add(TComponentKind::HLine);
        rule->top = tallest + 0.02;
        rule->width = x;
        return tallest + 0.06;
    }

    // A table without rows draws nothing. The first row draws the headings in its own section so
    // they stay together, and a page break before any later row draws them again; every numeric
    // value of every column is summed for the totals.
    void Table(const TLayoutElement &table)
    {
        TSource &source = Source(table.connection);
        if (source.rows < 1) {
            // A heading kept with the table has nothing to head.
            kept_.clear();
            return;
        }
        const double line = TextLineHeight(table.size) + kGap;
        auto headings = [&] { Place(std::nullopt, [&](TReportComponent *s) { return Headings(s, table); }); };
        // The headings stay with the first row.
        bool first = true;
        QList<long double> sums(table.children.size(), 0);
        for (int row = 0; row < source.rows; ++row) {
            auto draw = [&](TReportComponent *s) {
                double x = 0, top = 0;
                if (first)
                    top = Headings(s, table);
                for (qsizetype i = 0; i < table.children.size(); ++i) {
                    const TLayoutElement &c = table.children[i];
                    const double w = c.width.value_or(kColumnWidth);
                    TReportComponent *d = s->Add(TComponentKind::DataText);
                    d->name = table.name + c.path;
                    d->left = x;
                    d->top = top;
                    d->width = w - 0.05;
                    d->fontSize = table.size;
                    d->justify = c.justify.value_or(IsAmount(c.format) ? TJustify::Right : TJustify::Left);
                    d->text = Bound(table.connection, c.path, c.format, row, c.loss).text;
                    x += w;
                }
                return top + line;
            };
            // A table's y places only its first row; the rows after it flow from the cursor.
            Place(table.y && first ? table.y : std::nullopt, draw, [&] {
                if (!first)
                    headings();
            });
            first = false;
            for (qsizetype i = 0; i < table.children.size(); ++i) {
                long double n = 0;
                TSource &s = Source(table.connection);
                // Values are read from the source's cache, so the sum fetches no row again.
                if (LayoutNumber(s.Value(row, FindColumnByPath(s.columns, table.children[i].path)), n))
                    sums[i] += n;
            }
        }
        // The totals row is drawn only when at least one column asks for a total.
        bool totals = false;
        for (const TLayoutElement &c : table.children)
            totals = totals || !c.total.isEmpty();
        if (!totals)
            return;
        Place(std::nullopt, [&](TReportComponent *s) {
            double x = 0;
            for (qsizetype i = 0; i < table.children.size(); ++i) {
                const TLayoutElement &c = table.children[i];
                const double w = c.width.value_or(kColumnWidth);
                if (!c.total.isEmpty()) {
                    TReportComponent *rule = s->Add(TComponentKind::HLine);
                    rule->left = x;
                    rule->width = w - 0.05;
                    QString text;
                    // A named total is read from row 0 of the connection with "Collection"
                    // appended: for "Rents" and "TotalRent", the column ending "_TotalRent" of
                    // "RentsCollection"; an empty result falls back to the column's sum.
                    if (c.total != QLatin1String("sum"))
                        text = Bound(table.connection + QStringLiteral("Collection"), c.total, c.format, 0).text;
                    if (text.isEmpty()) {
                        const TValueFormat f = c.format == TValueFormat::Text ? TValueFormat::Text : c.format;
                        // The sum is formatted as a dtBCD number in the column's format.
                        text = FormatLayoutValue(double(sums[i]), TReportDataType::dtBCD, f);
                    }
                    TReportComponent *d = s->Add(TComponentKind::DataText);
                    d->name = table.name + c.path + QStringLiteral("Total");
                    d->left = x;
                    d->top = 0.03;
                    d->width = w - 0.05;
                    d->fontSize = table.size;
                    d->bold = true;
                    d->justify = c.justify.value_or(IsAmount(c.format) ? TJustify::Right : TJustify::Left);
                    d->text = text;
                }
                x += w;
            }
            // The totals row also draws the headings when it moves to a new page.
            return 0.03 + line + kGap;
        }, headings);
    }

    // The layout must outlive the expander, which keeps pointers to its elements in `kept_`.
    const TReportLayout &layout_;
    std::function<TReportDataConnection *(const QString &)> connections_;
    TDeviceMargins device_;
    TLayoutGeometry geometry_;
    std::vector<std::unique_ptr<TReportComponent>> pages_;
    // The page being filled; it is owned by `pages_`.
    TReportComponent *page_ = nullptr;
    std::map<QString, TSource> sources_;   // references stay valid
    // The last name asked for, compared case-sensitively, and its source, to skip the map lookup
    // for field after field of one connection.
    QString lastName_;
    TSource *lastSource_ = nullptr;
    // In inches from the page's top: where the next flowed block starts.
    double cursor_ = 0;
    // True until a block is placed on the page; a page break and an overflow start no new page
    // while it holds.
    bool empty_ = true;
    int pageNumber_ = 0;
    QList<const TLayoutElement *> kept_;   // waiting for the block they stay with
    QString groupConnection_;
    int groupRow_ = -1;   // the row of the group being drawn
};

}  // namespace

// Each margin is the larger of the layout's and the device's unprintable edge: a 0.5 inch layout
// margin on a 0.6 inch edge gives 0.6. Band texts read no data, so a scratch expander without
// connections measures them; an empty band takes no height, and a band that is not empty adds kGap
// below.
TLayoutGeometry LayoutGeometry(const TReportLayout &layout, const TDeviceMargins &device)
{
    TLayoutGeometry g;
    g.pageWidth = layout.PageWidth();
    g.pageHeight = layout.PageHeight();
    g.left = std::max(layout.leftMargin, device.left);
    g.top = std::max(layout.topMargin, device.top);
    g.right = std::max(layout.rightMargin, device.right);
    g.bottom = std::max(layout.bottomMargin, device.bottom);
    // The bands' heights do not depend on the data: measure them on a
    // scratch page.
    TExpander measure(layout, {}, device);
    measure.SetGeometry(g);
    TReportComponent scratch(TComponentKind::Page, nullptr);
    if (!layout.header.isEmpty())
        g.headerHeight = measure.Band(&scratch, layout.header, 0) + kGap;
    if (!layout.footer.isEmpty())
        g.footerHeight = measure.Band(&scratch, layout.footer, 0) + kGap;
    return g;
}

// Each expansion makes its own expander, so its sources are opened again.
std::vector<std::unique_ptr<TReportComponent>> ExpandReportLayout(
    const TReportLayout &layout, const std::function<TReportDataConnection *(const QString &)> &connections,
    const TDeviceMargins &device)
{
    return TExpander(layout, connections, device).Run();
}

// ---- checks ---------------------------------------------------------------------------

namespace {

// The least width a text of `size` points can take: half an em a character.
double MinimumTextWidth(const QString &text, double size) { return text.size() * size * 0.45 / 72.0; }

// Every element with the item or table it is in; a group's elements count
// as the body's.
template <typename Visit>
void EachElement(const QList<TLayoutElement> &elements, Visit &visit)
{
    // Top-level elements are visited with no parent, and a group's children the same way,
    // recursively; the children of an item or table are visited with it as parent, one level down
    // only.
    for (const TLayoutElement &e : elements) {
        visit(e, nullptr);
        if (e.kind == TLayoutKind::Group)
            EachElement(e.children, visit);
        else
            for (const TLayoutElement &c : e.children)
                visit(c, &e);
    }
}

// The header, then the footer, then the body.
template <typename Visit>
void EachElement(const TReportLayout &layout, Visit visit)
{
    for (const QList<TLayoutElement> *band : {&layout.header, &layout.footer, &layout.body})
        EachElement(*band, visit);
}

}  // namespace

// Checks the layout against the rules below and returns each problem as "file:line: text", empty
// when there is none; no device margins are assumed.
QStringList LintReportLayout(const TReportLayout &layout)
{
    QStringList faults;
    auto fault = [&](int line, const QString &text) {
        faults << QStringLiteral("%1:%2: %3").arg(layout.file).arg(line).arg(text);
    };
    const struct {
        const char *name;
        double value;
    } margins[] = {{"left", layout.leftMargin},
                   {"top", layout.topMargin},
                   {"right", layout.rightMargin},
                   {"bottom", layout.bottomMargin}};
    // Margins are reported against the first line of the file.
    for (const auto &m : margins)
        if (m.value < 0.5 - 1e-9)
            fault(1, QStringLiteral("%1 margin %2 below 0.5 inch").arg(QLatin1String(m.name)).arg(m.value));
    const TLayoutGeometry g = LayoutGeometry(layout, {});
    const double width = g.Width();
    if (g.BodyBottom() - g.BodyTop() < 1)
        fault(1, QStringLiteral("the page header and footer leave less than an inch"));
    QSet<QString> names;
    EachElement(layout, [&](const TLayoutElement &e, const TLayoutElement *parent) {
        const bool sized = e.kind == TLayoutKind::Title || e.kind == TLayoutKind::Item ||
                           e.kind == TLayoutKind::Table || e.kind == TLayoutKind::Text;
        // Only titles, items, tables and texts have a size of their own to check.
        if (sized && (e.size < 7 || e.size > 16))
            fault(e.line, QStringLiteral("font size %1 outside 7 to 16 points").arg(e.size));
        if (e.kind == TLayoutKind::Field) {
            // Data text names must be unique in the whole layout, ignoring case; a yes/no field
            // takes two names, its own with "Yes" and with "No".
            for (const QString &name : e.format == TValueFormat::YesNo
                                           ? QStringList{e.name + QStringLiteral("Yes"), e.name + QStringLiteral("No")}
                                           : QStringList{e.name}) {
                if (names.contains(name.toLower()))
                    fault(e.line, QStringLiteral("a second data text named '%1'").arg(name));
                names.insert(name.toLower());
            }
            if (!e.x)
                fault(e.line, QStringLiteral("<field> '%1' needs 'x'").arg(e.name));
        }
        // The horizontal extent: a field's includes its letter's place, a box is 0.13 wide, a
        // yes/no pair 1 inch; e.g. a lettered field at 5, 1.2 wide, runs from 4.78 to 6.2.
        double x = e.x.value_or(0), w = 0;
        switch (e.kind) {
        case TLayoutKind::Field:
            w = e.format == TValueFormat::Box     ? kBoxSize
                : e.format == TValueFormat::YesNo ? kYesNoWidth
                                                  : e.width.value_or(kFieldWidth);
            if (!e.letter.isEmpty())
                x -= kLetterWidth, w += kLetterWidth;
            // A field's letter may not start left of 0.45, where the item's label begins.
            if (e.x && x < kLabelLeft - 1e-9)
                fault(e.line, QStringLiteral("'%1' overlaps the item's code").arg(e.name));
            break;
        case TLayoutKind::Text:
        case TLayoutKind::Line:
        case TLayoutKind::Rect:
            w = e.width.value_or(width - x);
            break;
        case TLayoutKind::Table:
            for (const TLayoutElement &c : e.children)
                w += c.width.value_or(kColumnWidth);
            break;
        default:
            break;
        }
        // Elements with no width here are checked only for a negative x.
        if (x < -1e-9 || x + w > width + 1e-9)
            fault(e.line, QStringLiteral("from %1 to %2 inches: outside the printable width %3")
                              .arg(x)
                              .arg(x + w)
                              .arg(width, 0, 'f', 2));
        // Only a rectangle has a height; other elements are checked at their y alone against the
        // body's height.
        if (e.y && (*e.y < 0 || *e.y + e.height > g.BodyBottom() - g.BodyTop() + 1e-9))
            fault(e.line, QStringLiteral("y %1 outside the printable height").arg(*e.y));
        // A label or heading plainly longer than its place runs into the
        // value beside it: measured without fonts, with a narrow average
        // character (the printed width is checked against the fonts in the
        // layout tests).
        if (e.kind == TLayoutKind::Item) {
            double labelEnd = width;
            for (const TLayoutElement &f : e.children)
                if (f.label.isEmpty())
                    labelEnd = std::min(labelEnd, f.x.value_or(0) - (f.letter.isEmpty() ? 0 : kLetterWidth));
            // E.g. a 40-character label at 8 points needs at least 40 * 8 * 0.45 / 72 = 2.0
            // inches.
            if (!e.label.isEmpty() && MinimumTextWidth(e.label, e.size) > labelEnd - kLabelLeft - 0.05)
                fault(e.line, QStringLiteral("label '%1' runs into its field").arg(e.label));
            for (const TLayoutElement &f : e.children)
                if (!f.label.isEmpty() &&
                    MinimumTextWidth(f.label, e.size) >
                        f.x.value_or(0) - (f.letter.isEmpty() ? 0 : kLetterWidth) - kLabelLeft - 0.2)
                    fault(f.line, QStringLiteral("label '%1' runs into its field").arg(f.label));
        }
        // Each heading line is checked against its column's width less the 0.05 inch gap.
        if (e.kind == TLayoutKind::Table)
            for (const TLayoutElement &c : e.children)
                for (const QString &line : c.heading.split(QLatin1Char('|')))
                    if (MinimumTextWidth(line, e.size) > c.width.value_or(kColumnWidth) - 0.05)
                        fault(c.line, QStringLiteral("heading '%1' runs into the next column").arg(line));
        // The data texts of one line of an item do not overlap.
        if (e.kind == TLayoutKind::Item) {
            // The extents of the unlabelled fields met so far; a field that overlaps any of them
            // is reported at its own line, so an overlapping pair gives one message.
            QList<QPair<double, double>> first;
            for (const TLayoutElement &f : e.children) {
                if (!f.label.isEmpty())
                    continue;
                const double left = f.x.value_or(0) - (f.letter.isEmpty() ? 0 : kLetterWidth);
                const double right = f.x.value_or(0) + (f.format == TValueFormat::Box     ? kBoxSize
                                                        : f.format == TValueFormat::YesNo ? kYesNoWidth
                                                                                          : f.width.value_or(kFieldWidth));
                for (const auto &[l, r] : first)
                    if (left < r - 1e-9 && l < right - 1e-9)
                        fault(f.line, QStringLiteral("'%1' overlaps another data text of its line").arg(f.name));
                first << qMakePair(left, right);
            }
        }
        (void)parent;
    });
    return faults;
}

// Each connection and path the layout reads: fields, columns with their table's connection, named
// totals with the Collection connection, and omitted paths only when `withOmitted` is set; loss
// paths are not included.
QList<QPair<QString, QString>> LayoutBindings(const TReportLayout &layout, bool withOmitted)
{
    QList<QPair<QString, QString>> bindings;
    EachElement(layout, [&](const TLayoutElement &e, const TLayoutElement *parent) {
        if (e.kind == TLayoutKind::Field || (e.kind == TLayoutKind::Omit && withOmitted))
            bindings << qMakePair(e.connection, e.path);
        else if (e.kind == TLayoutKind::Column && parent) {
            bindings << qMakePair(parent->connection, e.path);
            // A total read from the collection's own field shows that field.
            if (!e.total.isEmpty() && e.total != QLatin1String("sum"))
                bindings << qMakePair(parent->connection + QStringLiteral("Collection"), e.total);
        }
    });
    return bindings;
}

// `columnsOf` gives nullopt for a connection that does not exist; each field, omit, loss path,
// column and named total is checked to have a column, and each problem is reported at its
// element's line.
QStringList LintLayoutBindings(const TReportLayout &layout, const TColumnLookup &columnsOf)
{
    QStringList faults;
    auto check = [&](int line, const QString &connection, const QString &path) {
        const std::optional<QList<TReportColumn>> columns = columnsOf(connection);
        if (!columns)
            faults << QStringLiteral("%1:%2: no connection '%3'").arg(layout.file).arg(line).arg(connection);
        else if (FindColumnByPath(*columns, path) < 0)
            faults << QStringLiteral("%1:%2: connection '%3' has no column '%4'")
                          .arg(layout.file)
                          .arg(line)
                          .arg(connection, path);
    };
    EachElement(layout, [&](const TLayoutElement &e, const TLayoutElement *parent) {
        if (e.kind == TLayoutKind::Field || e.kind == TLayoutKind::Omit)
            check(e.line, e.connection, e.path);
        if (e.kind == TLayoutKind::Field && !e.loss.isEmpty())
            check(e.line, e.connection, e.loss);
        if (e.kind == TLayoutKind::Column && parent && !e.loss.isEmpty())
            check(e.line, parent->connection, e.loss);
        if (e.kind == TLayoutKind::Table && e.children.isEmpty())
            check(e.line, e.connection, QString());
        if (e.kind == TLayoutKind::Column && parent) {
            check(e.line, parent->connection, e.path);
            if (!e.total.isEmpty() && e.total != QLatin1String("sum"))
                check(e.line, parent->connection + QStringLiteral("Collection"), e.total);
        }
    });
    return faults;
}

}  // namespace dulo
