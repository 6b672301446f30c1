// Every list box of the interview that picks its item from typed letters
// (type-ahead): Tab, Shift+Tab and Enter are not typed letters. A choice made
// and then left with Tab stays, and what is typed next lands in the next
// control, keys sent as the keyboard sends them (to the focused window).
#include "tests/screens/ScreenFlow.h"

#include "program/FrameWnd.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace dulo {
namespace {

struct TTypeAheadCase {
    const char *name;
    int callerType;     // the worksheet type a worksheet page is opened for (0: none)
    QString preset;
    int page;
    const char *combo;
    QString choose;     // letters typed in the box to choose its item
    QString chosen;     // the item they choose
    QString next;       // the control Tab moves to
    QString typed;      // typed there
    QString landed;     // the next control's text afterwards
};

class TypeAheadKeys : public test::ScreenFlowTest {
protected:
    static QWidget *Focus() { return QApplication::focusWidget(); }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(static_cast<QWidget *>(nullptr), key, modifiers);
        QCoreApplication::sendPostedEvents();
    }
    static void Type(const QString &text)
    {
        QTest::keyClicks(static_cast<QWidget *>(nullptr), text);
        QCoreApplication::sendPostedEvents();
    }

    QStringList Run(const TTypeAheadCase &c)
    {
        QStringList faults;
        const QString name = QString::fromLatin1(c.name);
        auto fault = [&](const QString &text) { faults << name + QStringLiteral(": ") + text; };
        frame_->CallerWorksheetType = c.callerType;
        Preset(c.preset);
        dialogs_.clear();
        ShowFresh(c.page);
        auto *combo = Control<QComboBox>(QLatin1String(c.combo));
        if (!combo) {
            fault(QStringLiteral("page %1 (%2) has no list box %3").arg(Shown()).arg(ShownClass(), c.combo));
            return faults;
        }
        combo->setFocus(Qt::TabFocusReason);
        Type(c.choose);
        if (combo->currentText() != c.chosen)
            fault(QStringLiteral("typing \"%1\" chose \"%2\", expected \"%3\"").arg(c.choose, combo->currentText(), c.chosen));
        const int index = combo->currentIndex();
        auto kept = [&](const char *after) {
            if (combo->currentIndex() != index || combo->currentText() != c.chosen)
                fault(QStringLiteral("after %1 the box holds \"%2\"").arg(QLatin1String(after), combo->currentText()));
        };

        Key(Qt::Key_Return);
        kept("Enter");
        if (Shown() != c.page)
            fault(QStringLiteral("Enter moved to page %1").arg(Shown()));

        Key(Qt::Key_Tab);
        kept("Tab");
        QWidget *next = Focus();
        if (next == combo || !next) {
            fault(QStringLiteral("Tab did not move on"));
            return faults;
        }
        if (next->objectName() != c.next)
            fault(QStringLiteral("Tab moved to %1, expected %2").arg(next->objectName(), c.next));
        Type(c.typed);
        kept("typing in the next control");
        if (auto *edit = qobject_cast<QLineEdit *>(next); edit && edit->text() != c.landed)
            fault(QStringLiteral("%1 holds \"%2\", expected \"%3\"").arg(next->objectName(), edit->text(), c.landed));

        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        if (Focus() != combo)
            fault(QStringLiteral("Shift+Tab from %1 went to %2").arg(c.next, Focus() ? Focus()->objectName() : "nothing"));
        kept("Shift+Tab back");
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        if (Focus() == combo)
            fault(QStringLiteral("Shift+Tab did not leave the box"));
        kept("Shift+Tab");
        if (!dialogs_.texts().isEmpty())
            fault(QStringLiteral("messages: ") + dialogs_.texts().join(QLatin1String(" | ")));
        return faults;
    }
};

TEST_F(TypeAheadKeys, TabShiftTabAndEnterKeepTheChoice)
{
    const QString pensioner = QStringLiteral("27 = \"01/01/1940\"\n");
    const TTypeAheadCase cases[] = {
        {"title", 0, "", 201, "TitleComboBox1", "Doc", "Doctor", "TaxEdit1", "Smith", "Smith"},
        {"postal state", 0, "", 203, "cbxState", "V", "VIC", "TaxEdit6", "3000", "3000"},
        {"home state", 0, "", 204, "cbxState", "Q", "QLD", "TaxEdit6", "4000", "4000"},
        {"business description", 0, "", 1703, "DescriptionComboBox", "B", "Bakery Product Manufacturing (Non-factory based)", "HelpBtn", "1", ""},
        {"deferred loss description", 0, "", 1805, "DescriptionComboBox", "B", "Bakery Product Manufacturing (Non-factory based)", "TypeComboBox", "P", ""},
        {"senior veteran code", 0, pensioner, 5608, "VeteranCodeCombobox", "W", "W – your spouse is a veteran, war widow or war widower", "HelpBtn", "x", ""},
        {"pensioner veteran code", 0, pensioner, 5306, "cbobxVeteranCode", "X", "X – both V and W apply to you", "HelpBtn", "x", ""},
        {"asset type", 10, "", 4003, "AssetTypeComboBox", "Mo", "Motor vehicles", "edPrivUse", "10", "10"},
    };
    QStringList faults;
    for (const TTypeAheadCase &c : cases)
        faults << Run(c);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace dulo
