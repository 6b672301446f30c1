#pragma once
// The review registrations of the return's screens and the routines through
// which the program marks and unmarks screens for review. Every change of a
// mark is a change of the return (DataChanged).
#include <QString>
#include <QStringList>

namespace dulo {

constexpr int kReviewRegistrationCount = 160;

// Registers every screen of the return with the review manager, in order.
// Called when the interview frame is created, on New and on Open.
void RegisterReviewScreens();

void MarkForReview(const QString &screenName);
void MarkLookupRequiresSave(const QString &screenName);
void ClearReviewMark(const QString &screenName);
void ClearLookupRequiresSave(const QString &screenName);
bool NeedsReview(const QString &screenName);
bool LookupRequiresSave(const QString &screenName);
// Fills list with the first top-level screen that needs review: its page
// index in four digits followed by its message (empty when none does).
void ListScreensToReview(QStringList &list);
// The review list as it stands, to tell whether a routine really changed it.
QStringList ReviewListSnapshot();

}  // namespace dulo
