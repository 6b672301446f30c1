#pragma once
// Carries last year's worksheets into the income year 1 July 2007 to 30 June
// 2008: closing values become opening values, the year's decline in value and
// pool deductions are worked out again, worksheets that no longer apply are
// deleted and every carried worksheet is registered for review. Works on the
// live store while it holds last year's return.
#include <QString>
#include <QStringList>

namespace dulo {

// What a roll-over collects while it carries the rental properties forward.
struct TRollForward {
    QStringList collectedKinds;   // depreciation kinds the properties name
    QString propertyKey;          // review key of the property being carried
};

// The review key of the last rental property the roll-over carried forward;
// cleared with the return session and by the rental Delete.
extern QString RolledOverPropertyKey;

int NumberOfWorksheets(int kind);
void RollOverFilteredWorksheets(int kind, TRollForward &state);
void RollOverWorksheets(int kind, TRollForward &state);
// True when worksheet `number` (loaded in the current-worksheet fields) is to
// be deleted.
bool RollOverWorksheet(int kind, int number, TRollForward &state);
bool RollOverDepreciationAsset(int kind, const TRollForward &state);
void RecalculateDeclineInValue();
void RollOverLowValuePool();
void CalculateLowValuePool();

// A field's amount, with anything not finite read as 0.
long double FiniteVal(int field);

}  // namespace dulo
