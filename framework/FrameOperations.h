#pragma once
// Operations on the controls of a question screen that the program's
// interview frame and the loadable modules' frames share: check boxes acting
// as one answer, hints, tab order and label modes of a shown screen, and the
// handler of the message that clears a combo box's selection.
#include "framework/Textlbl.h"

#include <QObject>
#include <QString>

class QAbstractButton;
class QFont;
class QWidget;

namespace dulo {

// Makes the check boxes that share the box's parent act as one answer.
// Without toggle, checking the box unchecks every other check box of that
// parent and unchecking it changes nothing; with toggle, every other check
// box of that parent takes the opposite of the box's state. The other boxes
// are told apart from the box by their names.
void UncheckOtherCheckBoxes(QAbstractButton *box, bool toggle);

// How long a hint stays up, and how wide it may grow.
constexpr int kHintHidePauseMs = 10000;
constexpr int kHintMaxWidth = 400;

// Breaks a hint into lines no wider than maxWidth pixels in the font, at
// blanks where it can (a single word wider than that keeps its own line).
// Line breaks already in the hint stay.
QString WrapHint(const QString &hint, const QFont &font, int maxWidth = kHintMaxWidth);

// Shows every control's hint wrapped to at most 400 pixels and for 10
// seconds. Install one on the application (InstallShowHintHandler).
class TShowHintHandler : public QObject {
    Q_OBJECT
public:
    explicit TShowHintHandler(QObject *parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Installs one hint handler on the application; later calls do nothing.
void InstallShowHintHandler();

// Gives the child of `screen` named like `control` the tab position
// `position` among its siblings (0 = first; beyond the last = last).
void SetChildTabOrder(const QWidget *control, int position, QWidget *screen);

// Sets the mode of every rich text label in control's tree; in the
// vision-impaired mode review notices also become tab stops.
void SetLabelsMode(QWidget *control, TTextLabelMode mode);

// Makes every rich text label in control's tree a tab stop or not.
void SetLabelsTabStop(QWidget *control, bool tabStop);

// The frame's handler of WM_CLEARCOMBO: when the focused control is a combo
// box, its selection is cleared.
void WMClearCombo();

}  // namespace dulo
