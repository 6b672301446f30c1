#pragma once
// Check digits and display layouts of the identifiers a return holds (tax
// file number, business number, document identification number, company
// number, superannuation fund number, employer group number, Medicare card
// number) and small text helpers shared by the whole program.
//
// The checks never fail: every input gives true or false, and an empty input
// is valid (whether a field may be empty is the caller's decision).
#include <QChar>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace dulo {

bool IsValidTFN(const QString &text);
// strict: leading zeros are dropped first and fewer than 11 digits fail.
bool IsValidABN(const QString &text, bool strict = false);
bool IsValidDIN(const QString &text);
bool IsValidACN(const QString &text);
bool IsValidSFN(const QString &text);
bool IsValidEGN(const QString &text);
bool IsValidMedicareNumber(const QString &text);

// Display layouts; groups joined by single blanks.
QString FormatTFN(const QString &text);             // N NNN NNN / NN NNN NNN / NNN NNN NNN
QString FormatABN(const QString &text);             // NN NNN NNN NNN
QString FormatDIN(const QString &text);             // NN NNN NNN NNN
QString FormatACN(const QString &text);             // NNN NNN NNN
QString FormatSFN(const QString &text);             // NNNN NNN NN
QString FormatEGN(const QString &text);             // NNN NNN NN
QString FormatMedicareNumber(const QString &text);  // NNNN NNNNN N

// Removes blanks and, for 4 to 9 characters, separates groups of three
// counted from the right ("123456789", "," -> "123,456,789").
QString GroupDigits(const QString &text, const QString &separator);

// Puts `pad` (at most one character) in front until `width` is reached, then
// cuts the text to its first `width` characters.
QString PadLeft(const QString &text, int width, const QString &pad);

// The characters of `text` that the predicate (or set) accepts, in order.
QString KeepChars(const QString &text, const std::function<bool(QChar)> &keep);
QString KeepChars(const QString &text, const QSet<QChar> &chars);

// Removes every blank; StripBlanks rewrites its argument too.
QString StripBlanks(QString &text);
QString DeleteBlanks(const QString &text);

// Clears `list` and fills it with the pieces between separators ("a,,b" ->
// "a", "", "b"; a text without separator gives one line).
void SplitAtSeparator(const QString &text, QChar separator, QStringList &list);

// Fixed-point text with `decimals` decimals, right-aligned in `width`
// characters (wider when the number needs it).
QString FloatToFixed(long double value, int width, int decimals);

// base ^ exponent through exp(ln(base) * exponent), rounded to double; callers
// pass a base of at least 1.
double RaiseToPower(int base, int exponent);

}  // namespace dulo
