#pragma once
// Routines of the report layer that the print handlers call.
#include <QString>

namespace dulo {

class TReportProject;

// Frames every data text of the named report of the project (once) before
// printing; see FrameReportDataTexts.
void BoxReportDataTexts(TReportProject *project, const QString &name);

}  // namespace dulo
