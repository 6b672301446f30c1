#pragma once
// The question screens that walk the capital gains interview through one
// group per kind of asset: the introduction, the ownership questions, the
// event questions, the main residence information and the another-event
// questions. They have no input: their answer raises the progress stage,
// sets the kind of the asset to be entered, offers to delete the kind's
// worksheets on No and moves the position.
#include "modules/shell/ModuleScreen.h"

namespace dulo::cgt {

enum class TQuestionFamily {
    YesNo,          // an ownership or event question
    AnotherEvent,   // another asset of the same kind?
    Information,    // Next only, the action panel hidden
    Introduction,   // Next only, the navigator shown
};

struct TEventQuestion {
    const char *className;
    int page;
    TQuestionFamily family;
    int helpContext;
    int stage;       // 0: the screen leaves field 588 alone
    int kind;        // 0: the screen sets no kind
    int yesPage;     // Next's page for the Next-only screens
    int noPage;
    int listField;   // offered for deletion on No; 0 for none
    const char *text;
    // The trust question also clears the other trust lists on No and raises
    // the stage further there.
    int moreListFields[2] = {0, 0};
    int noStage = 0;
};

class TCGTEventQuestion : public shell::TModuleScreen {
    Q_OBJECT
public:
    TCGTEventQuestion(const TEventQuestion &question, QWidget *parent);

    void ChildFormShow(QObject *sender) override;
    void AnswerClick(QObject *sender);

    const TEventQuestion &Question() const { return question_; }

protected:
    const TEventQuestion &question_;
};

// The question of a class name; null when the name is not one of them.
const TEventQuestion *FindEventQuestion(const QString &className);

// Makes the question screens known to the screen factory.
void RegisterEventQuestionScreens();

}  // namespace dulo::cgt
