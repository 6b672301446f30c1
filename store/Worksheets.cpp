#include "store/Worksheets.h"

#include <cmath>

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
        if (c->type == dtNone && !c->heapText && !c->list && !c->worksheets)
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
    if (TWorksheetList *list = WorksheetList(type)) {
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

}  // namespace dulo
