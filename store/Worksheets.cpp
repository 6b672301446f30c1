#include "store/Worksheets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace dulo {

int CurrentWorksheetType = 0;
int CurrentWorksheetNumber = 0;
std::unique_ptr<QStringList> WorksheetPickList;

namespace {
// Whether a cell's display text is empty, without formatting it: only values
// that show something are kept in a worksheet.
bool CellShowsNothing(const TFieldCell &c)
{
    switch (c.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: return std::fabs(c.extended()) < 0.001L;
    case dtString: return !c.heapText || c.heapText->isEmpty();
    case dtSmallStr: return c.value[0] == 0;
    case dtCheckBox: return !c.checkedByte();
    case dtList: return !c.list || c.list->isEmpty();
    default: return true;
    }
}
bool SameSavedCell(const TFieldCell &a, const TFieldCell &b)
{
    if (a.type != b.type || a.spare != b.spare || a.value != b.value)
        return false;
    if (static_cast<bool>(a.heapText) != static_cast<bool>(b.heapText) || (a.heapText && *a.heapText != *b.heapText))
        return false;
    if (static_cast<bool>(a.list) != static_cast<bool>(b.list) || (a.list && *a.list != *b.list))
        return false;
    return !a.worksheets && !b.worksheets;
}

// Where a worksheet's records lie in its list.
struct TRecordRun {
    size_t first = 0;      // position of the first record (the list's length when none)
    size_t count = 0;      // how many records it has
    bool contiguous = true;   // they follow one another
    bool anyEmpty = false;    // the list holds empty entries
};

// One pass over the whole list.
TRecordRun ScanRun(const TWorksheetList &list, int number)
{
    TRecordRun run;
    run.first = list.size();
    size_t last = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto &rec = list[i];
        if (!rec) {
            run.anyEmpty = true;
            continue;
        }
        if (rec->worksheet != number)
            continue;
        if (run.count == 0)
            run.first = i;
        else if (i != last + 1)
            run.contiguous = false;
        last = i;
        ++run.count;
    }
    return run;
}

// Whether saving would leave the list exactly as it is: the worksheet's
// records already form one run holding, in the order a save writes them
// (highest field first), exactly the current fields that show something, and
// the list holds no empty entries. Most saves during the recompute only close
// a worksheet that was read, so rebuilding its records is wasted work.
bool SaveWouldKeepList(const TWorksheetList &list, int number, const TFieldCell *cells, const TRecordRun &run)
{
    if (CellShowsNothing(cells[710]))
        return false;   // the save names the worksheet
    if (run.anyEmpty || run.count == 0)
        return false;
    size_t at = run.first;
    const auto matches = [&](int n) {
        if (cells[n].type == dtNone || CellShowsNothing(cells[n]))
            return true;
        if (at >= list.size())
            return false;
        const TWorksheetRecord &rec = *list[at];
        if (rec.worksheet != number || rec.field != n || !SameSavedCell(rec.cell, cells[n]))
            return false;
        ++at;
        return true;
    };
    for (int n = 1199; n >= 1100; --n)
        if (!matches(n))
            return false;
    for (int n = 749; n >= 710; --n)
        if (!matches(n))
            return false;
    // No record of the worksheet beyond the ones matched.
    return at - run.first == run.count;
}
}  // namespace

// ---- the index kept with each list ----------------------------------------

bool PlainWorksheetScans = false;

struct TWorksheetListIndex {
    uint64_t version = 0;
    bool built = false;
    bool anyEmpty = false;
    int highest = 0;
    std::vector<uint32_t> start;   // per worksheet number, into order
    std::vector<uint32_t> order;   // record positions grouped by number, in list order

    bool fresh(const TWorksheetList &l) const { return built && version == l.version(); }

    // A counting sort of the positions by worksheet number.
    void build(const TWorksheetList &l)
    {
        anyEmpty = false;
        highest = 0;
        for (const auto &rec : l) {
            if (!rec)
                anyEmpty = true;
            else if (rec->worksheet > highest)
                highest = rec->worksheet;
        }
        start.assign(static_cast<size_t>(highest) + 2, 0);
        for (const auto &rec : l)
            if (rec)
                ++start[rec->worksheet + 1];
        for (size_t n = 1; n < start.size(); ++n)
            start[n] += start[n - 1];
        order.resize(start.back());
        std::vector<uint32_t> next(start.begin(), start.end() - 1);
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i])
                order[next[l[i]->worksheet]++] = static_cast<uint32_t>(i);
        version = l.version();
        built = true;
    }

    // `count` records of a worksheet numbered above all others were added
    // at the end of the list, from position `from`.
    void appended(int number, size_t from, size_t count)
    {
        start.resize(static_cast<size_t>(number) + 2, static_cast<uint32_t>(order.size()));
        for (size_t i = 0; i < count; ++i)
            order.push_back(static_cast<uint32_t>(from + i));
        start.back() = static_cast<uint32_t>(order.size());
        highest = number;
    }

    std::span<const uint32_t> positions(int number) const
    {
        if (number < 0 || static_cast<size_t>(number) + 1 >= start.size())
            return {};
        return std::span<const uint32_t>(order).subspan(start[number], start[number + 1] - start[number]);
    }
};

TWorksheetList::TWorksheetList() = default;
TWorksheetList::~TWorksheetList() = default;
TWorksheetList::TWorksheetList(TWorksheetList &&other) noexcept
    : v_(std::move(other.v_)), version_(other.version_ + 1), index_(std::move(other.index_))
{
    other.touch();
}
TWorksheetList &TWorksheetList::operator=(TWorksheetList &&other) noexcept
{
    v_ = std::move(other.v_);
    index_ = std::move(other.index_);
    version_ = std::max(version_, other.version_) + 1;   // an index moved in no longer holds
    other.touch();
    return *this;
}

TWorksheetListIndex &TWorksheetList::keepIndex() const
{
    if (!index_)
        index_ = std::make_unique<TWorksheetListIndex>();
    return *index_;
}

namespace {

// The list's index, made again first when the list has changed since.
TWorksheetListIndex &FreshIndex(const TWorksheetList &list)
{
    TWorksheetListIndex &index = list.keepIndex();
    if (!index.fresh(list))
        index.build(list);
    return index;
}

TRecordRun IndexedRun(const TWorksheetListIndex &index, const TWorksheetList &list, int number)
{
    TRecordRun run;
    run.first = list.size();
    run.anyEmpty = index.anyEmpty;
    const std::span<const uint32_t> p = index.positions(number);
    run.count = p.size();
    if (!p.empty()) {
        run.first = p.front();
        run.contiguous = p.back() - p.front() + 1 == p.size();
    }
    return run;
}

// Whether the index still describes the records of `number` (a check on
// top of the change count, which cannot see a record renumbered through a
// pointer held from before).
bool IndexHolds(const TWorksheetList &list, std::span<const uint32_t> positions, int number)
{
    for (uint32_t i : positions)
        if (i >= list.size() || !list[i] || list[i]->worksheet != number)
            return false;
    return true;
}

}  // namespace

TWorksheetWalk::TWorksheetWalk(int) {}
TWorksheetWalk::~TWorksheetWalk() = default;

std::span<const uint32_t> WalkRecordPositions(const TWorksheetList &list, int number, bool &indexed)
{
    indexed = false;
    if (PlainWorksheetScans)
        return {};
    TWorksheetListIndex &index = FreshIndex(list);
    std::span<const uint32_t> p = index.positions(number);
    if (!IndexHolds(list, p, number)) {
        index.build(list);
        p = index.positions(number);
    }
    indexed = true;
    return p;
}

void WorksheetListChanged(const TWorksheetList *list)
{
    if (list && list->keptIndex())
        list->keptIndex()->built = false;
}

bool IsCurrentWorksheetField(int n) { return (n >= 710 && n <= 749) || (n >= 1100 && n <= 1199); }

TCurrentWorksheetKept::TCurrentWorksheetKept() : type_(CurrentWorksheetType), number_(CurrentWorksheetNumber)
{
    if (!FieldStoreAllocated())
        return;
    cells_.reserve(140);
    ForEachCurrentWorksheetField([this](int n) { cells_.push_back(FieldCell(n)->clone()); });
}

TCurrentWorksheetKept::~TCurrentWorksheetKept()
{
    CurrentWorksheetType = type_;
    CurrentWorksheetNumber = number_;
    if (cells_.empty() || !FieldStoreAllocated())
        return;
    size_t i = 0;
    ForEachCurrentWorksheetField([this, &i](int n) { *FieldCell(n) = std::move(cells_[i++]); });
}

TWorksheetList *WorksheetList(int type)
{
    TFieldCell *c = FieldCell(kWorksheetListBase + type);
    if (!c || c->type != dtWorksheet)
        return nullptr;
    return c->worksheets.get();
}

void EmptyCurrentWorksheetFields()
{
    // The current-worksheet fields hold copies of the records' values, so
    // emptying them leaves the records as they are.
    if (!FieldStoreAllocated())
        return;
    TFieldCell *const cells = FieldCell(1) - 1;   // the store is one array
    ForEachCurrentWorksheetField([cells](int n) {
        TFieldCell *c = cells + n;
        // Most of these cells are already empty: one test for all four parts.
        const uintptr_t owned = reinterpret_cast<uintptr_t>(c->heapText.get()) |
                                reinterpret_cast<uintptr_t>(c->list.get()) |
                                reinterpret_cast<uintptr_t>(c->worksheets.get());
        if ((owned | c->type) == 0)
            return;
        c->freeContent();
        c->zeroValue();
        c->spare = 0;
        c->type = dtNone;
    });
}

void LoadWorksheet(int type, int number)
{
    CurrentWorksheetType = type;
    EmptyCurrentWorksheetFields();
    TFieldCell *listCell = FieldCell(kWorksheetListBase + type);
    if (!listCell)
        return;
    if (!(listCell->type == dtWorksheet && listCell->worksheets)) {
        if (listCell->type != dtNone && listCell->type != dtWorksheet)
            return;   // the field holds something else: nothing to load
        listCell->type = dtWorksheet;
        listCell->worksheets = std::make_unique<TWorksheetList>();
    }
    ForEachWorksheetRecord(*listCell->worksheets, number, [](const TWorksheetRecord &rec) {
        if (TFieldCell *target = FieldCell(rec.field))
            *target = rec.cell.clone();
    });
}

void SaveWorksheet(int type, int number)
{
    CurrentWorksheetType = type;
    CurrentWorksheetNumber = number;
    TWorksheetList *list = WorksheetList(type);
    TFieldCell *const cells = FieldCell(1) - 1;   // the store is one array
    // A number the 16-bit record cannot hold would wrap to another
    // worksheet's (65,536 became 0): such a worksheet is not stored.
    if (list && number >= 0 && number <= kMaxWorksheetNumber) {
        TWorksheetListIndex *index = PlainWorksheetScans ? nullptr : &FreshIndex(*list);
        if (index && !IndexHolds(*list, index->positions(number), number))
            index->build(*list);
        const TRecordRun run = index ? IndexedRun(*index, *list, number) : ScanRun(*list, number);
        if (!SaveWouldKeepList(*list, number, cells, run)) {
            const size_t before = list->size();
            // The worksheet's records are replaced where the first of them
            // stood (at the end when it had none), highest field first.
            if (run.count > 0 && run.contiguous) {
                const auto from = list->begin() + static_cast<long>(run.first);
                list->erase(from, from + static_cast<long>(run.count));
            } else if (run.count > 0) {
                erase_if(*list, [number](const auto &rec) { return rec && rec->worksheet == number; });
            }
            const size_t insertAt = run.count > 0 ? run.first : list->size();
            if (CellShowsNothing(*FieldCell(710)))
                SetFieldStr(710, QStringLiteral("Worksheet No ") + QString::number(number));
            TWorksheetList::container records;
            ForEachCurrentWorksheetField([&](int n) {
                if (CellShowsNothing(cells[n]))
                    return;
                auto rec = std::make_unique<TWorksheetRecord>();
                rec->worksheet = static_cast<uint16_t>(number);
                rec->field = n;
                rec->cell = cells[n].clone();
                records.push_back(std::move(rec));
            });
            list->insert(list->begin() + static_cast<long>(insertAt), std::make_move_iterator(records.rbegin()),
                         std::make_move_iterator(records.rend()));
            if (run.anyEmpty)
                erase_if(*list, [](const auto &r) { return !r; });
            if (index) {
                // Same place and length: the index still holds. A new
                // worksheet numbered above the others went to the end: its
                // positions are added. Otherwise positions have moved.
                if (run.count == records.size() && run.contiguous && !run.anyEmpty &&
                    (run.count > 0 || records.empty()))
                    index->version = list->version();
                else if (run.count == 0 && !run.anyEmpty && number > index->highest && insertAt == before) {
                    index->appended(number, before, records.size());
                    index->version = list->version();
                } else {
                    index->built = false;
                }
            }
        }
    }
    WorksheetPickList.reset();
    CurrentWorksheetType = 0;
    CurrentWorksheetNumber = 0;
    EmptyCurrentWorksheetFields();
}

bool WorksheetListNotEmpty(int type)
{
    const TWorksheetList *list = WorksheetList(type);
    return list && !list->empty();
}

bool WorksheetListEmpty(int type) { return !WorksheetListNotEmpty(type); }

// ---- kept readings ------------------------------------------------------------

struct TWorksheetReading::TCopy {
    std::vector<bool> present;
    std::vector<TWorksheetList> lists;
    std::vector<TFieldCell> cells;
};

namespace {

TWorksheetList CopyRecords(const TWorksheetList &list)
{
    TWorksheetList copy;
    copy.reserve(list.size());
    for (const auto &rec : list) {
        if (!rec) {
            copy.push_back(nullptr);
            continue;
        }
        auto c = std::make_unique<TWorksheetRecord>();
        c->worksheet = rec->worksheet;
        c->field = rec->field;
        c->cell = rec->cell.clone();
        copy.push_back(std::move(c));
    }
    return copy;
}

bool SameRecords(const TWorksheetList &a, const TWorksheetList &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const TWorksheetRecord *ra = a[i].get();
        const TWorksheetRecord *rb = b[i].get();
        if (!ra || !rb) {
            if (ra != rb)
                return false;
            continue;
        }
        if (ra->worksheet != rb->worksheet || ra->field != rb->field || !SameSavedCell(ra->cell, rb->cell))
            return false;
    }
    return true;
}

}  // namespace

TWorksheetReading::TWorksheetReading(std::initializer_list<int> types, std::initializer_list<int> fields)
    : types_(types), fields_(fields)
{
}

TWorksheetReading::~TWorksheetReading() = default;

bool TWorksheetReading::same(const TCopy &copy) const
{
    if (!FieldStoreAllocated())
        return false;
    for (size_t i = 0; i < types_.size(); ++i) {
        const TWorksheetList *list = WorksheetList(types_[i]);
        if (static_cast<bool>(list) != copy.present[i] || (list && !SameRecords(*list, copy.lists[i])))
            return false;
    }
    for (size_t i = 0; i < fields_.size(); ++i)
        if (!SameSavedCell(*FieldCell(fields_[i]), copy.cells[i]))
            return false;
    return true;
}

bool TWorksheetReading::reuse()
{
    if (!valid_ || !kept_ || !same(*kept_))
        return false;
    if (anyLoaded_) {
        WorksheetPickList.reset();
        CurrentWorksheetType = 0;
        CurrentWorksheetNumber = 0;
        EmptyCurrentWorksheetFields();
    }
    return true;
}

void TWorksheetReading::begin()
{
    valid_ = false;
    pending_.reset();
    // The flag is cleared while reading to see whether the reading sets it;
    // end() puts it back.
    changedBefore_ = DataChanged;
    DataChanged = false;
    if (!FieldStoreAllocated())
        return;
    auto copy = std::make_unique<TCopy>();
    for (int type : types_) {
        const TWorksheetList *list = WorksheetList(type);
        copy->present.push_back(list != nullptr);
        copy->lists.push_back(list ? CopyRecords(*list) : TWorksheetList());
    }
    for (int field : fields_)
        copy->cells.push_back(FieldCell(field)->clone());
    pending_ = std::move(copy);
}

bool TWorksheetReading::end(bool anyLoaded)
{
    const bool readingChanged = DataChanged;
    DataChanged = changedBefore_ || readingChanged;
    valid_ = pending_ && !readingChanged && same(*pending_);
    if (valid_) {
        kept_ = std::move(pending_);
        anyLoaded_ = anyLoaded;
    }
    pending_.reset();
    return valid_;
}

}  // namespace dulo
