#pragma once
// The navigator panel beside the interview: a titled tree of the topics and
// numbered items of the return. Picking a node with the mouse marks it and
// tells the interview frame; the frame in turn selects the node of the page
// it shows.
#include "framework/NavigatorUnit.h"

#include <QPixmap>
#include <QTreeWidget>
#include <QVector>
#include <QWidget>

#include <functional>

class QLabel;

namespace dulo {

class TNavigatorFrame;
using TSelectItemEvent = std::function<void(TNavigatorFrame *sender, TNavigatorItem *item)>;

class TNavigatorTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit TNavigatorTree(QWidget *parent) : QTreeWidget(parent) {}
    bool MouseDown() const { return mouseDown_; }
    QPoint PressPos() const { return pressPos_; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    // Captions wrap to the tree's width: a new width lays the rows out anew.
    void resizeEvent(QResizeEvent *event) override;
    void drawBranches(QPainter *painter, const QRect &rect, const QModelIndex &index) const override;

private:
    bool mouseDown_ = false;
    QPoint pressPos_;
};

class TNavigatorFrame : public QWidget {
    Q_OBJECT
public:
    explicit TNavigatorFrame(QWidget *parent = nullptr);

    void Initialise(TCustomNavigatorData *data);
    void SetOnSelectItem(TSelectItemEvent handler) { onSelectItem_ = std::move(handler); }
    void SelectItemByScreenID(int page);
    void SelectNodeByName(const QString &name, bool expand, bool collapseOthers);
    void DoSelectItem(TNavigatorItem *item);
    TNavigatorItem *GetSelectedItem() const;
    static int OriginalTargetScreenID(int page);
    void Clear();

    QLabel *titlePanel = nullptr;
    TNavigatorTree *navigatorTreeView = nullptr;
    QVector<QPixmap> arrowImageList;

    static TNavigatorItem *ItemOf(const QTreeWidgetItem *node);
    // The text of a question's node ("D1 – Work-related car expenses").
    static QString NodeText(const TNavigatorItem *item);
    TCustomNavigatorData *Data() const { return data_; }

private:
    void TreeChange();
    void Collapse(QTreeWidgetItem *node);
    QList<QTreeWidgetItem *> AllNodes() const;

    TCustomNavigatorData *data_ = nullptr;
    bool initialised_ = false;
    bool collapsing_ = false;
    bool changeAttached_ = false;
    bool inChange_ = false;
    TSelectItemEvent onSelectItem_;
};

}  // namespace dulo
