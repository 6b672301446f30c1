// Every page that a lodgment check, a screen's flow or the page table names
// lands on a real screen: the checks' messages through the error list's
// mapping, the flows and the table through the frame's redirections. The
// pages are gathered from the rule tables and from the sources themselves,
// so a new rule or flow naming a page without a screen fails here.
#include "tests/program/ProgramFixture.h"

#include "program/PageTable.h"
#include "program/ScreenRegistry.h"
#include "validation/BabyBonusClaimsRules.h"
#include "validation/BusinessItemsRules.h"
#include "validation/CapitalAllowancesScheduleRules.h"
#include "validation/DeductionsRules.h"
#include "validation/FTBScheduleRules.h"
#include "validation/IncomeItemsRules.h"
#include "validation/MedicareAndAdjustmentsRules.h"
#include "validation/MissingPaymentSummariesRules.h"
#include "validation/OffsetItemsRules.h"
#include "validation/PersonalDetailsRules.h"
#include "validation/SuperLumpSumsRules.h"
#include "validation/TerminationPaymentsRules.h"
#include "validation/WarningRules.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

namespace dulo {
namespace {

using test::ProgramTest;

QString SourceRoot() { return QDir(QStringLiteral(DULO_TEST_SOURCE_DIR "/..")).absolutePath(); }

// page -> where it was found (the first place).
using TNamedPages = std::map<int, QString>;

void Scan(const QString &folder, const QList<QRegularExpression> &patterns, TNamedPages &pages)
{
    QDirIterator it(SourceRoot() + QLatin1Char('/') + folder, {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpression &re : patterns) {
            for (auto m = re.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch match = m.next();
                int page = match.captured(1).toInt();
                if (!match.captured(2).isEmpty())
                    page = page * 100 + match.captured(2).toInt();
                pages.emplace(page, QDir(SourceRoot()).relativeFilePath(path));
            }
        }
    }
}

// The pages the checks put on their messages.
TNamedPages RulePages()
{
    TNamedPages pages;
    const TValidationRules *tables[] = {
        &BabyBonusClaimRules(),      &BusinessItemsRules(),         &CapitalAllowancesScheduleRules(),
        &DeductionsRules(),          &FTBClaimantScheduleRules(),   &FTBSpouseScheduleRules(),
        &FTBDependantScheduleRules(), &FTBFamilyProfileRules(),     &FTBReturnToWorkRules(),
        &FTBClosingEditRules(),      &IncomeItemsRules(),           &MedicareAndAdjustmentsRules(),
        &MissingPaymentSummariesRules(), &OffsetItemsRules(),       &PersonalDetailsRules(),
        &SuperLumpSumsRules(),       &TerminationPaymentsRules(),   &WarningRules(),
        &ComplianceReminderRules()};
    for (const TValidationRules *table : tables)
        for (const TValidationRule &rule : *table)
            if (!rule.step)
                pages.emplace(rule.page, QStringLiteral("a rule table"));
    // The steps name their pages in code: a literal page argument, a page
    // constant, or the lines of a text list with its page.
    Scan(QStringLiteral("validation"),
         {QRegularExpression(QStringLiteral(R"(\bAdd(?:Validation|Edit)Message\(\s*[^,()]+,\s*(\d{3,4})\s*,)")),
          QRegularExpression(QStringLiteral(R"(\bk\w*Page\w*\s*=\s*(\d{3,4})\b)")),
          QRegularExpression(QStringLiteral(R"(\bCheckLines\(\d+,\s*(\d{3,4})\))")),
          QRegularExpression(QStringLiteral(R"(\bEditRule\(\s*QStringLiteral\("[^"]*"\),\s*(\d{3,4})\s*,)")),
          QRegularExpression(QStringLiteral(R"(\bEditRuleWithText\(\s*QStringLiteral\("[^"]*"\),\s*\d+,\s*(\d{3,4})\s*,)")),
          QRegularExpression(QStringLiteral(R"(std::pair\{\d+,\s*(\d{3,4})\})"))},
         pages);
    return pages;
}

// The pages the screens' flows move to by number.
TNamedPages FlowPages()
{
    TNamedPages pages;
    const QList<QRegularExpression> patterns = {
        QRegularExpression(QStringLiteral(R"(\b(?:MoveTo|GoToPage|MoveToPage)\(\s*(\d{2,4})\s*[,)])")),
        QRegularExpression(QStringLiteral(R"(\bTInterviewPosition\{(\d+),\s*(\d+)\})")),
        QRegularExpression(QStringLiteral(R"(\bInterviewPosition\s*=\s*\{(\d+),\s*(\d+)\})")),
        QRegularExpression(QStringLiteral(R"(\bGoToScreen\((\d+),\s*(\d+)\))"))};
    for (const char *folder : {"screens", "online", "prefill", "print", "program"})
        Scan(QLatin1String(folder), patterns, pages);
    ForEachListedPage([&](int page, const QString &) { pages.emplace(page, QStringLiteral("the page table")); });
    return pages;
}

TEST_F(ProgramTest, EveryPageARuleOrFlowNamesLandsOnARealScreen)
{
    const TNamedPages rules = RulePages();
    const TNamedPages flows = FlowPages();
    // The scans found what they are meant to find.
    for (int page : {219, 2801, 4401, 4801, 7910})
        EXPECT_TRUE(rules.count(page)) << page;
    for (int page : {4501, 7919, 7952, 8201})
        EXPECT_TRUE(flows.count(page)) << page;
    ASSERT_GT(flows.size(), 300u);

    // Screens 23 and 39 of the baby bonus claim are the payment type's
    // screen, chosen by field 1214, which the flows to them have answered.
    SetFieldVal(1214, 1);
    QStringList stranded;
    for (const auto &[page, where] : rules)
        if (page > 0 && !PageLandsOnScreen(MessagePageTarget(page)))
            stranded << QStringLiteral("rule page %1 (%2)").arg(page).arg(where);
    for (const auto &[page, where] : flows)
        if (page > 0 && !PageLandsOnScreen(page))
            stranded << QStringLiteral("flow page %1 (%2)").arg(page).arg(where);
    EXPECT_TRUE(stranded.isEmpty()) << stranded.join(QLatin1Char('\n')).toStdString();

    // The pages without a screen of their own, shown through the frame.
    const struct {
        int asked, shown;
    } mapped[] = {{MessagePageTarget(219), 1701}, {MessagePageTarget(4401), 4501}, {7952, 7933}, {7960, 7933}};
    for (const auto &c : mapped) {
        dialogs_.clear();
        Show(c.asked);
        EXPECT_EQ(Shown(), c.shown) << c.asked;
        EXPECT_TRUE(dialogs_.texts().filter(QStringLiteral("out of range")).isEmpty()) << c.asked;
    }
    EXPECT_EQ(MessagePageTarget(2801), 7839);
    frame_->DiscardScreen();   // the claim's screen would store its own role
    SetFieldStr(1494, QStringLiteral("Claimant"));
    Show(7959);
    EXPECT_EQ(Shown(), 7919);
}

}  // namespace
}  // namespace dulo
