#include "prefill/screens/RolloverScreens.h"

#include "framework/GridRules.h"
#include "framework/MyGrids.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "prefill/base/RolloverMain.h"
#include "platform/BoundedFile.h"
#include "platform/PrivateFile.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "program/ScreenRegistry.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/InterviewPosition.h"
#include "store/ProgramState.h"
#include "store/ScreenConfig.h"
#include "store/VariableManager.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>

#include <cmath>

#include <sys/stat.h>

namespace dulo {

std::function<QString(const QString &, const QString &, const QString &)> ChooseFileToOpen =
    [](const QString &caption, const QString &folder, const QString &patterns) {
        QFileDialog dialog(nullptr, caption, folder, patterns);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                        : QString();
    };

namespace {

constexpr int kCandidateFiles = 1400;

QStringList ListOf(int field)
{
    if (GetFieldType(field) != dtList && !FieldIsEmpty(field))
        return {};
    if (!GetFieldLst(field))
        SetFieldLst(field, QStringList());
    return *GetFieldLst(field);
}

void AddFilesOf(const QString &folder, QStringList &list)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    // Matched without regard to case, as last year's file system did.
    for (const QFileInfo &info :
         dir.entryInfoList(QStringList{QStringLiteral("*.tax")}, QDir::Files | QDir::Readable, QDir::Name))
        list << info.absoluteFilePath();
}

}  // namespace

// ---- the shared page shape ---------------------------------------------------

TRolloverPage::TRolloverPage(QWidget *parent, const QString &name, const QString &caption) : TChildForm(parent)
{
    setObjectName(name);
    setWindowTitle(TVariableManager::ReplaceVariables(caption));
    HelpContext = 999;
}

void TRolloverPage::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    if (FrameWnd)
        FrameWnd->BtnIntHelp->hide();
    AnswerHandler = [this](QObject *sender) { Answer(sender); };
    ValidateCallback = [this](QObject *, TCloseAction &) {
        if (stay_) {
            stay_ = false;
            LeaveAllowed = false;
        }
    };
    FormShow();
}

void TRolloverPage::MoveTo(int page, QObject *sender)
{
    InterviewPosition = {page / 100, page % 100};
    CurrentPage = page;
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

bool TRolloverPage::IsYes(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnYes; }
bool TRolloverPage::IsNo(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnNo; }
bool TRolloverPage::IsNext(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnNext; }

void TRolloverPage::NotInHistory()
{
    if (FrameWnd)
        FrameWnd->AddToHistory = false;
}

QPushButton *TRolloverPage::AddButton(const QString &name, const QRect &bounds, const QString &caption,
                                      std::function<void()> onClick)
{
    Declare({decl::Button(name, bounds, caption)});
    auto *button = Find<QPushButton>(name);
    connect(button, &QPushButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
    return button;
}

TFileSelectPage::TFileSelectPage(QWidget *parent, const QString &name, const QString &caption, int listField,
                                 int columnWidth, const QString &title)
    : TRolloverPage(parent, name, caption), listField_(listField), columnWidth_(columnWidth)
{
    grid_ = new TMyStringGrid(this);
    grid_->setObjectName(QStringLiteral("FileGrid"));
    grid_->setGeometry(10, 90, 600, 200);
    grid_->SetColCount(1);
    grid_->SetFixedCols(0);
    grid_->SetRowCount(2);
    grid_->SetFixedRows(1);
    grid_->SetOptions(grid_->Options() | goRowSelect);
    grid_->SetCells(0, 0, TVariableManager::ReplaceVariables(title));
}

void TFileSelectPage::FormShow()
{
    const QStringList files = ListOf(listField_);
    grid_->SetRowHeights(0, 20);
    grid_->SetRowCount(std::max<int>(2, static_cast<int>(files.size()) + 1));
    int widest = 0;
    const QFontMetrics metrics(grid_->font());
    for (int i = 0; i < files.size(); ++i) {
        grid_->SetCells(0, i + 1, files[i]);
        widest = std::max(widest, metrics.horizontalAdvance(files[i]));
    }
    grid_->SetColWidths(0, widest > columnWidth_ ? static_cast<int>(std::lround(widest * 1.25)) : columnWidth_);
    if (!files.isEmpty())
        grid_->SetRow(1);
}

QString TFileSelectPage::SelectedFile() const
{
    const int row = grid_->Row();
    if (row < 1 || row >= grid_->RowCount())
        return {};
    return grid_->Cells(0, row);
}

QString CopyPickedFile(const QString &picked, const QString &folderName, const QString &failure, qint64 cap,
                       TBoundedFileKind kind)
{
    // The picked file is read once, before anything is written, and only
    // when it is a regular file within the cap: it is opened without
    // blocking, so a FIFO or a device is refused at once, and a huge file is
    // never copied. The copy is what was checked.
    const TBoundedRead read = ReadBoundedFile(picked, cap);
    if (read.refusal == TFileRefusal::NotRegular || read.refusal == TFileRefusal::TooLarge) {
        AppMessageDlg(BoundedReadRefusalText(picked, read, cap, kind), mtError, mbOKOnly);
        return {};
    }
    if (!read.ok()) {
        AppMessageDlg(failure, mtError, mbOKOnly);
        return {};
    }
    // The folder and its copies hold the taxpayer's details: the user's
    // alone.
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absoluteFilePath(folderName);
    if (!QDir().mkpath(folder) || ::chmod(QFile::encodeName(folder).constData(), 0700) != 0) {
        AppMessageDlg(QStringLiteral("Cannot create ") + folder, mtError, mbOKOnly);
        return {};
    }
    const QString name = QFileInfo(picked).fileName();
    const QString copy = QDir(folder).absoluteFilePath(name);
    const bool same = QFileInfo(picked).canonicalFilePath() == QFileInfo(copy).canonicalFilePath();
    const bool stored = same ? ::chmod(QFile::encodeName(copy).constData(), 0600) == 0 : WritePrivateFile(copy, read.bytes);
    if (!stored) {
        AppMessageDlg(failure, mtError, mbOKOnly);
        return {};
    }
    AppMessageDlg(QStringLiteral("Dulo has copied the file ") + name + QStringLiteral(" to ") + folder + QStringLiteral("."),
                  mtInformation, mbOKOnly);
    return copy;
}

// ---- page 11 ---------------------------------------------------------------------

TRollover01::TRollover01(QWidget *parent) : TRolloverPage(parent, QStringLiteral("TRollover01"), QStringLiteral("Rollover introduction"))
{
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 330},
        "<T1>Do you want to roll over your <V99998> tax return?<.>\n"
        "If you prepared your tax return last year with Dulo <V99998>, Dulo <V99999> can start this year's "
        "return from it.\n"
        "Rolled over: names and addresses, rental property details, descriptions from tables, capital "
        "allowance asset worksheets and the closing values of depreciating assets.\n"
        "Not rolled over: baby bonus claim details, capital gains and losses, items A1 and A2, spouse details "
        "when you had no spouse at 30 June <V99998>, employer lump sum payments, employment termination "
        "payments, lump sum payments in arrears, and numeric values in general.\n"
        "Dulo looks for your <V99998> files in the folder dulo2007 in your home folder and in your data "
        "folder; you can also browse for the file.")});
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        if (id == 99999)
            tag = QStringLiteral("2008");
        else if (id == 99998)
            tag = QStringLiteral("2007");
    };
}

QStringList TRollover01::FindLastYearFiles()
{
    const QString name = QString::asprintf("dulo%.4d", 2007);
    QStringList files;
    AddFilesOf(QDir::home().absoluteFilePath(name), files);
    AddFilesOf(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).absoluteFilePath(name), files);
    SetFieldLst(kCandidateFiles, files);
    return files;
}

void TRollover01::FormShow()
{
    SetPrefillFlag(QStringLiteral("rolloverGrentleAnswered"), true);
    SetFieldLst(kCandidateFiles, QStringList());
}

void TRollover01::Answer(QObject *sender)
{
    if (IsYes(sender))
        MoveTo(FindLastYearFiles().isEmpty() ? 12 : 13, sender);
    else if (IsNo(sender))
        MoveTo(21, sender);
}

// ---- page 12 ---------------------------------------------------------------------

TRollover02::TRollover02(QWidget *parent)
    : TRolloverPage(parent, QStringLiteral("TRollover02"), QStringLiteral("Dulo <@LastYear> file not found"))
{
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "<T1>Dulo could not find your <@LastYear> tax file<.>\n"
                           "Press Browse to look for the file you saved with Dulo <@LastYear>, or Cancel rollover "
                           "to go on without it.")});
    AddButton(QStringLiteral("btnBrowse"), {10, 230, 120, 27}, QStringLiteral("&Browse"), [this] { btnBrowseClick(); });
    AddButton(QStringLiteral("btnCancel"), {140, 230, 140, 27}, QStringLiteral("Cancel &rollover"),
              [this] { btnCancelClick(); });
}

void TRollover02::FormShow() { ListOf(kCandidateFiles); }

void TRollover02::btnBrowseClick()
{
    const QString picked =
        ChooseFileToOpen(windowTitle(), QDir::homePath(), QStringLiteral("Dulo data files (*.[tT][aA][xX])"));
    if (picked.isEmpty())
        return;
    QStringList list = ListOf(kCandidateFiles);
    const QString name = QFileInfo(picked).fileName();
    list.removeIf([&name](const QString &entry) { return QFileInfo(entry).fileName().compare(name, Qt::CaseInsensitive) == 0; });
    const QString copy = CopyPickedFile(
        picked, QString::asprintf("dulo%.4d data files", 2008),
        QString::asprintf("Dulo was not able to copy the selected %.4d data file. Please try again.", 2007),
        kMaxReturnFileSize, TBoundedFileKind::ReturnFile);
    if (copy.isEmpty())
        return;
    list << copy;
    SetFieldLst(kCandidateFiles, list);
    MoveTo(13);
}

void TRollover02::btnCancelClick() { MoveTo(21); }

// ---- page 13 ---------------------------------------------------------------------

TRollover04::TRollover04(QWidget *parent)
    : TFileSelectPage(parent, QStringLiteral("TRollover04"), QStringLiteral("Select your Dulo <@LastYear> file"),
                      kCandidateFiles, 395, QStringLiteral("Select your Dulo <@LastYear> file"))
{
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 70},
                      "<T1>Select the tax file you want to roll over<.>\n"
                      "Then press Yes to roll it over into this year's return, or No to browse for another file."),
        decl::Label("lblTfn", {10, 300, 160, 20}, "Your tax file number"),
        decl::Edit("edtTfn", {180, 300, 120, 21}, 1),
    });
    Find<TTaxEdit>(QStringLiteral("edtTfn"))->setReadOnly(true);
    AddButton(QStringLiteral("btnRollOverCancel"), {10, 340, 140, 27}, QStringLiteral("Cancel &rollover"),
              [this] { btnRollOverCancelClick(); });
}

bool TRollover04::CheckSelection()
{
    if (!SelectedFile().isEmpty())
        return true;
    ShowInformation(QStringLiteral("You must select the tax file you wish to roll over from the list of files displayed."));
    return false;
}

void TRollover04::Answer(QObject *sender)
{
    if (IsNo(sender)) {
        MoveTo(12, sender);
        return;
    }
    if (!IsYes(sender) || !CheckSelection())
        return;
    switch (RunRollOver(SelectedFile())) {
    case TRollOverOutcome::Rolled: MoveTo(14, sender); break;
    case TRollOverOutcome::TfnMismatch: MoveTo(15, sender); break;
    case TRollOverOutcome::WrongYear:
        return;   // stays, without the show message
    case TRollOverOutcome::Stayed: MoveTo(13, sender); break;
    }
}

void TRollover04::btnRollOverCancelClick() { MoveTo(21); }

// ---- pages 14 to 17 ------------------------------------------------------------

TRollover05::TRollover05(QWidget *parent) : TRolloverPage(parent, QStringLiteral("TRollover05"), QStringLiteral("Data rollover"))
{
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "<T1>Your data has been rolled over<.>\n"
                           "Please review all rolled over data. Items you have not yet visited are highlighted in "
                           "the summary, and you can lodge online only when every item has been reviewed.")});
}

void TRollover05::FormShow()
{
    NotInHistory();
    SetPrefillFlag(QStringLiteral("hasRolloverData"), true);
}

void TRollover05::Answer(QObject *sender)
{
    if (IsNext(sender))
        MoveTo(21, sender);
}

TRollover06::TRollover06(QWidget *parent) : TRolloverPage(parent, QStringLiteral("TRollover06"), QStringLiteral("TFN mismatch"))
{
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 120},
                      "<T1>The file could not be rolled over<.>\n"
                      "The tax file number in last year's file does not match the one in this year's return. "
                      "Is the tax file number shown below correct?"),
        decl::Label("lblTfn", {10, 140, 160, 20}, "Your tax file number"),
        decl::Edit("edtTfn", {180, 140, 120, 21}, 1),
    });
    Find<TTaxEdit>(QStringLiteral("edtTfn"))->setReadOnly(true);
}

void TRollover06::Answer(QObject *sender)
{
    if (IsYes(sender))
        MoveTo(16, sender);
    else if (IsNo(sender))
        MoveTo(17, sender);
}

TRollover07::TRollover07(QWidget *parent) : TRolloverPage(parent, QStringLiteral("TRollover07"), QStringLiteral("Check your file"))
{
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "<T1>Check your file<.>\n"
                           "The file may be the wrong file, may not have been saved with last year's Dulo, may not "
                           "be on this computer, may hold another tax file number, or may be damaged.\n"
                           "Press Select to choose another file from the list, Locate to browse for it, or Next to "
                           "go on without rolling over.")});
    AddButton(QStringLiteral("btnBrowse"), {10, 230, 120, 27}, QStringLiteral("&Select"), [] { MoveTo(13); });
    AddButton(QStringLiteral("LocButton1"), {140, 230, 120, 27}, QStringLiteral("&Locate"), [] { MoveTo(12); });
}

void TRollover07::FormShow() { NotInHistory(); }

void TRollover07::Answer(QObject *sender)
{
    if (IsNext(sender))
        MoveTo(21, sender);
}

TRollover08::TRollover08(QWidget *parent) : TRolloverPage(parent, QStringLiteral("TRollover08"), QStringLiteral("Change your TFN"))
{
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 100},
                      "<T1>Change your tax file number<.>\n"
                      "Type your correct tax file number and press Next to select your file again."),
        decl::Label("lblTfn", {10, 120, 160, 20}, "Your tax file number"),
        decl::Edit("edtTfn", {180, 120, 120, 21}, 1),
    });
}

void TRollover08::FormShow() { NotInHistory(); }

void TRollover08::Answer(QObject *sender)
{
    if (!IsNext(sender))
        return;
    auto *box = Find<TTaxEdit>(QStringLiteral("edtTfn"));
    bool allowed = true;
    CheckTfnChangeAgainstPrefill(box, nullptr, allowed);
    if (allowed) {
        MoveTo(13, sender);
    } else {
        box->setText(GetFieldStr(1));
        StayOnce();
    }
}

void RegisterRolloverScreens()
{
    RegisterScreen<TRollover01>(QStringLiteral("TRollover01"));
    RegisterScreen<TRollover02>(QStringLiteral("TRollover02"));
    RegisterScreen<TRollover04>(QStringLiteral("TRollover04"));
    RegisterScreen<TRollover05>(QStringLiteral("TRollover05"));
    RegisterScreen<TRollover06>(QStringLiteral("TRollover06"));
    RegisterScreen<TRollover07>(QStringLiteral("TRollover07"));
    RegisterScreen<TRollover08>(QStringLiteral("TRollover08"));
}

}  // namespace dulo
