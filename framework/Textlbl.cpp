#include "framework/Textlbl.h"

#include "framework/FrameServices.h"
#include "platform/MessageDialogs.h"
#include "store/VariableManager.h"

#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionFocusRect>
#include <QTimer>

#include <array>
#include <map>
#include <cmath>

namespace dulo {

namespace {

// Round with halves to the even neighbour.
int RoundEven(double v) { return int(std::nearbyint(v)); }

// The platform's whole-number reading: optional leading blanks, an optional
// sign and digits, nothing else.
bool ReadNumber(const QString &text, int &out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= n)
        return false;
    long long v = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        v = v * 10 + (c.unicode() - '0');
        if (v > 0x7fffffffLL)
            return false;
    }
    out = int(negative ? -v : v);
    return true;
}

// Characters from..from+count-1 (counted from 1) of a modifier as a number.
bool ModNumber(const QString &mod, int from, int count, int &out)
{
    return ReadNumber(mod.mid(from - 1, count), out);
}

int ModNumberDef(const QString &mod, int from, int count, int def)
{
    int v = 0;
    return ModNumber(mod, from, count, v) ? v : def;
}

QColor ColorNumber(int n)
{
    static const std::array<QRgb, 16> fixed = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
        qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(0, 0, 255),
        qRgb(255, 0, 255),   qRgb(0, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 0)};
    if (n >= 1 && n <= 10)
        return QColor(fixed[n - 1]);
    switch (n) {
    case 11: return QColor(fixed[10]);
    case 12: return QColor(fixed[11]);
    case 13: return QColor(fixed[12]);
    case 14: return QColor(fixed[13]);
    case 15: return QColor(fixed[14]);
    case 16: return QColor(fixed[15]);
    case 17: return QApplication::palette().color(QPalette::Button);
    case 18: return QApplication::palette().color(QPalette::Base);
    default: return QColor();
    }
}

TTextLblKind KindFromName(const QString &name)
{
    const QString k = QStringLiteral("tlk") + name.trimmed();
    if (k.compare(QLatin1String("tlkDirection"), Qt::CaseInsensitive) == 0)
        return tlkDirection;
    if (k.compare(QLatin1String("tlkAttention"), Qt::CaseInsensitive) == 0)
        return tlkAttention;
    if (k.compare(QLatin1String("tlkDanger"), Qt::CaseInsensitive) == 0)
        return tlkDanger;
    return tlkNone;
}

// The white glyph of a kind, drawn in a box of the given size at the origin.
void DrawGlyph(QPainter &p, TTextLblKind kind, qreal size)
{
    const qreal c = size / 2;
    QPen pen(Qt::white, std::max<qreal>(1.0, size / 8));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::white);
    switch (kind) {
    case tlkDirection: {
        const qreal w = size / 5;
        for (qreal dx : {-w / 1.5, w / 1.5}) {
            p.drawLine(QPointF(c + dx - w / 2, c - w), QPointF(c + dx + w / 2, c));
            p.drawLine(QPointF(c + dx + w / 2, c), QPointF(c + dx - w / 2, c + w));
        }
        break;
    }
    case tlkAttention:
        p.drawLine(QPointF(c, size * 0.22), QPointF(c, size * 0.58));
        p.drawEllipse(QPointF(c, size * 0.76), size / 14, size / 14);
        break;
    case tlkDanger:
        p.drawLine(QPointF(size * 0.28, c), QPointF(size * 0.72, c));
        break;
    case tlkNone:
        break;
    }
}

}  // namespace

struct TTextLbl::Layout {
    QRect rect;
    bool draw = false;
    QPainter *painter = nullptr;
    int leftMargin = 0;
    int bevel = 0;
    int x = 0;
    int y = 0;
    int indent = 0;
    int lineSpacing = 10;
    QFont font;
    QFontMetrics fm{QFont()};
    // The widths of pieces measured in this font before.
    QHash<QString, int> *widths = nullptr;
    QColor color;
    int openJump = 0;
    int openScreen = 0;
    QString openWeb;
    int webCount = 0;
    bool openLink = false;
    bool fontDirty = true;
    bool shown(const TTextLbl &l) const { return l.section_ == l.currentSection_ || l.section_ == 999; }
    int lineHeight() const { return RoundEven(fm.height() * lineSpacing / 10.0); }
};

TTextLbl::TTextLbl(QWidget *parent) : QWidget(parent)
{
    resize(80, 40);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    // Every attribute set, so that nothing is inherited from the window's bold font.
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    QWidget::setFont(f);
    color_ = palette().color(QPalette::Window);
    designedCursor_ = cursor();
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    Loaded();
}

TTextLbl::~TTextLbl() = default;

void TTextLbl::InitDefaultText(QStringList &) {}

void TTextLbl::Loaded()
{
    designedSize_ = font().pointSizeF() > 0 ? font().pointSizeF() : 10;
    designedFontColor_ = fontColor_;
    designedCursor_ = cursor();
}

void TTextLbl::SetText(const QStringList &lines)
{
    text_ = lines;
    variableWarningShown_ = false;
    if (calculateHeight_ || parentBottomMargin_ != -1)
        AdjustBounds();
    update();
}

void TTextLbl::SetText(const QString &lines)
{
    SetText(lines.isEmpty() ? QStringList() : lines.split(QLatin1Char('\n')));
}

namespace {
// Stores a property value; true when it changed (the label then repaints).
template <typename T> bool Assign(T &member, const T &value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}
}  // namespace

void TTextLbl::SetLineSpacing(int v)
{
    if (Assign(lineSpacing_, v))
        update();
}

void TTextLbl::SetTransparent(bool v)
{
    if (v != transparent_) {
        transparent_ = v;
        setAttribute(Qt::WA_OpaquePaintEvent, !v);
        update();
    }
}

void TTextLbl::SetBevelInner(TBevelCut v)
{
    bevelInner_ = v;
    update();
}

void TTextLbl::SetBevelOuter(TBevelCut v)
{
    bevelOuter_ = v;
    update();
}

void TTextLbl::SetBevelWidth(int v)
{
    bevelWidth_ = std::max(1, v);
    update();
}

void TTextLbl::SetCurrentSection(int v)
{
    if (Assign(currentSection_, v))
        update();
}

void TTextLbl::SetCalculateHeight(bool v)
{
    if (Assign(calculateHeight_, v))
        update();
}

void TTextLbl::SetBottomMargin(int v)
{
    if (Assign(bottomMargin_, v))
        update();
}

void TTextLbl::SetParentBottomMargin(int v)
{
    if (Assign(parentBottomMargin_, v))
        update();
}

void TTextLbl::SetKind(TTextLblKind v)
{
    if (v != kind_) {
        kind_ = v;
        if (v != tlkNone)
            color_ = Qt::white;
        update();
    }
}

void TTextLbl::Setmode(TTextLabelMode v)
{
    if (Assign(mode_, v))
        update();
}

void TTextLbl::SetColor(const QColor &c)
{
    color_ = c;
    update();
}

void TTextLbl::SetFontColor(const QColor &c)
{
    fontColor_ = c;
    designedFontColor_ = c;
    update();
}

void TTextLbl::SetLabelFont(const QFont &f)
{
    QWidget::setFont(f);
    designedSize_ = f.pointSizeF() > 0 ? f.pointSizeF() : designedSize_;
    update();
}

void TTextLbl::ChangeScale(int m, int d)
{
    if (d == 0)
        return;
    positionFactor_ = double(m) / d;
    sizeFactor_ = std::trunc(positionFactor_ * 100.0) / 100.0;
    update();
}

QString TTextLbl::plainText() const
{
    LaidOut();
    QString out;
    for (qsizetype i = 0; i < plainLines_.size(); ++i) {
        if (i == 0)
            out = plainLines_[0].trimmed();
        else
            out += QLatin1Char(' ') + plainLines_[i];
    }
    return out;
}

QColor TTextLbl::KindColor(TTextLblKind kind)
{
    switch (kind) {
    case tlkDirection: return QColor(0, 99, 68);
    case tlkAttention: return QColor(244, 193, 0);
    case tlkDanger: return QColor(223, 4, 35);
    case tlkNone: break;
    }
    return QColor();
}

const QPixmap &TTextLbl::KindIcon(TTextLblKind kind)
{
    static std::array<QPixmap, 4> icons;
    QPixmap &pm = icons[size_t(kind)];
    if (pm.isNull() && kind != tlkNone) {
        pm = QPixmap(kKindIconSize, kKindIconSize);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(KindColor(kind));
        p.drawRoundedRect(QRectF(0, 0, kKindIconSize, kKindIconSize), 3, 3);
        DrawGlyph(p, kind, kKindIconSize);
    }
    return pm;
}

// Splits a line into literal pieces and tags. A variable "<@name>" becomes
// literal text (its value is never read as tags); a "<" without a ">" after
// it, and everything behind it, is literal text too.
QVector<TTextLbl::Token> TTextLbl::Tokenize(const QString &line)
{
    QVector<Token> tokens;
    QString literal;
    qsizetype pos = 0;
    const qsizetype n = line.size();
    while (pos < n) {
        const qsizetype lt = line.indexOf(QLatin1Char('<'), pos);
        if (lt < 0) {
            literal += QStringView(line).mid(pos);
            break;
        }
        literal += QStringView(line).mid(pos, lt - pos);
        const qsizetype gt = line.indexOf(QLatin1Char('>'), lt + 1);
        if (gt < 0) {
            literal += QStringView(line).mid(lt);
            break;
        }
        if (lt + 1 < n && line[lt + 1] == QLatin1Char('@')) {
            literal += TVariableManager::ReplaceVariables(line.mid(lt, gt - lt + 1));
        } else {
            if (!literal.isEmpty()) {
                tokens.append({true, literal});
                literal.clear();
            }
            tokens.append({false, line.mid(lt + 1, gt - lt - 1)});
        }
        pos = gt + 1;
    }
    if (!literal.isEmpty())
        tokens.append({true, literal});
    return tokens;
}

namespace {

// The widths of the pieces of text labels, kept by font, resolution and
// text: every paint lays a label out twice, pages show the same texts again
// and again, and measuring text is the costly part of a layout.
QHash<QString, int> &PieceWidths(const QFont &font, int dpi)
{
    // A map: a layout holds on to the widths of its font while others are added.
    static std::map<QString, QHash<QString, int>> byFont;
    return byFont[font.key() + QChar(0) + QString::number(dpi)];
}

int PieceWidth(QHash<QString, int> &widths, const QFontMetrics &fm, const QString &piece)
{
    if (const auto it = widths.constFind(piece); it != widths.cend())
        return *it;
    constexpr qsizetype kMostKept = 4096;
    if (widths.size() >= kMostKept)
        widths.clear();
    const int width = fm.horizontalAdvance(piece);
    widths.insert(piece, width);
    return width;
}

}  // namespace

void TTextLbl::SetCanvasFont(Layout &st, const QFont &font)
{
    st.font = font;
    st.fontDirty = true;
    st.fm = QFontMetrics(font, this);
    st.widths = &PieceWidths(font, logicalDpiY());
}

void TTextLbl::LayoutText(const QRect &rectIn, bool draw, QPainter *painter)
{
    Layout st;
    st.draw = draw;
    st.painter = painter;
    InitDefaultText(text_);
    plainLines_.clear();
    if (draw)
        drawn_.clear();
    st.leftMargin = mode_ == tlmVisionImpaired ? 2 : 0;
    st.rect = rectIn;
    if (kind_ != tlkNone)
        st.rect.setLeft(st.rect.left() + kKindIconSize + 4);
    SetCanvasFont(st, font());
    st.color = fontColor_;
    st.lineSpacing = lineSpacing_;

    // A label with no lines shows nothing: its object name is a
    // placeholder for whoever lays the screen out, never text for the user.
    if (text_.isEmpty())
        return;

    st.openLink = false;
    st.bevel = (bevelInner_ != bvNone ? bevelWidth_ : 0) + (bevelOuter_ != bvNone ? bevelWidth_ : 0);
    st.y = st.rect.top() + st.bevel;
    st.x = st.rect.left() + st.leftMargin + st.bevel;
    st.indent = 0;

    for (const QString &line : std::as_const(text_)) {
        plainLines_.append(QString());
        pass_ = true;
        if (line.startsWith(QLatin1Char(';')))
            continue;
        QVector<Token> tokens = Tokenize(line);
        for (int i = 0; i < tokens.size() && pass_; ++i) {
            const Token tok = tokens[i];
            if (tok.literal)
                DrawPiece(st, tok.text);
            else
                ProcessTag(st, tok.text, tokens, i + 1);
        }
        if (pass_ && st.shown(*this)) {
            st.y += st.lineHeight();
            st.x = st.rect.left() + st.leftMargin + st.indent + st.bevel;
        }
    }

    if (!draw)
        return;

    // Height and position that the text asks for.
    int height = this->height();
    int top = y();
    if (calculateHeight_) {
        height = bottomMargin_ + st.y;
        if (kind_ != tlkNone)
            height = std::max(height, kKindIconSize);
    }
    if (kind_ == tlkAttention || reviewNotice_)
        height = std::max(height, kKindIconSize);
    if (parentBottomMargin_ != -1 && parentWidget()) {
        int available = parentWidget()->height();
        if (positionFactor_ == 1.0) {
            const QScreen *scr = screen();
            if (scr && scr->geometry().height() > 600)
                available = 482;
        }
        top = available - height - parentBottomMargin_;
    }
    if (painter && kind_ != tlkNone) {
        painter->drawPixmap(0, 0, KindIcon(kind_));
        if (kind_ == tlkAttention || reviewNotice_) {
            painter->setPen(QPen(KindColor(kind_), 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRect(QPoint(st.rect.left(), rectIn.top()),
                                    QPoint(rectIn.right() - 1, rectIn.bottom() - 1)));
        }
    }
    ApplyBounds(height, top, painter != nullptr);
}

void TTextLbl::ApplyBounds(int height, int top, bool queued)
{
    if (height == this->height() && top == y())
        return;
    if (!queued) {
        setGeometry(x(), top, width(), height);
        return;
    }
    // Geometry never changes inside a paint: apply it right after.
    if (boundsQueued_)
        return;
    boundsQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            boundsQueued_ = false;
            AdjustBounds();
        },
        Qt::QueuedConnection);
}

void TTextLbl::RepaintLater()
{
    layoutStale_ = true;
    update();
}

const TTextLbl &TTextLbl::LaidOut() const
{
    if (layoutStale_) {
        // The two runs of a paint, without the painting.
        auto *self = const_cast<TTextLbl *>(this);
        for (const bool draw : {false, true}) {
            self->jumps_.clear();
            self->links_.clear();
            self->screens_.clear();
            self->LayoutText(rect(), draw, nullptr);
        }
        self->layoutStale_ = false;
    }
    return *this;
}

void TTextLbl::RefreshIfChanged()
{
    if (!paintedOnce_) {
        update();
        return;
    }
    layoutStale_ = true;
    LaidOut();
    if (drawn_ != painted_ || size() != paintedSize_)
        update();
}

void TTextLbl::AdjustBounds()
{
    // Only the bounds come from this run; the last paint's link areas and
    // plain text stay as they were.
    const QStringList plain = plainLines_;
    const QVector<TJump> jumps = jumps_;
    const QVector<THLink> links = links_;
    const QVector<TScreenLink> screens = screens_;
    LayoutText(rect(), true, nullptr);
    plainLines_ = plain;
    jumps_ = jumps;
    links_ = links;
    screens_ = screens;
}

void TTextLbl::ProcessTag(Layout &st, const QString &tag, QVector<Token> &tokens, int next)
{
    const QStringList mods = tag.split(QLatin1Char(';'));
    for (qsizetype k = 0; k < mods.size(); ++k) {
        const QString &m = mods[k];
        if (m.isEmpty())
            continue;
        const QChar c = m[0];
        if (mode_ == tlmVisionImpaired &&
            (c == QLatin1Char('C') || c == QLatin1Char('F') || c == QLatin1Char('T') || c == QLatin1Char('c')))
            continue;
        if (c == QLatin1Char('s')) {
            section_ = ModNumberDef(m, 2, 5, 1);
            continue;
        }
        if (!st.shown(*this))
            continue;
        int n = 0;
        switch (c.unicode()) {
        case '.': {
            QFont f = font();
            const int size = int(designedSize_ * sizeFactor_);
            if (size > 0)
                f.setPointSize(size);
            SetCanvasFont(st, f);
            st.color = fontColor_;
            st.openWeb.clear();
            st.openJump = 0;
            st.openScreen = 0;
            st.openLink = false;
            break;
        }
        case '@': {
            if (k + 1 < mods.size() && !variableWarningShown_) {
                variableWarningShown_ = true;
                const QString caption = ApplicationTitleText();
                QMetaObject::invokeMethod(
                    qApp,
                    [caption] {
                        MessageRequest r;
                        r.text = QStringLiteral("@Variables must be declared without other modifiers");
                        r.caption = caption;
                        PresentMessage(r);
                    },
                    Qt::QueuedConnection);
            }
            const QString value = TVariableManager::ReplaceVariables(QLatin1Char('<') + m + QLatin1Char('>'));
            if (!value.isEmpty()) {
                if (next < tokens.size() && tokens[next].literal)
                    tokens[next].text.prepend(value);
                else
                    tokens.insert(next, Token{true, value});
            }
            break;
        }
        case 'A': {
            const QChar a = m.size() > 1 ? m[1] : QChar();
            align_ = a == QLatin1Char('R') ? taRightJustify : a == QLatin1Char('C') ? taCenter : taLeftJustify;
            break;
        }
        case 'C':
            if (!ModNumber(m, 2, 2, n)) {
                Beep();
                break;
            }
            if (const QColor col = ColorNumber(n); col.isValid())
                st.color = col;
            break;
        case 'F': {
            QFont f = st.font;
            f.setFamily(m.mid(1, 30));
            SetCanvasFont(st, f);
            break;
        }
        case 'G':
            st.openScreen = ModNumberDef(m, 2, 5, 0);
            st.openLink = true;
            break;
        case 'H':
            ++st.webCount;
            st.openWeb = m.mid(1);
            st.openLink = true;
            break;
        case 'I':
            if (const TTextLblKind kind = KindFromName(m.mid(1)); kind != tlkNone)
                DrawInlineIcon(st, kind);
            break;
        case 'J':
            st.openJump = ModNumberDef(m, 2, 5, 0);
            st.openLink = true;
            break;
        case 'L':
            st.lineSpacing = ModNumberDef(m, 2, 2, 10);
            break;
        case 'S': {
            if (!ModNumber(m, 2, 3, n)) {
                Beep();
                break;
            }
            const int size = int(n * sizeFactor_);
            if (size > 0) {
                QFont f = st.font;
                f.setPointSize(size);
                SetCanvasFont(st, f);
            }
            break;
        }
        case 'T': {
            if (!ModNumber(m, 2, 3, n)) {
                Beep();
                break;
            }
            QFont f = st.font;
            f.setBold(n & 1);
            f.setItalic(n & 2);
            f.setUnderline(n & 4);
            SetCanvasFont(st, f);
            break;
        }
        case 'V': {
            n = ModNumberDef(m, 2, 5, 0);
            QString value;
            if (OnScreenTag) {
                if (n != 0)
                    OnScreenTag(this, n, value);
            } else if (n == 99998) {
                value = TVariableManager::GetVariable(QStringLiteral("@LastYear"));
            } else if (n == 99999) {
                value = TVariableManager::GetVariable(QStringLiteral("@TaxYear"));
            }
            if (!value.isEmpty()) {
                if (next < tokens.size() && tokens[next].literal)
                    tokens[next].text.prepend(value);
                else
                    tokens.insert(next, Token{true, value});
            }
            break;
        }
        case 'X':
            if (!ModNumber(m, 2, 4, n)) {
                Beep();
                break;
            }
            st.indent = RoundEven(n * positionFactor_);
            st.x = st.rect.left() + st.leftMargin + st.indent + st.bevel;
            break;
        case 'Y': {
            if (!ModNumber(m, 2, 4, n)) {
                Beep();
                break;
            }
            if (m.mid(1, 4).startsWith(QLatin1Char('-')))
                st.y = st.rect.top() + st.rect.height() - RoundEven(std::abs(n) * positionFactor_) - st.bevel -
                       st.lineHeight();
            else
                st.y = st.rect.top() + RoundEven(n * positionFactor_) + st.bevel;
            break;
        }
        case 'c':
            n = ModNumberDef(m, 2, 5, 0);
            if (n == 0) {
                fontColor_ = designedFontColor_;
                st.color = fontColor_;
            } else if (OnColorTag) {
                QColor col = st.color;
                OnColorTag(this, n, col);
                st.color = col;
            }
            break;
        case 'f': {
            const QString name = m.mid(1).trimmed();
            if (name.isEmpty()) {
                SetCanvasFont(st, font());
                st.color = fontColor_;
            } else if (OnFontTag) {
                QFont f = st.font;
                OnFontTag(this, name, f);
                SetCanvasFont(st, f);
            }
            break;
        }
        case 'i':
            if (OnIconTag) {
                TTextLblKind kind = tlkNone;
                OnIconTag(this, m.mid(1).trimmed(), kind);
                if (kind != tlkNone)
                    DrawInlineIcon(st, kind);
            }
            break;
        case 'v':
            n = ModNumberDef(m, 2, 5, 0);
            if (n == 0 || !OnCheckTag) {
                pass_ = true;
            } else {
                bool pass = false;
                OnCheckTag(this, n, pass);
                pass_ = pass;
            }
            break;
        case 'x':
            if (!ModNumber(m, 2, 4, n)) {
                Beep();
                break;
            }
            st.x += RoundEven(n * positionFactor_);
            break;
        case 'y':
            if (!ModNumber(m, 2, 4, n)) {
                Beep();
                break;
            }
            st.y += RoundEven(n * positionFactor_);
            break;
        default:
            break;
        }
    }
    if (st.openLink && st.font.underline()) {
        QFont f = st.font;
        f.setUnderline(false);
        SetCanvasFont(st, f);
    }
}

void TTextLbl::DrawPiece(Layout &st, const QString &piece)
{
    if (!st.shown(*this))
        return;
    const int w = PieceWidth(*st.widths, st.fm, piece);
    const int h = st.fm.height();
    if (align_ == taRightJustify)
        st.x -= w;
    else if (align_ == taCenter)
        st.x -= w / 2;
    else if (kind_ == tlkAttention)
        st.x = std::max(st.x, kKindIconSize + 12);
    const QRect r(st.x, st.y, w, h);
    if (st.openJump != 0)
        jumps_.append({st.openJump, piece, r});
    if (!st.openWeb.isEmpty())
        links_.append({st.webCount, st.openWeb, piece, r});
    if (st.openScreen != 0)
        screens_.append({st.openScreen, r});
    if (st.draw) {
        if (st.painter) {
            bool hover = false;
            if (!mouseLeft_ && hoverKind_ != LinkKind::None && mousePos_.x() >= r.left() &&
                mousePos_.x() <= r.left() + w && mousePos_.y() >= r.top() && mousePos_.y() <= r.top() + h) {
                hover = (hoverKind_ == LinkKind::Jump && st.openJump == hoverNumber_ && st.openJump != 0) ||
                        (hoverKind_ == LinkKind::Screen && st.openScreen == hoverNumber_ && st.openScreen != 0) ||
                        (hoverKind_ == LinkKind::Web && !st.openWeb.isEmpty() && st.webCount == hoverNumber_);
            }
            if (hover) {
                QFont f = st.font;
                f.setUnderline(true);
                st.painter->setFont(f);
                st.fontDirty = true;
            } else if (st.fontDirty) {
                st.painter->setFont(st.font);
                st.fontDirty = false;
            }
            st.painter->setPen(st.color);
            st.painter->drawText(st.x, st.y + st.fm.ascent(), piece);
        }
        QString &plain = plainLines_.last();
        plain = plain.trimmed() + QLatin1Char(' ') + piece.trimmed();
        drawn_.append({0, piece, QPoint(st.x, st.y), st.color.rgba(), st.font});
    }
    st.x += w;
}

void TTextLbl::DrawInlineIcon(Layout &st, TTextLblKind kind)
{
    if (st.draw && st.painter) {
        QPainter &p = *st.painter;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(KindColor(kind));
        p.drawEllipse(QRectF(st.x, st.y + 2, 12, 12));
        p.translate(st.x, st.y + 2);
        DrawGlyph(p, kind, 12);
        p.restore();
        st.fontDirty = true;
    }
    if (st.draw)
        drawn_.append({int(kind), QString(), QPoint(st.x, st.y), 0, QFont()});
    st.x += 12;
}

void TTextLbl::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    jumps_.clear();
    links_.clear();
    screens_.clear();
    LayoutText(rect(), false, nullptr);
    if (!transparent_) {
        p.fillRect(rect(), color_);
        if (mode_ == tlmVisionImpaired && hasFocus()) {
            QStyleOptionFocusRect opt;
            opt.initFrom(this);
            opt.backgroundColor = color_;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
        }
    }
    jumps_.clear();
    links_.clear();
    screens_.clear();
    LayoutText(rect(), true, &p);
    layoutStale_ = false;
    // Only a paint of the whole label is what it shows.
    painted_ = drawn_;
    paintedSize_ = size();
    paintedOnce_ = event->region().contains(rect());

    QRect r = rect();
    for (TBevelCut cut : {bevelOuter_, bevelInner_}) {
        if (cut == bvNone)
            continue;
        const QColor shadow = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        const QColor topLeft = cut == bvLowered ? shadow : light;
        const QColor bottomRight = cut == bvLowered ? light : shadow;
        for (int i = 0; i < bevelWidth_; ++i) {
            p.setPen(topLeft);
            p.drawLine(r.left(), r.top(), r.right(), r.top());
            p.drawLine(r.left(), r.top(), r.left(), r.bottom());
            p.setPen(bottomRight);
            p.drawLine(r.right(), r.top(), r.right(), r.bottom());
            p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            r.adjust(1, 1, -1, -1);
        }
    }
}

void TTextLbl::FindHovered(const QPoint &pos)
{
    auto inside = [&pos](const QRect &r) {
        return pos.x() >= r.left() && pos.x() <= r.left() + r.width() && pos.y() >= r.top() &&
               pos.y() <= r.top() + r.height();
    };
    hoverKind_ = LinkKind::None;
    hoverNumber_ = 0;
    LaidOut();
    for (const TJump &j : std::as_const(jumps_))
        if (inside(j.Rect)) {
            hoverKind_ = LinkKind::Jump;
            hoverNumber_ = j.JumpID;
        }
    for (const TScreenLink &s : std::as_const(screens_))
        if (inside(s.Rect)) {
            hoverKind_ = LinkKind::Screen;
            hoverNumber_ = s.ScreenID;
        }
    for (const THLink &l : std::as_const(links_))
        if (inside(l.Rect)) {
            hoverKind_ = LinkKind::Web;
            hoverNumber_ = l.LinkNo;
        }
}

void TTextLbl::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    mousePos_ = event->position().toPoint();
    mouseLeft_ = false;
    FindHovered(mousePos_);
    handCursor_ = hoverKind_ != LinkKind::None;
    if (handCursor_)
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(designedCursor_);
    update();
}

void TTextLbl::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mouseLeft_ = true;
    update();
}

void TTextLbl::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const QPoint pos = event->position().toPoint();
    // A press without a move before it (touch, tests) finds its link too.
    if (pos != mousePos_ || mouseLeft_) {
        mousePos_ = pos;
        mouseLeft_ = false;
        FindHovered(pos);
        handCursor_ = hoverKind_ != LinkKind::None;
    }
    if (!handCursor_ || hoverNumber_ <= 0)
        return;
    switch (hoverKind_) {
    case LinkKind::Jump:
        if (OnJumpClick)
            OnJumpClick(this, hoverNumber_, QString());
        break;
    case LinkKind::Screen:
        if (OnScreenClick)
            OnScreenClick(this, hoverNumber_);
        break;
    case LinkKind::Web: {
        const QVector<THLink> links = LaidOut().links_;
        for (const THLink &l : links) {
            if (!(pos.x() >= l.Rect.left() && pos.x() <= l.Rect.left() + l.Rect.width() && pos.y() >= l.Rect.top() &&
                  pos.y() <= l.Rect.top() + l.Rect.height()))
                continue;
            // Only web pages open in the desktop's browser; a bare page name
            // is one of the program's help pages. Nothing else is started.
            if (!OpenWebAddress(l.URL)) {
                const QString page = l.URL.trimmed();
                static const QRegularExpression helpPage(QStringLiteral("^[A-Za-z0-9_\\-]+\\.html?(#[A-Za-z0-9_\\-]*)?$"));
                if (helpPage.match(page).hasMatch())
                    ShowHelpPage(page);
            }
        }
        break;
    }
    case LinkKind::None:
        break;
    }
}

void TTextLbl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (mode_ == tlmVisionImpaired)
        update();
}

void TTextLbl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    if (mode_ == tlmVisionImpaired)
        update();
}

void TTextLbl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (calculateHeight_ || parentBottomMargin_ != -1)
        AdjustBounds();
}

// ---------------------------------------------------------------------------

TReviewLabel::TReviewLabel(QWidget *parent) : TTextLbl(parent)
{
    QStringList lines = Text();
    InitDefaultText(lines);
}

const QString &TReviewLabel::NoticeText()
{
    static const QString t = QStringLiteral("Data exists for this item that must be reviewed before lodgment.");
    return t;
}

void TReviewLabel::InitDefaultText(QStringList &lines)
{
    SetParentBottomMargin(4);
    SetBottomMargin(4);
    SetCalculateHeight(true);
    if (width() != 610 || x() != 10)
        setGeometry(10, y(), 610, height());
    SetKind(tlkDirection);
    SetReviewNotice(true);
    static const QStringList notice{QStringLiteral("<S9><Y2><X8>") + NoticeText()};
    if (lines != notice)
        lines = notice;
}

}  // namespace dulo
