#pragma once
// The editable grid under every table of the question screens: fixed title
// rows and columns, a text and an object per cell (held sparsely), a current
// cell, an in-place editor, options and events. The select-cell check gets
// the target cell by reference and may move it; a selected cell shows the
// highlight colours only while the grid is the active control of its window.
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <vector>

namespace dulo {

class EInvalidGridOperation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TGridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goDrawFocusSelected = 1u << 5,
    goRowSizing = 1u << 6,
    goColSizing = 1u << 7,
    goRowMoving = 1u << 8,
    goColMoving = 1u << 9,
    goEditing = 1u << 10,
    goTabs = 1u << 11,
    goRowSelect = 1u << 12,
    goAlwaysShowEditor = 1u << 13,
    goThumbTracking = 1u << 14,
};
using TGridOptions = unsigned;
constexpr TGridOptions kDefaultGridOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

enum TGridDrawStateFlag : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The result of an event handler of the grid: Abort cancels what the event
// stands for (the move, the key, the edit), the way a silent abort did.
enum class GridEventResult { Continue, Abort };

class TMyCustomGrid;
class TMyStringGrid;

// The in-place editor over the current cell.
class TInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TInplaceEdit(TMyCustomGrid *grid);
    TMyCustomGrid *Grid() const { return grid_; }
    virtual void BoundsChanged();
    virtual void UpdateContents();
    // Places the editor over a rectangle (an empty one hides it).
    void Move(const QRect &r);
    void Hide();
    bool Visible() const { return isVisible(); }
    // True while the grid itself writes the editor's text.
    bool Updating() const { return updating_; }
    void SetTextSilently(const QString &t);
    // The cell the editor stands for.
    int EditCol = -1, EditRow = -1;
    // Whether the user changed the text since the grid last filled the
    // editor from its cell: only then does the text belong to that cell.
    bool Edited() const { return edited_; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    // Whether the key goes to the grid rather than to the edit box.
    virtual bool PassesToGrid(QKeyEvent *e) const;

    TMyCustomGrid *grid_;
    bool updating_ = false;
    bool edited_ = false;
};

class TMyCustomGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TMyCustomGrid(QWidget *parent = nullptr);
    ~TMyCustomGrid() override;

    int ColCount() const { return colCount_; }
    void SetColCount(int n);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int w);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int h);
    int ColWidths(int i) const;
    void SetColWidths(int i, int w);
    int RowHeights(int i) const;
    void SetRowHeights(int i, int h);
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int w);
    bool TabStops(int col) const;
    void SetTabStops(int col, bool on);
    int Col() const { return col_; }
    void SetCol(int c);
    int Row() const { return row_; }
    void SetRow(int r);
    TGridRect Selection() const;
    int TopRow() const { return topRow_; }
    void SetTopRow(int r);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int c);
    int VisibleColCount() const;
    int VisibleRowCount() const;
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions o);
    bool EditorMode() const { return editorMode_; }
    void SetEditorMode(bool on);
    bool DefaultDrawing = true;
    QColor Color;
    QColor FixedColorBase;

    // Cell under a point of the viewport; (-1, -1) outside the cells.
    QPoint MouseCoord(int x, int y) const;
    void MouseToCell(int x, int y, int &col, int &row) const;
    QRect CellRect(int col, int row) const;
    void FocusCell(int col, int row, bool moveAnchor);
    // Puts the user on a cell a check refused: the cell becomes current
    // with its editor, and the grid becomes its window's focus control. The
    // focus entry that follows, now or once the window is active again,
    // leaves the user on that cell.
    void PutOnCell(int col, int row);
    void HideEditor();
    void ShowEditor();
    // Writes the editor's text into the cell it was filled from, when the
    // user has changed it since.
    void CommitEditor();
    virtual void DeleteRow(int row);
    void InvalidateCell(int col, int row);
    void InvalidateGrid();
    TInplaceEdit *InplaceEditor() const { return editor_; }
    // The grid or its editor has the keyboard focus of its window.
    bool IsActiveControl() const;
    // The grid or its editor is the focus control of its window: it has the
    // keyboard focus, or gets it back when the window is active again.
    bool IsWindowFocusControl() const;

    // The grid's own key handling (what a key does to the current cell),
    // after the OnKeyDown event; the editor passes keys here too.
    virtual void KeyDown(int &key, Qt::KeyboardModifiers shift);
    virtual void KeyPress(QChar &key);
    virtual void KeyUp(int &key, Qt::KeyboardModifiers shift);

    // Events.
    std::function<void(int &key, Qt::KeyboardModifiers)> OnKeyDown;
    std::function<void(QChar &key)> OnKeyPress;
    std::function<void(int &key, Qt::KeyboardModifiers)> OnKeyUp;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void()> OnTopLeftChanged;
    std::function<void(int from, int to)> OnColumnMoved;
    std::function<void(int from, int to)> OnRowMoved;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;

protected:
    virtual bool SelectCell(int &col, int &row);
    virtual void DrawCell(QPainter &p, int col, int row, const QRect &rect, TGridDrawState state);
    virtual TInplaceEdit *CreateEditor();
    virtual bool CanEditShow() const;
    virtual QString GetEditText(int col, int row);
    virtual void SetEditText(int col, int row, const QString &value);
    virtual int GetEditLimit() const { return 0; }
    virtual void ColumnMoved(int from, int to);
    virtual void RowMoved(int from, int to);
    virtual void TopLeftChanged();
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual void SizeChanged(int oldColCount, int oldRowCount);
    // Focus entering or leaving the grid (with its editor) as a whole.
    virtual void FocusEntered();
    virtual void FocusLeft();
    // Whether the grid has just become its window's focus control by the
    // user's own move into it (Tab, Shift+Tab, a click) or by a screen's
    // plain setFocus, rather than by its window or a closing box handing the
    // focus back to it, or after PutOnCell chose the cell: only then does
    // entry move the user to the grid's first cell.
    bool EnteredAnew() const { return enteredAnew_; }

    void MoveCurrent(int col, int row, bool moveAnchor, bool show);
    void UpdateEditor();
    void MoveAndScroll(int col, int row, bool moveAnchor);
    void ScrollTo(int left, int top);
    void ClampScroll();
    void UpdateScrollBars();
    void InvalidateRow(int row);

    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *e) override;
    virtual void MouseDown(QMouseEvent *e);
    virtual void MouseUp(QMouseEvent *e);
    virtual void MouseMove(QMouseEvent *e);

    friend class TInplaceEdit;

private:
    void OnFocusChanged(QWidget *old, QWidget *now);
    bool Contains(QWidget *w) const;
    int ColumnLeft(int col) const;   // viewport x of a column's left edge, or -1
    int RowTop(int row) const;
    int FixedWidth() const;
    int FixedHeight() const;
    void ResizeTables(int oldCols, int oldRows);
    void PaintArea(QPainter &p, const QRect &region, int c0, int c1, int r0, int r1, TGridDrawState areaState,
                   const QColor &areaColor, int x0, int y0);

    int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1;
    int defaultColWidth_ = 64, defaultRowHeight_ = 24, gridLineWidth_ = 1;
    std::vector<int> colWidths_, rowHeights_;
    std::vector<bool> tabStops_;
    int col_ = 1, row_ = 1, anchorCol_ = 1, anchorRow_ = 1;
    int topRow_ = 1, leftCol_ = 1;
    TGridOptions options_ = kDefaultGridOptions;
    bool editorMode_ = false;
    bool inScrollUpdate_ = false;
    bool hadFocus_ = false;
    // How the focus comes into the grid: the reason of the last focus-in
    // of the grid or its editor; a click into the window while it was not
    // active, whose focus comes with the window's activation; a cell put
    // by PutOnCell before the focus came; whether it ever had the focus.
    Qt::FocusReason focusInReason_ = Qt::OtherFocusReason;
    bool clickEntering_ = false;
    bool cellPut_ = false;
    bool enteredAnew_ = false;
    bool everEntered_ = false;
    TInplaceEdit *editor_ = nullptr;
};

class TMyCustomDrawGrid : public TMyCustomGrid {
    Q_OBJECT
public:
    using TMyCustomGrid::TMyCustomGrid;
    std::function<void(int col, int row, bool &canSelect)> OnSelectCell;
    std::function<void(QPainter &p, int col, int row, const QRect &rect, TGridDrawState state)> OnDrawCell;
    std::function<void(int col, int row, QString &value)> OnGetEditText;
    std::function<void(int col, int row, const QString &value)> OnSetEditText;

protected:
    bool SelectCell(int &col, int &row) override;
    void DrawCell(QPainter &p, int col, int row, const QRect &rect, TGridDrawState state) override;
    void ColumnMoved(int from, int to) override;
    void RowMoved(int from, int to) override;
    void TopLeftChanged() override;
};

class TMyDrawGrid : public TMyCustomDrawGrid {
    Q_OBJECT
public:
    using TMyCustomDrawGrid::TMyCustomDrawGrid;
};

// A string-list view of one row or one column of a string grid.
class TMyStringGridStrings {
public:
    TMyStringGridStrings(TMyStringGrid *grid, bool isRow, int index) : grid_(grid), isRow_(isRow), index_(index) {}
    int Count() const;
    QString Get(int i) const;
    void Put(int i, const QString &text);
    void *Object(int i) const;
    void PutObject(int i, void *object);
    // Writes the first items of the list into the cells, repainting once.
    void Assign(const QStringList &list);
    void Clear();
    // Writes into the first empty cell (an empty text as a blank); -1 when none.
    int Add(const QString &text);
    [[noreturn]] void Insert(int, const QString &);
    [[noreturn]] void Delete(int);

private:
    TMyStringGrid *grid_;
    bool isRow_;
    int index_;
};

class TMyStringGrid : public TMyDrawGrid {
    Q_OBJECT
public:
    explicit TMyStringGrid(QWidget *parent = nullptr);

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);
    void *Objects(int col, int row) const;
    void SetObjects(int col, int row, void *object);
    TMyStringGridStrings Rows(int index) { return TMyStringGridStrings(this, true, index); }
    TMyStringGridStrings Cols(int index) { return TMyStringGridStrings(this, false, index); }
    void SetRows(int index, const QStringList &list) { Rows(index).Assign(list); }

    bool CellIsEmpty(int col, int row) const;
    bool RowIsEmpty(int row) const;
    bool RowIsPartlyFilled(int row, int &firstEmpty, int &firstFilled) const;

    // Collects repaints of many cell writes into one.
    void BeginUpdate() { ++updateDepth_; }
    void EndUpdate();

protected:
    void DrawCell(QPainter &p, int col, int row, const QRect &rect, TGridDrawState state) override;
    QString GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const QString &value) override;
    void ColumnMoved(int from, int to) override;
    void RowMoved(int from, int to) override;

private:
    struct Cell {
        QString text;
        void *object = nullptr;
    };
    Cell *CellAt(int col, int row, bool create);
    const Cell *CellAt(int col, int row) const;
    void CellChanged(int col, int row);
    std::vector<std::vector<Cell>> data_;   // rows of cells, grown on write
    int updateDepth_ = 0;
    bool updatePending_ = false;
};

}  // namespace dulo
