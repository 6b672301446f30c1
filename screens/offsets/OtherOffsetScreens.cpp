/*
 * Three screens for the other tax offsets. A yes/no question routes either to the interest screen
 * or onward. The interest screen keeps field 506 at 30% of the interest typed into field 505 and
 * shows that figure in its label. The last screen takes a hand-worked offset into field 1701.
 * Answering No wipes every field these screens fill.
 */
#include "screens/offsets/OtherOffsetScreens.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "program/ScreenRegistry.h"
#include "screens/FloatFormat.h"
#include "store/DuloFields.h"
#include "store/Rounding.h"

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("T14 – Tax offsets – Other tax offsets");

}  // namespace

void RegisterOtherOffsetScreens()
{
    RegisterScreen<TQT11_01>(QStringLiteral("TQT11_01"));
    RegisterScreen<TQ42_09>(QStringLiteral("TQ42_09"));
    RegisterScreen<TQT11_04>(QStringLiteral("TQT11_04"));
}

// RoundEven rounds the product. For example, interest of 1000 gives 300, and the edit's ceiling of
// 333330 gives exactly 99999.
long double InterestOffset(long double interest) { return RoundEven(interest * 0.3L); }

TQT11_01::TQT11_01(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQT11_01"), kTitle, 0, "YNP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 160},
                           "<T1>Are you entitled to a tax offset for interest from the land transport facilities "
                           "tax offset scheme or infrastructure borrowings, or for work in the Joint Petroleum "
                           "Development Area?<.>")});
}

void TQT11_01::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(6604, sender);
        if (!IsNo(sender))
            return;
        (void)ClearItem({501, 502, 505, 506, 1701});
        MoveTo(6701, sender);
    });
}

TQ42_09::TQ42_09(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ42_09"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl2", {10, 10, 600, 60},
                           "<T1>Rebatable interest<.>\nEnter the eligible interest from the land transport "
                           "facilities tax offset scheme or infrastructure borrowings."),
             decl::Label("lblInterest", {10, 82, 220, 17}, "Eligible interest"),
             decl::Edit("TaxEdit1", {240, 80, 100, 21}, 505, ntCurrency).Max(8).Dec(0).Range(0, 333330),
             decl::TextLbl("TextLbl1", {10, 115, 600, 20}, "Your tax offset: <V123>")});
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    // The label's <V123> tag is filled from offsetText_ rather than from a field, so WorkOut must
    // run before the label repaints.
    TextLbl1->OnScreenTag = [this](TTextLbl *, int tag, QString &text) {
        if (tag == 123)
            text = offsetText_;
    };
    connect(Edit("TaxEdit1"), &QLineEdit::textChanged, this, [this] { WorkOut(); });
}

void TQ42_09::WorkOut()
{
    QString t = Edit("TaxEdit1")->text().trimmed();
    t.remove(QLatin1Char(','));
    const long double offset = InterestOffset(t.toDouble());
    SetFieldVal(506, offset);
    offsetText_ = FormatFloatPattern(offset, QStringLiteral("$###,##0"));
    TextLbl1->update();
}

void TQ42_09::FormShow()
{
    // Working the offset out on show brings field 506 and the label in line with an interest
    // loaded earlier, before the user types anything.
    WorkOut();
    // Next always leads to page 6605, the hand-worked offset screen, whatever was entered here.
    Handle([](QObject *sender) { MoveTo(6605, sender); });
}

TQT11_04::TQT11_04(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQT11_04"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 100},
                           "<T1>Joint Petroleum Development Area<.>\nThe offset is 90% of the Australian tax payable "
                           "on the Australian income you earned in the area. Work it out by hand with the "
                           "instruction sheet and enter it here."),
             decl::Label("lblOffset", {10, 122, 220, 17}, "Tax offset claimed"),
             decl::Edit("TaxEdit1", {240, 120, 100, 21}, 1701, ntCurrency).Max(8).Dec(0).Range(0, 99999)});
}

void TQT11_04::FormShow()
{
    Handle([](QObject *sender) { MoveTo(6701, sender); });
}

}  // namespace dulo
