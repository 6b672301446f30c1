#pragma once
// T8, second part: the base amount of the zone or overseas forces offset:
// the notional dependants table, the spouse, child-housekeeper and
// housekeeper components, the sole parent component and the result.
#include "screens/offsets/OffsetScreens.h"

#include <QList>
#include <QStringList>

namespace dulo {

class TTextLbl;
class TXGrid;

void RegisterBaseAmountScreens();

// Works out the notional tax offset (cell 5) and the higher-rate amount
// (cell 6) of every row of the notional dependants table (7 cells a row),
// then gives the one child with the largest higher-rate amount that rate.
void WorkOutNotionalDependants(QList<QStringList> &rows);

class TBaseAmountScreen : public TQuestionScreen {
    Q_OBJECT
public:
    TBaseAmountScreen(QWidget *parent, const QString &name, const char *buttons, const QString &text);

protected:
    TTextLbl *Label() const;
};

// Page 6219: the notional dependants.
class TQ38_05 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ38_05(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;
    TTextLbl *YellowBoxLbl = nullptr;
    void WorkOutTable();

protected:
    void FormShow() override;
};

// Page 6217.
class TQ38_04a : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ38_04a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6218.
class TQ38_04 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ38_04(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6220.
class TQ38_12 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ38_12(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6221.
class TQ38_10 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ38_10(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6225.
class TQ38_11 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ38_11(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6226.
class TQ38_13 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ38_13(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6230.
class TQ38_14 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ38_14(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6231.
class TQ38_15 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ38_15(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6234.
class TQ38_16 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ38_16(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6235.
class TQ37_01 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ37_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6236.
class TQ37_02 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ37_02(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6237.
class TQ37_04 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ37_04(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6238.
class TQ37_04b : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ37_04b(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6239.
class TQ38_17 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ38_17(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6240.
class TQ38_18 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ38_18(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6241.
class TQ38_09 : public TBaseAmountScreen {
    Q_OBJECT
public:
    explicit TQ38_09(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
