/*
 * Drives the self-education deduction pages: a yes/no question, a page of category check boxes,
 * one amount table per category, and a page whose choice of course description is stored as a
 * letter code in field 87. The chosen categories are shared flags, read through
 * SelfEducationCategoryChosen and set through SetSelfEducationCategoryChosen. The check-box page
 * rebuilds these flags from the tables each time it shows. Each table page uses the flags to find
 * the next chosen table, and the last one leads to the description page. Leaving the check-box
 * page by Next drops the data of every unchosen category, and a No on the first question clears
 * the item and every flag.
 */
#include "screens/deductions/SelfEducationScreens.h"

#include "framework/SharedUIRoutines.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "screens/deductions/SelfEducationClaim.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace dulo {

namespace {

const QString kCaption = QStringLiteral("D4 – Deductions – Work-related self-education expenses");
constexpr int kNextSection = 4001;
// The course description page, which follows the last chosen table.
constexpr int kDescriptionPage = 3908;
// Indexed by category number less one for the delete warning; the first entry names A and E
// together because one box controls both.
const char *const kCategoryNames[4] = {"Category A and Category E", "Category B", "Category C", "Category D"};
const QString kCourseHint = QStringLiteral(
    "Click here if this best describes your self education. This will set the claim type code that is sent to the "
    "Quarbel.");
// In the same order as the three radio buttons, so Radio[i] stores kCourseCodes[i] in field 87.
const char *const kCourseCodes[3] = {"K", "I", "O"};

// The table page of the first chosen category from `from` on (3903 for A to
// 3907 for E), else `otherwise`.
int FirstChosenFrom(int from, int otherwise)
{
    // The page is 3902 plus the category number. With only C chosen, a call from A skips A and B
    // and returns 3902 + kCategoryC; a call from D finds nothing and returns `otherwise`.
    for (int k = from; k <= kCategoryE; ++k)
        if (SelfEducationCategoryChosen(k))
            return 3902 + k;
    return otherwise;
}

}  // namespace

// ---- page 3901 -----------------------------------------------------------------------

TQ24_01::TQ24_01(QWidget *parent)
    : TOccupationQuestion(parent, "TQ24_01", kCaption, 54,
                          QStringLiteral("Did you have any self-education expenses relating to your work as an "
                                         "employee?"),
                          3902, kNextSection, {})
{
}

void TQ24_01::FormShow()
{
    ShowOccupationHelp(OccupationLbl);
    // Yes always goes to the category page. Any other answer asks to clear the item's fields, and
    // the review mark is dropped only when the user agrees.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(3902, sender);
            return;
        }
        if (ConfirmClearFields({86, 87, 564, 565, 566, 567, 568, 569, 570, 571, 572, 573}, true))
            ClearReviewMark(QStringLiteral("TQ24_01"));
        // The category flags are cleared and the page moves on whether or not the user agreed to
        // empty the fields.
        ClearSelfEducationCategoryFlags();
        MoveTo(kNextSection, sender);
    });
}

// ---- page 3902 -----------------------------------------------------------------------

TQ24_04::TQ24_04(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ24_04"));
    SetCaption(kCaption, 54);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 40},
                      "<T1>Select the categories of self-education expenses you wish to claim."),
        decl::Check("cbxCategoryAorE_1", {20, 60, 590, 20}, "Category A and Category E – General expenses"),
        decl::Check("cbxCategoryB_2", {20, 90, 590, 20}, "Category B – Decline in value of depreciating assets"),
        decl::Check("cbxCategoryC_3", {20, 120, 590, 20}, "Category C – Repairs to items of equipment"),
        decl::Check("cbxCategoryD_4", {20, 150, 590, 40},
                    "Category D – Car expenses using either the cents per kilometre method or the 12% of original "
                    "value method"),
    });
    // The boxes are looked up by name after Declare has built them. Each click passes its own box,
    // so one handler serves all four.
    const char *const names[4] = {"cbxCategoryAorE_1", "cbxCategoryB_2", "cbxCategoryC_3", "cbxCategoryD_4"};
    for (int i = 0; i < 4; ++i) {
        CheckBox[i] = Find<QCheckBox>(QString::fromLatin1(names[i]));
        QCheckBox *box = CheckBox[i];
        connect(box, &QCheckBox::clicked, this, [this, box] { CheckBoxesClick(box); });
    }
}

// The loop below only raises flags from data and never lowers them, so a box the user ticked over
// an empty table stays ticked on return.
void TQ24_04::FormShow()
{
    // Rebuilt from the tables: a category holding rows counts as chosen.
    for (int k = kCategoryA; k <= kCategoryD; ++k)
        if (FieldHasData(562 + 2 * k))
            SetSelfEducationCategoryChosen(k, true);
    // E has no box of its own and follows A's flag, so ticking or unticking box A covers both
    // tables.
    SetSelfEducationCategoryChosen(kCategoryE, SelfEducationCategoryChosen(kCategoryA));
    for (int k = kCategoryA; k <= kCategoryD; ++k) {
        // Signals are blocked while the boxes are restored from the flags, so the restore raises
        // nothing from the box.
        QSignalBlocker block(CheckBox[k - 1]);
        CheckBox[k - 1]->setChecked(SelfEducationCategoryChosen(k));
    }
    SelfEducationClaimTotal();
    // Next goes to the first chosen table, or past the item when none is chosen. nextPressed_
    // tells the leave check that this leave is forward.
    RegisterAnswer([this](QObject *sender) {
        nextPressed_ = true;
        MoveTo(FirstChosenFrom(kCategoryA, kNextSection), sender);
    });
    // nextPressed_ is reset before any test so that a later leave by another route is not taken
    // for Next. Going back skips every check, a leave with no box ticked is vetoed, and only a
    // forward leave that passes runs NextPassed.
    RegisterLeaveCheck([this] {
        const bool next = nextPressed_;
        nextPressed_ = false;
        if (GoingBack())
            return;
        bool any = false;
        for (QCheckBox *box : CheckBox)
            any = any || box->isChecked();
        if (!any) {
            MessageDlg(QStringLiteral("Select the button next to the category or categories you wish to claim."),
                       mtError, mbOKOnly, 0);
            Veto();
            return;
        }
        if (next)
            NextPassed();
    });
}

void TQ24_04::CheckBoxesClick(QCheckBox *box)
{
    // The digit ending the box's name is the category: cbxCategoryC_3 gives 3, whose table field
    // is 562 + 2 × 3 = 568.
    const int k = box->objectName().right(1).toInt();
    // Box A also tests field 572, so unticking A warns even when only that field holds data.
    const bool holdsData = FieldHasData(562 + 2 * k) || (k == kCategoryA && FieldHasData(572));
    if (!box->isChecked() && holdsData) {
        const QString text =
            QStringLiteral("You have already entered information for \"%1\".\rAre you sure you wish to delete this "
                           "information?")
                .arg(QString::fromLatin1(kCategoryNames[k - 1]));
        // Yes empties A's table and E's together when the box is A. No puts the tick back without
        // a signal, so the flag set below stays true.
        if (MessageDlg(text, mtWarning, mbYesNo, 0) == mrYes) {
            if (k == kCategoryA)
                ClearSelfEducationCategory(kCategoryE);
            ClearSelfEducationCategory(k);
        } else {
            QSignalBlocker block(box);
            box->setChecked(true);
        }
    }
    // The flag always ends equal to the box, including a refused untick, whose box has been
    // re-ticked.
    SetSelfEducationCategoryChosen(k, box->isChecked());
}

void TQ24_04::NextPassed()
{
    ClearField(86);
    // Every category whose flag is down loses its stored rows, E included when A was unticked.
    for (int k = kCategoryA; k <= kCategoryE; ++k)
        if (!SelfEducationCategoryChosen(k))
            ClearSelfEducationCategory(k);
    SelfEducationClaimTotal();
    // With no category left chosen, the course code in field 87 is emptied as well.
    if (FirstChosenFrom(kCategoryA, 0) == 0)
        ClearField(87);
}

// ---- the category tables -------------------------------------------------------------

TSelfEducationTable::TSelfEducationTable(QWidget *parent, const char *name, int category,
                                         const QString &amountTitle, const QString &notes)
    : TDeductionTableScreen(parent, name, kCaption, 54, 562 + 2 * category,
                            {DescriptionColumn(), AmountColumn(amountTitle)}, 8, {10, 60, 430, 190}, notes),
      category_(category)
{
    // Each category owns two adjacent fields, its rows in 562 + 2k and its total in 563 + 2k; for
    // k = 2 these are 566 and 567.
    totalField_ = 563 + 2 * category;
    checkIncomplete_ = true;
}

void TSelfEducationTable::FormShow()
{
    // Worked out on every show because the chosen categories can change between visits: the next
    // chosen table after this one, else the description page.
    nextPage_ = FirstChosenFrom(category_ + 1, kDescriptionPage);
    TDeductionTableScreen::FormShow();
}

void TSelfEducationTable::NextPassed()
{
    TDeductionTableScreen::NextPassed();
    // The claim total is recomputed after the base class has handled the pass.
    SelfEducationClaimTotal();
}

TQ24_05::TQ24_05(QWidget *parent)
    : TSelfEducationTable(parent, "TQ24_05", kCategoryA, QStringLiteral("Amount\rclaimed"),
                          QStringLiteral("<s1>Describe the general expense, such as course fees, textbooks, "
                                         "stationery or travel.\n<s2>The amount you are claiming."))
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 40},
                           "<T1>Category A – General expenses allowable as a deduction")});
}

TQ24_06::TQ24_06(QWidget *parent)
    : TSelfEducationTable(parent, "TQ24_06", kCategoryB, QStringLiteral("Amount\rclaimed"),
                          QStringLiteral("<s1>Describe the depreciating asset.\n<s2>The decline in value you are "
                                         "claiming."))
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 40},
                           "<T1>Category B – Decline in value of depreciating assets")});
}

TQ24_07::TQ24_07(QWidget *parent)
    : TSelfEducationTable(parent, "TQ24_07", kCategoryC, QStringLiteral("Amount\rclaimed"),
                          QStringLiteral("<s1>Describe the item of equipment repaired.\n<s2>The amount you are "
                                         "claiming."))
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 40}, "<T1>Category C – Repairs to equipment")});
}

TQ24_08::TQ24_08(QWidget *parent)
    : TSelfEducationTable(parent, "TQ24_08", kCategoryD, QStringLiteral("Amount\rclaimed"),
                          QStringLiteral("<s1>Describe the car.\n<s2>The amount you are claiming, worked out by the "
                                         "cents per kilometre method or the 12% of original value method."))
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 40},
                           "<T1>Category D – Car expenses (cents per kilometre or 12% of original value method "
                           "only)")});
    // The description column goes back to the note shown before the amount's.
    sectionFor_ = [this](int col) {
        // Column 1, the amount, always shows note 2. Before switching, the note in view is
        // remembered unless it is already 2, so other columns return to it; it starts at 1.
        if (col == 1) {
            if (YellowBoxLbl->CurrentSection() != 2)
                descriptionSection_ = YellowBoxLbl->CurrentSection();
            return 2;
        }
        return descriptionSection_;
    };
}

TQ24_09::TQ24_09(QWidget *parent)
    : TSelfEducationTable(parent, "TQ24_09", kCategoryE, QStringLiteral("Amount\rexpended"),
                          QStringLiteral("<s1>Describe the expense, such as child care or capital expenditure.\n<s2>"
                                         "The amount you spent; it is not deductible but reduces the $250 taken off "
                                         "category A."))
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 40},
                           "<T1>Category E – General expenses not allowable as a deduction")});
}

// ---- page 3908 -----------------------------------------------------------------------

TQ24_03::TQ24_03(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ24_03"));
    SetCaption(kCaption, 54);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 40}, "<T1>Which of these best describes your self-education?"),
        decl::Radio("RadioButton1", {20, 60, 590, 50},
                    "There was a sufficient connection between your course of self-education and your work "
                    "activities because the course maintained or improved the specific skills or knowledge required "
                    "for those work activities.")
            .Hint(kCourseHint),
        decl::Radio("RadioButton2", {20, 120, 590, 50},
                    "There was a sufficient connection between your course of self-education and your work "
                    "activities because the course resulted in, or was likely to result in, an increase in your "
                    "income from those work activities.")
            .Hint(kCourseHint),
        decl::Radio("RadioButton3", {20, 180, 590, 50},
                    "Other circumstances existed which established a sufficient connection between your "
                    "self-education and your work activities.")
            .Hint(kCourseHint),
    });
    // Found as RadioButton1 to RadioButton3, so index i lines up with kCourseCodes[i].
    for (int i = 0; i < 3; ++i)
        Radio[i] = Find<QRadioButton>(QStringLiteral("RadioButton%1").arg(i + 1));
}

void TQ24_03::FormShow()
{
    const QString code = GetFieldText(87);
    for (int i = 0; i < 3; ++i)
        if (code == QLatin1String(kCourseCodes[i])) {
            Radio[i]->setChecked(true);
            // The chosen description comes first in the tab order.
            for (int j = 0; j < 3; ++j)
                if (j != i)
                    QWidget::setTabOrder(Radio[i], Radio[j]);
        }
    // Radio buttons sharing a parent are exclusive by default, so at most one code is found. With
    // none checked, an empty code is stored.
    RegisterAnswer([this](QObject *sender) {
        QString chosen;
        for (int i = 0; i < 3; ++i)
            if (Radio[i]->isChecked())
                chosen = QString::fromLatin1(kCourseCodes[i]);
        SetFieldStr(87, chosen);
        MoveTo(kDescriptionPage + 1, sender);   // beyond the item: the frame moves on
    });
}

}  // namespace dulo
