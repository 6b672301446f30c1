#pragma once
// T10: the offset for a parent, the spouse's parent or an invalid relative,
// with the dependants table and the maintenance shares.
#include "screens/offsets/OffsetScreens.h"

namespace dulo {

class TTextLbl;
class TXGrid;

void RegisterRelativeOffsetScreens();

// The offset of the dependants of field 480, shared by field 481 when field
// 482 is ticked; not rounded.
long double RelativeOffsetTotal();
// The total rounded half up to whole dollars into fields 483 and 222.
long double StoreRelativeOffset();

// Page 6401.
class TQ42_01 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ42_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6402: the dependants.
class TQ42_02 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ42_02(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;

protected:
    void FormShow() override;
};

// Page 6403.
class TQ42_03 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ42_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6404: the shares.
class TQ42_04 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ42_04(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;

protected:
    void FormShow() override;
};

// Page 6405: the result.
class TQ42_05 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ42_05(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    QString offsetText_;
};

// Page 6406: a non-resident.
class TQ42_NON : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ42_NON(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
