/*
 * Builds the T8 base amount pages of the zone or overseas forces offset. Each screen is a
 * TBaseAmountScreen with one text label, and its FormShow registers a handler that sets or clears
 * stored fields and then calls MoveTo with the next page number. Pages that show a computed
 * component run Recalc first, and their label reads the fresh field value as currency. The
 * dependants table on TQ38_05 is bound to field 492 and worked out by WorkOutNotionalDependants
 * over rows of seven text cells. RegisterBaseAmountScreens makes each class known by its name.
 */
#include "screens/offsets/BaseAmountScreens.h"

#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "screens/FloatFormat.h"
#include "store/DuloFields.h"
#include "store/IdentifierChecks.h"
#include "store/OffsetItems.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/VariableManager.h"

#include <QLabel>

#include <cmath>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("T8 – Tax offsets – Zone or overseas forces");
// Cell indexes of one notional dependants row. The user enters cells kName to kDays, and
// WorkOutNotionalDependants writes kOffset and kMaxRebate.
constexpr int kName = 0, kAge = 1, kSni = 2, kStudent = 3, kDays = 4, kOffset = 5, kMaxRebate = 6;
// Must match the number of entries in kNotionalColumns, because the grid gets this many columns
// and each row is padded to this size.
constexpr int kCells = 7;
// Highest separate net income that still allows the sole parent component. TQ37_02 sends 1786 or
// more to page 6240, and the labels show 1786 as the cut-off.
constexpr int kSoleParentLimit = 1785;

// One pipe-separated display spec for each grid column, in the order of the cell indexes above.
// TQ38_05 passes the list to SetDisplay.
const QStringList kNotionalColumns = {
    QStringLiteral("Name of dependant\r(Not sent to Quarbel)|2|0|30|1660|F|F|0|||||-1|0|F|F|"),
    QStringLiteral("Age|2|1|8|1661|F|F||F||||-1|0|F|F|"),
    QStringLiteral("SNI|2|1|8|1662|F|F||F||||-1|0|F|F|"),
    QStringLiteral("Student|2|0|1|1663|F|T|1|Y,N|||2|1|2|Y|N|F|F|"),
    QStringLiteral("Days|2|1|3|1664|F|F||F|1|366||-1|0|F|F|"),
    QStringLiteral("Notional tax offset|2|1|30|0|T|F|0|F||||-1|0|F|F|"),
    QStringLiteral("MaxRebate|2|1|8|0|T|F||F||||-1|0|F|F|"),
};

// Trims the text before parsing, and empty or non-numeric text gives 0. So a blank age, income or
// days cell counts as zero.
int Integer(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Whole dollars with thousands separators, so 1786 shows as $1,786.
QString Currency(long double value) { return FormatFloatPattern(value, QStringLiteral("$###,##0")); }

void Recalc() { RecalculateReturnToFixedPoint(); }

// A label showing one field in currency.
void CurrencyTag(TTextLbl *label)
{
    // Reads each tag the label reports as a field number and shows that field's value in currency.
    label->OnScreenTag = [](TTextLbl *, int tag, QString &text) { text = Currency(GetFieldVal(tag)); };
}

}  // namespace

void WorkOutNotionalDependants(QList<QStringList> &rows)
{
    // Pro-rates the yearly rate by days out of 366, then lowers it by a quarter of the income
    // above 282 once income passes 286. Example: 183 days at 282 gives 141, and an income of 290
    // takes off 2, leaving 139.
    const auto amount = [](int days, int rate, int sni) {
        long double a = days * static_cast<long double>(rate) / 366;
        if (sni > 286)
            a -= (sni - 282) / 4.0L;
        a = RoundEven(a);
        // A large income can push the amount below zero, so it is floored at 0.
        return a < 0 ? 0 : a;
    };
    long double largest = 0;
    for (QStringList &row : rows) {
        // Pads short rows so the cell writes below stay in range.
        while (row.size() < kCells)
            row << QString();
        const bool named = !row[kName].isEmpty();
        const int age = Integer(row[kAge]);
        const int sni = Integer(row[kSni]);
        const int days = Integer(row[kDays]);
        // A row counts as a student when the cell holds a Y anywhere, in upper or lower case.
        const bool student = row[kStudent].toUpper().contains(QLatin1Char('Y'));
        // Students get 376 up to age 25 and other dependants get 282 up to age 21; anyone older
        // gets a rate of 0 and so an amount of 0.
        const int rate = student ? (age <= 25 ? 376 : 0) : (age <= 21 ? 282 : 0);
        // Unnamed rows get an empty offset, so partly filled rows add nothing.
        row[kOffset] = named ? FloatToFixed(amount(days, rate, sni), 8, 0) : QString();
        // Only named non-students aged 21 or under get a higher-rate amount, which is worked out
        // at 376 instead of 282.
        if (age > 21 || student || !named) {
            row[kMaxRebate] = QString();
        } else {
            const long double higher = amount(days, 376, sni);
            row[kMaxRebate] = FloatToFixed(higher, 8, 0);
            largest = std::max(largest, higher);
        }
    }
    // Second pass: the first non-student row whose higher-rate amount equals the largest one takes
    // that amount as its offset. The break stops a tie from raising a second row.
    for (QStringList &row : rows) {
        const bool student = row[kStudent].toUpper().contains(QLatin1Char('Y'));
        // A blank higher-rate cell reads as 0.
        const long double higher = row[kMaxRebate].trimmed().isEmpty() ? 0 : Integer(row[kMaxRebate]);
        if (student || higher != largest)
            continue;
        row[kOffset] = row[kName].isEmpty() ? QString() : FloatToFixed(higher, 8, 0);
        break;
    }
}

void RegisterBaseAmountScreens()
{
    RegisterScreen<TQ38_04a>(QStringLiteral("TQ38_04a"));
    RegisterScreen<TQ38_04>(QStringLiteral("TQ38_04"));
    RegisterScreen<TQ38_05>(QStringLiteral("TQ38_05"));
    RegisterScreen<TQ38_12>(QStringLiteral("TQ38_12"));
    RegisterScreen<TQ38_10>(QStringLiteral("TQ38_10"));
    RegisterScreen<TQ38_11>(QStringLiteral("TQ38_11"));
    RegisterScreen<TQ38_13>(QStringLiteral("TQ38_13"));
    RegisterScreen<TQ38_14>(QStringLiteral("TQ38_14"));
    RegisterScreen<TQ38_15>(QStringLiteral("TQ38_15"));
    RegisterScreen<TQ38_16>(QStringLiteral("TQ38_16"));
    RegisterScreen<TQ37_01>(QStringLiteral("TQ37_01"));
    RegisterScreen<TQ37_02>(QStringLiteral("TQ37_02"));
    RegisterScreen<TQ37_04>(QStringLiteral("TQ37_04"));
    RegisterScreen<TQ37_04b>(QStringLiteral("TQ37_04b"));
    RegisterScreen<TQ38_17>(QStringLiteral("TQ38_17"));
    RegisterScreen<TQ38_18>(QStringLiteral("TQ38_18"));
    RegisterScreen<TQ38_09>(QStringLiteral("TQ38_09"));
}

TBaseAmountScreen::TBaseAmountScreen(QWidget *parent, const QString &name, const char *buttons, const QString &text)
    : TQuestionScreen(parent, name, kTitle, 0, buttons)
{
    // Every page's main text goes in TextLbl1, which Label finds by name.
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 160}, text)});
}

TTextLbl *TBaseAmountScreen::Label() const { return Find<TTextLbl>(QStringLiteral("TextLbl1")); }

// ---- 6217 to 6220 ----------------------------------------------------------------------

TQ38_04a::TQ38_04a(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ38_04a"), "XP",
                        "<T1>The base amount<.>\nYour zone or overseas forces tax offset includes a base amount made of "
                        "a notional offset for dependent children or students, your spouse, child-housekeeper and "
                        "housekeeper offsets, a notional sole parent offset and your parent, spouse's parent or invalid "
                        "relative offset.")
{
}

void TQ38_04a::FormShow()
{
    RegisterAnswer([](QObject *sender) { MoveTo(6218, sender); });
}

TQ38_04::TQ38_04(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ38_04"), "YNP",
                        "<T1>Did you have dependent children or students between 1 July 2007 and 30 June 2008?<.>\n"
                        "The amount is at most $376 for each student under <@DependentStudentAgeLimit> and for each "
                        "child under <@DependentChildAgeLimit> who was a resident, whom you maintained and whose "
                        "separate net income was below the cut-off.")
{
}

void TQ38_04::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender)) {
            // Field 2444 records the Yes answer, and No clears it again below.
            SetFieldChecked(2444);
            return MoveTo(6219, sender);
        }
        // On No, the table field 492 is emptied and the review mark removed. People without a
        // spouse then skip past the spouse question to 6226.
        ClearField(492);
        SetFieldUnchecked(2444);
        ClearReviewMark(QStringLiteral("TQ38_04"));
        MoveTo(TFrameWnd::HasSpouse() ? 6220 : 6226, sender);
    });
}

TQ38_05::TQ38_05(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ38_05"), "XP",
                        "<T1>Your dependent children and students<.>\nEnter each dependent child or student: age, "
                        "separate net income, whether a student,\nand the days you maintained them.")
{
    // Shrinks the shared label so the grid fits below it.
    Label()->setGeometry(10, 10, 600, 50);
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 65, 610, 200);
    XGrid1->SetColCount(kCells);
    // WorkOutTable skips row 0, so seven of these eight rows hold dependants.
    XGrid1->SetRowCount(8);
    XGrid1->SetTitleLines(2);
    XGrid1->ShowColHints = false;
    XGrid1->SetDisplay(kNotionalColumns);
    XGrid1->SetColWidths(kName, 170);
    XGrid1->SetColWidths(kMaxRebate, -1);
    // Binds the table to field 492, which TQ38_04 clears when the answer is No.
    SetControlTag(XGrid1, 492);
    YellowBoxLbl = new TTextLbl(this);
    YellowBoxLbl->setObjectName(QStringLiteral("YellowBoxLbl"));
    YellowBoxLbl->setGeometry(10, 280, 610, 100);
    YellowBoxLbl->SetText(QStringLiteral(
        "<s1>Enter the name of the dependent child or student.\n"
        "<s2>Enter the age of the dependent at 30 June 2008.\n"
        "<s3>Enter the dependent's separate net income.\n"
        "<s4>Enter Y if the dependent was a full-time student, N if not.\n"
        "<s5>Enter the number of days you maintained the dependent."));
    // Columns 0 to 4 select help sections 1 to 5 of the yellow box, matching its <s1> to <s5>
    // markers. Each click also refreshes the worked-out cells.
    XGrid1->OnClick = [this] {
        const int col = XGrid1->Col();
        if (col >= 0 && col <= 4)
            YellowBoxLbl->SetCurrentSection(col + 1);
        WorkOutTable();
    };
    // While a row's name cell is empty, any text typed into that row is cleared.
    XGrid1->OnSetEditText = [this](int col, int row, const QString &) {
        if (XGrid1->Cells(kName, row).isEmpty())
            XGrid1->SetCells(col, row, QString());
    };
}

// Copies grid row r into rows[r - 1]. Only the offset and higher-rate cells are written back, so
// the cells the user entered stay as they are.
void TQ38_05::WorkOutTable()
{
    QList<QStringList> rows;
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < kCells; ++c)
            row << XGrid1->Cells(c, r);
        rows << row;
    }
    WorkOutNotionalDependants(rows);
    for (int r = 1; r < XGrid1->RowCount(); ++r)
        for (int c = kOffset; c < kCells; ++c)
            XGrid1->SetCells(c, r, rows[r - 1][c]);
}

void TQ38_05::FormShow()
{
    // Starts on the name help section and shows the worked-out cells before any click.
    YellowBoxLbl->SetCurrentSection(1);
    WorkOutTable();
    RegisterAnswer([this](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQ38_05"));
        WorkOutTable();
        MoveTo(6220, sender);
        // The bound table is stored after the answer: the recompute reads
        // the worked-out rows from the field.
        TFrameWnd::StoreControlsToFields(this);
        Recalc();
    });
}

TQ38_12::TQ38_12(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ38_12"), "XP",
                        "<T1>Notional tax offset for dependent children or students<.>\nYour notional tax offset is "
                        "<V855>.")
{
    CurrencyTag(Label());
}

void TQ38_12::FormShow()
{
    // Recalculates before showing, so <V855> displays the current offset.
    Recalc();
    RegisterAnswer([](QObject *sender) {
        // Without a spouse the spouse component pages are skipped.
        MoveTo(TFrameWnd::HasSpouse() ? 6221 : 6226, sender);
        Recalc();
    });
}

// ---- the spouse, child-housekeeper and housekeeper components ------------------------------

TQ38_10::TQ38_10(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ38_10"), "YNP",
                        "<T1>Did you have a dependent spouse and were you required to reduce, or unable to make, your "
                        "spouse tax offset claim at item T1 because of family tax benefit Part B?<.>\n"
                        "If you have not completed item T1, complete it first.")
{
}

void TQ38_10::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender)) {
            // Field 888 keeps the Yes answer for the spouse component.
            SetFieldChecked(888);
            return MoveTo(6222, sender);
        }
        SetFieldUnchecked(888);
        MoveTo(6225, sender);
    });
}

TQ38_11::TQ38_11(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ38_11"), "XP",
                        "<T1>Spouse component<.>\nThe spouse component of your base amount is <V854>.")
{
    CurrencyTag(Label());
}

void TQ38_11::FormShow()
{
    Recalc();
    RegisterAnswer([](QObject *sender) {
        MoveTo(6226, sender);
        Recalc();
    });
}

TQ38_13::TQ38_13(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ38_13"), "YNP",
                        "<T1>Did you have a dependent child-housekeeper and were you required to reduce, or unable to "
                        "make, the claim because of family tax benefit Part B?")
{
}

void TQ38_13::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender)) {
            // Field 889 keeps the Yes answer for the child-housekeeper component.
            SetFieldChecked(889);
            return MoveTo(6227, sender);
        }
        SetFieldUnchecked(889);
        MoveTo(6230, sender);
    });
}

TQ38_14::TQ38_14(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ38_14"), "XP",
                        "<T1>Child-housekeeper component<.>\nThe child-housekeeper component of your base amount is "
                        "<V891>.")
{
    CurrencyTag(Label());
}

void TQ38_14::FormShow()
{
    Recalc();
    RegisterAnswer([](QObject *sender) { MoveTo(6231, sender); });
}

TQ38_15::TQ38_15(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ38_15"), "P",
                        "<T1>Did you have a housekeeper and were you required to reduce, or unable to make, the claim "
                        "because of family tax benefit Part B?")
{
}

void TQ38_15::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        // Only Yes and No change the fields and the page; any other sender leaves both alone.
        if (IsYes(sender)) {
            SetFieldChecked(890);
            return MoveTo(6232, sender);
        }
        if (IsNo(sender)) {
            SetFieldUnchecked(890);
            MoveTo(6234, sender);
        }
    });
}

TQ38_16::TQ38_16(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ38_16"), "XP",
                        "<T1>Housekeeper component<.>\nThe housekeeper component of your base amount is <V892>.")
{
    CurrencyTag(Label());
}

void TQ38_16::FormShow()
{
    Recalc();
    // Redraws the label after the recalculation so <V892> shows the new value.
    Label()->update();
    RegisterAnswer([](QObject *sender) { MoveTo(6235, sender); });
}

// ---- the sole parent component -----------------------------------------------------------

TQ37_01::TQ37_01(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ37_01"), "YNP",
                        "<T1>Were you a sole parent, or do special circumstances exist?<.>\n"
                        "You were a sole parent if you had the sole care of a dependent child or student.")
{
}

void TQ37_01::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(6236, sender);
        // On No, the income (478), the weeks (479) and the sole parent component (101) are all
        // cleared.
        for (int f : {478, 479, 101})
            ClearField(f);
        MoveTo(6238, sender);
    });
}

TQ37_02::TQ37_02(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ37_02"), "XP",
                        "<T1>Separate net income<.>\nIf the separate net income was <V1> or more, you cannot claim the "
                        "sole parent component.")
{
    Label()->setGeometry(10, 10, 600, 60);
    Declare({decl::Label("StaticText1", {10, 80, 600, 34}, ""),
             decl::Edit("TaxEdit1", {320, 120, 100, 21}, 478, ntCurrency).Max(8)});
    // Ignores the tag and always shows the cut-off, $1,786.
    Label()->OnScreenTag = [](TTextLbl *, int, QString &text) { text = Currency(kSoleParentLimit + 1); };
}

void TQ37_02::FormShow()
{
    Find<QLabel>(QStringLiteral("StaticText1"))
        ->setText(TVariableManager::ReplaceVariables(
            QStringLiteral("Enter the amount of the dependent child or student's separate net income for <@IncomeYear> "
                           "or for the period you had sole care.")));
    RegisterAnswer([this](QObject *sender) {
        // Above the limit, the weeks and the component are cleared and the user goes to the
        // not-eligible page 6240.
        if (Edit("TaxEdit1")->NumValue() > kSoleParentLimit) {
            ClearField(479);
            ClearField(101);
            return MoveTo(6240, sender);
        }
        MoveTo(6237, sender);
    });
}

TQ37_04::TQ37_04(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ37_04"), "XP",
                        "<T1>Weeks of sole care<.>\nEnter the number of weeks you had the sole care of the child or "
                        "student.")
{
    Label()->setGeometry(10, 10, 600, 60);
    Declare({decl::Label("lblWeeks", {10, 80, 300, 17}, "Number of weeks"),
             decl::Edit("TaxEdit1", {320, 78, 60, 21}, 479, ntNumeric).Max(2)});
    // Limits the value to 52; the Max(2) above only limits the number of digits.
    Edit("TaxEdit1")->SetMaxVal(52);
}

void TQ37_04::FormShow()
{
    Handle(
        [](QObject *sender) {
            MoveTo(6238, sender);
            Recalc();
        },
        [this] {
            // Going back skips both checks, so the user can leave with an empty or too-large
            // value.
            if (GoingBack())
                return;
            TTaxEdit *weeks = Edit("TaxEdit1");
            // A value above 52 is set to 52 before the refusal, so the next attempt passes. The
            // return also skips the empty check.
            if (weeks->NumValue() > 52) {
                weeks->SetNumValue(52);
                return Refuse(weeks, QStringLiteral("You entered a number of weeks greater than 52. The value will be "
                                                    "reset to 52."));
            }
            // An empty field is refused, so a zero must be typed as 0.
            if (weeks->text().trimmed().isEmpty())
                Refuse(weeks, QStringLiteral("You must enter the number of weeks.\rIf it was zero, enter '0'. If it "
                                             "was for the full year, enter '52'."));
        });
}

TQ37_04b::TQ37_04b(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ37_04b"), "XP",
                        "<T1>Sole parent component<.>\nThe sole parent component of your base amount is <V101>.")
{
    CurrencyTag(Label());
}

void TQ37_04b::FormShow()
{
    Recalc();
    // Redraws the label so <V101> reflects the recalculated component.
    Label()->update();
    RegisterAnswer([](QObject *sender) { MoveTo(6239, sender); });
}

TQ38_17::TQ38_17(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ38_17"), "XP",
                        "<T1>Parent, spouse's parent or invalid relative component<.>\nThe offset you claimed at item "
                        "T10 adds <V483> to your base amount.")
{
    CurrencyTag(Label());
}

void TQ38_17::FormShow()
{
    Recalc();
    RegisterAnswer([](QObject *sender) { MoveTo(6241, sender); });
}

TQ38_18::TQ38_18(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ38_18"), "XP",
                        "<T1>Sole parent component<.>\nYou are not eligible for the sole parent component because the "
                        "separate net income you entered was equal to or greater than <V1>.")
{
    // Shows the same cut-off as TQ37_02, 1786.
    Label()->OnScreenTag = [](TTextLbl *, int, QString &text) { text = Currency(kSoleParentLimit + 1); };
}

void TQ38_18::FormShow() {}

TQ38_09::TQ38_09(QWidget *parent)
    : TBaseAmountScreen(parent, QStringLiteral("TQ38_09"), "XP",
                        "<T1>Zone or overseas forces tax offset<.>\nYour tax offset is <V220>. If you are entitled to "
                        "both a zone and an overseas forces offset, only the higher one is claimed.")
{
    CurrencyTag(Label());
    // The panel starts hidden and can be found by its object name.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("CalcPanel"));
    panel->setGeometry(10, 180, 600, 150);
    panel->hide();
}

void TQ38_09::FormShow()
{
    // ZoneOffsetCalc runs on every showing before the answer is registered.
    ZoneOffsetCalc();
    RegisterAnswer([](QObject *sender) { MoveTo(6301, sender); });
}

}  // namespace dulo
