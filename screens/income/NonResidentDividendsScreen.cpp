/*
 * Asks the non-resident dividends question and routes the answer: Yes goes to page 1404, and No
 * clears field 2007 after a confirmation and goes to page 301.
 */
#include "screens/income/NonResidentDividendsScreen.h"

#include "program/FrameWnd.h"
#include "store/DuloFields.h"

#include <QPushButton>

namespace dulo {

TDividends_NonResident::TDividends_NonResident(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TDividends_NonResident"));
    SetCaption(QStringLiteral("12 – Income – Dividends"));
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 120},
                           "<T1>Were you a non-resident for tax purposes for all or part of the year and, during any\n"
                           "<T1>period you were a non-resident, did you receive or were you credited with any\n"
                           "<T1>dividend that was not fully franked and:<.>\n"
                           "<X10>- withholding tax was not withheld from the unfranked amount of the dividend, or\n"
                           "<X10>- the unfranked amount was not declared to be conduit foreign income in the\n"
                           "<X19>dividend statement?")});
}

void TDividends_NonResident::FormShow()
{
    HelpContext = 631;
    // A No whose clearing is declined leaves the user on this page, because MoveTo runs only when
    // ConfirmClearFieldList returns true.
    RegisterAnswer([](QObject *sender) {
        // Without a frame window, every answer takes the No path.
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(1404, sender);
            return;
        }
        // This is a one-entry list, and the count passed next must match its length.
        static const int fields[] = {2007};
        if (ConfirmClearFieldList(fields, 1, true))
            MoveTo(301, sender);
    });
}

}  // namespace dulo
