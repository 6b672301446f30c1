// The claim's navigator: how far the topic list goes for a claim's answers.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/NavigatorUnit.h"
#include "modules/ftb/FTBModule.h"
#include "modules/ftb/FTBNavigator.h"

#include <functional>

namespace dulo {
namespace {

// Loads worksheet `number` of `kind`, writes `name` to field 710, writes `born` to 713 only when
// it is non-empty, and writes "1" to 1106 only when `answered` is set, then saves the worksheet.
// Emptying the current worksheet fields after the save leaves no values behind for the next
// worksheet the caller loads.
void AddNavigatorPerson(int kind, int number, const QString &name, const QString &born = QString(), bool answered = false)
{
    LoadWorksheet(kind, number);
    SetFieldStr(710, name);
    if (!born.isEmpty())
        SetFieldStr(713, born);
    if (answered)
        SetFieldStr(1106, QStringLiteral("1"));
    SaveWorksheet(kind, number);
    EmptyCurrentWorksheetFields();
}

// Answers up to the dependant details, with `spouses` spouse worksheets.
void AnsweredToDependants(int spouses)
{
    // 1269 is written as "1" for any nonzero spouse count and "0" for none, so two spouses still
    // store "1". The count itself shows only in the kind-19 worksheets the loop adds.
    SetFieldStr(1268, QStringLiteral("1"));
    SetFieldVal(1246, 100);
    SetFieldStr(1269, spouses ? QStringLiteral("1") : QStringLiteral("0"));
    // Spouse worksheets are numbered 1 to `spouses` and named "Spouse 1", "Spouse 2", and so on,
    // each with 1106 answered. With 0 the loop adds none.
    for (int n = 1; n <= spouses; ++n)
        AddNavigatorPerson(19, n, QStringLiteral("Spouse %1").arg(n), QString(), true);
    SetFieldStr(1271, QStringLiteral("1"));
    SetFieldChecked(1299);
    SetFieldChecked(1283);
    SetFieldStr(1257, QStringLiteral("1"));
}

// Walks the navigator singleton's topics in order and renders each as "caption screenId", e.g.
// "Start of FTB 7804". A topic whose screen id is -1 comes out with a trailing "-1", as the
// not-complete topic does.
QStringList Topics()
{
    QStringList lines;
    TFTBNavigatorData *data = TFTBNavigatorData::Instance();
    for (int i = 0; i < data->TopicCount(); ++i)
        lines << QStringLiteral("%1 %2").arg(data->Topic(i)->GetCaption()).arg(data->Topic(i)->GetScreenId());
    return lines;
}

// Supplies the FTB module config to the module fixture, so BuildFTBNavigator runs against that
// module's screens.
class FTBNavigatorTest : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return ftb::FTBModuleConfig(); }
};

TEST_F(FTBNavigatorTest, TheListGoesAsFarAsTheClaimIsAnswered)
{
    const QString start = QStringLiteral("Start of FTB 7804");
    // The list ends in this topic whenever the answers stop short of the end of the claim; a fully
    // answered claim ends at "Validate and complete 7858" instead.
    const QString notComplete = QStringLiteral("FTB claim is not complete -1");
    // The two-spouse case puts these two topics next to each other. In the one-spouse case with a
    // payer listed, "List of maintenance payers 7839" falls between them.
    const QStringList tail{QStringLiteral("Return to work 7860"), QStringLiteral("Spousal maintenance 7843")};
    // `fill` runs after every field is cleared, and `topics` is the exact expected list, so both
    // the order and the count are checked.
    struct Case { const char *name; std::function<void()> fill; QStringList topics; };
    const Case cases[] = {
        {"a new claim", [] {}, {start, notComplete}},
        {"residency answered, details not", [] { SetFieldStr(1268, QStringLiteral("1")); },
         {start, QStringLiteral("Your residency 7809"), QStringLiteral("FAO periods 7868"), notComplete}},
        {"two spouses", [] { AnsweredToDependants(2); },
         QStringList{start, QStringLiteral("Your residency 7809"), QStringLiteral("FAO periods 7868"),
                     QStringLiteral("Your details 7813"), QStringLiteral("Spouse / former spouse(s) 7818"),
                     QStringLiteral("Marital status / agreed % 7821"), QStringLiteral("Special circumstances 7823"),
                     QStringLiteral("Dependant details 7827")} +
             tail + QStringList{QStringLiteral("Dependant maintenance 7850"), QStringLiteral("Validate and complete 7858")}},
        {"one spouse, payers listed", [] {
             // With one spouse the marital topic is screen 7820, while two spouses give 7821.
             AnsweredToDependants(1);
             SetFieldLst(1264, QStringList{QStringLiteral("Payer")});
         },
         QStringList{start, QStringLiteral("Your residency 7809"), QStringLiteral("FAO periods 7868"),
                     QStringLiteral("Your details 7813"), QStringLiteral("Spouse / former spouse(s) 7818"),
                     QStringLiteral("Marital status / agreed % 7820"), QStringLiteral("Special circumstances 7823"),
                     QStringLiteral("Dependant details 7827"), QStringLiteral("Return to work 7860"),
                     QStringLiteral("List of maintenance payers 7839"), QStringLiteral("Spousal maintenance 7843"),
                     QStringLiteral("Dependant maintenance 7850"), QStringLiteral("Validate and complete 7858")}},
        {"no spouse; a young dependant without maintenance answers", [] {
             // With 1269 at "0", no marital status topic appears. With 1265 checked and a
             // dependant born 01/01/2000 without 1106, the list has no dependant maintenance topic
             // but does reach validation.
             AnsweredToDependants(0);
             SetFieldChecked(1265);
             AddNavigatorPerson(22, 1, QStringLiteral("Kid"), QStringLiteral("01/01/2000"));
         },
         QStringList{start, QStringLiteral("Your residency 7809"), QStringLiteral("FAO periods 7868"),
                     QStringLiteral("Your details 7813"), QStringLiteral("Spouse / former spouse(s) 7818"),
                     QStringLiteral("Special circumstances 7823"), QStringLiteral("Dependant details 7827"),
                     QStringLiteral("Return to work 7860"), QStringLiteral("List of maintenance payers 7839"),
                     QStringLiteral("Spousal maintenance 7843"), QStringLiteral("Validate and complete 7858")}},
        {"another-spouse answer missing with a spouse", [] {
             // A 1269 of "2" with 1271 cleared stops the list after Special circumstances, before
             // Dependant details.
             AnsweredToDependants(1);
             SetFieldStr(1269, QStringLiteral("2"));
             ClearField(1271);
         },
         QStringList{start, QStringLiteral("Your residency 7809"), QStringLiteral("FAO periods 7868"),
                     QStringLiteral("Your details 7813"), QStringLiteral("Spouse / former spouse(s) 7818"),
                     QStringLiteral("Marital status / agreed % 7820"), QStringLiteral("Special circumstances 7823"),
                     notComplete}},
        {"the claimant's maintenance answers missing", [] {
             // With 1257 cleared, the list runs on through Return to work and then stops.
             AnsweredToDependants(1);
             ClearField(1257);
         },
         QStringList{start, QStringLiteral("Your residency 7809"), QStringLiteral("FAO periods 7868"),
                     QStringLiteral("Your details 7813"), QStringLiteral("Spouse / former spouse(s) 7818"),
                     QStringLiteral("Marital status / agreed % 7820"), QStringLiteral("Special circumstances 7823"),
                     QStringLiteral("Dependant details 7827"), QStringLiteral("Return to work 7860"), notComplete}},
    };
    for (const Case &c : cases) {
        // Each case starts from cleared fields, so values written by an earlier case's `fill`
        // cannot change this case's list.
        ClearAllFields();
        c.fill();
        // The navigator is rebuilt after filling, because the topic list is derived from the
        // fields at build time.
        ftb::BuildFTBNavigator();
        // Both lists are joined with '|' into one string, so a mismatch prints both whole lists,
        // labelled with the case name.
        EXPECT_EQ(Topics().join(QLatin1Char('|')).toStdString(), c.topics.join(QLatin1Char('|')).toStdString()) << c.name;
    }
    // The navigator data is a singleton, so its topics are cleared here rather than left to
    // outlive the test.
    TFTBNavigatorData::Instance()->ClearTopics();
}

}  // namespace
}  // namespace dulo
