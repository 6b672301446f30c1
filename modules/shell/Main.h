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

    // The window's size (width and client height), which it keeps.
    static constexpr int kClientWidth = 800;
    static constexpr int kClientHeight = 575;
    static constexpr int kBarHeight = 32;
    // The smallest size the platform may track the window to.
    static constexpr int kMinTrackWidth = 500;
    static constexpr int kMinTrackHeight = 400;
    // Desktops at most this high get the window at their top-left corner.
    static constexpr int kLowDesktopHeight = 600;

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
    // Lays the frame out under the bar; with a screen shown the frame
    // rescales it to the new client size.
    void ResizeMain(bool);
    // Gives the window its size, keeps it there and places it: top-left on a
    // desktop at most 600 pixels high, else centred on it.
    void FixWindowSize();
    void FixWindowSize(const QRect &desktop);
    // The platform's size query: the smallest tracking size.
    void WMGetMinMaxInfo(QSize &minTrackSize) const;
    void CalculBtnClick();
    void NotesClick();
    void HelpBtnClick();
    // F1 and context help: the help engine with the application's help file
    // (set to the module's when empty) at `context`; true when it accepted.
    bool FormHelp(int context);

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
    void resizeEvent(QResizeEvent *event) override;

private:
    TFrameWnd *frame_ = nullptr;
    bool timerStarted_ = false;
    // Set by the first tick: from then on a resize lays the frame out again.
    bool resizeHandler_ = false;
};

}  // namespace dulo::shell
