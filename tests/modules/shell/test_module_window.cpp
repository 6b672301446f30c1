// The module's main window and frame around the screens: where the window
// opens and the size it keeps, rescaling the screens to a new client size,
// the module's help file, the vision-impaired keys and tab order, the grid
// keys and the calculator button.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/HelpViewer.h"
#include "framework/base/HelpMapping.h"
#include "framework/HyperlinksFormUnit.h"
#include "framework/TableColumnDescriptionFormUnit.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/Tracer.h"
#include "framework/XGrid.h"
#include "modules/shell/ModuleScreen.h"
#include "store/CommonUtilsUnit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>

namespace dulo {
namespace {

// A screen with boxes laid out in two rows (declared out of row order), a
// label with a help link and a grid.
class TRowsScreen : public shell::TModuleScreen {
public:
    TRowsScreen()
    {
        setObjectName(QStringLiteral("TRowsScreen"));
        ShowNextButton = true;
        ShowPrevButton = true;
        HelpContext = 206;
        Declare({decl::Edit("edtLowRight", {300, 105, 100, 21}, 602, ntCurrency),
                 decl::Edit("edtTopRight", {300, 10, 100, 21}, 603, ntCurrency),
                 decl::Edit("edtLowLeft", {10, 100, 100, 21}, 604, ntCurrency),
                 decl::Edit("edtTopLeft", {10, 14, 100, 21}, 605, ntCurrency)});
        links = new TTextLbl(this);
        links->setObjectName(QStringLiteral("lblLinks"));
        links->setGeometry(10, 140, 400, 30);
        links->SetText(QStringList{QStringLiteral("See <J77>the rules<.>")});
        grid = new TXGrid(this);
        grid->setObjectName(QStringLiteral("grdItems"));
        grid->setGeometry(10, 180, 400, 100);
        grid->SetColCount(3);
        grid->SetRowCount(2);
        grid->SetFixedRows(1);
        grid->SetCells(1, 0, QStringLiteral("  Amount paid  "));
        attention = new TTextLbl(this);
        attention->setObjectName(QStringLiteral("AttentionTextLbl"));
        attention->SetKind(tlkAttention);
        attention->setGeometry(10, 290, 400, 30);
        attention->SetText(QStringList{QStringLiteral("One line for each payment.")});
        after = new QLineEdit(this);
        after->setObjectName(QStringLiteral("edtAfter"));
        after->setGeometry(10, 330, 100, 21);
    }
    TTextLbl *links;
    TTextLbl *attention;
    TXGrid *grid;
    QLineEdit *after;
};

class ModuleWindowTest : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override
    {
        shell::TModuleConfig c;
        c.helpKind = 3;
        c.helpSection = QStringLiteral("cgt");
        c.createScreen = [](int page) -> TChildForm * {
            if (page == 2040 || page == 2041)
                return new TRowsScreen;
            return nullptr;
        };
        return c;
    }
    void TearDown() override
    {
        TDuloHelpViewer::Instance()->hide();
        GetTracer().SetFileName(QString());
        ModuleTest::TearDown();
    }
    TRowsScreen *Screen() const { return dynamic_cast<TRowsScreen *>(frame_->CurrentScreen()); }
    QWidget *Edit(const char *name) const { return Screen()->findChild<QWidget *>(QLatin1String(name)); }

    // Runs `act` with `answer` handling the modal dialog of type T it opens;
    // how many such dialogs came up.
    template <class T> int WithDialog(const std::function<void()> &act, const std::function<void(T *)> &answer)
    {
        int shown = 0;
        QTimer watch;
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            watch.stop();
            ++shown;
            answer(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        watch.start();
        act();
        watch.stop();
        Flush();
        return shown;
    }
};

TEST_F(ModuleWindowTest, TheWindowKeepsItsSizeAndOpensByTheDesktopsHeight)
{
    const QString trace = dir_.filePath(QStringLiteral("trace.txt"));
    GetTracer().SetFileName(trace);
    Start(2040);
    EXPECT_EQ(main_->size(), QSize(800, 575));
    EXPECT_EQ(main_->minimumSize(), QSize(800, 575));
    EXPECT_EQ(main_->maximumSize(), QSize(800, 575));
    QSize track;
    main_->WMGetMinMaxInfo(track);
    EXPECT_EQ(track, QSize(500, 400));
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).trimmed(),
              "MainForm: (Height: 575; Width: 800; ClientHeight: 575; ClientWidth: 800)");

    struct Case { QRect desktop; QPoint at; };
    const Case cases[] = {
        {{0, 0, 800, 600}, {0, 0}},
        {{0, 0, 1024, 600}, {0, 0}},
        {{0, 0, 1024, 601}, {112, 13}},
        {{0, 0, 1280, 1024}, {240, 224}},
    };
    for (const Case &c : cases) {
        main_->FixWindowSize(c.desktop);
        EXPECT_EQ(main_->pos(), c.at) << c.desktop.height();
        EXPECT_EQ(main_->size(), QSize(800, 575));
    }
}

TEST_F(ModuleWindowTest, AWiderClientPanelRecreatesTheScreenAtTheNewScale)
{
    Start(2040);
    const QSize design = frame_->DesignClientSize();
    ASSERT_EQ(design, frame_->ClientPanel->size());
    ASSERT_GT(design.width(), 0);
    // A font's size in its own unit (pixels or points).
    auto fontSize = [](const QWidget *w) {
        return w->font().pixelSize() > 0 ? w->font().pixelSize() : w->font().pointSize();
    };
    const int buttonFont = fontSize(frame_->BtnNext);
    const int titleFont = fontSize(frame_->TitleLabel);
    const QRect editAt = Edit("edtTopLeft")->geometry();

    // The same size changes nothing: the screen stays.
    QPointer<TChildForm> before = frame_->CurrentScreen();
    frame_->ClientPanelResize();
    Flush();
    EXPECT_EQ(frame_->CurrentScreen(), before.data());

    // Twice as wide and high: the screen is made again, twice as large,
    // with what was typed kept through the fields.
    static_cast<TTaxEdit *>(Edit("edtTopLeft"))->SetNumValue(42);
    frame_->resize(frame_->width() + design.width(), frame_->height() + design.height());
    ASSERT_EQ(frame_->ClientPanel->size(), design * 2);
    frame_->ClientPanelResize();
    Flush();
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(frame_->ScaleNumerator() * 1.0 / frame_->ScaleDenominator(), 2.0);
    EXPECT_TRUE(frame_->ScreenScaled());
    EXPECT_EQ(Edit("edtTopLeft")->geometry(),
              QRect(editAt.x() * 2, editAt.y() * 2, editAt.width() * 2, editAt.height() * 2));
    EXPECT_EQ(static_cast<TTaxEdit *>(Edit("edtTopLeft"))->NumValue(), 42);
    EXPECT_EQ(fontSize(frame_->BtnNext), buttonFont * 2);
    EXPECT_EQ(fontSize(frame_->BtnYes), buttonFont * 2);
    EXPECT_EQ(fontSize(frame_->TitleLabel), titleFont * 2);
    EXPECT_EQ(InterviewHistory, QList<int32_t>{2040});

    // Back to the first size: design fonts and places again.
    frame_->resize(frame_->width() - design.width(), frame_->height() - design.height());
    frame_->ClientPanelResize();
    Flush();
    ASSERT_NE(Screen(), nullptr);
    EXPECT_EQ(Edit("edtTopLeft")->geometry(), editAt);
    EXPECT_EQ(fontSize(frame_->BtnNext), buttonFont);
    EXPECT_EQ(fontSize(frame_->TitleLabel), titleFont);
    EXPECT_EQ(InterviewHistory, QList<int32_t>{2040});

    // Only the width grows: the smaller (height) ratio counts, so nothing changes.
    before = frame_->CurrentScreen();
    frame_->resize(frame_->width() + 100, frame_->height());
    frame_->ClientPanelResize();
    Flush();
    EXPECT_EQ(frame_->CurrentScreen(), before.data());
}

TEST_F(ModuleWindowTest, HelpUsesTheModulesHelpFile)
{
    Start(2040);
    EXPECT_EQ(shell::ApplicationHelpFile, HelpFileName(QStringLiteral("cgt")));
    shell::ApplicationHelpFile.clear();
    TDuloHelpViewer::Instance()->hide();
    QTest::keyClick(main_.get(), Qt::Key_F1);
    EXPECT_EQ(shell::ApplicationHelpFile, HelpFileName(QStringLiteral("cgt")));
    EXPECT_TRUE(TDuloHelpViewer::Instance()->isVisible());
    EXPECT_EQ(TDuloHelpViewer::Instance()->CurrentAddress(), HelpPageURL(QStringLiteral("206"), 3));
}

TEST_F(ModuleWindowTest, VisionImpairedTabOrderGoesByRows)
{
    for (bool vi : {false, true}) {
        VisionImpairedMode = vi;
        Start(vi ? 2041 : 2040);
        QStringList order;
        QWidget *w = Edit("edtTopLeft");
        // From the first box of the top row along the screen's focus chain.
        for (int i = 0; i < 4; ++i, w = w->nextInFocusChain()) {
            while (w->focusPolicy() == Qt::NoFocus || !w->objectName().startsWith(QLatin1String("edt")))
                w = w->nextInFocusChain();
            order << w->objectName();
        }
        if (vi) {
            EXPECT_EQ(order, (QStringList{"edtTopLeft", "edtTopRight", "edtLowLeft", "edtLowRight"}));
            EXPECT_NE(Screen()->links->focusPolicy(), Qt::NoFocus);
        } else {
            EXPECT_EQ(order.first(), "edtTopLeft");
            EXPECT_NE(order, (QStringList{"edtTopLeft", "edtTopRight", "edtLowLeft", "edtLowRight"}));
        }
    }
}

TEST_F(ModuleWindowTest, AltHListsTheLinksEvenFromAGridAndOnlyForTheVisionImpaired)
{
    Start(2040);
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    struct Case { bool vi; bool listed; };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        VisionImpairedMode = c.vi;
        TDuloHelpViewer::Instance()->hide();
        main_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
        Screen()->grid->setFocus();
        QStringList listed;
        const int shown = WithDialog<THyperlinksForm>(
            [&] { QTest::keyClick(Screen()->grid, Qt::Key_H, Qt::AltModifier); },
            [&](THyperlinksForm *form) {
                QApplication::processEvents();
                for (int i = 0; i < form->hyperlinksListBox->count(); ++i)
                    listed << form->hyperlinksListBox->item(i)->text();
                QListWidgetItem *item = form->hyperlinksListBox->item(0);
                form->hyperlinksListBox->setCurrentItem(item);
                QTest::mouseClick(form->hyperlinksListBox->viewport(), Qt::LeftButton, {},
                                  form->hyperlinksListBox->visualItemRect(item).center());
                QTest::mouseClick(form->okayButton, Qt::LeftButton);
            });
        EXPECT_EQ(shown, c.listed ? 1 : 0) << c.vi;
        if (c.listed) {
            EXPECT_EQ(listed, QStringList{"the rules"});
            EXPECT_TRUE(TDuloHelpViewer::Instance()->isVisible());
            EXPECT_EQ(TDuloHelpViewer::Instance()->CurrentAddress(), HelpPageURL(QStringLiteral("77"), 3));
        }
    }
}

TEST_F(ModuleWindowTest, GridKeysLeaveTheGridAndDescribeTheColumn)
{
    Start(2040);
    main_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    TRowsScreen *screen = Screen();
    screen->grid->setFocus();
    QTest::keyClick(screen->grid, Qt::Key_F6);
    EXPECT_NE(QApplication::focusWidget(), screen->grid);
    EXPECT_FALSE(screen->grid->isAncestorOf(QApplication::focusWidget()));
    screen->grid->setFocus();
    QTest::keyClick(screen->grid, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), screen->grid);
    EXPECT_FALSE(screen->grid->isAncestorOf(QApplication::focusWidget()));

    struct Case { bool vi; Qt::KeyboardModifiers mods; bool described; };
    const Case cases[] = {
        {true, Qt::NoModifier, true},
        {true, Qt::ShiftModifier, false},
        {false, Qt::NoModifier, false},
    };
    for (const Case &c : cases) {
        VisionImpairedMode = c.vi;
        screen->grid->FocusCell(1, 1, true);
        QString text;
        const int shown = WithDialog<TTableColumnDescriptionForm>(
            [&] { QTest::keyClick(screen->grid, Qt::Key_F8, c.mods); },
            [&](TTableColumnDescriptionForm *form) {
                text = form->columnMemo->toPlainText();
                QTest::mouseClick(form->closeButton, Qt::LeftButton);
            });
        EXPECT_EQ(shown, c.described ? 1 : 0) << c.vi << " " << c.mods;
        if (c.described) {
            EXPECT_TRUE(text.contains("Amount paid")) << text.toStdString();
            EXPECT_FALSE(text.contains("  Amount paid")) << text.toStdString();
            EXPECT_TRUE(text.contains("One line for each payment.")) << text.toStdString();
        }
    }
}

TEST_F(ModuleWindowTest, TheCalculatorButton)
{
    Start(2040);
    QTemporaryDir bin;
    const QString calculator = bin.filePath(QStringLiteral("gnome-calculator"));
    QFile file(calculator);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QStringList started;
    main_->StartProgram = [&](const QString &program) {
        EXPECT_FALSE(main_->CalculBtn->isEnabled());
        started << program;
        return true;
    };
    struct Case { QString path; bool found; };
    const Case cases[] = {{bin.path(), true}, {dir_.path(), false}, {QStringLiteral("relative"), false}};
    for (const Case &c : cases) {
        started.clear();
        dialogs_.clear();
        main_->CalculatorSearchPath = c.path;
        Click(main_->CalculBtn);
        EXPECT_EQ(started, c.found ? QStringList{calculator} : QStringList{}) << c.path.toStdString();
        EXPECT_EQ(dialogs_.texts(), c.found ? QStringList{} : QStringList{"Can't find ..."}) << c.path.toStdString();
        EXPECT_TRUE(main_->CalculBtn->isEnabled());
    }
}

TEST_F(ModuleWindowTest, ScreenReaderCaptionsAndAMirroredList)
{
    Start(2040);
    QWidget *box = Edit("edtTopLeft");
    shell::SetReaderCaption(box, QStringLiteral(" description of asset "));
    EXPECT_EQ(box->accessibleName(), "description of asset");

    auto *list = new QComboBox(Screen());
    list->addItems({QStringLiteral("Shares"), QStringLiteral("Real estate")});
    list->setEnabled(false);
    auto *reader = new QLineEdit(Screen());
    shell::MirrorListForReader(list, reader);
    EXPECT_TRUE(reader->isReadOnly());
    EXPECT_EQ(reader->text(), "Shares");
    EXPECT_EQ(reader->accessibleName(), "Shares");
    list->setCurrentIndex(1);
    EXPECT_EQ(reader->text(), "Real estate");
    EXPECT_EQ(reader->accessibleName(), "Real estate");
}

}  // namespace
}  // namespace dulo
