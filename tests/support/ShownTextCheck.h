#pragma once
// What a page shows, read as text rather than measured:
//   - no text still holds a text variable's name ("@TaxYear") where its
//     value belongs;
//   - no text was decoded in the wrong encoding: the replacement character,
//     a control character of the C1 range (UTF-8 read as Latin-1: "â" and
//     two unprintable characters for a dash) or the pairs UTF-8 read as
//     Windows-1252 leaves ("â€", "Ã");
//   - every amount, date or number column of a typed grid is wide enough
//     for the widest value it accepts: a right-aligned number too wide for
//     its cell loses its leading digits and reads as a different number.
// Every text a user can read is looked at: text labels, labels, buttons,
// group box titles, edit boxes, list entries, combo box items, grid cells,
// hints.
#include "framework/ControlRoutines.h"
#include "framework/MyGrids.h"
#include "framework/ShownAmount.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "store/DuloFields.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace dulo::test {

namespace shown_text {

inline QString WidgetName(const QWidget *w)
{
    const QString name = w->objectName();
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

inline QString Excerpt(const QString &text, qsizetype at)
{
    const qsizetype from = std::max<qsizetype>(0, at - 20);
    return QLatin1Char('"') + text.mid(from, 50).replace(QLatin1Char('\n'), QLatin1Char('|')) + QLatin1Char('"');
}

// Where the text still names a text variable (-1 when it does not): an "@"
// followed by a letter that does not end a word (as it does in an e-mail
// address).
inline qsizetype VariableNameAt(const QString &text)
{
    static const QRegularExpression name(QStringLiteral("(?<![\\w.@])@[A-Za-z]"));
    const QRegularExpressionMatch m = name.match(text);
    return m.hasMatch() ? m.capturedStart() : -1;
}

// Where the text shows signs of a wrong decoding (-1 when it does not).
inline qsizetype MisDecodedAt(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0xFFFD || (c >= 0x80 && c <= 0x9F))
            return i;
    }
    for (const char16_t *pair : {u"\u00E2\u20AC", u"\u00C3"})
        if (const qsizetype at = text.indexOf(QString::fromUtf16(pair)); at >= 0)
            return at;
    return -1;
}

}  // namespace shown_text

// Every text `root` and its visible children show, with the control that
// shows it; what `skip` holds left out.
inline QList<std::pair<QWidget *, QString>> ShownTexts(QWidget *root, const QWidget *skip = nullptr)
{
    QList<std::pair<QWidget *, QString>> texts;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        if (w != root && (w->isWindow() || !w->isVisibleTo(root)))
            continue;
        if (skip && (w == skip || skip->isAncestorOf(w)))
            continue;
        const auto add = [&](const QString &text) {
            if (!text.trimmed().isEmpty())
                texts.append({w, text});
        };
        add(w->toolTip());
        if (auto *label = qobject_cast<TTextLbl *>(w)) {
            add(label->plainTextLines().join(QLatin1Char('\n')));
        } else if (auto *plain = qobject_cast<QLabel *>(w)) {
            add(plain->textFormat() == Qt::RichText || Qt::mightBeRichText(plain->text())
                    ? QTextDocumentFragment::fromHtml(plain->text()).toPlainText()
                    : plain->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            add(button->text());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            add(group->title());
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            add(edit->text());
            add(edit->placeholderText());
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i));
        } else if (auto *list = qobject_cast<QListWidget *>(w)) {
            for (int i = 0; i < list->count(); ++i)
                add(list->item(i)->text());
        } else if (auto *tree = qobject_cast<QTreeWidget *>(w)) {
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                for (int c = 0; c < tree->columnCount(); ++c)
                    add((*it)->text(c));
        } else if (auto *grid = qobject_cast<TMyStringGrid *>(w)) {
            for (int r = 0; r < grid->RowCount(); ++r)
                for (int c = 0; c < grid->ColCount(); ++c)
                    add(grid->Cells(c, r));
        }
    }
    return texts;
}

// One line per text of `root` that names a text variable or was decoded in
// the wrong encoding, each starting with `where`; what `skip` holds left out.
inline QStringList ShownTextFaults(QWidget *root, const QString &where, const QWidget *skip = nullptr)
{
    using namespace shown_text;
    QStringList faults;
    for (const auto &[w, text] : ShownTexts(root, skip)) {
        if (const qsizetype at = VariableNameAt(text); at >= 0)
            faults << QStringLiteral("%1: %2 shows a text variable's name: %3").arg(where, WidgetName(w), Excerpt(text, at));
        if (const qsizetype at = MisDecodedAt(text); at >= 0)
            faults << QStringLiteral("%1: %2 shows mis-decoded text: %3").arg(where, WidgetName(w), Excerpt(text, at));
    }
    return faults;
}

// One line per column of a typed grid (and of its totals row) too narrow to
// show the widest value it accepts, each starting with `where`.
inline QStringList NarrowGridColumns(const TXGrid *grid, const QString &where)
{
    QStringList faults;
    const QFontMetrics metrics(grid->font());
    const auto &defs = grid->ColumnDefs();
    for (int col = 0; col < grid->ColCount() && col < int(defs.size()); ++col) {
        if (grid->ColWidths(col) <= 0)
            continue;
        const TXGridColumnDef &def = defs[col];
        // As the grid draws a cell: 3 pixels at its side, and the button's
        // room in a column that has one.
        int room = grid->ColWidths(col) - 3;
        if (def.HasButton)
            room -= grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        for (const QString &value : WidestGridValues(def))
            if (metrics.horizontalAdvance(value) > room)
                faults << QStringLiteral("%1: %2 column %3 \"%4\" (%5 px) shows \"%6\" in %7 px, room for %8")
                              .arg(where, shown_text::WidgetName(grid))
                              .arg(col)
                              .arg(GridTitleLines(grid->Cells(col, 0)).replace(QLatin1Char('\n'), QLatin1Char(' ')))
                              .arg(grid->ColWidths(col))
                              .arg(value)
                              .arg(metrics.horizontalAdvance(value))
                              .arg(room);
    }
    return faults;
}

// NarrowGridColumns for every typed grid of `root`, also one another state
// of the page shows (a view not chosen yet).
inline QStringList NarrowGridColumnsOf(QWidget *root, const QString &where)
{
    QStringList faults;
    for (TXGrid *grid : root->findChildren<TXGrid *>())
        faults << NarrowGridColumns(grid, where);
    return faults;
}

}  // namespace dulo::test
