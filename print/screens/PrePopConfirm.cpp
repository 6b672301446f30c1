/*
 * Builds the download status screen from the "Prefill" node of the screen configuration: one grid
 * row per item that has a status, ordered by a hidden rank column and then by description.
 * Clicking a row copies that row's message into the attention label. Preview or print keeps one
 * TPrintedFormsData in data_ across clicks and points its print event at DuloRvSystemPrint. That
 * method walks the same configuration items through Printable, runs each item's report, puts page
 * breaks between items and records its steps in steps_. Answers on this screen move the interview
 * to PageAfterDownloadStatus.
 */
#include "print/screens/PrePopConfirm.h"

#include "framework/ControlRoutines.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "framework/XGrid.h"
#include "print/PrintedFormsData.h"
#include "print/screens/PrinterChoice.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "report/ReportControlRoutines.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/LodgedLock.h"
#include "store/PersonDetails.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "store/ScreenConfig.h"
#include "store/TableLists.h"

#include <QLabel>
#include <QPushButton>

namespace dulo {

namespace {

// Only a case-insensitive "true" counts; an empty or missing attribute is false.
bool IsTrue(const QString &text) { return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }

QString StatusOf(const QDomElement &item)
{
    // Item status with surrounding spaces removed; a missing attribute gives an empty status, and
    // the constructor then skips the row.
    QString status = item.attribute(QStringLiteral("prefillStatus")).trimmed();
    // Reminders reported without reminders data have nothing to show.
    if (item.attribute(QStringLiteral("description")) == QLatin1String("Reminders") &&
        (status == QLatin1String("1") || status == QLatin1String("3")) && FieldIsEmpty(2466))
        status = QStringLiteral("0");
    // For example, a "Reminders" item with status "3" becomes "0" ("No data available") while
    // field 2466 is empty.
    return status;
}

// The page number carries both parts of the interview position, so 350 becomes {3, 50} and 11
// becomes {0, 11}.
void MoveTo(int page, QObject *sender)
{
    InterviewPosition = {page / 100, page % 100};
    CurrentPage = page;
    // The screen message is posted for every sender except the frame's Next button, and also when
    // there is no frame.
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

}  // namespace

int PageAfterDownloadStatus()
{
    // Source-information-only downloads go to 360 first. Otherwise the next page is 350 once the
    // rollover question is answered, and 11 before that.
    if (PrefillFlag(kSourceInformationOnly))
        return 360;
    return RolloverGrentleAnswered() ? 350 : 11;
}

TQPrePopConfirmation::TQPrePopConfirmation(QWidget *parent) : TChildForm(parent)
{
    setObjectName(QStringLiteral("TQPrePopConfirmation"));
    setWindowTitle(QStringLiteral("Download status"));
    HelpContext = 737;
    ShowNextButton = true;
    ShowCloseButton = true;
    // The return is saved before the status is shown, but only when it is not lodged and already
    // has a file name.
    if (!FileIsLodged() && !CurrentReturnFileName.isEmpty())
        SaveReturnFile(CurrentReturnFileName);
    Declare({
        decl::TextLbl("TextLbl1", {10, 6, 610, 20},
                      "<s1>The availability of data and download status for each item is shown below.")
            .As(tlkDirection),
        decl::TextLbl("TextLbl2", {10, 30, 610, 20},
                      "<s1>Select an item to see its full message. Click 'Preview or print' to preview or print the "
                      "downloaded data."),
        decl::TextLbl("TextLbl3", {10, 300, 610, 20}, "<s1>"),
        decl::Button("btnPreview", {10, 330, 150, 25}, "Preview or print"),
        decl::Button("btnPrintSetup", {170, 330, 150, 25}, "Printer setup"),
        decl::Label("lblCurrentPrinter", {330, 334, 150, 17}, "Currently selected printer"),
        decl::Label("CurPrinter", {480, 334, 140, 17}, QString()),
        decl::TextLbl("AttnLbl", {10, 364, 610, 60}, QString()).As(tlkAttention),
        decl::Panel("pnlIconCover", {10, 364, 20, 20}),
        decl::Panel("AlertsPanel", {10, 430, 610, 40}),
        decl::Label("lblAlerts", {0, 10, 400, 17}, "Subscribe to alerts by e-mail or SMS.")
            .In(QStringLiteral("AlertsPanel")),
        decl::Button("AlertsButton", {420, 6, 150, 25}, "Alerts service").In(QStringLiteral("AlertsPanel")),
    });
    // A text label without text shows its name: the attention label stays
    // hidden until a row's message fills it.
    Find<TTextLbl>(QStringLiteral("AttnLbl"))->setVisible(false);
    SetLabelSections(1, {Find<TTextLbl>(QStringLiteral("TextLbl1")), Find<TTextLbl>(QStringLiteral("TextLbl2")),
                         Find<TTextLbl>(QStringLiteral("TextLbl3"))});
    grid_ = new TXGrid(this);
    grid_->setObjectName(QStringLiteral("PrePopStatusGrid"));
    grid_->setGeometry(10, 56, 610, 236);
    grid_->SetColCount(3);
    grid_->SetDisplay({QStringLiteral("Pre-fill item|2|0|40|0|T|F|0|||||-1|0|F|F|F|"),
                       QStringLiteral("Message|2|0|80|0|T|F|0|||||-1|0|F|F|F|"),
                       QStringLiteral("|2|0|2|0|T|F|0|||||-1|0|F|F|F|")});
    grid_->SetColWidths(0, 250);
    grid_->SetColWidths(1, 340);
    // A width of 0 hides the rank column, which is kept only for sorting.
    grid_->SetColWidths(2, 0);
    // Rows are written from row 1 on, each one at RowCount() - 1, and the grid then grows by one.
    // With three items the count goes 2, 3, 4, 5; the final max(5 - 1, 2) drops the trailing empty
    // row and leaves 4.
    grid_->SetRowCount(2);
    const QDomElement prefill = ReadScreenConfig().GetNode(QStringLiteral("Prefill"));
    for (QDomElement item = prefill.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        const QString status = StatusOf(item);
        // Only an exact, case-sensitive "false" hides a row here. The printing path instead
        // requires a case-insensitive "true", so an item with no attribute is listed but never
        // printed.
        if (status.isEmpty() || item.attribute(QStringLiteral("showInSummaryScreen")) == QLatin1String("false"))
            continue;
        SetStatusRow(item.attribute(QStringLiteral("description")), grid_->RowCount() - 1,
                     item.attribute(QStringLiteral("errorMessage")), status);
        grid_->SetRowCount(grid_->RowCount() + 1);
    }
    // With no listed items the count stays at 2, which leaves one blank row.
    grid_->SetRowCount(std::max(grid_->RowCount() - 1, 2));
    // Sorts by column 2 (the rank text) and then by column 0 (the description).
    grid_->SortByColumns(QStringLiteral("2,0"));
    grid_->OnClick = [this] { PrePopStatusGridEnterCell(grid_->Row()); };
    connect(Find<QPushButton>(QStringLiteral("btnPreview")), &QPushButton::clicked, this,
            [this] { btnPreviewClick(); });
    connect(Find<QPushButton>(QStringLiteral("btnPrintSetup")), &QPushButton::clicked, this,
            [this] { btnPrintSetupClick(); });
    connect(Find<QPushButton>(QStringLiteral("AlertsButton")), &QPushButton::clicked, this,
            [this] { AlertsButtonClick(); });
}

TQPrePopConfirmation::~TQPrePopConfirmation() = default;

void TQPrePopConfirmation::SetStatusRow(const QString &description, int row, const QString &message,
                                        const QString &status)
{
    QString text, rank;
    // Lower ranks sort first; the ranks are single digits, so text order matches number order. A
    // code outside 0 to 6, or a status that is not a number (toInt gives 0), falls through
    // accordingly: unknown codes leave the text and rank empty.
    switch (status.toInt()) {
    case 0: text = QStringLiteral("No data available"); rank = QStringLiteral("5"); break;
    case 1:
        text = description == QLatin1String("Baby bonus")
                   ? QStringLiteral("Data downloaded. Not available for preview or print")
                   : QStringLiteral("Data downloaded");
        rank = QStringLiteral("1");
        break;
    case 2: text = QStringLiteral("No updated data available"); rank = QStringLiteral("3"); break;
    case 3: text = QStringLiteral("Updated data downloaded"); rank = QStringLiteral("2"); break;
    case 4:
    // Statuses 4 and 6 show the item's own errorMessage as the row's text.
    case 6: text = message; rank = QStringLiteral("4"); break;
    case 5: text = QStringLiteral("Data integrity error"); rank = QStringLiteral("5"); break;
    default: break;
    }
    grid_->SetCells(0, row, description);
    grid_->SetCells(1, row, text);
    grid_->SetCells(2, row, rank);
}

void TQPrePopConfirmation::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    // Only the first show runs FormShow; later shows keep the handler and printer text set that
    // first time.
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

void TQPrePopConfirmation::FormShow()
{
    if (VisionImpairedMode)
        Find<QWidget>(QStringLiteral("TextLbl1"))->setFocusPolicy(Qt::NoFocus);
    // The alerts panel appears only when the pre-fill offers alerts.
    Find<QWidget>(QStringLiteral("AlertsPanel"))->setVisible(PrefillHasAlertsOffer());
    AnswerHandler = [this](QObject *sender) { UserYesNo(sender); };
    Find<QLabel>(QStringLiteral("CurPrinter"))->setText(PrinterBoxText());
}

void TQPrePopConfirmation::PrePopStatusGridEnterCell(int row)
{
    auto *label = Find<TTextLbl>(QStringLiteral("AttnLbl"));
    QString text = grid_->Cells(1, row);
    // Text wider than the label minus a 50 px margin is wrapped. An empty message hides the label,
    // as the constructor requires.
    if (label->fontMetrics().horizontalAdvance(text) > label->width() - 50)
        text = WrapTextToLabel(text, label, 50);
    label->SetText(text);
    label->setVisible(!text.isEmpty());
}

void TQPrePopConfirmation::btnPrintSetupClick()
{
    // The printer text is refreshed only when the setup dialog reports success.
    if (RunPrinterSetup(this))
        Find<QLabel>(QStringLiteral("CurPrinter"))->setText(PrinterBoxText());
}

void TQPrePopConfirmation::AlertsButtonClick()
{
    // Field 2365 is set first and the screen is then moved to page 391 ({3, 91}). The message is
    // posted whatever button was used.
    SetFieldChecked(2365);
    InterviewPosition = {3, 91};
    CurrentPage = 391;
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

namespace {

// Whether the print event prints the item (and the project's report of its
// class is there).
bool Printable(const QDomElement &item, const TReportProject *project)
{
    // The item's own status is read here, without the Reminders adjustment that StatusOf makes for
    // display.
    const QString status = item.attribute(QStringLiteral("prefillStatus")).trimmed();
    bool okTag = false;
    const int tag = item.attribute(QStringLiteral("messageSegmentTag")).trimmed().toInt(&okTag);
    // Statuses 1, 2, 3 and 5 always count as having data. Statuses 4 and 6 count only when
    // messageSegmentTag parses as a number whose field has an answer.
    const bool withData = status == QLatin1String("1") || status == QLatin1String("2") ||
                          status == QLatin1String("3") || status == QLatin1String("5") ||
                          ((status == QLatin1String("4") || status == QLatin1String("6")) && okTag &&
                           FieldHasAnswer(tag));
    if (!withData || !IsTrue(item.attribute(QStringLiteral("showInSummaryScreen"))))
        return false;
    if (!project || !project->HasReport(item.attribute(QStringLiteral("class"))))
        return false;
    // A Reminders item prints only when field 2466 has data.
    return item.attribute(QStringLiteral("description")) != QLatin1String("Reminders") || FieldHasData(2466);
}

}  // namespace

// Before the first preview data_ is null, so no report exists and the count is 0.
int TQPrePopConfirmation::CountPrintableItems() const
{
    int count = 0;
    const QDomElement prefill = ReadScreenConfig().GetNode(QStringLiteral("Prefill"));
    for (QDomElement item = prefill.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
        if (Printable(item, data_ ? &data_->Project() : nullptr))
            ++count;
    return count;
}

void TQPrePopConfirmation::btnPreviewClick()
{
    // Field 397 receives field 8's text, a space, then field 7's text, before the report data is
    // built.
    SetFieldStr(397, GetFieldText(8) + QLatin1Char(' ') + GetFieldText(7));
    QStringList classes;
    const QDomElement prefill = ReadScreenConfig().GetNode(QStringLiteral("Prefill"));
    // Classes are chosen by showInSummaryScreen alone; status filtering happens later, in
    // Printable, at print time.
    for (QDomElement item = prefill.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
        if (IsTrue(item.attribute(QStringLiteral("showInSummaryScreen"))))
            classes << item.attribute(QStringLiteral("class"));
    if (!data_)
        data_ = std::make_unique<TPrintedFormsData>();
    auto *button = Find<QPushButton>(QStringLiteral("btnPreview"));
    button->setEnabled(false);
    // Re-enables the button on every exit from this method, including one caused by an exception
    // that the catch below does not handle.
    struct Restore {
        QPushButton *button;
        ~Restore() { button->setEnabled(true); }
    } restore{button};
    // Cleared per preview, so PrintSteps describes only the latest run.
    steps_.clear();
    try {
        data_->BuildReturnData();
        data_->SelectReportFile(0);
        data_->Project().deviceMargins = CurrentPrinterMargins();
        // OnPrint is set before Execute, so a print started from the preview reaches
        // DuloRvSystemPrint with this data_.
        data_->OnPrint = [this] { DuloRvSystemPrint(); };
        data_->BuildPrefillData(classes);
        data_->BuildXMLDocument();
        data_->Execute();
    } catch (const std::exception &e) {
        // Any std::exception from the build or run steps ends the preview with an error dialog;
        // the button is still re-enabled.
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOKOnly);
    }
}

void TQPrePopConfirmation::DuloRvSystemPrint()
{
    // The total is counted first so that page breaks fall between items only. With three printable
    // items, breaks follow the first and second, and none follows the third.
    const int total = CountPrintableItems();
    int printed = 0;
    TReportProject &project = data_->Project();
    const QDomElement prefill = ReadScreenConfig().GetNode(QStringLiteral("Prefill"));
    for (QDomElement item = prefill.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        if (!Printable(item, &project))
            continue;
        const QString name = item.attribute(QStringLiteral("class"));
        // The counter advances before the report runs, so an item whose report throws still counts
        // and still gets its page break.
        ++printed;
        try {
            project.SelectReport(name);
            BoxReportDataTexts(&project, name);
            data_->RunSelectedReport();
            steps_ << QStringLiteral("run ") + name;
        } catch (const std::exception &) {
            // One failing item does not stop the others.
        }
        if (printed != total) {
            if (TReportOutput *output = data_->ReportOutput())
                output->NewPage();
            steps_ << QStringLiteral("page");
        }
    }
}

// Yes, No and Next all lead to the same page here.
void TQPrePopConfirmation::UserYesNo(QObject *sender) { MoveTo(PageAfterDownloadStatus(), sender); }

}  // namespace dulo
