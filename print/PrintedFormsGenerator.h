#pragma once
// The drawn sections of the printed return, "Worksheets" and
// "AdditionalInformationSchedules": tables of grid rows (or worksheets)
// listed in the built-in configuration PRINTEDFORMSCONFIG, placed as texts,
// lines and boxes on the pages of the report of the section's name.
#include "report/base/ReportProject.h"
#include "store/ScreenConfig.h"

#include <QDomElement>

#include <memory>
#include <optional>
#include <stdexcept>

namespace dulo {

class EPrintedFormsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The configuration, parsed once and read again after OverrideXMLResource
// replaces it.
std::shared_ptr<const TDuloXMLResource> LoadPrintedFormsConfig();

class TPrintedFormsGenerator {
public:
    // The margins of the project's device (TReportProject::deviceMargins).
    TPrintedFormsGenerator() = default;
    // The margins of the given device.
    explicit TPrintedFormsGenerator(TDeviceMargins device) : device_(device) {}

    // Rebuilds the report "Worksheets" (worksheets true) or
    // "AdditionalInformationSchedules"; true when at least one item had data
    // and was drawn. Throws EPrintedFormsError when the report is missing or
    // an item's numbers are not whole numbers.
    bool GenerateSection(TReportProject *project, bool worksheets);

private:
    void NewPage();
    void PageHeader();
    void PageFooter();
    void ItemHeading(const QDomElement &item);
    void ItemRows(const QDomElement &item);
    void ItemTotals(const QDomElement &item);
    void FreeText(TReportComponent *section, const QDomElement &text, double &cursor);
    QString ColumnTotal(const QDomElement &column) const;
    QStringList ColumnCells(int id) const;
    QList<double> ColumnWidths(const QDomElement &item) const;
    TReportComponent *AddText(TReportComponent *parent, double left, double top, double width, const QString &text,
                              double size = 8, bool bold = false, TJustify justify = TJustify::Left);

    std::optional<TDeviceMargins> device_;
    TTextWidth measure_;
    QList<double> widths_;   // the item's columns, in order
    TReportProject *project_ = nullptr;
    TReport *report_ = nullptr;
    TReportComponent *page_ = nullptr;
    QString sectionName_;
    double bottomMargin_ = 0, leftMargin_ = 0, rightMargin_ = 0, topMargin_ = 0;
    double printableWidth_ = 0, printableHeight_ = 0;
    double pageCursor_ = 0;
    double totalsTop_ = 0;
    double headingCursor_ = 0, headingX_ = 0;
    double rowY_ = 0, rowX_ = 0;
    double totalsCursor_ = 0, totalsX_ = 0;
    double tallestHeading_ = 0;
    double totalHeight_ = 0;
    bool worksheetMode_ = false;
    int source_ = 0;
    int cellsARow_ = 1;
};

}  // namespace dulo
