/*
 * Builds the deductions section's rule list once and runs it in order. The list covers items D1 to
 * D15, the forestry scheme edits tied to the capital gains schedule, and the L1 loss totals. Most
 * items are built from the shared TooLarge, TooLong, BadText, BadDollars, BadCode and Rule
 * helpers. The D12 and D15 grids, the forestry schedule read and the L1 recomputation are Steps
 * that add their own messages with an explicit page. Pages follow the item, rising mostly by 100
 * from 3601 for D1 to 5101 for L1, so a new rule must carry the page of its item.
 */
#include "validation/DeductionsRules.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/Recalc.h"
#include "store/Rounding.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "validation/ValidationMessages.h"

#include <cmath>

namespace dulo {

namespace {

long double Val(int n) { return GetFieldVal(n, false); }
long double Rounded(int n) { return GetFieldVal(n, true); }

// A whole-dollar amount item: a size check against kWholeDollarLimit, then the dollar-text check,
// both with the same page and item text.
void AppendAmountBlock(TValidationRules &r, int field, int32_t page, const QString &item)
{
    r.push_back(TooLarge(field, kWholeDollarLimit, page, item));
    r.push_back(BadDollars(field, page, item));
}

// Personal contributions and gifts may not make or add to a loss before
// earlier years' losses are deducted.
bool LossBeforePriorLosses() { return Val(96) + Val(208) + Val(209) < 0 && Rounded(214) + Rounded(90) > 0; }

// D12 contributions: rows of 7 cells.
void CheckSuperContributionRows()
{
    // Reads field 574 as a grid of 7 cells per row. Cells 1, 2, 3, 4 and 6 are read, and cell 6 is
    // also read as a number through rows.amount.
    const TGridList rows(574, 7);
    for (int r = 0; r < rows.rows(); ++r) {
        const QString name = rows.cell(r, 1), account = rows.cell(r, 2), abn = rows.cell(r, 3), tfn = rows.cell(r, 4),
                      amount = rows.cell(r, 6);
        const QString nameItem = QStringLiteral("D12 - Name of fund - ") + name;
        const QString accountItem = QStringLiteral("D12 - Account no. - ") + account;
        // Length limits are 76 for the name, 22 for the account and 8 for the amount text. Each
        // raises 5107 with the offending text in the item.
        if (name.size() > 76)
            AddValidationMessage(5107, 4801, 99000700, nameItem, 0);
        if (account.size() > 22)
            AddValidationMessage(5107, 4801, 99000700, accountItem, 0);
        if (amount.size() > 8)
            AddValidationMessage(5107, 4801, 99000700, QStringLiteral("D12 - Amount claimed - ") + amount, 0);
        if (HasInvalidTextChar(name))
            AddValidationMessage(5109, 4801, 99000900, nameItem, 0);
        if (HasInvalidTextChar(account))
            AddValidationMessage(5109, 4801, 99000900, accountItem, 0);
        if (!IsValidABN(abn, false))
            AddValidationMessage(6037, 4801, 99120000, QStringLiteral("D12 - Fund ABN - ") + abn, 0);
        if (!IsValidTFN(tfn))
            AddValidationMessage(5119, 4801, 99002000, QStringLiteral("D12 - Fund TFN - ") + tfn, 0);
        // The non-digit message names the grid line counting from 1, so row index 0 appears as
        // "D12 Grid Line = 1 [...]".
        if (ContainsNonDigit(amount))
            AddValidationMessage(5122, 4801, 99002300,
                                 QStringLiteral("D12 Grid Line = %1 [").arg(r + 1) + amount + QLatin1Char(']'), 0);
        // Message 5247 fires for a row with a positive amount but no name and no account. It also
        // fires for any row whose ABN and TFN are both empty, whatever its amount.
        if ((rows.amount(r, 6) > 0 && name.isEmpty() && account.isEmpty()) || (abn.isEmpty() && tfn.isEmpty()))
            AddValidationMessage(5247, 4801, 99011900, QString(), 0);
    }
}

// Contributions are not deductible for a taxpayer born on or before 1 June 1933.
bool ContributionPastEligibleAge()
{
    // A blank or unparseable date of birth keeps the rule quiet. Field 214 is scaled by 10000
    // before RoundEven, and the rule needs that result to be positive.
    const QString text = GetFieldStr(27);
    if (DateTextIsBlank(text))
        return false;
    const QDate birth = ParseShortDate(text);
    return birth.isValid() && birth <= QDate(1933, 6, 1) && RoundEven(Val(214) * 10000) > 0;
}

// The capital gains schedule holds forestry scheme amounts although the
// return says no capital gains event happened.
void CheckForestryGainsSchedule()
{
    constexpr int kGainsSchedule = 469;
    // Goes on only when a capital gains schedule list has data and box 2427 is not ticked or box
    // 2449 is. Otherwise nothing is loaded.
    if (!((!FieldChecked(2427) || FieldChecked(2449)) && FieldHasData(kWorksheetListBase + kGainsSchedule)))
        return;
    // Read, not saved back: saving a first schedule that is not there would
    // add one.
    LoadWorksheetRaw(WorksheetList(kGainsSchedule), 1);
    // Fields 1167–1173 are read from the first schedule worksheet. Any data in them raises 6843 on
    // the capital gains page 2001, not on this section's page.
    if (AnyFieldHasData({1167, 1168, 1169, 1170, 1171, 1172, 1173}))
        AddValidationMessage(6843, 2001, 999999, QString(), 0);
    EmptyCurrentWorksheetFields();
}

// D15 other deductions: rows of 3 cells, description and amount.
void CheckOtherDeductionRows()
{
    // Reads field 462 as a grid of 3 cells per row: cell 0 is the description and cell 2 the
    // amount. Cell 1 is not read.
    const TGridList rows(462, 3);
    for (int r = 0; r < rows.rows(); ++r) {
        const QString description = rows.cell(r, 0), amountText = rows.cell(r, 2);
        const long double amount = rows.amount(r, 2);
        const QString nameItem = QStringLiteral("D15 - Name - ") + description;
        const QString amountItem = QStringLiteral("D15 - amount - ") + amountText;
        const QString rowItem = QStringLiteral("Name  - ") + description + QStringLiteral(" Amount - ") + amountText;
        if (description.size() > 36)
            AddValidationMessage(5107, 5001, 99000700, nameItem, 0);
        if (amountText.size() > 8)
            AddValidationMessage(5107, 5001, 99000700, amountItem, 0);
        if (HasInvalidTextChar(description))
            AddValidationMessage(5109, 5001, 99000900, nameItem, 0);
        if (ContainsNonDigit(amountText))
            AddValidationMessage(5122, 5001, 99002300, amountItem, 0);
        // The two checks split on 0.001. An amount of 5 with no description raises 5250, and a
        // description with amount 0 raises 5251. A description with exactly 0.001 raises neither.
        if (amount > 0.001L && description.isEmpty())
            AddValidationMessage(5250, 5001, 99012401, rowItem, 0);
        if (!description.isEmpty() && amount < 0.001L)
            AddValidationMessage(5251, 5001, 99012402, rowItem, 0);
    }
}

// Both totals are formatted with AmountText into a single 6999 item on page 5101.
void AddLossTotalMessage(long double stated, long double calculated)
{
    AddValidationMessage(6999, 5101, 99999900,
                         QStringLiteral("Total per L1 = ") + AmountText(stated) +
                             QStringLiteral("   Calculated Total = ") + AmountText(calculated),
                         0);
}

// The L1 totals were worked out from amounts that have changed since.
void CheckLossTotals()
{
    // First, 1324 must match the sum of 1325–1329. A mismatch reports that pair and returns, so a
    // run of this step adds at most one 6999. For example, 1324 = 500 against 200 + 200 + 0 + 0 +
    // 0 reports 500 against 400.
    const long double stated = Rounded(1324);
    const long double years = Rounded(1325) + Rounded(1326) + Rounded(1327) + Rounded(1328) + Rounded(1329);
    if (RoundEven(stated) != RoundEven(years)) {
        AddLossTotalMessage(stated, years);
        return;
    }
    // The income recomputation is checked only when 208 or 209 holds data.
    if (!FieldHasData(208) && !FieldHasData(209))
        return;
    const long double income = Rounded(1323);
    // Field 1396 is taken unrounded; every other term is rounded.
    const long double calculated = Rounded(127) + Rounded(211) - Rounded(180) - Rounded(183) - Rounded(186) -
        Rounded(187) - Rounded(189) - Rounded(190) - Val(1396);
    if (RoundEven(income) != RoundEven(calculated))
        AddLossTotalMessage(income, calculated);
}

TValidationRules BuildRules()
{
    TValidationRules r;
    // D1.
    r.push_back(TooLarge(81, kWholeDollarLimit, 3601, QStringLiteral("D1 - amount")));
    r.push_back(TooLong(82, 1, 3601, QStringLiteral("D1 - code")));
    r.push_back(BadText(82, 3601, QStringLiteral("D1 - code")));
    r.push_back(BadDollars(81, 3601, QStringLiteral("D1 - amount")));
    r.push_back(BadCode(82, QStringLiteral("BOST"), 3601, QStringLiteral("D1 - Action Code"), 15300));
    // The code and amount must come together. A code with a missing or non-positive amount raises
    // 5282, and a positive amount with no code raises 5283. D3 and D4 follow the same pattern with
    // their own ids.
    r.push_back(Rule(5282, 0, 3601, 99014901, QString(), [] { return FieldHasData(82) && FieldNegativeOrUnset(81); }));
    r.push_back(Rule(5283, 0, 3601, 99014902, QString(), [] { return FieldPositive(81) && FieldIsEmpty(82); }));
    // D2.
    AppendAmountBlock(r, 83, 3701, QStringLiteral("D2 - amount"));
    // D3.
    r.push_back(TooLarge(84, kWholeDollarLimit, 3801, QStringLiteral("D3 - amount")));
    r.push_back(TooLong(85, 1, 3801, QStringLiteral("D3 - code")));
    r.push_back(BadText(85, 3801, QStringLiteral("D3 - code")));
    r.push_back(BadDollars(84, 3801, QStringLiteral("D3 - amount")));
    r.push_back(BadCode(85, QStringLiteral("CNPS"), 3801, QStringLiteral("D3 - Action Code"), 15301));
    r.push_back(Rule(5284, 0, 3801, 99015001, QString(), [] { return FieldHasData(85) && FieldNegativeOrUnset(84); }));
    r.push_back(Rule(5285, 0, 3801, 99015002, QString(), [] { return FieldPositive(84) && FieldIsEmpty(85); }));
    // D4.
    r.push_back(TooLarge(86, kWholeDollarLimit, 3901, QStringLiteral("D4 - amount")));
    r.push_back(TooLong(87, 1, 3901, QStringLiteral("D4 - code")));
    r.push_back(BadText(87, 3901, QStringLiteral("D4 - code")));
    r.push_back(BadDollars(86, 3901, QStringLiteral("D4 - amount")));
    r.push_back(BadCode(87, QStringLiteral("IKO"), 3901, QStringLiteral("D4 - Action Code"), 15302));
    r.push_back(Rule(5274, 0, 3901, 99014201, QString(), [] { return FieldPositive(86) && FieldIsEmpty(87); }));
    r.push_back(Rule(5275, 0, 3901, 99014202, QString(), [] { return FieldHasData(87) && FieldNegativeOrUnset(86); }));
    // D5 to D11.
    AppendAmountBlock(r, 88, 4001, QStringLiteral("D5 - amount"));
    AppendAmountBlock(r, 1334, 4101, QStringLiteral("D6 - amount"));
    AppendAmountBlock(r, 89, 4201, QStringLiteral("D7 - amount"));
    AppendAmountBlock(r, 90, 4301, QStringLiteral("D8 - amount"));
    // Message 5198 is used twice: here for field 90 on D8's page, and later for field 214 on D12's
    // page. With 96 = -100, 208 and 209 empty and 90 = 50, the sum is negative and the D8 rule
    // fires.
    r.push_back(Rule(5198, 0, 4301, 99008200, QString(), [] { return LossBeforePriorLosses() && Rounded(90) > 0; }));
    AppendAmountBlock(r, 92, 4401, QStringLiteral("D9 - amount"));
    // Fields 92 and 93 share the item text D9 but sit on different pages, 4401 and 4501.
    AppendAmountBlock(r, 93, 4501, QStringLiteral("D9 - amount"));
    AppendAmountBlock(r, 210, 4601, QStringLiteral("D10 - amount"));
    AppendAmountBlock(r, 211, 4701, QStringLiteral("D11 - amount"));
    // A positive 211 must not exceed 189. With 211 = 300 and 189 = 200, or with 189 missing or
    // non-positive, 5319 fires.
    r.push_back(Rule(5319, 0, 4701, 99018100, QString(),
                     [] { return FieldPositive(211) && (FieldNegativeOrUnset(189) || Val(211) > Val(189)); }));
    // D12.
    r.push_back(Step(CheckSuperContributionRows));
    r.push_back(Rule(5198, 0, 4801, 99008200, QString(), [] { return LossBeforePriorLosses() && Rounded(214) > 0; }));
    r.push_back(Rule(5290, 0, 4801, 99015400, QString(), ContributionPastEligibleAge));
    // D13.
    AppendAmountBlock(r, 1304, 4901, QStringLiteral("D13 - amount"));
    // Forestry managed investment schemes and the capital gains schedule.
    r.push_back(EditRuleWithText(QStringLiteral("V2107A"), 6837, 5901, 999999));
    r.push_back(EditRuleWithText(QStringLiteral("V2107B"), 6838, 5901, 999999));
    r.push_back(EditRuleWithText(QStringLiteral("V2108"), 6839, 5901, 999999));
    r.push_back(EditRuleWithText(QStringLiteral("V2109"), 6840, 5901, 999999));
    r.push_back(EditRuleWithText(QStringLiteral("V2110"), 6841, 5901, 999999));
    r.push_back(EditRule(QStringLiteral("V2113"), 2001, 343));
    r.push_back(Step(CheckForestryGainsSchedule));
    r.push_back(EditRule(QStringLiteral("V2114"), 2001, 384));
    r.push_back(EditRule(QStringLiteral("V2135E"), 2001, 1104));
    r.push_back(EditRule(QStringLiteral("V2199E"), 2001, 1058));
    // D15.
    r.push_back(Step(CheckOtherDeductionRows));
    AppendAmountBlock(r, 216, 5001, QStringLiteral("D15 - Election expense"));
    // L1.
    r.push_back(Step(CheckLossTotals));
    r.push_back(TooLarge(208, kWholeDollarLimit, 5101, QStringLiteral("L1 - PP amount")));
    r.push_back(TooLarge(209, kWholeDollarLimit, 5101, QStringLiteral("L1 - NPP amount")));
    r.push_back(BadDollars(208, 5101, QStringLiteral("L1 - PP amount")));
    r.push_back(BadDollars(209, 5101, QStringLiteral("L1 - NPP amount")));
    r.push_back(EditRule(QStringLiteral("V1968A"), 5101, 512));
    r.push_back(EditRule(QStringLiteral("V1968B"), 5101, 521));
    return r;
}

}  // namespace

const TValidationRules &DeductionsRules()
{
    // A function-local static: the list is built on the first call and reused after that.
    static const TValidationRules rules = BuildRules();
    return rules;
}

void ValidateDeductions() { RunRules(DeductionsRules()); }

}  // namespace dulo
