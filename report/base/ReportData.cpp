/*
 * Matches columns named "_tag_path" by their text after the second underscore, exactly and
 * case-sensitively: "_Rent_Gross" matches path "Gross"; the first match wins.
 */
#include "report/base/ReportData.h"

namespace dulo {

int FindColumnByPath(const QList<TReportColumn> &columns, const QString &path)
{
    // "_" + tag + "_" + path, the tag holding no "_".
    for (int i = 0; i < columns.size(); ++i) {
        const QString &name = columns[i].name;
        if (!name.startsWith(QLatin1Char('_')))
            continue;
        const qsizetype second = name.indexOf(QLatin1Char('_'), 1);
        if (second >= 0 && QStringView(name).mid(second + 1) == path)
            return i;
    }
    return -1;
}

}  // namespace dulo
