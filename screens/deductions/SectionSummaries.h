#pragma once
// The screens that frame the main sections of the interview: an overview
// opening each of the income, deduction, tax offset, other-item and Medicare
// sections, and a summary closing the first four with one line per item,
// its amounts, a status mark and links to the item's screens and help.
#include "framework/Child.h"

#include <QVector>

namespace dulo {

// One line of a summary: item number, caption, first page, the question
// whose status marks it (empty: none) and its value fields (0: none).
struct TSummaryLine {
    QString number;
    QString caption;
    int page;
    QString question;
    int credits;   // first column (or the only one)
    int income;    // second column
    int middle;    // between the two columns
    QString text;      // a fixed text instead of a value

    TSummaryLine(const char *number_, const char *caption_, int page_, const char *question_, int credits_ = 0,
                 int income_ = 0, int middle_ = 0, const char *text_ = "")
        : number(QString::fromUtf8(number_)), caption(QString::fromUtf8(caption_)), page(page_),
          question(QString::fromUtf8(question_)), credits(credits_), income(income_), middle(middle_),
          text(QString::fromUtf8(text_))
    {
    }
};

// The label markup of a summary's lines.
QStringList SummaryMarkup(const QVector<TSummaryLine> &lines, bool twoColumns, bool icons);

class TSectionOverview : public TChildForm {
    Q_OBJECT
public:
    TSectionOverview(QWidget *parent, const QString &caption, const QString &standard, const QString &visionImpaired);
    TTextLbl *TextLbl1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    // The section shown outside vision-impaired mode.
    int standardSection_ = 1;
};

class TSectionSummary : public TChildForm {
    Q_OBJECT
public:
    TSectionSummary(QWidget *parent, const QString &caption, const QString &heading,
                    const QVector<TSummaryLine> &lines, bool twoColumns, bool icons);
    TTextLbl *SummaryTextLbl = nullptr;
    TTextLbl *HeadingTextLbl = nullptr;

    // The text of a value tag.
    virtual QString SummaryTextLblScreenTag(int tag) const;
    // Bold and colour by the item's status.
    void SummaryTextLblFontTag(const QString &tag, QFont &font) const;
    TTextLblKind SummaryTextLblIconTag(const QString &tag) const;
    QColor SummaryTextLblColorTag(int id, const QColor &current) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool onlySetsBold_ = false;
};

class TQIncOvr_01 : public TSectionOverview {
    Q_OBJECT
public:
    explicit TQIncOvr_01(QWidget *parent = nullptr);
};

class TQDedOvr_01 : public TSectionOverview {
    Q_OBJECT
public:
    explicit TQDedOvr_01(QWidget *parent = nullptr);
    TTextLbl *OccupationTextLbl = nullptr;
};

class TQTaxOffOvr_01 : public TSectionOverview {
    Q_OBJECT
public:
    explicit TQTaxOffOvr_01(QWidget *parent = nullptr);
    TTextLbl *ChildCareTextLbl = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

class TQOthOvr_01 : public TSectionOverview {
    Q_OBJECT
public:
    explicit TQOthOvr_01(QWidget *parent = nullptr);
};

class TQMedOvr_01 : public TSectionOverview {
    Q_OBJECT
public:
    explicit TQMedOvr_01(QWidget *parent = nullptr);
};

class TQIncSum : public TSectionSummary {
    Q_OBJECT
public:
    explicit TQIncSum(QWidget *parent = nullptr);
    QString SummaryTextLblScreenTag(int tag) const override;
};

class TQDedSum : public TSectionSummary {
    Q_OBJECT
public:
    explicit TQDedSum(QWidget *parent = nullptr);
};

class TQRebSum : public TSectionSummary {
    Q_OBJECT
public:
    explicit TQRebSum(QWidget *parent = nullptr);
    QString SummaryTextLblScreenTag(int tag) const override;
};

class TQOthSum : public TSectionSummary {
    Q_OBJECT
public:
    explicit TQOthSum(QWidget *parent = nullptr);
    QString SummaryTextLblScreenTag(int tag) const override;
};

}  // namespace dulo
