// The question run of the capital gains interview: which page each answer
// reaches, the progress stage it leaves and the worksheets it offers to delete.
#include "tests/modules/shell/ModuleFixture.h"

#include "modules/cgt/CGTModule.h"
#include "modules/cgt/CGTScreenFactory.h"

#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace dulo {
namespace {

class CGTQuestionRun : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return cgt::CGTModuleConfig(); }

    // Presses Yes (true) or No on the page shown.
    void Answer(bool yes) { Click(yes ? frame_->BtnYes : frame_->BtnNo); }
    void StoreList(int field) { SetFieldLst(field, QStringList{QStringLiteral("a worksheet")}); }
};

TEST_F(CGTQuestionRun, NoToEveryQuestion)
{
    Start(2126, {2001});
    QList<int32_t> reached{Shown()};
    QStringList classes{ShownClass()};
    // The questions end at the manual calculation table.
    while (Shown() > 0 && Shown() != 2101) {
        Answer(false);
        reached.append(Shown() > 0 ? Shown() : shell::FailedScreenIndex);
        classes.append(ShownClass());
    }
    EXPECT_EQ(reached, (QList<int32_t>{2126, 2006, 2018, 2031, 2042, 2052, 2062, 2072, 2096, 2101}));
    EXPECT_EQ(classes.mid(0, 9), (QStringList{"TQCGT_CeaseResidency", "TQCGT_39a", "TQCGT_03a", "TQCGT_43a", "TQCGT_80",
                                               "TQCGT_45a", "TQCGT_47a", "TQCGT_49a", "TQCGT_35"}));
    EXPECT_EQ(GetFieldVal(588), 13);
    EXPECT_TRUE(dialogs_.shown().empty());
    for (int list = 1202; list <= 1220; ++list)
        EXPECT_TRUE(FieldIsEmpty(list)) << list;
    EXPECT_EQ(ShownClass(), "TQCGT02_05");
    EXPECT_EQ(host_.back, 0);
}

TEST_F(CGTQuestionRun, YesRoutesIntoEachGroup)
{
    // page, answer Yes: page reached (its screen may belong to a later build), kind set.
    struct Case { int page; int reached; int kind; };
    const Case cases[] = {
        {2006, 2007, 0}, {2007, 2009, 451}, {2018, 2019, 0}, {2020, 2022, 452}, {2031, 2032, 0},
        {2033, 2035, 454}, {2042, 2043, 0}, {2043, 2045, 458}, {2052, 2053, 0}, {2053, 2055, 455},
        {2062, 2063, 0}, {2063, 2065, 456}, {2072, 2073, 0}, {2073, 2075, 457}, {2096, 2097, 462},
        // another-event questions go back to the kind's registration page
        {2017, 2009, 0}, {2030, 2022, 0}, {2041, 2035, 0}, {2051, 2045, 0}, {2061, 2055, 0},
        {2071, 2065, 0}, {2081, 2075, 0},
    };
    for (const Case &c : cases) {
        main_.reset();
        shell::FailedScreenIndex = 0;
        Start(c.page, {2001});
        ASSERT_EQ(Shown(), c.page);
        frame_->SelectedWorksheetType = 0;
        frame_->EditExistingWorksheet = true;
        Answer(true);
        EXPECT_EQ(Shown() > 0 ? Shown() : shell::FailedScreenIndex, c.reached) << c.page;
        if (c.kind) {
            EXPECT_EQ(frame_->SelectedWorksheetType, c.kind) << c.page;
        }
    }
}

TEST_F(CGTQuestionRun, NextOnTheNextOnlyScreens)
{
    struct Case { int page; int reached; };
    for (const Case &c : {Case{2004, 2125}, Case{2032, 2033}}) {
        main_.reset();
        shell::FailedScreenIndex = 0;
        Start(c.page, {2001});
        EXPECT_FALSE(frame_->BtnYes->isVisible());
        Click(frame_->BtnNext);
        EXPECT_EQ(Shown() > 0 ? Shown() : shell::FailedScreenIndex, c.reached) << c.page;
    }
}

TEST_F(CGTQuestionRun, AnotherEventStartsANewAssetAndRightsLeaveForH2)
{
    // The last asset stays selected until the another-event question shows.
    Start(2033, {2001});
    EmptyCurrentWorksheetFields();
    SetFieldStr(710, QStringLiteral("Unit 4 Smith St"));
    frame_->SaveWorksheet(454, 1);
    frame_->EditExistingWorksheet = true;
    frame_->SelectedWorksheetNo = 1;
    frame_->SelectedWorksheetType = 454;
    Go(2041);
    EXPECT_FALSE(frame_->EditExistingWorksheet);
    Answer(true);
    EXPECT_EQ(Shown(), 2035);
    auto *registration = frame_->CurrentScreen()->findChild<QLineEdit *>(QStringLiteral("DescEdit"));
    ASSERT_TRUE(registration);
    EXPECT_TRUE(registration->text().isEmpty());
    main_.reset();
    // No on the last rights question reaches the H2 question from either entry.
    for (const QList<int32_t> &history : {QList<int32_t>{2001, 2072, 2073, 2075}, QList<int32_t>{2001, 2041, 2075}}) {
        main_.reset();
        Start(2081, history);
        Answer(false);
        EXPECT_EQ(Shown(), 2096);
        EXPECT_EQ(ShownClass(), "TQCGT_35");
    }
}

TEST_F(CGTQuestionRun, TheStageOnlyRises)
{
    struct Case { int page; bool yes; std::optional<int> before; int after; };
    const Case cases[] = {
        {2031, true, 7, 7}, {2031, false, 3, 5}, {2006, true, {}, 1}, {2018, true, 1, 2}, {2018, false, 1, 4},
        {2018, false, 9, 9}, {2072, false, 7, 8}, {2096, false, 12, 13}, {2017, true, 0, 0},
    };
    for (const Case &c : cases) {
        main_.reset();
        shell::FailedScreenIndex = 0;
        ClearField(588);
        if (c.before)
            SetFieldVal(588, *c.before);
        Start(c.page, {2001});
        Answer(c.yes);
        EXPECT_EQ(GetFieldVal(588, false), c.after) << c.page << (c.yes ? " Yes" : " No");
    }
}

TEST_F(CGTQuestionRun, NoOffersTheKindsWorksheetsOnceAndMovesOnEitherWay)
{
    struct Case { int page; QList<int> lists; int reached; };
    const Case cases[] = {
        {2006, {1202}, 2018},
        {2007, {1202}, 2018},
        {2018, {1203, 1204, 1215}, 2031},
        {2018, {1204}, 2031},
        {2031, {1205}, 2042},
        {2096, {1213}, 2101},
    };
    for (const Case &c : cases) {
        for (TModalResult reply : {mrYes, mrNo}) {
            main_.reset();
            shell::FailedScreenIndex = 0;
            dialogs_.clear();
            for (int f : c.lists)
                StoreList(f);
            StoreList(1202);
            Start(c.page, {2001});
            dialogs_.answer(reply);
            Answer(false);
            EXPECT_EQ(dialogs_.shown().size(), 1u) << c.page;
            EXPECT_EQ(dialogs_.texts().value(0),
                      "Data exists for this item\r\rAre you sure you want to delete it?\r\r"
                      "If you select 'Yes' all data for this item will be lost");
            EXPECT_EQ(Shown() > 0 ? Shown() : shell::FailedScreenIndex, c.reached) << c.page;
            for (int f : c.lists)
                EXPECT_EQ(FieldIsEmpty(f), reply == mrYes) << c.page << " " << f;
            if (c.page != 2006 && c.page != 2007) {
                EXPECT_FALSE(FieldIsEmpty(1202)) << c.page;
            }
        }
    }
}

TEST_F(CGTQuestionRun, AStageHeldAsTextBecomesAnEmptyNumber)
{
    SetFieldStr(588, QStringLiteral("five"));
    Start(2006, {2001});
    EXPECT_EQ(GetFieldType(588), dtNumeric);
    EXPECT_TRUE(FieldIsEmpty(588));
    Answer(false);
    EXPECT_EQ(GetFieldVal(588), 1);
}

TEST_F(CGTQuestionRun, AStageRaisedEarlierSurvivesTheSharesQuestionShownAgain)
{
    Start(2006, {2001});
    Answer(true);
    ASSERT_EQ(Shown(), 2007);
    ASSERT_EQ(GetFieldVal(588), 1);
    Click(frame_->BtnPrev);
    ASSERT_EQ(Shown(), 2006);
    EXPECT_EQ(GetFieldVal(588), 1);
}

TEST_F(CGTQuestionRun, GoingBackAnswersNothing)
{
    Start(2031, {2001, 2006, 2018});
    frame_->GoingBack = true;
    Answer(true);
    frame_->GoingBack = false;
    EXPECT_EQ(Shown(), 2031);
    EXPECT_TRUE(FieldIsEmpty(588));
}

}  // namespace
}  // namespace dulo
