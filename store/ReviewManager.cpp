/*
 * Keeps two program-wide lists in function-local statics. The registrations map a screen name to
 * its review key, with a validation object on each line. The review list holds the marked keys.
 * Marking adds a screen's key once. A screen needs review when its key, or any marked line
 * beginning with its key, is in the list. Clearing removes the key together with every line
 * beginning with it. Lookups use the same two lists under names that carry LookupPrefix. An
 * unregistered screen has an empty key, so the per-screen routines do nothing for it.
 */
#include "store/ReviewManager.h"

#include <set>

namespace dulo {

const QString &TReviewManager::LookupPrefix()
{
    static const QString prefix = QStringLiteral("LookupRequiresSave|");
    return prefix;
}

TCaseInsensitiveStringList &TReviewManager::Registrations()
{
    static TCaseInsensitiveStringList list;
    return list;
}

TCaseInsensitiveStringList &TReviewManager::ReviewList()
{
    static TCaseInsensitiveStringList list;
    return list;
}

void TReviewManager::RegisterScreen(const QString &screenName, const QString &key, int32_t pageIndex,
                                    const QString &message)
{
    // A key without "|" must come with a page index of -1 or more and a non-blank message; a key
    // with "|" passes as it is. RegisterLookup passes an empty message, so a lookup's key must
    // contain "|" or this throws.
    if (!key.contains(QLatin1Char('|')) && (pageIndex < -1 || message.trimmed().isEmpty()))
        throw ENoValidationMessageProvidedException(
            QStringLiteral("Dulo Internal Error: No validation error or page index provided for screen class ")
            + screenName);
    TCaseInsensitiveStringList &regs = Registrations();
    regs.setValue(screenName, key);
    const int i = regs.indexOfName(screenName);
    // Sub-keys get a validation object as well; FirstScreenToReview skips them by their "|".
    regs.setObject(i, std::make_unique<TFormClassReviewValidation>(pageIndex, message));
}

void TReviewManager::RegisterLookup(const QString &name, const QString &key)
{
    RegisterScreen(LookupPrefix() + name, key, -1, QString());
}

QString TReviewManager::GetReviewKey(const QString &screenName)
{
    return Registrations().value(screenName);
}

bool TReviewManager::NeedsReview(const QString &screenName)
{
    const QString key = GetReviewKey(screenName);
    if (key.isEmpty())
        return false;
    const TCaseInsensitiveStringList &review = ReviewList();
    // Example: with "Q01|Item 1 - Table" marked, key "Q01" needs review through the loop below.
    // With only "Q01" marked, the sub-key "Q01|Item 1 - Table" does not, because "Q01" does not
    // start with it.
    if (review.indexOf(key) >= 0)
        return true;
    // A marked sub-key ("Q01|Item 1 - Table") makes its item ("Q01") need
    // review as well.
    for (int i = 0; i < review.count(); ++i)
        if (review.at(i).startsWith(key, Qt::CaseSensitive))
            return true;
    return false;
}

bool TReviewManager::LookupNeedsReview(const QString &name)
{
    return NeedsReview(LookupPrefix() + name);
}

void TReviewManager::MarkForReview(const QString &screenName)
{
    const QString key = GetReviewKey(screenName);
    // The indexOf test keeps each key in the list once; an empty key (unregistered screen) is
    // never added.
    if (!key.isEmpty() && ReviewList().indexOf(key) < 0)
        ReviewList().add(key);
}

void TReviewManager::MarkLookupForReview(const QString &name)
{
    MarkForReview(LookupPrefix() + name);
}

int TReviewManager::MarkLookupsForReview(const QStringList &names)
{
    // The test of NeedsReview (the key, or a line that starts with it) made
    // against an ordered copy of the list: the lines that start with a key
    // follow it in that order. An import marks a lookup per rental property,
    // and a scan of the whole list per name would make it quadratic.
    TCaseInsensitiveStringList &review = ReviewList();
    // std::set orders by QString's case-sensitive comparison, the same letter case that the
    // startsWith test below uses.
    std::set<QString> ordered;
    for (int i = 0; i < review.count(); ++i)
        ordered.insert(review.at(i));
    int added = 0;
    for (const QString &name : names) {
        const QString key = GetReviewKey(LookupPrefix() + name);
        if (key.isEmpty() || review.indexOf(key) >= 0)
            continue;
        // Every line that starts with key sorts at or after key, and before any line above key
        // that does not start with it, so the first line not less than key is the only one to
        // test. Example: with lines "Q20" and "Q20|2403", key "Q2" finds "Q20", which starts with
        // it.
        const auto next = ordered.lower_bound(key);
        if (next != ordered.end() && next->startsWith(key, Qt::CaseSensitive))
            continue;
        review.add(key);
        // The new key also goes into the ordered copy, so the same name repeated later in names is
        // skipped; next is a correct hint because key sorts just before it.
        ordered.insert(next, key);
        ++added;
    }
    return added;
}

void TReviewManager::ClearReview(const QString &screenName)
{
    const QString key = GetReviewKey(screenName);
    if (key.isEmpty())
        return;
    TCaseInsensitiveStringList &review = ReviewList();
    // Backwards, so removeAt never shifts an unvisited line into the index just checked.
    for (int i = review.count() - 1; i >= 0; --i)
        if (review.at(i).startsWith(key, Qt::CaseSensitive))
            review.removeAt(i);
}

void TReviewManager::ClearLookupReview(const QString &name)
{
    ClearReview(LookupPrefix() + name);
}

void TReviewManager::GetReviewList(QStringList &list)
{
    list = ReviewList().toStringList();
}

void TReviewManager::SetReviewList(const QStringList *list)
{
    TCaseInsensitiveStringList &review = ReviewList();
    review.clear();
    // Lines are added as given, without the duplicate check that MarkForReview makes.
    if (!list)
        return;
    for (const QString &line : *list)
        review.add(line);
}

void TReviewManager::GetLookupRegistrations(QStringList &list)
{
    list.clear();
    const TCaseInsensitiveStringList &regs = Registrations();
    for (int i = 0; i < regs.count(); ++i) {
        const QString name = regs.nameAt(i);
        // Case-sensitive prefix test; each match gives two lines, name then key, in the pairs
        // SetRegistrations reads.
        if (name.startsWith(LookupPrefix())) {
            list.append(name);
            list.append(regs.valueAt(i));
        }
    }
}

void TReviewManager::SetRegistrations(const QStringList &list)
{
    for (qsizetype i = 0; i + 1 < list.size(); i += 2)
        Registrations().setValue(list[i], list[i + 1]);
}

void TReviewManager::RestoreLookupRegistrations(const QStringList &list)
{
    TCaseInsensitiveStringList &regs = Registrations();
    // From the end: lookups are mostly registered after the screens, so
    // each removal moves few lines.
    for (int i = regs.count() - 1; i >= 0; --i)
        if (regs.nameAt(i).startsWith(LookupPrefix()))
            regs.removeAt(i);
    SetRegistrations(list);
}

void TReviewManager::FirstScreenToReview(QStringList &list)
{
    list.clear();
    const TCaseInsensitiveStringList &regs = Registrations();
    for (int i = 0; i < regs.count(); ++i) {
        const QString key = regs.valueAt(i);
        if (key.contains(QLatin1Char('|')))
            continue;
        const auto *validation = dynamic_cast<const TFormClassReviewValidation *>(regs.objectAt(i));
        if (!validation || !NeedsReview(regs.nameAt(i)))
            continue;
        // The page index in at least four digits (sign before the zeros),
        // then the message.
        const int32_t page = validation->PageIndex;
        // Negated in 64 bits so the lowest int32 page still has a positive magnitude. Example:
        // page 501 gives "0501" and page -1 gives "-0001"; the message follows with no separator,
        // as in "0501Item 1 && 3 - Salary and wages".
        QString digits = QString::number(page < 0 ? -static_cast<int64_t>(page) : page).rightJustified(4, QLatin1Char('0'));
        if (page < 0)
            digits.prepend(QLatin1Char('-'));
        list.append(digits + validation->Message);
        return;
    }
}

void ClearReviewLists()
{
    // With both lists empty, every key lookup gives an empty key, so no screen needs review or can
    // be marked until the screens are registered again.
    TReviewManager::Registrations().clear();
    TReviewManager::ReviewList().clear();
}

}  // namespace dulo
