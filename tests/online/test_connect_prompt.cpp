// The connect-to-the-internet prompt, offscreen.
#include "../framework/SettingsFileWriter.h"
#include "framework/FrameServices.h"
#include "framework/HyperlinksFormUnit.h"
#include "framework/Textlbl.h"
#include "online/ConnectToInternetForm.h"
#include "online/DuloCommunicator.h"
#include "store/ProgramState.h"
#include "store/VariableManager.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace dulo;

namespace {

// Runs `act` and hands the modal dialog of type T it opens to `answer`.
template <class T> int WithModal(const std::function<void()> &act, const std::function<void(T *)> &answer)
{
    // Counts the dialogs that were answered, so a caller can check that exactly one appeared, or
    // none.
    int shown = 0;
    QTimer watch;
    watch.setInterval(1);
    // act() blocks in the dialog's own event loop, and the timer still fires inside that loop,
    // which is how the answer gets in.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopping before answering keeps one dialog from being answered twice while it closes.
        watch.stop();
        ++shown;
        answer(dialog);
    });
    watch.start();
    act();
    watch.stop();
    return shown;
}

class ConnectPrompt : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The URL set here is the one the prompt's single link must carry.
        settings_.SetPlain(QStringLiteral("Text\\OnlineSafetyURL"), QStringLiteral("https://safety.example/online"));
        // The program sets its text variables at start-up.
        TVariableManager::SetVariable(QStringLiteral("@TaxYear"), QStringLiteral("2008"));
    }
    // VisionImpairedMode is global, so it is reset to keep later tests in the plain mode.
    void TearDown() override { VisionImpairedMode = false; }
    test::SettingsFileWriter settings_;
};

TEST_F(ConnectPrompt, ShowsTheAdviceAndTheSafetyLinkInArialMetrics)
{
    TConnectToInternetForm form;
    form.show();
    QApplication::processEvents();
    // The title takes its year from the @TaxYear variable set in SetUp.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Dulo 2008"));
    const QString text = form.TextLbl->plainText();
    EXPECT_TRUE(text.contains(QLatin1String("Connect to the internet now, then click OK to continue.")));
    EXPECT_TRUE(text.contains(QLatin1String("Ensure your online security")));
    ASSERT_EQ(form.TextLbl->LinkCount(), 1);
    EXPECT_EQ(form.TextLbl->GetLink(0).URL, QStringLiteral("https://safety.example/online"));
    EXPECT_TRUE(form.OKBtn->isDefault());

    // Pixels with a gray level below 96 count as dark; more than 500 of them shows the text was
    // actually painted.
    const QImage shot = form.grab().toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, y)) < 96;
    EXPECT_GT(dark, 500) << "the text is drawn";
    // "Arial" resolves to a face with its metrics.
    const QFont arial(QStringLiteral("Arial"), 10);
    // This depends on the machine mapping Arial to Liberation Sans, which the following check then
    // confirms has the same widths.
    EXPECT_EQ(QFontInfo(arial).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontMetrics(arial).horizontalAdvance(QStringLiteral("Ensure your online security")),
              QFontMetrics(QFont(QStringLiteral("Liberation Sans"), 10))
                  .horizontalAdvance(QStringLiteral("Ensure your online security")));
}

TEST_F(ConnectPrompt, OnlyOkGoesOn)
{
    // Each entry closes the prompt in a different way; only OK and Enter on the default OK button
    // may return true.
    const std::pair<const char *, std::function<void(TConnectToInternetForm *)>> cases[] = {
        {"OK", [](TConnectToInternetForm *f) { QTest::mouseClick(f->OKBtn, Qt::LeftButton); }},
        {"Cancel", [](TConnectToInternetForm *f) { QTest::mouseClick(f->CancelBtn, Qt::LeftButton); }},
        {"closed", [](TConnectToInternetForm *f) { f->close(); }},
        {"Escape", [](TConnectToInternetForm *f) { QTest::keyClick(f, Qt::Key_Escape); }},
        {"Enter", [](TConnectToInternetForm *f) { QTest::keyClick(f->OKBtn, Qt::Key_Return); }},
    };
    for (const auto &[name, act] : cases) {
        bool result = false;
        // Each way of closing must show the prompt exactly once.
        EXPECT_EQ(WithModal<TConnectToInternetForm>([&] { result = AskToConnectToInternet(); }, act), 1) << name;
        EXPECT_EQ(result, QLatin1String(name) == QLatin1String("OK") || QLatin1String(name) == QLatin1String("Enter"))
            << name;
    }
}

TEST_F(ConnectPrompt, VisionImpairedLabelLeadsAndAltHListsTheLink)
{
    VisionImpairedMode = true;
    QStringList opened;
    // The web opener is replaced so that choosing a link records the address instead of opening
    // it.
    SetWebOpener([&](const QString &address) { opened << address; });
    TConnectToInternetForm form;
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(form.TextLbl->mode(), tlmVisionImpaired);
    // In this mode the label takes tab focus, with OK next in the chain, so keyboard users reach
    // the text first.
    EXPECT_TRUE(form.TextLbl->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(form.TextLbl->nextInFocusChain(), form.OKBtn);

    const int shown = WithModal<THyperlinksForm>(
        [&] { QTest::keyClick(form.TextLbl, Qt::Key_H, Qt::AltModifier); },
        [](THyperlinksForm *links) {
            ASSERT_EQ(links->hyperlinksListBox->count(), 1);
            links->hyperlinksListBox->setCurrentRow(0);
            // The okay button is enabled by hand here, before the click that opens the selected
            // link.
            links->okayButton->setEnabled(true);
            QTest::mouseClick(links->okayButton, Qt::LeftButton);
        });
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://safety.example/online")});
    // The opener is reset so later code opens links normally.
    SetWebOpener(nullptr);

    // Without the mode Alt+H does nothing here.
    VisionImpairedMode = false;
    TConnectToInternetForm plain;
    plain.show();
    EXPECT_EQ(WithModal<THyperlinksForm>([&] {
                  QTest::keyClick(plain.TextLbl, Qt::Key_H, Qt::AltModifier);
                  // Events are processed inside act so that a hyperlinks form would have had its
                  // chance to appear before the count is taken.
                  QApplication::processEvents();
              },
                                         [](THyperlinksForm *l) { l->reject(); }),
              0);
}

}  // namespace
