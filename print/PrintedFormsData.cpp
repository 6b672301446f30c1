#include "print/PrintedFormsData.h"

#include "store/DuloFields.h"

#include <QStringList>

namespace dulo {

namespace {

TReportPreviewer &Previewer()
{
    static TReportPreviewer previewer;
    return previewer;
}

QString Joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    return kept.join(QLatin1Char(' '));
}

QList<TReportPage> NonLodgmentAdvice(const TPrintedFormsData &d, bool framed)
{
    auto t = [&d](int field) { return d.ReturnText(field); };
    TReportPage page;
    page.title = QStringLiteral("Non-lodgment advice 2008");
    QString future;
    if (!t(30).isEmpty())
        future = QStringLiteral("Yes");
    else if (!t(32).isEmpty())
        future = QStringLiteral("No");
    page.texts = {
        {QStringLiteral("Tax file number"), t(1)},
        {QStringLiteral("Name"), Joined({t(6), t(8), t(7)})},
        {QStringLiteral("Date of birth"), t(27)},
        {QStringLiteral("Postal address"), Joined({t(11), t(12)})},
        {QString(), Joined({t(13), t(14), t(15)})},
        {QString(), t(16)},
        {QStringLiteral("Will you need to lodge a tax return in the future?"), future},
        {QStringLiteral("Reasons"), t(702)},
        {QString(), t(703)},
        {QString(), t(704)},
        {QStringLiteral("Signature"), QString()},
        {QStringLiteral("Date"), QString()},
    };
    for (TReportText &text : page.texts)
        text.framed = framed;
    return {page};
}

}  // namespace

bool TReportProject::HasReport(const QString &name) const { return name == QLatin1String("NonLodgment"); }

QList<TReportPage> TReportProject::ExecuteReport() const
{
    if (selected_ == QLatin1String("NonLodgment"))
        return NonLodgmentAdvice(data_, DataTextsBoxed(selected_));
    return {};
}

TPrintedFormsData::TPrintedFormsData() : project_(*this) {}

void TPrintedFormsData::BuildReturnData()
{
    returnData_.clear();
    for (int n = 1; n <= kFieldCount; ++n) {
        const QString text = GetFieldText(n);
        if (!text.isEmpty() && GetFieldType(n) != dtList && GetFieldType(n) != dtWorksheet)
            returnData_.insert(n, text);
    }
}

void TPrintedFormsData::SelectReportFile(int index)
{
    reportFile_ = index == 0 ? QStringLiteral("PrintScreen.rav") : QString();
}

void TPrintedFormsData::BuildXMLDocument()
{
    xml_ = QDomDocument();
    QDomElement root = xml_.createElement(QStringLiteral("Return"));
    xml_.appendChild(root);
    for (auto it = returnData_.cbegin(); it != returnData_.cend(); ++it) {
        QDomElement field = xml_.createElement(QStringLiteral("Field"));
        field.setAttribute(QStringLiteral("id"), it.key());
        field.appendChild(xml_.createTextNode(it.value()));
        root.appendChild(field);
    }
}

void TPrintedFormsData::Execute()
{
    output_.clear();
    if (OnPrint)
        OnPrint();
    if (Previewer() && !output_.isEmpty())
        Previewer()(output_);
}

void TPrintedFormsData::RunSelectedReport() { output_ += project_.ExecuteReport(); }

TReportPreviewer SetReportPreviewer(TReportPreviewer previewer)
{
    TReportPreviewer old = std::move(Previewer());
    Previewer() = std::move(previewer);
    return old;
}

bool ReportPreviewerInstalled() { return bool(Previewer()); }

}  // namespace dulo
