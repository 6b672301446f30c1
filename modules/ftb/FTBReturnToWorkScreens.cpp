#include "modules/ftb/FTBReturnToWorkScreens.h"

#include "calc/FTBHelpers.h"
#include "framework/FrameServices.h"
#include "framework/SharedUIRoutines.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBFields.h"
#include "modules/ftb/FTBPersonCascades.h"
#include "modules/ftb/FTBScreenFactory.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/ModuleShell.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/ProgramState.h"
#include "store/VariableManager.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

namespace dulo::ftb {

namespace {

const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
const QDate kEarliestStop(2007, 6, 30);
const QString kEnteredZero = QStringLiteral("0.0011");
constexpr int kMostIncomeRows = 10;

QDate ParseDate(const QString &text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")); }
QString ShortDate(const QDate &date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

bool DeleteQuestion(int field)
{
    const int fields[] = {field};
    return ConfirmClearFieldList(fields, 1, true);
}

void OpenCurrentPeriod()
{
    if (shell::Frame() && CurrentReturnToWorkPeriod >= 1)
        shell::Frame()->OpenWorksheet(kReturnToWorkKind, CurrentReturnToWorkPeriod);
}

// The worksheet fields shown by <Vn> tags.
void ShowFieldTags(TTextLbl *label)
{
    label->OnScreenTag = [](TTextLbl *, int field, QString &tag) {
        const QString text = GetFieldStr(field);
        const QDate date = ParseDate(text);
        tag = date.isValid() ? ShortDate(date) : text;
    };
}

struct TPeriod {
    int dependant;
    int earner;
    QDate stopped, returned;
};

bool Within(const QDate &day, const TPeriod &p) { return day >= p.stopped && day <= p.returned; }

}  // namespace

// ---- screen 60 --------------------------------------------------------------------------------

TQFTB_RTW01::TQFTB_RTW01(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_RTW01", 2,
                   QStringLiteral("<T1>Do you want to claim a return to work?<.>\n"
                                  "A family may claim a return to work when the lower income earner returned to paid "
                                  "work during the year for the first time after a child came into their care."),
                   QStringLiteral("Return to work"))
{
}

bool TQFTB_RTW01::Answer(bool yes)
{
    if (yes)
        SetScreen(61);
    else if (DeleteQuestion(2084))
        SetScreen(66);
    else
        return false;
    CurrentReturnToWorkPeriod = HighestWorksheetNumber(kReturnToWorkKind);
    return true;
}

// ---- screen 61 --------------------------------------------------------------------------------

TQFTB_RTW02::TQFTB_RTW02(QWidget *parent) : TFTBScreen(parent, "TQFTB_RTW02", 4, QStringLiteral("Return to work"))
{
    Declare({
        shell::FitTextLbl("TextLbl1", {10, 4, 610, 24}, "<T1>Return to work period<.>"),
        shell::FitTextLbl("lblEarner", {10, 40, 300, 20}, "Lower income earner"),
        shell::FitTextLbl("lblDependant", {10, 70, 300, 20}, "Dependant cared for before returning to work"),
        shell::FitTextLbl("lblStopped", {10, 100, 300, 20}, "Date stopped paid work"),
        decl::Edit("DateStoppedPaidWorkTaxEdit", {320, 98, 90, 21}, 713, ntDate).Max(10),
        shell::FitTextLbl("lblReturned", {10, 130, 300, 20}, "Date returned to work"),
        decl::Edit("DateReturnedToWorkTaxEdit", {320, 128, 90, 21}, 714, ntDate).Max(10),
        shell::FitTextLbl("lblCode", {10, 160, 300, 20}, "Return to work code"),
        decl::Edit("PeriodNumberTaxEdit", {0, 0, 10, 21}, 711),
        decl::Edit("SpouseNumberTaxEdit", {0, 0, 10, 21}, 716),
        decl::Edit("LIENumberTaxEdit", {0, 0, 10, 21}, 718),
        decl::Edit("DependantNumberTaxEdit", {0, 0, 10, 21}, 712),
    });
    DateStoppedPaidWorkTaxEdit = Find<TTaxEdit>(QStringLiteral("DateStoppedPaidWorkTaxEdit"));
    DateReturnedToWorkTaxEdit = Find<TTaxEdit>(QStringLiteral("DateReturnedToWorkTaxEdit"));
    PeriodNumberTaxEdit = Find<TTaxEdit>(QStringLiteral("PeriodNumberTaxEdit"));
    SpouseNumberTaxEdit = Find<TTaxEdit>(QStringLiteral("SpouseNumberTaxEdit"));
    LIENumberTaxEdit = Find<TTaxEdit>(QStringLiteral("LIENumberTaxEdit"));
    DependantNumberTaxEdit = Find<TTaxEdit>(QStringLiteral("DependantNumberTaxEdit"));
    for (TTaxEdit *hidden : {PeriodNumberTaxEdit, SpouseNumberTaxEdit, LIENumberTaxEdit, DependantNumberTaxEdit})
        hidden->hide();
    const auto combo = [this](const char *name, int y, int field, const QString &caption) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(320, y, 280, 21);
        SetControlTag(box, field);
        shell::SetReaderCaption(box, caption);
        InstallComboKeySearch(box);
        return box;
    };
    LowerIncomeEarnerComboBox = combo("LowerIncomeEarnerComboBox", 38, 719, QStringLiteral("Lower income earner"));
    DependantComboBox = combo("DependantComboBox", 68, 710, QStringLiteral("Dependant"));
    ReturnToWorkCodeComboBox = combo("ReturnToWorkCodeComboBox", 158, 715, QStringLiteral("Return to work code"));
    ReturnToWorkCodeComboBox->setGeometry(320, 158, 60, 21);
    // The lists are made after the date boxes: Tab goes down the page.
    setTabOrder(LowerIncomeEarnerComboBox, DependantComboBox);
    setTabOrder(DependantComboBox, DateStoppedPaidWorkTaxEdit);
    setTabOrder(DateStoppedPaidWorkTaxEdit, DateReturnedToWorkTaxEdit);
    setTabOrder(DateReturnedToWorkTaxEdit, ReturnToWorkCodeComboBox);
    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(10, 200, 610, 120);
    AttentionLbl->SetText(QStringList{
        QStringLiteral("<s0>Enter the return to work period."),
        QStringLiteral("<s1>Select the lower income earner: you or your spouse."),
        QStringLiteral("<s2>Select the child cared for before the return to work."),
        QStringLiteral("<s3>Enter the date the lower income earner stopped paid work."),
        QStringLiteral("<s4>Enter the date the lower income earner returned to paid work."),
        QStringLiteral("<s5>Enter the return to work code."),
    });
    AttentionLbl->SetCurrentSection(0);

    LowerIncomeEarnerComboBox->addItem(QStringLiteral("You"));
    for (int index = 0; index < SpouseCount(); ++index)
        LowerIncomeEarnerComboBox->addItem(FTBWorksheetText(kSpouseKind, index, 710));
    for (const TReturnToWorkChild &child : ReturnToWorkYoungChildren()) {
        DependantComboBox->addItem(child.first);
        dependantNumbers_ << child.second;
    }
    for (const TReturnToWorkChild &child : ReturnToWorkStudents())
        if (!dependantNumbers_.contains(child.second)) {
            DependantComboBox->addItem(child.first);
            dependantNumbers_ << child.second;
        }
    ReturnToWorkCodeComboBox->clear();
    ReturnToWorkCodeComboBox->addItems({QStringLiteral("A"), QStringLiteral("E")});
    for (QComboBox *box : {LowerIncomeEarnerComboBox, DependantComboBox, ReturnToWorkCodeComboBox})
        box->setCurrentIndex(-1);

    const std::pair<QWidget *, int> sections[] = {{LowerIncomeEarnerComboBox, 1},
                                                  {DependantComboBox, 2},
                                                  {DateStoppedPaidWorkTaxEdit, 3},
                                                  {DateReturnedToWorkTaxEdit, 4},
                                                  {ReturnToWorkCodeComboBox, 5}};
    connect(qApp, &QApplication::focusChanged, this, [this, sections](QWidget *, QWidget *now) {
        for (auto [widget, section] : sections)
            if (widget == now)
                AttentionLbl->SetCurrentSection(section);
    });
    connect(DependantComboBox, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < dependantNumbers_.size())
            DependantNumberTaxEdit->setText(QString::number(dependantNumbers_[index]));
    });
    connect(LowerIncomeEarnerComboBox, &QComboBox::activated, this, [this](int index) {
        LIENumberTaxEdit->setText(index == 0 ? kEnteredZero : QString::number(index));
        SpouseNumberTaxEdit->setText(QString::number(index));
    });
    for (QComboBox *box : {LowerIncomeEarnerComboBox, DependantComboBox, ReturnToWorkCodeComboBox})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { MarkPeriod(); });
    connect(DateStoppedPaidWorkTaxEdit, &QLineEdit::textChanged, this, [this] { MarkPeriod(); });

    if (shell::TFrameWnd *frame = Frame()) {
        frame->BtnPrev->hide();
        frame->ActionPanel->show();
        if (CurrentReturnToWorkPeriod == -2)
            CurrentReturnToWorkPeriod = -1;
        else if (CurrentReturnToWorkPeriod == -1 && HighestWorksheetNumber(kReturnToWorkKind) > 0)
            CurrentReturnToWorkPeriod = 0;
        if (CurrentReturnToWorkPeriod >= 1)
            frame->OpenWorksheet(kReturnToWorkKind, CurrentReturnToWorkPeriod);
        else
            frame->OpenWorksheetList(kReturnToWorkKind);
    }
}

bool TQFTB_RTW02::PeriodBlank() const
{
    const auto dated = [](const TTaxEdit *edit) {
        const QDate d = ParseDate(edit->text());
        return d.isValid() && d > QDate(1899, 12, 30);
    };
    return LowerIncomeEarnerComboBox->currentIndex() < 0 && DependantComboBox->currentIndex() < 0 &&
           ReturnToWorkCodeComboBox->currentIndex() < 0 && !dated(DateStoppedPaidWorkTaxEdit) &&
           !dated(DateReturnedToWorkTaxEdit);
}

void TQFTB_RTW02::MarkPeriod()
{
    // A new period is numbered -2, -1 or 0 until Next gives it its number; it
    // may be stored before that (another period picked in the worksheet
    // panel), so it takes the number of the worksheet it is stored under.
    const int number = Frame() && Frame()->CurrentWorksheetNo() >= 1 ? Frame()->CurrentWorksheetNo()
                                                                        : CurrentReturnToWorkPeriod;
    if (PeriodBlank())
        PeriodNumberTaxEdit->clear();
    else
        PeriodNumberTaxEdit->setText(QString::number(number));
}

void TQFTB_RTW02::ChildFormShow(QObject *)
{
    if (Frame())
        Frame()->BtnPrev->hide();
    HandleAnswers([this](QObject *) { NextClick(); });
    ValidateWith([this] { PeriodCheck(); });
}

void TQFTB_RTW02::NextClick()
{
    if (GoingBack() || !Frame())
        return;
    if (!PeriodBlank()) {
        CurrentReturnToWorkPeriod = Frame()->CurrentWorksheetNo();
        PeriodNumberTaxEdit->setText(QString::number(CurrentReturnToWorkPeriod));
        SetScreen(62);
    } else {
        SetScreen(64);
    }
    Frame()->StoreWorksheet();
}

void TQFTB_RTW02::PeriodCheck()
{
    if (GoingBack())
        return;
    shell::LeaveAllowed = false;
    const auto refuse = [this](const QString &message, QWidget *focus) {
        ShowInformation(message);
        focus->setFocus();
    };
    if (PeriodBlank()) {
        PeriodNumberTaxEdit->clear();
        ClearField(711);
        ClearField(717);
        shell::LeaveAllowed = true;
        return;
    }
    const QString missing = QStringLiteral("You must complete all values for each return to work period entered.");
    if (LowerIncomeEarnerComboBox->currentIndex() < 0)
        return refuse(missing, LowerIncomeEarnerComboBox);
    if (DependantComboBox->currentIndex() < 0)
        return refuse(missing, DependantComboBox);
    if (DateTextIsEmpty(DateStoppedPaidWorkTaxEdit->text()))
        return refuse(missing, DateStoppedPaidWorkTaxEdit);
    if (DateTextIsEmpty(DateReturnedToWorkTaxEdit->text()))
        return refuse(missing, DateReturnedToWorkTaxEdit);
    if (ReturnToWorkCodeComboBox->currentIndex() < 0)
        return refuse(missing, ReturnToWorkCodeComboBox);

    const int current = Frame() ? Frame()->CurrentWorksheetNo() : 0;
    const TPeriod period{DependantNumberTaxEdit->text().toInt(), LowerIncomeEarnerComboBox->currentIndex(),
                         ParseDate(DateStoppedPaidWorkTaxEdit->text()), ParseDate(DateReturnedToWorkTaxEdit->text())};
    QList<TPeriod> others;
    for (int index = 0; index < HighestWorksheetNumber(kReturnToWorkKind); ++index) {
        if (index + 1 == current)
            continue;
        others << TPeriod{FTBWorksheetText(kReturnToWorkKind, index, 712).toInt(),
                          int(FTBWorksheetText(kReturnToWorkKind, index, 718).toDouble()),
                          ParseDate(FTBWorksheetText(kReturnToWorkKind, index, 713)),
                          ParseDate(FTBWorksheetText(kReturnToWorkKind, index, 714))};
    }
    for (const TPeriod &other : others)
        if (other.dependant == period.dependant)
            return refuse(QStringLiteral("You have already claimed a return to work for this dependant. There can "
                                         "only be one return to work period\r\nfor the latest FTB child. If you are "
                                         "eligible to claim two or more return to work periods, you must select "
                                         "another dependant."),
                          DependantComboBox);
    const bool you = period.earner == 0;
    const QString name = LowerIncomeEarnerComboBox->currentText();
    const QString overlap = QStringLiteral("The return to work period for one dependant cannot overlap with the "
                                           "return to work period for another dependant.");
    if (!period.stopped.isValid() || period.stopped < kEarliestStop || period.stopped > kYearEnd)
        return refuse(TVariableManager::ReplaceVariables(
                          QStringLiteral("The date ") + (you ? QStringLiteral("you") : name) +
                          QStringLiteral(" stopped paid work must be on or after <@FTB_RTW_EarliestStartOfPaidWorkDate>.")),
                      DateStoppedPaidWorkTaxEdit);
    for (const TPeriod &other : others)
        if (other.earner == period.earner && Within(period.stopped, other))
            return refuse(overlap, DateStoppedPaidWorkTaxEdit);
    if (!period.returned.isValid() || period.returned < kYearStart || period.returned > kYearEnd)
        return refuse(TVariableManager::ReplaceVariables(
                          QStringLiteral("The date ") +
                          (you ? QStringLiteral("of your return") : name + QStringLiteral(" returned")) +
                          QStringLiteral(" to work must be on or before <@EndTaxYear_Long>.")),
                      DateReturnedToWorkTaxEdit);
    if (period.returned <= period.stopped)
        return refuse(QStringLiteral("The date of return to work cannot be equal to or earlier than the date entered at "
                                     "date stopped paid work."),
                      DateReturnedToWorkTaxEdit);
    for (const TPeriod &other : others)
        if (other.earner == period.earner && Within(period.returned, other))
            return refuse(overlap, DateReturnedToWorkTaxEdit);
    shell::LeaveAllowed = true;
}

// ---- screen 62 --------------------------------------------------------------------------------

TQFTB_RTW03::TQFTB_RTW03(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_RTW03", 10,
                   QStringLiteral("Other employment-related income includes paid leave, workers compensation and "
                                  "similar payments connected with work.\n"
                                  "<T1>Did <V719> receive any <C12;J10>other employment-related\n"
                                  "income<.;T1> during the return to work period <V713> to <V714> whilst caring\n"
                                  "for <V710>?<.>"),
                   QStringLiteral("Return to work"))
{
    OpenCurrentPeriod();
    ShowFieldTags(TextLbl1);
}

bool TQFTB_RTW03::Answer(bool yes)
{
    if (yes) {
        SetFieldStr(720, QStringLiteral("Y"));
        SetScreen(63);
    } else if (DeleteQuestion(717)) {
        SetFieldStr(720, QStringLiteral("N"));
        SetScreen(64);
    } else {
        return false;
    }
    if (shell::Frame())
        shell::Frame()->StoreWorksheet();
    return true;
}

// ---- screen 63 --------------------------------------------------------------------------------

TQFTB_RTW04::TQFTB_RTW04(QWidget *parent) : TFTBScreen(parent, "TQFTB_RTW04", 10, QStringLiteral("Return to work"))
{
    OpenCurrentPeriod();
    earner_ = GetFieldStr(719);
    stopped_ = ParseDate(GetFieldStr(713));
    returned_ = ParseDate(GetFieldStr(714));
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 60},
                           "Enter the dates <V719> received <C12;J11>other employment-related\n"
                           "income<.> (OERI) during the return to work period <V713> to <V714> whilst caring\n"
                           "for <V710>.")});
    ShowFieldTags(Find<TTextLbl>(QStringLiteral("TextLbl1")));
    XGrid1 = AddDateGrid("XGrid1", {10, 80, 300, 300},
                         {QStringLiteral("Date started\rto receive OERI"), QStringLiteral("Date stopped\rreceiving OERI")},
                         10, 20, 717);
    XGrid1->SetColWidths(0, 130);
    XGrid1->SetColWidths(1, 130);
    XGrid1->OnExitCell = [this](int col, int row, int &, int &, bool &enter) {
        if (enter && !XGrid1->Cells(col, row).trimmed().isEmpty())
            enter = DateTest(col, row);
    };
}

void TQFTB_RTW04::ChildFormShow(QObject *) { ValidateWith([this] { IncomeCheck(); }); }

bool TQFTB_RTW04::DateTest(int col, int row)
{
    const QDate date = ParseDate(XGrid1->Cells(col, row));
    if (!date.isValid() || date < stopped_ || date > returned_) {
        ShowInformation(TVariableManager::ReplaceVariables(
            QStringLiteral("The date on which ") + earner_ +
            (col == 0 ? QStringLiteral(" started to receive other employment-related income\r\n")
                      : QStringLiteral(" stopped receiving other employment-related income\r\n")) +
            QStringLiteral("must be within the relevant return to work period.")));
        return false;
    }
    for (int other = 1; other < XGrid1->RowCount(); ++other) {
        if (other == row)
            continue;
        QDate from = ParseDate(XGrid1->Cells(0, other));
        QDate to = ParseDate(XGrid1->Cells(1, other));
        if (!from.isValid())
            from = to;
        if (!to.isValid())
            to = from;
        if (from.isValid() && date >= from && date <= to) {
            ShowInformation(QStringLiteral("The periods in which ") + earner_ +
                            QStringLiteral(" received other employment-related income cannot overlap.\r\n") +
                            QStringLiteral("You have at least one overlapping date on a table on this screen ") +
                            ShortDate(date) + QStringLiteral(".\r\n") +
                            QStringLiteral("Edit the table so there are no overlapping dates before moving on."));
            return false;
        }
    }
    return true;
}

void TQFTB_RTW04::IncomeCheck()
{
    if (GoingBack())
        return;
    shell::LeaveAllowed = true;
    const auto refuse = [this](const QString &message) {
        if (!message.isEmpty())
            ShowInformation(message);
        shell::LeaveAllowed = false;
        XGrid1->setFocus();
    };
    QList<int> rows;
    bool incomplete = false;
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        const bool from = !XGrid1->Cells(0, row).trimmed().isEmpty();
        const bool to = !XGrid1->Cells(1, row).trimmed().isEmpty();
        if (from || to)
            rows << row;
        incomplete = incomplete || from != to;
    }
    if (rows.size() > kMostIncomeRows)
        return refuse(QStringLiteral("You cannot have more than ") + QString::number(kMostIncomeRows) +
                      QStringLiteral(" periods of other employment-related income."));
    if (incomplete)
        return refuse(QStringLiteral(
            "One or more of the periods during which the lower income earner received other employment-related "
            "income\r\nare incomplete. If you enter either a start or stop date for a period during which the lower "
            "income earner received\r\nother employment-related income then you must enter both dates for that "
            "period."));
    if (rows.isEmpty())
        return refuse(QStringLiteral(
            "As you have previously indicated that you received other employment-related income\r\nduring the return "
            "to work period you must enter at least one period during which you\r\nreceived other "
            "employment-related income."));
    for (int row : rows)
        for (int col : {0, 1})
            if (!DateTest(col, row))
                return refuse(QString());
}

// ---- screen 64 --------------------------------------------------------------------------------

TQFTB_RTW05::TQFTB_RTW05(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_RTW05", 2,
                   QStringLiteral("<T1>Did the lower income earner have another period of <C12;J2>return to work<.;T1> "
                                  "in <@IncomeYear>\nfor a different child?<.>"),
                   QStringLiteral("Return to work"))
{
}

bool TQFTB_RTW05::Answer(bool yes)
{
    if (yes) {
        CurrentReturnToWorkPeriod = -2;
        SetScreen(61);
    } else {
        SetScreen(66);
    }
    return true;
}

void RegisterReturnToWorkScreens()
{
    AddFTBScreenClass(QStringLiteral("TQFTB_RTW01"), &CreateFTBScreenOf<TQFTB_RTW01>);
    AddFTBScreenClass(QStringLiteral("TQFTB_RTW02"), &CreateFTBScreenOf<TQFTB_RTW02>);
    AddFTBScreenClass(QStringLiteral("TQFTB_RTW03"), &CreateFTBScreenOf<TQFTB_RTW03>);
    AddFTBScreenClass(QStringLiteral("TQFTB_RTW04"), &CreateFTBScreenOf<TQFTB_RTW04>);
    AddFTBScreenClass(QStringLiteral("TQFTB_RTW05"), &CreateFTBScreenOf<TQFTB_RTW05>);
}

}  // namespace dulo::ftb
