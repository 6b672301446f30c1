/*
 * An editable string grid whose columns are each described by one pipe-separated line of Display.
 * Those lines are parsed into per-column definitions that steer key filtering, cell validation,
 * formatting, sorting and painting. A method copies a column's definition into currentDef_ through
 * TakeCurrentDef before reading that column's rules, so calls depend on that order. The in-place
 * editor adds an ellipsis or drop-down button and a pop-up list, and sends key releases to the
 * grid, which opens, closes or accepts the list. Leaving a cell or the grid runs ValidateCell,
 * which can refuse the move and bring the focus back, while a separate totals strip, linked one to
 * one with a grid, sits under it and paints each numeric column's sum.
 */
#include "framework/XGrid.h"
#include "framework/ShownAmount.h"
#include "framework/ControlRoutines.h"

#include <algorithm>

#include "platform/Cp1252.h"
#include "platform/DateFormats.h"
#include "platform/MessageDialogs.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolTip>

#include <cmath>

namespace dulo {

// Maps a column's HintId to its title tooltip text; when unset, MouseMove sets an empty tooltip.
std::function<QString(int32_t)> TXGrid::HintText;

namespace {

// The line used for any column beyond those Display covers: a 30-character, editable column with
// no button or list.
const QString kDefaultLine = QStringLiteral("Title|0|0|30|0|F|F|||||||0|0|F|F|");
constexpr QChar kDecimalSeparator = QLatin1Char('.');
constexpr QChar kDateSeparator = QLatin1Char('/');

// Empty or unparsable text reads as 0, so a blank field in a Display line takes the zero default.
int ReadInt(const QString &s)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v : 0;
}

// Only an exact upper-case T is true; anything else, blank included, reads as false.
bool ReadFlag(const QString &s) { return s == QLatin1String("T"); }

QString Fixed(long double v, int decimals) { return FormatAmount(v, decimals); }

bool ParseNumber(const QString &text, long double &out) { return TryStrToFloat(text, out); }

// The conversions of the ascending sort: a text that does not convert is an
// error the sort stops at.
long double NumberOrThrow(const QString &text)
{
    long double v = 0;
    if (!ParseNumber(text, v))
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    return v;
}

QDate DateOrThrow(const QString &text)
{
    const QDate d = ParseShortDate(text);
    if (!d.isValid())
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid date").arg(text).toStdString());
    return d;
}

QString DigitsOnly(const QString &s)
{
    QString out;
    for (QChar c : s)
        if (c.isDigit())
            out += c;
    return out;
}

}  // namespace

// Membership is tested by the character's Windows-1252 byte, the same encoding ParseCharSet builds
// sets from, so sets and typed characters compare byte for byte.
bool CharInSet(const TCharSet &set, QChar c) { return set.test(static_cast<unsigned char>(CharToCp1252(c))); }

TCharSet ParseCharSet(const QString &text)
{
    // Reads comma-separated items that are single characters or four-byte ranges: "A..C,x" sets A,
    // B, C and x. An item of any other length throws EInvalidSet, and empty text gives an empty
    // set.
    TCharSet set;
    const QByteArray t = ToCp1252(text);
    qsizetype i = 0;
    while (i < t.size()) {
        QByteArray item;
        // An item starting with a comma is either a range starting at the comma, such as ,..z, or
        // the comma itself: ",,A" gives the comma and A.
        if (t[i] == ',') {
            if (i + 2 < t.size() && t[i + 1] == '.' && t[i + 2] == '.') {
                item = t.mid(i, 4);
                i += 4;
                // Skips the separator after a range so the next item starts on its first
                // character.
                if (i < t.size() && t[i] == ',')
                    ++i;
            } else {
                item = ",";
                i += 2;   // the comma and its separator
            }
        } else {
            const qsizetype comma = t.indexOf(',', i);
            const qsizetype end = comma < 0 ? t.size() : comma;
            item = t.mid(i, end - i);
            i = comma < 0 ? t.size() : comma + 1;
        }
        if (item.size() == 1) {
            set.set(static_cast<unsigned char>(item[0]));
        } else if (item.size() == 4) {
            const auto from = static_cast<unsigned char>(item[0]);
            const auto to = static_cast<unsigned char>(item[3]);
            // Bytes are taken unsigned so ranges above 127 work; a range written backwards, such
            // as 9..0, adds nothing.
            for (unsigned c = from; c <= to; ++c)
                set.set(c);
        } else {
            throw EInvalidSet();
        }
    }
    return set;
}

QString ShownAmount(const QFontMetrics &metrics, const QString &amount, int room)
{
    // Right-aligned, a number too wide for its cell would lose its leading
    // digits and read as a smaller one: it shows its last digits after an
    // ellipsis instead.
    if (metrics.horizontalAdvance(amount) <= room)
        return amount;
    return metrics.elidedText(amount, Qt::ElideLeft, room);
}

long double TXGridColumnDef::LargestValue() const
{
    // A MinValue and MaxValue that differ take precedence. Otherwise the limit comes from the
    // width: MaxLength 10 with 2 decimals leaves 7 integer digits, 10^7 - 0.01 = 9999999.99;
    // MaxLength 5 with no decimals gives 99999.
    if (MinValue != MaxValue)
        return MaxValue;
    const int exponent = (MaxLength - (Decimals ? Decimals + 1 : 0)) % 256;
    return std::pow(10.0L, exponent) - std::pow(10.0L, -int(Decimals));
}

long double TXGridColumnDef::SmallestValue() const
{
    if (MinValue != MaxValue)
        return MinValue;
    // Negative entries are allowed only when the set holds a minus sign, and the lower limit then
    // mirrors the largest value.
    return CharInSet(CharSet, QLatin1Char('-')) ? -LargestValue() : 0;
}

// ---- TPopupListbox ----------------------------------------------------------

TPopupListbox::TPopupListbox(QWidget *owner) : QListWidget(nullptr)
{
    // The list is a frameless top-level tool window that does not take the focus, so the editor
    // keeps it and hands keys on here; the owner argument is not kept.
    Q_UNUSED(owner);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setUniformItemSizes(true);
    // Starts the clock TypeAhead uses to measure pauses between keys.
    lastKey_.start();
}

void TPopupListbox::TypeAhead(QChar c)
{
    // Backspace (8) and Escape (27) reset the search text; other control characters are ignored.
    if (c.unicode() == 8 || c.unicode() == 27) {
        search_.clear();
        return;
    }
    if (c.unicode() < 32)
        return;
    // A pause of over two seconds starts a new search; otherwise the key extends it, up to 32
    // characters, and the first item starting with it, ignoring case, becomes current. Typing b
    // then r quickly selects the first item starting with Br.
    if (lastKey_.elapsed() > 2000)
        search_.clear();
    lastKey_.restart();
    if (search_.size() < 32)
        search_ += c;
    for (int i = 0; i < count(); ++i)
        if (item(i)->text().startsWith(search_, Qt::CaseInsensitive)) {
            setCurrentRow(i);
            break;
        }
}

void TPopupListbox::keyPressEvent(QKeyEvent *e)
{
    // Printable keys go to type-ahead; arrows, Return and Enter keep the list's own handling.
    if (!e->text().isEmpty() && e->key() != Qt::Key_Up && e->key() != Qt::Key_Down && e->key() != Qt::Key_Return &&
        e->key() != Qt::Key_Enter) {
        TypeAhead(e->text()[0]);
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void TPopupListbox::mouseReleaseEvent(QMouseEvent *e)
{
    QListWidget::mouseReleaseEvent(e);
    // Reports whether the release was inside the list, which the editor's ClosePickList takes as
    // accepting the current item.
    if (OnCloseUp)
        OnCloseUp(rect().contains(e->position().toPoint()));
}

// ---- TXGridInplaceEdit ------------------------------------------------------

TXGridInplaceEdit::TXGridInplaceEdit(TXGrid *grid) : TInplaceEdit(grid)
{
    // The button is as wide as a scroll bar, the width DrawCell reserves for a cell's arrow, so
    // the editor's button covers the one painted in the cell.
    buttonWidth_ = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// The pop-up list is created without a parent, so the editor deletes it itself.
TXGridInplaceEdit::~TXGridInplaceEdit() { delete pickList_; }

TXGrid *TXGridInplaceEdit::XGrid() const { return static_cast<TXGrid *>(grid_); }

void TXGridInplaceEdit::SetButtonKind(TXGridListKind kind)
{
    if (kind == kind_)
        return;
    kind_ = kind;
    // The pop-up list is built the first time a pick-list column is edited and reused afterwards;
    // its close-up routes back to ClosePickList.
    if (kind == TXGridListKind::PickList && !pickList_) {
        pickList_ = new TPopupListbox(this);
        pickList_->OnCloseUp = [this](bool accept) { ClosePickList(accept); };
        pickList_->hide();
    }
    update();
}

void TXGridInplaceEdit::UpdateContents()
{
    // The column's definition must be current before the base class loads the text and the margins
    // are set, since the button kind and right margin depend on it.
    XGrid()->TakeCurrentDef(grid_->Col());
    SetButtonKind(XGrid()->CurrentDef().ListKind);
    TInplaceEdit::UpdateContents();
    BoundsChanged();
}

QRect TXGridInplaceEdit::ButtonRect() const
{
    // An empty rectangle means no button; callers test it with isEmpty or contains rather than
    // checking the kind.
    if (!XGrid()->CurrentDef().HasButton || kind_ == TXGridListKind::None)
        return QRect();
    return QRect(width() - buttonWidth_, 0, buttonWidth_, height());
}

void TXGridInplaceEdit::BoundsChanged()
{
    // The grid draws a cell's text 3 px in from the left and centred in the
    // cell's height, rounding down. The line edit adds 2 px of its own at
    // the left and centres rounding up: one pixel of margin at the left and
    // one at the foot put the editor's text exactly over the cell's, so the
    // row under the editor does not look shifted.
    const bool button = XGrid()->CurrentDef().HasButton;
    setTextMargins(1, 0, button ? buttonWidth_ + 2 : 2, 1);
}

void TXGridInplaceEdit::paintEvent(QPaintEvent *e)
{
    // A column without a button drops any kind left from an earlier column, so ButtonRect stays
    // empty.
    if (!XGrid()->CurrentDef().HasButton)
        kind_ = TXGridListKind::None;
    setReadOnly(false);
    TInplaceEdit::paintEvent(e);
    const QRect b = ButtonRect();
    if (b.isEmpty())
        return;
    QPainter p(this);
    if (kind_ == TXGridListKind::Ellipsis) {
        QStyleOptionButton opt;
        opt.rect = b;
        opt.state = QStyle::State_Enabled | (pressed_ ? QStyle::State_Sunken : QStyle::State_Raised);
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, &p, this);
        p.setPen(Qt::black);
        // The three dots shift one pixel down and right while pressed, following the sunken bevel.
        const int shift = pressed_ ? 1 : 0;
        const int cx = b.center().x() + shift, y = b.top() + 10 + shift;
        for (int dx : {-3, 0, 3})
            p.drawPoint(cx + dx, y);
    } else if (kind_ == TXGridListKind::PickList) {
        QStyleOptionComboBox opt;
        opt.initFrom(this);
        opt.rect = b;
        opt.subControls = QStyle::SC_ComboBoxArrow;
        opt.state = pickList_ ? QStyle::State_Enabled : QStyle::State_None;
        if (pressed_)
            opt.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, &p, this);
    }
}

void TXGridInplaceEdit::TrackButton(const QPoint &pt)
{
    // pressed_ follows whether the pointer is over the button during a tracked press; only the
    // button area is repainted when it changes.
    const bool now = ButtonRect().contains(pt);
    if (now != pressed_) {
        pressed_ = now;
        update(ButtonRect());
    }
}

void TXGridInplaceEdit::EndButtonTracking()
{
    tracking_ = false;
    if (pressed_) {
        pressed_ = false;
        update(ButtonRect());
    }
}

void TXGridInplaceEdit::mousePressEvent(QMouseEvent *e)
{
    // Reread so the button checks below use this column's definition.
    XGrid()->TakeCurrentDef(grid_->Col());
    if (e->button() == Qt::LeftButton && kind_ != TXGridListKind::None && XGrid()->CurrentDef().HasButton) {
        // A left press while the list is open closes it without choosing; otherwise tracking
        // starts, and a pick-list column opens its list.
        if (listShown_) {
            ClosePickList(false);
        } else {
            tracking_ = true;
            TrackButton(e->position().toPoint());
            if (kind_ == TXGridListKind::PickList)
                OpenPickList();
        }
    }
    // On a locked column, right-button presses and releases are not passed to the line edit.
    if (e->button() == Qt::RightButton && XGrid()->CurrentDef().Locked) {
        e->accept();
        return;
    }
    TInplaceEdit::mousePressEvent(e);
}

void TXGridInplaceEdit::mouseMoveEvent(QMouseEvent *e)
{
    if (tracking_) {
        TrackButton(e->position().toPoint());
        // Dragging from the button into the open list ends the button press and highlights the
        // item under the pointer.
        if (listShown_ && pickList_) {
            const QPoint inList = pickList_->viewport()->mapFromGlobal(e->globalPosition().toPoint());
            if (pickList_->viewport()->rect().contains(inList)) {
                EndButtonTracking();
                if (QListWidgetItem *it = pickList_->itemAt(inList))
                    pickList_->setCurrentItem(it);
            }
        }
    }
    TInplaceEdit::mouseMoveEvent(e);
}

void TXGridInplaceEdit::mouseReleaseEvent(QMouseEvent *e)
{
    // The ellipsis callback fires only when the press is still over the button at release, so
    // sliding off before releasing cancels it.
    const bool wasPressed = pressed_;
    if (e->button() == Qt::LeftButton) {
        EndButtonTracking();
        if (kind_ == TXGridListKind::Ellipsis && wasPressed && XGrid()->OnElippsisclicked)
            XGrid()->OnElippsisclicked(grid_->Col(), grid_->Row());
    }
    if (e->button() == Qt::RightButton && XGrid()->CurrentDef().Locked) {
        e->accept();
        return;
    }
    TInplaceEdit::mouseReleaseEvent(e);
}

void TXGridInplaceEdit::mouseDoubleClickEvent(QMouseEvent *e)
{
    // A double click on the button does not reach the line edit, so it does not select the text.
    if (ButtonRect().contains(e->position().toPoint()))
        return;
    TInplaceEdit::mouseDoubleClickEvent(e);
}

void TXGridInplaceEdit::focusOutEvent(QFocusEvent *e)
{
    // Losing the focus closes the list without taking its current item.
    ClosePickList(false);
    TInplaceEdit::focusOutEvent(e);
}

void TXGridInplaceEdit::keyPressEvent(QKeyEvent *e)
{
    // While the list is open, arrows and page keys move in it, printable keys type ahead, and
    // Return, Enter and Escape wait for their release, which HandleListKeys acts on; Alt with an
    // arrow falls through.
    if (listShown_ && kind_ == TXGridListKind::PickList && pickList_ && e->key() != 0) {
        const bool altArrow = (e->modifiers() & Qt::AltModifier) && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down);
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) {
            if (!altArrow) {
                QApplication::sendEvent(pickList_, e);
                return;
            }
        } else if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Escape) {
            if (!e->text().isEmpty())
                pickList_->TypeAhead(e->text()[0]);
            e->accept();
            return;
        } else {
            e->accept();
            return;   // Enter and Escape act on release
        }
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Ctrl with Return or Enter, from the keypad or not, runs an ellipsis column's action
        // instead of passing the key on.
        if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier && kind_ == TXGridListKind::Ellipsis) {
            if (XGrid()->OnElippsisclicked)
                XGrid()->OnElippsisclicked(grid_->Col(), grid_->Row());
            e->accept();
            return;
        }
    }
    if ((e->modifiers() & Qt::AltModifier) && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        e->accept();   // the drop-down keys act on release
        return;
    }
    TInplaceEdit::keyPressEvent(e);
}

void TXGridInplaceEdit::keyReleaseEvent(QKeyEvent *e)
{
    // Releases go to the grid's KeyUp, where row insertion, deletion and the list keys act;
    // Backtab is passed as Tab with the event's modifiers.
    int key = e->key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : e->key();
    grid_->KeyUp(key, e->modifiers());
    e->accept();
}

void TXGridInplaceEdit::HandleListKeys(int &key, Qt::KeyboardModifiers shift)
{
    const bool alt = shift & Qt::AltModifier;
    // Each handled key is zeroed before the grid's base KeyUp sees it. Backspace with the list
    // closed empties the editor, Return and Enter accept an open list, Escape cancels it, and Alt
    // with Up or Down toggles it, accepting when closing.
    if (key == Qt::Key_Backspace && !listShown_) {
        setText(QString());
        key = 0;
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) && !alt && listShown_) {
        ClosePickList(key != Qt::Key_Escape);
        key = 0;
    } else if (alt && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        if (listShown_)
            ClosePickList(true);
        else
            OpenPickList();
        key = 0;
    }
}

void TXGridInplaceEdit::OpenPickList()
{
    // Opens only for a pick-list column whose list is built and not already shown.
    if (listShown_ || kind_ != TXGridListKind::PickList || !pickList_)
        return;
    TXGrid *g = XGrid();
    TXGridColumnDef &def = g->CurrentDef();
    QStringList entries = def.PickList ? *def.PickList : QStringList();
    // OnPicklistDropdown may rewrite the entries; the result becomes a new shared list in both the
    // current definition and the column's own, so later validation checks against it.
    if (g->OnPicklistDropdown) {
        QStringList copy = entries;
        g->OnPicklistDropdown(g->Col(), g->Row(), copy);
        entries = copy;
        def.PickList = std::make_shared<QStringList>(copy);
        if (g->Col() < int(g->defs_.size()))
            g->defs_[g->Col()].PickList = def.PickList;
    }
    pickList_->clear();
    pickList_->addItems(entries);
    pickList_->setFont(font());
    pickList_->setPalette(palette());
    // Rows are sized from the first item, or from the font height when the list is empty;
    // DropDownRows caps the visible rows, and 0 shows all of them.
    const int itemHeight = pickList_->sizeHintForRow(0) > 0 ? pickList_->sizeHintForRow(0) : fontMetrics().height();
    const int rows = def.DropDownRows > 0 ? std::min<int>(entries.size(), def.DropDownRows) : int(entries.size());
    // The list is at least as wide as the editor and widens to the longest entry plus 10 px.
    int width = this->width();
    const QFontMetrics fm(font());
    for (const QString &s : entries)
        if (fm.horizontalAdvance(s) > width)
            width = fm.horizontalAdvance(s) + 10;
    pickList_->setCurrentRow(-1);
    // The loop does not stop at the first match, so the last entry starting with the editor's text
    // is preselected: with text Ab and entries Abc and Abd, Abd is current.
    if (!text().isEmpty())
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].left(text().size()) == text())
                pickList_->setCurrentRow(i);
    pickList_->resize(width, itemHeight * rows + 4);
    // The list drops below the editor, or opens above it when it would run past the bottom of the
    // screen.
    QPoint pos = mapToGlobal(QPoint(0, height()));
    const QScreen *screen = this->screen();
    if (screen && pos.y() + pickList_->height() > screen->geometry().bottom())
        pos = mapToGlobal(QPoint(0, -pickList_->height()));
    pickList_->move(pos);
    pickList_->show();
    listShown_ = true;
    update();
}

void TXGridInplaceEdit::ClosePickList(bool accept)
{
    if (!listShown_ || !pickList_)
        return;
    QString chosen;
    const bool hasChoice = pickList_->currentRow() >= 0;
    if (hasChoice)
        chosen = pickList_->currentItem()->text();
    pickList_->hide();
    listShown_ = false;
    update();
    TXGrid *g = XGrid();
    // Only an accepted choice on an editable, unlocked column is written. It is cut to MaxLength
    // and stored in the editor and the cell. The focus then moves to the next column or, from the
    // last column, to the first non-fixed column of the next row, adding a row at the end.
    if (accept && hasChoice && !g->CurrentDef().ReadOnly && !g->CurrentDef().Locked) {
        g->Modified = true;
        if (g->CurrentDef().MaxLength > 0 && chosen.size() > g->CurrentDef().MaxLength)
            chosen = chosen.left(g->CurrentDef().MaxLength);
        setText(chosen);
        g->SetCells(g->Col(), g->Row(), chosen);
        if (g->Col() < g->ColCount() - 1) {
            g->FocusCell(g->Col() + 1, g->Row(), true);
        } else {
            if (g->Row() == g->RowCount() - 1)
                g->SetRowCount(g->RowCount() + 1);
            g->FocusCell(g->FixedCols(), g->Row() + 1, true);
        }
    }
}

// ---- TXGrid -----------------------------------------------------------------

TXGrid::TXGrid(QWidget *parent) : TMyStringGrid(parent)
{
    // Range selection is turned off and editing with Tab navigation on; ParseDisplay then builds
    // definitions for the starting columns, using the default line for any column Display does not
    // cover.
    SetFixedCols(0);
    SetOptions((Options() | goEditing | goTabs | goAlwaysShowEditor) & ~TGridOptions(goRangeSelect));
    SetRowCount(5);
    SetDefaultRowHeight(20);
    ParseDisplay();
    Modified = false;
    // LastEditableCol falls back to the last column and is then narrowed to the last tab stop.
    LastEditableCol = ColCount() - 1;
    UpdateLastEditableCol();
}

TXGrid::~TXGrid()
{
    // Unlinks the totals strip so it does not reach a deleted grid.
    if (totals_)
        totals_->grid_ = nullptr;
}

void TXGrid::SetDisplay(const QStringList &lines)
{
    // Reparsing rewrites the title row and every column definition, including pick lists that
    // OnPicklistDropdown changed.
    Display = lines;
    ParseDisplay();
}

void TXGrid::Loaded()
{
    // Rebuilds the definitions from Display, turns on title tooltips and turns range selection off
    // again.
    ParseDisplay();
    ShowColHints = true;
    SetOptions(Options() & ~TGridOptions(goRangeSelect));
}

void TXGrid::SetTempColCount(int32_t n)
{
    // Zero, negative and unchanged counts are ignored.
    if (n > 0 && n != tempColCount_)
        tempColCount_ = n;
}

void TXGrid::SetTitleLines(uint8_t n)
{
    titleLines_ = n;
    // Each line takes the font's full line spacing (its height and the
    // leading between lines) when painted, or the last line's descenders
    // fall below the row.
    const int lines = std::max(QFontMetrics(font()).height() * n, int(std::ceil(QFontMetricsF(font()).lineSpacing() * n)));
    // For example, font height 16, line spacing 17.5 and two lines give max(32, 35) = 35, and with
    // 4 px padding a 39 px title row.
    const int h = lines + 4;
    SetRowHeights(0, h);
    InvalidateGrid();
}

void TXGrid::ParseDisplay()
{
    // Each line reads Title|TitleAlign|ColType|MaxLength|HintId|ReadOnly|HasButton|case or
    // decimals|char set or
    // sign|Min|Max|DropDownRows|ListKind|count|entries|NoTotal|Locked|Sortable, one line per
    // column; lines beyond ColCount are ignored.
    defs_.clear();
    LastEditableCol = ColCount() - 1;
    // lastEditable tracks the last column that is not read-only; if every column is read-only,
    // LastEditableCol stays at the last column.
    int lastEditable = -1;
    for (int col = 0; col < ColCount(); ++col) {
        const QString line = col < Display.size() ? Display[col] : kDefaultLine;
        QStringList f = line.split(QLatin1Char('|'));
        // Padding to 16 fields lets the fixed positions be read without bounds checks; the entries
        // and trailing flags are checked below.
        while (f.size() < 16)
            f << QString();
        TXGridColumnDef d;
        try {
            // The title goes straight into the row 0 cell.
            SetCells(col, 0, f[0]);
            d.TitleAlign = static_cast<uint8_t>(ReadInt(f[1]));
            d.ColType = static_cast<uint8_t>(ReadInt(f[2]));
            d.MaxLength = static_cast<uint8_t>(ReadInt(f[3]));
            d.HintId = ReadInt(f[4]);
            d.ReadOnly = ReadFlag(f[5]);
            // Read-only columns leave the tab order, which SelectCell and FocusEntered skip over.
            SetTabStops(col, !d.ReadOnly);
            if (!d.ReadOnly)
                lastEditable = col;
            d.HasButton = ReadFlag(f[6]);
            switch (d.ColType) {
            case ctText:
                d.TextCase = static_cast<uint8_t>(ReadInt(f[7]));
                d.CharSet = ParseCharSet(f[8]);
                break;
            case ctNumeric:
                // A numeric column's character set is built rather than read: digits, a minus only
                // when field 8 is T, and a point only with decimals; KeyPress rejects everything
                // else.
                d.Decimals = static_cast<uint8_t>(ReadInt(f[7]));
                for (char c = '0'; c <= '9'; ++c)
                    d.CharSet.set(static_cast<unsigned char>(c));
                if (f[8] == QLatin1String("T"))
                    d.CharSet.set('-');
                if (d.Decimals)
                    d.CharSet.set('.');
                d.MinValue = ReadInt(f[9]);
                d.MaxValue = ReadInt(f[10]);
                break;
            case ctDate:
                // A date needs room for dd/mm/yyyy.
                if (d.MaxLength < 10)
                    d.MaxLength = 10;
                for (char c = '0'; c <= '9'; ++c)
                    d.CharSet.set(static_cast<unsigned char>(c));
                d.CharSet.set('/');
                break;
            case ctABN:
            case ctTFN:
                // ABN and TFN columns take digits only, 11 and 9 of them; FormatCell reformats
                // them after validation.
                d.Decimals = 0;
                for (char c = '0'; c <= '9'; ++c)
                    d.CharSet.set(static_cast<unsigned char>(c));
                d.MaxLength = d.ColType == ctABN ? 11 : 9;
                d.TextCase = 0;
                break;
            default:
                break;
            }
            d.DropDownRows = ReadInt(f[11]);
            const int kind = ReadInt(f[12]);
            // ListKind 1 is a pick list, 2 an ellipsis button, and anything else none.
            d.ListKind = kind == 1 ? TXGridListKind::PickList : kind == 2 ? TXGridListKind::Ellipsis : TXGridListKind::None;
            const int n = ReadInt(f[13]);
            // A count n places n entries from field 14 on, and the three flags follow them: with n
            // = 2 the entries are fields 14 and 15 and NoTotal is field 16.
            if (n > 0) {
                if (f.size() < 14 + n)
                    throw EInvalidSet();   // fewer entries than announced: stop reading the line
                d.PickList = std::make_shared<QStringList>(f.mid(14, n));
            }
            const int after = 14 + std::max(n, 0);
            d.NoTotal = after < f.size() && ReadFlag(f[after]);
            d.Locked = after + 1 < f.size() && ReadFlag(f[after + 1]);
            d.Sortable = after + 2 < f.size() && ReadFlag(f[after + 2]);
        } catch (const std::exception &) {
            // A line that cannot be read keeps what was read so far.
        }
        // One definition is pushed per column, in column order, which ColumnMoved keeps aligned.
        defs_.push_back(d);
    }
    if (lastEditable >= 0)
        LastEditableCol = lastEditable;
}

void TXGrid::UpdateLastEditableCol()
{
    // Scans from the right for the last tab stop; if there is none, LastEditableCol keeps its old
    // value.
    for (int c = ColCount() - 1; c >= 0; --c)
        if (TabStops(c)) {
            LastEditableCol = c;
            return;
        }
}

void TXGrid::TakeCurrentDef(int col)
{
    // currentDef_ is a copy, so changes to it reach defs_ only where code writes them back, as the
    // pick-list refresh does; an out-of-range column gets a default definition.
    if (col >= 0 && col < int(defs_.size()))
        currentDef_ = defs_[col];
    else
        currentDef_ = TXGridColumnDef();
}

// Out-of-range columns read as type 0, not read-only, and without total suppression.
uint8_t TXGrid::ColumnType(int col) const { return col >= 0 && col < int(defs_.size()) ? defs_[col].ColType : 0; }
bool TXGrid::ColumnHasNoTotal(int col) const { return col >= 0 && col < int(defs_.size()) && defs_[col].NoTotal; }
bool TXGrid::ColumnIsReadOnly(int col) const { return col >= 0 && col < int(defs_.size()) && defs_[col].ReadOnly; }

void TXGrid::MakeColumnReadOnly(int col)
{
    if (col < 0 || col >= int(defs_.size()))
        return;
    // Read-only and tab stop change together, and LastEditableCol follows.
    defs_[col].ReadOnly = true;
    SetTabStops(col, false);
    UpdateLastEditableCol();
}

void TXGrid::MakeColumnEditable(int col)
{
    if (col < 0 || col >= int(defs_.size()))
        return;
    defs_[col].ReadOnly = false;
    SetTabStops(col, true);
    UpdateLastEditableCol();
}

void TXGrid::SetColumnLocked(int col, bool locked)
{
    // Locked columns refuse typing and pick-list choices but keep their tab stop.
    if (col >= 0 && col < int(defs_.size()))
        defs_[col].Locked = locked;
}

void TXGrid::SetColumnMaxValue(int col, int32_t value)
{
    // Takes effect through LargestValue only while it differs from MinValue.
    if (col >= 0 && col < int(defs_.size()))
        defs_[col].MaxValue = value;
}

void TXGrid::SetColumnMaxLength(int col, uint8_t length)
{
    if (col >= 0 && col < int(defs_.size()))
        defs_[col].MaxLength = length;
}

long double TXGrid::ColumnTotal(int col) const
{
    // Only numeric columns have a total. Data rows from 1 on are summed after keeping only minus,
    // digit and point characters, so spacing or symbols in a cell do not stop it converting.
    if (col < 0 || col >= int(defs_.size()) || defs_[col].ColType != ctNumeric)
        return 0;
    long double sum = 0;
    bool zeroTyped = false;
    for (int r = 1; r < RowCount(); ++r) {
        QString t;
        for (QChar c : Cells(col, r))
            if (c == QLatin1Char('-') || c.isDigit() || c == kDecimalSeparator)
                t += c;
        if (t.isEmpty())
            continue;
        // A typed 0 or 0.00 adds nothing but is noted: a sum of exactly zero with such an entry
        // returns 0.0011, the same marker value ValidateCell stores for a typed zero.
        if (t == QLatin1String("0") || t == QLatin1String("0.00")) {
            zeroTyped = true;
            continue;
        }
        long double v = 0;
        if (ParseNumber(t, v))
            sum += v;
    }
    if (sum == 0 && zeroTyped)
        return 0.0011L;
    return sum;
}

QString TXGrid::TotalText(int col) const
{
    if (col < 0 || col >= int(defs_.size()))
        return QString();
    // Out-of-range columns give empty text.
    return Fixed(ColumnTotal(col), defs_[col].Decimals);
}

QString TXGrid::TitleOf(int col) const
{
    // Titles may hold CRs as line breaks; messages need them as spaces.
    QString t = Cells(col, 0);
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t;
}

int TXGrid::GridMessageDlg(const QString &text)
{
    // Beeps and shows an error box with the application's title; the TKeepFocus guard restores the
    // focus when its destructor runs after PresentMessage returns.
    QApplication::beep();
    MessageRequest r;
    r.text = text;
    r.caption = ApplicationTitleText();
    r.icon = BoxIcon::Error;
    const TKeepFocus keep(this);
    return PresentMessage(r);
}

TXGrid::TKeepFocus::TKeepFocus(TXGrid *grid)
    : grid_(grid), before_(QApplication::focusWidget()), had_(grid->IsWindowFocusControl())
{}

TXGrid::TKeepFocus::~TKeepFocus()
{
    // A closed box hands the focus back to its window when the platform
    // activates that window again, which need not happen at once (or at all
    // without a window manager) and finds no widget when the box's answer
    // hid the editor: the focus goes back where it was before the box.
    if (!grid_)
        return;
    QWidget *target = before_;
    // If the grid had the focus, it or its visible editor gets it back unless the grid is already
    // active; otherwise the earlier widget gets it back only if it is visible, in the grid's
    // window and no longer focused.
    if (had_) {
        if (grid_->IsActiveControl())
            return;
        target = grid_;
        if (TInplaceEdit *ed = grid_->InplaceEditor(); ed && ed->isVisible())
            target = ed;
    } else if (!target || target->hasFocus() || target->window() != grid_->window() || !target->isVisible()) {
        return;
    }
    if (QWidget *w = target->window(); !w->isActiveWindow())
        w->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
}

bool TXGrid::RowIsBlank(int row) const
{
    // Whitespace-only cells count as blank.
    for (int c = 0; c < ColCount(); ++c)
        if (!Cells(c, row).trimmed().isEmpty())
            return false;
    return true;
}

void TXGrid::SaveToList(QStringList &list) const
{
    // Writes cells row by row, leaving out the title row and blank rows, so a 3-column grid with
    // one filled row gives 3 strings; LoadFromList reads the same layout back.
    list.clear();
    for (int r = 1; r < RowCount(); ++r) {
        if (RowIsBlank(r))
            continue;
        for (int c = 0; c < ColCount(); ++c)
            list << Cells(c, r);
    }
}

void TXGrid::LoadFromList(const QStringList *list)
{
    // The list splits into rows of ColCount cells from row 1: with 3 columns, 7 strings fill rows
    // 1 to 3, the last getting one string and two blanks. The grid grows to fit but never shrinks
    // here, rows past the loaded ones are cleared, and a null list clears every data row.
    const int cols = ColCount();
    int loaded = 0;
    if (list) {
        const int rowsInList = (list->size() + cols - 1) / cols;
        if (rowsInList + 1 > RowCount()) {
            HideEditor();
            SetRowCount(rowsInList + 1);
            ShowEditor();
        }
        BeginUpdate();
        for (int k = 1; (k - 1) * cols < list->size(); ++k) {
            for (int j = 0; j < cols; ++j) {
                const int idx = (k - 1) * cols + j;
                SetCells(j, k, idx < list->size() ? (*list)[idx] : QString());
            }
            loaded = k;
        }
        EndUpdate();
    }
    BeginUpdate();
    for (int r = loaded + 1; r < RowCount(); ++r)
        for (int c = 0; c < cols; ++c)
            SetCells(c, r, QString());
    EndUpdate();
    // Every total may have changed, so the strip is redrawn.
    RepaintTotals();
}

void TXGrid::ClearRows()
{
    QStringList empty;
    // An empty list clears every data row without removing any.
    LoadFromList(&empty);
    InvalidateGrid();
}

void TXGrid::InsertRow(int position)
{
    HideEditor();
    // The new row is appended and then moved to position, shifting the rows below it down.
    SetRowCount(RowCount() + 1);
    RowMoved(RowCount() - 1, position);
    ShowEditor();
}

void TXGrid::DeleteRow(int row)
{
    HideEditor();
    // The row is moved to the end, emptied and dropped, which shifts the rows below it up.
    RowMoved(row, RowCount() - 1);
    for (int c = 0; c < ColCount(); ++c)
        SetCells(c, RowCount() - 1, QString());
    SetRowCount(RowCount() - 1);
    RepaintTotals();
    ShowEditor();
}

void TXGrid::FilterCell(int col, int row)
{
    // An empty set allows any character. Otherwise characters outside currentDef_'s set are
    // removed, so a numeric column turns 1,234 into 1234; the cell is written only when something
    // changed.
    if (currentDef_.CharSet.none())
        return;
    const QString t = Cells(col, row);
    QString kept;
    for (QChar c : t)
        if (CharInSet(currentDef_.CharSet, c))
            kept += c;
    if (kept != t)
        SetCells(col, row, kept);
}

void TXGrid::RefreshPickList(int col, int row)
{
    // Lets OnPicklistDropdown rewrite the list of a pick-list column that already has one, storing
    // the result in both currentDef_ and defs_.
    if (currentDef_.ListKind == TXGridListKind::PickList && currentDef_.PickList && OnPicklistDropdown) {
        QStringList copy = *currentDef_.PickList;
        OnPicklistDropdown(col, row, copy);
        currentDef_.PickList = std::make_shared<QStringList>(copy);
        if (col >= 0 && col < int(defs_.size()))
            defs_[col].PickList = currentDef_.PickList;
    }
}

void TXGrid::FormatCell(int col, int row)
{
    switch (currentDef_.ColType) {
    case ctNumeric: {
        // The value comes from LastValue, which ValidateCell sets, not from the cell text. It is
        // rounded to the column's decimals, 12.346 becoming 12.35 with 2 decimals. Amounts below
        // 0.0011 blank the cell, while the 0.0011 marker is neither rounded nor blanked but
        // written through Fixed.
        long double v = LastValue;
        if (currentDef_.Decimals != 0 && std::fabs(v) > 0.0011L) {
            const long double scale = std::pow(10.0L, currentDef_.Decimals);
            v = std::nearbyintl(v * scale) / scale;
        }
        if (std::fabs(v) < 0.0011L)
            SetCells(col, row, QString());
        else
            SetCells(col, row, Fixed(v, currentDef_.Decimals));
        break;
    }
    case ctDate:
        // The date comes from LastDate, which ValidateCell sets before calling here.
        SetCells(col, row, LastDate.isValid() ? FormatShortDate(LastDate) : QString());
        break;
    case ctABN:
        SetCells(col, row, FormatABN(Cells(col, row)));
        break;
    case ctTFN:
        SetCells(col, row, FormatTFN(Cells(col, row)));
        break;
    default:
        break;
    }
}

bool TXGrid::ValidateCell(int &aCol, int &aRow)
{
    // Checks the current cell, whatever aCol and aRow say; those name the target cell and are
    // passed on to OnExitCell. Editor text that differs from the cell is committed first, so the
    // checks see what was typed.
    const int col = Col(), row = Row();
    if (InplaceEditor() && InplaceEditor()->isVisible() && InplaceEditor()->EditCol == col && InplaceEditor()->EditRow == row &&
        InplaceEditor()->text() != Cells(col, row))
        CommitEditor();
    QString t = Cells(col, row);
    RefreshPickList(col, row);
    const TXGridColumnDef &d = currentDef_;
    bool result = true;
    // Each accepting path ends here, where OnExitCell may still refuse by clearing enter; refusing
    // paths show a message and return false without calling it.
    auto exitCell = [&]() {
        bool enter = result;
        if (OnExitCell)
            OnExitCell(col, row, aCol, aRow, enter);
        return enter;
    };
    // An entry must equal one list entry cut to MaxLength, matching how ClosePickList cuts a
    // chosen entry.
    if (d.ListKind == TXGridListKind::PickList && !t.isEmpty() && d.PickList && !d.PickList->isEmpty()) {
        bool found = false;
        for (const QString &e : *d.PickList)
            if (t == e.left(d.MaxLength)) {
                found = true;
                break;
            }
        if (!found) {
            GridMessageDlg(QStringLiteral("Your entry must match one of the drop-down entries."));
            return false;
        }
    }
    // Blank cells and text columns pass without further checks.
    if (t.isEmpty() || d.ColType == ctText)
        return exitCell();
    if (d.ColType == ctABN) {
        if (!IsValidABN(t, false)) {
            GridMessageDlg(QStringLiteral("Invalid Australian business number (ABN)"));
            return false;
        }
        FormatCell(col, row);
        return exitCell();
    }
    if (d.ColType == ctTFN) {
        if (!IsValidTFN(t)) {
            GridMessageDlg(QStringLiteral("Invalid tax file number (TFN)"));
            return false;
        }
        FormatCell(col, row);
        return exitCell();
    }
    if (d.ColType == ctNumeric) {
        // The raw length, minus sign and point included, is checked against MaxLength before
        // conversion.
        if (t.size() > d.MaxLength) {
            GridMessageDlg(QStringLiteral("\"") + TitleOf(col) + QStringLiteral("\" exceeds allowed number of digits (") +
                           QString::number(d.MaxLength) + QStringLiteral(")."));
            return false;
        }
        long double v = 0;
        // Text that does not convert counts as 0 for this range check; the second numeric block
        // below rejects it.
        if (!ParseNumber(t, v))
            v = 0;
        if (v < d.SmallestValue() || v > d.LargestValue()) {
            GridMessageDlg(QStringLiteral("Value must be between ") + Fixed(d.SmallestValue(), d.Decimals) +
                           QStringLiteral(" and ") + Fixed(d.LargestValue(), d.Decimals) + QStringLiteral("."));
            return false;
        }
        if (d.Decimals != 0) {
            // A point beyond the integer room only warns: with MaxLength 10 and 2 decimals,
            // -1234567.5 has its point at position 9, beyond 8, and validation goes on.
            const int pos = int(t.indexOf(kDecimalSeparator)) + 1;
            if (pos > d.MaxLength - d.Decimals)
                GridMessageDlg(QStringLiteral("Value of '") + t + QStringLiteral("' with two decimal places\r") +
                               QStringLiteral("exceeds allowed number of digits (") + QString::number(d.MaxLength) +
                               QStringLiteral(")."));
        }
        // With a totals strip, the new column total is checked too: its integer digits must fit
        // and leave room for the point and decimals. With MaxLength 10 and 2 decimals, a total of
        // 12345678.00 warns, and the entry is still accepted.
        if (totals_ && !d.NoTotal) {
            const long double total = ColumnTotal(col);
            const QString s = Fixed(total, 0);
            const QString full = Fixed(total, d.Decimals);
            bool warn = s.size() > d.MaxLength;
            if (!warn && d.Decimals != 0) {
                const int pos = int(full.indexOf(kDecimalSeparator)) + 1;
                warn = pos > 0 ? pos > d.MaxLength - d.Decimals : full.size() > d.MaxLength - d.Decimals - 1;
            }
            if (warn)
                GridMessageDlg(QStringLiteral("Column total of '") + TitleOf(col) + QStringLiteral("' \r") +
                               QStringLiteral("exceeds allowed number of digits (") + QString::number(d.MaxLength) +
                               QStringLiteral(")."));
        }
    }
    if (d.ColType == ctDate) {
        // Six or eight bare digits get slashes after the day and month before parsing: 010224
        // becomes 01/02/24 and 01022024 becomes 01/02/2024.
        if ((t.size() == 6 || t.size() == 8) && DigitsOnly(t) == t)
            t = t.left(2) + kDateSeparator + t.mid(2, 2) + kDateSeparator + t.mid(4);
        const QDate date = ParseShortDate(t);
        if (!date.isValid()) {
            GridMessageDlg(QStringLiteral("Enter the date in dd/mm/yyyy format."));
            return false;
        }
        LastDate = date;
        FormatCell(col, row);
        return exitCell();
    }
    if (d.ColType == ctNumeric) {
        // This pass converts only the characters the column's set allows; a failure clears the
        // cell and keeps the focus in the grid.
        QString v;
        for (QChar c : t)
            if (CharInSet(d.CharSet, c))
                v += c;
        long double value = 0;
        if (!ParseNumber(v, value)) {
            GridMessageDlg(t + QStringLiteral(" is an invalid numeric entry. Re-enter the amount before continuing."));
            SetCells(col, row, QString());
            setFocus();
            return false;
        }
        // Anything within 0.0011 of zero is stored as the 0.0011 marker, which FormatCell writes
        // instead of blanking, so a typed zero stays in the cell.
        if (std::fabs(value) <= 0.0011L)
            value = 0.0011L;
        if (value >= d.SmallestValue() && value <= d.LargestValue()) {
            LastValue = value;
            FormatCell(col, row);
        } else {
            GridMessageDlg(QStringLiteral("Invalid numeric entry."));
            return false;
        }
    }
    return exitCell();
}

bool TXGrid::SelectCell(int &col, int &row)
{
    bool result = true;
    // Validation of the cell being left is skipped when FocusEntered or the focus restore has set
    // skipCheck_; the flag is cleared either way, so it covers one move.
    if (!skipCheck_) {
        TakeCurrentDef(Col());
        result = ValidateCell(col, row);
    }
    skipCheck_ = false;
    if (!result)
        return false;
    if (OnEnterCell && OnEnterCell(col, row) == GridEventResult::Abort)
        return false;
    // A target on a column that is not a tab stop moves right to the next tab stop, wrapping to
    // the first non-fixed column of the same row; the guard stops after ColCount steps if no
    // column is a tab stop.
    int guard = ColCount();
    while (!TabStops(col) && guard-- > 0) {
        if (++col >= ColCount())
            col = FixedCols();
    }
    // The new cell's definition is taken last, so the list refresh and the filter apply to it.
    TakeCurrentDef(col);
    RefreshPickList(col, row);
    FilterCell(col, row);
    return true;
}

void TXGrid::EnterCell(int col, int row)
{
    // Runs from FocusEntered's deferred call; OnEnterCell may abort it.
    if (OnEnterCell && OnEnterCell(col, row) == GridEventResult::Abort)
        return;
    TakeCurrentDef(col);
    FilterCell(col, row);
    FocusCell(col, row, false);
}

void TXGrid::FocusEntered()
{
    // Focus changes made by FocusLeft's restore are ignored, so they do not move the cell.
    if (restoringFocus_)
        return;
    TMyStringGrid::FocusEntered();
    // On a fresh entry without KeepCellOnEnter, the grid goes to the first tab-stop column of the
    // first data row; skipCheck_ keeps that move from validating the cell it leaves.
    if (KeepCellOnEnter || !EnteredAnew())
        return;
    skipCheck_ = true;
    int col = FixedCols();
    while (col < ColCount() && !TabStops(col))
        ++col;
    if (col >= ColCount())
        return;
    TakeCurrentDef(col);
    const int row = FixedRows();
    // Deferred to a later event-loop pass; the row is checked again because the grid may have
    // shrunk in between.
    QTimer::singleShot(0, this, [this, col, row] {
        if (row < RowCount())
            EnterCell(col, row);
    });
}

void TXGrid::FocusLeft()
{
    // restoringFocus_ also marks the deferred restore below, whose focus changes must not validate
    // again.
    if (restoringFocus_)
        return;
    TakeCurrentDef(Col());
    int c = Col(), r = Row();
    if (ValidateCell(c, r)) {
        TMyStringGrid::FocusLeft();
        return;
    }
    // The entry did not pass: the focus comes back to the cell.
    const int col = Col(), row = Row();
    // After the focus change has finished, the window is reactivated and the grid refocused, the
    // cell is reselected without validation, and the editor gets the focus, with painting off in
    // between.
    QTimer::singleShot(0, this, [this, col, row] {
        restoringFocus_ = true;
        setUpdatesEnabled(false);
        if (!window()->isActiveWindow())
            window()->activateWindow();
        setFocus(Qt::OtherFocusReason);
        skipCheck_ = true;
        if (col < ColCount() && row < RowCount() && (col != Col() || row != Row()))
            FocusCell(col, row, true);
        skipCheck_ = false;
        setUpdatesEnabled(true);
        UpdateEditor();
        if (InplaceEditor())
            InplaceEditor()->setFocus(Qt::OtherFocusReason);
        restoringFocus_ = false;
        InvalidateGrid();
    });
}

void TXGrid::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // OnKeyDown may consume a key by setting it to 0.
    if (OnKeyDown)
        OnKeyDown(key, shift);
    if (key == 0)
        return;
    const bool lastRow = Row() == RowCount() - 1;
    // With RowAutoInc, Tab from the last editable column of the last row, or Down on the last row,
    // appends a row before the base class moves into it.
    if (RowAutoInc && lastRow &&
        ((key == Qt::Key_Tab && !(shift & Qt::ShiftModifier) && Col() == LastEditableCol) ||
         (key == Qt::Key_Down && !(shift & Qt::AltModifier))))
        SetRowCount(RowCount() + 1);
    if (key == Qt::Key_Backspace || key == Qt::Key_Insert)
        Modified = true;
    // Alt with an arrow and Ctrl+Delete are kept from the base class; they act on release, in the
    // editor's HandleListKeys and in KeyUp.
    if ((shift & Qt::AltModifier) && (key == Qt::Key_Up || key == Qt::Key_Down))
        return;
    if ((shift & Qt::ControlModifier) && key == Qt::Key_Delete)
        return;
    TMyStringGrid::KeyDown(key, shift);
}

void TXGrid::KeyPress(QChar &key)
{
    TakeCurrentDef(Col());
    const TXGridColumnDef &d = currentDef_;
    // Read-only and locked columns swallow every key, control keys included, by clearing it; other
    // control characters then go straight to the base class without the rules below.
    if (d.ReadOnly || d.Locked) {
        key = QChar();
        return;
    }
    if (key.unicode() >= 1 && key.unicode() <= 31) {
        TMyStringGrid::KeyPress(key);
        return;
    }
    TInplaceEdit *ed = InplaceEditor();
    // The rules look at the editor's text while it shows, since the cell holds only the committed
    // value.
    const QString cell = ed && ed->isVisible() ? ed->text() : Cells(Col(), Row());
    const bool selected = ed && ed->hasSelectedText();
    auto refuse = [&key] {
        QApplication::beep();
        key = QChar();
    };
    // refusedPoint_ lasts one key. After a point is refused in a no-decimals column, a digit typed
    // next in the same unchanged cell is refused too and the mark kept, so typing 12 then . then 5
    // leaves 12, not 125.
    const TRefusedPoint point = std::exchange(refusedPoint_, TRefusedPoint());
    if (point.set && key.isDigit() && !selected && point.col == Col() && point.row == Row() && point.text == cell) {
        refusedPoint_ = point;
        return refuse();
    }
    // A minus sign does not count toward MaxLength. With decimals, once the pointless text fills
    // the integer room only a point is taken: with MaxLength 10 and 2 decimals, after 7 digits the
    // next key must be the point.
    const int allowance = (d.ColType == ctNumeric && cell.contains(QLatin1Char('-'))) ? 1 : 0;
    // The length rules look at the whole text, selected or not; only the
    // plain length limit lets a selection be typed over.
    if (d.ColType == ctNumeric && d.Decimals != 0 && cell.size() == d.MaxLength - d.Decimals - 1 &&
        !cell.contains(kDecimalSeparator) && key != kDecimalSeparator)
        return refuse();
    if (cell.size() >= d.MaxLength + allowance && !selected)
        return refuse();
    switch (d.ColType) {
    case ctNumeric:
        if (!CharInSet(d.CharSet, key)) {
            if (key == kDecimalSeparator && d.Decimals == 0)
                refusedPoint_ = {true, Col(), Row(), cell};
            return refuse();
        }
        // A second minus or point is refused, wherever it would go.
        if ((key == QLatin1Char('-') || key == kDecimalSeparator) && cell.contains(key))
            return refuse();
        break;
    case ctDate:
        if (!CharInSet(d.CharSet, key))
            return refuse();
        break;
    default:
        // Case is converted first, so the set is checked against the converted key; TextCase 1
        // means upper case and 2 lower.
        if (d.TextCase == 1)
            key = key.toUpper();
        else if (d.TextCase == 2)
            key = key.toLower();
        if (d.CharSet.any() && !CharInSet(d.CharSet, key))
            return refuse();
        break;
    }
    TMyStringGrid::KeyPress(key);
    // Modified is set only when the base class left the key in place.
    if (!key.isNull())
        Modified = true;
}

void TXGrid::KeyUp(int &key, Qt::KeyboardModifiers shift)
{
    if (OnKeyUp)
        OnKeyUp(key, shift);
    // A key zeroed by OnKeyUp skips every action below.
    if (key == 0)
        return;
    const bool ctrl = shift & Qt::ControlModifier;
    // Ctrl+Insert puts a blank row above the current one.
    if (ctrl && key == Qt::Key_Insert) {
        InsertRow(Row());
    } else if (ctrl && key == Qt::Key_Delete) {
        // The guard restores the focus once the refusal or confirmation box has gone.
        const TKeepFocus keep(this);
        if (DoNotDelete) {
            GridMessageDlg(QStringLiteral("Row deletion not allowed on this grid"));
        } else if (RowCount() > 1) {
            MessageRequest r;
            r.text = QStringLiteral("Are you sure you want to delete this row?");
            r.caption = ApplicationTitleText();
            r.style = BoxStyle::OkCancel;
            r.icon = BoxIcon::None;
            if (PresentMessage(r) == mrOk) {
                // With only the title row and one data row, a blank row is added first, so a data
                // row remains after the deletion.
                if (RowCount() == 2)
                    InsertRow(Row() + 1);
                DeleteRow(Row());
                Modified = true;
            }
        }
    }
    TakeCurrentDef(Col());
    // List keys reach the editor only on columns with a button; it zeroes the ones it handles.
    if (currentDef_.HasButton)
        if (auto *ed = dynamic_cast<TXGridInplaceEdit *>(InplaceEditor()))
            ed->HandleListKeys(key, shift);
    TMyStringGrid::KeyUp(key, shift);
    // The totals strip is redrawn after each key released in a numeric column.
    if (totals_ && ColumnType(Col()) == ctNumeric)
        totals_->PaintColumnTotal(Col());
}

TInplaceEdit *TXGrid::CreateEditor() { return new TXGridInplaceEdit(this); }

QString TXGrid::GetEditText(int col, int row) { return Cells(col, row); }

void TXGrid::ColumnMoved(int from, int to)
{
    // The column's definition moves with it, so defs_ stays indexed like the columns.
    if (from >= 0 && from < int(defs_.size()) && to >= 0 && to < int(defs_.size())) {
        TXGridColumnDef d = defs_[from];
        defs_.erase(defs_.begin() + from);
        defs_.insert(defs_.begin() + to, d);
    }
    TMyStringGrid::ColumnMoved(from, to);
    RepaintTotals();
}

void TXGrid::ColWidthsChanged()
{
    TMyStringGrid::ColWidthsChanged();
    RepaintTotals();
}

void TXGrid::TopLeftChanged()
{
    TMyStringGrid::TopLeftChanged();
    RepaintTotals();
}

void TXGrid::RepaintTotals()
{
    // Called on every change that can alter the strip: column widths, scrolling, column moves,
    // loads, deletions and each grid paint.
    if (totals_)
        totals_->update();
}

void TXGrid::paintEvent(QPaintEvent *e)
{
    TMyStringGrid::paintEvent(e);
    RepaintTotals();
}

void TXGrid::resizeEvent(QResizeEvent *e)
{
    TMyStringGrid::resizeEvent(e);
    // The strip is a sibling placed by coordinates, so it is placed again when the grid resizes or
    // moves.
    if (totals_)
        totals_->PlaceUnderGrid();
}

void TXGrid::moveEvent(QMoveEvent *e)
{
    TMyStringGrid::moveEvent(e);
    if (totals_)
        totals_->PlaceUnderGrid();
}

void TXGrid::AttachTotals(TXGridTotals *totals)
{
    // SetXGrid links both sides; a null argument detaches the current strip.
    if (totals)
        totals->SetXGrid(this);
    else if (totals_)
        totals_->SetXGrid(nullptr);
}

namespace {
void DrawSortMark(QPainter &p, const QPoint &topLeft, int kind)
{
    // 11 x 13: two small triangles when sortable, one when sorted.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 80, 80));
    const int x = topLeft.x(), y = topLeft.y();
    auto up = [&](int top) { p.drawPolygon(QPolygon({QPoint(x + 5, top), QPoint(x + 1, top + 4), QPoint(x + 9, top + 4)})); };
    auto down = [&](int top) { p.drawPolygon(QPolygon({QPoint(x + 1, top), QPoint(x + 9, top), QPoint(x + 5, top + 4)})); };
    // Kind 0 draws both triangles for a sortable column, 1 an upward one for ascending, and
    // anything else a downward one.
    if (kind == 0) {
        up(y + 1);
        down(y + 8);
    } else if (kind == 1) {
        up(y + 4);
    } else {
        down(y + 4);
    }
    p.restore();
}
}  // namespace

void TXGrid::DrawCell(QPainter &p, int col, int row, const QRect &rect, TGridDrawState)
{
    // Columns without a definition draw as plain left-aligned text with no button.
    const TXGridColumnDef *d = col < int(defs_.size()) ? &defs_[col] : nullptr;
    if (row >= FixedRows()) {
        if (col < FixedCols())
            p.setPen(Qt::black);
        p.fillRect(rect, p.brush());
        QRect textRect = rect;
        // A button column paints the drop-down arrow at its right edge, in the width the editor's
        // button uses, and keeps the text clear of it.
        if (d && d->HasButton) {
            const int bw = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            QStyleOption opt;
            opt.rect = QRect(rect.right() - bw + 1, rect.top(), bw, rect.height());
            opt.state = QStyle::State_None;
            opt.palette = palette();
            style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, &p, this);
            textRect.setRight(rect.right() - bw);
        }
        const int textHeight = p.fontMetrics().height();
        const int top = rect.top() + (rect.height() - textHeight) / 2;
        // Numbers sit right-aligned 3 px from the edge and lose leading digits when too wide;
        // other text starts 3 px in and wraps.
        if (d && d->ColType == ctNumeric)
            p.drawText(QRect(textRect.left(), top, textRect.width() - 3, textRect.bottom() - top), Qt::AlignRight,
                       ShownAmount(p.fontMetrics(), Cells(col, row), textRect.width() - 3));
        else
            p.drawText(QRect(textRect.left() + 3, top, textRect.width() - 3, textRect.bottom() - top),
                       Qt::AlignLeft | Qt::TextWordWrap, Cells(col, row));
        return;
    }
    // The title is inset 4 px at the sides and 2 px at top and bottom; TitleAlign 1 aligns right,
    // 2 centres, and anything else aligns left.
    const QRect r = rect.adjusted(4, 2, -4, -2);
    p.setPen(FixedFontColor);
    int align = Qt::AlignLeft;
    if (d && d->TitleAlign == 1)
        align = Qt::AlignRight;
    else if (d && d->TitleAlign == 2)
        align = Qt::AlignHCenter;
    // A title's CR (or CR LF) breaks its line where the screen wrote it; the
    // painter would take a lone CR for a blank and run the words together.
    // A sortable column's marker keeps the top right corner to itself.
    const QRect titleRect(r.left(), r.top(), GridTitleRoom(this, col), r.height());
    p.drawText(titleRect, align | Qt::AlignTop | Qt::TextWordWrap, GridTitleLines(Cells(col, row)));
    if (d && d->Sortable) {
        // Only the sorted column shows a single triangle, upward for ascending; other sortable
        // columns show both.
        const int kind = col == sortColumn_ ? (sortDirection_ == QLatin1String("ASC") ? 1 : 2) : 0;
        DrawSortMark(p, QPoint(r.right() - 10, r.top()), kind);
    }
}

void TXGrid::MouseMove(QMouseEvent *e)
{
    TMyStringGrid::MouseMove(e);
    // The tooltip changes only when the pointer reaches a title with a different HintId, and the
    // old tip is hidden; below the title row the tooltip is cleared.
    if (!ShowColHints)
        return;
    const QPoint pos = e->position().toPoint();
    if (pos.y() < RowHeights(0)) {
        int c = -1, r = -1;
        MouseToCell(pos.x(), pos.y(), c, r);
        if (c >= 0 && c < int(defs_.size()) && defs_[c].HintId != lastHint_) {
            lastHint_ = defs_[c].HintId;
            const QString text = HintText ? HintText(lastHint_) : QString();
            setToolTip(text);
            QToolTip::hideText();
        }
    } else {
        setToolTip(QString());
        QToolTip::hideText();
    }
}

void TXGrid::MouseUp(QMouseEvent *e)
{
    int c = -1, r = -1;
    MouseToCell(int(e->position().x()), int(e->position().y()), c, r);
    // A release on the title row sorts before the base class handles the release.
    if (r == 0 && c >= 0)
        TitleClick(c);
    TMyStringGrid::MouseUp(e);
}

void TXGrid::TitleClick(int col)
{
    // Clicks on a sortable title cycle: a new column sorts ascending, a second click descending,
    // and a third ascending again. Ascending uses the stable multi-key sort, descending uses
    // SortOnColumn.
    if (col < 0 || col >= int(defs_.size()) || !defs_[col].Sortable)
        return;
    if (col != sortColumn_) {
        sortColumn_ = col;
        sortDirection_ = QStringLiteral("ASC");
        SortByColumns(QString::number(col));
    } else if (sortDirection_ == QLatin1String("ASC")) {
        sortDirection_ = QStringLiteral("DESC");
        SortOnColumn(col, RowCount());
    } else {
        sortDirection_ = QStringLiteral("ASC");
        SortByColumns(QString::number(col));
    }
    // Repainted at once, so the sort mark shows the new direction.
    viewport()->repaint();
}

void TXGrid::SortByColumns(const QString &keyText)
{
    // keyText lists column numbers separated by commas, so "2, 0" sorts by column 2 and then by
    // column 0; keys outside the columns are ignored.
    std::vector<int> keys;
    for (const QString &k : keyText.split(QLatin1Char(',')))
        keys.push_back(ReadInt(k.trimmed()));
    // Each row with the upper-case forms of its text keys, made once: the
    // sort compares them many times.
    struct TSortRow {
        QStringList cells;
        QStringList upper;
    };
    std::vector<TSortRow> rows;
    rows.reserve(size_t(std::max(0, RowCount() - 1)));
    for (int r = 1; r < RowCount(); ++r) {
        TSortRow row;
        row.cells.reserve(ColCount());
        row.upper.reserve(qsizetype(keys.size()));
        for (int c = 0; c < ColCount(); ++c)
            row.cells << Cells(c, r);
        for (int k : keys)
            row.upper << (k >= 0 && k < ColCount() && ColumnType(k) == ctText ? row.cells[k].toUpper() : QString());
        rows.push_back(std::move(row));
    }
    // The first key whose cells differ decides. A blank cell counts as greater than a filled one,
    // so ascending order puts blanks last; numbers, dates, ABNs and TFNs throw when a cell does
    // not convert.
    auto greater = [&](const TSortRow &a, const TSortRow &b) {
        for (size_t i = 0; i < keys.size(); ++i) {
            const int k = keys[i];
            if (k < 0 || k >= ColCount())
                continue;
            const QString &x = a.cells[k], &y = b.cells[k];
            if (x == y)
                continue;
            if (y.isEmpty())
                return false;
            if (x.isEmpty())
                return true;
            switch (ColumnType(k)) {
            case ctText:
                return a.upper[int(i)] > b.upper[int(i)];
            case ctNumeric:
                return NumberOrThrow(x) > NumberOrThrow(y);
            case ctDate:
                return DateOrThrow(x) > DateOrThrow(y);
            case ctABN:
            case ctTFN:
                return NumberOrThrow(QString(x).remove(QLatin1Char(' '))) > NumberOrThrow(QString(y).remove(QLatin1Char(' ')));
            default:
                return false;
            }
        }
        return false;
    };
    // less(a, b) is greater(b, a), which gives ascending order.
    const auto less = [&](const TSortRow &a, const TSortRow &b) { return greater(b, a); };
    try {
        // Rows already in order stay as they are: a stable sort would not
        // move them, so the grid need not be loaded again.
        if (std::is_sorted(rows.begin(), rows.end(), less))
            return;
        // Stable, so rows with equal keys keep their order (a bubble sort
        // gave the same order, but grew with the square of the rows).
        std::stable_sort(rows.begin(), rows.end(), less);
    } catch (const std::invalid_argument &e) {
        // A cell that does not convert stops the sort with the conversion
        // error shown; the rows keep their order.
        TDuloExceptionHandler::HandleException(this, e);
        return;
    }
    QStringList flat;
    flat.reserve(qsizetype(rows.size()) * ColCount());
    for (const TSortRow &row : rows)
        flat << row.cells;
    // The rows are written back through LoadFromList, which also redraws the totals.
    LoadFromList(&flat);
}

void TXGrid::SortOnColumn(int col, int rowCount)
{
    if (col < 0 || col >= ColCount())
        return;
    // Sorts rows 1 to rowCount in descending order by pairwise swaps, using a row appended at the
    // end as swap space and removing it afterwards.
    SetRowCount(RowCount() + 1);
    const int spare = RowCount() - 1;
    // Numbers parse directly, dates compare by Julian day, and other types parse with spaces
    // removed; false means the cell has no value.
    auto value = [&](int row, long double &out) -> bool {
        const QString t = Cells(col, row);
        switch (ColumnType(col)) {
        case ctNumeric:
            return ParseNumber(t, out);
        case ctDate: {
            const QDate d = ParseShortDate(t);
            if (!d.isValid())
                return false;
            out = d.toJulianDay();
            return true;
        }
        default:
            return ParseNumber(QString(t).remove(QLatin1Char(' ')), out);
        }
    };
    auto copyRow = [&](int from, int to) {
        for (int c = 0; c < ColCount(); ++c)
            SetCells(c, to, Cells(c, from));
    };
    BeginUpdate();
    // Each pass brings the largest remaining row up to position i, so values 3, 5, 1 become 5, 3,
    // 1; pairs where either cell does not convert stay where they are.
    for (int i = 1; i <= rowCount - 1; ++i)
        for (int j = i + 1; j <= rowCount; ++j) {
            bool greater = false;
            if (ColumnType(col) == ctText) {
                greater = Cells(col, j).toUpper() > Cells(col, i).toUpper();
            } else {
                long double vi = 0, vj = 0;
                if (!value(i, vi) || !value(j, vj))
                    continue;
                greater = vj > vi;
            }
            if (greater) {
                copyRow(i, spare);
                copyRow(j, i);
                copyRow(spare, j);
            }
        }
    for (int c = 0; c < ColCount(); ++c)
        SetCells(c, spare, QString());
    EndUpdate();
    SetRowCount(RowCount() - 1);
}

// ---- TXGridTotals -----------------------------------------------------------

TXGridTotals::TXGridTotals(QWidget *parent) : QWidget(parent) { resize(100, 22); }

TXGridTotals::~TXGridTotals()
{
    // Unlinks itself so the grid does not reach a deleted strip.
    if (grid_)
        grid_->totals_ = nullptr;
}

void TXGridTotals::SetXGrid(TXGrid *grid)
{
    // Keeps the link one to one: the old grid forgets this strip, and any strip already on the new
    // grid loses its grid.
    if (grid == grid_)
        return;
    if (grid_)
        grid_->totals_ = nullptr;
    grid_ = grid;
    if (grid_) {
        if (grid_->totals_ && grid_->totals_ != this)
            grid_->totals_->grid_ = nullptr;
        grid_->totals_ = this;
        // Follows whether the grid is hidden, not whether it shows yet: a
        // screen pairs the two before it is shown.
        setVisible(!grid_->isHidden());
        PlaceUnderGrid();
    }
    update();
}

void TXGridTotals::PlaceUnderGrid()
{
    // Placed in the shared parent's coordinates, so a grid with another parent leaves the strip
    // where it is; it overlaps the grid's bottom line by 1 px and is one row plus 2 px tall.
    if (!grid_ || grid_->parentWidget() != parentWidget())
        return;
    setGeometry(grid_->x(), grid_->y() + grid_->height() - 1, grid_->width() - 2, grid_->DefaultRowHeight() + 2);
}

void TXGridTotals::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The 3 px grey border is drawn even without a grid.
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(QPen(Qt::gray, 3));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
    if (!grid_)
        return;
    p.setPen(QPen(Qt::gray, grid_->GridLineWidth()));
    p.setFont(grid_->font());
    // Columns start after the fixed columns and skip those scrolled off to the left, so each total
    // lines up under its column.
    int left = 1;
    for (int c = 0; c < grid_->FixedCols(); ++c)
        left += grid_->ColWidths(c) + grid_->GridLineWidth();
    // Drawing stops at the border's inner edge; a total cut there shows its last digits after an
    // ellipsis.
    const int visibleEnd = width() - 3;
    for (int c = grid_->LeftCol(); c < grid_->ColCount(); ++c) {
        const int right = left + grid_->ColWidths(c) + grid_->GridLineWidth();
        p.setPen(QPen(Qt::gray, grid_->GridLineWidth()));
        p.drawLine(right, 1, right, height() - 3);
        if (grid_->ColumnType(c) == ctNumeric && !grid_->ColumnHasNoTotal(c)) {
            p.setPen(palette().color(QPalette::Text));
            const QRect area(left + 2, 2, std::min(right - 2, visibleEnd) - (left + 2), height() - 4);
            p.drawText(area, Qt::AlignRight | Qt::AlignTop, ShownAmount(p.fontMetrics(), grid_->TotalText(c), area.width()));
            if (right - 2 >= visibleEnd)
                break;
        }
        left = right;
        if (left >= visibleEnd)
            break;
    }
}

void TXGridTotals::PaintColumnTotal(int col)
{
    // Repaints the whole strip, and only for a column whose total it shows.
    if (!grid_ || grid_->ColumnType(col) != ctNumeric || grid_->ColumnHasNoTotal(col))
        return;
    update();
}

}  // namespace dulo
