#include "framework/Notes.h"

#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "store/DuloFields.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dulo {

TNotesForm::TNotesForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Your Notes"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(520, 360);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    TextLbl1 = new TTextLbl(this);
    TextLbl1->setObjectName(QStringLiteral("TextLbl1"));
    TextLbl1->setFocusPolicy(Qt::TabFocus);
    TextLbl1->SetText(QStringList{
        QStringLiteral("Use the following notepad to jot down anything you want to remember while "),
        QStringLiteral("using this application.  This will NOT be sent to the Quarbel.")});
    TextLbl1->setMinimumHeight(40);
    top->addWidget(TextLbl1, 1);
    BtnCancel = new QPushButton(QStringLiteral("&Close"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setToolTip(QStringLiteral("Leave the notepad"));
    top->addWidget(BtnCancel);
    layout->addLayout(top);
    Notes = new QPlainTextEdit(this);
    Notes->setObjectName(QStringLiteral("Notes"));
    Notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Notes, 1);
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
