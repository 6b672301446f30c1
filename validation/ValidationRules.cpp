#include "validation/ValidationRules.h"

#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "validation/ValidationMessages.h"

namespace dulo {

void RunRules(const TValidationRules &rules)
{
    for (const TValidationRule &r : rules) {
        if (r.step)
            r.step();
        else if (r.condition && r.condition())
            AddValidationMessage(r.id, r.page, r.code, r.item, r.alternativeId);
    }
}

TValidationRule Rule(int32_t id, int32_t alternativeId, int32_t page, int32_t code, const QString &item,
                     std::function<bool()> condition)
{
    TValidationRule r;
    r.condition = std::move(condition);
    r.id = id;
    r.alternativeId = alternativeId;
    r.page = page;
    r.code = code;
    r.item = item;
    return r;
}

TValidationRule TooLong(int field, int limit, int32_t page, const QString &item)
{
    return Rule(5107, 0, page, 99000700, item, [=] { return FieldLongerThan(field, limit, false); });
}

TValidationRule NotInteger(int field, int32_t page, const QString &item)
{
    return Rule(5143, 0, page, 99004400, item,
                [=] { return FieldHasData(field) && !IsIntegerText(GetFieldText(field)); });
}

TValidationRule TooLarge(int field, long double limit, int32_t page, const QString &item)
{
    return Rule(5107, 0, page, 99000700, item, [=] { return GetFieldVal(field, false) > limit; });
}

TValidationRule WholeTooLarge(int field, int32_t bound, int32_t page, const QString &item)
{
    return Rule(5107, 0, page, 99000700, item, [=] { return GetFieldInt(field) >= bound; });
}

TValidationRule CodeLength(int field, int32_t page, const QString &item)
{
    return Rule(5107, 0, page, 99000700, item, [=] { return GetFieldStr(field).size() > 1; });
}

TValidationRule BadDollars(int field, int32_t page, const QString &item)
{
    return Rule(5122, 0, page, 99002300, item, [=] { return ContainsNonDigit(GetFieldText(field)); });
}

TValidationRule BadCents(int field, int32_t page, const QString &item)
{
    return Rule(5136, 0, page, 99003800, item, [=] { return IsBadAmount(GetFieldText(field)); });
}

TValidationRule BadText(int field, int32_t page, const QString &item, int32_t alternativeId)
{
    return Rule(5109, alternativeId, page, 99000900, item, [=] { return HasInvalidTextChar(GetFieldStr(field)); });
}

TValidationRule BadCode(int field, const QString &allowed, int32_t page, const QString &item, int32_t alternativeId)
{
    return Rule(5135, alternativeId, page, 99003500, item,
                [=] { return FieldHasData(field) && !allowed.contains(FieldFirstChar(field)); });
}

TValidationRule OutOfRange(int field, long double maximum, int32_t page, const QString &item, int32_t alternativeId)
{
    return Rule(5135, alternativeId, page, 99003500, item, [=] {
        if (!FieldHasData(field))
            return false;
        const long double v = GetFieldVal(field, false);
        return v < 1 || v > maximum;
    });
}

void AppendNameChecks(TValidationRules &rules, int field, int32_t page, std::function<bool()> guard)
{
    struct Check {
        bool (*test)(const QString &);
        int32_t id, code;
    };
    static const Check checks[] = {
        {NameHasRepresentativeWords, 5263, 99013701}, {IsDigitsAndSpaces, 5269, 99013802},
        {HasRepeatedSeparator, 5270, 99013803},       {HasSpacedHyphen, 5271, 99013900},
        {NameHasTitle, 5272, 99014000},               {NameHasSuffix, 5273, 99014100},
    };
    for (const Check &c : checks) {
        auto test = c.test;
        rules.push_back(Rule(c.id, 0, page, c.code, QString(),
                             [=] { return (!guard || guard()) && test(GetFieldStr(field)); }));
    }
}

TValidationRule EditRule(const QString &editId, int32_t page, int32_t code)
{
    TValidationRule r;
    r.editId = editId;
    r.page = page;
    r.code = code;
    r.step = [=] {
        if (EditFires(editId, page, code))
            AddEditMessage(editId, page, code);
    };
    return r;
}

TValidationRule EditRuleWithText(const QString &editId, int32_t id, int32_t page, int32_t code)
{
    TValidationRule r;
    r.editId = editId;
    r.id = id;
    r.page = page;
    r.code = code;
    r.step = [=] {
        if (EditFires(editId, page, code))
            AddValidationMessage(id, page, code, QString(), 0);
    };
    return r;
}

TValidationRule Step(std::function<void()> step)
{
    TValidationRule r;
    r.step = std::move(step);
    return r;
}

TValidationRule TooLargeEitherWay(int field, int32_t page, const QString &item)
{
    return Rule(5107, 0, page, 99000700, item, [=] {
        const long double v = GetFieldVal(field, false);
        return v > 9999999999.0L || v < -99999999.0L;
    });
}

TValidationRule NotWholeNumber(int field, int32_t page, const QString &item)
{
    return Rule(5138, 0, page, 99004000, item, [=] { return IsNotInt64(GetFieldText(field)); });
}

TValidationRule TaxAtOrAboveGross(int tax, int gross, int32_t id, int32_t page, int32_t code)
{
    return Rule(id, 0, page, code, QString(),
                [=] { return FieldPositive(tax) && !(GetFieldVal(tax, false) < GetFieldVal(gross, false)); });
}

int VisitWorksheets(int type, const std::function<void(int)> &each)
{
    TWorksheetList *list = WorksheetList(type);
    const int last = LastWorksheetNumber(list);
    if (last == 0)
        return 0;
    const TCurrentWorksheetKept kept;
    TWorksheetWalk walk(type);
    for (int i : WorksheetNumbers(list, last)) {
        LoadWorksheetRaw(list, i);
        each(i);
    }
    return last;
}

bool HasDefaultWorksheetName() { return GetFieldText(710).left(12) == QLatin1String("Worksheet No"); }

void ClearEmptyTextList(int field)
{
    const QStringList *lines = GetFieldLst(field);
    if (!lines)
        return;
    for (const QString &line : *lines)
        if (!line.isEmpty())
            return;
    ClearField(field);
}

void CheckTextLines(int field, int32_t id, int32_t alternativeId, int32_t page, int32_t code, const QString &item)
{
    const QStringList *lines = GetFieldLst(field);
    if (!lines)
        return;
    for (const QString &line : *lines)
        if (HasInvalidTextChar(line))
            AddValidationMessage(id, page, code, item, alternativeId);
}

}  // namespace dulo
