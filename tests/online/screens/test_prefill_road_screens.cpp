// The pages leading to a pre-fill download, the download page itself and
// the baby bonus auto-completion pages: the simple branches as a flow table,
// the checks of the password and the Medicare card details, and the
// verification and the download against the test peer over TLS.
#include "tests/screens/ScreenFlow.h"

#include "online/ConnectToInternetForm.h"
#include "online/DuloCommunicator.h"
#include "online/screens/AutoCompleteScreens.h"
#include "online/screens/MedicareDownload.h"
#include "online/screens/ScreenPrint.h"
#include "platform/DateFormats.h"
#include "platform/VersionBlock.h"
#include "program/FrameRules.h"
#include "program/StartupRegistrations.h"
#include "store/ErrorCodes.h"
#include "store/ScreenConfig.h"
#include "store/TextVariables.h"
#include "tests/framework/SettingsFileWriter.h"
#include "tests/online/TestPeer.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>
#include <QtTest/QTest>

namespace dulo {
namespace {

using ::testing::IsEmpty;

// An attribute of the screen configuration's pre-fill item of that class.
QString ItemAttribute(const QString &className, const char *attribute)
{
    const QDomElement prefill = ReadScreenConfig().GetNode(QStringLiteral("Prefill"));
    for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.attribute(QStringLiteral("class")) == className)
            return e.attribute(QLatin1String(attribute));
    return QStringLiteral("(no item)");
}

class PrefillRoadScreens : public test::ScreenFlowTest {};

TEST_F(PrefillRoadScreens, BranchesOfTheRoad)
{
    const test::TFlowCase cases[] = {
        {"lock-out tries the verification again", "", 312, "Next", 311, "", {}},
        {"number right: other options", "1 = \"123 456 782\"", 315, "Yes", 316, "", {}},
        {"number wrong: change it", "", 315, "No", 325, "", {}},
        {"other options: manual entry", "", 316, "Next", 11, "", {}},
        {"password shown, then entered", "", 317, "Next", 319, "", {}},
        {"password shown for the alerts service", "2370 = yes", 317, "Next", 392, "2370 = no", {}},
        {"previous verification", "", 318, "Next", 319, "", {}},
        {"number error, number right", "", 320, "Yes", 321, "", {}},
        {"number error, number wrong", "", 320, "No", 325, "", {}},
        {"password error", "", 321, "Next", 319, "", {}},
        {"password error for the alerts service", "2370 = yes", 321, "Next", 392, "2370 = no", {}},  // 392 clears it when shown
        {"password error: new password", "", 321, "click btnNewPassword", 311, "", {}},
        {"lock-out notice back to the offer", "", 323, "Next", 310, "", {}},
        {"changed details verified again", "1 = \"123 456 782\"\n27 = \"15/06/1970\"", 325, "Next", 311, "", {}},
        {"number missing", "27 = \"15/06/1970\"", 325, "Next", 325, "", {"Tax file number must be entered."}},
        {"date of birth missing", "1 = \"123 456 782\"", 325, "Next", 325, "", {"Date of birth must be entered."}},
        {"corrected on the page", "", 325, "type edtTFN 123456782;type edDOB 15/06/1970;Next", 311,
         "1 = \"123 456 782\"; 27 = \"15/06/1970\"", {}},
    };
    for (const test::TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(PrefillRoadScreens, EachPageShowsItsOwnClass)
{
    const std::pair<int, const char *> pages[] = {
        {310, "THICAutoScrA"}, {311, "THICAutoScrB"}, {312, "THICAutoScrC"}, {315, "THICLodgeScrF"},
        {316, "THICAutoScrG"}, {317, "THICLodgeScrH"}, {318, "THICAutoScrI"}, {319, "THICAutoScrJ"},
        {320, "THICLodgeScrK"}, {321, "THICLodgeScrL"}, {322, "TMedicareDownload"}, {323, "TSecurityLockout"},
        {325, "THICLodgeScrR"}, {7951, "TAutoScrA"}, {7965, "TAutoScrO"}};
    for (auto [page, cls] : pages) {
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), QLatin1String(cls)) << page;
        if (page < 400 && page != 322)
            EXPECT_FALSE(frame_->BtnIntHelp->isVisible()) << page;
    }
}

TEST_F(PrefillRoadScreens, TheOfferMarksItselfAndChoosesTheRoad)
{
    const test::TFlowCase cases[] = {
        {"first answer", "1482 = \"0123456789ABCDEF\"", 310, "Yes", 311, "2366 = \"Y\"; 1482 = \"\"", {}},
        {"second answer", "2366 = \"Y\"", 310, "No", 11, "2366 = \"N\"", {}},
        {"later answers", "2366 = \"N\"", 310, "No", 11, "2366 = \"N\"", {}},
        {"verified before", "1481 = \"R123\"", 310, "Yes", 318, "", {}},
    };
    for (const test::TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // Data downloaded before: the previously-downloaded page.
    Preset(QString());
    SetPrefillFlag(QStringLiteral("hasPrefillData"), true);
    ShowFresh(310);
    ASSERT_EQ(Step("Yes"), QString());
    EXPECT_EQ(Shown(), 326);
    // No after the roll-over question: the progressive summary.
    Preset(QString());
    SetPrefillFlag(QStringLiteral("rolloverGrentleAnswered"), true);
    ShowFresh(310);
    ASSERT_EQ(Step("No"), QString());
    EXPECT_EQ(Shown(), 350);

    // No on the offer opened with the Pre-fill button returns to the page
    // the button was pressed on.
    Preset(QString());
    ShowFresh(203);
    frame_->PreFillBtnClick();
    ASSERT_EQ(Shown(), 310);
    EXPECT_FALSE(FieldChecked(2331));
    ASSERT_EQ(Step("No"), QString());
    EXPECT_EQ(Shown(), 203);
}

TEST_F(PrefillRoadScreens, PasswordEntry)
{
    Preset(QString());
    ShowFresh(319);
    auto *box = Control<QLineEdit>(QStringLiteral("edtPIC"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isReadOnly());
    // Hexadecimal digits only, shown in upper case; other keys are swallowed.
    ASSERT_EQ(Step("type edtPIC 0g1-2Z3a b4c5d6e7f8"), QString());
    EXPECT_EQ(box->text(), QStringLiteral("0123AB4C5D6E7F8"));

    struct Case {
        const char *entry;
        int reached;
        const char *message;
    } cases[] = {
        {"", 319, "You have not entered your password. Enter it before proceeding."},
        {"0123456789ABCDE", 319, "The password you entered is invalid. Re-enter it."},
        {"0123456789ABCDEF", 322, nullptr},
        {"0123456789ABCDEF0", 322, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        ClearField(1482);
        dialogs_.clear();
        ShowFresh(319);
        ASSERT_EQ(Step(QStringLiteral("type edtPIC ") + QLatin1String(c.entry)), QString());
        ASSERT_EQ(Step("Next"), QString());
        EXPECT_EQ(Shown(), c.reached);
        EXPECT_EQ(dialogs_.texts(), c.message ? QStringList{QLatin1String(c.message)} : QStringList());
        EXPECT_EQ(GetFieldStr(1482), c.reached == 322 ? QLatin1String(c.entry) : QString());
    }

    // A password kept from the verification cannot be changed here.
    SetFieldStr(2155, QStringLiteral("False"));
    SetFieldStr(1482, QStringLiteral("0123456789ABCDEF"));
    ShowFresh(319);
    EXPECT_TRUE(Control<QLineEdit>(QStringLiteral("edtPIC"))->isReadOnly());
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("edtPIC"))->text(), QStringLiteral("0123456789ABCDEF"));
    ASSERT_EQ(Step("click btnNewPassword"), QString());
    EXPECT_EQ(Shown(), 311);
}

TEST_F(PrefillRoadScreens, CardDetailsChecks)
{
    const QString error1 = QStringLiteral(
        "Medicare card details must be provided in order to proceed. If you do not wish to download Medicare data, "
        "please deselect the check box at the top of the screen.");
    const QString warning = QStringLiteral(
        "Warning\nYou can only select IRNs for dependants on your Medicare card that are under the age of 18 years.\n"
        "If you have selected IRNs for dependants that are aged 18 years or older, click 'Cancel' and uncheck these "
        "IRNs before continuing.\nOtherwise, click 'OK'.");
    // Without a password every check that passes leads to the password page,
    // without connecting.
    const test::TFlowCase cases[] = {
        {"empty card number", "", 322, "Next", 322, "", {error1}},
        {"empty card, no IRN, further IRN", "", 322,
         "set edtPrimaryIRN;click chkbxIRN4;answer OK;Next", 322, "",
         {error1, "Invalid individual reference number.", warning}},
        {"invalid card number", "", 322, "set edtMedicare 2123456711;Next", 322, "",
         {"Invalid Medicare card number."}},
        {"IRN out of range", "", 322, "set edtMedicare 2123 45670 1;set edtPrimaryIRN 0;Next", 322, "",
         {"Invalid individual reference number."}},
        {"further IRN cancelled", "", 322, "set edtMedicare 2123456701;click chkbxIRN3;answer Cancel;Next", 322, "",
         {warning}},
        {"further IRN accepted, no password", "", 322,
         "set edtMedicare 2123456701;click chkbxIRN3;answer OK;Next", 319, "", {warning}},
        {"no Medicare download: no checks", "", 322, "click chkbxYes;Next", 319, "", {}},
    };
    for (const test::TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // The details typed stay while the screen does.
    ShowFresh(322);
    ASSERT_EQ(Step("set edtMedicare 2123456711"), QString());
    ASSERT_EQ(Step("Next"), QString());
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("edtMedicare"))->text(), QStringLiteral("2123456711"));

    // The primary IRN's box is cleared and disabled, the others enabled;
    // the Medicare tick switches them all.
    ShowFresh(322);
    auto box = [this](int n) { return Control<QCheckBox>(QStringLiteral("chkbxIRN%1").arg(n)); };
    EXPECT_FALSE(box(1)->isEnabled());
    ASSERT_EQ(Step("click chkbxIRN3"), QString());
    ASSERT_EQ(Step("type edtPrimaryIRN 3"), QString());
    ASSERT_EQ(Step("leave"), QString());
    EXPECT_FALSE(box(3)->isEnabled());
    EXPECT_FALSE(box(3)->isChecked());
    EXPECT_TRUE(box(1)->isEnabled());
    ASSERT_EQ(Step("click chkbxYes"), QString());
    for (int n = 1; n <= 9; ++n)
        EXPECT_FALSE(box(n)->isEnabled()) << n;
    EXPECT_FALSE(Control<QLineEdit>(QStringLiteral("edtMedicare"))->isEnabled());
}

TEST_F(PrefillRoadScreens, PasswordPagePrintsToPdf)
{
    Preset(QStringLiteral("1482 = \"0123456789ABCDEF\"\n1484 = \"N\"\n1472 = \"Ann\"\n1474 = \"15/06/1970\""));
    ShowFresh(317);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("password.pdf"));
    const TScreenPrintDialog previous = SetScreenPrintDialog([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    const QString fault = Step("click btnPrint");
    SetScreenPrintDialog(previous);
    ASSERT_EQ(fault, QString());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QLatin1String("0123456789ABCDEF"))) << printed.toStdString();
    EXPECT_EQ(Shown(), 317);
}

TEST_F(PrefillRoadScreens, LockOutNoticeGivesTheHelpDeskNumber)
{
    test::SettingsFileWriter settings;
    settings.SetPlain(QStringLiteral("HelpDeskPhone"), QStringLiteral("1300 000 111"));
    RegisterTextVariables();
    ShowFresh(323);
    EXPECT_TRUE(Control<TTextLbl>(QStringLiteral("TextLbl1"))->plainText().contains(QLatin1String("1300 000 111")));
    EXPECT_TRUE(frame_->BtnNext->isVisible());
}

TEST_F(PrefillRoadScreens, StatusPageNeedsADownloadAttempt)
{
    ResetFrameServices();
    Preset(QString());
    TInterviewPosition pos{3, 24};
    ApplyPositionRedirects(pos);
    EXPECT_EQ(pos.pageIndex(), 310);
    SetPrefillAttempted(QDateTime(QDate(2008, 7, 14), QTime(10, 0)));
    pos = {3, 24};
    ApplyPositionRedirects(pos);
    EXPECT_EQ(pos.pageIndex(), 324);
}

TEST_F(PrefillRoadScreens, BabyBonusAutoCompletion)
{
    const QString kept = QStringLiteral("1493 | Auto-completed claim\n");
    const QString question =
        QStringLiteral("You have previously used auto-completion to complete your baby bonus details.\r\r"
                       "Based on your answers this data is no longer correct.\r\r"
                       "Do you wish to delete this data and complete your baby bonus claim manually?'");
    const test::TFlowCase cases[] = {
        {"transferee, yes", "1494 = \"Transfer\"", 7951, "Yes", 7991, "", {}},
        // No request fills the auto-completion record: Yes says so and goes on
        // to the manual entry, as No does.
        {"claimant, yes", "1494 = \"Claimant\"", 7951, "Yes", 7919, "", {kAutoCompletionNotAvailable}},
        {"claimant with the last details, yes", "1494 = \"Claimant\"\n1481 = \"BB1234\"\n2169 = \"Smith\"", 7951,
         "Yes", 7919, "", {kAutoCompletionNotAvailable}},
        {"auto-completed, yes, kept", "1494 = \"Claimant\"\n" + kept, 7951, "answer OK;answer No;Yes", 7951,
         "1493 | Auto-completed claim", {kAutoCompletionNotAvailable, question}},
        {"claimant, no", "1494 = \"Claimant\"", 7951, "No", 7919, "", {}},
        {"transferee, no", "1494 = \"Transfer\"", 7951, "No", 7933, "", {}},
        {"auto-completed, kept", "1494 = \"Claimant\"\n" + kept, 7951, "answer No;No", 7951,
         "1493 | Auto-completed claim", {question}},
        {"auto-completed, deleted", "1494 = \"Claimant\"\n" + kept, 7951, "answer Yes;No", 7919, "1493 =",
         {question}},
        {"confirmation, claimant", "1494 = \"Claimant\"", 7965, "Next", 7919, "", {}},
        {"confirmation, transferee", "1494 = \"Transfer\"", 7965, "Next", 7933, "", {}},
    };
    for (const test::TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // The role and the years in the yellow box.
    Preset(QStringLiteral("1494 = \"Transfer\""));
    ShowFresh(7951);
    const QString box = Control<TTextLbl>(QStringLiteral("TextLbl3"))->plainText();
    EXPECT_TRUE(box.contains(QLatin1String("2002, 2003, 2004, 2005, 2006 or 2007 as a transferee."))) << box.toStdString();
}

// ---- against the test peer --------------------------------------------------------

class PrefillRoadOnline : public test::ScreenFlowTest {
protected:
    void SetUp() override
    {
        test::ScreenFlowTest::SetUp();
        RunStartupRegistrations();   // the pre-fill sections, as the program starts
        ClearServerSessionId();
        QFile f(programDir_.filePath(QStringLiteral("dulo")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("program ") +
                BuildVersionBlock({{QStringLiteral("StringFileInfo\\0C0904E4\\FileVersion"), QStringLiteral("1.0.0.7")}}));
        f.close();
        SetRequestProgramFile(f.fileName());
        SetTodayForTesting(QDate(2008, 7, 14));
        // The connect prompt is answered as soon as it shows.
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            auto *form = qobject_cast<TConnectToInternetForm *>(QApplication::activeModalWidget());
            if (!form || !form->isVisible())
                return;
            ++prompts_;
            QTest::mouseClick(connect_ ? form->OKBtn : form->CancelBtn, Qt::LeftButton);
        });
        watch_.start(1);
    }
    void TearDown() override
    {
        watch_.stop();
        SetTodayForTesting(QDate());
        SetRequestProgramFile(QString());
        ClearServerSessionId();
        ResetFrameServices();
        test::ScreenFlowTest::TearDown();
    }

    // The download page with a password kept and the card details typed.
    void ShowDownloadPage(bool medicare = true)
    {
        SetFieldStr(1, QStringLiteral("123 456 782"));
        SetFieldStr(1482, QStringLiteral("0123456789ABCDEF"));
        ShowFresh(322);
        if (medicare) {
            ASSERT_EQ(Step("type edtMedicare 2123 45670 1"), QString());
            ASSERT_EQ(Step("type edtPrimaryIRN 2"), QString());
        } else {
            ASSERT_EQ(Step("click chkbxYes"), QString());
        }
    }
    QJsonObject LastPrefillRequest()
    {
        return peer_.LastRequest().value(QLatin1String("prefill")).toObject();
    }

    static QString Fixture(const char *name)
    {
        return QStringLiteral(DULO_TEST_PREFILL_FIXTURES "/") + QLatin1String(name);
    }

    QTemporaryDir programDir_;
    test::TestPeer peer_;
    test::PeerSettings settings_{peer_.Port()};
    QTimer watch_;
    bool connect_ = true;
    int prompts_ = 0;
};

TEST_F(PrefillRoadOnline, VerificationChoosesTheNextPage)
{
    struct Case {
        const char *name;
        QJsonObject script;
        int reached;
        const char *lodger;
        int messages;
    } cases[] = {
        {"first time", QJsonObject{{"f03", "True"}, {"f04", "4"}}, 313, "Y", 0},
        {"prior lodger", QJsonObject{{"f03", "False"}, {"f04", "0"}}, 314, "N", 0},
        {"five passwords issued", QJsonObject{{"f03", "True"}, {"f04", "5"}}, 312, "", 0},
        {"not on the database", QJsonObject{{"f01", "2081"}, {"omit", QJsonArray{"F03", "F04"}}}, 315, "", 0},
        {"update required", QJsonObject{{"f01", "3067"}}, 52, "", 0},
        {"stop message", QJsonObject{{"f10", "Information Stop|Use the paper return."}}, 311, "", 1},
        {"server error", QJsonObject{{"f01", "1007"}, {"f11", "1007|Service unavailable."}}, 311, "", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Preset(QStringLiteral("1 = \"123 456 782\""));
        dialogs_.clear();
        peer_.Next(c.script);
        ShowFresh(311);
        ASSERT_EQ(Step("Next"), "");
        EXPECT_EQ(Shown(), c.reached);
        EXPECT_EQ(GetFieldStr(1484), QLatin1String(c.lodger));
        EXPECT_EQ(GetFieldStr(2155), QStringLiteral("False"));
        EXPECT_EQ(dialogs_.texts().size(), c.messages);
        EXPECT_EQ(peer_.LastRequest().value(QLatin1String("params")).toObject().value(QLatin1String("X2")).toString(),
                  QStringLiteral("123456782"));
        EXPECT_TRUE(frame_->BtnNext->isEnabled());
    }
}

TEST_F(PrefillRoadOnline, FromTheOfferToTheDownloadStatus)
{
    Preset(QStringLiteral("1 = \"123 456 782\"\n27 = \"15/06/1970\""));
    ShowFresh(310);
    ASSERT_EQ(Step("Yes"), QString());
    ASSERT_EQ(Shown(), 311);
    EXPECT_EQ(GetFieldStr(2366), QStringLiteral("Y"));
    peer_.Next(QJsonObject{{"f03", "True"}, {"f04", "1"}});
    ASSERT_EQ(Step("Next"), QString());
    ASSERT_EQ(Shown(), 313);

    // What the first-time lodger form stores on a registration.
    SetFieldStr(1482, QStringLiteral("0123456789ABCDEF"));
    SetFieldStr(1481, QStringLiteral("R0001"));
    SetFieldStr(1471, QStringLiteral("Sample"));
    SetFieldStr(1472, QStringLiteral("Ann"));
    SetFieldStr(1474, QStringLiteral("15/06/1970"));
    Show(317);
    const QString shown = Control<TTextLbl>(QStringLiteral("TextLbl2"))->plainText();
    EXPECT_TRUE(shown.contains(QLatin1String("0123456789ABCDEF")) && shown.contains(QLatin1String("Ann Sample")))
        << shown.toStdString();
    ASSERT_EQ(Step("Next"), QString());
    ASSERT_EQ(Shown(), 319);
    EXPECT_TRUE(Control<QLineEdit>(QStringLiteral("edtPIC"))->isReadOnly());
    ASSERT_EQ(Step("Next"), QString());
    ASSERT_EQ(Shown(), 322);
    ASSERT_EQ(Step("type edtMedicare 2123 45670 1"), QString());
    ASSERT_EQ(Step("click chkbxIRN4"), QString());
    ASSERT_EQ(Step("click chkbxIRN2"), QString());
    ASSERT_EQ(Step("answer OK"), QString());
    peer_.Next(QJsonObject{{"fixture", Fixture("response_full_download.xml")},
                           {"tfn", "123456782"},
                           {"pic", "0123456789ABCDEF"}});
    ASSERT_EQ(Step("Next"), QString());
    EXPECT_EQ(Shown(), 324);

    const QJsonObject sent = LastPrefillRequest();
    const QString criteria = QStringLiteral("req/ITRRequest/GetPreFillSearchCriteria/");
    EXPECT_FALSE(peer_.LastRequest().contains(QLatin1String("error"))) << peer_.LastRequest().value("error").toString().toStdString();
    EXPECT_EQ(sent.value(criteria + "MedicareNo/Value").toString(), QStringLiteral("2123456701"));
    EXPECT_EQ(sent.value(criteria + "MedicareIRN/Value").toString(), QStringLiteral("1"));
    EXPECT_EQ(sent.value(criteria + "MedicareAdditionalIRNs/StringItemType[0]/Value").toString(), QStringLiteral("2"));
    EXPECT_EQ(sent.value(criteria + "MedicareAdditionalIRNs/StringItemType[1]/Value").toString(), QStringLiteral("4"));
    EXPECT_EQ(sent.value(QStringLiteral("req/FileVersion")).toString(), QStringLiteral("1.0.0.7"));
    EXPECT_FALSE(sent.value(QStringLiteral("req/ComputerInfo")).toString().isEmpty());

    // Each item's status, the download date and the kept downloads.
    for (const char *cls : {"TCLPrefill", "TDINBPrefill", "TBankInterestPrefill", "TMedicarePrefill"}) {
        EXPECT_EQ(ItemAttribute(QLatin1String(cls), "prefillStatus"), QStringLiteral("1")) << cls;
        EXPECT_EQ(ItemAttribute(QLatin1String(cls), "lastDownloaded"), QStringLiteral("14/7/2008")) << cls;
    }
    EXPECT_EQ(ItemAttribute(QStringLiteral("TSDPrefill"), "prefillStatus"), QStringLiteral("0"));
    EXPECT_TRUE(FieldHasData(2338));
    EXPECT_TRUE(FieldHasData(2391));
    EXPECT_TRUE(FieldHasData(2394));
    EXPECT_TRUE(FieldHasData(409));
    EXPECT_TRUE(PrefillFlag(kSourcePrefill));
    EXPECT_TRUE(PrefillAttempted());
    EXPECT_EQ(GetServerSessionId(), QStringLiteral("0123456789abcdef0123456789abcdef"));

    // A second download with the same data: no update, the first date kept;
    // an item whose class is not registered keeps what it had.
    {
        const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
        QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
        for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (e.attribute(QStringLiteral("class")) == QLatin1String("TSDPrefill")) {
                e.setAttribute(QStringLiteral("class"), QStringLiteral("TUnknownPrefill"));
                e.setAttribute(QStringLiteral("prefillStatus"), QStringLiteral("3"));
                e.setAttribute(QStringLiteral("lastDownloaded"), QStringLiteral("1/7/2008"));
            }
        SaveScreenConfig(config.get());
    }
    ClearServerSessionId();
    SetTodayForTesting(QDate(2008, 8, 1));
    ShowDownloadPage();
    peer_.Next(QJsonObject{{"fixture", Fixture("response_full_download.xml")}});
    ASSERT_EQ(Step("Next"), QString());
    EXPECT_EQ(Shown(), 324);
    EXPECT_EQ(ItemAttribute(QStringLiteral("TBankInterestPrefill"), "prefillStatus"), QStringLiteral("2"));
    EXPECT_EQ(ItemAttribute(QStringLiteral("TBankInterestPrefill"), "lastDownloaded"), QStringLiteral("14/7/2008"));
    EXPECT_EQ(ItemAttribute(QStringLiteral("TUnknownPrefill"), "prefillStatus"), QStringLiteral("3"));
    EXPECT_EQ(ItemAttribute(QStringLiteral("TUnknownPrefill"), "lastDownloaded"), QStringLiteral("1/7/2008"));
}

TEST_F(PrefillRoadOnline, DownloadOutcomes)
{
    struct Case {
        const char *name;
        QJsonObject script;
        int reached;
        QStringList messages;
    } cases[] = {
        {"lock-out", QJsonObject{{"errorCode", 5010}}, 323, {}},
        {"message only", QJsonObject{{"errorCode", 5041}, {"ErrorMessage", "Try again tomorrow."}}, 322,
         {"Try again tomorrow."}},
        {"number unknown", QJsonObject{{"errorCode", 1007}}, 320, {}},
        {"password refused", QJsonObject{{"errorCode", 3052}}, 320, {}},
        {"update required", QJsonObject{{"errorCode", 3067}}, 52, {}},
        {"notice first", QJsonObject{{"errorCode", 3067}, {"InformationContinue", "Note this."}}, 52, {"Note this."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Preset(QString());
        dialogs_.clear();
        ShowDownloadPage();
        peer_.Next(c.script);
        ASSERT_EQ(Step("Next"), QString());
        EXPECT_EQ(Shown(), c.reached);
        EXPECT_EQ(dialogs_.texts(), c.messages);
        EXPECT_FALSE(PrefillAttempted());
        EXPECT_FALSE(FieldHasData(2338));
        EXPECT_TRUE(frame_->BtnNext->isEnabled());
    }
    // The message code leaves the details as typed.
    Preset(QString());
    ShowDownloadPage();
    peer_.Next(QJsonObject{{"errorCode", 5041}, {"ErrorMessage", "Try again tomorrow."}});
    ASSERT_EQ(Step("Next"), QString());
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("edtMedicare"))->text().remove(QLatin1Char(' ')),
              QStringLiteral("2123456701"));
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("edtPrimaryIRN"))->text(), QStringLiteral("2"));
    // The lock-out notice leads back to the offer.
    Preset(QString());
    ShowDownloadPage();
    peer_.Next(QJsonObject{{"errorCode", 5010}});
    ASSERT_EQ(Step("Next"), QString());
    ASSERT_EQ(Shown(), 323);
    ASSERT_EQ(Step("Next"), QString());
    EXPECT_EQ(Shown(), 310);
}

TEST_F(PrefillRoadOnline, AnyOtherCodeGivesEveryItemTheMessage)
{
    Preset(QString());
    ShowDownloadPage(false);
    peer_.Next(QJsonObject{{"errorCode", 9999}, {"ErrorMessage", "Service closed for the night."}});
    ASSERT_EQ(Step("Next"), QString());
    EXPECT_EQ(Shown(), 324);
    const QDomElement prefill = ReadScreenConfig().GetNode(QStringLiteral("Prefill"));
    int items = 0;
    for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement(), ++items) {
        EXPECT_EQ(e.attribute(QStringLiteral("prefillStatus")), QStringLiteral("4")) << items;
        EXPECT_EQ(e.attribute(QStringLiteral("errorMessage")), QStringLiteral("Service closed for the night."));
    }
    EXPECT_EQ(items, 22);
    EXPECT_FALSE(FieldHasData(2338));
    EXPECT_TRUE(PrefillAttempted());
    // The Medicare tick cleared: no Medicare members at all.
    const QJsonObject sent = LastPrefillRequest();
    for (auto it = sent.begin(); it != sent.end(); ++it)
        EXPECT_FALSE(it.key().contains(QLatin1String("Medicare"))) << it.key().toStdString();
    EXPECT_EQ(sent.value(QStringLiteral("req/PIC")).toString(), QStringLiteral("0123456789ABCDEF"));
}

TEST_F(PrefillRoadOnline, KeptSessionReplacesTheMachineDetails)
{
    Preset(QString());
    ShowDownloadPage();
    peer_.Next(QJsonObject{{"errorCode", 9999}, {"session", true}});
    ASSERT_EQ(Step("Next"), QString());
    const QString issued = peer_.LastRequest().value(QLatin1String("issuedSession")).toString();
    ASSERT_FALSE(issued.isEmpty());
    EXPECT_EQ(GetServerSessionId(), issued);
    ShowDownloadPage();
    peer_.Next(QJsonObject{{"errorCode", 9999}});
    ASSERT_EQ(Step("Next"), QString());
    const QJsonObject entry = peer_.LastRequest();
    EXPECT_FALSE(entry.contains(QLatin1String("error"))) << entry.value(QLatin1String("error")).toString().toStdString();
    const QJsonObject sent = entry.value(QLatin1String("prefill")).toObject();
    EXPECT_EQ(sent.value(QStringLiteral("req/ESID")).toString(), issued);
    EXPECT_EQ(sent.value(QStringLiteral("req/ComputerInfo")).toString(), QString());
    EXPECT_EQ(sent.value(QStringLiteral("req/MacAddress")).toString(), QString());
}

TEST_F(PrefillRoadOnline, FailuresAndRefusalsSendNothingOrStay)
{
    // No password: the password page, without connecting.
    Preset(QStringLiteral("1 = \"123 456 782\""));
    ShowFresh(322);
    ASSERT_EQ(Step("type edtMedicare 2123 45670 1"), QString());
    const qsizetype sent = peer_.Log().size();
    ASSERT_EQ(Step("Next"), QString());
    EXPECT_EQ(Shown(), 319);
    EXPECT_EQ(prompts_, 0);
    // A declined connection stays and sends nothing.
    connect_ = false;
    ShowDownloadPage();
    ASSERT_EQ(Step("Next"), QString());
    EXPECT_EQ(Shown(), 322);
    EXPECT_EQ(prompts_, 1);
    EXPECT_EQ(peer_.Log().size(), sent);
    // A fault from the service: the error box, the screen stays usable.
    connect_ = true;
    dialogs_.clear();
    peer_.Next(QJsonObject{{"fault", "Server was unable to process request."}});
    ASSERT_EQ(Step("Next"), QString());
    EXPECT_EQ(Shown(), 322);
    ASSERT_EQ(dialogs_.texts().size(), 1);
    EXPECT_TRUE(dialogs_.texts().front().contains(QLatin1String("Unknown Exception"))) << dialogs_.texts().front().toStdString();
    EXPECT_FALSE(Control<QProgressBar>(QStringLiteral("Progress1"))->isVisible());
    EXPECT_TRUE(frame_->BtnNext->isEnabled());
    EXPECT_FALSE(PrefillAttempted());

    // Processing that fails part way (the kept response unreadable): the
    // error box, and what was written before stays written.
    Preset(QStringLiteral("2338 | <Root><broken"));
    ShowDownloadPage();
    dialogs_.clear();
    peer_.Next(QJsonObject{{"fixture", Fixture("response_full_download.xml")}});
    ASSERT_EQ(Step("Next"), QString());
    EXPECT_EQ(Shown(), 322);
    ASSERT_EQ(dialogs_.texts().size(), 1);
    EXPECT_TRUE(PrefillAttempted());
    EXPECT_EQ(GetFieldText(2338).trimmed(), QStringLiteral("<Root><broken"));
}

TEST_F(PrefillRoadOnline, DownloadPagePicture)
{
    Preset(QString());
    ShowDownloadPage();
    QApplication::processEvents();
    const QPixmap picture = window_->grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/prefill_download_322.png")));
    EXPECT_EQ(QFontInfo(Control<QLineEdit>(QStringLiteral("edtMedicare"))->font()).family(),
              QFontInfo(QFont(QStringLiteral("Arial"))).family());
    EXPECT_NE(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("DejaVu Sans"));
}

}  // namespace
}  // namespace dulo
