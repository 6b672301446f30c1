/*
 * Builds the spouse part of the family tax benefit interview: the spouse question, the spouse
 * details worksheet, the follow-up questions, the marital status grid, the blind pension questions
 * and the waiver notice. Each screen's ChildFormShow installs a validator through ValidateWith and
 * an answer handler through HandleAnswers. Validators clear shell::LeaveAllowed to keep the reader
 * on the screen, and handlers pick the next page with SetScreen. The screens share the program's
 * field store, the current spouse index and shell::LeaveAllowed. RegisterSpouseScreens adds every
 * class here to the screen factory under its class name.
 */
#include "modules/ftb/FTBSpouseScreens.h"

#include "calc/FTBHelpers.h"
#include "framework/FrameOperations.h"
#include "framework/FrameServices.h"
#include "framework/SharedUIRoutines.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBFields.h"
#include "modules/ftb/FTBPersonCascades.h"
#include "modules/ftb/FTBScreenFactory.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/ModuleShell.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/ProgramState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace dulo::ftb {

namespace {

// Bounds of the income year for the date checks: a spouse's birth must come before kYearStart, a
// death must fall between the two inclusive, and the marital status grid must cover the whole
// span.
const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
// Passed unchanged to the Chars filter of the three name edits on screen 18.
const QString kNameChars = QStringLiteral("A..Z,a..z,0..9,-, ,'");

// Accepts only the fixed day/month/year form after trimming; blank or malformed text gives an
// invalid QDate, which every caller here treats as nothing to check.
QDate ParseDate(const QString &text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// Whitespace-only text counts as blank, the same as empty text.
bool Blank(const QLineEdit *edit) { return edit->text().trimmed().isEmpty(); }

// Writes an empty list only when GetFieldLst reports one for the field, so a field that is already
// empty is not written again.
void EmptyList(int field)
{
    if (GetFieldLst(field))
        SetFieldLst(field, {});
}

// Shared refusal path: shows the message, moves focus to the offending control when one is given,
// and clears LeaveAllowed so the frame keeps the screen.
void Refuse(const QString &message, QWidget *focus)
{
    ShowError(message);
    if (focus)
        focus->setFocus();
    shell::LeaveAllowed = false;
}

// Items are No at index 0 and Yes at index 1, and the combo starts at index -1, which is the
// unanswered state that TQFTB_06b tests with currentIndex() < 0. The question text becomes the
// screen reader caption.
QComboBox *YesNoCombo(QWidget *parent, const char *name, const QRect &bounds, const QString &question)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setGeometry(bounds);
    combo->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    combo->setCurrentIndex(-1);
    shell::SetReaderCaption(combo, question);
    return combo;
}

// A combo answering a check box pair: chosen from the pair, and mirrored
// into it on every change.
void PairCombo(QComboBox *combo, int yesField, int noField)
{
    // No wins if both fields are checked, and neither checked leaves the combo unanswered. The
    // selection is made before the connect below, so loading the stored answer does not write it
    // back.
    if (FieldChecked(noField))
        SelectComboText(combo, QStringLiteral("No"));
    else if (FieldChecked(yesField))
        SelectComboText(combo, QStringLiteral("Yes"));
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo, yesField, noField] {
        // Going back to -1 writes nothing, so the stored pair keeps its last answer.
        if (combo->currentIndex() < 0)
            return;
        // Yes checks yesField and unchecks noField; anything else does the reverse, so exactly one
        // of the two ends up checked after a choice.
        const bool yes = combo->currentText() == QLatin1String("Yes");
        if (yes) {
            SetFieldChecked(yesField);
            SetFieldUnchecked(noField);
        } else {
            SetFieldChecked(noField);
            SetFieldUnchecked(yesField);
        }
    });
}

// Reads field 710 of each spouse worksheet in index order. Both grid picklists use these names, so
// a grid entry matches the calculated name that screen 18 stores in that field.
QStringList SpouseNames()
{
    QStringList names;
    for (int index = 0; index < SpouseCount(); ++index)
        names << FTBWorksheetText(kSpouseKind, index, 710);
    return names;
}

// Shown by TQFTB_08::ExitCell before an agreed percentage is kept in column 3.
const QString kSplitWarning = QStringLiteral(
    "Are you sure you wish to split your FTB entitlement with your spouse?\r\n\r\nBy entering a value in this field "
    "you are indicating that you wish to split your FTB with your spouse during this period. This will result in a "
    "reduction in your entitlement. The other person can claim the balance of the entitlement. Splitting your FTB "
    "entitlement in this manner is only permitted if your family \u2013 during this period \u2013 was a blended "
    "family or if you have separated from your spouse since this period.\r\n\r\nNote: The 'agreed percentage' of FTB "
    "entitlement referred to here is entirely different to the 'shared care percentage' for individual dependants.");

}  // namespace

// Returns empty only when all four parts are empty. Otherwise it joins the parts with single
// spaces even when a part is empty. For example, given "A", other empty, family "B", tfn empty and
// exempt gives "A  B (TFN Exempt)", and the same input without exemption gives "A  B ()".
QString SpouseDisplayName(const QString &given, const QString &other, const QString &family, const QString &tfn,
                          bool exempt)
{
    // The exemption flag alone gives no name, which matches the rule in TQFTB_06::NamePartsFilled.
    if (given.isEmpty() && other.isEmpty() && family.isEmpty() && tfn.isEmpty())
        return QString();
    const QString number = tfn.isEmpty() && exempt ? QStringLiteral("TFN Exempt") : tfn;
    return given + QLatin1Char(' ') + other + QLatin1Char(' ') + family + QStringLiteral(" (") + number +
           QLatin1Char(')');
}

// ---- screen 17 --------------------------------------------------------------------------------

TQFTB_05a::TQFTB_05a(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_05a", 506,
                   QStringLiteral("<T1>Did you have a spouse at any time during <@StartTaxYear_Long> to "
                                  "<@EndTaxYear_Long>?<.>\n"
                                  "A spouse includes a person, whether of the same sex or the opposite sex, with whom "
                                  "you lived in a relationship as a couple."))
{
}

// The review label appears when the general spouse lookup key is flagged. TQFTB_06 checks its own
// key, which adds the spouse's name.
void TQFTB_05a::ChildFormShow(QObject *sender)
{
    TFTBQuestion::ChildFormShow(sender);
    if (FTBLookupNeedsReview(kSpouseLookup))
        ShowReviewLabel(true);
}

// Yes stores "1" in field 1269 and goes to screen 18. No stores "0" and goes to screen 22 only
// when no spouse is stored. With spouses already entered, No leaves 1269 unchanged, shows the
// error and goes to screen 18 so they can be deleted there. Every branch returns true.
bool TQFTB_05a::Answer(bool yes)
{
    if (yes) {
        SetFieldStr(1269, QStringLiteral("1"));
        SetScreen(18);
    } else if (SpouseCount() == 0) {
        SetFieldStr(1269, QStringLiteral("0"));
        SetScreen(22);
    } else {
        ShowError(QStringLiteral("You have already entered spouse information.\r\rYou should delete these spouses "
                                 "individually from the next screen."));
        SetScreen(18);
    }
    return true;
}

// ---- screen 18 --------------------------------------------------------------------------------

namespace {

// Where a reader's focus on the address or income heading scrolls the box to.
constexpr int kAddressScroll = 288;
constexpr int kIncomeScroll = 413;
constexpr int kScrollBoxHeight = 420;
// 413 + 420 = 833, so the panel is 833 high and the box's scroll range (833 - 420 = 413) reaches
// exactly kIncomeScroll.
constexpr int kScrollContentHeight = kIncomeScroll + kScrollBoxHeight;

}  // namespace

// Declares every field inside pnlScroll, fetches the widgets by name, wraps the panel in a scroll
// box, wires the name rebuild, and opens the worksheet that matches the current spouse index.
TQFTB_06::TQFTB_06(QWidget *parent) : TFTBScreen(parent, "TQFTB_06", 506)
{
    SetAccessibleTabOrder(false);
    Declare({
        // As tall as the box's scroll range needs for the two headings' positions
        // (288 and 413, with the box 420 high); the address and income parts
        // start just below them.
        decl::Panel("pnlScroll", {0, 0, 610, kScrollContentHeight}),
        shell::FitTextLbl("TextLbl1", {10, 4, 600, 24}, "<T1>Spouse details<.>").In("pnlScroll"),
        decl::Edit("TaxEditCalcedName", {0, 0, 10, 21}, 710).In("pnlScroll"),
        shell::FitTextLbl("lblFamily", {10, 36, 200, 20}, "Family name").In("pnlScroll"),
        decl::Edit("TaxEditFamily", {220, 34, 250, 21}, 712).Max(30).Chars(kNameChars).In("pnlScroll"),
        shell::FitTextLbl("lblGiven1", {10, 66, 200, 20}, "Given name").In("pnlScroll"),
        decl::Edit("TaxEditGiven1", {220, 64, 150, 21}, 713).Max(15).Chars(kNameChars).In("pnlScroll"),
        shell::FitTextLbl("lblGiven2", {10, 96, 200, 20}, "Other given names").In("pnlScroll"),
        decl::Edit("TaxEditGiven2", {220, 94, 250, 21}, 714).Max(30).Chars(kNameChars).In("pnlScroll"),
        shell::FitTextLbl("lblDOB", {10, 126, 200, 20}, "Date of birth").In("pnlScroll"),
        decl::Edit("TaxEditDOB", {220, 124, 90, 21}, 715, ntDate).Max(10).In("pnlScroll"),
        shell::FitTextLbl("lblDOD", {10, 150, 200, 34}, "Date of death (if within the income year)").In("pnlScroll"),
        decl::Edit("TaxEditDOD", {220, 154, 90, 21}, 716, ntDate).Max(10).In("pnlScroll"),
        shell::FitTextLbl("lblTFN", {10, 186, 200, 20}, "Tax file number").In("pnlScroll"),
        decl::Edit("TaxeditTFN", {220, 184, 100, 21}, 723, ntTFN).In("pnlScroll"),
        decl::Check("CheckBoxTFNExemption", {330, 184, 280, 21}, "click here to claim TFN exemption", 730).In("pnlScroll"),
        shell::FitTextLbl("lblSex", {10, 216, 200, 20}, "Sex").In("pnlScroll"),
        decl::Panel("pnlSex", {220, 214, 250, 24}).In("pnlScroll"),
        decl::Check("chbSexMale", {0, 0, 100, 21}, "Male", 725).In("pnlSex"),
        decl::Check("chbSexFemale", {110, 0, 100, 21}, "Female", 726).In("pnlSex"),
        shell::FitTextLbl("lblAddress", {10, 292, 600, 20}, "<T1>Postal address<.>").In("pnlScroll"),
        decl::Edit("TaxEditAddress1", {220, 316, 300, 21}, 1100).Max(38).In("pnlScroll"),
        decl::Edit("TaxEditAddress2", {220, 342, 300, 21}, 1101).Max(38).In("pnlScroll"),
        shell::FitTextLbl("lblSuburb", {10, 370, 200, 20}, "Suburb or town").In("pnlScroll"),
        decl::Edit("TaxEditSuburb", {220, 368, 220, 21}, 1102).Max(27).In("pnlScroll"),
        shell::FitTextLbl("lblState", {10, 396, 200, 20}, "State").In("pnlScroll"),
        decl::Edit("TaxEditState", {220, 394, 50, 21}, 1103).Max(3).In("pnlScroll"),
        shell::FitTextLbl("lblPostcode", {280, 396, 80, 20}, "Postcode").In("pnlScroll"),
        decl::Edit("TaxEditPostcode", {360, 394, 50, 21}, 1104, ntPCode).Max(4).Chars("0..9").In("pnlScroll"),
        shell::FitTextLbl("lblCountry", {10, 422, 200, 20}, "Country (if not Australia)").In("pnlScroll"),
        decl::Edit("TaxEditCountry", {220, 420, 200, 21}, 1105).Max(20).In("pnlScroll"),
        shell::FitTextLbl("lblIncome", {10, 452, 600, 20}, "<T1>Your spouse's income<.>").In("pnlScroll"),
        shell::FitTextLbl("lbl717", {10, 478, 300, 20}, "Taxable income").In("pnlScroll"),
        decl::Edit("TaxEditTaxable", {320, 476, 100, 21}, 717, ntCurrency).Max(8).Dec(0).Chars("0..9").In("pnlScroll"),
        shell::FitTextLbl("lbl718", {10, 504, 300, 20}, "Reportable fringe benefits").In("pnlScroll"),
        decl::Edit("TaxEditFringe", {320, 502, 100, 21}, 718, ntCurrency).Max(8).Dec(0).Chars("0..9").In("pnlScroll"),
        shell::FitTextLbl("lbl719", {10, 530, 300, 20}, "Net rental property losses").In("pnlScroll"),
        decl::Edit("TaxEditRental", {320, 528, 100, 21}, 719, ntCurrency).Max(8).Dec(0).Chars("0..9").In("pnlScroll"),
        shell::FitTextLbl("lbl720", {10, 556, 300, 20}, "Tax free pensions or benefits").In("pnlScroll"),
        decl::Edit("TaxEditPensions", {320, 554, 100, 21}, 720, ntCurrency).Max(8).Dec(0).Chars("0..9").In("pnlScroll"),
        shell::FitTextLbl("lbl721", {10, 582, 300, 20}, "Target foreign income").In("pnlScroll"),
        decl::Edit("TaxEditForeign", {320, 580, 100, 21}, 721, ntCurrency).Max(8).Dec(0).Chars("0..9").In("pnlScroll"),
        shell::FitTextLbl("lbl722", {10, 608, 300, 20}, "Deductible child maintenance expenditure").In("pnlScroll"),
        decl::Edit("TaxEditMaintenance", {320, 606, 100, 21}, 722, ntCurrency).Max(8).Dec(0).Chars("0..9").In("pnlScroll"),
    });
    // Hidden edit bound to field 710. It holds the display name that RebuildName computes, which
    // other screens read back through FTBWorksheetText.
    TaxEditCalcedName = Find<TTaxEdit>(QStringLiteral("TaxEditCalcedName"));
    TaxEditCalcedName->hide();
    TaxEditFamily = Find<TTaxEdit>(QStringLiteral("TaxEditFamily"));
    TaxEditGiven1 = Find<TTaxEdit>(QStringLiteral("TaxEditGiven1"));
    TaxEditGiven2 = Find<TTaxEdit>(QStringLiteral("TaxEditGiven2"));
    TaxEditDOB = Find<TTaxEdit>(QStringLiteral("TaxEditDOB"));
    TaxEditDOD = Find<TTaxEdit>(QStringLiteral("TaxEditDOD"));
    TaxeditTFN = Find<TTaxEdit>(QStringLiteral("TaxeditTFN"));
    CheckBoxTFNExemption = Find<QCheckBox>(QStringLiteral("CheckBoxTFNExemption"));
    chbSexMale = Find<QCheckBox>(QStringLiteral("chbSexMale"));
    chbSexFemale = Find<QCheckBox>(QStringLiteral("chbSexFemale"));
    // The six income edits in declaration order; CloseProc requires each of them to be filled.
    for (const char *name : {"TaxEditTaxable", "TaxEditFringe", "TaxEditRental", "TaxEditPensions", "TaxEditForeign",
                             "TaxEditMaintenance"})
        Amounts << Find<TTaxEdit>(QLatin1String(name));
    shell::SetReaderCaption(TaxEditFamily, QStringLiteral("Spouse's family name"));
    shell::SetReaderCaption(TaxEditGiven1, QStringLiteral("Spouse's given name"));
    shell::SetReaderCaption(TaxEditGiven2, QStringLiteral("Spouse's other given names"));
    // TaxEditAddress looks the edit up by name on each call, so no member holds it.
    shell::SetReaderCaption(TaxEditAddress(), QStringLiteral("Postal address line 1"));
    InstallStateCodeKeys(Find<TTaxEdit>(QStringLiteral("TaxEditState")));

    // The box is 420 high and the 833-high panel it takes over scrolls vertically inside it.
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(0, 0, 630, kScrollBoxHeight);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidget(Find<QWidget>(QStringLiteral("pnlScroll")));
    if (VisionImpairedMode) {
        // The screen keeps its own tab order; a reader still reaches every
        // text, and the address and income headings bring their part into view.
        SetLabelsTabStop(this, true);
        auto *address = Find<TTextLbl>(QStringLiteral("lblAddress"));
        auto *income = Find<TTextLbl>(QStringLiteral("lblIncome"));
        // focusChanged fires for focus moves anywhere in the application. The lambda acts only on
        // the two heading labels, and the connection ends with this screen because the screen is
        // the context object.
        connect(qApp, &QApplication::focusChanged, this, [this, address, income](QWidget *, QWidget *now) {
            if (now == address)
                ScrollBox1->verticalScrollBar()->setValue(kAddressScroll);
            else if (now == income)
                ScrollBox1->verticalScrollBar()->setValue(kIncomeScroll);
        });
    }

    // Any change to a name part or the TFN rebuilds the hidden display name, so field 710 is
    // current before CloseProc compares names.
    for (TTaxEdit *edit : {TaxEditFamily, TaxEditGiven1, TaxEditGiven2, TaxeditTFN})
        connect(edit, &QLineEdit::textChanged, this, [this] { RebuildName(); });
    connect(CheckBoxTFNExemption, &QCheckBox::toggled, this, [this] { ExemptionChanged(); });
    // The two sex check boxes behave as an exclusive pair: clicking one calls
    // UncheckOtherCheckBoxes for it.
    connect(chbSexMale, &QCheckBox::clicked, this, [this] { UncheckOtherCheckBoxes(chbSexMale, false); });
    connect(chbSexFemale, &QCheckBox::clicked, this, [this] { UncheckOtherCheckBoxes(chbSexFemale, false); });

    // -2, which screen 19 stores on Yes, becomes -1 and opens the worksheet list. -1 with stored
    // spouses becomes 0. Worksheet numbers are one above the index, so index 2 opens worksheet 3,
    // and CloseProc maps back with CurrentWorksheetNo() - 1.
    if (shell::TFrameWnd *frame = Frame()) {
        frame->ActionPanel->show();
        int current = CurrentSpouse();
        if (current == -2)
            current = -1;
        else if (current == -1 && SpouseCount() > 0)
            current = 0;
        SetCurrentSpouse(current);
        if (current == -1)
            frame->OpenWorksheetList(kSpouseKind);
        else
            frame->OpenWorksheet(kSpouseKind, current + 1);
    }
}

QLineEdit *TQFTB_06::TaxEditAddress() const { return Find<TTaxEdit>(QStringLiteral("TaxEditAddress1")); }

// True when any of given, other, family or TFN is non-blank. The exemption check box alone does
// not count.
bool TQFTB_06::NamePartsFilled() const
{
    return !Blank(TaxEditGiven1) || !Blank(TaxEditGiven2) || !Blank(TaxEditFamily) || !Blank(TaxeditTFN);
}

void TQFTB_06::RebuildName()
{
    TaxEditCalcedName->setText(SpouseDisplayName(TaxEditGiven1->text().trimmed(), TaxEditGiven2->text().trimmed(),
                                                 TaxEditFamily->text().trimmed(), TaxeditTFN->text().trimmed(),
                                                 CheckBoxTFNExemption->isChecked()));
}

// Checking exemption clears, disables and greys the TFN edit. Unchecking enables it and sets it
// back to white but does not restore the old number. The explicit rebuild covers unchecking, where
// the TFN text does not change and so no textChanged fires.
void TQFTB_06::ExemptionChanged()
{
    const bool exempt = CheckBoxTFNExemption->isChecked();
    if (exempt)
        TaxeditTFN->clear();
    TaxeditTFN->setEnabled(!exempt);
    QPalette p = TaxeditTFN->palette();
    p.setColor(QPalette::Base, exempt ? QColor(Qt::lightGray) : QColor(Qt::white));
    TaxeditTFN->setPalette(p);
    RebuildName();
}

// Runs ExemptionChanged first so the TFN edit's enabled state matches the loaded check box. When
// the name is non-empty, the review mark for that spouse's key is cleared right after the label is
// shown, so it shows on one visit only.
void TQFTB_06::ChildFormShow(QObject *)
{
    ExemptionChanged();
    const QString key = kSpouseLookup + TaxEditCalcedName->text();
    if (FTBLookupNeedsReview(key))
        ShowReviewLabel(true);
    if (!TaxEditCalcedName->text().isEmpty())
        ClearLookupReviewMark(key);
    ValidateWith([this] { CloseProc(); });
    HandleAnswers([this](QObject *sender) { ChildFormYesNoClick(sender); });
}

// Syncs the current spouse from the open worksheet before anything else, so the rename and the
// later checks use the right index. With name parts present and a stored name, references to the
// worksheet's name are renamed to the rebuilt one; with none, the hidden name is cleared.
void TQFTB_06::CloseProc()
{
    shell::TFrameWnd *frame = Frame();
    if (frame)
        SetCurrentSpouse(frame->CurrentWorksheetNo() - 1);
    RebuildName();
    if (NamePartsFilled()) {
        const int index = CurrentSpouse();
        if (FTBWorksheetHasValue(kSpouseKind, index, 710))
            RenamePersonReferences(FTBWorksheetText(kSpouseKind, index, 710), TaxEditCalcedName->text());
    } else {
        TaxEditCalcedName->clear();
    }
    // A missing TFN without exemption is refused only when the screen has data. A fully blank
    // screen returns here with LeaveAllowed left as it was.
    if (Blank(TaxeditTFN) && !CheckBoxTFNExemption->isChecked()) {
        if (ScreenHasData(this))
            Refuse(QStringLiteral("You must specify your spouse's tax file number or check TFN exemption."),
                   TaxeditTFN);
        return;
    }
    // Starts from allowed so that the Require calls below can each clear it, and the test after
    // them stops before the cross-field checks.
    shell::LeaveAllowed = true;
    // Both numbers lose every non-digit before comparing, so "123 456 789" and "123-456-789" count
    // as equal. Field 1 is the number the message calls the reader's own.
    const auto digits = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("[^0-9]"))); };
    if (!Blank(TaxeditTFN) && digits(TaxeditTFN->text()) == digits(GetFieldStr(1))) {
        Refuse(QStringLiteral("Your spouse's tax file number cannot be the same as your tax file number."), TaxeditTFN);
        return;
    }
    // These Require calls are used for names, the sex pair and the amounts as well as the date.
    // With several gaps, each one may refuse in turn before the test below returns.
    RequireDate(TaxEditFamily, QStringLiteral("Enter the 'Family name' for this spouse."), true);
    RequireDate(TaxEditDOB, QStringLiteral("Enter the 'Date of birth' for this spouse."), true);
    RequireEitherChecked(chbSexMale, chbSexFemale, QStringLiteral("Enter the 'Sex' of this spouse."), true);
    for (TTaxEdit *amount : Amounts)
        RequireDate(amount,
                    QStringLiteral("Fill in all your spouse's income details (enter '0' where there was no income or "
                                   "expenditure)."),
                    true);
    if (!shell::LeaveAllowed)
        return;
    // A TFN together with the exemption check is refused, with focus sent to the check box.
    if (!Blank(TaxeditTFN) && CheckBoxTFNExemption->isChecked()) {
        Refuse(QStringLiteral("There is no need to specify a TFN exemption when you have entered a tax file number. "
                              "\rYou should uncheck 'TFN exemption claimed'."),
               CheckBoxTFNExemption);
        return;
    }
    // Blank or malformed dates are invalid and skip the test. A birth date on kYearStart itself is
    // refused as well as any later one.
    const QDate born = ParseDate(TaxEditDOB->text());
    if (born.isValid() && born >= kYearStart) {
        Refuse(QStringLiteral("Check your spouse's date of birth. Date of birth must be before the start of the "
                              "income year."),
               TaxEditDOB);
        return;
    }
    // Death is the last check, so a refusal needs no return; a date outside kYearStart to kYearEnd
    // inclusive is refused and a blank one passes.
    const QDate died = ParseDate(TaxEditDOD->text());
    if (died.isValid() && (died < kYearStart || died > kYearEnd))
        Refuse(QStringLiteral("Check your spouse's date of death. If your spouse did not die within this income "
                              "year, leave this field blank."),
               TaxEditDOD);
}

// The next page is set before the test. A screen with data but no name part keeps the reader here,
// and the action panel shown by the constructor is hidden only when leaving is still allowed.
void TQFTB_06::ChildFormYesNoClick(QObject *)
{
    SetScreen(19);
    if (ScreenHasData(this) && !NamePartsFilled())
        shell::LeaveAllowed = false;
    if (shell::LeaveAllowed && Frame())
        Frame()->ActionPanel->hide();
}

// ---- screen 19 --------------------------------------------------------------------------------

TQFTB_06a::TQFTB_06a(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_06a", 506,
                   QStringLiteral("<T1>Did you have another spouse at any time during <@StartTaxYear_Long> to "
                                  "<@EndTaxYear_Long>?<.>\n"
                                  "Include a spouse who died or from whom you separated during this period."))
{
}

// Yes sets the current spouse to -2, stores "0" in field 1271 and goes back to screen 18 for
// another spouse. No stores "1" and routes by count: two or more spouses go to the grid on screen
// 21, one to screen 20, and none empties list 1250, stores "0" in 1269 as screen 17's No does, and
// goes to screen 22.
bool TQFTB_06a::Answer(bool yes)
{
    if (yes) {
        SetCurrentSpouse(-2);
        SetFieldStr(1271, QStringLiteral("0"));
        SetScreen(18);
        return true;
    }
    SetFieldStr(1271, QStringLiteral("1"));
    const int spouses = SpouseCount();
    if (spouses >= 2) {
        SetScreen(21);
    } else if (spouses == 1) {
        SetScreen(20);
    } else {
        EmptyList(1250);
        SetFieldStr(1269, QStringLiteral("0"));
        SetScreen(22);
    }
    return true;
}

// ---- screen 20 --------------------------------------------------------------------------------

TQFTB_06b::TQFTB_06b(QWidget *parent) : TFTBScreen(parent, "TQFTB_06b", 539)
{
    // Each question text serves both as its label and as the reader caption of its combo.
    const QString q1 = QStringLiteral("Did you have a spouse on <@StartTaxYear_Long>?");
    const QString q2 = QStringLiteral("Were you widowed or did you separate from your spouse during the income year?");
    const QString q3 = QStringLiteral("Was your family a blended family at any time during the income year?");
    Declare({
        shell::FitTextLbl("TextLbl1", {10, 4, 600, 24}, "<T1>Your spouse<.>"),
        shell::FitTextLbl("lblQ1", {10, 40, 450, 40}, q1),
        shell::FitTextLbl("lblQ2", {10, 90, 450, 40}, q2),
        shell::FitTextLbl("lblQ3", {10, 140, 450, 40}, q3),
    });
    cboSpouseAtStart = YesNoCombo(this, "cboSpouseAtStart", {480, 40, 80, 21}, q1);
    cboWidowedOrSeparated = YesNoCombo(this, "cboWidowedOrSeparated", {480, 90, 80, 21}, q2);
    cboBlendedFamily = YesNoCombo(this, "cboBlendedFamily", {480, 140, 80, 21}, q3);
    // Each combo reads and writes its own pair of check fields, so the answers are kept only in
    // those fields.
    PairCombo(cboSpouseAtStart, 1275, 1276);
    PairCombo(cboWidowedOrSeparated, 1253, 1255);
    PairCombo(cboBlendedFamily, 1254, 1256);
}

// Spouse at start Yes, widowed or separated No and blended No skips the grid: list 1250 is emptied
// and the next page is 22. Any other complete answer, such as Yes, Yes, No, goes to the grid on
// screen 21.
void TQFTB_06b::ChildFormShow(QObject *)
{
    ValidateWith([this] { CloseProc(); });
    HandleAnswers([this](QObject *) {
        if (GoingBack() || !shell::LeaveAllowed)
            return;
        // The table is emptied only for a complete answer; an incomplete one
        // is refused when the screen is left.
        const bool answered = cboSpouseAtStart->currentIndex() >= 0 && cboWidowedOrSeparated->currentIndex() >= 0 &&
                              cboBlendedFamily->currentIndex() >= 0;
        if (answered && !ComboSelectedIs(cboBlendedFamily, QStringLiteral("Yes")) &&
            !ComboSelectedIs(cboWidowedOrSeparated, QStringLiteral("Yes")) &&
            !ComboSelectedIs(cboSpouseAtStart, QStringLiteral("No"))) {
            EmptyList(1250);
            SetScreen(22);
        } else {
            SetScreen(21);
        }
    });
}

// Going back is never refused. Going forward with any combo still at -1 is refused.
void TQFTB_06b::CloseProc()
{
    if (GoingBack())
        return;
    if (cboSpouseAtStart->currentIndex() < 0 || cboWidowedOrSeparated->currentIndex() < 0 ||
        cboBlendedFamily->currentIndex() < 0) {
        shell::LeaveAllowed = false;
        ShowError(QStringLiteral("You must answer all questions before continuing to the next screen."));
    }
}

// ---- screen 21 --------------------------------------------------------------------------------

TQFTB_08::TQFTB_08(QWidget *parent) : TFTBScreen(parent, "TQFTB_08", 555)
{
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 40},
                           "<T1>Your marital status from <@StartTaxYear_Long> to <@EndTaxYear_Long><.>")});
    // An 11-row, four-column grid: status or spouse name, start date, end date and agreed
    // percentage. Its tag 1250 is the same number that screens 19 and 20 pass to EmptyList.
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 50, 610, 249);
    XGrid1->SetColCount(4);
    XGrid1->SetTitleLines(2);
    XGrid1->SetDisplay({
        QStringLiteral("Marital status or spouse's name|2|0|150|0|F|T|0|||||1|0|F|F|F|"),
        QStringLiteral("Start date|2|2|10|0|F|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("End date|2|2|10|0|F|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("Agreed percentage|2|1|3|0|F|F|0|F|0|100||-1|0|F|F|F|"),
    });
    XGrid1->SetRowCount(11);
    const int widths[] = {280, 100, 100, 100};
    for (int c = 0; c < 4; ++c)
        XGrid1->SetColWidths(c, widths[c]);
    SetControlTag(XGrid1, 1250);
    // Column 0 offers Single, each spouse's calculated name and Widowed; other columns leave the
    // list untouched.
    XGrid1->OnPicklistDropdown = [](int col, int, QStringList &list) {
        if (col != 0)
            return;
        list = QStringList{QStringLiteral("Single")} + SpouseNames() + QStringList{QStringLiteral("Widowed")};
    };
    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(10, 304, 610, 100);
    // Section 0 is the general hint. EnterCell maps column c to section c + 1, except that column
    // 3 shows section 5 for a single or widowed row.
    AttentionLbl->SetText(QStringList{
        QStringLiteral("<s0>Enter your marital status for each period of the income year."),
        QStringLiteral("<s1>Select 'Single', 'Widowed' or the name of your spouse for the period."),
        QStringLiteral("<s2>Enter the first day of the period."),
        QStringLiteral("<s3>Enter the last day of the period."),
        QStringLiteral("<s4>Enter the percentage of FTB you and your spouse agreed you would receive for this period, "
                       "or leave this column blank."),
        QStringLiteral("<s5>Leave this column blank. This field is not relevant for single parent families."),
    });
    AttentionLbl->SetCurrentSection(0);
    XGrid1->OnEnterCell = [this](int col, int row) {
        EnterCell(col, row);
        return GridEventResult::Continue;
    };
    // Checks run only while enter is true, and ExitCell's result replaces it.
    XGrid1->OnExitCell = [this](int col, int row, int &, int &, bool &enter) {
        if (enter)
            enter = ExitCell(col, row);
    };
}

void TQFTB_08::EnterCell(int col, int row)
{
    const QString status = XGrid1->Cells(0, row);
    if (col == 3)
        AttentionLbl->SetCurrentSection(status == QLatin1String("Widowed") || status == QLatin1String("Single") ? 5
                                                                                                               : 4);
    else
        AttentionLbl->SetCurrentSection(col + 1);
}

// An empty cell always passes. A value in a row with no status is erased and refused. In column 3
// a single or widowed row is refused, and any other row keeps its percentage only after the split
// warning is confirmed; declining erases it.
bool TQFTB_08::ExitCell(int col, int row)
{
    if (XGrid1->Cells(col, row).isEmpty())
        return true;
    const QString status = XGrid1->Cells(0, row);
    if (status.isEmpty()) {
        ShowError(QStringLiteral("You cannot enter values in this field without first specifying a 'Spouse Name'."));
        XGrid1->SetCells(col, row, QString());
        return false;
    }
    if (col != 3)
        return true;
    if (status == QLatin1String("Single") || status == QLatin1String("Widowed")) {
        ShowError(QStringLiteral("Leave this field blank. This field is not relevant for single parent families."));
        XGrid1->SetCells(col, row, QString());
        return false;
    }
    if (!ConfirmWarning(kSplitWarning, QStringLiteral("Warning"))) {
        XGrid1->SetCells(col, row, QString());
        return false;
    }
    return true;
}

void TQFTB_08::ChildFormShow(QObject *)
{
    ValidateWith([this] { ChildFormClose(); });
    HandleAnswers([](QObject *) { SetScreen(22); });
}

// Going back from a blank grid skips every check. Otherwise the table must have its required
// cells, cover kYearStart to kYearEnd using columns 1 and 2, have no overlapping periods and keep
// each start before its end. The && chain stops at the first failing check.
void TQFTB_08::ChildFormClose()
{
    const TDateTable table = GridTable(XGrid1);
    if (GoingBack() && GridIsBlank(table))
        return;
    const bool allowed = RequiredCellsFilled(table, QStringLiteral("3"), true) &&
                         CoversPeriod(table, 1, 2, true, kYearStart, kYearEnd) && NoOverlap(table, 1, 2, true) &&
                         DatesInOrder(table, 1, 2, true);
    if (!allowed) {
        shell::LeaveAllowed = false;
        ShowInformation(
            QStringLiteral("You should complete this table or completely clear this table before moving off this "
                           "screen."));
    }
}

// ---- screens 23 to 25 ----------------------------------------------------------------------------

TQFTB_42::TQFTB_42(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_42", 544,
                   QStringLiteral("<T1>During <@StartTaxYear_Long> to <@EndTaxYear_Long>, were you or your spouse "
                                  "permanently blind and receiving:<.>\n"
                                  "\u2022 an age pension or disability support pension from Centrelink, or\n"
                                  "\u2022 a service pension or income support supplement from the Department of "
                                  "Veterans' Affairs?"))
{
}

// Yes checks field 1290 and goes to screen 24. No unchecks 1290 and asks before deleting the
// periods in field 1291; declining returns false and sets no page. In both cases field 1299 ends
// as the opposite of 1290.
bool TQFTB_42::Answer(bool yes)
{
    bool move = true;
    if (yes) {
        SetFieldChecked(1290);
        SetScreen(24);
    } else {
        SetFieldUnchecked(1290);
        move = ConfirmDeleteFields(
            {1291}, QStringLiteral("Periods already entered"), QString(), false,
            QStringLiteral("You have already entered periods in which you or your spouse were in receipt of the blind "
                           "rate of social security pension or the blind rate of service pension or income support "
                           "supplement. As you have selected \"No\", this information will now be deleted.\r\rAre "
                           "you sure you wish to continue?"));
        if (move)
            SetScreen(25);
    }
    if (FieldChecked(1290))
        SetFieldUnchecked(1299);
    else
        SetFieldChecked(1299);
    return move;
}

TQFTB_43::TQFTB_43(QWidget *parent) : TFTBScreen(parent, "TQFTB_43", 544)
{
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 40},
                           "<T1>Enter the periods in which you or your spouse received a blind rate pension<.>")});
    // A 7-row, three-column grid of recipient, start date and end date, tagged with field 1291,
    // which TQFTB_42's No answer offers to delete.
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 50, 610, 180);
    XGrid1->SetColCount(3);
    XGrid1->SetTitleLines(2);
    XGrid1->SetDisplay({
        QStringLiteral("Recipient|2|0|150|0|F|T|0|||||1|0|F|F|F|"),
        QStringLiteral("Start date|2|2|30|0|F|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("End date|2|2|30|0|F|F|0|||||-1|0|F|F|F|"),
    });
    XGrid1->SetRowCount(7);
    XGrid1->SetColWidths(0, 300);
    XGrid1->SetColWidths(1, 120);
    XGrid1->SetColWidths(2, 120);
    SetControlTag(XGrid1, 1291);
    // The recipient picklist is "You" followed by each spouse's calculated name.
    XGrid1->OnPicklistDropdown = [](int col, int, QStringList &list) {
        if (col == 0)
            list = QStringList{QStringLiteral("You")} + SpouseNames();
    };
}

void TQFTB_43::ChildFormShow(QObject *)
{
    // Only date order is checked here. Unlike the marital status grid, these periods need not
    // cover the year and may be left empty.
    ValidateWith([this] {
        if (!DatesInOrder(GridTable(XGrid1), 1, 2, true))
            shell::LeaveAllowed = false;
    });
    HandleAnswers([](QObject *) {
        if (!GoingBack())
            SetScreen(25);
    });
}

TQFTB_58::TQFTB_58(QWidget *parent) : TFTBScreen(parent, "TQFTB_58", 542)
{
    Declare({shell::FitTextLbl("TextLbl1", {10, 10, 610, 300},
                           "<T1>Waiver<.>\n"
                           "If you wish to waive your entitlement to family tax benefit, or to cancel a waiver you "
                           "lodged earlier, you must lodge the application with the Family Assistance Office before "
                           "you lodge your tax return.")});
}

// This screen hides the frame's help button. Going forward always leads to page 26.
void TQFTB_58::ChildFormShow(QObject *)
{
    if (Frame())
        Frame()->BtnIntHelp->hide();
    HandleAnswers([](QObject *) {
        if (!GoingBack())
            SetScreen(26);
    });
}

// Adds each class under its own class name, the name that FTBScreenClassOfPage gives a page, so
// the factory can build these screens.
void RegisterSpouseScreens()
{
    AddFTBScreenClass(QStringLiteral("TQFTB_05a"), &CreateFTBScreenOf<TQFTB_05a>);
    AddFTBScreenClass(QStringLiteral("TQFTB_06"), &CreateFTBScreenOf<TQFTB_06>);
    AddFTBScreenClass(QStringLiteral("TQFTB_06a"), &CreateFTBScreenOf<TQFTB_06a>);
    AddFTBScreenClass(QStringLiteral("TQFTB_06b"), &CreateFTBScreenOf<TQFTB_06b>);
    AddFTBScreenClass(QStringLiteral("TQFTB_08"), &CreateFTBScreenOf<TQFTB_08>);
    AddFTBScreenClass(QStringLiteral("TQFTB_42"), &CreateFTBScreenOf<TQFTB_42>);
    AddFTBScreenClass(QStringLiteral("TQFTB_43"), &CreateFTBScreenOf<TQFTB_43>);
    AddFTBScreenClass(QStringLiteral("TQFTB_58"), &CreateFTBScreenOf<TQFTB_58>);
}

}  // namespace dulo::ftb
