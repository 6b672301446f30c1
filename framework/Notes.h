#pragma once
// The user's notes window: a notepad kept with the return (field 399).
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace dulo {

class TTextLbl;

// Lays out a notepad window: an introduction label beside a "&Close" button
// above a text box (with the given object name) that takes the rest.
struct TNotepadControls {
    TTextLbl *label = nullptr;
    QPushButton *close = nullptr;
    QPlainTextEdit *text = nullptr;
};
TNotepadControls BuildNotepadLayout(QDialog *dialog, const QStringList &introduction, const QString &textName);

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
