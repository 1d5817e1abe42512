#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#ifdef KWB_GUI_TEST
#include <QApplication>
#else
#include <QCoreApplication>
#endif

namespace {

// Each case starts in the state a process of its own would give it, also when the cases of
// a program run together, in any order.
class FreshCaseListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { TestEnvironment::startCase(); }
};

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TestEnvironment::setUp(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshCaseListener);
#ifdef KWB_GUI_TEST
    // Also when the test list is read at build time, where no display exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
