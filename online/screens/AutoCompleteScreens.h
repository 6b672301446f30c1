#pragma once
// The baby bonus claim's auto-completion question (7951) and its
// confirmation (7965; page 305 shows it as the download confirmation).
#include "framework/Child.h"

namespace dulo {

// Told when Yes is answered on page 7951.
extern const QString kAutoCompletionNotAvailable;

class TAutoScrA : public TChildForm {
    Q_OBJECT
public:
    explicit TAutoScrA(QWidget *parent = nullptr);
    static bool IsTransferee();
    static bool IsClaimant();
    void Answer(QObject *sender);

protected:
    void showEvent(QShowEvent *event) override;
};

class TAutoScrO : public TChildForm {
    Q_OBJECT
public:
    explicit TAutoScrO(QWidget *parent = nullptr);
    void Answer(QObject *sender);

protected:
    void showEvent(QShowEvent *event) override;
};

void RegisterAutoCompleteScreens();

}  // namespace dulo
