#include "tests/store/RecalcFixture.h"

#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "store/Worksheets.h"

#include <QMap>

#include <cmath>
#include <cstdlib>

namespace dulo::test {

namespace {

struct TValue {
    enum Kind { Amount, Text, Yes, No, Empty } kind = Empty;
    long double amount = 0;
    QString text;
};

TValue ParseValue(const QString &raw)
{
    const QString s = raw.trimmed();
    TValue v;
    if (s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')) && s.size() >= 2) {
        v.kind = TValue::Text;
        v.text = s.mid(1, s.size() - 2);
    } else if (s == QLatin1String("yes")) {
        v.kind = TValue::Yes;
    } else if (s == QLatin1String("no")) {
        v.kind = TValue::No;
    } else if (s.isEmpty() || s == QLatin1String("empty")) {
        v.kind = TValue::Empty;
    } else {
        v.kind = TValue::Amount;
        v.amount = std::strtold(s.toLatin1().constData(), nullptr);
    }
    return v;
}

void Assign(int field, const TValue &v)
{
    switch (v.kind) {
    case TValue::Amount: SetFieldVal(field, v.amount); break;
    case TValue::Text: SetFieldStr(field, v.text); break;
    case TValue::Yes: SetFieldChecked(field); break;
    case TValue::No: SetFieldUnchecked(field); break;
    case TValue::Empty: ClearField(field); break;
    }
}

QStringList RowCells(const QString &afterField)
{
    QStringList cells = afterField.split(QLatin1Char('|'));
    for (QString &c : cells)
        c = c.trimmed();
    return cells;
}

// "n = value" or "n | cells"; false when the line is neither.
bool SplitAssignment(const QString &line, int &field, QString &rest, bool &isRow)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const qsizetype bar = line.indexOf(QLatin1Char('|'));
    isRow = bar >= 0 && (eq < 0 || bar < eq);
    const qsizetype at = isRow ? bar : eq;
    if (at < 0)
        return false;
    bool ok = false;
    field = line.left(at).trimmed().toInt(&ok);
    rest = line.mid(at + 1);
    return ok;
}

void LoadWorksheetLine(const QString &line)
{
    // ws T/N: f = v; f = v
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    const QStringList id = line.mid(3, colon - 3).trimmed().split(QLatin1Char('/'));
    const int type = id.value(0).toInt();
    const int number = id.value(1).toInt();
    LoadWorksheet(type, number);
    for (const QString &part : line.mid(colon + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        int field = 0;
        QString rest;
        bool isRow = false;
        if (SplitAssignment(part.trimmed(), field, rest, isRow) && !isRow)
            Assign(field, ParseValue(rest));
    }
    SaveWorksheet(type, number);
}

QString Describe(int field)
{
    if (const QStringList *l = GetFieldLst(field))
        return QStringLiteral("list [") + l->join(QLatin1String(" | ")) + QLatin1Char(']');
    switch (GetFieldType(field)) {
    case dtCheckBox: return FieldChecked(field) ? QStringLiteral("yes") : QStringLiteral("no");
    case dtString:
    case dtSmallStr: return QLatin1Char('"') + GetFieldStr(field) + QLatin1Char('"');
    default: break;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6Lf", GetFieldVal(field, false));
    return QString::fromLatin1(buf);
}

bool Holds(int field, const TValue &v)
{
    switch (v.kind) {
    case TValue::Amount: return std::fabs(GetFieldVal(field, false) - v.amount) < 1e-9L;
    case TValue::Text: return GetFieldStr(field) == v.text;
    case TValue::Yes: return FieldChecked(field);
    case TValue::No: return !FieldChecked(field);
    case TValue::Empty: return FieldIsEmpty(field);
    }
    return false;
}

template <typename Inputs, typename Expectations, typename ListExpectations>
void Walk(const QString &text, Inputs onInput, Expectations onExpect, ListExpectations onExpectList)
{
    QMap<int, QStringList> expectedLists;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const bool expect = line.startsWith(QLatin1String("expect "));
        if (expect)
            line = line.mid(7).trimmed();
        else if (line.startsWith(QLatin1String("ws "))) {
            onInput(line, 0, QString(), false, true);
            continue;
        }
        int field = 0;
        QString rest;
        bool isRow = false;
        if (!SplitAssignment(line, field, rest, isRow))
            continue;
        if (expect && isRow)
            expectedLists[field] << RowCells(rest);
        else if (expect)
            onExpect(field, ParseValue(rest));
        else
            onInput(line, field, rest, isRow, false);
    }
    for (auto it = expectedLists.cbegin(); it != expectedLists.cend(); ++it)
        onExpectList(it.key(), it.value());
}

}  // namespace

void LoadFixtureInputs(const QString &text)
{
    ClearAllFields();
    Walk(
        text,
        [](const QString &line, int field, const QString &rest, bool isRow, bool worksheet) {
            if (worksheet) {
                LoadWorksheetLine(line);
            } else if (isRow) {
                QStringList *list = GetFieldLst(field);
                if (!list) {
                    SetFieldLst(field, QStringList());
                    list = GetFieldLst(field);
                }
                if (list)
                    list->append(RowCells(rest));
            } else {
                Assign(field, ParseValue(rest));
            }
        },
        [](int, const TValue &) {}, [](int, const QStringList &) {});
}

QStringList RunRecalcFixture(const TRecalcFixture &fixture)
{
    LoadFixtureInputs(fixture.text);
    if (fixture.run)
        fixture.run();
    else
        RecalculateReturnToFixedPoint();
    return CheckFixtureExpectations(fixture.name, fixture.text);
}

QStringList CheckFixtureExpectations(const QString &name, const QString &text)
{
    const TRecalcFixture fixture{name, text, {}};
    QStringList failures;
    Walk(
        fixture.text, [](const QString &, int, const QString &, bool, bool) {},
        [&](int field, const TValue &v) {
            if (Holds(field, v))
                return;
            QString want;
            switch (v.kind) {
            case TValue::Amount: want = QString::number(static_cast<double>(v.amount), 'f', 6); break;
            case TValue::Text: want = QLatin1Char('"') + v.text + QLatin1Char('"'); break;
            case TValue::Yes: want = QStringLiteral("yes"); break;
            case TValue::No: want = QStringLiteral("no"); break;
            case TValue::Empty: want = QStringLiteral("empty"); break;
            }
            failures << QStringLiteral("%1: field %2 is %3, expected %4").arg(fixture.name).arg(field).arg(Describe(field), want);
        },
        [&](int field, const QStringList &cells) {
            const QStringList *list = GetFieldLst(field);
            if (list && *list == cells)
                return;
            failures << QStringLiteral("%1: field %2 is %3, expected list [%4]")
                            .arg(fixture.name)
                            .arg(field)
                            .arg(Describe(field), cells.join(QLatin1String(" | ")));
        });
    return failures;
}

}  // namespace dulo::test
