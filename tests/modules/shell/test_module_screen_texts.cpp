// Breaking a screen text's lines to fit its label: a text variable counts as
// the value it shows and comes back as written, whole on its line.
#include "modules/shell/ModuleScreen.h"
#include "store/VariableManager.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace dulo {
namespace {

TEST(ModuleScreenTexts, VariablesAreMeasuredByTheirValues)
{
    TVariableManager::SetVariable(QStringLiteral("@AVeryLongVariableNameThatShowsAShortValueOnTheScreen"),
                                  QStringLiteral("13 weeks"));
    TVariableManager::SetVariable(QStringLiteral("@Year"), QStringLiteral("2004"));
    const QString line = QStringLiteral(
        "Overseas for <@AVeryLongVariableNameThatShowsAShortValueOnTheScreen> or more since 1 July <@Year>?");
    // The shown line is short: it stays one line, though the names are long.
    EXPECT_EQ(shell::FitShownLines(line, 500), line);
    // Narrow: broken at blanks only, each variable back as written, every
    // shown line within the width.
    const QString narrow = shell::FitShownLines(line, 150);
    EXPECT_GT(narrow.count(QLatin1Char('\n')), 0);
    EXPECT_EQ(QString(narrow).replace(QLatin1Char('\n'), QLatin1Char(' ')), line);
    const QFontMetrics metrics(QFont(QStringLiteral("Arial"), 10));
    for (const QString &shown : TVariableManager::ReplaceVariables(narrow).split(QLatin1Char('\n')))
        EXPECT_LE(metrics.horizontalAdvance(shown), 150) << shown.toStdString();
    // A variable with no value is measured by its name, as before.
    EXPECT_EQ(shell::FitShownLines(QStringLiteral("<@NotSet> a"), 2000), QStringLiteral("<@NotSet> a"));
    TVariableManager::SetVariable(QStringLiteral("@AVeryLongVariableNameThatShowsAShortValueOnTheScreen"), QString());
    TVariableManager::SetVariable(QStringLiteral("@Year"), QString());
}

}  // namespace
}  // namespace dulo
