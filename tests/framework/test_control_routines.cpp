// Breaking a text label's lines to fit: a value tag or a text variable is
// measured as what the label will show where that is known.
#include "framework/Child.h"
#include "framework/ControlRoutines.h"
#include "store/VariableManager.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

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
