/*
 * Builds the modal connect-to-internet prompt: a text label with the advice and an online-safety
 * link, plus OK and Cancel buttons that end the dialog with 1 and 2. The text is broken into
 * fitting lines before it is set, and the line count sizes the label. In vision-impaired mode the
 * label joins the tab order and takes the first focus, and Alt+H opens the hyperlinks list to
 * follow a web address or a help topic.
 */
#include "online/ConnectToInternetForm.h"

#include "framework/ControlRoutines.h"

#include "framework/FrameServices.h"
#include "framework/HyperlinksFormUnit.h"
#include "framework/Textlbl.h"
#include "online/base/ServiceSettings.h"
#include "store/ProgramState.h"
#include "store/VariableManager.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace dulo {

QStringList TConnectToInternetForm::PromptText()
{
    // The address sits inside a link tag: it may not close the tag itself.
    QString address = OnlineSafetyURL();
    // Both brackets go, so "a>b" becomes "ab" and the address can open no tag either.
    address.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    return {
        QStringLiteral("<T1>Connect to the internet now, then click OK to continue.<.>"),
        QString(),
        QStringLiteral("<T1>Ensure your online security<.>"),
        QStringLiteral("Before you go online, make sure your operating system, web browser and security software "
                       "(anti-virus, anti-spyware and firewall) are up to date."),
        QString(),
        QStringLiteral("For more information on keeping safe online, visit <H") + address + QLatin1Char('>') + address +
            QStringLiteral("<.>"),
    };
}

TConnectToInternetForm::TConnectToInternetForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConnectToInternetForm"));
    setWindowTitle(TVariableManager::ReplaceVariables(QStringLiteral("Dulo <@TaxYear>")));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    TextLbl = new TTextLbl(this);
    TextLbl->setObjectName(QStringLiteral("TextLbl"));
    // A text label never wraps: the advice is broken into lines that fit.
    constexpr int kWidth = 420;
    // Joined, refitted to 20 pixels less than the label's width and split again, so the label gets
    // one entry per line shown.
    const QStringList lines = FitLines(PromptText().join(QLatin1Char('\n')), kWidth - 20).split(QLatin1Char('\n'));
    TextLbl->SetText(lines);
    // 20 pixels per line plus 10, at least 170: nine lines give 190, five lines give 110, which is
    // raised to 170.
    TextLbl->setMinimumSize(kWidth, std::max(170, int(lines.size()) * 20 + 10));
    layout->addWidget(TextLbl, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    // These codes are what exec returns.
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    // Escape and the window's close button end as Cancel.
    connect(this, &QDialog::rejected, this, [this] { setResult(2); });

    // Only here can the label take focus by Tab; it comes first in the tab order and starts
    // focused, ahead of the buttons.
    if (VisionImpairedMode) {
        TextLbl->Setmode(tlmVisionImpaired);
        TextLbl->setFocusPolicy(Qt::TabFocus);
        setTabOrder(TextLbl, OKBtn);
        setTabOrder(OKBtn, CancelBtn);
        TextLbl->setFocus();
    }
    adjustSize();
    // Runs after adjustSize so rect() has its final size; centres the dialog on the parent's
    // top-level window.
    if (parent)
        move(parent->window()->frameGeometry().center() - rect().center());
}

void TConnectToInternetForm::keyPressEvent(QKeyEvent *event)
{
    // Exactly Alt+H, and only in vision-impaired mode; every other key goes to QDialog, which
    // handles Enter and Escape.
    if (VisionImpairedMode && event->key() == Qt::Key_H && event->modifiers() == Qt::AltModifier) {
        int topic = -1;
        QString address;
        // After the hyperlinks form is accepted, a non-empty address wins; otherwise a topic of 0
        // or more is shown, and -1 (the start value) means neither was picked.
        if (THyperlinksForm::Execute(this, topic, address)) {
            if (!address.isEmpty())
                OpenWebAddress(address);
            else if (topic >= 0)
                ShowHelpTopic(topic);
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace dulo
