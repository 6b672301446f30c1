#pragma once
// Turns last year's return, loaded into the live store, into the start of this
// year's: keeps names, addresses and descriptions, drops what does not carry
// forward, reshapes the grid lists, carries the worksheets forward and marks
// the screens whose answers came from last year for review.
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace dulo {

bool RolloverClearsField(int field);
void RollOverListField(int field);
void ClearListColumns(QStringList &list, int width, std::initializer_list<int> kept);
void MarkListRowsRolledOver(QStringList &list, int width, int nColumn, bool setN, int sourceColumn);
int HighestListRowNumber();

// The whole transform; ends by saving the store under fileName (nothing is
// saved when fileName is empty).
void RollOverReturn(const QString &fileName);

}  // namespace dulo
