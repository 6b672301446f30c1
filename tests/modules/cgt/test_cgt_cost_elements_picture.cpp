// A picture of the cost elements screen as the user sees it: the pick list of
// cost elements dropped down over the table and the help label beneath.
#include "tests/modules/cgt/CGTAssetFixture.h"

#include "framework/Textlbl.h"
#include "modules/cgt/CGTAssetScreen.h"
#include "modules/cgt/QCGT_12.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QPainter>
#include <QSet>

namespace dulo {
namespace {

class CGTCostElementsPicture : public test::CGTAssetTest {};

TEST_F(CGTCostElementsPicture, TheDroppedListAndTheHelpLabel)
{
    StartAsset(2011, 451, Asset(QStringLiteral("SA"), QStringLiteral("10/10/1995")));
    auto *screen = qobject_cast<cgt::TQCGT_12 *>(frame_->CurrentScreen());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->YBLbl->isVisible());
    EXPECT_EQ(screen->YBLbl->CurrentSection(), 1);

    screen->XGrid1->PutOnCell(0, 1);
    screen->XGrid1->ShowEditor();
    auto *editor = qobject_cast<TXGridInplaceEdit *>(screen->XGrid1->InplaceEditor());
    ASSERT_TRUE(editor);
    editor->OpenPickList();
    ASSERT_TRUE(editor->ListShown());
    QListWidget *list = editor->PickListBox();
    ASSERT_TRUE(list && list->isVisible());
    ASSERT_EQ(list->count(), 6);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("1 \u2013 Purchase/Acquisition cost"));
    EXPECT_EQ(list->item(5)->text(), QStringLiteral("5 \u2013 Capital costs to establish/maintain ownership"));

    // Fonts resolved: Arial has Arial's metrics, and the help label is drawn in it.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(10);
    EXPECT_NEAR(QFontMetrics(arial).horizontalAdvance(QStringLiteral("The quick brown fox jumps over the lazy dog")),
                257, 1);
    EXPECT_EQ(QFontInfo(screen->YBLbl->font()).family(), QFontInfo(arial).family());

    QCoreApplication::processEvents();
    QImage picture = main_->grab().toImage();
    {
        // The dropped list is a window of its own: drawn in where it lies.
        QPainter painter(&picture);
        painter.drawPixmap(main_->mapFromGlobal(list->mapToGlobal(QPoint(0, 0))), list->grab());
    }
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 5)
        for (int x = 0; x < picture.width(); x += 5)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 4);
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/cgt_cost_elements_2011.png")));
    editor->ClosePickList(false);
}

}  // namespace
}  // namespace dulo
