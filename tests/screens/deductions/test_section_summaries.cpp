// The section overviews and summaries: their classes, value texts, status
// marks, links and where Next goes.
#include "tests/screens/ScreenFlow.h"

#include "screens/deductions/SectionSummaries.h"
#include "store/ReturnQuestions.h"
#include "store/ReviewRegistrations.h"

#include <QLabel>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

class SectionSummaryTest : public ScreenFlowTest {
protected:
    TSectionSummary *Summary() const { return qobject_cast<TSectionSummary *>(frame_->CurrentScreen()); }
};

TEST_F(SectionSummaryTest, EachPageShowsItsClassAndCaption)
{
    const std::pair<int, const char *> pages[] = {
        {401, "TQIncOvr_01"},     {2701, "TQIncSum"},   {3501, "TQDedOvr_01"},
        {5201, "TQDedSum"},       {5401, "TQTaxOffOvr_01"}, {6701, "TQRebSum"},
        {6801, "TQOthOvr_01"},    {7303, "TQOthSum"},   {7304, "TQMedOvr_01"}};
    const char *captions[] = {"Income section",    "Income summary",      "Deduction section",
                              "Deductions summary", "Tax offset section", "Tax offsets summary",
                              "Other items section", "Other items summary", "Medicare items section"};
    int i = 0;
    for (auto [page, cls] : pages) {
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
        EXPECT_EQ(frame_->TitleLabel->text(), captions[i++]) << page;
        EXPECT_FALSE(frame_->BtnIntHelp->isVisible()) << page;
        EXPECT_TRUE(frame_->BtnNext->isVisible() && frame_->BtnPrev->isVisible() && frame_->BtnCancel->isVisible());
    }
}

TEST_F(SectionSummaryTest, WhereNextGoes)
{
    const TFlowCase cases[] = {
        {"income overview", "", 401, "Next", 501, "", {}},
        {"income summary", "", 2701, "Next", 3501, "", {}},
        {"deduction overview, pre-filled deductions", "2344 = yes", 3501, "Next", 3511, "", {}},
        {"deduction overview", "", 3501, "Next", 3601, "", {}},
        {"deductions summary", "", 5201, "Next", 5401, "", {}},
        {"tax offsets summary", "", 6701, "Next", 6801, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(SectionSummaryTest, ValueTexts)
{
    // Other items: the entered zero of field 226 shows "0.00", an empty
    // field leaves the tag's text as it is.
    Show(7303);
    ASSERT_TRUE(Summary());
    SetFieldVal(226, 0.0011L);
    EXPECT_EQ(Summary()->SummaryTextLblScreenTag(226), "0.00");
    ClearField(226);
    EXPECT_TRUE(Summary()->SummaryTextLblScreenTag(226).isNull());
    SetFieldVal(226, 12.5L);
    EXPECT_EQ(Summary()->SummaryTextLblScreenTag(226), "12.50");

    // Income: the credits total less the early payment credit.
    ShowFresh(2701);
    SetFieldVal(1352, 100);
    SetFieldVal(226, 100);
    SetFieldVal(2006, 0);
    EXPECT_EQ(Summary()->SummaryTextLblScreenTag(1352), "");
    SetFieldVal(226, 40);
    EXPECT_EQ(Summary()->SummaryTextLblScreenTag(1352), "60.00");
    SetFieldVal(1347, 0.0005L);
    EXPECT_EQ(Summary()->SummaryTextLblScreenTag(1347), "");
    SetFieldVal(1347, 9000);
    EXPECT_EQ(Summary()->SummaryTextLblScreenTag(1347), "9,000.00");
    SetFieldVal(394, 50000.5L);
    EXPECT_EQ(Summary()->SummaryTextLblScreenTag(394), "50,000.5");
}

TEST_F(SectionSummaryTest, OtherItemsShowTheThresholdOnlyForAnA2Claim)
{
    // The estimate gives a full-year resident the full threshold (field
    // 883); the A2 line shows it only when A2 holds a claim.
    const struct {
        const char *preset;
        bool shown;
    } cases[] = {{"2 = yes", false}, {"2 = yes\n123 = 6\n513 = \"01/01/2008\"", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.preset);
        Preset(QString::fromLatin1(c.preset));
        ShowFresh(7303);
        ASSERT_TRUE(Summary());
        Summary()->SummaryTextLbl->grab();
        const QString a2 = Summary()->SummaryTextLbl->plainTextLines().filter(QStringLiteral("Part-year")).value(0);
        ASSERT_FALSE(a2.isEmpty());
        EXPECT_FALSE(a2.contains(QStringLiteral("6,000"))) << a2.toStdString();
        EXPECT_EQ(a2.contains(QStringLiteral("3,000")), c.shown) << a2.toStdString();
    }
}

TEST_F(SectionSummaryTest, StatusMarks)
{
    Preset(QStringLiteral("404 | Acme | | 50000 | | | | 9000 | | | |"));
    MarkForReview(TaxQuestionScreenClass(TTaxQuestion::cgt));
    Show(2701);
    TSectionSummary *s = Summary();
    ASSERT_TRUE(s);
    QFont font;
    font.setBold(false);
    s->SummaryTextLblFontTag(QStringLiteral("cgt-Caption"), font);
    EXPECT_TRUE(font.bold());   // on the review list without data
    EXPECT_EQ(s->SummaryTextLblIconTag(QStringLiteral("cgt")), tlkAttention);

    font.setBold(false);
    s->SummaryTextLblFontTag(QStringLiteral("salary-Caption"), font);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(s->SummaryTextLblIconTag(QStringLiteral("salary")), tlkNone);
    const int salary = int(TTaxQuestion::salary) + 1;
    EXPECT_EQ(s->SummaryTextLblColorTag(salary, Qt::black), frame_->TitlePanel->palette().color(QPalette::Window));
    EXPECT_EQ(s->SummaryTextLblColorTag(int(TTaxQuestion::rent) + 1, Qt::black), QColor(Qt::black));

    font.setBold(true);
    s->SummaryTextLblFontTag(QStringLiteral("rent-Number"), font);
    EXPECT_FALSE(font.bold());

    // The markup carries the item's tags; the laid-out line shows the values.
    const QString line = s->SummaryTextLbl->Text().value(0);
    EXPECT_TRUE(line.contains(QStringLiteral("<isalary>")) && line.contains(QStringLiteral("<G501;fsalary-Caption;c")))
        << line.toStdString();
    s->SummaryTextLbl->grab();
    const QString plain = s->SummaryTextLbl->plainTextLines().value(0);
    EXPECT_TRUE(plain.contains(QStringLiteral("Salary or wages")) && plain.contains(QStringLiteral("9,000.00")) &&
                plain.contains(QStringLiteral("50,000")))
        << plain.toStdString();
}

TEST_F(SectionSummaryTest, ACaptionLinkOpensTheItemsFirstPage)
{
    Show(2701);
    TTextLbl *label = Summary()->SummaryTextLbl;
    label->grab();
    int capitalGains = -1;
    for (int i = 0; i < label->ScreenLinkCount(); ++i)
        if (label->GetScreenLink(i).ScreenID == 2001)
            capitalGains = i;
    ASSERT_GE(capitalGains, 0);
    QTest::mouseClick(label, Qt::LeftButton, {}, label->GetScreenLink(capitalGains).Rect.center());
    QCoreApplication::sendPostedEvents();
    // The capital gains pages belong to their module; without it the frame
    // shows the module-missing page.
    EXPECT_EQ(InterviewPosition.section, 20);
    EXPECT_NE(Shown(), 2701);
}

TEST_F(SectionSummaryTest, TheOccupationLinkOpensTheWebPage)
{
    QStringList opened;
    SetWebOpener([&opened](const QString &address) { opened << address; });
    Show(3501);
    auto *label = Control<TTextLbl>(QStringLiteral("OccupationTextLbl"));
    ASSERT_TRUE(label);
    label->grab();
    ASSERT_EQ(label->LinkCount(), 1);
    QTest::mouseClick(label, Qt::LeftButton, {}, label->GetLink(0).Rect.center());
    SetWebOpener(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith(QStringLiteral("https://")));
}

TEST_F(SectionSummaryTest, OverviewSectionsByMode)
{
    struct Case {
        int page;
        int standard;
    };
    // The other items overview keeps its form's second section.
    const Case cases[] = {{401, 1}, {3501, 1}, {5401, 1}, {6801, 2}, {7304, 1}};
    for (const Case &c : cases) {
        for (bool vi : {false, true}) {
            VisionImpairedMode = vi;
            ShowFresh(c.page);
            auto *label = Control<TTextLbl>(QStringLiteral("TextLbl1"));
            ASSERT_TRUE(label);
            EXPECT_EQ(label->CurrentSection(), vi ? 2 : c.standard) << c.page << vi;
            if (c.page == 5401) {
                EXPECT_EQ(Control<TTextLbl>(QStringLiteral("ChildCareTextLbl"))->y(), vi ? 131 : 259);
            }
        }
    }
    VisionImpairedMode = false;
}

}  // namespace
}  // namespace dulo
