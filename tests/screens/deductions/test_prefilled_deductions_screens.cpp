// Last year's deductions from the kept download: the panels offered, the
// declaration, the deductions applied and the interview resumed where it was
// diverted; the preview page and its way on.
#include "tests/screens/ScreenFlow.h"

#include "prefill/base/PrefillMessages.h"
#include "print/PrintedFormsData.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"
#include "store/VariableManager.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using ::testing::IsEmpty;

const QString kNotDeclared = QStringLiteral(
    "You cannot pre-fill the amounts unless you have declared that you incurred the expenses in the 2007–08 year in "
    "producing your income.");

// The kept download (field 2338) with last year's deductions, and what the
// download kept of them for the screen (fields 2345 to 2347, 2454).
QString KeptDeductions(const std::vector<std::pair<const char *, const char *>> &members)
{
    TRemotable response(QStringLiteral("PrefillProxyResponse"));
    TRemotable &deductions = response.NewObject(QStringLiteral("ITRResponse"))
                                 .NewObject(QStringLiteral("ITRData"))
                                 .NewObject(QStringLiteral("PriorYearData"))
                                 .NewObject(QStringLiteral("Deductions"));
    QString lines;
    for (auto [member, value] : members) {
        deductions.SetWrapped(QLatin1String(member), QLatin1String(value));
        const QString m = QLatin1String(member);
        const int field = m == QLatin1String("WorkRelatedClothingCleaningExpenses") ? 2345
                          : m == QLatin1String("OtherWorkRelatedExpenses")          ? 2346
                          : m == QLatin1String("GiftOrDonations")                   ? 2347
                                                                                     : 2454;
        lines += field == 2454 ? QStringLiteral("2454 = \"%1\"\n").arg(QLatin1String(value))
                               : QStringLiteral("%1 = %2\n").arg(field).arg(QLatin1String(value));
    }
    for (const QString &line : RemotableToXMLText(response).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines += QStringLiteral("2338 | ") + line + QLatin1Char('\n');
    return lines;
}

QString AllThree()
{
    return KeptDeductions({{"WorkRelatedClothingCleaningExpenses", "150"},
                           {"WorkRelatedClothingCleaningExpenseActionCode", "C"},
                           {"OtherWorkRelatedExpenses", "99.95"},
                           {"GiftOrDonations", "25"}});
}

class PrefilledDeductionsTest : public ScreenFlowTest {
protected:
    // The interview diverted from page 4001 to page 3510.
    void ShowDiverted(const QString &preset)
    {
        Preset(preset + QStringLiteral("2336 = 40\n2337 = 1\n"));
        for (const char *screen : {"TQPreFillDeductionsScreen", "TQ23_01", "TQ25_03", "TQ30_01"})
            MarkForReview(QString::fromLatin1(screen));
        dialogs_.clear();
        ShowFresh(3510);
    }
    QString Steps(const QString &steps)
    {
        for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (const QString fault = Step(step); !fault.isEmpty())
                return fault;
        return QString();
    }
    bool MarksCleared() const
    {
        for (const char *screen : {"TQPreFillDeductionsScreen", "TQ23_01", "TQ25_03", "TQ30_01"})
            if (NeedsReview(QString::fromLatin1(screen)))
                return false;
        return true;
    }
};

TEST_F(PrefilledDeductionsTest, OnlyTheDownloadedPanelsShowAndCloseUp)
{
    const struct {
        QString preset;
        bool d3, d5, d8;
        int d5Top, d8Top;
    } cases[] = {
        {AllThree(), true, true, true, 193, 242},
        {KeptDeductions({{"OtherWorkRelatedExpenses", "99.95"}}), false, true, false, 144, 0},
        {KeptDeductions({{"GiftOrDonations", "25"}}), false, false, true, 0, 144},
        {KeptDeductions({{"WorkRelatedClothingCleaningExpenseActionCode", "C"}, {"GiftOrDonations", "25"}}), true,
         false, true, 0, 193},
    };
    for (const auto &c : cases) {
        ShowDiverted(c.preset);
        ASSERT_EQ(ShownClass(), QStringLiteral("TQPreFillDeductionsScreen"));
        auto *screen = frame_->CurrentScreen();
        const bool shown[3] = {c.d3, c.d5, c.d8};
        const char *panels[3] = {"pnlD3", "pnlD5", "pnlD8"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Control<QWidget>(QLatin1String(panels[i]))->isVisibleTo(screen), shown[i]) << panels[i];
        if (c.d5)
            EXPECT_EQ(Control<QWidget>(QStringLiteral("pnlD5"))->y(), c.d5Top);
        if (c.d8)
            EXPECT_EQ(Control<QWidget>(QStringLiteral("pnlD8"))->y(), c.d8Top);
        EXPECT_TRUE(Control<QCheckBox>(QStringLiteral("chkDeclaration"))->isEnabled());
    }
    ShowDiverted(AllThree());
    EXPECT_EQ(TVariableManager::GetVariable(QStringLiteral("@D3AmountClaimed")), QStringLiteral("150"));
    EXPECT_EQ(TVariableManager::GetVariable(QStringLiteral("@D5AmountClaimed")), QStringLiteral("99.95"));
    EXPECT_EQ(TVariableManager::GetVariable(QStringLiteral("@D3Code")), QStringLiteral("C"));
}

TEST_F(PrefilledDeductionsTest, ChosenDeductionsAppliedAndInterviewResumed)
{
    ShowDiverted(AllThree());
    ASSERT_EQ(Steps("click rbDoNotPrefillD8; click chkDeclaration; Next"), QString());
    EXPECT_THAT(dialogs_.texts(), IsEmpty());
    EXPECT_EQ(Shown(), 4001);
    EXPECT_THAT(Expect("450 | Pre-filled amount | 150 | 0; 84 = 150; 85 = \"C\"; 2351 = yes;"
                       "453 | Pre-filled amount | 99.95 | 0; 591 = 99.95; 2352 = yes;"
                       "459 = empty; 90 = empty; 2353 = no"),
                IsEmpty());
    EXPECT_TRUE(MarksCleared());
}

TEST_F(PrefilledDeductionsTest, DeclarationNeededOnlyToPrefill)
{
    // Nothing chosen: no declaration, nothing applied, the marks go all the same.
    ShowDiverted(AllThree());
    ASSERT_EQ(Steps("click rbDoNotPrefillD3; click rbDoNotPrefillD5; click rbDoNotPrefillD8"), QString());
    EXPECT_FALSE(Control<QCheckBox>(QStringLiteral("chkDeclaration"))->isEnabled());
    ASSERT_EQ(Steps("Next"), QString());
    EXPECT_EQ(Shown(), 4001);
    EXPECT_THAT(dialogs_.texts(), IsEmpty());
    EXPECT_THAT(Expect("450 = empty; 453 = empty; 459 = empty; 2351 = no; 2352 = no; 2353 = no"), IsEmpty());
    EXPECT_TRUE(MarksCleared());

    // "Pre-fill" without the declaration: refused going on, never going back.
    ShowDiverted(AllThree());
    ASSERT_EQ(Steps("Next"), QString());
    EXPECT_EQ(dialogs_.texts(), QStringList{kNotDeclared});
    EXPECT_EQ(Shown(), 3510);
    EXPECT_THAT(Expect("453 = empty"), IsEmpty());
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQPreFillDeductionsScreen")));

    ShowDiverted(AllThree());
    InterviewHistory = {3501, 3510};
    ASSERT_EQ(Steps("Prev"), QString());
    EXPECT_EQ(Shown(), 3501);
}

TEST_F(PrefilledDeductionsTest, PriorDeductionsPageWayOn)
{
    const struct {
        const char *what;
        QList<int32_t> history;
        bool marked;
        int reached;
    } cases[] = {
        {"after page 350", {350, 3511}, true, 350},
        {"awaiting the deductions page", {3501, 3511}, true, 3510},
        {"nothing awaiting", {3501, 3511}, false, 3601},
    };
    for (const auto &c : cases) {
        Preset(AllThree());
        if (c.marked)
            MarkForReview(QStringLiteral("TQPreFillDeductionsScreen"));
        else
            ClearReviewMark(QStringLiteral("TQPreFillDeductionsScreen"));
        ShowFresh(3511);
        ASSERT_EQ(ShownClass(), QStringLiteral("TQPriorDeductionsInfo"));
        InterviewHistory = c.history;
        ASSERT_EQ(Step("Next"), QString());
        EXPECT_EQ(Shown(), c.reached) << c.what;
        if (c.reached == 3510)
            EXPECT_THAT(Expect("2336 = 36; 2337 = 1"), IsEmpty());
    }
}

TEST_F(PrefilledDeductionsTest, PriorDeductionsPreview)
{
    Preset(AllThree());
    ShowFresh(3511);
    QList<TReportPage> previewed;
    const TReportPreviewer installed =
        SetReportPreviewer([&previewed](const QList<TReportPage> &pages) { previewed = pages; });
    const QString fault = Step("click btnPreview");
    SetReportPreviewer(installed);
    ASSERT_EQ(fault, QString());
    ASSERT_EQ(previewed.size(), 1);
    QStringList texts;
    for (const TReportText &t : previewed[0].texts)
        texts << t.label + QStringLiteral(": ") + t.value;
    EXPECT_EQ(texts, (QStringList{
                         QStringLiteral("D3 Work-related clothing, laundry and dry-cleaning expenses: 150"),
                         QStringLiteral("D3 Claim code: C"),
                         QStringLiteral("D5 Other work-related expenses: 99.95"),
                         QStringLiteral("D8 Gifts or donations: 25"),
                     }));
    EXPECT_TRUE(Control<QPushButton>(QStringLiteral("btnPreview"))->isEnabled());
}

}  // namespace
}  // namespace dulo
