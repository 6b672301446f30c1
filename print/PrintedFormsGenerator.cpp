/*
 * Draws one section of the printed return from the built-in configuration. GenerateSection resets
 * its cursors and margins, clears the first page and draws its header and footer. For each
 * configured item of that section that has data, it computes the column widths, then draws a
 * heading section, the rows and a totals section, in that order, because each step reads widths_
 * and the cursors the previous step left. pageCursor_ and totalsTop_ move down the page as parts
 * are added. When a part passes the printable bottom, it is removed, NewPage links a fresh page
 * and the item's heading is drawn again there.
 */
#include "print/PrintedFormsGenerator.h"

#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/Worksheets.h"

#include <QDomNodeList>

#include <algorithm>
#include <cstring>

// Q_INIT_RESOURCE declares its function in the global namespace.
static void InitPrintedFormsQrc() { Q_INIT_RESOURCE(printedforms); }

namespace dulo {

namespace {

// A failure inside one item: the item ends where it stands.
struct EItemFailure {};

// A missing attribute reads as an empty string, which the helpers below treat as absent.
QString Attribute(const QDomElement &e, const char *name) { return e.attribute(QLatin1String(name)); }

// An integer attribute: `absent` when missing or empty; not a whole number
// ends the generation.
int IntAttribute(const QDomElement &e, const char *name, int absent)
{
    // Trimmed, so " 3 " reads as 3 and a blank value counts as absent rather than as an error.
    const QString text = Attribute(e, name).trimmed();
    if (text.isEmpty())
        return absent;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw EPrintedFormsError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return value;
}

// Unlike IntAttribute, a value that is not a number falls back to `absent` silently: size="big"
// gives the default.
double RealAttribute(const QDomElement &e, const char *name, double absent)
{
    bool ok = false;
    const double value = Attribute(e, name).trimmed().toDouble(&ok);
    return ok ? value : absent;
}

// Only "true", in any case, counts; "1" or "yes" is false.
bool TrueAttribute(const QDomElement &e, const char *name)
{
    return Attribute(e, name).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Anything other than right or center, including a missing attribute, justifies left.
TJustify Justification(const QString &text)
{
    if (text.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0)
        return TJustify::Right;
    if (text.compare(QLatin1String("center"), Qt::CaseInsensitive) == 0)
        return TJustify::Center;
    return TJustify::Left;
}

// Tag names match in any case, so "column" finds the same children as "Column".
bool Named(const QDomElement &e, const char *name)
{
    return e.tagName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Blanks become at signs, the text is split at "|" only, and at signs
// become blanks again (so an at sign of the text prints as a blank).
QStringList SplitLines(const QString &text)
{
    QString marked = text;
    marked.replace(QLatin1Char(' '), QLatin1Char('@'));
    QStringList parts = marked.split(QLatin1Char('|'));
    for (QString &part : parts)
        part.replace(QLatin1Char('@'), QLatin1Char(' '));
    return parts;
}

// Every "#tag=N#" replaced by the display text of field N.
QString ReplaceTags(QString text)
{
    const QString marker = QStringLiteral("#tag=");
    // Each pass searches again from the start, since the replacement changes the positions after
    // it.
    for (qsizetype at = text.indexOf(marker); at >= 0; at = text.indexOf(marker)) {
        const qsizetype digits = at + marker.size();
        const qsizetype end = text.indexOf(QLatin1Char('#'), digits);
        bool ok = false;
        // With no closing '#', ok stays false. For "#tag=12#", the digits "12" between the marker
        // and the next '#' give field 12, and the whole tag including both '#' is replaced.
        const int field = end < 0 ? 0 : text.mid(digits, end - digits).toInt(&ok);
        // A tag that is not a field number, or is outside 1..kFieldCount, ends the item.
        if (!ok || field < 1 || field > kFieldCount)
            throw EItemFailure();
        text.replace(at, end + 1 - at, GetFieldText(field));
    }
    return text;
}

// Arial's advance widths of its bold face (thousandths of an em): the
// measure where no font is at hand (the library without a user interface).
// Bold is at least as wide as regular for these characters, so a plain text
// measured by it is given room enough; a character not in the table counts
// as the widest capital.
double FallbackTextWidth(const QString &text, double size, bool)
{
    static const char kChars[] = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                 "abcdefghijklmnopqrstuvwxyz{|}~";
    static const short kWidths[] = {
        278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556, 556,
        556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667, 611, 778,
        722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333,
        278, 333, 584, 556, 333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
        611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};
    double units = 0;
    for (const QChar c : text) {
        // Non-ASCII characters miss the table. NUL is excluded because strchr would find the
        // string's terminator and index past the widths.
        const char *at = c.unicode() < 128 && c.unicode() != 0 ? std::strchr(kChars, char(c.unicode())) : nullptr;
        units += at ? kWidths[at - kChars] : 944;
    }
    // Thousandths of an em times the size give points, and /72 gives inches: 1000 units at size 8
    // come to 8/72, about 0.111.
    return units / 1000.0 * size / 72.0;
}

// The room left between a column's widest text and the next column.
constexpr double kColumnGap = 0.06;

// The lines of a column's heading ("|" between them), each broken further
// at blanks so that it fits its column: a heading never runs into the next
// one.
QStringList FittedHeadingLines(const QString &heading, double width, double size, const TTextWidth &measure)
{
    // Greedy wrap: words are added while the trial line stays within width minus the gap.
    QStringList out;
    for (const QString &line : SplitLines(heading)) {
        QString current;
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString trial = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            // The first word of a line is always taken, so a single word wider than the column
            // stays on one line and overflows.
            if (!current.isEmpty() && measure(trial, size, true) > width - kColumnGap) {
                out << current;
                current = word;
            } else {
                current = trial;
            }
        }
        // Each "|" part yields at least one line, even an empty one, so "a||b" keeps its blank
        // middle line.
        out << current;
    }
    return out;
}

// The decimals a column's cells are written with ("420.00": 2), at most 2.
int CellDecimals(const QString &cell)
{
    // "420.5" gives dot 3 and length 5, so 1 decimal. "3.14159" is capped at 2. "420" has no dot
    // and gives 0.
    const qsizetype dot = cell.trimmed().indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(std::min<qsizetype>(2, cell.trimmed().size() - dot - 1));
}

// Only direct child elements, in document order, with the tag matched in any case.
QList<QDomElement> Children(const QDomElement &item, const char *name)
{
    QList<QDomElement> found;
    for (QDomElement e = item.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (Named(e, name))
            found << e;
    return found;
}

}  // namespace

std::shared_ptr<const TDuloXMLResource> LoadPrintedFormsConfig()
{
    // The static initialiser registers the compiled-in resource exactly once, before the first
    // read of it.
    static const bool initialised = (InitPrintedFormsQrc(), true);
    (void)initialised;
    return SharedXMLResource(QStringLiteral("PRINTEDFORMSCONFIG"));
}

// Every text starts black and truncated to its width. Callers change the colour afterwards, as the
// white caption does.
TReportComponent *TPrintedFormsGenerator::AddText(TReportComponent *parent, double left, double top, double width,
                                                  const QString &text, double size, bool bold, TJustify justify)
{
    TReportComponent *c = parent->Add(TComponentKind::Text);
    c->left = left;
    c->top = top;
    c->width = width;
    c->text = text;
    c->fontSize = size;
    c->bold = bold;
    c->justify = justify;
    c->truncate = true;
    c->colour = kBlack;
    return c;
}

bool TPrintedFormsGenerator::GenerateSection(TReportProject *project, bool worksheets)
{
    // All drawing cursors restart at zero, so nothing carries over from a previous run or section.
    headingCursor_ = headingX_ = rowY_ = rowX_ = totalsCursor_ = totalsX_ = tallestHeading_ = totalHeight_ = 0;
    bool result = false;
    project_ = project;
    sectionName_ = worksheets ? QStringLiteral("Worksheets") : QStringLiteral("AdditionalInformationSchedules");
    // A missing project or report is an error for the whole run, not for one item.
    if (!project_ || !project_->SelectReport(sectionName_))
        throw EPrintedFormsError(("No report " + sectionName_).toStdString());
    report_ = project_->ActiveReport();
    // Everything is drawn on the report's first component, so it must be a page.
    page_ = report_->FirstComponent();
    if (!page_ || page_->Kind() != TComponentKind::Page)
        throw EPrintedFormsError(("The first component of " + sectionName_ + " is not a page").toStdString());
    page_->wasteFit = true;

    // Margins given to the constructor win over the project's device margins.
    const TDeviceMargins device = device_ ? *device_ : project->deviceMargins;
    measure_ = project->textWidth ? project->textWidth : TTextWidth(FallbackTextWidth);
    // Each margin is at least 0.5, and the top gets 0.05 more: a device top of 0.3 becomes 0.55.
    bottomMargin_ = std::max(device.bottom, 0.5);
    leftMargin_ = std::max(device.left, 0.5);
    rightMargin_ = std::max(device.right, 0.5);
    topMargin_ = std::max(device.top, 0.5) + 0.05;
    // For example, a page 8.5 wide with 0.5 margins leaves 7.5 for the items.
    printableWidth_ = page_->pageWidth - (leftMargin_ + rightMargin_);
    printableHeight_ = page_->pageHeight - (topMargin_ + bottomMargin_);
    pageCursor_ = totalsTop_ = topMargin_;

    // Rebuilt on every run: the pages an earlier run added go too, so a
    // second printout does not repeat them.
    report_->DropExtraPages();
    page_->Clear();

    const std::shared_ptr<const TDuloXMLResource> config = LoadPrintedFormsConfig();
    const QDomElement root = config->GetNode(QString());
    // Header and footer are drawn here for the first page; NewPage draws them for every later
    // page.
    PageHeader();
    PageFooter();
    for (QDomElement item = root.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        const QString section = Attribute(item, "printInSection");
        // These reads sit outside the try, so a non-integer gridTag, gridColumns or worksheetId
        // throws out of GenerateSection.
        const int gridTag = IntAttribute(item, "gridTag", 0);
        const int gridColumns = IntAttribute(item, "gridColumns", 1);
        const int worksheetId = IntAttribute(item, "worksheetId", 0);
        // A non-zero worksheetId takes precedence over gridTag as the item's source.
        worksheetMode_ = worksheetId != 0;
        source_ = worksheetMode_ ? worksheetId : gridTag;
        cellsARow_ = gridColumns;
        try {
            // Items of another section, or with no source, are skipped.
            if (section.compare(sectionName_, Qt::CaseInsensitive) != 0 || source_ == 0)
                continue;
            bool hasData = false;
            if (worksheetMode_) {
                hasData = WorksheetListNotEmpty(source_);
            } else if (source_ >= 1 && source_ <= kFieldCount) {
                const QStringList *list = GetFieldLst(source_);
                hasData = list && !list->isEmpty();
            }
            if (!hasData)
                continue;
            // The result turns true once any item has data, even if drawing that item fails
            // afterwards.
            result = true;
            // Widths come first: the heading, rows and totals all read widths_.
            widths_ = ColumnWidths(item);
            ItemHeading(item);
            ItemRows(item);
            ItemTotals(item);
        } catch (const EItemFailure &) {
        } catch (const std::exception &) {
        }
    }
    return result;
}

void TPrintedFormsGenerator::PageHeader()
{
    const double l = leftMargin_;
    // Header rows sit at fixed page positions, 0.17 and 0.33 from the top edge, independent of
    // topMargin_.
    AddText(page_, l, 0.17, 1.0, QStringLiteral("Taxpayer Name "));
    // The name line shows field 8, a blank, then field 7.
    AddText(page_, l + 1.0, 0.17, 3.0, GetFieldStr(8) + QLatin1Char(' ') + GetFieldStr(7), 8, true);
    AddText(page_, l, 0.33, 1.0, QStringLiteral("Tax File Number "));
    AddText(page_, l + 1.0, 0.33, 3.0, GetFieldStr(1), 8, true);
    AddText(page_, l + 4.15, 0.33, 0.6, QStringLiteral("Signature "));
    QStringList dots;
    // The 52 dots joined by blanks make a dotted signing line, truncated to its width like any
    // text.
    for (int i = 0; i < 52; ++i)
        dots << QStringLiteral(".");
    AddText(page_, l + 4.75, 0.33, printableWidth_ - (l + 4.75), dots.join(QLatin1Char(' ')));
    TReportComponent *line = page_->Add(TComponentKind::HLine);
    line->left = l;
    line->top = 0.5;
    line->width = printableWidth_;
    line->lineStyle = TLineStyle::Solid;
}

void TPrintedFormsGenerator::PageFooter()
{
    TReportComponent *box = page_->Add(TComponentKind::Rectangle);
    box->left = leftMargin_;
    // The footer box sits 0.2 below the printable area, inside the bottom margin.
    box->top = topMargin_ + printableHeight_ + 0.2;
    box->width = printableWidth_;
    box->height = 0.3;
    box->borderColour = kBlack;
    box->lineStyle = TLineStyle::Solid;
    box->borderWidth = 1;
    box->fillColour = kWhite;
    box->fillStyle = TFillStyle::Solid;
    // The footer wording depends on the section being drawn.
    const QString text = sectionName_ == QLatin1String("Worksheets")
                             ? QStringLiteral("Retain this page for your records - the information on this page is "
                                              "NOT sent to the Quarbel.")
                             : QStringLiteral("Attach this page to your tax return - the information on this page is "
                                              "sent to the Quarbel.");
    AddText(page_, leftMargin_ + 0.15, topMargin_ + printableHeight_ + 0.25, printableWidth_ - 2.2, text, 8, true);
}

void TPrintedFormsGenerator::NewPage()
{
    // The new page keeps the current page's orientation, and gotoPage chains the old page to it.
    TReportComponent *next = report_->AddPage(page_->orientation);
    page_->gotoPage = next;
    page_ = next;
    page_->wasteFit = true;
    PageHeader();
    PageFooter();
    // Both cursors restart under the top margin of the fresh page.
    pageCursor_ = totalsTop_ = topMargin_;
}

void TPrintedFormsGenerator::FreeText(TReportComponent *section, const QDomElement &text, double &cursor)
{
    // Size defaults to 8 and is read as a real; bold only when the attribute is "true".
    const double size = RealAttribute(text, "size", 8);
    const bool bold = TrueAttribute(text, "bold");
    const QStringList lines = SplitLines(text.text());
    // The first line goes 0.08 below the cursor and each next one 0.12 lower: from a cursor of
    // 0.5, lines start at 0.58 and 0.70.
    const double base = cursor + 0.08;
    for (int i = 0; i < lines.size(); ++i) {
        // ReplaceTags may throw EItemFailure, which ends the whole item. An empty text still gives
        // one empty line.
        TReportComponent *t = AddText(section, 0.15, base + i * 0.12, section->width - 0.15, ReplaceTags(lines[i]),
                                      size, bold);
        cursor = t->Bottom();
    }
}

void TPrintedFormsGenerator::ItemHeading(const QDomElement &item)
{
    // A missing titleText gives "Unknown Section", while a present but empty one stays empty.
    const QString title = item.hasAttribute(QStringLiteral("titleText")) ? Attribute(item, "titleText")
                                                                        : QStringLiteral("Unknown Section");
    const double titleSize = RealAttribute(item, "titleSize", 13);
    // The section is placed at pageCursor_; its children are positioned relative to it.
    TReportComponent *section = page_->Add(TComponentKind::Section);
    section->top = pageCursor_;
    section->left = leftMargin_;
    section->width = printableWidth_;
    TReportComponent *band = section->Add(TComponentKind::Rectangle);
    band->width = section->width;
    band->height = 0.392;
    band->borderColour = kBlack;
    band->borderWidth = 1;
    band->lineStyle = TLineStyle::Solid;
    band->fillColour = kGrey;
    band->fillStyle = TFillStyle::Solid;
    tallestHeading_ = 0;
    // Column headings start 0.1 below the grey band.
    headingCursor_ = band->top + band->height + 0.1;
    headingX_ = 0.15;
    // The caption is centred across the whole band and drawn white on the grey fill.
    TReportComponent *caption = AddText(section, 0, 0.075, section->width, title, titleSize, false, TJustify::Center);
    caption->colour = kWhite;
    // Only Column children advance the index, so it matches widths_, which ColumnWidths built from
    // the same children.
    int column = 0;
    for (QDomElement child = item.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (Named(child, "HeaderText")) {
            FreeText(section, child, headingCursor_);
        } else if (Named(child, "Column")) {
            // A column without a computed width falls back to 1.
            const double width = widths_.value(column++, 1);
            const TJustify justify = Justification(Attribute(child, "justify"));
            // All columns start their headings at the same y, so their lines stay level.
            const double y0 = headingCursor_;
            const QStringList lines = FittedHeadingLines(child.text(), width, 8, measure_);
            // Lines of a column starting at or beyond the limit are not drawn, but the column
            // still advances headingX_.
            for (int i = 0; i < lines.size() && headingX_ < leftMargin_ + printableWidth_; ++i) {
                TReportComponent *t = AddText(section, headingX_, y0 + i * 0.1, width, lines[i], 8, true, justify);
                // The tallest heading, measured from y0, sets the height of the heading area.
                tallestHeading_ = std::max(tallestHeading_, t->Bottom() - y0);
            }
            headingX_ += width;
        }
    }
    headingCursor_ += tallestHeading_;
    section->height = headingCursor_;
    pageCursor_ += section->height;
    totalsTop_ += section->height;
    // An overflowing heading is removed and redrawn whole on a new page, where NewPage has reset
    // the cursors advanced above.
    if (section->Bottom() > topMargin_ + printableHeight_) {
        page_->Remove(section);
        NewPage();
        ItemHeading(item);
    }
}

void TPrintedFormsGenerator::ItemRows(const QDomElement &item)
{
    const QList<QDomElement> columns = Children(item, "Column");
    // Rows are drawn straight on the page, in page coordinates, starting under the heading.
    rowY_ = pageCursor_;
    // One row: false when it had to move to a new page (drawn again there).
    auto drawRow = [&](auto cellText) {
        // Cells start 0.15 inside the left margin, lining up with the heading's offset within its
        // section.
        rowX_ = leftMargin_ + 0.15;
        TReportComponent *last = nullptr;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const QDomElement &column = columns[i];
            const double width = widths_.value(i, 1);
            const TJustify justify = Justification(Attribute(column, "justify"));
            // A column without an id prints an empty cell; a non-integer id throws, and
            // GenerateSection ends the item on it.
            const int id = IntAttribute(column, "id", -1);
            TReportComponent *cell = AddText(page_, rowX_, rowY_ + 0.02, width, id == -1 ? QString() : cellText(id),
                                             8, false, justify);
            // rowY_ does not change within a row, so this fires on the first cell if at all, and
            // no partial row is left behind.
            if (rowY_ > topMargin_ + printableHeight_) {
                page_->Remove(cell);
                NewPage();
                // The heading is repeated on the new page and the row is drawn again under it by
                // the caller.
                ItemHeading(item);
                rowY_ = pageCursor_;
                return false;
            }
            last = cell;
            rowX_ += width;
        }
        // The row's height comes from its last cell; with no columns, rowY_ stays put.
        if (last)
            rowY_ = last->Bottom();
        return true;
    };
    if (worksheetMode_) {
        const TWorksheetWalk walk(source_);
        const int highest = HighestWorksheetNumber(source_);
        for (int w = 1; w <= highest; ++w) {
            // Each worksheet is loaded so GetFieldText reads its fields, then saved back before
            // the next one.
            LoadWorksheet(source_, w);
            const bool placed = drawRow([](int id) { return GetFieldText(id); });
            SaveWorksheet(source_, w);
            // Decrementing w draws the same worksheet again on the new page.
            if (!placed)
                --w;
        }
    } else {
        const QStringList *list = GetFieldLst(source_);
        const QStringList lines = list ? *list : QStringList();
        // The grid list is flat, with n entries per row, and a column id is the offset within a
        // row. With n = 3 and six entries, rows start at 0 and 3, and id 2 of the second row reads
        // entry 5.
        const int n = std::max(1, cellsARow_);
        for (int s = 0; s < lines.size(); s += n) {
            const bool placed = drawRow([&](int id) {
                // With seven entries and n = 3, the row at 6 finds id 1 out of range at entry 7.
                if (s + id < 0 || s + id >= lines.size()) {
                    // The item ends at an incomplete row, without its totals;
                    // the next item starts under the rows drawn.
                    pageCursor_ = totalsTop_ = rowY_ + TextLineHeight(8) + 0.02 + 0.2;
                    throw EItemFailure();
                }
                return lines[s + id];
            });
            // Stepping s back redraws the same row on the new page.
            if (!placed)
                s -= n;
        }
    }
    // The totals start right under the last row.
    pageCursor_ = totalsTop_ = rowY_;
}

QString TPrintedFormsGenerator::ColumnTotal(const QDomElement &column) const
{
    // The sum of the cells as they print, written with as many decimals as
    // they have; a cell that is not a number counts nothing. A column without
    // an id totals the first cell of each row.
    long double sum = 0;
    int decimals = 0;
    // The id defaults to 0 here, not -1 as in ColumnCells' other callers, so a column without an
    // id totals offset 0.
    for (const QString &cell : ColumnCells(IntAttribute(column, "id", 0))) {
        const QString text = cell.trimmed();
        bool ok = false;
        const double value = text.toDouble(&ok);
        // "420.00" and "3.5" sum to 423.5 with 2 decimals, giving "423.50"; with no numeric cells
        // the total is "0".
        if (ok) {
            sum += value;
            decimals = std::max(decimals, CellDecimals(text));
        }
    }
    if (decimals > 0)
        return QString::number(double(sum), 'f', decimals);
    // With no decimals, 'g' with 15 digits prints whole sums plainly: 1200 gives "1200".
    return QString::number(double(sum), 'g', 15);
}

QStringList TPrintedFormsGenerator::ColumnCells(int id) const
{
    QStringList cells;
    // A negative id has no cells, so widths and totals ignore that column.
    if (id < 0)
        return cells;
    if (worksheetMode_) {
        const TWorksheetWalk walk(source_);
        const int highest = HighestWorksheetNumber(source_);
        // In worksheet mode the id is a field number, read once from each worksheet in turn.
        for (int w = 1; w <= highest; ++w) {
            LoadWorksheet(source_, w);
            cells << GetFieldText(id);
            SaveWorksheet(source_, w);
        }
    } else if (const QStringList *list = GetFieldLst(source_)) {
        const int n = std::max(1, cellsARow_);
        // The loop stops once s + id passes the end, so a partial last row contributes only the
        // cells it has.
        for (qsizetype s = 0; s + id < list->size(); s += n)
            cells << list->at(s + id);
    }
    return cells;
}

QList<double> TPrintedFormsGenerator::ColumnWidths(const QDomElement &item) const
{
    // What each column needs: its heading's longest word, its widest cell
    // and its total in the font the page prints in, and a gap.
    const QList<QDomElement> columns = Children(item, "Column");
    QList<double> configured, needed;
    for (const QDomElement &column : columns) {
        // A heading is measured word by word in bold, since FittedHeadingLines may break it at any
        // blank.
        double need = 0;
        for (const QString &line : SplitLines(column.text()))
            for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                need = std::max(need, measure_(word, 8, true));
        for (const QString &cell : ColumnCells(IntAttribute(column, "id", -1)))
            need = std::max(need, measure_(cell, 8, false));
        if (TrueAttribute(column, "total"))
            need = std::max(need, measure_(ColumnTotal(column), 8, true));
        // A column without a width attribute is configured as 1 wide.
        configured << RealAttribute(column, "width", 1);
        needed << need + kColumnGap;
    }
    // Where every text fits, the configured widths stand. Otherwise the
    // columns that need more grow, taking the room from the columns wider
    // than they need so that the item stays within the page; where the
    // page has not room enough, the growth gets what there is.
    double floor = 0, growth = 0, spare = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // floor is what every column keeps, growth is what short columns lack, and spare is what
        // wide columns could give up.
        floor += std::min(configured[i], needed[i]);
        growth += std::max(0.0, needed[i] - configured[i]);
        spare += std::max(0.0, configured[i] - needed[i]);
    }
    // When no column is short, the configured widths stand unchanged.
    if (growth <= 0)
        return configured;
    // room is the space beyond the floors, after the 0.15 indent.
    const double room = printableWidth_ - 0.15 - floor;
    // grown is the fraction of each shortfall granted. kept is the fraction of each surplus that
    // stays once all growth is paid. Configured 2 and 2, needed 3 and 1, printable 5: floor 3,
    // growth 1, spare 1, room 1.85, grown 1, kept 0.85, widths 3 and 1.85. With printable 4: room
    // 0.85, grown 0.85, kept 0, widths 2.85 and 1.
    const double grown = std::clamp(room / growth, 0.0, 1.0);
    const double kept = spare > 0 ? std::clamp((room - growth) / spare, 0.0, 1.0) : 0;
    QList<double> widths;
    for (qsizetype i = 0; i < columns.size(); ++i)
        widths << std::min(configured[i], needed[i]) + std::max(0.0, needed[i] - configured[i]) * grown +
                std::max(0.0, configured[i] - needed[i]) * kept;
    return widths;
}

void TPrintedFormsGenerator::ItemTotals(const QDomElement &item)
{
    // The totals section starts at totalsTop_, which ItemRows left under the last row.
    TReportComponent *section = page_->Add(TComponentKind::Section);
    section->top = totalsTop_;
    section->left = leftMargin_;
    section->width = printableWidth_;
    totalHeight_ = 0;
    totalsCursor_ = 0;
    totalsX_ = 0.15;
    bool anyTotal = false;
    double totalTop = 0;
    const QList<QDomElement> columns = Children(item, "Column");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QDomElement &column = columns[i];
        const double width = widths_.value(i, 1);
        const TJustify justify = Justification(Attribute(column, "justify"));
        const bool total = TrueAttribute(column, "total");
        // An explicit drawLine decides the rule above the column; without it, only total columns
        // get one.
        const bool line = column.hasAttribute(QStringLiteral("drawLine")) ? TrueAttribute(column, "drawLine") : total;
        if (line) {
            TReportComponent *rule = section->Add(TComponentKind::HLine);
            rule->left = totalsX_;
            rule->top = totalsCursor_;
            rule->width = width;
            rule->lineStyle = TLineStyle::Solid;
        }
        // Totals starting past the right edge are skipped.
        if (total && totalsX_ < leftMargin_ + printableWidth_) {
            TReportComponent *t = AddText(section, totalsX_, totalsCursor_, width, ColumnTotal(column), 8, true, justify);
            anyTotal = true;
            // The "Total" label takes the top of the last total drawn, and the section's height
            // takes that total's height.
            totalTop = t->top;
            totalHeight_ = t->Height();
        }
        totalsX_ += width;
    }
    // The label goes at the left of the same line, only when some total was drawn.
    if (anyTotal)
        AddText(section, 0.15, totalTop, 1.0, QStringLiteral("Total"), 8, true);
    totalsCursor_ += totalHeight_;
    for (const QDomElement &footer : Children(item, "FooterText"))
        FreeText(section, footer, totalsCursor_);
    section->height = totalsCursor_;
    // A 0.2 gap separates this item from the next.
    pageCursor_ += section->height + 0.2;
    totalsTop_ += section->height + 0.2;
    // An empty section never moves. Otherwise it goes to a new page under a repeated heading,
    // without rows.
    if (section->Bottom() > topMargin_ + printableHeight_ && section->height != 0) {
        page_->Remove(section);
        NewPage();
        ItemHeading(item);
        ItemTotals(item);
    }
}

}  // namespace dulo
