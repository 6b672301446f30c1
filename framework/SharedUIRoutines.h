#pragma once
// Shared routines of the question screens' controls: type-ahead search in
// combo boxes, one-key entry of state codes, and opening a web address or a
// document with the desktop.
#include <QChar>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QComboBox;
class QLineEdit;
class QScrollArea;
class QSize;
class QWidget;

namespace dulo {

class TTextLbl;

// One type-ahead step for a typed character: printable characters extend
// the search text and select the first item beginning with it (starting
// again with the character alone when the longer text finds nothing);
// Backspace clears the search; control characters close the list. The
// character is consumed (set to a null QChar). onChange stands for the
// box's change event.
void ComboKeySearch(QComboBox *combo, QChar &key, QString &search, const std::function<void()> &onChange = {});

// One-key entry of a state code in an edit box ("N" gives "NSW", then "T"
// gives "NT"...). The character is consumed; other controls are left alone.
void StateCodeKeyPress(QWidget *control, QChar &key);

// Routes the typed characters of a combo box through ComboKeySearch (with
// the search text kept per box) and those of an edit box through
// StateCodeKeyPress. The filters are owned by the control.
void InstallComboKeySearch(QComboBox *combo, std::function<void()> onChange = {});
void InstallStateCodeKeys(QLineEdit *edit);

// Keeps the control that takes the focus inside the panel in view, however
// it got there (Tab, a click, a screen setting it): each scroll box between
// the control and the panel scrolls to show it.
void KeepFocusInView(QWidget *panel);

// Puts a page taller than its room into a scroll box: every control of
// `page` but `footer` moves onto a panel named `panelName` of `panelSize`,
// and the box fills the page down to `footer` (the review notice kept at the
// page's foot) while that shows, to the page's foot while it is hidden.
QScrollArea *PutPageInScrollBox(QWidget *page, QWidget *footer, QSize panelSize, const QString &panelName);
// The scroll box alone, at the page's top left, over its empty panel: no
// frame, no focus of its own, scrolling up and down only.
QScrollArea *NewPageScrollBox(QWidget *page, QSize panelSize, const QString &panelName);

// Opens an http(s) address in the desktop's browser or a document with its
// desktop application. Programs, scripts and anything that is not a known
// document kind are never opened. Parameters are not passed on (documents
// take none). On failure with showErrors the reason is shown in words.
bool ShellOpenFile(const QString &file, const QString &parameters, bool showErrors);

// The message a shell failure code shows for a file; empty for codes that
// show none.
QString ShellErrorText(int code, const QString &file);

// The help keyword of a control: help ids separated by "|"; link n of an
// occupation help label opens the n-th of them.
QString HelpKeyword(const QWidget *control);
void SetHelpKeyword(QWidget *control, const QString &keyword);

// Fills the label with the special help text for the return's occupation
// (fields 587 and 2299) and shows it; hides it when the occupation has no
// special help.
void ShowOccupationHelp(TTextLbl *label);
// A click on link n of such a label (its screen links, OnScreenClick):
// opens help id n of the label's keyword in the main module's help. False
// (nothing done) when the label has no help keyword.
bool OccupationHelpLinkClick(TTextLbl *label, int link);

// Replaces the desktop opener (tests); an empty function restores it.
void SetShellOpenerForTesting(std::function<bool(const QUrl &)> opener);

// The desktop's calculator: the first of gnome-calculator, kcalc, galculator
// and qalculate-gtk found as an executable file in the absolute folders of
// searchPath (a PATH-style list); empty when none is installed. The main
// windows of the program and of the modules start it.
QString FindCalculator(const QString &searchPath);

}  // namespace dulo
