/*
 * Runs three short interview items: the under-18 excepted income questions (pages 7001 to 7003),
 * the part-year tax-free threshold (7101 to 7105) and family trust distribution tax (7201, 7202).
 * Each screen's FormShow registers an answer handler through Handle that writes the field store
 * and picks the next page with MoveTo, so the page order lives in these handlers. Edits are bound
 * to field numbers in Declare, and textChanged connections recompute fields 121 and 107 as the
 * user types. PartYearThreshold turns the residency dates in fields 513 and 515 into a month
 * count, which CalcPartYearThreshold stores and converts to a dollar threshold.
 */
#include "screens/offsets/OtherItemsScreens.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "platform/DateFormats.h"
#include "program/ScreenRegistry.h"
#include "store/AgeAndUtility.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/PersonDetails.h"
#include "store/ProgramState.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace dulo {

namespace {

const QString kUnder18Title = QStringLiteral("A1 – Other items – Under 18");
const QString kThresholdTitle = QStringLiteral("A2 – Other items – Part-year tax-free threshold");
const QString kTrustTitle =
    QStringLiteral("A3 – Other items – Amount on which family trust distribution tax has been paid");
constexpr int kUnder18Help = 685;
constexpr int kThresholdHelp = 75;

// Age is taken on 30 June 2008 and truncated to whole years, so someone aged 17.9 counts as under
// 18.
bool Under18() { return std::truncl(TaxpayerAgeAt(QDate(2008, 6, 30))) < 18; }

// The month of a date counted in the income year (July 1 … June 12); 0 for
// a blank or unreadable text.
int IncomeYearMonth(const QString &text)
{
    if (DateTextIsBlank(text))
        return 0;
    const int month = ParseShortDate(text.left(10)).month();
    // Counts from July: September (9) gives 3, March (3) gives 9, and June (6) gives 12.
    return month >= 7 ? month - 6 : month + 6;
}


}  // namespace

void RegisterOtherItemsScreens()
{
    RegisterScreen<TQ46_01>(QStringLiteral("TQ46_01"));
    RegisterScreen<TQ46_02>(QStringLiteral("TQ46_02"));
    RegisterScreen<TQ46_03>(QStringLiteral("TQ46_03"));
    RegisterScreen<TQ47_01>(QStringLiteral("TQ47_01"));
    RegisterScreen<TQ47_02>(QStringLiteral("TQ47_02"));
    RegisterScreen<TQ47_02b>(QStringLiteral("TQ47_02b"));
    RegisterScreen<TQ47_02a>(QStringLiteral("TQ47_02a"));
    RegisterScreen<TQA5_01>(QStringLiteral("TQA5_01"));
    RegisterScreen<TQA5_02>(QStringLiteral("TQA5_02"));
}

// A month count of 0 means a full year: 0 or 12 months both give 6000, 9 months give 4500, and the
// result never exceeds 6000.
int TPartYearThreshold::Threshold() const { return std::min((months ? months : 12) * 500, 6000); }

// With `pension` set, both dates are ignored, the month count stays 0 and the threshold is the
// full 6000.
TPartYearThreshold PartYearThreshold(const QString &became, const QString &stopped, bool pension)
{
    const int b = pension ? 0 : IncomeYearMonth(became);
    const int c = pension ? 0 : IncomeYearMonth(stopped);
    TPartYearThreshold t;
    // With only a start date, the count runs from that month to June: becoming a resident in
    // October (4) gives 13 - 4 = 9.
    if (b > 0 && c == 0) {
        t.months = 13 - b;
        t.dateKept = became;
    } else if (b == 0 && c > 0) {
        t.months = c;
        t.dateKept = stopped;
    } else if (b > 0 && c > 0) {
        // With both dates, the start date is the one kept; with the end after the start, September
        // (3) to March (9) gives 9 - 3 + 1 = 7.
        t.dateKept = became;
        t.months = c - b + 1;
        // An end before the start wraps around the year: starting in March (9) and stopping in
        // September (3) gives 3 - 9 + 1 = -5, then 13 - 9 + 3 = 7.
        if (t.months < 0)
            t.months = 13 - b + c;
    }
    // Any count left below 1 is stored as 0, which Threshold reads as a full year.
    if (t.months < 1)
        t.months = 0;
    return t;
}

int CalcPartYearThreshold()
{
    // Field 124 is cleared first, so a date from an earlier run does not remain when no date is
    // kept now.
    ClearField(124);
    // Reads the two dates bound to page 7102's boxes and the pension answer stored by page 7103.
    const TPartYearThreshold t = PartYearThreshold(GetFieldStr(513), GetFieldStr(515), FieldChecked(458));
    if (!t.dateKept.isEmpty())
        SetFieldStr(124, t.dateKept);
    if (t.months >= 1)
        SetFieldInt(123, t.months);
    else
        ClearField(123);
    // Fields 125 and 975 are reset on every calculation, whatever the result.
    SetFieldVal(125, 0);
    ClearField(975);
    return t.Threshold();
}

// ---- page 7001 -------------------------------------------------------------------------------

TQ46_01::TQ46_01(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ46_01"), kUnder18Title, kUnder18Help, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 260},
                           "<T1>Under 18<.>\n"
                           "On 30 June <@TaxYear>, did any of the following apply to you?\n"
                           "   •  you were working full time, or intended to work full time\n"
                           "   •  you were entitled to a disability support pension, or a carer allowance was paid "
                           "for you\n"
                           "   •  you were permanently blind\n"
                           "   •  you were permanently disabled\n"
                           "   •  you received a double orphan pension and little support from relatives\n"
                           "   •  a disability kept you from working full time and you had little support from "
                           "relatives\n"
                           "If you answer Yes, all of your income is taxed at normal rates.")});
}

void TQ46_01::FormShow()
{
    ShowYesNo();
    // Yes clears the excepted income amounts first; if the user declines the clearing, the handler
    // returns before any field changes or move.
    Handle([](QObject *sender) {
        if (IsYes(sender)) {
            if (!ClearItem({511, 512}))
                return;
            SetFieldChecked(969);
            return MoveTo(7101, sender);
        }
        // No clears fields 121 and 122 and leads on to the excepted income page.
        if (IsNo(sender)) {
            ClearField(122);
            ClearField(121);
            SetFieldUnchecked(969);
            MoveTo(7002, sender);
        }
    });
}

// ---- page 7002 -------------------------------------------------------------------------------

TQ46_02::TQ46_02(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ46_02"), kUnder18Title, kUnder18Help, "XP")
{
    SetFieldUnchecked(2329);
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 130},
                           "<T1>Excepted income<.>\n"
                           "Enter your total excepted income and the total of the deductions that relate to it. "
                           "Excepted income is taxed at normal rates: income from employment or a business, "
                           "compensation and superannuation payments, income from a deceased estate, and income "
                           "from property transferred to you as a result of a death, a family breakdown or a "
                           "compensation payment. Do not include tax withheld."),
             decl::Label("lblIncome", {10, 152, 300, 17}, "Total excepted income"),
             decl::Edit("TaxEdit1", {320, 150, 100, 21}, 511, ntCurrency).Max(8).Dec(0),
             decl::Label("lblDeductions", {10, 178, 300, 17}, "Deductions relating to excepted income"),
             decl::Edit("TaxEdit2", {320, 176, 100, 21}, 512, ntCurrency).Max(8).Dec(0),
             decl::TextLbl("exceptedIncomeTextLbl", {10, 210, 610, 20}, "Net excepted income: <V121>")});
    exceptedIncomeTextLbl = Find<TTextLbl>(QStringLiteral("exceptedIncomeTextLbl"));
    // Only tag 121 is filled; other tags in the text are left unchanged.
    exceptedIncomeTextLbl->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        if (tag == 121)
            text = GetFieldText(121);
    };
    // Each keystroke in either box recalculates field 121 and repaints the label.
    for (const char *name : {"TaxEdit1", "TaxEdit2"})
        connect(Edit(name), &QLineEdit::textChanged, this, [this] { DoCalc(); });
}

void TQ46_02::DoCalc()
{
    // Net excepted income is income less deductions, never below zero: 3000 less 3500 gives 0.
    const long double v = std::max<long double>(Edit("TaxEdit1")->NumValue() - Edit("TaxEdit2")->NumValue(), 0);
    ClearField(121);
    ClearField(122);
    // Fields 121 and 122 are cleared first, and 121 is refilled only for someone under 18; a zero
    // result is stored as kEnteredZero rather than 0.
    if (Under18())
        SetFieldVal(121, v == 0 ? kEnteredZero : v);
    exceptedIncomeTextLbl->update();
}

void TQ46_02::LeaveCheck()
{
    const bool income = !Edit("TaxEdit1")->text().trimmed().isEmpty();
    const bool deductions = !Edit("TaxEdit2")->text().trimmed().isEmpty();
    // Refuses only when both boxes are empty and the user is not going back; one filled box passes
    // this test.
    if (!GoingBack() && !income && !deductions) {
        MessageDlg(QStringLiteral("You must complete both data fields on this screen."), mtError, mbOKOnly, 0);
        Edit("TaxEdit1")->setFocus();
        return Veto();
    }
    // Going back with both boxes empty leaves without the zero warning.
    if (!income && !deductions)
        return;
    // Only one stored value of field 121, tested after scaling by 10000 and rounding, leads to the
    // zero-income warning.
    if (std::lround(GetFieldVal(121, false) * 10000) != 11)
        return;
    const TModalResult answer = MessageDlg(
        QStringLiteral("You have entered '0' as your excepted income. All of your income will be taxed\rat the "
                       "special rates applicable to minors. If this is correct, click 'OK'.\rClick 'Cancel' to "
                       "enter the correct details of your excepted income."),
        mtWarning, Btn(mbOK) | Btn(mbCancel), 0);
    // Cancel keeps the screen with focus on the income box; OK lets the leave go ahead.
    if (answer == mrCancel) {
        Edit("TaxEdit1")->setFocus();
        Veto();
    }
}

void TQ46_02::FormShow()
{
    Handle([](QObject *sender) { MoveTo(7101, sender); }, [this] { LeaveCheck(); });
    // Refreshes field 121 and the label from the boxes' current text each time the page shows.
    DoCalc();
}

// ---- page 7003 -------------------------------------------------------------------------------

TQ46_03::TQ46_03(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ46_03"), kUnder18Title, kUnder18Help, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>Under 18<.>\n"
                           "You were 18 years or older on 30 June <@TaxYear>, so this item does not apply to you.")});
}

void TQ46_03::FormShow()
{
    // Whatever button the handler receives, it moves to page 7101.
    Handle([](QObject *sender) { MoveTo(7101, sender); });
}

// ---- page 7101 -------------------------------------------------------------------------------

TQ47_01::TQ47_01(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQ47_01"), kThresholdTitle, kThresholdHelp, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 100},
                           "<T1>Part-year tax-free threshold<.>\n"
                           "During <@IncomeYear>, did you become an Australian resident, or stop being one? If so, "
                           "your tax-free threshold is reduced in proportion to the months you were a resident.")});
}

void TQ47_01::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(7102, sender);
        if (!IsNo(sender))
            return;
        // Sets the position to section 72, screen 1 before the deletion question, matching page
        // 7201, which MoveTo then goes to.
        InterviewPosition = {72, 1};
        // A declined deletion keeps the dates; the interview goes on.
        if (ClearItem({123, 124, 125, 458, 513, 515, 869, 975}))
            SetFieldVal(514, -1);
        MoveTo(7201, sender);
    });
}

// ---- page 7102 -------------------------------------------------------------------------------

TQ47_02::TQ47_02(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQ47_02"), kThresholdTitle, kThresholdHelp, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 80},
                           "<T1>Part-year tax-free threshold<.>\n"
                           "Enter the date you became an Australian resident, the date you stopped being one, or "
                           "both, between 1 July <V99998> and 30 June <V99999>."),
             decl::Label("lblBecame", {10, 102, 300, 17}, "Date you became a resident"),
             decl::Edit("TaxEdit1", {320, 100, 90, 21}, 513, ntDate).Max(10).Chars("0..9,/"),
             decl::Label("lblStopped", {10, 128, 300, 17}, "Date you stopped being a resident"),
             decl::Edit("TaxEdit2", {320, 126, 90, 21}, 515, ntDate).Max(10).Chars("0..9,/")});
    YearTags(Find<TTextLbl>(QStringLiteral("TextLbl1")));
}

void TQ47_02::LeaveCheck()
{
    if (GoingBack())
        return;
    // Blank boxes pass. Each filled date must fall between 1 July 2007 and 30 June 2008 inclusive,
    // and the first box outside that range takes the focus and vetoes the leave.
    for (const char *name : {"TaxEdit1", "TaxEdit2"}) {
        TTaxEdit *box = Edit(name);
        if (DateTextIsBlank(box->text()))
            continue;
        const QDate d = ParseShortDate(box->text().left(10));
        if (d >= IncomeYearStart() && d <= IncomeYearEnd())
            continue;
        MessageDlg(QStringLiteral("The date the change in residency status occurred must be between ") +
                       FormatShortDate(IncomeYearStart()) + QStringLiteral(" and ") +
                       FormatShortDate(IncomeYearEnd()) + QStringLiteral("."),
                   mtError, mbOKOnly, 0);
        box->setFocus();
        return Veto();
    }
}

void TQ47_02::FormShow()
{
    Handle(
        [this](QObject *sender) {
            // Only Next moves on from here; with both dates blank, the pension question on page
            // 7103 is skipped.
            if (!IsNext(sender))
                return;
            const bool none = DateTextIsBlank(Edit("TaxEdit1")->text()) && DateTextIsBlank(Edit("TaxEdit2")->text());
            MoveTo(none ? 7105 : 7103, sender);
        },
        [this] { LeaveCheck(); });
}

// ---- page 7103 -------------------------------------------------------------------------------

TQ47_02b::TQ47_02b(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQ47_02b"), kThresholdTitle, kThresholdHelp, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 100},
                           "<T1>Government pensions and allowances<.>\n"
                           "During <@IncomeYear>, did you receive an assessable Australian Government pension, "
                           "allowance or payment other than youth allowance, Newstart allowance, sickness "
                           "allowance, special benefit or a CDEP payment?")});
}

void TQ47_02b::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        // Only Yes and No record field 458; any other sender returns before field 869 is cleared
        // or the page changes.
        if (IsYes(sender))
            SetFieldChecked(458);
        else if (IsNo(sender))
            SetFieldUnchecked(458);
        else
            return;
        ClearField(869);
        MoveTo(7105, sender);
    });
}

// ---- page 7105 -------------------------------------------------------------------------------

TQ47_02a::TQ47_02a(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQ47_02a"), kThresholdTitle, kThresholdHelp, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 80},
                           "<T1>Part-year tax-free threshold<.>\n"
                           "Your tax-free threshold for <@IncomeYear> is <V1>.")});
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    TextLbl1->OnScreenTag = [this](TTextLbl *, int tag, QString &text) {
        if (tag == 1)
            text = FormatCurrency(threshold_, 0);
    };
}

void TQ47_02a::FormShow()
{
    // The threshold is recomputed on every show, which also rewrites fields 123 to 125 and 975, so
    // returning after changing the dates shows the new figure.
    threshold_ = CalcPartYearThreshold();
    TextLbl1->update();
}

// ---- page 7201 -------------------------------------------------------------------------------

TQA5_01::TQA5_01(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQA5_01"), kTrustTitle, 633, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 100},
                           "<T1>Family trust distribution tax<.>\n"
                           "Did a trust, company or partnership distribute anything to you on which family trust "
                           "distribution tax has been paid?")});
}

void TQA5_01::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(7202, sender);
        if (!IsNo(sender))
            return;
        // A declined deletion keeps the amounts; the interview goes on.
        ClearItem({107, 129, 130});
        // The clearing result is not checked; MoveTo goes to the page that InterviewPosition holds
        // after GoToOtherItemsSummary runs.
        GoToOtherItemsSummary();
        MoveTo(InterviewPosition.pageIndex(), sender);
    });
}

// ---- page 7202 -------------------------------------------------------------------------------

TQA5_02::TQA5_02(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQA5_02"), kTrustTitle, 910, "XP")
{
    Declare({decl::TextLbl("TextLbl2", {10, 10, 610, 80},
                           "<T1>Family trust distribution tax<.>\n"
                           "Enter the total of the distributions that would have been assessable income if the "
                           "tax had not been paid, and the total of the expenses that would have been deductible."),
             decl::Label("lblDistributions", {10, 102, 300, 17}, "Distributions"),
             decl::Edit("TaxEdit1", {320, 100, 100, 21}, 129, ntCurrency).Max(8).Dec(0),
             decl::Label("lblExpenses", {10, 128, 300, 17}, "Deductible expenses"),
             decl::Edit("TaxEdit2", {320, 126, 100, 21}, 130, ntCurrency).Max(8).Dec(0),
             decl::TextLbl("TextLbl1", {10, 160, 610, 20}, "Amount on which the tax has been paid: <V107>"),
             decl::TextLbl("TextLbl3", {10, 185, 610, 20}, "Show <V107> at A3 of your return.")});
    // Both result labels fill only tag 107, from the field store rather than the boxes, so
    // WorkOutAmount must store the field before repainting them.
    for (const char *name : {"TextLbl1", "TextLbl3"})
        Find<TTextLbl>(QLatin1String(name))->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
            if (tag == 107)
                text = FormatCurrency(GetFieldVal(107), 0);
        };
    for (const char *name : {"TaxEdit1", "TaxEdit2"})
        connect(Edit(name), &QLineEdit::textChanged, this, [this] { WorkOutAmount(); });
}

void TQA5_02::WorkOutAmount()
{
    // Each amount is truncated to whole dollars before subtracting: 1200.75 less 300.40 gives 1200
    // - 300 = 900, and a result of zero or less is stored as 0.
    const long double amount =
        std::truncl(Edit("TaxEdit1")->NumValue()) - std::truncl(Edit("TaxEdit2")->NumValue());
    SetFieldVal(107, amount <= 0 ? 0 : amount);
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->update();
    Find<TTextLbl>(QStringLiteral("TextLbl3"))->update();
}

void TQA5_02::FormShow()
{
    // Computing here fills field 107 and the labels on show; the handler computes again so the
    // stored amount matches the boxes when the user leaves for the summary.
    WorkOutAmount();
    Handle([this](QObject *sender) {
        WorkOutAmount();
        GoToOtherItemsSummary();
        MoveTo(InterviewPosition.pageIndex(), sender);
    });
}

}  // namespace dulo
