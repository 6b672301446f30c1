#pragma once
// The one place that knows which question screen of the capital gains module
// belongs to which page index. A page the table does not list, or whose
// screen class is not part of this build, gives no screen: the module's
// interview then ends there and the program continues at that page.
#include <QString>

namespace dulo {
class TChildForm;
}

namespace dulo::cgt {

// The caption every capital gains screen gets (with en dashes).
extern const QString kCGTScreenCaption;

// The screen of a page index (2004 to 2126), created without an owner, or null.
TChildForm *CreateCGTScreen(int page);

// The class name the table gives a page; empty when it lists none.
QString CGTScreenClassOfPage(int page);

// Makes a screen class known to the factory by its name.
using TCGTScreenCreator = TChildForm *(*)();
void RegisterCGTScreenClass(const QString &className, TCGTScreenCreator create);
// (Re)registers every screen class of this build.
void RegisterCGTScreenClasses();

}  // namespace dulo::cgt
