/*
 * A fixed-size modal dialog that shows a read-only list of keyboard shortcuts, with a Close button
 * that accepts the dialog. Escape closes it from two places: an event filter on the text box, for
 * when the box has focus, and keyPressEvent for the dialog itself. ShowVisionImpairedHelp builds
 * one on the stack and runs it modally.
 */
#include "framework/viHelperFormUnit.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dulo {

QStringList TviHelperForm::MemoLines()
{
    // The empty strings become blank lines once the constructor joins the list with newlines.
    return {QString(),
            QStringLiteral("You can use the F9 key at any time to display this message box."),
            QStringLiteral("You can use the escape key to close this message box when it is displayed."),
            QString(),
            QStringLiteral("The shortcut keys to help you work with tables are:"),
            QStringLiteral("F6 to navigate forwards out of a table."),
            QStringLiteral("Shift-F6 to navigate backwards out of a table."),
            QStringLiteral("F8 to read the heading and additional descriptive text for the current column."),
            QStringLiteral("HOME key to navigate to the first cell in the current row of the table."),
            QString(),
            QStringLiteral("The help-related shortcuts are:"),
            QStringLiteral("Alt-M for detailed help on the current question."),
            QStringLiteral("Alt-H to display a list of links on the current screen."),
            QString(),
            QStringLiteral("Dulo uses a standard windows help file."),
            QStringLiteral("Shortcut keys when using the help file:"),
            QStringLiteral("Alt-I to select the Index tab."),
            QStringLiteral("Alt-S to select the Search tab. "),
            QStringLiteral("Alt-C to select the Contents tab.")};
}

TviHelperForm::TviHelperForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Shortcut keys for vision impaired users"));
    auto *layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setBackgroundRole(QPalette::Window);
    Memo1->setPlainText(MemoLines().join(QLatin1Char('\n')));
    // Puts the caret at the first line, so reading starts at the top of the text.
    Memo1->moveCursor(QTextCursor::Start);
    // Lets eventFilter see the box's key presses before the box handles them.
    Memo1->installEventFilter(this);
    layout->addWidget(Memo1);
    closeButton = new QPushButton(QStringLiteral("&Close"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // As the default button, Close is pressed by Enter anywhere in the dialog.
    closeButton->setDefault(true);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(560, 420);
}

bool TviHelperForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only a bare Escape is taken here; Shift-Escape and the like go on to the box. Clicking
        // the button runs the same accept as a mouse click.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            closeButton->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowVisionImpairedHelp()
{
    TviHelperForm form;
    form.exec();
}

void TviHelperForm::keyPressEvent(QKeyEvent *event)
{
    // Unlike the filter, this accepts Escape with any modifiers.
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace dulo
