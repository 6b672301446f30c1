#pragma once
// The one place that knows which claim screen belongs to which page index of
// the family tax benefit module (7803 to 7868). A page outside that range,
// or whose screen class is not part of this build, gives no screen: the
// module's interview then ends there and the program continues at that page.
#include "modules/shell/ModuleScreen.h"

#include <QString>

namespace dulo::ftb {

// The screen of a page index, created without an owner, or null. The frame's
// navigator does not react to selections while the screen is made.
TChildForm *CreateFTBScreen(int page);

// The class name the table gives a page; empty when it lists none.
QString FTBScreenClassOfPage(int page);

// Makes a screen class known to the factory by its name (null forgets it).
using TFTBScreenCreator = TChildForm *(*)();
void RegisterFTBScreenClass(const QString &className, TFTBScreenCreator create);
// The creator registered under a class name, or null.
TFTBScreenCreator FTBScreenCreator(const QString &className);
// The claim's question screens register their classes so when the factory
// first builds its table.
void AddFTBScreenClass(const QString &className, TFTBScreenCreator create);

// Page 7868: whether FTB was claimed directly through the FAO during the
// income year. Yes goes to the periods paid by the FAO (screen 11), No on
// to the end of eligibility (12); nothing is stored.
class TClaimFTBThroughFAO : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TClaimFTBThroughFAO(QWidget *parent = nullptr);
    void ChildFormShow(QObject *sender) override;
    void AnswerClick(QObject *sender);
};

}  // namespace dulo::ftb
