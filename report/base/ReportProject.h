#pragma once
// The report layer's model: a project is a set of named reports; a report
// is a list of pages; a page holds sections, texts, data texts, rectangles
// and horizontal lines. Every position and size is in inches from the top
// left corner of the enclosing component. Running a report lays its pages
// out into a page stream that the renderers (report) draw.
#include "report/base/ReportData.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace dulo {

enum class TComponentKind { Page, Section, Text, DataText, Rectangle, HLine };
enum class TJustify { Left, Center, Right };
enum class TLineStyle { Solid, Dash, Dot, Clear };
enum class TFillStyle { Solid, Clear };
enum class TOrientation { Portrait, Landscape };

// Colours as 0xRRGGBB.
constexpr unsigned kBlack = 0x000000;
constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kGrey = 0x808080;

// A4 in inches.
constexpr double kA4Width = 8.2677;
constexpr double kA4Height = 11.6929;

// The height of one line of text of a font size (points), in inches.
double TextLineHeight(double fontSize);

// The unprintable edges of the output device, in inches (none for a file).
struct TDeviceMargins {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The width in inches a text takes drawn at `fontSize` points.
using TTextWidth = std::function<double(const QString &text, double fontSize, bool bold)>;

struct TReportLayout;

class TReportComponent {
public:
    TReportComponent(TComponentKind kind, TReportComponent *parent) : kind_(kind), parent_(parent) {}
    TReportComponent(const TReportComponent &) = delete;
    TReportComponent &operator=(const TReportComponent &) = delete;

    TComponentKind Kind() const { return kind_; }
    TReportComponent *Parent() const { return parent_; }

    // A new child, owned by this component, drawn after the earlier ones.
    TReportComponent *Add(TComponentKind kind);
    // Frees a child (and its children).
    void Remove(TReportComponent *child);
    void Clear() { children_.clear(); }
    int ChildCount() const { return int(children_.size()); }
    TReportComponent *Child(int index) const { return children_[size_t(index)].get(); }

    // Texts are one line high; the others as set.
    double Bottom() const { return top + Height(); }
    double Height() const;
    double Right() const { return left + width; }

    QString name;
    double left = 0;
    double top = 0;
    double width = 1;
    double height = 0;

    // Texts and data texts.
    QString text;
    TJustify justify = TJustify::Left;
    bool truncate = false;
    double fontSize = 8;
    unsigned colour = kBlack;
    bool bold = false;
    // Data texts: the connection and the column path they show.
    QString connection;
    QString path;

    // Rectangles and lines.
    unsigned borderColour = kBlack;
    double borderWidth = 1;   // pixels
    TLineStyle lineStyle = TLineStyle::Solid;
    unsigned fillColour = kWhite;
    TFillStyle fillStyle = TFillStyle::Clear;

    // Pages.
    TOrientation orientation = TOrientation::Portrait;
    double pageWidth = kA4Width;
    double pageHeight = kA4Height;
    bool wasteFit = false;
    TReportComponent *gotoPage = nullptr;

private:
    TComponentKind kind_;
    TReportComponent *parent_;
    std::vector<std::unique_ptr<TReportComponent>> children_;
};

class TReport {
public:
    explicit TReport(const QString &name) : name_(name) {}
    QString Name() const { return name_; }
    // A new page at the end; the engine names it "Page" with a number.
    TReportComponent *AddPage(TOrientation orientation = TOrientation::Portrait);
    int PageCount() const { return int(pages_.size()); }
    TReportComponent *Page(int index) const { return pages_[size_t(index)].get(); }
    // The first component: the first page, or null.
    TReportComponent *FirstComponent() const { return pages_.empty() ? nullptr : pages_.front().get(); }
    // Frees every page but the first.
    void DropExtraPages();

    // Reports read from a layout file: the layout flowed onto pages on each
    // run (none for an empty layout, whose first page is filled in code),
    // and the file.
    std::shared_ptr<const TReportLayout> layout;
    QString file;

private:
    QString name_;
    std::vector<std::unique_ptr<TReportComponent>> pages_;
};

// One drawn item of a page of the stream, placed in inches on the page.
struct TDrawItem {
    enum Kind { Text, Rectangle, Line } kind = Text;
    double x = 0, y = 0, w = 0, h = 0;
    QString text;
    TJustify justify = TJustify::Left;
    bool truncate = false;
    double fontSize = 8;
    unsigned colour = kBlack;
    bool bold = false;
    unsigned borderColour = kBlack;
    double borderWidth = 1;
    TLineStyle lineStyle = TLineStyle::Solid;
    unsigned fillColour = kWhite;
    TFillStyle fillStyle = TFillStyle::Clear;
};

struct TStreamPage {
    TOrientation orientation = TOrientation::Portrait;
    QList<TDrawItem> items;
    double Width() const { return orientation == TOrientation::Portrait ? kA4Width : kA4Height; }
    double Height() const { return orientation == TOrientation::Portrait ? kA4Height : kA4Width; }
};

// The finished output of a report run, the same for every renderer.
using TPageStream = QList<TStreamPage>;

class TReportProject;

// The output object of a report system run: the caller's print handler
// sets the orientation, starts new pages and runs reports into it.
class TReportOutput {
public:
    explicit TReportOutput(TReportProject &project) : project_(project) {}
    TOrientation orientation = TOrientation::Portrait;
    // The next report starts on a new page.
    void NewPage();
    // Selects the report and lays it out; false when the project has none
    // of that name.
    bool RunReport(const QString &name);
    // Lays out the project's selected report.
    void ExecuteSelected();
    // The pages so far (a trailing empty page dropped).
    TPageStream Pages() const;
    // Puts plain pages laid out elsewhere into the stream.
    void AddPage(const TStreamPage &page);

private:
    TStreamPage &Current();
    TReportProject &project_;
    void ReportProgress();
    TPageStream pages_;
    bool fresh_ = true;   // the next report begins a page
    qsizetype reported_ = 0;
};

class TReportProject {
public:
    TReportProject() = default;
    TReportProject(const TReportProject &) = delete;
    TReportProject &operator=(const TReportProject &) = delete;

    // The file the project's reports are read from (see
    // ProjectLayoutFiles); reports may be added in code as well.
    QString projectFile;
    // Reads the reports of projectFile unless they are read already; a
    // report read replaces one of its name. A layout that does not read is
    // left out and its error kept. False when any was left out.
    bool Open();
    const QStringList &LoadErrors() const { return loadErrors_; }

    // The unprintable edges of the device the pages are made for; layouts
    // and drawn pages keep at least these margins.
    TDeviceMargins deviceMargins;
    // The width in inches a text takes in the font the pages print in, at
    // `fontSize` points (the renderers' measure, set by the user interface);
    // pages sized in code measure their texts with it.
    TTextWidth textWidth;

    TReport *AddReport(const QString &name);
    // Found without regard to case; null when none.
    TReport *FindReport(const QString &name) const;
    bool HasReport(const QString &name) const { return FindReport(name) != nullptr; }
    // Makes the named report the active one; false (and no active report)
    // when the project has none of that name.
    bool SelectReport(const QString &name);
    QString SelectedReport() const { return selected_; }
    TReport *ActiveReport() const { return FindReport(selected_); }

    // Frames the named report's data texts (see BoxReportDataTexts) and
    // notes that it was asked for.
    void BoxDataTexts(const QString &name);
    bool DataTextsBoxed(const QString &name) const { return boxed_.contains(name.toLower()); }

    // Told "Generating page %p" as a run starts each page.
    std::function<void(const QString &status)> onStatus;

    // Finds the data connections data texts are bound to, by name.
    std::function<TReportDataConnection *(const QString &name)> connections;
    // Lays one report out into the page stream.
    void LayOut(const TReport &report, TReportOutput &output, TPageStream &pages, bool &fresh) const;

private:
    std::vector<std::unique_ptr<TReport>> reports_;
    QString selected_;
    QSet<QString> boxed_;
    QString openedFile_;
    QStringList loadErrors_;
};

// Frames every data text of every page of the named report once: a
// rectangle with the text's bounds; a left-justified text then moves right
// by 0.03 and narrows by 0.03, a right-justified one narrows by 0.03, and
// both get "prefix" in front of their names, which keeps a second call from
// framing them again. Every text is cut at its bounds.
void FrameReportDataTexts(TReportProject &project, const QString &name);
// The same for the data texts of one page (and its sections).
void FrameDataTexts(TReportComponent &page);

// The text a data text shows for a value of a column type.
QString DataValueText(const QVariant &value, TReportDataType type);

}  // namespace dulo
