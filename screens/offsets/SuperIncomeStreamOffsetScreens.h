#pragma once
// T4: the tax offset on the super income streams entered at item 7. One
// table row per stream worksheet takes a death or disability code and the
// offset amount, which is checked against the maximum the age and code allow
// and written back into the stream's worksheet.
#include "screens/offsets/OffsetScreens.h"

#include <QDate>

namespace dulo {

class TTextLbl;
class TXGrid;

void RegisterSuperIncomeStreamOffsetScreens();

// The age bands at 30/06/2008 by date of birth; an invalid or missing date
// counts as a birth long ago.
enum class TStreamAgeBand { Under55, From55To59, Turned60, Over60 };
TStreamAgeBand StreamAgeBand(const QDate &birth);

// The largest offset a stream allows.
long double MaximumStreamOffset(TStreamAgeBand band, const QString &code, long double taxed, long double untaxed);

// One table row as typed.
struct TStreamRowCells {
    QString description, taxed, untaxed, code, offset;
};
// The refusal of a row (empty when the row may stand).
QString StreamRowRefusal(const QDate &birth, const TStreamRowCells &row);

// Page 5706: does the stream qualify?
class TQ39_03 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ39_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5707: the codes and offsets of the streams.
class TQ39_04a : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ39_04a(QWidget *parent = nullptr);

    TXGrid *XGrid1 = nullptr;
    TTextLbl *TextLbl2 = nullptr;
    TTextLbl *YellowBoxLbl = nullptr;

protected:
    void FormShow() override;

private:
    void WorkOutTotal();
    void ExitCell(int col, int row, bool &enter);
    void LeaveCheck();

    long total_ = 0;
    QString entered_;
    bool checking_ = false;
    bool cellRefused_ = false;
};

// Page 5708: no streams at item 7.
class TQ39_04b : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQ39_04b(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
