// The worked-out worksheet screens of an asset: what 2016 leaves in the
// worksheet, the views and the print buttons, and the printed worksheets.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/TaxEdit.h"
#include "framework/XGrid.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGTModule.h"
#include "modules/cgt/CGTScreenFactory.h"
#include "modules/cgt/CGTWorksheetPrint.h"
#include "modules/cgt/QCGT_58.h"
#include "modules/cgt/QCGT_58A.h"
#include "modules/cgt/QCGT_59a.h"
#include "print/PrintedFormsData.h"
#include "report/ReportRender.h"
#include "store/tree/DuloData.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <functional>

namespace dulo {
namespace {

using namespace cgt;

class TWorksheetStandIn : public shell::TModuleScreen {
public:
    TWorksheetStandIn()
    {
        setObjectName(QStringLiteral("TQCGT_40"));
        ShowNextButton = true;
        ShowPrevButton = true;
    }
};
TChildForm *MakeStandIn() { return new TWorksheetStandIn; }
const char *const kNextPages[] = {"TQCGT_40"};

QString RunTool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

void WorkedWorksheetAsset()
{
    SetFieldStr(fld::Description, "Bhp Shares");
    SetFieldStr(fld::AssetCode, "SA");
    SetFieldStr(fld::AcquisitionDate, "10/10/1995");
    SetFieldLst(fld::CostElements, QStringList{"1 \u2013 Purchase/Acquisition cost", "10/10/1995", "10/10/1995",
                                               "Purchase", "5000", "", "", ""});
    SetFieldStr(fld::EventDate, "01/08/2007");
    SetFieldVal(fld::Proceeds, 9000);
}

class CGTWorksheetScreens : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return CGTModuleConfig(); }

    void SetUp() override
    {
        test::ModuleTest::SetUp();
        // The page after the worksheets (2017) stands in for its own.
        for (const char *name : kNextPages)
            RegisterCGTScreenClass(QLatin1String(name), &MakeStandIn);
        // The preview is stood in for: the pages run are kept.
        plainPreviewer_ = SetReportPreviewer([](const QList<TReportPage> &) {});
        previewer_ = SetPageStreamPreviewer([this](const TPageStream &pages) { printed_ << pages; });
    }
    void TearDown() override
    {
        SetPageStreamPreviewer(previewer_);
        SetReportPreviewer(plainPreviewer_);
        for (const char *name : kNextPages)
            RegisterCGTScreenClass(QLatin1String(name), nullptr);
        RegisterCGTScreenClasses();
        test::ModuleTest::TearDown();
    }

    // The module at `page` with worksheet 1 of `kind` filled by `fill`.
    void Open(int page, int kind, const std::function<void()> &fill)
    {
        main_ = std::make_unique<shell::TMainForm>();
        shell::SetMainForm(main_.get());
        frame_ = main_->Frame();
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
        fill();
        frame_->SaveWorksheet(kind, 1);
        frame_->SelectedWorksheetType = kind;
        frame_->EditExistingWorksheet = true;
        frame_->SelectedWorksheetNo = 1;
        InterviewHistory = {2001};
        Go(page);
    }
    TCGTWorksheetScreen *Screen() const { return qobject_cast<TCGTWorksheetScreen *>(frame_->CurrentScreen()); }
    // Worksheet 1 of the kind into the current fields.
    void LoadStored(int kind) { frame_->LoadWorksheet(kind, 1); }

    QList<TPageStream> printed_;
    TPageStreamPreviewer previewer_;
    TReportPreviewer plainPreviewer_;
};

TEST_F(CGTWorksheetScreens, TheWorkedAssetAfter2016)
{
    Open(2016, kKindShares, WorkedWorksheetAsset);
    ASSERT_EQ(ShownClass(), "TQCGT_58");
    EXPECT_EQ(Screen()->AssetNameLbl->text(), "Bhp Shares");
    EXPECT_EQ(Screen()->SelectedView(), 0);
    EXPECT_TRUE(Screen()->FirstMessageLbl->isVisible());
    EXPECT_FALSE(Screen()->Find<TTaxEdit>("Box1138")->isEnabled());
    Click(frame_->BtnNext);
    ASSERT_EQ(Shown(), 2017);
    LoadStored(kKindShares);

    EXPECT_EQ(GetFieldStr(1101), "10/10/1995");
    EXPECT_EQ(*GetFieldLst(1105), (QStringList{"10/10/1995", "Purchase", "5000.00", "", "5000.00", "", "118.5", "123.4",
                                               "1.041", "5205.00", "", "5000.00"}));
    struct Box { int field; long double value; };
    const Box boxes[] = {
        {1106, 5000}, {1107, 5205}, {1108, 5000}, {1112, 5000}, {1113, 5205}, {1114, 5000},
        {1115, cgt::kEnteredZero}, {1116, cgt::kEnteredZero}, {1117, cgt::kEnteredZero}, {1118, 5000}, {1119, 5205}, {1120, 5000},
        {1122, 123.4L}, {1123, 9000}, {1130, 9000}, {1131, 5205}, {1132, 3795}, {1133, 9000}, {1134, 5000},
        {1135, 4000}, {1136, 0}, {1137, 0}, {1138, 0}, {1139, 0}, {1140, 0}, {1141, 0},
    };
    for (const Box &b : boxes)
        EXPECT_NEAR(double(GetFieldVal(b.field, false)), double(b.value), 1e-9) << b.field;
    EXPECT_EQ(GetFieldStr(1121), "01/08/2007");
    EXPECT_EQ(GetFieldText(1122), "123.40");
    EXPECT_TRUE(FieldChecked(1196));
    EXPECT_EQ(GetFieldStr(1142), kSmallBusiness);
    EXPECT_EQ(GetFieldStr(1143), kChooseMethod);
}

TEST_F(CGTWorksheetScreens, FirstShowKeepsThePaymentGains)
{
    Open(2016, kKindShares, [] {
        WorkedWorksheetAsset();
        SetFieldVal(1155, 1000);
        SetFieldVal(1157, 795);
        SetFieldVal(1138, 77);   // a result box: zeroed
    });
    EXPECT_EQ(Screen()->Find<TTaxEdit>("Box1155")->NumValue(), 1000);
    EXPECT_EQ(Screen()->Find<TTaxEdit>("Box1157")->NumValue(), 795);
    EXPECT_EQ(Screen()->Find<TTaxEdit>("Box1138")->NumValue(), 0);
    EXPECT_TRUE(qobject_cast<TQCGT_58 *>(Screen())->NonAssGainsPanel->isVisible());
}

TEST_F(CGTWorksheetScreens, ButtonsAndViews)
{
    // Real estate on 2040: no non-assessable worksheet button.
    Open(2040, kKindRealEstate, WorkedWorksheetAsset);
    EXPECT_FALSE(Screen()->PrintNonAssBtn->isVisible());
    EXPECT_FALSE(qobject_cast<TQCGT_58 *>(Screen())->NonAssGainsPanel->isVisible());
    main_.reset();

    Open(2016, kKindShares, WorkedWorksheetAsset);
    EXPECT_TRUE(Screen()->PrintNonAssBtn->isVisible());
    EXPECT_TRUE(Screen()->PrintNonAssBtn->isEnabled());
    EXPECT_EQ(Screen()->PrintNonAssBtn->text(), "Print non-assessable worksheet");
    // The worksheet view, kept over a print.
    Screen()->ViewSelector->findChild<QRadioButton *>("CalculationSelectorRadioGroup2")->click();
    EXPECT_TRUE(Screen()->WorksheetScrollBox->isVisible());
    EXPECT_FALSE(Screen()->TaxpayerPanel->isVisible());
    Click(Screen()->PrintAssRegtBtn);
    EXPECT_EQ(printed_.size(), 1);
    ASSERT_EQ(ShownClass(), "TQCGT_58");
    EXPECT_EQ(Screen()->SelectedView(), 2);
    EXPECT_TRUE(Screen()->WorksheetScrollBox->isVisible());
    EXPECT_TRUE(Screen()->PrintAssRegtBtn->isEnabled());
    // Leaving and coming back starts from the taxpayer view.
    Click(frame_->BtnNext);
    ASSERT_EQ(Shown(), 2017);
    Click(frame_->BtnPrev);
    ASSERT_EQ(Shown(), 2016);
    EXPECT_EQ(Screen()->SelectedView(), 0);
    EXPECT_TRUE(Screen()->TaxpayerPanel->isVisible());
}

TEST_F(CGTWorksheetScreens, TheDepreciatingAssetsWorksheet)
{
    Open(2050, kKindDepreciating, [] {
        SetFieldStr(fld::Description, "Lathe");
        SetFieldStr(fld::AssetCode, "ON");
        SetFieldStr(fld::AcquisitionDate, "10/10/1995");
        SetFieldVal(fld::DepreciatingCost, 1000);
        SetFieldVal(fld::Proceeds, 800);
        SetFieldStr(fld::EventDate, "01/08/2007");
        SetFieldVal(fld::SumOfReductions, 300);
        SetFieldVal(fld::TotalDecline, 1000);
    });
    ASSERT_EQ(ShownClass(), "TQCGT_58A");
    EXPECT_FALSE(Screen()->PrintNonAssBtn->isVisible());
    EXPECT_EQ(Screen()->Find<TTaxEdit>("TVLossEdt")->text(), "800");
    EXPECT_EQ(Screen()->Find<TTaxEdit>("NTULossEdt")->NumValue(), 30);
    EXPECT_EQ(Screen()->Find<TTaxEdit>("Box1144")->NumValue(), 200);
    EXPECT_NEAR(double(Screen()->Find<TTaxEdit>("Box1141")->NumValue()), 60, 1e-9);
    EXPECT_FALSE(Screen()->Find<TTaxEdit>("Box1138")->isEnabled());
    EXPECT_EQ(Screen()->ViewSelector->objectName(), "DataViewRadioGroup");
}

TEST_F(CGTWorksheetScreens, TheModulesMapIsTheProgramsOne)
{
    SetDuloDataModuleBuild(false);
    TDuloData program;
    SetDuloDataModuleBuild(true);
    TDuloData module;
    SetDuloDataModuleBuild(false);
    EXPECT_EQ(module.FieldNumbersToOxrTagsMap()->Text(), program.FieldNumbersToOxrTagsMap()->Text());
    EXPECT_GT(module.FieldNumbersToOxrTagsMap()->Count(), 300);
    QStringList members;
    for (const TPropInfo &p : module.ClassType().properties)
        members << p.name;
    EXPECT_EQ(members, (QStringList{"GeneralTaxPayerInfo", "PersonalDetails", "CGTAssReg", "CGTChoiceTable",
                                    "CGTNonAssWorksheet", "CGTWorksheet", "CGTShortForm", "CGTPartA",
                                    "FieldNumbersToOxrTagsMap"}));
    EXPECT_EQ(module.ClassType().name, "TDuloData");
}

TEST_F(CGTWorksheetScreens, EachButtonPrintsALandscapeReport)
{
    Open(2016, kKindShares, [] {
        WorkedWorksheetAsset();
        SetFieldLst(fld::Payments, QStringList{"01/08/2007", "01/08/2007", "Return of capital", "6000", "", ""});
    });
    QTemporaryDir dir;
    struct Case { QPushButton *button; QStringList expected; };
    TCGTWorksheetScreen *s = Screen();
    const Case cases[] = {
        // The indexation factor as held (5000 x 1.041 = 5205.00), not "1.04".
        {s->PrintCGTWshtBtn, {"Capital gains tax worksheet", "Bhp Shares", "5205.00", "3795", "1.041"}},
        {s->PrintAssRegtBtn, {"Capital gains tax - asset register", "Bhp Shares", "Capital proceeds"}},
        {s->PrintNonAssBtn, {"Capital gains tax worksheet (non-assessable)", "Bhp Shares"}},
    };
    TCGTWorksheetPrint *first = nullptr;
    for (const Case &c : cases) {
        printed_.clear();
        Click(c.button);
        ASSERT_EQ(printed_.size(), 1) << c.expected[0].toStdString();
        ASSERT_FALSE(printed_[0].isEmpty());
        EXPECT_EQ(printed_[0][0].orientation, TOrientation::Landscape);
        const QString pdf = dir.filePath(c.expected[0] + ".pdf");
        ASSERT_TRUE(RenderPdf(printed_[0], pdf));
        EXPECT_TRUE(RunTool("pdfinfo", {pdf}).contains(QRegularExpression("Page size: +84[12][.\\d]* x 595")));
        const QString text = RunTool("pdftotext", {"-layout", pdf, "-"});
        for (const QString &e : c.expected)
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
        if (c.button == s->PrintCGTWshtBtn) {
            // The printed worksheet's first page as a picture beside the test binary.
            const QList<QImage> pictures = RenderPictures(printed_[0], 96);
            ASSERT_FALSE(pictures.isEmpty());
            EXPECT_GT(pictures[0].width(), pictures[0].height());
            EXPECT_TRUE(pictures[0].save(QCoreApplication::applicationDirPath() + "/cgt_worksheet_print.png"));
        }
        // One data module for the screen's prints.
        if (!first)
            first = Screen()->PrintData();
        EXPECT_EQ(Screen()->PrintData(), first);
    }
}

TEST_F(CGTWorksheetScreens, ASecondPrintShowsTheFieldsAsTheyAreThen)
{
    Open(2016, kKindShares, WorkedWorksheetAsset);
    Click(Screen()->PrintCGTWshtBtn);
    TCGTWorksheetPrint *data = Screen()->PrintData();
    SetFieldStr(fld::Description, "Rio Shares");
    Click(Screen()->PrintAssRegtBtn);
    ASSERT_EQ(printed_.size(), 2);
    EXPECT_EQ(Screen()->PrintData(), data);
    QStringList texts;
    for (const TDrawItem &item : printed_[1][0].items)
        texts << item.text;
    EXPECT_TRUE(texts.join('\n').contains("Rio Shares"));
    EXPECT_FALSE(texts.join('\n').contains("Bhp Shares"));
}

// Shares with a cost base of 5000 and one payment of 6000.
void SharesWithAPayment(const char *effective)
{
    SetFieldStr(fld::Description, "Bhp Shares");
    SetFieldStr(fld::AssetCode, "SN");
    SetFieldStr(fld::AcquisitionDate, "10/10/1995");
    SetFieldStr(fld::CostBaseDate, effective);
    SetFieldVal(fld::IndexedCostBase, 5000);
    SetFieldVal(fld::NonIndexedCostBase, 5000);
    SetFieldVal(fld::ReducedCostBase, 5000);
    SetFieldLst(fld::Payments, QStringList{"01/08/2007", "01/08/2007", "Return of capital", "6000", "", ""});
}

TEST_F(CGTWorksheetScreens, ThePaymentsWorksheetFeedsTheAssetWorksheet)
{
    Open(2015, kKindShares, [] { SharesWithAPayment("10/10/1995"); });
    ASSERT_EQ(ShownClass(), "TQCGT_59a");
    TChildForm *s = frame_->CurrentScreen();
    EXPECT_EQ(s->Find<TTaxEdit>("DisCapGainEdt")->NumValue(), 1000);
    EXPECT_EQ(s->Find<TTaxEdit>("IndCapGainEdt")->NumValue(), 795);
    EXPECT_EQ(s->Find<TTaxEdit>("DateCostBaseEdt")->text(), "01/08/2007");
    EXPECT_TRUE(FieldChecked(fld::PaymentGainThisYear));
    Click(frame_->BtnNext);
    ASSERT_EQ(ShownClass(), "TQCGT_58");
    EXPECT_EQ(Screen()->Find<TTaxEdit>("Box1155")->NumValue(), 1000);
    EXPECT_EQ(Screen()->Find<TTaxEdit>("Box1157")->NumValue(), 795);
    EXPECT_EQ(GetFieldLst(fld::PaymentsWorksheet)->size(), 23 * 10);
}

TEST_F(CGTWorksheetScreens, ThePaymentsWorksheetRefusesDatesBefore20September1985)
{
    struct Case { int page; int kind; const char *date; bool refused; int reached; };
    const Case cases[] = {
        {2015, kKindShares, "19/09/1985", true, 2015},
        {2015, kKindShares, "20/09/1985", false, 2016},
        {2028, kKindUnitTrust, "19/09/1985", false, 2029},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        main_.reset();
        dialogs_.clear();
        Open(c.page, c.kind, [&] {
            SharesWithAPayment(c.date);
            SetFieldStr(fld::AcquisitionDate, c.date);
        });
        Click(frame_->BtnNext);
        EXPECT_EQ(Shown(), c.reached);
        EXPECT_EQ(dialogs_.texts().value(0), c.refused ? kDateBefore1985 : QString());
    }
}

}  // namespace
}  // namespace dulo
