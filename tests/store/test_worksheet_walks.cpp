// The indexed worksheet walks against the plain scans: on the same returns
// (no worksheets, one, two, many with gaps in the numbering, records of one
// worksheet split apart, a worksheet open in the frame) both leave the whole
// store, the records and the current-worksheet fields byte for byte alike.
#include "store/DepreciationSchedule.h"
#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/IncomeItems.h"
#include "store/Recalc.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QIODevice>

#include <functional>

using namespace dulo;

namespace {

void PutCell(QDataStream &out, const TFieldCell &c);

void PutRecords(QDataStream &out, const TWorksheetList &list)
{
    out << quint32(list.size());
    for (const auto &rec : list) {
        out << bool(rec);
        if (rec) {
            out << quint16(rec->worksheet) << qint32(rec->field);
            PutCell(out, rec->cell);
        }
    }
}

void PutCell(QDataStream &out, const TFieldCell &c)
{
    out << int(c.type) << int(c.spare);
    out.writeRawData(reinterpret_cast<const char *>(c.value.data()), int(c.value.size()));
    out << bool(c.heapText) << (c.heapText ? *c.heapText : QString());
    out << bool(c.list) << (c.list ? *c.list : QStringList());
    out << bool(c.worksheets);
    if (c.worksheets)
        PutRecords(out, *c.worksheets);
}

// Every cell of the store with its records, and the state the walks keep.
QByteArray Store()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (int n = 1; n <= kFieldCount; ++n)
        PutCell(out, *FieldCell(n));
    out << CurrentWorksheetType << CurrentWorksheetNumber << bool(WorksheetPickList) << DataChanged;
    out << WorkAssetsInUse << BusinessAssetsInUse << BusinessLowCostAssetAnswer << OtherAssetsInUse
        << SmallBusinessPoolFlag;
    return bytes;
}

const int kTypes[] = {4, 5, 10, 11, 12, 16, 180, 602, 605, 799, 1333, 1675, 1680, 1682, 1684};

void Fill(int type, int number, int seed)
{
    LoadWorksheet(type, number);
    SetFieldStr(710, QStringLiteral("Sheet %1 of %2").arg(number).arg(type));
    for (int f = 712; f <= 742; ++f)
        if (f != 716 && f != 717 && f != 745)
            SetFieldVal(f, (seed * 7 + f * 3 + number) % 97 + (f % 3 ? 0.25L : 0));
    SetFieldStr(716, (number + seed) % 2 ? QStringLiteral("15/10/2007") : QStringLiteral("01/02/1990"));
    SetFieldStr(717, QStringLiteral("20/03/2008"));
    SetFieldStr(711, type == 11 || type == 12 ? QStringLiteral("01/09/2007") : QString::number(number + seed));
    const char *kinds[] = {"Buildings", "Motor vehicles", "Other than motor vehicles", "Intangible depreciating asset"};
    SetFieldStr(1116, QString::fromLatin1(kinds[(number + seed) % 4]));
    if ((number + seed) % 2)
        SetFieldChecked(745);
    else
        SetFieldChecked(1115);
    if (number % 3 == 0)
        SetFieldChecked(719);
    if (number % 2)
        SetFieldChecked(714);
    for (int f = 1143; f <= 1148; ++f)
        SetFieldVal(f, f % 11 + number);
    SaveWorksheet(type, number);
}

// The shapes of the lists the walks must treat alike.
enum TShape { kNone, kOne, kTwo, kMany, kGaps, kSplit, kOpenInFrame };

void BuildReturn(TShape shape, int seed)
{
    ClearAllFields();
    SetNewReturnDefaults();
    SetFieldStr(27, QStringLiteral("15/06/1946"));
    SetFieldVal(163, 1000);
    SetFieldChecked(2);
    for (int type : kTypes) {
        std::vector<int> numbers;
        switch (shape) {
        case kNone: break;
        case kOne: numbers = {1}; break;
        case kTwo: numbers = {1, 2}; break;
        case kGaps: numbers = {1, 2, 4, 5, 9}; break;
        default:
            for (int n = 1; n <= 12; ++n)
                numbers.push_back(n);
            break;
        }
        for (int n : numbers)
            Fill(type, n, seed + type);
        TWorksheetList *list = WorksheetList(type);
        if (shape == kSplit && list && list->size() > 3) {
            // One record of worksheet 2 moved to the end, one of 5 to the front.
            auto at = std::find_if(list->begin(), list->end(), [](const auto &r) { return r->worksheet == 2; });
            auto moved = std::move(*at);
            list->erase(at);
            list->push_back(std::move(moved));
            at = std::find_if(list->begin(), list->end(), [](const auto &r) { return r->worksheet == 5; });
            moved = std::move(*at);
            list->erase(at);
            list->insert(list->begin(), std::move(moved));
        }
    }
    if (shape == kOpenInFrame) {
        LoadWorksheet(4, 3);
        SetFieldVal(720, 4321);
        CurrentWorksheetNumber = 3;
    }
}

struct TRun {
    const char *name;
    std::function<QByteArray()> run;   // what the operation returns, beyond the store
};

// A different return read first, so that kept readings do not stand in for
// the walks being compared.
void ReadAnotherReturn()
{
    BuildReturn(kTwo, 50);
    RecalculateReturnToFixedPoint();
}

QByteArray RunOnce(TShape shape, const TRun &op, bool plain)
{
    ReadAnotherReturn();
    BuildReturn(shape, 1);
    PlainWorksheetScans = plain;
    const QByteArray result = op.run();
    PlainWorksheetScans = false;
    return result + Store();
}

QByteArray Flag(bool b) { return QByteArray(1, b ? '1' : '0'); }

const TRun kRuns[] = {
    {"recompute to the fixed point", [] { return QByteArray::number(RecalculateReturnToFixedPoint()); }},
    {"worksheet totals",
     [] {
         for (int type : {4, 10, 12, 16, 180, 602, 605, 799, 1486})
             WorksheetTotals(type);
         return QByteArray();
     }},
    {"capital allowances",
     [] {
         BusinessAssetsInUse = true;
         BuildCapitalAllowancesSchedule();
         return QByteArray();
     }},
    {"income items",
     [] {
         ETPTotals();
         SuperLumpSumTotals();
         SuperIncomeStreamTotals();
         return QByteArray();
     }},
    {"predicates", [] { return Flag(SuperLumpSumPaidAfterSixty()) + Flag(SuperStreamAgedSixtyOrOver()); }},
    {"loads and saves in a walk",
     [] {
         const TWorksheetWalk walk(4);
         const int k = WorksheetListNotEmpty(4) ? 13 : 0;
         for (int n = 1; n <= k; ++n) {
             LoadWorksheet(4, n);
             if (n % 4 == 1)
                 SetFieldVal(730 + n % 5, n);   // grows the worksheet
             if (n % 4 == 2)
                 ClearField(712);               // shrinks it
             SaveWorksheet(4, n);
         }
         DeleteWorksheet(4, 2);
         for (int n = 1; n <= k; ++n) {
             LoadWorksheetFromList(WorksheetList(4), n);
             LoadWorksheetRaw(WorksheetList(4), n);
             LoadWorksheet(4, n);
             SaveWorksheet(4, n);
         }
         return QByteArray();
     }},
};

class WorksheetWalks : public test::StoreTest {
protected:
    void TearDown() override
    {
        PlainWorksheetScans = false;
        test::StoreTest::TearDown();
    }
};

TEST_F(WorksheetWalks, LeaveTheStoreAsThePlainScansDo)
{
    for (TShape shape : {kNone, kOne, kTwo, kMany, kGaps, kSplit, kOpenInFrame})
        for (const TRun &op : kRuns) {
            const QByteArray plain = RunOnce(shape, op, true);
            const QByteArray indexed = RunOnce(shape, op, false);
            EXPECT_TRUE(plain == indexed) << op.name << ", shape " << shape;
        }
}

TEST_F(WorksheetWalks, SavesOutsideAWalkKeepTheirOrder)
{
    // A worksheet whose records lie apart is saved as one run where its first
    // record stood, highest field first.
    BuildReturn(kSplit, 3);
    LoadWorksheet(4, 2);
    SetFieldVal(740, 7);
    SaveWorksheet(4, 2);
    const TWorksheetList &list = *WorksheetList(4);
    size_t first = list.size(), last = 0, count = 0;
    int previousField = 1 << 20;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->worksheet == 2) {
            first = std::min(first, i);
            last = i;
            ++count;
            EXPECT_LT(list[i]->field, previousField);
            previousField = list[i]->field;
        }
    EXPECT_EQ(last - first + 1, count);
    EXPECT_EQ(list[first - 1]->worksheet, 1);
}

}  // namespace
