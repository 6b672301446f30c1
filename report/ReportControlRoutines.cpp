/*
 * Has a non-null project box the named report's data texts.
 */
#include "report/ReportControlRoutines.h"

#include "report/base/ReportProject.h"

namespace dulo {

void BoxReportDataTexts(TReportProject *project, const QString &name)
{
    if (project)
        project->BoxDataTexts(name);
}

}  // namespace dulo
