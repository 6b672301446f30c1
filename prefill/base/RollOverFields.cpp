#include "prefill/base/RollOverFields.h"

#include "prefill/base/WorksheetRollForward.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/Recalc.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/SaveOpen.h"
#include "store/TaxYearConstants.h"
#include "store/VariableManager.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dulo {

namespace {

struct TKeptRange {
    int first, last;
};

const TKeptRange kKept[] = {
    {1, 1}, {9, 9}, {11, 17}, {19, 19}, {21, 26}, {28, 30}, {33, 37}, {142, 142}, {172, 173},
    {176, 178}, {181, 181}, {184, 184}, {193, 193}, {250, 254}, {262, 263}, {265, 269}, {274, 274},
    {278, 283}, {379, 379}, {381, 382}, {463, 463}, {514, 514}, {580, 581}, {826, 828}, {831, 834},
    {927, 929}, {961, 961}, {984, 984}, {997, 997}, {1083, 1084}, {1314, 1317}, {1335, 1338}, {1429, 1431},
};

struct TReviewRange {
    int first, last;
    const char *key;
};

const TReviewRange kKeptReview[] = {
    {11, 16, "TWelcome06d"}, {28, 29, "TWelcome06d"}, {21, 26, "TWelcome06f"}, {961, 961, "TWelcome06f"},
    {34, 37, "TWelcome06l"}, {379, 379, "TWelcome06l"}, {176, 177, "TQPSI_04"}, {278, 283, "TQ11_02"},
    {382, 382, "TQ11_02"}, {826, 826, "TQPSI_06"}, {827, 827, "TQPSI_07"}, {828, 828, "TQPSI_08"},
    {831, 834, "TQ21_02"}, {1314, 1317, "TQ15_27"}, {1335, 1336, "TQPSI_15"}, {1337, 1338, "TQPSI_16"},
};

// How one grid list is reshaped. Insertions are applied one at a time, each
// on the row width the list has then; marks go into the rows whose first cell
// has text (or every row).
struct TListRule {
    std::initializer_list<int> fields;
    std::initializer_list<const char *> reviewKeys;
    int width;
    std::initializer_list<int> inserts;
    std::initializer_list<int> kept;
    std::initializer_list<std::pair<int, const char *>> marks;
    bool everyRow = false;
    bool onlyWithData = false;
};

const TListRule kRules[] = {
    {{102}, {"TQ08_12"}, 4, {3, 4, 5}, {0, 1, 6}, {{4, "N"}, {5, "2"}}},
    {{380}, {"TQPSI_13"}, 3, {}, {0, 1}, {}},
    {{399}, {}, 1, {}, {0}, {}},
    {{401}, {"TQ01_03"}, 6, {3, 3}, {0, 7}, {{3, "N"}, {4, "2"}}, false, true},
    {{402}, {"TQ02_02"}, 5, {3}, {0}, {{3, "N"}, {4, "2"}}, false, true},
    {{403}, {"TQ08_02"}, 4, {3}, {0, 4}, {{2, "N"}, {3, "2"}}},
    {{404}, {"TQ03_07"}, 10, {9}, {0, 1, 10}, {{8, "N"}, {9, "2"}}},
    {{405}, {"TQ03_11"}, 5, {4}, {0, 5}, {{3, "N"}, {4, "2"}}, false, true},
    {{409}, {"TQ09_02"}, 8, {6, 8}, {0, 9}, {{3, "N"}, {4, "N/A"}, {5, "N/A"}, {6, "N/A"}, {7, "2"}}, true},
    {{425}, {"TQ11_04"}, 4, {}, {0}, {}},
    {{426}, {"TQ11_05"}, 4, {}, {0}, {}},
    {{429}, {"TQ18_02"}, 3, {}, {0}, {}},
    {{441}, {"TQ15_10", "TQ15_12"}, 5, {}, {0, 1}, {}},
    {{442}, {"TQ15_10a", "TQ15_12a"}, 6, {}, {0, 1}, {}},
    {{443}, {"Q19.ForeignInterestReceived"}, 4, {}, {0}, {}},
    {{444}, {"TQ15_13", "TQ15_16"}, 4, {}, {0}, {}},
    {{447}, {"TQ19_04"}, 5, {4}, {0, 5}, {{3, "N"}, {4, "2"}}},
    {{448}, {"TQ19_08"}, 3, {}, {0}, {}},
    {{449}, {"TQ22_03"}, 2, {}, {0}, {}},
    {{461}, {"TQ32_02"}, 2, {}, {0}, {}},
    {{510}, {"TQ27_02"}, 2, {}, {0}, {}},
    {{564}, {"TQ24_05"}, 2, {}, {0}, {}},
    {{566}, {"TQ24_06"}, 2, {}, {0}, {}},
    {{568}, {"TQ24_07"}, 2, {}, {0}, {}},
    {{570}, {"TQ24_08"}, 2, {}, {0}, {}},
    {{572}, {"TQ24_09"}, 2, {}, {0}, {}},
    {{830}, {"TQ29_02"}, 2, {}, {0}, {}},
    {{450}, {"TQ23_03"}, 2, {1}, {0, 2}, {{2, "2"}}, false, true},
    {{453}, {"TQ25_04"}, 2, {1}, {0, 2}, {{2, "2"}}, false, true},
    {{459}, {"TQ30_02"}, 2, {1}, {0, 2}, {{2, "2"}}, false, true},
    {{462}, {"TQ33_02"}, 3, {}, {0}, {}},
    {{466}, {"TQPSI_11"}, 5, {}, {0, 1, 2}, {}},
    {{474}, {"TQPSI_12"}, 2, {}, {0}, {}},
    {{480}, {"TQ42_02"}, 4, {}, {0, 1}, {}},
    {{481}, {"TQ42_04"}, 3, {}, {0}, {}},
    {{492}, {"TQ38_05"}, 7, {}, {0}, {}},
    {{493}, {"Q19.ForeignOffshoreBanking"}, 4, {}, {0}, {}},
    {{500}, {"TQ40_01"}, 4, {4, 3}, {0, 4, 5}, {{4, "N"}, {5, "2"}}},
    {{508}, {"TQ17_02"}, 12, {}, {0}, {{5, "N"}, {6, "N/A"}, {7, "N/A"}, {8, "N/A"}, {9, "N/A"}, {10, "N/A"}, {11, "2"}}, true},
    {{554}, {"TQ21_03"}, 4, {}, {0, 2, 3}, {}},
    {{556}, {"TQ21_05"}, 4, {}, {0, 1}, {}},
    {{558}, {"TQ21_07"}, 6, {}, {0}, {}},
    {{560}, {"TQ21_09"}, 3, {}, {0, 2}, {}},
    {{574}, {"TQ28_05"}, 7, {}, {1, 2}, {}},
    {{592}, {"TQ11_09"}, 7, {}, {0, 1, 2}, {}},
    {{807}, {}, 2, {}, {0}, {}},
    {{813}, {"TQr6_13"}, 13, {}, {2, 3, 4}, {}},
    {{839}, {"TQ14_02", "TQ14_04"}, 2, {}, {0}, {}},
    {{840}, {"TQ14_03a", "TQ14_05"}, 3, {}, {0, 1}, {}},
    {{841}, {"TQ14_07", "TQ14_08"}, 3, {}, {0}, {}},
    {{843}, {"TQ15_23a"}, 5, {}, {0}, {}},
    {{844}, {"TQ15_24"}, 3, {}, {0}, {}},
    {{845}, {"Q19.OtherForeignIncomeReceived"}, 4, {}, {0}, {}},
    {{847}, {"TQ19_10"}, 5, {}, {0, 3, 4}, {{3, "N"}, {4, "2"}}},
    {{894}, {"TQ10_03"}, 15, {}, {0}, {}},
    {{895}, {"TQ10_10"}, 13, {}, {0}, {}},
    {{972}, {"TQM2_13"}, 6, {5, 6}, {2, 3, 4, 6, 7}, {{6, "N"}, {7, "2"}}},
    {{1394}, {"TQ15_13", "TQ15_14"}, 4, {}, {0}, {}},
};

const TListRule *RuleOf(int field)
{
    static const auto index = [] {
        std::vector<const TListRule *> v(kFieldCount + 1, nullptr);
        for (const TListRule &r : kRules)
            for (int f : r.fields)
                v[static_cast<size_t>(f)] = &r;
        return v;
    }();
    return field >= 1 && field <= kFieldCount ? index[static_cast<size_t>(field)] : nullptr;
}

// Pads a trailing part row so that every row has `width` cells.
void PadToWholeRows(QStringList &list, int width)
{
    while (list.size() % width != 0)
        list << QString();
}

// Row numbers from this one up are not counted as numbers.
constexpr int kLargestRowNumber = 1000000000;
// Where the allowance list, once rolled over, holds its row numbers.
constexpr int kNumberedWidth = 8, kNumberColumn = 7;

// The highest row number in `column` of a list of rows `width` cells wide
// (-1 when there is none); a cell past the end of a part row counts as empty.
int HighestNumberIn(const QStringList &list, int width, int column)
{
    int highest = -1;
    for (qsizetype i = column; i < list.size(); i += width) {
        bool ok = false;
        const int v = list[i].trimmed().toInt(&ok);
        if (ok && v > highest && v < kLargestRowNumber)
            highest = v;
    }
    return highest;
}

// Each row of the new list is built in one pass from the same row of last
// year's list, read in place: the lists can hold hundreds of thousands of
// cells, and every extra pass over them costs more than the work itself.
void ApplyRule(int field, const TListRule &rule)
{
    const QStringList *live = GetFieldLst(field);
    const bool hasData = live && !live->isEmpty();
    if (rule.onlyWithData && !hasData)
        return;
    if (hasData || field == 447)
        for (const char *key : rule.reviewKeys)
            MarkForReview(QString::fromLatin1(key));
    if (!hasData)
        return;

    // The column of last year's row each new column comes from (-1: an
    // inserted one). Insertions go in one at a time, as the rule lists them.
    std::vector<int> from(static_cast<size_t>(rule.width));
    for (int c = 0; c < rule.width; ++c)
        from[static_cast<size_t>(c)] = c;
    for (int at : rule.inserts)
        from.insert(from.begin() + std::min(static_cast<size_t>(at), from.size()), -1);
    const int width = static_cast<int>(from.size());
    // A row is marked by its first cell as it was, before the clearing.
    const int firstFrom = from[0];
    for (int c = 0; c < width; ++c)
        if (std::find(rule.kept.begin(), rule.kept.end(), c) == rule.kept.end())
            from[static_cast<size_t>(c)] = -1;
    std::vector<QString> mark(static_cast<size_t>(width));
    for (const auto &[col, text] : rule.marks)
        mark[static_cast<size_t>(col)] = QString::fromLatin1(text);

    // Each row of the allowance list is numbered after the highest number in
    // the list; once a row has its number that is the highest, so the search
    // runs once, over the one column.
    const int numberColumn = field == 401 ? kNumberColumn : -1;
    int highest = -1;
    if (numberColumn >= 0 && from[kNumberColumn] >= 0)
        highest = HighestNumberIn(*live, rule.width, from[kNumberColumn]);

    const QStringList &source = *live;
    const qsizetype cells = source.size();
    const qsizetype rows = (cells + rule.width - 1) / rule.width;
    static const QString kEmpty;
    auto *result = new QStringList;
    result->reserve(rows * width);
    for (qsizetype base = 0; base < cells; base += rule.width) {
        const auto cell = [&](int s) -> const QString & {
            return s >= 0 && base + s < cells ? source[base + s] : kEmpty;
        };
        const bool marked = rule.everyRow || !cell(firstFrom).isEmpty();
        for (int c = 0; c < width; ++c) {
            if (c == numberColumn) {
                const int next = highest + 1;
                result->append(QString::number(next));
                if (next < kLargestRowNumber)
                    highest = next;
            } else if (marked && !mark[static_cast<size_t>(c)].isNull()) {
                result->append(mark[static_cast<size_t>(c)]);
            } else {
                result->append(cell(from[static_cast<size_t>(c)]));
            }
        }
    }
    SetFieldLst(field, result);
}

void RollOverLosses()
{
    long double first = 0, second = 0;
    if (const QStringList *lines = GetFieldLst(1313); lines && !lines->isEmpty()) {
        if (lines->size() > 42)
            first = StrToFloatOrDefault(lines->at(42), 0);
        if (lines->size() > 43)
            second = StrToFloatOrDefault(lines->at(43), 0);
    }
    ClearField(516);
    if (!std::isfinite(first))
        first = 0;
    if (!std::isfinite(second))
        second = 0;
    if (first > 0 || second > 0) {
        SetFieldLst(516, QStringList{TVariableManager::ReplaceVariables(QStringLiteral("B/fwd Losses rolled over from <@LastYear>")),
                                     FloatToFixed(first, 8, 0), FloatToFixed(second, 8, 0)});
        MarkForReview(QStringLiteral("TQL1_01"));
    }
}

void ClearWorksheetList(int kind) { ClearField(kWorksheetListBase + kind); }

}  // namespace

bool RolloverClearsField(int field)
{
    for (const TKeptRange &r : kKept)
        if (field >= r.first && field <= r.last)
            return false;
    return true;
}

void ClearListColumns(QStringList &list, int width, std::initializer_list<int> kept)
{
    if (width <= 0)
        return;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (std::find(kept.begin(), kept.end(), static_cast<int>(i % width)) == kept.end())
            list[i].clear();
}

void MarkListRowsRolledOver(QStringList &list, int width, int nColumn, bool setN, int sourceColumn)
{
    if (width <= 0)
        return;
    for (qsizetype r = 0; (r + 1) * width <= list.size(); ++r) {
        if (list[r * width].isEmpty())
            continue;
        if (setN && nColumn >= 0 && nColumn < width)
            list[r * width + nColumn] = QStringLiteral("N");
        if (sourceColumn >= 0 && sourceColumn < width)
            list[r * width + sourceColumn] = QStringLiteral("2");
    }
}

int HighestListRowNumber()
{
    const QStringList *list = GetFieldLst(401);
    return list ? HighestNumberIn(*list, kNumberedWidth, kNumberColumn) : -1;
}

void RollOverListField(int field)
{
    if (GetFieldType(field) != dtList)
        return;
    if (field == 452)
        return;   // moved into 453 before the field loop
    if (field == 516) {
        RollOverLosses();
        return;
    }
    if (const TListRule *rule = RuleOf(field)) {
        ApplyRule(field, *rule);
        if (field >= 554 && field <= 560 && (field - 554) % 2 == 0) {
            const int flag = 831 + (field - 554) / 2;
            if (FieldHasData(field))
                SetFieldChecked(flag);
            else
                SetFieldUnchecked(flag);
        }
        return;
    }
    ClearField(field);
}

void RollOverReturn(const QString &fileName)
{
    // 1 to 4: items that carry in their own way.
    ClearField(768);
    {
        const long double v = FiniteVal(175);
        SetFieldVal(1429, v > 0 && v < 0.005L ? 0 : v);
    }
    if (WorksheetListNotEmpty(1486))
        ClearField(2237);
    TReviewManager::ClearReview(QStringLiteral("TQManagedFunds02"));
    TReviewManager::ClearReview(QStringLiteral("TfmEditCCB"));
    if (WorksheetListNotEmpty(469)) {
        LoadWorksheet(469, 1);
        SetFieldVal(1430, FiniteVal(1132));
        SetFieldVal(1431, FiniteVal(1133));
        SaveWorksheet(469, 1);
    } else {
        ClearField(1430);
        ClearField(1431);
    }
    if (FiniteVal(1421) > 0 || FiniteVal(1423) > 0 || FiniteVal(1425) > 0 || FiniteVal(1427) > 0) {
        SetFieldVal(1314, FiniteVal(1421) - FiniteVal(1422));
        SetFieldVal(1315, FiniteVal(1423) - FiniteVal(1424));
        SetFieldVal(1316, FiniteVal(1425) - FiniteVal(1426));
        SetFieldVal(1317, FiniteVal(1427) - FiniteVal(1428));
    }

    // Other work-related expense rows of last year's second grid go in front
    // of the first grid's rows and are reshaped with them.
    if (GetFieldType(452) == dtList && FieldHasData(452)) {
        QStringList combined = *GetFieldLst(452);
        PadToWholeRows(combined, 2);
        if (const QStringList *rows453 = GetFieldLst(453))
            combined += *rows453;
        ClearField(452);
        ClearField(453);
        SetFieldLst(453, combined);
    }

    // 5: the field loop.
    for (int n = 1; n <= kFieldCount; ++n) {
        const TDataType type = GetFieldType(n);
        if (n == 516) {
            RollOverLosses();
        } else if (type == dtList) {
            RollOverListField(n);
        } else if (type == dtWorksheet) {
            continue;
        } else if (RolloverClearsField(n)) {
            ClearField(n);
        } else if (FieldHasData(n)) {
            for (const TReviewRange &r : kKeptReview)
                if (n >= r.first && n <= r.last)
                    MarkForReview(QString::fromLatin1(r.key));
        }
    }

    // 6: the spouse of last year.
    {
        const QString text = GetFieldText(269);
        const QString t = DateTextIsBlank(text) ? QString() : text.left(10);
        const QString y = PreviousIncomeYearEndDate().toString(QStringLiteral("dd/MM/yyyy"));
        if (FieldChecked(266) || t == y) {
            for (int f = 266; f <= 269; ++f)
                ClearField(f);
            MarkForReview(QStringLiteral("TWelcome06g"));
        } else if (!t.isEmpty()) {
            for (int f : {262, 263, 265, 266, 267, 268, 269, 580, 581, 463})
                ClearField(f);
        }
    }

    // 7.
    if (FieldChecked(1083))
        SetFieldChecked(1448);
    else if (FieldChecked(1084))
        SetFieldChecked(1449);
    ClearField(1083);
    ClearField(1084);
    ClearField(753);

    // 8: the worksheets carried forward.
    TRollForward state;
    RollOverFilteredWorksheets(5, state);
    RollOverFilteredWorksheets(6, state);
    RollOverWorksheets(10, state);
    WorksheetTotals(10);
    SetFieldVal(591, FiniteVal(951));
    ClearField(753);
    RollOverWorksheets(12, state);
    WorksheetTotals(12);
    for (int f = 195; f <= 199; ++f)
        ClearField(f);
    RollOverWorksheets(4, state);
    WorksheetTotals(4);
    QSet<int> named;
    for (const QString &k : state.collectedKinds)
        if (k.toInt() > 0)
            named.insert(k.toInt());
    if (!named.isEmpty())
        for (int kind = 180; kind <= 199; ++kind)
            if (!named.contains(kind))
                ClearWorksheetList(kind);

    // 9 to 12.
    for (int kind = 451; kind <= 462; ++kind)
        ClearWorksheetList(kind);
    for (int f : {1220, 1550, 769})
        ClearField(f);
    RollOverFilteredWorksheets(19, state);
    ClearField(771);
    ClearField(772);
    RollOverFilteredWorksheets(22, state);
    ClearField(2084);
    for (int f = 774; f <= 778; ++f)
        ClearField(f);
    SetFieldInt(514, -1);
    RecalculateReturn();
    ClearField(764);
    ClearField(1200);
    for (int kind : {16, 602, 605}) {
        RollOverFilteredWorksheets(kind, state);
        WorksheetTotals(kind);
    }

    if (!fileName.isEmpty())
        SaveReturnFile(fileName);
}

}  // namespace dulo
