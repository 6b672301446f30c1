#include "tests/support/TestSupport.h"

namespace dulo::test {

ScriptedDialogs::ScriptedDialogs()
{
    previous_ = SetMessagePresenter([this](const MessageRequest &r) {
        shown_.push_back(r);
        if (answers_.empty())
            return r.defaultResult;
        TModalResult a = answers_.front();
        answers_.pop_front();
        return a;
    });
}

ScriptedDialogs::~ScriptedDialogs() { SetMessagePresenter(std::move(previous_)); }

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const auto &r : shown_)
        out << r.text;
    return out;
}

}  // namespace dulo::test

#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewManager.h"
#include "store/Worksheets.h"

namespace dulo::test {

void StoreTest::SetUp()
{
    AllocateFieldStore();
    DataChanged = false;
    InterviewPosition = {};
    InterviewHistory.clear();
    CurrentReturnFileName.clear();
    TypedTaxFileNumber.clear();
    ReturnLoaded = false;
    RollOverMode = false;
    CurrentWorksheetType = 0;
    CurrentWorksheetNumber = 0;
    // The review registry lives beside the store, not in it: emptying the
    // store leaves the marks of an earlier test behind.
    ClearReviewLists();
}

void StoreTest::TearDown()
{
    FreeFieldStore();
    // A typed tax file number outlives the store: a later test of another
    // fixture would open its files with it.
    TypedTaxFileNumber.clear();
    ClearReviewLists();
    for (auto *&box : FormViewBoxes())
        box = nullptr;
}

}  // namespace dulo::test
