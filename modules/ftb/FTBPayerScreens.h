#pragma once
// Maintenance: the payers who paid it to the family, and the spousal
// maintenance the claimant and each spouse received (capitalised and
// periodic), person by person; the notice where no maintenance is needed.
#include "modules/ftb/FTBClaimScreen.h"

class QListWidget;
class QPushButton;
class QScrollArea;

namespace dulo::ftb {

// The payer names of field 1264 (nothing when it holds no list).
void FillPayerPickList(QStringList &list);
// Asks for a new payer ("Add maintenance payer"); with `limitLength` a name
// over 30 characters is refused and asked again. A name is added to field
// 1264 (made a list when it is none yet) and the list sorted.
void AddPayer(QWidget *screen, bool limitLength);
// Whether some line of the payers list holds a name.
bool AnyPayerListed();
// The recipients text of screen 39 and the scroll range it needs.
QString RecipientsText(int &extraLines);

// A maintenance table of the spousal or dependant screens.
TXGrid *AddMaintenanceGrid(QWidget *screen, const QRect &bounds, const QStringList &display, int titleLines,
                           int field);

// Pages 38, 41, 50 and 65: maintenance or return to work not needed.
class TQFTB_33 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_33(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    TTextLbl *TextLbl1 = nullptr;
};

// Screen 39: the payers.
class TQFTB_32 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_32(QWidget *parent);
    void ChildFormShow(QObject *sender) override;

    TXGrid *XGrid1 = nullptr;
    TTextLbl *RecipientsLbl = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    // The scroll range the recipients text needs.
    int ScrollRange = 0;
};

// Screen 40: nobody received maintenance?
class TQFTB_34 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_34(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

// Screen 43: spousal maintenance for anybody?
class TQFTB_47 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_47(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

// Screen 44: spousal maintenance for one person.
class TQFTB_48 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_48(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void Pick(const QString &text);

protected:
    bool Answer(bool yes) override;

private:
    void SetUpPerson();
    void SelectCurrent();
};

// Screen 45: capitalised spousal maintenance?
class TQFTB_30 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_30(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

// Screens 46 and 47: the spousal maintenance tables.
class TQFTB_19a : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_19a(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    TXGrid *XGrid1 = nullptr;
    QPushButton *btnAddPayer = nullptr;
};

class TQFTB_20 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_20(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void FormClose();
    TXGrid *XGrid1 = nullptr;
    QPushButton *btnAddPayer = nullptr;
};

// Screen 48: all spousal maintenance collected.
class TQFTB_57 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_57(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

void RegisterPayerScreens();

}  // namespace dulo::ftb
