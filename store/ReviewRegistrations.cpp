/*
 * Holds the return's review registrations as a constant table and registers them, row by row, with
 * TReviewManager. It also wraps the manager's mark and clear routines so that each sets the global
 * DataChanged flag only when the review list's lines differ after the call. Each wrapper first
 * asks whether the screen is already in the wanted state and returns at once if so. Otherwise it
 * compares a snapshot of the list taken before the change with one taken after. The query routines
 * pass straight through. RegisterReviewScreens must have run, since the manager finds no key for
 * an unregistered screen.
 */
#include "store/ReviewRegistrations.h"

#include "store/DuloFields.h"
#include "store/ReviewManager.h"

namespace dulo {

namespace {

// One row of the table; its texts are UTF-16 literals, turned into QString only when registered.
struct TReviewRegistration {
    // The name the review routines are called with; a screen without a row here is never marked.
    const char16_t *screen;
    // A key without "|" is an item of the return; a key with "|" belongs to the item its text
    // starts with. Because review tests go by the start of the text, a longer key such as
    // "Q14|1727|Items|depr" also belongs to "Q14|1727".
    const char16_t *key;
    // A sub-key passes RegisterScreen's check whatever its page, since its key contains "|", and
    // FirstScreenToReview never reports it.
    int32_t page;              // -1 for the sub-keys
    // RegisterReviewScreens turns null into an empty QString; a top-level row without a message
    // would make the registration throw.
    const char16_t *message;   // null for the sub-keys
};

// Screen name (a class name, or class name "." part), review key and, for
// the items of the return, the page of the item's first screen and the
// message shown for it. "&&" shows as one "&" on the screens.
const TReviewRegistration kRegistrations[kReviewRegistrationCount] = {
    {u"TWelcome06a", u"Personal details", 201, u"Personal details"},
    {u"TWelcome06d", u"Postal address", 203, u"Postal address"},
    {u"TWelcome06f", u"Home address", 204, u"Home address"},
    {u"TQEFT_00", u"EFT", 226, u"EFT details"},
    {u"TWelcome06l", u"EFT|details", -1, nullptr},
    {u"TWelcome06i", u"Spouse", 225, u"Spouse details"},
    {u"TWelcome06g", u"Spouse|details", -1, nullptr},
    {u"TWelcome07", u"ConsentFTB", 228, u"FTB Consent"},
    {u"TWelcome08", u"ConsentFTB|Consent", -1, nullptr},
    {u"TQSTS_01a", u"STS", 219, u"STS election"},
    {u"TQ03_03", u"Q01", 501, u"Item 1 && 3 - Salary and wages"},
    {u"TQ03_03a", u"Q01|Item 1 - occupation", -1, nullptr},
    {u"TQ03_07", u"Q01|Item 1 - Table", -1, nullptr},
    {u"TQ03_10", u"Q02", 601, u"Item 2 - Allowances, earnings, tips, director's fees, etc"},
    {u"TQ03_11", u"Q02|Item 2 - Table", -1, nullptr},
    {u"TQ03_08", u"Q04", 701, u"Item 4 - Employment terminaton payments"},
    {u"TQ03_08a", u"Q04|Worksheets", -1, nullptr},
    {u"TQ01_02", u"Q05", 801, u"Item 5 - Australian Government allowances and payments"},
    {u"TQ01_03", u"Q05|802", -1, nullptr},
    {u"TQ02_01", u"Q06", 901, u"Item 6 - Australian Government pensions and allowances"},
    {u"TQ02_02", u"Q06|902", -1, nullptr},
    {u"TQ06_01", u"Q07", 1001, u"Item 7 - Australian annuities and superannuation income streams"},
    {u"TQ06_02", u"Q07|1002", -1, nullptr},
    {u"TQ06_03", u"Q07|worksheets", -1, nullptr},
    {u"TQ08_11", u"Q08", 1101, u"Item 9 - Attributed personal services income"},
    {u"TQ08_12", u"Q08|Item 9 - Table", -1, nullptr},
    {u"TQ08_01", u"Q09", 1201, u"Item 10 - Total reportable fringe benefits amount"},
    {u"TQ08_02", u"Q09|Item 10 - Table", -1, nullptr},
    {u"TQ09_01", u"Q10", 1301, u"Item 11 - Gross interest"},
    {u"TQ09_02", u"Q10|Item 11 - Table", -1, nullptr},
    {u"TQ17_01", u"Q11", 1401, u"Item 12 - Dividends"},
    {u"TQ17_02", u"Q11|1402", -1, nullptr},
    {u"TQ10_02", u"Q12.Partnerships", 1502, u"Item 13 - Partnerships"},
    {u"TQ10_03", u"Q12.Partnerships|1503", -1, nullptr},
    {u"TQ10_05", u"Q12.Partnerships|1504", -1, nullptr},
    {u"TQ10_06", u"Q12.Trusts", 1506, u"Item 13 - Trusts"},
    {u"TQ10_10", u"Q12.Trusts|1507", -1, nullptr},
    {u"TQManagedFunds01", u"Managed Funds", 301, u"Managed Funds"},
    {u"TQManagedFunds02", u"Managed Funds|302", -1, nullptr},
    {u"TQManagedFunds07", u"Managed Funds", 307, u"Managed Funds"},
    {u"TQManagedFunds08", u"Managed Funds", 308, u"Managed Funds"},
    {u"TQPSI_01", u"Q13", 1601, u"Item 14 - Personal services income (PSI)"},
    {u"TQPSI_04", u"Q13|PSI determination test", -1, nullptr},
    {u"TQPSI_06", u"Q13|PSI unrelated clients test", -1, nullptr},
    {u"TQPSI_07", u"Q13|PSI employment test", -1, nullptr},
    {u"TQPSI_08", u"Q13|PSI business premises test", -1, nullptr},
    {u"TQPSI_11", u"Q13|Payment summary table", -1, nullptr},
    {u"TQPSI_12", u"Q13|Other PSI income table", -1, nullptr},
    {u"TQPSI_13", u"Q13|PSI deductions table", -1, nullptr},
    {u"TQPSI_15", u"Q13|PSI results test", -1, nullptr},
    {u"TQPSI_16", u"Q13|80% income test", -1, nullptr},
    {u"TQ11_01", u"Q14", 1701, u"Item 15 - Net income or loss from business"},
    {u"TQ11_02", u"Q14|1703", -1, nullptr},
    {u"TQ11_04", u"Q14|Other business income table", -1, nullptr},
    {u"TQ11_05", u"Q14|Other business expenses table", -1, nullptr},
    {u"TQ11_05.depr", u"Q14|1727|Items|depr", -1, nullptr},
    {u"TQ11_06", u"Q14|1727", -1, nullptr},
    {u"TQ11_09", u"Q14|1706", -1, nullptr},
    {u"TQLPD_01.Q14", u"Q14|Low value pool", -1, nullptr},
    {u"TQUCA_01.PP", u"Q14|1727|Items|Pool|PP", -1, nullptr},
    {u"TQUCA_01.NPP", u"Q14|1727|Items|Pool|NPP", -1, nullptr},
    {u"TQDNCBL_02", u"Q15", 1801, u"Item 16 - Deferred non-commercial business losses"},
    {u"TQ12_01", u"Q16", 1901, u"Item 17 - Net farm management deposits or withdrawals"},
    {u"TQCGT_01", u"Q17", 2001, u"Item 18 - Capital gains"},
    {u"TQ14_01", u"Q18", 2201, u"Item 19 - Foreign entities"},
    {u"TQ14_02", u"Q18|2202", -1, nullptr},
    {u"TQ14_03a", u"Q18|2205", -1, nullptr},
    {u"TQ14_04", u"Q18|2203", -1, nullptr},
    {u"TQ14_05", u"Q18|2204", -1, nullptr},
    {u"TQ14_07", u"Q18|2206", -1, nullptr},
    {u"TQ14_08", u"Q18|2207", -1, nullptr},
    {u"TQ15_09", u"Q19", 2301, u"Item 20 - Foreign source income and foreign assets or property"},
    {u"TQ15_10", u"Q19|2302", -1, nullptr},
    {u"TQ15_12", u"Q19|2303", -1, nullptr},
    {u"TQ15_10a", u"Q19|2304", -1, nullptr},
    {u"TQ15_12a", u"Q19|2305", -1, nullptr},
    {u"TQ15_13", u"Q19|2306", -1, nullptr},
    {u"TQ15_14", u"Q19|2307", -1, nullptr},
    {u"TQ15_16", u"Q19|2308", -1, nullptr},
    {u"TQ15_27", u"Q19|2318", -1, nullptr},
    {u"TQ15_21", u"Q19|MULTI", -1, nullptr},
    {u"TQ15_24", u"Q19|MULTI|2312", -1, nullptr},
    {u"TQ15_23a", u"Q19|MULTI|2314", -1, nullptr},
    {u"Q19.ForeignInterestReceived", u"Q19|MULTI|ForeignInterestReceived", -1, nullptr},
    {u"Q19.ForeignOffshoreBanking", u"Q19|MULTI|ForeignOffshoreBanking", -1, nullptr},
    {u"Q19.OtherForeignIncomeReceived", u"Q19|MULTI|OtherForeignIncomeReceived", -1, nullptr},
    {u"TQ16_01", u"Q20", 2401, u"Item 21 - Rent"},
    {u"TQ16_02", u"Q20|2403", -1, nullptr},
    {u"TQ18_01", u"Q21", 2501, u"Item 22 - Bonuses from life insurance companies and friendly societies"},
    {u"TQ18_02", u"Q21|2502", -1, nullptr},
    {u"TQ_FMISIncome", u"Q23", 3002, u"Item 23 - FMIS"},
    {u"TQ19_01", u"Q22b", 2603, u"Item 24 - Other income"},
    {u"TQ19_02", u"Q22b|2604", -1, nullptr},
    {u"TQ19_04", u"Q22b|2606", -1, nullptr},
    {u"TQ19_08", u"Q22b|2607", -1, nullptr},
    {u"TQ19_10", u"Q22b|2609", -1, nullptr},
    {u"TQPreFillDeductionsScreen", u"DPF", 3601, u"Pre-fill Deductions"},
    {u"TQ21_01", u"D01", 3601, u"Item D1 - Work related car expenses"},
    {u"TQ21_02", u"D01|3602", -1, nullptr},
    {u"TQ21_03", u"D01|3603", -1, nullptr},
    {u"TQ21_05", u"D01|3605", -1, nullptr},
    {u"TQ21_07", u"D01|3607", -1, nullptr},
    {u"TQ21_09", u"D01|3609", -1, nullptr},
    {u"TQ22_01", u"D02", 3701, u"Item D2 - Work related travel expenses"},
    {u"TQ22_03", u"D02|3702", -1, nullptr},
    {u"TQ23_01", u"D03", 3801, u"Item D3 - Work related uniform, occupation specific or protective clothing, laundry and dry cleaning"},
    {u"TQ23_03", u"D03|3804", -1, nullptr},
    {u"TQ24_01", u"D04", 3901, u"Item D4 - Work related self-education expenses"},
    {u"TQ24_05", u"D04|3903", -1, nullptr},
    {u"TQ24_06", u"D04|3904", -1, nullptr},
    {u"TQ24_07", u"D04|3905", -1, nullptr},
    {u"TQ24_08", u"D04|3906", -1, nullptr},
    {u"TQ24_09", u"D04|3907", -1, nullptr},
    {u"TQ25_03", u"D05", 4001, u"Item D5 - Other work related expenses"},
    {u"TQ25_04", u"D05|4002", -1, nullptr},
    {u"D5.Depn", u"D05|4002|Depreciation", -1, nullptr},
    {u"TQLPD_01", u"D06", 4101, u"Item D6 - Low value pool deduction"},
    {u"TQLPD_01.D6", u"D06|pool", -1, nullptr},
    {u"TQ29_01", u"D07", 4201, u"Item D7 - Interest and dividend deductions"},
    {u"TQ29_02", u"D07|4203", -1, nullptr},
    {u"TQ30_01", u"D08", 4301, u"Item D8 - Gifts or donations"},
    {u"TQ30_02", u"D08|4302", -1, nullptr},
    {u"TQ32_01", u"D10", 4501, u"Item D9 - Cost of managing tax affairs"},
    {u"TQ32_02", u"D10|4502", -1, nullptr},
    {u"TQ27_01", u"D11", 4601, u"Item D10 - Australian film industry incentives"},
    {u"TQ27_02", u"D11|4602", -1, nullptr},
    {u"TQ28_01", u"D13", 4801, u"Item D12 - Non-employer sponsored superannuation contributions"},
    {u"TQ28_05", u"D13|4804", -1, nullptr},
    {u"TQPPD_01", u"D14", 4901, u"Item D13 - Deduction for project pool"},
    {u"TQ33_01", u"D15", 5001, u"Item D14 - Other deductions"},
    {u"TQ33_02", u"D15|5002", -1, nullptr},
    {u"TQ26_01", u"L01", 5101, u"Item L1 - Tax losses of earlier income years claimed this income year"},
    {u"TQL1_01", u"L01|5102", -1, nullptr},
    {u"TQR6_10", u"T05", 5801, u"Item T5 - Private health insurance"},
    {u"TQr6_13", u"T05|5803", -1, nullptr},
    {u"TfmEditCCB", u"T06", 2806, u"Item T6 - 30% Child Care Tax Rebate"},
    {u"TQBB_00", u"T07", 7910, u"Item T6 - Baby bonus"},
    {u"TQBB_01", u"T07|BB01", -1, nullptr},
    {u"TQBB_08", u"T07|BB01|BBBaseYear", -1, nullptr},
    {u"TQBB_03", u"T07|BB01|ChildDetails", -1, nullptr},
    {u"TQBB_18", u"T07|BB01|SpouseDetails", -1, nullptr},
    {u"TQT7_00", u"T08", 6201, u"Item T8 - Zone or Overseas forces"},
    {u"TQ38_04", u"T08|Item T8 - notional dependants table", -1, nullptr},
    {u"TQ38_05", u"T08|Item T8 - notional dependants table|Set this one only", -1, nullptr},
    {u"TQT8_01", u"T09", 6301, u"Item T9 - 20% tax offset on net medical expenses over $1,500"},
    {u"TQ40_01", u"T09|Item T9 - table", -1, nullptr},
    {u"TQ42_01", u"T10", 6401, u"Item T10 - Parent, spouse's parent or invalid relative"},
    {u"TQ42_02", u"T10|Item 10 - dependant details table", -1, nullptr},
    {u"TQ42_03", u"T10|Item 10 - proportion table", -1, nullptr},
    {u"TQ42_04", u"T10|Item 10 - proportion table|Set this one only", -1, nullptr},
    {u"TQ48_01", u"M01", 7401, u"Item M1 - Medicare levy reduction or exemption"},
    {u"TQM2_01", u"M02", 7501, u"Item M2 - Medicare levy surcharge"},
    {u"TQM2_02", u"M02|Item M2 - fund details table", -1, nullptr},
    {u"TQM2_11", u"M02|Item M2 - fund details table|1", -1, nullptr},
    {u"TQM2_13", u"M02|Item M2 - fund details table|1|Set this one only", -1, nullptr},
    {u"TQFTB_26", u"FTB", 7801, u"Family Tax Benefit"},
    {u"TQFTBCLAIMEDFAO", u"FTB", 7801, u"Family Tax Benefit"},
    {u"TQDownloadedHELPSFSSData", u"HS1", 7906, u"HELP/SFSS"},
    {u"TQSuperLumpSum01", u"SLS", 2901, u"Super Lump Sum Payment"},
    {u"TQSuperLumpSum02", u"SLS|Worksheets", -1, nullptr},
};

}  // namespace

// A copy in the list's current order. QStringList equality compares line by line, in that order
// and in letter case, which is the test the wrappers below make.
QStringList ReviewListSnapshot()
{
    QStringList list;
    TReviewManager::GetReviewList(list);
    return list;
}

// Several screens share one key: the three Managed Funds screens and the two Family Tax Benefit
// screens. Marking any one of them marks the shared key, so all of them need review, and
// FirstScreenToReview reports the first of them as registered (page 301 for Managed Funds). A row
// whose key has no "|" must carry a page of -1 or more and a message, or RegisterScreen throws
// ENoValidationMessageProvidedException. Every such row in the table has both.
void RegisterReviewScreens()
{
    // Table order becomes registration order, which is the order FirstScreenToReview searches.
    for (const TReviewRegistration &r : kRegistrations)
        TReviewManager::RegisterScreen(QString::fromUtf16(r.screen), QString::fromUtf16(r.key), r.page,
                                       r.message ? QString::fromUtf16(r.message) : QString());
}

// The mark routines set the data-changed flag only when the review list
// really changed: a screen whose key is missing from the registrations, or
// whose mark differs from the list only in letter case, changes nothing.
void MarkForReview(const QString &screenName)
{
    // A marked sub-key counts as already needing review. With "Q01|Item 1 - Table" marked, marking
    // TQ03_03 returns here and does not add "Q01" itself.
    if (TReviewManager::NeedsReview(screenName))
        return;
    // TReviewManager::MarkForReview reports nothing, so its effect is read from the list itself.
    const QStringList before = ReviewListSnapshot();
    TReviewManager::MarkForReview(screenName);
    // The flag is only ever set to true here, never cleared.
    if (ReviewListSnapshot() != before)
        DataChanged = true;
}

// screenName is a lookup's name; the manager prefixes LookupPrefix, so it finds the key given to
// RegisterLookup for that name.
void MarkLookupRequiresSave(const QString &screenName)
{
    // A lookup whose key, or a line starting with it, is already marked returns without copying
    // the list.
    if (TReviewManager::LookupNeedsReview(screenName))
        return;
    // Same snapshot test as MarkForReview: an unregistered lookup has an empty key, and neither
    // the list nor the flag changes.
    const QStringList before = ReviewListSnapshot();
    TReviewManager::MarkLookupForReview(screenName);
    if (ReviewListSnapshot() != before)
        DataChanged = true;
}

// Clearing a key also drops every marked line starting with it. Clearing TQ03_03 ("Q01") removes
// "Q01|Item 1 - Table" too, while clearing TQ03_07 removes only that sub-key and leaves "Q01"
// marked.
void ClearReviewMark(const QString &screenName)
{
    // Nothing marked under this key: return before taking any snapshot.
    if (!TReviewManager::NeedsReview(screenName))
        return;
    const QStringList before = ReviewListSnapshot();
    TReviewManager::ClearReview(screenName);
    // The flag is set only when at least one line was really removed.
    if (ReviewListSnapshot() != before)
        DataChanged = true;
}

// As ClearReviewMark, for the lookup registered under screenName.
void ClearLookupRequiresSave(const QString &screenName)
{
    // Returns early when neither the lookup's key nor any line starting with it is marked.
    if (!TReviewManager::LookupNeedsReview(screenName))
        return;
    const QStringList before = ReviewListSnapshot();
    TReviewManager::ClearLookupReview(screenName);
    if (ReviewListSnapshot() != before)
        DataChanged = true;
}

// True for a marked key or a marked line beginning with it; false for an unregistered screen.
bool NeedsReview(const QString &screenName) { return TReviewManager::NeedsReview(screenName); }

// The same test for the key of the lookup registered under this name.
bool LookupRequiresSave(const QString &screenName) { return TReviewManager::LookupNeedsReview(screenName); }

// The list is cleared and gets at most one line, for example "0501Item 1 && 3 - Salary and wages"
// when item Q01 is the first registered item needing review.
void ListScreensToReview(QStringList &list) { TReviewManager::FirstScreenToReview(list); }

}  // namespace dulo
