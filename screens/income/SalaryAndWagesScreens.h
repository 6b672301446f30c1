#pragma once
// Salary or wages and employer lump sums: the question, the information on
// payment summaries, the main occupation chosen from two lists, and the
// payment summary table whose pre-filled rows are kept apart from typed ones.
#include "screens/income/ScreenEvents.h"

#include "framework/base/SharedRoutines.h"

class QComboBox;
class QLabel;

namespace dulo {

class TTextLbl;
class TXGrid;
class TXGridTotals;

// The amount of a grid cell as shown ("1,234" or "0"); empty counts 0.
long double GridCellAmount(TXGrid *grid, int col, int row);

// A screen whose Next does its work only once the leave check has passed:
// the answer handler marks the press, the leave check runs the work.
class TCheckedNextScreen : public TShownScreen {
    Q_OBJECT
public:
    using TShownScreen::TShownScreen;

protected:
    // Registers the answer (Next to `nextPage`) and the leave check.
    void RegisterCheckedNext(int nextPage);
    // The screen's checks; a failure calls Veto().
    virtual void LeaveCheck() {}
    // Runs after a passed leave check of a Next press, before the frame
    // stores the bound controls.
    virtual void NextPassed() {}
    // A worksheet screen whose download was reviewed: once its "prefilled
    // before" mark is set, Next takes the question screen's review mark and
    // this screen's review label away.
    void ClearPrefilledBeforeReview(const QString &questionScreen);

private:
    bool nextPressed_ = false;
};

// Page 501.
class TQ03_03 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ03_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 502.
class TQ03_01 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ03_01(QWidget *parent = nullptr);
};

// Page 503.
class TQ03_03a : public TCheckedNextScreen {
    Q_OBJECT
public:
    explicit TQ03_03a(QWidget *parent = nullptr);

    QComboBox *OccupationLevel1ComboBox = nullptr;
    QComboBox *OccupationLevel2ComboBox = nullptr;
    TTextLbl *OccupationLbl = nullptr;

protected:
    void FormShow() override;
    void LeaveCheck() override;
    void NextPassed() override;

private:
    void Level1Chosen();
    void UpdateHelpLabel();
    QString OccupationKey() const;

    TNamedLists groups_;
    TNamedLists helpLinks_;
};

// Page 504.
class TQ03_07 : public TCheckedNextScreen {
    Q_OBJECT
public:
    explicit TQ03_07(QWidget *parent = nullptr);
    ~TQ03_07() override;

    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
    TTextLbl *lblGridInformation = nullptr;
    TTextLbl *AttentionDownloaded = nullptr;

    void BeforeSave() override;

protected:
    void FormShow() override;
    void LeaveCheck() override;
    void NextPassed() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RowDefaults(int row);
    void Failed(int column, int row);

    QString savedText_;
    bool cellEntered_ = false;
    bool contextMenu_ = false;
    bool failed_ = false;
};

}  // namespace dulo
