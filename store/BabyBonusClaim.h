#pragma once
// The baby bonus claim filled from the auto-completion record (field 1493):
// a list of text rows, row 1 the tax file number and rows 2 to 14 the
// child's and the spouse's details, the base year and its income and tax.
#include <QStringList>

namespace dulo {

// Writes the rows the record holds into the current-worksheet fields of the
// claim, each trimmed; rows 13 and 14 as numbers (0 when not a number). A
// record shorter than 15 rows fills only the rows it holds: the fields of
// the missing rows are left as they are.
void FillClaimFromAutoCompletion(const QStringList &record);

}  // namespace dulo
