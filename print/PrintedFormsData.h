#pragma once
// The printed-forms data module: every printed or previewed report gets its
// data through it. It owns a return object tree, fills it from the numbered
// fields (or only the capital gains collections, or the downloaded pre-fill
// sections), writes it as the document of the XML writer's shape (held as
// plain values; its XML form only when asked for) and serves that document
// to the report layer through one named data connection per section or
// collection of the tree. Running the report system raises the caller's
// print event with an output object and hands the pages made to the preview.
#include "report/base/ReportProject.h"
#include "store/tree/DuloData.h"

#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace dulo {

// A page laid out without a report: a title, then captioned texts (the
// pages of downloaded data that have no report layout yet).
struct TReportText {
    QString label;
    QString value;
    bool framed = false;
};

struct TReportPage {
    QString title;
    QList<TReportText> texts;
};

// The names of the module's data connections, in order: one per section or
// collection of the return object, a collection's name bare and with
// "Collection" appended.
const QStringList &PrintedFormsConnectionNames();

// A connection of that name over a document of the return object (kept by
// reference): the element of that name under "TDuloData"; a "Collection"
// suffix reads a collection's own fields, without it one row a record.
std::unique_ptr<TReportDataConnection> NewDocumentConnection(const QString &name, const QDomDocument &doc);

class TReturnDocument;

class TPrintedFormsData {
public:
    TPrintedFormsData();
    ~TPrintedFormsData();
    TPrintedFormsData(const TPrintedFormsData &) = delete;
    TPrintedFormsData &operator=(const TPrintedFormsData &) = delete;

    // Every section of the return object rebuilt from the numbered fields.
    void BuildReturnData();
    // Only the capital gains collections.
    void BuildCGTData();
    // The named downloaded pre-fill sections, then the personal details and
    // general taxpayer information again.
    void BuildPrefillData(const QStringList &sectionClasses);
    // Kind 0: the program folder's "PrintScreen.rav"; 1:
    // "PrintScreen_InformationOnly.rav"; any other kind changes nothing.
    // The project reads the file's report layouts (ProjectLayoutFiles).
    void SelectReportFile(int kind);
    // Throws, naming them, when layouts of the chosen file did not read: a
    // print run would leave their pages out unseen.
    void RequireLayouts() const;
    // The chosen file's name; the project holds its full path.
    QString ReportFile() const;
    // Writes the return object as the document the connections read.
    void BuildXMLDocument();
    // That document as XML (made when first asked for after each build; the
    // connections do not need it).
    const QDomDocument &XMLDocument() const;
    TDuloData &ReturnObject() { return *root_; }
    TReportProject &Project() { return project_; }

    // The display text of a numbered field as the last BuildReturnData saw it.
    QString ReturnText(int field) const { return returnData_.value(field); }

    // The data connection of that name (null when the module has none).
    TReportDataConnection *Connection(const QString &name) const;

    // The report system's print event: the caller selects and runs its
    // reports into Output() there.
    std::function<void()> OnPrint;
    // Runs the report system: raises the print event and hands the pages
    // made to the preview.
    void Execute();
    // The output object of the run in progress (null outside a run).
    TReportOutput *ReportOutput() { return output_.get(); }
    // Lays out the project's selected report into the run's output.
    void RunSelectedReport();
    // Plain pages of the run (reports without a layout).
    const QList<TReportPage> &Output() const { return plain_; }
    // The page stream of the last run.
    const TPageStream &Pages() const { return pages_; }

private:
    std::unique_ptr<TDuloData> root_;
    QMap<int, QString> returnData_;
    std::unique_ptr<TReturnDocument> doc_;
    mutable QDomDocument xml_;
    mutable bool xmlBuilt_ = false;
    TReportProject project_;
    std::vector<std::unique_ptr<TReportDataConnection>> connections_;
    QHash<QString, TReportDataConnection *> byName_;   // by case-folded name
    std::unique_ptr<TReportOutput> output_;
    QList<TReportPage> plain_;
    TPageStream pages_;
};

// The preview of a report run. The user interface installs it; without one
// nothing is shown. Plain pages go to the first, the page stream to the
// second.
using TReportPreviewer = std::function<void(const QList<TReportPage> &pages)>;
TReportPreviewer SetReportPreviewer(TReportPreviewer previewer);
bool ReportPreviewerInstalled();
using TPageStreamPreviewer = std::function<void(const TPageStream &pages)>;
TPageStreamPreviewer SetPageStreamPreviewer(TPageStreamPreviewer previewer);

// The status of a report run ("Generating page %p"; empty when the run
// ends). The user interface installs a status window.
using TReportStatusHook = std::function<void(const QString &status)>;
TReportStatusHook SetReportStatusHook(TReportStatusHook hook);

}  // namespace dulo
