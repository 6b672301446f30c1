/*
 * Builds the "Preview or print" screen: check boxes in three groups (return forms, downloaded data
 * and other items), whose ticks are preset from the return's fields and worksheets the first time
 * the screen is shown. Clicking Preview or print saves or reloads the return, recalculates it and
 * builds report data in a TPrintedFormsData kept by the screen, then sets OnPrint to the two
 * printing steps. Printing walks the ticked boxes in group order. Each box's object name is either
 * the report name or the key for a dedicated Print method, and PageStep sets the next item's
 * orientation and starts its page. The print_steps functions fill list fields that the reports
 * read, and each orientation change, new page and report run is recorded in steps_.
 */
#include "print/screens/PrintScreen.h"

#include "calc/FTBClaimForms.h"
#include "print/PrintedFormsData.h"
#include "print/PrintedFormsGenerator.h"
#include "print/screens/PrePopConfirm.h"
#include "print/screens/PrePopOverwrite.h"
#include "print/screens/PrintInformationOnly.h"
#include "print/screens/PrinterChoice.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "report/ReportControlRoutines.h"
#include "report/ReportRender.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/LodgedLock.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/SaveOpen.h"
#include "store/ScreenConfig.h"
#include "store/TableLists.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace dulo {

namespace {

// Object names of the three group boxes. The same strings are passed to Declare and used for every
// lookup, so the two must stay identical.
const QString kReturnForms = QStringLiteral("gbReturnForms");
const QString kDownloaded = QStringLiteral("gbDownloadedData");
const QString kOtherItems = QStringLiteral("gbOtherItems");

// Object name and caption of one fixed check box. The object name is also the report name that
// DuloRvSystemPrint runs, or the key it dispatches on.
struct TBoxDef {
    const char *name;
    const char *caption;
};

// Array order is the boxes' creation order, which becomes their print order through Boxes and
// TickedBoxes. Thirteen boxes at 18 pixels each, starting at y 20, end at 254, which is inside the
// group's height of 258.
const TBoxDef kReturnFormBoxes[] = {
    {"Taxreturnpages", "Tax return pages"},
    {"SupplementPages", "Supplement to the tax return"},
    {"Business", "Business and professional items schedule"},
    {"PaymentSummary", "Payment summary schedule"},
    {"EmploymentTermination", "Employment termination payments schedule"},
    {"SuperannuationLumpSum", "Superannuation lump sum payments schedule"},
    {"RentalProperty", "Rental property schedule"},
    {"CapitalAllowances", "Capital allowances schedule"},
    {"CGTSchedule", "Capital gains tax schedule"},
    {"AdditionalInformation", "Schedules of additional information"},
    {"FamilyAgreement", "Family agreement"},
    {"FTBC", "Family tax benefit claim"},
    {"BabyBonus", "Baby bonus claim"},
};

// Five boxes end at 20 + 18 * 5 = 110, which is inside the group's height of 114.
const TBoxDef kOtherItemBoxes[] = {
    {"TaxCalculation", "Tax calculation"},
    {"Notes", "Notes"},
    {"Worksheets", "Worksheets"},
    {"CGT", "Capital gains worksheets"},
    {"DepreciationWorksheets", "Depreciation worksheets"},
};

// Items that SetOrientationFor always prints landscape.
const QStringList kLandscapeReports = {QStringLiteral("CGTSchedule")};
// Worksheet types visited by ForEachCGTWorksheet. AnyCGTWorksheet tests the same set (451 to 458,
// then 461), so any change must be made in both places.
constexpr int kCGTWorksheetTypes[] = {451, 452, 453, 454, 455, 456, 457, 458, 461};
// Longest spouse line kept by BuildScheduleLists; a longer line is split into pieces of at most
// this many characters.
constexpr int kSpouseLineWidth = 140;

// Fields that SectionHasData checks for the SupplementPages box. The box prints only if at least
// one of them has data.
constexpr int kSupplementFields[] = {
    146, 147, 148, 149, 1227, 150, 151, 152, 153, 154, 1229, 155, 156, 158, 159, 160, 388, 389, 390, 387, 163, 164,
    166, 165, 168, 383, 391, 392, 167, 171, 170, 174, 169, 175, 179, 182, 185, 180, 183, 186, 970, 187, 189, 190,
    191, 188, 192, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 79, 210, 211, 212, 213,
    214, 1437, 1467, 1304, 216, 217, 215, 94, 218, 219, 220, 221, 222, 887, 884, 955, 223, 224, 111, 107, 226};
// The same check for the Business box.
constexpr int kBusinessFields[] = {1080, 1082, 1440, 1085, 1443, 1446, 1336, 176, 177, 1337, 1338, 826,
                                   827,  828,  131,  157,  261,  264,  284,  371, 387, 274, 364, 1339};

// Text colour of a ticked box; unticked boxes are drawn in black.
const QColor kTickedColour(90, 179, 39);

// Short wrappers that keep the long tick conditions in PresetBoxes readable. Count returns the
// highest worksheet number of a type, not the number of worksheets.
bool Any(std::initializer_list<int> fields) { return AnyFieldHasData(fields); }
bool Exist(int type) { return WorksheetListNotEmpty(type); }
int Count(int type) { return HighestWorksheetNumber(type); }

// Counts list entries, not rows: a list of rows with four cells each and two rows gives 8. An
// absent list counts as 0.
int ListLines(int field)
{
    const QStringList *list = GetFieldLst(field);
    return list ? int(list->size()) : 0;
}

// A date text that reads as a date; an invalid date when it does not.
QDate ReadDate(const QString &text)
{
    // A blank date text yields an invalid date without trying any format.
    if (DateTextIsBlank(text))
        return {};
    const QString t = text.trimmed();
    // The formats are tried in order and the first one that parses wins.
    for (const char *format : {"d/M/yyyy", "dd/MM/yyyy", "d/M/yy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}

// Rewrites a readable date as dd/MM/yyyy. Text that does not read as a date comes back trimmed but
// otherwise unchanged.
QString ShortDate(const QString &text)
{
    const QDate d = ReadDate(text);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : text.trimmed();
}

// Field value as text with two decimals.
QString Amount(int field) { return FloatToFixed(GetFieldVal(field, false), 10, 2); }

// "See Attachments" details of the attachment test.
bool AttachmentTest()
{
    // Passes only when field 204 begins with "See Attachments". After that, any of three fields
    // with data is enough; otherwise the first cell of some row in list 846 or list 847 must be
    // filled.
    if (!GetFieldText(204).startsWith(QLatin1String("See Attachments")))
        return false;
    if (Any({543, 550, 551}))
        return true;
    // Steps through the list one row at a time (cells entries per row) and reads only the first
    // cell of each row.
    auto firstCellFilled = [](int field, int cells) {
        const QStringList *list = GetFieldLst(field);
        if (!list)
            return false;
        for (qsizetype i = 0; i < list->size(); i += cells)
            if (!list->at(i).isEmpty())
                return true;
        return false;
    };
    if (firstCellFilled(846, 4))
        return true;
    return !FieldIsEmpty(847) && firstCellFilled(847, 5);
}

// Loops over the same types as kCGTWorksheetTypes and stops at the first type that has worksheets.
bool AnyCGTWorksheet()
{
    for (int t = 451; t <= 458; ++t)
        if (Exist(t))
            return true;
    return Exist(461);
}

// Calls f() with each capital gains worksheet loaded in turn.
template <typename F> void ForEachCGTWorksheet(F f)
{
    // Before each f() call, the worksheet is loaded and BuildAssetRegister refills list 1102, so f
    // sees register rows built for that worksheet. The last worksheet loaded stays current, and
    // callers clear it afterwards.
    for (int type : kCGTWorksheetTypes) {
        TWorksheetList *list = WorksheetList(type);
        // The highest number is read once per type. Each load then fetches the list by type again.
        const int last = LastWorksheetNumber(list);
        for (int number = 1; number <= last; ++number) {
            LoadWorksheetFromList(WorksheetList(type), number);
            print_steps::BuildAssetRegister();
            f();
        }
    }
}

void ClearCurrentWorksheet() { EmptyCurrentWorksheetFields(); }

// A negative value is printed as its rounded size followed by "/L": -1234.6 gives "1235/L", and
// 850.2 gives "850".
QString IncomeText(long double v)
{
    return v < 0 ? QString::asprintf("%.0f/L", double(std::fabs(v))) : QString::asprintf("%.0f", double(v));
}

}  // namespace

// ---- the steps of a run --------------------------------------------------------------

namespace print_steps {

// Rebuilds list 1102 for the loaded capital gains worksheet. Each row has 11 cells: up to three
// opening cost base rows, then one row per cost element that the date rule keeps, then an optional
// capital proceeds row.
void BuildAssetRegister()
{
    QStringList rows;
    auto row = [&rows](std::initializer_list<QString> cells) {
        for (const QString &c : cells)
            rows << c;
    };
    // The acquisition date comes from field 730 if that reads as a date, otherwise from field 726,
    // otherwise it is empty. It is used only when field 1151 has no readable date.
    const QString acquired = ReadDate(GetFieldText(730)).isValid()   ? GetFieldText(730)
                             : ReadDate(GetFieldText(726)).isValid() ? GetFieldText(726)
                                                                     : QString();
    // The adjusted amounts (fields 1152 to 1154) take priority. Only when none of them is positive
    // are the plain cost base amounts in fields 734 to 736 used.
    if (GetFieldVal(1152, false) > 0 || GetFieldVal(1153, false) > 0 || GetFieldVal(1154, false) > 0) {
        const QString date = ShortDate(GetFieldText(1151));
        row({{}, date, {}, QStringLiteral("Adjusted Cost base - indexed"), QStringLiteral("1A"), {}, Amount(1153), {},
             {}, {}, {}});
        row({{}, date, {}, QStringLiteral("Adjusted Cost base - discount/non-indexed"), QStringLiteral("1B"), {},
             Amount(1152), {}, {}, {}, {}});
        row({{}, date, {}, QStringLiteral("Adjusted Reduced cost base"), QStringLiteral("1C"), {}, Amount(1154), {},
             {}, {}, {}});
    } else if (GetFieldVal(734, false) > 0 || GetFieldVal(735, false) > 0 || GetFieldVal(736, false) > 0) {
        const QDate d726 = ReadDate(GetFieldText(726));
        const QDate d729 = ReadDate(GetFieldText(729));
        // Field 726 is used only when both dates read as dates and 729 is earlier. For example,
        // with 726 = 1/7/2000 and 729 = 15/3/1999, the date shown is 01/07/2000; if either date is
        // unreadable, field 729's text is used.
        const QString date =
            ShortDate(d726.isValid() && d729.isValid() && d729 < d726 ? GetFieldText(726) : GetFieldText(729));
        row({{}, date, {}, QStringLiteral("Cost base - indexed"), QStringLiteral("1A"), {}, Amount(734), {}, {}, {},
             {}});
        row({{}, date, {}, QStringLiteral("Cost base - discount/non-indexed"), QStringLiteral("1B"), {}, Amount(735),
             {}, {}, {}, {}});
        row({{}, date, {}, QStringLiteral("Reduced cost base"), QStringLiteral("1C"), {}, Amount(736), {}, {}, {},
             {}});
    }
    if (const QStringList *elements = GetFieldLst(737)) {
        const QStringList cells = *elements;
        // List 737 holds 8 cells per element, and the row count is rounded. With 20 cells, count
        // is 3, and the third row reads cells 16 to 23; cells 20 to 23 come back empty through
        // cell().
        const int count = int(std::lround(cells.size() / 8.0));
        const QDate from = ReadDate(GetFieldText(1151));
        const QDate acquiredDate = ReadDate(acquired);
        for (int r = 0; r < count; ++r) {
            auto cell = [&](int c) { return r * 8 + c < cells.size() ? cells.at(r * 8 + c) : QString(); };
            if (cell(0).isEmpty())
                continue;
            // A row leaves the register only when both dates compared read
            // as dates and the rule excludes it: a cost element whose date
            // cannot be compared is kept.
            const QDate date = ReadDate(cell(1));
            bool excluded = false;
            // When field 1151 reads as a date, elements on or before it are dropped. Otherwise,
            // elements strictly before the acquisition date are dropped.
            if (from.isValid())
                excluded = date.isValid() && date <= from;
            else
                excluded = date.isValid() && acquiredDate.isValid() && date < acquiredDate;
            if (excluded)
                continue;
            // The code is the first two characters of the element's first cell, trimmed.
            const QString code = cell(0).left(2).trimmed();
            // Source cell 5 goes into output column 8 or column 9: codes 3B and 6R leave column 8
            // empty, codes 3A and 6C leave column 9 empty, and every other code fills both. Source
            // cell 6 is not copied.
            const bool firstEmpty = code == QLatin1String("3B") || code == QLatin1String("6R");
            const bool secondEmpty = code == QLatin1String("3A") || code == QLatin1String("6C");
            row({{}, cell(1), cell(2), cell(3), code, {}, cell(4), firstEmpty ? QString() : cell(5),
                 secondEmpty ? QString() : cell(5), {}, cell(7)});
        }
    }
    // A positive capital proceeds amount also sets field 1196 as a side effect.
    if (GetFieldVal(742, false) > 0) {
        SetFieldChecked(1196);
        // The first of fields 721, 722 and 723 that is checked decides the mark (N, Y or C). If
        // none is checked, the mark is empty.
        const QString mark = FieldChecked(721)   ? QStringLiteral("N")
                             : FieldChecked(722) ? QStringLiteral("Y")
                             : FieldChecked(723) ? QStringLiteral("C")
                                                 : QString();
        row({GetFieldText(739), GetFieldText(739), {}, QStringLiteral("Capital proceeds"), QStringLiteral("O"),
             QStringLiteral("O"), Amount(742), {}, {}, mark, {}});
    }
    // Written even when rows is empty, which clears any register left over from a previously
    // loaded worksheet.
    SetFieldLst(1102, rows);
}

// Rebuilds every worksheet's register on the way through and leaves no worksheet loaded.
// SetOrientationFor calls it to decide whether the CGT item starts in landscape.
bool AnyAssetRegisterRows()
{
    bool any = false;
    ForEachCGTWorksheet([&] {
        if (ListLines(1102) > 0 || ListLines(1105) > 0 || ListLines(1199) > 0)
            any = true;
    });
    ClearCurrentWorksheet();
    return any;
}

// Fills lists 2056 and 2057 with rows of three cells: a label, an income amount and a deduction
// amount. It also writes summary texts to fields 2067 and 2065.
void BuildWorkingIncomeLists()
{
    // The two fields are typed as lists before the early return, so they are lists even when
    // nothing is written to them.
    SetFieldType(2056, dtList);
    SetFieldType(2057, dtList);
    if (FieldIsEmpty(2051) && !FieldChecked(2069))
        return;
    QStringList first, second;
    // Rows whose value rounds to zero are left out: 0.4 is skipped, while 0.5 rounds to 1 and is
    // kept.
    auto income = [](QStringList &rows, const char *text, long double value) {
        if (std::llround(value) != 0)
            rows << QString::fromUtf8(text) << IncomeText(value) << QString();
    };
    // A deduction goes in the third cell, printed without the "/L" form.
    auto deduction = [](QStringList &rows, const char *text, long double value) {
        if (std::llround(value) != 0)
            rows << QString::fromUtf8(text) << QString() << QString::asprintf("%.0f", double(value));
    };
    income(first, "Salary or wages", GetFieldVal(394));
    income(first, "Allowances, earnings, tips directors fees etc", GetFieldVal(56));
    income(first, "Attributed personal services income", GetFieldVal(386));
    income(first, "Total reportable fringe benefits amounts", GetFieldVal(126));
    deduction(first, "Work-related car expenses", GetFieldVal(81));
    deduction(first, "Work-related travel expenses", GetFieldVal(83));
    deduction(first,
              "Work-related uniform, occupation specific or protective clothing laundry and dry cleaning expenses",
              GetFieldVal(84));
    deduction(first, "Work-related self-education expenses", GetFieldVal(86));
    deduction(first, "Other work-related expenses", GetFieldVal(88));
    deduction(first, "Low-value pool deduction", GetFieldVal(1334));
    // This row is added when field 2037 holds a value or field 2069 is checked, even if the amount
    // is zero.
    if (!FieldIsNoValue(2037, false) || FieldChecked(2069))
        first << QStringLiteral("Net income from working (supplementary section)") << IncomeText(GetFieldVal(2037))
              << QString();
    SetFieldStr(2067, IncomeText(GetFieldVal(2051)));

    income(second, "Net income from working from partnerships", GetFieldVal(2275));
    income(second, "Net PSI", GetFieldVal(387));
    income(second, "Net income or loss from business - primary production", GetFieldVal(163));
    income(second, "Net income or loss from business - non-primary production", GetFieldVal(164));
    income(second, "Deferred non-commercial business losses", GetFieldVal(392));
    income(second, "Farm management withdrawals", GetFieldVal(2054));
    deduction(second, "Farm management deposits", GetFieldVal(2276));
    // Net amounts are differences of two fields, so a negative result prints with "/L".
    income(second, "Net foreign employment income", GetFieldVal(437) - GetFieldVal(964));
    income(second, "Income from activities as a special professional", GetFieldVal(412) - GetFieldVal(413));
    income(second, "Sickness and accident policy payments", GetFieldVal(2058));
    income(second, "Discounts on shares or rights received under an employee share scheme", GetFieldVal(2059));
    income(second, "Allowances or payments received as a member of a local government council", GetFieldVal(2060));
    deduction(second, "Sickness and accident insurance premiums", GetFieldVal(2061));
    deduction(second, "Section 40-880 deductions", GetFieldVal(2062));
    deduction(second, "Net personal services loss of a PSI that relates to your personal services income",
              GetFieldVal(2063));
    deduction(second, "Debt deductions incurred in earning your assessable income.", GetFieldVal(2064));
    SetFieldStr(2065, IncomeText(GetFieldVal(2037)));
    SetFieldLst(2056, first);
    SetFieldLst(2057, second);
}

// Fills the list fields read by AdditionalInformationSchedules: pensions (2470), other attachment
// rows (977), wrapped spouse lines (2459) and a copy of list 973 (2471).
void BuildScheduleLists()
{
    // Cleared first, so list 977 stays empty unless one of the "See Attachments" tests passes.
    ClearField(977);
    QStringList pensions;
    // Each worksheet is loaded, read and saved back under the same number, so the one that was
    // current before is not restored.
    for (int number = 1, count = Count(1675); number <= count; ++number) {
        LoadWorksheet(1675, number);
        const long double sum =
            GetFieldVal(713, false) + GetFieldVal(714, false) + GetFieldVal(717, false) + GetFieldVal(718, false);
        // Each pension row has three cells, with the sum of four fields as the middle cell.
        pensions << GetFieldText(720) << QString::number(double(sum), 'f', 2) << GetFieldText(712);
        SaveWorksheet(1675, number);
    }
    for (int number = 1, count = Count(1680); number <= count; ++number) {
        LoadWorksheet(1680, number);
        pensions << GetFieldText(710) << GetFieldText(714) << GetFieldText(715);
        SaveWorksheet(1680, number);
    }
    SetFieldLst(2470, pensions);

    if (GetFieldText(202).startsWith(QLatin1String("See Attachments")) ||
        GetFieldText(204).startsWith(QLatin1String("See Attachments"))) {
        QStringList other;
        // Calls add for each row of a list (cells entries per row) whose first cell is filled.
        // Cells past the end of the list read as empty.
        auto rowsOf = [](int field, int cells, auto add) {
            if (const QStringList *list = GetFieldLst(field))
                for (qsizetype i = 0; i < list->size(); i += cells) {
                    auto cell = [&](int c) { return i + c < list->size() ? list->at(i + c) : QString(); };
                    if (!cell(0).isEmpty())
                        add(cell);
                }
        };
        // List 447 rows are copied as cells 0, 2 and 1, in that order.
        rowsOf(447, 6, [&](auto cell) { other << cell(0) << cell(2) << cell(1); });
        rowsOf(448, 3, [&](auto cell) { other << cell(0) << QString() << cell(1); });
        const std::pair<const char *, int> extras[] = {{"Balancing Adj on sale of Motor Vehicle", 563},
                                                       {"Profit on sale of work related assets", 549},
                                                       {"Proceed from D14 - Project Pool", 1375},
                                                       {"Assessable amount from Low value pool", 1387}};
        // Each extra field that has data adds a row with a fixed middle cell of "0.00".
        for (auto [text, field] : extras)
            if (!FieldIsEmpty(field))
                other << QString::fromUtf8(text) << QStringLiteral("0.00") << GetFieldText(field);
        SetFieldLst(977, other);
    }

    if (const QStringList *spouse = GetFieldLst(553)) {
        QStringList lines;
        // Splits each line into pieces of kSpouseLineWidth characters: a 300-character line
        // becomes pieces of 140, 140 and 20. An empty line stays as one empty entry.
        for (QString line : *spouse) {
            while (line.size() > kSpouseLineWidth) {
                lines << line.left(kSpouseLineWidth);
                line = line.mid(kSpouseLineWidth);
            }
            lines << line;
        }
        SetFieldLst(2459, lines);
    } else if (GetFieldLst(2459)) {
        SetFieldLst(2459, QStringList());
    }

    // List 2471 is emptied first and then filled only when list 973 has more than 15 entries.
    if (GetFieldLst(2471))
        SetFieldLst(2471, QStringList());
    if (ListLines(973) > 15)
        SetFieldLst(2471, *GetFieldLst(973));
}

}  // namespace print_steps

// ---- the screen ---------------------------------------------------------------------

TPrint::TPrint(QWidget *parent) : TChildForm(parent)
{
    // The object name is also the key under which RegisterPrintScreens registers this screen.
    setObjectName(QStringLiteral("TPrint"));
    setWindowTitle(QStringLiteral("Preview or print"));
    HelpContext = 902;
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    // The group boxes must exist before makeBoxes and the Find calls below can locate them.
    Declare({
        decl::TextLbl("YellowBoxLbl", {10, 2, 610, 34},
                      "<X10>Before you print, click <T1>Lodgment<.> in the <T1>Navigator<.> to check and correct any "
                      "errors. \nThis will ensure that your return is complete and ready for lodgment.")
            .As(tlkAttention),
        // Everything fits the frame's client area (625 x 486): each group's
        // All and None buttons sit on its caption line, and the preview
        // buttons below the groups.
        decl::Label("itemsToPrintStaticText", {10, 40, 300, 17}, " Select the items to print"),
        decl::Button("BtnCheck", {330, 37, 90, 22}, "Select all"),
        decl::Button("btnUnCheck", {430, 37, 90, 22}, "Select none"),
        decl::Group("gbReturnForms", {10, 62, 305, 258}, "Return forms"),
        decl::Button("btnRfAll", {180, 0, 55, 19}, "All").In(kReturnForms),
        decl::Button("btnRfNone", {240, 0, 55, 19}, "None").In(kReturnForms),
        decl::Group("gbDownloadedData", {320, 62, 305, 386}, "Downloaded data"),
        decl::Button("btnDdAll", {180, 0, 55, 19}, "All").In(kDownloaded),
        decl::Button("btnDdNone", {240, 0, 55, 19}, "None").In(kDownloaded),
        decl::Group("gbOtherItems", {10, 324, 305, 114}, "Other items"),
        decl::Button("btnOiAll", {180, 0, 55, 19}, "All").In(kOtherItems),
        decl::Button("btnOiNone", {240, 0, 55, 19}, "None").In(kOtherItems),
        decl::Button("btnPreview", {10, 456, 150, 25}, "Preview or print"),
        decl::Button("btnPrintSetup", {170, 456, 150, 25}, "Printer setup"),
        decl::Label("CurPrinter", {330, 460, 290, 17}, QString()),
    });
    // made restarts at 0 for each group, so boxes stack from y 20 in steps of 18. These boxes are
    // created before the screen is shown, so they appear together with their group.
    auto makeBoxes = [this](const QString &group, const auto &defs) {
        int made = 0;
        for (const TBoxDef &d : defs) {
            auto *box = new QCheckBox(QString::fromUtf8(d.caption), Find<QGroupBox>(group));
            box->setObjectName(QLatin1String(d.name));
            box->setGeometry(8, 20 + 18 * made++, 290, 18);
            // Every toggle, whether by the user or from code, recolours the box's caption.
            connect(box, &QCheckBox::toggled, this, [this, box] { SetItemColour(box); });
        }
    };
    makeBoxes(kReturnForms, kReturnFormBoxes);
    makeBoxes(kOtherItems, kOtherItemBoxes);
    connect(Find<QPushButton>(QStringLiteral("BtnCheck")), &QPushButton::clicked, this, [this] { btnCheckClick(); });
    connect(Find<QPushButton>(QStringLiteral("btnUnCheck")), &QPushButton::clicked, this,
            [this] { btnUnCheckClick(); });
    // name points to a string literal, so the lambda keeps a valid pointer. btnAllClick relies on
    // each name's prefix and suffix.
    for (const char *name : {"btnRfAll", "btnRfNone", "btnDdAll", "btnDdNone", "btnOiAll", "btnOiNone"})
        connect(Find<QPushButton>(QLatin1String(name)), &QPushButton::clicked, this,
                [this, name] { btnAllClick(QLatin1String(name)); });
    connect(Find<QPushButton>(QStringLiteral("btnPreview")), &QPushButton::clicked, this,
            [this] { btnPreviewClick(); });
    connect(Find<QPushButton>(QStringLiteral("btnPrintSetup")), &QPushButton::clicked, this,
            [this] { btnPrinterClick(); });
}

TPrint::~TPrint() = default;

// The shown_ flag runs ChildFormShow only on the first show of this screen object, so ticks the
// user changes survive hiding and showing again.
void TPrint::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    ChildFormShow();
}

void TPrint::ChildFormShow()
{
    if (VisionImpairedMode)
        Find<QWidget>(QStringLiteral("YellowBoxLbl"))->setFocus();
    // The return is recalculated before PresetBoxes, which reads field values. The downloaded
    // boxes are built before SetDownloadedStates, which looks them up.
    RecalculateReturn();
    PresetBoxes();
    BuildDownloadedBoxes();
    SetDownloadedStates();
    Find<QLabel>(QStringLiteral("CurPrinter"))->setText(PrinterBoxText());
}

// Sets every fixed box ticked or unticked from the current data. The Tax return pages box is
// always ticked.
void TPrint::PresetBoxes()
{
    auto tick = [this](const char *name, bool on) { Find<QCheckBox>(QLatin1String(name))->setChecked(on); };
    tick("Taxreturnpages", true);
    tick("SupplementPages", Any({79, 94, 111, 107, 226, 987}) || (Any({894, 895}) && Any({582, 433})) ||
                                FieldHasData(2465));
    tick("Business", Any({1080, 1443, 1446, 1336, 1335, 387, 274, 381, 276, 277, 278, 279, 529, 364, 227,
                          230,  1339, 1342, 1343, 1344, 365, 366, 367, 369, 1345, 370, 1346, 371, 373}));
    tick("TaxCalculation", Any({671, 675}));
    tick("PaymentSummary", FieldHasData(600));
    tick("EmploymentTermination", Count(1684) > 1);
    tick("SuperannuationLumpSum", Count(1682) > 1);
    tick("RentalProperty", FieldChecked(137));
    tick("FamilyAgreement", FieldHasData(406));
    tick("CGTSchedule", FieldHasData(1220) && (FieldChecked(2427) || GetFieldVal(169) >= 10001 ||
                                                GetFieldVal(983) >= 10001));
    tick("CapitalAllowances", FieldHasData(764));
    tick("AdditionalInformation", Any({404, 410, 840, 841, 541, 926, 2007, 974, 553, 842}) || FieldChecked(135) ||
                                      FieldHasData(1324) || (FieldHasData(2179) && ListLines(2179) > 0) ||
                                      (FieldHasData(574) && ListLines(574) > 7) || AttachmentTest());
    tick("Worksheets",
         Any({405, 401, 402, 102, 403, 409, 508, 894, 895}) || Exist(799) || Count(1684) != 0 || Count(1682) != 0 ||
             Count(1675) != 0 || Count(1680) != 0 ||
             Any({447, 448, 847, 466, 474, 380, 425, 426, 582, 433, 839, 441, 442, 1394, 444, 807,
                  844, 443, 843, 493, 845, 429, 554, 556, 558, 560, 449, 450, 564, 566, 568, 570,
                  572, 453, 452, 830, 459, 408, 461, 510, 516, 1313, 509, 813, 492, 500, 480}) ||
             Exist(16) || Exist(5) || Any({2055, 2100, 2101, 2102, 2114}) || Exist(1710));
    tick("Notes", FieldHasData(399));
    tick("FTBC", Exist(20) || Exist(19) || Exist(22) || Exist(26) || Exist(27));
    tick("CGT", AnyCGTWorksheet() || FieldHasData(1201));
    bool depreciation = Exist(11) || Exist(12) || Exist(10);
    for (int t = 180; t <= 199; ++t)
        depreciation = depreciation || Exist(t);
    tick("DepreciationWorksheets", depreciation);
    tick("BabyBonus", Exist(18));
}

// Adds one box for each Prefill element in the screen config whose showInSummaryScreen is "true"
// (in any case) and whose class is not empty. The class becomes the box's object name and the
// description its caption.
void TPrint::BuildDownloadedBoxes()
{
    auto *group = Find<QGroupBox>(kDownloaded);
    int made = 0;
    auto add = [&](const QString &name, const QString &caption) {
        auto *box = new QCheckBox(caption, group);
        box->setObjectName(name);
        box->setGeometry(8, 22 + 18 * made++, 290, 18);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(8);
        font.setBold(true);
        box->setFont(font);
        // The screen is already visible when this runs, and a child added to a visible widget
        // stays hidden until it is shown explicitly.
        box->show();
        connect(box, &QCheckBox::toggled, this, [this, box] { SetItemColour(box); });
    };
    const QDomElement prefill = ReadScreenConfig().GetNode(QStringLiteral("Prefill"));
    for (QDomElement item = prefill.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        const QString cls = item.attribute(QStringLiteral("class"));
        QString show = item.attribute(QStringLiteral("showInSummaryScreen"));
        // These three classes are never listed from the config, whatever the config says.
        if (cls == QLatin1String("TComplianceProfilingPrefill") || cls == QLatin1String("TDeductionsPrefill") ||
            cls == QLatin1String("TBabyBonusPrefill"))
            show = QStringLiteral("false");
        if (show.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 && !cls.isEmpty())
            add(cls, item.attribute(QStringLiteral("description")));
    }
    // The reminder box is always added last, with a fixed caption.
    add(QStringLiteral("TComplianceProfilingPrefill"), QStringLiteral("Reminder – Carry forward capital losses"));
    // The group's height is fitted to its boxes: 6 boxes give 22 + 108 + 4 = 134.
    group->resize(group->width(), 22 + 18 * made + 4);
}

void TPrint::SetDownloadedStates()
{
    const QDomElement prefill = ReadScreenConfig().GetNode(QStringLiteral("Prefill"));
    // Each box takes its state from the first Prefill element whose class matches the box's object
    // name. A box with no matching element keeps the state it had when created.
    for (QCheckBox *box : Boxes(kDownloaded)) {
        QDomElement item = prefill.firstChildElement();
        while (!item.isNull() && item.attribute(QStringLiteral("class")) != box->objectName())
            item = item.nextSiblingElement();
        if (item.isNull())
            continue;
        const QString status = item.attribute(QStringLiteral("prefillStatus")).trimmed();
        bool okTag = false;
        const int tag = item.attribute(QStringLiteral("messageSegmentTag")).trimmed().toInt(&okTag);
        // Statuses 1, 2 and 3 enable and tick the box. Status 6 does so only when
        // messageSegmentTag parses as a number other than -1 and that field has an answer. Every
        // other status disables and unticks the box.
        const bool on = status == QLatin1String("1") || status == QLatin1String("2") ||
                        status == QLatin1String("3") ||
                        (status == QLatin1String("6") && okTag && tag != -1 && FieldHasAnswer(tag));
        box->setEnabled(on);
        box->setChecked(on);
    }
}

void TPrint::SetItemColour(QCheckBox *box)
{
    QPalette palette = box->palette();
    // Both palette roles are set, so the colour shows whichever role the style uses for check box
    // text.
    palette.setColor(QPalette::WindowText, box->isChecked() ? kTickedColour : QColor(Qt::black));
    palette.setColor(QPalette::ButtonText, box->isChecked() ? kTickedColour : QColor(Qt::black));
    box->setPalette(palette);
}

QList<QCheckBox *> TPrint::Boxes(const QString &group) const
{
    // Direct children only, in creation order, which fixes the print order within a group.
    return Find<QGroupBox>(group)->findChildren<QCheckBox *>(Qt::FindDirectChildrenOnly);
}

// Groups are walked in the order return forms, downloaded data, other items. The resulting list is
// the order in which DuloRvSystemPrint prints the items.
QList<QCheckBox *> TPrint::TickedBoxes() const
{
    QList<QCheckBox *> ticked;
    for (const QString &group : {kReturnForms, kDownloaded, kOtherItems})
        for (QCheckBox *box : Boxes(group))
            if (box->isChecked())
                ticked << box;
    return ticked;
}

void TPrint::btnCheckClick()
{
    // Searches the whole form, so boxes in all three groups are affected.
    for (QCheckBox *box : findChildren<QCheckBox *>()) {
        box->setChecked(true);
        // The box is ticked and then set to its enabled state, so a disabled box ends up unticked.
        box->setChecked(box->isEnabled());
    }
}

void TPrint::btnUnCheckClick()
{
    for (QCheckBox *box : findChildren<QCheckBox *>())
        box->setChecked(false);
}

void TPrint::btnAllClick(const QString &sender)
{
    // The sender's prefix picks the group, and any prefix other than btnRf or btnDd means other
    // items. The suffix "All" ticks the enabled boxes; "None" unticks every box.
    const QString group = sender.startsWith(QLatin1String("btnRf"))   ? kReturnForms
                          : sender.startsWith(QLatin1String("btnDd")) ? kDownloaded
                                                                      : kOtherItems;
    const bool all = sender.endsWith(QLatin1String("All"));
    for (QCheckBox *box : Boxes(group))
        box->setChecked(all && box->isEnabled());
}

void TPrint::btnPrinterClick()
{
    if (RunPrinterSetup(this))
        Find<QLabel>(QStringLiteral("CurPrinter"))->setText(PrinterBoxText());
}

// Decides whether a box that has no dedicated Print method has anything to print. Names not tested
// here always count as having data.
bool TPrint::SectionHasData(const QCheckBox *box) const
{
    const QString name = box->objectName();
    if (name == QLatin1String("SupplementPages"))
        return AnyFieldHasData(kSupplementFields);
    if (name == QLatin1String("Business"))
        return AnyFieldHasData(kBusinessFields);
    if (name == QLatin1String("PaymentSummary"))
        return ListLines(600) > 0;
    if (name == QLatin1String("EmploymentTermination"))
        return Count(1684) > 1;
    if (name == QLatin1String("SuperannuationLumpSum"))
        return Count(1682) > 1;
    if (name == QLatin1String("CapitalAllowances"))
        return Exist(13);
    if (name == QLatin1String("CGTSchedule"))
        return Exist(469);
    // Without a rental worksheet the schedule would be a page of headings
    // ("Select all" ticks it for every return).
    if (name == QLatin1String("RentalProperty"))
        return Exist(4);
    if (name == QLatin1String("FamilyAgreement"))
        return !GetFieldText(406).isEmpty();
    if (name == QLatin1String("Notes"))
        return GetFieldLst(399) != nullptr;
    if (name == QLatin1String("DepreciationWorksheets")) {
        bool any = Exist(10) || Exist(12);
        for (int t = 180; t <= 199; ++t)
            any = any || Exist(t);
        return any;
    }
    return true;
}

// Loads each worksheet of the type in turn and clears the current worksheet before each load and
// again at the end. A missing or empty list loads nothing.
void TPrint::LoadEachWorksheet(int type)
{
    TWorksheetList *list = WorksheetList(type);
    const int count = list && !list->empty() ? LastWorksheetNumber(list) : 0;
    for (int number = 1; number <= count; ++number) {
        ClearCurrentWorksheet();
        LoadWorksheetFromList(WorksheetList(type), number);
    }
    ClearCurrentWorksheet();
}

void TPrint::btnPreviewClick()
{
    // Nothing is saved or recalculated unless at least one box is ticked.
    if (TickedBoxes().isEmpty()) {
        AppMessageDlg(QStringLiteral("Tick at least one item to print."), mtInformation, mbOKOnly);
        return;
    }
    // A lodged file with unsaved changes is reloaded from disk after the user confirms, and the
    // interview position is reset. Otherwise a named return is saved first, and a failed save
    // stops the run.
    if (FileIsLodged() && DataChanged) {
        const QString message = QStringLiteral(
            "This data file has been lodged and is locked to preserve your lodgment details.\r\n\r\n"
            "Any changes made to this file cannot be saved or printed.\r\n\r\n"
            "Your data will now be re-loaded from the saved file.\r\n\r\n"
            "Do you wish to continue?");
        if (MessageDlg(message, mtConfirmation, mbYesNo, 0) != mrYes)
            return;
        const int result = OpenReturnFile(CurrentReturnFileName);
        if (result != kReturnFileRead) {
            // The changes must not reach paper: what the store holds after a
            // failed reload is neither the saved nor the shown return.
            TDuloFile::ShowOpenError(result);
            return;
        }
        InterviewPosition = {81, 3};
    } else if (!CurrentReturnFileName.isEmpty() && !SaveReturnFile(CurrentReturnFileName)) {
        return;
    }
    // The return is recalculated again because the store may have just been reloaded.
    RecalculateReturn();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto *button = Find<QPushButton>(QStringLiteral("btnPreview"));
    // From here on, every exit path (return, caught exception or normal end) restores the cursor
    // and enables the button again.
    struct Restore {
        QPushButton *button;
        ~Restore()
        {
            QApplication::restoreOverrideCursor();
            button->setEnabled(true);
        }
    } restore{button};
    // Field 1715 carries the lodgment reference text when field 1479 has one, and is cleared
    // otherwise.
    if (FieldHasData(1479))
        SetFieldStr(1715, QStringLiteral("Lodgment Ref No:  ") + GetFieldText(1479).trimmed());
    else
        ClearField(1715);
    QStringList downloaded;
    for (QCheckBox *box : Boxes(kDownloaded))
        if (box->isChecked())
            downloaded << box->objectName();
    // The report data is created on the first run and reused on later runs. steps_ is cleared each
    // run, so it describes only the latest run.
    if (!data_)
        data_ = std::make_unique<TPrintedFormsData>();
    button->setEnabled(false);
    steps_.clear();
    try {
        const QCheckBox *ftb = Find<QCheckBox>(QStringLiteral("FTBC"));
        // The four family benefit information sections are built only when the FTBC box is ticked
        // and worksheet type 22 exists.
        if (ftb->isChecked() && Exist(22)) {
            BuildFTBIncomeRelevantAI();
            BuildFTBActionTestAI();
            BuildFTBPeriodsOverseasAI();
            BuildFTBOtherIncomeAI();
        }
        data_->BuildReturnData();
        data_->SelectReportFile(0);
        data_->RequireLayouts();
        data_->Project().deviceMargins = CurrentPrinterMargins();
        data_->Project().textWidth = TextDrawnWidth;
        // OnPrint holds the two printing steps in order: first the starting orientation for the
        // first ticked item, then the printing of each ticked item.
        data_->OnPrint = [this] {
            DuloRvSystemBeforePrint();
            DuloRvSystemPrint();
        };
        data_->BuildPrefillData(downloaded);
        data_->BuildXMLDocument();
        data_->Execute();
    } catch (const std::exception &e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOKOnly);
    }
}

// The orientation is recorded in steps_ even when there is no report output.
void TPrint::SetLandscape(bool landscape)
{
    if (TReportOutput *output = data_->ReportOutput())
        output->orientation = landscape ? TOrientation::Landscape : TOrientation::Portrait;
    steps_ << (landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
}

void TPrint::NewPage()
{
    if (TReportOutput *output = data_->ReportOutput())
        output->NewPage();
    steps_ << QStringLiteral("page");
}

// Returns false, recording no step, when the report cannot be selected. When boxed is true, the
// report's data texts are boxed before the run.
bool TPrint::Run(const QString &name, bool boxed)
{
    TReportProject &project = data_->Project();
    if (!project.SelectReport(name))
        return false;
    if (boxed)
        BoxReportDataTexts(&project, name);
    data_->RunSelectedReport();
    steps_ << QStringLiteral("run ") + name;
    return true;
}

// Only ever switches to landscape: the CGT item when any worksheet has register rows, and items
// listed in kLandscapeReports. PageStep resets to portrait before calling this.
void TPrint::SetOrientationFor(const QString &item)
{
    if ((item == QLatin1String("CGT") && print_steps::AnyAssetRegisterRows()) || kLandscapeReports.contains(item))
        SetLandscape(true);
}

void TPrint::DuloRvSystemBeforePrint()
{
    const QList<QCheckBox *> ticked = TickedBoxes();
    if (!ticked.isEmpty())
        SetOrientationFor(ticked.first()->objectName());
}

// After an item, resets to portrait and, when a ticked item follows, applies that item's
// orientation and starts its page. For example, with [Taxreturnpages, CGTSchedule] ticked, the
// step after Taxreturnpages turns landscape and starts a page, and the step after CGTSchedule only
// resets to portrait.
void TPrint::PageStep(const QString &item)
{
    SetLandscape(false);
    const QList<QCheckBox *> ticked = TickedBoxes();
    // at stays -1 when the item is not ticked, and then the first ticked item's orientation is
    // applied and a page is started.
    qsizetype at = -1;
    for (qsizetype i = 0; i < ticked.size(); ++i)
        if (ticked[i]->objectName() == item)
            at = i;
    if (at + 1 < ticked.size())
        SetOrientationFor(ticked[at + 1]->objectName());
    if (at + 1 < ticked.size())
        NewPage();
}

void TPrint::DuloRvSystemPrint()
{
    // Five names go to dedicated methods. Other boxes run the report of the same name when their
    // section has data, and are skipped entirely when the project has no such report.
    for (QCheckBox *box : TickedBoxes()) {
        const QString name = box->objectName();
        if (name == QLatin1String("BabyBonus"))
            PrintBabyBonus();
        else if (name == QLatin1String("FTBC"))
            PrintFamilyBenefit();
        else if (name == QLatin1String("Worksheets"))
            PrintWorksheets();
        else if (name == QLatin1String("AdditionalInformation"))
            PrintAdditionalInformation();
        else if (name == QLatin1String("CGT"))
            PrintCapitalGains();
        else if (SectionHasData(box)) {
            // A report that fails is skipped without a page step.
            if (!data_->Project().HasReport(name))
                continue;
            try {
                Run(name);
            } catch (const std::exception &) {
                // A report that fails is skipped; printing goes on.
            }
        } else if (!data_->Project().HasReport(name)) {
            continue;
        }
        PageStep(name);
    }
}

void TPrint::PrintBabyBonus()
{
    // Without worksheet type 18 nothing is printed. The transfer page depends on fields 735 and
    // 738 of worksheet 18 number 1, which is saved back afterwards.
    if (!Exist(18))
        return;
    Run(QStringLiteral("BabyBonus"));
    LoadWorksheet(18, 1);
    if (!GetFieldText(735).isEmpty() || !GetFieldText(738).isEmpty()) {
        NewPage();
        Run(QStringLiteral("BabyTransfer"));
    }
    SaveWorksheet(18, 1);
}

void TPrint::PrintFamilyBenefit()
{
    if (!Exist(22))
        return;
    Run(QStringLiteral("FTBC"));
    // Each follow-up report starts on a new page and prints only when its condition holds.
    auto next = [this](bool when, const char *report) {
        if (!when)
            return;
        NewPage();
        Run(QLatin1String(report));
    };
    // The additional-information sections were built with the return data
    // (the connections read the document made before the run).
    next(Count(27) > 0, "FTBMIR");
    next(Count(27) > 0, "FTBMAT");
    next(Count(27) > 0, "FTBPOS");
    next(Count(19) > 2, "FTBSpouseDetails");
    next(Count(22) > 4, "FTBDependantDetails");
    next(Count(26) > 2, "FTBFamilyProfile");
    next(GetFieldLst(1296) != nullptr, "FTBAdditionalDependant");
    next(Count(1348) > 0, "FTBReturnToWork");
    next(Count(27) > 0, "FTBOERI");
}

// Prints the worksheets section, when the generator produces it, followed by each worksheet report
// whose data exists. The first report printed starts no new page and each later one starts its own
// page.
void TPrint::PrintWorksheets()
{
    print_steps::BuildWorkingIncomeLists();
    // Runs through every type 16 worksheet and leaves none loaded before the generator runs.
    LoadEachWorksheet(16);
    bool printed = false;
    TPrintedFormsGenerator generator;
    if (generator.GenerateSection(&data_->Project(), true)) {
        Run(QStringLiteral("Worksheets"), false);
        printed = true;
    }
    auto next = [&](bool when, const char *report, bool boxed) {
        if (!when)
            return;
        if (printed)
            NewPage();
        printed = true;
        Run(QLatin1String(report), boxed);
    };
    next(Exist(16), "DeductionforPPQ", true);
    // Worksheet 17 number 1 is loaded only for the three checks on fields 744 to 746, and is then
    // saved back.
    LoadWorksheet(17, 1);
    next(FieldHasData(744), "BusinessSTSImmediateWriteOff", true);
    next(FieldHasData(745), "BusinessGeneralSTSPool", true);
    next(FieldHasData(746), "BusinessLongLifeSTSPool", true);
    SaveWorksheet(17, 1);
    next(Exist(799), "TManagedFundsAll", true);
    next(Exist(5), "TLowValuePool", false);
    next(Count(1684) > 0, "ETPWorksheet", false);
    next(Count(1675) > 0, "SuperIncomeStreamWorksheet", false);
    next(Exist(1680), "NonSuperAnnuityWorksheet", false);
    next(Exist(1682), "SuperLumpSumWorksheet", false);
    // Scans every type 1710 worksheet for the two participant kinds in field 711. Each kind found
    // prints its report once.
    if (Exist(1710)) {
        bool initial = false, subsequent = false;
        for (int number = 1, count = Count(1710); number <= count; ++number) {
            LoadWorksheet(1710, number);
            initial = initial || GetFieldText(711) == QLatin1String("Initial participant");
            subsequent = subsequent || GetFieldText(711) == QLatin1String("Subsequent participant");
            SaveWorksheet(1710, number);
        }
        next(initial, "FMIS_INCOM_INI", false);
        next(subsequent, "FMIS_INCOM_SUB", false);
    }
}

void TPrint::PrintAdditionalInformation()
{
    // The schedule lists must be filled before the generator and the report read them.
    print_steps::BuildScheduleLists();
    TPrintedFormsGenerator generator;
    if (generator.GenerateSection(&data_->Project(), false))
        Run(QStringLiteral("AdditionalInformationSchedules"), false);
}

// Makes two passes over the capital gains worksheets. The first pass queues the orientation each
// report needs; the second pass runs the reports, and after each one applies the next queued
// orientation and starts a page.
void TPrint::PrintCapitalGains()
{
    QStringList queue;
    // Only the first worksheet with entries in list 803 adds the choice table summary, in both
    // passes.
    bool first803 = true;
    ForEachCGTWorksheet([&] {
        if (ListLines(1102) > 0)
            queue << QStringLiteral("poLandScape");
        if (ListLines(1105) > 0)
            queue << QStringLiteral("poLandScape");
        if (ListLines(1199) > 0)
            queue << QStringLiteral("poLandScape");
        if (first803 && ListLines(803) > 0) {
            queue << QStringLiteral("poPortrait");
            first803 = false;
        }
    });
    // The first queued orientation belongs to the first report, whose orientation was set before
    // printing began (SetOrientationFor or PageStep). For example, one worksheet with lists 1102
    // and 803 queues [landscape, portrait], which becomes [portrait]: CGTAssReg runs, then the
    // page turns portrait for the summary.
    if (!queue.isEmpty())
        queue.removeFirst();
    // Once the queue is empty, the last report starts no new page; PageStep then handles the next
    // item.
    auto queueStep = [&] {
        if (queue.isEmpty())
            return;
        SetLandscape(queue.takeFirst() == QLatin1String("poLandScape"));
        NewPage();
    };
    bool anyRows = false;
    first803 = true;
    ForEachCGTWorksheet([&] {
        // The CGT data is rebuilt for each loaded worksheet, and the document is rebuilt before
        // each report so the report reads that worksheet.
        data_->BuildCGTData();
        auto report = [&](bool when, const char *name) {
            if (!when)
                return;
            data_->BuildXMLDocument();
            Run(QLatin1String(name), false);
            queueStep();
        };
        anyRows = anyRows || ListLines(1102) > 0 || ListLines(1105) > 0 || ListLines(1199) > 0;
        report(ListLines(1102) > 0, "CGTAssReg");
        report(ListLines(1105) > 0, "CGTWorksheet");
        report(ListLines(1199) > 0, "CGTNonAssWorksheet");
        if (first803 && ListLines(803) > 0) {
            first803 = false;
            report(true, "CapitalGainsChoiceTableSummary");
        }
    });
    ClearCurrentWorksheet();
    // The short form prints after the worksheets, on a new page only when some worksheet printed
    // register or worksheet rows.
    if (FieldHasData(1201)) {
        if (anyRows)
            NewPage();
        Run(QStringLiteral("TCGTShortForm"), false);
    }
}

// ---- registration -------------------------------------------------------------------

void RegisterPrintScreens()
{
    // Each screen is registered under the object name it is looked up by.
    RegisterScreen<TPrint>(QStringLiteral("TPrint"));
    RegisterScreen<TPrint_IO>(QStringLiteral("TPrint_IO"));
    RegisterScreen<TQPrePopConfirmation>(QStringLiteral("TQPrePopConfirmation"));
    RegisterScreen<TQPrePopOver>(QStringLiteral("TQPrePopOver"));
}

}  // namespace dulo
