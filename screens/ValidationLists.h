#pragma once
// The first screens of the last section: the errors that block lodgment
// (page 8201), the items the user may review before lodging (page 8202) and
// the checklist before the declaration (page 8203). A message of either
// list leads to the screen it concerns; acting on one empties the store.
#include "framework/Child.h"

#include <QListWidget>
#include <QStyledItemDelegate>

class QLabel;

namespace dulo {

// Draws a message of the lists: the picture at 3 pixels, the text wrapped
// from 20 pixels in; the item is as high as the wrapped text.
class TMessageListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TMessageListDelegate(const QPixmap &picture, QListWidget *list);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPixmap picture_;
    QListWidget *list_;
};

// What both lists share: the list of the store's messages, the help context
// of the selected one and the move to its screen.
class TMessageListScreen : public TChildForm {
    Q_OBJECT
public:
    explicit TMessageListScreen(QWidget *parent, const QColor &pictureColour);

    QListWidget *ListBox1 = nullptr;
    TTextLbl *TextLbl1 = nullptr;
    QLabel *Image1 = nullptr;

    void ListBox1Change();
    void ListBox1DblClick();

protected:
    virtual void Answer(QObject *sender) = 0;
    void FillList();
    void SelectFirst();
    enum class TJump { NoneSelected, Moved, Refused };
    // Goes to the page of the selected message. A message whose page shows
    // no screen says so and leaves the position as it is (Refused).
    TJump GoToSelected();
    static void ClearStore();
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool blankOrEnterActs_ = false;   // Enter too, not only the blank
    bool stayed_ = false;             // the last answer kept the user here
};

class TValidScr : public TMessageListScreen {
    Q_OBJECT
public:
    explicit TValidScr(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
    void showEvent(QShowEvent *event) override;
};

class TAuditScr : public TMessageListScreen {
    Q_OBJECT
public:
    explicit TAuditScr(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
    void showEvent(QShowEvent *event) override;
};

class TCheckList : public TChildForm {
    Q_OBJECT
public:
    explicit TCheckList(QWidget *parent = nullptr);
    TTextLbl *InformationTextLbl = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

}  // namespace dulo
