#include "modules/cgt/QCGT_59b.h"

#include "modules/cgt/CGTData.h"
#include "modules/shell/FrameWnd.h"

namespace dulo::cgt {

TQCGT_59b::TQCGT_59b(QWidget *parent) : TQCGT_59a(parent, kKindUnitTrust, "TQCGT_59b") {}

void TQCGT_59b::ChildFormShow(QObject *sender)
{
    TQCGT_59a::ChildFormShow(sender);
    // No check of the worksheet's dates here.
    shell::ValidateCallback = nullptr;
}

}  // namespace dulo::cgt
