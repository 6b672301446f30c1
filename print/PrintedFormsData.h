#pragma once
// The printed-forms data module in its least form: the return's data taken
// from the numbered fields, the XML document the report data connections
// read, the report project with its reports, and the report system that
// raises its print event and hands the pages produced to the preview.
//
// Only the non-lodgment advice is laid out so far; the printed return
// replaces this with its full report layer.
#include <QDomDocument>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>

namespace dulo {

// One data text of a report: its caption and the value it shows.
struct TReportText {
    QString label;
    QString value;
    bool framed = false;
};

struct TReportPage {
    QString title;
    QList<TReportText> texts;
};

class TPrintedFormsData;

// The reports of the selected report file, by name.
class TReportProject {
public:
    explicit TReportProject(TPrintedFormsData &data) : data_(data) {}

    void SelectReport(const QString &name) { selected_ = name; }
    QString SelectedReport() const { return selected_; }
    bool HasReport(const QString &name) const;
    // Frames every data text of the report (once).
    void BoxDataTexts(const QString &name) { boxed_.insert(name); }
    bool DataTextsBoxed(const QString &name) const { return boxed_.contains(name); }
    // Lays out the selected report from the return data; empty pages for
    // an unknown report.
    QList<TReportPage> ExecuteReport() const;

private:
    TPrintedFormsData &data_;
    QString selected_;
    QSet<QString> boxed_;
};

class TPrintedFormsData {
public:
    TPrintedFormsData();

    // Fills the return data from every numbered field (display texts).
    void BuildReturnData();
    QString ReturnText(int field) const { return returnData_.value(field); }
    // 0 selects "PrintScreen.rav", the project holding the forms and advices.
    void SelectReportFile(int index);
    QString ReportFile() const { return reportFile_; }
    // Rebuilds the XML document from the return data.
    void BuildXMLDocument();
    const QDomDocument &XMLDocument() const { return xml_; }
    TReportProject &Project() { return project_; }

    // The report system's print event: the caller selects and runs its
    // reports there (RunSelectedReport).
    std::function<void()> OnPrint;
    // Runs the report system: raises the print event and hands the pages
    // produced to the preview, which prints on request.
    void Execute();
    void RunSelectedReport();
    const QList<TReportPage> &Output() const { return output_; }

private:
    QMap<int, QString> returnData_;
    QString reportFile_;
    QDomDocument xml_;
    TReportProject project_;
    QList<TReportPage> output_;
};

// The preview of a report run: previews the pages and prints them on
// request. The user interface installs it; without one nothing is shown.
using TReportPreviewer = std::function<void(const QList<TReportPage> &pages)>;
TReportPreviewer SetReportPreviewer(TReportPreviewer previewer);
bool ReportPreviewerInstalled();

}  // namespace dulo
