// The spouse's state box (7818): letters typed one after another choose the
// state they spell; a single letter picks a state as before.
#include "tests/modules/ftb/FTBScreenFixture.h"

#include "framework/TaxEdit.h"

#include <QTest>

namespace dulo {
namespace {

using FTBStateBoxTest = test::FTBScreenTest;

TEST_F(FTBStateBoxTest, LettersTypedInTurnChooseTheStateTheySpell)
{
    const struct {
        const char *typed, *state;
    } entries[] = {{"WA", "WA"}, {"NSW", "NSW"}, {"NT", "NT"}, {"TAS", "TAS"}, {"A", "ACT"}, {"S", "SA"}};
    Start(7818, {7818});
    for (const auto &e : entries) {
        SCOPED_TRACE(e.typed);
        auto *box = Control<TTaxEdit>("TaxEditState");
        ASSERT_TRUE(box);
        box->clear();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QString::fromLatin1(e.typed));
        EXPECT_EQ(box->text().toStdString(), e.state);
    }
}

}  // namespace
}  // namespace dulo
