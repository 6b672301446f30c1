#pragma once
// Once lodged, a return file is locked: it still opens and shows, but the
// program refuses changes so the lodged details stay as they were sent.
namespace dulo {

bool FileIsLodged();
// Whether FileIsLodged moves an earlier version's marker from field 1491 to
// 1453 first; the loadable modules switch it off (they never change a
// lodged return's fields).
extern bool MigrateEarlierLodgedMarker;

// The lodged marker in field 1453.
void SetLodgedMarker();
bool LodgedMarkerSet();
void ShowLodgedFileLocked();

// Clears the per-return program state kept outside the field store; called
// when a return is started, opened and when the main window closes.
void ResetReturnSession();

}  // namespace dulo
