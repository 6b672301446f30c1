/*
 * Carries out the shared screen operations. Check boxes are made exclusive among their siblings.
 * An application-wide event filter applies a greedy word-wrap to every tooltip. A child's tab
 * position is re-linked among its focusable siblings. Every TTextLbl in a tree gets its mode or
 * tab stop set. The focused combo box can be cleared. The only state kept is the single hint
 * handler installed on the application.
 */
#include "framework/FrameOperations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

namespace dulo {

void UncheckOtherCheckBoxes(QAbstractButton *box, bool toggle)
{
    if (!box || !box->parent())
        return;
    const bool checked = box->isChecked();
    if (!toggle && !checked)
        return;
    for (QObject *o : box->parent()->children()) {
        auto *other = qobject_cast<QCheckBox *>(o);
        // Siblings are told apart only by objectName, so when the box has an empty name every
        // unnamed check box beside it is skipped too.
        if (!other || other->objectName() == box->objectName())
            continue;
        other->setChecked(!checked);
    }
}

QString WrapHint(const QString &hint, const QFont &font, int maxWidth)
{
    const QFontMetrics fm(font);
    QStringList out;
    for (const QString &paragraph : hint.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString &word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // A word joins the line while the result fits, and the first word of a line is always
            // taken. Blanks are split one at a time, so two blanks in a row leave an empty word in
            // the line.
            if (!line.isEmpty() && fm.horizontalAdvance(candidate) > maxWidth) {
                out << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        // An empty paragraph still adds an empty line, so blank lines in the hint survive.
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

bool TShowHintHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->toolTip().isEmpty())
        return false;
    QString tip = widget->toolTip();
    // CR LF becomes LF, so WrapHint sees one break per line.
    tip.remove(QLatin1Char('\r'));
    const auto *help = static_cast<QHelpEvent *>(event);
    QToolTip::showText(help->globalPos(), WrapHint(tip, QToolTip::font()), widget, QRect(), kHintHidePauseMs);
    // Returning true consumes the event, so Qt's own unwrapped tooltip is not shown.
    return true;
}

void InstallShowHintHandler()
{
    // Because the handler is parented to qApp, it is deleted with the application and the QPointer
    // then reads null.
    static QPointer<TShowHintHandler> handler;
    if (handler || !qApp)
        return;
    handler = new TShowHintHandler(qApp);
    qApp->installEventFilter(handler);
}

namespace {

bool IsReviewNotice(TTextLbl *label) { return label->IsReviewNotice() || qobject_cast<TReviewLabel *>(label); }

// The focusable direct children of parent in their present tab order.
QList<QWidget *> TabSiblings(QWidget *parent)
{
    QList<QWidget *> siblings;
    // Walks the focus chain once round, from parent back to it, and keeps only direct children
    // that accept Tab. The contains() check drops a widget met twice.
    for (QWidget *w = parent->nextInFocusChain(); w && w != parent; w = w->nextInFocusChain()) {
        if (w->parentWidget() == parent && (w->focusPolicy() & Qt::TabFocus) && !siblings.contains(w))
            siblings.append(w);
    }
    return siblings;
}

}  // namespace

void SetChildTabOrder(const QWidget *control, int position, QWidget *screen)
{
    if (!control || !screen || control->objectName().isEmpty())
        return;
    // findChild searches the whole tree of screen and takes the first widget with that name.
    auto *child = screen->findChild<QWidget *>(control->objectName());
    if (!child || !child->parentWidget())
        return;
    QWidget *parent = child->parentWidget();
    QList<QWidget *> order = TabSiblings(parent);
    order.removeAll(child);
    // With three other siblings, a position of 10 is clamped to 3 and the child goes last. Each
    // adjacent pair is then re-linked, so this order replaces the old one.
    order.insert(std::clamp<qsizetype>(position, 0, order.size()), child);
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void SetLabelsMode(QWidget *control, TTextLabelMode mode)
{
    if (!control)
        return;
    QList<TTextLbl *> labels = control->findChildren<TTextLbl *>();
    if (auto *self = qobject_cast<TTextLbl *>(control))
        labels.prepend(self);
    for (TTextLbl *label : labels) {
        label->Setmode(mode);
        // Other modes leave every label's focus policy as it was.
        if (mode == tlmVisionImpaired && IsReviewNotice(label))
            label->setFocusPolicy(Qt::TabFocus);
    }
}

void SetLabelsTabStop(QWidget *control, bool tabStop)
{
    if (!control)
        return;
    QList<TTextLbl *> labels = control->findChildren<TTextLbl *>();
    if (auto *self = qobject_cast<TTextLbl *>(control))
        labels.prepend(self);
    for (TTextLbl *label : labels)
        label->setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus);
}

void WMClearCombo()
{
    QWidget *focused = QApplication::focusWidget();
    auto *combo = qobject_cast<QComboBox *>(focused);
    if (!combo && focused)
        combo = qobject_cast<QComboBox *>(focused->parentWidget());   // the line edit of an editable combo box
    if (combo)
        combo->setCurrentIndex(-1);
}

}  // namespace dulo
