#pragma once
// The typed grid of the question screens: each column is declared by one
// pipe-separated definition line (title, type, length, character set, range,
// drop-down entries, flags). The grid filters typing, checks a cell when it
// is left, rewrites checked cells in their display form, adds and removes
// rows on keys, totals numeric columns and keeps its rows in a flat list.
#include "framework/MyGrids.h"

#include <QDate>
#include <QElapsedTimer>
#include <QListWidget>

#include <bitset>
#include <memory>

namespace dulo {

class TXGrid;
class TXGridTotals;

enum class TXGridListKind { None, PickList, Ellipsis };

// Characters by their Windows-1252 code; empty means any character.
using TCharSet = std::bitset<256>;
bool CharInSet(const TCharSet &set, QChar c);

class EInvalidSet : public std::runtime_error {
public:
    EInvalidSet() : std::runtime_error("Bad character set !") {}
};

// Reads a character-set text such as "A..Z,a..z,0..9, ,-,".
TCharSet ParseCharSet(const QString &text);

struct TXGridColumnDef {
    uint8_t TitleAlign = 0;
    uint8_t ColType = 0;   // 0 text, 1 numeric, 2 date, 3 ABN, 4 TFN
    bool ReadOnly = false;
    uint8_t MaxLength = 0;
    int32_t HintId = 0;
    uint8_t TextCase = 0;  // 1 upper, 2 lower
    TCharSet CharSet;
    uint8_t Decimals = 0;
    long double MaxValue = 0;
    long double MinValue = 0;
    bool NoTotal = false;
    bool HasButton = false;
    std::shared_ptr<QStringList> PickList;   // none when null
    int32_t DropDownRows = 0;
    TXGridListKind ListKind = TXGridListKind::None;
    bool Locked = false;
    bool Sortable = false;

    // The range with the length rule applied when the stored range is empty.
    long double LargestValue() const;
    long double SmallestValue() const;
};

enum TXGridColType : uint8_t { ctText = 0, ctNumeric = 1, ctDate = 2, ctABN = 3, ctTFN = 4 };

// The drop-down list of a pick-list cell.
class TPopupListbox : public QListWidget {
    Q_OBJECT
public:
    explicit TPopupListbox(QWidget *owner);
    // Type-ahead: a character selects the first entry that begins with what
    // was typed in the last two seconds.
    void TypeAhead(QChar c);
    std::function<void(bool accept)> OnCloseUp;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QString search_;
    QElapsedTimer lastKey_;
};

class TXGridInplaceEdit : public TInplaceEdit {
    Q_OBJECT
public:
    explicit TXGridInplaceEdit(TXGrid *grid);
    ~TXGridInplaceEdit() override;
    void UpdateContents() override;
    void BoundsChanged() override;
    // List keys handed over by the grid on key release.
    void HandleListKeys(int &key, Qt::KeyboardModifiers shift);
    void OpenPickList();
    void ClosePickList(bool accept);
    bool ListShown() const { return listShown_; }
    TXGridListKind ButtonKind() const { return kind_; }
    TPopupListbox *PickListBox() const { return pickList_; }
    QRect ButtonRect() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    TXGrid *XGrid() const;
    void SetButtonKind(TXGridListKind kind);
    void TrackButton(const QPoint &p);
    void EndButtonTracking();

    int buttonWidth_;
    TPopupListbox *pickList_ = nullptr;
    TXGridListKind kind_ = TXGridListKind::None;
    bool listShown_ = false;
    bool tracking_ = false;
    bool pressed_ = false;
};

class TXGrid : public TMyStringGrid {
    Q_OBJECT
public:
    explicit TXGrid(QWidget *parent = nullptr);
    ~TXGrid() override;

    // Column definitions: one line per column. Assigning only copies the
    // lines; Loaded (or ParseDisplay) reads them.
    QStringList Display;
    void SetDisplay(const QStringList &lines);   // copies and reads at once
    void Loaded();
    void ParseDisplay();

    bool RowAutoInc = true;
    bool DoNotDelete = false;
    QColor FixedFontColor = Qt::black;
    int32_t TempColCount() const { return tempColCount_; }
    void SetTempColCount(int32_t n);
    uint8_t TitleLines() const { return titleLines_; }
    void SetTitleLines(uint8_t n);
    bool ShowColHints = true;
    bool Modified = false;
    bool KeepCellOnEnter = false;
    int LastEditableCol = 0;
    long double LastValue = 0;
    QDate LastDate;

    std::function<void(int col, int row, QStringList &picklist)> OnPicklistDropdown;
    std::function<void(int col, int row)> OnElippsisclicked;
    std::function<GridEventResult(int col, int row)> OnEnterCell;
    std::function<void(int col, int row, int &aCol, int &aRow, bool &enterExitCell)> OnExitCell;

    const std::vector<TXGridColumnDef> &ColumnDefs() const { return defs_; }
    TXGridColumnDef &CurrentDef() { return currentDef_; }
    void TakeCurrentDef(int col);

    uint8_t ColumnType(int col) const;
    bool ColumnHasNoTotal(int col) const;
    bool ColumnIsReadOnly(int col) const;
    void MakeColumnReadOnly(int col);
    void MakeColumnEditable(int col);
    void SetColumnLocked(int col, bool locked);
    void SetColumnMaxValue(int col, int32_t value);
    void SetColumnMaxLength(int col, uint8_t length);
    long double ColumnTotal(int col) const;
    QString TotalText(int col) const;
    void SaveToList(QStringList &list) const;
    void LoadFromList(const QStringList *list);
    void InsertRow(int position);
    void DeleteRow(int row) override;
    void ClearRows();
    void SortByColumns(const QString &keys);
    void SortOnColumn(int col, int rowCount);
    void TitleClick(int col);
    int SortColumn() const { return sortColumn_; }
    QString SortDirection() const { return sortDirection_; }
    // No column sorted by a title click, as in a new grid.
    void ForgetSortColumn()
    {
        sortColumn_ = -1;
        sortDirection_ = QStringLiteral("ASC");
    }

    // Runs the select-cell check for a cell, as a move there would.
    bool AskSelectCell(int col, int row) { return SelectCell(col, row); }
    // Runs the cell check of the current cell (as a move to it would).
    bool ValidateCell(int &aCol, int &aRow);
    // Enters a cell the way focus entry does.
    void EnterCell(int col, int row);

    void AttachTotals(TXGridTotals *totals);
    TXGridTotals *Totals() const { return totals_; }

    void KeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar &key) override;
    void KeyUp(int &key, Qt::KeyboardModifiers shift) override;

    // The hint text of a column's hint number (empty when none).
    static std::function<QString(int32_t)> HintText;

protected:
    bool SelectCell(int &col, int &row) override;
    void DrawCell(QPainter &p, int col, int row, const QRect &rect, TGridDrawState state) override;
    TInplaceEdit *CreateEditor() override;
    QString GetEditText(int col, int row) override;
    void ColumnMoved(int from, int to) override;
    void ColWidthsChanged() override;
    void TopLeftChanged() override;
    void FocusEntered() override;
    void FocusLeft() override;
    void MouseMove(QMouseEvent *e) override;
    void MouseUp(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void moveEvent(QMoveEvent *e) override;

private:
    friend class TXGridInplaceEdit;
    friend class TXGridTotals;
    void UpdateLastEditableCol();
    void FilterCell(int col, int row);
    void FormatCell(int col, int row);
    void RefreshPickList(int col, int row);
    bool RowIsBlank(int row) const;
    void RepaintTotals();
    QString TitleOf(int col) const;
    int GridMessageDlg(const QString &text);
    // Around a box of the grid's own: the focus goes back where it was
    // before the box (the grid, or the control of its window the focus was
    // leaving for).
    class TKeepFocus {
    public:
        explicit TKeepFocus(TXGrid *grid);
        ~TKeepFocus();
        TKeepFocus(const TKeepFocus &) = delete;
        TKeepFocus &operator=(const TKeepFocus &) = delete;

    private:
        QPointer<TXGrid> grid_;
        QPointer<QWidget> before_;
        bool had_;
    };

    std::vector<TXGridColumnDef> defs_;
    TXGridColumnDef currentDef_;
    int32_t tempColCount_ = 0;
    uint8_t titleLines_ = 1;
    bool skipCheck_ = false;
    int sortColumn_ = -1;
    QString sortDirection_ = QStringLiteral("ASC");
    int32_t lastHint_ = -1;
    TXGridTotals *totals_ = nullptr;
    bool restoringFocus_ = false;
    // A point typed into a whole-number cell was refused: the digits typed
    // next are cents and are refused too while the cell's text stays as it
    // was at the point (in the same cell).
    struct TRefusedPoint {
        bool set = false;
        int col = -1, row = -1;
        QString text;
    } refusedPoint_;
};

// The strip under a grid that shows the totals of its numeric columns.
class TXGridTotals : public QWidget {
    Q_OBJECT
public:
    explicit TXGridTotals(QWidget *parent = nullptr);
    ~TXGridTotals() override;
    TXGrid *XGrid() const { return grid_; }
    void SetXGrid(TXGrid *grid);
    void PaintColumnTotal(int col);
    void PlaceUnderGrid();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    friend class TXGrid;
    TXGrid *grid_ = nullptr;
};

}  // namespace dulo
