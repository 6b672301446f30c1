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

// Registers a screen class T under its name: DULO_REGISTER_SCREEN(TQ03_07).
#define DULO_REGISTER_SCREEN(T)                                                                   \
    static const bool T##Registered = [] {                                                        \
        ::dulo::RegisterScreenClass(QStringLiteral(#T), [](QWidget *owner) -> ::dulo::TChildForm * { \
            return new T(owner);                                                                  \
        });                                                                                       \
        return true;                                                                              \
    }()

}  // namespace dulo
