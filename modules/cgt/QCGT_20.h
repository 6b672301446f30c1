#pragma once
// The rollover and exemption questions of an asset: whether the gain or loss
// of its CGT event may be rolled over, whether the rollover comes from a
// marriage breakdown (for shares and trust interests also whether it is a
// scrip for scrip rollover), and whether the small business 15-year
// exemption applies. Next passes the non-assessable payments worksheet when
// the asset has no payments.
#include "modules/cgt/CGTAssetScreen.h"

class QCheckBox;

namespace dulo {
class TTextLbl;
}

namespace dulo::cgt {

class TRolloverQuestions : public TCGTAssetScreen {
    Q_OBJECT
public:
    enum class TVariant { Other, RealEstate, SharesAndTrusts };
    TRolloverQuestions(QWidget *parent, const char *name, TVariant variant);

    void ChildFormShow(QObject *sender) override;
    void CheckValid(QObject *sender, bool &canClose);
    void NextClick(QObject *sender);
    void Q1CheckBoxClick();
    void Q2YesCheckBoxClick();
    void Q2NoCheckBoxClick();
    void Q3YesCheckBoxClick();
    void Q3NoCheckBoxClick();
    void ScripforScripYesCheckBoxClick();
    void ScripforScripNoCheckBoxClick();

    QCheckBox *Q1CheckBox = nullptr;
    QCheckBox *Q2YesCheckBox = nullptr;
    QCheckBox *Q2NoCheckBox = nullptr;
    QCheckBox *Q3YesCheckBox = nullptr;
    QCheckBox *Q3NoCheckBox = nullptr;
    QCheckBox *ScripforScripYesCheckBox = nullptr;   // shares and trusts only
    QCheckBox *ScripforScripNoCheckBox = nullptr;
    TTextLbl *TextLbl3 = nullptr;
    TTextLbl *DescriptionLbl = nullptr;

private:
    // The asset code allows the 15-year exemption on this screen.
    bool ActiveCode() const;
    void EnableFollowUps(bool enabled);
    // In the vision-impaired mode a question's caption is read only while
    // its boxes can be answered.
    void FollowCaptions();
    TVariant variant_;
};

class TQCGT_20 : public TRolloverQuestions {
    Q_OBJECT
public:
    explicit TQCGT_20(QWidget *parent = nullptr) : TRolloverQuestions(parent, "TQCGT_20", TVariant::Other) {}
};

class TQCGT_20a : public TRolloverQuestions {
    Q_OBJECT
public:
    explicit TQCGT_20a(QWidget *parent = nullptr) : TRolloverQuestions(parent, "TQCGT_20a", TVariant::RealEstate) {}
};

class TQCGT_20b : public TRolloverQuestions {
    Q_OBJECT
public:
    explicit TQCGT_20b(QWidget *parent = nullptr) : TRolloverQuestions(parent, "TQCGT_20b", TVariant::SharesAndTrusts) {}
};

}  // namespace dulo::cgt
