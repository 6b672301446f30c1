#include "framework/FormResizer.h"

#include "framework/FrameServices.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

using namespace dulo;

TEST(FormResizer, ScalesAndRestoresExactly)
{
    QWidget owner;
    owner.resize(400, 300);
    auto *button = new QPushButton(QStringLiteral("OK"), &owner);
    button->setGeometry(33, 47, 101, 23);
    QFont f = button->font();
    f.setPointSize(12);
    button->setFont(f);
    auto *label = new QLabel(QStringLiteral("Amount"), &owner);
    label->setGeometry(10, 10, 77, 17);
    auto *filler = new QWidget(&owner);
    filler->setGeometry(0, 200, 400, 100);
    SetAlignClient(filler);

    TFormResizer resizer(&owner);
    resizer.ResizeFonts = true;
    int posts = 0;
    resizer.OnPostResize = [&](QObject *, QWidget *, double, double) { ++posts; };
    resizer.InitResizers();

    owner.resize(1000, 1500);   // 2.5 wide, 5 high
    resizer.ResizeAll();
    EXPECT_EQ(button->geometry(), QRect(82, 235, 252, 115));   // 82.5 -> 82, 252.5 -> 252 (halves to even)
    EXPECT_EQ(button->font().pointSize(), 48);                  // 60, capped
    EXPECT_EQ(label->width(), 77);                              // labels keep their width
    EXPECT_EQ(label->geometry().topLeft(), QPoint(25, 50));
    EXPECT_EQ(filler->geometry(), QRect(0, 200, 400, 100));
    EXPECT_EQ(posts, 3);

    owner.resize(400, 60);   // a fifth of the height
    resizer.ResizeAll();
    EXPECT_EQ(button->font().pointSize(), 8);

    owner.resize(400, 300);
    resizer.ResizeAll();
    EXPECT_EQ(button->geometry(), QRect(33, 47, 101, 23));
    EXPECT_EQ(button->font().pointSize(), 12);

    resizer.EnforceMinSize = true;
    owner.resize(200, 100);
    resizer.ResizeAll();
    EXPECT_EQ(owner.size(), QSize(400, 300));
    EXPECT_EQ(button->geometry(), QRect(33, 47, 101, 23));

    delete button;   // a control destroyed before its form is skipped
    owner.resize(800, 600);
    resizer.ResizeAll();
    EXPECT_EQ(label->y(), 20);
}

TEST(FormResizer, NeedsAnOwner) { EXPECT_THROW(TFormResizer(nullptr), EResizerException); }
