#pragma once
// The main window: the command buttons, the interview frame below them, the
// form view of the return, the autosave timer and the questions before data
// is lost when the program closes.
#include "framework/SharedUIRoutines.h"
#include "program/FrameRules.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QPushButton;
class QScrollArea;
class QTabBar;

namespace dulo {

class TAboutForm;
class TFrameWnd;
class TfrmSaveBox;
class TNotesForm;
class TInfoForm;

class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    void UpdateCaption();
    void InterviewBtnClick(QObject *sender);
    bool SaveReturn();
    void OpenReturn(bool askToSave);
    void NewReturn();
    void AboutBtnClick();
    void NotesBtnClick();
    // Opens the Additional Information window (its tag is 1 while open).
    void InfobtnClick();
    TInfoForm *InfoForm() const;
    void HelpBtnClick();
    void CalculBtnClick();

    TFrameWnd *Frame() const { return frame_; }
    // One tick of Timer1: the first starts the interview, later ones count
    // towards the autosave.
    void TimerTick();
    QTimer *Timer1 = nullptr;
    int AutosaveCount() const { return autosave_.Count(); }
    bool AboutBoxOpened = false;
    bool AskToSaveOnNew = true;

    // The splash the main routine shows; the first tick closes it.
    QPointer<QWidget> Splash;

    // How the file box and the tax file number question are answered (the
    // dialogs by default; tests answer them directly).
    std::function<bool(TfrmSaveBox &box)> ExecFileBox;
    std::function<bool(QString &taxFileNumber)> AskTaxFileNumber;
    // Where the calculator is looked for (the PATH by default) and how the
    // program found is started (detached, without arguments).
    QString CalculatorSearchPath;
    std::function<bool(const QString &program)> StartProgram;
    // The form view's page pictures (encoded images, one a tab); only the
    // shown tab's page is decoded. Without a renderer the view stays empty.
    std::function<QList<QByteArray>()> RenderFormView;

    QWidget *SpeedPanel = nullptr;
    QPushButton *InterviewBtn = nullptr;
    QPushButton *HelpBtn = nullptr;
    QPushButton *AboutBtn = nullptr;
    QPushButton *NewBtn = nullptr;
    QPushButton *CalculBtn = nullptr;
    QPushButton *NotesBtn = nullptr;
    QPushButton *OpenBtn = nullptr;
    QPushButton *SaveBtn = nullptr;
    QPushButton *Infobtn = nullptr;
    QWidget *MainPanel = nullptr;
    QTabBar *TabSet = nullptr;
    QScrollArea *ScrollBox = nullptr;

signals:
    // The window has closed: the program ends.
    void Closed();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void FirstTick();
    void AutosaveTick();
    void Autosave();
    bool FormCloseQuery();
    void FormClose();
    void ShowStartButtons(bool show);
    void ResizeFrame();
    void ShowFormViewPage(int index);
    void ShowInterview();
    void CloseNotes();
    // The Additional Information window writes into the return it was
    // opened on: it closes (storing its text) before that return is left.
    // False when it refuses to close (its text holds a character the
    // schedule cannot carry), and the command stops.
    bool CloseInfoForm();
    void ClearReturn();

    TFrameWnd *frame_ = nullptr;
    TAutosaveCounter autosave_;
    bool firstTickDone_ = false;
    bool closing_ = false;
    bool closed_ = false;
    QPointer<TNotesForm> notes_;
    QPointer<TInfoForm> info_;
    QList<QByteArray> formPages_;
};

}  // namespace dulo
