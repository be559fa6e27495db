/*
 * Starts the Java virtual machine for the test program and collects the text it prints. A static
 * initialiser registers the environment with googletest, which calls SetUp before the first test;
 * that fills the two pointers handed out by testVm and mainThreadEnv, and they are null before it
 * and after TearDown.
 */
#include "JavaVmEnvironment.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <utility>

namespace {

JavaVM* vm = nullptr;
JNIEnv* mainEnv = nullptr;

std::mutex outputMutex;
std::string output;

// The virtual machine's own threads may print too.
jint JNICALL keepOutput(FILE*, const char* format, va_list arguments)
{
    va_list again;
    // The first vsnprintf uses up its argument list, so the second one, which writes the text,
    // needs a copy.
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    if (length > 0) {
        // The extra byte is for the terminating NUL, which pop_back removes: a text of 5
        // characters is written into 6 bytes and kept as 5.
        std::string piece(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(piece.data(), piece.size(), format, again);
        piece.pop_back();
        const std::lock_guard lock(outputMutex);
        output += piece;
    }
    va_end(again);
    return length;
}

class JavaVmEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        std::string classPath = std::string("-Djava.class.path=") + TUMBLEDALE_JNI_TEST_CLASS_PATH;
        JavaVMOption options[] = {
            {classPath.data(), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keepOutput)},
        };
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = static_cast<jint>(std::size(options));
        arguments.options = options;
        // An option the machine does not know makes its creation fail instead of being dropped.
        arguments.ignoreUnrecognized = JNI_FALSE;
        void* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, &env, &arguments), JNI_OK);
        mainEnv = static_cast<JNIEnv*>(env);
    }

    void TearDown() override
    {
        vm->DestroyJavaVM();
        vm = nullptr;
        mainEnv = nullptr;
    }
};

// googletest takes ownership of the environment and deletes it.
const testing::Environment* const environment = testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

} // namespace

JavaVM* testVm() { return vm; }

JNIEnv* mainThreadEnv() { return mainEnv; }

std::string takeFirstJvmComplaint()
{
    const std::lock_guard lock(outputMutex);
    const std::string all = std::exchange(output, {});
    // Without a line break find returns npos, and substr then gives the whole text.
    return all.substr(0, all.find('\n'));
}
