/*
 * Implements the report model and its runs. Components own their children and reports own their
 * pages. The project reads reports from layout files and keeps them by name. LayOut flows a
 * report's layout onto new pages, or uses the report's stored pages, then flattens each page's
 * component tree into draw items with positions on the page. TReportOutput gathers those pages
 * across reports, and its fresh_ flag decides whether the next report reuses the current page or
 * starts a new one.
 */
#include "report/base/ReportProject.h"

#include "report/base/ReportLayout.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace dulo {

double TextLineHeight(double fontSize) { return fontSize * 1.15 / 72.0; }

TReportComponent *TReportComponent::Add(TComponentKind kind)
{
    // Each child lives on the heap behind a unique_ptr, so the returned pointer stays valid when
    // the vector grows.
    children_.push_back(std::make_unique<TReportComponent>(kind, this));
    return children_.back().get();
}

void TReportComponent::Remove(TReportComponent *child)
{
    // Removes by identity; a pointer that is not a child leaves the list unchanged, and a removed
    // child's whole subtree is freed with it.
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [child](const std::unique_ptr<TReportComponent> &c) { return c.get() == child; }),
                    children_.end());
}

double TReportComponent::Height() const
{
    switch (kind_) {
    case TComponentKind::Text:
    case TComponentKind::DataText:
        // A text with no height set is one line at its font size.
        return height > 0 ? height : TextLineHeight(fontSize);
    case TComponentKind::HLine:
        return 0;
    case TComponentKind::Page:
        return pageHeight;
    default:
        return height;
    }
}

TReportComponent *TReport::AddPage(TOrientation orientation)
{
    pages_.push_back(std::make_unique<TReportComponent>(TComponentKind::Page, nullptr));
    TReportComponent *page = pages_.back().get();
    // The number is taken after the push, so the first page is "Page1".
    page->name = QStringLiteral("Page%1").arg(pages_.size());
    page->orientation = orientation;
    // A landscape page swaps the A4 sizes, so pageWidth and pageHeight describe the turned sheet.
    if (orientation == TOrientation::Landscape)
        std::swap(page->pageWidth, page->pageHeight);
    return page;
}

void TReport::DropExtraPages()
{
    if (pages_.size() > 1)
        pages_.resize(1);
    if (!pages_.empty())
        pages_.front()->gotoPage = nullptr;
}

TReport *TReportProject::AddReport(const QString &name)
{
    // Names match without regard to case, so adding "salary" when "Salary" exists returns the
    // existing report.
    if (TReport *old = FindReport(name))
        return old;
    reports_.push_back(std::make_unique<TReport>(name));
    return reports_.back().get();
}

TReport *TReportProject::FindReport(const QString &name) const
{
    for (const auto &report : reports_)
        if (report->Name().compare(name, Qt::CaseInsensitive) == 0)
            return report.get();
    return nullptr;
}

bool TReportProject::SelectReport(const QString &name)
{
    // The name is kept even when no report matches, so ActiveReport finds a report of that name
    // added later.
    selected_ = name;
    return HasReport(name);
}

void TReportProject::BoxDataTexts(const QString &name)
{
    // Stored lower-cased so DataTextsBoxed matches in any case; the stored pages are framed now,
    // while LayOut frames freshly flowed pages on each run.
    boxed_.insert(name.toLower());
    FrameReportDataTexts(*this, name);
}

QString DataValueText(const QVariant &value, TReportDataType type)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (type) {
    case TReportDataType::dtBoolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TReportDataType::dtBCD:
        // Fifteen significant digits, with no trailing zeros.
        return QString::number(value.toDouble(), 'g', 15);
    case TReportDataType::dtDateTime:
        // The value counts days from 30/12/1899 and its fraction is dropped: 45000.7 counts 45000
        // days.
        return QDate(1899, 12, 30).addDays(qint64(std::floor(value.toDouble()))).toString(QStringLiteral("dd/MM/yyyy"));
    default:
        return value.toString();
    }
}

namespace {

struct TBoundValue {
    bool found = false;
    QString text;
};

TBoundValue BoundText(const TReportProject &project, const TReportComponent &c)
{
    // A data text of a layout holds its value already.
    if (c.connection.isEmpty())
        return {true, c.text};
    if (!project.connections)
        return {};
    TReportDataConnection *connection = project.connections(c.connection);
    // An Open result below 1 counts as no data, and the value is read from the first row only.
    if (!connection || connection->Open() < 1)
        return {};
    const QList<TReportColumn> columns = connection->Columns();
    const int column = FindColumnByPath(columns, c.path);
    if (column < 0)
        return {};
    return {true, DataValueText(connection->Row(0).value(column), columns[column].type)};
}

void Flatten(const TReportProject &project, const TReportComponent &parent, double x0, double y0,
             QList<TDrawItem> &items)
{
    // Positions add up down the tree: a text at left 0.5 inside a section at left 1 is drawn at x
    // 1.5.
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const TReportComponent &c = *parent.Child(i);
        TDrawItem item;
        item.x = x0 + c.left;
        item.y = y0 + c.top;
        item.w = c.width;
        item.h = c.Height();
        switch (c.Kind()) {
        case TComponentKind::Section:
            // A section emits no item of its own; its children are flattened with its offset.
            Flatten(project, c, item.x, item.y, items);
            continue;
        case TComponentKind::Page:
            continue;
        case TComponentKind::Text:
        case TComponentKind::DataText:
            item.kind = TDrawItem::Text;
            // A data text whose binding cannot be resolved draws an empty text.
            item.text = c.Kind() == TComponentKind::Text ? c.text : BoundText(project, c).text;
            item.justify = c.justify;
            item.truncate = c.truncate;
            item.fontSize = c.fontSize;
            item.colour = c.colour;
            item.bold = c.bold;
            break;
        case TComponentKind::Rectangle:
            item.kind = TDrawItem::Rectangle;
            item.borderColour = c.borderColour;
            item.borderWidth = c.borderWidth;
            item.lineStyle = c.lineStyle;
            item.fillColour = c.fillColour;
            item.fillStyle = c.fillStyle;
            break;
        case TComponentKind::HLine:
            item.kind = TDrawItem::Line;
            item.h = 0;
            item.borderColour = c.borderColour;
            item.borderWidth = c.borderWidth;
            item.lineStyle = c.lineStyle;
            break;
        }
        items << item;
    }
}

}  // namespace

bool TReportProject::Open()
{
    // Reading is cached by file name, so a repeat call returns the earlier result without reading
    // again.
    if (openedFile_ == projectFile)
        return loadErrors_.isEmpty();
    // The reports of the file read before go.
    std::erase_if(reports_, [](const std::unique_ptr<TReport> &r) { return !r->file.isEmpty(); });
    openedFile_ = projectFile;
    loadErrors_.clear();
    for (const QString &file : ProjectLayoutFiles(projectFile)) {
        try {
            auto layout = std::make_shared<TReportLayout>(ReadReportLayout(file));
            // A file's report replaces any report of that name, one added in code included, and
            // AddReport then makes a fresh one.
            std::erase_if(reports_, [&](const std::unique_ptr<TReport> &r) {
                return r->Name().compare(layout->name, Qt::CaseInsensitive) == 0;
            });
            TReport *report = AddReport(layout->name);
            report->file = file;
            // Each read report gets one page; the layout is kept only when it has elements, so an
            // empty layout leaves that page to be filled in code.
            report->AddPage(layout->orientation);
            if (!layout->body.isEmpty() || !layout->header.isEmpty() || !layout->footer.isEmpty())
                report->layout = std::move(layout);
        } catch (const ELayoutError &e) {
            // A failing file is left out and reading goes on with the rest.
            loadErrors_ << QString::fromStdString(e.what());
        }
    }
    return loadErrors_.isEmpty();
}

void TReportProject::LayOut(const TReport &report, TReportOutput &output, TPageStream &pages, bool &fresh) const
{
    std::vector<std::unique_ptr<TReportComponent>> flowed;
    if (report.layout) {
        flowed = ExpandReportLayout(*report.layout, connections, deviceMargins);
        // The flowed pages are new on every run, so boxing is applied again each time.
        if (DataTextsBoxed(report.Name()))
            for (auto &page : flowed)
                FrameDataTexts(*page);
    }
    const int count = report.layout ? int(flowed.size()) : report.PageCount();
    for (int i = 0; i < count; ++i) {
        const TReportComponent &page = report.layout ? *flowed[size_t(i)] : *report.Page(i);
        // The first page of a report reuses an existing fresh page; every later page starts a new
        // stream page, because fresh is false after the first.
        if (!fresh || pages.isEmpty()) {
            TStreamPage next;
            next.orientation = output.orientation;
            pages << next;
        }
        fresh = false;
        // A landscape page keeps landscape; any other page takes the output's orientation.
        pages.last().orientation = page.orientation == TOrientation::Landscape ? TOrientation::Landscape
                                                                                : output.orientation;
        Flatten(*this, page, 0, 0, pages.last().items);
    }
}

void TReportOutput::ReportProgress()
{
    // Each page is reported once; reported_ advances even when onStatus is not set.
    for (; reported_ < pages_.size(); ++reported_)
        if (project_.onStatus)
            project_.onStatus(QStringLiteral("Generating page %1").arg(reported_ + 1));
}

void TReportOutput::NewPage()
{
    // Repeated calls do not stack empty pages: a new page is added only when the last one is in
    // use or none exists.
    if (!fresh_ || pages_.isEmpty()) {
        TStreamPage next;
        next.orientation = orientation;
        pages_ << next;
    }
    fresh_ = true;
}

bool TReportOutput::RunReport(const QString &name)
{
    if (!project_.SelectReport(name))
        return false;
    ExecuteSelected();
    return true;
}

void TReportOutput::ExecuteSelected()
{
    if (const TReport *report = project_.ActiveReport())
        project_.LayOut(*report, *this, pages_, fresh_);
    ReportProgress();
}

void TReportOutput::AddPage(const TStreamPage &page)
{
    // A page added just after NewPage replaces the empty fresh page rather than following it.
    if (fresh_ && !pages_.isEmpty() && pages_.last().items.isEmpty())
        pages_.last() = page;
    else
        pages_ << page;
    fresh_ = false;
    ReportProgress();
}

TPageStream TReportOutput::Pages() const
{
    TPageStream pages = pages_;
    // Works on a copy, so the stored empty page stays for the next report.
    while (!pages.isEmpty() && pages.last().items.isEmpty())
        pages.removeLast();
    return pages;
}

void FrameDataTexts(TReportComponent &page)
{
    const QString prefix = QStringLiteral("prefix");
    std::function<void(TReportComponent &)> walk = [&](TReportComponent &parent) {
        // The count is taken before the loop because the frames are appended to this same parent.
        const int count = parent.ChildCount();   // frames added below are not walked
        for (int i = 0; i < count; ++i) {
            TReportComponent &c = *parent.Child(i);
            if (c.Kind() == TComponentKind::Section) {
                walk(c);
                continue;
            }
            if (c.Kind() == TComponentKind::Text)
                c.truncate = true;
            // The "prefix" name marks a text already framed, so it is skipped on a later call.
            if (c.Kind() != TComponentKind::DataText || c.name.startsWith(prefix))
                continue;
            c.truncate = true;
            TReportComponent *frame = parent.Add(TComponentKind::Rectangle);
            frame->left = c.left;
            frame->top = c.top;
            frame->width = c.width;
            // The frame takes the text's height before the inset, so it keeps the text's original
            // bounds.
            frame->height = c.Height();
            frame->fillStyle = TFillStyle::Clear;
            frame->borderWidth = 1;
            frame->lineStyle = TLineStyle::Solid;
            if (c.justify == TJustify::Left) {
                c.name = prefix + c.name;
                c.left += 0.03;
                c.width -= 0.03;
            } else if (c.justify == TJustify::Right) {
                c.name = prefix + c.name;
                c.width -= 0.03;
            }
        }
    };
    walk(page);
}

void FrameReportDataTexts(TReportProject &project, const QString &name)
{
    // Selecting changes the project's active report as a side effect.
    project.SelectReport(name);
    TReport *report = project.ActiveReport();
    if (!report)
        return;
    for (int p = 0; p < report->PageCount(); ++p)
        FrameDataTexts(*report->Page(p));
}

}  // namespace dulo
