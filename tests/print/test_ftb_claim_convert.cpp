// The printed family benefit claim built from the claim worksheets.
#include "print/DuloConvert.h"

#include "calc/FTBHelpers.h"
#include "store/FieldArrayHelpers.h"
#include "tests/calc/test_ftb_fixture.h"

namespace dulo {
namespace {

using test::FtbTest;
using test::PutFields;
using test::PutWorksheet;

// Reads a field of the converted claim by dotted path through FieldAt<T>. The tests dereference
// the result at once, so every path passed here must exist in the converted object.
template <class T>
T *ClaimField(TDuloObject &o, const QString &path)
{
    return FieldAt<T>(o, path);
}

// Loads the worksheet of that type and number, reads one field as text, then saves the worksheet
// again. This keeps the store in the same stored state after each read, so the tests can call this
// many times across different worksheets.
QString WorksheetText(int type, int number, int field)
{
    LoadWorksheet(type, number);
    const QString text = GetFieldStr(field);
    SaveWorksheet(type, number);
    return text;
}

// Only one field is entered and there is no claimant, dependant or spouse, yet the converted claim
// is expected to carry that value under DateOfDeath. IncomeTax stays null, and each listed path
// comes back non-null with the given tag.
TEST_F(FtbTest, EmptyClaimIsTaggedButNotNull)
{
    TDuloData root;
    PutFields({{31, "01/02/2008"}});
    auto s = TDuloConvert::ConvertFTBClaim(root);
    EXPECT_EQ(ClaimField<TDuloStringField>(*s, QStringLiteral("DateOfDeath"))->Value(), "01/02/2008");
    EXPECT_TRUE(ClaimField<TDuloExtendedField>(*s, QStringLiteral("IncomeTax"))->IsNull());

    // Pairs a dotted claim path with the OXR tag it must carry; an empty tag means the field is
    // expected to be untagged but still not null.
    struct Case {
        const char *path;
        const char *tag;
    };
    const Case cases[] = {
        {"MaintenanceReceived", "XXX"},
        {"DateOverseas2To", "XXX"},
        {"SpouseNumber1.TFN", "XXX"},
        {"SpouseNumber2.PostalAddress.Country", "XXX"},
        {"SpouseNumber1.SexMale", ""},
        {"SpouseNumber1.Title", ""},
        {"SpouseNumber2.WasThisYourSpouseNo", ""},
        {"DependantNumber4.CodeMaintenanceAction", "XXX"},
        {"DependantNumber1.SexFemale", ""},
        {"FamilyProfile3.DependantNumber4.DependantSharedCare2", "XXX"},
        {"OtherEmploymentRelatedIncome2To", "XXX"},
        {"SpouseNumber", "XXX"},
    };
    // SCOPED_TRACE puts the path into any failure message, since every case runs through the same
    // two expectations.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        auto *f = ClaimField<TDuloField>(*s, QString::fromLatin1(c.path));
        EXPECT_FALSE(f->IsNull());
        EXPECT_EQ(f->OXRTag(), QString::fromLatin1(c.tag));
    }
    // Converting an empty claim is expected to leave no type 19 worksheets behind, so printing
    // creates none for absent spouses.
    EXPECT_EQ(FTBWorksheetCount(19), 0);
}

// For 0 to 5 dependants, surnames fill DependantNumber1 to DependantNumber4 in entry order. The
// fifth, Eade, never reaches these four slots.
TEST_F(FtbTest, AtMostFourDependantsReachTheClaimInOrder)
{
    const char *family[] = {"Ames", "Bell", "Cole", "Dunn", "Eade"};
    for (int count = 0; count <= 5; ++count) {
        SCOPED_TRACE(count);
        // The store is freed and reallocated so that each count starts from no claimant and no
        // dependants.
        FreeFieldStore();
        AllocateFieldStore();
        PutClaimant();
        // Dependant i + 1 gets family[i] as field 741, so with count 3 the slots should read Ames,
        // Bell, Cole.
        for (int i = 0; i < count; ++i)
            PutDependant(i + 1, "Kid", "01/01/2000", {{741, family[i]}, {735, true}});
        TDuloData root;
        auto s = TDuloConvert::ConvertFTBClaim(root);
        for (int d = 0; d < 4; ++d) {
            auto *surname = ClaimField<TDuloStringField>(*s, QStringLiteral("DependantNumber%1.Surname").arg(d + 1));
            auto *sexMale = ClaimField<TDuloStringField>(*s, QStringLiteral("DependantNumber%1.SexMale").arg(d + 1));
            if (d < count) {
                EXPECT_EQ(surname->Value(), QString::fromLatin1(family[d])) << d;
            } else {
                // An unused slot depends on whether any dependant exists. With count 2 and d 3,
                // the surname is null and empty and SexMale is "0". With count 0, the surname is
                // not null but empty, and SexMale is "".
                EXPECT_EQ(surname->IsNull(), count > 0) << d;
                EXPECT_TRUE(surname->Value().isEmpty()) << d;
                EXPECT_EQ(sexMale->Value(), count > 0 ? "0" : "") << d;
            }
        }
    }
}

// One user spouse worksheet is printed as spouse 1, and spouse 2 stays tagged. Afterwards only the
// user's worksheet remains, with its answers kept and its print fields cleared.
TEST_F(FtbTest, SpouseWorksheetsLoseTheirPrintFields)
{
    PutClaimant();
    PutDependant(1, "Kid", "01/01/2000");
    // A claimant amount of 0.0011 is expected to print as a non-null 0.0 rather than being dropped
    // as null.
    PutFields({{1248, 0.0011L}});
    // The same 0.0011 in the spouse's field 717 leaves TaxableIncome null, while 500 in field 718
    // prints as ReportableFringeBenefits 500.
    PutWorksheet(19, 1, {{710, "Pat"}, {712, "Lee"}, {717, 0.0011L}, {718, 500}});
    TDuloData root;
    auto s = TDuloConvert::ConvertFTBClaim(root);
    auto *maintenance = ClaimField<TDuloExtendedField>(*s, QStringLiteral("DeductibleChildMaintenanceExpenditure"));
    EXPECT_FALSE(maintenance->IsNull());   // the claimant's entered zero is kept
    EXPECT_EQ(maintenance->Value(), 0.0);
    EXPECT_EQ(ClaimField<TDuloStringField>(*s, QStringLiteral("SpouseNumber1.Surname"))->Value(), "Lee");
    EXPECT_TRUE(ClaimField<TDuloExtendedField>(*s, QStringLiteral("SpouseNumber1.TaxableIncome"))->IsNull());
    EXPECT_EQ(ClaimField<TDuloExtendedField>(*s, QStringLiteral("SpouseNumber1.ReportableFringeBenefits"))->Value(), 500.0);
    EXPECT_EQ(ClaimField<TDuloStringField>(*s, QStringLiteral("SpouseNumber2.TFN"))->OXRTag(), "XXX");

    // The preparation's second worksheet is gone; the user's first keeps
    // its answers and loses the claimant's print fields.
    EXPECT_EQ(FTBWorksheetCount(19), 1);
    EXPECT_EQ(WorksheetText(19, 1, 710), "Pat");
    EXPECT_EQ(WorksheetText(19, 1, 712), "Lee");
    // Fields 1125 through 1133 are the print fields that conversion must empty on the user's
    // worksheet.
    for (int n = 1125; n <= 1133; ++n)
        EXPECT_TRUE(WorksheetText(19, 1, n).isEmpty()) << n;
}

// Spouses entered but never named carry the store's default name, as the
// preparation's own worksheets do: printing keeps them with their answers
// and removes only the worksheets the preparation made.
TEST_F(FtbTest, UnnamedSpousesSurvivePrinting)
{
    PutClaimant();
    PutDependant(1, "Kid", "01/01/2000");
    for (int w = 1; w <= 3; ++w)
        PutWorksheet(19, w, {{712, QStringLiteral("Lee%1").arg(w)}, {718, 100 * w}});
    // No field 710 was put, yet worksheet 2 reads the store's default "Worksheet No 2". This is
    // what makes these spouses look unnamed.
    ASSERT_EQ(WorksheetText(19, 2, 710), "Worksheet No 2");
    TDuloData root;
    auto s = TDuloConvert::ConvertFTBClaim(root);
    // All three worksheets were made by the user, so none is removed even though they carry the
    // default name.
    ASSERT_EQ(FTBWorksheetCount(19), 3);
    for (int w = 1; w <= 3; ++w)
        EXPECT_EQ(WorksheetText(19, w, 712), QStringLiteral("Lee%1").arg(w)) << w;
    // Fields 1125 to 1133 are checked on worksheet 1 and fields 1120 to 1124 on worksheet 2. For
    // example, n = 1124 reads worksheet 2 and n = 1125 reads worksheet 1.
    for (int n = 1120; n <= 1133; ++n)
        if (n > 1124)
            EXPECT_TRUE(WorksheetText(19, 1, n).isEmpty()) << n;
        else
            EXPECT_TRUE(WorksheetText(19, 2, n).isEmpty()) << n;
}

}  // namespace
}  // namespace dulo

namespace dulo {
namespace {

using test::FtbTest;
using test::PutFields;
using test::PutWorksheet;

// Finds a named collection among the root's properties. A missing one is recorded as a test
// failure that names it.
TDuloCollection &ClaimCollection(TDuloData &root, const char *name)
{
    auto *c = root.PropAs<TDuloCollection>(name);
    EXPECT_NE(c, nullptr) << name;
    return *c;
}

// Reads a string field by dotted path from the item at that row of the collection.
QString RowText(TDuloCollection &c, int row, const char *path)
{
    return FieldAt<TDuloStringField>(*c.Items(row), QString::fromLatin1(path))->Value();
}

// Reads an integer field by dotted path from the item at that row of the collection.
int RowNumber(TDuloCollection &c, int row, const char *path)
{
    return FieldAt<TDuloIntegerField>(*c.Items(row), QString::fromLatin1(path))->Value();
}

// Dependants past the fourth go to FTBDependantDetailsAI, two per row. Four give no rows, five
// give one row with an empty second slot, six fill that row, and seven start a second row whose
// second slot is empty.
TEST_F(FtbTest, DependantsFromTheFifthOnArePrintedTwoARow)
{
    const char *family[] = {"Ames", "Bell", "Cole", "Dunn", "Eade", "Ford", "Gray"};
    struct Case {
        int dependants;
        int rows;
        const char *second;   // the second dependant of the last row; "" for an empty slot
    };
    const Case cases[] = {{4, 0, ""}, {5, 1, ""}, {6, 1, "Ford"}, {7, 2, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dependants);
        FreeFieldStore();
        AllocateFieldStore();
        PutClaimant();
        for (int i = 0; i < c.dependants; ++i)
            PutDependant(i + 1, "Kid", "01/01/2000", {{741, family[i]}});
        TDuloData root;
        // ConvertReturn builds the whole return, so the additional-page collections are found as
        // properties of root.
        TDuloConvert::ConvertReturn(root);
        TDuloCollection &rows = ClaimCollection(root, "FTBDependantDetailsAI");
        ASSERT_EQ(rows.Count(), c.rows);
        for (int r = 0; r < c.rows; ++r) {
            // Row r starts with dependant 5 + 2r, so row 0 holds 5 and 6 and row 1 holds 7 and 8.
            // family is zero-based, hence first - 1.
            const int first = 5 + 2 * r;
            EXPECT_EQ(RowNumber(rows, r, "DependantNumber"), first);
            EXPECT_EQ(RowText(rows, r, "DependantDetails.Surname"), QString::fromLatin1(family[first - 1]));
        }
        if (c.rows == 0)
            continue;
        const int last = c.rows - 1;
        auto *number2 = FieldAt<TDuloIntegerField>(*rows.Items(last), u"DependantNumber2");
        EXPECT_EQ(RowText(rows, last, "DependantDetails2.Surname"), QString::fromLatin1(c.second));
        // An empty slot carries no number, so the sheet prints none.
        if (*c.second) {
            EXPECT_FALSE(number2->IsNull());
            EXPECT_EQ(number2->Value(), 6 + 2 * last);
        } else {
            EXPECT_TRUE(number2->IsNull());
        }
    }
}

// Profiles from the fourth onward and the shared-care list go to additional pages. A taxpayer line
// built from the claimant's name, TFN and date of birth is written back to the store and onto the
// additional dependants page.
TEST_F(FtbTest, ProfilesFromTheFourthAndListRows)
{
    for (int w = 1; w <= 4; ++w)
        PutWorksheet(26, w, {{712, QStringLiteral("from %1").arg(w)}, {1112, QStringLiteral("second %1").arg(w)}});
    // Thirteen strings: two complete rows of six, the last string unread.
    QStringList details;
    // The list is read six strings per row, so strings 0 to 11 make two rows and string 12 is
    // ignored. Row 1 begins with "6" as FamilyProfileNo and ends with "11" as SharedCare.
    for (int i = 0; i < 13; ++i)
        details << QString::number(i);
    PutFields({{1296, details}, {7, "Smith"}, {8, "Jo"}, {1, "123456782"}, {27, "01/01/1970"}});

    TDuloData root;
    TDuloConvert::ConvertReturn(root);
    TDuloCollection &profiles = ClaimCollection(root, "FTBFamilyProfileAI");
    ASSERT_EQ(profiles.Count(), 2);
    // Row 0 is numbered 4 and 5, but row 1 is numbered 6. Its two dates come from worksheet 4's
    // fields 712 and 1112.
    EXPECT_EQ(RowNumber(profiles, 0, "FamilyProfileNumber"), 4);
    EXPECT_EQ(RowNumber(profiles, 0, "FamilyProfile2Number"), 5);
    EXPECT_EQ(RowNumber(profiles, 1, "FamilyProfileNumber"), 6);
    EXPECT_EQ(RowText(profiles, 1, "FamilyProfile.FromDate"), "from 4");
    EXPECT_EQ(RowText(profiles, 1, "FamilyProfile2.FromDate"), "second 4");

    TDuloCollection &rows = ClaimCollection(root, "FTBAdditionalDependantsDetails");
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(RowText(rows, 1, "FamilyProfileNo"), "6");
    EXPECT_EQ(RowText(rows, 1, "SharedCare"), "11");

    const QString taxpayer = QStringLiteral("Smith Jo (TFN:123456782) (DOB:01/01/1970)");
    EXPECT_EQ(GetFieldStr(1297), taxpayer);
    EXPECT_EQ(RowText(ClaimCollection(root, "FTBAdditionalDependants"), 0, "Taxpayer"), taxpayer);
    // Nothing was entered for other-income dates, so that collection is present but empty.
    EXPECT_EQ(ClaimCollection(root, "FTBOtherIncomeDateAI").Count(), 0);
}

// Spouses past the second go to FTBSpouseDetailsAI. Two spouses give no rows and three give one
// row.
TEST_F(FtbTest, SpousesFromTheThirdAndDatePairLists)
{
    for (int spouses : {2, 3}) {
        SCOPED_TRACE(spouses);
        FreeFieldStore();
        AllocateFieldStore();
        PutClaimant();
        PutDependant(1, "Kid", "01/01/2000");
        for (int w = 1; w <= spouses; ++w)
            PutWorksheet(19, w, {{710, QStringLiteral("Spouse %1").arg(w)}, {712, QStringLiteral("Lee%1").arg(w)},
                                 {717, 1000.0L * w}});
        // The claimant's periods overseas: the first two pairs are on the
        // claim, the five strings after them go to the additional pages.
        QStringList overseas;
        // Nine strings d0 to d8 are put. d0 to d3 are the two pairs on the claim, and the rest are
        // read in pairs: d4 and d5, then d6 and d7, leaving d8 unread.
        for (int i = 0; i < 9; ++i)
            overseas << QStringLiteral("d%1").arg(i);
        PutFields({{1249, overseas}});
        TDuloData root;
        TDuloConvert::ConvertReturn(root);

        TDuloCollection &extra = ClaimCollection(root, "FTBSpouseDetailsAI");
        ASSERT_EQ(extra.Count(), spouses - 2);
        if (spouses == 3) {
            EXPECT_EQ(RowNumber(extra, 0, "SpouseNumber"), 3);
            EXPECT_EQ(RowText(extra, 0, "SpouseDetails.Surname"), "Lee3");
            // Spouse 3's field 717 of 3000 prints as TaxableIncome 3000, unlike the 0.0011 that
            // printed as null.
            EXPECT_EQ(FieldAt<TDuloExtendedField>(*extra.Items(0), u"SpouseDetails.TaxableIncome")->Value(), 3000.0);
        }
        TDuloCollection &pairs = ClaimCollection(root, "FTBPeriodsOverseasDateAI");
        ASSERT_EQ(pairs.Count(), 2);   // the fifth string is not read
        EXPECT_EQ(RowText(pairs, 0, "DepartureDate"), "d4");
        EXPECT_EQ(RowText(pairs, 1, "ReturnDate"), "d7");
        EXPECT_EQ(RowNumber(pairs, 1, "WorksheetNo"), 1);
        EXPECT_EQ(ClaimCollection(root, "FTBPeriodsOverseasAI").Count(), 1);
    }
}

// One profile worksheet plus a type 1333 worksheet. The return-to-work date and code reach the
// claim, while the third profile, with no worksheet behind it, stays null but tagged.
TEST_F(FtbTest, AReturnToWorkPeriodWithoutASecondProfileWorksheet)
{
    PutClaimant();
    PutDependant(1, "Kid", "01/01/2000");
    PutWorksheet(26, 1, {{711, "01/07/2007"}, {712, "30/06/2008"}});
    PutWorksheet(1333, 1, {{711, 1}, {712, 1}, {713, "01/09/2007"}, {714, "21/09/2007"}, {715, "A"}, {716, 1}});
    ASSERT_EQ(HighestWorksheetNumber(26), 1);
    TDuloData root;
    auto s = TDuloConvert::ConvertFTBClaim(root);
    EXPECT_EQ(ClaimField<TDuloStringField>(*s, QStringLiteral("DateStoppedWork"))->Value(), "01/09/2007");
    EXPECT_EQ(ClaimField<TDuloStringField>(*s, QStringLiteral("ReturnToWorkCode"))->Value(), "A");
    auto *third = ClaimField<TDuloStringField>(*s, QStringLiteral("FamilyProfile3.FromDate"));
    EXPECT_TRUE(third->IsNull());
    EXPECT_EQ(third->OXRTag(), "XXX");
    EXPECT_TRUE(ClaimField<TDuloExtendedField>(*s, QStringLiteral("FamilyProfile3.AgreedPercentage"))->IsNull());
}

}  // namespace
}  // namespace dulo
