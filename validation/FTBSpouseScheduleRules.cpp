// Schedules FB: one per spouse or former spouse of the claimant.
#include "validation/FTBScheduleRules.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/IdentifierChecks.h"
#include "store/TaxYearConstants.h"
#include "validation/FTBScheduleRun.h"
#include "validation/ValidationMessages.h"

namespace dulo {

namespace ftb {

namespace {

// Returns a copy with every space character removed, so "123 456 789" becomes "123456789". Tabs
// and other blanks are kept.
QString WithoutBlanks(const QString &text)
{
    QString s = text;
    s.remove(QLatin1Char(' '));
    return s;
}

// Reads the value with the second argument false and compares it against 99999999. Rules 5107 on
// fields 717 to 722 use this to report an amount with more than eight whole digits.
bool ValueOver(int field) { return GetFieldVal(field, false) > 99999999.0L; }

// True only when none of the listed text and amount fields holds data and none of the four check
// boxes is ticked. Rule 6264 uses it so that an untouched worksheet is not reported as incomplete.
bool SpouseScheduleBlank()
{
    for (int field : {1110, 723, 712, 713, 714, 1100, 1101, 1102, 1103, 1104, 1105,
                      715,  716, 717, 718, 719, 720,  721,  722,  1107, 1108})
        if (FieldHasData(field))
            return false;
    for (int field : {730, 725, 726, 1109})
        if (FieldChecked(field))
            return false;
    return true;
}

// Needs all of these: a tax file number in 723 or box 730 ticked, a number in 1110, one of boxes
// 725 or 726 ticked, and data in each of 712, 715 and 717 to 722. The first missing part returns
// false.
bool SpouseScheduleComplete()
{
    if (!(FieldHasData(723) || FieldChecked(730)) || !FieldHasData(1110) || !(FieldChecked(725) || FieldChecked(726)))
        return false;
    for (int field : {712, 715, 717, 718, 719, 720, 721, 722})
        if (!FieldHasData(field))
            return false;
    return true;
}

// Records each spouse number in run state shared by every worksheet visited in this block, so a
// second worksheet with the same number adds 6307. The array is indexed directly by the number. A
// number outside the range InRange accepts is not recorded and adds 5135 instead.
void CheckSpouseNumber()
{
    TFTBScheduleRun &run = Run();
    const int n = GetFieldInt(1110);
    if (InRange(n, 1, kMaxSpouses)) {
        if (run.spouseSeen[n])
            AddValidationMessage(6307, kPage, 99150000);
        run.spouseSeen[n] = true;
    } else {
        AddValidationMessage(5135, kPage, 99003500, QStringLiteral("FTB - FB"), 15125);
    }
}

// Only the first worksheet with box 1109 ticked is recorded as the current spouse, together with
// its number from 1110. Each later worksheet with the box ticked adds 6266 and leaves the first
// number in place.
void CheckCurrentSpouse()
{
    TFTBScheduleRun &run = Run();
    if (!FieldChecked(1109))
        return;
    if (run.currentSpouse) {
        AddValidationMessage(6266, kPage, 99147700);
        return;
    }
    run.currentSpouse = true;
    run.currentSpouseNumber = GetFieldInt(1110);
}

void CheckTaxFileNumberSlots()
{
    TFTBScheduleRun &run = Run();
    // The run increments spouseSchedules after each worksheet's rules, so this is the zero-based
    // position of the worksheet now being checked. For example, the third worksheet uses slot 2.
    const int slot = run.spouseSchedules;  // this worksheet's slot
    const QString number = WithoutBlanks(GetFieldText(723));
    // A blank number is still stored, so this slot holds an empty entry rather than an older
    // value. Worksheets past kSlots are not stored, but they are still compared below.
    if (slot < kSlots)
        run.tfnSlots[slot] = number;
    if (number.isEmpty())
        return;
    // Only earlier slots are compared. Each earlier match adds its own message, so a number
    // already used on two earlier worksheets adds two 6551 messages.
    for (int k = 0; k < std::min(slot, kSlots); ++k)
        if (!run.tfnSlots[k].isEmpty() && run.tfnSlots[k] == number)
            AddValidationMessage(6551, kPage, 99166502);
}

TValidationRules BuildSpouseRules()
{
    TValidationRules r;
    // Builds the item text that names a field on worksheet 19, the schedule kind that
    // RunSpouseBlock visits.
    const auto tag = [](int field) { return QStringLiteral("Worksheet No 19, Tag No. %1").arg(field); };
    r.push_back(TooLong(1110, 2, kPage, tag(1110)));
    r.push_back(Rule(5107, 0, kPage, 99000700, tag(723), [] { return FieldLongerThan(723, 9, true); }));
    // Sets the maximum length of each name and address field. Each entry becomes one TooLong rule,
    // in table order.
    const struct {
        int field, limit;
    } lengths[] = {{712, 30},  {713, 15}, {714, 30}, {1100, 38}, {1101, 38},
                   {1102, 27}, {1103, 3}, {1104, 4}, {1105, 20}};
    for (const auto &l : lengths)
        r.push_back(TooLong(l.field, l.limit, kPage, tag(l.field)));
    for (int field = 717; field <= 722; ++field)
        r.push_back(Rule(5107, 0, kPage, 99000700, tag(field), [=] { return ValueOver(field); }));
    for (int field : {712, 713, 714})
        r.push_back(
            Rule(5115, 0, kPage, 99001500, QString(), [=] { return HasNonRestrictedNameChar(GetFieldStr(field)); }));
    r.push_back(Rule(5119, 0, kPage, 99002000, QStringLiteral("GDH - TFN - FTB - FB"),
                     [] { return !IsValidTFN(GetFieldStr(723)); }));
    for (int field = 717; field <= 722; ++field)
        r.push_back(Rule(5122, 0, kPage, 99002300, QString(), [=] { return ContainsNonDigit(GetFieldText(field)); }));
    r.push_back(Rule(5135, 15247, kPage, 99003500, QStringLiteral("FTB - FB - Address State"),
                     [] { return InvalidStateField(1103); }));
    r.push_back(Rule(5135, 15248, kPage, 99003500, QStringLiteral("FTB - FB - Address Postcode"),
                     [] { return InvalidPostcodeField(1104); }));
    // CheckSpouseNumber and the other steps below update shared run state, so their place in this
    // list sets what they can see. A step added before the worksheet's number is read would miss
    // it.
    r.push_back(Step(CheckSpouseNumber));
    for (int field : {1110, 723, 1104})
        r.push_back(Rule(5143, 0, kPage, 99004400, QString(), [=] { return FieldNotAllDigits(field, QString()); }));
    for (int field : {1100, 1101, 1102, 1103, 1105})
        r.push_back(
            Rule(5188, 0, kPage, 99007100, QString(), [=] { return HasInvalidAddressChar(GetFieldStr(field)); }));
    r.push_back(Step([] { CheckNamesAcross({712, 713, 714}, kPage); }));
    r.push_back(Rule(6052, 0, kPage, 99121700, QString(),
                     [] { return FieldHasData(713) && !StartsWithLetter(GetFieldStr(713)); }));
    r.push_back(Rule(5347, 0, kPage, 99021001, QString(), [] { return SuburbHasDigits(1105, 1102); }));
    r.push_back(Rule(5348, 0, kPage, 99021002, QString(), [] { return SuburbHasStateCode(1105, 1102); }));
    r.push_back(
        Rule(5349, 0, kPage, 99021003, QString(), [] { return AustralianAddressIncomplete(1103, 1104, 1100, 1102); }));
    r.push_back(Rule(5350, 0, kPage, 99021004, QString(), [] { return OverseasAddressIncomplete(1105, 1100, 1102); }));
    r.push_back(Rule(5351, 0, kPage, 99021005, QString(), [] { return AddressPartsNeedChecking(1103, 1104, 1105); }));
    r.push_back(
        Rule(5352, 0, kPage, 99021006, QString(), [] { return AddressCountryConflict(1100, 1102, 1103, 1105, 1104); }));
    r.push_back(Rule(5357, 0, kPage, 99021011, QString(), [] { return CountryIsAustralia(1105); }));
    for (int field : {1100, 1101, 1102, 1105})
        r.push_back(Step([=] { CheckUnknownAddress(field, 611, kPage, QString()); }));
    // Field 870 marks a test return. This rule and the next one both report 6039 when field 870
    // and the test-number status of the tax file number do not agree, each in one direction.
    r.push_back(Rule(6039, 0, kPage, 526, QStringLiteral("GDH - FTB - FB"), [] {
        return FieldHasData(723) && FieldNotChecked(870) && IsTestTaxFileNumber(GetFieldStr(723));
    }));
    r.push_back(Rule(6039, 0, kPage, 526, QStringLiteral("GDH - Test returns should have test tax file numbers"),
                     [] { return FieldHasData(723) && FieldChecked(870) && !IsTestTaxFileNumber(GetFieldStr(723)); }));
    r.push_back(Rule(6047, 0, kPage, 99121200, QString(), [] { return HasAsAbove(1100); }));
    r.push_back(Rule(6047, 0, kPage, 99121200, QString(), [] { return HasAsAbove(1101); }));
    r.push_back(Rule(6048, 0, kPage, 99121300, QString(), [] { return HasCareOfReference(1100); }));
    r.push_back(Rule(6049, 0, kPage, 99121400, QString(), [] { return StartsWithCareOf(1101); }));
    // Reports a worksheet that has been started but not finished. A fully blank worksheet and a
    // complete one both pass.
    r.push_back(
        Rule(6264, 0, kPage, 99147500, QString(), [] { return !SpouseScheduleBlank() && !SpouseScheduleComplete(); }));
    r.push_back(Step(CheckCurrentSpouse));
    // A worksheet cannot tick 726 while field 5 is ticked, nor 725 while field 4 is ticked.
    r.push_back(Rule(6267, 0, kPage, 99147800, QString(), [] { return FieldChecked(5) && FieldChecked(726); }));
    r.push_back(Rule(6267, 0, kPage, 99147800, QString(), [] { return FieldChecked(4) && FieldChecked(725); }));
    r.push_back(Rule(6269, 0, kPage, 99147902, QString(), [] { return FieldHasData(714) && FieldIsEmpty(713); }));
    r.push_back(Rule(6270, 0, kPage, 99148000, QString(), [] {
        // Both dates must parse for the check to apply. A death date on or before the birth date
        // is reported.
        const QDate birth = ParseShortDate(GetFieldStr(715)), death = ParseShortDate(GetFieldStr(716));
        return birth.isValid() && death.isValid() && birth >= death;
    }));
    r.push_back(Step([] { CheckMaintenanceTable(1107, true); }));
    r.push_back(Step([] { CheckPeriodsTable(1108, true); }));
    r.push_back(Step([] { CheckPayers(true); }));
    // Stores each worksheet's birth date text in its slot for checks made outside this list.
    // Worksheets past kSlots are not stored.
    r.push_back(Step([] {
        TFTBScheduleRun &run = Run();
        if (run.spouseSchedules < kSlots)
            run.birthSlots[run.spouseSchedules] = GetFieldStr(715);
    }));
    r.push_back(Rule(6549, 0, kPage, 99166400, QString(), [] {
        const QDate birth = ParseShortDate(GetFieldStr(715));
        // Reports a birth date on or after the start of the next income year, but only when box
        // 730 is ticked.
        return FieldChecked(730) && birth.isValid() && birth >= NextIncomeYearStartDate();
    }));
    r.push_back(Rule(6550, 0, kPage, 99166501, QString(),
                     [] { return WithoutBlanks(GetFieldText(723)) == WithoutBlanks(GetFieldText(1)); }));
    r.push_back(Step(CheckTaxFileNumberSlots));
    // A date of death that is not a date reads as the zero date, before the year.
    r.push_back(Rule(6556, 0, kPage, 99167700, QString(), [] {
        const QDate death = ParseShortDate(GetFieldStr(716));
        return FieldHasData(716) && (!death.isValid() || death < kYearStart || death > kYearEnd);
    }));
    return r;
}

}  // namespace

// Clears the payer list before the first worksheet and again after each one, so CheckPayers only
// sees the payers of the worksheet being checked.
void RunSpouseBlock()
{
    TFTBScheduleRun &run = Run();
    run.payers.Clear();
    // Runs the full rule list once for each worksheet 19. spouseSchedules is incremented only
    // after the rules have run, which keeps the slot index used by the steps at the current
    // worksheet's position.
    VisitSchedules(19, true, [&run] {
        RunRules(FTBSpouseScheduleRules());
        ++run.spouseSchedules;
        run.payers.Clear();
    });
}

}  // namespace ftb

const TValidationRules &FTBSpouseScheduleRules()
{
    // Built on the first call only and reused for every worksheet and every later run.
    static const TValidationRules rules = ftb::BuildSpouseRules();
    return rules;
}

}  // namespace dulo
