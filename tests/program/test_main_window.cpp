// The main window: autosave by the timer's count, the save prompt on close,
// the view switch, a picture of the window on a Navigation page with the
// fonts it resolves, the buttons of the welcome pages, hints, About's
// memory figure and the calculator.
#include "tests/program/ProgramFixture.h"

#include "framework/NavigatorFrame.h"
#include "framework/TaxEstimateFrameUnit.h"
#include "store/LodgedLock.h"

#include "framework/HelpViewer.h"
#include "framework/Textlbl.h"
#include "program/AboutForm.h"
#include "program/PageTable.h"
#include "program/ScreenRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolTip>
#include <QTreeWidget>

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

// The toolbar's Save always shows the save box with the current file's name;
// over the existing file it asks before overwriting, and No keeps the file
// as it was. (The autosave, above, writes without asking.)
TEST_F(ProgramTest, SaveShowsTheSaveBoxWithTheCurrentNameAndAsksBeforeOverwriting)
{
    const QString path = FilePath("mine.tax");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("as it was");
    file.close();
    SetFieldStr(1, "123456782");
    CurrentReturnFileName = path;
    Show(401);
    QStringList proposed;
    window_->ExecFileBox = [&](TfrmSaveBox &box) {
        proposed << box.FileName();
        box.SetDirectory(dir_.path());
        box.edtFName->setText(box.FileName());
        box.btnAction->click();
        return box.result() == QDialog::Accepted;
    };
    for (TModalResult answer : {mrNo, mrYes}) {
        dialogs_.clear();
        dialogs_.answer(answer);
        DataChanged = true;
        QTest::mouseClick(window_->SaveBtn, Qt::LeftButton);
        EXPECT_EQ(dialogs_.texts(), QStringList{QStringLiteral("File exists - Overwrite?")});
        if (answer == mrNo) {
            EXPECT_TRUE(DataChanged);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "as it was");
            file.close();
        }
    }
    EXPECT_EQ(proposed, QStringList({"mine.tax", "mine.tax"}));
    EXPECT_FALSE(DataChanged);   // saved at the Yes
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_NE(file.readAll(), "as it was");
}

TEST_F(ProgramTest, ClosingAsksToSaveOnlyAChangedReturnWithAFileName)
{
    Show(401);
    DataChanged = true;
    window_->close();   // no file name: closes without a question
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(ProgramTest, ClosingLeavesTheUsersFilesInTheCurrentFolderAlone)
{
    // The program writes no file of these names, so a file that has one is
    // the user's own.
    for (const char *name : {"DULO2008.OXR", "Lodge.p7m"}) {
        QFile f(FilePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    Show(401);
    window_->close();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_TRUE(QFile::exists(FilePath("DULO2008.OXR")));
    EXPECT_TRUE(QFile::exists(FilePath("Lodge.p7m")));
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

// A page with a label of plain and bold runs, an edit box and the
// navigator, drawn the way the user sees it.
// The test puts its own screen in the place of a page's screen while it runs.
constexpr int kPicturePage = 2501;

class TPictureScreen : public TChildForm {
public:
    explicit TPictureScreen(QWidget *owner) : TChildForm(owner)
    {
        ShowNextButton = ShowPrevButton = true;
        Declare({
            decl::TextLbl(QStringLiteral("lblQuestion"), {10, 10, 600, 40}, QStringLiteral("<J1;T1>Bold<.><J2> plain<.>")),
            decl::Label(QStringLiteral("lblGross"), {10, 60, 300, 17}, QStringLiteral("Gross payments")),
            decl::Edit(QStringLiteral("edtGross"), {400, 58, 120, 21}, 163, ntCurrency),
        });
    }
};

struct MainWindowPictureTest : ProgramTest {
    TScreenClassOverride pictureScreen_{ScreenClassOfPage(kPicturePage),
                                        [](QWidget *owner) -> TChildForm * { return new TPictureScreen(owner); }};
};

// The layouts are made for Arial's metrics: "Arial" must resolve to a font
// with the same advance widths (Liberation Sans), not to a wider fallback.
TEST(Fonts, ArialResolvesToAFontWithArialsMetrics)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(10);
    const QString sample = QStringLiteral("The quick brown fox jumps over the lazy dog");
    // Arial's advance widths at 10 points on a 96 dpi screen.
    EXPECT_NEAR(QFontMetrics(arial).horizontalAdvance(sample), 257, 1) << QFontInfo(arial).family().toStdString();
    QFont bold = arial;
    bold.setBold(true);
    EXPECT_GT(QFontMetrics(bold).horizontalAdvance(sample), QFontMetrics(arial).horizontalAdvance(sample));
}

TEST_F(MainWindowPictureTest, PlainAndBoldRunsTheNavigatorAndItsArrows)
{
    Show(kPicturePage);
    ASSERT_EQ(frame_->Layout, plNavigation);
    QApplication::processEvents();
    const QPixmap picture = window_->grab();
    EXPECT_EQ(picture.size(), QSize(800, 575));
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/main_window_%1.png").arg(kPicturePage)));

    // The window's own font is bold; the screen's controls are plain Arial 10.
    EXPECT_TRUE(QFontInfo(window_->font()).bold());
    TChildForm *screen = frame_->CurrentScreen();
    for (const char *name : {"lblQuestion", "lblGross", "edtGross"}) {
        const QFontInfo info(screen->Find<QWidget>(QString::fromLatin1(name))->font());
        EXPECT_FALSE(info.bold()) << name;
        EXPECT_EQ(info.pointSize(), 10) << name;
    }
    // Each run of the label is measured in its own font: "Bold" bold, the
    // rest in the label's plain font.
    auto *label = screen->Find<TTextLbl>(QStringLiteral("lblQuestion"));
    ASSERT_EQ(label->JumpCount(), 2);
    QFont plain = label->font();
    QFont bold = plain;
    bold.setBold(true);
    EXPECT_NEAR(label->GetJump(0).Rect.width(), QFontMetrics(bold, label).horizontalAdvance(QStringLiteral("Bold")), 1);
    EXPECT_NEAR(label->GetJump(1).Rect.width(), QFontMetrics(plain, label).horizontalAdvance(QStringLiteral(" plain")), 1);
    EXPECT_NE(QFontMetrics(bold, label).horizontalAdvance(QStringLiteral("Bold")),
              QFontMetrics(plain, label).horizontalAdvance(QStringLiteral("Bold")));

    // The navigator: 8-point plain, its title bold.
    TNavigatorFrame *navigator = frame_->navigatorFrame;
    QTreeWidget *tree = navigator->navigatorTreeView;
    EXPECT_EQ(QFontInfo(tree->font()).pointSize(), 8);
    EXPECT_FALSE(QFontInfo(tree->font()).bold());
    EXPECT_TRUE(QFontInfo(navigator->titlePanel->font()).bold());

    // Topic arrows are drawn: in the arrow's square of a collapsed topic
    // some pixels differ from the row's background.
    const auto found = tree->findItems(QStringLiteral("Deductions"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTreeWidgetItem *topic = found.first();
    ASSERT_FALSE(topic->isExpanded());
    tree->scrollToItem(topic);
    QApplication::processEvents();
    const QRect row = tree->visualItemRect(topic);
    const QImage view = tree->viewport()->grab().toImage();
    ASSERT_TRUE(view.rect().contains(row.topLeft()));
    const int h = row.height();
    const QRect arrow((h - 12) / 2 + row.left() - 20 + 2, row.top() + (h - 12) / 2, 12, 12);
    ASSERT_GE(arrow.left(), 0);
    const QColor background = view.pixelColor(row.right() - 1, row.center().y());
    int arrowPixels = 0;
    for (int x = arrow.left(); x <= arrow.right(); ++x)
        for (int y = arrow.top(); y <= arrow.bottom(); ++y)
            arrowPixels += view.pixelColor(x, y) != background;
    EXPECT_GT(arrowPixels, 10);

    // A caption of 40 characters is not cut at the panel's edge: it wraps
    // within the tree's width onto the lines its row holds.
    EXPECT_EQ(frame_->ControlPanel->width(), 175);
    const auto total = tree->findItems(QStringLiteral("Total reportable fringe benefits amounts"),
                                       Qt::MatchEndsWith | Qt::MatchRecursive);
    ASSERT_EQ(total.size(), 1);
    TNavigatorItem *item = TNavigatorFrame::ItemOf(total.first());
    ASSERT_EQ(item->GetCaption().size(), 40);
    total.first()->parent()->setExpanded(true);
    tree->scrollToItem(total.first());
    QApplication::processEvents();
    const QRect rect = tree->visualItemRect(total.first());
    const QFontMetrics fm(tree->font());
    EXPECT_LE(rect.right() + 1, tree->viewport()->width());
    const int left = rect.left() + 20 + 2;
    const QRect wrapped = fm.boundingRect(QRect(0, 0, tree->viewport()->width() - left - 2, 1000), Qt::TextWordWrap,
                                          item->GetCaption());
    EXPECT_GT(wrapped.height(), fm.height());   // more than one line
    EXPECT_GE(rect.height(), wrapped.height());
    EXPECT_FALSE(tree->horizontalScrollBar()->isVisible());
}

TEST_F(ProgramTest, TheWelcomePagesShowOnlyHelpAndAbout)
{
    ASSERT_EQ(Shown(), 51);
    for (QPushButton *b : {window_->NewBtn, window_->OpenBtn, window_->SaveBtn, window_->InterviewBtn,
                           window_->CalculBtn, window_->NotesBtn, window_->Infobtn})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_TRUE(window_->HelpBtn->isVisible());
    EXPECT_TRUE(window_->AboutBtn->isVisible());
    Show(401);
    for (QPushButton *b : {window_->NewBtn, window_->OpenBtn, window_->SaveBtn, window_->InterviewBtn,
                           window_->CalculBtn, window_->NotesBtn})
        EXPECT_TRUE(b->isVisible()) << b->objectName().toStdString();

    // Hints stay up ten seconds and are at most 400 pixels wide.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), window_->NewBtn->mapToGlobal(QPoint(5, 5)));
    window_->NewBtn->setToolTip(window_->Infobtn->toolTip());
    QApplication::sendEvent(window_->NewBtn, &help);
    const QStringList lines = QToolTip::text().split(QLatin1Char('\n'));
    EXPECT_GE(lines.size(), 2);
    for (const QString &line : lines)
        EXPECT_LE(QFontMetrics(QToolTip::font()).horizontalAdvance(line), 400);
    QToolTip::hideText();
}

TEST_F(ProgramTest, TheHelpWindowClosesWithTheProgram)
{
    Show(501);   // the section overviews hide More
    Click(frame_->BtnIntHelp);
    ASSERT_TRUE(TDuloHelpViewer::Instance()->isVisible());
    window_->close();
    EXPECT_FALSE(TDuloHelpViewer::Instance()->isVisible());
}

TEST_F(ProgramTest, AboutShowsThePhysicalMemoryInKilobytes)
{
    EXPECT_GT(TotalPhysicalMemoryKB(), 0u);
    TAboutForm about(nullptr, false);
    const QRegularExpression shown(QStringLiteral("^Total Physical Memory ([0-9]+)k$"));
    const QRegularExpressionMatch match = shown.match(about.TotMemLbl->text());
    ASSERT_TRUE(match.hasMatch()) << about.TotMemLbl->text().toStdString();
    EXPECT_GT(match.captured(1).toULongLong(), 0u);
    EXPECT_EQ(SystemMemoryText, match.captured(1));
}

// The calculator: the desktop's own by fixed names, from absolute folders of
// the search path only, started without arguments.
TEST_F(ProgramTest, CalculatorStartsTheDesktopsCalculatorOrSaysItIsMissing)
{
    QTemporaryDir bin;
    auto place = [&](const char *name, bool executable) {
        QFile f(bin.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                    : QFile::ReadOwner | QFile::WriteOwner);
    };
    place("gnome-calculator", false);   // not executable: passed over
    place("galculator", true);
    place("kcalc", true);
    EXPECT_EQ(FindCalculator(bin.path()), bin.filePath(QStringLiteral("kcalc")));
    EXPECT_EQ(FindCalculator(QStringLiteral("relative/bin")), QString());
    EXPECT_EQ(FindCalculator(QString()), QString());

    QStringList started;
    window_->StartProgram = [&](const QString &program) {
        started << program;
        return true;
    };
    Show(401);
    window_->CalculatorSearchPath = QStringLiteral("relative") + QDir::listSeparator() + bin.path();
    Click(window_->CalculBtn);
    EXPECT_EQ(started, QStringList{bin.filePath(QStringLiteral("kcalc"))});
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_TRUE(window_->CalculBtn->isEnabled());

    QTemporaryDir empty;
    window_->CalculatorSearchPath = empty.path();
    Click(window_->CalculBtn);
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(dialogs_.texts(), QStringList{QStringLiteral("Can't find ...")});
    EXPECT_TRUE(window_->CalculBtn->isEnabled());
}

}  // namespace
}  // namespace dulo
