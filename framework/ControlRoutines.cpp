#include "framework/ControlRoutines.h"

#include "framework/Child.h"

#include "framework/TaxEdit.h"
#include "framework/XGrid.h"
#include "framework/base/VariableManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QRegularExpression>

namespace dulo {

bool CellInSelection(const TMyStringGrid *grid, int column, int row)
{
    if (!grid)
        return false;
    const TGridRect s = grid->Selection();
    return s.Left <= column && column <= s.Right && s.Top <= row && row <= s.Bottom;
}

int LastUsedGridRow(const TMyStringGrid *grid)
{
    if (!grid)
        return -1;
    for (int r = grid->RowCount(); r >= 1; --r)
        if (CellInSelection(grid, 0, r))
            return r;
    return -1;
}

bool HandFocusTo(QAbstractButton *button)
{
    // An edit box whose entry is refused keeps the focus (its message shown).
    if (!TCustomNumEdit::ReleaseFocus(button))
        return false;
    TXGrid *grid = nullptr;
    for (QWidget *w = QApplication::focusWidget(); w && !grid; w = w->parentWidget())
        grid = qobject_cast<TXGrid *>(w);
    if (grid && !grid->AskSelectCell(grid->Col(), grid->Row()))
        return false;
    button->setFocus(Qt::OtherFocusReason);
    return true;
}

bool FocusButton(QAbstractButton *button)
{
    if (!button)
        return false;
    const bool had = button->hasFocus();
    if (!HandFocusTo(button))
        return false;
    return had || (button->hasFocus() && !TCustomNumEdit::FocusReclaimPending());
}

namespace {
// Words split at blanks and control characters; a double-quoted group is one
// word without its quotes.
QStringList SplitWords(const QString &text)
{
    QStringList words;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text[i].unicode() <= 0x20)
            ++i;
        if (i >= n)
            break;
        QString word;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n && text[i] != QLatin1Char('"'))
                word += text[i++];
            if (i < n)
                ++i;
            while (i < n && text[i].unicode() > 0x20)
                word += text[i++];
        } else {
            while (i < n && text[i].unicode() > 0x20)
                word += text[i++];
        }
        words << word;
    }
    return words;
}
}  // namespace

QWidget *NextControlOutside(QWidget *control, bool backwards)
{
    if (!control)
        return nullptr;
    const QWidget *window = control->window();
    QWidget *next = control;
    do {
        next = backwards ? next->previousInFocusChain() : next->nextInFocusChain();
    } while (next && next != control &&
             (control->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() ||
              !next->isVisibleTo(window)));
    return next == control ? nullptr : next;
}

QString WrapTextToLabel(const QString &text, const QWidget *label, int margin)
{
    const QStringList words = SplitWords(text);
    const QFontMetrics fm(label->font());
    const int available = label->width() - margin;
    QString result;
    int i = 0;
    while (i < words.size()) {
        QString line = words[i++];   // a word wider than the line still gets a line of its own
        while (i < words.size()) {
            const QString longer = line + QLatin1Char(' ') + words[i];
            if (fm.horizontalAdvance(longer) >= available)
                break;
            line = longer;
            ++i;
        }
        result += line + QStringLiteral("\r\n");
    }
    return result;
}

QString FitLines(const QString &text, int width)
{
    static const QRegularExpression lead(QStringLiteral("^((?:<[sS]\\d+>)?)((?:<T\\d>)?)"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    // What a piece shows: a value tag as a number of up to ten digits, a
    // variable as long as its name, other tags nothing.
    auto shown = [](QString piece) {
        piece.replace(QRegularExpression(QStringLiteral("<V\\d+>")), QStringLiteral("0000000000"));
        piece.replace(QRegularExpression(QStringLiteral("<@([^>]*)>")), QStringLiteral("\\1"));
        return piece.remove(tag);
    };
    QStringList out;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = lead.match(line);
        const QString section = m.captured(1);
        QString bold = m.captured(2);
        QString body = line.mid(m.capturedLength());
        QString close;
        // A bold tag that is never closed also spans the whole line.
        const int closes = int(body.count(QLatin1String("<.>")));
        if (!bold.isEmpty() && (closes == 0 || (closes == 1 && body.endsWith(QLatin1String("<.>"))))) {
            if (closes == 1) {
                close = QStringLiteral("<.>");
                body.chop(3);
            }
        } else {
            body.prepend(bold);
            bold.clear();
        }
        QFont font(QStringLiteral("Arial"), 10);
        // Bold words inside the line are wider: a line with any is measured
        // bold throughout, which errs on the side of room.
        static const QRegularExpression boldTag(QStringLiteral("<T[13579]>"));
        font.setBold(!bold.isEmpty() || body.contains(boldTag));
        const QFontMetrics metrics(font);
        QString current;
        for (const QString &word : body.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString tried = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (!current.isEmpty() && metrics.horizontalAdvance(shown(tried)) > width) {
                out << section + bold + current + close;
                current = word;
            } else {
                current = tried;
            }
        }
        out << section + bold + current + close;
    }
    return out.join(QLatin1Char('\n'));
}

QString FitShownLines(const QString &lines, int width)
{
    static const QRegularExpression variable(QStringLiteral("<@[^>]*>"));
    const QChar joiner(0x2060);
    QString text;
    QList<std::pair<QString, QString>> shown;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &m : variable.globalMatch(lines)) {
        text += lines.mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
        const QString value = TVariableManager::ReplaceVariables(m.captured());
        if (value.isEmpty()) {
            text += m.captured();
            continue;
        }
        // Marked by invisible joiners, one more for each variable, so that
        // it is found again however the lines were broken.
        const QString marks(int(shown.size()) + 1, joiner);
        const QString token = marks + QString(value).replace(QLatin1Char(' '), QChar(0x00A0)) + marks;
        shown.append({token, m.captured()});
        text += token;
    }
    text += lines.mid(from);
    text = FitLines(text, width);
    for (auto it = shown.crbegin(); it != shown.crend(); ++it)
        text.replace(it->first, it->second);
    return text;
}

QString FitOverlongLines(const QString &text, int width)
{
    // Measured as FitShownLines measures, so a line a screen already broke
    // with its variables' values is not broken again by their names; a line
    // is broken only when it does not fit, and then a little narrower, for
    // inline bold words and the like.
    constexpr int kSpare = 20;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (FitShownLines(line, width - 4).contains(QLatin1Char('\n')))
            line = FitShownLines(line, width - kSpare);
    return lines.join(QLatin1Char('\n'));
}

TControlDecl FittedTextLbl(const QString &name, const QRect &bounds, const QString &lines)
{
    return decl::TextLbl(name, bounds, FitLines(lines, bounds.width() - 40));
}

}  // namespace dulo
