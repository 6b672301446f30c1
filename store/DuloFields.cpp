/*
 * Keeps every field of the return in one global array of typed cells, indexed by field number and
 * created by AllocateFieldStore. Setters give an untyped cell its type on first use: currency for
 * numbers, small string for text, check box, or list. Other types silently refuse the write.
 * Writes that change stored content raise DataChanged, and with refresh the value is pushed to
 * form view boxes tagged with the field number. Paired yes/no check boxes are kept exclusive.
 */
#include "store/DuloFields.h"
#include "store/ModuleStoreSwitches.h"

#include "platform/Cp1252.h"
#include "store/AgeAndUtility.h"
#include "store/Worksheets.h"
#include "store/WorksheetTotals.h"
#include "store/Rounding.h"

#include <cmath>
#include <cstring>

namespace dulo {

// Raised by the number, text and check-box setters when a write changes what is stored; nothing in
// this file clears it.
bool DataChanged = false;
// When true, GetFieldText shows the 0.0011 and 0.0049 amounts as blank. It also shows only the
// first line of a list unless ModuleWholeListTexts is set too.
bool ModuleDisplayTexts = false;
bool ModuleWholeListTexts = false;
// Decides whether ClearAllFields also resets the screen flags and the asset answers.
bool ClearInterviewTablesWithFields = true;
std::array<bool, 4> D1ScreenFlags{};
std::array<bool, 5> D4ScreenFlags{};

namespace {

// One cell per field number. Index 0 exists but is never used, so field n sits at index n.
std::unique_ptr<std::array<TFieldCell, kFieldCount + 1>> g_store;

// Misuse of a cell's type is absorbed without a word.
inline void WrongTypeReport(int, const char *) {}

// dtCurrency and dtCurrencyCnt differ only in decimals shown: 0 and 2.
inline bool IsNumericType(TDataType t) { return t == dtNumeric || t == dtCurrency || t == dtCurrencyCnt; }

// Any code point up to space counts as blank, so tabs, line breaks and other controls trim away.
bool IsBlankOrControl(QChar c) { return c.unicode() <= 0x20; }

QString TrimBlanksAndControls(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlankOrControl(s[b]))
        ++b;
    while (e > b && IsBlankOrControl(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// Only the first matching box is refreshed, and null slots in the box table are skipped.
void RefreshBoxesNumber(int n, long double v)
{
    for (IFormViewBox *box : FormViewBoxes())
        if (box && box->fieldTag() == n) {
            box->setNumValue(v);
            return;
        }
}

void RefreshBoxesText(int n, const QString &text)
{
    for (IFormViewBox *box : FormViewBoxes())
        if (box && box->fieldTag() == n) {
            box->setValueText(text);
            return;
        }
}

void EmptyFirstBox(int n)
{
    for (IFormViewBox *box : FormViewBoxes())
        if (box && box->fieldTag() == n) {
            box->clearText();
            return;
        }
}

// Unlike the single-box helpers above, this updates every matching box.
void SetAllBoxesText(int n, const QString &text)
{
    for (IFormViewBox *box : FormViewBoxes())
        if (box && box->fieldTag() == n)
            box->setValueText(text);
}

void EmptyAllBoxes(int n)
{
    for (IFormViewBox *box : FormViewBoxes())
        if (box && box->fieldTag() == n)
            box->clearText();
}

// Store-text step: false when the cell's type refuses a text.
bool StoreText(TFieldCell &cell, const QString &text)
{
    // An untyped cell becomes a text cell. Any other non-text type refuses the text and is left as
    // it was.
    if (cell.type == dtNone)
        cell.type = dtSmallStr;
    if (cell.type != dtString && cell.type != dtSmallStr)
        return false;
    cell.heapText.reset();
    const QString cut = text.left(255);
    // Texts under 10 characters live inside the cell. Longer ones go to the heap, cut to 255
    // characters and passed through Windows-1252.
    if (text.size() < 10) {
        cell.type = dtSmallStr;
        cell.setSmallText(cut);
    } else {
        cell.type = dtString;
        // The in-cell bytes are zeroed so no small text lingers beside the heap text.
        cell.zeroValue();
        cell.heapText = std::make_unique<QString>(FromCp1252(ToCp1252(cut)));
    }
    return true;
}

// The text as the store-text step keeps it: at most 255 characters, in
// Windows-1252. Comparing this with the stored text tells a real change from
// storing the same text again (a long text, or one with characters the code
// page lacks, would otherwise always differ).
QString StoredTextOf(const QString &text)
{
    // Short pure-ASCII text comes back unchanged. Anything else takes the same cut and code-page
    // round trip as StoreText.
    if (text.size() <= 255) {
        bool plain = true;
        for (QChar ch : text)
            if (ch.unicode() >= 0x80) {
                plain = false;
                break;
            }
        if (plain)
            return text;
    }
    return FromCp1252(ToCp1252(text.left(255)));
}

// The paired yes/no fields: the partner of n, or 0 when n is not paired.
int PartnerOf(int n)
{
    switch (n) {
    // Pairs are 9–10, 17–18, 19–20 and 33–34. From 132 to 143, each even number pairs with the
    // next odd one, 132–133 through 142–143.
    case 9: case 17: case 19: case 33: return n + 1;
    case 10: case 18: case 20: case 34: return n - 1;
    default: break;
    }
    if (n >= 132 && n <= 143)
        return (n % 2 == 0) ? n + 1 : n - 1;
    return 0;
}

}  // namespace

// ---- TFieldCell -------------------------------------------------------------

long double TFieldCell::extended() const
{
    long double v = 0;
    // The number is an 80-bit extended real in the first 10 bytes of value. Only those bytes are
    // copied, so padding of a wider long double is never stored.
    static_assert(sizeof(long double) >= 10, "80-bit extended reals are required");
    std::memcpy(&v, value.data(), 10);
    return v;
}

void TFieldCell::setExtended(long double v)
{
    long double tmp = v;
    std::memcpy(value.data(), &tmp, 10);
}

QString TFieldCell::smallText() const
{
    // Byte 0 is the length, capped at 9 on read, and up to 9 code-page bytes follow it.
    const int len = value[0] > 9 ? 9 : value[0];
    return FromCp1252(reinterpret_cast<const char *>(value.data() + 1), len);
}

void TFieldCell::setSmallText(const QString &text)
{
    const QByteArray bytes = ToCp1252(text.left(9));
    // The whole value is zeroed first so bytes of an earlier number or text do not trail the new
    // text.
    value.fill(0);
    value[0] = static_cast<uint8_t>(bytes.size());
    std::memcpy(value.data() + 1, bytes.constData(), bytes.size());
}

// Deep copy: heap text, list and each worksheet record are duplicated. Null records stay null, and
// each record's cell is cloned recursively.
TFieldCell TFieldCell::clone() const
{
    TFieldCell c;
    c.type = type;
    c.spare = spare;
    c.value = value;
    if (heapText)
        c.heapText = std::make_unique<QString>(*heapText);
    if (list)
        c.list = std::make_unique<QStringList>(*list);
    if (worksheets) {
        c.worksheets = std::make_unique<TWorksheetList>();
        c.worksheets->reserve(worksheets->size());
        for (const auto &r : *worksheets) {
            if (!r) {
                c.worksheets->push_back(nullptr);
                continue;
            }
            auto copy = std::make_unique<TWorksheetRecord>();
            copy->worksheet = r->worksheet;
            copy->field = r->field;
            copy->cell = r->cell.clone();
            c.worksheets->push_back(std::move(copy));
        }
    }
    return c;
}

void TFieldCell::freeContent()
{
    heapText.reset();
    list.reset();
    worksheets.reset();
}

std::array<IFormViewBox *, kFormViewBoxCount> &FormViewBoxes()
{
    // One shared box table, value-initialised to nulls; every lookup skips null entries.
    static std::array<IFormViewBox *, kFormViewBoxCount> boxes{};
    return boxes;
}

QString FormatAmount(long double v, int decimals)
{
    // The amount is first taken to 18 significant decimal digits, then
    // rounded at the wanted decimals with halves away from zero, as the
    // display of the amount boxes has always done ("0.00": 2.345 shows 2.35).
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", v);
    const bool neg = buf[0] == '-';
    int digits[40] = {};
    int count = 0;
    const char *p = buf + (neg ? 1 : 0);
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && count < 18)
            digits[count++] = *p - '0';
    // For 2.345 at 2 decimals the digits are 2345000…, exp10 is 0 and keep is 3. That gives scaled
    // 234, the next digit 5 makes it 235, and it prints as 2.35.
    const int exp10 = *p == 'e' ? std::atoi(p + 1) : 0;
    // Scaled value = digits as an integer * 10^(exp10 + 1 - count + decimals).
    const int keep = exp10 + 1 + decimals;   // how many leading digits survive
    long long scaled = 0;
    if (keep > 18 || !std::isfinite(v)) {
        // Beyond the 18 digits an amount can show (only a damaged or crafted
        // value): the largest amount that can be shown, NaN as 0.
        scaled = ClampedInteger<long long>(std::fabs(v) * std::pow(10.0L, decimals));
    } else if (keep > 0) {
        for (int i = 0; i < keep; ++i)
            scaled = scaled * 10 + (i < count ? digits[i] : 0);
        // Halves round away from zero because the digits carry no sign; the sign is added
        // separately.
        if (keep < count && digits[keep] >= 5)
            ++scaled;
    } else if (keep == 0 && count > 0 && digits[0] >= 5) {
        // keep 0 means the first digit sits just below the last shown place: 0.006 at 2 decimals
        // gives 0.01, while 0.004 gives 0.00.
        scaled = 1;
    }
    long long pow10 = 1;
    for (int i = 0; i < decimals; ++i)
        pow10 *= 10;
    char out[64];
    // A value that rounds to zero gets no minus sign, so −0.001 prints 0.00.
    const char *sign = (neg && scaled != 0) ? "-" : "";
    if (decimals > 0)
        std::snprintf(out, sizeof out, "%s%lld.%0*lld", sign, scaled / pow10, decimals, scaled % pow10);
    else
        std::snprintf(out, sizeof out, "%s%lld", sign, scaled);
    return QString::fromLatin1(out);
}

QString CellDisplayText(const TFieldCell &cell)
{
    switch (cell.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: {
        const long double v = cell.extended();
        // Numbers under 0.001 in magnitude display as blank.
        if (std::fabs(v) < 0.001L)
            return QString();
        // dtNumeric shows the value rounded to a whole number; currency cells go through
        // FormatAmount.
        if (cell.type == dtNumeric) {
            const long double r = std::nearbyintl(v);
            // Whole numbers in range print as integers, as "%.0Lf" would, without its cost.
            if (std::fabs(r) < 1e15L)
                return QString::number(static_cast<long long>(r));
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.0Lf", r == 0 ? 0.0L : r);
            return QString::fromLatin1(buf);
        }
        return FormatAmount(v, cell.type == dtCurrency ? 0 : 2);
    }
    case dtString:
        return cell.heapText ? *cell.heapText : QString();
    case dtSmallStr:
        return cell.smallText();
    case dtCheckBox:
        return cell.checkedByte() ? QStringLiteral("X") : QString();
    case dtList: {
        if (!cell.list || cell.list->isEmpty())
            return QString();
        QString s;
        for (const QString &line : *cell.list) {
            // Each line, the last included, ends with CR LF.
            s += line;
            s += QLatin1String("\r\n");
        }
        return s;
    }
    default:
        return QString();
    }
}

void ClearCell(TFieldCell &cell)
{
    // String, list and worksheet cells return to dtNone only when they held content. Small text
    // and check boxes keep their type and just zero byte 0.
    switch (cell.type) {
    case dtString:
        if (cell.heapText) {
            cell.heapText.reset();
            cell.zeroValue();
            cell.type = dtNone;
        }
        break;
    case dtSmallStr:
        cell.value[0] = 0;
        break;
    case dtCheckBox:
        cell.value[0] = 0;
        break;
    case dtList:
        if (cell.list) {
            cell.list.reset();
            cell.zeroValue();
            cell.type = dtNone;
        }
        break;
    case dtWorksheet:
        if (cell.worksheets) {
            // Nested worksheet cells are cleared recursively before their records are freed.
            for (auto &rec : *cell.worksheets) {
                if (rec)
                    ClearCell(rec->cell);
                rec.reset();
            }
            cell.worksheets.reset();
            cell.zeroValue();
            cell.type = dtNone;
        }
        break;
    default:
        // dtNone and the numbers: the value goes; whatever a re-typed cell
        // still referenced goes with it.
        cell.zeroValue();
        if (cell.heapText || cell.list || cell.worksheets)
            cell.freeContent();
        break;
    }
}

// ---- store management -------------------------------------------------------

void AllocateFieldStore()
{
    // Any earlier store is replaced without the clearing that FreeFieldStore does first.
    g_store = std::make_unique<std::array<TFieldCell, kFieldCount + 1>>();
}

void FreeFieldStore()
{
    if (!g_store)
        return;
    // Clearing first also resets the flags and asset answers that ClearAllFields covers.
    ClearAllFields();
    g_store.reset();
}

bool FieldStoreAllocated() { return g_store != nullptr; }

bool IsValidFieldNumber(int n) { return n >= 1 && n <= kFieldCount; }

TFieldCell *FieldCell(int n)
{
    // Returns null before allocation or outside 1..kFieldCount. The accessors below treat null as
    // a no-op or an empty answer.
    if (!g_store || !IsValidFieldNumber(n))
        return nullptr;
    return &(*g_store)[n];
}

TDataType GetFieldType(int n)
{
    const TFieldCell *c = FieldCell(n);
    return c ? c->type : dtNone;
}

void SetFieldType(int n, TDataType type)
{
    TFieldCell *c = FieldCell(n);
    if (!c)
        return;
    if (type != c->type && ((type == dtCurrency && c->type == dtCurrencyCnt) || (type == dtCurrencyCnt && c->type == dtCurrency)))
        c->type = type;
    // Changing type drops heap text or list content, but the value bytes are left as they are.
    if (c->type == dtString)
        c->heapText.reset();
    else if (c->type == dtList)
        c->list.reset();
    c->type = type;
}

void ResetFieldCell(int n, TDataType type)
{
    TFieldCell *c = FieldCell(n);
    if (!c)
        return;
    // Unlike SetFieldType, this also empties value and spare before setting the type.
    c->heapText.reset();
    c->list.reset();
    c->zeroValue();
    c->spare = 0;
    c->type = type;
}

// ---- numbers ------------------------------------------------------------------

void SetFieldVal(int n, long double value, bool refresh)
{
    TFieldCell *c = FieldCell(n);
    if (!c)
        return;
    // A first number makes an untyped cell currency. Text, check-box and list cells refuse numbers
    // silently.
    if (c->type == dtNone)
        c->type = dtCurrency;
    if (!IsNumericType(c->type)) {
        WrongTypeReport(n, "SetFieldVal");
        return;
    }
    const long double old = c->extended();
    // Two NaNs count as equal, so rewriting NaN does not flag a change.
    if (old != value && !(std::isnan(old) && std::isnan(value)))
        DataChanged = true;
    c->setExtended(value);
    if (refresh)
        RefreshBoxesNumber(n, value);
}

void SetFieldInt(int n, int32_t value, bool refresh) { SetFieldVal(n, static_cast<long double>(value), refresh); }

long double GetFieldVal(int n, bool round)
{
    const TFieldCell *c = FieldCell(n);
    if (!c)
        return 0;
    if (c->type != dtNone && !IsNumericType(c->type)) {
        WrongTypeReport(n, "GetFieldVal");
        return 0;
    }
    const long double v = c->extended();
    // With round set, positive values below 0.005 read as 0, hiding the 0.0011 and 0.0049 amounts;
    // negatives are untouched.
    if (round && v > 0 && v < 0.005L)
        return 0;
    return v;
}

// The value is rounded to nearest and clamped to the 32-bit range.
int32_t GetFieldInt(int n) { return ClampedInteger<int32_t>(std::nearbyintl(GetFieldVal(n, false))); }

// ---- texts --------------------------------------------------------------------

void SetFieldStr(int n, const QString &text, bool refresh)
{
    TFieldCell *c = FieldCell(n);
    if (!c)
        return;
    // The comparison runs before storing, against the text as StoreText will keep it. Storing the
    // same long or non-ASCII text again leaves DataChanged alone.
    const bool differs = GetFieldStr(n) != StoredTextOf(text);
    if (!StoreText(*c, text)) {
        WrongTypeReport(n, "SetFieldStr");
        return;
    }
    if (differs)
        DataChanged = true;
    // The boxes get the text as passed, not the cut and converted copy held in the store.
    if (refresh)
        RefreshBoxesText(n, text);
}

QString GetFieldStr(int n)
{
    const TFieldCell *c = FieldCell(n);
    if (!c)
        return QString();
    switch (c->type) {
    case dtNone: return QString();
    case dtString: return c->heapText ? *c->heapText : QString();
    case dtSmallStr: return c->smallText();
    default: WrongTypeReport(n, "GetFieldStr"); return QString();
    }
}

QString GetFieldText(int n)
{
    const TFieldCell *c = FieldCell(n);
    // The module display rules apply only to a valid cell; everything else goes through
    // CellDisplayText.
    if (c && ModuleDisplayTexts) {
        if (c->type == dtList && !ModuleWholeListTexts)
            return c->list && !c->list->isEmpty() ? c->list->first() : QString();
        if (IsNumericType(c->type) && (c->extended() == 0.0011L || c->extended() == 0.0049L))
            return QString();
    }
    return c ? CellDisplayText(*c) : QString();
}

// ---- check boxes --------------------------------------------------------------

namespace {
// The cell of a check-box setter: an empty cell becomes a check box; null for
// an invalid number or another type.
TFieldCell *CheckBoxCell(int n, const char *operation)
{
    TFieldCell *c = FieldCell(n);
    if (!c)
        return nullptr;
    // The first check-box use gives an untyped cell the check-box type.
    if (c->type == dtNone)
        c->type = dtCheckBox;
    if (c->type != dtCheckBox) {
        WrongTypeReport(n, operation);
        return nullptr;
    }
    return c;
}
}  // namespace

void SetFieldChecked(int n)
{
    TFieldCell *c = CheckBoxCell(n, "SetFieldChecked");
    if (!c)
        return;
    // A paired field checks itself and unchecks its partner, filling every box of one and emptying
    // every box of the other.
    const int partner = PartnerOf(n);
    if (partner == 0) {
        c->value[0] = 1;
        return;
    }
    if (c->value[0] == 0)
        DataChanged = true;
    c->value[0] = 1;
    SetAllBoxesText(n, QStringLiteral("X"));
    TFieldCell *p = FieldCell(partner);
    if (p->value[0] == 1)
        DataChanged = true;
    p->value[0] = 0;
    EmptyAllBoxes(partner);
}

void SetFieldUnchecked(int n)
{
    TFieldCell *c = CheckBoxCell(n, "SetFieldUnchecked");
    if (!c)
        return;
    if (c->value[0] == 1)
        DataChanged = true;
    c->value[0] = 0;
    // Only the first matching box is emptied.
    EmptyFirstBox(n);
}

bool FieldChecked(int n)
{
    const TFieldCell *c = FieldCell(n);
    if (!c)
        return false;
    // A wrong type or invalid number makes both FieldChecked and FieldNotChecked return false, so
    // they are not complements.
    if (c->type == dtNone || c->type == dtCheckBox)
        return c->checkedByte();
    WrongTypeReport(n, "FieldChecked");
    return false;
}

bool FieldNotChecked(int n)
{
    const TFieldCell *c = FieldCell(n);
    if (!c)
        return false;
    if (c->type == dtNone || c->type == dtCheckBox)
        return !c->checkedByte();
    WrongTypeReport(n, "FieldNotChecked");
    return false;
}

// ---- lists ----------------------------------------------------------------------

void SetFieldLst(int n, QStringList *list)
{
    // The store takes ownership of list. It is deleted when refused, and the old list is freed
    // when replaced. Passing the cell's own list changes nothing.
    TFieldCell *c = FieldCell(n);
    if (!c) {
        if (!g_store || !IsValidFieldNumber(n))
            delete list;
        return;
    }
    if (c->type == dtNone)
        c->type = dtList;
    if (c->type != dtList) {
        WrongTypeReport(n, "SetFieldLst");
        if (list != c->list.get())
            delete list;
        return;
    }
    if (list != c->list.get())
        c->list.reset(list);
}

void SetFieldLst(int n, const QStringList &lines)
{
    SetFieldLst(n, new QStringList(lines));
}

QStringList *GetFieldLst(int n)
{
    TFieldCell *c = FieldCell(n);
    if (!c)
        return nullptr;
    if (c->type == dtNone || c->type == dtList)
        return c->list.get();
    WrongTypeReport(n, "GetFieldLst");
    return nullptr;
}

QString GetFieldLstText(int n, const QString &ifWrongType)
{
    TFieldCell *c = FieldCell(n);
    if (c && c->type != dtNone && c->type != dtList) {
        WrongTypeReport(n, "GetFieldLst");
        return ifWrongType;
    }
    const QStringList *l = GetFieldLst(n);
    if (!l || l->isEmpty())
        return QString();
    // Lines are joined by CR LF without a trailing one, unlike CellDisplayText.
    return l->join(QLatin1String("\r\n"));
}

// ---- emptiness and numeric tests ----------------------------------------------------

bool FieldIsEmpty(int n)
{
    const TFieldCell *c = FieldCell(n);
    if (!c)
        return true;
    switch (c->type) {
    case dtNone: return true;
    case dtNumeric:
    case dtCurrency:
    // Numbers under 0.001 count as empty, so the 0.0011 and 0.0049 amounts are not empty.
    case dtCurrencyCnt: return std::fabs(c->extended()) < 0.001L;
    case dtString: return !c->heapText || TrimBlanksAndControls(*c->heapText).isEmpty();
    case dtSmallStr: return TrimBlanksAndControls(c->smallText()).isEmpty();
    case dtCheckBox: return !c->checkedByte();
    case dtList: return !c->list || c->list->isEmpty();
    // A worksheet cell is empty when the worksheet list numbered n − 751 is empty.
    case dtWorksheet: return WorksheetListEmpty(n - 751);
    }
    return true;
}

bool FieldHasData(int n) { return !FieldIsEmpty(n); }
// Positive means above 0.005, so the 0.0011 and 0.0049 amounts are not positive.
bool FieldPositive(int n) { return GetFieldVal(n, false) > 0.005L; }
bool FieldNegative(int n) { return GetFieldVal(n, false) < 0; }

bool FieldIsNoValue(int n, bool zeroCounts)
{
    // Scaling by 10000 turns 0.0011 into 11 and 0.0049 into 49. With zeroCounts only zero matches;
    // without it only those two match.
    const long long k = std::llrintl(std::nearbyintl(GetFieldVal(n, false) * 10000));
    if (zeroCounts && k == 0)
        return true;
    if (k == 49 || k == 11)
        return !zeroCounts;
    return false;
}

bool FieldNegativeOrNoValue(int n, bool zeroCounts) { return FieldNegative(n) || FieldIsNoValue(n, zeroCounts); }
bool FieldNegativeOrUnset(int n) { return FieldNegative(n) || FieldIsNoValue(n, false); }
bool FieldHasPositiveOrNoValue(int n) { return FieldHasData(n) && (FieldPositive(n) || FieldIsNoValue(n, false)); }

// ---- clearing --------------------------------------------------------------------------

void ClearField(int n)
{
    if (TFieldCell *c = FieldCell(n))
        ClearCell(*c);
}

void ClearAllFields()
{
    // The flags are reset even when no store is allocated.
    if (ClearInterviewTablesWithFields) {
        D1ScreenFlags.fill(false);
        D4ScreenFlags.fill(false);
        // What the worksheet totals found in the worksheets goes with them:
        // kept, it would make the next return's screens act on assets that
        // return does not have.
        WorkAssetsInUse = false;
        BusinessAssetsInUse = false;
        BusinessLowCostAssetAnswer = false;
        OtherAssetsInUse = false;
    }
    if (!g_store)
        return;
    // Current worksheet fields are emptied before the cells themselves.
    EmptyCurrentWorksheetFields();
    for (int n = 1; n <= kFieldCount; ++n)
        ClearCell((*g_store)[n]);
}

bool AnyFieldNotEmpty(std::span<const int> fields)
{
    for (int f : fields)
        if (FieldHasData(f))
            return true;
    return false;
}

bool AnyFieldNotEmpty(std::initializer_list<int> fields) { return AnyFieldNotEmpty(std::span<const int>(fields.begin(), fields.size())); }

bool ConfirmClearFields(std::span<const int> fields, bool ask)
{
    // True means nothing was there or everything was cleared; false comes only when the user
    // declines the warning.
    if (!AnyFieldNotEmpty(fields))
        return true;
    if (ask && !ConfirmWarning(QStringLiteral("Data exists for this item\r\rAre you sure you want to delete it?\r\r"
                                              "If you select 'Yes' all data for this item will be lost"),
                               QStringLiteral("Warning")))
        return false;
    for (int f : fields)
        ClearField(f);
    return true;
}

bool ConfirmClearFields(std::initializer_list<int> fields, bool ask)
{
    return ConfirmClearFields(std::span<const int>(fields.begin(), fields.size()), ask);
}

bool ConfirmClearFieldList(const int *fields, int count, bool ask)
{
    // A negative count is treated as zero, so nothing is cleared.
    return ConfirmClearFields(std::span<const int>(fields, count > 0 ? count : 0), ask);
}

// ---- new return ------------------------------------------------------------------------

void SetNewReturnDefaults()
{
    if (!g_store)
        return;
    // Checking 9, 17, 19, 33 and 142 also unchecks their partners 10, 18, 20, 34 and 143.
    for (int f : {9, 17, 19, 30, 33, 142, 178, 181, 184, 193})
        SetFieldChecked(f);
    for (int f : {2156, 2450, 2451, 2452, 2453})
        SetFieldInt(f, 0);
    SetFieldStr(997, QStringLiteral("73682530"));
    SetFieldInt(514, -1);
    SetFieldUnchecked(2215);
}

}  // namespace dulo
