/*
 * Checks item 4 and its schedule of termination payment worksheets. BuildRules lists, in order:
 * step rules on the item fields, fixed edit rules, the income and deduction totals compared to the
 * cent on page 2701, and the schedule walk. It builds this list once, and
 * ValidateTerminationPayments runs it through RunRules. ReportWhen wraps each condition so it is
 * tested each time the rules run. CheckTerminationPaymentSchedule follows the same load, flag and
 * report-once pattern as the lump sum schedule.
 */
#include "validation/TerminationPaymentsRules.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "validation/SuperLumpSumsRules.h"
#include "validation/ValidationMessages.h"

#include <cmath>

namespace dulo {

namespace {

constexpr int kPage = 701;
constexpr int kTerminationPayments = 1684;

long double Rounded(int n) { return GetFieldVal(n, true); }

void Report(const char *editId, int32_t code, int32_t page = kPage)
{
    AddEditMessage(QLatin1String(editId), page, code);
}

// The condition is evaluated every time the step runs, not when the list is built. The id and page
// are captured once.
TValidationRule ReportWhen(const char *editId, int32_t page, int32_t code, std::function<bool()> condition)
{
    const QString id = QLatin1String(editId);
    return Step([=] {
        if (condition())
            AddEditMessage(id, page, code);
    });
}

// For example, 100.004 and 100.0 count as the same, while 100.01 and 100.0 do not.
bool SameToTheCent(long double a, long double b) { return std::fabs(a - b) < 0.005L; }

// An empty field is not reported as a bad date here.
bool IsNotDate(int field) { return FieldHasData(field) && !ParseShortDate(GetFieldText(field)).isValid(); }

bool CodeOutside(int field, const char *allowed)
{
    // A blank or all-space field passes. Otherwise the character FieldFirstChar returns must
    // appear in the allowed letters; for example, a T passes against "DMNT".
    return !GetFieldStr(field).trimmed().isEmpty() && !QString::fromLatin1(allowed).contains(FieldFirstChar(field));
}

bool NotIntegerText(int field) { return FieldHasData(field) && !IsIntegerText(GetFieldText(field)); }

// The income items as the recalculation adds them, each read rounded and
// added in this order; the comparison with the stored total is exact.
long double TotalIncome()
{
    static const int added[] = {65,   67,  200, 2465, 2415, 56,  190, 2006, 195, 147, 2411, 2417, 2418, 2424, 2421,
                                2422, 386, 73,  75,   76,   77,  146, 151,  152, 387, 163,  164,  2216, 2217, 167,
                                174,  180, 183, 186,  187,  189, 203, 205,  58,  42,  45,   48,   51,   54,   60};
    // The subtracted items are taken off after all the additions.
    static const int subtracted[] = {148, 149, 153, 154, 196, 197, 198};
    long double total = 0;
    for (int n : added)
        total += Rounded(n);
    for (int n : subtracted)
        total -= Rounded(n);
    return total;
}

long double TotalDeductions()
{
    static const int added[] = {81, 83, 84, 86, 88, 1334, 89, 90, 93, 210, 211, 214, 1304, 2428, 216, 217};
    long double total = 0;
    for (int n : added)
        total += Rounded(n);
    return total;
}

// The schedule's worksheets one by one, then their totals against item 4.
void CheckTerminationPaymentSchedule()
{
    long double taxTotal = 0, taxableTotal = 0;
    bool conflictingType = false, deathBenefitConflict = false, excess = false, outsideYear = false;
    // As the lump sums: the worksheets there are, read and not saved back.
    TWorksheetList *list = WorksheetList(kTerminationPayments);
    {
        TWorksheetWalk walk(kTerminationPayments);
        for (int i : WorksheetNumbers(list)) {
            LoadWorksheetRaw(list, i);
            const long double tax = Rounded(711), taxable = Rounded(712);
            taxTotal += tax;
            taxableTotal += taxable;
            if (!ParseShortDate(GetFieldText(717)).isValid())
                Report("V11", 99001100);
            if (ContainsNonDigit(GetFieldText(712)))
                Report("V23", 99002300);
            const QString abn = GetFieldText(720);
            if (FieldHasData(720) && !IsIntegerText(abn))
                Report("V44", 99004400);
            if (!IsValidABN(abn, false))
                Report("V1200", 99120000);
            if (IsTestABN(abn))
                Report("V1204", 255);
            // The flag is set only when all three boxes are checked on one worksheet.
            if (FieldChecked(713) && FieldChecked(714) && FieldChecked(715))
                conflictingType = true;
            if (FieldChecked(715) && !FieldChecked(714))
                deathBenefitConflict = true;
            // For example, with a taxable amount of 10000 the limit is 5100, so a tax of 5101 sets
            // the flag.
            if (tax > taxable * 0.5L + 100)
                excess = true;
            if (PaidOutsideIncomeYear(717))
                outsideYear = true;
        }
        EmptyCurrentWorksheetFields();
    }
    // The totals are only compared when 2416 is exactly "M".
    if (GetFieldStr(2416) == QLatin1String("M")) {
        if (Rounded(2413) != taxTotal)
            Report("V2131", 475);
        if (Rounded(2415) != taxableTotal)
            Report("V2133", 579);
    }
    if (conflictingType)
        Report("V2139", 999999);
    if (deathBenefitConflict)
        Report("V2140", 999999);
    // This condition is reported as validation message 6842, not as an edit id.
    if (excess)
        AddValidationMessage(6842, kPage, 999999, QString(), 0);
    if (outsideYear)
        Report("V2148", 1113);
}

TValidationRules BuildRules()
{
    TValidationRules r;
    r.push_back(ReportWhen("V11", kPage, 99001100, [] { return IsNotDate(2412) || IsNotDate(2419); }));
    // Each field gets its own rule, with the field number captured by value.
    for (int field : {2411, 2415, 2417, 2418, 2421, 2422, 2424})
        r.push_back(ReportWhen("V23", kPage, 99002300, [=] { return ContainsNonDigit(GetFieldText(field)); }));
    // Field 2416 allows the codes D, M, N and T, and field 2423 allows M and N.
    r.push_back(ReportWhen("V35", kPage, 99003500, [] { return CodeOutside(2416, "DMNT"); }));
    r.push_back(ReportWhen("V35", kPage, 99003500, [] { return CodeOutside(2423, "MN"); }));
    r.push_back(ReportWhen("V44", kPage, 99004400, [] { return NotIntegerText(2414); }));
    r.push_back(ReportWhen("V44", kPage, 99004400, [] { return NotIntegerText(2425); }));
    r.push_back(ReportWhen("V1200", kPage, 99120000, [] { return !IsValidABN(GetFieldText(2414), false); }));
    r.push_back(ReportWhen("V1204", kPage, 255, [] { return IsTestABN(GetFieldText(2414)); }));
    const struct {
        const char *id;
        int32_t code;
    } edits[] = {{"V2118", 389}, {"V2119", 390}, {"V2120", 397},  {"V2121", 399},
                 {"V2126", 452}, {"V2128", 460}, {"V2141A", 1105}};
    for (const auto &e : edits)
        r.push_back(EditRule(QLatin1String(e.id), kPage, e.code));
    // The totals are compared to the cent: the recompute adds the same
    // amounts in another grouping, and sums of cents in binary differ in
    // their last bits with the grouping.
    r.push_back(ReportWhen("V2146A", 2701, 1110, [] { return !SameToTheCent(TotalIncome(), Rounded(2389)); }));
    r.push_back(ReportWhen("V2146B", 2701, 1111,
                           [] { return !SameToTheCent(TotalDeductions(), GetFieldVal(2390, false)); }));
    r.push_back(Step(CheckTerminationPaymentSchedule));
    return r;
}

}  // namespace

const TValidationRules &TerminationPaymentsRules()
{
    // As with the lump sums, the list is built on the first call and reused afterwards.
    static const TValidationRules rules = BuildRules();
    return rules;
}

void ValidateTerminationPayments() { RunRules(TerminationPaymentsRules()); }

}  // namespace dulo
