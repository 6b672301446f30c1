/*
 * Builds and runs a fixed-width modal warning about a screen resolution of 800 x 600 or less: a
 * word-wrapped plain-text message above Help and OK buttons, pushed to the right by a stretch. The
 * message quotes the Help button's caption, so the button is created before the text is set. Help
 * opens a help topic and leaves the dialog open, while OK accepts it. ShowLowScreenResWarning
 * creates the form on the stack and blocks in exec until it closes.
 */
#include "framework/LowScreenResFormUnit.h"

#include "framework/FrameServices.h"
#include "platform/MessageDialogs.h"
#include "store/ProgramState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dulo {

TLowScreenResForm::TLowScreenResForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(ApplicationTitleText());
    auto *layout = new QVBoxLayout(this);
    messageStaticText = new QLabel(this);
    messageStaticText->setObjectName(QStringLiteral("messageStaticText"));
    // Plain text, so the bullets and the space indents below show exactly as built.
    messageStaticText->setTextFormat(Qt::PlainText);
    messageStaticText->setWordWrap(true);
    layout->addWidget(messageStaticText);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    helpButton = new QPushButton(QStringLiteral("Help"), this);
    helpButton->setObjectName(QStringLiteral("helpButton"));
    okayButton = new QPushButton(QStringLiteral("OK"), this);
    okayButton->setObjectName(QStringLiteral("okayButton"));
    // OK is the default button, so Enter closes the dialog.
    okayButton->setDefault(true);
    buttons->addWidget(helpButton);
    buttons->addWidget(okayButton);
    layout->addLayout(buttons);

    // The bullet is built from a code point rather than written into the literal.
    const QString bullet = QString(QChar(0x2022));
    messageStaticText->setText(
        QStringLiteral("You are running your computer with the screen resolution at 800 x 600 (or less).  For optimal "
                       "use of Dulo you should set your taskbar:") +
        QStringLiteral("\n\n") + QStringLiteral("      ") + bullet + QStringLiteral(" to auto-hide; or ") +
        QStringLiteral("\n") + QStringLiteral("      ") + bullet + QStringLiteral(" to appear behind Dulo.") +
        QStringLiteral("\n\n") + QStringLiteral("Please click on the ") + helpButton->text() +
        QStringLiteral(" button to read detailed instructions on how to ") + QStringLiteral("change these settings."));
    // In vision-impaired mode the message can be reached with Tab.
    if (VisionImpairedMode)
        messageStaticText->setFocusPolicy(Qt::TabFocus);

    // The lambda captures nothing; the topic is the class constant, and the dialog stays open.
    connect(helpButton, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelpTopic); });
    connect(okayButton, &QPushButton::clicked, this, &QDialog::accept);
    // With the width fixed, word wrap sets the message's height.
    setFixedWidth(460);
}

void ShowLowScreenResWarning()
{
    TLowScreenResForm form;
    form.exec();
}

}  // namespace dulo
