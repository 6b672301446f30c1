#pragma once
// Lists the help-topic and web links of a screen's labels (Alt+H) and
// returns the one the user picks.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace dulo {

class THyperlinksForm : public QDialog {
    Q_OBJECT
public:
    explicit THyperlinksForm(QWidget *parent = nullptr);

    // Fills the list from the labels of `form`, shows it modally; true on OK
    // with the chosen topic (and an empty address) or topic -1 and the
    // address of a web link.
    static bool Execute(QWidget *form, int &topic, QString &address);

    // Fills the list without showing the dialog.
    void Fill(QWidget *form);
    bool Chosen(int &topic, QString &address) const;

    QListWidget *hyperlinksListBox = nullptr;
    QPushButton *okayButton = nullptr;
    QPushButton *cancelButton = nullptr;
};

}  // namespace dulo
