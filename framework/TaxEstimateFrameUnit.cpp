#include "framework/TaxEstimateFrameUnit.h"

#include "framework/Textlbl.h"

#include <QFrame>
#include <QLabel>

namespace dulo {

TTaxEstimateFrame::TTaxEstimateFrame(QWidget *parent) : QWidget(parent)
{
    resize(139, 76);
    TopMarginShape = new QFrame(this);
    TopMarginShape->setObjectName(QStringLiteral("TopMarginShape"));
    TopMarginShape->setAutoFillBackground(true);
    QPalette white = TopMarginShape->palette();
    white.setColor(QPalette::Window, Qt::white);
    TopMarginShape->setPalette(white);

    EstimateBorderShape = new QFrame(this);
    EstimateBorderShape->setObjectName(QStringLiteral("EstimateBorderShape"));
    EstimateBorderShape->setFrameShape(QFrame::Box);
    EstimateBorderShape->setLineWidth(2);

    EstimateTextLbl = new TTextLbl(EstimateBorderShape);
    EstimateTextLbl->setObjectName(QStringLiteral("EstimateTextLbl"));
    EstimateTextLbl->SetColor(QColor(255, 255, 225));

    screenIdStaticText = new QLabel(QStringLiteral("1"), this);
    screenIdStaticText->setObjectName(QStringLiteral("screenIdStaticText"));
    screenIdStaticText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    screenIdStaticText->setFont(f);
    screenNumber_ = 0;

    HideEstimate();
}

void TTaxEstimateFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    TopMarginShape->setGeometry(0, 0, width(), 2);
    screenIdStaticText->setGeometry(0, height() - 13, width(), 13);
    EstimateBorderShape->setGeometry(0, 2, width(), std::max(0, height() - 2 - 13));
    EstimateTextLbl->setGeometry(EstimateBorderShape->rect().adjusted(2, 2, -2, -2));
}

void TTaxEstimateFrame::HideEstimate()
{
    EstimateTextLbl->hide();
    EstimateBorderShape->hide();
}

void TTaxEstimateFrame::SetScreenNumber(int page)
{
    if (page == screenNumber_)
        return;
    screenNumber_ = page;
    screenIdStaticText->setText(QStringLiteral("   Screen %1").arg(page));
}

}  // namespace dulo
