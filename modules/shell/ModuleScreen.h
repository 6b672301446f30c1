#pragma once
// The base of a module's question screens: a screen whose show handler the
// module's frame runs when the screen is shown and again, with the frame as
// sender, after it loaded another worksheet into the screen.
#include "framework/Child.h"

#include <QShowEvent>

namespace dulo::shell {

class TModuleScreen : public TChildForm {
    Q_OBJECT
public:
    using TChildForm::TChildForm;

    // The screen's show handler: registers its hooks with the frame.
    virtual void ChildFormShow(QObject *sender) {}

protected:
    void showEvent(QShowEvent *event) override
    {
        TChildForm::showEvent(event);
        if (!event->spontaneous())
            ChildFormShow(this);
    }
};

}  // namespace dulo::shell
