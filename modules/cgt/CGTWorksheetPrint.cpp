/*
 * Prints a capital gains worksheet through the printed-forms data module and lays out a report
 * plainly when the project has no layout for it. PlainCGTReport reads the "<report>Collection"
 * connection for heading values and the "<report>" connection for rows, and emits landscape pages
 * of text and line items. TCGTWorksheetPrint owns the data module. PreparePrintData builds the
 * data that Execute's run reads. RunReport needs the data module's report output and returns
 * quietly when there is none.
 */
#include "modules/cgt/CGTWorksheetPrint.h"

#include "print/PrintedFormsData.h"
#include "report/PreviewScreen.h"
#include "store/tree/DuloData.h"

#include <algorithm>

namespace dulo::cgt {

namespace {

struct TReportTitle {
    const char *report;
    const char *title;
};
const TReportTitle kTitles[] = {
    {"CGTWorksheet", "Capital gains tax worksheet"},
    {"CGTAssReg", "Asset register"},
    {"CGTNonAssWorksheet", "Non-assessable payments worksheet"},
};

// Matching ignores case, so "cgtassreg" titles as "Asset register". An unknown report name is used
// as its own title.
QString Title(const QString &report)
{
    for (const TReportTitle &t : kTitles)
        if (report.compare(QLatin1String(t.report), Qt::CaseInsensitive) == 0)
            return QLatin1String(t.title);
    return report;
}

// The property a column shows: its name after the tag part.
QString ColumnCaption(const TReportColumn &column)
{
    // Example: a column named "Asset_Cost_Amount" shows as "Amount", and a name with no underscore
    // shows whole.
    const qsizetype cut = column.name.lastIndexOf(QLatin1Char('_'));
    return cut >= 0 ? column.name.mid(cut + 1) : column.name;
}

constexpr double kMargin = 0.4;
constexpr double kFontSize = 7;

TDrawItem Text(double x, double y, double w, const QString &text, double size = kFontSize, bool bold = false)
{
    TDrawItem item;
    item.kind = TDrawItem::Text;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = TextLineHeight(size);
    item.text = text;
    item.fontSize = size;
    item.bold = bold;
    item.truncate = true;
    return item;
}

TDrawItem Line(double x, double y, double w)
{
    TDrawItem item;
    item.kind = TDrawItem::Line;
    item.x = x;
    item.y = y;
    item.w = w;
    return item;
}

}  // namespace

TPageStream PlainCGTReport(TPrintedFormsData &data, const QString &report)
{
    TPageStream pages;
    TStreamPage page;
    page.orientation = TOrientation::Landscape;
    const double width = page.Width() - 2 * kMargin;
    const double line = TextLineHeight(kFontSize) * 1.3;
    double y = kMargin;
    page.items << Text(kMargin, y, width, Title(report), 12, true);
    y += TextLineHeight(12) * 1.5;

    // The heading: the collection's own values, four a line.
    if (TReportDataConnection *own = data.Connection(report + QStringLiteral("Collection")); own && own->Open() > 0) {
        const QList<TReportColumn> columns = own->Columns();
        const QVariantList values = own->Row(0);
        const double cell = width / 4;
        // Blank values take no slot, so captions pack four to a line. With six non-blank values
        // the first line holds four, the second holds two, and the check after the loop then moves
        // y past that part-filled line. With exactly eight values the loop has already advanced y,
        // so nothing is added.
        int placed = 0;
        for (int c = 0; c < columns.size(); ++c) {
            const QString value = DataValueText(values.value(c), columns[c].type);
            if (value.trimmed().isEmpty())
                continue;
            page.items << Text(kMargin + (placed % 4) * cell, y, cell - 0.05,
                               ColumnCaption(columns[c]) + QStringLiteral(": ") + value);
            if (++placed % 4 == 0)
                y += line;
        }
        if (placed % 4 != 0)
            y += line;
    }
    y += line / 2;

    // The rows, one line each, under their column captions.
    TReportDataConnection *rows = data.Connection(report);
    // With no row connection, count is 0 and there are no columns. cell then falls back to the
    // full width, and captions still advance y and draw the rule under an empty caption line.
    const int count = rows ? rows->Open() : 0;
    const QList<TReportColumn> columns = rows ? rows->Columns() : QList<TReportColumn>();
    const double cell = columns.isEmpty() ? width : width / columns.size();
    const auto captions = [&] {
        for (int c = 0; c < columns.size(); ++c)
            page.items << Text(kMargin + c * cell, y, cell - 0.03, ColumnCaption(columns[c]), kFontSize - 1, true);
        y += line;
        page.items << Line(kMargin, y - line * 0.15, width);
    };
    captions();
    for (int r = 0; r < count; ++r) {
        // The break happens when the next row would cross the bottom margin. captions captures
        // page and y by reference, so after the reset it draws the column heads on the fresh page
        // at the top margin.
        if (y + line > page.Height() - kMargin) {
            pages << page;
            page = TStreamPage();
            page.orientation = TOrientation::Landscape;
            y = kMargin;
            captions();
        }
        const QVariantList values = rows->Row(r);
        for (int c = 0; c < columns.size(); ++c)
            page.items << Text(kMargin + c * cell, y, cell - 0.03, DataValueText(values.value(c), columns[c].type));
        y += line;
    }
    // The last page is appended unconditionally, so even a report with no rows yields one page.
    pages << page;
    return pages;
}

TCGTWorksheetPrint::TCGTWorksheetPrint()
{
    // The module's tree holds only what the worksheet reports read.
    SetDuloDataModuleBuild(true);
    data_ = std::make_unique<TPrintedFormsData>();
    InstallReportPreview();
}

TCGTWorksheetPrint::~TCGTWorksheetPrint() = default;

// Order matters: the collections are built from the fields first, then report file 0 is selected,
// then the document is built from both.
void TCGTWorksheetPrint::PreparePrintData()
{
    data_->BuildCGTData();
    data_->SelectReportFile(0);
    data_->BuildXMLDocument();
}

// OnPrint captures this, so this object must outlive the run. The output is forced to landscape
// before the handler lays out any page.
void TCGTWorksheetPrint::Execute(std::function<void()> handler)
{
    data_->OnPrint = [this, handler] {
        if (TReportOutput *output = data_->ReportOutput())
            output->orientation = TOrientation::Landscape;
        if (handler)
            handler();
    };
    data_->Execute();
}

void TCGTWorksheetPrint::RunReport(const QString &report)
{
    TReportOutput *output = data_->ReportOutput();
    if (!output)
        return;
    // A layout in the project takes precedence. Otherwise each plain page is added to the same
    // output in order.
    if (data_->Project().HasReport(report)) {
        output->RunReport(report);
        return;
    }
    for (const TStreamPage &page : PlainCGTReport(*data_, report))
        output->AddPage(page);
}

}  // namespace dulo::cgt
