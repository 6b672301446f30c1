// A return that holds a rental property and a capital gains schedule: the
// checks that run on every navigation page read those worksheets through
// the current-worksheet fields. Passing the baby bonus pages - by Next, by
// No or by leaving through the navigator - stores no claim, asks nothing
// and leaves no error for the lodgment check.
#include "tests/screens/ScreenFlow.h"

#include "framework/NavigatorFrame.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "validation/ValidationMessages.h"

#include <QTreeWidget>

namespace dulo {
namespace {

class BabyBonusWalkedWorksheets : public test::ScreenFlowTest {
protected:
    // A spouse keeps page 6101 from turning into its no-spouse page.
    const QString preset_ = QStringLiteral(
        "262 = \"Smith\"\n"
        "ws 4/1: 710 = \"1 Beach Road\"; 712 = \"Manly\"; 713 = \"NSW\"; 714 = \"2095\"; 716 = 52; 717 = 20000\n"
        "ws 469/1: 1167 = 500; 1168 = 200; 1120 = 3000\n");

    void ClickNavigatorNode(const QString &node)
    {
        QTreeWidget *tree = frame_->navigatorFrame->navigatorTreeView;
        const auto found = tree->findItems(node, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << node.toStdString();
        tree->scrollToItem(found.first());
        QApplication::processEvents();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree->visualItemRect(found.first()).topLeft() + QPoint(10, 5));
        QCoreApplication::sendPostedEvents();
    }

    // What the return holds of a claim, and the lodgment check's messages
    // about the baby bonus pages.
    std::string ClaimLeft()
    {
        std::string out;
        if (WorksheetListNotEmpty(18))
            out += "claim stored; ";
        if (FieldHasData(769))
            out += "769 holds \"" + GetFieldText(769).toStdString() + "\"; ";
        frame_->DiscardScreen();
        ValidateReturn(false);
        for (qsizetype i = 0; i < ValidationMessages.size(); ++i)
            if (ValidationPages[size_t(i)] / 100 == 79 || ValidationMessages[i].contains(QLatin1String("aby bonus")))
                out += "lodgment: " + ValidationMessages[i].toStdString() + "; ";
        return out;
    }
};

TEST_F(BabyBonusWalkedWorksheets, PassingThePagesMakesNoClaim)
{
    struct Walk {
        const char *name;
        const char *steps;
        int reached;
    } const walks[] = {
        {"Next, then No", "Next; No", 6101},
        {"Next, Yes, then No at step 1", "Next; Yes; No", 7971},
    };
    for (const Walk &w : walks) {
        SCOPED_TRACE(w.name);
        Preset(preset_);
        dialogs_.clear();
        ShowFresh(7910);
        ASSERT_EQ(Shown(), 7910);
        for (const QString &step : QString::fromLatin1(w.steps).split(QLatin1Char(';'))) {
            EXPECT_EQ(Step(step).toStdString(), "") << step.toStdString();
            EXPECT_TRUE(dialogs_.texts().isEmpty()) << step.toStdString() << ": "
                                                    << dialogs_.texts().join(QLatin1String(" | ")).toStdString();
        }
        EXPECT_EQ(Shown(), w.reached);
        if (w.reached == 6101)
            EXPECT_EQ(ClaimLeft(), "");
    }
    // The rental property and the schedule are as they were.
    EXPECT_TRUE(WorksheetListNotEmpty(4));
    EXPECT_TRUE(WorksheetListNotEmpty(469));
}

TEST_F(BabyBonusWalkedWorksheets, LeavingThroughTheNavigatorMakesNoClaim)
{
    Preset(preset_);
    dialogs_.clear();
    ShowFresh(7910);
    ASSERT_EQ(Shown(), 7910);
    ClickNavigatorNode(QStringLiteral("Deductions"));
    EXPECT_NE(Shown(), 7910);
    EXPECT_TRUE(dialogs_.texts().isEmpty()) << dialogs_.texts().join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(ClaimLeft(), "");
}

}  // namespace
}  // namespace dulo
