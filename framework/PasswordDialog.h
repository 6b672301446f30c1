#pragma once
// The proxy credentials prompt.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace dulo {

class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget *parent = nullptr);

    QString Username;
    QString Password;

    // Shows the dialog modally; the edit boxes are copied back into Username
    // and Password also after Cancel. True only when closed with OK.
    bool Execute();

    QLineEdit *edtUsername = nullptr;
    QLineEdit *edtPassword = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

// Installs the prompt as the settings store's way of asking for proxy
// credentials.
void InstallProxyCredentialsPrompt();

}  // namespace dulo
