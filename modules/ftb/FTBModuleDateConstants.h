#pragma once
// The module's own fixed dates (the program's date constants are
// store/ routines the module links as they are).
#include <QDate>

namespace dulo::ftb {

// The first day of the 2007-08 income year.
inline QDate IncomeYearStart() { return QDate(2007, 7, 1); }
// One dependant question's date-of-birth limits (chosen by field 728).
inline QDate ConstDate19910702() { return QDate(1991, 7, 2); }
inline QDate ConstDate19900101() { return QDate(1990, 1, 1); }
// The day on which the return-to-work rules take a student's age.
inline QDate ConstDate20071231() { return QDate(2007, 12, 31); }

}  // namespace dulo::ftb
