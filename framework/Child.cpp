/*
 * Builds question screens from compact declarations and completes them. Declare turns TControlDecl
 * records (made by the decl functions and their chained setters) into widgets, in order. Loaded
 * then runs once to set the review notice and expand "<@" variables in label captions and edit
 * hints. The screen keeps itself the size of its parent by filtering the parent's resize events
 * and refitting on every show. MessageDlg maps button sets onto the box styles PresentMessage
 * offers, and ControlNotFound reports a failed Find by logging it and, in strict mode, throwing.
 */
#include "framework/Child.h"
#include "framework/ControlRoutines.h"

#include "store/ReviewManager.h"
#include "store/VariableManager.h"

#include <QCheckBox>
#include <QDebug>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <stdexcept>
#include <type_traits>

namespace dulo {

#ifdef NDEBUG
// Release builds only log a failed lookup; with this on, ControlNotFound also throws
// std::logic_error.
bool StrictControlLookup = false;
#else
bool StrictControlLookup = true;
#endif

namespace {

// A check box or radio button whose caption wraps onto as many lines as its
// box is high when the caption does not fit on one line (the property
// "wordWrap" says it may). The indicator stays where the style puts it and
// a click anywhere in the box counts.
template <class Button> class TWrappingButton : public Button {
public:
    using Button::Button;

protected:
    // Picks the check-box style elements; any other Button type is drawn with the radio-button
    // elements.
    static constexpr bool kCheck = std::is_same_v<Button, QCheckBox>;

    void paintEvent(QPaintEvent *event) override
    {
        QStyleOptionButton opt;
        this->initStyleOption(&opt);
        // The caption's room is the contents rect the style leaves beside the indicator.
        const QRect room = this->style()->subElementRect(
            kCheck ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, this);
        const QFontMetrics metrics(this->font());
        // Stock painting is kept when wrapping is not allowed or the caption fits on one line; the
        // width is measured with mnemonics shown, so an '&' marker takes no room.
        if (!this->property("wordWrap").toBool() || metrics.size(Qt::TextShowMnemonic, this->text()).width() <= room.width()) {
            Button::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        // The indicator is drawn alone: its text is cleared so the style draws no caption, and the
        // focus flag is dropped so the style draws no focus frame of its own.
        QStyleOptionButton indicator = opt;
        indicator.text.clear();
        indicator.state &= ~QStyle::State_HasFocus;
        painter.drawControl(kCheck ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, indicator);
        // The caption is drawn separately, wrapped at words and vertically centred within the
        // room.
        const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        this->style()->drawItemText(&painter, room, flags, opt.palette, this->isEnabled(), this->text(),
                                    QPalette::WindowText);
        if (this->hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            // The focus frame hugs the wrapped text's bounding box, one pixel wider at each side,
            // clipped to the widget.
            focus.rect = metrics.boundingRect(room, flags, this->text()).adjusted(-1, 0, 1, 0) & this->rect();
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

    // Any point inside the widget presses the button, including the wrapped lines below the
    // indicator.
    bool hitButton(const QPoint &pos) const override { return this->rect().contains(pos); }
};

// Whether a declared check box or radio button of that box wraps its
// caption: its box holds two lines of its font.
void AllowWrapping(QWidget *button, const QRect &bounds)
{
    // For example, with a line spacing of 16 a box 32 or more pixels high allows wrapping, while
    // one 31 high does not.
    button->setProperty("wordWrap", bounds.height() >= 2 * QFontMetrics(button->font()).lineSpacing());
}

}  // namespace

namespace decl {
namespace {
// Only the four common fields are set; every other field keeps the default TControlDecl gives it
// (no tag, shown, no numeric type).
TControlDecl Make(TControlDecl::Kind kind, const QString &name, const QRect &bounds, const QString &text)
{
    TControlDecl d;
    d.kind = kind;
    d.name = name;
    d.bounds = bounds;
    d.text = text;
    return d;
}
}  // namespace

TControlDecl Label(const QString &name, const QRect &bounds, const QString &caption)
{
    return Make(TControlDecl::Kind::Label, name, bounds, caption);
}
TControlDecl TextLbl(const QString &name, const QRect &bounds, const QString &lines)
{
    return Make(TControlDecl::Kind::TextLbl, name, bounds, lines);
}
TControlDecl Edit(const QString &name, const QRect &bounds, int field, TNumericType type)
{
    // The field number becomes the edit's tag; Declare applies a tag only when it is non-zero.
    TControlDecl d = Make(TControlDecl::Kind::Edit, name, bounds, QString());
    d.tag = field;
    d.numericType = type;
    return d;
}
TControlDecl Check(const QString &name, const QRect &bounds, const QString &caption, int field)
{
    // The default field 0 leaves the check box untagged.
    return Make(TControlDecl::Kind::CheckBox, name, bounds, caption).Tag(field);
}
TControlDecl Radio(const QString &name, const QRect &bounds, const QString &caption, int field)
{
    return Make(TControlDecl::Kind::RadioButton, name, bounds, caption).Tag(field);
}
TControlDecl Button(const QString &name, const QRect &bounds, const QString &caption)
{
    return Make(TControlDecl::Kind::Button, name, bounds, caption);
}
TControlDecl Group(const QString &name, const QRect &bounds, const QString &caption)
{
    return Make(TControlDecl::Kind::GroupBox, name, bounds, caption);
}
TControlDecl Panel(const QString &name, const QRect &bounds)
{
    return Make(TControlDecl::Kind::Panel, name, bounds, QString());
}
}  // namespace decl

TChildForm::TChildForm(QWidget *parent) : QWidget(parent)
{
    // Without a parent the screen is a frameless top-level window; with one it is an ordinary
    // child widget.
    setWindowFlags(parent ? Qt::Widget : Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DontShowOnScreen, false);
    hide();
    // The review label starts hidden; Loaded decides whether it shows.
    reviewLabel_ = new TReviewLabel(this);
    reviewLabel_->setObjectName(QStringLiteral("ReviewLabel"));
    reviewLabel_->hide();
    // Filtering the parent's events lets eventFilter resize the screen whenever the parent is
    // resized.
    if (parent)
        parent->installEventFilter(this);
}

void TChildForm::ControlNotFound(const QString &name, const char *typeName) const
{
    // The message names the screen, the requested name and the type, in that order.
    const QString text = QStringLiteral("%1 has no control \"%2\" of type %3")
                             .arg(GetScreenName(), name, QString::fromLatin1(typeName));
    qCritical().noquote() << text;
    if (StrictControlLookup)
        throw std::logic_error(text.toStdString());
}

QString TChildForm::GetScreenName() const
{
    // The meta-object's class name loses its namespace qualifier: "dulo::TIncome" becomes
    // "TIncome".
    QString name = QString::fromLatin1(metaObject()->className());
    const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
    if (colon >= 0)
        name = name.mid(colon + 2);
    return name;
}

void TChildForm::BeforeSave() {}

void TChildForm::Loaded()
{
    // Later calls, including the one showEvent makes, return at once.
    if (loaded_)
        return;
    loaded_ = true;
    reviewLabel_->setVisible(TReviewManager::NeedsReview(GetScreenName()));
    // findChildren searches recursively, so labels inside group boxes and panels are expanded too;
    // a caption without "<@" is left untouched.
    for (QLabel *label : findChildren<QLabel *>()) {
        const QString caption = label->text();
        if (caption.contains(QLatin1String("<@")))
            label->setText(TVariableManager::ReplaceVariables(caption));
    }
    for (TTaxEdit *edit : findChildren<TTaxEdit *>()) {
        const QString hint = edit->toolTip();
        if (hint.contains(QLatin1String("<@")))
            edit->setToolTip(TVariableManager::ReplaceVariables(hint));
    }
    // The screen is sized to its parent here as well, in case it is never shown.
    FillParent();
}

void TChildForm::FillParent()
{
    if (QWidget *p = parentWidget())
        setGeometry(0, 0, p->width(), p->height());
}

void TChildForm::showEvent(QShowEvent *event)
{
    if (!loaded_)
        Loaded();
    // Every show matches the parent's current size, not only the first.
    FillParent();
    QWidget::showEvent(event);
}

bool TChildForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only the parent's resize events are acted on; the event is still passed on, never consumed.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        FillParent();
    return QWidget::eventFilter(watched, event);
}

QString TChildForm::GetAttentionText() const
{
    // children() holds direct children only. The first explicitly shown text label of the
    // attention kind wins; with none, the result is an empty string.
    for (QObject *child : children()) {
        auto *label = qobject_cast<TTextLbl *>(child);
        if (label && !label->isHidden() && label->Kind() == tlkAttention)
            return label->plainText();
    }
    return QString();
}

void TChildForm::ShowReviewLabel(bool show) { reviewLabel_->setVisible(show); }

// This reports the label's own hidden flag, so it is true after ShowReviewLabel(true) even while
// the screen itself is hidden.
bool TChildForm::ReviewLabelShown() const { return !reviewLabel_->isHidden(); }

void TChildForm::SetLabelSections(int section, const QList<TTextLbl *> &labels)
{
    // Null entries in the list are skipped.
    for (TTextLbl *label : labels)
        if (label)
            label->SetCurrentSection(section);
}

// The help context argument is ignored.
TModalResult TChildForm::MessageDlg(const QString &message, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    MessageRequest r;
    r.text = message;
    r.caption = ApplicationTitleText();
    switch (type) {
    case mtWarning: r.icon = BoxIcon::Warning; break;
    case mtError: r.icon = BoxIcon::Error; break;
    case mtInformation: r.icon = BoxIcon::Information; break;
    case mtConfirmation: r.icon = BoxIcon::Question; break;
    case mtCustom: r.icon = BoxIcon::None; break;
    }
    // The help button is separated out: any set containing it gets an Ok box with a Help button.
    const TMsgDlgButtons set = buttons & ~Btn(mbHelp);
    const bool help = buttons & Btn(mbHelp);
    // Without help, a combination not listed below, such as mbYes with mbOK, falls back to a plain
    // Ok box with mrOk as its default.
    r.style = BoxStyle::Ok;
    r.defaultResult = mrOk;
    if (!help) {
        if (set == (Btn(mbOK) | Btn(mbCancel))) {
            r.style = BoxStyle::OkCancel;
        } else if (set == (Btn(mbAbort) | Btn(mbRetry) | Btn(mbIgnore))) {
            r.style = BoxStyle::AbortRetryIgnore;
            r.defaultResult = mrAbort;
        } else if (set == (Btn(mbYes) | Btn(mbNo) | Btn(mbCancel))) {
            r.style = BoxStyle::YesNoCancel;
            r.defaultResult = mrYes;
        } else if (set == (Btn(mbYes) | Btn(mbNo))) {
            r.style = BoxStyle::YesNo;
            r.defaultResult = mrYes;
        } else if (set == (Btn(mbRetry) | Btn(mbCancel))) {
            r.style = BoxStyle::RetryCancel;
            r.defaultResult = mrRetry;
        }
    } else {
        r.style = BoxStyle::OkHelp;
    }
    const TModalResult result = PresentMessage(r);
    // Any result outside the range from mrOk to mrNo is reported as mrOk.
    return result >= mrOk && result <= mrNo ? result : mrOk;
}

void TChildForm::ShowInformation(const QString &message) { MessageDlg(message, mtInformation, mbOKOnly, 0); }

void TChildForm::Declare(std::initializer_list<TControlDecl> controls)
{
    for (const TControlDecl &d : controls) {
        // A control goes into the screen unless its parent names a widget that already exists;
        // findChild searches recursively, and an unknown name silently falls back to the screen.
        QWidget *host = this;
        if (!d.parent.isEmpty())
            if (QWidget *w = findChild<QWidget *>(d.parent))
                host = w;
        QWidget *w = nullptr;
        switch (d.kind) {
        case TControlDecl::Kind::Label: {
            auto *l = new QLabel(d.text, host);
            // Arial 10 with every attribute set: a screen's labels are plain
            // whatever font the window around them has.
            QFont f(QStringLiteral("Arial"));
            f.setPointSize(10);
            f.setBold(false);
            f.setItalic(false);
            f.setUnderline(false);
            l->setFont(f);
            // Wrapping starts above two lines of font height: with a height of 14, a box must be
            // more than 28 pixels high.
            l->setWordWrap(d.bounds.height() > 2 * l->fontMetrics().height());
            w = l;
            break;
        }
        case TControlDecl::Kind::TextLbl: {
            auto *l = new TTextLbl(host);
            l->SetKind(d.lblKind);
            l->SetCalculateHeight(d.calculateHeight);
            // When the label has a kind, its text is fitted to the width less the kind icon and a
            // 4-pixel gap.
            l->SetText(FitOverlongLines(d.text, d.bounds.width() - (d.lblKind != tlkNone ? TTextLbl::kKindIconSize + 4 : 0)));
            w = l;
            break;
        }
        case TControlDecl::Kind::Edit: {
            auto *e = new TTaxEdit(host);
            // A value of -1 here and for the maximum length leaves the edit's own default.
            if (d.decimals >= 0)
                e->SetDecimals(d.decimals);
            if (d.maxLength >= 0)
                e->SetMaxLength(d.maxLength);
            e->SetNumericType(d.numericType);
            // Valid characters are applied only when Chars was called, so an empty set can still
            // be given on purpose.
            if (d.hasValidChars)
                e->SetValidChars(d.validChars);
            e->SetQLVDataType(d.qlvType);
            e->SetMandatory(d.mandatory);
            e->SetMinVal(d.minVal);
            e->SetMaxVal(d.maxVal);
            e->SetValidate(d.validate);
            if (!d.hint.isEmpty())
                e->setToolTip(d.hint);
            w = e;
            break;
        }
        case TControlDecl::Kind::CheckBox:
            w = new TWrappingButton<QCheckBox>(d.text, host);
            AllowWrapping(w, d.bounds);
            break;
        case TControlDecl::Kind::RadioButton:
            w = new TWrappingButton<QRadioButton>(d.text, host);
            AllowWrapping(w, d.bounds);
            break;
        case TControlDecl::Kind::Button: w = new QPushButton(d.text, host); break;
        case TControlDecl::Kind::GroupBox: w = new QGroupBox(d.text, host); break;
        case TControlDecl::Kind::Panel: w = new QWidget(host); break;
        }
        // The object name is what Find and TryFind look up.
        w->setObjectName(d.name);
        // A declaration's default empty rect is invalid, so the widget keeps its own geometry.
        if (d.bounds.isValid())
            w->setGeometry(d.bounds);
        if (d.tag != 0)
            SetControlTag(w, d.tag);
        // An explicit show is needed because a child created after its parent is visible stays
        // hidden otherwise.
        if (!d.visible)
            w->hide();
        else
            w->show();
    }
}

}  // namespace dulo
