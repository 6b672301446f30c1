/*
 * Tests how pre-fill sections turn downloaded payment summaries into worksheets. Each test builds
 * a prefill response, hands it to a section with Give, calls Apply and reads the worksheets back
 * field by field with Worksheet. The expected texts pin down the order and numbering of
 * worksheets, the fields written, name cutting, the review marks and save lookups Apply sets, and
 * the pipe-separated Summary the section reports. SetUp clears the store and registers the review
 * screens before every test, so worksheet numbering and review state start empty.
 */
#include "../support/TestSupport.h"
#include "PrefillTestData.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/WorksheetSections.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

using test::AddElement;
using test::DataOf;

// Joins with newlines into a std::string so a gtest mismatch prints both worksheets as whole,
// readable blocks.
std::string SectionLines(const QStringList &lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

class WorksheetSections : public test::StoreTest {
protected:
    // The base setup runs first. ClearAllFields then empties every field so worksheet counts start
    // from zero, and the review screens are registered before any Apply marks screens or sets
    // lookups.
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ClearAllFields();
        RegisterReviewScreens();
    }

    // Stores the response data in field 2391, then gives the section the response's address and
    // the item id. Every test calls this before Apply and keeps the response alive while the
    // section is used.
    static void Give(TPrefillSection &section, const TRemotable &response, const char *itemId)
    {
        StoreRemotableInField(DataOf(response), 2391);
        section.SetResponse(&response);
        section.ItemId = QLatin1String(itemId);
    }

    // The worksheet's fields 710..726 that hold something, "field=text".
    static std::string Worksheet(int kind, int number)
    {
        // Loads the worksheet, reads it and saves it again, the same Load/Save pairing the tests
        // use when they write a worksheet directly.
        LoadWorksheet(kind, number);
        QStringList dump;
        // Each non-empty field becomes one line. A checked field reads "ticked", a numeric or
        // currency field is printed from its double value (5 prints as 5), and any other field
        // gives its text. A field expected to stay blank is checked by its absence.
        for (int field = 710; field <= 726; ++field)
            if (!FieldIsEmpty(field))
                dump << QString::number(field) + QLatin1Char('=')
                        + (FieldChecked(field)                ? QStringLiteral("ticked")
                           : GetFieldType(field) == dtNumeric || GetFieldType(field) == dtCurrency ? QString::number(static_cast<double>(GetFieldVal(field, false)))
                                                              : GetFieldText(field));
        SaveWorksheet(kind, number);
        return SectionLines(dump);
    }
};

// Builds one termination payment summary with the members every test shares; tests change single
// members afterwards with SetMembers or Clear. The ABN carries blanks, which the expected
// worksheets show trimmed.
test::TMembers Termination(const char *name, const char *tax)
{
    return {{"PayerName", name},
            {"PayerABN", " 53004085616 "},
            {"PaymentDate", "2008-02-01T00:00:00"},
            {"TotalAmtTaxPaid", tax},
            {"TaxableComponent", "12000.90"},
            {"TransitionalTermPaymentCode", "Y"},
            {"RelatedToTermPayment", "N"},
            {"DeathBenefit", "N"},
            {"DeathBenefitType", "N"}};
}

// The user's own worksheet 1 is written before the download, so the test can check that pre-filled
// worksheets are numbered after it and that a later download leaves it untouched.
TEST_F(WorksheetSections, TerminationPaymentsBecomeWorksheetsAfterTheUsersOwn)
{
    LoadWorksheet(1684, 1);
    SetFieldStr(710, QStringLiteral("Typed payment"));
    SetFieldVal(711, 5);
    SaveWorksheet(1684, 1);

    const auto response = test::NewPrefillResponse(QStringLiteral("EMP"), 9);
    TRemotable &data = DataOf(*response);
    // The first summary has zero tax and a death benefit that has a type.
    TRemotable &first = AddElement(data, "EmployerTerminationPaymentSummary", Termination("Old Employer", "0"));
    test::SetMembers(first, {{"DeathBenefit", "Y"}, {"DeathBenefitType", "D"}});
    // The second summary's payer name is 80 characters long; the expected worksheet shows it cut
    // to 76.
    TRemotable &second =
        AddElement(data, "EmployerTerminationPaymentSummary", Termination(QByteArray(80, 'L').constData(), "3000"));
    // Sets a death benefit and a related term payment, then clears the benefit's type.
    test::SetMembers(second, {{"DeathBenefit", "Y"}, {"RelatedToTermPayment", "Y"}});
    second.Clear(QStringLiteral("DeathBenefitType"));
    // Marks the screen before Apply; afterwards the test expects the lettered screen TQ03_08a to
    // need review.
    MarkForReview(QStringLiteral("TQ03_08"));

    TEmpTerminationPaymentPrefill section;
    Give(section, *response, "EMP");
    ASSERT_TRUE(section.Apply().Ok);
    // One user worksheet plus two summaries gives worksheets 1 to 3, with the pre-filled ones in
    // download order.
    ASSERT_EQ(HighestWorksheetNumber(1684), 3);
    EXPECT_EQ(Worksheet(1684, 1), SectionLines(QStringList{QStringLiteral("710=Typed payment"), QStringLiteral("711=5")}));
    EXPECT_EQ(Worksheet(1684, 2), SectionLines(QStringList{QStringLiteral("710=(PRE-FILL) Old Employer"), QStringLiteral("711=0.0011"),
                           QStringLiteral("712=12000"), QStringLiteral("713=ticked"), QStringLiteral("714=ticked"),
                           QStringLiteral("715=ticked"), QStringLiteral("717=01/02/2008"), QStringLiteral("719=ticked"),
                           QStringLiteral("720=53004085616"), QStringLiteral("725=Old Employer"),
                           QStringLiteral("726=1")}));
    // The 80 characters are cut to 76. The same cut text appears after the "(PRE-FILL) " prefix in
    // 710 and on its own in 725.
    const QString cut(76, QLatin1Char('L'));
    // A death benefit without its type is no death benefit.
    EXPECT_EQ(Worksheet(1684, 3), SectionLines(QStringList{"710=(PRE-FILL) " + cut, QStringLiteral("711=3000"), QStringLiteral("712=12000"),
                           QStringLiteral("713=ticked"), QStringLiteral("717=01/02/2008"),
                           QStringLiteral("720=53004085616"), QStringLiteral("722=ticked"),
                           QStringLiteral("723=ticked"), "725=" + cut, QStringLiteral("726=2")}));
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQ03_08a")));
    // There is one save lookup per pre-filled summary, keyed |1 and |2, even though those
    // worksheets are numbers 2 and 3.
    EXPECT_TRUE(LookupRequiresSave(QStringLiteral("TQ03_08a|1")));
    EXPECT_TRUE(LookupRequiresSave(QStringLiteral("TQ03_08a|2")));

    // The zero tax compares equal; the cut name counts as changed.
    EXPECT_EQ(section.Summary().toStdString(), "EMP|9|1|0|0|0|1|1|^");

    // A second download replaces the pre-filled worksheets only.
    data.Clear(QStringLiteral("EmployerTerminationPaymentSummary"));
    // The same response object is reused: its summary list is emptied and refilled with one
    // summary, then handed to a fresh section.
    AddElement(data, "EmployerTerminationPaymentSummary", Termination("New Employer", "10"));
    TEmpTerminationPaymentPrefill again;
    Give(again, *response, "EMP");
    ASSERT_TRUE(again.Apply().Ok);
    // The two old pre-filled worksheets are gone, and the single new one takes number 2, after the
    // user's.
    ASSERT_EQ(HighestWorksheetNumber(1684), 2);
    // 17 and 27 are the lengths of the expected prefixes, so only the first field of each
    // worksheet is compared.
    EXPECT_EQ(Worksheet(1684, 1).substr(0, 17), "710=Typed payment");
    EXPECT_EQ(Worksheet(1684, 2).substr(0, 27), "710=(PRE-FILL) New Employer");
    // With only one summary this time, the lookup for a second summary no longer requires save.
    EXPECT_FALSE(LookupRequiresSave(QStringLiteral("TQ03_08a|2")));
    EXPECT_EQ(again.Summary().toStdString(), "EMP|9|0|0|0|0|1|1|^");
}

// A summary with too few members makes Apply fail. The test checks that the complete summary
// before it is still written and still marked for review.
TEST_F(WorksheetSections, ASummaryThatCannotBeWrittenEndsTheItem)
{
    const auto response = test::NewPrefillResponse(QStringLiteral("SLS"), 2);
    TRemotable &data = DataOf(*response);
    test::TMembers complete = {{"PayerName", "Fund"},
                               {"PayerABN", "53004085616"},
                               {"PaymentDate", "2008-03-01"},
                               {"TotalAmtTaxPaid", "10.9"},
                               {"DeathBenefit", "Y"},
                               {"DeathBenefitType", "N"},
                               {"TaxFreeComponent", "0"}};
    AddElement(data, "NonGovtSuperLumpSumPaymentSummary", complete);
    // This summary has no PaymentDate and none of the death benefit or component members.
    AddElement(data, "NonGovtSuperLumpSumPaymentSummary", {{"PayerName", "Fund 2"}, {"PayerABN", "1"}, {"TotalAmtTaxPaid", "1"}});
    TNonGovtSuperLumpSumPrefill section;
    Give(section, *response, "SLS");
    const TPrefillApplyResult result = section.Apply();
    EXPECT_FALSE(result.Ok);
    // Only the first summary got a worksheet.
    ASSERT_EQ(HighestWorksheetNumber(1682), 1);
    // The tax paid of 10.9 shows as 10. Every amount in these expectations is written in whole
    // dollars: 12000.90 gives 12000 and 120.99 gives 120.
    EXPECT_EQ(Worksheet(1682, 1), SectionLines(QStringList{QStringLiteral("710=(PRE-FILL) Fund"), QStringLiteral("711=10"),
                           QStringLiteral("714=ticked"), QStringLiteral("715=53004085616"),
                           QStringLiteral("716=01/03/2008"), QStringLiteral("717=0.0011"),
                           QStringLiteral("719=ticked"), QStringLiteral("721=Fund"), QStringLiteral("726=1")}));
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQSuperLumpSum01")));
    // The summary that failed has no worksheet: new.
    EXPECT_EQ(section.Summary().toStdString(), "SLS|2|0|1|0|0|1|1|^");
}

// Pension summaries go to worksheet kind 1675. The test checks the field mapping, how a lookup key
// maps to its review key, and what RemovePrevious leaves behind.
TEST_F(WorksheetSections, IncomeStreamsAndTheirLookups)
{
    const auto response = test::NewPrefillResponse(QStringLiteral("PEN"), 5);
    AddElement(DataOf(*response), "NonGovtSuperPensionPaymentSummary",
               {{"PayerName", "Pension Fund "}, {"PayerABN", "53004085616"}, {"TotalAmtTaxPaid", "120.99"},
                {"TaxableComponent", "9000"}, {"LumpSumArrearsTaxFree", "0"}});
    TNonGovtSuperPrefill section;
    Give(section, *response, "PEN");
    ASSERT_TRUE(section.Apply().Ok);
    // The payer name keeps its trailing blank in both 710 and 720, unlike the trimmed ABN of the
    // termination test.
    EXPECT_EQ(Worksheet(1675, 1), SectionLines(QStringList{QStringLiteral("710=(PRE-FILL) Pension Fund "), QStringLiteral("711=53004085616"),
                           QStringLiteral("712=120"), QStringLiteral("713=9000"), QStringLiteral("719=0.0011"),
                           QStringLiteral("720=Pension Fund "), QStringLiteral("725=1")}));
    // A lookup on screen TQ06_03 resolves to the review key of TQ06_01, with the same worksheet
    // suffix.
    EXPECT_EQ(TReviewManager::GetReviewKey(TReviewManager::LookupPrefix() + QStringLiteral("TQ06_03|1")),
              QStringLiteral("TQ06_01|1"));
    // The screen name is streamed into the failure message, so a failing iteration names its
    // screen.
    for (const char *screen : {"TQ06_01", "TQ06_02", "TQ06_03"})
        EXPECT_TRUE(NeedsReview(QLatin1String(screen))) << screen;
    // The trailing blank of the name written counts as a change.
    EXPECT_EQ(section.Summary().toStdString(), "PEN|5|1|0|0|0|0|1|^");

    // With the first screen marked, removing leaves the "prefilled before"
    // mark for the screens.
    section.RemovePrevious();
    // RemovePrevious deletes the pre-filled worksheets. None of them was the user's here, so none
    // remain.
    EXPECT_EQ(HighestWorksheetNumber(1675), 0);
    EXPECT_TRUE(LookupRequiresSave(QStringLiteral("TQ06_03|prefilled before")));
    EXPECT_FALSE(LookupRequiresSave(QStringLiteral("TQ06_03|1")));
}

}  // namespace
}  // namespace dulo
