#pragma once
// What every claim screen has: its caption and help topic, the frame's
// going-back flag, moving the claim's position, leaving the claim, and
// the question screens answered with the frame's Yes and No.
#include "modules/ftb/FTBScreenChecks.h"
#include "modules/shell/ModuleScreen.h"

namespace dulo {
class TTextLbl;
class TXGrid;
}

namespace dulo::shell {
class TFrameWnd;
}

namespace dulo::ftb {

class TFTBScreen : public shell::TModuleScreen {
    Q_OBJECT
public:
    TFTBScreen(QWidget *parent, const char *name, int helpContext,
               const QString &caption = QStringLiteral("Family tax benefit"));

protected:
    static shell::TFrameWnd *Frame();
    // True while the screen change in progress comes from Prev.
    static bool GoingBack();
    static bool IsYes(QObject *sender);
    // The screen number of the claim's section to go to.
    static void SetScreen(int screen);
    // Leaves the claim: the section `sections` on, screen 1.
    static void LeaveClaim(int sections = 2);
    // Message 1027: the frame shows the position.
    static void PostShowScreen();
    void ShowYesNo();
    // Registers the screen's answer handler / validate callback.
    void HandleAnswers(std::function<void(QObject *sender)> handler);
    void ValidateWith(std::function<void()> check);
    // A plain date grid: the titles, each column a date of the width.
    TXGrid *AddDateGrid(const char *name, const QRect &bounds, const QStringList &titles, int width, int rows,
                        int field);
};

// A question answered with Yes or No: Answer sets the position and returns
// whether the frame is to show it (false keeps the user where they are).
class TFTBQuestion : public TFTBScreen {
    Q_OBJECT
public:
    TFTBQuestion(QWidget *parent, const char *name, int helpContext, const QString &text,
                 const QString &caption = QStringLiteral("Family tax benefit"));
    void ChildFormShow(QObject *sender) override;

protected:
    virtual bool Answer(bool yes) = 0;
    TTextLbl *TextLbl1 = nullptr;
};

// Registers the creator of a screen class with the factory.
template <class T> TChildForm *CreateFTBScreenOf()
{
    auto *screen = new T(nullptr);
    screen->Loaded();
    return screen;
}

}  // namespace dulo::ftb
