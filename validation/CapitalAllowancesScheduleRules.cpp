/*
 * Validates the capital allowances schedule on page 1731. A fixed rule list runs first: it calls
 * BuildCapitalAllowancesSchedule, raises 6544 when field 1345 or 370 is above 75000 and no
 * schedule worksheet exists, and applies edit V2092B. ValidateCapitalAllowancesSchedule then
 * reports a worksheet numbered above 1 and passes each schedule worksheet through
 * CheckScheduleWorksheet. That check covers size limits, non-digit dollar text, the integer count
 * of project pools, and whether the ticked boxes 714/715 and 730/731 agree with their amounts.
 * Every message goes through Add, which fixes the page, so callers give only the message id, the
 * code and an optional item.
 */
#include "validation/CapitalAllowancesScheduleRules.h"

#include "store/DepreciationSchedule.h"
#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "validation/ValidationMessages.h"

namespace dulo {

namespace {

constexpr int32_t kPage = 1731;
constexpr int kScheduleType = 13;

void Add(int32_t id, int32_t code, const QString &item = QString())
{
    AddValidationMessage(id, kPage, code, item);
}

// Pairs a schedule field with the item text its messages show. kAmounts is searched by field
// rather than indexed, so the order of its entries does not matter.
struct TAmount {
    int field;
    const char *item;
};

const TAmount kAmounts[] = {
    {711, "Depreciating Assets (Excluding Motor Vehicles) -  Assets each costing less than $1,000"},
    {712, "Depreciating Assets (Excluding Motor Vehicles) -  Assets each costing $1,000 or more"},
    {713, "Motor Vehicles"},
    {716, "Total Cost for Calculating Decline in Value - Self-assessed depreciating assets (excluding motor vehicles)"},
    {717, "Total Cost for Calculating Decline in Value - Self-assessed motor vehicles"},
    {718, "Total Assessable Income from Balancing Adjustments on Disposal of Depreciating Assets - Information from "
          "depreciation worksheet"},
    {719, "Total Deductible Amount from Balancing Adjustments on Disposal of Depreciating Assets - Information from "
          "depreciation worksheet"},
    {720, "Decline in Value Deducted - Prime Cost - Information from depreciation worksheet"},
    {721, "Decline in Value Deducted - Diminishing Value - Information from depreciation worksheet"},
    {722, "Total Closing Adjustable Value of all Depreciating Assets - Information from depreciation worksheet"},
    {734, "Opening Balance of Low-value Pool - Assets worth less than $1000"},
    {727, "Low Cost Assets Allocated to Pool"},
    {728, "Low Value Assets Allocated to Pool -  Assets worth less than $1000"},
    {735, "Second Element Costs Allocated to Pool - Assets worth less than $1000"},
    {729, "Low Value Pool - Assets Worth Less than $1000 -  Closing balance of pool"},
    {736, "Termination Values of Pooled Assets - Assets worth less than $1000"},
    {732, "Total Opening Adjustable Values - Depreciating assets (excluding motor vehicles)"},
    {733, "Total Opening Adjustable Values - Motor vehicles"},
    {737, "Number of Project Pools - Project pools"},
    {738, "Opening Pool Value of Project Pools - Project pools"},
    {739, "Closing Pool Value of Project Pools - Project pools"},
    {740, "Environmental Impact Assessment Expenditure - Amounts allocated this income year"},
    {741, "Mining Capital Expenditure and/or Transport Capital Expenditure - Amounts allocated this income year"},
    {742, "Other Project Amounts - Amounts allocated this income year"},
    {743, "Deduction for Exploration or Prospecting - Entities engaged in exploration or prospecting"},
    {744, "Decline in Value of a Tangible Depreciating Asset Used in Exploration or Prospecting"},
};

// A linear search of kAmounts. A field that is not listed yields an empty item, so its message has
// no item text.
QString ItemOf(int field)
{
    for (const TAmount &a : kAmounts)
        if (a.field == field)
            return QLatin1String(a.item);
    return QString();
}

// Raw and Rounded differ only in the flag passed to GetFieldVal. The size limits use Raw, and most
// cross-checks below use Rounded.
long double Raw(int n) { return GetFieldVal(n, false); }
long double Rounded(int n) { return GetFieldVal(n, true); }

void CheckScheduleWorksheet()
{
    // The limit is twelve nines, and any amount above it raises 5107. Field 737 is a count of
    // project pools, so it gets its own seven-digit bound below.
    constexpr long double kLimit = 999999999999.0L;
    for (int n : {711, 712, 713, 716, 717, 718, 719, 720, 721, 722, 734, 727, 728, 735, 729, 732, 733})
        if (Raw(n) > kLimit)
            Add(5107, 99000700, ItemOf(n));
    if (Raw(737) > 9999999)
        Add(5107, 99000700, ItemOf(737));
    // For field 741 the message uses its own literal item text instead of the kAmounts entry.
    for (int n : {738, 739, 740, 741, 742, 743, 744})
        if (Raw(n) > kLimit)
            Add(5107, 99000700,
                n == 741 ? QStringLiteral("Mining Capital Expenditure and/or Transport Capital Expenditure -Amounts "
                                          "allocated this income year")
                         : ItemOf(n));
    // Raises 5116 when neither box 730 nor box 731 is ticked. The checks further down pair 731
    // with opening values in 732/733, and 730 with those fields being empty.
    if (!FieldChecked(731) && !FieldChecked(730))
        Add(5116, 99001700,
            QStringLiteral("Capital allowance schedule - Part B - R - Did you recalculate effective life "));
    // Checks the same money fields as the size loops, plus 736 and minus 737. Field 737 is checked
    // as an integer just below.
    for (int n : {711, 712, 713, 716, 717, 718, 719, 720, 721, 722, 734, 727, 728,
                  735, 729, 736, 732, 733, 738, 739, 740, 741, 742, 743, 744})
        if (ContainsNonDigit(GetFieldText(n)))
            Add(5122, 99002300, ItemOf(n));
    if (FieldHasData(737) && !IsIntegerText(GetFieldText(737)))
        Add(5143, 99004400, ItemOf(737));
    // Ticking 715 requires 716 and 717 together to exceed half a cent: if both are 0, the sum is 0
    // and 6015 fires. Ticking 714 forbids any data in either field (6016). The 731/730 pair does
    // the same for 732 and 733.
    if (FieldChecked(715) && !(Rounded(716) + Rounded(717) > 0.005L))
        Add(6015, 99115801);
    if (FieldChecked(714) && (FieldHasData(716) || FieldHasData(717)))
        Add(6016, 99115802);
    if (FieldChecked(731) && !(Rounded(732) + Rounded(733) > 0.005L))
        Add(6017, 99116301);
    if (FieldChecked(730) && (FieldHasData(732) || FieldHasData(733)))
        Add(6018, 99116302);
    // A positive cost in 711, 712 or 713 needs box 714 or 715 ticked (6114). The reverse also
    // holds: a tick with all three cost fields empty raises 6115.
    if ((FieldPositive(711) || FieldPositive(712) || FieldPositive(713)) && !FieldChecked(714) && !FieldChecked(715))
        Add(6114, 99135401);
    if ((FieldChecked(714) || FieldChecked(715)) && FieldIsEmpty(711) && FieldIsEmpty(712) && FieldIsEmpty(713))
        Add(6115, 99135402);
    // Field 716 is compared by its raw value against the rounded sum of 711 and 712. Field 717 is
    // compared rounded against rounded 713.
    if (Raw(716) > Rounded(711) + Rounded(712))
        Add(6116, 99135600);
    if (Rounded(717) > Rounded(713))
        Add(6117, 99135700);
    if (Rounded(727) > Rounded(711) + Rounded(713))
        Add(6123, 99136600);
}

// BuildCapitalAllowancesSchedule runs before rule 6544 reads the schedule worksheet list, so the
// rule sees the list as that step leaves it.
TValidationRules BuildRules()
{
    TValidationRules r;
    r.push_back(Step(BuildCapitalAllowancesSchedule));
    r.push_back(Rule(6544, 0, kPage, 365, QString(),
                     [] { return (Raw(1345) > 75000 || Raw(370) > 75000) && !WorksheetListNotEmpty(kScheduleType); }));
    r.push_back(EditRule(QStringLiteral("V2092B"), kPage, 257));
    return r;
}

}  // namespace

const TValidationRules &CapitalAllowancesScheduleRules()
{
    // A function-local static: the list is built on the first call and shared by every later call.
    static const TValidationRules rules = BuildRules();
    return rules;
}

void ValidateCapitalAllowancesSchedule()
{
    RunRules(CapitalAllowancesScheduleRules());
    // Raises 6395 once, before any worksheet is checked, when the last worksheet number is above
    // 1. A last number of 2 fires; 1 or 0 does not.
    const int last = LastWorksheetNumber(WorksheetList(kScheduleType));
    if (last > 1)
        Add(6395, 99157000);
    // The lambda ignores the worksheet number. Field 710 is cleared when the worksheet has its
    // default name, before that worksheet's checks read any field.
    VisitWorksheets(kScheduleType, [](int) {
        if (HasDefaultWorksheetName())
            ClearField(710);
        CheckScheduleWorksheet();
    });
}

}  // namespace dulo
