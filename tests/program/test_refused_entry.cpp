// An edit box whose entry is refused keeps the page whatever moves the
// interview on: Next, Prev, Yes, No, the navigator, by mouse or by key. The
// box's message shows once and nothing of the screen is stored.
#include "tests/program/ProgramFixture.h"

#include "framework/NavigatorFrame.h"
#include "framework/TaxEdit.h"
#include "program/PageTable.h"
#include "program/ScreenRegistry.h"

#include <QSignalSpy>
#include <QTreeWidget>


namespace dulo {
namespace {

using test::ProgramTest;

// A page whose own screen gives way to the test's screen while a test runs.
constexpr int kRefusedPage = 601;

// Three boxes bound to fields, each answer button shown; Yes and No go to
// page 501 as a screen's answer handler would.
class TEntryScreen : public TChildForm {
public:
    explicit TEntryScreen(QWidget *owner) : TChildForm(owner)
    {
        ShowNextButton = ShowPrevButton = ShowYesButton = ShowNoButton = true;
        Declare({
            decl::Edit(QStringLiteral("edtTFN"), {10, 10, 150, 21}, 1, ntTFN),
            decl::Edit(QStringLiteral("edtDate"), {10, 40, 150, 21}, 262, ntDate),
            decl::Edit(QStringLiteral("edtAmount"), {10, 70, 150, 21}, 514, ntCurrency).Range(0, 9999),
        });
        AnswerHandler = [](QObject *sender) {
            if (sender == FrameWnd->BtnYes || sender == FrameWnd->BtnNo)
                GoToPage(501);
            else if (sender == FrameWnd->BtnNext)
                ++InterviewPosition.screen;
        };
    }
};

struct RefusedEntryTest : ProgramTest {
    void SetUp() override
    {
        ProgramTest::SetUp();
        QApplication::setActiveWindow(window_.get());
    }
    TScreenClassOverride entryScreen_{ScreenClassOfPage(kRefusedPage),
                                      [](QWidget *owner) -> TChildForm * { return new TEntryScreen(owner); }};
    TTaxEdit *Box(const char *name) const { return frame_->CurrentScreen()->Find<TTaxEdit>(QString::fromLatin1(name)); }
    void Accelerator(QPushButton *button, Qt::Key key)
    {
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        ASSERT_TRUE(clicked.count() > 0 || clicked.wait(2000)) << button->objectName().toStdString();
        QCoreApplication::sendPostedEvents();
    }
    void Run(const std::string &move)
    {
        if (move == "Alt+N")
            Accelerator(frame_->BtnNext, Qt::Key_N);
        else if (move == "Next click")
            Click(frame_->BtnNext);
        else if (move == "Alt+Y")
            Accelerator(frame_->BtnYes, Qt::Key_Y);
        else if (move == "Alt+O")
            Accelerator(frame_->BtnNo, Qt::Key_O);
        else if (move == "navigator")
            ClickNavigator(QStringLiteral("Deductions"));
        else if (move == "Prev")
            Click(frame_->BtnPrev);
    }
    void ClickNavigator(const QString &node)
    {
        QTreeWidget *tree = frame_->navigatorFrame->navigatorTreeView;
        const auto found = tree->findItems(node, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        tree->scrollToItem(found.first());
        QApplication::processEvents();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(found.first()).topLeft() + QPoint(10, 5));
        QCoreApplication::sendPostedEvents();
    }
};

TEST_F(RefusedEntryTest, ARefusedEntryStopsEveryMoveAndAValidOneMovesOn)
{
    struct Entry {
        const char *box;
        int field;
        const char *refused;
        const char *message;
        const char *valid;
        const char *stored;   // the field's text
    } entries[] = {
        {"edtTFN", 1, "123456789", "Invalid tax file number", "123456782", "123 456 782"},
        {"edtDate", 262, "31/02/2008", "The date must be in dd/mm/yyyy format.", "010708", "01/07/2008"},
        {"edtAmount", 514, "12345", "Value must be between 0 and 9999", "500", nullptr},
    };
    const char *moves[] = {"Alt+N", "Next click", "Alt+Y", "Alt+O", "navigator", "Prev"};
    for (const Entry &e : entries) {
        for (const char *move : moves) {
            const std::string at = std::string(e.box) + " / " + move;
            frame_->DiscardScreen();
            ClearAllFields();
            Show(kRefusedPage);
            ASSERT_EQ(Shown(), kRefusedPage) << at;
            TTaxEdit *box = Box(e.box);
            box->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(box->hasFocus()) << at;
            QTest::keyClicks(box, QString::fromLatin1(e.refused));
            dialogs_.clear();
            Run(move);
            EXPECT_EQ(Shown(), kRefusedPage) << at;
            EXPECT_EQ(dialogs_.texts(), QStringList{QString::fromLatin1(e.message)}) << at;
            EXPECT_TRUE(FieldIsEmpty(e.field)) << at;
            EXPECT_TRUE(Box(e.box)->hasFocus()) << at;

            // The same move with a valid entry leaves the page and stores it.
            box = Box(e.box);
            box->clear();
            QTest::keyClicks(box, QString::fromLatin1(e.valid));
            dialogs_.clear();
            Run(move);
            EXPECT_NE(Shown(), kRefusedPage) << at;
            EXPECT_TRUE(dialogs_.texts().isEmpty()) << at;
            if (e.stored)
                EXPECT_EQ(GetFieldStr(e.field), QString::fromLatin1(e.stored)) << at;
            else
                EXPECT_EQ(GetFieldVal(e.field), 500) << at;
        }
    }
}

}  // namespace
}  // namespace dulo
