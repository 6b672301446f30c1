#pragma once
// The report data module of a capital gains worksheet screen: made at the
// screen's first print and kept until the screen goes. Each print rebuilds
// the capital gains collections and their document from the fields as they
// stand and runs one of the three worksheet reports, landscape, to the
// preview. A report the project has no layout for is laid out plainly here:
// a heading with the taxpayer, the asset and its dates and amounts, then
// one line a row.
#include "report/base/ReportProject.h"

#include <QString>

#include <functional>
#include <memory>

namespace dulo {
class TPrintedFormsData;
}

namespace dulo::cgt {

class TCGTWorksheetPrint {
public:
    TCGTWorksheetPrint();
    ~TCGTWorksheetPrint();
    TCGTWorksheetPrint(const TCGTWorksheetPrint &) = delete;
    TCGTWorksheetPrint &operator=(const TCGTWorksheetPrint &) = delete;

    // Readies the data module for one report: the collections from the
    // fields, the report file, the document.
    void PreparePrintData();
    // Runs the report system with `handler` as its print event, landscape.
    void Execute(std::function<void()> handler);
    // The print event's work: the named report of the project, or the
    // plain layout of it when the project has none.
    void RunReport(const QString &report);

    TPrintedFormsData &Data() { return *data_; }

private:
    std::unique_ptr<TPrintedFormsData> data_;
};

// The plain layout of a capital gains report from the data module's
// connections (one landscape page, more when the rows need them).
TPageStream PlainCGTReport(TPrintedFormsData &data, const QString &report);

}  // namespace dulo::cgt
