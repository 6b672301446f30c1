/*
 * Resolves class metadata. It finds a property by scanning a class's list in order and tests
 * ancestry by walking parent links. Classes are compared by address, and a name-keyed registry
 * holds them. The four base classes are function-local statics built on first use. GetClass runs
 * RegisterDuloDataClasses before each lookup, so the tree's classes are present before any query.
 */
#include "store/tree/DuloDataClasses.h"

#include "store/tree/DuloDataTree.h"

#include <QHash>

#include <type_traits>

namespace dulo {

QString TClassInfo::ParentName() const
{
    return parent ? parent->name : QString();
}

// The size test is only a shortcut when both sides count the same units. A UTF-8 view's size is in
// bytes, so that view is always compared in full. Example: "Amount" (6) against "Amounts" (7) is
// skipped without a compare.
int TClassInfo::PropertyIndex(QAnyStringView propName) const
{
    // A name of another length is another name, unless it is held as UTF-8
    // (counted in bytes).
    const bool sized = propName.visit([](auto view) { return !std::is_same_v<decltype(view), QUtf8StringView>; });
    for (const TPropInfo &p : properties) {
        if (sized && propName.size() != p.name.size())
            continue;
        if (QAnyStringView::compare(propName, p.name) == 0)
            return p.index;
    }
    return -1;
}

const TPropInfo *TClassInfo::FindProperty(QAnyStringView propName) const
{
    const int i = PropertyIndex(propName);
    // Uses the found index as a vector position, which relies on each property's index equalling
    // its place in properties.
    return i < 0 ? nullptr : &properties[size_t(i)];
}

bool TClassInfo::InheritsFrom(const TClassInfo &ancestor) const
{
    // Starts at this class, so every class inherits from itself.
    for (const TClassInfo *c = this; c; c = c->parent) {
        if (c == &ancestor)
            return true;
    }
    return false;
}

std::unique_ptr<TPersistent> TClassInfo::CreateInstance() const
{
    return create ? create(*this) : nullptr;
}

// Default for classes without object properties: nothing to return, and SetObjectProp below
// refuses every set.
TPersistent *TPersistent::GetObjectProp(int) const
{
    return nullptr;
}

bool TPersistent::SetObjectProp(int, std::unique_ptr<TPersistent>)
{
    return false;
}

namespace {

TClassInfo makeBase(const char *name, const TClassInfo *parent)
{
    TClassInfo c;
    c.name = QString::fromLatin1(name);
    c.parent = parent;
    c.kind = TClassKind::Base;
    return c;
}

QHash<QString, const TClassInfo *> &registry()
{
    static QHash<QString, const TClassInfo *> classes;
    return classes;
}

}  // namespace

const TClassInfo &PersistentClassInfo()
{
    static const TClassInfo info = makeBase("TPersistent", nullptr);
    return info;
}

const TClassInfo &CollectionClassInfo()
{
    static const TClassInfo info = makeBase("TCollection", &PersistentClassInfo());
    return info;
}

const TClassInfo &CollectionItemClassInfo()
{
    static const TClassInfo info = makeBase("TCollectionItem", &PersistentClassInfo());
    return info;
}

const TClassInfo &StringsClassInfo()
{
    static const TClassInfo info = makeBase("TStrings", &PersistentClassInfo());
    return info;
}

bool RegisterClass(const TClassInfo &cls)
{
    auto &classes = registry();
    const auto it = classes.constFind(cls.name);
    // Registering the same object again succeeds. A different object under a taken name returns
    // false and is not stored.
    if (it != classes.constEnd())
        return it.value() == &cls;
    classes.insert(cls.name, &cls);
    return true;
}

const TClassInfo *GetClass(QAnyStringView name)
{
    RegisterDuloDataClasses();
    // Unknown names return null.
    return registry().value(name.toString(), nullptr);
}

}  // namespace dulo
