#include "screens/deductions/SectionSummaries.h"

#include "calc/TaxCalcUnit.h"
#include "platform/Settings.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "screens/FloatFormat.h"
#include "store/DuloFields.h"
#include "store/IncomeItems.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/ReturnQuestions.h"
#include "store/WorksheetTotals.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>

#include <cmath>

namespace dulo {

namespace {

constexpr int kCreditsRight = 470;
constexpr int kMiddleRight = 535;
constexpr int kValueRight = 600;

QString Amount(long double value, const char *pattern) { return FormatFloatPattern(value, QLatin1String(pattern)); }

int QuestionStatus(const QString &name)
{
    const int q = StrToTaxQuestion(name);
    return q < 0 ? kQuestionNothingEntered : TaxQuestionStatus(static_cast<TTaxQuestion>(q));
}

QString Overview(const QString &subject, const QString &summaryItem, bool navigator)
{
    const QString s = navigator ? QStringLiteral("<s1>") : QStringLiteral("<s2>");
    QStringList lines = {
        s + QStringLiteral("This section asks you about ") + subject + QLatin1Char('.'),
        s + QStringLiteral("<y5>Answer each question by clicking <T1>Yes<.> or <T1>No<.>, then click <T1>Next<.> "
                           "to go on to the next question."),
    };
    if (navigator) {
        lines << s + QStringLiteral("<y5>To go straight to an item, click it in the <T1>Navigator<.>.")
              << s + QStringLiteral("<y5>Click <T1>") + summaryItem +
                     QStringLiteral("<.> in the <T1>Navigator<.> to see the amounts you have entered for the section.");
    } else {
        lines << s + QStringLiteral("<y5>At the end of the section a summary lists the amounts you have entered.");
    }
    lines << s + QStringLiteral("<y5>Click <T1>View Tax Return<.> at any time to see your answers on the tax return form.");
    return lines.join(QLatin1Char('\n'));
}

QString Heading(const QString &title, bool twoColumns)
{
    QStringList lines = {
        QStringLiteral("<T1>") + title + QStringLiteral("<.>"),
        QStringLiteral("Click on the item number (blue hyperlink) to view help for the selected item."),
        QStringLiteral("Click on the item description text to jump to the interview screens for that item."),
    };
    if (twoColumns)
        lines << QStringLiteral("<T1><X%1;AR>Credits/Tax withheld<X%2>Income<AL;.>").arg(kCreditsRight).arg(kValueRight);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

QStringList SummaryMarkup(const QVector<TSummaryLine> &lines, bool twoColumns, bool icons)
{
    QStringList markup;
    for (const TSummaryLine &l : lines) {
        QString line;
        const bool item = !l.question.isEmpty();
        if (item && icons)
            line += QStringLiteral("<X0><i%1>").arg(l.question);
        if (!l.number.isEmpty()) {
            line += QStringLiteral("<X16;C12;J%1>").arg(l.page);
            if (item)
                line += QStringLiteral("<f%1-Number>").arg(l.question);
            line += l.number + QStringLiteral("<.>");
        }
        line += QStringLiteral("<X48>");
        if (l.page != 0 && item) {
            const int q = StrToTaxQuestion(l.question);
            line += QStringLiteral("<G%1;f%2-Caption;c%3>").arg(l.page).arg(l.question).arg(q + 1);
            line += l.caption + QStringLiteral("<.>");
        } else {
            line += QStringLiteral("<T1>") + l.caption + QStringLiteral("<.>");
        }
        const int firstRight = twoColumns ? kCreditsRight : kValueRight;
        if (!l.text.isEmpty())
            line += QStringLiteral("<X%1;AR>").arg(firstRight) + l.text + QStringLiteral("<AL>");
        if (l.credits != 0)
            line += QStringLiteral("<X%1;AR><V%2><AL>").arg(firstRight).arg(l.credits);
        if (l.middle != 0)
            line += QStringLiteral("<X%1;AR><V%2><AL>").arg(kMiddleRight).arg(l.middle);
        if (l.income != 0)
            line += QStringLiteral("<X%1;AR><V%2><AL>").arg(kValueRight).arg(l.income);
        markup << line;
    }
    return markup;
}

// ---- overviews ---------------------------------------------------------------------------

TSectionOverview::TSectionOverview(QWidget *parent, const QString &caption, const QString &standard,
                                   const QString &visionImpaired)
    : TChildForm(parent)
{
    setWindowTitle(caption);
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    Declare({decl::TextLbl(QStringLiteral("TextLbl1"), {8, 8, 610, 240}, standard + QLatin1Char('\n') + visionImpaired)});
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
}

void TSectionOverview::showEvent(QShowEvent *event)
{
    TextLbl1->SetCurrentSection(VisionImpairedMode ? 2 : standardSection_);
    if (FrameWnd && FrameWnd->BtnIntHelp)
        FrameWnd->BtnIntHelp->hide();
    TChildForm::showEvent(event);
}

TQIncOvr_01::TQIncOvr_01(QWidget *parent)
    : TSectionOverview(parent, QStringLiteral("Income section"),
                       Overview(QStringLiteral("the income you received"), QStringLiteral("Income summary"), true),
                       Overview(QStringLiteral("the income you received"), QString(), false))
{
    AnswerHandler = [](QObject *) { InterviewPosition = {5, 1}; };
}

TQDedOvr_01::TQDedOvr_01(QWidget *parent)
    : TSectionOverview(parent, QStringLiteral("Deduction section"),
                       Overview(QStringLiteral("the deductions you can claim"), QStringLiteral("Deductions summary"), true),
                       Overview(QStringLiteral("the deductions you can claim"), QString(), false))
{
    const QString page = OpenSettings()
                             ->value(QStringLiteral("Client/OccupationInformationPage"),
                                     QStringLiteral("https://www.quarbel.example/occupations"))
                             .toString();
    Declare({decl::TextLbl(QStringLiteral("OccupationTextLbl"), {8, 259, 610, 60},
                           QStringLiteral("The Quarbel has prepared special tax information for some occupations. To "
                                          "see information on the common expenses you might \nincur, and the claims "
                                          "that can and cannot be made, see <C12;H") +
                               page + QStringLiteral(">information for specific occupations<.>."))
                 .As(tlkDirection)});
    OccupationTextLbl = Find<TTextLbl>(QStringLiteral("OccupationTextLbl"));
    AnswerHandler = [](QObject *) { InterviewPosition = FieldChecked(2344) ? TInterviewPosition{35, 11} : TInterviewPosition{36, 1}; };
}

TQTaxOffOvr_01::TQTaxOffOvr_01(QWidget *parent)
    : TSectionOverview(parent, QStringLiteral("Tax offset section"),
                       Overview(QStringLiteral("the tax offsets you can claim"), QStringLiteral("Tax offsets summary"), true),
                       Overview(QStringLiteral("the tax offsets you can claim"), QString(), false))
{
    Declare({decl::TextLbl(QStringLiteral("ChildCareTextLbl"), {8, 259, 610, 44},
                           QStringLiteral("You cannot claim the 30% child care tax rebate in your 2008 tax return. "
                                          "This rebate is now paid by the Family Assistance Office."))
                 .As(tlkAttention)});
    ChildCareTextLbl = Find<TTextLbl>(QStringLiteral("ChildCareTextLbl"));
}

void TQTaxOffOvr_01::showEvent(QShowEvent *event)
{
    ChildCareTextLbl->move(ChildCareTextLbl->x(), VisionImpairedMode ? 131 : 259);
    TSectionOverview::showEvent(event);
}

TQOthOvr_01::TQOthOvr_01(QWidget *parent)
    : TSectionOverview(parent, QStringLiteral("Other items section"),
                       Overview(QStringLiteral("the other items of your tax return"),
                                QStringLiteral("Other items summary"), true),
                       Overview(QStringLiteral("the other items of your tax return"), QString(), false))
{
    // The form keeps its second section outside vision-impaired mode too.
    standardSection_ = 2;
}

TQMedOvr_01::TQMedOvr_01(QWidget *parent)
    : TSectionOverview(parent, QStringLiteral("Medicare items section"),
                       Overview(QStringLiteral("the Medicare levy and the Medicare levy surcharge"),
                                QStringLiteral("Medicare items"), true),
                       Overview(QStringLiteral("the Medicare levy and the Medicare levy surcharge"), QString(), false))
{
}

// ---- summaries ---------------------------------------------------------------------------

TSectionSummary::TSectionSummary(QWidget *parent, const QString &caption, const QString &heading,
                                 const QVector<TSummaryLine> &lines, bool twoColumns, bool icons)
    : TChildForm(parent)
{
    setWindowTitle(caption);
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    const int headingHeight = twoColumns ? 62 : 48;
    Declare({
        decl::TextLbl(QStringLiteral("HeadingTextLbl"), {8, 2, 610, headingHeight}, Heading(heading, twoColumns)),
        decl::TextLbl(QStringLiteral("SummaryTextLbl"), {8, 2 + headingHeight, 610, 396 - headingHeight},
                      SummaryMarkup(lines, twoColumns, icons).join(QLatin1Char('\n'))),
    });
    HeadingTextLbl = Find<TTextLbl>(QStringLiteral("HeadingTextLbl"));
    SummaryTextLbl = Find<TTextLbl>(QStringLiteral("SummaryTextLbl"));
    QFont small = SummaryTextLbl->font();
    small.setPointSize(8);
    SummaryTextLbl->SetLabelFont(small);
    SummaryTextLbl->OnScreenTag = [this](TTextLbl *, int tag, QString &text) {
        const QString value = SummaryTextLblScreenTag(tag);
        if (!value.isNull())
            text = value;
    };
    SummaryTextLbl->OnScreenClick = [](TTextLbl *, int page) { GoToPage(page); };
    SummaryTextLbl->OnFontTag = [this](TTextLbl *, const QString &tag, QFont &font) { SummaryTextLblFontTag(tag, font); };
    SummaryTextLbl->OnColorTag = [this](TTextLbl *, int id, QColor &colour) { colour = SummaryTextLblColorTag(id, colour); };
    if (icons)
        SummaryTextLbl->OnIconTag = [this](TTextLbl *, const QString &tag, TTextLblKind &kind) {
            kind = SummaryTextLblIconTag(tag);
        };
}

QString TSectionSummary::SummaryTextLblScreenTag(int tag) const
{
    const long double value = GetFieldVal(tag);
    return value != 0 ? Amount(value, "###,###,###.##") : GetFieldText(tag);
}

void TSectionSummary::SummaryTextLblFontTag(const QString &tag, QFont &font) const
{
    const int status = QuestionStatus(tag.section(QLatin1Char('-'), 0, 0));
    if (status == kQuestionNeedsReview || status == kQuestionHasData)
        font.setBold(true);
    else if (!onlySetsBold_)
        font.setBold(false);
}

QColor TSectionSummary::SummaryTextLblColorTag(int id, const QColor &current) const
{
    // The caption of an item with data takes the colour of the frame's title.
    if (id < 1 || id > kTaxQuestionCount ||
        TaxQuestionStatus(static_cast<TTaxQuestion>(id - 1)) != kQuestionHasData)
        return current;
    if (FrameWnd && FrameWnd->TitlePanel)
        return FrameWnd->TitlePanel->palette().color(QPalette::Window);
    return current;
}

TTextLblKind TSectionSummary::SummaryTextLblIconTag(const QString &tag) const
{
    return QuestionStatus(tag) == kQuestionNeedsReview ? tlkAttention : tlkNone;
}

void TSectionSummary::showEvent(QShowEvent *event)
{
    if (FrameWnd && FrameWnd->BtnIntHelp)
        FrameWnd->BtnIntHelp->hide();
    TChildForm::showEvent(event);
}

// Income.
TQIncSum::TQIncSum(QWidget *parent)
    : TSectionSummary(
          parent, QStringLiteral("Income summary"), QStringLiteral("Income items summary"),
          {
              {"1.", "Salary or wages", 501, "salary", 1347, 394},
              {"2.", "Allowances, earnings, tips, director's fees, etc.", 601, "allowances", 55, 56},
              {"3.", "Employer lump sum payments", 501, "lumpsums", 1348, 395},
              {"4.", "Employment termination payments", 701, "termination", 63, 599},
              {"5.", "Australian Government allowances and payments", 801, "governmentAllowances", 64, 65},
              {"6.", "Australian Government pensions and allowances", 901, "pensions", 66, 67},
              {"7.", "Australian annuities and superannuation income streams", 1001, "otherpensions", 70, 71},
              {"8.", "Australian superannuation lump sum payments", 2901, "superlumpsum", 2442, 2443},
              {"9.", "Attributed personal services income", 1101, "attributedpsi", 385, 386},
              {"10.", "Total reportable fringe benefits amounts (not included in total income)", 1201, "fringebenefit",
               0, 0, 126},
              {"11.", "Gross interest", 1301, "interest", 74, 73},
              {"12.", "Dividends", 1401, "dividends", 78, 445},
              {"MF", "Managed Funds", 301, "funds"},
              {"13.", "Partnerships and trusts", 1502, "partnershipsAndTrusts", 1349, 446},
              {"14.", "Personal services income (PSI)", 1601, "psi", 1350, 387},
              {"15.", "Net income or loss from business", 1701, "business", 1351, 364},
              {"16.", "Deferred non-commercial business losses", 1801, "businessloss", 0, 392},
              {"17.", "Net farm management deposits or withdrawals", 1901, "farm", 0, 167},
              {"18.", "Capital gains", 2001, "cgt", 0, 174},
              {"19.", "Foreign entities", 2201, "foreignent", 0, 416},
              {"20.", "Foreign source income and foreign assets or property", 2301, "foreignsource", 192, 418},
              {"21.", "Rent", 2401, "rent", 0, 199},
              {"22.", "Bonuses from life insurance companies and friendly societies", 2501, "bonuses", 0, 200},
              {"23.", "Forestry managed investment scheme income", 3001, "fmis", 0, 2465},
              {"24.", "Other income", 2601, "other", 206, 432},
              {"", "Total", 0, "", 1352, 80},
          },
          true, true)
{
    CalcForeignIncome();
    RecalculateReturnToFixedPoint();
    AllowancesGridTotals();
    GovernmentPaymentsTotals();
    SalaryTableToPayerSlots();
    ManagedFundsWorksheetTotals();
    AnswerHandler = [](QObject *) { InterviewPosition = {35, 1}; };
}

QString TQIncSum::SummaryTextLblScreenTag(int tag) const
{
    static const QList<int> credits = {55, 63, 64, 66, 70, 74, 206, 385, 1347, 1348, 1349, 1350, 1351, 2442};
    const auto sum = [](long double v) {
        return std::fabs(v) < 0.001L ? QString(QLatin1String("")) : Amount(v, "###,###,##0.00");
    };
    if (credits.contains(tag)) {
        const long double v = GetFieldVal(tag);
        return v < 0.001L ? QString(QLatin1String("")) : Amount(v, "###,###,##0.00");
    }
    if (tag == 78)
        return sum(GetFieldVal(77) + GetFieldVal(78));
    if (tag == 192)
        return sum(GetFieldVal(192) + GetFieldVal(2006));
    if (tag == 1352)
        return sum(GetFieldVal(1352) - GetFieldVal(226) + GetFieldVal(2006));
    return TSectionSummary::SummaryTextLblScreenTag(tag);
}

// Deductions.
TQDedSum::TQDedSum(QWidget *parent)
    : TSectionSummary(
          parent, QStringLiteral("Deductions summary"), QStringLiteral("Deductions summary"),
          {
              {"D1.", "Work-related car expenses", 3601, "car", 81},
              {"D2.", "Work-related travel expenses", 3701, "travel", 83},
              {"D3.", "Work-related clothing, laundry and dry-cleaning", 3801, "clothing", 84},
              {"D4.", "Work-related self-education expenses", 3901, "selfeducation", 86},
              {"D5.", "Other work-related expenses", 4001, "otherexpenses", 88},
              {"D6.", "Low value pool deduction", 4101, "pool", 1334},
              {"D7.", "Interest and dividend deductions", 4201, "divdeducts", 89},
              {"D8.", "Gifts or donations", 4301, "donations", 90},
              {"D9.", "Cost of managing tax affairs", 4501, "managingtax", 93},
              {"D10.", "Australian film industry incentives", 4601, "film", 210},
              {"D11.", "Deductible amount of undeducted purchase price of a foreign pension or annuity", 4701,
               "deductibleuppforeign", 211},
              {"D12.", "Personal superannuation contributions", 4801, "supercontribution", 214},
              {"D13.", "Deduction for project pool", 4901, "projectpool", 1304},
              {"D14.", "Forestry managed investment scheme deductions", 5901, "forestry", 2428},
              {"D15.", "Other deductions", 5001, "otherdeducts", 98},
              {"", "Total deductions", 0, "", 95},
              {"L1.", "Tax losses of earlier income years claimed this income year", 5101, "losses", 378},
              {"L1.", "Losses of earlier years carried forward", 5101, "losses", 2042},
          },
          false, true)
{
    RecalculateReturnToFixedPoint();
    AnswerHandler = [](QObject *) {
        InterviewPosition = {54, 1};
        CurrentPage = 5401;
    };
}

// Tax offsets.
TQRebSum::TQRebSum(QWidget *parent)
    : TSectionSummary(
          parent, QStringLiteral("Tax offsets summary"), QStringLiteral("Tax offsets summary"),
          {
              {"T1.", "Spouse (without dependent child or student), child-housekeeper or housekeeper", 5501,
               "spouseorkid", 99},
              {"T2.", "Senior Australians", 5601, "senior", 103},
              {"T3.", "Pensioner", 5301, "pensioner", 68},
              {"T4.", "Australian superannuation income stream", 5701, "annuity", 109},
              {"T5.", "Private health insurance", 5801, "healthinsurance", 106},
              {"T6.", "Baby bonus", 7910, "bbonus", 1470},
              {"T7.", "Superannuation contributions on behalf of your spouse", 6101, "spousesuper", 219},
              {"T8.", "Zone or overseas forces", 6201, "forces", 220},
              {"T9.", "20% tax offset on net medical expenses over the threshold amount", 6301, "medical", 221},
              {"T10.", "Parent, spouse's parent or invalid relative", 6401, "parent", 222},
              {"T11.", "Landcare and water facility", 6501, "landcare", 257},
              {"T12.", "Net income from working (supplementary section)", 6510, "matureage", 0, 0, 0,
               "see Mature age worker below"},
              {"T13.", "Entrepreneurs tax offset", 6551, "entrepreneurs", 0, 0, 0,
               "see Entrepreneurs tax offset below"},
              {"T14.", "Other tax offsets", 6601, "otheroffsets", 223},
              {"", "Total tax offsets", 0, "", 112},
              {"", "Mature age worker (not included in total tax offsets)", 6510, "matureage", 2055},
              {"", "Entrepreneurs tax offset (not included in total tax offsets)", 6551, "entrepreneurs", 2115},
          },
          false, true)
{
    onlySetsBold_ = true;
    RecalculateReturnToFixedPoint();
}

QString TQRebSum::SummaryTextLblScreenTag(int tag) const
{
    if (tag == 103 || tag == 68)
        return GetFieldText(tag);
    return TSectionSummary::SummaryTextLblScreenTag(tag);
}

// Other items.
TQOthSum::TQOthSum(QWidget *parent)
    : TSectionSummary(parent, QStringLiteral("Other items summary"), QStringLiteral("Other items summary"),
                      {
                          {"C1.", "Credit for interest on early payments", 6901, "earlypayments", 226},
                          {"A1.", "Under 18", 7001, "under18", 121},
                          {"A2.", "Part-year tax-free threshold", 7101, "parttaxfree", 883},
                          {"A3.", "Amount on which family trust distribution tax has been paid", 7201, "familytrust",
                           107},
                      },
                      false, false)
{
    RunTaxEstimate();
    RecalculateReturnToFixedPoint();
}

QString TQOthSum::SummaryTextLblScreenTag(int tag) const
{
    if (tag == 226) {
        // A null text leaves the tag's text as it is.
        const long double value = GetFieldVal(226, false);
        const long double tenThousandths = RoundEven(value * 10000);
        if (tenThousandths == 11)
            return QStringLiteral("0.00");
        if (tenThousandths > 11)
            return Amount(value, "###,###,###.00");
        return QString();
    }
    // The estimate writes the tax-free threshold for every return: it is
    // shown only for an A2 claim.
    if (tag == 883 && !TaxQuestionHasData(TTaxQuestion::parttaxfree))
        return QString(QLatin1String(""));
    return TSectionSummary::SummaryTextLblScreenTag(tag);
}

}  // namespace dulo
