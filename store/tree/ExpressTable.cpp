/*
 * Reads the built-in field-to-tag table from the Qt resource system and decodes its fixed-size
 * records. ExpressRecords caches those records once a read succeeds. LoadFieldTagMap walks them,
 * skipping grid groups and worksheet blocks, and writes every other record into a TFieldTagMap.
 * That map keeps a hash from each name to its position in the entry list, and the hash must stay
 * in step with that list.
 */
#include "store/tree/ExpressTable.h"

#include <QFile>

#include <optional>

// Resources of a static library must be initialised by hand, outside any
// namespace.
static void initExpressResource()
{
    // Registers the resource compiled into the library so that ":/FILE/EXPRESS" can be opened. It
    // runs on every read.
    Q_INIT_RESOURCE(express);
}

namespace dulo {

QString TExpressRecord::Tag() const
{
    // A length byte above 3 still gives three letters, and a length of 0 gives an empty tag.
    return QString::fromLatin1(tag, tagLength >= 3 ? 3 : tagLength);
}

EResNotFound::EResNotFound(const QString &name)
    : std::runtime_error(QStringLiteral("Resource %1 not found").arg(name).toStdString())
{
}

std::vector<TExpressRecord> ParseExpressTable(const QByteArray &data)
{
    std::vector<TExpressRecord> records;
    const auto *bytes = reinterpret_cast<const uint8_t *>(data.constData());
    // A trailing partial record is ignored, so 25 bytes give two records.
    const qsizetype whole = data.size() / kExpressRecordSize;
    records.reserve(size_t(whole));
    for (qsizetype i = 0; i < whole; ++i) {
        const uint8_t *b = bytes + i * kExpressRecordSize;
        TExpressRecord r;
        // Two-byte values are assembled low byte first, and the field number is reinterpreted as
        // signed.
        r.field = int16_t(uint16_t(b[0] | (b[1] << 8)));
        r.tagLength = b[2];
        r.tag[0] = char(b[3]);
        r.tag[1] = char(b[4]);
        r.tag[2] = char(b[5]);
        r.role = char(b[6]);
        r.kind = char(b[7]);
        r.length = uint16_t(b[8] | (b[9] << 8));
        records.push_back(r);
        // The end record is pushed before the loop stops, so it is always the last element.
        if (r.field == kExpressEndField)
            break;
    }
    return records;
}

QByteArray ReadExpressResource(const QString &path)
{
    initExpressResource();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EResNotFound(QStringLiteral("EXPRESS"));
    return file.readAll();
}

const std::vector<TExpressRecord> &ExpressRecords()
{
    // Kept only once read: a failed read is tried again next time.
    static std::optional<std::vector<TExpressRecord>> records;
    if (!records)
        records = ParseExpressTable(ReadExpressResource());
    return *records;
}

// ---------------------------------------------------------------- the map

const TClassInfo &TFieldTagMap::StaticClass()
{
    static const TClassInfo info = [] {
        TClassInfo c;
        // The map is reported as a string list and declares no published properties of its own.
        c.name = QStringLiteral("TStringList");
        c.parent = &StringsClassInfo();
        c.kind = TClassKind::Base;
        c.unit = QStringLiteral("ExpressTable");
        return c;
    }();
    return info;
}

QString TFieldTagMap::Strings(int index) const
{
    const auto &e = entries_[size_t(index)];
    return e.first + QLatin1Char('=') + e.second;
}

QStringList TFieldTagMap::Text() const
{
    QStringList out;
    out.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        out << Strings(i);
    return out;
}

int TFieldTagMap::IndexOfName(const QString &name) const
{
    return index_.value(name, -1);
}

QString TFieldTagMap::Values(const QString &name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : entries_[size_t(i)].second;
}

void TFieldTagMap::SetValue(const QString &name, const QString &value)
{
    const int i = IndexOfName(name);
    if (!value.isEmpty()) {
        if (i >= 0) {
            entries_[size_t(i)].second = value;
        } else {
            // The new entry's index is the current count, which is its position once it is
            // appended.
            index_.insert(name, Count());
            entries_.emplace_back(name, value);
        }
        return;
    }
    if (i < 0)
        return;
    // Erasing shifts every later entry down by one, so their hash positions are rewritten.
    // Removing b from a, b, c moves c to index 1.
    entries_.erase(entries_.begin() + i);
    index_.remove(name);
    for (int j = i; j < Count(); ++j)
        index_[entries_[size_t(j)].first] = j;
}

void TFieldTagMap::Clear()
{
    entries_.clear();
    index_.clear();
}

void LoadFieldTagMap(const std::vector<TExpressRecord> &records, TFieldTagMap &map)
{
    const size_t n = records.size();
    size_t i = 0;
    while (i < n) {
        const TExpressRecord &r = records[i];
        if (r.kind == kKindGroup) {
            // The header and its members: the grid's columns, not fields.
            ++i;
            while (i < n && records[i].role == kRoleMember)
                ++i;
        } else if (r.kind == kKindBlock) {
            // A worksheet's fields up to the end-of-block record, which is
            // then taken like any other record.
            ++i;
            while (i < n && records[i].role != kRoleEnd)
                ++i;
        } else {
            // A record without a tag has an empty Tag(), so it deletes any entry for its field. A
            // repeated field keeps its first position and takes the later tag.
            map.SetValue(QString::number(r.field), r.Tag());
            ++i;
        }
    }
}

}  // namespace dulo
