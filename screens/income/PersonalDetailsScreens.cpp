/*
 * Runs the personal-details part of the interview: the taxpayer's identity, change of name, postal
 * and home addresses, the spouse question and spouse details, and consent to repay a spouse's FAO
 * debt. Each screen builds its controls in the constructor, and many of them are bound to numbered
 * fields through their tags. FormShow registers an answer handler, and sometimes a leave check.
 * The answer handler writes the fields that are derived from several controls and picks the next
 * page with MoveTo. The leave check refuses to go on by showing a message, moving the focus and
 * calling Veto. The two address pages share one type-ahead buffer for their state lists.
 */
#include "screens/income/PersonalDetailsScreens.h"

#include "framework/GridRules.h"
#include "framework/PersonDetailsUI.h"
#include "framework/SharedUIRoutines.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "platform/DateFormats.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "store/AgeAndUtility.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/PersonDetails.h"
#include "store/PersonalTitles.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/VariableManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace dulo {

// Title index as last accepted by the identity check. It is set from field 6 when page 201 is
// built, and the check compares the current title against it; it changes only when a check allows
// the identity.
int StoredTitleIndex = -1;

namespace {

// Character sets in the range notation that the edit boxes' Chars() accepts. Names allow letters,
// digits, hyphen, space and apostrophe; addresses also allow &, / and brackets.
const QString kNameChars = QStringLiteral("A..Z,a..z,0..9,-, ,'");
const QString kAddressChars = QStringLiteral("A..Z,a..z,0..9,-,',&,/,(, ,)");
// Bounds of the income year, used by the birth and spouse-period checks. The earliest birth date
// is the lower limit for a date of birth.
const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
const QDate kEarliestBirth(1880, 1, 1);

// A date box counts as blank when its text is only spaces, or when it equals the edit's empty date
// mask with no digits typed.
bool BlankDate(const QString &text) { return text.trimmed().isEmpty() || text == QLatin1String("  /  /    "); }

// Every combo starts with no selection (index -1), so it stays blank until code or the user picks
// an item. A tag of 0 leaves the combo unbound to any field.
QComboBox *MakeCombo(QWidget *screen, const char *name, const QRect &bounds, const QStringList &items, int tag = 0)
{
    auto *combo = new QComboBox(screen);
    combo->setObjectName(QLatin1String(name));
    combo->setGeometry(bounds);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    if (tag)
        SetControlTag(combo, tag);
    return combo;
}

// The list of states, with type-ahead whose buffer empties when the box is
// entered.
QComboBox *MakeStateCombo(QWidget *screen, const QRect &bounds, int tag, QString *search)
{
    // The state combo is tagged with its field, so selecting a state needs no handler of its own.
    // MaxLength is a dynamic property and is not enforced by QComboBox itself.
    QComboBox *combo = MakeCombo(screen, "cbxState", bounds,
                                 {"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"}, tag);
    combo->setProperty("MaxLength", 3);
    // Clearing the buffer on entry makes each visit start a fresh search instead of extending
    // letters typed during an earlier visit.
    events::OnEnter(combo, [search] { search->clear(); });
    events::OnKeyPress(combo, [combo, search](QChar &key) { ComboKeySearch(combo, key, *search); });
    return combo;
}

// Passes the text through the variable manager. The screens use it for captions and check boxes
// whose text holds <@...> tags.
QString Replaced(const QString &text) { return TVariableManager::ReplaceVariables(text); }

void ShowInfoButton()
{
    // Both the frame and its callback can be absent, so both are tested before the call.
    if (FrameWnd && FrameWnd->MainButtons.showInfoButton)
        FrameWnd->MainButtons.showInfoButton(true);
}

// Given names as the return keeps them: the first, a blank and the others
// when there are any.
QString JoinGivenNames(const QString &first, const QString &others)
{
    // Example: a first name " A " and other names "B C" give "A B C", and empty other names give
    // just "A", with no trailing blank.
    const QString a = first.trimmed();
    const QString b = others.trimmed();
    return b.isEmpty() ? a : a + QLatin1Char(' ') + b;
}

// Type-ahead buffer shared by the state combos on pages 203 and 204. Each of those pages clears it
// in FormShow as well as when the combo is entered.
QString StateSearch;

}  // namespace

// ---- page 201 ------------------------------------------------------------------

TWelcome06a::TWelcome06a(QWidget *parent) : TShownScreen(parent)
{
    // Builds page 201. Controls are declared in screen order, with the combos made in between, so
    // that they fall into place in the tab order.
    setObjectName(QStringLiteral("TWelcome06a"));
    SetCaption(QStringLiteral("Personal details"), 13);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    SetAccessibleTabOrder(false);
    Declare({
        decl::TextLbl("TextLbl2", {10, 8, 600, 40},
                      "Enter your personal details for the <V99998>–<V99999> income year as they will appear "
                      "on your tax return."),
        decl::Label("lblTitle", {10, 60, 150, 17}, "Title"),
    });
    // The title list is filled after creation rather than passed to MakeCombo, because
    // FillTitleList builds it at run time. The index is then reset to blank, since addItems on an
    // empty combo selects the first item.
    TitleComboBox1 = MakeCombo(this, "TitleComboBox1", {170, 58, 200, 22}, {});
    QStringList titles;
    FillTitleList(titles, true);
    TitleComboBox1->addItems(titles);
    TitleComboBox1->setCurrentIndex(-1);
    Declare({
        decl::Label("lblFamilyName", {10, 88, 150, 17}, "Family name"),
        decl::Edit("TaxEdit1", {170, 86, 250, 21}, 7).Max(30).Chars(kNameChars).QLV(atRestrictedNameText).Must(),
        decl::Label("lblFirstName", {10, 116, 150, 17}, "First given name"),
        decl::Edit("TaxEdit2", {170, 114, 150, 21}, 576).Max(15).Chars(kNameChars).QLV(atRestrictedNameText),
        decl::Label("lblOtherNames", {10, 144, 150, 17}, "Other given names"),
        decl::Edit("TaxEdit5", {170, 142, 250, 21}, 577).Max(30).Chars(kNameChars).QLV(atRestrictedNameText),
        decl::Label("lblDOB", {10, 172, 150, 17}, "Date of birth"),
        decl::Edit("tedDOB", {170, 170, 90, 21}, 27, ntDate).Chars("0..9,/").Hint("dd/mm/yyyy"),
        decl::Label("lblTFN", {10, 200, 150, 17}, "Tax file number"),
        decl::Edit("TaxEdit4", {170, 198, 120, 21}, 1, ntTFN),
        decl::Label("lblSex", {10, 228, 150, 17}, "Sex"),
    });
    cmbSex = MakeCombo(this, "cmbSex", {170, 226, 100, 22}, {"Male", "Female"});
    Declare({decl::Label("lblResident", {10, 256, 150, 34}, "Are you an Australian resident?")});
    ComboBox1 = MakeCombo(this, "ComboBox1", {170, 254, 100, 22}, {"Yes", "No"});
    Declare({
        decl::Check("chbResidentYes", {290, 256, 250, 17}, "Yes I am an Australian resident", 2).Hidden(),
        decl::Check("chbResidentNo", {290, 276, 250, 17}, "No I am not an Australian resident", 3).Hidden(),
    });
    // Find looks up the declared controls by object name, so these names must match the
    // declarations above.
    TaxEdit1 = Find<TTaxEdit>(QStringLiteral("TaxEdit1"));
    TaxEdit2 = Find<TTaxEdit>(QStringLiteral("TaxEdit2"));
    TaxEdit5 = Find<TTaxEdit>(QStringLiteral("TaxEdit5"));
    tedDOB = Find<TTaxEdit>(QStringLiteral("tedDOB"));
    TaxEdit4 = Find<TTaxEdit>(QStringLiteral("TaxEdit4"));
    chbResidentYes = Find<QCheckBox>(QStringLiteral("chbResidentYes"));
    chbResidentNo = Find<QCheckBox>(QStringLiteral("chbResidentNo"));
    // Fills the two <V...> tags in the label's text with the first and second calendar years of
    // the income year. Any other tag id is left unchanged.
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        if (id == 99998)
            tag = QStringLiteral("2007");
        else if (id == 99999)
            tag = QStringLiteral("2008");
    };
    // The title combo is created outside Declare, so its tab order to the family name box is set
    // by hand.
    setTabOrder(TitleComboBox1, TaxEdit1);

    // The title of field 6, remembered as the stored title.
    TitleComboBox1->setCurrentIndex(TitleIndex(GetFieldStr(6)));
    // Taken right after the title is loaded from field 6, so the first identity check compares
    // against the stored title.
    StoredTitleIndex = TitleComboBox1->currentIndex();

    // A cleared selection (-1) empties field 6. Any other index stores that title's abbreviation.
    connect(TitleComboBox1, &QComboBox::currentIndexChanged, this,
            [this](int index) { SetFieldStr(6, index < 0 ? QString() : TitleAbbreviation(index)); });
    events::OnEnter(TitleComboBox1, [this] { titleSearch_.clear(); });
    events::OnKeyPress(TitleComboBox1, [this](QChar &key) { ComboKeySearch(TitleComboBox1, key, titleSearch_); });
    // Both given-name boxes rebuild field 8 on every change, so it always holds the joined form of
    // the two.
    for (TTaxEdit *names : {TaxEdit2, TaxEdit5})
        connect(names, &QLineEdit::textChanged, this,
                [this] { SetFieldStr(8, JoinGivenNames(TaxEdit2->text(), TaxEdit5->text())); });
    // Fields 4 and 5 are kept exclusive. With no selection (text empty), neither field is touched.
    connect(cmbSex, &QComboBox::currentIndexChanged, this, [this] {
        if (cmbSex->currentText() == QLatin1String("Male")) {
            SetFieldChecked(4);
            SetFieldUnchecked(5);
        } else if (cmbSex->currentText() == QLatin1String("Female")) {
            SetFieldChecked(5);
            SetFieldUnchecked(4);
        }
    });
    // The combo only drives the two hidden tick boxes, which carry the tags of fields 2 and 3.
    // Nothing changes while the combo is blank.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (ComboBox1->currentText() == QLatin1String("Yes")) {
            chbResidentYes->setChecked(true);
            chbResidentNo->setChecked(false);
        } else if (ComboBox1->currentText() == QLatin1String("No")) {
            chbResidentNo->setChecked(true);
            chbResidentYes->setChecked(false);
        }
    });
    // Ticking one of the two residency boxes unticks the other.
    connect(chbResidentYes, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            chbResidentNo->setChecked(false);
    });
    connect(chbResidentNo, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            chbResidentYes->setChecked(false);
    });
    // Leaving any of the identity boxes, or the title combo, runs the check against the prefilled
    // identity.
    for (QWidget *w : std::initializer_list<QWidget *>{TaxEdit1, TaxEdit2, TaxEdit5, TaxEdit4, TitleComboBox1})
        events::OnExit(w, [this] { IdentityExit(); });
    // The date of birth has its own exit handler, which also runs the identity check.
    events::OnExit(tedDOB, [this] { tedDOBExit(); });
}

void TWelcome06a::FormShow()
{
    // A title search left over from an earlier visit would otherwise carry on into the next typed
    // letter.
    titleSearch_.clear();
    {
        // The blocker stops the index change from reaching the handler, so restoring the combo
        // from fields 2 and 3 does not re-tick the hidden boxes. Field 2 maps to "Yes" (0), field
        // 3 to "No" (1), and neither to blank (-1).
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setCurrentIndex(FieldChecked(2) ? 0 : FieldChecked(3) ? 1 : -1);
    }
    {
        // Same restore for sex: field 4 maps to "Male", field 5 to "Female", and neither to blank.
        // The handler is blocked so the fields are not rewritten.
        const QSignalBlocker block(cmbSex);
        cmbSex->setCurrentIndex(FieldChecked(4) ? 0 : FieldChecked(5) ? 1 : -1);
    }
    // Lets keyboard users tab onto the introductory text.
    if (VisionImpairedMode)
        Find<TTextLbl>(QStringLiteral("TextLbl2"))->setFocusPolicy(Qt::TabFocus);
    RegisterAnswer([this](QObject *sender) {
        // Answering clears this screen's review mark before moving on to page 202.
        ClearReviewMark(GetScreenName());
        MoveTo(202, sender);
    });
    RegisterLeaveCheck([this] { LeaveCheck(); });
}

bool TWelcome06a::IdentityCheck()
{
    // Starts as allowed. The shared routine gets the TFN, birth date, names and title together
    // with the stored title index, and sets the flag to false when the change is refused.
    bool allowed = true;
    CheckIdentityChangeAgainstPrefill(TaxEdit4, tedDOB, TaxEdit1, allowed, StoredTitleIndex, TitleComboBox1, TaxEdit5,
                                      TaxEdit2);
    // Only an accepted identity becomes the new baseline, so a refused change is compared again
    // against the old title.
    if (allowed)
        StoredTitleIndex = TitleComboBox1->currentIndex();
    return allowed;
}

void TWelcome06a::IdentityExit()
{
    if (IdentityCheck())
        return;
    // The refusal is flagged for LeaveCheck. The queued call clears the flag on the next
    // event-loop pass, so it only vetoes a leave that follows straight on from this exit, such as
    // a click on Next that moved the focus.
    identityRefused_ = true;
    QMetaObject::invokeMethod(this, [this] { identityRefused_ = false; }, Qt::QueuedConnection);
}

void TWelcome06a::tedDOBExit()
{
    IdentityExit();
    // The identity check runs even for a blank date. Storing field 27 and the age warning are
    // skipped when no date has been typed.
    const QString text = tedDOB->text();
    if (DateTextIsBlank(text))
        return;
    SetFieldStr(27, text);
    // The age at the end of the income year is truncated to whole years. An age of 17.9 becomes 17
    // and shows the warning; 18.0 does not. This is only a notice and does not block the entry.
    if (std::truncl(TaxpayerAgeAt(kYearEnd)) < 18)
        ShowInformation(QStringLiteral("Check if Date of birth is OK. The age is less than 18 years old."));
}

void TWelcome06a::LeaveCheck()
{
    // Going back skips every check, so partial data can be left behind.
    if (GoingBack())
        return;
    // The flag is reset here too, so only one leave attempt is vetoed per refused identity change.
    if (identityRefused_) {
        identityRefused_ = false;
        return Veto();
    }
    // Each refusal shows its message, moves the focus to the control at fault and vetoes. Checks
    // run in screen order, so only the first problem is reported.
    auto refuse = [this](QWidget *focus, const QString &message) {
        ShowInformation(message);
        focus->setFocus();
        Veto();
    };
    const QString tfn = TaxEdit4->text().trimmed();
    // A TFN of "0" counts as not entered.
    if (tfn.isEmpty() || tfn == QLatin1String("0"))
        return refuse(TaxEdit4, QStringLiteral("A tax file number must be entered before you can continue."));
    if (cmbSex->currentIndex() < 0)
        return refuse(cmbSex, QStringLiteral("Select either Male or Female."));
    if (TaxEdit1->text().trimmed().isEmpty())
        return refuse(TaxEdit1, QStringLiteral("Family name must be entered."));
    const QString dob = tedDOB->text();
    if (BlankDate(dob))
        return refuse(tedDOB, QStringLiteral("Date of birth must be entered."));
    const QDate birth = ParseShortDate(dob);
    // A valid date after the end of the year has its own message. Below, an unparseable text is
    // refused with the same message as a date before the earliest allowed birth.
    if (birth.isValid() && birth > kYearEnd)
        return refuse(tedDOB, QStringLiteral("Date of birth cannot be later than the end of the income year."));
    // A text that is no date at all is refused like one before 1880.
    if (!birth.isValid() || birth < kEarliestBirth)
        return refuse(tedDOB, QStringLiteral("Check Date of birth. Date of birth entered is invalid."));
    // Residency is judged by the hidden tick boxes, which the combo sets, not by the combo itself.
    if (!chbResidentYes->isChecked() && !chbResidentNo->isChecked())
        return refuse(ComboBox1, QStringLiteral("Residency question must be answered."));
    // The identity check runs last, so the field checks above report their messages first.
    if (!IdentityCheck())
        Veto();
}

// ---- page 202 ------------------------------------------------------------------

TWelcome06c::TWelcome06c(QWidget *parent) : TShownScreen(parent)
{
    // Builds page 202, a single box for the previous family name, bound to field 384.
    setObjectName(QStringLiteral("TWelcome06c"));
    SetCaption(QStringLiteral("Change of name"), 13);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                      "<T1>Has your family name changed since you last lodged a tax return?<.>\n"
                      "If it has, enter your family name as shown on your last notice of assessment. Leave the "
                      "box blank if your name has not changed."),
        decl::Label("lblSurname", {10, 84, 200, 17}, "Previous family name"),
        decl::Edit("Surname", {220, 82, 250, 21}, 384).Max(30).Chars(kNameChars),
    });
}

void TWelcome06c::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        // The name is trimmed, shown back in the box and stored. An empty name ticks field 9 (no
        // change) and any name ticks field 10. The next page is 310 when field 2366 is empty,
        // otherwise 203.
        auto *surname = Find<TTaxEdit>(QStringLiteral("Surname"));
        const QString name = surname->text().trimmed();
        surname->setText(name);
        SetFieldStr(384, name);
        SetFieldChecked(name.isEmpty() ? 9 : 10);
        MoveTo(FieldIsEmpty(2366) ? 310 : 203, sender);
    });
}

// ---- page 203 ------------------------------------------------------------------

bool ValidEmailAddress(const QString &address)
{
    // at below 1 covers both a missing '@' (-1) and an '@' in the first position (0).
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 1)
        return false;
    // The domain is everything after the first '@'. A second '@' or two dots in a row make the
    // address invalid.
    const QString domain = address.mid(at + 1);
    if (domain.contains(QLatin1Char('@')) || domain.contains(QLatin1String("..")))
        return false;
    // The domain needs a dot after its first character, and the whole text must not end with a
    // dot. A domain starting with a dot gives index 0 and fails, and one with no dot gives -1 and
    // fails.
    return domain.indexOf(QLatin1Char('.')) > 0 && !address.endsWith(QLatin1Char('.'));
}

TWelcome06d::TWelcome06d(QWidget *parent) : TShownScreen(parent)
{
    // Builds page 203. The address lines, suburb, state, postcode, country and phone boxes are
    // bound to fields by tag. The e-mail box has tag 0 and is written to field 1489 only by
    // LeaveCheck.
    setObjectName(QStringLiteral("TWelcome06d"));
    SetCaption(QStringLiteral("Current postal address"), 13);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 8, 600, 30}, "<T1>Your current postal address<.>"),
        decl::Label("lblAddress", {10, 44, 150, 17}, "Address"),
        decl::Edit("TaxEdit1", {170, 42, 300, 21}, 11).Max(38).Chars(kAddressChars).QLV(atAddressText),
        decl::Edit("TaxEdit2", {170, 66, 300, 21}, 12).Max(38).Chars(kAddressChars).QLV(atAddressText),
        decl::Label("lblSuburb", {10, 94, 150, 17}, "Suburb or town"),
        decl::Edit("TaxEdit7", {170, 92, 220, 21}, 13).Max(27).Chars(kAddressChars),
        decl::Label("lblState", {10, 120, 150, 17}, "State"),
    });
    MakeStateCombo(this, {170, 118, 70, 22}, 14, &StateSearch);
    Declare({
        decl::Label("lblPostcode", {260, 120, 70, 17}, "Postcode"),
        decl::Edit("TaxEdit6", {330, 118, 50, 21}, 15, ntPCode).Max(4),
        decl::Label("lblCountry", {10, 146, 150, 17}, "Country"),
        decl::Edit("TaxEdit3", {170, 144, 160, 21}, 16).Max(20).Chars(kAddressChars).Hint("Leave blank if Australia"),
        decl::Label("lblCountryHint", {340, 146, 200, 17}, "Leave blank if Australia"),
        decl::Label("lblPhone", {10, 176, 150, 17}, "Business hours phone"),
        decl::Edit("TaxEdit8", {170, 174, 50, 21}, 28, ntPhone).Max(4),
        decl::Edit("TaxEdit4", {230, 174, 140, 21}, 29, ntPhone).Max(15),
        decl::Check("cbxAddressChanged", {10, 206, 600, 20},
                    "Check the box if your postal address has changed since lodging your last tax return", 18),
        decl::Label("lblEmail", {10, 236, 150, 17}, "E-mail address"),
        decl::Edit("edEmail", {170, 234, 300, 21}, 0).Max(76).Chars(QString()),
        decl::Button("btnVerification", {440, 330, 160, 25}, "Continue &verification").Hidden(),
    });
    auto *edEmail = Find<TTaxEdit>(QStringLiteral("edEmail"));
    // Clears the allowed-character set, so any character can be typed in the e-mail box; its
    // format is judged only by ValidEmailAddress.
    edEmail->SetValidChars(QString());
    auto *changed = Find<QCheckBox>(QStringLiteral("cbxAddressChanged"));
    // Fields 17 and 18 record the address-changed answer: 18 when ticked, 17 when not.
    connect(changed, &QCheckBox::clicked, this, [](bool on) { SetFieldChecked(on ? 18 : 17); });
    connect(Find<QPushButton>(QStringLiteral("btnVerification")), &QPushButton::clicked, this,
            [this] { BtnVerificationClick(); });
    // The two address lines capitalise words as they are typed.
    for (const char *name : {"TaxEdit1", "TaxEdit2"})
        Find<TTaxEdit>(QLatin1String(name))->SetCapitaliseWords(true);
}

void TWelcome06d::FormShow()
{
    // Clears the state search left from page 204 or an earlier visit.
    StateSearch.clear();
    if (FrameWnd) {
        // The frame buttons and navigator are shown first, so a previous visit that hid them does
        // not leave them hidden when field 1333 is no longer set.
        for (QPushButton *b : {FrameWnd->BtnNext, FrameWnd->BtnPrev, FrameWnd->BtnCancel})
            b->show();
        FrameWnd->ShowNavigatorPanel();
    }
    // The e-mail box has no field tag, so it is loaded from field 1489 by hand.
    Find<TTaxEdit>(QStringLiteral("edEmail"))->setText(GetFieldStr(1489));
    // While field 1333 is set, the page offers only the verification button: normal navigation is
    // hidden until that button is used.
    if (FieldChecked(1333)) {
        Find<QPushButton>(QStringLiteral("btnVerification"))->show();
        if (FrameWnd) {
            FrameWnd->HideNavigatorPanel();
            for (QPushButton *b : {FrameWnd->BtnNext, FrameWnd->BtnPrev, FrameWnd->BtnCancel})
                b->hide();
        }
    }
    RegisterAnswer([this](QObject *sender) {
        // The address-changed answer is written again from the box, because the click handler does
        // not run when the box is left as it was.
        SetFieldChecked(Find<QCheckBox>(QStringLiteral("cbxAddressChanged"))->isChecked() ? 18 : 17);
        ClearReviewMark(GetScreenName());
        MoveTo(204, sender);
    });
    RegisterLeaveCheck([this] { LeaveCheck(); });
}

void TWelcome06d::LeaveCheck()
{
    if (GoingBack())
        return;
    auto *edEmail = Find<TTaxEdit>(QStringLiteral("edEmail"));
    const QString address = edEmail->text();
    // While the frame is saving or closing, the address is still checked but not written to field
    // 1489.
    const bool storing = !(FrameWnd && (FrameWnd->Saving || FrameWnd->Closing));
    if (address.isEmpty()) {
        // Emptying the box removes an address given before.
        if (storing)
            SetFieldStr(1489, QString());
        return;
    }
    // An invalid address keeps the user on the page with the focus in the e-mail box, even when
    // going back has not been checked first.
    if (!ValidEmailAddress(address)) {
        ShowInformation(QStringLiteral("Enter a valid e-mail address in the form name@domain, for example "
                                       "jsmith@example.com.au. Leave the field blank if you do not have an e-mail "
                                       "address."));
        edEmail->setFocus();
        return Veto();
    }
    if (storing)
        SetFieldStr(1489, address);
}

void TWelcome06d::BtnVerificationClick()
{
    // Clears field 1333 so the next visit shows the normal navigation, drops the pending
    // validation callback and returns to the page kept in VerificationReturnPage.
    SetFieldUnchecked(1333);
    ValidateCallback = nullptr;
    GoToPage(VerificationReturnPage);
}

// ---- page 204 ------------------------------------------------------------------

TWelcome06f::TWelcome06f(QWidget *parent) : TShownScreen(parent)
{
    // Builds page 204. Its six home-address controls are tagged with fields 21 to 26, in the same
    // order as the postal fields 11 to 16 on page 203.
    setObjectName(QStringLiteral("TWelcome06f"));
    SetCaption(QStringLiteral("Home address"), 13);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 8, 600, 30}, "<T1>Your home address<.>"),
        decl::Check("CurrentPostal", {10, 40, 300, 20}, "Use current postal address", 961),
        decl::Label("lblAddress", {10, 74, 150, 17}, "Address"),
        decl::Edit("TaxEdit1", {170, 72, 300, 21}, 21).Max(38).Chars(kAddressChars).QLV(atAddressText),
        decl::Edit("TaxEdit2", {170, 96, 300, 21}, 22).Max(38).Chars(kAddressChars).QLV(atAddressText),
        decl::Label("lblSuburb", {10, 124, 150, 17}, "Suburb or town"),
        decl::Edit("TaxEdit7", {170, 122, 220, 21}, 23).Max(27).Chars(kAddressChars),
        decl::Label("lblState", {10, 150, 150, 17}, "State"),
    });
    MakeStateCombo(this, {170, 148, 70, 22}, 24, &StateSearch);
    Declare({
        decl::Label("lblPostcode", {260, 150, 70, 17}, "Postcode"),
        decl::Edit("TaxEdit6", {330, 148, 50, 21}, 25, ntPCode).Max(4),
        decl::Label("lblCountry", {10, 176, 150, 17}, "Country"),
        decl::Edit("TaxEdit3", {170, 174, 160, 21}, 26).Max(20).Chars(kAddressChars).Hint("Leave blank if Australia"),
    });
    for (const char *name : {"TaxEdit1", "TaxEdit2"})
        Find<TTaxEdit>(QLatin1String(name))->SetCapitaliseWords(true);
    connect(Find<QCheckBox>(QStringLiteral("CurrentPostal")), &QCheckBox::clicked, this, [this] { CurrentPostalClick(); });
}

void TWelcome06f::CurrentPostalClick()
{
    const bool same = Find<QCheckBox>(QStringLiteral("CurrentPostal"))->isChecked();
    // Control i pairs with postal field 11+i. For example, i = 3 is the state combo, filled from
    // field 14, while its own tag is field 24.
    const char *boxes[] = {"TaxEdit1", "TaxEdit2", "TaxEdit7", "cbxState", "TaxEdit6", "TaxEdit3"};
    for (int i = 0; i < 6; ++i) {
        QWidget *box = Find<QWidget>(QLatin1String(boxes[i]));
        if (same) {
            // When ticked, each box is overwritten with the postal value. A state text that is not
            // in the list gives findText -1, which blanks the combo.
            const QString text = GetFieldText(11 + i);
            if (auto *edit = qobject_cast<QLineEdit *>(box))
                edit->setText(text);
            else if (auto *combo = qobject_cast<QComboBox *>(box))
                combo->setCurrentIndex(combo->findText(text));
        }
        // The boxes are disabled while the postal address is used, so they cannot drift from it.
        // Unticking enables them but keeps the copied text.
        box->setEnabled(!same);
    }
    // Only the ticked case sets field 19 here. The answer handler decides between fields 19 and 20
    // from the stored values.
    if (same)
        SetFieldChecked(19);
}

void TWelcome06f::FormShow()
{
    StateSearch.clear();
    // Run on show so the copying and the enabled state match the box as restored from field 961.
    CurrentPostalClick();
    RegisterAnswer([](QObject *sender) {
        ClearReviewMark(QStringLiteral("TWelcome06f"));
        // The screen is saved to the fields first, so the comparison below sees what is in the
        // boxes now.
        if (FrameWnd)
            FrameWnd->SaveScreenToFields();
        bool same = true;
        // Field 19 means the home address equals the postal one in all six parts. A difference in
        // any one part, such as the postcode alone, gives field 20.
        for (int i = 0; i < 6; ++i)
            same = same && GetFieldText(11 + i) == GetFieldText(21 + i);
        SetFieldChecked(same ? 19 : 20);
        MoveTo(205, sender);
    });
}

// ---- page 230 ------------------------------------------------------------------

TWelcome06i::TWelcome06i(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TWelcome06i"));
    // Builds page 230, a Yes/No question that takes no typed input.
    HelpContext = 666;
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 120},
                           "<T1>Did you have a spouse at any time during <@IncomeYear>?<.>\n"
                           "Your spouse is the person you were married to or lived with in a relationship as a "
                           "couple.")});
}

void TWelcome06i::FormShow()
{
    // The caption is set on each show, because the income year it names comes from the variable
    // manager.
    SetCaption(Replaced(QStringLiteral("Did you have a spouse at any time during <@IncomeYear>?")));
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes)
            return MoveTo(225, sender);
        // Answering No with spouse details stored asks before deleting them. Declining returns
        // without MoveTo, so the page stays.
        if (TFrameWnd::HasSpouse()) {
            if (!ConfirmWarning(QStringLiteral("Data exists for this item. Answering No will cause spouse details "
                                               "information to be deleted.\r\nAre you sure you wish to continue "
                                               "with this deletion?"),
                                QStringLiteral("Warning")))
                return;
            // Deleting the details also clears the review marks of this question and of the FAO
            // consent screen, whose answer depends on having a spouse.
            DeleteSpouseDetails();
            ClearReviewMark(QStringLiteral("TWelcome06i"));
            ClearReviewMark(QStringLiteral("TWelcome07"));
        }
        MoveTo(226, sender);
    });
}

// ---- page 225 ------------------------------------------------------------------

TWelcome06g::TWelcome06g(QWidget *parent) : TShownScreen(parent)
{
    // Builds page 225. The sex boxes, names and dates are bound to spouse fields by tag; the
    // full-year box has no tag and is handled in code.
    setObjectName(QStringLiteral("TWelcome06g"));
    SetCaption(QStringLiteral("Spouse name"), 666);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 8, 600, 30}, "<T1>Your spouse's details<.>"),
        decl::Label("lblSex", {10, 44, 150, 17}, "Spouse's sex"),
        decl::Check("chkMale", {170, 42, 80, 20}, "Male", 250),
        decl::Check("chkFemale", {260, 42, 80, 20}, "Female", 251),
        decl::Label("lblFamilyName", {10, 72, 150, 17}, "Family name"),
        decl::Edit("TaxEdit1", {170, 70, 250, 21}, 262).Max(30).Chars(kNameChars).QLV(atRestrictedNameText),
        decl::Label("lblFirstName", {10, 98, 150, 17}, "First given name"),
        decl::Edit("TaxEdit2", {170, 96, 150, 21}, 580).Max(15).Chars(kNameChars).QLV(atRestrictedNameText),
        decl::Label("lblOtherNames", {10, 124, 150, 17}, "Other given names"),
        decl::Edit("TaxEdit3", {170, 122, 250, 21}, 581).Max(30).Chars(kNameChars).QLV(atRestrictedNameText),
        decl::Label("lblDOB", {10, 150, 150, 17}, "Date of birth"),
        decl::Edit("tedDOB", {170, 148, 90, 21}, 265, ntDate),
        decl::Check("spouseFullYearCheckBox", {10, 180, 600, 20}, "Tick the box if you had a spouse for the full year"),
        decl::Label("lblFrom", {10, 210, 60, 17}, "From"),
        decl::Edit("tedFrom", {70, 208, 90, 21}, 268, ntDate),
        decl::Label("lblTo", {180, 210, 40, 17}, "To"),
        decl::Edit("tedTo", {220, 208, 90, 21}, 269, ntDate),
    });
    chkMale = Find<QCheckBox>(QStringLiteral("chkMale"));
    chkFemale = Find<QCheckBox>(QStringLiteral("chkFemale"));
    spouseFullYearCheckBox = Find<QCheckBox>(QStringLiteral("spouseFullYearCheckBox"));
    tedDOB = Find<TTaxEdit>(QStringLiteral("tedDOB"));
    tedFrom = Find<TTaxEdit>(QStringLiteral("tedFrom"));
    tedTo = Find<TTaxEdit>(QStringLiteral("tedTo"));
    // The focus starts on the male box unless vision-impaired mode is on.
    if (!VisionImpairedMode)
        chkMale->setFocus();
    connect(spouseFullYearCheckBox, &QCheckBox::clicked, this, [this] { spouseFullYearCheckBoxClick(); });
    // The two sex boxes act as a pair: ticking one unticks the other and sets fields 2078 or 2079
    // alongside their tags. Unticking one changes no field.
    connect(chkMale, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            return;
        chkFemale->setChecked(false);
        SetFieldChecked(2078);
        SetFieldUnchecked(2079);
    });
    connect(chkFemale, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            return;
        chkMale->setChecked(false);
        SetFieldChecked(2079);
        SetFieldUnchecked(2078);
    });
    // Each date box, on exit, stores its text and then shows the field's stored form again, so
    // what is shown is what was kept. A blank box is skipped, so exiting never clears a date.
    const std::pair<TTaxEdit *, int> dates[] = {{tedDOB, 265}, {tedFrom, 268}, {tedTo, 269}};
    for (const auto &date : dates) {
        TTaxEdit *const box = date.first;
        const int field = date.second;
        events::OnExit(box, [box, field] {
            if (box->text().trimmed().isEmpty())
                return;
            SetFieldStr(field, box->text());
            box->setText(GetFieldStr(field));
        });
    }
}

void TWelcome06g::spouseFullYearCheckBoxClick()
{
    const bool full = spouseFullYearCheckBox->isChecked();
    // A full year sets field 266, clears field 267 and both period dates, and disables the date
    // boxes. Not full clears both flags; the answer handler sets 267 when a date is given.
    if (full) {
        SetFieldChecked(266);
        SetFieldUnchecked(267);
        ClearField(268);
        ClearField(269);
        tedFrom->clear();
        tedTo->clear();
    } else {
        SetFieldUnchecked(266);
        SetFieldUnchecked(267);
    }
    tedFrom->setEnabled(!full);
    tedTo->setEnabled(!full);
}

void TWelcome06g::FormShow()
{
    ShowInfoButton();
    // The text carries the year placeholders, so it is rebuilt on each show.
    spouseFullYearCheckBox->setText(
        Replaced(QStringLiteral("Tick the box if you had a spouse for the full year – 01/07/<@LastYear> to <@EndTaxYear>")));
    // Restored from field 266 and then applied, so the date boxes are enabled or disabled to match
    // without a click.
    spouseFullYearCheckBox->setChecked(FieldChecked(266));
    spouseFullYearCheckBoxClick();
    RegisterAnswer([this](QObject *sender) {
        ClearReviewMark(QStringLiteral("TWelcome06i"));
        // Field 263 holds the joined given names and is cleared first. It is filled again only
        // when a family name is given, so given names without a family name are not kept.
        ClearField(263);
        const QString family = Find<TTaxEdit>(QStringLiteral("TaxEdit1"))->text().trimmed();
        if (!family.isEmpty())
            SetFieldStr(263, JoinGivenNames(Find<TTaxEdit>(QStringLiteral("TaxEdit2"))->text(),
                                            Find<TTaxEdit>(QStringLiteral("TaxEdit3"))->text()));
        // Any period date replaces the full-year flag with the part-year flag 267.
        if (!tedFrom->text().trimmed().isEmpty() || !tedTo->text().trimmed().isEmpty()) {
            SetFieldUnchecked(266);
            SetFieldChecked(267);
        }
        MoveTo(226, sender);
    });
    RegisterLeaveCheck([this] { LeaveCheck(); });
}

bool TWelcome06g::SameSex() const
{
    // Compares the taxpayer's sex from fields 4 and 5 with the spouse boxes. If neither spouse box
    // is ticked, the result is false.
    return (FieldChecked(4) && chkMale->isChecked()) || (FieldChecked(5) && chkFemale->isChecked());
}

void TWelcome06g::ClearSpouse()
{
    // Clears every spouse control on the page and the stored spouse details, and removes the FAO
    // consent screen's review mark.
    ClearReviewMark(QStringLiteral("TWelcome07"));
    chkMale->setChecked(false);
    chkFemale->setChecked(false);
    for (const char *name : {"TaxEdit1", "TaxEdit2", "TaxEdit3", "tedDOB", "tedFrom", "tedTo"})
        Find<TTaxEdit>(QLatin1String(name))->clear();
    spouseFullYearCheckBox->setChecked(false);
    DeleteSpouseDetails();
}

void TWelcome06g::LeaveCheck()
{
    // Going back skips the checks. A same-sex spouse is still removed on the way back, and the
    // user is told to answer the spouse question again.
    if (GoingBack()) {
        if (SameSex()) {
            ShowInformation(Replaced(QStringLiteral("You will need to re-answer the question 'Did you have a spouse at "
                                                    "any time during <@IncomeYear>?'")));
            ClearSpouse();
        }
        return;
    }
    // The focus may be null, as for the sex boxes, in which case only the message and the veto
    // happen.
    auto refuse = [this](QWidget *focus, const QString &message) {
        ShowInformation(message);
        if (focus)
            focus->setFocus();
        Veto();
    };
    // A date is in the year only when it parses and lies between the start and end of the income
    // year, both included.
    auto inYear = [](const QString &text) {
        const QDate d = ParseShortDate(text);
        return d.isValid() && d >= kYearStart && d <= kYearEnd;
    };
    const QString from = tedFrom->text();
    const QString to = tedTo->text();
    if (!chkMale->isChecked() && !chkFemale->isChecked())
        return refuse(nullptr, QStringLiteral("Spouse's sex must be entered before continuing."));
    auto *family = Find<TTaxEdit>(QStringLiteral("TaxEdit1"));
    if (family->text().trimmed().isEmpty())
        return refuse(family, QStringLiteral("Enter your spouse's family name."));
    if (DateTextIsBlank(tedDOB->text()))
        return refuse(tedDOB, QStringLiteral("Enter your spouse's date of birth."));
    // Without the full-year tick, at least one period date is needed. The checks that follow
    // require both ends, each one within the income year.
    if (!spouseFullYearCheckBox->isChecked() && BlankDate(from) && BlankDate(to))
        return refuse(spouseFullYearCheckBox, QStringLiteral("No period has been entered."));
    if (!BlankDate(from) && BlankDate(to))
        return refuse(tedTo, QStringLiteral("If Date From is entered then Date To must also be entered.\r\r      If "
                                            "Date To is the end of the year, enter 30/06/2008."));
    if (!BlankDate(from) && !inYear(from))
        return refuse(tedFrom, QStringLiteral("If Date From is entered then it must\r       be within the current year."));
    if (!BlankDate(to) && BlankDate(from))
        return refuse(tedFrom, QStringLiteral("If Date To is entered then Date From must also be entered.\r\r      If "
                                              "Date From is the start of the year, enter 01/07/2007."));
    if (!BlankDate(to) && !inYear(to))
        return refuse(tedTo, QStringLiteral("If Date To is entered then it must\r       be within the current year.     "));
    // Different sexes, or no match, end the checks and the page can be left.
    if (!SameSex())
        return;
    // Any answer but Yes vetoes, so the user stays to correct the sex.
    if (AppMessageDlg(QStringLiteral("You have indicated that your spouse is the same sex as yourself.\r\n\r\nIs this "
                                     "correct?"),
                      mtCustom, mbYesNo) != mrYes)
        return Veto();
    // On Yes the spouse is cleared and the leave is not vetoed. The interview position and current
    // page are set to 226.
    ShowInformation(QStringLiteral("Dulo cannot record a spouse who is the same sex as yourself."));
    ClearSpouse();
    InterviewPosition = {2, 26};
    CurrentPage = 226;
}

// ---- pages 228, 229 and 231 --------------------------------------------------------

TWelcome07::TWelcome07(QWidget *parent) : TShownScreen(parent)
{
    // Builds page 228, a Yes/No consent question.
    setObjectName(QStringLiteral("TWelcome07"));
    SetCaption(QStringLiteral("Consent to repay FAO debt"), 999);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 200},
        "<T1>Do you consent to use part or all of your <@TaxYear> tax refund to repay your spouse’s Family "
        "Assistance Office (FAO) debt?<.>\n"
        "You can consent only if:\n"
        "<X10>- you had a spouse at the end of the income year,\n"
        "<X10>- your spouse has a Family Assistance Office debt, and\n"
        "<X10>- you expect a refund.")});
}

void TWelcome07::FormShow()
{
    // The more button is hidden on this page and on the details page.
    HideMoreButton();
    RegisterAnswer([](QObject *sender) {
        // Yes goes to the details page (229) when a spouse is recorded, and to the no-spouse
        // notice (231) otherwise.
        if (FrameWnd && sender == FrameWnd->BtnYes)
            return MoveTo(TFrameWnd::HasSpouse() ? 229 : 231, sender);
        // No offers to clear the six consent fields. The review mark is cleared only when
        // ConfirmClearFieldList returns true; either way the interview moves on to the prefill or
        // summary position.
        static const int fields[] = {249, 252, 253, 254, 255, 256};
        if (ConfirmClearFieldList(fields, 6, true))
            ClearReviewMark(QStringLiteral("TWelcome07"));
        GoToPrefillOrSummary();
        MoveTo(InterviewPosition.pageIndex(), sender);
    });
}

TWelcome08::TWelcome08(QWidget *parent) : TShownScreen(parent)
{
    // Builds page 229, the consent details. The spouse name, birth date and sex share field tags
    // with page 225, so they show the same stored values.
    setObjectName(QStringLiteral("TWelcome08"));
    SetCaption(QStringLiteral("Consent to repay FAO debt"), 999);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 8, 600, 60},
                      "By completing these details you give your consent to use part or all of your refund to "
                      "repay your spouse's Family Assistance Office debt."),
        decl::Label("lblCRN", {10, 80, 218, 17}, "Spouse's customer reference number"),
        decl::Edit("TaxEdit2", {230, 78, 110, 21}, 249).Max(10),
        decl::Label("lblFamilyName", {10, 108, 200, 17}, "Spouse's family name"),
        decl::Edit("TaxEdit4", {230, 106, 250, 21}, 262).Max(30).Chars(kNameChars),
        decl::Label("lblFirstName", {10, 134, 200, 17}, "Given name"),
        decl::Edit("TaxEdit5", {230, 132, 150, 21}, 580).Max(15).Chars(kNameChars),
        decl::Label("lblOtherNames", {10, 160, 200, 17}, "Other names"),
        decl::Edit("TaxEdit6", {230, 158, 250, 21}, 581).Max(30).Chars(kNameChars),
        decl::Label("lblDOB", {10, 186, 200, 17}, "Spouse's date of birth"),
        decl::Edit("tedDOB", {230, 184, 90, 21}, 265, ntDate),
        decl::Label("StaticText1", {10, 214, 200, 17}, "Spouse’s sex"),
        decl::Check("chkMale", {230, 212, 80, 20}, "Male", 250),
        decl::Check("chkFemale", {320, 212, 80, 20}, "Female", 251),
    });
    // The sex is taken from the spouse details and cannot be changed here. Clicks on these
    // disabled boxes are caught in mousePressEvent.
    Find<QCheckBox>(QStringLiteral("chkMale"))->setEnabled(false);
    Find<QCheckBox>(QStringLiteral("chkFemale"))->setEnabled(false);
    auto *dob = Find<TTaxEdit>(QStringLiteral("tedDOB"));
    // The date of birth is written to field 265, which it shares with page 225, and also to field
    // 256, one of the fields that page 228 clears.
    events::OnExit(dob, [dob] {
        SetFieldStr(265, dob->text());
        SetFieldStr(256, dob->text());
    });
}

void TWelcome08::FormShow()
{
    HideMoreButton();
    ShowInfoButton();
    // Lets keyboard users tab onto the sex label, since the boxes beside it are disabled.
    if (VisionImpairedMode)
        Find<QLabel>(QStringLiteral("StaticText1"))->setFocusPolicy(Qt::TabFocus);
    RegisterAnswer([this](QObject *sender) {
        ClearReviewMark(GetScreenName());
        // Field 255 holds the joined given names for the consent.
        SetFieldStr(255, JoinGivenNames(Find<TTaxEdit>(QStringLiteral("TaxEdit5"))->text(),
                                        Find<TTaxEdit>(QStringLiteral("TaxEdit6"))->text()));
        GoToPrefillOrSummary();
        MoveTo(InterviewPosition.pageIndex(), sender);
    });
    RegisterLeaveCheck([this] { LeaveCheck(); });
}

void TWelcome08::mousePressEvent(QMouseEvent *event)
{
    // Clicks on a disabled widget reach the screen, so the position is checked against both sex
    // boxes to warn that the answer is locked here. The event is then passed on as usual.
    const QPoint p = event->position().toPoint();
    WarnAnswerLockedHere(this, p.x(), p.y(), QStringLiteral("chkMale"));
    WarnAnswerLockedHere(this, p.x(), p.y(), QStringLiteral("chkFemale"));
    TShownScreen::mousePressEvent(event);
}

void TWelcome08::LeaveCheck()
{
    auto refuse = [this](QWidget *focus, const QString &message) {
        ShowInformation(message);
        focus->setFocus();
        Veto();
    };
    const bool sexGiven = Find<QCheckBox>(QStringLiteral("chkMale"))->isChecked() ||
                          Find<QCheckBox>(QStringLiteral("chkFemale"))->isChecked();
    auto *crn = Find<TTaxEdit>(QStringLiteral("TaxEdit2"));
    // The customer reference number is needed only when moving forward and a spouse sex is
    // recorded.
    if (!GoingBack() && sexGiven && crn->text().trimmed().isEmpty())
        return refuse(crn, QStringLiteral("Spouse's customer reference number must be entered before continuing."));
    auto *dob = Find<TTaxEdit>(QStringLiteral("tedDOB"));
    // The birth date checks apply in both directions, but a blank date is accepted.
    if (BlankDate(dob->text()))
        return;
    const QDate birth = ParseShortDate(dob->text());
    // As on page 201, a valid date after the end of the year has its own message, while
    // unparseable text and dates before the earliest birth share one.
    if (birth.isValid() && birth > kYearEnd)
        return refuse(dob, QStringLiteral("Date of birth cannot be later than end of year."));
    if (!birth.isValid() || birth < kEarliestBirth)
        return refuse(dob, QStringLiteral("Check date of birth. Date of birth entered is invalid."));
}

TWelcome07_NOSPOUSE::TWelcome07_NOSPOUSE(QWidget *parent) : TShownScreen(parent)
{
    // Builds page 231, a notice shown when consent was given with no spouse recorded.
    setObjectName(QStringLiteral("TWelcome07_NOSPOUSE"));
    SetCaption(QStringLiteral("Consent to repay FAO debt"), 666);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 100},
                           "As Dulo has recorded you did not have a spouse at any time during <@IncomeYear>, you "
                           "cannot consent to use all or part of your <@TaxYear> tax refund to repay your spouse's "
                           "Family Assistance Office debt.")});
}

void TWelcome07_NOSPOUSE::FormShow()
{
    // Next leaves the consent part the same way a No on page 228 does, by going to the prefill or
    // summary position.
    RegisterAnswer([](QObject *sender) {
        GoToPrefillOrSummary();
        MoveTo(InterviewPosition.pageIndex(), sender);
    });
}

}  // namespace dulo
