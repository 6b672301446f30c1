#include "print/PrintedFormsData.h"

#include "print/DuloConvert.h"
#include "print/XMLSerializer.h"
#include "store/DuloFields.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <stdexcept>

namespace dulo {

namespace {

TReportPreviewer &Previewer()
{
    static TReportPreviewer previewer;
    return previewer;
}

TPageStreamPreviewer &StreamPreviewer()
{
    static TPageStreamPreviewer previewer;
    return previewer;
}

TReportStatusHook &StatusHook()
{
    static TReportStatusHook hook;
    return hook;
}

// The names, blank-separated, as the report layouts bind them.
const char kConnectionNames[] =
    "PersonalDetails PostalAddress HomeAddress EFT Salary SalaryCollection DINB DBUS DAIP DLHO "
    "ManagedFunds DownloadedHELP DownloadedDeductions SD QLVImposed MedicareCollection "
    "PrivateHealthInsurance CL CarryForwardCapitalLosses MedicalExpense PartnershipsTrusts "
    "RentalCGTAdvisories DividendsCGTAdvisories PSI NetIncomeLossBusiness "
    "DeferredNonCommercialBusinessLosses FarmManagmentCapitalGains ForeignEntities ForeignIncome "
    "RentBonuses OtherIncome SupplementDeductions SupplementOffsets AdjustmentsAndCredit Losses "
    "Deductions CGTPartA CGTPartBtoD CGTPartEtoG CGTPartHtoJ CGTPartKtoN TaxOffsets "
    "CapitalAllowancePartA CapitalAllowancePartB CapitalAllowancePartCD Medicare Adjustments "
    "SpousePersonalDetails BBClaim BBBaseYear_TransferAgreement SpouseIncome TaxpayerDeclaration "
    "GeneralTaxPayerInfo RentalProperty RentalPropertyCollection BusinessPSI BusinessP2toP7 BusinessP8 "
    "BusinessP8Expenses BusinessP8ReconItems BusinessP10toP19 DLHOCollection SDCollection "
    "MedicalExpenseCollection CLCollection DINBCollection DAIPCollection DBUSCollection FamilyAgreement "
    "PaymentSummarySchedule QLVImposedPrefill BankInterest BankInterestCollection FTBClaim "
    "PaymentSummaryScheduleCollection CGTAssReg CGTWorksheet CGTNonAssWorksheet CGTChoiceTable "
    "AIOtherPensionsOrAnnuities AIOtherPensionsOrAnnuitiesCollection AIPartnershipsAndTrusts "
    "AIPartnershipsAndTrustsCollection AIForeignEntitiesPartB AIForeignEntitiesPartBCollection "
    "AIForeignEntitiesPartC AIForeignEntitiesPartCCollection AIOtherIncomeCategoryOne "
    "AIOtherIncomeCategoryOneCollection AIOtherIncomeCategoryTwo AIOtherIncomeCategoryTwoCollection "
    "AINonEmployerSuperContribution AINonEmployerSuperContributionCollection AIOtherDeductions "
    "AIOtherDeductionsCollection AIGrossInterest AIGrossInterestCollection AIDividends "
    "AIDividendsCollection ManagedFundsCollection AIForeignTaxCredit AISpouseTaxOffset AIStandAlone "
    "AIStandAloneCollection AISpouseTaxOffsetCollection CGTChoiceTableCollection "
    "CGTNonAssWorksheetCollection CGTWorksheetCollection CGTAssRegCollection NonLodgment Notes "
    "NotesCollection TaxCalculation RentalCGTAdvisoriesCollection DividendsCGTAdvisoriesCollection "
    "DepreciationBusiness DepreciationBusinessCollection EmploymentTermination SuperLumpSum "
    "NonSuperAnnuity EmploymentTerminationCollection SuperLumpSumCollection SuperIncomeStream "
    "SuperIncomeStreamCollection EmploymentTerminationWorksheetOnlyCollection "
    "EmploymentTerminationWorksheetOnly SuperLumpSumWorksheetOnly SuperLumpSumWorksheetOnlyCollection "
    "TRPPrivateHealthInsurance FTBIncomeRelevantAI FTBActionTestAI FTBPeriodsOverseasAI "
    "FTBSpouseDetailsAI FTBFamilyProfileAI FTBOtherIncomeAI FTBDependantDetailsAI "
    "ManagedFundsALLCollection ManagedFundsALL LowValuePool SuperIncomeStreamWorksheet "
    "NonSuperAnnuityWorksheet FTBIncomeRelevantDateAI FTBActionTestDateAI FTBPeriodsOverseasDateAI "
    "FTBOtherIncomeDateAI LowValuePoolCollection DeductionforPPQ DeductionforPPQCollection "
    "DeductionforPPQCostElementCollection DeductionforPPQCostElement DepreciationDeduction "
    "DepreciationDeductionCollection DepreciationRental DepreciationRentalCollection "
    "BusinessLongLifeSTSPool BusinessLongLifeSTSPoolCollection BusinessSTSImmediateWriteOff "
    "BusinessSTSImmediateWriteOffCollection BusinessGeneralSTSPoolCollection BusinessGeneralSTSPool "
    "FTBReturnToWorkAI DepreciationRentalHeader DepreciationRentalHeaderCollection FMISIncomeCollection "
    "FMISIncome FMISIncomeInitial FMISIncomeInitialCollection FMISDeduction CGTFMISRelated CGTShortForm "
    "CGTShortFormCollection FTBAdditionalDependants FTBAdditionalDependantsDetails BusinessP9 ";

// Reads a text as a boolean: "true"/"false" in any case, or a number
// (not 0 is true); anything else counts false.
bool TextAsBoolean(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    const double value = t.toDouble(&number);
    return number && value != 0;
}

TReportDataType ColumnType(const QString &leafClass)
{
    if (leafClass == QLatin1String("TDuloBooleanField"))
        return TReportDataType::dtBoolean;
    if (leafClass == QLatin1String("TDuloIntegerField") || leafClass == QLatin1String("TDuloExtendedField"))
        return TReportDataType::dtBCD;
    if (leafClass == QLatin1String("TDuloDateTimeField"))
        return TReportDataType::dtDateTime;
    return TReportDataType::dtString;
}

bool Skipped(const QDomElement &e)
{
    return e.tagName() == QLatin1String("Record") || e.tagName() == QLatin1String("MetaData");
}

// The leaf's path: its name, preceded by each enclosing element's name up
// to (not including) the section under "TDuloData" or the "MetaData" of a
// collection.
QString LeafPath(const QDomElement &leaf)
{
    QString path = leaf.tagName();
    for (QDomElement up = leaf.parentNode().toElement(); !up.isNull(); up = up.parentNode().toElement()) {
        if (up.tagName() == QLatin1String("MetaData"))
            break;
        const QDomElement above = up.parentNode().toElement();
        if (above.isNull() || above.tagName() == QLatin1String("TDuloData"))
            break;
        path = up.tagName() + QLatin1Char('_') + path;
    }
    return path;
}

// Every leaf under `element` in document order, objects walked through.
void Leaves(const QDomElement &element, QList<QDomElement> &leaves)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (Skipped(child))
            continue;
        if (child.childNodes().count() >= 2)
            Leaves(child, leaves);
        else
            leaves << child;
    }
}

QVariant LeafValue(const QDomElement &leaf, TReportDataType type)
{
    if (TextAsBoolean(leaf.attribute(QStringLiteral("IsNull"))))
        return {};
    const QString text = leaf.text();
    if (type != TReportDataType::dtBoolean && text.trimmed().isEmpty())
        return {};
    bool ok = true;
    switch (type) {
    case TReportDataType::dtString:
        return text;
    case TReportDataType::dtBoolean:
        return text.isEmpty();
    case TReportDataType::dtBCD: {
        // Written with "." whatever the locale, read the same way.
        const double value = text.trimmed().toDouble(&ok);
        return ok ? QVariant(std::round(value * 10000.0) / 10000.0) : QVariant();
    }
    case TReportDataType::dtDateTime: {
        const double value = text.trimmed().toDouble(&ok);
        return ok ? QVariant(value) : QVariant();
    }
    }
    return {};
}

// One connection over the module's current document.
class TDuloDataConnection final : public TReportDataConnection {
public:
    TDuloDataConnection(const QString &name, const QDomDocument &doc) : name_(name), doc_(doc) {}

    QString Name() const override { return name_; }

    int Open() override
    {
        bool suffix = false;
        const QDomElement element = Resolve(suffix);
        if (element.isNull())
            return 0;
        if (IsCollection(element) && !suffix)
            return int(Records(element).size());
        return 1;
    }

    QList<TReportColumn> Columns() override
    {
        QList<TReportColumn> columns;
        for (const QDomElement &leaf : LeafList(ColumnSource())) {
            TReportColumn column;
            column.name = QLatin1Char('_') + leaf.attribute(QStringLiteral("OXRTag")) + QLatin1Char('_') + LeafPath(leaf);
            column.type = ColumnType(leaf.attribute(QStringLiteral("type")));
            column.fullName = leaf.tagName();
            columns << column;
        }
        return columns;
    }

    QVariantList Row(int index) override
    {
        bool suffix = false;
        const QDomElement element = Resolve(suffix);
        QDomElement row = element;
        if (!element.isNull() && IsCollection(element) && !suffix)
            row = Records(element).value(index);
        QVariantList values;
        for (const QDomElement &leaf : LeafList(row))
            values << LeafValue(leaf, ColumnType(leaf.attribute(QStringLiteral("type"))));
        return values;
    }

private:
    QDomElement Resolve(bool &suffix) const
    {
        QString name = name_;
        suffix = name.endsWith(QLatin1String("Collection"), Qt::CaseInsensitive);
        if (suffix)
            name.chop(10);
        return doc_.documentElement().firstChildElement(QStringLiteral("TDuloData")).firstChildElement(name);
    }

    static bool IsCollection(const QDomElement &element)
    {
        const QString flag = element.attribute(QStringLiteral("Collection"));
        return !flag.isEmpty() && TextAsBoolean(flag);
    }

    static QList<QDomElement> Records(const QDomElement &element)
    {
        QList<QDomElement> records;
        for (QDomElement r = element.firstChildElement(QStringLiteral("Record")); !r.isNull();
             r = r.nextSiblingElement(QStringLiteral("Record")))
            records << r;
        return records;
    }

    QDomElement ColumnSource() const
    {
        bool suffix = false;
        const QDomElement element = Resolve(suffix);
        if (!element.isNull() && IsCollection(element) && !suffix)
            return element.firstChildElement(QStringLiteral("MetaData"));
        return element;
    }

    static QList<QDomElement> LeafList(const QDomElement &element)
    {
        QList<QDomElement> leaves;
        if (!element.isNull())
            Leaves(element, leaves);
        return leaves;
    }

    QString name_;
    const QDomDocument &doc_;
};

}  // namespace

std::unique_ptr<TReportDataConnection> NewDocumentConnection(const QString &name, const QDomDocument &doc)
{
    return std::make_unique<TDuloDataConnection>(name, doc);
}

const QStringList &PrintedFormsConnectionNames()
{
    static const QStringList names = QString::fromLatin1(kConnectionNames).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return names;
}

TPrintedFormsData::TPrintedFormsData() : root_(std::make_unique<TDuloData>())
{
    for (const QString &name : PrintedFormsConnectionNames())
        connections_.push_back(std::make_unique<TDuloDataConnection>(name, xml_));
    project_.connections = [this](const QString &name) { return Connection(name); };
}

TPrintedFormsData::~TPrintedFormsData() = default;

TReportDataConnection *TPrintedFormsData::Connection(const QString &name) const
{
    for (const auto &c : connections_)
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0)
            return c.get();
    return nullptr;
}

void TPrintedFormsData::BuildReturnData()
{
    TDuloConvert::ConvertReturn(*root_);
    returnData_.clear();
    for (int n = 1; n <= kFieldCount; ++n) {
        const QString text = GetFieldText(n);
        if (!text.isEmpty() && GetFieldType(n) != dtList && GetFieldType(n) != dtWorksheet)
            returnData_.insert(n, text);
    }
}

void TPrintedFormsData::BuildCGTData() { TDuloConvert::ConvertCGTCollections(*root_); }

void TPrintedFormsData::BuildPrefillData(const QStringList &sectionClasses)
{
    TDuloConvert::ConvertPrefillSections(*root_, sectionClasses);
    TDuloConvert::Store(*root_, "PersonalDetails", TDuloConvert::ConvertPersonalDetails(*root_));
    TDuloConvert::Store(*root_, "GeneralTaxPayerInfo", TDuloConvert::ConvertGeneralTaxPayerInfo(*root_));
}

void TPrintedFormsData::SelectReportFile(int kind)
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    if (kind == 0)
        project_.projectFile = folder + QStringLiteral("PrintScreen.rav");
    else if (kind == 1)
        project_.projectFile = folder + QStringLiteral("PrintScreen_InformationOnly.rav");
    project_.Open();
}

void TPrintedFormsData::RequireLayouts() const
{
    if (!project_.LoadErrors().isEmpty())
        throw std::runtime_error(QStringLiteral("The print layouts could not be read:\n%1")
                                     .arg(project_.LoadErrors().join(QLatin1Char('\n')))
                                     .toStdString());
}

QString TPrintedFormsData::ReportFile() const { return QFileInfo(project_.projectFile).fileName(); }

void TPrintedFormsData::BuildXMLDocument()
{
    TXMLSerializer serializer;
    serializer.SerializeObject(root_.get(), false);
    // Shared: the document outlives the serializer.
    xml_ = serializer.GetXMLDocument();
}

void TPrintedFormsData::Execute()
{
    plain_.clear();
    pages_.clear();
    project_.Open();
    project_.onStatus = StatusHook();
    output_ = std::make_unique<TReportOutput>(project_);
    if (OnPrint)
        OnPrint();
    pages_ = output_->Pages();
    output_.reset();
    if (project_.onStatus)
        project_.onStatus(QString());
    project_.onStatus = nullptr;
    if (Previewer() && !plain_.isEmpty())
        Previewer()(plain_);
    if (StreamPreviewer() && !pages_.isEmpty())
        StreamPreviewer()(pages_);
}

void TPrintedFormsData::RunSelectedReport()
{
    if (output_)
        output_->ExecuteSelected();
}

TReportPreviewer SetReportPreviewer(TReportPreviewer previewer)
{
    TReportPreviewer old = std::move(Previewer());
    Previewer() = std::move(previewer);
    return old;
}

bool ReportPreviewerInstalled() { return bool(Previewer()); }

TReportStatusHook SetReportStatusHook(TReportStatusHook hook)
{
    TReportStatusHook old = std::move(StatusHook());
    StatusHook() = std::move(hook);
    return old;
}

TPageStreamPreviewer SetPageStreamPreviewer(TPageStreamPreviewer previewer)
{
    TPageStreamPreviewer old = std::move(StreamPreviewer());
    StreamPreviewer() = std::move(previewer);
    return old;
}

}  // namespace dulo
