#include "modules/ftb/FTBCircumstanceScreens.h"

#include "calc/FTBHelpers.h"
#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "framework/XGrid.h"
#include "modules/ftb/ATICalcs.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBDependantScreens.h"
#include "modules/ftb/FTBFields.h"
#include "modules/ftb/FTBScreenFactory.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/ModuleShell.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace dulo::ftb {

namespace {

const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
const QString kCareChange = QStringLiteral("Change of shared care percentage");
const QString kDeceased = QStringLiteral("Deceased");
const QString kIneligibleUnlessChanged = QStringLiteral(
    "This dependant will be ineligible for FTB unless this circumstance changes at some time during the income "
    "year.");
constexpr int kMaxNights = 366;

QDate ParseDate(const QString &text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")); }
QString ShortDate(const QDate &date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QDate CurrentBorn()
{
    return CurrentDependant() >= 0 ? ParseDate(FTBWorksheetText(kDependantKind, CurrentDependant(), 713)) : QDate();
}

QComboBox *YesNoCombo(QWidget *parent, const char *name, const QRect &bounds, const QString &question)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setGeometry(bounds);
    combo->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    combo->setCurrentIndex(-1);
    shell::SetReaderCaption(combo, question);
    return combo;
}

void SetGrey(QWidget *w, bool grey)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, grey ? QColor(Qt::lightGray) : QColor(Qt::white));
    w->setPalette(p);
}

}  // namespace

QDate DependantDayZero(const QDate &born) { return born.isValid() && born > kYearStart ? born : kYearStart; }

const std::vector<TCircumstance> &Circumstances()
{
    static const std::vector<TCircumstance> list = {
        {"Commenced or resumed full-time education", "Ceased full time education",
         "Not enrolled in full time education", "Enrolled in full time education", 728},
        {"Commenced receiving a pension / benefit / payment under labour market program",
         "Ceased receiving a pension / benefit / payment under labour market program",
         "Not receiving a pension / benefit / payment under labour market program",
         "Receiving a pension / benefit / payment under labour market program", 730},
        {"Went absent without claimant's consent", "End of period of absence without consent",
         "Not absent without consent", "Absent without your consent", 731},
        {"Gained Australian residency for social security purposes / began living with the claimant",
         "Ceased being an Australian resident / ceased living with the claimant",
         "Not an Australian resident or living with claimant",
         "<C12;J512>Australian resident<.> or living with the claimant", 715},
        {"Commenced receiving payments under a prescribed education scheme",
         "Ceased receiving payments under a prescribed education scheme",
         "Not receiving payments under a prescribed education scheme",
         "Receiving payments under a prescribed education scheme", 1104},
    };
    return list;
}

QString OppositeEvent(const QString &event)
{
    for (const TCircumstance &c : Circumstances()) {
        if (event == QLatin1String(c.startEvent))
            return QLatin1String(c.endEvent);
        if (event == QLatin1String(c.endEvent))
            return QLatin1String(c.startEvent);
    }
    return QString();
}

// ---- screen 32 --------------------------------------------------------------------------------

TQFTB_49::TQFTB_49(QWidget *parent) : TFTBScreen(parent, "TQFTB_49", 585)
{
    SetAccessibleTabOrder(false);
    const QString q1 = QStringLiteral("Was this dependant enrolled in full-time education?");
    const QString q2 = QStringLiteral("Was this dependant receiving an income support payment or a payment under a "
                                      "labour market program?");
    const QString q3 = QStringLiteral("Was this dependant absent without your consent?");
    const QString q4 = QStringLiteral("Was this dependant an Australian resident or living with you?");
    const QString q5 = QStringLiteral("Was this dependant receiving payments under a prescribed education scheme?");
    Declare({
        shell::FitTextLbl("TextLbl1", {10, 4, 610, 24}, "<T1>Initial circumstance (AtStart) for DName<.>"),
        shell::FitTextLbl("lblMessage", {10, 30, 610, 36},
                      "<s0>Answer for the dependant's circumstances at the end of the first day of the income year.\n"
                      "<s1>Answer for the dependant's circumstances at the end of the day of birth."),
        shell::FitTextLbl("lblFTEd", {10, 70, 440, 30}, q1),
        decl::Panel("pnlFTEd", {460, 70, 100, 24}),
        shell::FitTextLbl("lblFTEdWholeYear", {10, 70, 600, 30},
                      "This dependant was in full-time education for the whole income year."),
        decl::Edit("TaxEditFTEd", {0, 0, 10, 21}, 728),
        shell::FitTextLbl("lblSS", {10, 104, 440, 30}, q2),
        decl::Edit("TaxEditSS", {0, 0, 10, 21}, 730),
        shell::FitTextLbl("lblAWOL", {10, 138, 440, 30}, q3),
        decl::Edit("TaxEditAWOL", {0, 0, 10, 21}, 731),
        shell::FitTextLbl("lblAWOLDate", {10, 172, 300, 20}, "Date the dependant went absent"),
        decl::Edit("tedAWOLDate", {460, 170, 90, 21}, 1137, ntDate).Max(10),
        shell::FitTextLbl("lblAussie", {10, 200, 440, 30}, q4),
        decl::Edit("TaxEditAussie", {0, 0, 10, 21}, 715),
        shell::FitTextLbl("lblPE", {10, 234, 440, 30}, q5),
        decl::Edit("TaxEditPE", {0, 0, 10, 21}, 1104),
        shell::FitTextLbl("lblCare", {10, 270, 600, 20}, "<T1>Care of this dependant<.>"),
        decl::Radio("rbFullCare", {10, 294, 150, 21}, "Full care"),
        decl::Radio("rbNoCare", {170, 294, 150, 21}, "Not in your care"),
        decl::Radio("rbSharedCare", {330, 294, 150, 21}, "Shared care"),
        shell::FitTextLbl("lblAgreedPer", {10, 324, 300, 20}, "Shared care percentage"),
        decl::Edit("TaxEditAgreedPer", {320, 322, 50, 21}, 727).Max(3).Chars("0..9"),
        decl::Button("btnCalculate", {380, 320, 240, 25}, "Calculate your shared care percentage"),
    });
    ftEdComboBox = YesNoCombo(Find<QWidget>(QStringLiteral("pnlFTEd")), "ftEdComboBox", {0, 0, 80, 21}, q1);
    ssComboBox = YesNoCombo(this, "ssComboBox", {460, 104, 80, 21}, q2);
    awolComboBox = YesNoCombo(this, "awolComboBox", {460, 138, 80, 21}, q3);
    aussieComboBox = YesNoCombo(this, "aussieComboBox", {460, 200, 80, 21}, q4);
    peComboBox = YesNoCombo(this, "peComboBox", {460, 234, 80, 21}, q5);
    TaxEditFTEd = Find<TTaxEdit>(QStringLiteral("TaxEditFTEd"));
    TaxEditSS = Find<TTaxEdit>(QStringLiteral("TaxEditSS"));
    TaxEditAWOL = Find<TTaxEdit>(QStringLiteral("TaxEditAWOL"));
    TaxEditAussie = Find<TTaxEdit>(QStringLiteral("TaxEditAussie"));
    TaxEditPE = Find<TTaxEdit>(QStringLiteral("TaxEditPE"));
    for (TTaxEdit *code : {TaxEditFTEd, TaxEditSS, TaxEditAWOL, TaxEditAussie, TaxEditPE})
        code->hide();
    Find<TTextLbl>(QStringLiteral("lblFTEdWholeYear"))->hide();
    TaxEditAgreedPer = Find<TTaxEdit>(QStringLiteral("TaxEditAgreedPer"));
    tedAWOLDate = Find<TTaxEdit>(QStringLiteral("tedAWOLDate"));
    rbFullCare = Find<QRadioButton>(QStringLiteral("rbFullCare"));
    rbNoCare = Find<QRadioButton>(QStringLiteral("rbNoCare"));
    rbSharedCare = Find<QRadioButton>(QStringLiteral("rbSharedCare"));
    btnCalculate = Find<QPushButton>(QStringLiteral("btnCalculate"));
    // The lists are made after the boxes: Tab goes down the page.
    const QList<QWidget *> tabOrder = {ftEdComboBox,  ssComboBox, awolComboBox,  tedAWOLDate,      aussieComboBox,
                                       peComboBox,    rbFullCare, rbNoCare,      rbSharedCare,     TaxEditAgreedPer,
                                       btnCalculate};
    for (qsizetype i = 0; i + 1 < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i], tabOrder[i + 1]);
    const std::pair<QComboBox *, TTaxEdit *> pairs[] = {{ftEdComboBox, TaxEditFTEd},
                                                        {ssComboBox, TaxEditSS},
                                                        {awolComboBox, TaxEditAWOL},
                                                        {aussieComboBox, TaxEditAussie},
                                                        {peComboBox, TaxEditPE}};
    for (const auto &pair : pairs) {
        QComboBox *const combo = pair.first;
        TTaxEdit *const code = pair.second;
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, code] { ComboChanged(combo, code); });
        connect(combo, &QComboBox::activated, this, [this, combo] { ComboChosen(combo); });
    }
    connect(rbFullCare, &QRadioButton::clicked, this, [this] { TaxEditAgreedPer->setText(QStringLiteral("100")); });
    connect(rbNoCare, &QRadioButton::clicked, this, [this] {
        TaxEditAgreedPer->setText(QStringLiteral("0"));
        ShowInformation(kIneligibleUnlessChanged);
    });
    connect(rbSharedCare, &QRadioButton::clicked, this, [this] {
        const QString care = TaxEditAgreedPer->text().trimmed();
        if (care != QLatin1String("0") && care != QLatin1String("100"))
            return;
        TaxEditAgreedPer->clear();
        rbSharedCare->setChecked(true);
        ShowInformation(QStringLiteral(
            "You have indicated that this dependant is in shared care.\r\nEnter your shared care percentage (between "
            "1 and 99) for this dependant in the 'Shared care percentage' field.\r\nYou can also use the calculator "
            "provided by clicking 'Calculate shared care percentage'."));
        TaxEditAgreedPer->setFocus();
    });
    connect(TaxEditAgreedPer, &QLineEdit::textEdited, this, [this] { CareTyped(); });
    connect(btnCalculate, &QPushButton::clicked, this, [] {
        shell::TFrameWnd *frame = shell::Frame();
        if (!frame)
            return;
        frame->StoreWorksheet();
        InterviewPosition.screen = 34;
        frame->GoingBack = true;
        PostWindowMessage(frame, WM_SHOWSCREEN);
    });
    OpenCurrentDependant(false);
    FillDependantName(Find<TTextLbl>(QStringLiteral("TextLbl1")));
}

void TQFTB_49::ComboChanged(QComboBox *combo, TTaxEdit *code)
{
    if (combo->currentIndex() >= 0)
        code->setText(QString::number(combo->currentIndex() + 1));
    if (combo == awolComboBox) {
        const bool absent = code->text() == QLatin1String("2");
        tedAWOLDate->setEnabled(absent);
        SetGrey(tedAWOLDate, !absent);
        if (!absent)
            tedAWOLDate->clear();
    }
}

void TQFTB_49::ComboChosen(QComboBox *combo)
{
    const bool yes = combo->currentText() == QLatin1String("Yes");
    if ((combo == ssComboBox && yes) || (combo == aussieComboBox && !yes)) {
        ShowInformation(kIneligibleUnlessChanged);
    } else if (combo == peComboBox && yes && born_.isValid()) {
        if (YearsBetween(born_, kYearStart) < 16 && YearsBetween(born_, kYearEnd) > 15)
            ShowInformation(QStringLiteral("After this dependant's sixteenth birthday, this dependant will be "
                                           "ineligible for FTB unless this circumstance changes at some time during "
                                           "the income year."));
        else if (YearsBetween(born_, kYearStart) >= 16)
            ShowInformation(kIneligibleUnlessChanged);
    }
}

void TQFTB_49::CareTyped()
{
    const QString care = TaxEditAgreedPer->text().trimmed();
    if (care == QLatin1String("100"))
        rbFullCare->setChecked(true);
    else if (care == QLatin1String("0"))
        rbNoCare->setChecked(true);
    else if (!care.isEmpty())
        rbSharedCare->setChecked(true);
}

void TQFTB_49::ChildFormShow(QObject *)
{
    if (CurrentDependant() < 0) {
        SetScreen(27);
        PostShowScreen();
        return;
    }
    born_ = CurrentBorn();
    if (FieldChecked(734)) {
        TaxEditFTEd->setText(QStringLiteral("2"));
        Find<QWidget>(QStringLiteral("pnlFTEd"))->hide();
        Find<TTextLbl>(QStringLiteral("lblFTEd"))->hide();
        Find<TTextLbl>(QStringLiteral("lblFTEdWholeYear"))->show();
    }
    const QDate dayZero = DependantDayZero(born_);
    Find<TTextLbl>(QStringLiteral("lblMessage"))->SetCurrentSection(dayZero == kYearStart ? 0 : 1);
    TTextLbl *title = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    QStringList lines = title->Text();
    for (QString &line : lines)
        line.replace(QLatin1String("AtStart"), ShortDate(dayZero));
    title->SetText(lines);
    const std::pair<QComboBox *, TTaxEdit *> pairs[] = {{ftEdComboBox, TaxEditFTEd},
                                                        {ssComboBox, TaxEditSS},
                                                        {awolComboBox, TaxEditAWOL},
                                                        {aussieComboBox, TaxEditAussie},
                                                        {peComboBox, TaxEditPE}};
    for (auto [combo, code] : pairs) {
        const QString value = code->text().trimmed();
        combo->setCurrentIndex(value == QLatin1String("2") ? 1 : value == QLatin1String("1") ? 0 : -1);
    }
    if (awolComboBox->currentIndex() < 0)
        awolComboBox->setCurrentIndex(0);
    ComboChanged(awolComboBox, TaxEditAWOL);
    CareTyped();
    HandleAnswers([](QObject *) {
        if (!GoingBack())
            SetScreen(33);
    });
    ValidateWith([this] { CheckVal(); });
}

void TQFTB_49::CheckVal()
{
    if (GoingBack() || !shell::LeaveAllowed)
        return;
    const auto refuse = [this](const QString &message, QWidget *focus) {
        ShowError(message);
        if (focus)
            focus->setFocus();
        shell::LeaveAllowed = false;
        HandleAnswers([](QObject *) {
            if (!GoingBack())
                SetScreen(33);
        });
    };
    for (QComboBox *combo : {ftEdComboBox, ssComboBox, awolComboBox, aussieComboBox, peComboBox})
        if (combo->currentIndex() < 0)
            return refuse(QStringLiteral("Make a selection for all Yes/No answers before moving on."), combo);
    if (TaxEditAgreedPer->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Enter a 'Shared care percentage' before moving on."), TaxEditAgreedPer);
    if (TaxEditAWOL->text() != QLatin1String("2"))
        return;
    if (DateTextIsEmpty(tedAWOLDate->text()))
        return refuse(QStringLiteral("As this dependant has been recorded with an initial circumstance 'Absent "
                                     "without consent', you must enter the date they went absent. If this dependant "
                                     "was not initially absent without consent you should select 'No' for this "
                                     "option."),
                      tedAWOLDate);
    const QDate absent = ParseDate(tedAWOLDate->text());
    if (!absent.isValid() || !born_.isValid())
        return;
    if (absent < born_)
        return refuse(QStringLiteral("The date a dependant went absent without consent must be on or after the "
                                     "child's date of birth (") +
                          ShortDate(born_) + QStringLiteral(")."),
                      tedAWOLDate);
    if (absent == born_) {
        if (!ConfirmWarning(QStringLiteral("You have entered the date the dependant went absent as being the same as "
                                           "the dependant's date of birth.\r\nAre you sure this is correct?"),
                            QStringLiteral("Warning"))) {
            shell::LeaveAllowed = false;
            tedAWOLDate->setFocus();
        }
        return;
    }
    if (absent > kYearStart)
        refuse(QStringLiteral("The date a dependant went absent without consent must be on or before the start of the "
                              "income year (1/7/") +
                   QString::number(kYearStart.year()) + QStringLiteral(") ") +
                   QStringLiteral("or, if the child was born after the start of the income year, the child's ") +
                   QStringLiteral("date of birth."),
               tedAWOLDate);
}

// ---- screen 34 --------------------------------------------------------------------------------

TQFTB_35::TQFTB_35(QWidget *parent) : TFTBScreen(parent, "TQFTB_35", 570)
{
    Declare({
        shell::FitTextLbl("TextLbl1", {10, 4, 610, 24}, "<T1>Shared care calculator<.>"),
        shell::FitTextLbl("lblNightsInCare", {10, 40, 400, 30},
                      "Number of nights this dependant was in your care during the assessment period"),
        decl::Edit("edtNightsInCare", {420, 40, 60, 21}, 1468).Max(3).Chars("0..9"),
        shell::FitTextLbl("lblNightsInPeriod", {10, 80, 400, 30}, "Number of nights in the assessment period"),
        decl::Edit("edtNightsInPeriod", {420, 80, 60, 21}, 1469).Max(3).Chars("0..9"),
        decl::Button("btnCalc", {420, 120, 100, 25}, "Calculate"),
        decl::Label("lblResult", {420, 160, 100, 21}, "??"),
    });
    edtNightsInCare = Find<TTaxEdit>(QStringLiteral("edtNightsInCare"));
    edtNightsInPeriod = Find<TTaxEdit>(QStringLiteral("edtNightsInPeriod"));
    lblResult = Find<QLabel>(QStringLiteral("lblResult"));
    connect(Find<QPushButton>(QStringLiteral("btnCalc")), &QPushButton::clicked, this, [this] { ButtonCalcClick(); });
    const auto reset = [this] {
        lblResult->setText(QStringLiteral("??"));
        percentage_ = -1;
    };
    connect(edtNightsInPeriod, &QLineEdit::textChanged, this, reset);
    connect(edtNightsInCare, &QLineEdit::textEdited, this, reset);
    OpenCurrentDependant(false);
}

void TQFTB_35::ButtonCalcClick()
{
    const int care = edtNightsInCare->text().trimmed().toInt();
    const int nights = edtNightsInPeriod->text().trimmed().toInt();
    if (care <= 0 || nights <= 0) {
        ShowInformation(QStringLiteral("You must fill in both fields prior to calculating."));
        return;
    }
    if (care > kMaxNights) {
        ShowInformation(QStringLiteral("Number of nights in an assessment period cannot exceed ") +
                        QString::number(kMaxNights));
        edtNightsInCare->setFocus();
        return;
    }
    if (nights > kMaxNights) {
        ShowInformation(QStringLiteral("The maximum number of nights in an assessment period is ") +
                        QString::number(kMaxNights));
        return;
    }
    if (care > nights) {
        ShowInformation(QStringLiteral("The number of nights you cared for this dependant must be less than or equal "
                                       "to the number of nights in the assessment period."));
        return;
    }
    percentage_ = int(std::lround(care * 100.0 / nights));
    lblResult->setText(QString::number(percentage_));
    result_ = QString::number(percentage_) + QStringLiteral(".") + QStringLiteral("\r\n");
}

void TQFTB_35::ChildFormShow(QObject *)
{
    ValidateWith([this] {
        edtNightsInCare->clear();
        edtNightsInPeriod->clear();
    });
    HandleAnswers([this](QObject *) {
        if (percentage_ >= 0 && lblResult->text() != QLatin1String("??") &&
            AskQuestion(QStringLiteral("You have calculated a shared care percentage of ") + result_ +
                        QStringLiteral("Do you wish to make this value the initial shared care percentage for ") +
                        FTBWorksheetText(kDependantKind, CurrentDependant(), 710) + QStringLiteral("?"))) {
            SetFieldStr(727, QString::number(percentage_));
            if (shell::Frame())
                shell::Frame()->StoreWorksheet();
        }
        SetScreen(32);
    });
}

// ---- screen 33 --------------------------------------------------------------------------------

TQFTB_13_Alternative::TQFTB_13_Alternative(QWidget *parent) : TFTBScreen(parent, "TQFTB_13_Alternative", 569)
{
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 24}, "<T1>Changes of circumstance for DName<.>")});
    MessageLbl = new TTextLbl(this);
    MessageLbl->setObjectName(QStringLiteral("MessageLbl"));
    MessageLbl->setGeometry(10, 26, 610, 220);
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 250, 610, 170);
    XGrid1->SetColCount(3);
    XGrid1->SetTitleLines(2);
    XGrid1->SetDisplay({
        QStringLiteral("Date of change of circumstance|2|2|10|0|F|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("Dependant's new circumstance|2|0|200|0|F|T|0|||||1|0|F|F|F|"),
        QStringLiteral("Percentage care|2|1|3|0|F|F|0|F|0|100||-1|0|F|F|F|"),
    });
    XGrid1->SetRowCount(7);
    XGrid1->SetColWidths(0, 110);
    XGrid1->SetColWidths(1, 400);
    XGrid1->SetColWidths(2, 80);
    XGrid1->setEnabled(false);
    SetControlTag(XGrid1, 732);
    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(10, 426, 610, 40);
    XGrid1->OnPicklistDropdown = [this](int col, int row, QStringList &list) {
        if (col == 1)
            DropDown(row, list);
    };
    XGrid1->OnEnterCell = [this](int col, int row) {
        EnterCell(col, row);
        return GridEventResult::Continue;
    };
    XGrid1->OnExitCell = [this](int col, int row, int &, int &, bool &enter) {
        if (enter)
            enter = ExitCell(col, row);
    };
    OpenCurrentDependant(false);
    FillDependantName(Find<TTextLbl>(QStringLiteral("TextLbl1")));
}

QDate TQFTB_13_Alternative::RowDate(int row) const { return ParseDate(XGrid1->Cells(0, row)); }

bool TQFTB_13_Alternative::RowFilled(int row) const
{
    return !XGrid1->Cells(0, row).trimmed().isEmpty() && !XGrid1->Cells(1, row).trimmed().isEmpty();
}

QList<int> TQFTB_13_Alternative::RowsByDate() const
{
    QList<int> rows;
    for (int row = 1; row < XGrid1->RowCount(); ++row)
        if (RowFilled(row))
            rows << row;
    std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) { return RowDate(a) < RowDate(b); });
    return rows;
}

void TQFTB_13_Alternative::ChildFormShow(QObject *)
{
    if (CurrentDependant() < 0) {
        SetScreen(27);
        PostShowScreen();
        return;
    }
    const int index = CurrentDependant();
    dayZero_ = DependantDayZero(CurrentBorn());
    careBefore_ = GetFieldStr(727).trimmed().toInt();
    const QString care = GetFieldStr(727).trimmed();
    QString status = QStringLiteral("\r\n<X10>\u2022<X20>");
    QString lines;
    if (care == QLatin1String("100"))
        lines += status + QStringLiteral("Fully in your care (shared care percentage = 100)");
    else if (care == QLatin1String("0"))
        lines += status + QStringLiteral("Not in your care (shared care percentage = 0)");
    else
        lines += status + QStringLiteral("In shared care (shared care percentage = ") + care + QStringLiteral(")");
    const auto code = [](int field) { return GetFieldStr(field).trimmed() == QLatin1String("2"); };
    const TCircumstance &study = Circumstances()[0];
    lines += status + (FieldChecked(734) ? QStringLiteral("Enrolled and remained enrolled in full-time education for "
                                                          "whole income year")
                                         : QLatin1String(code(728) ? study.textOn : study.textOff));
    for (int field : {730, 1104, 731, 715})
        for (const TCircumstance &c : Circumstances())
            if (c.field == field)
                lines += status + QLatin1String(code(field) ? c.textOn : c.textOff);
    QString text = QStringLiteral(
        "<s0><L10;X0>Use the table to indicate any changes in status that occurred between\r\nDayzero and "
        "CurrentYearEnd. If there have been no changes in status\r\nleave this table blank.<.><L12>\r\n\r\n<L10><T0>You "
        "have entered the initial circumstances for this dependant as follows: DStatus<.>");
    text.replace(QLatin1String("Dayzero"), ShortDate(dayZero_.addDays(1)));
    text.replace(QLatin1String("CurrentYearEnd"), QStringLiteral("30/06/2008"));
    text.replace(QLatin1String("DStatus"), lines);
    MessageLbl->SetText(text.split(QStringLiteral("\r\n")));
    MessageLbl->SetCurrentSection(0);
    EnterCell(0, 1);
    AttentionLbl->SetCurrentSection(0);
    (void)index;

    bool complete = true;
    for (int field : {728, 730, 731, 715, 727})
        complete = complete && !GetFieldStr(field).trimmed().isEmpty();
    XGrid1->setEnabled(complete);
    if (complete)
        CarePercentages(-1, false);
    for (int row = 1; row < XGrid1->RowCount(); ++row)
        if (RowFilled(row))
            RowCheck(row, false);

    ValidateWith([this] {
        if (!RequiredCellsFilled(GridTable(XGrid1), QString(), true))
            shell::LeaveAllowed = false;
    });
    HandleAnswers([](QObject *) {
        if (GoingBack())
            return;
        const int index = CurrentDependant();
        SetFieldStr(1140, QStringLiteral("Valid"));
        if (shell::Frame())
            shell::Frame()->StoreWorksheet();
        if (!TDependantRules(index).QualifiesInTheYear()) {
            SetIneligibleReason(3);
            SetFieldStr(1140, QStringLiteral("Invalid"));
            SetScreen(31);
            return;
        }
        const QDate born = ParseDate(FTBWorksheetText(kDependantKind, index, 713));
        const QDate youngest = GetFieldStr(728).trimmed() == QLatin1String("2") ? QDate(1990, 1, 1)
                                                                                 : QDate(1991, 7, 2);
        if (born.isValid() && born >= youngest) {
            SetScreen(35);
        } else {
            ClearField(1136);
            SetScreen(36);
        }
    });
}

void TQFTB_13_Alternative::DropDown(int row, QStringList &list)
{
    list.clear();
    if (XGrid1->Cells(0, row).trimmed().isEmpty()) {
        if (!XGrid1->Cells(1, row).isEmpty()) {
            ShowInformation(QStringLiteral("You can not enter a value unless a date is entered in the left column."));
            XGrid1->SetCells(1, row, QString());
        }
        return;
    }
    const auto code = [](int field) { return GetFieldStr(field).trimmed() == QLatin1String("2"); };
    for (int field : {728, 730, 1104, 731, 715}) {
        if (field == 728 && FieldChecked(734))
            continue;
        for (const TCircumstance &c : Circumstances())
            if (c.field == field)
                list << QLatin1String(code(field) ? c.endEvent : c.startEvent);
    }
    list << kCareChange << kDeceased;
    const QDate date = RowDate(row);
    QList<int> earlier;
    for (int other = 1; other < XGrid1->RowCount(); ++other)
        if (other != row && RowFilled(other) && RowDate(other).isValid() && RowDate(other) <= date)
            earlier << other;
    // Earliest first; of equal dates the later row first.
    std::sort(earlier.begin(), earlier.end(), [this](int a, int b) {
        return RowDate(a) != RowDate(b) ? RowDate(a) < RowDate(b) : a > b;
    });
    for (int other : earlier) {
        const QString event = XGrid1->Cells(1, other);
        const QString opposite = OppositeEvent(event);
        if (opposite.isEmpty())
            continue;
        for (QString &entry : list)
            if (entry == event)
                entry = opposite;
    }
}

void TQFTB_13_Alternative::EnterCell(int col, int row)
{
    QString text = QStringLiteral(
        "<s0>Enter the date of the change of circumstance (between DayZero and Date2).\r\n<s1>Select the change of "
        "circumstance from the drop-down list.\r\n<s2>Enter the new shared care percentage from 0 (no care) to 100 "
        "(full care).\r\n<s3>Change is only permitted if the dependant's new circumstance is CCare.");
    text.replace(QLatin1String("DayZero"), ShortDate(dayZero_.addDays(1)));
    text.replace(QLatin1String("Date2"), QStringLiteral("30/06/2008"));
    text.replace(QLatin1String("CCare"), QLatin1Char('"') + kCareChange + QLatin1Char('"'));
    AttentionLbl->SetText(text.split(QStringLiteral("\r\n")));
    AttentionLbl->SetCurrentSection(col == 0 ? 0 : col == 1 ? 1 : XGrid1->Cells(1, row) == kCareChange ? 2 : 3);
    enteredText_ = XGrid1->Cells(col, row);
}

bool TQFTB_13_Alternative::ExitCell(int col, int row)
{
    if (col == 0 && XGrid1->Cells(0, row).trimmed().isEmpty() && !XGrid1->Cells(1, row).isEmpty() &&
        !XGrid1->Cells(2, row).isEmpty()) {
        XGrid1->SetCells(1, row, QString());
        XGrid1->SetCells(2, row, QString());
    }
    if (col == 0 && !XGrid1->Cells(0, row).trimmed().isEmpty()) {
        const QDate date = RowDate(row);
        if (!date.isValid() || date <= dayZero_ || date > kYearEnd) {
            ShowInformation(QStringLiteral("Enter a date between ") + ShortDate(dayZero_.addDays(1)) +
                            QStringLiteral(" and ") + QStringLiteral("30/06/2008") + QStringLiteral("."));
            return false;
        }
    }
    if (!RowFilled(row))
        return true;
    return RowCheck(row, true);
}

bool TQFTB_13_Alternative::RowCheck(int row, bool report)
{
    bool passed = Redundancy(report) && SameDay(report);
    passed = passed && CarePercentages(row, report);
    passed = passed && DeathLast(report);
    SortByDate();
    return passed;
}

bool TQFTB_13_Alternative::Redundancy(bool report)
{
    for (const TCircumstance &c : Circumstances()) {
        const QString code = GetFieldStr(c.field).trimmed();
        if (code.isEmpty())
            continue;
        // The event that leads into the initial state, and the one expected next.
        QString last = QLatin1String(code == QLatin1String("2") ? c.startEvent : c.endEvent);
        QString expected = OppositeEvent(last);
        for (int row : RowsByDate()) {
            const QString event = XGrid1->Cells(1, row);
            if (event == expected) {
                std::swap(last, expected);
            } else if (event == last) {
                if (report)
                    ShowInformation(QStringLiteral("The changes you have made have caused some changes in "
                                                   "circumstance to become redundant.\rThat is, ") +
                                    event + QStringLiteral(" has been entered twice without a ") + expected +
                                    QStringLiteral(" event being entered in between them. The redundant row will now "
                                                   "be deleted."));
                XGrid1->DeleteRow(row);
                return false;
            }
        }
    }
    return true;
}

bool TQFTB_13_Alternative::SameDay(bool report)
{
    bool passed = true;
    for (bool deleted = true; deleted;) {
        deleted = false;
        for (int i = 1; i < XGrid1->RowCount() && !deleted; ++i) {
            if (!RowFilled(i))
                continue;
            for (int j = 1; j < XGrid1->RowCount() && !deleted; ++j) {
                if (j == i || !RowFilled(j) || XGrid1->Cells(0, j) != XGrid1->Cells(0, i))
                    continue;
                const QString event = XGrid1->Cells(1, i);
                const QString opposite = OppositeEvent(event);
                const QString date = XGrid1->Cells(0, i);
                if (!opposite.isEmpty() && XGrid1->Cells(1, j) == opposite) {
                    if (report)
                        ShowInformation(
                            QStringLiteral("Opposite change of circumstance events are not permitted to be entered "
                                           "for the same day. As you have recorded opposite events (") +
                            event + QStringLiteral(",") + opposite + QStringLiteral(") occurring on the same day, (") +
                            date + QStringLiteral(").") + QLatin1Char('"') + opposite + QLatin1Char('"') +
                            QStringLiteral(" will now be deleted.") +
                            QStringLiteral("You should update the change of circumstance table to ensure the event "
                                           "you record for ") +
                            date + QStringLiteral(" is the latest event that occurred on that day."));
                    deleted = true;
                } else if (XGrid1->Cells(1, j) == event) {
                    if (report)
                        ShowInformation(QStringLiteral("There are two identical events (") + event +
                                        QStringLiteral(") occurring on the same day (") + date +
                                        QStringLiteral("). One of these events will now be deleted."));
                    deleted = true;
                }
                if (deleted) {
                    XGrid1->DeleteRow(j);
                    passed = false;
                }
            }
        }
    }
    return passed;
}

bool TQFTB_13_Alternative::CarePercentages(int checkedRow, bool report)
{
    QList<int> rows = RowsByDate();
    // A care change comes before the other rows of its date.
    std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) {
        if (RowDate(a) != RowDate(b))
            return RowDate(a) < RowDate(b);
        return XGrid1->Cells(1, a) == kCareChange && XGrid1->Cells(1, b) != kCareChange;
    });
    QString running = GetFieldStr(727).trimmed();
    bool passed = true;
    for (int row : rows) {
        if (XGrid1->Cells(1, row) == kCareChange) {
            if (XGrid1->Cells(2, row).trimmed().isEmpty())
                continue;
            running = XGrid1->Cells(2, row).trimmed();
            for (int other : rows)
                if (XGrid1->Cells(0, other) == XGrid1->Cells(0, row))
                    XGrid1->SetCells(2, other, running);
            continue;
        }
        if (row == checkedRow && XGrid1->Cells(1, checkedRow) != kCareChange &&
            !XGrid1->Cells(2, row).trimmed().isEmpty() && XGrid1->Cells(2, row).trimmed() != running) {
            if (report)
                ShowError(QStringLiteral("You can only change this value when the event you have just entered is "
                                         "'Change of shared care percentage'. This value has been changed back to ") +
                          enteredText_ + QStringLiteral("."));
            passed = false;
        }
        XGrid1->SetCells(2, row, running);
    }
    return passed;
}

bool TQFTB_13_Alternative::DeathLast(bool report)
{
    QDate death, latest;
    for (int row : RowsByDate()) {
        const QDate date = RowDate(row);
        if (XGrid1->Cells(1, row) == kDeceased && (!death.isValid() || date < death))
            death = date;
        if (!latest.isValid() || date > latest)
            latest = date;
    }
    if (!death.isValid() || death >= latest)
        return true;
    if (report)
        ShowError(QStringLiteral("You have recorded dependant change of circumstances after \t\rthe date of the "
                                 "dependant's death.\t\rThese changes will be ignored by Dulo."));
    return false;
}

void TQFTB_13_Alternative::SortByDate()
{
    QList<QStringList> rows;
    for (int row : RowsByDate())
        rows << QStringList{XGrid1->Cells(0, row), XGrid1->Cells(1, row), XGrid1->Cells(2, row)};
    QList<QStringList> rest;
    for (int row = 1; row < XGrid1->RowCount(); ++row)
        if (!RowFilled(row) && (!XGrid1->Cells(0, row).isEmpty() || !XGrid1->Cells(1, row).isEmpty() ||
                                !XGrid1->Cells(2, row).isEmpty()))
            rest << QStringList{XGrid1->Cells(0, row), XGrid1->Cells(1, row), XGrid1->Cells(2, row)};
    rows += rest;
    for (int row = 1; row < XGrid1->RowCount(); ++row)
        for (int col = 0; col < 3; ++col)
            XGrid1->SetCells(col, row, row - 1 < rows.size() ? rows[row - 1][col] : QString());
}

void RegisterCircumstanceScreens()
{
    AddFTBScreenClass(QStringLiteral("TQFTB_49"), &CreateFTBScreenOf<TQFTB_49>);
    AddFTBScreenClass(QStringLiteral("TQFTB_35"), &CreateFTBScreenOf<TQFTB_35>);
    AddFTBScreenClass(QStringLiteral("TQFTB_13_Alternative"), &CreateFTBScreenOf<TQFTB_13_Alternative>);
}

}  // namespace dulo::ftb
