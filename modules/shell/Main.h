#pragma once
// A module's main window: the button bar (Save, Calculator, Notes, Help; New,
// Open and View Tax Return shown but disabled) above the module's interview
// frame. It saves the return on a timer and through the save box, and when it
// closes it tells the program by a posted message whether the interview goes
// on (1131) or the user closed the module (1132).
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPushButton;

namespace dulo {
class TfrmSaveBox;
}

namespace dulo::shell {

class TFrameWnd;

class TMainForm : public QWidget {
    Q_OBJECT
public:
    TMainForm();
    ~TMainForm() override;

    // The fixed client size.
    static constexpr int kClientWidth = 800;
    static constexpr int kClientHeight = 575;
    static constexpr int kBarHeight = 32;

    TFrameWnd *Frame() const { return frame_; }

    QWidget *MainPanel = nullptr;
    QWidget *SpeedPanel = nullptr;
    QPushButton *HelpBtn = nullptr;
    QPushButton *NewBtn = nullptr;
    QPushButton *CalculBtn = nullptr;
    QPushButton *NotesBtn = nullptr;
    QPushButton *OpenBtn = nullptr;
    QPushButton *SaveBtn = nullptr;
    QPushButton *InterviewBtn = nullptr;
    QTimer *Timer1 = nullptr;

    // The autosave tick counter (one byte, wraps).
    uint8_t TickCount = 0;

    // Whether the window may close: only while no screen is shown.
    bool FormCloseQuery(QObject *sender);
    // Posts 1132 (sender the frame's Close button or this window) or 1131 to
    // the program's frame, then hides the window.
    void FormClose(QObject *sender);
    void UpdateCaption();
    void AutoSave(const QString &fileName);
    bool SaveAs();
    void Timer1Timer();
    void StartTimer();
    void ResizeMain(bool);
    void CalculBtnClick();
    void NotesClick();
    void HelpBtnClick();
    // F1 and context help: the help topic of the current screen.
    void FormHelp(int context);

    // Runs the save box modally (tests answer it); true for OK.
    std::function<bool(TfrmSaveBox &box)> ExecSaveBox;
    // Starts the calculator; false when it did not start.
    std::function<bool(const QString &program)> StartProgram;
    // Where the calculator is looked for (a PATH-style list).
    QString CalculatorSearchPath;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TFrameWnd *frame_ = nullptr;
    bool timerStarted_ = false;
};

}  // namespace dulo::shell
