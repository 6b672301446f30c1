#include "screens/offsets/SpouseDetailsScreens.h"

#include "framework/ControlRoutines.h"
#include "framework/PersonDetailsUI.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "program/ScreenRegistry.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/VariableManager.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("Spouse details – married or de facto");
constexpr int kHelp = 666;

}  // namespace

void RegisterSpouseDetailsScreens()
{
    RegisterScreen<TSpouseScr1>(QStringLiteral("TSpouseScr1"));
    RegisterScreen<TSpouseScr2>(QStringLiteral("TSpouseScr2"));
    RegisterScreen<TSpouseScr1_NOSPOUSE>(QStringLiteral("TSpouseScr1_NOSPOUSE"));
}

// ---- page 7701 -------------------------------------------------------------------------------

TSpouseScr1::TSpouseScr1(QWidget *parent)
    : TSpouseDetailsScreen(parent, QStringLiteral("TSpouseScr1"), kTitle, kHelp, {}, true, 0)
{
    Declare({decl::Label("lblSex", {10, 246, 220, 17}, "Spouse's sex"),
             decl::Check("ChkMale", {240, 244, 80, 21}, "Male", 250),
             decl::Check("ChkFemale", {330, 244, 80, 21}, "Female", 251)});
    // Longer than the shared spouse page's heading: its lines are fitted to
    // the label, which grows to hold them, and the boxes move down below it.
    auto *intro = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    intro->setGeometry(10, 10, 610, 45);
    intro->SetText(FitShownLines(
        QStringLiteral(
            "<T1>Spouse details<.>\n"
            "The screen below is a summary of the spouse details you entered throughout the interview.\n"
            "Your spouse is a person of either sex who, although not legally married to you, lived with you on a "
            "genuine domestic basis in a relationship as a couple, or to whom you were legally married."),
        intro->width() - 40));
    intro->SetCalculateHeight(true);
    intro->AdjustBounds();
    const int firstBoxTop = Find<QWidget>(QStringLiteral("TaxEdit1"))->y();
    const int shift = intro->geometry().bottom() + 8 - firstBoxTop;
    if (shift > 0)
        for (QObject *child : children())
            if (auto *w = qobject_cast<QWidget *>(child); w && w != intro && !w->isWindow() && w->y() >= firstBoxTop - 4)
                w->move(w->x(), w->y() + shift);
    ChkMale = Find<QCheckBox>(QStringLiteral("ChkMale"));
    ChkFemale = Find<QCheckBox>(QStringLiteral("ChkFemale"));
    ChkMale->setEnabled(false);
    ChkFemale->setEnabled(false);
}

void TSpouseScr1::FullYearClicked()
{
    TSpouseDetailsScreen::FullYearClicked();
    if (spouseFullYearCheckBox->isChecked())
        SetFieldChecked(266);
    else
        SetFieldUnchecked(266);
}

void TSpouseScr1::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    WarnAnswerLockedHere(this, p.x(), p.y(), QStringLiteral("ChkMale"));
    WarnAnswerLockedHere(this, p.x(), p.y(), QStringLiteral("ChkFemale"));
    TSpouseDetailsScreen::mousePressEvent(event);
}

void TSpouseScr1::LeaveCheck()
{
    static const QList<TSpouseCheck> checks = {
        {TSpouseCheck::NoPeriod, nullptr, QStringLiteral("No period has been entered.")},
        {TSpouseCheck::FromInYear, nullptr,
         QStringLiteral("If Date From is entered, then it must\r      be within the current year.")},
        {TSpouseCheck::FromNeedsTo, nullptr,
         QStringLiteral("If Date From is entered, then Date To must also be entered.\r\r    If Date To is the end of "
                        "the year, enter 30/06/2008.")},
        {TSpouseCheck::ToInYear, nullptr,
         QStringLiteral("If Date To is entered, then it must\r      be within the current year.     ")},
        {TSpouseCheck::ToNeedsFrom, nullptr,
         QStringLiteral("If Date To is entered, then Date From must also be entered.\r\r    If Date From is the "
                        "start of the year, enter 01/07/2007.")},
    };
    if (const auto refusal = FirstSpouseRefusal(Boxes(), checks))
        return Refuse(refusal->second, refusal->first);
    if (Edit("TaxEdit1")->text().trimmed().isEmpty())
        return Refuse(Edit("TaxEdit1"), QStringLiteral("Enter your spouse's family name."));
    // A spouse of part of the year may be left without a date of birth.
    const QString birth = Edit("TaxEdit9")->text();
    if (!spouseFullYearCheckBox->isChecked() && DateTextIsBlank(birth))
        return;
    if (BlankDateText(birth))
        Refuse(Edit("TaxEdit9"), QStringLiteral("Enter your spouse's date of birth."));
}

void TSpouseScr1::FormShow()
{
    spouseFullYearCheckBox->setText(TVariableManager::ReplaceVariables(
        QStringLiteral("Tick the box if you had a spouse for the full year – 01/07/<@LastYear> to <@EndTaxYear>")));
    spouseFullYearCheckBox->setToolTip(QStringLiteral(
        "Tick this box only if you had a spouse for the full year.\nIf you had a spouse for part of the year only, "
        "leave this box blank and complete\nthe fields below."));
    spouseFullYearCheckBox->setChecked(FieldChecked(266));
    FullYearClicked();
    Handle(
        [this](QObject *sender) {
            if (!IsNext(sender))
                return;
            StorePeriodAndNames();
            MoveTo(7702, sender);
        },
        [this] { LeaveCheck(); });
}

// ---- page 7702 -------------------------------------------------------------------------------

TSpouseScr2::TSpouseScr2(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TSpouseScr2"), kTitle, kHelp, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 40},
                           "<T1>Spouse details<.>\nThe amounts below are the ones you entered for your spouse.")});
    struct Box {
        const char *name;
        const char *label;
        int field;
        const char *caption;
    };
    static const Box boxes[] = {
        {"TaxEdit6", "Label3", 270, "Spouse's taxable income"},
        {"TaxEdit10", "Label10", 809, "Share of trust income on which the trustee is assessed (section 98)"},
        {"TaxEdit9", "Label9", 810, "Distributions on which family trust distribution tax was paid"},
        {"TaxEdit3", "Label5", 808, "Total reportable fringe benefits amounts"},
        {"TaxEdit1", "Label1", 271, "Australian Government payments"},
        {"TaxEdit7", "Label7", 272, "Exempt pension income"},
        {"TaxEdit2", "Label2", 464, "Spouse's separate net income"},
    };
    int y = 60;
    for (const Box &b : boxes) {
        Declare({decl::Label(QLatin1String(b.label), {10, y + 2, 420, 17}, QLatin1String(b.caption)),
                 decl::Edit(QLatin1String(b.name), {440, y, 100, 21}, b.field, ntCurrency).Max(8).Dec(0)});
        y += 28;
    }
}

void TSpouseScr2::FormShow()
{
    Find<QLabel>(QStringLiteral("Label3"))
        ->setText(TVariableManager::ReplaceVariables(QStringLiteral("Spouse's <@IncomeYear> taxable income")));
    Handle([](QObject *sender) {
        if (IsNext(sender))
            MoveTo(7801, sender);
    });
}

// ---- page 7703 -------------------------------------------------------------------------------

TSpouseScr1_NOSPOUSE::TSpouseScr1_NOSPOUSE(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TSpouseScr1_NOSPOUSE"), kTitle, kHelp, "XP")
{
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 610, 200},
        "<T1>Spouse details<.>\n"
        "You recorded that you had no spouse during <@IncomeYear>.\n"
        "To change that answer, click 'Personal details' on the Navigator and then click 'Did you have a spouse at "
        "any time during <@IncomeYear>?'.\n"
        "If you change it, review these items: consent to repay an FAO debt, T1, T2, T3, T7, T8, M1 and M2.")});
}

void TSpouseScr1_NOSPOUSE::FormShow()
{
    Handle([](QObject *sender) {
        if (IsNext(sender))
            MoveTo(7801, sender);
    });
}

}  // namespace dulo
