// The main window: autosave by the timer's count, the save prompt on close,
// the view switch and a picture of the window on a Navigation page.
#include "tests/program/ProgramFixture.h"

#include "framework/NavigatorFrame.h"
#include "framework/TaxEstimateFrameUnit.h"
#include "store/LodgedLock.h"

#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QPixmap>

namespace dulo {
namespace {

using test::ProgramTest;

TEST_F(ProgramTest, AutosaveAtTheTickThatCountsFiveOnAChangedUnlodgedReturn)
{
    const QString path = FilePath("auto.tax");
    SetFieldStr(1, "123456782");
    CurrentReturnFileName = path;
    Show(401);
    // Each tick: whether the return changed before it, and whether the file
    // then exists. The count starts at the tick after the first.
    DataChanged = true;
    for (int tick = 1; tick <= 4; ++tick) {
        window_->TimerTick();
        EXPECT_FALSE(QFile::exists(path)) << tick;
    }
    window_->TimerTick();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(window_->AutosaveCount(), 0);

    // Unchanged ticks count on; the first changed tick at five or more saves.
    QFile::remove(path);
    for (int tick = 1; tick <= 6; ++tick)
        window_->TimerTick();
    EXPECT_FALSE(QFile::exists(path));
    DataChanged = true;
    window_->TimerTick();
    EXPECT_TRUE(QFile::exists(path));

    // A lodged return is never saved.
    QFile::remove(path);
    SetFieldStr(1478, "01/08/2008");
    SetFieldStr(1490, "10:00");
    SetFieldStr(1479, "R123");
    SetLodgedMarker();
    ASSERT_TRUE(FileIsLodged());
    DataChanged = true;
    for (int tick = 1; tick <= 8; ++tick)
        window_->TimerTick();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ProgramTest, AutosaveWaitsForAScreenThatChecksItsAnswersAndAsksForANameWithoutOne)
{
    const QString path = FilePath("auto.tax");
    SetFieldStr(1, "123456782");
    CurrentReturnFileName = path;
    Show(401);
    ValidateCallback = [](QObject *, TCloseAction &) {};
    DataChanged = true;
    for (int tick = 1; tick <= 5; ++tick)
        window_->TimerTick();
    EXPECT_FALSE(QFile::exists(path));
    ValidateCallback = nullptr;

    // Never saved: the save box is asked at the fifth tick.
    CurrentReturnFileName.clear();
    nextFile_ = FilePath("named.tax");
    DataChanged = true;
    for (int tick = 1; tick <= 4; ++tick)
        window_->TimerTick();
    EXPECT_EQ(fileBoxes_, 0);
    window_->TimerTick();
    EXPECT_EQ(fileBoxes_, 1);
    EXPECT_TRUE(QFile::exists(nextFile_));
    EXPECT_EQ(CurrentReturnFileName, nextFile_);
    EXPECT_TRUE(window_->windowTitle().endsWith(nextFile_));
}

TEST_F(ProgramTest, ClosingAsksToSaveOnlyAChangedReturnWithAFileName)
{
    Show(401);
    DataChanged = true;
    window_->close();   // no file name: closes without a question
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(ProgramTest, ClosingWithUnsavedChangesCanBeCancelled)
{
    const QString path = FilePath("close.tax");
    SetFieldStr(1, "123456782");
    CurrentReturnFileName = path;
    Show(401);
    DataChanged = true;
    dialogs_.answer(mrCancel);
    Click(frame_->BtnCancel);   // posts 1025 to the main window
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    EXPECT_EQ(dialogs_.shown()[0].text, "Do you wish to save your current file?");
    EXPECT_EQ(dialogs_.shown()[0].style, BoxStyle::YesNoCancel);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(frame_->Closing);

    dialogs_.answer(mrYes);
    nextFile_ = path;
    window_->close();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ProgramTest, TheViewSwitchStoresTheScreenAndComesBackToIt)
{
    Show(401);
    Click(window_->InterviewBtn);
    EXPECT_TRUE(window_->MainPanel->isVisible());
    EXPECT_FALSE(frame_->isVisible());
    EXPECT_FALSE(frame_->ScreenShown());
    EXPECT_EQ(window_->InterviewBtn->text(), "Return to Interview");
    Click(window_->InterviewBtn);
    EXPECT_TRUE(frame_->isVisible());
    EXPECT_EQ(Shown(), 401);

    // A screen that vetoes leaving keeps the interview as it was.
    ValidateCallback = [](QObject *, TCloseAction &) { LeaveAllowed = false; };
    Click(window_->InterviewBtn);
    EXPECT_TRUE(frame_->isVisible());
    EXPECT_EQ(Shown(), 401);
    ValidateCallback = nullptr;
}

TEST_F(ProgramTest, PictureOfTheMainWindowOnANavigationPage)
{
    Show(401);
    ASSERT_EQ(frame_->Layout, plNavigation);
    QApplication::processEvents();
    const QPixmap picture = window_->grab();
    EXPECT_EQ(picture.width(), 800);
    EXPECT_EQ(picture.height(), 575);
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/main_window_401.png");
    EXPECT_TRUE(picture.save(file));
    // Missing fonts draw boxes silently: every visible text resolves a font.
    for (QWidget *w : {static_cast<QWidget *>(frame_->TitleLabel), static_cast<QWidget *>(frame_->BtnNext),
                       static_cast<QWidget *>(window_->NewBtn), static_cast<QWidget *>(frame_->navigatorFrame)})
        EXPECT_FALSE(QFontInfo(w->font()).family().isEmpty()) << w->objectName().toStdString();
    EXPECT_TRUE(frame_->TaxEstimateFrame->isVisible());
}

}  // namespace
}  // namespace dulo
