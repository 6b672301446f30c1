#pragma once
// The running estimate (section 81): the tax calculation from taxable income
// to the refund or amount payable (page 8101) and the tax offsets included
// in it (page 8102). Both show the field store through one label's value
// tags and bind no field.
#include "framework/Child.h"

namespace dulo {

class TAssessScr1 : public TChildForm {
    Q_OBJECT
public:
    explicit TAssessScr1(QWidget *parent = nullptr);

    TTextLbl *TextLbl1 = nullptr;
    TTextLbl *TextLbl2 = nullptr;

    // The line of TextLbl1 holding the offsets link and field 692.
    static constexpr int kOffsetsLine = 18;
    // Where a blank separates the link text from the amount (1-based).
    static constexpr int kOffsetsBlankPos = 73;

    QString TextLbl1ScreenTag(int tag);
    bool TextLbl1CheckTag(int tag) const;

protected:
    void showEvent(QShowEvent *event) override;
};

class TAssessScr2 : public TChildForm {
    Q_OBJECT
public:
    explicit TAssessScr2(QWidget *parent = nullptr);

    TTextLbl *TextLbl1 = nullptr;
    TTextLbl *TextLbl2 = nullptr;

    static QString TextLbl1ScreenTag(int tag);

protected:
    void showEvent(QShowEvent *event) override;
};

}  // namespace dulo
