#pragma once
// The form view: the return as its printed forms, sixteen fixed pages — the
// tax return pages fill eight, the supplement four and the business
// schedule four, whatever the return holds (a report's pages beyond its
// share are not shown, a share it does not fill stays blank).
#include "report/base/ReportProject.h"

#include <QByteArray>
#include <QList>

namespace dulo {

// The number of pages of each form, in tab order.
constexpr int kFormViewPages[3] = {8, 4, 4};

// The sixteen pages of the return as it stands.
TPageStream FormViewPages();
// The same as page pictures (JPEG at twice the screen resolution), made one
// at a time so that only the page shown is ever decoded.
QList<QByteArray> RenderFormViewPictures();

}  // namespace dulo
