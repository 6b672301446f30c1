#pragma once
// Small downloads built in code for the section tests, and dumps of the
// grids the sections write.
#include "prefill/base/PrefillMessages.h"
#include "store/DuloFields.h"

#include <QStringList>

#include <vector>
#include <memory>
#include <utility>

namespace dulo::test {

using TMembers = std::vector<std::pair<const char *, const char *>>;

// A response with an empty downloaded data object and one download id.
inline std::unique_ptr<TRemotable> NewPrefillResponse(const QString &itemId = QString(), int downloadId = 0)
{
    auto response = std::make_unique<TRemotable>(QStringLiteral("PrefillProxyResponse"));
    response->SetInt(QStringLiteral("ErrorCode"), 0);
    if (!itemId.isEmpty()) {
        TRemotable &id = response->AddItem(QStringLiteral("PrefillDownloadIds"));
        id.SetText(QStringLiteral("prefillId"), itemId);
        id.SetInt(QStringLiteral("downloadId"), downloadId);
    }
    response->NewObject(QStringLiteral("ITRResponse")).NewObject(QStringLiteral("ITRData"));
    return response;
}

inline TRemotable &DataOf(const TRemotable &response)
{
    return *response.Object(QStringLiteral("ITRResponse"))->Object(QStringLiteral("ITRData"));
}

// Sets wrapped members; a name with a "/" goes into an object member.
inline void SetMembers(TRemotable &element, const TMembers &members)
{
    for (const auto &[member, value] : members) {
        const QString name = QLatin1String(member);
        if (name.contains(QLatin1Char('/'))) {
            const QString outer = name.section(QLatin1Char('/'), 0, 0);
            TRemotable *object = element.Object(outer);
            if (!object)
                object = &element.NewObject(outer);
            object->SetWrapped(name.section(QLatin1Char('/'), 1), QLatin1String(value));
        } else {
            element.SetWrapped(name, QLatin1String(value));
        }
    }
}

inline TRemotable &AddElement(TRemotable &data, const char *member, const TMembers &members)
{
    TRemotable &element = data.AddItem(QLatin1String(member));
    SetMembers(element, members);
    return element;
}

// The grid's rows, cells joined by "|".
inline QStringList GridRows(int field, int columns)
{
    QStringList rows;
    const QStringList *list = GetFieldLst(field);
    if (!list)
        return rows;
    for (qsizetype at = 0; at + columns <= list->size(); at += columns)
        rows.append(list->mid(at, columns).join(QLatin1Char('|')));
    return rows;
}

// Rows given as "a|b|c" texts into a grid list.
inline void SetGridRows(int field, const QStringList &rows)
{
    QStringList cells;
    for (const QString &row : rows)
        cells += row.split(QLatin1Char('|'));
    SetFieldLst(field, cells);
}

}  // namespace dulo::test
