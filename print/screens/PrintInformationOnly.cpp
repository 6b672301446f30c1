/*
 * Shows one checkbox per "InformationOnly" configuration item that has a class. Each box is named
 * after its class so that lookups by object name find it, and ticked boxes are drawn green.
 * Preview or print runs the report of each ticked class from report file 1. Each ticked item is
 * marked reviewed and page breaks are put between items, the steps being recorded in steps_.
 * Moving forward is refused while unreviewed items remain, and the interview button stays disabled
 * from the first show until the screen is destroyed.
 */
#include "print/screens/PrintInformationOnly.h"

#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "print/PrintedFormsData.h"
#include "print/screens/PrinterChoice.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "report/ReportControlRoutines.h"
#include "store/CommonUtilsUnit.h"
#include "store/ProgramState.h"
#include "store/ScreenConfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace dulo {

namespace {

const QColor kTickedColour(90, 179, 39);
const QString kGroup = QStringLiteral("gbInfoOnly");

// Returns the first configuration item with this class, or a null element when none matches.
QDomElement InformationOnlyItem(const QString &className)
{
    const QDomElement list = ReadScreenConfig().GetNode(QStringLiteral("InformationOnly"));
    for (QDomElement item = list.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
        if (item.attribute(QStringLiteral("class")) == className)
            return item;
    return {};
}

bool IsTrue(const QString &text) { return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }

}  // namespace

TPrint_IO::TPrint_IO(QWidget *parent) : TChildForm(parent)
{
    setObjectName(QStringLiteral("TPrint_IO"));
    setWindowTitle(QStringLiteral("Information-only data"));
    HelpContext = 737;
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl2", {10, 6, 610, 34},
                      "Information-only data cannot be pre-filled directly into your tax return. However, this "
                      "information may \nassist you in completing your tax return."),
        decl::Label("itemsToPrintStaticText", {10, 46, 400, 17}, " Information available to preview or print"),
        decl::TextLbl("TextLbl1", {10, 66, 610, 17},
                      "The available information-only data is selected below for you to preview or print."),
        decl::Group("gbInfoOnly", {10, 90, 420, 190}, "Information only"),
        decl::Button("btnRfAll", {290, 160, 55, 22}, "All").In(kGroup),
        decl::Button("btnRfNone", {350, 160, 55, 22}, "None").In(kGroup),
        decl::Group("GroupBox1", {10, 288, 420, 60}, QString()),
        decl::Label("lblPrinterDetails", {8, 4, 200, 17}, " Printer details").In(QStringLiteral("GroupBox1")),
        decl::Label("lblCurrentPrinter", {8, 26, 170, 17}, "Currently selected printer").In(QStringLiteral("GroupBox1")),
        decl::Label("CurPrinter", {180, 26, 230, 17}, QString()).In(QStringLiteral("GroupBox1")),
        decl::Button("btnPreview", {10, 356, 150, 25}, "Preview or print"),
        decl::Button("btnPrintSetup", {170, 356, 150, 25}, "Printer setup"),
        decl::TextLbl("YellowBoxLbl", {10, 390, 610, 40},
                      "<s1>Before you can continue. You must review all unreviewed items (Highlighted in green). \n"
                      "<s2>Information-only data must be reviewed before you can continue.\n"
                      "<s3>There is no information-only data for you to review.")
            .As(tlkAttention),
    });
    for (const char *name : {"btnRfAll", "btnRfNone"})
        connect(Find<QPushButton>(QLatin1String(name)), &QPushButton::clicked, this,
                [this, name] { btnAllClick(QLatin1String(name)); });
    connect(Find<QPushButton>(QStringLiteral("btnPreview")), &QPushButton::clicked, this,
            [this] { btnPreviewClick(); });
    connect(Find<QPushButton>(QStringLiteral("btnPrintSetup")), &QPushButton::clicked, this,
            [this] { btnPrinterClick(); });
}

TPrint_IO::~TPrint_IO()
{
    // Re-enables the interview button that ChildFormShow disabled.
    if (FrameWnd && FrameWnd->MainButtons.enableInterviewButton)
        FrameWnd->MainButtons.enableInterviewButton(true);
}

void TPrint_IO::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    ChildFormShow();
}

void TPrint_IO::paintEvent(QPaintEvent *event)
{
    TChildForm::paintEvent(event);
    // Colours are checked again on every paint, so boxes ticked in code also show the right
    // colour.
    for (QCheckBox *box : Boxes())
        SetItemColour(box);
}

void TPrint_IO::InstallHandlers()
{
    AnswerHandler = [this](QObject *sender) { UserYesNo(sender); };
    ValidateCallback = [this](QObject *, TCloseAction &) { CheckValid(); };
}

void TPrint_IO::ChildFormShow()
{
    auto *notice = Find<TTextLbl>(QStringLiteral("YellowBoxLbl"));
    if (VisionImpairedMode)
        notice->setFocus();
    InstallHandlers();
    if (FrameWnd && FrameWnd->MainButtons.enableInterviewButton)
        FrameWnd->MainButtons.enableInterviewButton(false);

    auto *group = Find<QGroupBox>(kGroup);
    const QDomElement list = ReadScreenConfig().GetNode(QStringLiteral("InformationOnly"));
    int made = 0;
    for (QDomElement item = list.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        const QString cls = item.attribute(QStringLiteral("class"));
        if (cls.isEmpty())
            continue;
        auto *box = new QCheckBox(item.attribute(QStringLiteral("description")), group);
        box->setObjectName(cls);
        // Boxes stand 20 px apart from y 24; the third box (made = 2) sits at y 64.
        box->setGeometry(8, 24 + 20 * made++, 350, 18);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(10);
        font.setBold(true);
        box->setFont(font);
        box->show();
        connect(box, &QCheckBox::clicked, this, [this, box] { CheckBoxClick(box); });
        connect(box, &QCheckBox::toggled, this, [this, box] { SetItemColour(box); });
    }
    // The group grows with its boxes; its buttons stay below them.
    const int bottom = 24 + 20 * made + 6;
    // With three boxes, bottom is 24 + 60 + 6 = 90, so the buttons sit at y 90 and the group
    // becomes 120 px high.
    Find<QPushButton>(QStringLiteral("btnRfAll"))->move(8, bottom);
    Find<QPushButton>(QStringLiteral("btnRfNone"))->move(68, bottom);
    group->resize(group->width(), bottom + 30);

    notice->setVisible(true);
    // Section 3 says there is no data. When every item is reviewed the notice is hidden. Otherwise
    // section 1 is shown if any item was updated, and section 2 if none was.
    if (!AnyInformationOnlyData())
        notice->SetCurrentSection(3);
    else if (!UnreviewedInformationOnlyExists())
        notice->setVisible(false);
    else
        notice->SetCurrentSection(AnyInformationOnlyUpdated() ? 1 : 2);
    for (QDomElement item = list.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        QCheckBox *box = GetCheckBoxFromClassName(item.attribute(QStringLiteral("class")));
        if (!box)
            continue;
        box->setText(item.attribute(QStringLiteral("description")));
        box->resize(400, box->height());
        // Items with data are enabled and ticked until reviewed; items without data are unticked
        // and disabled, so they never print.
        if (IsTrue(item.attribute(QStringLiteral("hasData")))) {
            box->setEnabled(true);
            box->setChecked(!IsTrue(item.attribute(QStringLiteral("reviewed"))));
        } else {
            box->setChecked(false);
            box->setEnabled(false);
        }
    }
    Find<QLabel>(QStringLiteral("CurPrinter"))->setText(PrinterBoxText());
}

QCheckBox *TPrint_IO::GetCheckBoxFromClassName(const QString &className) const
{
    for (QCheckBox *box : Boxes())
        if (box->objectName() == className)
            return box;
    return nullptr;
}

QList<QCheckBox *> TPrint_IO::Boxes() const
{
    return Find<QGroupBox>(kGroup)->findChildren<QCheckBox *>(Qt::FindDirectChildrenOnly);
}

void TPrint_IO::SetItemColour(QCheckBox *box)
{
    QPalette palette = box->palette();
    const QColor colour = box->isChecked() ? kTickedColour : QColor(Qt::black);
    // Leaves the palette alone when the colour already matches, so the call from paintEvent does
    // not keep resetting it.
    if (palette.color(QPalette::WindowText) == colour)
        return;
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    box->setPalette(palette);
}

void TPrint_IO::CheckBoxClick(QCheckBox *box)
{
    // An unreviewed item cannot be unticked.
    if (box->isEnabled() && !InformationOnlyReviewed(box->objectName()))
        box->setChecked(true);
    SetItemColour(box);
}

void TPrint_IO::btnAllClick(const QString &sender)
{
    const bool all = sender == QLatin1String("btnRfAll");
    for (QCheckBox *box : Boxes()) {
        // "All" ticks every enabled box. "None" unticks every box, and then CheckBoxClick ticks
        // again each enabled box that is still unreviewed.
        box->setChecked(all && box->isEnabled());
        if (!all)
            CheckBoxClick(box);
    }
}

void TPrint_IO::btnPrinterClick()
{
    RunPrinterSetup(this);
    Find<QLabel>(QStringLiteral("CurPrinter"))->setText(PrinterBoxText());
}

void TPrint_IO::btnPreviewClick()
{
    // The wait cursor and the disabled button are both undone by Restore, on every exit.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList classes;
    for (QCheckBox *box : Boxes())
        if (box->isChecked())
            classes << box->objectName();
    if (!data_)
        data_ = std::make_unique<TPrintedFormsData>();
    auto *button = Find<QPushButton>(QStringLiteral("btnPreview"));
    button->setEnabled(false);
    struct Restore {
        QPushButton *button;
        ~Restore()
        {
            QApplication::restoreOverrideCursor();
            button->setEnabled(true);
        }
    } restore{button};
    steps_.clear();
    try {
        data_->BuildReturnData();
        // Report file 1 is used here, where the download status screen uses 0, and layouts are
        // also required.
        data_->SelectReportFile(1);
        data_->RequireLayouts();
        data_->Project().deviceMargins = CurrentPrinterMargins();
        data_->OnPrint = [this] { DuloRvSystemPrint(); };
        data_->BuildPrefillData(classes);
        data_->BuildXMLDocument();
        data_->Execute();
    } catch (const std::exception &e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOKOnly);
    }
}

void TPrint_IO::DuloRvSystemPrint()
{
    // Ticked boxes are collected first so that the last one is known and no page break follows it.
    QList<QCheckBox *> ticked;
    for (QCheckBox *box : Boxes())
        if (box->isChecked())
            ticked << box;
    TReportProject &project = data_->Project();
    for (QCheckBox *box : ticked) {
        const QString name = box->objectName();
        // An item is marked reviewed before its report is looked up or run. A class with no
        // report, or one whose report throws, therefore still counts as reviewed.
        SetInformationOnlyReviewed(name, true);
        if (!project.HasReport(name))
            continue;
        try {
            project.SelectReport(name);
            BoxReportDataTexts(&project, name);
            data_->RunSelectedReport();
            steps_ << QStringLiteral("run ") + name;
        } catch (const std::exception &) {
            // A failing report is skipped; the others still print.
        }
        if (box != ticked.last()) {
            if (TReportOutput *output = data_->ReportOutput())
                output->NewPage();
            steps_ << QStringLiteral("page");
        }
    }
    // The notice is hidden as soon as this print leaves no unreviewed item.
    if (!UnreviewedInformationOnlyExists())
        Find<QWidget>(QStringLiteral("YellowBoxLbl"))->setVisible(false);
}

void TPrint_IO::CheckValid()
{
    const bool back = FrameWnd && FrameWnd->GoingBack;
    // Going back is always allowed. Going forward with an unreviewed item shows a message, refuses
    // to leave and puts focus on the preview button.
    if (!back && UnreviewedInformationOnlyExists()) {
        MessageDlg(QStringLiteral("Please preview or print your data before proceeding."), mtCustom, mbOKOnly, 0);
        LeaveAllowed = false;
        Find<QPushButton>(QStringLiteral("btnPreview"))->setFocus();
    }
    AnswerHandler = [this](QObject *sender) { UserYesNo(sender); };
}

void TPrint_IO::UserYesNo(QObject *sender)
{
    // Unlike PageAfterDownloadStatus, there is no 360 branch here: 350 ({3, 50}) once the rollover
    // question is answered, otherwise 11 ({0, 11}).
    const int page = RolloverGrentleAnswered() ? 350 : 11;
    InterviewPosition = {page / 100, page % 100};
    CurrentPage = page;
    // As on the download status screen, the Next button posts no screen message here.
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

}  // namespace dulo
