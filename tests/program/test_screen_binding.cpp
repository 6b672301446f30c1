// Controls bound to fields by their tag, and the worksheet panel's moves
// between the worksheet lists and the current-worksheet fields.
#include "tests/program/ProgramFixture.h"

#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "store/Worksheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace dulo {
namespace {

using test::ProgramTest;

template <class T> T *Bound(QWidget *parent, int field)
{
    auto *w = new T(parent);
    SetControlTag(w, field);
    return w;
}

TEST_F(ProgramTest, ControlsLoadAndStoreByTheirKind)
{
    QWidget screen;
    auto *amount = Bound<TTaxEdit>(&screen, 163);
    amount->SetNumericType(ntCurrency);
    auto *text = Bound<TTaxEdit>(&screen, 262);
    auto *combo = Bound<QComboBox>(&screen, 2040);
    combo->addItems({"AAA first", "BBB second"});
    combo->setProperty("MaxLength", 3);
    auto *check = Bound<QCheckBox>(&screen, 2444);
    auto *memo = Bound<QPlainTextEdit>(&screen, 2045);
    auto *label = Bound<QLabel>(&screen, 164);
    auto *unbound = Bound<TTaxEdit>(&screen, 2475);

    SetFieldVal(163, 1234);
    SetFieldStr(262, "Citizen");
    SetFieldStr(2040, "BBB");
    SetFieldChecked(2444);
    SetFieldVal(164, 0.0011L);   // a typed zero shows nothing
    TFrameWnd::LoadControlsFromFields(&screen);
    EXPECT_EQ(amount->NumValue(), 1234);
    EXPECT_EQ(text->text(), "Citizen");
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(label->text(), "");

    amount->SetNumValue(99);
    text->setText("Other");
    combo->setCurrentIndex(0);
    check->setChecked(false);
    memo->setPlainText("first line\nsecond line");
    unbound->setText("nothing");
    TFrameWnd::StoreControlsToFields(&screen);
    EXPECT_EQ(GetFieldVal(163), 99);
    EXPECT_EQ(GetFieldStr(262), "Other");
    EXPECT_EQ(GetFieldStr(2040), "AAA");
    EXPECT_FALSE(FieldChecked(2444));
    // The memo's lines become one line with a blank between them.
    ASSERT_NE(GetFieldLst(2045), nullptr);
    EXPECT_EQ(*GetFieldLst(2045), QStringList{"first line second line"});

    memo->clear();
    TFrameWnd::LoadControlsFromFields(&screen);
    EXPECT_EQ(memo->toPlainText(), "first line second line");
}

// A radio pair is checked exactly as its fields are, also when neither is.
TEST_F(ProgramTest, RadioPairLoadsCheckedExactlyWhenItsFieldIs)
{
    QWidget screen;
    auto *r1 = Bound<QRadioButton>(&screen, 2443);
    auto *r2 = Bound<QRadioButton>(&screen, 2444);
    struct Case { bool field1, field2, r1, r2; } cases[] = {
        {false, false, false, false},
        {true, false, true, false},
        {false, true, false, true},
        {false, false, false, false},
    };
    r1->setChecked(true);
    for (const Case &c : cases) {
        c.field1 ? SetFieldChecked(2443) : SetFieldUnchecked(2443);
        c.field2 ? SetFieldChecked(2444) : SetFieldUnchecked(2444);
        TFrameWnd::LoadControlsFromFields(&screen);
        EXPECT_EQ(r1->isChecked(), c.r1) << c.field1 << c.field2;
        EXPECT_EQ(r2->isChecked(), c.r2) << c.field1 << c.field2;
        EXPECT_TRUE(r1->autoExclusive());
    }
}

// Three worksheets of a kind in the list field; the current-worksheet fields
// 750 and 1200 belong to a worksheet like the others.
void FillWorksheets(int type)
{
    TFieldCell *cell = FieldCell(kWorksheetListBase + type);
    cell->type = dtWorksheet;
    cell->worksheets = std::make_unique<TWorksheetList>();
    EmptyCurrentWorksheetFields();
    for (int n = 1; n <= 3; ++n) {
        SetFieldStr(710, QStringLiteral("Property %1").arg(n));
        SaveWorksheet(type, n);
    }
    TWorksheetList *list = WorksheetList(type);
    for (int field : {750, 1200}) {
        auto rec = std::make_unique<TWorksheetRecord>();
        rec->worksheet = 1;
        rec->field = field;
        rec->cell.type = dtString;
        rec->cell.heapText = std::make_unique<QString>(QStringLiteral("only in one"));
        list->push_back(std::move(rec));
    }
}

TEST_F(ProgramTest, NothingOfOneWorksheetLeaksIntoTheNext)
{
    frame_->DiscardScreen();   // a shown screen without edit boxes stores every worksheet as empty
    FillWorksheets(10);
    frame_->OpenWorksheet(10, 1);
    EXPECT_EQ(GetFieldStr(710), "Property 1");
    EXPECT_EQ(GetFieldStr(750), "only in one");
    EXPECT_EQ(GetFieldStr(1200), "only in one");
    ASSERT_EQ(frame_->lstPickList->count(), 4);
    EXPECT_EQ(frame_->lstPickList->item(3)->text(), "** Create new worksheet **");

    frame_->lstPickListClick(1);
    EXPECT_EQ(GetFieldStr(710), "Property 2");
    EXPECT_TRUE(FieldIsEmpty(750));
    EXPECT_TRUE(FieldIsEmpty(1200));

    frame_->lstPickListClick(0);
    frame_->StartNewWorksheet();
    EXPECT_TRUE(FieldIsEmpty(750));
    EXPECT_EQ(frame_->CurrentWorksheetNo(), 4);

    frame_->OpenWorksheet(10, 1);
    frame_->CloseWorksheet();
    EXPECT_TRUE(FieldIsEmpty(750));
    EXPECT_TRUE(FieldIsEmpty(1200));
    EXPECT_FALSE(frame_->WorksheetOpen());
}

// A list that holds as many worksheets as a return can keep opens on its
// last one; asking for a new one is refused with a message, and no number
// past the limit is ever stored (65,536 wrapped to worksheet 0).
TEST_F(ProgramTest, NoWorksheetPastTheLastNumberAReturnCanHold)
{
    frame_->DiscardScreen();
    TFieldCell *cell = FieldCell(kWorksheetListBase + 4);
    cell->type = dtWorksheet;
    cell->worksheets = std::make_unique<TWorksheetList>();
    for (int n = 1; n <= kMaxWorksheetNumber; ++n) {
        auto rec = std::make_unique<TWorksheetRecord>();
        rec->worksheet = uint16_t(n);
        rec->field = 710;
        rec->cell.type = dtString;
        rec->cell.heapText = std::make_unique<QString>(QStringLiteral("Property %1").arg(n));
        cell->worksheets->push_back(std::move(rec));
    }
    EmptyCurrentWorksheetFields();
    SetFieldStr(710, "One too many");
    SaveWorksheet(4, kMaxWorksheetNumber + 1);
    const TWorksheetList *list = WorksheetList(4);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), size_t(kMaxWorksheetNumber));
    EXPECT_TRUE(std::none_of(list->begin(), list->end(), [](const auto &r) { return r && r->worksheet == 0; }));

    frame_->OpenWorksheetList(4);
    EXPECT_EQ(frame_->CurrentWorksheetNo(), kMaxWorksheetNumber);
    EXPECT_EQ(GetFieldStr(710), "Property 65535");
    ASSERT_EQ(frame_->lstPickList->count(), kMaxWorksheetNumber + 1);
    EXPECT_EQ(frame_->lstPickList->item(kMaxWorksheetNumber)->text(), "** Create new worksheet **");

    dialogs_.clear();
    frame_->lstPickListClick(kMaxWorksheetNumber);   // the new-worksheet row
    ASSERT_EQ(dialogs_.texts().size(), 1);
    EXPECT_TRUE(dialogs_.texts()[0].contains("at most 65,535 worksheets")) << dialogs_.texts()[0].toStdString();
    EXPECT_EQ(frame_->CurrentWorksheetNo(), kMaxWorksheetNumber);
    frame_->CloseWorksheet();
}

TEST_F(ProgramTest, DeletingARentalPropertyWithAnImpossibleDepreciationType)
{
    struct Case { long double field744; int questions; };
    const Case cases[] = {{0, 1}, {70000, 1}, {-3, 1}, {185, 2}};
    frame_->DiscardScreen();
    for (const Case &c : cases) {
        ClearAllFields();
        FillWorksheets(4);
        frame_->OpenWorksheet(4, 2);
        // The property's depreciation type travels with its worksheet.
        SetFieldVal(744, c.field744);
        SaveWorksheet(4, 2);
        frame_->OpenWorksheet(4, 2);
        dialogs_.clear();
        dialogs_.answer(mrYes);
        dialogs_.answer(mrYes);
        frame_->btnRemoveClick();
        EXPECT_EQ(int(dialogs_.shown().size()), c.questions) << double(c.field744);
        ASSERT_EQ(frame_->lstPickList->count(), 3) << double(c.field744);
        EXPECT_EQ(frame_->lstPickList->item(1)->text(), "Property 3");
        EXPECT_EQ(frame_->CurrentWorksheetNo(), 2);
        frame_->CloseWorksheet();
    }
}

}  // namespace
}  // namespace dulo
