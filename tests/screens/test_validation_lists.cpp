// The error list (8201), the review list (8202) and the checklist (8203):
// the store's messages listed, the move to a message's screen and the
// store emptied after the user acts on a message.
#include "tests/screens/ScreenFlow.h"

#include "screens/ValidationLists.h"
#include "validation/ValidationMessages.h"

#include <QLabel>
#include <QListWidget>

namespace dulo {
namespace {

using test::ScreenFlowTest;

struct TMessage {
    QString text;
    int page;
    int code;
};

class ValidationListTest : public ScreenFlowTest {
protected:
    // The passes find these errors and warnings on the lodgment pages (the
    // frame also runs them on every Navigation page).
    void Find(const QList<TMessage> &errors, const QList<TMessage> &warnings)
    {
        TFrameServices &s = FrameServices();
        s.validateReturn = [errors](bool) {
            if (InterviewPosition.section != 82)
                return 0;
            for (const TMessage &m : errors)
                StoreValidationMessage(m.text, m.page, m.code);
            return int(errors.size());
        };
        s.validateWarnings = [warnings] {
            if (InterviewPosition.section != 82)
                return 0;
            for (const TMessage &m : warnings)
                StoreValidationMessage(m.text, m.page, m.code);
            return int(warnings.size());
        };
    }
    QListWidget *List() const { return Control<QListWidget>(QStringLiteral("ListBox1")); }
    void DoubleClick(int row)
    {
        QListWidget *list = List();
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::sendPostedEvents();
    }
};

const QList<TMessage> kErrors = {{"The tax file number is missing.", 201, 4101},
                                 {"Partnership income needs a name.", 1501, 4202}};

TEST_F(ValidationListTest, TheErrorsAreListedWithTheFirstSelected)
{
    Find(kErrors, {});
    ShowFresh(8201);
    ASSERT_EQ(ShownClass(), "TValidScr");
    EXPECT_EQ(frame_->TitleLabel->text(), "Errors");
    ASSERT_EQ(List()->count(), 2);
    EXPECT_EQ(List()->item(1)->text(), "Partnership income needs a name.");
    EXPECT_EQ(List()->currentRow(), 0);
    EXPECT_EQ(frame_->CurrentScreen()->HelpContext, 4101);
    List()->setCurrentRow(1);
    EXPECT_EQ(frame_->CurrentScreen()->HelpContext, 4202);
}

TEST_F(ValidationListTest, ActingOnAMessageGoesToItsScreenAndEmptiesTheStore)
{
    // A double-click on a page-1501 error: the frame redirects to 1502.
    Find(kErrors, {});
    ShowFresh(8201);
    DoubleClick(1);
    EXPECT_EQ(Shown(), 1502);
    EXPECT_TRUE(ValidationMessages.isEmpty());

    // Next with a message selected; the blank key as a double-click.
    ShowFresh(8201);
    ASSERT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 201);
    ShowFresh(8201);
    QTest::keyClick(List(), Qt::Key_Space);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Shown(), 201);

    // The review list: Next goes to the message's page, Yes to the checklist
    // whatever is selected.
    Find({}, {{"Check your interest.", 1301, 5001}, {"Check your dividends.", 1401, 5002}});
    ShowFresh(8201);
    ASSERT_EQ(ShownClass(), "TAuditScr");
    EXPECT_TRUE(frame_->BtnYes->isVisible());
    List()->setCurrentRow(1);
    ASSERT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 1401);
    EXPECT_TRUE(ValidationMessages.isEmpty());
    ShowFresh(8202);
    List()->setCurrentRow(1);
    ASSERT_TRUE(Step("Yes").isEmpty());
    EXPECT_EQ(Shown(), 8203);
    EXPECT_EQ(ShownClass(), "TCheckList");
    EXPECT_FALSE(frame_->BtnIntHelp->isVisible());
}

TEST_F(ValidationListTest, MessagesOfPagesWithoutAScreenLeadToTheScreenOfTheirField)
{
    // The checks name pages that have no screen of their own: the business
    // item's simplified tax system answers (219), the payer numbers of the
    // family tax benefit claim's maintenance payers (2801, in the module:
    // here the module is missing, so its page says so) and item D9 (4401).
    // A message from a section that failed (page 0) has no screen at all.
    const QList<TMessage> errors = {{"S1 - Are you eligible to enter the STS?", 219, 11},
                                    {"Payer number does not start at 1 or is not sequential ", 2801, 437},
                                    {"D9 - amount", 4401, 13},
                                    {"Validation error in Income items", 0, 14}};
    Find(errors, {});
    const struct {
        int row, shown;
        const char *screen;
    } cases[] = {{0, 1701, "TQ11_01"}, {1, 7800, "TQFTBNoDLL"}, {2, 4501, "TQ32_01"}};
    for (const auto &c : cases) {
        ShowFresh(8201);
        auto *list = qobject_cast<TValidScr *>(frame_->CurrentScreen());
        ASSERT_TRUE(list);
        List()->setCurrentRow(c.row);
        list->ListBox1DblClick();
        // Kept until the screen of the message stands.
        EXPECT_EQ(ValidationMessages.size(), 4) << c.row;
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Shown(), c.shown) << c.row;
        EXPECT_EQ(ShownClass(), c.screen) << c.row;
        EXPECT_TRUE(ValidationMessages.isEmpty()) << c.row;
    }
    EXPECT_TRUE(dialogs_.texts().filter(QStringLiteral("out of range")).isEmpty());

    // Page 0: said, and the user stays on the full list, by double-click and
    // by Next alike.
    for (const char *how : {"double-click", "Next"}) {
        ShowFresh(8201);
        dialogs_.clear();
        List()->setCurrentRow(3);
        if (QLatin1String(how) == QLatin1String("Next"))
            Step("Next");
        else
            DoubleClick(3);
        EXPECT_EQ(dialogs_.texts(), QStringList{"Dulo cannot take you to a screen for this message."}) << how;
        EXPECT_EQ(Shown(), 8201) << how;
        EXPECT_EQ(ValidationMessages.size(), 4) << how;
        EXPECT_EQ(List()->count(), 4) << how;
    }
}

TEST_F(ValidationListTest, AnEmptyStoreNeverShowsTheLists)
{
    Find({}, {});
    for (int page : {8201, 8202}) {
        ShowFresh(page);
        EXPECT_EQ(Shown(), 8203) << page;
    }
}

TEST_F(ValidationListTest, ALongMessageWrapsAndItsItemGrows)
{
    const QString longText = QString(QStringLiteral("This message is far too long for one line of the list. ")).repeated(5);
    Find({{"Short.", 201, 1}, {longText, 201, 2}}, {});
    ShowFresh(8201);
    QListWidget *list = List();
    QCoreApplication::processEvents();
    const int shortHeight = list->visualItemRect(list->item(0)).height();
    const int longHeight = list->visualItemRect(list->item(1)).height();
    EXPECT_GE(longHeight, 2 * shortHeight + 4);
    EXPECT_LT(list->visualItemRect(list->item(1)).width(), list->viewport()->width() + 1);
}

TEST_F(ValidationListTest, VisionImpairedModeReplacesTheErrorsText)
{
    Find(kErrors, {});
    VisionImpairedMode = true;
    ShowFresh(8201);
    VisionImpairedMode = false;
    auto *label = Control<TTextLbl>(QStringLiteral("TextLbl1"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Text().value(0), "<T1>Dulo has found the following errors:<.>");
    EXPECT_EQ(label->Text().value(7), "You cannot lodge electronically until you have fixed all errors.");
}

}  // namespace
}  // namespace dulo
