/*
 * Runs the depreciating asset worksheet shared by the work-related (type 10), business (11 and 12)
 * and rental (180 to 199) items, with its indexation page and its totals page. The worksheet
 * screen reads its boxes into a TAssetEntries, lets ApplyAssetUpdateRules and CalcDeclineInValue
 * derive the rest, and writes results back into read-only boxes and fields; entering or leaving
 * any box reruns that refresh. Its Next goes one page on to index further costs, or two pages on
 * to the totals, whose Yes comes back two pages for another asset and whose No copies the totals
 * into the caller's fields and leaves. Each screen takes its type from the frame's caller type,
 * which MoveToAssetWorksheets sets before jumping to the type's first worksheet page.
 */
#include "screens/business/DeclineInValueScreens.h"

#include "framework/FrameOperations.h"
#include "framework/FrameServices.h"
#include "framework/SharedUIRoutines.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "screens/business/BusinessItemScreens.h"
#include "store/CommonUtilsUnit.h"
#include "store/DeclineInValue.h"
#include "store/DepreciationSchedule.h"
#include "store/DuloFields.h"
#include "store/IncomeItems.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/TaxYearConstants.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QFontMetrics>

#include <algorithm>

namespace dulo {


namespace {

// Background for boxes and controls that still need an answer, applied by
// HighlightRequiredAssetFields.
const QColor kRequiredColour(255, 255, 144);
// The income year that dates are checked against: an acquisition after kYearEnd or a disposal
// outside the two is refused, and both bounds count as inside the year.
const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
// Boxes filled only by CalcDeclineInValue: read-only and disabled at construction, and enabled
// again in the vision-impaired mode, still read-only, so a screen reader can reach their figures.
const char *const kComputedBoxes[] = {"edAmount",    "edActPrimeCost", "edActDimVal", "edDedAmt",
                                      "edCloseAmt",  "edCloseCost",    "edAssIncome", "edDeduct",
                                      "edBalAdjAss", "edTotAss",       "edTotDed"};
const QString kBusinessCaption = QStringLiteral("15 – Income – Net income or loss from business");

// Gives 0 when there is no frame; every screen here treats type 0 as no worksheet type.
int CallerType() { return FrameWnd ? FrameWnd->CallerWorksheetType : 0; }

// Rental property worksheet types take the range 180 to 199 inclusive.
bool RentalType(int type) { return type >= 180 && type <= 199; }

// Only text in dd/MM/yyyy form after trimming parses; anything else, including a blank box, gives
// an invalid QDate, which every caller tests with isValid before comparing.
QDate DateOf(const QString &text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Captions: the worksheet screen's, then the indexation and totals screens'.
QString WorksheetCaption(int type, bool worksheetScreen)
{
    // Screens shown within section 17, reached from the business item, always take the item's
    // caption, whatever the type.
    if (InterviewPosition.section == 17)
        return kBusinessCaption;
    // Types 11 and 12 word the worksheet screen differently from the indexation and totals
    // screens; any other type that is not rental falls back to the decline in value caption.
    switch (type) {
    case 10: return QStringLiteral("Decline in value");
    case 11: return worksheetScreen ? QStringLiteral("Depreciation")
                                    : QStringLiteral("Depreciation – Business – Primary production");
    case 12: return worksheetScreen ? QStringLiteral("Depreciation – Business items")
                                    : QStringLiteral("Depreciation – Business – Non-primary production");
    default: break;
    }
    return RentalType(type) ? QStringLiteral("Depreciation – Rental property") : QStringLiteral("Decline in value");
}

// The kind written to field 749 once the asset has a description; any type outside the known ones
// gives an empty string.
QString KindLabel(int type)
{
    if (type == 10)
        return QStringLiteral("Depreciation - Other Work Related Deductions");
    if (type == 11 || type == 12)
        return QStringLiteral("Depreciation - Business");
    if (RentalType(type))
        return QStringLiteral("Depreciation - Rental Property - ");
    return QString();
}

QString UsePercentageLabel(int type)
{
    if (type == 10)
        return QStringLiteral("Personal use percentage");
    if (RentalType(type))
        return QStringLiteral("Non-rental property use percentage");
    return QStringLiteral("Non-business use percentage");
}

// The review keys of imported data for a type (both business keys for 12).
QStringList ReviewKeys(int type, const QString &description)
{
    if (type == 10)
        return {QStringLiteral("D5.Depn") + description};
    if (type == 11)
        return {QStringLiteral("Q14.PP.Depn") + description};
    if (type == 12)
        return {QStringLiteral("Q14.NPP.Depn") + description, QStringLiteral("Q14.PP.Depn") + description};
    // A rental type gives no key while PropertyDepreciationReviewKey is empty, so nothing is
    // flagged; otherwise the key and the description are joined with a bar.
    if (RentalType(type) && !PropertyDepreciationReviewKey.isEmpty())
        return {PropertyDepreciationReviewKey + QStringLiteral("|") + description};
    return {};
}

// Percent signs and commas are stripped before parsing, and text that does not parse gives 0, so
// an empty box reads as 0; for example, "12.5 %" gives 12.5 and "1,250" gives 1250.
long double PercentText(const QString &text)
{
    return QString(text).remove(QLatin1Char('%')).remove(QLatin1Char(',')).trimmed().toDouble();
}

void SetComputed(TTaxEdit *box, long double value)
{
    box->SetNumValue(value);
}

}  // namespace

// While this stays empty, rental worksheets have no review key (see ReviewKeys).
QString PropertyDepreciationReviewKey;

// First worksheet page for each type: 4003 for work-related, 1751 for both business types, 2404
// for rental; 0 marks a type with no worksheet.
int AssetWorksheetPage(int type)
{
    if (type == 10)
        return 4003;
    if (type == 11 || type == 12)
        return 1751;
    if (RentalType(type))
        return 2404;
    return 0;
}

void MoveToAssetWorksheets(int type, QObject *sender)
{
    if (FrameWnd)
        FrameWnd->CallerWorksheetType = type;
    const int page = AssetWorksheetPage(type);
    if (!page)
        return;
    // The page splits into section and page index: 1751 gives section 17, page 51.
    InterviewPosition = {page / 100, page % 100};
    CurrentPage = page;
    // When the frame's Next button started this, no message is posted; from any other sender
    // WM_SHOWSCREEN is posted to the frame to show the new page.
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

// ---- the asset worksheet ------------------------------------------------------------

namespace {
// Room for the worksheet's lines down to the vision-impaired notice, as wide
// as the page less its scroll bar.
const QSize kWorksheetPanelSize(608, 620);
}  // namespace

TQdpr_02::TQdpr_02(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQdpr_02"));
    type_ = CallerType();
    // With no caller type the screen falls back to CurrentWorksheetType and records it as the
    // caller, so the indexation and totals screens made afterwards see the same type.
    if (!type_ && CurrentWorksheetType) {
        type_ = CurrentWorksheetType;
        if (FrameWnd)
            FrameWnd->CallerWorksheetType = type_;
    }
    SetCaption(WorksheetCaption(type_, true), 1139);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;

    // The worksheet is taller than the page: it scrolls as a whole, beside
    // its scroll bar. Its controls are made on the scrolled panel itself
    // (moving them there afterwards costs a page switch more than the rest).
    QScrollArea *scroll = NewPageScrollBox(this, kWorksheetPanelSize, QStringLiteral("WorksheetPanel"));
    scroll->setObjectName(QStringLiteral("WorksheetScrollBox"));
    QWidget *panel = scroll->widget();

    // The right column ends inside the scrolled panel.
    constexpr int L = 10, V = 250, W = 100, R = 360, RV = 505;
    // The integer after each box's geometry is its field number; date boxes accept only digits and
    // slashes, percentages range from 0 to 100 with two decimals, and the effective life keeps at
    // most six characters with three decimals.
    Declare({
        decl::TextLbl("TitleLbl", {L, 3, 610, 20}, "<T1>Depreciating asset").In("WorksheetPanel"),
        decl::Label("lblDesc", {L, 30, 230, 17}, "Description of asset").In("WorksheetPanel"),
        decl::Edit("edDesc", {V, 28, 250, 21}, 710).Max(30).In("WorksheetPanel"),
        decl::Label("lblAcqDate", {L, 54, 230, 17}, "Date acquired").In("WorksheetPanel"),
        decl::Edit("edAcqDate", {V, 52, W, 21}, 711, ntDate).Chars("0..9,/").Hint("dd/mm/yyyy").In("WorksheetPanel"),
        decl::Label("lblOrigCost", {R, 54, 140, 17}, "Cost").In("WorksheetPanel"),
        decl::Edit("EdOrigCost", {RV, 52, W, 21}, 746, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblAdjDetails", {L, 78, 230, 17}, "Details of adjustment").In("WorksheetPanel"),
        decl::Edit("edAdjDetails", {V, 76, W, 21}, 712).Max(30).In("WorksheetPanel"),
        decl::Label("lblAdjDate", {R, 78, 140, 17}, "Date of adjustment").In("WorksheetPanel"),
        decl::Edit("EdAdjDate", {RV, 76, W, 21}, 747, ntDate).Chars("0..9,/").Hint("dd/mm/yyyy").In("WorksheetPanel"),
        decl::Label("lblAdjCost", {L, 102, 230, 17}, "Adjustment amount").In("WorksheetPanel"),
        decl::Edit("EdAdjCost", {V, 100, W, 21}, 713, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblAmount", {R, 102, 140, 17}, "Cost less adjustments").In("WorksheetPanel"),
        decl::Edit("edAmount", {RV, 100, W, 21}, 714, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblAssetType", {L, 126, 230, 17}, "Asset type").In("WorksheetPanel"),
        decl::Label("lblPrivUse", {L, 150, 230, 17}, "Non-business use percentage").In("WorksheetPanel"),
        decl::Edit("edPrivUse", {V, 148, W, 21}, 724, ntPercentage).Dec(2).Range(0, 100).In("WorksheetPanel"),
        decl::Label("lblEffLife", {L, 174, 230, 17}, "Effective life in years").In("WorksheetPanel"),
        decl::Edit("edEffLife", {V, 172, W, 21}, 1120, ntCPI).Max(6).Dec(3).In("WorksheetPanel"),
        decl::Label("lblRate", {R, 174, 140, 17}, "Depreciation rate percentage").In("WorksheetPanel"),
        decl::Edit("edRate", {RV, 172, W, 21}, 721, ntPercentage).Dec(2).Range(0, 100).In("WorksheetPanel"),
        decl::Check("cbPrimeCost", {L, 198, 120, 17}, "Prime cost", 745).In("WorksheetPanel"),
        decl::Check("CbDimValue", {140, 198, 150, 17}, "Diminishing value", 1115).In("WorksheetPanel"),
        decl::Label("lblSelfAssess", {L, 222, 480, 17}, "Have you self-assessed the effective life for this asset?").In("WorksheetPanel"),
        decl::Check("cbSelfAssessEffLifeYes", {500, 222, 50, 17}, "Yes", 1127).In("WorksheetPanel"),
        decl::Check("cbSelfAssessEffLifeNo", {555, 222, 50, 17}, "No", 1128).In("WorksheetPanel"),
        decl::Label("lblReCalc", {L, 244, 480, 17}, "Have you recalculated the effective life for this asset?").In("WorksheetPanel"),
        decl::Check("cbReCalcEffLifeYes", {500, 244, 50, 17}, "Yes", 1125).In("WorksheetPanel"),
        decl::Check("cbRecalcEffLifeNo", {555, 244, 50, 17}, "No", 1126).In("WorksheetPanel"),
        decl::Label("lblOpenVal", {L, 268, 230, 17}, "Opening written down value").In("WorksheetPanel"),
        decl::Edit("edOpenVal", {V, 266, W, 21}, 715, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblOpenCost", {R, 268, 140, 17}, "Opening adjustable value").In("WorksheetPanel"),
        decl::Edit("edOpenCost", {RV, 266, W, 21}, 716, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblActPrimeCost", {L, 292, 230, 17}, "less decline in value (prime cost)").In("WorksheetPanel"),
        decl::Edit("edActPrimeCost", {V, 290, W, 21}, 722, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblActDimVal", {R, 292, 140, 17}, "less decline in value (diminishing value)").In("WorksheetPanel"),
        decl::Edit("edActDimVal", {RV, 290, W, 21}, 723, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblDedAmt", {L, 316, 230, 17}, "Less deductible amount").In("WorksheetPanel"),
        decl::Edit("edDedAmt", {V, 314, W, 21}, 725, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblCloseAmt", {L, 340, 230, 17}, "Closing written down value").In("WorksheetPanel"),
        decl::Edit("edCloseAmt", {V, 338, W, 21}, 726, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblCloseCost", {R, 340, 140, 17}, "Closing adjustable value").In("WorksheetPanel"),
        decl::Edit("edCloseCost", {RV, 338, W, 21}, 727, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblDispDate", {L, 364, 230, 17}, "Date of disposal").In("WorksheetPanel"),
        decl::Edit("edDispDate", {V, 362, W, 21}, 717, ntDate).Chars("0..9,/").Hint("dd/mm/yyyy").In("WorksheetPanel"),
        decl::Label("lblTerminVal", {R, 364, 140, 17}, "Termination value").In("WorksheetPanel"),
        decl::Edit("edTerminVal", {RV, 362, W, 21}, 718, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblAssIncome", {L, 388, 230, 17}, "Assessable amount").In("WorksheetPanel"),
        decl::Edit("edAssIncome", {V, 386, W, 21}, 1129, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblDeduct", {R, 388, 140, 17}, "Deductible amount").In("WorksheetPanel"),
        decl::Edit("edDeduct", {RV, 386, W, 21}, 1130, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblBalAdjAss", {L, 412, 230, 17}, "Further balancing adjustment – assessable").In("WorksheetPanel"),
        decl::Edit("edBalAdjAss", {V, 410, W, 21}, 1112, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblBalAdjDed", {R, 412, 140, 17}, "Further balancing adjustment – deductible").In("WorksheetPanel"),
        decl::Edit("edBalAdjDed", {RV, 410, W, 21}, 1122, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblBalOffset", {L, 436, 230, 17}, "Balancing adjustment offsets").In("WorksheetPanel"),
        decl::Edit("edBalOffset", {V, 434, W, 21}, 728, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblFBAexcl", {L, 460, 480, 17}, "Are capital gains and capital losses disregarded for this asset?").In("WorksheetPanel"),
        decl::Check("FBAexclYes", {500, 460, 50, 17}, "Yes", 1113).In("WorksheetPanel"),
        decl::Check("FBAexclNo", {555, 460, 50, 17}, "No", 1114).In("WorksheetPanel"),
        decl::Label("lblTotAss", {L, 484, 230, 17}, "Total assessable").In("WorksheetPanel"),
        decl::Edit("edTotAss", {V, 482, W, 21}, 719, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblTotDed", {R, 484, 140, 17}, "Total deductible").In("WorksheetPanel"),
        decl::Edit("edTotDed", {RV, 482, W, 21}, 720, ntCurrency).Max(8).In("WorksheetPanel"),
        decl::Label("lblPPPerc", {L, 508, 80, 17}, "PP %").In("WorksheetPanel"),
        decl::Edit("edPPPerc", {100, 506, W, 21}, 1141, ntPercentage).Dec(2).Range(0, 100).In("WorksheetPanel"),
        decl::Label("lblNPPerc", {R, 508, 80, 17}, "NPP %").In("WorksheetPanel"),
        decl::Edit("edNPPerc", {460, 506, W, 21}, 1142, ntPercentage).Dec(2).Range(0, 100).In("WorksheetPanel"),
        decl::TextLbl("CgtNoteLbl", {L, 532, 610, 60},
                      "<s1>CGT event K7 may apply to the balancing adjustment amount attributed to the non-taxable "
                      "use of the asset.\n"
                      "<s2>From 1 July 2001 the uniform capital allowances system applies to most depreciating "
                      "assets.\n"
                      "<s3>Where a balancing adjustment arises, capital gains and capital losses are disregarded "
                      "except for the part of the asset's use that was not for a taxable purpose.").In("WorksheetPanel"),
    });
    // Section titles for screen readers only (see HideWorksheetStaticCaptions).
    Declare({
        decl::Label("StaticText1", {2, 26, 200, 4}, "Asset details").In("WorksheetPanel"),
        decl::Label("StaticText2", {2, 262, 200, 4}, "Opening values and decline in value").In("WorksheetPanel"),
        decl::Label("StaticText3", {2, 358, 200, 4}, "Disposal and balancing adjustments").In("WorksheetPanel"),
    });
    TitleLbl = Find<TTextLbl>(QStringLiteral("TitleLbl"));
    CgtNoteLbl = Find<TTextLbl>(QStringLiteral("CgtNoteLbl"));
    // The asset type list is made by hand on the panel and carries no tag: its choice reaches
    // fields 1116 and 1117 only through the handler below, and FormShow restores it.
    AssetTypeComboBox = new QComboBox(panel);
    AssetTypeComboBox->setObjectName(QStringLiteral("AssetTypeComboBox"));
    AssetTypeComboBox->setGeometry(V, 124, 250, 22);
    AssetTypeComboBox->addItems({QStringLiteral("Buildings"), QStringLiteral("Motor vehicles"),
                                 QStringLiteral("Other than motor vehicles"),
                                 QStringLiteral("Intangible depreciating asset")});
    // No choice at first; FormShow sets the stored one.
    AssetTypeComboBox->setCurrentIndex(-1);
    setTabOrder(Box("edAmount"), AssetTypeComboBox);
    connect(AssetTypeComboBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A choice whose text is empty is turned back into no choice; that second change arrives
        // with index -1 and clears both fields.
        if (AssetTypeComboBox->currentText().isEmpty() && index >= 0) {
            AssetTypeComboBox->setCurrentIndex(-1);
            return;
        }
        if (index < 0) {
            ClearField(1116);
            ClearField(1117);
            return;
        }
        // Field 1117 keeps the index and 1116 the text; choosing "Motor vehicles", for example,
        // stores 1 and that name.
        SetFieldVal(1117, index);
        SetFieldStr(1116, AssetTypeComboBox->currentText());
    });

    // The review notice sits where the title does and takes its place when imported data needs
    // checking; it stays hidden until FormShow decides.
    TQdpr_02_ReviewLabel = new TTextLbl(this);
    TQdpr_02_ReviewLabel->setObjectName(QStringLiteral("TQdpr_02_ReviewLabel"));
    TQdpr_02_ReviewLabel->SetKind(tlkDirection);
    TQdpr_02_ReviewLabel->setGeometry(10, 3, 610, 20);
    TQdpr_02_ReviewLabel->SetBottomMargin(4);
    TQdpr_02_ReviewLabel->SetCalculateHeight(true);
    TQdpr_02_ReviewLabel->SetText(QStringLiteral("<S9><Y2><X8>Data has been imported and needs to be reviewed. Check "
                                                 "it is complete and correct before proceeding."));
    TQdpr_02_ReviewLabel->hide();

    // Computed boxes: read-only, in the inactive colour.
    for (const char *name : kComputedBoxes) {
        TTaxEdit *box = Box(name);
        box->setReadOnly(true);
        box->setEnabled(false);
        box->SetColor(palette().color(QPalette::Inactive, QPalette::Window));
    }

    // Ticking one of a pair unticks the other; the method and the exclusion
    // pairs also refresh the figures.
    const std::pair<const char *, const char *> pairs[] = {{"cbPrimeCost", "CbDimValue"},
                                                           {"FBAexclYes", "FBAexclNo"},
                                                           {"cbSelfAssessEffLifeYes", "cbSelfAssessEffLifeNo"},
                                                           {"cbReCalcEffLifeYes", "cbRecalcEffLifeNo"}};
    // Ticking a box unticks its partner, but unticking leaves the partner as it is, so a pair can
    // also end with neither ticked.
    for (int i = 0; i < 4; ++i) {
        QAbstractButton *a = Tick(pairs[i].first), *b = Tick(pairs[i].second);
        const bool refresh = i < 2;
        connect(a, &QAbstractButton::clicked, this, [this, a, b, refresh] {
            if (a->isChecked())
                b->setChecked(false);
            if (refresh)
                EnterOrExit();
        });
        connect(b, &QAbstractButton::clicked, this, [this, a, b, refresh] {
            if (b->isChecked())
                a->setChecked(false);
            if (refresh)
                EnterOrExit();
        });
    }

    // One hook per event and box: the box's own work, then the refresh.
    TTaxEdit *lifeBox = Box("edEffLife");
    // Every TTaxEdit on the screen gets both hooks, computed boxes included; entering the
    // effective life box also records its text so that leaving can tell whether it was just
    // emptied.
    for (TTaxEdit *box : findChildren<TTaxEdit *>()) {
        const bool date = box->NumericType() == ntDate;
        events::OnEnter(box, [this, box, lifeBox] {
            if (box == lifeBox)
                lifeOnEnter_ = box->text();
            EnterOrExit();
        });
        events::OnExit(box, [this, box, lifeBox, date] {
            // The refresh runs before the box's own work, so figures are worked out from a date as
            // typed, and the date is put in its stored form afterwards.
            EnterOrExit();
            if (box == lifeBox) {
                // Emptying a life that held text also empties the rate; a life left unchanged, or
                // blank as it was, keeps the rate.
                const QString now = box->text();
                if (now.compare(lifeOnEnter_, Qt::CaseInsensitive) != 0 && now.trimmed().isEmpty())
                    Box("edRate")->setText(QString());
            }
            // A date with anything besides slashes is written to its field and read back, so the
            // box shows the form the field keeps.
            if (date && !QString(box->text()).remove(QLatin1Char('/')).trimmed().isEmpty()) {
                const int field = ControlTag(box);
                SetFieldStr(field, box->text());
                box->setText(GetFieldStr(field));
            }
        });
    }
    // Entering the list starts a new type-ahead string, so letters typed on an earlier visit no
    // longer count.
    events::OnEnter(AssetTypeComboBox, [this] {
        typeAhead_.clear();
        EnterOrExit();
    });
    // Typed letters pick the first asset type starting with what was typed
    // since the list was entered.
    events::OnKeyPress(AssetTypeComboBox, [this](QChar &key) { ComboKeySearch(AssetTypeComboBox, key, typeAhead_); });
    events::OnExit(AssetTypeComboBox, [this] { EnterOrExit(); });

    VisionNotice = AddVisionImpairedNotice(this, {L, 596, 600, 17});

    // DeletingWorksheet stays set from here until FormShow, so the events fired while building and
    // loading make UpdateAssetControls return at once.
    if (FrameWnd)
        FrameWnd->OpenWorksheetList(type_);
    DeletingWorksheet = true;
    HideWorksheetStaticCaptions();

    // A caption longer than its room between the boxes takes two lines in a
    // smaller font.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->wordWrap() || label->height() != 17 ||
            label->fontMetrics().horizontalAdvance(label->text()) <= label->width())
            continue;
        QFont small = label->font();
        small.setPointSize(8);
        label->setFont(small);
        label->setWordWrap(true);
        label->setGeometry(label->x(), label->y() - 7, label->width(), 31);
    }

    // The few controls made on the page itself join the panel.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child == scroll)
            continue;
        // The hidden state is recorded before setParent, which hides a widget, so the review label
        // stays hidden while the vision-impaired notice still shows.
        const bool hidden = child->isHidden();
        child->setParent(panel);
        child->setVisible(!hidden);
    }
    // The scroll area goes to the bottom of the stacking order and fills the page through a layout
    // with no margins.
    scroll->lower();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

// Static captions are for screen readers only: hidden, or in the
// vision-impaired mode kept in white at 1 point so that a reader still
// finds them while the screen looks the same.
void TQdpr_02::HideWorksheetStaticCaptions()
{
    for (QLabel *label : findChildren<QLabel *>()) {
        if (!label->objectName().startsWith(QLatin1String("StaticText")))
            continue;
        if (!VisionImpairedMode) {
            label->hide();
            continue;
        }
        QFont font = label->font();
        font.setPointSize(1);
        label->setFont(font);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(p);
        label->show();
    }
}

TQdpr_02::~TQdpr_02()
{
    // Take the focus away while the screen is whole: a box losing it later,
    // during the widgets' own destruction, would run the refresh.
    destroying_ = true;
    if (QWidget *focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    // Clears the shared flag that ValidateAsset and the constructor set, so UpdateAssetControls
    // works again on a later screen.
    DeletingWorksheet = false;
}

// Every box and tick is found by object name on each call, so renaming a control in the
// declarations means renaming each string that refers to it here.
TTaxEdit *TQdpr_02::Box(const char *name) const { return Find<TTaxEdit>(QLatin1String(name)); }

QAbstractButton *TQdpr_02::Tick(const char *name) const { return Find<QAbstractButton>(QLatin1String(name)); }

void TQdpr_02::FormShow()
{
    // The description in field 710 picks the review keys; if any key still needs saving, the
    // review notice replaces the title, and every key is then cleared, so the notice appears only
    // on this first showing.
    const QStringList keys = ReviewKeys(type_, GetFieldText(710).trimmed());
    bool review = false;
    for (const QString &key : keys)
        review = review || LookupRequiresSave(key);
    TQdpr_02_ReviewLabel->setVisible(review);
    TitleLbl->setVisible(!review);
    for (const QString &key : keys)
        ClearLookupRequiresSave(key);

    // The use box's caption follows the type: personal for 10, non-rental property for rental
    // types, non-business for all others.
    Find<QLabel>(QStringLiteral("lblPrivUse"))->setText(UsePercentageLabel(type_));
    // Only type 12 splits the asset between PP and NPP percentages; for every other type those
    // boxes and labels are hidden.
    const bool business = type_ == 12;
    for (const char *name : {"edPPPerc", "edNPPerc", "lblPPPerc", "lblNPPerc"})
        Find<QWidget>(QLatin1String(name))->setVisible(business);
    // Section 3 of the note is the business wording and section 2 is used otherwise;
    // CalcDeclineInValue may switch to another section afterwards.
    CgtNoteLbl->SetCurrentSection(business ? 3 : 2);

    // An effective life saved as a number becomes the short text the box keeps.
    if (GetFieldType(1120) == dtNumeric) {
        const long double life = GetFieldVal(1120, false);
        ClearField(1120);
        SetFieldType(1120, dtString);
        Box("edEffLife")->setText(life > 0 ? QString::number(double(life)) : QString());
    }
    // ValidateAsset is the leave check: a refusal shows its message, puts the focus on the control
    // at fault and vetoes the move.
    RegisterLeaveCheck([this] { ValidateAsset(); });
    if (FrameWnd)
        FrameWnd->ActionPanel->show();
    CalcDeclineInValue();
    {
        // Signals are blocked so that restoring the stored choice does not write fields 1116 and
        // 1117 back; an empty 1116 means no choice.
        QSignalBlocker block(AssetTypeComboBox);
        AssetTypeComboBox->setCurrentIndex(
            FieldIsEmpty(1116) ? -1 : ClampedInteger<int>(GetFieldVal(1117, false)));
    }
    // From here on box events refresh the page, and UpdateAssetControls runs all its rules once
    // for the loaded worksheet.
    DeletingWorksheet = false;
    UpdateAssetControls();
    // In the vision-impaired mode the static captions join the tab order, the computed boxes
    // become focusable, and the review notice or title is placed first in tab order.
    if (VisionImpairedMode) {
        for (QLabel *label : findChildren<QLabel *>())
            if (label->objectName().startsWith(QLatin1String("StaticText")))
                label->setFocusPolicy(Qt::TabFocus);
        for (const char *name : kComputedBoxes) {
            Box(name)->setEnabled(true);
            Box(name)->setFocusPolicy(Qt::StrongFocus);
        }
        QWidget *first = review ? static_cast<QWidget *>(TQdpr_02_ReviewLabel) : TitleLbl;
        first->setFocusPolicy(Qt::TabFocus);
        SetChildTabOrder(first, 0, this);
    }
    // Next goes through AssetWorksheetNext, which picks between the indexation page and the totals
    // page.
    RegisterAnswer([this](QObject *sender) { AssetWorksheetNext(sender); });
}

TAssetEntries TQdpr_02::Entries() const
{
    // Takes a snapshot of the boxes and ticks, with a flag beside most amounts telling whether the
    // box had text, so the rules can tell an empty box from a zero.
    TAssetEntries e;
    e.type = type_;
    auto amount = [this](const char *name) { return Box(name)->NumValue(); };
    auto filled = [this](const char *name) { return !Box(name)->text().trimmed().isEmpty(); };
    e.cost = amount("EdOrigCost");
    e.costText = filled("EdOrigCost");
    e.adjustment = amount("EdAdjCost");
    e.adjustmentText = filled("EdAdjCost");
    e.adjustmentDate = DateOf(Box("EdAdjDate")->text());
    // The adjustment date counts as entered when anything other than slashes is typed, even when
    // it does not parse as a date.
    e.adjustmentDateText = !QString(Box("EdAdjDate")->text()).remove(QLatin1Char('/')).trimmed().isEmpty();
    e.acquired = DateOf(Box("edAcqDate")->text());
    e.disposed = DateOf(Box("edDispDate")->text());
    e.termination = amount("edTerminVal");
    e.terminationText = filled("edTerminVal");
    const QString life = Box("edEffLife")->text().trimmed();
    e.life = life == QLatin1String("0") ? 0 : PercentText(life);
    e.lifeText = !life.isEmpty();
    e.rate = PercentText(Box("edRate")->text());
    e.rateText = filled("edRate");
    e.primeCost = Tick("cbPrimeCost")->isChecked();
    e.diminishingValue = Tick("CbDimValue")->isChecked();
    e.usePercent = PercentText(Box("edPrivUse")->text());
    e.openWritten = amount("edOpenVal");
    e.openAdjustable = amount("edOpenCost");
    e.furtherDeductible = amount("edBalAdjDed");
    e.offsets = amount("edBalOffset");
    e.excludedYes = Tick("FBAexclYes")->isChecked();
    e.excludedNo = Tick("FBAexclNo")->isChecked();
    e.ppPercent = PercentText(Box("edPPPerc")->text());
    e.nppPercent = PercentText(Box("edNPPerc")->text());
    return e;
}

void TQdpr_02::EnterOrExit()
{
    // Every box event ends here: it does nothing while the screen is being destroyed, and skips
    // one refresh right after a check message, so the focus move made by CheckFailed does not
    // raise the same message again.
    if (destroying_)
        return;
    if (messageShown_) {
        messageShown_ = false;
        return;
    }
    UpdateAssetControls();
}

// Disabling a pair also unticks both boxes, so a question that does not apply never keeps an
// answer.
void TQdpr_02::Pair(const char *yes, const char *no, bool enabled)
{
    for (const char *name : {yes, no}) {
        QAbstractButton *box = Tick(name);
        box->setEnabled(enabled);
        if (!enabled)
            box->setChecked(false);
    }
}

void TQdpr_02::CheckFailed(QWidget *focus, const QString &message)
{
    // Shows the error, marks one refresh to be skipped, and moves the focus to the box at fault;
    // it vetoes nothing, so the entry stays as typed.
    MessageDlg(message, mtError, mbOKOnly, 0);
    messageShown_ = true;
    focus->setFocus();
}

void TQdpr_02::UpdateAssetControls()
{
    // Does nothing while DeletingWorksheet is set, which covers the time from construction to
    // FormShow and the time after ValidateAsset has passed.
    if (DeletingWorksheet)
        return;
    // 2. A use percentage empties and disables the adjustment boxes.
    const bool privateUse = PercentText(Box("edPrivUse")->text()) > kNoValueMarker;
    for (const char *name : {"edAdjDetails", "EdAdjDate", "EdAdjCost"}) {
        if (privateUse)
            Box(name)->setText(QString());
        Box(name)->setEnabled(!privateUse);
    }
    if (privateUse)
        Box("EdAdjCost")->SetNumValue(0);

    // 3-5, 8: the rules that change entries.
    TAssetEntries e = Entries();
    // The entries are read after step 2, so a cleared adjustment reads as 0; before keeps them as
    // they were read, to compare with what the rules changed.
    const TAssetEntries before = e;
    // fromLife is true when the rules derived the rate from the effective life; the rate box is
    // then read-only and, with a method ticked, takes the derived rate.
    const bool fromLife = ApplyAssetUpdateRules(e);
    TTaxEdit *life = Box("edEffLife");
    TTaxEdit *rate = Box("edRate");
    // An asset acquired before AcceleratedDepreciationEndDate takes no effective life: the life
    // box is emptied and disabled, and the rate is emptied only if a life had been typed.
    const bool oldAsset = e.acquired.isValid() && e.acquired < AcceleratedDepreciationEndDate();
    if (oldAsset) {
        if (before.lifeText)
            rate->setText(QString());
        life->setText(QString());
    } else if (e.lifeText && !before.lifeText) {
        life->setText(QStringLiteral("1"));
    } else if (before.life == kNoValueMarker) {
        life->setText(QStringLiteral("1"));
    }
    life->setEnabled(!oldAsset);
    if (fromLife && (e.primeCost || e.diminishingValue))
        rate->SetNumValue(e.rate);
    else if (before.rate > 100)
        rate->SetNumValue(100);
    rate->setReadOnly(fromLife);

    // 6. The effective-life questions.
    const bool lifeAbove0 = e.life > 0;
    // An empty life unticks the recalculation answer before the pair's enabled state is settled.
    if (life->text().trimmed().isEmpty())
        for (const char *name : {"cbReCalcEffLifeYes", "cbRecalcEffLifeNo"})
            Tick(name)->setChecked(false);
    // The recalculation question applies only to assets held from before the year with a life
    // above 0, and the self-assessment question only to assets acquired in the year or later.
    Pair("cbReCalcEffLifeYes", "cbRecalcEffLifeNo", e.acquired.isValid() && e.acquired < kYearStart && lifeAbove0);
    Pair("cbSelfAssessEffLifeYes", "cbSelfAssessEffLifeNo", e.acquired.isValid() && e.acquired >= kYearStart);
    if (VisionImpairedMode) {
        Find<QWidget>(QStringLiteral("lblReCalc"))->setFocusPolicy(Tick("cbReCalcEffLifeYes")->isEnabled() ? Qt::TabFocus : Qt::NoFocus);
        Find<QWidget>(QStringLiteral("lblSelfAssess"))
            ->setFocusPolicy(Tick("cbSelfAssessEffLifeYes")->isEnabled() ? Qt::TabFocus : Qt::NoFocus);
    }

    // 7. The worksheet kind.
    if (!Box("edDesc")->text().trimmed().isEmpty())
        SetFieldStr(749, KindLabel(type_));

    // 8. Opening values.
    const bool withinYear = e.acquired.isValid() && e.acquired >= kYearStart && e.acquired <= kYearEnd;
    for (const char *name : {"edOpenVal", "edOpenCost"}) {
        Box(name)->setReadOnly(withinYear);
        if (withinYear)
            Box(name)->SetNumValue(e.openWritten);
    }

    // 9. The decline box of the ticked method only.
    Box("edActPrimeCost")->setVisible(!e.diminishingValue || e.primeCost);
    Box("edActDimVal")->setVisible(!e.primeCost || e.diminishingValue);

    // 10, 11.
    if (Box("edBalAdjAss")->text().trimmed().isEmpty() && Box("edAssIncome")->text().trimmed().isEmpty() &&
        !Tick("FBAexclYes")->isChecked() && !Tick("FBAexclNo")->isChecked())
        Pair("FBAexclYes", "FBAexclNo", false);
    // Field 1121 is cleared here and set again by CalcDeclineInValue when there is an amount above
    // cost.
    ClearField(1121);

    // 12. Checks that move the focus.
    const QDate disposed = DateOf(Box("edDispDate")->text());
    const long double openAdjustable = Box("edOpenCost")->NumValue();
    // The checks stop at the first failure and return before the highlight and the recalculation,
    // so the computed figures stay as they were until the entry is corrected.
    if (e.acquired.isValid() && e.acquired > kYearEnd)
        return CheckFailed(Box("edAcqDate"), QStringLiteral("Date of acquisition cannot be after end of tax year. You "
                                                            "must correct the date before continuing."));
    if (disposed.isValid() && (disposed < kYearStart || disposed > kYearEnd))
        return CheckFailed(Box("edDispDate"), QStringLiteral("Date of disposal must be within current year. You must "
                                                             "correct the date before continuing."));
    // The opening adjustable value may exceed neither CostLessAdjustments of the entries nor the
    // opening written down value, and the focus goes to the adjustable value box in both cases.
    if (openAdjustable > CostLessAdjustments(e))
        return CheckFailed(Box("edOpenCost"),
                           QStringLiteral("The Opening adjustable value cannot exceed the Cost less any adjustments "
                                          "value. You must correct the value before continuing."));
    if (openAdjustable > Box("edOpenVal")->NumValue())
        return CheckFailed(Box("edOpenCost"),
                           QStringLiteral("The Opening adjustable value cannot exceed the Opening written down "
                                          "value. You must correct the value before continuing."));
    HighlightRequiredAssetFields();
    CalcDeclineInValue();
}

void TQdpr_02::HighlightRequiredAssetFields()
{
    QList<QWidget *> required;
    // Each editable box without the focus first returns to the normal background, so a field that
    // is no longer required loses its colour.
    for (TTaxEdit *box : findChildren<TTaxEdit *>())
        if (!box->hasFocus() && !box->isReadOnly())
            box->SetColor(palette().color(QPalette::Base));
    auto add = [&](const char *name) { required << Find<QWidget>(QLatin1String(name)); };
    // For a pair only the ticked box is marked; with neither ticked, both are.
    auto addPair = [&](const char *a, const char *b) {
        if (Tick(a)->isChecked())
            add(a);
        else if (Tick(b)->isChecked())
            add(b);
        else {
            add(a);
            add(b);
        }
    };
    add("edDesc");
    const QDate acquired = DateOf(Box("edAcqDate")->text());
    // Everything beyond the description and acquisition date needs a description, and the cost,
    // type, method and life need a valid acquisition date no later than the year's end.
    if (!Box("edDesc")->text().trimmed().isEmpty()) {
        add("edAcqDate");
        if (acquired.isValid() && acquired <= kYearEnd) {
            add("EdOrigCost");
            add("AssetTypeComboBox");
            addPair("cbPrimeCost", "CbDimValue");
            add("edEffLife");
            // From AcceleratedDepreciationEndDate up to the year's start the recalculation answer
            // is required instead of the rate; for any other date the rate is required.
            if (acquired >= AcceleratedDepreciationEndDate() && acquired < kYearStart)
                addPair("cbReCalcEffLifeYes", "cbRecalcEffLifeNo");
            else
                add("edRate");
            // An asset acquired within the year needs the self-assessment answer; an older one
            // needs both opening values.
            if (acquired >= kYearStart)
                addPair("cbSelfAssessEffLifeYes", "cbSelfAssessEffLifeNo");
            else {
                add("edOpenVal");
                add("edOpenCost");
            }
        }
    }
    // A valid disposal date requires the termination value even without a description, and type 12
    // always requires both percentages.
    if (DateOf(Box("edDispDate")->text()).isValid())
        add("edTerminVal");
    if (type_ == 12) {
        add("edPPPerc");
        add("edNPPerc");
    }
    // A box with the focus keeps its colour; the type list and the ticks take the colour through
    // the base and button roles of their palette.
    for (QWidget *w : required) {
        if (auto *box = qobject_cast<TTaxEdit *>(w)) {
            if (!box->hasFocus())
                box->SetColor(kRequiredColour);
        } else {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, kRequiredColour);
            p.setColor(QPalette::Button, kRequiredColour);
            w->setPalette(p);
        }
    }
}

void TQdpr_02::CalcDeclineInValue()
{
    // Runs the calculation on the current boxes and writes every result back: boxes take the
    // amounts, and fields with no box take the rest. An optional result that is unset leaves its
    // box or pair as it was.
    const TAssetEntries e = Entries();
    const TAssetResults r = dulo::CalcDeclineInValue(e);
    // When costLessShown is set the box reads 0, whatever costLess holds.
    if (r.costLessShown)
        Box("edAmount")->setText(QStringLiteral("0"));
    else
        SetComputed(Box("edAmount"), r.costLess);
    SetComputed(Box("edActPrimeCost"), r.primeDecline);
    SetComputed(Box("edActDimVal"), r.dimDecline);
    SetComputed(Box("edDedAmt"), r.deductible);
    // An unset closing value shows as 0.
    SetComputed(Box("edCloseAmt"), r.closeWritten.value_or(0));
    SetComputed(Box("edCloseCost"), r.closeAdjustable.value_or(0));
    SetComputed(Box("edAssIncome"), r.assessable);
    SetComputed(Box("edDeduct"), r.deductibleAdjustment);
    SetComputed(Box("edBalAdjAss"), r.furtherAssessable);
    // Disabling the offsets box or the further deductible box also sets it to 0, so it keeps no
    // old amount.
    if (r.offsetsEnabled) {
        Box("edBalOffset")->setEnabled(*r.offsetsEnabled);
        if (!*r.offsetsEnabled)
            Box("edBalOffset")->SetNumValue(0);
    }
    if (r.furtherDeductibleEnabled) {
        Box("edBalAdjDed")->setEnabled(*r.furtherDeductibleEnabled);
        if (!*r.furtherDeductibleEnabled)
            Box("edBalAdjDed")->SetNumValue(0);
    }
    if (r.exclusionPairEnabled)
        Pair("FBAexclYes", "FBAexclNo", *r.exclusionPairEnabled);
    if (r.aboveCost)
        SetFieldVal(1121, *r.aboveCost);
    else
        ClearField(1121);
    // The ratio field is written only when the result marks it as touched: set to the ratio, or
    // cleared when none came back.
    if (r.ratioTouched) {
        if (r.ratio)
            SetFieldStr(1131, *r.ratio);
        else
            ClearField(1131);
    }
    if (r.capitalGainsSection)
        CgtNoteLbl->SetCurrentSection(r.capitalGainsSection);
    SetComputed(Box("edTotAss"), r.totalAssessable);
    SetComputed(Box("edTotDed"), r.totalDeductible);
    // For type 12 the six split fields are cleared first, so when no split comes back none keeps
    // an old value.
    if (type_ == 12) {
        for (int f = 1143; f <= 1148; ++f)
            ClearField(f);
        if (r.split)
            for (int i = 0; i < 6; ++i)
                SetFieldVal(1143 + i, (*r.split)[i]);
    }
    if (VisionImpairedMode)
        Find<QWidget>(QStringLiteral("lblFBAexcl"))
            ->setFocusPolicy(Tick("FBAexclYes")->isEnabled() ? Qt::TabFocus : Qt::NoFocus);
}

void TQdpr_02::ValidateAsset()
{
    // Going back skips every check. Most checks need a description, so a worksheet without one can
    // still be refused only by the offsets, disposal, termination value and exclusion checks.
    if (GoingBack())
        return;
    const bool described = !Box("edDesc")->text().trimmed().isEmpty();
    auto refuse = [this](QWidget *focus, const QString &message) {
        MessageDlg(message, mtError, mbOKOnly, 0);
        focus->setFocus();
        Veto();
    };
    // Zero, negative amounts and kNoValueMarker all count as missing.
    auto zeroOrMarker = [](long double v) { return v <= 0 || v == kNoValueMarker; };
    const QDate acquired = DateOf(Box("edAcqDate")->text());
    const QDate disposed = DateOf(Box("edDispDate")->text());
    if (described && zeroOrMarker(Box("EdOrigCost")->NumValue()))
        return refuse(Box("EdOrigCost"), QStringLiteral("Opening Cost is mandatory."));
    if (described && zeroOrMarker(Box("edOpenVal")->NumValue()))
        return refuse(Box("edOpenVal"), QStringLiteral("Opening written down value is mandatory."));
    if (Box("edBalOffset")->NumValue() > Box("edAssIncome")->NumValue())
        return refuse(Box("edBalOffset"),
                      QStringLiteral("Balancing adjustment offsets cannot be greater than Assessable amount."));
    if (described && AssetTypeComboBox->currentIndex() < 0)
        return refuse(AssetTypeComboBox, QStringLiteral("You must select the asset type from the drop-down list."));
    if (described && QString(Box("edAcqDate")->text()).remove(QLatin1Char('/')).trimmed().isEmpty())
        return refuse(Box("edAcqDate"), QStringLiteral("You must enter the date of acquisition for this asset."));
    auto unanswered = [this](const char *yes, const char *no) {
        return Tick(yes)->isEnabled() && !Tick(yes)->isChecked() && !Tick(no)->isChecked();
    };
    if (described && unanswered("cbReCalcEffLifeYes", "cbRecalcEffLifeNo"))
        return refuse(Tick("cbReCalcEffLifeYes"),
                      QStringLiteral("Advise whether the effective life of this depreciating asset\n\rhas been "
                                     "recalculated during this income year."));
    if (described && unanswered("cbSelfAssessEffLifeYes", "cbSelfAssessEffLifeNo"))
        return refuse(Tick("cbSelfAssessEffLifeYes"),
                      QStringLiteral("Advise whether you have self-assessed the effective life of this asset."));
    if (acquired.isValid() && disposed.isValid() && disposed < acquired)
        return refuse(Box("edDispDate"), QStringLiteral("Check date of disposal. Date of disposal cannot be before "
                                                        "date of acquisition."));
    if (acquired.isValid() && disposed.isValid() && Box("edTerminVal")->text().trimmed().isEmpty())
        return refuse(Box("edTerminVal"),
                      QStringLiteral("Check termination value. If date of disposal is present, termination value "
                                     "must be entered.\rIf the termination value was zero enter '0'."));
    const bool pairOpen = Tick("FBAexclNo")->isEnabled();
    // When the exclusion pair is disabled the focus goes to the further assessable box instead of
    // the No tick.
    QWidget *pairFocus = pairOpen ? static_cast<QWidget *>(Tick("FBAexclNo")) : Box("edBalAdjAss");
    const bool pairUnticked = !Tick("FBAexclYes")->isChecked() && !Tick("FBAexclNo")->isChecked();
    // A further assessable amount needs an exclusion answer even when the pair is disabled; an
    // assessable amount needs one only while the pair is open.
    if (Box("edBalAdjAss")->NumValue() > 0 && pairUnticked)
        return refuse(pairFocus, QStringLiteral("You must advise whether this plant can be excluded from the further "
                                                "balancing adjustment provisions. Refer to the hyperlink for further "
                                                "information."));
    if (pairOpen && Box("edAssIncome")->NumValue() > 0 && pairUnticked)
        return refuse(pairFocus,
                      QStringLiteral("Indicate whether capital gains or losses are disregarded for this asset."));
    // Percentages reading kNoValueMarker are set to 0 before the sum is checked; for example, PP
    // 60 and NPP 40 round to 100 and pass, while 60 and 30 are refused.
    for (const char *name : {"edPPPerc", "edNPPerc"})
        if (Box(name)->NumValue() == kNoValueMarker)
            Box(name)->SetNumValue(0);
    if (type_ == 12 && described &&
        RoundEven(PercentText(Box("edPPPerc")->text()) + PercentText(Box("edNPPerc")->text())) != 100)
        return refuse(Box("edPPPerc"), QStringLiteral("Total apportioned (PP % + NPP %) must equal 100%."));
    if (described && !Tick("cbPrimeCost")->isChecked() && !Tick("CbDimValue")->isChecked())
        return refuse(Tick("cbPrimeCost"), QStringLiteral("You must select a depreciation rate method.\rTick either "
                                                          "'Prime cost' or 'Diminishing value'."));
    // Either the life or the rate must be non-zero; the focus goes to the life box unless it is
    // disabled for an old asset, and to the rate box otherwise.
    if (described && PercentText(Box("edEffLife")->text()) == 0 && PercentText(Box("edRate")->text()) == 0)
        return refuse(Box("edEffLife")->isEnabled() ? Box("edEffLife") : Box("edRate"),
                      QStringLiteral("You must enter a depreciation rate as 'Effective life in years' or "
                                     "'Depreciation rate percentage' (see help for further information)."));
    // Passing sets DeletingWorksheet, so no further refresh touches the boxes after they have been
    // checked.
    DeletingWorksheet = true;
}

void TQdpr_02::AssetWorksheetNext(QObject *sender)
{
    const int page = InterviewPosition.pageIndex();
    const QDate acquired = DateOf(Box("edAcqDate")->text());
    // The indexation page, one page on, is needed only with a further assessable amount, the
    // exclusion answered No, and an acquisition before AcceleratedDepreciationEndDate; the
    // worksheet number is remembered so that page reopens this asset.
    if (Box("edBalAdjAss")->NumValue() > kNoValueMarker && Tick("FBAexclNo")->isChecked() &&
        !Tick("FBAexclYes")->isChecked() && acquired.isValid() && acquired < AcceleratedDepreciationEndDate()) {
        MoveTo(page + 1, sender);
        if (FrameWnd)
            FrameWnd->RememberedAssetWorksheetNo = FrameWnd->CurrentWorksheetNo();
    } else {
        // Otherwise the indexation page is skipped for the totals, and its fields 1118, 1123 and
        // 1124 are cleared, so no earlier indexation remains with the asset.
        MoveTo(page + 2, sender);
        for (int f : {1118, 1123, 1124})
            ClearField(f);
    }
    CalcDeclineInValue();
}

// ---- indexation of further costs ---------------------------------------------------

namespace {
// One layout string per column, in the grid's own encoding: date, description, amount, excluded
// amount, CPI, factor and indexed amount.
const QStringList kFurtherCostColumns = {
    QStringLiteral("Date\rincurred|2|2|10|0|F|F|||||-1|0|F|F|F|"),
    QStringLiteral("Description\rof expense|0|0|40|0|F|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("\rAmount|2|1|10|0|F|F|2|F||||-1|0|F|F|F|"),
    QStringLiteral("Excluded\ramount|2|1|10|0|F|F|2|F||||-1|0|F|F|F|"),
    QStringLiteral("\rCPI|2|1|10|0|T|F|1|F||||-1|0|T|F|F|"),
    QStringLiteral("Indexation\rfactor|2|1|10|0|T|F|3|F||||-1|0|T|F|F|"),
    QStringLiteral("Indexed\ramount|2|1|12|0|T|F|2|F||||-1|0|F|F|F|"),
};

// Commas are stripped before parsing, and text that does not parse counts as 0, so a blank cell
// adds nothing.
long double CellAmount(const QString &text)
{
    bool ok = false;
    const long double v = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok ? v : 0;
}
}  // namespace

TQdpr_02d::TQdpr_02d(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQdpr_02d"));
    type_ = CallerType();
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    HelpContext = 1163;
    setWindowTitle(type_ == 10 ? QStringLiteral("Depreciation – Other work related deductions")
                               : WorksheetCaption(type_, false));
    Declare({
        decl::TextLbl("BodyLbl", {10, 3, 610, 60},
                      "<T1>Indexation of further costs<.>\n"
                      "The further balancing adjustment above cost is <V1121>. Enter the further costs of the "
                      "asset to index them to the date of disposal."),
        // The asset's description; it also keeps the frame from taking the
        // worksheet for an empty one when it is stored.
        decl::Edit("edDesc", {10, 270, 250, 21}, 710).Max(30),
        decl::TextLbl("ResultLbl", {10, 300, 610, 60},
                      "Reduction for indexation: <V1123>\nFurther assessable balancing adjustment after indexation: "
                      "<V1124>"),
    });
    Find<TTaxEdit>(QStringLiteral("edDesc"))->setReadOnly(true);
    BodyLbl = Find<TTextLbl>(QStringLiteral("BodyLbl"));
    ResultLbl = Find<TTextLbl>(QStringLiteral("ResultLbl"));
    // Each <V...> tag in the two labels shows the field of that number through FormatCurrency with
    // 0 as its second argument; for example, <V1121> shows field 1121.
    for (TTextLbl *label : {BodyLbl, ResultLbl})
        label->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
            text = FormatCurrency(GetFieldVal(tag, true), 0);
        };
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 70, 610, 195);
    XGrid1->SetColCount(int(kFurtherCostColumns.size()));
    XGrid1->SetTitleLines(2);
    XGrid1->SetDisplay(kFurtherCostColumns);
    // The grid is tied to field 1118 as a whole; clicking in it or leaving it indexes the rows
    // again.
    SetControlTag(XGrid1, 1118);
    XGrid1->OnClick = [this] { IndexFurtherCosts(); };
    XGrid1->OnExit = [this] { IndexFurtherCosts(); };
    // Reopens the asset worksheet that AssetWorksheetNext remembered, or worksheet 2 when none was
    // remembered.
    if (FrameWnd)
        FrameWnd->OpenWorksheet(type_, FrameWnd->RememberedAssetWorksheetNo ? FrameWnd->RememberedAssetWorksheetNo : 2);
}

void TQdpr_02d::FormShow()
{
    // No close validation runs here, and the action panel is hidden while the page shows.
    ValidateCallback = [](QObject *, TCloseAction &) {};
    if (FrameWnd)
        FrameWnd->ActionPanel->hide();
    if (type_ == 10)
        setWindowTitle(QStringLiteral("Decline in value"));
    // Next indexes once more before moving one page on to the totals, so the stored results match
    // the grid as it was left.
    RegisterAnswer([this](QObject *sender) {
        IndexFurtherCosts();
        MoveTo(InterviewPosition.pageIndex() + 1, sender);
    });
    // The cost row is filled before indexing, so it is indexed together with the further costs.
    FillCostForDepreciationRow();
    IndexFurtherCosts();
}

void TQdpr_02d::FillCostForDepreciationRow()
{
    // At least three rows: the two fixed title rows and one for entries.
    if (XGrid1->RowCount() < 3)
        XGrid1->SetRowCount(3);
    XGrid1->SetFixedRows(2);
    // Row 1, the second fixed row, always holds the acquisition date, the caption and the cost
    // from field 746 to two decimals; IndexFurtherCosts starts at row 1, so the cost is indexed
    // too.
    XGrid1->SetCells(0, 1, GetFieldStr(711));
    XGrid1->SetCells(1, 1, QStringLiteral("Cost for depreciation"));
    XGrid1->SetCells(2, 1, QString::number(double(GetFieldVal(746, true)), 'f', 2));
    // The row's caption is drawn as a title (4 pixels in at each side, 2
    // from the top, wrapped): its column and row make room for it whole.
    const QFontMetrics metrics(XGrid1->font());
    const QString caption = XGrid1->Cells(1, 1);
    int longest = 0;
    // The column must fit its longest word plus 12 pixels, so a 90-pixel word widens a 60-pixel
    // column to 102; the column is never narrowed.
    for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longest = std::max(longest, metrics.horizontalAdvance(word));
    if (XGrid1->ColWidths(1) < longest + 12)
        XGrid1->SetColWidths(1, longest + 12);
    // The row must hold the caption wrapped within the column less 8 pixels, plus 6; it is never
    // made shorter.
    const int high = metrics.boundingRect(QRect(0, 0, XGrid1->ColWidths(1) - 8, 1000), Qt::TextWordWrap, caption).height();
    if (XGrid1->RowHeights(1) < high + 6)
        XGrid1->SetRowHeights(1, high + 6);
}

void TQdpr_02d::IndexFurtherCosts()
{
    std::vector<TFurtherCostRow> rows;
    std::vector<int> rowNumbers;
    // Rows whose date cell is blank are skipped, and rowNumbers keeps each used row's grid row so
    // its results go back to the right line.
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        if (XGrid1->Cells(0, row).trimmed().isEmpty())
            continue;
        rows.push_back({DateOf(XGrid1->Cells(0, row)), CellAmount(XGrid1->Cells(2, row)),
                        CellAmount(XGrid1->Cells(3, row))});
        rowNumbers.push_back(row);
    }
    // Indexation works from the disposal date (717), the ratio text (1131), the cost (746) and the
    // amount above cost (1121).
    const TIndexationResult r = dulo::IndexFurtherCosts(rows, DateOf(GetFieldStr(717)), GetFieldStr(1131),
                                                        GetFieldVal(746, true), GetFieldVal(1121, false));
    for (size_t i = 0; i < rows.size(); ++i) {
        // CPI and indexed amounts are written to two decimals, and the factor to three.
        XGrid1->SetCells(4, rowNumbers[i], QString::number(double(rows[i].cpi), 'f', 2));
        XGrid1->SetCells(5, rowNumbers[i], QString::number(double(rows[i].factor), 'f', 3));
        XGrid1->SetCells(6, rowNumbers[i], QString::number(double(rows[i].indexed), 'f', 2));
    }
    SetFieldVal(1123, r.reductionField);
    SetFieldVal(1124, r.furtherAfterIndexation);
    // With an acquisition date, total assessable (719) is the assessable amount less offsets, plus
    // the amount above cost less the reduction when the indexation case applies; for example, 1000
    // - 200 + 500 - 150 = 1150.
    if (!FieldIsEmpty(711)) {
        const long double base = GetFieldVal(1129, true) - GetFieldVal(728, true);
        // The same conditions as in AssetWorksheetNext, read here from the stored fields instead
        // of the boxes.
        const bool further = GetFieldVal(1112, false) > kNoValueMarker && FieldChecked(1114) &&
                             DateOf(GetFieldStr(711)).isValid() &&
                             DateOf(GetFieldStr(711)) < AcceleratedDepreciationEndDate();
        const long double total = further ? base + GetFieldVal(1121, true) - r.reductionField : base;
        SetFieldVal(719, total);
        if (type_ == 12) {
            const long double pp = PercentText(GetFieldStr(1141)), npp = PercentText(GetFieldStr(1142));
            // The total is split only when PP and NPP round to 100: PP takes its rounded share and
            // NPP the rest, so 60% of 1150 gives 690 and 460.
            if (RoundEven(pp + npp) == 100) {
                SetFieldVal(1143, RoundEven(pp * total / 100));
                SetFieldVal(1144, total - RoundEven(pp * total / 100));
            }
        }
    }
    // The labels repaint so their tags show the new field values.
    BodyLbl->update();
    ResultLbl->update();
}

// ---- totals of the type ----------------------------------------------------------------

TQdpr_03::TQdpr_03(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQdpr_03"));
    type_ = CallerType();
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    SetCaption(WorksheetCaption(type_, false), 1165);
    Declare({
        decl::TextLbl("SummaryLbl", {10, 10, 610, 90},
                      "<T1>Totals of all depreciating assets<.>\n"
                      "Total assessable adjustments<X400><V99990>\n"
                      "Total deductible adjustments<X400><V99991>\n"
                      "Total decline in value<X400><V99992>"),
        decl::TextLbl("QuestionLbl", {10, 120, 610, 60},
                      "<s1>Are there any other assets for which depreciation or decline in value can be claimed?\n"
                      "<s2>Are there any other primary production business assets for which depreciation or decline "
                      "in value can be claimed?\n"
                      "<s3>Are there any other business assets for which depreciation or decline in value can be "
                      "claimed?\n"
                      "<s4>Are there any other assets of this rental property for which depreciation or decline in "
                      "value can be claimed?\n"
                      "<s5>Are there any other work-related expense assets for which depreciation or decline in "
                      "value can be claimed?"),
    });
    SummaryLbl = Find<TTextLbl>(QStringLiteral("SummaryLbl"));
    QuestionLbl = Find<TTextLbl>(QStringLiteral("QuestionLbl"));
    // Tags 99990, 99991 and 99992 show fields 927, 928 and 929; any other tag is left as it is.
    SummaryLbl->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        static const int fields[] = {927, 928, 929};
        if (tag >= 99990 && tag <= 99992)
            text = FormatCurrency(GetFieldVal(fields[tag - 99990], true), 0);
    };
    BuildCapitalAllowancesSchedule();
}

void TQdpr_03::FormShow()
{
    // With no type the three totals are set to 0; otherwise WorksheetTotals runs for this type
    // before the summary repaints.
    if (type_ == 0)
        for (int f : {927, 928, 929})
            SetFieldVal(f, 0);
    else
        WorksheetTotals(type_);
    // The question follows the type: section 5 for work-related, 2 for type 11, 3 for type 12, 4
    // for rental, 1 for any other.
    int section = 1;
    if (type_ == 10)
        section = 5;
    else if (type_ == 11)
        section = 2;
    else if (type_ == 12)
        section = 3;
    else if (RentalType(type_))
        section = 4;
    QuestionLbl->SetCurrentSection(section);
    SummaryLbl->update();
    DeletingWorksheet = false;
    RegisterAnswer([this](QObject *sender) { DepreciationTotalsAnswer(sender); });
}

void TQdpr_03::DepreciationTotalsAnswer(QObject *sender)
{
    const int page = InterviewPosition.pageIndex();
    // Yes goes back two pages, to the asset worksheet, for another asset. No stores the totals in
    // the caller's fields and returns to the caller's page; with no type it goes to 5201.
    if (FrameWnd && sender == FrameWnd->BtnYes) {
        MoveTo(page - 2, sender);
    } else if (type_ == 0) {
        MoveTo(5201, sender);
    } else if (type_ == 10) {
        // Field 951 takes 929 plus 928, so 300 and 50 give 350; field 549 takes 927.
        SetFieldVal(951, GetFieldVal(929, false) + GetFieldVal(928, false));
        SetFieldVal(549, GetFieldVal(927, false));
        OtherIncomeCategoryTotals();
        MoveTo(4002, sender);
    } else if (type_ == 11 || type_ == 12) {
        // Both business types fill the same six fields and recalculate before returning to page
        // 1745.
        for (int f : {1363, 1364})
            SetFieldVal(f, GetFieldVal(929, false));
        for (int f : {1365, 1366})
            SetFieldVal(f, GetFieldVal(928, false));
        for (int f : {952, 953})
            SetFieldVal(f, GetFieldVal(927, false));
        RecalculateReturnToFixedPoint();
        MoveTo(1745, sender);
    } else if (RentalType(type_)) {
        if (FrameWnd)
            FrameWnd->ReopenRental = true;
        MoveTo(2403, sender);
    } else {
        MoveTo(page + 1, sender);
    }
    // Whatever the answer, the remembered worksheet number is cleared, so the next indexation page
    // opens worksheet 2 unless a new one is remembered.
    if (FrameWnd)
        FrameWnd->RememberedAssetWorksheetNo = 0;
}

}  // namespace dulo
