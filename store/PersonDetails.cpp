/*
 * Shared helpers over the field store. They answer age, residence and spouse questions, build
 * names, titles and encoded text, clear the spouse's answers, and keep the lodger's details across
 * a lodgment. The interview helpers only set InterviewPosition and move nothing themselves. The
 * ten lodger fields in g_savedLodgerDetails pass through a fixed order: SaveLodgmentFields copies
 * them out, RestoreLodgmentFields writes the copies back, and ClearSavedLodgmentFields empties the
 * copies. A restore without an earlier save therefore writes empty texts.
 */
#include "store/PersonDetails.h"

#include "platform/Cp1252.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/OffsetItems.h"
#include "store/PersonalTitles.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/ReturnHooks.h"
#include "store/ScreenConfig.h"

#include <QDate>

#include <array>
#include <memory>
#include <utility>

namespace dulo {

namespace {

// The baby bonus questions are pages 7910 to 7993.
constexpr int kBabyBonusSection = 79;

// The lodger's verification and contact details kept while a lodgment runs.
std::array<std::pair<int, QString>, 10> g_savedLodgerDetails{{
    {1472, {}}, {2169, {}}, {1474, {}}, {1475, {}}, {1483, {}},
    {1476, {}}, {1477, {}}, {1487, {}}, {1488, {}}, {1489, {}},
}};

}  // namespace

// ---- taxpayer --------------------------------------------------------------------------

bool MatureAgeWorkerApplies()
{
    // The worker must be a resident aged 55 or more, since 54 itself fails.
    if (!IsResident() || AgeAtEndOfIncomeYear() <= 54)
        return false;
    const long double tested = GetFieldVal(2051, true);
    // The tested amount must lie in [1, 63000): 62999.99 applies, 63000 and 0.5 do not.
    return tested >= 1.0L && tested < 63000.0L;
}

bool PartnershipWorkIncomeComplete(const QStringList *list, int columns)
{
    // A missing list, a width of 0 or less, a non-resident, or a taxpayer aged 54 or under counts
    // as complete.
    if (!list || columns <= 0 || !IsResident() || AgeAtEndOfIncomeYear() <= 54)
        return true;
    const auto cell = [&](int column, qsizetype row) {
        // Cells are stored row by row. With 20 columns, column 14 of row 2 is cell 54. A cell past
        // the end reads as empty.
        const qsizetype i = column + row * columns;
        return i < list->size() ? list->at(i).trimmed() : QString();
    };
    // Integer division drops a partial last row, so 45 cells at 20 columns checks only rows 0 and
    // 1.
    const qsizetype rows = list->size() / columns;
    for (qsizetype row = 0; row < rows; ++row)
        if (!cell(0, row).isEmpty() && cell(14, row).isEmpty())
            return false;
    return true;
}

QString TaxpayerFullName()
{
    QString title;
    // Field 6 holds the title's abbreviation. An unknown one gives -1, and the title then stays
    // empty.
    const int index = TitleIndex(GetFieldText(6));
    if (index >= 0) {
        QString abbreviation;
        GetTitle(index, title, abbreviation);
    }
    // Of field 577 only the first character is kept, as an initial.
    const QString parts[] = {title.trimmed(), GetFieldText(576).trimmed(), GetFieldText(577).trimmed().left(1),
                             GetFieldText(7).trimmed()};
    QStringList present;
    for (const QString &part : parts)
        if (!part.isEmpty())
            present << part;
    return present.join(QLatin1Char(' '));
}

QString ReturnTitleText(bool lodged)
{
    QString title = QStringLiteral("Dulo ") + QStringLiteral("2008");
    if (!CurrentReturnFileName.isEmpty())
        title += QStringLiteral(" - ") + CurrentReturnFileName;
    if (lodged)
        title += QStringLiteral(" (Lodged on ") + GetFieldText(1478).trimmed() + QStringLiteral(" at ")
            + GetFieldText(1490).trimmed() + QStringLiteral(".  Ref:") + GetFieldText(1479).trimmed()
            + QLatin1Char(')');
    return title;
}

QString NumberRangeText(int first, int last, const QString &word)
{
    QString text = QString::number(first);
    // Reversed or equal bounds give the first number alone.
    if (last <= first)
        return text;
    for (int n = first + 1; n < last; ++n)
        text += QStringLiteral(", ") + QString::number(n);
    // (1, 2, "or") gives "1 or 2", because the middle loop adds nothing.
    return text + QLatin1Char(' ') + word + QLatin1Char(' ') + QString::number(last);
}

QString EncodeSpecialChars(const QString &text)
{
    QString out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Only these characters pass unchanged; any other, a blank included, is replaced by its
        // code page number in brackets.
        const bool plain = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '('
            || u == ')' || u == '-' || u == '.' || u == '/';
        if (plain)
            out += c;
        else
            out += QLatin1Char('[') + QString::number(static_cast<unsigned char>(CharToCp1252(c))) + QLatin1Char(']');
    }
    return out;
}

void CopyFieldAsTfn(int fromField, int toField) { SetFieldStr(toField, FormatTFN(GetFieldText(fromField)), false); }

void FormatTfnsForPrint()
{
    CopyFieldAsTfn(1, 2103);
    CopyFieldAsTfn(2075, 2104);
}

// ---- spouse --------------------------------------------------------------------------------

bool HasSpouseAtEndOfYear()
{
    // Field 269 holds a date. The spouse counts at year end when 262 has data and 269 is empty or
    // exactly 30/06/2008. An unreadable date compares unequal and fails.
    return FieldHasData(262) && (FieldIsEmpty(269) || GetFieldDate(269, QDate()) == QDate(2008, 6, 30));
}

void ClearSpouseIdentityFields()
{
    // Nothing is done while the spouse is still present or all three identity fields are already
    // empty.
    if (HasSpouseAtEndOfYear() || AllFieldsEmpty({2074, 2077, 2075}))
        return;
    ConfirmClearFields({2074, 2077, 2075}, false);
}

void DeleteSpouseDetails()
{
    for (int n = 249; n <= 256; ++n)
        ClearField(n);
    for (int n : {262, 263, 580, 581, 265, 268, 269})
        ClearField(n);
    for (int n : {266, 267}) {
        // These two are unticked before being cleared.
        SetFieldUnchecked(n);
        ClearField(n);
    }
    for (int n : {270, 271, 272, 463, 464, 273, 465, 469})
        ClearField(n);
    // Field 819 is set to 6, not cleared.
    SetFieldVal(819, 6.0L);
    for (int n : {808, 809, 810, 467, 468, 218, 875, 873, 877, 878, 406, 872, 874, 871, 876, 407, 880, 879, 888,
                  219, 856, 1311, 103, 68, 2319, 411, 853, 113, 114, 115, 116, 517, 518, 519, 520, 521, 522, 531, 532})
        ClearField(n);
    // Field 262 is cleared above, so HasSpouseAtEndOfYear is now false, and the identity fields go
    // to the confirmation whenever any of them has data.
    ClearSpouseIdentityFields();
    // Offsets and totals that read the spouse's answers are worked out again after the clearing.
    ZoneOffsetCalc();
    RecalculateReturn();
}

// ---- lodger details ------------------------------------------------------------------------

QString LodgmentFamilyName()
{
    const QString lodgmentName = GetFieldText(1471);
    // Falls back to the taxpayer's family name in field 7 when the lodgment name in 1471 is empty.
    return lodgmentName.isEmpty() ? GetFieldText(7) : lodgmentName;
}

QString LodgmentDetailText() { return GetFieldText(1474); }

// Only six of the ten kept lodger fields are tested.
bool LodgerDetailsEntered() { return AnyFieldHasData({1472, 1483, 1476, 1477, 1487, 1488}); }

bool Field1481HasData() { return FieldHasData(1481); }

bool Field2278HasData() { return FieldHasData(2278); }

void ClearField1482() { SetFieldStr(1482, QString()); }

void SaveLodgmentFields()
{
    // Overwrites every saved copy, so a second save replaces the first.
    for (auto &[field, text] : g_savedLodgerDetails)
        text = GetFieldStr(field);
}

void RestoreLodgmentFields()
{
    for (const auto &[field, text] : g_savedLodgerDetails)
        SetFieldStr(field, text, false);
}

void ClearSavedLodgmentFields()
{
    for (auto &entry : g_savedLodgerDetails)
        entry.second.clear();
}

// ---- interview positions --------------------------------------------------------------------

void GoToForeignEntities() { InterviewPosition = {22, 1}; }

void GoToOtherItemsSummary() { InterviewPosition = {73, 3}; }

// Page 310 when box 2349 is ticked, page 350 otherwise.
void GoToPrefillOrSummary() { InterviewPosition = {3, FieldChecked(2349) ? 10 : 50}; }

void ChooseSection28Screen()
{
    int screen = 1;
    // Gives page 2806 or 2811 after a pre-fill attempt, and 2801 without one.
    if (PrefillAttempted())
        screen = IsField2083One() ? 6 : 11;
    InterviewPosition = {28, screen};
}

// The test is an exact text match, so " 1" or "01" is not "1".
bool IsField2083One() { return GetFieldText(2083) == QLatin1String("1"); }

void ChooseBabyBonusScreen()
{
    // The role must be exactly "Claimant"; any other text takes the non-claimant screens.
    const bool claimant = GetFieldText(1494) == QLatin1String("Claimant");
    // The hook runs before the download test below.
    LoadBabyBonusWorksheetHook();
    const bool downloaded =
        !GetPrefillItemAttribute(QStringLiteral("lastDownloaded"), QStringLiteral("BB")).trimmed().isEmpty();
    int screen;
    // Downloaded with 2279 ticked gives 19 for a claimant, 91 otherwise; downloaded and unticked
    // gives 93; not downloaded gives 19 or 33. A downloaded claimant with the box ticked lands on
    // page 7919.
    if (downloaded)
        screen = FieldChecked(2279) ? (claimant ? 19 : 91) : 93;
    else
        screen = claimant ? 19 : 33;
    InterviewPosition = {kBabyBonusSection, screen};
}

// ---- pre-fill ---------------------------------------------------------------------------

bool PrefillHasAlertsOffer() { return PrefillReplyNamesClientHook(); }

}  // namespace dulo
