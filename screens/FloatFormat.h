#pragma once
// Amounts formatted by a picture of digit places, as the summaries and the
// estimate show them: "#" an optional digit, "0" a required one, "," groups
// thousands, "." the decimal point. "###,###,###" shows 0 as nothing and
// 1234.5 as "1,235"; "###,###,##0.00" shows 0 as "0.00"; "###,###,###.##"
// drops trailing zero decimals.
#include <QString>

namespace dulo {

QString FormatFloatPattern(long double value, const QString &pattern);

}  // namespace dulo
