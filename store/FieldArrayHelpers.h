#pragma once
// Small routines over arrays of field numbers and over saved worksheets,
// shared by the recompute, the return questions, the predicates and many
// screens.
#include "store/DuloFields.h"

#include <QString>

#include <initializer_list>
#include <span>
#include <variant>

namespace dulo {

// Sum of the rounding reads of the fields (an entered zero reads as 0).
long double SumFields(std::span<const int> fields);
long double SumFields(std::initializer_list<int> fields);
// True when every field is empty (also for no fields at all).
bool AllFieldsEmpty(std::span<const int> fields);
bool AllFieldsEmpty(std::initializer_list<int> fields);
// True when at least one field is empty (false for no fields).
bool AnyFieldEmpty(std::span<const int> fields);
bool AnyFieldEmpty(std::initializer_list<int> fields);
// True when at least one field has data (false for no fields).
bool AnyFieldHasData(std::span<const int> fields);
bool AnyFieldHasData(std::initializer_list<int> fields);

// One value read out of a saved worksheet: nothing (std::monostate, the
// field is not in the worksheet or holds no readable value), an amount
// (long double, kept at full precision), a text (QString) or a check box
// (bool).
using TWorksheetValue = std::variant<std::monostate, long double, QString, bool>;

// The value of field in the worksheet number index + 1 of the type's list.
// Amounts, texts and check boxes are read; any other cell type (plain
// numbers included) leaves the value as it is. When several records match,
// the last one wins.
void GetWorksheetValue(int type, int index, int field, TWorksheetValue &value);

// The highest worksheet number in the type's list (0 when there is none);
// used as the number of worksheets of the type.
int HighestWorksheetNumber(int type);
bool HasNumberedWorksheets(int type);

// Frees what the cell holds, zeroes it and gives it the data type; a list
// cell gets a new empty list and a worksheet cell a new empty record list.
void ResetFieldType(int n, TDataType type);

// The yes/no flag kept beside five grid fields (403, 404, 405, 408, 447);
// false for any other field.
bool ListFieldFlagChecked(int listField);

}  // namespace dulo
