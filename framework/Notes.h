#pragma once
// The user's notes window: a notepad kept with the return (field 399).
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace dulo {

class TTextLbl;

class TNotesForm : public QDialog {
    Q_OBJECT
public:
    explicit TNotesForm(QWidget *parent = nullptr);
    static constexpr int kNotesField = 399;

    TTextLbl *TextLbl1 = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPlainTextEdit *Notes = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void StoreNotes();
    bool stored_ = false;
};

}  // namespace dulo
