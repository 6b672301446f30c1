/*
 * Checks ValidateMissingPaymentSummaries over worksheets of one type. Each case builds worksheets
 * with Summary, which fills the employer name so the worksheet passes, and then applies the case's
 * own edits inside the same worksheet. The cases cover date pairs, the 250-character details
 * limit, payer ABN form and test ABNs, address parts, weekly amounts and name characters. A second
 * test runs the validator directly. It checks that the validator adds and removes no records and
 * leaves the last worksheet loaded. It also checks that a worksheet's default name in field 710 is
 * not reported as missing details.
 */
#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "validation/MissingPaymentSummariesRules.h"

#include <gtest/gtest.h>

using namespace dulo;
using test::Msg;

namespace {
class MissingPaymentSummaries : public test::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        SetTodayForTesting(QDate(2008, 9, 1));
    }
};

// Worksheet type used by every AddWorksheet, WorksheetList and LoadWorksheet call in this file.
constexpr int kType = 9;

// A worksheet that passes every rule, with more set by `more`.
void Summary(int number, const std::function<void()> &more = {})
{
    // `more` runs after the name is set and inside the AddWorksheet callback, so its edits land in
    // the same worksheet and can overwrite field 711, as the bad-name case does.
    test::AddWorksheet(kType, number, [&] {
        SetFieldStr(711, "Acme Pty Ltd");
        if (more)
            more();
    });
}

// Builds the field label that expected messages carry, e.g. Item("Payer ABN") gives "Missing PAYG
// Schedule - Payer ABN".
QString Item(const char *name) { return QStringLiteral("Missing PAYG Schedule - ") + QLatin1String(name); }
}  // namespace

TEST_F(MissingPaymentSummaries, WorksheetCases)
{
    // Numbering gaps are allowed (1 and 3). A bad calendar date and non-date text together raise
    // one date message. Details of 250 characters pass and 251 fail. "530 040 856 161" is twelve
    // digits once the spaces are gone, so it fails on length. The same test ABN raises 6040 unless
    // field 870 is checked.
    const std::vector<test::TSectionCase> cases = {
        {"no worksheets", nullptr, {}},
        {"worksheets 1 and 3: 2 is no worksheet and is passed over", [] { Summary(1); Summary(3); }, {}},
        {"date from not a calendar date and date to not a date",
         [] { Summary(1, [] { SetFieldStr(729, "31/02/2008"); SetFieldStr(730, "ab"); }); },
         {Msg(5111, 501, 99001100, Item("Date from/To"))}},
        {"only a date to", [] { Summary(1, [] { SetFieldStr(730, "30/06/2008"); }); }, {Msg(5133, 501, 99003401)}},
        {"only a date from", [] { Summary(1, [] { SetFieldStr(729, "01/07/2007"); }); }, {Msg(5134, 501, 99003402)}},
        {"details of 250 characters", [] { Summary(1, [] { SetFieldStr(710, QString(250, QLatin1Char('a'))); }); }, {}},
        {"details of 251 characters", [] { Summary(1, [] { SetFieldStr(710, QString(251, QLatin1Char('a'))); }); },
         {Msg(5107, 501, 99000700, Item("Details regarding non-receipt or loss"))}},
        {"payer ABN typed in groups", [] { Summary(1, [] { SetFieldStr(712, "53 004 085 616"); }); }, {}},
        {"payer ABN of twelve digits", [] { Summary(1, [] { SetFieldStr(712, "530 040 856 161"); }); },
         {Msg(5107, 501, 99000700, Item("Payer ABN"))}},
        {"test payer ABN on a production return", [] { Summary(1, [] { SetFieldStr(712, "84111122223"); }); },
         {Msg(6040, 501, 255, Item("Payer ABN"))}},
        {"test payer ABN on a test return",
         [] { SetFieldChecked(870); Summary(1, [] { SetFieldStr(712, "84111122223"); }); }, {}},
        {"business address partly given, a bad state and postcode",
         [] { Summary(1, [] { SetFieldStr(713, "1 High St"); SetFieldStr(716, "XX"); SetFieldStr(717, "0100"); }); },
         {Msg(15247, 501, 99003500, Item("Business State")), Msg(15248, 501, 99003500, Item("Business Postcode")),
          Msg(5356, 501, 99021010)}},
        {"weekly amounts without their totals",
         [] {
             Summary(1, [] {
                 SetFieldVal(731, 500);
                 SetFieldVal(733, 20);
                 SetFieldVal(738, 100);
             });
         },
         {Msg(5331, 501, 99018901), Msg(5332, 501, 99018902), Msg(5333, 501, 99018903)}},
        {"employer name with bad characters",
         [] { Summary(1, [] { SetFieldStr(711, "Acme + Co - Ltd"); }); },
         {Msg(5141, 501, 99004200, Item("Name taxpayer employed under")),
          Msg(5271, 501, 99013900, Item("Name taxpayer employed under"))}},
    };
    test::RunSectionCases(cases, ValidateMissingPaymentSummaries);
}

TEST_F(MissingPaymentSummaries, DefaultNameIsNotADescriptionAndRecordsStayAsSaved)
{
    Summary(1);
    Summary(2, [] { SetFieldStr(710, "Lost in the post"); });
    const size_t records = WorksheetList(kType)->size();
    ValidateMissingPaymentSummaries();
    EXPECT_TRUE(ValidationMessages.isEmpty()) << qPrintable(ValidationMessages.join("\n"));
    EXPECT_EQ(WorksheetList(kType)->size(), records);
    // The last worksheet stays loaded.
    EXPECT_EQ(GetFieldStr(710), "Lost in the post");
    LoadWorksheet(kType, 1);
    EXPECT_EQ(GetFieldStr(710), "Worksheet No 1");
}
