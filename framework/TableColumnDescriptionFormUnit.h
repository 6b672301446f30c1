#pragma once
// Reads out a grid column's heading and description for vision-impaired
// users (F8 in a grid).
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace dulo {

// Control characters become blanks and runs of blanks become one.
QString CleanDescriptionText(const QString &text);

class TTableColumnDescriptionForm : public QDialog {
    Q_OBJECT
public:
    explicit TTableColumnDescriptionForm(QWidget *parent = nullptr);
    static void ShowDescription(const QString &heading, const QString &description);

    void SetHeading(const QString &heading);
    void SetDescription(const QString &description);

    QPlainTextEdit *columnMemo = nullptr;
    QPushButton *closeButton = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape closes the window the way its Close button does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Rebuild();
    QString heading_;
    QString description_;
};

}  // namespace dulo
