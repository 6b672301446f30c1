#include "store/LodgedLock.h"

#include "platform/MessageDialogs.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Worksheets.h"

namespace dulo {

namespace {
const QString kLodgedMarker = QStringLiteral("999999999");
}

void SetLodgedMarker()
{
    // Emptied first, so that whatever the field held it takes the marker.
    ResetFieldCell(1453, dtNone);
    SetFieldStr(1453, kLodgedMarker);
}

bool LodgedMarkerSet() { return GetFieldText(1453) == kLodgedMarker; }

bool MigrateEarlierLodgedMarker = true;

bool FileIsLodged()
{
    // Files of an earlier version kept the marker in field 1491.
    if (MigrateEarlierLodgedMarker && GetFieldText(1491) == kLodgedMarker) {
        ClearField(1491);
        SetLodgedMarker();
    }
    return FieldHasData(1479) && FieldHasData(1478) && FieldHasData(1490) && LodgedMarkerSet();
}

void ShowLodgedFileLocked()
{
    MessageRequest r;
    r.text = QStringLiteral(
        "This data file has been lodged and is locked to preserve your lodgment details.\r\n\r\n"
        "You will not be able to change the information contained in this file.\r\n\r\n"
        "However, you can continue to view the details of this file.");
    r.caption = ApplicationTitleText();
    r.icon = BoxIcon::Information;
    PresentMessage(r);
}

void ResetReturnSession()
{
    DataChanged = false;
    CurrentWorksheetType = 0;
    CurrentWorksheetNumber = 0;
    WorksheetPickList.reset();
    RollOverMode = false;
    RunReturnSessionResets();
}

}  // namespace dulo
