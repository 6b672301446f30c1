#pragma once
#include "screens/offsets/OffsetScreens.h"
namespace dulo {
void RegisterMedicalExpensesScreens();
}
