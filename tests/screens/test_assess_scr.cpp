// The estimate pages 8101 and 8102: the calculation's value texts, the
// offsets link and the moves on Next.
#include "tests/screens/ScreenFlow.h"

#include "screens/AssessScr.h"
#include "store/TextVariables.h"

#include <QLabel>

namespace dulo {
namespace {

using test::ScreenFlowTest;

class EstimateTest : public ScreenFlowTest {
protected:
    TAssessScr1 *Screen1() const { return qobject_cast<TAssessScr1 *>(frame_->CurrentScreen()); }
    QStringList PlainLines(TTextLbl *label) const
    {
        label->grab();   // lays the label out
        return label->plainTextLines();
    }
};

TEST_F(EstimateTest, ARefundShowsAsAPositiveAmountAfterItsText)
{
    RegisterTextVariables();
    Preset(QStringLiteral("404 | Acme | | 30000 | | | | 9000 | | | |"));
    Show(8101);
    ASSERT_EQ(ShownClass(), "TAssessScr1");
    EXPECT_EQ(frame_->TitleLabel->text(), "Tax estimate for year ended 30 June 2008");
    ASSERT_EQ(GetFieldStr(699), "Estimated refund due");
    const QString last = PlainLines(Screen1()->TextLbl1).value(21).trimmed();
    EXPECT_TRUE(last.startsWith(QStringLiteral("Estimated refund due for 2007")) &&
                last.endsWith(Screen1()->TextLbl1ScreenTag(675)))
        << last.toStdString();
    EXPECT_FALSE(Screen1()->TextLbl1ScreenTag(675).startsWith(QLatin1Char('-')));
    EXPECT_FALSE(Screen1()->TextLbl1ScreenTag(675).contains(QStringLiteral("/L")));
    EXPECT_TRUE(window_->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/estimate_8101.png")));
}

TEST_F(EstimateTest, ValueTexts)
{
    Show(8101);
    TAssessScr1 *s = Screen1();
    ASSERT_TRUE(s);
    struct Case {
        int field;
        long double value;
        const char *text;
    };
    const Case cases[] = {
        {662, 0, ""},                // zero Medicare levy: blank
        {664, 0, "0.00"},            // the two sub-totals and the result always show
        {671, 0, "0.00"},
        {675, 0, "0.00"},
        {661, 1234.5L, "1,234.50"},
        {695, -500, "500 /L"},       // negative taxable income
        {695, 45678.9L, "45,679"},
        {665, -20, "20.00 /L"},
    };
    for (const Case &c : cases) {
        SetFieldVal(c.field, c.value);
        EXPECT_EQ(s->TextLbl1ScreenTag(c.field), c.text) << c.field;
    }
    SetFieldStr(699, QStringLiteral("Estimated tax payable"));
    EXPECT_EQ(s->TextLbl1ScreenTag(699), "Estimated tax payable");
    EXPECT_FALSE(s->TextLbl1CheckTag(2006));
}

// New Zealand franking credits count only for a resident; the row shows
// what they count for in the total beneath it.
TEST_F(EstimateTest, NewZealandFrankingCreditsShowOnlyForAResident)
{
    Show(8101);
    TAssessScr1 *s = Screen1();
    ASSERT_TRUE(s);
    SetFieldVal(2006, 12000);
    EXPECT_EQ(s->TextLbl1ScreenTag(2006), "12,000.00");
    SetFieldChecked(3);
    EXPECT_EQ(s->TextLbl1ScreenTag(2006), "");
}

TEST_F(EstimateTest, OffsetsAmountIsSeparatedFromTheLinkOnce)
{
    Show(8101);
    TAssessScr1 *s = Screen1();
    const QString before = s->TextLbl1->Text().value(TAssessScr1::kOffsetsLine);
    ASSERT_EQ(before.mid(TAssessScr1::kOffsetsBlankPos - 1, 6), "<V692>");
    SetFieldVal(692, 350);
    EXPECT_EQ(s->TextLbl1ScreenTag(692), "350.00");
    QCoreApplication::processEvents();
    const QString after = s->TextLbl1->Text().value(TAssessScr1::kOffsetsLine);
    EXPECT_EQ(after, QString(before).insert(TAssessScr1::kOffsetsBlankPos - 1, QLatin1Char(' ')));
    s->TextLbl1ScreenTag(692);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->TextLbl1->Text().value(TAssessScr1::kOffsetsLine), after);
    EXPECT_TRUE(PlainLines(s->TextLbl1).value(TAssessScr1::kOffsetsLine).contains(QStringLiteral("available 350.00)")));
}

TEST_F(EstimateTest, TheOffsetsLinkAndNextMoves)
{
    Show(8101);
    TTextLbl *label = Screen1()->TextLbl1;
    label->grab();
    ASSERT_EQ(label->ScreenLinkCount(), 1);
    EXPECT_EQ(label->GetScreenLink(0).ScreenID, 8102);
    QTest::mouseClick(label, Qt::LeftButton, {}, label->GetScreenLink(0).Rect.center());
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(Shown(), 8102);
    EXPECT_EQ(ShownClass(), "TAssessScr2");
    EXPECT_EQ(TAssessScr2::TextLbl1ScreenTag(676), "");
    SetFieldVal(676, 1200.5L);
    EXPECT_EQ(TAssessScr2::TextLbl1ScreenTag(676), "1200.50");
    ASSERT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 8101);
    ASSERT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 8103);
}

}  // namespace
}  // namespace dulo
