#include "screens/income/ManagedFundsScreens.h"

#include "calc/TaxCalcUnit.h"
#include "framework/FrameOperations.h"
#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "framework/base/ScreenConfig.h"
#include "platform/MessageDialogs.h"
#include "program/FrameWnd.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/PartnershipTrustRoutines.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace dulo {

namespace {

const QString kCaption = QStringLiteral("Managed funds");
constexpr int kFundWorksheets = 799;

// The section's data, emptied when the section is not used.
const std::initializer_list<int> kSectionFields = {1550, 1551, 1552, 1553, 1554, 1555, 1556, 1563, 1555, 2072,
                                                   1566, 1584, 1557, 1558, 1559, 1560, 1561, 2070};

}  // namespace

// ---- page 301 --------------------------------------------------------------------

TQManagedFunds01::TQManagedFunds01(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQManagedFunds01"));
    SetCaption(kCaption, 583);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 200},
                           "<T1>Do you have a statement from one or more managed funds that shows amounts of\n"
                           "<T1>income, deductions or credits to enter into your <@IncomeYear> return?<.>\n"
                           "\n"
                           "This section takes the place of items 13 (trusts), 18 (capital gains) and 20 (foreign\n"
                           "income) for those amounts: amounts you show here are not shown again at those items.\n"
                           "Income from other sources still goes to items 13, 18 or 20.")});
}

void TQManagedFunds01::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(307, sender);
            return;
        }
        if (WorksheetListNotEmpty(kFundWorksheets) || FieldChecked(2360)) {
            QList<int> fields(kSectionFields);
            fields << 2360;
            if (ConfirmClearFields(std::span<const int>(fields.constData(), size_t(fields.size())), true)) {
                ClearReviewMark(QStringLiteral("TQManagedFunds02"));
                PartnershipTrustRecalc();
                CalcForeignIncome();
            }
        }
        MoveTo(1502, sender);
    });
}

// ---- page 307 --------------------------------------------------------------------

TQManagedFunds07::TQManagedFunds07(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQManagedFunds07"));
    SetCaption(kCaption, 583);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 24}, "<T1>Did any of the following apply to you?<.>")});
    const struct {
        const char *name;
        const char *question;
        int yes, no;
    } questions[] = {
        {"CapitalLosses", "Did you have prior year or current year capital losses?", 2354, 2357},
        {"CapitalGains",
         "Did your total current year net capital gains exceed $10,000, or did a CGT event happen\n"
         "in relation to a forestry managed investment scheme interest that you held other than\n"
         "as an initial participant?",
         2355, 2358},
        {"ForeignTaxCredits", "Did you have unused foreign tax credits from a prior year?", 2356, 2359},
    };
    int top = 44;
    for (const auto &q : questions) {
        // Each question's two boxes share a panel: ticking one unticks the other.
        auto *panel = new QWidget(this);
        panel->setObjectName(QLatin1String(q.name) + QStringLiteral("Panel"));
        const int lines = int(QString::fromLatin1(q.question).count(QLatin1Char('\n'))) + 1;
        panel->setGeometry(10, top, 610, 18 * lines + 8);
        auto *label = new QLabel(QString::fromLatin1(q.question), panel);
        label->setGeometry(0, 0, 500, 18 * lines);
        auto *yes = new QCheckBox(QStringLiteral("Yes"), panel);
        yes->setObjectName(QLatin1String(q.name) + QStringLiteral("Yes"));
        yes->setGeometry(510, 0, 50, 18);
        auto *no = new QCheckBox(QStringLiteral("No"), panel);
        no->setObjectName(QLatin1String(q.name) + QStringLiteral("No"));
        no->setGeometry(560, 0, 50, 18);
        SetControlTag(yes, q.yes);
        SetControlTag(no, q.no);
        yes_ << yes;
        no_ << no;
        for (QCheckBox *box : {yes, no})
            connect(box, &QCheckBox::clicked, this, [this, box] { CheckboxClick(box); });
        top += 18 * lines + 16;
    }
}

bool TQManagedFunds07::DownloadedDataOnly() { return WorksheetListEmpty(kFundWorksheets); }

bool TQManagedFunds07::AllAnswered() const
{
    for (int i = 0; i < yes_.size(); ++i)
        if (!yes_[i]->isChecked() && !no_[i]->isChecked())
            return false;
    return true;
}

bool TQManagedFunds07::AnyYes() const
{
    for (QCheckBox *box : yes_)
        if (box->isChecked())
            return true;
    return false;
}

void TQManagedFunds07::CheckboxClick(QCheckBox *box)
{
    UncheckOtherCheckBoxes(box, false);
    if (FrameWnd)
        FrameWnd->BtnNext->setEnabled(AllAnswered());
}

void TQManagedFunds07::FormShow()
{
    // The frame enables Next once the screen is shown; the answers decide.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (FrameWnd && FrameWnd->CurrentScreen() == this)
                FrameWnd->BtnNext->setEnabled(AllAnswered());
        },
        Qt::QueuedConnection);
    const QString status = GetPrefillItemAttribute(QStringLiteral("prefillStatus"), QStringLiteral("MFD"));
    if (status == QLatin1String("2")) {
        SetFieldChecked(2360);
    } else if (status == QLatin1String("3") && !FieldChecked(2407)) {
        SetFieldUnchecked(2363);
        SetFieldUnchecked(2361);
        SetFieldChecked(2407);
    } else if (!QStringList{"1", "3", "4", "5", "6"}.contains(status)) {
        SetFieldUnchecked(2360);
    }
    RegisterAnswer([this](QObject *sender) { NextPressed(sender); });
}

void TQManagedFunds07::NextPressed(QObject *sender)
{
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        return;
    const bool downloaded = FieldChecked(2360);
    if (!AnyYes()) {
        SetFieldChecked(2369);
        MoveTo(302, sender);
    } else if (downloaded && DownloadedDataOnly()) {
        if (AppMessageDlg(QStringLiteral("You are unable to use this section as you do not\rsatisfy all of the "
                                         "conditions. Do you wish to \rreview this question before proceeding?"),
                          mtWarning, mbYesNo) != mrYes)
            MoveTo(308, sender);
    } else if (!DownloadedDataOnly()) {
        if (AppMessageDlg(QStringLiteral("You are unable to use this section as you do not\rsatisfy all of the "
                                         "conditions. You can enter all\ramounts from your managed funds "
                                         "distribution \rstatements into the relevant section of Dulo\r– for "
                                         "example, item 13 – Trusts, item 18 – \rCapital gains and item 20 – "
                                         "Foreign income. \rHowever, data exists for this item. Are you \rsure you "
                                         "want to delete it? If you select ‘Yes’, \rall data for this item will be "
                                         "lost."),
                          mtWarning, mbYesNo) == mrYes) {
            ConfirmClearFields(kSectionFields, false);
            MoveTo(downloaded ? 308 : 1502, sender);
            PartnershipTrustRecalc();
            CalcForeignIncome();
        }
    } else {
        MessageRequest request;
        request.text = QStringLiteral(
            "You are unable to use this section as you do not\rsatisfy all of the conditions. You can enter all\r"
            "amounts from your managed funds distribution statements\rinto the relevant sections of Dulo. E.g 13 - "
            "Trusts,\r18 - Capital gains, and 20 - Foreign income");
        request.caption = QStringLiteral("Dulo 2008");
        PresentMessage(request);
        MoveTo(1502, sender);
    }
    if (downloaded)
        SetFieldChecked(2361);
}

// ---- page 304 --------------------------------------------------------------------

TQManagedFunds04::TQManagedFunds04(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQManagedFunds04"));
    SetCaption(kCaption, 583);
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 120},
                           "<s1><T1>Do you have another statement from a managed fund to include in your\n"
                           "<s1><T1><@IncomeYear> return?<.>\n"
                           "<s1>Answer Yes to enter further details or to amend your previous entries, or No when\n"
                           "<s1>this section is complete.")});
}

void TQManagedFunds04::FormShow()
{
    if (FrameWnd)
        FrameWnd->AttnBoxPanel->hide();
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(1);
    HelpContext = 583;
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            SetFieldChecked(2369);
            MoveTo(302, sender);
            return;
        }
        MoveTo(1502, sender);
    });
}

}  // namespace dulo
