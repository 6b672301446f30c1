// The capital allowances schedule: shown only when built from business
// depreciation worksheets, typed in and stored otherwise.
#include "tests/screens/ScreenFlow.h"

#include "screens/business/CapitalAllowancesScreens.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Worksheets.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace dulo {
namespace {

using test::ScreenFlowTest;

TEST_F(ScreenFlowTest, CapitalAllowancesFromWorksheetsAreReadOnly)
{
    Preset("ws 12/1: 710 = \"Desk\"; 725 = 99; 720 = 5\n");
    ShowFresh(1731);
    ASSERT_EQ(ShownClass(), "TQdpr_BL");
    auto *screen = static_cast<TQdpr_BL *>(frame_->CurrentScreen());
    EXPECT_TRUE(screen->FromWorksheets());
    const auto boxes = screen->findChildren<TTaxEdit *>();
    EXPECT_EQ(boxes.size(), 26);
    for (TTaxEdit *box : boxes)
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
    for (QCheckBox *box : screen->findChildren<QCheckBox *>())
        EXPECT_FALSE(box->isEnabled());
}

TEST_F(ScreenFlowTest, CapitalAllowancesTypedInAreStored)
{
    // Intangible assets first deducted above 75,000 require the schedule:
    // without them the rebuild on the next screen's validation drops it.
    Preset("1345 = 80000\n");
    ShowFresh(1731);
    auto *screen = static_cast<TQdpr_BL *>(frame_->CurrentScreen());
    EXPECT_FALSE(screen->FromWorksheets());
    // 26 amounts and two Yes/No pairs: all 28 lines editable.
    int editable = 0;
    for (TTaxEdit *box : screen->findChildren<TTaxEdit *>())
        editable += !box->isReadOnly();
    EXPECT_EQ(editable, 26);
    for (const QString &step : {"type edt711 500", "type edt737 2", "click cb715", "click cb714", "click cb731", "Next"})
        EXPECT_TRUE(Step(step).isEmpty()) << step.toStdString();
    EXPECT_EQ(Shown(), 1801);
    LoadWorksheet(13, 1);
    EXPECT_EQ(GetFieldVal(711, true), 500);
    EXPECT_EQ(GetFieldVal(737, true), 2);
    EXPECT_FALSE(FieldChecked(715));   // No unticked Yes
    EXPECT_TRUE(FieldChecked(714));
    EXPECT_TRUE(FieldChecked(731));
    EmptyCurrentWorksheetFields();
    CurrentWorksheetType = CurrentWorksheetNumber = 0;
}

TEST_F(ScreenFlowTest, CapitalAllowancesForVisionImpairedUsers)
{
    for (const bool vi : {false, true}) {
        VisionImpairedMode = vi;
        Preset("");
        ShowFresh(1731);
        auto *screen = static_cast<TQdpr_BL *>(frame_->CurrentScreen());
        EXPECT_EQ(Control<QLabel>("lblVisionImpaired")->isVisible(), vi);
        EXPECT_EQ(Control<QLabel>("lblPart2")->focusPolicy(), Qt::NoFocus);
        if (vi)
            EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("HeadingLbl"));
        // Leaving the last box of a part brings the next part into view.
        for (const auto &[box, top] : {std::pair{"edt716", 252}, std::pair{"edt722", 462}, std::pair{"edt733", 818}}) {
            QScrollBar *bar = screen->ScrollBox->verticalScrollBar();
            bar->setValue(0);
            QFocusEvent out(QEvent::FocusOut);
            QApplication::sendEvent(Control<QWidget>(box), &out);
            EXPECT_EQ(bar->value(), vi ? top : 0) << box;
        }
    }
    VisionImpairedMode = false;
}

}  // namespace
}  // namespace dulo
