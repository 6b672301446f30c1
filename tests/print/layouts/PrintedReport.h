#pragma once

#include "report/base/ReportData.h"

#include <QString>

#include <functional>

namespace dulo::test {

// A report of the shipped print project run against `connections` (looked up
// by the name the layout binds), its data texts boxed as the print pages box
// them, drawn to a PDF and read back as text; `keepLayout` keeps each
// printed line's columns apart as on the page.
QString PrintedReportText(const QString &report,
                          const std::function<TReportDataConnection *(const QString &)> &connections,
                          bool keepLayout = true);

}  // namespace dulo::test
