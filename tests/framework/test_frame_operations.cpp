// The frame operations shared by the program and the modules: check boxes
// that act as one answer, hints at most 400 pixels wide, tab order, label
// modes and tab stops, clearing the focused combo box, and window messages.
#include "framework/FrameOperations.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"

#include "tests/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <memory>

using namespace dulo;

namespace {

TEST(FrameOperations, UncheckOtherCheckBoxesInBothModes)
{
    // Three boxes of one parent, a box of another parent and a radio button
    // that must be left alone. The states are a (clicked), b, c before the
    // call, then after it.
    struct Case {
        bool toggle;
        bool a, b, c;
        bool b2, c2;
    } cases[] = {
        {false, true, true, true, false, false},     // checked: the others go
        {false, true, false, false, false, false},
        {false, false, true, false, true, false},    // unchecked: nothing changes
        {false, false, true, true, true, true},
        {true, true, true, true, false, false},      // toggle: always the opposite
        {true, false, false, true, true, true},
        {true, false, false, false, true, true},
    };
    for (const Case &c : cases) {
        QWidget parent, elsewhere;
        auto *a = new QCheckBox(QStringLiteral("a"), &parent);
        a->setObjectName(QStringLiteral("chkA"));
        auto *b = new QCheckBox(QStringLiteral("b"), &parent);
        b->setObjectName(QStringLiteral("chkB"));
        auto *cc = new QCheckBox(QStringLiteral("c"), &parent);
        cc->setObjectName(QStringLiteral("chkC"));
        auto *radio = new QRadioButton(QStringLiteral("r"), &parent);
        radio->setChecked(true);
        auto *outside = new QCheckBox(QStringLiteral("o"), &elsewhere);
        outside->setChecked(true);
        a->setChecked(c.a);
        b->setChecked(c.b);
        cc->setChecked(c.c);

        UncheckOtherCheckBoxes(a, c.toggle);
        const std::string at = std::to_string(&c - cases);
        EXPECT_EQ(a->isChecked(), c.a) << at;
        EXPECT_EQ(b->isChecked(), c.b2) << at;
        EXPECT_EQ(cc->isChecked(), c.c2) << at;
        EXPECT_TRUE(radio->isChecked()) << at;
        EXPECT_TRUE(outside->isChecked()) << at;
    }
    UncheckOtherCheckBoxes(nullptr, true);   // nothing to do
}

TEST(FrameOperations, HintsWrapAtFourHundredPixels)
{
    const QString hint = QStringLiteral(
        "Clicking on this button will allow you to complete an Additional Information Schedule. Use this to send any "
        "other information to the Quarbel that you think they should know.");
    const QFont font = QToolTip::font();
    const QFontMetrics fm(font);
    ASSERT_GT(fm.horizontalAdvance(hint), 400);
    const QString wrapped = WrapHint(hint, font);
    const QStringList lines = wrapped.split(QLatin1Char('\n'));
    EXPECT_GE(lines.size(), 2);
    for (const QString &line : lines)
        EXPECT_LE(fm.horizontalAdvance(line), 400) << line.toStdString();
    EXPECT_EQ(lines.join(QLatin1Char(' ')), hint);
    // Short hints and their own line breaks stay as they are.
    EXPECT_EQ(WrapHint(QStringLiteral("Save your file"), font), QStringLiteral("Save your file"));
    EXPECT_EQ(WrapHint(QStringLiteral("one\ntwo"), font), QStringLiteral("one\ntwo"));

    // The handler shows a control's hint wrapped.
    auto window = test::ActiveWindow();
    auto *button = new QPushButton(QStringLiteral("Info"), window.get());
    button->setToolTip(hint);
    button->show();
    InstallShowHintHandler();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &help);
    EXPECT_EQ(QToolTip::text(), wrapped);
    QToolTip::hideText();
}

QStringList TabChain(QWidget *screen)
{
    QStringList names;
    for (QWidget *w = screen->nextInFocusChain(); w && w != screen->window(); w = w->nextInFocusChain())
        if (w->parentWidget() == screen && (w->focusPolicy() & Qt::TabFocus))
            names << w->objectName();
    return names;
}

TEST(FrameOperations, SetChildTabOrderMovesTheScreensControlOfThatName)
{
    // The screen sits in a window with controls of the frame around it.
    QWidget window;
    new QLineEdit(&window);
    auto &screen = *new QWidget(&window);
    for (const char *name : {"a", "b", "c", "d"}) {
        auto *edit = new QLineEdit(&screen);
        edit->setObjectName(QLatin1String(name));
    }
    new QLineEdit(&window);
    QLineEdit sameName;   // e.g. the control of another screen's declaration
    sameName.setObjectName(QStringLiteral("c"));

    struct Case { int position; QStringList chain; };
    const Case cases[] = {
        {0, {"c", "a", "b", "d"}},
        {2, {"a", "b", "c", "d"}},
        {3, {"a", "b", "d", "c"}},
        {99, {"a", "b", "d", "c"}},
        {-1, {"c", "a", "b", "d"}},
    };
    for (const Case &c : cases) {
        SetChildTabOrder(&sameName, c.position, &screen);
        EXPECT_EQ(TabChain(&screen), c.chain) << c.position;
    }
}

TEST(FrameOperations, LabelModesAndTabStops)
{
    QWidget screen;
    auto *panel = new QWidget(&screen);
    auto *plain = new TTextLbl(panel);
    auto *notice = new TReviewLabel(&screen);

    SetLabelsTabStop(&screen, true);
    EXPECT_EQ(plain->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(notice->focusPolicy(), Qt::TabFocus);
    SetLabelsTabStop(&screen, false);
    EXPECT_EQ(plain->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);

    // The vision-impaired mode makes review notices, and only them, tab stops.
    SetLabelsMode(&screen, tlmVisionImpaired);
    EXPECT_EQ(plain->mode(), tlmVisionImpaired);
    EXPECT_EQ(notice->mode(), tlmVisionImpaired);
    EXPECT_EQ(plain->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(notice->focusPolicy(), Qt::TabFocus);
    SetLabelsMode(&screen, tlmStandard);
    EXPECT_EQ(plain->mode(), tlmStandard);
}

TEST(FrameOperations, ClearComboActsOnlyOnAFocusedComboBox)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    auto *combo = new QComboBox(window.get());
    combo->addItems({QStringLiteral("A1 first"), QStringLiteral("B2 second")});
    auto *other = new QComboBox(window.get());
    other->addItems({QStringLiteral("x"), QStringLiteral("y")});
    auto *edit = new QLineEdit(window.get());
    layout->addWidget(combo);
    layout->addWidget(other);
    layout->addWidget(edit);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    combo->setCurrentIndex(1);
    other->setCurrentIndex(1);
    edit->setFocus();
    WMClearCombo();
    EXPECT_EQ(combo->currentIndex(), 1);

    combo->setFocus();
    WMClearCombo();
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(other->currentIndex(), 1);
}

TEST(FrameOperations, WindowMessagesArePostedAsUserEvents)
{
    QObject target;
    struct Catcher : QObject {
        QList<int> seen;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() >= QEvent::User)
                seen << e->type() - QEvent::User;
            return false;
        }
    } catcher;
    target.installEventFilter(&catcher);
    PostWindowMessage(&target, WM_MODULEBACK);
    PostWindowMessage(nullptr, WM_MODULECLOSE);
    EXPECT_TRUE(catcher.seen.isEmpty());   // posted, not sent
    QCoreApplication::sendPostedEvents(&target);
    EXPECT_EQ(catcher.seen, QList<int>{1131});
    EXPECT_EQ(MessageEventType(WM_CLEARCOMBO), QEvent::User + 1029);
}

}  // namespace
