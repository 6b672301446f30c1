#pragma once
// Program-wide registry of the screens whose data the user must look at
// again before lodgment (after a download, a roll-over or an import changed
// them).
//
// Registrations are lines screen name=review key. A key without "|" names an
// item of the return and carries the page index and message of the item's
// first screen; a key "item|more" belongs to that item. The review list holds
// the keys currently marked, each once.
#include "store/CaseInsensitiveStringList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>

namespace dulo {

// Page index and message of a top-level registration.
class TFormClassReviewValidation : public TListObject {
public:
    TFormClassReviewValidation(int32_t pageIndex, const QString &message)
        : PageIndex(pageIndex), Message(message) {}
    int32_t PageIndex;
    QString Message;
};

// Raised by a top-level registration without a usable page index or message:
// the registrations are built into the program, so this is a program fault.
class ENoValidationMessageProvidedException : public std::runtime_error {
public:
    explicit ENoValidationMessageProvidedException(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

class TReviewManager {
public:
    TReviewManager() = delete;

    // Prefix of the screen names of the lookup registrations.
    static const QString &LookupPrefix();   // "LookupRequiresSave|"

    static void RegisterScreen(const QString &screenName, const QString &key, int32_t pageIndex,
                               const QString &message);
    static void RegisterLookup(const QString &name, const QString &key);
    static QString GetReviewKey(const QString &screenName);

    static bool NeedsReview(const QString &screenName);
    static bool LookupNeedsReview(const QString &name);
    static void MarkForReview(const QString &screenName);
    static void MarkLookupForReview(const QString &name);
    // MarkLookupForReview for each name that does not need review yet, in
    // order; the number of keys added to the review list.
    static int MarkLookupsForReview(const QStringList &names);
    // Removes every review entry that starts with the screen's key (same
    // letter case), so an item's key also clears its sub-keys.
    static void ClearReview(const QString &screenName);
    static void ClearLookupReview(const QString &name);

    static void GetReviewList(QStringList &list);
    // Replaces the review list by the given lines; null leaves it empty.
    static void SetReviewList(const QStringList *list);
    // Pairs of lines (name, key) of the lookup registrations.
    static void GetLookupRegistrations(QStringList &list);
    // Stores name=key for every pair of lines; an odd last line is ignored.
    static void SetRegistrations(const QStringList &list);
    // Puts the lookup registrations back as GetLookupRegistrations gave them:
    // every lookup registered since is dropped (SetRegistrations only adds).
    static void RestoreLookupRegistrations(const QStringList &list);
    // At most one line: the first top-level screen, in registration order,
    // that needs review, as its page index in four digits and its message.
    static void FirstScreenToReview(QStringList &list);

    static TCaseInsensitiveStringList &Registrations();
    static TCaseInsensitiveStringList &ReviewList();
};

// Discards the registrations and the review list.
void ClearReviewLists();

}  // namespace dulo
