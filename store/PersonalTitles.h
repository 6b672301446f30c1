#pragma once
// The fixed list of personal titles with their abbreviations.
#include <QString>
#include <QStringList>

namespace dulo {

constexpr int kPersonalTitleCount = 117;

void FillTitleList(QStringList &list, bool fullNames);
// Full name and abbreviation of an entry; both empty for -1 (or any index
// outside the list).
void GetTitle(int index, QString &fullName, QString &abbreviation);
QString TitleAbbreviation(int index);
// Index of the entry with exactly that abbreviation; -1 when none.
int TitleIndex(const QString &abbreviation);

}  // namespace dulo
