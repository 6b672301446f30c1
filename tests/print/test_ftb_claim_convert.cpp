// The printed family benefit claim built from the claim worksheets.
#include "print/DuloConvert.h"

#include "calc/FTBHelpers.h"
#include "tests/calc/test_ftb_fixture.h"

namespace dulo {
namespace {

using test::FtbTest;
using test::PutFields;
using test::PutWorksheet;

template <class T>
T *Field(TDuloObject &o, const QString &path)
{
    return FieldAt<T>(o, path);
}

QString WorksheetText(int type, int number, int field)
{
    LoadWorksheet(type, number);
    const QString text = GetFieldStr(field);
    SaveWorksheet(type, number);
    return text;
}

TEST_F(FtbTest, EmptyClaimIsTaggedButNotNull)
{
    TDuloData root;
    PutFields({{31, "01/02/2008"}});
    auto s = TDuloConvert::ConvertFTBClaim(root);
    EXPECT_EQ(Field<TDuloStringField>(*s, QStringLiteral("DateOfDeath"))->Value(), "01/02/2008");
    EXPECT_TRUE(Field<TDuloExtendedField>(*s, QStringLiteral("IncomeTax"))->IsNull());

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
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        auto *f = Field<TDuloField>(*s, QString::fromLatin1(c.path));
        EXPECT_FALSE(f->IsNull());
        EXPECT_EQ(f->OXRTag(), QString::fromLatin1(c.tag));
    }
    EXPECT_EQ(FTBWorksheetCount(19), 0);
}

TEST_F(FtbTest, AtMostFourDependantsReachTheClaimInOrder)
{
    const char *family[] = {"Ames", "Bell", "Cole", "Dunn", "Eade"};
    for (int count = 0; count <= 5; ++count) {
        SCOPED_TRACE(count);
        FreeFieldStore();
        AllocateFieldStore();
        PutClaimant();
        for (int i = 0; i < count; ++i)
            PutDependant(i + 1, "Kid", "01/01/2000", {{741, family[i]}, {735, true}});
        TDuloData root;
        auto s = TDuloConvert::ConvertFTBClaim(root);
        for (int d = 0; d < 4; ++d) {
            auto *surname = Field<TDuloStringField>(*s, QStringLiteral("DependantNumber%1.Surname").arg(d + 1));
            auto *sexMale = Field<TDuloStringField>(*s, QStringLiteral("DependantNumber%1.SexMale").arg(d + 1));
            if (d < count) {
                EXPECT_EQ(surname->Value(), QString::fromLatin1(family[d])) << d;
            } else {
                EXPECT_EQ(surname->IsNull(), count > 0) << d;
                EXPECT_TRUE(surname->Value().isEmpty()) << d;
                EXPECT_EQ(sexMale->Value(), count > 0 ? "0" : "") << d;
            }
        }
    }
}

TEST_F(FtbTest, SpouseWorksheetsLoseTheirPrintFields)
{
    PutClaimant();
    PutDependant(1, "Kid", "01/01/2000");
    PutFields({{1248, 0.0011L}});
    PutWorksheet(19, 1, {{710, "Pat"}, {712, "Lee"}, {717, 0.0011L}, {718, 500}});
    TDuloData root;
    auto s = TDuloConvert::ConvertFTBClaim(root);
    auto *maintenance = Field<TDuloExtendedField>(*s, QStringLiteral("DeductibleChildMaintenanceExpenditure"));
    EXPECT_FALSE(maintenance->IsNull());   // the claimant's entered zero is kept
    EXPECT_EQ(maintenance->Value(), 0.0);
    EXPECT_EQ(Field<TDuloStringField>(*s, QStringLiteral("SpouseNumber1.Surname"))->Value(), "Lee");
    EXPECT_TRUE(Field<TDuloExtendedField>(*s, QStringLiteral("SpouseNumber1.TaxableIncome"))->IsNull());
    EXPECT_EQ(Field<TDuloExtendedField>(*s, QStringLiteral("SpouseNumber1.ReportableFringeBenefits"))->Value(), 500.0);
    EXPECT_EQ(Field<TDuloStringField>(*s, QStringLiteral("SpouseNumber2.TFN"))->OXRTag(), "XXX");

    // The preparation's second worksheet is gone; the user's first keeps
    // its answers and loses the claimant's print fields.
    EXPECT_EQ(FTBWorksheetCount(19), 1);
    EXPECT_EQ(WorksheetText(19, 1, 710), "Pat");
    EXPECT_EQ(WorksheetText(19, 1, 712), "Lee");
    for (int n = 1125; n <= 1133; ++n)
        EXPECT_TRUE(WorksheetText(19, 1, n).isEmpty()) << n;
}

}  // namespace
}  // namespace dulo
