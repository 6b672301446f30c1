/*
 * Rebuilds the claim's navigator as a chain of topics. Each stage is listed only when the stage
 * before it was reached and its own condition holds, so the first unanswered stage ends the list
 * and the closing "FTB claim is not complete" topic is added. The frame's navigator is cleared
 * before the shared topic list is emptied, and it is initialised from that list again at the end.
 */
#include "modules/ftb/FTBNavigator.h"

#include "framework/NavigatorFrame.h"
#include "framework/NavigatorUnit.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBFrame.h"
#include "modules/shell/FrameWnd.h"
#include "store/DuloFields.h"

namespace dulo::ftb {

namespace {
constexpr int kClaimPageBase = 7800;
bool HasText(int field) { return !GetFieldText(field).isEmpty(); }
}  // namespace

void AddFTBTopic(const QString &caption, int screen)
{
    // Example: screen 9 goes to page 7809, while -1 stays -1 for the topic that only shows a
    // message.
    TFTBNavigatorData::Instance()->AddTopic(caption, screen < 0 ? screen : kClaimPageBase + screen);
}

bool AddFTBTopicIfAnswered(int field, const QString &caption, int screen)
{
    if (!HasText(field))
        return false;
    AddFTBTopic(caption, screen);
    return true;
}

void BuildFTBNavigator()
{
    shell::TFrameWnd *frame = shell::Frame();
    if (frame)
        frame->NavigatorFrame->Clear();
    TFTBNavigatorData *topics = TFTBNavigatorData::Instance();
    topics->ClearTopics();
    const int spouses = SpouseCount();

    bool chain = true;
    AddFTBTopic(QStringLiteral("Start of FTB"), 4);
    // Start of FTB is always listed; the residency topic starts the chain, so an empty field 1268
    // stops everything after it.
    chain = AddFTBTopicIfAnswered(1268, QStringLiteral("Your residency"), 9);
    chain = chain && AddFTBTopicIfAnswered(1268, QStringLiteral("FAO periods"), 68);
    chain = chain && AddFTBTopicIfAnswered(1246, QStringLiteral("Your details"), 13);
    chain = chain && AddFTBTopicIfAnswered(1269, QStringLiteral("Spouse / former spouse(s)"), 18);
    // Screen 20 serves a single spouse and 21 several; with no spouse the topic is skipped without
    // breaking the chain.
    if (chain && spouses >= 1)
        AddFTBTopic(QStringLiteral("Marital status / agreed %"), spouses == 1 ? 20 : 21);
    if (chain) {
        chain = FieldChecked(1290) || FieldChecked(1299);
        if (chain)
            AddFTBTopic(QStringLiteral("Special circumstances"), 23);
    }
    if (chain) {
        chain = (GetFieldText(1271) == QLatin1String("1") || GetFieldText(1269) == QLatin1String("0")) &&
                FieldChecked(1283);
        if (chain)
            AddFTBTopic(QStringLiteral("Dependant details"), 27);
    }
    if (chain) {
        AddFTBTopic(QStringLiteral("Return to work"), 60);
        if (GetFieldType(1264) == dtList || FieldChecked(1265))
            AddFTBTopic(QStringLiteral("List of maintenance payers"), 39);
        int index = -1;
        chain = FirstIncompletePerson(kSpouseKind, index, false);
        if (chain)
            AddFTBTopic(QStringLiteral("Spousal maintenance"), 43);
    }
    if (chain) {
        QStringList dependants;
        ListMaintenanceDependants(dependants);
        int index = -1;
        // Screen 50 when no maintenance dependant is listed, otherwise 51; Validate and complete
        // follows whether or not this topic is added.
        if (FirstIncompletePerson(kDependantKind, index, false))
            AddFTBTopic(QStringLiteral("Dependant maintenance"), dependants.isEmpty() ? 50 : 51);
        AddFTBTopic(QStringLiteral("Validate and complete"), 58);
    }
    if (!chain)
        AddFTBTopic(QStringLiteral("FTB claim is not complete"), -1);
    if (frame)
        frame->NavigatorFrame->Initialise(topics);
}

void HideFreeFormPanel() { ShowFreeFormPanel(QString()); }

}  // namespace dulo::ftb
