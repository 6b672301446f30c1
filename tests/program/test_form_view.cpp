// The form view: sixteen fixed pages whatever the return holds; tab i shows
// page i + 1 of the three forms.
#include "tests/program/ProgramFixture.h"

#include "program/FormView.h"
#include "program/MainForm.h"
#include "store/DuloFields.h"
#include "tests/store/RecalcFixture.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>

namespace dulo {
namespace {

using test::ProgramTest;

// Joins every draw item's text with newlines in item order, so a page's wording can be searched
// with contains().
QString PageTexts(const TStreamPage &page)
{
    QStringList texts;
    for (const TDrawItem &item : page.items)
        texts << item.text;
    return texts.join(QLatin1Char('\n'));
}

class FormView : public ProgramTest {};

TEST_F(FormView, FixedPagesForEmptyAndFullReturns)
{
    // The first pass loads no inputs and the second loads a few. Both must give 16 pages, with the
    // three forms starting at pages 0, 8 and 12.
    for (const char *fixture : {"", "7 = \"Formviewname\"\n8 = \"Fay\"\n146 = 100\n1080 = 200"}) {
        SCOPED_TRACE(fixture);
        test::LoadFixtureInputs(QString::fromUtf8(fixture));
        const TPageStream pages = FormViewPages();
        ASSERT_EQ(pages.size(), 16);
        EXPECT_TRUE(PageTexts(pages[0]).contains(QStringLiteral("Tax return for individuals 2008")));
        EXPECT_TRUE(PageTexts(pages[8]).contains(QStringLiteral("supplementary section")));
        EXPECT_TRUE(PageTexts(pages[12]).contains(QStringLiteral("Business and professional items")));
    }
}

// The view shows the shown tab's page, decoded from its picture.
TEST_F(FormView, TabsShowTheirPages)
{
    int rendered = 0;
    // Replaces rendering with 16 white PNGs of width 10 + i. The shown pixmap's width then tells
    // which page a tab displays; for example, tab 8 gives width 18.
    window_->RenderFormView = [&rendered] {
        ++rendered;
        QList<QByteArray> pictures;
        for (int i = 0; i < 16; ++i) {
            QImage image(10 + i, 10, QImage::Format_RGB32);
            image.fill(Qt::white);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            pictures << bytes;
        }
        return pictures;
    };
    // Page 401 is shown before the button click. After the click, the view is expected to have
    // rendered once.
    Show(401);
    Click(window_->InterviewBtn);
    EXPECT_EQ(rendered, 1);
    auto *page = qobject_cast<QLabel *>(window_->ScrollBox->widget());
    ASSERT_NE(page, nullptr);
    for (int tab : {0, 8, 12}) {
        window_->TabSet->setCurrentIndex(tab);
        // Each tab's page keeps the width of its picture, so tab 12 shows a pixmap 22 wide.
        EXPECT_EQ(page->pixmap().width(), 10 + tab);
    }
}

}  // namespace
}  // namespace dulo
