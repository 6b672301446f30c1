// The interview's position rules without windows: the page table, the end
// of a section, the redirections, where a reopened return resumes, Prev's
// walk through the history and the autosave count.
#include "program/FrameRules.h"
#include "program/GoingBack.h"
#include "program/PageTable.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <tuple>

namespace dulo {
namespace {

using test::ScriptedDialogs;
using test::StoreTest;

class FrameRulesTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        VisionImpairedMode = false;
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        ResetFrameServices();
    }
    void TearDown() override
    {
        QDir::setCurrent(oldDir_);
        ResetFrameServices();
        VisionImpairedMode = false;
        StoreTest::TearDown();
    }
    void AddReturnFile() { QFile f(dir_.filePath("mine.tax")); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }

    QTemporaryDir dir_;
    QString oldDir_;
};

TEST_F(FrameRulesTest, PageTableListsItsPagesAndNothingElse)
{
    EXPECT_EQ(PageTableSize(), 601);
    const std::tuple<int, const char *> cases[] = {
        {0, "TWelcome00"}, {28, "TGrentle_01"}, {303, "TQ10_08"}, {1510, "TQ10_08"}, {1733, "TQ11_12"},
        {2404, "TQdpr_02"}, {4003, "TQdpr_02"}, {5509, "TQ36_09a"}, {7869, "TQFTBCGTWrongVersion"},
        {8221, "TLodgeScrR"}, {215, ""}, {2801, ""}, {4401, ""}, {2050, ""}, {8222, ""}, {-1, ""},
    };
    for (auto [page, cls] : cases)
        EXPECT_EQ(ScreenClassOfPage(page), QString::fromLatin1(cls)) << page;
    int cgt = 0, ftb = 0;
    for (int p = 0; p < 8300; ++p) {
        cgt += IsCGTModulePage(p);
        ftb += IsFTBModulePage(p);
        EXPECT_FALSE((IsCGTModulePage(p) || IsFTBModulePage(p)) && !ScreenClassOfPage(p).isEmpty()) << p;
    }
    EXPECT_EQ(cgt, 190);
    EXPECT_EQ(ftb, 95);
}

TEST_F(FrameRulesTest, EndOfSectionOnNextAndOnShow)
{
    struct Case { TInterviewPosition from; TInterviewPosition next; TInterviewPosition shown; };
    const Case cases[] = {
        {{4, 2}, {5, 1}, {5, 1}},
        {{4, 1}, {4, 1}, {4, 1}},
        {{20, 100}, {21, 1}, {21, 1}},     // Next from (20, 99)
        {{20, 104}, {21, 5}, {21, 1}},     // a handler that set screen 104
        {{21, 99}, {22, 1}, {22, 1}},      // 99 - 99 = 0 reads as screen 1
        // Next from the last screen of section 21 (26) carries 27 - 99.
        {{21, 27}, {22, -72}, {22, 1}},
        {{82, 22}, {82, 21}, {82, 21}},
        {{82, 60}, {82, 21}, {82, 21}},
    };
    for (const Case &c : cases) {
        TInterviewPosition next = c.from, shown = c.from;
        ApplyNextEndOfSection(next);
        ApplyShowEndOfSection(shown);
        EXPECT_EQ(next.pageIndex(), c.next.pageIndex()) << c.from.pageIndex();
        EXPECT_EQ(shown.pageIndex(), c.shown.pageIndex()) << c.from.pageIndex();
    }
}

TEST_F(FrameRulesTest, RedirectionsBeforeTheScreenIsCreated)
{
    struct Case { TInterviewPosition ask; std::function<void()> given; TInterviewPosition lands; };
    const Case cases[] = {
        {{31, 5}, [] {}, {35, 5}},
        {{34, 2}, [] {}, {35, 2}},
        {{60, 2}, [] {}, {61, 2}},
        {{15, 1}, [] {}, {15, 2}},
        {{2, 28}, [] {}, {2, 31}},
        {{2, 28}, [] { SetFieldStr(262, "Citizen"); }, {2, 28}},
        {{62, 35}, [] {}, {62, 39}},
        {{62, 35}, [] { SetFieldChecked(2444); }, {62, 35}},
        {{79, 1}, [] { SetFieldChecked(2341); }, {79, 7}},
        {{79, 23}, [] { SetFieldVal(1214, 101); }, {79, 81}},
        {{79, 39}, [] { SetFieldVal(1214, 6); }, {79, 39}},
        {{3, 24}, [] {}, {3, 10}},
        {{4, 7}, [] { SetFieldVal(2175, 1); }, {20, 1}},
        {{0, 6}, [] { VisionImpairedMode = true; }, {0, 8}},
        {{0, 7}, [] {}, {0, 7}},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        VisionImpairedMode = false;
        c.given();
        TInterviewPosition pos = c.ask;
        ApplyPositionRedirects(pos);
        EXPECT_EQ(pos.pageIndex(), c.lands.pageIndex()) << c.ask.pageIndex();
    }
    EXPECT_EQ(GetFieldVal(2175), 0);
}

TEST_F(FrameRulesTest, PreFilledDeductionsAwaitingReviewComeFirst)
{
    RegisterReviewScreens();
    MarkForReview("TQPreFillDeductionsScreen");
    TInterviewPosition pos{59, 2};
    ApplyPositionRedirects(pos);
    EXPECT_EQ(pos.pageIndex(), 3510);
    EXPECT_EQ(GetFieldVal(2336), 59);
    EXPECT_EQ(GetFieldVal(2337), 2);
    ApplyPositionRedirects(pos);   // the screen itself is never redirected
    EXPECT_EQ(pos.pageIndex(), 3510);
    ClearReviewMark("TQPreFillDeductionsScreen");
}

TEST_F(FrameRulesTest, PageZeroAndTheAnnuityPage)
{
    TInterviewPosition pos{0, 0};
    EXPECT_EQ(ApplyPageRedirects(pos), 1);
    AddReturnFile();
    pos = {0, 0};
    EXPECT_EQ(ApplyPageRedirects(pos), 0);
    pos = {57, 1};
    EXPECT_EQ(ApplyPageRedirects(pos), 5708);
}

TEST_F(FrameRulesTest, ClassesThatDependOnTheAnswers)
{
    struct Case { int page; std::function<void()> given; int shownPage; const char *cls; int screen; };
    const Case cases[] = {
        {5501, [] { SetFieldChecked(3); }, 5532, "TQ36_NON", 1},
        {5501, [] {}, 5501, "TQ36_00", 1},
        {6101, [] {}, 6107, "TQR6_01_NOSPOUSE", 7},
        {6101, [] { SetFieldStr(262, "Citizen"); }, 6101, "TQr6_01", 1},
        {7701, [] {}, 7703, "TSpouseScr1_NOSPOUSE", 3},
        {6301, [] { SetFieldChecked(3); }, 6303, "TQ40_02", 1},
        {6401, [] { SetFieldChecked(3); }, 6406, "TQ42_NON", 1},
        {5301, [] { SetFieldStr(103, "P"); }, 5309, "TQT3_09", 1},
        {5301, [] { SetFieldChecked(5); SetFieldStr(27, "01/01/1949"); }, 5301, "TQT3_01", 1},
        {5301, [] { SetFieldChecked(5); SetFieldStr(27, "01/07/1950"); }, 5302, "TQT3_02", 1},
        {7001, [] { SetFieldStr(27, "01/07/1995"); }, 7001, "TQ46_01", 1},
        {7001, [] { SetFieldStr(27, "01/07/1980"); }, 7003, "TQ46_03", 1},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        c.given();
        int page = c.page;
        TInterviewPosition pos{c.page / 100, c.page % 100};
        EXPECT_EQ(ResolveScreenClass(page, pos), QString::fromLatin1(c.cls)) << c.page;
        EXPECT_EQ(page, c.shownPage) << c.page;
        EXPECT_EQ(pos.screen, c.screen) << c.page;
    }
}

TEST_F(FrameRulesTest, ReopenedReturnResumesAtTheFirstScreenOfItsGroup)
{
    const std::tuple<int, int> cases[] = {
        {1, 7}, {2, 7}, {12, 12}, {16, 11}, {22, 22}, {27, 21}, {53, 53}, {2045, 2042}, {2005, 2005},
        {2098, 2096}, {2099, 2099}, {2106, 2103}, {2108, 2108}, {8205, 8201}, {8201, 8201}, {401, 401},
    };
    for (auto [saved, resumed] : cases) {
        TInterviewPosition pos{saved / 100, saved % 100};
        AdjustOpenedPosition(pos);
        EXPECT_EQ(pos.pageIndex(), resumed) << saved;
    }
}

TEST_F(FrameRulesTest, AutosaveAtTheFifthCountedTickOfAChangedUnlodgedReturn)
{
    // Each row: changed, lodged, expected save; the count runs on.
    const std::tuple<bool, bool, bool> ticks[] = {
        {true, false, false}, {true, false, false}, {false, false, false}, {true, false, false},
        {true, true, false},  {false, false, false}, {true, false, true},  {true, false, false},
        {true, false, false}, {true, false, false}, {true, false, false}, {true, false, true},
    };
    TAutosaveCounter counter;
    int i = 0;
    for (auto [changed, lodged, saves] : ticks)
        EXPECT_EQ(counter.Tick(changed, lodged), saves) << "tick " << ++i;
}

// Prev's walk: each case sets the shown position, the history and the
// fields, and checks where Prev lands and what stays on the history.
TEST_F(FrameRulesTest, PrevWalksTheHistory)
{
    struct Case {
        TInterviewPosition at;
        QList<int32_t> history;
        std::function<void()> given;
        int lands;
        QList<int32_t> left;
    };
    const Case cases[] = {
        {{4, 1}, {101, 201, 401}, [] {}, 201, {101, 201}},
        {{5, 1}, {101, 401}, [] {}, 401, {101, 401}},   // not on the history itself
        {{17, 46}, {1701, 1720, 1744, 1720, 1746}, [] {}, 1701, {1701}},
        {{79, 53}, {7951}, [] {}, 7953, {7951}},
        {{82, 17}, {8101}, [] {}, 8103, {8101}},
        {{82, 12}, {}, [] {}, 8204, {}},
        {{0, 2}, {51, 2}, [] {}, 51, {51, 2}},
        {{17, 20}, {1701, 1720}, [] {}, 1745, {1701, 1720}},
        {{4, 1}, {401}, [] {}, 401, {401}},             // one record: refused
        {{2, 3}, {101, 202, 229, 203}, [] {}, 202, {101, 202}},
        {{78, 4}, {7801, 7804}, [] { SetFieldVal(1281, 4); }, 7804, {7801, 7804}},
        {{3, 1}, {324, 301}, [] {}, 324, {324}},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        c.given();
        InterviewPosition = c.at;
        CurrentPage = c.at.pageIndex();
        InterviewHistory = c.history;
        ScriptedDialogs dialogs;
        TPrevContext context{c.at, [] { return true; }, [] {}};
        EXPECT_TRUE(GoBack(context)) << c.at.pageIndex();
        EXPECT_EQ(InterviewPosition.pageIndex(), c.lands) << c.at.pageIndex();
        EXPECT_EQ(InterviewHistory, c.left) << c.at.pageIndex();
    }
    EXPECT_EQ(GetFieldVal(2213), 3);
    EXPECT_EQ(GetFieldVal(2224), 1);
}

TEST_F(FrameRulesTest, PrevRefusalsAndVetoes)
{
    ScriptedDialogs dialogs;
    // A validate callback on 7701 vetoes: nothing moves.
    InterviewPosition = {77, 1};
    CurrentPage = 7701;
    InterviewHistory = {7601, 7701};
    EXPECT_FALSE(GoBack({{77, 1}, [] { return false; }, [] {}}));
    EXPECT_EQ(InterviewPosition.pageIndex(), 7701);
    EXPECT_EQ(InterviewHistory.size(), 2);

    // (3, 8) before the downloaded data were previewed or printed.
    InterviewPosition = {3, 8};
    CurrentPage = 308;
    EXPECT_FALSE(GoBack({{3, 8}, [] { return true; }, [] {}}));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "You must preview or print your data before proceeding.");
    EXPECT_EQ(dialogs.shown()[0].caption, "Dulo 2008");

    // The family benefit screen that refuses going back.
    SetFieldVal(1281, 4);
    InterviewPosition = {78, 4};
    CurrentPage = 7804;
    InterviewHistory = {7801, 7804};
    EXPECT_TRUE(GoBack({{78, 4}, [] { return true; }, [] {}}));
    EXPECT_EQ(InterviewPosition.pageIndex(), 7804);
    EXPECT_TRUE(dialogs.texts().last().startsWith("For data integrity reasons"));
}

TEST_F(FrameRulesTest, PrevIntoTheLastSectionReturnsToTheErrorsWhileThereAreAny)
{
    int errors = 2, warnings = 1, stored = 0;
    FrameServices().validateReturn = [&](bool) { return errors; };
    FrameServices().validateWarnings = [&] { return warnings; };
    // From (81, 3) the history leads back to the checklist (82, 3).
    const auto prevFrom8103 = [&] {
        InterviewPosition = {81, 3};
        CurrentPage = 8103;
        InterviewHistory = {8201, 8203, 8103};
        GoBack({{81, 3}, [] { return true; }, [&] { ++stored; }});
        return InterviewPosition.pageIndex();
    };
    EXPECT_EQ(prevFrom8103(), 8201);
    errors = 0;
    EXPECT_EQ(prevFrom8103(), 8202);
    warnings = 0;
    EXPECT_EQ(prevFrom8103(), 8203);
    EXPECT_EQ(stored, 3);
}

}  // namespace
}  // namespace dulo
