#pragma once
// The objects of the return object tree: sections (fixed groups of answers),
// row collections and their rows. Their classes are not written out in C++:
// each is built from its unit's declaration table (DuloDataDecl.h) into a
// TClassInfo, and one generic object type per kind creates, owns and exposes
// the objects of its published properties through the reflective interface.
//
// Every object owns the objects its properties hold: a section or row
// creates one object of exactly the declared class per property, a
// collection additionally owns its rows. Nothing in the tree computes
// anything; the printed-forms converter fills it and the writer walks it.
#include "store/tree/DuloDataClasses.h"
#include "store/tree/DuloFieldObjects.h"

#include <QStringList>

#include <vector>

namespace dulo {

class TDuloObject : public TPersistent {
public:
    explicit TDuloObject(const TClassInfo &cls);
    ~TDuloObject() override;

    const TClassInfo &ClassType() const override { return *cls_; }
    int PropertyCount() const { return int(props_.size()); }
    TPersistent *GetObjectProp(int index) const override;
    bool SetObjectProp(int index, std::unique_ptr<TPersistent> object) override;

    // The object of the named property; null when the class has no such
    // property or it is not of the requested type.
    TPersistent *Prop(QAnyStringView name) const;
    template <class T>
    T *PropAs(QAnyStringView name) const
    {
        return dynamic_cast<T *>(Prop(name));
    }

protected:
    const TClassInfo *cls_;
    std::vector<TPersistent *> props_;   // owned
};

class TDuloSection : public TDuloObject {
public:
    explicit TDuloSection(const TClassInfo &cls) : TDuloObject(cls) {}
};

class TDuloCollection;

class TDuloRow : public TDuloObject {
public:
    // A row made with no collection stands alone (the writer's prototype).
    TDuloRow(const TClassInfo &cls, TDuloCollection *collection);
    ~TDuloRow() override;   // takes the row out of its collection

    TDuloCollection *Collection() const { return collection_; }
    int Index() const;   // -1 when the row stands alone

private:
    friend class TDuloCollection;
    TDuloCollection *collection_ = nullptr;
};

class TDuloCollection : public TDuloObject {
public:
    explicit TDuloCollection(const TClassInfo &cls);
    ~TDuloCollection() override;   // frees every row

    const TClassInfo &ItemClass() const { return *cls_->itemClass; }
    TDuloRow *Add();   // a new row of the item class, appended
    int Count() const { return int(items_.size()); }
    TDuloRow *Items(int index) const;   // null when out of range

private:
    friend class TDuloRow;
    std::vector<TDuloRow *> items_;
};

// Every class of the tree (the root's included), built once from the
// declaration tables, in unit order.
const std::vector<const TClassInfo *> &DuloDataClasses();
// A class of the tree by name, whether or not it is in the class registry.
const TClassInfo *DuloDataClass(QAnyStringView name);
// Faults found while building the classes from their tables (unknown
// declared classes, rows and collections that do not name each other);
// empty for sound tables.
const QStringList &DuloDataDeclarationFaults();

// Puts every row class, every collection class and the sections
// TAIForeignTaxCredit and TFMISDeduction into the class registry; runs once.
void RegisterDuloDataClasses();

}  // namespace dulo
