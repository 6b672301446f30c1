#pragma once
// Rules of the validation sections declared as tables: a condition and one
// message (ids, page, code, item text), built from a few named shapes; a
// custom step only where a rule has to do more than that.
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace dulo {

struct TValidationRule {
    std::function<bool()> condition;   // the rule fires when true
    int32_t id = 0;
    int32_t alternativeId = 0;
    int32_t page = 0;
    int32_t code = 0;
    QString item;
    QString editId;                    // edit that the rule runs, if any
    std::function<void()> step;        // a custom step instead of the above
};
using TValidationRules = std::vector<TValidationRule>;

// Runs every rule in order; none stops the others.
void RunRules(const TValidationRules &rules);

// A condition and its message.
TValidationRule Rule(int32_t id, int32_t alternativeId, int32_t page, int32_t code, const QString &item,
                     std::function<bool()> condition);
// The display text of the field has more than limit characters: V7.
TValidationRule TooLong(int field, int limit, int32_t page, const QString &item);
// The field holds data that is not a whole number: V44.
TValidationRule NotInteger(int field, int32_t page, const QString &item);
// The amount of the field (unrounded) is above limit: V7.
TValidationRule TooLarge(int field, long double limit, int32_t page, const QString &item);
// The whole number of the field (GetFieldInt) is at or above bound: V7.
TValidationRule WholeTooLarge(int field, int32_t bound, int32_t page, const QString &item);
// The stored text of the field has more than one character: V7.
TValidationRule CodeLength(int field, int32_t page, const QString &item);
// The display text of the field holds a character other than 0-9: V23.
TValidationRule BadDollars(int field, int32_t page, const QString &item);
// The display text of the field is not a valid amount with cents: V38.
TValidationRule BadCents(int field, int32_t page, const QString &item);
// The text of the field holds a character outside the general text set: V9.
TValidationRule BadText(int field, int32_t page, const QString &item, int32_t alternativeId = 0);
// The field has data whose first character is not one of allowed: V35.
TValidationRule BadCode(int field, const QString &allowed, int32_t page, const QString &item,
                        int32_t alternativeId = 0);
// The field has data whose unrounded value is below 1 or above maximum: V35.
TValidationRule OutOfRange(int field, long double maximum, int32_t page, const QString &item,
                           int32_t alternativeId = 0);
// The six name-text checks on the text of field, each when guard holds.
void AppendNameChecks(TValidationRules &rules, int field, int32_t page, std::function<bool()> guard = {});
// Runs the edit; when it fires, adds the edit's own message.
TValidationRule EditRule(const QString &editId, int32_t page, int32_t code);
// Runs the edit; when it fires, adds the string id as the message.
TValidationRule EditRuleWithText(const QString &editId, int32_t id, int32_t page, int32_t code);
TValidationRule Step(std::function<void()> step);

// Amount limits of the income and deduction items (tested unrounded).
constexpr long double kWholeDollarLimit = 99999999;
constexpr long double kCentsLimit = 99999999.99L;
// The value is above 9999999999 or below -99999999: V7.
TValidationRule TooLargeEitherWay(int field, int32_t page, const QString &item);
// The display text is not a whole number: V40.
TValidationRule NotWholeNumber(int field, int32_t page, const QString &item);
// A positive tax amount that is not below its gross amount.
TValidationRule TaxAtOrAboveGross(int tax, int gross, int32_t id, int32_t page, int32_t code);

// Loads each worksheet of the type's list numbered from 1 to the last
// record's number in turn into the current-worksheet fields and calls each
// with the number; a number that no worksheet has is passed over, and
// nothing happens for no list. The saved worksheets are not changed.
// Returns the last number.
int VisitWorksheets(int type, const std::function<void(int)> &each);
// The worksheet's name is the default one given to a worksheet saved
// without a description.
bool HasDefaultWorksheetName();

// Empties a free-text list whose lines are all empty. A line with any
// character stays for the line checks, whatever its letters: text in
// accented or other letters is reported there, never thrown away.
void ClearEmptyTextList(int field);
// One message for each line of the text list that holds a character
// outside the general text set.
void CheckTextLines(int field, int32_t id, int32_t alternativeId, int32_t page, int32_t code,
                    const QString &item = QString());

}  // namespace dulo
