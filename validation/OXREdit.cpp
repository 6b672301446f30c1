/*
 * Runs the OXR edits. These are named checks whose definitions come from a text resource of
 * five-line groups (id, active flag "Y", condition, message, form codes) and whose code comes from
 * a table of edit methods. TCustomOXREdit reads the groups, indexes them by id, and builds a
 * case-insensitive map from express-table tags to field numbers, which edit methods use through
 * the Tag helpers. RunEdit finds the rule, skips it when the form type is not among its forms,
 * then looks up and runs the method, turning any thrown std::exception into lastFault_ and a false
 * result. TOXREdit supplies the methods by id and is reached through the OXREdit singleton.
 */
#include "validation/OXREdit.h"

#include "platform/Cp1252.h"
#include "platform/DateFormats.h"
#include "platform/MessageDialogs.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldRoutines.h"
#include "store/IndustryCodes.h"
#include "store/ReturnHooks.h"
#include "store/Rounding.h"
#include "store/tree/ExpressTable.h"

#include <QFile>

#include <cmath>

// Q_INIT_RESOURCE declares its function in the global namespace.
static void InitValidationQrc() { Q_INIT_RESOURCE(validation); }

namespace dulo {

// The singleton takes this value when OXREdit is first called.
uint8_t ReturnFormType = 1;

namespace {
// Each TOXREdit constructor calls this when it is not null; SetAnzsicCodeLoader may replace it or
// set it to null.
TAnzsicCodeLoader g_anzsicLoader = &LoadAnzsicCodes;

void ShowEditError(const QString &text)
{
    MessageRequest r;
    r.text = text;
    r.caption = ApplicationTitleText();
    r.style = BoxStyle::Ok;
    r.icon = BoxIcon::Error;
    PresentMessage(r);
}

// Returns an empty list when the resource cannot be opened, which leaves RuleGroupCount at zero so
// that every rule lookup fails.
QStringList ReadRuleText()
{
    InitValidationQrc();
    QFile f(QStringLiteral(":/OXR/EDITS"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = FromCp1252(f.readAll());
    // The message boxes read a single ampersand as an accelerator mark.
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    // Lines are split on CR LF only, so a lone LF stays inside its line.
    QStringList lines = text.split(QLatin1String("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();   // the final line break ends the last line
    return lines;
}
}  // namespace

void SetAnzsicCodeLoader(TAnzsicCodeLoader loader) { g_anzsicLoader = loader; }

ETagNotFound::ETagNotFound(const QString &tag)
    : std::runtime_error(("Can't convert Tag to Field. Tag=" + tag).toStdString())
{
}

// Each table code is searched for as a substring, so "FS,EI" sets bits 1, 11 and 0, and a
// one-letter code such as "P" matches wherever that letter appears, including inside "PS".
TFormTypeSet FormCodesToSet(const QString &codes)
{
    struct Code {
        const char *code;
        TFormTypeSet bits;
    };
    static const Code table[] = {
        {"EI", 1u << 0},  {"SI", 1u << 1},  {"IV", 1u << 2},  {"AI", 1u << 3},  {"EC", 1u << 4},
        {"EF", 1u << 5},  {"ET", 1u << 6},  {"VQ", 1u << 7},  {"GA", 1u << 8},  {"GB", 1u << 9},
        {"BR", 1u << 10}, {"SS", 1u << 11}, {"FX", 1u << 12}, {"FQ", 1u << 1},  {"PS", 1u << 1},
        {"FS", (1u << 1) | (1u << 11)},     {"FD", 1u << 1},  {"FC", 1u << 1},  {"FB", 1u << 1},
        {"FE", 1u << 1},  {"BL", 1u << 1},  {"BK", 1u << 1},  {"A", (1u << 1) | (1u << 13)},
        {"P", 1u << 1},   {"B", 1u << 1},   {"SC", 1u << 13},
    };
    TFormTypeSet set = 0;
    for (const Code &c : table)
        if (codes.contains(QLatin1String(c.code)))
            set |= c.bits;
    return set;
}

// Rounds to four decimal places by scaling: 1.23456 becomes 12345.6, then 12346, then 1.2346.
long double ToCurrency(long double value) { return nearbyintl(value * 10000.0L) / 10000.0L; }

// An invalid date, including a blank field read through FieldDays, counts as 0; any other date
// gives its day count from DayZero, which is negative for earlier dates.
int DateToDays(const QDate &date) { return date.isValid() ? int(DayZero().daysTo(date)) : 0; }

int FieldDays(int field) { return DateToDays(GetFieldDate(field, QDate())); }

// The rules are indexed before the tag map is built; the tag map is skipped when no rule text was
// read, so TagToField then throws for every tag.
TCustomOXREdit::TCustomOXREdit(uint8_t formType) : formType_(formType)
{
    ruleLines_ = ReadRuleText();
    IndexRules();
    if (!ruleLines_.isEmpty())
        LoadTagMap();
}

// Takes the rule lines directly instead of reading the resource, and always loads the tag map.
TCustomOXREdit::TCustomOXREdit(uint8_t formType, const QStringList &ruleLines)
    : ruleLines_(ruleLines), formType_(formType)
{
    IndexRules();
    LoadTagMap();
}

// A pass looks up thousands of rules and tags by name: each is found in the
// index, the first of a name winning as a search from the top would.
void TCustomOXREdit::IndexRules()
{
    ruleIndex_.clear();
    for (int g = RuleGroupCount() - 1; g >= 0; --g)
        ruleIndex_.insert(ruleLines_[5 * g], g);
}

void TCustomOXREdit::LoadTagMap()
{
    // A missing express resource leaves an empty tag map rather than a partial one.
    try {
        for (const TExpressRecord &rec : ExpressRecords()) {
            if (rec.field == kExpressEndField)
                break;
            // Reading stops at the end marker, and records whose field exceeds kFieldCount are
            // left out.
            if (rec.field <= kFieldCount)
                tagMap_.append(rec.Tag() + QLatin1Char('=') + QString::number(rec.field));
        }
    } catch (const EResNotFound &) {
        tagMap_.clear();
    }
    tagIndex_.clear();
    // Each line holds a tag, "=", and a field number, so "X=17" maps x to 17; inserting in reverse
    // lets the first line of a tag win, and case-folded keys make "Abc" and "ABC" find the same
    // field.
    for (qsizetype i = tagMap_.size() - 1; i >= 0; --i) {
        const QString &line = tagMap_[i];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        tagIndex_.insert(line.left(eq).toCaseFolded(), QStringView(line).mid(eq + 1).toInt());
    }
}

int TCustomOXREdit::RuleGroupCount() const
{
    // The count is the line count minus one, divided by five; for example, 11 lines give 2 groups.
    return ruleLines_.isEmpty() ? 0 : int((ruleLines_.size() - 1) / 5);
}

void TCustomOXREdit::ReadRule(int firstLine, TOXRRuleInfo &rule) const
{
    // Lines past the end read as empty, so a short last group yields an empty condition, an empty
    // message and an empty form set.
    auto line = [&](int i) { return firstLine + i < ruleLines_.size() ? ruleLines_[firstLine + i] : QString(); };
    rule.Id = line(0);
    rule.Active = line(1) == QLatin1String("Y");
    rule.Condition = line(2);
    rule.Message = line(3);
    rule.Forms = FormCodesToSet(line(4));
}

bool TCustomOXREdit::FindEditRule(const QString &id, TOXRRuleInfo &rule) const
{
    if (const auto g = ruleIndex_.constFind(id); g != ruleIndex_.cend()) {
        ReadRule(5 * *g, rule);
        return true;
    }
    // A miss shows an error box here, in addition to returning false.
    ShowEditError(QStringLiteral("The following edit does not exist in the OXR specification: ") + id);
    return false;
}

QString TCustomOXREdit::RuleMessage(const QString &id) const
{
    TOXRRuleInfo rule;
    return FindEditRule(id, rule) ? rule.Message : QString();
}

TEditMethod TCustomOXREdit::GetEditMethod(const QString &) const { return nullptr; }

bool TCustomOXREdit::RunEdit(const QString &id)
{
    lastFault_.clear();
    TOXRRuleInfo rule;
    if (!FindEditRule(id, rule)) {
        lastFault_ = QStringLiteral("OXR Edit not found: ") + id;
        ShowEditError(lastFault_);
        return false;
    }
    // A form type above 15, or one whose bit is not in the rule's form set, skips the rule with a
    // false result and no fault; for example, form type 1 needs bit 1, which codes such as SI or
    // PS set.
    if (formType_ > 15 || !(rule.Forms & (1u << formType_)))
        return false;
    // The base class supplies no method, so only a subclass such as TOXREdit can run an edit.
    const TEditMethod method = GetEditMethod(id);
    if (!method) {
        lastFault_ = QStringLiteral("OXR Edit function not implemented: ") + id;
        ShowEditError(lastFault_);
        return false;
    }
    try {
        // An ETagNotFound thrown by a Tag helper lands in the handler below, so an unknown tag
        // yields false with its message in lastFault_.
        return method(*this);
    } catch (const std::exception &e) {
        // A check that cannot finish must not read as a clean return.
        lastFault_ = QString::fromStdString(e.what());
        return false;
    }
}

int TCustomOXREdit::TagToField(const QString &tag) const
{
    // Tags are matched without regard to case, as the index keys are case-folded.
    if (const auto field = tagIndex_.constFind(tag.toCaseFolded()); field != tagIndex_.cend())
        return *field;
    throw ETagNotFound(tag);
}

long double TCustomOXREdit::AmountByTag(const char *tag) const
{
    // Reads the value with GetFieldVal's second argument set, then rounds it to four decimals.
    return ToCurrency(GetFieldVal(TagToField(QLatin1String(tag)), true));
}

bool TCustomOXREdit::TagIsEmpty(const char *tag) const { return FieldIsEmpty(TagToField(QLatin1String(tag))); }
bool TCustomOXREdit::TagEmptyOrZero(const char *tag) const { return TagIsEmpty(tag); }
bool TCustomOXREdit::TagChecked(const char *tag) const { return FieldChecked(TagToField(QLatin1String(tag))); }
bool TCustomOXREdit::TagNotChecked(const char *tag) const
{
    return FieldNotChecked(TagToField(QLatin1String(tag)));
}
QString TCustomOXREdit::TagText(const char *tag) const { return GetFieldStr(TagToField(QLatin1String(tag))); }
int TCustomOXREdit::TagDate(const char *tag) const { return FieldDays(TagToField(QLatin1String(tag))); }

long double TCustomOXREdit::SumFieldAmounts(std::initializer_list<int> fields) const
{
    long double sum = 0.0L;
    // Each amount is rounded before it is added, so the result is a sum of rounded values.
    for (int f : fields)
        sum += ToCurrency(GetFieldVal(f, true));
    return sum;
}

long double TCustomOXREdit::SumTagAmounts(std::initializer_list<const char *> tags) const
{
    long double sum = 0.0L;
    for (const char *t : tags)
        sum += AmountByTag(t);
    return sum;
}

bool TCustomOXREdit::FieldsAllEmpty(std::initializer_list<int> fields) const
{
    for (int f : fields)
        if (!FieldIsEmpty(f))
            return false;
    return true;
}

bool TCustomOXREdit::TagsAllEmpty(std::initializer_list<const char *> tags) const
{
    for (const char *t : tags)
        if (!TagIsEmpty(t))
            return false;
    return true;
}

bool TCustomOXREdit::AnyTagFilled(std::initializer_list<const char *> tags) const { return !TagsAllEmpty(tags); }

bool TCustomOXREdit::AnyFieldOrTagFilled(std::initializer_list<TFieldOrTag> items) const
{
    // Each item is either a field number or a tag name; a tag is resolved first and throws when it
    // is unknown, even if an earlier item would have ended the scan.
    for (const TFieldOrTag &item : items) {
        const int field = std::holds_alternative<int>(item) ? std::get<int>(item)
                                                            : TagToField(QLatin1String(std::get<const char *>(item)));
        if (!FieldIsEmpty(field))
            return true;
    }
    return false;
}

int TCustomOXREdit::MaxWorksheetNumber(int type) const { return HighestWorksheetNumber(type); }

bool TCustomOXREdit::FindAnzsicDescription(int code, QString &description) const
{
    // A linear search; the first entry with a matching code supplies the description.
    for (const TIndustryCode &entry : IndustryCodeList())
        if (entry.code == code) {
            description = entry.description;
            return true;
        }
    return false;
}

bool TCustomOXREdit::IsValidAnzsicField(int field) const
{
    if (FieldIsEmpty(field))
        return true;
    QString description;
    // An empty field counts as valid; otherwise the value is truncated toward zero and clamped to
    // int before the lookup, so 1234.9 looks up 1234.
    return FindAnzsicDescription(ClampedInteger<int>(std::truncl(GetFieldVal(field, true))), description);
}

TOXREdit::TOXREdit() : TOXREdit(ReturnFormType) {}

TOXREdit::TOXREdit(uint8_t formType) : TCustomOXREdit(formType)
{
    if (g_anzsicLoader)
        g_anzsicLoader();
}

TEditMethod TOXREdit::GetEditMethod(const QString &id) const
{
    // Built once on the first call; walking the method table backward lets the first entry of an
    // id win, and ids match without regard to case, unlike the rule ids in ruleIndex_.
    static const QHash<QString, TEditMethod> methods = [] {
        QHash<QString, TEditMethod> byId;
        const auto &all = OXREditMethods();
        for (auto e = all.rbegin(); e != all.rend(); ++e)   // the first of an id wins
            byId.insert(QString::fromLatin1(e->id).toCaseFolded(), e->method);
        return byId;
    }();
    return methods.value(id.toCaseFolded(), nullptr);
}

TOXREdit &OXREdit()
{
    // Constructed on the first call with the value of ReturnFormType at that moment; later changes
    // to ReturnFormType do not reach it.
    static TOXREdit instance;
    return instance;
}

void InstallEditHooks()
{
    // The hook reaches the singleton only when it is called, constructing the singleton then if it
    // does not yet exist.
    ReturnHooks().setPartnershipWorksheetCheck = [](bool on) { OXREdit().V1658CheckWorksheet = on; };
}

}  // namespace dulo
