/*
 * Registers the interview's own pages with the screen registry, each under a string that spells
 * its class name exactly.
 */
#include "screens/ProgramScreens.h"

#include "program/ScreenRegistry.h"
#include "screens/ALPTaxReturnSummary.h"
#include "screens/AssessScr.h"
#include "screens/ValidationLists.h"

namespace dulo {

void RegisterProgramScreens()
{
    RegisterScreen<TALPTaxReturnSummary>(QStringLiteral("TALPTaxReturnSummary"));
    RegisterScreen<TAssessScr1>(QStringLiteral("TAssessScr1"));
    RegisterScreen<TAssessScr2>(QStringLiteral("TAssessScr2"));
    RegisterScreen<TValidScr>(QStringLiteral("TValidScr"));
    RegisterScreen<TAuditScr>(QStringLiteral("TAuditScr"));
    RegisterScreen<TCheckList>(QStringLiteral("TCheckList"));
}

}  // namespace dulo
