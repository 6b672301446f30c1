#pragma once
// The capital gains schedule: every schedule worksheet's amounts, codes and
// totals, and its agreement with the capital gains of the return.
namespace dulo {

void ValidateCapitalGainsSchedule();
// The schedule must carry the capital gains of the return: gains above
// $10,000 or the capital gains question answered no.
bool CGTScheduleRequired();

}  // namespace dulo
