#pragma once
// Worksheet lists: the worksheets of one kind are stored as records in field
// 751 + type; the one being edited lives in the current-worksheet fields
// 710..749 and 1100..1199.
#include "store/DuloFields.h"

#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace dulo {

constexpr int kWorksheetListBase = 751;
// Worksheet numbers are 16-bit in the store and in the saved file: a list
// holds worksheets 1 to 65,535 of a type and no more.
constexpr int kMaxWorksheetNumber = 0xFFFF;

// The type and number of the worksheet being saved or loaded (0 when none).
extern int CurrentWorksheetType;
extern int CurrentWorksheetNumber;

// Names of the worksheets of the type being edited, while editing is open.
extern std::unique_ptr<QStringList> WorksheetPickList;

bool IsCurrentWorksheetField(int n);
// Calls f(n) for 710..749 then 1100..1199.
template <typename F> void ForEachCurrentWorksheetField(F f)
{
    for (int n = 710; n <= 749; ++n)
        f(n);
    for (int n = 1100; n <= 1199; ++n)
        f(n);
}

void LoadWorksheet(int type, int number);
// Stores the current-worksheet fields as worksheet `number`; a number past
// kMaxWorksheetNumber (or below 0) is never stored.
void SaveWorksheet(int type, int number);
bool WorksheetListNotEmpty(int type);
bool WorksheetListEmpty(int type);

// The record list of a type, or null when field 751 + type holds none.
TWorksheetList *WorksheetList(int type);

// A walk over the worksheets of one type. Loads and saves find a worksheet's
// records through the index kept with its list (worksheet number to the
// positions of its records, in list order), made in one pass and kept while
// the list does not change otherwise, so a walk over every worksheet visits
// each record a bounded number of times. Code inside a walk changes the list
// only through SaveWorksheet and DeleteWorksheet.
class TWorksheetWalk {
public:
    explicit TWorksheetWalk(int type);
    ~TWorksheetWalk();
    TWorksheetWalk(const TWorksheetWalk &) = delete;
    TWorksheetWalk &operator=(const TWorksheetWalk &) = delete;
};

// When set, no index is used and every load and save scans its whole list
// (the plain path, kept so that tests can compare the two).
extern bool PlainWorksheetScans;

// The positions in `list` of the records of worksheet `number`, in list order;
// `indexed` is false (and the span empty) under PlainWorksheetScans, and the
// caller scans the list itself.
std::span<const uint32_t> WalkRecordPositions(const TWorksheetList &list, int number, bool &indexed);

// Calls f(record) for each record of worksheet `number`, in list order.
template <typename F> void ForEachWorksheetRecord(const TWorksheetList &list, int number, F f)
{
    bool indexed = false;
    const std::span<const uint32_t> positions = WalkRecordPositions(list, number, indexed);
    if (indexed) {
        for (uint32_t i : positions)
            f(*list[i]);
        return;
    }
    for (const auto &rec : list)
        if (rec && rec->worksheet == number)
            f(*rec);
}

// Marks the index kept with `list` for rebuilding (after records were
// renumbered or moved in place through pointers held from before).
void WorksheetListChanged(const TWorksheetList *list);

// Empties the current-worksheet fields (type dtNone) without touching the
// records they were loaded from.
void EmptyCurrentWorksheetFields();

// Keeps the current-worksheet fields and the note of which worksheet they
// hold (type and number) while code loads other worksheets into them, and
// puts them back as they were when it ends: a walk over worksheets leaves a
// worksheet a page has open, or the empty fields of none, as it found them.
class TCurrentWorksheetKept {
public:
    TCurrentWorksheetKept();
    ~TCurrentWorksheetKept();
    TCurrentWorksheetKept(const TCurrentWorksheetKept &) = delete;
    TCurrentWorksheetKept &operator=(const TCurrentWorksheetKept &) = delete;

private:
    std::vector<TFieldCell> cells_;
    int type_ = 0;
    int number_ = 0;
};

// Keeps track of what a reading of whole worksheet lists (load, read, save
// each worksheet) found, so that an unchanged list need not be read again.
// A reading is kept only when it left its lists and fields exactly as it
// found them and changed no stored value on the way; while they stay so, reading again would give the same values
// and leave only the closed current worksheet behind.
class TWorksheetReading {
public:
    TWorksheetReading(std::initializer_list<int> types, std::initializer_list<int> fields = {});
    ~TWorksheetReading();
    // True when the kept reading still holds; the current worksheet is then
    // closed and its fields emptied as that reading's last save did.
    bool reuse();
    // Before reading: notes the lists and fields as they are.
    void begin();
    // After reading: true when the reading is kept.
    bool end(bool anyLoaded);

    TWorksheetReading(const TWorksheetReading &) = delete;
    TWorksheetReading &operator=(const TWorksheetReading &) = delete;

private:
    struct TCopy;
    bool same(const TCopy &copy) const;
    std::vector<int> types_, fields_;
    std::unique_ptr<TCopy> kept_, pending_;
    bool valid_ = false;
    bool anyLoaded_ = false;
    bool changedBefore_ = false;
};

}  // namespace dulo
