#include "framework/TaxEdit.h"

#include "framework/ControlRoutines.h"

#include "platform/DateFormats.h"
#include "tests/framework/FrameworkTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

using namespace dulo;
using dulo::test::ProcessQueued;

namespace {

struct TaxEditTest : ::testing::Test {
    void SetUp() override
    {
        window = test::ActiveWindow();
        edit = new TTaxEdit(window.get());
        edit->setGeometry(10, 10, 150, 24);
        other = new QLineEdit(window.get());
        other->setGeometry(10, 50, 150, 24);
        edit->show();
        other->show();
        SetTodayForTesting(QDate(2008, 8, 1));
    }
    void TearDown() override { SetTodayForTesting(QDate()); }

    // Focus in, type, focus out to the next box; queued work done.
    void Enter(const QString &keys)
    {
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, keys);
        other->setFocus(Qt::TabFocusReason);
        ProcessQueued();
    }

    std::unique_ptr<QWidget> window;
    TTaxEdit *edit = nullptr;
    QLineEdit *other = nullptr;
    test::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(TaxEditTest, CurrencyEnteredZeroAndMinus)
{
    edit->SetNumericType(ntCurrency);
    Enter(QStringLiteral("0"));
    EXPECT_EQ(edit->NumValue(), 0.0011L);
    EXPECT_EQ(edit->text(), QStringLiteral("0"));

    edit->clear();
    Enter(QStringLiteral("00"));
    EXPECT_EQ(edit->NumValue(), 0.0L);
    EXPECT_EQ(edit->text(), QString());

    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("250"));
    const int beeps = BeepCount();
    QTest::keyClicks(edit, QStringLiteral("-"));
    EXPECT_EQ(edit->text(), QStringLiteral("-250"));
    QTest::keyClicks(edit, QStringLiteral("-x"));
    EXPECT_EQ(BeepCount(), beeps + 2);
    EXPECT_EQ(edit->text(), QStringLiteral("-250"));
    other->setFocus();
    ProcessQueued();
    EXPECT_EQ(edit->NumValue(), -250.0L);
    EXPECT_TRUE(dialogs.shown().empty());

    edit->setText(QStringLiteral("250-"));   // pasted
    EXPECT_EQ(edit->NumValue(), -250.0L);
}

TEST_F(TaxEditTest, CentsBoxLengthAndRounding)
{
    edit->SetDecimals(2);
    edit->SetMaxLength(9);
    edit->SetNumericType(ntCurrencyCnt);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("12345678"));
    EXPECT_EQ(edit->text(), QStringLiteral("123456"));

    struct Case {
        bool rounding;
        const char *shown;
    } cases[] = {{true, "12.35"}, {false, "12.00"}};
    for (const Case &c : cases) {
        edit->SetUseRounding(c.rounding);
        edit->clear();
        Enter(QStringLiteral("12.346"));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.rounding;
    }
}

TEST_F(TaxEditTest, DateBoxAcceptsSixDigitsAndRefusesImpossibleDates)
{
    edit->SetNumericType(ntDate);
    Enter(QStringLiteral("010708"));
    EXPECT_EQ(edit->text(), QStringLiteral("01/07/2008"));
    EXPECT_EQ(edit->Date(), QDate(2008, 7, 1));
    EXPECT_TRUE(other->hasFocus());

    edit->clear();
    const int beeps = BeepCount();
    Enter(QStringLiteral("31/02/2008"));
    ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("The date must be in dd/mm/yyyy format.")});
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("31/02/2008"));
    EXPECT_EQ(edit->Date(), QDate(2008, 7, 1));   // unchanged

    edit->clear();
    other->setFocus();
    ProcessQueued();
    EXPECT_EQ(edit->DateValue(), kNoDate);
}

// Qt cannot refuse a focus change: the box takes the focus back after its
// message, once, and the box that briefly had the focus checks nothing.
TEST_F(TaxEditTest, RefusedEntryReclaimsFocusOnceWithoutReentry)
{
    auto *mandatoryNeighbour = new TTaxEdit(window.get());
    mandatoryNeighbour->SetNumericType(ntCurrency);
    mandatoryNeighbour->SetMandatory(true);
    mandatoryNeighbour->setGeometry(10, 90, 150, 24);
    mandatoryNeighbour->show();

    edit->SetNumericType(ntABN);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("12345678901"));
    mandatoryNeighbour->setFocus(Qt::TabFocusReason);
    ProcessQueued();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Invalid Australian Business Number (ABN)")});
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_FALSE(TCustomNumEdit::FocusReclaimPending());

    // Leaving again refuses again, once.
    dialogs.clear();
    other->setFocus(Qt::TabFocusReason);
    ProcessQueued();
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(edit->hasFocus());
}

// A command asks before it takes the focus: a refused entry answers no at
// once, with its message shown once, and keeps the focus; so does a box
// whose refusal is on its way after a mouse press took the focus.
TEST_F(TaxEditTest, FocusButtonStopsAtARefusedEntry)
{
    auto *button = new QPushButton(QStringLiteral("Next"), window.get());
    button->setGeometry(10, 130, 80, 24);
    button->show();
    edit->SetNumericType(ntTFN);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("123456789"));
    EXPECT_FALSE(FocusButton(button));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Invalid tax file number")});
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("123456789"));

    dialogs.clear();
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_FALSE(FocusButton(button));
    QTest::mouseRelease(button, Qt::LeftButton);
    ProcessQueued();
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_TRUE(edit->hasFocus());

    edit->setText(QStringLiteral("123456782"));
    dialogs.clear();
    EXPECT_TRUE(FocusButton(button));
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("123 456 782"));
    ProcessQueued();
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(TaxEditTest, BusinessNumberBox)
{
    edit->SetNumericType(ntABN);
    for (const char *accepted : {"", "1234", "53004085616"}) {
        edit->setText(QString::fromLatin1(accepted));
        Enter(QString());
        EXPECT_TRUE(dialogs.shown().empty()) << accepted;
    }
    EXPECT_EQ(edit->text(), QStringLiteral("53 004 085 616"));
}

TEST_F(TaxEditTest, RangeMandatoryAndCharacterSets)
{
    edit->SetNumericType(ntCurrency);
    edit->SetMinVal(1);
    edit->SetMaxVal(100);
    edit->SetValidate(true);
    Enter(QStringLiteral("0"));
    EXPECT_TRUE(dialogs.shown().empty());
    edit->clear();
    Enter(QStringLiteral("150"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Value must be between 1 and 100")});
    EXPECT_TRUE(edit->hasFocus());

    // Mandatory means nothing to text, postcode and identifier boxes.
    for (TNumericType t : {ntNone, ntSpecial, ntPCode, ntTFN}) {
        dialogs.clear();
        edit->SetValidate(false);
        edit->SetNumericType(t);
        edit->SetMandatory(true);
        edit->clear();
        Enter(QString());
        EXPECT_TRUE(dialogs.shown().empty()) << t;
    }

    // Escape is not a control key; a type without characters refuses keys.
    edit->SetNumericType(ntNumeric);
    edit->SetValidChars(QString());
    edit->clear();
    edit->setFocus();
    const int beeps = BeepCount();
    QTest::keyClicks(edit, QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_EQ(BeepCount(), beeps + 3);
}

TEST(ValidChars, Notation)
{
    QSet<QChar> set;
    ASSERT_TRUE(ParseValidChars(QStringLiteral("-,0..9,,"), set));
    EXPECT_TRUE(set.contains(QLatin1Char(',')) && set.contains(QLatin1Char('5')) && set.contains(QLatin1Char('-')));
    EXPECT_EQ(set.size(), 12);
    EXPECT_FALSE(ParseValidChars(QStringLiteral("0..9,ab"), set));
    EXPECT_TRUE(set.isEmpty());

    dulo::test::ScriptedDialogs dialogs;
    TTaxEdit edit;
    edit.SetValidChars(QStringLiteral("ab"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Bad ValidChars property ab !")});
}

TEST(TaxEditFormat, LayoutsByType)
{
    struct Case {
        TNumericType type;
        int decimals;
        int maxLength;
        long double value;
        const char *shown;
    } cases[] = {
        {ntCurrency, -1, 0, 1234.5L, "1235"},   // the layout rounds halves away from zero
        {ntCurrency, -1, 0, -2.5L, "-3"},
        {ntCurrencyCnt, -1, 0, 2.125L, "2.12"},  // fractions first go to the even neighbour
        {ntCurrencyCnt, -1, 0, kEnteredZero, "0.00"},
        {ntDec2, -1, 6, kEnteredZero, "000.00"},
        {ntPercentage, 1, 0, kEnteredZero, "0.0%"},
        {ntPercentage, 2, 0, 12.5L, "12.50%"},
        {ntDecimals4, -1, 0, 0.00005L, ""},
        {ntDecimals4, -1, 0, 1.23456L, "1.2346"},
        {ntNumeric, -1, 0, 0.001L, ""},
    };
    for (const Case &c : cases) {
        TTaxEdit e;
        e.SetNumericType(c.type);
        if (c.decimals >= 0)
            e.SetDecimals(c.decimals);
        if (c.maxLength > 0)
            e.SetMaxLength(c.maxLength);
        e.SetNumValue(c.value);
        EXPECT_EQ(e.text(), QString::fromLatin1(c.shown)) << int(c.type);
    }
}

// Two decimal separators can only be pasted; the entry is refused like any
// other instead of ending the program's event handling.
TEST_F(TaxEditTest, PastedTextThatIsNoNumberIsRefused)
{
    edit->SetNumericType(ntCurrencyCnt);
    edit->setFocus();
    edit->setText(QStringLiteral("1.2.3"));
    other->setFocus(Qt::TabFocusReason);
    ProcessQueued();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("'1.2.3' is not a valid floating point value")});
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(TaxEditTest, KeyFilteringByType)
{
    struct Case {
        TNumericType type;
        TQLVDataType qlv;
        bool capitalise;
        const char *typed;
        const char *kept;
    } cases[] = {
        {ntNone, atNone, true, "john o'neil", "John O'neil"},
        {ntNone, atQuestion, false, "yN", "N"},             // the lodgment type's set and length win
        {ntMedicare, atNone, false, "1234 5678a", "1234 5678"},
        {ntPercentage, atNone, false, "12.5%x", "12.5%"},
        {ntDate, atNone, false, "01-07/2008", "0107/2008"},
        {ntNone, atRestrictedNameText, false, "Ann_Lee-Smith", "AnnLee-Smith"},
    };
    for (const Case &c : cases) {
        TTaxEdit box(window.get());
        box.SetNumericType(c.type);
        box.SetQLVDataType(c.qlv);
        box.SetCapitaliseWords(c.capitalise);
        box.show();
        box.setFocus();
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.kept)) << c.typed;
    }
}

// MaxLength holds what the user types; the box's own layouts (the minus in
// front, group blanks, the percent sign) are never cut, so a value visits
// the box and goes back to its field unchanged.
TEST_F(TaxEditTest, WidestValuesShowWholeAndGoBackUnchanged)
{
    struct Kind {
        const char *name;
        TNumericType type;
        int maxLength;
        QString typed, shown;
        long double value;   // amount boxes; 0 for the identifier boxes
        QString negativeTyped, negativeShown;
    };
    const Kind kinds[] = {
        {"whole dollars", ntCurrency, 6, QStringLiteral("123456"), QStringLiteral("123456"), 123456.0L,
         QStringLiteral("123456-"), QStringLiteral("-123456")},
        {"cents", ntCurrencyCnt, 9, QStringLiteral("123456.78"), QStringLiteral("123456.78"), 123456.78L,
         QStringLiteral("123456.78-"), QStringLiteral("-123456.78")},
        {"whole numbers", ntNumeric, 4, QStringLiteral("9999"), QStringLiteral("9999"), 9999.0L, QString(), QString()},
        {"percentage", ntPercentage, 5, QStringLiteral("100"), QStringLiteral("100.00%"), 100.0L, QString(), QString()},
        {"tax file number", ntTFN, 9, QStringLiteral("123456782"), QStringLiteral("123 456 782"), 0, QString(), QString()},
        {"business number", ntABN, 11, QStringLiteral("53004085616"), QStringLiteral("53 004 085 616"), 0, QString(), QString()},
        {"company number", ntACN, 9, QStringLiteral("004085616"), QStringLiteral("004 085 616"), 0, QString(), QString()},
        {"Medicare number", ntMedicare, 12, QStringLiteral("2123456701"), QStringLiteral("2123 45670 1"), 0, QString(), QString()},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        dialogs.clear();
        edit->SetNumericType(k.type);
        edit->SetMaxLength(k.maxLength);
        const bool amount = k.value != 0;
        struct Entry {
            QString typed, shown;
            long double value;
        };
        std::vector<Entry> entries = {{k.typed, k.shown, k.value}};
        if (!k.negativeTyped.isEmpty())
            entries.push_back({k.negativeTyped, k.negativeShown, -k.value});
        for (const Entry &e : entries) {
            SCOPED_TRACE(e.typed.toStdString());
            // Typed.
            edit->clear();
            Enter(e.typed);
            EXPECT_EQ(edit->text(), e.shown);
            if (amount) {
                EXPECT_EQ(edit->NumValue(), e.value);
            }
            // Loaded from its field, visited and stored back.
            edit->clear();
            if (amount)
                edit->SetNumValue(e.value);
            else
                edit->SetValueText(e.shown);
            EXPECT_EQ(edit->text(), e.shown);
            Enter(QString());
            EXPECT_EQ(edit->text(), e.shown);
            if (amount) {
                EXPECT_EQ(edit->NumValue(), e.value);
            }
            EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        }
    }
}

TEST_F(TaxEditTest, TypingAndPastingPastMaxLengthAreRefused)
{
    edit->SetNumericType(ntCurrency);
    edit->SetMaxLength(6);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("1234567"));
    EXPECT_EQ(edit->text(), QStringLiteral("123456"));
    // Over the limit after the minus: no more digits, but deleting works.
    QTest::keyClicks(edit, QStringLiteral("-"));
    EXPECT_EQ(edit->text(), QStringLiteral("-123456"));
    QTest::keyClicks(edit, QStringLiteral("7"));
    EXPECT_EQ(edit->text(), QStringLiteral("-123456"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("-12345"));

    // Pasting (Ctrl+V, whose key text is the control character 22) past the
    // limit is refused as a whole.
    const auto paste = [this] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
        QApplication::sendEvent(edit, &press);
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("9876543"));
    edit->clear();
    paste();
    EXPECT_EQ(edit->text(), QString());
    QGuiApplication::clipboard()->setText(QStringLiteral("98"));
    edit->setText(QStringLiteral("1234"));
    edit->end(false);
    paste();
    EXPECT_EQ(edit->text(), QStringLiteral("123498"));
    paste();
    EXPECT_EQ(edit->text(), QStringLiteral("123498"));

    // A text box: the limit counts characters typed over a selection too.
    edit->SetNumericType(ntNone);
    edit->SetMaxLength(3);
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("abcd"));
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QStringLiteral("x"));
}

TEST_F(TaxEditTest, RangeMessageShowsWholeBounds)
{
    struct Case {
        long double low, high;
        const char *typed;
        const char *message;
    } cases[] = {
        {0, 9999999, "10000000", "Value must be between 0 and 9999999"},
        {-1000000, 1000000, "1000001", "Value must be between -1000000 and 1000000"},
        {0, 99999999999.0L, "999999999999", "Value must be between 0 and 99999999999"},
    };
    edit->SetNumericType(ntCurrency);
    edit->SetValidate(true);
    for (const Case &c : cases) {
        dialogs.clear();
        edit->SetMinVal(c.low);
        edit->SetMaxVal(c.high);
        edit->clear();
        Enter(QString::fromLatin1(c.typed));
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromLatin1(c.message)});
        edit->clear();
        other->setFocus();
        ProcessQueued();
    }
}
