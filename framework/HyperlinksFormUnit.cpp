/*
 * Gathers the help jumps and web links of every TTextLbl label inside a form into a modal list and
 * returns the one picked. Execute builds the dialog and Fill walks the widget tree through Visit.
 * After exec, Chosen reads the current item's stored roles back into a topic or an address. OK
 * stays disabled until an item is clicked.
 */
#include "framework/HyperlinksFormUnit.h"

#include "framework/Textlbl.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace dulo {

namespace {
// Item roles: kind 0 marks a jump with its topic in kTopicRole, kind 1 a link with its address in
// kAddressRole.
constexpr int kKindRole = Qt::UserRole;
constexpr int kTopicRole = Qt::UserRole + 1;
constexpr int kAddressRole = Qt::UserRole + 2;

// Depth first in child order, with each label's jumps listed before its links. Child windows, such
// as dialogs owned by the form, are skipped along with everything under them.
void Visit(QWidget *parent, QListWidget *list)
{
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        if (auto *label = qobject_cast<TTextLbl *>(w)) {
            for (int i = 0; i < label->JumpCount(); ++i) {
                const TJump j = label->GetJump(i);
                auto *item = new QListWidgetItem(j.Caption, list);
                item->setData(kKindRole, 0);
                item->setData(kTopicRole, j.JumpID);
            }
            for (int i = 0; i < label->LinkCount(); ++i) {
                const THLink l = label->GetLink(i);
                auto *item = new QListWidgetItem(l.Caption, list);
                item->setData(kKindRole, 1);
                item->setData(kAddressRole, l.URL);
            }
        }
        Visit(w, list);
    }
}
}  // namespace

THyperlinksForm::THyperlinksForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Hyperlinks"));
    auto *layout = new QVBoxLayout(this);
    hyperlinksListBox = new QListWidget(this);
    hyperlinksListBox->setObjectName(QStringLiteral("hyperlinksListBox"));
    layout->addWidget(hyperlinksListBox);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    okayButton = new QPushButton(QStringLiteral("&OK"), this);
    okayButton->setObjectName(QStringLiteral("okayButton"));
    okayButton->setDefault(true);
    okayButton->setEnabled(false);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(okayButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    // Fill disables OK again, so a stale click cannot carry over.
    connect(hyperlinksListBox, &QListWidget::itemClicked, this, [this] { okayButton->setEnabled(true); });
    connect(okayButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(380, 280);
}

void THyperlinksForm::Fill(QWidget *form)
{
    hyperlinksListBox->clear();
    okayButton->setEnabled(false);
    if (form)
        Visit(form, hyperlinksListBox);
    // Walks backwards so that takeItem does not shift the items still to be checked. Captions that
    // are empty or only blanks are dropped.
    for (int i = hyperlinksListBox->count() - 1; i >= 0; --i)
        if (hyperlinksListBox->item(i)->text().trimmed().isEmpty())
            delete hyperlinksListBox->takeItem(i);
}

bool THyperlinksForm::Chosen(int &topic, QString &address) const
{
    const QListWidgetItem *item = hyperlinksListBox->currentItem();
    if (!item)
        return false;
    // A jump clears the address; a link sets topic to -1, which is how callers tell the two apart.
    if (item->data(kKindRole).toInt() == 0) {
        topic = item->data(kTopicRole).toInt();
        address.clear();
    } else {
        topic = -1;
        address = item->data(kAddressRole).toString();
    }
    return true;
}

bool THyperlinksForm::Execute(QWidget *form, int &topic, QString &address)
{
    THyperlinksForm dlg;
    dlg.Fill(form);
    // Cancel or closing the window returns false and leaves topic and address untouched.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    return dlg.Chosen(topic, address);
}

}  // namespace dulo
