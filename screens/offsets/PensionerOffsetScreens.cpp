/*
 * Eight screens of the pensioner offset lead from the senior offset question through the item 6
 * pensions to the code letter, the spouse's details and closing notices. The code is kept twice:
 * as a letter in field 68 and as ticked boxes packed into field 411. PensionerCode builds both
 * forms, and page 5303 unpacks field 411 again. The spouse checks reuse the senior offset's
 * messages in this screen's own order. The paths shown that rule the offset out call
 * TFrameWnd::ClearPensionerAnswers before moving on.
 */
#include "screens/offsets/PensionerOffsetScreens.h"

#include "framework/FrameServices.h"
#include "framework/SharedUIRoutines.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"

#include <QCheckBox>
#include <QComboBox>

#include <cmath>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("T3 – Tax offsets – Pensioner");
constexpr int kHelp = 328;

}  // namespace

void RegisterPensionerOffsetScreens()
{
    RegisterScreen<TQT3_01>(QStringLiteral("TQT3_01"));
    RegisterScreen<TQT3_02>(QStringLiteral("TQT3_02"));
    RegisterScreen<TQ02_03>(QStringLiteral("TQ02_03"));
    RegisterScreen<TQ02_04A>(QStringLiteral("TQ02_04A"));
    RegisterScreen<TQSen_02b>(QStringLiteral("TQSen_02b"));
    RegisterScreen<TQ02_05>(QStringLiteral("TQ02_05"));
    RegisterScreen<TQT3_08>(QStringLiteral("TQT3_08"));
    RegisterScreen<TQT3_09>(QStringLiteral("TQT3_09"));
}

TPensionerCode PensionerCode(bool s, bool p, bool i)
{
    TPensionerCode code;
    code.boxes = (s ? 1000 : 0) + (p ? 100 : 0) + (i ? 10 : 0);
    if (s && i)
        code.letter = QStringLiteral("J");
    else if (s && p)
        code.letter = QStringLiteral("Q");
    else if (i)
        code.letter = QStringLiteral("I");
    else if (p)
        code.letter = QStringLiteral("P");
    else if (s)
        code.letter = QStringLiteral("S");
    return code;
}

const QList<TSpouseCheck> &PensionerSpouseChecks()
{
    // The wording is the senior offset's; the order and the conditions are
    // this screen's own.
    static const QList<TSpouseCheck> checks = [] {
        const QList<TSpouseCheck> &t2 = SeniorSpouseChecks();
        // Returns the message of the first senior check of the same kind whose box matches; a null
        // box matches any box. When nothing matches, the text is empty.
        const auto message = [&t2](TSpouseCheck::Kind kind, const char *box) {
            for (const TSpouseCheck &c : t2)
                if (c.kind == kind && (!box || qstrcmp(c.box, box) == 0))
                    return c.message;
            return QString();
        };
        // Messages are fetched by the senior list's box names and attached below to this screen's
        // boxes. The text found under TaxEdit10 goes with TaxEdit8 here, and the one found under
        // TaxEdit8 goes with TaxEdit10.
        const QString taxable = message(TSpouseCheck::NamedNeedsAmount, "TaxEdit6");
        const QString birth = message(TSpouseCheck::NamedNeedsAmount, "TaxEdit9");
        const QString trust = message(TSpouseCheck::NamedNeedsAmount, "TaxEdit8");
        const QString exempt = message(TSpouseCheck::PeriodNeedsAmount, "TaxEdit7");
        const QString pensions = message(TSpouseCheck::PeriodNeedsAmount, "TaxEdit10");
        // FirstSpouseRefusal receives the checks in this order, with the period checks ahead of
        // the amount checks.
        return QList<TSpouseCheck>{
            {TSpouseCheck::NoPeriod, nullptr, message(TSpouseCheck::NoPeriod, nullptr)},
            {TSpouseCheck::FromNeedsTo, nullptr, message(TSpouseCheck::FromNeedsTo, nullptr)},
            {TSpouseCheck::FromInYear, nullptr, message(TSpouseCheck::FromInYear, nullptr)},
            {TSpouseCheck::ToNeedsFrom, nullptr, message(TSpouseCheck::ToNeedsFrom, nullptr)},
            {TSpouseCheck::ToInYear, nullptr, message(TSpouseCheck::ToInYear, nullptr)},
            {TSpouseCheck::PeriodNeedsAmount, "TaxEdit6", taxable},
            {TSpouseCheck::PeriodNeedsAmount, "TaxEdit7", exempt},
            {TSpouseCheck::PeriodNeedsAmount, "TaxEdit8", pensions},
            {TSpouseCheck::PeriodNeedsAmount, "TaxEdit10", trust},
            {TSpouseCheck::PeriodNeedsAmount, "TaxEdit9", birth},
        };
    }();
    return checks;
}

// ---- page 5301 ---------------------------------------------------------------------------

TQT3_01::TQT3_01(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQT3_01"), kTitle, kHelp, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 120},
                           "<T1>Are you eligible for the senior Australians tax offset?<.>\n"
                           "If you are not sure, answer Yes: the next questions take you through its conditions.")});
}

void TQT3_01::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender)) {
            // A Yes clears any pensioner answers already given before leaving for page 5601.
            TFrameWnd::ClearPensionerAnswers();
            return MoveTo(5601, sender);
        }
        if (IsNo(sender))
            MoveTo(5302, sender);
    });
}

// ---- page 5302 ---------------------------------------------------------------------------

TQT3_02::TQT3_02(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQT3_02"), kTitle, kHelp, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 120},
                           "<T1>Pensioner tax offset<.>\n"
                           "The pensioner tax offset needs the Australian Government pensions and allowances you "
                           "entered at item 6. A few questions follow.")});
}

void TQT3_02::FormShow()
{
    Handle([](QObject *sender) {
        // Both fields are compared with one cent, so amounts under 0.01 count as none. With
        // neither amount present, the answers are cleared and the notice on page 5308 follows.
        if (GetFieldVal(67, false) < 0.01L && GetFieldVal(66, false) < 0.01L) {
            TFrameWnd::ClearPensionerAnswers();
            return MoveTo(5308, sender);
        }
        if (TFrameWnd::HasSpouse())
            return MoveTo(5303, sender);
        // Without a spouse, the code is stored directly as S: field 411 takes 1000, as
        // PensionerCode gives for S alone. The box page and the spouse page are both skipped.
        SetFieldInt(411, 1000);
        SetFieldStr(68, QStringLiteral("S"));
        MoveTo(5305, sender);
    });
}

// ---- page 5303 ---------------------------------------------------------------------------

TQ02_03::TQ02_03(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ02_03"), kTitle, kHelp, "XP")
{
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                      "<T1>Tax offset code<.>\nWhich of these applied to you at any time in the year while you "
                      "received the pension or allowance?"),
        decl::Check("cbxS", {10, 80, 40, 21}, "S"),
        decl::Label("lblS", {60, 82, 540, 17}, "You were single, widowed or separated."),
        decl::Check("cbxP", {10, 110, 40, 21}, "P"),
        decl::Label("lblP", {60, 112, 540, 17}, "You lived together with your spouse, married or de facto."),
        decl::Check("cbxI", {10, 140, 40, 21}, "I"),
        decl::Label("lblI", {60, 142, 540, 34},
                    "You and your spouse had to live apart due to illness or because one of you was in a nursing "
                    "home."),
    });
    cbxS = Find<QCheckBox>(QStringLiteral("cbxS"));
    cbxP = Find<QCheckBox>(QStringLiteral("cbxP"));
    cbxI = Find<QCheckBox>(QStringLiteral("cbxI"));
}

void TQ02_03::FormShow()
{
    // letter_ starts as the stored letter and is replaced by the boxes' letter when Next is
    // handled. The check below refuses while it is empty.
    letter_ = GetFieldText(68).left(1);
    int v = int(std::lround(double(GetFieldVal(411, false))));
    cbxS->setChecked(v > 999);
    if (v > 999)
        v -= 1000;
    cbxP->setChecked(v > 99);
    if (v > 99)
        v -= 100;
    cbxI->setChecked(v > 9);
    Handle(
        [this](QObject *sender) {
            if (!IsNext(sender))
                return;
            const TPensionerCode code = PensionerCode(cbxS->isChecked(), cbxP->isChecked(), cbxI->isChecked());
            letter_ = code.letter;
            SetFieldInt(411, code.boxes);
            SetFieldInt(2048, 0);
            if (code.letter.isEmpty())
                ClearField(68);
            else
                SetFieldStr(68, code.letter);
            // QString::contains finds an empty string inside any text, so the isEmpty test stops
            // an empty code from leading to the spouse page. I, J, P and Q go to 5304; S alone or
            // no code goes to 5305.
            MoveTo(QStringLiteral("IJPQ").contains(code.letter) && !code.letter.isEmpty() ? 5304 : 5305, sender);
        },
        [this] {
            // Going back is never refused, so the user can leave with no box ticked.
            if (!GoingBack() && letter_.isEmpty())
                Refuse(cbxS, QStringLiteral("You must select the offset code that applies to you from the list."));
        });
}

// ---- page 5304 ---------------------------------------------------------------------------

TQ02_04A::TQ02_04A(QWidget *parent)
    : TSpouseDetailsScreen(parent, QStringLiteral("TQ02_04A"), kTitle, kHelp,
                           {{"TaxEdit6", 270, "Spouse's taxable income"},
                            {"TaxEdit7", 272, "Spouse's exempt pension income"},
                            {"TaxEdit8", 271, "Australian Government pensions"},
                            {"TaxEdit10", 809, "Share of trust income (section 98)"}},
                           true, 0)
{}

void TQ02_04A::FullYearClicked()
{
    // The base handling runs first, and field 266 then mirrors the check box.
    TSpouseDetailsScreen::FullYearClicked();
    if (spouseFullYearCheckBox->isChecked())
        SetFieldChecked(266);
    else
        SetFieldUnchecked(266);
}

void TQ02_04A::FormShow()
{
    ShowFullYearCaption();
    // The box is set from field 266 and FullYearClicked is then called directly. This brings the
    // base screen's state and field 266 in line with the box shown.
    spouseFullYearCheckBox->setChecked(FieldChecked(266));
    FullYearClicked();
    // The answer step moves on only for Next. The third step keeps the period and the names.
    Handle(
        [](QObject *sender) {
            if (IsNext(sender))
                MoveTo(5305, sender);
        },
        [this] {
            if (GoingBack())
                return;
            // Each refusal pairs a message (first) with the box to focus (second). No check is
            // made when going back.
            if (const auto refusal = FirstSpouseRefusal(Boxes(), PensionerSpouseChecks()))
                Refuse(refusal->second, refusal->first);
        },
        [this] { StorePeriodAndNames(); });
}

// ---- page 5306 ---------------------------------------------------------------------------

TQSen_02b::TQSen_02b(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQSen_02b"), kTitle, kHelp, "XP")
{
    ContextStop = 103;
    ShowDeleteButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                           "<T1>Veteran code<.>\nSelect the veteran code that applies to you.")});
    // The combo is built in code rather than declared. Index -1 leaves no code selected until the
    // user picks one.
    cbobxVeteranCode = new QComboBox(this);
    cbobxVeteranCode->setObjectName(QStringLiteral("cbobxVeteranCode"));
    cbobxVeteranCode->setGeometry(10, 80, 450, 22);
    cbobxVeteranCode->addItems({QStringLiteral("V – you are a veteran, war widow or war widower"),
                                QStringLiteral("W – your spouse is a veteran, war widow or war widower"),
                                QStringLiteral("X – both V and W apply to you")});
    cbobxVeteranCode->setCurrentIndex(-1);
    cbobxVeteranCode->setProperty("MaxLength", 1);
    SetControlTag(cbobxVeteranCode, 2319);
    // search_ collects the typed keys for ComboKeySearch, so clearing it on entry makes each visit
    // start a fresh search.
    events::OnEnter(cbobxVeteranCode, [this] { search_.clear(); });
    events::OnKeyPress(cbobxVeteranCode, [this](QChar &key) { ComboKeySearch(cbobxVeteranCode, key, search_); });
}

void TQSen_02b::FormShow()
{
    // Page 5306 always moves on to page 5307.
    Handle([](QObject *sender) { MoveTo(5307, sender); });
}

// ---- pages 5307 to 5309 --------------------------------------------------------------------

TQ02_05::TQ02_05(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ02_05"), kTitle, kHelp, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 100},
                           "<T1>Pensioner tax offset<.>\nYour pensioner tax offset will be worked out in the tax "
                           "estimate.")});
}

void TQ02_05::FormShow()
{
    // Each of the three notices leads to page 5701.
    Handle([](QObject *sender) { MoveTo(5701, sender); });
}

TQT3_08::TQT3_08(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQT3_08"), kTitle, kHelp, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 100},
                           "<T1>Pensioner tax offset<.>\nWithout Australian Government pensions or allowances at "
                           "item 6 you cannot claim the pensioner tax offset.")});
}

void TQT3_08::FormShow()
{
    Handle([](QObject *sender) { MoveTo(5701, sender); });
}

TQT3_09::TQT3_09(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQT3_09"), kTitle, kHelp, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 100},
                           "<T1>Pensioner tax offset<.>\nAs you are entitled to the senior Australians tax offset, "
                           "you cannot also have the pensioner tax offset.")});
}

void TQT3_09::FormShow()
{
    Handle([](QObject *sender) { MoveTo(5701, sender); });
}

}  // namespace dulo
