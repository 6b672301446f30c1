// Managed funds: the question, the exclusion questions and the question for
// another statement.
#include "tests/screens/ScreenFlow.h"

#include "framework/base/ScreenConfig.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"

#include <QPushButton>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

const QString kDataExists = QStringLiteral(
    "Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for this item "
    "will be lost");
const QString kReview = QStringLiteral(
    "You are unable to use this section as you do not\rsatisfy all of the conditions. Do you wish to \rreview this "
    "question before proceeding?");
const QString kDelete = QStringLiteral(
    "You are unable to use this section as you do not\rsatisfy all of the conditions. You can enter all\ramounts from "
    "your managed funds distribution \rstatements into the relevant section of Dulo\r– for example, item 13 – Trusts, "
    "item 18 – \rCapital gains and item 20 – Foreign income. \rHowever, data exists for this item. Are you \rsure you "
    "want to delete it? If you select ‘Yes’, \rall data for this item will be lost.");
const QString kUnable = QStringLiteral(
    "You are unable to use this section as you do not\rsatisfy all of the conditions. You can enter all\ramounts from "
    "your managed funds distribution statements\rinto the relevant sections of Dulo. E.g 13 - Trusts,\r18 - Capital "
    "gains, and 20 - Foreign income");
const QString kAllNo = QStringLiteral("click CapitalLossesNo; click CapitalGainsNo; click ForeignTaxCreditsNo");
const QString kFund = QStringLiteral("ws 799/1: 739 = \"Growth fund\"; 715 = 10\n");

TEST_F(ScreenFlowTest, ManagedFundsQuestions)
{
    const TFlowCase cases[] = {
        {"301 Yes", "", 301, "Yes", 307, "", {}},
        {"301 No without funds", "", 301, "No", 1502, "", {}},
        {"301 No with a fund, accepted", kFund, 301, "answer Yes; No", 1502, "1550 =", {kDataExists}},
        {"all No", "", 307, kAllNo + "; Next", 302, "2369 = yes; 2357 = yes", {}},
        {"a Yes without funds or download", "", 307,
         "click CapitalLossesYes; click CapitalGainsNo; click ForeignTaxCreditsNo; Next", 1502, "", {kUnable}},
        {"a Yes with funds, deleted", kFund, 307,
         "answer Yes; click CapitalLossesNo; click CapitalGainsYes; click ForeignTaxCreditsNo; Next", 1502, "1550 =",
         {kDelete}},
        {"a Yes with funds, kept", kFund, 307,
         "answer No; click CapitalLossesNo; click CapitalGainsYes; click ForeignTaxCreditsNo; Next", 307, "",
         {kDelete}},
        {"304 Yes", "", 304, "Yes", 302, "2369 = yes", {}},
        {"304 No", "", 304, "No", 1502, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// A Yes with funds downloaded but no worksheet: Yes to the question stays
// to review the answers, No goes on to the preview of the download.
TEST_F(ScreenFlowTest, ManagedFundsExclusionWithADownloadOnly)
{
    for (TModalResult answer : {mrYes, mrNo}) {
        Preset(QString());
        const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
        const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
        for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (e.attribute(QStringLiteral("class")) == QLatin1String("TManagedFundsPrefill"))
                e.setAttribute(QStringLiteral("prefillStatus"), QStringLiteral("2"));
        SaveScreenConfig(config.get());
        ShowFresh(307);
        EXPECT_TRUE(FieldChecked(2360));
        dialogs_.clear();
        dialogs_.answer(answer);
        for (const char *step : {"click CapitalLossesYes", "click CapitalGainsNo", "click ForeignTaxCreditsNo", "Next"})
            EXPECT_TRUE(Step(QLatin1String(step)).isEmpty()) << step;
        EXPECT_EQ(dialogs_.texts(), QStringList{kReview});
        EXPECT_EQ(Shown(), answer == mrYes ? 307 : 308);
        EXPECT_TRUE(FieldChecked(2361));
    }
}

TEST_F(ScreenFlowTest, ManagedFundsExclusionNextNeedsEveryAnswer)
{
    Preset(QString());
    ShowFresh(307);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame_->BtnNext->isEnabled());
    EXPECT_TRUE(Step("click CapitalLossesYes").isEmpty());
    EXPECT_TRUE(Step("click CapitalGainsNo").isEmpty());
    EXPECT_FALSE(frame_->BtnNext->isEnabled());
    EXPECT_TRUE(Step("click ForeignTaxCreditsNo").isEmpty());
    EXPECT_TRUE(frame_->BtnNext->isEnabled());
    // Ticking No takes the question's Yes away.
    EXPECT_TRUE(Step("click CapitalLossesNo").isEmpty());
    EXPECT_FALSE(Control<QAbstractButton>("CapitalLossesYes")->isChecked());
}

TEST_F(ScreenFlowTest, ManagedFundsPagesShowTheirScreens)
{
    const std::pair<int, const char *> pages[] = {
        {301, "TQManagedFunds01"}, {307, "TQManagedFunds07"}, {304, "TQManagedFunds04"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
