// Registering an asset: the skip of an untouched screen, the checks of Next
// and the default type a description brings.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/TaxEdit.h"
#include "modules/cgt/CGTModule.h"
#include "modules/cgt/QCGT_08.h"

#include <QComboBox>

namespace dulo {
namespace {

class CGTRegistration : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return cgt::CGTModuleConfig(); }

    // The registration page of a kind, reached as its event question leads there.
    cgt::TQCGT_08 *Register(int eventQuestion)
    {
        main_.reset();
        shell::FailedScreenIndex = 0;
        Start(eventQuestion, {2001});
        Click(frame_->BtnYes);
        return qobject_cast<cgt::TQCGT_08 *>(frame_->CurrentScreen());
    }
    void Enter(cgt::TQCGT_08 *s, const QString &desc, int type, const QString &date)
    {
        s->DescEdit->setText(desc);
        s->TypeTextComboBox->setCurrentIndex(type);
        s->DateofAcqEdit->setText(date);
    }
    int Reached() const { return Shown() > 0 ? Shown() : shell::FailedScreenIndex; }
};

TEST_F(CGTRegistration, NextOnAnUntouchedScreenSkipsTheAsset)
{
    struct Case { int question; int page; int skipTo; int list; };
    for (const Case &c : {Case{2007, 2009, 2017, 1202}, Case{2033, 2035, 2041, 1205}, Case{2063, 2065, 2071, 1207}}) {
        cgt::TQCGT_08 *s = Register(c.question);
        ASSERT_TRUE(s) << c.page;
        EXPECT_EQ(Shown(), c.page);
        Click(frame_->BtnNext);
        EXPECT_EQ(Reached(), c.skipTo) << c.page;
        EXPECT_TRUE(FieldIsEmpty(c.list)) << c.page;
        EXPECT_TRUE(dialogs_.shown().empty()) << c.page;
    }
}

TEST_F(CGTRegistration, NextChecksTheEntries)
{
    const QString noDesc = QStringLiteral("You must select a current worksheet or enter a description for this asset/event.");
    const QString early = QStringLiteral(
        "Date of acquisition cannot be earlier than 20 September 1985 - assets acquired\r\n"
        "before this date are generally not subject to CGT although there is an exception\r\n"
        "for some shares and trust interests.");
    struct Case { const char *desc; int type; const char *date; QString message; int reached; };
    const Case cases[] = {
        {"", 0, "", noDesc, 2009},
        {"", -1, "10/10/1995", noDesc, 2009},
        {"bhp shares", 0, "19/09/1985", early, 2009},
        {"bhp shares", 0, "20/09/1985", QString(), 2010},
        {"bhp shares", -1, "10/10/1995", "You must select the Asset/Event type from the drop down box.", 2009},
        {"bhp shares", 0, "", "You must enter the acquisition date.", 2009},
    };
    for (const Case &c : cases) {
        cgt::TQCGT_08 *s = Register(2007);
        ASSERT_TRUE(s);
        dialogs_.clear();
        Enter(s, c.desc, c.type, c.date);
        Click(frame_->BtnNext);
        EXPECT_EQ(dialogs_.texts().value(0), c.message) << c.desc << " " << c.date;
        EXPECT_EQ(Reached(), c.reached) << c.desc << " " << c.date;
    }
}

TEST_F(CGTRegistration, LeavingTheDescriptionPreselectsTheNonActiveType)
{
    struct Case { int question; const char *item; };
    const Case cases[] = {
        {2007, "SN - Non-active asset - Shares"},
        {2033, "RN - Non-active asset - Real estate"},
        {2063, "ON - Non-active asset - Other asset or CGT event"},
        {2043, "ON - Non-active asset - Other asset or CGT event"},
        {2053, ""},
    };
    for (const Case &c : cases) {
        cgt::TQCGT_08 *s = Register(c.question);
        ASSERT_TRUE(s) << c.question;
        EXPECT_EQ(s->TypeTextComboBox->currentIndex(), -1);
        s->DescEdit->setText(QStringLiteral("an asset"));
        s->DescEditExit();
        EXPECT_EQ(s->TypeTextComboBox->currentText(), QString::fromUtf8(c.item)) << c.question;
    }
}

}  // namespace
}  // namespace dulo
