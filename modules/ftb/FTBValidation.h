#pragma once
// The check of the whole claim before it is finished: everything still
// missing or inconsistent, as (screen, row, message) triples.
#include <QStringList>

namespace dulo::ftb {

// Appends three lines per problem (screen, row, message) without emptying
// the list first; true when it appended nothing. Reads the store only.
bool ValidateFTBClaim(QStringList &problems);

// Whether the exact triple is already listed.
bool ProblemListed(const QStringList &problems, int screen, int row, const QString &message);

}  // namespace dulo::ftb
