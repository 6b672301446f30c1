#include "store/DuloFields.h"
#include "store/IncomeItems.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

class IncomeItemsTest : public test::StoreTest {};

TEST_F(IncomeItemsTest, ForeignIncomeDataIsAnyOfItsFifteenFields)
{
    const int fields[] = {1318, 1319, 1320, 1321, 1322, 1421, 1423, 1425, 1427, 192, 417, 189, 191, 1394, 1399};
    ClearAllFields();
    EXPECT_FALSE(HasForeignIncomeData());
    // Fields the summary writes but does not test, and an entered zero that
    // counts as empty in the store's test.
    SetFieldVal(1330, 50);
    SetFieldVal(1462, 50);
    SetFieldVal(1318, 0);
    EXPECT_FALSE(HasForeignIncomeData());
    for (int f : fields) {
        ClearAllFields();
        if (f == 1394)
            SetFieldLst(f, QStringList{QStringLiteral("Employer"), QStringLiteral("100")});
        else
            SetFieldVal(f, -25);
        EXPECT_TRUE(HasForeignIncomeData()) << f;
    }
}

}  // namespace
}  // namespace dulo
