#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "validation/AdditionalInformationRules.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {
class AdditionalInformation : public test::ValidationTest {};

test::TExpected Line(int32_t page) { return {ValidationString(15350), page, 99000900}; }

// Policy rows as the recalculation leaves them: fund, membership, cover,
// other fund details, owner.
QStringList Policy(const QString &fund, const QString &details, const QString &owner)
{
    return {fund, "123", "H", details, owner};
}
}  // namespace

TEST_F(AdditionalInformation, BadLinesAndPolicyDetails)
{
    const std::vector<test::TSectionCase> cases = {
        {"three lines with a tilde", [] { SetFieldLst(410, QStringList{"a~", "~", "b ~"}); },
         {Line(1502), Line(1502), Line(1502)}},
        {"each list on its page",
         [] {
             for (int f : {840, 841, 540, 541, 553, 926})
                 SetFieldLst(f, QStringList{"fine", "not^fine"});
         },
         {Line(2201), Line(2201), Line(2501), Line(4401), Line(5501), Line(201)}},
        {"two other-fund rows with a tilde, the first for T5",
         [] { SetFieldLst(973, Policy("OTH", "Fund~A", "T5") + Policy("OTH", "Fund~B", "M2")); }, {Line(5801)}},
        {"a later M2 row after a named fund",
         [] { SetFieldLst(973, Policy("HCF", "", "T5") + Policy("OTH", "Fund~B", "M2")); }, {Line(7501)}},
        {"a fund code in small letters is not examined",
         [] { SetFieldLst(973, Policy("HCF", "", "T5") + Policy("oth", "Fund~B", "M2")); }, {}},
        {"eleven lines are two rows",
         [] { SetFieldLst(973, Policy("HCF", "", "T5") + Policy("OTH", "Fund~B", "M2") + QStringList{"OTH"}); },
         {Line(7501)}},
        {"a digit sign alone", [] { SetFieldLst(541, QStringList{"#"}); }, {Line(4401)}},
        {"a letter and a digit sign", [] { SetFieldLst(541, QStringList{"A#"}); }, {Line(4401)}},
        {"two empty lines", [] { SetFieldLst(553, QStringList{"", ""}); }, {}},
        {"one blank", [] { SetFieldLst(553, QStringList{" "}); }, {}},
    };
    test::RunSectionCases(cases, ValidateAdditionalInformation);
}

TEST_F(AdditionalInformation, OnlyListsWithoutAnyCharacterAreEmptied)
{
    SetFieldLst(553, QStringList{"", ""});
    SetFieldLst(926, QStringList{" "});
    SetFieldLst(541, QStringList{"#"});
    SetFieldLst(410, QStringList{""});
    ValidateAdditionalInformation();
    EXPECT_EQ(GetFieldLst(553), nullptr);
    ASSERT_NE(GetFieldLst(926), nullptr);
    ASSERT_NE(GetFieldLst(541), nullptr);
    EXPECT_EQ(*GetFieldLst(541), QStringList{"#"});
    EXPECT_NE(GetFieldLst(410), nullptr);
}
