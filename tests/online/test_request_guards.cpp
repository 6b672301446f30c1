// The frame-button and cursor guards around a request hold also when the
// request raises.
#include "online/DuloCommunicator.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace dulo;

namespace {

TEST(RequestGuards, FrameButtonsComeBackAfterARaisingRequest)
{
    QWidget frame;
    QPushButton *buttons[3];
    const char *names[3] = {"BtnNext", "BtnPrev", "BtnCancel"};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new QPushButton(&frame);
        buttons[i]->setObjectName(QLatin1String(names[i]));
    }
    SetFrameButtons(&frame, true, false, true);
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_FALSE(buttons[1]->isEnabled());
    EXPECT_TRUE(buttons[2]->isEnabled());

    bool disabledDuring = false;
    EXPECT_THROW(
        {
            TFrameButtonsGuard guard(&frame);
            disabledDuring = !buttons[0]->isEnabled() && !buttons[1]->isEnabled() && !buttons[2]->isEnabled();
            throw std::runtime_error("request failed");
        },
        std::runtime_error);
    EXPECT_TRUE(disabledDuring);
    for (QPushButton *b : buttons)
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

TEST(RequestGuards, TheNotedCursorIsPutBack)
{
    QWidget screen;
    EXPECT_THROW(RunRestoringCursor(
                     [](QWidget *) {
                         QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                         throw std::runtime_error("x");
                     },
                     &screen),
                 std::runtime_error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    QGuiApplication::setOverrideCursor(Qt::IBeamCursor);
    EXPECT_TRUE(RunRestoringCursorResult(
        [](QWidget *) {
            QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
            return true;
        },
        &screen));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace
