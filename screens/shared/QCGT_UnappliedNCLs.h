#pragma once
// The question about unapplied net capital losses from earlier years. The
// program shows it at page 2121 (Yes: the losses carried forward, page 2124;
// No: on to foreign entities, page 2201); the capital gains module shows it
// at page 2125 (Yes: the losses of earlier years, page 2005; No: the
// ceasing-residency question, page 2126). Either way No empties field 175.
// It reaches the frame showing it only through the frame link
// (framework/FrameServices.h).
#include "framework/Child.h"

namespace dulo {

class TQCGT_UnappliedNCLs : public TChildForm {
    Q_OBJECT
public:
    explicit TQCGT_UnappliedNCLs(QWidget *parent = nullptr);

    // Yes, No: moves on unless the frame is going back; always asks the
    // frame to show its position.
    void AnswerClick(QObject *sender);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool inModule_ = false;
};

}  // namespace dulo
