#pragma once
// Rules that the grid screens attach to their grid events so that the cells
// of a downloaded row cannot be changed, display-only cells stay empty in
// typed rows, a new row gets its defaults, and Tab moves row by row. A rule
// that answers Abort cancels the key, the cell change or the edit.
#include "framework/XGrid.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>

namespace dulo {

using RowDefaultsRoutine = std::function<void(int row)>;

// Data sources shown in a grid.
void SourceCodesToLabels(TXGrid *grid, int column);
void SourceLabelsToCodes(TXGrid *grid, int column);
void SortGridShowingSources(TXGrid *grid, int keyColumn, int sourceColumn);
void SortGridStoringSources(TXGrid *grid, int keyColumn, int sourceColumn);
bool GridHasPrefilledRow(TXGrid *grid, int flagColumn);

// Identity changes against downloaded Medicare statement data.
bool CheckIdentityChangeAgainstPrefill(QLineEdit *tfnBox, QLineEdit *dobBox, QLineEdit *familyNameBox, bool &allowed,
                                       int previousTitleIndex, QComboBox *titleBox, QLineEdit *otherNamesBox,
                                       QLineEdit *firstNameBox);
bool CheckTfnChangeAgainstPrefill(QLineEdit *tfnBox, QLineEdit *dobBox, bool &allowed);

// Grid event rules.
GridEventResult PrefillGridEnterCell(TXGrid *grid, int flagColumn, int keyColumn, const RowDefaultsRoutine &defaults,
                                     int row, int column);
GridEventResult PrefillGridEnterCellAnyColumn(TXGrid *grid, int flagColumn, const RowDefaultsRoutine &defaults, int row,
                                              int column);
void PrefillGridRememberCell(TXGrid *grid, int column, int row, QString &savedText, bool &canSelect);
void PrefillGridRestoreCell(TXGrid *grid, int flagColumn, int firstProtectedColumn, bool showMessage, const QString &newText,
                            const QString &savedText, int row, int column, int secondProtectedColumn);
void PrefillGridClearNewCell(TXGrid *grid, int column, const QString &newText, int row, int watchedColumn);
GridEventResult PrefillGridKeyDown(TXGrid *grid, int flagColumn, int nextRowColumn, Qt::KeyboardModifiers shift, int &key,
                                   int protectedColumn);
GridEventResult PrefillGridShiftTab(int &key, Qt::KeyboardModifiers shift, TXGrid *grid, int flagColumn);
GridEventResult PrefillGridBlockDelete(TXGrid *grid, int flagColumn, int protectedColumn, Qt::KeyboardModifiers shift, int key);
void PrefillGridKeyUp(TXGrid *grid, int flagColumn, int resumeColumn, Qt::KeyboardModifiers shift, int key);
GridEventResult PrefillGridKeyPress(TXGrid *grid, int flagColumn, int keyColumn, QChar key);
GridEventResult PrefillGridBlockTyping(TXGrid *grid, int flagColumn, int protectedColumn, QChar key);
void DeleteRowsWithoutKeyCells(TXGrid *grid, int keyColumn, int limitColumn);
void DeleteRowsWithoutKeyCellsFrom(TXGrid *grid, int keyColumn, int limitColumn);
// Moves the cursor of a grid that has the focus (inside its own key and
// cell handlers); a screen that puts the user on a cell uses PutOnCell.
GridEventResult FocusGridCellAndAbort(TXGrid *grid, int column, int row);

// The rules' messages.
QString PrefilledColumnMessage();
QString InformationOnlyFieldMessage();
QString InformationOnlyColumnsMessage();
QString DownloadedOnlyColumnMessage();

}  // namespace dulo
