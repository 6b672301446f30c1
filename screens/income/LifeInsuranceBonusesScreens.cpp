/*
 * Handles item 22, bonuses from life insurance companies and friendly societies. TQ18_01 is a
 * TItemQuestion given page 2502, the next page 3001 and the item's field list. TQ18_02 declares a
 * three-column grid whose edit hook keeps each row to a description plus one kind of bonus. When
 * the page is answered, it totals the two amount columns into fields 428 and 431, writes their sum
 * to 200, sets the code in 201, and moves to 3001.
 */
#include "screens/income/LifeInsuranceBonusesScreens.h"

#include "framework/XGrid.h"
#include "screens/income/ItemGrids.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"

namespace dulo {

namespace {

const QString kCaption =
    QStringLiteral("22 – Income – Bonuses from life insurance companies and friendly societies");
// The same page follows both the question and the table.
constexpr int kNextPage = 3001;
// Column indexes of the table: the description, then the two amount columns.
constexpr int kDescription = 0, kLifeInsurance = 1, kFriendlySociety = 2;

}  // namespace

TQ18_01::TQ18_01(QWidget *parent)
    : TItemQuestion(parent, kCaption, 147,
                    "<T1>Did you receive a bonus because a life insurance policy or a friendly society insurance\n"
                    "<T1>bond matured, or was partly or fully surrendered, terminated or forfeited?<.>\n"
                    "\n"
                    "You cannot claim a loss at this item.\n"
                    "Such policies and bonds are issued by life insurance companies and friendly societies.",
                    2502, kNextPage, {428, 429, 431, 540, 200, 201})
{
    setObjectName(QStringLiteral("TQ18_01"));
}

TQ18_02::TQ18_02(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ18_02"));
    SetCaption(kCaption, 147);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 50},
                           "<T1>Assessable bonuses<.>\n"
                           "Enter each bonus that you must include in your assessable income.")});
    // The friendly society column only shows amounts stored by other means.
    XGrid1 = MakeItemGrid(this,
                          {QStringLiteral("Description|2|0|30|0|F|F|0|||||-1|0|F|F|F|"),
                           QStringLiteral("Amount|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|"),
                           QStringLiteral("Bonuses from\rFriendly Societies|2|1|8|0|T|F||F|0|99999999||-1|0|F|F|F|")},
                          2, 429, {10, 66, 610, 200}, {400, 150, -1});
    // A row carries one kind of bonus and starts with its description.
    XGrid1->OnSetEditText = [this](int col, int row, const QString &) {
        // Whatever is typed into a row without a description is wiped at once, so no amount can
        // stand in a row with a blank description.
        if (!CellFilled(XGrid1, kDescription, row) && !XGrid1->Cells(col, row).isEmpty())
            XGrid1->SetCells(col, row, QString());
        // When both amounts are filled, the life insurance amount wins. It is tested first and
        // clears the society cell, so the second test then finds that cell empty.
        if (CellFilled(XGrid1, kLifeInsurance, row))
            XGrid1->SetCells(kFriendlySociety, row, QString());
        if (CellFilled(XGrid1, kFriendlySociety, row))
            XGrid1->SetCells(kLifeInsurance, row, QString());
    };
}

void TQ18_02::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQ18_02"));
        // Column totals are taken at answer time, so rows edited up to the moment of pressing the
        // button are counted.
        const long double life = XGrid1->ColumnTotal(kLifeInsurance);
        const long double society = XGrid1->ColumnTotal(kFriendlySociety);
        SetFieldVal(428, life);
        SetFieldVal(431, society);
        SetFieldVal(200, life + society);
        // Only positive totals count. Both kinds give C, life only gives A, society only gives F,
        // and none gives an empty code; for example life 500 and society 0 gives A.
        const bool hasLife = life > 0, hasSociety = society > 0;
        SetFieldStr(201, hasLife && hasSociety ? QStringLiteral("C")
                         : hasLife             ? QStringLiteral("A")
                         : hasSociety          ? QStringLiteral("F")
                                               : QString());
        // With no bonus of either kind, field 540 is cleared as well.
        if (!hasLife && !hasSociety)
            ClearField(540);
        MoveTo(kNextPage, sender);
    });
}

}  // namespace dulo
