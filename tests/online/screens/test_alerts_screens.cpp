/*
 * Drives the Alerts screens through ScreenFlowTest and checks the screen shown, the dialog texts
 * and the requests a local TestPeer receives. The fixture writes a program file with a version
 * block, names it as the request program file and sets field 1. It clears the server session and
 * the stored alerts response before and after each test, since both are process-wide. A 1 ms timer
 * clicks OK on any visible connect prompt so the flows run unattended, and peer_.Next scripts the
 * next reply. Plain checks of the email and phone rules come first.
 */
#include "tests/screens/ScreenFlow.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "online/ConnectToInternetForm.h"
#include "online/DuloCommunicator.h"
#include "online/base/AlertsData.h"
#include "online/screens/AlertsScreens.h"
#include "platform/VersionBlock.h"
#include "store/ErrorCodes.h"
#include "store/LodgedLock.h"
#include "tests/online/TestPeer.h"

#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

namespace dulo {
namespace {

// gtest prints a vector of std::string element by element, so failing dialog texts show in full.
std::vector<std::string> Texts(const QStringList &list)
{
    std::vector<std::string> out;
    for (const QString &s : list)
        out.push_back(s.toStdString());
    return out;
}

// An email needs one '@' with text on both sides and a dot in the domain, no dot at either end or
// twice in a row, and no '_' in the domain. Only "000" and "112" are refused in these phone
// checks, while "0000" and "11" pass.
TEST(AlertsChecks, EmailAndPhone)
{
    const struct {
        const char *address;
        bool valid;
    } emails[] = {
        {"a@b.c", true},          {"first.last@my-host.com.au", true}, {"@b.c", false},
        {"a@b@c.d", false},       {"a..b@c.d", false},                 {"a.@b.c", false},
        {"a@.b.c", false},        {"a@bc", false},                     {"a@b.c.", false},
        {"a@b_c.d", false},       {".a@b.c", false},                   {"a@b.c..d", false},
    };
    for (const auto &e : emails)
        EXPECT_EQ(AlertsEmailValid(e.address), e.valid) << e.address;
    for (const char *refused : {"000", "112"})
        EXPECT_FALSE(AlertsPhoneValid(refused)) << refused;
    for (const char *passes : {"0000", "0412345678", "11"})
        EXPECT_TRUE(AlertsPhoneValid(passes)) << passes;
}

// A pre-fill reply with ErrorCode 0 and a family name; stored line by line in field 2338, it makes
// screen 390 move on to 391.
const char *const kKeptWithFamilyName =
    "<?xml version=\"1.0\"?>\n"
    "<Root xmlns=\"urn:TestNamespace\" xmlns:Pre1=\"Namespace1\" xmlns:Pre2=\"Namespace2\">\n"
    "<PrefillProxyResponse xmlns=\"urn:svc\"><ErrorCode>0</ErrorCode>\n"
    "<ITRResponse xmlns=\"urn:data\">\n<ITRData>\n<Client>\n<ClientDetail>\n"
    "<FamilyName><Value>Lee</Value></FamilyName>\n"
    "</ClientDetail>\n</Client>\n</ITRData>\n</ITRResponse>\n</PrefillProxyResponse>\n</Root>";

class AlertsScreens : public test::ScreenFlowTest {
protected:
    void SetUp() override
    {
        test::ScreenFlowTest::SetUp();
        ClearServerSessionId();
        TAlertsData::Instance().ClearResponse();
        QFile f(programDir_.filePath(QStringLiteral("dulo")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("program " + BuildVersionBlock({{"StringFileInfo\\0C0904E4\\FileVersion", "2008.1.0.848"}}));
        f.close();
        SetRequestProgramFile(f.fileName());
        SetFieldStr(1, QStringLiteral("123 456 782"));
        // The connect prompt is answered as soon as it shows.
        QObject::connect(&watch_, &QTimer::timeout, [] {
            auto *form = qobject_cast<TConnectToInternetForm *>(QApplication::activeModalWidget());
            if (form && form->isVisible())
                QTest::mouseClick(form->OKBtn, Qt::LeftButton);
        });
        watch_.start(1);
    }
    void TearDown() override
    {
        watch_.stop();
        SetRequestProgramFile(QString());
        ClearServerSessionId();
        TAlertsData::Instance().ClearResponse();
        test::ScreenFlowTest::TearDown();
    }
    // The peer logs each request it receives, so the count shows whether a step connected at all.
    int Requests() { return int(peer_.Log().size()); }
    void Retrieve(const QString &pic)
    {
        ShowFresh(392);
        Control<TTaxEdit>("edtPIC")->setText(pic);
        Click(Control<QPushButton>("AlertsButton"));
        // Queued events run now, so the retrieval has finished before the test checks its outcome.
        QCoreApplication::sendPostedEvents();
    }
    void Choose(const char *radio, const char *box = nullptr, const QString &text = {})
    {
        QTest::mouseClick(Control<QRadioButton>(radio), Qt::LeftButton);
        if (box)
            Control<TTaxEdit>(box)->setText(text);
    }

    QTemporaryDir programDir_;
    test::TestPeer peer_;
    // Built from peer_'s port, and declared after peer_ so that the peer already exists when this
    // is made.
    test::PeerSettings settings_{peer_.Port()};
    QTimer watch_;
};

TEST_F(AlertsScreens, EntryAndTheLodgedQuestion)
{
    // Screen 390 stays put until a kept pre-fill reply is present. Fields 1478, 1479, 1490, the
    // lodged marker and a stored PIC then make the return lodged, so Yes on 391 asks first.
    // dialogs_.answer sets the reply the next box gets.
    ShowFresh(390);
    EXPECT_EQ(Shown(), 390);
    SetFieldLst(2338, QString::fromLatin1(kKeptWithFamilyName).split('\n'));
    ShowFresh(390);
    EXPECT_EQ(Shown(), 391);

    // A lodged return: the question, No stays on 391.
    SetFieldStr(1478, "01/08/2008");
    SetFieldStr(1479, "R1");
    SetFieldStr(1490, "10:00");
    SetLodgedMarker();
    SetFieldStr(1482, "0123456789ABCDEF");
    dialogs_.answer(mrNo);
    ASSERT_EQ(Step("Yes"), "");
    EXPECT_EQ(Texts(dialogs_.texts()), Texts({"You will automatically be unsubscribed from Alerts within 48 \u2013 72 "
                                              "hours after lodging your tax return. Click Yes if you still wish to "
                                              "continue."}));
    EXPECT_EQ(Shown(), 391);
    dialogs_.answer(mrYes);
    ASSERT_EQ(Step("Yes"), "");
    EXPECT_EQ(Shown(), 392);
    // Going on after the question clears the stored PIC and makes the PIC box editable again.
    EXPECT_TRUE(GetFieldStr(1482).isEmpty());
    EXPECT_FALSE(Control<TTaxEdit>("edtPIC")->isReadOnly());

    // The way back: through the history when entered by a button, else the summary.
    struct {
        const char *name;
        bool button;
        int reached;
    } back[] = {{"entered by a button", true, 203}, {"from the interview", false, 350}};
    for (const auto &c : back) {
        SCOPED_TRACE(c.name);
        if (c.button)
            SetFieldChecked(2365);
        else
            SetFieldUnchecked(2365);
        ShowFresh(391);
        // With 2365 checked, No goes back along this history to 203; unchecked, it goes to 350.
        // Either way 2365 ends unchecked.
        InterviewHistory = {203, 391};
        ASSERT_EQ(Step("No"), "");
        EXPECT_EQ(Shown(), c.reached);
        EXPECT_FALSE(FieldChecked(2365));
    }
}

TEST_F(AlertsScreens, SubscribeThenChange)
{
    // 15 characters are refused before connecting.
    Retrieve("0123456789ABCDE");
    EXPECT_EQ(Texts(dialogs_.texts()), Texts({"The password you have entered is invalid. Please re-enter."}));
    EXPECT_EQ(Requests(), 0);
    dialogs_.clear();

    Retrieve("0123456789ABCDEF");
    // Printing the dialog count helps explain a failure to reach 393.
    ASSERT_EQ(Shown(), 393) << Texts(dialogs_.texts()).size();
    EXPECT_EQ(peer_.LastRequest().value("alerts").toObject().value("req/PIC").toString(), "0123456789ABCDEF");
    EXPECT_EQ(GetFieldStr(1482), "0123456789ABCDEF");
    EXPECT_EQ(Control<TTaxEdit>("subscriptionStatus")->text(), "Not subscribed");
    EXPECT_FALSE(Control<QRadioButton>("unsubscribeRadio")->isEnabled());
    Choose("emailRadio", "emailEditBox", "ann@example.com");
    ASSERT_EQ(Step("Next"), "");
    EXPECT_EQ(peer_.LastRequest().value("action").toString(), "Add");
    ASSERT_EQ(Shown(), 394);
    EXPECT_EQ(Control<TTextLbl>("subscriptionDetails")->plainText().trimmed(),
              "You are subscribed for email alerts to ann@example.com");

    // Subscribed now: the same address is stopped and the box emptied.
    Retrieve("0123456789ABCDEF");
    ASSERT_EQ(Shown(), 393);
    EXPECT_EQ(Control<TTaxEdit>("subscriptionStatus")->text(), "You are subscribed for email alerts to ann@example.com");
    Choose("emailRadio", "emailEditBox", "ann@example.com");
    dialogs_.clear();
    ASSERT_EQ(Step("Next"), "");
    EXPECT_EQ(Shown(), 393);
    EXPECT_EQ(Texts(dialogs_.texts()),
              Texts({"The email address entered is the same email address stored against your subscription. Please "
                     "enter a different email address or choose another action."}));
    EXPECT_TRUE(Control<TTaxEdit>("emailEditBox")->text().isEmpty());

    // A refused change (stale count) leads to 395; Yes retrieves again and
    // the next update sends the new count.
    Choose("smsRadio", "smsEditBox", "0412345678");
    // The scripted APE020 reply refuses the update and leads to 395; after Yes and a fresh
    // retrieval, the next update sends an update count of "1".
    peer_.Next({{"messageCode", "APE020"}});
    ASSERT_EQ(Step("Next"), "");
    ASSERT_EQ(Shown(), 395);
    ASSERT_EQ(Step("Yes"), "");
    EXPECT_EQ(Shown(), 392);
    Retrieve("0123456789ABCDEF");
    ASSERT_EQ(Shown(), 393);
    Choose("smsRadio", "smsEditBox", "0412345678");
    ASSERT_EQ(Step("Next"), "");
    EXPECT_EQ(peer_.LastRequest().value("alerts").toObject().value("req/UpdateRequestData/UpdateCount/Value").toString(),
              "1");
    EXPECT_EQ(Shown(), 394);
}

TEST_F(AlertsScreens, ServiceCodesAndFailureBoxes)
{
    const QString tail = "\nIf you wish to try again, click ''OK''.\nIf you wish to try later, click ''Cancel''.";
    struct {
        const char *name;
        QJsonObject script;
        TModalResult answer;
        int reached;
        QString message;
    } cases[] = {
        {"3052 sends to verification", {{"errorCode", 3052}}, mrNone, 320, {}},
        {"5041 stays", {{"errorCode", 5041}, {"ErrorMessage", "Try later."}}, mrNone, 392, "Try later."},
        {"other code, OK stays", {{"errorCode", 1007}, {"ErrorMessage", "Busy."}}, mrOk, 392,
         "An error has occurred during the download process \u2013 Alerts\n1007: Busy." + tail},
        // Page 324 without a download in this run turns into the pre-fill offer.
        {"other message, Cancel to 324", {{"messageCode", "APE999"}, {"description", "No."}}, mrCancel, 310,
         "An error has occurred during the download process \u2013 Alerts\nAPE999: No." + tail},
        {"fault", {{"fault", "Down"}}, mrOk, 392,
         "An error has occurred during the download process \u2013 Alerts\n1030: Unknown Exception" + tail},
    };
    // Each case scripts one reply. 3052 goes to 320 and ticks 2370, and 5041 shows only the
    // service's own message. Any other code or message shows the general box with "code: message"
    // and the retry lines, where OK stays on 392. A fault shows 1030 Unknown Exception.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // 2370 is unchecked first because only the 3052 case should tick it, and a tick left from
        // an earlier case would hide a failure.
        SetFieldUnchecked(2370);
        dialogs_.clear();
        if (c.answer != mrNone)
            dialogs_.answer(c.answer);
        peer_.Next(c.script);
        Retrieve("0123456789ABCDEF");
        EXPECT_EQ(Shown(), c.reached);
        EXPECT_EQ(Texts(dialogs_.texts()), Texts(c.message.isEmpty() ? QStringList() : QStringList{c.message}));
        EXPECT_EQ(FieldChecked(2370), c.reached == 320);
    }
}

TEST_F(AlertsScreens, ScreenshotOfTheSubscriptionPage)
{
    Retrieve("0123456789ABCDEF");
    ASSERT_EQ(Shown(), 393);
    Choose("emailRadio", "emailEditBox", "ann@example.com");
    // Pending layout and paint events run before the grab, so the picture shows the chosen radio
    // button and the typed address.
    QApplication::processEvents();
    const QPixmap picture = window_->grab();
    // The picture is saved beside the test executable.
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + "/alerts_page_393.png"));
    const QFont arial("Arial");
    // The radio buttons use Arial, which on this system must resolve to Liberation Sans.
    EXPECT_EQ(QFontInfo(Control<QRadioButton>("emailRadio")->font()).family(), QFontInfo(arial).family());
    EXPECT_EQ(QFontInfo(arial).family(), "Liberation Sans");
}

}  // namespace
}  // namespace dulo
