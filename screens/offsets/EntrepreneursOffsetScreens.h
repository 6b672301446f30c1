#pragma once
// T13: the entrepreneurs tax offset. The user may qualify as a sole trader
// (business or personal services income) and through the partnerships and
// trusts of item 13. The screens collect the sole trader's turnover, ask
// which partnerships and trusts were small business entities, collect their
// figures and show each entity's offset, which the recompute works out.
#include "screens/offsets/OffsetScreens.h"

namespace dulo {

class TTextLbl;
class TTaxEdit;
class TXGrid;

void RegisterEntrepreneursOffsetScreens();

// The aggregated turnover from which nothing is offset.
inline constexpr long double kEntrepreneursTurnoverLimit = 75000;

// Field 2110 rebuilt from the partnership and trust rows of item 13 with a
// positive amount: entity type, name and the small business entity answer
// given before for that type and name (empty when none).
void RebuildEntityAnswers();
// Field 2112 rebuilt for the entities answered Yes in field 2110: entity
// type, name and the net income and turnover entered before for them.
void RebuildEntityFigures();
// Field 2114: the sole trader (when the sole trader test holds and field
// 2119 has a name) and each row of field 2112, each with an empty offset.
void BuildEntrepreneursResults();
// Fields 2109 and 2125 (25 entities in the first, the rest in the second)
// and 2105, 2107, 2108 (the first entity) from the qualifying rows of 2114.
void RecordQualifyingEntities();

class TQEntrepreneurs01 : public TQuestionScreen {  // 6551: sole trader or entity under the limit?
    Q_OBJECT
public:
    explicit TQEntrepreneurs01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQEntrepreneurs02 : public TQuestionScreen {  // 6552: who may be eligible
    Q_OBJECT
public:
    explicit TQEntrepreneurs02(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void LeaveCheck();
};

class TQEntrepreneurs05 : public TQuestionScreen {  // 6553: the sole trader's figures
    Q_OBJECT
public:
    explicit TQEntrepreneurs05(QWidget *parent = nullptr);
    TTaxEdit *NameTaxEdit = nullptr;
    TTaxEdit *STSGroupTurnoverTaxEdit = nullptr;
    TTaxEdit *STSAnnualTurnoverTaxEdit = nullptr;
    TTaxEdit *AllowableDeductionsTaxEdit = nullptr;
    TTaxEdit *NetIncomeTaxEdit = nullptr;
    TTextLbl *AttentionTextTextLbl = nullptr;

protected:
    void FormShow() override;

private:
    void TaxEditChange(TTaxEdit *sender);
    void TaxEditEnter(TTaxEdit *sender);
    void LeaveCheck();
};

class TQEntrepreneurs03 : public TQuestionScreen {  // 6554: which entities were small business entities
    Q_OBJECT
public:
    explicit TQEntrepreneurs03(QWidget *parent = nullptr);
    TXGrid *EntitiesXGrid = nullptr;

protected:
    void FormShow() override;

private:
    bool AnyYes() const;
    void LeaveCheck();
};

class TQEntrepreneurs06 : public TQuestionScreen {  // 6555: the entities' figures
    Q_OBJECT
public:
    explicit TQEntrepreneurs06(QWidget *parent = nullptr);
    TXGrid *STSEntitiesXGrid = nullptr;
    TTextLbl *AttentionTextTextLbl = nullptr;

protected:
    void FormShow() override;

private:
    void STSEntitiesXGridExitCell(int col, int row, bool &enter);
    bool NotEntitled() const;
    void LeaveCheck();
    bool cellRefused_ = false;
};

class TQEntrepreneurs07 : public TQuestionScreen {  // 6556: the results
    Q_OBJECT
public:
    explicit TQEntrepreneurs07(QWidget *parent = nullptr);
    TXGrid *OffsetXGrid = nullptr;
    TTextLbl *TotalTaxOffsetTextLbl = nullptr;

protected:
    void FormShow() override;
};

class TQEntrepreneurs08 : public TQuestionScreen {  // 6557: not entitled
    Q_OBJECT
public:
    explicit TQEntrepreneurs08(QWidget *parent = nullptr);
    TTextLbl *InformationTextLbl = nullptr;

protected:
    void FormShow() override;
};

class TQEntrepreneurs09 : public TQuestionScreen {  // 6558: a sole trader as well?
    Q_OBJECT
public:
    explicit TQEntrepreneurs09(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
