/*
 * Runs the forestry managed investment scheme pages. These are the income question (3001), the
 * entry for one interest (3002), the initial and subsequent participant pages (3003, 3004), the
 * another-interest question (3005), and the deductions question and table (5901, 5902). Each
 * interest is a worksheet of type 1710. Page 3002 records the open worksheet's number in
 * RememberedWorksheetNo, and the participant pages reopen that worksheet, work out its income into
 * field 714 and store it. Leaving a participant page, and showing 3005, walks every interest to
 * total initial (2463) and subsequent (2464) income, with 2465 as their sum. A refused Next goes
 * through TForestryScreen::Stay, so the leave check vetoes instead of summing.
 */
#include "screens/income/ForestrySchemeScreens.h"

#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "screens/income/ItemGrids.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/ProgramState.h"
#include "store/Rounding.h"
#include "store/Worksheets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace dulo {

namespace {

// Captions for the income pages (shown with help context 791) and the deductions pages (help
// context 9085).
const QString kIncomeCaption = QStringLiteral("23 – Income – Forestry managed investment scheme income");
const QString kDeductionsCaption = QStringLiteral("D14 – Deductions – Forestry managed investment scheme deductions");
// Worksheet type holding one forestry interest per numbered worksheet; fields 710 to 727 belong to
// the interest loaded.
constexpr int kInterests = 1710;
// Pages that MoveTo goes to when the income part, or the deductions part, is finished or skipped.
constexpr int kItem24 = 2601, kItemD15 = 5001;
// Participant types exactly as stored in field 711. SumParticipantIncome and the routing on 3002
// compare against them case-sensitively, so NormaliseAnswer rewrites other casings to these.
const QString kInitial = QStringLiteral("Initial participant");
const QString kSubsequent = QStringLiteral("Subsequent participant");

// Which frame button raised an answer; both helpers give false when there is no frame window.
bool YesPressed(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnYes; }
bool NextPressedBy(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnNext; }

// A field as a whole number, 0 when empty or negative.
long long WholeOf(int field)
{
    // Cents are dropped toward zero before the sign test, so 12.99 gives 12 and -5.50 gives 0.
    const long double v = std::truncl(GetFieldVal(field, false));
    return v > 0 ? static_cast<long long>(v) : 0;
}

// Case-insensitive, so "yes" and "YES" both count; empty or any other text counts as No.
bool IsYes(int field) { return GetFieldStr(field).compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0; }

// The description box and the D14 table take only these characters.
void FilterNameKey(QChar &key)
{
    // Backspace (8) passes so the user can still delete. Letters pass only below code 128, so
    // accented letters are refused. Any other key is replaced by the null character.
    if (key == QChar(8) || key == QLatin1Char(' ') || key == QLatin1Char('\'') || key == QLatin1Char('-') ||
        key.isDigit() || (key.unicode() < 128 && key.isLetter()))
        return;
    key = QChar();
}

// Rewrites an answer that matches an entry in any case as that entry; any
// other text is emptied.
void NormaliseAnswer(int field, const QStringList &entries)
{
    const QString text = GetFieldStr(field);
    // An empty answer is left empty rather than cleared.
    if (text.isEmpty())
        return;
    for (const QString &entry : entries)
        if (text.compare(entry, Qt::CaseInsensitive) == 0) {
            SetFieldStr(field, entry);
            return;
        }
    // Text that matches no entry is cleared, so the combo box shows no choice instead of unknown
    // text.
    ClearField(field);
}

// Gives 0 when there is no frame window.
int Remembered() { return FrameWnd ? FrameWnd->RememberedWorksheetNo : 0; }

// Reopens the interest worksheet whose number page 3002 remembered when its Next was pressed.
// Without a frame window nothing is opened.
void ReopenRemembered()
{
    if (FrameWnd)
        FrameWnd->OpenWorksheet(kInterests, Remembered());
}

void StoreOpenWorksheet()
{
    if (FrameWnd)
        FrameWnd->StoreWorksheet();
}

// Loads and stores every interest, adding the incomes of one kind.
void SumParticipantIncome(const QString &kind, int totalField)
{
    // Notes the worksheet open now so it can be restored after the walk, which loads each interest
    // in turn.
    const int openType = CurrentWorksheetType, openNumber = CurrentWorksheetNumber;
    long long sum = 0;
    // Interests are numbered from 1 to the highest number; a count of 0 skips the loop and stores
    // a total of 0.
    const int count = HighestWorksheetNumber(kInterests);
    {
        TWorksheetWalk walk(kInterests);
        for (int i = 1; i <= count; ++i) {
            LoadWorksheet(kInterests, i);
            // Only interests whose type matches exactly and whose income 714 has data are counted.
            // Each income is truncated to whole dollars, so 150.75 adds 150; unlike WholeOf, a
            // negative income is not floored here.
            if (GetFieldStr(711) == kind && FieldHasData(714))
                sum += static_cast<long long>(std::truncl(GetFieldVal(714, false)));
            // Each interest is saved back after it is read, whether or not it counted.
            SaveWorksheet(kInterests, i);
        }
    }
    // When no worksheet was open before the walk, the current fields are emptied and the type and
    // number reset. Otherwise the last interest loaded would stay current.
    if (openType) {
        LoadWorksheet(openType, openNumber);
        CurrentWorksheetNumber = openNumber;
    } else {
        EmptyCurrentWorksheetFields();
        CurrentWorksheetType = CurrentWorksheetNumber = 0;
    }
    // The kind's total is written after the restore, then 2465 is recomputed from both kinds.
    SetFieldVal(totalField, static_cast<long double>(sum));
    UpdateFMISTotal();
}

void CalcInitialParticipantIncome()
{
    ReopenRemembered();
    // Initial participant income is thinning proceeds (725) plus market value (727) plus reduction
    // (726), each truncated and floored at 0. clearBlankFields keeps at most one of 726 and 727,
    // e.g. 1000 + 0 + 250 = 1250.
    SetFieldVal(714, static_cast<long double>(WholeOf(725) + WholeOf(727) + WholeOf(726)));
    // Stores the worksheet so the new 714 is kept with the interest.
    StoreOpenWorksheet();
}

void CalcSubsequentParticipantIncome()
{
    ReopenRemembered();
    // Gathers the reopened interest's answers for SubsequentParticipantIncome. An empty percentage
    // becomes 0, which makes the formula fall back to decrease over value before.
    TSubsequentInterest interest;
    interest.thinning = WholeOf(715);
    interest.event = IsYes(712);
    interest.held = IsYes(713);
    interest.deductions = WholeOf(720);
    interest.receipts = WholeOf(721);
    interest.marketValue = WholeOf(716);
    interest.percentage = FieldIsEmpty(718) ? 0 : GetFieldVal(718, false);
    interest.decrease = WholeOf(717);
    interest.beforeEvent = WholeOf(719);
    SetFieldVal(714, static_cast<long double>(SubsequentParticipantIncome(interest)));
    StoreOpenWorksheet();
}

// Null when the screen has no child of that name; EmptyBox still clears the field then.
TTaxEdit *Box(const QWidget *screen, const char *name) { return screen->findChild<TTaxEdit *>(QLatin1String(name)); }

void EmptyBox(const QWidget *screen, const char *name, int field)
{
    if (TTaxEdit *box = Box(screen, name))
        box->clear();
    ClearField(field);
}

// Each main-button callback is optional and is called only when set.
void ShowInterestButtons(bool enabled)
{
    if (!FrameWnd)
        return;
    if (FrameWnd->MainButtons.enableFileButtons)
        FrameWnd->MainButtons.enableFileButtons(enabled);
    if (FrameWnd->MainButtons.enableInterviewButton)
        FrameWnd->MainButtons.enableInterviewButton(enabled);
}

}  // namespace

// Income is thinning proceeds p plus an event amount x, and x is 0 without a CGT event. With an
// event, x is the market value m, capped at deductions minus (p + receipts). While the interest is
// still held, x is scaled by the percentage or, failing that, by decrease over value before.
// Example: p 1000, d 5000, r 500, m 4000 gives min(4000, 3500) = 3500; held at 20% this becomes
// 700, so the income is 1700.
long long SubsequentParticipantIncome(const TSubsequentInterest &in)
{
    const auto pos = [](long double v) { return v > 0 ? v : 0.0L; };
    const long double p = pos(in.thinning);
    long double x = 0;
    if (in.event) {
        long double d = pos(in.deductions);
        const long double r = pos(in.receipts), m = pos(in.marketValue);
        // Deductions below p + r would make a negative cap, so d becomes 0 and the whole market
        // value is used. Deductions exactly equal to p + r are not zeroed and cap x at 0, e.g. d
        // 1500 with p 1000 and r 500.
        if (d < p + r)
            d = 0;
        x = d == 0 ? m : std::min(m, d - (p + r));
        if (in.held) {
            // The percentage is not floored by pos, and only a positive one is used. Otherwise the
            // ratio applies only when both values are positive and the decrease does not exceed
            // the value before, e.g. 250 of 1000 scales x by 0.25. With neither, x is left whole.
            const long double g = in.percentage / 100;
            const long double h = pos(in.decrease), l = pos(in.beforeEvent);
            if (g > 0)
                x = x * g;
            else if (h <= l && h > 0 && l > 0)
                x = x * h / l;
        }
    }
    // The sum is truncated toward zero to whole dollars.
    return static_cast<long long>(std::truncl(p + x));
}

void UpdateFMISTotal()
{
    // 2465 is the total of initial (2463) and subsequent (2464) income, each truncated and floored
    // at 0.
    SetFieldVal(2465, static_cast<long double>(WholeOf(2463) + WholeOf(2464)));
}

void SumInitialParticipantIncome() { SumParticipantIncome(kInitial, 2463); }
void SumSubsequentParticipantIncome() { SumParticipantIncome(kSubsequent, 2464); }

// ---- the screens' common Next ------------------------------------------------------

void TForestryScreen::RegisterNext(std::function<void(QObject *)> next, std::function<void()> check)
{
    RegisterAnswer(std::move(next));
    // The leave check first honours a refusal set by Stay. It clears the flag so the next attempt
    // runs normally, vetoes, and skips check, so the totals are not re-summed for a page the user
    // must still correct.
    RegisterLeaveCheck([this, check = std::move(check)] {
        if (stay_) {
            stay_ = false;
            Veto();
            return;
        }
        if (check)
            check();
    });
}

void TForestryScreen::Stay(QObject *sender)
{
    // Only a Next press is held on the page; any other sender passes through untouched.
    if (!NextPressedBy(sender))
        return;
    // Another position makes the frame ask the leave check, which refuses
    // before running anything: the screen stays as the user left it.
    stay_ = true;
    // The interview position is rebuilt from the page index split into its hundreds and remainder,
    // with the remainder stepped by one. For example, 3003 splits into 30 and 4. CurrentPage then
    // follows the new position.
    const int page = InterviewPosition.pageIndex();
    InterviewPosition = {page / 100, page % 100 + 1};
    CurrentPage = InterviewPosition.pageIndex();
}

void TForestryScreen::DisableMainButtons() { ShowInterestButtons(false); }

// ---- page 3001 --------------------------------------------------------------------

TQFMIS_01::TQFMIS_01(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQFMIS_01"));
    SetCaption(kIncomeCaption, 791);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 200},
                           "<T1>Did you receive proceeds from a forestry managed investment scheme?<.>\n"
                           "\n"
                           "Thinning receipts are proceeds from thinning the trees of the scheme.\n"
                           "Sale and harvest receipts are proceeds from selling your interest or from the\n"
                           "harvest of the trees.")});
}

void TQFMIS_01::FormShow()
{
    // Yes goes to the interest entry page 3002.
    RegisterAnswer([](QObject *sender) {
        if (YesPressed(sender)) {
            MoveTo(3002, sender);
            return;
        }
        // Any other answer offers to clear the income totals and field 2461, then skips to item
        // 24's page. The count passed must match the array's length.
        const int fields[] = {2463, 2464, 2465, 2461};
        ConfirmClearFieldList(fields, 4, true);
        MoveTo(kItem24, sender);
    });
}

// ---- page 3002 --------------------------------------------------------------------

TQFMISIncomeDataEntry::TQFMISIncomeDataEntry(QWidget *parent) : TForestryScreen(parent)
{
    setObjectName(QStringLiteral("TQFMISIncomeDataEntry"));
    SetCaption(kIncomeCaption, 791);
    ShowPrevButton = true;
    ShowNextButton = true;
    Declare({
        decl::TextLbl("TitleLbl", {10, 10, 610, 40},
                      "<T1>Forestry interest<.>\n"
                      "Describe the forestry interest from which you received proceeds."),
        decl::Label("lblName", {10, 62, 300, 17}, "Description (not sent to the Quarbel)"),
        decl::Edit("NameOfFundTaxEdit", {320, 60, 290, 21}, 710).Max(50),
        decl::Label("lblParticipant", {10, 90, 300, 17}, "Are you an initial or a subsequent participant?"),
        decl::Label("lblEvent", {10, 118, 300, 17}, "Did a CGT event occur for this interest?"),
        decl::Label("lblHeld", {10, 146, 300, 17}, "Do you still hold this interest?"),
    });
    NameOfFundTaxEdit = Find<TTaxEdit>(QStringLiteral("NameOfFundTaxEdit"));
    // The description box takes only the characters that FilterNameKey lets through.
    events::OnKeyPress(NameOfFundTaxEdit, FilterNameKey);
    // Builds a combo tied to its field by SetControlTag. It starts with no selection, and its
    // length limit is kept in the MaxLength property.
    const auto combo = [this](const char *name, int top, int field, int length, const QStringList &items) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(320, top, 200, 22);
        box->addItems(items);
        box->setCurrentIndex(-1);
        box->setProperty("MaxLength", length);
        SetControlTag(box, field);
        return box;
    };
    ParticipantTypeComboBox = combo("ParticipantTypeComboBox", 88, 711, 30, {kInitial, kSubsequent});
    CGTEventOccurredComboBox = combo("CGTEventOccurredComboBox", 116, 712, 3, {"No", "Yes"});
    InterestHeldComboBox = combo("InterestHeldComboBox", 144, 713, 3, {"No", "Yes"});
    setTabOrder(NameOfFundTaxEdit, ParticipantTypeComboBox);
    setTabOrder(ParticipantTypeComboBox, CGTEventOccurredComboBox);
    setTabOrder(CGTEventOccurredComboBox, InterestHeldComboBox);
    // Changing the CGT answer at once enables the held box, or clears and disables it.
    connect(CGTEventOccurredComboBox, &QComboBox::currentIndexChanged, this,
            [this] { CGTEventOccurredComboBoxChange(); });

    // Opens the list of interest worksheets and shows the frame's action panel as the page is
    // built.
    if (FrameWnd) {
        FrameWnd->OpenWorksheetList(kInterests);
        FrameWnd->ActionPanel->show();
    }
    // Stored answers typed in another case are rewritten to the exact combo entries, so the exact
    // comparisons later on match; unmatched text is cleared.
    NormaliseAnswer(711, {kInitial, kSubsequent});
    NormaliseAnswer(712, {QStringLiteral("No"), QStringLiteral("Yes")});
    NormaliseAnswer(713, {QStringLiteral("No"), QStringLiteral("Yes")});
}

void TQFMISIncomeDataEntry::CGTEventOccurredComboBoxChange()
{
    // The held answer is only asked after an event. Without one its selection is removed and the
    // box disabled, so NextPressed does not demand it.
    const bool event = CGTEventOccurredComboBox->currentText() == QLatin1String("Yes");
    if (!event)
        InterestHeldComboBox->setCurrentIndex(-1);
    InterestHeldComboBox->setEnabled(event);
}

void TQFMISIncomeDataEntry::FormShow()
{
    // The file and interview buttons stay off while an interest is being entered.
    DisableMainButtons();
    // Brings the held box into line with the stored CGT answer before the user acts.
    CGTEventOccurredComboBoxChange();
    RegisterNext([this](QObject *sender) { NextPressed(sender); }, [this] { CheckParticipation(); });
}

// Also when going back: a saved interest needs its participant type.
void TQFMISIncomeDataEntry::CheckParticipation()
{
    // The worksheet whose number equals the pick list's size counts as a new one and is not
    // checked. Without a frame or pick list every worksheet is treated as new.
    const bool newWorksheet = !FrameWnd || !WorksheetPickList ||
                              FrameWnd->CurrentWorksheetNo() == int(WorksheetPickList->size());
    if (newWorksheet || !ParticipantTypeComboBox->currentText().isEmpty())
        return;
    AppShowMessage(QStringLiteral("Indicate your participation in this interest"));
    // Veto keeps the page open until a participant type is chosen.
    Veto();
}

void TQFMISIncomeDataEntry::NextPressed(QObject *sender)
{
    // The checks apply only once a description is given; an interest with no description passes
    // straight through.
    if (!NameOfFundTaxEdit->text().trimmed().isEmpty()) {
        const auto refuse = [&](const QString &message, QWidget *focus) {
            AppShowMessage(message);
            focus->setFocus();
            Stay(sender);
        };
        if (ParticipantTypeComboBox->currentText().isEmpty())
            return refuse(QStringLiteral("You must select a participant type for this interest."),
                          ParticipantTypeComboBox);
        if (CGTEventOccurredComboBox->currentText().isEmpty())
            return refuse(QStringLiteral("You must specify whether a CGT event occurred for this interest."),
                          CGTEventOccurredComboBox);
        // The held answer is required only while its box is enabled, that is when the CGT answer
        // is Yes.
        if (InterestHeldComboBox->isEnabled() && InterestHeldComboBox->currentText().isEmpty())
            return refuse(QStringLiteral("As you have indicated that a CGT event occurred, you must specify whether "
                                         "you still hold this interest."),
                          CGTEventOccurredComboBox);
    }
    // Remembers this interest's worksheet so the participant pages and their totals reopen it.
    if (FrameWnd)
        FrameWnd->RememberedWorksheetNo = FrameWnd->CurrentWorksheetNo();
    const QString type = ParticipantTypeComboBox->currentText();
    // Initial goes to 3003 and subsequent to 3004. An empty type, possible only when the
    // description is empty, goes straight to 3005.
    MoveTo(type == kInitial ? 3003 : type == kSubsequent ? 3004 : 3005, sender);
}

// ---- the participant pages' shared parts --------------------------------------------

namespace {

QString MarketValueWording(bool held)
{
    // A held interest reports the reduction in market value; a sold one reports the market value
    // at the event.
    return held ? QStringLiteral("amount by which the market value of your interest is reduced")
                : QStringLiteral("market value of the interest at the time of the CGT event");
}

// The text tags of the participant pages' labels.
void AnswerParticipantTag(int tag, QString &text)
{
    // Tags up to 9999 are field numbers shown as whole-dollar amounts, e.g. <V714>. Tags 10001 to
    // 10004 give the type, the event and held wordings, and the market value wording from the
    // interest's answers.
    if (tag <= 9999)
        text = FormatAmount(std::truncl(GetFieldVal(tag, false)), 0);
    else if (tag == 10001)
        text = GetFieldStr(711);
    else if (tag == 10002)
        text = IsYes(712) ? QStringLiteral("occurred") : QStringLiteral("did not occur");
    else if (tag == 10003)
        text = IsYes(713) ? QStringLiteral("still") : QStringLiteral("no longer");
    else if (tag == 10004)
        text = MarketValueWording(IsYes(713));
}

TTextLbl *MakeParticipantLabel(QWidget *screen)
{
    auto *label = new TTextLbl(screen);
    label->setObjectName(QStringLiteral("TextLbl"));
    label->setGeometry(10, 10, 610, 90);
    // The <s2> line belongs to section 2, which the participant pages select when a CGT event
    // occurred.
    label->SetText(QStringLiteral("<T1>Forestry interest income<.>\n"
                                  "Participant type: <V10001>. A CGT event <V10002> for this interest.\n"
                                  "<s2>You have indicated that a CGT event occurred and you <V10003> hold your forestry "
                                  "interest.\n"
                                  "The total income for this interest is $<V714>"));
    label->OnScreenTag = [](TTextLbl *, int tag, QString &text) { AnswerParticipantTag(tag, text); };
    return label;
}

}  // namespace

// ---- page 3003 --------------------------------------------------------------------

TQFMISIncomeInitialParticipant::TQFMISIncomeInitialParticipant(QWidget *parent) : TForestryScreen(parent)
{
    setObjectName(QStringLiteral("TQFMISIncomeInitialParticipant"));
    SetCaption(kIncomeCaption, 791);
    ShowPrevButton = true;
    ShowNextButton = true;
    // The remembered interest is reopened first so its subsequent-participant fields are cleared.
    // 714 is cleared to be worked out again.
    ReopenRemembered();
    ConfirmClearFields({715, 716, 717, 718, 719, 720, 721}, false);
    ClearField(714);
    TextLbl = MakeParticipantLabel(this);
    Declare({
        decl::Panel("DescPanel", {10, 100, 610, 30}),
        decl::Label("lblName", {0, 4, 300, 17}, "Description").In("DescPanel"),
        decl::Edit("NameOfFundTaxEdit", {310, 2, 290, 21}, 710).Max(50).In("DescPanel"),
        decl::Label("lblThinning", {10, 142, 400, 17}, "Thinning proceeds received in the income year"),
        decl::Edit("ThinningProceedsTaxEdit", {420, 140, 120, 21}, 725, ntCurrency).Max(8),
        decl::Panel("CGTEventPanel", {10, 170, 610, 60}),
        decl::Label("lblMarketValue", {0, 4, 400, 34}, "Enter the <V10004>").In("CGTEventPanel"),
        decl::Edit("ReductionTaxEdit", {410, 2, 120, 21}, 726, ntCurrency).Max(8).In("CGTEventPanel"),
        decl::Edit("MarketValueTaxEdit", {410, 2, 120, 21}, 727, ntCurrency).Max(8).In("CGTEventPanel"),
    });
    // The description is shown for reference only; it is edited on page 3002.
    Find<TTaxEdit>(QStringLiteral("NameOfFundTaxEdit"))->setReadOnly(true);
    // Leaving any amount box recomputes the income shown in the label.
    for (const char *name : {"ThinningProceedsTaxEdit", "ReductionTaxEdit", "MarketValueTaxEdit"})
        events::OnExit(Find<TTaxEdit>(QLatin1String(name)), [this] { calcText(); });
}

void TQFMISIncomeInitialParticipant::FormShow()
{
    DisableMainButtons();
    // Event and held are read again on each show, since the answers on 3002 may have changed.
    event_ = IsYes(712);
    held_ = IsYes(713);
    Find<QWidget>(QStringLiteral("CGTEventPanel"))->setVisible(event_);
    // Only one amount box shows at a time, in the same place in the panel: the reduction when
    // held, the market value when not.
    Find<QWidget>(QStringLiteral("ReductionTaxEdit"))->setVisible(event_ && held_);
    Find<QWidget>(QStringLiteral("MarketValueTaxEdit"))->setVisible(event_ && !held_);
    Find<QLabel>(QStringLiteral("lblMarketValue"))->setText(QStringLiteral("Enter the ") + MarketValueWording(held_));
    TextLbl->SetCurrentSection(event_ ? 2 : 1);
    // Runs on each show so a value typed under an earlier answer is not kept in a box now hidden.
    clearBlankFields();
    RegisterNext([this](QObject *sender) { NextPressed(sender); },
                 [] {
                     // Leaving stores the interest and re-totals initial income across all
                     // interests.
                     StoreOpenWorksheet();
                     SumInitialParticipantIncome();
                 });
}

// The market value box that is not shown keeps nothing.
void TQFMISIncomeInitialParticipant::clearBlankFields()
{
    if (!(event_ && held_))
        EmptyBox(this, "ReductionTaxEdit", 726);
    if (!(event_ && !held_))
        EmptyBox(this, "MarketValueTaxEdit", 727);
}

void TQFMISIncomeInitialParticipant::calcText()
{
    // Stored before the calculation reopens the worksheet, so the value just typed is read. It is
    // reopened again afterwards so the label shows the new 714.
    StoreOpenWorksheet();
    CalcInitialParticipantIncome();
    ReopenRemembered();
    TextLbl->update();
}

void TQFMISIncomeInitialParticipant::NextPressed(QObject *sender)
{
    // Stored before validation so typed amounts are kept even when Next is refused.
    StoreOpenWorksheet();
    const auto refuse = [&](const char *box, const QString &message) {
        AppShowMessage(message);
        Find<TTaxEdit>(QLatin1String(box))->setFocus();
        Stay(sender);
    };
    // A shown amount box must not be empty, but "0" is accepted.
    if (event_ && held_ && Find<TTaxEdit>(QStringLiteral("ReductionTaxEdit"))->text().isEmpty())
        return refuse("ReductionTaxEdit",
                      QStringLiteral("You must specify the amount by which the market value of this interest is reduced."));
    if (event_ && !held_ && Find<TTaxEdit>(QStringLiteral("MarketValueTaxEdit"))->text().isEmpty())
        return refuse("MarketValueTaxEdit",
                      QStringLiteral("You must specify the market value of this interest at the time of the CGT event."));
    // Both participant pages lead to the another-interest question.
    MoveTo(3005, sender);
}

// ---- page 3004 --------------------------------------------------------------------

TQFMISIncomeSubsequentParticipant::TQFMISIncomeSubsequentParticipant(QWidget *parent) : TForestryScreen(parent)
{
    setObjectName(QStringLiteral("TQFMISIncomeSubsequentParticipant"));
    SetCaption(kIncomeCaption, 791);
    ShowPrevButton = true;
    ShowNextButton = true;
    // Reopens the interest and clears its initial-participant amounts, so only one kind's amounts
    // remain in the worksheet.
    ReopenRemembered();
    ConfirmClearFields({725, 726, 727}, false);
    ClearField(714);
    TextLbl = MakeParticipantLabel(this);
    Declare({
        decl::Panel("DescPanel", {10, 100, 610, 30}),
        decl::Label("lblName", {0, 4, 300, 17}, "Description").In("DescPanel"),
        decl::Edit("NameOfFundTaxEdit", {310, 2, 290, 21}, 710).Max(50).In("DescPanel"),
        decl::Label("lblThinning", {10, 142, 400, 17}, "Thinning proceeds received in the income year"),
        decl::Edit("ThinningProceedsTaxEdit", {420, 140, 120, 21}, 715, ntCurrency).Max(8),
        decl::Panel("CGTEventPanel", {10, 170, 610, 180}),
        decl::Label("lblDeductions", {0, 4, 400, 17}, "Total forestry scheme deductions for this interest")
            .In("CGTEventPanel"),
        decl::Edit("TotalDeductionsTaxEdit", {410, 2, 120, 21}, 720, ntCurrency).Max(8).In("CGTEventPanel"),
        decl::Label("lblReceipts", {0, 30, 400, 17}, "Incidental forestry scheme receipts").In("CGTEventPanel"),
        decl::Edit("IncidentalReceiptsTaxEdit", {410, 28, 120, 21}, 721, ntCurrency).Max(8).In("CGTEventPanel"),
        decl::Label("lblMarketValue", {0, 56, 400, 17}, "Market value of the interest at the time of the CGT event")
            .In("CGTEventPanel"),
        decl::Edit("MarketValueTaxEdit", {410, 54, 120, 21}, 716, ntCurrency).Max(8).In("CGTEventPanel"),
        decl::Panel("InterestHeldPanel", {0, 80, 610, 90}).In("CGTEventPanel"),
        decl::Label("lblPercentage", {0, 4, 400, 17}, "Percentage by which the market value has changed")
            .In("InterestHeldPanel"),
        decl::Edit("PercentageTaxEdit", {410, 2, 50, 21}, 718, ntNumeric).Max(3).Chars("0..9").In("InterestHeldPanel"),
        decl::Label("lblDecrease", {0, 30, 400, 17}, "Decrease in market value as a result of the CGT event")
            .In("InterestHeldPanel"),
        decl::Edit("DecreaseTaxEdit", {410, 28, 120, 21}, 717, ntCurrency).Max(8).In("InterestHeldPanel"),
        decl::Label("lblBeforeEvent", {0, 56, 400, 17}, "Market value just before the CGT event")
            .In("InterestHeldPanel"),
        decl::Edit("MarketValueBeforeTaxEdit", {410, 54, 120, 21}, 719, ntCurrency).Max(8).In("InterestHeldPanel"),
    });
    Find<TTaxEdit>(QStringLiteral("NameOfFundTaxEdit"))->setReadOnly(true);
    for (const char *name :
         {"ThinningProceedsTaxEdit", "TotalDeductionsTaxEdit", "IncidentalReceiptsTaxEdit", "MarketValueTaxEdit"})
        events::OnExit(Find<TTaxEdit>(QLatin1String(name)), [this] { Recalculate(); });
    auto *percentage = Find<TTaxEdit>(QStringLiteral("PercentageTaxEdit"));
    // A percentage above 100 is set back to 100 on leaving the box, e.g. 150 becomes 100. The box
    // takes at most three digits.
    events::OnExit(percentage, [this, percentage] {
        if (percentage->text().trimmed().toLongLong() > 100)
            percentage->setText(QStringLiteral("100"));
        Recalculate();
    });
    // Every change to the percentage re-applies PercentageRule at once, not only on leaving the
    // box.
    connect(percentage, &QLineEdit::textChanged, this, [this] { PercentageRule(); });
    for (const char *name : {"DecreaseTaxEdit", "MarketValueBeforeTaxEdit"}) {
        auto *box = Find<TTaxEdit>(QLatin1String(name));
        // The decrease and value-before boxes are checked against each other on leaving, before
        // any recalculation.
        events::OnExit(box, [this, box] { ChangeLeft(box); });
    }
}

void TQFMISIncomeSubsequentParticipant::FormShow()
{
    DisableMainButtons();
    event_ = IsYes(712);
    held_ = IsYes(713);
    Find<QWidget>(QStringLiteral("CGTEventPanel"))->setVisible(event_);
    // The percentage, decrease and value-before block shows only for an event on an interest still
    // held.
    Find<QWidget>(QStringLiteral("InterestHeldPanel"))->setVisible(event_ && held_);
    TextLbl->SetCurrentSection(event_ ? 2 : 1);
    PercentageRule();
    clearHiddenFields();
    RegisterNext([this](QObject *sender) { NextPressed(sender); },
                 [] {
                     StoreOpenWorksheet();
                     SumSubsequentParticipantIncome();
                 });
}

// Empties the event fields when no event occurred and the held fields when the interest is not
// held. Values from an earlier answer then cannot reach SubsequentParticipantIncome.
void TQFMISIncomeSubsequentParticipant::clearHiddenFields()
{
    if (!event_) {
        EmptyBox(this, "TotalDeductionsTaxEdit", 720);
        EmptyBox(this, "IncidentalReceiptsTaxEdit", 721);
        EmptyBox(this, "MarketValueTaxEdit", 716);
    }
    if (!held_) {
        EmptyBox(this, "PercentageTaxEdit", 718);
        EmptyBox(this, "DecreaseTaxEdit", 717);
        EmptyBox(this, "MarketValueBeforeTaxEdit", 719);
    }
}

// A percentage takes the place of the decrease and the value before.
void TQFMISIncomeSubsequentParticipant::PercentageRule()
{
    // Nothing changes for an interest no longer held.
    if (!held_)
        return;
    bool ok = false;
    const long long percentage = Find<TTaxEdit>(QStringLiteral("PercentageTaxEdit"))->text().trimmed().toLongLong(&ok);
    // A value that is not a number, or is 0, counts as no percentage and re-enables both boxes. A
    // positive percentage empties and disables them, matching the formula's preference for the
    // percentage.
    const bool given = ok && percentage > 0;
    for (const char *name : {"DecreaseTaxEdit", "MarketValueBeforeTaxEdit"}) {
        auto *box = Find<TTaxEdit>(QLatin1String(name));
        if (given)
            box->clear();
        box->setEnabled(!given);
    }
}

void TQFMISIncomeSubsequentParticipant::Recalculate()
{
    StoreOpenWorksheet();
    CalcSubsequentParticipantIncome();
    ReopenRemembered();
    TextLbl->update();
}

void TQFMISIncomeSubsequentParticipant::ChangeLeft(TTaxEdit *box)
{
    const long double decrease = Find<TTaxEdit>(QStringLiteral("DecreaseTaxEdit"))->NumValue();
    const long double before = Find<TTaxEdit>(QStringLiteral("MarketValueBeforeTaxEdit"))->NumValue();
    // A zero or empty box skips the check, e.g. decrease 500 with no value before passes. Decrease
    // 1200 with value before 1000 is refused, keeps the focus and does not recalculate.
    if (decrease > 0 && before > 0 && decrease > before) {
        AppShowMessage(QStringLiteral("The decrease in market value of this forestry interest as a result of the CGT "
                                      "event must not be greater than the market value of this forestry interest "
                                      "just before the CGT event."));
        box->setFocus();
        return;
    }
    Recalculate();
}

void TQFMISIncomeSubsequentParticipant::NextPressed(QObject *sender)
{
    // Nothing is required when no CGT event occurred.
    if (event_) {
        const auto empty = [this](const char *name) { return Find<TTaxEdit>(QLatin1String(name))->text().isEmpty(); };
        const auto refuse = [&](const char *box, const QString &message) {
            AppShowMessage(message);
            Find<TTaxEdit>(QLatin1String(box))->setFocus();
            Stay(sender);
        };
        // Each of the three event amounts must be filled, with 0 allowed; the first empty box gets
        // the focus.
        for (const char *name : {"TotalDeductionsTaxEdit", "IncidentalReceiptsTaxEdit", "MarketValueTaxEdit"})
            if (empty(name))
                return refuse(
                    name,
                    QStringLiteral(
                        "You must specify the total forestry scheme deductions for this interest (enter ‘0’ if \rthere "
                        "are no deductions), the total amount of any incidental forestry scheme \rreceipts you "
                        "received for this interest (enter ‘0’ if there are no receipt amounts) \rand the market value "
                        "of this interest at the time of the CGT event."));
        if (held_) {
            // Decrease and value before must be given together. With neither given, a percentage
            // is required.
            const bool decrease = !empty("DecreaseTaxEdit"), before = !empty("MarketValueBeforeTaxEdit");
            if (decrease && !before)
                return refuse("MarketValueBeforeTaxEdit",
                              QStringLiteral("As you have entered a decrease in the market value of the interest as a "
                                             "result of \ra CGT event, you must also specify the market value of this "
                                             "interest just before \rthe CGT event."));
            if (before && !decrease)
                return refuse("DecreaseTaxEdit",
                              QStringLiteral("As you have entered the market value of this interest just before the "
                                             "CGT event, \ryou must also specify the decrease in the market value of "
                                             "the interest as a result \rof a CGT event."));
            if (!decrease && !before && empty("PercentageTaxEdit"))
                return refuse("PercentageTaxEdit",
                              QStringLiteral("You have indicated that you still hold this interest. Enter the "
                                             "percentage by which \rthe market value of this forestry interest has "
                                             "changed (if the percentage amount\rhas been provided to you) or the "
                                             "decrease (if any) in the market value of the\rinterest as a result of the "
                                             "CGT event and the market value of this forestry interest\rjust before "
                                             "the CGT event."));
        }
    }
    MoveTo(3005, sender);
}

// ---- page 3005 --------------------------------------------------------------------

TQFMISIncomeAnotherInterest::TQFMISIncomeAnotherInterest(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQFMISIncomeAnotherInterest"));
    SetCaption(kIncomeCaption, 791);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 160},
                           "<T1>Did you have any other forestry managed investment scheme (FMIS) interests from\n"
                           "<T1>which you received proceeds?<.>\n"
                           "\n"
                           "Initial participant<X300><V722>\n"
                           "Subsequent participant<X300><V723>\n"
                           "Total income amount<X300><V724>")});
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    TextLbl1->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        // Tags 722, 723 and 724 show the initial, subsequent and total fields as whole dollars
        // after "$", e.g. 1250.60 shows $1250. Other tags are left as they are.
        const int field = tag == 722 ? 2463 : tag == 723 ? 2464 : tag == 724 ? 2465 : 0;
        if (field)
            text = QStringLiteral("$") + QString::number(WholeOf(field));
    };
}

void TQFMISIncomeAnotherInterest::FormShow()
{
    if (FrameWnd && FrameWnd->MainButtons.enableInterviewButton)
        FrameWnd->MainButtons.enableInterviewButton(false);
    // Re-totalled from every interest each time the page shows, so interests added or changed on
    // the earlier pages are included.
    SumInitialParticipantIncome();
    SumSubsequentParticipantIncome();
    UpdateFMISTotal();
    TextLbl1->update();
    // The leave check registered here does nothing.
    RegisterLeaveCheck([] {});
    // Yes starts another interest on 3002; No goes to item 24's page.
    RegisterAnswer([](QObject *sender) { MoveTo(YesPressed(sender) ? 3002 : kItem24, sender); });
}

// ---- page 5901 --------------------------------------------------------------------

TFMISDeductionsCheck::TFMISDeductionsCheck(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TFMISDeductionsCheck"));
    SetCaption(kDeductionsCaption, 9085);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 200},
                           "<T1>Did you make payments to a forestry managed investment scheme (FMIS)?<.>\n"
                           "\n"
                           "You can claim a deduction for these payments only when the scheme is covered by a\n"
                           "product ruling or a private ruling, you are an initial participant and the trees are\n"
                           "established within 18 months of the end of the income year in which you paid.")});
}

void TFMISDeductionsCheck::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        // Yes goes to the deductions table on 5902.
        if (YesPressed(sender)) {
            MoveTo(5902, sender);
            return;
        }
        // Any other answer offers to clear the deduction total 2428 and the table field 2430, then
        // goes to D15's page.
        const int fields[] = {2428, 2430};
        ConfirmClearFieldList(fields, 2, true);
        MoveTo(kItemD15, sender);
    });
}

// ---- page 5902 --------------------------------------------------------------------

namespace {

// Column numbers of the deductions table, in the order of the column specs below.
constexpr int kDesc = 0, kAmount = 1, kType = 2, kYear = 3, kNumber = 4;

}  // namespace

TQFMISDeductionsDetails::TQFMISDeductionsDetails(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQFMISDeductionsDetails"));
    SetCaption(kDeductionsCaption, 9085);
    ShowPrevButton = true;
    ShowNextButton = true;
    Declare({decl::TextLbl("lblHeaderText", {10, 10, 610, 50},
                           "<T1>Forestry managed investment scheme deductions<.>\n"
                           "Enter each payment you made from 1 July <V99998> to 30 June <V99999>.")});
    // The header's two year tags are filled with fixed years.
    Find<TTextLbl>(QStringLiteral("lblHeaderText"))->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        if (tag == 99998)
            text = QStringLiteral("2007");
        else if (tag == 99999)
            text = QStringLiteral("2008");
    };
    // Each column is given by a pipe-separated spec string read by MakeItemGrid. The table is kept
    // in field 2430, with column widths listed last.
    XGrid1 = MakeItemGrid(this,
                          {QStringLiteral("Description\r(Not sent to the Quarbel)|2|0|50|0|F|F|0|||||-1|0|F|F|F|"),
                           QStringLiteral("Amount claimed|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|"),
                           QStringLiteral("Ruling type|2|0|2|0|F|T|1|A,N,P,R|||2|1|2|AN|PR|F|F|F|"),
                           QStringLiteral("Year of product\rruling|2|1|4|0|F|F||F|1998|2008||-1|0|T|F|F|"),
                           QStringLiteral("Number|2|1|6|0|F|F||F|1|999999||-1|0|T|F|F|")},
                          2, 2430, {10, 66, 610, 220}, {230, 110, 80, 100, 80});
    lblGridInformation = new TTextLbl(this);
    lblGridInformation->setObjectName(QStringLiteral("lblGridInformation"));
    lblGridInformation->setGeometry(10, 300, 610, 60);
    lblGridInformation->SetText(QStringLiteral(
        "<s1>Enter the name of the forestry managed investment scheme.\n"
        "<s2>Enter the amount you can claim, in whole dollars without cents.\n"
        "<s3>Select 'PR' when the interest is covered by a product ruling, or 'AN' when it is covered by a\n"
        "<s3>private ruling.\n"
        "<s4>Enter the year of the product ruling, for example 2003 for PR 2003/14.\n"
        "<s5>Enter the number of the product ruling, for example 14 for PR 2003/14.\n"
        "<s6>Enter the authorisation number printed on the front page of your notice of private ruling."));
    // Below the totals row under the table, not under it.
    if (auto *totals = findChild<TXGridTotals *>())
        lblGridInformation->move(10, std::max(300, totals->geometry().bottom() + 6));
    lblGridInformation->hide();
    // A typed cell is emptied again when its row's description cell does not count as filled.
    XGrid1->OnSetEditText = [this](int col, int row, const QString &) {
        if (!CellFilled(XGrid1, kDesc, row) && !XGrid1->Cells(col, row).isEmpty())
            XGrid1->SetCells(col, row, QString());
    };
    // Tab, line feed, return and escape pass so navigation keeps working. Every other key, in any
    // column, goes through the description filter.
    XGrid1->OnKeyPress = [](QChar &key) {
        if (key == QChar(9) || key == QChar(10) || key == QChar(13) || key == QChar(27))
            return;
        FilterNameKey(key);
    };
    XGrid1->OnClick = [this] { XGrid1Click(); };
}

void TQFMISDeductionsDetails::XGrid1Click()
{
    const int col = XGrid1->Col(), row = XGrid1->Row();
    const QString type = XGrid1->Cells(kType, row).trimmed();
    // The help section shown follows the clicked column, section col + 1.
    lblGridInformation->SetCurrentSection(col + 1);
    lblGridInformation->show();
    // For PR, ruling numbers are limited to 999 and 3 digits; other types allow 999999 and 6
    // digits. For AN the private ruling help (section 6) shows; with no type or another type the
    // help hides.
    if (col == kNumber) {
        if (type == QLatin1String("PR")) {
            XGrid1->SetColumnMaxValue(kNumber, 999);
            XGrid1->SetColumnMaxLength(kNumber, 3);
        } else {
            XGrid1->SetColumnMaxValue(kNumber, 999999);
            XGrid1->SetColumnMaxLength(kNumber, 6);
            if (type == QLatin1String("AN"))
                lblGridInformation->SetCurrentSection(6);
            else
                lblGridInformation->hide();
        }
    } else if (col == kYear && type != QLatin1String("PR") && type != QLatin1String("AN")) {
        lblGridInformation->hide();
    }
}

void TQFMISDeductionsDetails::FormShow()
{
    if (FrameWnd && FrameWnd->MainButtons.enableInterviewButton)
        FrameWnd->MainButtons.enableInterviewButton(false);
    // The table checks run whenever the page is left.
    RegisterLeaveCheck([this] { FormClose(); });
    RegisterAnswer([this](QObject *sender) {
        // Stores the Amount column total, rounded by RoundEven, in 2428 before moving on.
        SetFieldVal(2428, RoundEven(XGrid1->ColumnTotal(kAmount)), true);
        MoveTo(kItemD15, sender);
    });
}

// Runs in both directions; the first fault keeps the cursor on its cell.
void TQFMISDeductionsDetails::FormClose()
{
    // Rows start at 1. A row with no description, year or number is skipped, so an amount alone is
    // not checked.
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        if (!CellFilled(XGrid1, kDesc, r) && !CellFilled(XGrid1, kYear, r) && !CellFilled(XGrid1, kNumber, r))
            continue;
        const QString type = XGrid1->Cells(kType, r).trimmed();
        const bool pr = type == QLatin1String("PR");
        const auto fault = [&](int col, const QString &message) {
            if (!message.isEmpty())
                AppShowMessage(message);
            // Each fault puts the cursor on its cell and vetoes leaving, so only the first fault
            // of the first bad row is reported.
            XGrid1->PutOnCell(col, r);
            Veto();
        };
        // A PR number above 999 fails without a message, only moving the cursor to the cell.
        if (pr && CellAmount(XGrid1, kNumber, r) > 999)
            return fault(kNumber, QString());
        if (!CellFilled(XGrid1, kAmount, r))
            return fault(kAmount, QStringLiteral("You must enter an Amount claimed for each Description entered."));
        if (pr && !CellFilled(XGrid1, kYear, r))
            return fault(kYear, QStringLiteral("If 'PR' is selected you must enter the year of the product ruling."));
        // The year goes only with PR, and is refused for AN or no type.
        if (!pr && CellFilled(XGrid1, kYear, r))
            return fault(kYear, QStringLiteral("You can only enter the year of product ruling for a forestry "
                                               "interest\n\rthat is covered by a product ruling."));
        // Any ruling type needs a number, and a number needs a ruling type.
        if (!type.isEmpty() && !CellFilled(XGrid1, kNumber, r))
            return fault(kNumber, QStringLiteral("If 'PR' is selected you must enter the product ruling number. "
                                                 "If\n\r'AN' is selected you must enter the authorisation number "
                                                 "printed\n\ron the front page of your notice of private ruling."));
        if (type.isEmpty() && CellFilled(XGrid1, kNumber, r))
            return fault(kNumber, QStringLiteral("You can only enter an FMIS ruling number if you select Ruling "
                                                 "Type 'PR' or 'AN'."));
    }
}

}  // namespace dulo
