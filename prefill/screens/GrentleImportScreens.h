#pragma once
// The import pages of section 0 (21 to 28): the offer to import the
// record-keeping product's export file, finding or browsing for it, the
// import itself, its outcome and the tax file number mismatch.
#include "prefill/screens/RolloverScreens.h"

namespace dulo {

class TGrentle_01 : public TRolloverPage {
    Q_OBJECT
public:
    explicit TGrentle_01(QWidget *parent = nullptr);
    static QStringList FindImportFiles();

protected:
    void FormShow() override;
    void Answer(QObject *sender) override;
};

class TGrentle_02 : public TRolloverPage {
    Q_OBJECT
public:
    explicit TGrentle_02(QWidget *parent = nullptr);
    void btnBrowseClick();
    void btnCancelClick();

protected:
    void FormShow() override;
};

class TGrentle_04 : public TFileSelectPage {
    Q_OBJECT
public:
    explicit TGrentle_04(QWidget *parent = nullptr);
    void btnRollOverCancelClick();
    bool CheckSelection();

protected:
    void Answer(QObject *sender) override;
};

class TGrentle_05 : public TRolloverPage {
    Q_OBJECT
public:
    explicit TGrentle_05(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void Answer(QObject *sender) override;
};

class TGrentle_06 : public TRolloverPage {
    Q_OBJECT
public:
    explicit TGrentle_06(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void Answer(QObject *sender) override;
};

class TGrentle_07 : public TRolloverPage {
    Q_OBJECT
public:
    explicit TGrentle_07(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void Answer(QObject *sender) override;
};

class TGrentle_08 : public TRolloverPage {
    Q_OBJECT
public:
    explicit TGrentle_08(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void Answer(QObject *sender) override;
};

void RegisterGrentleImportScreens();

}  // namespace dulo
