#pragma once
// A main window in a temporary current folder, started the way the program
// starts it (splash, first timer tick), with scripted message boxes and
// scripted file and tax file number boxes.
#include "framework/Child.h"
#include "framework/Savebox.h"
#include "program/FrameRules.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "program/MainForm.h"
#include "program/ModuleHandOver.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewManager.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace dulo::test {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        // No module files: module pages show the module-missing page unless
        // a test places a module here.
        QDir(dir_.path()).mkpath(QStringLiteral("modules"));
        SetModuleFolder(dir_.filePath(QStringLiteral("modules")));
        ResetFrameServices();
        VisionImpairedMode = false;
        AnswerHandler = nullptr;
        ValidateCallback = nullptr;
        LeaveAllowed = true;
        // A started program has no review marks; the frame registers the
        // screens when the window creates it.
        ClearReviewLists();
        window_ = std::make_unique<TMainForm>();
        window_->Splash = new QWidget;
        window_->ExecFileBox = [this](TfrmSaveBox &box) {
            ++fileBoxes_;
            if (nextFile_.isEmpty())
                return false;
            box.SetFileName(nextFile_);
            return true;
        };
        window_->AskTaxFileNumber = [this](QString &number) {
            number = typedNumber_;
            return true;
        };
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->TimerTick();   // the first tick starts the interview
        frame_ = window_->Frame();
    }

    void TearDown() override
    {
        window_.reset();
        ClearReviewLists();
        AnswerHandler = nullptr;
        ValidateCallback = nullptr;
        ResetFrameServices();
        SetModuleFolder(QString());
        QDir::setCurrent(oldDir_);
        // The tax file number typed for an open outlives the window: a later
        // test of another fixture would open its files with it.
        TypedTaxFileNumber.clear();
    }

    // Shows a page through the frame's posted message, as screens do.
    void Show(int page)
    {
        GoToPage(page);
        QCoreApplication::sendPostedEvents(frame_, MessageEventType(WM_SHOWSCREEN));
    }
    void Click(QPushButton *button)
    {
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
    }
    int Shown() const { return frame_->ScreenShown() ? ShownPageIndex : -1; }
    QString FilePath(const QString &name) const { return dir_.filePath(name); }
    QString ModulePath(const QString &name) const { return dir_.filePath(QStringLiteral("modules/") + name); }

    QTemporaryDir dir_;
    QString oldDir_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<TMainForm> window_;
    TFrameWnd *frame_ = nullptr;
    QString nextFile_;
    QString typedNumber_;
    int fileBoxes_ = 0;
};

}  // namespace dulo::test
