#pragma once
// The program's own dialog for choosing the return file (".tax") to save
// to or open from, and the rule that normalises a typed return file name.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace dulo {

// Normalises and checks a return file name typed by the user; `fullPath` is
// the name expanded against `directory` (the current directory when empty),
// in the letter case the user typed. With `allowBackup` (the Open box) a
// backup's ".BAK" is an extension as good as ".tax".
void CheckTaxFileName(const QString &name, bool &invalid, bool &wrongExtension, QString &fullPath,
                      const QString &directory = QString(), bool allowBackup = false);

class TfrmSaveBox : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSaveBox(QWidget *parent = nullptr);

    void SetSaveMode();
    void SetOpenMode();
    // Set to the proposed name before showing; the full path after OK.
    QString FileName() const { return fileName_; }
    void SetFileName(const QString &name) { fileName_ = name; }
    QString CurrentDirectory() const { return directory_; }
    void SetDirectory(const QString &dir);

    QLabel *Label2 = nullptr;
    QLabel *lblCurrentDir = nullptr;
    QComboBox *DriveComboBox2 = nullptr;
    QListWidget *DirectoryList = nullptr;
    QListWidget *FileList = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *edtFName = nullptr;
    QPushButton *btnAction = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void DirectoryListChange();
    void FileListChange();
    void Action();
    bool NameCheck();

    bool saveMode_ = true;
    QString fileName_;
    QString directory_;
    bool invalid_ = false;
    bool wrongExtension_ = false;
};

}  // namespace dulo
