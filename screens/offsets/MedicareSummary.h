#pragma once
// The summary of the Medicare items M1 and M2.
#include "framework/Child.h"

namespace dulo {

class TTextLbl;

// Page 7601.
class TQMedSum : public TChildForm {
    Q_OBJECT
public:
    explicit TQMedSum(QWidget *parent = nullptr);

    TTextLbl *TextLbl1 = nullptr;
    TTextLbl *SummaryTextLbl = nullptr;

    // The value shown at a tag of the summary.
    static QString SummaryValue(int tag);
    // Whether a font tag of the summary is bold.
    static bool SummaryBold(const QString &tag);

protected:
    void showEvent(QShowEvent *event) override;
};

}  // namespace dulo
