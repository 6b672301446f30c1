#include "screens/offsets/StudyDebtScreens.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "prefill/base/DeductionAndDebtSections.h"
#include "program/ScreenRegistry.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/VariableManager.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("HELP and SFSS");
constexpr int kIntroHelp = 296;
constexpr int kHELPHelp = 881;
constexpr int kFSHelp = 113;
const QString kDownloadedScreen = QStringLiteral("TQDownloadedHELPSFSSData");
constexpr int kHELPFields[] = {544, 2117, 546, 547};
constexpr int kFSFields[] = {824, 825, 976, 971};
constexpr int kAllFields[] = {544, 2117, 546, 547, 824, 825, 976, 971};
constexpr int kAccepted = 2341;

bool AnyDebtAnswered() { return AnyFieldNotEmpty(std::span<const int>(kAllFields)); }

void EmptyDebts()
{
    for (int f : kAllFields)
        ClearField(f);
}

QString Amount2(long double v) { return FormatAmount(v, 2); }

bool AskYesNo(const QString &text) { return AppMessageDlg(text, mtInformation, mbYesNo) == mrYes; }

const QString kDeleteQuestion = QStringLiteral(
    "Data exists for this item. Are you sure you want to delete it? If you select ‘Yes’ all data for this item will "
    "be lost.");

}  // namespace

void RegisterStudyDebtScreens()
{
    RegisterScreen<TQHECS_01>(QStringLiteral("TQHECS_01"));
    RegisterScreen<TQHECS_02>(QStringLiteral("TQHECS_02"));
    RegisterScreen<TQHECS_03>(QStringLiteral("TQHECS_03"));
    RegisterScreen<TQHECS_04>(QStringLiteral("TQHECS_04"));
    RegisterScreen<TQHECS_05>(QStringLiteral("TQHECS_05"));
    RegisterScreen<TQDownloadedHELPSFSSData>(QStringLiteral("TQDownloadedHELPSFSSData"));
    RegisterScreen<TQPreFilledHELPSFSSData>(QStringLiteral("TQPreFilledHELPSFSSData"));
}

long double StudyDebt(long double a, long double b, long double c, long double d)
{
    return std::max<long double>(0, a + b - c - d);
}

long double HELPDebtOfFields(bool round)
{
    return StudyDebt(GetFieldVal(544, round), GetFieldVal(2117, round), GetFieldVal(546, round),
                     GetFieldVal(547, round));
}

long double FSDebtOfFields(bool round)
{
    return StudyDebt(GetFieldVal(824, round), GetFieldVal(825, round), GetFieldVal(976, round),
                     GetFieldVal(971, round));
}

// ---- the detail screens ----------------------------------------------------------------------

TStudyDebtDetails::TStudyDebtDetails(QWidget *parent, const QString &name, int helpContext)
    : TQuestionScreen(parent, name, kTitle, helpContext, "XP")
{
}

void TStudyDebtDetails::DeclareBoxes(const QStringList &names, const QList<int> &fields, int top, int pitch)
{
    boxes_ = names;
    for (int i = 0; i < 4; ++i) {
        auto decl = decl::Edit(names[i], {400, top + i * pitch, 100, 21}, fields[i], ntCurrencyCnt).Max(i == 3 ? 9 : 8);
        if (i == 3)
            decl.Range(-99999.99L, 99999.99L);
        else
            decl.Chars(QStringLiteral("0..9,.,,"));
        Declare({decl});
        TTaxEdit *box = Edit(names[i].toLatin1().constData());
        events::OnEnter(box, [this, i] { Entered(i); });
        events::OnExit(box, [this] { ShowDebt(); });
        box->installEventFilter(this);
    }
}

long double TStudyDebtDetails::BoxesDebt() const
{
    long double v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = Edit(boxes_[i].toLatin1().constData())->NumValue();
    return StudyDebt(v[0], v[1], v[2], v[3]);
}

bool TStudyDebtDetails::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F8 &&
        boxes_.contains(watched->objectName())) {
        AppShowMessage(YellowBoxLbl->plainText());
        return true;
    }
    return TQuestionScreen::eventFilter(watched, event);
}

// ---- page 7901 -------------------------------------------------------------------------------

TQHECS_01::TQHECS_01(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQHECS_01"), kTitle, kIntroHelp, "XP")
{
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 610, 200},
        "<T1>HELP and Financial Supplement debts<.>\n"
        "A Higher Education Loan Programme (HELP) debt and a Financial Supplement debt of the Student Financial "
        "Supplement Scheme are repaid through the tax system.\n"
        "You do not have to give your debts. If you give them, the program works out your compulsory repayments "
        "for the tax estimate.")});
}

// ---- page 7902 -------------------------------------------------------------------------------

TQHECS_02::TQHECS_02(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQHECS_02"), kTitle, kHELPHelp, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 80}, "<T1>Do you have a HELP debt?<.>")});
}

void TQHECS_02::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(7903, sender);
        if (!IsNo(sender))
            return;
        // A declined deletion keeps the answers; the interview goes on.
        ClearItem(kHELPFields, 4);
        MoveTo(7904, sender);
    });
}

// ---- page 7903 -------------------------------------------------------------------------------

TQHECS_03::TQHECS_03(QWidget *parent) : TStudyDebtDetails(parent, QStringLiteral("TQHECS_03"), kHELPHelp)
{
    const char *const words[] = {
        "Accumulated HELP debt shown on your HELP information statement issued in June <@TaxYear>",
        "HELP debts for the second half of <@LastYear> shown on your CAN that do not appear on your HELP "
        "information statement issued in June <@TaxYear>",
        "Voluntary repayments and bonuses credited after <@DateToWhichQuarbelRecordsIncludeHECSAndSFSS>",
        "HELP compulsory repayment advised by the Quarbel after <@DateToWhichQuarbelRecordsIncludeHECSAndSFSS>",
    };
    const char *const letters[] = {"A", "B", "C", "D"};
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 30}, "<T1>Your HELP debt<.>")});
    for (int i = 0; i < 4; ++i) {
        const QString text = TVariableManager::ReplaceVariables(QLatin1String(words[i]));
        // A caption takes up to two lines above its letter and box.
        Declare({decl::Label(QLatin1String(letters[i]) + QStringLiteral("StaticText"), {10, 44 + i * 58, 610, 34},
                             text + QStringLiteral(". Press F8 for additional information")),
                 decl::Label(QStringLiteral("lbl") + QLatin1String(letters[i]), {10, 80 + i * 58, 380, 17},
                             QStringLiteral("(%1)").arg(QChar(u'a' + i)))});
        Find<QLabel>(QLatin1String(letters[i]) + QStringLiteral("StaticText"))->setWordWrap(true);
    }
    DeclareBoxes({"ATaxEdit", "BTaxEdit", "CTaxEdit", "DTaxEdit"}, {544, 2117, 546, 547}, 78, 58);
    Declare({decl::TextLbl("DebtLbl", {10, 284, 610, 20}, "Based on the above your HELP debt is: <V1>"),
             decl::TextLbl("YellowBoxLbl", {10, 310, 610, 90},
                           "<s1>Your HELP information statement shows the accumulated debt at 1 June.\n"
                           "<s2>Your Commonwealth Assistance Notice shows debts for the second half of the year.\n"
                           "<s3>Voluntary repayments of $500 or more earn a 10% bonus.\n"
                           "<s4>A decrease shown on an amended notice is entered as a negative amount.")
                 .As(tlkAttention)});
    DebtLbl = Find<TTextLbl>(QStringLiteral("DebtLbl"));
    YellowBoxLbl = Find<TTextLbl>(QStringLiteral("YellowBoxLbl"));
    DebtLbl->OnScreenTag = [this](TTextLbl *, int tag, QString &text) {
        if (tag == 1)
            text = FormatCurrency(BoxesDebt(), 2);
    };
}

void TQHECS_03::ShowDebt() { DebtLbl->update(); }

void TQHECS_03::FormShow()
{
    HandleCheckOnly([this] {
        const auto zero = [this](const char *name) { return Edit(name)->NumValue() == 0; };
        if (!zero("CTaxEdit") && zero("ATaxEdit") && zero("BTaxEdit") && zero("DTaxEdit")) {
            MessageDlg(QStringLiteral("A figure must be entered at (a) or (b) or (d)"), mtWarning, mbOKOnly, 0);
            Edit("ATaxEdit")->setFocus();
            Veto();
        }
    });
    ShowDebt();
}

// ---- page 7904 -------------------------------------------------------------------------------

TQHECS_04::TQHECS_04(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQHECS_04"), kTitle, kFSHelp, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 80}, "<T1>Do you have a Financial Supplement debt?<.>")});
}

void TQHECS_04::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(7905, sender);
        if (!IsNo(sender))
            return;
        ClearItem(kFSFields, 4);
        MoveTo(8001, sender);
    });
}

// ---- page 7905 -------------------------------------------------------------------------------

TQHECS_05::TQHECS_05(QWidget *parent) : TStudyDebtDetails(parent, QStringLiteral("TQHECS_05"), kFSHelp)
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 30}, "<T1>Your Financial Supplement debt<.>")});
    const char *const letters[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        Declare({decl::Label(QStringLiteral("StaticText") + QLatin1String(letters[i]), {10, 48 + i * 50, 380, 48},
                             QStringLiteral("(%1)").arg(QChar(u'A' + i)))});
    DeclareBoxes({"TaxEdit1", "TaxEdit2", "TaxEdit3", "TaxEdit4"}, {824, 825, 976, 971}, 56);
    Declare({decl::Label("lblDebtText", {10, 272, 330, 17}, "Based on the above your Financial Supplement debt is:"),
             decl::Label("lbDebt", {350, 272, 120, 17}, "$0.00"),
             decl::TextLbl("YellowBoxLbl", {10, 300, 610, 90},
                           "<s1>Your SFSS information statement shows the accumulated debt.\n"
                           "<s2>Centrelink's statement shows the debt for loans of that year.\n"
                           "<s3>Enter the voluntary repayments you made after the date shown.\n"
                           "<s4>A decrease shown on an amended notice is entered as a negative amount.")
                 .As(tlkAttention)});
    lbDebt = Find<QLabel>(QStringLiteral("lbDebt"));
    YellowBoxLbl = Find<TTextLbl>(QStringLiteral("YellowBoxLbl"));
}

void TQHECS_05::Entered(int box)
{
    TStudyDebtDetails::Entered(box);
    static const char *const captions[] = {
        "Accumulated FS debt shown on your SFSS information statement issued by the Quarbel on "
        "<@HECSAndSFSSStatementIssueDate>. <@VI_TaxEditAdditionalInfo>",
        "Debt shown on your statement issued by Centrelink on <@HECSAndSFSSStatementIssueDate> for loans taken out in "
        "2000 only. <@VI_TaxEditAdditionalInfo>",
        "FS voluntary repayments made to the Quarbel after <@DateToWhichQuarbelRecordsIncludeHECSAndSFSS>. "
        "<@VI_TaxEditAdditionalInfo>",
        "FS assessment debt advised by the Quarbel after <@DateToWhichQuarbelRecordsIncludeHECSAndSFSS>. "
        "<@VI_TaxEditAdditionalInfo>",
    };
    const char *const letters[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        Find<QLabel>(QStringLiteral("StaticText") + QLatin1String(letters[i]))
            ->setText(TVariableManager::ReplaceVariables(QLatin1String(captions[i])));
}

void TQHECS_05::ShowDebt() { lbDebt->setText(QStringLiteral("$") + Amount2(BoxesDebt())); }

void TQHECS_05::FormShow()
{
    Handle([](QObject *sender) {
        if (IsNext(sender))
            MoveTo(8001, sender);
    });
    ShowDebt();
}

// ---- page 7906 -------------------------------------------------------------------------------

TQDownloadedHELPSFSSData::TQDownloadedHELPSFSSData(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQDownloadedHELPSFSSData"), kTitle, kIntroHelp, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 50},
                           "<T1>Downloaded HELP and SFSS balances<.>\n"
                           "Your HELP and/or SFSS balance has been downloaded and will be used for the estimate."),
             decl::Label("lblDownloadedHELP", {10, 72, 250, 17}, "Downloaded HELP balance"),
             decl::Edit("DownloadedHELP", {270, 70, 100, 21}, 0),
             decl::Label("lblDownloadedSFSS", {10, 98, 250, 17}, "Downloaded SFSS balance"),
             decl::Edit("DownloadedSFSS", {270, 96, 100, 21}, 0),
             decl::Panel("PanelEFG", {0, 124, 620, 60}),
             decl::Label("lblPreviousHELP", {10, 4, 250, 17}, "Previously entered HELP debt").In("PanelEFG"),
             decl::Edit("PreviousHELP", {270, 2, 100, 21}, 0).In("PanelEFG"),
             decl::Label("lblPreviousSFSS", {10, 30, 250, 17}, "Previously entered SFSS debt").In("PanelEFG"),
             decl::Edit("PreviousSFSS", {270, 28, 100, 21}, 0).In("PanelEFG"),
             decl::Radio("RadioButtonH", {10, 192, 500, 21}, "I want to pre-fill the downloaded values."),
             decl::Radio("RadioButtonI", {10, 216, 500, 21}, "I want to manually enter values."),
             decl::Radio("RadioButtonJ", {10, 240, 500, 21}, "I do not have a HELP/SFSS debt.")});
    RadioButtonH = Find<QRadioButton>(QStringLiteral("RadioButtonH"));
    RadioButtonI = Find<QRadioButton>(QStringLiteral("RadioButtonI"));
    RadioButtonJ = Find<QRadioButton>(QStringLiteral("RadioButtonJ"));
    if (VisionImpairedMode)
        RadioButtonH->setFocusPolicy(Qt::TabFocus);
    for (const char *name : {"DownloadedHELP", "DownloadedSFSS", "PreviousHELP", "PreviousSFSS"})
        Edit(name)->setReadOnly(true);
}

void TQDownloadedHELPSFSSData::FormShow()
{
    Edit("DownloadedHELP")->setText(Amount2(GetFieldVal(2339, false)));
    Edit("DownloadedSFSS")->setText(Amount2(GetFieldVal(2340, false)));
    const bool previous = HELPDebtOfFields(false) > 0 || FSDebtOfFields(false) > 0;
    Find<QWidget>(QStringLiteral("PanelEFG"))->setVisible(previous);
    if (previous) {
        Edit("PreviousHELP")->setText(Amount2(HELPDebtOfFields(true)));
        Edit("PreviousSFSS")->setText(Amount2(FSDebtOfFields(true)));
        RadioButtonI->setText(QStringLiteral("I want to use the previously entered values."));
    }
    Handle([this](QObject *sender) { Answer(sender); });
}

void TQDownloadedHELPSFSSData::Answer(QObject *sender)
{
    if (!IsNext(sender))
        return;
    int page = 0;
    if (RadioButtonH->isChecked()) {
        if (AnyDebtAnswered()) {
            if (!AskYesNo(QStringLiteral("Data exists for this item. Are you sure you want to replace it? If you "
                                         "select ‘Yes’ all existing data for this item will be replaced with the "
                                         "downloaded data.")))
                return StayOnNext(sender);
            EmptyDebts();
        }
        SetFieldChecked(kAccepted);
        // Taking the kept balances in resets the display amounts of the
        // download, which stay what was downloaded.
        const long double help = GetFieldVal(2339, false), sfss = GetFieldVal(2340, false);
        THELPSFSSPrefill().WriteDebtAmounts();
        SetFieldVal(2339, help);
        SetFieldVal(2340, sfss);
        page = 7907;
    } else if (RadioButtonI->isChecked()) {
        SetFieldUnchecked(kAccepted);
        page = Find<QWidget>(QStringLiteral("PanelEFG"))->isVisible() ? 8001 : 7901;
    } else if (RadioButtonJ->isChecked()) {
        if (AnyDebtAnswered()) {
            if (!AskYesNo(kDeleteQuestion))
                return StayOnNext(sender);
            EmptyDebts();
        }
        SetFieldUnchecked(kAccepted);
        page = 8001;
    } else {
        AppMessageDlg(QStringLiteral("Please select from one of the options provided."), mtInformation, mbOKOnly);
        return StayOnNext(sender);
    }
    ClearReviewMark(kDownloadedScreen);
    MoveTo(page, sender);
}

// ---- page 7907 -------------------------------------------------------------------------------

TQPreFilledHELPSFSSData::TQPreFilledHELPSFSSData(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQPreFilledHELPSFSSData"), kTitle, kIntroHelp, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>Pre-filled HELP and SFSS debts<.>\n"
                           "The amounts below were downloaded and are used in the estimate. Do you want to keep "
                           "them?"),
             decl::Label("lblPreviousHELP", {10, 82, 250, 17}, "HELP debt"),
             decl::Edit("PreviousHELP", {270, 80, 100, 21}, 0),
             decl::Label("lblPreviousSFSS", {10, 108, 250, 17}, "Financial Supplement debt"),
             decl::Edit("PreviousSFSS", {270, 106, 100, 21}, 0)});
    for (const char *name : {"PreviousHELP", "PreviousSFSS"})
        Edit(name)->setReadOnly(true);
}

void TQPreFilledHELPSFSSData::FormShow()
{
    ShowYesNo();
    Edit("PreviousHELP")->setText(Amount2(HELPDebtOfFields(true)));
    Edit("PreviousSFSS")->setText(Amount2(FSDebtOfFields(true)));
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(8001, sender);
        if (!IsNo(sender) || !AskYesNo(kDeleteQuestion))
            return;
        EmptyDebts();
        SetFieldUnchecked(kAccepted);
        MoveTo(7901, sender);
    });
}

}  // namespace dulo
