#pragma once
// Reflection shared by the return object tree and its field objects. Every
// class describes its published properties (name, declared class or simple
// type, order, access and declared default), so that the printed-forms
// writer and the report layer can walk any object of the tree without
// knowing its class; classes that must be found by name go into the class
// registry.
#include <QAnyStringView>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace dulo {

// Declared default of every published property: "no default", so that the
// property is always stored. The writer compares a value with it.
constexpr int32_t kNoDefault = INT32_MIN;

enum class TPropType : uint8_t { Boolean, String, Integer, Float, Class };

enum class TClassKind : uint8_t {
    Base,         // TPersistent, TCollection, TCollectionItem, TStrings, TDuloField
    Field,        // a typed field object
    Section,
    Collection,
    Row,
    Root,
    Other,
};

class TClassInfo;
class TPersistent;

struct TPropInfo {
    QString name;
    TPropType type = TPropType::Class;
    const TClassInfo *propClass = nullptr;   // declared class of an object property
    int index = 0;                           // declaration order, counted from 0
    bool writable = true;
    int32_t defaultValue = kNoDefault;
};

class TClassInfo {
public:
    QString name;
    const TClassInfo *parent = nullptr;
    TClassKind kind = TClassKind::Other;
    QString unit;
    std::vector<TPropInfo> properties;   // inherited ones first
    const TClassInfo *itemClass = nullptr;   // a collection's row class
    // Makes a fresh object of the class (a row made this way belongs to no
    // collection); null for classes that are never created by themselves.
    std::unique_ptr<TPersistent> (*create)(const TClassInfo &) = nullptr;

    QString ParentName() const;
    int PropertyCount() const { return int(properties.size()); }
    int PropertyIndex(QAnyStringView propName) const;   // -1 when there is none
    const TPropInfo *FindProperty(QAnyStringView propName) const;
    bool InheritsFrom(const TClassInfo &ancestor) const;
    std::unique_ptr<TPersistent> CreateInstance() const;
};

// Base of every object that the reflective interface reaches.
class TPersistent {
public:
    virtual ~TPersistent() = default;
    TPersistent(const TPersistent &) = delete;
    TPersistent &operator=(const TPersistent &) = delete;

    virtual const TClassInfo &ClassType() const = 0;
    const QString &ClassName() const { return ClassType().name; }

    // The object that published property `index` holds; null for a property
    // of a simple type.
    virtual TPersistent *GetObjectProp(int index) const;
    // Puts `object` into published property `index`, freeing the object it
    // held. Refused (false, nothing changes) for a simple or read-only
    // property, a null object or an object that is not of the declared class.
    virtual bool SetObjectProp(int index, std::unique_ptr<TPersistent> object);

protected:
    TPersistent() = default;
};

// The ancestors that the tree's classes name as their parents.
const TClassInfo &PersistentClassInfo();       // TPersistent
const TClassInfo &CollectionClassInfo();       // TCollection
const TClassInfo &CollectionItemClassInfo();   // TCollectionItem
const TClassInfo &StringsClassInfo();          // TStrings

// The class registry: classes found by name (the printed-forms writer finds a
// collection's row class here). The tree's own classes are registered before
// the first lookup. Registering a second class under a name already taken
// fails and keeps the first one.
bool RegisterClass(const TClassInfo &cls);
const TClassInfo *GetClass(QAnyStringView name);   // null when not registered

}  // namespace dulo
