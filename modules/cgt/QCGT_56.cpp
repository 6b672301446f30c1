/*
 * Collects two unapplied net capital loss amounts, for collectables and for other losses, in boxes
 * bound to return fields. Zeros are never kept: when either box is left, and again before the
 * yes/no answer moves on, a box whose text reads as 0 is emptied. ChildFormShow points the shell's
 * shared answer handler at ChildFormYesNoClick, which clears any zeros and then goes to the
 * cease-residency screen.
 */
#include "modules/cgt/QCGT_56.h"

#include "framework/TaxEdit.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGT_Common.h"
#include "modules/shell/FrameWnd.h"
#include "store/FieldRoutines.h"

namespace dulo::cgt {

namespace {
// A box whose text reads as the number 0 is emptied.
void EmptyZero(TTaxEdit *edit)
{
    QString text = edit->text();
    // Commas, spaces and dollar signs are stripped before parsing, so "$ 0.00" becomes "0.00",
    // parses to 0 and the box is cleared.
    text.remove(QLatin1Char(',')).remove(QLatin1Char(' ')).remove(QLatin1Char('$'));
    long double value = 0;
    // Empty text is left alone, and so is text that does not parse, such as "abc"; only a parsed
    // value of exactly 0 empties the box.
    if (!text.isEmpty() && TryStrToFloat(text, value) && value == 0)
        edit->clear();
}
}  // namespace

TQCGT_56::TQCGT_56(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT_56"));
    HelpContext = 32;
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    // Both edits are currency boxes bound to retfld fields, limited to 8 characters with no
    // decimals.
    Declare({
        shell::FitTextLbl("HeadingLbl", {20, 16, 600, 22}, "<T1>Collection of unapplied net capital losses data<.>"),
        shell::FitTextLbl("TextLbl1", {20, 48, 600, 20}, "Enter all unapplied net capital losses from earlier income years. "),
        shell::FitTextLbl("TextLbl2", {20, 70, 600, 20},
                      "If you do not have any losses to apply, leave this section blank. Do not enter zeros."),
        shell::FitTextLbl("ProceedsLbl", {20, 110, 360, 20}, "Unapplied net capital losses from collectables"),
        decl::Edit("ProceedsEdit", {400, 110, 100, 21}, retfld::UnappliedCollectableLosses, ntCurrency).Max(8).Dec(0),
        shell::FitTextLbl("CostsLbl", {20, 140, 360, 20}, "Other unapplied net capital losses"),
        decl::Edit("CostsEdit", {400, 140, 100, 21}, retfld::UnappliedOtherLosses, ntCurrency).Max(8).Dec(0),
    });
    // The edits exist only after Declare has built them, so they are looked up here and not
    // earlier.
    ProceedsEdit = Find<TTaxEdit>(QStringLiteral("ProceedsEdit"));
    CostsEdit = Find<TTaxEdit>(QStringLiteral("CostsEdit"));
    // editingFinished fires when focus leaves the box or Enter is pressed, so a zero is cleared as
    // soon as the user moves on.
    connect(ProceedsEdit, &QLineEdit::editingFinished, this, &TQCGT_56::ProceedsEditExit);
    connect(CostsEdit, &QLineEdit::editingFinished, this, &TQCGT_56::CostsEditExit);
    OnYesNoClick = [this](QObject *sender) { ChildFormYesNoClick(sender); };
}

void TQCGT_56::ChildFormShow(QObject *)
{
    // The answer handler is shared by all screens, so it is set again each time this screen is
    // shown.
    shell::AnswerHandler = [this](QObject *sender) { ChildFormYesNoClick(sender); };
}

void TQCGT_56::ChildFormYesNoClick(QObject *)
{
    // A zero typed and not yet left is not stored either.
    EmptyZero(ProceedsEdit);
    EmptyZero(CostsEdit);
    // Leaves only after both boxes are cleaned, so no zero is saved on the way out.
    GoToCeaseResidencyScreen();
}

void TQCGT_56::ProceedsEditExit() { EmptyZero(ProceedsEdit); }
void TQCGT_56::CostsEditExit() { EmptyZero(CostsEdit); }

}  // namespace dulo::cgt
