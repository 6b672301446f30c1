/*
 * Builds two capital gains interview screens. TQCGT_62 shows the choice grid with a totals row
 * under it, a small grid of unapplied losses and four buttons. All choosing and arithmetic sits in
 * a TChoiceTable that works on both grids; the screen only reloads, recalculates and repaints
 * after each change. Its net gain reaches the page through a hidden label whose text TextLbl2
 * reads for its value tag. TQCGT_67 lays out a scrolling, read-only schedule from the kParts
 * table, binds each box to a field by its tag, and moves the interview to the next section.
 */
#include "modules/cgt/QCGT_NetGain.h"

#include "framework/FrameServices.h"
#include "framework/NavigatorFrame.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "modules/cgt/CGTData.h"
#include "modules/shell/FrameWnd.h"
#include "store/ProgramState.h"

#include <QCheckBox>

#include <iterator>
#include <vector>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace dulo::cgt {

using namespace choicecol;

namespace {

QPushButton *MakeButton(QWidget *parent, const char *name, const QRect &bounds, const QString &caption, const QString &hint)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(bounds);
    button->setToolTip(hint);
    return button;
}

const QString kContinue = QStringLiteral("\n\nDo you wish to continue?");

}  // namespace

// ---- page 2103 ------------------------------------------------------------------------

TQCGT_62::TQCGT_62(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT_62"));
    HelpContext = 33;
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({
        shell::FitTextLbl("TextLbl1", {10, 4, 610, 40},
                      "<T1>Deferment, method and loss application choice table<.>\n"
                      "Enter your choices in the table below or use the buttons below to make your choices."),
        shell::FitTextLbl("TextLbl2", {10, 396, 400, 20}, "<T1>Your net capital gain is: <V123>"),
    });
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    TextLbl2 = Find<TTextLbl>(QStringLiteral("TextLbl2"));

    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 48, 610, 210);
    // The two flags are set after SetUpChoiceGrid so that the set-up cannot override them.
    SetUpChoiceGrid(*XGrid1);
    XGrid1->RowAutoInc = false;
    XGrid1->DoNotDelete = true;
    SetControlTag(XGrid1, 803);
    // The totals row is tied to XGrid1 and placed under it, so it must come after the grid's
    // geometry is set.
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(XGrid1);
    XGridTotals1->PlaceUnderGrid();

    XGrid2 = new TXGrid(this);
    XGrid2->setObjectName(QStringLiteral("XGrid2"));
    XGrid2->setGeometry(10, 288, 280, 100);
    SetUpUnappliedLossesGrid(*XGrid2);
    XGrid2->RowAutoInc = false;
    XGrid2->DoNotDelete = true;

    // Never shown: it only carries the net gain text for the value tag of TextLbl2.
    NetCapGainLabel = new QLabel(this);
    NetCapGainLabel->setObjectName(QStringLiteral("NetCapGainLabel"));
    NetCapGainLabel->hide();
    // Called as TextLbl2 paints its <V123> tag. Id 123 is answered with the hidden label's text;
    // any other id leaves the tag as it is.
    TextLbl2->OnScreenTag = [this](TTextLbl *, int id, QString &tag) {
        if (id == 123)
            tag = NetCapGainLabel->text();
    };

    ApplyLossBtn = MakeButton(this, "ApplyLossBtn", {310, 288, 210, 22}, QStringLiteral("Let Dulo make all choices"),
                              QStringLiteral("Click here to let Dulo make all of your method and deferment choices and "
                                             "apply all losses."));
    DeferBtn = MakeButton(this, "DeferBtn", {310, 312, 210, 22}, QStringLiteral("Let Dulo make deferment choices"),
                          QStringLiteral("Click here to let Dulo make all of your deferment choices."));
    MethodBtn = MakeButton(this, "MethodBtn", {310, 336, 210, 22}, QStringLiteral("Let Dulo make method choices"),
                           QStringLiteral("Click here to let Dulo make all of your method choices."));
    RestartBtn = MakeButton(this, "RestartBtn", {310, 360, 210, 22}, QStringLiteral("RESET ALL CHOICES"),
                            QStringLiteral("Click here to reset all of your method and deferment choices and applied "
                                           "losses."));
    connect(ApplyLossBtn, &QPushButton::clicked, this, &TQCGT_62::ApplyLossBtnClick);
    connect(DeferBtn, &QPushButton::clicked, this, &TQCGT_62::DeferBtnClick);
    connect(MethodBtn, &QPushButton::clicked, this, &TQCGT_62::MethodBtnClick);
    connect(RestartBtn, &QPushButton::clicked, this, &TQCGT_62::RestartBtnClick);

    // Any click in the choice grid reruns the whole calculation and repaint.
    XGrid1->OnClick = [this] { Recalculate(); };
    XGrid1->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) { XGrid1KeyDown(key, shift); };
    // Made last, once both grids exist, because the table is given the choice grid by reference
    // and the losses grid by pointer.
    table_ = std::make_unique<TChoiceTable>(*XGrid1, XGrid2);
}

void TQCGT_62::RegisterHooks()
{
    // Both hooks are shared slots in the shell. They are set again on each showing because other
    // screens replace them.
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

void TQCGT_62::ChildFormShow(QObject *)
{
    if (shell::TFrameWnd *frame = shell::Frame())
        frame->NavigatorFrame->setVisible(true);
    // The fixed column and row counts are set first. Both grids are then cleared and the table
    // reloaded, so every showing starts from what the table loads, not from what the grids held
    // before.
    XGrid1->SetFixedCols(3);
    XGrid1->SetFixedRows(1);
    XGrid2->ClearRows();
    XGrid1->ClearRows();
    table_->LoadChoiceTable();
    table_->LoadUnappliedLosses();
    // Sorted after both loads. The hooks and the first calculation follow, so the totals and net
    // gain match the loaded rows.
    table_->SortBySource();
    RegisterHooks();
    Recalculate();
    for (QPushButton *button : {ApplyLossBtn, DeferBtn, MethodBtn, RestartBtn})
        button->setAttribute(Qt::WA_AlwaysShowToolTips);
    // The losses table is as tall and as wide as its rows and columns: the
    // grid's lines in the room left over would look like an empty row. Its
    // two rows and three columns always show whole: it never scrolls.
    XGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    XGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is both frame edges plus each row with its grid line. For example, two 20-pixel
    // rows, 1-pixel lines and a 1-pixel frame give 2 + 21 + 21 = 44. The width is summed the same
    // way over the columns.
    int height = 2 * XGrid2->frameWidth();
    for (int row = 0; row < XGrid2->RowCount(); ++row)
        height += XGrid2->RowHeights(row) + XGrid2->GridLineWidth();
    int width = 2 * XGrid2->frameWidth();
    for (int col = 0; col < XGrid2->ColCount(); ++col)
        width += XGrid2->ColWidths(col) + XGrid2->GridLineWidth();
    // std::min means the sums can only shrink the grid below its current size, never enlarge it.
    XGrid2->resize(std::min(width, XGrid2->width()), std::min(height, XGrid2->height()));
}

void TQCGT_62::Recalculate()
{
    NetCapGainLabel->hide();
    // The table recalculates and sets netGainText first. The label then takes that text, and the
    // repaints below make the value tag and the grids show the new figures.
    table_->Recalculate();
    NetCapGainLabel->setText(table_->netGainText);
    TextLbl2->update();
    XGrid1->update();
    XGrid2->update();
    if (XGridTotals1)
        XGridTotals1->update();
}

// True only for a Yes reply; any other reply counts as a refusal.
bool TQCGT_62::Confirm(const QString &text) { return MessageDlg(text + kContinue, mtConfirmation, mbYesNo, 0) == mrYes; }

void TQCGT_62::ApplyLossBtnClick()
{
    if (Confirm(QStringLiteral("This step will now allow Dulo to make all of the method and deferment choices and to "
                               "apply any qualifying losses against gains present.")))
        table_->MakeAllChoices();
    // Recalculates whether or not the user agreed, so a refusal still repaints from the table as
    // it stands.
    Recalculate();
}

void TQCGT_62::DeferBtnClick()
{
    if (Confirm(QStringLiteral("This step will now allow Dulo to make all of the deferment choices.")))
        table_->MakeDeferralChoicesAfresh();
    Recalculate();
}

void TQCGT_62::MethodBtnClick()
{
    if (Confirm(QStringLiteral("This step will now allow Dulo to make all of the method choices. This will effect any "
                               "losses already applied.")))
        table_->MakeMethodChoicesAfresh();
    Recalculate();
}

void TQCGT_62::RestartBtnClick()
{
    // The grids are cleared and the table reloaded before the question is asked, whatever the
    // answer. ResetChoices runs only on Yes.
    XGrid2->ClearRows();
    XGrid1->ClearRows();
    table_->LoadChoiceTable();
    table_->LoadUnappliedLosses();
    if (Confirm(QStringLiteral("This option you have chosen will clear all of your method choices, deferment choices "
                               "and applied losses and allow you to start again.")))
        table_->ResetChoices();
    Recalculate();
}

void TQCGT_62::XGrid1KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // ChoiceTableKeyMove uses the current cell, the last row index and the key to decide whether
    // the grid should see the key at all.
    const TKeyMove move = ChoiceTableKeyMove(XGrid1->Col(), XGrid1->Row(), XGrid1->RowCount() - 1, key, shift);
    if (!move.swallow)
        return;
    // A swallowed key is zeroed so the grid does not act on it. A negative column means the key is
    // swallowed without moving the focus.
    key = 0;
    if (move.col >= 0)
        XGrid1->FocusCell(move.col, move.row, true);
}

void TQCGT_62::NextClick(QObject *)
{
    // The choices are stored first, then the schedule is written, then the screen index steps by
    // one within the section.
    table_->StoreChoices();
    table_->WriteSchedule();
    ++InterviewPosition.screen;
}

void TQCGT_62::CheckValid(QObject *, bool &canClose)
{
    // Leaving is allowed by default. The table's check runs only when not going back, so Back
    // always leaves, even when the table fails.
    canClose = true;
    shell::LeaveAllowed = true;
    shell::TFrameWnd *frame = shell::Frame();
    if (!(frame && frame->GoingBack)) {
        if (const auto failure = table_->Check()) {
            ShowInformation(failure->message);
            shell::LeaveAllowed = false;
            canClose = false;
            // The cursor is put on the failing row so the user sees which choice to change.
            XGrid1->PutOnCell(Indexed, failure->row);
        }
    }
    // The answer hook is reinstalled on every check, whatever the outcome.
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

// ---- page 2107 ------------------------------------------------------------------------

namespace {

// One schedule line: its caption and up to four field numbers, for the index, discount, other and
// total columns in that order. A negative number marks a narrow code box in the first column.
struct TScheduleRow {
    const char *text;
    int fields[4];   // 0 for none
};
// One lettered part. Its rows are laid out in order under its heading, and exitField names the box
// whose leaving scrolls to the next part.
struct TSchedulePart {
    const char *letter;
    const char *title;
    std::initializer_list<TScheduleRow> rows;
    int exitField;   // the last box of the part, 0 for none
};

// Parts in display order. The order of the parts with a nonzero exitField must match the order in
// which their exit boxes are collected below.
const TSchedulePart kParts[] = {
    {"A", "Capital gains from CGT assets and CGT events",
     {{"Non-active assets: Shares and units (in unit trusts)", {711, 712, 713, 0}},
      {"Non-active assets: Forestry managed investment scheme interest", {1173, 1171, 1167, 0}},
      {"Non-active assets: Real estate", {714, 715, 716, 0}},
      {"Non-active assets: Other CGT assets and any other CGT events", {717, 718, 719, 0}},
      {"Non-active assets: Collectables", {720, 721, 722, 0}},
      {"Active assets: Shares and units (in unit trusts)", {723, 724, 725, 0}},
      {"Active assets: Forestry managed investment scheme interest", {1168, 1172, 1170, 0}},
      {"Active assets: Real estate", {726, 727, 728, 0}},
      {"Active assets: Other CGT assets and any other CGT events", {729, 730, 731, 0}},
      {"Total current year capital gains (CYCG)", {732, 733, 734, 0}}},
     734},
    {"B", "Current year capital losses (CYCL) from CGT assets and CGT events \u2013 other than capital losses from "
          "collectables",
     {{"Shares and units (in unit trusts)", {735, 0, 0, 0}},
      {"Forestry managed investment scheme interest", {1169, 0, 0, 0}},
      {"Real estate", {736, 0, 0, 0}},
      {"Other CGT assets and any other CGT events", {737, 0, 0, 0}},
      {"Total current year capital losses", {738, 0, 0, 0}}},
     738},
    {"D", "Applying capital losses against current year capital gains",
     {{"Current year capital losses applied", {739, 740, 741, 742}},
      {"Prior year capital losses applied", {743, 744, 745, 746}},
      {"Capital losses transferred in applied", {747, 748, 749, 1100}},
      {"Total capital losses applied", {1101, 1102, 1103, 1104}}},
     1104},
    {"E", "Current year capital gains (CYCG) after applying capital losses",
     {{"Non-active assets", {1105, 1106, 1107, 0}},
      {"Active assets", {1108, 1109, 1110, 0}},
      {"Totals \u2013 CYCG after applying capital losses", {1111, 1112, 1113, 0}}},
     1113},
    {"F", "Applying the CGT discount on capital gains",
     {{"From non-active assets", {0, 1114, 0, 0}}, {"From active assets", {0, 1115, 0, 0}}},
     1115},
    {"G", "Applying the CGT concessions for small business",
     {{"Small business active asset reduction", {1116, 1117, 1118, 0}},
      {"Small business retirement exemption", {1119, 1120, 1121, 0}},
      {"Small business rollover", {1122, 1123, 1124, 0}}},
     1124},
    {"H", "Calculating net capital gain",
     {{"Totals \u2013 CGT discount and small business concessions", {1125, 1126, 1127, 0}},
      {"Net capital gains", {1128, 1129, 1130, 1131}}},
     1131},
    {"I", "Unapplied net capital losses (UNCL) carried forward to later income years",
     {{"UNCL from collectables", {1132, 0, 0, 0}},
      {"UNCL from all other CGT assets and other CGT events", {1133, 0, 0, 0}}},
     0},
    {"J", "Small business 15-year exemption",
     {{"Exempt capital gains", {1134, 0, 0, 0}}, {"CGT asset or CGT event code", {-1135, 0, 0, 0}}},
     0},
    {"K", "Scrip for scrip rollover relief for exchanging taxpayer",
     {{"Original interests cost base", {1137, 0, 0, 0}},
      {"Replacement interests market value", {1138, 0, 0, 0}},
      {"Cash and other considerations", {1139, 0, 0, 0}}},
     0},
};

}  // namespace

TQCGT_67::TQCGT_67(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT_67"));
    HelpContext = 37;
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 76},
                           "<T1>CGT schedule<.>\n"
                           "The schedule summarises the capital gains information you have entered. It is only sent "
                           "with your return when your total current year capital gains or your total current year "
                           "capital losses are greater than $10,000, or you had a CGT event related to a forestry "
                           "managed investment scheme interest held as a subsequent participant.")});
    // The schedule is taller than the screen, so its boxes sit on one panel inside a scroll area.
    // The panel is sized once all parts are placed.
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setGeometry(0, 82, 630, 316);
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlSchedule"));
    // top is the running y of the next line and is shared with the box lambda by reference.
    // boxNumber names the boxes TaxEdit1, TaxEdit2 and so on, in creation order.
    int top = 4, boxNumber = 0;
    QFont bold = font();
    bold.setBold(true);
    const auto box = [&](int field, int left, int width) {
        auto *edit = new TTaxEdit(panel);
        ++boxNumber;
        edit->setObjectName(QStringLiteral("TaxEdit") + QString::number(boxNumber));
        // Only the code box, field 1135, holds plain text; every other box shows currency.
        edit->SetNumericType(field == 1135 ? ntNone : ntCurrency);
        edit->setReadOnly(true);
        edit->setGeometry(left, top, width, 21);
        SetControlTag(edit, field);
        return edit;
    };
    std::vector<QObject *> exitBoxes;   // in part order
    std::vector<int> partTops;
    for (const TSchedulePart &part : kParts) {
        // Each part's starting y, used later as the scroll position for reaching that part.
        partTops.push_back(top);
        auto *heading = new QLabel(QStringLiteral("Part ") + QLatin1String(part.letter), panel);
        heading->setObjectName(QStringLiteral("lblPart") + QLatin1String(part.letter));
        heading->setFont(bold);
        heading->setGeometry(4, top, 60, 18);
        auto *title = new QLabel(QString::fromUtf8(part.title), panel);
        title->setFont(bold);
        title->setWordWrap(true);
        // On the line of its part's letter, however many lines it takes.
        title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        title->setGeometry(66, top, 530, 32);
        // The title box is 32 pixels high; adding 36 leaves a 4-pixel gap before what follows.
        top += 36;
        // Only part K gets a disabled check box, bound to its own field by tag, above its rows.
        if (QLatin1String(part.letter) == QLatin1String("K")) {
            auto *check = new QCheckBox(QStringLiteral("Rollover chosen?"), panel);
            check->setObjectName(QStringLiteral("RolloverCheck"));
            check->setEnabled(false);
            check->setGeometry(8, top, 200, 18);
            SetControlTag(check, 1136);
            top += 24;
        }
        // The amount columns are headed wherever a part has more than one.
        bool used[4] = {false, false, false, false};
        // A column counts as used when any row has a positive field in it. The negative code box
        // does not count, so part J gets no headings. Part F, which uses only its second column,
        // gets just that heading.
        for (const TScheduleRow &row : part.rows)
            for (int i = 0; i < 4; ++i)
                used[i] = used[i] || row.fields[i] > 0;
        if (used[1] || used[2] || used[3]) {
            static const char *const kHeadings[4] = {"Capital gains \u2013 index method",
                                                     "Capital gains \u2013 discount method", "Other capital gains",
                                                     "Total"};
            // In part D the total column holds applied losses, so its heading is replaced.
            const bool lossesApplied = QLatin1String(part.letter) == QLatin1String("D");
            for (int i = 0; i < 4; ++i) {
                if (!used[i])
                    continue;
                const QString text = i == 3 && lossesApplied ? QStringLiteral("Total capital losses applied")
                                                             : QString::fromUtf8(kHeadings[i]);
                auto *heading = new QLabel(text, panel);
                heading->setObjectName(QStringLiteral("lblColumn%1%2").arg(QLatin1String(part.letter)).arg(i + 1));
                heading->setWordWrap(true);
                heading->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
                // Column i sits at x = 262 + 84i with width 80, so the total column is at 514,
                // matching the boxes below.
                heading->setGeometry(262 + i * 84, top, 80, 44);
            }
            top += 48;
        }
        for (const TScheduleRow &row : part.rows) {
            auto *text = new QLabel(QString::fromUtf8(row.text), panel);
            text->setWordWrap(true);
            text->setGeometry(8, top, 250, 30);
            for (int i = 0; i < 4; ++i) {
                const int field = row.fields[i];
                if (field == 0)
                    continue;
                // A negative field gives a 24-pixel-wide box at the first column's x. Any other
                // field goes in its own column, 80 pixels wide.
                TTaxEdit *edit = field < 0 ? box(-field, 262, 24) : box(field, 262 + i * 84, 80);
                // Each part's exit box is recorded in part order and watched by this screen for
                // the focus leaving it.
                if (field == part.exitField) {
                    // Filled in below: the top of the next part.
                    scrollOnExit_.insert(edit, 0);
                    exitBoxes.push_back(edit);
                    edit->installEventFilter(this);
                }
            }
            top += 34;
        }
        top += 6;
    }
    panel->resize(600, top);
    ScrollBox->setWidget(panel);
    // Leaving a part's last box scrolls to the part after it (the column
    // headings make the parts taller than the plain rows alone).
    {
        // exitBoxes holds one box for each part with a nonzero exitField, in part order, so next
        // walks it in step with those parts. For example, part H's box maps to part I's top.
        size_t next = 0;
        for (size_t p = 0; p < std::size(kParts) && next < exitBoxes.size(); ++p)
            if (kParts[p].exitField != 0 && p + 1 < partTops.size())
                scrollOnExit_[exitBoxes[next++]] = partTops[p + 1];
    }

    if (shell::TFrameWnd *frame = shell::Frame())
        frame->OpenWorksheet(kKindSchedule, kScheduleNumber);
}

bool TQCGT_67::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the last box of a part brings the next part into view for
    // screen reader users, who cannot see where the focus went.
    if (event->type() == QEvent::FocusOut && VisionImpairedMode && scrollOnExit_.contains(watched))
        ScrollBox->verticalScrollBar()->setValue(scrollOnExit_.value(watched));
    // The event is always passed on; the scroll does not consume it.
    return TModuleScreen::eventFilter(watched, event);
}

void TQCGT_67::ChildFormShow(QObject *)
{
    if (shell::TFrameWnd *frame = shell::Frame())
        frame->NavigatorFrame->setVisible(true);
    // Each showing starts at the top of the schedule.
    ScrollBox->verticalScrollBar()->setValue(0);
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

void TQCGT_67::CheckValid(QObject *, bool &canClose)
{
    // The schedule is read-only, so leaving is always allowed.
    canClose = true;
    shell::LeaveAllowed = true;
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

void TQCGT_67::NextClick(QObject *)
{
    // Unlike page 2103, Next here changes the section, not just the screen, and starts the new
    // section at screen 1.
    ++InterviewPosition.section;
    InterviewPosition.screen = 1;
}

}  // namespace dulo::cgt
