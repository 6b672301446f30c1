#pragma once
// The screen-flow driver: the main window started as the program starts it
// (test::ProgramTest) plus what a question screen's tests need to walk it as
// a user does.
//
//   Preset(text)        empties the store and loads fields, grid rows and
//                       worksheets in the recompute fixtures' format
//                       (tests/store/RecalcFixture.h)
//   Expect(text)        the lines of the text that the store does not hold;
//                       "n = value" lines (";" separates several on a line)
//   Step(step)          one step of a flow, below
//   ShownClass()        the class name of the screen shown (placeholder
//                       pages give "TPlaceholderScreen")
//   Control<T>(name)    a control of the shown screen by its name
//   ShowFresh(page)     drops the shown screen unstored and unchecked, then
//                       shows the page (Show runs the shown screen's leave
//                       check first, as the frame does)
//   AddReturnFile()     puts a return file into the current folder (page 0
//                       shows only when one exists, else page 1)
//
// A screen's flow table is one table of TFlowCase rows, each run by RunFlow:
// preset, page shown first, steps, page reached, fields and message texts
// (and the pages visited before, for Prev).
//
// Steps (separated by ";"; a step's text runs to its end, double quotes
// keep blanks at its ends):
//   Next  Prev  Yes  No  Decide  Close   press the frame's button (a press
//                                        moves the focus out of the box
//                                        that has it, so exit handlers run)
//   answer Yes|No|OK|Cancel              answers the next message box
//   type NAME text                       focuses edit box NAME, empties it
//                                        and types the text key by key
//   set NAME text                        sets the text without typing and
//                                        without focusing the box (its own
//                                        check on leaving does not run)
//   leave                                moves the focus out of the focused
//                                        control (its exit handler runs)
//   click NAME                           clicks a check box, radio button or
//                                        button of the screen
//   choose NAME text                     selects the combo box item with
//                                        that text
//   cell NAME col row text               types into a grid cell and presses
//                                        Enter
//   show PAGE                            shows a page as screens do
#include "tests/program/ProgramFixture.h"
#include "tests/store/RecalcFixture.h"

#include "framework/MyGrids.h"
#include "framework/XGrid.h"
#include "store/ProgramState.h"
#include "store/TextVariables.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace dulo::test {

// What a page asks before it deletes an item that holds data.
inline const QString kDataExists = QStringLiteral(
    "Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for this item "
    "will be lost");

struct TFlowCase {
    const char *name;
    QString preset;            // fixture inputs
    int start;                 // the page shown first
    QString steps;             // ";"-separated steps
    int reached;               // the page shown at the end
    QString expect;            // "n = value" lines the store must hold
    QStringList messages;      // every message box text shown, in order
    QList<int32_t> history = {};   // the pages visited before (Prev walks them)
};

class ScreenFlowTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        RegisterTextVariables();   // as the program's splash does
        window_->activateWindow();
        // Offscreen a window may never report itself active; the tests do not
        // depend on it, the wait only lets activation settle where it happens.
        (void)QTest::qWaitForWindowActive(window_.get());
    }

    void Preset(const QString &text)
    {
        frame_->DiscardScreen();
        LoadFixtureInputs(text);
        DataChanged = false;
    }

    void ShowFresh(int page)
    {
        frame_->DiscardScreen();
        Show(page);
    }

    void AddReturnFile(const QString &name = QStringLiteral("EXISTING.TAX"))
    {
        QFile file(FilePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write("return");
    }

    // Failures come as standard strings so that a failing test prints them.
    using TFailures = std::vector<std::string>;
    static TFailures Failures(const QStringList &lines)
    {
        TFailures out;
        for (const QString &line : lines)
            out.push_back(line.toStdString());
        return out;
    }

    TFailures Expect(const QString &text, const QString &name = QString()) const
    {
        QString lines;
        for (QString line : QString(text).replace(QLatin1Char(';'), QLatin1Char('\n')).split(QLatin1Char('\n'))) {
            line = line.trimmed();
            if (!line.isEmpty())
                lines += (line.startsWith(QLatin1String("expect ")) ? line : QStringLiteral("expect ") + line) + '\n';
        }
        return Failures(CheckFixtureExpectations(name, lines));
    }

    QString ShownClass() const
    {
        if (!frame_->CurrentScreen())
            return QString();
        return QString::fromLatin1(frame_->CurrentScreen()->metaObject()->className()).section(QStringLiteral("::"), -1);
    }

    template <class T> T *Control(const QString &name) const
    {
        return frame_->CurrentScreen() ? frame_->CurrentScreen()->findChild<T *>(name) : nullptr;
    }

    // Runs one step; an empty result means it could be done.
    QString Step(const QString &stepText)
    {
        const QString step = stepText.trimmed();
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString name = step.section(QLatin1Char(' '), 1, 1);
        auto rest = [&](int from) {
            QString r = step.section(QLatin1Char(' '), from);
            if (r.size() >= 2 && r.startsWith(QLatin1Char('"')) && r.endsWith(QLatin1Char('"')))
                r = r.mid(1, r.size() - 2);
            return r;
        };
        const std::pair<const char *, QPushButton *> buttons[] = {
            {"Next", frame_->BtnNext}, {"Prev", frame_->BtnPrev}, {"Yes", frame_->BtnYes},
            {"No", frame_->BtnNo},     {"Decide", frame_->BtnDecide}, {"Close", frame_->BtnCancel}};
        for (auto [caption, button] : buttons) {
            if (verb == QLatin1String(caption)) {
                if (!button->isVisible())
                    return QStringLiteral("button %1 is not shown").arg(verb);
                QTest::mouseClick(button, Qt::LeftButton);
                QCoreApplication::sendPostedEvents();
                return QString();
            }
        }
        if (verb == QLatin1String("answer")) {
            static const QMap<QString, TModalResult> results{
                {"Yes", mrYes}, {"No", mrNo}, {"OK", mrOk}, {"Cancel", mrCancel}};
            if (!results.contains(name))
                return QStringLiteral("unknown answer %1").arg(name);
            dialogs_.answer(results.value(name));
            return QString();
        }
        if (verb == QLatin1String("show")) {
            Show(name.toInt());
            return QString();
        }
        if (verb == QLatin1String("leave")) {
            if (QWidget *w = QApplication::focusWidget())
                w->clearFocus();
            QCoreApplication::sendPostedEvents();
            return QString();
        }
        if (verb == QLatin1String("type") || verb == QLatin1String("set")) {
            auto *edit = Control<QLineEdit>(name);
            if (!edit)
                return QStringLiteral("no edit box %1").arg(name);
            if (verb == QLatin1String("set")) {
                edit->setText(rest(2));
            } else {
                edit->setFocus(Qt::TabFocusReason);
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                QTest::keyClicks(edit, rest(2));
            }
            return QString();
        }
        if (verb == QLatin1String("click")) {
            auto *button = Control<QAbstractButton>(name);
            if (!button)
                return QStringLiteral("no button %1").arg(name);
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
            QCoreApplication::sendPostedEvents();
            return QString();
        }
        if (verb == QLatin1String("choose")) {
            auto *combo = Control<QComboBox>(name);
            if (!combo)
                return QStringLiteral("no combo box %1").arg(name);
            const int index = combo->findText(rest(2));
            if (index < 0 && !rest(2).isEmpty())
                return QStringLiteral("%1 has no item %2").arg(name, rest(2));
            combo->setFocus(Qt::TabFocusReason);
            combo->setCurrentIndex(index);
            QCoreApplication::sendPostedEvents();
            return QString();
        }
        if (verb == QLatin1String("cell")) {
            auto *grid = Control<TXGrid>(name);
            if (!grid)
                return QStringLiteral("no grid %1").arg(name);
            const int col = step.section(QLatin1Char(' '), 2, 2).toInt();
            const int row = step.section(QLatin1Char(' '), 3, 3).toInt();
            grid->setFocus(Qt::TabFocusReason);
            grid->FocusCell(col, row, true);
            QCoreApplication::processEvents();
            QLineEdit *editor = grid->InplaceEditor();
            if (!editor || !editor->isVisible())
                return QStringLiteral("grid %1 shows no editor at %2, %3").arg(name).arg(col).arg(row);
            editor->selectAll();
            QTest::keyClicks(editor, rest(4));
            QTest::keyClick(editor, Qt::Key_Return);
            return QString();
        }
        return QStringLiteral("unknown step \"%1\"").arg(step);
    }

    // Runs a case; one line for each difference (empty when all hold).
    TFailures RunFlow(const TFlowCase &c)
    {
        QStringList failures;
        const QString name = QString::fromUtf8(c.name);
        Preset(c.preset);
        InterviewHistory = c.history;
        dialogs_.clear();
        Show(c.start);
        // The frame records a shown page only when it replaced another one.
        if (!c.history.isEmpty() && InterviewHistory.value(InterviewHistory.size() - 1) != c.start)
            InterviewHistory.append(c.start);
        if (Shown() != c.start)
            failures << QStringLiteral("%1: page %2 shown at the start, expected %3").arg(name).arg(Shown()).arg(c.start);
        for (const QString &step : c.steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString fault = Step(step);
            if (!fault.isEmpty()) {
                failures << name + QStringLiteral(": ") + fault;
                return Failures(failures);
            }
        }
        if (Shown() != c.reached)
            failures << QStringLiteral("%1: page %2 reached, expected %3").arg(name).arg(Shown()).arg(c.reached);
        for (const std::string &f : Expect(c.expect, name))
            failures << QString::fromStdString(f);
        if (dialogs_.texts() != c.messages)
            failures << QStringLiteral("%1: messages [%2], expected [%3]")
                            .arg(name, dialogs_.texts().join(QLatin1String(" | ")), c.messages.join(QLatin1String(" | ")));
        return Failures(failures);
    }
};

}  // namespace dulo::test
