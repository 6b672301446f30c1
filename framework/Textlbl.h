#pragma once
// The rich text label of every question screen: a list of lines in the
// label's own small tag language ("<T1>bold<.>", "<J123>link<.>", "<@TaxYear>"),
// laid out and painted by the label itself, with links that raise events.
//
// Texts that come from variables, value tags or handlers are always drawn as
// literal text: a value never opens a tag of its own.
#include "framework/FrameServices.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>

class QPainter;

namespace dulo {

enum TTextLblKind { tlkNone, tlkDirection, tlkAttention, tlkDanger };
enum TTextLabelMode { tlmStandard, tlmVisionImpaired };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

struct TJump {
    int JumpID = 0;
    QString Caption;
    QRect Rect;
};

struct THLink {
    int LinkNo = 0;
    QString URL;
    QString Caption;
    QRect Rect;
};

struct TScreenLink {
    int ScreenID = 0;
    QRect Rect;
};

class TTextLbl;
using TJumpEvent = std::function<void(TTextLbl *sender, int jumpId, const QString &linkUrl)>;
using TScreenEvent = std::function<void(TTextLbl *sender, int screenId)>;
using TScreenTagEvent = std::function<void(TTextLbl *sender, int screenTagId, QString &tag)>;
using TCheckTagEvent = std::function<void(TTextLbl *sender, int checkTagId, bool &pass)>;
using TColorTagEvent = std::function<void(TTextLbl *sender, int colorTagId, QColor &tagColor)>;
using TFontTagEvent = std::function<void(TTextLbl *sender, const QString &tag, QFont &font)>;
using TIconTagEvent = std::function<void(TTextLbl *sender, const QString &tag, TTextLblKind &kind)>;

class TTextLbl : public QWidget {
    Q_OBJECT
public:
    explicit TTextLbl(QWidget *parent = nullptr);
    ~TTextLbl() override;

    // Replaces the lines of a descendant's fixed text; called at every layout.
    virtual void InitDefaultText(QStringList &lines);

    // Remembers the designed font size, font colour and cursor (the values
    // that "." and "c0" return to). The setters below keep them current.
    void Loaded();

    const QStringList &Text() const { return text_; }
    void SetText(const QStringList &lines);
    void SetText(const QString &lines);   // lines separated by "\n"

    int LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(int v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    TBevelCut BevelInner() const { return bevelInner_; }
    TBevelCut BevelOuter() const { return bevelOuter_; }
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelInner(TBevelCut v);
    void SetBevelOuter(TBevelCut v);
    void SetBevelWidth(int v);
    int Section() const { return section_; }
    void SetSection(int v) { section_ = v; }
    int CurrentSection() const { return currentSection_; }
    void SetCurrentSection(int v);
    bool CalculateHeight() const { return calculateHeight_; }
    void SetCalculateHeight(bool v);
    int BottomMargin() const { return bottomMargin_; }
    void SetBottomMargin(int v);
    int ParentBottomMargin() const { return parentBottomMargin_; }
    void SetParentBottomMargin(int v);
    TTextLblKind Kind() const { return kind_; }
    void SetKind(TTextLblKind v);
    TTextLabelMode mode() const { return mode_; }
    void Setmode(TTextLabelMode v);
    QColor Color() const { return color_; }
    void SetColor(const QColor &c);
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor &c);
    void SetLabelFont(const QFont &f);   // the label's font (designed size included)
    TAlignment Alignment() const { return align_; }

    // The platform's scaling of a control by M / D.
    void ChangeScale(int m, int d);

    QString plainText() const;
    QStringList plainTextLines() const { return LaidOut().plainLines_; }

    int JumpCount() const { return int(LaidOut().jumps_.size()); }
    TJump GetJump(int i) const { return LaidOut().jumps_.at(i); }
    int LinkCount() const { return int(LaidOut().links_.size()); }
    THLink GetLink(int i) const { return LaidOut().links_.at(i); }
    int ScreenLinkCount() const { return int(LaidOut().screens_.size()); }
    TScreenLink GetScreenLink(int i) const { return LaidOut().screens_.at(i); }

    // Whether this label is a review notice (kind-coloured frame).
    bool IsReviewNotice() const { return reviewNotice_; }

    TJumpEvent OnJumpClick;
    TScreenEvent OnScreenClick;
    TScreenTagEvent OnScreenTag;
    TCheckTagEvent OnCheckTag;
    TColorTagEvent OnColorTag;
    TFontTagEvent OnFontTag;
    TIconTagEvent OnIconTag;

    // Runs the measuring layout and applies the calculated height and the
    // distance from the parent's bottom; the paint does the same.
    void AdjustBounds();
    // Asks for a paint and marks the plain lines and link areas as out of
    // date: asked for before the paint comes, they are laid out at once.
    void RepaintLater();
    // Lays the label out now and asks for a paint only when what it would
    // show (its resolved texts, their places, colours and fonts, its icons
    // and its size) differs from what its last paint showed, or when it was
    // never painted: texts that follow variables or handlers show a change
    // made after the paint, an unchanged label is not painted again.
    void RefreshIfChanged();

    static QColor KindColor(TTextLblKind kind);
    static constexpr int kKindIconSize = 20;

protected:
    void SetReviewNotice(bool v) { reviewNotice_ = v; }
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum class LinkKind { None, Jump, Screen, Web };
    struct Token {
        bool literal;
        QString text;
    };
    struct Layout;
    // One piece of text (or an inline icon, kind > 0) as a draw run put it.
    struct DrawnPiece {
        int kind = 0;
        QString text;
        QPoint at;
        QRgb color = 0;
        QFont font;
        bool operator==(const DrawnPiece &o) const
        {
            return kind == o.kind && at == o.at && color == o.color && text == o.text && font == o.font;
        }
    };

    void LayoutText(const QRect &rect, bool draw, QPainter *painter);
    void ProcessTag(Layout &st, const QString &tag, QVector<Token> &tokens, int next);
    void DrawPiece(Layout &st, const QString &piece);
    void DrawInlineIcon(Layout &st, TTextLblKind kind);
    void SetCanvasFont(Layout &st, const QFont &font);
    void ApplyBounds(int height, int top, bool queued);
    void FindHovered(const QPoint &pos);
    static QVector<Token> Tokenize(const QString &line);
    static const QPixmap &KindIcon(TTextLblKind kind);

    QStringList text_;
    int lineSpacing_ = 10;
    bool transparent_ = false;
    TBevelCut bevelInner_ = bvNone;
    TBevelCut bevelOuter_ = bvNone;
    int bevelWidth_ = 1;
    int section_ = 1;
    int currentSection_ = 1;
    bool calculateHeight_ = false;
    int bottomMargin_ = 3;
    int parentBottomMargin_ = -1;
    TTextLblKind kind_ = tlkNone;
    TTextLabelMode mode_ = tlmStandard;
    QColor color_;
    QColor fontColor_ = Qt::black;
    QColor designedFontColor_ = Qt::black;
    qreal designedSize_ = 10;
    QCursor designedCursor_;
    bool reviewNotice_ = false;

    TAlignment align_ = taLeftJustify;
    bool pass_ = true;
    double positionFactor_ = 1.0;
    double sizeFactor_ = 1.0;

    QVector<TJump> jumps_;
    QVector<THLink> links_;
    QVector<TScreenLink> screens_;
    QStringList plainLines_;
    bool layoutStale_ = false;
    QVector<DrawnPiece> drawn_;     // the last draw run's pieces
    QVector<DrawnPiece> painted_;   // the pieces the last paint drew
    QSize paintedSize_;
    bool paintedOnce_ = false;
    const TTextLbl &LaidOut() const;

    LinkKind hoverKind_ = LinkKind::None;
    int hoverNumber_ = 0;
    QPoint mousePos_{-1, -1};
    bool mouseLeft_ = true;
    bool handCursor_ = false;
    bool variableWarningShown_ = false;
    bool boundsQueued_ = false;
};

// The notice a question screen shows while its data must be reviewed.
class TReviewLabel : public TTextLbl {
    Q_OBJECT
public:
    explicit TReviewLabel(QWidget *parent = nullptr);
    void InitDefaultText(QStringList &lines) override;
    static const QString &NoticeText();
};

}  // namespace dulo
