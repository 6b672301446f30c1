/*
 * Turns the per-unit declaration tables into one class catalogue and supplies the objects built
 * from it. buildCatalogue walks kUnits to create a TClassInfo for every declared class, then
 * parses properties and pairs rows with collections, recording problems in a fault list instead of
 * stopping. TDuloObject keeps one owned slot per property and fills class-typed slots through each
 * class's create function, and rows link themselves into the collection that owns them. The
 * catalogue is built on first access and shared by every lookup.
 */
#include "store/tree/DuloDataTree.h"

#include "store/tree/DuloDataDecl.h"

#include <QHash>

#include <algorithm>
#include <deque>

namespace dulo {

// ---------------------------------------------------------------- objects

TDuloObject::TDuloObject(const TClassInfo &cls) : cls_(&cls)
{
    // props_ gets exactly one slot per declared property, in declaration order, so a slot's
    // position equals TPropInfo::index.
    props_.reserve(cls.properties.size());
    for (const TPropInfo &p : cls.properties) {
        TPersistent *object = nullptr;
        // A slot stays null when the property's class has no create function, as for a collection
        // left without a row class by buildCatalogue.
        if (p.type == TPropType::Class && p.propClass && p.propClass->create)
            object = p.propClass->create(*p.propClass).release();
        props_.push_back(object);
    }
}

// The object owns every nested object in its slots, so deleting a section or row also deletes the
// sections and fields under it.
TDuloObject::~TDuloObject()
{
    for (TPersistent *object : props_)
        delete object;
}

// Any index outside the slots yields nullptr instead of touching props_; Prop relies on this for
// names the class does not have.
TPersistent *TDuloObject::GetObjectProp(int index) const
{
    if (index < 0 || index >= int(props_.size()))
        return nullptr;
    return props_[size_t(index)];
}

// The unique_ptr is taken by value, so when any check fails and false is returned the rejected
// object is destroyed on return rather than leaked.
bool TDuloObject::SetObjectProp(int index, std::unique_ptr<TPersistent> object)
{
    if (index < 0 || index >= int(props_.size()) || !object)
        return false;
    const TPropInfo &p = cls_->properties[size_t(index)];
    // The replacement must be a class-typed, writable property, and the object's class must
    // inherit from the declared class, so a slot never holds an object of an unrelated class.
    if (p.type != TPropType::Class || !p.writable || !p.propClass
        || !object->ClassType().InheritsFrom(*p.propClass))
        return false;
    TPersistent *&slot = props_[size_t(index)];
    if (slot == object.get())
        return true;
    delete slot;
    slot = object.release();
    return true;
}

TPersistent *TDuloObject::Prop(QAnyStringView name) const
{
    return GetObjectProp(cls_->PropertyIndex(name));
}

// A null collection makes a detached row, which is how makeRow builds them; otherwise the row
// appends itself, so Add order is item order.
TDuloRow::TDuloRow(const TClassInfo &cls, TDuloCollection *collection)
    : TDuloObject(cls), collection_(collection)
{
    if (collection_)
        collection_->items_.push_back(this);
}

// Unlinking keeps the collection from holding a pointer to a freed row; detached rows skip this.
TDuloRow::~TDuloRow()
{
    if (collection_) {
        auto &items = collection_->items_;
        items.erase(std::find(items.begin(), items.end(), this));
    }
}

// Found by linear search, so the cost grows with the collection; -1 marks a detached row, and
// later rows move down by one when an earlier row is destroyed.
int TDuloRow::Index() const
{
    if (!collection_)
        return -1;
    const auto &items = collection_->items_;
    return int(std::find(items.begin(), items.end(), this) - items.begin());
}

TDuloCollection::TDuloCollection(const TClassInfo &cls) : TDuloObject(cls) {}

// collection_ is cleared before each delete so the row's destructor does not erase from items_
// while this loop is iterating it.
TDuloCollection::~TDuloCollection()
{
    for (TDuloRow *row : items_) {
        row->collection_ = nullptr;
        delete row;
    }
}

// The row is built from ItemClass and links itself in its constructor; the collection deletes it
// later, and deleting it directly also unlinks it.
TDuloRow *TDuloCollection::Add()
{
    return new TDuloRow(ItemClass(), this);
}

TDuloRow *TDuloCollection::Items(int index) const
{
    if (index < 0 || index >= int(items_.size()))
        return nullptr;
    return items_[size_t(index)];
}

// ---------------------------------------------------------------- classes

namespace {

std::unique_ptr<TPersistent> makeSection(const TClassInfo &cls)
{
    return std::make_unique<TDuloSection>(cls);
}

std::unique_ptr<TPersistent> makeCollection(const TClassInfo &cls)
{
    return std::make_unique<TDuloCollection>(cls);
}

std::unique_ptr<TPersistent> makeRow(const TClassInfo &cls)
{
    // Rows made through the class's create function start detached; only Add links a row into a
    // collection.
    return std::make_unique<TDuloRow>(cls, nullptr);
}

// The units in catalogue order; the root's unit last.
const data::TUnitDecl *const kUnits[] = {
    &data::DuloDataTaxPayerInfo,
    &data::DuloDataPersonalDetails,
    &data::DuloDataSalary,
    &data::DuloDataEmploymentTermination,
    &data::DuloDataEmploymentTerminationWorksheetOnly,
    &data::DuloDataSuperLumpSum,
    &data::DuloDataSuperLumpSumWorksheetOnly,
    &data::DuloDataSuperIncomeStream,
    &data::DuloDataSuperIncomeStreamWorksheet,
    &data::DuloDataNonSuperAnnuityWorksheet,
    &data::DuloDataPaymentSummarySchedule,
    &data::DuloDataPartnershipsTrusts,
    &data::DuloDataRent_Bonuses_OtherIncome,
    &data::DuloDataRentalProperty,
    &data::DuloDataForeignSourceIncome,
    &data::DuloDataFarmManagement_CapitalGains_ForeignEntities,
    &data::DuloDataPSI_NetIncomeLoss_DeferredBusinessLosses,
    &data::DuloDataNotes,
    &data::DuloDataNonLodgment,
    &data::DuloDataFamilyAgreement,
    &data::DuloDataDeductions,
    &data::DuloDataLossesAndAdjustments,
    &data::DuloDataTaxOffsets,
    &data::DuloDataPrivateHealthInsurance,
    &data::DuloDataMedicareItems,
    &data::DuloDataSpouseDetails,
    &data::DuloDataSupplementDeductions,
    &data::DuloDataSupplementOffsetsAdjustmentsCredits,
    &data::DuloDataTaxCalculation,
    &data::DuloDataBusinessPSI,
    &data::DuloDataBusinessP2toP7,
    &data::DuloDataBusinessP8,
    &data::DuloDataBusinessP8Expenses,
    &data::DuloDataBusinessP8ReconItems,
    &data::DuloDataBusinessP9,
    &data::DuloDataBusinessP10toP19,
    &data::DuloDataCapitalAllowanceSchedule,
    &data::DuloDataDepreciation,
    &data::DuloDataLowValuePool,
    &data::DuloDataDeductionforPPQ,
    &data::DuloDataDepreciationRental,
    &data::DuloDataBusinessGeneralSTSPool,
    &data::DuloDataBusinessSTSImmediateWriteOff,
    &data::DuloDataBusinessLongLifeSTSPool,
    &data::DuloDataFMIS,
    &data::DuloDataFMISDeduction,
    &data::DuloDataCGTAssetRegister,
    &data::DuloDataCGTWorksheet,
    &data::DuloDataCGTNonAssessableWorksheet,
    &data::DuloDataCGTChoiceTableSummary,
    &data::DuloDataCGTPartA,
    &data::DuloDataCGTPartBtoD,
    &data::DuloDataCGTPartEtoG,
    &data::DuloDataCGTPartHtoJ,
    &data::DuloDataCGTPartKtoN,
    &data::DuloDataBabyBonus,
    &data::DuloDataFTBClaim,
    &data::DuloDataFTBIncomeRelevant,
    &data::DuloDataFTBActionTest,
    &data::DuloDataFTBPeriodsOverseas,
    &data::DuloDataFTBSpouseDetails,
    &data::DuloDataFTBFamilyProfile,
    &data::DuloDataFTBDependantDetails,
    &data::DuloDataFTBOtherIncome,
    &data::DuloDataFTBReturnToWork,
    &data::DuloDataFTBAdditionalDependants,
    &data::DuloDataDAIP,
    &data::DuloDataDBUS,
    &data::DuloDataDINB,
    &data::DuloDataDLHO,
    &data::DuloDataManagedFunds,
    &data::DuloDataManagedFundsALL,
    &data::DuloDataDownloadedHELP,
    &data::DuloDataDownloadedDeductions,
    &data::DuloDataSD,
    &data::DuloDataCarryForwardCapitalLosses,
    &data::DuloDataQLVImposed,
    &data::DuloDataCL,
    &data::DuloDataRentalCGTAdvisories,
    &data::DuloDataDividentsCGTAdvisories,
    &data::DuloDataBankInterest,
    &data::DuloDataAdditionalInformation,
    &data::DuloData,
};

// The sections that the printed-forms writer also finds by name.
constexpr const char *kRegisteredSections[] = {"TAIForeignTaxCredit", "TFMISDeduction"};

struct Catalogue {
    // A deque never moves existing elements on emplace_back, which keeps valid the pointers that
    // classes, byName, itemClass and propClass take into it while the build goes on.
    std::deque<TClassInfo> storage;   // stable addresses
    std::vector<const TClassInfo *> classes;
    QHash<QString, TClassInfo *> byName;
    // Each problem found while building adds one readable line here and the build carries on, so
    // callers must check DuloDataDeclarationFaults.
    QStringList faults;
};

// Only a one-letter code maps to a field class, for example "E" to TDuloExtendedField; any other
// text returns nullptr so the caller can try TStrings or a declared class name.
const TClassInfo *fieldClassFor(QStringView code)
{
    if (code.size() != 1)
        return nullptr;
    switch (code.front().unicode()) {
    case 'S': return &TDuloStringField::StaticClass();
    case 'B': return &TDuloBooleanField::StaticClass();
    case 'I': return &TDuloIntegerField::StaticClass();
    case 'E': return &TDuloExtendedField::StaticClass();
    case 'D': return &TDuloDateTimeField::StaticClass();
    default: return nullptr;
    }
}

void buildProperties(Catalogue &cat, TClassInfo &cls, const char *text)
{
    const QString all = QString::fromLatin1(text);
    // Empty parts are skipped, so an empty text such as "" gives a class with no properties and a
    // trailing comma adds nothing.
    const QStringList items = all.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QStringList parts = item.simplified().split(QLatin1Char(' '));
        // After simplified() an item such as " FirstName S" becomes "FirstName S" and splits into
        // two parts; one word or three words are reported and skipped.
        if (parts.size() != 2) {
            cat.faults << QStringLiteral("%1: cannot read \"%2\"").arg(cls.name, item);
            continue;
        }
        TPropInfo p;
        p.name = parts[0];
        p.type = TPropType::Class;
        p.index = int(cls.properties.size());
        p.propClass = fieldClassFor(parts[1]);
        if (!p.propClass) {
            if (parts[1] == QLatin1String("TStrings"))
                p.propClass = &StringsClassInfo();
            else if (TClassInfo *nested = cat.byName.value(parts[1]);
                     nested && nested->kind != TClassKind::Row && nested->kind != TClassKind::Root)
                p.propClass = nested;
        }
        // Faulty properties are still appended, keeping every index equal to its declaration
        // position; one without a class just gets a null slot.
        if (!p.propClass)
            cat.faults << QStringLiteral("%1.%2: unknown class %3").arg(cls.name, p.name, parts[1]);
        if (cls.FindProperty(p.name))
            cat.faults << QStringLiteral("%1.%2: declared twice").arg(cls.name, p.name);
        cls.properties.push_back(std::move(p));
    }
}

// Classes are all created first and properties read second, so references between classes do not
// depend on the order of kUnits.
Catalogue buildCatalogue()
{
    Catalogue cat;
    std::vector<std::pair<TClassInfo *, const data::TClassDecl *>> declared;
    for (const data::TUnitDecl *unit : kUnits) {
        for (unsigned i = 0; i < unit->count; ++i) {
            const data::TClassDecl &d = unit->classes[i];
            TClassInfo &c = cat.storage.emplace_back();
            c.name = QString::fromLatin1(d.name);
            c.unit = QString::fromLatin1(unit->name);
            switch (d.kind) {
            case data::dkSection:
                c.kind = TClassKind::Section;
                c.parent = &PersistentClassInfo();
                c.create = makeSection;
                break;
            case data::dkCollection:
                c.kind = TClassKind::Collection;
                c.parent = &CollectionClassInfo();
                c.create = makeCollection;
                break;
            case data::dkRow:
                c.kind = TClassKind::Row;
                c.parent = &CollectionItemClassInfo();
                c.create = makeRow;
                break;
            // The root gets no create function, so it is never built as a nested property, and the
            // property lookup refuses it anyway.
            case data::dkRoot:
                c.kind = TClassKind::Root;
                c.parent = &PersistentClassInfo();
                break;
            }
            // insert replaces the earlier entry, so a duplicated name resolves to the later
            // declaration while both stay in classes.
            if (cat.byName.contains(c.name))
                cat.faults << QStringLiteral("%1: declared twice").arg(c.name);
            cat.byName.insert(c.name, &c);
            cat.classes.push_back(&c);
            declared.emplace_back(&c, &d);
        }
    }
    for (auto [cls, decl] : declared) {
        buildProperties(cat, *cls, decl->properties);
        if (cls->kind != TClassKind::Collection && cls->kind != TClassKind::Row)
            continue;
        // A collection must name a row and a row must name a collection; a missing or wrong-kind
        // partner is a fault and sets no link.
        TClassInfo *partner = decl->partner ? cat.byName.value(QString::fromLatin1(decl->partner)) : nullptr;
        const TClassKind wanted =
            cls->kind == TClassKind::Collection ? TClassKind::Row : TClassKind::Collection;
        if (!partner || partner->kind != wanted) {
            cat.faults << QStringLiteral("%1: no matching partner class").arg(cls->name);
            continue;
        }
        // Only the collection stores the link; the row's side is checked in the next loop once
        // every itemClass is set.
        if (cls->kind == TClassKind::Collection)
            cls->itemClass = partner;
    }
    // A row must be the item class of the collection it names.
    for (auto [cls, decl] : declared) {
        if (cls->kind != TClassKind::Row)
            continue;
        // If two rows name one collection, only the row that collection names as partner passes; a
        // row whose collection is unknown was already reported above.
        const TClassInfo *coll = cat.byName.value(QString::fromLatin1(decl->partner));
        if (coll && coll->itemClass != cls)
            cat.faults << QStringLiteral("%1: not the row class of %2").arg(cls->name, coll->name);
    }
    // A collection without a row class must never be instantiated.
    for (TClassInfo *cls : std::as_const(cat.byName)) {
        // Clearing create means makeCollection never builds a collection whose Add would have no
        // ItemClass, and properties of that type stay null.
        if (cls->kind == TClassKind::Collection && !cls->itemClass)
            cls->create = nullptr;
    }
    return cat;
}

Catalogue &catalogue()
{
    // A function-local static is initialised once, on first use, and C++ makes that initialisation
    // safe across threads.
    static Catalogue cat = buildCatalogue();
    return cat;
}

}  // namespace

const std::vector<const TClassInfo *> &DuloDataClasses()
{
    return catalogue().classes;
}

const TClassInfo *DuloDataClass(QAnyStringView name)
{
    // Unknown names give nullptr.
    return catalogue().byName.value(name.toString(), nullptr);
}

const QStringList &DuloDataDeclarationFaults()
{
    return catalogue().faults;
}

void RegisterDuloDataClasses()
{
    // The lambda runs once, however often this is called; it registers every row and collection
    // plus the sections listed in kRegisteredSections, and no other section.
    static const bool done = [] {
        for (const TClassInfo *cls : DuloDataClasses()) {
            const bool byKind = cls->kind == TClassKind::Row || cls->kind == TClassKind::Collection;
            const bool named = std::any_of(std::begin(kRegisteredSections), std::end(kRegisteredSections),
                                           [cls](const char *n) { return cls->name == QLatin1String(n); });
            if (byKind || named)
                RegisterClass(*cls);
        }
        return true;
    }();
    (void)done;
}

}  // namespace dulo
