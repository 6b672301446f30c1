#include "program/ScreenRegistry.h"

#include "framework/Child.h"
#include "program/PlaceholderScreen.h"

#include <QHash>

namespace dulo {

namespace {

QHash<QString, TScreenFactory> &Factories()
{
    static QHash<QString, TScreenFactory> factories;
    return factories;
}

}  // namespace

void RegisterScreenClass(const QString &className, TScreenFactory factory)
{
    Factories().insert(className, std::move(factory));
}

bool ScreenClassRegistered(const QString &className) { return Factories().contains(className); }

TScreenClassOverride::TScreenClassOverride(const QString &className, TScreenFactory factory)
    : className_(className)
{
    RegisterScreens();
    if (const auto it = Factories().constFind(className); it != Factories().constEnd())
        replaced_ = *it;
    Factories().insert(className, std::move(factory));
}

TScreenClassOverride::~TScreenClassOverride()
{
    if (replaced_)
        Factories().insert(className_, std::move(*replaced_));
    else
        Factories().remove(className_);
}

TChildForm *CreateScreenOfClass(const QString &className, int page, QWidget *owner)
{
    if (className.isEmpty())
        return nullptr;
    const auto it = Factories().constFind(className);
    TChildForm *screen = it != Factories().constEnd() ? (*it)(owner) : new TPlaceholderScreen(className, page, owner);
    screen->Loaded();
    return screen;
}

namespace {
using TRegisterAll = void (*)();
constinit TRegisterAll g_screenFamilies = nullptr;
}  // namespace

void SetScreenFamilies(void (*registerAll)()) { g_screenFamilies = registerAll; }

void RegisterScreens()
{
    static const bool done = [] {
        if (g_screenFamilies)
            g_screenFamilies();
        return true;
    }();
    (void)done;
}

}  // namespace dulo
