#pragma once
// The list of shortcut keys for vision-impaired users (F9).
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace dulo {

class TviHelperForm : public QDialog {
    Q_OBJECT
public:
    explicit TviHelperForm(QWidget *parent = nullptr);
    static QStringList MemoLines();

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *closeButton = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape closes the window the way its Close button does.
    void keyPressEvent(QKeyEvent *event) override;
};

void ShowVisionImpairedHelp();

}  // namespace dulo
