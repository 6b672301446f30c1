/*
 * Checks ValidateScheduleBJ over payment worksheets of type 8 built by Payment. The cases cover
 * the schedule total against the label named D6 in the message, names that mark a trading
 * partnership, investment and in-advance codes, default descriptions, name combinations and a
 * negative amount in cents. The last test checks what a worksheet with no description holds after
 * validation, both in the live field and when loaded again.
 */
#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "validation/ScheduleBJRules.h"

#include <gtest/gtest.h>

using namespace dulo;
using test::Msg;

namespace {
class ScheduleBJ : public test::ValidationTest {};

constexpr int kBjPage = 4201;

// A payment to a company: description, product, payee, code, in advance
// "N" and the amount, changed by more.
void Payment(int number, long double amount, const std::function<void()> &more = {})
{
    // Worksheet fields are set in the callback so they are stored under that worksheet number. The
    // more callback runs last, so it can override any of these defaults.
    test::AddWorksheet(8, number, [&] {
        SetFieldStr(710, "Margin loan interest");
        SetFieldStr(711, "Margin loan");
        SetFieldStr(712, "Acme Finance Ltd");
        SetFieldStr(717, "MA");
        SetFieldStr(718, "N");
        SetFieldVal(719, amount);
        if (more)
            more();
    });
}
}  // namespace

TEST_F(ScheduleBJ, Cases)
{
    // Payments of 3000 and 2000 give a schedule of 5000. A claim of 5000 agrees, 5500 is reported
    // with both totals, and a single 3000 against 4000 is not compared. With no worksheet at all,
    // a claim of 6000 adds nothing. A partnership name is caught in either case, but investment
    // code 'bl' is rejected.
    const std::vector<test::TSectionCase> cases = {
        {"no schedule and a claim", [] { SetFieldVal(89, 6000); }, {}},
        {"schedule agrees", [] { Payment(1, 3000); Payment(2, 2000); SetFieldVal(89, 5000); }, {}},
        {"schedule differs", [] { Payment(1, 3000); Payment(2, 2000); SetFieldVal(89, 5500); },
         {Msg(5231, kBjPage, 99010600, "D6 = 5500  BJ = 5000")}},
        {"small claim not compared", [] { Payment(1, 3000); SetFieldVal(89, 4000); }, {}},
        {"trading partnership", [] { Payment(1, 100, [] { SetFieldStr(712, "T/A SMITH P/SHIP"); }); },
         {Msg(5264, kBjPage, 99013702, "Schedule BJ - Non-individual name 1 - T/A SMITH P/SHIP")}},
        {"trading partnership in small letters", [] { Payment(1, 100, [] { SetFieldStr(712, "t/a smith p/ship"); }); },
         {Msg(5264, kBjPage, 99013702, "Schedule BJ - Non-individual name 1 - t/a smith p/ship")}},
        {"investment code in small letters", [] { Payment(1, 100, [] { SetFieldStr(717, "bl"); }); },
         {Msg(15120, kBjPage, 99003500, "Schedule BJ - Investment Type - bl")}},
        {"no investment code", [] { Payment(1, 100, [] { ClearField(717); }); },
         {Msg(5116, kBjPage, 99001700, "Schedule BJ - Investment code"),
          Msg(15120, kBjPage, 99003500, "Schedule BJ - Investment Type - ")}},
        {"payment in advance X / blank",
         [] {
             // X is an invalid in-advance answer and blank is an absent one, so the two worksheets
             // give different messages.
             Payment(1, 100, [] { SetFieldStr(718, "X"); });
             Payment(2, 100, [] { ClearField(718); });
         },
         {Msg(5142, kBjPage, 99004300, "Schedule BJ - Payment in advance"),
          Msg(5116, kBjPage, 99001700, "Schedule BJ - Payment in advance")}},
        {"default description", [] { Payment(1, 100, [] { ClearField(710); }); },
         {Msg(5116, kBjPage, 99001700, "Schedule BJ - Description")}},
        {"description typed as a default name", [] { Payment(1, 100, [] { SetFieldStr(710, "Worksheet No 3"); }); },
         {Msg(5116, kBjPage, 99001700, "Schedule BJ - Description")}},
        {"only a first name",
         [] { Payment(1, 100, [] { ClearField(712); SetFieldStr(715, "John"); }); },
         {Msg(5446, kBjPage, 99030301), Msg(5448, kBjPage, 99030303)}},
        {"company and family name", [] { Payment(1, 100, [] { SetFieldStr(714, "Smith"); }); },
         {Msg(5447, kBjPage, 99030302)}},
        {"negative amount in cents",
         [] { Payment(1, 0, [] { ResetFieldCell(719, dtCurrencyCnt); SetFieldVal(719, -5.5L); }); },
         {Msg(5116, kBjPage, 99001700, "Schedule BJ - Value must be greater than zero"),
          Msg(5122, kBjPage, 99002300, "Schedule BJ - Amount - -5.50")}},
    };
    test::RunSectionCases(cases, ValidateScheduleBJ);
}

// Validating a worksheet with no description leaves field 710 empty, yet loading worksheet 1 shows
// a description beginning 'Worksheet No'.
TEST_F(ScheduleBJ, SavedDescriptionIsKept)
{
    Payment(1, 100, [] { ClearField(710); });
    ValidateScheduleBJ();
    EXPECT_TRUE(FieldIsEmpty(710));
    LoadWorksheet(8, 1);
    EXPECT_TRUE(GetFieldStr(710).startsWith("Worksheet No"));
}
