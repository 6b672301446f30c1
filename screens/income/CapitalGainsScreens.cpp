/*
 * Builds the capital gains item screens: a chain of yes/no questions on pages 2001, 2002, 2003,
 * 2120 and 2122, then the amount screens on pages 2123 and 2124. Each question derives from
 * TCGTQuestion, sets its answer_ handler in the constructor and registers it on every show. The
 * handler routes with MoveTo and may set, clear or delete the CGT answer and data. Field 2462
 * records that Help Me Decide was chosen on page 2001, and the FMIS question reads it to pick the
 * next page. Page 2123 checks the 18A, 18H and 18V amounts on leaving and stores 18A and 18H in
 * fields 1578 and 1579 only after a Next press passes those checks.
 */
#include "screens/income/CapitalGainsScreens.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "platform/Settings.h"
#include "prefill/base/PrefillFramework.h"
#include "program/FrameWnd.h"
#include "store/CGTAnswers.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSettings>

namespace dulo {

namespace {

// The caption used by every screen in this file, both the questions and the two amount screens.
const QString kCaption = QStringLiteral("18 – Income – Capital gains");
// The page that both amount screens move to when Next is pressed.
constexpr int kForeignEntities = 2201;
// Value tags on page 2001 are numbered from here. The nth downloaded text, counted from 0, is
// drawn through the tag <V1000+n>, and OnScreenTag subtracts this number to find it again.
constexpr int kFirstValueTag = 1000;

// The CGT schedule fields. Page 2003 tests them before it offers to delete CGT data, and page 2122
// hands them to ConfirmClearFields.
const std::initializer_list<int> kScheduleFields = {801,  802,  803,  919,  920,  921,  1201, 1202, 1203, 1204, 1205,
                                                    1206, 1207, 1208, 1209, 1210, 1211, 1212, 1213, 1215, 1220};

// This is false when there is no frame, so every such press takes a handler's non-Yes path.
bool IsYes(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnYes; }

// Whether the forestry scheme interest worksheets use any of the fields the
// capital gains entry tests.
bool ForestryWorksheetsUseCGTFields()
{
    // Returns true at the first record of worksheet list 469 whose field is in this set. Null
    // records are skipped, and a missing list gives false.
    static const int fields[] = {1173, 1171, 1167, 1168, 1172, 1170, 1169};
    if (const TWorksheetList *list = WorksheetList(469))
        for (const auto &rec : *list)
            if (rec && std::find(std::begin(fields), std::end(fields), rec->field) != std::end(fields))
                return true;
    return false;
}

// Does nothing when the frame has no callback for the interview button.
void DisableInterviewButton()
{
    if (FrameWnd && FrameWnd->MainButtons.enableInterviewButton)
        FrameWnd->MainButtons.enableInterviewButton(false);
}

// The address of the agency's page on key events for shareholders.
QString ClassRulingsAddress()
{
    const QString address =
        OpenSettings()->value(QStringLiteral("Client/ShareholderKeyEventsPage")).toString().trimmed();
    return address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
               ? address
               : QStringLiteral("https://www.quarbel.example/shareholders/key-events");
}

// The non-empty wrapped texts of an advisory, in order.
QString Joined(const TRemotable &item, std::initializer_list<const char *> members)
{
    // Members that are missing or empty are skipped. For example, a sale with a first street line
    // of 1 Main St, no second line, a suburb of Town and a state of QLD gives "1 Main St, Town,
    // QLD".
    QStringList parts;
    for (const char *m : members)
        if (const std::optional<QString> v = item.Wrapped(QLatin1String(m)); v && !v->isEmpty())
            parts << *v;
    return parts.join(QStringLiteral(", "));
}

std::shared_ptr<const TRemotable> KeptItem(int field)
{
    // Only std::exception is caught. A failed load gives a null item, so that advisory group
    // simply shows nothing and the screen still opens.
    try {
        return LoadITRDataObjectFromField(field);
    } catch (const std::exception &) {
        return {};
    }
}

}  // namespace

// ---- the questions -----------------------------------------------------------------

TCGTQuestion::TCGTQuestion(QWidget *parent, const char *name, int helpContext, const QString &text, int textHeight)
    : TShownScreen(parent)
{
    setObjectName(QLatin1String(name));
    SetCaption(kCaption, helpContext);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    // Subclasses later look this label up by the name TextLbl1, so the name must stay as it is.
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, textHeight}, text)});
}

void TCGTQuestion::FormShow()
{
    // Each subclass constructor sets answer_. If it is empty, no answer is registered, so the
    // buttons do nothing here.
    if (answer_)
        RegisterAnswer(answer_);
}

// ---- page 2001 ---------------------------------------------------------------------

TQCGT_01::TQCGT_01(QWidget *parent)
    : TCGTQuestion(
          parent, "TQCGT_01", 674,
          QStringLiteral(
              "<s1><T1>Did you have a capital gains tax (CGT) event during the year, or did you receive a\n"
              "<s1><T1>capital gain distributed by a trust or managed fund?\n"
              "<s2><T1>Apart from the capital gains of your managed funds, did you have a capital gains tax\n"
              "<s2><T1>(CGT) event during the year, or did you receive a capital gain distributed by a trust?"),
          60)
{
    // Of the questions in this file, only page 2001 shows the Decide button.
    ShowDecideButton = true;
    // The Help Me Decide mark is cleared when this screen is built and is set again only by the
    // Decide button. The FMIS question reads it to choose page 2004 rather than 2122.
    SetFieldUnchecked(2462);
    ClearReviewMark(QStringLiteral("TQCGT_01"));
    Declare({decl::TextLbl("ManagedFundsNote", {10, 75, 610, 56},
                           "The capital gains of your managed funds are already included at this item. Answer\n"
                           "this question only for other capital gains tax events.")
                 .As(tlkAttention),
             decl::TextLbl("HelpMeDecideNote", {10, 138, 610, 40},
                           "If you are not sure, click 'Help Me Decide'.")});
    // When managed funds have capital gains, section 2 of the question asks only about other
    // events, and the two notes are shown.
    const bool funds = ManagedFundsHaveCapitalGains();
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(funds ? 2 : 1);
    Find<TTextLbl>(QStringLiteral("ManagedFundsNote"))->setVisible(funds);
    Find<TTextLbl>(QStringLiteral("HelpMeDecideNote"))->setVisible(funds);
    AdvisoriesLbl = new TTextLbl(this);
    AdvisoriesLbl->setObjectName(QStringLiteral("AdvisoriesLbl"));
    AdvisoriesLbl->setGeometry(10, 190, 610, 200);
    AdvisoriesLbl->SetKind(tlkAttention);
    AdvisoriesLbl->OnScreenTag = [this](TTextLbl *, int id, QString &tag) {
        const int index = id - kFirstValueTag;
        // An id outside the stored texts leaves the tag unchanged.
        if (index >= 0 && index < values_.size())
            tag = values_.at(index);
    };
    // The advisories are read and built when the screen is constructed, not on each show.
    ShowAdvisories();
    if (VisionImpairedMode)
        SetAccessibleTabOrder(true);
    // Yes records a CGT event and goes to page 2120. Decide sets field 2462 and goes to page 2002.
    // Any other button deletes the CGT data and goes to page 2121.
    answer_ = [](QObject *sender) {
        if (IsYes(sender)) {
            SetCGTEventAnswer(true);
            MoveTo(2120, sender);
        } else if (FrameWnd && sender == FrameWnd->BtnDecide) {
            SetFieldChecked(2462);
            MoveTo(2002, sender);
        } else {
            DeleteCGTData();
            MoveTo(2121, sender);
        }
    };
}

void TQCGT_01::FormShow()
{
    if (FrameWnd) {
        // The Decide button belongs to the frame rather than to this screen, so its text and
        // enabled state are set again on every show.
        FrameWnd->BtnDecide->setText(QStringLiteral("Help Me &Decide"));
        FrameWnd->BtnDecide->setEnabled(true);
    }
    TCGTQuestion::FormShow();
}

void TQCGT_01::ShowAdvisories()
{
    QStringList lines;
    // Clearing first makes the tags start again at 1000 each time the lines are built, which keeps
    // each tag's index in line with values_.
    values_.clear();
    // A downloaded text goes into a line only through a value tag: the label
    // draws it as it is, whatever tag characters it holds.
    const auto valueTag = [this](const QString &text) {
        values_ << text;
        return QStringLiteral("<V%1>").arg(kFirstValueTag + values_.size() - 1);
    };
    // The downloaded rental sales come from field 2396 and the share class rulings from field
    // 2402. Either may be null.
    const std::shared_ptr<const TRemotable> rental = KeptItem(2396);
    const std::shared_ptr<const TRemotable> shares = KeptItem(2402);
    const auto items = [](const std::shared_ptr<const TRemotable> &data, const char *member) {
        // This is static so the pointer the lambda returns still points at a live empty list after
        // the lambda ends. A missing item then loops zero times.
        static const std::vector<std::unique_ptr<TRemotable>> none;
        return data ? &data->Items(QLatin1String(member)) : &none;
    };
    const auto *sales = items(rental, "CGTRentalSales");
    const auto *rulings = items(shares, "CGTShares");
    // Each group adds its heading lines only when it has at least one entry.
    if (!sales->empty()) {
        lines << QStringLiteral("You may have sold or transferred one or more properties that may have resulted in a "
                                "capital gains")
              << QStringLiteral("tax event:");
        for (const auto &sale : *sales)
            lines << QStringLiteral("<X10>•<X20>") +
                         valueTag(Joined(*sale, {"StreetAddressLine1", "StreetAddressLine2", "Suburb", "State"})) +
                         QStringLiteral("<X0>");
    }
    // The class ruling link address comes from the setting or from its built-in fallback.
    if (!rulings->empty()) {
        lines << QStringLiteral("Some investments you have held may be affected by a class ruling and subject to "
                                "capital gains")
              << QStringLiteral("tax. See <C12;H") + ClassRulingsAddress() +
                     QStringLiteral(">Key events for Australian shareholders – special circumstances<.> on our")
              << QStringLiteral("website to determine whether you are affected by these class rulings:");
        for (const auto &share : *rulings)
            lines << QStringLiteral("<X10>•<X20>") + valueTag(Joined(*share, {"CompanyName", "QLVRuling"})) +
                         QStringLiteral("<X0>");
    }
    AdvisoriesLbl->SetText(lines);
    // The label is hidden when neither group has any entries.
    AdvisoriesLbl->setVisible(!lines.isEmpty());
}

// ---- pages 2002 and 2003 ---------------------------------------------------------------

TQCGT_02::TQCGT_02(QWidget *parent)
    : TCGTQuestion(parent, "TQCGT_02", 130,
                   QStringLiteral("<T1>Did your ownership of an asset end during the year?<.>\n"
                                  "\n"
                                  "Your ownership of an asset ends, for example, when you sell it or give it away,\n"
                                  "when it is lost or destroyed, or when shares you own are cancelled or redeemed."))
{
    // Yes goes to page 2120, and any other button goes to page 2003.
    answer_ = [](QObject *sender) { MoveTo(IsYes(sender) ? 2120 : 2003, sender); };
}

TQCGT_03::TQCGT_03(QWidget *parent)
    : TCGTQuestion(parent, "TQCGT_03", 130,
                   QStringLiteral("<T1>Did any of the following happen in respect of the income year?<.>\n"
                                  "<X10>- you received a capital gain distribution from a trust\n"
                                  "<X10>- you received a non-assessable payment on shares or an interest in a trust\n"
                                  "<X10>- you stopped being an Australian resident\n"
                                  "<X10>- a small business rollover replacement asset changed\n"
                                  "<X10>- any other capital gains tax event happened."))
{
    answer_ = [this](QObject *sender) {
        if (IsYes(sender)) {
            SetCGTEventAnswer(true);
            MoveTo(2120, sender);
            return;
        }
        // Fields 1578 and 1579 hold the 18A and 18H amounts stored by page 2123, so amounts typed
        // directly also trigger the warning.
        if (AnyFieldNotEmpty(kScheduleFields) || AnyFieldNotEmpty({1585, 1578, 1579})) {
            // Declining the warning keeps the data, and the screen still moves to page 2121.
            if (ConfirmWarningBox(QStringLiteral("CGT schedule information has already been entered. The selection you "
                                             "have made will cause all this information to be deleted.\r\n\r\nAre you "
                                             "sure you wish to continue?\r\n\r\nTo keep your CGT schedule data and "
                                             "skip over the CGT section click 'No' and click 'Prev' until you get "
                                             "back to the CGT options screen.")))
                DeleteCGTData();
        }
        MoveTo(2121, sender);
    };
}

// ---- page 2120 ---------------------------------------------------------------------

TQCGT_FMISRelated::TQCGT_FMISRelated(QWidget *parent)
    : TCGTQuestion(
          parent, "TQCGT_FMISRelated", 850,
          QStringLiteral("<T1>Did the CGT event relate to a forestry managed investment scheme (FMIS) interest\n"
                         "<T1>that you held other than as an initial participant?<.>\n"
                         "\n"
                         "If you received a managed fund statement showing a capital distribution that may or\n"
                         "may not relate to an FMIS interest, answer No."))
{
    answer_ = [](QObject *sender) {
        if (IsYes(sender)) {
            // A CGT answer that is already false is left false. Only a true or null answer becomes
            // true.
            if (!CGTAnswer().IsFalse())
                CGTAnswer().SetTrue();
            GoToCGTModule();
            // Control passes to the CGT module, which is reached at the page index of the current
            // interview position.
            MoveTo(InterviewPosition.pageIndex(), sender);
            return;
        }
        // The warning only tells the user where the data is. Nothing is deleted here.
        if (ForestryWorksheetsUseCGTFields())
            AppMessageDlg(QStringLiteral("You have previously completed a worksheet or entered information into "
                                         "the\r\nManual calculation table for an FMIS interest. To delete this "
                                         "information\r\nyou will need to delete the worksheet or delete the "
                                         "information from the\r\nManual calculation table."),
                          mtWarning, mbOKOnly);
        // If Help Me Decide was chosen on page 2001, the next page is 2004; otherwise it is 2122.
        MoveTo(FieldChecked(2462) ? 2004 : 2122, sender);
    };
}

void TQCGT_FMISRelated::FormShow()
{
    // Runs before the answer is registered, on every show.
    DisableInterviewButton();
    TCGTQuestion::FormShow();
}

// ---- page 2122 ---------------------------------------------------------------------

TQCGT_CalculatedGain::TQCGT_CalculatedGain(QWidget *parent)
    : TCGTQuestion(parent, "TQCGT_CalculatedGain", 674,
                   QStringLiteral("<T1>Have you already calculated your capital gains or losses?<.>\n"
                                  "\n"
                                  "Answer Yes to enter the net capital gain, the total current year capital gains and\n"
                                  "the net capital losses carried forward directly. Answer No to work them out in the\n"
                                  "capital gains worksheets."))
{
    answer_ = [](QObject *sender) {
        // No sends the user to the worksheets on page 2004 without touching the fields.
        if (!IsYes(sender)) {
            MoveTo(2004, sender);
            return;
        }
        const bool cleared = ConfirmClearFields(kScheduleFields, true);
        // The answer stays true unless the schedule fields were kept and a forestry worksheet
        // still uses CGT fields. Only that case sets it false, which page 2123 then shows as FMIS
        // Yes.
        if (cleared || !ForestryWorksheetsUseCGTFields())
            CGTAnswer().SetTrue();
        else
            CGTAnswer().SetFalse();
        MoveTo(2123, sender);
    };
}

// ---- page 2123 ---------------------------------------------------------------------

namespace {

// These captions are reused in the labels and in the messages of CheckAmounts, so the trailing
// space appears in both.
const QString k18ACaption = QStringLiteral("Net capital gain ");
const QString k18HCaption = QStringLiteral("Total current year capital gains");
// The attention text of the 18A, 18H and 18V boxes, one part a box.
const char *const kBoxHints[3] = {
    "Net capital gain: your total current year capital gains less your capital losses and any\n"
    "discount and concessions.",
    "Total current year capital gains: the capital gains before losses, discounts and concessions.",
    "Net capital losses you carry forward to later income years."};

}  // namespace

TQCGT_70::TQCGT_70(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT_70"));
    SetCaption(kCaption, 674);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 610, 40}, "<T1>Enter your capital gains as you calculated them."),
        decl::Label("lblEvent", {10, 60, 380, 17}, "Did you have a CGT event during the year?"),
        decl::Check("chkEventYes", {420, 60, 60, 17}, "Yes"),
        decl::Check("chkEventNo", {490, 60, 60, 17}, "No"),
        decl::Label("lblFMIS", {10, 86, 400, 17}, "Did the event relate to an FMIS interest?"),
        decl::Check("chkFMISYes", {420, 86, 60, 17}, "Yes"),
        decl::Check("chkFMISNo", {490, 86, 60, 17}, "No"),
        decl::Label("Label17A", {10, 122, 380, 17}, k18ACaption),
        decl::Edit("Label17ATaxEdit", {420, 120, 120, 21}, 0, ntCurrency).Max(8),
        decl::Label("Label17H", {10, 150, 380, 17}, k18HCaption),
        decl::Edit("Label17HTaxEdit", {420, 148, 120, 21}, 0, ntCurrency).Max(8),
        decl::Label("Label17V", {10, 178, 400, 17}, "Net capital losses carried forward to later income years "),
        decl::Edit("Label17VTaxEdit", {420, 176, 120, 21}, 175, ntCurrency).Max(8),
    });
    // The four tick boxes only show the earlier answers. The user cannot change them, and FormShow
    // sets them.
    for (const char *name : {"chkEventYes", "chkEventNo", "chkFMISYes", "chkFMISNo"})
        Find<QCheckBox>(QLatin1String(name))->setEnabled(false);
    Label17ATaxEdit = Find<TTaxEdit>(QStringLiteral("Label17ATaxEdit"));
    Label17HTaxEdit = Find<TTaxEdit>(QStringLiteral("Label17HTaxEdit"));
    Label17VTaxEdit = Find<TTaxEdit>(QStringLiteral("Label17VTaxEdit"));
    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(10, 220, 610, 80);
    AttentionLbl->SetKind(tlkAttention);
    // Each hint line is prefixed with its box's section so the label can show one box's text at a
    // time. The first hint's two lines become <s1>Net capital gain: … and <s1>discount and
    // concessions.
    QStringList attention;
    for (int section = 1; section <= 3; ++section)
        for (const QString &line : QString::fromUtf8(kBoxHints[section - 1]).split(QLatin1Char('\n')))
            attention << QStringLiteral("<s%1>").arg(section) + line;
    AttentionLbl->SetText(attention.join(QLatin1Char('\n')));
    // The label stays hidden until one of the three boxes gets focus.
    AttentionLbl->hide();
    for (TTaxEdit *box : {Label17ATaxEdit, Label17HTaxEdit, Label17VTaxEdit})
        box->installEventFilter(this);
    // The boxes are filled from the stored 18A and 18H only when those fields hold a value. The
    // 18V box is not filled here.
    if (!FieldIsEmpty(1578))
        Label17ATaxEdit->SetNumValue(GetFieldVal(1578, false));
    if (!FieldIsEmpty(1579))
        Label17HTaxEdit->SetNumValue(GetFieldVal(1579, false));
}

bool TQCGT_70::eventFilter(QObject *watched, QEvent *event)
{
    // Only the three boxes are filtered, so anything that is neither the 18A nor the 18H box is
    // the 18V box.
    const int section = watched == Label17ATaxEdit ? 1 : watched == Label17HTaxEdit ? 2 : 3;
    if (event->type() == QEvent::FocusIn) {
        AttentionLbl->SetCurrentSection(section);
        AttentionLbl->show();
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F8) {
        // Only the focused box's part of the label, whatever was last painted.
        AppShowMessage(QString(kBoxHints[section - 1]).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        // The F8 key is consumed so the box does not also handle it.
        return true;
    }
    return TShownScreen::eventFilter(watched, event);
}

void TQCGT_70::FormShow()
{
    HideMoreButton();
    // When field 170 is unchecked, the CGT answer is reset to null. Otherwise FMIS Yes is ticked
    // exactly when the answer is false, and the event Yes box is always ticked.
    if (!FieldChecked(170)) {
        CGTAnswer().SetNull();
    } else {
        const bool fmisAnswer = CGTAnswer().IsFalse();
        Find<QCheckBox>(QStringLiteral("chkFMISYes"))->setChecked(fmisAnswer);
        Find<QCheckBox>(QStringLiteral("chkFMISNo"))->setChecked(!fmisAnswer);
        Find<QCheckBox>(QStringLiteral("chkEventYes"))->setChecked(true);
        if (!VisionImpairedMode)
            Label17ATaxEdit->setFocus();
    }
    RegisterAnswer([this](QObject *sender) {
        // The flag lets the leave check tell a Next press from any other way of leaving.
        nextPressed_ = true;
        MoveTo(kForeignEntities, sender);
    });
    RegisterLeaveCheck([this] {
        // The flag is read and reset first, so a later leave that is not by Next cannot reuse it.
        const bool next = nextPressed_;
        nextPressed_ = false;
        // The amounts are checked however the screen is left, but they are stored only on Next
        // while LeaveAllowed is still true.
        CheckAmounts();
        if (!next || !LeaveAllowed)
            return;
        // Stored only once the amounts passed.
        if (Label17ATaxEdit->text().trimmed().isEmpty())
            ClearField(1578);
        else
            SetFieldVal(1578, Label17ATaxEdit->NumValue());
        if (Label17HTaxEdit->text().trimmed().isEmpty())
            ClearField(1579);
        else
            SetFieldVal(1579, Label17HTaxEdit->NumValue());
        // Runs only after both fields have been written.
        UpdateCGTFields();
    });
}

void TQCGT_70::CheckAmounts()
{
    const bool a = !Label17ATaxEdit->text().trimmed().isEmpty();
    const bool h = !Label17HTaxEdit->text().trimmed().isEmpty();
    // If exactly one of 18A and 18H is filled, the user is told and leaving is vetoed.
    if (a != h) {
        ShowInformation(QStringLiteral("You must fill in both '") + k18ACaption + QStringLiteral("' and '") +
                        k18HCaption + QStringLiteral("' if you fill in either of these fields."));
        Veto();
        return;
    }
    const long double gain = Label17ATaxEdit->NumValue(), total = Label17HTaxEdit->NumValue(),
                      losses = Label17VTaxEdit->NumValue();
    // Passes when 18H is at least 18A. If all three amounts exceed kEnteredZero, the user must
    // confirm, and No vetoes. For example, 18A 300, 18H 500 and 18V 100 asks for confirmation,
    // while 18A 500 and 18H 300 is refused below.
    if (total >= gain) {
        if (gain > kEnteredZero && total > kEnteredZero && losses > kEnteredZero &&
            !ConfirmWarningBox(QStringLiteral("You have shown a carry forward capital loss and a net capital gain. Are you "
                                         "sure this is correct?\r\n\r\nUnless the carry forward capital loss is "
                                         "entirely due to capital losses from collectables and none of the net "
                                         "capital gain includes a collectable gain, you will need to review your "
                                         "calculations.\r\n\r\nClick 'No' to review this calculation or 'Yes' if the "
                                         "calculation is correct.")))
            Veto();
        return;
    }
    ShowInformation(QStringLiteral("'") + k18ACaption + QStringLiteral("' can not be greater than '") + k18HCaption +
                    QStringLiteral("'."));
    Veto();
}

// ---- page 2124 ---------------------------------------------------------------------

TQCGT_72::TQCGT_72(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT_72"));
    SetCaption(kCaption, 143);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>Net capital losses carried forward<.>\n"
                           "Enter the net capital losses from earlier years that you carry forward to later\n"
                           "income years."),
             decl::Label("Label17V", {10, 82, 400, 17}, "Net capital losses carried forward to later income years "),
             decl::Edit("Label17VTaxEdit", {420, 80, 120, 21}, 175, ntCurrency).Max(8)});
}

void TQCGT_72::FormShow()
{
    // Registered on every show. Next clears the manually entered CGT values and then goes on to
    // the foreign entities page.
    RegisterAnswer([](QObject *sender) {
        ClearManualCGT();
        MoveTo(kForeignEntities, sender);
    });
}

}  // namespace dulo
