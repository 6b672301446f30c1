#pragma once
// The data side of the report layer: a named connection that a report
// binds its data texts and tables to. Opening gives the number of rows;
// every row gives one value a column, null where the data holds none.
#include <QList>
#include <QString>
#include <QVariant>

namespace dulo {

enum class TReportDataType { dtString, dtBoolean, dtBCD, dtDateTime };

struct TReportColumn {
    QString name;
    TReportDataType type = TReportDataType::dtString;
    int width = 50;
    QString fullName;
    QString description;
};

class TReportDataConnection {
public:
    virtual ~TReportDataConnection() = default;
    virtual QString Name() const = 0;
    // The number of rows.
    virtual int Open() = 0;
    virtual QList<TReportColumn> Columns() = 0;
    // One value a column (a null QVariant for null): text for dtString,
    // bool for dtBoolean, double with four decimals for dtBCD, a day number
    // (days since 30/12/1899) for dtDateTime.
    virtual QVariantList Row(int index) = 0;
};

// The column of `columns` whose name ends in "_" + path after its tag part
// ("_" + tag + "_" + path); -1 when none.
int FindColumnByPath(const QList<TReportColumn> &columns, const QString &path);

}  // namespace dulo
