#include "screens/AssessScr.h"

#include "calc/TaxCalcUnit.h"
#include "program/FrameWnd.h"
#include "screens/FloatFormat.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/VariableManager.h"

#include <QMetaObject>

#include <cmath>

namespace dulo {

namespace {

constexpr int kAmountRight = 600;

// A calculation line: its label indented, the field's amount right-aligned
// in the column.
QString Row(const QString &label, int field, const QString &style = QString())
{
    const QString open = style.isEmpty() ? QString() : QLatin1Char('<') + style + QLatin1Char('>');
    return QStringLiteral("<X10>") + open + label + QStringLiteral("<X%1;AR><V%2><AL>").arg(kAmountRight).arg(field) +
           (style.isEmpty() ? QString() : QStringLiteral("<.>"));
}

// The "Tax offsets used" line: the link to the offsets page, then field
// 692 starting at the blank position (padding inside the link's closing
// tag), then the amount of field 670.
QString OffsetsLine()
{
    QString line = QStringLiteral("<X10>Tax offsets used (<G8102;C12>tax offsets available<.");
    while (line.size() < TAssessScr1::kOffsetsBlankPos - 2)
        line += QLatin1Char(';');
    line += QLatin1Char('>');
    return line + QStringLiteral("<V692>)<X%1;AR><V670><AL>").arg(kAmountRight);
}

QStringList CalculationLines()
{
    return {
        Row(QStringLiteral("Taxable income"), 695, QStringLiteral("S10;T1")),
        QStringLiteral("<X10;T1>Tax calculation<.>"),
        Row(QStringLiteral("Tax on taxable income"), 661),
        Row(QStringLiteral("Medicare levy"), 662),
        Row(QStringLiteral("Medicare levy surcharge"), 666),
        Row(QStringLiteral("Financial Supplement repayment"), 663),
        Row(QStringLiteral("HELP repayment"), 1402),
        Row(QStringLiteral("Sub-total: Gross tax payable"), 664),
        Row(QStringLiteral("Tax withheld – salary and wages type income"), 665),
        Row(QStringLiteral("Tax withheld – voluntary agreement"), 668),
        Row(QStringLiteral("Tax withheld – where ABN not quoted"), 672),
        Row(QStringLiteral("Tax withheld – labour hire or other specified payments"), 677),
        Row(QStringLiteral("Tax withheld – where TFN not quoted"), 667),
        Row(QStringLiteral("Franking credits"), 685),
        Row(QStringLiteral("Australian franking credits from a New Zealand company"), 2006),
        QStringLiteral("<X10>Foreign resident withholding credits or a managed investment"),
        Row(QStringLiteral("trust fund payment"), 1562),
        Row(QStringLiteral("Share of credit for tax paid by trustee – non-resident beneficiary"), 669),
        OffsetsLine(),
        Row(QStringLiteral("Early payment interest credit"), 673),
        Row(QStringLiteral("Sub-total: Total tax offsets and credits subtracted"), 671),
        QStringLiteral("<X10;S10;T1><V699> for <@IncomeYear><X%1;AR><V675><AL;.>").arg(kAmountRight),
    };
}

const QString kAttention1 = QStringLiteral(
    "This calculation is an estimate only and may not match the assessment issued \n"
    "by the Quarbel. Refer to <C12;J1064>Tax estimate<.> to see in which circumstances this estimate\n"
    "is not intended to apply.");
const QString kAttention2 = QStringLiteral(
    "This calculation is an estimate only and may not match the assessment issued \n"
    "by the Quarbel. Refer to <C12;J1064>Tax estimate<.> to see in which circumstances this estimate is not\n"
    "intended to apply.");

QString EstimateCaption()
{
    return TVariableManager::ReplaceVariables(QStringLiteral("Tax estimate for year ended <@EndTaxYear_Long>"));
}

}  // namespace

TAssessScr1::TAssessScr1(QWidget *parent) : TChildForm(parent)
{
    HelpContext = 114;
    ContextStop = 920;
    ContextCaution = 921;
    ContextNeedToKnow = 922;
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    Declare({
        decl::TextLbl(QStringLiteral("TextLbl1"), {4, 2, 615, 352}, CalculationLines().join(QLatin1Char('\n'))),
        decl::TextLbl(QStringLiteral("TextLbl2"), {4, 356, 615, 44}, kAttention1).As(tlkAttention),
    });
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    TextLbl2 = Find<TTextLbl>(QStringLiteral("TextLbl2"));
    QFont small = TextLbl1->font();
    small.setPixelSize(11);
    TextLbl1->SetLabelFont(small);
    TextLbl1->OnScreenTag = [this](TTextLbl *, int tag, QString &text) { text = TextLbl1ScreenTag(tag); };
    TextLbl1->OnScreenClick = [](TTextLbl *, int page) { GoToPage(page); };
    TextLbl1->OnCheckTag = [this](TTextLbl *, int tag, bool &pass) { pass = TextLbl1CheckTag(tag); };

    RecalculateReturnToFixedPoint();
    RunTaxEstimate();
}

QString TAssessScr1::TextLbl1ScreenTag(int tag)
{
    if (tag == 699)
        return GetFieldText(699);
    // A non-resident's New Zealand franking credits count for nothing in
    // the total below, so the row shows what they count for, as the
    // Australian credits' row does.
    const long double value = tag == 2006 && FieldChecked(3) ? 0 : GetFieldVal(tag, false);
    QString text = FormatFloatPattern(std::fabs(value), tag == 695 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00"));
    if (value < 0)
        text += QStringLiteral(" /L");
    if (tag == 692 && text != QLatin1String("0.00")) {
        // Separate the link text from the amount, once; the label is laid
        // out now, so its text changes right after.
        const QStringList lines = TextLbl1->Text();
        constexpr int at = kOffsetsBlankPos - 1;
        if (lines.size() > kOffsetsLine && lines[kOffsetsLine].size() > at && lines[kOffsetsLine][at] != QLatin1Char(' ')) {
            QStringList changed = lines;
            changed[kOffsetsLine].insert(at, QLatin1Char(' '));
            QMetaObject::invokeMethod(
                TextLbl1, [label = TextLbl1, changed] { label->SetText(changed); }, Qt::QueuedConnection);
        }
    }
    if (tag != 664 && tag != 671 && tag != 675 && text.trimmed() == QLatin1String("0.00"))
        text.clear();
    return text;
}

bool TAssessScr1::TextLbl1CheckTag(int tag) const { return !GetFieldText(tag).isEmpty(); }

void TAssessScr1::showEvent(QShowEvent *event)
{
    setWindowTitle(EstimateCaption());
    AnswerHandler = [](QObject *) { InterviewPosition.screen += 2; };
    TChildForm::showEvent(event);
}

// ---- the offsets page ----------------------------------------------------------------------

TAssessScr2::TAssessScr2(QWidget *parent) : TChildForm(parent)
{
    HelpContext = 114;
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    const auto row = [](const QString &label, int field) {
        return QStringLiteral("<X10>") + label + QStringLiteral("<X%1;AR><V%2><AL>").arg(kAmountRight).arg(field);
    };
    const QStringList lines = {
        QStringLiteral("<T1>Tax offsets included in the tax calculation are as follows:<.>"),
        row(QStringLiteral("Spouse / child-housekeeper / housekeeper"), 676),
        row(QStringLiteral("Senior Australians"), 684),
        row(QStringLiteral("Superannuation"), 681),
        row(QStringLiteral("Private health insurance"), 674),
        row(QStringLiteral("Zone or overseas forces"), 689),
        row(QStringLiteral("Medical expenses"), 680),
        row(QStringLiteral("Parent / spouse's parent / invalid relative"), 678),
        row(QStringLiteral("Mature age worker"), 2055),
        row(QStringLiteral("Entrepreneurs"), 2115),
        row(QStringLiteral("Landcare and water facility"), 694),
        row(QStringLiteral("Land transport facilities or infrastructure borrowings interest"), 682),
        row(QStringLiteral("Joint Petroleum Development Area"), 1403),
        row(QStringLiteral("Beneficiary or pensioner"), 683),
        row(QStringLiteral("Life insurance bonuses from item <T1>22<.>"), 686),
        row(QStringLiteral("Lump sum payments and employment termination payments"), 688),
        row(QStringLiteral("Foreign tax credits used (foreign tax credits available: <V440>)"), 691),
        row(QStringLiteral("Low income"), 679),
        row(QStringLiteral("Share of credit for tax paid by trustee – legal disability"), 1401),
        row(QStringLiteral("Baby bonus claim"), 693),
        QStringLiteral("<X10;T1>Total available tax offsets<X%1;AR><V692><AL;.>").arg(kAmountRight),
        // The amounts' column leaves its tab set: the note starts at the margin.
        QStringLiteral("<X0;S7>Note: Tax offsets cannot be used to generate a refund, with the exception of the private "
                       "health"),
        QStringLiteral("<S7>insurance tax offset and baby bonus claim. The amount of tax offsets actually used may "
                       "differ from"),
        QStringLiteral("<S7>the amount of tax offsets available because of this rule.<.>"),
    };
    Declare({
        decl::TextLbl(QStringLiteral("TextLbl1"), {4, 2, 615, 352}, lines.join(QLatin1Char('\n'))),
        decl::TextLbl(QStringLiteral("TextLbl2"), {4, 356, 615, 44}, kAttention2).As(tlkAttention),
    });
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    TextLbl2 = Find<TTextLbl>(QStringLiteral("TextLbl2"));
    // The note's small lines are broken as written: measured in the screens'
    // font they would be broken again.
    TextLbl1->SetText(lines);
    QFont small = TextLbl1->font();
    small.setPixelSize(11);
    TextLbl1->SetLabelFont(small);
    TextLbl1->OnScreenTag = [](TTextLbl *, int tag, QString &text) { text = TextLbl1ScreenTag(tag); };
}

QString TAssessScr2::TextLbl1ScreenTag(int tag)
{
    const QString text = FormatFloatPattern(GetFieldVal(tag, false), QStringLiteral("0.00"));
    return text.trimmed() == QLatin1String("0.00") ? QString() : text;
}

void TAssessScr2::showEvent(QShowEvent *event)
{
    setWindowTitle(EstimateCaption());
    AnswerHandler = [](QObject *) { InterviewPosition.screen -= 1; };
    TChildForm::showEvent(event);
}

}  // namespace dulo
