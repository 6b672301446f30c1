#pragma once
// The numbered field store: every answer of the return lives in one of 2474
// typed cells, addressed by field number. Screens, calculations, validation,
// printing and the saved return file all read and write these cells.
//
// Misuse is silent by design: an invalid field number or a value of the
// wrong type is ignored by setters and read as the neutral value.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace dulo {

constexpr int kFieldCount = 2474;

enum TDataType : uint8_t {
    dtNone = 0,
    dtNumeric = 1,
    dtCurrency = 2,
    dtCurrencyCnt = 3,
    dtString = 4,
    dtSmallStr = 5,
    dtCheckBox = 6,
    dtList = 7,
    dtWorksheet = 8,
};

struct TWorksheetRecord;
class TWorksheetList;

// One typed cell. The 10 value bytes hold a number as an x87 80-bit extended
// real (little-endian), a short text as a length byte and up to 9
// Windows-1252 bytes, or a check box as its first byte. Texts of 10 and more
// characters, string lists and worksheet lists are owned through the
// references below.
struct TFieldCell {
    TDataType type = dtNone;
    uint8_t spare = 0;
    std::array<uint8_t, 10> value{};
    std::unique_ptr<QString> heapText;            // dtString; null = empty
    std::unique_ptr<QStringList> list;            // dtList; null = no list
    std::unique_ptr<TWorksheetList> worksheets;   // dtWorksheet; null = no list

    long double extended() const;
    void setExtended(long double v);
    bool checkedByte() const { return value[0] != 0; }
    QString smallText() const;
    void setSmallText(const QString &text);   // at most 9 characters kept
    void zeroValue() { value.fill(0); }
    TFieldCell clone() const;                 // deep copy, owning its own content
    void freeContent();                       // frees the references (type unchanged)
};

struct TWorksheetRecord {
    uint16_t worksheet = 0;
    int32_t field = 0;
    TFieldCell cell;
};

// Where each worksheet's records lie in a list (store/Worksheets.cpp).
struct TWorksheetListIndex;

// A worksheet list: the records of all worksheets of one type; an entry may
// be empty (null) while records are moved. It reads as a vector. Every
// access that may change it (the non-const members) counts as a change, so
// the index kept with it (worksheet number to the positions of its records)
// is used only while the list is as it was when the index was made.
class TWorksheetList {
public:
    using value_type = std::unique_ptr<TWorksheetRecord>;
    using container = std::vector<value_type>;
    using size_type = container::size_type;
    using difference_type = container::difference_type;
    using reference = value_type &;
    using const_reference = const value_type &;
    using iterator = container::iterator;
    using const_iterator = container::const_iterator;
    using reverse_iterator = container::reverse_iterator;
    using const_reverse_iterator = container::const_reverse_iterator;

    TWorksheetList();
    ~TWorksheetList();
    TWorksheetList(TWorksheetList &&other) noexcept;
    TWorksheetList &operator=(TWorksheetList &&other) noexcept;
    TWorksheetList(const TWorksheetList &) = delete;
    TWorksheetList &operator=(const TWorksheetList &) = delete;

    size_type size() const { return v_.size(); }
    bool empty() const { return v_.empty(); }
    const_reference operator[](size_type i) const { return v_[i]; }
    const_iterator begin() const { return v_.begin(); }
    const_iterator end() const { return v_.end(); }
    const_iterator cbegin() const { return v_.cbegin(); }
    const_iterator cend() const { return v_.cend(); }
    const_reverse_iterator rbegin() const { return v_.rbegin(); }
    const_reverse_iterator rend() const { return v_.rend(); }
    const_reference front() const { return v_.front(); }
    const_reference back() const { return v_.back(); }

    reference operator[](size_type i) { touch(); return v_[i]; }
    iterator begin() { touch(); return v_.begin(); }
    iterator end() { touch(); return v_.end(); }
    reverse_iterator rbegin() { touch(); return v_.rbegin(); }
    reverse_iterator rend() { touch(); return v_.rend(); }
    reference front() { touch(); return v_.front(); }
    reference back() { touch(); return v_.back(); }

    void reserve(size_type n) { v_.reserve(n); }
    void clear() { touch(); v_.clear(); }
    void resize(size_type n) { touch(); v_.resize(n); }
    void push_back(value_type &&rec) { touch(); v_.push_back(std::move(rec)); }
    template <typename... A> reference emplace_back(A &&...a) { touch(); return v_.emplace_back(std::forward<A>(a)...); }
    void pop_back() { touch(); v_.pop_back(); }
    iterator insert(const_iterator at, value_type &&rec) { touch(); return v_.insert(at, std::move(rec)); }
    template <typename It> iterator insert(const_iterator at, It first, It last)
    {
        touch();
        return v_.insert(at, first, last);
    }
    iterator erase(const_iterator at) { touch(); return v_.erase(at); }
    iterator erase(const_iterator first, const_iterator last) { touch(); return v_.erase(first, last); }
    template <typename P> friend size_type erase_if(TWorksheetList &list, P pred)
    {
        list.touch();
        return std::erase_if(list.v_, pred);
    }

    // Counts changes; the kept index notes the count it was made at.
    uint64_t version() const { return version_; }
    TWorksheetListIndex *keptIndex() const { return index_.get(); }
    TWorksheetListIndex &keepIndex() const;

private:
    void touch() { ++version_; }

    container v_;
    uint64_t version_ = 0;
    mutable std::unique_ptr<TWorksheetListIndex> index_;
};

// The display boxes of the form view. The main window creates 200 of them
// and hands them over; the setters refresh them when asked to.
class IFormViewBox {
public:
    virtual ~IFormViewBox() = default;
    virtual int fieldTag() const = 0;
    virtual void setNumValue(long double v) = 0;
    virtual void setValueText(const QString &text) = 0;
    virtual void clearText() = 0;
};
constexpr int kFormViewBoxCount = 200;
std::array<IFormViewBox *, kFormViewBoxCount> &FormViewBoxes();

// Program-wide data-changed flag: set when a stored value really changes;
// cleared on New, Open and Save.
extern bool DataChanged;

// Switches of the loadable modules' copies of the store, set by a run export
// before it allocates the store: the display text of a list field is its
// first line only (the program's gives every line) and that of an amount
// holding a no-value marker (0.0011, 0.0049) is empty, and clearing all
// fields leaves the interview's screen-flag tables alone (a module has none).
extern bool ModuleDisplayTexts;
extern bool ClearInterviewTablesWithFields;

// Per-return flags of the item D1 (4) and D4 (5) screens.
extern std::array<bool, 4> D1ScreenFlags;
extern std::array<bool, 5> D4ScreenFlags;

// Store management.
void AllocateFieldStore();
void FreeFieldStore();
bool FieldStoreAllocated();
bool IsValidFieldNumber(int n);
TDataType GetFieldType(int n);
void SetFieldType(int n, TDataType type);
void ResetFieldCell(int n, TDataType type);
TFieldCell *FieldCell(int n);   // null for an invalid number or no store

// Numbers.
void SetFieldVal(int n, long double value, bool refresh = false);
void SetFieldInt(int n, int32_t value, bool refresh = false);
long double GetFieldVal(int n, bool round = true);
int32_t GetFieldInt(int n);

// Texts.
void SetFieldStr(int n, const QString &text, bool refresh = false);
QString GetFieldStr(int n);
QString GetFieldText(int n);

// Check boxes.
void SetFieldChecked(int n);
void SetFieldUnchecked(int n);
bool FieldChecked(int n);
bool FieldNotChecked(int n);

// Lists. SetFieldLst takes ownership of a list it does not hold yet; passing
// the field's own list again (after filling it in place) keeps it.
void SetFieldLst(int n, QStringList *list);
void SetFieldLst(int n, const QStringList &lines);
QStringList *GetFieldLst(int n);
QString GetFieldLstText(int n, const QString &ifWrongType = QString());

// Emptiness and numeric tests.
bool FieldIsEmpty(int n);
bool FieldHasData(int n);
bool FieldPositive(int n);
bool FieldNegative(int n);
bool FieldIsNoValue(int n, bool zeroCounts);
bool FieldNegativeOrNoValue(int n, bool zeroCounts);
bool FieldNegativeOrUnset(int n);
bool FieldHasPositiveOrNoValue(int n);

// Clearing.
void ClearField(int n);
void ClearAllFields();
bool AnyFieldNotEmpty(std::span<const int> fields);
bool AnyFieldNotEmpty(std::initializer_list<int> fields);
bool ConfirmClearFields(std::span<const int> fields, bool ask);
bool ConfirmClearFields(std::initializer_list<int> fields, bool ask);
bool ConfirmClearFieldList(const int *fields, int count, bool ask);

// The default answers of a new return.
void SetNewReturnDefaults();

// The clear-cell step, also used for the cells inside worksheet records.
void ClearCell(TFieldCell &cell);

// Display text of one cell by the store's rules (used for worksheet records).
QString CellDisplayText(const TFieldCell &cell);

// Formats an amount the way the store displays it: "0" or "0.00".
QString FormatAmount(long double v, int decimals);

}  // namespace dulo
