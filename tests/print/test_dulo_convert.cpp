// Conversion of the field store into the return object tree.
#include "print/DuloConvert.h"

#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "tests/store/RecalcFixture.h"
#include "tests/support/TestSupport.h"

namespace dulo {
namespace {

using test::StoreTest;

// Shortens the field lookup by path for Latin-1 literals; the template argument picks the field
// type returned.
template <class T>
T *Field(TDuloObject &o, const char *path)
{
    return FieldAt<T>(o, QString::fromLatin1(path));
}

TEST_F(StoreTest, SettersGiveValueOrNullAndAlwaysTheTag)
{
    TDuloData root;
    // Reads the tag the field table gives field 86; it must not be empty, otherwise the tag check
    // in the loop would prove nothing.
    const QString tag86 = root.FieldNumbersToOxrTagsMap()->TagOf(86);
    ASSERT_FALSE(tag86.isEmpty());
    // One case per setter call: code 'A' gives a rounded amount, 'P' a plain amount and 'W' a
    // whole amount.
    struct Case {
        const char *name;
        std::function<void()> fill;
        char code;
        bool isNull;
        double value;
    };
    // 0.0011 stands for an entered zero: it prints as 0 but is not null, while an unanswered field
    // is null. Whole amounts round half to even, so 2.5 gives 2 and 3.5 gives 4, and a plain
    // amount keeps 12.346 unrounded.
    const Case cases[] = {
        {"entered zero, rounded", [] { SetFieldVal(86, 0.0011L); }, 'A', false, 0.0},
        {"entered zero, plain", [] { SetFieldVal(86, 0.0011L); }, 'P', false, 0.0},
        {"never answered", [] {}, 'A', true, 0.0},
        {"amount", [] { SetFieldVal(86, 1234.5L); }, 'A', false, 1234.5},
        {"plain keeps cents", [] { SetFieldVal(86, 12.346L); }, 'P', false, 12.346},
        {"whole, half down to even", [] { SetFieldVal(86, 2.5L); }, 'W', false, 2.0},
        {"whole, half up to even", [] { SetFieldVal(86, 3.5L); }, 'W', false, 4.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Field 86 is cleared before each case so an earlier case's value cannot leak into the
        // "never answered" case.
        ClearField(86);
        c.fill();
        // The released object is owned again by a unique_ptr, so it is freed at the end of each
        // pass while the raw reference stays usable.
        TDuloObject &s = *TDuloConvert::NewObject("TDeductions").release();
        std::unique_ptr<TDuloObject> owner(&s);
        auto *f = Field<TDuloExtendedField>(s, "WorkRelatedSelfEducationExpenses");
        // 'W' goes to the whole-amount setter; the others go to SetAmountField, with rounding on
        // only for 'A'.
        if (c.code == 'W')
            TDuloConvert::SetWholeAmountField(root, f, 86);
        else
            TDuloConvert::SetAmountField(root, f, 86, c.code == 'A');
        EXPECT_EQ(f->IsNull(), c.isNull);
        EXPECT_DOUBLE_EQ(f->Value(), c.value);
        // The tag is written in every case, including when the value is null.
        EXPECT_EQ(f->OXRTag(), tag86);
    }
    // A field without a line in the table, and one whose line has no tag.
    EXPECT_EQ(TDuloConvert::FieldTag(root, 9998), "XXX");
    root.FieldNumbersToOxrTagsMap()->SetValue(QStringLiteral("86"), QString());
    EXPECT_EQ(TDuloConvert::FieldTag(root, 86), "XXX");
}

TEST_F(StoreTest, LossMarkerAndDirectCodes)
{
    TDuloData root;
    struct Case {
        const char *name;
        std::function<void()> fill;
        bool isNull;
        double value;
        const char *companion;
    };
    // A negative net rent prints as its size, 250, with the companion "L"; a profit or an entered
    // zero leaves the companion empty, and an unanswered field leaves NetRent null.
    const Case cases[] = {
        {"loss", [] { SetFieldVal(199, -250.0L); }, false, 250.0, "L"},
        {"profit", [] { SetFieldVal(199, 300.0L); }, false, 300.0, ""},
        {"entered zero", [] { SetFieldVal(199, 0.0011L); }, false, 0.0, ""},
        {"never answered", [] {}, true, 0.0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ClearField(199);   // net rent
        c.fill();
        auto s = TDuloConvert::NewObject("TRentBonuses");
        // Entries are separated by ';' and give a code letter, a property and, when the code needs
        // one, a field number. The 'L' entry has no field number and fills NetRentLoss.
        TDuloConvert::ApplyEntries(root, *s, "A NetRent 199; L NetRent");
        auto *rent = Field<TDuloExtendedField>(*s, "NetRent");
        EXPECT_EQ(rent->IsNull(), c.isNull);
        EXPECT_DOUBLE_EQ(rent->Value(), c.value);
        auto *loss = Field<TDuloStringField>(*s, "NetRentLoss");
        EXPECT_EQ(loss->Value(), c.companion);
        EXPECT_FALSE(loss->IsNull());
        // The loss marker is never null and never tagged, whatever the case.
        EXPECT_EQ(loss->OXRTag(), "");
    }

    // Only field 120 is ticked, so the 'Y' entries give true for 120 and a non-null false for 119,
    // both without a tag.
    SetFieldChecked(120);

    auto m = TDuloConvert::NewObject("TMedicareCollection");
    TDuloConvert::ApplyEntries(root, *m,
                               "Y MedicareLevySurcharge.CoveredPrivateHospitalYes 120; "
                               "Y MedicareLevySurcharge.CoveredPrivateHospitalNo 119");
    EXPECT_TRUE(Field<TDuloBooleanField>(*m, "MedicareLevySurcharge.CoveredPrivateHospitalYes")->Value());
    auto *no = Field<TDuloBooleanField>(*m, "MedicareLevySurcharge.CoveredPrivateHospitalNo");
    EXPECT_FALSE(no->Value());
    EXPECT_FALSE(no->IsNull());
    EXPECT_EQ(no->OXRTag(), "");
}

// A code the screens keep as a number (the occupation code) prints as its
// digits; a text field as its text.
TEST_F(StoreTest, CodesKeptAsNumbersPrintTheirDigits)
{
    // The occupation code is stored as an integer and must come out as the text "3211", not as an
    // amount.
    SetFieldInt(38, 3211);
    SetFieldStr(39, QStringLiteral("Clerk"));
    TDuloData root;
    TDuloConvert::ConvertReturn(root);
    auto *salary = root.PropAs<TDuloCollection>("Salary");
    EXPECT_EQ(Field<TDuloStringField>(*salary, "OccupationCode")->Value(), "3211");
    EXPECT_FALSE(Field<TDuloStringField>(*salary, "OccupationCode")->IsNull());
    EXPECT_EQ(Field<TDuloStringField>(*salary, "OccupationDescription")->Value(), "Clerk");
}

TEST_F(StoreTest, PersonalDetailsEdgeCases)
{
    // An unreadable birth date gives 0 in a non-null date field rather than a null one.
    SetFieldStr(27, QStringLiteral("not a date"));
    TDuloData root;
    TDuloConvert::ConvertReturn(root);
    auto *info = root.PropAs<TDuloObject>("GeneralTaxPayerInfo");
    auto *pd = root.PropAs<TDuloObject>("PersonalDetails");
    // With no name parts stored, the full name is just the single blank used to join them.
    EXPECT_EQ(Field<TDuloStringField>(*pd, "FullName")->Value(), " ");
    auto *birth = Field<TDuloDateTimeField>(*pd, "BirthDate");
    EXPECT_FALSE(birth->IsNull());
    EXPECT_EQ(birth->Value(), 0.0);
    auto *lrn = Field<TDuloStringField>(*info, "LodgementReferenceNumber");
    EXPECT_TRUE(lrn->IsNull());
    EXPECT_EQ(lrn->OXRTag(), "");
    EXPECT_TRUE(Field<TDuloBooleanField>(*info, "IsAustralianResident")->IsNull());
    // An unanswered residency question leaves the boolean null and prints both the yes and the no
    // flag as "0".
    EXPECT_EQ(Field<TDuloStringField>(*info, "IsAustralianResidentYes")->Value(), "0");
    EXPECT_EQ(Field<TDuloStringField>(*info, "IsAustralianResidentNo")->Value(), "0");
    EXPECT_EQ(Field<TDuloStringField>(*info, "CurrentTaxYear")->Value(), "2008");
    auto *decl = root.PropAs<TDuloObject>("TaxpayerDeclaration");
    EXPECT_TRUE(Field<TDuloStringField>(*decl, "LodgedOn")->IsNull());
    // The lodgement date stays null but keeps the tag of field 1478.
    EXPECT_EQ(Field<TDuloStringField>(*decl, "LodgedOn")->OXRTag(), TDuloConvert::FieldTag(root, 1478));
}

// One salary row of 11 cells: ABN, payer, gross 1000·i, i, tax code, 10·i, tax 100·i, an empty
// cell, "Y" on odd rows, S-code, and an empty cell.
QStringList SalaryRow(int i)
{
    return {QStringLiteral("ABN%1").arg(i), QStringLiteral("Payer %1").arg(i), QString::number(1000 * i),
            QString::number(i), QStringLiteral("T%1").arg(i), QString::number(10 * i), QString::number(100 * i),
            QString(), i % 2 ? QStringLiteral("Y") : QString(), QStringLiteral("S%1").arg(i), QString()};
}

TEST_F(StoreTest, SalaryRowsFoldAfterTheFifthAndFillUpToSix)
{
    struct Case {
        const char *name;
        int rows;       // -1: no list
        int expected;   // rows of the collection
        int nullRows;
    };
    // Three rows are padded with null rows up to six. Eight rows fold into five. An empty list
    // gives six null rows, and no list at all gives none.
    const Case cases[] = {{"three rows", 3, 6, 3}, {"eight rows", 8, 5, 0}, {"empty list", 0, 6, 6},
                          {"no list", -1, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Field 404 is cleared each time so the "no list" case really has no list.
        ClearField(404);
        if (c.rows >= 0) {
            QStringList cells;
            for (int i = 1; i <= c.rows; ++i)
                cells += SalaryRow(i);
            SetFieldLst(404, cells);
        }
        TDuloData root;
        // ConvertSalary returns an owning pointer typed as the base object; the collection cast is
        // what the checks below rely on.
        auto salary = TDuloConvert::ConvertSalary(root);
        auto *rows = static_cast<TDuloCollection *>(salary.get());
        ASSERT_EQ(rows->Count(), c.expected);
        int nulls = 0;
        for (int i = 0; i < rows->Count(); ++i)
            nulls += Field<TDuloStringField>(*rows->Items(i), "PayerABN")->IsNull();
        EXPECT_EQ(nulls, c.nullRows);
        // With eight rows, row five sums rows 5 to 8: gross 1000×(5+6+7+8) = 26000 and tax 100×26
        // = 2600. The payer name "Payer 8" and LumpSumB 80 = 10×8 come from the eighth row alone.
        if (c.rows == 8) {
            TDuloRow &fifth = *rows->Items(4);
            EXPECT_EQ(Field<TDuloStringField>(fifth, "PayerABN")->Value(), "See Attachments");
            EXPECT_EQ(Field<TDuloStringField>(fifth, "PayerName")->Value(), "Payer 8");
            EXPECT_DOUBLE_EQ(Field<TDuloExtendedField>(fifth, "GrossSalary")->Value(), 26000.0);
            EXPECT_DOUBLE_EQ(Field<TDuloExtendedField>(fifth, "TaxWithheld")->Value(), 2600.0);
            EXPECT_DOUBLE_EQ(Field<TDuloExtendedField>(fifth, "LumpSumB")->Value(), 80.0);
            EXPECT_FALSE(Field<TDuloBooleanField>(fifth, "Downloaded")->Value());
            EXPECT_TRUE(Field<TDuloBooleanField>(*rows->Items(0), "Downloaded")->Value());
            // The folded row is not downloaded and carries no tag on its ABN.
            EXPECT_EQ(Field<TDuloStringField>(fifth, "PayerABN")->OXRTag(), "");
        }
    }
}

TEST_F(StoreTest, SalaryEdgeRows)
{
    // A text amount reads 0; a filled row after five skipped ones keeps its own row.
    QStringList cells;
    // Five rows of empty cells come first, so the filled row is the sixth in the list.
    for (int i = 0; i < 5; ++i)
        cells += QStringList(11, QString());
    QStringList text = SalaryRow(6);
    text[2] = QStringLiteral("lots");
    cells += text;
    SetFieldLst(404, cells);
    TDuloData root;
    auto salary = TDuloConvert::ConvertSalary(root);
    auto *rows = static_cast<TDuloCollection *>(salary.get());
    // The empty rows are dropped, and unlike the three-row case no padding rows appear.
    ASSERT_EQ(rows->Count(), 1);
    EXPECT_EQ(Field<TDuloStringField>(*rows->Items(0), "PayerABN")->Value(), "ABN6");
    // The text "lots" in the gross cell reads as 0 and does not fail the conversion.
    EXPECT_EQ(Field<TDuloExtendedField>(*rows->Items(0), "GrossSalary")->Value(), 0.0);
}

TEST_F(StoreTest, ForeignTaxCreditsAndPolicyRows)
{
    struct Credit {
        const char *name;
        std::function<void()> fill;
        bool isNull;
        const char *text;
    };
    // Tax credits print as text: a typed zero gives "0.00", an unanswered field gives a null empty
    // string, and a negative amount keeps its sign, "-12.50". The tag AWJ is kept in every case.
    const Credit credits[] = {{"typed zero", [] { SetFieldVal(192, 0.0011L); }, false, "0.00"},
                              {"never answered", [] {}, true, ""},
                              {"negative", [] { SetFieldVal(192, -12.5L); }, false, "-12.50"}};
    for (const Credit &c : credits) {
        SCOPED_TRACE(c.name);
        ClearField(192);
        c.fill();
        TDuloData root;
        auto s = TDuloConvert::ConvertForeignIncome(root);
        auto *f = Field<TDuloStringField>(*s, "TaxCredits");
        EXPECT_EQ(f->IsNull(), c.isNull);
        EXPECT_EQ(f->Value(), c.text);
        EXPECT_EQ(f->OXRTag(), "AWJ");
    }

    struct Policy {
        int strings;
        int rows;
    };
    // List lengths of 3, 7 and 10 give 1, 1 and 2 policy rows.
    for (const Policy p : {Policy{3, 1}, Policy{7, 1}, Policy{10, 2}}) {
        SCOPED_TRACE(p.strings);
        QStringList cells;
        for (int i = 0; i < p.strings; ++i)
            cells << (i == 2 ? QStringLiteral(" b ") : QStringLiteral(" x%1 ").arg(i));
        SetFieldLst(973, cells);
        TDuloData root;
        auto m = TDuloConvert::ConvertMedicare(root);
        auto *rows = static_cast<TDuloCollection *>(m.get());
        ASSERT_EQ(rows->Count(), p.rows);
        // Cells are trimmed and uppercased, " x0 " becoming "X0", and the cover type " b " prints
        // as "C".
        EXPECT_EQ(Field<TDuloStringField>(*rows->Items(0), "PolicyIdentityCode")->Value(), "X0");
        EXPECT_EQ(Field<TDuloStringField>(*rows->Items(0), "PolicyCoverType")->Value(), "C");
        TDuloRow &lastRow = *rows->Items(p.rows - 1);
        // Cells beyond the list read as empty texts, not null.
        if (p.strings == 10) {
            // With ten strings the second row's policy number comes from cell " x6 ".
            EXPECT_EQ(Field<TDuloStringField>(lastRow, "PolicyNumber")->Value(), "X6");
        }
        if (p.strings == 3) {
            EXPECT_EQ(Field<TDuloStringField>(lastRow, "PolicyNumber")->Value(), "X1");
        }
    }
}

TEST_F(StoreTest, CapitalAllowancesWithAndWithoutTheSchedule)
{
    {
        TDuloData root;
        // Without the schedule worksheet, part 0 still has all its fields, null but tagged; the
        // table gives TaxpayerName and MotorVehicles no tag, hence "XXX".
        auto a = TDuloConvert::ConvertCapitalAllowancePart(root, 0);
        for (auto [name, tag] : {std::pair{"TaxpayerName", "XXX"}, {"ABN", "EBN"}, {"NameOfEntity", "AVO"}}) {
            auto *f = Field<TDuloStringField>(*a, name);
            EXPECT_TRUE(f->IsNull());
            EXPECT_EQ(f->OXRTag(), tag);
        }
        auto *amount = Field<TDuloExtendedField>(*a, "MotorVehicles");
        EXPECT_TRUE(amount->IsNull());
        EXPECT_EQ(amount->OXRTag(), "XXX");
        auto cd = TDuloConvert::ConvertCapitalAllowancePart(root, 2);
        EXPECT_EQ(Field<TDuloExtendedField>(*cd, "OtherDepreciatingAssets")->OXRTag(), "XXX");
    }
    // Loads worksheet 13/1 with 1500 in field 716 and 77 in field 744.
    test::LoadFixtureInputs(QStringLiteral("ws 13/1: 716 = 1500; 744 = 77"));
    // Snapshot of the worksheet store: the number of worksheets of kind 13, then the text of each
    // current field after loading 13/1.
    auto saved = [] {
        LoadWorksheet(13, 1);
        QStringList cells{QString::number(WorksheetList(13)->size())};
        ForEachCurrentWorksheetField([&](int n) { cells << GetFieldText(n); });
        return cells;
    };
    const QStringList before = saved();
    SetFieldVal(716, 0);   // the current fields are loaded from the worksheet
    SetFieldVal(744, 0);
    TDuloData root;
    // The conversion reads 1500 and 77 from the worksheet, not from the zeroed current fields.
    TDuloConvert::ConvertReturn(root);
    auto *a = root.PropAs<TDuloObject>("CapitalAllowancePartA");
    EXPECT_DOUBLE_EQ(Field<TDuloExtendedField>(*a, "DepreciatingAssets")->Value(), 1500.0);
    EXPECT_TRUE(Field<TDuloStringField>(*a, "ABN")->IsNull());
    EXPECT_EQ(Field<TDuloStringField>(*a, "ABN")->OXRTag(), TDuloConvert::FieldTag(root, 382));
    auto *cd = root.PropAs<TDuloObject>("CapitalAllowancePartCD");
    EXPECT_DOUBLE_EQ(Field<TDuloExtendedField>(*cd, "OtherDepreciatingAssets")->Value(), 77.0);
    // The conversion leaves the worksheet count and the worksheet's field texts as they were.
    EXPECT_EQ(saved(), before);
}

TEST_F(StoreTest, BabyBonusWithoutAClaimWorksheet)
{
    TDuloData root;
    TDuloConvert::ConvertReturn(root);
    auto *claim = root.PropAs<TDuloObject>("BBClaim");
    // With no claim worksheet, amounts and dates stay null, but the surname is set (not null) and
    // tagged "XXX".
    EXPECT_TRUE(Field<TDuloExtendedField>(*claim, "BaseYearTaxableIncome")->IsNull());
    EXPECT_TRUE(Field<TDuloDateTimeField>(*claim, "BereavementDate")->IsNull());
    auto *surname = Field<TDuloStringField>(*claim, "ChildsSurname");
    EXPECT_FALSE(surname->IsNull());
    EXPECT_EQ(surname->OXRTag(), "XXX");
    EXPECT_EQ(Field<TDuloBooleanField>(*claim, "SpouseTransferEligibilityYes")->OXRTag(), "");
    auto *agreement = root.PropAs<TDuloObject>("BBBaseYear_TransferAgreement");
    EXPECT_TRUE(Field<TDuloStringField>(*agreement, "BaseYear")->IsNull());
    EXPECT_EQ(Field<TDuloIntegerField>(*agreement, "TotalDaysEligible")->OXRTag(), "XXX");
}


TEST_F(StoreTest, BabyBonusDayCount)
{
    struct Case {
        const char *name;
        const char *days;   // field 717 of the claim worksheet; empty: not answered
        bool isNull;
        int value;
    };
    // A day count of "0" is treated like no answer and gives null; 100 is kept.
    const Case cases[] = {{"not answered", "", true, 0}, {"no days", "0", true, 0}, {"some days", "100", false, 100}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // TearDown and SetUp reset the whole store, so one case's worksheet cannot reach the next.
        TearDown();
        SetUp();
        QString ws = QStringLiteral("ws 18/1: 714 = \"01/01/2008\"; 719 = \"2007\"; 721 = 30000");
        // Field 717 is appended only when the case gives a count, so "not answered" really leaves
        // it out.
        if (*c.days)
            ws += QStringLiteral("; 717 = %1").arg(QString::fromLatin1(c.days));
        test::LoadFixtureInputs(ws);
        TDuloData root;
        TDuloConvert::ConvertReturn(root);
        auto *days = Field<TDuloIntegerField>(*root.PropAs<TDuloObject>("BBClaim"), "NumberOfDays");
        EXPECT_EQ(days->IsNull(), c.isNull);
        EXPECT_EQ(days->Value(), c.value);
        // The day count carries the tag of field 718, not that of 717, in all three cases.
        EXPECT_EQ(days->OXRTag(), TDuloConvert::FieldTag(root, 718));
    }
}

TEST_F(StoreTest, CapitalGainsGrids)
{
    // Asset register: 22 strings are two rows of 11.
    QStringList reg;
    // Two rows of 11 cells: cell 1 is the relevant date, cell 6 the amount ("1234.5" in row 0, "O"
    // in row 1) and cell 7 the cost base adjustment.
    for (int r = 0; r < 2; ++r)
        reg << "x" << QStringLiteral("0%1/07/2007").arg(r + 1) << "" << QStringLiteral("Item %1").arg(r) << "E1"
            << "x" << (r ? QStringLiteral("O") : QStringLiteral("1234.5")) << "7" << "" << "No" << "x";
    SetFieldLst(1102, reg);
    // The asset name and type code fill collection-level fields; the code "ZZ" is printed as
    // "Other".
    SetFieldStr(710, QStringLiteral("Shares in X"));
    SetFieldStr(714, QStringLiteral("ZZ"));
    // Short form: 41 strings are one row; "yes" is not "Yes".
    QStringList shortForm(41, QString());
    shortForm[1] = "Land";
    shortForm[3] = "100";
    shortForm[9] = "yes";
    shortForm[10] = "No";
    SetFieldLst(1201, shortForm);
    TDuloData root;
    TDuloConvert::ConvertCGTCollections(root);

    auto *regRows = root.PropAs<TDuloCollection>("CGTAssReg");
    ASSERT_EQ(regRows->Count(), 2);
    // The asset name sits on the collection itself, not on each row.
    EXPECT_EQ(Field<TDuloStringField>(*regRows, "Asset")->Value(), "Shares in X");
    EXPECT_TRUE(Field<TDuloDateTimeField>(*regRows, "BaseDate")->IsNull());
    TDuloRow &first = *regRows->Items(0);
    EXPECT_EQ(Field<TDuloDateTimeField>(first, "RelevantDate")->Value(), DuloDateTimeFromDate(QDate(2007, 7, 1)));
    EXPECT_TRUE(Field<TDuloDateTimeField>(first, "DatePaid")->IsNull());   // empty cell
    // Grid amounts print with two decimals but no thousands separator, and without a tag.
    EXPECT_EQ(Field<TDuloStringField>(first, "Amount")->Value(), "1234.50");
    EXPECT_EQ(Field<TDuloStringField>(first, "CostBaseAdjustment")->Value(), "7.00");
    EXPECT_EQ(Field<TDuloStringField>(first, "GainDeferred")->Value(), "No");
    EXPECT_EQ(Field<TDuloStringField>(first, "Amount")->OXRTag(), "");
    // The "O" in row 1's amount cell gives a null amount rather than an error.
    EXPECT_TRUE(Field<TDuloStringField>(*regRows->Items(1), "Amount")->IsNull());   // "O"

    auto *ws = root.PropAs<TDuloCollection>("CGTWorksheet");
    EXPECT_EQ(Field<TDuloStringField>(*ws, "TypeOfAsset")->Value(), "Other");
    // The CGTWorksheet collection has its type but no rows, because field 1105 holds no list yet.
    EXPECT_EQ(ws->Count(), 0);   // no grid
    auto *sf = root.PropAs<TDuloCollection>("CGTShortForm");
    ASSERT_EQ(sf->Count(), 1);
    // The gain of "100" reads as an integer; "yes" does not match "Yes", so CanDefer stays null,
    // while "No" is printed as it stands.
    EXPECT_EQ(Field<TDuloIntegerField>(*sf->Items(0), "IndexedGain")->Value(), 100);
    EXPECT_TRUE(Field<TDuloIntegerField>(*sf->Items(0), "DiscountGain")->IsNull());
    EXPECT_TRUE(Field<TDuloStringField>(*sf->Items(0), "CanDefer")->IsNull());
    EXPECT_EQ(Field<TDuloStringField>(*sf->Items(0), "AutoDefer")->Value(), "No");

    // The cost base worksheet's indexation factor as the worksheet holds it
    // (three decimals), beside amounts to two: 5000 x 1.041 = 5205.00 adds up.
    QStringList costBase(12, QString());
    costBase[0] = "01/07/2000";
    costBase[2] = "5000";
    costBase[8] = "1.041";
    costBase[9] = "5205";
    // The extra cell makes 13 strings, which the conversion rounds to one row of 12.
    costBase << "";
    SetFieldLst(1105, costBase);
    TDuloConvert::ConvertCGTCollections(root);
    auto *costRows = root.PropAs<TDuloCollection>("CGTWorksheet");
    ASSERT_EQ(costRows->Count(), 1);
    // The factor keeps the worksheet's three decimals, "1.041", while the cost base prints as
    // "5205.00".
    EXPECT_EQ(Field<TDuloStringField>(*costRows->Items(0), "IndexFactor")->Value(), "1.041");
    EXPECT_EQ(Field<TDuloStringField>(*costRows->Items(0), "CostBase")->Value(), "5205.00");
    // Cleared so this grid does not affect the conversions later in the test.
    ClearField(1105);

    ClearField(714);
    TDuloConvert::ConvertCGTCollections(root);
    EXPECT_TRUE(Field<TDuloStringField>(*root.PropAs<TDuloCollection>("CGTWorksheet"), "TypeOfAsset")->IsNull());
    // Without a type code the type prints null. The category text for "G" has two blanks before
    // the dash.
    EXPECT_EQ(TDuloConvert::AssetCategoryText("G"), "G  - Goodwill");
}

TEST_F(StoreTest, CapitalGainsCellsThatDoNotConvertEndTheConversion)
{
    struct Case {
        int field;
        int width;
        int cell;
        const char *text;
    };
    // Each case puts one bad cell in a different grid: an impossible date, a comma decimal, and a
    // fraction in an integer cell. Each must throw EConvertError from the whole conversion.
    for (const Case c : {Case{1102, 11, 1, "31/02/2008"}, Case{1105, 12, 2, "12,5"}, Case{1201, 21, 3, "1.5"}}) {
        SCOPED_TRACE(c.text);
        // All three grids are cleared so that only this case's grid holds a bad cell.
        ClearField(1102);
        ClearField(1105);
        ClearField(1201);
        QStringList cells(c.width, QString());
        cells[c.cell] = c.text;
        cells << "";   // a trailing cell so that the rounded row count is 1
        SetFieldLst(c.field, cells);
        TDuloData root;
        EXPECT_THROW(TDuloConvert::ConvertCGTCollections(root), EConvertError);
    }
}


TEST_F(StoreTest, CapitalGainsScheduleOnlyWhenRequired)
{
    struct Case {
        const char *name;
        const char *inputs;
        bool printed;
    };
    // The schedule prints for gains of 10001 but not 10000.99, and also when field 2427 is ticked;
    // without a schedule worksheet it never prints.
    const Case cases[] = {
        {"no schedule worksheet", "169 = 20000", false},
        {"gains of 10001", "169 = 10001\nws 469/1: 1131 = 5000; 1136 = yes", true},
        {"gains of 10000.99", "169 = 10000.99\nws 469/1: 1131 = 5000", false},
        {"no-answer ticked", "2427 = yes\nws 469/1: 1131 = 5000; 1136 = yes", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        test::LoadFixtureInputs(QString::fromLatin1(c.inputs));
        // The ABN is stored in every case, but it appears on part A only when the schedule prints.
        SetFieldStr(382, QStringLiteral("12 345 678 901"));
        TDuloData root;
        TDuloConvert::ConvertReturn(root);
        auto *a = root.PropAs<TDuloObject>("CGTPartA");
        auto *h = root.PropAs<TDuloObject>("CGTPartHtoJ");
        auto *k = root.PropAs<TDuloObject>("CGTPartKtoN");
        auto *net = Field<TDuloExtendedField>(*h, "NetCapitalGain");
        if (c.printed) {
            EXPECT_EQ(net->Value(), 5000.0);
            EXPECT_EQ(Field<TDuloStringField>(*a, "ABN")->Value(), "12 345 678 901");
            EXPECT_EQ(Field<TDuloStringField>(*k, "RolloverChosen")->Value(), "-1");
        } else {
            EXPECT_TRUE(net->IsNull());
            // When the schedule is not printed its amounts are null but keep their tags, and the
            // rollover tick is set but untagged.
            EXPECT_EQ(net->OXRTag(), "XXX");
            EXPECT_TRUE(Field<TDuloStringField>(*a, "ABN")->IsNull());
            EXPECT_EQ(Field<TDuloStringField>(*a, "ABN")->OXRTag(), "EBN");
            EXPECT_EQ(Field<TDuloExtendedField>(*a, "TFN")->OXRTag(), "AAD");
            EXPECT_TRUE(Field<TDuloExtendedField>(*k, "TaxpayerTFN")->IsNull());
            auto *tick = Field<TDuloStringField>(*k, "RolloverChosen");
            EXPECT_FALSE(tick->IsNull());
            EXPECT_EQ(tick->OXRTag(), "");
        }
    }
}

TEST_F(StoreTest, EstimateNotesAndPaymentSummaryRows)
{
    // 321.456 must round to "321.46", 0.0011 stands for an entered zero, and -12.5 checks the
    // sign.
    SetFieldVal(692, 321.456L);
    SetFieldVal(661, 0.0011L);
    SetFieldVal(675, -12.5L);
    SetFieldLst(399, QStringList{"", "First note", "", "Second"});
    // 19 cells make rows of six: the first row is all empty and skipped, and the single cell
    // "extra" is an incomplete seventh row.
    SetFieldLst(600, QStringList{"", "", "", "", "", "", "N", "", "x", "", "", "Only payer", "A", "B", "1", "2", "C",
                                 "D", "extra"});
    TDuloData root;
    TDuloConvert::ConvertReturn(root);
    auto *est = root.PropAs<TDuloObject>("TaxCalculation");
    struct Amount {
        const char *prop;
        const char *text;
    };
    // Estimate amounts print as untagged text: 321.456 gives "321.46" in both offset fields, an
    // entered zero gives "0.00" and a negative refund "-12.50".
    for (const Amount a : {Amount{"TaxOffsetsAvailable", "321.46"}, Amount{"TotalAvailableTaxOffsets", "321.46"},
                           Amount{"TaxOnIncome", "0.00"}, Amount{"MedicareLevy", "0.00"},
                           Amount{"TotalRefund", "-12.50"}}) {
        auto *f = Field<TDuloStringField>(*est, a.prop);
        EXPECT_EQ(f->Value(), a.text) << a.prop;
        EXPECT_EQ(f->OXRTag(), "") << a.prop;
    }
    EXPECT_TRUE(Field<TDuloStringField>(*est, "RefundText")->IsNull());

    auto *notes = root.PropAs<TDuloCollection>("Notes");
    // The empty strings in field 399 make no notes, so the two texts give two rows.
    ASSERT_EQ(notes->Count(), 2);
    EXPECT_EQ(Field<TDuloStringField>(*notes->Items(1), "TextData")->Value(), "Second");

    auto *summaries = root.PropAs<TDuloCollection>("PaymentSummarySchedule");
    ASSERT_EQ(summaries->Count(), 2);   // the empty row skipped, the partial seventh ignored
    TDuloRow &first = *summaries->Items(0);
    EXPECT_EQ(Field<TDuloStringField>(first, "PaymentNature")->Value(), "N");
    EXPECT_EQ(Field<TDuloStringField>(first, "PayerName")->Value(), "Only payer");
    // The tax cell "x" reads as 0, while the nature "N" and the payer in cell 5 are printed as
    // given.
    EXPECT_EQ(Field<TDuloExtendedField>(first, "TaxWithheld")->Value(), 0.0);
    TDuloRow &second = *summaries->Items(1);
    EXPECT_EQ(Field<TDuloStringField>(second, "PayerABN")->Value(), "B");
    // In the third group the ABN is cell 1, "B", and the gross payment is cell 3, "2".
    EXPECT_EQ(Field<TDuloExtendedField>(second, "GrossPayment")->Value(), 2.0);
}


TEST_F(StoreTest, WorksheetCollections)
{
    test::LoadFixtureInputs(QStringLiteral(
        "ws 4/1: 710 = \"1 Main St\"; 740 = -1250.5\n"
        "ws 4/2: 710 = \"2 Side St\"; 740 = 300\n"
        "ws 183/1: 710 = \"Oven\"; 716 = 900; 745 = yes\n"
        "ws 5/1: 712 = -5; 724 = 10"));
    // Worksheet 17/1 is filled by hand and saved so the conversion reads it: a proportion of "50"
    // and a list of twelve cells that give two write-off rows.
    LoadWorksheet(17, 1);
    SetFieldStr(729, QStringLiteral("50"));
    SetFieldLst(744, QStringList(12, QStringLiteral("c")));
    SaveWorksheet(17, 1);
    TDuloData root;
    TDuloConvert::ConvertReturn(root);

    auto *rental = root.PropAs<TDuloCollection>("RentalProperty");
    ASSERT_EQ(rental->Count(), 2);
    // A rental loss of -1250.5 prints as 1250.5 with "L"; the profit row's marker is empty.
    EXPECT_EQ(Field<TDuloExtendedField>(*rental->Items(0), "GrossRentLessExpenses")->Value(), 1250.5);
    EXPECT_EQ(Field<TDuloStringField>(*rental->Items(0), "GrossRentLoss")->Value(), "L");
    EXPECT_EQ(Field<TDuloStringField>(*rental->Items(1), "GrossRentLoss")->Value(), "");
    EXPECT_EQ(Field<TDuloStringField>(*rental->Items(1), "AddressLine1")->Value(), "2 Side St");

    auto *business = root.PropAs<TDuloCollection>("DepreciationBusiness");
    // No business depreciation worksheet: an empty collection whose Title is empty text.
    EXPECT_EQ(business->Count(), 0);
    EXPECT_EQ(Field<TDuloStringField>(*business, "Title")->Value(), "");
    auto *dep = root.PropAs<TDuloCollection>("DepreciationRental");
    ASSERT_EQ(dep->Count(), 1);
    // The depreciation row is linked to worksheet number 4, has its prime cost of 900 and a null
    // diminishing value.
    EXPECT_EQ(Field<TDuloIntegerField>(*dep->Items(0), "WorkSheetNumber")->Value(), 4);
    EXPECT_EQ(Field<TDuloExtendedField>(*dep->Items(0), "PrimeCost")->Value(), 900.0);
    EXPECT_TRUE(Field<TDuloExtendedField>(*dep->Items(0), "DiminishingValue")->IsNull());
    // Rental property 4 has no worksheet of its own: no header row.
    EXPECT_EQ(root.PropAs<TDuloCollection>("DepreciationRentalHeader")->Count(), 0);

    auto *pool = root.PropAs<TDuloCollection>("LowValuePool");
    EXPECT_EQ(pool->Count(), 0);
    // An unfilled pool has no rows, and its closing balance carries no tag.
    EXPECT_EQ(Field<TDuloExtendedField>(*pool, "ClosingBalance")->OXRTag(), "");   // not filled

    auto *writeOff = root.PropAs<TDuloCollection>("BusinessSTSImmediateWriteOff");
    EXPECT_EQ(writeOff->Count(), 2);
    EXPECT_EQ(Field<TDuloStringField>(*writeOff, "ProportionProportionPP")->Value(), "50");
}


TEST_F(StoreTest, ForestrySchemesAndPrepaymentProjects)
{
    test::LoadFixtureInputs(QStringLiteral(
        "ws 1710/1: 710 = \"Gum\"; 711 = \"Initial participant\"; 712 = \"No\"\n"
        "ws 1710/2: 710 = \"Pine\"; 711 = \"Subsequent participant\"; 712 = \"Yes\"; 714 = 40\n"
        "ws 16/1: 710 = \"Mine\"; 713 = 5"));
    // Fifteen cells in rows of five; the first row is empty, and the checks below show what the
    // ruling object takes from them.
    SetFieldLst(2430, QStringList{"", "", "", "", "", "x", "y", "AN", "2007", "12", "", "", "PR", "2006", "3"});
    TDuloData root;
    TDuloConvert::ConvertReturn(root);
    auto *initial = root.PropAs<TDuloCollection>("FMISIncomeInitial");
    ASSERT_EQ(initial->Count(), 1);
    EXPECT_EQ(Field<TDuloExtendedField>(*initial->Items(0), "TotalIncome")->Value(), 0.0);
    // An initial participant with no income answer still gets 0 in a non-null field.
    EXPECT_FALSE(Field<TDuloExtendedField>(*initial->Items(0), "TotalIncome")->IsNull());
    auto *later = root.PropAs<TDuloCollection>("FMISIncome");
    ASSERT_EQ(later->Count(), 1);
    EXPECT_EQ(Field<TDuloExtendedField>(*later->Items(0), "TotalIncome")->Value(), 40.0);
    auto *event = Field<TDuloStringField>(*later, "CGTEventOccured");
    // The CGT event answer "Yes" is set on the collection itself.
    EXPECT_EQ(event->Value(), "Yes");
    EXPECT_FALSE(event->IsNull());
    auto *ruling = root.PropAs<TDuloObject>("FMISDeduction");
    EXPECT_EQ(Field<TDuloStringField>(*ruling, "RulingType")->Value(), "AN");
    EXPECT_EQ(Field<TDuloStringField>(*ruling, "YearOfProductRuling")->Value(), "");
    EXPECT_EQ(Field<TDuloStringField>(*ruling, "Number")->Value(), "12");
    auto *ppq = root.PropAs<TDuloCollection>("DeductionforPPQ");
    ASSERT_EQ(ppq->Count(), 1);
    // The prepayment row gets band 1 and a project life of 5 from worksheet 16/1.
    EXPECT_EQ(Field<TDuloIntegerField>(*ppq->Items(0), "ControlBandId")->Value(), 1);
    EXPECT_EQ(Field<TDuloIntegerField>(*ppq->Items(0), "Estimatedlifeofproject_years")->Value(), 5);

    // The store is reset so the last check runs with no forestry worksheet: the CGT event field
    // stays null.
    TearDown();
    SetUp();
    TDuloData empty;
    TDuloConvert::ConvertReturn(empty);
    EXPECT_TRUE(Field<TDuloStringField>(*empty.PropAs<TDuloCollection>("FMISIncome"), "CGTEventOccured")->IsNull());
}

}  // namespace
}  // namespace dulo
