#pragma once
// The small panel beside the navigator. It shows the page index of the
// current screen; its estimate area stays hidden (the estimate is shown on
// the assessment screens).
#include <QWidget>

class QFrame;
class QLabel;

namespace dulo {

class TTextLbl;

class TTaxEstimateFrame : public QWidget {
    Q_OBJECT
public:
    explicit TTaxEstimateFrame(QWidget *parent = nullptr);

    void HideEstimate();
    void ShowEstimate() {}
    void UpdateEstimate() {}
    void SetScreenNumber(int page);
    int ScreenNumber() const { return screenNumber_; }

    QFrame *TopMarginShape = nullptr;
    QFrame *EstimateBorderShape = nullptr;
    TTextLbl *EstimateTextLbl = nullptr;
    QLabel *screenIdStaticText = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int screenNumber_ = 0;
};

}  // namespace dulo
