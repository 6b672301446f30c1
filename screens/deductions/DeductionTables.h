#pragma once
// The table screens of the deduction items: a description and amount table
// bound to its list field, whose total becomes the item's amount, with the
// attention box beside it. An amount typed into a row without a description
// is emptied again.
#include "screens/income/SalaryAndWagesScreens.h"

#include <QRect>
#include <QStringList>

#include <functional>

namespace dulo {

class TTextLbl;
class TXGrid;

// Column definition lines of the tables.
QString DescriptionColumn(int maxLength = 30, const QString &title = QString());
QString AmountColumn(const QString &title, int decimals = 0);
QString SourceColumn();
// Gives a table's first column the room its other columns leave beside the
// vertical scroll bar.
void WidenFirstColumn(TXGrid *grid);

class TDeductionTableScreen : public TCheckedNextScreen {
    Q_OBJECT
public:
    TXGrid *XGrid1 = nullptr;
    TTextLbl *YellowBoxLbl = nullptr;

protected:
    TDeductionTableScreen(QWidget *parent, const char *name, const QString &caption, int helpContext,
                          int listField, const QStringList &columns, int rows, const QRect &gridBounds,
                          const QString &notes);
    void FormShow() override;
    void LeaveCheck() override;
    void NextPassed() override;
    // Stores the table into its list field now (the frame stores bound
    // controls only after the leave check).
    void StoreTable();

    int nextPage_ = 0;
    int totalField_ = 0;          // 0: the screen writes no total
    int totalColumn_ = 1;
    bool roundTotal_ = true;      // to whole dollars, a half to even
    bool checkIncomplete_ = false;
    bool clearReviewMark_ = true;
    // The attention box section for a click in a column (default column + 1).
    std::function<int(int col)> sectionFor_;

private:
    int listField_;
};

}  // namespace dulo
