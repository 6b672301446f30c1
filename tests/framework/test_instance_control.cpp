#include "framework/InstanceControl.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QUuid>

#include <cstdio>

using namespace dulo;

// Run as a separate process by the tests below: the copy that is already
// running. It reports "ready" once it listens and "front" when a refused
// copy asks it to the front, then ends.
TEST(InstanceGuardHelper, DISABLED_RunningCopy)
{
    const QString name = qEnvironmentVariable("DULO_GUARD_NAME");
    ASSERT_FALSE(name.isEmpty());
    TadpInstanceControl guard;
    guard.SetMappingName(name);
    QEventLoop loop;
    guard.OnBringToFront = [&loop] {
        std::printf("front\n");
        std::fflush(stdout);
        loop.quit();
    };
    ASSERT_TRUE(guard.Loaded());
    std::printf("ready\n");
    std::fflush(stdout);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {

struct InstanceControlTest : ::testing::Test {
    void SetUp() override { name = QStringLiteral("dulo-test-") + QUuid::createUuid().toString(QUuid::Id128); }
    void TearDown() override
    {
        if (copy.state() != QProcess::NotRunning) {
            copy.kill();
            copy.waitForFinished();
        }
    }

    // Starts the running copy and waits until it listens.
    void StartRunningCopy()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DULO_GUARD_NAME"), name);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        copy.setProcessEnvironment(env);
        copy.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=InstanceGuardHelper.DISABLED_RunningCopy"),
                    QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(copy.waitForStarted());
        ASSERT_TRUE(WaitForOutput("ready"));
    }
    bool WaitForOutput(const char *word)
    {
        const QDeadlineTimer deadline(20000);
        while (!output.contains(word)) {
            if (deadline.hasExpired() || !copy.waitForReadyRead(int(deadline.remainingTime())))
                return false;
            output += copy.readAllStandardOutput();
        }
        return true;
    }

    QString name;
    QProcess copy;
    QByteArray output;
};

}  // namespace

TEST_F(InstanceControlTest, SecondCopyBringsTheRunningOneToTheFrontAndEnds)
{
    StartRunningCopy();
    TadpInstanceControl guard;
    guard.SetMappingName(name);
    int reached = 0;
    guard.OnMaxInstancesReached = [&](QObject *, quintptr) { ++reached; };
    EXPECT_FALSE(guard.Loaded());
    EXPECT_TRUE(guard.Refused());
    EXPECT_FALSE(guard.Counted());
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(WaitForOutput("front"));
    EXPECT_TRUE(copy.waitForFinished());
}

TEST_F(InstanceControlTest, StartAfterAKilledCopySucceeds)
{
    StartRunningCopy();
    copy.kill();   // no chance to clean up
    ASSERT_TRUE(copy.waitForFinished());
    TadpInstanceControl guard;
    guard.SetMappingName(name);
    EXPECT_TRUE(guard.Loaded());
    EXPECT_EQ(guard.RunningCount(), 1);
}

TEST_F(InstanceControlTest, MoreCopiesWhenAllowedAndSwitchedOff)
{
    StartRunningCopy();
    {
        TadpInstanceControl guard;
        guard.SetMappingName(name);
        guard.MaxInstances = 2;
        EXPECT_TRUE(guard.Loaded());
        EXPECT_TRUE(guard.Counted());
    }
    TadpInstanceControl off;
    off.SetMappingName(name);
    off.Enabled = false;
    EXPECT_TRUE(off.Loaded());
    EXPECT_FALSE(off.Counted());
    EXPECT_THROW(TadpInstanceControl second, EInstanceControl);
}
