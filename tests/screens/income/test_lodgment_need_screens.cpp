// The lodgment-need chain, the non-lodgment advice and the bank account.
#include "tests/screens/ScreenFlow.h"

#include "print/PrintedFormsData.h"
#include "report/ReportRender.h"
#include "screens/income/LodgmentNeedScreens.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// A senior man, old enough for the senior offset question.
const QString kSenior = QStringLiteral("4 = yes\n27 = \"01/01/1930\"\n");

// Judging by the cases, each Yes on 205 to 213 jumps to 218 and each No goes on to the next
// question. Page 207 stores its answer in 922 (1 for Yes, 2 for No) and moves on only once the age
// check passes.
TEST_F(ScreenFlowTest, LodgmentNeedChain)
{
    // Age check on 207: a man born 31/07/1948 is refused with the senior message and stays on 207,
    // while a woman born 31/12/1949 is let through to 208. Prev is not checked, so the same
    // underage preset with 922 = 1 goes back to 206 without a message. Answering No all the way
    // from 205 ends on 217 with 700 = yes. On 218, Yes sets 30 and clears 32, and No does the
    // reverse.
    const TFlowCase cases[] = {
        {"205 Yes", "", 205, "Yes", 218, "", {}},
        {"205 No", "", 205, "No", 206, "", {}},
        {"206 Yes", "", 206, "Yes", 218, "", {}},
        {"206 No", "", 206, "No", 207, "", {}},
        {"207 Yes", kSenior, 207, "Yes", 208, "922 = 1", {}},
        {"207 No", kSenior, 207, "No", 209, "922 = 2", {}},
        {"208 Yes", "", 208, "Yes", 218, "", {}},
        {"208 No", "", 208, "No", 212, "", {}},
        {"209 Yes", "", 209, "Yes", 210, "", {}},
        {"209 No", "", 209, "No", 211, "", {}},
        {"210 Yes", "", 210, "Yes", 218, "", {}},
        {"210 No", "", 210, "No", 212, "", {}},
        {"211 Yes", "", 211, "Yes", 218, "", {}},
        {"211 No", "", 211, "No", 212, "", {}},
        {"212 Yes", "", 212, "Yes", 218, "", {}},
        {"212 No", "", 212, "No", 213, "", {}},
        {"213 Yes", "", 213, "Yes", 218, "", {}},
        {"213 No", "", 213, "No", 214, "", {}},
        {"214 No", "", 214, "No", 216, "", {}},
        {"218 Yes", "32 = yes", 218, "Yes", 230, "30 = yes; 32 = no", {}},
        {"218 No", "30 = yes", 218, "No", 230, "32 = yes; 30 = no", {}},
        {"all No", kSenior, 205, "No; No; No; No; No; No; No; No; Next", 217, "922 = 2; 700 = yes", {}},
        {"man of 59 years 11 months", "4 = yes\n27 = \"31/07/1948\"", 207, "Yes", 207, "922 = 1",
         {"Based on information entered you do not meet the minimum age requirements to qualify as a Senior "
          "Australian."}},
        {"woman of 58 years 6 months", "5 = yes\n27 = \"31/12/1949\"", 207, "Yes", 208, "922 = 1", {}},
        {"going back is not checked", "4 = yes\n27 = \"31/07/1948\"\n922 = 1", 207, "Prev", 206, "", {}, {206}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
    // Page 214 offers only No; its Yes button stays hidden.
    ShowFresh(214);
    EXPECT_FALSE(frame_->BtnYes->isVisible());
    EXPECT_TRUE(frame_->BtnNo->isVisible());
}

TEST_F(ScreenFlowTest, ReasonsForNotLodgingInFuture)
{
    // A reason typed on the first line stores 701 = yes and 700 = no, and nothing typed stores the
    // reverse. A second line typed alone is dropped and the page moves on with 700 = yes. Emptying
    // a stored first line while a second is stored is refused on Next and on Prev alike.
    const TFlowCase cases[] = {
        {"a reason", "", 216, "type TaxEdit1 Retired; type TaxEdit2 no income; Next", 217,
         "701 = yes; 700 = no; 702 = \"Retired\"; 703 = \"no income\"", {}},
        {"no reason", "701 = yes", 216, "Next", 217, "701 = no; 700 = yes", {}},
        {"second line first", "", 216, "type TaxEdit2 abc; Next", 217, "703 = empty; 700 = yes", {}},
        {"first line emptied", "702 = \"Retired\"\n703 = \"no income\"", 216, "set TaxEdit1; Next", 216, "",
         {"First line of a reason must be entered"}},
        {"also going back", "703 = \"no income\"", 216, "Prev", 216, "", {"First line of a reason must be entered"},
         {214}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, NonLodgmentAdvicePrintsTheAdvice)
{
    // Collects the page stream of each preview, one entry per click of Button1.
    QList<TPageStream> runs;
    bool disabledWhileRunning = false;
    // SetPageStreamPreviewer returns the hook it replaces. It is restored at the end because this
    // lambda holds references to locals of this test. The lambda records whether the screen's
    // button was disabled and a wait cursor was set while the preview ran.
    const TPageStreamPreviewer previous = SetPageStreamPreviewer([&](const TPageStream &pages) {
        runs << pages;
        auto *screen = qobject_cast<TLodge13 *>(frame_->CurrentScreen());
        disabledWhileRunning = screen && !screen->Button1->isEnabled() && QGuiApplication::overrideCursor();
    });
    // Identity, address and three reasons, all of which must appear in the printed advice. The 32
    // = yes and 701 = yes answers give the two ticked boxes counted below.
    Preset(QStringLiteral("1 = \"123 456 782\"\n6 = \"DR\"\n8 = \"Jo\"\n7 = \"Citizen\"\n27 = \"01/01/1970\"\n"
                          "11 = \"1 Main St\"\n13 = \"Town\"\n14 = \"NSW\"\n15 = \"2000\"\n32 = yes\n701 = yes\n"
                          "702 = \"Retired in March\"\n703 = \"No income from now on\"\n704 = \"Living overseas\""));
    Show(217);
    ASSERT_EQ(ShownClass(), "TLodge13");
    auto *screen = qobject_cast<TLodge13 *>(frame_->CurrentScreen());
    // Two clicks make two previews, which shows the button is enabled again after the first.
    EXPECT_EQ(Step(QStringLiteral("click Button1")), QString());
    TPrintedFormsData *data = screen->PrintedFormsData();
    EXPECT_EQ(Step(QStringLiteral("click Button1")), QString());
    SetPageStreamPreviewer(previous);

    EXPECT_EQ(screen->PrintedFormsData(), data);   // made once per screen
    // The advice is drawn with the PrintScreen.rav report, and its "NonLodgment" data texts are
    // drawn boxed.
    EXPECT_EQ(data->ReportFile(), "PrintScreen.rav");
    EXPECT_TRUE(data->Project().DataTextsBoxed("NonLodgment"));
    EXPECT_TRUE(disabledWhileRunning);
    EXPECT_TRUE(screen->Button1->isEnabled());
    // Both are restored once a click finishes: the button enabled and no override cursor left.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // One stream per click, and the first has exactly one page.
    ASSERT_EQ(runs.size(), 2);
    ASSERT_EQ(runs[0].size(), 1);

    // The advice as printed: the reasons, who and where, the answers ticked.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("advice.pdf"));
    ASSERT_TRUE(RenderPdf(runs[0], pdf));
    QProcess text;
    // Uses pdftotext to turn the rendered PDF into layout text on standard output. If the tool
    // cannot start or runs past 30 seconds, the assert below fails.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *shown : {"Non-lodgment advice 2008", "123 456 782", "Citizen", "01/01/1970", "1 Main St",
                              "Town", "2000", "Retired in March", "No income from now on", "Living overseas",
                              "Signature", "Page 1"})
        EXPECT_TRUE(printed.contains(QLatin1String(shown))) << shown << "\n" << printed.toStdString();
    // Boxed data texts, and the answer boxes: "No" to future returns and a
    // reason given ticked, "No reason given" not.
    int ticks = 0;
    // Each text item that is exactly "X" is a tick; the bool adds as 0 or 1.
    for (const TDrawItem &item : runs[0][0].items)
        ticks += item.kind == TDrawItem::Text && item.text == QLatin1String("X");
    EXPECT_EQ(ticks, 2);
}

// On 226, Yes opens the account page 227. No goes to 350 with 33 = yes and 34 = no, or to 228 when
// the spouse field 262 is set. When account data is stored, No first asks deleteData: declining
// goes to 310 and keeps the data, while accepting clears 35 and goes to 350.
TEST_F(ScreenFlowTest, RefundAccountFlow)
{
    const QString deleteData = QStringLiteral(
        "Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for this "
        "item will be lost");
    // A BSB must be above 012000: 012001 is taken and 012000 is refused when the box is left.
    const QString bsbLow = QStringLiteral(
        "The Bank/State/Branch (BSB) number entered must be greater than 012000. Check and correct the number you "
        "have entered in this field. ");
    const QString bsbLength = QStringLiteral(
        "The Bank/State/Branch (BSB) number entered is invalid. Check the details you have entered. The BSB number "
        "must contain six digits.");
    // Per the cases, "-123", "1--2" and "000" are refused as account numbers, while "1-2" is
    // accepted.
    const QString account = QStringLiteral("The Account number entered is invalid. Check the details you have entered.");
    const QString details = QStringLiteral("type TaxEdit2 12345678; type TaxEdit3 J Citizen; ");
    // In "short details", values put in with set after the box is left are not refused; Next goes
    // to 350 storing 33 = yes and 34 = no.
    const TFlowCase cases[] = {
        {"226 Yes", "", 226, "Yes", 227, "", {}},
        {"226 No, nothing to delete", "", 226, "No", 350, "33 = yes; 34 = no", {}},
        {"226 No, spouse", "262 = \"Smith\"", 226, "No", 228, "33 = yes", {}},
        {"226 No, deletion declined", "35 = \"012345\"\n34 = yes\n2349 = yes", 226, "answer No; No", 310,
         "33 = no; 34 = yes; 35 = \"012345\"", {deleteData}},
        {"226 No, deleted", "35 = \"012345\"\n34 = yes", 226, "answer Yes; No", 350, "33 = yes; 34 = no; 35 = empty",
         {deleteData}},
        {"227 complete", "", 227, "type TaxEdit1 012001; " + details + "Next", 350,
         "34 = yes; 33 = no; 35 = \"012001\"; 36 = \"12345678\"; 37 = \"J Citizen\"", {}},
        {"BSB 012000", "", 227, "type TaxEdit1 012000; leave", 227, "", {bsbLow}},
        {"BSB of five digits", "", 227, "type TaxEdit1 12345; leave", 227, "", {bsbLength}},
        {"account -123", "", 227, "type TaxEdit2 -123; leave", 227, "", {account}},
        {"account 1--2", "", 227, "type TaxEdit2 1--2; leave", 227, "", {account}},
        {"account 000", "", 227, "type TaxEdit2 000; leave", 227, "", {account}},
        {"account 1-2", "", 227, "type TaxEdit2 1-2; leave", 227, "", {}},
        {"typed blanks and apostrophes", "", 227, "type TaxEdit2 1 2'3; type TaxEdit3 J!#Citizen@; leave", 227, "", {}},
        {"a box empty", "", 227, "type TaxEdit1 012001; type TaxEdit2 12345678; Next", 227, "",
         {"BSB number, account number and account name must be present."}},
        {"short details", "", 227, "leave; set TaxEdit1 12; set TaxEdit2 ab; set TaxEdit3 cd; Next", 350, "33 = yes; 34 = no",
         {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // The exit checks warn without an icon and take the focus back.
    EXPECT_THAT(RunFlow({"focus", "", 227, "type TaxEdit1 012000; leave", 227, "", {bsbLow}}), IsEmpty());
    // The first dialog of that run is the BSB warning, and it has no icon.
    EXPECT_EQ(dialogs_.shown().at(0).icon, BoxIcon::None);
    EXPECT_TRUE(Control<QLineEdit>("TaxEdit1")->hasFocus());
    EXPECT_THAT(RunFlow({"typing", "", 227, "type TaxEdit2 1 2'3; type TaxEdit3 J!#Citizen@; leave", 227, "", {}}),
                IsEmpty());
    // Blanks and apostrophes typed into the account number are dropped, so "1 2'3" becomes "123".
    // Likewise "J!#Citizen@" keeps only its letters in the account name.
    EXPECT_EQ(Control<QLineEdit>("TaxEdit2")->text(), "123");
    EXPECT_EQ(Control<QLineEdit>("TaxEdit3")->text(), "JCitizen");
}

TEST_F(ScreenFlowTest, AccountBoxesShowTheirAttentionText)
{
    Preset(QString());
    Show(227);
    auto *label = Control<TTextLbl>("TextLbl2");
    // TaxEdit1 comes last so its section is checked after the focus arrives from another box. This
    // way the test does not just see the page's first state.
    const std::pair<const char *, int> boxes[] = {{"TaxEdit2", 2}, {"TaxEdit3", 3}, {"TaxEdit1", 1}};
    for (auto [box, section] : boxes) {
        Control<QLineEdit>(box)->setFocus();
        EXPECT_TRUE(label->isVisible()) << box;
        EXPECT_EQ(label->CurrentSection(), section) << box;
    }
}

// Each page is shown fresh and its screen class compared.
TEST_F(ScreenFlowTest, LodgmentNeedPagesShowTheirClasses)
{
    const std::pair<int, const char *> pages[] = {
        {205, "TLodge02"}, {206, "TLodge05"}, {207, "TLodge11"}, {208, "TLodge12"},   {209, "TLodge03"},
        {210, "TLodge15"}, {211, "TLodge04"}, {212, "TLodge06"}, {213, "TLodge07"},   {214, "TLodge14"},
        {216, "TLodge10"}, {217, "TLodge13"}, {218, "TWelcome06K"}, {226, "TQEFT_00"}, {227, "TWelcome06l"}};
    for (auto [page, cls] : pages) {
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
        // Only pages 205 to 216 share the lodgment question title; 217 and later are not checked.
        if (page <= 216) {
            EXPECT_EQ(frame_->TitleLabel->text(), "Do you have to lodge a tax return?") << page;
        }
    }
}

}  // namespace
}  // namespace dulo
