// Every page of the interview, walked with the keyboard: Tab from the page's
// first control through each control it reaches, and each one that takes the
// focus shows inside the frame's client panel (a page taller than the panel
// scrolls to it).
#include "tests/screens/ScreenFlow.h"
#include "tests/support/FocusInView.h"

#include "program/FrameWnd.h"
#include "program/PageTable.h"
#include "screens/business/RentScreens.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

namespace dulo {
namespace {

class EveryPageFocus : public test::ScreenFlowTest {};

TEST_F(EveryPageFocus, EveryFocusedControlShowsInThePanel)
{
    Preset(QStringLiteral("1 = \"123 456 782\"\n7 = \"Citizen\"\n8 = \"Jo\"\n27 = \"15/06/1970\"\n"));
    QStringList faults;
    int walked = 0;
    ForEachListedPage([&](int page, const QString &className) {
        dialogs_.clear();
        ShowFresh(page);
        if (ShownClass() != className || !frame_->CurrentScreen())
            return;
        ++walked;
        faults << test::TabWalkFaults(frame_->CurrentScreen(), frame_->ClientPanel,
                                      QStringLiteral("%1 %2").arg(page).arg(className),
                                      [&] { return Shown() == page; });
    });
    EXPECT_GE(walked, 500);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

// The rental property schedule scrolls: it opens at its top, Tab brings the
// boxes below the fold into view, and the review notice stays below the
// scrolled rows. The picture of the schedule scrolled to its foot goes to
// build/pages/2403-bottom.png.
TEST_F(EveryPageFocus, RentScheduleScrollsToEachBoxAndKeepsTheNoticeClear)
{
    Preset(QString());
    ShowFresh(2403);
    auto *screen = qobject_cast<TQ16_02 *>(frame_->CurrentScreen());
    ASSERT_TRUE(screen);
    QScrollArea *box = screen->ScrollBox;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);
    EXPECT_GT(box->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(box->geometry().bottom(), frame_->ClientPanel->height())
        << box->geometry().height() << " " << screen->height() << " " << box->viewport()->height();

    // Typed into from the keyboard: the net rent at the foot shows.
    auto *k = Control<QLineEdit>(QStringLiteral("edtK"));
    auto *v = Control<QLineEdit>(QStringLiteral("edtV"));
    auto *net = Control<QLineEdit>(QStringLiteral("edtNetRent"));
    EXPECT_FALSE(test::ShownWhole(v, frame_->ClientPanel));
    Step(QStringLiteral("type edtGross 20000"));
    v->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(static_cast<QWidget *>(nullptr), QStringLiteral("500"));
    EXPECT_TRUE(test::ShownWhole(v, frame_->ClientPanel));
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Tab);
    EXPECT_EQ(net->text(), "19500");
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_NE(QApplication::focusWidget(), v);
    EXPECT_TRUE(test::ShownWhole(QApplication::focusWidget(), frame_->ClientPanel));

    // Shown again (another property from the pick list): at the top again.
    screen->hide();
    screen->show();
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);

    // With the review notice shown, the scroll box ends above it: box K and
    // every other row scroll clear of it.
    screen->ShowReviewLabel(true);
    QCoreApplication::sendPostedEvents();
    QWidget *notice = screen->ReviewLabel();
    EXPECT_LE(box->geometry().bottom(), notice->geometry().top());
    EXPECT_GE(notice->geometry().bottom(), frame_->ClientPanel->height() - 10);
    k->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(test::ShownWhole(k, frame_->ClientPanel));
    const QRect kOnPage(k->mapTo(screen, QPoint(0, 0)), k->size());
    EXPECT_FALSE(kOnPage.intersects(notice->geometry()));
    net->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(test::ShownWhole(net, frame_->ClientPanel));
    EXPECT_EQ(box->verticalScrollBar()->value(), box->verticalScrollBar()->maximum());

    const QString pages = QCoreApplication::applicationDirPath() + QStringLiteral("/pages");
    QDir().mkpath(pages);
    const QImage picture = window_->grab().toImage();
    EXPECT_TRUE(picture.save(pages + QStringLiteral("/2403-bottom.png")));
}


// A page opens on its first tab stop, past the labels before it; a question
// page with nothing to fill opens on Yes.
TEST_F(EveryPageFocus, APageOpensOnItsFirstTabStop)
{
    const std::pair<int, const char *> pages[] = {{201, "TitleComboBox1"}, {227, "TaxEdit1"}, {226, "BtnYes"}};
    for (const auto &[page, first] : pages) {
        Preset(QString());
        ShowFresh(page);
        ASSERT_EQ(Shown(), page);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << page;
        EXPECT_EQ(focus->objectName().toStdString(), first) << page;
    }
}

}  // namespace
}  // namespace dulo
