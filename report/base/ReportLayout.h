#pragma once
// Report layouts: one XML file per report, read into a layout that a report
// run flows onto pages against the data connections.
//
//   <report name="Salary" orientation="portrait" margin="0.5">
//     <pageHeader> … </pageHeader>          drawn at the top of every page
//     <pageFooter> … </pageFooter>          drawn at the bottom of every page
//     <title text="Income" size="11"/>      grey band, white centred text
//     <item code="1" label="Salary or wages">
//       <field name="Gross" connection="Salary" path="Gross" letter="C"
//              format="dollars" x="6" width="1.2"/>
//       <field name="Tax" connection="Salary" path="Tax" label="Tax withheld"
//              format="cents" x="6" width="1.2"/>
//     </item>
//     <table connection="Salary">
//       <column path="PayerABN" heading="Payer's|ABN" width="1.2"/>
//       <column path="Gross" heading="Gross" format="dollars" total="sum"/>
//     </table>
//     <group connection="Rental"> … </group>  its titles, items, texts, lines
//                                 and page breaks once per row, the fields
//                                 of that connection reading that row
//     <text text="…"/> <line/> <rect height="0.5"/> <pageBreak/>
//     <text text="Columns: …" keepWithNext="true"/>   never alone at a page foot
//                                 (items too; kept with a table that has
//                                 no rows, it is not printed)
//     <omit connection="Salary" path="Internal" reason="not on the form"/>
//   </report>
//
// Everything is in inches; x and y count from the top left corner of the
// printable area (inside the margins, below the page header). Elements flow
// top to bottom unless given a y. An item's first line holds its code, its
// label and the fields without a label of their own; each labelled field
// adds a line. An item or a table row never splits across pages; a table's
// headings are repeated on every page it continues onto.
//
// Field and column formats: text; dollars (whole dollars, cents cut);
// cents (two decimals); whole (rounded to a whole number); date
// (dd/mm/yyyy); box (ticked for true or "-1"); yesno (a "Yes" and a "No"
// box, one of them ticked: for a boolean column, whose null ticks neither;
// a pair of "-1"/"0" columns is two box fields with the letters "Yes" and
// "No" on one line). A null value prints nothing; an amount whose field or
// column names a companion column (loss="NetRentLoss") prints that
// column's text after it ("L"). A column total is "sum" (the column's
// numbers added, anything else counting nothing) or the path of a field of
// the connection's "…Collection" connection holding the total (summed
// when that field is null). A text "{page}" prints the page number of the
// report. An unknown element or attribute, a missing required attribute or
// a number that does not read is an error naming the file and line.
#include "report/base/ReportProject.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace dulo {

class ELayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TLayoutKind { Title, Item, Field, Table, Column, Text, Line, Rect, PageBreak, Omit, Group };
enum class TValueFormat { Text, Dollars, Cents, Whole, Date, Box, YesNo };

struct TLayoutElement {
    TLayoutKind kind = TLayoutKind::Text;
    int line = 0;   // of the file, for messages
    QString name;
    QString text;   // titles and texts
    QString code, label, letter;
    QString loss;   // fields and columns: the companion column printed after the amount ("L")
    QString connection, path, reason;
    QString heading;   // columns: "|" breaks lines
    QString total;     // columns: "sum" or a total field's path
    TValueFormat format = TValueFormat::Text;
    std::optional<double> x, y;
    std::optional<double> width;
    double height = 0;   // rectangles
    double size = 8;     // points
    bool bold = false;
    bool keepWithNext = false;   // titles, texts and items: on the page of what follows
    std::optional<TJustify> justify;
    unsigned colour = kBlack;
    unsigned fill = kWhite;
    TFillStyle fillStyle = TFillStyle::Clear;
    TLineStyle lineStyle = TLineStyle::Solid;
    QList<TLayoutElement> children;   // an item's fields, a table's columns, a group's elements
};

struct TReportLayout {
    QString file;
    QString name;
    TOrientation orientation = TOrientation::Portrait;
    double leftMargin = 0.5, topMargin = 0.5, rightMargin = 0.5, bottomMargin = 0.5;
    QList<TLayoutElement> header, footer, body;

    double PageWidth() const { return orientation == TOrientation::Portrait ? kA4Width : kA4Height; }
    double PageHeight() const { return orientation == TOrientation::Portrait ? kA4Height : kA4Width; }
};

// Reads a layout from its XML text; `file` names it in error messages.
// Throws ELayoutError.
TReportLayout ParseReportLayout(const QByteArray &xml, const QString &file);
// Reads a layout file (a resource path too). Throws ELayoutError.
TReportLayout ReadReportLayout(const QString &fileName);

// The layout files of a project file: "<folder>/<base>.rav" is the folder
// "<folder>/<base>" when it exists, else the built-in ":/Layouts/<base>";
// every "*.xml" there, sorted by name.
QStringList ProjectLayoutFiles(const QString &projectFile);

// The geometry a run gives a layout: the margins (each at least the
// device's), the page header's and footer's heights, and the body between.
struct TLayoutGeometry {
    double pageWidth = kA4Width, pageHeight = kA4Height;
    double left = 0.5, top = 0.5, right = 0.5, bottom = 0.5;
    double headerHeight = 0, footerHeight = 0;
    double Width() const { return pageWidth - left - right; }
    double BodyTop() const { return top + headerHeight; }
    double BodyBottom() const { return pageHeight - bottom - footerHeight; }
};
TLayoutGeometry LayoutGeometry(const TReportLayout &layout, const TDeviceMargins &device);

// Flows the layout onto new pages (at least one) against the connections
// found through `connections`; boxed frames the data texts made.
std::vector<std::unique_ptr<TReportComponent>> ExpandReportLayout(
    const TReportLayout &layout, const std::function<TReportDataConnection *(const QString &)> &connections,
    const TDeviceMargins &device = {});

// The text of a value in a format; `type` is the column's type.
QString FormatLayoutValue(const QVariant &value, TReportDataType type, TValueFormat format);
// A value read as a number ("." whatever the locale); false when it is not.
bool LayoutNumber(const QVariant &value, long double &number);

// Checks that do not need data: margins at least 0.5 inch, fonts 7 to 16
// points, field names present and unique, nothing outside the printable
// area, no two data texts of one line overlapping, and no label or heading
// line plainly longer than its place (at least half an em a character).
// One message per fault, "file:line: …".
QStringList LintReportLayout(const TReportLayout &layout);

// Every connection and column path the layout binds, checked against
// `columnsOf` (the columns of a connection; nullopt when there is no such
// connection). One message per fault.
using TColumnLookup = std::function<std::optional<QList<TReportColumn>>(const QString &connection)>;
QStringList LintLayoutBindings(const TReportLayout &layout, const TColumnLookup &columnsOf);

// Every (connection, path) the layout shows (a column total read from the
// collection's field included) or omits.
QList<QPair<QString, QString>> LayoutBindings(const TReportLayout &layout, bool withOmitted = true);

}  // namespace dulo
