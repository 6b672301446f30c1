// Managed funds: the question, the exclusion questions and the question for
// another statement.
#include "tests/screens/ScreenFlow.h"

#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "print/PrintedFormsData.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/ReviewRegistrations.h"
#include "store/ScreenConfig.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Shown when an exclusion answer is Yes with a download but no worksheet. The '\r' breaks are part
// of the text and must match the dialog exactly.
const QString kReview = QStringLiteral(
    "You are unable to use this section as you do not\rsatisfy all of the conditions. Do you wish to \rreview this "
    "question before proceeding?");
// Shown when an exclusion answer is Yes and fund worksheets exist. Yes deletes the item and No
// stays on 307.
const QString kDelete = QStringLiteral(
    "You are unable to use this section as you do not\rsatisfy all of the conditions. You can enter all\ramounts from "
    "your managed funds distribution \rstatements into the relevant section of Dulo\r– for example, item 13 – Trusts, "
    "item 18 – \rCapital gains and item 20 – Foreign income. \rHowever, data exists for this item. Are you \rsure you "
    "want to delete it? If you select ‘Yes’, \rall data for this item will be lost.");
// Shown when an exclusion answer is Yes with neither worksheets nor a download; the flow then
// moves on to 1502.
const QString kUnable = QStringLiteral(
    "You are unable to use this section as you do not\rsatisfy all of the conditions. You can enter all\ramounts from "
    "your managed funds distribution statements\rinto the relevant sections of Dulo. E.g 13 - Trusts,\r18 - Capital "
    "gains, and 20 - Foreign income");
// Answers No to all three exclusion questions on page 307.
const QString kAllNo = QStringLiteral("click CapitalLossesNo; click CapitalGainsNo; click ForeignTaxCreditsNo");
// Preset line for worksheet 1 of set 799, with the fund name in 739 and a value in 715.
const QString kFund = QStringLiteral("ws 799/1: 739 = \"Growth fund\"; 715 = 10\n");

class ManagedFundsFlow : public ScreenFlowTest {
protected:
    // Runs ";"-separated steps; the first failing step's complaint, or empty.
    QString Steps(const QString &steps)
    {
        // Empty parts are skipped, so a trailing ';' is harmless. Each step is trimmed before it
        // runs. The loop stops at the first failure so later steps never run on a screen the flow
        // did not expect.
        for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (const QString failed = Step(step.trimmed()); !failed.isEmpty())
                return failed;
        return {};
    }
};

// Marks the managed funds download as received (status "2").
void SetDownloadStatus(const QString &status)
{
    // The config is owned by the unique_ptr and written back by SaveScreenConfig. If no Prefill
    // child has the TManagedFundsPrefill class, nothing is changed. Every caller in this file
    // passes "2".
    const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
    const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
    for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.attribute(QStringLiteral("class")) == QLatin1String("TManagedFundsPrefill"))
            e.setAttribute(QStringLiteral("prefillStatus"), status);
    SaveScreenConfig(config.get());
}

// Keeps one downloaded distribution as the download leaves it.
void KeepDownloadedFund(const char *name, const char *trustCredits)
{
    // Builds one ManagedFundDistribution item inside an ITRDataType record and stores it in field
    // 2400. Every amount is fixed; only the institution name and the trust credits come from the
    // caller.
    TRemotable data(QStringLiteral("ITRDataType"));
    TRemotable &fund = data.AddItem(QStringLiteral("ManagedFundDistribution"));
    fund.SetWrapped(QStringLiteral("FinancialInstitutionName"), QLatin1String(name));
    fund.SetWrapped(QStringLiteral("NumberOfInvestors"), QStringLiteral("1"));
    fund.SetWrapped(QStringLiteral("ApportionedNonPrimaryProductionIncomeAmt"), QStringLiteral("250"));
    fund.SetWrapped(QStringLiteral("NonPrimaryProductionIncomeAmt"), QStringLiteral("1000"));
    fund.SetWrapped(QStringLiteral("ApportionedCreditTaxPaidByTrusteeAmt"), QLatin1String(trustCredits));
    StoreRemotableInField(data, 2400);
}

TEST_F(ManagedFundsFlow, ManagedFundsQuestions)
{
    // On 301, Yes leads to the exclusion questions on 307, and No leads to 1502 once any fund data
    // is deleted, clearing 1550. All No on 307 goes to the fund worksheet 302 with 2369 and 2357
    // set. A Yes goes to 1502 or stays on 307, depending on the funds and the answer given. On
    // 304, Yes starts another statement on 302 and No leaves for 1502.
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
TEST_F(ManagedFundsFlow, ManagedFundsExclusionWithADownloadOnly)
{
    // Each pass starts from an empty return and sets the download status inline, the same way
    // SetDownloadStatus does.
    for (TModalResult answer : {mrYes, mrNo}) {
        Preset(QString());
        const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
        const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
        for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (e.attribute(QStringLiteral("class")) == QLatin1String("TManagedFundsPrefill"))
                e.setAttribute(QStringLiteral("prefillStatus"), QStringLiteral("2"));
        SaveScreenConfig(config.get());
        ShowFresh(307);
        // Field 2360 is checked as soon as 307 is shown with the download present.
        EXPECT_TRUE(FieldChecked(2360));
        // Clearing first means only this pass's dialogs are compared. The queued answer replies to
        // the kReview question raised by Next.
        dialogs_.clear();
        dialogs_.answer(answer);
        for (const char *step : {"click CapitalLossesYes", "click CapitalGainsNo", "click ForeignTaxCreditsNo", "Next"})
            EXPECT_TRUE(Step(QLatin1String(step)).isEmpty()) << step;
        EXPECT_EQ(dialogs_.texts(), QStringList{kReview});
        // Yes keeps the user on 307 to review the answers, and No goes on to the preview page 308.
        // Field 2361 ends up checked either way.
        EXPECT_EQ(Shown(), answer == mrYes ? 307 : 308);
        EXPECT_TRUE(FieldChecked(2361));
    }
}

// All No with a download writes its funds as worksheets, once.
TEST_F(ManagedFundsFlow, ManagedFundsDownloadWrittenOnce)
{
    // Both passes go through 307 to 302. The worksheet count staying at 1 after the second pass
    // shows the download is not turned into worksheets again.
    Preset(QString());
    SetDownloadStatus(QStringLiteral("2"));
    KeepDownloadedFund("Fund A", "0");
    for (int pass = 0; pass < 2; ++pass) {
        ShowFresh(307);
        // The answers of the first pass are kept.
        EXPECT_EQ(Steps(pass == 0 ? kAllNo + QStringLiteral("; Next") : QStringLiteral("Next")), QString());
        EXPECT_EQ(Shown(), 302) << pass;
        EXPECT_EQ(HighestWorksheetNumber(799), 1) << pass;
        EXPECT_TRUE(FieldChecked(2362));
        EXPECT_TRUE(FieldChecked(2361));
    }
    // A downloaded fund's worksheet name is prefixed "(PRE-FILL) " and 740 holds "PRE-FILL". Each
    // LoadWorksheet in these tests is paired with a SaveWorksheet of the same worksheet.
    LoadWorksheet(799, 1);
    EXPECT_EQ(GetFieldText(710), QStringLiteral("(PRE-FILL) Fund A"));
    EXPECT_EQ(GetFieldText(740), QStringLiteral("PRE-FILL"));
    SaveWorksheet(799, 1);
}

const QString kFundsGreater =
    QStringLiteral("\"Net capital gains\" cannot be greater than \"Total current year capital gains\".");
const QString kFundsBoth = QStringLiteral("You must fill in both \"Net capital gains\" and \"Total current year capital "
                                     "gains\" if you fill in either of these fields.");
const QString kNeeds13U = QStringLiteral("Trust credits or deductions cannot be shown unless trust income is also "
                                         "shown - complete Label 13U - Non primary production income.");
const QString k20ELess = QStringLiteral(
    "Assessable foreign source income cannot be less than the amount of other net foreign source income. Labels "
    "20E and 20M must both be completed. Only the amount shown at 20M is included in your taxable income.");
const QString kForeignCredits = QStringLiteral(
    "Trust credits have been entered at 13A without trust income at 13U or total current year capital gains at 18H. "
    "Before you can lodge your return, you must complete 13U or 18H either on this screen or at item 13 - Trusts or "
    "item 18 - Capital Gains.");
// Unlike the other messages, this one breaks its lines with "\r\n".
const QString kNotReviewed = QStringLiteral(
    "Dulo has detected that you have not reviewed all downloaded worksheets. If you\r\nwish to proceed without "
    "completing this review now click OK. You will not be able to\r\nlodge until you have reviewed all downloaded "
    "worksheets. Otherwise click Cancel.");
// Prefixes most steps below, because a fund without a name is refused before any other check.
const QString kName = QStringLiteral("type NameOfFundTaxEdit Fund X; ");

TEST_F(ManagedFundsFlow, ManagedFundWorksheetChecks)
{
    // In the cases, net capital gains of 5000 against 4000 total is refused, as is net alone.
    // Trust credits without income and 20M above 20E are refused. 20E of 0 with 20M empty passes
    // to 304. The 13A warning appears once over two Nexts and the run ends on 304 with 2369 = yes.
    // 13S of 0.01 leads to 303, while 13S of 0 leads to 304; both set 2181. A stored fund with
    // credits also leads to 303.
    const TFlowCase cases[] = {
        {"18A above 18H", "", 302, kName + "type Label17ATaxEdit 5000; type Label17HTaxEdit 4000; Next", 302, "",
         {kFundsGreater}},
        {"18A alone", "", 302, kName + "type Label17ATaxEdit 5000; Next", 302, "", {kFundsBoth}},
        {"13Y without 13U", "", 302, kName + "type Label12YTaxEdit 10; Next", 302, "", {kNeeds13U}},
        {"20M above 20E", "", 302, kName + "type Label19ETaxEdit 10; type Label19MTaxEdit 20; Next", 302, "",
         {k20ELess}},
        {"20E entered zero, 20M empty", "", 302, kName + "type Label19ETaxEdit 0; Next", 304, "", {}},
        {"no name", "", 302, "type Label12UTaxEdit 10; Next", 302, "",
         {QStringLiteral("You must enter a name for this managed fund")}},
        {"13A warned once", "", 302, kName + "type Label12ATaxEdit 100; Next; Next", 304, "2369 = yes",
         {kForeignCredits}},
        {"13S a cent", "", 302, kName + "type Label12UTaxEdit 10; type Label12STaxEdit 0.01; Next", 303,
         "2181 = yes", {}},
        {"13S entered zero", "", 302, kName + "type Label12UTaxEdit 10; type Label12STaxEdit 0; Next", 304,
         "2181 = yes", {}},
        {"a stored fund with credits", "ws 799/1: 710 = \"Old\"; 739 = \"Old\"; 711 = 5; 715 = 3\n", 302,
         kName + "Next", 303, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// A downloaded fund still waiting for its review: Next asks, Cancel stays
// on the worksheet with nothing stored.
TEST_F(ManagedFundsFlow, ManagedFundUnreviewedDownloadAsks)
{
    // Two downloads are kept; all No on 307 then writes worksheets from the download.
    Preset(QString());
    SetDownloadStatus(QStringLiteral("2"));
    KeepDownloadedFund("Fund A", "0");
    KeepDownloadedFund("Fund A", "0");
    ShowFresh(307);
    ASSERT_EQ(Steps(kAllNo + QStringLiteral("; Next")), QString());
    // A second downloaded worksheet that was never shown.
    LoadWorksheet(799, 2);
    SetFieldStr(710, QStringLiteral("(PRE-FILL) Fund B"));
    SetFieldVal(725, 7);
    SaveWorksheet(799, 2);
    MarkLookupRequiresSave(QStringLiteral("TQManagedFunds02|7"));
    ShowFresh(302);
    dialogs_.clear();
    // The queued Cancel answers the question Next raises, so the screen stays on 302. OK in the
    // second run lets Next go on to 304.
    EXPECT_EQ(Steps("answer Cancel; Next"), QString());
    EXPECT_EQ(dialogs_.texts(), QStringList{kNotReviewed});
    EXPECT_EQ(Shown(), 302);
    dialogs_.clear();
    EXPECT_EQ(Steps("answer OK; Next"), QString());
    EXPECT_EQ(dialogs_.texts(), QStringList{kNotReviewed});
    EXPECT_EQ(Shown(), 304);
}

// Renaming a fund renames its additional-information entry; Next walks the
// stored funds and leaves the edited one as it was entered.
TEST_F(ManagedFundsFlow, ManagedFundRenameAndWalk)
{
    // Field 1563 is a flat list of four entries per fund: the name and then three values. Here
    // "Other" starts at index 4.
    Preset(QStringLiteral("ws 799/1: 710 = \"(MANUAL) Old\"; 739 = \"Old\"; 740 = \"MANUAL\"; 711 = 5\n"
                          "ws 799/2: 710 = \"(MANUAL) Other\"; 739 = \"Other\"; 740 = \"MANUAL\"; 711 = 7\n"
                          "1563 | Old | a | b | c\n1563 | Other | d | e | f\n"));
    ShowFresh(302);
    // The page opens in the name box; choosing another worksheet from the
    // list takes the focus out of it first.
    ASSERT_EQ(Steps("leave"), QString());
    // Switches the screen to worksheet 2 from the panel, as picking it from the list would.
    frame_->OpenWorksheet(799, 2);
    ASSERT_EQ(Control<QLineEdit>("NameOfFundTaxEdit")->text(), QStringLiteral("Other"));
    EXPECT_EQ(Steps("type NameOfFundTaxEdit Renamed; leave"), QString());
    // Only the renamed fund's name entry changes; its three values and the other fund's entry
    // stay.
    EXPECT_EQ(*GetFieldLst(1563), (QStringList{"Old", "a", "b", "c", "Renamed", "d", "e", "f"}));
    // Next stores 9 in worksheet 2's 711 under the new name, and worksheet 1 keeps "Old".
    EXPECT_EQ(Steps("type Label12UTaxEdit 9; Next"), QString());
    EXPECT_EQ(Shown(), 304);
    LoadWorksheet(799, 2);
    EXPECT_EQ(GetFieldText(739), QStringLiteral("Renamed"));
    EXPECT_EQ(static_cast<double>(GetFieldVal(711, false)), 9);
    SaveWorksheet(799, 2);
    LoadWorksheet(799, 1);
    EXPECT_EQ(GetFieldText(739), QStringLiteral("Old"));
    SaveWorksheet(799, 1);
}

// Delete on the worksheet panel: the fund goes with its additional
// information entry, the totals follow, and the screen shows the fund that
// takes its place, which Next then stores unchanged.
TEST_F(ManagedFundsFlow, ManagedFundDeletedFromThePanel)
{
    Preset(QStringLiteral("ws 799/1: 710 = \"(MANUAL) Old\"; 739 = \"Old\"; 740 = \"MANUAL\"; 711 = 5; 715 = 2\n"
                          "ws 799/2: 710 = \"(MANUAL) Other\"; 739 = \"Other\"; 740 = \"MANUAL\"; 711 = 7; 715 = 3\n"
                          "1563 | Old | Legal disability | 50 | 2.00\n1563 | Other | Legal disability | 60 | 3.00\n"));
    // Recomputes the totals from the preset worksheets: 711 of 5 + 7 gives 1551 = 12.
    ManagedFundsWorksheetTotals();
    ASSERT_EQ(static_cast<double>(GetFieldVal(1551, false)), 12);
    ShowFresh(302);
    frame_->OpenWorksheet(799, 1);
    ASSERT_EQ(Control<QLineEdit>("NameOfFundTaxEdit")->text(), QStringLiteral("Old"));
    ASSERT_EQ(frame_->lstPickList->currentRow(), 0);

    // Declined: nothing goes.
    dialogs_.clear();
    dialogs_.answer(mrNo);
    // With No queued, the click asks the question and deletes nothing.
    QTest::mouseClick(frame_->btnRemove, Qt::LeftButton);
    EXPECT_EQ(HighestWorksheetNumber(799), 2);
    EXPECT_EQ(dialogs_.texts(), QStringList{QStringLiteral("Are you sure you want to delete the selected worksheet?")});

    dialogs_.answer(mrYes);
    QTest::mouseClick(frame_->btnRemove, Qt::LeftButton);
    // Lets queued events run so the screen shows the fund that moved into the deleted one's place
    // before it is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(HighestWorksheetNumber(799), 1);
    EXPECT_EQ(Control<QLineEdit>("NameOfFundTaxEdit")->text(), QStringLiteral("Other"));
    EXPECT_EQ(Control<QLineEdit>("Label12UTaxEdit")->text(), QStringLiteral("7"));
    // The deleted fund's four 1563 entries go with it. 1551 drops to the remaining fund's 7, and
    // the pick list's first row is that fund.
    EXPECT_EQ(*GetFieldLst(1563), (QStringList{"Other", "Legal disability", "60", "3.00"}));
    EXPECT_EQ(static_cast<double>(GetFieldVal(1551, false)), 7);
    EXPECT_EQ(frame_->lstPickList->item(0)->text(), QStringLiteral("(MANUAL) Other"));

    // Next stores the shown fund unchanged and leaves for 303, still with one worksheet.
    EXPECT_EQ(Steps("Next"), QString());
    EXPECT_EQ(Shown(), 303);
    EXPECT_EQ(HighestWorksheetNumber(799), 1);
    LoadWorksheet(799, 1);
    EXPECT_EQ(GetFieldText(739), QStringLiteral("Other"));
    EXPECT_EQ(static_cast<double>(GetFieldVal(711, false)), 7);
    SaveWorksheet(799, 1);
}

// The long 13A caption wraps inside its column instead of running under the
// share column, and the rows below make room for it.
TEST_F(ManagedFundsFlow, ManagedFundCaptionsShowWhole)
{
    Preset(QString());
    ShowFresh(302);
    // Captions in top-to-bottom order. Each must start at or below the bottom of the one before,
    // so no two overlap.
    const char *names[] = {"Label12U", "Label12Y", "Label12Q", "Label12R", "Label12S", "Label12A",
                           "Label17A", "Label17H", "Label19E", "Label19M", "Label19O", "Label19F"};
    int bottom = 0;
    for (const char *name : names) {
        SCOPED_TRACE(name);
        auto *caption = Control<QLabel>(QLatin1String(name) + QStringLiteral("CaptionStaticText"));
        ASSERT_TRUE(caption);
        const QFontMetrics metrics(caption->font());
        // Height 1000 leaves the text room to grow. Word wrap is passed only when the caption
        // wraps, so a one-line caption is measured at its full width.
        const QRect needed = metrics.boundingRect(QRect(0, 0, caption->width(), 1000),
                                                  caption->wordWrap() ? int(Qt::TextWordWrap) : 0, caption->text());
        EXPECT_LE(needed.width(), caption->width());
        EXPECT_LE(needed.height(), caption->height());
        // 332 is the x of the "Your share" heading (checked in ManagedFundTotalsAreReadOnly), so
        // no caption runs under that column.
        EXPECT_LE(caption->geometry().right(), 332);
        EXPECT_GE(caption->y(), bottom);
        bottom = caption->geometry().bottom();
        auto *box = Control<QWidget>(QLatin1String(name) + QStringLiteral("TaxEdit"));
        // Each box starts no lower than its caption and ends inside the client panel.
        EXPECT_LE(box->y(), caption->y());
        EXPECT_LE(box->geometry().bottom(), frame_->ClientPanel->height());
    }
    EXPECT_TRUE(Control<QLabel>("Label12ACaptionStaticText")->wordWrap());
}

// The totals of a downloaded fund are for reading only.
TEST_F(ManagedFundsFlow, ManagedFundTotalsAreReadOnly)
{
    Preset(QString());
    SetDownloadStatus(QStringLiteral("2"));
    KeepDownloadedFund("Fund A", "0");
    ShowFresh(307);
    ASSERT_EQ(Steps(kAllNo + QStringLiteral("; Next")), QString());
    ASSERT_EQ(Shown(), 302);
    frame_->OpenWorksheet(799, 1);
    auto *total = Control<QLineEdit>("Label12UTotal");
    EXPECT_TRUE(total->isVisible());
    // The total takes no focus; the key clicks below reach it only because QTest sends them to the
    // widget directly.
    EXPECT_EQ(total->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Control<QWidget>("YourShareHeading")->x(), 332);
    const QString before = total->text();
    EXPECT_FALSE(before.isEmpty());
    dialogs_.clear();
    // A typed digit and then an arrow key raise the read-only message once, and the text stays as
    // before.
    QTest::keyClick(total, Qt::Key_5);
    QTest::keyClick(total, Qt::Key_Left);
    EXPECT_EQ(dialogs_.texts(),
              QStringList{QStringLiteral("You cannot edit this field as it is for information purposes only. Make any "
                                         "necessary adjusts to the Your Share column.")});
    EXPECT_EQ(total->text(), before);
    QApplication::processEvents();
    // The worksheet panel carries its heading, not the label's name.
    EXPECT_EQ(frame_->WsheetHdrLbl->plainText(), QStringLiteral("Existing worksheets"));
    // Saves a picture of the window beside the test executable; save returns false if the file
    // cannot be written.
    const QPixmap picture = window_->grab();
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/managed_funds_302.png")));
}

// Page 308 lets the user on only after a preview; the preview shows the
// downloaded funds.
TEST_F(ManagedFundsFlow, ManagedFundsPreviewGate)
{
    Preset(QString());
    SetDownloadStatus(QStringLiteral("2"));
    KeepDownloadedFund("Fund A", "0");
    ShowFresh(307);
    ASSERT_EQ(Steps(kAllNo + QStringLiteral("; Next")), QString());
    // Clears 2363, the flag the preview sets, so the gate on 308 applies.
    SetFieldUnchecked(2363);
    ShowFresh(308);
    // The printer label is checked only when the system has no default printer.
    if (QPrinterInfo::defaultPrinterName().isEmpty())
        EXPECT_EQ(Control<QLabel>("PrinterNameLabel")->text(), QStringLiteral("No printer selected"));
    dialogs_.clear();
    EXPECT_EQ(Steps("Next"), QString());
    EXPECT_EQ(dialogs_.texts(), QStringList{QStringLiteral("You must preview or print your data before proceeding.")});
    EXPECT_EQ(Shown(), 308);

    QList<TReportPage> previewed;
    // Captures the report pages instead of showing them. The page stream hook is a no-op so
    // nothing opens, and both hooks are restored right after the click.
    const TReportPreviewer installed =
        SetReportPreviewer([&previewed](const QList<TReportPage> &pages) { previewed = pages; });
    const TPageStreamPreviewer stream = SetPageStreamPreviewer([](const TPageStream &) {});
    EXPECT_EQ(Steps("click btnPreview"), QString());
    SetPageStreamPreviewer(stream);
    SetReportPreviewer(installed);
    ASSERT_EQ(previewed.size(), 1);
    // One page whose first text is the downloaded fund's name. After the preview, 2363 is checked
    // and the worksheet page no longer needs review.
    EXPECT_EQ(previewed[0].texts.value(0).value, QStringLiteral("Fund A"));
    EXPECT_TRUE(FieldChecked(2363));
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQManagedFunds02")));
    dialogs_.clear();
    EXPECT_EQ(Steps("Next"), QString());
    EXPECT_THAT(dialogs_.texts(), IsEmpty());
    EXPECT_EQ(Shown(), 1502);
}

TEST_F(ManagedFundsFlow, ManagedFundsExclusionNextNeedsEveryAnswer)
{
    Preset(QString());
    ShowFresh(307);
    // Lets pending events settle so Next's enabled state reflects the fresh page.
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame_->BtnNext->isEnabled());
    // Next stays disabled until all three questions have an answer, whether Yes or No.
    EXPECT_TRUE(Step("click CapitalLossesYes").isEmpty());
    EXPECT_TRUE(Step("click CapitalGainsNo").isEmpty());
    EXPECT_FALSE(frame_->BtnNext->isEnabled());
    EXPECT_TRUE(Step("click ForeignTaxCreditsNo").isEmpty());
    EXPECT_TRUE(frame_->BtnNext->isEnabled());
    // Ticking No takes the question's Yes away.
    EXPECT_TRUE(Step("click CapitalLossesNo").isEmpty());
    EXPECT_FALSE(Control<QAbstractButton>("CapitalLossesYes")->isChecked());
}

TEST_F(ManagedFundsFlow, ManagedFundsPagesShowTheirScreens)
{
    const std::pair<int, const char *> pages[] = {
        {301, "TQManagedFunds01"}, {307, "TQManagedFunds07"}, {302, "TQManagedFunds02"}, {308, "TQManagedFunds08"},
        {304, "TQManagedFunds04"}};
    for (auto [page, cls] : pages) {
        // Each page is shown from an empty return so one page's answers cannot change the class of
        // the next.
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
