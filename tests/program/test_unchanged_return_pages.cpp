// A saved return opened in the program and walked through the lodgment pages,
// which recompute and check the return on every move, stays unchanged: closing
// asks nothing. A real edit still asks.
#include "tests/program/ProgramFixture.h"

#include "platform/DateFormats.h"
#include "store/InterviewPosition.h"
#include "store/Recalc.h"
#include "tests/store/RecalcFixture.h"

#include <QFile>

namespace dulo {
namespace {

// Names, addresses, more than five payers (the payer slots are emptied and
// filled again), interest, a business address (copied for its checks) and
// rental worksheets.
const char *const kUnchangedReturn = R"(
    1 = "123456782"
    7 = "Sample"
    576 = "Ann"
    8 = "Ann"
    6 = "Ms"
    27 = "01/02/1960"
    9 = yes
    11 = "1 Main Street"
    13 = "Sydney"
    14 = "NSW"
    15 = "2000"
    28 = "02"
    29 = "98765432"
    404 | 53004085616 | Acme Pty Ltd | 1000 | | | | 100 | | | |
    404 | 53004085616 | Beta Pty Ltd | 2000 | | | | 200 | | | |
    404 | 53004085616 | Gamma Pty Ltd | 3000 | | | | 300 | | | |
    404 | 53004085616 | Delta Pty Ltd | 4000 | | | | 400 | | | |
    404 | 53004085616 | Epsilon Pty Ltd | 5000 | | | | 500 | | | |
    404 | 53004085616 | Zeta Pty Ltd | 6000 | | | | 600 | | | |
    73 = 100
    274 = "Cafe"
    278 = "Smith Cafe"
    279 = "1 High Street"
    281 = "Sydney"
    282 = "NSW"
    283 = "2000"
    ws 4/1: 710 = "Flat"; 711 = 5200; 712 = yes
)";

class UnchangedReturnPages : public test::ProgramTest {
protected:
    void SetUp() override
    {
        test::ProgramTest::SetUp();
        SetTodayForTesting(QDate(2008, 7, 15));
    }
    void TearDown() override
    {
        SetTodayForTesting(QDate());
        test::ProgramTest::TearDown();
    }

    // Saved on the first lodgment page, as the user leaves it, then opened
    // again: the program shows the lodgment pages from their start.
    void SaveOnTheLodgmentPagesAndOpen()
    {
        test::LoadFixtureInputs(QString::fromLatin1(kUnchangedReturn));
        Show(8201);
        ASSERT_EQ(InterviewPosition.section, 82);
        nextFile_ = FilePath("Sample.tax");
        ASSERT_TRUE(window_->SaveReturn()) << qPrintable(dialogs_.texts().join("\n"));
        ASSERT_FALSE(DataChanged);

        typedNumber_ = QStringLiteral("123456782");
        window_->OpenReturn(false);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(Shown() / 100, 82);
        ASSERT_EQ(CurrentReturnFileName, nextFile_);
    }
};

TEST_F(UnchangedReturnPages, MovingThroughTheLodgmentPagesLeavesTheReturnUnchanged)
{
    SaveOnTheLodgmentPagesAndOpen();
    EXPECT_FALSE(DataChanged);
    for (int page : {8201, 8202, 8203, 8204, 8202, 8201}) {
        Show(page);
        ASSERT_EQ(Shown(), page);
        EXPECT_FALSE(DataChanged) << "on page " << page;
    }

    window_->close();
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(UnchangedReturnPages, ARealEditStillAsksToSave)
{
    SaveOnTheLodgmentPagesAndOpen();
    SetFieldVal(73, 150);   // the interest, as its page stores it
    ASSERT_TRUE(DataChanged);
    Show(8201);
    EXPECT_TRUE(DataChanged);

    dialogs_.answer(mrNo);
    window_->close();
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    EXPECT_EQ(dialogs_.shown()[0].text, "Do you wish to save your current file?");
}

}  // namespace
}  // namespace dulo
