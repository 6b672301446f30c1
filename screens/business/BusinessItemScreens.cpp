#include "screens/business/BusinessItemScreens.h"

#include "framework/FrameServices.h"
#include "framework/SharedUIRoutines.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/CommonUtilsUnit.h"
#include "store/DepreciationSchedule.h"
#include "store/DuloFields.h"
#include "store/IndustryCodes.h"
#include "store/PartnershipTrustRoutines.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace dulo {

const QString kBusinessItemCaption = QStringLiteral("15 – Income – Net income or loss from business");

namespace {

// Fields of the item that No at its question clears.
std::vector<int> BusinessItemClearList()
{
    std::vector<int> f;
    auto range = [&f](int from, int to) {
        for (int n = from; n <= to; ++n)
            f.push_back(n);
    };
    range(163, 166);
    f.push_back(168);
    range(276, 283);
    range(285, 371);
    range(373, 377);
    for (int n : {381, 382, 393, 425, 426, 497, 498, 529, 530})
        f.push_back(n);
    range(592, 595);
    for (int n : {762, 763, 764, 768, 805, 952, 953})
        f.push_back(n);
    range(1230, 1241);
    range(1342, 1346);
    range(1353, 1374);
    range(1377, 1386);
    for (int n : {1388, 1389})
        f.push_back(n);
    range(1454, 1459);
    for (int n : {1465, 1466, 1666, 1667, 2038, 2039})
        f.push_back(n);
    range(2043, 2046);
    for (int n : {2177, 2178})
        f.push_back(n);
    return f;
}

// Item 16's fields (deferred non-commercial business losses).
std::vector<int> DeferredLossesClearList()
{
    std::vector<int> f;
    for (int n = 227; n <= 244; ++n)
        f.push_back(n);
    for (int n : {383, 391, 392, 582, 757, 1339, 1340, 1341})
        f.push_back(n);
    for (int n = 2085; n <= 2093; ++n)
        f.push_back(n);
    for (int n : {2129, 2135, 2141, 2216, 2217})
        f.push_back(n);
    return f;
}

bool Yes(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnYes; }

void SetYesNo(int yes, int no, bool answer)
{
    if (answer) {
        SetFieldChecked(yes);
        SetFieldUnchecked(no);
    } else {
        SetFieldChecked(no);
        SetFieldUnchecked(yes);
    }
}

// Columns of the payment summary table.
constexpr int kName = 1, kType = 2, kPP = 3, kNPP = 4, kTotal = 5, kTax = 6;

const QStringList kPaymentColumns = {
    QStringLiteral("Payer's ABN\r(Sent to the Quarbel)|2|3|11|0|F|F|-1|||||-1|0|F|F|F|"),
    QStringLiteral("Payer's name|0|0|38|0|F|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Type of payment|0|0|50|0|F|T|0||||4|1|4|V – voluntary agreement|S – labour hire or other "
                   "specified payments|N – withholding where ABN not quoted|F – foreign resident withholding|T|F|F|"),
    QStringLiteral("PP gross\rpayment|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
    QStringLiteral("NPP gross\rpayment|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
    QStringLiteral("Total amount\rnot displayed|2|1|9|0|T|F|0|F||||-1|0|F|F|F|"),
    QStringLiteral("Tax withheld|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
};

long double CellValue(const QString &text)
{
    bool ok = false;
    const long double v = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok ? v : 0;
}

}  // namespace

QLabel *AddVisionImpairedNotice(QWidget *screen, const QRect &geometry)
{
    auto *notice =
        new QLabel(QStringLiteral("Vision Impaired users may require assistance in completing this screen"), screen);
    notice->setObjectName(QStringLiteral("lblVisionImpaired"));
    notice->setGeometry(geometry);
    notice->setFocusPolicy(VisionImpairedMode ? Qt::TabFocus : Qt::NoFocus);
    notice->setVisible(VisionImpairedMode);
    return notice;
}

TBusinessScreen::TBusinessScreen(QWidget *parent, const char *name, bool yesNo) : TShownScreen(parent)
{
    setObjectName(QLatin1String(name));
    SetCaption(kBusinessItemCaption);
    ShowPrevButton = true;
    ShowCloseButton = true;
    ShowNextButton = !yesNo;
    ShowYesButton = yesNo;
    ShowNoButton = yesNo;
}

void TBusinessScreen::RegisterCheckedNext(int page, std::function<void()> check, std::function<void()> passed)
{
    RegisterAnswer([this, page](QObject *sender) {
        nextPressed_ = true;
        MoveTo(page, sender);
    });
    RegisterLeaveCheck([this, check = std::move(check), passed = std::move(passed)] {
        const bool next = nextPressed_;
        nextPressed_ = false;
        if (GoingBack())
            return;
        if (check)
            check();
        if (next && LeaveAllowed && passed)
            passed();
    });
}

// ---- page 1701 -----------------------------------------------------------------------

TQ11_01::TQ11_01(QWidget *parent) : TBusinessScreen(parent, "TQ11_01", true)
{
    HelpContext = 1101;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 80},
                           "<T1>Did you derive income or incur a loss, other than personal services income at item "
                           "14, from any business?")});
    SyncField2468();
}

void TQ11_01::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        if (Yes(sender)) {
            CheckField2124IfData();
            MoveTo(1702, sender);
            return;
        }
        const std::vector<int> fields = BusinessItemClearList();
        if (ConfirmClearFieldList(fields.data(), int(fields.size()), true)) {
            ClearReviewMark(QStringLiteral("TQ11_01"));
            if (WorksheetListNotEmpty(6) &&
                AppMessageDlg(QStringLiteral("Data exists for item 16 – Deferred non-commercial business losses.\r\r"
                                             "Do you want to delete the data for that item as well?\r\rIf you click "
                                             "'Yes', all data for item 16 will be cleared."),
                              mtWarning, mbYesNo) == mrYes) {
                const std::vector<int> item16 = DeferredLossesClearList();
                ConfirmClearFieldList(item16.data(), int(item16.size()), false);
                ClearReviewMark(QStringLiteral("TQDNCBL_02"));
            }
            if (!AnyFieldNotEmpty({131, 157, 261, 264, 284, 372, 387}))
                for (int f : {274, 984, 2128})
                    ClearField(f);
            if (WorksheetListNotEmpty(5)) {
                LoadWorksheet(5, 1);
                const bool businessOnly = FieldChecked(726);
                SaveWorksheet(5, 1);
                if (businessOnly)
                    for (int f : {1376, 1377, 1378, 1334, 756})
                        ClearField(f);
            }
            CheckField2124IfData();
        }
        WorksheetTotals(11);
        WorksheetTotals(12);
        RecalculateReturn();
        MoveTo(1801, sender);
    });
}

// ---- page 1702 -----------------------------------------------------------------------

TQ11_01a::TQ11_01a(QWidget *parent) : TBusinessScreen(parent, "TQ11_01a", false)
{
    HelpContext = 1101;
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 300},
        "<T1>Business income or loss<.>\n"
        "Before you go on, read the business and professional items publication for this income year; it explains "
        "each label of the item.\n"
        "Small business entities may choose the simplified depreciation rules and other concessions: the small "
        "business entity rules are explained in the publication.\n"
        "If your business meets the conditions, you may be entitled to the entrepreneurs tax offset.")});
}

// ---- page 1703 -----------------------------------------------------------------------

TQ11_02::TQ11_02(QWidget *parent) : TBusinessScreen(parent, "TQ11_02", false)
{
    HelpContext = 1102;
    // The number of activities is a whole number; a return saved when this
    // box stored its text holds it as text.
    WholeNumberFieldFromText(381);
    Declare({
        decl::TextLbl("TextLbl1", {10, 3, 600, 20}, "<T1>Details of your main business"),
        decl::Label("lblName", {10, 32, 220, 17}, "Business name"),
        decl::Edit("edtName", {240, 30, 300, 21}, 278).Max(38),
        decl::Label("lblAddress", {10, 58, 220, 17}, "Business address"),
        decl::Edit("edtAddress1", {240, 56, 300, 21}, 279).Max(38),
        decl::Edit("edtAddress2", {240, 80, 300, 21}, 280).Max(38),
        decl::Label("lblSuburb", {10, 106, 220, 17}, "Suburb or town"),
        decl::Edit("edtSuburb", {240, 104, 220, 21}, 281).Max(27),
        decl::Label("lblState", {10, 130, 220, 17}, "State"),
        decl::Edit("edtState", {240, 128, 50, 21}, 282).Max(3),
        decl::Label("lblPostcode", {300, 130, 80, 17}, "Postcode"),
        decl::Edit("edtPostcode", {390, 128, 60, 21}, 283).Max(4).Chars("0..9"),
        decl::Label("lblABN", {10, 154, 220, 17}, "Australian business number"),
        decl::Edit("edtABN", {240, 152, 130, 21}, 382, ntABN),
        decl::Label("lblActivities", {10, 178, 220, 17}, "Number of business activities"),
        decl::Edit("edtActivities", {240, 176, 40, 21}, 381, ntNumeric).Max(2).Chars("0..9"),
        decl::Label("lblDescription", {10, 204, 500, 17}, "Description of main business or professional activity"),
    });
    Find<TTaxEdit>(QStringLiteral("edtName"))->SetCapitaliseWords(true);
    InstallStateCodeKeys(Find<TTaxEdit>(QStringLiteral("edtState")));
    DescriptionComboBox = new QComboBox(this);
    DescriptionComboBox->setObjectName(QStringLiteral("DescriptionComboBox"));
    DescriptionComboBox->setGeometry(10, 226, 600, 22);
    LoadAnzsicCodes();
    for (const TIndustryCode &c : IndustryCodeList())
        DescriptionComboBox->addItem(c.description, c.code);
    DescriptionComboBox->setCurrentIndex(-1);
    InstallComboKeySearch(DescriptionComboBox);
}

void TQ11_02::FormShow()
{
    const QString stored = GetFieldText(274);
    int index = -1;
    for (int i = 0; i < DescriptionComboBox->count() && index < 0; ++i)
        if (DescriptionComboBox->itemText(i).left(44) == stored && !stored.isEmpty())
            index = i;
    DescriptionComboBox->setCurrentIndex(index);
    RegisterAnswer([this](QObject *sender) {
        if (DescriptionComboBox->currentIndex() < 0) {
            ShowInformation(QStringLiteral("Description of main business or professional activity is required.\r\n"
                                           "Select the most appropriate description of your main business activity "
                                           "from the drop-down list."));
            return;
        }
        const int code = DescriptionComboBox->currentData().toInt();
        SetFieldStr(274, DescriptionComboBox->currentText().left(44));
        SetFieldType(984, dtNumeric);
        SetFieldInt(984, code);
        ResetFieldCell(2128, dtString);
        SetFieldStr(2128, QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0')));
        ClearReviewMark(QStringLiteral("TQ11_02"));
        MoveTo(1704, sender);
    });
}

// ---- page 1704 -----------------------------------------------------------------------

TQ11_03::TQ11_03(QWidget *parent) : TBusinessScreen(parent, "TQ11_03", false)
{
    HelpContext = 1103;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 40}, "<T1>Status of your business"),
        decl::Group("rgStatus", {10, 60, 600, 100}, ""),
        decl::Radio("rbCeased", {10, 15, 500, 20}, "Main business ceased operation during the year").In("rgStatus"),
        decl::Radio("rbCommenced", {10, 40, 500, 20}, "New business commenced operation during the year").In("rgStatus"),
        decl::Radio("rbNone", {10, 65, 500, 20}, "None of the above apply").In("rgStatus"),
    });
}

void TQ11_03::FormShow()
{
    const char *chosen = FieldChecked(276) ? "rbCeased" : FieldChecked(277) ? "rbCommenced" : "rbNone";
    Find<QRadioButton>(QLatin1String(chosen))->setChecked(true);
    RegisterAnswer([this](QObject *sender) {
        SetFieldUnchecked(276);
        SetFieldUnchecked(277);
        int index = 2;
        if (Find<QRadioButton>(QStringLiteral("rbCeased"))->isChecked()) {
            SetFieldChecked(276);
            index = 0;
        } else if (Find<QRadioButton>(QStringLiteral("rbCommenced"))->isChecked()) {
            SetFieldChecked(277);
            index = 1;
        }
        SetFieldInt(393, index == 2 ? 0 : index + 1);
        MoveTo(1705, sender);
    });
}

// ---- page 1705 -----------------------------------------------------------------------

TQ11_03a::TQ11_03a(QWidget *parent) : TBusinessScreen(parent, "TQ11_03a", true)
{
    HelpContext = 1103;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 40},
                           "<T1>Did you sell any goods or services using the internet?")});
}

void TQ11_03a::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        SetYesNo(529, 530, Yes(sender));
        MoveTo(1706, sender);
    });
}

// ---- page 1706 -----------------------------------------------------------------------

TQ11_09::TQ11_09(QWidget *parent) : TBusinessScreen(parent, "TQ11_09", false)
{
    HelpContext = 1109;
    Declare({
        decl::TextLbl("TextLbl1", {10, 3, 600, 40},
                      "<T1>Business income from which tax was withheld<.>\n"
                      "Enter each payment summary of business income from which tax was withheld."),
        decl::TextLbl("NoticeLbl", {10, 300, 600, 80},
                      "<s1>The payer's Australian business number, as shown on the payment summary.\n"
                      "<s2>The payer's name.\n"
                      "<s3>The type of payment shown on the payment summary.\n"
                      "<s4>The gross payment from primary production.\n"
                      "<s5>The gross payment from non-primary production.\n"
                      "<s6>The total of the two gross payments.\n"
                      "<s7>The tax withheld, as shown on the payment summary."),
    });
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 50, 610, 240);
    XGrid1->SetColCount(int(kPaymentColumns.size()));
    XGrid1->SetRowCount(6);
    XGrid1->SetTitleLines(2);
    XGrid1->SetDisplay(kPaymentColumns);
    SetControlTag(XGrid1, 592);
    XGrid1->OnClick = [this] { Find<TTextLbl>(QStringLiteral("NoticeLbl"))->SetCurrentSection(XGrid1->Col() + 1); };
}

void TQ11_09::FormShow()
{
    RegisterCheckedNext(1707, [this] { LeaveCheck(); }, [this] { Totals(); });
}

void TQ11_09::LeaveCheck()
{
    if (GoingBack())
        return;
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        if (XGrid1->RowIsEmpty(row))
            continue;
        const auto empty = [&](int col) { return XGrid1->Cells(col, row).trimmed().isEmpty(); };
        if (empty(kName) || empty(kType) || (empty(kPP) && empty(kNPP)) || empty(kTax)) {
            MessageDlg(QStringLiteral("All columns (other than 'Payer's ABN') must be completed.\r\nIf no tax was "
                                      "withheld from this payment,\r\ndelete this payment from the table and enter it "
                                      "at the next screen"),
                       mtError, mbOKOnly, 0);
            XGrid1->setFocus();
            return Veto();
        }
        const long double gross = CellValue(XGrid1->Cells(kPP, row)) + CellValue(XGrid1->Cells(kNPP, row));
        if (gross / 2 < CellValue(XGrid1->Cells(kTax, row))) {
            MessageDlg(QStringLiteral("The amount you entered at 'Tax withheld' cannot exceed 50% of the amount of "
                                      "income shown.\r\nCheck your payment summary to ensure that you have entered "
                                      "the correct amounts,\r\nor check the amounts with the payer."),
                       mtWarning, mbOKOnly, 0);
            XGrid1->setFocus();
            return Veto();
        }
    }
}

void TQ11_09::Totals()
{
    ClearReviewMark(QStringLiteral("TQ11_09"));
    for (int f : {285, 286, 287, 288, 289, 290, 593, 594, 595, 165, 166, 168, 2043})
        ClearField(f);
    struct TTargets {
        QChar type;
        int pp, npp, tax;
    };
    static const TTargets targets[] = {
        {QLatin1Char('V'), 288, 289, 166},
        {QLatin1Char('N'), 285, 286, 165},
        {QLatin1Char('S'), 593, 594, 168},
        {QLatin1Char('F'), 2038, 2039, 2043},
    };
    // Each type's rows add up, so the type fields start from nothing.
    for (const TTargets &t : targets)
        for (int f : {t.pp, t.npp, t.tax})
            ClearField(f);
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        const QString pp = XGrid1->Cells(kPP, row), npp = XGrid1->Cells(kNPP, row);
        if (pp.trimmed().isEmpty() && npp.trimmed().isEmpty())
            XGrid1->SetCells(kTotal, row, QString());
        else
            XGrid1->SetCells(kTotal, row, QString::number(double(CellValue(pp) + CellValue(npp)), 'f', 0));
        const QString type = XGrid1->Cells(kType, row).trimmed();
        if (type.isEmpty())
            continue;
        for (const TTargets &t : targets)
            if (type.at(0).toUpper() == t.type) {
                SetFieldVal(t.pp, GetFieldVal(t.pp, false) + CellValue(pp));
                SetFieldVal(t.npp, GetFieldVal(t.npp, false) + CellValue(npp));
                SetFieldVal(t.tax, GetFieldVal(t.tax, false) + CellValue(XGrid1->Cells(kTax, row)));
            }
    }
    SetFieldVal(2047, GetFieldVal(2038, true) + GetFieldVal(2039, true));
    SetFieldVal(1583, GetFieldVal(1567) + GetFieldVal(1573) + GetFieldVal(1556));
}

// ---- page 1728 -----------------------------------------------------------------------

TQ11_07::TQ11_07(QWidget *parent) : TBusinessScreen(parent, "TQ11_07", false)
{
    HelpContext = 1107;
    Declare({
        decl::TextLbl("TextLbl1", {10, 3, 600, 20}, "<T1>Other business and professional items"),
        decl::Label("lblP11", {10, 32, 400, 17}, "P11 Trade debtors"),
        decl::Edit("edtP11", {450, 30, 100, 21}, 365, ntCurrency).Max(8),
        decl::Label("lblP12", {10, 58, 400, 17}, "P12 Trade creditors"),
        decl::Edit("edtP12", {450, 56, 100, 21}, 366, ntCurrency).Max(8),
        decl::Label("lblP13", {10, 84, 400, 17}, "P13 Total salary and wage expenses"),
        decl::Edit("edtP13", {450, 82, 100, 21}, 367, ntCurrency).Max(8),
        decl::Edit("edtP13Code", {560, 82, 30, 21}, 368).Max(1).Chars("C,A,B,O,c,a,b,o"),
        decl::Label("lblP14", {10, 110, 400, 17}, "P14 Payments to associated persons"),
        decl::Edit("edtP14", {450, 108, 100, 21}, 369, ntCurrency).Max(8),
        decl::Label("lblP15", {10, 136, 400, 17}, "P15 Intangible depreciating assets first deducted"),
        decl::Edit("edtP15", {450, 134, 100, 21}, 1345, ntCurrency).Max(8),
        decl::Label("lblP16", {10, 162, 400, 17}, "P16 Other depreciating assets first deducted"),
        decl::Edit("edtP16", {450, 160, 100, 21}, 370, ntCurrency).Max(8),
        decl::Label("lblP17", {10, 188, 400, 17}, "P17 Termination value of intangible depreciating assets"),
        decl::Edit("edtP17", {450, 186, 100, 21}, 1346, ntCurrency).Max(8),
        decl::Label("lblP18", {10, 214, 400, 17}, "P18 Termination value of other depreciating assets"),
        decl::Edit("edtP18", {450, 212, 100, 21}, 371, ntCurrency).Max(8),
    });
    WorksheetTotals(11);
    WorksheetTotals(12);
}

void TQ11_07::FormShow()
{
    const bool pools = FieldChecked(2379);
    const bool fromWorksheets = WorksheetListNotEmpty(12) || (WorksheetListNotEmpty(5) && !FieldChecked(2467));
    for (const char *name : {"edtP15", "edtP16", "edtP17", "edtP18"}) {
        auto *box = Find<TTaxEdit>(QLatin1String(name));
        if (pools || fromWorksheets) {
            box->setEnabled(false);
            box->SetColor(palette().color(QPalette::Disabled, QPalette::Base));
        }
        if (pools)
            box->setText(QString());
    }
    RegisterAnswer([](QObject *sender) { MoveTo(1729, sender); });
}

// ---- page 1729 -----------------------------------------------------------------------

TQ11_07a::TQ11_07a(QWidget *parent) : TBusinessScreen(parent, "TQ11_07a", true)
{
    HelpContext = 1107;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                           "<T1>Did you elect to value some of your trading stock at less than cost price, market "
                           "selling price or replacement price?")});
}

void TQ11_07a::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        if (Yes(sender))
            SetFieldChecked(373);
        else
            SetFieldUnchecked(373);
        MoveTo(1730, sender);
    });
}

// ---- page 1730 -----------------------------------------------------------------------

TQ11_08::TQ11_08(QWidget *parent) : TBusinessScreen(parent, "TQ11_08", false)
{
    HelpContext = 1108;
    if (GetFieldType(377) != dtNumeric) {
        ClearField(377);
        SetFieldType(377, dtNumeric);
    }
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 40},
                      "<T1>How many hours did it take you to prepare and complete this item?"),
        decl::Label("lblHours", {10, 62, 200, 17}, "Hours"),
        decl::Edit("edtHours", {220, 60, 50, 21}, 377, ntNumeric).Max(3).Chars("0..9"),
    });
}

void TQ11_08::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        if (WorksheetCheckRequired()) {
            MoveTo(1731, sender);
            return;
        }
        ClearField(764);
        MoveTo(FieldChecked(2379) && FieldChecked(2448) && GetFieldVal(338, false) > 0 ? 1732 : 1733, sender);
    });
}

// ---- pages 1732 and 1733 ---------------------------------------------------------------

TQ11_12::TQ11_12(QWidget *parent) : TBusinessScreen(parent, "TQ11_12", false)
{
    HelpContext = 1112;
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 120},
        "<T1>Capital allowances schedule<.>\n"
        "<s1>You claimed your depreciation under the simplified depreciation rules, so the capital allowance "
        "schedule is not required. No further information is required.\n"
        "<s2>The requirements for lodging a capital allowance schedule are not met. No further information is "
        "required.")});
    BuildCapitalAllowancesSchedule();
}

void TQ11_12::FormShow()
{
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(InterviewPosition.pageIndex() == 1732 ? 1 : 2);
    RegisterAnswer([](QObject *sender) { MoveTo(1801, sender); });
}

}  // namespace dulo
