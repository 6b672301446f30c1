/*
 * Builds one screen class for each entry of a static table of capital gains interview questions
 * and registers each with the screen factory under its class name. Each entry carries its page,
 * button family, help context, progress stage, worksheet kind, Yes and No pages and the worksheet
 * lists offered for deletion. A screen keeps a reference to its static entry. When shown, it
 * adjusts the frame's buttons and installs its AnswerClick as the frame's answer handler. For the
 * Yes/No questions, AnswerClick raises the stage, sets the kind and offers deletion on No; every
 * family then moves InterviewPosition to the chosen page.
 */
#include "modules/cgt/CGTEventQuestions.h"

#include "framework/NavigatorFrame.h"
#include "framework/WindowMessages.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGTScreenFactory.h"
#include "modules/shell/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include <QFont>
#include <QList>
#include <QPushButton>

#include <span>
#include <utility>

namespace dulo::cgt {

namespace {

using F = TQuestionFamily;

// The rights-created group leaves to the event H2 question, whichever page
// it was entered from.
constexpr int kH2QuestionPage = 2096;

// Every question of the run. The explanatory text after the question names
// the events it is about, each with its help topic.
const TEventQuestion kQuestions[] = {
    {"TQCGT_83", 2004, F::Introduction, 1, 0, 0, 2125, 0, 0,
     "<T1>Before you begin, you should read about:<.>\n\n"
     "  \u2022 <J2>what is new<.> this year\n"
     "  \u2022 <J3>gains that are generally exempt<.> from capital gains tax\n"
     "  \u2022 <J5>calculating a capital gain or capital loss yourself<.>"},
    {"TQCGT_39a", 2006, F::YesNo, 6, 1, 0, 2007, 2018, 1202,
     "<T1>Did you own or have an interest in shares (including rights and options) during the <@IncomeYear> "
     "income year?<.>\n\n"
     "Answer Yes even if no CGT event happened to the shares; the next question asks about the events."},
    {"TQCGT_39", 2007, F::YesNo, 7, 1, kKindShares, 2009, 2018, 1202,
     "<T1>Did any of the CGT events listed below happen to any shares (including rights and options) that you "
     "owned or had an interest in during the income year?<.>\n\n"
     "  \u2022 <J101>A1<.> you sold or otherwise disposed of shares\n"
     "  \u2022 <J102>C2<.> shares were cancelled, surrendered or redeemed\n"
     "  \u2022 <J103>E1, E2<.> you created a trust over shares or transferred them to a trust\n"
     "  \u2022 <J104>G1<.> you received a non-assessable payment from a company\n"
     "  \u2022 <J105>G3<.> a liquidator declared shares worthless\n"
     "  \u2022 <J106>K4, K6<.> shares became trading stock or pre-CGT shares changed hands"},
    {"TQCGT_03a", 2018, F::YesNo, 4, 2, 0, 2019, 2031, 1203,
     "<T1>Were you a beneficiary of a trust during the income year?<.>\n\n"
     "A capital gain may reach you from a trust when:\n"
     "  \u2022 the trust distributed a capital gain to you\n"
     "  \u2022 a non-discretionary trust made a <J31>non-assessable payment<.> to you\n"
     "  \u2022 you sold your interest in the trust.\n\n"
     "Do not enter again a gain from a managed fund you already entered at the managed funds item. "
     "Dulo will help you work out any CGT obligations.",
     {1204, 1215}, 4},
    {"TQCGT_40", 2017, F::AnotherEvent, 8, 0, 0, 2009, 2018, 0,
     "<T1>Did you have another CGT event happen to any other parcels of shares that you owned or had an interest "
     "in?<.>\n\nEnter each parcel of shares bought at a different time as a separate asset."},
    {"TQCGT_41", 2020, F::YesNo, 9, 3, kKindUnitTrust, 2022, 2031, 1203,
     "<T1>If you owned or had an interest in a trust (including options or rights), did any of the events listed "
     "below happen?<.>\n\n"
     "  \u2022 <J111>A1<.> you disposed of units or an interest in a trust\n"
     "  \u2022 <J112>C2<.> units were cancelled, surrendered or redeemed\n"
     "  \u2022 <J113>E4<.> the trust made a non-assessable payment to you\n"
     "  \u2022 <J114>K3, K4, K6<.> other events relating to a trust interest"},
    {"TQCGT_42", 2030, F::AnotherEvent, 10, 0, 0, 2022, 2031, 0,
     "<T1>Did you have another CGT event happen to any other trust interests?<.>"},
    {"TQCGT_43a", 2031, F::YesNo, 11, 5, 0, 2032, 2042, 1205,
     "<T1>Did you own or have an interest in real estate (including your home) during the income year?<.>\n\n"
     "Answer Yes even if the real estate is your home: the next screens explain the <J121>main residence "
     "exemption<.>."},
    {"TQCGT_43b", 2032, F::Information, 12, 0, 0, 2033, 0, 0,
     "<T1>Your main residence<.>\n\n"
     "A capital gain or capital loss on your home is generally disregarded if it was your main residence for "
     "the whole time you owned it: the <J122>full main residence exemption<.>.\n\n"
     "If it was your main residence for only part of that time, or you used it to produce income, you may get "
     "only a <J123>partial main residence exemption<.>: enter it as real estate on the following screens."},
    {"TQCGT_43", 2033, F::YesNo, 13, 5, kKindRealEstate, 2035, 2042, 1205,
     "<T1>Did any of the CGT events listed below happen to real estate \u2013 for example land, a strata title unit "
     "or a dwelling (including your home if it did not qualify for a full main residence exemption)?<.>\n\n"
     "  \u2022 <J131>A1<.> you sold or otherwise disposed of real estate\n"
     "  \u2022 <J132>B1<.> someone got the use of real estate before its title passed\n"
     "  \u2022 <J133>C1<.> real estate was lost or destroyed\n"
     "  \u2022 <J134>E1, E2<.> you created a trust over it or transferred it to a trust\n"
     "  \u2022 <J135>K3, K4<.> other events relating to real estate"},
    {"TQCGT_44", 2041, F::AnotherEvent, 14, 0, 0, 2035, 2042, 0,
     "<T1>Did another CGT event happen to real estate?<.>"},
    {"TQCGT_80", 2042, F::YesNo, 15, 8, 0, 2043, 2052, 1209,
     "<T1>Did you own a depreciating asset at any time during the income year?<.>\n\n"
     "A <J141>depreciating asset<.> is one with a limited effective life whose value declines as it is used."},
    {"TQCGT_81", 2043, F::YesNo, 16, 8, kKindDepreciating, 2045, 2052, 1209,
     "<T1>During the income year, did you:<.>\n\n"
     "  \u2022 stop owning a depreciating asset\n"
     "  \u2022 stop using a depreciating asset and expect never to use it again, or\n"
     "  \u2022 never use a depreciating asset you had decided not to use?\n\n"
     "Such a <J142>balancing adjustment event<.> may give a capital gain or capital loss."},
    {"TQCGT_82", 2051, F::AnotherEvent, 17, 0, 0, 2045, 2052, 0,
     "<T1>In relation to any other depreciating asset you held during the income year, did you:<.>\n\n"
     "  \u2022 stop owning a depreciating asset\n"
     "  \u2022 stop using a depreciating asset and expect never to use it again, or\n"
     "  \u2022 never use a depreciating asset you had decided not to use?"},
    {"TQCGT_45a", 2052, F::YesNo, 18, 6, 0, 2053, 2062, 1206,
     "<T1>Did you own or have an interest in a personal use asset or collectable that is not a depreciating "
     "asset?<.>\n\n"
     "See <J151>personal use assets<.> and <J152>collectables<.>."},
    {"TQCGT_45", 2053, F::YesNo, 19, 6, kKindPersonalUse, 2055, 2062, 1206,
     "<T1>Did any of the CGT events listed below happen to any personal use or collectable assets in which you "
     "had an interest?<.>\n\n"
     "  \u2022 <J153>A1<.> you sold or otherwise disposed of the asset\n"
     "  \u2022 <J154>B1<.> someone got its use before its title passed\n"
     "  \u2022 <J155>C1<.> the asset was lost or destroyed\n"
     "  \u2022 <J156>K3, K4, K5<.> other events, such as a collectable that fell in market value"},
    {"TQCGT_46", 2061, F::AnotherEvent, 20, 0, 0, 2055, 2062, 0,
     "<T1>Did you have another CGT event happen to a personal use asset or collectable (other than a depreciating "
     "asset) that you owned or had an interest in where the capital gain or capital loss is not disregarded?<.>"},
    {"TQCGT_47a", 2062, F::YesNo, 21, 7, 0, 2063, 2072, 1207,
     "<T1>Did you own or have an interest in any of the following CGT assets during the income year:<.>\n\n"
     "  \u2022 intangible property, such as goodwill\n"
     "  \u2022 leases\n"
     "  \u2022 foreign currency\n"
     "  \u2022 contractual or other rights\n"
     "  \u2022 <J161>forestry managed investment scheme interests<.> (as a subsequent participant)\n"
     "  \u2022 other CGT assets"},
    {"TQCGT_47", 2063, F::YesNo, 22, 7, kKindOtherAsset, 2065, 2072, 1207,
     "<T1>Did any of the following CGT events happen to these assets?<.>\n\n"
     "  \u2022 <J162>A1, B1, C1, C2<.> disposal, use before title passes, loss, cancellation\n"
     "  \u2022 <J163>D1, D2, D3<.> creating rights, granting an option or a mining right\n"
     "  \u2022 <J164>E1, E2<.> creating or transferring to a trust\n"
     "  \u2022 <J165>F1, F2, F3, F5<.> granting or changing a lease\n"
     "  \u2022 <J166>K3, K4<.> other events"},
    {"TQCGT_48", 2071, F::AnotherEvent, 23, 0, 0, 2065, 2072, 0,
     "<T1>Did you have another CGT event happen to intangible property, contractual or other rights, leases, "
     "forestry managed investment scheme interests (as a subsequent participant) or other assets that you owned "
     "or had an interest in?<.>"},
    {"TQCGT_49a", 2072, F::YesNo, 24, 8, 0, 2073, kH2QuestionPage, 1208,
     "<T1>Did you create any rights in another entity during the year or did you, as a lessor, receive or make a "
     "payment for changing a lease?<.>\n\n"
     "See <J171>creating contractual or other rights<.> and <J172>lease payments<.>."},
    {"TQCGT_49", 2073, F::YesNo, 25, 8, kKindRightsCreated, 2075, kH2QuestionPage, 1208,
     "<T1>Did any of the CGT events listed below happen in relation to the rights you created in another "
     "entity?<.>\n\n"
     "  \u2022 <J173>D1<.> creating contractual or other rights\n"
     "  \u2022 <J174>D2<.> granting an option\n"
     "  \u2022 <J175>D3<.> granting a right to income from mining\n"
     "  \u2022 <J176>F3, F5<.> paying or receiving a payment for changing a lease"},
    {"TQCGT_50", 2081, F::AnotherEvent, 26, 0, 0, 2075, kH2QuestionPage, 0,
     "<T1>Did you create other rights in an entity?<.>"},
    // Event H2: No leaves the interview's groups for the manual calculation
    // table (screen 99, which the frame turns into page 2101).
    {"TQCGT_35", 2096, F::YesNo, 27, 13, kKindReceiptH2, 2097, 2099, 1213,
     "<T1>Did you receive money or property as a result of an act, transaction or event relating to a CGT asset "
     "you owned or had an interest in during the income year?<.>\n\n"
     "This is <J181>CGT event H2<.>: a receipt for an event relating to an asset you keep, such as a fee for "
     "granting someone the right to use it."},
};

// Each table entry gets its own class, chosen by the template index, so the factory can build it
// with no arguments. The entry is passed by reference, which stays valid because kQuestions is
// static. In the table, the three rights-created questions all send No to the H2 question at page
// 2096, and each another-event question's Yes goes back to its group's worksheet page.
template <int Index> class TQuestionScreen final : public TCGTEventQuestion {
public:
    explicit TQuestionScreen(QWidget *parent = nullptr) : TCGTEventQuestion(kQuestions[Index], parent) {}
};

// The creator registered for entry Index: it builds the screen and calls Loaded before the form is
// returned to the factory.
template <int Index> TChildForm *Create()
{
    auto *screen = new TQuestionScreen<Index>;
    screen->Loaded();
    return screen;
}

// A fold over the index pack pairs each entry's class name with its own creator, in table order.
template <int... I> void RegisterAll(std::integer_sequence<int, I...>)
{
    (RegisterCGTScreenClass(QLatin1String(kQuestions[I].className), &Create<I>), ...);
}

}  // namespace

// A linear search in table order, where the first matching className wins. The pointer it returns
// points into the static table, so it stays valid for the whole run.
const TEventQuestion *FindEventQuestion(const QString &className)
{
    for (const TEventQuestion &q : kQuestions)
        if (className == QLatin1String(q.className))
            return &q;
    return nullptr;
}

void RegisterEventQuestionScreens()
{
    // The sequence runs from 0 to the table size minus one, so any entry added to kQuestions is
    // registered without further code.
    RegisterAll(std::make_integer_sequence<int, int(std::size(kQuestions))>{});
}

// question_ is a reference, so the entry must outlive the screen; every creator in this file
// passes an element of the static kQuestions.
TCGTEventQuestion::TCGTEventQuestion(const TEventQuestion &question, QWidget *parent)
    : TModuleScreen(parent), question_(question)
{
    setObjectName(QLatin1String(question.className));
    HelpContext = question.helpContext;
    // Ownership, event and another-event questions are answered with Yes or No, so Next is hidden
    // for them; the information and introduction screens show Next only.
    const bool yesNo = question.family == F::YesNo || question.family == F::AnotherEvent;
    ShowPrevButton = true;
    ShowCloseButton = true;
    ShowYesButton = yesNo;
    ShowNoButton = yesNo;
    ShowNextButton = !yesNo;
    Declare({
        shell::FitTextLbl("TextLbl1", {20, 20, 600, 380}, QString::fromUtf8(question.text)),
    });
    // Page 2006 is the shares ownership question, which the introduction leads to and which raises
    // the first stage. The type check on field 588 therefore runs before any stage of this run is
    // raised.
    if (question.page == 2006) {
        setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
        // A progress stage some other writer left as a text is started afresh.
        // Any number stays: a stage once raised is stored as an amount.
        const TDataType type = GetFieldType(retfld::ProgressStage);
        // All three numeric storage types count as a number. dtNone means the field is not held,
        // and then it is left alone.
        const bool number = type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt;
        if (type != dtNone && !number)
            ResetFieldCell(retfld::ProgressStage, dtNumeric);
    }
}

// Sets up the frame for the family. Yes/No questions show the answer buttons and show and sync the
// navigator. Another-event questions clear EditExistingWorksheet and hide Next. Information hides
// the action panel. Introduction shows the navigator.
void TCGTEventQuestion::ChildFormShow(QObject *)
{
    shell::TFrameWnd *frame = shell::Frame();
    if (!frame)
        return;
    switch (question_.family) {
    case F::YesNo:
        frame->BtnYes->show();
        frame->BtnNo->show();
        frame->NavigatorFrame->show();
        frame->SyncNavigator();
        break;
    case F::AnotherEvent:
        if (frame->EditExistingWorksheet)
            frame->EditExistingWorksheet = false;
        frame->BtnYes->show();
        frame->BtnNo->show();
        frame->BtnNext->hide();
        break;
    case F::Information:
        frame->ActionPanel->hide();
        break;
    case F::Introduction:
        frame->NavigatorFrame->show();
        frame->SyncNavigator();
        break;
    }
    // The handler captures this. The table screens in CGTGainTables install their own handler when
    // shown, replacing this one.
    shell::AnswerHandler = [this](QObject *sender) { AnswerClick(sender); };
}

// Runs for the frame's answer buttons. While the frame is going back, nothing happens, so Prev
// navigation never raises a stage, sets a kind, offers deletion or moves the position.
void TCGTEventQuestion::AnswerClick(QObject *sender)
{
    shell::TFrameWnd *frame = shell::Frame();
    if (!frame || frame->GoingBack)
        return;
    // Pages are written as group times 100 plus screen: 2096 gives group 20, screen 96.
    const auto moveTo = [](int page) { InterviewPosition = {page / 100, page % 100}; };
    switch (question_.family) {
    // Next-only screens return before posting WM_SHOWSCREEN; setting the position is all they do.
    case F::Introduction:
    case F::Information:
        // Next: the frame shows the position itself.
        moveTo(question_.yesPage);
        return;
    case F::AnotherEvent:
        // Another-event questions set no kind and raise no stage. For shares, Yes returns to page
        // 2009 and No goes on to the trust ownership question at 2018.
        moveTo(sender == frame->BtnYes ? question_.yesPage : question_.noPage);
        break;
    case F::YesNo:
        // The kind and stage are set before the branch, so they apply to either answer. Because
        // the stage only rises, No on the trust question raises stage 2 and then its noStage 4.
        if (question_.kind)
            frame->SelectedWorksheetType = question_.kind;
        if (question_.stage)
            RaiseProgressStage(question_.stage);
        if (sender == frame->BtnYes) {
            moveTo(question_.yesPage);
        } else {
            // Declining the deletion keeps the worksheets but still moves on.
            QList<int> lists;
            // Collects the list field and the two extra ones, skipping zeros. Only the trust
            // question has extras, 1204 and 1215.
            for (int f : {question_.listField, question_.moreListFields[0], question_.moreListFields[1]})
                if (f)
                    lists.append(f);
            // The list is empty only for an entry without a list field. Every Yes/No entry of this
            // table names one, so this guard matters only for entries without a list.
            if (!lists.isEmpty())
                ConfirmClearFields(std::span<const int>(lists.constData(), lists.size()), true);
            // noStage is nonzero only on the trust question, so other questions raise nothing
            // further on No.
            if (question_.noStage)
                RaiseProgressStage(question_.noStage);
            moveTo(question_.noPage);
        }
        break;
    }
    // Asks the frame, through a posted message, to show the screen at the new position after this
    // handler has returned.
    PostWindowMessage(frame, WM_SHOWSCREEN);
}

}  // namespace dulo::cgt
