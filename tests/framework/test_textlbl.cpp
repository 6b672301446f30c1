#include "framework/Textlbl.h"

#include "store/VariableManager.h"
#include "tests/framework/FrameworkTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

using namespace dulo;

namespace {

// Paints the label into an image (a real layout and drawing run).
QImage Render(TTextLbl &label)
{
    QImage img(label.size(), QImage::Format_ARGB32);
    img.fill(Qt::magenta);
    label.render(&img);
    return img;
}

bool HasInk(const QImage &img, QRgb background)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background)
                return true;
    return false;
}

struct TextLblTest : ::testing::Test {
    void SetUp() override
    {
        TVariableManager::SetVariable(QStringLiteral("@TaxYear"), QStringLiteral("2008"));
        TVariableManager::SetVariable(QStringLiteral("@LastYear"), QStringLiteral("2007"));
        window = test::ActiveWindow();
        label = new TTextLbl(window.get());
        label->setGeometry(0, 0, 400, 120);
        label->SetColor(Qt::white);
        label->show();
    }
    void TearDown() override { TVariableManager::SetVariable(QStringLiteral("@Evil"), QString()); }
    std::unique_ptr<QWidget> window;
    TTextLbl *label = nullptr;
};

// Counts the paints a widget gets.
struct TextLblPaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

}  // namespace

TEST_F(TextLblTest, BoldLinkAndVariableRenderAndTheLinkFiresItsJump)
{
    label->SetText(QStringList{QStringLiteral("<T1>Bold<.> plain <J123>help<.> for <@TaxYear>")});
    int jumped = 0;
    QString url = QStringLiteral("x");
    label->OnJumpClick = [&](TTextLbl *, int id, const QString &u) {
        jumped = id;
        url = u;
    };
    const QImage img = Render(*label);
    EXPECT_TRUE(HasInk(img, qRgb(255, 255, 255)));
    EXPECT_FALSE(QFontInfo(label->font()).family().isEmpty());
    EXPECT_EQ(label->plainText(), QStringLiteral("Bold plain help for 2008"));

    ASSERT_EQ(label->JumpCount(), 1);
    const TJump jump = label->GetJump(0);
    EXPECT_EQ(jump.JumpID, 123);
    EXPECT_EQ(jump.Caption, QStringLiteral("help"));

    // The plain piece starts where the bold one ends.
    QFont bold = label->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold, label);
    const QFontMetrics plainMetrics(label->font(), label);
    EXPECT_EQ(jump.Rect.left(), boldMetrics.horizontalAdvance(QStringLiteral("Bold")) +
                                    plainMetrics.horizontalAdvance(QStringLiteral(" plain ")));

    QTest::mouseMove(label, jump.Rect.center());
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, jump.Rect.center());
    EXPECT_EQ(jumped, 123);
    EXPECT_TRUE(url.isEmpty());

    // Outside the link nothing fires.
    jumped = 0;
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 100));
    EXPECT_EQ(jumped, 0);
}

TEST_F(TextLblTest, HoveringALinkUnderlinesIt)
{
    label->SetText(QStringLiteral("<J7>help<.>"));
    const QImage before = Render(*label);
    const QRect r = label->GetJump(0).Rect;
    QTest::mouseMove(label, r.center());
    const QImage hovered = Render(*label);
    EXPECT_NE(before, hovered);
}

TEST_F(TextLblTest, SectionsCommentsIndentAndEmptyText)
{
    label->SetCurrentSection(2);
    label->SetText(QStringList{QStringLiteral("<s1>One"), QStringLiteral("<s2>Two"), QStringLiteral("<s999>All")});
    Render(*label);
    EXPECT_EQ(label->plainTextLines(), (QStringList{QString(), QStringLiteral(" Two"), QStringLiteral(" All")}));

    // A comment line takes no space.
    TTextLbl a, b;
    for (TTextLbl *l : {&a, &b})
        l->resize(300, 80);
    a.SetText(QStringList{QStringLiteral(";comment"), QStringLiteral("<J1>x")});
    b.SetText(QStringList{QStringLiteral("<J1>x")});
    Render(a);
    Render(b);
    EXPECT_EQ(a.GetJump(0).Rect, b.GetJump(0).Rect);

    // An X indent holds for the following lines too.
    label->SetCurrentSection(1);
    label->SetSection(1);
    label->SetText(QStringList{QStringLiteral("<X100><J1>a"), QStringLiteral("<J2>b")});
    Render(*label);
    EXPECT_EQ(label->GetJump(0).Rect.left(), 100);
    EXPECT_EQ(label->GetJump(1).Rect.left(), 100);

    // A label without lines paints nothing, not even its object name; one
    // that gets lines later paints them.
    TTextLbl empty;
    empty.setObjectName(QStringLiteral("AttnLbl"));
    empty.resize(200, 40);
    EXPECT_FALSE(HasInk(Render(empty), empty.Color().rgb()));
    empty.SetText(QStringList{QStringLiteral("Later")});
    EXPECT_TRUE(HasInk(Render(empty), empty.Color().rgb()));
}

TEST_F(TextLblTest, VisionImpairedModeIgnoresColourFontAndStyle)
{
    auto coloured = [](const QImage &img) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > c.green() + 60)
                    return true;
            }
        return false;
    };
    label->SetText(QStringLiteral("<C10;T1>red bold"));
    EXPECT_TRUE(coloured(Render(*label)));
    label->Setmode(tlmVisionImpaired);
    EXPECT_FALSE(coloured(Render(*label)));
}

TEST_F(TextLblTest, UnreadableSizeBeepsAndTheRestOfTheTagApplies)
{
    label->SetText(QStringLiteral("<S1x;J5>text"));
    const int beeps = BeepCount();
    Render(*label);
    EXPECT_EQ(BeepCount(), beeps + 2);   // once per layout run
    ASSERT_EQ(label->JumpCount(), 1);
    TTextLbl plain;
    plain.resize(400, 120);
    plain.SetText(QStringLiteral("<J5>text"));
    Render(plain);
    EXPECT_EQ(label->GetJump(0).Rect, plain.GetJump(0).Rect);   // size unchanged
}

TEST_F(TextLblTest, CheckTagHidesTheRestOfTheLineAndItsHeight)
{
    label->OnCheckTag = [](TTextLbl *, int id, bool &pass) { pass = id != 5; };
    label->SetText(QStringList{QStringLiteral("<v5>hidden"), QStringLiteral("<J1>next")});
    Render(*label);
    EXPECT_TRUE(label->plainTextLines().value(0).isEmpty());
    EXPECT_EQ(label->GetJump(0).Rect.top(), 0);   // no advance for the hidden line
}

// Texts that come from variables, value tags and handlers are drawn as
// they are: they never open tags or links, and nothing makes the label loop.
TEST_F(TextLblTest, InsertedTextsStayLiteral)
{
    TVariableManager::SetVariable(QStringLiteral("@Evil"), QStringLiteral("<J99>gotcha<@Evil>"));
    label->OnScreenTag = [](TTextLbl *, int, QString &tag) { tag = QStringLiteral("<H file:///etc/passwd>x"); };
    label->SetText(QStringList{QStringLiteral("a <@Evil> b"), QStringLiteral("<V12>"),
                              QStringLiteral("<T1;@Evil>"), QStringLiteral("open <@never and <B")});
    test::ScriptedDialogs dialogs;
    Render(*label);
    test::ProcessQueued();
    EXPECT_EQ(label->JumpCount(), 0);
    EXPECT_EQ(label->LinkCount(), 0);
    EXPECT_TRUE(label->plainTextLines().value(0).contains(QStringLiteral("<J99>gotcha")));
    EXPECT_EQ(label->plainTextLines().value(1).trimmed(), QStringLiteral("<H file:///etc/passwd>x"));
    EXPECT_EQ(label->plainTextLines().value(3).trimmed(), QStringLiteral("open <@never and <B"));
}

TEST_F(TextLblTest, WebLinksOpenOnlyWebAddressesAndHelpPages)
{
    QStringList opened;
    SetWebOpener([&](const QString &a) { opened << a; });
    QStringList pages;
    SetHelpHandlers(nullptr, [&](const QString &p) { pages << p; });
    label->SetText(QStringList{QStringLiteral("<Hhttps://example.org/a>web<.>"),
                              QStringLiteral("<Hfile:///etc/passwd>file<.>"),
                              QStringLiteral("<Hfaq_lodge.htm>help page<.>")});
    Render(*label);
    ASSERT_EQ(label->LinkCount(), 3);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->GetLink(i).Rect.center());
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/a")});
    EXPECT_EQ(pages, QStringList{QStringLiteral("faq_lodge.htm")});
    SetWebOpener(nullptr);
    SetHelpHandlers(nullptr, nullptr);
}

TEST_F(TextLblTest, AttentionKindAndCalculatedHeight)
{
    auto parent = std::make_unique<QWidget>();
    parent->resize(640, 400);
    auto *l = new TTextLbl(parent.get());
    l->setGeometry(10, 10, 300, 200);
    l->SetKind(tlkAttention);
    l->SetCalculateHeight(true);
    l->SetText(QStringList{QStringLiteral("one"), QStringLiteral("two")});
    EXPECT_EQ(l->Color(), QColor(Qt::white));
    const int lineHeight = QFontMetrics(l->font(), l).height();
    EXPECT_EQ(l->height(), 2 * lineHeight + l->BottomMargin());
    const QImage img = Render(*l);
    EXPECT_EQ(img.pixelColor(2, 10), QColor(244, 193, 0));
}

// The refresh after a screen's show paints a label again only when what it
// shows changed since its paint: a variable's new value, a line a check tag
// now hides.
TEST_F(TextLblTest, RefreshPaintsOnlyALabelWhoseShownTextChanged)
{
    bool hideRest = false;
    label->OnCheckTag = [&hideRest](TTextLbl *, int, bool &pass) { pass = !hideRest; };
    label->SetText(QStringList{QStringLiteral("Income year <@TaxYear>"), QStringLiteral("<v1>Shown when checked")});
    QCoreApplication::processEvents();
    label->repaint();
    TextLblPaintCounter counter;
    label->installEventFilter(&counter);

    label->RefreshIfChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "nothing it shows changed";

    TVariableManager::SetVariable(QStringLiteral("@TaxYear"), QStringLiteral("2009"));
    label->RefreshIfChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(label->plainTextLines().value(0).trimmed(), QStringLiteral("Income year 2009"));
    EXPECT_EQ(label->plainTextLines().value(1).trimmed(), QStringLiteral("Shown when checked"));

    hideRest = true;
    label->RefreshIfChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 2);
    EXPECT_TRUE(label->plainTextLines().value(1).isEmpty());

    label->RefreshIfChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 2);
    TVariableManager::SetVariable(QStringLiteral("@TaxYear"), QStringLiteral("2008"));
}
