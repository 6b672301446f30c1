#pragma once
// The one place that knows which claim screen belongs to which page index of
// the family tax benefit module (7803 to 7868). A page outside that range,
// or whose screen class is not part of this build, gives no screen: the
// module's interview then ends there and the program continues at that page.
#include <QString>

namespace dulo {
class TChildForm;
}

namespace dulo::ftb {

// The screen of a page index, created without an owner, or null. The frame's
// navigator does not react to selections while the screen is made.
TChildForm *CreateFTBScreen(int page);

// The class name the table gives a page; empty when it lists none.
QString FTBScreenClassOfPage(int page);

// Makes a screen class known to the factory by its name.
using TFTBScreenCreator = TChildForm *(*)();
void RegisterFTBScreenClass(const QString &className, TFTBScreenCreator create);

}  // namespace dulo::ftb
