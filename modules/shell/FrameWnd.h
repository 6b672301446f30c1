#pragma once
// A module's interview frame: shows one question screen at a time inside the
// module's main window, asks the module's screen factory for the screen of
// each page, keeps the Back history, the navigator and help, and edits the
// worksheets the screens open. A page without a screen ends the module's
// interview: its index becomes the failed screen index and the main window
// hands back to the program.
#include "framework/Child.h"
#include "modules/shell/ModuleShell.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QFrame;

namespace dulo {
class TNavigatorFrame;
class TNavigatorItem;
class TTextLbl;
}

namespace dulo::shell {

class TFrameWnd : public QWidget {
    Q_OBJECT
public:
    explicit TFrameWnd(QWidget *parent);
    ~TFrameWnd() override;

    // Controls (their object names are these names).
    QWidget *BasePanel = nullptr;
    QWidget *TitlePanel = nullptr;
    QLabel *TitleLabel = nullptr;
    QWidget *ImagePanel = nullptr;
    TNavigatorFrame *NavigatorFrame = nullptr;
    QWidget *ActionPanel = nullptr;
    TTextLbl *WsheetHdrLbl = nullptr;
    QListWidget *lstPickList = nullptr;
    QPushButton *btnRemove = nullptr;
    QLabel *ScreenIdLabel = nullptr;
    QWidget *ClientPanel = nullptr;
    QWidget *BtnPanel = nullptr;
    QFrame *Shape1 = nullptr;
    QPushButton *BtnIntHelp = nullptr;
    QPushButton *BtnYes = nullptr;
    QPushButton *BtnNo = nullptr;
    QPushButton *BtnPrev = nullptr;
    QPushButton *BtnNext = nullptr;
    QPushButton *BtnCancel = nullptr;

    // Set while the change in progress comes from Back: answer handlers and
    // validate callbacks then do nothing.
    bool GoingBack = false;
    // The next change skips the leave check.
    bool SkipLeaveCheck = false;

    // The worksheet selection the asset screens make for the worksheet screens.
    bool EditExistingWorksheet = false;
    int SelectedWorksheetNo = 0;
    int SelectedWorksheetType = 0;

    TChildForm *CurrentScreen() const { return screen_.data(); }

    // The screen change to the current position.
    void ShowCurrentScreen();
    bool CanLeaveScreen();
    void SaveScreenToFields();
    void LoadFieldsToScreen();
    void SetFailedScreenIndex(int page) { FailedScreenIndex = page; }
    void ShowScreenLinks();
    void SyncNavigator();

    // Worksheet editing (kinds are worksheet types: list field 751 + kind).
    void LoadWorksheet(int kind, int number);
    void SaveWorksheet(int kind, int number);
    void OpenWorksheetList(int kind);
    void OpenWorksheet(int kind, int number);
    void StoreWorksheet();
    void ShowWorksheet(int number);
    bool DeleteWorksheet(int number);
    void FillWorksheetPickList();
    void RefreshWorksheetPanel();
    void CloseWorksheet();
    bool WorksheetOpen() const;
    int CurrentWorksheetNo() const;
    const QStringList *PickList() const { return pickList_.get(); }
    int PickPosition() const { return pickPosition_; }

    // The buttons and the navigator as the user works them.
    void BtnNextClick();
    void BtnYesClick(QObject *sender);
    void BtnPrevClick();
    void BtnCancelClick();
    void BtnIntHelpClick(QObject *sender);
    void SelectItem(TNavigatorItem *item);
    void lstPickListClick();
    void btnRemoveClick();

    // The frame closes: ends an open worksheet.
    void FormClose();

    // The mark of a screen holding an open worksheet (its scroll increment).
    static constexpr int kOpenWorksheetMark = 99;
    static int ScrollIncrement(const QWidget *screen);

protected:
    bool event(QEvent *event) override;
    // The grids' key handler: F6 and Shift+F6 leave the grid; in the
    // vision-impaired mode F8 describes the current column.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FollowLabelLink(int jumpId, const QString &address);
    void ApplyVisionImpairedMode();
    void FocusScreen();
    void ClearCurrentWorksheetFields();
    void EndModule();
    void RestorePosition();
    void LayOut();

    QPointer<TChildForm> screen_;
    int oldSection_ = -1;
    int oldScreen_ = -1;
    std::unique_ptr<QStringList> pickList_;
    int pickPosition_ = 0;
    int currentWorksheetNo_ = 0;
    bool navigatorEvents_ = false;
};

}  // namespace dulo::shell
