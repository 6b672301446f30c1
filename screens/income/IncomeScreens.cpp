/*
 * Registers the income screen classes under string keys, then connects the frame link and the
 * report preview. Each RegisterScreen call pairs a class template argument with a QStringLiteral
 * spelled the same way. A screen whose constructor passes that spelling to setObjectName, such as
 * TLodge02 or TQ18_01, can then be found under the name it gives itself. After the screens,
 * RegisterIncomeScreens builds a TFrameLink from capture-free lambdas that read or write the
 * globals FrameWnd and AnswerHandler, and hands it to SetFrameLink. Because nothing is captured,
 * each lambda sees whatever FrameWnd holds when it is called, not when the link was built.
 */
#include "screens/income/IncomeScreens.h"

#include "framework/FrameServices.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "report/PreviewScreen.h"
#include "screens/income/AllowancesScreens.h"
#include "screens/income/AttributedPSIAndFringeBenefitsScreens.h"
#include "screens/income/CapitalGainsScreens.h"
#include "screens/income/DeferredLossesScreens.h"
#include "screens/income/DividendsScreens.h"
#include "screens/income/FarmDepositsScreens.h"
#include "screens/income/ForeignEntitiesScreens.h"
#include "screens/income/ForeignIncomeScreens.h"
#include "screens/income/ForestrySchemeScreens.h"
#include "screens/income/GovernmentPaymentScreens.h"
#include "screens/income/GrossInterestScreens.h"
#include "screens/income/LifeInsuranceBonusesScreens.h"
#include "screens/income/LodgmentNeedScreens.h"
#include "screens/income/ManagedFundsScreens.h"
#include "screens/income/NonResidentDividendsScreen.h"
#include "screens/income/OtherIncomeEntryScreens.h"
#include "screens/income/OtherIncomeScreens.h"
#include "screens/income/PartnershipsAndTrustsScreens.h"
#include "screens/income/PersonalDetailsScreens.h"
#include "screens/income/PersonalServicesIncomeScreens.h"
#include "screens/income/SalaryAndWagesScreens.h"
#include "screens/income/SuperIncomeStreamScreens.h"
#include "screens/income/SuperLumpSumScreens.h"
#include "screens/income/TerminationPaymentScreens.h"
#include "screens/income/WelcomeScreens.h"
#include "screens/shared/QCGT_UnappliedNCLs.h"

#include <QPushButton>

namespace dulo {

// Does all the registering in one pass, then the frame link, then the preview. The key and the
// template argument must be spelled alike: a typo in either files a class under the wrong name,
// and nothing here checks that they agree.
void RegisterIncomeScreens()
{
    // Start-of-interview screens. The blank lines between groups are only for reading; every call
    // is independent of the others.
    RegisterScreen<TWelcome00>(QStringLiteral("TWelcome00"));
    RegisterScreen<TWelcome0a>(QStringLiteral("TWelcome0a"));
    RegisterScreen<TWelcome0b>(QStringLiteral("TWelcome0b"));
    RegisterScreen<TWelcome01>(QStringLiteral("TWelcome01"));
    RegisterScreen<TWelcome02>(QStringLiteral("TWelcome02"));
    RegisterScreen<TWelcome03>(QStringLiteral("TWelcome03"));
    RegisterScreen<TWelcome04a>(QStringLiteral("TWelcome04a"));
    RegisterScreen<TWelcome05>(QStringLiteral("TWelcome05"));
    RegisterScreen<TWelcome03a>(QStringLiteral("TWelcome03a"));
    RegisterScreen<TWelcome41>(QStringLiteral("TWelcome41"));
    RegisterScreen<TWelcome42>(QStringLiteral("TWelcome42"));
    RegisterScreen<TWelcome06>(QStringLiteral("TWelcome06"));
    // TWhatIsNew sits in the welcome run even though its name does not follow the TWelcome
    // pattern.
    RegisterScreen<TWhatIsNew>(QStringLiteral("TWhatIsNew"));

    RegisterScreen<TWelcome06a>(QStringLiteral("TWelcome06a"));
    RegisterScreen<TWelcome06c>(QStringLiteral("TWelcome06c"));
    RegisterScreen<TWelcome06d>(QStringLiteral("TWelcome06d"));
    RegisterScreen<TWelcome06f>(QStringLiteral("TWelcome06f"));
    RegisterScreen<TWelcome06i>(QStringLiteral("TWelcome06i"));
    RegisterScreen<TWelcome06g>(QStringLiteral("TWelcome06g"));
    RegisterScreen<TWelcome07>(QStringLiteral("TWelcome07"));
    RegisterScreen<TWelcome08>(QStringLiteral("TWelcome08"));
    RegisterScreen<TWelcome07_NOSPOUSE>(QStringLiteral("TWelcome07_NOSPOUSE"));

    // The TLodge classes are the yes/no chain of LodgmentNeedScreens.cpp. TLodge10 is its reason
    // page and TLodge13 its non-lodgment advice page; each registers under its own class name.
    RegisterScreen<TLodge02>(QStringLiteral("TLodge02"));
    RegisterScreen<TLodge05>(QStringLiteral("TLodge05"));
    RegisterScreen<TLodge11>(QStringLiteral("TLodge11"));
    RegisterScreen<TLodge12>(QStringLiteral("TLodge12"));
    RegisterScreen<TLodge03>(QStringLiteral("TLodge03"));
    RegisterScreen<TLodge15>(QStringLiteral("TLodge15"));
    RegisterScreen<TLodge04>(QStringLiteral("TLodge04"));
    RegisterScreen<TLodge06>(QStringLiteral("TLodge06"));
    RegisterScreen<TLodge07>(QStringLiteral("TLodge07"));
    RegisterScreen<TLodge14>(QStringLiteral("TLodge14"));
    RegisterScreen<TLodge10>(QStringLiteral("TLodge10"));
    RegisterScreen<TLodge13>(QStringLiteral("TLodge13"));
    // TWelcome06K, TQEFT_00 and TWelcome06l are defined in LodgmentNeedScreens.cpp next to the
    // lodge chain. TQEFT_00 is the EFT yes/no page and TWelcome06l the bank account details page
    // it leads to on yes.
    RegisterScreen<TWelcome06K>(QStringLiteral("TWelcome06K"));
    RegisterScreen<TQEFT_00>(QStringLiteral("TQEFT_00"));
    RegisterScreen<TWelcome06l>(QStringLiteral("TWelcome06l"));

    // Item screens named by item number follow; their order here is not page order, for example
    // TQ03_03 is registered before TQ03_01.
    RegisterScreen<TQ03_03>(QStringLiteral("TQ03_03"));
    RegisterScreen<TQ03_01>(QStringLiteral("TQ03_01"));
    RegisterScreen<TQ03_03a>(QStringLiteral("TQ03_03a"));
    RegisterScreen<TQ03_07>(QStringLiteral("TQ03_07"));
    RegisterScreen<TQ03_10>(QStringLiteral("TQ03_10"));
    RegisterScreen<TQ03_11>(QStringLiteral("TQ03_11"));
    RegisterScreen<TQ03_08>(QStringLiteral("TQ03_08"));
    RegisterScreen<TQ03_08a>(QStringLiteral("TQ03_08a"));
    RegisterScreen<TQ03_09>(QStringLiteral("TQ03_09"));
    RegisterScreen<TQ06_01>(QStringLiteral("TQ06_01"));
    RegisterScreen<TQ06_02>(QStringLiteral("TQ06_02"));
    RegisterScreen<TQ06_03>(QStringLiteral("TQ06_03"));
    RegisterScreen<TQ06_04>(QStringLiteral("TQ06_04"));
    RegisterScreen<TQ06_05>(QStringLiteral("TQ06_05"));
    RegisterScreen<TQ06_06>(QStringLiteral("TQ06_06"));
    RegisterScreen<TQ06_07>(QStringLiteral("TQ06_07"));
    RegisterScreen<TQ06_08>(QStringLiteral("TQ06_08"));
    RegisterScreen<TQSuperLumpSum01>(QStringLiteral("TQSuperLumpSum01"));
    RegisterScreen<TQSuperLumpSum02>(QStringLiteral("TQSuperLumpSum02"));
    RegisterScreen<TQSuperLumpSum03>(QStringLiteral("TQSuperLumpSum03"));
    RegisterScreen<TQ01_02>(QStringLiteral("TQ01_02"));
    RegisterScreen<TQ01_03>(QStringLiteral("TQ01_03"));
    RegisterScreen<TQ01_04>(QStringLiteral("TQ01_04"));
    RegisterScreen<TQ01_05>(QStringLiteral("TQ01_05"));
    RegisterScreen<TQ02_01>(QStringLiteral("TQ02_01"));
    RegisterScreen<TQ02_02>(QStringLiteral("TQ02_02"));
    RegisterScreen<TQ02_03a>(QStringLiteral("TQ02_03a"));
    RegisterScreen<TQ08_11>(QStringLiteral("TQ08_11"));
    RegisterScreen<TQ08_12>(QStringLiteral("TQ08_12"));
    RegisterScreen<TQ08_01>(QStringLiteral("TQ08_01"));
    RegisterScreen<TQ08_02>(QStringLiteral("TQ08_02"));
    // The gross interest screens declared in GrossInterestScreens.h. Of the two table screens,
    // only TQ09_02 stores totals and holds a downloaded-rows editor.
    RegisterScreen<TQ09_01>(QStringLiteral("TQ09_01"));
    RegisterScreen<TQ09_02>(QStringLiteral("TQ09_02"));
    RegisterScreen<TQ09_02a>(QStringLiteral("TQ09_02a"));
    RegisterScreen<TQ09_03>(QStringLiteral("TQ09_03"));
    RegisterScreen<TQ17_01>(QStringLiteral("TQ17_01"));
    RegisterScreen<TQ17_02>(QStringLiteral("TQ17_02"));
    RegisterScreen<TDividends_NonResident>(QStringLiteral("TDividends_NonResident"));
    RegisterScreen<TQ17_02a>(QStringLiteral("TQ17_02a"));
    RegisterScreen<TQManagedFunds01>(QStringLiteral("TQManagedFunds01"));
    RegisterScreen<TQManagedFunds07>(QStringLiteral("TQManagedFunds07"));
    RegisterScreen<TQManagedFunds02>(QStringLiteral("TQManagedFunds02"));
    RegisterScreen<TQManagedFunds08>(QStringLiteral("TQManagedFunds08"));
    RegisterScreen<TQManagedFunds04>(QStringLiteral("TQManagedFunds04"));
    RegisterScreen<TQ10_02>(QStringLiteral("TQ10_02"));
    RegisterScreen<TQ10_03>(QStringLiteral("TQ10_03"));
    RegisterScreen<TQ10_05>(QStringLiteral("TQ10_05"));
    RegisterScreen<TQ10_14a>(QStringLiteral("TQ10_14a"));
    RegisterScreen<TQ10_11>(QStringLiteral("TQ10_11"));
    RegisterScreen<TQ10_06>(QStringLiteral("TQ10_06"));
    RegisterScreen<TQ10_10>(QStringLiteral("TQ10_10"));
    RegisterScreen<TQ10_12>(QStringLiteral("TQ10_12"));
    RegisterScreen<TQ10_14>(QStringLiteral("TQ10_14"));
    RegisterScreen<TQ10_08>(QStringLiteral("TQ10_08"));

    // Items 19 to 23, D14 and the special professional and other income entry.
    RegisterScreen<TQ14_01>(QStringLiteral("TQ14_01"));
    RegisterScreen<TQ14_02>(QStringLiteral("TQ14_02"));
    RegisterScreen<TQ14_04>(QStringLiteral("TQ14_04"));
    RegisterScreen<TQ14_05>(QStringLiteral("TQ14_05"));
    RegisterScreen<TQ14_03a>(QStringLiteral("TQ14_03a"));
    RegisterScreen<TQ14_07>(QStringLiteral("TQ14_07"));
    RegisterScreen<TQ14_08>(QStringLiteral("TQ14_08"));
    RegisterScreen<TQ15_09>(QStringLiteral("TQ15_09"));
    RegisterScreen<TQ15_10>(QStringLiteral("TQ15_10"));
    RegisterScreen<TQ15_12>(QStringLiteral("TQ15_12"));
    RegisterScreen<TQ15_10a>(QStringLiteral("TQ15_10a"));
    RegisterScreen<TQ15_12a>(QStringLiteral("TQ15_12a"));
    RegisterScreen<TQ15_13>(QStringLiteral("TQ15_13"));
    RegisterScreen<TQ15_14>(QStringLiteral("TQ15_14"));
    RegisterScreen<TQ15_16>(QStringLiteral("TQ15_16"));
    RegisterScreen<TQ15_21>(QStringLiteral("TQ15_21"));
    RegisterScreen<TQ15_24>(QStringLiteral("TQ15_24"));
    RegisterScreen<TQ15_23>(QStringLiteral("TQ15_23"));
    RegisterScreen<TQ15_23A>(QStringLiteral("TQ15_23A"));
    RegisterScreen<TQ15_26>(QStringLiteral("TQ15_26"));
    RegisterScreen<TQ15_27>(QStringLiteral("TQ15_27"));
    RegisterScreen<TQ15_28>(QStringLiteral("TQ15_28"));
    RegisterScreen<TQ15_25>(QStringLiteral("TQ15_25"));
    // Life insurance and friendly society bonuses: TQ18_01 is the item question and TQ18_02 the
    // table that writes fields 428, 431, 200 and the code in 201.
    RegisterScreen<TQ18_01>(QStringLiteral("TQ18_01"));
    RegisterScreen<TQ18_02>(QStringLiteral("TQ18_02"));
    RegisterScreen<TQ19_05>(QStringLiteral("TQ19_05"));
    RegisterScreen<TQ19_06>(QStringLiteral("TQ19_06"));
    RegisterScreen<TQ19_01>(QStringLiteral("TQ19_01"));
    RegisterScreen<TQ19_08>(QStringLiteral("TQ19_08"));
    RegisterScreen<TQFMIS_01>(QStringLiteral("TQFMIS_01"));
    RegisterScreen<TQFMISIncomeDataEntry>(QStringLiteral("TQFMISIncomeDataEntry"));
    RegisterScreen<TQFMISIncomeInitialParticipant>(QStringLiteral("TQFMISIncomeInitialParticipant"));
    RegisterScreen<TQFMISIncomeSubsequentParticipant>(QStringLiteral("TQFMISIncomeSubsequentParticipant"));
    RegisterScreen<TQFMISIncomeAnotherInterest>(QStringLiteral("TQFMISIncomeAnotherInterest"));
    RegisterScreen<TFMISDeductionsCheck>(QStringLiteral("TFMISDeductionsCheck"));
    RegisterScreen<TQFMISDeductionsDetails>(QStringLiteral("TQFMISDeductionsDetails"));

    // Items 14, 16, 17, 18 and 24.
    RegisterScreen<TQPSI_01>(QStringLiteral("TQPSI_01"));
    RegisterScreen<TQPSI_02>(QStringLiteral("TQPSI_02"));
    RegisterScreen<TQPSI_15>(QStringLiteral("TQPSI_15"));
    RegisterScreen<TQPSI_04>(QStringLiteral("TQPSI_04"));
    RegisterScreen<TQPSI_16>(QStringLiteral("TQPSI_16"));
    RegisterScreen<TQPSI_05>(QStringLiteral("TQPSI_05"));
    RegisterScreen<TQPSI_06>(QStringLiteral("TQPSI_06"));
    RegisterScreen<TQPSI_07>(QStringLiteral("TQPSI_07"));
    RegisterScreen<TQPSI_08>(QStringLiteral("TQPSI_08"));
    RegisterScreen<TQPSI_09>(QStringLiteral("TQPSI_09"));
    RegisterScreen<TQPSI_10>(QStringLiteral("TQPSI_10"));
    RegisterScreen<TQPSI_11>(QStringLiteral("TQPSI_11"));
    RegisterScreen<TQPSI_12>(QStringLiteral("TQPSI_12"));
    RegisterScreen<TQPSI_13>(QStringLiteral("TQPSI_13"));
    RegisterScreen<TQPSI_14>(QStringLiteral("TQPSI_14"));
    RegisterScreen<TQDNCBL_02>(QStringLiteral("TQDNCBL_02"));
    RegisterScreen<TQDNCBL_03>(QStringLiteral("TQDNCBL_03"));
    RegisterScreen<TQDNCBL_05>(QStringLiteral("TQDNCBL_05"));
    RegisterScreen<TQDNCBL_04>(QStringLiteral("TQDNCBL_04"));
    RegisterScreen<TQDNCBL_06>(QStringLiteral("TQDNCBL_06"));
    RegisterScreen<TQDNCBL_17>(QStringLiteral("TQDNCBL_17"));
    RegisterScreen<TQDNCBL_18>(QStringLiteral("TQDNCBL_18"));
    RegisterScreen<TQDNCBL_07>(QStringLiteral("TQDNCBL_07"));
    RegisterScreen<TQDNCBL_08>(QStringLiteral("TQDNCBL_08"));
    RegisterScreen<TQDNCBL_09>(QStringLiteral("TQDNCBL_09"));
    RegisterScreen<TQDNCBL_10>(QStringLiteral("TQDNCBL_10"));
    RegisterScreen<TQDNCBL_11>(QStringLiteral("TQDNCBL_11"));
    RegisterScreen<TQDNCBL_12>(QStringLiteral("TQDNCBL_12"));
    RegisterScreen<TQDNCBL_13>(QStringLiteral("TQDNCBL_13"));
    RegisterScreen<TQDNCBL_14>(QStringLiteral("TQDNCBL_14"));
    RegisterScreen<TQDNCBL_15>(QStringLiteral("TQDNCBL_15"));
    RegisterScreen<TQ12_01>(QStringLiteral("TQ12_01"));
    RegisterScreen<TQ12_02>(QStringLiteral("TQ12_02"));
    RegisterScreen<TQ12_02a>(QStringLiteral("TQ12_02a"));
    // Capital gains screens. TQCGT_UnappliedNCLs comes from the shared folder include rather than
    // from an income header.
    RegisterScreen<TQCGT_01>(QStringLiteral("TQCGT_01"));
    RegisterScreen<TQCGT_02>(QStringLiteral("TQCGT_02"));
    RegisterScreen<TQCGT_03>(QStringLiteral("TQCGT_03"));
    RegisterScreen<TQCGT_FMISRelated>(QStringLiteral("TQCGT_FMISRelated"));
    RegisterScreen<TQCGT_UnappliedNCLs>(QStringLiteral("TQCGT_UnappliedNCLs"));
    RegisterScreen<TQCGT_CalculatedGain>(QStringLiteral("TQCGT_CalculatedGain"));
    RegisterScreen<TQCGT_70>(QStringLiteral("TQCGT_70"));
    RegisterScreen<TQCGT_72>(QStringLiteral("TQCGT_72"));
    RegisterScreen<TQ19_02>(QStringLiteral("TQ19_02"));
    RegisterScreen<TQ19_04>(QStringLiteral("TQ19_04"));
    RegisterScreen<TQ19_10>(QStringLiteral("TQ19_10"));
    // The question the capital gains module shows too reaches this frame
    // through the frame link.
    TFrameLink link;
    // Reads the global at call time, so the result is null whenever FrameWnd is not set.
    link.frame = []() -> QObject * { return FrameWnd; };
    // Null-checked, so asking before the frame exists answers false instead of dereferencing a
    // null pointer.
    link.goingBack = [] { return FrameWnd && FrameWnd->GoingBack; };
    // Plain assignment to the single global AnswerHandler: a later handler set through the link
    // replaces the earlier one, it does not add to it.
    link.setAnswerHandler = [](std::function<void(QObject *)> handler) { AnswerHandler = std::move(handler); };
    // Only the frame's Yes button counts as yes; every other sender, and any sender while FrameWnd
    // is null, gives false.
    link.isYes = [](QObject *sender) { return FrameWnd && sender == FrameWnd->BtnYes; };
    // link is moved from here and must not be used after this call.
    SetFrameLink(std::move(link));

    // The non-lodgment advice previews through the plain preview until the
    // printed return brings its own.
    InstallReportPreview();
}

}  // namespace dulo
