#pragma once
// Screen classes by name: a question screen registers its factory under its
// class name; the interview frame creates the class its page table names,
// or, while that class is not registered, a placeholder naming the page.
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace dulo {

class TChildForm;

using TScreenFactory = std::function<TChildForm *(QWidget *owner)>;
void RegisterScreenClass(const QString &className, TScreenFactory factory);
bool ScreenClassRegistered(const QString &className);
// Puts a stand-in screen under a class name for the handle's lifetime; its
// destruction puts back the registration it replaced, or removes the name
// when there was none. The question screens are registered first, so the
// stand-in is not overwritten by them later and the built screen comes back.
class TScreenClassOverride {
public:
    TScreenClassOverride(const QString &className, TScreenFactory factory);
    ~TScreenClassOverride();
    TScreenClassOverride(const TScreenClassOverride &) = delete;
    TScreenClassOverride &operator=(const TScreenClassOverride &) = delete;

private:
    QString className_;
    std::optional<TScreenFactory> replaced_;
};
// Null for an empty class name.
TChildForm *CreateScreenOfClass(const QString &className, int page, QWidget *owner);

// Registers a screen class T under its name.
template <class T> void RegisterScreen(const QString &className)
{
    RegisterScreenClass(className, [](QWidget *owner) -> TChildForm * { return new T(owner); });
}

// Registers every question screen family, once; the main window calls this
// when it is created. The families come from the function handed to
// SetScreenFamilies: the screens sit above this registry and hand it their
// list (screens/families) when the program starts, so the registry never
// includes them.
void RegisterScreens();
void SetScreenFamilies(void (*registerAll)());

}  // namespace dulo
