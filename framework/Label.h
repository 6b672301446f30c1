#pragma once
// The plain one-line label of the screens. It looks exactly like QLabel; it
// only keeps its text laid out between paints.
//
// A QLabel lays its text out afresh at every paint: the text is broken into
// runs and shaped each time, though neither it nor the font changed. This
// label keeps the laid-out line and draws it where the label's own drawing
// would. Labels of another kind (rich text, several lines, word wrap, a
// mnemonic, a frame, a margin or indent, a picture) paint as QLabel does.
#include <QFont>
#include <QLabel>
#include <QString>

#include <memory>

class QTextLayout;

namespace dulo {

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);
    explicit TLabel(const QString &text, QWidget *parent = nullptr);
    ~TLabel() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool PaintsOneLine(const QString &text) const;

    // The line as last laid out, for this text in this font.
    std::unique_ptr<QTextLayout> layout_;
    QString laidText_;
    QFont laidFont_;
    qreal laidHeight_ = 0;
    qreal laidWidth_ = 0;
};

}  // namespace dulo
