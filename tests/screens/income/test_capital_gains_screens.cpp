// Capital gains as the program asks it: the question pages and their answer
// fields, the direct entry with its checks, the unapplied losses question at
// the program's page, and the downloaded advisories.
#include "tests/screens/ScreenFlow.h"

#include "framework/Textlbl.h"
#include "prefill/base/PrefillFramework.h"

#include <QTest>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Asked when 2003 is answered No while 801 holds data. No keeps 801, and Yes followed by Yes to
// the data-exists question empties it; both cases still move to 2121.
const QString kSchedule = QStringLiteral(
    "CGT schedule information has already been entered. The selection you have made will cause all this "
    "information to be deleted.\r\n\r\nAre you sure you wish to continue?\r\n\r\nTo keep your CGT schedule data and "
    "skip over the CGT section click 'No' and click 'Prev' until you get back to the CGT options screen.");
// Raised when 2120 is answered No while worksheet 469 holds a value. The flow still reaches 2122,
// with 757 emptied.
const QString kForestry = QStringLiteral(
    "You have previously completed a worksheet or entered information into the\r\nManual calculation table for an "
    "FMIS interest. To delete this information\r\nyou will need to delete the worksheet or delete the information "
    "from the\r\nManual calculation table.");
// Typing only the net capital gain box refuses Next and Prev alike.
const QString kBoth = QStringLiteral(
    "You must fill in both 'Net capital gain ' and 'Total current year capital gains' if you fill in either of these "
    "fields.");
// Traced: a net gain of 500 against total gains of 400 is refused.
const QString kGreater = QStringLiteral("'Net capital gain ' can not be greater than 'Total current year capital gains'.");
// Asked only when a carried-forward loss is typed beside a net gain. No stays on 2123 with 1578
// empty, and Yes stores the amounts and moves to 2201.
const QString kCollectables = QStringLiteral(
    "You have shown a carry forward capital loss and a net capital gain. Are you sure this is correct?\r\n\r\nUnless "
    "the carry forward capital loss is entirely due to capital losses from collectables and none of the net capital "
    "gain includes a collectable gain, you will need to review your calculations.\r\n\r\nClick 'No' to review this "
    "calculation or 'Yes' if the calculation is correct.");

TEST_F(ScreenFlowTest, CapitalGainsQuestions)
{
    // At 2001, Decide sets 2462 and goes to 2002. With 2462 set, No at 2120 goes to 2000 instead
    // of 2122. At 2121, No empties 175, and Next at 2124 empties 1578 but keeps 175.
    const TFlowCase cases[] = {
        {"2001 Yes", "", 2001, "Yes", 2120, "170 = yes", {}},
        {"2001 No", "", 2001, "No", 2121, "170 = empty", {}},
        {"2001 help me decide", "", 2001, "Decide", 2002, "2462 = yes", {}},
        {"2002 Yes", "", 2002, "Yes", 2120, "", {}},
        {"2002 No", "", 2002, "No", 2003, "", {}},
        {"2003 Yes", "", 2003, "Yes", 2120, "170 = yes", {}},
        {"2003 No without schedule data", "", 2003, "No", 2121, "", {}},
        {"2003 No with schedule data, kept", "801 = 100\n", 2003, "answer No; No", 2121, "801 = 100", {kSchedule}},
        {"2003 No with schedule data, deleted", "801 = 100\n", 2003, "answer Yes; answer Yes; No", 2121,
         "801 = empty", {kSchedule, kDataExists}},
        {"2120 Yes enters the module, missing here", "", 2120, "Yes", 2000, "1070 = 3; 2449 = yes", {}},
        {"2120 No", "", 2120, "No", 2122, "", {}},
        {"2120 No after help me decide", "2462 = yes\n", 2120, "No", 2000, "1070 = 3", {}},
        {"2120 No with forestry data warns", "ws 469/1: 1171 = 500\n", 2120, "No", 2122, "757 = empty",
         {kForestry}},
        {"2121 Yes", "175 = 300\n", 2121, "Yes", 2124, "175 = 300", {}},
        {"2121 No", "175 = 300\n", 2121, "No", 2201, "175 = empty", {}},
        {"2122 Yes", "170 = yes\n", 2122, "Yes", 2123, "2449 = yes; 2427 = no", {}},
        {"2122 No", "", 2122, "No", 2000, "1070 = 3", {}},
        {"2124 Next", "175 = 300\n1578 = 10\n", 2124, "Next", 2201, "175 = 300; 1578 = empty", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, CapitalGainsUnappliedLossesQuestionGoingBack)
{
    // Prev from 2121 goes back to 2001 and leaves 175 as stored.
    const TFlowCase c = {"Prev changes nothing", "175 = 300\n", 2121, "Prev", 2001, "175 = 300", {}, {2001}};
    EXPECT_THAT(RunFlow(c), IsEmpty());
    ShowFresh(2121);
    ASSERT_EQ(ShownClass(), QStringLiteral("TQCGT_UnappliedNCLs"));
    EXPECT_EQ(frame_->CurrentScreen()->HelpContext, 143);
}

TEST_F(ScreenFlowTest, CapitalGainsDirectEntry)
{
    const QString event = QStringLiteral("170 = yes\n");
    // Worked: net 400, total 500 and loss 100, with 1557 = 50 and 1558 = 60 already stored, write
    // 174 = 400 + 50 = 450 and 169 = 500 + 60 = 560. Without those two fields, 174 and 169 equal
    // the typed 400 and 500.
    const TFlowCase cases[] = {
        {"18A alone", event, 2123, "type Label17ATaxEdit 500; Next", 2123, "1578 = empty", {kBoth}},
        {"18A alone going back", event, 2123, "type Label17ATaxEdit 500; Prev", 2123, "", {kBoth}, {2122}},
        {"18A above 18H", event, 2123, "type Label17ATaxEdit 500; type Label17HTaxEdit 400; Next", 2123,
         "1578 = empty", {kGreater}},
        {"collectables question, No stays", event, 2123,
         "type Label17ATaxEdit 400; type Label17HTaxEdit 500; type Label17VTaxEdit 100; answer No; Next", 2123,
         "1578 = empty", {kCollectables}},
        {"collectables question, Yes stores", event + "1557 = 50\n1558 = 60\n", 2123,
         "type Label17ATaxEdit 400; type Label17HTaxEdit 500; type Label17VTaxEdit 100; answer Yes; Next", 2201,
         "1578 = 400; 1579 = 500; 175 = 100; 174 = 450; 169 = 560", {kCollectables}},
        {"no losses, no question", event, 2123, "type Label17ATaxEdit 400; type Label17HTaxEdit 500; Next", 2201,
         "1578 = 400; 1579 = 500; 174 = 400; 169 = 500", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, CapitalGainsDirectEntryHintOfTheFocusedBox)
{
    Preset(QStringLiteral("170 = yes\n"));
    ShowFresh(2123);
    const std::pair<const char *, QString> boxes[] = {
        {"Label17ATaxEdit", "Net capital gain: your total current year capital gains less your capital losses and "
                            "any discount and concessions."},
        {"Label17HTaxEdit", "Total current year capital gains: the capital gains before losses, discounts and "
                            "concessions."},
        {"Label17VTaxEdit", "Net capital losses you carry forward to later income years."}};
    // Each box gets the focus in turn, and F8 must show that box's own hint as the only dialog.
    for (const auto &[name, hint] : boxes) {
        auto *box = Control<TTaxEdit>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        box->setFocus();
        dialogs_.clear();
        QTest::keyClick(box, Qt::Key_F8);
        EXPECT_EQ(dialogs_.texts(), QStringList{hint}) << name;
    }
}

// Keeps downloaded advisories as the download leaves them.
void KeepAdvisories(const QList<QStringList> &sales, const QList<QStringList> &shares)
{
    // An empty list stores nothing, so its field keeps what the preset left.
    if (!sales.isEmpty()) {
        TRemotable data(QStringLiteral("ITRDataType"));
        for (const QStringList &s : sales) {
            TRemotable &sale = data.AddItem(QStringLiteral("CGTRentalSales"));
            // A sale's entries map by position onto these members. A null entry sets no member
            // while an empty one is set, yet the shown text leaves both out.
            const char *members[] = {"StreetAddressLine1", "StreetAddressLine2", "Suburb", "State"};
            for (int i = 0; i < s.size(); ++i)
                if (!s[i].isNull())
                    sale.SetWrapped(QLatin1String(members[i]), s[i]);
        }
        // Sales go to field 2396 and shares to 2402.
        StoreRemotableInField(data, 2396);
    }
    if (!shares.isEmpty()) {
        TRemotable data(QStringLiteral("ITRDataType"));
        for (const QStringList &s : shares) {
            TRemotable &share = data.AddItem(QStringLiteral("CGTShares"));
            // QStringList::value gives an empty string when the first entry is absent.
            share.SetWrapped(QStringLiteral("CompanyName"), s.value(0));
            // The ruling is set only when a second entry is given, so Beta Ltd shows alone.
            if (s.size() > 1)
                share.SetWrapped(QStringLiteral("QLVRuling"), s.value(1));
        }
        StoreRemotableInField(data, 2402);
    }
}

class CapitalGainsAdvisories : public ScreenFlowTest {
protected:
    // Shows 2001 afresh, so advisories must be stored before this is called. It returns the label,
    // or null when no such control is found, and calls AdjustBounds only on a found label.
    TTextLbl *Advisories()
    {
        ShowFresh(2001);
        auto *label = Control<TTextLbl>(QStringLiteral("AdvisoriesLbl"));
        if (label)
            label->AdjustBounds();
        return label;
    }
};

TEST_F(CapitalGainsAdvisories, RentalSalesAndShares)
{
    Preset(QString());
    // The expected text joins each sale's present members with ", ", skipping the null second line
    // of the first sale and the empty suburb of the second.
    KeepAdvisories({{"1 Main St", QString(), "Springfield", "VIC"}, {"2 High St", "Unit 4", "", "NSW"}},
                   {{"Acme Ltd", "CR 2007/1"}, {"Beta Ltd"}});
    TTextLbl *label = Advisories();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    const QStringList lines = label->plainTextLines();
    const QString text = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("1 Main St, Springfield, VIC"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2 High St, Unit 4, NSW"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Acme Ltd, CR 2007/1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Beta Ltd"))) << text.toStdString();
    // Four advisories still give a single link.
    EXPECT_EQ(label->LinkCount(), 1);
}

TEST_F(CapitalGainsAdvisories, SharesWithoutRentalSales)
{
    Preset(QString());
    KeepAdvisories({}, {{"Acme Ltd", "CR 2007/1"}});
    TTextLbl *label = Advisories();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    const QString text = label->plainTextLines().join(QLatin1Char('\n'));
    // With no rental sales, no text mentioning properties appears.
    EXPECT_FALSE(text.contains(QStringLiteral("properties")));
    EXPECT_TRUE(text.contains(QStringLiteral("Acme Ltd, CR 2007/1")));
}

TEST_F(CapitalGainsAdvisories, NoDownloadNoAdvisories)
{
    Preset(QString());
    TTextLbl *label = Advisories();
    ASSERT_NE(label, nullptr);
    // With nothing stored, the label is hidden.
    EXPECT_FALSE(label->isVisible());
}

TEST_F(CapitalGainsAdvisories, DownloadedTextIsDrawnAsTyped)
{
    Preset(QString());
    // Markup-like text from the download is expected back literally, and the link count stays at
    // one.
    KeepAdvisories({{"<T1>1 Main St", QString(), "Springfield", "VIC"}},
                   {{"<C12;Hhttps://evil.example>Acme<.>", "CR 2007/1"}});
    TTextLbl *label = Advisories();
    ASSERT_NE(label, nullptr);
    const QString text = label->plainTextLines().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("<T1>1 Main St, Springfield, VIC"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<C12;Hhttps://evil.example>Acme<.>, CR 2007/1"))) << text.toStdString();
    // Only the agency's own link.
    ASSERT_EQ(label->LinkCount(), 1);
}

TEST_F(ScreenFlowTest, CapitalGainsPagesShowTheirScreens)
{
    // Each page is shown on empty data and must show its own screen class.
    const std::pair<int, const char *> pages[] = {
        {2001, "TQCGT_01"},          {2002, "TQCGT_02"},            {2003, "TQCGT_03"},
        {2120, "TQCGT_FMISRelated"}, {2121, "TQCGT_UnappliedNCLs"}, {2122, "TQCGT_CalculatedGain"},
        {2123, "TQCGT_70"},          {2124, "TQCGT_72"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
