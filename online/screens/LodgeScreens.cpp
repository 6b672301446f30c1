#include "online/screens/LodgeScreens.h"

#include "framework/GridRules.h"
#include "framework/SharedUIRoutines.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "online/screens/ScreenPrint.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ErrorCodes.h"
#include "store/FieldRoutines.h"
#include "store/LodgmentRoutines.h"
#include "store/PersonDetails.h"
#include "store/PersonalTitles.h"
#include "store/ProgramState.h"
#include "store/VariableManager.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>

namespace dulo {

namespace {

const char *const kEmailMessage =
    "Enter a valid email address in the form: jsmith@example.com.au. If you do not have an email address, leave this "
    "field blank.";

// Every field the two forms store before the registration.
constexpr int kWrittenFields[] = {1471, 1472, 1473, 1474, 1475, 1476, 1477, 1483, 1485,
                                  1486, 1487, 1488, 1489, 2169, 2332, 2333, 2334, 2335};

QString Text(const QLineEdit *box) { return box->text().trimmed(); }

// Runs `action` when the widget loses the focus.
class TFocusOut : public QObject {
public:
    TFocusOut(QWidget *widget, std::function<void()> action) : QObject(widget), action_(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && action_)
            action_();
        return false;
    }

private:
    std::function<void()> action_;
};

QComboBox *NewCombo(QWidget *parent, const char *name, const QRect &bounds, const QStringList &items)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setGeometry(bounds);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    InstallComboKeySearch(combo);   // typing finds the item
    return combo;
}

void SetIndexOrNone(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(text.isEmpty() ? -1 : combo->findText(text));
}

}  // namespace

bool LodgerEmailValid(const QString &address)
{
    if (address.isEmpty())
        return true;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 1 || address.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return false;
    const QString domain = address.mid(at + 1);
    // A dot right after the "@" is refused as well: no mail domain starts so.
    if (domain.startsWith(QLatin1Char('.')) || domain.contains(QLatin1String("..")) || address.endsWith(QLatin1Char('.')))
        return false;
    return domain.indexOf(QLatin1Char('.'), 1) >= 1;
}

// ---- the two forms ------------------------------------------------------------------

TLodgerForm::TLodgerForm(QWidget *parent, const QString &name, const QString &caption)
    : TVerificationPage(parent, name, caption)
{
    ShowNextButton = true;
    resize(625, 477);
}

void TLodgerForm::DeclareContact(int top, int emailLength)
{
    TChildForm::Declare({decl::Label("lblAreaCode", {10, top, 120, 21}, "Contact area code"),
                         decl::Edit("edAreaCode", {140, top, 60, 21}, 0).Max(4).Chars("0..9"),
                         decl::Label("lblPhone", {220, top, 60, 21}, "Phone"),
                         decl::Edit("edPhone", {290, top, 150, 21}, 0).Max(15).Chars("0..9"),
                         decl::Label("lblEmail", {10, top + 30, 120, 21}, "E-mail address"),
                         decl::Edit("edEmail", {140, top + 30, 470, 21}, 0).Max(emailLength),
                         decl::Button("btnChange", {10, top + 70, 100, 27}, "&Change"),
                         decl::Button("btnPostal", {120, top + 70, 180, 27}, "&Postal address details")});
    edAreaCode = Find<TTaxEdit>(QStringLiteral("edAreaCode"));
    edPhone = Find<TTaxEdit>(QStringLiteral("edPhone"));
    edEmail = Find<TTaxEdit>(QStringLiteral("edEmail"));
    connect(Find<QPushButton>(QStringLiteral("btnChange")), &QPushButton::clicked, this, [this] { ChangeClick(); });
    connect(Find<QPushButton>(QStringLiteral("btnPostal")), &QPushButton::clicked, this, [this] { PostalClick(); });
}

void TLodgerForm::showEvent(QShowEvent *event)
{
    TVerificationPage::showEvent(event);
    ValidateCallback = [this](QObject *, TCloseAction &) {
        // Only a forward move by Next registers; the navigator, Prev and the
        // buttons of the form leave without it.
        if (!byNext_ || (FrameWnd && FrameWnd->GoingBack))
            return;
        byNext_ = false;
        if (!CheckForm()) {
            LeaveAllowed = false;
            return;
        }
        SaveLodgmentFields();
        // The kept copy covers ten of the fields the forms write; a failed
        // registration must leave every one of them as it was.
        QList<std::pair<int, QString>> written;
        for (int field : kWrittenFields)
            written.append({field, GetFieldStr(field)});
        StoreEntries();
        if (!RunRestoringCursorResult([this](QWidget *) { return RegisterRequest(); }, this)) {
            RestoreLodgmentFields();
            for (const auto &[field, text] : written)
                SetFieldStr(field, text);
            LeaveAllowed = false;
        }
    };
}

void TLodgerForm::Answer(QObject *sender)
{
    byNext_ = FrameWnd && sender == FrameWnd->BtnNext;
    InterviewPosition = {ShownSection(), ShownPageIndex % 100 + 1};
}

bool TLodgerForm::Fail(const QString &message, QWidget *focus)
{
    AppMessageDlg(message, mtInformation, mbOKOnly);
    if (focus && focus->isVisible() && focus->isEnabled())
        focus->setFocus();
    return false;
}

bool TLodgerForm::CheckContact()
{
    if (!Text(edAreaCode).isEmpty() && Text(edPhone).isEmpty())
        return Fail(QStringLiteral("If an area code is entered, then a phone number must also be entered."), edPhone);
    if (Text(edAreaCode).isEmpty() && !Text(edPhone).isEmpty())
        return Fail(QStringLiteral("If a phone number is entered, then an area code must also be entered."), edAreaCode);
    if (!LodgerEmailValid(Text(edEmail)))
        return Fail(QLatin1String(kEmailMessage), edEmail);
    return true;
}

bool TLodgerForm::RegisterRequest()
{
    const int section = ShownSection();
    const int screen = ShownPageIndex % 100;
    if (!AskToConnectToInternet(this)) {
        InterviewPosition = {section, screen};
        return false;
    }
    int status = 0;
    QString message;
    QString password;
    QString reference;
    {
        TFrameButtonsGuard buttons(FrameWnd);
        TDuloVerify request;
        PrepareCommunicator(request);
        TRegistrationInput input;
        input.FillFromReturn();
        input.AreaCode = Text(edAreaCode);
        input.Phone = Text(edPhone);
        input.Email = Text(edEmail);
        FillRegistration(input);
        request.Register(GetTFNWithoutSpaces(), QStringLiteral("2008"), PriorLodger(), input,
                         ApplicationCodeOf(QFileInfo(RequestProgramFile()).fileName()));
        if (!request.ServerText.trimmed().isEmpty() && !ShowServerMessage(request.ServerText)) {
            InterviewPosition = {section, screen};
            return false;
        }
        status = request.Status;
        message = request.Message;
        password = request.NewPassword;
        reference = request.RegistrationReference;
    }
    if (status == 0) {
        SetFieldStr(1482, password);
        SetFieldStr(1481, reference);
        InterviewPosition = {section, screen + SuccessStep()};
        return true;
    }
    if (status == 2001 && !PriorLodger()) {
        InterviewPosition = {section, screen - 1};   // the lock-out page
        return true;
    }
    if (status == 3067) {
        InterviewPosition = {0, 52};
        return true;
    }
    QString line;
    ShowServerError(status, message, true, line);
    return false;
}

void TLodgerForm::ChangeClick()
{
    const int section = ShownSection();
    int screen = 21;
    if (section == 3 || section == 8 || section == 13 || section == 28 || section == 63)
        screen = 25;
    else if (section == 79)
        screen = 66;
    MoveToScreen(section, screen);
}

void TLodgerForm::PostalClick()
{
    SetFieldChecked(1333);
    VerificationReturnPage = ShownPageIndex;
    MoveToScreen(2, 3);
}

// ---- 8207 / 7954 / 313 ---------------------------------------------------------------

TLodgeScrD::TLodgeScrD(QWidget *parent)
    : TLodgerForm(parent, QStringLiteral("TLodgeScrD"), QStringLiteral("First time lodger – Verification form"))
{
    TChildForm::Declare(
        {decl::TextLbl("TextLbl1", {10, 10, 600, 90},
                       "<T1>First time lodger – verify your identity<.>\n"
                       "Check your details below: they are sent to the Quarbel to verify your identity for <V99999>.\n"
                       "Tax file number: <V1>\nDate of birth: <V2>"),
         decl::Label("lblTitle", {10, 110, 120, 21}, "Title"),
         decl::Label("lblFamilyName", {10, 140, 120, 21}, "Family name"),
         decl::Edit("edFamilyName", {140, 140, 300, 21}, 0).Max(30),
         decl::Label("lblGivenName", {10, 170, 120, 21}, "Given name"),
         decl::Edit("edGivenName", {140, 170, 200, 21}, 0).Max(15),
         decl::Label("lblOtherNames", {10, 200, 120, 21}, "Other names"),
         decl::Edit("edOtherNames", {140, 200, 300, 21}, 0).Max(30)});
    DeclareContact(240, 76);
    QStringList titles;
    FillTitleList(titles, true);
    cmbTitle = NewCombo(this, "cmbTitle", {140, 110, 200, 23}, titles);
    setTabOrder(cmbTitle, Find<TTaxEdit>(QStringLiteral("edFamilyName")));
    edFamilyName = Find<TTaxEdit>(QStringLiteral("edFamilyName"));
    edGivenName = Find<TTaxEdit>(QStringLiteral("edGivenName"));
    edOtherNames = Find<TTaxEdit>(QStringLiteral("edOtherNames"));
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        if (id == 1)
            tag = GetFieldStr(1);
        else if (id == 2)
            tag = GetFieldStr(27);
        else if (id == 99999)
            tag = QStringLiteral("2008");
    };
}

void TLodgeScrD::showEvent(QShowEvent *event)
{
    TLodgerForm::showEvent(event);
    if (!LodgerDetailsIncomplete() || IsField1481Empty()) {
        edEmail->setText(GetFieldStr(1489));
        cmbTitle->setCurrentIndex(GetFieldStr(6).isEmpty() ? -1 : TitleIndex(GetFieldStr(6)));
        edAreaCode->setText(GetFieldStr(28));
        edPhone->setText(GetFieldStr(29));
        edFamilyName->setText(GetFieldStr(7));
        edGivenName->setText(GetFieldStr(576));
        edOtherNames->setText(GetFieldStr(577));
    } else {
        edEmail->setText(GetFieldStr(1489));
        SetIndexOrNone(cmbTitle, GetFieldStr(1485));
        edAreaCode->setText(GetFieldStr(1487));
        edPhone->setText(GetFieldStr(1488));
        edFamilyName->setText(GetFieldStr(1471));
        edGivenName->setText(GetFieldStr(1472));
        edOtherNames->setText(GetFieldStr(1473));
    }
}

bool TLodgeScrD::CheckForm()
{
    if (Text(edFamilyName).isEmpty())
        return Fail(QStringLiteral("Family name must be entered."), edFamilyName);
    return CheckContact();
}

void TLodgeScrD::StoreEntries()
{
    SetFieldStr(2169, Text(edGivenName));
    SetFieldStr(1485, cmbTitle->currentIndex() < 0 ? QString() : cmbTitle->currentText());
    SetFieldStr(1471, Text(edFamilyName));
    SetFieldStr(1472, Text(edGivenName));
    SetFieldStr(1473, Text(edOtherNames));
    SetFieldStr(1474, GetFieldStr(27));
    SetFieldStr(1475, GetFieldStr(1));
    SetFieldStr(1486, GetFieldStr(27).mid(6, 4));
    SetFieldStr(1487, Text(edAreaCode));
    SetFieldStr(1488, Text(edPhone));
    SetFieldStr(1489, Text(edEmail));
}

void TLodgeScrD::FillRegistration(TRegistrationInput &input) const
{
    input.Title = cmbTitle->currentIndex() < 0 ? QString() : cmbTitle->currentText();
    input.GivenName = Text(edGivenName);
    input.OtherNames = Text(edOtherNames);
    input.FamilyName = Text(edFamilyName);
    input.LodgerKind = QStringLiteral("F");
}

// ---- 8208 / 7955 / 314 ---------------------------------------------------------------

TLodgeScrE::TLodgeScrE(QWidget *parent)
    : TLodgerForm(parent, QStringLiteral("TLodgeScrE"), QStringLiteral("Prior lodger – Verification form"))
{
    TChildForm::Declare(
        {decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                       "<T1>Prior lodger – verify your identity<.>\n"
                       "Enter the details exactly as they are shown on a notice of assessment you received."),
         decl::Label("lblNoticeName", {10, 80, 180, 21}, "Name as shown on the notice"),
         decl::Edit("edNoticeName", {200, 80, 410, 21}, 0).Max(75),
         decl::Label("lblFirstName", {10, 110, 180, 21}, "Your first name"),
         decl::Edit("edFirstName", {200, 110, 300, 21}, 0).Max(75),
         decl::Label("lblIssueDate", {10, 140, 180, 21}, "Date of issue"),
         decl::Panel("pnlSequence", {10, 170, 600, 30}),
         decl::Label("lblSequence", {0, 4, 180, 21}, "Sequence number").In("pnlSequence"),
         decl::Edit("edJob", {190, 4, 70, 21}, 0).Max(6).Chars("0..9").In("pnlSequence"),
         decl::Edit("edSequence", {270, 4, 40, 21}, 0).Max(3).Chars("0..9").In("pnlSequence"),
         decl::Panel("pnlReference", {10, 170, 600, 30}),
         decl::Label("lblReference", {0, 4, 180, 21}, "Reference number").In("pnlReference"),
         decl::Edit("edRef1", {190, 4, 40, 21}, 0).Max(3).Chars("0..9").In("pnlReference"),
         decl::Edit("edRef2", {240, 4, 40, 21}, 0).Max(3).Chars("0..9").In("pnlReference"),
         decl::Edit("edRef3", {290, 4, 40, 21}, 0).Max(3).Chars("0..9").In("pnlReference"),
         decl::Edit("edRef4", {340, 4, 50, 21}, 0).Max(4).Chars("0..9").In("pnlReference")});
    DeclareContact(220, 80);
    edNoticeName = Find<TTaxEdit>(QStringLiteral("edNoticeName"));
    edFirstName = Find<TTaxEdit>(QStringLiteral("edFirstName"));
    pnlSequence = Find<QWidget>(QStringLiteral("pnlSequence"));
    pnlReference = Find<QWidget>(QStringLiteral("pnlReference"));
    edJob = Find<TTaxEdit>(QStringLiteral("edJob"));
    edSequence = Find<TTaxEdit>(QStringLiteral("edSequence"));
    for (int i = 0; i < 4; ++i)
        edRef[i] = Find<TTaxEdit>(QStringLiteral("edRef%1").arg(i + 1));
    QStringList days, months, years;
    for (int d = 1; d <= 31; ++d)
        days << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    const QLocale english(QLocale::English, QLocale::Australia);
    for (int m = 1; m <= 12; ++m)
        months << english.monthName(m, QLocale::LongFormat);
    for (int y = 2002; y <= 2008; ++y)
        years << QString::number(y);
    cmbDay = NewCombo(this, "cmbDay", {200, 140, 60, 23}, days);
    cmbMonth = NewCombo(this, "cmbMonth", {270, 140, 120, 23}, months);
    cmbYear = NewCombo(this, "cmbYear", {400, 140, 80, 23}, years);
    setTabOrder(edFirstName, cmbDay);
    setTabOrder(cmbDay, cmbMonth);
    setTabOrder(cmbMonth, cmbYear);
    for (QComboBox *combo : {cmbDay, cmbMonth, cmbYear}) {
        new TFocusOut(combo, [this] { UpdateNumberPanels(); });
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { UpdateNumberPanels(); });
    }
    pnlReference->hide();
}

void TLodgeScrE::showEvent(QShowEvent *event)
{
    TLodgerForm::showEvent(event);
    edFirstName->setText(GetFieldStr(2169));
    edEmail->setText(GetFieldStr(1489));
    if (LodgerDetailsIncomplete() && !IsField1481Empty()) {
        edNoticeName->setText(GetFieldStr(1472));
        const QStringList date = GetFieldStr(1477).split(QLatin1Char('/'));
        if (date.size() == 3) {
            SetIndexOrNone(cmbDay, date[0]);
            cmbMonth->setCurrentIndex(date[1].toInt() - 1);
            SetIndexOrNone(cmbYear, date[2]);
        }
        edJob->setText(GetFieldStr(1483));
        edSequence->setText(GetFieldStr(1476));
        for (int i = 0; i < 4; ++i)
            edRef[i]->setText(GetFieldStr(2332 + i));
        edAreaCode->setText(GetFieldStr(1487));
        edPhone->setText(GetFieldStr(1488));
    } else {
        edNoticeName->setText(TaxpayerFullName());
        edFirstName->setText(GetFieldStr(576));
        edAreaCode->setText(GetFieldStr(28));
        edPhone->setText(GetFieldStr(29));
    }
    UpdateNumberPanels();
}

bool TLodgeScrE::DateComplete() const
{
    return cmbDay->currentIndex() >= 0 && cmbMonth->currentIndex() >= 0 && cmbYear->currentIndex() >= 0;
}

QDate TLodgeScrE::IssueDate() const
{
    return QDate(cmbYear->currentText().toInt(), cmbMonth->currentIndex() + 1, cmbDay->currentText().toInt());
}

QString TLodgeScrE::DateText() const
{
    return cmbDay->currentText() + QLatin1Char('/') +
           QStringLiteral("%1").arg(cmbMonth->currentIndex() + 1, 2, 10, QLatin1Char('0')) + QLatin1Char('/') +
           cmbYear->currentText();
}

void TLodgeScrE::UpdateNumberPanels()
{
    const auto readOnly = [this](bool on) {
        for (TTaxEdit *box : {edJob, edSequence, edRef[0], edRef[1], edRef[2], edRef[3]})
            box->setReadOnly(on);
    };
    if (!DateComplete()) {
        readOnly(true);
        return;
    }
    if (!IssueDate().isValid()) {
        SetFieldChecked(2445);
        edJob->clear();
        edSequence->clear();
        readOnly(true);
        return;
    }
    SetFieldUnchecked(2445);
    readOnly(false);
    const QDate date = IssueDate();
    const bool reference = date >= QDate(2009, 1, 1) && date <= QDate(2015, 1, 1);
    QWidget *shown = reference ? pnlReference : pnlSequence;
    QWidget *hidden = reference ? pnlSequence : pnlReference;
    hidden->hide();
    for (TTaxEdit *box : hidden->findChildren<TTaxEdit *>())
        box->clear();
    shown->show();
    QWidget *focused = focusWidget();
    if (focused != cmbDay && focused != cmbMonth && focused != cmbYear && focused != edFirstName && isVisible())
        (reference ? static_cast<QWidget *>(edRef[0]) : edJob)->setFocus();
}

bool TLodgeScrE::NameMatches(const QString &noticeName, const QString &firstName)
{
    const QString name = noticeName.trimmed();
    const QString first = firstName.trimmed();
    return name.contains(QLatin1Char(' ') + first + QLatin1Char(' '), Qt::CaseInsensitive) ||
           name.startsWith(first + QLatin1Char(' '), Qt::CaseInsensitive);
}

bool TLodgeScrE::CheckForm()
{
    if (Text(edNoticeName).isEmpty())
        return Fail(QStringLiteral("Name must be entered as shown on your notice of assessment."), edNoticeName);
    if (Text(edFirstName).isEmpty())
        return Fail(QStringLiteral("Your first name must be entered as shown on your notice of assessment."), edFirstName);
    if (!DateComplete())
        return Fail(QStringLiteral("Date of issue must be entered as shown on your notice of assessment."), cmbDay);
    if (FieldChecked(2445))
        return Fail(QLatin1Char('\'') + DateText() + QStringLiteral("' is not a valid date."), cmbDay);
    if (IssueDate() > QDate(2008, 6, 30))
        return Fail(QStringLiteral("The date you have entered is after the Dulo software version date.\n"
                                   "You will not be able to lodge your return using Dulo 2008 if the notice of "
                                   "assessment\nyou are using was issued after the Dulo software version date."),
                    cmbDay);
    if (pnlSequence->isVisibleTo(this) && (Text(edJob).size() != 6 || Text(edSequence).size() != 3))
        return Fail(QStringLiteral("Sequence number must be entered as shown on your notice of assessment."),
                    Text(edJob).size() != 6 ? edJob : edSequence);
    if (pnlReference->isVisibleTo(this))
        for (int i = 0; i < 4; ++i)
            if (Text(edRef[i]).size() != (i == 3 ? 4 : 3))
                return Fail(QStringLiteral("Reference number must be entered as shown on your notice of assessment."),
                            edRef[i]);
    if (!CheckContact())
        return false;
    if (!NameMatches(Text(edNoticeName), Text(edFirstName)))
        return Fail(QStringLiteral("The First name you have entered does not match your first name as shown on the\n"
                                   "notice of assessment you are using to verify your identity. Only the First name "
                                   "is\nrequired – see the example on the verification screen. You must correct this "
                                   "before\nyou can verify your identity with the Quarbel."),
                    edFirstName);
    return true;
}

void TLodgeScrE::StoreEntries()
{
    SetFieldStr(1472, Text(edNoticeName));
    SetFieldStr(2169, Text(edFirstName));
    SetFieldStr(1474, GetFieldStr(27));
    SetFieldStr(1475, GetFieldStr(1));
    SetFieldStr(1483, Text(edJob));
    SetFieldStr(1476, Text(edSequence));
    for (int i = 0; i < 4; ++i)
        SetFieldStr(2332 + i, Text(edRef[i]));
    SetFieldStr(1477, MonthNameDateToNumeric(cmbDay->currentText() + QLatin1Char('/') + cmbMonth->currentText() +
                                             QLatin1Char('/') + cmbYear->currentText()));
    SetFieldStr(1487, Text(edAreaCode));
    SetFieldStr(1488, Text(edPhone));
    SetFieldStr(1489, Text(edEmail));
}

void TLodgeScrE::FillRegistration(TRegistrationInput &input) const
{
    input.LodgerKind = QStringLiteral("R");
    input.JobNumber = Text(edJob);
    input.SequenceNumber = Text(edSequence);
    for (int i = 0; i < 4; ++i)
        input.ReferenceNumber += Text(edRef[i]);
    input.IssueDate = GetFieldStr(1477);
    input.NoticeName = Text(edNoticeName);
}

// ---- 8211 / 7958 ------------------------------------------------------------------------

TLodgeScrH::TLodgeScrH(QWidget *parent) : TVerificationPage(parent, QStringLiteral("TLodgeScrH"), QStringLiteral("Your password"))
{
    ShowNextButton = true;
    TChildForm::Declare(
        {decl::TextLbl("TextLbl1", {10, 10, 600, 150},
                       "<T1>Write down or print these details.<.>\n"
                       "Password: <V1482>\nName: <V1472>\nDate of birth: <V1474>")
             .As(tlkAttention),
         decl::TextLbl("TextLbl2", {10, 180, 600, 120},
                       "<s1>You will need this password to lodge your <@Type> online. Keep it in a safe place.\n"
                       "<T1>Your <@Type> has not been lodged yet.<.> Click Next to go on to lodge it.\n"
                       "<s2>You will need this password to claim the baby bonus online. Keep it in a safe place.\n"
                       "<T1>Your claim has not been lodged yet.<.> Click Next to go on to lodge it."),
         decl::Button("btnPrint", {10, 320, 100, 27}, "&Print")});
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        tag = id == 1472 ? RegisteredName() : GetFieldStr(id);
    };
    connect(Find<QPushButton>(QStringLiteral("btnPrint")), &QPushButton::clicked, this, [this] { btnPrintClick(); });
}

QString TLodgeScrH::RegisteredName()
{
    if (GetFieldStr(1484) != QLatin1String("Y"))
        return GetFieldStr(1472);
    QStringList parts;
    for (int field : {1472, 1473, 1471})
        if (!GetFieldStr(field).trimmed().isEmpty())
            parts << GetFieldStr(field).trimmed();
    return parts.join(QLatin1Char(' '));
}

void TLodgeScrH::showEvent(QShowEvent *event)
{
    TVariableManager::SetVariable(QStringLiteral("@Type"), QStringLiteral("return"));
    TVerificationPage::showEvent(event);
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->SetCurrentSection(ShownSection() == 79 ? 2 : 1);
    if (FrameWnd)
        FrameWnd->SetScrollStep(true);
}

void TLodgeScrH::Answer(QObject *sender)
{
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        return;
    FrameWnd->SetScrollStep(false);
    InterviewPosition = {ShownSection(), ShownPageIndex % 100 + 2};
}

void TLodgeScrH::btnPrintClick() { PrintScreenOnOnePage(this); }

// ---- 8221 / 7966 ------------------------------------------------------------------------

TLodgeScrR::TLodgeScrR(QWidget *parent)
    : TVerificationPage(parent, QStringLiteral("TLodgeScrR"), QStringLiteral("Change tax file number or date of birth"))
{
    ShowNextButton = true;
    TChildForm::Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                                       "<T1>Correct your tax file number or date of birth.<.>\n"
                                       "Then click Next to go on."),
                         decl::Label("lblTFN", {10, 90, 150, 21}, "Tax file number"),
                         decl::Edit("edTFN", {170, 90, 120, 21}, 1, ntTFN),
                         decl::Label("lblDOB", {10, 120, 150, 21}, "Date of birth"),
                         decl::Edit("edDOB", {170, 120, 120, 21}, 27, ntDate)});
    for (const char *name : {"edTFN", "edDOB"})
        new TFocusOut(Find<TTaxEdit>(QLatin1String(name)), [this] {
            bool allowed = true;
            CheckTfnChangeAgainstPrefill(Find<TTaxEdit>(QStringLiteral("edTFN")), Find<TTaxEdit>(QStringLiteral("edDOB")),
                                         allowed);
        });
}

void TLodgeScrR::showEvent(QShowEvent *event)
{
    TVerificationPage::showEvent(event);
    ValidateCallback = [this](QObject *, TCloseAction &) {
        bool allowed = true;
        CheckEntries(allowed);
        if (!allowed)
            LeaveAllowed = false;
    };
}

void TLodgeScrR::CheckEntries(bool &allowed)
{
    auto *tfn = Find<TTaxEdit>(QStringLiteral("edTFN"));
    auto *dob = Find<TTaxEdit>(QStringLiteral("edDOB"));
    if (Text(tfn).isEmpty()) {
        AppMessageDlg(QStringLiteral("Tax file number must be entered."), mtInformation, mbOKOnly);
        tfn->setFocus();
        allowed = false;
        return;
    }
    if (Text(dob).isEmpty()) {
        AppMessageDlg(QStringLiteral("Date of birth must be entered."), mtInformation, mbOKOnly);
        dob->setFocus();
        allowed = false;
        return;
    }
    CheckTfnChangeAgainstPrefill(tfn, dob, allowed);
}

void TLodgeScrR::Answer(QObject *sender)
{
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        return;
    const int section = ShownSection();
    InterviewPosition = section == 79 ? TInterviewPosition{79, 52} : TInterviewPosition{section, 1};
}

void RegisterLodgeScreens()
{
    RegisterScreen<TLodgeScrD>(QStringLiteral("TLodgeScrD"));
    RegisterScreen<TLodgeScrE>(QStringLiteral("TLodgeScrE"));
    RegisterScreen<TLodgeScrH>(QStringLiteral("TLodgeScrH"));
    RegisterScreen<TLodgeScrR>(QStringLiteral("TLodgeScrR"));
}

}  // namespace dulo
