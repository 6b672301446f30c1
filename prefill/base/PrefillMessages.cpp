#include "prefill/base/PrefillMessages.h"

#include "framework/base/DuloRegistry.h"

#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace dulo {

namespace {

// The type table in short form. Member "Name code": s text, i 32-bit
// integer, u unsigned, b boolean, t dateTime, d decimal, e:Type
// enumeration, o:Type object, a:Type array of objects; S D P M B the
// wrapper types. A leading "!" marks a required member.
struct TypeRow {
    const char *name;
    TTypeNamespace ns;
    const char *base;
    const char *members;
};

constexpr auto SV = TTypeNamespace::Service;
constexpr auto DA = TTypeNamespace::Data;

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

class TypeTable {
public:
    TypeTable()
    {
        for (const TypeRow &row : kTypes)
            rows_.insert(QLatin1String(row.name), &row);
        for (const TypeRow &row : kTypes)
            Build(QLatin1String(row.name));
        TTypeDef app{QStringLiteral("Application_"), QStringLiteral("Application"), SV, {}, {}};
        // The first value is the one the program sends.
        app.enumValues = {QStringLiteral("dulo"), QStringLiteral("duloAgent"), QStringLiteral("duloKiosk")};
        types_.insert(app.name, std::make_shared<TTypeDef>(app));
        TTypeDef severity{QStringLiteral("SeverityEnum"), QStringLiteral("SeverityEnum"), DA, {}, {}};
        severity.enumValues = {QStringLiteral("Informational"), QStringLiteral("Warning"), QStringLiteral("Error")};
        types_.insert(severity.name, std::make_shared<TTypeDef>(severity));
    }

    const TTypeDef *Find(const QString &name) const
    {
        const auto it = types_.constFind(name);
        return it == types_.constEnd() ? nullptr : it->get();
    }

private:
    const TTypeDef &Build(const QString &name)
    {
        if (const TTypeDef *done = Find(name))
            return *done;
        const TypeRow &row = *rows_.value(name);
        auto def = std::make_shared<TTypeDef>();
        def->name = name;
        def->xmlName = name;
        def->ns = row.ns;
        if (*row.base)
            def->members = Build(QLatin1String(row.base)).members;
        for (const QString &spec : QString::fromLatin1(row.members).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString member = spec.section(QLatin1Char(' '), 0, 0);
            QString code = spec.section(QLatin1Char(' '), 1);
            TMemberDef m{member, TMemberKind::Text, {}, true, name, row.ns};
            if (code.startsWith(QLatin1Char('!'))) {
                m.optional = false;
                code.remove(0, 1);
            }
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
            case 'S': m.kind = TMemberKind::Object; m.type = QStringLiteral("StringItemType"); break;
            case 'D': m.kind = TMemberKind::Object; m.type = QStringLiteral("DateItemType"); break;
            case 'P': m.kind = TMemberKind::Object; m.type = QStringLiteral("PositiveIntType"); break;
            case 'M': m.kind = TMemberKind::Object; m.type = QStringLiteral("MonetaryItemType"); break;
            case 'B': m.kind = TMemberKind::Object; m.type = QStringLiteral("BooleanType"); break;
            default: break;
            }
            def->members.push_back(m);
        }
        types_.insert(name, def);
        return *def;
    }

    QHash<QString, const TypeRow *> rows_;
    QHash<QString, std::shared_ptr<TTypeDef>> types_;
};

const TypeTable &Table()
{
    static const TypeTable table;
    return table;
}

const QString kValue = QStringLiteral("Value");

}  // namespace

int TTypeDef::MemberIndex(const QString &member) const
{
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i].name == member)
            return int(i);
    return -1;
}

const TTypeDef &PrefillType(const QString &name)
{
    const TTypeDef *def = Table().Find(name);
    if (!def)
        throw std::logic_error("unknown pre-fill type " + name.toStdString());
    return *def;
}

QString ArrayXmlName(const QString &itemType) { return QStringLiteral("ArrayOf") + PrefillType(itemType).xmlName; }

QString PrefillServiceNamespace()
{
    QString host = TDuloRegistry::ReadNamedPlainValue(QStringLiteral("Services\\NamespaceHost")).trimmed();
    if (host.isEmpty())
        host = TDuloRegistry::VerificationHost();
    return QStringLiteral("https://") + host + QStringLiteral("/dulo/");
}

QString PrefillDataNamespace()
{
    QString host = TDuloRegistry::ReadNamedPlainValue(QStringLiteral("Services\\NamespaceHost")).trimmed();
    if (host.isEmpty())
        host = TDuloRegistry::VerificationHost();
    return QStringLiteral("https://") + host + QStringLiteral("/WebServices/ITRWebServices/2008/3/5");
}

QString PrefillNamespace(TTypeNamespace ns)
{
    return ns == TTypeNamespace::Service ? PrefillServiceNamespace() : PrefillDataNamespace();
}

struct TRemotable::Slot {
    bool present = false;
    QString text;
    std::unique_ptr<TRemotable> object;
    std::vector<std::unique_ptr<TRemotable>> items;
};

TRemotable::TRemotable(const QString &typeName) : type_(&PrefillType(typeName))
{
    slots_.resize(type_->members.size());
}

TRemotable::~TRemotable() = default;

const TRemotable::Slot *TRemotable::Find(const QString &member) const
{
    const int i = type_->MemberIndex(member);
    if (i < 0)
        throw std::logic_error("no member " + member.toStdString() + " in " + type_->name.toStdString());
    return slots_[size_t(i)].get();
}

TRemotable::Slot &TRemotable::At(const QString &member, TMemberKind kind)
{
    const int i = type_->MemberIndex(member);
    if (i < 0)
        throw std::logic_error("no member " + member.toStdString() + " in " + type_->name.toStdString());
    const TMemberKind actual = type_->members[size_t(i)].kind;
    const bool simple = actual != TMemberKind::Object && actual != TMemberKind::Array;
    if (simple ? (kind == TMemberKind::Object || kind == TMemberKind::Array) : actual != kind)
        throw std::logic_error("member " + member.toStdString() + " used as the wrong kind");
    auto &slot = slots_[size_t(i)];
    if (!slot)
        slot = std::make_unique<Slot>();
    return *slot;
}

bool TRemotable::Has(const QString &member) const
{
    const Slot *s = Find(member);
    return s && s->present;
}

void TRemotable::Clear(const QString &member)
{
    const int i = type_->MemberIndex(member);
    if (i < 0)
        throw std::logic_error("no member " + member.toStdString());
    slots_[size_t(i)].reset();
}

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

qint64 TRemotable::Int(const QString &member) const { return Text(member).toLongLong(); }

void TRemotable::SetInt(const QString &member, qint64 value) { SetText(member, QString::number(value)); }

bool TRemotable::Bool(const QString &member) const { return Text(member) == QLatin1String("true") || Text(member) == QLatin1String("1"); }

void TRemotable::SetBool(const QString &member, bool value)
{
    SetText(member, value ? QStringLiteral("true") : QStringLiteral("false"));
}

TRemotable *TRemotable::Object(const QString &member) const
{
    const Slot *s = Find(member);
    return s ? s->object.get() : nullptr;
}

TRemotable &TRemotable::NewObject(const QString &member)
{
    Slot &s = At(member, TMemberKind::Object);
    s.present = true;
    s.object = std::make_unique<TRemotable>(type_->members[size_t(type_->MemberIndex(member))].type);
    return *s.object;
}

const std::vector<std::unique_ptr<TRemotable>> &TRemotable::Items(const QString &member) const
{
    static const std::vector<std::unique_ptr<TRemotable>> none;
    const Slot *s = Find(member);
    return s ? s->items : none;
}

void TRemotable::SetEmptyArray(const QString &member)
{
    Slot &s = At(member, TMemberKind::Array);
    s.present = true;
    s.items.clear();
}

TRemotable &TRemotable::AddItem(const QString &member)
{
    Slot &s = At(member, TMemberKind::Array);
    s.present = true;
    s.items.push_back(std::make_unique<TRemotable>(type_->members[size_t(type_->MemberIndex(member))].type));
    return *s.items.back();
}

std::optional<QString> TRemotable::Wrapped(const QString &member) const
{
    const TRemotable *o = Object(member);
    if (!o)
        return std::nullopt;
    return o->Text(kValue);
}

void TRemotable::SetWrapped(const QString &member, const QString &value) { NewObject(member).SetText(kValue, value); }

void TRemotable::Write(QXmlStreamWriter &w, const QString &element) const
{
    const QString namespaces[2] = {PrefillServiceNamespace(), PrefillDataNamespace()};
    w.writeStartElement(namespaces[int(type_->ns)], element.isEmpty() ? type_->xmlName : element);
    WriteMembers(w, namespaces);
    w.writeEndElement();
}

void TRemotable::WriteMembers(QXmlStreamWriter &w, const QString *namespaces) const
{
    for (size_t i = 0; i < type_->members.size(); ++i) {
        const TMemberDef &m = type_->members[i];
        const Slot *s = slots_[i].get();
        const bool present = s && s->present;
        if (!present && m.optional)
            continue;
        const QString &ns = namespaces[int(m.declaredNs)];
        switch (m.kind) {
        case TMemberKind::Object:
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
            w.writeTextElement(ns, m.name, present ? s->text : PrefillType(m.type).enumValues.front());
            break;
        case TMemberKind::Int:
        case TMemberKind::UInt:
        case TMemberKind::Decimal:
            w.writeTextElement(ns, m.name, present ? s->text : QStringLiteral("0"));
            break;
        case TMemberKind::Bool:
            w.writeTextElement(ns, m.name, present ? s->text : QStringLiteral("false"));
            break;
        case TMemberKind::DateTime:
            w.writeTextElement(ns, m.name, present ? s->text : QStringLiteral("1899-12-30T00:00:00"));
            break;
        case TMemberKind::Text:
            if (present && s->text.isEmpty())
                w.writeEmptyElement(ns, m.name);
            else
                w.writeTextElement(ns, m.name, present ? s->text : QString());
            break;
        }
    }
}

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

bool IsNil(const QXmlStreamReader &r)
{
    for (const QXmlStreamAttribute &a : r.attributes())
        if (a.name() == QLatin1String("nil") && (a.value() == QLatin1String("true") || a.value() == QLatin1String("1")))
            return true;
    return false;
}

void CheckValue(const TMemberDef &m, const QString &text)
{
    bool ok = true;
    switch (m.kind) {
    case TMemberKind::Int: {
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
        const auto &values = PrefillType(m.type).enumValues;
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

void TRemotable::Read(QXmlStreamReader &r, int depth)
{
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
        const int i = type_->MemberIndex(r.name().toString());
        if (i < 0) {
            Skip(r, depth + 1);
            continue;
        }
        const TMemberDef &m = type_->members[size_t(i)];
        auto &slot = slots_[size_t(i)];
        slot = std::make_unique<Slot>();
        slot->present = true;
        if (m.kind == TMemberKind::Object) {
            if (IsNil(r)) {
                Skip(r, depth + 1);
                continue;
            }
            slot->object = std::make_unique<TRemotable>(m.type);
            slot->object->Read(r, depth + 1);
        } else if (m.kind == TMemberKind::Array) {
            const QString itemName = PrefillType(m.type).xmlName;
            for (;;) {
                const auto u = Next(r);
                if (u == QXmlStreamReader::EndElement)
                    break;
                if (u == QXmlStreamReader::EndDocument || u == QXmlStreamReader::Invalid)
                    throw EPrefillXmlError(QStringLiteral("unexpected end"));
                if (u != QXmlStreamReader::StartElement)
                    continue;
                if (r.name() != itemName || depth + 2 >= kPrefillMaxDepth) {
                    Skip(r, depth + 2);
                    continue;
                }
                slot->items.push_back(std::make_unique<TRemotable>(m.type));
                slot->items.back()->Read(r, depth + 2);
            }
        } else {
            slot->text = ElementText(r);
            CheckValue(m, slot->text);
        }
    }
}

namespace {

const QString kRootNamespace = QStringLiteral("urn:TestNamespace");

}  // namespace

QString RemotableToXMLText(const TRemotable &object)
{
    QString text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeDefaultNamespace(kRootNamespace);
    w.writeNamespace(QStringLiteral("Namespace1"), QStringLiteral("Pre1"));
    w.writeNamespace(QStringLiteral("Namespace2"), QStringLiteral("Pre2"));
    w.writeStartElement(kRootNamespace, QStringLiteral("Root"));
    w.writeNamespace(PrefillServiceNamespace(), QStringLiteral("ns1"));
    w.writeNamespace(PrefillDataNamespace(), QStringLiteral("ns2"));
    object.Write(w);
    w.writeEndElement();
    w.writeEndDocument();
    return text;
}

void XMLTextToRemotable(const QString &text, TRemotable &object)
{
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
        object.Read(r, 2);
        break;
    }
    // The rest must still be well-formed.
    while (!r.atEnd())
        Next(r);
}

}  // namespace dulo

namespace dulo {

namespace {

const QString kSoapNamespace = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// Moves the reader to the next start element inside the current one; false
// at the current element's end.
bool NextChild(QXmlStreamReader &r)
{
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

QString GetITRDataSoapAction()
{
    return QLatin1Char('"') + PrefillServiceNamespace() + QStringLiteral("GetITRData\"");
}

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
    if (envelope.size() > kPrefillMaxTextBytes)
        throw EPrefillXmlError(QStringLiteral("reply too large"));
    QXmlStreamReader r(envelope);
    if (!NextChild(r) || r.name() != QLatin1String("Envelope") || r.namespaceUri() != kSoapNamespace)
        throw EPrefillXmlError(QStringLiteral("not a SOAP envelope"));
    while (NextChild(r)) {
        if (r.name() != QLatin1String("Body") || r.namespaceUri() != kSoapNamespace) {
            Skip(r, 1);
            continue;
        }
        while (NextChild(r)) {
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
                response->Read(r, 3);
                return response;
            }
            throw EPrefillXmlError(QStringLiteral("no GetITRDataResult"));
        }
    }
    throw EPrefillXmlError(QStringLiteral("no GetITRDataResponse"));
}

}  // namespace dulo
