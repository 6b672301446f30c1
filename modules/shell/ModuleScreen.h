#pragma once
// The base of a module's question screens: a screen whose show handler the
// module's frame runs when the screen is shown and again, with the frame as
// sender, after it loaded another worksheet into the screen.
#include "framework/Child.h"
#include "framework/ControlRoutines.h"
#include "store/VariableManager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QShowEvent>

namespace dulo::shell {

class TModuleScreen : public TChildForm {
    Q_OBJECT
public:
    using TChildForm::TChildForm;

    // The screen's show handler: registers its hooks with the frame.
    virtual void ChildFormShow(QObject *sender) {}

    // Whether the frame may keep the screen, hidden, once it is left, and
    // show it again the next time its page comes instead of making a new
    // one. Such a screen builds the same controls whatever the return holds.
    virtual bool KeptBetweenShows() const { return false; }
    // The frame keeps the screen after the user left it.
    virtual void Parked() {}
    // Before the frame loads and shows the kept screen again: the screen
    // puts itself back to what a new one of its page is, and reads what it
    // read from the return when made. False when it cannot; the frame then
    // makes a new one.
    virtual bool Renewed() { return false; }

protected:
    void showEvent(QShowEvent *event) override
    {
        TChildForm::showEvent(event);
        if (!event->spontaneous())
            ChildFormShow(this);
    }
    // The screen itself shows nothing of the focus: taking it on the way to
    // its first control, or passing it on, need not paint the whole page
    // again (its controls paint their own focus).
    void focusInEvent(QFocusEvent *) override {}
    void focusOutEvent(QFocusEvent *) override {}
};

// Lines broken to fit a width with text variables measured by their values.
using ::dulo::FitShownLines;

// A text label with its lines broken to fit its width: a text label lays its
// lines out as written and never wraps.
inline TControlDecl FitTextLbl(const QString &name, const QRect &bounds, const QString &lines)
{
    return decl::TextLbl(name, bounds, FitShownLines(lines, bounds.width() - 4));
}

// The caption a screen reader reads for a box whose visible caption stands
// apart from it (a table cell's heading, a caption drawn beside it): the
// box's accessible name, so no text hidden in the form's colour is needed.
inline void SetReaderCaption(QWidget *box, const QString &caption) { box->setAccessibleName(caption.trimmed()); }

// A list the user may not change (and a screen reader so may skip) is read
// through a read-only box beside it: the box shows the list's current text
// and carries it as its accessible name, following every change at once.
inline void MirrorListForReader(QComboBox *list, QLineEdit *reader)
{
    reader->setReadOnly(true);
    const auto copy = [list, reader] {
        reader->setText(list->currentText());
        reader->setAccessibleName(list->currentText());
    };
    copy();
    QObject::connect(list, &QComboBox::currentTextChanged, reader, copy);
}

}  // namespace dulo::shell
