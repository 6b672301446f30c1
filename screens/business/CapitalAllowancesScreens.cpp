/*
 * Builds the capital allowances schedule of page 1731: a scrolled panel laid out from a static
 * table of lettered lines, each either an amount box tied to a field or a Yes/No pair of ticks
 * tied to two fields. Construction first calls BuildCapitalAllowancesSchedule, then reads the
 * business depreciation worksheets (type 12) to decide whether the figures came from them, and
 * picks the heading text to match. FormShow makes every box read-only and every tick disabled in
 * that case, so the schedule is only shown. Any answer moves to the first page of the next
 * section.
 */
#include "screens/business/CapitalAllowancesScreens.h"

#include "framework/FrameOperations.h"
#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "program/FrameWnd.h"
#include "store/DepreciationSchedule.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

namespace dulo {

namespace {

// One lettered line of the schedule; a non-null heading starts a new part above it, and a field of
// 0 makes the line a Yes/No pair tied to the yes and no fields instead of an amount box.
struct TScheduleLine {
    const char *heading;   // the part's heading before the line, or null
    const char *letter;
    int field;             // 0 for a Yes/No pair
    const char *text;
    int yes = 0, no = 0;
};

// Lines are laid out in table order, top to bottom; letters start again at A in part D, so object
// names are built from field numbers, which are unique, and never from letters.
const TScheduleLine kLines[] = {
    {"A Depreciating assets first deducted in the income year", "A", 711,
     "Total cost of depreciating assets (excluding motor vehicles), assets each costing less than $1,000"},
    {nullptr, "B", 712, "Total cost of depreciating assets (excluding motor vehicles), assets each costing $1,000 or "
                        "more"},
    {nullptr, "C", 713, "Total cost of motor vehicles"},
    {nullptr, "D", 0, "Self-assessed effective life of any of these assets?", 715, 714},
    {nullptr, "E", 716, "Total cost of assets for which effective life self-assessed: depreciating assets (excluding "
                        "motor vehicles)"},
    {nullptr, "F", 717, "Total cost of assets for which effective life self-assessed: motor vehicles"},
    {"B For all depreciating assets", "G", 718, "Total assessable balancing adjustments amounts"},
    {nullptr, "H", 719, "Total deductible balancing adjustments amounts"},
    {nullptr, "I", 720, "Total deduction for decline in value – prime cost method"},
    {nullptr, "J", 721, "Total deduction for decline in value – diminishing value method"},
    {nullptr, "K", 722, "Total adjustable values at end of income year"},
    {nullptr, "L", 734, "Closing pool balance for previous income year (low-value pool)"},
    {nullptr, "M", 727, "Total cost of low-cost assets allocated to pool"},
    {nullptr, "N", 728, "Total opening adjustable values of low-value assets allocated to pool"},
    {nullptr, "O", 735, "Total second elements of cost amounts allocated to pool"},
    {nullptr, "P", 729, "Closing pool balance for this income year"},
    {nullptr, "Q", 736, "Total termination values of pooled assets for which balancing adjustment event occurred"},
    {nullptr, "R", 0, "Did you recalculate effective life for any of your assets this income year?", 731, 730},
    {nullptr, "S", 732, "Total opening adjustable values of assets for which effective life recalculated: depreciating "
                        "assets (excluding motor vehicles)"},
    {nullptr, "T", 733, "Total opening adjustable values of assets for which effective life recalculated: motor "
                        "vehicles"},
    {"C Project pools", "U", 737, "Number of project pools"},
    {nullptr, "V", 738, "Total closing pool values for previous income year"},
    {nullptr, "W", 739, "Total closing pool values for this income year"},
    {nullptr, "X", 740, "Total amounts incurred for environmental assessments"},
    {nullptr, "Y", 741, "Total mining capital expenditure and transport capital expenditure"},
    {nullptr, "Z", 742, "Total of other project amounts"},
    {"D Entities engaged in exploration or prospecting", "A", 743,
     "Total deduction for decline in value of intangible depreciating assets used in exploration or prospecting"},
    {nullptr, "B", 744,
     "Total deduction for decline in value of other depreciating assets used in exploration or prospecting"},
};

}  // namespace

TQdpr_BL::TQdpr_BL(QWidget *parent) : TBusinessScreen(parent, "TQdpr_BL", false)
{
    HelpContext = 1171;
    Declare({decl::TextLbl("HeadingLbl", {10, 3, 610, 50},
                           "<s1>You meet the requirements for lodging a capital allowances schedule. Complete the "
                           "schedule below.\n"
                           "<s2>Dulo has all the information it needs for the capital allowances schedule; it is "
                           "summarised below.")});
    // The scroll area and its panel are made by hand rather than declared, so every schedule
    // control below is created on that panel directly.
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setGeometry(0, 56, 625, 340);
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlSchedule"));
    // top is the running y position on the panel, growing by 26 after a heading and by 38 after
    // each line; part counts the headings, giving lblPart1 to lblPart4 for the four parts in the
    // table.
    int top = 4, part = 0;
    const QColor orange(255, 128, 0);
    for (const TScheduleLine &line : kLines) {
        if (line.heading) {
            auto *heading = new QLabel(QString::fromUtf8(line.heading), panel);
            heading->setObjectName(QStringLiteral("lblPart") + QString::number(++part));
            heading->setFocusPolicy(Qt::NoFocus);
            heading->setAutoFillBackground(true);
            QPalette p = heading->palette();
            p.setColor(QPalette::Window, orange);
            p.setColor(QPalette::WindowText, Qt::white);
            heading->setPalette(p);
            heading->setGeometry(0, top, 600, 20);
            top += 26;
        }
        auto *letter = new QLabel(QLatin1String(line.letter), panel);
        letter->setGeometry(4, top + 2, 16, 17);
        auto *text = new QLabel(QString::fromUtf8(line.text), panel);
        text->setWordWrap(true);
        text->setGeometry(24, top, 440, 34);
        if (line.field) {
            auto *box = new TTaxEdit(panel);
            box->setObjectName(QStringLiteral("edt") + QString::number(line.field));
            // Field 737, the number of project pools, is a plain number of at most 7 characters;
            // every other box is currency of at most 8.
            box->SetNumericType(line.field == 737 ? ntNumeric : ntCurrency);
            box->SetMaxLength(line.field == 737 ? 7 : 8);
            box->setGeometry(480, top + 2, 100, 21);
            SetControlTag(box, line.field);
            // Leaving the last box of a part brings the next part into view
            // for screen reader users, who cannot see where the focus went.
            int scrollTo = 0;
            // Three boxes, fields 716, 722 and 733, carry a fixed scroll offset; the lambda
            // captures it by value, and VisionImpairedMode is tested when the box is left, not
            // when it is built, so a mode change takes effect without rebuilding.
            if (line.field == 716)
                scrollTo = 252;
            else if (line.field == 722)
                scrollTo = 462;
            else if (line.field == 733)
                scrollTo = 818;
            if (scrollTo)
                events::OnExit(box, [this, scrollTo] {
                    if (VisionImpairedMode)
                        ScrollBox->verticalScrollBar()->setValue(scrollTo);
                });
        } else {
            // A Yes/No line gets a group box named after its yes field holding two ticks, each
            // tagged with its own field; clicking either passes it to UncheckOtherCheckBoxes.
            auto *group = new QGroupBox(panel);
            group->setObjectName(QStringLiteral("grp") + QString::number(line.yes));
            group->setGeometry(470, top, 130, 28);
            auto *yes = new QCheckBox(QStringLiteral("Yes"), group);
            yes->setObjectName(QStringLiteral("cb") + QString::number(line.yes));
            yes->setGeometry(8, 6, 50, 17);
            SetControlTag(yes, line.yes);
            auto *no = new QCheckBox(QStringLiteral("No"), group);
            no->setObjectName(QStringLiteral("cb") + QString::number(line.no));
            no->setGeometry(66, 6, 50, 17);
            SetControlTag(no, line.no);
            for (QCheckBox *box : {yes, no})
                connect(box, &QCheckBox::clicked, this, [box] { UncheckOtherCheckBoxes(box, false); });
        }
        top += 38;
    }
    // The panel takes the full height reached by top, so the scroll area can reach the last line
    // of part D.
    panel->resize(600, top);
    ScrollBox->setWidget(panel);
    AddVisionImpairedNotice(this, {10, 400, 600, 17});

    // fromWorksheets_ stays false unless worksheet list 12 has entries and totalling them leaves
    // BusinessAssetsInUse set; an empty list skips the totals altogether.
    BuildCapitalAllowancesSchedule();
    // Whether the business depreciation worksheets hold data, from the
    // worksheets as they are now (the flag is kept only by their totals).
    if (WorksheetListNotEmpty(12)) {
        WorksheetTotals(12);
        fromWorksheets_ = BusinessAssetsInUse;
    }
    // Section 2 of the heading says the schedule was filled from the worksheets and is only
    // summarised; section 1 asks for it to be completed by hand.
    Find<TTextLbl>(QStringLiteral("HeadingLbl"))->SetCurrentSection(fromWorksheets_ ? 2 : 1);
    // The page works on worksheet 1 of type 13, the schedule's own worksheet.
    if (FrameWnd)
        FrameWnd->OpenWorksheet(13, 1);
}

void TQdpr_BL::FormShow()
{
    // Every showing starts at the top of the schedule, and the validation callback is replaced by
    // one that does nothing, so closing the page runs no checks of its own.
    ScrollBox->verticalScrollBar()->setValue(0);
    ValidateCallback = [](QObject *, TCloseAction &) {};
    // With figures from the worksheets, every box is read-only and every tick disabled, so nothing
    // on the schedule can be made to differ from the worksheets.
    if (fromWorksheets_) {
        for (TTaxEdit *box : findChildren<TTaxEdit *>())
            box->setReadOnly(true);
        for (QCheckBox *box : findChildren<QCheckBox *>())
            box->setEnabled(false);
    }
    // Any answer moves to page 01 of the next section: from section 17 that is (17 + 1) * 100 + 1
    // = 1801.
    RegisterAnswer([](QObject *sender) { MoveTo((InterviewPosition.section + 1) * 100 + 1, sender); });
    // In the vision-impaired mode the heading joins the tab order first and takes the focus, so a
    // screen reader starts by reading which of the two headings applies.
    if (VisionImpairedMode) {
        auto *heading = Find<TTextLbl>(QStringLiteral("HeadingLbl"));
        heading->setFocusPolicy(Qt::TabFocus);
        SetChildTabOrder(heading, 0, this);
        heading->setFocus();
    }
}

}  // namespace dulo
