#include "program/InfoForm.h"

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
    resize(520, 360);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    TextLbl1 = new TTextLbl(this);
    TextLbl1->setObjectName(QStringLiteral("TextLbl1"));
    TextLbl1->SetText(QStringList{
        QStringLiteral("Use the following notepad to record any additional information that you want the "),
        QStringLiteral("Quarbel to consider while processing your tax return.")});
    TextLbl1->setMinimumHeight(40);
    top->addWidget(TextLbl1, 1);
    BtnCancel = new QPushButton(QStringLiteral("&Close"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setToolTip(QStringLiteral("Leave the notepad"));
    top->addWidget(BtnCancel);
    layout->addLayout(top);
    AddInfo = new QPlainTextEdit(this);
    AddInfo->setObjectName(QStringLiteral("AddInfo"));
    AddInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(AddInfo, 1);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::close);
}

const QString &TInfoForm::InvalidCharactersMessage()
{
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
        if (!GetFieldLst(kInfoField)) {
            const bool changed = DataChanged;
            SetFieldLst(kInfoField, new QStringList);
            DataChanged = changed;
        }
        if (QStringList *lines = GetFieldLst(kInfoField))
            AddInfo->setPlainText(lines->join(QLatin1Char('\n')));
    }
    AddInfo->document()->setModified(false);
}

void TInfoForm::reject() { close(); }

void TInfoForm::closeEvent(QCloseEvent *event)
{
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
    if (GetFieldType(kInfoField) != dtList)
        ResetFieldCell(kInfoField, dtList);
    SetFieldLst(kInfoField, lines);
    DataChanged = changed || modified;
    if (OnClosed)
        OnClosed();
}

}  // namespace dulo
