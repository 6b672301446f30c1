#include "framework/Savebox.h"

#include "store/CommonUtilsUnit.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace dulo {

void CheckTaxFileName(const QString &nameIn, bool &invalid, bool &wrongExtension, QString &fullPath,
                      const QString &directory, bool allowBackup)
{
    invalid = false;
    wrongExtension = false;
    QString name = nameIn.trimmed();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0) {
        name += QStringLiteral(".tax");
    } else if (dot == name.size() - 1) {
        name += QStringLiteral("tax");
    } else {
        const QString upper = name.toUpper();
        const bool tax = upper.indexOf(QLatin1String(".TAX")) == name.size() - 4;
        const bool backup = allowBackup && upper.indexOf(QLatin1String(".BAK")) == name.size() - 4;
        if ((!tax && !backup) || name.size() <= 4) {
            invalid = true;
            wrongExtension = true;
        }
    }
    if (name.startsWith(QLatin1Char('.')))
        invalid = true;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = u == ' ' || u == '-' || u == '.' || u == '~' || (u >= '0' && u <= '9') ||
                        (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        if (!ok) {
            invalid = true;
            break;
        }
    }
    const QDir dir(directory.isEmpty() ? QDir::currentPath() : directory);
    fullPath = QDir::cleanPath(dir.absoluteFilePath(name));
}

TfrmSaveBox::TfrmSaveBox(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Save File"));
    setFixedSize(455, 286);
    Label2 = new QLabel(QStringLiteral("Current directory:"), this);
    Label2->setGeometry(8, 8, 110, 16);
    lblCurrentDir = new QLabel(QStringLiteral("<None>"), this);
    lblCurrentDir->setObjectName(QStringLiteral("lblCurrentDir"));
    lblCurrentDir->setTextFormat(Qt::PlainText);
    lblCurrentDir->setGeometry(120, 8, 327, 16);
    Label3 = new QLabel(QStringLiteral("File &name:"), this);
    Label3->setGeometry(8, 32, 200, 16);
    edtFName = new QLineEdit(this);
    edtFName->setObjectName(QStringLiteral("edtFName"));
    edtFName->setMaxLength(36);
    edtFName->setGeometry(8, 50, 200, 22);
    Label3->setBuddy(edtFName);
    FileList = new QListWidget(this);
    FileList->setObjectName(QStringLiteral("FileList"));
    FileList->setGeometry(8, 78, 200, 200);
    DirectoryList = new QListWidget(this);
    DirectoryList->setObjectName(QStringLiteral("DirectoryList"));
    DirectoryList->setGeometry(216, 32, 150, 216);
    DriveComboBox2 = new QComboBox(this);
    DriveComboBox2->setGeometry(216, 256, 150, 22);
    for (const QFileInfo &drive : QDir::drives())
        DriveComboBox2->addItem(drive.absoluteFilePath());
    btnAction = new QPushButton(QStringLiteral("&Save"), this);
    btnAction->setObjectName(QStringLiteral("btnAction"));
    btnAction->setGeometry(374, 32, 75, 25);
    btnAction->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(374, 64, 75, 25);

    edtFName->installEventFilter(this);
    connect(btnAction, &QPushButton::clicked, this, &TfrmSaveBox::Action);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FileList, &QListWidget::currentRowChanged, this, &TfrmSaveBox::FileListChange);
    connect(FileList, &QListWidget::itemDoubleClicked, this, &TfrmSaveBox::Action);
    connect(DirectoryList, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        SetDirectory(QDir(directory_).absoluteFilePath(item->data(Qt::UserRole).toString()));
    });
    connect(DriveComboBox2, &QComboBox::activated, this,
            [this](int index) { SetDirectory(DriveComboBox2->itemText(index)); });

    SetDirectory(QDir::currentPath());
}

void TfrmSaveBox::SetSaveMode()
{
    saveMode_ = true;
    setWindowTitle(QStringLiteral("Save File"));
    btnAction->setText(QStringLiteral("&Save"));
    DirectoryListChange();
}

void TfrmSaveBox::SetOpenMode()
{
    saveMode_ = false;
    setWindowTitle(QStringLiteral("Open File"));
    btnAction->setText(QStringLiteral("&Open"));
    DirectoryListChange();
}

void TfrmSaveBox::SetDirectory(const QString &dir)
{
    const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
    if (!QFileInfo(clean).isDir())
        return;
    directory_ = clean;
    // The chosen folder becomes the current one, as for the name check of
    // the welcome screens.
    QDir::setCurrent(directory_);
    DirectoryListChange();
}

void TfrmSaveBox::DirectoryListChange()
{
    lblCurrentDir->setText(directory_);
    DirectoryList->clear();
    const QDir dir(directory_);
    if (!dir.isRoot()) {
        auto *up = new QListWidgetItem(QStringLiteral(".."), DirectoryList);
        up->setData(Qt::UserRole, QStringLiteral(".."));
    }
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto *item = new QListWidgetItem(sub, DirectoryList);
        item->setData(Qt::UserRole, sub);
    }
    FileList->clear();
    // Return files from other systems may carry the extension in capitals.
    // The Open box lists the backups too: a backup opens as a return (the
    // message about a damaged file sends the user to it).
    QStringList files;
    for (const QString &f : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (f.endsWith(QLatin1String(".tax"), Qt::CaseInsensitive) ||
            (!saveMode_ && f.endsWith(QLatin1String(".bak"), Qt::CaseInsensitive)))
            files << f;
    FileList->addItems(files);
}

void TfrmSaveBox::FileListChange()
{
    QListWidgetItem *item = FileList->currentItem();
    edtFName->setText(item ? item->text() : QString());
}

void TfrmSaveBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    edtFName->setText(fileName_);
}

bool TfrmSaveBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtFName && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString t = key->text();
        if (t.isEmpty() || key->key() == Qt::Key_Delete)
            return false;
        const char16_t c = t[0].unicode();
        if (c == '\b' || c == '\r' || c == 27)
            return false;
        if (c == '.' && edtFName->text().contains(QLatin1Char('.')))
            return true;
        const bool ok = c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                        (c >= 'a' && c <= 'z');
        return !ok;
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmSaveBox::NameCheck()
{
    CheckTaxFileName(edtFName->text(), invalid_, wrongExtension_, fileName_, directory_, !saveMode_);
    if (invalid_) {
        const QString extension = saveMode_ ? QStringLiteral("File extension must be .TAX")
                                            : QStringLiteral("File extension must be .TAX or .BAK");
        AppMessageDlg(wrongExtension_ ? extension : QStringLiteral("Invalid filename"), mtWarning, mbOKOnly);
        return false;
    }
    return true;
}

void TfrmSaveBox::Action()
{
    if (!NameCheck())
        return;
    const bool exists = QFileInfo::exists(fileName_);
    if (saveMode_) {
        if (!exists || AppMessageDlg(QStringLiteral("File exists - Overwrite?"), mtCustom, mbYesNo) == mrYes)
            accept();
    } else if (exists) {
        accept();
    } else {
        AppMessageDlg(QStringLiteral("File not found"), mtWarning, mbOKOnly);
    }
}

}  // namespace dulo
