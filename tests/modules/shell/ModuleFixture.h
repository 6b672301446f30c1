#pragma once
// The module shell in the module's own test binary: a fresh store with the
// module's switches, a main window with its frame, a stand-in for the
// program's frame that counts the end messages, and scripted message boxes.
#include "framework/WindowMessages.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/Main.h"
#include "modules/shell/ModuleShell.h"
#include "store/DuloFields.h"
#include "store/LodgedLock.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace dulo::test {

// Counts the messages a module posts to the program's frame.
class THostFrame : public QObject {
public:
    int back = 0;
    int close = 0;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == MessageEventType(WM_MODULEBACK))
            ++back;
        else if (e->type() == MessageEventType(WM_MODULECLOSE))
            ++close;
        else
            return QObject::event(e);
        return true;
    }
};

class ModuleTest : public StoreTest {
protected:
    // The configuration the shell runs with; a test may change it before
    // Start().
    virtual shell::TModuleConfig Config() = 0;

    void SetUp() override
    {
        StoreTest::SetUp();
        shell::ResetModuleState();
        ModuleDisplayTexts = true;
        ClearInterviewTablesWithFields = false;
        MigrateEarlierLodgedMarker = false;
        ClearSTSReviewOnOpen = false;
        shell::SetModuleConfig(Config());
        shell::HostFrame = &host_;
        VisionImpairedMode = false;
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }

    void TearDown() override
    {
        main_.reset();
        shell::ResetModuleState();
        ModuleDisplayTexts = false;
        ClearInterviewTablesWithFields = true;
        MigrateEarlierLodgedMarker = true;
        ClearSTSReviewOnOpen = true;
        QDir::setCurrent(oldDir_);
        StoreTest::TearDown();
    }

    // The main window, shown, at a page (the history as given first).
    void Start(int page, const QList<int32_t> &history = {})
    {
        main_ = std::make_unique<shell::TMainForm>();
        shell::SetMainForm(main_.get());
        frame_ = main_->Frame();
        main_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main_.get()));
        InterviewHistory = history;
        Go(page);
    }
    // Moves to a page as a screen does: position, then the posted 1027.
    void Go(int page)
    {
        InterviewPosition = {page / 100, page % 100};
        PostWindowMessage(frame_, WM_SHOWSCREEN);
        Flush();
    }
    // Delivers the posted messages, and those their handlers post.
    void Flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }
    void Click(QPushButton *button)
    {
        ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        Flush();
    }
    int Shown() const { return shell::ScreenShown ? shell::PageIndex : -1; }
    QString ShownClass() const
    {
        return frame_->CurrentScreen() ? frame_->CurrentScreen()->objectName() : QString();
    }

    QTemporaryDir dir_;
    QString oldDir_;
    ScriptedDialogs dialogs_;
    THostFrame host_;
    std::unique_ptr<shell::TMainForm> main_;
    shell::TFrameWnd *frame_ = nullptr;
};

}  // namespace dulo::test
