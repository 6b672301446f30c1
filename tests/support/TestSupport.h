#pragma once
// Helpers shared by the tests: a scripted answerer for message boxes.
#include "platform/MessageDialogs.h"

#include <QStringList>
#include <deque>

namespace dulo::test {

// Records every message box and answers from a queue (default: the box's
// default button). Installed for the lifetime of the object.
class ScriptedDialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs();
    void answer(TModalResult r) { answers_.push_back(r); }
    const std::vector<MessageRequest> &shown() const { return shown_; }
    QStringList texts() const;
    void clear() { shown_.clear(); }

private:
    std::deque<TModalResult> answers_;
    std::vector<MessageRequest> shown_;
    MessagePresenter previous_;
};

}  // namespace dulo::test

#include <gtest/gtest.h>

namespace dulo::test {

// A fresh field store for every test, with the interview state reset.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace dulo::test
