/*
 * Runs the deferred non-commercial business losses item (item 16) as a chain of pages that pass
 * control to one another by page number through MoveTo. Every page derives from
 * TDeferredLossScreen, which sets the caption and buttons, shows a text label whose value tags
 * read fields, and registers the page's answer_ and leaveCheck_ lambdas when the page is shown.
 * The entry page sends the user to a notice or to the activity page, which opens one worksheet per
 * business activity. The following pages branch on exceptions, tests and rulings, and all end at
 * the "another activity?" page. The pages share the open worksheet through FrameWnd's
 * ContinueWorksheet and RememberedWorksheetNo, which the activity page sets before the branch
 * pages call OpenActivity. The summary page walks every activity worksheet, totals the deferred
 * losses, sorts the activities by loss and writes the three largest into the return fields.
 */
#include "screens/income/DeferredLossesScreens.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/IndustryCodes.h"
#include "store/PartnershipTrustRoutines.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"
#include "framework/SharedUIRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace dulo {

namespace {

// Every page gets this caption through the base constructor.
const QString kCaption = QStringLiteral("16 – Income – Deferred non-commercial business losses");
// kActivities is the worksheet kind that every OpenWorksheet, WorksheetList and LoadWorksheet call
// here uses; kFarmDeposits is the page the item leaves to when the user answers No on the entry
// page.
constexpr int kActivities = 6;
constexpr int kFarmDeposits = 1901;

// Only FrameWnd's Yes button counts as yes; any other sender, including the No button or a missing
// FrameWnd, is taken as no.
bool IsYes(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnYes; }

// Clears the fields in the given order; an empty list does nothing.
void EmptyFields(std::initializer_list<int> fields)
{
    for (int f : fields)
        ClearField(f);
}

// Collects the item's return fields that the entry page offers to clear on No: 227 to 244 (the
// three six-field blocks the summary fills) plus the listed totals, ruling and code fields.
QList<int> ItemFields()
{
    QList<int> fields;
    for (int n = 227; n <= 244; ++n)
        fields << n;
    fields << 383 << 391 << 392 << 582 << 757 << 1339 << 1340 << 1341 << 2085 << 2088 << 2091 << 2086 << 2089
           << 2092 << 2087 << 2090 << 2093 << 2216 << 2217 << 2129 << 2135 << 2141;
    return fields;
}

// A whole-dollar read of an amount field (values below the entered-zero
// marker count 0).
long double Amount(int field) { return std::round(GetFieldVal(field, false)); }

// The shortest decimal form of a number.
QString Shortest(long double v)
{
    // A non-finite value gives "0". Otherwise four decimals are formatted and trailing zeros and
    // then the dot are chopped, e.g. 12.5 gives "12.5000", then "12.5"; 40 gives "40.0000", then
    // "40". A tiny negative such as -0.00001 ends as "-0" and is turned into "0".
    if (!std::isfinite(double(v)))
        return QStringLiteral("0");
    QString s = QString::number(double(v), 'f', 4);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString TypeOfLossText()
{
    // The table is searched in order and the first ticked field wins, so the passive investment
    // flag 723 outranks any exception or test flag. When nothing is ticked the result is "Error".
    // The summary keeps only the first character of the result, e.g. "8" for a deferred loss or
    // "E" for Error.
    static const std::pair<int, const char *> kinds[] = {
        {723, "0 - Passive investment income"}, {714, "6 - Arts business"},
        {715, "7 - Primary production business"}, {716, "1 - Turnover test"},
        {717, "2 - Profits test"},              {718, "3 - Real property test"},
        {719, "4 - Other assets test"},         {720, "5 - Commissioner discretion"},
        {721, "8 - Deferred loss"}};
    for (auto [field, text] : kinds)
        if (FieldChecked(field))
            return QLatin1String(text);
    return QStringLiteral("Error");
}

// Loads the code list, then searches it for an exact match of the whole description; when nothing
// matches it returns 0, which the summary takes as no code.
int IndustryCodeOf(const QString &description)
{
    LoadAnzsicCodes();
    for (const TIndustryCode &c : IndustryCodeList())
        if (c.description == description)
            return c.code;
    return 0;
}

}  // namespace

// ---- common part ------------------------------------------------------------------

TDeferredLossScreen::TDeferredLossScreen(QWidget *parent, const char *name, bool yesNo, const QString &text,
                                         int textHeight)
    : TShownScreen(parent)
{
    // The yesNo flag picks the button set: Yes and No for question pages, or Next alone for
    // notices and entry pages.
    setObjectName(QLatin1String(name));
    SetCaption(kCaption, 0);
    ShowPrevButton = true;
    ShowCloseButton = true;
    ShowYesButton = yesNo;
    ShowNoButton = yesNo;
    ShowNextButton = !yesNo;
    // The label resolves each value tag by reading the field with that number, so <V710> in the
    // text shows the activity description.
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, textHeight}, text)});
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        tag = GetFieldText(id);
    };
}

TDeferredLossScreen::~TDeferredLossScreen() = default;

void TDeferredLossScreen::FormShow()
{
    // Every page except the entry page turns the interview button off.
    if (objectName() != QLatin1String("TQDNCBL_02") && FrameWnd && FrameWnd->MainButtons.enableInterviewButton)
        FrameWnd->MainButtons.enableInterviewButton(false);
    // The answer and leave handlers are registered only if the subclass constructor set them;
    // subclasses that override FormShow call this at their end.
    if (answer_)
        RegisterAnswer(answer_);
    if (leaveCheck_)
        RegisterLeaveCheck(leaveCheck_);
}

void TDeferredLossScreen::OpenActivity()
{
    // A hidden edit bound to field 710 (the activity description) is declared, so the branch pages
    // carry the description together with the worksheet.
    Declare({decl::Edit("edtActivity", {0, 0, 10, 10}, 710).Max(250).Hidden()});
    // The page reopens the worksheet that the activity page remembered if ContinueWorksheet is
    // set; otherwise it opens worksheet 1.
    if (FrameWnd)
        FrameWnd->OpenWorksheet(kActivities, FrameWnd->ContinueWorksheet ? FrameWnd->RememberedWorksheetNo : 1);
}

// ---- page 1801 ----------------------------------------------------------------------

TQDNCBL_02::TQDNCBL_02(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_02", true,
                          QStringLiteral("<T1>Did you conduct a business activity as a partner or a sole trader that\n"
                                         "<T1>resulted in a loss?<.>\n"
                                         "\n"
                                         "A loss from a non-commercial business activity may have to be deferred to a\n"
                                         "later year instead of being offset against your other income this year."))
{
    SyncField2468();
    // On Yes the page routes by five earlier fields. If all five are empty it goes to 1802. If
    // only 146 and 151 are empty it goes to 1803. Otherwise it goes to 1804.
    answer_ = [](QObject *sender) {
        if (IsYes(sender)) {
            if (FieldIsEmpty(146) && FieldIsEmpty(151) && FieldIsEmpty(387) && FieldIsEmpty(163) && FieldIsEmpty(164))
                MoveTo(1802, sender);
            else if (FieldIsEmpty(146) && FieldIsEmpty(151))
                MoveTo(1803, sender);
            else
                MoveTo(1804, sender);
            return;
        }
        // On No the user is asked whether to clear the item's fields. The review mark is removed
        // only if the clearing is confirmed, and the page moves to kFarmDeposits either way.
        const QList<int> fields = ItemFields();
        if (ConfirmClearFieldList(fields.constData(), int(fields.size()), true))
            ClearReviewMark(QStringLiteral("TQDNCBL_02"));
        MoveTo(kFarmDeposits, sender);
    };
}

// ---- notices ------------------------------------------------------------------------

TQDNCBL_03::TQDNCBL_03(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_03", false,
                          QStringLiteral("<T1>This item does not apply to you<.>\n"
                                         "You have not shown any income or loss at items 13, 14 or 15, so there is no\n"
                                         "business loss to defer."))
{
    // The notice pages have a single Next route.
    answer_ = [](QObject *sender) { MoveTo(kFarmDeposits, sender); };
}

TQDNCBL_05::TQDNCBL_05(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_05", false,
                          QStringLiteral("<T1>Sole trader activities<.>\n"
                                         "You have not shown any partnership income or loss at item 13. Go on with the\n"
                                         "business activities you conducted as a sole trader."))
{
    answer_ = [](QObject *sender) { MoveTo(1805, sender); };
}

TQDNCBL_04::TQDNCBL_04(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_04", false,
                          QStringLiteral("<T1>Partnership losses<.>\n"
                                         "The non-commercial loss rules apply to your share of a partnership loss from\n"
                                         "each business activity of the partnership as well as to your own business\n"
                                         "activities as a sole trader. Complete one worksheet for each activity."))
{
    answer_ = [](QObject *sender) { MoveTo(1805, sender); };
}

// ---- page 1805 ----------------------------------------------------------------------

TQDNCBL_06::TQDNCBL_06(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_06", false,
                          QStringLiteral("<T1>Business activity that resulted in a loss<.>\n"
                                         "Select the description of the business activity, the type of loss and the\n"
                                         "loss amounts."),
                          60)
{
    // The activity page is where the worksheet loop starts and ends, so it has no Prev button.
    ShowPrevButton = false;
    Declare({
        decl::Label("lblDescription", {10, 80, 300, 17}, "Business activity description"),
        decl::Label("lblType", {10, 134, 300, 17}, "Type of loss"),
        decl::Label("lblPP", {10, 170, 380, 17}, "Primary production loss amount"),
        decl::Edit("edtPP", {420, 168, 120, 21}, 728, ntCurrency).Max(10),
        decl::Label("lblNPP", {10, 198, 380, 17}, "Non-primary production loss amount"),
        decl::Edit("edtNPP", {420, 196, 120, 21}, 729, ntCurrency).Max(10),
        decl::Label("lblPrior", {10, 226, 400, 17}, "Deferred loss from a prior year included in the amounts"),
        decl::Edit("edtPrior", {420, 224, 120, 21}, 725, ntCurrency).Max(10),
    });
    // The description list holds every ANZSIC description with its code as item data. It is bound
    // to field 710 through its tag and starts with nothing selected.
    DescriptionComboBox = new QComboBox(this);
    DescriptionComboBox->setObjectName(QStringLiteral("DescriptionComboBox"));
    DescriptionComboBox->setGeometry(10, 100, 610, 22);
    DescriptionComboBox->setProperty("MaxLength", 250);
    LoadAnzsicCodes();
    for (const TIndustryCode &c : IndustryCodeList())
        DescriptionComboBox->addItem(c.description, c.code);
    DescriptionComboBox->setCurrentIndex(-1);
    SetControlTag(DescriptionComboBox, 710);
    InstallComboKeySearch(DescriptionComboBox);
    // The type box has no field tag. Its choice is mirrored into the check fields 711
    // (partnership) and 712 (sole trader), and index -1 leaves both fields as they are.
    TypeComboBox = new QComboBox(this);
    TypeComboBox->setObjectName(QStringLiteral("TypeComboBox"));
    TypeComboBox->setGeometry(420, 132, 160, 22);
    TypeComboBox->addItems({QStringLiteral("Partnership"), QStringLiteral("Sole trader")});
    TypeComboBox->setCurrentIndex(-1);
    connect(TypeComboBox, &QComboBox::currentIndexChanged, this, [](int index) {
        if (index == 0) {
            SetFieldChecked(711);
            SetFieldUnchecked(712);
        } else if (index == 1) {
            SetFieldChecked(712);
            SetFieldUnchecked(711);
        }
    });
    // If the user is continuing, the remembered worksheet is reopened; otherwise the worksheet
    // list is shown so the user can pick or add an activity.
    if (FrameWnd) {
        if (FrameWnd->ContinueWorksheet)
            FrameWnd->OpenWorksheet(kActivities, FrameWnd->RememberedWorksheetNo);
        else
            FrameWnd->OpenWorksheetList(kActivities);
    }
    // The answer stores the current worksheet number and sets ContinueWorksheet, so that
    // OpenActivity on the following pages reopens this same worksheet. An empty description goes
    // to 1815, a partnership goes to 1806 and any other choice goes to 1808.
    answer_ = [this](QObject *sender) {
        if (FrameWnd) {
            FrameWnd->ContinueWorksheet = true;
            FrameWnd->RememberedWorksheetNo = FrameWnd->CurrentWorksheetNo();
        }
        if (DescriptionComboBox->currentText().trimmed().isEmpty())
            MoveTo(1815, sender);
        else if (TypeComboBox->currentIndex() == 0)
            MoveTo(1806, sender);
        else
            MoveTo(1808, sender);
    };
    // The activity checks are skipped when the user goes back, so Prev never vetoes.
    leaveCheck_ = [this] {
        if (!GoingBack())
            CheckActivity();
    };
}

void TQDNCBL_06::FormShow()
{
    if (FrameWnd) {
        // Arriving at the page resets continuation; only this page's answer sets it again.
        FrameWnd->ContinueWorksheet = false;
        FrameWnd->ActionPanel->show();
    }
    // The signal blocker keeps the restore below from firing the lambda that writes 711 and 712
    // back. Field 711 is tested first, so if both are ticked the box shows Partnership.
    const QSignalBlocker block(TypeComboBox);
    TypeComboBox->setCurrentIndex(FieldChecked(711) ? 0 : FieldChecked(712) ? 1 : -1);
    // The review label is raised only when a description is present and its lookup key is marked
    // as needing a save; the mark is then cleared.
    const QString description = GetFieldText(710);
    if (!description.isEmpty()) {
        // A downloaded activity not yet saved since it came in asks for review once.
        const QString key = QStringLiteral("Q15.DeferredWorksheets") + description;
        if (LookupRequiresSave(key)) {
            ShowReviewLabel(true);
            ClearLookupRequiresSave(key);
        }
    }
    TDeferredLossScreen::FormShow();
}

void TQDNCBL_06::CheckActivity()
{
    const QString desc = DescriptionComboBox->currentText();
    auto *pp = Find<TTaxEdit>(QStringLiteral("edtPP"));
    auto *npp = Find<TTaxEdit>(QStringLiteral("edtNPP"));
    auto *prior = Find<TTaxEdit>(QStringLiteral("edtPrior"));
    // noLoss and someLoss are exact complements: a loss exists as soon as either amount is above
    // zero.
    const bool noLoss = pp->NumValue() <= 0 && npp->NumValue() <= 0;
    const bool someLoss = pp->NumValue() > 0 || npp->NumValue() > 0;
    const bool typed = TypeComboBox->currentIndex() >= 0;
    const auto fail = [this](const QString &message) {
        MessageDlg(message, mtError, mbOKOnly, 0);
        Veto();
    };
    // The cases are tried in order. If the description and all three amounts are blank, the type
    // choice and both type fields are cleared. A description without a type or without a loss is
    // vetoed with a message that names what is missing. A type and a loss without a description
    // are vetoed. The last case catches whitespace-only descriptions, and also an empty
    // description with only a type or only a loss. Example: no description, Partnership chosen and
    // both amounts 0 reach the last branch and get the information message.
    if (desc.isEmpty() && pp->text().trimmed().isEmpty() && npp->text().trimmed().isEmpty() &&
        prior->text().trimmed().isEmpty()) {
        TypeComboBox->setCurrentIndex(-1);
        ClearField(711);
        ClearField(712);
    } else if (!desc.isEmpty() && noLoss && !typed) {
        fail(QStringLiteral("Details entered are incomplete. Either complete the loss amount\rand select the type of "
                            "loss or clear the business activity description entered."));
        return;
    } else if (!desc.isEmpty() && !typed) {
        fail(QStringLiteral("Details entered are incomplete. Select the type of loss."));
        return;
    } else if (!desc.isEmpty() && noLoss) {
        fail(QStringLiteral("Details entered are incomplete.  Complete the loss amount."));
        return;
    } else if (desc.isEmpty() && typed && someLoss) {
        fail(QStringLiteral("Business activity description must be present."));
        return;
    } else if (desc.trimmed().isEmpty() && (someLoss || typed)) {
        ShowInformation(QStringLiteral("You must select a current worksheet or enter a description for business "
                                       "activity."));
        DescriptionComboBox->setFocus();
        Veto();
        return;
    }
    // A sole trader activity drops the passive investment flag 723, which is asked only for
    // partnerships and would otherwise lead TypeOfLossText.
    if (TypeComboBox->currentIndex() == 1)
        ClearField(723);
}

// ---- pages 1806 to 1815 ---------------------------------------------------------------

TQDNCBL_17::TQDNCBL_17(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_17", true,
                          QStringLiteral("<T1>Business activity: <V710><.>\n"
                                         "\n"
                                         "<T1>Was this partnership loss derived from passive investment income?"))
{
    OpenActivity();
    // Yes clears the ruling fields and sets 723, which then outranks any other flag in
    // TypeOfLossText. No clears 723 and goes on to the exception question.
    answer_ = [](QObject *sender) {
        if (IsYes(sender)) {
            EmptyFields({724, 727, 726});
            SetFieldChecked(723);
            MoveTo(1807, sender);
            return;
        }
        ClearField(723);
        MoveTo(1808, sender);
    };
}

TQDNCBL_18::TQDNCBL_18(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_18", false,
                          QStringLiteral("<T1>Business activity: <V710><.>\n"
                                         "\n"
                                         "As the loss was derived from passive investment income, it does not need to\n"
                                         "be deferred."))
{
    OpenActivity();
    answer_ = [](QObject *sender) { MoveTo(1815, sender); };
}

TQDNCBL_07::TQDNCBL_07(QWidget *parent)
    : TDeferredLossScreen(
          parent, "TQDNCBL_07", true,
          QStringLiteral("<T1>Business activity: <V710><.>\n"
                         "\n"
                         "<T1>Does the loss come within the exception for a primary production business or a\n"
                         "<T1>professional arts business, with other assessable income of less than $40,000?"))
{
    OpenActivity();
    // Yes clears the ruling fields and goes to the category choice. No clears the arts and primary
    // production flags so that they cannot show as the type of loss.
    answer_ = [](QObject *sender) {
        if (IsYes(sender)) {
            EmptyFields({724, 727, 726});
            MoveTo(1809, sender);
            return;
        }
        EmptyFields({714, 715});
        MoveTo(1810, sender);
    };
}

namespace {

// Check boxes of which at most one is ticked; the leave check wants one when
// the activity has a description.
void AddExclusiveBoxes(TDeferredLossScreen *screen, const QList<QCheckBox *> &boxes)
{
    // Ticking a box unticks the others, so at most one stays ticked; unticking the ticked box
    // leaves none. Qt emits clicked on user clicks but not on setChecked, so the unticking does
    // not trigger the handler again.
    for (QCheckBox *box : boxes)
        QObject::connect(box, &QCheckBox::clicked, screen, [box, boxes](bool checked) {
            if (checked)
                for (QCheckBox *other : boxes)
                    if (other != box)
                        other->setChecked(false);
        });
}

}  // namespace

TQDNCBL_08::TQDNCBL_08(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_08", false,
                          QStringLiteral("<T1>Business activity: <V710><.>\n"
                                         "\n"
                                         "<T1>Select the exception category that applies to the activity."),
                          80)
{
    // The boxes are bound to the flag fields 714 and 715.
    Declare({decl::Check("chkArts", {20, 100, 500, 20}, "Professional arts business", 714),
             decl::Check("chkPrimary", {20, 130, 500, 20}, "Primary production business", 715)});
    OpenActivity();
    const QList<QCheckBox *> boxes = {Find<QCheckBox>(QStringLiteral("chkArts")),
                                      Find<QCheckBox>(QStringLiteral("chkPrimary"))};
    AddExclusiveBoxes(this, boxes);
    answer_ = [](QObject *sender) { MoveTo(1815, sender); };
    // The check is made only when moving forward on an activity that has a description; a page
    // left with no box ticked is vetoed.
    leaveCheck_ = [this, boxes] {
        if (GoingBack() || GetFieldText(710).isEmpty())
            return;
        if (std::none_of(boxes.begin(), boxes.end(), [](QCheckBox *b) { return b->isChecked(); })) {
            MessageDlg(QStringLiteral("Type of exemption business activity must be present."), mtError, mbOKOnly, 0);
            Veto();
        }
    };
}

TQDNCBL_09::TQDNCBL_09(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_09", true,
                          QStringLiteral("<T1>Business activity: <V710><.>\n"
                                         "\n"
                                         "<T1>Did the loss pass one of the four business activity tests?<.>\n"
                                         "The tests are the assessable income test, the profits test, the real\n"
                                         "property test and the other assets test."))
{
    OpenActivity();
    // Yes clears the ruling fields and goes to the test choice. No clears all four test flags and
    // goes on to the Commissioner question.
    answer_ = [](QObject *sender) {
        if (IsYes(sender)) {
            EmptyFields({724, 727, 726});
            MoveTo(1811, sender);
            return;
        }
        EmptyFields({716, 717, 718, 719});
        MoveTo(1812, sender);
    };
}

TQDNCBL_10::TQDNCBL_10(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_10", false,
                          QStringLiteral("<T1>Business activity: <V710><.>\n"
                                         "\n"
                                         "<T1>Select the business activity test that the loss passed."),
                          80)
{
    // The four boxes are bound to the test flags 716 to 719.
    Declare({decl::Check("chkIncome", {20, 100, 500, 20}, "Assessable income test", 716),
             decl::Check("chkProfits", {20, 130, 500, 20}, "Profits test", 717),
             decl::Check("chkRealProperty", {20, 160, 500, 20}, "Real property test", 718),
             decl::Check("chkOtherAssets", {20, 190, 500, 20}, "Other assets test", 719)});
    OpenActivity();
    QList<QCheckBox *> boxes;
    for (const char *name : {"chkIncome", "chkProfits", "chkRealProperty", "chkOtherAssets"})
        boxes << Find<QCheckBox>(QLatin1String(name));
    AddExclusiveBoxes(this, boxes);
    // The lambda captures the box list by value, so the answer and the leave check each hold their
    // own copy.
    const auto ticked = [boxes] {
        return std::any_of(boxes.begin(), boxes.end(), [](QCheckBox *b) { return b->isChecked(); });
    };
    // With a test ticked the page goes to 1815; with none ticked it goes to 1816.
    answer_ = [ticked](QObject *sender) { MoveTo(ticked() ? 1815 : 1816, sender); };
    leaveCheck_ = [this, ticked] {
        if (GoingBack() || GetFieldText(710).isEmpty())
            return;
        if (!ticked()) {
            MessageDlg(QStringLiteral("Type of business activity test must be present."), mtError, mbOKOnly, 0);
            Veto();
        }
    };
}

TQDNCBL_11::TQDNCBL_11(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_11", true,
                          QStringLiteral("<T1>Business activity: <V710><.>\n"
                                         "\n"
                                         "<T1>Has the Commissioner advised in writing that he will exercise his\n"
                                         "<T1>discretion for this activity?"))
{
    OpenActivity();
    // Yes goes to the ruling details. No clears the discretion flag and the ruling fields and goes
    // to the deferral notice.
    answer_ = [](QObject *sender) {
        if (IsYes(sender)) {
            MoveTo(1813, sender);
            return;
        }
        EmptyFields({720, 724, 727, 726});
        MoveTo(1814, sender);
    };
}

// ---- page 1813 ----------------------------------------------------------------------

namespace {

// The hints are indexed by the control that has focus: 0 is the type box, 1 the year box and 2 the
// number edit.
const QString kRulingHints[] = {
    QStringLiteral("Enter the type of ruling you have. 'PR' refers to a product ruling and 'AN' refers to a private "
                   "ruling."),
    QStringLiteral("Enter the year of your ruling. For example, for ruling PR20003/4, you would enter 2003 as the\r\n"
                   "year. Do not show any / characters."),
    QStringLiteral("Enter the number of your ruling. For example, for ruling PR2003/40B, you would enter 40B as the\r\n"
                   "number. Do not show any / characters."),
};

}  // namespace

TQDNCBL_12::TQDNCBL_12(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_12", false,
                          QStringLiteral("<T1>Business activity: <V710><.>\n"
                                         "\n"
                                         "<T1>Enter the details of the Commissioner's ruling."),
                          80)
{
    // The ruling number is bound to field 726, takes up to 6 characters and accepts only letters,
    // digits, dash, space and apostrophe.
    Declare({decl::Label("lblType", {20, 102, 200, 17}, "Type of ruling"),
             decl::Label("lblYear", {20, 132, 200, 17}, "Year of ruling"),
             decl::Label("lblNumber", {20, 162, 200, 17}, "Ruling number"),
             decl::Edit("edtNumber", {240, 160, 80, 21}, 726).Max(6).Chars("A..Z,a..z,0..9,-, ,'")});
    // The type box is bound to field 724 and offers only AN and PR.
    TypeComboBox = new QComboBox(this);
    TypeComboBox->setObjectName(QStringLiteral("TypeComboBox"));
    TypeComboBox->setGeometry(240, 100, 80, 22);
    TypeComboBox->addItems({QStringLiteral("AN"), QStringLiteral("PR")});
    TypeComboBox->setCurrentIndex(-1);
    TypeComboBox->setProperty("MaxLength", 2);
    SetControlTag(TypeComboBox, 724);
    // The year box has a blank first entry followed by 1998 to 2008 (eleven years), and is bound
    // to field 727.
    YearComboBox = new QComboBox(this);
    YearComboBox->setObjectName(QStringLiteral("YearComboBox"));
    YearComboBox->setGeometry(240, 130, 80, 22);
    YearComboBox->addItem(QStringLiteral(" "));
    for (int y = 1998; y <= 2008; ++y)
        YearComboBox->addItem(QString::number(y));
    YearComboBox->setCurrentIndex(-1);
    YearComboBox->setProperty("MaxLength", 4);
    SetControlTag(YearComboBox, 727);
    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(10, 220, 610, 60);
    AttentionLbl->SetKind(tlkAttention);
    AttentionLbl->hide();
    // The hidden box is the activity's description: the type box is bound.
    OpenActivity();
    // Choosing AN clears the year and disables the year box; any other choice enables it.
    connect(TypeComboBox, &QComboBox::currentIndexChanged, this, [this] {
        const bool privateRuling = TypeComboBox->currentText() == QLatin1String("AN");
        if (privateRuling)
            YearComboBox->setCurrentIndex(-1);
        YearComboBox->setEnabled(!privateRuling);
    });
    // The page filters all three controls' events to show focus hints and handle F8.
    const QWidget *controls[] = {TypeComboBox, YearComboBox, Find<TTaxEdit>(QStringLiteral("edtNumber"))};
    for (const QWidget *c : controls)
        const_cast<QWidget *>(c)->installEventFilter(this);
    answer_ = [](QObject *sender) {
        // Reaching the ruling page's answer marks the Commissioner's discretion flag 720.
        SetFieldChecked(720);
        MoveTo(1815, sender);
    };
    leaveCheck_ = [this] {
        if (!GoingBack() && !GetFieldText(710).isEmpty())
            CheckRuling();
    };
}

void TQDNCBL_12::FormShow()
{
    // showing_ stops a nested FormShow, started while the fields are being reset, from running
    // this body again.
    if (showing_)
        return;
    showing_ = true;
    // Fields 724 and 727 are made string fields if they hold another type, and any text they held
    // is written back after the reset.
    for (int f : {724, 727}) {
        const QString text = GetFieldText(f);
        if (GetFieldType(f) != dtString) {
            ResetFieldCell(f, dtString);
            if (!text.isEmpty())
                SetFieldStr(f, text);
        }
    }
    // The year box's enabled state is reapplied from the type already shown, since no change
    // signal fires on show.
    YearComboBox->setEnabled(TypeComboBox->currentText() != QLatin1String("AN"));
    TDeferredLossScreen::FormShow();
    showing_ = false;
}

bool TQDNCBL_12::eventFilter(QObject *watched, QEvent *event)
{
    // Any watched object other than the two combo boxes is taken as the number edit.
    const int index = watched == TypeComboBox ? 0 : watched == YearComboBox ? 1 : 2;
    if (event->type() == QEvent::FocusIn) {
        AttentionLbl->SetText(kRulingHints[index]);
        AttentionLbl->show();
    } else if (event->type() == QEvent::FocusOut) {
        AttentionLbl->hide();
    } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F8) {
        MessageDlg(kRulingHints[index], mtInformation, mbOKOnly, 0);
        return true;
    }
    return TDeferredLossScreen::eventFilter(watched, event);
}

void TQDNCBL_12::CheckRuling()
{
    const QString type = TypeComboBox->currentText().trimmed();
    const QString number = Find<TTaxEdit>(QStringLiteral("edtNumber"))->text().trimmed();
    // Any chosen year index counts as a year, including the blank first entry at index 0.
    const bool year = YearComboBox->currentIndex() >= 0;
    QString message;
    // The checks are tried in order and the first match gives the message. Example: AN with no
    // year and number "123" passes the range check of 1 to 200000. AN with "40B" fails toLongLong
    // and gets the invalid private ruling message. PR with year 2003 and "40B" passes.
    if (type.isEmpty() && number.isEmpty() && !year)
        message = QStringLiteral("Enter type, year and number of product or private ruling.");
    else if (number.isEmpty() && !year)
        message = QStringLiteral("Enter year and number of product or private ruling.");
    else if (type == QLatin1String("PR") && year && number.isEmpty())
        message = QStringLiteral("Enter number of product ruling.");
    else if (type.isEmpty())
        message = QStringLiteral("Entry must match one of the drop-down list entries.");
    else if (type == QLatin1String("PR") && !year)
        message = QStringLiteral("Entry must match one of the drop-down list entries.");
    else if (type == QLatin1String("AN") && year)
        message = QStringLiteral("Year is not required for a private ruling.");
    else if (type == QLatin1String("AN")) {
        bool ok = false;
        const qlonglong n = number.toLongLong(&ok);
        if (!ok || n < 1 || n > 200000)
            message = QStringLiteral("Private Ruling number is invalid. Check that you have entered the correct "
                                     "ruling number.");
    }
    // The leading digit check runs only when no earlier message was set. For example, PR with a
    // year and "B40" fails here.
    if (message.isEmpty() && !type.isEmpty() && !number.isEmpty() && !number.at(0).isDigit())
        message = QStringLiteral("Product Ruling or Private Ruling number is invalid.\r\nCheck that you have entered "
                                 "the correct ruling number.");
    // The page is vetoed only if some message was set.
    if (!message.isEmpty()) {
        MessageDlg(message, mtError, mbOKOnly, 0);
        Veto();
    }
}

TQDNCBL_13::TQDNCBL_13(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_13", false,
                          QStringLiteral("<T1>Business activity: <V710><.>\n"
                                         "\n"
                                         "The loss from this activity must be deferred. You can offset it against\n"
                                         "income from the same activity in a later year."))
{
    OpenActivity();
    // Reaching this notice marks the loss as deferred (721); only worksheets with this flag add to
    // the summary's totals.
    answer_ = [](QObject *sender) {
        SetFieldChecked(721);
        MoveTo(1815, sender);
    };
}

TQDNCBL_14::TQDNCBL_14(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_14", true,
                          QStringLiteral("<T1>Did you have another business activity net loss?"))
{
    answer_ = [](QObject *sender) {
        // Continuation is cleared so that the next visit to the activity page shows the worksheet
        // list instead of reopening this activity.
        if (FrameWnd)
            FrameWnd->ContinueWorksheet = false;
        MoveTo(IsYes(sender) ? 1805 : 1816, sender);
    };
}

// ---- page 1816 ----------------------------------------------------------------------

TQDNCBL_15::TQDNCBL_15(QWidget *parent)
    : TDeferredLossScreen(parent, "TQDNCBL_15", false,
                          QStringLiteral("<T1>Summary of your business activities<.>\n"
                                         "The three largest losses are shown on your return."),
                          40)
{
    // Fields 383 and 391 hold the running totals, so they are cleared and made currency fields
    // before any amount is added.
    for (int f : {383, 391})
        if (GetFieldType(f) != dtCurrency) {
            ClearField(f);
            ResetFieldCell(f, dtCurrency);
        }
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 60, 610, 230);
    // The grid has 14 columns; the summary fills them from each row's cells by the same index.
    XGrid1->SetColCount(14);
    XGrid1->SetTitleLines(3);
    XGrid1->SetDisplay({
        QStringLiteral("\rDescription of activity|0|0|35|0|T|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("Partnership / sole trader|0|0|11|0|T|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("\rType of loss|0|0|40|0|T|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("Deferred\rfrom\rprior year|2|1|10|0|T|F|0|T||||-1|0|F|F|F|"),
        QStringLiteral("Loss\ramount|2|1|10|0|T|F|0|T||||-1|0|F|F|F|"),
        QStringLiteral("Def. used\rat item 12|2|1|10|0|T|F|0|T||||-1|0|F|F|F|"),
        QStringLiteral("Def. used\rat item 14|2|1|10|0|T|F|0|T||||-1|0|F|F|F|"),
        QStringLiteral("Net def.\rloss|2|1|10|0|T|F|0|T||||-1|0|F|F|F|"),
        QStringLiteral("RulingCode|0|0|2|0|T|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("RulingYear|0|0|4|0|T|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("RulingNumber|0|0|6|0|T|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("RulingDetails|0|0|13|0|T|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("PP loss amount|2|1|10|0|T|F|0|T||||-1|0|F|F|F|"),
        QStringLiteral("NPP loss amount|2|1|10|0|T|F|0|T||||-1|0|F|F|F|"),
    });
    const int widths[] = {180, 80, 150, 70, 70, 60, 60, 60, 60, 60, 60, 80, 80, 80};
    for (int c = 0; c < 14; ++c)
        XGrid1->SetColWidths(c, widths[c]);
    // The grid is bound to field 582, into which FormShow saves the table.
    SetControlTag(XGrid1, 582);
    Declare({decl::Label("lblPartnership", {10, 300, 380, 17}, "Total deferred partnership losses"),
             decl::Edit("edtPartnership", {420, 298, 120, 21}, 0, ntCurrency),
             decl::Label("lblSoleTrader", {10, 328, 380, 17}, "Total deferred sole trader losses"),
             decl::Edit("edtSoleTrader", {420, 326, 120, 21}, 0, ntCurrency)});
    for (const char *name : {"edtPartnership", "edtSoleTrader"}) {
        auto *box = Find<TTaxEdit>(QLatin1String(name));
        box->setReadOnly(true);
        // The total boxes are read-only, and they take tab focus only in vision-impaired mode.
        box->setFocusPolicy(VisionImpairedMode ? Qt::TabFocus : Qt::NoFocus);
    }
    XGrid1->setFocusPolicy(VisionImpairedMode ? Qt::TabFocus : Qt::StrongFocus);
    // The share and ruling columns between the prior-year amount and the
    // primary production amount are skipped when moving along a row.
    XGrid1->OnExitCell = [](int col, int row, int &toCol, int &toRow, bool &) {
        if (toRow != row)
            return;
        if (col == 3 && toCol == 4)
            toCol = 12;
        else if (col == 12 && toCol == 11)
            toCol = 3;
    };
}

void TQDNCBL_15::FormShow()
{
    // Every total and return field is cleared first because FormShow rebuilds them all from the
    // worksheets on each show.
    for (int f = 227; f <= 244; ++f)
        ClearField(f);
    EmptyFields({1339, 1340, 1341, 383, 391, 582, 2216, 2217, 2129, 2135, 2141});
    LoadAnzsicCodes();

    // count ends as the worksheet number of the last non-null record in the list, and the
    // worksheets 1 to count are then walked.
    int count = 0;
    if (TWorksheetList *list = WorksheetList(kActivities))
        for (const auto &rec : *list)
            if (rec)
                count = rec->worksheet;

    struct TRow {
        QStringList cells;
        QString description;
        long double loss = 0;
    };
    QList<TRow> rows;
    {
        TWorksheetWalk walk(kActivities);
        for (int w = 1; w <= count; ++w) {
            EmptyCurrentWorksheetFields();
            LoadWorksheet(kActivities, w);
            // The amounts are rounded to whole dollars and the loss is stored in field 713.
            // Example: pp 1200.4 becomes 1200 and npp 300.6 becomes 301, so the loss is 1501.
            const long double pp = Amount(728), npp = Amount(729);
            const long double loss = pp + npp;
            ResetFieldCell(713, dtCurrency);
            SetFieldVal(713, loss);
            const long double prior = Amount(725);
            const QString code = GetFieldText(724), year = GetFieldText(727), number = GetFieldText(726);
            // The details join code, year, "/" and number, e.g. "PR" + "2003" + "/" + "40B" gives
            // "PR2003/40B"; when all three are empty, the lone "/" is dropped.
            QString details = code + year + QLatin1Char('/') + number;
            if (details == QLatin1String("/"))
                details.clear();
            TRow row;
            row.loss = loss;
            row.description = GetFieldText(710).trimmed();
            row.cells = {GetFieldText(710).trimmed().left(35),
                         FieldChecked(711) ? QStringLiteral("Partnership")
                         : FieldChecked(712) ? QStringLiteral("Sole trader")
                                             : QStringLiteral(" "),
                         TypeOfLossText(),
                         Shortest(prior),
                         Shortest(loss),
                         QString(),
                         QString(),
                         QString(),
                         code,
                         year,
                         number,
                         details,
                         Shortest(pp),
                         Shortest(npp)};
            // Only deferred activities add to the totals: 2216 for PP, 2217 for NPP, 392 for their
            // sum, and 383 or 391 for partnership or sole trader. A zero loss adds kEnteredZero
            // instead of 0.
            if (FieldChecked(721)) {
                SetFieldVal(2216, GetFieldVal(2216, false) + pp);
                SetFieldVal(2217, GetFieldVal(2217, false) + npp);
                SetFieldVal(392, GetFieldVal(2216, false) + GetFieldVal(2217, false));
                const long double add = loss == 0 ? kEnteredZero : loss;
                if (FieldChecked(711))
                    SetFieldVal(383, GetFieldVal(383, false) + add);
                if (FieldChecked(712))
                    SetFieldVal(391, GetFieldVal(391, false) + add);
            }
            // Each worksheet is saved back so that its loss field 713 keeps the computed sum.
            SaveWorksheet(kActivities, w);
            rows << row;
        }
    }
    EmptyCurrentWorksheetFields();
    // Field 381 is raised to the worksheet count but never lowered.
    if (GetFieldInt(381) < count)
        SetFieldInt(381, count);
    Find<TTaxEdit>(QStringLiteral("edtPartnership"))->SetNumValue(GetFieldVal(383, false));
    Find<TTaxEdit>(QStringLiteral("edtSoleTrader"))->SetNumValue(GetFieldVal(391, false));

    // The rows are sorted by loss, largest first, and ties keep worksheet order. Example: losses
    // of 500, 900 and 500 sort to 900, then 500 from worksheet 1, then 500 from worksheet 3.
    std::stable_sort(rows.begin(), rows.end(), [](const TRow &a, const TRow &b) { return a.loss > b.loss; });
    XGrid1->ClearRows();
    // Data rows start at row 1. At least two rows are kept, so the grid has one empty data row
    // when there are no activities.
    XGrid1->SetRowCount(std::max<int>(2, int(rows.size()) + 1));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 14; ++c)
            XGrid1->SetCells(c, r + 1, rows[r].cells.value(c));
    QStringList table;
    XGrid1->SaveToList(table);
    SetFieldLst(582, table);

    for (int f = 2085; f <= 2096; ++f)
        ClearField(f);
    // The three largest rows fill blocks that step by 6. Row k uses 227+6k to 231+6k, so k=0 gives
    // 227 to 231 and k=2 gives 239 to 243, and row k also uses 2129+6k for the code text. A row
    // with an empty description is skipped but still takes up its slot.
    for (int k = 0; k < 3 && k < rows.size(); ++k) {
        const QStringList &cells = rows[k].cells;
        if (cells[0].isEmpty())
            continue;
        const int code = IndustryCodeOf(rows[k].description);
        if (code > 0) {
            SetFieldInt(231 + 6 * k, code);
            // The code is written as five zero-padded digits, e.g. 123 becomes "00123".
            SetFieldStr(2129 + 6 * k, QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0')));
        }
        SetFieldStr(227 + 6 * k, cells[0]);
        // Only the first letter is stored: P or S for the share, and the loss type's leading
        // digit, or E for Error.
        SetFieldStr(228 + 6 * k, cells[1].left(1));
        SetFieldStr(229 + 6 * k, cells[2].left(1));
        SetFieldVal(230 + 6 * k, cells[3].toDouble());
        SetFieldVal(1339 + k, cells[4].toDouble());
        SetFieldStr(2085 + k, cells[8]);
        // An empty year text converts to 0.
        SetFieldInt(2088 + k, cells[9].toInt());
        if (!cells[10].isEmpty())
            SetFieldStr(2091 + k, cells[10]);
        // Unlike the grid's details column, this field keeps the lone "/" when the code, year and
        // number are all empty.
        SetFieldStr(2094 + k, cells[8] + cells[9] + QLatin1Char('/') + cells[10]);
    }
    TDeferredLossScreen::FormShow();
}

}  // namespace dulo
