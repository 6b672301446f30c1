/*
 * Builds the taxpayer view of the depreciating-asset worksheet: seven rows across four columns,
 * mixing boxes bound to fields (named Box plus the field) with unbound named boxes. Calculate runs
 * CalculateDepreciatingWorksheet and fills the bound boxes through ShowCommonResult. It then sets
 * each unbound box from the sheet's per-column arrays and greys it out when that column is
 * emptied. The shown flag and saved view are file statics shared by every instance.
 */
#include "modules/cgt/QCGT_58A.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "modules/cgt/CGTData.h"

#include <QLabel>

namespace dulo::cgt {

namespace {
bool shown = false;
int savedView = 0;

const char *const kColumns[] = {"Indexed gain", "Discount gain", "Other gain", "Capital loss"};
const char *const kTerminationBoxes[] = {"TVIndexedEdt", "TVDiscountEdt", "TVOtherEdt", "TVLossEdt"};
// The first entry is empty because Box1166 fills the indexed column of the adjusted row; Calculate
// skips empty names.
const char *const kAdjustedBoxes[] = {"", "AdjDiscountEdt", "AdjOtherEdt", "AdjLossEdt"};
const char *const kUseBoxes[] = {"NTUIndexedEdt", "NTUDiscountEdt", "NTUOtherEdt", "NTULossEdt"};
}  // namespace

TQCGT_58A::TQCGT_58A(QWidget *parent) : TCGTWorksheetScreen(parent, "TQCGT_58A", "DataViewRadioGroup", true)
{
    BuildTaxpayerView();
}

TQCGT_58A::~TQCGT_58A() { ForgetShown(); }

bool &TQCGT_58A::ShownFlag() { return shown; }
int &TQCGT_58A::SavedView() { return savedView; }

void TQCGT_58A::BuildTaxpayerView()
{
    auto *heading = new TTextLbl(TaxpayerPanel);
    heading->setObjectName(QStringLiteral("HeadingLbl"));
    heading->setGeometry(0, 0, 600, 20);
    heading->SetText(QStringLiteral("The calculated capital gain(s) or capital loss for this asset/event are as follows."));
    for (int c = 0; c < 4; ++c) {
        auto *title = new QLabel(QLatin1String(kColumns[c]), TaxpayerPanel);
        title->setGeometry(180 + c * 105, 22, 100, 18);
        title->setAlignment(Qt::AlignRight);
    }
    int y = 40;
    // Both lambdas capture y by reference, so each call places its widget on the current row.
    const auto caption = [&](const char *text) {
        auto *label = new QLabel(QLatin1String(text), TaxpayerPanel);
        label->setGeometry(0, y + 2, 175, 18);
    };
    const auto box = [&](int c, const QString &name, int field, int type) {
        AddBox(TaxpayerPanel, name, {180 + c * 105, y, 100, 21}, field, type);
    };
    caption("Termination value");
    for (int c = 0; c < 4; ++c)
        box(c, QLatin1String(kTerminationBoxes[c]), 0, ntCurrency);
    // Each row moves down 23 pixels: 40, 63, 86, 109, 132, 155 and 178.
    y += 23;
    caption("Less cost");
    const int costs[] = {716, 717, 718, 747};
    for (int c = 0; c < 4; ++c)
        box(c, QStringLiteral("Box%1").arg(costs[c]), costs[c], ntCurrency);
    y += 23;
    caption("Gain/loss");
    const int gains[] = {749, 1127, 1128, 1144};
    for (int c = 0; c < 4; ++c)
        box(c, QStringLiteral("Box%1").arg(gains[c]), gains[c], ntCurrency);
    y += 23;
    caption("Adjusted gain/loss");
    // Only this adjusted box is bound to a field, and it takes ntCurrencyCnt where its row
    // neighbours take ntCurrency.
    box(0, QStringLiteral("Box1166"), 1166, ntCurrencyCnt);
    for (int c = 1; c < 4; ++c)
        box(c, QLatin1String(kAdjustedBoxes[c]), 0, ntCurrency);
    y += 23;
    caption("Less indexation component");
    // Shows the indexation component only; field 1132 is the indexed gain's.
    box(0, QStringLiteral("IndexationComponentEdt"), 0, ntCurrency);
    y += 23;
    caption("Non-taxable use percentage");
    for (int c = 0; c < 4; ++c)
        box(c, QLatin1String(kUseBoxes[c]), 0, ntPercentage);
    y += 23;
    caption("Capital gain/loss");
    const int results[] = {1132, 1135, 1138, 1141};
    for (int c = 0; c < 4; ++c)
        box(c, QStringLiteral("Box%1").arg(results[c]), results[c], ntCurrencyCnt);
    // After the last row, y = 178 + 28 = 206, so the messages sit at 206 and 242.
    y += 28;
    FirstMessageLbl->setGeometry(0, y, 600, 34);
    SecondMessageLbl->setGeometry(0, y + 36, 600, 34);
}

QList<int> TQCGT_58A::ResultBoxes() const
{
    QList<int> boxes;
    // Fields 1109 to 1120 give 12 boxes; the 15 listed below bring the total to 27.
    for (int f = 1109; f <= 1120; ++f)
        boxes << f;
    boxes << 1122 << 1123 << 716 << 717 << 718 << 747 << 749 << 1127 << 1128 << 1144 << 1166 << 1132 << 1135 << 1138
          << 1141;
    return boxes;
}

void TQCGT_58A::Calculate()
{
    const TAssetWorksheet sheet = CalculateDepreciatingWorksheet();
    ShowCommonResult(sheet);
    const auto untagged = [this](const char *name, long double value, bool greyed) {
        // An empty name means no box exists for that column, so nothing is looked up.
        if (!*name)
            return;
        TTaxEdit *edit = Find<TTaxEdit>(QLatin1String(name));
        edit->SetNumValue(value);
        edit->setEnabled(!greyed);
    };
    for (int c = 0; c < 4; ++c) {
        const bool emptied = sheet.columnEmptied[c];
        // All three unbound boxes in a column share that column's emptied flag.
        untagged(kTerminationBoxes[c], sheet.terminationValue[c], emptied);
        untagged(kAdjustedBoxes[c], sheet.adjusted[c], emptied);
        untagged(kUseBoxes[c], sheet.nonTaxableUse[c], emptied);
    }
    // The indexation component is greyed together with the indexed column, column 0.
    untagged("IndexationComponentEdt", sheet.indexationComponent, sheet.columnEmptied[0]);
}

}  // namespace dulo::cgt
