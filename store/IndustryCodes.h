#pragma once
// The industry code list: the five-digit business industry codes of the
// income year with their descriptions, read once from the built-in list and
// kept, sorted by description, for the pick lists of the business screens
// and the lodgment-format checks.
#include <QList>
#include <QString>

namespace dulo {

struct TIndustryCode {
    QString description;
    int code = 0;
};

// Reads the built-in list into the program-wide list when that does not
// exist yet; afterwards does nothing.
void LoadAnzsicCodes();

// The program-wide list (read at its first use), sorted by description
// without regard to letter case.
const QList<TIndustryCode> &IndustryCodeList();

// Description of a code (1110 finds "01110"); empty when the list has none.
QString IndustryCodeDescription(int code);

// Parses the built-in list's text (code line, description line, ...);
// bytes 0x96 and 0x92 read as "-" and "'".
QList<TIndustryCode> ParseIndustryCodes(const QByteArray &text);

// How many times the built-in list has been read (for checks that it is
// read once).
int IndustryCodeListReads();

}  // namespace dulo
