#pragma once
// The lists of children for whom a return to work can be claimed.
#include <QStringList>

#include <utility>
#include <vector>

namespace dulo::ftb {

// A child of the list: name and worksheet number (1-based).
using TReturnToWorkChild = std::pair<QString, int>;

// The dependants under 16 on 1 July 2007.
std::vector<TReturnToWorkChild> ReturnToWorkYoungChildren();
// The dependants 18 or younger on 31 December 2007 in full-time education
// (the whole period, at the start, or a study change during the year).
std::vector<TReturnToWorkChild> ReturnToWorkStudents();

// True when the claim has no spouse or neither list has a child: the
// return-to-work questions are then skipped.
bool NobodyReturnsToWork();

}  // namespace dulo::ftb
