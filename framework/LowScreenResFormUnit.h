#pragma once
// The warning shown at start-up on a screen of 800 x 600 or less.
#include <QDialog>

class QLabel;
class QPushButton;

namespace dulo {

class TLowScreenResForm : public QDialog {
    Q_OBJECT
public:
    explicit TLowScreenResForm(QWidget *parent = nullptr);
    static constexpr int kHelpContext = 345;
    static constexpr int kHelpTopic = 562;

    QLabel *messageStaticText = nullptr;
    QPushButton *helpButton = nullptr;
    QPushButton *okayButton = nullptr;
};

void ShowLowScreenResWarning();

}  // namespace dulo
