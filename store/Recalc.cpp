#include "store/Recalc.h"

#include "store/AgeAndUtility.h"
#include "store/DeductionItems.h"
#include "store/DepreciationSchedule.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/IncomeItems.h"
#include "store/OffsetItems.h"
#include "store/StoreSnapshot.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace dulo {

// ---- shared helpers ----------------------------------------------------------

bool IsNoValueMarker(long double x)
{
    const long long k = ToTenThousandths(x);
    return k == 11 || k == 49;
}

long double AnswerKept(int n, long double read) { return read == 0 && FieldHasData(n) ? kNoValueMarker : read; }

QString AmountText(long double x)
{
    // A whole amount of fewer than 15 digits prints as its digits alone.
    if (x != 0 && std::fabs(x) < 1e15L && std::truncl(x) == x)
        return QString::number(static_cast<qlonglong>(x));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15Lg", x);
    return QString::fromLatin1(buf);
}

TGridList::TGridList(int field, int width) : list_(GetFieldLst(field)), width_(width)
{
    rows_ = list_ ? static_cast<int>(list_->size() / width) : 0;
}

QString TGridList::cell(int row, int column) const
{
    const qsizetype i = static_cast<qsizetype>(row) * width_ + column;
    return list_ && i < list_->size() ? list_->at(i) : QString();
}

// Every cell of a list read as a number, kept with a reference to the list's
// data. The recompute reads every amount of the large lists on each pass,
// and lists seldom change between passes. Holding the reference keeps the
// data shared, so whoever changes the list gets a fresh copy first: the same
// data (address and length) can only mean the same texts.
//
// A grid that writes cells (setCell) on a large list gets a parse of its own
// instead, kept up to date cell by cell and recognised by the list's data
// after the first write: a routine that writes one cell per row and reads
// the next row would otherwise have the whole list parsed again for every
// row.
struct TGridList::TParsed {
    QStringList texts;
    std::vector<long double> amounts;
    const QString *editedData = nullptr;   // set on a grid's own parse

    bool holds(const QStringList &list) const
    {
        if (editedData)
            return editedData == list.constData() && amounts.size() == static_cast<size_t>(list.size());
        return texts.constData() == list.constData() && texts.size() == list.size();
    }
};

namespace {

// A few lists are read by each pass; the least recently used goes.
std::vector<std::shared_ptr<const TGridList::TParsed>> &KeptParses()
{
    static std::vector<std::shared_ptr<const TGridList::TParsed>> kept;
    return kept;
}

std::shared_ptr<const TGridList::TParsed> ParsedList(const QStringList &list)
{
    auto &kept = KeptParses();
    // A parse whose list nobody else holds any more (its return was cleared,
    // or the list changed since) can never be asked for again: it goes now,
    // instead of keeping a whole return's lists alive until others push it out.
    std::erase_if(kept, [](const std::shared_ptr<const TGridList::TParsed> &p) { return p->texts.isDetached(); });
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i]->holds(list)) {
            auto found = kept[i];
            kept.erase(kept.begin() + static_cast<long>(i));
            kept.push_back(found);
            return found;
        }
    }
    auto parsed = std::make_shared<TGridList::TParsed>();
    parsed->texts = list;
    parsed->amounts.reserve(static_cast<size_t>(list.size()));
    for (const QString &text : list)
        parsed->amounts.push_back(StrToFloatOrDefault(text, 0));
    if (kept.size() >= 16)
        kept.erase(kept.begin());
    kept.push_back(parsed);
    return parsed;
}

}  // namespace

bool ParseKeptOfListData(const QString *data)
{
    for (const auto &parsed : KeptParses())
        if (parsed->texts.constData() == data)
            return true;
    return false;
}

const TGridList::TParsed &TGridList::parsed() const
{
    if (!parsed_ || !parsed_->holds(*list_))
        parsed_ = ParsedList(*list_);
    return *parsed_;
}

long double TGridList::amount(int row, int column) const
{
    const qsizetype i = static_cast<qsizetype>(row) * width_ + column;
    if (!list_ || i >= list_->size())
        return 0;
    // Short lists are read directly: keeping them would cost more.
    if (list_->size() < 64)
        return StrToFloatOrDefault(list_->at(i), 0);
    return parsed().amounts[static_cast<size_t>(i)];
}

long double TGridList::columnSum(int column) const
{
    long double s = 0;
    for (int r = 0; r < rows_; ++r)
        s += amount(r, column);
    return s;
}

void TGridList::setCell(int row, int column, const QString &text)
{
    const qsizetype i = static_cast<qsizetype>(row) * width_ + column;
    if (!list_ || i < 0 || i >= list_->size() || list_->at(i) == text)
        return;   // an unchanged cell keeps the list shared with its parse
    if (list_->size() < 64) {
        (*list_)[i] = text;
        return;
    }
    std::shared_ptr<TParsed> own;
    if (parsed_ && parsed_->editedData && parsed_->holds(*list_)) {
        // Made below by this grid and used by nobody else.
        own = std::const_pointer_cast<TParsed>(parsed_);
    } else {
        own = std::make_shared<TParsed>();
        own->amounts = parsed().amounts;
    }
    (*list_)[i] = text;   // the first write copies the list once
    own->amounts[static_cast<size_t>(i)] = StrToFloatOrDefault(text, 0);
    own->editedData = list_->constData();
    parsed_ = std::move(own);
}

long double SumFieldTable(const int *fields, int count)
{
    long double s = 0;
    for (int i = 0; i < count; ++i)
        s += GetFieldVal(fields[i], true);
    return s;
}

void SpouseOffsetSummaryList()
{
    if (FieldIsEmpty(99) || FieldIsEmpty(100)) {
        ClearField(2441);
        return;
    }
    const QString spouse = GetFieldText(99), code = GetFieldText(100);
    QStringList *list = GetFieldLst(2441);
    if (!list) {
        SetFieldLst(2441, QStringList{spouse, code});
        return;
    }
    while (list->size() < 2)
        list->append(QString());
    (*list)[0] = spouse;
    (*list)[1] = code;
}

// ---- the recompute -------------------------------------------------------------

namespace {

inline long double V(int n) { return GetFieldVal(n, true); }
inline long double Raw(int n) { return GetFieldVal(n, false); }
inline void Store(int n, long double v) { SetFieldVal(n, v); }
inline void StoreShown(int n, long double v) { SetFieldVal(n, v, true); }

// Stores the amount; a result strictly between -1 and 0 becomes the no-value
// marker.
void StoreWithMinusOneRule(int n, long double v)
{
    SetFieldVal(n, v);
    const long double raw = Raw(n);
    if (raw > -1 && raw < 0)
        SetFieldVal(n, kNoValueMarker);
}

void MarkerWhenEmpty(int n)
{
    if (FieldIsEmpty(n))
        Store(n, kNoValueMarker);
}

void SetYesNo(int yes, int no)
{
    SetFieldChecked(yes);
    SetFieldUnchecked(no);
}

bool ListHasLines(int n)
{
    const QStringList *l = GetFieldLst(n);
    return l && !l->isEmpty();
}

bool TextStartsWithAttachments(int n)
{
    return GetFieldText(n).startsWith(QLatin1String("See Attachments"));
}

const int kSupplementaryIncome[] = {150, 155, 387, 163, 164, 392, 167, 174, 180, 183,
                                    186, 187, 189, 190, 199, 200, 203, 205, 2006, 2465};
const int kSupplementaryDeductions[] = {210, 211, 214, 1304, 216, 217, 2428};
const int kSupplementaryOffsets[] = {219, 220, 221, 222, 887, 955, 223};
const int kTaxWithheld[] = {41, 44, 47, 50, 53, 55, 57, 59, 64, 66, 385, 2420, 2436};
const int kTotalIncome[] = {42, 45, 48, 51, 54, 56, 58, 60, 65, 67, 386, 73, 75, 76, 77, 79, 599, 2443, 71};
const int kTotalDeductions[] = {81, 83, 84, 86, 88, 1334, 89, 90, 93, 94};
const int kField987[] = {74, 77, 78, 156, 158, 159, 160, 388, 389, 390, 165, 166, 168, 192, 206, 226, 1583, 2043};

template <size_t N> long double SumTable(const int (&fields)[N]) { return SumFieldTable(fields, static_cast<int>(N)); }

}  // namespace

void WholeNumberFieldFromText(int n)
{
    const TDataType type = GetFieldType(n);
    if (type != dtString && type != dtSmallStr)
        return;
    const QString text = GetFieldStr(n).trimmed();
    bool whole = text.isEmpty();
    long long v = 0;
    if (!whole && IsIntegerText(text))
        v = QString(text).remove(QLatin1Char(' ')).toLongLong(&whole);
    if (!whole)
        return;
    const bool changed = DataChanged;
    ResetFieldCell(n, dtNumeric);
    if (!text.isEmpty())
        SetFieldVal(n, v == 0 ? kNoValueMarker : static_cast<long double>(v));
    DataChanged = changed;
}

void RecalculateReturn()
{
    // Totals of worksheet lists load their worksheets into the
    // current-worksheet fields; a page may have one of its own open there.
    const TCurrentWorksheetKept kept;
    // The steps empty totals and store them again: only a different result
    // is a change of the return.
    const TNetChangeScope scope;

    // Step 1, fixed answers.
    if (FieldChecked(373))
        SetFieldStr(1600, QStringLiteral("Y"));
    else
        ClearField(1600);
    SetFieldStr(1682, FieldChecked(1085) ? QStringLiteral("Y") : QString());
    SetFieldStr(997, QStringLiteral("73682530"));
    ClearField(121);
    ClearField(122);

    // Step 2, the under-18 adjustment (no date of birth counts as age 0).
    const long double age = Trunc(TaxpayerAgeAt(QDate(2008, 6, 30)));
    if (age < 18) {
        if (FieldIsEmpty(511) && FieldIsEmpty(512)) {
            if (FieldChecked(969)) {
                Store(121, kNoValueMarker);
                SetFieldStr(122, QStringLiteral("A"));
            }
        } else {
            const long double d = V(511) - V(512);
            Store(121, d > 0 ? d : kNoValueMarker);
            SetFieldStr(122, QStringLiteral("M"));
        }
    }

    // Step 3, preparation.
    WholeNumberFieldFromText(381);
    ClearField(95);
    SetFieldType(95, dtCurrency);
    for (int n = 1347; n <= 1352; ++n)
        SetFieldType(n, dtCurrencyCnt);
    SalaryTableToPayerSlots();

    // Step 4, salary and lump sum totals from the payer slots just written.
    Store(394, V(42) + V(45) + V(48) + V(51) + V(54));
    Store(395, V(58) + V(60));
    Store(1347, V(41) + V(44) + V(47) + V(50) + V(53));
    Store(1348, V(57) + V(59));

    // Step 5, income items.
    ETPTotals();
    SuperIncomeStreamTotals();
    SuperLumpSumTotals();
    AttributedPSIGridTotals();
    ReportableFringeBenefitsTotal();
    DividendTotalsInDollars();

    // Step 6, partnerships and trusts.
    Store(148, V(820) + V(822));
    Store(149, V(419) + V(421));
    Store(153, V(821) + V(823));
    Store(154, V(422) + V(420));
    const auto shareCode = [](int shareField, int totalField) {
        const long double share = Raw(shareField);
        if (share == 0)
            return QString();
        return Raw(totalField) != share ? QStringLiteral("P") : QStringLiteral("D");
    };
    SetFieldStr(1227, shareCode(1226, 149));
    SetFieldStr(1229, shareCode(1228, 154));
    Store(150, V(146) + V(147) - (V(148) + V(149)));
    Store(155, V(151) + V(152) - (V(153) + V(154)));
    Store(156, Raw(896) + Raw(903));
    Store(158, Raw(898) + Raw(905));
    Store(159, Raw(899) + Raw(906));
    Store(446, V(150) + V(155));
    Store(1349, V(156) + V(158) + V(159) + V(160) + V(1583));

    // Step 7, personal services income, compared in whole ten-thousandths.
    const long double psiIncome = RoundEven(SumFields({131, 157, 261, 264}) * 10000);
    const long double psiDeductions = RoundEven(SumFields({284, 372}) * 10000);
    Store(387, (psiIncome == psiDeductions && psiIncome > 0) ? kNoValueMarker : (psiIncome - psiDeductions) / 10000);
    Store(1350, V(388) + V(389) + V(390));
    if (!FieldChecked(276) && !FieldChecked(277))
        SetFieldInt(393, 0);

    // Step 8, business schedule (PP primary production, NPP the rest).
    ReconcileDepreciationTotals();
    Store(287, V(285) + V(286));
    Store(290, V(288) + V(289));
    Store(595, V(593) + V(594));
    Store(295, V(291) + V(293));
    Store(296, V(497) + V(1359) + V(1666));
    Store(297, V(498) + V(1360) + V(1667));
    Store(298, V(296) + V(297));
    StoreWithMinusOneRule(299, SumFields({285, 2038, 288, 593, 291, 296}));
    StoreWithMinusOneRule(300, SumFields({286, 2039, 289, 594, 293, 297}));
    Store(301, V(299) + V(300));
    Store(304, V(302) + V(303));
    Store(307, V(305) + V(306));
    Store(310, V(308) + V(309));
    Store(312, V(302) + V(305) - V(308));
    Store(313, V(303) + V(306) - V(309));
    Store(314, V(312) + V(313));
    for (int n : {317, 320, 323, 326, 329, 332, 335, 338, 341})
        Store(n, V(n - 2) + V(n - 1));
    Store(345, V(343) + V(344));
    Store(2044, V(2045) + V(2046));
    Store(346, Raw(1465) + V(1361));
    Store(347, Raw(1466) + V(1362));
    Store(348, V(346) + V(347));
    StoreWithMinusOneRule(349, SumFields({312, 2045, 315, 318, 321, 324, 327, 330, 333, 336, 339, 343, 346}));
    if (Raw(349) > 0 && FieldIsEmpty(299))
        Store(296, kNoValueMarker);
    StoreWithMinusOneRule(350, SumFields({313, 2046, 316, 319, 322, 325, 328, 331, 334, 337, 340, 344, 347}));
    if (Raw(350) > 0 && FieldIsEmpty(300))
        Store(297, kNoValueMarker);
    Store(351, V(349) + V(350));
    Store(357, V(355) + V(356));
    Store(1232, V(1230) + V(1231));
    Store(1235, V(1233) + V(1234));
    Store(360, V(358) + V(359));
    Store(361, V(1367) + V(1371));
    Store(362, V(1368) + V(1372));
    Store(374, V(1369) + V(1373));
    Store(375, V(1370) + V(1374));
    Store(363, V(361) + V(362));
    Store(376, V(374) + V(375));
    Store(1241, V(1239) + V(1240));
    // Net business income: an answered business keeps the marker at nil.
    StoreWithMinusOneRule(1236, V(299) - V(349) - V(355) - V(358) - V(1230) - V(1233) + V(361) + V(374));
    if (Raw(299) > 0)
        MarkerWhenEmpty(1236);
    StoreWithMinusOneRule(163, V(1236) - V(1239));
    if (Raw(299) > 0)
        MarkerWhenEmpty(163);
    StoreWithMinusOneRule(1237, V(300) - V(350) - V(356) - V(359) - V(1231) - V(1234) + V(362) + V(375));
    if (Raw(300) > 0)
        MarkerWhenEmpty(1237);
    StoreWithMinusOneRule(164, V(1237) - V(1240));
    if (Raw(300) > 0)
        MarkerWhenEmpty(164);
    Store(1238, Raw(1236) + Raw(1237));
    Store(364, Raw(163) + Raw(164));
    Store(1351, SumFields({165, 166, 168, 2043}));
    Store(392, Raw(383) + Raw(391));

    // Step 9, foreign entities and foreign income.
    const int entities[][3] = {{180, 179, 178}, {183, 182, 181}, {186, 185, 184}};
    for (const auto &e : entities) {
        if (Raw(e[0]) != 0)
            SetYesNo(e[1], e[2]);
        else
            SetYesNo(e[2], e[1]);
    }
    Store(416, V(180) + V(183) + V(186));
    Store(418, SumFields({187, 189, 190, 2006}));
    if (V(418) == 0 && AnyFieldHasData({187, 189, 190}))
        Store(418, kNoValueMarker);

    // Step 10, rent.
    WorksheetTotals(4);
    Store(199, V(195) - (V(196) + V(197) + V(198)));
    if (FieldHasData(195))
        MarkerWhenEmpty(199);

    // Step 11, other income and work deductions.
    OtherIncomeCategoryTotals();
    Store(432, V(203) + V(205));
    CarExpenseClaim();
    SelfEducationTotal();
    Store(88, RoundDollarUp(V(590) + V(591)));
    WorksheetTotals(16);

    // Step 12, senior offset.
    if (!SeniorOffsetIncomeTest()) {
        ClearField(853);
        ClearField(103);
        Store(815, 2);
    }

    // Step 13, offsets and Medicare.
    if (Raw(203) > 0 && GetFieldStr(202).isEmpty())
        SetFieldStr(202, QStringLiteral("See Attachments"));
    DependantOffsets();
    Store(99, Raw(469) + Raw(473) + Raw(477));
    DependantOffsetCode();
    // The rebate rate follows the taxpayer's age: worked out again here, not
    // only when the policies page is shown.
    PrivateHealthInsuranceRebate();
    if (Raw(106) < 1)
        ClearField(106);
    MedicareSurchargeDaysLiable();
    MedicareSurchargeDaysNotLiable();
    PrivateHealthInsuranceTotals();
    ZoneOffsetCalc();
    SuperIncomeStreamOffsetTotal();

    // Step 14, remaining items.
    Store(257, V(887) + V(955));
    Store(223, V(502) + V(504) + V(506) + V(1701));
    {
        QString code;
        if (Raw(502) > 0 || Raw(1701) > 0)
            code = QStringLiteral("H");
        if (Raw(502) < Raw(506) && Raw(1701) < Raw(506))
            code = QStringLiteral("I");
        if (Raw(504) > 0)
            code.clear();
        SetFieldStr(224, code);
    }
    StoreShown(114, Raw(531) + Raw(532));
    SetFieldStr(115, (Raw(879) + Raw(880) > 0 && Raw(522) > 0) ? QStringLiteral("C") : QString());
    Store(116, Raw(876) + Raw(877) + Raw(878));
    OtherDeductionsByCode();
    MatureAgeWorkerOffset();
    EntrepreneursOffsetTotals();

    // Step 15, section and schedule answers.
    bool attachments = false;
    for (int n : {410, 540, 541, 553, 410, 840, 841, 974, 541, 553, 926, 842, 843, 2007})
        attachments = attachments || ListHasLines(n);
    if (WorksheetListNotEmpty(2))
        SetFieldChecked(141);
    else
        SetFieldChecked(140);
    if (WorksheetListNotEmpty(4))
        SetFieldChecked(137);
    else
        SetFieldChecked(136);
    if (WorksheetListNotEmpty(13) && V(338) > 1000 && GetFieldInt(805) != 1)
        attachments = true;
    const bool business = AnyFieldHasData({274, 387, 364, 230, 236, 242, 227}) ||
                          FieldChecked(176) || FieldChecked(177) || FieldChecked(826) || FieldChecked(827) ||
                          FieldChecked(828);
    if (!business) {
        SetFieldChecked(138);
        SetFieldChecked(142);
    } else {
        SetFieldChecked(139);
        SetFieldChecked(143);
    }
    const bool supplementary = FieldChecked(139) || FieldChecked(170) || FieldHasData(169) || FieldHasData(175) ||
                               FieldChecked(179) || FieldChecked(182) || FieldChecked(185) || FieldChecked(194) ||
                               AnyFieldHasData({79, 94, 111, 226});
    SetFieldChecked(supplementary ? 133 : 132);
    bool seeAttachments = attachments || GetFieldText(201).contains(QLatin1Char('C'));
    for (int n : {52, 69, 202, 215, 527})
        seeAttachments = seeAttachments || TextStartsWithAttachments(n);
    SetFieldChecked(seeAttachments ? 135 : 134);

    // Step 16, grand totals and codes.
    ClearOrphanCodeFields();
    SetFieldType(95, dtCurrency);
    Store(987, SumTable(kField987));
    Store(1352, V(72) + V(987));
    Store(98, V(216) + V(217));
    Store(378, V(208) + V(209));
    Store(79, SumTable(kSupplementaryIncome));
    Store(94, SumTable(kSupplementaryDeductions));
    Store(111, SumTable(kSupplementaryOffsets));
    SetFieldType(72, dtCurrencyCnt);
    long double withheld = SumTable(kTaxWithheld);
    if (HighestWorksheetNumber(1684) < 2) {
        if (FieldHasData(63))
            withheld += V(63);
    } else if (FieldHasData(2413)) {
        withheld += V(2413);
    }
    Store(72, withheld);
    if ((FieldPositive(42) || FieldPositive(45) || FieldPositive(48) || FieldPositive(51) || FieldPositive(54)) &&
        FieldIsEmpty(72))
        StoreShown(72, kShownNoValueMarker);
    Store(80, SumTable(kTotalIncome));
    Store(2389, SumTable(kTotalIncome));
    Store(95, SumTable(kTotalDeductions));
    Store(2390, SumTable(kTotalDeductions));
    Store(127, Raw(80) - Raw(95));
    if (FieldIsEmpty(127))
        StoreShown(127, kNoValueMarker);
    Store(96, Raw(127) - Raw(208) - Raw(209));
    if (FieldIsEmpty(96))
        StoreShown(96, kShownNoValueMarker);
    Store(112, V(99) + V(109) + V(106) + V(111));
    if (FieldIsEmpty(112))
        StoreShown(112, kShownNoValueMarker);
    DepreciationMethodCode();
    SpouseOffsetSummaryList();
}

// ---- repeating to a fixed point -----------------------------------------------------

int RecalculateReturnToFixedPoint()
{
    constexpr int kMaxPasses = 5;
    if (!FieldStoreAllocated())
        return 0;
    const TNetChangeScope scope;
    // Kept from one recompute to the next: bringing it up to the store then
    // copies only what changed since, instead of the whole store.
    static std::vector<TFieldCell> snapshot;
    TakeSnapshot(snapshot);
    int passes = 0;
    while (passes < kMaxPasses) {
        RecalculateReturn();
        ++passes;
        if (!TakeSnapshot(snapshot))
            break;
    }
    return passes;
}

}  // namespace dulo
