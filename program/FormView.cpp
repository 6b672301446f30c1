#include "program/FormView.h"

#include "print/PrintedFormsData.h"
#include "report/PreviewScreen.h"
#include "report/ReportRender.h"

#include <QBuffer>
#include <QImage>

namespace dulo {

TPageStream FormViewPages()
{
    TPrintedFormsData data;
    data.BuildReturnData();
    data.SelectReportFile(0);
    data.BuildXMLDocument();
    TReportProject &project = data.Project();
    TPageStream pages;
    const char *reports[3] = {"TaxReturnPages", "SupplementPages", "Business"};
    for (int i = 0; i < 3; ++i) {
        const QString name = QLatin1String(reports[i]);
        TPageStream made;
        if (project.HasReport(name)) {
            project.BoxDataTexts(name);
            TReportOutput output(project);
            output.RunReport(name);
            made = output.Pages();
        }
        for (int p = 0; p < kFormViewPages[i]; ++p)
            pages << (p < made.size() ? made[p] : TStreamPage{});
    }
    return pages;
}

QList<QByteArray> RenderFormViewPictures()
{
    QList<QByteArray> pictures;
    for (const TStreamPage &page : FormViewPages()) {
        const QImage picture = RenderPictures({page}, TPreviewScreen::kPictureDpi).value(0);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG", 85);
        pictures << bytes;
    }
    return pictures;
}

}  // namespace dulo
