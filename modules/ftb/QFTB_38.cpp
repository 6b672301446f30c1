/*
 * Runs the family tax benefit summary pages and the end-of-claim check. A single screen class
 * serves every summary page: the constructor reads the current screen number, selects that page's
 * section of one shared tagged text and its help topic, and registers its hooks with the shell. On
 * screens 58 and 59 it validates the claim and keeps the problems in file-level state that
 * outlives the screen. A claim with problems on 58 is sent to 59, which lists them, and clicking
 * one jumps to the screen that problem names.
 */
#include "modules/ftb/QFTB_38.h"

#include "framework/NavigatorFrame.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBFrame.h"
#include "modules/ftb/FTBModule.h"
#include "modules/ftb/FTBModuleDateConstants.h"
#include "modules/ftb/FTBNavigator.h"
#include "modules/ftb/FTBScreenChecks.h"
#include "modules/ftb/FTBValidation.h"
#include "modules/shell/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include <QApplication>
#include <QListWidget>

namespace dulo::ftb {

namespace {

// The completion page and the error list page share this class; Validate sends the completion page
// on to the error list while problems remain.
constexpr int kCompleteScreen = 58;
constexpr int kErrorListScreen = 59;
// Leaving the claim once it is validated goes on in the program's section 66.
constexpr int kAfterClaimSection = 66;

// Kept between screens: g_problems holds the result of the last validation, and
// g_problemListCurrent says whether to show that result again instead of validating anew.
std::vector<TFTBProblem> g_problems;
bool g_problemListCurrent = false;

// Each page's section of the summary text, its help topic, and the text:
// a heading and what follows.
struct TSummary {
    int screen;
    int section;
    int helpContext;
    const char *heading;
    const char *body;
};
// Screen 59's section is -1, the same section the constructor selects on 58 and 59 before the
// claim has been checked.
const TSummary kSummaries[] = {
    {4, 1, 530, "Start of FTB tax claim",
     "The following screens ask whether you can claim family tax benefit (FTB) through your\ntax return, and "
     "then about you, your spouse or former spouses, your dependants\nand any maintenance received.\nClick Next "
     "to begin."},
    {12, 2, 553, "You have now completed the section relating to FTB eligibility.",
     "Click Next to continue with your details."},
    {16, 3, 553, "You have now completed the section relating to your details.",
     "Click Next to continue with your spouse details."},
    {22, 4, 553, "You have now completed the section relating to your spouse details and marital status.",
     "Click Next to continue with special circumstances."},
    {26, 5, 553, "You have now completed the section relating to special circumstances that may affect\nyour claim.",
     "Click Next to continue with your dependants."},
    {37, 6, 5, "You have now completed the section relating to your dependants.", "Click Next to continue."},
    {42, 7, 583, "You have now entered a complete list of maintenance payers.",
     "Click Next to continue with spousal maintenance."},
    {49, 8, 553, "You have now completed the section relating to spousal maintenance received by\nyou and your spouse.",
     "Click Next to continue with dependant maintenance."},
    {58, 0, 553, "Your FTB claim is now complete.",
     "The FAO will calculate your FTB entitlement from the information you have entered.\nYou can claim FTB "
     "through your tax return only if you have lodged a waiver with the FAO.\nClick Next to continue with your "
     "tax return."},
    {59, -1, 546, "Dulo has found the following errors in your FTB claim.",
     "Each item listed below is linked to the screen where more data is needed:\nclick an item to go to that "
     "screen."},
    {66, 9, 545, "You have now completed the section relating to a return to work.",
     "Click Next to continue with maintenance payers."},
};

// A linear search; for a screen not in the table it returns nullptr, and the constructor then sets
// no section and no help topic.
const TSummary *SummaryOf(int screen)
{
    for (const TSummary &s : kSummaries)
        if (s.screen == screen)
            return &s;
    return nullptr;
}

// Every page's text, each line tagged with its page's section.
QStringList IntroText()
{
    // Builds one text for all the pages, so that the label shows a page by choosing its section.
    // Each heading line becomes "<sN><T1>line<.>" and each body line "<sN>line", where N is the
    // page's section. Text is split at "\n" so that every line carries its tag.
    QStringList lines;
    for (const TSummary &s : kSummaries) {
        const QString tag = QStringLiteral("<s%1>").arg(s.section);
        for (const QString &line : QString::fromUtf8(s.heading).split(QLatin1Char('\n')))
            lines << tag + QStringLiteral("<T1>") + line + QStringLiteral("<.>");
        for (const QString &line : QString::fromUtf8(s.body).split(QLatin1Char('\n')))
            lines << tag + line;
    }
    return lines;
}

// The question asked before going to a spouse missing from the marital
// status table.
QString MaritalStatusQuestion(const QString &name)
{
    // The years come from IncomeYearStart, so a start in 2007 makes the question name "1 July 2007
    // to 30 June 2008".
    const QString first = QString::number(IncomeYearStart().year());
    const QString second = QString::number(IncomeYearStart().year() + 1);
    return name + QStringLiteral(" does not appear in the marital status table. Do You wish to change the marital "
                                 "status table?") +
           QStringLiteral("\r\n\r\n") +
           QStringLiteral("The reason for this error message is that you have entered spouse details for ") + name +
           QStringLiteral("but have not included this spouse in the table of marital status at any time during the "
                          "income year 1 July ") +
           first + QStringLiteral(" to ") + QStringLiteral("30 June ") + second + QStringLiteral(". ") +
           QStringLiteral("\r\n") + QStringLiteral("\r\n") +
           QStringLiteral("If you wish to edit the marital status table select \"Yes\" and Dulo will now return you "
                          "to the marital status table. If ") +
           name + QStringLiteral(" was not your partner at any time throughout the income ") +
           QStringLiteral("You should delete their details from Dulo. To delete this spouse's details select \"No\" "
                          "and Dulo will return you to the \"Spouse Details\" screen from where you can delete the "
                          "record for ") +
           name;
}

// The hourglass while the screen is made.
class TBusyCursor {
public:
    // A scoped override cursor: it is restored when the constructor returns, whether or not
    // Validate made it return early.
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
    // Not copyable, because each copy would restore the cursor one extra time.
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;
};

}  // namespace

const std::vector<TFTBProblem> &FTBProblems() { return g_problems; }
bool FTBProblemListCurrent() { return g_problemListCurrent; }

// Empties the kept problems and marks them stale, so the next visit to screen 58 or 59 validates
// the claim again.
void ResetFTBProblems()
{
    g_problems.clear();
    g_problemListCurrent = false;
}

TQFTB_38::TQFTB_38(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQFTB_38"));
    setWindowTitle(QStringLiteral("Family tax benefit"));
    ShowNextButton = true;
    ShowPrevButton = true;
    screen_ = InterviewPosition.screen;
    Declare({
        shell::FitTextLbl("TextLblIntro", {20, 10, 600, 110}, QString()),
    });
    TextLblIntro = Find<TTextLbl>(QStringLiteral("TextLblIntro"));
    TextLblIntro->SetText(IntroText());
    ListBoxWarnings = new QListWidget(this);
    ListBoxWarnings->setObjectName(QStringLiteral("ListBoxWarnings"));
    ListBoxWarnings->setGeometry(20, 130, 600, 250);
    ListBoxWarnings->setCursor(Qt::PointingHandCursor);
    ListBoxWarnings->hide();
    // An item's row is its index in g_problems, because Validate adds the list items one per
    // problem in that same order.
    connect(ListBoxWarnings, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        shell::Guarded([&] { ListBoxWarningsClick(ListBoxWarnings->row(item)); });
    });

    TBusyCursor busy;
    if (shell::TFrameWnd *frame = shell::Frame())
        frame->NavigatorFrame->show();
    // The static list hook keeps nothing of the screen. The shell callbacks capture this, and the
    // frame clears them when it changes screen.
    SetFreeFormClickHook(&TQFTB_38::ListClicked);
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { ChildFormClose(sender, canClose); };
    shell::AnswerHandler = [this](QObject *sender) { ChildFormYesNoClick(sender); };
    OnYesNoClick = shell::AnswerHandler;
    // Navigator jumps start disabled; a click on the free-form list, a click on a problem, or
    // going back enables them.
    SetNavigatorJumpFlag(false);
    if (screen_ == kCompleteScreen || screen_ == kErrorListScreen) {
        // Until the claim proved clean the screen reads as the error list:
        // a claim with problems never shows the completion text.
        TextLblIntro->SetCurrentSection(-1);
        // When Validate returns true, the change to the error list has already been posted, so the
        // rest of the set-up is skipped.
        if (Validate())
            return;
    }
    ClearFreeFormSelection();
    BuildFTBNavigator();
    // On screen 58 this replaces the error-list section chosen above only when the claim came
    // through validation without problems.
    if (const TSummary *summary = SummaryOf(screen_)) {
        TextLblIntro->SetCurrentSection(summary->section);
        // A screen reader reads the page's heading.
        TextLblIntro->setAccessibleName(QString::fromUtf8(summary->heading).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        HelpContext = summary->helpContext;
    }
}

// Sets field 2328 on the completion page. Problems are found again unless the list is current,
// that is, unless the screen just left was the error list. On 58 with problems it moves the
// position to 59 and posts WM_SHOWSCREEN to the frame. On 59 it checks kClaimWarningsField and
// fills the list box; on any other page it unchecks that field.
bool TQFTB_38::Validate()
{
    if (screen_ == kCompleteScreen)
        SetFieldStr(2328, QStringLiteral("1"));
    if (!g_problemListCurrent) {
        g_problems.clear();
        QStringList lines;
        ValidateFTBClaim(lines);
        // Reads whole triples only, and trims the screen and row entries before converting them to
        // numbers.
        for (int i = 0; i + 2 < lines.size(); i += 3)
            g_problems.push_back({lines[i].trimmed().toInt(), lines[i + 1].trimmed().toInt(), lines[i + 2]});
    }
    if (!g_problems.empty() && screen_ == kCompleteScreen) {
        InterviewPosition.screen = kErrorListScreen;
        if (shell::TFrameWnd *frame = shell::Frame())
            PostWindowMessage(frame, WM_SHOWSCREEN);
        return true;
    }
    if (screen_ == kErrorListScreen) {
        SetFieldChecked(kClaimWarningsField);
        TextLblIntro->SetCurrentSection(-1);
        ListBoxWarnings->show();
        ListBoxWarnings->clear();
        for (const TFTBProblem &problem : g_problems)
            ListBoxWarnings->addItem(problem.message);
    } else {
        SetFieldUnchecked(kClaimWarningsField);
    }
    return false;
}

// The list box is shown only on the error list page, and this is checked again each time the
// screen is shown.
void TQFTB_38::ChildFormShow(QObject *) { ListBoxWarnings->setVisible(screen_ == kErrorListScreen); }

// Static, because the hook outlives the screen; it only enables navigator jumps.
void TQFTB_38::ListClicked(QObject *) { SetNavigatorJumpFlag(true); }

// Never refuses the leave: it sets LeaveAllowed and leaves canClose alone. Going back enables
// navigator jumps, and going forward hides the navigator.
void TQFTB_38::ChildFormClose(QObject *, bool &)
{
    shell::LeaveAllowed = true;
    shell::TFrameWnd *frame = shell::Frame();
    if (!frame)
        return;
    if (frame->GoingBack)
        SetNavigatorJumpFlag(true);
    else
        frame->NavigatorFrame->hide();
}

// Sets the position that follows each summary page. When going back, Prev has already set the
// position, so nothing is changed here. Pages not in the switch keep their position.
void TQFTB_38::ChildFormYesNoClick(QObject *)
{
    shell::TFrameWnd *frame = shell::Frame();
    if (frame && frame->GoingBack)
        return;
    TInterviewPosition &pos = InterviewPosition;
    switch (screen_) {
    case 4: pos.screen = 5; break;
    case 12: pos.screen = 13; break;
    case 16: pos.screen = 17; break;
    case 22: pos.screen = 23; break;
    case 26: pos.screen = 27; break;
    // After the dependants summary the return-to-work page comes next, and its own summary (66)
    // leads on to the maintenance payers at 39.
    case 37: pos.screen = 60; break;
    case 42: pos.screen = 43; break;
    case 49: {
        QStringList dependants;
        ListMaintenanceDependants(dependants);
        // With no dependants to report maintenance for, screen 50 is shown instead of 51.
        pos.screen = dependants.isEmpty() ? 50 : 51;
        break;
    }
    case kCompleteScreen:
    case kErrorListScreen:
        // Both end pages leave the claim: the interview goes on at screen 1 of section 66.
        pos.section = kAfterClaimSection;
        pos.screen = 1;
        break;
    case 66: pos.screen = 39; break;
    default: break;
    }
    SetNavigatorJumpFlag(false);
    SetPrevBlockedScreen(-1);
    if (shell::LeaveAllowed)
        HideFreeFormPanel();
    // The kept problems stay current only when the error list is left.
    g_problemListCurrent = screen_ == kErrorListScreen;
}

// Clicks outside the list's range are ignored. The problem's screen becomes the new position. For
// the dependant screens 30, 32 and 53 and the spouse screen 45, the problem's row picks the
// worksheet to open. A spouse missing from the marital status table asks a question first: Yes
// keeps the table screen, and No goes to that spouse's details on screen 18.
void TQFTB_38::ListBoxWarningsClick(int item)
{
    if (item < 0 || item >= int(g_problems.size()))
        return;
    const TFTBProblem problem = g_problems[size_t(item)];
    TInterviewPosition &pos = InterviewPosition;
    pos.screen = problem.screen;
    SetNavigatorJumpFlag(true);
    SetSpouseMaintenanceDone(0);
    if (problem.screen == 30 || problem.screen == 32 || problem.screen == 53)
        SetCurrentDependant(problem.row);
    else if (problem.screen == 45)
        SetCurrentSpouse(problem.row);
    // Upper-casing both sides makes the search case-insensitive against the text that
    // CheckMaritalStatus appends.
    const qsizetype at = problem.message.toUpper().indexOf(QStringLiteral("NOT IN MARITAL STATUS TABLE"));
    if (at >= 0) {
        // The message is the spouse's name, a blank and the words.
        const QString name = problem.message.left(std::max<qsizetype>(0, at - 1));
        if (!AskQuestion(MaritalStatusQuestion(name))) {
            pos.screen = 18;
            SetCurrentSpouse(problem.row);
        }
    }
    SetPrevBlockedScreen(pos.screen);
    if (shell::LeaveAllowed)
        HideFreeFormPanel();
    // Stays current, so that coming back to screen 59 shows these problems again instead of
    // validating anew.
    g_problemListCurrent = screen_ == kErrorListScreen;
    // The frame changes screen when it handles the posted message, which happens after this click
    // handler has returned.
    if (shell::TFrameWnd *frame = shell::Frame())
        PostWindowMessage(frame, WM_SHOWSCREEN);
}

}  // namespace dulo::ftb
