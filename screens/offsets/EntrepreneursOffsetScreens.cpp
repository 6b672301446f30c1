/*
 * Runs the T13 entrepreneurs tax offset interview across pages 6551 to 6558. Pages 6551 and 6552
 * route the interview by whether the sole trader test passes and whether item 13 has partnership
 * or trust rows. Sole trader figures go in on 6553 (fields 2119 to 2123), each entity gets a Yes
 * or No on 6554 (list 2110), and the Yes entities get their net income and turnover on 6555 (list
 * 2112); pages 6556 and 6557 close the item. The entity tables are rebuilt from the current
 * entities in the screens' constructors, keeping earlier answers by type and name. Page 6556
 * builds the result list 2114 and the qualifying lists 2109 and 2125 from them. Leave checks
 * refuse incomplete tables, and the after-leave handlers clear the fields the chosen path no
 * longer uses.
 */
#include "screens/offsets/EntrepreneursOffsetScreens.h"

#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "store/AgeAndUtility.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/InterviewPosition.h"
#include "store/PartnershipTrustRoutines.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"

#include <QHash>

#include <cstdio>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("T13 – Tax offsets – Entrepreneurs tax offset");
const QString kPartnership = QStringLiteral("Partnership");
const QString kTrust = QStringLiteral("Trust");
const QString kSoleTrader = QStringLiteral("Sole trader");

constexpr int kAnswerWidth = 3;    // 2110: type, name, answer
constexpr int kFigureWidth = 4;    // 2112: type, name, net income, turnover
constexpr int kResultWidth = 5;    // 2114: name, type, turnover, net income, offset
constexpr int kQualifyingCells = 75;   // 25 entities of three cells in 2109

// The sole trader fields: name, aggregated turnover, small business entity turnover, deductions
// and net income, in the order of the 6553 edits.
const int kSoleTraderFields[] = {2119, 2120, 2121, 2122, 2123};

// A box with an OK button and no icon.
void Box(const QString &message) { AppMessageDlg(message, mtCustom, mbOKOnly); }

// Reads a grid cell as a number after removing commas and dollar signs: "$1,200" gives 1200, and
// text that does not convert gives 0.
long double CellNumber(const QString &cell)
{
    QString t = cell.trimmed();
    t.remove(QLatin1Char(','));
    t.remove(QLatin1Char('$'));
    return StrToFloatOrDefault(t, 0);
}

// Writes a value with no decimals, rounded by printf: 1234.6 gives "1235".
QString WholeText(long double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.0Lf", v);
    return QString::fromLatin1(text);
}

// Case is ignored after trimming, so " yes" matches and "Y" does not.
bool IsYesAnswer(const QString &cell) { return cell.trimmed().compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0; }

// The newline keeps a partnership and a trust of the same name apart.
QString Key(const QString &type, const QString &name) { return type + QLatin1Char('\n') + name; }

// The entities of item 13 with a positive amount: partnerships, then trusts.
QList<QPair<QString, QString>> PositiveEntities()
{
    QList<QPair<QString, QString>> out;
    QStringList rows;
    const std::pair<const QString *, void (*)(QStringList &)> kinds[] = {{&kPartnership, PartnershipRowsList},
                                                                          {&kTrust, TrustRowsList}};
    // Each fill function writes lines of the form name=amount. A line without '=' is skipped, and
    // the name is everything before the first '='.
    for (auto [type, fill] : kinds) {
        fill(rows);
        for (const QString &line : rows) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            // Only a positive amount counts; zero, a loss or an amount that does not convert
            // leaves the entity out.
            if (eq >= 0 && StrToFloatOrDefault(line.mid(eq + 1), 0) > 0)
                out.append({*type, line.left(eq)});
        }
    }
    return out;
}

QStringList ListOf(int field)
{
    // A field with no list gives an empty list instead of a null.
    const QStringList *list = GetFieldLst(field);
    return list ? *list : QStringList();
}

void ClearFields(std::initializer_list<int> fields)
{
    for (int f : fields)
        ClearField(f);
}

void ClearSoleTrader()
{
    for (int f : kSoleTraderFields)
        ClearField(f);
}

TXGrid *MakeGrid(QWidget *parent, const char *name, const QRect &bounds, const QStringList &columns, int field)
{
    // Every table starts at two rows with two title lines, RowAutoInc off and DoNotDelete on, and
    // SetControlTag binds it to the given field.
    auto *grid = new TXGrid(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setGeometry(bounds);
    grid->SetColCount(int(columns.size()));
    grid->SetRowCount(2);
    grid->SetTitleLines(2);
    grid->RowAutoInc = false;
    grid->DoNotDelete = true;
    grid->SetDisplay(columns);
    SetControlTag(grid, field);
    return grid;
}

}  // namespace

void RegisterEntrepreneursOffsetScreens()
{
    RegisterScreen<TQEntrepreneurs01>(QStringLiteral("TQEntrepreneurs01"));
    RegisterScreen<TQEntrepreneurs02>(QStringLiteral("TQEntrepreneurs02"));
    RegisterScreen<TQEntrepreneurs05>(QStringLiteral("TQEntrepreneurs05"));
    RegisterScreen<TQEntrepreneurs03>(QStringLiteral("TQEntrepreneurs03"));
    RegisterScreen<TQEntrepreneurs06>(QStringLiteral("TQEntrepreneurs06"));
    RegisterScreen<TQEntrepreneurs07>(QStringLiteral("TQEntrepreneurs07"));
    RegisterScreen<TQEntrepreneurs08>(QStringLiteral("TQEntrepreneurs08"));
    RegisterScreen<TQEntrepreneurs09>(QStringLiteral("TQEntrepreneurs09"));
}

// ---- the tables ----------------------------------------------------------------------------

void RebuildEntityAnswers()
{
    QHash<QString, QString> answers;
    const QStringList old = ListOf(2110);
    // The old list is read three cells at a time, and a trailing incomplete triple is dropped.
    for (qsizetype i = 0; i + kAnswerWidth <= old.size(); i += kAnswerWidth)
        answers.insert(Key(old[i], old[i + 1]), old[i + 2]);
    QStringList rows;
    // Rows follow the current positive entities. A removed entity loses its row, a new one starts
    // with an empty answer, and a kept one carries its answer over by type and name.
    for (const auto &[type, name] : PositiveEntities())
        rows << type << name << answers.value(Key(type, name));
    SetFieldLst(2110, rows);
}

void RebuildEntityFigures()
{
    QHash<QString, QPair<QString, QString>> figures;
    const QStringList old = ListOf(2112);
    for (qsizetype i = 0; i + kFigureWidth <= old.size(); i += kFigureWidth)
        figures.insert(Key(old[i], old[i + 1]), {old[i + 2], old[i + 3]});
    // The Yes set holds names only, so an entity gets a figures row when any answer row of the
    // same name says Yes.
    QSet<QString> yes;
    const QStringList answers = ListOf(2110);
    for (qsizetype i = 0; i + kAnswerWidth <= answers.size(); i += kAnswerWidth)
        if (IsYesAnswer(answers[i + 2]))
            yes.insert(answers[i + 1]);
    QStringList rows;
    for (const auto &[type, name] : PositiveEntities()) {
        if (!yes.contains(name))
            continue;
        // An entity with no earlier figures gets two empty cells.
        const auto kept = figures.value(Key(type, name));
        rows << type << name << kept.first << kept.second;
    }
    SetFieldLst(2112, rows);
}

void BuildEntrepreneursResults()
{
    QStringList rows;
    // The sole trader row comes first, and only when the sole trader test passes and a business
    // name is set. It takes the aggregated turnover from 2120 and the net income from 2123.
    if (EntrepreneursIncomeTest() && !GetFieldStr(2119).trimmed().isEmpty())
        rows << GetFieldStr(2119) << kSoleTrader << WholeText(GetFieldVal(2120, false))
             << WholeText(GetFieldVal(2123, false)) << QString();
    const QStringList figures = ListOf(2112);
    // Figure rows are stored as type, name, net, turnover. The results list reorders them to name,
    // type, turnover, net and leaves the offset cell empty.
    for (qsizetype i = 0; i + kFigureWidth <= figures.size(); i += kFigureWidth)
        rows << figures[i + 1] << figures[i] << WholeText(CellNumber(figures[i + 3]))
             << WholeText(CellNumber(figures[i + 2])) << QString();
    SetFieldLst(2114, rows);
}

void RecordQualifyingEntities()
{
    QStringList first, rest;
    const QStringList results = ListOf(2114);
    for (qsizetype i = 0; i + kResultWidth <= results.size(); i += kResultWidth) {
        const QString turnover = results[i + 2], net = results[i + 3];
        // An entity qualifies with a turnover below the limit and a net income above zero. A
        // turnover that does not convert reads as 0, which passes the first test.
        if (CellNumber(turnover) >= kEntrepreneursTurnoverLimit || !(CellNumber(net) > 0))
            continue;
        // The size check runs before each three-cell append, so 2109 ends with exactly 75 cells
        // (25 entities) once there are that many, and every later entity goes to 2125.
        QStringList &target = first.size() < kQualifyingCells ? first : rest;
        // The type is kept as its first letter: S, P or T.
        target << turnover << net << results[i + 1].left(1);
    }
    SetFieldLst(2109, first);
    SetFieldLst(2125, rest);
    // The first-entity fields are cleared on every call, so a run with no qualifying entity leaves
    // none of the old values behind.
    ClearFields({2105, 2107, 2108});
    if (first.isEmpty())
        return;
    auto amount = [](const QString &cell) {
        const long double v = CellNumber(cell);
        // A zero amount is stored as kNoValueMarker.
        return v == 0 ? kNoValueMarker : v;
    };
    // The first qualifying entity also fills 2105, 2107 and 2108 with its turnover, net income and
    // type letter.
    SetFieldVal(2105, amount(first[0]));
    SetFieldVal(2107, amount(first[1]));
    SetFieldStr(2108, first[2]);
}

// ---- page 6551 -----------------------------------------------------------------------------

TQEntrepreneurs01::TQEntrepreneurs01(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQEntrepreneurs01"), kTitle, 0, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 160},
                           "<T1>Entrepreneurs tax offset<.>\n"
                           "Were you a sole trader with an aggregated turnover of less than "
                           "<@ETO_UpperThresholdNoDec>, or did\n"
                           "you receive business income from a partnership or trust with an aggregated turnover\n"
                           "of less than <@ETO_UpperThresholdNoDec>?")});
}

void TQEntrepreneurs01::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (!IsYes(sender) && !IsNo(sender))
            return;
        // Only Yes and No get this far; 2116 is cleared on either answer before a new path is
        // chosen.
        ClearField(2116);
        if (IsYes(sender)) {
            // Yes goes on to 6552 when there is a sole trader or an entity to claim for. Otherwise
            // the sole trader and table fields are emptied and the interview jumps to 6557 with
            // GoToPage6557(1).
            if (EntrepreneursIncomeTest() || HasPartnershipOrTrustRows())
                return MoveTo(6552, sender);
            ClearSoleTrader();
            ClearFields({2110, 2111, 2112, 2114});
            GoToPage6557(1);
            return MoveTo(6557, sender);
        }
        // No clears every field of the item and leaves for 6601.
        ClearItem({2115, 2105, 2107, 2108, 2109, 2119, 2120, 2121, 2122, 2123, 2110, 2111, 2112, 2114, 2124, 2125});
        MoveTo(6601, sender);
    });
}

// ---- page 6552 -----------------------------------------------------------------------------

TQEntrepreneurs02::TQEntrepreneurs02(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQEntrepreneurs02"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 610, 260},
        "<T1>Entrepreneurs tax offset<.>\n"
        "You may be eligible for this offset if you were a sole trader, or received business income\n"
        "from a partnership or trust, and the business was a small business entity with an aggregated\n"
        "turnover of less than <@ETO_UpperThresholdNoDec>.\n"
        "\n"
        "The offset is 25% of the income tax on your net small business income. It reduces as the\n"
        "aggregated turnover rises above $50,000 and is nil at <@ETO_UpperThresholdNoDec> or more.\n"
        "\n"
        "On the next screens you give the turnover and net small business income of each business.")});
}

void TQEntrepreneurs02::FormShow()
{
    Handle(
        [](QObject *sender) {
            if (!IsNext(sender))
                return;
            const bool soleTrader = EntrepreneursIncomeTest();
            const bool entities = HasPartnershipOrTrustRows();
            // Both kinds lead to 6558, which asks about the sole trader before the entities, and a
            // sole trader alone goes to 6553. In every other case the sole trader fields are
            // cleared and the entity table on 6554 follows.
            if (soleTrader && entities)
                return MoveTo(6558, sender);
            if (soleTrader)
                return MoveTo(6553, sender);
            ClearSoleTrader();
            MoveTo(6554, sender);
        },
        [this] { LeaveCheck(); });
}

void TQEntrepreneurs02::LeaveCheck()
{
    // Prev is refused only once results, a sole trader turnover or entity answers exist.
    if (!GoingBack() || !AnyFieldNotEmpty({2114, 2120, 2110}))
        return;
    Box(QStringLiteral("For data integrity reasons this button has been disabled.\r\n\r\n"
                       "You must work forward to the next question."));
    Veto();
    // Prev has already taken the page off the history.
    if (InterviewHistory.isEmpty() || InterviewHistory.last() != 6552)
        InterviewHistory.append(6552);
    // The frame's flag is reset so the refused Prev is not handled as a move back.
    if (FrameWnd)
        FrameWnd->GoingBack = false;
}

// ---- page 6553 -----------------------------------------------------------------------------

TQEntrepreneurs05::TQEntrepreneurs05(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQEntrepreneurs05"), kTitle, 0, "XP")
{
    // Each time the screen is built, the business name is copied from field 274 into 2119; the
    // name box is read-only.
    SetFieldStr(2119, GetFieldStr(274));
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 50},
                           "<T1>Sole trader<.>\n"
                           "Give the turnover and the deductions of your business as a sole trader.\n"
                           "See <G1>aggregated turnover<.> for what it takes in."),
             decl::Label("lblName", {10, 72, 300, 17}, "Main business activity"),
             decl::Edit("NameTaxEdit", {320, 70, 290, 21}, 2119),
             decl::Label("lblGroup", {10, 102, 300, 17}, "Aggregated turnover"),
             decl::Edit("STSGroupTurnoverTaxEdit", {320, 100, 120, 21}, 2120, ntCurrency).Max(14),
             decl::Label("lblAnnual", {10, 132, 300, 17}, "Small business entity turnover"),
             decl::Edit("STSAnnualTurnoverTaxEdit", {320, 130, 120, 21}, 2121, ntCurrency).Max(14),
             decl::Label("lblDeductions", {10, 162, 300, 17}, "Allowable deductions attributable to that turnover"),
             decl::Edit("AllowableDeductionsTaxEdit", {320, 160, 120, 21}, 2122, ntCurrency).Max(14),
             decl::Label("lblNet", {10, 192, 300, 17}, "Net small business income"),
             decl::Edit("NetIncomeTaxEdit", {320, 190, 120, 21}, 2123, ntCurrency).Max(14),
             decl::TextLbl("AttentionTextTextLbl", {10, 230, 610, 120},
                           "<s1>Aggregated turnover is the annual turnover of your business together with the\n"
                           "annual turnover of any entity connected with you or affiliated with you.\n"
                           "<s2>Small business entity turnover is the ordinary income your business derived in\n"
                           "the ordinary course of carrying on the business.\n"
                           "<s3>Enter the deductions you can claim that relate to your small business entity\n"
                           "turnover.")
                 .As(tlkAttention)});
    NameTaxEdit = Edit("NameTaxEdit");
    STSGroupTurnoverTaxEdit = Edit("STSGroupTurnoverTaxEdit");
    STSAnnualTurnoverTaxEdit = Edit("STSAnnualTurnoverTaxEdit");
    AllowableDeductionsTaxEdit = Edit("AllowableDeductionsTaxEdit");
    NetIncomeTaxEdit = Edit("NetIncomeTaxEdit");
    AttentionTextTextLbl = Find<TTextLbl>(QStringLiteral("AttentionTextTextLbl"));
    AttentionTextTextLbl->hide();
    auto *intro = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    // Link 1 of the intro text opens IndividualsWebAddress() through the frame.
    intro->OnScreenClick = [intro](TTextLbl *, int link) {
        if (link == 1 && FrameWnd)
            FrameWnd->LabelJumpClick(intro, 0, IndividualsWebAddress());
    };
    // Net income is derived, and deductions stay disabled until TaxEditChange sees a turnover.
    NameTaxEdit->setReadOnly(true);
    NetIncomeTaxEdit->setReadOnly(true);
    AllowableDeductionsTaxEdit->setEnabled(false);
    for (TTaxEdit *edit : {STSAnnualTurnoverTaxEdit, AllowableDeductionsTaxEdit})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { TaxEditChange(edit); });
    for (TTaxEdit *edit :
         {NameTaxEdit, STSGroupTurnoverTaxEdit, STSAnnualTurnoverTaxEdit, AllowableDeductionsTaxEdit, NetIncomeTaxEdit})
        events::OnEnter(edit, [this, edit] { TaxEditEnter(edit); });
}

void TQEntrepreneurs05::TaxEditChange(TTaxEdit *sender)
{
    const bool turnoverChanged = sender == STSAnnualTurnoverTaxEdit;
    // With no turnover there is nothing to subtract from. Only a change in the turnover box itself
    // disables the deductions.
    if (STSAnnualTurnoverTaxEdit->text().trimmed().isEmpty()) {
        NetIncomeTaxEdit->clear();
        if (turnoverChanged)
            AllowableDeductionsTaxEdit->setEnabled(false);
        return;
    }
    const long double net = STSAnnualTurnoverTaxEdit->NumValue() - AllowableDeductionsTaxEdit->NumValue();
    // Net income is turnover less deductions, and any result of zero or below is stored as
    // kEnteredZero. For example, 50000 less 12000 gives 38000, while 50000 less 62000 gives the
    // entered zero.
    NetIncomeTaxEdit->SetNumValue(net > 0 ? net : kEnteredZero);
    if (turnoverChanged)
        AllowableDeductionsTaxEdit->setEnabled(true);
}

void TQEntrepreneurs05::TaxEditEnter(TTaxEdit *sender)
{
    // Sections 1 to 3 of the attention text match the three turnover and deduction boxes; the name
    // and net income boxes hide it.
    int section = 0;
    if (sender == STSGroupTurnoverTaxEdit)
        section = 1;
    else if (sender == STSAnnualTurnoverTaxEdit)
        section = 2;
    else if (sender == AllowableDeductionsTaxEdit)
        section = 3;
    if (section == 0)
        return AttentionTextTextLbl->hide();
    AttentionTextTextLbl->SetCurrentSection(section);
    AttentionTextTextLbl->show();
}

void TQEntrepreneurs05::FormShow()
{
    Handle(
        [this](QObject *sender) {
            if (!IsNext(sender))
                return;
            if (HasPartnershipOrTrustRows())
                return MoveTo(6554, sender);
            // With no entities, an aggregated turnover at or above the limit leads to 6557, and a
            // lower one leads to 6556.
            MoveTo(STSGroupTurnoverTaxEdit->NumValue() >= kEntrepreneursTurnoverLimit ? 6557 : 6556, sender);
        },
        [this] { LeaveCheck(); },
        [this] {
            // Only once the figures have passed: a refused Next keeps the
            // partnership and trust answers.
            if (HasPartnershipOrTrustRows())
                return;
            // With no entities, the entity tables are cleared, and a turnover at or above the
            // limit passes 3 to GoToPage6557.
            ClearFields({2110, 2111, 2112});
            if (STSGroupTurnoverTaxEdit->NumValue() >= kEntrepreneursTurnoverLimit)
                GoToPage6557(3);
        });
}

void TQEntrepreneurs05::LeaveCheck()
{
    if (GoingBack())
        return;
    auto refuse = [this](TTaxEdit *box, const QString &message) {
        Box(message);
        box->setFocus();
        Veto();
    };
    if (STSGroupTurnoverTaxEdit->text().trimmed().isEmpty())
        return refuse(STSGroupTurnoverTaxEdit, QStringLiteral("Aggregated turnover must be completed to proceed."));
    // kEnteredZero marks a typed 0, which is refused just as a blank is.
    if (STSGroupTurnoverTaxEdit->NumValue() == kEnteredZero)
        return refuse(STSGroupTurnoverTaxEdit,
                      QStringLiteral("Aggregated turnover must be greater than zero. For sole traders who are not "
                                     "grouped, this equals your small business entity turnover.\r\n"
                                     "See the hyperlink on this page for further information about aggregated "
                                     "turnover."));
    if (STSAnnualTurnoverTaxEdit->text().trimmed().isEmpty())
        return refuse(STSAnnualTurnoverTaxEdit,
                      QStringLiteral("Small business entity turnover must be completed to proceed."));
    // The small business entity turnover may not be below the sum of fields 387, 163 and 164:
    // 40000 against 30000 + 15000 + 0 is refused.
    if (STSAnnualTurnoverTaxEdit->NumValue() < GetFieldVal(387) + GetFieldVal(163) + GetFieldVal(164))
        return refuse(STSAnnualTurnoverTaxEdit,
                      QStringLiteral("The small business entity turnover you entered is less than the net business "
                                     "income you declared in your return.\r\n"
                                     "Check that you have entered the correct amount."));
}

// ---- page 6554 -----------------------------------------------------------------------------

TQEntrepreneurs03::TQEntrepreneurs03(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQEntrepreneurs03"), kTitle, 0, "XP")
{
    // The answers list is rebuilt before the grid bound to 2110 is made, so the table opens with
    // the current entities.
    RebuildEntityAnswers();
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>Partnerships and trusts<.>\n"
                           "For each partnership and trust, show whether it was a small business entity with an\n"
                           "aggregated turnover of less than <@ETO_UpperThresholdNoDec>.")});
    EntitiesXGrid = MakeGrid(this, "EntitiesXGrid", {10, 80, 610, 200},
                             {QStringLiteral("Type of entity|2|0|11|0|T|F|0|||||-1|0|T|F|F|"),
                              QStringLiteral("Name|2|0|76|0|T|F|0|||||-1|0|T|F|F|"),
                              QStringLiteral("Small business entity\r(Yes or No)|2|0|3|0|F|T|1|Y,E,S,N,O|||2|1|2|"
                                             "YES|NO|T|F|F|")},
                             2110);
    EntitiesXGrid->SetColWidths(0, 110);
    EntitiesXGrid->SetColWidths(1, 300);
    EntitiesXGrid->SetColWidths(2, 150);
}

bool TQEntrepreneurs03::AnyYes() const
{
    // Data rows start at 1, and an empty row never counts as a Yes.
    for (int row = 1; row < EntitiesXGrid->RowCount(); ++row)
        if (!EntitiesXGrid->RowIsEmpty(row) && IsYesAnswer(EntitiesXGrid->Cells(2, row)))
            return true;
    return false;
}

void TQEntrepreneurs03::FormShow()
{
    Handle(
        [this](QObject *sender) {
            if (!IsNext(sender))
                return;
            // Any Yes leads to the figures on 6555. With no Yes, a return without the 6558 sole
            // trader answer in 2380 ends at 6557, and a sole trader goes to 6556 or 6557 by the
            // aggregated turnover in 2120.
            if (AnyYes())
                return MoveTo(6555, sender);
            if (!FieldChecked(2380))
                return MoveTo(6557, sender);
            MoveTo(GetFieldVal(2120) >= kEntrepreneursTurnoverLimit ? 6557 : 6556, sender);
        },
        [this] { LeaveCheck(); },
        [this] {
            // Emptied only once every entity has its answer.
            if (AnyYes()) {
                SetFieldChecked(2111);
                return;
            }
            // With no Yes, the figures list is emptied and 2111 unchecked. GoToPage6557 then gets
            // 4 when there is no sole trader, and 3 when the sole trader's turnover reaches the
            // limit.
            ClearField(2112);
            SetFieldUnchecked(2111);
            if (!FieldChecked(2380)) {
                ClearSoleTrader();
                GoToPage6557(4);
            } else if (GetFieldVal(2120) >= kEntrepreneursTurnoverLimit) {
                GoToPage6557(3);
            }
        });
}

void TQEntrepreneurs03::LeaveCheck()
{
    // When going back, an unanswered table is cleared so its type and name rows do not stay in
    // 2110, which 6552's leave check tests before letting Prev through.
    if (GoingBack()) {
        bool answered = false;
        for (int row = 1; row < EntitiesXGrid->RowCount(); ++row)
            answered = answered || !EntitiesXGrid->Cells(2, row).trimmed().isEmpty();
        if (!answered)
            EntitiesXGrid->ClearRows();
        return;
    }
    // When going forward, every non-empty row needs an answer, and the first gap stops the screen
    // with the grid focused.
    for (int row = 1; row < EntitiesXGrid->RowCount(); ++row) {
        if (EntitiesXGrid->RowIsEmpty(row) || !EntitiesXGrid->Cells(2, row).trimmed().isEmpty())
            continue;
        Box(QStringLiteral("You must indicate for all entities in the table whether they are small business "
                           "entities."));
        EntitiesXGrid->setFocus();
        return Veto();
    }
}

// ---- page 6555 -----------------------------------------------------------------------------

namespace {
constexpr int kNetColumn = 2, kTurnoverColumn = 3;
}

TQEntrepreneurs06::TQEntrepreneurs06(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQEntrepreneurs06"), kTitle, 0, "XP")
{
    // The figures list is built before the grid bound to 2112, so only entities answered Yes
    // appear, together with any figures already given.
    RebuildEntityFigures();
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>Small business partnerships and trusts<.>\n"
                           "Give your share of the net small business income and the aggregated turnover of\n"
                           "each partnership and trust.")});
    STSEntitiesXGrid = MakeGrid(this, "STSEntitiesXGrid", {10, 80, 610, 200},
                                {QStringLiteral("Entity type|2|0|11|0|T|F|0|||||-1|0|T|F|F|"),
                                 QStringLiteral("Name|2|0|76|0|T|F|0|||||-1|0|T|F|F|"),
                                 QStringLiteral("Net small business\rincome (your share)|2|1|14|0|F|F|0|F|||-1|0|0|"
                                                "T|F|F|"),
                                 QStringLiteral("Aggregated turnover|2|1|14|0|F|F|0|F|||-1|0|0|T|F|F|")},
                                2112);
    STSEntitiesXGrid->SetColWidths(0, 90);
    STSEntitiesXGrid->SetColWidths(1, 220);
    STSEntitiesXGrid->SetColWidths(2, 130);
    STSEntitiesXGrid->SetColWidths(3, 130);
    AttentionTextTextLbl = new TTextLbl(this);
    AttentionTextTextLbl->setObjectName(QStringLiteral("AttentionTextTextLbl"));
    AttentionTextTextLbl->setGeometry(10, 290, 610, 80);
    AttentionTextTextLbl->SetText(QStringLiteral(
        "<s1>Enter your share of the partnership's or trust's net small business income.\n"
        "<s2>Enter the aggregated turnover of the partnership or trust: its annual turnover together\n"
        "with that of any entity connected or affiliated with it."));
    AttentionTextTextLbl->hide();
    // Net income cells show section 1 of the attention text and turnover cells show section 2;
    // other columns hide it.
    STSEntitiesXGrid->OnEnterCell = [this](int col, int) {
        if (col == kNetColumn || col == kTurnoverColumn) {
            AttentionTextTextLbl->SetCurrentSection(col == kNetColumn ? 1 : 2);
            AttentionTextTextLbl->show();
        } else {
            AttentionTextTextLbl->hide();
        }
        return GridEventResult::Continue;
    };
    STSEntitiesXGrid->OnExitCell = [this](int col, int row, int &, int &, bool &enter) {
        STSEntitiesXGridExitCell(col, row, enter);
    };
}

void TQEntrepreneurs06::STSEntitiesXGridExitCell(int col, int row, bool &enter)
{
    // The flag is reset on every exit and set again only by a refusal, so LeaveCheck sees the
    // outcome of the last exit.
    cellRefused_ = false;
    // Only turnover cells of data rows are checked, and a blank one is left to LeaveCheck.
    if (col != kTurnoverColumn || row < 1)
        return;
    const QString text = STSEntitiesXGrid->Cells(col, row).trimmed();
    if (text.isEmpty())
        return;
    bool whole = false;
    // After commas are removed, the turnover must be a whole number of at least 1: "12,000"
    // passes, while "0", "-5", "12000.50" and "$12000" are refused.
    const long long v = QString(text).remove(QLatin1Char(',')).toLongLong(&whole);
    if (whole && v >= 1)
        return;
    Box(QStringLiteral("Aggregated turnover must be greater than zero. Click More\r\n"
                       "for further information about aggregated turnover."));
    cellRefused_ = true;
    enter = false;
}

bool TQEntrepreneurs06::NotEntitled() const
{
    // The test starts from the sole trader: the return is not entitled unless the sole trader test
    // passes with 2120 below the limit.
    bool notEntitled = EntrepreneursIncomeTest() ? GetFieldVal(2120) >= kEntrepreneursTurnoverLimit : true;
    for (int row = 1; row < STSEntitiesXGrid->RowCount(); ++row) {
        const QString turnover = STSEntitiesXGrid->Cells(kTurnoverColumn, row).trimmed();
        // Any filled entity row with a turnover below the limit makes the return entitled,
        // whatever the sole trader's figures.
        if (!STSEntitiesXGrid->RowIsEmpty(row) && !turnover.isEmpty() &&
            CellNumber(turnover) < kEntrepreneursTurnoverLimit)
            notEntitled = false;
    }
    return notEntitled;
}

void TQEntrepreneurs06::FormShow()
{
    Handle(
        [this](QObject *sender) {
            if (IsNext(sender))
                MoveTo(NotEntitled() ? 6557 : 6556, sender);
        },
        [this] { LeaveCheck(); },
        [this] {
            if (NotEntitled())
                GoToPage6557(3);
        });
}

void TQEntrepreneurs06::LeaveCheck()
{
    if (GoingBack())
        return;
    // A turnover refused at its cell keeps the screen even when a frame
    // button took the focus from the grid.
    if (cellRefused_)
        return Veto();
    for (int row = 1; row < STSEntitiesXGrid->RowCount(); ++row) {
        if (STSEntitiesXGrid->RowIsEmpty(row))
            continue;
        // Each filled row needs both its net income and its turnover.
        if (!STSEntitiesXGrid->Cells(kNetColumn, row).trimmed().isEmpty() &&
            !STSEntitiesXGrid->Cells(kTurnoverColumn, row).trimmed().isEmpty())
            continue;
        Box(QStringLiteral("Net small business income and aggregated turnover must be completed for all "
                           "partnerships and trusts before you can proceed."));
        STSEntitiesXGrid->setFocus();
        return Veto();
    }
}

// ---- page 6556 -----------------------------------------------------------------------------

TQEntrepreneurs07::TQEntrepreneurs07(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQEntrepreneurs07"), kTitle, 0, "XP")
{
    // The order matters. The result list 2114 is built from the current fields, the return is
    // recalculated, and only then are the qualifying lists read from 2114, all before the grid
    // bound to 2114 is made.
    BuildEntrepreneursResults();
    RecalculateReturnToFixedPoint();
    RecordQualifyingEntities();
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 40},
                           "<T1>Your entrepreneurs tax offset<.>\n"
                           "The offset worked out for each business is shown below.")});
    OffsetXGrid = MakeGrid(this, "OffsetXGrid", {10, 60, 610, 200},
                           {QStringLiteral("Name|2|0|76|0|T|F|0|||||-1|0|T|T|F|"),
                            QStringLiteral("Type of entity|2|0|11|0|T|F|0|||||-1|0|T|T|F|"),
                            QStringLiteral("Aggregated turnover|2|1|14|0|T|F|0|F|||-1|0|0|T|T|F|"),
                            QStringLiteral("Net small business\rincome (your share)|2|1|14|0|T|F|0|F|||-1|0|0|T|T|F|"),
                            QStringLiteral("Tax offset|2|1|14|0|T|F|2|F|||-1|0|0|T|T|F|")},
                           2114);
    OffsetXGrid->SetColWidths(0, 150);
    OffsetXGrid->SetColWidths(1, 90);
    OffsetXGrid->SetColWidths(2, 110);
    OffsetXGrid->SetColWidths(3, 130);
    OffsetXGrid->SetColWidths(4, 90);
    TotalTaxOffsetTextLbl = new TTextLbl(this);
    TotalTaxOffsetTextLbl->setObjectName(QStringLiteral("TotalTaxOffsetTextLbl"));
    TotalTaxOffsetTextLbl->setGeometry(10, 270, 610, 20);
    TotalTaxOffsetTextLbl->SetText(QStringLiteral("<T1>Your total entrepreneurs tax offset is: <V2115>"));
    // The <V2115> tag shows the total offset in field 2115 as currency with two decimals.
    TotalTaxOffsetTextLbl->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        if (tag == 2115)
            text = FormatCurrency(GetFieldVal(2115), 2);
    };
    ClearField(2124);
}

void TQEntrepreneurs07::FormShow()
{
    Handle([](QObject *sender) {
        if (!IsNext(sender))
            return;
        SyncField2468();
        MoveTo(6601, sender);
    });
}

// ---- page 6557 -----------------------------------------------------------------------------

TQEntrepreneurs08::TQEntrepreneurs08(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQEntrepreneurs08"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl(
        "InformationTextLbl", {10, 10, 610, 200},
        "<s0><T1>You are not entitled to the entrepreneurs tax offset<.>\n"
        "<s1><T1>You are not entitled to the entrepreneurs tax offset<.>\n"
        "You have not completed items 13, 14 or 15 of your return, or your net business income there\n"
        "is nil or a loss.\n"
        "<s2><T1>You are not entitled to the entrepreneurs tax offset<.>\n"
        "You were not in the simplified tax system.\n"
        "<s3><T1>You are not entitled to the entrepreneurs tax offset<.>\n"
        "The aggregated turnover is <@ETO_UpperThresholdNoDec> or more.\n"
        "<s4><T1>You are not entitled to the entrepreneurs tax offset<.>\n"
        "The partnerships and trusts you received business income from were not small business\n"
        "entities.")});
    InformationTextLbl = Find<TTextLbl>(QStringLiteral("InformationTextLbl"));
    const int reason = GetFieldInt(2116);
    // Field 2116 picks the section of the text, and values above 4 fall back to section 0, the
    // heading alone.
    InformationTextLbl->SetCurrentSection(reason > 4 ? 0 : reason);
    // The result fields are cleared so no offset or qualifying entity from an earlier pass stays
    // in the return.
    ClearFields({2105, 2107, 2108, 2109, 2111, 2114, 2115, 2124, 2125});
}

void TQEntrepreneurs08::FormShow()
{
    Handle([](QObject *sender) {
        if (IsNext(sender))
            MoveTo(6601, sender);
    });
}

// ---- page 6558 -----------------------------------------------------------------------------

TQEntrepreneurs09::TQEntrepreneurs09(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQEntrepreneurs09"), kTitle, 0, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 80},
                           "<T1>Sole trader<.>\n"
                           "Were you also a sole trader with an aggregated turnover of less than "
                           "<@ETO_UpperThresholdNoDec>?")});
}

void TQEntrepreneurs09::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender)) {
            // Yes records the sole trader answer in 2380, which 6554 reads to choose its next
            // page.
            SetFieldChecked(2380);
            return MoveTo(6553, sender);
        }
        if (!IsNo(sender))
            return;
        // Saying No after sole trader figures exist asks first. Declining keeps the page and the
        // figures, and confirming clears 2119 to 2123.
        if (!FieldIsEmpty(2120) || !FieldIsEmpty(2121)) {
            if (!ConfirmWarning(QStringLiteral("You have previously answered Yes at this screen and entered sole "
                                               "trader details\r\nat this item.  Are you sure you wish to delete "
                                               "this information?"),
                                QStringLiteral("Warning")))
                return;
            ClearSoleTrader();
        }
        // In every case that gets this far, 2380 is unchecked and the entity table on 6554
        // follows.
        SetFieldUnchecked(2380);
        MoveTo(6554, sender);
    });
}

}  // namespace dulo
