#pragma once
// The screen that closes every topic of the claim: a short summary that
// sends the user on, with the claim's navigator beside it. At the end of the
// claim it validates the whole claim and either declares it complete or
// lists the problems, each leading to the screen that needs more data.
#include "modules/shell/ModuleScreen.h"

#include <QString>

#include <vector>

class QListWidget;

namespace dulo {
class TTextLbl;
}

namespace dulo::ftb {

// One problem of the last validation.
struct TFTBProblem {
    int screen = 0;
    int row = 0;
    QString message;
};

// The problems of the last validation, in the order they were found; they
// outlive the screen so that coming back to the list shows the same ones.
const std::vector<TFTBProblem> &FTBProblems();
// True while the error list is the screen just left (its problems are then
// shown again rather than found again).
bool FTBProblemListCurrent();
// A fresh load: no problems, the list not current.
void ResetFTBProblems();

class TQFTB_38 : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQFTB_38(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    // The free-form list's click hook (it outlives the screen, so it keeps
    // nothing of it), the validate callback and the answer handler (Next).
    static void ListClicked(QObject *sender);
    void ChildFormClose(QObject *sender, bool &canClose);
    void ChildFormYesNoClick(QObject *sender);
    // A click on problem `item` of the error list.
    void ListBoxWarningsClick(int item);

    // The screen number it was made for (4, 12, ..., 58, 59, 66).
    int ScreenNumber() const { return screen_; }

    TTextLbl *TextLblIntro = nullptr;
    QListWidget *ListBoxWarnings = nullptr;

private:
    // Validates (or reuses the kept problems) at 58 and 59; true when the
    // screen handed over to the error list instead.
    bool Validate();

    int screen_ = 0;
};

}  // namespace dulo::ftb
