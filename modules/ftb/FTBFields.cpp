/*
 * Implements the blank-date test and thin wrappers tying the family claim to the shared review
 * manager.
 */
#include "modules/ftb/FTBFields.h"

#include "store/DuloFields.h"
#include "store/ReviewManager.h"

namespace dulo::ftb {

bool DateTextIsEmpty(const QString &text)
{
    // Only the leading date width is tested, so text after a blank mask still counts as empty.
    const QString head = text.left(10);
    return head.trimmed().isEmpty() || head == QLatin1String("  /  /    ");
}

void RegisterFTBReviewScreen()
{
    TReviewManager::RegisterScreen(QStringLiteral("TQFTB_26"), QStringLiteral("FTB"), 7802,
                                   QStringLiteral("Family Tax Benefit"));
}

bool FTBLookupNeedsReview(const QString &name) { return TReviewManager::LookupNeedsReview(name); }

void ClearLookupReviewMark(const QString &name)
{
    if (!FTBLookupNeedsReview(name))
        return;
    TReviewManager::ClearLookupReview(name);
    // Clearing a pending mark changes saved data, hence the flag.
    DataChanged = true;
}

}  // namespace dulo::ftb
