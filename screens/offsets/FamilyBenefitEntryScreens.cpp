#include "screens/offsets/FamilyBenefitEntryScreens.h"

#include "calc/FTBClaimForms.h"
#include "framework/Textlbl.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "program/ModuleHandOver.h"
#include "program/ScreenRegistry.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/TextVariables.h"

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("Family tax benefit");
const QString kCapitalGainsTitle = QStringLiteral("18 – Income – Capital gains");
constexpr int kCapitalGainsSection = 20;

bool CapitalGainsPage(int page) { return page / 100 == kCapitalGainsSection; }

// Next from a status screen: past the module's item.
int PageAfterStatus(int page) { return CapitalGainsPage(page) ? 2201 : 7901; }

// `text` in a label's text, shown as it is: each "<" the value of a variable,
// so that nothing in it starts a tag.
QString LiteralText(QString text)
{
    SetTextVariable(QStringLiteral("@LessThan"), QStringLiteral("<"));
    return text.replace(QLatin1Char('<'), QStringLiteral("<@LessThan>"));
}

QString Link(const QString &caption)
{
    return QStringLiteral("<H") + IndividualsWebAddress() + QStringLiteral(">") + caption + QStringLiteral("<.>");
}

}  // namespace

void RegisterFamilyBenefitEntryScreens()
{
    RegisterScreen<TQFTB_50>(QStringLiteral("TQFTB_50"));
    RegisterScreen<TQFTB_26>(QStringLiteral("TQFTB_26"));
    RegisterScreen<TQFTBCLAIMEDFAO>(QStringLiteral("TQFTBCLAIMEDFAO"));
    RegisterScreen<TQFTBNoDLL>(QStringLiteral("TQFTBNoDLL"));
    RegisterScreen<TQFTBCGTWrongVersion>(QStringLiteral("TQFTBCGTWrongVersion"));
}

TModuleNotice MissingModuleNotice(int status, bool capitalGains)
{
    TModuleNotice n;
    if (status == kModuleStatusFTBDamaged || status == kModuleStatusCGTDamaged) {
        n.text = capitalGains ? kModuleStatusCGTDamaged : kModuleStatusFTBDamaged;
        return n;
    }
    if (status == kModuleStatusFTBRefused || status == kModuleStatusCGTRefused) {
        n.text = capitalGains ? kModuleStatusCGTRefused : kModuleStatusFTBRefused;
        return n;
    }
    if (status == 0 || status == 1)
        n.text = capitalGains ? 3 : status;
    else
        n.text = capitalGains ? status : 0;
    if (n.text == 0 || n.text == 3)
        n.link = -1;
    else
        n.link = n.text == 1 ? 1 : 2;
    return n;
}

// ---- page 7801 -------------------------------------------------------------------------------

TQFTB_50::TQFTB_50(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQFTB_50"), kTitle, 77682, "XP")
{
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 610, 200},
        "<T1>Family tax benefit<.>\n"
        "Family tax benefit Part A helps with the cost of raising children. Family tax benefit Part B gives extra "
        "help to families with one main income.\n"
        "You cannot claim through the tax system for a period for which you have already claimed fortnightly "
        "payments from the Family Assistance Office.")});
}

void TQFTB_50::FormShow()
{
    Handle([](QObject *sender) {
        if (!IsNext(sender) || GoingBack())
            return;
        MoveTo(FieldChecked(2342) ? 7899 : 7802, sender);
    });
}

// ---- pages 7802 and 7899 ---------------------------------------------------------------------

TFamilyBenefitClaimQuestion::TFamilyBenefitClaimQuestion(QWidget *parent, const QString &name, int helpContext,
                                                         const QString &text)
    : TQuestionScreen(parent, name, kTitle, helpContext, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 200}, text)});
}

void TFamilyBenefitClaimQuestion::FormShow()
{
    ShowYesNo();
    Handle([this](QObject *sender) {
        if (IsYes(sender)) {
            SetFieldUnchecked(2458);
            SetFieldUnchecked(2460);
            return MoveTo(7803, sender);
        }
        if (!IsNo(sender) || !DeleteAllFTBData())
            return;
        SetFieldChecked(2458);
        ClearReviewMark(objectName());
        MoveTo(7901, sender);
    });
}

TQFTB_26::TQFTB_26(QWidget *parent)
    : TFamilyBenefitClaimQuestion(
          parent, QStringLiteral("TQFTB_26"), 504,
          QStringLiteral("<T1>Do you want to complete a family tax benefit claim?<.>\n"
                         "Complete the claim only after you have entered all of your income and deductions.\n"
                         "Claims for periods from 1 July 2008 are made to the Family Assistance Office."))
{
}

TQFTBCLAIMEDFAO::TQFTBCLAIMEDFAO(QWidget *parent)
    : TFamilyBenefitClaimQuestion(
          parent, QStringLiteral("TQFTBCLAIMEDFAO"), 502,
          QStringLiteral("<T1>Family tax benefit<.>\n"
                         "The Quarbel's records show that you or your spouse claimed family tax benefit for the full "
                         "year by direct payment from the Family Assistance Office.\n"
                         "Do you still want to complete a family tax benefit claim form?"))
{
}

// ---- pages 7800 and 2000 ---------------------------------------------------------------------

TQFTBNoDLL::TQFTBNoDLL(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQFTBNoDLL"),
                      CapitalGainsPage(CurrentPage) ? kCapitalGainsTitle : kTitle,
                      CapitalGainsPage(CurrentPage) ? 325 : 43, "XP")
{
    // Why the module file was refused names files and folders: their names
    // are shown as they are, never read as tags.
    const QString refusal = LiteralText(ModuleRefusal(CapitalGainsPage(CurrentPage) ? mkCGT : mkFTB));
    Declare({decl::TextLbl(
                 "TextLbl1", {10, 10, 610, 160},
                 "<s0><T1>Missing FTB module<.>\n"
                 "<s0>The family tax benefit module of the program cannot be found. Re-install the Dulo 2008 "
                 "program; if the module is still missing, download the program again.\n"
                 "<s1><T1>Incorrect FTB module version<.>\n"
                 "<s1>The family tax benefit module in use is a later version than the program. Update the program "
                 "from the Quarbel web site.\n"
                 "<s2><T1>Incorrect CGT module version<.>\n"
                 "<s2>Update the Dulo capital gains module from the Quarbel web site.\n"
                 "<s3><T1>Missing CGT module<.>\n"
                 "<s3>The capital gains module of the program cannot be found. Re-install the Dulo 2008 program; if "
                 "the module is still missing, download the program again.\n"
                 "<s4><T1>Incorrect CGT module version<.>\n"
                 "<s4>The capital gains module in use is a later version than the program. Update the program from "
                 "the Quarbel web site.\n"
                 "<s5><T1>Damaged FTB module<.>\n"
                 "<s5>The family tax benefit module file of the program is damaged and cannot be used. Re-install "
                 "the Dulo 2008 program; if the module is still damaged, download the program again.\n"
                 "<s6><T1>Damaged CGT module<.>\n"
                 "<s6>The capital gains module file of the program is damaged and cannot be used. Re-install the "
                 "Dulo 2008 program; if the module is still damaged, download the program again.\n"
                 "<s7><T1>Unsafe FTB module<.>\n"
                 "<s7>The family tax benefit module is not used, because another user could have changed it. " +
                 refusal + "\n"
                 "<s7>Install the program in a folder that only you or the system can change.\n"
                 "<s8><T1>Unsafe CGT module<.>\n"
                 "<s8>The capital gains module is not used, because another user could have changed it. " +
                 refusal + "\n"
                 "<s8>Install the program in a folder that only you or the system can change."),
             decl::TextLbl("TextLbl2", {10, 180, 610, 40},
                           "<s1>" + Link(QStringLiteral("Download the latest Dulo 2008 program")) + "\n<s2>" +
                               Link(QStringLiteral("Download the latest Dulo capital gains module")))});
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    TextLbl2 = Find<TTextLbl>(QStringLiteral("TextLbl2"));
}

void TQFTBNoDLL::FormShow()
{
    const TModuleNotice notice = MissingModuleNotice(GetFieldInt(1070), CapitalGainsPage(CreatedPage()));
    TextLbl1->SetCurrentSection(notice.text);
    TextLbl2->setVisible(notice.link >= 0);
    if (notice.link >= 0)
        TextLbl2->SetCurrentSection(notice.link);
    Handle([this](QObject *sender) {
        if (IsNext(sender))
            MoveTo(PageAfterStatus(CreatedPage()), sender);
    });
}

// ---- pages 7869 and 2099 ---------------------------------------------------------------------

TQFTBCGTWrongVersion::TQFTBCGTWrongVersion(QWidget *parent)
    : TQuestionScreen(parent, QStringLiteral("TQFTBCGTWrongVersion"),
                      CapitalGainsPage(CurrentPage) ? kCapitalGainsTitle : kTitle,
                      CapitalGainsPage(CurrentPage) ? 325 : 43, "XP")
{
    Declare({decl::TextLbl("lblCaption", {10, 10, 610, 120},
                           "<s1><T1>Incompatible FTB module version<.>\n"
                           "<s1>The family tax benefit module installed on your computer is not compatible with "
                           "this version of Dulo. Update it from the Quarbel web site.\n"
                           "<s2><T1>Incompatible CGT module version<.>\n"
                           "<s2>The capital gains module installed on your computer is not compatible with this "
                           "version of Dulo. Update it from the Quarbel web site."),
             decl::TextLbl("lblDownloadLink", {10, 140, 610, 40},
                           "<s1>" + Link(QStringLiteral("Download the latest family tax benefit module")) + "\n<s2>" +
                               Link(QStringLiteral("Download the latest capital gains module")))});
    lblCaption = Find<TTextLbl>(QStringLiteral("lblCaption"));
    lblDownloadLink = Find<TTextLbl>(QStringLiteral("lblDownloadLink"));
}

void TQFTBCGTWrongVersion::FormShow()
{
    const int section = GetFieldInt(1070);
    lblCaption->SetCurrentSection(section);
    lblDownloadLink->SetCurrentSection(section);
    Handle([this](QObject *sender) {
        if (IsNext(sender))
            MoveTo(PageAfterStatus(CreatedPage()), sender);
    });
}

}  // namespace dulo
