#include "screens/offsets/HealthInsuranceRebateScreens.h"
namespace dulo {
void RegisterHealthInsuranceRebateScreens() {}
}
