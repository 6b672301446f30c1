#include "screens/offsets/BabyBonusDetailsScreens.h"

#include "calc/BabyBonus.h"
#include "framework/FrameOperations.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "platform/DateFormats.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"
#include "store/Rounding.h"
#include "store/Worksheets.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace dulo {

namespace {

constexpr int kReason = 1214;
const QString kWarning = QStringLiteral("Warning");

QDate FieldDateOrNone(int field) { return ParseShortDate(GetFieldStr(field).trimmed()); }

// The amount of the claim loaded, in whole dollars.
long double ClaimAmount() { return std::round(CalcBB()); }

QString Dollars(long double v) { return QString::number(qint64(std::llround(v))); }

}  // namespace

void RegisterBabyBonusDetailsScreens()
{
    RegisterScreen<TQBB_11>(QStringLiteral("TQBB_11"));
    RegisterScreen<TQBB_16>(QStringLiteral("TQBB_16"));
    RegisterScreen<TQBB_17>(QStringLiteral("TQBB_17"));
    RegisterScreen<TQBB_17a>(QStringLiteral("TQBB_17a"));
    RegisterScreen<TQBBConfirm>(QStringLiteral("TQBBConfirm"));
}

TDateRange VariationRange(const QDate &birth, const QDate &event)
{
    const QDate start = event.isValid() ? event : birth;
    TDateRange range{std::max(IncomeYearStart(), start), IncomeYearEnd()};
    const QDate fifth = birth.addMonths(60);
    if (birth.isValid() && fifth < range.to)
        range.to = fifth;
    return range;
}

int UnadjustedClaimPeriod()
{
    const QDate birth = FieldDateOrNone(714);
    if (!birth.isValid())
        return 0;
    const QDate start = GetClaimPeriodStart(birth);
    const QDate end = GetClaimPeriodEnd(birth);
    if (!start.isValid() || !end.isValid())
        return 0;
    return int(std::max<qint64>(0, start.daysTo(end) + 1));
}

QString TransferResultText(const QString &kept, bool amountsGiven, long double amount)
{
    QString text = kept;
    return text.replace(QStringLiteral("????"), amountsGiven ? Dollars(amount) : QStringLiteral("N/A"));
}

// ---- pages 7922 and 7938 ---------------------------------------------------------------------

TQBB_11::TQBB_11(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_11"), 3030, 3030, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>You have now completed your baby bonus claim.<.>\n"
                           "Your baby bonus: $<V1234>"),
             decl::TextLbl("TextLbl2", {10, 80, 610, 40},
                           "<s1>The amount is an estimate; the Quarbel works out the amount you receive."),
             decl::TextLbl("txtlblSpouseFill", {10, 130, 610, 60},
                           "<s1>As a transferee, print the baby bonus forms and keep them with your records.\n"
                           "<s2>Your spouse's entitlement could be more if you transfer your eligibility to your "
                           "spouse.")});
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        if (tag == 1234)
            text = Dollars(ClaimAmount());
    };
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->SetCurrentSection(1);
}

void TQBB_11::FormShow()
{
    Find<TTextLbl>(QStringLiteral("txtlblSpouseFill"))->SetCurrentSection(SpouseRun() ? 1 : 2);
    HandleClaim([this](QObject *sender) {
        if (!IsNext(sender))
            return;
        if (!GoingBack()) {
            if (!SpouseRun())
                MoveTo(7924, sender);
            else
                MoveTo(ClaimAmount() != 0 ? 6101 : 7992, sender);
        }
        SetFieldVal(711, -1);
    });
}

// ---- page 7924 -------------------------------------------------------------------------------

TQBB_16::TQBB_16(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_16"), 3031, 3031, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 70},
                           "<T1>Do you want to transfer your eligibility for the baby bonus to your spouse?<.>\n"
                           "A transfer deletes your claim; your spouse lodges the claim instead. The calculator "
                           "below shows your spouse's baby bonus after a transfer."),
             decl::Panel("Panel4", {0, 85, 620, 260}),
             decl::Label("lblWhole", {10, 0, 600, 17},
                         "Was your spouse your spouse for the whole claim period of <@BBDays> days?")
                 .In("Panel4"),
             decl::Check("chbYes", {10, 20, 80, 21}, "Yes", 739).In("Panel4"),
             decl::Check("chbNo", {100, 20, 80, 21}, "No", 740).In("Panel4"),
             decl::Label("lblBaseIncome", {10, 52, 380, 17}, "Enter your spouse's base year taxable income.")
                 .In("Panel4"),
             decl::Edit("tedBaseIncome", {400, 50, 100, 21}, 741, ntCurrency).Max(8).Dec(0).In("Panel4"),
             decl::Label("lblBaseTax", {10, 78, 380, 17},
                         "Enter your spouse's base year gross tax. Do not show cents.")
                 .In("Panel4"),
             decl::Edit("tedBaseTax", {400, 76, 100, 21}, 742, ntCurrency).Max(8).Dec(0).In("Panel4"),
             decl::Label("lblThisIncome", {10, 104, 380, 17}, "Enter your spouse's 2004 taxable income.")
                 .In("Panel4"),
             decl::Edit("tedThisIncome", {400, 102, 100, 21}, 743, ntCurrency).Max(8).Dec(0).In("Panel4"),
             decl::Button("btnCalculate", {400, 130, 100, 25}, "Calculate").In("Panel4"),
             decl::TextLbl("txtResult", {10, 165, 600, 80},
                           "<s1>Your baby bonus is $You?. If you transfer your eligibility, your spouse's baby "
                           "bonus would be $????.\n"
                           "<s2>There is not enough information to use the calculator. To use it, re-enter your "
                           "claim from the start.\n"
                           "<s3>You cannot transfer your eligibility unless your spouse was your spouse for the "
                           "whole claim period.")
                 .In("Panel4")});
    txtResult = Find<TTextLbl>(QStringLiteral("txtResult"));
    btnCalculate = Find<QPushButton>(QStringLiteral("btnCalculate"));
    // The calculator works on the text with the user's own amount in it.
    keptText_ = txtResult->Text().join(QLatin1Char('\n'));
    keptText_.replace(QStringLiteral("You?"), Dollars(ClaimAmount()));
    for (const char *name : {"chbYes", "chbNo"}) {
        QCheckBox *box = Box(name);
        connect(box, &QCheckBox::clicked, this, [this, box] {
            UncheckOtherCheckBoxes(box, false);
            FollowYes();
        });
    }
    connect(btnCalculate, &QPushButton::clicked, this, [this] {
        if (!AmountsGiven())
            ShowInformation(QStringLiteral("You must enter all income fields and tax fields before calculating."));
        WorkOutResult();
    });
    Find<QLabel>(QStringLiteral("lblWhole"))
        ->setText(QStringLiteral("Was your spouse your spouse for the whole claim period of %1 days?")
                      .arg(std::max(GetEligibleDays(), 0)));
}

bool TQBB_16::AmountsGiven() const
{
    for (const char *name : {"tedBaseIncome", "tedBaseTax", "tedThisIncome"})
        if (Edit(name)->text().trimmed().isEmpty())
            return false;
    return true;
}

void TQBB_16::WorkOutResult()
{
    const bool given = AmountsGiven();
    const long double amount =
        given ? SimpleBBCalc(std::max(GetEligibleDays(), 0), Edit("tedBaseIncome")->NumValue(),
                             Edit("tedBaseTax")->NumValue(), Edit("tedThisIncome")->NumValue())
              : 0;
    txtResult->SetText(TransferResultText(keptText_, given, amount));
    txtResult->update();
}

void TQBB_16::FollowYes()
{
    const bool yes = Box("chbYes")->isChecked();
    for (const char *name : {"tedBaseIncome", "tedBaseTax", "tedThisIncome"}) {
        Edit(name)->setEnabled(yes);
        if (!yes)
            Edit(name)->clear();
    }
    btnCalculate->setEnabled(yes);
    txtResult->SetCurrentSection(Box("chbNo")->isChecked() ? 3 : 1);
    WorkOutResult();
}

void TQBB_16::FormShow()
{
    ShowYesNo();
    if (std::max(GetEligibleDays(), 0) + CheckAge5EventYearDays() != 0) {
        FollowYes();
    } else {
        txtResult->SetCurrentSection(2);
        for (const char *name : {"tedBaseIncome", "tedBaseTax", "tedThisIncome"}) {
            Edit(name)->clear();
            Edit(name)->setEnabled(false);
        }
        for (const char *name : {"chbYes", "chbNo"}) {
            Box(name)->setChecked(false);
            Box(name)->setEnabled(false);
        }
        btnCalculate->setEnabled(false);
    }
    HandleClaim([this](QObject *sender) {
        if (!IsYes(sender) && !IsNo(sender))
            return;
        if (Edit("tedBaseIncome")->NumValue() < Edit("tedBaseTax")->NumValue()) {
            ShowInformation(QStringLiteral("Base year gross tax cannot be greater than base year taxable income."));
            Edit("tedBaseIncome")->setFocus();
            return;
        }
        if (IsYes(sender)) {
            if (Box("chbNo")->isChecked()) {
                ShowInformation(QStringLiteral("If your spouse was not your spouse for the whole claim period you "
                                               "must click 'No' at this question."));
                return;
            }
            SetFieldInt(kReason, 10);
            return MoveTo(7923, sender);
        }
        MoveTo(ClaimAmount() != 0 ? 6101 : 7992, sender);
    });
}

// ---- page 7937 -------------------------------------------------------------------------------

TQBB_17::TQBB_17(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_17"), 3032, 3032, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 100},
                           "<s1><T1>Was <V726> <V725> your spouse for the whole of the <V717> days of the claim "
                           "period?<.>\n"
                           "<s2><T1>Was <V726> <V725> your spouse for the whole period from <V111> to <V222>?<.>"),
             decl::TextLbl("YellowBoxLbl", {10, 120, 610, 40},
                           "Eligibility can be transferred only by a person who was your spouse for the whole claim "
                           "period.")
                 .As(tlkAttention)});
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        if (tag == 717)
            text = QString::number(std::max(GetEligibleDays(), 0));
        else if (tag == 111)
            text = GetFieldStr(715).trimmed().isEmpty() ? GetFieldStr(714) : GetFieldStr(715);
        else if (tag == 222)
            text = QStringLiteral("30/06/2008");
        else
            text = GetFieldText(tag);
    };
}

void TQBB_17::FormShow()
{
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(IsChildDeceasedUnderFive() ? 2 : 1);
    ShowYesNo();
    HandleClaim([this](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(IsChildFiveYearsOld() ? 7990 : 7938, sender);
        if (IsNo(sender))
            NotEligible(106, 106, sender);
    });
}

// ---- page 7990 -------------------------------------------------------------------------------

TQBB_17a::TQBB_17a(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_17a"), 3030, 3030, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>Did your spouse transfer their eligibility in their base year?<.>")});
}

void TQBB_17a::FormShow()
{
    ShowYesNo();
    HandleClaim([](QObject *sender) {
        const bool yes = IsYes(sender);
        if (!yes && !IsNo(sender))
            return;
        if (yes) {
            SetFieldChecked(2005);
            SetFieldUnchecked(2021);
        } else {
            SetFieldUnchecked(2005);
            SetFieldChecked(2021);
        }
        MoveTo(7938, sender);
    });
}

// ---- page 7992 -------------------------------------------------------------------------------

TQBBConfirm::TQBBConfirm(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBBConfirm"), 3030, 3030, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 80},
                           "<T1>Based on the information you have provided, your baby bonus entitlement is $0.<.>\n"
                           "Do you still want to lodge your baby bonus claim? Once lodged, the base year cannot be "
                           "changed.")});
}

void TQBBConfirm::FormShow()
{
    ShowYesNo();
    HandleClaim([](QObject *sender) {
        if (GoingBack())
            return;
        if (IsYes(sender))
            return MoveTo(6101, sender);
        if (!IsNo(sender))
            return;
        if (WorksheetListNotEmpty(18) &&
            !ConfirmWarning(QStringLiteral("Answering \"No\" to this question means your baby bonus application will "
                                           "not be lodged\r\nand baby bonus information already entered will be "
                                           "deleted.\r\n\r\nAre you sure you wish to continue with this deletion?"),
                            kWarning))
            return;
        if (FrameWnd)
            FrameWnd->CloseWorksheet();
        for (int f : {769, 1433, 1434, 1470, 2004, 2003, 2005, 2021})
            ClearField(f);
        MoveTo(6101, sender);
        SetFieldUnchecked(1298);
    });
}

}  // namespace dulo
