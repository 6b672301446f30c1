// The frame's help for the shown screen: Alt+H lists the screen's links and
// follows the chosen one, F6 leaves a grid, F8 in a grid reads out the
// column for vision-impaired users, occupation help links, and the focus and
// help file of a shown screen.
#include "tests/program/ProgramFixture.h"

#include "framework/FrameServices.h"
#include "framework/HelpViewer.h"
#include "framework/HyperlinksFormUnit.h"
#include "framework/SharedUIRoutines.h"
#include "framework/TableColumnDescriptionFormUnit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "framework/base/HelpMapping.h"
#include "program/ScreenRegistry.h"
#include "store/ScreenConfig.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>
#include <optional>

namespace dulo {
namespace {

const QString kScreenClass = QStringLiteral("TQPrePopConfirmation");
constexpr int kPage = 324;

// Stands in for the pre-fill confirmation screen: labels with a help link
// and a web link, an occupation help label, a grid and the controls the
// frame looks after on that page.
class LinksScreen : public TChildForm {
public:
    explicit LinksScreen(QWidget *parent) : TChildForm(parent)
    {
        ShowNextButton = true;
        ShowPrevButton = true;
        HelpContext = helpContext;
        links = new TTextLbl(this);
        links->setGeometry(10, 10, 400, 40);
        links->SetText(QStringList{QStringLiteral("See <J77>the rules<.> or <Hhttps://example.org/rules>the web<.>")});
        occupation = new TTextLbl(this);
        occupation->setGeometry(10, 60, 400, 30);
        occupation->SetText(QStringList{QStringLiteral("<G1>Work clothing<.>")});
        plain = new TTextLbl(this);
        plain->setGeometry(10, 100, 400, 30);
        plain->SetText(QStringList{QStringLiteral("<G4>Other screen<.>")});
        plain->OnScreenClick = [this](TTextLbl *, int link) { ownScreenClicks << link; };
        attention = new TTextLbl(this);
        attention->setObjectName(QStringLiteral("AttentionTextLbl"));
        attention->SetKind(tlkAttention);
        attention->setGeometry(10, 140, 400, 30);
        attention->SetText(QStringList{QStringLiteral("Enter one line for each payer.")});
        grid = new TXGrid(this);
        grid->setGeometry(10, 180, 400, 100);
        grid->SetColCount(3);
        grid->SetRowCount(2);
        grid->SetFixedRows(1);
        grid->SetCells(1, 0, QStringLiteral("  Amount paid  "));
        grid->OnKeyDown = [this](int &key, Qt::KeyboardModifiers) { ownKeys << key; };
        preview = new QPushButton(QStringLiteral("Preview"), this);
        preview->setObjectName(QStringLiteral("btnPreview"));
        preview->setGeometry(10, 290, 80, 24);
        alerts = new QPushButton(QStringLiteral("Alerts"), this);
        alerts->setObjectName(QStringLiteral("AlertsButton"));
        alerts->setGeometry(100, 290, 80, 24);
        alerts->hide();
    }

    TTextLbl *links, *occupation, *plain, *attention;
    TXGrid *grid;
    QPushButton *preview, *alerts;
    QList<int> ownScreenClicks;
    QList<int> ownKeys;
    static inline int helpContext = 0;
};

// A grid between two boxes, with a disabled box, a hidden box and a label
// after the grid that F6 must pass over.
class GridBoxesScreen : public TChildForm {
public:
    explicit GridBoxesScreen(QWidget *parent) : TChildForm(parent)
    {
        ShowNextButton = true;
        before = new QLineEdit(this);
        before->setGeometry(10, 10, 100, 21);
        grid = new TXGrid(this);
        grid->setGeometry(10, 40, 300, 60);   // more rows than fit: scroll bars
        grid->SetColCount(2);
        grid->SetRowCount(8);
        grid->SetFixedRows(1);
        auto *disabled = new QLineEdit(this);
        disabled->setGeometry(10, 110, 100, 21);
        disabled->setEnabled(false);
        auto *hidden = new QLineEdit(this);
        hidden->setGeometry(10, 140, 100, 21);
        hidden->hide();
        auto *label = new QLabel(QStringLiteral("Total"), this);
        label->setGeometry(10, 170, 100, 21);
        after = new QLineEdit(this);
        after->setGeometry(120, 170, 100, 21);
    }

    QLineEdit *before, *after;
    TXGrid *grid;
};

class FrameHelpTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        standIn_.emplace(kScreenClass, [](QWidget *owner) -> TChildForm * { return new LinksScreen(owner); });
        ProgramTest::SetUp();
        SetWebOpener([this](const QString &address) { opened_ << address; });
    }
    void TearDown() override
    {
        SetWebOpener(nullptr);
        TDuloHelpViewer::Instance()->hide();
        ProgramTest::TearDown();
        standIn_.reset();   // the built screen comes back
        VisionImpairedMode = false;
    }

    LinksScreen *ShowLinks()
    {
        FrameServices().prefillAttempted = [] { return true; };
        Show(kPage);
        return dynamic_cast<LinksScreen *>(frame_->CurrentScreen());
    }

    // Runs `act` with `answer` queued to handle the modal dialog of type T
    // that it opens; returns how many such dialogs came up.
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
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        return shown;
    }

    QStringList opened_;
    // The test's screen in the place of the page's own while a test runs.
    std::optional<TScreenClassOverride> standIn_;
};

// More shows the help of the shown screen's help context; F1 that of the
// main window (0), which opens the program's opening page.
TEST_F(FrameHelpTest, MoreShowsTheScreensOwnHelp)
{
    OverrideXMLResource(QStringLiteral("HelpMapping"),
                        QStringLiteral("<mapping><module module=\"dulo\"><map id=\"4711\" url=\"dulo/wages.html\"/>"
                                       "<map id=\"0\" url=\"dulo/contents.html\"/></module></mapping>"));
    LinksScreen::helpContext = 4711;
    LinksScreen *screen = ShowLinks();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->HelpContext, 4711);
    Click(frame_->BtnIntHelp);
    EXPECT_EQ(TDuloHelpViewer::Instance()->CurrentAddress(), HelpPageURL(QStringLiteral("4711"), kHelpMainModule));
    EXPECT_NE(HelpPageURL(QStringLiteral("4711"), kHelpMainModule), HelpPageURL(QStringLiteral("0"), kHelpMainModule));
    QTest::keyClick(window_.get(), Qt::Key_F1);
    EXPECT_EQ(TDuloHelpViewer::Instance()->CurrentAddress(), HelpPageURL(QStringLiteral("0"), kHelpMainModule));
    LinksScreen::helpContext = 0;
    OverrideXMLResource(QStringLiteral("HelpMapping"), QString());
}

TEST_F(FrameHelpTest, AltHListsTheScreenLinksAndFollowsTheChosenOne)
{
    VisionImpairedMode = true;
    LinksScreen *screen = ShowLinks();
    ASSERT_NE(screen, nullptr);
    TDuloHelpViewer::Instance()->hide();
    const QString folder = QDir::currentPath();

    QStringList listed;
    auto pick = [&](int row) {
        return [&, row](THyperlinksForm *form) {
            QApplication::processEvents();   // lays the dialog out
            for (int i = 0; i < form->hyperlinksListBox->count(); ++i)
                listed << form->hyperlinksListBox->item(i)->text();
            QListWidgetItem *item = form->hyperlinksListBox->item(row);
            form->hyperlinksListBox->setCurrentItem(item);
            QTest::mouseClick(form->hyperlinksListBox->viewport(), Qt::LeftButton, {},
                              form->hyperlinksListBox->visualItemRect(item).center());
            QTest::mouseClick(form->okayButton, Qt::LeftButton);
        };
    };
    // A closed dialog leaves the main window to be activated again.
    auto activate = [&] {
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    };
    auto altH = [&] { QTest::keyClick(screen->preview, Qt::Key_H, Qt::AltModifier); };

    // The web link goes to the browser.
    activate();
    ASSERT_EQ(WithDialog<THyperlinksForm>(altH, pick(1)), 1);
    EXPECT_EQ(listed, (QStringList{"the rules", "the web"}));
    EXPECT_EQ(opened_, QStringList{"https://example.org/rules"});
    EXPECT_FALSE(TDuloHelpViewer::Instance()->isVisible());

    // The help link opens the help window; the current folder is kept.
    activate();
    ASSERT_EQ(WithDialog<THyperlinksForm>(altH, pick(0)), 1);
    EXPECT_TRUE(TDuloHelpViewer::Instance()->isVisible());
    EXPECT_EQ(QDir::currentPath(), folder);
    EXPECT_EQ(opened_.size(), 1);

    // Cancel follows nothing; a grid that keeps its keys does not hide
    // Alt+H; outside vision-impaired mode Alt+H lists nothing.
    TDuloHelpViewer::Instance()->hide();
    activate();
    EXPECT_EQ(WithDialog<THyperlinksForm>(altH, [](THyperlinksForm *form) { form->reject(); }), 1);
    activate();
    EXPECT_EQ(WithDialog<THyperlinksForm>([&] { QTest::keyClick(screen->grid, Qt::Key_H, Qt::AltModifier); },
                                          [](THyperlinksForm *form) { form->reject(); }),
              1);
    VisionImpairedMode = false;
    activate();
    EXPECT_EQ(WithDialog<THyperlinksForm>(altH, [](THyperlinksForm *) {}), 0);
    EXPECT_EQ(opened_.size(), 1);
    EXPECT_FALSE(TDuloHelpViewer::Instance()->isVisible());
}

TEST_F(FrameHelpTest, F6LeavesAGridForTheNextControlThatTakesTab)
{
    standIn_.reset();
    standIn_.emplace(kScreenClass, [](QWidget *owner) -> TChildForm * { return new GridBoxesScreen(owner); });
    FrameServices().prefillAttempted = [] { return true; };
    Show(kPage);
    auto *screen = dynamic_cast<GridBoxesScreen *>(frame_->CurrentScreen());
    ASSERT_NE(screen, nullptr);
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    struct Case { Qt::KeyboardModifiers mods; QLineEdit *target; };
    for (const Case c : {Case{Qt::NoModifier, screen->after}, Case{Qt::ShiftModifier, screen->before}}) {
        screen->grid->FocusCell(1, 1, true);
        screen->grid->setFocus();
        QWidget *inGrid = QApplication::focusWidget();   // the grid or its cell editor
        ASSERT_TRUE(inGrid == screen->grid || screen->grid->isAncestorOf(inGrid));
        QTest::keyClick(inGrid, Qt::Key_F6, c.mods);
        EXPECT_EQ(QApplication::focusWidget(), c.target) << c.mods;
    }
}

TEST_F(FrameHelpTest, F8InAGridReadsOutTheColumnInVisionImpairedMode)
{
    struct Case { bool vi; Qt::KeyboardModifiers mods; bool described; };
    const Case cases[] = {
        {true, Qt::NoModifier, true},
        {true, Qt::ShiftModifier, false},
        {true, Qt::ControlModifier, false},
        {false, Qt::NoModifier, false},
    };
    for (const Case &c : cases) {
        VisionImpairedMode = c.vi;
        LinksScreen *screen = ShowLinks();
        ASSERT_NE(screen, nullptr);
        screen->grid->FocusCell(1, 1, true);
        QString text;
        const int shown = WithDialog<TTableColumnDescriptionForm>(
            [&] { QTest::keyClick(screen->grid, Qt::Key_F8, c.mods); },
            [&](TTableColumnDescriptionForm *form) {
                text = form->columnMemo->toPlainText();
                QTest::mouseClick(form->closeButton, Qt::LeftButton);
            });
        EXPECT_EQ(shown, c.described ? 1 : 0) << c.vi << " " << c.mods;
        // The screen's own key handler sees the key first; a described
        // column ends the key's handling there.
        if (c.described) {
            EXPECT_EQ(screen->ownKeys.count(Qt::Key_F8), 1);
        } else {
            EXPECT_TRUE(screen->ownKeys.contains(Qt::Key_F8));
        }
        if (c.described) {
            EXPECT_TRUE(text.contains("Amount paid")) << text.toStdString();
            EXPECT_FALSE(text.contains("  Amount paid")) << text.toStdString();
            EXPECT_TRUE(text.contains("Enter one line for each payer.")) << text.toStdString();
        }
        Show(401);   // leave, so the next case gets a fresh screen
    }
}

TEST_F(FrameHelpTest, OccupationHelpLinksOpenTheirHelpAndOtherScreenLinksStayTheScreens)
{
    LinksScreen *screen = ShowLinks();
    ASSERT_NE(screen, nullptr);
    SetHelpKeyword(screen->occupation, QStringLiteral("occ_a|occ_b"));
    TDuloHelpViewer::Instance()->hide();
    for (TTextLbl *label : {screen->occupation, screen->plain}) {
        label->repaint();
        ASSERT_EQ(label->ScreenLinkCount(), 1);
    }

    QTest::mouseClick(screen->plain, Qt::LeftButton, {}, screen->plain->GetScreenLink(0).Rect.center());
    EXPECT_EQ(screen->ownScreenClicks, QList<int>{4});
    EXPECT_FALSE(TDuloHelpViewer::Instance()->isVisible());

    QTest::mouseClick(screen->occupation, Qt::LeftButton, {}, screen->occupation->GetScreenLink(0).Rect.center());
    EXPECT_TRUE(TDuloHelpViewer::Instance()->isVisible());
    EXPECT_EQ(screen->ownScreenClicks, QList<int>{4});
}

TEST_F(FrameHelpTest, PrePopConfirmationFocusAndTheHelpFile)
{
    const QString helpFile = QDir(QCoreApplication::applicationDirPath()).filePath("DULO2008.HLP");
    ApplicationHelpFile.clear();
    LinksScreen *screen = ShowLinks();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(ApplicationHelpFile, helpFile);
    EXPECT_EQ(window_->focusWidget(), screen->preview);
    EXPECT_EQ(screen->attention->Text(), QStringList{" "});
    EXPECT_EQ(screen->alerts->isHidden(), FieldChecked(2456));

    // In vision-impaired mode the screen keeps its focus and its attention text.
    VisionImpairedMode = true;
    Show(401);
    screen = ShowLinks();
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(window_->focusWidget(), screen->preview);
    EXPECT_EQ(screen->attention->Text(), QStringList{"Enter one line for each payer."});
}

}  // namespace
}  // namespace dulo
