#include "screens/income/GovernmentPaymentScreens.h"

#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"

#include <QPushButton>

namespace dulo {

namespace {

const QString kItem5Caption = QStringLiteral("5 – Income – Australian Government allowances and payments");
const QString kItem6Caption = QStringLiteral("6 – Income – Australian Government pensions and allowances");

}  // namespace

TGovtPaymentQuestion::TGovtPaymentQuestion(QWidget *parent, const QString &caption, int helpContext,
                                           const QString &text, int yesPage, int otherPage, QList<int> fields)
    : TShownScreen(parent), yesPage_(yesPage), otherPage_(otherPage), fields_(std::move(fields))
{
    SetCaption(caption, helpContext);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 380}, text)});
}

void TGovtPaymentQuestion::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(yesPage_, FrameWnd->BtnYes);
            return;
        }
        if (ConfirmClearFieldList(fields_.constData(), int(fields_.size()), true))
            ClearReviewMark(GetScreenName());
        MoveTo(otherPage_, FrameWnd ? FrameWnd->BtnNo : nullptr);
    });
}

TQ01_02::TQ01_02(QWidget *parent)
    : TGovtPaymentQuestion(
          parent, kItem5Caption, 2,
          "<T1>Did you receive any of the following Australian Government payments in <@IncomeYear>?<.>\n"
          "<X10>- parenting payment (partnered), Newstart allowance, youth allowance, partner allowance, sickness "
          "allowance, special benefit, widow allowance, Austudy payment, mature age allowance\n"
          "<X10>- exceptional circumstances relief payment or farm help income support, interim income support "
          "payment, Cyclone Larry or Cyclone Monica income support payment\n"
          "<X10>- education payments (ABSTUDY living allowance, Veterans' Children Education Scheme, MRCA "
          "Education Allowance) when 16 years or older, training and education allowances\n"
          "<X10>- the CDEP income support component shown as 'CDEP Salary or Wages', the CDEP scheme participant "
          "supplement, the Northern Territory CDEP transition payment\n"
          "<X10>- the equine workers hardship wage supplement payment.",
          802, 901, {401, 64, 65, 423})
{
    setObjectName(QStringLiteral("TQ01_02"));
}

TQ02_01::TQ02_01(QWidget *parent)
    : TGovtPaymentQuestion(
          parent, kItem6Caption, 14,
          "<T1>Did you receive any of the following payments from Centrelink or the Department of Veterans' "
          "Affairs?<.>\n"
          "<X10>- age pension, bereavement allowance, carer payment, parenting payment (single)\n"
          "<X10>- disability support pension or invalidity service pension at age-pension age, education entry "
          "payment, wife pension when either partner is of age-pension age, widow B pension\n"
          "<X10>- income support supplement, age service pension, partner service pension\n"
          "<X10>- Defence Force income support allowance (DFISA) where the pension it relates to is taxable, and "
          "DFISA-like payments from the Department of Veterans' Affairs.\n"
          "Exempt pensions are not included: if you only received an exempt pension, answer No. Superannuation "
          "Act and Defence Forces Retirement Benefits Act pensions belong at item 7, employment termination "
          "payments at item 4 and foreign pensions at item 20.",
          902, 1001, {66, 67, 68, 402, 411, 1311})
{
    setObjectName(QStringLiteral("TQ02_01"));
}

long double BeneficiaryOffset(long double gross)
{
    long double b = (gross - 6000) * 0.15L;
    if (gross > 30000)
        b += (gross - 30000) * 0.15L;
    if (b <= 0)
        return 0;
    return RoundDollarUp(b);
}

TQ01_04::TQ01_04(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ01_04"));
    SetCaption(kItem5Caption, 152);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "<T1>Beneficiary tax offset<.>\n"
                           "The beneficiary tax offset for the payments you entered is worked out automatically "
                           "and included in your tax estimate. It is not shown on your tax return form; your "
                           "notice of assessment will state the amount.")});
}

void TQ01_04::FormShow()
{
    SetFieldVal(423, BeneficiaryOffset(GetFieldVal(65, false)));
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnNext)
            MoveTo(901, sender);
    });
}

}  // namespace dulo
