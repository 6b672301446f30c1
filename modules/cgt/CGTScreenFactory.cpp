/*
 * Maps a capital gains page index to its question screen in two lookups: a fixed table from page
 * to class name, then a registry from class name to a creator function. CreateCGTScreen first
 * makes sure registration has run once, which also installs the frame link that routes the shared
 * question to this module's frame. It then resolves the page's class, calls that class's creator
 * and gives the new screen the module caption. A page outside the range, missing from the table,
 * or whose class has no registered creator yields null.
 */
#include "modules/cgt/CGTScreenFactory.h"

#include "framework/Child.h"
#include "framework/FrameServices.h"
#include "modules/cgt/CGTEventQuestions.h"
#include "modules/cgt/QCGT_08.h"
#include "modules/cgt/QCGT_11.h"
#include "modules/cgt/QCGT_12.h"
#include "modules/cgt/QCGT_18.h"
#include "modules/cgt/QCGT_19.h"
#include "modules/cgt/QCGT_20.h"
#include "modules/cgt/QCGT_36.h"
#include "modules/cgt/QCGT_56.h"
#include "modules/cgt/QCGT_57.h"
#include "modules/cgt/QCGT_60.h"
#include "modules/cgt/QCGT_CeaseResidency.h"
#include "modules/cgt/QCGT_58.h"
#include "modules/cgt/QCGT_58A.h"
#include "modules/cgt/QCGT_59a.h"
#include "modules/cgt/QCGT_59b.h"
#include "modules/cgt/CGTConcessions.h"
#include "modules/cgt/CGTGainTables.h"
#include "modules/cgt/QCGT_NetGain.h"
#include "modules/shell/FrameWnd.h"
#include "screens/shared/QCGT_UnappliedNCLs.h"

#include <QPushButton>

#include <QHash>

namespace dulo::cgt {

const QString kCGTScreenCaption = QStringLiteral("18 \u2013 Income \u2013 Capital gains");

namespace {

// The bounds are the lowest and highest pages the table lists, so the range check only skips the
// table scan for pages that cannot match.
constexpr int kFirstPage = 2004;
constexpr int kLastPage = 2126;

// One entry per class, holding every page that shows it. The lookup scans entries in order, so a
// page listed under two classes would resolve to the earlier one.
struct TPageClass {
    std::initializer_list<int> pages;
    const char *className;
};

// Several pages share a class; such a class tells the asset kinds apart itself.
const TPageClass kPageClasses[] = {
    {{2004}, "TQCGT_83"},
    {{2005}, "TQCGT_56"},
    {{2006}, "TQCGT_39a"},
    {{2007}, "TQCGT_39"},
    {{2009, 2022, 2035, 2045, 2055, 2065}, "TQCGT_08"},
    {{2010, 2023, 2036, 2047, 2056, 2066}, "TQCGT_11"},
    {{2011, 2024, 2037, 2048, 2057, 2067}, "TQCGT_12"},
    {{2012}, "TQCGT_18"},
    {{2013, 2026, 2038, 2058, 2068}, "TQCGT_19"},
    {{2014, 2027}, "TQCGT_20b"},
    {{2015}, "TQCGT_59a"},
    {{2016, 2029, 2040, 2060, 2070}, "TQCGT_58"},
    {{2017}, "TQCGT_40"},
    {{2018}, "TQCGT_03a"},
    {{2019}, "TQCGT02_04"},
    {{2020}, "TQCGT_41"},
    {{2025}, "TQCGT_18b"},
    {{2028}, "TQCGT_59b"},
    {{2030}, "TQCGT_42"},
    {{2031}, "TQCGT_43a"},
    {{2032}, "TQCGT_43b"},
    {{2033}, "TQCGT_43"},
    {{2039}, "TQCGT_20a"},
    {{2041}, "TQCGT_44"},
    {{2042}, "TQCGT_80"},
    {{2043}, "TQCGT_81"},
    {{2046}, "TQCGT_19a"},
    {{2049, 2059, 2069}, "TQCGT_20"},
    {{2050}, "TQCGT_58A"},
    {{2051}, "TQCGT_82"},
    {{2052}, "TQCGT_45a"},
    {{2053}, "TQCGT_45"},
    {{2061}, "TQCGT_46"},
    {{2062}, "TQCGT_47a"},
    {{2063}, "TQCGT_47"},
    {{2071}, "TQCGT_48"},
    {{2072}, "TQCGT_49a"},
    {{2073}, "TQCGT_49"},
    {{2075}, "TQCGT_36a"},
    {{2081}, "TQCGT_50"},
    {{2088}, "TQCGT_60"},
    {{2096}, "TQCGT_35"},
    {{2097}, "TQCGT_36"},
    {{2098}, "TQCGT_37"},
    {{2101}, "TQCGT02_05"},
    {{2102}, "TQCGT_57"},
    {{2103}, "TQCGT_62"},
    {{2104}, "TQCGT_64"},
    {{2105}, "TQCGT_65"},
    {{2106}, "TQCGT_66"},
    {{2107}, "TQCGT_67"},
    {{2125}, "TQCGT_UnappliedNCLs"},
    {{2126}, "TQCGT_CeaseResidency"},
};

// A function-local static, so the registry exists on first use whatever order other translation
// units initialise in.
QHash<QString, TCGTScreenCreator> &Creators()
{
    static QHash<QString, TCGTScreenCreator> creators;
    return creators;
}

// The screen has no parent, so whoever takes it from the factory decides its lifetime. Loaded()
// runs before the screen is handed out.
template <class T> TChildForm *Create()
{
    T *screen = new T(nullptr);
    screen->Loaded();
    return screen;
}

// The static initialiser runs its lambda once per process and later calls do nothing.
// Re-registering classes after that takes an explicit call to RegisterCGTScreenClasses.
void RegisterBuiltScreens()
{
    static const bool done = [] {
        RegisterCGTScreenClasses();
        // The question the program shows too reaches this module's frame
        // through the frame link.
        TFrameLink link;
        // Each link function looks up shell::Frame() when it is called rather than capturing a
        // frame, so it follows whichever frame currently exists. With no frame, goingBack and
        // isYes answer false.
        link.frame = []() -> QObject * { return shell::Frame(); };
        link.goingBack = [] { return shell::Frame() && shell::Frame()->GoingBack; };
        // The handler lands in the same shell::AnswerHandler slot that worksheet screens assign on
        // each show, so whichever writes last receives answers.
        link.setAnswerHandler = [](std::function<void(QObject *)> handler) { shell::AnswerHandler = std::move(handler); };
        link.isYes = [](QObject *sender) { return shell::Frame() && sender == shell::Frame()->BtnYes; };
        SetFrameLink(std::move(link));
        return true;
    }();
    (void)done;
}

}  // namespace

// Inserting a name that is already present replaces its creator, so the last registration of a
// class name wins.
void RegisterCGTScreenClasses()
{
    RegisterCGTScreenClass(QStringLiteral("TQCGT_CeaseResidency"), &Create<TQCGT_CeaseResidency>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_UnappliedNCLs"), &Create<TQCGT_UnappliedNCLs>);
    RegisterEventQuestionScreens();
    RegisterCGTScreenClass(QStringLiteral("TQCGT_08"), &Create<TQCGT_08>);
    // The asset screens after registration, the receipts, losses and notices.
    RegisterCGTScreenClass(QStringLiteral("TQCGT_11"), &Create<TQCGT_11>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_12"), &Create<TQCGT_12>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_18"), &Create<TQCGT_18>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_18b"), &Create<TQCGT_18b>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_19"), &Create<TQCGT_19>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_19a"), &Create<TQCGT_19a>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_20"), &Create<TQCGT_20>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_20a"), &Create<TQCGT_20a>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_20b"), &Create<TQCGT_20b>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_36"), &Create<TQCGT_36>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_36a"), &Create<TQCGT_36a>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_37"), &Create<TQCGT_37>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_56"), &Create<TQCGT_56>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_57"), &Create<TQCGT_57>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_60"), &Create<TQCGT_60>);
    // The worked-out worksheets.
    RegisterCGTScreenClass(QStringLiteral("TQCGT_58"), &Create<TQCGT_58>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_58A"), &Create<TQCGT_58A>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_59a"), &Create<TQCGT_59a>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_59b"), &Create<TQCGT_59b>);
    // The net capital gain pages.
    RegisterCGTScreenClass(QStringLiteral("TQCGT02_04"), &Create<TQCGT02_04>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT02_05"), &Create<TQCGT02_05>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_62"), &Create<TQCGT_62>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_64"), &Create<TQCGT_64>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_65"), &Create<TQCGT_65>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_66"), &Create<TQCGT_66>);
    RegisterCGTScreenClass(QStringLiteral("TQCGT_67"), &Create<TQCGT_67>);
}

void RegisterCGTScreenClass(const QString &className, TCGTScreenCreator create) { Creators().insert(className, create); }

// Example: 2035 is listed under "TQCGT_08" and returns that name. 2008 lies inside the range but
// is not listed, so it falls through both loops to the empty string.
QString CGTScreenClassOfPage(int page)
{
    if (page < kFirstPage || page > kLastPage)
        return QString();
    for (const TPageClass &entry : kPageClasses)
        for (int p : entry.pages)
            if (p == page)
                return QLatin1String(entry.className);
    return QString();
}

// Registration comes first so that even the very first call finds creators. Example: 2101 resolves
// to "TQCGT02_05", whose creator builds the screen, which then receives the caption.
TChildForm *CreateCGTScreen(int page)
{
    RegisterBuiltScreens();
    const QString className = CGTScreenClassOfPage(page);
    if (className.isEmpty())
        return nullptr;
    const TCGTScreenCreator create = Creators().value(className);
    if (!create)
        return nullptr;
    TChildForm *screen = create();
    screen->setWindowTitle(kCGTScreenCaption);
    return screen;
}

}  // namespace dulo::cgt
