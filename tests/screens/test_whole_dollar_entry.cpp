// Cents typed into a box that takes whole dollars (or another whole
// number): the point is refused with a beep, and so are the digits typed
// right after it - joined to the dollars they would make a hundred times
// the amount. The stored amount is the whole dollars typed. Every kind of
// whole-number box: the amount boxes of the pages (and of the modules'
// pages, built of the same boxes), the boxes of the lodgment's own lists
// and the whole-dollar columns of tables; the cents boxes take cents as
// before.
#include "tests/screens/ScreenFlow.h"

#include "framework/TaxEdit.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"

#include <QVBoxLayout>

namespace dulo {
namespace {

class WholeDollarEntry : public test::ScreenFlowTest {};

TEST_F(WholeDollarEntry, EveryWholeNumberBoxKindKeepsTheDollarsTyped)
{
    struct Kind {
        const char *name;
        TNumericType type;
        TQLVDataType qlv;
        const char *typed;
        const char *shown;       // the text after typing
        long double value;       // NumValue after leaving (amount kinds)
    } const kinds[] = {
        {"dollars", ntCurrency, atNone, "1500.50", "1500", 1500},
        {"dollars, negative", ntCurrency, atNone, "-12345.67", "-12345", -12345},
        {"whole number", ntNumeric, atNone, "7.5", "7", 7},
        {"list dollars", ntNone, atDollar, "1500.50", "1500", 0},
        {"list dollars, negative", ntNone, atDollarNegative, "302.99", "302", 0},
        {"list whole number", ntNone, atInteger, "12.0", "12", 0},
        {"cents (takes cents)", ntCurrencyCnt, atNone, "1500.50", "1500.50", 1500.5L},
        {"list cents (takes cents)", ntNone, atDollarCents, "1500.50", "1500.50", 0},
    };
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *box = new TTaxEdit(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        box->ForceNumericType(k.type);
        box->SetMaxLength(12);
        if (k.qlv != atNone)
            box->SetQLVDataType(k.qlv);
        box->clear();
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QString::fromLatin1(k.typed));
        EXPECT_EQ(box->text().toStdString(), k.shown);
        other->setFocus(Qt::TabFocusReason);
        QCoreApplication::sendPostedEvents();
        if (box->IsAmountType())
            EXPECT_EQ(double(box->NumValue()), double(k.value));
        if (k.qlv != atNone)
            box->SetQLVDataType(atNone);
    }

    // The digits after a refused point are refused only while nothing else
    // is typed: a point, Backspace and another digit make "17".
    box->ForceNumericType(ntCurrency);
    box->clear();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, QStringLiteral("15."));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("7"));
    EXPECT_EQ(box->text(), QStringLiteral("17"));
    // Leaving the box and coming back starts afresh.
    QTest::keyClicks(box, QStringLiteral("."));
    other->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("5"));
    EXPECT_EQ(box->text(), QStringLiteral("175"));
}

TEST_F(WholeDollarEntry, AWholeDollarColumnKeepsTheDollarsTyped)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *grid = new TXGrid(&window);
    layout->addWidget(grid);
    window.resize(600, 300);
    grid->SetColCount(2);
    grid->SetDisplay({QStringLiteral("Dollars|1|1|8|0|F|F|0|F|||0|0|0|F|F|F"),
                      QStringLiteral("Cents|1|1|11|0|F|F|2|F|||0|0|0|F|F|F")});
    window.show();
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    grid->setFocus();
    QApplication::processEvents();
    const struct {
        int col;
        const char *typed, *shown;
    } cells[] = {{0, "1500.50", "1500"}, {0, "99.", "99"}, {1, "1500.50", "1500.50"}};
    int row = 1;
    for (const auto &c : cells) {
        SCOPED_TRACE(c.typed);
        grid->FocusCell(c.col, row, true);
        QApplication::processEvents();
        TInplaceEdit *editor = grid->InplaceEditor();
        ASSERT_TRUE(editor && editor->isVisible());
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        EXPECT_EQ(editor->text().toStdString(), c.shown);
        QTest::keyClick(editor, Qt::Key_Return);
        ++row;
    }
    // Typing on after a Backspace is taken.
    grid->FocusCell(0, row, true);
    QApplication::processEvents();
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("15."));
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Backspace);
    QTest::keyClicks(grid->InplaceEditor(), QStringLiteral("7"));
    EXPECT_EQ(grid->InplaceEditor()->text(), QStringLiteral("17"));
}

// On the pages: the rental property's gross rent (2403) and the allowances
// table (602) store the dollars typed.
TEST_F(WholeDollarEntry, PagesStoreTheDollarsTyped)
{
    Preset(QString());
    ShowFresh(2403);
    ASSERT_EQ(Shown(), 2403);
    EXPECT_EQ(Step(QStringLiteral("type edtGross 12345.67")).toStdString(), "");
    EXPECT_EQ(Step(QStringLiteral("leave")).toStdString(), "");
    frame_->SaveScreenToFields();
    EXPECT_EQ(double(GetFieldVal(717, false)), 12345.0);

    Preset(QString());
    ShowFresh(602);
    ASSERT_EQ(Shown(), 602);
    EXPECT_EQ(Step(QStringLiteral("cell XGrid1 0 1 Travel")).toStdString(), "");
    EXPECT_EQ(Step(QStringLiteral("cell XGrid1 1 1 1500.50")).toStdString(), "");
    auto *grid = Control<TXGrid>(QStringLiteral("XGrid1"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("1500"));
}

}  // namespace
}  // namespace dulo
