/*
 * Registers and implements six of the M2 Medicare levy surcharge pages, each a question screen
 * whose answer handler writes fields and then moves on with MoveTo. The private-cover question on
 * 7501 sets the Y/N flags 119 and 120 and routes to 7502 or 7503, and 7504 records in field 585
 * whether an exemption category applied. The spouse page 7505 reads that flag back to pick 7506 or
 * 7507. It also checks its dates in LeaveCheck and saves its boxes to fields before recalculating.
 * Pages 7508 and 7510 recalculate and lead on to the summary page 7601.
 */
#include "screens/offsets/MedicareSurchargeScreens.h"

#include "framework/Textlbl.h"
#include "platform/DateFormats.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "screens/FloatFormat.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"
#include "store/VariableManager.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace dulo {

namespace {

// Window title shared by every screen registered here.
const QString kTitle = QStringLiteral("M2 – Medicare items – Medicare levy surcharge (MLS)");
// Character rule passed to Chars() for the three spouse name boxes.
const QString kNameChars = QStringLiteral("A..Z,a..z,0..9,-, ,'");

}  // namespace

void RegisterMedicareSurchargeScreens()
{
    RegisterScreen<TQM2_01>(QStringLiteral("TQM2_01"));
    RegisterScreen<TQM2_03>(QStringLiteral("TQM2_03"));
    RegisterScreen<TQM2_02A>(QStringLiteral("TQM2_02A"));
    RegisterScreen<TQM2_04>(QStringLiteral("TQM2_04"));
    RegisterScreen<TQM2_15>(QStringLiteral("TQM2_15"));
    RegisterScreen<TQM2_06>(QStringLiteral("TQM2_06"));
}

// ---- page 7501 ---------------------------------------------------------------------

TQM2_01::TQM2_01(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQM2_01"), kTitle, 860, "YNP")
{
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 200},
        "<T1>Did you and all of your dependants (including your spouse, if you had one with income of their own) "
        "have private patient hospital cover with a registered health insurer for the whole of <@IncomeYear>?<.>\n"
        "You must answer this question. It is compulsory for all taxpayers.")});
}

void TQM2_01::FormShow()
{
    ShowYesNo();
    // Both answers clear 860 and set 2068 to 1, which makes the summary's whole-period row bold;
    // Yes then marks cover for the whole year (120 on, 119 off), zeroes the dependent children in
    // 118 and sets 585 before going to 7502.
    Handle([](QObject *sender) {
        SetFieldUnchecked(860);
        SetFieldInt(2068, 1);
        if (IsYes(sender)) {
            SetFieldUnchecked(119);
            SetFieldChecked(120);
            SetFieldInt(118, 0);
            SetFieldChecked(585);
            return MoveTo(7502, sender);
        }
        // On No, policy dates are cleared only while all three follow-up screens still await
        // review, and then only for the rows not yet confirmed.
        if (NeedsReview(QStringLiteral("TQM2_02")) && NeedsReview(QStringLiteral("TQM2_11")) &&
            NeedsReview(QStringLiteral("TQM2_13"))) {
            // Downloaded policies keep no dates the user has not reviewed.
            if (QStringList *list = GetFieldLst(972)) {
                // Field 972 is a flat list of eight-entry rows and the loop stops at the last
                // complete row, so 17 entries give rows 0 and 1 and the trailing entry is skipped;
                // a row whose entry 7 is "0" loses entries 0 and 1.
                for (qsizetype r = 0; (r + 1) * 8 <= list->size(); ++r)
                    if ((*list)[r * 8 + 7] == QLatin1String("0")) {
                        (*list)[r * 8] = QString();
                        (*list)[r * 8 + 1] = QString();
                    }
                SetFieldLst(972, list);
            }
        }
        // No answer: 119 on and 120 off make the summary show N for whole-period cover.
        SetFieldUnchecked(120);
        SetFieldChecked(119);
        SetFieldUnchecked(585);
        MoveTo(7503, sender);
    });
}

// ---- page 7503 ---------------------------------------------------------------------

TQM2_03::TQM2_03(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQM2_03"), kTitle, 860, "XP")
{
    Declare({decl::Label("StaticText1", {10, 10, 600, 20}, ""),
             decl::TextLbl("TextLbl1", {10, 40, 600, 80},
                           "<T1>Dependent children<.>\n"
                           "Count each child who was your dependant at any time during the year."),
             decl::Edit("TaxEdit2", {500, 130, 40, 21}, 118, ntNumeric).Max(2)});
    auto *caption = Find<QLabel>(QStringLiteral("StaticText1"));
    // The caption builds the income year from fixed literals, so it does not follow the
    // <@IncomeYear> tag used by the text labels.
    caption->setText(QStringLiteral("Enter the number of dependent children you had at any time during ") +
                     QStringLiteral("2007") + QStringLiteral("-") + QStringLiteral("2008") + QStringLiteral(" here"));
    // Keeps the caption beneath its sibling widgets in stacking order.
    caption->lower();
    Edit("TaxEdit2")->setProperty("HelpContext", 921);
}

void TQM2_03::FormShow()
{
    // Only moving forward is checked: an empty box is refused, while 0 is accepted as no children.
    HandleCheckOnly([this] {
        if (GoingBack())
            return;
        if (Edit("TaxEdit2")->text().trimmed().isEmpty())
            Refuse(Edit("TaxEdit2"), QStringLiteral("Dependent children must have a value.\r\rIf you have no dependent "
                                                    "children, enter '0'."));
    });
}

// ---- page 7504 ---------------------------------------------------------------------

TQM2_02A::TQM2_02A(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQM2_02A"), kTitle, 860, "YNP")
{
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 200},
        "<T1>Were you or any of your dependants in a Medicare levy exemption category at any time during "
        "<@IncomeYear>, or did you have dependants who were your dependants for only part of the year?")});
}

void TQM2_02A::FormShow()
{
    ShowYesNo();
    // Yes sets both 585 and 924, No clears both, and 925 is cleared either way; with a spouse the
    // spouse page 7505 comes next whatever the answer, otherwise Yes leads to 7506 and No to 7507.
    Handle([](QObject *sender) {
        const bool yes = IsYes(sender);
        if (yes) {
            SetFieldChecked(585);
            SetFieldChecked(924);
        } else {
            SetFieldUnchecked(585);
            SetFieldUnchecked(924);
        }
        SetFieldUnchecked(925);
        MoveTo(TFrameWnd::HasSpouse() ? 7505 : yes ? 7506 : 7507, sender);
    });
}

// ---- page 7505 ---------------------------------------------------------------------

TQM2_04::TQM2_04(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQM2_04"), kTitle, 1082, "XP")
{
    Declare({
        decl::Panel("pnlSpouse", {0, 0, 600, 470}),
        decl::TextLbl("TextLbl1", {10, 5, 580, 30}, "<T1>Your spouse's details and income<.>").In("pnlSpouse"),
        decl::Label("lblFamily", {10, 45, 150, 17}, "Family name").In("pnlSpouse"),
        decl::Edit("edtFamilyName", {170, 43, 250, 21}, 262).Max(30).Chars(kNameChars).In("pnlSpouse"),
        decl::Label("lblGiven", {10, 73, 150, 17}, "First given name").In("pnlSpouse"),
        decl::Edit("edtGivenName", {170, 71, 150, 21}, 580).Max(15).Chars(kNameChars).In("pnlSpouse"),
        decl::Label("lblOther", {10, 101, 150, 17}, "Other given names").In("pnlSpouse"),
        decl::Edit("edtOtherName", {170, 99, 250, 21}, 581).Max(30).Chars(kNameChars).In("pnlSpouse"),
        decl::Check("chkSpouseFullYear", {10, 131, 560, 21}, "Tick the box if you had a spouse for the full year", 266)
            .In("pnlSpouse"),
        decl::Label("lblFrom", {10, 163, 150, 17}, "Date from").In("pnlSpouse"),
        decl::Edit("fromTaxEdit", {170, 161, 90, 21}, 268, ntDate).In("pnlSpouse"),
        decl::Label("lblTo", {280, 163, 60, 17}, "Date to").In("pnlSpouse"),
        decl::Edit("toTaxEdit", {340, 161, 90, 21}, 269, ntDate).In("pnlSpouse"),
        decl::Label("lblIncome6", {10, 200, 400, 17}, "Spouse's taxable income").In("pnlSpouse"),
        decl::Edit("TaxEdit6", {450, 198, 100, 21}, 270, ntCurrency).Max(8).In("pnlSpouse"),
        decl::TextLbl("TextLbl4", {10, 230, 400, 50},
                      "Your spouse's share of trust income on which the trustee is assessed under section 98, not "
                      "included in your spouse's taxable income")
            .In("pnlSpouse"),
        decl::Label("StaticText4", {10, 230, 400, 50}, "").In("pnlSpouse").Hidden(),
        decl::Edit("TaxEdit8", {450, 228, 100, 21}, 809, ntCurrency).Max(8).In("pnlSpouse"),
        decl::Label("lblIncome9", {10, 290, 400, 36},
                    "Distributions to your spouse on which family trust distribution tax was paid")
            .In("pnlSpouse"),
        decl::Edit("TaxEdit9", {450, 288, 100, 21}, 810, ntCurrency).Max(8).In("pnlSpouse"),
        decl::Label("lblIncome7", {10, 330, 400, 17}, "Your spouse's total reportable fringe benefits amounts")
            .In("pnlSpouse"),
        decl::Edit("TaxEdit7", {450, 328, 100, 21}, 808, ntCurrency).Max(8).In("pnlSpouse"),
    });
    // The declared panel becomes the scrolling content, so all spouse widgets scroll inside a 615
    // by 380 view.
    auto *panel = Find<QWidget>(QStringLiteral("pnlSpouse"));
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(10, 10, 615, 380);
    ScrollBox1->setWidget(panel);
    chkSpouseFullYear = Find<QCheckBox>(QStringLiteral("chkSpouseFullYear"));
    // Ticking the full-year box clears and disables the dates and scrolls 75 units down; unticking
    // enables them and scrolls back to the top.
    connect(chkSpouseFullYear, &QCheckBox::clicked, this, [this] {
        ShowForBox(chkSpouseFullYear->isChecked(), false);
        ScrollBox1->verticalScrollBar()->setValue(chkSpouseFullYear->isChecked() ? 75 : 0);
    });
    // Each date box, when left with text in it, stores the text to its field and reads it back, so
    // the box shows the text as the field holds it.
    for (auto [name, field] : {std::pair{"fromTaxEdit", 268}, std::pair{"toTaxEdit", 269}}) {
        TTaxEdit *box = Edit(name);
        events::OnExit(box, [box, field = field] {
            if (box->text().trimmed().isEmpty())
                return;
            SetFieldStr(field, box->text());
            box->setText(GetFieldStr(field));
        });
    }
}

// Called on clicks with onShow false and on each show with onShow true; field 267 is cleared in
// both cases, and only a full year empties the date fields and boxes.
void TQM2_04::ShowForBox(bool full, bool onShow)
{
    SetFieldUnchecked(267);
    TTaxEdit *from = Edit("fromTaxEdit");
    TTaxEdit *to = Edit("toTaxEdit");
    if (full) {
        SetFieldStr(268, QString());
        SetFieldStr(269, QString());
        from->clear();
        to->clear();
    }
    from->setEnabled(!full);
    to->setEnabled(!full);
    // The income boxes stay shown either way: the days with a spouse, for
    // the whole year or part of it, are tested on the family income.
    auto *textLbl4 = Find<TTextLbl>(QStringLiteral("TextLbl4"));
    auto *staticText4 = Find<QLabel>(QStringLiteral("StaticText4"));
    textLbl4->setFocusPolicy(Qt::NoFocus);
    // The heading takes tab focus only while the dates are editable.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->setFocusPolicy(full ? Qt::NoFocus : Qt::TabFocus);
    // The vision-impaired swap of the trust-income label is done only on show, not on each click.
    if (!onShow)
        return;
    // In vision-impaired mode the plain label, with fuller wording, replaces the rich-text label
    // at the same place.
    if (VisionImpairedMode) {
        staticText4->setText(QStringLiteral("Enter your spouse's share of any trust income on which the trustee is "
                                            "assessed under section 98 and which has not been included in your "
                                            "spouse's taxable income."));
        staticText4->show();
        textLbl4->hide();
    } else {
        staticText4->hide();
        textLbl4->show();
    }
}

void TQM2_04::FormShow()
{
    ScrollBox1->verticalScrollBar()->setValue(0);
    if (FrameWnd && FrameWnd->MainButtons.showInfoButton)
        FrameWnd->MainButtons.showInfoButton(true);
    ShowForBox(chkSpouseFullYear->isChecked(), true);
    // The handler gets three steps: routing on 585 to 7506 or 7507, LeaveCheck, and a step that
    // saves the boxes to fields.
    Handle([](QObject *sender) { MoveTo(FieldChecked(585) ? 7506 : 7507, sender); }, [this] { LeaveCheck(); },
           [this] {
               const QString from = Edit("fromTaxEdit")->text();
               const QString to = Edit("toTaxEdit")->text();
               SetFieldStr(268, from);
               SetFieldStr(269, to);
               const std::pair<const char *, int> amounts[] = {
                   {"TaxEdit6", 270}, {"TaxEdit8", 809}, {"TaxEdit9", 810}, {"TaxEdit7", 808}};
               for (auto [name, field] : amounts)
                   SetFieldVal(field, Edit(name)->NumValue());
               if (chkSpouseFullYear->isChecked())
                   SetFieldChecked(266);
               else
                   SetFieldUnchecked(266);
               if (!DateTextIsBlank(to))
                   SetFieldChecked(267);
               else
                   SetFieldUnchecked(267);
               const QString first = Edit("edtGivenName")->text().trimmed();
               const QString others = Edit("edtOtherName")->text().trimmed();
               // Given names are joined with a single space, so first name X and other names Y Z
               // give X Y Z; with no other names the first name alone is stored in 263.
               SetFieldStr(263, others.isEmpty() ? first : first + QLatin1Char(' ') + others);
               // Recalculation comes before the test of 814, so that field is read after the saved
               // spouse figures are recalculated.
               RecalculateReturnToFixedPoint();
               // When 585 is off, a positive 814 sets 924, and otherwise 117 becomes 366 days and
               // 925 is set; 924 and 925 always end opposite here.
               if (!FieldChecked(585)) {
                   if (GetFieldVal(814) > 0) {
                       SetFieldChecked(924);
                       SetFieldUnchecked(925);
                   } else {
                       SetFieldInt(117, 366);
                       SetFieldChecked(925);
                       SetFieldUnchecked(924);
                   }
               }
               // Any typed date overrides the full-year state saved above, so entered dates always
               // end as part-year (266 off, 267 on).
               if (!from.trimmed().isEmpty() || !to.trimmed().isEmpty()) {
                   SetFieldUnchecked(266);
                   SetFieldChecked(267);
               }
           });
}

void TQM2_04::LeaveCheck()
{
    // Going back skips all checks.
    if (GoingBack())
        return;
    TTaxEdit *fromBox = Edit("fromTaxEdit");
    TTaxEdit *toBox = Edit("toTaxEdit");
    const QString from = fromBox->text();
    const QString to = toBox->text();
    // A date counts as outside when it does not parse or falls before the income year's start or
    // after its end; both end days themselves are accepted.
    const auto outside = [](const QString &text) {
        const QDate d = ParseShortDate(text.trimmed());
        return !d.isValid() || d < IncomeYearStart() || d > IncomeYearEnd();
    };
    // Shows the message, empties the offending box, focuses it and vetoes leaving the page.
    const auto refuseEmptying = [this](TTaxEdit *box, const QString &message) {
        ShowInformation(message);
        box->clear();
        box->setFocus();
        Veto();
    };
    // Checks run in order and stop at the first failure: a period is required unless the full-year
    // box is ticked, each date needs its partner, both must lie in the year, and Date To may equal
    // Date From but not precede it.
    const bool full = chkSpouseFullYear->isChecked();
    if (!full && BlankDateText(from) && BlankDateText(to))
        return Refuse(chkSpouseFullYear, QStringLiteral("No period has been entered."));
    if (!BlankDateText(from)) {
        if (BlankDateText(to))
            return refuseEmptying(toBox, QStringLiteral("If Date From is entered, then Date To must also be "
                                                        "entered.\r\r    If Date To is the end of the year, enter "
                                                        "30/06/2008."));
        if (outside(from))
            return refuseEmptying(fromBox,
                                  QStringLiteral("If Date From is entered, then it must\r      be within the current year."));
    }
    if (!BlankDateText(to)) {
        // A missing Date From is refused without clearing the Date To already typed.
        if (BlankDateText(from))
            return Refuse(fromBox, QStringLiteral("If Date To is entered, then Date From must also be entered.\r\r    "
                                                  "If Date From is the start of the year, enter 01/07/2007."));
        if (outside(to))
            return refuseEmptying(toBox, QStringLiteral("If Date To is entered, then it must\r      be within the "
                                                        "current year.     "));
        if (ParseShortDate(to.trimmed()) < ParseShortDate(from.trimmed()))
            return refuseEmptying(toBox, QStringLiteral("The Date To must be after the Date From."));
    }
    // Every income box must hold text, so 0 passes while blank does not; taxable income is checked
    // first with its own message.
    if (Edit("TaxEdit6")->text().trimmed().isEmpty())
        return Refuse(Edit("TaxEdit6"),
                      QStringLiteral("Enter your spouse's taxable income. If it is zero, enter '0'."));
    for (const char *name : {"TaxEdit8", "TaxEdit9", "TaxEdit7"})
        if (Edit(name)->text().trimmed().isEmpty())
            return Refuse(Edit(name),
                          QStringLiteral("All spouse income fields need to be completed. If it is zero, "
                                         "enter '0'."));
}

// ---- page 7508 ---------------------------------------------------------------------

TQM2_15::TQM2_15(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQM2_15"), kTitle, 860, "XP")
{
    Declare({decl::TextLbl("TextLbl2", {10, 10, 600, 120},
                           "<T1>Days not liable for the surcharge<.>\n"
                           "From the policies you entered, the number of days you were not liable for the Medicare "
                           "levy surcharge is <V117>.")});
    // Only tag 117 is rendered, grouped in thousands with at least one digit, so 0 shows as 0.
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        if (tag == 117)
            text = FormatFloatPattern(GetFieldVal(117), QStringLiteral("###,###,##0"));
    };
}

void TQM2_15::FormShow()
{
    // The day count in 117 is recalculated on each show and the label repainted so the sentence
    // shows the new figure.
    RecalculateReturnToFixedPoint();
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->update();
    // Field 962 decides whether page 7509 follows; otherwise the summary 7601 is next.
    RegisterAnswer([](QObject *sender) { MoveTo(FieldChecked(962) ? 7509 : 7601, sender); });
}

// ---- page 7510 ---------------------------------------------------------------------

TQM2_06::TQM2_06(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQM2_06"), kTitle, 860, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 150},
                           "<T1>No surcharge is payable<.>\n"
                           "Your taxable income for surcharge purposes is below the relevant threshold, so no "
                           "Medicare levy surcharge is payable and no further information is needed.\n"
                           "If you change your income or deductions, answer this item again.")});
}

void TQM2_06::FormShow()
{
    // Recalculates when answered, then goes straight to the summary.
    RegisterAnswer([](QObject *sender) {
        RecalculateReturnToFixedPoint();
        MoveTo(7601, sender);
    });
}

}  // namespace dulo
