#include "HostCalls.h"
#include "JniHost.h"
#include "JniHostTest.h"

namespace {

using JniHostLocalReferenceTest = JniHostParameterTest<HostCall>;

// A call leaves none of its local references behind, whichever way it ends.
// The frame asks for room for only a few; the JNI checker reports as soon as
// more are alive in it, which a single missing DeleteLocalRef soon causes
// over many calls.
TEST_P(JniHostLocalReferenceTest, ManyCallsLeaveNoneBehind)
{
    constexpr int callsPerHost = 10000;
    constexpr jint roomForOneCall = 4;
    const HostCall& call = GetParam();
    JniHost answering(testVm());
    JniHost partial(testVm(), "org/tumbledale/jnitest/PartialHostActivity", "org/tumbledale/jnitest/PartialHostActivity");
    JniHost missing(testVm(), "org/tumbledale/jnitest/NoSuchActivity", "org/tumbledale/jnitest/NoSuchActivity");
    ASSERT_EQ(env->PushLocalFrame(roomForOneCall), JNI_OK);

    for (JniHost* host : {&answering, &partial, &missing})
        for (int i = 0; i < callsPerHost; ++i)
            call.invoke(*host);
    calls.throwFromHost(true);
    for (int i = 0; i < callsPerHost; ++i)
        call.invoke(answering);

    EXPECT_EQ(takeFirstJvmComplaint(), "");
    env->PopLocalFrame(nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryCall, JniHostLocalReferenceTest, testing::ValuesIn(everyHostCall()), methodName);

} // namespace
