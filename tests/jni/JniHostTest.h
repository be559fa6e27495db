#pragma once

#include "JavaCallRecord.h"
#include "JavaVmEnvironment.h"

#include <gtest/gtest.h>

// Each test starts with an empty record and answering doubles, and fails if
// the virtual machine's JNI checker complained during it.
class JniHostTest : public testing::Test {
protected:
    void SetUp() override { calls.reset(); }

    void TearDown() override { EXPECT_EQ(takeFirstJvmComplaint(), "") << "the virtual machine reported a misuse of JNI"; }

    // Whether a call left a Java exception pending. It is cleared, so that the
    // test can go on using JNI.
    bool exceptionLeftPending()
    {
        if (!env->ExceptionCheck())
            return false;
        env->ExceptionClear();
        return true;
    }

    JNIEnv* env = mainThreadEnv();
    JavaCallRecord calls{env};
};

template <typename Parameter>
class JniHostParameterTest : public JniHostTest, public testing::WithParamInterface<Parameter> {};
