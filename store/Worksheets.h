#pragma once
// Worksheet lists: the worksheets of one kind are stored as records in field
// 751 + type; the one being edited lives in the current-worksheet fields
// 710..749 and 1100..1199.
#include "store/DuloFields.h"

#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

namespace dulo {

constexpr int kWorksheetListBase = 751;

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
void SaveWorksheet(int type, int number);
bool WorksheetListNotEmpty(int type);
bool WorksheetListEmpty(int type);

// The record list of a type, or null when field 751 + type holds none.
TWorksheetList *WorksheetList(int type);

// Empties the current-worksheet fields (type dtNone) without touching the
// records they were loaded from.
void EmptyCurrentWorksheetFields();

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
