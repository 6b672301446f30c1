#pragma once
// The pages from the end of the interview into the lodgment: the further
// information page (8001), the pre-lodgment page (8002) and the taxpayer's
// declaration (8204).
#include "framework/Child.h"

namespace dulo {

class TEndIntrScr : public TChildForm {
    Q_OBJECT
public:
    explicit TEndIntrScr(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

class TPrelodg : public TChildForm {
    Q_OBJECT
public:
    explicit TPrelodg(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

class TLodgeScr : public TChildForm {
    Q_OBJECT
public:
    explicit TLodgeScr(QWidget *parent = nullptr);
    // "I declare": a saved return goes on to the verification (or, with
    // verification details kept, to the previous-verification page).
    void Declare();
    // The declaration section for the claims on the return: 1, 2, 5 or 6.
    static int DeclarationSection();

protected:
    void showEvent(QShowEvent *event) override;
};

void RegisterOnlineScreens();

}  // namespace dulo
