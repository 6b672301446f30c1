/*
 * Implements a cell grid on a QAbstractScrollArea, a line edit that floats over the current cell,
 * a string grid that stores text and an object pointer per cell, and a row or column string view
 * over that grid. TMyCustomGrid keeps the current cell (col_, row_), an anchor for range
 * selection, and the first scrolled cell (leftCol_, topRow_). Moves go through MoveCurrent, which
 * asks SelectCell, commits and hides the editor, scrolls and repaints; FocusCell then calls
 * UpdateEditor. Cell geometry is recomputed from column widths and row heights along each axis,
 * with the fixed bands at the top and left. The editor writes typed text back through SetEditText
 * and passes navigation keys to KeyDown. The grid watches application focus changes so that
 * OnEnter and OnExit fire only on entries and exits within its own window.
 */
#include "framework/MyGrids.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace dulo {

namespace {
// Upper bound on column and row counts, checked by ResizeTables.
constexpr int kMaxTable = 134217725;

// Every code unit at or below the space counts, so tabs and other control characters are blank
// too.
bool IsBlankOrControl(QChar c) { return c.unicode() <= 0x20; }

// An empty string counts as empty.
bool TrimmedEmpty(const QString &s)
{
    for (QChar c : s)
        if (!IsBlankOrControl(c))
            return false;
    return true;
}

// The editor is set to show over its cell. Before the grid's window is on
// screen it is not visible yet, but it must still follow the grid's layout
// and cells, or it appears at a stale place with a stale text.
bool EditorPlaced(const QWidget *editor) { return editor && !editor->isHidden(); }
}  // namespace

// ---- TInplaceEdit -----------------------------------------------------------

TInplaceEdit::TInplaceEdit(TMyCustomGrid *grid) : QLineEdit(grid->viewport()), grid_(grid)
{
    // With click focus only, Tab never lands on the editor; it stays hidden until Move places it
    // over a cell.
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    hide();
    // Each edit goes to the cell at once, unless SetTextSilently is filling the editor.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (updating_)
            return;
        edited_ = true;
        if (EditCol >= 0)
            grid_->SetEditText(EditCol, EditRow, t);
    });
}

// Filling clears edited_, so CommitEditor will not write the filled text back.
void TInplaceEdit::SetTextSilently(const QString &t)
{
    updating_ = true;
    setText(t);
    updating_ = false;
    edited_ = false;
}

void TInplaceEdit::BoundsChanged() { setTextMargins(2, 2, 2, 0); }

void TInplaceEdit::UpdateContents()
{
    EditCol = grid_->Col();
    EditRow = grid_->Row();
    // The editor is emptied silently before the limit changes, so a limit shorter than the old
    // text has nothing to cut; the new cell's text is then loaded under that limit. A limit of 0
    // or less means 32767.
    SetTextSilently(QString());
    setMaxLength(grid_->GetEditLimit() > 0 ? grid_->GetEditLimit() : 32767);
    SetTextSilently(grid_->GetEditText(EditCol, EditRow));
}

void TInplaceEdit::Move(const QRect &r)
{
    // An empty rectangle, such as a cell scrolled out of view, hides the editor.
    if (r.isEmpty()) {
        Hide();
        return;
    }
    setGeometry(r);
    BoundsChanged();
    if (isHidden())
        show();
    // The editor takes the focus only while the grid holds it.
    if (grid_->hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void TInplaceEdit::Hide()
{
    if (isHidden())
        return;
    const bool hadFocus = hasFocus();
    hide();
    // Focus held by the hidden editor returns to the grid so keys keep reaching it.
    if (hadFocus)
        grid_->setFocus(Qt::OtherFocusReason);
}

bool TInplaceEdit::PassesToGrid(QKeyEvent *e) const
{
    const int key = e->key();
    const auto mods = e->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool always = grid_->Options() & goAlwaysShowEditor;
    // For example, with text "abc" and goAlwaysShowEditor on, Left with the caret at 0 and no
    // selection passes to the grid, Left with the caret at 1 stays in the editor, and Left with
    // all of "abc" selected passes.
    const bool noneOrAll = !hasSelectedText() || selectedText().size() == text().size();
    // Where the caret counts: a selection stands for its start (for Left and
    // Home) or its end (for Right and End), wherever Qt left the caret.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Alt+Tab stays with the editor.
        return !(mods & Qt::AltModifier);
    case Qt::Key_Left:
    case Qt::Key_Home:
        return always && (ctrl || (start == 0 && noneOrAll));
    case Qt::Key_Right:
    case Qt::Key_End:
        return always && (ctrl || (end == text().size() && noneOrAll));
    case Qt::Key_Insert:
        // Only a bare Insert passes.
        return (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    case Qt::Key_Delete:
        // Only Ctrl+Delete passes; a plain Delete edits the text.
        return ctrl;
    default:
        return false;
    }
}

void TInplaceEdit::keyPressEvent(QKeyEvent *e)
{
    // Backtab is turned into Tab plus Shift, the form KeyDown expects.
    int key = e->key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : e->key();
    Qt::KeyboardModifiers mods = e->modifiers();
    if (e->key() == Qt::Key_Backtab)
        mods |= Qt::ShiftModifier;
    if (PassesToGrid(e)) {
        grid_->KeyDown(key, mods);
        e->accept();
        return;
    }
    if (grid_->OnKeyDown)
        grid_->OnKeyDown(key, mods);
    // A handler that set the key to 0 has consumed it.
    if (key == 0) {
        e->accept();
        return;
    }
    // F2 removes the selection and puts the caret at the end of the text.
    if (key == Qt::Key_F2) {
        deselect();
        end(false);
        e->accept();
        return;
    }
    const QString text = e->text();
    if (!text.isEmpty() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        QChar ch = text[0];
        // KeyPress handlers may change the character or set it to null; a null character swallows
        // the key.
        grid_->KeyPress(ch);
        if (ch.isNull()) {
            e->accept();
            return;
        }
        // Enter toggles between all text selected and none.
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            if (hasSelectedText() && selectedText().size() == this->text().size())
                deselect();
            else
                selectAll();
            e->accept();
            return;
        }
        // Tab and Escape characters are swallowed here.
        if (ch == QLatin1Char('\t') || ch.unicode() == 27) {
            e->accept();
            return;
        }
        // A changed character is typed in place of the original through a copied event.
        if (ch != text[0]) {
            QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(ch));
            QLineEdit::keyPressEvent(&changed);
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TInplaceEdit::keyReleaseEvent(QKeyEvent *e)
{
    int key = e->key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : e->key();
    grid_->KeyUp(key, e->modifiers());
    e->accept();
}

void TInplaceEdit::focusInEvent(QFocusEvent *e)
{
    // The reason is recorded for the grid's OnFocusChanged, which reads focusInReason_.
    grid_->focusInReason_ = e->reason();
    QLineEdit::focusInEvent(e);
}

void TInplaceEdit::mouseDoubleClickEvent(QMouseEvent *)
{
    if (grid_->OnDblClick)
        grid_->OnDblClick();
}

// The wheel goes to the grid's viewport, so it moves the current row as it does over the grid.
void TInplaceEdit::wheelEvent(QWheelEvent *e) { QApplication::sendEvent(grid_->viewport(), e); }

// ---- TMyCustomGrid ----------------------------------------------------------

TMyCustomGrid::TMyCustomGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    // Color fills scrolling cells and FixedColorBase fills fixed ones; both start from the
    // palette.
    Color = palette().color(QPalette::Base);
    FixedColorBase = palette().color(QPalette::Button);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Focus is followed application-wide; the destructor disconnects it.
    connect(qApp, &QApplication::focusChanged, this, &TMyCustomGrid::OnFocusChanged);
    UpdateScrollBars();
}

TMyCustomGrid::~TMyCustomGrid() { disconnect(qApp, nullptr, this, nullptr); }

// The grid, its viewport and its editor all count as the grid.
bool TMyCustomGrid::Contains(QWidget *w) const { return w && (w == this || w == viewport() || (editor_ && w == editor_)); }

bool TMyCustomGrid::IsActiveControl() const
{
    QWidget *f = QApplication::focusWidget();
    return Contains(f);
}

// The window's focus widget is kept even while the window is inactive.
bool TMyCustomGrid::IsWindowFocusControl() const { return Contains(window()->focusWidget()); }

void TMyCustomGrid::OnFocusChanged(QWidget *, QWidget *now)
{
    // The grid is left only when the focus goes to another control of its
    // own window. A message box (a check's own message, a question), another
    // window or no window at all takes the focus only for a while: the grid
    // stays the active control of its window and gets the focus back.
    //
    // The focus that comes back so (with the window's activation, or from a
    // popup) comes to a control that was already the window's focus
    // control: a grid that has had the focus before is not entered anew,
    // even when it never had the keyboard focus in between (a screen put
    // the focus on it while a box was up). A window that gets the focus back
    // must not move the user away from the cell a check left them on.
    const bool isIn = Contains(now);
    if (!hadFocus_ && isIn) {
        hadFocus_ = true;
        // Examples: a first entry by Tab has TabFocusReason and everEntered_ false, so
        // enteredAnew_ is true; a return after a message box has ActiveWindowFocusReason and
        // everEntered_ true, so enteredAnew_ is false. A click that entered counts as a mouse
        // entry whatever reason arrived.
        const Qt::FocusReason reason = clickEntering_ ? Qt::MouseFocusReason : focusInReason_;
        const bool handedBack =
            everEntered_ && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason);
        enteredAnew_ = !cellPut_ && !handedBack;
        everEntered_ = true;
        clickEntering_ = false;
        cellPut_ = false;
        viewport()->update();
        FocusEntered();
        // enteredAnew_ holds only while FocusEntered runs.
        enteredAnew_ = false;
    } else if (hadFocus_ && !isIn && now && now->window() == window() && !QApplication::activeModalWidget()) {
        hadFocus_ = false;
        viewport()->update();
        FocusLeft();
    } else {
        // Another control of the window took the focus first: what was put
        // or clicked before no longer stands.
        if (!hadFocus_ && now && now->window() == window() && !QApplication::activeModalWidget())
            clickEntering_ = cellPut_ = false;
        viewport()->update();
    }
}

void TMyCustomGrid::focusInEvent(QFocusEvent *e)
{
    focusInReason_ = e->reason();
    QAbstractScrollArea::focusInEvent(e);
}

void TMyCustomGrid::PutOnCell(int col, int row)
{
    // A cell the table does not have (its row deleted meanwhile): the table
    // still gets the focus, entered as usual.
    if (col >= fixedCols_ && row >= fixedRows_ && col < colCount_ && row < rowCount_) {
        // cellPut_ is set only when the focus will come later, so that the later entry is not
        // counted as new.
        cellPut_ = !IsActiveControl();
        FocusCell(col, row, true);
    }
    setFocus(Qt::OtherFocusReason);
    // The focus came at once (the window is active): the entry is over.
    if (IsActiveControl())
        cellPut_ = false;
}

void TMyCustomGrid::FocusEntered()
{
    UpdateEditor();
    if (OnEnter)
        OnEnter();
}

void TMyCustomGrid::FocusLeft()
{
    if (editor_ && editor_->isVisible()) {
        CommitEditor();
        editor_->hide();
    }
    // Without goAlwaysShowEditor, leaving ends edit mode.
    if (!(options_ & goAlwaysShowEditor))
        editorMode_ = false;
    if (OnExit)
        OnExit();
}

bool TMyCustomGrid::focusNextPrevChild(bool next)
{
    // With goTabs and no row selection, Tab never moves the focus out of the grid.
    if (options_ & goTabs && !(options_ & goRowSelect))
        return false;
    return QAbstractScrollArea::focusNextPrevChild(next);
}

bool TMyCustomGrid::event(QEvent *e)
{
    // Tab belongs to the grid when goTabs is on.
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Tab is taken here before the widget's default handling can use it to move the focus.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (options_ & goTabs)) {
            keyPressEvent(k);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

int TMyCustomGrid::ColWidths(int i) const
{
    // Out-of-range indexes read the default; an empty vector means every column has the default
    // width.
    if (i < 0 || i >= colCount_)
        return defaultColWidth_;
    return colWidths_.empty() ? defaultColWidth_ : colWidths_[i];
}

void TMyCustomGrid::SetColWidths(int i, int w)
{
    if (i < 0 || i >= colCount_)
        throw EInvalidGridOperation("Grid index out of range");
    // The vector is created on the first per-column set, filled with the default.
    if (colWidths_.empty())
        colWidths_.assign(colCount_, defaultColWidth_);
    colWidths_[i] = w;
    ColWidthsChanged();
}

int TMyCustomGrid::RowHeights(int i) const
{
    if (i < 0 || i >= rowCount_)
        return defaultRowHeight_;
    return rowHeights_.empty() ? defaultRowHeight_ : rowHeights_[i];
}

void TMyCustomGrid::SetRowHeights(int i, int h)
{
    if (i < 0 || i >= rowCount_)
        throw EInvalidGridOperation("Grid index out of range");
    if (rowHeights_.empty())
        rowHeights_.assign(rowCount_, defaultRowHeight_);
    rowHeights_[i] = h;
    RowHeightsChanged();
}

void TMyCustomGrid::SetDefaultColWidth(int w)
{
    defaultColWidth_ = w;
    // Setting a default discards every per-column width.
    colWidths_.clear();
    ColWidthsChanged();
}

void TMyCustomGrid::SetDefaultRowHeight(int h)
{
    defaultRowHeight_ = h;
    rowHeights_.clear();
    RowHeightsChanged();
}

void TMyCustomGrid::SetGridLineWidth(int w)
{
    gridLineWidth_ = w;
    InvalidateGrid();
}

bool TMyCustomGrid::TabStops(int col) const
{
    // Columns without a recorded tab stop count as stops.
    if (tabStops_.empty() || col < 0 || col >= int(tabStops_.size()))
        return true;
    return tabStops_[col];
}

void TMyCustomGrid::SetTabStops(int col, bool on)
{
    if (col < 0 || col >= colCount_)
        throw EInvalidGridOperation("Grid index out of range");
    if (tabStops_.empty())
        tabStops_.assign(colCount_, true);
    tabStops_[col] = on;
}

void TMyCustomGrid::ResizeTables(int oldCols, int oldRows)
{
    // Only tables already created are resized; new entries take the default.
    if (colCount_ > kMaxTable || rowCount_ > kMaxTable)
        throw EInvalidGridOperation("Grid too large for operation");
    if (!colWidths_.empty())
        colWidths_.resize(colCount_, defaultColWidth_);
    if (!rowHeights_.empty())
        rowHeights_.resize(rowCount_, defaultRowHeight_);
    if (!tabStops_.empty())
        tabStops_.resize(colCount_, true);
    Q_UNUSED(oldCols);
    Q_UNUSED(oldRows);
}

void TMyCustomGrid::SetColCount(int n)
{
    // At least one column is kept, and the fixed columns shrink to leave one scrolling column.
    if (n < 1)
        n = 1;
    if (n == colCount_)
        return;
    if (fixedCols_ >= n)
        SetFixedCols(n - 1);
    const int oldCols = colCount_, oldRows = rowCount_;
    colCount_ = n;
    try {
        ResizeTables(oldCols, oldRows);
        // A current cell past the new end moves to the last column.
        if (col_ >= colCount_)
            MoveCurrent(colCount_ - 1, row_, true, true);
        anchorCol_ = std::min(anchorCol_, colCount_ - 1);
        if (leftCol_ >= colCount_)
            leftCol_ = std::max(fixedCols_, colCount_ - 1);
    } catch (...) {
        colCount_ = oldCols;
        ResizeTables(oldCols, oldRows);
        UpdateScrollBars();
        InvalidateGrid();
        throw;
    }
    SizeChanged(oldCols, oldRows);
    UpdateScrollBars();
    InvalidateGrid();
}

void TMyCustomGrid::SetRowCount(int n)
{
    if (n < 1)
        n = 1;
    if (n == rowCount_)
        return;
    if (fixedRows_ >= n)
        SetFixedRows(n - 1);
    const int oldCols = colCount_, oldRows = rowCount_;
    rowCount_ = n;
    try {
        ResizeTables(oldCols, oldRows);
        if (row_ >= rowCount_)
            MoveCurrent(col_, rowCount_ - 1, true, true);
        anchorRow_ = std::min(anchorRow_, rowCount_ - 1);
        if (topRow_ >= rowCount_)
            topRow_ = std::max(fixedRows_, rowCount_ - 1);
    } catch (...) {
        rowCount_ = oldRows;
        ResizeTables(oldCols, oldRows);
        UpdateScrollBars();
        InvalidateGrid();
        throw;
    }
    SizeChanged(oldCols, oldRows);
    UpdateScrollBars();
    ClampScroll();
    InvalidateGrid();
    if (EditorPlaced(editor_))
        UpdateEditor();
}

void TMyCustomGrid::SetFixedCols(int n)
{
    if (n < 0)
        throw EInvalidGridOperation("Grid index out of range");
    if (n >= colCount_)
        throw EInvalidGridOperation("Fixed column count must be less than column count");
    fixedCols_ = n;
    leftCol_ = n;
    // Scroll position, current cell and anchor all reset to the first scrolling column.
    col_ = anchorCol_ = n;
    UpdateScrollBars();
    InvalidateGrid();
    if (EditorPlaced(editor_))
        UpdateEditor();
}

void TMyCustomGrid::SetFixedRows(int n)
{
    if (n < 0)
        throw EInvalidGridOperation("Grid index out of range");
    if (n >= rowCount_)
        throw EInvalidGridOperation("Fixed row count must be less than row count");
    fixedRows_ = n;
    topRow_ = n;
    row_ = anchorRow_ = n;
    UpdateScrollBars();
    InvalidateGrid();
    if (EditorPlaced(editor_))
        UpdateEditor();
}

void TMyCustomGrid::SetCol(int c)
{
    if (c != col_)
        FocusCell(c, row_, true);
}

void TMyCustomGrid::SetRow(int r)
{
    if (r != row_)
        FocusCell(col_, r, true);
}

TGridRect TMyCustomGrid::Selection() const
{
    TGridRect s;
    // The rectangle spans the current cell and the anchor; for example, col_ 3 and anchorCol_ 1
    // give Left 1 and Right 3.
    s.Left = std::min(col_, anchorCol_);
    s.Right = std::max(col_, anchorCol_);
    s.Top = std::min(row_, anchorRow_);
    s.Bottom = std::max(row_, anchorRow_);
    return s;
}

void TMyCustomGrid::SetOptions(TGridOptions o)
{
    // Row selection and goAlwaysShowEditor are never on together.
    if (o & goRowSelect)
        o &= ~TGridOptions(goAlwaysShowEditor);
    options_ = o;
    // Outside edit mode the new options decide at once whether the editor shows.
    if (!editorMode_) {
        if (o & goAlwaysShowEditor)
            ShowEditor();
        else
            HideEditor();
    }
    if (o & goRowSelect)
        MoveCurrent(col_, row_, true, false);
    InvalidateGrid();
}

void TMyCustomGrid::SetEditorMode(bool on)
{
    if (on)
        ShowEditor();
    else
        HideEditor();
}

namespace {
// Along one axis (columns or rows): the span of the leading cells and the
// offset of a cell's leading edge. The fixed cells start at 0; the scrolling
// ones follow the fixed band from the first one shown; -1 when scrolled away.
template <typename Size> int Span(int from, int to, int line, Size size)
{
    // Each cell adds its size plus one grid line.
    int total = 0;
    for (int i = from; i < to; ++i)
        total += size(i) + line;
    return total;
}

// For example, with 1 fixed column, leftCol 3, widths 64 and a line of 1: index 0 gives 0, index 2
// gives -1, and index 4 gives 65 plus 65, that is 130.
template <typename Size> int AxisOffset(int index, int fixed, int first, int line, Size size)
{
    if (index < fixed)
        return Span(0, index, line, size);
    if (index < first)
        return -1;
    return Span(0, fixed, line, size) + Span(first, index, line, size);
}
}  // namespace

int TMyCustomGrid::FixedWidth() const
{
    return Span(0, fixedCols_, gridLineWidth_, [this](int c) { return ColWidths(c); });
}

int TMyCustomGrid::FixedHeight() const
{
    return Span(0, fixedRows_, gridLineWidth_, [this](int r) { return RowHeights(r); });
}

int TMyCustomGrid::ColumnLeft(int col) const
{
    return AxisOffset(col, fixedCols_, leftCol_, gridLineWidth_, [this](int c) { return ColWidths(c); });
}

int TMyCustomGrid::RowTop(int row) const
{
    return AxisOffset(row, fixedRows_, topRow_, gridLineWidth_, [this](int r) { return RowHeights(r); });
}

QRect TMyCustomGrid::CellRect(int col, int row) const
{
    // Empty when out of range, scrolled away, or starting past the viewport; a cell that starts
    // inside may extend past its edge.
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        return QRect();
    const int x = ColumnLeft(col), y = RowTop(row);
    if (x < 0 || y < 0)
        return QRect();
    const QSize vs = viewport()->size();
    if (x >= vs.width() || y >= vs.height())
        return QRect();
    return QRect(x, y, ColWidths(col), RowHeights(row));
}

QPoint TMyCustomGrid::MouseCoord(int x, int y) const
{
    int col = -1, row = -1;
    MouseToCell(x, y, col, row);
    return QPoint(col, row);
}

void TMyCustomGrid::MouseToCell(int x, int y, int &col, int &row) const
{
    col = row = -1;
    for (int c = 0; c < colCount_; ++c) {
        const int left = ColumnLeft(c);
        // Each column's hit range includes the grid line after it; a point must hit both a column
        // and a row, or both results are -1.
        if (left >= 0 && x >= left && x < left + ColWidths(c) + gridLineWidth_) {
            col = c;
            break;
        }
    }
    for (int r = 0; r < rowCount_; ++r) {
        const int top = RowTop(r);
        if (top >= 0 && y >= top && y < top + RowHeights(r) + gridLineWidth_) {
            row = r;
            break;
        }
    }
    if (col < 0 || row < 0)
        col = row = -1;
}

int TMyCustomGrid::VisibleColCount() const
{
    const int avail = viewport()->width() - FixedWidth();
    int n = 0, x = 0;
    for (int c = leftCol_; c < colCount_; ++c) {
        x += ColWidths(c) + gridLineWidth_;
        // Only whole columns count; a partly shown last column does not.
        if (x > avail)
            break;
        ++n;
    }
    return n;
}

int TMyCustomGrid::VisibleRowCount() const
{
    const int avail = viewport()->height() - FixedHeight();
    int n = 0, y = 0;
    for (int r = topRow_; r < rowCount_; ++r) {
        y += RowHeights(r) + gridLineWidth_;
        if (y > avail)
            break;
        ++n;
    }
    return n;
}

void TMyCustomGrid::UpdateScrollBars()
{
    // The flag keeps scrollContentsBy from acting on the value changes made below.
    inScrollUpdate_ = true;
    // The last first-row that still fills the view.
    auto lastStart = [](int count, int fixed, int avail, auto size) {
        // For example, with rows of 25 pixels including the line, 60 pixels free, 10 rows and 1
        // fixed: starts 9 and 8 use 50, start 7 makes 75, so 8 is returned and rows 8 and 9 fill
        // the view.
        int start = count - 1, used = 0;
        while (start >= fixed) {
            used += size(start);
            if (used > avail)
                return std::min(count - 1, start + 1);
            --start;
        }
        return fixed;
    };
    const int maxTop = lastStart(rowCount_, fixedRows_, viewport()->height() - FixedHeight(),
                                 [this](int r) { return RowHeights(r) + gridLineWidth_; });
    const int maxLeft = lastStart(colCount_, fixedCols_, viewport()->width() - FixedWidth(),
                                  [this](int c) { return ColWidths(c) + gridLineWidth_; });
    verticalScrollBar()->setRange(fixedRows_, std::max(fixedRows_, maxTop));
    verticalScrollBar()->setPageStep(std::max(1, VisibleRowCount()));
    verticalScrollBar()->setValue(topRow_);
    horizontalScrollBar()->setRange(fixedCols_, std::max(fixedCols_, maxLeft));
    horizontalScrollBar()->setPageStep(std::max(1, VisibleColCount()));
    horizontalScrollBar()->setValue(leftCol_);
    inScrollUpdate_ = false;
}

void TMyCustomGrid::ClampScroll()
{
    const int top = std::clamp(topRow_, verticalScrollBar()->minimum(), verticalScrollBar()->maximum());
    const int left = std::clamp(leftCol_, horizontalScrollBar()->minimum(), horizontalScrollBar()->maximum());
    // Used after the scroll range shrinks, so the first shown row and column stay within it.
    if (top != topRow_ || left != leftCol_)
        ScrollTo(left, top);
}

void TMyCustomGrid::ScrollTo(int left, int top)
{
    // The first shown cell is clamped into the scrolling part; no change means no repaint or
    // TopLeftChanged.
    left = std::max(fixedCols_, std::min(left, colCount_ - 1));
    top = std::max(fixedRows_, std::min(top, rowCount_ - 1));
    if (left == leftCol_ && top == topRow_)
        return;
    leftCol_ = left;
    topRow_ = top;
    UpdateScrollBars();
    InvalidateGrid();
    if (EditorPlaced(editor_))
        editor_->Move(CellRect(col_, row_));
    TopLeftChanged();
}

void TMyCustomGrid::SetTopRow(int r) { ScrollTo(leftCol_, r); }
void TMyCustomGrid::SetLeftCol(int c) { ScrollTo(c, topRow_); }

void TMyCustomGrid::scrollContentsBy(int, int)
{
    if (inScrollUpdate_)
        return;
    // The scroll bars hold cell indexes, not pixels, so the pixel deltas are ignored.
    ScrollTo(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TMyCustomGrid::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    UpdateScrollBars();
    if (!EditorPlaced(editor_))
        return;
    // A view made narrower (a scroll bar that came with a new row) keeps
    // the cell being edited in view whole.
    if (col_ >= fixedCols_ && col_ >= leftCol_) {
        const int saved = leftCol_;
        int left = leftCol_;
        // leftCol_ is changed only for probing, because ColumnLeft reads it, and is put back
        // before ScrollTo.
        while (left < col_ && ColumnLeft(col_) + ColWidths(col_) > viewport()->width())
            leftCol_ = ++left;
        leftCol_ = saved;
        if (left != leftCol_) {
            ScrollTo(left, topRow_);
            return;
        }
    }
    editor_->Move(CellRect(col_, row_));
}

void TMyCustomGrid::InvalidateCell(int col, int row)
{
    const QRect r = CellRect(col, row);
    if (!r.isEmpty())
        viewport()->update(r.adjusted(0, 0, gridLineWidth_, gridLineWidth_));
}

void TMyCustomGrid::InvalidateRow(int row)
{
    const int y = RowTop(row);
    if (y >= 0)
        viewport()->update(QRect(0, y, viewport()->width(), RowHeights(row) + gridLineWidth_));
}

void TMyCustomGrid::InvalidateGrid() { viewport()->update(); }

// Base hooks: every cell may be selected, nothing is drawn, and edit text is empty.
bool TMyCustomGrid::SelectCell(int &, int &) { return true; }

void TMyCustomGrid::DrawCell(QPainter &, int, int, const QRect &, TGridDrawState) {}

TInplaceEdit *TMyCustomGrid::CreateEditor() { return new TInplaceEdit(this); }

bool TMyCustomGrid::CanEditShow() const
{
    // The editor shows only in edit mode with goEditing on and no row selection, and only while
    // the grid has the focus unless goAlwaysShowEditor is on.
    return (options_ & goEditing) && !(options_ & goRowSelect) && editorMode_ &&
           ((options_ & goAlwaysShowEditor) || IsActiveControl());
}

QString TMyCustomGrid::GetEditText(int, int) { return QString(); }
void TMyCustomGrid::SetEditText(int, int, const QString &) {}
void TMyCustomGrid::ColumnMoved(int, int) { InvalidateGrid(); }
void TMyCustomGrid::RowMoved(int, int) { InvalidateGrid(); }
void TMyCustomGrid::TopLeftChanged() {}
void TMyCustomGrid::ColWidthsChanged()
{
    UpdateScrollBars();
    InvalidateGrid();
    if (EditorPlaced(editor_))
        editor_->Move(CellRect(col_, row_));
}
// Row heights change the same scroll ranges and editor place as column widths.
void TMyCustomGrid::RowHeightsChanged() { ColWidthsChanged(); }
void TMyCustomGrid::SizeChanged(int, int) {}

void TMyCustomGrid::MoveCurrent(int col, int row, bool moveAnchor, bool show)
{
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
        throw EInvalidGridOperation("Grid index out of range");
    // SelectCell may veto the move, leaving everything unchanged, or adjust col and row through
    // its references.
    if (!SelectCell(col, row))
        return;
    const TGridRect oldSel = Selection();
    const int oldCol = col_, oldRow = row_;
    col_ = col;
    row_ = row;
    // Unless goAlwaysShowEditor is on, a move commits and hides the editor and ends edit mode.
    if (!(options_ & goAlwaysShowEditor)) {
        if (editor_ && editor_->isVisible()) {
            CommitEditor();
            editor_->Hide();
        }
        editorMode_ = false;
    }
    if (moveAnchor || !(options_ & goRangeSelect)) {
        anchorCol_ = col_;
        anchorRow_ = row_;
        // With row selection the anchor spans to the last column and the current column is pinned
        // to the first scrolling one, so Selection covers the whole row.
        if (options_ & goRowSelect)
            anchorCol_ = colCount_ - 1;
    }
    if (options_ & goRowSelect)
        col_ = fixedCols_;
    if (show) {
        // Scroll so that the current cell is in view.
        int left = leftCol_, top = topRow_;
        if (col_ >= fixedCols_) {
            if (col_ < left)
                left = col_;
            else
                while (left < col_ && ColumnLeft(col_) + ColWidths(col_) > viewport()->width() && ColumnLeft(col_) >= 0) {
                    ++left;
                    const int saved = leftCol_;
                    leftCol_ = left;
                    const bool fits = ColumnLeft(col_) + ColWidths(col_) <= viewport()->width();
                    leftCol_ = saved;
                    if (fits)
                        break;
                }
        }
        if (row_ >= fixedRows_) {
            if (row_ < top)
                top = row_;
            else {
                const int saved = topRow_;
                while (top < row_) {
                    topRow_ = top;
                    const bool fits = RowTop(row_) >= 0 && RowTop(row_) + RowHeights(row_) <= viewport()->height();
                    if (fits)
                        break;
                    ++top;
                }
                topRow_ = saved;
            }
        }
        ScrollTo(left, top);
    }
    // Every row in the union of the old and new selections is repainted.
    for (int r = std::min(oldSel.Top, Selection().Top); r <= std::max(oldSel.Bottom, Selection().Bottom); ++r)
        InvalidateRow(r);
    InvalidateCell(oldCol, oldRow);
    InvalidateCell(col_, row_);
}

void TMyCustomGrid::UpdateEditor()
{
    if (!CanEditShow()) {
        // When the editor may not show, a visible one is hidden only if goEditing is off.
        if (editor_ && editor_->isVisible() && !(options_ & goEditing))
            editor_->Hide();
        return;
    }
    if (!editor_)
        editor_ = CreateEditor();
    // An editor still on another cell commits that cell before it is refilled.
    if (editor_->isVisible() && (editor_->EditCol != col_ || editor_->EditRow != row_)) {
        CommitEditor();
        editor_->hide();
    }
    editor_->UpdateContents();
    // All text starts selected, so typing replaces it.
    editor_->selectAll();
    // In a window that is not active the editor becomes the control that
    // gets the focus when it is.
    const bool focusInside = IsWindowFocusControl();
    editor_->Move(CellRect(col_, row_));
    if (focusInside && !editor_->hasFocus() && editor_->isVisible())
        editor_->setFocus(Qt::OtherFocusReason);
}

void TMyCustomGrid::FocusCell(int col, int row, bool moveAnchor)
{
    MoveCurrent(col, row, moveAnchor, true);
    UpdateEditor();
    if (OnClick)
        OnClick();
}

void TMyCustomGrid::CommitEditor()
{
    // An editor the grid filled and the user did not touch may hold the text
    // of an earlier fill (the cell changed while the editor was not shown):
    // writing it back would overwrite the cell.
    if (editor_ && editor_->EditCol >= 0 && editor_->Edited())
        SetEditText(editor_->EditCol, editor_->EditRow, editor_->text());
}

void TMyCustomGrid::HideEditor()
{
    editorMode_ = false;
    if (editor_ && editor_->isVisible()) {
        CommitEditor();
        editor_->Hide();
    }
}

void TMyCustomGrid::ShowEditor()
{
    editorMode_ = true;
    UpdateEditor();
}

void TMyCustomGrid::DeleteRow(int row)
{
    // The row is moved to the end and the last row dropped, so later rows shift up.
    RowMoved(row, rowCount_ - 1);
    SetRowCount(rowCount_ - 1);
}

void TMyCustomGrid::MoveAndScroll(int col, int row, bool moveAnchor)
{
    // The target is clamped into the scrolling cells; the same cell does nothing.
    col = std::clamp(col, fixedCols_, colCount_ - 1);
    row = std::clamp(row, fixedRows_, rowCount_ - 1);
    if (col != col_ || row != row_)
        FocusCell(col, row, moveAnchor);
}

void TMyCustomGrid::KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (OnKeyDown)
        OnKeyDown(key, shift);
    if (key == 0)
        return;
    const bool ctrl = shift & Qt::ControlModifier;
    const bool moveAnchor = !(shift & Qt::ShiftModifier);
    const bool rowSelect = options_ & goRowSelect;
    // A page is one less than the visible count, so one row stays in view; for example, 10 visible
    // rows give a step of 9.
    const int pageRows = std::max(1, VisibleRowCount() - 1);
    const int pageCols = std::max(1, VisibleColCount() - 1);
    switch (key) {
    case Qt::Key_Up:
        // Ctrl+Up and Ctrl+Down scroll without moving the current cell.
        if (ctrl)
            ScrollTo(leftCol_, topRow_ - 1);
        else
            MoveAndScroll(col_, row_ - 1, moveAnchor);
        break;
    case Qt::Key_Down:
        if (ctrl)
            ScrollTo(leftCol_, topRow_ + 1);
        else
            MoveAndScroll(col_, row_ + 1, moveAnchor);
        break;
    case Qt::Key_Left:
        // With row selection, Left and Right only scroll sideways.
        if (rowSelect)
            ScrollTo(leftCol_ - 1, topRow_);
        else if (ctrl) {
            ScrollTo(leftCol_ - pageCols, topRow_);
            MoveAndScroll(col_ - pageCols, row_, moveAnchor);
        } else
            MoveAndScroll(col_ - 1, row_, moveAnchor);
        break;
    case Qt::Key_Right:
        if (rowSelect)
            ScrollTo(leftCol_ + 1, topRow_);
        else if (ctrl) {
            ScrollTo(leftCol_ + pageCols, topRow_);
            MoveAndScroll(col_ + pageCols, row_, moveAnchor);
        } else
            MoveAndScroll(col_ + 1, row_, moveAnchor);
        break;
    case Qt::Key_PageUp:
        if (ctrl)
            MoveAndScroll(col_, topRow_, moveAnchor);
        else {
            ScrollTo(leftCol_, topRow_ - pageRows);
            MoveAndScroll(col_, row_ - pageRows, moveAnchor);
        }
        break;
    case Qt::Key_PageDown:
        if (ctrl)
            MoveAndScroll(col_, topRow_ + VisibleRowCount() - 1, moveAnchor);
        else {
            ScrollTo(leftCol_, topRow_ + pageRows);
            MoveAndScroll(col_, row_ + pageRows, moveAnchor);
        }
        break;
    case Qt::Key_Home:
        if (ctrl)
            MoveAndScroll(fixedCols_, fixedRows_, moveAnchor);
        else if (rowSelect)
            MoveAndScroll(col_, fixedRows_, moveAnchor);
        else
            MoveAndScroll(fixedCols_, row_, moveAnchor);
        break;
    case Qt::Key_End:
        if (ctrl)
            MoveAndScroll(colCount_ - 1, rowCount_ - 1, moveAnchor);
        else if (rowSelect)
            MoveAndScroll(col_, rowCount_ - 1, moveAnchor);
        else
            MoveAndScroll(colCount_ - 1, row_, moveAnchor);
        break;
    case Qt::Key_Tab:
        // For example, with scrolling columns 1 to 4, Tab from column 4 of row 2 goes to column 1
        // of row 3, and from the last row it wraps to the first scrolling row. The loop stops at a
        // tab stop or when the column comes back to the current one.
        if (!(shift & Qt::AltModifier) && (options_ & goTabs)) {
            const bool back = shift & Qt::ShiftModifier;
            int c = col_, r = row_;
            do {
                if (back) {
                    if (--c < fixedCols_) {
                        c = colCount_ - 1;
                        if (--r < fixedRows_)
                            r = rowCount_ - 1;
                    }
                } else {
                    if (++c >= colCount_) {
                        c = fixedCols_;
                        if (++r >= rowCount_)
                            r = fixedRows_;
                    }
                }
            } while (!TabStops(c) && c != col_);
            FocusCell(c, r, true);
        }
        break;
    case Qt::Key_F2:
        // F2 enters edit mode with the caret at the end.
        editorMode_ = true;
        UpdateEditor();
        if (editor_) {
            editor_->deselect();
            editor_->end(false);
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter toggles edit mode unless the editor always shows.
        if (!(options_ & goAlwaysShowEditor)) {
            if (editorMode_)
                HideEditor();
            else
                ShowEditor();
        }
        break;
    default:
        break;
    }
}

void TMyCustomGrid::KeyPress(QChar &key)
{
    if (OnKeyPress)
        OnKeyPress(key);
}

void TMyCustomGrid::KeyUp(int &key, Qt::KeyboardModifiers shift)
{
    if (OnKeyUp)
        OnKeyUp(key, shift);
}

void TMyCustomGrid::keyPressEvent(QKeyEvent *e)
{
    int key = e->key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : e->key();
    Qt::KeyboardModifiers mods = e->modifiers();
    if (e->key() == Qt::Key_Backtab)
        mods |= Qt::ShiftModifier;
    KeyDown(key, mods);
    if (key == 0) {
        e->accept();
        return;
    }
    const QString text = e->text();
    if (!text.isEmpty() && !(mods & (Qt::ControlModifier | Qt::AltModifier)) && key != Qt::Key_Tab) {
        QChar ch = text[0];
        KeyPress(ch);
        // A printable character or backspace (8) opens the editor, and the character is sent to it
        // as a new event so that it is typed there.
        if (!ch.isNull() && (options_ & goEditing) && !(options_ & goRowSelect) &&
            (ch.unicode() >= 32 || ch.unicode() == 8)) {
            ShowEditor();
            if (editor_ && editor_->isVisible()) {
                editor_->setFocus(Qt::OtherFocusReason);
                QKeyEvent typed(QEvent::KeyPress, e->key(), Qt::NoModifier, QString(ch));
                QApplication::sendEvent(editor_, &typed);
            }
        }
    }
    e->accept();
}

void TMyCustomGrid::keyReleaseEvent(QKeyEvent *e)
{
    int key = e->key() == Qt::Key_Backtab ? int(Qt::Key_Tab) : e->key();
    KeyUp(key, e->modifiers());
    e->accept();
}

void TMyCustomGrid::mousePressEvent(QMouseEvent *e) { MouseDown(e); }
void TMyCustomGrid::mouseReleaseEvent(QMouseEvent *e) { MouseUp(e); }
void TMyCustomGrid::mouseMoveEvent(QMouseEvent *e) { MouseMove(e); }

void TMyCustomGrid::MouseDown(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    if (!IsActiveControl()) {
        // A click into a window that is not active acts on its cell all the
        // same: the window manager activates the window only after the click
        // has arrived (and without one nothing does), and the keys typed next
        // go to the window's focus control. Dropping the click would leave
        // them to the cell the user clicked away from, unchecked and silent.
        // A control that keeps the focus when asked to give it up keeps the
        // click from the grid. The focus comes with the window's activation;
        // when the grid was not the window's focus control, the click is what
        // enters it.
        const bool entering = !IsWindowFocusControl();
        if (!window()->isActiveWindow())
            window()->activateWindow();
        setFocus(Qt::MouseFocusReason);
        // A control that kept the focus keeps the click from the grid.
        if (!IsWindowFocusControl())
            return;
        if (entering && !IsActiveControl())
            clickEntering_ = true;
    }
    int c = -1, r = -1;
    MouseToCell(int(e->position().x()), int(e->position().y()), c, r);
    // Clicks on fixed cells or outside all cells select nothing.
    if (c >= fixedCols_ && r >= fixedRows_) {
        // A click on the current cell only opens the editor.
        if ((options_ & goEditing) && c == col_ && r == row_) {
            ShowEditor();
        } else {
            MoveCurrent(c, r, true, true);
            UpdateEditor();
        }
        if (OnClick)
            OnClick();
    }
}

void TMyCustomGrid::MouseUp(QMouseEvent *) {}
void TMyCustomGrid::MouseMove(QMouseEvent *) {}

void TMyCustomGrid::mouseDoubleClickEvent(QMouseEvent *)
{
    if (OnDblClick)
        OnDblClick();
}

void TMyCustomGrid::wheelEvent(QWheelEvent *e)
{
    const int dy = e->angleDelta().y();
    // Each wheel event moves one row, whatever its delta.
    if (dy < 0 && row_ < rowCount_ - 1)
        SetRow(row_ + 1);
    else if (dy > 0 && row_ > fixedRows_)
        SetRow(row_ - 1);
    e->accept();
}

void TMyCustomGrid::PaintArea(QPainter &p, const QRect &region, int c0, int c1, int r0, int r1, TGridDrawState areaState,
                              const QColor &areaColor, int x0, int y0)
{
    const bool active = IsActiveControl();
    const TGridRect sel = Selection();
    int y = y0;
    // Painting starts at x0, y0 and stops past the viewport; a zero-width column is skipped but
    // its grid line still advances x.
    for (int r = r0; r < r1 && y < viewport()->height(); ++r) {
        const int h = RowHeights(r);
        int x = x0;
        for (int c = c0; c < c1 && x < viewport()->width(); ++c) {
            const int w = ColWidths(c);
            const QRect rect(x, y, w, h);
            if (w > 0 && rect.intersects(region)) {
                TGridDrawState state = areaState;
                const bool focused = active && c == col_ && r == row_;
                if (focused)
                    state |= gdFocused;
                if (c >= sel.Left && c <= sel.Right && r >= sel.Top && r <= sel.Bottom && !(areaState & gdFixed))
                    state |= gdSelected;
                // The focused cell under a visible editor is left unpainted, since the editor
                // covers it.
                const bool leftToEditor = focused && (options_ & goEditing) && editorMode_ && editor_ && editor_->isVisible();
                if (!leftToEditor) {
                    QColor fill = areaColor;
                    QColor textColor = palette().color(QPalette::Text);
                    if (DefaultDrawing && (state & gdSelected) &&
                        (!(state & gdFocused) || (options_ & (goDrawFocusSelected | goRowSelect)))) {
                        // The highlight is used only while the grid is active; an inactive grid
                        // keeps the area color.
                        if (active) {
                            fill = palette().color(QPalette::Active, QPalette::Highlight);
                            textColor = palette().color(QPalette::Active, QPalette::HighlightedText);
                        }
                    }
                    p.setFont(font());
                    p.setPen(textColor);
                    p.setBrush(fill);
                    p.fillRect(rect, fill);
                    DrawCell(p, c, r, rect, state);
                    // No focus rectangle is drawn with row selection or with an always-shown
                    // editor.
                    if (DefaultDrawing && (state & gdFocused) &&
                        !(((options_ & goEditing) && (options_ & goAlwaysShowEditor)) || (options_ & goRowSelect))) {
                        QStyleOptionFocusRect fo;
                        fo.rect = rect.adjusted(1, 1, -1, -1);
                        fo.palette = palette();
                        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, &p, this);
                    }
                }
            }
            x += w + gridLineWidth_;
        }
        y += h + gridLineWidth_;
    }
}

void TMyCustomGrid::paintEvent(QPaintEvent *e)
{
    QPainter p(viewport());
    const QRect region = e->rect();
    p.fillRect(region, palette().color(QPalette::Window));
    const int fw = FixedWidth(), fh = FixedHeight();
    // Four areas in order: corner, top band, left band, then the scrolling body.
    PaintArea(p, region, 0, fixedCols_, 0, fixedRows_, gdFixed, FixedColorBase, 0, 0);
    PaintArea(p, region, leftCol_, colCount_, 0, fixedRows_, gdFixed, FixedColorBase, fw, 0);
    PaintArea(p, region, 0, fixedCols_, topRow_, rowCount_, gdFixed, FixedColorBase, 0, fh);
    PaintArea(p, region, leftCol_, colCount_, topRow_, rowCount_, 0, Color, fw, fh);
    // Grid lines.
    if (gridLineWidth_ > 0 && (options_ & (goVertLine | goHorzLine | goFixedVertLine | goFixedHorzLine))) {
        p.setPen(QPen(palette().color(QPalette::Mid), gridLineWidth_));
        int x = 0;
        for (int c = 0; c < colCount_ && x < viewport()->width(); ++c) {
            if (c == fixedCols_)
                c = std::max(c, leftCol_);
            x += ColWidths(c);
            p.drawLine(x, 0, x, viewport()->height());
            x += gridLineWidth_;
        }
        int y = 0;
        for (int r = 0; r < rowCount_ && y < viewport()->height(); ++r) {
            if (r == fixedRows_)
                r = std::max(r, topRow_);
            y += RowHeights(r);
            p.drawLine(0, y, viewport()->width(), y);
            y += gridLineWidth_;
        }
    }
}

// ---- TMyCustomDrawGrid ------------------------------------------------------

bool TMyCustomDrawGrid::SelectCell(int &col, int &row)
{
    bool can = true;
    // OnSelectCell may veto the cell or change it.
    if (OnSelectCell)
        OnSelectCell(col, row, can);
    return can;
}

void TMyCustomDrawGrid::DrawCell(QPainter &p, int col, int row, const QRect &rect, TGridDrawState state)
{
    if (OnDrawCell)
        OnDrawCell(p, col, row, rect, state);
}

void TMyCustomDrawGrid::ColumnMoved(int from, int to)
{
    TMyCustomGrid::ColumnMoved(from, to);
    if (OnColumnMoved)
        OnColumnMoved(from, to);
}

void TMyCustomDrawGrid::RowMoved(int from, int to)
{
    TMyCustomGrid::RowMoved(from, to);
    if (OnRowMoved)
        OnRowMoved(from, to);
}

void TMyCustomDrawGrid::TopLeftChanged()
{
    if (OnTopLeftChanged)
        OnTopLeftChanged();
}

// ---- TMyStringGridStrings ---------------------------------------------------

int TMyStringGridStrings::Count() const { return isRow_ ? grid_->ColCount() : grid_->RowCount(); }

// With isRow_ true, index_ is a row and i runs over columns; otherwise index_ is a column and i
// runs over rows.
QString TMyStringGridStrings::Get(int i) const { return isRow_ ? grid_->Cells(i, index_) : grid_->Cells(index_, i); }

void TMyStringGridStrings::Put(int i, const QString &text)
{
    if (isRow_)
        grid_->SetCells(i, index_, text);
    else
        grid_->SetCells(index_, i, text);
}

void *TMyStringGridStrings::Object(int i) const { return isRow_ ? grid_->Objects(i, index_) : grid_->Objects(index_, i); }

void TMyStringGridStrings::PutObject(int i, void *object)
{
    if (isRow_)
        grid_->SetObjects(i, index_, object);
    else
        grid_->SetObjects(index_, i, object);
}

void TMyStringGridStrings::Assign(const QStringList &list)
{
    grid_->BeginUpdate();
    // List entries past Count are ignored and cells past the list keep their text; each assigned
    // cell loses its object.
    const int n = std::min<int>(Count(), list.size());
    for (int i = 0; i < n; ++i) {
        Put(i, list[i]);
        PutObject(i, nullptr);
    }
    grid_->EndUpdate();
}

void TMyStringGridStrings::Clear()
{
    grid_->BeginUpdate();
    for (int i = 0; i < Count(); ++i) {
        Put(i, QString());
        PutObject(i, nullptr);
    }
    grid_->EndUpdate();
}

int TMyStringGridStrings::Add(const QString &text)
{
    for (int i = 0; i < Count(); ++i)
        if (Get(i).isEmpty()) {
            // Empty text is stored as a single space so the slot counts as filled; -1 means no
            // empty cell was left.
            Put(i, text.isEmpty() ? QStringLiteral(" ") : text);
            return i;
        }
    return -1;
}

// The line's size follows the grid, so inserting and deleting always throw.
void TMyStringGridStrings::Insert(int, const QString &) { throw EInvalidGridOperation("Cannot insert or delete rows from grid"); }
void TMyStringGridStrings::Delete(int) { throw EInvalidGridOperation("Cannot insert or delete rows from grid"); }

// ---- TMyStringGrid ----------------------------------------------------------

TMyStringGrid::TMyStringGrid(QWidget *parent) : TMyDrawGrid(parent) {}

const TMyStringGrid::Cell *TMyStringGrid::CellAt(int col, int row) const
{
    // A negative row throws; a cell not stored, or a negative column, gives nullptr, read as an
    // empty cell.
    if (row < 0)
        throw EInvalidGridOperation(QStringLiteral("List index out of bounds (%1)").arg(row).toStdString());
    if (row >= int(data_.size()) || col < 0 || col >= int(data_[row].size()))
        return nullptr;
    return &data_[row][col];
}

TMyStringGrid::Cell *TMyStringGrid::CellAt(int col, int row, bool create)
{
    if (row < 0 || col < 0)
        throw EInvalidGridOperation(QStringLiteral("List index out of bounds (%1)").arg(row < 0 ? row : col).toStdString());
    if (!create)
        return const_cast<Cell *>(static_cast<const TMyStringGrid *>(this)->CellAt(col, row));
    // A new row vector is padded to at least ColCount, and to at least 1, so later columns do not
    // grow it one by one.
    if (row >= int(data_.size()))
        data_.resize(row + 1);
    if (col >= int(data_[row].size()))
        data_[row].resize(std::max<size_t>(col + 1, std::max(ColCount(), 1)));
    return &data_[row][col];
}

QString TMyStringGrid::Cells(int col, int row) const
{
    const Cell *c = CellAt(col, row);
    return c ? c->text : QString();
}

void TMyStringGrid::CellChanged(int col, int row)
{
    // Inside an update batch the cell only marks a pending repaint.
    if (updateDepth_ > 0) {
        updatePending_ = true;
        return;
    }
    InvalidateCell(col, row);
}

void TMyStringGrid::EndUpdate()
{
    // Nested batches end at the outermost EndUpdate, which repaints the grid once if anything
    // changed.
    if (updateDepth_ > 0 && --updateDepth_ == 0 && updatePending_) {
        updatePending_ = false;
        InvalidateGrid();
    }
}

void TMyStringGrid::SetCells(int col, int row, const QString &text)
{
    CellAt(col, row, true)->text = text;
    CellChanged(col, row);
    TInplaceEdit *ed = InplaceEditor();
    // An editor showing this cell is refilled silently, so the change is not marked as the user's
    // edit.
    if (EditorPlaced(ed) && col == Col() && row == Row() && ed->text() != text)
        ed->SetTextSilently(text);
}

void *TMyStringGrid::Objects(int col, int row) const
{
    const Cell *c = CellAt(col, row);
    return c ? c->object : nullptr;
}

void TMyStringGrid::SetObjects(int col, int row, void *object)
{
    CellAt(col, row, true)->object = object;
    CellChanged(col, row);
}

// Text of only blanks or control characters counts as empty.
bool TMyStringGrid::CellIsEmpty(int col, int row) const { return TrimmedEmpty(Cells(col, row)); }

bool TMyStringGrid::RowIsEmpty(int row) const
{
    for (int c = FixedCols(); c < ColCount(); ++c)
        if (!CellIsEmpty(c, row))
            return false;
    return true;
}

bool TMyStringGrid::RowIsPartlyFilled(int row, int &firstEmpty, int &firstFilled) const
{
    firstEmpty = firstFilled = -1;
    for (int c = FixedCols(); c < ColCount(); ++c) {
        if (CellIsEmpty(c, row)) {
            // It returns as soon as both kinds are found; for example, cells "" and "x" in columns
            // 1 and 2 give true with firstEmpty 1 and firstFilled 2.
            if (firstEmpty < 0)
                firstEmpty = c;
        } else if (firstFilled < 0) {
            firstFilled = c;
        }
        if (firstEmpty >= 0 && firstFilled >= 0)
            return true;
    }
    return false;
}

void TMyStringGrid::DrawCell(QPainter &p, int col, int row, const QRect &rect, TGridDrawState state)
{
    if (DefaultDrawing) {
        p.save();
        p.setClipRect(rect);
        // The text starts 2 pixels in from the top-left and is clipped to the cell.
        p.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Cells(col, row));
        p.restore();
    }
    TMyDrawGrid::DrawCell(p, col, row, rect, state);
}

QString TMyStringGrid::GetEditText(int col, int row)
{
    QString value = Cells(col, row);
    // OnGetEditText may change the text the editor receives.
    if (OnGetEditText)
        OnGetEditText(col, row, value);
    return value;
}

void TMyStringGrid::SetEditText(int col, int row, const QString &value)
{
    // The cell is written and repainted only when the value differs; OnSetEditText runs either
    // way.
    if (Cells(col, row) != value) {
        CellAt(col, row, true)->text = value;
        CellChanged(col, row);
    }
    if (OnSetEditText)
        OnSetEditText(col, row, value);
}

void TMyStringGrid::ColumnMoved(int from, int to)
{
    for (auto &row : data_) {
        // Each row is padded to reach both indexes, so the erase and insert stay in range.
        const int need = std::max(from, to) + 1;
        if (int(row.size()) < need)
            row.resize(need);
        Cell moved = row[from];
        row.erase(row.begin() + from);
        row.insert(row.begin() + to, moved);
    }
    TMyDrawGrid::ColumnMoved(from, to);
}

void TMyStringGrid::RowMoved(int from, int to)
{
    const int need = std::max(from, to) + 1;
    // The row table is padded the same way before the row vector is moved.
    if (int(data_.size()) < need)
        data_.resize(need);
    std::vector<Cell> moved = std::move(data_[from]);
    data_.erase(data_.begin() + from);
    data_.insert(data_.begin() + to, std::move(moved));
    TMyDrawGrid::RowMoved(from, to);
}

}  // namespace dulo
