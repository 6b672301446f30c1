/*
 * Fills the return's income summary fields from the grids and worksheets behind them. These cover
 * salary payers in five slots, grid column totals, termination payment, super lump sum and income
 * stream totals, other-income categories with their labels, and the payment summary list. Grid
 * rows come through TGridList and are written with SetFieldVal and SetFieldStr; worksheets are
 * loaded, read and saved back one at a time. When several worksheets exist, their sums are kept in
 * function-local statics and reused whenever TWorksheetReading::reuse() allows.
 * BuildPaymentSummaryList tests field 386, which AttributedPSIGridTotals writes.
 */
#include "store/IncomeItems.h"

#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldRoutines.h"
#include "store/Recalc.h"
#include "store/StoreSnapshot.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <vector>

namespace dulo {

namespace {

inline long double V(int n) { return GetFieldVal(n, true); }
inline long double Raw(int n) { return GetFieldVal(n, false); }

// The amount, or the no-value marker when it is 0.
inline long double OrMarker(long double v) { return v == 0 ? kNoValueMarker : v; }

const QString kSeeAttachments = QStringLiteral("See Attachments");

}  // namespace

// ---- salary or wages -------------------------------------------------------

void SalaryTableToPayerSlots()
{
    // The slots are emptied and filled again: only a different result is a
    // change of the return.
    const TNetChangeScope scope;
    // The slots are 40, 43, 46, 49 and 52, with three fields each: the payer text, then two
    // amounts. A payer field of any other type is cleared and made a string field first.
    for (int i = 0; i < 5; ++i) {
        const int payer = 40 + 3 * i;
        if (GetFieldType(payer) != dtString) {
            ClearField(payer);
            SetFieldType(payer, dtString);
        }
        ClearField(payer);
        ClearField(payer + 1);
        ClearField(payer + 2);
    }
    // Without the grid, the lump sum, its 5 per cent amount and the type code are reset, and the
    // payer slots stay empty.
    const TGridList grid(404, 11);
    if (!grid.exists()) {
        SetFieldVal(58, 0);
        SetFieldVal(60, 0);
        SetFieldStr(1435, QString());
        return;
    }
    long double lumpA = 0, lumpB = 0;
    QString typeCode;
    bool anyR = false;
    int taken = 0;
    // The fifth slot becomes the total of the fifth and later payers. A
    // return may list hundreds of payers, so the running totals are kept
    // here and stored once.
    long double gross = 0, withheld = 0;
    bool later = false;
    for (int row = 0; row < grid.rows(); ++row) {
        bool blank = true;
        // A row counts only when one of its columns 0 to 6 has text, so blank rows take no slot.
        for (int c = 0; c <= 6 && blank; ++c)
            blank = grid.cell(row, c).trimmed().isEmpty();
        if (blank)
            continue;
        // The first five payers fill the slots in order: column 0 goes to the payer text, and
        // columns 6 and 2 go to the two amounts.
        if (taken <= 4) {
            SetFieldStr(40 + 3 * taken, grid.cell(row, 0));
            SetFieldVal(41 + 3 * taken, grid.amount(row, 6));
            SetFieldVal(42 + 3 * taken, grid.amount(row, 2));
        } else {
            // At the sixth payer, the fifth slot's text becomes "See Attachments". Its amounts,
            // which already hold the fifth payer, become the starting totals.
            if (!later) {
                SetFieldStr(52, kSeeAttachments);
                gross = Raw(53);
                withheld = Raw(54);
                later = true;
            }
            gross += grid.amount(row, 6);
            withheld += grid.amount(row, 2);
        }
        // A row with an empty code keeps the code of the row before it. Field 1435 gets "R" if any
        // row's code was R, and otherwise the last code.
        const QString code = grid.cell(row, 4).trimmed();
        if (!code.isEmpty())
            typeCode = code;
        if (typeCode == QLatin1String("R"))
            anyR = true;
        lumpA += grid.amount(row, 3);
        lumpB += grid.amount(row, 5);
        ++taken;
    }
    if (later) {
        SetFieldVal(53, gross);
        SetFieldVal(54, withheld);
    }
    SetFieldVal(58, lumpA);
    // Example: a column 5 total of 1234 gives Trunc(61.7) = 61.
    SetFieldVal(60, Trunc(lumpB * 0.05L));
    SetFieldStr(1435, anyR ? QStringLiteral("R") : typeCode);
}

// ---- simple grid totals ----------------------------------------------------

void AllowancesGridTotals()
{
    ClearField(55);
    ClearField(56);
    const TGridList grid(405, 6);
    SetFieldVal(55, grid.columnSum(2));
    SetFieldVal(56, grid.columnSum(1));
}

void GovernmentPaymentsTotals()
{
    ClearField(64);
    ClearField(65);
    const TGridList allowances(401, 8);
    SetFieldVal(64, allowances.columnSum(2));
    SetFieldVal(65, allowances.columnSum(1));
    ClearField(66);
    ClearField(67);
    const TGridList pensions(402, 6);
    SetFieldVal(66, pensions.columnSum(2));
    SetFieldVal(67, pensions.columnSum(1));
}

void InterestGridTotals()
{
    ClearField(73);
    ClearField(74);
    const TGridList grid(409, 10);
    // Only the first column is cut to whole dollars; the second keeps its cents.
    SetFieldVal(73, Trunc(grid.columnSum(1)));
    SetFieldVal(74, grid.columnSum(2));
}

void DividendsGridTotals()
{
    for (int n = 75; n <= 78; ++n)
        ClearField(n);
    const TGridList grid(508, 12);
    // Column c goes to field 74 + c, so columns 1 to 4 fill fields 75 to 78.
    for (int c = 1; c <= 4; ++c)
        SetFieldVal(74 + c, grid.columnSum(c));
}

void DividendTotalsInDollars()
{
    const TGridList grid(508, 12);
    if (grid.exists()) {
        SetFieldVal(75, Trunc(grid.columnSum(1)));
        SetFieldVal(76, Trunc(grid.columnSum(2)));
        SetFieldVal(77, Trunc(grid.columnSum(3)));
        SetFieldVal(78, grid.columnSum(4));
    }
    // This runs even when the grid is absent, from whatever 75 to 77 already hold.
    SetFieldVal(445, V(75) + V(76) + V(77));
}

void ReportableFringeBenefitsTotal()
{
    const TGridList grid(403, 5);
    // Without the grid, 126 keeps its old value.
    if (grid.exists())
        SetFieldVal(126, grid.columnSum(1));
}

void AttributedPSIGridTotals()
{
    const TGridList grid(102, 7);
    if (grid.exists()) {
        // The column 2 total in 386 decides whether BuildPaymentSummaryList lists the rows of grid
        // 102; without the grid, 385 and 386 keep their old values.
        SetFieldVal(385, grid.columnSum(3));
        SetFieldVal(386, grid.columnSum(2));
    }
}

// ---- termination payments ----------------------------------------------------

void ETPTotals()
{
    // n is the highest worksheet number. At 0 the fields are cleared; at 1 the single worksheet's
    // texts and amounts are copied; above 1 all worksheets are summed under the code "M".
    const int n = HighestWorksheetNumber(1684);
    long double t = 0, c = 0;
    if (n == 0) {
        for (int f = 2412; f <= 2416; ++f)
            ClearField(f);
    } else if (n == 1) {
        LoadWorksheet(1684, 1);
        t = V(711);
        c = V(712);
        SetFieldStr(2414, GetFieldText(720));
        SetFieldStr(2412, GetFieldText(717));
        SetFieldVal(2413, OrMarker(t));
        SetFieldVal(2415, OrMarker(c));
        // A checked 713 wins over 714; with 714 checked, 716 gives N before 715 gives D.
        if (FieldChecked(713))
            SetFieldStr(2416, QStringLiteral("T"));
        else if (FieldChecked(714) && FieldChecked(716))
            SetFieldStr(2416, QStringLiteral("N"));
        else if (FieldChecked(714) && FieldChecked(715))
            SetFieldStr(2416, QStringLiteral("D"));
        else
            ClearField(2416);
        SaveWorksheet(1684, 1);
    } else {
        SetFieldStr(2416, QStringLiteral("M"));
        ClearField(2412);
        ClearField(2414);
        // The sums depend only on the worksheet list.
        static TWorksheetReading reading({1684});
        static long double keptT = 0, keptC = 0;
        if (reading.reuse()) {
            t = keptT;
            c = keptC;
        } else {
            reading.begin();
            const TWorksheetWalk walk(1684);
            // The worksheets there are: loading and saving a number that
            // has none would add an empty, named worksheet.
            for (int w : WorksheetNumbers(WorksheetList(1684))) {
                LoadWorksheet(1684, w);
                t += V(711);
                c += V(712);
                SaveWorksheet(1684, w);
            }
            if (reading.end(true)) {
                keptT = t;
                keptC = c;
            }
        }
        SetFieldVal(2413, OrMarker(t));
        SetFieldVal(2415, OrMarker(c));
    }
    // Fields 63 and 599 get the plain sums, 0 when there is no worksheet, while 2413 and 2415 show
    // the marker in place of a zero.
    SetFieldVal(63, t);
    SetFieldVal(599, c);
}

// ---- superannuation ----------------------------------------------------------

bool UnderSixtyOn(const QDate &date)
{
    // 30 December 1899 is the default passed for field 27. On the sixtieth birthday itself the
    // person is no longer under sixty. Example: for a birth on 29 February 2040, 2100 is not a
    // leap year, so the sixtieth birthday becomes 1 March 2100.
    const QDate birth = GetFieldDate(27, QDate(1899, 12, 30));
    QDate sixtieth(birth.year() + 60, birth.month(), birth.day());
    if (!sixtieth.isValid())   // born on 29 February, sixtieth year not a leap year
        sixtieth = QDate(birth.year() + 60, 3, 1);
    return date < sixtieth;
}

namespace {

// The untaxed element rule of field 2422: whole dollars, but the marker when
// a positive amount truncates to nothing.
long double WholeDollarsOrMarker(long double u)
{
    // Example: 0.60 truncates to 0 and gives the marker, and 12.99 gives 12; 0 and negative
    // amounts never get the marker.
    const long double whole = Trunc(u);
    return (u > 0 && whole == 0) ? kNoValueMarker : whole;
}

}  // namespace

void SuperLumpSumTotals()
{
    const int n = HighestWorksheetNumber(1682);
    long double t = 0, u = 0, d = 0;
    const QDate blankDate(1899, 12, 30);
    if (n == 0) {
        for (int f : {2425, 2419, 2420, 2421, 2422, 2423})
            ClearField(f);
    } else if (n == 1) {
        LoadWorksheet(1682, 1);
        SetFieldStr(2425, GetFieldText(715));
        SetFieldStr(2419, GetFieldText(716));
        t = V(711);
        SetFieldVal(2420, OrMarker(t));
        // The taxed element counts only when the worksheet date in 716 falls before the sixtieth
        // birthday, or when 719 is checked.
        if (UnderSixtyOn(GetFieldDate(716, blankDate)) || FieldChecked(719)) {
            d = GetFieldInt(712);
            SetFieldVal(2421, OrMarker(d));
        } else {
            ClearField(2421);
            d = 0;
        }
        u = Raw(713);
        SetFieldVal(2422, WholeDollarsOrMarker(u));
        if (FieldChecked(714) && FieldChecked(719))
            SetFieldStr(2423, QStringLiteral("N"));
        else
            ClearField(2423);
        SaveWorksheet(1682, 1);
    } else {
        SetFieldStr(2423, QStringLiteral("M"));
        ClearField(2419);
        ClearField(2425);
        bool taxedPresent = false;
        // The sums depend only on the worksheet list and the date of birth.
        static TWorksheetReading reading({1682}, {27});
        static struct {
            long double t = 0, u = 0, d = 0;
            bool taxedPresent = false;
        } kept;
        if (reading.reuse()) {
            t = kept.t;
            u = kept.u;
            d = kept.d;
            taxedPresent = kept.taxedPresent;
        } else {
            reading.begin();
            const TWorksheetWalk walk(1682);
            for (int w : WorksheetNumbers(WorksheetList(1682))) {
                LoadWorksheet(1682, w);
                t += V(711);
                u += Raw(713);
                // Before it is saved, each worksheet gets its own counted taxed element in 723 and
                // a Y or N flag in 722.
                if (UnderSixtyOn(GetFieldDate(716, blankDate)) || FieldChecked(719)) {
                    const long double taxed = V(712);
                    SetFieldVal(723, taxed);
                    d += taxed;
                    taxedPresent = true;
                } else {
                    ClearField(723);
                }
                if (FieldChecked(714))
                    SetFieldStr(722, QStringLiteral("Y"));
                else if (FieldChecked(718))
                    SetFieldStr(722, QStringLiteral("N"));
                else
                    ClearField(722);
                SaveWorksheet(1682, w);
            }
            if (reading.end(true)) {
                kept.t = t;
                kept.u = u;
                kept.d = d;
                kept.taxedPresent = taxedPresent;
            }
        }
        // 2421 is cleared unless at least one worksheet counted a taxed element; a counted total
        // of 0 shows the marker.
        if (taxedPresent)
            SetFieldVal(2421, OrMarker(d));
        else
            ClearField(2421);
        SetFieldVal(2420, OrMarker(t));
        SetFieldVal(2422, WholeDollarsOrMarker(u));
    }
    SetFieldVal(2442, t);
    // Example: u = 100.40 and d = 50.70 give Trunc(151.10) = 151.
    SetFieldVal(2443, Trunc(u + d));
}

namespace {

// A cell of the income stream summary: empty for 0, "0" for the marker.
QString StreamCellText(long double v)
{
    if (v == 0)
        return QString();
    if (IsNoValueMarker(v))
        return QStringLiteral("0");
    return AmountText(v);
}

// Totals 2411, 2417, 2418, 2424: whole dollars, the marker when a positive
// total truncates to nothing.
long double StreamTotal(long double total)
{
    // Example: 0.4 gives the marker, 12.8 gives 12 and -3.7 gives -3.
    return total > 0 ? WholeDollarsOrMarker(total) : Trunc(total);
}

struct TStreamRow {
    QString name;
    long double taxed, untaxed, offset;
};

}  // namespace

void SuperIncomeStreamTotals()
{
    long double w = 0, taxed = 0, untaxed = 0, arrearsTaxed = 0, arrearsUntaxed = 0;
    std::vector<TStreamRow> rows;
    const int streams = HighestWorksheetNumber(1675);
    int others = 0;
    // What the worksheets give depends only on the two lists.
    struct TRead {
        long double w = 0, taxed = 0, untaxed = 0, arrearsTaxed = 0, arrearsUntaxed = 0;
        std::vector<TStreamRow> rows;
    };
    static TWorksheetReading reading({1675, 1680});
    static TRead kept;
    if (reading.reuse()) {
        // The count of worksheets in list 1680 is read even on reuse, because 2436 below needs it;
        // streams is read on every call.
        others = HighestWorksheetNumber(1680);
        w = kept.w;
        taxed = kept.taxed;
        untaxed = kept.untaxed;
        arrearsTaxed = kept.arrearsTaxed;
        arrearsUntaxed = kept.arrearsUntaxed;
        rows = kept.rows;
    } else {
        reading.begin();
        const TWorksheetWalk streamWalk(1675), otherWalk(1680);
        for (int i : WorksheetNumbers(WorksheetList(1675))) {
            LoadWorksheet(1675, i);
            w += V(712);
            taxed += Raw(713);
            untaxed += Raw(714);
            arrearsTaxed += Raw(717);
            arrearsUntaxed += Raw(718);
            rows.push_back({GetFieldText(710), V(713), Raw(714), Raw(716)});
            SaveWorksheet(1675, i);
        }
        others = HighestWorksheetNumber(1680);
        for (int i : WorksheetNumbers(WorksheetList(1680))) {
            LoadWorksheet(1680, i);
            w += V(715);
            untaxed += Raw(714);
            SaveWorksheet(1680, i);
        }
        // The argument tells end() whether any worksheet existed; the sums are stored in kept only
        // when end() answers true.
        if (reading.end(streams > 0 || others > 0))
            kept = {w, taxed, untaxed, arrearsTaxed, arrearsUntaxed, rows};
    }
    // With worksheets present but w at 0, 2436 shows the marker; with no worksheets it holds 0.
    SetFieldVal(2436, ((streams > 0 || others > 0) && w == 0) ? kNoValueMarker : w);
    SetFieldVal(2411, StreamTotal(taxed));
    SetFieldVal(2417, StreamTotal(untaxed));
    SetFieldVal(2418, StreamTotal(arrearsTaxed));
    SetFieldVal(2424, StreamTotal(arrearsUntaxed));
    SetFieldVal(70, w);
    SetFieldVal(71, Trunc(arrearsUntaxed + arrearsTaxed + taxed + untaxed));

    // Without stream worksheets, summary list 408 keeps its old contents.
    if (streams == 0)
        return;
    // The summary keeps column 3 (typed on the screen) of the old rows.
    const QStringList *old = GetFieldLst(408);
    QStringList summary;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Each row takes five entries, so index i * 5 + 3 is the old fourth cell of row i; it is
        // kept only while the old list is long enough.
        const qsizetype keep = static_cast<qsizetype>(i) * 5 + 3;
        summary << rows[i].name << StreamCellText(rows[i].taxed) << StreamCellText(rows[i].untaxed)
                << (old && keep < old->size() ? old->at(keep) : QString()) << StreamCellText(rows[i].offset);
    }
    // The new list is built separately first because old points at this same list, which it is
    // still reading.
    if (QStringList *list = GetFieldLst(408))
        *list = summary;
    else
        SetFieldLst(408, summary);
}

// ---- other income ---------------------------------------------------------------

void OtherIncomeCategoryTotals()
{
    ClearField(848);
    ClearField(849);
    const TGridList arrears1(447, 6);
    for (int r = 0; r < arrears1.rows(); ++r) {
        // Each total builds up in its field, row by row, starting from the cleared value: column 1
        // goes to 849 and column 2 to 848.
        SetFieldVal(849, Raw(849) + arrears1.amount(r, 1));
        SetFieldVal(848, Raw(848) + arrears1.amount(r, 2));
    }
    ClearField(852);
    const TGridList other1(448, 3);
    for (int r = 0; r < other1.rows(); ++r)
        SetFieldVal(852, Raw(852) + other1.amount(r, 1));
    ClearField(850);
    ClearField(851);
    const TGridList arrears2(846, 4);
    for (int r = 0; r < arrears2.rows(); ++r) {
        SetFieldVal(851, Raw(851) + arrears2.amount(r, 1));
        SetFieldVal(850, Raw(850) + arrears2.amount(r, 2));
    }
    ClearField(542);
    ClearField(2052);
    const TGridList other2(847, 5);
    // 2059, 2058 and 2060 are written only when the grid has data, and otherwise keep their
    // values. 542 sums every row, while 2052 sums only codes that start with A, D or S.
    if (other2.hasData()) {
        long double a = 0, d = 0, s = 0;
        for (int r = 0; r < other2.rows(); ++r) {
            const long double amount = other2.amount(r, 2);
            SetFieldVal(542, Raw(542) + amount);
            const QString code = other2.cell(r, 1).trimmed();
            const QChar letter = code.isEmpty() ? QChar() : code.at(0);
            if (letter == QLatin1Char('A'))
                a += amount;
            else if (letter == QLatin1Char('D'))
                d += amount;
            else if (letter == QLatin1Char('S'))
                s += amount;
        }
        SetFieldVal(2052, d + s + a);
        SetFieldVal(2059, d);
        SetFieldVal(2058, s);
        SetFieldVal(2060, a);
    }

    struct TLabelled {
        int field;
        const char *label;
    };
    static const TLabelled category1[] = {
        {849, "Lump sum payments in arrears"},        {852, "Other Category 1 income"},
        {563, "Balancing Adj on sale of Car"},        {549, "Profit on sale of work related asset"},
        {1375, "Proceeds from D13"},                  {1387, "Assessable amount from Low value pool"},
    };
    long double sum1 = 0;
    int positives = 0;
    QString label;
    for (const TLabelled &item : category1) {
        // Only positive fields count. With one, 202 gets its label; with two or more, it gets "See
        // Attachments".
        if (!FieldPositive(item.field))
            continue;
        sum1 += V(item.field);
        ++positives;
        label = QLatin1String(item.label);
    }
    SetFieldVal(203, sum1);
    SetFieldStr(202, positives == 0 ? QString() : positives == 1 ? label : kSeeAttachments);

    SetFieldVal(2066, Raw(549) + Raw(1375) + Raw(1387));
    SetFieldVal(205, Raw(851) + Raw(542) + Raw(543) + Raw(550) + Raw(551));
    SetFieldVal(496, Raw(551));

    // Negative amounts count as nonzero too, so a single negative amount still takes the one-item
    // branch below.
    int nonZero = 0;
    for (int f : {543, 542, 851, 550, 551})
        if (Raw(f) != 0)
            ++nonZero;
    if (nonZero == 0) {
        SetFieldStr(204, QString());
    } else if (nonZero > 1) {
        SetFieldStr(204, kSeeAttachments);
    } else {
        static const TLabelled category2[] = {
            {851, "Lump Sum payments in arrears"},
            {543, "Eligible Income not shown elsewhere"},
            {542, "Other Category 2 Income"},
            {550, "Non Qualifiyng ETP component"},
            {551, "Profit on sale of work related asset (self ed')"},
        };
        // A single negative amount leaves the text as it was.
        for (const TLabelled &item : category2)
            if (Raw(item.field) > 0) {
                SetFieldStr(204, QLatin1String(item.label));
                break;
            }
    }

    SetFieldVal(206, Raw(848) + Raw(850));
    const long double net = Raw(412) - Raw(413) + Raw(414) - Raw(415);
    // Example: 412 = 100 and 413 = 150, with the others at 0, give -50, which is stored as the
    // marker.
    SetFieldVal(207, net < 0 ? kNoValueMarker : net);
    ClearField(963);
    // The field is cleared and given the currency type before the sum is stored.
    SetFieldType(963, dtCurrency);
    SetFieldVal(963, Raw(849) + Raw(852) + Raw(851) + Raw(542) + Raw(543));
}

// ---- payment summaries -------------------------------------------------------------

void BuildPaymentSummaryList()
{
    QStringList entries;
    const auto add = [&entries](const QString &kind, const QString &abn, const QString &withheld, const QString &gross,
                                const QString &code, const QString &name) {
        // Each kept entry adds six strings: the kind, the number without spaces, withheld cut to 9
        // characters, gross to 8, code to 1 and name to 38.
        QString number = abn.trimmed();
        number.remove(QLatin1Char(' '));
        const QString w = withheld.trimmed().left(9);
        const QString g = gross.trimmed().left(8);
        const QString c = code.trimmed().left(1);
        const QString p = name.trimmed().left(38);
        // A row whose five pieces are all empty is skipped, since the kind letter alone does not
        // make an entry.
        if (number.isEmpty() && w.isEmpty() && g.isEmpty() && c.isEmpty() && p.isEmpty())
            return;
        entries << kind << number << w << g << c << p;
    };
    const QString personal = QStringLiteral("P");
    // Rows of grid 102 are added only while 386 is positive, always with code "A"; rows of grid
    // 466 are added only while 387 is nonzero.
    if (Raw(386) > 0) {
        const TGridList grid(102, 7);
        for (int r = 0; r < grid.rows(); ++r)
            add(personal, grid.cell(r, 0), grid.cell(r, 3), grid.cell(r, 2), QStringLiteral("A"), grid.cell(r, 1));
    }
    if (Raw(387) != 0) {
        const TGridList grid(466, 5);
        for (int r = 0; r < grid.rows(); ++r)
            add(personal, grid.cell(r, 0), grid.cell(r, 4), grid.cell(r, 3), grid.cell(r, 2).trimmed().left(1),
                grid.cell(r, 1));
    }
    // Business rows are read on every call, whatever the personal totals hold.
    const TGridList business(592, 7);
    for (int r = 0; r < business.rows(); ++r)
        add(QStringLiteral("B"), business.cell(r, 0), business.cell(r, 6), business.cell(r, 5),
            business.cell(r, 2).trimmed().left(1), business.cell(r, 1));
    // The list is written in place when field 600 already has one, and created otherwise.
    if (QStringList *list = GetFieldLst(600))
        *list = entries;
    else
        SetFieldLst(600, entries);
}

bool HasForeignIncomeData()
{
    // The result is true as soon as any one of these fields has data.
    for (int n : {1318, 1319, 1320, 1321, 1322, 1421, 1423, 1425, 1427, 192, 417, 189, 191, 1394, 1399})
        if (FieldHasData(n))
            return true;
    return false;
}

}  // namespace dulo
