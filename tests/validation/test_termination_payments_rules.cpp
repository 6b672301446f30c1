/*
 * Checks ValidateTerminationPayments using item 4, set by OnEtpSchedule as several payments, and
 * worksheets of type 1684 built by EtpPayment. Income and deduction totals must also agree with
 * the items. Today is fixed at 1 September 2008. The last test adds random cent amounts in two
 * orders, so the stored deductions total and the sum it is compared with may differ in binary
 * rounding, and it checks that no total is reported.
 */
#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "validation/TerminationPaymentsRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>

using namespace dulo;
using test::Edit;
using test::Msg;

namespace {
class TerminationPayments : public test::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        SetTodayForTesting(QDate(2008, 9, 1));
    }
};

constexpr int kEtpType = 1684;

// A termination payment worksheet: tax withheld, taxable component, date.
void EtpPayment(int number, long double tax, long double taxable, const QString &paid,
             const std::function<void()> &more = {})
{
    test::AddWorksheet(kEtpType, number, [&] {
        SetFieldVal(711, tax);
        SetFieldVal(712, taxable);
        SetFieldStr(717, paid);
        if (more)
            more();
    });
}

// Item 4 paid as several payments, the income total including them.
void OnEtpSchedule(long double tax, long double taxable)
{
    // The income total 2389 is 50000 plus the taxable component. The case 'income total a dollar
    // off' shows 50000 is the expected total when there are no payments: 50001 there is reported.
    SetFieldStr(2416, "M");
    SetFieldVal(2413, tax);
    SetFieldVal(2415, taxable);
    SetFieldVal(2389, 50000 + taxable);
}
}  // namespace

TEST_F(TerminationPayments, Cases)
{
    // Withheld 601 on a taxable 1000 is reported, while 600 is not. Two payments after the year
    // give a single V2148, and two bad payment dates give a single V11. A lower-case 'm' lump sum
    // type gives V35 here.
    const std::vector<test::TSectionCase> cases = {
        {"tax withheld above half the taxable component and 100",
         [] { OnEtpSchedule(601, 1000); EtpPayment(1, 601, 1000, "15/12/2007"); },
         {Edit("V2141A", 701, 1105), Msg(6842, 701, 999999)}},
        {"tax withheld at the bound", [] { OnEtpSchedule(600, 1000); EtpPayment(1, 600, 1000, "15/12/2007"); }, {}},
        {"two payments after the income year",
         [] { OnEtpSchedule(0, 2000); EtpPayment(1, 0, 1000, "15/07/2008"); EtpPayment(2, 0, 1000, "15/07/2008"); },
         {Edit("V2148", 701, 1113)}},
        {"schedule totals differ",
         [] { OnEtpSchedule(0, 2000); SetFieldVal(2413, 10); EtpPayment(1, 0, 1000, "15/12/2007"); },
         {Edit("V2131", 701, 475), Edit("V2133", 701, 579)}},
        {"income total a dollar off", [] { SetFieldVal(2389, 50001); }, {Edit("V2146A", 2701, 1110)}},
        {"death benefit and conflicting payment types",
         [] {
             OnEtpSchedule(0, 2000);
             EtpPayment(1, 0, 1000, "15/12/2007", [] { SetFieldChecked(715); });
             EtpPayment(2, 0, 1000, "15/12/2007", [] { SetFieldChecked(713); SetFieldChecked(714); SetFieldChecked(715); });
         },
         {Edit("V2139", 701, 999999), Edit("V2140", 701, 999999)}},
        {"worksheet without date and with a test payer",
         [] { OnEtpSchedule(0, 1000); EtpPayment(1, 0, 1000, "", [] { SetFieldStr(720, "84111122223"); }); },
         {Edit("V11", 701, 99001100), Edit("V1204", 701, 255)}},
        {"lump sum type in small letters", [] {
             SetFieldStr(2423, "m");
             SetFieldVal(2421, 1000);
             SetFieldVal(2389, 51000);
             SetFieldStr(2419, "15/12/2007");
             SetFieldStr(2425, "53004085616");
         },
         {Edit("V35", 701, 99003500)}},
        {"payment dates not dates: one message", [] { SetFieldStr(2412, "ab"); SetFieldStr(2419, "31/02/2008"); },
         {Edit("V11", 701, 99001100)}},
        {"payer ABN of letters", [] {
             OnEtpSchedule(0, 0);
             // Type X and a payer ABN of letters give V35 and V44.
             SetFieldStr(2416, "X");
             SetFieldStr(2414, "ABC");
         },
         {Edit("V35", 701, 99003500), Edit("V44", 701, 99004400)}},
        // The totals agree to the cent: less than half a cent apart is the
        // same amount added in another grouping.
        {"deductions total stored unrounded, the same to the cent",
         [] { SetFieldVal(81, 100); SetFieldVal(2390, 100.004L); }, {}},
        {"deductions total a cent off", [] { SetFieldVal(81, 100); SetFieldVal(2390, 100.01L); },
         {Edit("V2146B", 2701, 1111)}},
        {"deductions total agrees", [] { SetFieldVal(81, 100); SetFieldVal(2390, 100); }, {}},
        {"income total a cent off", [] { SetFieldVal(2389, 50000.01L); }, {Edit("V2146A", 2701, 1110)}},
    };
    test::RunSectionCases(cases, ValidateTerminationPayments);
}

// Amounts in cents added in one grouping and stored as the sum of another:
// the totals are the same amount and no total is reported.
TEST_F(TerminationPayments, TotalsOfCentsInAnotherGroupingAgree)
{
    test::FillValidReturn();
    test::FillValidIncome();
    // Each of the sixteen deduction fields gets a random amount; 2390 is set to their total summed
    // last to first.
    const int deductions[] = {81, 83, 84, 86, 88, 1334, 89, 90, 93, 210, 211, 214, 1304, 2428, 216, 217};
    // A fixed seed with the well-known linear congruential step makes the 300 rounds the same on
    // every run.
    uint32_t seed = 12345;
    int mismatched = 0;
    for (int round = 0; round < 300; ++round) {
        long double backwards = 0;
        long double amounts[std::size(deductions)];
        for (size_t i = 0; i < std::size(deductions); ++i) {
            seed = seed * 1103515245u + 12345u;
            // The bits above the lowest eight, taken mod 100000 and divided by 100, give whole
            // cents from 0.00 to 999.99.
            amounts[i] = static_cast<long double>((seed >> 8) % 100000) / 100;
            SetFieldVal(deductions[i], amounts[i]);
        }
        // The i-- > 0 form counts down from the last index to 0 without the unsigned index
        // wrapping first.
        for (size_t i = std::size(deductions); i-- > 0;)
            backwards += amounts[i];
        SetFieldVal(2390, backwards);
        long double forwards = 0;
        for (long double a : amounts)
            forwards += a;
        // Counts rounds where the two orders give different long double sums, which are the sums
        // the cent tolerance must absorb.
        mismatched += forwards != backwards;
        ValidationMessages.clear();
        ValidateTerminationPayments();
        // ASSERT stops at the first round that reports anything, naming that round and its
        // messages.
        ASSERT_TRUE(ValidationMessages.isEmpty()) << round << ": " << qPrintable(ValidationMessages.join("\n"));
    }
    EXPECT_GT(mismatched, 0);   // the case the comparison is for did occur
}
