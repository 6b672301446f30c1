#pragma once
// The managed funds section: the question, the exclusion questions and the
// question for another fund statement. The fund worksheet and the preview of
// downloaded funds are not here yet.
#include "screens/income/ScreenEvents.h"

class QCheckBox;

namespace dulo {

// Page 301.
class TQManagedFunds01 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQManagedFunds01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 307.
class TQManagedFunds07 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQManagedFunds07(QWidget *parent = nullptr);

    // True when no fund worksheet exists.
    static bool DownloadedDataOnly();

protected:
    void FormShow() override;

private:
    void CheckboxClick(QCheckBox *box);
    bool AllAnswered() const;
    bool AnyYes() const;
    void NextPressed(QObject *sender);

    QList<QCheckBox *> yes_;
    QList<QCheckBox *> no_;
};

// Page 304.
class TQManagedFunds04 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQManagedFunds04(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
