#pragma once
// Report data filled to the widest values: every connection of the printed
// forms data module with the columns the fixture returns' documents give
// it, two rows (one for a collection's own fields), each value the widest
// its column can hold: a lodged field's greatest length from the
// field-to-tag table, a text the layouts print as an amount as wide as the
// common lodged amount, else the longest value the fixtures give.
#include "report/base/ReportData.h"

#include <QString>

#include <map>
#include <memory>

namespace dulo::test {

// Keyed by the connection's name in lower case.
std::map<QString, std::unique_ptr<TReportDataConnection>> WidestConnections();

}  // namespace dulo::test
