#pragma once
// The lodgment text: the whole return as tagged lines, one value a line
// ("^" + three-letter tag + value), in the order of the field-to-tag table,
// between the return-form and income-year lines and the end line "^ZZZ".
// The lines go into list field 2348, from which the package is made.
#include "store/tree/ExpressTable.h"

#include <QStringList>

#include <vector>

namespace dulo {

// The entry point of the senders and the error lists: WriteOXRFile.
void CreateOXRFile();

// Writes the lodgment text of the return into list field 2348. Walking the
// worksheet blocks loads each worksheet into the current-worksheet fields,
// which keep the last one loaded. A missing table stores nothing.
void WriteOXRFile();

// The lines the table's records give for the return as it stands (the
// last one "^ZZZ"). The records are copied: changes made during the run
// (postal fields, erased tags) last for that run only.
QStringList LodgmentTextLines(std::vector<TExpressRecord> records);

}  // namespace dulo
