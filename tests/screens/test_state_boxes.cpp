// The state boxes of the business address (1703) and the rental property
// (2403): letters typed one after another choose the state they spell, as
// the state lists of the personal details do; a single letter picks a state
// as before.
#include "tests/screens/ScreenFlow.h"

#include "program/FrameWnd.h"
#include "store/DuloFields.h"

namespace dulo {
namespace {

class StateBoxes : public test::ScreenFlowTest {};

TEST_F(StateBoxes, LettersTypedInTurnChooseTheStateTheySpell)
{
    const struct {
        const char *typed, *state;
    } entries[] = {
        {"WA", "WA"},   {"wa", "WA"},   {"NSW", "NSW"}, {"NT", "NT"},   {"QLD", "QLD"}, {"SA", "SA"},
        {"TAS", "TAS"}, {"VIC", "VIC"}, {"ACT", "ACT"}, {"A", "ACT"},   {"W", "WA"},    {"N", "NSW"},
        {"S", "SA"},    {"T", "TAS"},   {"Q", "QLD"},   {"V", "VIC"},   {"AW", "WA"},   {"VX", "VIC"},
    };
    const struct {
        int page, field;
    } boxes[] = {{1703, 282}, {2403, 713}};
    for (const auto &b : boxes) {
        for (const auto &e : entries) {
            SCOPED_TRACE(testing::Message() << b.page << " " << e.typed);
            Preset(QString());
            ShowFresh(b.page);
            ASSERT_EQ(Shown(), b.page);
            auto *box = Control<QLineEdit>(QStringLiteral("edtState"));
            ASSERT_TRUE(box);
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(box, QString::fromLatin1(e.typed));
            EXPECT_EQ(box->text().toStdString(), e.state);
            frame_->SaveScreenToFields();
            EXPECT_EQ(GetFieldStr(b.field).toStdString(), e.state);
        }
    }
}

// Entering the box again starts a new state: "W" then, after leaving and
// coming back, "A" gives the state A picks.
TEST_F(StateBoxes, EnteringTheBoxAgainStartsAfresh)
{
    Preset(QString());
    ShowFresh(1703);
    auto *box = Control<QLineEdit>(QStringLiteral("edtState"));
    ASSERT_TRUE(box);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, QStringLiteral("W"));
    Control<QLineEdit>(QStringLiteral("edtSuburb"))->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, QStringLiteral("A"));
    EXPECT_EQ(box->text(), QStringLiteral("ACT"));
}

}  // namespace
}  // namespace dulo
