#pragma once
// The About box, which is also the splash window shown while the program
// starts, and the closing screen made once at start-up.
#include "framework/Child.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace dulo {

class TTextLbl;

// Kept for the lodgment request once the About form has been filled: the
// operating system version (major.minor.build) and the physical memory in
// kilobytes. Empty until then.
extern QString SystemOSVersionText;
extern QString SystemMemoryText;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    // As a splash (no OK button) or as the About box.
    TAboutForm(QWidget *parent, bool splash);

    void SetVariables();

    TTextLbl *AppTitleTextLbl = nullptr;
    QLabel *VersionLbl = nullptr;
    QLabel *CRightLbl = nullptr;
    QLabel *WinVerLbl = nullptr;
    QLabel *TotMemLbl = nullptr;
    QLabel *UserResLbl = nullptr;
    QLabel *WebLinkLbl = nullptr;
    QPushButton *OkBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

// The operating system text of the About box and the kilobytes of memory.
QString OperatingSystemText();
quint64 TotalPhysicalMemoryKB();

// Registers the tax year's text variables and shows the About form as a
// splash without waiting; the main window closes it at its first tick.
TAboutForm *ShowSplash();

// The closing screen; no page of the interview selects it.
class TFinalScr : public TChildForm {
    Q_OBJECT
public:
    explicit TFinalScr(QWidget *parent = nullptr);
    TTextLbl *TextLbl = nullptr;
};

}  // namespace dulo
