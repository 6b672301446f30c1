/*
 * Tests TChildForm through a screen built with Declare, the way question screens are written.
 * Captions and hints expand <@TaxYear>, declaration order sets the tab order, and tags and numeric
 * types reach the created controls. Find throws a std::logic_error naming the screen, the control
 * and the type when the name or type is wrong, while TryFind gives nullptr. The review notice
 * appears when the screen's registered code is in TReviewManager's review list. MessageDlg maps
 * button sets to box styles, which test::ScriptedDialogs records.
 */
#include "framework/Child.h"

#include "store/ReviewManager.h"
#include "store/VariableManager.h"
#include "tests/framework/FrameworkTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>

namespace dulo {

// A screen as the question screens are written: its controls declared in a
// few lines, its answer handler and its settings for the frame.
class TSalaryTestScreen : public TChildForm {
    Q_OBJECT
public:
    // Only the next and previous buttons are switched on; the other frame buttons stay off, as the
    // first test checks.
    explicit TSalaryTestScreen(QWidget *parent) : TChildForm(parent)
    {
        ShowNextButton = true;
        ShowPrevButton = true;
        // Each edit takes its name, bounds, tag and numeric type. The tag is what ControlTag later
        // returns, and Max sets the maximum length.
        Declare({
            decl::TextLbl("lblQuestion", {10, 10, 610, 40}, "<S12;T1>Did you receive salary or wages in <@TaxYear>?"),
            decl::TextLbl("lblAttention", {10, 60, 610, 30}, "<T1>Check<.> your payment summaries").As(tlkAttention),
            decl::Label("lblGross", {10, 100, 300, 17}, "Gross payments for <@TaxYear>"),
            decl::Edit("edtGross", {400, 98, 120, 21}, 501, ntCurrency).Max(11).Hint("Gross <@TaxYear>"),
            decl::Edit("edtPaid", {400, 128, 120, 21}, 502, ntDate),
            decl::Edit("edtABN", {400, 158, 120, 21}, 503, ntABN),
            decl::Check("chkMore", {10, 190, 300, 20}, "I have more payment summaries", 504),
        });
    }
};

}  // namespace dulo

using namespace dulo;

namespace {
struct ChildTest : ::testing::Test {
    void SetUp() override
    {
        // The variable must be set before CreateScreen, because captions and hints expand it only
        // once, when the screen is made.
        TVariableManager::SetVariable(QStringLiteral("@TaxYear"), QStringLiteral("2008"));
        ClearReviewLists();
        // The window is 482 high so the review notice can be checked to end 4 pixels above its
        // bottom edge.
        window = test::ActiveWindow(640, 482);
    }
    // Clearing again after each test keeps a review list set by one test from reaching the next.
    void TearDown() override { ClearReviewLists(); }
    std::unique_ptr<QWidget> window;
};
}  // namespace

TEST_F(ChildTest, DeclaredScreenReadsLikeItsDescription)
{
    auto *screen = CreateScreen<TSalaryTestScreen>(window.get());
    screen->show();
    EXPECT_EQ(screen->GetScreenName(), QStringLiteral("TSalaryTestScreen"));
    // A created screen fills its parent window.
    EXPECT_EQ(screen->geometry(), window->rect());
    EXPECT_TRUE(screen->ShowNextButton && screen->ShowPrevButton);
    EXPECT_FALSE(screen->ShowYesButton || screen->ShowNoButton || screen->ShowDecideButton || screen->ShowCloseButton);

    // Captions and hints expand their variables once; rich labels keep
    // their own text and expand it when they lay it out.
    EXPECT_EQ(screen->Find<QLabel>(QStringLiteral("lblGross"))->text(), QStringLiteral("Gross payments for 2008"));
    auto *gross = screen->Find<TTaxEdit>(QStringLiteral("edtGross"));
    ASSERT_NE(gross, nullptr);
    EXPECT_EQ(gross->toolTip(), QStringLiteral("Gross 2008"));
    EXPECT_EQ(gross->NumericType(), ntCurrency);
    EXPECT_EQ(gross->MaxLength(), 11);
    EXPECT_EQ(ControlTag(gross), 501);
    EXPECT_EQ(ControlTag(screen->Find<QCheckBox>(QStringLiteral("chkMore"))), 504);
    // Rich labels keep the unexpanded text, unlike plain captions.
    EXPECT_TRUE(screen->Find<TTextLbl>(QStringLiteral("lblQuestion"))->Text().first().contains(QStringLiteral("<@TaxYear>")));

    // Declaration order is the tab order.
    gross->setFocus();
    // Tab moves focus to edtPaid, the next declared control, once ProcessQueued has run the queued
    // focus handling.
    QTest::keyClick(gross, Qt::Key_Tab);
    test::ProcessQueued();
    EXPECT_EQ(QApplication::focusWidget(), screen->Find<TTaxEdit>(QStringLiteral("edtPaid")));

    // The attention text is the plain text of the visible attention label.
    screen->grab();
    EXPECT_EQ(screen->GetAttentionText(), QStringLiteral("Check your payment summaries"));
    EXPECT_FALSE(screen->ReviewLabelShown());
}

TEST_F(ChildTest, LookupOfAMisspeltOrMistypedControlFailsLoudly)
{
    auto *screen = CreateScreen<TSalaryTestScreen>(window.get());
    struct Case {
        const char *name;
        bool asCheckBox;
        const char *message;
    };
    // A misspelt name and a different letter case both fail, so names compare exactly. An existing
    // name asked for with the wrong type fails too, and the message names the requested type.
    const Case cases[] = {
        {"edtGros", false, "TSalaryTestScreen has no control \"edtGros\" of type dulo::TTaxEdit"},
        {"edtgross", false, "TSalaryTestScreen has no control \"edtgross\" of type dulo::TTaxEdit"},
        {"edtGross", true, "TSalaryTestScreen has no control \"edtGross\" of type QCheckBox"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            if (c.asCheckBox)
                screen->Find<QCheckBox>(QString::fromLatin1(c.name));
            else
                screen->Find<TTaxEdit>(QString::fromLatin1(c.name));
            ADD_FAILURE() << "no failure";
        } catch (const std::logic_error &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A control a screen makes only sometimes is looked up without failing.
    EXPECT_EQ(screen->TryFind<TTaxEdit>(QStringLiteral("edtGros")), nullptr);
    EXPECT_NE(screen->TryFind<TTaxEdit>(QStringLiteral("edtGross")), nullptr);
}

TEST_F(ChildTest, ReviewNoticeFollowsTheReviewList)
{
    // Registers the screen under code Q01. The list entry starting with Q01| makes the notice
    // appear even though its title differs from the registered one.
    TReviewManager::RegisterScreen(QStringLiteral("TSalaryTestScreen"), QStringLiteral("Q01"), 501,
                                   QStringLiteral("Item 1 - Salary"));
    QStringList review{QStringLiteral("Q01|Item 1 - Table")};
    TReviewManager::SetReviewList(&review);
    auto *screen = CreateScreen<TSalaryTestScreen>(window.get());
    screen->show();
    EXPECT_TRUE(screen->ReviewLabelShown());
    TReviewLabel *notice = screen->ReviewLabel();
    // Text set on the notice does not last: after layout it shows NoticeText again.
    notice->SetText(QStringLiteral("something else"));
    screen->grab();
    EXPECT_EQ(notice->plainText(), TReviewLabel::NoticeText());
    // The notice spans columns 10 to 620, like the declared labels, and ends 4 pixels above the
    // window's bottom edge.
    EXPECT_EQ(notice->x(), 10);
    EXPECT_EQ(notice->width(), 610);
    EXPECT_EQ(notice->y() + notice->height() + 4, 482);
    screen->ShowReviewLabel(false);
    EXPECT_FALSE(screen->ReviewLabelShown());
}

TEST_F(ChildTest, MessageDlgButtonsAndResults)
{
    TChildForm screen;
    // Button sets without a box of their own map to another style: yes/no with help shows OK and
    // help, and a lone yes shows OK. A dismissed OK-only box (mrNone) still reports mrOk.
    struct Case {
        TMsgDlgButtons buttons;
        TModalResult answer;
        BoxStyle style;
        TModalResult result;
    } cases[] = {
        {mbYesNo, mrYes, BoxStyle::YesNo, mrYes},
        {mbYesNo, mrNo, BoxStyle::YesNo, mrNo},
        {mbYesNo | Btn(mbHelp), mrOk, BoxStyle::OkHelp, mrOk},
        {Btn(mbYes), mrOk, BoxStyle::Ok, mrOk},
        {Btn(mbOK) | Btn(mbCancel), mrCancel, BoxStyle::OkCancel, mrCancel},
        {Btn(mbRetry) | Btn(mbCancel), mrRetry, BoxStyle::RetryCancel, mrRetry},
        {mbOKOnly, mrNone, BoxStyle::Ok, mrOk},
    };
    for (const Case &c : cases) {
        // A new ScriptedDialogs for each case keeps shown() down to that case's single box.
        test::ScriptedDialogs dialogs;
        dialogs.answer(c.answer);
        EXPECT_EQ(screen.MessageDlg(QStringLiteral("Sure?"), mtConfirmation, c.buttons, 0), c.result);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].style, c.style);
        // mtConfirmation shows the question icon, and every box is captioned with the application
        // title.
        EXPECT_EQ(dialogs.shown()[0].icon, BoxIcon::Question);
        EXPECT_EQ(dialogs.shown()[0].caption, ApplicationTitleText());
    }
}

#include "test_child.moc"
