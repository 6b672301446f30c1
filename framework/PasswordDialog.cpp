#include "framework/PasswordDialog.h"

#include "framework/base/DuloRegistry.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dulo {

TPasswordDlg::TPasswordDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Proxy Credentials"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Username:"), this), 0, 0);
    edtUsername = new QLineEdit(this);
    edtUsername->setObjectName(QStringLiteral("edtUsername"));
    grid->addWidget(edtUsername, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password:"), this), 1, 0);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(edtPassword, 1, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    grid->addWidget(buttons, 2, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setFixedSize(sizeHint());
}

void TPasswordDlg::showEvent(QShowEvent *event)
{
    edtUsername->setText(Username);
    edtPassword->setText(Password);
    QDialog::showEvent(event);
}

bool TPasswordDlg::Execute()
{
    const int result = exec();
    Username = edtUsername->text();
    Password = edtPassword->text();
    return result == QDialog::Accepted;
}

void InstallProxyCredentialsPrompt()
{
    TDuloRegistry::SetCredentialsPrompt([](QString &user, QString &password) {
        TPasswordDlg dlg;
        dlg.Username = user;
        dlg.Password = password;
        const bool ok = dlg.Execute();
        if (ok) {
            user = dlg.Username;
            password = dlg.Password;
        }
        return ok;
    });
}

}  // namespace dulo
