#include "store/TextVariables.h"
#include "framework/PersonDetailsUI.h"

#include "../support/TestSupport.h"
#include "FrameworkTestSupport.h"

#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace dulo;

namespace {

// A question screen that reports clicks on its locked spouse answer. A
// disabled button swallows its clicks, so the screen watches its controls.
class LockedAnswerScreen : public QWidget {
public:
    using QWidget::QWidget;
    void watch(QWidget *control) { control->installEventFilter(this); }

protected:
    void mousePressEvent(QMouseEvent *event) override { pressed(this, event); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
            pressed(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event));
        return false;
    }

private:
    void pressed(QWidget *where, QMouseEvent *event)
    {
        const QPoint p = where->mapTo(this, event->position().toPoint());
        WarnAnswerLockedHere(this, p.x(), p.y(), QStringLiteral("SpouseYesBtn"));
    }
};

TEST(PersonDetailsUI, LockedSpouseAnswerExplainsWhereToChangeIt)
{
    RegisterTextVariables();
    auto window = test::ActiveWindow();
    auto *screen = new LockedAnswerScreen(window.get());
    screen->setGeometry(0, 0, 400, 300);
    auto *locked = new QRadioButton(QStringLiteral("Yes"), screen);
    locked->setObjectName(QStringLiteral("SpouseYesBtn"));
    locked->setGeometry(20, 20, 100, 24);
    locked->setEnabled(false);
    auto *other = new QLabel(QStringLiteral("Spouse"), screen);
    other->setObjectName(QStringLiteral("SpouseLbl"));
    other->setGeometry(20, 60, 100, 24);
    screen->watch(locked);
    screen->watch(other);
    screen->show();

    test::ScriptedDialogs dialogs;
    QTest::mouseClick(locked, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text,
              QString::fromUtf8("You cannot change this answer at this screen. If you wish to change this answer, you "
                                "will need to click 'Personal details' on the Navigator and then click 'Did you have "
                                "a spouse at any time during 2007–08?'"));
    EXPECT_EQ(dialogs.shown()[0].icon, BoxIcon::None);

    // Another control, or bare screen, says nothing.
    dialogs.clear();
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(screen, Qt::LeftButton, {}, QPoint(300, 200));
    EXPECT_TRUE(dialogs.shown().empty());

    // A named control inside a panel is found too.
    auto *panel = new QWidget(screen);
    panel->setGeometry(150, 20, 200, 100);
    panel->show();
    locked->setParent(panel);
    locked->setGeometry(10, 10, 100, 24);
    locked->show();
    WarnAnswerLockedHere(screen, 165, 35, QStringLiteral("SpouseYesBtn"));
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

}  // namespace
