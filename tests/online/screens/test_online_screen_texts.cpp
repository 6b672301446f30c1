// Every text line of the online pages fits its label: a text label lays its
// lines out as written and never wraps, so a line longer than the label is
// cut off at its right edge.
#include "tests/screens/ScreenFlow.h"

#include "framework/Textlbl.h"
#include "program/PageTable.h"
#include "store/SaveOpen.h"

#include <QImage>
#include <QSet>

namespace dulo {
namespace {

// The classes of the online pages: the declaration, verification, sending
// and outcome pages, the pre-fill road and the baby bonus auto-complete.
const QSet<QString> kOnlineClasses = {
    "TEndIntrScr",   "TPrelodg",      "TLodgeScr",      "TLodgeScrB",    "TLodgeScrC",    "TLodgeScrF",
    "TLodgeScrG",    "TLodgeScrI",    "TAutoScrA",      "TAutoScrO",     "TLodgeScrK",    "TLodgeScrL",
    "TLodgeScrM",    "TLodgeScrN",    "TLodgeScrO",     "TLodgeScrP",    "TLodgeScrQ",    "TLodgeScrJ",
    "TLodgeScrD",    "TLodgeScrE",    "TLodgeScrH",     "TLodgeScrR",    "THICAutoScrA",  "THICAutoScrB",
    "THICAutoScrC",  "THICLodgeScrF", "THICAutoScrG",   "THICLodgeScrH", "THICAutoScrI",  "THICAutoScrJ",
    "THICLodgeScrK", "THICLodgeScrL", "THICLodgeScrR",  "TMedicareDownload", "TSecurityLockout",
    "TWebDownload_50", "TAutoUpdate", "TfrmProceedWithPatching", "TfrmCommunicationError", "TQCantUseAlerts",
    "TQDescribeAlerts", "TQAlertsVerify", "TQAlertsView", "TQAlertsUpdated", "TQAlertsFailure"};

// How far right the label paints its text, laid out on a label so wide
// that nothing is cut.
int PaintedRight(TTextLbl *label)
{
    const QSize designed = label->size();
    const int wide = designed.width() + 2000;
    label->resize(wide, designed.height());
    QImage image(wide, designed.height(), QImage::Format_RGB32);
    const QRgb background = label->Color().rgb();
    image.fill(background);
    label->render(&image);
    label->resize(designed);
    // An attention label's frame runs along all four edges: its rows and
    // its right column are left out.
    for (int x = wide - 4; x >= 0; --x)
        for (int y = 2; y < image.height() - 2; ++y)
            if (image.pixel(x, y) != background)
                return x + 1;
    return 0;
}

class OnlineScreenTexts : public test::ScreenFlowTest {};

TEST_F(OnlineScreenTexts, EveryLineFitsItsLabel)
{
    // Names and a long address, as shown on the pages that repeat them.
    Preset(QStringLiteral("1 = \"123 456 782\"\n7 = \"Sample\"\n8 = \"Ann\"\n"));
    QStringList pages;
    QStringList cut;
    ForEachListedPage([&](int page, const QString &className) {
        if (!kOnlineClasses.contains(className))
            return;
        ShowFresh(page);
        if (ShownClass() != className)
            return;
        pages << QString::number(page);
        for (TTextLbl *label : frame_->CurrentScreen()->findChildren<TTextLbl *>()) {
            if (!label->isVisibleTo(frame_->CurrentScreen()))
                continue;
            // Within the label, and within the page where the label reaches past it.
            const int room = std::min(label->width(), frame_->CurrentScreen()->width() - label->x());
            const int right = PaintedRight(label);
            if (right > room)
                cut << QStringLiteral("%1 %2: text to %3, room for %4").arg(page).arg(label->objectName()).arg(right).arg(room);
        }
    });
    EXPECT_GE(pages.size(), 30) << pages.join(' ').toStdString();
    EXPECT_THAT(Failures(cut), ::testing::IsEmpty());
}

// The pages that send the user to the help desk show its number, not the
// name of the variable that holds it.
TEST_F(OnlineScreenTexts, HelpDeskPagesShowTheNumber)
{
    Preset(QStringLiteral("1 = \"123 456 782\"\n7 = \"Sample\"\n8 = \"Ann\"\n"));
    ASSERT_FALSE(HelpDeskPhone().isEmpty());
    for (const int page : {8206, 8210, 8217, 8218}) {
        ShowFresh(page);
        ASSERT_EQ(Shown(), page);
        auto *label = Control<TTextLbl>(QStringLiteral("TextLbl1"));
        ASSERT_NE(label, nullptr) << page;
        const QString text = label->plainText();
        EXPECT_TRUE(text.contains(HelpDeskPhone())) << page << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1Char('@'))) << page << ": " << text.toStdString();
    }
}

}  // namespace
}  // namespace dulo
