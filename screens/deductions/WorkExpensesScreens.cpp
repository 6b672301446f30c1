/*
 * Builds the work-related travel and clothing pages from two shared shapes. The first is a Yes/No
 * question: Yes opens the item's table, while No offers to empty the item's fields and skips
 * ahead. The second is a description-and-amount table whose total goes to the item's amount field.
 * The clothing table adds four radio buttons whose choice is kept as a one-letter code in field
 * 85. FormShow checks the button matching the stored code, LeaveCheck refuses to go forward with
 * none checked, and NextPassed writes the code before the base table's own NextPassed runs.
 */
#include "screens/deductions/WorkExpensesScreens.h"

#include "framework/FrameServices.h"
#include "framework/SharedUIRoutines.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"

#include <QPushButton>
#include <QRadioButton>

namespace dulo {

namespace {

const QString kTravelCaption = QStringLiteral("D2 – Deductions – Work-related travel expenses");
const QString kClothingCaption =
    QStringLiteral("D3 – Deductions – Work-related clothing, laundry and dry-cleaning expenses");
const QString kClothingHint = QStringLiteral(
    "Click on the description that describes the majority of the clothing you are claiming. This will set the claim "
    "type code that is sent to the Quarbel.");
// Radio buttons of page 3804 in screen order, with their claim codes.
const char *const kClothingCodes[4] = {"S", "P", "C", "N"};

}  // namespace

TOccupationQuestion::TOccupationQuestion(QWidget *parent, const char *name, const QString &caption,
                                         int helpContext, const QString &question, int yesPage, int noPage,
                                         QList<int> fields)
    : TShownScreen(parent), yesPage_(yesPage), noPage_(noPage), fields_(std::move(fields))
{
    setObjectName(QString::fromLatin1(name));
    SetCaption(caption, helpContext);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 60}, QStringLiteral("<T1>") + question)});
    OccupationLbl = new TTextLbl(this);
    OccupationLbl->setObjectName(QStringLiteral("OccupationLbl"));
    OccupationLbl->setGeometry(10, 80, 600, 120);
    // A click on a link in the notice passes the label and the link number on to
    // OccupationHelpLinkClick.
    OccupationLbl->OnScreenClick = [this](TTextLbl *, int link) { OccupationHelpLinkClick(OccupationLbl, link); };
}

void TOccupationQuestion::FormShow()
{
    // The notice is refilled on each showing, before the answer handler is registered.
    ShowOccupationHelp(OccupationLbl);
    // Yes goes straight to yesPage_ and leaves the fields alone. Any other sender asks to clear
    // fields_ and then goes to noPage_ whether or not the user agreed. The review mark, under the
    // screen's object name, is cleared only when the user agreed. For TQ22_01, No asks about
    // fields 83 and 449 and then lands on 3801.
    RegisterAnswer([this](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(yesPage_, sender);
            return;
        }
        if (ConfirmClearFieldList(fields_.constData(), int(fields_.size()), true))
            ClearReviewMark(objectName());
        MoveTo(noPage_, sender);
    });
}

namespace {

QStringList ExpenseColumns(bool sourceColumn)
{
    // Every table has a description column and an amount column; the source column is added only
    // on request, so TQ23_03 gets three columns and TQ22_03 gets two.
    QStringList columns = {DescriptionColumn(), AmountColumn(QStringLiteral("Amount\rclaimed"))};
    if (sourceColumn)
        columns << SourceColumn();
    return columns;
}

}  // namespace

TExpenseTableScreen::TExpenseTableScreen(QWidget *parent, const char *name, const QString &caption,
                                         int helpContext, int listField, int totalField, bool sourceColumn,
                                         const QString &notes, int top)
    : TDeductionTableScreen(parent, name, caption, helpContext, listField, ExpenseColumns(sourceColumn), 8,
                            {10, top, 430, 190}, notes)
{
    // The total field is kept after the base constructor has built the table on listField. TQ22_03
    // totals list 449 into field 83, and TQ23_03 totals list 450 into field 84.
    totalField_ = totalField;
}

TQ22_01::TQ22_01(QWidget *parent)
    : TOccupationQuestion(parent, "TQ22_01", kTravelCaption, 174,
                          QStringLiteral("Did you have any travel expenses relating to your work as an employee?"),
                          3702, 3801, {83, 449})
{
}

TQ22_03::TQ22_03(QWidget *parent)
    : TExpenseTableScreen(parent, "TQ22_03", kTravelCaption, 174, 449, 83, false,
                          QStringLiteral("<s1>Describe the travel expense.\n<s2>The amount you are claiming."), 60)
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 40}, "<T1>Enter your work-related travel expenses.")});
    // Leaving the travel table goes to 3801, the same page the travel question's No answer
    // reaches.
    nextPage_ = 3801;
}

TQ23_01::TQ23_01(QWidget *parent)
    : TOccupationQuestion(parent, "TQ23_01", kClothingCaption, 53,
                          QStringLiteral("Did you have any uniform, occupation-specific clothing, protective "
                                         "clothing, laundry or dry-cleaning expenses relating to your work as an "
                                         "employee?"),
                          3803, 3901, {84, 85, 450})
{
}

TQ23_02a::TQ23_02a(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ23_02a"));
    SetCaption(kClothingCaption, 53);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 380},
                           "<T1>Laundry expenses<.>\n"
                           "You can claim the cost of washing, drying and ironing work clothing you are entitled "
                           "to claim. Enter laundry expenses as a row of the clothing table on the next screen.")});
}

TQ23_03::TQ23_03(QWidget *parent)
    : TExpenseTableScreen(parent, "TQ23_03", kClothingCaption, 159, 450, 84, true,
                          QStringLiteral("<s1>Describe the clothing, laundry or dry-cleaning expense.\n<s2>The amount "
                                         "you are claiming."),
                          10)
{
    Declare({
        decl::Radio("RadioButton1", {10, 210, 400, 20}, " Occupation-specific clothing").Hint(kClothingHint),
        decl::Radio("RadioButton2", {10, 235, 400, 20}, " Protective clothing").Hint(kClothingHint),
        decl::Radio("RadioButton3", {10, 260, 400, 20}, " Compulsory work uniform").Hint(kClothingHint),
        decl::Radio("RadioButton4", {10, 285, 400, 20}, " Non-compulsory work uniform").Hint(kClothingHint),
    });
    // Radio is filled in declaration order, so Radio[i] lines up with kClothingCodes[i].
    for (int i = 0; i < 4; ++i)
        Radio[i] = Find<QRadioButton>(QStringLiteral("RadioButton%1").arg(i + 1));
    nextPage_ = 3805;   // beyond the item's last page: the frame moves on
}

void TQ23_03::FormShow()
{
    // Only the first character of field 85 is compared. When it is empty or matches no code, no
    // button is checked here, and LeaveCheck will then demand one before moving forward.
    const QString code = GetFieldText(85).left(1);
    for (int i = 0; i < 4; ++i)
        if (!code.isEmpty() && code == QLatin1String(kClothingCodes[i]))
            Radio[i]->setChecked(true);
    TExpenseTableScreen::FormShow();
}

void TQ23_03::LeaveCheck()
{
    // Going back needs no choice, so a clothing type is demanded only when moving forward.
    if (GoingBack())
        return;
    for (QRadioButton *r : Radio)
        if (r->isChecked())
            return;
    ShowInformation(
        QStringLiteral("Select item that best describes the majority of the clothing for which you are claiming."));
    Veto();
}

void TQ23_03::NextPassed()
{
    // Read in the order protective, compulsory, non-compulsory, occupation-specific.
    for (int i : {1, 2, 3, 0})
        if (Radio[i]->isChecked()) {
            // Only the first checked button in the listed order is stored; with none checked,
            // field 85 keeps whatever it held before.
            SetFieldStr(85, QString::fromLatin1(kClothingCodes[i]));
            break;
        }
    TExpenseTableScreen::NextPassed();
}

}  // namespace dulo
