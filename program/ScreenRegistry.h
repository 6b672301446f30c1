#pragma once
// Screen classes by name: a question screen registers its factory under its
// class name; the interview frame creates the class its page table names,
// or, while that class is not registered, a placeholder naming the page.
#include <QString>

#include <functional>

class QWidget;

namespace dulo {

class TChildForm;

using TScreenFactory = std::function<TChildForm *(QWidget *owner)>;
void RegisterScreenClass(const QString &className, TScreenFactory factory);
bool ScreenClassRegistered(const QString &className);
// Null for an empty class name.
TChildForm *CreateScreenOfClass(const QString &className, int page, QWidget *owner);

// Registers a screen class T under its name.
template <class T> void RegisterScreen(const QString &className)
{
    RegisterScreenClass(className, [](QWidget *owner) -> TChildForm * { return new T(owner); });
}

// Registers every question screen that exists. Each screen folder offers
// one registration function, called from here; the main window calls this
// once when it is created (the screens live in a static library, so a unit
// that registers itself from a static initialiser would not be linked in).
void RegisterScreens();

}  // namespace dulo
