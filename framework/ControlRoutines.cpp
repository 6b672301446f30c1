#include "framework/ControlRoutines.h"

#include "framework/Child.h"

#include "framework/TaxEdit.h"
#include "framework/ShownAmount.h"
#include "framework/XGrid.h"
#include "store/DuloFields.h"
#include "store/VariableManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QRegularExpression>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <vector>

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

// A label's tags are read by hand rather than by regular expressions: the
// first page fits its lines, and a pattern engine loaded for that alone is
// memory every start pays.

// How many ASCII digits stand in `text` from `at` on.
qsizetype LabelTagDigits(QStringView text, qsizetype at)
{
    qsizetype n = 0;
    while (at + n < text.size() && text[at + n] >= QLatin1Char('0') && text[at + n] <= QLatin1Char('9'))
        ++n;
    return n;
}

// The character at `at`, or none past the end.
QChar LabelCharAt(QStringView text, qsizetype at)
{
    return at < text.size() ? text[at] : QChar();
}

// `text` with every "<opening...>" taken out; with `keepInside`, what stands
// between the opening and the next '>' stays. A bracket never closed is text.
QString LabelTagsRemoved(QStringView text, QLatin1String opening, bool keepInside)
{
    QString out;
    qsizetype from = 0;
    for (qsizetype at = 0; (at = text.indexOf(opening, at)) >= 0;) {
        const qsizetype close = text.indexOf(QLatin1Char('>'), at + opening.size());
        if (close < 0)
            break;
        out += text.mid(from, at - from);
        if (keepInside)
            out += text.mid(at + opening.size(), close - at - opening.size());
        at = from = close + 1;
    }
    out += text.mid(from);
    return out;
}

// What a piece of a label shows without its value tags: a variable
// (<@name>) as its name, any other tag as nothing.
QString LabelTagsWithoutMarks(QStringView piece)
{
    return LabelTagsRemoved(LabelTagsRemoved(piece, QLatin1String("<@"), true), QLatin1String("<"), false);
}

// Whether `text` holds a bold style tag: <T1>, <T3> ... <T9>.
bool HasOddStyleTag(QStringView text)
{
    for (qsizetype at = 0; (at = text.indexOf(QLatin1String("<T"), at)) >= 0; ++at)
        if (at + 3 < text.size() && QStringView(u"13579").contains(text[at + 2]) && text[at + 3] == QLatin1Char('>'))
            return true;
    return false;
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

QString FitLines(const QString &text, int width, const TValueTagText &valueText)
{
    // Without values to show the result depends on the text and the width
    // alone, and pages ask for the same lines each time they are made.
    static QHash<std::pair<QString, int>, QString> fitted;
    if (!valueText) {
        const auto known = fitted.constFind({text, width});
        if (known != fitted.cend())
            return *known;
        if (fitted.size() > 8192)
            fitted.clear();
        return fitted[{text, width}] = FitLines(text, width, [](int) { return QStringLiteral("0000000000"); });
    }
    // What a piece shows: a value tag as its text when the caller knows it,
    // else as a number of up to ten digits; a variable as long as its name;
    // other tags nothing.
    auto shown = [&](const QString &piece) {
        QString out;
        qsizetype from = 0;
        for (qsizetype at = 0; (at = piece.indexOf(QLatin1String("<V"), at)) >= 0;) {
            const qsizetype digits = LabelTagDigits(piece, at + 2);
            if (digits == 0 || LabelCharAt(piece, at + 2 + digits) != QLatin1Char('>')) {
                ++at;
                continue;
            }
            out += LabelTagsWithoutMarks(QStringView(piece).mid(from, at - from));
            // A value is drawn literally, whatever it holds.
            out += valueText(QStringView(piece).mid(at + 2, digits).toInt());
            at = from = at + 3 + digits;
        }
        return out + LabelTagsWithoutMarks(QStringView(piece).mid(from));
    };
    QStringList out;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // A line may start with a section tag (<s12>) and then a style tag (<T3>).
        qsizetype leadLength = 0;
        if (line.size() > 1 && line[0] == QLatin1Char('<') && (line[1] == QLatin1Char('s') || line[1] == QLatin1Char('S'))) {
            const qsizetype digits = LabelTagDigits(line, 2);
            if (digits > 0 && LabelCharAt(line, 2 + digits) == QLatin1Char('>'))
                leadLength = 3 + digits;
        }
        const QString section = line.left(leadLength);
        QString bold;
        if (line.mid(leadLength, 2) == QLatin1String("<T") && LabelTagDigits(line, leadLength + 2) >= 1 &&
            LabelCharAt(line, leadLength + 3) == QLatin1Char('>'))
            bold = line.mid(leadLength, 4);
        QString body = line.mid(leadLength + bold.size());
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
        font.setBold(!bold.isEmpty() || HasOddStyleTag(body));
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

QString FitShownLines(const QString &lines, int width, const TValueTagText &valueText)
{
    const QChar joiner(0x2060);
    QString text;
    QList<std::pair<QString, QString>> shown;
    qsizetype from = 0;
    for (qsizetype at = 0; (at = lines.indexOf(QLatin1String("<@"), at)) >= 0;) {
        const qsizetype close = lines.indexOf(QLatin1Char('>'), at + 2);
        if (close < 0)
            break;
        const QString variable = lines.mid(at, close + 1 - at);
        text += QStringView(lines).mid(from, at - from);
        at = from = close + 1;
        const QString value = TVariableManager::ReplaceVariables(variable);
        if (value.isEmpty()) {
            text += variable;
            continue;
        }
        // Marked by invisible joiners, one more for each variable, so that
        // it is found again however the lines were broken.
        const QString marks(int(shown.size()) + 1, joiner);
        const QString token = marks + QString(value).replace(QLatin1Char(' '), QChar(0x00A0)) + marks;
        shown.append({token, variable});
        text += token;
    }
    text += lines.mid(from);
    text = FitLines(text, width, valueText);
    for (auto it = shown.crbegin(); it != shown.crend(); ++it)
        text.replace(it->first, it->second);
    return text;
}

QString FitOverlongLines(const QString &text, int width, const TValueTagText &valueText)
{
    // Measured as FitShownLines measures, so a line a screen already broke
    // with its variables' values is not broken again by their names; a line
    // is broken only when it does not fit, and then a little narrower, for
    // inline bold words and the like.
    constexpr int kSpare = 20;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (FitShownLines(line, width - 4, valueText).contains(QLatin1Char('\n')))
            line = FitShownLines(line, width - kSpare, valueText);
    return lines.join(QLatin1Char('\n'));
}

QString GridTitleLines(const QString &title)
{
    return QString(title).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

int GridTitleRoom(const TXGrid *grid, int col)
{
    constexpr int kMargins = 8;      // the title's cell less 4 pixels at each side
    constexpr int kSortMark = 12;    // a sortable column's marker at the top right, and a gap
    const auto &defs = grid->ColumnDefs();
    const bool sortable = col >= 0 && col < int(defs.size()) && defs[col].Sortable;
    return grid->ColWidths(col) - kMargins - (sortable ? kSortMark : 0);
}

// The widest values a typed column takes, as its cells show them: the
// largest and the smallest amount its length and range allow, a date, a
// business or tax file number (free text wraps in its cell). A column that
// sets no real limit is measured with the amounts a return's boxes hold,
// eleven whole digits.
QStringList WidestGridValues(const TXGridColumnDef &def)
{
    switch (def.ColType) {
    case ctNumeric: {
        const long double cap = std::pow(10.0L, 11) - std::pow(10.0L, -int(def.Decimals));
        QStringList values{FormatAmount(std::min(def.LargestValue(), cap), def.Decimals)};
        if (def.SmallestValue() < 0)
            values << FormatAmount(std::max(def.SmallestValue(), -cap), def.Decimals);
        return values;
    }
    case ctDate: return {QStringLiteral("28/08/2008")};
    case ctABN: return {QStringLiteral("88 888 888 888")};
    case ctTFN: return {QStringLiteral("888 888 888")};
    default: return {};
    }
}

namespace {

// The widths and wrapped heights FitGridTitles measures, kept by font and
// text: every page shown fits its grids again, with the same few titles and
// values, and laying text out is the costly part.
class TGridTextMeasures {
public:
    explicit TGridTextMeasures(const QFont &font) : metrics_(font), font_(font.key() + QChar(0)) {}
    int horizontalAdvance(const QString &text) const
    {
        const QString key = font_ + text;
        if (const auto it = Advances().constFind(key); it != Advances().cend())
            return *it;
        return Remember(Advances(), key, metrics_.horizontalAdvance(text));
    }
    int WrappedHeight(int width, const QString &text) const
    {
        const QString key = font_ + QString::number(width) + QChar(0) + text;
        if (const auto it = Heights().constFind(key); it != Heights().cend())
            return *it;
        return Remember(Heights(), key,
                        metrics_.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, text).height());
    }
    int lineSpacing() const { return metrics_.lineSpacing(); }

private:
    static QHash<QString, int> &Advances()
    {
        static QHash<QString, int> cache;
        return cache;
    }
    static QHash<QString, int> &Heights()
    {
        static QHash<QString, int> cache;
        return cache;
    }
    static int Remember(QHash<QString, int> &cache, const QString &key, int value)
    {
        constexpr qsizetype kMostKept = 4096;
        if (cache.size() >= kMostKept)
            cache.clear();
        cache.insert(key, value);
        return value;
    }

    QFontMetrics metrics_;
    QString font_;
};

}  // namespace

void FitGridTitles(TXGrid *grid)
{
    if (!grid || grid->RowCount() == 0 || grid->FixedRows() == 0)
        return;
    const TGridTextMeasures metrics(grid->font());
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const int line = grid->GridLineWidth();
    int spare = grid->width() - 2 * grid->frameWidth() - grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int col = 0; col < grid->ColCount(); ++col)
        if (grid->ColWidths(col) > 0)
            spare -= grid->ColWidths(col) + line;
    const bool scrollsSideways = spare < 0;
    const auto titleHeight = [&](int col) {
        const int width = GridTitleRoom(grid, col);
        const QString title = GridTitleLines(grid->Cells(col, 0));
        if (width <= 0 || title.trimmed().isEmpty())
            return 0;
        return metrics.WrappedHeight(width, title);
    };
    // A word is never broken, and a cell shows the widest value its column
    // takes whole (a right-aligned number too wide for its cell would lose
    // its leading digits): its column takes the room it needs, from the
    // room left over as far as that goes, past the grid's right edge (which
    // then scrolls sideways) when it does not.
    const auto &defs = grid->ColumnDefs();
    for (int col = 0; col < grid->ColCount(); ++col) {
        if (grid->ColWidths(col) <= 0)
            continue;
        int longest = 0;
        if (col < int(defs.size())) {
            // As the grid draws a cell: 3 pixels at its side, and the
            // button's room in a column that has one.
            const int button = defs[col].HasButton ? grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
            for (const QString &value : WidestGridValues(defs[col]))
                longest = std::max(longest, metrics.horizontalAdvance(value) + 3 + button + 2);
        }
        for (const QString &word : grid->Cells(col, 0).split(blanks, Qt::SkipEmptyParts))
            longest = std::max(longest, metrics.horizontalAdvance(word) + grid->ColWidths(col) - GridTitleRoom(grid, col) + 2);
        const int wider = longest - grid->ColWidths(col);
        if (wider > 0) {
            grid->SetColWidths(col, grid->ColWidths(col) + wider);
            spare -= wider;
        }
    }
    // Each title's laid-out height, measured again only for a column that
    // widens: laying text out is the costly part, and this runs on every
    // page shown.
    std::vector<int> heights(std::max(0, grid->ColCount()));
    for (int col = 0; col < grid->ColCount(); ++col)
        heights[col] = titleHeight(col);
    const auto widen = [&](int col, int by) {
        grid->SetColWidths(col, grid->ColWidths(col) + by);
        heights[col] = titleHeight(col);
    };
    const int lines = std::max<int>(1, grid->TitleLines());
    for (constexpr int step = 10; spare >= step && !heights.empty();) {
        const auto tallest = std::max_element(heights.begin(), heights.end());
        if (*tallest <= metrics.lineSpacing() * lines)
            break;
        widen(int(tallest - heights.begin()), step);
        spare -= step;
    }
    // A grid that scrolls sideways anyway widens a column whose title would
    // take more lines than the titles are written in, rather than give the
    // whole title row (and so fewer data rows) to that one title.
    if (scrollsSideways) {
        int written = lines;
        for (int col = 0; col < grid->ColCount(); ++col)
            if (grid->ColWidths(col) > 0 && !grid->Cells(col, 0).trimmed().isEmpty())
                written = std::max(written, int(GridTitleLines(grid->Cells(col, 0)).count(QLatin1Char('\n'))) + 1);
        constexpr int kWidest = 300;
        for (int col = 0; col < grid->ColCount(); ++col)
            while (grid->ColWidths(col) > 0 && grid->ColWidths(col) < kWidest &&
                   heights[col] > metrics.lineSpacing() * written)
                widen(col, 10);
    }
    int needed = 0;
    for (const int height : heights)
        needed = std::max(needed, height + 6);
    if (grid->RowHeights(0) < needed)
        grid->SetRowHeights(0, needed);
}

TControlDecl FittedTextLbl(const QString &name, const QRect &bounds, const QString &lines)
{
    // Made with the screen, when the text variables hold their values: each
    // is measured as what it shows.
    return decl::TextLbl(name, bounds, FitShownLines(lines, bounds.width() - 40));
}

}  // namespace dulo
