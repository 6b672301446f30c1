/*
 * Implements the shared base of the offset, Medicare and family question screens, and the one call
 * that registers all of their groups. A TQuestionScreen records CurrentPage when it is built and
 * decodes its button letters. It wires a screen's answer handler and leave check through the
 * frame: the answer wrapper notes whether Next was pressed, StayOnNext can arm a one-shot refusal,
 * and the leave check either vetoes for that refusal or runs the screen's check and then the
 * `passed` callback. Free helpers give the fixed income-year dates, the blank-date test and the
 * configurable web address used in the insurer notices.
 */
#include "screens/offsets/OffsetScreens.h"

#include "framework/Textlbl.h"
#include "platform/Settings.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "program/ScreenRegistry.h"
#include "screens/offsets/BabyBonusDetailsScreens.h"
#include "screens/offsets/BabyBonusScreens.h"
#include "screens/offsets/BaseAmountScreens.h"
#include "screens/offsets/DependantOffsetScreens.h"
#include "screens/offsets/EarlyPaymentInterestScreens.h"
#include "screens/offsets/EntrepreneursOffsetScreens.h"
#include "screens/offsets/FamilyBenefitEntryScreens.h"
#include "screens/offsets/HealthInsuranceRebateScreens.h"
#include "screens/offsets/MatureAgeWorkerScreens.h"
#include "screens/offsets/MedicalExpensesScreens.h"
#include "screens/offsets/MedicareReductionScreens.h"
#include "screens/offsets/MedicareSummary.h"
#include "screens/offsets/MedicareSurchargeScreens.h"
#include "screens/offsets/OtherItemsScreens.h"
#include "screens/offsets/OtherOffsetScreens.h"
#include "screens/offsets/PensionerOffsetScreens.h"
#include "screens/offsets/PolicyGridScreens.h"
#include "screens/offsets/RelativeOffsetScreens.h"
#include "screens/offsets/SeniorAustraliansScreens.h"
#include "screens/offsets/SpouseContributionsScreens.h"
#include "screens/offsets/SpouseDetailsScreens.h"
#include "screens/offsets/StudyDebtScreens.h"
#include "screens/offsets/SuperIncomeStreamOffsetScreens.h"
#include "screens/offsets/ZoneEligibilityScreens.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"

#include <QDate>
#include <QPushButton>
#include <QSettings>

namespace dulo {

// Each Register call adds one group of screens; TQMedSum is the only screen registered here by
// name.
void RegisterOffsetScreens()
{
    RegisterMedicareReductionScreens();
    RegisterPolicyGridScreens();
    RegisterMedicareSurchargeScreens();
    RegisterScreen<TQMedSum>(QStringLiteral("TQMedSum"));
    RegisterHealthInsuranceRebateScreens();
    RegisterMedicalExpensesScreens();
    RegisterRelativeOffsetScreens();
    RegisterDependantOffsetScreens();
    RegisterZoneEligibilityScreens();
    RegisterBaseAmountScreens();
    RegisterSeniorAustraliansScreens();
    RegisterPensionerOffsetScreens();
    RegisterSuperIncomeStreamOffsetScreens();
    RegisterSpouseContributionsScreens();
    RegisterMatureAgeWorkerScreens();
    RegisterEntrepreneursOffsetScreens();
    RegisterOtherOffsetScreens();
    RegisterEarlyPaymentInterestScreens();
    RegisterOtherItemsScreens();
    RegisterSpouseDetailsScreens();
    RegisterFamilyBenefitEntryScreens();
    RegisterStudyDebtScreens();
    RegisterBabyBonusScreens();
    RegisterBabyBonusDetailsScreens();
}

// createdPage_ is copied from CurrentPage at construction, so a class serving two pages knows
// which one it was built for after CurrentPage moves on.
TQuestionScreen::TQuestionScreen(QWidget *parent, const QString &name, const QString &title, int helpContext,
                                 const char *buttons)
    : TShownScreen(parent), createdPage_(CurrentPage)
{
    setObjectName(name);
    SetCaption(title, helpContext);
    // Each flag is set by its letter appearing anywhere in the string, with order and repeats
    // ignored: "YNP" gives Yes, No and Prev but no Next.
    const QByteArray b(buttons);
    ShowYesButton = b.contains('Y');
    ShowNoButton = b.contains('N');
    ShowNextButton = b.contains('X');
    ShowPrevButton = b.contains('P');
    ShowCloseButton = true;
}

// The stored `passed` replaces any earlier one; the wrapper records whether this press was Next
// before the screen's own handler runs, so the leave check can tell a Next from other moves.
void TQuestionScreen::Handle(std::function<void(QObject *sender)> answer, std::function<void()> check,
                             std::function<void()> passed)
{
    passed_ = std::move(passed);
    RegisterAnswer([this, answer = std::move(answer)](QObject *sender) {
        nextPressed_ = IsNext(sender);
        answer(sender);
    });
    HandleCheckOnly(std::move(check));
}

void TQuestionScreen::HandleCheckOnly(std::function<void()> check)
{
    RegisterLeaveCheck([this, check = std::move(check)] {
        // The flag is read and cleared at once, so a Next recorded earlier cannot trigger `passed`
        // on a later leave made some other way.
        const bool next = nextPressed_;
        nextPressed_ = false;
        // A pending StayOnNext refusal is consumed here: the leave is vetoed, the screen's own
        // check is skipped, and stay_ is reset so that only this one leave is refused.
        if (stay_) {
            stay_ = false;
            Veto();
            return;
        }
        if (check)
            check();
        // LeaveAllowed is read after the check, so a check that vetoes also stops `passed`; going
        // back never runs it.
        if (next && LeaveAllowed && !GoingBack() && passed_)
            passed_();
    });
}

void TQuestionScreen::StayOnNext(QObject *sender)
{
    if (!IsNext(sender))
        return;
    // Any other position makes the frame run the leave check, which refuses
    // and restores the shown one: the controls stay as the user left them.
    stay_ = true;
    // Points the interview at the page after the created one: created page 7102 gives section 71,
    // screen 3.
    InterviewPosition = {createdPage_ / 100, createdPage_ % 100 + 1};
    CurrentPage = InterviewPosition.pageIndex();
}

void TQuestionScreen::Refuse(QWidget *focus, const QString &message)
{
    ShowInformation(message);
    if (focus)
        focus->setFocus();
    Veto();
}

void TQuestionScreen::ShowYesNo()
{
    if (FrameWnd) {
        FrameWnd->BtnYes->show();
        FrameWnd->BtnYes->setEnabled(true);
        FrameWnd->BtnNo->show();
        FrameWnd->BtnNo->setEnabled(true);
    }
}

// All three return false when there is no frame, whatever the sender.
bool TQuestionScreen::IsYes(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnYes; }
bool TQuestionScreen::IsNo(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnNo; }
bool TQuestionScreen::IsNext(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnNext; }

bool TQuestionScreen::ClearItem(std::initializer_list<int> fields)
{
    return ConfirmClearFieldList(fields.begin(), int(fields.size()), true);
}

bool TQuestionScreen::ClearItem(const int *fields, int count) { return ConfirmClearFieldList(fields, count, true); }

void TQuestionScreen::YearTags(TTextLbl *label, std::function<void(int tag, QString &text)> other)
{
    // Replaces any earlier OnScreenTag on the label; the two year tags always take precedence, and
    // other tags are left unchanged when `other` is empty.
    label->OnScreenTag = [other = std::move(other)](TTextLbl *, int tag, QString &text) {
        if (tag == 99998)
            text = QStringLiteral("2007");
        else if (tag == 99999)
            text = QStringLiteral("2008");
        else if (other)
            other(tag, text);
    };
}

TTaxEdit *TQuestionScreen::Edit(const char *name) const { return Find<TTaxEdit>(QLatin1String(name)); }

// Only the exact mask counts as blank; a partly typed date such as "12/  /    " does not.
bool BlankDateText(const QString &text) { return text.trimmed().isEmpty() || text == QLatin1String("  /  /    "); }

QDate IncomeYearStart() { return QDate(2007, 7, 1); }
QDate IncomeYearEnd() { return QDate(2008, 6, 30); }

QString IndividualsWebAddress()
{
    // The setting is read on every call; surrounding spaces are trimmed, and an empty or missing
    // value falls back to the built-in address.
    const auto settings = OpenSettings();
    const QString key = SettingsKeyOf(*settings, RegistryRoot::LocalMachine, QStringLiteral("Software\\Dulo\\Client"),
                                      QStringLiteral("IndividualsWebAddress"));
    const QString address = settings->value(key).toString().trimmed();
    return address.isEmpty() ? QStringLiteral("https://www.quarbel.example/individuals") : address;
}

QString NibNotice()
{
    // The \r characters split the text into lines, and the address is looked up each time the
    // notice is built.
    return QStringLiteral("You have indicated you hold a health insurance policy with NIB and so may have participated "
                          "in its\rdemutualisation which took place on 1 October 2007. Go to ") +
           IndividualsWebAddress() +
           QStringLiteral(" for information on\rhow you should account for\r    •    your acquisition of shares in NIB, "
                          "or\r    •    your receipt of cash in lieu of shares\rin your income tax return.");
}

QString MbfNotice()
{
    return QStringLiteral("You have indicated that you hold a health insurance policy with MBF and so may have "
                          "participated in its\rdemutualisation which took place in June 2008. Go to ") +
           IndividualsWebAddress() +
           QStringLiteral(" for information on how\ryou should account in your income tax return for any payment you "
                          "received from MBF under the\rdemutualisation.");
}

}  // namespace dulo
