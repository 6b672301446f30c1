#pragma once
// The project pool worksheets of item D13 (type 16) and of business
// (PP 602, NPP 605): the D13 question, one worksheet per project with its
// cost elements, the results, the question for another project and the
// summary of all projects.
#include "screens/business/BusinessItemScreens.h"

namespace dulo {

class TTaxEdit;
class TXGrid;

// The project pool worksheet type of a page (16, 602 or 605).
int ProjectPoolKind(int page);

// Page 4901.
class TQPPD_01 : public TBusinessScreen {
    Q_OBJECT
public:
    explicit TQPPD_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// A project pool page: caption and help by kind.
class TProjectPoolScreen : public TBusinessScreen {
    Q_OBJECT
public:
    TProjectPoolScreen(QWidget *parent, const char *name, bool yesNo);

protected:
    void SetKindCaption(bool worksheetPage);
    int kind_ = 16;
};

// Pages 4902, 1735 and 1740.
class TQPPD_02 : public TProjectPoolScreen {
    Q_OBJECT
public:
    explicit TQPPD_02(QWidget *parent = nullptr);

    TXGrid *CostElementsXGrid = nullptr;

protected:
    void FormShow() override;

private:
    void Recalculate();
    void OpeningBalanceRule(bool onOrAfter);
    void YesNoRule();
    void DateLeft(TTaxEdit *box);
    void CheckValid();
    long double life_ = 0;
};

// Pages 4903, 1736 and 1741.
class TQPPD_03 : public TProjectPoolScreen {
    Q_OBJECT
public:
    explicit TQPPD_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void Calculate();
    void CheckValid();
    void ProceedsState();
};

// Pages 4904, 1737 and 1742.
class TQPPD_03a : public TProjectPoolScreen {
    Q_OBJECT
public:
    explicit TQPPD_03a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Pages 4905, 1738 and 1743.
class TQPPD_04 : public TProjectPoolScreen {
    Q_OBJECT
public:
    explicit TQPPD_04(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;

protected:
    void FormShow() override;
};

}  // namespace dulo
