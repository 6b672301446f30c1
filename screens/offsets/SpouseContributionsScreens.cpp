#include "screens/offsets/SpouseContributionsScreens.h"

#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "platform/MessageDialogs.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "screens/FloatFormat.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"

#include <QCheckBox>

#include <cmath>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("T7 – Tax offsets – Superannuation contributions on behalf of your spouse");
constexpr long double kIncomeLimit = 13800, kFullOffsetIncome = 10800;
constexpr int kNext = 6201;

void ClearContributions()
{
    ClearField(218);
    ClearField(219);
    ClearField(856);
}

}  // namespace

void RegisterSpouseContributionsScreens()
{
    RegisterScreen<TQr6_01>(QStringLiteral("TQr6_01"));
    RegisterScreen<TQr6_02>(QStringLiteral("TQr6_02"));
    RegisterScreen<TQR6_02a>(QStringLiteral("TQR6_02a"));
    RegisterScreen<TQr6_03>(QStringLiteral("TQr6_03"));
    RegisterScreen<TQr6_04>(QStringLiteral("TQr6_04"));
    RegisterScreen<TQr6_05>(QStringLiteral("TQr6_05"));
    RegisterScreen<TQR6_01_NOSPOUSE>(QStringLiteral("TQR6_01_NOSPOUSE"));
}

long SpouseContributionsOffset(long double income, long double contributions)
{
    const long double c = std::truncl(contributions);
    long double offset = 0;
    if (income > kIncomeLimit)
        offset = 0;
    else if (income > kFullOffsetIncome) {
        const long double limit = 3000 - (income - kFullOffsetIncome);
        offset = (limit > c ? c : limit) * 18 / 100;
    } else
        offset = c >= 3000 ? 540 : c * 18 / 100;
    // Half up, not to even.
    return long(std::truncl(offset + 0.5L));
}

const QList<TSpouseCheck> &SpouseContributionsChecks()
{
    static const QList<TSpouseCheck> checks = {
        {TSpouseCheck::NoPeriod, nullptr, QStringLiteral("No period has been entered.")},
        {TSpouseCheck::FromNeedsTo, nullptr,
         QStringLiteral("If Date From is entered then Date To must also be entered.\r\rIf Date To is the end of the "
                        "year, enter '30/06/2008'.")},
        {TSpouseCheck::FromInYear, nullptr,
         QStringLiteral("If Date From is entered then it must be within the current year.")},
        {TSpouseCheck::ToNeedsFrom, nullptr,
         QStringLiteral("If Date To is entered then Date From must also be entered.\r\r      If Date From is the "
                        "start of the year, enter '01/07/2007'.")},
        {TSpouseCheck::ToInYear, nullptr,
         QStringLiteral("If Date To is entered then it must be within the current year.")},
        {TSpouseCheck::PeriodNeedsAmount, "TaxEdit6",
         QStringLiteral("Enter your spouse's taxable income. If it is zero, enter '0'.")},
        {TSpouseCheck::PeriodNeedsAmount, "TaxEdit8",
         QStringLiteral("Enter your spouse's total reportable fringe benefits amounts. If it is zero, enter '0'.")},
        {TSpouseCheck::PeriodNeedsAmount, "TaxEdit7",
         QStringLiteral("Enter spouse's assessable income. If it is zero, enter '0'.")},
    };
    return checks;
}

// ---- page 6101 ---------------------------------------------------------------------------

TQr6_01::TQr6_01(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQr6_01"), kTitle, 0, "YNP")
{
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 160},
        "<T1>Did you make contributions to a complying superannuation fund or a retirement savings account on "
        "behalf of your non-working or low-income-earning spouse?<.>\n"
        "If you had more than one spouse who qualifies, the offset is the lesser of the sum of the offsets and "
        "$540.")});
}

void TQr6_01::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(6102, sender);
        if (!IsNo(sender))
            return;
        (void)ClearItem({218, 219, 856});
        MoveTo(kNext, sender);
    });
}

// ---- page 6102 ---------------------------------------------------------------------------

TQr6_02::TQr6_02(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQr6_02"), kTitle, 0, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "<T1>Did all of these conditions apply?<.>\n"
                           "- The contributions were not deductible to you.\n"
                           "- You and your spouse were Australian residents when the contributions were made.\n"
                           "- You were not living separately and apart on a permanent basis.\n"
                           "- Your spouse's assessable income plus total reportable fringe benefits amounts was less "
                           "than $13,800.")});
}

void TQr6_02::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(6103, sender);
        if (!IsNo(sender))
            return;
        ClearContributions();
        MoveTo(kNext, sender);
    });
}

// ---- page 6103 ---------------------------------------------------------------------------

TQR6_02a::TQR6_02a(QWidget *parent)
    : TSpouseDetailsScreen(parent, QStringLiteral("TQR6_02a"), kTitle, 0,
                           {{"TaxEdit6", 270, "Spouse's taxable income"},
                            {"TaxEdit7", 856, "Spouse's assessable income"},
                            {"TaxEdit8", 808, "Reportable fringe benefits amounts"}},
                           false, 0)
{}

void TQR6_02a::FullYearClicked()
{
    TSpouseDetailsScreen::FullYearClicked();
    if (spouseFullYearCheckBox->isChecked())
        SetFieldChecked(266);
    else
        SetFieldUnchecked(266);
}

void TQR6_02a::FormShow()
{
    ShowFullYearCaption();
    spouseFullYearCheckBox->setText(
        QStringLiteral("Tick the box if you had a spouse for the full year – 1 July 2007 to 30 June 2008"));
    spouseFullYearCheckBox->setChecked(FieldChecked(266));
    FullYearClicked();
    Handle(
        [this](QObject *sender) {
            if (!IsNext(sender))
                return;
            overLimit_ = Edit("TaxEdit7")->NumValue() + Edit("TaxEdit8")->NumValue() > kIncomeLimit;
            MoveTo(overLimit_ ? 6106 : 6104, sender);
        },
        [this] {
            if (GoingBack())
                return;
            if (const auto refusal = FirstSpouseRefusal(Boxes(), SpouseContributionsChecks()))
                Refuse(refusal->second, refusal->first);
        },
        [this] {
            StorePeriodAndNames();
            if (overLimit_) {
                ClearContributions();
                // The emptied income must not be stored back from its box.
                SetControlTag(Edit("TaxEdit7"), 0);
            } else {
                SetFieldVal(856, Edit("TaxEdit7")->NumValue());
            }
        });
}

// ---- page 6104 ---------------------------------------------------------------------------

TQr6_03::TQr6_03(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQr6_03"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                           "<T1>Contributions<.>\nEnter the total contributions you made on behalf of your spouse."),
             decl::Label("lblAmount", {10, 82, 220, 17}, "Total contributions"),
             decl::Edit("TaxEdit2", {240, 80, 100, 21}, 218, ntCurrency).Max(6).Dec(0).Range(0, 999999)});
}

void TQr6_03::FormShow()
{
    Handle([this](QObject *sender) {
        if (!IsNext(sender))
            return;
        if (Edit("TaxEdit2")->text().trimmed().isEmpty()) {
            AppMessageDlg(QStringLiteral("Enter the total contributions you have made.  If it is zero, enter '0'"),
                          mtCustom, mbOKOnly);
            return StayOnNext(sender);
        }
        MoveTo(6105, sender);
    });
}

// ---- page 6105 ---------------------------------------------------------------------------

TQr6_04::TQr6_04(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQr6_04"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 80},
                           "<T1>Your tax offset<.>\nYour tax offset for contributions on behalf of your spouse is "
                           "<V219>.")});
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int, QString &text) {
        text = FormatFloatPattern(GetFieldVal(219, false), QStringLiteral("$###,##0"));
    };
}

void TQr6_04::FormShow()
{
    const long offset =
        SpouseContributionsOffset(GetFieldVal(856, false) + GetFieldVal(808, false), GetFieldVal(218, false));
    SetFieldVal(219, offset);
    Handle([](QObject *sender) { MoveTo(kNext, sender); });
}

// ---- pages 6106 and 6107 -------------------------------------------------------------------

TQr6_05::TQr6_05(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQr6_05"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 80},
                           "<T1>Spouse superannuation contributions<.>\nAs your spouse's assessable income and "
                           "reportable fringe benefits amounts were $13,800 or more, you cannot claim the offset.")});
}

void TQr6_05::FormShow()
{
    Handle([](QObject *sender) { MoveTo(kNext, sender); });
}

TQR6_01_NOSPOUSE::TQR6_01_NOSPOUSE(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQR6_01_NOSPOUSE"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 80},
                           "<T1>Spouse superannuation contributions<.>\nAs you did not have a spouse at any time in "
                           "the year, you cannot claim the offset.")});
}

void TQR6_01_NOSPOUSE::FormShow()
{
    Handle([](QObject *sender) { MoveTo(kNext, sender); });
}

}  // namespace dulo
