// Reading and screening the servers' replies, and the error box.
#include "online/DuloCommunicator.h"
#include "online/base/ServerReply.h"
#include "store/DuloFields.h"
#include "../support/TestSupport.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {

TEST(ReplyField, ReadsTheFirstElementAndKeepsTheCallersValueWithoutOne)
{
    struct Case {
        const char *reply;
        const char *expected;
    } cases[] = {
        {"<F01>0</F01>", "0"},
        {"<F02>1</F02>", "kept"},              // no opening tag: unchanged
        {"<F01>0", ""},                        // opening without closing
        {"</F01><F01>0", ""},                  // the only closing tag lies before
        {"<F01>1</F01><F01>2</F01>", "1"},     // doubled: the first
        {"<f01>1</f01>", "kept"},              // case-sensitive
        {"<F01></F01>", ""},
        {"x<F01>a|b</F01>y", "a|b"},
    };
    for (const Case &c : cases) {
        QString value = QStringLiteral("kept");
        ReplyField(QString::fromLatin1(c.reply), QStringLiteral("F01"), value);
        EXPECT_EQ(value, QString::fromLatin1(c.expected)) << c.reply;
    }
}

TEST(ScreenServerReply, RefusesTheServersFailurePagesAndAcceptsLogDetails)
{
    struct Case {
        const char *reply;
        int code;   // 0: accepted
    } cases[] = {
        {"", 1005},
        {"<LOGDETAILS>x</LOGDETAILS> The Dulo servers were busy. Please try again.", 0},
        {"<logdetails></LOGDETAILS>HTTP 500.100 - Internal Server", 0},
        {"<LOGDETAILS> only the opening tag; the dulo servers were BUSY. please try again.", 1201},
        {"The server has reached the maximum recovery limit for the application during the processing of your "
         "request.",
         1202},
        {"http 403.5 - forbidden: ssl 128 required", 1204},
        {"<p>HTTP 500.100 - Internal Server Error</p>", 1203},
        {"<F01>0</F01>", 0},
    };
    for (const Case &c : cases) {
        try {
            ScreenServerReply(QString::fromLatin1(c.reply));
            EXPECT_EQ(c.code, 0) << c.reply;
        } catch (const EDuloServerException &e) {
            EXPECT_EQ(e.Code, c.code) << c.reply;
        }
    }
}

TEST(SplitCodeMessage, SplitsAtTheFirstBar)
{
    struct Case {
        const char *text, *code, *message;
    } cases[] = {
        {"2081|Not found", "2081", "Not found"},
        {"12|a|b", "12", "a|b"},
        {"no bar", "9999", ""},
        {"", "9999", ""},
        {"|text", "", "text"},
    };
    for (const Case &c : cases) {
        QString code = QStringLiteral("x"), message = QStringLiteral("x");
        SplitCodeMessage(QString::fromLatin1(c.text), code, message);
        EXPECT_EQ(code, QString::fromLatin1(c.code)) << c.text;
        EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.text;
    }
}

class ServerErrorBox : public test::StoreTest {};

TEST_F(ServerErrorBox, ShowsTheLineUnderItsHeadingAndKeepsTheMessage)
{
    struct Case {
        int status;
        const char *message;
        bool verification;
        const char *line;
        const char *heading;
    } cases[] = {
        {1030, "", true, "1030: A problem has occurred. Please Try again.",
         "An error has occurred during the verification process."},
        {1030, "   ", false, "1030: A problem has occurred. Please Try again.",
         "An error has occurred during the security / lodgment process"},
        {2001, "Locked out", false, "2001: Locked out", "An error has occurred during the security / lodgment process"},
        {1030, "A problem has occurred. Please Try again. (Code: c8006)", true,
         "1030: A problem has occurred. Please Try again. (Code: c8006)",
         "An error has occurred during the verification process."},
    };
    for (const Case &c : cases) {
        test::ScriptedDialogs dialogs;
        QString line;
        ShowServerError(c.status, QString::fromLatin1(c.message), c.verification, line);
        EXPECT_EQ(line, QString::fromLatin1(c.line));
        EXPECT_EQ(GetFieldStr(2294), QString::fromLatin1(c.message));
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const MessageRequest &box = dialogs.shown()[0];
        EXPECT_EQ(box.style, BoxStyle::OkHelp);
        EXPECT_EQ(box.icon, BoxIcon::Error);
        EXPECT_TRUE(box.text.startsWith(QString::fromLatin1(c.heading) + QStringLiteral("\n\n") + line +
                                        QStringLiteral("\n\n\nPress Help to read the troubleshooting guide.\n\n")))
            << box.text.toStdString();
        EXPECT_FALSE(box.text.contains(QLatin1String("<@"))) << "help-desk number put in";
    }
}

}  // namespace
