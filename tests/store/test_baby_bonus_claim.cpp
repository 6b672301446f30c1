// The claim filled from the auto-completion record, including a record
// shorter than the 15 rows it should hold.
#include "store/BabyBonusClaim.h"

#include "store/DuloFields.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

const QStringList kRecord = {"",     "123456789", " Jane ",  "Ann",        "Citizen",    "John",       "Paul", "Citizen",
                             "B",    "01/03/2004", "05/03/2004", "02/02/1970", "2004", "45000", "x"};
const int kTextFields[] = {712, 713, 710, 726, 737, 725, 720, 714, 715, 727, 719};

// The claim's fields typed as the frame types them when it opens the claim.
void FreshClaim()
{
    if (!FieldStoreAllocated())
        AllocateFieldStore();
    for (int f : kTextFields)
        ResetFieldCell(f, dtString);
    for (int f : {721, 722})
        ResetFieldCell(f, dtCurrency);
}

TEST(BabyBonusClaim, FillFromAutoCompletion)
{
    FreshClaim();
    FillClaimFromAutoCompletion(kRecord);
    for (int i = 0; i < int(std::size(kTextFields)); ++i)
        EXPECT_EQ(GetFieldStr(kTextFields[i]), kRecord[i + 2].trimmed()) << kTextFields[i];
    EXPECT_EQ(GetFieldVal(721), 45000);
    EXPECT_EQ(GetFieldVal(722), 0);

    // A record of 10 rows: rows 2 to 9 fill their fields, the rest stay
    // empty and nothing is read past the end.
    FreshClaim();
    FillClaimFromAutoCompletion(kRecord.mid(0, 10));
    EXPECT_EQ(GetFieldStr(712), "Jane");
    EXPECT_EQ(GetFieldStr(714), "01/03/2004");
    for (int f : {715, 727, 719, 721, 722})
        EXPECT_TRUE(FieldIsEmpty(f)) << f;
}

}  // namespace
}  // namespace dulo
