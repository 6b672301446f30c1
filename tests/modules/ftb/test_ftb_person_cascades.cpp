// Deleting or renaming a spouse or dependant and what refers to them: the
// claim's tables, the dependants' maintenance tables, return-to-work periods.
#include "modules/ftb/FTBPersonCascades.h"

#include "calc/FTBHelpers.h"

#include "modules/ftb/FTBClaimData.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <QVariant>

namespace dulo {
namespace {

using test::StoreTest;

// Both names contain a double space and a parenthesised suffix. Later tests compare against copies
// that differ from these in case and in surrounding spaces.
const QString kAlpha = QStringLiteral("Alpha  Test (123 456 782)");
const QString kGamma = QStringLiteral("Gamma  Test (TFN Exempt)");

// A QVariant holding a QStringList is stored as a list field through SetFieldLst; any other value
// is stored as its string form. The worksheet is then saved and the current fields emptied.
void AddCascadeWorksheet(int kind, int number, const QList<std::pair<int, QVariant>> &values)
{
    LoadWorksheet(kind, number);
    for (const auto &[field, value] : values) {
        if (value.typeId() == QMetaType::QStringList)
            SetFieldLst(field, value.toStringList());
        else
            SetFieldStr(field, value.toString());
    }
    SaveWorksheet(kind, number);
    EmptyCurrentWorksheetFields();
}

// Each period names its dependant's worksheet number in 712 and its spouse in 716, with 0 for the
// claimant (see "the claimant's periods"). Setting 2084 afterwards gives the tests a marker they
// expect to drop to dtNone once no periods remain.
void AddPeriod(int number, int spouse, int dependant)
{
    AddCascadeWorksheet(ftb::kReturnToWorkKind, number,
                 {{710, QStringLiteral("Kid")}, {712, QString::number(dependant)}, {716, QString::number(spouse)}});
    SetFieldLst(2084, {QStringLiteral("x")});
}

// `index` is zero-based, so Grid(22, 0, 744) reads field 744 of dependant worksheet 1.
QStringList Grid(int kind, int index, int field)
{
    QStringList lines;
    ftb::GetWorksheetGrid(kind, index, field, lines);
    return lines;
}

// `answer` queues the modal result for the next question, and `texts` collects every message
// shown, in order.
class FTBCascadeTest : public StoreTest {
protected:
    test::ScriptedDialogs dialogs;
};

TEST_F(FTBCascadeTest, DeletingTheOnlySpouseEndsTheReturnToWorkClaim)
{
    AddCascadeWorksheet(19, 1, {{710, kAlpha}});
    AddPeriod(1, 1, 1);
    // Declining makes the deletion return false, shows the listed consequences, and leaves the
    // period in place: the highest period number stays 1.
    dialogs.answer(mrNo);
    EXPECT_FALSE(ftb::DeletePersonChecked(19, 1));
    EXPECT_EQ(dialogs.texts().value(0),
              "The following information has been recorded with regard to this spouse:\r\n\r\nYou are not eligible "
              "to claim a return to work. Single parent families are not eligible to claim a return to work.\r\nYour "
              "return to work claim will be deleted. If you add a spouse you will need to update the return to work "
              "section.\r\n\r\nAre you sure you wish to continue with this deletion?");
    EXPECT_EQ(HighestWorksheetNumber(ftb::kReturnToWorkKind), 1);
    // Confirming deletes the spouse. The period goes with it, and so does the 2084 marker, because
    // no period is left.
    dialogs.answer(mrYes);
    EXPECT_TRUE(ftb::DeletePersonChecked(19, 1));
    EXPECT_EQ(GetFieldType(2084), dtNone);
}

TEST_F(FTBCascadeTest, ReturnToWorkPeriodsOfOneOfTwoSpouses)
{
    struct Case {
        const char *name;
        QList<int> periodSpouses;   // 716 of each period
        const char *line;
        QList<int> left;
    };
    // DeleteSpouseChecked(1) takes a zero-based index, so it removes the second spouse, Gamma.
    // Trace for {0, 2, 1, 2}: both periods with 716 = 2 go, leaving {0, 1}. Spouse 1's number is
    // unchanged because that spouse comes before the deleted one.
    const Case cases[] = {
        {"the claimant's periods", {0, 0}, "Your return to work claim may be affected and you may need to update the "
                                           "return to work section.", {0, 0}},
        {"the deleted spouse's period", {0, 2, 1, 2}, "Your return to work claim will be deleted.", {0, 1}},
        {"the other spouse's period", {1}, nullptr, {1}},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        ClearAllFields();
        AddCascadeWorksheet(19, 1, {{710, kAlpha}});
        AddCascadeWorksheet(19, 2, {{710, kGamma}});
        for (int i = 0; i < c.periodSpouses.size(); ++i)
            AddPeriod(i + 1, c.periodSpouses[i], 1);
        // A Yes is queued even for the case that asks nothing. That case then expects no message
        // text at all.
        dialogs.answer(mrYes);
        EXPECT_TRUE(ftb::DeleteSpouseChecked(1)) << c.name;
        if (c.line)
            EXPECT_TRUE(dialogs.texts().value(0).contains(QLatin1String(c.line))) << c.name;
        else
            EXPECT_TRUE(dialogs.texts().isEmpty()) << c.name;
        QList<int> left;
        // The remaining periods are read in order by zero-based index, up to the highest worksheet
        // number, which here is their count.
        for (int i = 0; i < HighestWorksheetNumber(ftb::kReturnToWorkKind); ++i)
            left << FTBWorksheetText(ftb::kReturnToWorkKind, i, 716).toInt();
        EXPECT_EQ(left, c.left) << c.name;
        // The marker must drop exactly when no period remains. Every case here leaves at least one
        // period, so 2084 must survive each time.
        EXPECT_EQ(GetFieldType(2084) == dtNone, c.left.isEmpty()) << c.name;
    }
}

TEST_F(FTBCascadeTest, TablesNamingTheSpouse)
{
    AddCascadeWorksheet(19, 1, {{710, kAlpha}});
    // 1250 holds rows of four. The first row names Alpha in a different case and with extra outer
    // spaces; the second row is "Single".
    SetFieldLst(1250, {QStringLiteral("  alpha  TEST (123 456 782) "), "01/07/2007", "31/12/2007", "",
                       QStringLiteral("Single"), "01/01/2008", "30/06/2008", ""});
    SetFieldLst(1291, {kAlpha, "01/07/2007", "30/06/2008"});
    // Field 744 holds rows of five: the first row names kAlpha exactly and the second names it in
    // lower case. Field 745 holds one row of four.
    AddCascadeWorksheet(22, 1, {{710, QStringLiteral("Kid")},
                         {744, QStringList{kAlpha, "P", "01/07/2007", "30/06/2008", "100",
                                           QStringLiteral("alpha  test (123 456 782)"), "P", "01/07/2007",
                                           "30/06/2008", "50"}},
                         {745, QStringList{kAlpha, "01/07/2007", "01/08/2007", ""}}});
    // Declined: nothing changes.
    dialogs.answer(mrNo);
    // Declining returns false, lists one line per table that names the spouse, and leaves the
    // sizes unchanged (8 in 1250 and 10 in 744).
    EXPECT_FALSE(ftb::DeleteSpouseChecked(0));
    EXPECT_EQ(dialogs.texts().value(0),
              "The following information has been recorded with regard to this spouse:\r\n\r\nMarital status will be "
              "affected you will need to update the marital status screen\r\nPeriods have been recorded in which this "
              "spouse was blind and in receipt of a blind rate pension or blind rate of service pension or income "
              "support supplement.\r\nMaintenance action on behalf of a dependant taken taken\r\nMaintenance "
              "received\r\n\r\nAre you sure you wish to continue with this deletion?");
    EXPECT_EQ(GetFieldLst(1250)->size(), 8);
    EXPECT_EQ(Grid(22, 0, 744).size(), 10);
    // Confirmed: the claim tables match case-blind and trimmed, the
    // dependant's tables exactly.
    dialogs.answer(mrYes);
    // After confirming, 1250 loses only its first four-cell row, matched by trimmed, case-blind
    // name. 1291 is emptied. 744 keeps the lower-case row because dependant tables match names
    // exactly. 745 is emptied.
    EXPECT_TRUE(ftb::DeleteSpouseChecked(0));
    EXPECT_EQ(*GetFieldLst(1250), (QStringList{"Single", "01/01/2008", "30/06/2008", ""}));
    EXPECT_TRUE(GetFieldLst(1291)->isEmpty());
    EXPECT_EQ(Grid(22, 0, 744), (QStringList{"alpha  test (123 456 782)", "P", "01/07/2007", "30/06/2008", "50"}));
    EXPECT_TRUE(Grid(22, 0, 745).isEmpty());
}

TEST_F(FTBCascadeTest, DeletingADependant)
{
    // Nothing recorded: no question.
    AddCascadeWorksheet(22, 1, {{710, QStringLiteral("Kid")}});
    // A dependant with nothing recorded is deleted at once, without a question.
    EXPECT_TRUE(ftb::DeletePersonChecked(22, 1));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // Two periods for the dependant: only the higher-numbered one goes.
    AddCascadeWorksheet(22, 2, {{710, QStringLiteral("Other")}, {743, QStringList{kAlpha, "P", "", "", "1", "100"}}});
    // Dependant 2 has periods at numbers 1 and 3, and dependant 1 has the period at number 2.
    AddPeriod(1, 0, 2);
    AddPeriod(2, 0, 1);
    AddPeriod(3, 0, 2);
    dialogs.answer(mrYes);
    EXPECT_TRUE(ftb::DeletePersonChecked(22, 2));
    EXPECT_EQ(dialogs.texts().value(0),
              "The following information has been recorded with regard to this dependant:\r\n\r\nThe receipt of "
              "capitalised maintenance has been recorded for this dependant.\r\nYour return to work period for this "
              "dependant will be deleted.\r\n\r\nAre you sure you wish to continue with this deletion?");
    // Two periods remain: index 0 still names dependant 2 and index 1 names dependant 1. Of
    // dependant 2's two periods, only number 3 is removed.
    EXPECT_EQ(HighestWorksheetNumber(ftb::kReturnToWorkKind), 2);
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 0, 712), "2");
    EXPECT_EQ(FTBWorksheetText(ftb::kReturnToWorkKind, 1, 712), "1");
    // Any other kind goes ahead.
    EXPECT_TRUE(ftb::DeletePersonChecked(ftb::kReturnToWorkKind, 1));
}

TEST_F(FTBCascadeTest, Renaming)
{
    const QString renamed = QStringLiteral("Alpha  Smith (123 456 782)");
    SetFieldLst(1250, {kAlpha, "01/07/2007", "30/06/2008", ""});
    SetFieldLst(1291, {kAlpha, "01/07/2007", "30/06/2008"});
    AddCascadeWorksheet(22, 1, {{710, QStringLiteral("Kid")},
                         {743, QStringList{kAlpha, kAlpha, "", "", "1", "100"}},
                         {744, QStringList{kAlpha, "P", "", "", "5"}},
                         {745, QStringList{kAlpha.toUpper(), "", "", ""}}});
    // DataChanged is cleared first, so renaming kAlpha to itself can be shown to change nothing.
    DataChanged = false;
    ftb::RenamePersonReferences(kAlpha, kAlpha);
    EXPECT_FALSE(DataChanged);
    // The new name replaces only the first cell of each row. In 743 the second cell keeps kAlpha.
    // The upper-case entry in 745 is left as it is, because only exact matches are renamed.
    ftb::RenamePersonReferences(kAlpha, renamed);
    EXPECT_EQ(GetFieldLst(1250)->first(), renamed);
    EXPECT_EQ(GetFieldLst(1291)->first(), renamed);
    EXPECT_EQ(Grid(22, 0, 743), (QStringList{renamed, kAlpha, "", "", "1", "100"}));
    EXPECT_EQ(Grid(22, 0, 744).first(), renamed);
    EXPECT_EQ(Grid(22, 0, 745).first(), kAlpha.toUpper());
}

}  // namespace
}  // namespace dulo
