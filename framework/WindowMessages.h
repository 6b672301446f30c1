#pragma once
// Window messages between the screens, the interview frames, the main windows
// and the loadable modules. Each travels as a plain posted QEvent of type
// QEvent::User + its number, so the program and a module (which has its own
// copy of this unit) understand each other's messages without sharing a type.
#include <QEvent>

class QObject;

namespace dulo {

enum TWindowMessage {
    WM_CLOSEREQUEST = 1025,   // to a main window: close it
    WM_SHOWSCREEN = 1027,     // to a frame: show the current position
    WM_CLEARCOMBO = 1029,     // to a frame: clear the focused combo box's selection
    WM_OPENFILE = 1030,       // to the main window: open a return file
    WM_MODULEBACK = 1131,     // to the program's frame: the module ended, continue the interview
    WM_MODULECLOSE = 1132,    // to the program's frame: the user closed the module
    WM_PRESSPREV = 1133,      // to the frame: press Prev
};

QEvent::Type MessageEventType(int message);

// Posts the message to target (nothing when target is null); never sent.
void PostWindowMessage(QObject *target, int message);

}  // namespace dulo
