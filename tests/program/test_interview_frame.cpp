// The interview frame driven through the real main window: Next, Prev, the
// screens' answers and vetoes, skipped sections, module pages, the work done
// on Navigation pages, and reopening a saved return.
#include "tests/program/ProgramFixture.h"

#include "framework/NavigatorFrame.h"
#include "program/PageTable.h"
#include "program/ScreenRegistry.h"
#include "store/SaveOpen.h"

#include <QFile>

namespace dulo {
namespace {

using test::ProgramTest;

TEST_F(ProgramTest, StartsOnTheUpdatePageAfterTheFirstTick)
{
    EXPECT_EQ(window_->width(), 800);
    EXPECT_EQ(window_->height(), 575);
    EXPECT_EQ(window_->Timer1->interval(), 60000);
    EXPECT_TRUE(window_->Splash.isNull());
    EXPECT_EQ(Shown(), 51);
    EXPECT_TRUE(frame_->isVisible());
    EXPECT_EQ(window_->InterviewBtn->text(), "View Tax Return");
    EXPECT_EQ(InterviewHistory, QList<int32_t>{51});
}

TEST_F(ProgramTest, NextPastTheLastScreenOfASection)
{
    struct Case { int from; int shown; int field1070; };
    const Case cases[] = {
        {401, 501, -1},      // section 4 has one screen
        {1102, 1201, -1},
        {8221, 8221, -1},    // the last section stays on its last screen
        {2003, 2000, 3},     // a capital gains page without its module
        {2124, 2000, 3},     // section 21 carries on into the module's pages
        {7802, 7800, 0},     // a family benefit page without its module (Yes to the claim question)
    };
    for (const Case &c : cases) {
        ClearAllFields();
        if (c.from == 8221) {   // the change page's own check wants both boxes filled
            SetFieldStr(1, QStringLiteral("123 456 782"));
            SetFieldStr(27, QStringLiteral("01/02/1960"));
        }
        Show(c.from);
        ASSERT_EQ(Shown(), c.from);
        // A question page of its own answers with Yes and No: the frame's
        // rule is what a plain Next without a handler does there.
        if (!frame_->BtnNext->isVisible()) {
            AnswerHandler = nullptr;
            frame_->BtnNext->show();
        } else if (c.from == 2124 || c.from == 8221) {
            AnswerHandler = nullptr;
        }
        Click(frame_->BtnNext);
        EXPECT_EQ(Shown(), c.shown) << c.from;
        if (c.field1070 >= 0) {
            EXPECT_EQ(GetFieldVal(1070), c.field1070) << c.from;
        }
    }
}

TEST_F(ProgramTest, AnAnswerHandlerThatCountsPastSection20GoesIntoSection21)
{
    Show(2001);
    frame_->BtnNext->show();
    AnswerHandler = [](QObject *) { InterviewPosition.screen = 104; };
    TInterviewPosition seen;
    Click(frame_->BtnNext);
    seen = InterviewPosition;
    // (21, 5) is a capital gains page: without the module the frame shows
    // the module-missing page.
    EXPECT_EQ(Shown(), 2000);
    EXPECT_EQ(GetFieldVal(1070), 3);
    EXPECT_EQ(seen.pageIndex(), 2000);
}

TEST_F(ProgramTest, PagesWithoutAScreenAndSkippedSections)
{
    Show(215);
    EXPECT_EQ(Shown(), -1);
    ASSERT_FALSE(dialogs_.shown().empty());
    EXPECT_EQ(dialogs_.shown().back().text, "Page Index 215 out of range");
    EXPECT_EQ(dialogs_.shown().back().icon, BoxIcon::Information);

    const std::pair<int, int> cases[] = {{3101, 3501}, {3410, 3510}, {6002, 6102}, {1501, 1502}, {5701, 5708}};
    for (auto [asked, shown] : cases) {
        Show(asked);
        EXPECT_EQ(Shown(), shown) << asked;
    }
    // Next from the last screen of section 27 reaches section 28, which has
    // no page (the income summary's own answer goes on to 3501: without it).
    Show(2701);
    AnswerHandler = nullptr;
    Click(frame_->BtnNext);
    EXPECT_EQ(dialogs_.shown().back().text, "Page Index 2801 out of range");
}

TEST_F(ProgramTest, PrevWalksBackThroughTheVisitedPages)
{
    Show(4501);
    Click(frame_->BtnYes);    // 4502
    Click(frame_->BtnNext);   // 4601
    Click(frame_->BtnYes);    // 4602
    EXPECT_EQ(Shown(), 4602);
    EXPECT_EQ(InterviewHistory, (QList<int32_t>{51, 4501, 4502, 4601, 4602}));
    Click(frame_->BtnPrev);
    EXPECT_EQ(Shown(), 4601);
    Click(frame_->BtnPrev);
    EXPECT_EQ(Shown(), 4502);
    EXPECT_EQ(InterviewHistory, (QList<int32_t>{51, 4501, 4502}));
    // Message 1133 presses Prev.
    PostWindowMessage(frame_, WM_PRESSPREV);
    QCoreApplication::sendPostedEvents(frame_, MessageEventType(WM_PRESSPREV));
    EXPECT_EQ(Shown(), 4501);
    // Showing the same page again recreates it without a second record.
    Show(4501);
    EXPECT_EQ(InterviewHistory, (QList<int32_t>{51, 4501}));
}

TEST_F(ProgramTest, AVetoKeepsTheScreenAndThePosition)
{
    Show(401);
    TChildForm *screen = frame_->CurrentScreen();
    int asked = 0;
    ValidateCallback = [&](QObject *, TCloseAction &) {
        ++asked;
        LeaveAllowed = false;
    };
    Click(frame_->BtnNext);
    EXPECT_EQ(Shown(), 401);
    EXPECT_EQ(frame_->CurrentScreen(), screen);
    EXPECT_EQ(InterviewPosition.pageIndex(), 401);
    Show(1201);   // a screen's own move is vetoed too
    EXPECT_EQ(Shown(), 401);
    EXPECT_EQ(InterviewPosition.pageIndex(), 401);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(LeaveAllowed);

    ValidateCallback = [&](QObject *, TCloseAction &) { ++asked; };
    Click(frame_->BtnNext);
    EXPECT_EQ(Shown(), 501);
    EXPECT_FALSE(ValidateCallback);
}

TEST_F(ProgramTest, CapitalGainsAndFamilyBenefitPagesWithoutTheirModules)
{
    const std::tuple<int, int, int> cases[] = {{2050, 2000, 3}, {2125, 2000, 3}, {7850, 7800, 0}, {7870, 7800, 0}};
    for (auto [asked, shown, status] : cases) {
        SetFieldVal(1070, 9);
        Show(asked);
        EXPECT_EQ(Shown(), shown) << asked;
        EXPECT_EQ(GetFieldVal(1070), status) << asked;
        EXPECT_EQ(InterviewPosition.pageIndex(), shown) << asked;
        EXPECT_NE(InterviewHistory.last(), shown) << asked;
    }
}

TEST_F(ProgramTest, ANavigationPageRecomputesEstimatesAndValidates)
{
    int errors = 0, warnings = 0;
    QList<bool> stops;
    FrameServices().validateReturn = [&](bool stop) {
        stops << stop;
        ++errors;
        return 0;
    };
    FrameServices().validateWarnings = [&] { return ++warnings, 0; };
    SetFieldVal(163, 50000);   // an amount the recompute and estimate read
    Show(401);
    EXPECT_EQ(frame_->Layout, plNavigation);
    EXPECT_TRUE(frame_->navigatorFrame->isVisible());
    EXPECT_TRUE(FieldChecked(2456));
    EXPECT_TRUE(FieldChecked(2235));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(stops, QList<bool>{false});
    EXPECT_EQ(GetFieldStr(709), "Non-STS Taxpayer");

    Show(502);   // a Plain page runs nothing
    EXPECT_EQ(frame_->Layout, plPlain);
    EXPECT_FALSE(frame_->navigatorFrame->isVisible());
    EXPECT_EQ(errors, 1);
}

TEST_F(ProgramTest, TheLastSectionPassesOverEmptyErrorAndWarningLists)
{
    int errors = 0, warnings = 0;
    FrameServices().validateReturn = [&](bool) { return errors; };
    FrameServices().validateWarnings = [&] { return warnings; };
    const std::tuple<int, int, int> cases[] = {{0, 0, 8203}, {0, 2, 8202}, {3, 0, 8201}};
    for (auto [e, w, shown] : cases) {
        errors = e;
        warnings = w;
        Show(8201);
        EXPECT_EQ(Shown(), shown) << e << w;
    }
}

TEST_F(ProgramTest, ASavedReturnReopensWhereItResumes)
{
    struct Case { TInterviewPosition saved; int errors; int reopens; };
    const Case cases[] = {
        {{0, 16}, 0, 11},
        {{0, 2}, 0, 7},
        {{4, 1}, 0, 401},
        {{82, 5}, 1, 8201},
        {{21, 6}, 0, 2000},   // (21, 3) is a module page
        // Positions that name no page open at the first page.
        {{999, 99}, 0, 7},
        {{-1, -5}, 0, 7},
        {{3, -2}, 0, 7},
        {{1, 150}, 0, 7},
        {{0, 9}, 0, 7},
        {{2147483647, 2147483647}, 0, 7},
    };
    for (const Case &c : cases) {
        FrameServices().validateReturn = [&](bool) { return c.errors; };
        ClearAllFields();
        SetFieldStr(1, "123456782");
        InterviewPosition = c.saved;
        InterviewHistory = {51, 401};
        const QString path = FilePath("mid.tax");
        ASSERT_TRUE(SaveReturnFile(path));
        DataChanged = false;
        nextFile_ = path;
        typedNumber_ = "123 456 782";
        window_->OpenReturn(true);
        EXPECT_EQ(Shown(), c.reopens) << c.saved.pageIndex();
        EXPECT_EQ(CurrentReturnFileName, path);
        EXPECT_EQ(GetFieldStr(1300), "EI");
        EXPECT_FALSE(window_->windowTitle().isEmpty());
    }
}

// The damaged-file message's advice can be followed: the backup it names
// opens from the Open box as the return, and is saved under a ".tax" name
// the Save box proposes; never under the backup's own name.
TEST_F(ProgramTest, ADamagedReturnIsTakenUpFromItsBackup)
{
    SetFieldStr(1, "123456782");
    SetFieldStr(262, "From the backup");
    const QString path = FilePath("Smith.tax");
    const QString backup = FilePath("Smith.BAK");
    ASSERT_TRUE(SaveReturnFile(path));
    ASSERT_TRUE(SaveReturnFile(path));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    ClearAllFields();
    const QString message = DamagedFileMessage(path);
    EXPECT_TRUE(message.contains("choose Open, pick \"Smith.BAK\", and then save the return under a name ending in "
                                 "\".tax\"")) << message.toStdString();

    nextFile_ = backup;
    typedNumber_ = "123456782";
    window_->OpenReturn(false);
    ASSERT_EQ(CurrentReturnFileName, backup) << qPrintable(dialogs_.texts().join("\n"));
    EXPECT_EQ(GetFieldStr(262), "From the backup");
    EXPECT_TRUE(DataChanged);   // leaving asks to save it under a name of its own
    const QByteArray backupBytes = [&] {
        QFile f(backup);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // Never saved under the backup's name, not even by a direct save.
    dialogs_.clear();
    EXPECT_FALSE(SaveReturnFile(backup));
    ASSERT_EQ(dialogs_.texts().size(), 1);
    EXPECT_TRUE(dialogs_.texts()[0].contains("is the name of a backup"));

    QString proposed;
    window_->ExecFileBox = [&](TfrmSaveBox &box) {
        proposed = box.FileName();
        box.SetFileName(path);
        return true;
    };
    dialogs_.clear();
    ASSERT_TRUE(window_->SaveReturn()) << qPrintable(dialogs_.texts().join("\n"));
    EXPECT_EQ(proposed, "Smith.tax");
    EXPECT_EQ(CurrentReturnFileName, path);
    QFile f(backup);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_NE(f.readAll(), backupBytes);   // the damaged file is the backup now
    ClearAllFields();
    TypedTaxFileNumber = "123456782";
    ReturnLoaded = false;
    ASSERT_EQ(OpenReturnFile(path), kReturnFileRead);
    EXPECT_EQ(GetFieldStr(262), "From the backup");
}

TEST_F(ProgramTest, AWrongTaxFileNumberRereadsTheReturnOpenBefore)
{
    SetFieldStr(1, "876543210");
    const QString second = FilePath("second.tax");
    ASSERT_TRUE(SaveReturnFile(second));
    ClearAllFields();
    SetFieldStr(1, "123456782");
    SetFieldStr(262, "Kept");
    const QString first = FilePath("first.tax");
    ASSERT_TRUE(SaveReturnFile(first));
    nextFile_ = first;
    typedNumber_ = "123456782";
    window_->OpenReturn(false);
    ASSERT_EQ(CurrentReturnFileName, first);

    nextFile_ = second;
    typedNumber_ = "111";
    window_->OpenReturn(false);
    EXPECT_EQ(CurrentReturnFileName, first);
    EXPECT_EQ(GetFieldStr(262), "Kept");
    EXPECT_EQ(Shown(), 0);   // return files exist in the folder
}

// Every page the interview can show has its own screen: none falls back to
// the placeholder.
TEST(PageTable, EveryListedPageHasItsScreen)
{
    RegisterScreens();
    QStringList missing;
    ForEachListedPage([&](int page, const QString &className) {
        if (!ScreenClassRegistered(className))
            missing << QStringLiteral("%1 %2").arg(page).arg(className);
    });
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace dulo

