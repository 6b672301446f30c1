/*
 * Collects the details of each dependant child on a sequence of interview screens and decides the
 * next screen from the answers. The identity screen edits one dependant worksheet in the frame.
 * Later screens reopen that worksheet through the shared current-dependant index, which is
 * zero-based while frame worksheet numbers are one-based. Each screen sends its validation through
 * ValidateWith, which sets shell::LeaveAllowed, and its navigation through HandleAnswers, which
 * calls SetScreen. The closing question counts the dependants who can still count. It then either
 * starts another dependant, moves on, or deletes all FTB data.
 */
#include "modules/ftb/FTBDependantScreens.h"

#include "calc/FTBHelpers.h"
#include "framework/FrameOperations.h"
#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "modules/ftb/ATICalcs.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBClaimantScreens.h"
#include "modules/ftb/FTBFields.h"
#include "modules/ftb/FTBModuleDateConstants.h"
#include "modules/ftb/FTBScreenFactory.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/ModuleShell.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace dulo::ftb {

namespace {

// Start and end of the income year, used for the age tests and the date-of-birth and
// departure-date checks below.
const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
// Allowed-character ranges passed to Chars() on the three name edits.
const QString kNameChars = QStringLiteral("A..Z,a..z,0..9,-, ,'");

// Invalid text gives an invalid QDate, so every caller tests isValid() before comparing.
QDate ParseDate(const QString &text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// The index is zero-based, as CurrentDependant() is; field 713 holds the date-of-birth text.
QDate DependantBorn(int index)
{
    return ParseDate(FTBWorksheetText(kDependantKind, index, 713));
}

// Both check boxes of a pair act as one answer.
void PairBoxes(QCheckBox *a, QCheckBox *b)
{
    QObject::connect(a, &QCheckBox::clicked, a, [a] { UncheckOtherCheckBoxes(a, false); });
    QObject::connect(b, &QCheckBox::clicked, b, [b] { UncheckOtherCheckBoxes(b, false); });
}

// Drops thousands separators and the dollar sign before converting, so "$1,234" gives 1234. Text
// that still fails to parse gives 0.
long double Amount(TTaxEdit *edit) { return edit->text().remove(QLatin1Char(',')).remove(QLatin1Char('$')).toDouble(); }

// The next screen after the details of the current dependant, by age.
void RouteCurrentDependant()
{
    // 36 is the fallback if RouteDependantByAge leaves the value unchanged.
    int next = 36;
    RouteDependantByAge(CurrentDependant(), next);
    InterviewPosition.screen = next;
}

}  // namespace

// Builds the hidden ID text that names a dependant, such as "Ann  Lee (X)" when the other given
// names are blank.
QString DependantDisplayName(const QString &given, const QString &other, const QString &family, const QString &born)
{
    // Without a family name or a date of birth the name is empty, and callers read that as "no
    // identity yet".
    if (family.isEmpty() || DateTextIsEmpty(born))
        return QString();
    return given + QLatin1Char(' ') + other + QLatin1Char(' ') + family + QStringLiteral(" (") + born +
           QLatin1Char(')');
}

// Does nothing if there is no frame or no dependant is selected (index below zero).
void OpenCurrentDependant(bool showPanel)
{
    shell::TFrameWnd *frame = shell::Frame();
    if (!frame || CurrentDependant() < 0)
        return;
    // The frame numbers worksheets from 1, so the index is shifted by one.
    frame->OpenWorksheet(kDependantKind, CurrentDependant() + 1);
    frame->ActionPanel->setVisible(showPanel);
}

// ---- screen 27 --------------------------------------------------------------------------------

TQFTB_09::TQFTB_09(QWidget *parent) : TFTBScreen(parent, "TQFTB_09", 550)
{
    // Each Yes/No or Male/Female pair writes two separate fields, such as 735 and 736, and
    // PairBoxes below keeps them acting as one answer.
    Declare({
        shell::FitTextLbl("TextLbl1", {10, 4, 600, 24}, "<T1>Dependant details<.>"),
        decl::Edit("ID", {0, 0, 10, 21}, 710),
        shell::FitTextLbl("lblFamily", {10, 34, 200, 20}, "Family name"),
        decl::Edit("TaxEditFamily", {220, 32, 250, 21}, 741).Max(30).Chars(kNameChars),
        shell::FitTextLbl("lblGiven1", {10, 60, 200, 20}, "Given name"),
        decl::Edit("TaxEditGiven1", {220, 58, 150, 21}, 711).Max(15).Chars(kNameChars),
        shell::FitTextLbl("lblGiven2", {10, 86, 200, 20}, "Other given names"),
        decl::Edit("TaxEditGiven2", {220, 84, 250, 21}, 712).Max(30).Chars(kNameChars),
        shell::FitTextLbl("lblDOB", {10, 112, 200, 20}, "Date of birth"),
        decl::Edit("TaxEditDOB", {220, 110, 90, 21}, 713, ntDate).Max(10),
        shell::FitTextLbl("lblSex", {10, 140, 200, 20}, "Sex"),
        decl::Panel("pnlSex", {220, 138, 250, 24}),
        decl::Check("chbMale", {0, 0, 100, 21}, "Male", 735).In("pnlSex"),
        decl::Check("chbFemale", {110, 0, 100, 21}, "Female", 736).In("pnlSex"),
        shell::FitTextLbl("lblStudy", {10, 170, 400, 40},
                      "Was this dependant enrolled in full-time study for the whole period <@StartTaxYear_Long> to "
                      "<@EndTaxYear_Long>?"),
        decl::Panel("pnlStudy", {420, 170, 180, 24}),
        decl::Check("chbStudyYes", {0, 0, 70, 21}, "Yes", 734).In("pnlStudy"),
        decl::Check("chbStudyNo", {80, 0, 70, 21}, "No", 737).In("pnlStudy"),
        shell::FitTextLbl("lblLongOverseas", {10, 220, 400, 40},
                      "Was this dependant overseas for a continuous period of "
                      "<@MaxPeriodOverseasToContinueReceivingPartAAndPartB> or more since "
                      "<@DateFromWhichResidencyIsRequiredForDependentChildFTBEligibility>?"),
        decl::Panel("pnlLongOverseas", {420, 220, 180, 24}),
        decl::Check("chbLongOverseasYes", {0, 0, 70, 21}, "Yes", 748).In("pnlLongOverseas"),
        decl::Check("chbLongOverseasNo", {80, 0, 70, 21}, "No", 1100).In("pnlLongOverseas"),
        shell::FitTextLbl("lblOverseas", {10, 270, 400, 40},
                      "Was this dependant overseas at any time during the income year?"),
        decl::Panel("pnlOverseas", {420, 270, 180, 24}),
        decl::Check("chbOverseasYes", {0, 0, 70, 21}, "Yes", 749).In("pnlOverseas"),
        decl::Check("chbOverseasNo", {80, 0, 70, 21}, "No", 1102).In("pnlOverseas"),
    });
    // The ID edit is never shown. It holds the text rebuilt from the name and birth edits, which
    // serves as the worksheet's identity and review lookup key.
    ID = Find<TTaxEdit>(QStringLiteral("ID"));
    ID->hide();
    TaxEditFamily = Find<TTaxEdit>(QStringLiteral("TaxEditFamily"));
    TaxEditGiven1 = Find<TTaxEdit>(QStringLiteral("TaxEditGiven1"));
    TaxEditGiven2 = Find<TTaxEdit>(QStringLiteral("TaxEditGiven2"));
    TaxEditDOB = Find<TTaxEdit>(QStringLiteral("TaxEditDOB"));
    chbMale = Find<QCheckBox>(QStringLiteral("chbMale"));
    chbFemale = Find<QCheckBox>(QStringLiteral("chbFemale"));
    chbStudyYes = Find<QCheckBox>(QStringLiteral("chbStudyYes"));
    chbStudyNo = Find<QCheckBox>(QStringLiteral("chbStudyNo"));
    chbLongOverseasYes = Find<QCheckBox>(QStringLiteral("chbLongOverseasYes"));
    chbLongOverseasNo = Find<QCheckBox>(QStringLiteral("chbLongOverseasNo"));
    chbOverseasYes = Find<QCheckBox>(QStringLiteral("chbOverseasYes"));
    chbOverseasNo = Find<QCheckBox>(QStringLiteral("chbOverseasNo"));
    PairBoxes(chbMale, chbFemale);
    PairBoxes(chbStudyYes, chbStudyNo);
    PairBoxes(chbLongOverseasYes, chbLongOverseasNo);
    PairBoxes(chbOverseasYes, chbOverseasNo);
    // Editing any name or the date of birth rebuilds ID at once, so it always matches the visible
    // edits.
    for (TTaxEdit *edit : {TaxEditFamily, TaxEditGiven1, TaxEditGiven2, TaxEditDOB})
        connect(edit, &QLineEdit::textChanged, this, [this] { RebuildName(); });

    if (shell::TFrameWnd *frame = Frame()) {
        frame->ActionPanel->show();
        // An index of -2 is set by screen 36 when another dependant is to be added. It becomes -1
        // here, so the worksheet list is opened instead of an existing dependant.
        int current = CurrentDependant();
        if (current == -2)
            current = -1;
        else if (current == -1 && FTBWorksheetCount(kDependantKind) > 0)
            current = 0;
        SetCurrentDependant(current);
        if (current == -1)
            frame->OpenWorksheetList(kDependantKind);
        else
            frame->OpenWorksheet(kDependantKind, current + 1);
    }
}

// Trims each name part before joining; the date text is passed as typed.
void TQFTB_09::RebuildName()
{
    ID->setText(DependantDisplayName(TaxEditGiven1->text().trimmed(), TaxEditGiven2->text().trimmed(),
                                     TaxEditFamily->text().trimmed(), TaxEditDOB->text()));
}

void TQFTB_09::ChildFormShow(QObject *)
{
    // The key must be built after rebuilding ID, or it would use stale name text.
    RebuildName();
    const QString key = kDependantLookup + ID->text();
    if (FTBLookupNeedsReview(key))
        ShowReviewLabel(true);
    // The review mark is cleared only for a dependant that has an identity; an empty ID leaves it
    // alone.
    if (!ID->text().isEmpty())
        ClearLookupReviewMark(key);
    ValidateWith([this] { CheckValid(); });
    SetFieldChecked(1283);
    HandleAnswers([this](QObject *sender) { ChildFormYesNoClick(sender); });
}

void TQFTB_09::CheckValid()
{
    SetPrevBlockedScreen(27);
    RebuildName();
    // A blank screen passes without any of these checks, so the user can leave without adding a
    // dependant.
    if (ScreenHasData(this)) {
        RequireDate(TaxEditFamily, QStringLiteral("Enter this dependant's family name."), true);
        RequireDate(TaxEditGiven1, QStringLiteral("Enter this dependant's given name."), true);
        RequireEitherChecked(chbMale, chbFemale, QStringLiteral("Enter this dependant's sex."), true);
        RequireDate(TaxEditDOB, QStringLiteral("Enter this dependant's date of birth"), true);
        RequireEitherChecked(chbStudyYes, chbStudyNo,
                             QStringLiteral("Enter whether this dependant was in full-time education for the whole "
                                            "year."),
                             true);
        RequireEitherChecked(chbLongOverseasYes, chbLongOverseasNo,
                             QStringLiteral("Answer both questions pertaining to travel overseas."), true);
        RequireEitherChecked(chbOverseasYes, chbOverseasNo,
                             QStringLiteral("Answer both questions pertaining to travel overseas."), true);
        const QDate born = ParseDate(TaxEditDOB->text());
        // Tested only while leaving is still allowed, so an earlier failed check is not followed
        // by a second message.
        if (shell::LeaveAllowed && born.isValid() && born > kYearEnd) {
            ShowError(QStringLiteral("Check dependant's date of birth. Date of birth cannot be later than the end of "
                                     "the year."));
            shell::LeaveAllowed = false;
        }
        const QString bornText = TaxEditDOB->text().trimmed();
        // The loop runs only while the birth text is non-empty. It stops at the first spouse whose
        // birth date (field 715) matches.
        for (int spouse = 0; spouse < SpouseCount() && !DateTextIsEmpty(bornText); ++spouse) {
            if (FTBWorksheetText(kSpouseKind, spouse, 715).trimmed() != bornText)
                continue;
            // The warning needs the spouse's name in field 710. A match without a name still ends
            // the loop through the break, with no prompt.
            if (FTBWorksheetHasValue(kSpouseKind, spouse, 710) &&
                !ConfirmWarning(QStringLiteral("This dependant has the same date of birth as a spouse already "
                                               "entered – ") +
                                    FTBWorksheetText(kSpouseKind, spouse, 710) + QStringLiteral(".") +
                                    QStringLiteral("\r\n") +
                                    QStringLiteral("Are you sure this dependant's date of birth is correct?") +
                                    QStringLiteral("\r\n\r\n") +
                                    QStringLiteral("If there is an error in your spouse's record, you should go back "
                                                   "to ") +
                                    QStringLiteral("the spouse screen and fix this after entering all this "
                                                   "dependant's details."),
                                QStringLiteral("Warning")))
                shell::LeaveAllowed = false;
            break;
        }
    }
    // After a successful check the worksheet the frame shows becomes the current dependant. That
    // keeps later screens on the record just validated.
    if (shell::LeaveAllowed && Frame()) {
        SetCurrentDependant(Frame()->CurrentWorksheetNo() - 1);
        Frame()->ActionPanel->hide();
    }
}

void TQFTB_09::ChildFormYesNoClick(QObject *)
{
    if (GoingBack())
        return;
    RebuildName();
    // Any failed or empty state goes to screen 36 without storing the worksheet.
    if (!shell::LeaveAllowed || ID->text().isEmpty() || !ScreenHasData(this) || !Frame()) {
        SetScreen(36);
        return;
    }
    SetCurrentDependant(Frame()->CurrentWorksheetNo() - 1);
    Frame()->StoreWorksheet();
    int next = 36;
    // The age routing can change the next screen. If it says the dependant does not count, the
    // overseas handling below is skipped.
    const bool counts = RouteDependantByAge(CurrentDependant(), next);
    SetScreen(next);
    if (!counts)
        return;
    // Only two Yes answers to the overseas questions lead to the periods table on screen 28.
    if (chbLongOverseasYes->isChecked() && chbOverseasYes->isChecked()) {
        SetScreen(28);
        return;
    }
    // Otherwise the table in field 747 is to be deleted. Refusing the deletion returns to screen
    // 27 so the answers can be changed.
    if (!ConfirmDeleteFields(
            {747}, QStringLiteral("Data deletion pending"), QString(), false,
            QStringLiteral("As you have not answered \"Yes\" to both the questions relating to overseas travel, any "
                           "time you spent overseas by this dependant will not affect your FTB claim. The information "
                           "you have already entered in the overseas travel table (on the next screen) will be "
                           "deleted. \r\rIf you wish to continue with this deletion select \"Yes\". Select \"No\" and "
                           "set the answer to both overseas questions to \"Yes\" before proceeding if you wish to save "
                           "the information you have already entered in the overseas periods table.")))
        SetScreen(27);
}

// ---- screen 28 --------------------------------------------------------------------------------

TQFTB_39::TQFTB_39(QWidget *parent) : TFTBScreen(parent, "TQFTB_39", 557)
{
    Declare({shell::FitTextLbl("TextLbl1", {10, 10, 610, 40}, "<T1>Periods overseas for DName<.>")});
    XGrid1 = AddDateGrid("XGrid1", {10, 60, 250, 300},
                         {QStringLiteral("Departure\rdate"), QStringLiteral("Return\rdate")}, 10, 20, 747);
    XGrid1->SetColWidths(0, 110);
    XGrid1->SetColWidths(1, 110);
    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(280, 60, 340, 240);
    AttentionLbl->setFocusPolicy(Qt::NoFocus);
    AttentionLbl->SetText(QStringList{
        QStringLiteral("<s0>Enter each period this dependant spent overseas."),
        QStringLiteral("<s1>Enter in the first row a period of at least "
                       "<@MaxPeriodOverseasToContinueReceivingPartAAndPartB> overseas."),
        QStringLiteral("<s2>Enter the date this dependant left Australia."),
        QStringLiteral("<s3>Enter the date this dependant returned; leave it blank if the dependant has not "
                       "returned."),
    });
    AttentionLbl->SetCurrentSection(0);
    // Moving between cells switches the hint to the section OverseasAttentionSection picks for
    // that cell, and editing carries on normally.
    XGrid1->OnEnterCell = [this](int col, int row) {
        AttentionLbl->SetCurrentSection(OverseasAttentionSection(col, row));
        return GridEventResult::Continue;
    };
    // Shows the action panel with the current dependant's worksheet; screen 30 opens it with the
    // panel hidden.
    OpenCurrentDependant(true);
    FillDependantName(Find<TTextLbl>(QStringLiteral("TextLbl1")));
}

void TQFTB_39::ChildFormShow(QObject *)
{
    ValidateWith([this] { CheckOverseasPeriods(XGrid1, true); });
    HandleAnswers([this](QObject *) {
        if (GoingBack())
            return;
        // A period with no return date needs the permanent-departure question on screen 29. A
        // table with no such period skips straight to the age routing.
        if (GridHasOpenPeriod(GridTable(XGrid1)))
            SetScreen(29);
        else
            RouteCurrentDependant();
    });
}

// ---- screen 29 --------------------------------------------------------------------------------

TQFTB_40::TQFTB_40(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_40", 557,
                   QStringLiteral("<T1>Was the departure by this dependant on 00/00/0000 a permanent departure?<.>"))
{
    OpenCurrentDependant(true);
    // The departure date is read once, at construction, from the open period in the overseas table
    // of field 747.
    departure_ = OpenDepartureOf(GetFieldLst(747));
    ShowDepartureDate(TextLbl1, departure_);
}

bool TQFTB_40::Answer(bool yes)
{
    if (yes)
        SetFieldChecked(1101);
    else
        SetFieldUnchecked(1101);
    // A blank or badly formed departure gives an invalid date, and the ineligibility warning is
    // skipped.
    const QDate departed = ParseDate(departure_);
    if (yes && departed.isValid() && departed < kYearStart) {
        const bool confirmed = ConfirmWarning(
            QStringLiteral("You have entered a permanent departure date before the start of the income year, "
                           "consequently this child will not be regarded as a dependant for FTB purposes this income "
                           "year.\r\rIf this permanent departure date is correct click \"Yes\", otherwise select "
                           "\"No\" and correct your departure date."),
            QStringLiteral("Ineligible for FTB"));
        // Confirming the early permanent departure skips to screen 36; declining returns to the
        // periods table on screen 28.
        SetScreen(confirmed ? 36 : 28);
    } else {
        RouteCurrentDependant();
    }
    return true;
}

// ---- screen 30 --------------------------------------------------------------------------------

TQFTB_11::TQFTB_11(QWidget *parent) : TFTBScreen(parent, "TQFTB_11", 522)
{
    Declare({
        shell::FitTextLbl("TextLbl1", {10, 4, 610, 40}, "<T1>Income details for DName<.>"),
        shell::FitTextLbl("lbl725", {10, 50, 400, 20}, "Taxable income"),
        decl::Edit("TaxEditTaxable", {420, 48, 100, 21}, 725, ntCurrency).Max(8).Dec(0).Chars("0..9"),
        shell::FitTextLbl("lbl718", {10, 80, 400, 20}, "Reportable fringe benefits"),
        decl::Edit("TaxEditFringe", {420, 78, 100, 21}, 718, ntCurrency).Max(8).Dec(0).Chars("0..9"),
        shell::FitTextLbl("lbl719", {10, 110, 400, 20}, "Net rental property losses"),
        decl::Edit("TaxEditRental", {420, 108, 100, 21}, 719, ntCurrency).Max(8).Dec(0).Chars("0..9"),
        shell::FitTextLbl("lbl720", {10, 140, 400, 20}, "Tax free pensions or benefits"),
        decl::Edit("TaxEditPensions", {420, 138, 100, 21}, 720, ntCurrency).Max(8).Dec(0).Chars("0..9"),
        shell::FitTextLbl("lbl723", {10, 170, 400, 20}, "Target foreign income"),
        decl::Edit("TaxEditForeign", {420, 168, 100, 21}, 723, ntCurrency).Max(8).Dec(0).Chars("0..9"),
        shell::FitTextLbl("lbl724", {10, 200, 400, 20}, "Child maintenance expenditure"),
        decl::Edit("TaxEditMaintenance", {420, 198, 100, 21}, 724, ntCurrency).Max(8).Dec(0).Chars("0..9"),
    });
    // The order of Amounts matters. Indexes 0 to 5 are taxable, fringe, rental, pensions, foreign
    // and maintenance, and they are passed to AdjustedTaxableIncome below in a different order.
    for (const char *name : {"TaxEditTaxable", "TaxEditFringe", "TaxEditRental", "TaxEditPensions", "TaxEditForeign",
                             "TaxEditMaintenance"})
        Amounts << Find<TTaxEdit>(QLatin1String(name));
    OpenCurrentDependant(false);
    FillDependantName(Find<TTextLbl>(QStringLiteral("TextLbl1")));
}

void TQFTB_11::ChildFormShow(QObject *)
{
    ValidateWith([this] { Cdlg(); });
    HandleAnswers([this](QObject *) {
        if (GoingBack())
            return;
        // Blank amounts already fail Cdlg, so this only stops the income test from running on
        // blank text.
        for (TTaxEdit *edit : Amounts)
            if (edit->text().trimmed().isEmpty()) {
                SetScreen(32);   // refused by the leave check
                return;
            }
        // Field 1139 is set to "Valid" first and changed to "Rich" below only when the income test
        // fails. Screen 36 reads that value.
        SetFieldStr(1139, QStringLiteral("Valid"));
        const long double income = AdjustedTaxableIncome(Amount(Amounts[0]), Amount(Amounts[1]), Amount(Amounts[3]),
                                                         Amount(Amounts[4]), Amount(Amounts[2]), Amount(Amounts[5]));
        SetScreen(32);
        const QDate born = DependantBorn(CurrentDependant());
        // YearsBetween greater than 15 means 16 or older at the start of the year. A dependant of
        // that age over kDependantIncomeLimit is shown as ineligible for reason 2.
        if (born.isValid() && YearsBetween(born, kYearStart) > 15 && income > kDependantIncomeLimit) {
            SetIneligibleReason(2);
            SetFieldStr(1139, QStringLiteral("Rich"));
            SetScreen(31);
        }
    });
}

// Stops at the first blank amount, focuses it and blocks leaving; a zero must be typed where there
// is nothing to report.
void TQFTB_11::Cdlg()
{
    if (GoingBack())
        return;
    for (TTaxEdit *edit : Amounts)
        if (edit->text().trimmed().isEmpty()) {
            ShowError(QStringLiteral("Fill in all the fields on this screen. Where there is no income or expenditure, "
                                     "enter '0'."));
            edit->setFocus();
            shell::LeaveAllowed = false;
            return;
        }
}

// ---- screen 31 --------------------------------------------------------------------------------

TQFTB_12::TQFTB_12(QWidget *parent) : TFTBScreen(parent, "TQFTB_12", 522)
{
    Declare({shell::FitTextLbl("TextLbl1", {10, 10, 610, 40},
                           "<T1>This dependant does not qualify for family tax benefit.<.>")});
    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(10, 60, 610, 100);
    AttentionLbl->SetText(QStringList{
        QStringLiteral("<s1>The dependant was 25 or older on <@StartTaxYear_Long>."),
        QStringLiteral("<s2>The dependant's adjusted taxable income is more than <@MaxDependantsATI>."),
        QStringLiteral("<s3>The dependant was not your dependant at any time during the income year."),
    });
    AttentionLbl->SetCurrentSection(0);
}

void TQFTB_12::ChildFormShow(QObject *)
{
    // Reasons 1 to 3 pick the matching section of the label; any other value hides the
    // explanation.
    const int reason = IneligibleReason();
    AttentionLbl->setVisible(reason >= 1 && reason <= 3);
    if (reason >= 1 && reason <= 3)
        AttentionLbl->SetCurrentSection(reason);
    HandleAnswers([](QObject *) {
        if (!GoingBack())
            SetScreen(36);
    });
}

// ---- screen 35 --------------------------------------------------------------------------------

TQFTB_14::TQFTB_14(QWidget *parent) : TFTBScreen(parent, "TQFTB_14", 571)
{
    Declare({shell::FitTextLbl("TextLbl1", {10, 10, 610, 40}, "<T1>Was this dependant a single or multiple birth?<.>")});
    auto *group = new QGroupBox(QStringLiteral("Single or multiple birth"), this);
    group->setObjectName(QStringLiteral("rgBirth"));
    group->setGeometry(10, 60, 400, 140);
    auto *buttons = new QButtonGroup(group);
    const char *captions[] = {"Single birth (not eligible for MBA)", "Twins (not eligible for MBA)",
                              "Triplets (may be eligible for MBA)", "Quadruplets or greater (may be eligible for MBA)"};
    // Button ids 0 to 3 follow the captions, and field 1136 stores id + 1, so triplets are saved
    // as "3".
    for (int i = 0; i < 4; ++i) {
        auto *radio = new QRadioButton(QLatin1String(captions[i]), group);
        radio->setObjectName(QStringLiteral("rbBirth%1").arg(i + 1));
        radio->setGeometry(10, 22 + i * 28, 380, 24);
        buttons->addButton(radio, i);
        Births << radio;
    }
    connect(buttons, &QButtonGroup::idClicked, this,
            [](int id) { SetFieldStr(1136, QString::number(id + 1)); });
    OpenCurrentDependant(false);
}

void TQFTB_14::ChildFormShow(QObject *)
{
    // A stored size outside 1 to 4 selects the single-birth button.
    int size = GetFieldStr(1136).trimmed().toInt();
    if (size < 1 || size > 4)
        size = 1;
    // A blank field is filled with "1" so the default shown is also the value stored.
    if (GetFieldStr(1136).trimmed().isEmpty())
        SetFieldStr(1136, QStringLiteral("1"));
    Births[size - 1]->setChecked(true);
    HandleAnswers([](QObject *) {
        if (GoingBack())
            return;
        // Copies the birth size into field 733 as a rounded whole number before the worksheet is
        // stored.
        SetFieldStr(733, QString::number(qRound(GetFieldStr(1136).toDouble())));
        if (shell::Frame())
            shell::Frame()->StoreWorksheet();
        SetScreen(36);
    });
}

// ---- screen 36 --------------------------------------------------------------------------------

namespace {

// Each dependant adds a line that starts with a newline, then the given, other and family names
// with a trailing space each, then the birth text.
QString DependantLines()
{
    QString lines;
    for (int index = 0; index < FTBWorksheetCount(kDependantKind); ++index) {
        QString line;
        for (int field : {711, 712, 741}) {
            const QString part = FTBWorksheetText(kDependantKind, index, field);
            if (!part.isEmpty())
                line += part + QLatin1Char(' ');
        }
        lines += QLatin1Char('\n') + line + FTBWorksheetText(kDependantKind, index, 713);
    }
    return lines;
}

// A dependant counts out when field 1139 is "Rich", field 1140 is "Invalid", or it was 25 or older
// at the start of the year.
bool DependantCannotCount(int index)
{
    const QDate born = DependantBorn(index);
    return FTBWorksheetText(kDependantKind, index, 1139) == QLatin1String("Rich") ||
           FTBWorksheetText(kDependantKind, index, 1140) == QLatin1String("Invalid") ||
           (born.isValid() && YearsBetween(born, kYearStart) >= 25);
}

}  // namespace

// The list of dependants is added to the title once, when the screen is built, so it shows the
// worksheets that exist at that time.
TQFTB_15::TQFTB_15(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_15", 550,
                   QStringLiteral("<T1>Did you care for another dependant child between <@StartTaxYear_Long> and "
                                  "<@EndTaxYear_Long>?<.>") +
                       DependantLines())
{
}

bool TQFTB_15::Answer(bool yes)
{
    // Sets the -2 marker so that screen 27 opens the worksheet list for a new dependant.
    if (yes) {
        SetFieldStr(1273, QStringLiteral("0"));
        SetCurrentDependant(-2);
        SetScreen(27);
        return true;
    }
    const int count = FTBWorksheetCount(kDependantKind);
    int cannot = 0;
    for (int index = 0; index < count; ++index)
        if (DependantCannotCount(index))
            ++cannot;
    // At least one dependant must still count. With 3 dependants and 2 counted out the claim goes
    // on to screen 37; with all 3 counted out, or none entered, the warning follows.
    if (count > 0 && cannot < count) {
        SetFieldStr(1273, QStringLiteral("1"));
        SetScreen(37);
        return true;
    }
    if (MessageDlg(QStringLiteral("The dependant details you have entered indicate that you are not eligible for "
                                  "family tax benefit. Are you sure you wish to continue?\r\rIf this is correct and "
                                  "you wish to continue click 'Yes'. All FTB data will be deleted and you will be "
                                  "taken to the next section of Dulo.\rIf this is incorrect, click 'No' and you will "
                                  "be taken to the beginning of the dependant section to review your data."),
                   mtWarning, mbYesNo, 0) != mrYes) {
        // Any answer other than Yes returns to the start of the dependant section without deleting
        // anything.
        SetScreen(27);
        return true;
    }
    // If deletion fails, false is returned and the claim is not left.
    if (!DeleteAllFTBData())
        return false;
    LeaveClaim(1);
    return true;
}

// Registers each screen class of this file under its class name, for the factory to create on
// demand.
void RegisterDependantScreens()
{
    AddFTBScreenClass(QStringLiteral("TQFTB_09"), &CreateFTBScreenOf<TQFTB_09>);
    AddFTBScreenClass(QStringLiteral("TQFTB_39"), &CreateFTBScreenOf<TQFTB_39>);
    AddFTBScreenClass(QStringLiteral("TQFTB_40"), &CreateFTBScreenOf<TQFTB_40>);
    AddFTBScreenClass(QStringLiteral("TQFTB_11"), &CreateFTBScreenOf<TQFTB_11>);
    AddFTBScreenClass(QStringLiteral("TQFTB_12"), &CreateFTBScreenOf<TQFTB_12>);
    AddFTBScreenClass(QStringLiteral("TQFTB_14"), &CreateFTBScreenOf<TQFTB_14>);
    AddFTBScreenClass(QStringLiteral("TQFTB_15"), &CreateFTBScreenOf<TQFTB_15>);
}

}  // namespace dulo::ftb
