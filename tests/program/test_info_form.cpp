// The Additional Information window: field 926 in and out, the refusal of
// characters the lodgment does not accept and the data-changed flag.
#include "tests/program/ProgramFixture.h"

#include "program/InfoForm.h"

#include <QPlainTextEdit>

namespace dulo {
namespace {

using test::ProgramTest;

class InfoFormTest : public ProgramTest {
protected:
    TInfoForm *Open()
    {
        window_->InfobtnClick();
        TInfoForm *form = window_->InfoForm();
        EXPECT_TRUE(form && form->isVisible());
        EXPECT_EQ(ControlTag(window_->Infobtn), 1);
        return form;
    }
    void Type(TInfoForm *form, const QString &text)
    {
        form->AddInfo->setFocus();
        QTest::keyClicks(form->AddInfo, text);
    }
    // Clicks Close; true when the window went away.
    bool CloseIt(TInfoForm *form)
    {
        QPointer<TInfoForm> guard(form);
        QTest::mouseClick(form->BtnCancel, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !guard || !guard->isVisible();
    }
};

TEST_F(InfoFormTest, InvalidCharactersKeepTheWindowOpen)
{
    for (const char *bad : {"Costs #4", "1 + 1"}) {
        ClearField(TInfoForm::kInfoField);
        dialogs_.clear();
        TInfoForm *form = Open();
        EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
        Type(form, QString::fromLatin1(bad));
        EXPECT_FALSE(CloseIt(form)) << bad;
        ASSERT_EQ(dialogs_.texts(),
                  QStringList{QStringLiteral("There are invalid characters. Valid characters for this dialogue are:\r"
                                             "A....Z a....z 0...9 ! @ $ % & * ( ) - = [ ] ; : ' \" , . ? / or a space "
                                             "character.")});
        EXPECT_EQ(dialogs_.shown()[0].icon, BoxIcon::Error);
        EXPECT_EQ(form->focusWidget(), form->AddInfo);
        form->AddInfo->clear();
        EXPECT_TRUE(CloseIt(form));
        EXPECT_EQ(ControlTag(window_->Infobtn), 0);
    }
}

TEST_F(InfoFormTest, LinesRoundTripThroughTheField)
{
    TInfoForm *form = Open();
    Type(form, QStringLiteral("Moved house in May."));
    QTest::keyClick(form->AddInfo, Qt::Key_Return);
    Type(form, QStringLiteral("Second job (casual): $300."));
    DataChanged = false;
    ASSERT_TRUE(CloseIt(form));
    EXPECT_TRUE(DataChanged);
    ASSERT_TRUE(GetFieldLst(926));
    EXPECT_EQ(*GetFieldLst(926), (QStringList{"Moved house in May.", "Second job (casual): $300."}));

    // Opened again, the lines are back; closed untouched, nothing changed.
    DataChanged = false;
    form = Open();
    EXPECT_EQ(form->AddInfo->toPlainText(), "Moved house in May.\nSecond job (casual): $300.");
    ASSERT_TRUE(CloseIt(form));
    EXPECT_FALSE(DataChanged);
    EXPECT_EQ(GetFieldLst(926)->size(), 2);
}

TEST_F(InfoFormTest, LineBreaksAloneStoreAnEmptyList)
{
    TInfoForm *form = Open();
    QTest::keyClick(form->AddInfo, Qt::Key_Return);
    QTest::keyClick(form->AddInfo, Qt::Key_Return);
    ASSERT_TRUE(CloseIt(form));
    ASSERT_EQ(GetFieldType(926), dtList);
    ASSERT_TRUE(GetFieldLst(926));
    EXPECT_TRUE(GetFieldLst(926)->isEmpty());
}

TEST_F(InfoFormTest, TheButtonShowsOnTheLastSectionsAndOpensTheWindow)
{
    Show(8101);
    EXPECT_FALSE(window_->Infobtn->isVisible());
    Show(8002);
    EXPECT_TRUE(window_->Infobtn->isVisible());
    Click(window_->Infobtn);
    ASSERT_TRUE(window_->InfoForm());
    EXPECT_EQ(window_->InfoForm()->windowTitle(), "Additional Information Schedule");
    EXPECT_TRUE(CloseIt(window_->InfoForm()));
}

}  // namespace
}  // namespace dulo

namespace dulo {
namespace {

// The window belongs to the return it was opened on: leaving that return
// stores the text into it first, and a text the schedule cannot carry keeps
// the return from being left.
TEST_F(InfoFormTest, ANewReturnTakesNothingFromTheOpenWindow)
{
    TInfoForm *form = Open();
    Type(form, QStringLiteral("Costs #4"));
    dialogs_.clear();
    window_->NewReturn();
    ASSERT_TRUE(window_->InfoForm() && window_->InfoForm()->isVisible());   // refused: nothing left
    EXPECT_EQ(dialogs_.texts().size(), 1);
    EXPECT_EQ(form->AddInfo->toPlainText(), "Costs #4");

    form->AddInfo->clear();
    Type(form, QStringLiteral("Moved house in May."));
    dialogs_.clear();
    dialogs_.answer(mrNo);   // do not save the current file
    window_->NewReturn();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window_->InfoForm() && window_->InfoForm()->isVisible());
    EXPECT_EQ(ControlTag(window_->Infobtn), 0);
    EXPECT_EQ(dialogs_.texts(), QStringList{QStringLiteral("Do you wish to save your current file?")});
    EXPECT_FALSE(GetFieldLst(926) && !GetFieldLst(926)->isEmpty());
}

}  // namespace
}  // namespace dulo
