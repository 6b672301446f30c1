#pragma once
// The calculated or adjusted cost base of an asset: for an asset whose cost
// base was worked out before (inherited from a trustee, carried over a
// rollover or a marriage breakdown), its effective date, the acquisition date
// of the asset given up and the three cost bases at that date.
#include "modules/cgt/CGTAssetScreen.h"

class QCheckBox;
class QScrollArea;

namespace dulo {
class TTaxEdit;
}

namespace dulo::cgt {

class TQCGT_11 : public TCGTAssetScreen {
    Q_OBJECT
public:
    explicit TQCGT_11(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void CheckValid(QObject *sender, bool &canClose);
    void DateofRolloverEditExit();
    void DateofRolloverEditChange(const QString &text);
    void PreLegalYesCheckBoxClick();
    void PreLegalNoCheckBoxClick();
    void DeceasedCheckBoxYesClick();
    void DeceasedCheckBoxNoClick();

    TTaxEdit *EffectiveDateEdit = nullptr;
    TTaxEdit *DateofRolloverEdit = nullptr;
    QCheckBox *DeceasedCheckBoxYes = nullptr;
    QCheckBox *DeceasedCheckBoxNo = nullptr;
    QCheckBox *PreLegalYesCheckBox = nullptr;
    QCheckBox *PreLegalNoCheckBox = nullptr;
    TTaxEdit *AssetIndCostBaseEdit = nullptr;
    TTaxEdit *AssetDisCostBaseEdit = nullptr;
    TTaxEdit *AssetRedCostBaseEdit = nullptr;
    QScrollArea *ScrollBox = nullptr;

private:
    // The two question pairs as the rollover date allows them.
    void FollowRolloverDate(bool focusDeceased);
    // In the vision-impaired mode a question's caption is read only while
    // its boxes can be answered.
    void FollowQuestionCaptions();
    static void Clear(QCheckBox *box, bool enabled);
    // Scrolls the panel, now or as soon as it is laid out.
    void ScrollTo(int position);
    int scrollTarget_ = -1;
};

}  // namespace dulo::cgt
