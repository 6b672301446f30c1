/*
 * Builds the start-up and introductory pages: the offer to open an existing file, the page that
 * creates a new file, and the explanatory pages shown before the interview. Text labels carry tags
 * such as <V1>, which are filled at display time by the OnScreenTag callbacks that
 * AnswerProgramName and AnswerYears install. The new-file page checks the file name and tax file
 * number in LeaveCheck and saves the new file. It then reopens the file through OpenReturnFile,
 * setting the state it reads just before the call and clearing TypedTaxFileNumber just after.
 * Several pages register an answer that jumps to a fixed later page instead of the next one.
 */
#include "screens/income/WelcomeScreens.h"

#include "framework/Savebox.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/IdentifierChecks.h"
#include "store/LodgedLock.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace dulo {

namespace {

// Tag 1 of the start screens' labels names the program.
void AnswerProgramName(TTextLbl *label)
{
    // The callback receives each tag id as the label is rendered. Only id 1 is rewritten, so any
    // other tag keeps whatever text it already holds.
    label->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        if (id == 1)
            tag = QStringLiteral("Dulo");
    };
}

// The income years of the commitment's text.
void AnswerYears(TTextLbl *label)
{
    // Ids 99998 and 99999 match the <V99998> and <V99999> tags that TWelcome02 appends to its
    // text; any other id is left unchanged.
    label->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        if (id == 99998)
            tag = QStringLiteral("2007");
        else if (id == 99999)
            tag = QStringLiteral("2008");
    };
}

// Looks up a text label on the given screen by its object name.
TTextLbl *Label(const TChildForm *screen, const char *name) { return screen->Find<TTextLbl>(QLatin1String(name)); }

// Pages 0 and 1 show and enable Prev although their design does not ask
// for it.
void EnablePrev()
{
    // Does nothing when there is no frame window.
    if (FrameWnd) {
        FrameWnd->BtnPrev->show();
        FrameWnd->BtnPrev->setEnabled(true);
    }
}

// Used only by TWelcome01, which shows it whole in one label.
const QString kCommitmentText = QStringLiteral(
    "<T1>Our commitment to you<.>\n"
    "We are committed to providing you with accurate, consistent and clear information to help you understand "
    "your rights and entitlements and meet your obligations.\n"
    "If you follow our information in this program and it turns out to be incorrect, or it is misleading and "
    "you make a mistake as a result, we must still apply the law correctly. If that means you owe us money, we "
    "must ask you to pay it but we will not charge you a penalty. Also, if you acted reasonably and in good "
    "faith we will not charge you interest.\n"
    "If you make an honest mistake in trying to follow our information in this program and you owe us money as "
    "a result, we will not charge you a penalty. However, we will ask you to pay the money, and we may also "
    "charge you interest.\n"
    "If correcting the mistake means we owe you money, we will pay it to you. We will also pay you any interest "
    "you are entitled to.\n"
    "If you feel that this information does not fully cover your circumstances, or you are unsure how it "
    "applies to you, you can seek further assistance from us.\n"
    "We regularly revise our publications to take account of any changes to the law, so make sure that you "
    "have the latest information.");

// TWelcome02 appends an income-year sentence to this text. AnswerYears does not handle the <@...>
// tags used here.
const QString kHowToUseText = QStringLiteral(
    "<T1>How to use Dulo <@TaxYear><.>\n"
    "<X10>- Have your records for the income year <@StartTaxYear_Long> to <@EndTaxYear_Long> at hand.\n"
    "<X10>- Check for updates before you start.\n"
    "<X10>- Read the preliminary screens.\n"
    "<X10>- Answer Yes or No on the introductory screen of each item.\n"
    "<X10>- Complete item M2.\n"
    "<X10>- Use the checklist on screen 8203 before you lodge.\n"
    "\n"
    "Commissioner of Taxation");

}  // namespace

// ---- page 0 -------------------------------------------------------------

TWelcome00::TWelcome00(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TWelcome00"));
    SetCaption(QStringLiteral("Existing Dulo files"), 104);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 300},
                      "When you close <V1>, your work is saved to your file. The next time you open the file, "
                      "<V1> takes you back to where you left off.\n"
                      "\n"
                      "<V1> has found <J104>existing files<.> on your computer. You will need the tax file "
                      "number of a file to open it.\n"
                      "\n"
                      "<T1>Do you want to open an existing file?<.>"),
    });
    // Fills the <V1> tags of this page's text with the program's name.
    AnswerProgramName(Label(this, "TextLbl1"));
}

void TWelcome00::FormShow()
{
    HideMoreButton();
    EnablePrev();
    RegisterAnswer([](QObject *sender) {
        // Reset before either answer is acted on.
        DataChanged = false;
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            // Yes does not move to another page. Instead it posts WM_OPENFILE to the frame's
            // parent, which handles the open.
            PostWindowMessage(FrameWnd->parent(), WM_OPENFILE);
            return;
        }
        // Any other answer goes to page 2 to start a new file.
        MoveTo(2, sender);
    });
}

// ---- pages 1 and 2 ----------------------------------------------------------

TNewFileScreen::TNewFileScreen(QWidget *parent) : TShownScreen(parent)
{
    // This constructor sets no object name; FormShow compares the name with "TWelcome0a" to decide
    // whether to show Prev.
    SetCaption(QStringLiteral("Starting a new Dulo file"), 966);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                      "<s1><T1>1. Enter a name for this file<.>, for example a person's first name such as "
                      "Sarah.\n"
                      "<s2><T1>1. Enter a name for this file<.>"),
        decl::Label("lblStep1Reader", {10, 72, 600, 17},
                    "Step 1. Enter a name for this file, for example a person's first name such as Sarah"),
        decl::Edit("TaxEdit1", {10, 92, 250, 21}, 930).Max(32).Chars(" ,0..9,A..Z,a..z,-"),
        decl::TextLbl("TextLbl2", {10, 125, 600, 24}, "<T1>2. Enter the tax file number corresponding to this file<.>"),
        decl::Label("lblStep2Reader", {10, 150, 600, 17}, "Step 2. Enter the tax file number corresponding to this file"),
        decl::Edit("TaxEdit2", {10, 170, 120, 21}, 1, ntTFN)
            .Hint("Your TFN can be found on your last notice of assessment"),
        decl::TextLbl("TextLbl3", {10, 205, 600, 40}, "<T1>3. You are now ready to continue.<.>"),
        decl::TextLbl("TextLbl4", {10, 250, 600, 80},
                      "<s1>We are authorised by law to ask for your tax file number. You do not have to quote "
                      "it, but a tax return cannot be lodged online with <V1> without one.\n"
                      "<s2>We are authorised by law to ask for your tax file number."),
    });
    // Kept as members because FormShow and LeaveCheck use them on every visit.
    TaxEdit1 = Find<TTaxEdit>(QStringLiteral("TaxEdit1"));
    TaxEdit2 = Find<TTaxEdit>(QStringLiteral("TaxEdit2"));
    TextLbl1 = Label(this, "TextLbl1");
    TextLbl4 = Label(this, "TextLbl4");
    // Every text label on the page, not just the first, gets the program name for its <V1> tags.
    for (TTextLbl *label : findChildren<TTextLbl *>())
        AnswerProgramName(label);
    // The two steps for screen readers: white on the white screen, shown
    // only in vision-impaired mode.
    for (const char *name : {"lblStep1Reader", "lblStep2Reader"}) {
        auto *reader = Find<QLabel>(QLatin1String(name));
        reader->setStyleSheet(QStringLiteral("color: white"));
        // Visible only in vision-impaired mode; otherwise the steps are read from the text labels
        // alone.
        reader->setVisible(VisionImpairedMode);
    }
    if (VisionImpairedMode)
        SetAccessibleTabOrder(false);
}

void TNewFileScreen::FormShow()
{
    HideMoreButton();
    // Only the instance named TWelcome0a shows and enables Prev.
    if (objectName() == QLatin1String("TWelcome0a"))
        EnablePrev();
    // Selects section 1 of the two labels, the <s1> wording with the example name and the note
    // about lodging without a number.
    SetLabelSections(1, {TextLbl1, TextLbl4});
    if (VisionImpairedMode) {
        TextLbl1->setFocusPolicy(Qt::TabFocus);
        TextLbl4->setFocusPolicy(Qt::TabFocus);
        // Tab order runs first label, file name, tax file number, closing label, so each
        // instruction comes before its box.
        setTabOrder(TextLbl1, TaxEdit1);
        setTabOrder(TaxEdit1, TaxEdit2);
        setTabOrder(TaxEdit2, TextLbl4);
    }
    // Next jumps to page 3.
    RegisterAnswer([](QObject *sender) { MoveTo(3, sender); });
    RegisterLeaveCheck([this] { LeaveCheck(); });
}

void TNewFileScreen::LeaveCheck()
{
    // Going back skips every check, so Prev works even with empty or invalid boxes.
    if (GoingBack())
        return;
    auto refuse = [this](QWidget *focus, const QString &message) {
        ShowInformation(message);
        focus->setFocus();
        Veto();
    };
    const QString name = TaxEdit1->text();
    const QString number = TaxEdit2->text();
    if (name.isEmpty())
        return refuse(TaxEdit1, QStringLiteral("A file name must be entered before you can continue."));
    // A number of just "0" counts as blank and gets the blank-number message.
    if (number.trimmed().isEmpty() || number.trimmed() == QLatin1String("0"))
        return refuse(TaxEdit2, QStringLiteral("A tax file number must be entered before you can continue."));
    // Keeps only ASCII digits, so spaces and other separators drop out, as do non-ASCII digits
    // that QChar::isDigit accepts. Example: "123 456 789" gives nine digits and passes the length
    // check, while "12345678" gives eight and is refused.
    const QString digits = KeepChars(number, [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    // All zeros is checked before the length, so nine zeros get the incorrect-number message even
    // though the length is right.
    if (digits == QLatin1String("000000000"))
        return refuse(TaxEdit2, QStringLiteral("The tax file number entered is incorrect."));
    if (digits.size() != 9)
        return refuse(TaxEdit2, QStringLiteral("The tax file number entered must be nine numbers in length."));

    bool invalid = false;
    bool wrongExtension = false;
    QString path;
    // Reports through its three out-parameters whether the name is refused, whether the extension
    // is the cause, and the path to save to.
    CheckTaxFileName(name, invalid, wrongExtension, path);
    if (invalid) {
        MessageDlg(wrongExtension ? QStringLiteral("The file extension must be .TAX") : QStringLiteral("Invalid file name."),
                   mtWarning, mbOKOnly, 0);
        TaxEdit1->setFocus();
        return Veto();
    }
    const bool exists = QFileInfo::exists(path);
    // A declined overwrite vetoes without a message and leaves the user on this page.
    if (exists && MessageDlg(QStringLiteral("File exists – overwrite?"), mtConfirmation, mbYesNo, 0) != mrYes)
        return Veto();

    // The number is stored as typed, separators included, not as the digit string.
    SetFieldStr(1, number, false);
    SetFieldStr(930, name, false);
    // When saving fails, nothing is reopened and the page stays.
    if (!SaveReturnFile(path))
        return Veto();
    // A new file: read back with the key of field 1, unless page 2 overwrote
    // a file, which records the typed number as the number typed at open.
    ReturnLoaded = true;
    TypedTaxFileNumber = exists && RecordsTypedNumberOnOverwrite() ? digits : QString();
    CurrentReturnFileName = path;
    OpenReturnFile(path);
    // Cleared right after the open, so the typed number affects only this one open.
    TypedTaxFileNumber.clear();
    // A file that is already lodged is shown as locked as soon as it opens.
    if (FileIsLodged())
        ShowLodgedFileLocked();
}

// ---- pages 3 to 8 --------------------------------------------------------------

TWelcome01::TWelcome01(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TWelcome01"));
    SetCaption(QStringLiteral("Our commitment to you"), 293);
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 380}, kCommitmentText)});
}

// Nothing to register here, so Next follows the default order.
void TWelcome01::FormShow() { HideMoreButton(); }

TWelcome02::TWelcome02(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TWelcome02"));
    SetCaption(QStringLiteral("Our commitment to you"), 293);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 380},
                           kHowToUseText + QStringLiteral("\nThis program is for the <V99998>–<V99999> income year."))});
    AnswerYears(Label(this, "TextLbl1"));
}

void TWelcome02::FormShow()
{
    HideMoreButton();
    // Next goes straight to page 101.
    RegisterAnswer([](QObject *sender) { MoveTo(101, sender); });
}

TWelcome03::TWelcome03(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TWelcome03"));
    SetCaption(QStringLiteral("Welcome"), 11);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 380},
        "<T1>Welcome to Dulo<.>\n"
        "Dulo guides you through your tax return for <@IncomeYear> item by item, shows a running estimate of "
        "your refund or the tax you owe, checks your return before you lodge it, and lodges it online.\n"
        "\n"
        "Some people do not need to lodge a tax return: Dulo asks the questions that tell.\n"
        "You cannot use Dulo to lodge a tax return for a person who has died.\n"
        "You cannot use Dulo to lodge a partnership, trust or company tax return.")});
}

void TWelcome03::FormShow() { HideMoreButton(); }

TWelcome04a::TWelcome04a(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TWelcome04a"));
    SetCaption(QStringLiteral("Getting around in Dulo"), 11);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                      "<T1>Getting around in Dulo<.>\n"
                      "The name of your file is shown in the title bar of the window.\n"
                      "Use the Next and Prev buttons to move through the interview, and Yes and No to answer "
                      "the questions.\n"
                      "The More button and the help links open the help screens; close a help screen with its "
                      "Close button to return to where you were."),
        decl::Panel("helpPanel", {10, 220, 290, 120}),
        decl::Label("lblHelp", {0, 0, 290, 20}, "Help button").In("helpPanel"),
        decl::Panel("closePanel", {320, 220, 290, 120}),
        decl::Label("lblClose", {0, 0, 290, 20}, "Close button").In("closePanel"),
    });
}

void TWelcome04a::FormShow()
{
    HideMoreButton();
    // The two button panels are hidden in vision-impaired mode; the text above still names both
    // buttons.
    if (VisionImpairedMode) {
        Find<QWidget>(QStringLiteral("helpPanel"))->hide();
        Find<QWidget>(QStringLiteral("closePanel"))->hide();
    }
}

TWelcome05::TWelcome05(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TWelcome05"));
    HelpContext = 156;
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 380},
        "<T1>The navigator<.>\n"
        "The navigator on the left of the screen lists the sections and items of your tax return.\n"
        "<X10>- Click + to expand a section and - to contract it.\n"
        "<X10>- Click an item or a section heading to go to it.\n"
        "<X10>- The summaries of each section show what you have entered.\n"
        "<X10>- Rest the mouse pointer on an item to see its description.")});
}

// The caption is set each time the page is shown; the constructor sets only HelpContext and no
// caption.
void TWelcome05::FormShow()
{
    HideMoreButton();
    SetCaption(QStringLiteral("Using the navigator in Dulo"));
}

TWelcome03a::TWelcome03a(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TWelcome03a"));
    SetCaption(QStringLiteral("Frequently asked questions"), 999);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 380},
                           "<s1><T1>Frequently asked questions<.>\n"
                           "<s1><J1000>How do I save my work?<.>\n"
                           "<s1><J1001>How do I open a file I saved earlier?<.>\n"
                           "<s1><J1002>How do I print my tax return?<.>\n"
                           "<s1><J1003>How do I lodge my tax return?<.>\n"
                           "<s2><T1>Frequently asked questions<.>\n"
                           "<s3>Frequently asked questions. Press Alt+H to list the help links: how to save your "
                           "work, how to open a file saved earlier, how to print and how to lodge your tax return.")});
}

void TWelcome03a::FormShow()
{
    HideMoreButton();
    // In vision-impaired mode the label shows section 3, one sentence naming the links and the key
    // that lists them, instead of the link list of section 1.
    if (VisionImpairedMode)
        Label(this, "TextLbl1")->SetCurrentSection(3);
    // Next goes to page 201.
    RegisterAnswer([](QObject *sender) { MoveTo(201, sender); });
}

// ---- pages 41 and 42 -------------------------------------------------------------

namespace {
// Shared by TWelcome41 and TWelcome42 only in name; only TWelcome41 displays it.
const QString kViText = QStringLiteral(
    "Dulo asks the questions of your tax return one screen at a time. A screen reader reads each screen from "
    "the top; press Tab to move between the answers and the buttons.\n"
    "F9 lists the shortcut keys.\n"
    "Alt+H lists the links of a screen.\n"
    "Alt+M opens the detailed help of a screen.\n"
    "F6 leaves a table.");
}

TWelcome41::TWelcome41(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TWelcome41"));
    HelpContext = 156;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 380}, kViText)});
}

void TWelcome41::FormShow()
{
    HideMoreButton();
    // As on TWelcome05, the caption is set on each show.
    SetCaption(QStringLiteral("Dulo for vision impaired users"));
}

TWelcome42::TWelcome42(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TWelcome42"));
    HelpContext = 156;
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 380},
                           "After this screen Dulo checks for updates, then asks whether to open an existing "
                           "file or start a new one.")});
}

void TWelcome42::FormShow()
{
    HideMoreButton();
    SetCaption(QStringLiteral("Dulo for vision impaired users"));
    // Any answer goes to page 51 through GoToPage, which, unlike MoveTo, is not given the sender.
    RegisterAnswer([](QObject *) { GoToPage(51); });
}

// ---- pages 101 and 102 -------------------------------------------------------------

TWelcome06::TWelcome06(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TWelcome06"));
    SetCaption(QStringLiteral("Getting started"), 571);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 220},
                      "<T1>Getting started<.>\n"
                      "You are preparing your tax return for the income year <@StartTaxYear_Long> to "
                      "<@EndTaxYear_Long>.\n"
                      "Before you start, have at hand your payment summaries, your records of other income and "
                      "of the deductions you will claim, and your last notice of assessment."),
        decl::TextLbl("TextLbl2", {10, 240, 600, 80},
                      "You are required to lodge your tax return by <@DateLodgementDue>. You may have to pay a "
                      "failure to lodge on time penalty if you lodge late.")
            .As(tlkAttention),
    });
}

void TWelcome06::FormShow() {}

TWhatIsNew::TWhatIsNew(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TWhatIsNew"));
    SetCaption(QStringLiteral("What's new this year?"), 578);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    // The decide button is shown here under another caption, which FormShow sets.
    ShowDecideButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 220},
                      "<T1>What's new this year?<.>\n"
                      "<X10>- The tax rates and thresholds have changed.\n"
                      "<X10>- The senior Australians and low income tax offsets have increased.\n"
                      "<X10>- Superannuation lump sums and income streams are taxed under the new rules.\n"
                      "<X10>- The education tax refund starts from 1 July 2008."),
        decl::TextLbl("TextLbl2", {10, 240, 600, 80},
                      "Keep the receipts of your children's education expenses from 1 July 2008: you will need "
                      "them to claim the education tax refund in your next tax return.")
            .As(tlkAttention),
    });
}

TWhatIsNew::~TWhatIsNew()
{
    // The decide button is the frame's: the next screen that shows it
    // expects its own caption.
    if (FrameWnd)
        FrameWnd->BtnDecide->setText(QStringLiteral("Help Me &Decide"));
}

void TWhatIsNew::FormShow()
{
    // Relabels the frame's shared decide button for this page; the destructor puts back the usual
    // caption.
    if (FrameWnd)
        FrameWnd->BtnDecide->setText(QStringLiteral("Extra information"));
    RegisterAnswer([](QObject *sender) {
        // The decide button leads to page 5; Next, or any other sender, goes to page 201.
        if (FrameWnd && sender == FrameWnd->BtnDecide)
            MoveTo(5, sender);
        else
            MoveTo(201, sender);
    });
}

}  // namespace dulo
