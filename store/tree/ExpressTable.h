#pragma once
// The field-to-tag table "EXPRESS": the lodged fields of the return in the
// order of the lodged return, each with its three-letter lodgment tag, the
// kind of its value, its greatest length and its place in the structure
// (plain fields, groups over grid columns, blocks over worksheet lists, the
// attachment part). It is a built-in resource of 10-byte records,
// little-endian, without a header, ended by the record of field 9999:
//
//   offset 0  int16   field number
//          2  uint8   tag length: 3, or 0 for a record without a tag
//          3  3 bytes tag (three blanks when there is none)
//          6  char    role: ' ' plain, 'Y' line kept when empty,
//                     'M' member of the group above, 'E' end of a block or
//                     of the attachment part, 0 in the end record
//          7  char    kind: '$' whole dollars, 'L' amount with a loss marker,
//                     'I' digits, 'T' text, 'D' date ddmmyyyy, 'C' code,
//                     'Q' check box Y/N, 'q' its opposite, 'X' sex code,
//                     'Y' check box as X, 'U' X when there is a value,
//                     'M' list field, 'x' and 'y' special renderings,
//                     'G' group header, 'W' block header,
//                     'a' start of the attachment part
//          8  uint16  greatest length of the value
//
// The table also yields the map from field numbers to tags that the return
// object root carries.
#include "store/tree/DuloDataClasses.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace dulo {

constexpr int kExpressRecordSize = 10;
constexpr int16_t kExpressEndField = 9999;
constexpr int16_t kExpressAttachmentField = 9998;

constexpr char kRolePlain = ' ';
constexpr char kRoleKeepLine = 'Y';
constexpr char kRoleMember = 'M';
constexpr char kRoleEnd = 'E';

constexpr char kKindGroup = 'G';
constexpr char kKindBlock = 'W';
constexpr char kKindAttachment = 'a';

struct TExpressRecord {
    int16_t field = 0;
    uint8_t tagLength = 0;
    char tag[3] = {0, 0, 0};
    char role = 0;
    char kind = 0;
    uint16_t length = 0;

    bool HasTag() const { return tagLength > 0; }
    QString Tag() const;   // the first 0 or 3 letters, as the length byte says
};

// A built-in resource that is not there.
class EResNotFound : public std::runtime_error {
public:
    explicit EResNotFound(const QString &name);
};

// Reads records up to and including the end record (field 9999). Data
// without an end record gives all its whole records.
std::vector<TExpressRecord> ParseExpressTable(const QByteArray &data);

// The bytes of the built-in table. Throws EResNotFound when the resource
// cannot be opened.
QByteArray ReadExpressResource(const QString &path = QStringLiteral(":/FILE/EXPRESS"));

// The built-in table, read once; throws EResNotFound when it is missing.
// The lodgment text writer and the edit-rule loader read it here.
const std::vector<TExpressRecord> &ExpressRecords();

// The field-to-tag map: an unsorted list of name=value entries, the name
// being a field number in decimal and the value its tag, at most one entry
// per name. Its class is reported as a string list.
class TFieldTagMap final : public TPersistent {
public:
    int Count() const { return int(entries_.size()); }
    const QString &Names(int index) const { return entries_[size_t(index)].first; }
    const QString &ValueFromIndex(int index) const { return entries_[size_t(index)].second; }
    QString Strings(int index) const;   // "name=value"
    QStringList Text() const;           // every entry as "name=value", in order

    int IndexOfName(const QString &name) const;   // -1 when absent
    QString Values(const QString &name) const;    // empty when absent
    QString TagOf(int field) const { return Values(QString::number(field)); }

    // A non-empty value replaces the entry's value in place or appends a new
    // entry; an empty value deletes the entry.
    void SetValue(const QString &name, const QString &value);
    void Clear();

    const TClassInfo &ClassType() const override { return StaticClass(); }
    static const TClassInfo &StaticClass();   // TStringList, a TStrings

private:
    std::vector<std::pair<QString, QString>> entries_;
    QHash<QString, int> index_;
};

// Fills `map` from the table's records: every record outside groups and
// blocks sets (or, without a tag, deletes) the entry of its field number.
void LoadFieldTagMap(const std::vector<TExpressRecord> &records, TFieldTagMap &map);

}  // namespace dulo
