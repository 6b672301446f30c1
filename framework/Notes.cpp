#include "framework/Notes.h"

#include "framework/ControlRoutines.h"
#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "store/DuloFields.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dulo {

TNotepadControls BuildNotepadLayout(QDialog *dialog, const QStringList &introduction, const QString &textName)
{
    TNotepadControls c;
    dialog->resize(520, 360);
    auto *layout = new QVBoxLayout(dialog);
    auto *top = new QHBoxLayout;
    c.label = new TTextLbl(dialog);
    c.label->setObjectName(QStringLiteral("TextLbl1"));
    // The introduction is one sentence: broken into lines that fit beside
    // the Close button, as a text label never wraps.
    constexpr int kIntroWidth = 380;
    const QStringList lines = FitLines(introduction.join(QString()).simplified(), kIntroWidth).split(QLatin1Char('\n'));
    c.label->SetText(lines);
    c.label->setMinimumSize(kIntroWidth + 8, int(lines.size()) * QFontMetrics(c.label->font()).lineSpacing() + 12);
    top->addWidget(c.label, 1);
    c.close = new QPushButton(QStringLiteral("&Close"), dialog);
    c.close->setObjectName(QStringLiteral("BtnCancel"));
    c.close->setToolTip(QStringLiteral("Leave the notepad"));
    top->addWidget(c.close);
    layout->addLayout(top);
    c.text = new QPlainTextEdit(dialog);
    c.text->setObjectName(textName);
    c.text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(c.text, 1);
    return c;
}

TNotesForm::TNotesForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Your Notes"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    const TNotepadControls c = BuildNotepadLayout(
        this,
        {QStringLiteral("Use the following notepad to jot down anything you want to remember while "),
         QStringLiteral("using this application.  This will NOT be sent to the Quarbel.")},
        QStringLiteral("Notes"));
    TextLbl1 = c.label;
    TextLbl1->setFocusPolicy(Qt::TabFocus);
    BtnCancel = c.close;
    Notes = c.text;
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::close);
}

void TNotesForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (GetFieldType(kNotesField) == dtList) {
        if (!GetFieldLst(kNotesField)) {
            const bool changed = DataChanged;
            SetFieldLst(kNotesField, new QStringList);
            DataChanged = changed;
        }
        if (QStringList *lines = GetFieldLst(kNotesField))
            Notes->setPlainText(lines->join(QLatin1Char('\n')));
    }
    Notes->document()->setModified(false);
}

void TNotesForm::StoreNotes()
{
    if (stored_)
        return;
    stored_ = true;
    const bool modified = Notes->document()->isModified();
    const bool changed = DataChanged;
    const QString text = Notes->toPlainText();
    QStringList lines;
    if (!text.isEmpty())
        lines = text.split(QLatin1Char('\n'));
    if (GetFieldType(kNotesField) != dtList)
        ResetFieldCell(kNotesField, dtList);
    SetFieldLst(kNotesField, lines);
    DataChanged = changed || modified;
    SetNotesButtonTag(0);
}

void TNotesForm::closeEvent(QCloseEvent *event)
{
    StoreNotes();
    QDialog::closeEvent(event);
}

}  // namespace dulo
