#include "screens/offsets/MedicalExpensesScreens.h"
namespace dulo {
void RegisterMedicalExpensesScreens() {}
}
