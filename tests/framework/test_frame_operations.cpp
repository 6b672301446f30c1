// The frame operations shared by the program and the modules: check boxes
// that act as one answer, and hints at most 400 pixels wide.
#include "framework/FrameOperations.h"

#include "tests/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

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

}  // namespace
