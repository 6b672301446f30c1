#pragma once
// Partnerships and trusts (item 13). Each kind has one table that several
// screens show in turn, each with its own editable columns: the names and
// income, the deductions, the credits (and, for partnerships, the net income
// from working). The additional information screen lists the trusts, or the
// managed funds, that passed on a credit for tax paid by the trustee.
#include "screens/income/ScreenEvents.h"

#include <QMap>

namespace dulo {

class TTextLbl;
class TXGrid;
class TXGridTotals;

// Page 1502.
class TQ10_02 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ10_02(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 1506.
class TQ10_06 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ10_06(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// One step over the partnership (field 894) or trust (field 895) table.
class TPartnershipTrustStep : public TShownScreen {
    Q_OBJECT
public:
    TXGrid *Grid = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
    TTextLbl *AttentionLbl = nullptr;

protected:
    struct TStep {
        bool trusts = false;
        int helpContext = 0;
        QList<int> editable;
        QMap<int, QString> columnLines;   // a column's definition on this screen
        int sectionOffset = 1;            // attention section = column + offset
        int firstSection = 1;
        QString question;
        int enterColumn = -1;             // the column the cursor starts in when the grid takes the focus
    };
    TPartnershipTrustStep(QWidget *parent, const TStep &step);

    void FormShow() override;
    // Next: the page to go to (after the step's own work).
    virtual int NextPressed() = 0;
    // The attention section of a clicked column.
    virtual int SectionOf(int col) const;
    // Column totals into the item fields.
    void StorePartnershipShares();
    void StoreTrustShares();
    // Without a credit for tax paid by the trustee the additional
    // information is cleared.
    void ClearTrustScheduleWithoutCredit();

    // Leaving a name emptied in a row with data: the row goes, or the name
    // comes back.
    void NameLeft(int row);

    TStep step_;
    QString enteredName_;
};

// Page 1503.
class TQ10_03 : public TPartnershipTrustStep {
    Q_OBJECT
public:
    explicit TQ10_03(QWidget *parent = nullptr);

protected:
    int NextPressed() override;
};

// Page 1504.
class TQ10_05 : public TPartnershipTrustStep {
    Q_OBJECT
public:
    explicit TQ10_05(QWidget *parent = nullptr);

protected:
    int NextPressed() override;
};

// Page 1505.
class TQ10_14a : public TPartnershipTrustStep {
    Q_OBJECT
public:
    explicit TQ10_14a(QWidget *parent = nullptr);

protected:
    int NextPressed() override;
};

// Page 1511.
class TQ10_11 : public TPartnershipTrustStep {
    Q_OBJECT
public:
    explicit TQ10_11(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    int NextPressed() override;
};

// Page 1507.
class TQ10_10 : public TPartnershipTrustStep {
    Q_OBJECT
public:
    explicit TQ10_10(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    int NextPressed() override;
};

// Page 1508.
class TQ10_12 : public TPartnershipTrustStep {
    Q_OBJECT
public:
    explicit TQ10_12(QWidget *parent = nullptr);

protected:
    int NextPressed() override;
};

// Page 1509.
class TQ10_14 : public TPartnershipTrustStep {
    Q_OBJECT
public:
    explicit TQ10_14(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    int NextPressed() override;
    int SectionOf(int col) const override;
};

// Pages 1510 (trusts, field 1574) and 303 (managed funds, field 1563): the
// mode follows the section the screen is made for.
class TQ10_08 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ10_08(QWidget *parent = nullptr);

    TXGrid *AdditionalInfoXGrid = nullptr;
    TTextLbl *TextLbl1 = nullptr;
    bool ManagedFundsMode() const { return managedFunds_; }

protected:
    void FormShow() override;

private:
    void RebuildRows();
    void CheckValid();
    void NextPressed(QObject *sender);

    bool managedFunds_ = false;
};

}  // namespace dulo
