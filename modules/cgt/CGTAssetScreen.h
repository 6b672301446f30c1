#pragma once
// What the screens of one asset's entry share: they work on the worksheet the
// registration screen started (or the kind's first one), show the asset's
// name in their header, skip their checks while going back or for an asset
// without a description, and refuse a move with a message and the focus on
// the offending control.
#include "modules/shell/ModuleScreen.h"

#include <QDate>
#include <QString>

namespace dulo {
class TTextLbl;
}

namespace dulo::cgt {

// The date texts of the asset screens refusing a date before 20/09/1985 (the
// screens' own wording differs in its line breaks).
extern const QString kEarlyDateCostBase;      // cost base and non-assessable payments
extern const QString kEarlyDateCostElements;  // cost elements and the event date
extern const QString kEarlyDateReceipt;       // the event H2 receipt

// The first date that may be entered on the asset screens.
extern const QDate kFirstCGTDate;

// A date box's text as a date; an invalid date for a blank or unreadable text.
QDate DateOfText(const QString &text);
// A current-worksheet field's date.
QDate FieldDate(int field);

// Column definition lines of the asset screens' tables.
QString TextColumn(const char *title, int length, bool readOnly = false);
QString DateColumn(const char *title, bool readOnly = false);
QString AmountColumn(const char *title, int length, int decimals, bool negatives, bool readOnly = false);
// An amount cell (in its display form or as typed); 0 for an empty one.
long double CellAmount(const QString &text);
// Makes a label a tab stop (a screen reader then reads it in the tab order)
// or takes it out.
void SetLabelTabStop(QWidget *label, bool tabStop);
// A cell holding something other than blanks or an empty date.
bool CellFilled(const QString &text);

class TCGTAssetScreen : public shell::TModuleScreen {
    Q_OBJECT
public:
    // Opens the asset's worksheet: the one being entered when the frame says
    // so, otherwise the kind's first.
    TCGTAssetScreen(QWidget *parent, const char *name, int helpContext);

    int Kind() const { return kind_; }

protected:
    // A header label "<prefix><the asset's description>" that follows the
    // worksheet shown.
    TTextLbl *AddAssetHeader(const QString &name, const QRect &bounds, const QString &prefix,
                             const QString &emptyText = QString());
    // Whether the screen's checks stand aside: going back, or no description.
    bool ChecksSkipped() const;
    // Shows the message, refuses the move and focuses the control.
    void Refuse(const QString &text, QWidget *focus);
    // Next, Yes and No: the screen number moves by `step`.
    void RegisterStep(int step);

    int kind_ = 0;
};

}  // namespace dulo::cgt
