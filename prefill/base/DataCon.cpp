/*
 * Keeps a detached copy of the form's fields, one cell per field number from 1 to kFieldCount,
 * with typed getters and setters that read zero or empty from a cell of the wrong type. The
 * number, text, check-box and list setters write only to an untyped cell or one of a matching
 * type, setting the type on first write. Worksheets are edited through the current-worksheet
 * fields: loading fills them from a per-kind record list held in a field cell, and saving turns
 * the non-empty ones into records and then empties them. SnapshotFieldStore copies the live fields
 * into the detached store, and CopyDetachedField merges one detached field back into the live
 * store.
 */
#include "prefill/base/DataCon.h"

#include "store/FieldArrayHelpers.h"
#include "store/Worksheets.h"

#include <cmath>

namespace dulo {

namespace {

const TFieldCell *CellOf(const TDetachedStore &s, int n)
{
    // Cells are indexed by the field number itself; a number out of range gives null, which every
    // accessor treats as an absent field.
    return DetachedValidField(n) ? &s.cells[static_cast<size_t>(n)] : nullptr;
}

TFieldCell *CellOf(TDetachedStore &s, int n)
{
    return DetachedValidField(n) ? &s.cells[static_cast<size_t>(n)] : nullptr;
}

bool IsNumberType(TDataType t) { return t == dtNumeric || t == dtCurrency || t == dtCurrencyCnt; }
bool IsTextType(TDataType t) { return t == dtString || t == dtSmallStr; }

// Worksheet numbers present in a list, ascending, without repeats.
std::vector<int> WorksheetNumbers(const TWorksheetList &list)
{
    // Marks are indexed by worksheet number, and the output starts at 1, so number 0 is dropped;
    // records 3, 1, 3 give [1, 3].
    std::vector<bool> seen;
    for (const auto &rec : list)
        if (rec) {
            if (seen.size() <= rec->worksheet)
                seen.resize(rec->worksheet + 1u, false);
            seen[rec->worksheet] = true;
        }
    std::vector<int> out;
    for (size_t i = 1; i < seen.size(); ++i)
        if (seen[i])
            out.push_back(static_cast<int>(i));
    return out;
}

}  // namespace

std::unique_ptr<TDetachedStore> AllocateDetachedStore() { return std::make_unique<TDetachedStore>(); }

void FreeDetachedStore(std::unique_ptr<TDetachedStore> &store) { store.reset(); }

bool DetachedValidField(int n) { return n >= 1 && n <= kFieldCount; }

TDataType DetachedGetFieldType(const TDetachedStore &s, int n)
{
    const TFieldCell *c = CellOf(s, n);
    return c ? c->type : dtNone;
}

long double DetachedGetFieldVal(const TDetachedStore &s, int n, bool smallToZero)
{
    const TFieldCell *c = CellOf(s, n);
    if (!c || !IsNumberType(c->type))
        return 0;
    const long double v = c->extended();
    // With smallToZero a positive value under half a cent reads as 0, e.g. 0.004 becomes 0, while
    // -0.004 is kept.
    return smallToZero && v > 0 && v < 0.005L ? 0 : v;
}

int32_t DetachedGetFieldInt(const TDetachedStore &s, int n)
{
    // Rounded in the current rounding mode (ties to even by default); a value outside the int32
    // range, or NaN, reads as 0, e.g. 3e9 gives 0.
    const long double v = std::nearbyintl(DetachedGetFieldVal(s, n));
    return v > 2147483647.0L || v < -2147483648.0L || std::isnan(v) ? 0 : static_cast<int32_t>(v);
}

QString DetachedGetFieldStr(const TDetachedStore &s, int n)
{
    const TFieldCell *c = CellOf(s, n);
    if (!c)
        return {};
    if (c->type == dtString)
        return c->heapText ? *c->heapText : QString();
    return c->type == dtSmallStr ? c->smallText() : QString();
}

QString DetachedGetFieldText(const TDetachedStore &s, int n)
{
    const TFieldCell *c = CellOf(s, n);
    return c ? CellDisplayText(*c) : QString();
}

bool DetachedFieldChecked(const TDetachedStore &s, int n)
{
    const TFieldCell *c = CellOf(s, n);
    return c && c->type == dtCheckBox && c->checkedByte();
}

bool DetachedFieldNotChecked(const TDetachedStore &s, int n)
{
    const TFieldCell *c = CellOf(s, n);
    // Not the negation of DetachedFieldChecked: an untyped cell counts as not checked, while a
    // cell of any other type is neither checked nor not checked.
    return c && (c->type == dtNone || (c->type == dtCheckBox && !c->checkedByte()));
}

int DetachedHighestWorksheetNumber(const TDetachedStore &s, int kind)
{
    // Each kind's worksheet list lives in cell kWorksheetListBase + kind; the answer is 0 when
    // that cell holds no list.
    const TFieldCell *c = CellOf(s, kWorksheetListBase + kind);
    if (!c || c->type != dtWorksheet || !c->worksheets)
        return 0;
    int highest = 0;
    for (const auto &rec : *c->worksheets)
        if (rec && rec->worksheet > highest)
            highest = rec->worksheet;
    return highest;
}

void DetachedSetFieldVal(TDetachedStore &s, int n, long double value)
{
    TFieldCell *c = CellOf(s, n);
    if (!c)
        return;
    // A number written to an untyped cell makes it a currency cell; a number written to a cell of
    // a non-number type is ignored.
    if (c->type == dtNone)
        c->type = dtCurrency;
    if (IsNumberType(c->type))
        c->setExtended(value);
}

void DetachedSetFieldStr(TDetachedStore &s, int n, const QString &text)
{
    TFieldCell *c = CellOf(s, n);
    if (!c || !(c->type == dtNone || IsTextType(c->type)))
        return;
    c->freeContent();
    c->zeroValue();
    // Texts shorter than 10 characters are kept inline, longer ones on the heap; 9 characters give
    // dtSmallStr and 10 give dtString.
    if (text.size() < 10) {
        c->type = dtSmallStr;
        c->setSmallText(text);
    } else {
        c->type = dtString;
        c->heapText = std::make_unique<QString>(text);
    }
}

void DetachedSetFieldChecked(TDetachedStore &s, int n)
{
    TFieldCell *c = CellOf(s, n);
    if (!c || !(c->type == dtNone || c->type == dtCheckBox))
        return;
    c->type = dtCheckBox;
    c->value[0] = 1;
}

void DetachedSetFieldLst(TDetachedStore &s, int n, const QStringList &list)
{
    TFieldCell *c = CellOf(s, n);
    if (!c || !(c->type == dtNone || c->type == dtList))
        return;
    c->type = dtList;
    c->list = std::make_unique<QStringList>(list);
}

void DetachedSetFieldType(TDetachedStore &s, int n, TDataType type)
{
    TFieldCell *c = CellOf(s, n);
    if (!c)
        return;
    // Switching between the two amount types keeps the cell's content; any other change drops the
    // heap text and the list.
    const bool amounts = (type == dtCurrency || type == dtCurrencyCnt) && (c->type == dtCurrency || c->type == dtCurrencyCnt);
    if (!amounts) {
        c->heapText.reset();
        c->list.reset();
    }
    c->type = type;
}

namespace {

TWorksheetList &DetachedList(TDetachedStore &s, int kind)
{
    // For a cell of another type a shared static list is returned emptied, so callers can iterate
    // or append without checking; anything appended to it is lost at the next such call.
    static TWorksheetList none;
    TFieldCell *c = CellOf(s, kWorksheetListBase + kind);
    if (!c || !(c->type == dtNone || c->type == dtWorksheet)) {
        none.clear();
        return none;
    }
    c->type = dtWorksheet;
    if (!c->worksheets)
        c->worksheets = std::make_unique<TWorksheetList>();
    return *c->worksheets;
}

void EmptyDetachedCurrentWorksheet(TDetachedStore &s)
{
    ForEachCurrentWorksheetField([&s](int n) {
        TFieldCell &c = s.cells[static_cast<size_t>(n)];
        c.freeContent();
        c.zeroValue();
        c.spare = 0;
        c.type = dtNone;
    });
}

}  // namespace

void DetachedLoadWorksheet(TDetachedStore &s, int kind, int number)
{
    // The current fields are emptied first, so fields missing from the stored worksheet come back
    // blank.
    EmptyDetachedCurrentWorksheet(s);
    for (const auto &rec : DetachedList(s, kind))
        if (rec && rec->worksheet == number && IsCurrentWorksheetField(rec->field))
            s.cells[static_cast<size_t>(rec->field)] = rec->cell.clone();
}

void DetachedSaveWorksheet(TDetachedStore &s, int kind, int number)
{
    // Worksheet numbers are stored in 16 bits; 0 and numbers above 65535 are ignored.
    if (number < 1 || number > 0xFFFF)
        return;
    TWorksheetList &list = DetachedList(s, kind);
    // Earlier records with this number, and null records, are removed so the save replaces the
    // worksheet.
    erase_if(list, [number](const auto &rec) { return !rec || rec->worksheet == number; });
    // A blank field 710 gets a caption, e.g. "Worksheet No 7" for number 7.
    if (CellDisplayText(s.cells[710]).isEmpty())
        DetachedSetFieldStr(s, 710, QStringLiteral("Worksheet No ") + QString::number(number));
    ForEachCurrentWorksheetField([&](int n) {
        const TFieldCell &c = s.cells[static_cast<size_t>(n)];
        // A field whose display text is empty is stored as no record at all.
        if (CellDisplayText(c).isEmpty())
            return;
        auto rec = std::make_unique<TWorksheetRecord>();
        rec->worksheet = static_cast<uint16_t>(number);
        rec->field = n;
        rec->cell = c.clone();
        list.push_back(std::move(rec));
    });
    EmptyDetachedCurrentWorksheet(s);
}

bool SnapshotFieldStore(TDetachedStore &s)
{
    bool whole = true;
    // Fields with an empty display text, except worksheet lists, are skipped and their detached
    // cells keep what they held.
    for (int n = 1; n <= kFieldCount; ++n) {
        const TFieldCell *live = FieldCell(n);
        // A missing live cell stops the snapshot with false, keeping the cells copied so far.
        if (!live)
            return false;
        if (live->type != dtWorksheet && CellDisplayText(*live).isEmpty())
            continue;
        TFieldCell &cell = s.cells[static_cast<size_t>(n)];
        cell.freeContent();
        cell.zeroValue();
        cell.type = live->type;
        // After a failed allocation the later cells get their type but no content.
        if (!whole)
            continue;   // after a failure the later fields are only typed
        try {
            cell = live->clone();
            if (cell.type == dtWorksheet && cell.worksheets)
                erase_if(*cell.worksheets, [](const auto &rec) { return !rec; });
        } catch (const std::bad_alloc &) {
            whole = false;
        }
    }
    return whole;
}

void CopyDetachedField(const TDetachedStore &s, int n)
{
    const TFieldCell *from = CellOf(s, n);
    TFieldCell *live = FieldCell(n);
    if (!from || !live || from->type == dtNone)
        return;
    // An empty live field of another type is retyped to the source's type so the copy below
    // applies; worksheet lists are handled in their own case.
    if (FieldIsEmpty(n) && live->type != from->type && from->type != dtWorksheet)
        ResetFieldCell(n, from->type);
    switch (from->type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
        // Only the raw value is copied, and only into a number field that differs, so DataChanged
        // is set only on a real change.
        if (IsNumberType(live->type) && live->value != from->value) {
            live->value = from->value;
            DataChanged = true;
        }
        break;
    case dtString:
    case dtSmallStr:
        if (IsTextType(live->type)) {
            *live = from->clone();
            DataChanged = true;
        }
        break;
    case dtCheckBox:
        if (from->checkedByte())
            SetFieldChecked(n);
        else
            SetFieldUnchecked(n);
        break;
    case dtList: {
        // The detached lines are appended after the lines the live list already holds.
        QStringList lines = live->type == dtList && live->list ? *live->list : QStringList();
        if (from->list)
            lines += *from->list;
        SetFieldLst(n, lines);
        break;
    }
    case dtWorksheet: {
        if (!from->worksheets)
            break;
        const int kind = n - kWorksheetListBase;
        if (live->type != dtWorksheet && !FieldIsEmpty(n))
            break;   // the live field holds something else
        // Each detached worksheet is appended after the live ones: with the live highest at 2,
        // detached worksheets 1 and 4 become 3 and 4. Loading the new number first empties the
        // current fields.
        for (int i : WorksheetNumbers(*from->worksheets)) {
            const int c = HighestWorksheetNumber(kind);
            if (c >= 0xFFFF)
                break;   // worksheet numbers are 16-bit
            LoadWorksheet(kind, c + 1);
            for (const auto &rec : *from->worksheets)
                if (rec && rec->worksheet == i)
                    if (TFieldCell *target = FieldCell(rec->field); target && IsCurrentWorksheetField(rec->field))
                        *target = rec->cell.clone();
            SaveWorksheet(kind, c + 1);
        }
        // DataChanged is set even when no worksheet was added.
        DataChanged = true;
        break;
    }
    default:
        break;
    }
}

}  // namespace dulo
