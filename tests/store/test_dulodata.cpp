// The return object tree: typed field objects, sections, collections and
// rows built from their declarations, the root and the class registry.
#include "store/tree/DuloData.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace dulo {
namespace {

// Visits every object under `object` (properties, then rows), depth first.
void walk(const TPersistent *object, const std::function<void(const TPersistent *)> &visit)
{
    // The visitor sees a parent before its children. Object properties are reached by index
    // through the class info, null ones are skipped, and a collection's rows come after its
    // properties.
    visit(object);
    const int n = object->ClassType().PropertyCount();
    for (int i = 0; i < n; ++i) {
        if (const TPersistent *child = object->GetObjectProp(i))
            walk(child, visit);
    }
    // Only collections have rows; every other object ends with its properties.
    if (auto *coll = dynamic_cast<const TDuloCollection *>(object)) {
        for (int i = 0; i < coll->Count(); ++i)
            walk(coll->Items(i), visit);
    }
}

// True for any object that is not a field. A field counts as fresh only when it is not null,
// carries no OXR tag and holds its type's zero value: an empty string, false, 0 or 0.0. A field
// subclass not listed here counts as not fresh.
bool isFresh(const TPersistent *object)
{
    auto *f = dynamic_cast<const TDuloField *>(object);
    if (!f)
        return true;
    if (f->IsNull() || !f->OXRTag().isEmpty())
        return false;
    if (auto *s = dynamic_cast<const TDuloStringField *>(f))
        return s->Value().isEmpty();
    if (auto *b = dynamic_cast<const TDuloBooleanField *>(f))
        return !b->Value();
    if (auto *i = dynamic_cast<const TDuloIntegerField *>(f))
        return i->Value() == 0;
    if (auto *e = dynamic_cast<const TDuloExtendedField *>(f))
        return e->Value() == 0.0;
    if (auto *d = dynamic_cast<const TDuloDateTimeField *>(f))
        return d->Value() == 0.0;
    return false;
}

// Every property holds an object of exactly its declared class, fresh, and
// no object is reached twice.
void expectSoundAndFresh(const TPersistent *top)
{
    // Holds the addresses already visited. insert reports false on a repeat, which flags one
    // object reachable from two properties.
    std::set<const TPersistent *> seen;
    walk(top, [&](const TPersistent *object) {
        EXPECT_TRUE(seen.insert(object).second) << "shared object of " << qPrintable(object->ClassName());
        EXPECT_TRUE(isFresh(object)) << qPrintable(object->ClassName());
        const TClassInfo &cls = object->ClassType();
        // A field's properties (IsNull, OXRTag, Value) are values, not child objects, so they are
        // not checked for classes.
        if (cls.kind == TClassKind::Field)
            return;
        for (const TPropInfo &p : cls.properties) {
            const TPersistent *child = object->GetObjectProp(p.index);
            // ASSERT inside the lambda only returns from the lambda, so the walk still goes on to
            // the next object.
            ASSERT_NE(child, nullptr) << qPrintable(cls.name + "." + p.name);
            // The TStrings property's object is exactly TFieldTagMap, whose parent is TStrings, so
            // an exact class check would fail there.
            if (p.propClass != &StringsClassInfo()) {
                EXPECT_EQ(&child->ClassType(), p.propClass) << qPrintable(cls.name + "." + p.name);
            }
        }
    });
}

// Looks the name up in the tree's own declarations, not the shared registry. It returns null for
// an unknown name, so callers that dereference the result rely on the name existing.
std::unique_ptr<TPersistent> create(const char *className)
{
    const TClassInfo *cls = DuloDataClass(className);
    return cls ? cls->CreateInstance() : nullptr;
}

// ------------------------------------------------------------ field objects

TEST(DuloFieldObjects, FreshFieldsReadAsZeroValues)
{
    // Default-constructed fields are not null, carry no tag, and print their zero value; for the
    // date field that zero prints as 30/12/1899.
    TDuloStringField s;
    TDuloBooleanField b;
    TDuloIntegerField i;
    TDuloExtendedField e;
    TDuloDateTimeField d;
    EXPECT_EQ(s.AsText(), "");
    EXPECT_EQ(b.AsText(), "False");
    EXPECT_EQ(i.AsText(), "0");
    EXPECT_EQ(e.AsText(), "0");
    EXPECT_EQ(d.AsText(), "30/12/1899");
    for (const TDuloField *f : std::initializer_list<const TDuloField *>{&s, &b, &i, &e, &d}) {
        EXPECT_FALSE(f->IsNull());
        EXPECT_TRUE(f->OXRTag().isEmpty());
    }
}

// Extended values print with at most 15 significant digits and no trailing zeros. They switch to E
// notation from 1e15 upward and below 0.00001: 999999999999999 stays plain but 1e15 prints 1E15,
// and 0.00001 is plain while 0.000001 is 1E-6. Both -0.0 and the inexact 0.1+0.2 print cleanly, as
// 0 and 0.3.
TEST(DuloFieldObjects, AsTextOfValues)
{
    const std::pair<double, const char *> reals[] = {
        {1234.5, "1234.5"},
        {-0.25, "-0.25"},
        {100.0, "100"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789.123456789, "123456789.123457"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {-1.5e-7, "-1.5E-7"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
    };
    TDuloExtendedField e;
    for (auto [value, text] : reals) {
        e.SetValue(value);
        EXPECT_EQ(e.AsText(), QLatin1String(text)) << value;
    }

    // Dates count days from 30/12/1899, and the time fraction is dropped: 39263.75 is still
    // 30/06/2007. -1.5 gives 29/12/1899. A value just below 2 still reads as day 2, 01/01/1900.
    const std::pair<double, const char *> dates[] = {
        {39263.0, "30/06/2007"}, {39263.75, "30/06/2007"}, {1.0, "31/12/1899"},
        {-1.5, "29/12/1899"},    {2.0 - 1e-10, "01/01/1900"},
    };
    TDuloDateTimeField d;
    for (auto [value, text] : dates) {
        d.SetValue(value);
        EXPECT_EQ(d.AsText(), QLatin1String(text)) << value;
    }
    EXPECT_EQ(DuloDateTimeFromDate(QDate(2007, 6, 30)), 39263.0);
    // An out-of-range serial gives an invalid QDate rather than a wrapped date.
    EXPECT_EQ(DateFromDuloDateTime(1e300), QDate());

    TDuloIntegerField i;
    i.SetValue(-42);
    EXPECT_EQ(i.AsText(), "-42");
    TDuloBooleanField b;
    b.SetValue(true);
    EXPECT_EQ(b.AsText(), "True");
}

// Clear zeroes the value and keeps the OXR tag, and a second Clear changes nothing. Setting a
// value afterwards does not take the field out of the null state.
TEST(DuloFieldObjects, ClearIsFinal)
{
    TDuloExtendedField e;
    e.SetValue(12.5);
    e.SetOXRTag("AMC");
    e.Clear();
    EXPECT_TRUE(e.IsNull());
    EXPECT_EQ(e.Value(), 0.0);
    EXPECT_EQ(e.OXRTag(), "AMC");
    e.Clear();
    EXPECT_TRUE(e.IsNull());
    EXPECT_EQ(e.Value(), 0.0);
    e.SetValue(3.0);   // a value after Clear does not make the field present
    EXPECT_TRUE(e.IsNull());
    EXPECT_EQ(e.Value(), 3.0);

    TDuloStringField s;
    s.SetValue("x");
    s.Clear();
    EXPECT_TRUE(s.IsNull());
    EXPECT_TRUE(s.Value().isEmpty());
    TDuloDateTimeField d;
    d.SetValue(39263.0);
    d.Clear();
    // A cleared date reads back as the zero date, the same text as a fresh field.
    EXPECT_EQ(d.AsText(), "30/12/1899");
}

// Each of the five field classes derives from TDuloField, which derives from TPersistent. Each
// declares exactly IsNull (read-only), OXRTag and Value, in that order, and Value is Float for
// both the extended and date-time fields. CreateInstance makes an object of the class itself.
TEST(DuloFieldObjects, ReflectionOfFieldClasses)
{
    const TClassInfo *classes[] = {&TDuloStringField::StaticClass(), &TDuloBooleanField::StaticClass(),
                                   &TDuloIntegerField::StaticClass(), &TDuloExtendedField::StaticClass(),
                                   &TDuloDateTimeField::StaticClass()};
    const TPropType valueTypes[] = {TPropType::String, TPropType::Boolean, TPropType::Integer,
                                    TPropType::Float, TPropType::Float};
    for (int k = 0; k < 5; ++k) {
        const TClassInfo &c = *classes[k];
        EXPECT_EQ(c.ParentName(), "TDuloField");
        EXPECT_EQ(c.parent->ParentName(), "TPersistent");
        ASSERT_EQ(c.PropertyCount(), 3);
        EXPECT_EQ(c.properties[0].name, "IsNull");
        EXPECT_FALSE(c.properties[0].writable);
        EXPECT_EQ(c.properties[1].name, "OXRTag");
        EXPECT_EQ(c.properties[2].name, "Value");
        EXPECT_EQ(c.properties[2].type, valueTypes[k]);
        // Every default is the lowest 32-bit int, written as -2147483647 - 1 because the literal
        // 2147483648 does not fit in int.
        for (const TPropInfo &p : c.properties)
            EXPECT_EQ(p.defaultValue, -2147483647 - 1);
        EXPECT_EQ(c.CreateInstance()->ClassName(), c.name);
    }
}

// ------------------------------------------------------------ declarations

TEST(DuloDataClasses, DeclarationsAreSound)
{
    // The faults are computed a second time only to build the message, which gtest evaluates only
    // when the check fails.
    EXPECT_TRUE(DuloDataDeclarationFaults().isEmpty()) << qPrintable(DuloDataDeclarationFaults().join('\n'));
    int properties = 0;
    int sections = 0, collections = 0, rows = 0;
    std::set<QString> units;
    for (const TClassInfo *c : DuloDataClasses()) {
        // The root is left out of these counts and checks; RootPropertiesInReturnOrder covers it.
        if (c->kind == TClassKind::Root)
            continue;
        properties += c->PropertyCount();
        sections += c->kind == TClassKind::Section;
        collections += c->kind == TClassKind::Collection;
        rows += c->kind == TClassKind::Row;
        units.insert(c->unit);
        // Sections derive directly from TPersistent, collections from TCollection and rows from
        // TCollectionItem. The fixed counts below give 194 non-root classes, 66 collections and 66
        // rows, which leaves 62 sections.
        EXPECT_EQ(c->ParentName(), c->kind == TClassKind::Section      ? "TPersistent"
                                   : c->kind == TClassKind::Collection ? "TCollection"
                                                                       : "TCollectionItem");
        for (int i = 0; i < c->PropertyCount(); ++i) {
            // A property's index must equal its position, so GetObjectProp(i) and properties[i]
            // refer to the same property.
            EXPECT_EQ(c->properties[size_t(i)].index, i);
            EXPECT_EQ(c->properties[size_t(i)].defaultValue, kNoDefault);
        }
    }
    EXPECT_EQ(sections + collections + rows, 194);
    EXPECT_EQ(collections, 66);
    EXPECT_EQ(rows, 66);
    EXPECT_EQ(properties, 1500);
    EXPECT_EQ(units.size(), 82u);
}

// Only rows, collections and the two named sections are in the global registry. For every other
// declared class, GetClass on its name must return something else.
TEST(DuloDataClasses, RegistryHoldsRowsCollectionsAndTwoSections)
{
    for (const TClassInfo *c : DuloDataClasses()) {
        const bool registered = c->kind == TClassKind::Row || c->kind == TClassKind::Collection
                                || c->name == "TAIForeignTaxCredit" || c->name == "TFMISDeduction";
        if (registered) {
            EXPECT_EQ(GetClass(c->name), c) << qPrintable(c->name);
        } else {
            EXPECT_NE(GetClass(c->name), c) << qPrintable(c->name);
        }
    }
    // Names shared with the pre-fill sections never find the tree's class.
    for (const char *name : {"TCarryForwardCapitalLosses", "TQLVImposedInfo", "TQLVImposedPrefill"}) {
        ASSERT_NE(DuloDataClass(name), nullptr);
        EXPECT_NE(GetClass(name), DuloDataClass(name));
    }
    // The root class is not registered.
    EXPECT_EQ(GetClass("TDuloData"), nullptr);
    // The registered medicare collection creates rows of class TPrivateHealthInsurance.
    EXPECT_EQ(GetClass("TMedicareCollection")->itemClass->name, "TPrivateHealthInsurance");

    // A name is held by the first class registered under it.
    static TClassInfo first, second;
    // RegisterClass returns true for a new name and again for the same object, but false when a
    // different object uses a taken name, and the first object stays registered. The probes are
    // static because the registry keeps their addresses, as GetClass returning &first shows.
    first.name = second.name = QStringLiteral("TDuloDataRegistryProbe");
    EXPECT_TRUE(RegisterClass(first));
    EXPECT_TRUE(RegisterClass(first));
    EXPECT_FALSE(RegisterClass(second));
    EXPECT_EQ(GetClass("TDuloDataRegistryProbe"), &first);
}

// ------------------------------------------------------------ collections and rows

TEST(DuloDataTree, CollectionsAddAndFreeRows)
{
    // owner keeps ownership; the cast only gives a typed view of the same object.
    auto owner = create("TCGTWorksheetCollection");
    auto *coll = dynamic_cast<TDuloCollection *>(owner.get());
    ASSERT_NE(coll, nullptr);
    // The collection declares 42 properties of its own besides its rows.
    EXPECT_EQ(coll->PropertyCount(), 42);
    EXPECT_EQ(coll->Count(), 0);
    expectSoundAndFresh(coll);

    TDuloRow *a = coll->Add();
    TDuloRow *b = coll->Add();
    ASSERT_EQ(coll->Count(), 2);
    EXPECT_EQ(&a->ClassType(), DuloDataClass("TCGTWorksheet"));
    EXPECT_EQ(a->Collection(), coll);
    EXPECT_EQ(b->Index(), 1);
    expectSoundAndFresh(coll);

    delete a;   // a row's destructor takes it out of its collection
    ASSERT_EQ(coll->Count(), 1);
    // Removing a row shifts the later rows down: b moves from index 1 to 0. Asking for index 1,
    // now past the end, gives null rather than failing.
    EXPECT_EQ(coll->Items(0), b);
    EXPECT_EQ(b->Index(), 0);
    EXPECT_EQ(coll->Items(1), nullptr);

    // These two collection classes declare no properties.
    for (const char *name : {"TCGTShortFormCollection", "TCGTChoiceTableCollection"}) {
        auto empty = create(name);
        EXPECT_EQ(empty->ClassType().PropertyCount(), 0) << name;
    }
}

// A row class taken from the registry and created alone has no collection and index -1. Even so,
// it builds every nested section, such as FamilyProfile2 of class TFamilyProfile.
TEST(DuloDataTree, StandaloneRowsAreComplete)
{
    const TClassInfo *rowClass = GetClass("TFTBFamilyProfileAI");
    ASSERT_NE(rowClass, nullptr);
    auto prototype = rowClass->CreateInstance();
    auto *row = dynamic_cast<TDuloRow *>(prototype.get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Collection(), nullptr);
    EXPECT_EQ(row->Index(), -1);
    expectSoundAndFresh(row);
    auto *profile = row->PropAs<TDuloSection>(u"FamilyProfile2");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->ClassName(), "TFamilyProfile");
    EXPECT_NE(profile->Prop(u"DependantNumber4"), nullptr);
}

TEST(DuloDataTree, NestedSectionsAreOwnedAtEveryDepth)
{
    auto claim = create("TFTBClaim");
    expectSoundAndFresh(claim.get());
    int sections = 0;
    // Counts every Section-kind object reachable from the claim, including the claim itself: 1 + 4
    // + 4 + 15 = 24.
    walk(claim.get(), [&](const TPersistent *o) { sections += o->ClassType().kind == TClassKind::Section; });
    // The claim, 2 spouses with their addresses, 4 dependants, 3 family
    // profiles with 4 dependant sections each.
    EXPECT_EQ(sections, 1 + 2 * 2 + 4 + 3 * 5);

    // The collection leaves create's pointer and is owned again by hold, which gives a typed
    // pointer for Add.
    auto *medicare = dynamic_cast<TDuloCollection *>(create("TMedicareCollection").release());
    std::unique_ptr<TDuloCollection> hold(medicare);
    TDuloRow *row = medicare->Add();
    // Setting one field of a row leaves its sibling at zero, so each row field is a separate
    // object.
    row->PropAs<TDuloIntegerField>(u"TotalDaysCovered")->SetValue(365);
    EXPECT_EQ(row->PropAs<TDuloIntegerField>(u"DaysCovered")->Value(), 0);
    EXPECT_NE(medicare->PropAs<TDuloSection>(u"MedicareLevySurcharge"), nullptr);
}

// ------------------------------------------------------------ root

TEST(DuloData, RootPropertiesInReturnOrder)
{
    // The root declares 123 properties in a fixed order, and the table checks the name and
    // declared class at 1-based positions across it. Medicare and PrivateHealthInsurance share
    // TMedicareCollection, and so do the two depreciation properties.
    const TClassInfo &root = TDuloData::StaticClass();
    ASSERT_EQ(root.PropertyCount(), 123);
    EXPECT_EQ(root.ParentName(), "TPersistent");
    const std::tuple<int, const char *, const char *> spots[] = {
        {1, "GeneralTaxPayerInfo", "TGeneralTaxPayerInfo"},
        {2, "PersonalDetails", "TPersonalDetails"},
        {3, "CGTAssReg", "TCGTAssRegCollection"},
        {8, "PostalAddress", "TPostalAddress"},
        {11, "Salary", "TSalaryCollection"},
        {16, "Medicare", "TMedicareCollection"},
        {46, "FTBClaim", "TFTBClaim"},
        {58, "PrivateHealthInsurance", "TMedicareCollection"},
        {59, "DownloadedHELP", "THELPSFSSDetails"},
        {62, "QLVImposed", "TQLVImposedInfo"},
        {88, "AIForeignTaxCredit", "TAIForeignTaxCredit"},
        {89, "DepreciationBusiness", "TDepreciationCollection"},
        {90, "DepreciationDeduction", "TDepreciationCollection"},
        {113, "FTBReturnToWorkAI", "TFTBReturnToWorkAICollection"},
        {122, "FMISDeduction", "TFMISDeduction"},
        {123, "FieldNumbersToOxrTagsMap", "TStrings"},
    };
    for (auto [pos, name, cls] : spots) {
        const TPropInfo &p = root.properties[size_t(pos - 1)];
        EXPECT_EQ(p.name, QLatin1String(name)) << pos;
        EXPECT_EQ(p.propClass->name, QLatin1String(cls)) << pos;
    }
}

TEST(DuloData, FreshRootIsCompleteWithItsMap)
{
    // A root built on the stack has every section, collection and the map filled in, all fresh.
    TDuloData root;
    expectSoundAndFresh(&root);
    TFieldTagMap *map = root.FieldNumbersToOxrTagsMap();
    ASSERT_NE(map, nullptr);
    // This is the same 334 that the FieldTagMap check expects from the shipped table.
    EXPECT_EQ(map->Count(), 334);
    EXPECT_EQ(map->Values("1010"), "CEY");
    EXPECT_EQ(map->ClassType().ParentName(), "TStrings");

    auto *birth = root.PropAs<TDuloSection>(u"PersonalDetails")->PropAs<TDuloDateTimeField>(u"BirthDate");
    ASSERT_NE(birth, nullptr);
    EXPECT_EQ(birth->AsText(), "30/12/1899");

    // Twin properties hold instances of their own.
    auto *medicare = root.PropAs<TDuloCollection>(u"Medicare");
    auto *phi = root.PropAs<TDuloCollection>(u"PrivateHealthInsurance");
    ASSERT_TRUE(medicare && phi);
    EXPECT_NE(medicare, phi);
    medicare->Add();
    EXPECT_EQ(phi->Count(), 0);
    // Twin properties of one collection class still get separate Title objects.
    auto *business = root.PropAs<TDuloCollection>(u"DepreciationBusiness");
    auto *deduction = root.PropAs<TDuloCollection>(u"DepreciationDeduction");
    ASSERT_TRUE(business && deduction);
    EXPECT_NE(business->Prop(u"Title"), deduction->Prop(u"Title"));
}

// SetObjectProp takes ownership of a replacement of exactly the declared class and returns true. A
// wrong class, a null object or an out-of-range index returns false and leaves the held object in
// place.
TEST(DuloData, ReplacingSectionsChecksTheDeclaredClass)
{
    TDuloData root;
    const int salary = root.ClassType().PropertyIndex(u"Salary");
    auto fresh = create("TSalaryCollection");
    TPersistent *replacement = fresh.get();
    // The added row tells the replacement apart from the fresh collection the root built, and
    // keeping the raw pointer lets the identity be checked after the move.
    static_cast<TDuloCollection *>(replacement)->Add();
    EXPECT_TRUE(root.SetObjectProp(salary, std::move(fresh)));
    EXPECT_EQ(root.GetObjectProp(salary), replacement);

    EXPECT_FALSE(root.SetObjectProp(salary, create("TNotesCollection")));
    EXPECT_FALSE(root.SetObjectProp(salary, nullptr));
    EXPECT_FALSE(root.SetObjectProp(999, create("TSalaryCollection")));
    EXPECT_EQ(root.GetObjectProp(salary), replacement);

    // A field object's value property holds no object.
    TDuloStringField s;
    // Property 2 of a field is Value, which holds no object.
    EXPECT_EQ(s.GetObjectProp(2), nullptr);
    EXPECT_FALSE(s.SetObjectProp(2, create("TAddress")));
}

}  // namespace
}  // namespace dulo
