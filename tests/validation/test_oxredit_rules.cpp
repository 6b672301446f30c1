/*
 * Tests the OXR edit layer in three ways. A small rule text read by TestEdit shows how RunEdit
 * finds a rule by exact id. It also shows how RunEdit passes over rules whose forms exclude the
 * selected form, and how it reports a rule not found, an unimplemented check or a thrown tag error
 * through dialogs and LastEditFault. The program's own rule text and method table are then checked
 * against each other and against every validation rules table, so each edit a table names has both
 * text and a check. The last test shows how EditFires and AddEditMessage store edit results as
 * validation messages.
 */
#include "tests/validation/ValidationFixture.h"

#include "store/DuloFields.h"
#include "validation/BabyBonusClaimsRules.h"
#include "validation/BusinessItemsRules.h"
#include "validation/CapitalAllowancesScheduleRules.h"
#include "validation/DeductionsRules.h"
#include "validation/FTBScheduleRules.h"
#include "validation/IncomeItemsRules.h"
#include "validation/MedicareAndAdjustmentsRules.h"
#include "validation/MissingPaymentSummariesRules.h"
#include "validation/OXREdit.h"
#include "validation/OffsetItemsRules.h"
#include "validation/PersonalDetailsRules.h"
#include "validation/SuperLumpSumsRules.h"
#include "validation/TerminationPaymentsRules.h"
#include "validation/ValidationMessages.h"
#include "validation/WarningRules.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {
using OXRRules = test::ValidationTest;

// Builds one five-line rule record: id, active flag, an empty third line, message and form codes.
// Messages and codes keep a trailing space, as the program's own messages do in the tests below.
QStringList Rule(const QString &id, const QString &active, const QString &message, const QString &forms)
{
    return {id, active, QString(), message, forms};
}

// An edit object over a small rule text, with checks of its own.
class TestEdit : public TCustomOXREdit {
public:
    explicit TestEdit(const QStringList &lines) : TCustomOXREdit(1, lines) {}
    // V1 is matched ignoring case here, yet RunEdit("v1") still fails because the rule lookup
    // comes first and is exact. V2 has a rule but no check, V3's check asks about a tag absent
    // from the tag map and so throws, and V4 passes but belongs to another form.
    TEditMethod GetEditMethod(const QString &id) const override
    {
        if (id.compare("V1", Qt::CaseInsensitive) == 0)
            return [](TCustomOXREdit &) { return true; };
        if (id == "V3")
            return [](TCustomOXREdit &e) { return e.TagIsEmpty("ZZQ"); };
        if (id == "V4")
            return [](TCustomOXREdit &) { return true; };
        return nullptr;
    }
};

// Four rules, seven blank lines and a Selected Forms line naming SI. Only SI is selected, so V4,
// listed for EI alone, is found but never run; V2 lists SI among three forms and so is run.
QStringList SmallRuleText()
{
    QStringList lines;
    lines << Rule("V1", "", "Fires ", "SI ") << Rule("V2", "Y", "No check ", "AI EI SI ")
          << Rule("V3", "Y", "Throws ", "SI ") << Rule("V4", "Y", "Other form ", "EI ");
    for (int i = 0; i < 7; ++i)
        lines << QString();
    lines << "Selected Forms: SI";
    return lines;
}
}  // namespace

// One code can set two bits (FS sets 1 and 11), two codes can share a bit (PY and FS both set 1),
// and codes with no bit, such as S and X, give 0. Each code ends with a space, as in the rule
// text.
TEST(OXRFormCodes, CodesToFormTypeBits)
{
    struct Case {
        const char *codes;
        TFormTypeSet bits;
    };
    const Case cases[] = {
        {"AI EI SI ", (1u << 0) | (1u << 1) | (1u << 3) | (1u << 13)},
        {"EI ", 1u << 0},
        {"S ", 0},
        {"X ", 0},
        {"FS ", (1u << 1) | (1u << 11)},
        {"SC ", 1u << 13},
        {"PY ", 1u << 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormCodesToSet(c.codes), c.bits) << c.codes;
}

TEST_F(OXRRules, RunEditFindsRuleFormAndCheck)
{
    TestEdit edit(SmallRuleText());
    EXPECT_EQ(edit.RuleGroupCount(), 5);   // the last group is blank lines
    EXPECT_TRUE(edit.RunEdit("V1"));   // empty active line still runs
    EXPECT_TRUE(edit.LastEditFault().isEmpty());
    EXPECT_FALSE(edit.RunEdit("V4"));   // rule for another form: its check never runs
    EXPECT_TRUE(edit.LastEditFault().isEmpty());
    // Neither of the two runs above opened a dialog: a passing check and a skipped form are
    // silent.
    EXPECT_TRUE(dialogs.shown().empty());

    // V2 has a rule for SI but GetEditMethod returns nullptr for it, so the run fails with one
    // dialog and keeps the same text as the last fault.
    EXPECT_FALSE(edit.RunEdit("V2"));
    EXPECT_EQ(dialogs.texts(), QStringList({"OXR Edit function not implemented: V2"}));
    EXPECT_EQ(edit.LastEditFault(), "OXR Edit function not implemented: V2");

    // Cleared so the next expectation sees only the dialogs of the v1 run.
    dialogs.clear();
    EXPECT_FALSE(edit.RunEdit("v1"));   // ids in the rule text match exactly
    EXPECT_EQ(dialogs.texts(), QStringList({"The following edit does not exist in the OXR specification: v1",
                                            "OXR Edit not found: v1"}));

    // V3's check throws ETagNotFound for ZZQ; RunEdit returns false and keeps the exception's text
    // as the fault.
    EXPECT_FALSE(edit.RunEdit("V3"));
    EXPECT_EQ(edit.LastEditFault(), "Can't convert Tag to Field. Tag=ZZQ");
}

// Tags resolve ignoring case, so ABH and abh both give 11, unlike edit ids. An unknown tag throws
// rather than returning a field number.
TEST_F(OXRRules, TagMapTakesTheFirstRecordOfATag)
{
    TestEdit edit(SmallRuleText());
    EXPECT_EQ(edit.TagToField("ABH"), 11);
    EXPECT_EQ(edit.TagToField("abh"), 11);
    EXPECT_EQ(edit.TagToField("ABQ"), 27);
    try {
        edit.TagToField("ZZQ");
        // Reached only if no exception was thrown.
        FAIL();
    } catch (const ETagNotFound &e) {
        EXPECT_STREQ(e.what(), "Can't convert Tag to Field. Tag=ZZQ");
    }
}

// The method table holds exactly 100 edits. Every one must have a rule with a message whose forms
// include the return form's bit, since a rule for another form is found but never run.
TEST_F(OXRRules, ProgramRuleTextHoldsEveryImplementedEdit)
{
    const TOXREdit &edit = OXREdit();
    EXPECT_EQ(OXREditMethods().size(), 100u);
    for (const TEditEntry &e : OXREditMethods()) {
        TOXRRuleInfo rule;
        ASSERT_TRUE(edit.FindEditRule(e.id, rule)) << e.id;
        EXPECT_FALSE(rule.Message.isEmpty()) << e.id;
        EXPECT_TRUE(rule.Forms & (1u << ReturnFormType)) << e.id;
    }
    // Real messages keep their trailing space, and the '&&' stands as written.
    EXPECT_EQ(edit.RuleMessage("V2089A"),
              "Total primary production and non-primary production deferred losses can not be less than the total "
              "Net loss (Activities 1,2 && 3) at item P9 ");
    EXPECT_EQ(edit.RuleMessage("V2144B"), "Australian superannuation lump sum tax withheld is more than 50% of the "
                                          "taxable component. ");
    EXPECT_TRUE(dialogs.shown().empty());
}

// Walks the nineteen rules tables. Each rule naming an edit needs both a rule in the text and a
// check method, and each nonzero message id needs a validation string.
TEST_F(OXRRules, EveryEditTheRulesRunHasTextAndCheck)
{
    const TOXREdit &edit = OXREdit();
    const TValidationRules *tables[] = {&PersonalDetailsRules(),
                                        &IncomeItemsRules(),
                                        &DeductionsRules(),
                                        &OffsetItemsRules(),
                                        &MedicareAndAdjustmentsRules(),
                                        &MissingPaymentSummariesRules(),
                                        &SuperLumpSumsRules(),
                                        &BusinessItemsRules(),
                                        &CapitalAllowancesScheduleRules(),
                                        &TerminationPaymentsRules(),
                                        &FTBClaimantScheduleRules(),
                                        &FTBSpouseScheduleRules(),
                                        &FTBDependantScheduleRules(),
                                        &FTBFamilyProfileRules(),
                                        &FTBReturnToWorkRules(),
                                        &FTBClosingEditRules(),
                                        &BabyBonusClaimRules(),
                                        &WarningRules(),
                                        &ComplianceReminderRules()};
    int edits = 0;
    for (const TValidationRules *rules : tables) {
        for (const TValidationRule &r : *rules) {
            if (r.editId.isEmpty())
                continue;
            ++edits;
            TOXRRuleInfo rule;
            EXPECT_TRUE(edit.FindEditRule(r.editId, rule)) << qPrintable(r.editId);
            EXPECT_NE(edit.GetEditMethod(r.editId), nullptr) << qPrintable(r.editId);
            if (r.id != 0) {
                EXPECT_FALSE(ValidationString(r.id).isEmpty()) << r.id;
            }
        }
    }
    // Guards against a pass with nothing checked, which would happen if no table named an edit.
    EXPECT_GT(edits, 0);
    // And every plain rule's texts exist.
    for (const TValidationRules *rules : tables) {
        for (const TValidationRule &r : *rules) {
            // A rule with no step shows the text of alternativeId when that is nonzero, else of
            // id, so that is the string required here.
            if (!r.step && r.id != 0) {
                EXPECT_FALSE(ValidationString(r.alternativeId ? r.alternativeId : r.id).isEmpty()) << r.id;
            }
        }
    }
}

TEST_F(OXRRules, MissingEditIsStoredAsABlockingMessage)
{
    // V9998 has no rule, so the edit does not fire and a message made of the id and 'OXR Edit not
    // found' is stored on the given page.
    EXPECT_FALSE(EditFires("V9998", 201, 527));
    ASSERT_EQ(ValidationMessages, QStringList({"V9998 - OXR Edit not found: V9998"}));
    EXPECT_EQ(ValidationPages[0], 201);
    // With no rule text, the stored message is just the id and its separator. V1965 takes its
    // message from the rule text, trailing space included.
    AddEditMessage("V9998", 201, 527);
    EXPECT_EQ(ValidationMessages.last(), "V9998 - ");
    AddEditMessage("V1965", 201, 527);
    EXPECT_EQ(ValidationMessages.last(), "V1965 - Check residency status or age ");
}
