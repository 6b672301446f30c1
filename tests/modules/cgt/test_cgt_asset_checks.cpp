// The checks of the asset screens when Next leaves them: each input gives
// its exact message (and stays) or passes on to the next page.
#include "tests/modules/cgt/CGTAssetFixture.h"

#include "modules/cgt/CGTAssetScreen.h"
#include "modules/cgt/QCGT_11.h"
#include "modules/cgt/QCGT_12.h"
#include "modules/cgt/QCGT_18.h"
#include "framework/NavigatorFrame.h"
#include "platform/DateFormats.h"

#include <functional>

namespace dulo {
namespace {

using test::CGTAssetTest;

// Adds to the asset fixture a runner for tables of Next checks and a typed view of the screen
// shown; each table row reopens its page from scratch, so cases never see one another's screen or
// dialogs.
class CGTAssetChecks : public CGTAssetTest {
protected:
    // One row of a check table: the worksheet stored before the page opens, what is typed on the
    // page, the first message Next must show and the page Reached must then report.
    struct Case {
        const char *name;
        std::function<void()> fields;       // the worksheet as stored before
        // Acts on the fixture once the page is open; an empty function types nothing, so the page
        // is checked exactly as the stored worksheet filled it.
        std::function<void(CGTAssetChecks &)> input;
        QString message;                    // "" for none
        // The same page when the check held the user there, or the following page when the input
        // passed.
        int reached;
    };
    // For each case StartAsset builds a new main form, clears the dialogs and FailedScreenIndex,
    // and stores the case's fields as worksheet 1 of the kind. Then the input runs, Next is
    // pressed and both the message and the page are compared.
    void Run(int page, int kind, const std::vector<Case> &cases)
    {
        for (const Case &c : cases) {
            // A case without fields gets an SA asset acquired 10/10/1995, the date most cases'
            // early or late dates are measured against.
            StartAsset(page, kind, c.fields ? c.fields : Asset(QStringLiteral("SA"), QStringLiteral("10/10/1995")));
            // ASSERT ends the whole loop at the first case whose page did not open, since every
            // later check would read another screen.
            ASSERT_EQ(Shown(), page) << c.name;
            if (c.input)
                c.input(*this);
            // NextMessage returns only the first dialog text, so the failure output joins all
            // texts with "|" to show any further or different messages.
            EXPECT_EQ(NextMessage(), c.message) << c.name << dialogs_.texts().join("|").toStdString();
            // Reached gives FailedScreenIndex when no page is shown, so a case can expect the page
            // the module handed back at.
            EXPECT_EQ(Reached(), c.reached) << c.name;
        }
    }
    // qobject_cast yields null when the screen shown is of another class; callers that need the
    // screen assert on it.
    template <class T> T *Screen() const { return qobject_cast<T *>(frame_->CurrentScreen()); }
};

// Shown when a rollover date is given but neither the indexed nor the non-indexed cost base is.
const QString kCostBaseAtRollover = QStringLiteral("You must enter the cost base of the asset at the time of rollover.");

// Checks of the cost base page 2010 for kind 451, with the asset acquired 01/01/2000 unless a case
// says otherwise.
TEST_F(CGTAssetChecks, CostBase)
{
    using S = CGTAssetChecks;
    // Builds an input that fills every rollover answer, so each case differs from a passing one in
    // one value only.
    const auto rollover = [](const char *date, const char *indexed, const char *nonIndexed, const char *reduced) {
        return [=](S &t) {
            // Type emits editingFinished, which the next test shows is what enables the
            // date-dependent questions; Set below only writes the text.
            t.Type("DateofRolloverEdit", QLatin1String(date));
            t.Set("AssetIndCostBaseEdit", QLatin1String(indexed));
            t.Set("AssetDisCostBaseEdit", QLatin1String(nonIndexed));
            t.Set("AssetRedCostBaseEdit", QLatin1String(reduced));
            // 01/01/2000 equals the acquisition date of `asset`, which the last case shows is
            // allowed for the effective date.
            t.Type("EffectiveDateEdit", QStringLiteral("01/01/2000"));
            // Answers the inherited question, which becomes required once a rollover date is
            // present.
            t.Tick("DeceasedCheckBoxNo");
        };
    };
    // Acquired 01/01/2000, so every rollover date here is earlier except 01/01/2001, which fails
    // the acquisition order check.
    const auto asset = Asset(QStringLiteral("SA"), QStringLiteral("01/01/2000"));
    // Zeros are refused only beside the other cost base: non-indexed 0 with indexed 1000 fails,
    // while non-indexed 0 with indexed empty passes. A "P " code passes with no reduced cost base
    // where "SA" fails.
    Run(2010, 451, {
        {"nothing entered", asset, {}, "", 2011},
        {"a rollover without a cost base", asset, rollover("01/01/1990", "", "", "500"), kCostBaseAtRollover, 2010},
        {"a rollover with its cost bases", asset, rollover("01/01/1990", "1000", "900", "500"), "", 2011},
        {"a typed 0 non-indexed beside an indexed amount", asset, rollover("01/01/1990", "1000", "0", "500"),
         "You cannot enter a value of zero. If you do not wish to use the discount method then leave it blank.", 2010},
        {"a typed 0 indexed beside a non-indexed amount", asset, rollover("01/01/1990", "0", "900", "500"),
         "You cannot enter a value of zero. If you do not wish to use indexation then leave it blank.", 2010},
        {"a typed 0 non-indexed alone", asset, rollover("01/01/1990", "", "0", "500"), "", 2011},
        {"21/09/1999 needs the 11.45am answer", asset, rollover("21/09/1999", "", "900", "500"),
         "If the acquisition date was 21/09/1999, you must answer yes or no.", 2010},
        {"21/09/1999 answered", asset,
         [&](S &t) { rollover("21/09/1999", "", "900", "500")(t); t.Tick("PreLegalNoCheckBox"); }, "", 2011},
        {"21/09/1999 needs the deceased estate answer", asset,
         [&](S &t) {
             // The helper ticked deceased No; unticking it after answering the 11.45am question
             // leaves only the inherited question open, so only its message can show.
             rollover("21/09/1999", "", "900", "500")(t);
             t.Tick("PreLegalNoCheckBox");
             t.Tick("DeceasedCheckBoxNo", false);
         },
         "If the acquisition date is present, you must advise if the asset was inherited.", 2010},
        {"a rollover date before 20/09/1985", asset, rollover("19/09/1985", "", "900", "500"),
         cgt::kEarlyDateCostBase, 2010},
        {"no reduced cost base", asset, rollover("01/01/1990", "", "900", ""),
         "You must enter the reduced cost base of the asset at the time of rollover.", 2010},
        {"a personal use asset needs no reduced cost base", Asset(QStringLiteral("P "), QStringLiteral("01/01/2000")),
         rollover("01/01/1990", "", "900", ""), "", 2011},
        {"the rolled-over asset acquired after the current one", asset, rollover("01/01/2001", "", "900", "500"),
         "Check dates. The date of acquisition of the asset that was rolled over\r"
         "cannot be later than the date you acquired the current asset.",
         2010},
        {"an indexed cost base after the freeze",
         Asset(QStringLiteral("SA"), QStringLiteral("10/10/2001")), rollover("22/09/1999", "1000", "900", "500"),
         "You cannot have an indexed cost base if the original asset acquired was after 21/09/1999.", 2010},
        {"an amount without the effective date", asset, [](S &t) { t.Set("AssetDisCostBaseEdit", "900"); },
         "You must enter the effective date of the cost base and reduced cost base.", 2010},
        {"the effective date before the acquisition", asset,
         [](S &t) { t.Set("AssetDisCostBaseEdit", "900"); t.Type("EffectiveDateEdit", "31/12/1999"); },
         "The effective date of the cost base cannot be earlier than the date of acquisition.", 2010},
        {"the effective date on the acquisition date", asset,
         [](S &t) { t.Set("AssetDisCostBaseEdit", "900"); t.Type("EffectiveDateEdit", "01/01/2000"); }, "", 2011},
    });
}

// Checks which answers the typed rollover date enables on screen TQCGT_11, with no Next pressed.
TEST_F(CGTAssetChecks, CostBaseDatesEnableTheQuestions)
{
    // acquired is the asset's acquisition date, allowed checks field 728, rollover is the date
    // typed ("" types none), noTicked ticks the 11.45am No; pairs and indexed are the enabled
    // states expected.
    struct Case { const char *acquired; bool allowed; const char *rollover; bool noTicked; bool pairs; bool indexed; };
    // Traced from the rows: only 21/09/1999 enables the 11.45am pair; indexed is open for
    // 20/09/1999, closed for 22/09/1999 unless 728 is checked, and on 21/09/1999 only after No is
    // ticked.
    const Case cases[] = {
        {"01/01/2000", false, "21/09/1999", false, true, false},
        {"01/01/2000", false, "20/09/1999", false, false, true},
        {"01/01/2000", false, "22/09/1999", false, false, false},
        {"01/01/2000", true, "22/09/1999", false, false, true},
        {"01/01/2000", false, "21/09/1999", true, true, true},
        {"10/10/1995", false, "", false, false, true},
    };
    for (const Case &c : cases) {
        // The inner lambda captures c by reference; this is valid because StartAsset runs it at
        // once, within this iteration.
        StartAsset(2010, 451, Asset(QStringLiteral("SA"), QLatin1String(c.acquired), [&] {
            if (c.allowed)
                SetFieldChecked(728);
        }));
        auto *s = Screen<cgt::TQCGT_11>();
        ASSERT_TRUE(s);
        // A non-zero first character means a rollover date is given.
        if (*c.rollover)
            Type("DateofRolloverEdit", QLatin1String(c.rollover));
        if (c.noTicked)
            Tick("PreLegalNoCheckBox");
        EXPECT_EQ(s->PreLegalYesCheckBox->isEnabled(), c.pairs) << c.rollover;
        // The deceased question is enabled exactly when a rollover date was typed.
        EXPECT_EQ(s->DeceasedCheckBoxYes->isEnabled(), *c.rollover != 0) << c.rollover;
        EXPECT_EQ(s->AssetIndCostBaseEdit->isEnabled(), c.indexed) << c.rollover << " " << c.acquired;
    }
    // Another date clears the 11.45am answer and disables the pair.
    StartAsset(2010, 451, Asset(QStringLiteral("SA"), QStringLiteral("01/01/2000")));
    auto *s = Screen<cgt::TQCGT_11>();
    // 21/09/1999 enables the pair so the Yes tick takes hold; retyping another date must then
    // clear and disable it.
    Type("DateofRolloverEdit", QStringLiteral("21/09/1999"));
    Tick("PreLegalYesCheckBox");
    Type("DateofRolloverEdit", QStringLiteral("01/01/1999"));
    EXPECT_FALSE(s->PreLegalYesCheckBox->isChecked());
    EXPECT_FALSE(s->PreLegalYesCheckBox->isEnabled());
    // The deceased estate answer is stored at once, as a number.
    Tick("DeceasedCheckBoxYes");
    // The Yes tick writes field 731 as 1 at once and unticks No, without waiting for Next.
    EXPECT_EQ(GetFieldVal(731), 1);
    EXPECT_FALSE(s->DeceasedCheckBoxNo->isChecked());
}

// In vision impaired mode a caption takes tab focus only while the question it belongs to is
// enabled.
TEST_F(CGTAssetChecks, VisionImpairedCaptionsFollowTheirQuestions)
{
    // A global flag, set before the pages are opened and cleared at the end so later tests open
    // their screens without it.
    VisionImpairedMode = true;
    // Only Qt::TabFocus counts, so a caption with any other focus policy reads as not being a tab
    // stop.
    const auto tabStop = [this](const char *label) { return Get<QWidget>(label)->focusPolicy() == Qt::TabFocus; };
    StartAsset(2010, 451, Asset(QStringLiteral("SA"), QStringLiteral("01/01/2000")));
    // The title is a tab stop from the start, while each question's caption waits for its answers
    // to open.
    EXPECT_TRUE(tabStop("TitleLbl"));
    EXPECT_FALSE(tabStop("DeceasedLbl"));
    EXPECT_FALSE(tabStop("PreLegalLbl"));
    EXPECT_FALSE(tabStop("IndexedLbl"));
    // 21/09/1999 opens both the deceased and the 11.45am captions, matching the boxes it enables
    // in the previous test.
    Type("DateofRolloverEdit", QStringLiteral("21/09/1999"));
    EXPECT_TRUE(tabStop("DeceasedLbl"));
    EXPECT_TRUE(tabStop("PreLegalLbl"));
    // 01/01/1999 closes the 11.45am caption again and opens the indexed one, as it does the boxes.
    Type("DateofRolloverEdit", QStringLiteral("01/01/1999"));
    EXPECT_FALSE(tabStop("PreLegalLbl"));
    EXPECT_TRUE(tabStop("IndexedLbl"));

    // On the rollover questions page the two text captions open only once Q2 Yes is ticked.
    StartAsset(2014, 451, Asset(QStringLiteral("SN"), QStringLiteral("01/01/2000")));
    EXPECT_FALSE(tabStop("TextLbl4"));
    EXPECT_FALSE(tabStop("TextLbl5"));
    EXPECT_FALSE(tabStop("Q1Lbl"));
    Tick("Q2YesCheckBox");
    EXPECT_TRUE(tabStop("TextLbl4"));
    EXPECT_TRUE(tabStop("TextLbl5"));

    // The event screens' captions are read with their boxes only.
    for (int page : {2013, 2046}) {
        // 2013 is the capital proceeds page for kind 451, 2046 the termination value page for kind
        // 458; on both only the body caption is a tab stop.
        StartAsset(page, page == 2013 ? 451 : 458, Asset(QStringLiteral("SN"), QStringLiteral("01/01/2000")));
        EXPECT_TRUE(tabStop("BodyLbl")) << page;
        EXPECT_FALSE(tabStop("DateLbl")) << page;
        EXPECT_FALSE(tabStop("TypeLbl")) << page;
    }
    VisionImpairedMode = false;
}

// Prev leaves each page with no message even when its input is of the kind the Next checks
// examine.
TEST_F(CGTAssetChecks, PrevRunsNoCheck)
{
    struct Case { int page; int kind; std::function<void(CGTAssetChecks &)> input; };
    const Case cases[] = {
        {2010, 451, [](CGTAssetChecks &t) { t.Set("AssetDisCostBaseEdit", "900"); }},
        {2011, 451, [](CGTAssetChecks &t) { t.Row(1, {"", "", "", "", "100.00"}); }},
        {2012, 451, [](CGTAssetChecks &t) { t.Row(1, {"01/01/2000"}); }},
        {2025, 452, [](CGTAssetChecks &t) { t.Row(1, {"01/01/2000"}); }},
        {2013, 451, [](CGTAssetChecks &t) { t.Set("CapitalProceedsEdit", "900"); }},
        {2014, 451, [](CGTAssetChecks &t) { t.Tick("Q2YesCheckBox"); }},
        {2097, 462, [](CGTAssetChecks &t) { t.Set("ProceedsEdit", "100"); }},
    };
    for (const Case &c : cases) {
        // The history {2001, 2009} makes 2009 the page before, so Prev must land there.
        StartAsset(c.page, c.kind, Asset(QStringLiteral("SA"), QStringLiteral("10/10/1995")), {2001, 2009});
        c.input(*this);
        Prev();
        // No dialog at all, not only no first message.
        EXPECT_TRUE(dialogs_.shown().empty()) << c.page;
        EXPECT_EQ(Reached(), 2009) << c.page;
    }
}

// Checks of the cost element table: page 2011 for kind 451, 2037 for others. Letters in the case
// names group the cases by check.
TEST_F(CGTAssetChecks, CostElements)
{
    using S = CGTAssetChecks;
    const QString e1 = QStringLiteral("1 \u2013 Purchase/Acquisition cost");
    const QString e1D = QStringLiteral("1D \u2013 Instalment payment");
    // The 2A label is used cut to its first 40 characters; the sort test compares the stored list
    // with the same cut text.
    const QString e2A = QStringLiteral("2A \u2013 Incidentals re holding and acquisition").left(40);
    const QString e6C = QStringLiteral("6C \u2013 Adjustments to the cost base");
    // An effective date 01/01/2000 in field 729, later than the 10/10/1995 acquisition.
    const auto effective = Asset(QStringLiteral("SA"), QStringLiteral("10/10/1995"), [] { SetFieldStr(729, "01/01/2000"); });
    // An RN asset with no acquisition date, so only the 20/09/1985 limit is left to refuse a date.
    const auto noAcquisition = Asset(QStringLiteral("RN"), QString());
    // A valid first row; the row tested is the second, marked by its comment
    // (Next sorts the table before the check).
    const auto second = [=](const QStringList &row) {
        return [=](S &t) {
            t.Row(1, {e2A, "01/02/2000", "", "", "10.00"});
            QStringList marked = row;
            // Pads to 8 columns so column 7, the comment, exists to carry the mark; an empty list
            // stays empty so the empty-row case has no text.
            while (!marked.isEmpty() && marked.size() < 8)
                marked << QString();
            if (!marked.isEmpty() && marked[7].isEmpty())
                marked[7] = QStringLiteral("tested");
            t.Row(2, marked);
        };
    };
    // col is the grid column the check leaves the cursor in; kind defaults to 451.
    struct Case { const char *name; std::function<void()> fields; std::function<void(S &)> input; QString message; int col; int kind = 451; };
    const std::vector<Case> cases = {
        {"A: element 1 after Section 2", effective, second({e1, "01/02/2000", "", "", "100.00"}),
         "If you completed Section 2, cost element 1 can only be entered if purchased by instalments.", 0},
        {"A: element 1D passes", effective, second({e1D, "01/02/2000", "", "", "100.00"}), "", 0},
        {"B: before the acquisition", {}, second({e2A, "09/10/1995", "", "", "100.00"}),
         "Check dates. An expense must be incurred no earlier than the acquisition date.", 0},
        {"B: on the acquisition date", {}, second({e2A, "10/10/1995", "", "", "100.00"}), "", 0},
        {"C: before the effective date", effective, second({e2A, "31/12/1999", "", "", "100.00"}),
         "Check dates. An expense must be incurred no earlier than the effective date entered previously.", 0},
        {"D: before 20/09/1985", noAcquisition, second({e2A, "19/09/1985", "", "", "100.00"}),
         cgt::kEarlyDateCostElements, 0},
        {"E: exclusion equal to the amount", {}, second({e2A, "10/10/1995", "", "", "100.00", "100.00"}), "", 0},
        {"E: exclusion above the amount", {}, second({e2A, "10/10/1995", "", "", "100.00", "100.01"}),
         "Check cost base adjustment amount entered. Amount entered must not exceed original amount already entered.", 4},
        {"G: no element", {}, second({"", "10/10/1995", "", "", "100.00"}),
         "If either the date or amounts are present then all must be completed.", 0},
        {"G: no date", {}, second({e2A, "", "", "", "100.00"}),
         "If either the date or amounts are present then all must be completed.", 0},
        {"G: a description only", {}, second({"", "", "", "a note", "", "", "", "a comment"}), "", 0},
        {"G: an empty row", {}, second({}), "", 0},
        {"H: 6C positive", {}, second({e6C, "10/10/1995", "", "", "50.00"}),
         "If cost element 6C or 6R is present, the amount must be entered as a negative.", 0, 454},
        {"H: 6C negative", {}, second({e6C, "10/10/1995", "", "", "-50.00"}), "", 0, 454},
    };
    for (const Case &c : cases) {
        // Kind 451 uses 2011, every other kind here uses 2037.
        const int page = c.kind == 451 ? 2011 : 2037;
        StartAsset(page, c.kind, c.fields ? c.fields : Asset(QStringLiteral("SA"), QStringLiteral("10/10/1995")));
        c.input(*this);
        EXPECT_EQ(NextMessage(), c.message) << c.name;
        // Passing shows no dialog, failing exactly one.
        EXPECT_EQ(dialogs_.texts().size(), c.message.isEmpty() ? 0 : 1) << dialogs_.texts().join("|").toStdString();
        // Reached is the next page when no message was expected, else the same page.
        EXPECT_EQ(Reached(), c.message.isEmpty() ? page + 1 : page) << c.name;
        // Next sorts the rows before checking, so the failing row is found by its "tested" mark
        // under the cursor rather than by its number; E leaves the cursor on column 4, the amount,
        // the other failures on column 0.
        if (!c.message.isEmpty()) {
            TXGrid *grid = Get<TXGrid>("XGrid1");
            EXPECT_EQ(grid->Cells(7, grid->Row()), "tested") << c.name;
            EXPECT_EQ(grid->Col(), c.col) << c.name;
        }
    }
}

// Rows entered out of order are stored sorted, and the element pick list depends on the kind.
TEST_F(CGTAssetChecks, CostElementsSortAndTheirPickLists)
{
    const QString e2A = QStringLiteral("2A \u2013 Incidentals re holding and acquisition").left(40);
    const QString e1 = QStringLiteral("1 \u2013 Purchase/Acquisition cost");
    // Entered as 2A 01/02/1996, 2A 10/10/1995, 1 10/10/1995.
    StartAsset(2011, 451, Asset(QStringLiteral("SA"), QStringLiteral("10/10/1995")));
    Row(1, {e2A, "01/02/1996", "", "", "10.00"});
    Row(2, {e2A, "10/10/1995", "", "", "20.00"});
    Row(3, {e1, "10/10/1995", "", "", "30.00"});
    Next();
    ASSERT_EQ(Reached(), 2012);
    // Field 737 holds the table flat, 8 cells a row: 3 rows give 24 strings.
    const QStringList *list = GetFieldLst(737);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 24);
    // Element 1 sorts first and the two 2A rows follow by date, so row 1 is the 10/10/1995 one:
    // its amount at 8 + 4 = 12 is "20.00".
    EXPECT_EQ(QStringList({list->value(0), list->value(8), list->value(16)}), QStringList({e1, e2A, e2A}));
    EXPECT_EQ(list->value(12), "20.00");

    // The pick list follows the kind; another kind keeps the list it has.
    struct Case { int kind; int count; const char *last; };
    // Kind 451 gets 6 items, 455 gets 5, 457 gets 9 ending with 6R; the 6R label is compared
    // exactly, two spaces included.
    for (const Case &c : {Case{451, 6, "5 \u2013 Capital costs to establish/maintain ownership"},
                          Case{455, 5, "5 \u2013 Capital costs to establish/maintain ownership"},
                          Case{457, 9, "6R \u2013  Adjustments to the reduced cost base"}}) {
        StartAsset(2011, c.kind, Asset(QStringLiteral("ON"), QStringLiteral("10/10/1995")));
        auto *s = Screen<cgt::TQCGT_12>();
        QStringList items{"kept"};
        // With first argument 0 the screen fills the list; with 1 it must leave the caller's list
        // as passed in.
        s->XGrid1PicklistDropdown(0, 1, items);
        EXPECT_EQ(items.size(), c.count) << c.kind;
        EXPECT_EQ(items.value(c.count - 1), QString::fromUtf8(c.last)) << c.kind;
        QStringList other{"kept"};
        s->XGrid1PicklistDropdown(1, 1, other);
        EXPECT_EQ(other, QStringList{"kept"});
    }
    // A click on an adjustment row empties its exclusions.
    StartAsset(2037, 454, Asset(QStringLiteral("RN"), QStringLiteral("10/10/1995")));
    // A 6C row with exclusions in columns 5 and 6; focusing a cell of it and clicking must empty
    // both.
    auto *s = Screen<cgt::TQCGT_12>();
    Row(1, {QStringLiteral("6C \u2013 Adjustments to the cost base"), "10/10/1995", "", "", "-50.00", "10.00", "5.00"});
    s->XGrid1->FocusCell(3, 1, true);
    s->XGrid1Click();
    EXPECT_TRUE(s->XGrid1->Cells(5, 1).isEmpty());
    EXPECT_TRUE(s->XGrid1->Cells(6, 1).isEmpty());
}

// Checks of the non-assessable payment tables: 2012 for kind 451 with the amount in column 3, and
// 2025 for kind 452 with a description in column 2 and the amount in column 4.
TEST_F(CGTAssetChecks, NonAssessablePayments)
{
    using S = CGTAssetChecks;
    const auto effective = Asset(QStringLiteral("SA"), QStringLiteral("10/10/1995"), [] { SetFieldStr(729, "01/01/2000"); });
    const QString x = QStringLiteral("Check dates. A non-assessable receipt cannot be received before the date of acquisition.");
    const QString y = QStringLiteral("Check dates. A non-assessable receipt cannot be received before the cost base effective date.");
    // Shown by either table when a row has some but not all of date, description and amount.
    const QString z = QStringLiteral("If either dates and amount are present then all must be completed.");
    const auto row = [](const QStringList &cells) { return [=](S &t) { t.Row(1, cells); }; };
    // A receipt on the effective date 01/01/2000 is refused and one on 02/01/2000 passes, while a
    // cost element on its own limiting date passes.
    Run(2012, 451, {
        {"X: before the acquisition", {}, row({"09/10/1995", "", "", "100"}), x, 2012},
        {"Y: on the effective date", effective, row({"01/01/2000", "", "", "100"}), y, 2012},
        {"Y: a day later", effective, row({"02/01/2000", "", "", "100"}), "", 2013},
        {"Z: a date without an amount", {}, row({"01/01/2000"}), z, 2012},
        {"Z: a comment only", {}, row({"", "", "", "", "", "a comment"}), "", 2013},
        {"W: before 20/09/1985", Asset(QStringLiteral("SA"), QString()), row({"19/09/1985", "", "", "100"}),
         cgt::kEarlyDateCostBase, 2012},
    });
    // The trust payment table; each row is a kind 452 UN asset acquired 10/10/1995.
    Run(2025, 452, {
        {"X: before the acquisition", Asset(QStringLiteral("UN"), QStringLiteral("10/10/1995")),
         row({"09/10/1995", "", "a payment"}), x, 2025},
        {"Z: a date without a description", Asset(QStringLiteral("UN"), QStringLiteral("10/10/1995")),
         row({"01/01/2000", "", "", "", "100"}), z, 2025},
        {"a complete row", Asset(QStringLiteral("UN"), QStringLiteral("10/10/1995")),
         row({"01/01/2000", "", "a payment", "", "100"}), "", 2026},
    });
    // The shares screen stores its event and payment type.
    StartAsset(2012, 451, Asset(QStringLiteral("SA"), QStringLiteral("10/10/1995")));
    // Next from an empty shares table stores event G1 and payment type ON in fields 748 and 1150.
    Next();
    EXPECT_EQ(GetFieldStr(748), "G1");
    EXPECT_EQ(GetFieldStr(1150), "ON");
}

// TrustPaymentEventDate maps a payment date to the 30 June that ends its year: 30/06/1998 stays,
// 01/07/1998 gives 30/06/1999, 15/08/2003 gives 30/06/2004.
TEST_F(CGTAssetChecks, TrustPaymentsFollowTheirDates)
{
    struct Date { const char *paid; const char *event; };
    for (const Date &d : {Date{"30/06/1998", "30/06/1998"}, Date{"01/07/1998", "30/06/1999"},
                          Date{"31/12/1998", "30/06/1999"}, Date{"01/01/1999", "30/06/1999"},
                          Date{"15/08/2003", "30/06/2004"}})
        EXPECT_EQ(cgt::TrustPaymentEventDate(cgt::DateOfText(QLatin1String(d.paid))), cgt::DateOfText(QLatin1String(d.event)))
            << d.paid;

    // Opening the trust page stores E4 and ON at once, before any Next.
    StartAsset(2025, 452, Asset(QStringLiteral("UN"), QStringLiteral("10/10/1995")));
    auto *s = Screen<cgt::TQCGT_18b>();
    ASSERT_TRUE(s);
    EXPECT_EQ(GetFieldStr(748), "E4");
    EXPECT_EQ(GetFieldStr(1150), "ON");
    // col is the column focused before the click; concessionOpen is whether column 4, the
    // concession amount, is writable.
    struct Case { const char *paid; int col; bool concessionOpen; QString message; };
    const QString after2001 = QStringLiteral("As the date of receipt of your non-assessable amount is after 30 June 2001,\r"
                                             "you do not have to enter the CGT concession amount.");
    // Payments from 21/09/1999 open the concession column; clicking it with a payment from
    // 01/07/2001 shows the after-2001 message, clicking column 2 shows none.
    for (const Case &c : {Case{"20/09/1999", 2, false, ""}, Case{"21/09/1999", 2, true, ""},
                          Case{"01/07/2001", 4, true, after2001}, Case{"01/07/2001", 2, true, ""}}) {
        // The same screen serves every case, so dialogs are cleared and row 1 rewritten each time.
        dialogs_.clear();
        Row(1, {QLatin1String(c.paid), "", "a payment", "", "50"});
        s->XGrid1->FocusCell(c.col, 1, true);
        s->XGrid1Click();
        EXPECT_EQ(s->XGrid1->ColumnIsReadOnly(4), !c.concessionOpen) << c.paid;
        // Row 1 puts 50 in column 4. It must be emptied when the column is closed, when the
        // message showed, or for a 01/07/2001 payment; only 21/09/1999 keeps it.
        EXPECT_EQ(s->XGrid1->Cells(4, 1).isEmpty(), !c.concessionOpen || !c.message.isEmpty() || QLatin1String(c.paid) == QLatin1String("01/07/2001")) << c.paid;
        EXPECT_EQ(dialogs_.texts().value(0), c.message) << c.paid;
        // The click fills column 1 with the event date derived from the payment date, in short
        // date form.
        EXPECT_EQ(s->XGrid1->Cells(1, 1), FormatShortDate(cgt::TrustPaymentEventDate(cgt::DateOfText(QLatin1String(c.paid)))));
    }
}

// Checks of the capital proceeds page 2013, comparing the event date with the acquisition, cost
// element and effective dates.
TEST_F(CGTAssetChecks, EventAndProceeds)
{
    using S = CGTAssetChecks;
    const auto event = [](const char *date, const char *proceeds) {
        return [=](S &t) {
            t.Set("DateofCGTEventEdit", QLatin1String(date));
            t.Set("CapitalProceedsEdit", QLatin1String(proceeds));
        };
    };
    // A stored table of two rows: one dated 01/01/2007 with no element, and a 2A row dated
    // 01/06/2007.
    const auto withCosts = Asset(QStringLiteral("SA"), QStringLiteral("10/10/1995"), [] {
        SetFieldLst(737, {"", "01/01/2007", "", "no element", "5.00", "", "", "",
                          "2A \u2013 Incidentals", "01/06/2007", "", "", "10.00", "", "", ""});
    });
    const auto effective = Asset(QStringLiteral("SA"), QStringLiteral("10/10/1995"), [] { SetFieldStr(729, "01/01/2000"); });
    // An event on the 2A date 01/06/2007 passes and one a day before fails; proceeds need a date,
    // a date needs proceeds, and a typed 0 or neither passes.
    Run(2013, 451, {
        {"on the acquisition date", {}, event("10/10/1995", "900"), "", 2014},
        {"a day before the acquisition", {}, event("09/10/1995", "900"),
         "Check dates. A CGT event cannot occur prior to acquisition.", 2013},
        {"before an element's date", withCosts, event("31/05/2007", "900"),
         "The date asset disposed of cannot be earlier than date an expense was incurred.", 2013},
        {"after the element's date, before a row without element", withCosts, event("01/06/2007", "900"), "", 2014},
        {"before 20/09/1985", Asset(QStringLiteral("SA"), QString()), event("19/09/1985", "900"),
         cgt::kEarlyDateCostElements, 2013},
        {"before the effective date", effective, event("31/12/1999", "900"),
         "Check dates. You cannot have a CGT event date prior to cost base effective date.", 2013},
        {"proceeds without a date", {}, event("", "900"), "You must enter the date of the CGT event.", 2013},
        {"a typed 0", {}, event("01/08/2007", "0"), "", 2014},
        {"no proceeds", {}, event("01/08/2007", ""),
         "You must enter the proceeds for this event.\rIf gain or loss is being deferred you can enter '0'.", 2013},
        {"neither", {}, event("", ""), "", 2014},
    });
    // A forestry interest keeps its code though the list has no item for it.
    StartAsset(2068, 456, Asset(QStringLiteral("FA"), QStringLiteral("10/10/1995")));
    // The FA code shows as its full label in a disabled box, and Next writes the code back
    // unchanged to field 714.
    auto *type = Get<QComboBox>("TypeTextComboBox");
    EXPECT_EQ(type->currentText(), "FA \u2013 Active asset \u2013 Forestry managed investment scheme interest");
    EXPECT_FALSE(type->isEnabled());
    Next();
    EXPECT_EQ(GetFieldStr(714), "FA");
}

// Checks of the termination value page 2046 for kind 458.
TEST_F(CGTAssetChecks, TerminationValue)
{
    using S = CGTAssetChecks;
    const auto values = [](const char *cost, const char *termination, const char *date, const char *use,
                           const char *reductions, const char *decline) {
        return [=](S &t) {
            t.Set("AssetCost", QLatin1String(cost));
            t.Set("CapitalProceedsEdit", QLatin1String(termination));
            t.Set("DateofCGTEventEdit", QLatin1String(date));
            t.Set("LVPFractionEdt", QLatin1String(use));
            t.Set("SumofRednEdt", QLatin1String(reductions));
            t.Set("TotDeclEdt", QLatin1String(decline));
        };
    };
    // Ticks the pool answer before the input; ticking it empties the decline boxes, so values
    // typed first would be lost.
    const auto pooled = [](std::function<void(S &)> input) {
        return [=](S &t) {
            t.Get<QRadioButton>("rbLVPYes")->setChecked(true);
            input(t);
        };
    };
    const auto asset = Asset(QStringLiteral("ON"), QStringLiteral("10/10/1995"));
    // Taxable use is either a percentage or reductions with a decline at least as large: decline
    // 100 against reductions 100 passes, 99 fails.
    Run(2046, 458, {
        {"untouched", asset, {}, "", 2047},
        {"in a pool with its percentage", asset, pooled(values("1000", "400", "01/08/2007", "50", "", "")), "", 2047},
        {"in a pool without its percentage", asset, pooled(values("1000", "400", "01/08/2007", "", "", "")),
         "You must fill in 'Taxable use percentage' before moving on.", 2046},
        {"no termination value", asset, values("1000", "", "01/08/2007", "50", "", ""),
         "You must enter amounts in 'Cost', 'Termination value' and 'Date of CGT event' before moving on.", 2046},
        {"neither way of taxable use", asset, values("1000", "400", "01/08/2007", "", "", ""),
         "You must fill in either 'Taxable use percentage' or both 'Sum of reductions' and 'Total decline' before "
         "moving on.",
         2046},
        {"both ways of taxable use", asset, values("1000", "400", "01/08/2007", "50", "100", "200"),
         "Only 'Taxable use percentage' or 'Sum of reductions' and 'Total decline' can be present.", 2046},
        {"a sum of reductions alone", asset, values("1000", "400", "01/08/2007", "", "100", ""),
         "Both 'Sum of reductions' and 'Total decline' are required.", 2046},
        {"decline equal to the reductions", asset, values("1000", "400", "01/08/2007", "", "100", "100"), "", 2047},
        {"decline a dollar less", asset, values("1000", "400", "01/08/2007", "", "100", "99"),
         "'Total decline' must be greater than or equal to 'Sum of reductions'.", 2046},
        {"an event before the acquisition", asset, values("1000", "400", "09/10/1995", "50", "", ""),
         "Check dates. A CGT event cannot occur prior to acquisition.", 2046},
        {"a typed 0 termination value", asset, values("1000", "0", "01/08/2007", "50", "", ""), "", 2047},
        // Unlike the capital proceeds screen, no date before 20/09/1985 is refused as such.
        {"an early date", Asset(QStringLiteral("ON"), QString()), values("1000", "400", "19/09/1985", "50", "", ""), "",
         2047},
    });
    // In a pool the decline boxes are hidden and emptied, and the answer stored.
    StartAsset(2046, 458, asset);
    // Values are set before the tick so the tick can be seen to empty them.
    values("", "", "", "", "100", "200")(*this);
    Get<QRadioButton>("rbLVPYes")->setChecked(true);
    EXPECT_FALSE(Get<TTaxEdit>("SumofRednEdt")->isVisible());
    EXPECT_TRUE(Get<TTaxEdit>("SumofRednEdt")->text().isEmpty());
    EXPECT_TRUE(Get<TTaxEdit>("TotDeclEdt")->text().isEmpty());
    // Field 1197 follows the pool answer as soon as either button is set.
    EXPECT_TRUE(FieldChecked(1197));
    Get<QRadioButton>("rbLVPNo")->setChecked(true);
    EXPECT_TRUE(Get<TTaxEdit>("SumofRednEdt")->isVisible());
    EXPECT_FALSE(FieldChecked(1197));
}

// Checks of the rollover questions pages: 2014 for shares, 2069 for other assets.
TEST_F(CGTAssetChecks, RolloverQuestions)
{
    using S = CGTAssetChecks;
    // An event date 01/08/2007 in field 739, which makes the rollover answer required.
    const auto withEvent = Asset(QStringLiteral("SA"), QStringLiteral("10/10/1995"), [] { SetFieldStr(739, "01/08/2007"); });
    const QString yesOrNo = QStringLiteral("You must select either 'Yes' or 'No'.");
    Run(2014, 451, {
        {"no event date leaves both empty", {}, {}, "", 2016},
        {"an event needs the rollover answer", withEvent, {}, "You must advise if the gain or loss for this event can be deferred.", 2014},
        {"rollover Yes needs marriage breakdown", withEvent, [](S &t) { t.Tick("Q2YesCheckBox"); }, yesOrNo, 2014},
        {"and scrip for scrip", withEvent, [](S &t) { t.Tick("Q2YesCheckBox"); t.Tick("Q3NoCheckBox"); }, yesOrNo, 2014},
        {"all answered", withEvent,
         [](S &t) { t.Tick("Q2YesCheckBox"); t.Tick("Q3NoCheckBox"); t.Tick("ScripforScripNoCheckBox"); }, "", 2016},
        {"payments lead to their worksheet", Asset(QStringLiteral("SA"), QStringLiteral("10/10/1995"), [] {
             // A stored payment row in field 738 sends Next to the payments page 2015 instead of
             // 2016.
             SetFieldLst(738, {"01/08/2007", "", "", "100", "", ""});
         }),
         {}, "", 2015},
    });
    // The 15-year exemption is refused for the ON code and accepted for OA.
    Run(2069, 456, {
        {"the 15-year box on a non-active code", Asset(QStringLiteral("ON"), QStringLiteral("10/10/1995")),
         [](S &t) { t.Tick("Q1CheckBox"); },
         "Asset must be of an active type to claim the 15-year active asset exemption.", 2069},
        {"on an active code", Asset(QStringLiteral("OA"), QStringLiteral("10/10/1995")),
         [](S &t) { t.Tick("Q1CheckBox"); }, "", 2070},
    });
    // FA allows the exemption on the other assets' screen only.
    struct Page { int page; int kind; bool enabled; };
    // FA enables the 15-year box on 2049, 2059 and 2069, but not on 2039 or 2014.
    for (const Page &p : {Page{2049, 458, true}, Page{2059, 455, true}, Page{2069, 456, true}, Page{2039, 454, false},
                          Page{2014, 451, false}}) {
        StartAsset(p.page, p.kind, Asset(QStringLiteral("FA"), QStringLiteral("10/10/1995")));
        EXPECT_EQ(Get<QCheckBox>("Q1CheckBox")->isEnabled(), p.enabled) << p.page;
    }
    // Scrip for scrip and marriage breakdown exclude each other.
    StartAsset(2014, 451, withEvent);
    // Ticking scrip for scrip Yes turns marriage breakdown to No, and ticking marriage breakdown
    // Yes turns scrip for scrip to No.
    Tick("Q2YesCheckBox");
    Tick("Q3YesCheckBox");
    Tick("ScripforScripYesCheckBox");
    EXPECT_FALSE(Get<QCheckBox>("Q3YesCheckBox")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("Q3NoCheckBox")->isChecked());
    Tick("Q3YesCheckBox");
    EXPECT_FALSE(Get<QCheckBox>("ScripforScripYesCheckBox")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("ScripforScripNoCheckBox")->isChecked());
    // Q2 No disables marriage breakdown and unticks scrip for scrip No.
    Tick("Q2NoCheckBox");
    EXPECT_FALSE(Get<QCheckBox>("Q3NoCheckBox")->isEnabled());
    EXPECT_FALSE(Get<QCheckBox>("ScripforScripNoCheckBox")->isChecked());
}

// Checks of receipt page 2097 for kind 462 and rights page 2075 for kind 457, opened without a
// stored worksheet.
TEST_F(CGTAssetChecks, Receipts)
{
    using S = CGTAssetChecks;
    const auto receipt = [](const char *desc, const char *proceeds, const char *costs) {
        return [=](S &t) {
            t.Set("DescEdit", QLatin1String(desc));
            t.Set("ProceedsEdit", QLatin1String(proceeds));
            t.Set("CostsEdit", QLatin1String(costs));
        };
    };
    const QString deferral = QStringLiteral("You must advise if the gain or loss for this event can be deferred.");
    struct Case { int page; int kind; const char *name; std::function<void(S &)> input; QString message; int reached; };
    const Case cases[] = {
        {2097, 462, "untouched", {}, "", 2098},
        {2097, 462, "a loss", receipt("fee", "100", "150"), "", 2098},
        {2097, 462, "equal amounts", receipt("fee", "100", "100"), "Enter amount.", 2097},
        {2097, 462, "no description", receipt("", "100", "50"), "Enter a description for this receipt.", 2097},
        {2097, 462, "an early date", [&](S &t) { receipt("fee", "100", "50")(t); t.Set("DateofCGTEventEdit", "19/09/1985"); },
         cgt::kEarlyDateReceipt, 2097},
        {2075, 457, "a right without a rollover answer", receipt("option", "500", "100"), deferral, 2075},
        {2075, 457, "rollover Yes without marriage breakdown",
         [&](S &t) { receipt("option", "500", "100")(t); t.Tick("Q2YesCheckBox"); },
         "You must select either 'Yes' or 'No'.", 2075},
        {2075, 457, "an untouched right", {}, "", 2081},
    };
    for (const Case &c : cases) {
        // No fields are given, so no worksheet is saved; the flag is cleared after the page is
        // open, so Next runs with it false.
        StartAsset(c.page, c.kind, {}, {2001});
        frame_->EditExistingWorksheet = false;
        if (c.input)
            c.input(*this);
        EXPECT_EQ(NextMessage(), c.message) << c.name;
        EXPECT_EQ(Reached(), c.reached) << c.name;
    }
    // Costs 150 against proceeds 100 give a loss of 150 − 100 = 50 and a gain of 0.
    StartAsset(2097, 462);
    Set("ProceedsEdit", "100");
    Set("CostsEdit", "150");
    EXPECT_TRUE(Get<TTaxEdit>("GainEdit")->NumValue() == 0);
    EXPECT_EQ(Get<TTaxEdit>("LossEdit")->NumValue(), 50);
}

// Checks of the loss page reached from 2125 and of two notice pages.
TEST_F(CGTAssetChecks, LossesAndNotices)
{
    // A typed 0 is emptied and never stored; Next always reaches 2126.
    for (const char *amount : {"0", "1200"}) {
        // A new main form and empty fields 920 and 921 each run, so the 0 run cannot see an amount
        // stored earlier.
        main_.reset();
        ClearField(920);
        ClearField(921);
        Start(2125, {2004});
        Yes();
        // Yes on 2125 opens TQCGT_56, with help context 32.
        ASSERT_EQ(ShownClass(), "TQCGT_56");
        EXPECT_EQ(frame_->CurrentScreen()->HelpContext, 32);
        Type("ProceedsEdit", QLatin1String(amount));
        Type("CostsEdit", QLatin1String(amount));
        // The typed 0 is emptied as soon as the box is left.
        if (QLatin1String(amount) == QLatin1String("0")) {
            EXPECT_TRUE(Get<TTaxEdit>("ProceedsEdit")->text().isEmpty());
        }
        Next();
        EXPECT_EQ(Shown(), 2126) << amount;
        // Field 920 holds 1200 after the second run and nothing after the typed 0.
        EXPECT_EQ(GetFieldText(920), QLatin1String(amount) == QLatin1String("0") ? QString() : QStringLiteral("1200"));
        EXPECT_EQ(FieldIsEmpty(921), QLatin1String(amount) == QLatin1String("0"));
    }
    struct Case { int page; int reached; const char *className; int help; };
    // 2102 leads to 2103 and 2088 to 2006, each showing its class and help context with the
    // navigator visible.
    for (const Case &c : {Case{2102, 2103, "TQCGT_57", 33}, Case{2088, 2006, "TQCGT_60", 235}}) {
        main_.reset();
        // Reset so Reached cannot report a value left by an earlier run.
        shell::FailedScreenIndex = 0;
        Start(c.page, {2001});
        EXPECT_EQ(ShownClass(), QLatin1String(c.className));
        EXPECT_EQ(frame_->CurrentScreen()->HelpContext, c.help);
        EXPECT_TRUE(frame_->NavigatorFrame->isVisible());
        Next();
        EXPECT_EQ(Reached(), c.reached) << c.page;
    }
    // Prev from the ceasing-residency notice walks back through the history.
    main_.reset();
    // From history {2001}, Yes on 2126 opens 2088, and Prev must return to 2126.
    Start(2126, {2001});
    Yes();
    ASSERT_EQ(Shown(), 2088);
    Prev();
    EXPECT_EQ(Shown(), 2126);
}

}  // namespace
}  // namespace dulo
