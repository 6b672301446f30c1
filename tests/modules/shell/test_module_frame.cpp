// The module's interview frame and main window on small test screens: the
// screen change, history and Back, vetoes, loading and storing controls, the
// end of the module's pages, closing, autosave, Save, notes.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/FrameServices.h"
#include "framework/Notes.h"
#include "framework/Savebox.h"
#include "framework/TaxEdit.h"
#include "modules/shell/ModuleScreen.h"
#include "store/CommonUtilsUnit.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace dulo {
namespace {

// A screen with a code combo box (field 600), a money label (601) and an
// amount box (602); Next without an answer handler.
class TTestScreen : public shell::TModuleScreen {
public:
    TTestScreen()
    {
        setObjectName(QStringLiteral("TTestScreen"));
        ShowNextButton = true;
        ShowPrevButton = true;
        auto *combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("cboState"));
        combo->addItems({QStringLiteral("NS New South Wales"), QStringLiteral("SA South Australia"),
                         QStringLiteral("SA second")});
        combo->setProperty("MaxLength", 2);
        SetControlTag(combo, 600);
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblMoney"));
        SetControlTag(label, 601);
        Declare({decl::Edit("edtAmount", {10, 60, 100, 21}, 602, ntCurrency)});
    }
};

// A screen whose leave check refuses.
class TVetoScreen : public shell::TModuleScreen {
public:
    TVetoScreen()
    {
        setObjectName(QStringLiteral("TVetoScreen"));
        ShowNextButton = true;
        ShowPrevButton = true;
    }
    void ChildFormShow(QObject *) override
    {
        shell::ValidateCallback = [this](QObject *, bool &) {
            ++checks;
            shell::LeaveAllowed = false;
        };
    }
    int checks = 0;
};

class ModuleFrameTest : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override
    {
        shell::TModuleConfig c;
        c.helpKind = 3;
        c.createScreen = [](int page) -> TChildForm * {
            if (page >= 2040 && page <= 2045)
                return new TTestScreen;
            if (page == 2050)
                return new TVetoScreen;
            return nullptr;
        };
        return c;
    }
};

TEST_F(ModuleFrameTest, NextHistoryAndBack)
{
    Start(2040, {2001, 2122});
    EXPECT_EQ(Shown(), 2040);
    EXPECT_EQ(frame_->ScreenIdLabel->text(), "Screen 2040");
    Click(frame_->BtnNext);   // no answer handler: the next screen number
    EXPECT_EQ(Shown(), 2041);
    Go(2041);                 // the same page again: no second entry
    EXPECT_EQ(InterviewHistory, (QList<int32_t>{2001, 2122, 2040, 2041}));
    Click(frame_->BtnPrev);
    EXPECT_EQ(Shown(), 2040);
    EXPECT_EQ(InterviewHistory, (QList<int32_t>{2001, 2122, 2040}));
    EXPECT_EQ(host_.back, 0);

    // Back to a page the module has no screen for ends the module there.
    Click(frame_->BtnPrev);
    EXPECT_EQ(shell::FailedScreenIndex, 2122);
    EXPECT_EQ(host_.back, 1);
    EXPECT_FALSE(main_->isVisible());

    // With a single entry Back does nothing.
    main_.reset();
    host_.back = 0;
    shell::FailedScreenIndex = 0;
    Start(2040, {});
    Click(frame_->BtnPrev);
    EXPECT_EQ(Shown(), 2040);
    EXPECT_EQ(host_.back, 0);
}

TEST_F(ModuleFrameTest, AVetoKeepsTheScreenAndThePosition)
{
    Start(2050);
    auto *veto = dynamic_cast<TVetoScreen *>(frame_->CurrentScreen());
    ASSERT_TRUE(veto);
    Go(2041);
    EXPECT_EQ(frame_->CurrentScreen(), veto);
    EXPECT_EQ(veto->checks, 1);
    EXPECT_EQ(InterviewPosition.pageIndex(), 2050);
    EXPECT_TRUE(shell::LeaveAllowed);
    // Save asks the same check.
    EXPECT_FALSE(main_->SaveAs());
    EXPECT_EQ(veto->checks, 2);
}

TEST_F(ModuleFrameTest, ControlsLoadAndStoreByTheirFields)
{
    SetFieldStr(600, QStringLiteral("SA"));
    SetFieldVal(601, 0.0011L);
    SetFieldVal(602, 250);
    Start(2040);
    TChildForm *screen = frame_->CurrentScreen();
    auto *combo = screen->Find<QComboBox>(QStringLiteral("cboState"));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(screen->Find<QLabel>(QStringLiteral("lblMoney"))->text(), "");
    SetFieldVal(601, 1234.5L);
    frame_->LoadFieldsToScreen();
    EXPECT_EQ(screen->Find<QLabel>(QStringLiteral("lblMoney"))->text(), FormatCurrency(1234.5L, 0));

    combo->setCurrentIndex(0);
    screen->Find<TTaxEdit>(QStringLiteral("edtAmount"))->setText(QStringLiteral("0"));
    Click(frame_->BtnNext);
    EXPECT_EQ(GetFieldStr(600), "NS");
    EXPECT_EQ(GetFieldVal(602, false), 0.0011L);   // a typed zero
}

TEST_F(ModuleFrameTest, ClosingAsksFirstAndTellsTheProgram)
{
    Start(2040);
    // Neither the close box nor Close leave while a screen is shown.
    main_->close();
    Click(frame_->BtnCancel);
    EXPECT_TRUE(main_->isVisible());
    EXPECT_EQ(dialogs_.texts(), QStringList(2, QStringLiteral("You must complete this section before saving.")));
    EXPECT_EQ(host_.close + host_.back, 0);

    struct Case { const char *name; QObject *sender; int close; int back; };
    const Case cases[] = {
        {"Close button", frame_->BtnCancel, 1, 0},
        {"the window", main_.get(), 1, 0},
        {"the end of the pages", frame_->BtnYes, 0, 1},
    };
    for (const Case &c : cases) {
        host_.close = host_.back = 0;
        main_->show();
        main_->FormClose(c.sender);
        Flush();
        EXPECT_EQ(host_.close, c.close) << c.name;
        EXPECT_EQ(host_.back, c.back) << c.name;
        EXPECT_FALSE(main_->isVisible()) << c.name;
    }
}

TEST_F(ModuleFrameTest, TheMainWindowKeepsItsSize)
{
    Start(2040);
    EXPECT_EQ(main_->size(), QSize(800, 575));
    EXPECT_EQ(main_->minimumSize(), main_->maximumSize());
    EXPECT_EQ(frame_->geometry(), QRect(0, 33, 800, 575 - 33));
    EXPECT_EQ(frame_->TitleLabel->text(), "I want you to know ...");
}

TEST_F(ModuleFrameTest, AutosaveAtTheFifthTickAfterAChange)
{
    const QString file = dir_.filePath(QStringLiteral("auto.tax"));
    SetFieldStr(1, QStringLiteral("123456782"));
    Start(2040);
    CurrentReturnFileName = file;
    for (bool lodged : {true, false}) {
        if (lodged) {
            for (int n : {1478, 1479, 1490})
                SetFieldStr(n, QStringLiteral("x"));
            SetLodgedMarker();
        } else {
            for (int n : {1478, 1479, 1490, 1453})
                ClearField(n);
        }
        main_->TickCount = 0;
        DataChanged = true;
        for (int tick = 1; tick <= 4; ++tick) {
            main_->Timer1Timer();
            EXPECT_FALSE(QFile::exists(file)) << tick;
        }
        main_->Timer1Timer();
        EXPECT_EQ(QFile::exists(file), !lodged);
        EXPECT_EQ(DataChanged, lodged);
    }
}

TEST_F(ModuleFrameTest, SaveThroughTheSaveBox)
{
    SetFieldStr(1, QStringLiteral("123456782"));
    Start(2040);
    struct Case { const char *typed; const char *message; const char *saved; };
    const Case cases[] = {
        {"return", nullptr, "return.tax"},
        {"notes.txt", "File extension must be .TAX", nullptr},
        {".x", "File extension must be .TAX", nullptr},
        {".", "Invalid filename", nullptr},
    };
    for (const Case &c : cases) {
        dialogs_.clear();
        main_->ExecSaveBox = [&](TfrmSaveBox &box) {
            EXPECT_EQ(box.lblCurrentDir->text(), QDir::currentPath());
            box.show();
            box.edtFName->setText(QLatin1String(c.typed));
            box.btnAction->click();
            return box.result() == QDialog::Accepted;
        };
        const bool saved = main_->SaveAs();
        EXPECT_EQ(saved, c.saved != nullptr) << c.typed;
        if (c.message) {
            EXPECT_EQ(dialogs_.texts(), QStringList{QLatin1String(c.message)}) << c.typed;
        }
        if (c.saved) {
            EXPECT_EQ(CurrentReturnFileName, dir_.filePath(QLatin1String(c.saved)));
            EXPECT_TRUE(QFile::exists(CurrentReturnFileName));
            EXPECT_TRUE(main_->windowTitle().endsWith(CurrentReturnFileName));
        }
    }
}

TEST_F(ModuleFrameTest, NotesGoIntoTheirListField)
{
    Start(2040);
    DataChanged = false;
    main_->NotesClick();
    auto *notes = main_->findChild<TNotesForm *>();
    ASSERT_TRUE(notes);
    EXPECT_EQ(main_->NotesBtn->property("Tag").toInt(), 1);
    EXPECT_EQ(notes->Notes->toPlainText(), "");
    QTest::keyClicks(notes->Notes, QStringLiteral("cgt note"));
    notes->close();
    EXPECT_EQ(GetFieldType(399), dtList);
    EXPECT_EQ(*GetFieldLst(399), QStringList{QStringLiteral("cgt note")});
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(main_->NotesBtn->property("Tag").toInt(), 0);
}

}  // namespace
}  // namespace dulo
