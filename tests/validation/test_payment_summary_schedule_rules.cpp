/*
 * Checks ValidatePaymentSummarySchedule through tables of cases. Each case fills business or
 * personal services rows and the form's items, and RunSectionCases compares the messages produced
 * with those listed. Each Msg names a message id, the summary page, a code and sometimes the
 * detail text. The cases probe the no-ABN withholding limit, letter case of payment types, the
 * cent tolerance on withheld amounts, the exact comparison of gross, and foreign resident
 * withholding.
 */
#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "validation/PaymentSummaryScheduleRules.h"

#include <gtest/gtest.h>

using namespace dulo;
using test::Edit;
using test::Msg;

namespace {
class PaymentSummarySchedule : public test::ValidationTest {};

constexpr int kSummaryPage = 1701;

// One business payment summary row: payer's ABN, name, type, gross and tax.
void BusinessRow(const QString &type, const QString &tax, const QString &gross)
{
    // The two empty strings fill the columns between type and gross. As a result, gross comes
    // before tax in the row, although the parameters run the other way.
    SetFieldLst(592, QStringList{"53004085616", "Acme Pty Ltd", type, "", "", gross, tax});
}
}  // namespace

TEST_F(PaymentSummarySchedule, RowsAndTotals)
{
    // Worked limits: 600 withheld of 1000 is reported, 501 is not. Withheld 100.004 against 100
    // agrees, but 100.006 is reported. Gross 999.999 against 1000 is reported, so gross has no
    // cent tolerance. A lower-case type matches no total, so the form's 600 stands against a
    // schedule total of 0.
    const std::vector<test::TSectionCase> cases = {
        {"no ABN: withheld above half the gross",
         [] { BusinessRow("N", "600", "1000"); SetFieldVal(165, 600); SetFieldVal(285, 1000); },
         {Msg(6170, kSummaryPage, 99141001)}},
        {"no ABN: withheld at half the gross and a dollar",
         [] { BusinessRow("N", "501", "1000"); SetFieldVal(165, 501); SetFieldVal(285, 1000); }, {}},
        {"type in small letters adds to no total",
         [] { BusinessRow("n", "600", "1000"); SetFieldVal(165, 600); SetFieldVal(285, 1000); },
         {Msg(15119, kSummaryPage, 99003500, "PSI - Payment Type"), Msg(6377, kSummaryPage, 99156001),
          Msg(6382, kSummaryPage, 99156301, "Schedule: 0   Form:600")}},
        {"withheld the same in cents",
         [] { BusinessRow("V", "100", "1000"); SetFieldVal(288, 1000); SetFieldVal(166, 100.004L); }, {}},
        {"withheld a cent apart",
         [] { BusinessRow("V", "100", "1000"); SetFieldVal(288, 1000); SetFieldVal(166, 100.006L); },
         {Msg(6383, kSummaryPage, 99156302, "Schedule: 100   Form:100.006")}},
        {"gross compared exactly",
         [] { BusinessRow("S", "", "999.999"); SetFieldVal(593, 1000); },
         {Msg(6379, kSummaryPage, 99156003)}},
        {"no rows and attributed income", [] { SetFieldVal(386, 500); },
         {Msg(6414, kSummaryPage, 99158100), Msg(6458, kSummaryPage, 99161202)}},
        {"no rows and business income", [] { SetFieldVal(288, 1000); SetFieldVal(166, 50); },
         {Msg(6127, kSummaryPage, 99137201), Msg(6380, kSummaryPage, 99156100), Msg(6378, kSummaryPage, 99156002),
          Msg(6383, kSummaryPage, 99156302, "Schedule: 0   Form:50")}},
        {"withheld with a fraction above .990",
         [] { BusinessRow("V", "100.995", "1000"); SetFieldVal(288, 1000); SetFieldVal(166, 100.995L); },
         {Msg(5136, kSummaryPage, 99003800, "100.995")}},
        {"foreign resident withholding",
         [] { BusinessRow("F", "100", "1000"); SetFieldVal(2039, 1000); SetFieldVal(2043, 90); },
         {Msg(6815, kSummaryPage, 333371, "Schedule: 100.00   Form:90.00")}},
        {"foreign resident gross differs",
         [] { BusinessRow("F", "100", "1000"); SetFieldVal(2039, 900); SetFieldVal(2043, 100); },
         {Edit("V1560E", kSummaryPage, 333370)}},
    };
    test::RunSectionCases(cases, ValidatePaymentSummarySchedule);
}

TEST_F(PaymentSummarySchedule, PersonalServicesRowsCountAgainstTheirOwnItems)
{
    const std::vector<test::TSectionCase> cases = {
        {"voluntary agreement PSI row",
         [] {
             SetFieldVal(387, 1000);
             // A personal services row has five columns: ABN, name, type, gross and tax, with no
             // empty columns between them.
             SetFieldLst(466, QStringList{"53004085616", "Acme Pty Ltd", "V", "1000", "100"});
             SetFieldVal(131, 1000);
             SetFieldVal(388, 100);
         },
         {}},
        {"no-ABN PSI tax differs",
         [] {
             SetFieldVal(387, 1000);
             SetFieldLst(466, QStringList{"53004085616", "Acme Pty Ltd", "N", "1000", "100"});
             SetFieldVal(157, 1000);
             // The form's 120 against the row's 100 gives one message naming both amounts.
             SetFieldVal(389, 120);
         },
         {Msg(6452, kSummaryPage, 99160902, "Form = 120  Grid = 100")}},
    };
    test::RunSectionCases(cases, ValidatePaymentSummarySchedule);
}
