#include "framework/HyperlinksFormUnit.h"
#include "framework/Notes.h"
#include "framework/Savebox.h"
#include "framework/TableColumnDescriptionFormUnit.h"
#include "framework/TaxEstimateFrameUnit.h"
#include "framework/Textlbl.h"
#include "framework/viHelperFormUnit.h"
#include "store/DuloFields.h"
#include "tests/framework/FrameworkTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace dulo;

TEST(CheckTaxFileName, NamesAndFlags)
{
    const QString dir = QStringLiteral("/data/Returns");
    struct Case {
        const char *name;
        bool invalid;
        bool wrongExtension;
        const char *path;
    } cases[] = {
        {"myreturn", false, false, "/data/Returns/myreturn.tax"},
        {"myreturn.", false, false, "/data/Returns/myreturn.tax"},
        {"  a.TaX ", false, false, "/data/Returns/a.TaX"},   // the case the user typed stays
        {"my.return", true, true, nullptr},
        {".tax", true, true, nullptr},
        {"my return", false, false, "/data/Returns/my return.tax"},
        {"my_return", true, false, nullptr},
        {"../x.tax", true, false, nullptr},   // folders never pass
        {"sub/x.tax", true, false, nullptr},
        {"~old-1", false, false, "/data/Returns/~old-1.tax"},
    };
    for (const Case &c : cases) {
        bool invalid = false, wrong = false;
        QString path;
        CheckTaxFileName(QString::fromLatin1(c.name), invalid, wrong, path, dir);
        EXPECT_EQ(invalid, c.invalid) << c.name;
        EXPECT_EQ(wrong, c.wrongExtension) << c.name;
        if (c.path) {
            EXPECT_EQ(path, QString::fromLatin1(c.path)) << c.name;
        }
    }
}

namespace {
struct SaveBoxTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QFile f(dir.filePath(QStringLiteral("Existing.TAX")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        box = std::make_unique<TfrmSaveBox>();
        box->SetDirectory(dir.path());
    }
    void TearDown() override
    {
        box.reset();
        QDir::setCurrent(previous);
    }
    // Shows the dialog, types a name and presses the action button.
    void Try(const QString &name)
    {
        box->show();
        box->edtFName->clear();
        QTest::keyClicks(box->edtFName, name);
        QTest::mouseClick(box->btnAction, Qt::LeftButton);
    }
    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<TfrmSaveBox> box;
    test::ScriptedDialogs dialogs;
};
}  // namespace

TEST_F(SaveBoxTest, SaveModeChecksAndAsksBeforeOverwriting)
{
    box->SetSaveMode();
    EXPECT_EQ(box->FileList->count(), 1);   // the capitalised extension is listed too
    EXPECT_EQ(box->lblCurrentDir->text(), QDir(dir.path()).absolutePath());

    Try(QStringLiteral("my.return"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("File extension must be .TAX")});
    EXPECT_EQ(box->result(), 0);

    dialogs.clear();
    dialogs.answer(mrNo);
    Try(QStringLiteral("Existing.TAX"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("File exists - Overwrite?")});
    EXPECT_EQ(dialogs.shown()[0].style, BoxStyle::YesNo);
    EXPECT_TRUE(box->isVisible());

    // Typed blanks and underscores are refused by the name box itself.
    box->edtFName->clear();
    QTest::keyClicks(box->edtFName, QStringLiteral("my_ne w..x"));
    EXPECT_EQ(box->edtFName->text(), QStringLiteral("mynew.x"));

    dialogs.clear();
    Try(QStringLiteral("NewReturn"));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(box->result(), QDialog::Accepted);
    EXPECT_EQ(box->FileName(), QDir(dir.path()).absoluteFilePath(QStringLiteral("NewReturn.tax")));
}

TEST_F(SaveBoxTest, OpenModeNeedsAnExistingFile)
{
    box->SetOpenMode();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Open File"));
    EXPECT_EQ(box->btnAction->text(), QStringLiteral("&Open"));
    Try(QStringLiteral("missing"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("File not found")});

    box->FileList->setCurrentRow(0);
    EXPECT_EQ(box->edtFName->text(), QStringLiteral("Existing.TAX"));
    QTest::mouseClick(box->btnAction, Qt::LeftButton);
    EXPECT_EQ(box->result(), QDialog::Accepted);
    EXPECT_EQ(box->FileName(), QDir(dir.path()).absoluteFilePath(QStringLiteral("Existing.TAX")));
}

// The Open box lists and opens a return's backup (the damaged-file message
// sends the user there); the Save box neither lists nor takes that name.
TEST_F(SaveBoxTest, OnlyTheOpenBoxTakesABackup)
{
    {
        QFile f(dir.filePath(QStringLiteral("Smith.BAK")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    box->SetSaveMode();
    EXPECT_EQ(box->FileList->count(), 1);
    Try(QStringLiteral("Smith.BAK"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("File extension must be .TAX")});
    EXPECT_NE(box->result(), QDialog::Accepted);

    dialogs.clear();
    box->SetOpenMode();
    ASSERT_EQ(box->FileList->count(), 2);
    EXPECT_EQ(box->FileList->item(1)->text(), QStringLiteral("Smith.BAK"));
    Try(QStringLiteral("Smith.BAK"));
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(box->result(), QDialog::Accepted);
    EXPECT_EQ(box->FileName(), QDir(dir.path()).absoluteFilePath(QStringLiteral("Smith.BAK")));
    Try(QStringLiteral("notes.txt"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("File extension must be .TAX or .BAK")});
}

namespace {
struct NotesTest : ::testing::Test {
    void SetUp() override
    {
        AllocateFieldStore();
        DataChanged = false;
    }
    void TearDown() override { FreeFieldStore(); }
};
}  // namespace

TEST_F(NotesTest, EmptyFieldBecomesAListOnlyWhenClosed)
{
    for (bool typeSomething : {false, true}) {
        ClearField(TNotesForm::kNotesField);
        SetFieldType(TNotesForm::kNotesField, dtNone);
        DataChanged = false;
        auto *notes = new TNotesForm;
        SetNotesButtonTag(1);
        notes->show();
        EXPECT_EQ(GetFieldType(TNotesForm::kNotesField), dtNone);
        EXPECT_TRUE(notes->Notes->toPlainText().isEmpty());
        if (typeSomething) {
            notes->Notes->setFocus();
            QTest::keyClicks(notes->Notes, QStringLiteral("ring the agent"));
        }
        QTest::mouseClick(notes->BtnCancel, Qt::LeftButton);   // frees the window
        test::ProcessQueued();
        EXPECT_EQ(GetFieldType(TNotesForm::kNotesField), dtList);
        ASSERT_NE(GetFieldLst(TNotesForm::kNotesField), nullptr);
        EXPECT_EQ(*GetFieldLst(TNotesForm::kNotesField),
                  typeSomething ? QStringList{QStringLiteral("ring the agent")} : QStringList{});
        EXPECT_EQ(DataChanged, typeSomething);
        EXPECT_EQ(NotesButtonTag(), 0);
    }

    // An existing list is shown again.
    auto *notes = new TNotesForm;
    notes->show();
    EXPECT_EQ(notes->Notes->toPlainText(), QStringLiteral("ring the agent"));
    notes->close();
}

TEST(ColumnDescription, HeadingAndDescriptionText)
{
    EXPECT_EQ(CleanDescriptionText(QStringLiteral("Gross\r\namount  \t x")), QStringLiteral("Gross amount x"));
    TTableColumnDescriptionForm form;
    EXPECT_EQ(form.columnMemo->toPlainText(), QStringLiteral("The heading for this column is unknown."));
    form.SetHeading(QStringLiteral("Gross\ramount"));
    form.SetDescription(QStringLiteral("Before tax"));
    EXPECT_EQ(form.columnMemo->toPlainText(),
              QStringLiteral("The heading for this column is \"Gross amount\".\n"
                             "The following text is associated with this column:\nBefore tax"));
    form.show();
    QTest::keyClick(form.columnMemo, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(Hyperlinks, ListsTheLinksOfAScreensLabels)
{
    QWidget screen;
    screen.resize(400, 200);
    auto *panel = new QWidget(&screen);
    panel->setGeometry(0, 0, 400, 200);
    auto *label = new TTextLbl(panel);
    label->setGeometry(0, 0, 400, 100);
    label->SetText(QStringList{QStringLiteral("<J562>Read more<.> <Hhttps://example.org>site<.> <J7> <.>")});
    screen.grab();

    THyperlinksForm form;
    form.Fill(&screen);
    ASSERT_EQ(form.hyperlinksListBox->count(), 2);   // the blank caption is dropped
    EXPECT_FALSE(form.okayButton->isEnabled());
    form.show();
    const QRect second = form.hyperlinksListBox->visualItemRect(form.hyperlinksListBox->item(1));
    QTest::mouseClick(form.hyperlinksListBox->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    EXPECT_TRUE(form.okayButton->isEnabled());
    int topic = 0;
    QString address;
    ASSERT_TRUE(form.Chosen(topic, address));
    EXPECT_EQ(topic, -1);
    EXPECT_EQ(address, QStringLiteral("https://example.org"));

    THyperlinksForm empty;
    QWidget plain;
    empty.Fill(&plain);
    EXPECT_EQ(empty.hyperlinksListBox->count(), 0);
    EXPECT_FALSE(empty.okayButton->isEnabled());
}

TEST(ShortcutKeys, EscapeInTheMemoCloses)
{
    TviHelperForm form;
    form.show();
    EXPECT_EQ(form.Memo1->toPlainText().split(QLatin1Char('\n')).size(), 19);
    EXPECT_EQ(form.Memo1->textCursor().position(), 0);
    QTest::keyClick(form.Memo1, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST(EstimateFrame, ShowsThePageAndNoEstimate)
{
    TTaxEstimateFrame frame;
    frame.show();
    EXPECT_TRUE(frame.EstimateTextLbl->isHidden());
    EXPECT_TRUE(frame.EstimateBorderShape->isHidden());
    frame.SetScreenNumber(501);
    EXPECT_EQ(frame.screenIdStaticText->text(), QStringLiteral("   Screen 501"));
    EXPECT_EQ(frame.ScreenNumber(), 501);
    frame.screenIdStaticText->setText(QStringLiteral("marker"));
    frame.SetScreenNumber(501);   // same page: the caption is not rewritten
    EXPECT_EQ(frame.screenIdStaticText->text(), QStringLiteral("marker"));
    frame.ShowEstimate();
    frame.UpdateEstimate();
    EXPECT_TRUE(frame.EstimateTextLbl->isHidden());
}
