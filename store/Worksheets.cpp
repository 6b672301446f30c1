#include "store/Worksheets.h"

#include <cmath>
#include <cstdint>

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

// Whether saving would leave the list exactly as it is: the worksheet's
// records already form one run holding, in the order a save writes them
// (highest field first), exactly the current fields that show something, and
// the list holds no empty entries. Most saves during the recompute only close
// a worksheet that was read, so rebuilding its records is wasted work.
bool SaveWouldKeepList(const TWorksheetList &list, int number, const TFieldCell *cells)
{
    if (CellShowsNothing(cells[710]))
        return false;   // the save names the worksheet
    size_t first = list.size();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i])
            return false;
        if (first == list.size() && list[i]->worksheet == number)
            first = i;
    }
    if (first == list.size())
        return false;
    size_t at = first;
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
    for (size_t i = at; i < list.size(); ++i)
        if (list[i]->worksheet == number)
            return false;
    return true;
}
}  // namespace

bool IsCurrentWorksheetField(int n) { return (n >= 710 && n <= 749) || (n >= 1100 && n <= 1199); }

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
    for (const auto &rec : *listCell->worksheets) {
        if (!rec || rec->worksheet != number)
            continue;
        if (TFieldCell *target = FieldCell(rec->field))
            *target = rec->cell.clone();
    }
}

void SaveWorksheet(int type, int number)
{
    CurrentWorksheetType = type;
    CurrentWorksheetNumber = number;
    TWorksheetList *list = WorksheetList(type);
    if (list && SaveWouldKeepList(*list, number, FieldCell(1) - 1))
        list = nullptr;
    if (list) {
        size_t insertAt = list->size();
        bool found = false;
        for (size_t i = 0; i < list->size();) {
            const auto &rec = (*list)[i];
            if (rec && rec->worksheet == number) {
                if (!found) {
                    insertAt = i;
                    found = true;
                }
                list->erase(list->begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
        if (CellShowsNothing(*FieldCell(710)))
            SetFieldStr(710, QStringLiteral("Worksheet No ") + QString::number(number));
        TFieldCell *const cells = FieldCell(1) - 1;
        ForEachCurrentWorksheetField([&](int n) {
            if (CellShowsNothing(cells[n]))
                return;
            auto rec = std::make_unique<TWorksheetRecord>();
            rec->worksheet = static_cast<uint16_t>(number);
            rec->field = n;
            rec->cell = cells[n].clone();
            list->insert(list->begin() + static_cast<long>(insertAt), std::move(rec));
        });
        std::erase_if(*list, [](const auto &r) { return !r; });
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
