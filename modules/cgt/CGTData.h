#pragma once
// The vocabulary of the capital gains data: the worksheet kinds and their
// list fields, the asset codes with their status and type group, the cost
// element codes and pick lists, the event codes, the row layouts of the
// worksheet lists and the meaning of the current-worksheet fields. The
// question screens, the worksheet screens and the choice screens all read
// these declarations; none of them repeats a number written here.
#include <QString>
#include <QStringList>

#include <optional>

namespace dulo::cgt {

// ---- worksheet kinds ------------------------------------------------------------------
// One registered asset or event is one worksheet of a kind; the worksheets of
// kind k are kept as records in list field 751 + k.
enum TCGTKind : int {
    kKindShares = 451,
    kKindUnitTrust = 452,
    kKindOtherTrust = 453,
    kKindRealEstate = 454,
    kKindPersonalUse = 455,
    kKindOtherAsset = 456,
    kKindRightsCreated = 457,
    kKindDepreciating = 458,
    kKindCeaseResidency = 461,
    kKindReceiptH2 = 462,
    kKindSchedule = 469,
};

constexpr int kWorksheetListBase = 751;
constexpr int WorksheetListField(int kind) { return kWorksheetListBase + kind; }

// Every kind in the order of the interview's groups, with what one worksheet holds.
struct TKindInfo {
    int kind;
    const char *section;
};
extern const TKindInfo kKinds[11];
// The section name of a kind ("" for none).
QString KindSectionName(int kind);
// Kinds whose worksheets carry non-assessable payments.
constexpr bool KindHasNonAssessablePayments(int kind) { return kind == kKindShares || kind == kKindUnitTrust; }

// ---- asset codes (field 714) ------------------------------------------------------------
struct TAssetCode {
    const char *code;
    const char *meaning;
    int status;      // field 1103: 0 active, 1 non-active
    int typeGroup;   // field 1104: 0 shares/units, 1 forestry interest, 2 real estate, 3 other, 4 collectable
};
extern const TAssetCode kAssetCodes[13];
// The entry of a code (compared after trimming); none for any other code.
std::optional<TAssetCode> FindAssetCode(const QString &code);
// Status and type group of a code, -1 when the code is not known.
int AssetStatusIndex(const QString &code);
int AssetTypeGroupIndex(const QString &code);
// The codes whose gains may take the small business concessions.
bool IsActiveAssetCode(const QString &code);
// A personal use asset: its capital loss is disregarded.
bool IsPersonalUseCode(const QString &code);

// The asset type list the registration screen offers for a kind (its items
// begin with the code; empty for a kind without one), with the caption of
// the kind and the help topic of its examples. A pick stores the item's
// first two characters as they stand ("A " keeps its blank).
QStringList RegistrationTypeItems(int kind);
QString RegisteredTypeText(int kind);
int RegistrationExamplesTopic(int kind);
// The registration item chosen when a description is entered without a
// type; -1 for none.
int DefaultNonActiveTypeItem(int kind);
// The asset type list of the event and proceeds screen.
QStringList EventTypeItems(int kind);
// The code an item stands for: its first two characters, trimmed.
QString ItemCode(const QString &item);

// ---- cost elements (list field 737) -----------------------------------------------------
enum class TCostTreatment {
    Indexed,            // 1, 1D, 2A, 4, 5
    IndexedKeptWhole,   // 2B
    CostBaseOnly,       // 3A
    ReducedAdjustment,  // 3B, 6R
    CostBaseAdjustment, // 6C
    Unknown,
};
TCostTreatment CostElementTreatment(const QString &code);
// The pick list of the cost element column for a kind.
QStringList CostElementItems(int kind);
// Help topics of the cost elements (0 for an unknown code).
int CostElementHelpTopic(const QString &code);

// ---- the CGT event list of the event screen ---------------------------------------------
// Items begin with the event code.
QStringList EventItems(int kind);

// ---- row layouts of the worksheet lists -------------------------------------------------
namespace costcol {
enum : int { Element, DateIncurred, DatePaid, Description, Amount, Excluded, ExcludedReduced, Comments, Count };
}
namespace sharepaycol {   // 738, shares: six values a row
enum : int { DatePaid, DateReceived, Description, Amount, Excluded, Comments, Count };
}
namespace trustpaycol {   // 738, trust interests: eight values a row
enum : int { DatePaid, EventDate, Description, Total, Concession, TaxFree, TaxExempted, TaxDeferred, Count };
}
constexpr int PaymentColumns(int kind) { return kind == kKindUnitTrust ? int(trustpaycol::Count) : int(sharepaycol::Count); }
constexpr int kRegisterColumns = 11;      // 1102
constexpr int kCostBaseColumns = 12;      // 1105
constexpr int kPaymentResultColumns = 23; // 1199

// ---- current-worksheet fields -----------------------------------------------------------
namespace fld {
enum : int {
    Description = 710,
    TaxableUse = 711,
    SumOfReductions = 712,
    TotalDecline = 713,
    AssetCode = 714,
    DepreciatingCost = 715,
    RolloverYes = 720,
    RolloverNo = 721,
    MarriageYes = 722,
    MarriageNo = 723,
    ScripYes = 724,
    ScripNo = 725,
    AcquisitionDate = 726,
    RequireRolloverDate = 727,
    IndexationAllowed = 728,   // yes/no: an indexed cost base after 21/09/1999 is allowed
    CostBaseDate = 729,
    RolloverAcquisitionDate = 730,
    Inherited = 731,           // 1 yes, 2 no
    AcquiredAfter1145 = 732,
    AcquiredBefore1145 = 733,
    IndexedCostBase = 734,
    NonIndexedCostBase = 735,
    ReducedCostBase = 736,
    CostElements = 737,
    Payments = 738,
    EventDate = 739,
    EventAfter1145 = 740,
    EventBefore1145 = 741,
    Proceeds = 742,
    PercentDisposed = 743,
    DaysNotExempt = 744,
    TotalDays = 745,
    FifteenYearExemption = 746,
    PaymentsEventCode = 748,
    EventCode = 1100,
    BaseDate = 1101,
    AssetRegister = 1102,
    ActiveStatus = 1103,
    TypeGroup = 1104,
    CostBaseList = 1105,
    ManualProceeds = 1136,
    ManualCosts = 1137,
    ManualGain = 1138,
    CapitalLoss = 1141,
    FirstMessage = 1142,
    ChoiceNotice = 1143,
    PaymentsAssetType = 1150,
    PaymentsEffectiveDate = 1151,
    PaymentsGainFirst = 1151,
    PaymentsGainLast = 1160,
    ProceedsRowShown = 1196,
    LowValuePool = 1197,
    PaymentGainThisYear = 1198,
    PaymentsWorksheet = 1199,
};
}

// Return fields of the capital gains item and of the interview.
namespace retfld {
enum : int {
    EventYes = 170,
    EventNo = 171,
    NetCapitalGain = 174,
    TotalCurrentGains = 169,
    LossesApplied = 175,
    ProgressStage = 588,
    UnappliedCollectableLosses = 920,
    UnappliedOtherLosses = 921,
    OtherNetGain = 1557,
    OtherTotalGains = 1558,
    ModuleNetGain = 1578,
    ModuleTotalGains = 1579,
};
}

// Stages of field 588: screens only raise it.
void RaiseProgressStage(int stage);

// An amount the calculation produced below one dollar, kept as an answered zero.
constexpr long double kEnteredZero = 0.0011L;

// Empties the results an earlier non-assessable payments worksheet left in
// the current worksheet: every gain and cost base field, the payments
// worksheet list and the gain-this-year box, together.
void ClearPaymentResults();

}  // namespace dulo::cgt
