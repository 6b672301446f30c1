/*
 * Shows page 7601, a summary of the Medicare items M1 and M2 held in one rich-text label whose
 * tags are resolved by callbacks set in the constructor. Value tags are filled from SummaryValue,
 * font tags are made bold by SummaryBold, colour tags take the title panel colour once their item
 * or field has data, and icon tags are flagged when an item needs review. Clicking an item caption
 * jumps to that item's first interview page.
 */
#include "screens/offsets/MedicareSummary.h"

#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "store/ProgramState.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "store/ReturnQuestions.h"

#include <QPushButton>

namespace dulo {

namespace {

constexpr int kValueRight = 590;
// Colour tags of the item captions.
constexpr int kM1Caption = 9001, kM2Caption = 9002;

// Builds one row in which the field number serves as font tag, colour tag and value tag, so field
// 113 gives "<X48;f113;c113>caption<X590;AR><V113><AL;.>" and all three callbacks receive 113.
QString Row(const QString &caption, int field)
{
    return QStringLiteral("<X48;f%1;c%1>").arg(field) + caption +
           QStringLiteral("<X%1;AR><V%2><AL;.>").arg(kValueRight).arg(field);
}

int M2Status() { return TaxQuestionStatus(static_cast<TTaxQuestion>(StrToTaxQuestion(QStringLiteral("M2")))); }

}  // namespace

TQMedSum::TQMedSum(QWidget *parent) : TChildForm(parent)
{
    setObjectName(QStringLiteral("TQMedSum"));
    setWindowTitle(QStringLiteral("Medicare items summary"));
    HelpContext = 88;
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    SetAccessibleTabOrder(false);
    // The whole-period row is written out by hand because its font and colour tags use 2068 while
    // its value tag uses 120, the Y/N answer built by SummaryValue.
    const QStringList lines = {
        QStringLiteral("<X0><iM1><X16;C12;J42><fM1-Number>M1.<.><X48><G7401;fM1-Caption;c%1>Medicare levy reduction or "
                       "exemption<.>")
            .arg(kM1Caption),
        Row(QStringLiteral("Number of dependent children and students"), 113),
        Row(QStringLiteral("Full 1.5% levy exemption – number of days"), 114),
        Row(QStringLiteral("Half 1.5% levy exemption – number of days"), 116),
        QString(),
        QStringLiteral("<X0><iM2><X16;C12;J860><fM2-Number>M2.<.><X48><G7501;fM2-Caption;c%1>Medicare levy "
                       "surcharge<.>")
            .arg(kM2Caption),
        QStringLiteral("<X48;f2068;c2068>Covered for whole period<X%1;AR><V120><AL;.>").arg(kValueRight),
        Row(QStringLiteral("Number of days not liable for surcharge"), 117),
        Row(QStringLiteral("Number of dependent children"), 118),
    };
    Declare({
        decl::TextLbl("TextLbl1", {8, 2, 610, 62},
                      "<T1>Medicare items summary<.>\n"
                      "Click on the item number (blue hyperlink) to view help for the selected item.\n"
                      "Click on the item description text to jump to the interview screens for that item."),
        decl::TextLbl("SummaryTextLbl", {8, 70, 610, 320}, lines.join(QLatin1Char('\n'))),
    });
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    SummaryTextLbl = Find<TTextLbl>(QStringLiteral("SummaryTextLbl"));
    SummaryTextLbl->OnScreenTag = [](TTextLbl *, int tag, QString &text) { text = SummaryValue(tag); };
    // A caption link carries its page number, split into screen and step, so 7401 becomes position
    // {74, 1} before the frame window is asked to show the screen.
    SummaryTextLbl->OnScreenClick = [](TTextLbl *, int link) {
        InterviewPosition = {link / 100, link % 100};
        CurrentPage = link;
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
    };
    SummaryTextLbl->OnFontTag = [](TTextLbl *, const QString &tag, QFont &font) {
        font.setBold(false);
        font.setBold(SummaryBold(tag));
    };
    // Item captions are tinted when their question has data, and other rows when a value is shown;
    // otherwise, or when there is no title panel, the colour passed in is kept.
    SummaryTextLbl->OnColorTag = [](TTextLbl *, int id, QColor &colour) {
        bool title = false;
        if (id == kM1Caption)
            title = TaxQuestionHasData(TTaxQuestion::m1);
        else if (id == kM2Caption)
            title = M2Status() == kQuestionHasData;
        else
            title = !SummaryValue(id).isEmpty();
        if (title && FrameWnd && FrameWnd->TitlePanel)
            colour = FrameWnd->TitlePanel->palette().color(QPalette::Window);
    };
    SummaryTextLbl->OnIconTag = [](TTextLbl *, const QString &tag, TTextLblKind &kind) {
        const int q = StrToTaxQuestion(tag);
        if (q >= 0 && TaxQuestionStatus(static_cast<TTaxQuestion>(q)) == kQuestionNeedsReview)
            kind = tlkAttention;
    };
    RecalculateReturnToFixedPoint();
}

// Tag 120 reports whole-period cover: N when field 119 is ticked (119 wins if both are), Y when
// only 120 is, and empty when neither is; every other tag is the field's text.
QString TQMedSum::SummaryValue(int tag)
{
    if (tag == 120) {
        if (FieldChecked(119))
            return QStringLiteral("N");
        return FieldChecked(120) ? QStringLiteral("Y") : QString();
    }
    return GetFieldText(tag);
}

bool TQMedSum::SummaryBold(const QString &tag)
{
    bool numeric = false;
    const int field = tag.toInt(&numeric);
    // Field 2068 is bold only when it has text and a nonzero value, and TQM2_01 sets it to 1 on
    // either answer; other numeric tags are bold whenever a value is shown.
    if (numeric)
        return field == 2068 ? !GetFieldText(2068).isEmpty() && GetFieldVal(2068) != 0 : !SummaryValue(field).isEmpty();
    // Caption tags such as M1-Caption reduce to the item name before the first hyphen; M2 turns
    // bold once anything is entered, though its colour waits until it has data.
    const QString item = tag.section(QLatin1Char('-'), 0, 0).toUpper();
    if (item == QLatin1String("M1"))
        return TaxQuestionHasData(TTaxQuestion::m1);
    if (item == QLatin1String("M2"))
        return M2Status() != kQuestionNothingEntered;
    return false;
}

void TQMedSum::showEvent(QShowEvent *event)
{
    if (FrameWnd && FrameWnd->BtnIntHelp)
        FrameWnd->BtnIntHelp->hide();
    TChildForm::showEvent(event);
}

}  // namespace dulo
