// The baby bonus claim's variation range, claim period, transfer calculator
// and the pages after the amount.
#include "tests/screens/ScreenFlow.h"

#include "framework/Textlbl.h"
#include "program/FrameWnd.h"
#include "screens/offsets/BabyBonusDetailsScreens.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QSet>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// Checks VariationRange within the 1/7/2007 to 30/6/2008 year, and the way TransferResultText
// fills its placeholder.
TEST(BabyBonusDetails, VariationRangeAndResultText)
{
    // Born 10/01/2003: the range ends on the fifth birthday.
    TDateRange r = VariationRange(QDate(2003, 1, 10), QDate());
    EXPECT_EQ(r.from, QDate(2007, 7, 1));
    EXPECT_EQ(r.to, QDate(2008, 1, 10));
    // An event inside the year starts the range.
    r = VariationRange(QDate(2004, 3, 1), QDate(2007, 9, 1));
    EXPECT_EQ(r.from, QDate(2007, 9, 1));
    EXPECT_EQ(r.to, QDate(2008, 6, 30));

    const QString kept = QStringLiteral("Yours $812, your spouse's $????.");
    // With no result the placeholder becomes N/A.
    EXPECT_EQ(TransferResultText(kept, false, 0), "Yours $812, your spouse's $N/A.");
    // With a result, 1234.4 is shown as 1234, in whole dollars.
    EXPECT_EQ(TransferResultText(kept, true, 1234.4L), "Yours $812, your spouse's $1234.");
}

// Text label lines are broken at blanks to fit the label; every piece keeps
// the line's section, and its bold when the whole line is bold.
TEST(BabyBonusDetails, FitLines)
{
    // Forty repetitions of "word" make a line much wider than the 300 limit.
    const QString words = QStringLiteral("word ").repeated(40).trimmed();
    // The long line carries the <s2><T1> prefix and the <.> ending. The short second line must
    // come back unchanged as the last line.
    const QStringList lines =
        FitLines(QStringLiteral("<s2><T1>") + words + QStringLiteral("<.>\n<s1>short <V1234>"), 300).split('\n');
    ASSERT_GT(lines.size(), 3);
    // Piece widths are checked in 10 point bold Arial.
    QFont bold(QStringLiteral("Arial"), 10);
    bold.setBold(true);
    QString joined;
    // Every line but the last comes from the long line, and each must keep its prefix and ending.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].startsWith("<s2><T1>") && lines[i].endsWith("<.>")) << lines[i].toStdString();
        // mid(8) drops the eight characters of "<s2><T1>" and chopped(3) drops "<.>", leaving the
        // text that is measured against the 300 limit.
        const QString piece = lines[i].mid(8).chopped(3);
        EXPECT_LE(QFontMetrics(bold).horizontalAdvance(piece), 300);
        joined += (joined.isEmpty() ? "" : " ") + piece;
    }
    // Joining the pieces with single blanks gives back the words exactly, so breaking lost no
    // words and added none.
    EXPECT_EQ(joined, words);
    EXPECT_EQ(lines.last(), "<s1>short <V1234>");
}

const QString kDetailsBase = QStringLiteral("262 = \"Smith\"\n96 = 30000\n");
// A claim with a child, a 2004 base year, an income of 40000 and tax of 8000.
const QString kChild = QStringLiteral("ws 18/1: 710 = \"Citizen\"; 712 = \"Jane\"; 714 = \"01/03/2004\"; 719 = \"2004\"; "
                                      "721 = 40000; 722 = 8000\n");

// Checks the transfer calculator page 7924: its sections with and without a child, the filled
// result, the drawn picture, and where each answer leads.
TEST_F(ScreenFlowTest, BabyBonusTransferCalculator)
{
    // No eligible days: not enough information, no calculator.
    Preset(kDetailsBase);
    ShowFresh(7924);
    ASSERT_EQ(ShownClass(), "TQBB_16");
    auto *result = Control<TTextLbl>("txtResult");
    // With no eligible days the result label shows its second section, and the calculator controls
    // are disabled.
    EXPECT_EQ(result->CurrentSection(), 2);
    EXPECT_FALSE(Control<QCheckBox>("chbYes")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("btnCalculate")->isEnabled());

    Preset(kDetailsBase + kChild);
    ShowFresh(7924);
    result = Control<TTextLbl>("txtResult");
    // With a child the first section shows, with N/A in place of the spouse's amount.
    EXPECT_EQ(result->CurrentSection(), 1);
    EXPECT_FALSE(result->plainText().contains("You?"));
    EXPECT_TRUE(result->plainText().contains("N/A")) << result->plainText().toStdString();
    // Fills the calculator and runs it; every step must pass without a message.
    for (const char *step : {"click chbYes", "type tedBaseIncome 40000", "type tedBaseTax 8000",
                             "type tedThisIncome 20000", "click btnCalculate"})
        EXPECT_EQ(Step(step), "");
    EXPECT_FALSE(result->plainText().contains("N/A")) << result->plainText().toStdString();
    EXPECT_FALSE(result->plainText().contains("????"));
    // The picture of the filled calculator, beside the test program: the
    // screen's text in the resolved Arial, not a fallback, and not one colour.
    QApplication::processEvents();
    // The resolved family of the label's font must be the one that Arial itself resolves to.
    EXPECT_EQ(QFontInfo(result->font()).family(), QFontInfo(QFont(QStringLiteral("Arial"))).family());
    EXPECT_EQ(QFontInfo(Control<QLineEdit>("tedBaseIncome")->font()).family(),
              QFontInfo(QFont(QStringLiteral("Arial"))).family());
    // Sampling every third pixel each way, more than four distinct colours show that the page drew
    // more than a plain fill.
    const QImage picture = window_->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 4);
    // The picture is saved beside the test program, and a failed save fails the test.
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/baby_bonus_transfer_7924.png")));

    // Yes with chbNo ticked is refused. A plain Yes stores 1214 = 10 and goes to 7980. No on 7937
    // stores 1214 = 106 and goes to 7986.
    const TFlowCase cases[] = {
        {"Yes without a spouse for the whole period", kDetailsBase + kChild, 7924, "click chbNo; Yes", 7924, "",
         {"If your spouse was not your spouse for the whole claim period you must click 'No' at this question."}},
        {"Yes transfers", kDetailsBase + kChild, 7924, "Yes", 7980, "1214 = 10", {}},
        {"tax above income", kDetailsBase + kChild, 7924, "click chbYes; type tedBaseIncome 100; type tedBaseTax 200; No",
         7924, "", {"Base year gross tax cannot be greater than base year taxable income."}},
        {"7992 No deletes the claim", kDetailsBase + kChild, 7992, "answer Yes; No", 6101, "769 = empty",
         {"Answering \"No\" to this question means your baby bonus application will not be lodged\r\nand baby "
          "bonus information already entered will be deleted.\r\n\r\nAre you sure you wish to continue with this "
          "deletion?"}},
        {"7937 No", kDetailsBase + kChild, 7937, "No", 7986, "1214 = 106", {}},
        {"7990 Yes", kDetailsBase + kChild, 7990, "Yes", 7938, "2005 = yes; 2021 = no", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

}  // namespace
}  // namespace dulo
