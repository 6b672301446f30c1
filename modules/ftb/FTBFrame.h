#pragma once
// The family frame's second side panel: a list the claim screens fill
// (existing worksheets, or the claim's navigator topics), whose click hands
// the chosen text to the screen that registered for it.
#include <QObject>
#include <QString>

#include <functional>

namespace dulo::shell {
class TFrameWnd;
}

namespace dulo::ftb {

// Makes PanelFreeFormSelect (hidden) with TextLbl3, ListBoxFFS and BitBtn2
// on the frame's image panel, and clears the click hook.
void AddFreeFormPanel(shell::TFrameWnd *frame);

// "" hides the panel; "PanelFreeFormSelect" shows it with "Existing
// worksheets"; "PanelFTBNavigator" shows it purple with "FTB Navigator"; any
// other name only clears the kept selection.
void ShowFreeFormPanel(const QString &name);

// The text of the entry last clicked (empty for the "create new" entry).
QString FreeFormSelection();
void ClearFreeFormSelection();
QString FreeFormPanelMode();

// The screens' click hook, called with the list as sender.
using TFreeFormClick = std::function<void(QObject *sender)>;
void SetFreeFormClickHook(TFreeFormClick hook);

void ListBoxFFSClick();

}  // namespace dulo::ftb
