#pragma once
// The screen the interview shows for a page whose question screen is not
// built yet: it names the page and its screen class and offers Next and
// Prev, so that the whole interview can be walked.
#include "framework/Child.h"

namespace dulo {

class TPlaceholderScreen : public TChildForm {
    Q_OBJECT
public:
    TPlaceholderScreen(const QString &className, int page, QWidget *parent = nullptr);

    QString GetScreenName() const override { return className_; }
    int Page() const { return page_; }

private:
    QString className_;
    int page_;
};

}  // namespace dulo
