// After a page refuses Next because of a grid's cell, the user is put on that
// cell: on a real X display, through the real message box, what is typed
// after OK goes into the cell at fault and nowhere else, whether the window
// gets the focus back by itself or by a click while another window had it.
#include "tests/screens/ScreenFlow.h"
#include "tests/support/BoxCloser.h"
#include "tests/support/RealDisplay.h"

#include "framework/XGrid.h"

namespace dulo {
namespace {

using test::BoxCloser;
using test::OnRealDisplay;

class GridRefusalFocusOnXDisplay : public test::ScreenFlowTest {
protected:
    void SetUp() override
    {
        if (!OnRealDisplay())
            GTEST_SKIP() << "needs a real X display (ctest starts one)";
        ScreenFlowTest::SetUp();
    }

    // Makes the main window the active one, as a window manager does when a
    // box closes or the user comes back to the window.
    void GiveTheWindowTheFocusBack()
    {
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        Settle();
    }

    // Lets what the last step posted (moves, repaints) happen.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // Types into whatever has the keyboard focus, as the keyboard does.
    static void TypeAtTheFocus(const QString &text, Qt::Key after = Qt::Key_Tab)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "nothing has the keyboard focus";
        QTest::keyClicks(focus, text);
        if (QWidget *now = QApplication::focusWidget())
            QTest::keyClick(now, after);
        Settle();
    }

    // Presses Next with the mouse (the button takes the focus, as a click
    // does) and lets the real message box be answered with OK.
    void PressNextThroughTheBox(BoxCloser &boxes)
    {
        QTest::mouseClick(frame_->BtnNext, Qt::LeftButton);
        Settle();
        ASSERT_EQ(boxes.Count(), 1) << boxes.Texts().join(" | ").toStdString();
    }
};

const QString kOccupation = QStringLiteral("587 = \"Abattoir worker\"\n");
// Two typed payers; the second has a gross salary and no tax withheld.
const QString kTwoPayers = QStringLiteral("404 | 51824753556 | | 2000 | | | | 100 | | N | 3 |\n"
                                          "404 | 53004085616 | | 50000 | | | | | | N | 3 |\n");
constexpr int kAbn = 0;
// A business number as stored, whether or not its cell has shown it spaced.
std::string Digits(QString text) { return text.remove(QLatin1Char(' ')).toStdString(); }
constexpr int kTax = 6;

TEST_F(GridRefusalFocusOnXDisplay, PaymentSummaryTaxWithheldTypedAfterTheBox)
{
    enum class Back { ByTheWindow, ByAClickWhileAnotherWindowHadTheFocus };
    for (Back back : {Back::ByTheWindow, Back::ByAClickWhileAnotherWindowHadTheFocus}) {
        SCOPED_TRACE(back == Back::ByTheWindow ? "the window gets the focus back" : "a click from another window");
        Preset(kOccupation + kTwoPayers);
        ShowFresh(504);
        GiveTheWindowTheFocusBack();
        auto *grid = Control<TXGrid>("XGrid1");
        ASSERT_TRUE(grid);
        ASSERT_EQ(Digits(grid->Cells(kAbn, 2)), "53004085616");

        BoxCloser boxes;
        PressNextThroughTheBox(boxes);
        ASSERT_TRUE(boxes.Texts().value(0).startsWith("You have entered an amount of gross salary"));
        ASSERT_EQ(Shown(), 504);

        QWidget elsewhere;
        if (back == Back::ByTheWindow) {
            GiveTheWindowTheFocusBack();
        } else {
            elsewhere.resize(200, 80);
            elsewhere.show();
            elsewhere.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(kTax, 2).center());
            ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
            Settle();
        }
        EXPECT_EQ(grid->Col(), kTax);
        EXPECT_EQ(grid->Row(), 2);
        ASSERT_TRUE(grid->InplaceEditor() && grid->InplaceEditor()->hasFocus());
        TypeAtTheFocus(QStringLiteral("12000"));
        EXPECT_EQ(grid->Cells(kTax, 2).toStdString(), "12000");
        EXPECT_EQ(Digits(grid->Cells(kAbn, 1)), "51824753556");
        EXPECT_EQ(Digits(grid->Cells(kAbn, 2)), "53004085616");
        EXPECT_EQ(boxes.Count(), 1) << boxes.Texts().join(" | ").toStdString();
    }
}

}  // namespace
}  // namespace dulo
