/*
 * Reads and writes the claim's people as stored in the spouse and dependant worksheets, builds
 * name lists from them, and chooses the next screen of the maintenance questions. One cached list
 * holds the dependants under 16 at the income-year start. CollectMaintenanceDependants rebuilds
 * it, and NextMaintenanceDependant and ListMaintenanceDependants call that first.
 * FirstIncompletePerson reads the cache as it stands. The current person, blocked screen and
 * reason are kept as integer text in plain fields, so they are saved with the claim. Screen texts
 * get names put in through PutName, which fits them to the label's width.
 */
#include "modules/ftb/FTBClaimData.h"

#include "calc/FTBHelpers.h"
#include "framework/ControlRoutines.h"
#include "framework/Textlbl.h"
#include "modules/ftb/FTBModuleDateConstants.h"
#include "modules/shell/ModuleScreen.h"
#include "modules/ftb/FTBScreenChecks.h"
#include "store/AgeAndUtility.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldRoutines.h"
#include "store/Worksheets.h"

#include <QDate>
#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace dulo::ftb {

int CurrentReturnToWorkPeriod = -1;

namespace {

// Holds worksheet indexes in ascending order, because CollectMaintenanceDependants scans them from
// 0 upward. NextMaintenanceDependant relies on that order to find the dependant after the current
// one.
std::vector<int> g_maintenanceDependants;

// A linear scan where the first match wins when names repeat. The comparison is exact and
// case-sensitive, and a worksheet with no saved 710 never matches, even against an empty name.
int FindByName(int kind, const QString &name)
{
    const int count = FTBWorksheetCount(kind);
    for (int index = 0; index < count; ++index)
        if (FTBWorksheetHasValue(kind, index, 710) && FTBWorksheetText(kind, index, 710) == name)
            return index;
    return -1;
}

// Returns -1 for empty, all-blank or non-integer text, so " 3 " gives 3 and "x" gives -1. A stored
// "-1" also reads as -1, which is how SetCurrentSpouse(-1) marks the claimant.
int FieldInteger(int field)
{
    const QString text = GetFieldText(field).trimmed();
    if (text.isEmpty())
        return -1;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

void SetFieldInteger(int field, int value) { SetFieldStr(field, QString::number(value)); }

bool PayersListed()
{
    const QStringList *payers = GetFieldLst(1264);
    if (!payers)
        return false;
    for (const QString &line : *payers)
        if (!line.trimmed().isEmpty())
            return true;
    return false;
}

}  // namespace

int SpouseCount() { return HighestWorksheetNumber(kSpouseKind); }

void GetWorksheetGrid(int kind, int index, int field, QStringList &lines)
{
    GetWorksheetListRows(kind, index, field, lines);
}

// Store worksheet numbers start at 1, hence index + 1. Only the first matching record is used. A
// non-list cell or a null list is left alone. DataChanged is set only when the lines really
// differ, so writing the same lines back marks nothing as changed.
void SetWorksheetGrid(int kind, int index, int field, const QStringList &lines)
{
    TWorksheetList *list = WorksheetList(kind);
    if (!list || index < 0)
        return;
    for (auto &rec : *list)
        if (rec && rec->worksheet == index + 1 && rec->field == field) {
            if (rec->cell.type == dtList && rec->cell.list && *rec->cell.list != lines) {
                *rec->cell.list = lines;
                DataChanged = true;
            }
            return;
        }
}

// Stable, so "abc" and "ABC" keep their input order.
void SortListText(QStringList &list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const QString &a, const QString &b) { return a.toUpper() < b.toUpper(); });
}

QStringList WorksheetColumnList(int kind, int field)
{
    QStringList lines;
    const int count = FTBWorksheetCount(kind);
    for (int index = 0; index < count; ++index)
        if (FTBWorksheetHasValue(kind, index, field))
            lines << FTBWorksheetText(kind, index, field);
    return lines;
}

int FindDependantByName(const QString &name) { return FindByName(kDependantKind, name); }
int FindSpouseByName(const QString &name) { return FindByName(kSpouseKind, name); }

const std::vector<int> &MaintenanceDependants() { return g_maintenanceDependants; }

void CollectMaintenanceDependants()
{
    g_maintenanceDependants.clear();
    const int count = FTBWorksheetCount(kDependantKind);
    for (int index = 0; index < count; ++index) {
        // A missing or unparsable date gives an invalid QDate, which leaves that dependant out of
        // the list.
        const QDate born =
            QDate::fromString(FTBWorksheetText(kDependantKind, index, 713).trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (born.isValid() && YearsBetween(born, IncomeYearStart()) < 16)
            g_maintenanceDependants.push_back(index);
    }
}

void ReleaseMaintenanceDependants() { g_maintenanceDependants.clear(); }

void ListMaintenanceDependants(QStringList &list)
{
    CollectMaintenanceDependants();
    list.clear();
    // Each line is the 0-based worksheet index, "=", then the name, as in "2=Sam" for the third
    // dependant worksheet.
    for (int index : g_maintenanceDependants)
        list << QString::number(index) + QLatin1Char('=') + FTBWorksheetText(kDependantKind, index, 710);
}

void ListSpouses(QStringList &list)
{
    list.clear();
    const int count = FTBWorksheetCount(kSpouseKind);
    for (int index = 0; index < count; ++index)
        list << QString::number(index) + QLatin1Char('=') + FTBWorksheetText(kSpouseKind, index, 710);
}

bool FirstIncompletePerson(int kind, int &index, bool checkPayers)
{
    index = -1;
    // The dependant branch uses the cached list without rebuilding it, so an empty cache reports
    // everyone complete.
    if (kind == kDependantKind) {
        for (int dependant : g_maintenanceDependants)
            if (!FTBWorksheetHasValue(kDependantKind, dependant, 1106)) {
                index = dependant;
                return false;
            }
        return true;
    }
    // With no non-blank payer line, the spouses count as complete and none is asked about.
    if (checkPayers && !PayersListed())
        return true;
    // Unless field 1257 is exactly "1", the result is false with index -1, which points at the
    // claimant's own answers.
    if (GetFieldText(1257) != QLatin1String("1"))
        return false;
    const int count = FTBWorksheetCount(kSpouseKind);
    for (int spouse = 0; spouse < count; ++spouse)
        if (!FTBWorksheetHasValue(kSpouseKind, spouse, 1106)) {
            index = spouse;
            return false;
        }
    return true;
}

// Incomplete dependants come first. Otherwise the walk is by list order: with {0,2,5} all complete
// and current 2, dependant 5 becomes current and the screen is 52. With current 5, the result is
// 58. An empty current field reads -1, which picks the first listed dependant.
int NextMaintenanceDependant()
{
    CollectMaintenanceDependants();
    int index = -1;
    if (!FirstIncompletePerson(kDependantKind, index, false)) {
        SetCurrentDependant(index);
        return 52;
    }
    const int current = CurrentDependant();
    for (int dependant : g_maintenanceDependants)
        if (dependant > current) {
            SetCurrentDependant(dependant);
            return 52;
        }
    return 58;
}

int NextMaintenanceSpouse()
{
    int index = -1;
    if (FirstIncompletePerson(kSpouseKind, index, true)) {
        SetSpouseMaintenanceDone(0);
        return 48;
    }
    // An index of -1 is stored as "-1", making the claimant current.
    SetCurrentSpouse(index);
    return 44;
}

namespace {

void RewriteText(TTextLbl *label, const std::function<void(QString &)> &rewrite)
{
    if (!label)
        return;
    // The label's lines are joined with newlines, so one rewrite sees and changes the whole text
    // at once.
    QString text = label->Text().join(QLatin1Char('\n'));
    rewrite(text);
    label->SetText(text);
}


// What a line shows, its tags left out.
QString Shown(QString line)
{
    // Built once and reused. It strips every run from "<" to ">".
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return line.remove(tag);
}

// Puts a person's name in for the first `what`. A label of one line (a
// title) keeps its one line: a name too long for it is cut short with an
// ellipsis. A taller label breaks its lines to fit instead (a text label
// never wraps by itself).
void PutName(TTextLbl *label, QString &text, const QString &what, const QString &name)
{
    const qsizetype at = text.indexOf(what);
    if (at < 0)
        return;
    QFont font = label->font();
    const QFontMetrics plain(font);
    const int room = label->width() - 4;
    // Shorter than two plain lines means a one-line title. Boldness is taken from a T1 tag on the
    // line holding the placeholder, because bold text is wider.
    if (label->height() < 2 * plain.height()) {
        static const QRegularExpression boldTag(QStringLiteral("<[^>]*T1[^>]*>"));
        const qsizetype start = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
        const qsizetype end = text.indexOf(QLatin1Char('\n'), at);
        const QString line = text.mid(start, end < 0 ? -1 : end - start);
        font.setBold(line.contains(boldTag));
        const QFontMetrics metrics(font);
        // A little room is kept for a date the screen puts in later.
        const int rest = metrics.horizontalAdvance(Shown(QString(line).remove(what))) + 24;
        // Example: width 300 gives room 296; if the rest of the line measures 176 + 24 = 200, the
        // name is elided to 96 pixels. If the rest fills the room, the width clamps at 0.
        text.replace(at, what.size(), metrics.elidedText(name, Qt::ElideRight, std::max(0, room - rest)));
        return;
    }
    text.replace(at, what.size(), name);
    // The whole name goes in first, then every shown line is rewrapped to the room.
    text = shell::FitShownLines(text, room);
}

}  // namespace

void FillDependantName(TTextLbl *label)
{
    const QString name = FTBWorksheetText(kDependantKind, CurrentDependant(), 710);
    RewriteText(label, [&](QString &text) { PutName(label, text, QStringLiteral("DName"), name); });
}

void FillSpouseWording(TTextLbl *label)
{
    const QString name = FTBWorksheetText(kSpouseKind, CurrentSpouse(), 710);
    RewriteText(label, [&](QString &text) {
        // The wording is replaced in all places and in any case, but PutName fills only the first
        // "SName".
        text.replace(QStringLiteral("HaveHas"), QStringLiteral("has"), Qt::CaseInsensitive);
        text.replace(QStringLiteral("WasWere"), QStringLiteral("was"), Qt::CaseInsensitive);
        PutName(label, text, QStringLiteral("SName"), name);
    });
}

void FillClaimantWording(TTextLbl *label)
{
    RewriteText(label, [](QString &text) {
        text.replace(QStringLiteral("SName"), QStringLiteral("You"), Qt::CaseInsensitive);
        text.replace(QStringLiteral("HaveHas"), QStringLiteral("have"), Qt::CaseInsensitive);
        text.replace(QStringLiteral("WasWere"), QStringLiteral("were"), Qt::CaseInsensitive);
    });
}

bool ConfirmDeleteFields(const QList<int> &fields, const QString &caption, const QString &name, bool withName,
                         const QString &text)
{
    // The names go into copies, so the caller's caption and text stay untouched.
    QString boxCaption = caption;
    QString boxText = text;
    if (withName) {
        boxCaption.replace(QStringLiteral("XXX"), name, Qt::CaseInsensitive);
        boxText.replace(QStringLiteral("XXX"), name, Qt::CaseInsensitive);
    }
    // An empty field list, or one with no field holding data, returns true without asking.
    if (std::none_of(fields.begin(), fields.end(), [](int field) { return FieldHasData(field); }))
        return true;
    // Declining clears nothing and returns false.
    if (!ConfirmWarning(boxText, boxCaption))
        return false;
    for (int field : fields)
        ClearField(field);
    return true;
}

bool GridHasOpenPeriod(const TDateTable &grid)
{
    // Row 0 is skipped as the header. A cell of only blanks counts as empty.
    for (int row = 1; row < grid.cells.rowCount; ++row)
        if (!grid.cells.cell(0, row).trimmed().isEmpty() && grid.cells.cell(1, row).trimmed().isEmpty())
            return true;
    return false;
}

int CurrentSpouse() { return FieldInteger(1279); }
void SetCurrentSpouse(int index) { SetFieldInteger(1279, index); }
int CurrentDependant() { return FieldInteger(1280); }
void SetCurrentDependant(int index) { SetFieldInteger(1280, index); }
int PrevBlockedScreen() { return FieldInteger(1281); }
void SetPrevBlockedScreen(int screen) { SetFieldInteger(1281, screen); }
int IneligibleReason() { return FieldInteger(1292); }
void SetIneligibleReason(int reason) { SetFieldInteger(1292, reason); }
void SetNavigatorJumpFlag(bool on)
{
    if (on)
        SetFieldChecked(1277);
    else
        SetFieldUnchecked(1277);
}
void SetSpouseMaintenanceDone(int value) { SetFieldInteger(1282, value); }

}  // namespace dulo::ftb
