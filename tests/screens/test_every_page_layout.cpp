// Every page of the interview is laid out so that a user sees all of it: no
// text line is cut off at its label's right edge or the page's, no control
// reaches out of the page, no two controls lie over each other, and every
// table's column titles show whole. Every text a user reads - labels, check
// boxes, radio buttons, buttons, group box titles, column titles, navigator
// entries, the frame's and the toolbar's buttons - shows whole in the
// visible client panel (tests/support/ReadableTextCheck.h), in each state a
// user meets: the page empty, filled (long names, pre-filled rows, the
// review notice shown, a worksheet open), in vision-impaired mode and after
// entering each box whose caption changes on entering.
//
// A text label lays its lines out as written and never wraps, so a line
// longer than the label is cut off: the check paints each label once on a
// canvas wide enough for anything and looks for ink past the room it has.
#include "tests/screens/ScreenFlow.h"

#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameRules.h"
#include "program/PageTable.h"
#include "tests/support/GridTitleCheck.h"
#include "tests/support/ReadableTextCheck.h"
#include "tests/support/ShownTextCheck.h"
#include "program/MainForm.h"
#include "store/ReviewManager.h"
#include "program/InfoForm.h"
#include "framework/Notes.h"
#include "online/ConnectToInternetForm.h"
#include "store/ProgramState.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QVector>

#include <algorithm>
#include <functional>
#include <vector>

namespace dulo {
namespace {

constexpr int kSlack = 2;   // pixels two controls may share, or stick out by
constexpr int kBelow = 400;   // room below a label for lines it cuts off

// Where the label paints its text, laid out on a label so wide that nothing
// is cut: the first and last painted columns (left > right when it paints
// nothing).
struct TInk {
    int left = 0;
    int right = -1;
    int bottom = -1;
    QVector<QRect> rows;   // each painted row's first to last painted column
};

TInk PaintedInk(TTextLbl *label, int extra, int below)
{
    const QSize designed = label->size();
    const int wide = designed.width() + extra;
    const int tall = designed.height() + below;
    label->resize(wide, tall);
    QImage image(wide, tall, QImage::Format_RGB32);
    const QRgb background = label->Color().rgb();
    image.fill(background);
    label->render(&image);
    label->resize(designed);
    // A framed label's frame runs along all four edges: its two outer rows
    // are left out, and so are the columns that run from top to bottom.
    const auto *top = reinterpret_cast<const QRgb *>(image.constScanLine(2));
    const auto *foot = reinterpret_cast<const QRgb *>(image.constScanLine(tall - 3));
    std::vector<bool> frame(wide);
    for (int x = 0; x < wide; ++x)
        frame[x] = top[x] != background && foot[x] != background;
    TInk ink{wide, -1, -1};
    for (int y = 2; y < tall - 2; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        int first = -1;
        for (int x = 0; x < wide; ++x)
            if (row[x] != background && !frame[x]) {
                first = x;
                ink.left = std::min(ink.left, x);
                ink.bottom = y + 1;
                break;
            }
        if (first < 0)
            continue;
        for (int x = wide - 1; x >= 0; --x)
            if (row[x] != background && !frame[x]) {
                ink.right = std::max(ink.right, x + 1);
                ink.rows << QRect(QPoint(first, y), QPoint(x, y));
                break;
            }
    }
    return ink;
}

bool IsInputControl(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractButton *>(w) || qobject_cast<const TMyCustomGrid *>(w) ||
           qobject_cast<const QAbstractItemView *>(w);
}

// Whether the widget lies inside a scroll area's contents (or is a piece of
// a grid or list), where being outside the page is scrolling, not a fault.
bool InsideScrollArea(const QWidget *w, const QWidget *page)
{
    for (const QWidget *p = w->parentWidget(); p && p != page; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return true;
    return false;
}

// Whether the widget is a plain container: it shows nothing of its own, so
// only its children can be cut off.
bool IsContainer(const QWidget *w)
{
    const QByteArray cls = w->metaObject()->className();
    return cls == "QWidget" || cls == "QFrame" || cls == "QStackedWidget";
}

QString Name(const QWidget *w)
{
    const QString name = w->objectName();
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

class EveryPageLayout : public test::ScreenFlowTest {
protected:
    // The faults of the page shown, one line each.
    QStringList PageFaults(int page)
    {
        QStringList faults;
        // A page taller than its room keeps its controls on the panel of
        // its scroll box: the panel is then the page they are measured on.
        QWidget *const shownScreen = frame_->CurrentScreen();
        QWidget *screen = shownScreen;
        for (auto *box : shownScreen->findChildren<QScrollArea *>(Qt::FindDirectChildrenOnly))
            if (box->objectName() == QLatin1String("ScrollBox") && box->widget())
                screen = box->widget();
        const QRect area = screen->rect();
        const QString prefix = QStringLiteral("%1 %2: ").arg(page).arg(ShownClass());
        const QList<QWidget *> widgets = screen->findChildren<QWidget *>();

        QMap<QWidget *, QList<QWidget *>> inputsByParent;
        for (QWidget *w : widgets) {
            if (w->isWindow() || !w->isVisibleTo(screen) || w->width() <= 0 || w->height() <= 0)
                continue;
            if (InsideScrollArea(w, screen))
                continue;
            if (IsInputControl(w))
                inputsByParent[w->parentWidget()] << w;
            // A text label's own test below is where its text meets the page's edge.
            if (qobject_cast<TTextLbl *>(w) || IsContainer(w))
                continue;
            const QRect r(w->mapTo(screen, QPoint(0, 0)), w->size());
            if (!area.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(r))
                faults << prefix + QStringLiteral("%1 at (%2,%3 %4x%5) reaches out of the page (%6x%7)")
                                       .arg(Name(w)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                       .arg(area.width()).arg(area.height());
        }

        for (const QList<QWidget *> &siblings : inputsByParent) {
            for (int i = 0; i < siblings.size(); ++i)
                for (int j = i + 1; j < siblings.size(); ++j) {
                    const QRect both = siblings[i]->geometry() & siblings[j]->geometry();
                    if (both.width() > kSlack && both.height() > kSlack)
                        faults << prefix + QStringLiteral("%1 and %2 overlap by %3x%4")
                                               .arg(Name(siblings[i]), Name(siblings[j]))
                                               .arg(both.width()).arg(both.height());
                }
        }

        for (TTextLbl *label : screen->findChildren<TTextLbl *>()) {
            if (!label->isVisibleTo(screen) || label->width() <= 0 || label->height() <= 0 ||
                InsideScrollArea(label, screen))
                continue;
            // Within the label, and within the page where the label reaches past it.
            const int x = label->mapTo(screen, QPoint(0, 0)).x();
            const int room = std::min(label->width(), area.width() - x);
            const int extra = label->width() + 1000;
            const TInk ink = PaintedInk(label, extra, kBelow);
            if (ink.right < 0)
                continue;
            // A centred or right-aligned line moves with the label's width:
            // there what counts is how wide the text is.
            const bool leftAligned = label->Alignment() == taLeftJustify;
            const int needed = leftAligned ? ink.right : ink.right - ink.left + 4;
            if (needed > room)
                faults << prefix + QStringLiteral("%1 \"%2\": text %3 wide, room for %4")
                                       .arg(Name(label), label->plainTextLines().value(0).left(40))
                                       .arg(needed).arg(room);
            // A label clips its text at its bottom edge too (one that sizes
            // itself to its text has the height it needs).
            if (ink.bottom > label->height() + kSlack)
                faults << prefix + QStringLiteral("%1 \"%2\": text %3 high, room for %4")
                                       .arg(Name(label), label->plainTextLines().value(0).left(40))
                                       .arg(ink.bottom).arg(label->height());
            // Text below the page's bottom edge.
            const int foot = label->mapTo(screen, QPoint(0, std::min(ink.bottom, label->height()))).y();
            if (foot > area.height() + kSlack)
                faults << prefix + QStringLiteral("%1 \"%2\": text down to %3, below the page")
                                       .arg(Name(label), label->plainTextLines().value(0).left(40))
                                       .arg(foot);
            // Text painted where a control of the page lies (the part of the
            // text the label shows).
            const QRect shown = QRect(QPoint(0, 0), label->size()).adjusted(0, 0, -kSlack, -kSlack);
            for (QWidget *other : label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (other == label || !other->isVisibleTo(screen) || qobject_cast<TTextLbl *>(other) ||
                    IsContainer(other) || other->isWindow())
                    continue;
                const QRect under = other->geometry().translated(-label->pos()).adjusted(kSlack, kSlack, -kSlack, -kSlack);
                for (const QRect &row : ink.rows)
                    if ((row & shown).intersects(under)) {
                        faults << prefix + QStringLiteral("%1 \"%2\": text runs under %3")
                                               .arg(Name(label), label->plainTextLines().value(0).left(40), Name(other));
                        break;
                    }
            }
        }

        // Every other text a user reads, within the visible client panel.
        faults << test::CutTexts(shownScreen, frame_->ClientPanel, prefix.chopped(2), false);
        // What the texts say: no variable's name, nothing mis-decoded; and
        // every amount column as wide as the widest amount it takes.
        faults << test::ShownTextFaults(shownScreen, prefix.chopped(2))
               << test::NarrowGridColumnsOf(shownScreen, prefix.chopped(2));
        return faults;
    }

    // The texts of the page's readable controls, to see which change.
    QStringList Captions() const
    {
        QStringList texts;
        for (QWidget *w : frame_->CurrentScreen()->findChildren<QWidget *>()) {
            if (auto *label = qobject_cast<QLabel *>(w); label && !qobject_cast<TTextLbl *>(w))
                texts << label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                texts << button->text();
        }
        return texts;
    }

    // The page's faults in the state shown, named by the state, then those
    // after entering each box whose entering changes a caption.
    QStringList StateFaults(int page, const QString &state, bool entering)
    {
        QStringList faults;
        for (const QString &f : PageFaults(page))
            faults << f + QStringLiteral(" [") + state + QLatin1Char(']');
        faults << FrameFaults(state);
        if (!entering)
            return faults;
        QWidget *screen = frame_->CurrentScreen();
        const QStringList before = Captions();
        for (QLineEdit *edit : screen->findChildren<QLineEdit *>()) {
            if (!edit->isVisibleTo(screen) || !edit->isEnabled() || qobject_cast<QComboBox *>(edit->parentWidget()))
                continue;
            edit->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            if (frame_->CurrentScreen() != screen)
                break;
            if (Captions() == before)
                continue;
            const QString entered = state + QStringLiteral(", entering ") + edit->objectName();
            for (const QString &f : PageFaults(page))
                faults << f + QStringLiteral(" [") + entered + QLatin1Char(']');
        }
        return faults;
    }

    // The frame around the page: its buttons, the navigator and the
    // toolbar, each fault once.
    QStringList FrameFaults(const QString &state)
    {
        QStringList faults;
        for (QWidget *part : {frame_->BtnPanel, frame_->ControlPanel, frame_->TitlePanel, window_->SpeedPanel})
            for (const QString &f : test::CutTexts(part, part, QStringLiteral("frame")) +
                                        test::ShownTextFaults(part, QStringLiteral("frame")))
                if (!frameSeen_.contains(f)) {
                    frameSeen_.insert(f);
                    faults << f + QStringLiteral(" [") + state + QLatin1Char(']');
                }
        return faults;
    }

    QSet<QString> frameSeen_;
};

// Names and a long address, as shown on the pages that repeat them.
const QString kLongNames = QStringLiteral(
    "1 = \"123 456 782\"\n6 = \"MRS\"\n7 = \"Featherstonehaugh-Wilkinson\"\n"
    "8 = \"Annabelle Catherine\"\n11 = \"Unit 1204, 1580 Great Northern Highway\"\n"
    "12 = \"Care of Riverside Retirement Village\"\n13 = \"NORTH KALGOORLIE HEIGHTS\"\n"
    "14 = \"WA\"\n15 = \"6430\"\n27 = \"15/06/1970\"\n");

// What fills a page beyond the names: a downloaded payment summary row, a
// stream of super income in its worksheet.
const QString kLayoutFilled = kLongNames + QStringLiteral(
    "587 = \"Abattoir worker\"\n"
    "404 | 51824753556 | ACME PASTORAL AND AGRICULTURAL COMPANY | 50000 | | | | 10000 | | Y | 0 | P1\n"
    "404 | 53004085616 | | 2000 | | | | 100 | | N | 3 |\n");

// A spouse, with long names, for the pages only a return with a spouse shows.
const QString kLayoutSpouse = QStringLiteral(
    "262 = \"Montgomery-Wolstenholme\"\n580 = \"Bartholomew\"\n581 = \"Alexander Maximilian\"\n"
    "265 = \"01/02/1968\"\n");

TEST_F(EveryPageLayout, EveryPageShowsAllItsTextAndControls)
{
    QStringList faults;
    int shown = 0;
    QSet<int> reached;
    // `only`: the pages to show (all listed pages when empty).
    const auto each = [&](const QString &state, const QString &preset, bool review, bool entering,
                          const QSet<int> &only = {}) {
        Preset(preset);
        ForEachListedPage([&](int page, const QString &className) {
            if (!only.isEmpty() && !only.contains(page))
                return;
            // The page marked for review shows its notice as it would.
            if (review && !TReviewManager::GetReviewKey(className).isEmpty())
                TReviewManager::MarkForReview(className);
            ShowFresh(page);
            if (review)
                TReviewManager::ClearReview(className);
            if (ShownClass() != className || !frame_->CurrentScreen())
                return;
            ++shown;
            reached.insert(page);
            QCoreApplication::processEvents();
            faults << StateFaults(page, state, entering);
        });
    };
    each(QStringLiteral("empty"), kLongNames, false, true);
    each(QStringLiteral("filled"), kLayoutFilled, true, false);
    VisionImpairedMode = true;
    each(QStringLiteral("vision-impaired"), kLongNames, false, false);
    VisionImpairedMode = false;
    // The pages those states lead past, each in a state that reaches it.
    struct TFurtherState {
        QString state;
        QString preset;
        std::function<void()> setUp;
    };
    const TFurtherState further[] = {
        {QStringLiteral("a return saved before"), kLongNames, [this] { AddReturnFile(); }},
        {QStringLiteral("spouse"), kLongNames + kLayoutSpouse, {}},
        {QStringLiteral("senior"), kLongNames + QStringLiteral("27 = \"01/01/1940\"\n4 = yes\n"), {}},
        {QStringLiteral("under 18"), kLongNames + QStringLiteral("27 = \"01/01/1992\"\n"), {}},
        {QStringLiteral("sole parent"), kLongNames + QStringLiteral("2444 = yes\n"), {}},
        {QStringLiteral("pre-fill tried"), kLongNames, [] { FrameServices().prefillAttempted = [] { return true; }; }},
    };
    for (const TFurtherState &f : further) {
        QSet<int> left;
        ForEachListedPage([&](int page, const QString &) {
            if (!reached.contains(page))
                left.insert(page);
        });
        if (left.isEmpty())
            break;
        if (f.setUp)
            f.setUp();
        each(f.state, f.preset, false, true, left);
    }
    // Every page the page table lists is shown in some state.
    QStringList unreached;
    ForEachListedPage([&](int page, const QString &className) {
        if (!reached.contains(page))
            unreached << QStringLiteral("%1 %2").arg(page).arg(className);
    });
    EXPECT_TRUE(unreached.isEmpty()) << unreached.size() << " pages never shown:\n"
                                     << unreached.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(shown, 1500);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
}

// The check names the page, the control and the state of a caption that no
// longer fits.
TEST_F(EveryPageLayout, NamesTheCutCaptionItsPageAndState)
{
    Preset(kLongNames);
    ShowFresh(5609);
    ASSERT_EQ(ShownClass(), QStringLiteral("TQSen_03"));
    auto *box = Control<QCheckBox>(QStringLiteral("cbxB"));
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(StateFaults(5609, QStringLiteral("empty"), false), ::testing::IsEmpty());
    box->setText(box->text() + box->text() + box->text());
    const QStringList faults = StateFaults(5609, QStringLiteral("empty"), false);
    ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_THAT(faults[0].toStdString(), ::testing::StartsWith("5609 TQSen_03: cbxB"));
    EXPECT_THAT(faults[0].toStdString(), ::testing::EndsWith("[empty]"));

    // A caption that changes on entering its box is measured as entered:
    // 7905 opens in its first box, which gives every caption its words.
    ShowFresh(7905);
    auto *label = Control<QLabel>(QStringLiteral("StaticTextB"));
    ASSERT_NE(label, nullptr);
    label->resize(label->width(), 20);
    const QStringList entered = StateFaults(7905, QStringLiteral("empty"), true);
    EXPECT_EQ(entered.filter(QStringLiteral("StaticTextB")).filter(QStringLiteral("[empty]")).size(), 1)
        << entered.join(QLatin1Char('\n')).toStdString();
}

// Pictures of the pages whose answers were told apart only by cut texts,
// shown and entered, and of the payment summary table with a downloaded
// row, written to pages/ beside the test program: each page shows whole.
TEST_F(EveryPageLayout, PicturesOfPagesShownAndEntered)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pages");
    ASSERT_TRUE(QDir().mkpath(folder));
    struct TPicture {
        int page;
        QString preset;
        QString step;   // a step of the screen-flow driver, or empty
        QString file;
    };
    const TPicture pictures[] = {
        {3908, kLongNames, QString(), QStringLiteral("3908")},
        {3908, kLongNames, QStringLiteral("click RadioButton2"), QStringLiteral("3908_entered")},
        {5609, kLongNames, QString(), QStringLiteral("5609")},
        {5609, kLongNames, QStringLiteral("click cbxC"), QStringLiteral("5609_entered")},
        {7905, kLongNames, QString(), QStringLiteral("7905")},
        {7905, kLongNames, QStringLiteral("focus TaxEdit2"), QStringLiteral("7905_entered")},
        {504, kLayoutFilled, QString(), QStringLiteral("504_prefilled")},
        // Tables whose titles, rows and columns were cut before.
        {1008, kLongNames, QString(), QStringLiteral("1008")},
        {3609, kLongNames, QString(), QStringLiteral("3609")},
        {5102, kLongNames, QString(), QStringLiteral("5102")},
        {5902, kLongNames, QStringLiteral("focus XGrid1"), QStringLiteral("5902_entered")},
        {6404, kLongNames, QString(), QStringLiteral("6404")},
        {7502, kLongNames, QString(), QStringLiteral("7502")},
        // The spouse summary: its introduction above the boxes, whole.
        {7701, kLongNames + kLayoutSpouse, QString(), QStringLiteral("7701")},
        // The help desk's number in the text.
        {8206, kLongNames, QString(), QStringLiteral("8206")},
        {8218, kLongNames, QString(), QStringLiteral("8218")},
    };
    for (const TPicture &picture : pictures) {
        Preset(picture.preset);
        ShowFresh(picture.page);
        ASSERT_EQ(Shown(), picture.page);
        if (picture.step.startsWith(QLatin1String("focus "))) {
            auto *control = Control<QWidget>(picture.step.section(QLatin1Char(' '), 1));
            ASSERT_NE(control, nullptr) << picture.step.toStdString();
            control->setFocus(Qt::TabFocusReason);
        } else if (!picture.step.isEmpty()) {
            EXPECT_EQ(Step(picture.step), QString()) << picture.file.toStdString();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(PageFaults(picture.page).join(QLatin1Char('\n')), QString()) << picture.file.toStdString();
        const QImage shot = window_->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(folder + QLatin1Char('/') + picture.file + QStringLiteral(".png")));
        if (picture.page == 504) {
            // The downloaded row's notice is on show, whole.
            auto *notice = Control<TTextLbl>(QStringLiteral("AttentionDownloaded"));
            ASSERT_NE(notice, nullptr);
            EXPECT_TRUE(notice->isVisible());
            EXPECT_TRUE(notice->plainText().contains(QLatin1String("amended payment summary")));
        }
    }
}

// The business amount pages in the vision-impaired look: each PP and NPP
// button, captioned with its hint, lies on a row of its own under its line,
// whole; the page scrolls, focus on its total brings it into view, and the
// review notice stays clear of the rows. Without that look, 1708 under
// review keeps its total above the notice with no scrolling. Pictures go to
// pages/ beside the test program.
TEST_F(EveryPageLayout, BusinessAmountPagesShowTheirButtonsAndTotalsWhole)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pages");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const bool vi : {true, false}) {
        VisionImpairedMode = vi;
        for (const int page : {1707, 1708}) {
            Preset(kLongNames);
            TReviewManager::MarkForReview(page == 1707 ? QStringLiteral("TQ11_04") : QStringLiteral("TQ11_05"));
            ShowFresh(page);
            TReviewManager::ClearReview(page == 1707 ? QStringLiteral("TQ11_04") : QStringLiteral("TQ11_05"));
            ASSERT_EQ(Shown(), page);
            QWidget *screen = frame_->CurrentScreen();
            QWidget *notice = screen->findChild<QWidget *>(QStringLiteral("ReviewLabel"));
            ASSERT_TRUE(notice && notice->isVisible()) << page;
            const QString name = QStringLiteral("%1%2").arg(page).arg(vi ? "_vision_impaired" : "_review");
            for (const char *button : {"btnPP", "btnNPP"})
                for (QPushButton *b : screen->findChildren<QPushButton *>())
                    if (b->objectName().startsWith(QLatin1String(button)) && !b->toolTip().isEmpty()) {
                        EXPECT_EQ(b->text(), vi ? b->toolTip() : QString::fromLatin1(button).mid(3));
                        // Under its line in the vision-impaired look, beside it otherwise.
                        const QString key = b->objectName().mid(qstrlen(button));
                        auto *box = screen->findChild<QWidget *>(QStringLiteral("edtNPP") + key);
                        ASSERT_NE(box, nullptr);
                        EXPECT_EQ(b->y() > box->y(), vi) << b->objectName().toStdString();
                    }
            auto *total = screen->findChild<QWidget *>(QStringLiteral("edtNPPTotal"));
            ASSERT_NE(total, nullptr);
            if (vi) {
                total->setFocus(Qt::TabFocusReason);
                QCoreApplication::processEvents();
            }
            const QRect shown(total->mapTo(screen, QPoint(0, 0)), total->size());
            EXPECT_LE(shown.bottom(), notice->y()) << name.toStdString();
            EXPECT_GE(shown.top(), 0) << name.toStdString();
            EXPECT_EQ(PageFaults(page).join(QLatin1Char('\n')), QString()) << name.toStdString();
            EXPECT_TRUE(window_->grab().toImage().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
        }
    }
    VisionImpairedMode = false;
}

// The frame's own dialogs that the interview opens show all their text.
TEST_F(EveryPageLayout, FrameDialogsShowAllTheirText)
{
    QStringList faults;
    for (const bool vi : {false, true}) {
        VisionImpairedMode = vi;
        const QString state = vi ? QStringLiteral(" [vision-impaired]") : QStringLiteral(" [shown]");
        std::vector<std::pair<QString, std::unique_ptr<QDialog>>> dialogs;
        dialogs.emplace_back(QStringLiteral("Notes"), std::make_unique<TNotesForm>());
        dialogs.emplace_back(QStringLiteral("Additional Information"), std::make_unique<TInfoForm>());
        dialogs.emplace_back(QStringLiteral("connect"), std::make_unique<TConnectToInternetForm>());
        for (auto &[name, dialog] : dialogs) {
            dialog->setAttribute(Qt::WA_DeleteOnClose, false);
            dialog->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
            for (const QString &f : test::CutTexts(dialog.get(), dialog.get(), name))
                faults << f + state;
            dialog->hide();
        }
    }
    VisionImpairedMode = false;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace dulo
