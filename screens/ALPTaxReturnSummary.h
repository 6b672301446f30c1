#pragma once
// The progressive summary (page 350): the return as a two-column tree of its
// item groups and the items holding data, with a review symbol on every item
// (and its group) that must be reviewed before lodgment, and the button that
// starts the lodgment when nothing needs review.
#include "framework/Child.h"

#include <QDomElement>
#include <QTreeWidget>
#include <QVector>

class QLabel;
class QPushButton;

namespace dulo {

// One line of the tree.
struct TALPNodeData {
    QString caption;
    long double taxAmount = 0;   // credits and tax withheld column
    QString valueText;           // drawn instead of the amounts
    long double incomeAmount = 0;
    bool needsReview = false;
    int page = 0;                // opened by a click; 0 none
};

struct TALPNode {
    TALPNodeData data;
    QVector<TALPNode> children;
    bool expanded = false;
};

// The seven groups built from the screen configuration's item list and the
// field store as they are now.
QVector<TALPNode> BuildALPTree(const QDomElement &configRoot, bool priorYearDeductions);

// The tree: its own mouse rules (only the first three groups open and close,
// one at a time) and the painting of the amounts.
class TALPTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TALPTree(QWidget *parent = nullptr);
    static constexpr int kDataRole = Qt::UserRole + 1;   // index into the nodes
    void Fill(const QVector<TALPNode> &roots);
    const TALPNodeData &NodeData(const QTreeWidgetItem *item) const;
    // Opens a group line by the rules of a click outside the expand area.
    void ToggleRoot(int index, bool closeOthers);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    void AddChildren(QTreeWidgetItem *parent, const QVector<TALPNode> &nodes);
    QVector<TALPNodeData> data_;
    bool pressInButtonArea_ = false;
    bool doubleClicked_ = false;
};

class TALPTaxReturnSummary : public TChildForm {
    Q_OBJECT
public:
    explicit TALPTaxReturnSummary(QWidget *parent = nullptr);

    TALPTree *vstALP = nullptr;
    TTextLbl *TextLblA = nullptr;
    TTextLbl *AttentionTxtC = nullptr;
    QPushButton *LodgeButton = nullptr;

    void LodgeButtonClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QVector<TALPNode> roots_;
};

}  // namespace dulo
