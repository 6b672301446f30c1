/*
 * Checks the payment summary schedule held in field 600 against the return.
 * ValidatePaymentSummarySchedule first requires the schedule wherever business or personal
 * services income or amounts withheld are present. It then passes each six-cell row through
 * CheckRow, which reports bad cells and adds the row's amounts into one TTotals. Finally the
 * totals are compared with the return's fields: gross payments exactly, amounts withheld after
 * rounding to cents. All messages go on the one page kPage.
 */
#include "validation/PaymentSummaryScheduleRules.h"

#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/IncomeItems.h"
#include "store/Recalc.h"
#include "validation/ValidationMessages.h"

#include <cmath>

namespace dulo {

namespace {

constexpr int32_t kPage = 1701;

void Add(int32_t id, int32_t code, const QString &item = QString(), int32_t alternative = 0)
{
    AddValidationMessage(id, kPage, code, item, alternative);
}

// Reads with false as the second argument; every comparison against the schedule below uses these
// readings.
long double Raw(int n) { return GetFieldVal(n, false); }

bool SameInCents(long double a, long double b)
{
    // Rounds both values to whole cents first, so 10.004 and 10.00 match while 10.006 and 10.00
    // differ.
    return std::nearbyintl(a * 100) == std::nearbyintl(b * 100);
}

// Tax withheld and gross payments of the schedule by payment type and
// nature; foreign resident withholding is one pair for both natures.
struct TTotals {
    // The middle letter is the payment type (V, S, N or A) and the last is the nature, B for
    // business and P for personal.
    long double taxVB = 0, grossVB = 0, taxVP = 0, grossVP = 0;
    long double taxSB = 0, grossSB = 0, taxSP = 0, grossSP = 0;
    long double taxNB = 0, grossNB = 0, taxNP = 0, grossNP = 0;
    long double taxAP = 0, grossAP = 0;
    double taxF = 0, grossF = 0;

    // Only the first character of nature decides, and a nature starting with neither B nor P adds
    // nothing. For example, type V with nature "B", tax 100 and gross 1000 adds to taxVB and
    // grossVB.
    void add(QChar type, const QString &nature, double tax, double gross)
    {
        const bool business = nature.startsWith(QLatin1Char('B'));
        const bool personal = nature.startsWith(QLatin1Char('P'));
        const auto pair = [&](long double &tb, long double &gb, long double &tp, long double &gp) {
            if (business) {
                tb += tax;
                gb += gross;
            } else if (personal) {
                tp += tax;
                gp += gross;
            }
        };
        switch (type.unicode()) {
        case 'V': pair(taxVB, grossVB, taxVP, grossVP); break;
        case 'S': pair(taxSB, grossSB, taxSP, grossSP); break;
        case 'N': pair(taxNB, grossNB, taxNP, grossNP); break;
        // Type A keeps only a personal pair, so business rows of type A are dropped.
        case 'A':
            if (personal) {
                taxAP += tax;
                grossAP += gross;
            }
            break;
        // Type F puts business and personal rows into one pair, held as double.
        case 'F':
            if (business || personal) {
                taxF += tax;
                grossF += gross;
            }
            break;
        default: break;
        }
    }
};

// An empty cell is 0; anything else goes through StrToFloatOrDefault with a default of 0.
double RowAmount(const QString &cell) { return cell.isEmpty() ? 0 : double(StrToFloatOrDefault(cell, 0)); }

void CheckRow(const TGridList &rows, int r, TTotals &totals)
{
    // Nature, tax and type are trimmed, while ABN, gross and name are not, so their length limits
    // count blanks.
    const QString nature = rows.cell(r, 0).trimmed();
    const QString abn = rows.cell(r, 1);
    const QString taxText = rows.cell(r, 2).trimmed();
    const QString grossText = rows.cell(r, 3);
    const QString type = rows.cell(r, 4).trimmed();
    const QString name = rows.cell(r, 5);
    const double tax = RowAmount(taxText);
    const double gross = RowAmount(grossText);

    // Each cell over its limit adds its own 5107 message naming that cell.
    constexpr double kAmountLimit = 999999999999.0;
    if (nature.size() > 1)
        Add(5107, 99000700, QStringLiteral("PS - Nature"));
    if (abn.size() > 11)
        Add(5107, 99000700, QStringLiteral("PS - ABN"));
    if (tax > kAmountLimit)
        Add(5107, 99000700, QStringLiteral("PS - Tax Withheld"));
    if (gross > kAmountLimit)
        Add(5107, 99000700, QStringLiteral("PS - Gross Payment"));
    if (type.size() > 1)
        Add(5107, 99000700, QStringLiteral("PS - Type"));
    if (name.size() > 38)
        Add(5107, 99000700, QStringLiteral("PS - Name"));
    if (HasInvalidTextChar(nature))
        Add(5109, 99000900);
    if (IsBadAmount(taxText))
        Add(5136, 99003800, taxText);
    if (!nature.isEmpty() && nature[0] != QLatin1Char('B') && nature[0] != QLatin1Char('P'))
        Add(5135, 99003500, QStringLiteral("PSI - Nature of PSI"), 15118);
    if (!type.isEmpty() && !QStringLiteral("AFNSV").contains(type[0]))
        Add(5135, 99003500, QStringLiteral("PSI - Payment Type"), 15119);
    if (HasInvalidNameChar(name))
        Add(5141, 99004200, QStringLiteral("PSI - Payer Name"));
    if (!abn.isEmpty() && !IsIntegerText(abn))
        Add(5143, 99004400);
    // Flags tax withheld above half the gross plus 1 for the row's type: with gross 1000, tax 501
    // passes and 502 fires. The type must equal the letter exactly.
    const struct {
        const char *type;
        int32_t id, code;
    } excess[] = {{"N", 6170, 99141001}, {"V", 6171, 99141002}, {"S", 6172, 99141003},
                  {"A", 6173, 99141004}, {"F", 6803, 4999906}};
    for (const auto &e : excess)
        if (type == QLatin1String(e.type) && tax > 0 && tax > gross * 0.5 + 1)
            Add(e.id, e.code);
    // An empty nature also adds nothing to the totals.
    if (nature.isEmpty())
        Add(6174, 99141200);

    // Rows with an empty type are checked but not totalled.
    if (!type.isEmpty())
        totals.add(type[0], nature, tax, gross);
}

QString ScheduleAndForm(long double schedule, long double form)
{
    return QStringLiteral("Schedule: ") + AmountText(schedule) + QStringLiteral("   Form:") + AmountText(form);
}

}  // namespace

void ValidatePaymentSummarySchedule()
{
    // Runs before field 600 is read, both for the emptiness test and for the grid below.
    BuildPaymentSummaryList();
    const QStringList *list = GetFieldLst(600);
    // A null list and an empty one are treated alike.
    const bool noRows = !list || list->isEmpty();

    // These six fields are the ones compared below against grossNB, grossVB and grossSB.
    const long double business = GetFieldVal(285) + GetFieldVal(286) + GetFieldVal(288) + GetFieldVal(289) +
                                 GetFieldVal(593) + GetFieldVal(594);
    if (business > 0 && noRows)
        Add(6127, 99137201);
    if ((FieldPositive(166) || FieldPositive(165) || FieldPositive(2043) || FieldPositive(168)) && noRows)
        Add(6380, 99156100);
    if (FieldPositive(386) && noRows)
        Add(6414, 99158100);
    bool personal = false;
    for (int n : {388, 389, 390, 131, 157, 261})
        personal = personal || FieldPositive(n);
    if (personal && noRows)
        Add(6415, 99158200);

    TTotals t;
    const TGridList rows(600, 6);
    for (int r = 0; r < rows.rows(); ++r)
        CheckRow(rows, r, t);

    // Gross amounts are compared exactly, without SameInCents.
    if (Raw(285) + Raw(286) != t.grossNB)
        Add(6377, 99156001);
    if (Raw(288) + Raw(289) != t.grossVB)
        Add(6378, 99156002);
    if (Raw(593) + Raw(594) != t.grossSB)
        Add(6379, 99156003);
    // This mismatch is reported through an edit message rather than AddValidationMessage.
    if (Raw(2039) + Raw(2038) != t.grossF)
        AddEditMessage(QStringLiteral("V1560E"), kPage, 333370);

    // Each withheld field is compared in cents with its business tax total; the message shows the
    // schedule figure first, then the form figure.
    const struct {
        int field;
        long double total;
        int32_t id, code;
    } withheld[] = {{165, t.taxNB, 6382, 99156301}, {166, t.taxVB, 6383, 99156302}, {168, t.taxSB, 6384, 99156303}};
    for (const auto &w : withheld)
        if (!SameInCents(Raw(w.field), w.total))
            Add(w.id, w.code, ScheduleAndForm(w.total, Raw(w.field)));
    // taxF is already a double, so it is formatted directly.
    if (!SameInCents(Raw(2043), t.taxF))
        Add(6815, 333371,
            QString::asprintf("Schedule: %.2f   Form:%.2f", t.taxF, static_cast<double>(Raw(2043))));

    const struct {
        int field;
        long double total;
        int32_t id, code;
    } psi[] = {{388, t.taxVP, 6451, 99160901},   {389, t.taxNP, 6452, 99160902},   {390, t.taxSP, 6453, 99160903},
               {131, t.grossVP, 6454, 99161101}, {157, t.grossNP, 6455, 99161102}, {261, t.grossSP, 6456, 99161103},
               {385, t.taxAP, 6457, 99161201},   {386, t.grossAP, 6458, 99161202}};
    for (const auto &p : psi) {
        // Fields that are not positive are skipped, so a schedule total set against a zero form
        // field adds nothing. Only field 389 gets item text, showing both the form and the grid
        // values.
        if (!FieldPositive(p.field) || SameInCents(GetFieldVal(p.field, true), p.total))
            continue;
        const QString item = p.field == 389 ? QStringLiteral("Form = ") + GetFieldText(389) + QStringLiteral("  Grid = ") +
                                                  AmountText(p.total)
                                            : QString();
        Add(p.id, p.code, item);
    }
}

}  // namespace dulo
