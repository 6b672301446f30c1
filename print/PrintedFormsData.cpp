/*
 * Serves the return object tree to the report layer as named data connections. BuildXMLDocument
 * writes the tree into TReturnDocument, a flat array of nodes in document order that has the shape
 * of the XML writer's output. One TReturnConnection per name is made in the constructor, and each
 * is found by its case-folded name. A connection finds its section in that array and gives one row
 * per Record of a collection, or one row of the element's own leaves otherwise.
 * TDuloDataConnection reads a QDomDocument the same way, and the XML form is made from the array
 * only on request. Execute raises OnPrint while an output object exists, collects the pages and
 * passes them to the previewers installed through the setters.
 */
#include "print/PrintedFormsData.h"

#include "print/DuloConvert.h"
#include "print/XMLSerializer.h"
#include "store/DuloFields.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cmath>
#include <stdexcept>

namespace dulo {

namespace {

// A function-local static is built on first use, whatever the order of static initialisation, and
// the setters below swap its contents.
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

// Installed into the project only for the length of Execute.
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
    // Blanks around the text are ignored. Text that is not a number, including an empty or missing
    // attribute, reads false. "0.0" reads false and " 2 " reads true.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    const double value = t.toDouble(&number);
    return number && value != 0;
}

// Maps a field's class name to a column type. Integer and extended fields both become BCD, and any
// unknown class falls back to string.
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

// Record and MetaData children hold a collection's rows and its prototype, so a walk over a
// collection's own fields passes them by.
bool Skipped(const QDomElement &e)
{
    return e.tagName() == QLatin1String("Record") || e.tagName() == QLatin1String("MetaData");
}

// The leaf's path: its name, preceded by each enclosing element's name up
// to (not including) the section under "TDuloData" or the "MetaData" of a
// collection.
QString LeafPath(const QDomElement &leaf)
{
    // Example: leaf Amount in object Income in section DINB under TDuloData gives Income_Amount,
    // and the section name is left out. Under a collection's MetaData the walk stops at MetaData,
    // so the path holds only the leaf and the objects between it and MetaData.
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
        // An element with fewer than two child nodes counts as a leaf, since a field has at most
        // one text node. An object element that holds a single child element is therefore also
        // read as a leaf.
        if (child.childNodes().count() >= 2)
            Leaves(child, leaves);
        else
            leaves << child;
    }
}

// A leaf's value from its "IsNull" flag, its text and its column type.
QVariant LeafValue(bool isNull, const QString &text, TReportDataType type)
{
    // Null wins over any text. A blank text gives null for every type except boolean.
    if (isNull)
        return {};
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
        // Rounded to four decimals: 1.23456 becomes 12345.6, rounds to 12346 and is returned as
        // 1.2346. Text that does not parse gives null.
        return ok ? QVariant(std::round(value * 10000.0) / 10000.0) : QVariant();
    }
    case TReportDataType::dtDateTime: {
        // Date-times are passed as their numeric value, unrounded.
        const double value = text.trimmed().toDouble(&ok);
        return ok ? QVariant(value) : QVariant();
    }
    }
    return {};
}

QVariant LeafValue(const QDomElement &leaf, TReportDataType type)
{
    // IsNull is read through TextAsBoolean, so a leaf without the attribute counts as not null.
    return LeafValue(TextAsBoolean(leaf.attribute(QStringLiteral("IsNull"))), leaf.text(), type);
}

// One connection over a document of the return object.
class TDuloDataConnection final : public TReportDataConnection {
public:
    // The document is held by reference and must outlive the connection. Nothing is cached, so
    // each call resolves the element again.
    TDuloDataConnection(const QString &name, const QDomDocument &doc) : name_(name), doc_(doc) {}

    QString Name() const override { return name_; }

    int Open() override
    {
        bool suffix = false;
        const QDomElement element = Resolve(suffix);
        if (element.isNull())
            return 0;
        // A collection read by its bare name has one row per Record child. With the Collection
        // suffix, or for an element that is not a collection, there is exactly one row. A missing
        // section has none.
        if (IsCollection(element) && !suffix)
            return int(Records(element).size());
        return 1;
    }

    QList<TReportColumn> Columns() override
    {
        QList<TReportColumn> columns;
        for (const QDomElement &leaf : LeafList(ColumnSource())) {
            TReportColumn column;
            // Example: OXRTag T and path Income_Amount give the name _T_Income_Amount. Columns and
            // Row walk the leaves in the same order, which is how the values line up with the
            // columns.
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
        // An index out of range gives a null element from value(), and so an empty row.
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
        // The suffix test ignores case, and chop(10) removes its ten characters: DINBCollection
        // and DINBcollection both resolve to the DINB element.
        suffix = name.endsWith(QLatin1String("Collection"), Qt::CaseInsensitive);
        if (suffix)
            name.chop(10);
        // Only a direct child of TDuloData under the document element is found.
        return doc_.documentElement().firstChildElement(QStringLiteral("TDuloData")).firstChildElement(name);
    }

    static bool IsCollection(const QDomElement &element)
    {
        // A missing or empty Collection attribute means the element is not a collection. Otherwise
        // TextAsBoolean decides, so True and 1 both count.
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
        // For one row per record, the columns come from the MetaData prototype, so a collection
        // without records still has columns.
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

// The document of the return object as plain values: the elements the
// writer makes (TXMLSerializer), in document order, each with the index of
// its parent and the end of its subtree. The connections read it as they
// would read the XML document; the XML document is made from it only when
// asked for.
class TReturnDocument {
public:
    // One element as the writer emits it. Field nodes carry the attributes and an optional text
    // node; other nodes only nest.
    struct TNode {
        QString tag;
        int parent = -1;
        int end = 0;          // one past the last node of its subtree
        int children = 0;     // child elements
        bool field = false;   // a leaf written from a field
        bool collection = false;
        bool isNull = false;
        bool hasText = false;
        QString type;   // a field's class
        QString oxrTag;
        QString text;
        // Matches QDomNode::childNodes().count(): the child elements plus a field's one text node,
        // so leaf detection agrees with the DOM walk.
        int ChildNodes() const { return children + (hasText ? 1 : 0); }
    };

    // Nodes are appended in document order. Node 0 is the DuloDataStore wrapper, node 1 is the
    // root object named by its class, and the sections are the children of node 1.
    void Build(const TPersistent &root)
    {
        nodes_.clear();
        nodes_.reserve(reserve_);
        sections_.clear();
        const int store = Open(QStringLiteral("DuloDataStore"), -1);
        Write(root, root.ClassName(), store);
        Close(store);
        // The size is kept so the next build reserves that much, sparing reallocations while the
        // tree is rewritten.
        reserve_ = nodes_.size();
        // Sections are indexed by tag from node 1's children. When two share a tag, the first
        // keeps the entry, as firstChildElement would find it.
        for (int c = First(1); c >= 0; c = Next(c))
            if (!sections_.contains(nodes_[size_t(c)].tag))
                sections_.insert(nodes_[size_t(c)].tag, c);
        // Each build gets a new generation, which makes the connections' cached columns stale.
        ++generation_;
    }

    quint64 Generation() const { return generation_; }
    bool IsEmpty() const { return nodes_.empty(); }
    const TNode &Node(int i) const { return nodes_[size_t(i)]; }
    // In document order a node's first child, if it has one, is the very next node.
    int First(int i) const { return nodes_[size_t(i)].children > 0 ? i + 1 : -1; }
    int Next(int i) const
    {
        const int parent = nodes_[size_t(i)].parent;
        const int next = nodes_[size_t(i)].end;
        // A sibling starts where this subtree ends, as long as that is still inside the parent's
        // subtree. Example: for parent 3 with end 9, child 4 with end 7 has Next 7, and child 7
        // with end 9 has none.
        return parent >= 0 && next < nodes_[size_t(parent)].end ? next : -1;
    }
    // The section of that name under the root object; -1 when none.
    int Section(const QString &name) const
    {
        // Lookup applies only when the root object's class is TDuloData, the same path that
        // documentElement then TDuloData takes in the DOM.
        if (nodes_.size() < 2 || nodes_[1].tag != QLatin1String("TDuloData"))
            return -1;
        return sections_.value(name, -1);
    }

    // QDomElement::text(): the texts of every node below, in order.
    QString Text(int i) const
    {
        const TNode &n = nodes_[size_t(i)];
        if (n.field)
            return n.hasText ? n.text : QString();
        QString text;
        // The descendants fill the range up to end in document order, so joining their texts gives
        // what the DOM's text() gives.
        for (int j = i + 1; j < n.end; ++j)
            if (nodes_[size_t(j)].hasText)
                text += nodes_[size_t(j)].text;
        return text;
    }

    // The same document as the writer's XML document.
    QDomDocument Dom() const
    {
        QDomDocument doc;
        // The XML declaration is added as a processing instruction naming ISO-8859-1.
        doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                        QStringLiteral("version=\"1.0\" encoding=\"ISO-8859-1\"")));
        if (!nodes_.empty())
            doc.appendChild(DomElement(doc, 0));
        return doc;
    }

private:
    int Open(const QString &tag, int parent)
    {
        // Open appends the node and counts it on its parent. Close must come after all descendants
        // are appended, so that end spans the whole subtree.
        const int i = int(nodes_.size());
        nodes_.emplace_back();
        nodes_.back().tag = tag;
        nodes_.back().parent = parent;
        if (parent >= 0)
            ++nodes_[size_t(parent)].children;
        return i;
    }

    void Close(int i) { nodes_[size_t(i)].end = int(nodes_.size()); }

    // Only classes whose direct parent is TDuloField are written as leaves. Classes further down
    // are written as objects.
    static bool IsLeafClass(const TClassInfo &cls) { return cls.parent == &TDuloField::StaticClass(); }

    // TXMLSerializer::WriteObject.
    void Write(const TPersistent &object, const QString &name, int parent)
    {
        const int element = Open(name, parent);
        const TClassInfo &cls = object.ClassType();
        // Only object-typed properties are written, in property order, and a null one leaves no
        // element.
        for (const TPropInfo &prop : cls.properties) {
            if (prop.type != TPropType::Class)
                continue;
            const TPersistent *value = object.GetObjectProp(prop.index);
            if (!value)
                continue;
            if (IsLeafClass(value->ClassType())) {
                const auto &field = static_cast<const TDuloField &>(*value);
                const int leaf = Open(prop.name, element);
                TNode &n = nodes_[size_t(leaf)];
                n.field = true;
                n.type = field.ClassName();
                n.isNull = field.IsNull();
                n.oxrTag = field.OXRTag();
                bool isDefault = false;
                n.text = TXMLSerializer::FieldText(field, true, isDefault);
                // A field whose text is the default gets no text node, so its Text is empty and
                // its ChildNodes is zero.
                n.hasText = !isDefault;
                Close(leaf);
            } else {
                Write(*value, prop.name, element);
            }
        }
        // The collection's own properties come first. Then comes a MetaData element, written from
        // a new instance of the item class when one can be made, and then one Record per item in
        // item order.
        if (const auto *collection = dynamic_cast<const TDuloCollection *>(&object)) {
            nodes_[size_t(element)].collection = true;
            const std::unique_ptr<TPersistent> prototype = collection->ItemClass().CreateInstance();
            if (prototype)
                Write(*prototype, QStringLiteral("MetaData"), element);
            for (int i = 0; i < collection->Count(); ++i)
                Write(*collection->Items(i), QStringLiteral("Record"), element);
        }
        Close(element);
    }

    QDomElement DomElement(QDomDocument &doc, int i) const
    {
        const TNode &n = nodes_[size_t(i)];
        QDomElement element = doc.createElement(n.tag);
        if (n.field) {
            element.setAttribute(QStringLiteral("type"), n.type);
            element.setAttribute(QStringLiteral("IsNull"), n.isNull ? QStringLiteral("true") : QStringLiteral("false"));
            element.setAttribute(QStringLiteral("OXRTag"), n.oxrTag);
            if (n.hasText)
                element.appendChild(doc.createTextNode(n.text));
            return element;
        }
        for (int c = First(i); c >= 0; c = Next(c))
            element.appendChild(DomElement(doc, c));
        // Collection=True is what IsCollection reads back from the DOM.
        if (n.collection) {
            element.setAttribute(QStringLiteral("Collection"), QStringLiteral("True"));
            element.setAttribute(QStringLiteral("Tag"), QStringLiteral("0"));
        }
        return element;
    }

    // Indices into this vector are what the connections hold, so they are only meaningful for the
    // current build.
    std::vector<TNode> nodes_;
    size_t reserve_ = 0;
    QHash<QString, int> sections_;
    quint64 generation_ = 0;
};

namespace {

// One connection of the module over its return document: what
// TDuloDataConnection reads from the XML document, read from the plain one.
class TReturnConnection final : public TReportDataConnection {
public:
    // The name never changes, so its suffix is split off once here.
    TReturnConnection(const QString &name, const TReturnDocument &doc) : name_(name), doc_(doc)
    {
        base_ = name_;
        suffix_ = base_.endsWith(QLatin1String("Collection"), Qt::CaseInsensitive);
        if (suffix_)
            base_.chop(10);
    }

    QString Name() const override { return name_; }

    int Open() override
    {
        const int element = Resolve();
        if (element < 0)
            return 0;
        if (doc_.Node(element).collection && !suffix_)
            return int(Records(element).size());
        return 1;
    }

    QList<TReportColumn> Columns() override
    {
        // The same for every report of a run.
        if (columnsFor_ == doc_.Generation())
            return columns_;
        QList<TReportColumn> columns;
        for (const int leaf : LeafList(ColumnSource())) {
            const TReturnDocument::TNode &n = doc_.Node(leaf);
            TReportColumn column;
            column.name = QLatin1Char('_') + n.oxrTag + QLatin1Char('_') + LeafPath(leaf);
            column.type = ColumnType(n.type);
            column.fullName = n.tag;
            columns << column;
        }
        columns_ = columns;
        columnsFor_ = doc_.Generation();
        return columns;
    }

    QVariantList Row(int index) override
    {
        const int element = Resolve();
        int row = element;
        if (element >= 0 && doc_.Node(element).collection && !suffix_)
            row = Records(element).value(index, -1);
        QVariantList values;
        for (const int leaf : LeafList(row)) {
            const TReturnDocument::TNode &n = doc_.Node(leaf);
            values << LeafValue(n.isNull, doc_.Text(leaf), ColumnType(n.type));
        }
        return values;
    }

private:
    // Before any build the document is empty, so nothing resolves and Open reports zero rows.
    int Resolve() const { return doc_.IsEmpty() ? -1 : doc_.Section(base_); }

    QList<int> Records(int element) const
    {
        QList<int> records;
        for (int c = doc_.First(element); c >= 0; c = doc_.Next(c))
            if (doc_.Node(c).tag == QLatin1String("Record"))
                records << c;
        return records;
    }

    int ColumnSource() const
    {
        const int element = Resolve();
        if (element >= 0 && doc_.Node(element).collection && !suffix_) {
            for (int c = doc_.First(element); c >= 0; c = doc_.Next(c))
                if (doc_.Node(c).tag == QLatin1String("MetaData"))
                    return c;
            // A collection without a MetaData child has no columns.
            return -1;
        }
        return element;
    }

    static bool SkippedTag(const QString &tag)
    {
        return tag == QLatin1String("Record") || tag == QLatin1String("MetaData");
    }

    void Leaves(int element, QList<int> &leaves) const
    {
        for (int c = doc_.First(element); c >= 0; c = doc_.Next(c)) {
            if (SkippedTag(doc_.Node(c).tag))
                continue;
            // The same leaf rule as the DOM walk, using ChildNodes in place of
            // childNodes().count().
            if (doc_.Node(c).ChildNodes() >= 2)
                Leaves(c, leaves);
            else
                leaves << c;
        }
    }

    QList<int> LeafList(int element) const
    {
        QList<int> leaves;
        if (element >= 0)
            Leaves(element, leaves);
        return leaves;
    }

    QString LeafPath(int leaf) const
    {
        QString path = doc_.Node(leaf).tag;
        // The same walk as the DOM LeafPath, over parent indices, so both kinds of connection name
        // their columns alike.
        for (int up = doc_.Node(leaf).parent; up >= 0; up = doc_.Node(up).parent) {
            if (doc_.Node(up).tag == QLatin1String("MetaData"))
                break;
            const int above = doc_.Node(up).parent;
            if (above < 0 || doc_.Node(above).tag == QLatin1String("TDuloData"))
                break;
            path = doc_.Node(up).tag + QLatin1Char('_') + path;
        }
        return path;
    }

    QString name_;
    QString base_;
    bool suffix_ = false;
    const TReturnDocument &doc_;
    QList<TReportColumn> columns_;
    quint64 columnsFor_ = 0;   // the document generation the columns are of
};

}  // namespace

// The connection keeps a reference to doc, so the document must outlive it.
std::unique_ptr<TReportDataConnection> NewDocumentConnection(const QString &name, const QDomDocument &doc)
{
    return std::make_unique<TDuloDataConnection>(name, doc);
}

const QStringList &PrintedFormsConnectionNames()
{
    // Built once, on the first call. SkipEmptyParts drops the empty piece after the trailing
    // blank.
    static const QStringList names = QString::fromLatin1(kConnectionNames).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return names;
}

TPrintedFormsData::TPrintedFormsData()
    : root_(std::make_unique<TDuloData>()), doc_(std::make_unique<TReturnDocument>())
{
    // Every connection reads the same TReturnDocument, so one BuildXMLDocument refreshes all of
    // them.
    for (const QString &name : PrintedFormsConnectionNames()) {
        connections_.push_back(std::make_unique<TReturnConnection>(name, *doc_));
        const QString key = name.toCaseFolded();
        // If two names fold to the same key, the first keeps the entry.
        if (!byName_.contains(key))
            byName_.insert(key, connections_.back().get());
    }
    // The project finds its connections through this object, which must outlive any use of that
    // lookup. Copying is deleted, so the captured pointer stays this object's own.
    project_.connections = [this](const QString &name) { return Connection(name); };
}

// Defined here because TReturnDocument is complete only in this file, and unique_ptr needs the
// complete type to destroy it.
TPrintedFormsData::~TPrintedFormsData() = default;

TReportDataConnection *TPrintedFormsData::Connection(const QString &name) const
{
    // Found without regard to case.
    return byName_.value(name.toCaseFolded(), nullptr);
}

void TPrintedFormsData::BuildReturnData()
{
    TDuloConvert::ConvertReturn(*root_);
    returnData_.clear();
    // Fields run from 1 to kFieldCount. Empty texts and list or worksheet fields are not kept, so
    // ReturnText gives an empty string for them.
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
    // Personal details and general taxpayer information are converted after the sections, and each
    // result is stored under its section name.
    TDuloConvert::Store(*root_, "PersonalDetails", TDuloConvert::ConvertPersonalDetails(*root_));
    TDuloConvert::Store(*root_, "GeneralTaxPayerInfo", TDuloConvert::ConvertGeneralTaxPayerInfo(*root_));
}

void TPrintedFormsData::SelectReportFile(int kind)
{
    // The files are sought beside the executable.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    if (kind == 0)
        project_.projectFile = folder + QStringLiteral("PrintScreen.rav");
    else if (kind == 1)
        project_.projectFile = folder + QStringLiteral("PrintScreen_InformationOnly.rav");
    // Open runs for every kind, so an unknown kind reopens whichever file was set before.
    project_.Open();
}

void TPrintedFormsData::RequireLayouts() const
{
    // Each load error becomes one line of the exception message.
    if (!project_.LoadErrors().isEmpty())
        throw std::runtime_error(QStringLiteral("The print layouts could not be read:\n%1")
                                     .arg(project_.LoadErrors().join(QLatin1Char('\n')))
                                     .toStdString());
}

QString TPrintedFormsData::ReportFile() const { return QFileInfo(project_.projectFile).fileName(); }

void TPrintedFormsData::BuildXMLDocument()
{
    // Replaces the plain document and advances its generation. The XML form is only marked stale
    // here.
    doc_->Build(*root_);
    // A copy taken before stays as it was.
    xml_ = QDomDocument();
    xmlBuilt_ = false;
}

const QDomDocument &TPrintedFormsData::XMLDocument() const
{
    // Made on the first request after a build. The members are mutable so that a const caller can
    // fill them.
    if (!xmlBuilt_) {
        xml_ = doc_->Dom();
        xmlBuilt_ = true;
    }
    return xml_;
}

void TPrintedFormsData::Execute()
{
    // The previous run's results are cleared, and the project is reopened so that it reads its
    // layouts afresh.
    plain_.clear();
    pages_.clear();
    project_.Open();
    project_.onStatus = StatusHook();
    // The output object exists only during OnPrint, so ReportOutput and RunSelectedReport see it
    // in the event and null afterwards.
    output_ = std::make_unique<TReportOutput>(project_);
    if (OnPrint)
        OnPrint();
    pages_ = output_->Pages();
    output_.reset();
    // An empty status tells the hook that the run has ended, just before the hook is detached.
    if (project_.onStatus)
        project_.onStatus(QString());
    project_.onStatus = nullptr;
    // Each previewer is called only when it is installed and its pages are not empty.
    if (Previewer() && !plain_.isEmpty())
        Previewer()(plain_);
    if (StreamPreviewer() && !pages_.isEmpty())
        StreamPreviewer()(pages_);
}

void TPrintedFormsData::RunSelectedReport()
{
    // Outside a run there is no output object, and the call does nothing.
    if (output_)
        output_->ExecuteSelected();
}

TReportPreviewer SetReportPreviewer(TReportPreviewer previewer)
{
    // The previous previewer is returned so that a caller can restore it.
    TReportPreviewer old = std::move(Previewer());
    Previewer() = std::move(previewer);
    return old;
}

bool ReportPreviewerInstalled() { return bool(Previewer()); }

TReportStatusHook SetReportStatusHook(TReportStatusHook hook)
{
    // Same swap as the previewer setter, so a status window can be installed for a time and then
    // restored.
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
