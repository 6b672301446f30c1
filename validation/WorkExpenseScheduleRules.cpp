/*
 * Checks the work-related expense schedule and appends a message through AddValidationMessage for
 * each rule a car worksheet or expense row breaks. ValidateWorkExpenseSchedule checks the cars for
 * D1 first, then each block of kBlocks in turn (D2 to D5). Each section checks its memo text,
 * checks every worksheet or row while summing their amounts, and finally compares that sum with
 * the item's amount field. The expense blocks are driven by a table: each TExpenseBlock holds its
 * cell positions, message ids and an order string, and CheckExpenseRow walks that string to run
 * the shared rules and up to three rules of the block's own.
 */
#include "validation/WorkExpenseScheduleRules.h"

#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/Recalc.h"
#include "validation/ValidationMessages.h"
#include "validation/ValidationRules.h"

#include <QHash>

#include <cmath>

namespace dulo {

namespace {

// The worksheet kind that VisitWorksheets walks for cars; every car message is filed against
// kCarPage.
constexpr int kCarType = 7;
constexpr int32_t kCarPage = 3601;

// Evidence and calculation codes: the standard set, and the ones that
// count as information for the information-code rules.
const QString kStandardEvidence = QStringLiteral("ACDGILORSTU");
// Every code here is also in kStandardEvidence, so an information code is never also flagged as
// non-standard.
const QString kInformationEvidence = QStringLiteral("ADGIOS");

// Rounded reads with the flag set and Raw with it cleared; total and rate comparisons use Rounded,
// while most limit tests use Raw.
long double Rounded(int n) { return GetFieldVal(n, true); }
long double Raw(int n) { return GetFieldVal(n, false); }

void CheckMemo(int field, int32_t page, const QString &block)
{
    ClearEmptyTextList(field);
    // Empty entries are cleared first, then every remaining memo line is checked under message
    // 5109, labelled with the block name.
    CheckTextLines(field, 5109, 0, page, 99000900, block + QStringLiteral(" - WRE - Memo"));
}

// ------------------------------------------------------------------ cars

QString CarItem(const char *tag, int field)
{
    // For example, tag "CEZ" with field 710 holding "Ute" gives "D1 - WRE - CEZ - Ute".
    return QStringLiteral("D1 - WRE - ") + QLatin1String(tag) + QStringLiteral(" - ") + GetFieldText(field);
}

void AddCar(int32_t id, int32_t code, const QString &item = QString(), int32_t alternative = 0)
{
    AddValidationMessage(id, kCarPage, code, item, alternative);
}

// A set-rate claim against the rate of the engine capacity.
void CheckSetRate(const char *engine, long double rate, int32_t id, int32_t code)
{
    // Applies only when the engine code matches and the claim code is "S". For example, 5000 in
    // field 721 at 0.58 gives 2900, so a claim of 2901 is flagged.
    if (GetFieldText(742) == QLatin1String(engine) && GetFieldText(741) == QLatin1String("S") &&
        Rounded(740) != RoundEven(Rounded(721) * rate))
        AddCar(id, code);
}

// One car worksheet; returns the amount it adds to the item D1 total.
long double CheckCar()
{
    // Each field whose text is longer than its limit gives message 5107, labelled with its tag.
    const struct {
        int field;
        const char *tag;
        int limit;
    } lengths[] = {{710, "CEZ", 20}, {742, "DAI", 1}, {741, "CFB", 1}, {717, "DTG", 3},  {720, "CNS", 3},
                   {721, "CNT", 4},  {711, "CNU", 6}, {733, "CFC", 4}, {734, "CVN", 240}, {740, "CFA", 5}};
    for (const auto &l : lengths)
        if (FieldLongerThan(l.field, l.limit, false))
            AddCar(5107, 99000700, CarItem(l.tag, l.field));
    // Only the text fields are checked for bad characters; the numeric fields go to the non-digit
    // and all-digits checks below.
    for (const auto &t : {std::pair{710, "CEZ"}, {742, "DAI"}, {741, "CFB"}, {733, "CFC"}, {734, "CVN"}})
        if (HasInvalidTextChar(GetFieldStr(t.first)))
            AddCar(5109, 99000900, CarItem(t.second, t.first));
    for (const auto &t : {std::pair{711, "CNU"}, {740, "CFA"}})
        if (ContainsNonDigit(GetFieldText(t.first)))
            AddCar(5122, 99002300, CarItem(t.second, t.first));
    if (!QStringLiteral("ABC").contains(FieldFirstChar(742)))
        AddCar(5135, 99003500, QStringLiteral("D1 - Engine Capacity - ") + GetFieldText(742), 15128);
    if (!QStringLiteral("BOST").contains(FieldFirstChar(741)))
        AddCar(5135, 99003500, QStringLiteral("D1 - Claim Code - ") + GetFieldText(741), 15129);
    for (const auto &t : {std::pair{717, "DTG"}, {720, "CNS"}, {721, "CNT"}})
        if (FieldNotAllDigits(t.first, QString()))
            AddCar(5143, 99004400, CarItem(t.second, t.first));
    const long double claimed = Rounded(740);

    const QString method = GetFieldStr(741);
    const QString evidence = GetFieldStr(733);
    // Field 81 is the D1 total compared at the end of CheckCars. Because this runs per car, one
    // gap can repeat the message once for every worksheet.
    if (FieldPositive(81) && (FieldIsEmpty(1010) || FieldIsEmpty(710) || FieldIsEmpty(740) || FieldIsEmpty(741)))
        AddCar(5320, 99018201);
    if (method == QLatin1String("S") && Raw(721) > 5000)
        AddCar(5337, 99019500);
    CheckSetRate("A", 0.58L, 5338, 99019601);
    CheckSetRate("B", 0.69L, 5339, 99019602);
    CheckSetRate("C", 0.70L, 5340, 99019603);
    if (FieldHasData(717) && FieldIsEmpty(720))
        AddCar(5342, 99019801);
    if (FieldHasData(720) && FieldIsEmpty(717))
        AddCar(5343, 99019802);
    if (Raw(711) > 57009)
        AddCar(5345, 99020400);
    // Method "T" caps the claim at 12% of field 711. For example, 10000 gives a cap of 1200, so a
    // claim of 1201 is flagged.
    if (method == QLatin1String("T") && Raw(740) > RoundEven(Rounded(711) * 0.12L))
        AddCar(5346, 99020500);
    // Methods B, O and T need evidence. Each character outside ACDGILORTU gives its own message,
    // so "SS" gives two even though S is a standard code.
    if (QStringLiteral("BOT").contains(FieldFirstChar(741))) {
        if (evidence.isEmpty())
            AddCar(5368, 99023100);
        for (QChar c : evidence)
            if (!QStringLiteral("ACDGILORTU").contains(c))
                AddCar(5368, 99023100);
    }
    // This runs whatever the method, so "X" under method B raises both 5368 and 5369.
    for (QChar c : evidence)
        if (!kStandardEvidence.contains(c))
            AddCar(5369, 99023201);
    // Each O or T in the evidence gives one message when the narrative field 734 is empty.
    if (FieldIsEmpty(734))
        for (QChar c : evidence)
            if (c == QLatin1Char('O') || c == QLatin1Char('T'))
                AddCar(5391, 99024900);
    if (method == QLatin1String("B") && FieldIsEmpty(717))
        AddCar(6134, 99137400);
    // The claim is returned even when messages were raised, so the D1 total still counts it.
    return claimed;
}

// Clears both field ranges of the current worksheet, so the CheckCar call that follows sees an
// empty car.
void EmptyCurrentWorksheet()
{
    for (int n = 710; n <= 749; ++n)
        ClearField(n);
    for (int n = 1100; n <= 1199; ++n)
        ClearField(n);
}

void CheckCars()
{
    CheckMemo(1010, kCarPage, QStringLiteral("D1"));
    long double total = 0;
    // The claims are summed across all car worksheets. For example, cars of 1200 and 800 give
    // 2000, which field 81 must equal.
    VisitWorksheets(kCarType, [&total](int) {
        // A car saved without a description is checked as an empty car.
        if (HasDefaultWorksheetName())
            EmptyCurrentWorksheet();
        total += CheckCar();
    });
    if (Rounded(81) != total)
        AddCar(5306, 99017201);
}

// ------------------------------------------------------ expense tables

constexpr int kNone = -1;

// Holds the text of each cell, empty where the block has no such cell, plus the amount and
// percentage parsed with a default of 0.
struct TExpenseRow {
    QString course, institution, category, otherCategory, percentage, evidence, otherEvidence, exclusion, amountText;
    long double amount = 0, percent = 0;
};

// A rule of one block beyond the shared shapes; with perChar set, one
// message for each such character of the evidence cell.
struct TBlockRule {
    // perChar 0 means one message per matching row; a null item means the message is added with an
    // empty item.
    int32_t id, code;
    bool (*applies)(const TExpenseRow &);
    char perChar;
    const char *item;
};

// table and width build the TGridList; memo is the memo field; amountField is the item total that
// the rows must sum to.
struct TExpenseBlock {
    const char *name;
    int32_t page;
    int table, width, memo, amountField;
    // Cells of a row (kNone where the block has none).
    int course, institution, category, otherCategory, percentage, evidence, otherEvidence, exclusion, amount;
    // categories lists the allowed first characters of the category cell; categoryAlternative goes
    // with message 5135.
    const char *categories;
    int32_t categoryAlternative;
    const char *informationSet;   // categories that need an information code, or null
    int32_t detailsId, detailsCode, narrativeId, narrativeCode, evidenceId, evidenceCode, informationId,
        informationCode;
    bool (*detailsMissing)(const TExpenseBlock &, const TExpenseRow &);
    // The row rules after the shared shapes, in order: g details, h
    // narrative, j evidence codes, k information code, 0 to 2 the block's
    // own rules.
    const char *order;
    // Each digit in order indexes this array. The empty {} entries have a null applies, so order
    // must name only filled entries; likewise 'k' needs informationSet to be non-null, which is
    // why D4 has no 'k'.
    TBlockRule own[3];
};

bool DetailsMissingD2D3(const TExpenseBlock &b, const TExpenseRow &r)
{
    return FieldPositive(b.amountField) &&
           (FieldIsEmpty(b.memo) || r.category.isEmpty() || r.amount == 0 || r.evidence.isEmpty());
}
bool DetailsMissingD4(const TExpenseBlock &b, const TExpenseRow &r)
{
    return FieldPositive(b.amountField) && (FieldIsEmpty(b.memo) || r.course.isEmpty() || r.institution.isEmpty() ||
                                            r.category.isEmpty() || r.amount == 0 || r.evidence.isEmpty());
}
// Unlike D2 to D4, the D5 check applies only to rows whose category is an allowed one; rows with
// an invalid category are left to message 5135.
bool DetailsMissingD5(const TExpenseBlock &b, const TExpenseRow &r)
{
    return FieldPositive(b.amountField) && !r.category.isEmpty() &&
           QLatin1String(b.categories).contains(r.category[0]) &&
           (FieldIsEmpty(b.memo) || r.amount == 0 || r.evidence.isEmpty());
}

// Matches any of up to three literals, skipping the null ones.
bool Is(const QString &text, const char *a, const char *b = nullptr, const char *c = nullptr)
{
    return text == QLatin1String(a) || (b && text == QLatin1String(b)) || (c && text == QLatin1String(c));
}
bool AllowancesUnset() { return FieldNegativeOrUnset(56); }

// The order of the entries sets the order in which the block messages appear. D4 has no
// information rule, so its information ids are 0.
const TExpenseBlock kBlocks[] = {
    {"D2", 3701, 449, 6, 1011, 83,
     kNone, kNone, 1, 2, kNone, 3, 4, kNone, 5,
     "ADLOPTV", 15130, "OV",
     5321, 99018202, 5327, 99018400, 5370, 99023202, 5374, 99023300, DetailsMissingD2D3, "gh01jk2",
     {{5360, 99021100, [](const TExpenseRow &r) { return Is(r.category, "A") && AllowancesUnset(); }, 0, nullptr},
      {5361, 99021200, [](const TExpenseRow &r) { return Is(r.category, "D", "T") && AllowancesUnset(); }, 'A',
       nullptr},
      {5379, 99023600, [](const TExpenseRow &r) { return Is(r.category, "D", "T", "A") && r.evidence.isEmpty(); }, 0,
       nullptr}}},
    {"D3", 3801, 450, 6, 1012, 84,
     kNone, kNone, 1, 2, kNone, 3, 4, kNone, 5,
     "CDLNOPS", 15131, "CDNOPS",
     5322, 99018203, 5335, 99019200, 5371, 99023203, 5387, 99024400, DetailsMissingD2D3, "ghj0k",
     {{5384, 99024200, [](const TExpenseRow &r) { return Is(r.category, "L") && r.evidence.isEmpty(); }, 0, nullptr},
      {},
      {}}},
    {"D4", 3901, 564, 11, 1013, 86,
     1, 2, 3, 4, kNone, 5, 6, 7, 8,
     "BCFOT", 15132, nullptr,
     5323, 99018204, 5362, 99021400, 5372, 99023204, 0, 0, DetailsMissingD4, "gh0j",
     {{5364, 99022100,
       [](const TExpenseRow &r) {
           return !r.category.isEmpty() && QStringLiteral("BCFOT").contains(r.category[0]) && r.evidence.isEmpty();
       },
       0, nullptr},
      {},
      {}}},
    {"D5", 4001, 452, 9, 1014, 88,
     kNone, kNone, 1, 2, 3, 4, 5, kNone, 6,
     "ABCDEFGHIJMNOPSTU", 15133, "ABCDEGHIJNOPST",
     5324, 99018205, 5363, 99021700, 5373, 99023205, 5390, 99024800, DetailsMissingD5, "gh0jk1",
     {{5367, 99023000, [](const TExpenseRow &r) { return Is(r.category, "M") && AllowancesUnset(); }, 0, nullptr},
      {6357, 99154300, [](const TExpenseRow &r) { return Is(r.category, "T", "C") && r.percent == 0; }, 0, "D5 - WRE"},
      {}}},
};

// A kNone cell reads as empty text, so rules on cells the block lacks see "".
QString Cell(const TGridList &grid, int row, int cell) { return cell == kNone ? QString() : grid.cell(row, cell); }

void CheckExpenseRow(const TExpenseBlock &b, const TGridList &grid, int row, long double &total)
{
    TExpenseRow r;
    r.course = Cell(grid, row, b.course);
    r.institution = Cell(grid, row, b.institution);
    r.category = Cell(grid, row, b.category);
    r.otherCategory = Cell(grid, row, b.otherCategory);
    r.percentage = Cell(grid, row, b.percentage);
    r.evidence = Cell(grid, row, b.evidence);
    r.otherEvidence = Cell(grid, row, b.otherEvidence);
    r.exclusion = Cell(grid, row, b.exclusion);
    r.amountText = Cell(grid, row, b.amount);
    // An unparseable amount counts as 0, which also trips the "amount == 0" detail checks.
    r.amount = StrToFloatOrDefault(r.amountText, 0);
    r.percent = StrToFloatOrDefault(r.percentage, 0);

    const QString block = QLatin1String(b.name);
    const QString wre = block + QStringLiteral(" - WRE");
    // For example, block "D2" and label "Amount" give "D2 - WRE - Amount - ".
    const auto prefix = [&wre](const char *label) { return wre + QStringLiteral(" - ") + QLatin1String(label) + QStringLiteral(" - "); };
    const auto add = [&b](int32_t id, int32_t code, const QString &item = QString(), int32_t alternative = 0) {
        AddValidationMessage(id, b.page, code, item, alternative);
    };

    // Too long, then bad characters, cell by cell.
    const struct {
        // Numeric cells compare their parsed value with limit and text cells compare length. For
        // example, a Business % of 150 passes (at most 999), while an amount of 100000 fails.
        int cell;
        const QString *text;
        const char *label;
        int limit;
        bool number, textCell;
    } cells[] = {{b.course, &r.course, "Course", 20, false, true},
                 {b.institution, &r.institution, "Institution", 20, false, true},
                 {b.category, &r.category, "Category", 1, false, true},
                 {b.otherCategory, &r.otherCategory, "Other Category", 40, false, true},
                 {b.percentage, &r.percentage, "Business %", 999, true, false},
                 {b.evidence, &r.evidence, "Evidence", 4, false, true},
                 {b.otherEvidence, &r.otherEvidence, "Other Evidence", 240, false, true},
                 {b.amount, &r.amountText, "Amount", 99999, true, false}};
    for (const auto &c : cells) {
        if (c.cell == kNone)
            continue;
        const bool tooLong = c.number ? StrToFloatOrDefault(*c.text, 0) > c.limit : c.text->size() > c.limit;
        if (tooLong)
            add(5107, 99000700, prefix(c.label) + *c.text);
    }
    // This second pass puts all the length messages before all the character messages.
    for (const auto &c : cells)
        if (c.cell != kNone && c.textCell && HasInvalidTextChar(*c.text))
            add(5109, 99000900, prefix(c.label) + *c.text);
    if (ContainsNonDigit(r.amountText))
        add(5122, 99002300, prefix("Amount") + r.amountText);
    if (!r.category.isEmpty() && !QLatin1String(b.categories).contains(r.category[0]))
        add(5135, 99003500, wre + QStringLiteral(" - Category"), b.categoryAlternative);
    // The row's percentage text is checked in place of a field, via kTextInsteadOfField.
    if (b.percentage != kNone && FieldNotAllDigits(kTextInsteadOfField, r.percentage))
        add(5143, 99004400, prefix("Business %") + r.percentage);
    // Only D4 has an exclusion cell; a row marked "E" is still validated but left out of the
    // total.
    if (b.exclusion == kNone || r.exclusion != QLatin1String("E"))
        total += r.amount;

    for (const char *step = b.order; *step; ++step) {
        switch (*step) {
        case 'g':
            if (b.detailsMissing(b, r))
                add(b.detailsId, b.detailsCode, wre);
            break;
        case 'h':
            // Gives one message per O or T, and only when the other-evidence cell is empty.
            if (r.otherEvidence.isEmpty())
                for (QChar c : r.evidence)
                    if (c == QLatin1Char('O') || c == QLatin1Char('T'))
                        add(b.narrativeId, b.narrativeCode, wre);
            break;
        case 'j': {
            // Each position gives one message for a code outside the
            // standard set and one for every other position with the same
            // code; counted, since a long cell would make that quadratic.
            QHash<QChar, qsizetype> counts;
            // For example, "AAX" counts A=2 and X=1. Each A adds 0+2-1=1 and X adds 1+1-1=1,
            // giving 3 messages, and adding stops once the store is full.
            for (QChar c : r.evidence)
                ++counts[c];
            qsizetype messages = 0;
            for (QChar c : r.evidence)
                messages += (kStandardEvidence.contains(c) ? 0 : 1) + counts.value(c) - 1;
            for (qsizetype i = 0; i < messages && !ValidationStoreFull(); ++i)
                add(b.evidenceId, b.evidenceCode, wre + QStringLiteral(" - Evidence Code"));
            break;
        }
        case 'k': {
            bool information = false;
            for (QChar c : r.evidence)
                information = information || kInformationEvidence.contains(c);
            // For example, a D2 category "O" with evidence "C" is flagged, but evidence "CA" is
            // not.
            if (!r.category.isEmpty() && QLatin1String(b.informationSet).contains(r.category[0]) && !information)
                add(b.informationId, b.informationCode,
                    wre + QStringLiteral(" - Category = ") + r.category + QStringLiteral("   Evidence = ") + r.evidence);
            break;
        }
        default: {
            // The digits '0' to '2' index the block's own rules.
            const TBlockRule &own = b.own[*step - '0'];
            if (!own.applies(r))
                break;
            const QString item = own.item ? QLatin1String(own.item) : QString();
            // For example, D2 rule 1 with category "D", allowances unset and evidence "AA" gives
            // two messages, and none without an A.
            if (own.perChar == 0)
                add(own.id, own.code, item);
            else
                for (QChar c : r.evidence)
                    if (c == QLatin1Char(own.perChar))
                        add(own.id, own.code, item);
            break;
        }
        }
    }
}

// Field 86 must equal the row total less the reduction in field 1015. For example, rows of 1500
// with a reduction of 250 require 1250. A reduction above 250 is flagged, and above 999 it is also
// flagged as too long.
void CheckSelfEducationClaim(long double total)
{
    const auto add = [](int32_t id, int32_t code, const char *item) {
        AddValidationMessage(id, 3901, code, QLatin1String(item));
    };
    const char *reduction = "D4 - WRE - s82A reduction amount";
    const char *net = "D4 - WRE - Net deduction claimed";
    if (Raw(1015) > 999)
        add(5107, 99000700, reduction);
    if (Raw(86) > 99999)
        add(5107, 99000700, net);
    if (ContainsNonDigit(GetFieldText(1015)))
        add(5122, 99002300, reduction);
    if (ContainsNonDigit(GetFieldText(86)))
        add(5122, 99002300, net);
    if (Rounded(86) != total - Rounded(1015))
        add(5388, 99024701, "D4 - WRE");
    if (Raw(1015) > 250)
        add(5389, 99024702, reduction);
}

void CheckExpenseBlock(const TExpenseBlock &b)
{
    CheckMemo(b.memo, b.page, QLatin1String(b.name));
    // The total starts at zero for each block and gathers only that block's rows.
    long double total = 0;
    const TGridList grid(b.table, b.width);
    for (int row = 0; row < grid.rows(); ++row)
        CheckExpenseRow(b, grid, row, total);
    // The total check depends on amountField; the default branch compares with field 88 (D5), so
    // any other amountField would also be checked against 88.
    switch (b.amountField) {
    case 83:
        if (Rounded(83) != total)
            AddValidationMessage(5307, b.page, 99017202);
        break;
    case 84:
        if (Rounded(84) != total)
            AddValidationMessage(5308, b.page, 99017203, QStringLiteral("D3 - WRE"));
        break;
    case 86: CheckSelfEducationClaim(total); break;
    default:
        if (Rounded(88) != total)
            AddValidationMessage(5310, b.page, 99017205, QStringLiteral("D5 - WRE"));
        break;
    }
}

}  // namespace

void ValidateWorkExpenseSchedule()
{
    // When field 225 is unchecked, no schedule messages are added at all.
    if (!FieldChecked(225))
        return;
    // Cars are checked first, so the D1 messages come before those of D2 to D5.
    CheckCars();
    for (const TExpenseBlock &b : kBlocks)
        CheckExpenseBlock(b);
}

}  // namespace dulo
