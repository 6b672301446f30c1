/*
 * Holds the fixed reference data of the CGT module and small lookups over it: the worksheet kinds
 * with their section names, the asset codes with a status and a type group, and per-kind item
 * texts for asset types, cost elements and CGT events, with help topic numbers. Item texts begin
 * with their code, which ItemCode cuts out, and the code lookups trim their input before matching.
 * Two helpers act on worksheet fields: one raises the stored progress stage and one clears the
 * payment results.
 */
#include "modules/cgt/CGTData.h"

#include "store/DuloFields.h"

namespace dulo::cgt {

// One entry per kind, the schedule included, searched in order by KindSectionName.
const TKindInfo kKinds[11] = {
    {kKindShares, "Shares in a company"},
    {kKindUnitTrust, "Units in a unit trust"},
    {kKindOtherTrust, "Interest in a trust other than a unit trust"},
    {kKindRealEstate, "Real estate"},
    {kKindPersonalUse, "Personal use assets and collectables"},
    {kKindOtherAsset, "Other assets"},
    {kKindRightsCreated, "Rights created in another entity"},
    {kKindDepreciating, "Depreciating assets"},
    {kKindCeaseResidency, "Ceasing to be a resident"},
    {kKindReceiptH2, "Receipts for an event relating to a CGT asset"},
    {kKindSchedule, "Capital gains schedule"},
};

// Linear search by kind; an unknown kind gives an empty string.
QString KindSectionName(int kind)
{
    for (const TKindInfo &k : kKinds)
        if (k.kind == kind)
            return QString::fromUtf8(k.section);
    return QString();
}

// Each entry holds a code, a description, a status and a type group. Status is 0 for the active
// asset codes and goodwill and 1 for the rest. The codes are unique, so the order of entries does
// not change any lookup result.
const TAssetCode kAssetCodes[13] = {
    {"UA", "Active asset: units in a unit trust", 0, 0},
    {"UN", "Non-active asset: units in a unit trust", 1, 0},
    {"SA", "Active asset: shares", 0, 0},
    {"SN", "Non-active asset: shares", 1, 0},
    {"RA", "Active asset: real estate", 0, 2},
    {"RN", "Non-active asset: real estate", 1, 2},
    {"G", "Goodwill on sale of a business", 0, 3},
    {"A", "Collectables", 1, 4},
    {"P", "Personal use assets", 1, 3},
    {"OA", "Active asset: other asset or CGT event", 0, 3},
    {"ON", "Non-active asset: other asset or CGT event", 1, 3},
    {"FA", "Active asset: forestry managed investment scheme interest", 0, 1},
    {"FN", "Non-active asset: forestry managed investment scheme interest", 1, 1},
};

// Trims the input, then matches case-sensitively; for example " RA " finds the active real estate
// entry but "ra" finds nothing.
std::optional<TAssetCode> FindAssetCode(const QString &code)
{
    const QString c = code.trimmed();
    for (const TAssetCode &a : kAssetCodes)
        if (c == QLatin1String(a.code))
            return a;
    return std::nullopt;
}

// -1 marks a code not in the table; for example RN gives status 1 and G gives 0.
int AssetStatusIndex(const QString &code)
{
    const auto a = FindAssetCode(code);
    return a ? a->status : -1;
}

// RN gives type group 2 and FA gives 1; unknown codes give -1.
int AssetTypeGroupIndex(const QString &code)
{
    const auto a = FindAssetCode(code);
    return a ? a->typeGroup : -1;
}

// The same six codes as the table entries with status 0, kept as a separate list.
bool IsActiveAssetCode(const QString &code)
{
    static const QStringList active = {"UA", "SA", "RA", "G", "OA", "FA"};
    return active.contains(code.trimmed());
}

// Trimmed, exact match on P only; collectables (A) do not count.
bool IsPersonalUseCode(const QString &code) { return code.trimmed() == QLatin1String("P"); }

// Works for one- and two-letter codes alike because one-letter items are padded: "A  –
// Collectables" gives A, "SA – ..." gives SA and "1 – Purchase..." gives 1.
QString ItemCode(const QString &item) { return item.left(2).trimmed(); }

// Item texts use en dashes, and kinds with no list, such as the schedule, give an empty list.
// Unlike RegistrationTypeItems, the other asset list has no FA or FN and the depreciating list has
// OA where that one has P.
QStringList EventTypeItems(int kind)
{
    switch (kind) {
    case kKindShares:
        return {QStringLiteral("SA \u2013 Active asset \u2013 Shares"), QStringLiteral("SN \u2013 Non-active asset \u2013 Shares")};
    case kKindUnitTrust:
        return {QStringLiteral("UA \u2013 Active asset \u2013 Units in a unit trust"),
                QStringLiteral("UN \u2013 Non-active asset \u2013 Units in a unit trust"),
                QStringLiteral("OA \u2013 Active asset \u2013 Other trust"), QStringLiteral("ON \u2013 Non-active asset \u2013 Other trust")};
    case kKindRealEstate:
        return {QStringLiteral("RA \u2013 Active asset \u2013 Real estate"), QStringLiteral("RN \u2013 Non-active asset \u2013 Real estate")};
    case kKindPersonalUse:
        return {QStringLiteral("A  \u2013 Collectables"), QStringLiteral("P  \u2013 Personal use assets")};
    case kKindOtherAsset:
        return {QStringLiteral("G  \u2013 Goodwill on sale of business"), QStringLiteral("OA \u2013 Active asset \u2013 Other asset or CGT event"),
                QStringLiteral("ON \u2013 Non-active asset \u2013 Other asset CGT event")};
    case kKindRightsCreated:
    case kKindDepreciating:
        return {QStringLiteral("OA \u2013 Active asset \u2013 Other asset or CGT event"),
                QStringLiteral("ON \u2013 Non-active asset \u2013 Other asset or CGT event")};
    default:
        return {};
    }
}

// Hyphenated item texts for registering an asset; DefaultNonActiveTypeItem indexes into these
// lists.
QStringList RegistrationTypeItems(int kind)
{
    switch (kind) {
    case kKindShares:
        return {QStringLiteral("SA - Active asset - Shares"), QStringLiteral("SN - Non-active asset - Shares")};
    case kKindUnitTrust:
        return {QStringLiteral("UA - Active asset - Units in a unit trust"),
                QStringLiteral("UN - Non-active asset - Units in a unit trust"),
                QStringLiteral("OA - Active asset - Other trust"), QStringLiteral("ON - Non-active asset - Other trust")};
    case kKindRealEstate:
        return {QStringLiteral("RA - Active asset - Real estate"), QStringLiteral("RN - Non-active asset - Real estate")};
    case kKindPersonalUse:
        return {QStringLiteral("A  - Collectables"), QStringLiteral("P  - Personal use assets")};
    case kKindOtherAsset:
        return {QStringLiteral("G  - Goodwill on sale of business"),
                QStringLiteral("FA - Active asset - Forestry managed investment scheme interest"),
                QStringLiteral("FN - Non-active asset - Forestry managed investment scheme interest"),
                QStringLiteral("OA - Active asset - Other asset or CGT event"),
                QStringLiteral("ON - Non-active asset - Other asset or CGT event")};
    case kKindRightsCreated:
        return {QStringLiteral("OA - Active asset - Other asset or CGT event"),
                QStringLiteral("ON - Non-active asset - Other asset or CGT event")};
    case kKindDepreciating:
        return {QStringLiteral("P - Personal use asset"), QStringLiteral("ON - Non-active asset - Other asset or CGT event")};
    default:
        return {};
    }
}

// Heading text per kind; the other asset text carries label markup and line breaks, and kinds
// without a heading give an empty string.
QString RegisteredTypeText(int kind)
{
    switch (kind) {
    case kKindShares: return QStringLiteral("Registered asset type: Shares in a company");
    case kKindUnitTrust: return QStringLiteral("Registered asset type: Trust interest");
    case kKindRealEstate: return QStringLiteral("Registered asset type: Real estate");
    case kKindPersonalUse: return QStringLiteral("Registered asset type: Personal use or collectable assets");
    case kKindOtherAsset:
        return QStringLiteral("Registered asset type:<X150>Intangible property, contractual rights, leases, forestry managed\n"
                              "investment scheme interests (as a subsequent participant) and any other\n"
                              "asset not previously mentioned. ");
    case kKindRightsCreated: return QStringLiteral("Registered asset type: Rights you created in another entity");
    case kKindDepreciating: return QStringLiteral("Registered asset type: Depreciating Assets");
    default: return QString();
    }
}

// Help topic per kind; other assets and created rights share one, and 0 means none.
int RegistrationExamplesTopic(int kind)
{
    switch (kind) {
    case kKindShares: return 192;
    case kKindUnitTrust: return 194;
    case kKindRealEstate: return 256;
    case kKindPersonalUse: return 307;
    case kKindOtherAsset:
    case kKindRightsCreated: return 318;
    case kKindDepreciating: return 354;
    default: return 0;
    }
}

// Index of the non-active entry in RegistrationTypeItems. Index 1 is SN, UN, RN or ON in the lists
// that start with two type entries, and 4 is ON in the five-entry other asset list; -1 where no
// such entry exists.
int DefaultNonActiveTypeItem(int kind)
{
    switch (kind) {
    case kKindShares:
    case kKindUnitTrust:
    case kKindRealEstate:
    case kKindRightsCreated:
    case kKindDepreciating:
        return 1;
    case kKindOtherAsset:
        return 4;
    default:
        return -1;
    }
}

// Maps a trimmed cost element code to its treatment, and any other code, the empty one included,
// gives Unknown. For example " 2B" gives IndexedKeptWhole and "6R" gives ReducedAdjustment.
TCostTreatment CostElementTreatment(const QString &code)
{
    const QString c = code.trimmed();
    if (c == "1" || c == "1D" || c == "2A" || c == "4" || c == "5")
        return TCostTreatment::Indexed;
    if (c == "2B")
        return TCostTreatment::IndexedKeptWhole;
    if (c == "3A")
        return TCostTreatment::CostBaseOnly;
    if (c == "3B" || c == "6R")
        return TCostTreatment::ReducedAdjustment;
    if (c == "6C")
        return TCostTreatment::CostBaseAdjustment;
    return TCostTreatment::Unknown;
}

// Each item starts with a code that CostElementTreatment and CostElementHelpTopic accept once
// ItemCode has cut it out. Kinds not named get the default list, which has 1D and 3B but no 4 or
// 5.
QStringList CostElementItems(int kind)
{
    const QString e1 = QStringLiteral("1 \u2013 Purchase/Acquisition cost");
    const QString e2A = QStringLiteral("2A \u2013 Incidentals re holding and acquisition");
    const QString e2B = QStringLiteral("2B \u2013 Incidentals re specific CGT event");
    const QString e3A = QStringLiteral("3A \u2013 Costs of owning the asset");
    const QString e3B = QStringLiteral("3B \u2013 Balancing charges");
    const QString e4 = QStringLiteral("4 \u2013 Capital costs to increase/preserve value");
    const QString e5 = QStringLiteral("5 \u2013 Capital costs to establish/maintain ownership");
    const QString e6C = QStringLiteral("6C \u2013 Adjustments to the cost base");
    const QString e6R = QStringLiteral("6R \u2013 Adjustments to the reduced cost base");
    switch (kind) {
    case kKindShares:
        return {e1, QStringLiteral("1D \u2013 Instalment payment"), e2A, e2B, e3A, e5};
    case kKindUnitTrust:
        return {e1, QStringLiteral("1D \u2013 Purchase by instalments"), e2A, e2B, e3A, e5};
    case kKindRealEstate:
    case kKindOtherAsset:
    case kKindDepreciating:
        return {e1, e2A, e2B, e3A, e3B, e4, e5, e6C, e6R};
    case kKindPersonalUse:
        return {e1, e2A, e2B, e4, e5};
    case kKindRightsCreated:
        return {QStringLiteral("1 \u2013 Original Purchase"), e2A, e2B, QStringLiteral("3A \u2013 Non-capital costs of ownership"), e3B,
                QStringLiteral("4 \u2013 Capital expenditure \u2013 increase value"),
                QStringLiteral("5 \u2013 Capital expenditure \u2013 maintain title"), e6C,
                QStringLiteral("6R \u2013  Adjustments to the reduced cost base")};
    default:
        return {e1, QStringLiteral("1D \u2013 Instalments payment"), e2A, e2B, e3A, e3B};
    }
}

// Trimmed, exact match; an unknown code gives topic 0.
int CostElementHelpTopic(const QString &code)
{
    static const struct { const char *code; int topic; } topics[] = {
        {"1", 21}, {"1D", 378}, {"2A", 22}, {"2B", 379}, {"3A", 23},
        {"3B", 24}, {"4", 25},  {"5", 26},  {"6C", 380}, {"6R", 381},
    };
    const QString c = code.trimmed();
    for (const auto &t : topics)
        if (c == QLatin1String(t.code))
            return t.topic;
    return 0;
}

// The shared item texts are built on each call and reused across kinds, while some kinds use their
// own wording for the same event code. Kinds not listed give an empty list.
QStringList EventItems(int kind)
{
    const QString a1 = QStringLiteral("A1 \u2013 Disposal of a CGT asset");
    const QString b1 = QStringLiteral("B1 \u2013 Use and enjoyment before title passes");
    const QString b1hp = QStringLiteral("B1 \u2013 Use and enjoyment before title passes \u2013 hire purchase");
    const QString c1 = QStringLiteral("C1 \u2013 Loss or destruction of a CGT asset");
    const QString c2 = QStringLiteral("C2 \u2013 Cancellation, surrender and similar endings");
    const QString c3 = QStringLiteral("C3 \u2013 End of an option to acquire shares and so\u00a0on *Does not apply to individual taxpayers");
    const QString d1 = QStringLiteral("D1 \u2013 Creating contractual or other rights");
    const QString d2 = QStringLiteral("D2 \u2013 Granting an option");
    const QString d3 = QStringLiteral("D3 \u2013 Granting a right to income from mining");
    const QString e1 = QStringLiteral("E1 \u2013 Creating a trust over a CGT asset");
    const QString e2 = QStringLiteral("E2 \u2013 Transferring a CGT asset to a trust");
    const QString k3 = QStringLiteral("K3 \u2013 Asset passing to a tax-advantaged entity");
    const QString k4 = QStringLiteral("K4 \u2013 CGT asset starts being trading stock");
    const QString k6 = QStringLiteral("K6 \u2013 Pre-CGT shares or trust interest");
    switch (kind) {
    case kKindShares:
        return {a1, c2, e1, e2, QStringLiteral("G2 \u2013 Shifts in share values"),
                QStringLiteral("G3 \u2013 Liquidator declares shares worthless"), k4, k6};
    case kKindUnitTrust:
        return {a1, c2, e1, e2, k3, k4, k6};
    case kKindRealEstate:
        return {a1, b1, c1, e1, e2, QStringLiteral("K3 \u2013 Asset passes to a tax-advantaged entity"), k4};
    case kKindPersonalUse:
        return {a1, b1, c1, k3, k4,
                QStringLiteral("K5 \u2013 Special capital loss from a collectable that has fallen in market value")};
    case kKindOtherAsset:
        return {a1, b1hp, c1, c2, c3, d1, d2, d3, e1, e2,
                QStringLiteral("F1 \u2013 Granting a lease"), QStringLiteral("F2 \u2013 Granting a long term lease"),
                QStringLiteral("F3 \u2013 Lessor pays lessee to get lease changed"),
                QStringLiteral("F5 \u2013 Lessor receives payment for changing a lease"), k3, k4};
    case kKindRightsCreated:
        return {QStringLiteral("A1 \u2013 Disposal or assignment"), b1hp, c1,
                QStringLiteral("C2 \u2013 Cancellation, surrender or a similar ending"), c3, d1, d2, d3, k3, k4};
    default:
        return {};
    }
}

// Only raises the stored stage: with 3 stored, a call with 2 changes nothing and a call with 4
// stores 4.
void RaiseProgressStage(int stage)
{
    if (GetFieldVal(retfld::ProgressStage, false) < stage)
        SetFieldVal(retfld::ProgressStage, stage);
}

// Clears every field in the inclusive payments range, then the payments worksheet field, and
// unticks the this-year flag.
void ClearPaymentResults()
{
    for (int f = fld::PaymentsGainFirst; f <= fld::PaymentsGainLast; ++f)
        ClearField(f);
    ClearField(fld::PaymentsWorksheet);
    SetFieldUnchecked(fld::PaymentGainThisYear);
}

}  // namespace dulo::cgt
