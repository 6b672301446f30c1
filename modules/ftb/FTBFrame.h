#pragma once
// The family frame's second side panel: a list the claim screens fill
// (existing worksheets, or the claim's navigator topics), whose click hands
// the chosen text to the screen that registered for it.
#include <QObject>
#include <QString>

#include <cstdint>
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

// Shows the frame's worksheet panel.
void ShowActionPanel();

// The frame's application help handler: the family benefit help with an
// empty topic, whatever is asked; true. The main window installs its own
// handler after the frame's, so F1 reaches the main window's.
bool AppHelp(int command, intptr_t data);

}  // namespace dulo::ftb
