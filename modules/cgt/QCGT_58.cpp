/*
 * Builds the taxpayer view of the asset worksheet screen on top of TCGTWorksheetScreen: three rows
 * of four currency boxes bound to fields, a hidden panel with three unbound boxes for a partial
 * disposal, and a panel of gains transferred from non-assessable payments. Calculate runs
 * CalculateAssetWorksheet and fills the bound boxes through ShowCommonResult. It then fills the
 * partial-disposal boxes and shows each panel according to the result and kind_. The shown flag
 * and saved view sit in file statics, returned by reference to the base class, and the destructor
 * calls ForgetShown.
 */
#include "modules/cgt/QCGT_58.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "modules/cgt/CGTData.h"
#include "store/ProgramState.h"

#include <QLabel>
#include <QPushButton>

namespace dulo::cgt {

namespace {
// These file statics are reached only through ShownFlag and SavedView, so every instance of this
// screen shares one flag and one saved view.
bool shown = false;
int savedView = 0;

const char *const kColumns[] = {"Indexed gain", "Discount gain", "Other gain", "Capital loss"};
}  // namespace

TQCGT_58::TQCGT_58(QWidget *parent) : TCGTWorksheetScreen(parent, "TQCGT_58", "CalculationSelectorRadioGroup", false)
{
    BuildTaxpayerView();
    const int page = InterviewPosition.pageIndex();
    // The print button is relabelled only in section 20 on pages 2016, 2029 and 2070.
    if (InterviewPosition.section == 20 && (page == 2016 || page == 2029 || page == 2070))
        PrintNonAssBtn->setText(QStringLiteral("Print non-assessable worksheet"));
}

TQCGT_58::~TQCGT_58() { ForgetShown(); }

bool &TQCGT_58::ShownFlag() { return shown; }
int &TQCGT_58::SavedView() { return savedView; }

void TQCGT_58::BuildTaxpayerView()
{
    auto *heading = new TTextLbl(TaxpayerPanel);
    heading->setObjectName(QStringLiteral("HeadingLbl"));
    heading->setGeometry(0, 0, 600, 20);
    heading->SetText(QStringLiteral("The calculated capital gain(s) or capital loss for this asset/event are as follows."));
    for (int c = 0; c < 4; ++c) {
        auto *title = new QLabel(QLatin1String(kColumns[c]), TaxpayerPanel);
        // Columns sit at x = 180 + c*105, giving 180, 285, 390 and 495, each 100 wide with a
        // 5-pixel gap.
        title->setGeometry(180 + c * 105, 24, 100, 18);
        title->setAlignment(Qt::AlignRight);
    }
    // Each row lists one field number per column; the box is named after it, so field 1130 gives
    // Box1130.
    const struct { const char *caption; int fields[4]; } rows[] = {
        {"Capital proceeds", {1130, 1133, 1136, 1140}},
        {"Less cost base", {1131, 1134, 1137, 1139}},
        {"Capital gain/loss", {1132, 1135, 1138, 1141}},
    };
    // Rows fall at y 44, 68 and 92, which leaves the message labels below at 122.
    int y = 44;
    for (const auto &row : rows) {
        auto *caption = new QLabel(QLatin1String(row.caption), TaxpayerPanel);
        caption->setGeometry(0, y + 2, 175, 18);
        for (int c = 0; c < 4; ++c)
            AddBox(TaxpayerPanel, QStringLiteral("Box%1").arg(row.fields[c]), {180 + c * 105, y, 100, 21},
                   row.fields[c], ntCurrency);
        y += 24;
    }
    FirstMessageLbl->setGeometry(0, 122, 600, 34);
    SecondMessageLbl->setGeometry(0, 158, 600, 34);

    PartialDisposalPanel = new QWidget(TaxpayerPanel);
    PartialDisposalPanel->setObjectName(QStringLiteral("PartialDisposalPanel"));
    PartialDisposalPanel->setGeometry(0, 194, 604, 60);
    auto *partial = new TTextLbl(PartialDisposalPanel);
    partial->setGeometry(0, 0, 600, 34);
    partial->SetText(QStringLiteral("You have only partly disposed of this asset. Your cost bases and reduced cost base "
                                    "for the remaining assets are:"));
    const char *kept[] = {"KeptIndexedEdt", "KeptDiscountEdt", "KeptReducedEdt"};
    // Field 0 leaves these boxes unbound; Calculate fills them by name.
    for (int c = 0; c < 3; ++c)
        AddBox(PartialDisposalPanel, QLatin1String(kept[c]), {180 + c * 105, 36, 100, 21}, 0, ntCurrency);
    // Stays hidden until Calculate finds that part of the asset was kept.
    PartialDisposalPanel->hide();

    NonAssGainsPanel = new QWidget(TaxpayerPanel);
    NonAssGainsPanel->setObjectName(QStringLiteral("NonAssGainsPanel"));
    NonAssGainsPanel->setGeometry(0, 256, 604, 70);
    auto *transferred = new QLabel(QStringLiteral("Capital gains transferred from non-assessable payments worksheet:"),
                                   NonAssGainsPanel);
    transferred->setGeometry(0, 0, 600, 18);
    const struct { const char *caption; int fields[3]; } gains[] = {
        {"Gain for this year", {1157, 1155, 1159}},
        {"Gain for prior years", {1158, 1156, 1160}},
    };
    // y restarts at 20 because these rows use the panel's own coordinates.
    y = 20;
    for (const auto &row : gains) {
        auto *caption = new QLabel(QLatin1String(row.caption), NonAssGainsPanel);
        caption->setGeometry(0, y + 2, 175, 18);
        for (int c = 0; c < 3; ++c)
            AddBox(NonAssGainsPanel, QStringLiteral("Box%1").arg(row.fields[c]), {180 + c * 105, y, 100, 21},
                   row.fields[c], ntCurrency);
        y += 24;
    }
}

QList<int> TQCGT_58::ResultBoxes() const
{
    QList<int> boxes;
    // Takes 1109 to 1141 but drops 1121 and 1124 to 1129, keeping 1122 and 1123: 33 numbers minus
    // 9 plus 2 gives 26 fields.
    for (int f = 1109; f <= 1141; ++f)
        if ((f < 1121 || f > 1129) || f == 1122 || f == 1123)
            boxes << f;
    return boxes;
}

void TQCGT_58::Calculate()
{
    const TAssetWorksheet sheet = CalculateAssetWorksheet();
    ShowCommonResult(sheet);
    PartialDisposalPanel->setVisible(sheet.partKept);
    const long double kept[] = {sheet.keptIndexed, sheet.keptDiscount, sheet.keptReduced};
    const char *names[] = {"KeptIndexedEdt", "KeptDiscountEdt", "KeptReducedEdt"};
    for (int c = 0; c < 3; ++c)
        Find<TTaxEdit>(QLatin1String(names[c]))->SetNumValue(sheet.partKept ? kept[c] : 0);
    ShowTaxpayerExtras();
}

// The panel depends only on the worksheet kind, not on the calculated amounts.
void TQCGT_58::ShowTaxpayerExtras() { NonAssGainsPanel->setVisible(KindHasNonAssessablePayments(kind_)); }

}  // namespace dulo::cgt
