#pragma once
// A module's interview frame: shows one question screen at a time inside the
// module's main window, asks the module's screen factory for the screen of
// each page, keeps the Back history, the navigator and help, and edits the
// worksheets the screens open. A page without a screen ends the module's
// interview: its index becomes the failed screen index and the main window
// hands back to the program.
#include "framework/Child.h"
#include "modules/shell/ModuleShell.h"

#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QFrame;

namespace dulo {
class TFormResizer;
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
    // Keeps the frame's own controls in proportion (fonts 8 to 48).
    TFormResizer *FormResizer1 = nullptr;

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
    // Rescales after a size change: a new ratio of the client panel to its
    // size at the first show re-creates the screen at that ratio.
    void ClientPanelResize();

    // The scaling state: the client panel's size at the first show, the
    // ratio each new screen is scaled by, and whether the screen is scaled.
    QSize DesignClientSize() const { return designClient_; }
    int ScaleNumerator() const { return ratioNum_; }
    int ScaleDenominator() const { return ratioDen_; }
    bool ScreenScaled() const { return scaled_; }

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

    // Whether a navigator selection moves the frame (off while a module's
    // factory makes a screen).
    bool NavigatorEvents() const { return navigatorEvents_; }
    void SetNavigatorEvents(bool on) { navigatorEvents_ = on; }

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
    void showEvent(QShowEvent *event) override;

private:
    void FollowLabelLink(int jumpId, const QString &address);
    void ApplyVisionImpairedMode();
    void FocusScreen();
    void ClearCurrentWorksheetFields();
    void EndModule();
    void RestorePosition();
    void LayOut();
    // The navigator, title and button fonts at `ratio` times their design size.
    void SetFontSizes(double ratio);

    // Keeps a left screen that can serve its page again, or deletes it.
    void ParkOrDelete(TChildForm *screen);
    // The kept screen of `page`, renewed, or null (a kept screen of another
    // page, scale or reading mode stays or goes as the next one comes).
    TChildForm *TakeParkedScreen(int page);
    void DropParkedScreen();

    QPointer<TChildForm> screen_;
    // The page the shown screen serves and the scale and reading mode it was
    // made for.
    int screenPage_ = 0;
    int screenNum_ = 1;
    int screenDen_ = 1;
    bool screenVisionImpaired_ = false;
    // A left screen kept, hidden and out of the window, for the next show
    // of its page; the parking place is a widget never shown.
    std::unique_ptr<QWidget> parkingPlace_;
    QPointer<TChildForm> parked_;
    int parkedPage_ = 0;
    int parkedNum_ = 1;
    int parkedDen_ = 1;
    bool parkedVisionImpaired_ = false;
    int oldSection_ = -1;
    int oldScreen_ = -1;
    std::unique_ptr<QStringList> pickList_;
    int pickPosition_ = 0;
    int currentWorksheetNo_ = 0;
    bool navigatorEvents_ = false;
    bool firstShow_ = true;
    QSize designClient_;
    int ratioNum_ = 1;
    int ratioDen_ = 1;
    bool scaled_ = false;
    // The design fonts of the navigator, title and buttons.
    QFont designNavigatorFont_;
    QFont designTitleFont_;
    QFont designButtonFont_;
};

}  // namespace dulo::shell
