#pragma once
// A small ordered string list whose searches ignore letter case, with the
// name=value access the program's registries use and an optional owned
// object per line.
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace dulo {

// Base of the objects a list line may own.
class TListObject {
public:
    virtual ~TListObject() = default;
};

class TCaseInsensitiveStringList {
public:
    int count() const { return static_cast<int>(lines_.size()); }
    bool isEmpty() const { return lines_.empty(); }
    const QString &at(int i) const { return lines_[static_cast<size_t>(i)].text; }
    const TListObject *objectAt(int i) const { return lines_[static_cast<size_t>(i)].object.get(); }

    void add(const QString &line, std::unique_ptr<TListObject> object = nullptr);
    void removeAt(int i);
    void clear();
    void setObject(int i, std::unique_ptr<TListObject> object);

    // Index of the first line equal to text, letter case ignored; -1 if none.
    int indexOf(const QString &text) const;
    // Index of the first line whose name (the part before the first "=")
    // equals name, letter case ignored; -1 if none.
    int indexOfName(const QString &name) const;

    // Name and value of a line split at its first "=" (a line without "="
    // has no name).
    QString nameAt(int i) const;
    QString valueAt(int i) const;

    // The value stored under a name; empty when there is none.
    QString value(const QString &name) const;
    // Stores name=value in place of an earlier line of that name (its object
    // is kept) or appends it; an empty value removes the line.
    void setValue(const QString &name, const QString &value);

    QStringList toStringList() const;

private:
    struct Line {
        QString text;
        std::unique_ptr<TListObject> object;
    };
    // The first line of each case-folded text and of each case-folded name,
    // made on the first search after a change that moved lines, and kept up
    // to date by add: the registries grow to many thousand lines (one per
    // imported rental property), and a search per line added would make
    // their growth quadratic.
    void indexLine(int i) const;
    void buildIndex() const;
    std::vector<Line> lines_;
    mutable QHash<QString, int> textIndex_, nameIndex_;
    mutable bool indexed_ = false;
    mutable bool textStale_ = false;   // a line's value changed since the texts were indexed
};

}  // namespace dulo
