#pragma once
// The family tax benefit item's host screens: the explanation, the claim
// question (plain, or after the pre-filled data showed a direct claim), and
// the status screens of a missing or mismatched module, shared with the
// capital gains item (told apart by section 20).
#include "screens/offsets/OffsetScreens.h"

namespace dulo {

class TTextLbl;

void RegisterFamilyBenefitEntryScreens();

// The sections of the missing-module text and of its download link (-1: the
// link hidden) for the status code of field 1070 in a section.
struct TModuleNotice {
    int text = 0;
    int link = -1;
};
TModuleNotice MissingModuleNotice(int status, bool capitalGains);

class TQFTB_50 : public TQuestionScreen {  // 7801: what the benefit is
    Q_OBJECT
public:
    explicit TQFTB_50(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// 7802 and 7899: whether to complete a claim.
class TFamilyBenefitClaimQuestion : public TQuestionScreen {
    Q_OBJECT
public:
    TFamilyBenefitClaimQuestion(QWidget *parent, const QString &name, int helpContext, const QString &text);

protected:
    void FormShow() override;
};

class TQFTB_26 : public TFamilyBenefitClaimQuestion {
    Q_OBJECT
public:
    explicit TQFTB_26(QWidget *parent = nullptr);
};

class TQFTBCLAIMEDFAO : public TFamilyBenefitClaimQuestion {
    Q_OBJECT
public:
    explicit TQFTBCLAIMEDFAO(QWidget *parent = nullptr);
};

// 7800 and 2000: a module is missing.
class TQFTBNoDLL : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQFTBNoDLL(QWidget *parent = nullptr);
    TTextLbl *TextLbl1 = nullptr;
    TTextLbl *TextLbl2 = nullptr;

protected:
    void FormShow() override;
};

// 7869 and 2099: a module of the wrong version.
class TQFTBCGTWrongVersion : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQFTBCGTWrongVersion(QWidget *parent = nullptr);
    TTextLbl *lblCaption = nullptr;
    TTextLbl *lblDownloadLink = nullptr;

protected:
    void FormShow() override;
};

}  // namespace dulo
