// Breaking a text label's lines to fit: a value tag or a text variable is
// measured as what the label will show where that is known.
#include "framework/Child.h"
#include "framework/ControlRoutines.h"
#include "store/VariableManager.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include <vector>

using namespace dulo;

namespace {

int Width(const QString &text)
{
    return QFontMetrics(QFont(QStringLiteral("Arial"), 10)).horizontalAdvance(text);
}

TEST(FitLines, AValueTagIsMeasuredAsTheTextItShowsWhereThatIsKnown)
{
    const QString line = QStringLiteral("<s1>For the income year <V99999> you pay nothing");
    const int width = Width(QStringLiteral("For the income year 2008 you pay nothing")) + 2;
    const auto year = [](int tag) { return tag == 99999 ? QStringLiteral("2008") : QString(); };
    EXPECT_EQ(FitLines(line, width, year), line);
    EXPECT_EQ(FitShownLines(line, width, year), line);
    EXPECT_EQ(FitOverlongLines(line, width + 4, year), line);
    // Unknown, it may be as long as ten digits: the line is broken.
    const QStringList pieces = FitLines(line, width).split(QLatin1Char('\n'));
    EXPECT_EQ(pieces.size(), 2);
    EXPECT_TRUE(pieces.value(1).startsWith(QLatin1String("<s1>")));
    // A long value breaks the line where a short one did not; the value
    // text is measured as drawn, tag characters and all.
    const auto wide = [](int) { return QStringLiteral("<T1>$1,234,567,890.00 and cents"); };
    EXPECT_TRUE(FitLines(line, width, wide).contains(QLatin1Char('\n')));
}

int BoldWidth(const QString &text)
{
    QFont font(QStringLiteral("Arial"), 10);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(text);
}

// Each line is fitted to a width just above what its first line shows when
// its tags are read right, so a tag read wrong moves the break.
TEST(FitLines, TagsAreReadAsTheLabelReadsThemWhereverTheyStand)
{
    struct Case {
        const char *line;
        int width;
        const char *fitted;
    };
    const auto year = [](int tag) { return tag == 7 ? QStringLiteral("WWWWWWWWWW") : QStringLiteral("1"); };
    const std::vector<Case> cases = {
        // A section and a bold tag lead every broken line; the line is measured bold.
        {"<S12><T3>alpha beta gamma<.>", BoldWidth("alpha beta") + 1, "<S12><T3>alpha beta<.>\n<S12><T3>gamma<.>"},
        // A bold tag closed twice is part of the body, measured bold for its odd digit.
        {"<s1><T1>alpha<.> beta<.> gamma", BoldWidth("alpha beta") + 1, "<s1><T1>alpha<.> beta<.>\n<s1>gamma"},
        // An even bold tag inside the line is not bold: measured plain.
        {"alpha <T2>beta<.> gamma", Width("alpha beta") + 1, "alpha <T2>beta<.>\ngamma"},
        // A section tag without digits or a two-digit style lead nothing.
        {"<s>alpha beta gamma", Width("alpha beta") + 1, "<s>alpha beta\ngamma"},
        {"<T12>alpha beta gamma", Width("alpha beta") + 1, "<T12>alpha beta\ngamma"},
        // A variable is as long as its name.
        {"ab <@WWWWWW> cd", Width("ab WWWWWW") + 1, "ab <@WWWWWW>\ncd"},
        // A tag runs to the first closing bracket, over any opening one.
        {"ab <x<WWWWWW> cd ef", Width("ab  cd") + 1, "ab <x<WWWWWW> cd\nef"},
        // An opening bracket never closed is text.
        {"ab <WWWW cd", Width("ab <WWWW") + 1, "ab <WWWW\ncd"},
        {"ab <@WWWW cd", Width("ab <@WWWW") + 1, "ab <@WWWW\ncd"},
        // A value tag shows its value; without digits it is a tag like any other.
        {"ab <V7> cd", Width("ab WWWWWWWWWW") + 1, "ab <V7>\ncd"},
        {"ab <V> <Vx7> cd ef", Width("ab   cd") + 1, "ab <V> <Vx7> cd\nef"},
        {"ab<V1><V7> cd", Width("ab1WWWWWWWWWW") + 1, "ab<V1><V7>\ncd"},
        {"ab <V7 cd", Width("ab <V7") + 1, "ab <V7\ncd"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FitLines(QString::fromUtf8(c.line), c.width, year), QString::fromUtf8(c.fitted)) << c.line;
}

TEST(FitLines, AFittedLabelMeasuresItsVariablesByTheirValues)
{
    const QString name = QStringLiteral("@AFarLongerNameThanItsValueEverIs");
    TVariableManager::SetVariable(name, QStringLiteral("2008"));
    const QString line = QStringLiteral("Lodge your return for <") + name + QStringLiteral("> by the due date");
    const int width = Width(QStringLiteral("Lodge your return for 2008 by the due date")) + 2;
    const TControlDecl label = FittedTextLbl(QStringLiteral("TextLbl1"), QRect(10, 10, width + 40, 40), line);
    EXPECT_EQ(label.text, line);
    // The variable itself stays in the text, for the label to show.
    TVariableManager::SetVariable(name, QStringLiteral("the income year ending on the thirtieth of June 2008"));
    EXPECT_TRUE(FittedTextLbl(QStringLiteral("TextLbl1"), QRect(10, 10, width + 40, 40), line).text.contains('\n'));
    TVariableManager::SetVariable(name, QString());
}

}  // namespace
