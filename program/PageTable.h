#pragma once
// Which screen class belongs to each page index of the interview, the last
// screen of every section, and the pages that belong to the two modules.
#include <QString>

#include <cstdint>
#include <functional>

namespace dulo {

constexpr int kLastSection = 82;

// The last screen number of a section 0..82 (0 for any other section).
int LastScreenOfSection(int section);

// The class name of a page of the program's own table; empty when the page
// has no screen in it (module pages are not in this table).
QString ScreenClassOfPage(int page);
// Number of pages the table lists.
int PageTableSize();
// Calls f(page, className) for every listed page in ascending order.
void ForEachListedPage(const std::function<void(int, const QString &)> &f);

bool IsCGTModulePage(int page);   // 2004-2098, 2100-2119, 2125-2199
bool IsFTBModulePage(int page);   // 7803-7868, 7870-7898

}  // namespace dulo
