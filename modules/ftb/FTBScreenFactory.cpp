/*
 * Maps FTB claim page numbers to screen class names and builds screens through a table of creator
 * functions keyed by class name. The table is made on first use from the classes named here, plus
 * whatever the Register functions have placed in the claim-screen table, and names registered
 * later replace its entries. CreateFTBScreen goes from page number to class name to creator, then
 * calls the creator with the navigator's events off. The file also holds the screen that asks
 * about FTB claimed through the FAO and sends the interview to screen 11 or 12.
 */
#include "modules/ftb/FTBScreenFactory.h"

#include "framework/Child.h"
#include "framework/WindowMessages.h"
#include "modules/ftb/FTBCircumstanceScreens.h"
#include "modules/ftb/FTBClaimantScreens.h"
#include "modules/ftb/FTBDependantMaintenanceScreens.h"
#include "modules/ftb/FTBDependantScreens.h"
#include "modules/ftb/FTBEligibilityScreens.h"
#include "modules/ftb/FTBPayerScreens.h"
#include "modules/ftb/FTBReturnToWorkScreens.h"
#include "modules/ftb/FTBSpouseScreens.h"
#include "modules/ftb/QFTB_38.h"
#include "modules/shell/FrameWnd.h"
#include "store/ProgramState.h"

#include <QHash>
#include <QPushButton>

namespace dulo::ftb {

namespace {

// Pages outside this range are refused before the table is searched.
constexpr int kFirstPage = 7803;
constexpr int kLastPage = 7868;

struct TPageClass {
    std::initializer_list<int> pages;
    const char *className;
};

// The summary screen serves eleven pages and the not-required notice four;
// each tells its pages apart by the screen number.
const TPageClass kPageClasses[] = {
    {{7803}, "TQFTB_51"},
    {{7804, 7812, 7816, 7822, 7826, 7837, 7842, 7849, 7858, 7859, 7866}, "TQFTB_38"},
    {{7805}, "TQFTB_02"},
    {{7806}, "TQFTB_01"},
    {{7807}, "TQFTB_03"},
    {{7808}, "TQFTB_27"},
    {{7809}, "TQFTB_36"},
    {{7810}, "TQFTB_37"},
    {{7811}, "TQFTB_21"},
    {{7813}, "TQFTB_05"},
    {{7814}, "TQFTB_28"},
    {{7815}, "TQFTB_41"},
    {{7817}, "TQFTB_05a"},
    {{7818}, "TQFTB_06"},
    {{7819}, "TQFTB_06a"},
    {{7820}, "TQFTB_06b"},
    {{7821}, "TQFTB_08"},
    {{7823}, "TQFTB_42"},
    {{7824}, "TQFTB_43"},
    {{7825}, "TQFTB_58"},
    {{7827}, "TQFTB_09"},
    {{7828}, "TQFTB_39"},
    {{7829}, "TQFTB_40"},
    {{7830}, "TQFTB_11"},
    {{7831}, "TQFTB_12"},
    {{7832}, "TQFTB_49"},
    {{7833}, "TQFTB_13_Alternative"},
    {{7834}, "TQFTB_35"},
    {{7835}, "TQFTB_14"},
    {{7836}, "TQFTB_15"},
    {{7838, 7841, 7850, 7865}, "TQFTB_33"},
    {{7839}, "TQFTB_32"},
    {{7840}, "TQFTB_34"},
    {{7843}, "TQFTB_47"},
    {{7844}, "TQFTB_48"},
    {{7845}, "TQFTB_30"},
    {{7846}, "TQFTB_19a"},
    {{7847}, "TQFTB_20"},
    {{7848}, "TQFTB_57"},
    {{7851}, "TQFTB_45"},
    {{7852}, "TQFTB_46"},
    {{7853}, "TQFTB_19"},
    {{7854}, "TQFTB_31"},
    {{7855}, "TQFTB_18"},
    {{7856}, "TQFTB_17"},
    {{7857}, "TQFTB_56"},
    {{7860}, "TQFTB_RTW01"},
    {{7861}, "TQFTB_RTW02"},
    {{7862}, "TQFTB_RTW03"},
    {{7863}, "TQFTB_RTW04"},
    {{7864}, "TQFTB_RTW05"},
    {{7867}, "TChildSupportQn"},
    {{7868}, "TClaimFTBThroughFAO"},
};

// The screen is built with no parent, and Loaded is called before it is handed back, so every
// creator returns a loaded form.
template <class T> TChildForm *Create()
{
    T *screen = new T(nullptr);
    screen->Loaded();
    return screen;
}

// The question screens of the claim, as their files register them.
QHash<QString, TFTBScreenCreator> &ClaimScreens()
{
    // A function-local static, so the table exists whenever a registration first reaches it,
    // whatever the order in which files are set up.
    static QHash<QString, TFTBScreenCreator> screens;
    return screens;
}

// The screen classes of this build.
void InsertBuiltScreens(QHash<QString, TFTBScreenCreator> &creators)
{
    creators.insert(QStringLiteral("TQFTB_38"), &Create<TQFTB_38>);
    creators.insert(QStringLiteral("TClaimFTBThroughFAO"), &Create<TClaimFTBThroughFAO>);
    RegisterEligibilityScreens();
    RegisterClaimantScreens();
    RegisterSpouseScreens();
    RegisterDependantScreens();
    RegisterCircumstanceScreens();
    RegisterReturnToWorkScreens();
    RegisterPayerScreens();
    RegisterDependantMaintenanceScreens();
    // This copy comes after the Register calls above, so their entries are included. A key already
    // present is replaced by the claim-screen entry.
    creators.insert(ClaimScreens());
}

// Made on first use with every built screen class, so that a class
// registered in its place later (a test's stand-in) is not overwritten.
QHash<QString, TFTBScreenCreator> &Creators()
{
    // The lambda runs once, on the first call from any of the functions below.
    static QHash<QString, TFTBScreenCreator> creators = [] {
        QHash<QString, TFTBScreenCreator> built;
        InsertBuiltScreens(built);
        return built;
    }();
    return creators;
}

// Keeps the frame's navigator from acting on selections while a screen is
// made, whatever the creation does.
class TNavigatorQuiet {
public:
    // The previous setting is saved and put back, rather than set to true, so nested guards leave
    // it as they found it.
    TNavigatorQuiet()
    {
        frame_ = shell::Frame();
        if (frame_) {
            was_ = frame_->NavigatorEvents();
            frame_->SetNavigatorEvents(false);
        }
    }
    ~TNavigatorQuiet()
    {
        if (frame_)
            frame_->SetNavigatorEvents(was_);
    }

private:
    // A QPointer, so if the frame is destroyed while the screen is being made, the destructor
    // skips it.
    QPointer<shell::TFrameWnd> frame_;
    bool was_ = false;
};

}  // namespace

void RegisterFTBScreenClass(const QString &className, TFTBScreenCreator create) { Creators().insert(className, create); }

// An unknown name gives a null creator.
TFTBScreenCreator FTBScreenCreator(const QString &className) { return Creators().value(className); }

// Adds to the claim-screen table only. The entry reaches Creators only if this is called before
// Creators is first built.
void AddFTBScreenClass(const QString &className, TFTBScreenCreator create) { ClaimScreens().insert(className, create); }

QString FTBScreenClassOfPage(int page)
{
    if (page < kFirstPage || page > kLastPage)
        return QString();
    for (const TPageClass &entry : kPageClasses)
        for (int p : entry.pages)
            if (p == page)
                return QLatin1String(entry.className);
    return QString();
}

// Returns null without touching the navigator when the page has no class or the class has no
// creator. The guard lives until create() has returned and then restores the navigator setting.
TChildForm *CreateFTBScreen(int page)
{
    const QString className = FTBScreenClassOfPage(page);
    if (className.isEmpty())
        return nullptr;
    const TFTBScreenCreator create = Creators().value(className);
    if (!create)
        return nullptr;
    TNavigatorQuiet quiet;
    return create();
}

TClaimFTBThroughFAO::TClaimFTBThroughFAO(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TClaimFTBThroughFAO"));
    setWindowTitle(QStringLiteral("Family tax benefit"));
    HelpContext = 504;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowPrevButton = true;
    Declare({
        shell::FitTextLbl("lblQuestion", {20, 10, 600, 60},
                      "<T1>Did you or your spouse claim any FTB directly through the FAO during the <@IncomeYear> "
                      "income year?<.>"),
    });
}

void TClaimFTBThroughFAO::ChildFormShow(QObject *)
{
    shell::TFrameWnd *frame = shell::Frame();
    if (!frame)
        return;
    // The handler captures this screen, so answers go to it until another screen replaces the
    // handler.
    shell::AnswerHandler = [this](QObject *sender) { AnswerClick(sender); };
    frame->BtnYes->show();
    frame->BtnNo->show();
}

void TClaimFTBThroughFAO::AnswerClick(QObject *sender)
{
    shell::TFrameWnd *frame = shell::Frame();
    // Yes leads to screen 11. No, or any call made with no frame, sets 12, and the screen change
    // is posted only when a frame exists.
    InterviewPosition.screen = frame && sender == frame->BtnYes ? 11 : 12;
    if (frame)
        PostWindowMessage(frame, WM_SHOWSCREEN);
}

}  // namespace dulo::ftb
