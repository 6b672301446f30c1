#include "framework/TaxEdit.h"

#include "platform/DateFormats.h"
#include "platform/MessageDialogs.h"
#include "store/CommonUtilsUnit.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QValidator>

#include <cmath>
#include <functional>
#include <utility>

namespace dulo {

namespace {

constexpr QChar kSep = QLatin1Char('.');
constexpr QChar kDateSep = QLatin1Char('/');

// Refuses an edit by the user that would make the text longer than the
// box's MaxLength. QLineEdit::setText does not undo a refused text, so the
// box's own writes are never cut; the check itself only counts while the
// user's typing or pasting is handled.
class TLengthValidator : public QValidator {
public:
    TLengthValidator(QObject *parent, std::function<bool(qsizetype)> allowed) : QValidator(parent), allowed_(std::move(allowed)) {}
    State validate(QString &input, int &) const override { return allowed_(input.size()) ? Acceptable : Invalid; }

private:
    std::function<bool(qsizetype)> allowed_;
};

QPointer<TCustomNumEdit> &reclaimer()
{
    static QPointer<TCustomNumEdit> p;
    return p;
}

const QString &T1()
{
    static const QString s = QStringLiteral("A..Z,a..z,0..9,`,!,@,#,$,%,&,(,),_,-,=,{,},[,],|,\\,;,:,',\",.,?, ,/,,");
    return s;
}
const QString &T2()
{
    static const QString s = QStringLiteral("A..Z,a..z,0..9,`,!,@,#,$,%,&,(,),_,-,=,{,},[,],\\,;,:,',\",.,?, ,/");
    return s;
}
const QString &T3()
{
    static const QString s = QStringLiteral("A..Z,a..z,0..9,!,@,$,%,&,*,(,),-,=,[,],;,:,',\",,,.,?, ,/");
    return s;
}

QString Sep() { return QString(kSep); }
QString DateSep() { return QString(kDateSep); }

// The general number format: up to 15 significant digits, so every amount a
// field holds (11 digits and cents) prints whole, without an exponent.
QString GeneralNumberText(long double v) { return QString::number(double(v), 'g', 15); }

long double Pow10(int n)
{
    long double p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

QString KeepNumberChars(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c == QLatin1Char('-') || c.isDigit() || c == kSep)
            out += c;
    return out;
}

}  // namespace

bool ParseValidChars(const QString &notation, QSet<QChar> &set)
{
    set.clear();
    const QString s = notation.left(100);
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto addItem = [&set](const QString &item) {
        if (item.size() == 1) {
            set.insert(item[0]);
            return true;
        }
        if (item.size() == 4) {
            for (char16_t c = item[0].unicode(); c <= item[3].unicode(); ++c) {
                set.insert(QChar(c));
                if (c == 0xffff)
                    break;
            }
            return true;
        }
        return false;
    };
    while (i < n) {
        QString item;
        if (s[i] == QLatin1Char(',')) {
            item = s.mid(i + 1, 2) == QLatin1String("..") ? s.mid(i, 4) : QString(QLatin1Char(','));
            i += item.size() + 1;   // the character after it separates
        } else {
            qsizetype j = s.indexOf(QLatin1Char(','), i);
            if (j < 0)
                j = n;
            item = s.mid(i, j - i);
            i = j + 1;
        }
        if (!addItem(item)) {
            set.clear();
            return false;
        }
    }
    return true;
}

QString FormatFixedAmount(long double value, int decimals)
{
    const long double p = Pow10(decimals);
    const long double scaled = roundl(fabsl(value) * p);
    if (scaled >= 1.8e19L) {   // beyond whole-number digits: plain fixed text
        return QString::number(double(value), 'f', decimals);
    }
    const unsigned long long whole = static_cast<unsigned long long>(scaled);
    const unsigned long long pp = static_cast<unsigned long long>(p);
    QString out = QString::number(whole / pp);
    if (decimals > 0)
        out += kSep + QStringLiteral("%1").arg(whole % pp, decimals, 10, QLatin1Char('0'));
    if (value < 0 && whole != 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

// Marks the user's own edit for the length check.
class TUserInputScope {
public:
    explicit TUserInputScope(TCustomNumEdit &edit) : edit_(edit), saved_(edit.userInput_), savedLength_(edit.inputStartLength_)
    {
        edit_.userInput_ = true;
        edit_.inputStartLength_ = edit_.text().size();
    }
    ~TUserInputScope()
    {
        edit_.userInput_ = saved_;
        edit_.inputStartLength_ = savedLength_;
    }
    TUserInputScope(const TUserInputScope &) = delete;
    TUserInputScope &operator=(const TUserInputScope &) = delete;

private:
    TCustomNumEdit &edit_;
    bool saved_;
    qsizetype savedLength_;
};

TCustomNumEdit::TCustomNumEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new TLengthValidator(this, [this](qsizetype n) { return LengthAllowed(n); }));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    // Every attribute set, so that nothing is inherited from the window's bold font.
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    setFont(f);
    FormatSettings.negCurrencyFormat = 1;
    normalColor_ = palette().color(QPalette::Base);
    setFrame(true);
    ApplyTypeSettings(ntNone);
    connect(this, &QLineEdit::textChanged, this, [this] { exitChecked_ = false; });
}

const QColor &TCustomNumEdit::FocusColor()
{
    static const QColor c(251, 230, 153);
    return c;
}

bool TCustomNumEdit::FocusReclaimPending() { return !reclaimer().isNull(); }

bool TCustomNumEdit::IsAmountType() const
{
    switch (numericType_) {
    case ntCurrency: case ntCurrencyCnt: case ntPercentage: case ntNumeric: case ntCPI: case ntDec2: case ntDecimals4:
        return true;
    default:
        return false;
    }
}

void TCustomNumEdit::SetNumericType(TNumericType t)
{
    if (t == numericType_)
        return;
    numericType_ = t;
    ApplyTypeSettings(t);
}

void TCustomNumEdit::ForceNumericType(TNumericType t)
{
    numericType_ = t;
    ApplyTypeSettings(t);
}

void TCustomNumEdit::ApplyTypeSettings(TNumericType t)
{
    const QString digits = QStringLiteral("0..9");
    switch (t) {
    case ntNone: SetValidChars(T1()); decimals_ = 0; alignment_ = taLeftJustify; break;
    case ntCurrency: SetValidChars(QStringLiteral("-,0..9")); decimals_ = 0; alignment_ = taRightJustify; break;
    case ntCurrencyCnt: SetValidChars(QStringLiteral("-,0..9,") + Sep()); decimals_ = 2; alignment_ = taRightJustify; break;
    case ntPercentage: SetValidChars(QStringLiteral("-,0..9,") + Sep() + QStringLiteral(",%")); alignment_ = taRightJustify; break;
    case ntDate: SetValidChars(QStringLiteral("0..9,") + DateSep()); alignment_ = taLeftJustify; SetMaxLength(10); break;
    case ntSpecial: decimals_ = 0; break;
    case ntNumeric: SetValidChars(digits); decimals_ = 0; break;
    case ntPhone: SetValidChars(digits); alignment_ = taLeftJustify; break;
    case ntCPI: SetValidChars(QStringLiteral("0..9,") + Sep()); alignment_ = taRightJustify; break;
    case ntTFN: case ntABN: case ntACN: case ntSFN: case ntDIN: case ntEGN: case ntPCode:
        SetValidChars(digits); decimals_ = 0; alignment_ = taLeftJustify; break;
    case ntDec2: SetValidChars(QStringLiteral("0..9,") + Sep()); decimals_ = 2; alignment_ = taRightJustify; SetMaxLength(6); break;
    case ntMedicare: SetValidChars(QStringLiteral("0..9, ")); decimals_ = 0; alignment_ = taLeftJustify; SetMaxLength(12); break;
    case ntDecimals4: SetValidChars(QStringLiteral("0..9,") + Sep()); decimals_ = 4; break;
    }
    update();
}

void TCustomNumEdit::SetQLVDataType(TQLVDataType t)
{
    if (t == qlvType_)
        return;
    qlvType_ = t;
    ApplyQLVSettings(t);
}

void TCustomNumEdit::ApplyQLVSettings(TQLVDataType t)
{
    auto apply = [this](const QString &chars, int decimals, TAlignment a, int maxLength) {
        SetValidChars(chars);
        decimals_ = decimals;
        alignment_ = a;
        if (maxLength >= 0)
            SetMaxLength(maxLength);
    };
    switch (t) {
    case atAddressText: apply(QStringLiteral("A..Z,a..z,0..9,&,',/,-,(, ,)"), 0, taLeftJustify, -1); break;
    case atDate: apply(QStringLiteral("0..9"), 0, taLeftJustify, 8); break;
    case atDate8: apply(QStringLiteral("0..9,") + DateSep(), 0, taLeftJustify, 10); break;
    case atDollar: apply(QStringLiteral("0..9"), 0, taRightJustify, -1); break;
    case atDollarCents: apply(QStringLiteral(".,0..9"), 2, taRightJustify, -1); break;
    case atDollarNegative: apply(QStringLiteral("-,0..9"), 0, taRightJustify, -1); break;
    case atInteger: apply(QStringLiteral("0..9"), 0, taLeftJustify, -1); break;
    case atNameText: apply(T2(), 0, taLeftJustify, -1); break;
    case atNone: break;
    case atQuestion: apply(QStringLiteral("Y, ,N"), 0, taLeftJustify, 1); break;
    case atRestrictedNameText: apply(QStringLiteral("A..Z,a..z,0..9,-, ,'"), 0, taLeftJustify, -1); break;
    case atText: apply(T3(), 0, taLeftJustify, -1); break;
    }
    update();
}

void TCustomNumEdit::SetDecimals(int d)
{
    if (d == decimals_)
        return;
    decimals_ = d;
    FormatText();
}

void TCustomNumEdit::SetAlignment(TAlignment a)
{
    if (a == alignment_)
        return;
    alignment_ = a;
    update();
}

void TCustomNumEdit::SetMaxLength(int n) { maxLength_ = n; }

bool TCustomNumEdit::LengthAllowed(qsizetype length) const
{
    // An edit that does not lengthen a text already over the limit (the
    // box's own layout) is allowed, so that deleting always works.
    return !userInput_ || maxLength_ <= 0 || length <= maxLength_ || length <= inputStartLength_;
}

void TCustomNumEdit::SetValidate(bool v)
{
    if (v == validate_)
        return;
    validate_ = v;
    if (v && (numValue_ < minVal_ || numValue_ > maxVal_))
        FormatText();
}

void TCustomNumEdit::SetMinDate(double v)
{
    if (v == minDate_)
        return;
    minDate_ = v;
    if (dateValue_ < v)
        dateValue_ = v;
}

void TCustomNumEdit::SetMaxDate(double v)
{
    if (v == maxDate_)
        return;
    maxDate_ = v;
    if (dateValue_ > v)
        dateValue_ = v;
}

QDate TCustomNumEdit::Date() const
{
    if (dateValue_ <= kNoDate)
        return QDate();
    return DayZero().addDays(qint64(std::floor(dateValue_)));
}

void TCustomNumEdit::SetValidChars(const QString &chars)
{
    validChars_ = chars.left(100);
    // Every edit box made sets one of the same few notations: each is
    // parsed once. A bad one is not kept, so it is told about each time.
    static QHash<QString, QSet<QChar>> parsed;
    if (const auto it = parsed.constFind(validChars_); it != parsed.cend()) {
        charSet_ = *it;
        return;
    }
    if (!ParseValidChars(validChars_, charSet_)) {
        MessageRequest r;
        r.text = QStringLiteral("Bad ValidChars property ") + validChars_ + QStringLiteral(" !");
        r.caption = ApplicationTitleText();
        r.icon = BoxIcon::Error;
        PresentMessage(r);
        return;
    }
    constexpr qsizetype kMostKept = 256;
    if (parsed.size() < kMostKept)
        parsed.insert(validChars_, charSet_);
}

void TCustomNumEdit::SetColor(const QColor &c)
{
    normalColor_ = c;
    if (!hasFocus()) {
        QPalette pal = palette();
        pal.setColor(QPalette::Base, c);
        setPalette(pal);
    }
    update();
}

long double TCustomNumEdit::NumValue()
{
    if (!IsAmountType())
        return numValue_;
    conversionError_ = false;
    QString t = text();
    const qsizetype minus = t.indexOf(QLatin1Char('-'), 1);
    if (minus > 0) {
        QString kept;
        for (QChar c : t)
            if (c.isDigit() || c == kSep)
                kept += c;
        t = QLatin1Char('-') + kept;
    }
    t = KeepNumberChars(t);
    if (numericType_ != ntDecimals4 &&
        (t == QLatin1String("0") || t == QLatin1String("0.00") || t == QLatin1String("000.00") || t == QLatin1String("0.000"))) {
        numValue_ = kEnteredZero;
    } else if (t.isEmpty() || t == QLatin1String("-")) {
        numValue_ = 0;
    } else {
        long double v = 0;
        if (TryStrToFloat(t, v))
            numValue_ = v;
        else
            conversionError_ = true;   // the value stays; the exit reports it
    }
    return numValue_;
}

void TCustomNumEdit::SetNumValue(long double v)
{
    numValue_ = v;
    FormatText();
}

void TCustomNumEdit::FormatText()
{
    long double v = numValue_;
    switch (numericType_) {
    case ntCurrency: case ntCurrencyCnt: case ntPercentage: case ntCPI: case ntDec2: case ntDecimals4:
        if (decimals_ > 0 && v > 0.005L) {
            const long double whole = truncl(v);
            const long double p = Pow10(decimals_);
            v = useRounding_ ? whole + nearbyintl((v - whole) * p) / p : whole;
            numValue_ = v;
        }
        break;
    default:
        break;
    }
    const long double a = fabsl(v);
    QString out = text();
    switch (numericType_) {
    case ntCurrency: out = a <= 0.001L ? QString() : FormatFixedAmount(v, 0); break;
    case ntCurrencyCnt: out = a <= 0.001L ? QString() : FormatFixedAmount(v, 2); break;
    case ntPercentage:
        if (a == kEnteredZero)
            out = FormatFixedAmount(0, decimals_) + QLatin1Char('%');
        else
            out = a <= 0.001L ? QString() : FormatFixedAmount(v, 2) + QLatin1Char('%');
        break;
    case ntDate: out = dateValue_ > kNoDate ? FormatShortDate(Date()) : QString(); break;
    case ntNumeric: case ntCPI: out = a <= 0.001L ? QString() : FormatFixedAmount(v, decimals_); break;
    case ntDec2:
        if (a <= 0.001L) {
            out.clear();
        } else {
            out = FormatFixedAmount(v, decimals_);
            while (maxLength_ > 0 && out.size() < maxLength_)
                out.prepend(QLatin1Char('0'));
        }
        break;
    case ntDecimals4: out = a < 0.0001L ? QString() : FormatFixedAmount(v, decimals_); break;
    case ntTFN: out = FormatTFN(text()); break;
    case ntABN: out = FormatABN(text()); break;
    case ntACN: out = FormatACN(text()); break;
    case ntSFN: out = FormatSFN(text()); break;
    case ntDIN: out = FormatDIN(text()); break;
    case ntEGN: out = FormatEGN(text()); break;
    case ntMedicare: out = FormatMedicareNumber(text()); break;
    case ntNone: case ntSpecial: case ntPhone: case ntPCode: break;
    }
    if (out != text())
        setText(out);
    update();
}

void TCustomNumEdit::UnformatText()
{
    if (numericType_ == ntNone)
        return;
    const QString t = KeepNumberChars(text());
    if (t != text())
        setText(t);
}

void TCustomNumEdit::SetValueText(const QString &t)
{
    setText(t);
    switch (numericType_) {
    case ntCurrency: case ntCurrencyCnt: case ntPercentage: case ntNumeric: case ntCPI: case ntDecimals4:
        NumValue();
        FormatText();
        break;
    default:
        break;
    }
}

bool TCustomNumEdit::AllInCharSet(const QString &t, bool allowPercent) const
{
    for (QChar c : t)
        if (!InCharSet(c) && !(allowPercent && c == QLatin1Char('%')))
            return false;
    return true;
}

bool TCustomNumEdit::IsValid()
{
    const QString trimmed = text().trimmed();
    if (mandatory_ && trimmed.isEmpty()) {
        CheckFailed(QStringLiteral("This field is mandatory and MUST be completed"), false);
        alignment_ = savedAlignment_;
        return false;
    }
    if (validate_ && !trimmed.isEmpty() && (numValue_ < minVal_ || numValue_ > maxVal_) && numValue_ != kEnteredZero) {
        CheckFailed(QStringLiteral("Value must be between %1 and %2")
                        .arg(GeneralNumberText(minVal_), GeneralNumberText(maxVal_)),
                    false);
        alignment_ = savedAlignment_;
        return false;
    }
    if (!trimmed.isEmpty() && !validChars_.isEmpty() && !AllInCharSet(trimmed, numericType_ == ntPercentage)) {
        CheckFailed(QStringLiteral("Result contains invalid characters"), false);
        alignment_ = savedAlignment_;
        return false;
    }
    return true;
}

void TCustomNumEdit::CheckFailed(const QString &message, bool beep)
{
    pendingMessage_ = message;
    pendingBeep_ = beep;
    pendingReclaim_ = true;
}

void TCustomNumEdit::ShowRefusal()
{
    if (pendingBeep_)
        Beep();
    const QString message = std::exchange(pendingMessage_, QString());
    pendingBeep_ = false;
    if (!message.isEmpty()) {
        MessageRequest r;
        r.text = message;
        r.caption = ApplicationTitleText();
        r.icon = BoxIcon::Error;
        PresentMessage(r);
    }
}

void TCustomNumEdit::ReclaimFocus()
{
    reclaimer() = this;
    QPointer<TCustomNumEdit> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            self->ShowRefusal();
            if (!self)
                return;
            if (self->isVisible() && self->isEnabled())
                self->setFocus(Qt::OtherFocusReason);
            self->selectAll();
            if (reclaimer() == self)
                reclaimer() = nullptr;
        },
        Qt::QueuedConnection);
}

bool TCustomNumEdit::ReleaseFocus(QWidget *target)
{
    if (FocusReclaimPending())
        return false;
    QWidget *focused = target && target->window() ? target->window()->focusWidget() : QApplication::focusWidget();
    auto *edit = qobject_cast<TCustomNumEdit *>(focused);
    if (!edit || edit == target || !edit->isVisible())
        return true;
    return edit->CheckEntryNow();
}

bool TCustomNumEdit::CheckEntryNow()
{
    if (exitChecked_)
        return true;
    pendingReclaim_ = false;
    pendingMessage_.clear();
    pendingBeep_ = false;
    if (ExitCheck()) {
        exitChecked_ = true;
        return true;
    }
    pendingReclaim_ = false;
    QPointer<TCustomNumEdit> self(this);
    ShowRefusal();
    if (self) {
        if (self->isVisible() && self->isEnabled() && !self->hasFocus())
            self->setFocus(Qt::OtherFocusReason);
        self->selectAll();
    }
    return false;
}

bool TCustomNumEdit::WholeNumbersOnly() const
{
    if (InCharSet(kSep))
        return false;
    switch (qlvType_) {
    case atDollar: case atDollarNegative: case atInteger: return true;
    default: break;
    }
    return numericType_ == ntCurrency || numericType_ == ntNumeric;
}

void TCustomNumEdit::keyPressEvent(QKeyEvent *event)
{
    const QString keyText = event->text();
    const int code = event->key();
    const bool modifierOnly = code == Qt::Key_Shift || code == Qt::Key_Control || code == Qt::Key_Alt ||
                              code == Qt::Key_Meta || code == Qt::Key_AltGr;
    if (keyText.isEmpty() || code == Qt::Key_Delete || keyText[0].unicode() < 27) {
        if (!modifierOnly)
            pointRefused_ = false;   // the user edits or moves on
        TUserInputScope input(*this);   // Ctrl+V pastes here
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar key = keyText[0];
    if (pointRefused_ && key.isDigit() && text() == pointRefusedText_ && !hasSelectedText()) {
        Beep();
        event->accept();
        return;
    }
    pointRefused_ = false;
    if (!(numericType_ == ntNone && validChars_.isEmpty())) {
        if (!InCharSet(key)) {
            Beep();
            if ((key == kSep || key == QLatin1Char('.')) && WholeNumbersOnly()) {
                pointRefused_ = true;
                pointRefusedText_ = text();
            }
            if (key.unicode() == 27)
                event->ignore();   // Escape still reaches the dialog
            else
                event->accept();
            return;
        }
        switch (numericType_) {
        case ntCurrency: case ntCurrencyCnt: case ntNumeric: case ntCPI: case ntDecimals4: {
            const QString t = text();
            if ((key == QLatin1Char('-') || key == kSep) && t.contains(key)) {
                Beep();
                event->accept();
                return;
            }
            if (key == QLatin1Char('-') && !t.isEmpty()) {
                setText(QLatin1Char('-') + t);
                event->accept();
                return;
            }
            if (decimals_ > 0 && !t.contains(kSep) && key != QLatin1Char('-') && key != kSep &&
                t.size() > maxLength_ - decimals_ - 2) {
                Beep();
                event->accept();
                return;
            }
            break;
        }
        default:
            break;
        }
    }
    if ((numericType_ == ntNone || numericType_ == ntSpecial) && capitaliseWords_ && key.isLower() &&
        (text().isEmpty() || text().endsWith(QLatin1Char(' ')))) {
        TUserInputScope input(*this);
        insert(QString(key.toUpper()));
        event->accept();
        return;
    }
    TUserInputScope input(*this);
    QLineEdit::keyPressEvent(event);
}

void TCustomNumEdit::inputMethodEvent(QInputMethodEvent *event)
{
    TUserInputScope input(*this);
    QLineEdit::inputMethodEvent(event);
}

void TCustomNumEdit::contextMenuEvent(QContextMenuEvent *event)
{
    TUserInputScope input(*this);   // the menu's Paste
    QLineEdit::contextMenuEvent(event);
}

void TCustomNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    TUserInputScope input(*this);   // a middle-button paste of the selection
    QLineEdit::mouseReleaseEvent(event);
}

void TCustomNumEdit::dropEvent(QDropEvent *event)
{
    TUserInputScope input(*this);
    QLineEdit::dropEvent(event);
}


void TCustomNumEdit::focusInEvent(QFocusEvent *event)
{
    pointRefused_ = false;
    const bool windowSwitch = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (reclaimer() == this)
        reclaimer() = nullptr;
    const bool skip = windowSwitch || FocusReclaimPending();
    if (!skip) {
        if (changeFocusColor_) {
            QPalette pal = palette();
            pal.setColor(QPalette::Base, FocusColor());
            pal.setColor(QPalette::Text, Qt::black);
            setPalette(pal);
        }
        switch (numericType_) {
        case ntCurrency: case ntCurrencyCnt: case ntPercentage:
        case ntTFN: case ntABN: case ntACN: case ntSFN: case ntDIN: case ntEGN:
            UnformatText();
            break;
        default:
            break;
        }
        savedAlignment_ = alignment_;
        alignment_ = taLeftJustify;
    }
    QLineEdit::focusInEvent(event);
    if (!skip) {
        deselect();
        setCursorPosition(0);
    }
}

void TCustomNumEdit::focusOutEvent(QFocusEvent *event)
{
    pointRefused_ = false;
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason ||
        (FocusReclaimPending() && reclaimer() != this))
        return;
    if (reclaimer() == this)
        return;   // the refusal is already on its way

    if (changeFocusColor_) {
        QPalette pal = palette();
        pal.setColor(QPalette::Base, normalColor_);
        pal.setColor(QPalette::Text, Qt::black);
        setPalette(pal);
    }
    alignment_ = savedAlignment_;
    pendingReclaim_ = false;
    pendingMessage_.clear();
    if (std::exchange(exitChecked_, false)) {
        update();
        return;   // checked when the focus was asked for
    }
    if (!ExitCheck()) {
        pendingReclaim_ = false;
        ReclaimFocus();
    }
    update();
}

bool TCustomNumEdit::ExitCheck()
{
    const QString trimmed = text().trimmed();
    switch (numericType_) {
    case ntDate:
        if (!trimmed.isEmpty() && trimmed != QLatin1String("/  /")) {
            QString t = text();
            bool allDigits = !t.isEmpty();
            for (QChar c : t)
                allDigits = allDigits && c.isDigit();
            if (allDigits && t.size() == 6)
                t = t.mid(0, 2) + kDateSep + t.mid(2, 2) + kDateSep + t.mid(4, 2);
            else if (allDigits && t.size() == 8)
                t = t.mid(0, 2) + kDateSep + t.mid(2, 2) + kDateSep + t.mid(4, 4);
            if (t != text())
                setText(t);
            const QDate d = ParseShortDate(t);
            if (d.isValid()) {
                dateValue_ = double(DayZero().daysTo(d));
                FormatText();
            } else {
                CheckFailed(QStringLiteral("The date must be in dd/mm/yyyy format."), true);
            }
        } else {
            if (mandatory_) {
                // The message is shown, but an empty date may be left.
                MessageRequest r;
                r.text = QStringLiteral("This field is mandatory and MUST be completed");
                r.caption = ApplicationTitleText();
                r.icon = BoxIcon::Error;
                const QString caption = r.caption;
                QMetaObject::invokeMethod(this, [r] { PresentMessage(r); }, Qt::QueuedConnection);
            }
            dateValue_ = kNoDate;
            FormatText();
        }
        break;
    case ntNone:
    case ntPCode:
        if (!trimmed.isEmpty() && !validChars_.isEmpty() && !AllInCharSet(text(), false))
            CheckFailed(QStringLiteral("Result contains invalid characters"), true);
        else
            FormatText();
        break;
    case ntSpecial:
        FormatText();
        break;
    case ntTFN: case ntABN: case ntACN: case ntSFN: case ntDIN: case ntEGN: case ntMedicare: {
        if (!trimmed.isEmpty()) {
            bool ok = true;
            QString message;
            switch (numericType_) {
            case ntTFN: ok = IsValidTFN(text()); message = QStringLiteral("Invalid tax file number"); break;
            case ntABN: ok = IsValidABN(text(), false); message = QStringLiteral("Invalid Australian Business Number (ABN)"); break;
            case ntACN: ok = IsValidACN(text()); message = QStringLiteral("Invalid ACN/ARBN"); break;
            case ntSFN: ok = IsValidSFN(text()); message = QStringLiteral("Invalid SFN"); break;
            case ntDIN: ok = IsValidDIN(text()); message = QStringLiteral("Invalid Document Indentification Number (DIN)"); break;
            case ntEGN: ok = IsValidEGN(text()); message = QStringLiteral("Invalid Employer group number"); break;
            default: ok = IsValidMedicareNumber(text()); message = QStringLiteral("Invalid Medicare Card Number"); break;
            }
            if (!ok) {
                CheckFailed(message, true);
                break;
            }
        }
        FormatText();
        break;
    }
    default: {
        const QString before = text();
        NumValue();
        if (conversionError_) {
            // Two decimal separators (pasted): refused like any other entry.
            CheckFailed(QStringLiteral("'%1' is not a valid floating point value").arg(before), true);
            break;
        }
        if (IsValid())
            FormatText();
        break;
    }
    }
    return !pendingReclaim_;
}

void TCustomNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    const QColor bg = palette().color(QPalette::Base);
    p.fillRect(rect(), bg);
    if (hasFrame()) {
        // The one-pixel frame as four filled edges: the same pixels as an
        // outlined rectangle, without the painter's general outline work.
        const QColor frame = palette().color(QPalette::WindowText);
        const int w = width(), h = height();
        p.fillRect(0, 0, w, 1, frame);
        p.fillRect(0, h - 1, w, 1, frame);
        p.fillRect(0, 1, 1, h - 2, frame);
        p.fillRect(w - 1, 1, 1, h - 2, frame);
    }
    const QString t = echoMode() == QLineEdit::Password ? QString(text().size(), QChar(0x2022)) : text();
    if (t.isEmpty())
        return;
    const QFontMetrics &fm = fontMetrics();
    const int tw = fm.horizontalAdvance(t);
    const int th = fm.height();
    const int top = (height() - th + 1) / 2;
    int left = 3;
    if (alignment_ == taRightJustify)
        left = width() - tw - 3;
    else if (alignment_ == taCenter)
        left = (width() - tw - 1) / 2;
    left = std::max(0, left);
    p.setPen(isEnabled() ? palette().color(QPalette::Text) : QColor(Qt::gray));
    p.setFont(font());
    p.drawText(left, top + fm.ascent(), t);
}

}  // namespace dulo
