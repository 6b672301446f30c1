#pragma once
// The Additional Information window: a notepad whose lines the return keeps
// in list field 926, for the tax agency to consider while processing the
// return. Only the characters the lodgment accepts may be kept; the window
// does not close while the text holds any other.
#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace dulo {

class TTextLbl;

class TInfoForm : public QDialog {
    Q_OBJECT
public:
    explicit TInfoForm(QWidget *parent = nullptr);
    static constexpr int kInfoField = 926;
    static const QString &InvalidCharactersMessage();

    TTextLbl *TextLbl1 = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPlainTextEdit *AddInfo = nullptr;

    // Called once the window has stored its text and is about to be freed.
    std::function<void()> OnClosed;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void StoreInfo();
    bool stored_ = false;
};

}  // namespace dulo
