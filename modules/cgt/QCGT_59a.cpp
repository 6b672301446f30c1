/*
 * Shows the non-assessable payments summary for shares by default, or for the kind given to the
 * second constructor. A taxpayer view holds read-only cost-base and gain boxes tagged with fields,
 * and a worksheet view holds the event data and a 23-column payments grid; RadioGroup3 switches
 * between them. The constructor asks the frame to open the worksheet. ChildFormShow resets the
 * view and the grid, installs the shell handlers and loads values from CalculatePaymentsWorksheet.
 * CheckValid stops forward movement when any of the first four grid columns holds a date earlier
 * than kFirstWorksheetDate.
 */
#include "modules/cgt/QCGT_59a.h"

#include "framework/ControlRoutines.h"
#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGTWorksheetScreen.h"
#include "modules/shell/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace dulo::cgt {

namespace {
// The earliest date CheckValid accepts in the grid's date columns.
const QDate kFirstWorksheetDate(1985, 9, 20);

struct TColumn {
    const char *title;
    // The type chooses the display string in DefinePaymentsGrid, and decimals means a length for
    // text columns.
    int type;       // 0 text, 1 number, 2 date
    int decimals;   // numbers; text: length
    int width;
};
// Column order matters: CheckValid reads columns 0 to 3 as dates, and the trust layout changes
// columns 4, 8 and 22.
const TColumn kColumns[kPaymentResultColumns] = {
    {"Sort date", 2, 0, 70},
    {"Incurred / effective date", 2, 0, 70},
    {"Date paid", 2, 0, 70},
    {"Date of CGT event", 2, 0, 64},
    {"Description of transaction", 0, 50, 130},
    {"Cost element", 0, 3, 57},
    {"CGT event", 0, 3, 45},
    {"Expense / cost amount", 1, 2, 70},
    {"Amount to be excluded from cost base (not indexed)", 1, 2, 120},
    {"Net amount cost base (not indexed)", 1, 2, 100},
    {"CPI for effective date quarter", 1, 1, 55},
    {"CPI for CGT event quarter", 1, 1, 55},
    {"Indexation factor", 1, 3, 70},
    {"Cost base indexed", 1, 2, 70},
    {"Amount to be excluded from reduced cost base", 1, 2, 90},
    {"Reduced cost base", 1, 2, 70},
    {"Capital receipt amount", 1, 2, 70},
    {"Capital receipt amount for cost base adj.", 1, 2, 90},
    {"Capital receipt amount for reduced cost base adj.", 1, 2, 100},
    {"Total cost base (not indexed) at time of CGT event", 1, 2, 100},
    {"Total cost base (indexed) at time of CGT event", 1, 2, 100},
    {"Total reduced cost base at time of CGT event", 1, 2, 100},
    {"Processed", 0, 3, 75},
};

void DefinePaymentsGrid(TXGrid *grid, bool trust)
{
    grid->SetColCount(kPaymentResultColumns);
    grid->SetFixedCols(0);
    QStringList lines;
    for (int c = 0; c < kPaymentResultColumns; ++c) {
        const TColumn &col = kColumns[c];
        const QString title = QLatin1String(col.title);
        // Each column type gets its own fixed display string; only the decimals or the text length
        // is filled in.
        if (col.type == 2)
            lines << title + QStringLiteral("|2|2|10|0|T|F|0|||||-1|0|T|F|F|");
        else if (col.type == 1)
            lines << title + QStringLiteral("|2|1|14|0|T|F|%1|T||||-1|0|T|F|F|").arg(col.decimals);
        else
            lines << title + QStringLiteral("|2|0|%1|0|T|F|0|||||-1|0|T|F|F|").arg(trust && c == 4 ? 40 : col.decimals);
    }
    grid->SetDisplay(lines);
    for (int c = 0; c < kPaymentResultColumns; ++c) {
        int width = kColumns[c].width;
        // For a trust, column 8 widens from 120 to 130 and column 22 from 75 to 80.
        if (trust && c == 8)
            width = 130;
        if (trust && c == 22)
            width = 80;
        grid->SetColWidths(c, width);
    }
    // Starts with five rows; ChildFormShow resets the grid to five rows each time the screen is
    // shown.
    grid->SetRowCount(5);
    MakeDisplayGrid(grid);
}
}  // namespace

// Delegates with kKindShares and this screen's own object name.
TQCGT_59a::TQCGT_59a(QWidget *parent) : TQCGT_59a(parent, kKindShares, "TQCGT_59a") {}

TQCGT_59a::TQCGT_59a(QWidget *parent, int kind, const char *name) : TModuleScreen(parent), kind_(kind)
{
    setObjectName(QLatin1String(name));
    HelpContext = 30;
    ShowNextButton = true;
    ShowPrevButton = true;
    // The trust flag changes only the grid layout.
    const bool trust = kind == kKindUnitTrust;

    auto *nameCaption = new QLabel(QStringLiteral("Registered asset name:"), this);
    nameCaption->setGeometry(10, 6, 160, 18);
    AssetNameLbl = new QLabel(QStringLiteral("No asset selected"), this);
    AssetNameLbl->setObjectName(QStringLiteral("AssetNameLbl"));
    AssetNameLbl->setGeometry(175, 6, 440, 18);

    auto *group = new QGroupBox(QStringLiteral("Section 7 \u2013 Summary \u2013 Non-assessable payments"), this);
    group->setObjectName(QStringLiteral("SummaryGroupBox"));
    group->setGeometry(5, 28, 620, 420);
    RadioGroup3 = NewRadioGroup(group, QStringLiteral("RadioGroup3"), QString(), {8, 16, 604, 40},
                                {QStringLiteral("Taxpayer view"), QStringLiteral("Worksheet view")}, 2);
    // The screen opens in the taxpayer view.
    SetRadioIndex(RadioGroup3, 0);
    for (QRadioButton *b : RadioGroup3->findChildren<QRadioButton *>())
        connect(b, &QRadioButton::clicked, this, &TQCGT_59a::RadioGroup3Click);

    // EventDataPanel and TaxpayerPanel share the origin (8, 58); RadioGroup3Click keeps only one
    // of them visible.
    EventDataPanel = new QWidget(group);
    EventDataPanel->setObjectName(QStringLiteral("EventDataPanel"));
    EventDataPanel->setGeometry(8, 58, 604, 64);
    auto *baseCaption = new QLabel(QStringLiteral("Base date"), EventDataPanel);
    baseCaption->setGeometry(0, 6, 60, 18);
    BaseDateEdit = new TTaxEdit(EventDataPanel);
    BaseDateEdit->setObjectName(QStringLiteral("BaseDateEdit"));
    BaseDateEdit->setGeometry(62, 4, 80, 21);
    BaseDateEdit->SetNumericType(ntDate);
    BaseDateEdit->setReadOnly(true);
    SetControlTag(BaseDateEdit, fld::BaseDate);
    RadioGroup1 = NewRadioGroup(EventDataPanel, QStringLiteral("RadioGroup1"), QString(), {150, 0, 115, 62},
                                {QStringLiteral("Active"), QStringLiteral("Non-active")}, 1);
    RadioGroup2 = NewRadioGroup(EventDataPanel, QStringLiteral("RadioGroup2"), QStringLiteral("Type"), {270, 0, 334, 62},
                                {QStringLiteral("Shares/units"), QStringLiteral("Real estate"), QStringLiteral("Other"),
                                 QStringLiteral("Collectable")},
                                2);
    // Both groups are display only; LoadAssetDetails sets their index from the calculated sheet.
    RadioGroup1->setEnabled(false);
    RadioGroup2->setEnabled(false);

    TaxpayerPanel = new QWidget(group);
    TaxpayerPanel->setObjectName(QStringLiteral("TaxpayerPanel"));
    TaxpayerPanel->setGeometry(8, 58, 604, 300);
    const auto label = [this](const QString &text, const QRect &r) {
        auto *l = new TTextLbl(TaxpayerPanel);
        l->setGeometry(r);
        // Text is fitted to the label width less 4 pixels.
        l->SetText(shell::FitShownLines(text, r.width() - 4));
    };
    const auto box = [this](const char *name, const QRect &r, int field, TNumericType type) {
        auto *b = new TTaxEdit(TaxpayerPanel);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(r);
        b->SetNumericType(type);
        // Date boxes take 10 characters and all others take 8.
        b->SetMaxLength(type == ntDate ? 10 : 8);
        b->setReadOnly(true);
        SetControlTag(b, field);
    };
    label(QStringLiteral("As a result of the non-assessable payments received, your cost base and reduced cost base "
                         "may have been adjusted."),
          {0, 0, 600, 34});
    label(QStringLiteral("<T1>Cost base after adjustments:<.>"), {0, 38, 600, 18});
    // The field numbers are the boxes' tags, which LoadAssetDetails uses to match values from the
    // sheet.
    const struct { const char *caption; const char *name; int field; TNumericType type; } bases[] = {
        {"Effective date of cost base", "DateCostBaseEdt", 1151, ntDate},
        {"Non-indexed/discount cost base", "DisCostBaseEdt", 1152, ntCurrency},
        {"Indexed cost base", "IndCostBaseEdt", 1153, ntCurrency},
        {"Reduced cost base", "RedCostBaseEdt", 1154, ntCurrency},
    };
    int y = 58;
    for (const auto &b : bases) {
        label(QLatin1String(b.caption), {0, y + 2, 240, 18});
        box(b.name, {250, y, 100, 21}, b.field, b.type);
        y += 24;
    }
    label(QStringLiteral("<T1>Capital gains arising from non-assessable payments:<.>"), {0, y + 4, 600, 18});
    y += 24;
    const char *titles[] = {"Indexed gain", "Discount gain", "Other gain"};
    for (int c = 0; c < 3; ++c)
        label(QLatin1String(titles[c]), {250 + c * 110, y, 100, 18});
    y += 20;
    const struct { const char *caption; const char *names[3]; int fields[3]; } gains[] = {
        {"Capital gain this income year", {"IndCapGainEdt", "DisCapGainEdt", "OthCapGainEdt"}, {1157, 1155, 1159}},
        {"Capital gain for prior income year", {"PYIndCapGainEdt", "PYDisCapGainEdt", "PYOthCapGainEdt"}, {1158, 1156, 1160}},
    };
    for (const auto &g : gains) {
        label(QLatin1String(g.caption), {0, y + 2, 240, 18});
        for (int c = 0; c < 3; ++c)
            box(g.names[c], {250 + c * 110, y, 100, 21}, g.fields[c], ntCurrency);
        y += 24;
    }

    WorksheetPanel = new QWidget(group);
    WorksheetPanel->setObjectName(QStringLiteral("WorksheetPanel"));
    // The grid panel starts at y 124, just below the event panel, which ends at 58 + 64 = 122.
    WorksheetPanel->setGeometry(8, 124, 604, 290);
    XGrid1 = new TXGrid(WorksheetPanel);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(0, 0, 604, 288);
    DefinePaymentsGrid(XGrid1, trust);
    SetControlTag(XGrid1, fld::PaymentsWorksheet);

    auto *keep = new QLineEdit(QStringLiteral("DO NOT DELETE"), this);
    keep->setObjectName(QStringLiteral("DoNotDeleteEdit"));
    keep->hide();
    auto *warning = new QLabel(QStringLiteral("Vision Impaired users may require assistance in completing this screen"), this);
    warning->setObjectName(QStringLiteral("VIWarningLbl"));
    warning->setGeometry(10, 452, 600, 18);
    // The warning is visible only when VisionImpairedMode is set.
    warning->setVisible(VisionImpairedMode);

    // Opens the selected worksheet when an existing one is being edited, and worksheet 1
    // otherwise.
    if (shell::TFrameWnd *frame = shell::Frame())
        frame->OpenWorksheet(kind_, frame->EditExistingWorksheet ? frame->SelectedWorksheetNo : 1);
}

void TQCGT_59a::ChildFormShow(QObject *)
{
    // When there is no description, the label keeps its current text, at first "No asset
    // selected".
    if (!GetFieldStr(fld::Description).isEmpty())
        AssetNameLbl->setText(GetFieldStr(fld::Description));
    shell::AnswerHandler = [this](QObject *sender) { AnswerClick(sender); };
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    SetRadioIndex(RadioGroup3, 0);
    // Called directly so the panel visibility matches the index that was just reset.
    RadioGroup3Click();
    // Old rows are cleared before reloading, so rows from an earlier show cannot stay behind.
    XGrid1->ClearRows();
    XGrid1->SetRowCount(5);
    LoadAssetDetails();
}

void TQCGT_59a::LoadAssetDetails()
{
    const TPaymentsWorksheet sheet = CalculatePaymentsWorksheet(kind_);
    SetRadioIndex(RadioGroup1, sheet.status);
    SetRadioIndex(RadioGroup2, sheet.typeGroup);
    // Status and type are both shown in the radio groups and written back to their fields.
    SetFieldVal(fld::ActiveStatus, sheet.status);
    SetFieldVal(fld::TypeGroup, sheet.typeGroup);
    BaseDateEdit->SetValueText(sheet.baseDate);
    QList<QStringList> rows;
    for (int r = 0; r < sheet.rows.Count(); ++r)
        rows << sheet.rows[r];
    LoadGridRows(XGrid1, rows);
    // The effective date is set only when at least one receipt was processed; otherwise the box
    // keeps its current text.
    if (sheet.receiptsProcessed > 0)
        findChild<TTaxEdit *>(QStringLiteral("DateCostBaseEdt"))->SetValueText(sheet.effectiveDate);
    // Each box takes a value only when the sheet has an amount for its tag, and it is disabled
    // when its field is in the disabled set.
    for (TTaxEdit *b : TaxpayerPanel->findChildren<TTaxEdit *>()) {
        const int field = ControlTag(b);
        if (sheet.amounts.contains(field))
            b->SetNumValue(sheet.amounts.value(field));
        b->setEnabled(!sheet.disabled.contains(field));
    }
}

void TQCGT_59a::RadioGroup3Click()
{
    // Index 1 is the worksheet view, which shows the event data and the grid together.
    const bool worksheet = RadioIndex(RadioGroup3) == 1;
    TaxpayerPanel->setVisible(!worksheet);
    EventDataPanel->setVisible(worksheet);
    WorksheetPanel->setVisible(worksheet);
}

void TQCGT_59a::AnswerClick(QObject *) { ++InterviewPosition.screen; }

void TQCGT_59a::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    // Leaving is allowed at first; a bad date turns both flags off.
    shell::LeaveAllowed = true;
    shell::TFrameWnd *frame = shell::Frame();
    // Dates are checked only when not going back, or when there is no frame.
    if (!frame || !frame->GoingBack) {
        // Row 0 is never checked; the loop stops at the first row that fails.
        for (int r = 1; r < XGrid1->RowCount(); ++r) {
            int hit = -1;
            // Looks only at columns 0 to 3 and stops at the first early date; dates that do not
            // parse are ignored.
            for (int c = 0; c <= 3 && hit < 0; ++c) {
                const QDate d = WorksheetDate(XGrid1->Cells(c, r));
                if (d.isValid() && d < kFirstWorksheetDate)
                    hit = c;
            }
            if (hit < 0)
                continue;
            ShowInformation(kDateBefore1985);
            canClose = false;
            shell::LeaveAllowed = false;
            // The cursor goes to column 0 of the failing row, not to the date column that failed.
            XGrid1->PutOnCell(0, r);
            break;
        }
    }
    // The answer handler is set again after every check, whether or not the check passed.
    shell::AnswerHandler = [this](QObject *sender) { AnswerClick(sender); };
}

}  // namespace dulo::cgt
