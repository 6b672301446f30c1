#pragma once
// The lodgment-format edit object: the lodgment service's numbered edits as
// a rule text carried by the program (five lines per edit: id, active mark,
// condition, message, form codes), the map from lodgment tags to field
// numbers, and the checks of the edits the program implements, looked up by
// edit id. One program-wide instance, created on first use.
#include <QDate>
#include <QString>
#include <QHash>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <variant>
#include <vector>

namespace dulo {

// The index of the return's lodgment form (1, the SI form, throughout). It
// selects the edits that apply and the personal details page of the rules
// that choose their page by it.
extern uint8_t ReturnFormType;

// Set of form types 0..15, bit t for form type t.
using TFormTypeSet = uint16_t;
TFormTypeSet FormCodesToSet(const QString &codes);

// One edit read from the rule text.
struct TOXRRuleInfo {
    QString Id;
    QString Condition;
    QString Message;
    bool Active = false;
    TFormTypeSet Forms = 0;
};
using TOXRRuleInfoArray = std::vector<TOXRRuleInfo>;

// Raised by TagToField for a tag the map lacks.
class ETagNotFound : public std::runtime_error {
public:
    explicit ETagNotFound(const QString &tag);
};

class TCustomOXREdit;
// An edit check: true when the edit fires.
using TEditMethod = bool (*)(TCustomOXREdit &);

// A field number or a lodgment tag, for the mixed lists of the edits.
using TFieldOrTag = std::variant<int, const char *>;

class TCustomOXREdit {
public:
    // Loads the program's rule text and fills the tag map from the
    // field-to-tag table (empty when the table is missing).
    explicit TCustomOXREdit(uint8_t formType);
    // A given rule text (lines) instead of the program's.
    TCustomOXREdit(uint8_t formType, const QStringList &ruleLines);
    virtual ~TCustomOXREdit() = default;

    uint8_t FormType() const { return formType_; }
    const QStringList &RuleLines() const { return ruleLines_; }
    const QStringList &TagMap() const { return tagMap_; }
    int RuleGroupCount() const;

    // Shows an error box when the id is not in the rule text.
    bool FindEditRule(const QString &id, TOXRRuleInfo &rule) const;
    QString RuleMessage(const QString &id) const;
    void ReadRule(int firstLine, TOXRRuleInfo &rule) const;
    // The check named id (letter case ignored), or null.
    virtual TEditMethod GetEditMethod(const QString &id) const;

    // True when the edit fires. An edit that cannot be run (no rule, no
    // check) or whose check fails leaves a description in LastEditFault();
    // it is empty after an edit that ran to its end.
    bool RunEdit(const QString &id);
    const QString &LastEditFault() const { return lastFault_; }

    // Tag map and field operations of the checks.
    int TagToField(const QString &tag) const;
    long double AmountByTag(const char *tag) const;
    bool TagIsEmpty(const char *tag) const;
    bool TagEmptyOrZero(const char *tag) const;
    bool TagChecked(const char *tag) const;
    bool TagNotChecked(const char *tag) const;
    QString TagText(const char *tag) const;
    int TagDate(const char *tag) const;   // day number, 0 when blank or not a date
    long double SumFieldAmounts(std::initializer_list<int> fields) const;
    long double SumTagAmounts(std::initializer_list<const char *> tags) const;
    bool FieldsAllEmpty(std::initializer_list<int> fields) const;
    bool TagsAllEmpty(std::initializer_list<const char *> tags) const;
    bool AnyTagFilled(std::initializer_list<const char *> tags) const;
    bool AnyFieldOrTagFilled(std::initializer_list<TFieldOrTag> items) const;
    int MaxWorksheetNumber(int type) const;
    // Industry codes: an empty field passes; else its whole value must be a
    // code of the industry code list.
    bool IsValidAnzsicField(int field) const;
    bool FindAnzsicDescription(int code, QString &description) const;

private:
    void LoadTagMap();
    void IndexRules();

    QStringList ruleLines_;
    QHash<QString, int> ruleIndex_;   // rule id -> its group
    uint8_t formType_ = 1;
    QStringList tagMap_;
    QHash<QString, int> tagIndex_;   // case-folded tag -> field
    QString lastFault_;
};

class TOXREdit : public TCustomOXREdit {
public:
    TOXREdit();   // with ReturnFormType
    explicit TOXREdit(uint8_t formType);
    TEditMethod GetEditMethod(const QString &id) const override;

    // Switches the worksheet check of edit rule V1658 on.
    bool V1658CheckWorksheet = true;
};

// The ids and checks of the edits the program implements, in id order.
struct TEditEntry {
    const char *id;
    TEditMethod method;
};
const std::vector<TEditEntry> &OXREditMethods();

TOXREdit &OXREdit();

// Hands the store the switch of this rule's worksheet check, which its
// partnership test turns off while it runs; called once at start-up.
void InstallEditHooks();

// Currency: four decimals.
long double ToCurrency(long double value);
// Day number of a date (days after 30/12/1899), 0 for an invalid date.
int DateToDays(const QDate &date);
// Day number of a field's date, 0 when blank or not a date.
int FieldDays(int field);

// One worksheet of the family tax benefit return-to-work schedule.
struct TScheduleFQ {
    int32_t PeriodNumber = 0;
    int32_t DependantNumber = 0;
    int DateStopped = 0;
    int DateReturned = 0;
    QChar Code;
    int32_t SpouseNumber = 0;
    int32_t PairCount = 0;
    int FromDates[10] = {};
    int ToDates[10] = {};
};
using TScheduleFQArray = std::vector<TScheduleFQ>;
void BuildFQSchedules(TCustomOXREdit &edit, TScheduleFQArray &records);
// The two pairwise checks over the return-to-work periods: some period starts
// within an earlier period (in list order) of the same spouse; some number of
// 1..count is no period's number.
bool FQPeriodStartsInEarlierPeriod(const TScheduleFQArray &records);
bool FQPeriodNumbersIncomplete(const TScheduleFQArray &records);

// Creating the edit object loads the industry code list through this
// loader (LoadAnzsicCodes unless replaced; null loads nothing).
using TAnzsicCodeLoader = void (*)();
void SetAnzsicCodeLoader(TAnzsicCodeLoader loader);

}  // namespace dulo
