// Schedules FC (dependants), FD (family profiles) and FQ (return-to-work
// periods), and the lodgment-format edits over the return-to-work periods.
#include "validation/FTBScheduleRules.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/Worksheets.h"
#include "validation/FTBScheduleRun.h"
#include "validation/ValidationMessages.h"

namespace dulo {

namespace ftb {

namespace {

// An overseas period must start on or after this date and no later than kYearEnd (6288).
const QDate kOverseasStart(2004, 7, 1);
// A dependant with 733 above 2 whose birth date is before this date raises 6358.
const QDate kMultipleBirthStart(1990, 1, 1);

// Blank means none of the listed fields has data and 733 is at most 2. Combined with
// DependantScheduleComplete, this makes 6260 fire only for a partly filled schedule.
bool DependantScheduleBlank()
{
    for (int field : {1107, 741, 711, 712, 735, 736, 713, 747, 745})
        if (FieldHasData(field))
            return false;
    return GetFieldInt(733) <= 2;
}

// Complete needs 1107, 741, 711 and 713, plus one of the boxes 735 or 736. Field 712 and the lists
// 747 and 745 are not required.
bool DependantScheduleComplete()
{
    return FieldHasData(1107) && FieldHasData(741) && FieldHasData(711) && (FieldHasData(735) || FieldHasData(736)) &&
        FieldHasData(713);
}

// Numbers from 1 to kMaxDependants are marked in the shared run state, and a number already marked
// raises 6360. A number out of range raises 5135 with alternative 15126 and is not marked. The
// profile grid later reads these marks for 6366.
void CheckDependantNumber()
{
    TFTBScheduleRun &run = Run();
    const int n = GetFieldInt(1107);
    if (InRange(n, 1, kMaxDependants)) {
        if (run.dependantSeen[n])
            AddValidationMessage(6360, kPage, 99154600);
        run.dependantSeen[n] = true;
    } else {
        AddValidationMessage(5135, kPage, 99003500, QStringLiteral("FTB - FC"), 15126);
    }
}

// The dependant's date of birth against the claimant's and each recorded
// spouse's; a text that is not a date ends the comparisons.
void CheckSharedBirthDate()
{
    const QDate birth = ParseShortDate(GetFieldStr(713));
    const QDate claimant = ParseShortDate(GetFieldStr(27));
    if (!birth.isValid() || !claimant.isValid())
        return;
    // The claimant comparison comes before any spouse comparison, so it is reported even when a
    // spouse slot fails to parse.
    if (birth == claimant)
        AddValidationMessage(6548, kPage, 99166300);
    for (const QString &slot : Run().birthSlots) {
        if (slot.isEmpty())
            continue;
        const QDate spouse = ParseShortDate(slot);
        if (!spouse.isValid())
            return;
        if (spouse == birth)
            AddValidationMessage(6548, kPage, 99166300);
    }
}

void CheckDependantOverseas()
{
    // Field 747 is a flat list read as rows of 2 cells, from and to. A null list means there are
    // no periods, and 40 is passed as the occurrence limit.
    const QStringList *list = GetFieldLst(747);
    if (!list)
        return;
    const qsizetype rows = RowCount(list, 2);
    CheckOccurrences(rows, 40, kPage);
    TDayRanges days;
    bool overlap = false;
    for (qsizetype row = 0; row < rows; ++row) {
        const QString fromText = Cell(*list, 2, row, 0), toText = Cell(*list, 2, row, 1);
        // A to date without a from date raises 6287. A blank to date stands for kYearEnd, so an
        // open period runs to the end of the year.
        if (!toText.trimmed().isEmpty() && fromText.trimmed().isEmpty())
            AddValidationMessage(6287, kPage, 99148402);
        const QDate from = ParseShortDate(fromText);
        const QDate to = toText.trimmed().isEmpty() ? kYearEnd : ParseShortDate(toText);
        // An unparseable date raises 5111 and skips the rest of that row, including the overlap
        // record.
        if (!from.isValid() || !to.isValid()) {
            AddValidationMessage(5111, kPage, 99001100);
            continue;
        }
        if (to < from)
            AddValidationMessage(6286, kPage, 99148401);
        if (from < kOverseasStart || from > kYearEnd)
            AddValidationMessage(6288, kPage, 99148403);
        // Each row is tested before its range is added, so a row cannot overlap itself. Periods
        // from 1 July to 30 September and from 1 September to 31 December overlap in September. A
        // single 6373 follows the loop, however many overlaps were found.
        overlap = overlap || days.Overlaps(DayNumber(from), DayNumber(to));
        days.Add(DayNumber(from), DayNumber(to));
    }
    if (overlap)
        AddValidationMessage(6373, kPage, 99155600);
}

void CheckChildMaintenance()
{
    const QStringList *list = GetFieldLst(745);
    if (!list)
        return;
    // Rows of 4 cells. Cell 0 is not read; cell 1 is the entitlement date, cell 2 the action date
    // and cell 3 the further text.
    const qsizetype rows = RowCount(list, 4);
    CheckOccurrences(rows, 20, kPage);
    for (qsizetype row = 0; row < rows; ++row) {
        const QString entitled = Cell(*list, 4, row, 1), action = Cell(*list, 4, row, 2),
                      further = Cell(*list, 4, row, 3);
        // Raises 6361 when an action date or further text is present without an entitlement date.
        if ((!action.trimmed().isEmpty() || !further.trimmed().isEmpty()) && entitled.trimmed().isEmpty())
            AddValidationMessage(6361, kPage, 99154700);
        const QDate from = ParseShortDate(entitled);
        // A blank action date becomes kYearEnd, as in the overseas check, so only the entitlement
        // date can make 6381 fire on an open row.
        const QDate taken = action.trimmed().isEmpty() ? kYearEnd : ParseShortDate(action);
        if (!from.isValid() || !taken.isValid()) {
            AddValidationMessage(5111, kPage, 99001100,
                                 QStringLiteral("Dependant entitled to apply ") + entitled +
                                     QStringLiteral(" Dependant action taken ") + action);
            continue;
        }
        if (from > kYearEnd)
            AddValidationMessage(6381, kPage, 99156200);
        if (taken < from)
            AddValidationMessage(6547, kPage, 99166200);
    }
}

TValidationRules BuildDependantRules()
{
    TValidationRules r;
    // Item texts name worksheet 22 and the field tag, for example "Worksheet No 22, Tag No. 741".
    const auto tag = [](int field) { return QStringLiteral("Worksheet No 22, Tag No. %1").arg(field); };
    // Length limits: two characters for 1107, 30 for 741, 15 for 711 and 30 for 712.
    const struct {
        int field, limit;
    } lengths[] = {{1107, 2}, {741, 30}, {711, 15}, {712, 30}};
    for (const auto &l : lengths)
        r.push_back(TooLong(l.field, l.limit, kPage, tag(l.field)));
    for (int field : {741, 711, 712})
        r.push_back(
            Rule(5115, 0, kPage, 99001500, QString(), [=] { return HasNonRestrictedNameChar(GetFieldStr(field)); }));
    // Each required field raises 5116 with its own alternative, from 15106 to 15110. Boxes 735 and
    // 736 form a single requirement that either tick satisfies.
    r.push_back(Rule(5116, 15106, kPage, 99001700, QString(), [] { return FieldIsEmpty(1107); }));
    r.push_back(Rule(5116, 15107, kPage, 99001700, QString(), [] { return FieldIsEmpty(741); }));
    r.push_back(Rule(5116, 15108, kPage, 99001700, QString(), [] { return FieldIsEmpty(711); }));
    r.push_back(
        Rule(5116, 15109, kPage, 99001700, QString(), [] { return FieldNotChecked(735) && FieldNotChecked(736); }));
    r.push_back(Rule(5116, 15110, kPage, 99001700, QString(), [] { return DateTextIsBlank(GetFieldText(713)); }));
    // The dependant number is marked only after the required-field rules. The digit check for 1107
    // comes after it.
    r.push_back(Step(CheckDependantNumber));
    r.push_back(Rule(5143, 0, kPage, 99004400, QString(), [] { return FieldNotAllDigits(1107, QString()); }));
    r.push_back(Step([] { CheckNamesAcross({741, 711, 712}, kPage); }));
    r.push_back(Rule(6052, 0, kPage, 99121700, QString(),
                     [] { return FieldHasData(711) && !StartsWithLetter(GetFieldStr(711)); }));
    r.push_back(Rule(6260, 0, kPage, 99147300, QString(),
                     [] { return !DependantScheduleBlank() && !DependantScheduleComplete(); }));
    // Counts schedules with 733 above 2 into run.multipleBirths. RunDependantBlock reads the total
    // after every schedule has run.
    r.push_back(Step([] {
        if (GetFieldInt(733) > 2)
            ++Run().multipleBirths;
    }));
    r.push_back(Rule(6268, 0, kPage, 99147901, QString(), [] { return FieldHasData(712) && FieldIsEmpty(711); }));
    r.push_back(Rule(6358, 0, kPage, 99154400, QString(), [] {
        const QDate birth = ParseShortDate(GetFieldStr(713));
        return GetFieldInt(733) > 2 && birth.isValid() && birth < kMultipleBirthStart;
    }));
    r.push_back(Rule(6359, 0, kPage, 99154500, QString(), [] {
        const QDate birth = ParseShortDate(GetFieldStr(713));
        return birth.isValid() && birth > kYearEnd;
    }));
    // These three steps run last, in this order, for each dependant schedule.
    r.push_back(Step(CheckSharedBirthDate));
    r.push_back(Step(CheckDependantOverseas));
    r.push_back(Step(CheckChildMaintenance));
    return r;
}

// Codes B, SB and BS are the death codes. S passes the code check but is not one of them.
bool IsDeathCode(const QString &code)
{
    return code == QLatin1String("B") || code == QLatin1String("SB") || code == QLatin1String("BS");
}

// The dependants of one family profile (field 715).
void CheckProfileDependants()
{
    TFTBScheduleRun &run = Run();
    const QStringList *list = GetFieldLst(715);
    if (!list)
        return;
    // Reads field 715 as rows of 5 cells: dependant number, from date, to date, code and shared
    // care percentage. The occurrence limit is 200.
    const qsizetype rows = RowCount(list, 5);
    CheckOccurrences(rows, 200, kPage);
    const QString grid = QStringLiteral("Worksheet No 26, profile grid");
    for (qsizetype row = 0; row < rows; ++row) {
        QString cells[5];
        for (int c = 0; c < 5; ++c)
            cells[c] = Cell(*list, 5, row, c);
        // Known means the number is between 1 and kMaxDependants. Only known numbers index the
        // per-dependant arrays below.
        const int d = CellInt(cells[0]);
        const bool known = InRange(d, 1, kMaxDependants);
        const QString code = cells[3].trimmed();
        if (cells[0].size() > 2)
            AddValidationMessage(5107, kPage, 99000700, QStringLiteral("Dependant number ") + cells[0]);
        if (cells[3].size() > 2)
            AddValidationMessage(5107, kPage, 99000700, QStringLiteral("Dependant code ") + cells[3]);
        if (cells[4].size() > 3)
            AddValidationMessage(5107, kPage, 99000700, QStringLiteral("Dependant shared care percentage ") + cells[4]);
        if (HasInvalidTextChar(cells[3]))
            AddValidationMessage(5109, kPage, 99000900);
        const QDate from = ParseShortDate(cells[1]), to = ParseShortDate(cells[2]);
        const bool dates = from.isValid() && to.isValid();
        if (!dates)
            AddValidationMessage(5111, kPage, 99001100,
                                 QStringLiteral("Dependant to  ") + cells[2] + QStringLiteral(" Dependant from  ") +
                                     cells[1]);
        if (!known)
            AddValidationMessage(5135, kPage, 99003500, grid, 15126);
        if (!code.isEmpty() && code != QLatin1String("S") && !IsDeathCode(code))
            AddValidationMessage(5135, kPage, 99003500, grid + code);
        // An empty share cell is allowed. Otherwise the share must be from 10 to 100, so 5 or 120
        // raises 5135.
        if (!cells[4].isEmpty()) {
            const int share = CellInt(cells[4]);
            if (share < 10 || share > 100)
                AddValidationMessage(5135, kPage, 99003500);
        }
        if (FieldNotAllDigits(kTextInsteadOfField, cells[0]))
            AddValidationMessage(5143, kPage, 99004400);
        if (FieldNotAllDigits(kTextInsteadOfField, cells[4]))
            AddValidationMessage(5143, kPage, 99004400);
        // The to date must be strictly after the from date, so equal dates raise 6305.
        if (dates && to <= from)
            AddValidationMessage(6305, kPage, 99149800);
        // A row with any cell filled must have all of cells 0 to 2 filled (6363). A row holding
        // only a code or a share therefore fires.
        bool anyFilled = false, keyFilled = true;
        for (int c = 0; c < 5; ++c)
            anyFilled = anyFilled || !cells[c].trimmed().isEmpty();
        for (int c = 0; c < 3; ++c)
            keyFilled = keyFilled && !cells[c].trimmed().isEmpty();
        if (anyFilled && !keyFilled)
            AddValidationMessage(6363, kPage, 99154802);
        // Raises 6366 for a known number that no dependant schedule marked.
        if (known && !run.dependantSeen[d])
            AddValidationMessage(6366, kPage, 99155000);
        // The bounds come from CheckProfileDates, which runs earlier in the profile rules. It sets
        // haveProfileDates only when both profile dates parse.
        if (dates && run.haveProfileDates) {
            if (from < run.profileFrom || from > run.profileTo)
                AddValidationMessage(6369, kPage, 99155201);
            if (to < run.profileFrom || to > run.profileTo)
                AddValidationMessage(6370, kPage, 99155202);
        }
        if (known) {
            if (dates) {
                // Overlapping rows for the same dependant within one profile set profileOverlap,
                // which rule 6374 reports. RunProfileBlock clears dependantDays before each
                // profile.
                TDayRanges &days = run.dependantDays[d];
                if (days.Overlaps(DayNumber(from), DayNumber(to)))
                    run.profileOverlap = true;
                days.Add(DayNumber(from), DayNumber(to));
            }
            // Keeps the latest from date for each dependant, and the latest to date among
            // death-coded rows. The 6376 step compares the two after the grid.
            if (from.isValid() && (!run.latestFrom[d].isValid() || from > run.latestFrom[d]))
                run.latestFrom[d] = from;
            if (IsDeathCode(code) && to.isValid() && (!run.latestDeathTo[d].isValid() || to > run.latestDeathTo[d]))
                run.latestDeathTo[d] = to;
        }
        // Any nonzero number, even one out of range, counts as a dependant for rule 6364.
        if (d != 0)
            run.profileHasDependant = true;
    }
}

// The profile's own dates (rules on 711 and 712 as dates).
void CheckProfileDates()
{
    TFTBScheduleRun &run = Run();
    const QDate from = ParseShortDate(GetFieldStr(711)), to = ParseShortDate(GetFieldStr(712));
    // Either date failing to parse raises 5111 and returns before the range is stored or marked
    // for overlap.
    if (!from.isValid() || !to.isValid()) {
        AddValidationMessage(5111, kPage, 99001100);
        return;
    }
    if (to < from)
        AddValidationMessage(6226, kPage, 99145001);
    if (from < kYearStart || to > kYearEnd)
        AddValidationMessage(6227, kPage, 99145002);
    // Applies only to a profile that ends on kYearEnd. A spouse number equal to
    // run.currentSpouseNumber while run.currentSpouse is false raises 6459. No spouse number while
    // run.currentSpouse is true raises 6460.
    if (to == kYearEnd && FieldHasData(713) && GetFieldInt(713) == run.currentSpouseNumber && !run.currentSpouse)
        AddValidationMessage(6459, kPage, 99161501);
    if (to == kYearEnd && FieldIsEmpty(713) && run.currentSpouse)
        AddValidationMessage(6460, kPage, 99161502);
    // profileDays is keyed by profile number 710. RunProfileBlock does not clear it, so ranges
    // build up across every profile in the block.
    const int p = GetFieldInt(710);
    if (InRange(p, 1, kMaxProfiles)) {
        if (run.profileDays[p].Overlaps(DayNumber(from), DayNumber(to)))
            run.profileOverlap = true;
        run.profileDays[p].Add(DayNumber(from), DayNumber(to));
    }
    run.haveProfileDates = true;
    run.profileFrom = from;
    run.profileTo = to;
}

TValidationRules BuildProfileRules()
{
    TValidationRules r;
    const auto tag = [](int field) { return QStringLiteral("Worksheet No 26, Tag No. %1").arg(field); };
    for (int field : {710, 713, 714})
        r.push_back(TooLong(field, 2, kPage, tag(field)));
    // The required fields use alternatives 15112 to 15114.
    r.push_back(Rule(5116, 15112, kPage, 99001700, QString(), [] { return FieldIsEmpty(710); }));
    r.push_back(Rule(5116, 15113, kPage, 99001700, QString(), [] { return DateTextIsBlank(GetFieldText(711)); }));
    r.push_back(Rule(5116, 15114, kPage, 99001700, QString(), [] { return DateTextIsBlank(GetFieldText(712)); }));
    r.push_back(Rule(5135, 15127, kPage, 99003500, QStringLiteral("FTB - FD"),
                     [] { return FieldHasData(714) && !InRange(GetFieldInt(714), 1, 99); }));
    r.push_back(Rule(5135, 15125, kPage, 99003500, QStringLiteral("FTB - FD"),
                     [] { return FieldHasData(713) && !InRange(GetFieldInt(713), 1, kMaxSpouses); }));
    // Works like CheckDependantNumber: a profile number seen before raises 6391, and a number out
    // of range raises 5135 with 15125 without being marked.
    r.push_back(Step([] {
        TFTBScheduleRun &run = Run();
        const int p = GetFieldInt(710);
        if (InRange(p, 1, kMaxProfiles)) {
            if (run.profileSeen[p])
                AddValidationMessage(6391, kPage, 99156600);
            run.profileSeen[p] = true;
        } else {
            AddValidationMessage(5135, kPage, 99003500, QStringLiteral("FTB - FD"), 15125);
        }
    }));
    for (int field : {710, 713, 714})
        r.push_back(Rule(5143, 0, kPage, 99004400, QString(), [=] { return FieldNotAllDigits(field, QString()); }));
    // Must run before CheckProfileDependants, which compares the grid dates with the range stored
    // here.
    r.push_back(Step(CheckProfileDates));
    r.push_back(Rule(6228, 0, kPage, 99145100, QString(), [] { return FieldHasData(714) && FieldIsEmpty(713); }));
    r.push_back(Rule(6362, 0, kPage, 99154801, QString(), [] {
        return AnyFieldHasData({711, 712, 713, 714}) && (FieldIsEmpty(711) || FieldIsEmpty(712));
    }));
    r.push_back(Step(CheckProfileDependants));
    r.push_back(Rule(6364, 0, kPage, 99154803, QString(), [] { return !Run().profileHasDependant; }));
    // A spouse number of 0 is not checked. Any other number must be in range and already marked in
    // run.spouseSeen.
    r.push_back(Rule(6365, 0, kPage, 99154900, QString(), [] {
        const int s = GetFieldInt(713);
        return s != 0 && !(InRange(s, 1, kMaxSpouses) && Run().spouseSeen[s]);
    }));
    // profileOverlap is reset once per block rather than per profile. After an overlap, this
    // profile and every later profile in the block raise 6374.
    r.push_back(Rule(6374, 0, kPage, 99155700, QString(), [] { return Run().profileOverlap; }));
    // For each dependant, raises 6376 when the latest death-coded to date is earlier than the
    // latest from date.
    r.push_back(Step([] {
        const TFTBScheduleRun &run = Run();
        for (int d = 1; d <= kMaxDependants; ++d)
            if (run.latestDeathTo[d].isValid() && run.latestFrom[d].isValid() &&
                run.latestDeathTo[d] < run.latestFrom[d])
                AddValidationMessage(6376, kPage, 99155900);
    }));
    return r;
}

TValidationRules BuildReturnToWorkRules()
{
    TValidationRules r;
    // These rules use kReturnToWorkPage. Item texts name the field instead of a worksheet tag.
    const int page = kReturnToWorkPage;
    const QString period = QStringLiteral("Return to work period number"),
                  dependant = QStringLiteral("Dependant number"), code = QStringLiteral("Code - Return to work"),
                  spouse = QStringLiteral("Spouse number");
    r.push_back(TooLong(711, 2, page, period));
    r.push_back(TooLong(712, 2, page, dependant));
    r.push_back(TooLong(715, 1, page, code));
    r.push_back(TooLong(716, 2, page, spouse));
    r.push_back(Rule(5116, 0, page, 99001700, period, [] { return FieldIsEmpty(711); }));
    r.push_back(Rule(5116, 0, page, 99001700, dependant, [] { return FieldIsEmpty(712); }));
    r.push_back(Rule(5116, 0, page, 99001700, QStringLiteral("Return to work from date - Date stopped paid work"),
                     [] { return FieldIsEmpty(713); }));
    r.push_back(Rule(5116, 0, page, 99001700, QStringLiteral("Return to work to date - Date returned to work"),
                     [] { return FieldIsEmpty(714); }));
    r.push_back(Rule(5116, 0, page, 99001700, code, [] { return FieldIsEmpty(715); }));
    r.push_back(NotInteger(711, page, period));
    r.push_back(NotInteger(712, page, dependant));
    r.push_back(Rule(5109, 0, page, 99000900, code, [] { return HasInvalidTextChar(GetFieldStr(715)); }));
    r.push_back(NotInteger(716, page, spouse));
    r.push_back(
        Rule(5135, 0, page, 99003500, period, [] { return FieldHasData(711) && !InRange(GetFieldInt(711), 1, 10); }));
    r.push_back(Rule(5135, 0, page, 99003500, dependant,
                     [] { return FieldHasData(712) && !InRange(GetFieldInt(712), 1, kMaxDependants); }));
    // Only the first character is tested, so "AX" passes and "X" raises 5135.
    r.push_back(Rule(5135, 0, page, 99003500, code, [] {
        const QString text = GetFieldText(715);
        return FieldHasData(715) && !text.startsWith(QLatin1Char('A')) && !text.startsWith(QLatin1Char('E'));
    }));
    r.push_back(Rule(5135, 0, page, 99003500, spouse,
                     [] { return FieldHasData(716) && !InRange(GetFieldInt(716), 1, kMaxSpouses); }));
    return r;
}

// Twelve edits, each with its own code, all on kReturnToWorkPage.
TValidationRules BuildClosingEditRules()
{
    TValidationRules r;
    const struct {
        const char *id;
        int32_t code;
    } edits[] = {{"V2043", 434}, {"V2047", 436}, {"V2052", 449}, {"V2040", 445}, {"V2042", 446}, {"V2049", 447},
                 {"V2050", 448}, {"V2063", 443}, {"V2065", 480}, {"V2066", 481}, {"V2067", 482}, {"V2068", 483}};
    for (const auto &e : edits)
        r.push_back(EditRule(QLatin1String(e.id), kReturnToWorkPage, e.code));
    return r;
}

}  // namespace

void RunDependantBlock()
{
    // Runs the dependant rules on each type 22 schedule. Afterwards, 6265 fires when exactly one
    // or two schedules had 733 above 2.
    VisitSchedules(22, true, [] { RunRules(FTBDependantScheduleRules()); });
    const int births = Run().multipleBirths;
    if (births == 1 || births == 2)
        AddValidationMessage(6265, kPage, 99147600);
}

void RunProfileBlock()
{
    TFTBScheduleRun &run = Run();
    // profileOverlap is cleared once for the block. The per-dependant dates, ranges and
    // profileHasDependant are cleared before each profile's rules.
    run.profileOverlap = false;
    // Raises 6371 when the last profile number is above kMaxProfiles.
    if (LastNumber(26) > kMaxProfiles)
        AddValidationMessage(6371, kPage, 99155300);
    VisitSchedules(26, true, [&run] {
        run.latestFrom.fill(QDate());
        run.latestDeathTo.fill(QDate());
        for (TDayRanges &days : run.dependantDays)
            days.Clear();
        run.profileHasDependant = false;
        RunRules(FTBFamilyProfileRules());
    });
}

void RunReturnToWorkBlock()
{
    // With an empty 1333 list nothing runs, not even the closing edits.
    if (!WorksheetListNotEmpty(1333))
        return;
    VisitSchedules(1333, false, [] { RunRules(FTBReturnToWorkRules()); });
    // The closing edits run once, after every return-to-work schedule.
    RunRules(FTBClosingEditRules());
}

}  // namespace ftb

const TValidationRules &FTBDependantScheduleRules()
{
    // Each builder runs once, on first access, and the list is shared after that.
    static const TValidationRules rules = ftb::BuildDependantRules();
    return rules;
}

const TValidationRules &FTBFamilyProfileRules()
{
    static const TValidationRules rules = ftb::BuildProfileRules();
    return rules;
}

const TValidationRules &FTBReturnToWorkRules()
{
    static const TValidationRules rules = ftb::BuildReturnToWorkRules();
    return rules;
}

const TValidationRules &FTBClosingEditRules()
{
    static const TValidationRules rules = ftb::BuildClosingEditRules();
    return rules;
}

}  // namespace dulo
