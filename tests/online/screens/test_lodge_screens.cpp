// The verification forms, the password page, the sending page and the
// pages its reply leads to, walked as a user does; the requests go to the
// test peer over TLS on the loopback.
#include "tests/screens/ScreenFlow.h"

#include "framework/HelpViewer.h"
#include "framework/SharedUIRoutines.h"
#include "framework/base/HelpMapping.h"
#include "framework/Textlbl.h"
#include "online/ConnectToInternetForm.h"
#include "online/DuloCommunicator.h"
#include "online/screens/LodgeOutcomeScreens.h"
#include "online/screens/LodgeScrJ.h"
#include "online/screens/LodgeScreens.h"
#include "online/screens/ScreenPrint.h"
#include "platform/VersionBlock.h"
#include "store/ErrorCodes.h"
#include "store/LodgedLock.h"
#include "store/SaveOpen.h"
#include "tests/framework/SettingsFileWriter.h"
#include "tests/online/TestPeer.h"

#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QPrinter>
#include <QProgressBar>
#include <QSet>
#include <QStringEncoder>
#include <QTimer>
#include <QtTest/QTest>

namespace dulo {
namespace {

using ::testing::IsEmpty;

// A return ready to lodge: names, birth date, address and contact.
const QString kReturn = QStringLiteral(
    "1 = \"123 456 782\"\n7 = \"Sample\"\n576 = \"Ann\"\n577 = \"Mary\"\n8 = \"Ann\"\n27 = \"01/02/1960\"\n"
    "11 = \"1 Main St\"\n13 = \"Town\"\n14 = \"ACT\"\n15 = \"2600\"\n28 = \"02\"\n29 = \"62000000\"\n");

// Returns the plain text of the named label on the given screen, or an empty string when no screen
// is shown; with a screen, the label must exist, as Find's result is used directly.
QString LabelText(TChildForm *screen, const char *name)
{
    return screen ? screen->Find<TTextLbl>(QLatin1String(name))->plainText() : QString();
}

// ---- checks that never connect ------------------------------------------------------

class LodgeScreens : public test::ScreenFlowTest {
protected:
    // A 1 ms timer polls for a modal connect prompt while the test runs, including inside nested
    // event loops; any prompt found is counted and cancelled so the test goes on, and TearDown
    // fails the test if the count is not zero.
    void SetUp() override
    {
        test::ScreenFlowTest::SetUp();
        // Nothing here may connect: a connect prompt is counted and cancelled.
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            auto *form = qobject_cast<TConnectToInternetForm *>(QApplication::activeModalWidget());
            // The active modal widget may be some other dialog, or a connect form that is not
            // shown yet; only a visible connect form is counted and cancelled.
            if (!form || !form->isVisible())
                return;
            ++prompts_;
            QTest::mouseClick(form->CancelBtn, Qt::LeftButton);
        });
        watch_.start(1);
    }
    void TearDown() override
    {
        // The timer is stopped before the count is checked, so no prompt can be counted after the
        // check.
        watch_.stop();
        EXPECT_EQ(prompts_, 0);
        test::ScreenFlowTest::TearDown();
    }
    QTimer watch_;
    int prompts_ = 0;
};

TEST_F(LodgeScreens, FormChecksKeepTheUserOnTheForm)
{
    const QString email =
        QStringLiteral("Enter a valid email address in the form: jsmith@example.com.au. If you do not have an email "
                       "address, leave this field blank.");
    // Each case presets kReturn, shows its start page, runs its semicolon-separated steps and
    // compares the page reached, the field values listed and the exact dialog texts; a failing
    // form check keeps the start page, as every case with a message shows.
    const test::TFlowCase cases[] = {
        {"no family name", kReturn, 8207, "set edFamilyName \"\"; Next", 8207, "", {"Family name must be entered."}},
        {"area code alone", kReturn, 8207, "set edPhone \"\"; Next", 8207, "",
         {"If an area code is entered, then a phone number must also be entered."}},
        {"phone alone", kReturn, 8207, "set edAreaCode \"\"; Next", 8207, "",
         {"If a phone number is entered, then an area code must also be entered."}},
        {"e-mail ends with a dot", kReturn, 8207, "set edEmail ann@example.com.; Next", 8207, "", {email}},
        {"e-mail dot right after @", kReturn, 8207, "set edEmail ann@.example.com; Next", 8207, "", {email}},
        {"prior lodger without a name", kReturn, 8208, "set edNoticeName \"\"; Next", 8208, "",
         {"Name must be entered as shown on your notice of assessment."}},
        {"prior lodger without a date", kReturn, 8208, "Next", 8208, "",
         {"Date of issue must be entered as shown on your notice of assessment."}},
        {"date that does not exist", kReturn, 8208, "choose cmbDay 31; choose cmbMonth February; choose cmbYear 2007; Next",
         8208, "2445 = yes", {"'31/02/2007' is not a valid date."}},
        {"sequence number short", kReturn, 8208,
         "choose cmbDay 01; choose cmbMonth March; choose cmbYear 2007; set edJob 12345; set edSequence 123; Next",
         8208, "2445 = no", {"Sequence number must be entered as shown on your notice of assessment."}},
        {"first name not on the notice", kReturn, 8208,
         "set edFirstName Anne; choose cmbDay 01; choose cmbMonth March; choose cmbYear 2007; set edJob 123456; "
         "set edSequence 123; Next",
         8208, "",
         {"The First name you have entered does not match your first name as shown on the\nnotice of assessment you "
          "are using to verify your identity. Only the First name is\nrequired – see the example on the verification "
          "screen. You must correct this before\nyou can verify your identity with the Quarbel."}},
        {"change number or birth date", kReturn, 8207, "click btnChange", 8221, "", {}},
        {"baby bonus road: change", kReturn, 7954, "click btnChange", 7966, "", {}},
        {"pre-fill road: change", kReturn, 313, "click btnChange", 325, "", {}},
        {"postal address", kReturn, 8208, "click btnPostal", 203, "1333 = yes", {}},
        {"change: number missing", kReturn, 8221, "set edTFN \"\"; Next", 8221, "", {"Tax file number must be entered."}},
        {"change: birth date missing", kReturn, 8221, "set edDOB \"\"; Next", 8221, "", {"Date of birth must be entered."}},
        {"change done", kReturn, 8221, "Next", 8201, "", {}},
        // The auto-completion's verification pages lead to the manual entry.
        {"baby bonus road: change done", kReturn, 7966, "Next", 7933, "", {}},
        {"password page goes to sending", kReturn, 8211, "Next", 8213, "", {}},
        {"baby bonus password page", kReturn, 7958, "Next", 7933, "", {}},
        {"number wrong: change it", kReturn, 8214, "No", 8221, "", {}},
        {"baby bonus: number wrong", kReturn, 7961, "No", 7966, "", {}},
        {"number right: password error", kReturn, 8214, "Yes", 8215, "", {}},
        {"password error: enter it again", kReturn, 8215, "Next", 8213, "", {}},
        {"password error: new password", kReturn, 8215, "click btnNewPassword", 8205, "", {}},
        {"lodged before: print", kReturn, 8216, "Next", 8103, "", {}},
        {"lodgment error: again", kReturn, 8217, "Next", 8213, "", {}},
        {"help desk: declaration", kReturn, 8218, "Next", 8204, "", {}},
        {"help desk: preview", kReturn, 8218, "click btnPreview", 8103, "", {}},
        {"receipt: thanks", kReturn, 8219, "Next", 8220, "", {}},
        {"thanks: estimate", kReturn, 8220, "Next", 8101, "", {}},
        {"sending: new password", kReturn, 8213, "click btnNewPassword", 8205, "", {}},
    };
    // RunFlow returns the case's mismatches, so an empty list means the case passed.
    for (const test::TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(LodgeScreens, SmallRules)
{
    // An empty address is valid; as the other cases show, an address also needs a non-empty part
    // before a single @, and a domain after it with at least one dot, no empty part between dots,
    // and no dot at either end.
    const std::pair<const char *, bool> emails[] = {
        {"", true},           {"ann@example.com", true}, {"@example.com", false}, {"ann@example.", false},
        {"a@b@example.com", false}, {"ann@example..com", false}, {"ann@.example.com", false}, {"ann@example", false},
    };
    for (const auto &[address, valid] : emails)
        EXPECT_EQ(LodgerEmailValid(QLatin1String(address)), valid) << address;
    // Case is ignored and the first name may come after other names, as "Mary Ann Sample" with
    // "Ann" shows; "Anne" does not match "Ann", and neither does " Sample Ann ".
    const std::tuple<const char *, const char *, bool> names[] = {
        {"Mary Ann Sample", "Ann", true}, {"Ann Sample", "ann", true}, {"Anne Sample", "Ann", false},
        {" Sample Ann ", "Ann", false},
    };
    for (const auto &[notice, first, matches] : names)
        EXPECT_EQ(TLodgeScrE::NameMatches(QLatin1String(notice), QLatin1String(first)), matches) << notice;

    // The pre-fill road shows the same forms.
    Preset(kReturn);
    // Pages 313 and 314 of the pre-fill road must open the TLodgeScrD and TLodgeScrE forms.
    Show(313);
    EXPECT_EQ(ShownClass(), "TLodgeScrD");
    Show(314);
    EXPECT_EQ(ShownClass(), "TLodgeScrE");
    // Typing into a date box finds the item.
    auto *month = Control<QComboBox>(QStringLiteral("cmbMonth"));
    // The combo box needs focus for keyClicks to reach its type-ahead search; the lower-case "may"
    // must still select "May".
    month->setFocus();
    QTest::keyClicks(month, QStringLiteral("may"));
    EXPECT_EQ(month->currentText(), QStringLiteral("May"));

    // The registered name: all three names for a first-time lodger.
    SetFieldStr(1484, QStringLiteral("Y"));
    SetFieldStr(1471, QStringLiteral("Sample"));
    SetFieldStr(1472, QStringLiteral("Ann"));
    EXPECT_EQ(TLodgeScrH::RegisteredName(), QStringLiteral("Ann Sample"));
    SetFieldStr(1484, QStringLiteral("N"));
    SetFieldStr(1472, QStringLiteral("MARY ANN SAMPLE"));
    EXPECT_EQ(TLodgeScrH::RegisteredName(), QStringLiteral("MARY ANN SAMPLE"));

    // The password never reaches the saved file.
    SetFieldStr(1482, QStringLiteral("0123456789ABCDEF"));
    SetFieldStr(1481, QStringLiteral("R1"));
    // The file image is built with both the password 1482 and the reference 1481 set and read back
    // into cleared fields: the reference comes back, the password does not.
    const QByteArray plain = TDuloFile::BuildPlainData();
    ClearAllFields();
    TDuloFile::ReadPlainData(plain, QStringLiteral("X.TAX"));
    EXPECT_TRUE(FieldIsEmpty(1482));
    EXPECT_EQ(GetFieldStr(1481), QStringLiteral("R1"));
}

TEST_F(LodgeScreens, FeedbackPageOpensOnlyOverHttp)
{
    QStringList opened;
    // The shell opener is replaced so no browser starts; each URL is recorded and reported as
    // opened.
    SetShellOpenerForTesting([&](const QUrl &url) {
        opened << url.toString();
        return true;
    });
    test::SettingsFileWriter settings;
    // Only the http and https addresses may open; the file and javascript addresses must make
    // OpenFeedbackPage return false without reaching the opener.
    const std::pair<const char *, bool> addresses[] = {
        {"https://feedback.example/dulo", true}, {"http://feedback.example/x", true},
        {"file:///bin/sh", false},              {"javascript:alert(1)", false},
    };
    for (const auto &[address, opens] : addresses) {
        settings.SetPlain(QStringLiteral("Text\\FeedbackURL"), QLatin1String(address));
        opened.clear();
        EXPECT_EQ(OpenFeedbackPage(), opens) << address;
        EXPECT_EQ(opened.size(), opens ? 1 : 0) << address;
    }
    // Two addresses are set, the plain one and the vision-impaired one, so the list checked at the
    // end shows which one each click used: 8220 uses the plain one, 8219 in vision-impaired mode
    // uses the other, and the label link, clicked after the mode is reset, uses the plain one
    // again.
    settings.SetPlain(QStringLiteral("Text\\FeedbackURL"), QStringLiteral("https://feedback.example/dulo"));
    settings.SetPlain(QStringLiteral("Text\\FeedbackURLVision"), QStringLiteral("https://feedback.example/text"));
    Preset(kReturn);
    opened.clear();
    Show(8220);
    ASSERT_EQ(Step("click btnFeedback"), "");
    VisionImpairedMode = true;
    Show(8219);
    ASSERT_EQ(Step("click btnFeedback"), "");
    VisionImpairedMode = false;
    // A click on the information text opens the page too.
    auto *text = Control<TTextLbl>(QStringLiteral("lblFeedback"));
    // The label is rendered first so its link rectangles are laid out before ScreenLinkCount and
    // the click use them.
    QImage laidOut(text->size(), QImage::Format_RGB32);
    text->render(&laidOut);
    ASSERT_EQ(text->ScreenLinkCount(), 1);
    QTest::mouseClick(text, Qt::LeftButton, {}, text->GetScreenLink(0).Rect.center());
    // The opener is restored before the check because the lambda holds a reference to the local
    // list.
    SetShellOpenerForTesting({});
    EXPECT_EQ(opened, QStringList({"https://feedback.example/dulo", "https://feedback.example/text",
                                   "https://feedback.example/dulo"}));
}

TEST_F(LodgeScreens, PrivacyLinkIsAHelpLink)
{
    Preset(kReturn);
    Show(8213);
    // On the sending page 8213, TextLbl5 holds the privacy link.
    auto *label = Control<TTextLbl>(QStringLiteral("TextLbl5"));
    ASSERT_NE(label, nullptr);
    QImage image(label->size(), QImage::Format_RGB32);
    // Rendering computes the jump rectangles and fills the image that the colour checks below
    // read.
    label->render(&image);
    ASSERT_EQ(label->JumpCount(), 1);
    const TJump link = label->GetJump(0);
    EXPECT_EQ(link.JumpID, 574);
    EXPECT_EQ(link.Caption, QStringLiteral("Privacy information"));
    // Drawn in the links' blue, the text before it in black.
    auto inks = [&](const QRect &area) {
        QSet<QRgb> found;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.valid(x, y) && image.pixel(x, y) != label->Color().rgb())
                    found.insert(image.pixel(x, y));
        return found;
    };
    EXPECT_TRUE(inks(link.Rect).contains(qRgb(0, 0, 255)));
    // The strip left of the link, at the same top and height, must hold no pure blue, so only the
    // link is drawn in the link colour.
    EXPECT_FALSE(inks(QRect(0, link.Rect.top(), link.Rect.left(), link.Rect.height())).contains(qRgb(0, 0, 255)));
    // A click opens its help page.
    TDuloHelpViewer::Instance()->hide();
    QTest::mouseClick(label, Qt::LeftButton, {}, link.Rect.center());
    EXPECT_TRUE(TDuloHelpViewer::Instance()->isVisible());
    // Jump 574 must open the help page that HelpPageURL gives for "574" with the argument 1.
    EXPECT_EQ(TDuloHelpViewer::Instance()->CurrentAddress(), HelpPageURL(QStringLiteral("574"), 1));
    TDuloHelpViewer::Instance()->hide();
}

// ---- against the peer -----------------------------------------------------------------

class LodgmentRoad : public test::ScreenFlowTest {
protected:
    void SetUp() override
    {
        test::ScreenFlowTest::SetUp();
        ClearServerSessionId();
        QFile f(programDir_.filePath(QStringLiteral("dulo")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("program ") +
                BuildVersionBlock({{QStringLiteral("StringFileInfo\\0C0904E4\\FileVersion"), QStringLiteral("1.0.0.7")}}));
        f.close();
        // TearDown sets the program file back to an empty path and clears the session id again, so
        // nothing carries over into the next test.
        SetRequestProgramFile(f.fileName());
        // The connect prompt is answered as soon as it shows.
        QObject::connect(&watch_, &QTimer::timeout, [this] {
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
        test::ScreenFlowTest::TearDown();
    }

    // A fresh saved return, shown on the sending page with the password typed.
    void ReadyToSend(const QString &password = QStringLiteral("0123456789ABCDEF"))
    {
        Preset(kReturn);
        TypedTaxFileNumber = GetFieldStr(1);
        CurrentReturnFileName = FilePath(QStringLiteral("RETURN.TAX"));
        ASSERT_TRUE(SaveReturnFile(CurrentReturnFileName));
        ShowFresh(8213);
        ASSERT_EQ(ShownClass(), "TLodgeScrJ");
        ASSERT_EQ(Step(QStringLiteral("type edtPIC ") + password), "");
        dialogs_.clear();
    }
    // The click may leave work posted to the event queue; flushing it lets the page change and
    // dialogs happen before the checks.
    void Lodge() { ASSERT_EQ(Step("click btnLodge"), ""); QCoreApplication::sendPostedEvents(); }
    // Several steps separated by ";"; the first failure's text.
    std::string Steps(const QString &steps)
    {
        for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (const QString failed = Step(step); !failed.isEmpty())
                return failed.toStdString();
        return {};
    }
    // The tests expect Next, Back and Cancel all enabled again after each outcome, whichever page
    // it reaches.
    bool ButtonsEnabled() const
    {
        return frame_->BtnNext->isEnabled() && frame_->BtnPrev->isEnabled() && frame_->BtnCancel->isEnabled();
    }
    // Returns the kind of each logged request, taken from its X1 parameter, oldest first.
    QStringList Requests()
    {
        QStringList kinds;
        for (const QJsonObject &e : peer_.Log())
            kinds << e.value(QLatin1String("params")).toObject().value(QLatin1String("X1")).toString();
        return kinds;
    }

    QTemporaryDir programDir_;
    test::TestPeer peer_;
    // Members are built in declaration order, so peer_ already exists when settings_ reads its
    // port.
    test::PeerSettings settings_{peer_.Port()};
    QTimer watch_;
};

TEST_F(LodgmentRoad, FromTheDeclarationToTheReceipt)
{
    Preset(kReturn);
    TypedTaxFileNumber = GetFieldStr(1);
    // A password is preset before registering; the one the registration issues replaces it, and
    // that is the one the rest of the test uses.
    SetFieldStr(1482, QStringLiteral("FEDCBA9876543210"));

    // Unsaved: the box, and the declaration stays.
    Show(8204);
    ASSERT_EQ(Step("Yes"), "");
    EXPECT_EQ(Shown(), 8204);
    EXPECT_EQ(dialogs_.texts(), QStringList({"Your tax return must be saved before it can be lodged.\nYou can do this "
                                             "by clicking on the third button of the toolbar at the top"}));
    EXPECT_TRUE(peer_.Log().isEmpty());
    EXPECT_TRUE(window_->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/lodgment_8204.png")));

    CurrentReturnFileName = FilePath(QStringLiteral("RETURN.TAX"));
    ASSERT_TRUE(SaveReturnFile(CurrentReturnFileName));
    dialogs_.clear();
    ASSERT_EQ(Step("Yes"), "");
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(Shown(), 8205);
    // Next queues the peer's reply to the following request; this reply takes 8205 on to 8207 and
    // leaves 1484 as "Y", which marks a first-time lodger.
    peer_.Next(QJsonObject{{"f03", "True"}, {"f04", "0"}});
    ASSERT_EQ(Step("Next"), "");
    ASSERT_EQ(Shown(), 8207);
    EXPECT_EQ(GetFieldStr(1484), QStringLiteral("Y"));
    EXPECT_EQ(Control<TTaxEdit>(QStringLiteral("edFamilyName"))->text(), QStringLiteral("Sample"));
    // The e-mail holds an &, which must reach the server unchanged as X22 and be stored in 1489.
    ASSERT_EQ(Steps("choose cmbTitle Doctor; type edEmail ann&co@example.com.au"), "");
    EXPECT_TRUE(window_->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/lodgment_8207.png")));

    // The registration: the password page shows what the server issued.
    ASSERT_EQ(Step("Next"), "");
    ASSERT_EQ(Shown(), 8211) << dialogs_.texts().join(QLatin1Char('|')).toStdString();
    const QJsonObject registration = peer_.LastRequest();
    EXPECT_FALSE(registration.contains(QLatin1String("error")));
    const QJsonObject sent = registration.value(QLatin1String("params")).toObject();
    EXPECT_EQ(sent.value(QLatin1String("X1")).toString(), QStringLiteral("REGISTRATION"));
    EXPECT_EQ(sent.value(QLatin1String("X10")).toString(), QStringLiteral("Sample"));
    EXPECT_EQ(sent.value(QLatin1String("X22")).toString(), QStringLiteral("ann&co@example.com.au"));
    // X23 is "F" for this first-time registration; the prior-lodger case in the next test sends
    // "R".
    EXPECT_EQ(sent.value(QLatin1String("X23")).toString(), QStringLiteral("F"));
    const QString password = GetFieldStr(1482);
    ASSERT_EQ(password.size(), 16);
    EXPECT_FALSE(GetFieldStr(1481).isEmpty());
    EXPECT_EQ(GetFieldStr(1471), QStringLiteral("Sample"));
    EXPECT_EQ(GetFieldStr(1489), QStringLiteral("ann&co@example.com.au"));
    const QString shown = LabelText(frame_->CurrentScreen(), "TextLbl1");
    EXPECT_TRUE(shown.contains(password));
    EXPECT_TRUE(shown.contains(QLatin1String("Ann Mary Sample")));
    EXPECT_TRUE(shown.contains(QLatin1String("01/02/1960")));

    // Sending: the receipt values come back exactly as the server sent them.
    ASSERT_EQ(Step("Next"), "");
    ASSERT_EQ(Shown(), 8213);
    // The password is typed in lower case; the box must show it in upper case, matching the issued
    // one.
    ASSERT_EQ(Step(QStringLiteral("type edtPIC ") + password.toLower()), "");
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("edtPIC"))->text(), password);
    EXPECT_TRUE(window_->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/lodgment_8213.png")));
    // Two replies are queued in order: an empty one for GETTOKEN, then the receipt for LODGEMENT
    // with the reference in f03, the date in f04 and the time in f05.
    peer_.Next(QJsonObject{});
    peer_.Next(QJsonObject{{"f03", "Q0012345678"}, {"f04", "3/1/2008"}, {"f05", "9:05 am"}});
    dialogs_.clear();
    Lodge();
    ASSERT_EQ(Shown(), 8219) << dialogs_.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_THAT(dialogs_.texts(), IsEmpty());
    const QList<QJsonObject> log = peer_.Log();
    ASSERT_GE(log.size(), 2);
    // GETTOKEN is the second-last request and LODGEMENT the last; the token request carries the
    // password as X3.
    const QJsonObject token = log[log.size() - 2];
    EXPECT_EQ(token.value(QLatin1String("params")).toObject().value(QLatin1String("X1")).toString(), "GETTOKEN");
    EXPECT_EQ(token.value(QLatin1String("params")).toObject().value(QLatin1String("X3")).toString(), password);
    const QJsonObject lodgement = log.back();
    ASSERT_FALSE(lodgement.contains(QLatin1String("error")))
        << lodgement.value(QLatin1String("error")).toString().toStdString();
    EXPECT_EQ(lodgement.value(QLatin1String("params")).toObject().value(QLatin1String("X1")).toString(), "LODGEMENT");
    // The plain body of the lodgment must equal the lines of field list 2348 joined with CRLF,
    // with a final CRLF, encoded as Windows-1252.
    const QByteArray plain = QByteArray::fromBase64(lodgement.value(QLatin1String("plainBase64")).toString().toLatin1());
    QStringEncoder cp1252("windows-1252");
    ASSERT_TRUE(GetFieldLst(2348));
    EXPECT_EQ(plain, QByteArray(cp1252.encode(GetFieldLst(2348)->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))));
    const QString receipt = LabelText(frame_->CurrentScreen(), "TextLbl1");
    for (const char *value : {"Q0012345678", "3/1/2008", "9:05 am", "Sample"})
        EXPECT_TRUE(receipt.contains(QLatin1String(value))) << value << " in " << receipt.toStdString();
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_EQ(GetFieldStr(1482), password);
    // Saved with the receipt: nothing left to save when closing.
    EXPECT_FALSE(DataChanged);
    EXPECT_TRUE(window_->windowTitle().contains(QLatin1String("(Lodged on 3/1/2008 at 9:05 am.  Ref:Q0012345678)")));
    EXPECT_TRUE(window_->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/lodgment_8219.png")));
    // The width of "Progressive summary" in Arial 10 must be within 12 pixels of 126.
    EXPECT_NEAR(QFontMetrics(QFont(QStringLiteral("Arial"), 10)).horizontalAdvance(QStringLiteral("Progressive summary")),
                126, 12);

    // Printed on one page, the reference number is there.
    QTemporaryDir pdfDir;
    // The print dialog is replaced by one that prints to a PDF in a temporary folder; the previous
    // dialog is restored after the click, and pdftotext, given 30 seconds, reads the PDF's text
    // back.
    const TScreenPrintDialog previous = SetScreenPrintDialog([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfDir.filePath(QStringLiteral("receipt.pdf")));
        return true;
    });
    ASSERT_EQ(Step("click btnPrint"), "");
    SetScreenPrintDialog(previous);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdfDir.filePath(QStringLiteral("receipt.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(text.readAllStandardOutput().contains("Your lodgment reference number is: Q0012345678"));

    // Reopened: lodged, with the receipt, and without the password.
    frame_->DiscardScreen();
    ClearAllFields();
    ASSERT_EQ(OpenReturnFile(FilePath(QStringLiteral("RETURN.TAX"))), kReturnFileRead);
    UpdateMainCaption();
    EXPECT_TRUE(FileIsLodged());
    EXPECT_EQ(GetFieldStr(1479), QStringLiteral("Q0012345678"));
    EXPECT_EQ(GetFieldStr(1478), QStringLiteral("3/1/2008"));
    EXPECT_EQ(GetFieldStr(1490), QStringLiteral("9:05 am"));
    EXPECT_EQ(GetFieldStr(1480).size(), 32);
    EXPECT_TRUE(FieldIsEmpty(1482));
    EXPECT_TRUE(window_->windowTitle().contains(QLatin1String("(Lodged on 3/1/2008")));
}

TEST_F(LodgmentRoad, RegistrationFailuresLeaveTheLodgerDetails)
{
    // Lodger details already in the return; when a case stays on its page, these must be unchanged
    // and the fields a registration fills must be empty.
    const QString kept = QStringLiteral("1471 = \"Old\"\n1472 = \"Name\"\n1487 = \"03\"\n1489 = \"old@example.com\"\n");
    struct Case {
        const char *name;
        int page;
        QJsonObject script;
        int reached;
        int messages;
    } cases[] = {
        {"server error", 8207, QJsonObject{{"f01", "1007"}, {"f11", "1007|Service unavailable."}}, 8207, 1},
        {"too many passwords", 8207, QJsonObject{{"f01", "2001"}}, 8206, 0},
        {"update required", 8207, QJsonObject{{"f01", "3067"}}, 52, 0},
        {"prior lodger, server error", 8208, QJsonObject{{"f01", "1007"}}, 8208, 1},
        {"pre-fill road", 313, QJsonObject{}, 317, 0},
    };
    // Server error 1007 keeps the page with one message, 2001 goes to 8206 and 3067 to page 52;
    // the pre-fill road's empty reply reaches 317.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Preset(kReturn + kept);
        ShowFresh(c.page);
        // Only the prior-lodger page 8208 needs the notice details before Next.
        if (c.page == 8208)
            ASSERT_EQ(Steps("choose cmbDay 01; choose cmbMonth March; choose cmbYear 2007; set edNoticeName MARY ANN "
                            "SAMPLE; set edFirstName Ann; set edJob 123456; set edSequence 789"),
                      "");
        dialogs_.clear();
        peer_.Next(c.script);
        ASSERT_EQ(Step("Next"), "");
        EXPECT_EQ(Shown(), c.reached);
        EXPECT_EQ(dialogs_.texts().size(), c.messages) << dialogs_.texts().join(QLatin1Char('|')).toStdString();
        if (c.reached == c.page)
            EXPECT_THAT(Expect("1471 = \"Old\"; 1472 = \"Name\"; 1487 = \"03\"; 1489 = \"old@example.com\"; "
                               "1473 = empty; 1474 = empty; 1475 = empty; 1476 = empty; 1477 = empty; 1483 = empty; "
                               "1481 = empty; 1482 = empty"),
                        IsEmpty());
        // The buttons are checked only when the case stays on its page; other pages pass either
        // way.
        EXPECT_TRUE(ButtonsEnabled() || c.reached != c.page);
    }
    // The first three cases send one request each, so the fourth entry in the log is the prior
    // lodger's: the date from the three combos as X6, the notice name as X8, the job number as X4
    // and "R" as X23.
    const QJsonObject prior = peer_.Log()[3].value(QLatin1String("params")).toObject();
    EXPECT_EQ(prior.value(QLatin1String("X6")).toString(), QStringLiteral("01/03/2007"));
    EXPECT_EQ(prior.value(QLatin1String("X8")).toString(), QStringLiteral("MARY ANN SAMPLE"));
    EXPECT_EQ(prior.value(QLatin1String("X4")).toString(), QStringLiteral("123456"));
    EXPECT_EQ(prior.value(QLatin1String("X23")).toString(), QStringLiteral("R"));
    // The pre-fill case, run last, still stores a 16-character password from its empty reply.
    EXPECT_EQ(GetFieldStr(1482).size(), 16);   // the pre-fill road's registration
}

TEST_F(LodgmentRoad, SendingPageOutcomes)
{
    struct Case {
        const char *name;
        QList<QJsonObject> scripts;   // GETTOKEN, then LODGEMENT
        int reached;
        QStringList requests;
        const char *field1491;
        int messages;
    } cases[] = {
        {"update required", {QJsonObject{{"f01", "3067"}}}, 52, {"GETTOKEN"}, "", 0},
        {"token refused", {QJsonObject{{"f01", "3001"}, {"f11", "3001|Wrong password."}}}, 8213, {"GETTOKEN"}, "", 1},
        {"tax file number error", {QJsonObject{}, QJsonObject{{"f01", "3001"}}}, 8214, {"GETTOKEN", "LODGEMENT"},
         "earlier", 0},
        {"password error", {QJsonObject{}, QJsonObject{{"f01", "3002"}}}, 8214, {"GETTOKEN", "LODGEMENT"}, "earlier", 0},
        {"lodged before", {QJsonObject{}, QJsonObject{{"f01", "3003"}}}, 8216, {"GETTOKEN", "LODGEMENT"}, "earlier", 0},
        {"try later", {QJsonObject{}, QJsonObject{{"f01", "3052"}, {"f11", "3052|Try again later."}}}, 8213,
         {"GETTOKEN", "LODGEMENT"}, "Try again later.", 1},
        {"other error", {QJsonObject{}, QJsonObject{{"f01", "9999"}, {"f11", "9999|Broken."}}}, 8217,
         {"GETTOKEN", "LODGEMENT"}, "Broken.", 0},
        {"unreadable reply", {QJsonObject{}, QJsonObject{{"raw", "<F03>Q1</F03>"}}}, 8217, {"GETTOKEN", "LODGEMENT"}, "",
         0},
        // The transport's failure code goes with the message.
        {"transport failure", {QJsonObject{}, QJsonObject{{"httpStatus", 500}, {"raw", "oops"}}}, 8217,
         {"GETTOKEN", "LODGEMENT"}, "A problem has occurred. Please Try again. (Code: c", 0},
        // A lodgment is never sent on to another address: the service moved.
        {"lodgment redirected", {QJsonObject{}, QJsonObject{{"redirect", "SAME"}}}, 8217, {"GETTOKEN", "LODGEMENT"},
         "A problem has occurred. Please Try again. (Code: c8012)", 0},
        {"server key unreadable", {QJsonObject{{"f04", "ZZ"}}}, 8213, {"GETTOKEN"}, "", 1},
        // The server's own message with the token: "stop" ends the attempt
        // after showing it, "continue" shows it and sends.
        {"server says stop", {QJsonObject{{"f10", "Information Stop|Please lodge a paper return."}}}, 8213,
         {"GETTOKEN"}, "", 1},
        {"server says go on",
         {QJsonObject{{"f10", "Information Continue|Service ends soon."}}, QJsonObject{{"f01", "9999"}, {"f11", "9999|Broken."}}},
         8217, {"GETTOKEN", "LODGEMENT"}, "Broken.", 1},
    };
    // Codes 3001 to 3003 on the lodgment lead to 8214 or 8216 and leave 1491 at "earlier"; other
    // codes and failures replace it with the message after the bar or the code text, an unreadable
    // reply empties it, and a token refusal, a "stop" message or an unreadable key stays on 8213
    // without sending the lodgment.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReadyToSend();
        // 1491 is set to "earlier" before each case, so the check below shows whether the outcome
        // kept, replaced or emptied it.
        SetFieldStr(1491, QStringLiteral("earlier"));
        // The peer's log grows across the cases, so only the requests logged after this point are
        // compared.
        const qsizetype before = peer_.Log().size();
        for (const QJsonObject &script : c.scripts)
            peer_.Next(script);
        Lodge();
        EXPECT_EQ(Shown(), c.reached) << dialogs_.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Requests().mid(before), c.requests);
        // 1491 is checked only when the lodgment itself was sent.
        if (c.requests.size() == 2)
            EXPECT_TRUE(c.field1491[0] ? GetFieldStr(1491).startsWith(QLatin1String(c.field1491))
                                       : GetFieldStr(1491).isEmpty())
                << GetFieldStr(1491).toStdString();
        EXPECT_EQ(dialogs_.texts().size(), c.messages) << dialogs_.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ButtonsEnabled());
        EXPECT_FALSE(FileIsLodged());
        // When the attempt ends on the sending page, its progress bar and label must be hidden
        // again.
        if (c.reached == 8213) {
            EXPECT_FALSE(Control<QProgressBar>(QStringLiteral("Progress1"))->isVisible());
            EXPECT_FALSE(Control<QLabel>(QStringLiteral("Label1"))->isVisible());
        }
    }
}

TEST_F(LodgmentRoad, NothingSentWithoutAGoodPasswordOrConsent)
{
    // The final check needs the log size from before any of these attempts: none of them may send
    // a request.
    const qsizetype before = peer_.Log().size();
    // Fifteen characters is one short of a password, so Lodge gives the invalid message.
    ReadyToSend(QStringLiteral("0123456789ABCDE"));
    Lodge();
    EXPECT_EQ(dialogs_.texts(), QStringList({"The password you entered is invalid. Re-enter it."}));
    ReadyToSend(QString());
    ASSERT_EQ(Step("set edtPIC \"\""), "");
    Lodge();
    EXPECT_EQ(dialogs_.texts(), QStringList({"You have not entered your password. Enter before proceeding."}));
    // Other keys never get into the box.
    ReadyToSend(QStringLiteral("01G2-Z3"));
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("edtPIC"))->text(), QStringLiteral("0123"));

    // A lodged file answered No at the re-lodge question.
    ReadyToSend();
    SetFieldStr(1478, QStringLiteral("1/1/2008"));
    SetFieldStr(1479, QStringLiteral("Q1"));
    SetFieldStr(1490, QStringLiteral("10:00"));
    // The return is marked lodged with a date, reference and time, and No answers the re-lodge
    // question; Lodge then gives the already-lodged message and stays on 8213.
    SetLodgedMarker();
    ASSERT_EQ(Step("answer No"), "");
    Lodge();
    ASSERT_EQ(dialogs_.texts().size(), 1);
    EXPECT_TRUE(dialogs_.texts()[0].startsWith(QLatin1String("This data file has already been lodged")));
    EXPECT_EQ(Shown(), 8213);
    EXPECT_EQ(peer_.Log().size(), before);
}

TEST_F(LodgmentRoad, FailedSaveAfterLodgmentStillShowsTheReceipt)
{
    ReadyToSend();
    // The return's folder is gone: the save fails after the server lodged.
    CurrentReturnFileName = FilePath(QStringLiteral("gone/RETURN.TAX"));
    // nextFile_ is the name the save-as box returns; fileBoxes_ counts the boxes shown, and one is
    // expected.
    nextFile_ = FilePath(QStringLiteral("OTHER.TAX"));
    peer_.Next(QJsonObject{});
    // Only the reference is sent with the receipt; the page and the title must still show it.
    peer_.Next(QJsonObject{{"f03", "Q0099999999"}});
    Lodge();
    ASSERT_EQ(Shown(), 8219);
    ASSERT_EQ(dialogs_.texts().size(), 1);
    EXPECT_TRUE(dialogs_.texts()[0].startsWith(QLatin1String("Error saving data")));
    EXPECT_TRUE(ButtonsEnabled());
    EXPECT_TRUE(LabelText(frame_->CurrentScreen(), "TextLbl1").contains(QLatin1String("Q0099999999")));
    EXPECT_TRUE(FileIsLodged());
    EXPECT_TRUE(window_->windowTitle().contains(QLatin1String("Ref:Q0099999999")));
    // Offered under another name, and kept there.
    EXPECT_EQ(fileBoxes_, 1);
    EXPECT_EQ(CurrentReturnFileName, FilePath(QStringLiteral("OTHER.TAX")));
    frame_->DiscardScreen();
    ClearAllFields();
    // The return saved under the other name must hold the reference from the lodgment.
    ASSERT_EQ(OpenReturnFile(FilePath(QStringLiteral("OTHER.TAX"))), kReturnFileRead);
    EXPECT_EQ(GetFieldStr(1479), QStringLiteral("Q0099999999"));
}

TEST_F(LodgeScreens, PasswordPagePrintsOnOnePage)
{
    // 1484 "N" makes the page show 1472 as it stands, so the printed text must hold "MARY ANN
    // SAMPLE" along with the password.
    Preset(kReturn + QStringLiteral("1482 = \"0123456789ABCDEF\"\n1484 = \"N\"\n1472 = \"MARY ANN SAMPLE\"\n"
                                    "1474 = \"01/02/1960\"\n"));
    Show(8211);
    QTemporaryDir dir;
    const TScreenPrintDialog previous = SetScreenPrintDialog([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("password.pdf")));
        return true;
    });
    ASSERT_EQ(Step("click btnPrint"), "");
    SetScreenPrintDialog(previous);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {dir.filePath(QStringLiteral("password.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QByteArray printed = text.readAllStandardOutput();
    EXPECT_TRUE(printed.contains("0123456789ABCDEF")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("MARY ANN SAMPLE"));
    QProcess info;
    // pdfinfo must report exactly one page, so the password page fits on a single printed page.
    info.start(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("password.pdf"))});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
}

}  // namespace
}  // namespace dulo
