/*
 * Drives the verification pages through the shared screen-flow fixture: plain page-to-page moves,
 * text that shows the tax file number and a return address, and the online check behind one page.
 * The request tests run against a loopback TestPeer. Each case queues a scripted reply, presses
 * Next and checks the page reached, the fields set, the message count and what the peer received.
 * A 1 ms timer answers the connect prompt with OK or Cancel while the request waits inside its
 * modal loop.
 */
#include "tests/screens/ScreenFlow.h"

#include "framework/Textlbl.h"
#include "online/base/ServiceSettings.h"
#include "online/screens/VerificationScreens.h"
#include "online/ConnectToInternetForm.h"
#include "online/DuloCommunicator.h"
#include "platform/VersionBlock.h"
#include "store/ErrorCodes.h"
#include "tests/framework/SettingsFileWriter.h"
#include "tests/online/TestPeer.h"

#include <QJsonArray>
#include <QTimer>
#include <QtTest/QTest>

namespace dulo {
namespace {

using ::testing::IsEmpty;

class VerificationScreens : public test::ScreenFlowTest {};

TEST_F(VerificationScreens, SimplePagesOfTheRoad)
{
    // Each case names a start page, a button to press and the page that must follow; RunFlow
    // returns its mismatches, so an empty result means the case passed.
    const test::TFlowCase cases[] = {
        {"lock-out goes back to the declaration", "", 8206, "Next", 8204, "", {}},
        {"number right: other options", "", 8209, "Yes", 8210, "", {}},
        {"number wrong: change it", "", 8209, "No", 8221, "", {}},
        {"baby bonus road: number wrong", "", 7956, "No", 7966, "", {}},
        {"other options lead to printing", "", 8210, "Next", 8103, "", {}},
        {"previous verification leads to sending", "", 8212, "Next", 8213, "", {}},
    };
    for (const test::TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(VerificationScreens, NumberAndPostalAddressShown)
{
    test::SettingsFileWriter settings;
    // The address is written to the settings file the program reads, and the next line confirms
    // that PaperReturnAddress picks it up before any page uses it.
    settings.SetPlain(QStringLiteral("Text\\PaperReturnAddress"), QStringLiteral("Box 1\nTown"));
    EXPECT_EQ(PaperReturnAddress(), QStringLiteral("Box 1\nTown"));
    // Field 1 keeps the spaces as typed, and page 8209 must show it in that form.
    SetFieldStr(1, QStringLiteral("123 456 782"));
    Show(8209);
    EXPECT_TRUE(Control<TTextLbl>(QStringLiteral("TextLbl1"))->plainText().contains(QLatin1String("123 456 782")));
    Show(8210);
    EXPECT_TRUE(Control<TTextLbl>(QStringLiteral("TextLbl1"))->plainText().contains(QLatin1String("Box 1")));
}

class VerificationRequest : public test::ScreenFlowTest {
protected:
    void SetUp() override
    {
        test::ScreenFlowTest::SetUp();
        ClearServerSessionId();
        // A small file with a version block stands in for the program, so the request can read a
        // file version from it through SetRequestProgramFile.
        QFile f(programDir_.filePath(QStringLiteral("dulo")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("program ") +
                BuildVersionBlock({{QStringLiteral("StringFileInfo\\0C0904E4\\FileVersion"), QStringLiteral("1.0.0.7")}}));
        f.close();
        SetRequestProgramFile(f.fileName());
        // The connect prompt is answered as soon as it shows.
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            auto *form = qobject_cast<TConnectToInternetForm *>(QApplication::activeModalWidget());
            if (!form || !form->isVisible())
                return;
            ++prompts_;
            // connect_ picks the answer, so a test can flip it to Cancel between steps without
            // touching the timer.
            QTest::mouseClick(connect_ ? form->OKBtn : form->CancelBtn, Qt::LeftButton);
        });
        // A 1 ms interval keeps polling while the request blocks in the prompt's modal loop.
        watch_.start(1);
    }
    void TearDown() override
    {
        // The timer stops before the fixture is torn down, so it cannot click a form that belongs
        // to the next test.
        watch_.stop();
        SetRequestProgramFile(QString());
        ClearServerSessionId();
        test::ScreenFlowTest::TearDown();
    }

    QTemporaryDir programDir_;
    test::TestPeer peer_;
    // peer_ is declared before settings_ and is therefore constructed first, so Port() is valid
    // when settings_ is built.
    test::PeerSettings settings_{peer_.Port()};
    QTimer watch_;
    bool connect_ = true;
    int prompts_ = 0;
};

TEST_F(VerificationRequest, TheCheckDecidesTheNextPage)
{
    // script is the peer's next reply; reached is the page expected after Next; lodger is the
    // expected value of field 1484; messages is the number of dialogs expected.
    struct Case {
        const char *name;
        QJsonObject script;
        int reached;
        const char *lodger;
        int messages;
    } cases[] = {
        {"first time", QJsonObject{{"f03", "True"}, {"f04", "1"}}, 8207, "Y", 0},
        {"prior lodger", QJsonObject{{"f03", "False"}, {"f04", "2"}}, 8208, "N", 0},
        {"five passwords, first time", QJsonObject{{"f03", "True"}, {"f04", "5"}}, 8206, "", 0},
        {"not on the database", QJsonObject{{"f01", "2081"}, {"omit", QJsonArray{"F03", "F04"}}}, 8209, "", 0},
        {"update required", QJsonObject{{"f01", "3067"}}, 52, "", 0},
        {"stop message", QJsonObject{{"f10", "Information Stop|Lodge on paper."}}, 8205, "", 1},
        {"server error", QJsonObject{{"f01", "1007"}, {"f11", "1007|Service unavailable."}}, 8205, "", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fields and dialogs are cleared per case, so a lodger value or a message from the
        // previous case cannot make this one pass.
        ClearAllFields();
        SetFieldStr(1, QStringLiteral("123 456 782"));
        dialogs_.clear();
        peer_.Next(c.script);
        Show(8205);
        ASSERT_EQ(Step("Next"), "");
        EXPECT_EQ(Shown(), c.reached);
        EXPECT_EQ(GetFieldStr(1484), QLatin1String(c.lodger));
        EXPECT_EQ(GetFieldStr(2155), QStringLiteral("False"));
        EXPECT_EQ(dialogs_.texts().size(), c.messages);
        // The number goes out as X2 without spaces: "123 456 782" becomes "123456782".
        EXPECT_EQ(peer_.LastRequest().value(QLatin1String("params")).toObject().value(QLatin1String("X2")).toString(),
                  QStringLiteral("123456782"));
        // Next must stay usable only when the check keeps the user on 8205; other pages pass this
        // check trivially.
        EXPECT_TRUE(frame_->BtnNext->isEnabled() || c.reached != 8205);
    }
    // A cancelled connect prompt sends nothing and stays.
    const qsizetype sent = peer_.Log().size();
    connect_ = false;
    Show(8205);
    ASSERT_EQ(Step("Next"), "");
    EXPECT_EQ(Shown(), 8205);
    EXPECT_EQ(peer_.Log().size(), sent);
    // Seven cases plus the cancelled attempt give at least eight prompts, one per Next press.
    EXPECT_GE(prompts_, 8);
}

}  // namespace
}  // namespace dulo
