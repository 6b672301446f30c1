/*
 * Checks item 8 and its schedule of superannuation lump sum worksheets. BuildRules builds the rule
 * list once: nine edit rules followed by CheckLumpSumSchedule. ValidateSuperLumpSums runs that
 * list through RunRules. CheckLumpSumSchedule loads each worksheet raw into the current fields and
 * reports per-worksheet problems at once. It also builds up totals and flags, then clears the
 * worksheet fields and reports each flagged condition a single time. PaidOutsideIncomeYear is also
 * used by the termination payments rules.
 */
#include "validation/SuperLumpSumsRules.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "validation/ValidationMessages.h"

namespace dulo {

namespace {

constexpr int kPage = 2901;
constexpr int kLumpSums = 1682;

// All totals and comparisons use this same read, so the worksheet sums and the item amounts are
// compared on equal terms.
long double Rounded(int n) { return GetFieldVal(n, true); }

void Report(const char *editId, int32_t code, int32_t page = kPage)
{
    AddEditMessage(QLatin1String(editId), page, code);
}

// The schedule's worksheets one by one, then their totals against item 8.
void CheckLumpSumSchedule()
{
    long double taxTotal = 0, taxedTotal = 0, untaxedTotal = 0;
    // Flags make each schedule-wide edit report once, however many worksheets trigger it.
    bool editFired = false, excess = false, outsideYear = false, lateTaxedElement = false;
    const QDate birth = GetFieldDate(27, DayZero());  // none counts as the earliest date
    // The worksheets there are, read and not saved back: a number without a
    // worksheet is passed over, and validation never adds or renames one.
    TWorksheetList *list = WorksheetList(kLumpSums);
    {
        // The walk object lives in this block, so it outlasts both the loop and the clearing of
        // the worksheet fields.
        TWorksheetWalk walk(kLumpSums);
        for (int i : WorksheetNumbers(list)) {
            LoadWorksheetRaw(list, i);
            const long double tax = Rounded(711), taxed = Rounded(712), untaxed = Rounded(713);
            taxTotal += tax;
            taxedTotal += taxed;
            untaxedTotal += untaxed;
            if (!ParseShortDate(GetFieldText(716)).isValid())
                Report("V11", 99001100);
            if (ContainsNonDigit(GetFieldText(712)))
                Report("V23", 99002300);
            if (ContainsNonDigit(GetFieldText(713)))
                Report("V23", 99002300);
            const QString abn = GetFieldText(715);
            if (FieldHasData(715) && !IsIntegerText(abn))
                Report("V44", 99004400);
            if (!IsValidABN(abn, false))
                Report("V1200", 99120000);
            if (IsTestABN(abn))
                Report("V1204", 255);
            if (EditFires(QStringLiteral("V2144A"), kPage, 1108))
                editFired = true;
            // For example, with a taxed element of 1000 and an untaxed element of 0, the limit is
            // 600, so a tax of 601 sets the flag.
            if (tax > (taxed + untaxed) * 0.5L + 100)
                excess = true;
            if (PaidOutsideIncomeYear(716))
                outsideYear = true;
            // A missing birth date reads as DayZero, so it always passes the 1 July 1947 test. The
            // flag also needs a date, a positive taxed element and 714 unchecked.
            if (FieldHasData(716) && birth <= QDate(1947, 7, 1) && taxed > 0 && !FieldChecked(714))
                lateTaxedElement = true;
        }
        EmptyCurrentWorksheetFields();
    }
    // The totals are only compared when 2423 is exactly "M". Any other text, including "m", skips
    // both checks.
    if (GetFieldStr(2423) == QLatin1String("M")) {
        if (taxTotal != Rounded(2420))
            Report("V2132", 476);
        // Either element that differs from the schedule is a mismatch.
        if (Rounded(2421) != taxedTotal || Rounded(2422) != untaxedTotal)
            Report("V2134", 612);
    }
    if (editFired)
        Report("V2144A", 1108);
    if (excess)
        Report("V2144B", 999999);
    if (outsideYear)
        Report("V2147", 1112);
    if (lateTaxedElement)
        Report("V2198", 1114);
}

TValidationRules BuildRules()
{
    TValidationRules r;
    const struct {
        const char *id;
        int32_t page, code;
    } edits[] = {{"V2122", kPage, 400}, {"V2123", kPage, 627}, {"V2124", kPage, 438},
                 {"V2125", kPage, 441}, {"V2127", kPage, 459}, {"V2129", kPage, 473},
                 {"V2142", 1001, 1106}, {"V2143", 1001, 1107}, {"V2145", kPage, 1109}};
    for (const auto &e : edits)
        r.push_back(EditRule(QLatin1String(e.id), e.page, e.code));
    r.push_back(Step(CheckLumpSumSchedule));
    return r;
}

}  // namespace

bool PaidOutsideIncomeYear(int dateField)
{
    // An empty text returns false before any parsing. An unparsable date also gives false. Both
    // ends of the year count as inside: 30 June 2008 is false and 1 July 2008 is true.
    if (GetFieldStr(dateField).isEmpty())
        return false;
    const QDate paid = ParseShortDate(GetFieldText(dateField));
    return paid.isValid() && (paid < QDate(2007, 7, 1) || paid > QDate(2008, 6, 30));
}

const TValidationRules &SuperLumpSumsRules()
{
    // The static local builds the list on the first call only. Later calls return the same list.
    static const TValidationRules rules = BuildRules();
    return rules;
}

void ValidateSuperLumpSums() { RunRules(SuperLumpSumsRules()); }

}  // namespace dulo
