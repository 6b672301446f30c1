/*
 * Shows the landcare and water facility offset brought forward, and the mature age worker page.
 * The landcare question leads to an amount screen for field 955 or on to page 6510. The mature age
 * page picks one of four text sections from residency, age at the end of the income year and the
 * net income from working in field 2051, and uses the section to choose the page's help topic.
 */
#include "screens/offsets/MatureAgeWorkerScreens.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "program/ScreenRegistry.h"
#include "store/AgeAndUtility.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"

namespace dulo {

namespace {

const QString kLandcareTitle = QStringLiteral("T11 – Tax offsets – Landcare and water facility");
const QString kMatureAgeTitle = QStringLiteral("T12 – Tax offsets – Net income from working");
constexpr int kNotEntitledHelp = 291;
constexpr int kIncomeHelp = 543;
// Net income from working must be below this to reach section 4.
constexpr long double kIncomeLimit = 63000;

}  // namespace

void RegisterMatureAgeWorkerScreens()
{
    RegisterScreen<TQR11_03>(QStringLiteral("TQR11_03"));
    RegisterScreen<TQR11_04>(QStringLiteral("TQR11_04"));
    RegisterScreen<TMAWTO_01>(QStringLiteral("TMAWTO_01"));
}

int MatureAgeWorkerSection(bool resident, int age, long double netIncomeFromWorking)
{
    // The checks run in order, so a non-resident gets section 1 whatever the age or income. For a
    // resident aged 60: an income of 0.5 gives 3, 62,999.99 gives 4, and 63,000 gives 3.
    if (!resident)
        return 1;
    if (age < 55)
        return 2;
    if (netIncomeFromWorking < 1 || netIncomeFromWorking >= kIncomeLimit)
        return 3;
    return 4;
}

TQR11_03::TQR11_03(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQR11_03"), kLandcareTitle, 0, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 160},
                           "<T1>Landcare and water facility tax offset<.>\n"
                           "Do you have a landcare and water facility tax offset brought forward from an earlier "
                           "income year that you can use this year?\n"
                           "The amount is shown on last year's notice of assessment, reduced by any net exempt "
                           "income.")});
}

void TQR11_03::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(6502, sender);
        // With No, the move to page 6510 happens only when ClearItem for field 955 returns true.
        if (IsNo(sender) && ClearItem({955}))
            MoveTo(6510, sender);
    });
}

TQR11_04::TQR11_04(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQR11_04"), kLandcareTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                           "<T1>Landcare and water facility tax offset<.>\n"
                           "Enter the offset brought forward less the net exempt income not yet used."),
             decl::Label("lblOffset", {10, 82, 220, 17}, "Tax offset claimed"),
             decl::Edit("TaxEdit1", {240, 80, 100, 21}, 955, ntCurrency).Max(5).Dec(0).Range(0, 13100)});
}

void TQR11_04::FormShow()
{
    Handle([](QObject *sender) { MoveTo(6510, sender); });
}

TMAWTO_01::TMAWTO_01(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TMAWTO_01"), kMatureAgeTitle, 0, "XP")
{
    Declare({decl::TextLbl("mawtoTextLbl", {10, 10, 600, 200},
                           "<s1><T1>Mature age worker tax offset<.>\n"
                           "You were not an Australian resident, so you are not entitled to this offset.\n"
                           "<s2><T1>Mature age worker tax offset<.>\n"
                           "You were not 55 years or older on 30 June 2008, so you are not entitled to this "
                           "offset.\n"
                           "<s3><T1>Mature age worker tax offset<.>\n"
                           "Your net income from working, <V1>, does not qualify you for this offset.\n"
                           "<s4><T1>Mature age worker tax offset<.>\n"
                           "Your net income from working, <V1>, qualifies you for this offset. It is worked out in "
                           "the tax estimate.")});
    // The label is looked up after Declare creates it, so the pointer is valid before FormShow
    // uses it.
    mawtoTextLbl = Find<TTextLbl>(QStringLiteral("mawtoTextLbl"));
    mawtoTextLbl->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        // Tag 1 in every section shows field 2051 as currency with no cents.
        if (tag == 1)
            text = FormatCurrency(GetFieldVal(2051), 0);
    };
}

void TMAWTO_01::FormShow()
{
    const int section = MatureAgeWorkerSection(IsResident(), AgeAtEndOfIncomeYear(), GetFieldVal(2051));
    mawtoTextLbl->SetCurrentSection(section);
    // Sections 1 and 2, not entitled, use one help topic. Sections 3 and 4, which show the income,
    // use the other.
    HelpContext = section <= 2 ? kNotEntitledHelp : kIncomeHelp;
    mawtoTextLbl->update();
    Handle([](QObject *sender) { MoveTo(6551, sender); });
}

}  // namespace dulo
