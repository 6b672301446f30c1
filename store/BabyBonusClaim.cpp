/*
 * Copies the auto-completion record's rows into the claim's fields by fixed row-to-field tables.
 */
#include "store/BabyBonusClaim.h"

#include "store/DuloFields.h"
#include "store/FieldRoutines.h"

namespace dulo {

void FillClaimFromAutoCompletion(const QStringList &record)
{
    // Row n of the record goes to kTextFields[n - 2].
    static const int kTextFields[] = {712, 713, 710, 726, 737, 725, 720, 714, 715, 727, 719};
    constexpr int kFirstRow = 2;
    constexpr int kIncomeRow = 13, kTaxRow = 14;
    // A record of 10 rows fills rows 2 to 9, fields 712 through 714 in table order, and leaves the
    // rest.
    for (int i = 0; i < int(std::size(kTextFields)); ++i) {
        const int row = kFirstRow + i;
        if (row < record.size())
            SetFieldStr(kTextFields[i], record[row].trimmed());
    }
    // Each row is checked on its own, so a 14-row record fills field 721 but leaves 722.
    for (auto [row, field] : {std::pair{kIncomeRow, 721}, std::pair{kTaxRow, 722}})
        if (row < record.size())
            SetFieldVal(field, StrToFloatOrDefault(record[row].trimmed(), 0));
}

}  // namespace dulo
