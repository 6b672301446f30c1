#pragma once
// The validation message store and the two validation passes over the
// whole return. Every rule that finds a fault adds one numbered message
// with the page at which it can be fixed and its code (also its help
// topic); the error and review screens list the store in order.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace dulo {

constexpr int kMaxValidationMessages = 100;

extern QStringList ValidationMessages;
extern std::array<int32_t, kMaxValidationMessages> ValidationPages;
extern std::array<int32_t, kMaxValidationMessages> ValidationCodes;

// The message text of a string id, empty when there is none.
QString ValidationString(int32_t id);

// The store holds its 100 messages: any further one is dropped.
bool ValidationStoreFull();
// Appends one message; a 101st is dropped without a word.
void StoreValidationMessage(const QString &text, int32_t page, int32_t code);
void AddValidationMessage(int32_t resourceId, int32_t page, int32_t code, const QString &itemText = QString(),
                          int32_t alternativeId = 0);
void AddEditMessage(const QString &editId, int32_t page, int32_t code);
bool HasItemMark(const QString &text);
QString ReplaceItemMark(const QString &text, const QString &item);
void CheckUnknownAddress(int field, int32_t code, int32_t page, const QString &itemText);

// Runs an edit for a rule at page/code. An edit that cannot be run, or
// whose check fails, is stored as a blocking message naming the edit and
// reads as not fired.
bool EditFires(const QString &editId, int32_t page, int32_t code);

// The first pass: empties the store and runs the rule sections in order;
// with the stop flag it ends after the first section that left a message.
bool ValidateReturn(bool stopFlag);
// The second pass: warnings and reminders, appended to the store.
bool ValidateWarnings();

// The rule sections of the two passes, in running order. A section not yet
// present (null) is passed over. Tests may replace entries.
using TValidationSection = void (*)();
struct TValidationStep {
    const char *name;
    TValidationSection run;
};
std::vector<TValidationStep> &ValidationSteps();
std::vector<TValidationStep> &WarningSteps();

// The last step of the first pass: the first screen still marked for review.
void AddReviewMessage();

}  // namespace dulo
