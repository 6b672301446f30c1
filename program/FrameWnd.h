#pragma once
// The interview frame: it owns the interview position, creates the question
// screen of each page, fills it from the field store and stores it back,
// moves on Next, Prev and the screens' own answers, manages the worksheet
// being edited and offers the small operations that screens call.
#include "framework/WindowMessages.h"
#include "program/FrameRules.h"
#include "program/ModuleHandOver.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace dulo {

class TChildForm;
class TNavigatorFrame;
class TNavigatorItem;
class TTaxEstimateFrame;
class TTextLbl;


// What a shown screen registers: its answer handler and its validate
// callback. A validate callback vetoes leaving by clearing LeaveAllowed.
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TAnswerHandler = std::function<void(QObject *sender)>;
using TValidateCallback = std::function<void(QObject *sender, TCloseAction &action)>;
extern TAnswerHandler AnswerHandler;
extern TValidateCallback ValidateCallback;
extern bool LeaveAllowed;

// True while a worksheet is being deleted.
extern bool DeletingWorksheet;
// Set by the business depreciation summary when small business pools are
// used: the store's flag that the capital allowances schedule reads, under
// the name the frame uses for field 709.
extern bool &UsesSmallBusinessPools;

class TFrameWnd;
// The one interview frame of the program (null before the main window made it).
extern TFrameWnd *FrameWnd;

// The application's help file: the main window sets it when it is created
// and every shown screen sets it again.
extern QString ApplicationHelpFile;

// Sets the page index and the position and asks the frame to show it.
void GoToPage(int page);

class TFrameWnd : public QWidget {
    Q_OBJECT
public:
    explicit TFrameWnd(QWidget *mainWindow);
    ~TFrameWnd() override;

    // Frame flags that screens read and write.
    bool AddToHistory = false;
    bool GoingBack = false;
    bool Saving = false;
    bool Closing = false;
    bool SwitchingView = false;
    bool SkipLeaveCheck = false;
    // Set by the error and review lists when the user acts on a message:
    // the message list is emptied once the next screen has been created,
    // so a jump that fails leaves it as it was.
    bool ClearValidationOnArrival = false;
    bool FTBModuleRunning = false;
    bool CGTModuleRunning = false;
    TPanelLayout Layout = plPlain;

    // Values the worksheet pages keep between screens.
    int RememberedWorksheetNo = 0;
    bool ContinueWorksheet = false;
    int RememberedAssetWorksheetNo = 0;
    bool ReopenRental = false;
    // The page the depreciation summary and the project pool question return
    // to, and the one the low-value pool returns to.
    int DepreciationReturnPage = 0;
    int LowValuePoolReturnPage = 0;
    // The worksheet type a calling screen opens the decline-in-value, pool
    // and project pool pages for. Callers set this, never the current
    // worksheet type: the frame would close (and store) a worksheet that
    // nobody opened when the caller is left.
    int CallerWorksheetType = 0;

    // The module hand-over: the page the running module was entered with,
    // and the return when its main window has closed (closing: the user
    // closed the module, the program then closes too). False for a message
    // that came when no module was loaded.
    int ModuleEntryPage() const { return moduleEntryPage_; }
    bool ReturnFromModule(bool closing);

    // Showing positions.
    void ShowCurrentScreen();
    bool CanLeaveScreen();
    void GoToScreen(int section, int screen);
    TChildForm *CurrentScreen() const { return screen_; }
    // Leaves the shown screen for the form view: stores it, closes an open
    // worksheet and frees it.
    void LeaveScreen();
    // Frees the shown screen without storing it (New and Open).
    void DiscardScreen();
    bool ScreenShown() const { return screen_ != nullptr; }
    int ShownSection() const { return shownSection_; }
    int ShownScreen() const { return shownScreen_; }

    // The controls bound to fields by their tag.
    void LoadFieldsToScreen();
    void SaveScreenToFields();
    static void LoadControlsFromFields(QWidget *screen);
    static void StoreControlsToFields(QWidget *screen);
    bool ScreenLocked() const;
    void SetScrollStep(bool locked);

    // The worksheet being edited.
    void OpenWorksheetList(int type);
    void OpenWorksheet(int type, int number);
    void StoreWorksheet();
    void StartNewWorksheet();
    bool DeleteWorksheet(int number);
    void CloseWorksheet();
    int CurrentWorksheetNo() const;
    void LoadWorksheet(int type, int number);
    void SaveWorksheet(int type, int number);
    bool WorksheetOpen() const;

    // Small operations of the screens.
    static bool HasSpouse();
    static bool HasPensionerCode();
    static void ClearPensionerAnswers();
    void HideNavigatorPanel();
    void ShowNavigatorPanel();

    // The buttons' handlers.
    void BtnNextClick();
    void BtnPrevClick();
    void BtnYesClick(QPushButton *pressed);
    void BtnCancelClick();
    void BtnIntHelpClick(QObject *sender = nullptr);
    void PreFillBtnClick();
    void SummaryBtnClick();
    void DlDataBtnClick();
    void AlertsBtnClick();
    void SelectItem(TNavigatorItem *item);
    void btnRemoveClick();

    // Links of the screen's labels: a help topic number or, for web links,
    // an address. Alt+H lists the shown screen's links and follows the one
    // chosen.
    void LabelJumpClick(TTextLbl *label, int jumpId, const QString &address);
    void ShowHyperlinks();
    void lstPickListClick(int row);

    // The frame's controls (names as the screens use them).
    QWidget *BasePanel = nullptr;
    QWidget *ControlPanel = nullptr;
    QWidget *NavigatorAndEstimatePanel = nullptr;
    TTaxEstimateFrame *TaxEstimateFrame = nullptr;
    TNavigatorFrame *navigatorFrame = nullptr;
    QPushButton *PreFillBtn = nullptr;
    QPushButton *SummaryBtn = nullptr;
    QPushButton *AlertsBtn = nullptr;
    QWidget *ActionPanel = nullptr;
    TTextLbl *WsheetHdrLbl = nullptr;
    QPushButton *btnRemove = nullptr;
    QListWidget *lstPickList = nullptr;
    QWidget *ImagePanel = nullptr;
    QWidget *AttnBoxPanel = nullptr;
    TTextLbl *TextLbl1 = nullptr;
    QPushButton *DlDataBtn = nullptr;
    QWidget *ClientPanel = nullptr;
    QWidget *TitlePanel = nullptr;
    QLabel *TitleLabel = nullptr;
    QWidget *BtnPanel = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnIntHelp = nullptr;
    QPushButton *BtnPrev = nullptr;
    QPushButton *BtnNext = nullptr;
    QPushButton *BtnYes = nullptr;
    QPushButton *BtnNo = nullptr;
    QPushButton *BtnDecide = nullptr;

    // Installed by the main window: its New, Open, Save, Interview,
    // Calculator, Notes and Additional Information buttons.
    struct TMainButtons {
        std::function<bool()> newHidden;
        std::function<void(bool)> showStartButtons;     // New, Open, Save, Interview, Calculator, Notes
        std::function<void(bool)> enableFileButtons;    // New, Open, Save
        std::function<void(bool)> enableInterviewButton;
        std::function<bool()> interviewButtonVisible;
        std::function<void(bool)> showInfoButton;
    } MainButtons;

protected:
    bool event(QEvent *event) override;

private:
    void BuildControls();
    void SetPanelLayout(const TPanelChoice &choice);
    void FreeScreen();
    bool CreateScreen(int page);
    QString EnterModulePage(int &page, TInterviewPosition &pos);
    void StartMarkedModule();
    bool UnloadModule(TModuleKind kind, bool closing);
    void ModuleEnded(bool closing);
    void RunValidation();
    void SetField870();
    void WireGrids();
    void WireLabels();
    void FocusPrePopConfirmation();
    void ApplyAccessibility();
    void FocusScreen();
    void LoadWorksheetNumber(int number);
    void BuildPickList();
    void RefreshPickList();
    void EmptyWorksheetFields();
    bool WorksheetIsEmpty() const;

    QPointer<TChildForm> screen_;
    int shownSection_ = -1;
    int shownScreen_ = -1;
    bool stepping_ = false;
    int selectedWorksheet_ = 0;
    std::optional<TModuleKind> moduleStart_;
    int moduleEntryPage_ = 0;
    bool returningFromModule_ = false;
};

}  // namespace dulo
