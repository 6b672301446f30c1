/*
 * Helpers built on the field store and the worksheet lists: totals and emptiness tests over sets
 * of field numbers, reading one field of a numbered worksheet, the highest worksheet number in
 * use, retyping a cell, and the check box that belongs to each of five list fields. Each of them
 * reads through the store's own getters or FieldCell, so an invalid field number counts as the
 * neutral value.
 */
#include "store/FieldArrayHelpers.h"

#include "store/Worksheets.h"

#include <algorithm>

namespace dulo {

long double SumFields(std::span<const int> fields)
{
    // Each value is read rounded before it is added; an empty set gives 0.
    long double sum = 0.0L;
    for (int n : fields)
        sum += GetFieldVal(n, true);
    return sum;
}

long double SumFields(std::initializer_list<int> fields) { return SumFields(std::span<const int>(fields.begin(), fields.size())); }

bool AllFieldsEmpty(std::span<const int> fields)
{
    return std::all_of(fields.begin(), fields.end(), [](int n) { return FieldIsEmpty(n); });
}

bool AllFieldsEmpty(std::initializer_list<int> fields) { return AllFieldsEmpty(std::span<const int>(fields.begin(), fields.size())); }

bool AnyFieldEmpty(std::span<const int> fields)
{
    return std::any_of(fields.begin(), fields.end(), [](int n) { return FieldIsEmpty(n); });
}

bool AnyFieldEmpty(std::initializer_list<int> fields) { return AnyFieldEmpty(std::span<const int>(fields.begin(), fields.size())); }

bool AnyFieldHasData(std::span<const int> fields)
{
    return std::any_of(fields.begin(), fields.end(), [](int n) { return FieldHasData(n); });
}

bool AnyFieldHasData(std::initializer_list<int> fields) { return AnyFieldHasData(std::span<const int>(fields.begin(), fields.size())); }

void GetWorksheetValue(int type, int index, int field, TWorksheetValue &value)
{
    value = std::monostate{};
    const TWorksheetList *list = WorksheetList(type);
    if (!list)
        return;
    for (const auto &rec : *list) {
        // The worksheet number is one-based and index is zero-based, so index 0 matches records of
        // worksheet 1. There is no break: when several records match, the last one decides.
        if (!rec || rec->field != field || rec->worksheet != index + 1)
            continue;
        const TFieldCell &cell = rec->cell;
        // Only currency, text, small-text and check-box cells give a value. Other types, and a
        // long text with no held string, leave value as it was.
        switch (cell.type) {
        case dtCurrency:
        case dtCurrencyCnt:
            value = cell.extended();
            break;
        case dtString:
            if (cell.heapText)
                value = *cell.heapText;
            break;
        case dtSmallStr:
            value = cell.smallText();
            break;
        case dtCheckBox:
            value = cell.checkedByte();
            break;
        default:
            break;
        }
    }
}

int HighestWorksheetNumber(int type)
{
    const TWorksheetList *list = WorksheetList(type);
    if (!list)
        return 0;
    uint16_t highest = 0;
    // Empty entries are skipped. The result is 0 when there is no list, the list is empty, or
    // every entry is empty.
    for (const auto &rec : *list)
        if (rec)
            highest = std::max(highest, rec->worksheet);
    return highest;
}

bool HasNumberedWorksheets(int type) { return HighestWorksheetNumber(type) != 0; }

void ResetFieldType(int n, TDataType type)
{
    TFieldCell *c = FieldCell(n);
    if (!c)
        return;
    // The owned content is freed before the type changes. A list or worksheet type then gets a
    // fresh empty container, so callers can fill it without first testing for null.
    c->freeContent();
    c->zeroValue();
    c->spare = 0;
    c->type = type;
    if (type == dtList)
        c->list = std::make_unique<QStringList>();
    else if (type == dtWorksheet)
        c->worksheets = std::make_unique<TWorksheetList>();
}

bool ListFieldFlagChecked(int listField)
{
    // Maps five list fields to their check-box fields; any other field number reads as not
    // checked.
    switch (listField) {
    case 403: return FieldChecked(2325);
    case 404: return FieldChecked(2322);
    case 405: return FieldChecked(2323);
    case 408: return FieldChecked(2324);
    case 447: return FieldChecked(2326);
    default: return false;
    }
}

}  // namespace dulo
