#include "platform/widgets/TerminationSignal.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// SIGTERM no longer ends the process while the object lives: the call comes in the event
// loop, once for the signals that came before it ran; afterwards SIGTERM's earlier handling
// is back.
TEST(TerminationSignalTest, SigtermBecomesOneCallInTheEventLoop)
{
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    int calls = 0;
    {
        TerminationSignal termination([&calls] { ++calls; });
        ASSERT_TRUE(termination.installed());
        TerminationSignal second([] {});
        EXPECT_FALSE(second.installed());
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls > 0; }, 5000));
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(::raise(SIGTERM), 0);
        EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls == 2; }, 5000));
    }
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
