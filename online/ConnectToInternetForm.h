#pragma once
// The prompt shown before every server request: connect to the internet now,
// and keep the computer safe online. OK returns 1, Cancel (or closing) 2.
#include <QDialog>

class QPushButton;

namespace dulo {

class TTextLbl;

class TConnectToInternetForm : public QDialog {
    Q_OBJECT
public:
    explicit TConnectToInternetForm(QWidget *parent = nullptr);

    // The label's lines (the online-safety address from the settings).
    static QStringList PromptText();

    TTextLbl *TextLbl = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

}  // namespace dulo
