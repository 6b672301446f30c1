#include "screens/income/PersonalServicesIncomeScreens.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/IndustryCodes.h"
#include "store/PartnershipTrustRoutines.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"

#include <QComboBox>
#include <QPushButton>

namespace dulo {

namespace {

const QString kCaption = QStringLiteral("14 – Income – Personal services income (PSI)");

bool IsYes(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnYes; }

void Check(int field, bool on)
{
    if (on)
        SetFieldChecked(field);
    else
        SetFieldUnchecked(field);
}

void EmptyFields(std::initializer_list<int> fields)
{
    for (int f : fields)
        ClearField(f);
}

void ClearMarks(std::initializer_list<const char *> screens)
{
    for (const char *s : screens)
        ClearReviewMark(QLatin1String(s));
}

// A number typed into a table cell; text that is not a number counts 0.
long double CellAmount(const QString &text)
{
    bool ok = false;
    const long double v = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// The fields of item 16 that a No on the item's first question offers to clear.
QList<int> DeferredLossFields()
{
    QList<int> fields;
    for (int n = 227; n <= 244; ++n)
        fields << n;
    fields << 383 << 391 << 392 << 582 << 757 << 1339 << 1340 << 1341 << 2085 << 2088 << 2091 << 2086 << 2089
           << 2092 << 2087 << 2090 << 2093 << 2216 << 2217 << 2129 << 2135 << 2141;
    return fields;
}

constexpr int kSection17 = 1701;

}  // namespace

// ---- the screens' common part -------------------------------------------------------

TPSIScreen::TPSIScreen(QWidget *parent, const char *name, int helpContext, bool yesNo, const QString &text,
                       int textHeight)
    : TShownScreen(parent)
{
    setObjectName(QLatin1String(name));
    SetCaption(kCaption, helpContext);
    ShowPrevButton = true;
    ShowCloseButton = true;
    ShowYesButton = yesNo;
    ShowNoButton = yesNo;
    ShowNextButton = !yesNo;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, textHeight}, text)});
}

void TPSIScreen::FormShow()
{
    if (answer_)
        RegisterAnswer(answer_);
}

// ---- page 1601 -----------------------------------------------------------------------

TQPSI_01::TQPSI_01(QWidget *parent)
    : TPSIScreen(parent, "TQPSI_01", 478, true,
                 QStringLiteral(
                     "<T1>Did you receive personal services income as a sole trader that was not subject to\n"
                     "<T1>foreign resident withholding?<.>\n"
                     "\n"
                     "Personal services income (PSI) is income that is mainly a reward for your personal efforts\n"
                     "or skills.\n"
                     "\n"
                     "PSI that you derived through a company, partnership or trust belongs at item 9.\n"
                     "PSI that was subject to foreign resident withholding belongs at item 15."))
{
    SyncField2468();
    answer_ = [](QObject *sender) {
        SetFieldType(2008, dtCheckBox);
        SetFieldType(2020, dtCheckBox);
        if (IsYes(sender)) {
            SetFieldUnchecked(2008);
            SetFieldChecked(2020);
            CheckField2124IfData();
            MoveTo(1602, sender);
            return;
        }
        SetFieldChecked(2008);
        SetFieldUnchecked(2020);
        static const int fields[] = {131, 157, 176, 177, 261, 264, 284, 372, 380, 387, 388,
                                     389, 390, 466, 474, 826, 827, 828, 1335, 1336, 1337, 1338};
        if (!ConfirmClearFieldList(fields, int(std::size(fields)), true)) {
            MoveTo(1601, sender);
            return;
        }
        ClearReviewMark(QStringLiteral("TQPSI_01"));
        if (WorksheetListNotEmpty(6) &&
            AppMessageDlg(QStringLiteral("Data exists for item 16 – Deferred non-commercial business losses.\r\rDo you "
                                         "want to delete the data for that item as well?\r\rIf you click 'Yes', all "
                                         "data for item 16 will be cleared."),
                          mtWarning, mbYesNo) == mrYes) {
            const QList<int> item16 = DeferredLossFields();
            ConfirmClearFieldList(item16.constData(), int(item16.size()), false);
            ClearReviewMark(QStringLiteral("TQDNCBL_02"));
        }
        if (!AnyFieldNotEmpty({278, 279, 163, 164, 247, 248, 365, 366, 367, 369, 370, 371}))
            EmptyFields({274, 984, 2128});
        CheckField2124IfData();
        MoveTo(kSection17, sender);
    };
}

// ---- information pages ---------------------------------------------------------------

TQPSI_02::TQPSI_02(QWidget *parent)
    : TPSIScreen(parent, "TQPSI_02", 478, false,
                 QStringLiteral(
                     "<T1>Personal services income<.>\n"
                     "\n"
                     "The next screens ask questions to work out whether the personal services income (PSI)\n"
                     "rules apply to your income. If they do not apply, no further information is needed for\n"
                     "this item."))
{
}

TQPSI_05::TQPSI_05(QWidget *parent)
    : TPSIScreen(parent, "TQPSI_05", 146, false,
                 QStringLiteral(
                     "<T1>Personal services business tests<.>\n"
                     "\n"
                     "As you received less than 80% of your personal services income (PSI) from each source,\n"
                     "you must satisfy one of the three personal services business tests for the PSI rules not\n"
                     "to apply:\n"
                     "<X10>- the unrelated clients test\n"
                     "<X10>- the employment test\n"
                     "<X10>- the business premises test."))
{
}

// ---- the tests -------------------------------------------------------------------------

TQPSI_15::TQPSI_15(QWidget *parent)
    : TPSIScreen(parent, "TQPSI_15", 508, true,
                 QStringLiteral("<T1>Did you, in respect of at least 75% of your income:<.>\n"
                                "<X10>- have to achieve a specified result or outcome\n"
                                "<X10>- have to supply the tools and equipment necessary (if any) to do your work, and\n"
                                "<X10>- have liability to rectify defects in your work?\n"
                                "\n"
                                "This is referred to as the results test."))
{
    answer_ = [](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQPSI_15"));
        if (IsYes(sender)) {
            if (!ConfirmClearFields({176, 177, 1337, 1338, 826, 827, 828}, true))
                return;
            SetFieldChecked(1335);
            SetFieldUnchecked(1336);
            EmptyFields({176, 177, 1337, 1338, 826, 827, 828});
            ClearMarks({"TQPSI_04", "TQPSI_16", "TQPSI_06", "TQPSI_07", "TQPSI_08"});
            MoveTo(1610, sender);
            return;
        }
        SetFieldUnchecked(1335);
        SetFieldChecked(1336);
        MoveTo(1604, sender);
    };
}

TQPSI_04::TQPSI_04(QWidget *parent)
    : TPSIScreen(parent, "TQPSI_04", 509, true,
                 QStringLiteral(
                     "<T1>Have you received a personal services business determination from the Commissioner\n"
                     "<T1>that was in force for the whole of the period you earned personal services income\n"
                     "<T1>(PSI)?"))
{
    answer_ = [](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQPSI_04"));
        if (IsYes(sender)) {
            SetFieldChecked(177);
            SetFieldUnchecked(176);
            EmptyFields({1337, 1338, 826, 827, 828});
            ClearMarks({"TQPSI_16", "TQPSI_06", "TQPSI_07", "TQPSI_08"});
            MoveTo(1610, sender);
            return;
        }
        SetFieldUnchecked(177);
        SetFieldChecked(176);
        MoveTo(1605, sender);
    };
}

TQPSI_16::TQPSI_16(QWidget *parent)
    : TPSIScreen(parent, "TQPSI_16", 144, true,
                 QStringLiteral("<T1>Did you receive 80% or more of your personal services income (PSI) from one "
                                "source?"))
{
    answer_ = [](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQPSI_16"));
        if (IsYes(sender)) {
            SetFieldChecked(1337);
            SetFieldUnchecked(1338);
            EmptyFields({826, 827, 828});
            ClearMarks({"TQPSI_06", "TQPSI_07", "TQPSI_08"});
            MoveTo(1611, sender);
            return;
        }
        SetFieldUnchecked(1337);
        SetFieldChecked(1338);
        MoveTo(1606, sender);
    };
}

TQPSI_06::TQPSI_06(QWidget *parent)
    : TPSIScreen(parent, "TQPSI_06", 510, true,
                 QStringLiteral(
                     "<T1>Personal services business test 1 – unrelated clients test<.>\n"
                     "\n"
                     "You satisfy this test if you produced the income from offers or invitations made to the\n"
                     "public at large or to a section of the public, and you provided services to two or more\n"
                     "clients who are not associates of yours.\n"
                     "\n"
                     "<T1>Did you satisfy the unrelated clients test?"))
{
    answer_ = [](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQPSI_06"));
        if (IsYes(sender)) {
            SetFieldChecked(826);
            SetFieldUnchecked(827);
            SetFieldUnchecked(828);
            ClearMarks({"TQPSI_07", "TQPSI_08"});
            MoveTo(1610, sender);
            return;
        }
        SetFieldUnchecked(826);
        MoveTo(1608, sender);
    };
}

TQPSI_07::TQPSI_07(QWidget *parent)
    : TPSIScreen(parent, "TQPSI_07", 511, true,
                 QStringLiteral(
                     "<T1>Personal services business test 2 – employment test<.>\n"
                     "\n"
                     "You satisfy this test if you engaged one or more entities, who are not associates of yours,\n"
                     "to perform at least 20% (by market value) of your principal work.\n"
                     "\n"
                     "<T1>Did you satisfy the employment test?"))
{
    answer_ = [](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQPSI_07"));
        if (IsYes(sender)) {
            SetFieldChecked(827);
            SetFieldUnchecked(828);
            ClearReviewMark(QStringLiteral("TQPSI_08"));
            MoveTo(1610, sender);
            return;
        }
        SetFieldUnchecked(827);
        MoveTo(1609, sender);
    };
}

TQPSI_08::TQPSI_08(QWidget *parent)
    : TPSIScreen(parent, "TQPSI_08", 513, true,
                 QStringLiteral(
                     "<T1>Personal services business test 3 – business premises test<.>\n"
                     "\n"
                     "You satisfy this test if, at all times during the year, you maintained and used business\n"
                     "premises that you had exclusive use of, that were physically separate from any premises\n"
                     "you or an associate used for private purposes, and that were not premises of your clients.\n"
                     "\n"
                     "<T1>Did you satisfy the business premises test?"))
{
    answer_ = [](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQPSI_08"));
        if (IsYes(sender)) {
            SetFieldChecked(828);
            MoveTo(1610, sender);
            return;
        }
        SetFieldUnchecked(828);
        MoveTo(FieldChecked(826) || FieldChecked(827) || FieldChecked(828) ? 1610 : 1611, sender);
    };
}

// ---- page 1610 -------------------------------------------------------------------------

TQPSI_09::TQPSI_09(QWidget *parent)
    : TPSIScreen(parent, "TQPSI_09", 478, false,
                 QStringLiteral(
                     "<T1>Based on your answers to the personal services income (PSI) conditions, you are\n"
                     "<T1>excluded from the PSI rules and no further information is required for this item."))
{
    answer_ = [](QObject *sender) {
        ClearMarks({"TQPSI_11", "TQPSI_12", "TQPSI_13"});
        EmptyFields({387, 388, 389, 390, 380, 466, 474, 131, 157, 261, 264, 284, 372});
        MoveTo(kSection17, sender);
    };
}

// ---- page 1611 -------------------------------------------------------------------------

TQPSI_10::TQPSI_10(QWidget *parent)
    : TPSIScreen(parent, "TQPSI_10", 514, false,
                 QStringLiteral(
                     "<T1>The personal services income (PSI) rules apply to you<.>\n"
                     "The rules apply because you did not satisfy the results test, did not have a personal\n"
                     "services business determination and did not meet any of the three personal services\n"
                     "business tests.\n"
                     "\n"
                     "<T1>Select the description of your main business or professional activity."),
                 150)
{
    DescriptionComboBox = new QComboBox(this);
    DescriptionComboBox->setObjectName(QStringLiteral("DescriptionComboBox"));
    DescriptionComboBox->setGeometry(10, 170, 610, 22);
    DescriptionComboBox->setProperty("MaxLength", 44);
    LoadAnzsicCodes();
    for (const TIndustryCode &c : IndustryCodeList())
        DescriptionComboBox->addItem(c.description, c.code);
    DescriptionComboBox->setCurrentIndex(-1);
    SetControlTag(DescriptionComboBox, 274);
    SetAccessibleTabOrder(false);
}

void TQPSI_10::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        if (DescriptionComboBox->currentIndex() < 0) {
            MessageDlg(QStringLiteral("Description of main business or professional activity is required. Select the "
                                      "most appropriate\r\ndescription of your main business activity from the "
                                      "drop-down list."),
                       mtError, mbOKOnly, 0);
            DescriptionComboBox->setFocus();
            return;
        }
        const int code = DescriptionComboBox->currentData().toInt();
        SetFieldType(984, dtNumeric);
        SetFieldInt(984, code);
        ResetFieldCell(2128, dtString);
        SetFieldStr(2128, QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0')));
        if (FieldIsEmpty(381))
            SetFieldInt(381, 1);
        MoveTo(1612, sender);
    });
}

// ---- the tables ------------------------------------------------------------------------

TPSIGridScreen::TPSIGridScreen(QWidget *parent, const char *name, int helpContext, const QString &text, int field,
                               const QStringList &columns, const QList<int> &widths)
    : TPSIScreen(parent, name, helpContext, false, text, 80)
{
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 96, 610, 190);
    XGrid1->SetColCount(int(columns.size()));
    XGrid1->SetTitleLines(2);
    XGrid1->SetDisplay(columns);
    for (int c = 0; c < XGrid1->ColCount(); ++c)
        XGrid1->SetColWidths(c, widths.value(c, 100));
    SetControlTag(XGrid1, field);
    auto *totals = new TXGridTotals(this);
    totals->setObjectName(QStringLiteral("XGridTotals1"));
    totals->SetXGrid(XGrid1);
    totals->PlaceUnderGrid();
    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(10, 320, 610, 70);
    AttentionLbl->SetKind(tlkAttention);
    AttentionLbl->setFocusPolicy(Qt::NoFocus);
    XGrid1->OnClick = [this] { AttentionLbl->SetCurrentSection(XGrid1->Col() + 1); };
}

void TPSIGridScreen::FormShow()
{
    TPSIScreen::FormShow();
    AttentionLbl->SetCurrentSection(1);
    RegisterLeaveCheck([this] {
        if (!GoingBack())
            CheckRows();
    });
}

void TPSIGridScreen::Refuse(const QString &message)
{
    MessageDlg(message, mtError, mbOKOnly, 0);
    XGrid1->setFocus();
    Veto();
}

void TPSIGridScreen::EmptyCellsOfUnnamedRows()
{
    XGrid1->OnSetEditText = [this](int col, int row, const QString &value) {
        if (col > 0 && !value.isEmpty() && XGrid1->Cells(0, row).trimmed().isEmpty())
            XGrid1->SetCells(col, row, QString());
    };
}

// Page 1612.
TQPSI_11::TQPSI_11(QWidget *parent)
    : TPSIGridScreen(
          parent, "TQPSI_11", 515,
          QStringLiteral("<T1>Payment summaries<.>\n"
                         "Enter your payment summaries of the three kinds with tax withheld: voluntary agreement,\n"
                         "labour hire and other specified payments, and withholding where ABN not quoted.\n"
                         "Payments from which no tax was withheld go on the next screen."),
          466,
          {QStringLiteral("Payer's ABN/WPN\r(Sent to the Quarbel)|2|3|11|0|F|F|-1|||||-1|0|F|F|F|"),
           QStringLiteral("Payer's name|0|0|38|0|F|F|0|||||-1|0|F|F|F|"),
           QStringLiteral("Type of payment|0|0|1|0|F|T|1|V,S,N|||3|1|3|V – voluntary agreement|S – labour hire or "
                          "other specified payments|N – withholding where ABN not quoted|T|F|F|"),
           QStringLiteral("Gross payment|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
           QStringLiteral("Tax withheld|2|1|8|0|F|F|0|F||||-1|0|F|F|F|")},
          {110, 190, 110, 90, 90})
{
    AttentionLbl->SetText(QStringLiteral(
        "<s1>Enter the details exactly as they appear on your payment summaries.\n"
        "<s2>The payer's ABN or WPN as shown on the payment summary; it may be left empty.\n"
        "<s3>The payer's name as shown on the payment summary.\n"
        "<s4>V – voluntary agreement, S – labour hire or other specified payments, N – withholding where\n"
        "<s4>ABN not quoted.\n"
        "<s5>The gross payment in whole dollars.\n"
        "<s6>The tax withheld in whole dollars."));
    answer_ = [this](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQPSI_11"));
        EmptyFields({131, 157, 261, 388, 389, 390});
        long double gross[3] = {0, 0, 0}, tax[3] = {0, 0, 0};
        for (int r = 1; r < XGrid1->RowCount(); ++r) {
            const QString type = XGrid1->Cells(2, r).trimmed();
            const int k = type.startsWith(QLatin1Char('V')) ? 0 : type.startsWith(QLatin1Char('N')) ? 1
                                                          : type.startsWith(QLatin1Char('S')) ? 2 : -1;
            if (k < 0)
                continue;
            gross[k] += CellAmount(XGrid1->Cells(3, r));
            tax[k] += CellAmount(XGrid1->Cells(4, r));
        }
        SetFieldVal(131, gross[0]);
        SetFieldVal(157, gross[1]);
        SetFieldVal(261, gross[2]);
        SetFieldVal(388, tax[0]);
        SetFieldVal(389, tax[1]);
        SetFieldVal(390, tax[2]);
        MoveTo(1613, sender);
    };
}

void TQPSI_11::CheckRows()
{
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        if (XGrid1->RowIsEmpty(r))
            continue;
        int filled = 0;
        for (int c = 1; c <= 4; ++c)
            filled += XGrid1->Cells(c, r).trimmed().isEmpty() ? 0 : 1;
        if (filled != 0 && filled != 4) {
            Refuse(QStringLiteral("All columns (other than 'Payer's ABN/WPN') must be completed.\r\nIf no tax was "
                                  "withheld from this payment,\r\ndelete this payment from the table and enter it at "
                                  "the next screen."));
            return;
        }
        const long double gross = CellAmount(XGrid1->Cells(3, r)), tax = CellAmount(XGrid1->Cells(4, r));
        if (!(0.5L * gross >= tax)) {
            MessageDlg(QStringLiteral("The amount you entered at 'Tax withheld' cannot exceed 50% of the amount of "
                                      "income shown.\r\nCheck your payment summary to ensure that you have entered "
                                      "the correct amounts,\r\nor check the amounts with the payer."),
                       mtWarning, mbOKOnly, 0);
            XGrid1->setFocus();
            Veto();
            return;
        }
    }
}

// Page 1613.
TQPSI_12::TQPSI_12(QWidget *parent)
    : TPSIGridScreen(parent, "TQPSI_12", 516,
                     QStringLiteral("<T1>Other personal services income<.>\n"
                                    "Enter any other personal services income (PSI) that is affected by the PSI\n"
                                    "measures, such as payments from which no tax was withheld."),
                     474,
                     {QStringLiteral("Payer's name\r(Not sent to the Quarbel)|0|0|38|0|F|F|0|||||-1|0|F|F|F|"),
                      QStringLiteral("Gross amount|2|1|8|0|F|F|0|F||||-1|0|F|F|F|")},
                     {420, 150})
{
    AttentionLbl->SetText(QStringLiteral("<s1>Enter the payer's name and the gross amount in whole dollars.\n"
                                         "<s2>The payer's name.\n"
                                         "<s3>The gross amount in whole dollars."));
    EmptyCellsOfUnnamedRows();
    answer_ = [this](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQPSI_12"));
        SetFieldVal(264, XGrid1->ColumnTotal(1));
        MoveTo(1614, sender);
    };
}

void TQPSI_12::CheckRows()
{
    for (int r = 1; r < XGrid1->RowCount(); ++r)
        if (!XGrid1->Cells(0, r).trimmed().isEmpty() && XGrid1->Cells(1, r).trimmed().isEmpty()) {
            Refuse(QStringLiteral("All columns must be completed."));
            return;
        }
}

// Page 1614.
TQPSI_13::TQPSI_13(QWidget *parent)
    : TPSIGridScreen(parent, "TQPSI_13", 517,
                     QStringLiteral("<T1>Personal services income deductions<.>\n"
                                    "Enter the deductions you can claim against your personal services income, in\n"
                                    "the two categories: payments to associates and other deductions."),
                     380,
                     {QStringLiteral("Deduction description\r(Not sent to the Quarbel)|0|0|38|0|F|F|0|||||-1|0|F|F|F|"),
                      QStringLiteral("Deduction\rcategory|0|0|1|0|F|T|1|A,O|||2|1|2|A – payments to associates|O – "
                                     "other deductions|T|F|F|"),
                      QStringLiteral("Amount|2|1|8|0|F|F|0|F||||-1|0|F|F|F|")},
                     {330, 110, 120})
{
    if (GetFieldType(380) != dtList) {
        ClearField(380);
        ResetFieldCell(380, dtList);
    }
    AttentionLbl->SetText(QStringLiteral("<s1>Enter each deduction with its category and amount.\n"
                                         "<s2>A description of the deduction.\n"
                                         "<s3>A – payments to associates, O – other deductions.\n"
                                         "<s4>The amount in whole dollars."));
    EmptyCellsOfUnnamedRows();
    answer_ = [this](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQPSI_13"));
        EmptyFields({284, 372});
        long double associates = 0, other = 0;
        for (int r = 1; r < XGrid1->RowCount(); ++r) {
            const QString category = XGrid1->Cells(1, r).trimmed();
            if (category.startsWith(QLatin1Char('A')))
                associates += CellAmount(XGrid1->Cells(2, r));
            else if (category.startsWith(QLatin1Char('O')))
                other += CellAmount(XGrid1->Cells(2, r));
        }
        SetFieldVal(284, associates);
        SetFieldVal(372, other);
        MoveTo(1615, sender);
    };
}

void TQPSI_13::CheckRows()
{
    for (int r = 1; r < XGrid1->RowCount(); ++r)
        if (!XGrid1->Cells(0, r).trimmed().isEmpty() &&
            (XGrid1->Cells(1, r).trimmed().isEmpty() || XGrid1->Cells(2, r).trimmed().isEmpty())) {
            Refuse(QStringLiteral("All columns must be completed."));
            return;
        }
}

// ---- page 1615 -------------------------------------------------------------------------

TQPSI_14::TQPSI_14(QWidget *parent)
    : TPSIScreen(parent, "TQPSI_14", 520, false,
                 QStringLiteral("<T1>Personal services income summary<.>\n"
                                "If any figure is wrong, review the previous screens."),
                 40)
{
    struct TLine {
        const char *box;
        const char *caption;
        int field;
    };
    static const TLine lines[] = {
        {"edtPSI1", "Payments – voluntary agreement", 131},
        {"edtPSI2", "Payments – withholding where ABN not quoted", 157},
        {"edtPSI3", "Payments – labour hire or other specified payments", 261},
        {"edtPSI4", "Other personal services income", 264},
        {"edtPSI5", "Total personal services income", 0},
        {"edtPSI6", "Deductions for payments to associates", 284},
        {"edtPSI7", "Other deductions", 372},
        {"edtPSI8", "Net personal services income", 387},
    };
    int top = 60;
    for (const TLine &l : lines) {
        Declare({decl::Label(QStringLiteral("lbl") + QLatin1String(l.box).mid(3), {10, top + 2, 380, 17},
                             QString::fromUtf8(l.caption)),
                 decl::Edit(QLatin1String(l.box), {420, top, 120, 21}, l.field, ntCurrency).Max(11)});
        auto *box = Find<TTaxEdit>(QLatin1String(l.box));
        box->setReadOnly(true);
        box->setEnabled(VisionImpairedMode);
        box->setFocusPolicy(VisionImpairedMode ? Qt::TabFocus : Qt::NoFocus);
        top += 30;
    }
}

void TQPSI_14::FormShow()
{
    auto value = [this](const char *name) { return std::truncl(Find<TTaxEdit>(QLatin1String(name))->NumValue()); };
    const long double total = value("edtPSI1") + value("edtPSI2") + value("edtPSI3") + value("edtPSI4");
    Find<TTaxEdit>(QStringLiteral("edtPSI5"))->setText(QString::number(qint64(total)));
    const long double net = total - value("edtPSI6") - value("edtPSI7");
    Find<TTaxEdit>(QStringLiteral("edtPSI8"))->setText(QString::number(qint64(net)));
}

}  // namespace dulo
