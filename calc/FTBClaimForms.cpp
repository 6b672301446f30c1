#include "calc/FTBClaimForms.h"

#include "calc/FTBHelpers.h"
#include "calc/FTBPeriods.h"
#include "platform/DateFormats.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"
#include "store/Worksheets.h"
#include "store/Rounding.h"

#include <cmath>
#include <memory>

namespace dulo {

namespace {

QString DateText(const QDate &d) { return FormatShortDate(d); }

// The claim's list-of-worksheets field of a kind, emptied and made a list.
void ResetWorksheetKind(int kind)
{
    const int f = kWorksheetListBase + kind;
    ClearField(f);
    if (TFieldCell *c = FieldCell(f)) {
        c->freeContent();
        c->zeroValue();
        c->type = dtWorksheet;
        c->worksheets = std::make_unique<TWorksheetList>();
    }
}

// A current-worksheet field given a fresh cell before it is written, so a
// value of another type left there cannot refuse the new one.
void Fresh(int f)
{
    ClearField(f);
    ResetFieldCell(f, dtNone);
}

void PutText(int f, const QString &text)
{
    Fresh(f);
    SetFieldStr(f, text);
}

void PutNumber(int f, long double v)
{
    Fresh(f);
    SetFieldVal(f, v);
}

void PutChecked(int f, bool checked)
{
    if (GetFieldType(f) != dtCheckBox)
        Fresh(f);
    if (checked)
        SetFieldChecked(f);
    else
        SetFieldUnchecked(f);
}

QStringList *NewList(int f)
{
    Fresh(f);
    SetFieldLst(f, new QStringList());
    return GetFieldLst(f);
}

QStringList ListCells(int f)
{
    const QStringList *l = GetFieldLst(f);
    return l ? *l : QStringList();
}

QString CellAt(const QStringList &cells, qsizetype i) { return i >= 0 && i < cells.size() ? cells[i] : QString(); }

bool AnyHasData(std::initializer_list<int> fields)
{
    for (int f : fields)
        if (FieldHasData(f))
            return true;
    return false;
}

void ClearAll(std::initializer_list<int> fields)
{
    for (int f : fields)
        Fresh(f);
}

// Payer periods of one recipient into the periods list (payer, from, to) and
// the totals list (payer, whole-dollar total).
void FillPayerLists(TPayersArray payers, int recipient, int totalsField, int periodsField)
{
    QStringList *totals = NewList(totalsField);
    QStringList *periods = NewList(periodsField);
    bool any = false;
    for (const TPayerPeriod &p : payers)
        if (p.recipientNumber == recipient && p.amount != 0) {
            *periods << QString::number(p.payerNumber) << DateText(p.fromDate) << DateText(p.toDate);
            any = true;
        }
    if (!any)
        return;
    for (;;) {
        const TPayerPeriod *first = nullptr;
        for (const TPayerPeriod &p : payers)
            if (p.recipientNumber == recipient && p.amount != 0) {
                first = &p;
                break;
            }
        if (!first)
            break;
        const int payer = first->payerNumber;
        long double sum = 0;
        for (TPayerPeriod &p : payers)
            if (p.recipientNumber == recipient && p.payerNumber == payer) {
                sum += p.amount;
                p.amount = 0;
            }
        *totals << QString::number(payer) << QString::number(ClampedInteger<long long>(std::nearbyintl(sum)));
    }
}

// The claimant worksheet's copies of the return fields.
void CopyIntoWorksheet(int source, int target)
{
    if (FieldIsEmpty(source))
        return;
    switch (GetFieldType(source)) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
        Fresh(target);
        SetFieldType(target, GetFieldType(source));
        SetFieldVal(target, GetFieldVal(source, false), true);
        break;
    case dtString:
    case dtSmallStr:
        Fresh(target);
        SetFieldStr(target, GetFieldStr(source), true);
        break;
    case dtCheckBox:
        PutChecked(target, FieldChecked(source));
        break;
    case dtList:
        Fresh(target);
        SetFieldLst(target, ListCells(source));
        break;
    default:
        break;
    }
}

// The first payer of a totals list (payer, total) and the first two of its
// periods in a periods list (payer, from, to).
struct FirstPayer {
    bool present = false;
    QString total;
    QString periods[4];
};

FirstPayer FirstPayerOf(const QStringList &totals, const QStringList &periods)
{
    FirstPayer out;
    if (totals.size() < 2)
        return out;
    out.present = true;
    const QString payer = totals[0];
    out.total = totals[1];
    int found = 0;
    for (qsizetype i = 0; i + 3 <= periods.size() && found < 2; i += 3)
        if (periods[i] == payer) {
            out.periods[found * 2] = periods[i + 1];
            out.periods[found * 2 + 1] = periods[i + 2];
            ++found;
        }
    return out;
}

void PutTextIfAny(int f, const QString &text)
{
    if (text.isEmpty())
        Fresh(f);
    else
        PutText(f, text);
}

// Copies a cell of the loaded worksheet to another field (type kept).
std::unique_ptr<TFieldCell> CloneCell(int f)
{
    const TFieldCell *c = FieldCell(f);
    return c ? std::make_unique<TFieldCell>(c->clone()) : nullptr;
}

void PutCell(int f, const TFieldCell *cell)
{
    Fresh(f);
    if (TFieldCell *c = FieldCell(f); c && cell)
        *c = cell->clone();
}

void WriteReturnToWorkPeriod(int f, int number, const TReturnToWorkPeriod *p)
{
    for (int i = 0; i < 10; ++i)
        Fresh(f + i);
    SetFieldStr(f, QStringLiteral("RETURN TO WORK PERIOD %1").arg(number));
    if (!p)
        return;
    if (p->dependantNumber != 0)
        SetFieldInt(f + 1, p->dependantNumber);
    PutTextIfAny(f + 2, p->dateStopped);
    PutTextIfAny(f + 3, p->dateReturned);
    PutTextIfAny(f + 4, p->code);
    if (p->spouseNumber != 0)
        SetFieldInt(f + 5, p->spouseNumber);
    PutTextIfAny(f + 6, p->firstStart);
    PutTextIfAny(f + 7, p->firstStop);
    PutTextIfAny(f + 8, p->secondStart);
    PutTextIfAny(f + 9, p->secondStop);
}

// One family profile in a place of a printed page: header from `start`,
// up to four dependants of up to two periods each.
void WriteProfilePlace(const TFamilyProfile &profile, bool firstPlace)
{
    const int start = firstPlace ? 712 : 1112;
    PutTextIfAny(start, DateText(profile.fromDate));
    PutTextIfAny(start + 1, DateText(profile.toDate));
    if (profile.spouseNumber >= 1)
        PutNumber(start + 2, profile.spouseNumber);
    else
        Fresh(start + 2);
    PutNumber(start + 3, (profile.agreedPercent > 0 && profile.agreedPercent < 100) ? profile.agreedPercent : 0);

    static constexpr int kFirstBlocks[4] = {716, 727, 738, 1160};
    static constexpr int kSecondBlocks[4] = {1116, 1127, 1138, 1149};
    const int *blocks = firstPlace ? kFirstBlocks : kSecondBlocks;
    std::vector<int> dependants;
    for (const TDependantPeriod &q : profile.dependantPeriods)
        if (std::find(dependants.begin(), dependants.end(), q.dependantNumber) == dependants.end())
            dependants.push_back(q.dependantNumber);
    for (size_t b = 0; b < dependants.size() && b < 4; ++b) {
        const int f = blocks[b];
        for (int i = 0; i < 11; ++i)
            Fresh(f + i);
        PutNumber(f, dependants[b]);
        int written = 0;
        for (const TDependantPeriod &q : profile.dependantPeriods) {
            if (q.dependantNumber != dependants[b])
                continue;
            if (written == 2)
                break;
            const int g = f + 1 + written * 5;
            PutTextIfAny(g, DateText(q.fromDate));
            PutTextIfAny(g + 1, DateText(q.toDate));
            if (q.careCode.contains(QLatin1Char('S')))
                PutText(g + 2, QStringLiteral("S"));
            if (q.careCode.contains(QLatin1Char('B')))
                PutText(g + 3, QStringLiteral("B"));
            if (q.carePercent != 100)
                PutNumber(g + 4, q.carePercent);
            ++written;
        }
    }
}

int IntOfCell(int f) { return static_cast<int>(FTBCellNumber(FieldCell(f))); }

int NextAIWorksheetNumber() { return FTBWorksheetCount(27) + 1; }

}  // namespace

TReturnToWorkPeriod ReadReturnToWorkPeriod(int index)
{
    TReturnToWorkPeriod p;
    p.periodNumber = static_cast<int>(FTBCellNumber(FTBWorksheetCell(1333, index, 711)));
    p.dependantNumber = static_cast<int>(FTBCellNumber(FTBWorksheetCell(1333, index, 712)));
    p.dateStopped = FTBWorksheetText(1333, index, 713);
    p.dateReturned = FTBWorksheetText(1333, index, 714);
    p.code = FTBWorksheetText(1333, index, 715);
    p.spouseNumber = static_cast<int>(FTBCellNumber(FTBWorksheetCell(1333, index, 716)));
    GetWorksheetListRows(1333, index, 717, p.otherIncomeDates);
    p.firstStart = CellAt(p.otherIncomeDates, 0);
    p.firstStop = CellAt(p.otherIncomeDates, 1);
    p.secondStart = CellAt(p.otherIncomeDates, 2);
    p.secondStop = CellAt(p.otherIncomeDates, 3);
    return p;
}

bool UpdateFTBPayerLists()
{
    EmptyCurrentWorksheetFields();
    if (FieldIsEmpty(1246) && FieldIsEmpty(1247) && FieldIsEmpty(1248)) {
        ClearField(771);
        return true;
    }

    // Which spouse the claimant had on the last day of the year.
    const int spouseCount = FTBWorksheetCount(19);
    const int lastSpouse = SpouseOnDate(FTBYearEnd());
    for (int n = 1; n <= spouseCount; ++n) {
        if (!FTBWorksheetHasValue(19, n - 1, 712))
            continue;
        LoadWorksheet(19, n);
        const TDataType t = GetFieldType(1109);
        if ((t == dtString || t == dtSmallStr)
            && (GetFieldStr(1109) == QLatin1String("Y") || GetFieldStr(1109) == QLatin1String("N")))
            Fresh(1109);
        PutChecked(1109, n - 1 == lastSpouse);
        SaveWorksheet(19, n);
    }

    // One worksheet per family profile.
    TAllFamilyProfiles profiles;
    BuildFamilyProfiles(profiles);
    ResetWorksheetKind(26);
    for (size_t i = 0; i < profiles.size(); ++i) {
        const TFamilyProfile &p = profiles[i];
        const int n = static_cast<int>(i) + 1;
        LoadWorksheet(26, n);
        SetFieldInt(710, n);
        if (p.spouseNumber != 0)
            SetFieldInt(713, p.spouseNumber);
        SetFieldStr(711, DateText(p.fromDate));
        SetFieldStr(712, DateText(p.toDate));
        if (p.agreedPercent > 0 && p.agreedPercent < 100)
            SetFieldInt(714, p.agreedPercent);
        QStringList rows;
        for (const TDependantPeriod &q : p.dependantPeriods)
            rows << QString::number(q.dependantNumber) << DateText(q.fromDate) << DateText(q.toDate) << q.careCode
                 << QString::number(q.carePercent);
        if (!rows.isEmpty())
            SetFieldLst(715, rows);
        SaveWorksheet(26, n);
    }

    TPayersArray payers;
    BuildPayerPeriods(payers);

    // The claimant worksheet.
    ResetWorksheetKind(20);
    LoadWorksheet(20, 1);
    static constexpr int kCopies[10][2] = {{11, 710}, {12, 711}, {13, 712}, {14, 713}, {15, 714},
                                           {16, 715}, {1246, 716}, {1247, 717}, {1248, 718}, {1249, 721}};
    for (const auto &c : kCopies)
        CopyIntoWorksheet(c[0], c[1]);
    FillPayerLists(payers, 0, 719, 720);
    SaveWorksheet(20, 1);

    for (int n = 1; n <= spouseCount; ++n) {
        LoadWorksheet(19, n);
        PutNumber(1110, n);
        FillPayerLists(payers, n, 1107, 1108);
        SaveWorksheet(19, n);
    }

    const int dependantCount = FTBWorksheetCount(22);
    int multipleBirths = 0;
    for (int i = 0; i < dependantCount; ++i)
        if (FTBCellNumber(FTBWorksheetCell(22, i, 1136)) > 2)
            ++multipleBirths;
    for (int i = 1; i <= dependantCount; ++i) {
        LoadWorksheet(22, i);
        PutNumber(733, multipleBirths > 2 ? FTBCellNumber(FieldCell(1136)) : 1);
        PutNumber(1107, i);
        SaveWorksheet(22, i);
    }
    return true;
}

void PrepareFTBClaimForms()
{
    if (FTBWorksheetCount(20) < 1)
        return;

    const bool noBankDetails = FieldChecked(33);
    PutChecked(1242, noBankDetails);
    PutChecked(1243, !noBankDetails);
    const bool previousSurname = FieldChecked(10);
    PutChecked(1244, previousSurname);
    PutChecked(1245, !previousSurname);

    // Claimant: first payer and the overseas periods on the form.
    LoadWorksheet(20, 1);
    {
        const FirstPayer first = FirstPayerOf(ListCells(719), ListCells(720));
        if (first.present)
            PutNumber(722, StrToFloatOrDefault(first.total.trimmed(), 0));
        for (int k = 0; k < 4; ++k)
            PutTextIfAny(723 + k, first.periods[k]);
        const QStringList overseas = ListCells(721);
        for (int k = 0; k < 4; ++k)
            PutTextIfAny(727 + k, CellAt(overseas, k));
    }
    const long double claimantTotal = GetFieldVal(722, false);
    QString claimantForm[8];
    for (int k = 0; k < 8; ++k)
        claimantForm[k] = GetFieldText(723 + k);
    SaveWorksheet(20, 1);

    LoadWorksheet(19, 1);
    {
        const long double total = std::nearbyintl(claimantTotal * 10000) / 10000;
        if (total == 0)
            Fresh(1125);
        else
            PutNumber(1125, total);
        for (int k = 0; k < 8; ++k)
            PutTextIfAny(1126 + k, claimantForm[k]);
    }
    SaveWorksheet(19, 1);

    const int spouseCount = FTBWorksheetCount(19);
    std::unique_ptr<TFieldCell> spouse1[5];
    for (int n = 1; n <= spouseCount; ++n) {
        LoadWorksheet(19, n);
        PutText(1116, GetFieldText(713) + QLatin1Char(' ') + GetFieldText(714));
        if (AnyHasData({1111, 1112, 1113, 1114, 1115}))
            ClearAll({1111, 1112, 1113, 1114, 1115});
        const FirstPayer first = FirstPayerOf(ListCells(1107), ListCells(1108));
        if (first.present)
            PutNumber(1111, StrToFloatOrDefault(first.total.trimmed(), 0));
        for (int k = 0; k < 4; ++k)
            PutTextIfAny(1112 + k, first.periods[k]);
        if (GetFieldText(710).startsWith(QLatin1String("Worksheet No "))) {
            PutChecked(1117, false);
            PutChecked(1118, false);
        } else {
            const bool atYearEnd = FieldChecked(1109);
            PutChecked(1117, atYearEnd);
            PutChecked(1118, !atYearEnd);
        }
        PutText(1119, QStringLiteral("SPOUSE ") + QString::number(n));
        if (n == 1)
            for (int k = 0; k < 5; ++k)
                spouse1[k] = CloneCell(1111 + k);
        SaveWorksheet(19, n);
    }
    if (spouseCount >= 1) {
        LoadWorksheet(19, 2);
        for (int k = 0; k < 5; ++k)
            PutCell(1120 + k, spouse1[k].get());
        SaveWorksheet(19, 2);
    }

    // Dependants: two to a form page; an odd index carries the previous one.
    const int dependantCount = FTBWorksheetCount(22);
    static constexpr int kTextPairs[10][2] = {{1117, 1130}, {1118, 1111}, {1121, 1133}, {1122, 1108}, {1123, 1109},
                                              {1125, 1112}, {1126, 1113}, {1127, 1114}, {1128, 1115}, {1129, 1116}};
    static constexpr int kBoxPairs[3][2] = {{1119, 1131}, {1120, 1132}, {1124, 1110}};
    for (int i = 0; i < dependantCount; ++i) {
        LoadWorksheet(22, i + 1);
        if (AnyHasData({1116, 1112, 1113, 1114, 1115, 1108, 1109, 1110}))
            ClearAll({1116, 1112, 1113, 1114, 1115, 1108, 1109, 1110});
        PutTextIfAny(1130, GetFieldText(741));
        PutTextIfAny(1133, GetFieldText(713));
        const bool male = FieldChecked(735);
        PutChecked(1131, male);
        PutChecked(1132, !male);
        PutText(1111, GetFieldText(711) + QLatin1Char(' ') + GetFieldText(712));
        const int first = (i % 2 == 1) ? i : i + 1;
        PutText(1134, QStringLiteral("DEPENDANT ") + QString::number(first));
        PutText(1135, QStringLiteral("DEPENDANT ") + QString::number(first + 1));
        if (IntOfCell(733) > 2)
            PutText(1116, QStringLiteral("M"));
        const QStringList overseas = ListCells(747);
        for (int k = 0; k < 4; ++k)
            PutTextIfAny(1112 + k, CellAt(overseas, k));
        const QStringList action = ListCells(745);
        if (!action.isEmpty()) {
            PutTextIfAny(1108, CellAt(action, 1));
            PutTextIfAny(1109, CellAt(action, 2));
            PutChecked(1110, !CellAt(action, 3).isEmpty());
        } else {
            Fresh(1108);
            Fresh(1109);
            PutChecked(1110, false);
        }
        if (AnyHasData({1117, 1118, 1119, 1120, 1121, 1122, 1123, 1124, 1125, 1126, 1127, 1128, 1129}))
            for (int f = 1117; f <= 1129; ++f)
                Fresh(f);
        if (i % 2 == 1) {
            for (const auto &p : kTextPairs)
                PutTextIfAny(p[0], FTBWorksheetText(22, i - 1, p[1]));
            for (const auto &p : kBoxPairs)
                PutChecked(p[0], FTBWorksheetChecked(22, i - 1, p[1]));
        } else if (i == dependantCount - 1) {
            for (const auto &p : kTextPairs) {
                PutTextIfAny(p[0], GetFieldText(p[1]));
                Fresh(p[1]);
            }
            for (const auto &p : kBoxPairs) {
                PutChecked(p[0], FieldChecked(p[1]));
                PutChecked(p[1], false);
            }
        }
        SaveWorksheet(22, i + 1);
    }

    ClearField(777);
    ClearField(1296);
    TAllFamilyProfiles profiles;
    BuildFamilyProfiles(profiles);

    // Periods that do not fit on a page: a dependant's third and later
    // periods and the fifth and later dependants of a profile.
    QStringList overflow;
    for (size_t p = 0; p < profiles.size(); ++p) {
        TTallyarray tally;
        for (const TDependantPeriod &q : profiles[p].dependantPeriods) {
            auto it = std::find_if(tally.begin(), tally.end(),
                                   [&](const TTally &t) { return t.dependantNumber == q.dependantNumber; });
            if (it == tally.end()) {
                tally.push_back({q.dependantNumber, 0});
                it = tally.end() - 1;
            }
            ++it->count;
            const size_t position = static_cast<size_t>(it - tally.begin());
            if (it->count >= 3 || position >= 4)
                overflow << QString::number(p + 1) << QString::number(q.dependantNumber) << DateText(q.fromDate)
                         << DateText(q.toDate) << q.careCode << QString::number(q.carePercent);
        }
    }
    if (!overflow.isEmpty())
        SetFieldLst(1296, overflow);

    // Profile pages: 1 and 2 on page 1, 3 alone on page 2, then two a page.
    const int returnToWorkCount = FTBWorksheetCount(1333);
    std::vector<TReturnToWorkPeriod> periods;
    for (int k = 0; k < returnToWorkCount; ++k)
        periods.push_back(ReadReturnToWorkPeriod(k));
    const int profileCount = static_cast<int>(profiles.size());
    const int pageCount = profileCount <= 2 ? (profileCount > 0 ? 1 : 0) : 2 + (profileCount - 3 + 1) / 2;
    bool page2Written = false;
    for (int page = 1; page <= pageCount; ++page) {
        int firstProfile, secondProfile;   // 1-based; 0 for none
        if (page == 1) {
            firstProfile = 1;
            secondProfile = profileCount >= 2 ? 2 : 0;
        } else if (page == 2) {
            firstProfile = 3;
            secondProfile = 0;
        } else {
            firstProfile = 2 * page - 2;
            secondProfile = 2 * page - 1 <= profileCount ? 2 * page - 1 : 0;
        }
        LoadWorksheet(26, page);
        WriteProfilePlace(profiles[firstProfile - 1], true);
        if (secondProfile)
            WriteProfilePlace(profiles[secondProfile - 1], false);
        if (page >= 3) {
            PutText(1195, QStringLiteral("FAMILY PROFILE ") + QString::number(2 * page - 2));
            PutText(1196, QStringLiteral("FAMILY PROFILE ") + QString::number(2 * page - 1));
        }
        if (page == 2 && !periods.empty()) {
            WriteReturnToWorkPeriod(1190, 1, &periods[0]);
            page2Written = true;
        }
        SaveWorksheet(26, page);
    }
    if (!periods.empty() && !page2Written) {
        LoadWorksheet(26, 2);
        WriteReturnToWorkPeriod(1190, 1, &periods[0]);
        SaveWorksheet(26, 2);
    }

    // Return-to-work periods 2 and on: two a form page.
    ClearField(2099);
    const int periodCount = static_cast<int>(periods.size());
    for (int k = 2; k <= periodCount; k += 2) {
        const int page = k / 2;
        LoadWorksheet(1348, page);
        WriteReturnToWorkPeriod(1100, k, &periods[k - 1]);
        if (k + 1 <= periodCount)
            WriteReturnToWorkPeriod(1190, k + 1, &periods[k]);
        else
            WriteReturnToWorkPeriod(1190, k + 1, nullptr);
        SaveWorksheet(1348, page);
    }
}

QString FTBTaxpayerLabel()
{
    return GetFieldText(8) + QLatin1Char(' ') + GetFieldText(7) + QStringLiteral(" (TFN: ") + GetFieldText(1)
           + QStringLiteral(") ") + QStringLiteral(" (DOB: ") + GetFieldText(27) + QLatin1Char(')');
}

namespace {

void StoreAIWorksheet(const QString &f710, const QString &f711, const QStringList &f714)
{
    const int n = NextAIWorksheetNumber();
    LoadWorksheet(27, n);
    SetFieldStr(710, f710);
    SetFieldStr(711, f711);
    if (!f714.isEmpty())
        SetFieldLst(714, f714);
    SaveWorksheet(27, n);
}

QString DependantLabel(int number) { return QStringLiteral("DEPENDANT NUMBER ") + QString::number(number); }

void StartAI()
{
    EmptyCurrentWorksheetFields();
    ResetWorksheetKind(27);
}

}  // namespace

void BuildFTBActionTestAI()
{
    StartAI();
    const QString label = FTBTaxpayerLabel();
    const int dependants = FTBWorksheetCount(22);
    QStringList action;
    for (int i = 0; i < dependants; ++i) {
        GetWorksheetListRows(22, i, 745, action);
        if (action.size() <= 4)
            continue;
        QStringList rows;
        for (qsizetype r = 4; r < action.size(); r += 4)
            rows << CellAt(action, r + 1) << CellAt(action, r + 2)
                 << (CellAt(action, r + 3).isEmpty() ? QString() : QStringLiteral("X"));
        StoreAIWorksheet(DependantLabel(i + 1), label, rows);
    }
}

void BuildFTBPeriodsOverseasAI()
{
    StartAI();
    const QString label = FTBTaxpayerLabel();
    const QStringList claimant = ListCells(1249);
    if (claimant.size() > 4)
        StoreAIWorksheet(label, label, claimant.mid(4));
    const int dependants = FTBWorksheetCount(22);
    QStringList overseas;
    for (int i = 0; i < dependants; ++i) {
        GetWorksheetListRows(22, i, 747, overseas);
        if (overseas.size() > 4)
            StoreAIWorksheet(DependantLabel(i + 1), label, overseas.mid(4));
    }
}

namespace {

void IncomeRelevantFor(const QString &who, const QStringList &totals, const QStringList &periods, const QString &label)
{
    for (qsizetype t = 0; t + 2 <= totals.size(); t += 2) {
        const QString payer = totals[t];
        QStringList payerPeriods;
        for (qsizetype i = 0; i + 3 <= periods.size(); i += 3)
            if (periods[i] == payer)
                payerPeriods << periods[i + 1] << periods[i + 2];
        QString amount;
        if (t == 0) {
            // The first payer's first two periods are on the claim form.
            if (payerPeriods.size() <= 4)
                continue;
            payerPeriods = payerPeriods.mid(4);
            amount = QStringLiteral("As per FTB claim form");
        } else {
            amount = QString::number(ClampedInteger<long long>(std::nearbyintl(StrToFloatOrDefault(totals[t + 1].trimmed(), 0))));
        }
        const int n = NextAIWorksheetNumber();
        LoadWorksheet(27, n);
        SetFieldStr(710, who);
        SetFieldStr(711, QStringLiteral("$") + amount);
        if (!payerPeriods.isEmpty())
            SetFieldLst(712, payerPeriods);
        SetFieldStr(713, QStringLiteral("Payer number ") + payer);
        SetFieldStr(714, label);
        SaveWorksheet(27, n);
    }
}

}  // namespace

void BuildFTBIncomeRelevantAI()
{
    StartAI();
    const QString label = FTBTaxpayerLabel();
    QStringList totals, periods;
    GetWorksheetListRows(20, 0, 719, totals);
    GetWorksheetListRows(20, 0, 720, periods);
    IncomeRelevantFor(GetFieldText(8) + QLatin1Char(' ') + GetFieldText(7) + QLatin1Char(' ') + GetFieldText(1), totals,
                      periods, label);
    const int spouses = FTBWorksheetCount(19);
    for (int n = 1; n <= spouses; ++n) {
        GetWorksheetListRows(19, n - 1, 1107, totals);
        GetWorksheetListRows(19, n - 1, 1108, periods);
        IncomeRelevantFor(QStringLiteral("Spouse number ") + QString::number(n), totals, periods, label);
    }
}

void BuildFTBOtherIncomeAI()
{
    StartAI();
    const QString label = FTBTaxpayerLabel();
    const int count = FTBWorksheetCount(1333);
    for (int k = 0; k < count; ++k) {
        const TReturnToWorkPeriod p = ReadReturnToWorkPeriod(k);
        if (p.otherIncomeDates.size() <= 4)
            continue;
        const int n = NextAIWorksheetNumber();
        LoadWorksheet(27, n);
        SetFieldStr(710, p.spouseNumber > 0 ? QStringLiteral("Spouse number %1").arg(p.spouseNumber)
                                            : QStringLiteral("Taxpayer"));
        SetFieldStr(711, QStringLiteral("Dependant number %1").arg(p.dependantNumber));
        if (!p.dateStopped.isEmpty())
            SetFieldStr(712, p.dateStopped);
        if (!p.dateReturned.isEmpty())
            SetFieldStr(713, p.dateReturned);
        SetFieldStr(714, label);
        SetFieldLst(715, p.otherIncomeDates.mid(4));
        SaveWorksheet(27, n);
    }
}

bool DeleteAllFTBData()
{
    std::vector<int> collected;
    for (int f = 1242; f <= 1299; ++f) {
        if (f == 1268 || f == 1269 || f == 1270 || f == 1274 || f == 1277 || f == 1281 || f == 1297 || f == 1298)
            continue;
        if (FieldHasData(f))
            collected.push_back(f);
    }
    for (int f : {773, 770, 771, 777, 2084})
        if (FieldHasData(f))
            collected.push_back(f);

    bool answeredYes = false;
    if (!collected.empty()) {
        const bool screen99 = InterviewPosition.screen == 99;
        const QString text =
            screen99 ? QStringLiteral("Data exists for this item. Are you sure you want to delete it? If you select 'Yes' "
                                      "all data for this item will be lost.")
                     : QStringLiteral("You have previously entered FTB data, are you sure you want to continue with this "
                                      "deletion?\rIf you select \"Yes\" all FTB data will be lost.");
        if (!ConfirmWarning(text, QStringLiteral("Warning You Are About to Delete Data"))) {
            ClearField(2328);
            return false;
        }
        answeredYes = true;
    }
    for (int f : collected)
        ClearField(f);
    if (answeredYes && InterviewPosition.section != 79 && InterviewPosition.screen != 99)
        ClearHistory();
    ClearField(2328);
    return true;
}

}  // namespace dulo
