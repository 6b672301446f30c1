#include "framework/TableColumnDescriptionFormUnit.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dulo {

QString CleanDescriptionText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const QChar ch = c.unicode() < 32 ? QLatin1Char(' ') : c;
        if (ch == QLatin1Char(' ') && out.endsWith(QLatin1Char(' ')))
            continue;
        out += ch;
    }
    return out;
}

TTableColumnDescriptionForm::TTableColumnDescriptionForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Table Column Description Dialog"));
    auto *layout = new QVBoxLayout(this);
    columnMemo = new QPlainTextEdit(this);
    columnMemo->setObjectName(QStringLiteral("columnMemo"));
    columnMemo->setReadOnly(true);
    columnMemo->setBackgroundRole(QPalette::Window);
    columnMemo->installEventFilter(this);
    layout->addWidget(columnMemo);
    closeButton = new QPushButton(QStringLiteral("&Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    layout->addWidget(closeButton, 0, Qt::AlignRight);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(420, 220);
    Rebuild();
}

void TTableColumnDescriptionForm::SetHeading(const QString &heading)
{
    heading_ = CleanDescriptionText(heading);
    Rebuild();
}

void TTableColumnDescriptionForm::SetDescription(const QString &description)
{
    description_ = CleanDescriptionText(description);
    Rebuild();
}

void TTableColumnDescriptionForm::Rebuild()
{
    QStringList lines;
    lines << QStringLiteral("The heading for this column is ") +
                 (heading_.isEmpty() ? QStringLiteral("unknown") : QLatin1Char('"') + heading_ + QLatin1Char('"')) +
                 QLatin1Char('.');
    if (!description_.isEmpty())
        lines << QStringLiteral("The following text is associated with this column:") << description_;
    columnMemo->setPlainText(lines.join(QLatin1Char('\n')));
    columnMemo->moveCursor(QTextCursor::Start);
}

bool TTableColumnDescriptionForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == columnMemo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TTableColumnDescriptionForm::ShowDescription(const QString &heading, const QString &description)
{
    TTableColumnDescriptionForm form;
    form.SetHeading(heading);
    form.SetDescription(description);
    form.exec();
}

void TTableColumnDescriptionForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace dulo
