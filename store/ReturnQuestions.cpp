/*
 * Answers, for each tax question of the return, whether it has data and what status its summary
 * shows. A fixed table pairs each question with its name and the screen class whose review state
 * it follows. TaxQuestionHasData tests the fields, worksheet lists and grids a question owns, and
 * TaxQuestionStatus puts a pending review ahead of that test. AnyDeductionHasData walks the
 * deductions sections of the screen config and maps each section id back to a question by name.
 */
#include "store/ReturnQuestions.h"

#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/PersonDetails.h"
#include "store/ReviewManager.h"
#include "store/ScreenConfig.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <cmath>

namespace dulo {

namespace {

struct TQuestionInfo {
    const char *name;
    const char *screenClass;
};

// Ordered exactly as TTaxQuestion, because every lookup indexes it by the enum's integer value; a
// question added or moved needs its row moved too. An empty screen class means there is no screen
// of its own to review.
const TQuestionInfo kQuestions[kTaxQuestionCount] = {
    {"salary", "TQ03_03"}, {"allowances", "TQ03_10"}, {"lumpsums", "TQ03_03"}, {"termination", "TQ03_08"},
    {"governmentAllowances", "TQ01_02"}, {"pensions", "TQ02_01"}, {"otherpensions", "TQ06_01"},
    {"superlumpsum", "TQSuperLumpSum01"}, {"attributedpsi", "TQ08_11"}, {"fringebenefit", "TQ08_01"},
    {"interest", "TQ09_01"}, {"dividends", "TQ17_01"}, {"funds", ""}, {"partnerships", "TQ10_02"},
    {"trusts", "TQ10_06"}, {"psi", "TQPSI_01"}, {"business", "TQ11_01"}, {"businessloss", "TQDNCBL_02"},
    {"farm", "TQ12_01"}, {"cgt", "TQCGT_01"}, {"foreignent", "TQ14_01"}, {"foreignsource", "TQ15_09"},
    {"rent", "TQ16_01"}, {"bonuses", "TQ18_01"}, {"fmis", "TQ_FMISIncome"}, {"spi", "TQ19_05"},
    {"other", "TQ19_01"}, {"car", "TQ21_01"}, {"travel", "TQ22_01"}, {"clothing", "TQ23_01"},
    {"selfeducation", "TQ24_01"}, {"otherexpenses", "TQ25_03"}, {"pool", "TQLPD_01"}, {"divdeducts", "TQ29_01"},
    {"donations", "TQ30_01"}, {"deductibleupp", "TQ31_00"}, {"managingtax", "TQ32_01"}, {"film", "TQ27_01"},
    {"deductibleuppforeign", "TQ31_03"}, {"supercontribution", "TQ28_01"}, {"projectpool", "TQPPD_01"},
    {"forestry", "TQ_FMISDeduction"}, {"otherdeducts", "TQ33_01"}, {"losses", "TQ26_01"},
    {"spouseorkid", "TQ36_00"}, {"senior", "TQ41_01"}, {"pensioner", "TQT3_01"}, {"annuity", "TQ39_01"},
    {"healthinsurance", "TQR6_10"}, {"bbonus", "TQBB_00"}, {"spousesuper", "TQR6_01"}, {"forces", "TQT7_00"},
    {"medical", "TQT8_01"}, {"parent", "TQ42_01"}, {"landcare", "TQR11_03"}, {"matureage", "TMAWTO_01"},
    {"entrepreneurs", "TQEntrepreneurs01"}, {"otheroffsets", "TQT11_01"}, {"earlypayments", "TQ45_01"},
    {"under18", "TQ46_01"}, {"parttaxfree", "TQ47_01"}, {"familytrust", "TQA5_01"}, {"m1", "TQ48_01"},
    {"m2", "TQM2_01"}, {"y22Category2", ""}, {"y22Category1", ""}, {"partnershipsAndTrusts", ""},
};

// One-letter shorthands for the checks in TaxQuestionHasData; T tests the raw text of a field,
// unlike D, which asks FieldHasData.
bool T(int n) { return !GetFieldText(n).isEmpty(); }
bool D(int n) { return FieldHasData(n); }
bool E(int n) { return FieldIsEmpty(n); }
bool W(int type) { return WorksheetListNotEmpty(type); }
bool N(int type) { return HasNumberedWorksheets(type); }
bool Any(std::initializer_list<int> fields) { return AnyFieldHasData(fields); }
// The field's value rounded to a whole number by nearbyintl under the current rounding mode, so
// with the default mode 2.5 reads as 2 and 2.6 as 3.
long double R(int n) { return std::nearbyintl(GetFieldVal(n, false)); }
bool Between(long double v, int low, int high) { return v >= low && v <= high; }

bool NeedsReviewOf(const QString &screenClass)
{
    // An empty class never needs review, which covers the questions whose table entry has none.
    return !screenClass.isEmpty() && TReviewManager::NeedsReview(screenClass);
}

}  // namespace

QString TaxQuestionScreenClass(TTaxQuestion question)
{
    const int q = static_cast<int>(question);
    // Out-of-range values give an empty text rather than reading past the table.
    return q >= 0 && q < kTaxQuestionCount ? QString::fromLatin1(kQuestions[q].screenClass) : QString();
}

QString TaxQuestionName(TTaxQuestion question)
{
    const int q = static_cast<int>(question);
    return q >= 0 && q < kTaxQuestionCount ? QString::fromLatin1(kQuestions[q].name) : QString();
}

// Case-insensitive search for the first question whose name matches, so "Salary" gives 0; an
// unknown name gives -1, which TaxQuestionHasData rejects.
int StrToTaxQuestion(const QString &name)
{
    for (int q = 0; q < kTaxQuestionCount; ++q)
        if (name.compare(QLatin1String(kQuestions[q].name), Qt::CaseInsensitive) == 0)
            return q;
    return -1;
}

bool AnyDeductionHasData()
{
    const QDomElement root = ReadScreenConfig().GetNode(QString());
    for (QDomElement item = root.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        // Only the first top-level item with id "deductions" is searched; the function returns
        // after its sections whether or not one matched.
        if (item.attribute(QStringLiteral("id")) != QLatin1String("deductions"))
            continue;
        for (QDomElement section = item.firstChildElement(); !section.isNull(); section = section.nextSiblingElement()) {
            const QString id = section.attribute(QStringLiteral("id"));
            // Summary sections are skipped, and a section whose id names no question maps to -1
            // and so counts as empty.
            if (!id.contains(QLatin1String("summary")) && TaxQuestionHasData(StrToTaxQuestion(id)))
                return true;
        }
        return false;
    }
    return false;
}

// True only when worksheet list 5 has entries and field 726 is checked; the pool question then
// counts as having no data.
bool LowValuePoolMarked() { return WorksheetListNotEmpty(5) && FieldChecked(726); }

bool LossesTableHasAmounts()
{
    if (FieldIsEmpty(1313))
        return false;
    const QStringList *list = GetFieldLst(1313);
    if (!list)
        return false;
    // A cell counts as an amount unless it is empty or exactly "0", so "0.00" counts.
    const auto amount = [&](qsizetype i) {
        const QString cell = list->at(i);
        return !cell.isEmpty() && cell != QLatin1String("0");
    };
    // Four cells a row, of which only the third and fourth are amounts; nine cells give two rows,
    // and cell 8 is never read.
    const qsizetype rows = list->size() / 4;
    for (qsizetype row = 0; row < rows; ++row)
        if (amount(row * 4 + 2) || amount(row * 4 + 3))
            return true;
    return false;
}

bool TaxQuestionHasData(int question)
{
    using Q = TTaxQuestion;
    // Takes an int so that StrToTaxQuestion's -1 can be passed straight in; anything outside the
    // enum's range has no data.
    if (question < 0 || question >= kTaxQuestionCount)
        return false;
    switch (static_cast<Q>(question)) {
    // Worksheet list 9 counts for salary only while field 395 is empty, and for lump sums only
    // while 394 is empty; with both empty it counts for both.
    case Q::salary: return T(404) || D(394) || (W(9) && E(395));
    case Q::allowances: return T(405);
    case Q::lumpsums: return D(395) || (W(9) && E(394));
    case Q::termination: return W(1684);
    case Q::governmentAllowances: return T(401);
    case Q::pensions: return T(402);
    case Q::otherpensions: return N(1675) || N(1680);
    case Q::superlumpsum: return W(1682);
    case Q::attributedpsi: return T(102);
    case Q::fringebenefit: return T(403);
    case Q::interest: return T(73);
    case Q::dividends: return T(508);
    case Q::funds: return W(799);
    case Q::partnerships: return D(410) || D(894);
    case Q::trusts: return D(895) || ManagedFundsHaveTrustAmounts();
    case Q::psi: return T(387);
    case Q::business: return T(364);
    case Q::businessloss: return D(757);
    case Q::farm: return T(167);
    case Q::cgt: return D(174) || D(170) || D(169) || D(175);
    case Q::foreignent: return T(416);
    case Q::foreignsource: return D(1332);
    case Q::rent: return T(199);
    case Q::bonuses: return T(200);
    case Q::fmis: return D(2465);
    case Q::spi: return T(412) || T(413) || T(414) || T(415);
    // Includes the spi question by recursion; fields 847 and 447 also answer the two y22 category
    // questions below.
    case Q::other: return TaxQuestionHasData(Q::spi) || T(447) || T(448) || T(847) || D(432);
    case Q::car: return Any({554, 556, 558, 560});
    case Q::travel: return D(449);
    case Q::clothing: return D(450);
    case Q::selfeducation: return Any({564, 566, 568, 570, 572});
    case Q::otherexpenses: return Any({452, 453, 761});
    // Worksheet list 5 counts here only while field 726 is unchecked.
    case Q::pool: return W(5) && !LowValuePoolMarked();
    case Q::divdeducts: return D(830);
    case Q::donations: return D(459);
    case Q::deductibleupp: return D(92);
    case Q::managingtax: return D(461);
    case Q::film: return D(510);
    case Q::deductibleuppforeign: return D(211);
    case Q::supercontribution: return D(574);
    case Q::projectpool: return D(767);
    case Q::forestry: return D(2428);
    case Q::otherdeducts: return D(462) || D(216);
    case Q::losses: return D(516) || LossesTableHasAmounts();
    // Only in-range whole values count: 819 must round to 1..5, and 818 or 817 to 1..3, so 3.6 in
    // field 818 rounds to 4 and does not count.
    case Q::spouseorkid: return Between(R(819), 1, 5) || Between(R(818), 1, 3) || Between(R(817), 1, 3);
    case Q::senior: return Any({103, 853});
    case Q::pensioner: return Any({68, 411});
    case Q::annuity: return D(408);
    case Q::healthinsurance: return D(106) || D(813) || D(962);
    case Q::bbonus: return W(18);
    case Q::spousesuper: return Any({218, 219, 856});
    case Q::forces:
        return Any({427, 486, 487, 488, 489, 490, 424, 430, 454, 455, 456, 457, 491, 857, 858, 859, 492, 478, 479,
                    855, 888, 889, 890, 101, 220});
    case Q::medical: return Any({221, 500});
    case Q::parent: return Any({222, 480, 481, 483});
    case Q::landcare: return Any({881, 882, 884, 887, 955});
    case Q::matureage: return MatureAgeWorkerApplies();
    case Q::entrepreneurs: return Any({2114, 2120, 2110});
    case Q::otheroffsets: return Any({501, 502, 505, 506, 1701});
    case Q::earlypayments: return Any({226, 509});
    case Q::under18: return T(122);
    case Q::parttaxfree: return Any({123, 124, 125, 513, 515});
    case Q::familytrust: return T(107);
    case Q::m1: return T(113);
    case Q::m2: return Any({120, 119, 972});
    case Q::y22Category2: return T(847);
    case Q::y22Category1: return T(447);
    case Q::partnershipsAndTrusts: return TaxQuestionHasData(Q::partnerships) || TaxQuestionHasData(Q::trusts);
    }
    return false;
}

int TaxQuestionStatus(TTaxQuestion question)
{
    using Q = TTaxQuestion;
    // A pending review outranks data, so the question shows as needing review even when nothing is
    // entered.
    if (NeedsReviewOf(TaxQuestionScreenClass(question)))
        return kQuestionNeedsReview;
    // The combined question has no screen class of its own, so the review state of both the trusts
    // and the partnerships screens stands in for it.
    if (question == Q::partnershipsAndTrusts
        && (NeedsReviewOf(QStringLiteral("TQ10_06")) || NeedsReviewOf(QStringLiteral("TQ10_02"))))
        return kQuestionNeedsReview;
    if (question == Q::other && NeedsReviewOf(QStringLiteral("TQ19_01")))
        return kQuestionNeedsReview;
    // The funds entry has no screen class, so the managed funds screen's review state decides it.
    if (question == Q::funds && NeedsReviewOf(QStringLiteral("TQManagedFunds02")))
        return kQuestionNeedsReview;
    return TaxQuestionHasData(question) ? kQuestionHasData : kQuestionNothingEntered;
}

}  // namespace dulo
