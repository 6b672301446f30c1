// "Preview or print": the presets, the items with data, the order of reports
// and pages, the orientation, the lodged-return reload, and the lists built
// for the drawn schedules.
#include "tests/print/screens/PrintPageTest.h"

#include "store/ScreenConfig.h"
#include "report/PreviewScreen.h"
#include "print/PrintedFormsData.h"
#include "print/screens/PrintScreen.h"
#include "print/screens/PrinterChoice.h"
#include "store/DuloFields.h"
#include "store/LodgedLock.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"
#include "tests/print/PrintFixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <memory>

namespace dulo {
namespace {

using test::PrintPageTest;
using test::SetScreenConfigItem;

const QString kLodgedQuestion = QStringLiteral(
    "This data file has been lodged and is locked to preserve your lodgment details.\r\n\r\n"
    "Any changes made to this file cannot be saved or printed.\r\n\r\n"
    "Your data will now be re-loaded from the saved file.\r\n\r\n"
    "Do you wish to continue?");

class PrintScreen : public PrintPageTest {
protected:
    TPrint *Screen() { return qobject_cast<TPrint *>(frame_->CurrentScreen()); }
    QCheckBox *Box(const QString &name) { return Control<QCheckBox>(name); }
    // Shows the page with only the named boxes ticked.
    void Tick(const QStringList &names)
    {
        ShowFresh(8103);
        ASSERT_EQ(ShownClass(), "TPrint");
        ASSERT_EQ(Step(QStringLiteral("click btnUnCheck")), QString());
        for (const QString &name : names)
            Box(name)->setChecked(true);
    }
    QStringList Print()
    {
        pages_.clear();
        EXPECT_EQ(Step(QStringLiteral("click btnPreview")), QString());
        return Screen()->PrintSteps();
    }
    QString PageText() const
    {
        QStringList texts;
        for (const TStreamPage &page : pages_)
            for (const TDrawItem &item : page.items)
                texts << item.text;
        return texts.join(QLatin1Char('\n'));
    }

};

// Each preset box is ticked by a fixture that gives its item data and left
// unticked by an empty return; the tax return pages are always ticked.
TEST_F(PrintScreen, PresetsFollowTheReturn)
{
    const std::pair<const char *, const char *> cases[] = {
        {"SupplementPages", "894 = 5\n582 = 5"},
        {"Business", "1080 = 100"},
        {"TaxCalculation", "671 = 10"},
        {"EmploymentTermination", "ws 1684/2: 711 = \"x\""},
        {"SuperannuationLumpSum", "ws 1682/2: 711 = \"x\""},
        {"FamilyAgreement", "406 = \"agreed\""},
        {"CGTSchedule", "1220 = 1\n169 = 10001"},
        {"CapitalAllowances", "764 = 5"},
        {"AdditionalInformation", "553 | a spouse line"},
        {"Worksheets", "ws 16/1: 711 = \"x\""},
        {"Notes", "399 | a note"},
        {"FTBC", "ws 22/1: 711 = \"x\""},
        {"CGT", "1201 = 5"},
        {"DepreciationWorksheets", "ws 185/1: 711 = \"x\""},
        {"BabyBonus", "ws 18/1: 711 = \"x\""},
    };
    for (const auto &[box, fixture] : cases) {
        SCOPED_TRACE(std::string(box) + " / " + fixture);
        Preset(QString::fromUtf8(fixture));
        ShowFresh(8103);
        EXPECT_TRUE(Box(QLatin1String(box))->isChecked());
        Preset(QString());
        ShowFresh(8103);
        EXPECT_FALSE(Box(QLatin1String(box))->isChecked());
        EXPECT_TRUE(Box(QStringLiteral("Taxreturnpages"))->isChecked());
    }
    // The capital gains schedule needs a large enough gain or the tick.
    Preset(QStringLiteral("1220 = 1\n169 = 10000"));
    ShowFresh(8103);
    EXPECT_FALSE(Box(QStringLiteral("CGTSchedule"))->isChecked());
}

TEST_F(PrintScreen, SectionHasData)
{
    const std::tuple<const char *, const char *, bool> cases[] = {
        {"Taxreturnpages", "", true},
        {"SupplementPages", "", false},
        {"SupplementPages", "146 = 10", true},
        {"Business", "1082 = 10", true},
        {"PaymentSummary", "", false},
        {"EmploymentTermination", "ws 1684/1: 711 = \"x\"", false},
        {"EmploymentTermination", "ws 1684/2: 711 = \"x\"", true},
        {"CGTSchedule", "ws 469/1: 711 = \"x\"", true},
        {"CGTSchedule", "", false},
        {"FamilyAgreement", "406 = \"x\"", true},
        {"Notes", "399 | n", true},
        {"DepreciationWorksheets", "ws 11/1: 711 = \"x\"", false},
        {"DepreciationWorksheets", "ws 12/1: 711 = \"x\"", true},
        {"BabyBonus", "", true},
        // "Select all" ticks the rental schedule for every return.
        {"RentalProperty", "", false},
        {"RentalProperty", "ws 4/1: 710 = \"1 Main St\"", true},
    };
    for (const auto &[box, fixture, expected] : cases) {
        SCOPED_TRACE(std::string(box) + " / " + fixture);
        Preset(QString::fromUtf8(fixture));
        ShowFresh(8103);
        EXPECT_EQ(Screen()->SectionHasData(Box(QLatin1String(box))), expected);
    }
}

// An item without data prints nothing yet is followed by a new page when a
// later item is ticked; the last item is never followed by one; a box whose
// name has no report is passed over without a page step.
TEST_F(PrintScreen, PageSteps)
{
    Preset(QStringLiteral("399 | a note to print"));
    SetScreenConfigItem("Prefill", QStringLiteral("TPersonalDetailsPrefill"),
                   {{"showInSummaryScreen", "true"}, {"prefillStatus", "1"}});
    Tick({"Taxreturnpages", "PaymentSummary", "TPersonalDetailsPrefill", "Notes"});
    EXPECT_EQ(Print(), QStringList({"run Taxreturnpages", "portrait", "page", "portrait", "page", "run Notes",
                                    "portrait"}));
    EXPECT_TRUE(PageText().contains(QStringLiteral("a note to print")));
    EXPECT_TRUE(PageText().contains(QStringLiteral("Page 1")));
}

TEST_F(PrintScreen, Orientation)
{
    Preset(QString());
    Tick({"Taxreturnpages", "CGTSchedule"});
    EXPECT_EQ(Print(), QStringList({"run Taxreturnpages", "portrait", "landscape", "page", "portrait"}));

    // Capital gains worksheets first, with asset register rows: the run
    // starts landscape, and the register prints.
    Preset(QStringLiteral("ws 451/1: 734 = 100; 729 = \"01/07/2000\""));
    Tick({"CGT"});
    const QStringList steps = Print();
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.first(), "landscape");
    EXPECT_TRUE(steps.contains("run CGTAssReg")) << steps.join(", ").toStdString();
    ASSERT_FALSE(pages_.isEmpty());
    EXPECT_EQ(pages_.first().orientation, TOrientation::Landscape);
}

TEST_F(PrintScreen, LodgmentReferenceLine)
{
    Preset(QStringLiteral("1479 = \"123 \"\n1715 = \"old\""));
    Tick({"Taxreturnpages"});
    Print();
    EXPECT_EQ(GetFieldText(1715), "Lodgment Ref No:  123");
    Preset(QStringLiteral("1715 = \"old\""));
    Tick({"Taxreturnpages"});
    Print();
    EXPECT_EQ(GetFieldText(1715), "");
}

// A lodged return changed since its save: No prints nothing, Yes prints the
// saved state, and a reload that fails prints nothing (the changes the user
// was told cannot be printed never reach paper).
TEST_F(PrintScreen, LodgedChangedReturn)
{
    const QString lodged = QStringLiteral("1479 = \"555\"\n1478 = \"x\"\n1490 = \"x\"\n7 = \"Savedname\"\n"
                                          "2 = \"123456782\"\n");
    Preset(lodged);
    SetLodgedMarker();
    CurrentReturnFileName = FilePath(QStringLiteral("LODGED.TAX"));
    ASSERT_TRUE(SaveReturnFile(CurrentReturnFileName));

    struct Case {
        const char *name;
        const char *answer;
        bool missingFile;
        bool prints;
    } cases[] = {{"No", "No", false, false}, {"Yes", "Yes", false, true}, {"failed reload", "Yes", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(OpenReturnFile(FilePath(QStringLiteral("LODGED.TAX"))), kReturnFileRead);
        CurrentReturnFileName = FilePath(c.missingFile ? QStringLiteral("GONE.TAX") : QStringLiteral("LODGED.TAX"));
        Tick({"Taxreturnpages"});
        SetFieldStr(7, QStringLiteral("Changedname"));
        DataChanged = true;
        dialogs_.clear();
        ASSERT_EQ(Step(QStringLiteral("answer ") + QLatin1String(c.answer)), QString());
        pages_.clear();
        ASSERT_EQ(Step(QStringLiteral("click btnPreview")), QString());
        ASSERT_FALSE(dialogs_.texts().isEmpty());
        EXPECT_EQ(dialogs_.texts().first(), kLodgedQuestion);
        EXPECT_EQ(!pages_.isEmpty(), c.prints);
        if (c.prints) {
            EXPECT_TRUE(PageText().contains(QStringLiteral("Savedname")));
            EXPECT_FALSE(PageText().contains(QStringLiteral("Changedname")));
        }
        if (c.missingFile)
            EXPECT_EQ(dialogs_.texts().size(), 2) << "the open error is shown";
    }
}

TEST_F(PrintScreen, DownloadedBoxesAndSelectAllNone)
{
    Preset(QStringLiteral("505 | x"));
    SetScreenConfigItem("Prefill", QStringLiteral("TBankInterestPrefill"), {{"prefillStatus", "6"}, {"messageSegmentTag", "2466"}});
    SetScreenConfigItem("Prefill", QStringLiteral("TSDPrefill"), {{"prefillStatus", "6"}, {"messageSegmentTag", "2466"}});
    SetScreenConfigItem("Prefill", QStringLiteral("TDINBPrefill"), {{"prefillStatus", "2"}});
    ShowFresh(8103);
    EXPECT_FALSE(Box(QStringLiteral("TBankInterestPrefill"))->isEnabled()) << "status 6 without its data";
    EXPECT_TRUE(Box(QStringLiteral("TDINBPrefill"))->isEnabled());
    EXPECT_TRUE(Box(QStringLiteral("TDINBPrefill"))->isChecked());
    EXPECT_FALSE(Box(QStringLiteral("TCLPrefill"))->isEnabled()) << "an empty status";
    ASSERT_NE(Box(QStringLiteral("TComplianceProfilingPrefill")), nullptr);
    EXPECT_EQ(Box(QStringLiteral("TComplianceProfilingPrefill"))->text(),
              QStringLiteral("Reminder – Carry forward capital losses"));
    EXPECT_EQ(Box(QStringLiteral("TBabyBonusPrefill")), nullptr);

    ASSERT_EQ(Step(QStringLiteral("click BtnCheck")), QString());
    EXPECT_FALSE(Box(QStringLiteral("TCLPrefill"))->isChecked());
    EXPECT_TRUE(Box(QStringLiteral("Notes"))->isChecked());
    ASSERT_EQ(Step(QStringLiteral("click btnUnCheck")), QString());
    EXPECT_FALSE(Box(QStringLiteral("Taxreturnpages"))->isChecked());
    EXPECT_FALSE(Box(QStringLiteral("TDINBPrefill"))->isChecked());
    ASSERT_EQ(Step(QStringLiteral("click btnOiAll")), QString());
    EXPECT_TRUE(Box(QStringLiteral("Notes"))->isChecked());
    EXPECT_FALSE(Box(QStringLiteral("Taxreturnpages"))->isChecked());

    Preset(QString());
    SetFieldStr(2466, QStringLiteral("<data/>"));
    SetScreenConfigItem("Prefill", QStringLiteral("TBankInterestPrefill"), {{"prefillStatus", "6"}, {"messageSegmentTag", "2466"}});
    ShowFresh(8103);
    EXPECT_TRUE(Box(QStringLiteral("TBankInterestPrefill"))->isEnabled()) << "status 6 with its data";
    EXPECT_EQ(Control<QLabel>(QStringLiteral("CurPrinter"))->text(), PrinterBoxText());
}

// Presets whose items the recompute derives from what the user typed: the
// rental schedule's tick from a property worksheet, the payment summary list
// from the business payment summaries, "see attachments" (135) from an
// answer that refers to them.
TEST_F(PrintScreen, PresetsFromTypedInputs)
{
    const std::pair<const char *, const char *> cases[] = {
        {"RentalProperty", "ws 4/1: 710 = \"1 Main St\"; 716 = 52; 717 = 2000"},
        {"PaymentSummary", "592 | 53004085616 | Payer | V | | | 100 | 1000"},
        {"AdditionalInformation", "69 = \"See Attachments\""},
    };
    for (const auto &[box, fixture] : cases) {
        SCOPED_TRACE(std::string(box) + " / " + fixture);
        for (const bool typed : {true, false}) {
            Preset(typed ? QString::fromUtf8(fixture) : QString());
            // The interview's pages recompute the return before the user
            // reaches this one.
            ShowFresh(350);
            ShowFresh(8103);
            EXPECT_EQ(Box(QLatin1String(box))->isChecked(), typed);
            // Without a property the rental schedule has nothing to print either.
            EXPECT_EQ(Screen()->SectionHasData(Box(QLatin1String(box))),
                      typed || (QLatin1String(box) != "PaymentSummary" && QLatin1String(box) != "RentalProperty"));
        }
    }
}

// The family benefit claim: the claim, then each further report when its
// worksheets pass their counts, each on a new page; nothing without a
// dependant.
TEST_F(PrintScreen, FamilyBenefitSequence)
{
    QString dependants, profiles, spouses;
    for (int i = 1; i <= 5; ++i)
        dependants += QStringLiteral("ws 22/%1: 710 = \"Child%1\"\n").arg(i);
    for (int i = 1; i <= 3; ++i) {
        profiles += QStringLiteral("ws 26/%1: 711 = \"01/07/2007\"\n").arg(i);
        spouses += QStringLiteral("ws 19/%1: 710 = \"Spouse%1\"; 712 = \"Spouse%1\"\n").arg(i);
    }
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("ws 22/1: 710 = \"Tom\""), {"run FTBC", "portrait"}},
        // Four dependants and two care profiles: below each count.
        {dependants.section(QLatin1Char('\n'), 0, 3) + QLatin1Char('\n') + profiles.section(QLatin1Char('\n'), 0, 1),
         {"run FTBC", "portrait"}},
        {dependants + profiles + spouses +
             QStringLiteral("1296 | 1 | 01/07/2007 | 31/12/2007 | 2 | 01/01/2008 | 30/06/2008\nws 1348/1: 711 = 1"),
         {"run FTBC", "page", "run FTBSpouseDetails", "page", "run FTBDependantDetails", "page",
          "run FTBFamilyProfile", "page",
          "run FTBAdditionalDependant", "page", "run FTBReturnToWork", "portrait"}},
        // A spouse without a dependant ticks the box but prints nothing.
        {QStringLiteral("ws 19/1: 712 = \"Sam\""), {"portrait"}},
    };
    for (const auto &[fixture, steps] : cases) {
        SCOPED_TRACE(fixture.toStdString());
        Preset(fixture);
        ShowFresh(8103);
        EXPECT_TRUE(Box(QStringLiteral("FTBC"))->isChecked());
        Tick({"FTBC"});
        EXPECT_EQ(Print().join(QStringLiteral(", ")), steps.join(QStringLiteral(", ")));
    }
}

// The baby bonus claim, with the transfer agreement on a page of its own
// when the claim names a transfer.
TEST_F(PrintScreen, BabyBonusSequence)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"ws 18/1: 710 = \"Baby\"", {"run BabyBonus", "portrait"}},
        {"ws 18/1: 710 = \"Baby\"; 735 = \"x\"", {"run BabyBonus", "page", "run BabyTransfer", "portrait"}},
        {"ws 18/1: 738 = \"x\"", {"run BabyBonus", "page", "run BabyTransfer", "portrait"}},
        {"", {"portrait"}},
    };
    for (const auto &[fixture, steps] : cases) {
        SCOPED_TRACE(fixture);
        Preset(QString::fromUtf8(fixture));
        Tick({"BabyBonus"});
        EXPECT_EQ(Print().join(QStringLiteral(", ")), steps.join(QStringLiteral(", ")));
    }
}

// The worksheets print in a fixed order, one report after another on new
// pages, and no page follows the last.
TEST_F(PrintScreen, WorksheetsOrder)
{
    Preset(QStringLiteral("ws 1710/2: 711 = \"Subsequent participant\"\n"
                          "ws 1710/1: 711 = \"Initial participant\"\n"
                          "ws 1682/1: 711 = \"x\"\nws 1680/1: 711 = \"x\"\nws 1675/1: 711 = \"x\"\n"
                          "ws 1684/1: 711 = \"x\"\nws 5/1: 712 = 1000\nws 799/1: 711 = \"x\"\n"
                          "ws 16/1: 711 = \"x\"\nws 17/1: 744 = \"Desk\""));
    Tick({"Worksheets"});
    const QStringList steps = Print();
    QStringList runs;
    for (const QString &step : steps)
        if (step.startsWith(QLatin1String("run ")))
            runs << step.mid(4);
    // The generated worksheets page first.
    EXPECT_EQ(runs, QStringList({"Worksheets", "DeductionforPPQ", "BusinessSTSImmediateWriteOff", "TManagedFundsAll",
                                 "TLowValuePool", "ETPWorksheet", "SuperIncomeStreamWorksheet",
                                 "NonSuperAnnuityWorksheet", "SuperLumpSumWorksheet", "FMIS_INCOM_INI",
                                 "FMIS_INCOM_SUB"}))
        << steps.join(", ").toStdString();
    EXPECT_EQ(steps.count(QStringLiteral("page")), runs.size() - 1);
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.last(), "portrait");
}

// ---- the lists the drawn schedules print ------------------------------------------

QStringList Rows(int field, int cells)
{
    QStringList rows;
    const QStringList *list = GetFieldLst(field);
    for (qsizetype i = 0; list && i < list->size(); i += cells)
        rows << list->mid(i, cells).join(QLatin1Char('|'));
    return rows;
}

TEST_F(PrintScreen, WorkingIncome)
{
    test::LoadFixtureInputs(QStringLiteral("2051 = 100\n394 = -1234.4\n56 = 0\n81 = 300\n2037 = 50"));
    print_steps::BuildWorkingIncomeLists();
    EXPECT_EQ(Rows(2056, 3), QStringList({"Salary or wages|1234/L|", "Work-related car expenses||300",
                                          "Net income from working (supplementary section)|50|"}));
    EXPECT_EQ(GetFieldText(2067), "100");
    // Nothing to list without the net income or its tick.
    test::LoadFixtureInputs(QStringLiteral("394 = 500"));
    print_steps::BuildWorkingIncomeLists();
    EXPECT_TRUE(Rows(2056, 3).isEmpty());
}

TEST_F(PrintScreen, SpouseLinesSplitAt140)
{
    test::LoadFixtureInputs(QString());
    SetFieldLst(553, QStringList{QString(300, QLatin1Char('s')), QStringLiteral("short")});
    print_steps::BuildScheduleLists();
    const QStringList *lines = GetFieldLst(2459);
    ASSERT_NE(lines, nullptr);
    QList<int> sizes;
    for (const QString &line : *lines)
        sizes << int(line.size());
    EXPECT_EQ(sizes, QList<int>({140, 140, 20, 5}));
}

TEST_F(PrintScreen, AssetRegister)
{
    // Adjusted cost bases win over the cost bases.
    test::LoadFixtureInputs(QStringLiteral("1151 = \"1/7/2001\"\n1152 = 10\n1153 = 20\n1154 = 30\n734 = 99"));
    print_steps::BuildAssetRegister();
    EXPECT_EQ(Rows(1102, 11),
              QStringList({"|01/07/2001||Adjusted Cost base - indexed|1A||     20.00||||",
                           "|01/07/2001||Adjusted Cost base - discount/non-indexed|1B||     10.00||||",
                           "|01/07/2001||Adjusted Reduced cost base|1C||     30.00||||"}));

    // Cost bases dated with the acquisition when the other date is earlier.
    test::LoadFixtureInputs(QStringLiteral("726 = \"01/01/2001\"\n729 = \"01/01/2000\"\n734 = 5"));
    print_steps::BuildAssetRegister();
    ASSERT_EQ(Rows(1102, 11).size(), 3);
    EXPECT_TRUE(Rows(1102, 11).first().startsWith("|01/01/2001||Cost base - indexed|1A|"));

    // Cost elements after the adjustment date; the copies of cell 5 left
    // empty by code; an element whose date does not read stays; the capital
    // proceeds row last.
    test::LoadFixtureInputs(QStringLiteral("1151 = \"30/06/2003\"\n742 = 500\n739 = \"05/05/2007\"\n722 = yes"));
    SetFieldLst(737, QStringList{"3A x", "01/07/2004", "c2", "Repairs", "100.00", "5", "", "n",
                                 "3B x", "01/07/2005", "c2", "Legal", "50.00", "6", "", "n",
                                 "2  x", "01/01/2002", "c2", "Old", "1.00", "7", "", "n",
                                 "6R x", "soon", "c2", "Rates", "9.00", "8", "", "n"});
    print_steps::BuildAssetRegister();
    EXPECT_EQ(Rows(1102, 11), QStringList({"|01/07/2004|c2|Repairs|3A||100.00|5|||n",
                                           "|01/07/2005|c2|Legal|3B||50.00||6||n",
                                           "|soon|c2|Rates|6R||9.00||8||n",
                                           "05/05/2007|05/05/2007||Capital proceeds|O|O|    500.00|||Y|"}));
    EXPECT_TRUE(FieldChecked(1196));
}

// The capital allowances schedule (worksheet 1 of type 13) is rebuilt by
// the validation that runs when the page shows: a schedule that is required
// survives showing the page and printing, typed in or built from the
// depreciation worksheets; one that is not required (the small business
// pools are used) is removed and prints nothing.
TEST_F(PrintScreen, CapitalAllowancesScheduleKeptWhileRequired)
{
    const struct {
        const char *name;
        QString preset;
        QString fixture;
        const char *line711;   // empty: the schedule is gone
    } cases[] = {
        {"typed in, no depreciation worksheets", "164 = 50000\n337 = 20000\nws 13/1: 711 = 5000; 714 = yes", {},
         "5000"},
        {"built from the low-value pool", "164 = 50000\n337 = 20000\nws 5/1: 712 = 1000; 715 = 700\nws 13/1: 711 = 1",
         {}, "700"},
        {"not required with the small business pools", {}, "business.return", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Preset(c.preset);
        if (!c.fixture.isEmpty())
            test::LoadReturnFixture(c.fixture);
        const bool kept = *c.line711 != '\0';
        ShowFresh(8103);
        ASSERT_EQ(ShownClass(), "TPrint");
        if (kept)
            EXPECT_TRUE(Box(QStringLiteral("CapitalAllowances"))->isChecked());
        ASSERT_EQ(Step(QStringLiteral("click btnUnCheck")), QString());
        Box(QStringLiteral("CapitalAllowances"))->setChecked(true);
        const QStringList steps = Print();
        EXPECT_EQ(steps.contains(QStringLiteral("run CapitalAllowances")), kept) << steps.join(", ").toStdString();
        EXPECT_EQ(WorksheetListNotEmpty(13), kept);
        if (!kept)
            continue;
        EXPECT_TRUE(PageText().contains(QLatin1String(c.line711))) << PageText().toStdString();
        LoadWorksheet(13, 1);
        EXPECT_EQ(GetFieldText(711), QLatin1String(c.line711));
        SaveWorksheet(13, 1);
    }
}

// "Schedules of additional information" from the category 2 income text:
// two category 2 amounts make it "See Attachments", and the schedule is
// preset when one of them is eligible income (typed here as special
// professional income) or a described row of the category 2 grids.
TEST_F(PrintScreen, AttachmentPresetFromTypedIncome)
{
    const struct {
        test::TFlowCase flow;
        bool ticked;
    } cases[] = {
        {{"special professional income beside other category 2 income", "847 | Prize | O | 300 | |", 2602,
          "type edt412 5000; Next; show 8103", 8103, "204 = \"See Attachments\"\n543 = 5000"},
         true},
        {{"special professional income alone", "", 2602, "type edt412 5000; Next; show 8103", 8103,
          "204 = \"Eligible Income not shown elsewhere\""},
         false},
        {{"two grid amounts, one described", "847 | Prize | O | 300 | |\n846 | | 200 | 0 |", 2602,
          "type edt412 100; type edt413 100; Next; show 8103", 8103, "204 = \"See Attachments\"\n543 = 0"},
         true},
        {{"two grid amounts, neither described", "847 | | O | 300 | |\n846 | | 200 | 0 |", 2602,
          "type edt412 100; type edt413 100; Next; show 8103", 8103, "204 = \"See Attachments\"\n543 = 0"},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flow.name);
        EXPECT_EQ(RunFlow(c.flow), TFailures());
        ASSERT_EQ(ShownClass(), "TPrint");
        EXPECT_TRUE(Box(QStringLiteral("AdditionalInformation"))->isEnabled());
        EXPECT_EQ(Box(QStringLiteral("AdditionalInformation"))->isChecked(), c.ticked);
    }
}

}  // namespace
}  // namespace dulo

namespace dulo {
namespace {

// Runs `act` on the modal dialog of type T once it is up.
template <typename T>
void WhenPrintModal(std::function<void(T *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// The pages are laid out for the printer chosen with "Printer setup"; the
// preview's print dialog opens on that printer, not the system's default.
// (Without a print server the system offers no printer: the name is a
// made-up one, offered to the preview and watched where it reaches the
// dialog's printer.)
TEST_F(PrintScreen, ThePrinterChosenInSetupIsTheOneThePrintDialogOpensOn)
{
    const TPrinterSetupDialog before = SetPrinterSetupDialog([](QString &name, QWidget *) {
        name = QStringLiteral("Office-Colour");
        return true;
    });
    Preset(QString());
    Tick({"Taxreturnpages"});
    ASSERT_EQ(Step(QStringLiteral("click btnPrintSetup")), QString());
    EXPECT_EQ(Control<QLabel>(QStringLiteral("CurPrinter"))->text(), "Office-Colour");
    Print();
    ASSERT_FALSE(pages_.isEmpty());

    TPreviewScreen preview;
    preview.SetPages(pages_);
    preview.printerNames = [] { return QStringList{QStringLiteral("Default-Mono"), QStringLiteral("Office-Colour")}; };
    QString selected;
    preview.selectPrinter = [&](QPrinter &, const QString &name) { selected = name; };
    bool opened = false;
    WhenPrintModal<QPrintDialog>([&](QPrintDialog *dialog) {
        opened = true;
        dialog->reject();
    });
    preview.btnPrintClick();
    EXPECT_TRUE(opened);
    EXPECT_EQ(preview.printerName, "Office-Colour");
    EXPECT_EQ(selected, "Office-Colour") << "the dialog's printer is set before it opens";

    // Forgotten (a new run of the program): the system's default again.
    ForgetChosenPrinter();
    TPreviewScreen fresh;
    EXPECT_EQ(fresh.printerName, QString());
    SetPrinterSetupDialog(before);
}

// "Preview or print" with nothing ticked says so and prints nothing.
TEST_F(PrintScreen, NothingTickedSaysSo)
{
    Preset(QString());
    Tick({});
    dialogs_.clear();
    EXPECT_TRUE(Print().isEmpty());
    EXPECT_TRUE(pages_.isEmpty());
    EXPECT_EQ(dialogs_.texts(), QStringList{QStringLiteral("Tick at least one item to print.")});
}

}  // namespace
}  // namespace dulo
