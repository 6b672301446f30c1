#pragma once
// The start of the interview: an existing return file or a new one, the
// naming of a new return file with its tax file number, and the information
// screens before the personal details (also the two introductions of the
// vision-impaired mode).
#include "screens/income/ScreenEvents.h"

class QLabel;

namespace dulo {

class TTaxEdit;
class TTextLbl;

// Page 0: open an existing return file?
class TWelcome00 : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome00(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Pages 1 and 2: the name of the new return file and its tax file number.
class TNewFileScreen : public TShownScreen {
    Q_OBJECT
public:
    explicit TNewFileScreen(QWidget *parent = nullptr);

    TTaxEdit *TaxEdit1 = nullptr;
    TTaxEdit *TaxEdit2 = nullptr;
    TTextLbl *TextLbl1 = nullptr;
    TTextLbl *TextLbl4 = nullptr;

protected:
    void FormShow() override;
    // Page 2 records the typed number as the number typed at open when it
    // overwrites a file.
    virtual bool RecordsTypedNumberOnOverwrite() const { return false; }

private:
    void LeaveCheck();
};

class TWelcome0a : public TNewFileScreen {
    Q_OBJECT
public:
    explicit TWelcome0a(QWidget *parent = nullptr) : TNewFileScreen(parent) { setObjectName(QStringLiteral("TWelcome0a")); }
};

class TWelcome0b : public TNewFileScreen {
    Q_OBJECT
public:
    explicit TWelcome0b(QWidget *parent = nullptr) : TNewFileScreen(parent) { setObjectName(QStringLiteral("TWelcome0b")); }

protected:
    bool RecordsTypedNumberOnOverwrite() const override { return true; }
};

// Pages 3 and 4: our commitment to you.
class TWelcome01 : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TWelcome02 : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome02(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5: welcome.
class TWelcome03 : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome03(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 6: getting around.
class TWelcome04a : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome04a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 7: the navigator.
class TWelcome05 : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome05(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 8: frequently asked questions.
class TWelcome03a : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome03a(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Pages 41 and 42: the introduction for vision-impaired users.
class TWelcome41 : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome41(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TWelcome42 : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome42(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 101: getting started.
class TWelcome06 : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome06(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 102: what is new this year.
class TWhatIsNew : public TShownScreen {
    Q_OBJECT
public:
    explicit TWhatIsNew(QWidget *parent = nullptr);
    ~TWhatIsNew() override;

protected:
    void FormShow() override;
};

}  // namespace dulo
