// The personal details screens: the taxpayer, change of name, addresses,
// the spouse and the consent to repay a spouse's debt.
#include "tests/screens/ScreenFlow.h"

#include "screens/income/PersonalDetailsScreens.h"
#include "store/ReviewRegistrations.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// A taxpayer whose personal details pass every check.
const QString kTaxpayer = QStringLiteral(
    "1 = \"123 456 782\"\n4 = yes\n7 = \"Citizen\"\n576 = \"Jo\"\n27 = \"01/01/1970\"\n2 = yes\n");

// Copies kTaxpayer, which is const, and removes one line with its newline, leaving a taxpayer
// short of just that detail.
QString Without(const QString &line) { return QString(kTaxpayer).remove(line + '\n'); }

TEST_F(ScreenFlowTest, PersonalDetailsLeaveCheckReportsTheFirstFailure)
{
    // Dates are judged against the income year ending 30/06/2008: that day is accepted, while
    // 01/07/2008 and 31/12/1879 are refused. The appended 1 = "0" comes after kTaxpayer's number
    // and still fails, so "0" counts as no number. With only 2 = yes, many details are missing but
    // only the first message shows.
    const TFlowCase cases[] = {
        {"complete", kTaxpayer, 201, "Next", 202, "", {}},
        {"number", Without("1 = \"123 456 782\""), 201, "Next", 201, "",
         {"A tax file number must be entered before you can continue."}},
        {"number 0", kTaxpayer + "1 = \"0\"", 201, "Next", 201, "",
         {"A tax file number must be entered before you can continue."}},
        {"sex", Without("4 = yes"), 201, "Next", 201, "", {"Select either Male or Female."}},
        {"family name", Without("7 = \"Citizen\""), 201, "Next", 201, "", {"Family name must be entered."}},
        {"birth", Without("27 = \"01/01/1970\""), 201, "Next", 201, "", {"Date of birth must be entered."}},
        {"born after the year", kTaxpayer + "27 = \"01/07/2008\"", 201, "Next", 201, "",
         {"Date of birth cannot be later than the end of the income year."}},
        {"born before 1880", kTaxpayer + "27 = \"31/12/1879\"", 201, "Next", 201, "",
         {"Check Date of birth. Date of birth entered is invalid."}},
        {"residency", Without("2 = yes"), 201, "Next", 201, "", {"Residency question must be answered."}},
        {"only the first", "2 = yes", 201, "Next", 201, "", {"A tax file number must be entered before you can continue."}},
        {"last day of the year", kTaxpayer + "27 = \"30/06/2008\"", 201, "Next", 202, "", {}},
        {"17 years 11 months", kTaxpayer, 201, "type tedDOB 31/07/1990; Next", 202, "27 = \"31/07/1990\"",
         {"Check if Date of birth is OK. The age is less than 18 years old."}},
        {"title", kTaxpayer, 201, "choose TitleComboBox1 Doctor; Next", 202, "6 = \"DR\"", {}},
        {"sex and residency", kTaxpayer, 201, "choose cmbSex Female; choose ComboBox1 No; Next", 202,
         "4 = no; 5 = yes; 2 = no; 3 = yes", {}},
        {"given names", kTaxpayer, 201, "type TaxEdit5 Lee Ann; Next", 202, "8 = \"Jo Lee Ann\"", {}},
    };
    AddReturnFile();
    // A birth date of 31/07/1990 is 17 years 11 months old at 30/06/2008, so the age warning shows
    // but the flow still reaches 202. Female stores the pair 4 = no and 5 = yes, and 8 joins 576's
    // Jo with the typed given names.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, PersonalDetailsPrevSkipsTheChecks)
{
    // An empty store would fail every leave check, yet Prev returns to 102, the page in
    // InterviewHistory, with no dialog.
    Preset(QString());
    InterviewHistory = {102};
    Show(201);
    Step(QStringLiteral("Prev"));
    EXPECT_EQ(Shown(), 102);
    EXPECT_THAT(dialogs_.texts(), IsEmpty());
}

TEST_F(ScreenFlowTest, IdentityRefusalRestoresTheStoredValues)
{
    // Downloaded Medicare statement rows make a change of identity ask.
    const QString prefilled = kTaxpayer + "500 | a | b | c | d | e | 0\n";
    // Answering No refuses the change, so the store keeps the family name and the downloaded rows,
    // and the flow stays on 201.
    const TFlowCase refused{"refused", prefilled, 201, "type TaxEdit1 Other; answer No; Next", 201,
                            "7 = \"Citizen\"; 500 | a | b | c | d | e | 0",
                            {"You have previously downloaded your Medicare Benefit Tax Statement.\r\n"
                             "Proceeding to change your TFN, name or date of birth will cause this information to be "
                             "deleted.\r\nAre you sure you wish to continue with this change?"}};
    EXPECT_THAT(RunFlow(refused), IsEmpty());
    // The edit box shows the stored name again, not the typed Other.
    EXPECT_EQ(Control<QLineEdit>("TaxEdit1")->text(), "Citizen");

    // Accepting the same question stores the new name and empties field 500.
    const TFlowCase accepted{"accepted", prefilled, 201, "type TaxEdit1 Other; answer Yes; Next", 202,
                             "7 = \"Other\"; 500 = empty", {refused.messages}};
    EXPECT_THAT(RunFlow(accepted), IsEmpty());
}

TEST_F(ScreenFlowTest, ChangeOfNameAndAddressesFlow)
{
    // A postal address in fields 11, 13, 14 and 15 that page 204 can copy into the fields from 21
    // on.
    const QString postal = QStringLiteral(
        "11 = \"1 Main St\"\n13 = \"Town\"\n14 = \"NSW\"\n15 = \"2000\"\n");
    // Without field 2366, page 202 goes to 310; with it, the flow goes to the address page 203. On
    // 204, typing the same address sets 19 = yes just as the CurrentPostal box does, but leaves
    // 961 = no, so 961 follows the box and not the match.
    const TFlowCase cases[] = {
        {"no pre-fill answer", "", 202, "Next", 310, "9 = yes; 10 = no", {}},
        {"changed name", "2366 = \"N\"", 202, "type Surname Smith; Next", 203, "384 = \"Smith\"; 10 = yes; 9 = no", {}},
        {"e-mail", "", 203, "set edEmail jo.citizen@example.com.au; Next", 204, "1489 = \"jo.citizen@example.com.au\"", {}},
        {"e-mail emptied", "1489 = \"old@example.com\"", 203, "set edEmail; Next", 204, "1489 = empty", {}},
        {"address changed", "", 203, "click cbxAddressChanged; Next", 204, "18 = yes; 17 = no", {}},
        {"address not changed", "", 203, "Next", 204, "17 = yes; 18 = no", {}},
        {"use postal", postal, 204, "click CurrentPostal; Next", 205,
         "19 = yes; 20 = no; 21 = \"1 Main St\"; 24 = \"NSW\"; 25 = \"2000\"; 961 = yes", {}},
        {"typed the same", postal, 204,
         "type TaxEdit1 1 Main St; type TaxEdit7 Town; choose cbxState NSW; type TaxEdit6 2000; Next", 205,
         "19 = yes; 20 = no; 961 = no", {}},
        {"another address", postal, 204, "type TaxEdit1 2 Main St; Next", 205, "20 = yes; 19 = no", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    const QString message = QStringLiteral(
        "Enter a valid e-mail address in the form name@domain, for example jsmith@example.com.au. Leave the field "
        "blank if you do not have an e-mail address.");
    // Each malformed address keeps the flow on 203 with 1489 left empty and the one format
    // message.
    for (const char *address : {"jo@example", "jo@.example.com", "jo@example.com.", "@example.com", "jo@ex@ample.com",
                                "jo@example..com"}) {
        EXPECT_THAT(RunFlow({address, "", 203, QStringLiteral("set edEmail %1; Next").arg(address), 203, "1489 = empty",
                             {message}}),
                    IsEmpty());
    }
}

TEST_F(ScreenFlowTest, PostalAddressForTheLodgmentVerification)
{
    // With a verification return page set and 1333 = yes, page 203 swaps Next and Prev for a
    // verification button.
    VerificationReturnPage = 8210;
    Preset(QStringLiteral("1333 = yes"));
    Show(203);
    EXPECT_TRUE(Control<QPushButton>("btnVerification")->isVisible());
    EXPECT_FALSE(frame_->BtnNext->isVisible());
    EXPECT_FALSE(frame_->BtnPrev->isVisible());
    Step(QStringLiteral("set edEmail not an address"));
    Step(QStringLiteral("click btnVerification"));
    EXPECT_EQ(Shown(), 8210);   // the e-mail check does not run
    // Leaving through the button also clears the tick on 1333.
    EXPECT_FALSE(FieldChecked(1333));
    EXPECT_THAT(dialogs_.texts(), IsEmpty());
}

TEST_F(ScreenFlowTest, SpouseQuestionAndSpouseName)
{
    const QString deleteSpouse = QStringLiteral(
        "Data exists for this item. Answering No will cause spouse details information to be deleted.\r\n"
        "Are you sure you wish to continue with this deletion?");
    // A male taxpayer and a spouse that passes every check.
    const QString male = QStringLiteral("4 = yes\n");
    // These steps make a female spouse and end with "; " so that a case's own steps can follow.
    const QString spouse = QStringLiteral("click chkFemale; type TaxEdit1 Smith; type TaxEdit2 Al; set tedDOB 01/01/1970; ");
    // The spouse period must lie within 01/07/2007 to 30/06/2008, so a From of 30/06/2007 or a To
    // of 01/07/2008 is refused. A same-sex spouse answered No stays on 225. Answered Yes, it gets
    // a second message, the spouse details are cleared and the flow moves to 226.
    const TFlowCase cases[] = {
        {"230 Yes", "", 230, "Yes", 225, "", {}},
        {"230 No without spouse", "", 230, "No", 226, "", {}},
        {"230 No declined", "262 = \"Smith\"", 230, "answer No; No", 230, "262 = \"Smith\"", {deleteSpouse}},
        {"230 No accepted", "262 = \"Smith\"\n265 = \"01/01/1970\"", 230, "answer Yes; No", 226, "262 = empty; 265 = empty",
         {deleteSpouse}},
        {"full year", male, 225, spouse + "click spouseFullYearCheckBox; Next", 226,
         "262 = \"Smith\"; 263 = \"Al\"; 266 = yes; 267 = no; 251 = yes; 2079 = yes; 2078 = no", {}},
        {"part year", male, 225, spouse + "set tedFrom 01/07/2007; set tedTo 31/12/2007; Next", 226,
         "266 = no; 267 = yes; 268 = \"01/07/2007\"; 269 = \"31/12/2007\"", {}},
        {"no sex", male, 225, "type TaxEdit1 Smith; Next", 225, "", {"Spouse's sex must be entered before continuing."}},
        {"no family name", male, 225, "click chkFemale; Next", 225, "", {"Enter your spouse's family name."}},
        {"no birth date", male, 225, "click chkFemale; type TaxEdit1 Smith; Next", 225, "",
         {"Enter your spouse's date of birth."}},
        {"no period", male, 225, spouse + "Next", 225, "", {"No period has been entered."}},
        {"from without to", male, 225, spouse + "set tedFrom 01/07/2007; Next", 225, "",
         {"If Date From is entered then Date To must also be entered.\r\r      If Date To is the end of the year, "
          "enter 30/06/2008."}},
        {"from outside", male, 225, spouse + "set tedFrom 30/06/2007; set tedTo 30/06/2008; Next", 225, "",
         {"If Date From is entered then it must\r       be within the current year."}},
        {"to without from", male, 225, spouse + "set tedTo 30/06/2008; Next", 225, "",
         {"If Date To is entered then Date From must also be entered.\r\r      If Date From is the start of the year, "
          "enter 01/07/2007."}},
        {"to outside", male, 225, spouse + "set tedFrom 01/07/2007; set tedTo 01/07/2008; Next", 225, "",
         {"If Date To is entered then it must\r       be within the current year.     "}},
        {"same sex, corrected", male, 225,
         "click chkMale; type TaxEdit1 Smith; set tedDOB 01/01/1970; click spouseFullYearCheckBox; answer No; Next", 225,
         "", {"You have indicated that your spouse is the same sex as yourself.\r\n\r\nIs this correct?"}},
        {"same sex, confirmed", male, 225,
         "click chkMale; type TaxEdit1 Smith; set tedDOB 01/01/1970; click spouseFullYearCheckBox; answer Yes; Next", 226,
         "262 = empty; 250 = no; 265 = empty",
         {"You have indicated that your spouse is the same sex as yourself.\r\n\r\nIs this correct?",
          "Dulo cannot record a spouse who is the same sex as yourself."}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
    // The same-sex question is a box without icon.
    EXPECT_EQ(dialogs_.shown().at(0).icon, BoxIcon::None);
    EXPECT_EQ(dialogs_.shown().at(0).style, BoxStyle::YesNo);
}

TEST_F(ScreenFlowTest, FullYearBoxClearsThePeriodInTheStore)
{
    // A part-year period is stored before the page opens.
    Preset(QStringLiteral("268 = \"01/07/2007\"\n269 = \"31/12/2007\"\n267 = yes"));
    Show(225);
    EXPECT_EQ(Control<QLineEdit>("tedFrom")->text(), "01/07/2007");
    EXPECT_EQ(Control<QCheckBox>("spouseFullYearCheckBox")->text(),
              "Tick the box if you had a spouse for the full year – 01/07/2007 to 30/06/2008");
    // Ticking empties 268 and 269 in the store at once, without Next, and disables the To date.
    Step(QStringLiteral("click spouseFullYearCheckBox"));
    EXPECT_THAT(Expect(QStringLiteral("268 = empty; 269 = empty; 266 = yes; 267 = no")), IsEmpty());
    EXPECT_EQ(Control<QLineEdit>("tedFrom")->text(), "");
    EXPECT_FALSE(Control<QLineEdit>("tedTo")->isEnabled());
    EXPECT_TRUE(window_->Infobtn->isVisible());
}

TEST_F(ScreenFlowTest, GoingBackFromASameSexSpouseClearsIt)
{
    // 5 = yes is a female taxpayer and 251 = yes ticks the female spouse box, as the consent page
    // test shows, so the spouse is the same sex.
    Preset(QStringLiteral("5 = yes\n251 = yes\n262 = \"Smith\"\n265 = \"01/01/1970\""));
    InterviewHistory = {230};
    Show(225);
    Step(QStringLiteral("Prev"));
    EXPECT_EQ(dialogs_.texts(),
              QStringList{"You will need to re-answer the question 'Did you have a spouse at any time during 2007–08?'"});
    EXPECT_THAT(Expect(QStringLiteral("262 = empty; 251 = no; 265 = empty")), IsEmpty());
    // After the message, Prev still leaves 225.
    EXPECT_NE(Shown(), 225);
}

TEST_F(ScreenFlowTest, ConsentScreensLeadToThePrefillOrTheSummary)
{
    // With 2349 = yes, pages 228 and 231 go on to 310; without it, they go to 350. On 229, field
    // 255 joins the two typed given names, Al and Bo.
    const TFlowCase cases[] = {
        {"228 Yes with spouse", "262 = \"Smith\"", 228, "Yes", 229, "", {}},
        {"228 No", "262 = \"Smith\"", 228, "No", 350, "", {}},
        {"228 No, data kept", "262 = \"Smith\"\n249 = \"123\"\n2349 = yes", 228, "answer No; No", 310, "249 = \"123\"",
         {"Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for "
          "this item will be lost"}},
        {"229 Next", "262 = \"Smith\"\n251 = yes", 229, "type TaxEdit2 12345; type TaxEdit5 Al; type TaxEdit6 Bo; Next",
         350, "249 = \"12345\"; 255 = \"Al Bo\"", {}},
        {"229 no CRN", "262 = \"Smith\"\n251 = yes", 229, "Next", 229, "",
         {"Spouse's customer reference number must be entered before continuing."}},
        {"229 born late", "262 = \"Smith\"\n265 = \"01/07/2008\"", 229, "Next", 229, "",
         {"Date of birth cannot be later than end of year."}},
        {"229 born early", "262 = \"Smith\"\n265 = \"01/07/1879\"", 229, "Next", 229, "",
         {"Check date of birth. Date of birth entered is invalid."}},
        {"231 summary", "", 231, "Next", 350, "", {}},
        {"231 pre-fill", "2349 = yes", 231, "Next", 310, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// The personal details pages filled in from the keyboard alone, keys sent
// to the window as the keyboard sends them: letters choose the list items,
// Tab moves on, Space ticks and presses the frame's Next. Every field is
// stored.
TEST_F(ScreenFlowTest, PersonalDetailsTypedFromTheKeyboardAlone)
{
    Preset(QStringLiteral("2366 = \"N\"\n"));   // a pre-fill answer: the addresses follow the change of name
    dialogs_.clear();
    Show(201);
    // Gives the name of the widget with keyboard focus, or an empty name when no widget has it.
    const auto focus = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    const auto type = [](const QString &text) {
        // With a null widget QTest delivers the keys to the focus widget, as a real keyboard
        // would; posted events are then sent so that focus moves land before the next key.
        QTest::keyClicks(static_cast<QWidget *>(nullptr), text);
        QCoreApplication::sendPostedEvents();
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(static_cast<QWidget *>(nullptr), k, m);
        QCoreApplication::sendPostedEvents();
    };
    // Tab to the frame's Next button, and Space.
    const auto next = [&] {
        // At most 40 Tabs, so a page whose Next cannot be reached does not loop forever; Space is
        // pressed on whatever has focus.
        for (int i = 0; i < 40 && focus() != QLatin1String("BtnNext"); ++i)
            key(Qt::Key_Tab);
        key(Qt::Key_Space);
    };
    // Fills the boxes from the first one on: Tab until it has the focus (a
    // page may open with the focus on the frame's buttons), then each text
    // typed and Tab.
    const auto fill = [&](const QList<std::pair<const char *, QString>> &boxes) {
        // Mismatches are collected rather than asserted, so every box is still typed; the returned
        // text is empty when each box had focus in its turn.
        QStringList wrong;
        for (int i = 0; i < 30 && focus() != QLatin1String(boxes.first().first); ++i)
            key(Qt::Key_Tab);
        for (const auto &[name, text] : boxes) {
            if (focus() != QLatin1String(name))
                wrong << QStringLiteral("%1 focused, expected %2").arg(focus(), name);
            // A single space means pressing Space, which ticks a check box; an empty text types
            // nothing and only Tabs past the box.
            if (text == QLatin1String(" "))
                key(Qt::Key_Space);
            else
                type(text);
            key(Qt::Key_Tab);
        }
        return wrong.join(QLatin1String("; ")).toStdString();
    };

    // Letters choose list items: Doc picks Doctor, F picks Female and Y answers the residency
    // list.
    EXPECT_EQ(fill({{"TitleComboBox1", "Doc"}, {"TaxEdit1", "Citizen"}, {"TaxEdit2", "Jo"}, {"TaxEdit5", "Lee Ann"},
                      {"tedDOB", "01/01/1970"}, {"TaxEdit4", "123456782"}, {"cmbSex", "F"}, {"ComboBox1", "Y"}}),
                "");
    next();
    ASSERT_EQ(Shown(), 202) << dialogs_.texts().join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(fill({{"Surname", "Smith"}}), "");
    next();
    ASSERT_EQ(Shown(), 203) << dialogs_.texts().join(QLatin1String(" | ")).toStdString();
    // The final check shows that lower-case text is stored capitalised and that V picks VIC.
    EXPECT_EQ(fill({{"TaxEdit1", "1 main st"}, {"TaxEdit2", "rear"}, {"TaxEdit7", "Footscray"}, {"cbxState", "V"},
                      {"TaxEdit6", "3011"}, {"TaxEdit3", ""}, {"TaxEdit8", "03"}, {"TaxEdit4", "98765432"},
                      {"cbxAddressChanged", " "}, {"edEmail", "jo@example.com.au"}}),
                "");
    next();
    ASSERT_EQ(Shown(), 204) << dialogs_.texts().join(QLatin1String(" | ")).toStdString();
    // CurrentPostal is passed with nothing typed, so the different address typed after it gives 20
    // = yes and 961 = no.
    EXPECT_EQ(fill({{"CurrentPostal", ""}, {"TaxEdit1", "2 high st"}, {"TaxEdit2", ""}, {"TaxEdit7", "Darwin"},
                      {"cbxState", "NT"}, {"TaxEdit6", "0800"}, {"TaxEdit3", ""}}),
                "");
    next();
    EXPECT_EQ(Shown(), 205) << dialogs_.texts().join(QLatin1String(" | ")).toStdString();
    // The TFN typed as 123456782 is stored as 123 456 782, and 8 joins the first name with the
    // given names.
    EXPECT_THAT(Expect("6 = \"DR\"; 7 = \"Citizen\"; 576 = \"Jo\"; 577 = \"Lee Ann\"; 8 = \"Jo Lee Ann\"\n"
                       "27 = \"01/01/1970\"; 1 = \"123 456 782\"; 5 = yes; 4 = no; 2 = yes; 3 = no\n"
                       "384 = \"Smith\"; 10 = yes; 9 = no\n"
                       "11 = \"1 Main St\"; 12 = \"Rear\"; 13 = \"Footscray\"; 14 = \"VIC\"; 15 = \"3011\"\n"
                       "28 = \"03\"; 29 = \"98765432\"; 18 = yes; 17 = no; 1489 = \"jo@example.com.au\"\n"
                       "21 = \"2 High St\"; 23 = \"Darwin\"; 24 = \"NT\"; 25 = \"0800\"; 20 = yes; 19 = no; 961 = no"),
                IsEmpty());
    // No check on any of the four pages raised a dialog.
    EXPECT_THAT(dialogs_.texts(), IsEmpty());
}

TEST_F(ScreenFlowTest, PersonalDetailsPagesShowTheirClasses)
{
    const std::pair<int, const char *> pages[] = {
        {201, "TWelcome06a"}, {202, "TWelcome06c"}, {203, "TWelcome06d"}, {204, "TWelcome06f"}, {230, "TWelcome06i"},
        {225, "TWelcome06g"}, {228, "TWelcome07"},  {229, "TWelcome08"},  {231, "TWelcome07_NOSPOUSE"}};
    // The spouse name is set once and kept, since the loop shows each page with no preset in
    // between.
    SetFieldStr(262, QStringLiteral("Smith"));
    for (auto [page, cls] : pages) {
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
    ShowFresh(230);
    // The spouse question's title names the 2007–08 income year.
    EXPECT_EQ(frame_->TitleLabel->text(), "Did you have a spouse at any time during 2007–08?");
}

}  // namespace
}  // namespace dulo

namespace dulo {
namespace {

using test::ScreenFlowTest;

TEST_F(ScreenFlowTest, ConsentDetailsSexIsLockedHere)
{
    // 251 = yes shows as the ticked female box.
    Preset(QStringLiteral("262 = \"Smith\"\n251 = yes"));
    Show(229);
    auto *female = Control<QCheckBox>("chkFemale");
    EXPECT_TRUE(female->isChecked());
    EXPECT_FALSE(female->isEnabled());
    // The click is sent to the screen itself at the box's centre, and exactly one dialog must come
    // back, starting with the locked-answer text.
    QTest::mouseClick(frame_->CurrentScreen(), Qt::LeftButton, {}, female->geometry().center());
    ASSERT_EQ(dialogs_.texts().size(), 1);
    EXPECT_TRUE(dialogs_.texts()[0].startsWith("You cannot change this answer at this screen."));
    EXPECT_TRUE(window_->Infobtn->isVisible());
}

TEST_F(ScreenFlowTest, VisionImpairedTabOrders)
{
    VisionImpairedMode = true;
    // Walks the focus chain from the first name, skipping widgets that take no focus, and collects
    // as many names as were given.
    auto chain = [this](const QStringList &names) {
        QStringList order;
        QWidget *w = Control<QWidget>(names.first());
        for (int i = 0; i < names.size() && w; ++i) {
            order << w->objectName();
            w = w->nextInFocusChain();
            while (w && w->focusPolicy() == Qt::NoFocus)
                w = w->nextInFocusChain();
        }
        return order;
    };
    // On pages 1 and 2 the labels sit in the tab order between the edits, and the reader label
    // shows.
    for (int page : {1, 2}) {
        ShowFresh(page);
        EXPECT_EQ(chain({"TextLbl1", "TaxEdit1", "TaxEdit2", "TextLbl4"}),
                  QStringList({"TextLbl1", "TaxEdit1", "TaxEdit2", "TextLbl4"}))
            << page;
        EXPECT_TRUE(Control<QLabel>("lblStep1Reader")->isVisible());
    }
    ShowFresh(201);
    // On 201 and 227 the labels take Tab focus, but the screen reports no accessible tab order of
    // its own.
    EXPECT_EQ(Control<QWidget>("TextLbl2")->focusPolicy(), Qt::TabFocus);
    EXPECT_FALSE(frame_->CurrentScreen()->GetAccessibleTabOrder());
    ShowFresh(227);
    EXPECT_EQ(Control<QWidget>("TextLbl1")->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(Control<QWidget>("TextLbl2")->focusPolicy(), Qt::TabFocus);
    EXPECT_FALSE(frame_->CurrentScreen()->GetAccessibleTabOrder());
    // The mode is reset so that later tests do not run in it.
    VisionImpairedMode = false;
}

}  // namespace
}  // namespace dulo
