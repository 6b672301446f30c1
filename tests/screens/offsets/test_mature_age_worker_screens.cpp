// T11 and T12: the landcare offset brought forward and the mature age worker
// screen's sections by residency, age and net income from working.
#include "tests/screens/ScreenFlow.h"

#include "framework/Textlbl.h"
#include "program/FrameWnd.h"
#include "screens/offsets/MatureAgeWorkerScreens.h"
#include "store/DuloFields.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

TEST_F(ScreenFlowTest, LandcareOffsetFlow)
{
    const QString dataExists = QStringLiteral(
        "Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for this "
        "item will be lost");
    const TFlowCase cases[] = {
        {"Yes and the amount", "", 6501, "Yes; type TaxEdit1 500; Next", 6510, "955 = 500", {}},
        {"No with nothing stored asks nothing", "", 6501, "No", 6510, "955 = empty", {}},
        {"No declined stays", "955 = 500\n", 6501, "answer No; No", 6501, "955 = 500", {dataExists}},
        {"No accepted empties", "955 = 500\n", 6501, "answer Yes; No", 6510, "955 = empty", {dataExists}},
        {"6510 leads to the entrepreneurs screens", "2 = yes\n", 6510, "Next", 6551, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, MatureAgeWorkerSections)
{
    struct Row {
        const char *name;
        QString preset;
        int section;
        int help;
        QString shown;  // a text the section shows, empty for none
    };
    const Row rows[] = {
        {"non-resident of any age", "27 = \"01/01/1940\"\n2051 = 20000\n", 1, 291, {}},
        {"resident born 01/07/1953 is 54", "2 = yes\n27 = \"01/07/1953\"\n2051 = 20000\n", 2, 291, {}},
        {"resident 55, income just under the limit", "2 = yes\n27 = \"30/06/1953\"\n2051 = 62999\n", 4, 543,
         QStringLiteral("62,999")},
        {"resident 55, income at the limit", "2 = yes\n27 = \"30/06/1953\"\n2051 = 63000\n", 3, 543,
         QStringLiteral("63,000")},
        {"resident 55, no income from working", "2 = yes\n27 = \"30/06/1953\"\n", 3, 543, {}},
        {"resident 55, income rounds below 1", "2 = yes\n27 = \"30/06/1953\"\n2051 = 0.4\n", 3, 543, {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        Preset(r.preset);
        ShowFresh(6510);
        ASSERT_EQ(ShownClass(), "TMAWTO_01");
        auto *label = Control<TTextLbl>("mawtoTextLbl");
        EXPECT_EQ(label->CurrentSection(), r.section);
        EXPECT_EQ(FrameWnd->CurrentScreen()->HelpContext, r.help);
        if (!r.shown.isEmpty()) {
            QString text;
            label->OnScreenTag(label, 1, text);
            EXPECT_TRUE(text.contains(r.shown)) << text.toStdString();
        }
    }
}

TEST(MatureAgeWorker, SectionRules)
{
    EXPECT_EQ(MatureAgeWorkerSection(false, 70, 20000), 1);
    EXPECT_EQ(MatureAgeWorkerSection(true, 54, 20000), 2);
    EXPECT_EQ(MatureAgeWorkerSection(true, 55, 0.99L), 3);
    EXPECT_EQ(MatureAgeWorkerSection(true, 55, 1), 4);
    EXPECT_EQ(MatureAgeWorkerSection(true, 80, 62999.99L), 4);
}

}  // namespace
}  // namespace dulo
