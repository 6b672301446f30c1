#include "validation/AdditionalInformationRules.h"

#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/Recalc.h"
#include "validation/ValidationMessages.h"
#include "validation/ValidationRules.h"

namespace dulo {

namespace {

constexpr int32_t kCode = 99000900;

void CheckLines(int field, int32_t page) { CheckTextLines(field, 5109, 15350, page, kCode); }

// The other-fund details of the health insurance policies seen by the
// validation (rows of five: fund, membership, cover, details, owner): the
// first "OTH" row with a bad text is reported, once.
void CheckOtherFundDetails()
{
    const TGridList policies(973, 5);
    for (int r = 0; r < policies.rows(); ++r) {
        if (policies.cell(r, 0) != QLatin1String("OTH"))
            continue;
        if (HasInvalidTextChar(policies.cell(r, 3))) {
            AddValidationMessage(5109, policies.cell(r, 4) == QLatin1String("T5") ? 5801 : 7501, kCode, QString(),
                                 15350);
            return;
        }
    }
}

}  // namespace

void ValidateAdditionalInformation()
{
    CheckLines(410, 1502);
    CheckLines(840, 2201);
    CheckLines(841, 2201);
    CheckLines(540, 2501);
    CheckOtherFundDetails();
    for (const auto &[field, page] : {std::pair{541, 4401}, {553, 5501}, {926, 201}}) {
        ClearEmptyTextList(field);
        CheckLines(field, page);
    }
}

}  // namespace dulo
