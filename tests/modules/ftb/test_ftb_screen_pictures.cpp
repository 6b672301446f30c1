// Pictures of two claim screens as the user sees them: the marital status
// table with its pick list dropped down, and the change table with the
// initial status list. The fonts must resolve to real faces.
#include "tests/modules/ftb/FTBScreenFixture.h"

#include "framework/Textlbl.h"
#include "modules/ftb/FTBClaimData.h"
#include "store/Worksheets.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPainter>

namespace dulo {
namespace {

using test::FTBScreenTest;

class FTBPictureTest : public FTBScreenTest {
protected:
    // Saves the main window's picture and checks it is more than a blank.
    // A dropped-down list is a window of its own: it is drawn in where it stands.
    void Picture(const QString &name, QWidget *popup = nullptr)
    {
        QApplication::processEvents();
        QImage picture = main_->grab().toImage();
        if (popup) {
            QPainter painter(&picture);
            painter.drawPixmap(popup->mapToGlobal(QPoint()) - main_->mapToGlobal(QPoint()), popup->grab());
        }
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 5)
            for (int x = 0; x < picture.width(); x += 5)
                colours.insert(picture.pixel(x, y));
        EXPECT_GT(colours.size(), 4) << name.toStdString();
        EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name));
    }
};

TEST_F(FTBPictureTest, MaritalStatusPickList)
{
    LoadWorksheet(19, 1);
    SetFieldStr(710, QStringLiteral("Alpha  Test (123 456 782)"));
    SaveWorksheet(19, 1);
    EmptyCurrentWorksheetFields();
    Start(7821, {7821});
    EXPECT_FALSE(QFontInfo(Grid()->font()).family().isEmpty());
    Grid()->setFocus();
    Grid()->FocusCell(0, 1, true);
    Grid()->ShowEditor();
    auto *editor = qobject_cast<TXGridInplaceEdit *>(Grid()->InplaceEditor());
    ASSERT_TRUE(editor);
    editor->OpenPickList();
    ASSERT_TRUE(editor->ListShown());
    QStringList entries;
    for (int i = 0; i < editor->PickListBox()->count(); ++i)
        entries << editor->PickListBox()->item(i)->text();
    EXPECT_EQ(entries, (QStringList{"Single", "Alpha  Test (123 456 782)", "Widowed"}));
    Picture(QStringLiteral("ftb_marital_status_7821.png"), editor->PickListBox());
    editor->ClosePickList(false);
}

TEST_F(FTBPictureTest, ChangeTableStatusList)
{
    LoadWorksheet(22, 1);
    SetFieldStr(710, QStringLiteral("Beta  Test (01/01/2001)"));
    SetFieldStr(713, QStringLiteral("01/01/2001"));
    for (auto [field, code] : {std::pair{728, "1"}, {730, "1"}, {731, "1"}, {715, "2"}, {1104, "1"}})
        SetFieldStr(field, QLatin1String(code));
    SetFieldStr(727, QStringLiteral("100"));
    SaveWorksheet(22, 1);
    EmptyCurrentWorksheetFields();
    ftb::SetCurrentDependant(0);
    Start(7833, {7833});
    const QString text = Control<TTextLbl>("MessageLbl")->Text().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("between\n02/07/2007 and 30/06/2008."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<X10>\u2022<X20>Fully in your care (shared care percentage = 100)")));
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<X10>\u2022<X20><C12;J512>Australian resident<.> or living with the claimant")));
    EXPECT_TRUE(Grid()->isEnabled());
    Picture(QStringLiteral("ftb_change_table_7833.png"));
}

}  // namespace
}  // namespace dulo
