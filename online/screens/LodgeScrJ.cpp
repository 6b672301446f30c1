#include "online/screens/LodgeScrJ.h"

#include "framework/Savebox.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "online/base/LodgmentPackage.h"
#include "online/base/LodgmentText.h"
#include "prefill/base/PaymentSummarySections.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillRows.h"
#include "prefill/base/PrefillSection.h"
#include "program/AboutForm.h"
#include "program/FrameWnd.h"
#include "program/MainForm.h"
#include "program/ScreenRegistry.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ErrorCodes.h"
#include "store/FieldRoutines.h"
#include "store/LodgedLock.h"
#include "store/LodgmentRoutines.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "store/ScreenConfig.h"
#include "store/TableLists.h"
#include "store/WorksheetTotals.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>

#include <cmath>
#include <cstdio>

#include <utility>
namespace dulo {

namespace {

const QString kBar = QStringLiteral("|");

// The entered amount and tax withheld of the row of a payment summary table
// whose id column holds `id` (either "0" when empty or without a row).
std::pair<QString, QString> EnteredAmounts(int table, int columns, int idColumn, const QString &id)
{
    std::pair<QString, QString> amounts{QStringLiteral("0"), QStringLiteral("0")};
    const QStringList *list = GetFieldLst(table);
    if (!list)
        return amounts;
    for (qsizetype row = 0; row + columns <= list->size(); row += columns) {
        if (list->at(row + idColumn - 1).compare(id, Qt::CaseInsensitive) != 0)
            continue;
        const QString amount = list->at(row + 1);
        const QString withheld = list->at(row + 2);
        amounts = {amount.isEmpty() ? QStringLiteral("0") : amount, withheld.isEmpty() ? QStringLiteral("0") : withheld};
        break;
    }
    return amounts;
}

// The n-th (from 1) element of `member` that passes `keep`; none when fewer.
const TRemotable *NthElement(const TRemotable *response, const QString &member, int n,
                             const std::function<bool(const TRemotable &)> &keep)
{
    if (!response || n < 1)
        return nullptr;
    int seen = 0;
    for (const auto &e : PrefillElements(response, member))
        if (e && keep(*e) && ++seen == n)
            return e.get();
    return nullptr;
}

int NumberAfter(const QString &id, int prefixLength)
{
    bool ok = false;
    const int n = id.mid(prefixLength).toInt(&ok);
    return ok ? n : 0;
}

QString Record(const char *kind, const QString &description, const QString &downloaded, const QString &entered,
               const QString &downloadedWithheld, const QString &enteredWithheld, const QStringList &list, qsizetype at)
{
    return QLatin1String(kind) + kBar + description + kBar + downloaded + kBar + entered + kBar + downloadedWithheld +
           kBar + enteredWithheld + kBar + list.value(at + 3) + kBar + list.value(at + 4) + kBar + QStringLiteral("^^^");
}

bool GovtLabel(const TRemotable &e, const char *label)
{
    return PrefillText(e, QStringLiteral("TaxReturnLabel")) == QLatin1String(label);
}

}  // namespace

QString TLodgeScrJ::SystemInfo()
{
    QString s = QStringLiteral("SI|");
    if (VisionImpairedMode)
        s += QStringLiteral("Vision|");
    int width = 0, height = 0, depth = 0, dpiX = 0, dpiY = 0;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        width = screen->size().width();
        height = screen->size().height();
        depth = screen->depth();
        dpiX = qRound(screen->logicalDotsPerInchX());
        dpiY = qRound(screen->logicalDotsPerInchY());
    }
    const int caption = QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
    s += QStringLiteral("X=%1|Y=%2|Depth=%3|DPIX=%4|DPIY=%5|Caption=%6|")
             .arg(width)
             .arg(height)
             .arg(depth)
             .arg(dpiX)
             .arg(dpiY)
             .arg(caption);
    s += QStringLiteral("Windows=") + SystemOSVersionText + kBar;
    s += QStringLiteral("Mem=") + SystemMemoryText + kBar;
    return s;
}

QString TLodgeScrJ::PrefillSummary(bool &changed)
{
    changed = false;
    const QDomElement prefill = ReadScreenConfig().GetNode(QStringLiteral("Prefill"));
    if (prefill.isNull())
        return QString();
    const std::unique_ptr<TRemotable> response = LoadPrefillResponseObject();
    QString summary;
    for (QDomElement item = prefill.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        if (!item.hasAttribute(QStringLiteral("id")) || !item.hasAttribute(QStringLiteral("prefillStatus")))
            continue;
        const QString className = item.attribute(QStringLiteral("class"));
        const QString statusText = item.attribute(QStringLiteral("prefillStatus"));
        if (className.isEmpty() || statusText.isEmpty())
            continue;
        const int status = statusText.trimmed().toInt();
        const QString segment = item.attribute(QStringLiteral("messageSegmentTag")).trimmed();
        const bool segmentAnswered = !segment.isEmpty() && FieldHasAnswer(segment.toInt());
        if (!(status >= 1 && status <= 3) && !segmentAnswered)
            continue;
        const std::unique_ptr<TPrefillSection> section = CreatePrefillSection(className);
        IPrefillSection *prefillSection = section ? AsPrefillSection(section.get()) : nullptr;
        if (!prefillSection)
            continue;
        section->SetResponse(response.get());
        section->ItemId = item.attribute(QStringLiteral("id"));
        summary += prefillSection->Summary();
        if (section->Changed)
            changed = true;
    }
    return summary;
}

QString TLodgeScrJ::PrefillFlags(bool summaryChanged)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1|") : QStringLiteral("0|"); };
    return flag(PrefillFlag(kSourcePrefill)) + flag(summaryChanged) + flag(PrefillFlag(kSourceRollover)) +
           flag(PrefillFlag(kSourceGrentle)) + flag(FieldChecked(2384));
}

QString TLodgeScrJ::PaymentSummaryRecords()
{
    const QStringList *item5 = GetFieldLst(2367);
    const QStringList *item6 = GetFieldLst(2368);
    if ((!item5 || item5->isEmpty()) && (!item6 || item6->isEmpty()))
        return QString();
    const std::unique_ptr<TRemotable> response = LoadPrefillResponseObject();
    const QString govt = QStringLiteral("GovtPaymentSummary");
    QString records;
    if (item5) {
        for (qsizetype at = 0; at + 6 <= item5->size(); at += 6) {
            const QString id = item5->at(at + 5);
            const auto [entered, enteredWithheld] = EnteredAmounts(401, 8, 7, id);
            if (id.startsWith(QLatin1String("CL"), Qt::CaseInsensitive)) {
                const TRemotable *e = NthElement(response.get(), govt, NumberAfter(id, 2),
                                                 [](const TRemotable &s) { return GovtLabel(s, "5"); });
                if (e)
                    records += Record("Y5", TCLPrefill::PaymentDescription(*e), TCLPrefill::TaxableAmountText(*e),
                                      entered, TCLPrefill::TaxWithheldText(*e), enteredWithheld, *item5, at);
            } else {
                const TRemotable *e = NthElement(response.get(), QStringLiteral("IndividualNonBusinessPaymentSummary"),
                                                 NumberAfter(id, 4), &TDINBPrefill::HasCDEPAmount);
                if (e)
                    records += Record("Y5", TDINBPrefill::CDEPDescription(*e), TDINBPrefill::CDEPAmountText(*e),
                                      entered, TDINBPrefill::CDEPTaxWithheldText(*e), enteredWithheld, *item5, at);
            }
        }
    }
    if (item6) {
        for (qsizetype at = 0; at + 6 <= item6->size(); at += 6) {
            const QString id = item6->at(at + 5);
            const auto [entered, enteredWithheld] = EnteredAmounts(402, 6, 6, id);
            const TRemotable *e = NthElement(response.get(), govt, NumberAfter(id, 2),
                                             [](const TRemotable &s) { return GovtLabel(s, "6"); });
            if (e)
                records += Record("Y6", TCLPrefill::PaymentDescription(*e), TCLPrefill::TaxableAmountText(*e), entered,
                                  TCLPrefill::TaxWithheldText(*e), enteredWithheld, *item6, at);
        }
    }
    return records;
}

QString TLodgeScrJ::RefundOrPayable()
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2Lf", std::fabs(GetFieldVal(675)));
    QString digits = QString::fromLatin1(buf);
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    for (qsizetype at = dot - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return digits;
}

TLodgementInput TLodgeScrJ::BuildLodgementInput(const TDuloLodgement &r)
{
    TLodgementInput in;
    in.GivenName = GetFieldStr(576);
    in.FamilyName = GetFieldStr(7);
    in.LodgmentDay = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    in.DateOfBirth = GetFieldStr(27);
    in.PackageLength = QString::number(r.Package.size());
    in.TokenStamp = r.TokenStamp;
    in.Token = r.Token;
    in.IncomeYear = QStringLiteral("2008");
    in.RefundOrPayable = RefundOrPayable();
    in.ReturnKind = QStringLiteral("SI");
    in.Postcode = GetFieldStr(15);
    in.Package = r.Package;
    in.WrappedKey = r.WrappedKey;
    in.SystemInfo = SystemInfo();
    bool changed = false;
    in.PrefillSummary = PrefillSummary(changed);   // before the flags: the second flag comes from here
    in.PrefillFlags = PrefillFlags(changed);
    in.PaymentSummaryRecords = PaymentSummaryRecords();
    return in;
}

// ---- the sending page (8213) ------------------------------------------------------------

TLodgeScrJ::TLodgeScrJ(QWidget *parent)
    : TVerificationPage(parent, QStringLiteral("TLodgeScrJ"), QStringLiteral("Lodging online with the Quarbel"))
{
    TChildForm::Declare(
        {decl::TextLbl("TextLbl1", {10, 10, 600, 40},
                       "<T1>To lodge online, enter your password and click Lodge to the Quarbel.<.>"),
         decl::Label("lblPIC", {10, 60, 100, 21}, "Password"),
         decl::Button("btnLodge", {300, 58, 200, 27}, "&Lodge to the Quarbel"),
         decl::TextLbl("TextLbl2", {10, 100, 600, 40},
                       "You are responsible for the information in your return, even when someone else\n"
                       "helped you prepare it."),
         decl::TextLbl("TextLbl3", {10, 150, 480, 40},
                       "If you have lost your password or need a new one, you must go through\n"
                       "the verification process again: click New password."),
         decl::Button("btnNewPassword", {500, 150, 110, 27}, "N&ew password"),
         decl::TextLbl("TextLbl4", {10, 200, 600, 60},
                       "<T1>Important information<.>\n"
                       "Your return is sent to the Dulo server over a secure session. A confirmation receipt\n"
                       "shows your lodgment reference number and the date and time of lodgment."),
         decl::TextLbl("TextLbl5", {10, 270, 600, 40},
                       "You must record your lodgment details, as this is your record of the successful\n"
                       "lodgment. <C12;J574>Privacy information<.>"),
         decl::TextLbl("TextLbl6", {10, 320, 600, 30},
                       "If you do not receive a confirmation receipt of your lodgment, try and lodge again."),
         decl::Label("Label1", {10, 360, 600, 21}, "Lodgment in progress – wait for confirmation of lodgment.")});
    edtPIC = new QLineEdit(this);
    edtPIC->setObjectName(QStringLiteral("edtPIC"));
    edtPIC->setGeometry(120, 60, 170, 23);
    // Only hexadecimal digits get in (other keys are dropped); shown upper case.
    edtPIC->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]*")), edtPIC));
    connect(edtPIC, &QLineEdit::textEdited, edtPIC, [this](const QString &text) {
        const int at = edtPIC->cursorPosition();
        edtPIC->setText(text.toUpper());
        edtPIC->setCursorPosition(at);
    });
    setTabOrder(edtPIC, Find<QPushButton>(QStringLiteral("btnLodge")));
    btnLodge = Find<QPushButton>(QStringLiteral("btnLodge"));
    btnNewPassword = Find<QPushButton>(QStringLiteral("btnNewPassword"));
    Label1 = Find<QLabel>(QStringLiteral("Label1"));
    Progress1 = new QProgressBar(this);
    Progress1->setObjectName(QStringLiteral("Progress1"));
    Progress1->setGeometry(10, 390, 600, 20);
    Progress1->setRange(0, 100);
    Progress1->setValue(0);
    Progress1->hide();
    Label1->hide();
    connect(btnLodge, &QPushButton::clicked, this, [this] { RunRestoringCursor([this](QWidget *) { Lodge(); }, this); });
    connect(btnNewPassword, &QPushButton::clicked, this, [this] {
        ValidateCallback = nullptr;
        MoveToScreen(ShownSection(), 5);
    });
}

void TLodgeScrJ::showEvent(QShowEvent *event)
{
    TVerificationPage::showEvent(event);
    for (int i = 1; i <= 6; ++i)
        Find<TTextLbl>(QStringLiteral("TextLbl%1").arg(i))->SetCurrentSection(1);
    if (FrameWnd)
        FrameWnd->BtnNext->hide();
    edtPIC->setFocus();
}

bool TLodgeScrJ::CheckPassword(const QString &password)
{
    if (password.size() == 16)
        return true;
    AppMessageDlg(password.isEmpty() ? QStringLiteral("You have not entered your password. Enter before proceeding.")
                                     : QStringLiteral("The password you entered is invalid. Re-enter it."),
                  mtError, mbOKOnly);
    if (edtPIC->isVisible() && edtPIC->isEnabled())
        edtPIC->setFocus();
    return false;
}

void TLodgeScrJ::EndProgress()
{
    Progress1->setValue(0);
    Progress1->hide();
    Label1->hide();
    update();
}

void TLodgeScrJ::Lodge()
{
    if (FileIsLodged() &&
        AppMessageDlg(QStringLiteral("This data file has already been lodged and can only be re-lodged if requested to "
                                     "do so by the Quarbel.\n\nHave you been requested to re-lodge this file by the "
                                     "Quarbel?"),
                      mtConfirmation, mbYesNo) != mrYes)
        return;
    DeleteWorkFiles();
    const QString password = edtPIC->text();
    if (!CheckPassword(password))
        return;
    if (!AskToConnectToInternet(this))
        return;
    Label1->show();
    Progress1->show();
    SetFrameButtons(FrameWnd, false, false, false);
    Progress1->setValue(5);
    try {
        const QString applicationCode = ApplicationCodeOf(QFileInfo(RequestProgramFile()).fileName());
        TDuloLodgement token;
        PrepareCommunicator(token);
        token.RequestToken(GetTFNWithoutSpaces(), password, applicationCode);
        Progress1->setValue(25);
        if (!token.ServerText.trimmed().isEmpty() && !ShowServerMessage(token.ServerText)) {
            SetFrameButtons(FrameWnd, true, true, true);
            EndProgress();
            return;
        }
        if (token.Status == 0) {
            SendLodgement(token, applicationCode);
        } else if (token.Status == 3067) {
            MoveToScreen(0, 52);
        } else {
            QString line;
            ShowServerError(token.Status, token.Message, true, line);
        }
        DeleteLodgmentFiles();
        SetFrameButtons(FrameWnd, true, true, true);
        // Kept in memory for the next attempt; the saved file never holds it,
        // so keeping it is no change to the return (a lodged file, which
        // cannot be saved, would otherwise ask to be saved on closing).
        const bool changed = DataChanged;
        SetFieldStr(1482, password);
        DataChanged = changed;
        EndProgress();
    } catch (const std::exception &e) {
        // However the attempt broke off, the user is never left with the
        // frame's buttons disabled.
        SetFrameButtons(FrameWnd, true, true, true);
        EndProgress();
        TDuloExceptionHandler::HandleException(this, e);
    }
}

void TLodgeScrJ::SendLodgement(TDuloLodgement &token, const QString &applicationCode)
{
    WorksheetTotals(1486);
    CreateOXRFile();
    Progress1->setValue(35);
    const QString taxFileNumber = GetTFNWithoutSpaces();
    EncryptLodgmentPackage(taxFileNumber, token.ServerKey, token.Package, token.WrappedKey);
    Progress1->setValue(50);
    TDuloLodgement lodgement(token);
    PrepareCommunicator(lodgement);
    const TLodgementInput input = BuildLodgementInput(lodgement);
    Progress1->setValue(60);
    lodgement.SendReturn(taxFileNumber, applicationCode, input);
    const int section = ShownSection();
    switch (lodgement.Status) {
    case 0:
        Progress1->setValue(100);
        StoreReceipt(lodgement);
        ValidateCallback = nullptr;
        InterviewPosition = {section, 19};
        break;
    case 3001:
    case 3002:
        ValidateCallback = nullptr;
        InterviewPosition = {section, 14};
        break;
    case 3003:
    case 3004:
        ValidateCallback = nullptr;
        InterviewPosition = {section, 16};
        break;
    case 3052: {
        ValidateCallback = nullptr;
        SetFieldStr(1491, QString());
        SetFieldStr(1491, lodgement.Message);
        QString line;
        ShowServerError(lodgement.Status, lodgement.Message, true, line);
        QCoreApplication::processEvents();
        SetFrameButtons(FrameWnd, true, true, true);
        EndProgress();
        return;
    }
    default:
        ValidateCallback = nullptr;
        SetFieldStr(1491, QString());
        SetFieldStr(1491, lodgement.Message);
        InterviewPosition = {section, 17};
        break;
    }
    DeleteLodgmentFiles();
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

void TLodgeScrJ::StoreReceipt(const TDuloLodgement &lodgement)
{
    SetFieldStr(1479, lodgement.LodgmentReference);
    SetFieldStr(1480, lodgement.Token);
    SetFieldStr(1478, lodgement.LodgmentDate);
    SetFieldStr(1490, lodgement.LodgmentTime);
    ClearField(1453);
    if (SaveReturnFile(CurrentReturnFileName)) {
        DataChanged = false;
    } else {
        // The lodgment went through: the receipt must still be shown and the
        // return kept. "Error saving data" has been shown; the user may now
        // save under another name.
        if (!FileIsLodged())
            SetLodgedMarker();
        auto *main = FrameWnd ? qobject_cast<TMainForm *>(FrameWnd->window()) : nullptr;
        if (main && main->ExecFileBox) {
            TfrmSaveBox box(main);
            box.SetSaveMode();
            box.SetFileName(QFileInfo(CurrentReturnFileName).fileName());
            if (main->ExecFileBox(box) && SaveReturnFile(box.FileName())) {
                CurrentReturnFileName = box.FileName();
                DataChanged = false;
            }
        }
    }
    if (UpdateMainCaption)
        UpdateMainCaption();
}

void RegisterLodgeScrJ() { RegisterScreen<TLodgeScrJ>(QStringLiteral("TLodgeScrJ")); }

}  // namespace dulo
