#pragma once
// The surcharge item's private hospital cover policies, all kept in one list
// field: the whole year, the days not liable with the policies, part of the
// year, and the names of other insurers.
#include "screens/offsets/OffsetScreens.h"
#include "store/CoverPeriods.h"

namespace dulo {

class TTextLbl;
class TXGrid;

void RegisterPolicyGridScreens();

// The corrections of one policy row's dates (cells 0 and 1): a start or end
// outside the income year moves to the year's first or last day; an end
// before the start, after its message, becomes the start.
void CheckRowDates(TXGrid *grid, int row);
// The cover periods of the grid's data rows for the whole-year check.
QList<TDateClass> GridCoverPeriods(TXGrid *grid);

// Pages 7502, 7506 and 7507.
class TPolicyGridScreen : public TQuestionScreen {
    Q_OBJECT
public:
    TPolicyGridScreen(QWidget *parent, const QString &name, int helpContext, int top);
    ~TPolicyGridScreen() override;

    TXGrid *XGrid1 = nullptr;
    void BeforeSave() override;

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The Next work once the check passed: review marks, the OTH mark, the
    // list stored and the policy totals.
    void StorePolicies();
    bool AnyOtherInsurer() const;
    void RefuseAtGrid();
    // The leave check of pages 7506 and 7507.
    void PolicyRowsCheck(bool codeMessageGoingBack);
    bool RowEmpty(int row) const;
    virtual void CellClicked() {}

private:
    void RowDefaults(int row);
    QString savedText_;
    bool cellEntered_ = false;
    bool contextMenu_ = false;
};

// Page 7502: cover for the whole year.
class TQM2_02 : public TPolicyGridScreen {
    Q_OBJECT
public:
    explicit TQM2_02(QWidget *parent = nullptr);
    TTextLbl *YBTextLbl = nullptr;

protected:
    void FormShow() override;
    void CellClicked() override;

private:
    void WholeYearCheck();
};

// Page 7506: days not liable typed by the user.
class TQM2_11 : public TPolicyGridScreen {
    Q_OBJECT
public:
    explicit TQM2_11(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 7507: cover for part of the year.
class TQM2_13 : public TPolicyGridScreen {
    Q_OBJECT
public:
    explicit TQM2_13(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 7509: other insurer details.
class TQM2_07 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQM2_07(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;

protected:
    void FormShow() override;
};

}  // namespace dulo
