#pragma once
// Personal services income received as a sole trader (item 14): the chain of
// tests that decides whether the rules apply, the main business activity, the
// payment summaries, other income, the deductions and the net amount.
#include "screens/income/ScreenEvents.h"

#include <functional>

class QComboBox;

namespace dulo {

class TTextLbl;
class TXGrid;

// A screen of the item: caption, help context, buttons and its text.
class TPSIScreen : public TShownScreen {
    Q_OBJECT
public:
    TPSIScreen(QWidget *parent, const char *name, int helpContext, bool yesNo, const QString &text, int textHeight = 380);

protected:
    void FormShow() override;
    // Registered as the answer handler on show; none for the information pages.
    std::function<void(QObject *sender)> answer_;
};

// Page 1601.
class TQPSI_01 : public TPSIScreen {
    Q_OBJECT
public:
    explicit TQPSI_01(QWidget *parent = nullptr);
};

// Page 1602.
class TQPSI_02 : public TPSIScreen {
    Q_OBJECT
public:
    explicit TQPSI_02(QWidget *parent = nullptr);
};

// Page 1603: the results test.
class TQPSI_15 : public TPSIScreen {
    Q_OBJECT
public:
    explicit TQPSI_15(QWidget *parent = nullptr);
};

// Page 1604: the determination.
class TQPSI_04 : public TPSIScreen {
    Q_OBJECT
public:
    explicit TQPSI_04(QWidget *parent = nullptr);
};

// Page 1605: the 80% test.
class TQPSI_16 : public TPSIScreen {
    Q_OBJECT
public:
    explicit TQPSI_16(QWidget *parent = nullptr);
};

// Page 1606.
class TQPSI_05 : public TPSIScreen {
    Q_OBJECT
public:
    explicit TQPSI_05(QWidget *parent = nullptr);
};

// Pages 1607, 1608, 1609: the three personal services business tests.
class TQPSI_06 : public TPSIScreen {
    Q_OBJECT
public:
    explicit TQPSI_06(QWidget *parent = nullptr);
};
class TQPSI_07 : public TPSIScreen {
    Q_OBJECT
public:
    explicit TQPSI_07(QWidget *parent = nullptr);
};
class TQPSI_08 : public TPSIScreen {
    Q_OBJECT
public:
    explicit TQPSI_08(QWidget *parent = nullptr);
};

// Page 1610: excluded from the rules.
class TQPSI_09 : public TPSIScreen {
    Q_OBJECT
public:
    explicit TQPSI_09(QWidget *parent = nullptr);
};

// Page 1611: the main business activity.
class TQPSI_10 : public TPSIScreen {
    Q_OBJECT
public:
    explicit TQPSI_10(QWidget *parent = nullptr);
    QComboBox *DescriptionComboBox = nullptr;

protected:
    void FormShow() override;
};

// Pages 1612, 1613, 1614: the tables.
class TPSIGridScreen : public TPSIScreen {
    Q_OBJECT
public:
    TPSIGridScreen(QWidget *parent, const char *name, int helpContext, const QString &text, int field,
                   const QStringList &columns, const QList<int> &widths);
    TXGrid *XGrid1 = nullptr;
    TTextLbl *AttentionLbl = nullptr;

protected:
    void FormShow() override;
    // The table's check before leaving; vetoes on the first fault.
    virtual void CheckRows() = 0;
    void Refuse(const QString &message);
    // Editing a cell right of column 0 of a row without its key empties it.
    void EmptyCellsOfUnnamedRows();
};

class TQPSI_11 : public TPSIGridScreen {
    Q_OBJECT
public:
    explicit TQPSI_11(QWidget *parent = nullptr);

protected:
    void CheckRows() override;
};
class TQPSI_12 : public TPSIGridScreen {
    Q_OBJECT
public:
    explicit TQPSI_12(QWidget *parent = nullptr);

protected:
    void CheckRows() override;
};
class TQPSI_13 : public TPSIGridScreen {
    Q_OBJECT
public:
    explicit TQPSI_13(QWidget *parent = nullptr);

protected:
    void CheckRows() override;
};

// Page 1615: the summary; its net box is bound to field 387.
class TQPSI_14 : public TPSIScreen {
    Q_OBJECT
public:
    explicit TQPSI_14(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
