/*
 * Applies downloaded prior-year spouse details, the compliance profiling item and the family tax
 * benefit claim indicator to return fields, and reports the carried-forward capital losses
 * reminder. As with every section, IsNewer reads the current reply (Response) and the previous
 * one, and Apply runs only when it answers 1 or 3. The compliance profiling section and
 * TCarryForwardCapitalLosses share the reminder field. Apply clears it and writes 1 when losses
 * are carried forward. IsNewer rewrites a set reminder as 2 when the item comes again with the
 * same date, and Status reports only 1 or 2.
 */
#include "prefill/base/PersonalSections.h"

#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "prefill/base/PrefillRows.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"

#include <memory>

namespace dulo {

namespace {

// Each step may be absent, so the result is null unless the downloaded data holds PriorYearData;
// callers test one pointer instead of a chain.
const TRemotable *PriorYear(const TRemotable *response)
{
    const TRemotable *data = PrefillDownloadedData(response);
    return data ? data->Object(QStringLiteral("PriorYearData")) : nullptr;
}

const TRemotable *Spouse(const TRemotable *response)
{
    const TRemotable *prior = PriorYear(response);
    return prior ? prior->Object(QStringLiteral("SpouseDetail")) : nullptr;
}

const QString kPriorYearDate = QStringLiteral("PriorYearDataLastUpdatedDate");
const QString kProfilingMember = QStringLiteral("ComplianceProfiling");
const QString kProfilingDate = QStringLiteral("ComplianceProfilingLastUpdatedDate");
constexpr int kProfilingField = 2432;
constexpr int kReminderField = 2466;

}  // namespace

// No spouse object is a success that changes nothing. The name check comes before any write, so a
// failed Apply leaves every field as it was.
TPrefillApplyResult TPersonalDetailsPrefill::Apply()
{
    const TRemotable *spouse = Spouse(Response);
    if (!spouse)
        return {};
    if (!spouse->Has(QStringLiteral("FamilyName")) || !spouse->Has(QStringLiteral("GivenName")))
        return TPrefillApplyResult::Failed(QStringLiteral("Mandatory data not supplied"));
    // Only a trimmed "M" or "F" ticks a box; any other value ticks neither and leaves both boxes
    // untouched.
    const QString gender = PrefillText(*spouse, QStringLiteral("Gender")).trimmed();
    if (gender == QLatin1String("M"))
        SetFieldChecked(250);
    else if (gender == QLatin1String("F"))
        SetFieldChecked(251);
    SetFieldStr(262, PrefillText(*spouse, QStringLiteral("FamilyName")));
    SetFieldStr(580, PrefillText(*spouse, QStringLiteral("GivenName")));
    if (spouse->Has(QStringLiteral("MiddleName")))
        SetFieldStr(581, PrefillText(*spouse, QStringLiteral("MiddleName")));
    if (spouse->Has(QStringLiteral("DateOfBirth")))
        SetFieldStr(265, PrefillDateText(*spouse, QStringLiteral("DateOfBirth")));
    MarkForReview(QStringLiteral("TWelcome06i"));
    MarkForReview(QStringLiteral("TWelcome06g"));
    return {};
}

unsigned char TPersonalDetailsPrefill::IsNewer(const TRemotable *previous)
{
    const TRemotable *data = PrefillDownloadedData(Response);
    // PriorYear succeeding implies the downloaded data exists, so data is not null past this test.
    if (!PriorYear(Response) || !data->Has(kPriorYearDate) || !Spouse(Response))
        return 0;
    // Once the user has passed the pre-fill screens the details stay theirs.
    if (GetFieldText(2366) == QLatin1String("N"))
        return 2;
    const TRemotable *before = PrefillDownloadedData(previous);
    // Example: previous date equal to the current one gives 2, which skips Apply; a different date
    // gives 3; a previous reply without the date gives 1.
    if (before && before->Has(kPriorYearDate))
        return before->Wrapped(kPriorYearDate) != data->Wrapped(kPriorYearDate) ? 3 : 2;
    return 1;
}

TPrefillApplyResult TComplianceProfilingPrefill::Apply()
{
    // The item is kept before the reminder is cleared and set again, so the reminder reflects only
    // this download. A missing losses amount counts as 0 and sets nothing.
    StoreDownloadedItem(kProfilingMember, kProfilingField);
    RemovePrevious();
    const TRemotable *data = PrefillDownloadedData(Response);
    const TRemotable *profiling = data ? data->Object(kProfilingMember) : nullptr;
    if (profiling && PrefillRawAmount(*profiling, QStringLiteral("CGTLossesCarryForward")).value_or(0) != 0)
        SetFieldInt(kReminderField, 1);
    return {};
}

void TComplianceProfilingPrefill::RemovePrevious() { ClearField(kReminderField); }

unsigned char TComplianceProfilingPrefill::IsNewer(const TRemotable *previous)
{
    const TRemotable *current = PrefillDownloadedData(Response);
    // An absent item or date clears the reminder here as well as returning 0, so Status reports 0
    // even before RemovePrevious runs.
    if (!current || !current->Has(kProfilingMember) || !current->Has(kProfilingDate)) {
        ClearField(kReminderField);
        return 0;
    }
    const TRemotable *before = PrefillDownloadedData(previous);
    if (!before || !before->Has(kProfilingDate))
        return 1;
    std::shared_ptr<const TRemotable> kept;
    // An unreadable kept copy is treated like no kept copy and answers 1, so the item is applied
    // afresh.
    try {
        kept = LoadITRDataObjectFromField(kProfilingField);
    } catch (const EPrefillXmlError &) {
    }
    if (!kept || !kept->Has(kProfilingMember))
        return 1;
    if (current->Wrapped(kProfilingDate) != before->Wrapped(kProfilingDate))
        return 3;
    // Only a reminder already set is turned into 2, so Status can tell an unchanged repeat from a
    // new download.
    if (!FieldIsEmpty(kReminderField))
        SetFieldInt(kReminderField, 2);
    return 2;
}

unsigned char TCarryForwardCapitalLosses::Status()
{
    if (FieldIsEmpty(kReminderField))
        return 0;
    const int reminder = GetFieldInt(kReminderField);
    // Any stored value other than 1 or 2 is reported as 0.
    return reminder == 1 || reminder == 2 ? static_cast<unsigned char>(reminder) : 0;
}

TPrefillApplyResult TFTBPrefill::Apply()
{
    const TRemotable *data = PrefillDownloadedData(Response);
    // A reply without the indicator leaves the box as it was.
    const auto indicator = data ? data->Wrapped(QStringLiteral("FamilyTaxBenefitClaimIndicator")) : std::nullopt;
    if (!indicator)
        return {};
    if (indicator->trimmed() == QLatin1String("Y"))
        SetFieldChecked(2342);
    else
        SetFieldUnchecked(2342);
    return {};
}

// Never answers 2 or 3, so Apply runs on every download that carries the indicator.
unsigned char TFTBPrefill::IsNewer(const TRemotable *)
{
    const TRemotable *data = PrefillDownloadedData(Response);
    return data && data->Has(QStringLiteral("FamilyTaxBenefitClaimIndicator")) ? 1 : 0;
}

}  // namespace dulo
