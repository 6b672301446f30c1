#pragma once
// The rental property worksheets of item 21: address, mandatory answers,
// amounts and the net rent of each property.
namespace dulo {

void ValidateRentalWorksheets();

}  // namespace dulo
