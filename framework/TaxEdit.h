#pragma once
// The single-line edit box of every question screen. Its numeric type
// decides which keys it takes, how its text reads as a value, how the entry
// is checked when the focus leaves and how the value is laid out again.
//
// A box whose entry fails its check shows the reason and keeps the focus.
// A command that moves the focus away (a button, the navigator, a key)
// first asks ReleaseFocus: the focused box checks its entry there and then,
// and a refusal stops the command. Qt cannot refuse a focus change that has
// already happened (a mouse press or Tab), so then the box reclaims the
// focus right after it (queued); other boxes do not check their entries
// while one box is reclaiming the focus, and ReleaseFocus refuses meanwhile.
#include "framework/FrameServices.h"
#include "store/DuloFields.h"

#include <QColor>
#include <QLineEdit>
#include <QSet>

namespace dulo {

enum TNumericType {
    ntNone, ntCurrency, ntCurrencyCnt, ntPercentage, ntDate, ntSpecial, ntNumeric, ntPhone, ntCPI,
    ntTFN, ntABN, ntACN, ntSFN, ntDIN, ntEGN, ntPCode, ntDec2, ntMedicare, ntDecimals4
};

enum TQLVDataType {
    atAddressText, atDate, atDate8, atDollar, atDollarCents, atDollarNegative, atInteger, atNameText, atNone,
    atQuestion, atRestrictedNameText, atText
};

// The value an amount answered as zero is stored as.
constexpr long double kEnteredZero = 0.0011L;
// DateValue of an empty date box.
constexpr double kNoDate = -9999.0;

class TCustomNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCustomNumEdit(QWidget *parent = nullptr);

    TNumericType NumericType() const { return numericType_; }
    void SetNumericType(TNumericType t);
    void ForceNumericType(TNumericType t);
    TQLVDataType QLVDataType() const { return qlvType_; }
    void SetQLVDataType(TQLVDataType t);

    int Decimals() const { return decimals_; }
    void SetDecimals(int d);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    // 0 = no limit. Holds what the user types or pastes; the box's own
    // layouts (a minus in front, group blanks, the percent sign) may be longer.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);

    long double MinVal() const { return minVal_; }
    long double MaxVal() const { return maxVal_; }
    void SetMinVal(long double v) { minVal_ = v; }
    void SetMaxVal(long double v) { maxVal_ = v; }
    bool Validate() const { return validate_; }
    void SetValidate(bool v);

    // Reading re-reads the text (for the amount types); writing shows it.
    long double NumValue();
    void SetNumValue(long double v);

    // Days since 30/12/1899; kNoDate when the box is empty.
    double DateValue() const { return dateValue_; }
    void SetDateValue(double v) { dateValue_ = v; }
    QDate Date() const;
    double MinDate() const { return minDate_; }
    double MaxDate() const { return maxDate_; }
    void SetMinDate(double v);
    void SetMaxDate(double v);
    bool ValidateDate() const { return validateDate_; }
    void SetValidateDate(bool v) { validateDate_ = v; }   // kept, never checked

    bool UseRounding() const { return useRounding_; }
    void SetUseRounding(bool v) { useRounding_ = v; }
    QString ValidChars() const { return validChars_; }
    void SetValidChars(const QString &chars);
    bool Mandatory() const { return mandatory_; }
    void SetMandatory(bool v) { mandatory_ = v; }
    bool ChangeFocusColor() const { return changeFocusColor_; }
    void SetChangeFocusColor(bool v) { changeFocusColor_ = v; }
    bool CapitaliseWords() const { return capitaliseWords_; }
    void SetCapitaliseWords(bool v) { capitaliseWords_ = v; }

    // The box's colour while it does not have the focus.
    QColor Color() const { return normalColor_; }
    void SetColor(const QColor &c);

    virtual void FormatText();
    virtual void UnformatText();
    virtual void SetValueText(const QString &text);
    virtual bool IsValid();

    bool IsAmountType() const;
    // Whether some box is taking the focus back after a refused entry.
    static bool FocusReclaimPending();
    // Asked before a command moves the focus to target (which may be null):
    // the box that has the focus in target's window (or the application's)
    // checks its entry now. False when it refuses: its message has been
    // shown, its text is selected and it keeps the focus; also false while a
    // box is taking the focus back.
    static bool ReleaseFocus(QWidget *target);
    // Runs the checks of leaving now; false, with the message shown and
    // the focus kept, when the entry is refused.
    bool CheckEntryNow();

    static const QColor &FocusColor();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // Records the message of a failed check; it is shown when the box takes
    // the focus back.
    void CheckFailed(const QString &message, bool beep);

private:
    friend class TUserInputScope;
    // Whether a text of that length may stand after the user's edit.
    bool LengthAllowed(qsizetype length) const;
    void ApplyTypeSettings(TNumericType t);
    void ApplyQLVSettings(TQLVDataType t);
    void ReclaimFocus();
    // The checks of leaving the box; false when the entry is refused (the
    // reason is then pending).
    bool ExitCheck();
    void ShowRefusal();
    bool InCharSet(QChar c) const { return charSet_.contains(c); }
    bool AllInCharSet(const QString &text, bool allowPercent) const;
    // A box for whole numbers (dollars, counts): its keys take no point.
    bool WholeNumbersOnly() const;

    TNumericType numericType_ = ntNone;
    TQLVDataType qlvType_ = atNone;
    int decimals_ = 0;
    TAlignment alignment_ = taLeftJustify;
    TAlignment savedAlignment_ = taLeftJustify;
    int maxLength_ = 0;
    long double minVal_ = 0;
    long double maxVal_ = 0;
    bool validate_ = false;
    long double numValue_ = 0;
    double dateValue_ = 0;
    double minDate_ = 0;
    double maxDate_ = 0;
    bool validateDate_ = false;
    bool useRounding_ = true;
    QString validChars_;
    QSet<QChar> charSet_;
    bool mandatory_ = false;
    bool changeFocusColor_ = true;
    bool capitaliseWords_ = false;
    QColor normalColor_;
    QString pendingMessage_;
    bool pendingBeep_ = false;
    bool pendingReclaim_ = false;
    bool conversionError_ = false;
    // The entry passed its checks before the focus left (ReleaseFocus); the
    // focus-out that follows does not check it again.
    bool exitChecked_ = false;
    // Set while the user's own typing or pasting is handled.
    bool userInput_ = false;
    qsizetype inputStartLength_ = 0;
    // A point typed into a whole-number box was refused: the digits typed
    // next are the cents, and joined to the dollars they would make a
    // hundred times the amount. They are refused too while the text stays
    // as it was at the point (pointRefusedText_).
    bool pointRefused_ = false;
    QString pointRefusedText_;
};

// Also a display box of the main window's form view: the field store
// refreshes it through IFormViewBox.
class TTaxEdit : public TCustomNumEdit, public IFormViewBox {
    Q_OBJECT
public:
    explicit TTaxEdit(QWidget *parent = nullptr) : TCustomNumEdit(parent) {}

    int fieldTag() const override { return ControlTag(this); }
    void setNumValue(long double v) override { SetNumValue(v); }
    void setValueText(const QString &text) override { SetValueText(text); }
    void clearText() override { clear(); }
};

// Parses the ValidChars notation ("-,0..9,.") into a set; false when an
// item is malformed (the set is then empty).
bool ParseValidChars(const QString &notation, QSet<QChar> &set);

// Fixed notation with halves away from zero ("0", "0.00").
QString FormatFixedAmount(long double value, int decimals);

}  // namespace dulo
