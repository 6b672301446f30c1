/*
 * Shows a notepad dialog whose text is kept as a list of lines in field kInfoField. On show, the
 * dialog centres itself over its parent, makes sure the field holds a list and loads its lines
 * joined by line breaks. Closing by button, Escape or the window's close button all go through
 * closeEvent. There the text is checked for characters outside the allowed set, and the close is
 * refused while any remain. The first accepted close stores the lines, keeps DataChanged set if
 * the text was edited, and calls OnClosed; the dialog is then freed because of WA_DeleteOnClose.
 */
#include "program/InfoForm.h"

#include "framework/Notes.h"
#include "framework/Textlbl.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/ProgramState.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dulo {

TInfoForm::TInfoForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Additional Information Schedule"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    const TNotepadControls c = BuildNotepadLayout(
        this,
        {QStringLiteral("Use the following notepad to record any additional information that you want the "),
         QStringLiteral("Quarbel to consider while processing your tax return.")},
        QStringLiteral("AddInfo"));
    TextLbl1 = c.label;
    BtnCancel = c.close;
    AddInfo = c.text;
    // The Close button goes through close(), so the character check in closeEvent applies to it
    // too.
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::close);
}

const QString &TInfoForm::InvalidCharactersMessage()
{
    // Built once on first call and reused by every later call.
    static const QString text = QStringLiteral("There are invalid characters. Valid characters for this dialogue are:") +
                                QLatin1Char('\r') + QStringLiteral("A....Z a....z 0...9 ! @ $ % & * ( ) - = [ ] ; : '") +
                                QLatin1Char(' ') + QLatin1Char('"') +
                                QStringLiteral(" , . ? / or a space character.");
    return text;
}

void TInfoForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    if (GetFieldType(kInfoField) == dtList) {
        // A missing list is created with DataChanged restored afterwards, so merely opening the
        // window does not mark the return as changed.
        if (!GetFieldLst(kInfoField)) {
            const bool changed = DataChanged;
            SetFieldLst(kInfoField, new QStringList);
            DataChanged = changed;
        }
        if (QStringList *lines = GetFieldLst(kInfoField))
            AddInfo->setPlainText(lines->join(QLatin1Char('\n')));
    }
    // Cleared so that StoreInfo counts only edits the user makes after the window opens.
    AddInfo->document()->setModified(false);
}

// Escape and other rejects call close(), so they pass through the character check instead of
// hiding the dialog directly.
void TInfoForm::reject() { close(); }

void TInfoForm::closeEvent(QCloseEvent *event)
{
    // Once the text is stored, later closes skip the check and accept.
    if (!stored_ && HasInvalidAddInfoChar(AddInfo->toPlainText())) {
        event->ignore();
        AddInfo->setFocus(Qt::OtherFocusReason);
        AppMessageDlg(InvalidCharactersMessage(), mtError, mbOKOnly);
        return;
    }
    StoreInfo();
    // QDialog's own close handling would run reject(), which asks to close.
    event->accept();
}

void TInfoForm::StoreInfo()
{
    // stored_ makes the store and the OnClosed call happen at most once per window.
    if (stored_)
        return;
    stored_ = true;
    const bool modified = AddInfo->document()->isModified();
    const bool changed = DataChanged;
    const QString text = AddInfo->toPlainText();
    QStringList lines;
    // Text made of line breaks alone stores no line.
    if (!QString(text).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).isEmpty())
        lines = text.split(QLatin1Char('\n'));
    // A field of any other type is reset to a list before the lines are written.
    if (GetFieldType(kInfoField) != dtList)
        ResetFieldCell(kInfoField, dtList);
    SetFieldLst(kInfoField, lines);
    // An unedited store leaves DataChanged as it was before; an edit sets it.
    DataChanged = changed || modified;
    if (OnClosed)
        OnClosed();
}

}  // namespace dulo
