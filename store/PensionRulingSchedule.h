#pragma once
// The private ruling application for a pension or annuity with an undeducted
// purchase price: worksheet 0 of type 1486 turned into the lines of the
// additional-information list in field 541.
namespace dulo {

void BuildPensionRulingSchedule();
bool PensionRulingWorksheetEmpty();

}  // namespace dulo
