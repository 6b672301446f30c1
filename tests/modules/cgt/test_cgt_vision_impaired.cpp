// The capital gains screens in the vision-impaired mode: which captions and
// texts a screen reader reaches with Tab, in which order, and where the cost
// base screen scrolls to once the rollover date is left.
#include "tests/modules/cgt/CGTAssetFixture.h"

#include "store/ProgramState.h"

#include <QScrollArea>
#include <QScrollBar>

namespace dulo {
namespace {

class CGTVisionImpaired : public test::CGTAssetTest {
protected:
    void SetUp() override
    {
        CGTAssetTest::SetUp();
        VisionImpairedMode = true;
    }
    void TearDown() override
    {
        VisionImpairedMode = false;
        CGTAssetTest::TearDown();
    }
    // The controls Tab reaches on the screen shown, in order.
    QStringList TabStops() const
    {
        QWidget *screen = frame_->CurrentScreen();
        QStringList names;
        for (QWidget *w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
            if (!screen->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(screen) ||
                !w->isEnabled() || w->objectName().isEmpty())
                continue;
            if (names.contains(w->objectName()))
                break;
            names.append(w->objectName());
        }
        return names;
    }
};

TEST_F(CGTVisionImpaired, TextsAreTabStopsInReadingOrder)
{
    struct Case {
        int page;
        int kind;
        QStringList stops;
    };
    const QStringList question{QStringLiteral("TextLbl1")};
    const Case cases[] = {
        // questions and notices: their texts are read in place
        {2004, 0, question},
        {2125, 0, question},
        {2126, 0, question},
        {2088, 0, question},
        {2006, 0, question},
        {2007, 0, question},
        {2017, 0, question},
        {2018, 0, question},
        {2032, 0, question},
        {2081, 0, question},
        {2096, 0, question},
        {2102, 0, {"TextLbl1", "AttentionLbl"}},
        {2005, 0, {"HeadingLbl", "TextLbl1", "TextLbl2", "ProceedsLbl", "ProceedsEdit", "CostsLbl", "CostsEdit"}},
        // registration: the description and type captions are read with their boxes
        {2009,
         451,
         {"TitleLbl", "AssetTypeLbl", "ExamplesLbl", "DescEdit", "TypeTextComboBox", "AcqLbl", "DateofAcqEdit"}},
        {2045,
         458,
         {"TitleLbl", "AssetTypeLbl", "ExamplesLbl", "DescEdit", "TypeTextComboBox", "AcqLbl", "DateofAcqEdit",
          "DepnAssetsLbl"}},
        // cost base: the questions that cannot be answered yet are skipped
        {2010,
         451,
         {"TitleLbl", "HeaderLbl", "ExplanationLbl", "EffectiveDateLbl", "EffectiveDateEdit", "RolloverDateLbl",
          "DateofRolloverEdit", "NonIndexedLbl", "AssetDisCostBaseEdit", "ReducedLbl", "AssetRedCostBaseEdit"}},
        // tables: the help text follows the cursor and is no stop
        {2011, 451, {"TitleLbl", "TextLbl1", "XGrid1"}},
        {2012,
         451,
         {"TitleLbl", "AssetNameLabel", "BodyLbl", "EventLbl", "EventEdit", "TypeLbl", "VIAssetTypeEdit", "XGrid1"}},
        {2025, 452, {"TitleLbl", "TextLbl3", "BodyLbl", "EventLbl", "EventEdit", "XGrid1"}},
        // event: the reader's copy of the disabled type list comes where the list is
        {2013,
         451,
         {"TitleLbl", "HeaderLbl", "BodyLbl", "VIAssetTypeEdit", "DateofCGTEventEdit", "CapitalProceedsEdit",
          "YellowLbl"}},
        {2014,
         451,
         {"SectionLbl", "AssetNameLbl", "DescriptionLbl", "TextLbl3", "Q2YesCheckBox", "Q2NoCheckBox", "Q1Lbl",
          "Q1CheckBox"}},
        // receipts: the explanation is no stop; the H2 receipt reads its headings only
        {2075,
         457,
         {"AssetTypeLbl", "HeadingLbl", "DetailsLbl", "DescLbl", "DescEdit", "ProceedsLbl", "ProceedsEdit", "CostsLbl",
          "CostsEdit", "GainLbl", "LossLbl", "TypeLbl", "TypeTextComboBox", "TextLbl3", "Q2YesCheckBox", "Q2NoCheckBox",
          "TextLbl4"}},
        {2097, 462, {"AssetTypeLbl", "HeadingLbl", "DetailsLbl", "DescEdit", "ProceedsEdit", "CostsEdit"}},
    };
    for (const Case &c : cases) {
        StartAsset(c.page, c.kind,
                   c.kind ? Asset(QStringLiteral("SA"), QStringLiteral("01/01/2000")) : std::function<void()>{});
        ASSERT_EQ(Shown(), c.page);
        EXPECT_EQ(TabStops(), c.stops) << c.page << " " << ShownClass().toStdString();
    }
}

TEST_F(CGTVisionImpaired, TheCostBaseScrollsToItsQuestions)
{
    const auto scroll = [this] { return Get<QScrollArea>("ScrollBox")->verticalScrollBar()->value(); };
    StartAsset(2010, 451, Asset(QStringLiteral("SA"), QStringLiteral("01/01/2000")));
    EXPECT_EQ(scroll(), 154);
    Get<QScrollArea>("ScrollBox")->verticalScrollBar()->setValue(0);
    Type("DateofRolloverEdit", QStringLiteral("21/09/1999"));
    EXPECT_EQ(scroll(), 154);
    // With the date the question captions come back between their boxes.
    EXPECT_EQ(TabStops().mid(6, 7),
              (QStringList{"DateofRolloverEdit", "DeceasedLbl", "DeceasedCheckBoxYes", "DeceasedCheckBoxNo",
                           "PreLegalLbl", "PreLegalYesCheckBox", "PreLegalNoCheckBox"}));

    // Outside the mode the screen opens at its top.
    VisionImpairedMode = false;
    StartAsset(2010, 451, Asset(QStringLiteral("SA"), QStringLiteral("01/01/2000")));
    EXPECT_EQ(scroll(), 0);
    Type("DateofRolloverEdit", QStringLiteral("01/01/1999"));
    EXPECT_EQ(scroll(), 154);
}

}  // namespace
}  // namespace dulo
