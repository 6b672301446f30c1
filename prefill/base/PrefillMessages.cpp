/*
 * Defines the pre-fill service's message types and moves them between memory and XML. A table
 * built on first use from compact text rows gives each type its ordered members, base members
 * first. TRemotable holds one slot per member and is read and written only through that table.
 * Stored text is written by a direct writer that falls back to the Qt stream writer, and read by a
 * strict fast reader that falls back to the stream reader, which runs the size, shape, depth and
 * value checks. The same readers and writers build the GetITRData SOAP request and read its reply.
 * Namespace URIs are read from the registry on each call.
 */
#include "prefill/base/PrefillMessages.h"

#include "framework/base/DuloRegistry.h"

#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <cstring>

namespace dulo {

namespace {

// The type table in short form. Member "Name code": s text, i 32-bit
// integer, u unsigned, b boolean, t dateTime, d decimal, e:Type
// enumeration, o:Type object, a:Type array of objects; S D P M B the
// wrapper types. A leading "!" marks a required member.
struct TypeRow {
    // Type name, used both as the lookup key and as the element name of the type's items.
    const char *name;
    // Chooses which of the two namespace URIs the type's elements are written in.
    TTypeNamespace ns;
    // Name of the base row, or empty; the base's members come before this row's own.
    const char *base;
    // Semicolon-separated "Name code" specs, read by TypeTable::Build.
    const char *members;
};

// Short aliases that keep each table row on one or two lines.
constexpr auto SV = TTypeNamespace::Service;
constexpr auto DA = TTypeNamespace::Data;

// Every base and every o: or a: type named here must itself be a row. For e:, it must be one of
// the two enumerations the TypeTable constructor adds. Build reads the base row without a check,
// and readers follow typeDef without one. For example, "M" on HELPType's HECSBalance makes an
// object member of MonetaryItemType, whose single required member Value is a decimal.
const TypeRow kTypes[] = {
    {"PrefillProxyRequest", SV, "",
     "TFN s;PIC s;CallingApplication !e:Application_;FileVersion s;FileHash s;userName s;password s;ESID s;"
     "ComputerInfo s;MacAddress s;ITRRequest o:GetPreFillAdviceRequest"},
    {"PrefillProxyResponse", SV, "",
     "ErrorCode !i;ErrorMessage s;InformationContinue s;PrefillDownloadIds a:DownloadId;ESID s;"
     "ITRResponse o:GetPreFillAdviceResponse"},
    {"DownloadId", SV, "", "prefillId s;downloadId !i"},
    {"BaseType", DA, "", ""},
    {"StringItemType", DA, "BaseType", "Value s"},
    {"DateItemType", DA, "BaseType", "Value !t"},
    {"PositiveIntType", DA, "BaseType", "Value !u"},
    {"MonetaryItemType", DA, "BaseType", "Value !d"},
    {"BooleanType", DA, "BaseType", "Value !b"},
    {"GetPreFillAdviceRequest", DA, "",
     "Sender o:SenderType;TransInfo o:TransInfoType;GetPreFillSearchCriteria o:GetPreFillSearchCriteriaType"},
    {"SenderType", DA, "", "SoftwareName S;SoftwarePackageRelease S;SoftwarePackageName S"},
    {"TransInfoType", DA, "", "MsgVersion S;SenderTransRef S;TransCode S;WSDLVersion S"},
    {"GetPreFillSearchCriteriaType", DA, "",
     "TFN S;Year P;TAN S;MedicareNo S;MedicareIRN S;MedicareAdditionalIRNs a:StringItemType"},
    {"GetPreFillAdviceResponse", DA, "",
     "ProcessMessages a:ProcessMessage;Sender o:SenderType;TransInfo o:TransInfoType;ITRData o:ITRDataType"},
    {"ProcessMessage", DA, "",
     "Location s;SeverityCode !e:SeverityEnum;Description s;MessageCode s;FieldName s;CategoryCode s"},
    {"ITRDataType", DA, "",
     "EmployerTerminationPaymentSummary a:EmployerTerminationPaymentSummaryType;HELP o:HELPType;"
     "GovtPaymentSummary a:GovtPaymentSummaryType;"
     "IndividualNonBusinessPaymentSummary a:IndividualNonBusinessPaymentSummaryType;"
     "LabourHirePaymentSummary a:LabourHirePaymentSummaryType;Client o:ClientType;"
     "NonGovtSuperLumpSumPaymentSummary a:NonGovtSuperLumpSumPaymentSummaryType;CGTShares a:CGTShareType;"
     "BankInterest a:BankInterestType;NonGovtSuperPensionPaymentSummary a:NonGovtSuperPensionPaymentSummaryType;"
     "BankInterestLastUpdatedDate D;PersonalServicesPaymentSummary a:PersonalServicesPaymentSummaryType;"
     "ShareDividend a:ShareDividendType;ComplianceProfiling o:ComplianceProfilingType;"
     "VoluntaryPaymentSummary a:VoluntaryPaymentSummaryType;QLVImposed o:QLVImposedType;"
     "ShareDividendLastUpdatedDate D;ClientContactLastUpdatedDate D;PriorYearDataLastUpdatedDate D;"
     "ManagedFundDistributionLastUpdatedDate D;ComplianceProfilingLastUpdatedDate D;QLVImposedLastUpdatedDate D;"
     "HELPLastUpdatedDate D;GovtPaymentSummaryLastUpdatedDate D;FamilyTaxBenefitClaimIndicator S;"
     "MedicareData o:MedicareDataType;EmployerTerminationLastUpdatedDate D;CGTRentalSalesLastUpdatedDate D;"
     "BabyBonus o:BabyBonusType;CGTSharesLastUpdatedDate D;IndividualNonBusinessLastUpdatedDate D;"
     "LabourHireLastUpdatedDate D;ClientContact o:ClientContactType;NonGovtSuperLumpSumLastUpdatedDate D;"
     "CGTRentalSales a:CGTRentalSalesType;NonGovtSuperPensionLastUpdatedDate D;PersonalServicesLastUpdatedDate D;"
     "VoluntaryLastUpdatedDate D;ManagedFundDistribution a:ManagedFundDistributionType;"
     "BabyBonusLastUpdatedDate D;PriorYearData o:PriorYearDataType"},
    {"HELPType", DA, "", "HECSBalance M;HESLBalance M"},
    {"ClientType", DA, "", "ResidencyStatus S;IdentificationDetail o:IdentificationDetailType;ClientDetail o:PersonType"},
    {"IdentificationDetailType", DA, "", "TFN S;MedicareNo S;MedicareIRN S"},
    {"PersonalDetailsType", DA, "", "GivenName S;DateOfBirth D;MiddleName S;FamilyName S"},
    {"PersonType", DA, "PersonalDetailsType", "Gender S;Suffix S;Title S"},
    {"ClientContactType", DA, "", "PostalAddress o:AddressType;ContactPhone o:PhoneType;HomeAddress o:AddressType"},
    {"AddressType", DA, "", "Line2 S;PostCode S;State S;Country S;Suburb S;Line1 S"},
    {"PhoneType", DA, "", "AreaCode S;PhoneNo S"},
    {"ComplianceProfilingType", DA, "",
     "CGTRentalIncomeReminderFlag S;CGTSharesIncomeReminderFlag S;ForeignIncomeFlag S;ForeignSourceIncomeFlag S;"
     "NetIncomeOrLossFromBusinessFlag S;NetPersonalServicesIncomeFlag S;PartnershipAndTrustsIncomeFlag S;"
     "RentIncomeFlag S;CGTExceededFlag S;CGTLossesCarryForward M"},
    {"QLVImposedType", DA, "",
     "GICCreditAmount M;GICDebitAmount M;SICCreditAmount M;SICDebitAmount M;IEPAmount M;IOPAmount M"},
    {"BabyBonusType", DA, "",
     "BaseYearTaxableIncome M;ChildEventDate D;ClaimType S;ChildDetail o:PersonalDetailsType;"
     "SpouseDetail o:PersonalDetailsType;BaseYear P;BaseYearGrossTax M"},
    {"PriorYearDataType", DA, "",
     "DependantsMedicareSurcharge P;OccupationCode S;OccupationDescription S;Deductions o:DeductionsType;"
     "SpouseDetail o:PersonType;DependantsMedicareExempt P"},
    {"DeductionsType", DA, "",
     "ProjectPoolDeduction M;TaxAffairManagementCost M;WorkRelatedCarExpenseActionCode S;WorkRelatedCarExpenses M;"
     "WorkRelatedClothingCleaningExpenseActionCode S;WorkRelatedClothingCleaningExpenses M;"
     "WorkRelatedSelfEducationExpenses M;AustFilmIndustryIncentives M;WorkRelatedSelfEducationExpensesActionCode S;"
     "AustPensionUPPDeductibleAmt M;WorkRelatedTravelExpenses M;ForeignPensionUPPDeductibleAmt M;"
     "NonEmployerSponsoredSuper M;GiftOrDonations M;InterestAndDividendDeduction M;LowValuePoolDeduction M;"
     "OtherDeductions M;OtherDeductionsElectionExpenses M;OtherWorkRelatedExpenses M"},
    {"CommonPaymentSummaryType", DA, "",
     "PaymentSummaryType S;ClientABN S;PaymentPeriodStartDate D;PayerABN S;PayerName S;PaymentPeriodEndDate D;"
     "PayerCAC S;AmendmentIndicator S;TotalAmtTaxPaid M"},
    {"EmployerTerminationPaymentSummaryType", DA, "CommonPaymentSummaryType",
     "PaymentDate D;TaxableComponent M;TaxFreeComponent M;DeathBenefit S;DeathBenefitType S;"
     "TransitionalTermPaymentCode S;RelatedToTermPayment S"},
    {"LabourHirePaymentSummaryType", DA, "CommonPaymentSummaryType", "PaymentType P;GrossPaymentAmt M"},
    {"NonGovtSuperPensionPaymentSummaryType", DA, "CommonPaymentSummaryType",
     "TaxableOffsetAmt M;LumpSumArrearsTaxed M;LumpSumArrearsUntaxed M;LumpSumArrearsTaxFree M;"
     "TaxableComponent M;TaxFreeComponent M;TaxableComponentUntaxed M"},
    {"NonGovtSuperLumpSumPaymentSummaryType", DA, "CommonPaymentSummaryType",
     "PaymentDate D;TaxableComponent M;TaxFreeComponent M;DeathBenefit S;DeathBenefitType S;"
     "TaxableComponentUntaxed M"},
    {"PersonalServicesPaymentSummaryType", DA, "CommonPaymentSummaryType", "PaymentDate D;GrossPaymentAmt M"},
    {"VoluntaryPaymentSummaryType", DA, "CommonPaymentSummaryType", "PaymentDate D;WithholdingRate M;GrossPaymentAmt M"},
    {"IndividualNonBusinessPaymentSummaryType", DA, "CommonPaymentSummaryType",
     "OtherIncome M;ReportedFringeBenefits M;CDEPPaymentAmt M;LumpSumA M;LumpSumB M;LumpSumD M;LumpSumE M;"
     "TotalAllowancesAmt M;GrossPaymentAmt M;IncomeType S"},
    {"GovtPaymentSummaryType", DA, "",
     "BenefitTypeCode S;BenefitTypeDescription S;TaxReturnLabel S;GroupTypeCode S;PaymentPeriodStartDate D;"
     "PaymentPeriodEndDate D;RemoteAreaAllowanceAmt M;TaxableIncomeAmt M;TaxExemptAmt M;TaxWithheldAmt M"},
    {"CommonAIIRType", DA, "",
     "NumberOfInvestors P;TFNWithheldCreditAmt M;ApportionedTFNWithheldCreditAmt M;BankDetail o:BankAccountType;"
     "FinancialInstitutionName S"},
    {"BankAccountType", DA, "", "AccountName S;AccountNumber S;BSB S"},
    {"BankInterestType", DA, "CommonAIIRType", "GrossInterestAmt M;ApportionedInterestAmt M"},
    {"ShareDividendType", DA, "CommonAIIRType",
     "TotalFranking M;ApportFranking M;FrankedDividend M;ApportFrankedDividend M;UnfrankedDividend M;"
     "ApportUnfrankedDividend M"},
    {"ManagedFundDistributionType", DA, "CommonAIIRType",
     "CreditTaxPaidByTrusteeAmt M;ApportionedCreditTaxPaidByTrusteeAmt M;NZFrankingCreditsAmt M;"
     "ApportionedNZFrankingCreditsAmt M;NonPrimaryProductionIncomeAmt M;ApportionedNonPrimaryProductionIncomeAmt M;"
     "OtherDeductionsAmt M;ApportionedOtherDeductionsAmt M;CreditForeignResidentWithholdingAmt M;"
     "ApportionedCreditForeignResidentWithholdingAmt M;NetCapitalGainsAmt M;ApportionedNetCapitalGainsAmt M;"
     "TotalCurrentYearCGAmt M;ApportionedTotalCurrentYearCGAmt M;AssessableForeignIncomeAmt M;"
     "ApportionedAssessableForeignIncomeAmt M;OtherForeignIncomeAmt M;ApportionedOtherForeignIncomeAmt M;"
     "ForeignTaxCreditAmt M;ApportionedForeignTaxCreditAmt M;FrankingCreditsAmt M;ApportionedFrankingCreditsAmt M"},
    {"CGTShareType", DA, "", "QLVRuling S;CompanyName S;CompanyABN S"},
    {"CGTRentalSalesType", DA, "", "State S;StreetAddressLine1 S;StreetAddressLine2 S;Suburb S"},
    {"MedicareDataType", DA, "", "MemberDetails a:MemberDetailsType;PHIDetails a:PHIDetailType"},
    {"MemberDetailsType", DA, "PersonType",
     "UnderAge B;MedicalExpenses a:MedicalExpensesType;MemberFromDate D;MemberToDate D"},
    {"MedicalExpensesType", DA, "",
     "ChargeAmt M;ServiceType S;TotalBenefitsPaid M;TotalReceiptsPresented M;TotalReceiptsUnpresented M"},
    {"PHIDetailType", DA, "",
     "DateOfBirth D;FirstName S;MedicareNumber S;IRN S;TotalDaysCovered P;PHIFunds a:PHIFundType"},
    {"PHIFundType", DA, "",
     "PolicyIdentityCode S;PolicyNumber S;CoverPeriodStartDate D;CoverPeriodEndDate D;DaysCovered P;"
     "PolicyCoverType S"},
};

// Owns every type definition, keyed by name.
class TypeTable {
public:
    // Builds in two passes, so a row may name a base that appears later in kTypes.
    TypeTable()
    {
        // Rows are indexed first so that Build can reach any base row by name.
        for (const TypeRow &row : kTypes)
            rows_.insert(QLatin1String(row.name), &row);
        // Build returns the existing definition for a type already built as another row's base, so
        // each type is built once.
        for (const TypeRow &row : kTypes)
            Build(QLatin1String(row.name));
        // The row form has no code for enumeration values, so both enumerations are added by hand.
        // This one's element name differs from its key: Application, not Application_.
        TTypeDef app{QStringLiteral("Application_"), QStringLiteral("Application"), SV, {}, {}};
        // The first value is the one the program sends.
        app.enumValues = {QStringLiteral("dulo"), QStringLiteral("duloAgent"), QStringLiteral("duloKiosk")};
        // Members refer to it as e:Application_ and find it by its key.
        types_.insert(app.name, std::make_shared<TTypeDef>(app));
        // SeverityCode of ProcessMessage must read as one of these three texts exactly (CheckValue
        // compares case-sensitively).
        TTypeDef severity{QStringLiteral("SeverityEnum"), QStringLiteral("SeverityEnum"), DA, {}, {}};
        severity.enumValues = {QStringLiteral("Informational"), QStringLiteral("Warning"), QStringLiteral("Error")};
        types_.insert(severity.name, std::make_shared<TTypeDef>(severity));
        // Readers create an object for every element: they follow these
        // pointers instead of looking each type up by name.
        for (const auto &def : std::as_const(types_))
            for (TMemberDef &m : def->members)
                if (!m.type.isEmpty())
                    m.typeDef = Find(m.type);
    }

    // Returns null for an unknown name instead of raising; PrefillType is the raising form.
    const TTypeDef *Find(const QString &name) const
    {
        const auto it = types_.constFind(name);
        return it == types_.constEnd() ? nullptr : it->get();
    }

private:
    // Copies the base's members before adding its own, so inherited members keep their owner and
    // namespace and come first. For example, PersonType gets GivenName, DateOfBirth, MiddleName
    // and FamilyName, then Gender, Suffix and Title.
    const TTypeDef &Build(const QString &name)
    {
        if (const TTypeDef *done = Find(name))
            return *done;
        // rows_ gives null for a name without a row, so the base named in a row must be in kTypes.
        const TypeRow &row = *rows_.value(name);
        auto def = std::make_shared<TTypeDef>();
        def->name = name;
        def->xmlName = name;
        def->ns = row.ns;
        if (*row.base)
            def->members = Build(QLatin1String(row.base)).members;
        // SkipEmptyParts lets a row with no members, such as BaseType, add nothing.
        for (const QString &spec : QString::fromLatin1(row.members).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // The text before the first space is the member name; the rest is its code, for
            // example "!e:Application_".
            const QString member = spec.section(QLatin1Char(' '), 0, 0);
            QString code = spec.section(QLatin1Char(' '), 1);
            // Members start optional and of kind Text; the owner is this row and its namespace.
            TMemberDef m{member, TMemberKind::Text, {}, true, name, row.ns};
            // A required member is written even when unset, with its kind's default value (see
            // WriteMembers).
            if (code.startsWith(QLatin1Char('!'))) {
                m.optional = false;
                code.remove(0, 1);
            }
            // The type after the colon; empty for one-letter codes.
            const QString type = code.section(QLatin1Char(':'), 1);
            switch (code.at(0).toLatin1()) {
            case 's': m.kind = TMemberKind::Text; break;
            case 'i': m.kind = TMemberKind::Int; break;
            case 'u': m.kind = TMemberKind::UInt; break;
            case 'b': m.kind = TMemberKind::Bool; break;
            case 't': m.kind = TMemberKind::DateTime; break;
            case 'd': m.kind = TMemberKind::Decimal; break;
            case 'e': m.kind = TMemberKind::Enum; m.type = type; break;
            case 'o': m.kind = TMemberKind::Object; m.type = type; break;
            case 'a': m.kind = TMemberKind::Array; m.type = type; break;
            // Wrapper codes make an object member whose type has the single member Value, reached
            // through Wrapped and SetWrapped.
            case 'S': m.kind = TMemberKind::Object; m.type = QStringLiteral("StringItemType"); break;
            case 'D': m.kind = TMemberKind::Object; m.type = QStringLiteral("DateItemType"); break;
            case 'P': m.kind = TMemberKind::Object; m.type = QStringLiteral("PositiveIntType"); break;
            case 'M': m.kind = TMemberKind::Object; m.type = QStringLiteral("MonetaryItemType"); break;
            case 'B': m.kind = TMemberKind::Object; m.type = QStringLiteral("BooleanType"); break;
            // An unknown letter leaves the member as Text.
            default: break;
            }
            def->members.push_back(m);
        }
        // Registered only after all members are added, so Find never hands out a half-built
        // definition.
        types_.insert(name, def);
        return *def;
    }

    // Pointers into the static kTypes array; used only while building.
    QHash<QString, const TypeRow *> rows_;
    // Owns the definitions. They are non-const so the constructor can patch member typeDef
    // pointers after every type exists.
    QHash<QString, std::shared_ptr<TTypeDef>> types_;
};

// Function-local static: built once on first use, with the language's thread-safe initialization.
// Every type lookup goes through it.
const TypeTable &Table()
{
    static const TypeTable table;
    return table;
}

// The single member of the wrapper types.
const QString kValue = QStringLiteral("Value");

}  // namespace

// Linear search; the first member with that exact, case-sensitive name wins, or -1 for none.
// memcmp over QChar compares UTF-16 code units.
int TTypeDef::MemberIndex(QStringView member) const
{
    // Looked up for every element read and every member asked for: the
    // length tells most names apart before any character is compared.
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].name.size() == member.size()
            && std::memcmp(members[i].name.constData(), member.data(), size_t(member.size()) * sizeof(QChar)) == 0)
            return int(i);
    return -1;
}

// An unknown name is a program error, not bad data, hence logic_error rather than
// EPrefillXmlError.
const TTypeDef &PrefillType(const QString &name)
{
    const TTypeDef *def = Table().Find(name);
    if (!def)
        throw std::logic_error("unknown pre-fill type " + name.toStdString());
    return *def;
}

// For example, "ProcessMessage" gives "ArrayOfProcessMessage".
QString ArrayXmlName(const QString &itemType) { return QStringLiteral("ArrayOf") + PrefillType(itemType).xmlName; }

// The registry value is trimmed and read on every call, so a changed setting applies to the next
// message. When it is empty, the verification host is used. The result is the https scheme, the
// host and the /dulo/ path.
QString PrefillServiceNamespace()
{
    QString host = TDuloRegistry::ReadNamedPlainValue(QStringLiteral("Services\\NamespaceHost")).trimmed();
    if (host.isEmpty())
        host = TDuloRegistry::VerificationHost();
    return QStringLiteral("https://") + host + QStringLiteral("/dulo/");
}

// Same host rule as the service namespace, with the data service's path.
QString PrefillDataNamespace()
{
    QString host = TDuloRegistry::ReadNamedPlainValue(QStringLiteral("Services\\NamespaceHost")).trimmed();
    if (host.isEmpty())
        host = TDuloRegistry::VerificationHost();
    return QStringLiteral("https://") + host + QStringLiteral("/WebServices/ITRWebServices/2008/3/5");
}

// Maps a type's namespace choice to its URI.
QString PrefillNamespace(TTypeNamespace ns)
{
    return ns == TTypeNamespace::Service ? PrefillServiceNamespace() : PrefillDataNamespace();
}

// One per member, in the type's member order. present tells unset apart from set-but-empty. text
// serves every simple kind, object the Object kind, items the Array kind.
struct TRemotable::Slot {
    // A nil object member read from XML is present with no object.
    bool present = false;
    QString text;
    std::unique_ptr<TRemotable> object;
    std::vector<std::unique_ptr<TRemotable>> items;
};


// Raises logic_error for an unknown type name. Slots are sized to the member list, so a member
// index addresses its slot directly.
TRemotable::TRemotable(const QString &typeName) : type_(&PrefillType(typeName))
{
    slots_.resize(type_->members.size());
}

// Used by the readers, which already hold the definition and so skip the name lookup.
TRemotable::TRemotable(const TTypeDef &type) : type_(&type)
{
    slots_.resize(type_->members.size());
}

TRemotable::~TRemotable() = default;

// Raises logic_error for a name the type lacks; returns null for an unset member.
const TRemotable::Slot *TRemotable::Find(const QString &member) const
{
    const int i = type_->MemberIndex(member);
    if (i < 0)
        throw std::logic_error("no member " + member.toStdString() + " in " + type_->name.toStdString());
    const Slot &slot = slots_[size_t(i)];
    return slot.present ? &slot : nullptr;
}

// Every simple kind stores text, so any simple accessor may use any simple member. Object and
// Array must match exactly. For example, SetText on MonetaryItemType's decimal Value passes, while
// NewObject on a Text member raises.
TRemotable::Slot &TRemotable::At(const QString &member, TMemberKind kind)
{
    const int i = type_->MemberIndex(member);
    if (i < 0)
        throw std::logic_error("no member " + member.toStdString() + " in " + type_->name.toStdString());
    const TMemberKind actual = type_->members[size_t(i)].kind;
    const bool simple = actual != TMemberKind::Object && actual != TMemberKind::Array;
    if (simple ? (kind == TMemberKind::Object || kind == TMemberKind::Array) : actual != kind)
        throw std::logic_error("member " + member.toStdString() + " used as the wrong kind");
    return slots_[size_t(i)];
}

// False for an unset member; raises for an unknown name.
bool TRemotable::Has(const QString &member) const
{
    const Slot *s = Find(member);
    return s && s->present;
}

// Resets the slot to unset and drops any object or items. An optional member is then left out when
// written; a required one gets its default.
void TRemotable::Clear(const QString &member)
{
    const int i = type_->MemberIndex(member);
    if (i < 0)
        throw std::logic_error("no member " + member.toStdString());
    slots_[size_t(i)] = Slot{};
}

// An empty string for an unset member.
QString TRemotable::Text(const QString &member) const
{
    const Slot *s = Find(member);
    return s ? s->text : QString();
}

void TRemotable::SetText(const QString &member, const QString &value)
{
    Slot &s = At(member, TMemberKind::Text);
    s.present = true;
    s.text = value;
}

// Gives 0 for an unset member or text that is not a whole number.
qint64 TRemotable::Int(const QString &member) const { return Text(member).toLongLong(); }

void TRemotable::SetInt(const QString &member, qint64 value) { SetText(member, QString::number(value)); }

// True only for "true" or "1", two of the four forms CheckValue accepts.
bool TRemotable::Bool(const QString &member) const { return Text(member) == QLatin1String("true") || Text(member) == QLatin1String("1"); }

// Always stores the word forms.
void TRemotable::SetBool(const QString &member, bool value)
{
    SetText(member, value ? QStringLiteral("true") : QStringLiteral("false"));
}

// Null when unset, or when the member was read as nil.
TRemotable *TRemotable::Object(const QString &member) const
{
    const Slot *s = Find(member);
    return s ? s->object.get() : nullptr;
}

// Replaces any object already there. The object's type comes from the member definition, so
// callers need not name it.
TRemotable &TRemotable::NewObject(const QString &member)
{
    Slot &s = At(member, TMemberKind::Object);
    s.present = true;
    s.object = std::make_unique<TRemotable>(type_->members[size_t(type_->MemberIndex(member))].type);
    return *s.object;
}

// Unset arrays give a shared empty vector, so callers can loop without checking.
const std::vector<std::unique_ptr<TRemotable>> &TRemotable::Items(const QString &member) const
{
    static const std::vector<std::unique_ptr<TRemotable>> none;
    const Slot *s = Find(member);
    return s ? s->items : none;
}

// Present but empty; written the same way as an unset required array, as an empty element.
void TRemotable::SetEmptyArray(const QString &member)
{
    Slot &s = At(member, TMemberKind::Array);
    s.present = true;
    s.items.clear();
}

// Items are held by unique_ptr, so the returned reference stays valid while more items are added.
TRemotable &TRemotable::AddItem(const QString &member)
{
    Slot &s = At(member, TMemberKind::Array);
    s.present = true;
    s.items.push_back(std::make_unique<TRemotable>(type_->members[size_t(type_->MemberIndex(member))].type));
    return *s.items.back();
}

// nullopt when the wrapper object is absent. When the wrapper exists but has no Value, the result
// is an empty string.
std::optional<QString> TRemotable::Wrapped(const QString &member) const
{
    const TRemotable *o = Object(member);
    if (!o)
        return std::nullopt;
    return o->Text(kValue);
}

// Makes a new wrapper each time; any earlier wrapper and its contents are dropped.
void TRemotable::SetWrapped(const QString &member, const QString &value) { NewObject(member).SetText(kValue, value); }

// The registry is read twice per call here and passed down, not once per element. The element name
// defaults to the type's own; GetITRDataEnvelope passes "req".
void TRemotable::Write(QXmlStreamWriter &w, const QString &element) const
{
    const QString namespaces[2] = {PrefillServiceNamespace(), PrefillDataNamespace()};
    w.writeStartElement(namespaces[int(type_->ns)], element.isEmpty() ? type_->xmlName : element);
    WriteMembers(w, namespaces);
    w.writeEndElement();
}

// Writes members in table order, base members first. Unset optional members are skipped; unset
// required ones get their kind's default. TStoredTextWriter::Members repeats these cases and must
// stay in step with this method.
void TRemotable::WriteMembers(QXmlStreamWriter &w, const QString *namespaces) const
{
    for (size_t i = 0; i < type_->members.size(); ++i) {
        const TMemberDef &m = type_->members[i];
        const Slot *s = &slots_[i];
        const bool present = s && s->present;
        if (!present && m.optional)
            continue;
        // Each member uses the namespace of the type that declared it, so inherited members keep
        // their base's namespace.
        const QString &ns = namespaces[int(m.declaredNs)];
        switch (m.kind) {
        case TMemberKind::Object:
            // A member read as nil, present with no object, is written as an empty element.
            if (present && s->object) {
                w.writeStartElement(ns, m.name);
                s->object->WriteMembers(w, namespaces);
                w.writeEndElement();
            } else {
                w.writeEmptyElement(ns, m.name);
            }
            break;
        case TMemberKind::Array: {
            if (!present || s->items.empty()) {
                w.writeEmptyElement(ns, m.name);
                break;
            }
            w.writeStartElement(ns, m.name);
            // Items are named after their item type and written in that type's namespace, not the
            // array member's.
            const TTypeDef &item = PrefillType(m.type);
            for (const auto &it : s->items) {
                w.writeStartElement(namespaces[int(item.ns)], item.xmlName);
                it->WriteMembers(w, namespaces);
                w.writeEndElement();
            }
            w.writeEndElement();
            break;
        }
        case TMemberKind::Enum:
            // An unset required enumeration writes its first value; for CallingApplication that is
            // "dulo".
            w.writeTextElement(ns, m.name, present ? s->text : PrefillType(m.type).enumValues.front());
            break;
        case TMemberKind::Int:
        case TMemberKind::UInt:
        case TMemberKind::Decimal:
            // Unset required numbers write "0".
            w.writeTextElement(ns, m.name, present ? s->text : QStringLiteral("0"));
            break;
        case TMemberKind::Bool:
            w.writeTextElement(ns, m.name, present ? s->text : QStringLiteral("false"));
            break;
        case TMemberKind::DateTime:
            // Unset required dates write this fixed text.
            w.writeTextElement(ns, m.name, present ? s->text : QStringLiteral("1899-12-30T00:00:00"));
            break;
        case TMemberKind::Text:
            // A member set to empty text becomes an empty element. An unset required one goes
            // through writeTextElement with empty text.
            if (present && s->text.isEmpty())
                w.writeEmptyElement(ns, m.name);
            else
                w.writeTextElement(ns, m.name, present ? s->text : QString());
            break;
        }
    }
}

namespace {

// Refuses a text with more start tags ('<' not opening an end tag, a
// declaration or a processing instruction) than kPrefillMaxElements, or a
// tag with more attributes than kPrefillMaxAttributes (counted as '='
// outside quoted values), in one pass before any reader sees it: the
// stream reader's time grows with the square of a tag's attributes, and
// every element read becomes an object in memory.
template <typename Char>
void CheckShape(const Char *p, qsizetype size)
{
    // Start tags counted over the whole text.
    qsizetype elements = 0;
    // '=' signs in the current tag; reset at each '<'.
    int attributes = 0;
    bool inTag = false;
    // The open quote character inside a tag, or 0; an '=' or '>' inside quotes is not counted.
    Char quote = 0;
    // Templated on the character type so that the same scan serves stored UTF-16 text and the
    // reply's raw bytes.
    for (const Char *end = p + size; p != end; ++p) {
        const Char c = *p;
        if (!inTag) {
            if (c != Char('<'))
                continue;
            inTag = true;
            attributes = 0;
            // A '<' at the very end has no next character and counts as a start tag.
            const Char next = p + 1 == end ? Char(0) : p[1];
            // "</", "<?" and "<!" (end tags, processing instructions, comments, declarations) are
            // not counted.
            if (next != Char('/') && next != Char('?') && next != Char('!') && ++elements > kPrefillMaxElements)
                throw EPrefillXmlError(QStringLiteral("too many elements"));
        } else if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == Char('"') || c == Char('\'')) {
            quote = c;
        } else if (c == Char('=')) {
            if (++attributes > kPrefillMaxAttributes)
                throw EPrefillXmlError(QStringLiteral("too many attributes"));
        } else if (c == Char('>')) {
            inTag = false;
        }
    }
}

// Stored text beyond the size, element or attribute limits, refused before reading.
void CheckStoredTextLimits(const QString &text)
{
    // Checked before the scan, so the scan's work stays bounded.
    if (text.size() > kPrefillMaxTextBytes)
        throw EPrefillXmlError(QStringLiteral("text too large"));
    CheckShape(text.utf16(), text.size());
}

}  // namespace

// Runs after every token the stream reader returns. Document type declarations and entity
// references are refused, so no declared entity is ever expanded. The offset test stops a read
// that has gone past the size limit, and each start tag's attributes are counted.
void CheckPrefillToken(const QXmlStreamReader &r)
{
    if (r.tokenType() == QXmlStreamReader::DTD || r.tokenType() == QXmlStreamReader::EntityReference)
        throw EPrefillXmlError(QStringLiteral("document type declarations are not read"));
    if (r.characterOffset() > kPrefillMaxTextBytes)
        throw EPrefillXmlError(QStringLiteral("text too large"));
    if (r.tokenType() == QXmlStreamReader::StartElement && r.attributes().size() > kPrefillMaxAttributes)
        throw EPrefillXmlError(QStringLiteral("too many attributes"));
}

namespace {

// Every token the readers below take comes through here, so the limits apply to every read. The
// limit checks run before the reader's own error, so a breach is reported as the limit.
QXmlStreamReader::TokenType Next(QXmlStreamReader &r)
{
    const auto t = r.readNext();
    CheckPrefillToken(r);
    if (r.hasError())
        throw EPrefillXmlError(r.errorString());
    return t;
}

// Skips the element the reader stands on, within the limits.
void Skip(QXmlStreamReader &r, int depth)
{
    int level = 1;
    while (level > 0) {
        const auto t = Next(r);
        if (t == QXmlStreamReader::StartElement) {
            if (depth + level >= kPrefillMaxDepth)
                throw EPrefillXmlError(QStringLiteral("nested too deeply"));
            ++level;
        } else if (t == QXmlStreamReader::EndElement) {
            --level;
        } else if (t == QXmlStreamReader::EndDocument || t == QXmlStreamReader::Invalid) {
            throw EPrefillXmlError(QStringLiteral("unexpected end"));
        }
    }
}

// The text of a simple element; a child element is an error.
QString ElementText(QXmlStreamReader &r)
{
    QString text;
    for (;;) {
        const auto t = Next(r);
        if (t == QXmlStreamReader::Characters)
            text += r.text();
        else if (t == QXmlStreamReader::EndElement)
            return text;
        else if (t == QXmlStreamReader::StartElement || t == QXmlStreamReader::EndDocument || t == QXmlStreamReader::Invalid)
            throw EPrefillXmlError(QStringLiteral("element inside a value"));
    }
}

// Matches an attribute with local name "nil" in any namespace, valued "true" or "1".
bool IsNil(const QXmlStreamReader &r)
{
    for (const QXmlStreamAttribute &a : r.attributes())
        if (a.name() == QLatin1String("nil") && (a.value() == QLatin1String("true") || a.value() == QLatin1String("1")))
            return true;
    return false;
}

// Checks only integer, unsigned, boolean and enumeration values. Text, decimal and dateTime
// members are kept as read. For example, "4294967296" for a u member is out of range and raises.
void CheckValue(const TMemberDef &m, const QString &text)
{
    bool ok = true;
    switch (m.kind) {
    case TMemberKind::Int: {
        // Surrounding spaces are allowed for integers; the value must fit in 32 bits.
        const qint64 v = text.trimmed().toLongLong(&ok);
        ok = ok && v >= INT32_MIN && v <= INT32_MAX;
        break;
    }
    case TMemberKind::UInt: {
        const qint64 v = text.trimmed().toLongLong(&ok);
        ok = ok && v >= 0 && v <= qint64(UINT32_MAX);
        break;
    }
    case TMemberKind::Bool:
        ok = text == QLatin1String("true") || text == QLatin1String("false") || text == QLatin1String("1")
            || text == QLatin1String("0");
        break;
    case TMemberKind::Enum: {
        // Enumeration members always have typeDef set by the TypeTable constructor, since both
        // enumerations are in the table.
        const auto &values = m.typeDef->enumValues;
        ok = std::find(values.begin(), values.end(), text) != values.end();
        break;
    }
    default:
        break;
    }
    if (!ok)
        throw EPrefillXmlError(QStringLiteral("unreadable value of %1").arg(m.name));
}

}  // namespace

// The reader stands on this object's start element; this reads its children up to its end element.
// Children are matched by local name only, so their namespace is not checked. Unknown children are
// skipped whole. A member that appears twice keeps the last one. Members absent from the text keep
// their previous values.
void TRemotable::Read(QXmlStreamReader &r, int depth)
{
    // `depth` is this element's nesting; the guard bounds recursion through nested objects.
    if (depth >= kPrefillMaxDepth)
        throw EPrefillXmlError(QStringLiteral("nested too deeply"));
    for (;;) {
        const auto t = Next(r);
        if (t == QXmlStreamReader::EndElement)
            return;
        if (t == QXmlStreamReader::EndDocument || t == QXmlStreamReader::Invalid)
            throw EPrefillXmlError(QStringLiteral("unexpected end"));
        if (t != QXmlStreamReader::StartElement)
            continue;
        const int i = type_->MemberIndex(r.name());
        if (i < 0) {
            Skip(r, depth + 1);
            continue;
        }
        const TMemberDef &m = type_->members[size_t(i)];
        auto &slot = slots_[size_t(i)];
        // A repeated member starts afresh rather than adding to the earlier one.
        slot = TRemotable::Slot{};
        slot.present = true;
        if (m.kind == TMemberKind::Object) {
            // A nil object stays present with no object, which the writers turn into an empty
            // element.
            if (IsNil(r)) {
                Skip(r, depth + 1);
                continue;
            }
            slot.object = std::make_unique<TRemotable>(*m.typeDef);
            slot.object->Read(r, depth + 1);
        } else if (m.kind == TMemberKind::Array) {
            const QString &itemName = m.typeDef->xmlName;
            for (;;) {
                const auto u = Next(r);
                if (u == QXmlStreamReader::EndElement)
                    break;
                if (u == QXmlStreamReader::EndDocument || u == QXmlStreamReader::Invalid)
                    throw EPrefillXmlError(QStringLiteral("unexpected end"));
                if (u != QXmlStreamReader::StartElement)
                    continue;
                // Items count two levels below this object, array element then item. Wrongly named
                // children and items past the depth limit are skipped, not read.
                if (r.name() != itemName || depth + 2 >= kPrefillMaxDepth) {
                    Skip(r, depth + 2);
                    continue;
                }
                slot.items.push_back(std::make_unique<TRemotable>(*m.typeDef));
                slot.items.back()->Read(r, depth + 2);
            }
        } else {
            // The value must hold no child elements; it is checked against the member's kind
            // before the next child is read.
            slot.text = ElementText(r);
            CheckValue(m, slot.text);
        }
    }
}

namespace {

// Both readers refuse stored text whose Root element is not in this namespace.
const QString kRootNamespace = QStringLiteral("urn:TestNamespace");

}  // namespace


// Writes the stored form through the stream writer. The stored form is the declaration, a Root
// element carrying the four prefix declarations and the default namespace, and the object as its
// own type's element, indented by two spaces. TStoredTextWriter produces the same characters
// directly.
QString RemotableToXMLTextStreamed(const TRemotable &object)
{
    QString text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument(QStringLiteral("1.0"));
    // Namespaces written before the start element are declared on that element, so all of these
    // land on Root.
    w.writeDefaultNamespace(kRootNamespace);
    w.writeNamespace(QStringLiteral("Namespace1"), QStringLiteral("Pre1"));
    w.writeNamespace(QStringLiteral("Namespace2"), QStringLiteral("Pre2"));
    w.writeStartElement(kRootNamespace, QStringLiteral("Root"));
    // ns1 and ns2 are declared once on Root, so every inner element uses these prefixes.
    w.writeNamespace(PrefillServiceNamespace(), QStringLiteral("ns1"));
    w.writeNamespace(PrefillDataNamespace(), QStringLiteral("ns2"));
    object.Write(w);
    w.writeEndElement();
    w.writeEndDocument();
    return text;
}

// Checks the size and the tag shape before any parsing. The first element must be Root in the root
// namespace. The next start element, whatever its name, is read into `object`. Members absent from
// the text keep the values `object` already had.
void XMLTextToRemotableStreamed(const QString &text, TRemotable &object)
{
    CheckStoredTextLimits(text);
    QXmlStreamReader r(text);
    bool inRoot = false;
    for (;;) {
        const auto t = Next(r);
        if (t == QXmlStreamReader::EndDocument || t == QXmlStreamReader::Invalid)
            throw EPrefillXmlError(QStringLiteral("no stored object"));
        if (t != QXmlStreamReader::StartElement)
            continue;
        if (!inRoot) {
            if (r.name() != QLatin1String("Root") || r.namespaceUri() != kRootNamespace)
                throw EPrefillXmlError(QStringLiteral("no stored object"));
            inRoot = true;
            continue;
        }
        // Depth 2 counts the document and Root levels above the object.
        object.Read(r, 2);
        break;
    }
    // The rest must still be well-formed.
    while (!r.atEnd())
        Next(r);
}


// The stored text is written and read many times over (every section's
// summary reads its item), and the general stream writer and reader spend
// most of their time on namespace bookkeeping and copies. The stored form
// is fixed, so it is written straight into the text here; a text that
// needs anything beyond that form (characters the stream writer drops, an
// odd namespace setting) is written by the stream writer instead, so the
// bytes are always the stream writer's.
class TStoredTextWriter {
public:
    // Appends to `out`; on failure `out` holds partial text, which RemotableToXMLText discards.
    explicit TStoredTextWriter(QString &out) : out_(out) {}

    // Returns false as soon as a namespace or a value holds a character outside the plain set.
    bool Write(const TRemotable &object)
    {
        const QString service = PrefillServiceNamespace();
        const QString data = PrefillDataNamespace();
        // Namespace URIs go into attributes, where the stricter check applies.
        if (!Plain(service, true) || !Plain(data, true))
            return false;
        // 64K characters reserved, so appending rarely reallocates.
        out_.reserve(1 << 16);
        // Same declaration, attribute order and quoting as the stream writer's output for this
        // form.
        out_ += QLatin1String("<?xml version=\"1.0\"?>\n<Root xmlns=\"urn:TestNamespace\" xmlns:Pre1=\"Namespace1\" "
                              "xmlns:Pre2=\"Namespace2\" xmlns:ns1=\"");
        out_ += service;
        out_ += QLatin1String("\" xmlns:ns2=\"");
        out_ += data;
        out_ += QLatin1String("\">");
        const TTypeDef &type = object.Type();
        // The object's element sits one level under Root, so it starts on a new line indented two
        // spaces.
        Open(1, type.ns, type.xmlName);
        // The position just after the start tag; Close compares against it to see whether anything
        // was written inside.
        const qsizetype mark = out_.size();
        if (!Members(object, 2))
            return false;
        Close(1, type.ns, type.xmlName, mark);
        out_ += QLatin1String("\n</Root>\n");
        return true;
    }

private:
    // True when every character is one the stream writer keeps as it is
    // (or, outside attributes, escapes as an entity).
    static bool Plain(QStringView text, bool attribute)
    {
        // Rejects the noncharacters U+FFFE and U+FFFF. Below 0x20, element text keeps only tab, LF
        // and CR, and attribute text keeps none. Attribute text also may not hold the four
        // characters the stream writer escapes there. For example, "a\tb" passes as element text
        // but not as an attribute.
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u > 0x1f ? u >= 0xFFFE : (attribute || (u != u'\t' && u != u'\n' && u != u'\r')))
                return false;
            if (attribute && (u == u'<' || u == u'>' || u == u'&' || u == u'"'))
                return false;
        }
        return true;
    }

    // A newline and two spaces per level, the stream writer's indent of 2, appended 128 spaces at
    // a time.
    void Indent(int level)
    {
        static const QLatin1String spaces("                                                                "
                                          "                                                                ");
        out_ += QLatin1Char('\n');
        int n = level * 2;
        while (n > 0) {
            const int step = std::min<int>(n, int(spaces.size()));
            out_ += spaces.left(step);
            n -= step;
        }
    }

    // The prefix matches the one declared on Root for that namespace.
    void Name(TTypeNamespace ns, const QString &name)
    {
        out_ += ns == TTypeNamespace::Service ? QLatin1String("ns1:") : QLatin1String("ns2:");
        out_ += name;
    }

    // Writes the start tag; Close turns it into an empty element when
    // nothing was written since `mark`.
    void Open(int level, TTypeNamespace ns, const QString &name)
    {
        Indent(level);
        out_ += QLatin1Char('<');
        Name(ns, name);
        out_ += QLatin1Char('>');
    }

    // With nothing written since `mark`, the start tag's final '>' is replaced so that <ns2:X>
    // becomes <ns2:X/>. Otherwise the end tag goes on its own indented line.
    void Close(int level, TTypeNamespace ns, const QString &name, qsizetype mark)
    {
        if (out_.size() == mark) {
            out_.chop(1);
            out_ += QLatin1String("/>");
            return;
        }
        Indent(level);
        out_ += QLatin1String("</");
        Name(ns, name);
        out_ += QLatin1Char('>');
    }

    void Empty(int level, TTypeNamespace ns, const QString &name)
    {
        Indent(level);
        out_ += QLatin1Char('<');
        Name(ns, name);
        out_ += QLatin1String("/>");
    }

    // Escapes <, >, & and " in the value; for example "A&B" is written "A&amp;B". Text between
    // escapes is copied in one append per run. An empty value still gets a start tag and an end
    // tag.
    bool TextElement(int level, TTypeNamespace ns, const QString &name, QStringView text)
    {
        if (!Plain(text, false))
            return false;
        Indent(level);
        out_ += QLatin1Char('<');
        Name(ns, name);
        out_ += QLatin1Char('>');
        qsizetype from = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            QLatin1String entity;
            switch (text[i].unicode()) {
            case u'<': entity = QLatin1String("&lt;"); break;
            case u'>': entity = QLatin1String("&gt;"); break;
            case u'&': entity = QLatin1String("&amp;"); break;
            case u'"': entity = QLatin1String("&quot;"); break;
            default: continue;
            }
            out_ += text.mid(from, i - from);
            out_ += entity;
            from = i + 1;
        }
        out_ += text.mid(from);
        out_ += QLatin1String("</");
        Name(ns, name);
        out_ += QLatin1Char('>');
        return true;
    }

    bool Members(const TRemotable &object, int level);

    QString &out_;
};

// Follows WriteMembers case for case, with the same defaults and skipping. Returns false at the
// first value that is not plain, leaving partial output.
bool TStoredTextWriter::Members(const TRemotable &object, int level)
{
    const TTypeDef &type = object.Type();
    for (size_t i = 0; i < type.members.size(); ++i) {
        const TMemberDef &m = type.members[i];
        // Reaches the slots directly, being allowed access to the private ones.
        const TRemotable::Slot *s = &object.slots_[i];
        const bool present = s && s->present;
        if (!present && m.optional)
            continue;
        switch (m.kind) {
        case TMemberKind::Object:
            if (present && s->object) {
                Open(level, m.declaredNs, m.name);
                const qsizetype mark = out_.size();
                if (!Members(*s->object, level + 1))
                    return false;
                Close(level, m.declaredNs, m.name, mark);
            } else {
                Empty(level, m.declaredNs, m.name);
            }
            break;
        case TMemberKind::Array: {
            if (!present || s->items.empty()) {
                Empty(level, m.declaredNs, m.name);
                break;
            }
            Open(level, m.declaredNs, m.name);
            const TTypeDef &item = PrefillType(m.type);
            for (const auto &it : s->items) {
                Open(level + 1, item.ns, item.xmlName);
                const qsizetype mark = out_.size();
                if (!Members(*it, level + 2))
                    return false;
                Close(level + 1, item.ns, item.xmlName, mark);
            }
            // A mark of -1 never equals a size, so the array's end tag always goes on its own line
            // after its items.
            Close(level, m.declaredNs, m.name, -1);
            break;
        }
        case TMemberKind::Enum:
            if (!TextElement(level, m.declaredNs, m.name, present ? QStringView(s->text) : QStringView(PrefillType(m.type).enumValues.front())))
                return false;
            break;
        case TMemberKind::Int:
        case TMemberKind::UInt:
        case TMemberKind::Decimal:
            if (!TextElement(level, m.declaredNs, m.name, present ? QStringView(s->text) : QStringView(u"0")))
                return false;
            break;
        case TMemberKind::Bool:
            if (!TextElement(level, m.declaredNs, m.name, present ? QStringView(s->text) : QStringView(u"false")))
                return false;
            break;
        case TMemberKind::DateTime:
            if (!TextElement(level, m.declaredNs, m.name,
                             present ? QStringView(s->text) : QStringView(u"1899-12-30T00:00:00")))
                return false;
            break;
        case TMemberKind::Text:
            if (present && s->text.isEmpty())
                Empty(level, m.declaredNs, m.name);
            else if (!TextElement(level, m.declaredNs, m.name, present ? QStringView(s->text) : QStringView()))
                return false;
            break;
        }
    }
    return true;
}

// Reads the stored form as the writer above writes it: plain start and end
// tags with prefixes declared on the root, the five predefined entities,
// nothing nested beyond a few levels. Anything else (attributes on inner
// elements, comments, character references, carriage returns, deep
// nesting, a value that does not read) makes it give up, and the stream
// reader reads the text with all its checks; whatever this reader accepts
// the stream reader reads the same way.
class TStoredTextReader {
public:
    // p_ and end_ point into `text`, and every name read is a view into it, so the text must
    // outlive the reader.
    explicit TStoredTextReader(const QString &text) : p_(text.constData()), end_(text.constData() + text.size()) {}

    // Thrown at the first thing outside the stored form; Read catches it and returns false.
    struct GiveUp {};

    // Fills a fresh object of `object`'s type; on success moves what was
    // read into `object`.
    bool Read(TRemotable &object)
    {
        // Fills a fresh object so that a give-up part way leaves `object` untouched for the stream
        // reader that follows.
        TRemotable read{object.Type().name};
        try {
            Prolog();
            QStringView name;
            bool empty = false;
            SkipText();
            // The first tag inside Root must be a start tag; like the stream reader, its name is
            // not checked against the type.
            if (!StartTag(name, empty))
                throw GiveUp{};
            // Level 1 is the object's element directly under Root.
            ReadObject(read, name, empty, 1);
            SkipText();
            QStringView rootEnd;
            // The next tag after the object must be the unprefixed end tag of Root.
            if (StartTag(rootEnd, empty) || rootEnd != QLatin1String("Root"))
                throw GiveUp{};
            SkipText();
            // Only character data may follow; a trailing tag or nothing read to the end gives up.
            if (p_ != end_)
                throw GiveUp{};
        } catch (const GiveUp &) {
            return false;
        } catch (const EPrefillXmlError &) {
            return false;
        }
        // Only members found in the text are moved, so the others keep `object`'s earlier values,
        // as with the stream reader.
        for (size_t i = 0; i < read.slots_.size(); ++i)
            if (read.slots_[i].present)
                object.slots_[i] = std::move(read.slots_[i]);
        return true;
    }

private:
    // Deeper than any stored object: the stream reader's depth limit stays
    // far away.
    static constexpr int kMaxLevel = 32;

    // 1: may start a name, 2: may continue one.
    static constexpr std::array<unsigned char, 128> kNameClass = [] {
        std::array<unsigned char, 128> t{};
        for (int c = 0; c < 128; ++c) {
            const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
            t[size_t(c)] = (start ? 1 : 0) | (start || (c >= '0' && c <= '9') || c == '-' || c == '.' ? 2 : 0);
        }
        return t;
    }();
    static bool NameStart(char16_t c) { return c < 128 && (kNameClass[c] & 1); }
    static bool NameChar(char16_t c) { return c < 128 && (kNameClass[c] & 2); }

    // True at "</" with both characters present.
    bool AtEndTag() const { return end_ - p_ >= 2 && p_[0] == u'<' && p_[1] == u'/'; }

    // At "</": the end tag of the element `name` opened, or give up. The
    // name was read (and its prefix checked) at the start tag, so the same
    // characters followed by '>' are all there is to check.
    void EndTag(QStringView name)
    {
        p_ += 2;
        // Compared as raw text, prefix included: "ns2:Value" needs exactly "</ns2:Value>". A space
        // before '>' or another prefix gives up.
        if (end_ - p_ <= name.size() || !Same(QStringView(p_, name.size()), name) || p_[name.size()] != u'>')
            throw GiveUp{};
        p_ += name.size() + 1;
    }

    // Compares UTF-16 code units with the literal's Latin-1 characters; false when too little text
    // is left.
    bool At(QLatin1String literal) const
    {
        if (end_ - p_ < literal.size())
            return false;
        for (qsizetype i = 0; i < literal.size(); ++i)
            if (p_[i].unicode() != literal[i].unicode())
                return false;
        return true;
    }

    bool At(char16_t c) const { return p_ != end_ && p_->unicode() == c; }

    void Expect(char16_t c)
    {
        if (!At(c))
            throw GiveUp{};
        ++p_;
    }

    void Expect(QLatin1String literal)
    {
        if (!At(literal))
            throw GiveUp{};
        p_ += literal.size();
    }

    // A qualified name may have one prefix, which must be one declared on Root. The whole name,
    // prefix included, is returned. An unprefixed name stands in the root namespace; members match
    // by local name either way.
    QStringView Name()
    {
        const QChar *from = p_;
        if (p_ == end_ || !NameStart(p_->unicode()))
            throw GiveUp{};
        while (p_ != end_ && NameChar(p_->unicode()))
            ++p_;
        if (p_ != end_ && *p_ == u':') {
            const QStringView prefix(from, p_);
            if (!std::any_of(prefixes_.begin(), prefixes_.end(), [&](QStringView p) { return Same(p, prefix); }))
                throw GiveUp{};
            ++p_;
            if (p_ == end_ || !NameStart(p_->unicode()))
                throw GiveUp{};
            while (p_ != end_ && NameChar(p_->unicode()))
                ++p_;
        }
        return QStringView(from, p_);
    }

    // Names are short: a plain loop beats a call to memcmp.
    static bool Same(QStringView a, QStringView b)
    {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    // The part after the first colon, or the whole name.
    static QStringView Local(QStringView name)
    {
        const qsizetype colon = name.indexOf(u':');
        return colon < 0 ? name : name.mid(colon + 1);
    }

    // Accepts only the exact declaration the writers produce and a Root whose attributes are all
    // namespace declarations. Each declaration must follow whitespace, with no space around '='.
    // There may be no duplicates and no more than the attribute limit. Prefixes starting with
    // "xml" are refused. Values may not hold '<', '&', control characters, surrogates or
    // noncharacters. The default namespace must be the root namespace; prefixed values must not be
    // empty.
    void Prolog()
    {
        Expect(QLatin1String("<?xml version=\"1.0\"?>"));
        SkipText();
        Expect(QLatin1String("<Root"));
        bool rootNamespace = false;
        std::vector<QStringView> names;
        while (!At(QLatin1String(">"))) {
            const QChar *before = p_;
            SkipSpace();
            // No whitespace before the next attribute also catches "<Root/>" and the end of the
            // text.
            if (p_ == before || names.size() >= size_t(kPrefillMaxAttributes))
                throw GiveUp{};
            const QChar *from = p_;
            Expect(QLatin1String("xmlns"));
            QStringView prefix;
            if (At(QLatin1String(":"))) {
                ++p_;
                const QChar *start = p_;
                if (p_ == end_ || !NameStart(p_->unicode()))
                    throw GiveUp{};
                while (p_ != end_ && NameChar(p_->unicode()))
                    ++p_;
                prefix = QStringView(start, p_);
                if (prefix.startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
                    throw GiveUp{};
            }
            const QStringView name(from, p_);
            if (std::find(names.begin(), names.end(), name) != names.end())
                throw GiveUp{};
            names.push_back(name);
            Expect(QLatin1String("=\""));
            const QChar *value = p_;
            while (p_ != end_ && *p_ != u'"') {
                const char16_t c = p_->unicode();
                if (c < 0x20 || c == u'<' || c == u'&' || (c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE)
                    throw GiveUp{};
                ++p_;
            }
            const QStringView uri(value, p_);
            Expect(QLatin1String("\""));
            if (prefix.isNull()) {
                if (uri != kRootNamespace)
                    throw GiveUp{};
                rootNamespace = true;
            } else {
                if (uri.isEmpty())
                    throw GiveUp{};
                // Only prefixes declared here are accepted on inner names.
                prefixes_.push_back(prefix);
            }
        }
        ++p_;
        // Without the default declaration Root is not in the root namespace, which both readers
        // require.
        if (!rootNamespace)
            throw GiveUp{};
    }

    // Space, LF and tab only; a carriage return is left and later gives up.
    void SkipSpace()
    {
        while (p_ != end_ && (*p_ == u' ' || *p_ == u'\n' || *p_ == u'\t'))
            ++p_;
    }

    // Character data up to the next tag; `into`, when given, gets it with
    // the entities replaced.
    void Text(QString *into)
    {
        // Most text skipped between tags is the writer's indentation.
        if (!into)
            while (p_ != end_ && (*p_ == u' ' || *p_ == u'\n'))
                ++p_;
        const QChar *from = p_;
        while (p_ != end_ && *p_ != u'<') {
            const char16_t c = p_->unicode();
            if (c < 0x20 ? (c != u'\t' && c != u'\n') : ((c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFFE))
                throw GiveUp{};
            if (c == u']' && At(QLatin1String("]]>")))
                throw GiveUp{};
            // Text before the entity is appended first, then the replacement, then scanning
            // resumes after the entity.
            if (c == u'&') {
                if (into)
                    into->append(QStringView(from, p_));
                QChar replacement;
                for (const auto &[entity, ch] : {std::pair{"&lt;", u'<'}, std::pair{"&gt;", u'>'},
                                                 std::pair{"&amp;", u'&'}, std::pair{"&quot;", u'"'},
                                                 std::pair{"&apos;", u'\''}}) {
                    if (At(QLatin1String(entity))) {
                        p_ += qsizetype(qstrlen(entity));
                        replacement = QChar(ch);
                        break;
                    }
                }
                if (replacement.isNull())
                    throw GiveUp{};
                if (into)
                    into->append(replacement);
                from = p_;
                continue;
            }
            ++p_;
        }
        if (into)
            into->append(QStringView(from, p_));
    }

    void SkipText() { Text(nullptr); }

    // At '<': true for a start tag (name and whether it is empty), false
    // for an end tag (its name). Gives up on anything else.
    bool StartTag(QStringView &name, bool &empty)
    {
        Expect(u'<');
        if (At(u'/')) {
            ++p_;
            name = Name();
            Expect(u'>');
            return false;
        }
        name = Name();
        empty = At(u'/');
        if (empty)
            ++p_;
        Expect(u'>');
        // The root counts too: past the limit the general reader refuses it.
        if (++elements_ >= kPrefillMaxElements)
            throw GiveUp{};
        return true;
    }

    // The children of an element until its end tag, each handed to `child`.
    template <typename Child>
    void Children(QStringView name, int level, Child child)
    {
        if (level > kMaxLevel)
            throw GiveUp{};
        for (;;) {
            SkipText();
            if (AtEndTag()) {
                EndTag(name);
                return;
            }
            QStringView tag;
            bool empty = false;
            StartTag(tag, empty);
            child(tag, empty);
        }
    }

    // Walks an unknown element's subtree only to check that it is well formed; Children bounds its
    // depth by kMaxLevel.
    void Skip(QStringView name, bool empty, int level)
    {
        if (!empty)
            Children(name, level + 1, [&](QStringView tag, bool e) { Skip(tag, e, level + 1); });
    }

    // An empty element sets no members. An empty array element is present with no items. An empty
    // simple element is present with empty text and still checked. For example, <ns2:downloadId/>
    // on an integer member gives "", CheckValue raises, and the text goes to the stream reader,
    // which raises the same.
    void ReadObject(TRemotable &object, QStringView name, bool empty, int level)
    {
        if (empty)
            return;
        const TTypeDef &type = object.Type();
        Children(name, level + 1, [&](QStringView tag, bool e) {
            // Members match by local name, ignoring the prefix, as the stream reader does.
            const int i = type.MemberIndex(Local(tag));
            if (i < 0) {
                Skip(tag, e, level + 1);
                return;
            }
            const TMemberDef &m = type.members[size_t(i)];
            auto &slot = object.slots_[size_t(i)];
            // A member seen again starts afresh, as in TRemotable::Read.
            slot = TRemotable::Slot{};
            slot.present = true;
            if (m.kind == TMemberKind::Object) {
                slot.object = std::make_unique<TRemotable>(*m.typeDef);
                // Attributes give up in this reader, so a nil object never reaches this point.
                ReadObject(*slot.object, tag, e, level + 1);
            } else if (m.kind == TMemberKind::Array) {
                if (e)
                    return;
                const QString &itemName = m.typeDef->xmlName;
                Children(tag, level + 2, [&](QStringView itemTag, bool ie) {
                    if (!Same(Local(itemTag), itemName)) {
                        Skip(itemTag, ie, level + 2);
                        return;
                    }
                    slot.items.push_back(std::make_unique<TRemotable>(*m.typeDef));
                    ReadObject(*slot.items.back(), itemTag, ie, level + 2);
                });
            } else if (!e) {
                Text(&slot.text);
                // A child element inside a value gives up.
                if (!AtEndTag())
                    throw GiveUp{};
                EndTag(tag);
                CheckValue(m, slot.text);
            } else {
                CheckValue(m, slot.text);
            }
        });
    }

    // Current position in the text.
    const QChar *p_;
    const QChar *end_;
    // Prefixes declared on Root, as views into the text.
    std::vector<QStringView> prefixes_;
    // Start tags read so far, Root excluded.
    int elements_ = 0;
};

// Over the size limit it returns false without reading.
bool ReadStoredText(const QString &text, TRemotable &object)
{
    if (text.size() > kPrefillMaxTextBytes)
        return false;
    return TStoredTextReader(text).Read(object);
}

// The direct writer is tried first; any value it cannot write makes the whole object go through
// the stream writer.
QString RemotableToXMLText(const TRemotable &object)
{
    QString text;
    TStoredTextWriter w(text);
    if (w.Write(object))
        return text;
    return RemotableToXMLTextStreamed(object);
}

// On a give-up `object` is unchanged, so the stream reader starts from its earlier values. The
// stream reader raises EPrefillXmlError for text it refuses.
void XMLTextToRemotable(const QString &text, TRemotable &object)
{
    // The plain reader keeps within the element and attribute limits by
    // itself (it gives up first), so only a text it gives up on needs the
    // shape scan before the general reader sees it.
    if (text.size() > kPrefillMaxTextBytes)
        throw EPrefillXmlError(QStringLiteral("text too large"));
    if (!ReadStoredText(text, object))
        XMLTextToRemotableStreamed(text, object);
}

}  // namespace dulo

namespace dulo {

namespace {

// The SOAP envelope namespace; Envelope, Body and Fault must be in it.
const QString kSoapNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// Moves the reader to the next start element inside the current one; false
// at the current element's end.
bool NextChild(QXmlStreamReader &r)
{
    // Skips text, comments and other tokens between elements.
    for (;;) {
        const auto t = Next(r);
        if (t == QXmlStreamReader::StartElement)
            return true;
        if (t == QXmlStreamReader::EndElement)
            return false;
        if (t == QXmlStreamReader::EndDocument || t == QXmlStreamReader::Invalid)
            throw EPrefillXmlError(QStringLiteral("unexpected end"));
    }
}

}  // namespace

// The value of the SOAPAction header: the service namespace and "GetITRData", in double quotes.
QString GetITRDataSoapAction()
{
    return QLatin1Char('"') + PrefillServiceNamespace() + QStringLiteral("GetITRData\"");
}

// Envelope and Body carry the soap prefix. The service namespace becomes the default on Body, and
// the data namespace gets the prefix d. The request goes inside GetITRData as the element "req",
// with each member in its declaring namespace. A stream writer on a QByteArray writes UTF-8.
QByteArray GetITRDataEnvelope(const TRemotable &request)
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeNamespace(kSoapNamespace, QStringLiteral("soap"));
    w.writeStartElement(kSoapNamespace, QStringLiteral("Envelope"));
    w.writeStartElement(kSoapNamespace, QStringLiteral("Body"));
    w.writeDefaultNamespace(PrefillServiceNamespace());
    w.writeNamespace(PrefillDataNamespace(), QStringLiteral("d"));
    w.writeStartElement(PrefillServiceNamespace(), QStringLiteral("GetITRData"));
    request.Write(w, QStringLiteral("req"));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

std::unique_ptr<TRemotable> ReadGetITRDataReply(const QByteArray &envelope)
{
    // The size and shape limits apply to the raw bytes before any parsing.
    if (envelope.size() > kPrefillMaxTextBytes)
        throw EPrefillXmlError(QStringLiteral("reply too large"));
    CheckShape(envelope.constData(), envelope.size());
    QXmlStreamReader r(envelope);
    // The first element must be the SOAP Envelope.
    if (!NextChild(r) || r.name() != QLatin1String("Envelope") || r.namespaceUri() != kSoapNamespace)
        throw EPrefillXmlError(QStringLiteral("not a SOAP envelope"));
    while (NextChild(r)) {
        if (r.name() != QLatin1String("Body") || r.namespaceUri() != kSoapNamespace) {
            // Header and any other child of Envelope is skipped at depth 1.
            Skip(r, 1);
            continue;
        }
        while (NextChild(r)) {
            // A Fault raises ESoapFault carrying faultcode and faultstring, matched by local name
            // in any namespace. Empty strings stand in for ones that are missing.
            if (r.name() == QLatin1String("Fault") && r.namespaceUri() == kSoapNamespace) {
                QString code, text;
                while (NextChild(r)) {
                    if (r.name() == QLatin1String("faultcode"))
                        code = ElementText(r);
                    else if (r.name() == QLatin1String("faultstring"))
                        text = ElementText(r);
                    else
                        Skip(r, 3);
                }
                throw ESoapFault(code, text);
            }
            // The response is matched by local name in any namespace; other Body children are
            // skipped.
            if (r.name() != QLatin1String("GetITRDataResponse")) {
                Skip(r, 2);
                continue;
            }
            while (NextChild(r)) {
                if (r.name() != QLatin1String("GetITRDataResult")) {
                    Skip(r, 3);
                    continue;
                }
                auto response = std::make_unique<TRemotable>(QStringLiteral("PrefillProxyResponse"));
                // Depth 3 counts Envelope, Body and the response element above the result. Only
                // the first GetITRDataResult is read.
                response->Read(r, 3);
                return response;
            }
            // A response element without a result raises at once, even if further Body children
            // follow.
            throw EPrefillXmlError(QStringLiteral("no GetITRDataResult"));
        }
    }
    // Reached when Envelope ends with no Body or with no response in it.
    throw EPrefillXmlError(QStringLiteral("no GetITRDataResponse"));
}

}  // namespace dulo
