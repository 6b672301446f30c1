/*
 * Checks ValidateRentalWorksheets over rental property worksheets built by Property, each case
 * listing the messages expected. The net rent must equal rent less expenses to the dollar, and a
 * blank date mask counts as missing. Values too long for their tag are reported along with their
 * text.
 */
#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "validation/RentalWorksheetsRules.h"

#include <gtest/gtest.h>

using namespace dulo;
using test::Msg;

namespace {
class RentalWorksheets : public test::ValidationTest {};

constexpr int kRentalPage = 2401;

// A let property: rent 10,000, expenses of 2,500 at label D and a net
// rent of 7,500, changed by more.
void Property(int number, const std::function<void()> &more = {})
{
    // The fields are set inside AddWorksheet's callback, so they are stored as that numbered
    // worksheet of type 4. The net rent of 7500 is 10000 less 2500.
    test::AddWorksheet(4, number, [&] {
        SetFieldStr(710, "1 Beach Road");
        SetFieldStr(712, "Manly");
        SetFieldStr(713, "NSW");
        SetFieldStr(714, "2095");
        SetFieldStr(715, "01/07/2005");
        SetFieldType(716, dtNumeric);
        // The week field is made numeric before its integer is set.
        SetFieldInt(716, 52);
        SetFieldVal(717, 10000);
        SetFieldVal(720, 2500);
        SetFieldVal(740, 7500);
        if (more)
            more();
    });
}
}  // namespace

TEST_F(RentalWorksheets, Cases)
{
    const QString letters(40, QLatin1Char('a'));
    // A loss of 5 passes, but expenses of 100010000 and a net of -100000000 are each reported as
    // too long. Worksheets 1 and 3 with no 2 give no message.
    const std::vector<test::TSectionCase> cases = {
        {"net rent agrees", [] { Property(1); }, {}},
        {"net rent one dollar short", [] { Property(1, [] { SetFieldVal(740, 7499); }); },
         {Msg(5304, kRentalPage, 99017000)}},
        {"first-rented date as the blank mask", [] { Property(1, [] { SetFieldStr(715, "  /  /    "); }); },
         {Msg(15353, kRentalPage, 99001700, "Rental w/s - date first rented")}},
        {"address line 1 of 40 letters", [letters] { Property(1, [letters] { SetFieldStr(710, letters); }); },
         {Msg(5107, kRentalPage, 99000700, "Rental w/s - address 1 - " + letters)}},
        {"100 weeks", [] { Property(1, [] { SetFieldInt(716, 100); }); },
         {Msg(5107, kRentalPage, 99000700, "Rental w/s - weeks rented  - 100")}},
        {"a small loss", [] { Property(1, [] { SetFieldVal(720, 10005); SetFieldVal(740, -5); }); }, {}},
        {"a huge loss",
         [] { Property(1, [] { SetFieldVal(720, 100010000); SetFieldVal(740, -100000000); }); },
         {Msg(5107, kRentalPage, 99000700, "Rental w/s - 100010000"), Msg(5107, kRentalPage, 99000700, "Rental w/s - -100000000")}},
        {"worksheets 1 and 3: 2 is no worksheet and is passed over",
         [] {
             Property(1);
             Property(3);
         },
         {}},
    };
    test::RunSectionCases(cases, ValidateRentalWorksheets);
}
