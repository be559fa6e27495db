/*
 * Sends the host calls down three failing paths: a class without the method, a class that does not
 * exist, and a Java method that throws. On each path a parameterised test checks the pending
 * exception and the record, and a plain test requires isInterstialClosed to give no answer instead
 * of false. Only the throwing path must leave a line in the record, because there the Java method
 * did run.
 */
#include "HostCalls.h"
#include "JniHost.h"
#include "JniHostTest.h"

#include <string>

namespace {

constexpr const char* partialHost = "org/tumbledale/jnitest/PartialHostActivity";
constexpr const char* missingClass = "org/tumbledale/jnitest/NoSuchActivity";

// The partial host's one well-formed method, requestNewInterstitial, does
// arrive (see ClassNamesAreSettings), so these lookups fail on the method
// alone, not on the class.
using JniHostMissingMethodTest = JniHostParameterTest<HostCall>;

TEST_P(JniHostMissingMethodTest, DoesNothingAndLeavesNoException)
{
    // The partial class serves as both host and engine class, so openURL has to fail on its lookup
    // too.
    JniHost host(testVm(), partialHost, partialHost);

    GetParam().invoke(host);

    // This comes before takeCalls because it clears a leftover exception, and takeCalls needs JNI
    // to be usable.
    EXPECT_FALSE(exceptionLeftPending());
    EXPECT_EQ(calls.takeCalls(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryCallTheHostLacks, JniHostMissingMethodTest,
                         testing::ValuesIn(everyHostCallBut("requestNewInterstitial")), methodName);

TEST_F(JniHostTest, MissingInterstitialAnswerIsNoAnswer)
{
    JniHost host(testVm(), partialHost, partialHost);

    EXPECT_EQ(host.isInterstialClosed(), std::nullopt);
}

using JniHostMissingClassTest = JniHostParameterTest<HostCall>;

TEST_P(JniHostMissingClassTest, DoesNothingAndLeavesNoException)
{
    JniHost host(testVm(), missingClass, missingClass);

    GetParam().invoke(host);

    EXPECT_FALSE(exceptionLeftPending());
    EXPECT_EQ(calls.takeCalls(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryCall, JniHostMissingClassTest, testing::ValuesIn(everyHostCall()), methodName);

TEST_F(JniHostTest, MissingClassGivesNoInterstitialAnswer)
{
    JniHost host(testVm(), missingClass, missingClass);

    EXPECT_EQ(host.isInterstialClosed(), std::nullopt);
    EXPECT_FALSE(exceptionLeftPending());
}

using JniHostThrowingTest = JniHostParameterTest<HostCall>;

TEST_P(JniHostThrowingTest, ExceptionFromTheHostIsCleared)
{
    const HostCall& call = GetParam();
    JniHost host(testVm());
    // This has to be set in each test that needs it, as the fixture resets the record before every
    // test.
    calls.throwFromHost(true);

    call.invoke(host);

    EXPECT_FALSE(exceptionLeftPending());
    EXPECT_EQ(calls.takeCalls(), recordedByDefaultDoubles(call)) << "the host method did not run, so it did not throw";
}

INSTANTIATE_TEST_SUITE_P(EveryCall, JniHostThrowingTest, testing::ValuesIn(everyHostCall()), methodName);

TEST_F(JniHostTest, InterstitialCheckThatThrowsGivesNoAnswer)
{
    JniHost host(testVm());
    // With true prepared as the answer, nullopt shows that the exception outweighs it.
    calls.answerInterstitialClosed(true);
    calls.throwFromHost(true);

    EXPECT_EQ(host.isInterstialClosed(), std::nullopt);
    EXPECT_FALSE(exceptionLeftPending());
}

} // namespace
