// The information-only print page (360), the download status page (324) and
// the previously downloaded data question (326).
#include "tests/print/screens/PrintPageTest.h"

#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "print/PrintedFormsData.h"
#include "print/screens/PrePopConfirm.h"
#include "print/screens/PrintInformationOnly.h"
#include "program/MainForm.h"
#include "store/DuloFields.h"
#include "store/ScreenConfig.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <memory>

namespace dulo {
namespace {

using test::PrintPageTest;
using test::SetScreenConfigItem;

const QString kReviewFirst = QStringLiteral("Please preview or print your data before proceeding.");

class DownloadStatus : public PrintPageTest {
protected:
    void TwoUnreviewed()
    {
        Preset(QString());
        for (const char *cls : {"TDBUSPaymentSummaries", "TWelfarePayments"})
            SetScreenConfigItem("InformationOnly", QLatin1String(cls), {{"hasData", "true"}, {"reviewed", "false"}});
    }
    QCheckBox *Box(const QString &name) { return Control<QCheckBox>(name); }
    TTextLbl *Notice() { return Control<TTextLbl>(QStringLiteral("YellowBoxLbl")); }

};

TEST_F(DownloadStatus, InformationOnlyWithoutData)
{
    Preset(QString());
    ShowFresh(360);
    ASSERT_EQ(ShownClass(), "TPrint_IO");
    EXPECT_TRUE(Notice()->isVisible());
    EXPECT_EQ(Notice()->CurrentSection(), 3);
    for (QCheckBox *box : frame_->CurrentScreen()->findChildren<QCheckBox *>())
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_FALSE(window_->InterviewBtn->isEnabled());
    EXPECT_EQ(Step(QStringLiteral("Next")), QString());
    EXPECT_NE(ShownClass(), "TPrint_IO");
    EXPECT_TRUE(dialogs_.texts().isEmpty());
}

// Unreviewed items keep the user here until printed; Back is allowed; an
// item printed alone is the only one marked; "None" keeps unreviewed items
// ticked.
TEST_F(DownloadStatus, InformationOnlyMustBeReviewed)
{
    TwoUnreviewed();
    ShowFresh(360);
    ASSERT_EQ(ShownClass(), "TPrint_IO");
    EXPECT_EQ(Notice()->CurrentSection(), 2);
    EXPECT_TRUE(Box("TDBUSPaymentSummaries")->isChecked());
    EXPECT_TRUE(Box("TWelfarePayments")->isChecked());
    EXPECT_FALSE(Box("TDINBPaymentSummaries")->isEnabled());

    EXPECT_EQ(Step(QStringLiteral("Next")), QString());
    EXPECT_EQ(ShownClass(), "TPrint_IO");
    EXPECT_EQ(dialogs_.texts(), QStringList{kReviewFirst});

    EXPECT_EQ(Step(QStringLiteral("click btnRfNone")), QString());
    EXPECT_TRUE(Box("TDBUSPaymentSummaries")->isChecked());

    Box("TWelfarePayments")->setChecked(false);
    EXPECT_EQ(Step(QStringLiteral("click btnPreview")), QString());
    auto *screen = qobject_cast<TPrint_IO *>(frame_->CurrentScreen());
    EXPECT_EQ(screen->PrintSteps(), QStringList{"run TDBUSPaymentSummaries"});
    EXPECT_TRUE(InformationOnlyReviewed(QStringLiteral("TDBUSPaymentSummaries")));
    EXPECT_FALSE(InformationOnlyReviewed(QStringLiteral("TWelfarePayments")));
    EXPECT_TRUE(Notice()->isVisible());
    ASSERT_FALSE(pages_.isEmpty());
    dialogs_.clear();
    EXPECT_EQ(Step(QStringLiteral("Next")), QString());
    EXPECT_EQ(dialogs_.texts(), QStringList{kReviewFirst});
    // Once printed, "None" unticks it.
    EXPECT_EQ(Step(QStringLiteral("click btnRfNone")), QString());
    EXPECT_FALSE(Box("TDBUSPaymentSummaries")->isChecked());
    EXPECT_TRUE(Box("TWelfarePayments")->isChecked());
}

TEST_F(DownloadStatus, InformationOnlyBothInOneRun)
{
    TwoUnreviewed();
    ShowFresh(360);
    EXPECT_EQ(Step(QStringLiteral("click btnPreview")), QString());
    auto *screen = qobject_cast<TPrint_IO *>(frame_->CurrentScreen());
    EXPECT_EQ(screen->PrintSteps(), QStringList({"run TDBUSPaymentSummaries", "page", "run TWelfarePayments"}));
    // On paper: two one-page items, the second on its own page, none after.
    ASSERT_EQ(pages_.size(), 2);
    for (const TStreamPage &page : pages_)
        EXPECT_TRUE(std::any_of(page.items.begin(), page.items.end(),
                                [](const TDrawItem &item) { return item.text == QLatin1String("Information only"); }));
    EXPECT_FALSE(Notice()->isVisible());
    EXPECT_EQ(Step(QStringLiteral("Next")), QString());
    EXPECT_TRUE(dialogs_.texts().isEmpty());
    EXPECT_NE(ShownClass(), "TPrint_IO");
}

// The interview button is off while page 360 shows and on again once it
// is left, unless the page reached is one of the welcome and roll-over
// pages (section 0), which keep it off whatever came before.
TEST_F(DownloadStatus, InterviewButtonAfterInformationOnly)
{
    const std::tuple<bool, int, bool> cases[] = {{false, 11, false}, {true, 350, true}};
    for (const auto &[answered, page, enabled] : cases) {
        SCOPED_TRACE(page);
        Preset(QString());
        if (answered)
            SetPrefillFlag(QStringLiteral("rolloverGrentleAnswered"), true);
        ShowFresh(360);
        ASSERT_EQ(ShownClass(), "TPrint_IO");
        EXPECT_FALSE(window_->InterviewBtn->isEnabled());
        EXPECT_EQ(Step(QStringLiteral("Next")), QString());
        EXPECT_EQ(ShownPageIndex, page);
        EXPECT_EQ(window_->InterviewBtn->isEnabled(), enabled);
        // The same page shown after one that leaves the button on.
        ShowFresh(350);
        ASSERT_TRUE(window_->InterviewBtn->isEnabled());
        ShowFresh(page);
        EXPECT_EQ(window_->InterviewBtn->isEnabled(), enabled);
    }
}

TEST_F(DownloadStatus, InformationOnlyBackIsAllowed)
{
    TwoUnreviewed();
    SetPrefillAttempted(QDateTime::currentDateTime());
    ShowFresh(324);
    ShowFresh(360);
    ASSERT_EQ(ShownClass(), "TPrint_IO");
    EXPECT_EQ(Step(QStringLiteral("Prev")), QString());
    EXPECT_TRUE(dialogs_.texts().isEmpty());
    EXPECT_NE(ShownClass(), "TPrint_IO");
}

// The status rows: sorted by rank then description; reminders without
// their data have none; items never attempted or hidden have no row.
TEST_F(DownloadStatus, StatusRowsAreSorted)
{
    Preset(QString());
    const std::pair<const char *, const char *> statuses[] = {
        {"TSDPrefill", "5"},        {"TCLPrefill", "0"},          {"TBankInterestPrefill", "2"},
        {"TDINBPrefill", "3"},      {"TManagedFundsPrefill", "1"}, {"TDAIPPrefill", "1"},
        {"TComplianceProfilingPrefill", "3"}, {"TDBUSPrefill", "4"}, {"TPersonalDetailsPrefill", "1"}};
    for (const auto &[cls, status] : statuses)
        SetScreenConfigItem("Prefill", QLatin1String(cls), {{"prefillStatus", QLatin1String(status)}});
    SetScreenConfigItem("Prefill", QStringLiteral("TDBUSPrefill"), {{"errorMessage", "Try again later"}});
    SetPrefillAttempted(QDateTime::currentDateTime());
    ShowFresh(324);
    ASSERT_EQ(ShownClass(), "TQPrePopConfirmation");
    auto *grid = Control<TXGrid>(QStringLiteral("PrePopStatusGrid"));
    QStringList rows;
    for (int r = 1; r < grid->RowCount(); ++r)
        rows << grid->Cells(0, r) + " / " + grid->Cells(1, r) + " / " + grid->Cells(2, r);
    EXPECT_EQ(rows, QStringList({"Attributed personal services payment summary / Data downloaded / 1",
                                 "Managed funds / Data downloaded / 1",
                                 "Individual non-business payment summary / Updated data downloaded / 2",
                                 "Bank interest / No updated data available / 3",
                                 "Voluntary agreement payment summary / Try again later / 4",
                                 "Government payments / No data available / 5",
                                 "Public company dividends / Data integrity error / 5",
                                 "Reminders / No data available / 5"}));
    EXPECT_EQ(Control<QLabel>(QStringLiteral("CurPrinter"))->text(), QStringLiteral("No printer selected"));
    EXPECT_FALSE(Control<QWidget>(QStringLiteral("AlertsPanel"))->isVisible());
}

// The alerts service is offered only when the kept download names the
// taxpayer.
TEST_F(DownloadStatus, AlertsPanelOnlyWithTheOffer)
{
    const QString kept = QStringLiteral(
        "<?xml version=\"1.0\"?>\n"
        "<Root xmlns=\"urn:TestNamespace\" xmlns:Pre1=\"Namespace1\" xmlns:Pre2=\"Namespace2\">\n"
        "<PrefillProxyResponse xmlns=\"urn:svc\"><ErrorCode>0</ErrorCode>\n"
        "<ITRResponse xmlns=\"urn:data\">\n<ITRData>\n<Client>\n<ClientDetail>\n"
        "<FamilyName><Value>Lee</Value></FamilyName>\n"
        "</ClientDetail>\n</Client>\n</ITRData>\n</ITRResponse>\n</PrefillProxyResponse>\n</Root>");
    for (const bool offer : {false, true}) {
        SCOPED_TRACE(offer);
        Preset(QString());
        if (offer)
            SetFieldLst(2338, kept.split(QLatin1Char('\n')));
        SetPrefillAttempted(QDateTime::currentDateTime());
        ShowFresh(324);
        ASSERT_EQ(ShownClass(), "TQPrePopConfirmation");
        EXPECT_EQ(Control<QWidget>(QStringLiteral("AlertsPanel"))->isVisible(), offer);
    }
}

// Printing: reminders without data and a status-4 item without its data are
// passed over; no page after the last.
TEST_F(DownloadStatus, StatusPrintsTheItemsWithData)
{
    Preset(QString());
    SetScreenConfigItem("Prefill", QStringLiteral("TBankInterestPrefill"), {{"prefillStatus", "1"}});
    SetScreenConfigItem("Prefill", QStringLiteral("TComplianceProfilingPrefill"), {{"prefillStatus", "3"}});
    SetScreenConfigItem("Prefill", QStringLiteral("TDBUSPrefill"), {{"prefillStatus", "4"}, {"messageSegmentTag", "2466"}});
    SetScreenConfigItem("Prefill", QStringLiteral("TSDPrefill"), {{"prefillStatus", "2"}});
    SetPrefillAttempted(QDateTime::currentDateTime());
    ShowFresh(324);
    EXPECT_EQ(Step(QStringLiteral("click btnPreview")), QString());
    auto *screen = qobject_cast<TQPrePopConfirmation *>(frame_->CurrentScreen());
    EXPECT_EQ(screen->PrintSteps(), QStringList({"run TBankInterestPrefill", "page", "run TSDPrefill"}));
    EXPECT_EQ(screen->CountPrintableItems(), 2);
}

TEST_F(DownloadStatus, NextPages)
{
    const std::tuple<const char *, const char *, int> cases[] = {
        {"hasInformationOnlyData", "true", 360}, {"rolloverGrentleAnswered", "true", 350}, {"", "", 11}};
    for (const auto &[flag, value, page] : cases) {
        SCOPED_TRACE(page);
        Preset(QString());
        if (*flag)
            SetPrefillFlag(QLatin1String(flag), true);
        EXPECT_EQ(PageAfterDownloadStatus(), page);
    }
    // 326: Yes goes to the previous verification when a password was kept.
    const std::pair<const char *, int> yes[] = {{"1481 = \"secret\"", 318}, {"", 311}};
    for (const auto &[fixture, page] : yes) {
        SCOPED_TRACE(page);
        Preset(QString::fromUtf8(fixture));
        ShowFresh(326);
        ASSERT_EQ(ShownClass(), "TQPrePopOver");
        EXPECT_EQ(Step(QStringLiteral("Yes")), QString());
        EXPECT_EQ(ShownPageIndex, page);
    }
}

}  // namespace
}  // namespace dulo
