/*
 * Builds the question pages for the offset for a parent, a spouse's parent or an invalid relative,
 * and works out its amount. Page 6401 asks Yes or No and on No clears fields 222 and 480 to 483.
 * Page 6402 collects the dependants in a grid tagged with list field 480. Page 6403 unticks field
 * 482 and asks whether someone else shared the cost; page 6404 ticks 482 again and fills a shares
 * grid tagged with field 481. Page 6405 stores the rounded total through StoreRelativeOffset.
 * RelativeOffsetTotal reads the grids back as flat lists, four cells per dependant row and three
 * per share row, using the column constants below as offsets.
 */
#include "screens/offsets/RelativeOffsetScreens.h"

#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "screens/FloatFormat.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"
#include "store/TableLists.h"

#include <QStyle>
#include <QLineEdit>

#include <cmath>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("T10 – Tax offsets – Parent, spouse's parent or invalid relative");
// These are cell offsets within one row of each flat list as well as grid columns, so reordering
// kDependantColumns or kShareColumns means changing these constants too.
constexpr int kName = 0, kType = 1, kSni = 2, kDays = 3;
constexpr int kYours = 1, kOthers = 2;

const QStringList kDependantColumns = {
    QStringLiteral("Name of dependant\r(Not sent to the Quarbel)|2|0|30|0|F|F|0|||||-1|0|T|F|F|"),
    QStringLiteral("\rType|2|0|1|0|F|T|1|P,I,p,i|||2|1|2|P|I|T|F|F|"),
    QStringLiteral("\rSNI|2|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|"),
    QStringLiteral("Number of\rdays|2|1|3|0|F|F|0|F|0|366||-1|0|T|F|F|"),
};
const QStringList kShareColumns = {
    QStringLiteral("Name of\rdependant|2|0|30|0|T|F|0|||||-1|0|T|F|F|"),
    QStringLiteral("\rYours|2|1|3|0|F|F|0|F|0|999||-1|0|T|F|F|"),
    QStringLiteral("\rOthers|2|1|3|0|T|F|0|F|0|100||-1|0|T|F|F|"),
};

// A whole number of a cell; 0 when it is none.
long long WholeNumber(const QString &text)
{
    // Commas are removed first, so "1,540" reads as 1540; blank text or text that is not a whole
    // number, such as "12.5", gives 0.
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const long long v = t.toLongLong(&ok);
    return ok ? v : 0;
}

// The pages' loops treat row 0 as the title row, which leaves seven data rows in each grid.
TXGrid *MakeGrid(QWidget *screen, const QStringList &columns, int field)
{
    auto *grid = new TXGrid(screen);
    grid->setObjectName(QStringLiteral("XGrid1"));
    grid->setGeometry(10, 70, 610, 200);
    grid->SetColCount(int(columns.size()));
    grid->SetRowCount(8);
    grid->SetTitleLines(2);
    grid->SetDisplay(columns);
    SetControlTag(grid, field);
    // A row starts with its name: a cell typed in a row without one is
    // emptied again.
    grid->OnSetEditText = [grid](int col, int row, const QString &) {
        // For example, typing an SNI in a row whose name cell is blank leaves that SNI cell blank.
        if (col != kName && grid->Cells(kName, row).trimmed().isEmpty())
            grid->SetCells(col, row, QString());
    };
    return grid;
}

// Callers return straight after this call, so only the first failing cell is reported and focused;
// clearing LeaveAllowed keeps the page.
void RefuseAtCell(TXGrid *grid, int col, int row, const QString &message)
{
    AppMessageDlg(message, mtError, mbOKOnly);
    grid->PutOnCell(col, row);
    LeaveAllowed = false;
}

}  // namespace

void RegisterRelativeOffsetScreens()
{
    RegisterScreen<TQ42_01>(QStringLiteral("TQ42_01"));
    RegisterScreen<TQ42_02>(QStringLiteral("TQ42_02"));
    RegisterScreen<TQ42_03>(QStringLiteral("TQ42_03"));
    RegisterScreen<TQ42_04>(QStringLiteral("TQ42_04"));
    RegisterScreen<TQ42_05>(QStringLiteral("TQ42_05"));
    RegisterScreen<TQ42_NON>(QStringLiteral("TQ42_NON"));
}

// Worked example: Type P, 183 days, SNI 300 gives 183*1540/366 = 770, minus (300-282)/4 = 4.5, so
// 765.5; a share of Yours 60 and Others 40 then gives 459.3.
long double RelativeOffsetTotal()
{
    const QStringList *dependants = GetFieldLst(480);
    const QStringList *shares = GetFieldLst(481);
    const bool shared = FieldChecked(482) && shares && !shares->isEmpty();
    long double total = 0;
    if (!dependants)
        return 0;
    // Only complete four-cell rows are read; a trailing partial row is ignored.
    for (qsizetype r = 0; (r + 1) * 4 <= dependants->size(); ++r) {
        const QString name = (*dependants)[r * 4 + kName];
        if (name.trimmed().isEmpty())
            continue;
        // Days are capped at 366, so the unshared offset never exceeds the type's maximum before
        // the SNI reduction.
        const long long days = std::min<long long>(WholeNumber((*dependants)[r * 4 + kDays]), 366);
        const long double max = (*dependants)[r * 4 + kType].contains(QLatin1Char('P')) ? 1540 : 770;
        long double offset = days * max / 366;
        const long long sni = WholeNumber((*dependants)[r * 4 + kSni]);
        // Below 286 there is no reduction; at 286 the reduction is (286-282)/4 = 1.
        if (sni >= 286)
            offset -= (sni - 282) / 4.0L;
        // A reduction larger than the offset leaves 0 rather than a negative amount.
        if (!(offset > 0))
            offset = 0;
        if (offset > max)
            offset = max;
        // The name match ignores case and stops at the first matching share row; a dependant
        // without a share row keeps the whole offset, as does a row where Yours plus Others is 0.
        if (shared) {
            for (qsizetype s = 0; (s + 1) * 3 <= shares->size(); ++s) {
                if ((*shares)[s * 3 + kName].toUpper() != name.toUpper())
                    continue;
                const long long yours = WholeNumber((*shares)[s * 3 + kYours]);
                const long long others = WholeNumber((*shares)[s * 3 + kOthers]);
                if (yours + others != 0)
                    offset = offset * yours / (yours + others);
                break;
            }
        }
        total += offset;
    }
    return total;
}

long double StoreRelativeOffset()
{
    // Adding 0.5 before truncating rounds half up: 765.5 becomes 766 and 459.3 becomes 459.
    const long double offset = std::truncl(RelativeOffsetTotal() + 0.5L);
    SetFieldVal(483, offset);
    SetFieldVal(222, offset);
    return offset;
}

// ---- page 6401 ---------------------------------------------------------------------

TQ42_01::TQ42_01(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ42_01"), kTitle, 0, "YNP")
{
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 220},
        "<T1>Did you maintain a parent, your spouse's parent or an invalid relative?<.>\n"
        "You maintained a dependant if you lived together, or provided food, clothing and lodging, or helped to pay "
        "their living, medical and educational costs.\n"
        "A relative living overseas or visiting you does not count.")});
}

void TQ42_01::FormShow()
{
    // Yes goes to the dependants table; No clears the item's fields, and the review mark is
    // cleared only when ClearItem returns true; either way No continues to page 6501.
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(6402, sender);
        if (ClearItem({222, 480, 481, 482, 483}))
            ClearReviewMark(QStringLiteral("TQ42_01"));
        MoveTo(6501, sender);
    });
}

// ---- page 6402 ---------------------------------------------------------------------

TQ42_02::TQ42_02(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ42_02"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 55},
                           "<T1>Your dependants<.>\n"
                           "Enter each dependant: P for a parent or your spouse's parent, I for an invalid relative, "
                           "their separate net income and the days you maintained them (366 for the whole year).")});
    XGrid1 = MakeGrid(this, kDependantColumns, 480);
}

void TQ42_02::FormShow()
{
    // The first callback moves on to page 6403; the second checks the rows before the page may be
    // left.
    Handle(
        [](QObject *sender) {
            ClearReviewMark(QStringLiteral("TQ42_02"));
            MoveTo(6403, sender);
        },
        [this] {
            // Rows without a name are skipped; in a named row, Type, SNI and days are checked in
            // that order and only the first blank one is refused.
            for (int r = 1; r < XGrid1->RowCount(); ++r) {
                if (XGrid1->Cells(kName, r).trimmed().isEmpty())
                    continue;
                const std::pair<int, const char *> required[] = {
                    {kType, "'Type' must be completed."},
                    {kSni, "'SNI' must be completed."},
                    {kDays, "'Number of days' must be completed."}};
                for (auto [col, message] : required)
                    if (XGrid1->Cells(col, r).trimmed().isEmpty())
                        return RefuseAtCell(XGrid1, col, r, QString::fromLatin1(message));
            }
        });
}

// ---- page 6403 ---------------------------------------------------------------------

TQ42_03::TQ42_03(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ42_03"), kTitle, 0, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 150},
                           "<T1>Did another person help you to maintain your dependant?<.>\n"
                           "If so, you claim the part of the offset that matches your contribution.")});
}

void TQ42_03::FormShow()
{
    ShowYesNo();
    // Field 482 is unticked on every answer; on Yes, page 6404 ticks it again when shown. On No,
    // the shares in field 481 and the review mark of TQ42_04 are cleared, so the total is not
    // shared.
    Handle([](QObject *sender) {
        SetFieldUnchecked(482);
        if (IsYes(sender))
            return MoveTo(6404, sender);
        ClearField(481);
        ClearReviewMark(QStringLiteral("TQ42_04"));
        MoveTo(6405, sender);
    });
}

// ---- page 6404 ---------------------------------------------------------------------

TQ42_04::TQ42_04(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ42_04"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 55},
                           "<T1>Shares of the maintenance<.>\n"
                           "Enter the percentage of each dependant's maintenance that you provided.")});
    XGrid1 = MakeGrid(this, kShareColumns, 481);
    // A dependant's name (up to 30 characters) takes the room the two
    // percentage columns leave, rather than be cut in a narrow column.
    int spare = XGrid1->width() - 2 * XGrid1->frameWidth() - XGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The spare width is what remains after every column and its grid line; the name column grows
    // only when that amount is positive, so a narrow grid keeps its declared widths.
    for (int col = 0; col < XGrid1->ColCount(); ++col)
        spare -= XGrid1->ColWidths(col) + XGrid1->GridLineWidth();
    if (spare > 0)
        XGrid1->SetColWidths(kName, XGrid1->ColWidths(kName) + spare);
    // Others always follows Yours: Yours 60 gives Others 40, and 150 is cut to 100, giving Others
    // 0. The visible editor is updated too, so it shows 100 rather than the typed value.
    XGrid1->OnKeyUp = [this](int &, Qt::KeyboardModifiers) {
        const int row = XGrid1->Row();
        if (row < 1)
            return;
        const bool named = !XGrid1->Cells(kName, row).trimmed().isEmpty();
        if (XGrid1->Col() == kYours && named) {
            long long yours = WholeNumber(XGrid1->Cells(kYours, row));
            if (yours > 100) {
                yours = 100;
                XGrid1->SetCells(kYours, row, QStringLiteral("100"));
                if (QLineEdit *editor = XGrid1->InplaceEditor(); editor && editor->isVisible())
                    editor->setText(QStringLiteral("100"));
            }
            XGrid1->SetCells(kOthers, row, QString::number(100 - yours));
        } else if (!named) {
            XGrid1->SetCells(kYours, row, QString());
            XGrid1->SetCells(kOthers, row, QString());
        }
    };
    // Enter moves the cursor to the Yours cell of the current data row, at the end of its text.
    XGrid1->OnEnter = [this] {
        if (XGrid1->Row() >= 1) {
            XGrid1->FocusCell(kYours, XGrid1->Row(), true);
            if (QLineEdit *editor = XGrid1->InplaceEditor())
                editor->end(false);
        }
    };
}

void TQ42_04::FormShow()
{
    // Field 482 is ticked here because RelativeOffsetTotal applies the shares only when 482 is
    // ticked and field 481 is not empty.
    SetFieldChecked(482);
    const QStringList *dependants = GetFieldLst(480);
    int row = 1;
    // Names are copied in order from the named dependants each time the page is shown, up to the
    // grid's data rows. Only the name cells of these rows are rewritten; every later row is
    // emptied completely.
    if (dependants)
        for (qsizetype r = 0; (r + 1) * 4 <= dependants->size() && row < XGrid1->RowCount(); ++r)
            if (!(*dependants)[r * 4].trimmed().isEmpty())
                XGrid1->SetCells(kName, row++, (*dependants)[r * 4]);
    for (; row < XGrid1->RowCount(); ++row)
        for (int c = 0; c < XGrid1->ColCount(); ++c)
            XGrid1->SetCells(c, row, QString());
    Handle(
        [](QObject *sender) {
            ClearReviewMark(QStringLiteral("TQ42_04"));
            MoveTo(6405, sender);
        },
        [this] {
            // Only Yours is required, because Others is worked out from it.
            for (int r = 1; r < XGrid1->RowCount(); ++r)
                if (!XGrid1->Cells(kName, r).trimmed().isEmpty() && XGrid1->Cells(kYours, r).trimmed().isEmpty())
                    return RefuseAtCell(XGrid1, kYours, r, QStringLiteral("'Yours' must be completed."));
        });
}

// ---- page 6405 ---------------------------------------------------------------------

TQ42_05::TQ42_05(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ42_05"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 120},
                           "<T1>Your tax offset<.>\n"
                           "Your tax offset for maintaining a parent, your spouse's parent or an invalid relative is "
                           "<V1>.")});
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [this](TTextLbl *, int, QString &text) {
        text = offsetText_;
    };
}

void TQ42_05::FormShow()
{
    // The label's <V1> tag shows offsetText_, so the text is set here before the page is drawn;
    // StoreRelativeOffset writes fields 483 and 222 before the recalculation runs.
    offsetText_ = FormatFloatPattern(StoreRelativeOffset(), QStringLiteral("$###,##0"));
    RecalculateReturnToFixedPoint();
    RegisterAnswer([](QObject *sender) { MoveTo(6501, sender); });
}

// ---- page 6406 ---------------------------------------------------------------------

TQ42_NON::TQ42_NON(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ42_NON"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 100},
                           "<T1>Parent, spouse's parent or invalid relative<.>\n"
                           "As a non-resident you cannot claim this tax offset.")});
}

void TQ42_NON::FormShow()
{
    // A non-resident has field 222 cleared; field 483 is left as it was.
    ClearField(222);
    RegisterAnswer([](QObject *sender) { MoveTo(6501, sender); });
}

}  // namespace dulo
